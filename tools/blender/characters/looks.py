"""How each character looks on the shared skeleton: the body's build, its clothes (which
part of the body wears which cloth), what it wears over them and what it carries.

Positions are in the game's axes (see rig.py); colours are linear-ish sRGB triples.
"""

SKIN = (0.80, 0.60, 0.46)
DARK_SKIN = (0.55, 0.38, 0.26)

# The ninja's weapons: attachment name, prop, bone, position and angles (pitch, yaw, roll)
# relative to the bone. Every one is shown or hidden by the game by its name.
NINJA_WEAPONS = [
    ("sword_Hand", "sword", "hand_R", (0, -0.07, 0.0), (0, 0, 0)),
    ("sword_Holster", "sword", "chest", (0.16, 0.2, -0.15), (90, 0, -30)),
    ("scabbard", "scabbard", "chest", (0.16, 0.2, -0.15), (90, 0, -30)),
    ("bow_Hand", "bow", "hand_L", (0, -0.07, 0), (90, 0, 0)),
    ("bow_Arrow", "arrow", "hand_L", (0, -0.07, 0.02), (90, 0, 0)),
    ("bow_Holster", "bow", "chest", (0, 0.05, -0.18), (0, 0, 40)),
    ("bow_Quiver", "quiver", "chest", (-0.12, 0.05, -0.17), (0, 0, -20)),
    ("rifle_Hand", "rifle", "hand_R", (0, -0.07, 0), (90, 0, 0)),
    ("rifle_Holster", "rifle", "chest", (0, 0.0, -0.2), (-60, 0, 90)),
    ("pistol_Hand", "pistol", "hand_R", (0, -0.07, 0), (90, 0, 0)),
    ("pistol_Holster", "pistol", "hips", (0.19, -0.04, 0), (90, 0, 0)),
]
GUARD_WEAPONS = [
    ("sword", "sword", "hand_R", (0, -0.07, 0.0), (0, 0, 0)),
    ("shield", "shield", "lowerArm_L", (-0.07, -0.12, 0), (0, 0, 0)),
]


def look(file, **kw):
    d = dict(file=file, skin=SKIN, build=1.0, hips=1.0, chest=1.0, head="hair", hair=(0.12, 0.08, 0.05),
             cloth={}, pieces=[], props=[], eyes=(0.06, 0.05, 0.05))
    d.update(kw)
    return d


def guard_cloth(tabard, trim, trousers=(0.28, 0.26, 0.24)):
    return {"torso": tabard, "trim": trim, "upperArm": (0.45, 0.44, 0.46), "lowerArm": (0.5, 0.5, 0.52),
            "hand": (0.28, 0.18, 0.1), "hips": tabard, "upperLeg": trousers, "lowerLeg": (0.3, 0.2, 0.12),
            "foot": (0.22, 0.14, 0.08), "neck": (0.45, 0.44, 0.46)}


LOOKS = [
    look("ninja", head="hood", hair=(0.07, 0.075, 0.1),
         cloth={"torso": (0.08, 0.085, 0.12), "upperArm": (0.08, 0.085, 0.12),
                "lowerArm": "wrap", "hand": (0.05, 0.05, 0.06), "hips": "sash",
                "upperLeg": (0.08, 0.085, 0.12), "lowerLeg": "wrap", "foot": (0.05, 0.05, 0.06),
                "neck": (0.07, 0.075, 0.1), "wrap": (0.16, 0.16, 0.2), "sash": (0.6, 0.08, 0.07)},
         pieces=["hood", "mask", "sash"], props=NINJA_WEAPONS, build=0.97),
    look("guard_unarmed", head="helmet", cloth=guard_cloth((0.42, 0.25, 0.12), (0.75, 0.6, 0.3)),
         pieces=["helmet", "cuirass", "tabard", "pauldrons"], build=1.05),
    look("guard_armed", head="helmet", cloth=guard_cloth((0.55, 0.1, 0.08), (0.8, 0.65, 0.3)),
         pieces=["helmet", "cuirass", "tabard", "pauldrons"], props=GUARD_WEAPONS, build=1.05),
    # Captains: a crested, gilded helmet, a blue and gold tabard and a cape.
    look("guard_captain", head="helmet", cloth=guard_cloth((0.1, 0.16, 0.45), (0.9, 0.72, 0.25)),
         pieces=["helmet", "crest", "cuirass", "tabard", "pauldrons", "cape"], build=1.08,
         metal=(0.85, 0.7, 0.35)),
    # Arena fighters: bare chest, a broad belt, a crested open helmet; sword and shield.
    look("gladiator", head="helmet", skin=(0.72, 0.5, 0.36),
         cloth={"torso": "skin", "upperArm": "skin", "lowerArm": (0.4, 0.27, 0.15), "hand": (0.4, 0.27, 0.15),
                "hips": (0.5, 0.33, 0.16), "upperLeg": "skin", "lowerLeg": (0.55, 0.55, 0.58),
                "foot": (0.35, 0.22, 0.12), "neck": "skin", "trim": (0.7, 0.55, 0.25)},
         pieces=["helmet", "crest", "belt", "pauldron_R"], props=GUARD_WEAPONS, build=1.1, chest=1.08,
         metal=(0.7, 0.62, 0.45)),
    look("civilian_man", cloth={"torso": (0.62, 0.52, 0.34), "upperArm": (0.62, 0.52, 0.34),
                                 "lowerArm": (0.62, 0.52, 0.34), "hand": "skin", "hips": (0.3, 0.42, 0.28),
                                 "upperLeg": (0.36, 0.26, 0.16), "lowerLeg": (0.36, 0.26, 0.16),
                                 "foot": (0.22, 0.15, 0.08), "neck": "skin"},
         pieces=["belt"], hair=(0.15, 0.1, 0.06)),
    look("civilian_woman", head="long_hair", hair=(0.22, 0.11, 0.05), build=0.92, hips=1.1, chest=0.92,
         cloth={"torso": (0.62, 0.22, 0.3), "upperArm": "skin", "lowerArm": "skin", "hand": "skin",
                "hips": (0.5, 0.16, 0.24), "upperLeg": (0.5, 0.16, 0.24), "lowerLeg": "skin",
                "foot": (0.3, 0.15, 0.1), "neck": "skin"},
         pieces=["skirt", "apron"]),
    look("priest", head="bald", skin=DARK_SKIN,
         cloth={"torso": (0.9, 0.87, 0.8), "upperArm": (0.9, 0.87, 0.8), "lowerArm": (0.9, 0.87, 0.8),
                "hand": "skin", "hips": (0.9, 0.87, 0.8), "upperLeg": (0.9, 0.87, 0.8),
                "lowerLeg": (0.9, 0.87, 0.8), "foot": (0.4, 0.3, 0.2), "neck": "skin",
                "trim": (0.85, 0.55, 0.1)},
         pieces=["robe", "stole", "beard"], hair=(0.85, 0.85, 0.82)),
    look("prisoner", hair=(0.3, 0.25, 0.2), build=0.95,
         cloth={"torso": (0.5, 0.47, 0.4), "upperArm": "skin", "lowerArm": "skin", "hand": "skin",
                "hips": (0.42, 0.4, 0.34), "upperLeg": (0.42, 0.4, 0.34), "lowerLeg": "skin",
                "foot": "skin", "neck": "skin"},
         pieces=["rags", "beard"]),
]
