"""The interface in motion: where the six interface animations and the logo's flip-book sit in
the HUD and the menu scenes, and their pictures. make-hud-template.py and make-menu-scenes.py
hand their finished trees to it, so that the motion stays in one place while the layouts change:

  DialogAnimation  the HUD's dialog panels and the menu's level grid slide in; the heal hint's
                   card too, and it flies off (exitAnimation) when the heal button is pressed
  ButtonAnimation  buttons that appear spin once: the health pack's, the next level's, the
                   menu's "Watch video"
  ArrowAnimations  "tap here" chevrons lit in turn: toward the heal button, toward Play
  LevelAnimation   flip-books: the next level's arrow, the loading indicators
  DisableMe        the heal hint goes by itself after a few seconds
  BrightUp         the fade from black as a level and the menu open
  AnimatedLogo     the title's logo (a shuriken turning before a red sun)

The pictures are drawn with the HUD generator's Icon (plain Python, same bytes every run).
"""
import math
import pathlib
import runpy

GOLD = (0.93, 0.74, 0.33, 1)
DIM_GOLD = (0.55, 0.42, 0.2, 0.9)
WHITE = (1, 1, 1, 1)
DARK = (0.08, 0.07, 0.1, 1)
STEEL = (0.82, 0.85, 0.9, 1)
RED = (0.78, 0.12, 0.1, 1)

# The flip-books' rectangles are about 1.55 times as wide as high: the pictures are drawn
# squeezed into their square so that they come out right when stretched.
WIDE = 1.55


def _poly(icon, points, color, squeeze=1.0):
    icon.poly([(0.5 + (x - 0.5) / squeeze, y) for x, y in points], color)


def chevron(icon, x, color, pointing=1, squeeze=1.0, half=0.22, depth=0.18, width=0.1):
    """A chevron at x (0-1 across the picture), pointing right (1) or left (-1)."""
    tip = x + pointing * depth / 2
    back = x - pointing * depth / 2
    _poly(icon, [(back, 0.5 - half), (back + pointing * width, 0.5 - half), (tip + pointing * width, 0.5),
                 (back + pointing * width, 0.5 + half), (back, 0.5 + half), (tip, 0.5)], color, squeeze)


def hud_pictures(Icon):
    out = {}
    # The next level's arrow: one, two and three chevrons.
    for n in range(3):
        i = Icon(64)
        for k in range(n + 1):
            chevron(i, 0.5 + (k - n / 2) * 0.26, GOLD, squeeze=WIDE, half=0.3, depth=0.3, width=0.14)
        out["nextArrow%d" % n] = i
    # The hint's chevron, pointing right toward the button it shows.
    i = Icon(48)
    chevron(i, 0.5, GOLD, half=0.3, depth=0.36, width=0.2)
    out["hintChevron"] = i
    return out


def menu_pictures(Icon):
    out = {}
    # The loading indicator: three diamonds, the lit one moving along.
    for lit in range(3):
        i = Icon(64)
        for k in range(3):
            x = 0.5 + (k - 1) * 0.3
            r = 0.13 if k == lit else 0.09
            _poly(i, [(x, 0.5 - r * WIDE), (x + r, 0.5), (x, 0.5 + r * WIDE), (x - r, 0.5)],
                  GOLD if k == lit else DIM_GOLD, WIDE)
        out["loading%d" % lit] = i
    # Pointing left toward the Play button.
    i = Icon(48)
    chevron(i, 0.5, GOLD, pointing=-1, half=0.3, depth=0.36, width=0.2)
    out["menuChevron"] = i
    for k in range(LOGO_FRAMES):
        out["logo%d" % k] = logo_frame(Icon, k)
    return out


LOGO_FRAMES = 16


def logo_frame(Icon, k):
    """A shuriken turning before a red sun inside a gold ring; sixteen frames make a quarter
    turn (the star has four blades), so the loop never jumps."""
    i = Icon(192)
    i.circle(0.5, 0.5, 0.48, (0.06, 0.05, 0.08, 0.92))
    i.ring(0.5, 0.5, 0.45, 0.035, GOLD)
    i.circle(0.5, 0.5, 0.36, RED)
    # A glint going round the ring.
    a = 2 * math.pi * k / LOGO_FRAMES
    i.circle(0.5 + 0.45 * math.cos(a - math.pi / 2), 0.5 + 0.45 * math.sin(a - math.pi / 2),
             0.035, (1, 0.95, 0.8, 1))
    turn = math.radians(90.0 * k / LOGO_FRAMES)
    r = 0.3
    for b in range(4):
        t = turn + math.radians(90 * b)
        left, right = t + math.radians(28), t - math.radians(28)
        i.poly([(0.5 + r * math.cos(t), 0.5 + r * math.sin(t)),
                (0.5 + 0.34 * r * math.cos(left), 0.5 + 0.34 * r * math.sin(left)),
                (0.5, 0.5),
                (0.5 + 0.34 * r * math.cos(right), 0.5 + 0.34 * r * math.sin(right))], DARK)
    i.circle(0.5, 0.5, 0.05, RED)
    i.circle(0.5, 0.5, 0.02, DARK)
    return i


# ---- Placing them --------------------------------------------------------------------------

def find(obj, path):
    """The object at `path` (names separated by "/") below `obj`."""
    for name in path.split("/"):
        obj = next(c for c in obj.get("children", []) if c.get("name") == name)
    return obj


def component(obj, kind):
    return next(c for c in obj.get("components", []) if c.get("type") == kind)


def add(obj, *components):
    obj.setdefault("components", []).extend(components)


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(100, 100), pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "sizeDelta": list(size),
            "anchoredPosition": list(pos), "pivot": [0.5, 0.5]}


def full():
    return rect((0, 0), (1, 1), (0, 0))


def image(name, r, color, sprite=None, active=True):
    img = {"type": "Image", "color": list(color), "raycastTarget": False}
    if sprite:
        img["sprite"] = sprite
    o = {"name": name, "components": [r, img]}
    if not active:
        o["active"] = False
    return o


def text(name, r, words, size, color=(0.95, 0.92, 0.85, 1)):
    return {"name": name, "components": [r, {"type": "Text", "text": words, "fontSize": size,
                                             "color": list(color), "alignment": "MiddleCenter",
                                             "raycastTarget": False}]}


def fade_in(name):
    """A black sheet over everything that clears as the scene opens, then goes."""
    return {"name": name, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
         "sortOrder": 10},
        full(),
        {"type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False},
        {"type": "BrightUp"}]}


def chevrons(name, r, sprite, count=3, step=26, pointing=1):
    """Children lit one after another toward where they point (they start hidden)."""
    kids = [image("Chevron%d" % (k + 1), rect(size=(24, 24), pos=(pointing * (k - (count - 1) / 2) * step, 0)),
                  WHITE, sprite, active=False) for k in range(count)]
    return {"name": name, "components": [r, {"type": "ArrowAnimations", "delayFactor": 0.2}],
            "children": kids}


def animate_hud(template):
    hud = template["object"]
    h = hud["name"]
    for dialog in find(hud, "Dialogs")["children"]:
        if any(c.get("name") == "Panel" for c in dialog.get("children", [])):
            add(find(dialog, "Panel"), {"type": "DialogAnimation"})

    # The health pack that each briefing brings: the button spins in and a hint points at it,
    # which goes by itself or flies off when the button is pressed.
    controls = find(hud, "Controls")
    heal = find(controls, "HealthPackButton")
    where = component(heal, "RectTransform")
    size = where["sizeDelta"][0]
    hint_size = (250, 60)
    hint_pos = (where["anchoredPosition"][0] - size / 2 - 14 - hint_size[0] / 2,
                where["anchoredPosition"][1])
    hint = f"{h}/Controls/HealHint"
    controls["children"].append({
        "name": "HealHint", "active": False,
        "components": [rect(where["anchorMin"], size=hint_size, pos=hint_pos),
                       {"type": "DisableMe", "destroy": False, "time": 6}],
        "children": [{
            "name": "Card",
            "components": [full(), {"type": "Image", "color": [0.03, 0.02, 0.05, 0.75],
                                    "raycastTarget": False},
                           {"type": "DialogAnimation"}],
            "children": [
                text("Label", rect((0, 0.5), size=(160, 50), pos=(88, 0)), "Tap to heal", 24),
                chevrons("Arrows", rect((1, 0.5), size=(80, 40), pos=(-48, 0)),
                         "images/hud/hintChevron.png"),
            ]}]})
    add(heal, {"type": "ButtonAnimation"},
        {"type": "ShowAlong", "objects": [{"ref": hint}, {"ref": hint + "/Card"}]})
    component(heal, "Button")["onClick"].append(
        {"target": {"ref": hint + "/Card"}, "component": "DialogAnimation",
         "operation": "exitAnimation", "args": []})

    # The next level's button spins in with its dialog, its arrow a flip-book.
    next_level = find(hud, "Dialogs/LevelCompleteDialog/Panel/NextLevel")
    add(next_level, {"type": "ButtonAnimation"})
    next_level.setdefault("children", []).append({
        "name": "Arrow",
        "components": [rect((1, 0.5), size=(52, 36), pos=(-44, 0)),
                       {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": False,
                        "sprite": "images/hud/nextArrow0.png"},
                       {"type": "LevelAnimation",
                        "animations": ["images/hud/nextArrow%d.png" % n for n in range(3)]}]})

    # Last of the HUD's children (the game addresses the first three by index).
    hud["children"].append(fade_in("FadeIn"))
    return template


def spinner(name, pos):
    return {"name": name,
            "components": [rect(size=(52, 36), pos=pos),
                           {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": False,
                            "sprite": "images/menu/loading0.png"},
                           {"type": "LevelAnimation",
                            "animations": ["images/menu/loading%d.png" % n for n in range(3)]}]}


def animate_main_menu(scene):
    menus = next(o for o in scene["objects"] if o.get("name") == "MainMenus")
    canvas = find(menus, "Canvas")
    title = find(canvas, "Title")
    title["children"].append({
        "name": "Logo",
        "components": [rect((0, 1), size=(150, 150), pos=(760, -115)),
                       {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": False,
                        "sprite": "images/menu/logo0.png"},
                       {"type": "AnimatedLogo", "isLoop": True, "delayTime": 0.1,
                        "ninjaFrames": ["images/menu/logo%d.png" % k
                                        for k in range(LOGO_FRAMES)]}]})
    play = component(find(title, "Play"), "RectTransform")
    right = play["anchoredPosition"][0] + play["sizeDelta"][0] / 2
    title["children"].append(
        chevrons("PlayHint", rect(play["anchorMin"], size=(90, 40),
                                  pos=(right + 55, play["anchoredPosition"][1])),
                 "images/menu/menuChevron.png", pointing=-1))
    add(find(canvas, "LevelSelection/Levels"), {"type": "DialogAnimation"})
    for level in find(canvas, "LevelSelection/Levels")["children"]:
        add(find(level, "Video"), {"type": "ButtonAnimation"})
    loading = find(canvas, "LoadingMenu")
    bar = component(find(loading, "BarFrame"), "RectTransform")
    loading["children"].append(spinner("Spinner", (0, bar["anchoredPosition"][1] - 50)))
    scene["objects"].append(fade_in("FadeIn"))
    return scene


def animate_loading(scene):
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    caption = component(find(canvas, "Caption"), "RectTransform")
    canvas["children"].append(spinner("Spinner", (0, caption["anchoredPosition"][1] + 70)))
    return scene


def write_menu_pictures(folder):
    """Draws the menus' pictures into `folder` with the HUD generator's Icon."""
    icon = runpy.run_path(str(pathlib.Path(__file__).with_name("make-hud-template.py")))["Icon"]
    folder.mkdir(parents=True, exist_ok=True)
    for name, pic in sorted(menu_pictures(icon).items()):
        (folder / f"{name}.png").write_bytes(pic.png())
