"""Level 1, the courtyard: "Kill the captain guards with bow and collect the treasure-chest key.
Keep some distance otherwise they will locate you!\""""
from levelkit import Level, ammo, guards, kit, ring
from levels.castle import castle


def level():
    # Captain sentries in the courtyard: shoot them from afar; the chest key by the keep.
    return Level(1, [0, 0, -22], [12, 0, 0], castle(1)
                 + guards([([-10, 0, 20], 180), ([10, 0, 22], 200), ([0, 0, 28], 180)],
                          "captain")
                 + guards([([-16, 0, 8], 90), ([16, 0, 12], 270)], "shielded")
                 + ammo([[-4, 0, -8], [4, 0, 6]], "bow")
                 + [kit("Key", [-3, 0, 29]), ring("GoalRing", [0, 0, 30])],
                 cut_scene=True, challenge_offer=True)
