#!/usr/bin/env python3
"""keep-crashes.py KIND...: copies one input of each distinct fault (a crash, leak, time-out or very slow input) that tools/fuzz/run.sh
found (build-fuzz/logs/KIND.log, build-fuzz/findings/KIND) into the committed corpus
tests/fuzz/corpus/KIND as crash-<hash> (leak-, timeout-, slow-), so that ./test replays it once the fault is mended."""

import os
import re
import shutil
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def faults(log):
    """(signature, input) for each crash in the log, in order."""
    signature = None
    for line in open(log, errors="replace"):
        line = line.rstrip("\n")
        if (line.startswith("SUMMARY: ") or line.startswith("fuzz: ") or
                line.startswith("terminate called") or line.startswith("Slowest unit") or
                "ERROR: libFuzzer: timeout" in line):
            if "deadly signal" not in line:
                signature = re.sub(r"0x[0-9a-f]+|\(BuildId: [0-9a-f]+\)", "", line)
        m = re.search(r"Test unit written to (\S+)", line)
        if m and signature:
            yield signature, m.group(1)
            signature = None


def main():
    for kind in sys.argv[1:]:
        log = os.path.join(ROOT, "build-fuzz", "logs", kind + ".log")
        corpus = os.path.join(ROOT, "tests", "fuzz", "corpus", kind)
        kept = {}
        for signature, path in faults(log):
            if signature not in kept and os.path.exists(path):
                kept[signature] = path
        for signature, path in kept.items():
            kind_of_fault, digest = os.path.basename(path).replace("slow-unit-", "slow-").split("-", 1)
            name = kind_of_fault + "-" + digest[:12]
            shutil.copyfile(path, os.path.join(corpus, name))
            print("%s: %s  %s" % (kind, name, signature[:110]))


if __name__ == "__main__":
    main()
