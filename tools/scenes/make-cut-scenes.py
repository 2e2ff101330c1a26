#!/usr/bin/env python3
"""Writes the cut-scene flights as glTF 2.0 files (JSON with an embedded buffer).

  assets/templates/CutSceneFlights.json        one clip "CutSceneLevel<N>" per level for the
                                               level-start controller (CutSceneLevelStart.json)
  assets/templates/CutSceneCameraLevel<N>.json the clip "CutSceneCameraFlight" for the cut-scene
                                               camera of level N (CutSceneCameraFlight.json)

Each clip flies the node "FlightCamera" over the level and carries the events that type the
texts: showNextCutSceneText(hideDelay) and SkipCutScene at its end, or showText(id) and
BackToPlay. The events are spaced so that each text is typed and read before the next starts.
The texts' lengths are read from CutSceneController.cpp and GameConstants.cpp; the hud tests
check the spacing against the texts themselves. Same sources, same bytes.
"""
import argparse
import base64
import json
import os
import re
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

def literals(text):
    """The string literals of a piece of C++, adjacent ones joined."""
    text = re.sub(r'"\s*\n\s*"', "", text)
    return re.findall(r'"((?:[^"\\]|\\.)*)"', text)


def opening_texts():
    """Letters of CutSceneController's texts, per level, empty texts left out."""
    with open(os.path.join(ROOT, "src", "hud", "CutSceneController.cpp")) as f:
        src = f.read()
    table = src[src.index("kTexts = {{"):src.index("}};")]
    return [[len(t) for t in literals(row) if t] for row in re.findall(r"\{(\"[^{}]*)\}", table)]


def camera_texts():
    """Letters of GameConstants.cutSceneTexts (three a level), for the levels that have any."""
    with open(os.path.join(ROOT, "src", "gameflow", "GameConstants.cpp")) as f:
        src = f.read()
    texts = literals(src[src.index("cutSceneTexts = {"):src.index("cutSceneDungeonTexts")])
    levels = {}
    for level in range(len(texts) // 3):
        row = [len(t) for t in texts[3 * level:3 * level + 3]]
        while row and row[-1] == 0:
            row.pop()
        if row:
            levels[level] = row
    return levels


FRAME = 0.02          # the longest frame the timing allows for
READ = 2.5            # seconds a text stays readable after its last letter
GAP = 0.5             # between one text going and the next starting


def opening_events(letters):
    events, t = [], 0.5
    for n in letters:
        typing = 1.0 + n * (0.05 + FRAME)
        hide = round(typing + READ, 2)
        events.append({"time": round(t, 2), "operation": "showNextCutSceneText", "argument": hide})
        t += hide + 0.1 + GAP
    events.append({"time": round(t, 2), "operation": "SkipCutScene"})
    return events


def camera_events(letters):
    events, t = [], 0.5
    for i, n in enumerate(letters):
        events.append({"time": round(t, 2), "operation": "showText", "argument": i})
        t += 1.0 + n * (0.1 + FRAME) + READ + GAP
    events.append({"time": round(t, 2), "operation": "BackToPlay"})
    return events


def flight_keys(duration, level):
    """A slow pass along the level at roof height, looking ahead."""
    side = -6.0 if level % 2 else 6.0
    times = [0.0, duration / 2, duration]
    points = [(side, 14.0, -30.0), (0.0, 11.0, -5.0), (-side, 9.0, 18.0)]
    return times, points


class GltfFile:
    def __init__(self):
        self.buffer = bytearray()
        self.accessors, self.views, self.animations = [], [], []

    def accessor(self, values, kind):
        offset = len(self.buffer)
        flat = [c for v in values for c in (v if isinstance(v, tuple) else (v,))]
        self.buffer += struct.pack("<%df" % len(flat), *flat)
        while len(self.buffer) % 4:
            self.buffer += b"\0"
        self.views.append({"buffer": 0, "byteOffset": offset, "byteLength": 4 * len(flat)})
        acc = {"bufferView": len(self.views) - 1, "componentType": 5126, "count": len(values),
               "type": kind}
        if kind == "SCALAR":
            acc["min"], acc["max"] = [min(values)], [max(values)]
        self.accessors.append(acc)
        return len(self.accessors) - 1

    def clip(self, name, events, level):
        duration = events[-1]["time"]
        times, points = flight_keys(duration, level)
        # glTF is right-handed: x is mirrored on the way out, as the engine mirrors it back.
        t = self.accessor(times, "SCALAR")
        p = self.accessor([(-x, y, z) for x, y, z in points], "VEC3")
        self.animations.append({
            "name": name,
            "samplers": [{"input": t, "output": p, "interpolation": "LINEAR"}],
            "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}],
            "extras": {"events": events}})

    def write(self, path):
        doc = {
            "asset": {"version": "2.0", "generator": "make-cut-scenes.py"},
            "scene": 0,
            "scenes": [{"nodes": [0]}],
            "nodes": [{"name": "CutSceneRig", "children": [1]},
                      {"name": "FlightCamera", "translation": [0, 12, -30]}],
            "buffers": [{"byteLength": len(self.buffer),
                         "uri": "data:application/octet-stream;base64," +
                                base64.b64encode(bytes(self.buffer)).decode()}],
            "bufferViews": self.views,
            "accessors": self.accessors,
            "animations": self.animations,
        }
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"),
                        help="assets folder to write into (default: the project's)")
    out = os.path.join(parser.parse_args().out, "templates")
    os.makedirs(out, exist_ok=True)
    flights = GltfFile()
    for level, letters in enumerate(opening_texts()):
        flights.clip("CutSceneLevel%d" % level, opening_events(letters), level)
    flights.write(os.path.join(out, "CutSceneFlights.json"))
    for level, letters in camera_texts().items():
        camera = GltfFile()
        camera.clip("CutSceneCameraFlight", camera_events(letters), level)
        camera.write(os.path.join(out, "CutSceneCameraLevel%d.json" % level))


if __name__ == "__main__":
    main()
