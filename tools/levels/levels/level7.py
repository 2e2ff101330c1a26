"""Level 7, the keep's roof: "Kill King's personal gurads which placed on top of the building
and collects the Treasure-Chest.\""""
from levelkit import Level, ammo, guards, kit, ring
from levels.castle import castle


def level():
    # The king's guards on top of the keep; the chest up there with them. They stand in its
    # eastern half, beyond their sight of the landing at the head of the flight, whence the
    # bow reaches them over the parapet.
    return Level(7, [0, 0, -22], [12, 0, 0], castle(7, with_priest=True)
                 + guards([([1, 6.1, 33.5], 180), ([5, 6.1, 33.5], 180), ([1, 6.1, 38.5], 180),
                           ([5, 6.1, 38.5], 180), ([0, 0, 24], 180)], "kings_guard")
                 + ammo([[-4, 0, 8], [4, 0, 16], [-18, 0, 30]], "bow")
                 + [kit("Chest", [3, 6.1, 40], 180), ring("GoalRing", [3, 6.1, 36])],
                 challenge_offer=True)
