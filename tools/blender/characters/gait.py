"""Walking and running cycles whose feet stay planted: each foot's ground contact is fixed in
the world while the hips travel at the clip's speed, and the legs reach it by two-bone IK. The
heel strikes, the foot rolls flat and peels off over the ball; the hips sink where a foot
would otherwise be out of reach. Sideways the feet never cross: the leading foot steps out
and the trailing one closes up to it (a walk keeps a foot down throughout, a run gallops with
a flight after the trailing foot's push).
"""

import math

import rig
from rig import Pose, add, scale, sub, rotate, axis_angle, qmul

HEEL = (0.0, -rig.ANKLE_HEIGHT, -0.05)  # the heel's contact point from the ankle
BALL = rig.OFFSET[rig.INDEX["toes_L"]]   # the toes' joint (the ball) from the ankle
LEG = rig.THIGH + rig.SHIN


class Gait:
    def __init__(self, speed, cycle, duty, **kw):
        self.speed = speed          # metres per second along the travel
        self.cycle = cycle          # seconds of one step of each foot
        self.duty = duty            # share of the cycle a foot is on the ground
        self.width = kw.get("width", 0.1)        # feet apart from the middle line
        self.stagger = kw.get("stagger", 0.0)    # left foot ahead of the right by twice this
        self.centre = kw.get("centre", 0.03)     # the stance's middle ahead of the hips
        self.lift = kw.get("lift", 0.1)          # swing foot's highest rise of the ankle
        self.heel = kw.get("heel", 18.0)         # toes up at heel strike, degrees
        self.toe = kw.get("toe", 30.0)           # heel up at toe-off, degrees
        self.roll_share = kw.get("roll_share", (0.15, 0.6))  # heel rocker end, toe rocker start
        self.hip_height = kw.get("hip_height", 0.95)
        self.bob = kw.get("bob", 0.03)
        self.run = kw.get("run", False)          # lowest at mid-stance instead of double support
        self.lean = kw.get("lean", 3.0)
        self.arm_swing = kw.get("arm_swing", 20.0)
        self.elbow = kw.get("elbow", -15.0)
        self.twist = kw.get("twist", 5.0)        # pelvis yaw toward the leading leg
        self.pelvis_roll = kw.get("pelvis_roll", 3.0)
        self.arms_out = kw.get("arms_out", 6.0)
        # Sideways: the closest the trailing ankle comes to the leading one, and the leading
        # and trailing feet's stances as (landing, lift-off) shares of the cycle.
        self.close = kw.get("close", 0.17)
        self.gallop = kw.get("gallop", False)


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def _foot(g, phase, travel, base):
    """Ankle position (relative to the hips' ground point), foot pitch and toes bend."""
    stride = g.speed * g.cycle
    reach = g.duty * stride
    middle = add(base, scale(travel, g.centre))
    forward = travel[2] > 0.5
    h1, h2 = g.roll_share if forward else (0.0, 1.0)
    heel, toe = (g.heel, g.toe) if forward else (0.0, 0.0)
    if phase < g.duty:
        s = phase / g.duty
        flat = add(middle, scale(travel, reach * (0.5 - s)))
        flat = (flat[0], rig.ANKLE_HEIGHT, flat[2])
        if s < h1:
            pitch = -heel * (1 - smooth(s / h1))
            pivot = add(flat, HEEL)
            return add(pivot, rotate(rig.euler(pitch), scale(HEEL, -1))), pitch, 0.0
        if s > h2:
            pitch = toe * smooth((s - h2) / (1 - h2))
            pivot = add(flat, BALL)
            return add(pivot, rotate(rig.euler(pitch), scale(BALL, -1))), pitch, -pitch
        return flat, 0.0, 0.0
    # Swing: from the toe-off pose to the heel-strike pose, lifted on the way.
    w = (phase - g.duty) / (1 - g.duty)
    off, off_pitch, off_toes = _foot(g, g.duty - 1e-6, travel, base)
    on, on_pitch, _ = _foot(g, 0.0, travel, base)
    # The ground travel of the swing foot: slow out of toe-off, quick through, settling in.
    f = smooth((w - 0.08) / 0.84)
    pos = rig.lerp(off, on, f)
    pos = (pos[0], pos[1] + g.lift * math.sin(math.pi * w) ** (1.2 if forward else 0.6), pos[2])
    pitch = off_pitch + (on_pitch - off_pitch) * smooth(w * 1.4)
    if forward:
        pitch -= 12 * math.sin(math.pi * w)  # toes kept up through the swing
    toes = off_toes * (1 - smooth(w * 3))
    return pos, pitch, toes


# Stances of the leading and trailing foot sideways: (landing, lift-off) as shares of the cycle
# and where each lands, in strides, from the leading foot's landing of the same cycle (the
# trailing foot closes to the leading one a little apart).
SIDE_WALK = ((0.45, 1.1, 0.0), (0.0, 0.55, -1.0))
SIDE_GALLOP = ((0.0, 0.3, 0.0), (0.2, 0.55, 0.0))


def _side_feet(g, times, travel):
    """Ankles sideways (relative to the hips' ground point): footholds fixed in the world
    along the travel, the swing foot carried between them and lifted."""
    stride = g.speed * g.cycle
    lead_side = 1 if travel[0] > 0 else -1   # the leading foot: right when going right
    plan = SIDE_GALLOP if g.gallop else SIDE_WALK

    def foothold(foot, cycle):
        on, off, strides = plan[foot]
        u = (cycle + strides) * stride - (g.close if foot == 1 else 0.0)
        return cycle + on, cycle + off, u

    def world(foot, c):
        """The foot's distance along the travel at cycle time c, and its lift (0..1)."""
        k = math.floor(c) + 1
        while foothold(foot, k)[0] > c:
            k -= 1
        on, off, u = foothold(foot, k)
        if c <= off:
            return u, 0.0
        nxt_on, _, nxt_u = foothold(foot, k + 1)
        w = (c - off) / (nxt_on - off)
        return u + (nxt_u - u) * smooth(w), math.sin(math.pi * w)

    # The hips ride at the middle of the feet on average.
    samples = [i / 200.0 for i in range(200)]
    middle = sum(0.5 * (world(0, c)[0] + world(1, c)[0]) - c * stride for c in samples) / len(samples)
    out = []
    for t in times:
        c = t / g.cycle
        feet = []
        for foot in (0, 1):
            u, lift = world(foot, c)
            rel = u - (c * stride + middle)
            side = lead_side if foot == 0 else -lead_side
            z = g.stagger if foot == 0 else -g.stagger
            ankle = (rel * travel[0], rig.ANKLE_HEIGHT + g.lift * lift, z)
            # A foot off the ground lets its toes hang a little.
            feet.append((side, (ankle, 8.0 * lift, 0.0)))
        feet.sort()
        out.append((feet[0][1], feet[1][1]))  # left, right
    return out


def locomotion(name, g, length, heading, cycles=1):
    """A looping clip of `length` seconds walking or running toward `heading`
    ("forward", "back", "left", "right") at the gait's speed, `cycles` steps of each foot."""
    travel = {"forward": (0, 0, 1), "back": (0, 0, -1), "left": (-1, 0, 0),
              "right": (1, 0, 0)}[heading]
    sideways = travel[0] != 0
    g.cycle = length / cycles
    frames = []
    n = int(round(length * rig_fps()))
    feet = []
    base_l = (-g.width, 0.0, g.stagger)
    base_r = (g.width, 0.0, -g.stagger)
    times = [length * k / n for k in range(n + 1)]
    side_feet = _side_feet(g, times, travel) if sideways else None
    for k, t in enumerate(times):
        phase = (t / g.cycle) % 1.0
        if sideways:
            feet.append((t, phase) + side_feet[k])
        else:
            feet.append((t, phase, _foot(g, phase, travel, base_l),
                         _foot(g, (phase + 0.5) % 1.0, travel, base_r)))

    # The hips' height: a bob twice per cycle, then low enough for both feet to be reached.
    heights = []
    for t, phase, left, right in feet:
        if g.run:
            # Lowest a little after each foot lands, highest in the flight between.
            q = ((phase % 0.5) / 0.5 - g.duty) % 1.0
            y = g.hip_height - g.bob * 0.5 * (1 + math.cos(2 * math.pi * q))
        else:
            y = g.hip_height - g.bob * 0.5 * (1 + math.cos(4 * math.pi * phase))
        heights.append(y)
    allowed = []
    for (t, phase, left, right), y in zip(feet, heights):
        limit = 9.0
        for (ankle, _, _), side in ((left, -1), (right, 1)):
            hip = (side * 0.1, 0, 0)
            dxz = math.hypot(ankle[0] - hip[0], ankle[2] - hip[2])
            r = LEG * 0.985
            if dxz < r:
                limit = min(limit, ankle[1] + math.sqrt(r * r - dxz * dxz) + 0.05)
        allowed.append(limit)
    y = [min(a, b) for a, b in zip(heights, allowed)]
    for _ in range(4):
        y = [0.25 * y[i - 1] + 0.5 * y[i] + 0.25 * y[(i + 1) % len(y)] for i in range(len(y))]
    y = [min(a, b) for a, b in zip(y, allowed)]
    y[-1] = y[0]

    for k, (t, phase, left, right) in enumerate(feet):
        p = Pose()
        ground = scale(travel, g.speed * t)
        p.root = (ground[0], y[k] - rig.OFFSET[0][1], ground[2])
        swing = math.cos(2 * math.pi * (phase - (g.duty - 0.5)))  # +: left foot ahead
        sgn = 1 if heading in ("forward", "right") else -1
        if not sideways:
            # No yaw on the hips: the game takes the root bone's turn as root motion. The
            # shoulders counter the legs' swing instead.
            p.rot[0] = rig.euler(g.lean * 0.3, 0, g.pelvis_roll * math.cos(4 * math.pi * phase))
            p.set("spine", g.lean * (0.6 if heading == "forward" else -0.2), -g.twist * 0.4 * swing * sgn)
            p.set("chest", g.lean * 0.4, g.twist * 1.0 * swing * sgn)
            arm = g.arm_swing * swing * sgn
            p.set("upperArm_L", arm, 0, -g.arms_out).set("upperArm_R", -arm, 0, g.arms_out)
            p.set("lowerArm_L", g.elbow - max(0, -arm) * 0.5)
            p.set("lowerArm_R", g.elbow - max(0, arm) * 0.5)
        else:
            lean_side = 1 if heading == "right" else -1
            p.rot[0] = rig.euler(g.lean * 0.3, 0, -lean_side * 2 * math.cos(4 * math.pi * phase))
            p.set("spine", g.lean * 0.5, 0, -lean_side * g.lean * 0.3)
            p.set("chest", g.lean * 0.3)
            p.set("upperArm_L", -12, 0, -10 - 4 * swing).set("upperArm_R", -12, 0, 10 - 4 * swing)
            p.set("lowerArm_L", g.elbow).set("lowerArm_R", g.elbow)
        p.set("head", -g.lean * 0.5, -g.twist * 0.5 * swing * sgn if not sideways else 0)
        p.set("neck", 0)
        rots, _ = p.model_space()
        for (ankle, pitch, toes), side in ((left, "L"), (right, "R")):
            target = add(ankle, ground)  # model space: the hips carry the ground travel
            miss = rig.solve_limb(p, "upperLeg_" + side, "lowerLeg_" + side, target,
                           (0, 0.2, 1), rig.THIGH, rig.SHIN)
            if miss > 1e-3:
                print("%s %.2f: the %s foot is %.3f out of reach" % (name, t, side, miss))
            rots, _ = p.model_space()
            p.rot[rig.INDEX["foot_" + side]] = rig.aim(rots, "foot_" + side, rig.euler(pitch))
            p.set("toes_" + side, toes)
        frames.append((t, p))
    return frames


_FPS = [40]


def rig_fps():
    return _FPS[0]
