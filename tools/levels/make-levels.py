#!/usr/bin/env python3
"""Writes the castle kit, the level templates and the level scene:

  assets/templates/kit/*.json             the kit's pieces (levelkit/pieces.py, looks.py)
  assets/templates/levels/Level<N>.json   level N, as levels/level<N>.py lays it out
  assets/scenes/GamePlay.json             the scene every level is loaded into

Change a level in its own file and run this again:  tools/levels/make-levels.py [--out FOLDER]
Units are metres; +Z is north, +X east. The player reacts to trigger volumes by name: rings
contain "Ring", pick-ups "Arrows" / "Surrikens", gates are "LockupGate"; nothing else may use
those words.
"""
import importlib
import json
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from levelkit import KIT, KIT_PIECES, built, gameplay_scene  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
# "--out FOLDER" writes there instead of assets/ (to compare with the committed files).
ASSETS = (sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv
          else os.path.join(ROOT, "assets"))
LEVEL_COUNT = 10


def write(rel, doc):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(doc, indent=1) + "\n")


def levels():
    out = []
    for i in range(LEVEL_COUNT):
        lv = importlib.import_module("levels.level%d" % i).level()
        assert lv.index == i, "levels/level%d.py builds level %d" % (i, lv.index)
        out.append(lv)
    return out


if __name__ == "__main__":
    for name in KIT_PIECES:
        write(KIT + name + ".json", {"object": built(name)})
    all_levels = levels()
    for lv in all_levels:
        write("templates/levels/Level%d.json" % lv.index, lv.template())
    write("scenes/GamePlay.json", gameplay_scene(all_levels))
