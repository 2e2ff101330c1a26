#!/usr/bin/env python3
"""Writes the in-level HUD: assets/templates/HUD.json and its icons in assets/images/hud/.

The HUD object's children keep a fixed order that the game addresses by index:
  0 the controls layer, 1 the dialog container (child v is the dialog of GP_Menus value v),
  2 the message overlay (child 0 the text panel with the typed text, child 1 the skip button),
  3 the fade from black as the level opens (tools/scenes/interface_motion.py adds it).
A level scene includes the template and links the player:
  {"template": "templates/HUD.json", "set": {"HUD.ninja": {"ref": "Ninja"},
                                             "Controls/MapView/MiniMap.target": {"ref": "Ninja"}}}

The icons are drawn here (plain Python, no image library) so that the same run gives the same
bytes. Edit and run again:  tools/scenes/make-hud-template.py [--out DATA_FOLDER]
"""
import argparse
import json
import math
import pathlib
import struct
import zlib

from settings_dialog import settings_dialog

ROOT = pathlib.Path(__file__).resolve().parents[2]
TEMPLATE = ROOT / "assets" / "templates" / "HUD.json"
IMAGES = ROOT / "assets" / "images" / "hud"

INK = [0.95, 0.92, 0.85, 1]
GOLD = [0.93, 0.74, 0.33, 1]
WOOD = [0.32, 0.16, 0.10, 0.92]
CONTROL = [1, 1, 1, 0.85]

# ---- Icons ---------------------------------------------------------------------------------


class Icon:
    """A square RGBA picture with anti-aliased shapes (4x4 samples per pixel)."""

    def __init__(self, size=96):
        self.size = size
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def paint(self, inside, color, box=(0, 0, 1, 1)):
        """Covers the pixels where `inside(u, v)` holds; `box` (u0, v0, u1, v1) bounds the shape."""
        n = self.size
        x0, y0 = max(0, int(box[0] * n) - 1), max(0, int(box[1] * n) - 1)
        x1, y1 = min(n, int(box[2] * n) + 2), min(n, int(box[3] * n) + 2)
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for sy in range(4):
                    for sx in range(4):
                        u = (x + (sx + 0.5) / 4) / n
                        v = (y + (sy + 0.5) / 4) / n
                        if inside(u, v):
                            hits += 1
                if hits:
                    self.blend(x, y, color, hits / 16)

    def blend(self, x, y, color, coverage):
        a = color[3] * coverage
        p = self.px[y * self.size + x]
        out_a = a + p[3] * (1 - a)
        for c in range(3):
            p[c] = (color[c] * a + p[c] * p[3] * (1 - a)) / out_a if out_a else 0
        p[3] = out_a

    def circle(self, cx, cy, r, color):
        self.radial(cx, cy, lambda d: r - d, color, r)

    def ring(self, cx, cy, r, width, color):
        self.radial(cx, cy, lambda d: width / 2 - abs(d - r), color, r + width / 2)

    def radial(self, cx, cy, depth, color, extent):
        """A round shape given by `depth(distance from the centre)` >= 0 inside; pixels well
        inside or outside skip the samples (every sample lies within 0.53 px of the centre)."""
        n = self.size
        margin = 0.71 / n
        for y in range(max(0, int((cy - extent) * n) - 1), min(n, int((cy + extent) * n) + 2)):
            for x in range(max(0, int((cx - extent) * n) - 1), min(n, int((cx + extent) * n) + 2)):
                d = depth(math.hypot((x + 0.5) / n - cx, (y + 0.5) / n - cy))
                if d > margin:
                    self.blend(x, y, color, 1.0)
                elif d >= -margin:
                    hits = sum(1 for sy in range(4) for sx in range(4)
                               if depth(math.hypot((x + (sx + 0.5) / 4) / n - cx,
                                                   (y + (sy + 0.5) / 4) / n - cy)) >= 0)
                    if hits:
                        self.blend(x, y, color, hits / 16)

    def shaded_disc(self, cx, cy, r, top, bottom, rim=None):
        """A disc whose colour runs from `top` to `bottom` down its height, darkened toward
        its rim like a lacquered boss (`rim` 0..1: how much)."""
        n = self.size
        for y in range(max(0, int((cy - r) * n) - 1), min(n, int((cy + r) * n) + 2)):
            for x in range(max(0, int((cx - r) * n) - 1), min(n, int((cx + r) * n) + 2)):
                hits = 0
                for sy in range(4):
                    for sx in range(4):
                        if math.hypot((x + (sx + 0.5) / 4) / n - cx, (y + (sy + 0.5) / 4) / n - cy) <= r:
                            hits += 1
                if not hits:
                    continue
                v = min(1.0, max(0.0, ((y + 0.5) / n - (cy - r)) / (2 * r)))
                d = math.hypot((x + 0.5) / n - cx, (y + 0.5) / n - cy) / r
                k = 1.0 - (rim or 0) * max(0.0, d - 0.6) / 0.4
                c = [(top[i] + (bottom[i] - top[i]) * v) * k for i in range(3)] + [top[3]]
                self.blend(x, y, c, hits / 16)

    def rect(self, x0, y0, x1, y1, color):
        # Exact coverage: a rectangle needs no samples.
        n = self.size
        for y in range(max(0, int(y0 * n)), min(n, int(y1 * n) + 1)):
            cover_y = max(0.0, min(y + 1, y1 * n) - max(y, y0 * n))
            for x in range(max(0, int(x0 * n)), min(n, int(x1 * n) + 1)):
                cover = cover_y * max(0.0, min(x + 1, x1 * n) - max(x, x0 * n))
                if cover > 0:
                    self.blend(x, y, color, cover)

    def line(self, x0, y0, x1, y1, width, color):
        def inside(u, v):
            dx, dy = x1 - x0, y1 - y0
            t = max(0, min(1, ((u - x0) * dx + (v - y0) * dy) / (dx * dx + dy * dy)))
            return math.hypot(u - x0 - t * dx, v - y0 - t * dy) <= width / 2
        w = width / 2
        self.paint(inside, color, (min(x0, x1) - w, min(y0, y1) - w, max(x0, x1) + w, max(y0, y1) + w))

    def poly(self, points, color):
        def inside(u, v):
            c = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > v) != (yj > v) and u < (xj - xi) * (v - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.paint(inside, color, (min(xs), min(ys), max(xs), max(ys)))

    def png(self):
        n = self.size
        raw = bytearray()
        for y in range(n):
            raw.append(0)
            for x in range(n):
                p = self.px[y * n + x]
                raw.extend(int(round(max(0, min(1, c)) * 255)) for c in p)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


WHITE = (1, 1, 1, 1)
DARK = (0.08, 0.07, 0.1, 1)
STEEL = (0.82, 0.85, 0.9, 1)
RED = (0.8, 0.15, 0.12, 1)


def badge(color):
    # A lacquered boss: dark, lighter toward its top, in a rim of the given colour.
    i = Icon()
    i.circle(0.5, 0.5, 0.48, (0.0, 0.0, 0.0, 0.35))
    i.shaded_disc(0.5, 0.5, 0.455, (0.26, 0.2, 0.2, 0.8), (0.07, 0.05, 0.07, 0.8), rim=0.5)
    i.ring(0.5, 0.5, 0.44, 0.035, color)
    i.ring(0.5, 0.5, 0.415, 0.012, (1, 1, 1, 0.18))
    return i


def fist(i, x=0.5, y=0.5, s=1.0):
    i.rect(x - 0.17 * s, y - 0.14 * s, x + 0.17 * s, y + 0.16 * s, WHITE)
    for k in range(4):
        i.circle(x - 0.13 * s + k * 0.087 * s, y - 0.14 * s, 0.05 * s, WHITE)
    i.rect(x - 0.1 * s, y + 0.16 * s, x + 0.1 * s, y + 0.27 * s, WHITE)


def foot(i):
    # A leg kicking up to the right, with two motion strokes behind the boot.
    i.line(0.3, 0.78, 0.6, 0.42, 0.14, WHITE)
    i.poly([(0.52, 0.36), (0.76, 0.22), (0.82, 0.32), (0.66, 0.48)], WHITE)
    i.line(0.62, 0.62, 0.78, 0.5, 0.03, WHITE)
    i.line(0.56, 0.72, 0.72, 0.6, 0.03, WHITE)


def sword(i, angle=45):
    a = math.radians(angle)
    dx, dy = math.cos(a), -math.sin(a)
    i.line(0.5 - 0.3 * dx, 0.5 - 0.3 * dy, 0.5 + 0.32 * dx, 0.5 + 0.32 * dy, 0.07, STEEL)
    hx, hy = 0.5 - 0.18 * dx, 0.5 - 0.18 * dy
    i.line(hx - 0.1 * dy, hy + 0.1 * dx, hx + 0.1 * dy, hy - 0.1 * dx, 0.05, GOLD)
    i.line(0.5 - 0.36 * dx, 0.5 - 0.36 * dy, hx, hy, 0.06, (0.4, 0.2, 0.1, 1))


def bow(i):
    i.paint(lambda u, v: abs(math.hypot(u - 0.2, v - 0.5) - 0.36) <= 0.03 and u > 0.3,
            (0.7, 0.45, 0.2, 1), (0.3, 0.1, 0.6, 0.9))
    i.line(0.5, 0.16, 0.5, 0.84, 0.015, WHITE)
    i.line(0.3, 0.5, 0.82, 0.5, 0.03, STEEL)
    i.poly([(0.86, 0.5), (0.76, 0.44), (0.76, 0.56)], STEEL)


def shuriken(i, cx=0.5, cy=0.5, r=0.3):
    for k in range(4):
        a = math.radians(k * 90)
        b = math.radians(k * 90 + 30)
        c = math.radians(k * 90 - 30)
        i.poly([(cx + r * math.cos(a), cy + r * math.sin(a)),
                (cx + 0.35 * r * math.cos(b), cy + 0.35 * r * math.sin(b)),
                (cx, cy), (cx + 0.35 * r * math.cos(c), cy + 0.35 * r * math.sin(c))], STEEL)
    i.circle(cx, cy, 0.06 * r / 0.3, DARK)


def guard_marker():
    """A red pin with crossed blades: over a guard in view (drawn in its own colours)."""
    i = Icon(64)
    for grow, color in ((0.05, (0.1, 0.02, 0.02, 0.9)), (0.0, (0.86, 0.16, 0.12, 1))):
        i.circle(0.5, 0.38, 0.3 + grow, color)
        i.poly([(0.24 - grow, 0.5), (0.76 + grow, 0.5), (0.5, 0.97 + grow)], color)
    for x0, x1 in ((0.34, 0.66), (0.66, 0.34)):
        i.line(x0, 0.22, x1, 0.52, 0.07, WHITE)
    i.line(0.3, 0.45, 0.42, 0.45, 0.05, WHITE)
    i.line(0.58, 0.45, 0.7, 0.45, 0.05, WHITE)
    return i


def guard_arrow():
    """A red arrowhead pointing up, turned toward a guard out of view."""
    i = Icon(64)
    i.poly([(0.5, 0.02), (0.95, 0.86), (0.5, 0.66), (0.05, 0.86)], (0.1, 0.02, 0.02, 0.9))
    i.poly([(0.5, 0.1), (0.86, 0.79), (0.5, 0.6), (0.14, 0.79)], (0.86, 0.16, 0.12, 1))
    return i


def icons():
    out = {}
    out["guardMarker"] = guard_marker()
    out["guardArrow"] = guard_arrow()

    i = badge(GOLD); fist(i); out["punch"] = i
    i = badge(GOLD); foot(i); out["kick"] = i
    i = badge(GOLD); sword(i, 45); out["swordSlash"] = i
    i = badge(GOLD); sword(i, -20); i.line(0.25, 0.75, 0.75, 0.7, 0.04, WHITE); out["swordSweep"] = i
    i = badge(GOLD); bow(i); out["bowFire"] = i
    i = badge(WHITE); fist(i, 0.5, 0.52, 0.9); out["weaponNone"] = i
    i = badge(WHITE); sword(i, 60); out["weaponSword"] = i
    i = badge(WHITE); bow(i); out["weaponBow"] = i
    i = badge(WHITE); i.poly([(0.5, 0.18), (0.75, 0.48), (0.6, 0.48), (0.6, 0.8), (0.4, 0.8), (0.4, 0.48), (0.25, 0.48)], WHITE); out["jump"] = i
    i = badge(WHITE); shuriken(i); out["throw"] = i
    i = badge(WHITE)
    for k in range(4):
        i.rect(0.3, 0.22 + k * 0.16, 0.7, 0.26 + k * 0.16, WHITE)
    i.rect(0.3, 0.2, 0.34, 0.8, WHITE); i.rect(0.66, 0.2, 0.7, 0.8, WHITE); out["climb"] = i
    i = badge(WHITE); i.rect(0.26, 0.38, 0.7, 0.68, WHITE); i.poly([(0.68, 0.48), (0.8, 0.38), (0.8, 0.68), (0.68, 0.58)], WHITE); i.circle(0.48, 0.53, 0.08, DARK); out["camera"] = i
    i = badge(WHITE); i.rect(0.36, 0.3, 0.46, 0.7, WHITE); i.rect(0.54, 0.3, 0.64, 0.7, WHITE); out["pause"] = i
    i = badge(RED); i.rect(0.26, 0.32, 0.74, 0.72, WHITE); i.rect(0.46, 0.38, 0.54, 0.66, RED); i.rect(0.36, 0.48, 0.64, 0.56, RED); out["healthPack"] = i
    i = badge(WHITE); i.line(0.28, 0.4, 0.7, 0.4, 0.06, WHITE); i.poly([(0.78, 0.4), (0.66, 0.3), (0.66, 0.5)], WHITE)
    i.line(0.72, 0.62, 0.3, 0.62, 0.06, WHITE); i.poly([(0.22, 0.62), (0.34, 0.52), (0.34, 0.72)], WHITE); out["weaponSwitch"] = i
    i = badge(WHITE); i.rect(0.24, 0.28, 0.76, 0.72, (0.3, 0.55, 0.35, 1)); i.line(0.3, 0.66, 0.5, 0.4, 0.04, WHITE); i.line(0.5, 0.4, 0.7, 0.6, 0.04, WHITE); i.circle(0.62, 0.36, 0.05, RED); out["mapOn"] = i
    i = badge(WHITE); i.rect(0.24, 0.28, 0.76, 0.72, (0.35, 0.35, 0.38, 1)); i.line(0.22, 0.22, 0.78, 0.78, 0.06, RED); out["mapOff"] = i
    i = Icon(48); i.line(0.15, 0.85, 0.8, 0.2, 0.08, STEEL); i.poly([(0.88, 0.12), (0.66, 0.2), (0.8, 0.34)], STEEL); i.line(0.12, 0.72, 0.26, 0.88, 0.06, (0.85, 0.3, 0.2, 1)); out["arrow"] = i
    i = Icon(48); shuriken(i, 0.5, 0.5, 0.44); out["surriken"] = i
    return out


# ---- Layout --------------------------------------------------------------------------------


def rect(anchor_min=(0.5, 0.5), anchor_max=None, size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "sizeDelta": list(size),
            "anchoredPosition": list(pos), "pivot": list(pivot)}


def full():
    return rect((0, 0), (1, 1), (0, 0))


def node(name, components=(), children=(), active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def text(name, r, words, size=28, color=INK, align="MiddleCenter", active=True):
    return node(name, [r, {"type": "Text", "text": words, "fontSize": size, "color": color,
                           "alignment": align, "raycastTarget": False}], active=active)


def image(name, r, color, children=(), active=True, sprite=None):
    img = {"type": "Image", "color": color}
    if sprite:
        img["sprite"] = sprite
    return node(name, [r, img], children, active=active)


def icon(name):
    return f"images/hud/{name}.png"


HUD = "HUD"
# The name of the object a level carries when its completion offers the challenge.
CHALLENGE_OFFER = "ChallengeOffer"


def call(operation, *args):
    return {"target": {"ref": HUD}, "component": "HUD", "operation": operation, "args": list(args)}


def sliced(sprite, border, color=(1, 1, 1, 1)):
    """An image of one of the HUD's frames, sliced so its corners keep their size."""
    return {"type": "Image", "color": list(color), "sprite": icon(sprite), "border": border,
            "borderScale": 0.5}


def button(name, r, label, calls, color=WOOD, size=28, children=(), active=True):
    # The wooden button; the ones that lead on (another colour asked for) glow golden.
    tint = (1, 1, 1, 1) if color == WOOD else (1, 0.88, 0.62, 1)
    return node(name, [r, sliced("button", 28, tint), {"type": "Button", "onClick": calls}],
                [text("Label", full(), label, size)] + list(children), active=active)


def control(name, virtual, sprite, label, pos, size=120, anchor=(1, 0), calls=(), active=True):
    """An on-screen control with an icon; `virtual` names the button the player reads."""
    comps = [rect(anchor, size=(size, size), pos=pos), {"type": "Image", "color": CONTROL,
                                                        "sprite": icon(sprite)},
             {"type": "Button", "onClick": list(calls)}]
    if virtual:
        comps.append({"type": "VirtualButton", "buttonName": virtual})
    caption = text("Label", rect((0.5, 0), size=(size + 40, 24), pos=(0, -10)), label, 16)
    children = [caption]
    if virtual:
        # The key or pad button that presses it, for the device the player used last.
        prompt = text("Prompt", rect((1, 1), size=(90, 24), pos=(-30, -4)), "", 18, GOLD,
                      "MiddleRight")
        prompt["components"].append({"type": "InputPrompt", "button": virtual})
        children.append(prompt)
    return node(name, comps, children, active=active)


def counter_panel(name, sprite, counter, pos, is_surriken):
    return node(name, [rect((0, 1), size=(150, 56), pos=pos), sliced("panel", 26)], [
        image("Icon", rect((0, 0.5), size=(44, 44), pos=(30, 0)), [1, 1, 1, 1], sprite=icon(sprite)),
        text(counter, rect((0, 0.5), size=(60, 50), pos=(84, 0)), "0", 30, GOLD, "MiddleLeft"),
        button("Buy", rect((1, 0.5), size=(36, 36), pos=(-24, 0)), "+",
               [call("ShowBuySurrikenArrowConfirmationDialog", is_surriken)], size=26),
    ])


def controls_layer():
    c = f"{HUD}/Controls"
    stick = node("Joystick", [rect((0, 0), size=(230, 230), pos=(190, 180)),
                              {"type": "Image", "color": [1, 1, 1, 1], "sprite": icon("stick")},
                              {"type": "Joystick", "handle": {"ref": f"{c}/Joystick/Handle"}}],
                 [image("Handle", rect(size=(96, 96)), [1, 1, 1, 1], sprite=icon("stickKnob"))])
    profile = node("PlayerProfile", [rect((0, 1), size=(330, 70), pos=(185, -50)),
                                     sliced("panel", 26)], [
        text("Name", rect((0, 0.5), size=(90, 50), pos=(52, 0)), "Ninja", 22, GOLD),
        node("HealthBar", [rect((0, 0.5), size=(210, 22), pos=(205, 0)),
                           {"type": "Image", "color": [0.15, 0.05, 0.05, 0.9]},
                           {"type": "Slider", "minValue": 0, "maxValue": 100, "interactable": False,
                            "fillRect": {"ref": f"{c}/PlayerProfile/HealthBar/Fill"}}],
             [image("Fill", full(), [0.78, 0.14, 0.12, 1])]),
    ])
    # The map camera's picture, tinted a little see-through; the player (its target) in blue.
    mini_map = node("MiniMap", [rect((1, 1), size=(200, 200), pos=(-120, -130)),
                                {"type": "Image", "color": [1, 1, 1, 0.85]},
                                {"type": "MiniMap", "height": 40, "targetColor": [0.2, 0.6, 1, 1]}],
                    [text("North", rect((0.5, 1), size=(40, 24), pos=(0, -14)), "N", 18, INK)])
    # The map view the map button toggles: the castle from high above the player, over the
    # play area but under the controls; drags on it still turn the camera.
    map_view = node("MapView", [rect(size=(560, 560), pos=(0, 10)),
                                {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": False},
                                {"type": "MiniMap", "height": 70, "resolution": 512,
                                 "targetColor": [0.2, 0.6, 1, 1], "targetMarkerSize": 18}],
                    [text("North", rect((0.5, 1), size=(40, 28), pos=(0, -16)), "N", 22, INK)])
    return node("Controls", [full()], [
        # First, so that every control drawn after it takes its touches instead.
        node("TouchPad", [rect((0.4, 0), (1, 1), (0, 0)), {"type": "TouchPad"}]),
        map_view,
        stick,
        control("PunchButton", "Punch", "punch", "Punch", (-250, 110), 130),
        control("KickButton", "Kick", "kick", "Kick", (-120, 250)),
        control("JumpButton", "Jump", "jump", "Jump", (-100, 100), 130),
        control("ThrowButton", "Throw", "throw", "Throw", (-390, 90), 100),
        control("SelectWeaponButton", "SelectWeapon", "weaponNone", "Weapon", (-260, 260), 100),
        control("ClimbButton", "Climb", "climb", "Climb", (-390, 230), 100, active=False),
        control("CameraButton", "CamControl", "camera", "View", (-70, 400), 90),
        # Down in the row of the action buttons, clear of the play area and the map view.
        control("HealthPackButton", None, "healthPack", "Heal", (-520, 90), 90,
                calls=[call("UseHealthPack")], active=False),
        control("WeaponSwitchButton", "SelectWeapon", "weaponSwitch", "Switch", (-260, 400), 90,
                calls=[call("HideWeaponSwitchButton")], active=False),
        profile,
        counter_panel("ArrowPanel", "arrow", "ArrowCounter", (100, -120), False),
        counter_panel("SurrikenPanel", "surriken", "SurrikenCounter", (260, -120), True),
        control("PauseButton", None, "pause", "Pause", (-330, -60), 80, anchor=(1, 1),
                calls=[call("PauseLevel")]),
        control("MapButton", None, "mapOn", "Map", (-250, -60), 80, anchor=(1, 1),
                calls=[call("changeMapCameraStatus")]),
        mini_map,
    ])


def dialog(name, title, children, size=(640, 420), active=False, components=()):
    return node(name, [full()] + list(components), [
        image("Shade", full(), [0.02, 0.02, 0.04, 0.55]),
        node("Panel", [rect(size=size), sliced("dialog", 64)],
             [text("Title", rect((0.5, 1), size=(size[0] - 40, 70), pos=(0, -55)), title, 44, GOLD)]
             + list(children)),
    ], active=active)


def row(names_calls, y=-120, width=170, gap=18):
    n = len(names_calls)
    x0 = -(n - 1) * (width + gap) / 2
    return [button(name, rect((0.5, 0.5), size=(width, 64), pos=(x0 + k * (width + gap), y)), label,
                   calls, size=24)
            for k, (name, label, calls) in enumerate(names_calls)]


def dialogs():
    # Each labelled by where it goes: LevelSelection leaves for the title screen, Home for the
    # mission selection.
    flow = [("Restart", "Restart", [call("RestartLevel")]),
            ("LevelSelection", "Main menu", [call("LevelSelection")]),
            ("Home", "Missions", [call("Home")])]
    # A canvas of its own over the HUD's and the cut scene's: whatever else is drawn over the
    # world (the typed texts, the skip buttons, markers) stays under an open dialog.
    return node("Dialogs", [{"type": "Canvas", "referenceResolution": [1280, 720],
                             "matchWidthOrHeight": 0.5, "sortOrder": 5}, full()], [
        dialog("LevelCompleteDialog", "Level Complete", [
            text("Message", rect(size=(560, 60), pos=(0, 40)), "Mission accomplished!", 30),
            button("NextLevel", rect(size=(300, 70), pos=(0, -50)), "Next level",
                   [call("NextLevel")], color=[0.45, 0.28, 0.08, 0.95], size=30),
        ] + row(flow, y=-140), components=[
            # The levels that carry a challenge hold an object of this name: there the
            # challenge offer opens over the level-complete dialog.
            {"type": "ShowAlong", "objects": [{"ref": f"{HUD}/Dialogs/ChallengeDialog"}],
             "onlyWith": CHALLENGE_OFFER}]),
        dialog("LevelFailedDialog", "Level Failed", [
            text("Message", rect(size=(560, 60), pos=(0, 30)), "You have been defeated.", 30),
        ] + row(flow, y=-100)),
        dialog("PauseDialog", "Paused", [
            button("Resume", rect(size=(300, 70), pos=(0, 30)), "Resume", [call("ResumeLevel")],
                   color=[0.45, 0.28, 0.08, 0.95], size=30),
            button("Settings", rect(size=(220, 50), pos=(0, -165)), "Settings",
                   [{"target": {"ref": f"{HUD}/SettingsDialog"}, "component": "SettingsDialog",
                     "operation": "Open", "args": []}], size=24),
        ] + row(flow, y=-90)),
        dialog("ObjectiveDialog", "Mission", [
            text("ObjectiveText", rect(size=(560, 200), pos=(0, 10)), "", 28, INK, "MiddleCenter"),
            # Each briefing closed with its button comes with a health pack.
            button("Close", rect(size=(240, 64), pos=(0, -140)), "OK",
                   [call("HideLevelObjective"), call("showHealPackButton")], size=28),
        ], size=(680, 440)),
        dialog("RateUsDialog", "Rate Us", [
            text("Message", rect(size=(520, 100), pos=(0, 20)),
                 "Enjoying the game? Please rate us!", 28),
        ] + row([("Rate", "Rate now", [call("RateUs")]), ("Later", "Later", [call("HideRateUs")])],
                y=-110), size=(600, 360)),
        dialog("BuyArrowSurrikenDialog", "Need more?", [
            text("Message", rect(size=(520, 100), pos=(0, 20)),
                 "Watch a video to get more arrows and shurikens.", 26),
        ] + row([("WatchVideo", "Watch video", [call("WatchVideoToGetSurrikenArrow")]),
                 ("Close", "Close", [call("ResumeLevel")])], y=-110), size=(600, 360)),
        node("Placeholder6", [full()], active=False),
        node("Placeholder7", [full()], active=False),
        dialog("ChallengeDialog", "Challenge", [
            text("Message", rect(size=(560, 100), pos=(0, 20)),
                 "Fight the waves of guards in a challenge?", 28),
        ] + row([("Accept", "Accept", [call("AcceptChallenge")]),
                 ("Reject", "Reject", [call("RejectChallenge")])], y=-110), size=(640, 380)),
    ], active=False)


def message_overlay():
    return node("MessageOverlay", [full()], [
        node("TextPanel", [rect((0.5, 0), size=(1000, 130), pos=(0, 120)), sliced("panel", 26)],
             [text("CutSceneText", rect((0, 0), (1, 1), (-40, -20)), "", 28, INK, "MiddleCenter")]),
        button("SkipButton", rect((1, 1), size=(140, 56), pos=(-90, -50)), "Skip",
               [call("SkikCutScene")], size=24),
    ], active=False)


def hud():
    h = HUD
    c = f"{h}/Controls"
    fields = {
        "type": "HUD",
        "leftStick": {"ref": f"{c}/Joystick"},
        "touchPad": {"ref": f"{c}/TouchPad"},
        "nextLevelBtn": {"ref": f"{h}/Dialogs/LevelCompleteDialog/Panel/NextLevel"},
        "showCamBtn": {"ref": f"{c}/MapButton"},
        "weaponSwitchBtn": {"ref": f"{c}/WeaponSwitchButton"},
        "selectWeaponBtn": {"ref": f"{c}/SelectWeaponButton"},
        "healthRefillerBtn": {"ref": f"{c}/HealthPackButton"},
        "climbBtn": {"ref": f"{c}/ClimbButton"},
        "kickBtn": {"ref": f"{c}/KickButton"},
        "punchBtn": {"ref": f"{c}/PunchButton"},
        "throwBtn": {"ref": f"{c}/ThrowButton"},
        "objectiveTxt": {"ref": f"{h}/Dialogs/ObjectiveDialog/Panel/ObjectiveText"},
        "arrowCounter": {"ref": f"{c}/ArrowPanel/ArrowCounter"},
        "surrikenCounter": {"ref": f"{c}/SurrikenPanel/SurrikenCounter"},
        "cutSceneTxt": {"ref": f"{h}/MessageOverlay/TextPanel/CutSceneText"},
        "playerProfile": {"ref": f"{c}/PlayerProfile"},
        "mapCamBtnSprites": [icon("mapOn"), icon("mapOff")],
        "weaponSprites": [icon("weaponNone"), icon("weaponSword"), icon("weaponBow")],
        "movesSprites": [icon("swordSlash"), icon("swordSweep"), icon("bowFire"), icon("kick"),
                         icon("punch")],
        "movesLabels": ["Slash", "Sweep", "Shoot", "Kick", "Punch"],
        "mMap": {"ref": f"{c}/MiniMap"},
    }
    return {"object": {
        "name": h, "tag": "HUD",
        "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                        "matchWidthOrHeight": 0.5, "sortOrder": 1}, full(), fields,
                       # The map view shows while the HUD's map flag is on.
                       {"type": "ActiveBinding", "target": {"ref": f"{c}/MapView"},
                        "source": {"ref": h}, "component": "HUD", "field": "isMapCamVisible"}],
        # The settings dialog comes last, over everything (the pause dialog opens it).
        "children": [controls_layer(), dialogs(), message_overlay(),
                     settings_dialog(f"{h}/SettingsDialog")],
    }}


def stick_art():
    """The stick's ring: a dark see-through well with a gold rim and a chevron per direction."""
    i = Icon(256)
    i.circle(0.5, 0.5, 0.49, (0.0, 0.0, 0.0, 0.25))
    i.shaded_disc(0.5, 0.5, 0.47, (0.14, 0.11, 0.12, 0.5), (0.04, 0.03, 0.05, 0.55), rim=0.3)
    i.ring(0.5, 0.5, 0.46, 0.018, GOLD[:3] + [0.85])
    i.ring(0.5, 0.5, 0.3, 0.006, (1, 1, 1, 0.12))
    for k in range(4):
        a = k * math.pi / 2
        dx, dy = math.cos(a), math.sin(a)
        tip = (0.5 + 0.41 * dx, 0.5 + 0.41 * dy)
        left = (0.5 + 0.36 * dx - 0.05 * dy, 0.5 + 0.36 * dy + 0.05 * dx)
        right = (0.5 + 0.36 * dx + 0.05 * dy, 0.5 + 0.36 * dy - 0.05 * dx)
        i.poly([tip, left, right], (0.95, 0.92, 0.85, 0.55))
    return i


def knob_art():
    """The stick's knob: a gold-rimmed boss with a dimple, lit from above."""
    i = Icon(128)
    i.circle(0.5, 0.53, 0.47, (0, 0, 0, 0.4))
    i.shaded_disc(0.5, 0.5, 0.45, (0.48, 0.4, 0.36, 0.95), (0.14, 0.1, 0.1, 0.95), rim=0.4)
    i.ring(0.5, 0.5, 0.43, 0.04, GOLD[:3] + [1])
    i.shaded_disc(0.5, 0.5, 0.18, (0.08, 0.06, 0.07, 0.9), (0.3, 0.24, 0.22, 0.9))
    i.paint(lambda u, v: abs(math.hypot(u - 0.5, v - 0.5) - 0.32) < 0.02 and v < 0.42,
            (1, 1, 1, 0.25), (0.15, 0.15, 0.85, 0.45))
    return i


def rounded(i, inset, radius, color):
    """A rectangle with rounded corners, `inset` from the picture's edges."""
    lo, hi = inset, 1 - inset

    def inside(u, v):
        cu, cv = min(max(u, lo + radius), hi - radius), min(max(v, lo + radius), hi - radius)
        return lo <= u <= hi and lo <= v <= hi and math.hypot(u - cu, v - cv) <= radius
    i.paint(inside, color)


def framed(size, fill_top, fill_bottom, rim, radius=0.12, rim_width=0.035, shadow=0.3):
    """A sliced frame: a soft shadow, a rim of `rim`, and a field shaded from top to bottom
    (drawn with a 9-slice border a quarter of the picture wide, so the corners keep their
    size whatever the rectangle)."""
    i = Icon(size)
    rounded(i, 0.0, radius + 0.02, (0, 0, 0, shadow))
    rounded(i, 0.02, radius, rim)
    inner = 0.02 + rim_width
    n = size
    lo, hi, r = inner, 1 - inner, max(0.0, radius - rim_width)
    for y in range(n):
        for x in range(n):
            u, v = (x + 0.5) / n, (y + 0.5) / n
            cu, cv = min(max(u, lo + r), hi - r), min(max(v, lo + r), hi - r)
            d = math.hypot(u - cu, v - cv)
            if not (lo <= u <= hi and lo <= v <= hi) or d > r + 0.5 / n:
                continue
            t = min(1.0, max(0.0, (v - lo) / (hi - lo)))
            c = [fill_top[k] + (fill_bottom[k] - fill_top[k]) * t for k in range(4)]
            i.blend(x, y, c, 1.0 if d <= r - 0.5 / n else 0.5)
    # A thin highlight just inside the rim's top edge.
    i.rect(lo + r, lo + 0.004, hi - r, lo + 0.012, (1, 1, 1, 0.16))
    return i


def dialog_art():
    """A dark lacquered board in a gold frame with corner studs; sliced to each dialog."""
    i = framed(256, (0.2, 0.13, 0.11, 0.97), (0.08, 0.05, 0.06, 0.97), (0.93, 0.74, 0.33, 1),
               radius=0.1, rim_width=0.03, shadow=0.45)
    for cx, cy in ((0.1, 0.1), (0.9, 0.1), (0.1, 0.9), (0.9, 0.9)):
        i.circle(cx, cy, 0.028, (0.93, 0.74, 0.33, 1))
        i.circle(cx - 0.006, cy - 0.006, 0.01, (1, 0.95, 0.8, 0.8))
    i.rect(0.16, 0.07, 0.84, 0.078, (0.93, 0.74, 0.33, 0.6))
    i.rect(0.16, 0.922, 0.84, 0.93, (0.93, 0.74, 0.33, 0.6))
    return i


def button_art():
    """A wooden button with a gold rim; sliced."""
    return framed(96, (0.5, 0.3, 0.16, 0.97), (0.28, 0.14, 0.08, 0.97), (0.93, 0.74, 0.33, 0.95),
                  radius=0.22, rim_width=0.05)


def panel_art():
    """The HUD's status panels: dark glass in a thin gold rim; sliced."""
    return framed(96, (0.1, 0.08, 0.1, 0.7), (0.03, 0.02, 0.04, 0.75), (0.93, 0.74, 0.33, 0.7),
                  radius=0.2, rim_width=0.03, shadow=0.2)


def main():
    parser = argparse.ArgumentParser(description="Writes the HUD template and its icons.")
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "assets",
                        help="data folder to write into (default: the game's assets)")
    out = parser.parse_args().out
    template = out / TEMPLATE.relative_to(ROOT / "assets")
    images = out / IMAGES.relative_to(ROOT / "assets")
    images.mkdir(parents=True, exist_ok=True)
    template.parent.mkdir(parents=True, exist_ok=True)
    # The interface animations and their pictures are placed by a module of their own.
    from interface_motion import animate_hud, hud_pictures
    for name, pic in sorted({**icons(), **hud_pictures(Icon)}.items()):
        (images / f"{name}.png").write_bytes(pic.png())
    (images / "dialog.png").write_bytes(dialog_art().png())
    (images / "stick.png").write_bytes(stick_art().png())
    (images / "stickKnob.png").write_bytes(knob_art().png())
    (images / "button.png").write_bytes(button_art().png())
    (images / "panel.png").write_bytes(panel_art().png())
    template.write_text(json.dumps(animate_hud(hud()), indent=1, ensure_ascii=False) + "\n")
    print("wrote", template, "and", images)


if __name__ == "__main__":
    main()
