"""How each character looks on the shared skeleton: the body's build, its clothes (which
part of the body wears which cloth), what it wears over them and what it carries.

Positions are in the game's axes (see rig.py); colours are sRGB triples, as they should show.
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
    d = dict(file=file, skin=SKIN, metal=(0.48, 0.49, 0.53), build=1.0, hips=1.0, chest=1.0, head="hair", hair=(0.12, 0.08, 0.05),
             cloth={}, pieces=[], props=[], eyes=(0.06, 0.05, 0.05))
    d.update(kw)
    return d


def guard_cloth(tabard, trim, trousers=(0.3, 0.27, 0.24)):
    return {"torso": "mail", "trim": trim, "upperArm": "mail", "lowerArm": "leather",
            "hand": (0.3, 0.19, 0.1), "hips": tabard, "tabard": tabard, "upperLeg": trousers,
            "lowerLeg": "leather", "foot": (0.24, 0.15, 0.08), "neck": "mail",
            "leather": (0.38, 0.24, 0.12), "belt": (0.26, 0.16, 0.08)}


GUARD = ["helmet", "cuirass", "pauldrons", "belt", "tabard", "greaves", "bracers"]
SUIT = (0.12, 0.125, 0.17)

LOOKS = [
    # A dark suit with a crossed jacket, a hood open only at the eyes, a red headband and
    # sash, light wraps on the forearms and shins.
    look("ninja", head="hood", hair=(0.085, 0.085, 0.11), lapel=True,
         cloth={"torso": SUIT, "upperArm": SUIT, "lowerArm": "wrap", "hand": (0.06, 0.06, 0.07),
                "hips": SUIT, "upperLeg": SUIT, "lowerLeg": "wrap", "foot": (0.06, 0.06, 0.07),
                "neck": (0.085, 0.085, 0.11), "wrap": (0.62, 0.6, 0.54), "sash": (0.72, 0.1, 0.08),
                "mask": (0.15, 0.15, 0.19), "trim": (0.26, 0.26, 0.32)},
         pieces=["hood", "headband", "wraps", "sash"], props=NINJA_WEAPONS, build=0.97),
    look("guard_unarmed", head="helmet", cloth=guard_cloth((0.5, 0.3, 0.14), (0.8, 0.66, 0.36)),
         pieces=GUARD, build=1.05, belt_offset=0.036),
    look("guard_armed", head="helmet", cloth=guard_cloth((0.62, 0.12, 0.1), (0.85, 0.7, 0.35)),
         pieces=GUARD, props=GUARD_WEAPONS, build=1.05, belt_offset=0.036),
    # Captains: a gilded helmet with a tall red crest, a blue and gold tabard, a red cape.
    look("guard_captain", head="helmet", cloth=guard_cloth((0.12, 0.2, 0.55), (0.95, 0.78, 0.3)),
         pieces=GUARD + ["crest", "cape"], build=1.08, metal=(0.9, 0.74, 0.38), belt_offset=0.036),
    # Arena fighters: bare chest, a broad belt over a kilt of leather strips, a plated right
    # arm, greaves and a crested helmet; sword and shield.
    look("gladiator", head="helmet", skin=(0.74, 0.52, 0.38),
         cloth={"torso": "skin", "upperArm": "skin", "lowerArm": (0.42, 0.28, 0.16), "hand": (0.42, 0.28, 0.16),
                "hips": (0.5, 0.33, 0.16), "upperLeg": "skin", "lowerLeg": "skin",
                "foot": (0.38, 0.24, 0.12), "neck": "skin", "trim": (0.75, 0.6, 0.3),
                "leather": (0.45, 0.28, 0.13), "belt": (0.3, 0.18, 0.08), "crest": (0.85, 0.75, 0.3)},
         pieces=["helmet", "crest", "belt", "kilt", "manica", "pauldron_R", "greaves"],
         props=GUARD_WEAPONS, build=1.1, chest=1.08, metal=(0.72, 0.64, 0.48), belt_offset=0.04, brim=False),
    look("civilian_man", cloth={"torso": (0.64, 0.54, 0.36), "upperArm": (0.64, 0.54, 0.36),
                                 "lowerArm": (0.64, 0.54, 0.36), "hand": "skin", "hips": (0.38, 0.28, 0.18),
                                 "upperLeg": (0.38, 0.28, 0.18), "lowerLeg": (0.38, 0.28, 0.18),
                                 "foot": (0.24, 0.16, 0.09), "neck": "skin", "trim": (0.6, 0.45, 0.2)},
         lapel=True, pieces=["belt"], hair=(0.18, 0.12, 0.07)),
    look("civilian_woman", head="long_hair", hair=(0.26, 0.13, 0.06), build=0.92, hips=1.1, chest=0.92,
         cloth={"torso": (0.66, 0.24, 0.32), "upperArm": "skin", "lowerArm": "skin", "hand": "skin",
                "hips": (0.52, 0.18, 0.26), "upperLeg": (0.52, 0.18, 0.26), "lowerLeg": "skin",
                "foot": (0.32, 0.16, 0.1), "neck": "skin", "trim": (0.75, 0.6, 0.3)},
         pieces=["skirt", "apron"]),
    look("priest", head="bald", skin=DARK_SKIN,
         cloth={"torso": (0.9, 0.87, 0.8), "upperArm": (0.9, 0.87, 0.8), "lowerArm": (0.9, 0.87, 0.8),
                "hand": "skin", "hips": (0.9, 0.87, 0.8), "upperLeg": (0.9, 0.87, 0.8),
                "lowerLeg": (0.9, 0.87, 0.8), "foot": (0.4, 0.3, 0.2), "neck": "skin",
                "trim": (0.88, 0.58, 0.12)},
         pieces=["robe", "stole", "beard"], hair=(0.85, 0.85, 0.82)),
    look("prisoner", hair=(0.32, 0.27, 0.22), build=0.95,
         cloth={"torso": (0.52, 0.49, 0.42), "upperArm": "skin", "lowerArm": "skin", "hand": "skin",
                "hips": (0.44, 0.42, 0.36), "upperLeg": (0.44, 0.42, 0.36), "lowerLeg": "skin",
                "foot": "skin", "neck": "skin"},
         pieces=["rags", "beard"]),
]
