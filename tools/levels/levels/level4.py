"""Level 4, the way out: "Kill all the Royal's guards! \""""
from levelkit import Level, chain, guards
from levels.castle import castle


def level():
    # A chain of rings through the courtyard. Every ring is on the ground: past the first
    # one the ninja's body is kinematic, with no gravity to carry him up stairs or down again,
    # and no guard of his can be fought there. So the guards stand off the rings' way, each
    # more than its range from it: the wall walk, the keep roof, the corners.
    return Level(4, [0, 0, -22], [12, 0, 0], castle(4)
                 + guards([([-20, 0, 36], 90), ([12, 0, 19], 270), ([-22.6, 4.0, 28], 0),
                           ([5, 6.1, 36], 180)], "guard")
                 + chain(4, "ChainRing", [[0, 0, 8], [-14, 0, 24], [-2, 0, 27], [12, 0, 28]]),
                 cut_scene=True, challenge_offer=True)
