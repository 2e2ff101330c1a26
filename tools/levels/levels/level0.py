"""Level 0, the gate keepers: "Kill the gate keepers and go inside the castle to find your
targets!" The challenges after levels 1, 4 and 7 are fought in this set-up too."""
from levelkit import Level, guards, ring, tuned, wave
from levels.castle import castle


def level():
    # The gate keepers stand before the gate, apart and with a short range, so that they come
    # one at a time; the ring waits inside the courtyard.
    keepers = tuned(guards([([-7, 0, -8], 180), ([7, 0, -8], 180), ([0, 0, -14], 180)],
                           "gatekeeper"), rangeDistance=4)
    # The challenges' fighters wait in the fields on either side, far from the way to the gate,
    # and come at the player from the flanks, not through the gate keepers.
    challenge = wave(0, [("wave_guard", [-30, 0, -34]), ("wave_guard", [30, 0, -34]),
                         ("gladiator", [34, 0, -28]), ("gladiator", [-27, 0, -38])], pace=16)
    return Level(0, [0, 0, -22], [12, 0, 0], castle(0) + keepers
                 + [ring("GoalRing", [0, 0, 12])] + challenge, cut_scene=True)
