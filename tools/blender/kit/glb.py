"""Packs an exported .gltf and its .bin into one .glb, with each material's tint, emission and
extras from surfaces.py. Images stay outside the file (their uri points at assets/textures),
so every kit model shares the same texture files."""
import json
import os
import struct

import surfaces


def _padded(data, pad):
    return data + pad * ((4 - len(data) % 4) % 4)


def add_lights(doc, lights):
    """Point lights (KHR_lights_punctual) as nodes of the scene; places in the game's axes."""
    if not lights:
        return
    defs = []
    for i, (place, (colour, intensity, reach)) in enumerate(lights):
        defs.append({"type": "point", "color": list(colour), "intensity": intensity,
                     "range": reach})
        doc["nodes"].append({"name": "Light%d" % i,
                             "translation": [-place[0], place[1], place[2]],
                             "extensions": {"KHR_lights_punctual": {"light": i}}})
        doc["scenes"][doc.get("scene", 0)]["nodes"].append(len(doc["nodes"]) - 1)
    doc.setdefault("extensions", {})["KHR_lights_punctual"] = {"lights": defs}
    used = doc.setdefault("extensionsUsed", [])
    if "KHR_lights_punctual" not in used:
        used.append("KHR_lights_punctual")


def pack(gltf_path, glb_path, lights=()):
    folder = os.path.dirname(gltf_path)
    with open(gltf_path) as f:
        doc = json.load(f)
    add_lights(doc, lights)
    binary = b""
    if doc.get("buffers"):
        uri = doc["buffers"][0].pop("uri")
        with open(os.path.join(folder, uri), "rb") as f:
            binary = f.read()
        os.remove(os.path.join(folder, uri))
        doc["buffers"] = [{"byteLength": len(binary)}]
    for m in doc.get("materials", []):
        name = m["name"].split(".")[0]
        fields = surfaces.gltf_fields(name)
        pbr = m.setdefault("pbrMetallicRoughness", {})
        pbr["baseColorFactor"] = fields["baseColorFactor"]
        pbr["roughnessFactor"] = fields["roughnessFactor"]
        pbr["metallicFactor"] = 0.0
        if "emissiveFactor" in fields:
            m["emissiveFactor"] = fields["emissiveFactor"]
        if "extras" in fields:
            m["extras"] = fields["extras"]
        if "normalTexture" in m and "normalScale" in fields:
            m["normalTexture"]["scale"] = fields["normalScale"]
        m.pop("doubleSided", None)
    for image in doc.get("images", []):
        image["uri"] = image["uri"].replace("\\", "/")
    os.remove(gltf_path)
    text = _padded(json.dumps(doc, separators=(",", ":"), sort_keys=True).encode(), b" ")
    binary = _padded(binary, b"\0")
    chunks = struct.pack("<II", len(text), 0x4E4F534A) + text
    if binary:
        chunks += struct.pack("<II", len(binary), 0x004E4942) + binary
    with open(glb_path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, 12 + len(chunks)) + chunks)
    return doc


def read(glb_path):
    """The JSON and binary chunks of a .glb."""
    with open(glb_path, "rb") as f:
        data = f.read()
    length = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + length])
    binary = b""
    if len(data) > 20 + length:
        blen = struct.unpack_from("<I", data, 20 + length)[0]
        binary = data[28 + length:28 + length + blen]
    return doc, binary
