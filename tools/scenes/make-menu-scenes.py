#!/usr/bin/env python3
"""Writes the splash, main-menu and loading scenes into assets/scenes/.

The scenes are plain scene files; this script only keeps their many similar widgets
consistent. Edit the layout here and run it again:
  tools/scenes/make-menu-scenes.py [--out DATA_FOLDER]
"""
import argparse
import json
import pathlib

from settings_dialog import settings_dialog

ROOT = pathlib.Path(__file__).resolve().parents[2]

INK = [0.95, 0.92, 0.85, 1]
GOLD = [0.93, 0.74, 0.33, 1]
WOOD = [0.32, 0.16, 0.10, 0.92]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "sizeDelta": list(size),
            "anchoredPosition": list(pos), "pivot": list(pivot)}


def full():
    return rect((0, 0), (1, 1), (0, 0))


def node(name, components=(), children=(), active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def text(name, r, words, size=28, color=INK, align="MiddleCenter", active=True):
    return node(name, [r, {"type": "Text", "text": words, "fontSize": size, "color": color,
                           "alignment": align, "raycastTarget": False}], active=active)


def image(name, r, color, children=(), active=True, **image_fields):
    img = {"type": "Image", "color": color}
    img.update(image_fields)
    return node(name, [r, img], children, active=active)


def call(target, component, operation, *args):
    return {"target": {"ref": target}, "component": component, "operation": operation,
            "args": list(args)}


def sliced(sprite, border, color=(1, 1, 1, 1)):
    """One of the HUD's frames (images/hud, drawn by make-hud-template.py), sliced so its
    corners keep their size: the menus and the level share one look."""
    return {"type": "Image", "color": list(color), "sprite": f"images/hud/{sprite}.png",
            "border": border, "borderScale": 0.5}


def button(name, r, label, calls, color=WOOD, size=30, children=(), active=True):
    # The wooden button; one asked for in another colour is tinted toward it.
    tint = (1, 1, 1, 1) if color == WOOD else (min(1, color[0] * 1.8), min(1, color[1] * 1.8),
                                                 min(1, color[2] * 1.8), 1)
    return node(name, [r, sliced("button", 28, tint), {"type": "Button", "onClick": calls}],
                [text("Label", full(), label, size)] + list(children), active=active)


def model(name, mesh, pos, yaw=0):
    return node(name, [{"type": "MeshRenderer", "mesh": mesh}], position=list(pos),
                rotation=[0, yaw, 0])


def canvas(name, children):
    return node(name, [{"type": "Canvas", "referenceResolution": [1280, 720],
                        "matchWidthOrHeight": 0.5}, full()], children)


def lantern(name, pos):
    """A standing torch the priest lights on his way (shown by his controller)."""
    return node(name, children=[model("Pole", "models/kit/StandingTorch.glb", (0, 0, 0)),
                                model("Flame", "models/kit/Torch.glb", (0, 1.9, 0))],
                active=False, position=list(pos))


def lighting(sky_top, sky_horizon, sun_color, sun_rotation, intensity):
    return [
        node("Environment", [{"type": "Environment", "skyTop": sky_top,
                              "skyHorizon": sky_horizon, "fog": True,
                              "fogColor": sky_horizon, "fogStart": 25, "fogEnd": 90}]),
        node("Sun", [{"type": "DirectionalLight", "color": sun_color, "intensity": intensity,
                      "shadows": True, "shadowDistance": 30}], rotation=list(sun_rotation)),
    ]


def managers():
    return [{"template": "templates/SoundManager.json"},
            node("AdsManager", [{"type": "AdsManager"}])]


def splash():
    return {"objects": managers() + [
        node("Main Camera", [{"type": "Camera", "isMain": True, "drawSky": False,
                              "backgroundColor": [0, 0, 0, 1]}]),
        node("Splash", [{"type": "GameSplash", "videoName": "Tolva.mp4"}]),
    ]}


def loading():
    return {"objects": managers() + [
        node("Main Camera", [{"type": "Camera", "isMain": True, "drawSky": False,
                              "backgroundColor": [0.04, 0.03, 0.06, 1]}]),
        node("Loading", [{"type": "Loading", "mStart": {"ref": "Canvas/Indicator"}}]),
        canvas("Canvas", [
            text("Caption", rect((0.5, 0.5), size=(600, 80), pos=(0, 20)), "Loading", 44, GOLD),
            text("Indicator", rect((0.5, 0.5), size=(600, 60), pos=(0, -50)), "\u25c6  \u25c6  \u25c6",
                 30, INK),
        ]),
    ]}


def level_button(i):
    x = (i % 3 - 1) * 230
    y = 150 - (i // 3) * 150
    lock = node("Lock", [full(), sliced("panel", 26, (1, 1, 1, 1))],
                [text("Mark", rect((0.5, 0.18), size=(190, 30)), "Locked", 20, INK)])
    video = button("Video", rect((0.5, 0), size=(190, 44), pos=(0, -30)), "Watch video",
                   [call("MainMenus", "MainMenus", "WatchVideoToUnlockNextLevel")],
                   color=[0.55, 0.12, 0.10, 1], size=20, active=False)
    return node(f"Level{i + 1}",
                [rect((0.5, 0.5), size=(190, 110), pos=(x, y)), sliced("button", 28),
                 {"type": "Button", "onClick": [call("MainMenus", "MainMenus", "PlayLevel", i)]}],
                [lock, video, text("Number", rect((0.5, 0.6), size=(190, 60)), str(i + 1), 44, GOLD)])


def main_menu():
    menu = "MainMenus/Canvas"
    title = node("Title", [full()], [
        text("GameName", rect((0, 1), size=(640, 120), pos=(360, -110)), "YAMIKAGE", 96, GOLD),
        text("Tagline", rect((0, 1), size=(640, 40), pos=(360, -180)),
             "a shadow among the castle walls", 26, INK),
        button("Play", rect((0, 0.5), size=(300, 72), pos=(230, 20)), "Play",
               [call("MainMenus", "MainMenus", "PlayGame")], size=36),
        button("MoreGames", rect((0, 0.5), size=(300, 56), pos=(230, -60)), "More games",
               [call("MainMenus", "MainMenus", "MoreGames")], size=26),
        button("RateUs", rect((0, 0.5), size=(300, 56), pos=(230, -126)), "Rate us",
               [call("MainMenus", "MainMenus", "RateUs")], size=26),
        button("Privacy", rect((0, 0.5), size=(300, 56), pos=(230, -192)), "Privacy policy",
               [call("MainMenus", "MainMenus", "PrivacyPolicy")], size=26),
        button("Settings", rect((0, 0.5), size=(300, 56), pos=(230, -258)), "Settings",
               [call(f"{menu}/SettingsDialog", "SettingsDialog", "Open")], size=26),
        button("Exit", rect((1, 1), size=(140, 56), pos=(-90, -50)), "Exit",
               [call("MainMenus", "MainMenus", "ExistGame")], size=26),
    ])
    selection = node("LevelSelection", [full()], [
        image("Shade", full(), [0.02, 0.02, 0.04, 0.55]),
        text("Heading", rect((0.5, 1), size=(700, 80), pos=(0, -60)), "Choose a mission", 48, GOLD),
        node("Levels", [rect((0.5, 0.5), size=(720, 460), pos=(0, -30))],
             [level_button(i) for i in range(9)]),
        button("Back", rect((0, 1), size=(140, 56), pos=(90, -50)), "Back",
               [call("MainMenus", "MainMenus", "BackKeyPressed")], size=26),
    ], active=False)
    loading_panel = node("LoadingMenu", [full()], [
        image("Shade", full(), [0.02, 0.02, 0.04, 0.85]),
        text("Caption", rect((0.5, 0.5), size=(600, 60), pos=(0, 60)), "Loading", 40, GOLD),
        image("BarFrame", rect((0.5, 0.5), size=(620, 34), pos=(0, -10)), [0.1, 0.08, 0.06, 1]),
        image("Bar", rect((0.5, 0.5), size=(600, 20), pos=(0, -10)), GOLD, fillAmount=0.01),
    ], active=False)
    # The castle of the levels (the kit's models) across the back of the view.
    castle = ([model("Keep", "models/kit/Keep.glb", (4, 0, 19)),
               model("Gate", "models/kit/CastleGate.glb", (2, 0, 11)),
               model("TowerWest", "models/kit/Tower.glb", (-14, 0, 11)),
               model("TowerEast", "models/kit/Tower.glb", (16, 0, 11))] +
              [model("Wall%d" % i, "models/kit/WallSegment.glb", (x, 0, 11))
               for i, x in enumerate((-12, -8, -4, 8, 12))] +
              [model("Torch%d" % i, "models/kit/Torch.glb", (x, 2.2, 9.8))
               for i, x in enumerate((-0.1, 4.1))])
    trees = [model(f"Tree{i}", "models/kit/Tree.glb", (-7 + i * 4.5, 0, 6.5 + (i % 2)), yaw=i * 70)
             for i in range(4)]
    # When the priest reaches his mark, the moon comes up over the keep.
    background = node("Background", [], [
        node("Dusk"),
        node("Moonrise", [{"type": "MeshRenderer", "primitive": "Sphere", "castShadows": False,
                           "material": {"color": [0, 0, 0, 1], "emission": [0.98, 0.94, 0.8]}}],
             active=False, position=[-9, 16, 70], scale=[6, 6, 6]),
    ])
    children = [
        canvas("Canvas", [title, selection, loading_panel, settings_dialog(f"{menu}/SettingsDialog")]),
        node("Ground", [{"type": "MeshRenderer", "primitive": "Box", "material": {
            "texture": "textures/grass.png", "normalMap": "textures/grass_n.png", "worldUv": 4,
            "specular": 0.02}}], position=[0, -0.25, 20], scale=[80, 0.5, 60]),
        node("Priest", [
            {"type": "ClipPlayer", "model": "models/priest.glb", "defaultClip": "walking"},
            {"type": "SkinnedMeshRenderer"},
            {"type": "PriestMenuController", "target": {"ref": "MainMenus/Mark"}, "speed": 1.1,
             "mMainMenu": {"ref": "MainMenus"},
             "animations": [{"ref": "MainMenus/LanternLeft"}, {"ref": "MainMenus/LanternRight"}]},
        ], position=[-3.5, 0, 2], rotation=[0, 90, 0]),
        node("Mark", position=[1.8, 0, 2]),
        lantern("LanternLeft", (1.0, 0, 3.2)),
        lantern("LanternRight", (3.6, 0, 3.2)),
        node("Castle", children=castle),
        node("Trees", children=trees),
        background,
    ]
    menus = {"type": "MainMenus",
             "mainMenu": {"ref": f"{menu}/Title"},
             "levelSelectionMenu": {"ref": f"{menu}/LevelSelection"},
             "rateUsBtn": {"ref": f"{menu}/Title/RateUs"},
             "loadingMenu": {"ref": f"{menu}/LoadingMenu"},
             "levels": {"ref": f"{menu}/LevelSelection/Levels"},
             "loadingBar": {"ref": f"{menu}/LoadingMenu/Bar"}}
    return {"objects": managers() + lighting([0.10, 0.09, 0.22], [0.62, 0.38, 0.32], [1.0, 0.72, 0.52],
                                             (18, -40, 0), 1.0) + [
        node("Main Camera", [{"type": "Camera", "isMain": True, "fieldOfView": 55}],
             position=[0.5, 1.7, -5.5], rotation=[6, 0, 0]),
        node("MainMenus", [menus], children),
    ]}


def write(out, name, doc):
    path = out / "scenes" / f"{name}.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")
    print("wrote", path)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Writes the splash, main-menu and loading scenes.")
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "assets",
                        help="data folder to write into (default: the game's assets)")
    out = parser.parse_args().out
    # The interface animations, the logo and their pictures are placed by a module of their own.
    from interface_motion import animate_loading, animate_main_menu, write_menu_pictures
    write_menu_pictures(out / "images" / "menu")
    write(out, "Splash", splash())
    write(out, "MainMenu", animate_main_menu(main_menu()))
    write(out, "Loading", animate_loading(loading()))
