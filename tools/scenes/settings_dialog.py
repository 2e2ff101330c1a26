"""The settings dialog, shared by the title screen (make-menu-scenes.py) and the level's pause
dialog (make-hud-template.py): settings_dialog(path) gives the dialog's object, to be placed as
the last child of a canvas at `path` ("MainMenus/Canvas/SettingsDialog", "HUD/SettingsDialog"),
hidden until a button calls its SettingsDialog.Open.

The widgets are named after what they set (see src/hud/SettingsDialog.h).
"""

INK = [0.95, 0.92, 0.85, 1]
GOLD = [0.93, 0.74, 0.33, 1]
WOOD = [0.32, 0.16, 0.10, 0.92]
TRACK = [0.34, 0.27, 0.22, 1]

PANEL = (1180, 660)
ROW = 40

SLIDERS = {  # name: (label, lowest, highest)
    "masterVolume": ("Master volume", 0, 100),
    "musicVolume": ("Music", 0, 100),
    "effectsVolume": ("Effects", 0, 100),
    "lookMouse": ("Mouse speed", 10, 400),
    "lookTouch": ("Touchpad speed", 10, 400),
    "lookStick": ("Stick speed", 10, 400),
}
INVERT = {"lookMouse": "invertMouse", "lookTouch": "invertTouch", "lookStick": "invertStick"}
TOGGLES = [("fullscreen", "Fullscreen"), ("cameraShake", "Camera shake")]
# Key actions in the desktop bindings' order; the moves have no pad button of their own.
ACTIONS = [("MoveForward", "Forward", False), ("MoveBack", "Back", False),
           ("MoveLeft", "Left", False), ("MoveRight", "Right", False),
           ("Jump", "Jump", True), ("Punch", "Punch", True), ("Kick", "Kick", True),
           ("SelectWeapon", "Weapon", True), ("Climb", "Climb", True), ("Throw", "Throw", True),
           ("CamControl", "View", True)]


def _rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor),
            "anchorMax": list(anchor_max or anchor), "sizeDelta": list(size),
            "anchoredPosition": list(pos), "pivot": [0.5, 0.5]}


def _full():
    return _rect((0, 0), (0, 0), anchor_max=(1, 1))


def _node(name, components=(), children=(), active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def _text(name, r, words, size=22, color=INK, align="MiddleLeft"):
    return _node(name, [r, {"type": "Text", "text": words, "fontSize": size, "color": color,
                            "alignment": align, "raycastTarget": False}])


def _button(name, r, label, calls, size=20, color=WOOD):
    return _node(name, [r, {"type": "Image", "color": color}, {"type": "Button", "onClick": calls}],
                 [_text("Label", _full(), label, size, INK, "MiddleCenter")])


def settings_dialog(path):
    panel = f"{path}/Panel"

    def call(operation, *args):
        return {"target": {"ref": path}, "component": "SettingsDialog", "operation": operation,
                "args": list(args)}

    left, right = -270, 280  # column centres on the panel
    labels, sliders, toggles, rows = [], [], [], []

    def heading(name, words, x, y):
        labels.append(_text(name, _rect(size=(520, 36), pos=(x, y)), words, 26, GOLD))

    # Sound and look: a label, the slider, its value and, for look, the pitch's direction.
    y = 230
    for section, names in (("Sound", ["masterVolume", "musicVolume", "effectsVolume"]),
                           ("Look", ["lookMouse", "lookTouch", "lookStick"])):
        heading(section + "Heading", section, left, y)
        y -= ROW
        for name in names:
            label, low, high = SLIDERS[name]
            labels.append(_text(name + "Label", _rect(size=(200, 32), pos=(left - 160, y)), label))
            sliders.append(_node(name, [
                _rect(size=(180, 16), pos=(left + 20, y)),
                {"type": "Image", "color": TRACK},
                {"type": "Slider", "minValue": low, "maxValue": high, "wholeNumbers": True,
                 "fillRect": {"ref": f"{panel}/Sliders/{name}/Fill"},
                 "handleRect": {"ref": f"{panel}/Sliders/{name}/Handle"}},
            ], [
                _node("Fill", [_rect((0, 0), (0, 0), anchor_max=(1, 1)),
                               {"type": "Image", "color": GOLD, "raycastTarget": False}]),
                _node("Handle", [_rect(size=(14, 30)),
                                 {"type": "Image", "color": INK, "raycastTarget": False}]),
                _text("Value", _rect((1, 0.5), size=(70, 32), pos=(45, 0)), "", 20, INK,
                      "MiddleLeft"),
            ]))
            if name in INVERT:
                toggles.append(_button(INVERT[name], _rect(size=(96, 32), pos=(left + 225, y)),
                                       "Off", [call("Toggle", INVERT[name])], 18))
            y -= ROW
        if section == "Look":
            labels.append(_text("InvertHeading", _rect(size=(96, 30), pos=(left + 225, y + 4 * ROW)),
                                "Invert", 18, GOLD, "MiddleCenter"))
        y -= ROW // 2
    heading("DisplayHeading", "Display", left, y)
    y -= ROW
    for name, label in TOGGLES:
        labels.append(_text(name + "Label", _rect(size=(200, 32), pos=(left - 160, y)), label))
        toggles.append(_button(name, _rect(size=(96, 32), pos=(left - 10, y)), "Off",
                               [call("Toggle", name)], 18))
        y -= ROW

    # The bindings: the action, its key and its pad button.
    y = 230
    heading("ControlsHeading", "Controls", right, y)
    y -= ROW
    labels.append(_text("KeyHeading", _rect(size=(140, 30), pos=(right + 20, y)), "Key", 20, GOLD,
                        "MiddleCenter"))
    labels.append(_text("PadHeading", _rect(size=(140, 30), pos=(right + 180, y)), "Pad", 20, GOLD,
                        "MiddleCenter"))
    y -= 36
    for action, label, has_pad in ACTIONS:
        parts = [_text("Name", _rect(size=(180, 30), pos=(-150, 0)), label),
                 _button("Key", _rect(size=(140, 30), pos=(20, 0)), "",
                         [call("RebindKey", action)], 18)]
        if has_pad:
            parts.append(_button("Pad", _rect(size=(140, 30), pos=(180, 0)), "",
                                 [call("RebindPad", action)], 18))
        rows.append(_node(action, [_rect(size=(520, 34), pos=(right, y))], parts))
        y -= 36

    body = [
        _node("Shade", [_full(), {"type": "Image", "color": [0.02, 0.02, 0.04, 0.7]}]),
        _node("Panel", [_rect(size=PANEL), {"type": "Image", "color": [1, 1, 1, 1],
                                             "sprite": "images/hud/dialog.png"}], [
            _text("Title", _rect((0.5, 1), size=(600, 60), pos=(0, -42)), "Settings", 40, GOLD,
                  "MiddleCenter"),
            _node("Labels", [], labels),
            _node("Sliders", [], sliders),
            _node("Toggles", [], toggles),
            _node("Bindings", [], rows),
            _text("Prompt", _rect((0, 0), size=(600, 40), pos=(362, 62)), "", 20, INK,
                  "MiddleLeft"),
            _button("Reset", _rect((1, 0), size=(200, 44), pos=(-350, 62)), "Reset controls",
                    [call("ResetBindings")], 20),
            _button("Close", _rect((1, 0), size=(170, 48), pos=(-140, 62)), "Close",
                    [call("Close")], 26, [0.45, 0.28, 0.08, 0.95]),
        ]),
    ]
    dialog = {"type": "SettingsDialog",
              "sliders": {"ref": f"{panel}/Sliders"},
              "toggles": {"ref": f"{panel}/Toggles"},
              "bindings": {"ref": f"{panel}/Bindings"},
              "prompt": {"ref": f"{panel}/Prompt"}}
    return _node(path.rsplit("/", 1)[-1], [_full(), dialog], body, active=False)
