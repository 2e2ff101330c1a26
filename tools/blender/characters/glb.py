"""Reads and rewrites glTF binaries: the clip flags the game reads from each animation's
extras, which Blender's exporter has no place for."""

import json
import struct


def read(path):
    data = open(path, "rb").read()
    magic, version, total = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67:
        raise ValueError(path + ": not a glTF binary")
    chunks, off = [], 12
    while off < total:
        size, kind = struct.unpack_from("<II", data, off)
        chunks.append([kind, data[off + 8:off + 8 + size]])
        off += 8 + size
    return json.loads(chunks[0][1].decode("utf-8")), chunks[1:]


def write(path, doc, rest):
    text = json.dumps(doc, separators=(",", ":"), sort_keys=False).encode("utf-8")
    text += b" " * ((4 - len(text) % 4) % 4)
    out = [struct.pack("<II", len(text), 0x4E4F534A) + text]
    for kind, blob in rest:
        blob = blob + b"\0" * ((4 - len(blob) % 4) % 4)
        out.append(struct.pack("<II", len(blob), kind) + blob)
    body = b"".join(out)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body)


def finish(path, clips):
    doc, rest = read(path)
    by_name = {c.name: c for c in clips}
    for anim in doc.get("animations", []):
        clip = by_name.get(anim["name"])
        if clip is None:
            continue
        extras = {"loop": clip.loop}
        if clip.root_motion_y:
            extras["rootMotionY"] = True
        anim["extras"] = extras
    doc.setdefault("asset", {})["generator"] = "tools/blender/characters/build.py"
    write(path, doc, rest)
