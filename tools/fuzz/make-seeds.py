#!/usr/bin/env python3
"""make-seeds.py [NAVMESH...]: writes the seed inputs of the fuzz corpora (tests/fuzz/corpus/<kind>/seed-*) from the
shipped files: small ones as they are, a character model cut down to a few triangles, keys
and bones, sounds converted by sox into the other formats the game reads. Inputs the fuzzer
found (crash-*, found-*) are left alone. Same bytes every run."""

import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
CORPUS = os.path.join(ROOT, "tests", "fuzz", "corpus")


def clear_seeds(kind):
    folder = os.path.join(CORPUS, kind)
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if name.startswith("seed-"):
            os.remove(os.path.join(folder, name))
    return folder


def seed_name(path):
    return "seed-" + os.path.basename(path)


def copy_seeds(kind, paths):
    folder = clear_seeds(kind)
    for p in paths:
        shutil.copyfile(os.path.join(ROOT, p), os.path.join(folder, seed_name(p)))
    return folder


def write_seed(folder, name, data):
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(os.path.join(folder, "seed-" + name), mode) as f:
        f.write(data)


# --- a character model, cut down -------------------------------------------------------

COMPONENT_SIZE = {5120: 1, 5121: 1, 5122: 2, 5123: 2, 5125: 4, 5126: 4}
TYPE_COUNT = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


def read_glb(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    assert magic == b"glTF" and version == 2
    offset, doc, binary = 12, None, b""
    while offset < length:
        size, kind = struct.unpack_from("<I4s", data, offset)
        chunk = data[offset + 8 : offset + 8 + size]
        if kind == b"JSON":
            doc = json.loads(chunk)
        elif kind == b"BIN\0":
            binary = chunk
        offset += 8 + size
    return doc, binary


class Packer:
    """Collects accessors and their bytes into one new buffer."""

    def __init__(self, doc, binary):
        self.doc, self.binary = doc, binary
        self.accessors, self.views, self.out = [], [], bytearray()

    def elements(self, index):
        a = self.doc["accessors"][index]
        view = self.doc["bufferViews"][a["bufferView"]]
        size = COMPONENT_SIZE[a["componentType"]] * TYPE_COUNT[a["type"]]
        stride = view.get("byteStride", size)
        start = view.get("byteOffset", 0) + a.get("byteOffset", 0)
        return [self.binary[start + i * stride : start + i * stride + size] for i in range(a["count"])]

    def add_bytes(self, data):
        while len(self.out) % 4:
            self.out.append(0)
        self.views.append({"buffer": 0, "byteOffset": len(self.out), "byteLength": len(data)})
        self.out += data
        return len(self.views) - 1

    def add(self, template_index, elements, floats=None):
        a = dict(self.doc["accessors"][template_index])
        a.pop("byteOffset", None)
        a.pop("sparse", None)
        a["count"] = len(elements)
        a["bufferView"] = self.add_bytes(b"".join(elements))
        if floats is not None:
            a["min"] = [min(c) for c in zip(*floats)]
            a["max"] = [max(c) for c in zip(*floats)]
        else:
            a.pop("min", None)
            a.pop("max", None)
        self.accessors.append(a)
        return len(self.accessors) - 1


def tiny_png():
    rows = b"".join(b"\0" + bytes([200, 40 * y, 30, 255, 20, 160, 40 * y, 255]) for y in range(2))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def small_character(path, triangles=4, clips=2, channels=12, keys=2):
    doc, binary = read_glb(path)
    p = Packer(doc, binary)
    meshes = []
    for mesh in doc.get("meshes", []):
        prims = []
        for prim in mesh["primitives"][:1]:
            idx = [struct.unpack("<" + {1: "B", 2: "H", 4: "I"}[len(e)], e)[0]
                   for e in p.elements(prim["indices"])][: triangles * 3]
            used = sorted(set(idx))
            remap = {v: i for i, v in enumerate(used)}
            attrs = {}
            for name, acc in prim["attributes"].items():
                if name not in ("POSITION", "NORMAL", "TEXCOORD_0", "JOINTS_0", "WEIGHTS_0"):
                    continue
                elems = p.elements(acc)
                picked = [elems[v] for v in used]
                floats = [struct.unpack("<3f", e) for e in picked] if name == "POSITION" else None
                attrs[name] = p.add(acc, picked, floats)
            indices = [struct.pack("<H", remap[v]) for v in idx]
            index_acc = dict(doc["accessors"][prim["indices"]])
            index_acc["componentType"] = 5123
            doc["accessors"].append(index_acc)
            new = {"attributes": attrs, "indices": p.add(len(doc["accessors"]) - 1, indices)}
            if "material" in prim:
                new["material"] = 0
            prims.append(new)
        meshes.append({"name": mesh.get("name", ""), "primitives": prims})
    skins = []
    for skin in doc.get("skins", [])[:1]:
        s = dict(skin)
        if "inverseBindMatrices" in skin:
            s["inverseBindMatrices"] = p.add(skin["inverseBindMatrices"],
                                             p.elements(skin["inverseBindMatrices"]))
        skins.append(s)
    animations = []
    for anim in doc.get("animations", [])[:clips]:
        samplers, chans = [], []
        for ch in anim["channels"][:channels]:
            s = anim["samplers"][ch["sampler"]]
            times = p.elements(s["input"])[:keys]
            per = 3 if s.get("interpolation") == "CUBICSPLINE" else 1
            values = p.elements(s["output"])[: keys * per]
            samplers.append({"input": p.add(s["input"], times, [struct.unpack("<f", t) for t in times]),
                             "output": p.add(s["output"], values),
                             "interpolation": s.get("interpolation", "LINEAR")})
            chans.append({"sampler": len(samplers) - 1, "target": ch["target"]})
        a = {"name": anim.get("name", ""), "channels": chans, "samplers": samplers}
        if "extras" in anim:
            a["extras"] = anim["extras"]
        animations.append(a)
    image_view = p.add_bytes(tiny_png())
    out = {
        "asset": {"version": "2.0", "generator": "make-seeds.py"},
        "scene": 0,
        "scenes": doc.get("scenes", [{"nodes": [0]}]),
        "nodes": doc["nodes"],
        "meshes": meshes,
        "skins": skins,
        "animations": animations,
        "accessors": p.accessors,
        "bufferViews": p.views + [],
        "buffers": [{"byteLength": len(p.out)}],
        "images": [{"bufferView": image_view, "mimeType": "image/png"}],
        "textures": [{"source": 0}],
        "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0},
                                                "baseColorFactor": [1, 1, 1, 1]}}],
    }
    return out, bytes(p.out)


def glb(doc, binary):
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    binary += b"\0" * (-len(binary) % 4)
    body = (struct.pack("<I4s", len(text), b"JSON") + text
            + struct.pack("<I4s", len(binary), b"BIN\0") + binary)
    return struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body


def gltf_text(doc, binary):
    doc = dict(doc)
    doc["buffers"] = [{"byteLength": len(binary),
                       "uri": "data:application/octet-stream;base64," + base64.b64encode(binary).decode()}]
    return json.dumps(doc, indent=1) + "\n"


# --- the corpora --------------------------------------------------------------------------

def scene_seeds():
    paths = ["assets/scenes/" + n for n in ("Splash.json", "Loading.json", "GamePlay.json",
                                            "GuardYard.json", "LineUp.json")]
    paths += ["assets/templates/" + n for n in ("Arrow.json", "Guard.json", "GuardArmed.json",
                                                "Ninja.json", "SoundManager.json",
                                                "CutSceneController.json", "CutSceneCamera.json",
                                                "GuardHealthBar.json", "Prisoner.json")]
    paths += ["assets/templates/kit/" + n for n in ("Crate.json", "PrisonCell.json", "Torch.json",
                                                    "Bridge.json")]
    paths += ["assets/templates/levels/Level0.json"]
    copy_seeds("scene", paths)


def controller_seeds():
    copy_seeds("controller", ["assets/controllers/NinjaClimb.json", "assets/controllers/NinjaSwim.json",
                              "assets/controllers/NinjaOnFoot.json",
                              "assets/templates/CutSceneLevelStart.json"])


def gltf_seeds():
    props = ["assets/models/props/" + n for n in ("sword.glb", "bow.glb", "shield.glb", "key.glb")]
    folder = copy_seeds("gltf", props + ["assets/templates/CutSceneCameraLevel0.json",
                                         "assets/templates/CutSceneCameraFlight.json"])
    doc, binary = small_character(os.path.join(ASSETS, "models", "ninja.glb"))
    write_seed(folder, "ninja-small.glb", glb(doc, binary))
    write_seed(folder, "ninja-small.gltf", gltf_text(doc, binary))


def preferences_seeds():
    folder = clear_seeds("preferences")
    write_seed(folder, "progress.json", json.dumps(
        {"RateUS": 1, "effectsVolume": 80, "masterVolume": 100, "musicVolume": 60,
         "unlockedLevel_ep": 4}, indent=2) + "\n")
    write_seed(folder, "empty.json", "{}\n")


def scenario_seeds():
    copy_seeds("scenario", ["tests/playtest/levels/level0.json", "tests/playtest/levels/level4.json",
                            "tests/hud/scenarios/" + sorted(os.listdir(os.path.join(ROOT, "tests/hud/scenarios")))[0]])


def adscript_seeds():
    folder = clear_seeds("adscript")
    with open(os.path.join(ASSETS, "settings", "ads.json")) as f:
        write_seed(folder, "ads-settings.json", json.dumps(json.load(f)["testNetwork"], indent=1) + "\n")
    scenarios = os.path.join(ROOT, "tests", "advertising", "scenarios")
    for name in sorted(os.listdir(scenarios)):
        with open(os.path.join(scenarios, name)) as f:
            ads = json.load(f).get("ads")
        if isinstance(ads, dict):
            write_seed(folder, name, json.dumps(ads, indent=1) + "\n")


def navcache_seeds(navmeshes):
    folder = clear_seeds("navcache")
    for path in navmeshes:
        shutil.copyfile(path, os.path.join(folder, "seed-" + os.path.basename(path)))


def sound_seeds():
    folder = copy_seeds("sound", ["assets/sounds/effects/buttonClick.ogg",
                                  "assets/sounds/effects/jump.ogg"])
    click = os.path.join(ASSETS, "sounds", "effects", "buttonClick.ogg")
    with tempfile.TemporaryDirectory() as tmp:
        def sox(name, *args, effects=()):
            out = os.path.join(tmp, name)
            subprocess.run(["sox", "-D", click, *args, out, *effects], check=True)
            shutil.copyfile(out, os.path.join(folder, "seed-" + name))
        sox("click.wav", "-r", "8000", "-b", "16", "-c", "1")
        sox("click-stereo.flac", "-r", "8000", "-c", "2")
        # Longer than the streaming threshold at a low rate: the streamed path, still small.
        sox("long.wav", "-r", "1000", "-b", "8", "-c", "1", effects=("pad", "0", "9"))


def video_seeds():
    copy_seeds("video", ["assets/video/Tolva.mp4"])


def main():
    # Navigation caches are made by the game, not shipped: given, they replace the seeds.
    navmeshes = sys.argv[1:]
    scene_seeds()
    controller_seeds()
    gltf_seeds()
    preferences_seeds()
    scenario_seeds()
    adscript_seeds()
    if navmeshes:
        navcache_seeds(navmeshes)
    sound_seeds()
    video_seeds()


if __name__ == "__main__":
    main()
