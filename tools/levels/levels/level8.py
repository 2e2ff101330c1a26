"""Level 8, the treasure chest: "Find and collect the Treasure-Chest\""""
from levelkit import Level, chain, guards, kit
from levels.castle import castle


def level():
    # A chain of rings to the treasure chest, on the ground like level 4's, its guards
    # standing clear of the rings' way and of the prisoner's cell. The chain starts by the
    # cell, whose gate is opened on the way in, and ends beside the chest by the gate.
    return Level(8, [0, 0, -22], [12, 0, 0], castle(8, with_prisoner=True)
                 + guards([([-4, 0, 16], 90), ([20, 0, 10], 270), ([20, 0, 20], 270)], "guard")
                 + chain(8, "ChainRing", [[10, 0, 30], [-16, 0, 26], [-12, 0, 12], [-8, 0, 7]])
                 + [kit("Chest", [-8, 0, 4.2], 0)])
