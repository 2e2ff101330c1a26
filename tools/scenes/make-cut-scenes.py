#!/usr/bin/env python3
"""Writes the cut-scene flights as glTF 2.0 files (JSON with an embedded buffer).

  assets/templates/CutSceneFlights.json        one clip "CutSceneLevel<N>" per level for the
                                               level-start controller (CutSceneLevelStart.json)
  assets/templates/CutSceneCameraLevel<N>.json the clips "CutSceneCameraFlight" and
                                               "CutSceneCameraChallenge" for the cut-scene camera
                                               of level N (CutSceneCameraFlight.json)

Each clip flies the node "FlightCamera" (position and turn) over the level and carries the
events that type the texts: showNextCutSceneText(hideDelay) and SkipCutScene at its end, or
showText(id) and BackToPlay. The events are spaced so that each text is typed and read before
the next starts; a flight without texts is a short sweep. The texts' lengths are read from
CutSceneController.cpp and GameConstants.cpp; the hud tests check the spacing against the
texts themselves.

The flights follow each level's own layout, read from the written level data
(assets/templates/levels/Level<N>.json and the start poses in assets/scenes/GamePlay.json):
from above the player's start over the way in, to the guards (nearest group first) and the
goal, and back down behind the player, where the game eases the view into the player's
camera. Run it again whenever the levels change. Same sources, same bytes.
"""
import argparse
import base64
import json
import math
import os
import re
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


# ---- The texts ------------------------------------------------------------------------------

def literals(text):
    """The string literals of a piece of C++, adjacent ones joined."""
    text = re.sub(r'"\s*\n\s*"', "", text)
    return re.findall(r'"((?:[^"\\]|\\.)*)"', text)


def opening_texts():
    """Letters of CutSceneController's texts, per level, empty texts left out."""
    with open(os.path.join(ROOT, "src", "hud", "CutSceneController.cpp")) as f:
        src = f.read()
    table = src[src.index("kTexts = {{"):src.index("}};")]
    return [[len(t) for t in literals(row) if t] for row in re.findall(r"\{(\"[^{}]*)\}", table)]


def game_constants():
    with open(os.path.join(ROOT, "src", "gameflow", "GameConstants.cpp")) as f:
        return f.read()


def camera_texts():
    """Letters of GameConstants.cutSceneTexts (three a level), for the levels that have any."""
    src = game_constants()
    texts = literals(src[src.index("cutSceneTexts = {"):src.index("cutSceneDungeonTexts")])
    levels = {}
    for level in range(len(texts) // 3):
        row = [len(t) for t in texts[3 * level:3 * level + 3]]
        while row and row[-1] == 0:
            row.pop()
        if row:
            levels[level] = row
    return levels


def challenge_texts():
    """Letters of GameConstants.cutSceneDungeonTexts."""
    src = game_constants()
    start = src.index("cutSceneDungeonTexts = {")
    return [len(t) for t in literals(src[start:src.index("}", start)])]


LATE = 0.5            # typing keeps its pace in game time, ending a slow frame or two late
READ = 2.5            # seconds a text stays readable after its last letter
GAP = 0.5             # between one text going and the next starting
SWEEP = 4.0           # a flight without texts


def opening_events(letters):
    events, t = [], 0.5
    for n in letters:
        typing = 1.0 + n * 0.05 + LATE
        hide = round(typing + READ, 2)
        events.append({"time": round(t, 2), "operation": "showNextCutSceneText", "argument": hide})
        t += hide + 0.1 + GAP
    events.append({"time": round(max(t, SWEEP), 2), "operation": "SkipCutScene"})
    return events


def camera_events(letters):
    events, t = [], 0.5
    for i, n in enumerate(letters):
        events.append({"time": round(t, 2), "operation": "showText", "argument": i})
        t += 1.0 + n * 0.1 + LATE + READ + GAP
    events.append({"time": round(max(t, SWEEP), 2), "operation": "BackToPlay"})
    return events


# ---- The level data -------------------------------------------------------------------------

def rotation_matrix(euler):
    """Our Euler angles (degrees; roll Z, then pitch X, then yaw Y) as a 3x3 matrix."""
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return mat_mul(ry, mat_mul(rx, rz))


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def mat_vec(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


class Pose:
    """Position, turn and scale of an object in the world."""

    def __init__(self, position=(0, 0, 0), turn=None, scale=(1, 1, 1)):
        self.position = tuple(position)
        self.turn = turn or [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
        self.scale = tuple(scale)

    def child(self, node):
        local = node.get("position", [0, 0, 0])
        scaled = tuple(local[i] * self.scale[i] for i in range(3))
        moved = mat_vec(self.turn, scaled)
        turn = mat_mul(self.turn, rotation_matrix(node.get("rotation", [0, 0, 0])))
        scale = tuple(self.scale[i] * node.get("scale", [1, 1, 1])[i] for i in range(3))
        return Pose(tuple(self.position[i] + moved[i] for i in range(3)), turn, scale)

    def to_local(self, world):
        """A world point in this pose's own frame (scale left at 1: rigs hang off plain groups)."""
        d = tuple(world[i] - self.position[i] for i in range(3))
        inverse = [[self.turn[j][i] for j in range(3)] for i in range(3)]
        return mat_vec(inverse, d)


GUARDS = ("templates/Guard.json", "templates/GuardArmed.json")
GOAL_PIECES = ("Chest", "Key", "Documents", "SpellBook", "Prisoner", "CivilianPriest")


class Layout:
    """What a flight shows of one level: its start, guards, rings and goal objects."""

    def __init__(self, level, start, start_turn):
        self.level = level
        self.start = start
        self.start_yaw = start_turn
        self.guards, self.fighters, self.rings, self.goals = [], [], [], []
        self.camera_parent = Pose()

    @staticmethod
    def read(level, assets):
        with open(os.path.join(assets, "scenes", "GamePlay.json")) as f:
            scene = json.load(f)
        starts = next(o for o in scene["objects"] if o.get("name") == "PlayerStarts")
        pose = starts["children"][level]
        layout = Layout(level, tuple(pose["position"]), pose.get("rotation", [0, 0, 0])[1])
        with open(os.path.join(assets, "templates", "levels", "Level%d.json" % level)) as f:
            root = json.load(f)["object"]
        waves = set()
        layout._walk(root, Pose(), "", waves, first_pass=True)
        layout._walk(root, Pose(), "", waves, first_pass=False)
        layout._order_chain()
        layout.heights = Heights.read(level, assets)
        return layout

    def _walk(self, node, parent, path, waves, first_pass):
        pose = parent.child(node)
        name = node.get("name", "")
        here = "%s/%s" % (path, name) if path else name
        template = node.get("template", "")
        if first_pass:
            for c in node.get("components", []):
                if c.get("type") == "EnemyWaveController":
                    waves.update(r["ref"].split("/")[-1] for r in c.get("enemies", []))
        else:
            where = (pose.position[0], pose.position[1], pose.position[2])
            if template in GUARDS:
                guard = {"name": name, "at": where, "set": node.get("set", {})}
                (self.fighters if name in waves else self.guards).append(guard)
            elif template.endswith("GoalRing.json"):
                self.rings.append({"name": name, "at": where, "first": node.get("active", True),
                                   "next": node.get("set", {}).get("Ring.nextRing", {}).get("ref")})
            elif any(template.endswith(p + ".json") for p in GOAL_PIECES):
                self.goals.append(where)
            elif template == "templates/CutSceneCamera.json":
                self.camera_parent = pose
        for child in node.get("children", []):
            self._walk(child, pose, here, waves, first_pass)

    def _order_chain(self):
        """Rings in the order the player meets them: the shown one first, then its nexts."""
        by_name = {r["name"]: r for r in self.rings}
        ordered, ring = [], next((r for r in self.rings if r["first"]), None)
        while ring and ring not in ordered:
            ordered.append(ring)
            ring = by_name.get((ring["next"] or "").split("/")[-1])
        self.rings = ordered + [r for r in self.rings if r not in ordered]

    def targets(self, with_fighters):
        """Groups of guards (each a list of points), the group nearest the start first."""
        people = [g["at"] for g in self.guards]
        if with_fighters or not people:
            people += [g["at"] for g in self.fighters]
        groups = []
        for p in sorted(people, key=lambda p: flat_distance(p, self.start)):
            near = [g for g in groups if any(flat_distance(p, q) < 12 for q in g)]
            merged = [p] + [q for g in near for q in g]
            groups = [g for g in groups if g not in near] + [merged]
        return sorted(groups, key=lambda g: min(flat_distance(p, self.start) for p in g))

    def goal(self):
        if self.rings:
            return [self.rings[-1]["at"]] + self.goals
        return self.goals or [p for g in self.targets(True) for p in g] or [self.ahead(20)]

    def forward(self):
        yaw = math.radians(self.start_yaw)
        return (math.sin(yaw), 0.0, math.cos(yaw))

    def ahead(self, metres, up=0.0):
        f = self.forward()
        return (self.start[0] + f[0] * metres, self.start[1] + up, self.start[2] + f[2] * metres)


class Heights:
    """The tops of the level's solid and opaque pieces on a 1 m grid, so that a flight keeps
    above them (pieces under an arch count as filling it)."""

    def __init__(self):
        self.top = {}
        self.templates = {}

    @staticmethod
    def read(level, assets):
        heights = Heights()
        heights.assets = assets
        with open(os.path.join(assets, "templates", "levels", "Level%d.json" % level)) as f:
            heights._walk(json.load(f)["object"], Pose())
        return heights

    def _template(self, name):
        if name not in self.templates:
            path = os.path.join(self.assets, name)
            with open(path) as f:
                self.templates[name] = json.load(f)["object"]
        return self.templates[name]

    def _walk(self, node, parent):
        pose = parent.child(node)
        template = node.get("template", "")
        # Characters move about; only the level's own pieces stand in the way.
        if template.startswith("templates/kit/"):
            self._walk(self._template(template), pose)
        for c in node.get("components", []):
            if c.get("type") != "MeshRenderer":
                continue
            if "mesh" in c:
                # A kit model: the bounds its build recorded.
                bounds = self._model_bounds(c["mesh"])
                if bounds:
                    self._add(pose, *bounds)
            elif c.get("material", {}).get("color", [1, 1, 1, 1])[3:4] in ([], [1]):
                self._add(pose)
        for child in node.get("children", []):
            self._walk(child, pose)

    def _model_bounds(self, mesh):
        if not hasattr(self, "models"):
            path = os.path.join(self.assets, "models", "kit", "kit.json")
            self.models = {}
            if os.path.exists(path):
                with open(path) as f:
                    self.models = json.load(f)
        name = os.path.splitext(os.path.basename(mesh))[0]
        m = self.models.get(name) if mesh.startswith("models/kit/") else None
        return (m["min"], m["max"]) if m else None

    def _add(self, pose, lo=(-0.5, -0.5, -0.5), hi=(0.5, 0.5, 0.5)):
        corners = [pose_point(pose, (x, y, z))
                   for x in (lo[0], hi[0]) for y in (lo[1], hi[1]) for z in (lo[2], hi[2])]
        lo = [min(c[i] for c in corners) for i in range(3)]
        hi = [max(c[i] for c in corners) for i in range(3)]
        for ix in range(int(math.floor(lo[0])), int(math.floor(hi[0])) + 1):
            for iz in range(int(math.floor(lo[2])), int(math.floor(hi[2])) + 1):
                if self.top.get((ix, iz), -1e9) < hi[1]:
                    self.top[(ix, iz)] = hi[1]

    def at(self, x, z, radius=1.0):
        """The highest top within `radius` metres of (x, z)."""
        best = 0.0
        r = int(math.ceil(radius))
        for ix in range(int(math.floor(x)) - r, int(math.floor(x)) + r + 1):
            for iz in range(int(math.floor(z)) - r, int(math.floor(z)) + r + 1):
                best = max(best, self.top.get((ix, iz), 0.0))
        return best


def pose_point(pose, local):
    """A point of a unit piece (the primitive of size 1 scaled by the pose) in the world."""
    scaled = tuple(local[i] * pose.scale[i] for i in range(3))
    moved = mat_vec(pose.turn, scaled)
    return tuple(pose.position[i] + moved[i] for i in range(3))


def flat_distance(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def centre(points):
    n = float(len(points))
    return tuple(sum(p[i] for p in points) / n for i in range(3))


def add(a, b, k=1.0):
    return tuple(a[i] + k * b[i] for i in range(3))


# ---- Shots and the path ---------------------------------------------------------------------

# Above the curtain walls, the keep and the gatehouse everywhere the camera looks from.
SAFE_HEIGHT = 9.0


class Shot:
    """A camera drifting from one view of its subject to another: (eye, look) at both ends."""

    def __init__(self, begin, end):
        self.begin, self.end = begin, end


def framing(layout, points, drift, side=0.0):
    """A view of `points` from the side the player comes from (turned by `side` degrees), high
    enough to see over walls, swinging by `drift` degrees about them while it lasts."""
    look = add(centre(points), (0, 1.0, 0))
    spread = max(flat_distance(p, look) for p in points)
    away = (layout.start[0] - look[0], 0.0, layout.start[2] - look[2])
    if math.hypot(away[0], away[2]) < 1:
        f = layout.forward()
        away = (-f[0], 0.0, -f[2])
    heading = math.atan2(away[0], away[2]) + math.radians(side)
    distance = 9.0 + 0.9 * spread
    height = max(SAFE_HEIGHT - look[1], 7.0 + 0.35 * spread)

    def eye(turn, closer):
        a = heading + math.radians(turn)
        d = distance * closer
        return (look[0] + math.sin(a) * d, look[1] + height * closer, look[2] + math.cos(a) * d)

    return Shot((eye(-drift, 1.1), look), (eye(drift, 0.92), look))


def crane_in(layout, towards):
    """From high behind the start, craning forward over the way in toward the level's heart."""
    heart = centre(towards)
    begin_eye = add(layout.ahead(-12), (0, 13.0, 0))
    mid = centre([layout.start, heart])
    end_eye = (mid[0], max(SAFE_HEIGHT + 3.0, heart[1] + 10.0), mid[2] - 4.0 * layout.forward()[2])
    return Shot((begin_eye, add(layout.ahead(8), (0, 1.0, 0))), (end_eye, add(heart, (0, 1.0, 0))))


def look_back(layout, goal):
    """From high beyond the goal, gliding back over it to look along the way to the start."""
    target = centre(goal)
    f = layout.forward()
    begin_eye = (target[0] + 8.0 * f[0], max(SAFE_HEIGHT + 5.0, target[1] + 12.0), target[2] + 8.0 * f[2])
    end_eye = (target[0] - 4.0 * f[0] + 3.0, max(SAFE_HEIGHT + 3.0, target[1] + 10.0),
               target[2] - 4.0 * f[2])
    way = centre([layout.start, target])
    return Shot((begin_eye, add(target, (0, 1.0, 0))), (end_eye, add(way, (0, 1.0, 0))))


def player_view(layout):
    """Near where the player's camera stands at the start: a little above and behind him,
    pulled in before whatever stands behind him, as the player's camera is."""
    head = add(layout.start, (0, 2.0, 0))
    eye = add(layout.ahead(-5), (0, 1.8, 0))
    steps = 50
    for i in range(1, steps + 1):
        p = tuple(head[c] + (eye[c] - head[c]) * i / steps for c in range(3))
        if layout.heights.at(p[0], p[2], 0.3) > p[1]:
            eye = tuple(head[c] + (eye[c] - head[c]) * max(0, i - 3) / steps for c in range(3))
            break
    return (eye, layout.ahead(6, 1.5))


CLEARANCE = 2.5   # metres the camera keeps above the pieces below and around it


def keep_clear(layout, times, points, duration):
    """Lifts the path where it would pass through the level's pieces, smoothly; the last
    seconds are left to come down onto the player's shoulder."""
    need = []
    for t, p in zip(times, points):
        lift = layout.heights.at(p[0], p[2]) + CLEARANCE - p[1]
        need.append(max(0.0, lift) if t < duration - 1.5 else 0.0)
    reach = SAMPLES_PER_SECOND // 2
    widened = [max(need[max(0, i - reach):i + reach + 1]) for i in range(len(need))]
    smooth = [sum(widened[max(0, i - reach):i + reach + 1]) / len(widened[max(0, i - reach):i + reach + 1])
              for i in range(len(widened))]
    lifted = [max(w, m) for w, m in zip(smooth, need)]
    return [(p[0], p[1] + lift, p[2]) for p, lift in zip(points, lifted)]


OPENING, CAMERA, CHALLENGE = range(3)


def slots_for(layout, windows, kind):
    """(shot, begin, end) in clip time. The opening cranes in over the way and the camera's
    flight looks back from the goal; then one shot per text: the guard groups nearest first,
    then the goal. A challenge's one text looks over the waves' fighters."""
    if kind == CHALLENGE:
        fighters = [f["at"] for f in layout.fighters] or [p for g in layout.targets(True) for p in g]
        return [(framing(layout, fighters, 15), t0, t1) for t0, t1 in windows]
    groups = layout.targets(layout.level == 9)
    side, drift = (-20.0, 12.0) if kind == OPENING else (25.0, -12.0)
    heart = [p for g in groups for p in g] + layout.goal()
    first = crane_in(layout, heart) if kind == OPENING else look_back(layout, layout.goal())
    # After the first shot the goal (the camera's flight has just seen it), then the guard
    # groups from the farthest to the nearest, so that the flight ends near the player.
    # Short of stretches, the nearest groups and the goal are kept first.
    later = ([(1, framing(layout, layout.goal(), drift * 1.2, -side))] if kind == OPENING else [])
    later += [(0 if i == 0 else i + 1, framing(layout, g, drift, side))
              for i, g in reversed(list(enumerate(groups)))]
    windows = split_windows(windows, 1 + len(later))
    if len(windows) == 1 and kind == OPENING:
        return [(sweep_home(layout, heart), windows[0][0], windows[0][1])]
    kept = sorted(sorted(range(len(later)), key=lambda i: later[i][0])[:len(windows) - 1])
    shots = [first] + [later[i][1] for i in kept]
    return [(shots[min(i, len(shots) - 1)], t0, t1) for i, (t0, t1) in enumerate(windows)]


LONGEST_SHOT = 3.0  # a text's stretch at least twice this long shows two shots


def split_windows(windows, wanted):
    """Stretches for up to `wanted` shots: with fewer texts than shots, the longest stretch is
    halved while both halves stay long enough to look at."""
    windows = list(windows)
    while len(windows) < wanted:
        i = max(range(len(windows)), key=lambda k: windows[k][1] - windows[k][0])
        t0, t1 = windows[i]
        if t1 - t0 < 2 * LONGEST_SHOT:
            break
        windows[i:i + 1] = [(t0, (t0 + t1) / 2), ((t0 + t1) / 2, t1)]
    return windows


TRAVEL_SPEED = 9.0  # metres a second, at most about, between two shots


def landing_time(duration):
    """The clip's last seconds, in which the view comes down onto the player's shoulder."""
    return min(3.0, 0.35 * duration)


def stations(layout, slots, duration):
    """(time, eye, look) keys: each shot over its stretch, reached in the stretch's first
    seconds; then over and down behind the player for the clip's last seconds."""
    keys = []
    for shot, t0, t1 in slots:
        # The move from the last shot takes a second, or longer for a long way.
        way = math.dist(keys[-1][1], shot.begin[0]) if keys else 0.0
        ease = min(max(1.0, way / TRAVEL_SPEED), 0.6 * (t1 - t0)) if keys else -t0
        keys.append((t0 + ease, shot.begin[0], shot.begin[1]))
        keys.append((max(t0 + ease + 0.1, t1), shot.end[0], shot.end[1]))
    eye, look = player_view(layout)
    cut = duration - landing_time(duration)
    keys = [k for k in keys if k[0] < cut - 0.1] or [(0.0,) + tuple(slots[0][0].begin)]
    # Back over the walls to above the player, then straight down onto his shoulder.
    above = above_the_player(layout)
    way = math.dist(keys[-1][1], above)
    overhead = min(max(cut, keys[-1][0] + way / TRAVEL_SPEED), duration - 1.2)
    return keys + [(overhead, above, look), (duration, eye, look)]


def above_the_player(layout):
    eye, _ = player_view(layout)
    back = layout.forward()
    return (eye[0] - 3.0 * back[0], max(eye[1] + 7.0, SAFE_HEIGHT), eye[2] - 3.0 * back[2])


def sweep_home(layout, towards):
    """From high over the level's heart back to above the player, looking along the way in:
    one shot for a flight of one short text."""
    heart = add(centre(towards), (0, 1.0, 0))
    f = layout.forward()
    begin_eye = (heart[0] + 6.0 * f[0], max(SAFE_HEIGHT + 5.0, heart[1] + 12.0), heart[2] + 6.0 * f[2])
    return Shot((begin_eye, heart), (above_the_player(layout), layout.ahead(10, 1.0)))


def hermite(keys, t, which):
    """Position `which` (1: eye, 2: look) at time t, smooth through the keys."""
    if t <= keys[0][0]:
        return keys[0][which]
    for i in range(len(keys) - 1):
        (ta, pa), (tb, pb) = (keys[i][0], keys[i][which]), (keys[i + 1][0], keys[i + 1][which])
        if t > tb:
            continue

        def tangent(j):
            # Under way from the first key, coming to rest on the last.
            if j == 0:
                span = keys[1][0] - keys[0][0]
                return tuple((keys[1][which][c] - keys[0][which][c]) / span for c in range(3))
            if j == len(keys) - 1:
                return (0.0, 0.0, 0.0)
            span = keys[j + 1][0] - keys[j - 1][0]
            return tuple((keys[j + 1][which][c] - keys[j - 1][which][c]) / span for c in range(3))
        h = tb - ta
        s = (t - ta) / h if h > 0 else 1.0
        ma, mb = tangent(i), tangent(i + 1)
        h00, h10 = 2 * s ** 3 - 3 * s ** 2 + 1, s ** 3 - 2 * s ** 2 + s
        h01, h11 = -2 * s ** 3 + 3 * s ** 2, s ** 3 - s ** 2
        return tuple(h00 * pa[c] + h10 * h * ma[c] + h01 * pb[c] + h11 * h * mb[c]
                     for c in range(3))
    return keys[-1][which]


def look_rotation(eye, look):
    """Our quaternion (x, y, z, w) turning +Z toward `look` with +Y up: yaw, then pitch down."""
    d = tuple(look[i] - eye[i] for i in range(3))
    yaw = math.atan2(d[0], d[2])
    pitch = math.atan2(-d[1], math.hypot(d[0], d[2]))
    cy, sy = math.cos(yaw / 2), math.sin(yaw / 2)
    cp, sp = math.cos(pitch / 2), math.sin(pitch / 2)
    # q = yaw about Y times pitch about X.
    return (cy * sp, sy * cp, -sy * sp, cy * cp)


SAMPLES_PER_SECOND = 8


def flight(layout, events, show, kind):
    """Times, positions and turns of the node in the world, sampled along the path."""
    duration = events[-1]["time"]
    # The texts' stretches, up to where the landing begins.
    cut = duration - landing_time(duration)
    windows = [(t0, min(t1, cut - 0.2)) for t0, t1 in text_windows(events, show)
               if t0 < cut - 1.0] or [(0.0, cut - 0.2)]
    keys = stations(layout, slots_for(layout, windows, kind), duration)
    count = max(2, int(math.ceil(duration * SAMPLES_PER_SECOND)) + 1)
    times, points, turns = [], [], []
    previous = None
    for i in range(count):
        t = duration * i / (count - 1)
        eye, look = hermite(keys, t, 1), hermite(keys, t, 2)
        q = look_rotation(eye, look)
        if previous and sum(a * b for a, b in zip(q, previous)) < 0:
            q = tuple(-c for c in q)
        previous = q
        times.append(round(t, 4))
        points.append(eye)
        turns.append(q)
    return times, keep_clear(layout, times, points, duration), turns


def text_windows(events, show):
    """Each text's stretch of the clip: from its event to the next one."""
    times = [e["time"] for e in events]
    return [(e["time"], times[i + 1]) for i, e in enumerate(events) if e["operation"] == show]


# ---- glTF out -------------------------------------------------------------------------------

class GltfFile:
    def __init__(self):
        self.buffer = bytearray()
        self.accessors, self.views, self.animations = [], [], []

    def accessor(self, values, kind):
        offset = len(self.buffer)
        flat = [c for v in values for c in (v if isinstance(v, tuple) else (v,))]
        self.buffer += struct.pack("<%df" % len(flat), *flat)
        while len(self.buffer) % 4:
            self.buffer += b"\0"
        self.views.append({"buffer": 0, "byteOffset": offset, "byteLength": 4 * len(flat)})
        acc = {"bufferView": len(self.views) - 1, "componentType": 5126, "count": len(values),
               "type": kind}
        if kind == "SCALAR":
            acc["min"], acc["max"] = [min(values)], [max(values)]
        self.accessors.append(acc)
        return len(self.accessors) - 1

    def clip(self, name, events, path, rig):
        """`path`: world times, points and turns; `rig`: the pose the node's parent has."""
        times, points, turns = path
        to_rig = [[rig.turn[j][i] for j in range(3)] for i in range(3)]
        local_points = [rig.to_local(p) for p in points]
        local_turns = [turn_into(to_rig, q) for q in turns]
        # glTF is right-handed: x is mirrored on the way out, as the engine mirrors it back.
        t = self.accessor(times, "SCALAR")
        p = self.accessor([(-x, y, z) for x, y, z in local_points], "VEC3")
        r = self.accessor([(x, -y, -z, w) for x, y, z, w in local_turns], "VEC4")
        self.animations.append({
            "name": name,
            "samplers": [{"input": t, "output": p, "interpolation": "LINEAR"},
                         {"input": t, "output": r, "interpolation": "LINEAR"}],
            "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}},
                         {"sampler": 1, "target": {"node": 1, "path": "rotation"}}],
            "extras": {"events": events}})

    def write(self, path):
        doc = {
            "asset": {"version": "2.0", "generator": "make-cut-scenes.py"},
            "scene": 0,
            "scenes": [{"nodes": [0]}],
            "nodes": [{"name": "CutSceneRig", "children": [1]},
                      {"name": "FlightCamera", "translation": [0, 12, -30]}],
            "buffers": [{"byteLength": len(self.buffer),
                         "uri": "data:application/octet-stream;base64," +
                                base64.b64encode(bytes(self.buffer)).decode()}],
            "bufferViews": self.views,
            "accessors": self.accessors,
            "animations": self.animations,
        }
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


def turn_into(matrix, q):
    """A world turn q (x, y, z, w) seen from a parent whose inverse turn is `matrix`."""
    m = quat_from_matrix(matrix)
    x1, y1, z1, w1 = m
    x2, y2, z2, w2 = q
    return (w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
            w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2,
            w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2,
            w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2)


def quat_from_matrix(m):
    trace = m[0][0] + m[1][1] + m[2][2]
    if trace > -0.999:
        w = math.sqrt(max(0.0, 1 + trace)) / 2
        return ((m[2][1] - m[1][2]) / (4 * w), (m[0][2] - m[2][0]) / (4 * w),
                (m[1][0] - m[0][1]) / (4 * w), w)
    # A half turn: about the axis whose diagonal entry is largest.
    i = max(range(3), key=lambda k: m[k][k])
    axis = [0.0, 0.0, 0.0]
    axis[i] = 1.0
    return (axis[0], axis[1], axis[2], 0.0)


def controller_rig(assets):
    """Where the level-start controller's rig hangs in the level scene."""
    with open(os.path.join(assets, "scenes", "GamePlay.json")) as f:
        scene = json.load(f)
    node = next((o for o in scene["objects"]
                 if o.get("template") == "templates/CutSceneController.json"), {})
    return Pose().child(node)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"),
                        help="assets folder to write into (default: the project's)")
    parser.add_argument("--levels", default=os.path.join(ROOT, "assets"),
                        help="assets folder whose level data the flights follow")
    args = parser.parse_args()
    out = os.path.join(args.out, "templates")
    os.makedirs(out, exist_ok=True)
    flights = GltfFile()
    rig = controller_rig(args.levels)
    for level, letters in enumerate(opening_texts()):
        layout = Layout.read(level, args.levels)
        events = opening_events(letters)
        path = flight(layout, events, "showNextCutSceneText", OPENING)
        flights.clip("CutSceneLevel%d" % level, events, path, rig)
    flights.write(os.path.join(out, "CutSceneFlights.json"))
    for level, letters in camera_texts().items():
        layout = Layout.read(level, args.levels)
        camera = GltfFile()
        events = camera_events(letters)
        path = flight(layout, events, "showText", CAMERA)
        camera.clip("CutSceneCameraFlight", events, path, layout.camera_parent)
        # A challenge is fought in this set-up: its one text over the waves' fighters.
        events = camera_events(challenge_texts())
        path = flight(layout, events, "showText", CHALLENGE)
        camera.clip("CutSceneCameraChallenge", events, path, layout.camera_parent)
        camera.write(os.path.join(out, "CutSceneCameraLevel%d.json" % level))


if __name__ == "__main__":
    main()
