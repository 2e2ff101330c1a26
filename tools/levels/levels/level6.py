"""Level 6, the captains on the heights: "Kill the captain guards guarding the castle from the
towers. Hint: Use surrikens for them!\""""
from levelkit import Level, ammo, guards, ring
from levels.castle import castle


def level():
    # Captains keeping watch from the castle's heights, shurikens to bring them down. A
    # shuriken flies level from the hand, so each stands where the ninja can get level with
    # him: the end of the west wall walk, the loading platform (a throw from the courtyard
    # reaches a man standing 1 m up) and the keep's roof, where the ring waits. The tower
    # tops are out of reach.
    return Level(6, [0, 0, -22], [12, 0, 0], castle(6, with_priest=True)
                 + guards([([-22.6, 4.0, 30], 180), ([15, 1.0, 23], 200), ([17, 1.0, 21], 160),
                           ([0, 6.1, 34], 180), ([5, 6.1, 38], 180)], "tower_captain")
                 # The courtyard's guards stand out of sight of the foot of the keep's flight.
                 + guards([([-8, 0, 10], 180), ([8, 0, 10], 180), ([-2, 0, 22], 180),
                           ([8, 0, 22], 180), ([0, 0, 16], 180)], "guard")
                 + ammo([[-3, 0, -10], [3, 0, 4], [-10, 0, 14], [10, 0, 14]], "shuriken")
                 + [ring("GoalRing", [-3, 6.1, 39.5])])
