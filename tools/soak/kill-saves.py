#!/usr/bin/env python3
"""kill-saves.py N [SEED]: starts the game N times on one save folder, each time with a
scenario that saves the preferences every frame, and kills it with SIGKILL at a random moment
once it is saving. After every kill the preferences file must parse and hold one whole save:
either the last one that was on disk before (old) or a later one (new), never a mix. Every
save writes a serial number and values derived from it, so a mix shows."""

import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GAME = os.environ.get("YK_GAME", os.path.join(ROOT, "build-test", "yamikage"))
SAVES_PER_RUN = 3000
KEY = "killTestSerial"


def values_of(serial):
    # Progress the menu would accept (levels 0-8), a flag and a serial; all from the serial.
    return {KEY: serial, "unlockedLevel_ep": serial % 9, "RateUS": serial % 2,
            "musicVolume": serial * 7 % 101}


def scenario(base):
    steps = []
    for i in range(1, SAVES_PER_RUN + 1):
        at = round(i * 0.01, 3)
        for key, value in values_of(base + i).items():
            steps.append({"at": at, "call": "Preferences.setInt", "args": [key, value]})
        steps.append({"at": at, "call": "Preferences.save"})
    steps.append({"at": SAVES_PER_RUN * 0.01 + 1, "quit": True})
    return {"seed": 1, "frameTime": 0.01, "start": {"scene": "Loading"}, "steps": steps}


def read_serial(path):
    """The serial of the whole save in the file; raises if the file is not one whole save."""
    with open(path) as f:
        doc = json.load(f)
    if not isinstance(doc, dict) or KEY not in doc:
        raise ValueError("no serial in " + json.dumps(doc)[:200])
    serial = doc[KEY]
    expected = values_of(serial)
    mixed = {k: doc.get(k) for k in expected if doc.get(k) != expected[k]}
    if mixed:
        raise ValueError("save %d mixed with other values: %s" % (serial, mixed))
    return serial


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 100
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else int(time.time())
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="yamikage-kill-saves-")
    saves = os.path.join(work, "save")
    prefs = os.path.join(saves, "preferences.json")
    scenario_file = os.path.join(work, "scenario.json")
    log_file = os.path.join(work, "game.log")
    os.makedirs(saves)
    with open(prefs, "w") as f:
        json.dump(values_of(0), f)
    failures, kills, mid_save, finished = [], 0, 0, 0
    started = time.time()
    for run in range(1, runs + 1):
        base = read_serial(prefs)
        with open(scenario_file, "w") as f:
            json.dump(scenario(base), f)
        with open(log_file, "w") as log:
            game = subprocess.Popen(["nice", "-n", "10", GAME, "--headless", "--scenario", scenario_file,
                                     "--save-dir", saves], stdout=log, stderr=subprocess.STDOUT,
                                    env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
            # Killed once it is saving: after the first save it made, at a random moment.
            seen = base
            deadline = time.time() + 120
            while game.poll() is None and seen == base and time.time() < deadline:
                time.sleep(0.002)
                try:
                    seen = read_serial(prefs)
                except (OSError, ValueError):
                    pass
            time.sleep(rng.uniform(0, 0.25))
            if game.poll() is None:
                game.send_signal(signal.SIGKILL)
                kills += 1
            else:
                finished += 1
            game.wait()
        try:
            serial = read_serial(prefs)
            if serial < seen:
                raise ValueError("save %d is older than save %d, already on disk" % (serial, seen))
            if serial > base + SAVES_PER_RUN:
                raise ValueError("save %d was never made" % serial)
        except (OSError, ValueError) as e:
            failures.append("run %d: %s" % (run, e))
            shutil.copyfile(prefs, os.path.join(work, "broken-%d.json" % run))
            with open(prefs, "w") as f:
                json.dump(values_of(base), f)
        if os.path.exists(prefs + ".tmp"):
            mid_save += 1
        with open(log_file) as f:
            text = f.read()
        for line in text.splitlines():
            if "preferences:" in line or "ERROR: AddressSanitizer" in line or "runtime error" in line:
                failures.append("run %d: %s" % (run, line))
        if run % 50 == 0 or run == runs:
            print("kill-saves: %d runs, %d kills (%d between the write and the rename), %d failures, "
                  "%.0f s" % (run, kills, mid_save, len(failures), time.time() - started), flush=True)
    for f in failures[:20]:
        print(f)
    print("kill-saves: %d runs (seed %d): %d killed while saving, %d of them between writing the "
          "temporary file and the rename, %d ended by themselves; %d times the file was not one "
          "whole save" % (runs, seed, kills, mid_save, finished, len(failures)))
    if not failures:
        shutil.rmtree(work)
    else:
        print("kill-saves: the runs are kept in " + work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
