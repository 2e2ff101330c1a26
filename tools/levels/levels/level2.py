"""Level 2, the wall walk: "Takeout the other captain guards with bow and collect the more
arrows!\""""
from levelkit import Level, ammo, guards, ring
from levels.castle import castle


def level():
    # More captains, one on the north end of the west wall walk (shot along the walk from its
    # stairs' head); a shielded guard before the ring, to be walked round.
    return Level(2, [0, 0, -22], [12, 0, 0], castle(2)
                 + guards([([-12, 0, 16], 180), ([12, 0, 16], 180), ([-6, 0, 26], 180),
                           ([6, 0, 26], 180), ([-22.6, 4.0, 30], 180)], "captain")
                 + guards([([0, 0, 20], 180)], "shielded")
                 + ammo([[-6, 0, -6], [6, 0, 6], [-14, 0, 10]], "bow")
                 + [ring("GoalRing", [0, 0, 30])],
                 cut_scene=True)
