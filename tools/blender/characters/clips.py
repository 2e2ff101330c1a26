"""Every clip of the shared humanoid skeleton, as frames of poses (see rig.py for the axes and
angles). Locomotion comes from gait.py with planted feet; the rest are key poses eased into
each other, with an anticipation before each strike and an overshoot after it. The moments of
contact and the lengths are the ones the game's timings were made for.
"""

import math

import gait
import rig
from rig import Pose, mix

FPS = 40
WALK_SPEED = 1.5
RUN_SPEED = 4.0


class Clip:
    def __init__(self, name, frames, loop=False, root_motion_y=False):
        self.name = name
        self.frames = frames  # [(seconds, Pose)]
        self.loop = loop
        self.root_motion_y = root_motion_y

    @property
    def length(self):
        return self.frames[-1][0]


def ease(kind, f):
    f = max(0.0, min(1.0, f))
    if kind == "in":      # gathering speed: into a strike
        return f * f * f
    if kind == "out":     # losing it: a follow-through settling
        return 1 - (1 - f) ** 3
    if kind == "linear":
        return f
    return f * f * (3 - 2 * f)


def keep_above_ground(p, skin=0.015):
    """Lifts a pose whose lowest joint would sink into the ground (blends between standing and
    lying poses do half-way through a fall)."""
    _, pos = p.model_space()
    lowest = min(q[1] for q in pos) - skin
    if lowest < 0:
        p.lift(-lowest)


def eased(name, loop, keys, root_motion_y=False, ground=True):
    """Key poses [(time, pose) or (time, pose, ease into it)] sampled at FPS."""
    end = keys[-1][0]
    n = max(1, int(round(end * FPS)))
    frames = []
    for s in range(n + 1):
        t = end * s / n
        k = 0
        while k + 2 < len(keys) and keys[k + 1][0] <= t:
            k += 1
        a, b = keys[k], keys[min(k + 1, len(keys) - 1)]
        kind = b[2] if len(b) > 2 else "smooth"
        f = (t - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 0.0
        p = mix(a[1], b[1], ease(kind, f))
        if ground:
            keep_above_ground(p)
        frames.append((t, p))
    return Clip(name, frames, loop, root_motion_y)


def over(a, b, amount):
    """Past `b` by `amount` of the way from `a`: the overshoot of a follow-through."""
    return mix(a, b, 1.0 + amount)


# ---- poses used by many clips ----------------------------------------------------------------

def stand():
    p = Pose()
    p.both("upperArm", 0, 0, 6).both("lowerArm", -10).both("hand", 0, 0, 4)
    p.both("upperLeg", -2, 0, 1).both("lowerLeg", 4).both("foot", -2)
    return p


def fight_stance():
    p = Pose()
    p.both("upperLeg", -12).both("lowerLeg", 22).both("foot", -10)
    p.set("upperLeg_L", -22, 0, -4).set("upperLeg_R", -2, 0, 4)
    p.both("upperArm", -45, 0, 12).both("lowerArm", -110)
    p.set("spine", 6).set("chest", 4)
    p.root = (0, -0.05, 0)
    return p


def crouch(depth):
    p = stand()
    thigh, shin = -60 * depth, 110 * depth
    p.both("upperLeg", thigh, 0, 4).both("lowerLeg", shin).both("foot", -(thigh + shin))
    p.set("spine", 20 * depth).set("chest", 10 * depth)
    p.root = (0, -0.36 * depth, 0)
    return p


def lying_on_back():
    p = Pose()
    p.set("hips", -90).set("head", 10)
    p.both("upperArm", -10, 0, 70).both("lowerArm", -20)
    p.both("upperLeg", -8, 0, 8).both("lowerLeg", 10)
    p.root = (0, -0.84, -0.05)
    return p


def lying_on_front():
    p = Pose()
    p.set("hips", 90).set("head", -25, 20)
    p.both("upperArm", -150, 0, 20).both("lowerArm", -30)
    p.both("upperLeg", 0, 0, 6).both("foot", 60)
    p.root = (0, -0.84, 0.05)
    return p


def lying_on_side():
    p = Pose()
    p.set("hips", 0, 0, 88).set("head", 0, 0, -15)
    p.set("upperArm_L", -60, 0, -20).set("lowerArm_L", -60)
    p.set("upperArm_R", -30, 0, 10).set("lowerArm_R", -20)
    p.set("upperLeg_L", -40).set("lowerLeg_L", 60).set("upperLeg_R", -10).set("lowerLeg_R", 20)
    p.root = (-0.1, -0.83, 0)
    return p


# ---- locomotion -----------------------------------------------------------------------------

def walk_gait():
    return gait.Gait(WALK_SPEED, 1.0, 0.54, hip_height=0.94, bob=0.025, lift=0.09)


def run_gait(speed, **kw):
    args = dict(run=True, lean=12, bob=0.04, hip_height=0.96, lift=0.22, arm_swing=38,
                elbow=-85, heel=10, toe=40, twist=8, roll_share=(0.1, 0.45))
    args.update(kw)
    duty = args.pop("duty", 0.26)
    return gait.Gait(speed, 0.7, duty, **args)


# Sideways the leading foot steps out and the trailing one closes up: a quick shuffle at a
# walk, a gallop with a flight at a run.
def side_walk_gait():
    return gait.Gait(WALK_SPEED, 1.0, 0.6, stagger=0.03, lift=0.07, hip_height=0.93, close=0.17)


def side_run_gait():
    return run_gait(3.5, stagger=0.03, lean=6, lift=0.12, gallop=True, close=0.18)


def locomotion_clips():
    gait._FPS[0] = FPS
    out = []
    for name, g, length, heading, cycles in (
            ("walking", walk_gait(), 1.0, "forward", 1),
            ("walking_back", walk_gait(), 1.0, "back", 1),
            ("walking_left", side_walk_gait(), 1.0, "left", 3),
            ("walking_right", side_walk_gait(), 1.0, "right", 3),
            ("run", run_gait(RUN_SPEED), 0.7, "forward", 1),
            ("run_back", run_gait(3.0, lean=-2, lift=0.16, duty=0.3), 0.7, "back", 1),
            ("run_left", side_run_gait(), 0.7, "left", 2),
            ("run_right", side_run_gait(), 0.7, "right", 2)):
        out.append(Clip(name, gait.locomotion(name, g, length, heading, cycles), loop=True))
    return out


# ---- on foot --------------------------------------------------------------------------------

def ground_clips():
    out = locomotion_clips()
    breathe = stand()
    breathe.set("chest", -3).set("head", 2).set("spine", -1)
    breathe.both("upperArm", 1, 0, 7)
    breathe.root = (0, -0.008, 0)
    shift = stand()
    shift.set("hips", 0, 0, -2).set("spine", 0, 1, 2).set("upperLeg_L", -4, 0, 2)
    shift.set("lowerLeg_L", 10).root = (0.02, -0.012, 0)
    out.append(eased("idle", True, [(0, stand()), (0.7, breathe), (1.2, shift), (1.6, breathe),
                                   (2.0, stand())]))

    balance = stand()
    balance.both("upperArm", 0, 0, 80).both("lowerArm", -5)
    bl, br = balance.copy(), balance.copy()
    bl.set("spine", 0, 0, 6).set("upperArm_L", 0, 0, -70).set("upperArm_R", 0, 0, 92)
    br.set("spine", 0, 0, -6).set("upperArm_L", 0, 0, -92).set("upperArm_R", 0, 0, 70)
    out.append(eased("balance", True, [(0, bl), (1.0, br), (2.0, bl)]))

    # Jump: a deep gather, the push through the toes, the tuck; the physics body does the rise.
    gather = crouch(0.55)
    gather.both("upperArm", 30, 0, 10).both("lowerArm", -20).set("head", 10)
    extend = stand()
    extend.both("upperArm", -150, 0, 10).both("foot", 35).set("head", -10).set("spine", -4)
    extend.root = (0, 0.04, 0)
    tuck = crouch(0.7)
    tuck.both("upperArm", -70, 0, 20).both("lowerArm", -60)
    tuck.root = (0, 0.1, 0)
    out.append(eased("jump", False, [(0, stand()), (0.15, gather), (0.3, extend, "in"),
                                    (0.55, tuck, "out"), (0.7, tuck)]))

    fall_a = stand()
    fall_a.both("upperArm", -30, 0, 110).both("lowerArm", -30)
    fall_a.set("upperLeg_L", -30).set("lowerLeg_L", 50).set("upperLeg_R", -5).set("lowerLeg_R", 20)
    fall_a.set("chest", -8)
    fall_b = fall_a.copy()
    fall_b.set("upperArm_L", -50, 0, -90).set("upperArm_R", -10, 0, 120)
    fall_b.set("upperLeg_L", -5).set("lowerLeg_L", 20).set("upperLeg_R", -30).set("lowerLeg_R", 50)
    out.append(eased("fall", True, [(0, fall_a), (0.4, fall_b), (0.8, fall_a)]))

    impact = crouch(0.9)
    impact.both("upperArm", -40, 0, 25).both("lowerArm", -30)
    rebound = crouch(0.55)
    out.append(eased("land", False, [(0, fall_a), (0.08, impact, "in"), (0.22, impact),
                                    (0.36, rebound), (0.5, stand())]))
    return out


# ---- unarmed combat -------------------------------------------------------------------------

def unarmed_clips():
    out = []
    guard = fight_stance()

    # Jab: the shoulder draws back a touch, the fist snaps out at 0.18 s and holds to 0.32 s.
    load = guard.copy()
    load.set("chest", 2, 12).set("upperArm_R", -40, 0, 18).set("lowerArm_R", -125)
    jab = guard.copy()
    jab.set("upperArm_R", -88, 0, -8).set("lowerArm_R", -5).set("chest", 4, -22).set("spine", 6, -10)
    jab.set("upperLeg_R", -6, 0, 4)
    out.append(eased("punch01", False, [(0, guard), (0.08, load), (0.18, jab, "in"),
                                       (0.32, over(load, jab, 0.04)), (0.6, guard, "out")]))

    hook_wind = guard.copy()
    hook_wind.set("chest", 4, -24).set("spine", 4, -8).set("upperArm_L", -60, 0, -50)
    hook = guard.copy()
    hook.set("upperArm_L", -85, 0, -70).set("lowerArm_L", -95).set("chest", 6, 30).set("spine", 6, 12)
    out.append(eased("punch02", False, [(0, guard), (0.15, hook_wind), (0.3, hook, "in"),
                                       (0.42, over(hook_wind, hook, 0.08)), (0.7, guard, "out")]))

    chamber = guard.copy()
    chamber.set("upperLeg_R", -85).set("lowerLeg_R", 100).set("foot_R", -10).set("spine", -5)
    front = guard.copy()
    front.set("upperLeg_R", -95).set("lowerLeg_R", 5).set("foot_R", -20).set("spine", -12)
    front.set("upperLeg_L", -5).set("lowerLeg_L", 10)
    out.append(eased("kicking01", False, [(0, guard), (0.2, chamber), (0.35, front, "in"),
                                         (0.5, front), (0.65, chamber), (0.85, guard, "out")]))

    side_chamber = guard.copy()
    side_chamber.set("upperLeg_L", -70, 0, -50).set("lowerLeg_L", 100).set("spine", 0, 20, 10)
    roundhouse = guard.copy()
    roundhouse.set("upperLeg_L", -80, 0, -75).set("lowerLeg_L", 10).set("foot_L", -20)
    roundhouse.set("spine", 0, 35, 20).set("chest", 0, 10, 5).set("upperLeg_R", -5).set("lowerLeg_R", 10)
    out.append(eased("kicking02", False, [(0, guard), (0.22, side_chamber), (0.4, roundhouse, "in"),
                                         (0.55, over(side_chamber, roundhouse, 0.06)),
                                         (0.72, side_chamber), (0.9, guard, "out")]))

    struck = stand()
    struck.set("spine", -14).set("chest", -12).set("head", -24)
    struck.both("upperArm", -30, 0, 35).both("lowerArm", -40)
    struck.set("upperLeg_R", -20).set("lowerLeg_R", 25).move(0, -0.03, -0.18)
    settle = guard.copy()
    settle.root = (0, -0.05, -0.22)
    out.append(eased("gothit01", False, [(0, guard), (0.1, struck, "out"),
                                        (0.22, over(guard, struck, 0.1)), (0.5, settle)]))

    struck_side = stand()
    struck_side.set("spine", 5, 10, 14).set("chest", 5, 0, 12).set("head", 10, 0, 22)
    struck_side.set("upperArm_L", -20, 0, -40).set("upperArm_R", -10, 0, 20)
    struck_side.set("lowerLeg_L", 30).set("upperLeg_L", -15).move(0.1, -0.06, -0.05)
    settle_side = guard.copy()
    settle_side.root = (0.12, -0.05, -0.06)
    out.append(eased("gothit02", False, [(0, guard), (0.1, struck_side, "out"),
                                        (0.22, over(guard, struck_side, 0.1)), (0.5, settle_side)]))

    cover = guard.copy()
    cover.both("upperArm", -95, 0, -25).both("lowerArm", -115)
    cover.set("head", 12).set("spine", 12).set("chest", 6)
    cover_hit = cover.copy()
    cover_hit.set("spine", 2).set("chest", -4).move(0, -0.08, -0.1)
    cover_end = guard.copy()
    cover_end.root = (0, -0.05, -0.1)
    out.append(eased("defend", False, [(0, guard), (0.12, cover, "out"), (0.25, cover_hit, "out"),
                                      (0.6, cover_end)]))
    cover_b = cover.copy()
    cover_b.set("spine", 14).root = (0, -0.07, 0)
    out.append(eased("block", True, [(0, cover), (0.5, cover_b), (1.0, cover)]))
    return out


# ---- weapons ----------------------------------------------------------------------------------

def weapon_clips():
    out = []
    sword_guard = fight_stance()
    sword_guard.set("upperArm_R", -40, 0, 10).set("lowerArm_R", -50).set("hand_R", 0, 0, -20)
    sword_guard.set("upperArm_L", -30, 0, -20).set("lowerArm_L", -70)
    sword_guard_b = sword_guard.copy()
    sword_guard_b.set("chest", 6).root = (0, -0.065, 0)
    out.append(eased("sword_idle", True, [(0, sword_guard), (1.0, sword_guard_b), (2.0, sword_guard)]))

    def slash(name, wind, strike, length):
        # Wind-up by 30%, the cut lands at half the length, the blade carries on past it.
        load = mix(sword_guard, wind, 0.35)
        follow = over(wind, strike, 0.12)
        out.append(eased(name, False, [(0, sword_guard), (length * 0.12, load),
                                       (length * 0.3, wind), (length * 0.5, strike, "in"),
                                       (length * 0.65, follow, "out"), (length, sword_guard)]))

    w, s = sword_guard.copy(), sword_guard.copy()
    w.set("upperArm_R", -165, 0, 10).set("lowerArm_R", -40).set("chest", -8).set("spine", -6)
    s.set("upperArm_R", -50, 0, -10).set("lowerArm_R", 0).set("chest", 18).set("spine", 15)
    s.set("upperLeg_L", -40).set("lowerLeg_L", 50)
    slash("sword01", w, s, 0.7)
    w, s = sword_guard.copy(), sword_guard.copy()
    w.set("upperArm_R", -90, 0, 70).set("lowerArm_R", -30).set("chest", 0, 35).set("spine", 0, 15)
    s.set("upperArm_R", -85, 0, -50).set("lowerArm_R", -10).set("chest", 5, -40).set("spine", 5, -20)
    slash("sword02", w, s, 0.7)
    w, s = sword_guard.copy(), sword_guard.copy()
    w.set("upperArm_R", -100, 0, -60).set("lowerArm_R", -60).set("chest", 0, -35)
    s.set("upperArm_R", -95, 0, 80).set("lowerArm_R", -5).set("chest", 8, 40).set("spine", 8, 20)
    s.set("upperLeg_R", -45).set("lowerLeg_R", 50).move(0, -0.1, 0.15)
    slash("sword03", w, s, 0.8)
    w, s = sword_guard.copy(), sword_guard.copy()
    w.set("upperArm_R", -20, 0, 40).set("lowerArm_R", -20).set("chest", 15, 25).set("spine", 10)
    s.set("upperArm_R", -170, 0, -20).set("lowerArm_R", -10).set("chest", -10, -20).set("head", -10)
    slash("sword04", w, s, 0.7)
    w, s = sword_guard.copy(), sword_guard.copy()
    w.set("upperArm_R", -70, 0, 20).set("lowerArm_R", -110).set("chest", 0, 25)
    s.set("upperArm_R", -92, 0, -5).set("lowerArm_R", 0).set("chest", 10, -15).set("spine", 10)
    s.set("upperLeg_L", -55).set("lowerLeg_L", 60).set("upperLeg_R", 20).move(0, -0.12, 0.25)
    slash("sword05", w, s, 0.7)
    w, s = sword_guard.copy(), sword_guard.copy()
    w.set("upperArm_R", -95, 0, 90).set("spine", 0, 60).set("chest", 0, 40).set("head", 0, -40)
    s.set("upperArm_R", -95, 0, -40).set("spine", 0, -50).set("chest", 0, -40).set("head", 0, 30)
    s.both("upperLeg", -35).both("lowerLeg", 60).move(0, -0.2, 0)
    slash("sword06", w, s, 0.9)

    bow_idle = stand()
    bow_idle.set("upperArm_L", -20, 0, -8).set("lowerArm_L", -30)
    bow_idle_b = bow_idle.copy()
    bow_idle_b.set("chest", -2).root = (0, -0.008, 0)
    out.append(eased("bow_idle", True, [(0, bow_idle), (1.0, bow_idle_b), (2.0, bow_idle)]))
    aim = bow_idle.copy()
    aim.set("spine", 0, 40).set("chest", 0, 30).set("head", 0, -65)
    aim.set("upperArm_L", -90, -70, 0).set("lowerArm_L", 0)
    drawn = aim.copy()
    drawn.set("upperArm_R", -90, -80, 0).set("lowerArm_R", -150).set("hand_R", 0, 0, 20)
    out.append(eased("bow_draw", False, [(0, bow_idle), (0.35, aim), (0.8, drawn, "out")]))
    released = drawn.copy()
    released.set("upperArm_R", -80, -40, 60).set("lowerArm_R", -100).set("chest", 0, 26)
    out.append(eased("bow_shot", False, [(0, drawn), (0.08, released, "out"), (0.3, released),
                                        (0.6, bow_idle)]))

    wind_up = stand()
    wind_up.set("upperArm_R", -150, 0, 30).set("lowerArm_R", -70).set("chest", -8, 30).set("spine", 0, 15)
    wind_up.set("upperArm_L", -60, 0, -10).set("upperLeg_L", -25).set("lowerLeg_L", 30)
    toss = stand()
    toss.set("upperArm_R", -70, 0, -20).set("lowerArm_R", -5).set("chest", 15, -25).set("spine", 8, -10)
    toss.set("upperArm_L", -10, 0, -20).set("upperLeg_L", -30).set("lowerLeg_L", 30)
    out.append(eased("throw", False, [(0, stand()), (0.2, wind_up), (0.32, toss, "in"),
                                     (0.45, over(wind_up, toss, 0.1), "out"), (0.7, stand())]))

    rifle = stand()
    rifle.set("upperArm_R", -55, 0, -15).set("lowerArm_R", -75).set("hand_R", 0, 0, 10)
    rifle.set("upperArm_L", -75, 0, 25).set("lowerArm_L", -40).set("head", 8, 0, 5)
    rifle.set("spine", 0, 15).set("chest", 0, 10)
    rifle_b = rifle.copy()
    rifle_b.set("chest", 2, 10).root = (0, -0.01, 0)
    out.append(eased("rifle_idle", True, [(0, rifle), (1.0, rifle_b), (2.0, rifle)]))
    recoil = rifle.copy()
    recoil.set("chest", -6, 10).set("upperArm_R", -60, 0, -15).set("head", 2, 0, 5)
    out.append(eased("rifle_shot", False, [(0, rifle), (0.05, recoil, "out"), (0.35, rifle)]))

    pistol = stand()
    pistol.set("upperArm_R", -85, 0, -5).set("lowerArm_R", -5).set("upperArm_L", -20, 0, -5)
    pistol.set("spine", 0, 10)
    pistol_b = pistol.copy()
    pistol_b.set("chest", 2).root = (0, -0.01, 0)
    out.append(eased("pistol_idle", True, [(0, pistol), (1.0, pistol_b), (2.0, pistol)]))
    kick = pistol.copy()
    kick.set("upperArm_R", -100, 0, -5).set("lowerArm_R", -20)
    out.append(eased("pistol_shot", False, [(0, pistol), (0.05, kick, "out"), (0.3, pistol)]))
    return out


# ---- deaths and getting up ------------------------------------------------------------------

def death_clips():
    out = []
    up = stand()

    def fall(name, hit, lying, times):
        # Struck, the knees give, the body drops and bounces once on the ground.
        bounce = lying.copy()
        bounce.lift(0.04)
        a, b, c, d = times
        out.append(eased(name, False, [(0, up), (a, hit, "out"), (b, mix(hit, lying, 0.6)),
                                       (c, lying, "in"), (c + (d - c) * 0.4, bounce, "out"),
                                       (d, lying)]))

    buckle = up.copy()
    buckle.set("spine", -15).set("chest", -10).set("head", -25).both("lowerLeg", 30)
    buckle.both("upperLeg", -15).both("upperArm", -40, 0, 40).root = (0, -0.12, 0)
    fall("death01", buckle, lying_on_back(), (0.25, 0.7, 1.0, 1.3))

    doubled = up.copy()
    doubled.set("spine", 35).set("chest", 20).set("head", 15).both("upperArm", -40, 0, -15)
    doubled.both("lowerArm", -90).both("lowerLeg", 40)
    doubled.both("upperLeg", -20).root = (0, -0.15, 0)
    fall("death02", doubled, lying_on_front(), (0.3, 0.75, 1.05, 1.3))

    twist = up.copy()
    twist.set("spine", 10, -30, 15).set("chest", 0, -20, 10).set("head", 0, 0, 20)
    twist.set("upperArm_L", -30, 0, -60).set("lowerLeg_L", 45).set("upperLeg_L", -20).root = (0, -0.1, 0)
    fall("death03", twist, lying_on_side(), (0.3, 0.8, 1.1, 1.4))

    kneel = up.copy()
    kneel.both("upperLeg", 0, 0, 5).both("lowerLeg", 95)
    kneel.both("foot", 40).set("spine", 20).set("chest", 10).set("head", 25)
    kneel.both("upperArm", -20, 0, 5).both("lowerArm", -40)
    kneel.root = (0, -0.42, 0)
    out.append(eased("death04", False, [(0, up), (0.4, kneel, "in"), (0.8, kneel),
                                       (1.2, lying_on_front(), "in"), (1.5, lying_on_front())]))

    spun = up.copy()
    spun.set("spine", -10, 70, 0).set("chest", -10, 40).set("head", -20, 20)
    spun.set("upperArm_L", -60, 0, -100).set("upperArm_R", -20, 0, 90).root = (0, -0.05, 0)
    fall("death05", spun, lying_on_back(), (0.35, 0.8, 1.15, 1.4))

    sit_up = Pose()
    sit_up.set("hips", -20).set("spine", 25).set("chest", 10)
    sit_up.both("upperLeg", -70).both("lowerLeg", 20)
    sit_up.both("upperArm", 20, 0, 20).both("lowerArm", -10)
    sit_up.root = (0, -0.8, -0.05)
    squat = crouch(1.0)
    squat.set("spine", 35).both("upperArm", -40, 0, 10)
    rise = crouch(0.4)
    from_back = [(0, lying_on_back()), (0.5, sit_up), (1.0, squat), (1.3, rise), (1.5, up)]
    out.append(eased("revive", False, from_back))
    out.append(eased("standup_back", False, from_back))

    push_up = lying_on_front()
    push_up.set("hips", 70).both("upperArm", -80, 0, 10).both("lowerArm", 0)
    push_up.root = (0, -0.7, 0)
    kneel_up = kneel.copy()
    kneel_up.set("head", 0).set("upperLeg_L", -80).set("lowerLeg_L", 85).root = (0, -0.4, 0)
    out.append(eased("standup_front", False, [(0, lying_on_front()), (0.45, push_up),
                                             (0.95, kneel_up), (1.5, up)]))
    return out


# ---- traversal ------------------------------------------------------------------------------

def traversal_clips():
    out = []
    for side in ("left", "right"):
        g = gait.Gait(5.0, 0.6, 0.3, run=True, lean=6, bob=0.03, hip_height=0.9, lift=0.2,
                      arm_swing=30, elbow=-80, heel=8, toe=35)
        frames = gait.locomotion("wallrun_" + side, g, 0.6, "forward")
        sign = -1 if side == "left" else 1
        for _, p in frames:
            p.rot[0] = rig.qmul(rig.euler(0, 0, sign * 28), p.rot[0])
            p.set("head", 0, 0, -sign * 15)
            p.set("upperArm_R" if side == "left" else "upperArm_L", -20, 0, -sign * 60)
        out.append(Clip("wallrun_" + side, frames, loop=True))

    # Up the wall: running strides that rise instead of travel.
    g = gait.Gait(3.0, 0.5, 0.35, run=True, lean=-20, bob=0.02, hip_height=0.9, lift=0.25,
                  arm_swing=35, elbow=-90, heel=0, toe=30)
    frames = gait.locomotion("wallrun_up", g, 0.5, "forward")
    for _, p in frames:
        p.root = (p.root[0], p.root[1] + p.root[2], 0.0)
    out.append(Clip("wallrun_up", frames, loop=False, root_motion_y=True))

    reach, over_, drop = stand(), stand(), crouch(0.4)
    reach.both("upperArm", -80).set("spine", 25).both("upperLeg", -20)
    reach.root = (0, 0, 0.4)
    over_.both("upperArm", -20, 0, 25).both("upperLeg", -90, 0, 10)
    over_.both("lowerLeg", 110).set("spine", 15).root = (0, 0.3, 1.0)
    drop.root = (0, -0.14, 1.6)
    done = stand()
    done.root = (0, 0, 1.7)
    out.append(eased("vault_low", False, [(0, stand()), (0.25, reach), (0.5, over_),
                                         (0.75, drop, "in"), (0.95, done, "out")]))
    reach_high, over_high, drop_high, done_high = reach.copy(), over_.copy(), drop.copy(), done.copy()
    reach_high.both("upperArm", -150).root = (0, 0.15, 0.4)
    over_high.root = (0, 0.65, 1.0)
    drop_high.root = (0, -0.14, 1.7)
    done_high.root = (0, 0, 1.8)
    out.append(eased("vault_high", False, [(0, stand()), (0.3, reach_high), (0.65, over_high),
                                          (0.95, drop_high, "in"), (1.2, done_high, "out")]))
    return out


# ---- people ---------------------------------------------------------------------------------

def social_clips():
    out = []
    up = stand()
    ta, tb, tc = up.copy(), up.copy(), up.copy()
    ta.set("upperArm_R", -30, 0, 15).set("lowerArm_R", -80).set("head", 5, 10)
    tb.set("upperArm_R", -45, 0, 25).set("lowerArm_R", -70).set("upperArm_L", -30, 0, -20)
    tb.set("lowerArm_L", -60).set("head", -3, -5)
    tc.set("upperArm_L", -20, 0, -15).set("lowerArm_L", -80).set("head", 8, 15).set("chest", 0, 5)
    out.append(eased("talking", True, [(0, ta), (0.8, tb), (1.6, tc), (2.4, tb), (3.0, ta)]))

    chair = Pose()
    chair.both("upperLeg", -90, 0, 6).both("lowerLeg", 90)
    chair.both("upperArm", -35, 0, 8).both("lowerArm", -45).set("spine", 5)
    chair.root = (0, -0.45, 0)
    chair_b = chair.copy()
    chair_b.set("head", 8, 15).set("chest", -2)
    out.append(eased("sitting01", True, [(0, chair), (1.5, chair_b), (3.0, chair)], ground=False))

    ground = Pose()
    ground.both("upperLeg", -88, 0, 6).both("lowerLeg", 8)
    ground.both("foot", -10).set("spine", -18).set("chest", -5).set("head", 12)
    ground.both("upperArm", 35, 0, 12).both("lowerArm", -5)
    ground.root = (0, -0.84, 0)
    ground_b = ground.copy()
    ground_b.set("head", 10, -15).set("spine", 15)
    out.append(eased("sitting02", True, [(0, ground), (1.5, ground_b), (3.0, ground)]))

    fear = crouch(0.25)
    fear.both("upperArm", -130, 0, -10).both("lowerArm", -110)
    fear.set("chest", -10).set("head", -10)
    fl, fr = fear.copy(), fear.copy()
    fl.set("head", -10, -15).set("chest", -12, -8)
    fr.set("head", -12, 15).set("chest", -8, 8)
    out.append(eased("terrified", True, [(0, fl), (0.25, fr), (0.5, fl), (0.75, fr), (1.0, fl)]))

    pray = up.copy()
    pray.both("upperArm", -35, 0, 12).both("lowerArm", -75)
    pray.both("hand", 0, 0, 70).set("head", 20).set("spine", 4)
    pray_b = pray.copy()
    pray_b.set("head", 26).set("spine", 7).both("lowerArm", -85)
    out.append(eased("dua", True, [(0, pray), (1.5, pray_b), (3.0, pray)]))

    cheer = up.copy()
    cheer.set("upperArm_R", -170, 0, 10).set("lowerArm_R", -20).set("upperArm_L", -30, 0, -30)
    cheer.set("lowerArm_L", -100).set("head", -10)
    cheer_up = cheer.copy()
    cheer_up.set("upperArm_L", -165, 0, -10).set("lowerArm_L", -20).both("foot", 30)
    cheer_up.root = (0, 0.12, 0)
    dip = crouch(0.25)
    dip.set("upperArm_R", -170, 0, 10).set("upperArm_L", -120, 0, -20).set("lowerArm_L", -60)
    out.append(eased("Victory", True, [(0, dip), (0.3, cheer_up, "out"), (0.6, cheer),
                                      (0.9, dip, "in"), (1.2, dip)]))

    apart, together = up.copy(), up.copy()
    apart.both("upperArm", -55, 0, 18).both("lowerArm", -60)
    together.both("upperArm", -55, 0, -12).both("lowerArm", -55)
    together.set("head", 5)
    out.append(eased("Clapping", True, [(0, apart), (0.25, together, "in"), (0.5, apart)]))
    return out


# ---- climbing: the player's controller holds the body against the wall; these play in place --

def hang_pose():
    """Hands on the edge: 2.12 m above the feet and 0.2 m ahead (the climbing offsets)."""
    p = Pose()
    p.both("upperLeg", -14, 0, 4).both("lowerLeg", 26).both("foot", 10).set("head", -14)
    p.set("spine", -4).set("chest", -4)
    p.root = (0, 0, -0.02)
    for side, x in (("L", -0.19), ("R", 0.19)):
        rig.solve_limb(p, "upperArm_" + side, "lowerArm_" + side, (x, 2.12 - 0.08, 0.16),
                       (0, 0, -1), rig.UPPER_ARM, rig.FOREARM, elbow=True)
        rots, _ = p.model_space()
        p.rot[rig.INDEX["hand_" + side]] = rig.aim(rots, "hand_" + side, rig.euler(180 + 20))
    return p


def climb_clips():
    out = []
    hang = hang_pose()
    hang_b = hang.copy()
    hang_b.both("upperLeg", -8, 0, 4).both("lowerLeg", 16).set("spine", -6)
    out.append(eased("hang_idle", True, [(0, hang), (1.0, hang_b), (2.0, hang)], ground=False))

    dangle = hang.copy()
    dangle.both("upperLeg", 4, 0, 6).both("lowerLeg", 6).set("spine", 2)
    dangle_b = dangle.copy()
    dangle_b.set("upperLeg_L", -8, 0, -6).set("upperLeg_R", 10, 0, 6)
    out.append(eased("hang_overhang", True, [(0, dangle), (0.8, dangle_b), (1.6, dangle)], ground=False))

    for side in ("left", "right"):
        s = -1 if side == "left" else 1
        lead = "upperArm_" + ("L" if side == "left" else "R")
        trail = "upperArm_" + ("R" if side == "left" else "L")
        reach, close = hang.copy(), hang.copy()
        reach.rot[rig.INDEX[lead]] = rig.qmul(rig.euler(0, 0, s * 18), hang.rot[rig.INDEX[lead]])
        reach.set("spine", -4, 0, s * 5).rot[0] = rig.euler(0, 0, -s * 4)
        reach.set("upperLeg_" + ("L" if side == "left" else "R"), -15, 0, s * 12)
        close.rot[rig.INDEX[trail]] = rig.qmul(rig.euler(0, 0, s * 12), hang.rot[rig.INDEX[trail]])
        close.set("spine", -4, 0, -s * 3).rot[0] = rig.euler(0, 0, s * 3)
        out.append(eased("shimmy_" + side, True, [(0, hang), (0.3, reach), (0.6, close), (1.0, hang)],
                         ground=False))
        turn = hang.copy()
        turn.set("spine", -4, s * 45).set("chest", -4, s * 25).set("head", -10, s * 30)
        turn.rot[rig.INDEX[lead]] = rig.qmul(rig.euler(0, 0, s * 30), hang.rot[rig.INDEX[lead]])
        turn.rot[0] = rig.euler(0, 0, -s * 8)
        out.append(eased("corner_" + side, False, [(0, hang), (0.35, turn), (0.8, hang)], ground=False))

    press, mantle, knee_up = hang.copy(), hang.copy(), crouch(0.6)
    press.both("upperArm", -120, 0, 20).both("lowerArm", -110).both("hand", 0)
    press.set("spine", 15).both("upperLeg", -25).root = (0, 0.45, 0.1)
    mantle.both("upperArm", -20, 0, 25).both("lowerArm", -30).both("hand", 0)
    mantle.set("spine", 35).set("upperLeg_R", -70).set("lowerLeg_R", 100).root = (0, 0.95, 0.3)
    knee_up.root = (0, 1.4 - 0.36 * 0.6, 0.45)
    top = stand()
    top.root = (0, 1.5, 0.5)
    out.append(eased("climb_top", False, [(0, hang), (0.35, press, "in"), (0.7, mantle),
                                         (1.0, knee_up), (1.3, top, "out")], ground=False))

    spread = (0, 10, -8)
    for v in range(3):
        ready, leap = crouch(0.5), stand()
        ready.both("upperArm", -30 + spread[v], 0, 10)
        leap.both("upperArm", -175, 0, 12 + spread[v]).both("foot", 40)
        leap.root = (0, 0.3, 0)
        out.append(eased("climb_up0%d" % (v + 1), False,
                         [(0, stand()), (0.25 + 0.05 * v, ready), (0.5 + 0.05 * v, leap, "in"),
                          (0.8 + 0.05 * v, hang, "out")], ground=False))
    reach_up = stand()
    reach_up.both("upperArm", -170, 0, 12).both("foot", 25).root = (0, 0.05, 0)
    out.append(eased("climb_up_short", False, [(0, stand()), (0.3, reach_up), (0.55, hang)],
                     ground=False))
    lower = crouch(1.0)
    lower.set("spine", 45).both("upperArm", -60, 0, 15)
    slip = hang.copy()
    slip.root = (0, 0.8, 0)
    out.append(eased("climb_down", False, [(0, stand()), (0.35, lower), (0.7, slip), (1.0, hang)],
                     ground=False))
    out.append(eased("climb_down_short", False, [(0, stand()), (0.3, lower), (0.6, hang)], ground=False))

    wall_a, wall_b = hang.copy(), hang.copy()
    wall_a.set("upperArm_L", -175, 0, -15).set("lowerArm_L", -10).set("upperArm_R", -130, 0, 20)
    wall_a.set("lowerArm_R", -80).set("upperLeg_R", -60).set("lowerLeg_R", 80).set("upperLeg_L", -10)
    wall_a.set("lowerLeg_L", 20)
    wall_b.set("upperArm_R", -175, 0, 15).set("lowerArm_R", -10).set("upperArm_L", -130, 0, -20)
    wall_b.set("lowerArm_L", -80).set("upperLeg_L", -60).set("lowerLeg_L", 80).set("upperLeg_R", -10)
    wall_b.set("lowerLeg_R", 20)
    wall_rest = mix(wall_a, wall_b, 0.2)
    out.append(eased("wall_climb_idle", True, [(0, wall_a), (1.0, wall_rest), (2.0, wall_a)], ground=False))
    out.append(eased("wall_climb_up", True, [(0, wall_a), (0.5, wall_b), (1.0, wall_a)], ground=False))
    out.append(eased("wall_climb_down", True, [(0, wall_b), (0.5, wall_a), (1.0, wall_b)], ground=False))

    push = hang.copy()
    push.both("upperArm", -100, 0, 50).set("spine", -20).set("head", -20)
    push.both("upperLeg", -40).both("lowerLeg", 60)
    out.append(eased("climb_jump", False, [(0, hang), (0.2, push, "out"), (0.6, stand())], ground=False))
    return out


# ---- swimming: the body floats with the surface 1.6 m above the feet; these play in place ------

def swim_clips():
    out = []
    tread_a = stand()
    tread_a.both("upperArm", -40, 0, 45).both("lowerArm", -30)
    tread_a.set("upperLeg_L", -35).set("lowerLeg_L", 60).set("upperLeg_R", -5).set("lowerLeg_R", 30)
    tread_a.both("foot", 40).set("head", -10)
    tread_b = tread_a.copy()
    tread_b.both("upperArm", -40, 0, 20).both("lowerArm", -50)
    tread_b.set("upperLeg_L", -5).set("lowerLeg_L", 30).set("upperLeg_R", -35).set("lowerLeg_R", 60)
    tread_b.root = (0, 0.03, 0)
    out.append(eased("swim_idle", True, [(0, tread_a), (0.6, tread_b), (1.2, tread_a)], ground=False))

    # Front crawl at the surface: the back just under it, the arms over in turn, legs fluttering.
    frames = []
    cycle = 1.2
    n = int(round(cycle * FPS))
    for k in range(n + 1):
        f = k / n
        a = 2 * math.pi * f
        p = Pose()
        p.set("hips", 82, 0, 6 * math.sin(a)).set("head", -55, 15 * max(0.0, math.sin(a)))
        p.set("upperArm_L", -90 - 90 * math.cos(a), 0, -12).set("upperArm_R", -90 + 90 * math.cos(a), 0, 12)
        p.set("lowerArm_L", -20 - 25 * max(0.0, math.sin(a)))
        p.set("lowerArm_R", -20 - 25 * max(0.0, -math.sin(a)))
        p.set("upperLeg_L", 12 * math.sin(2 * a)).set("upperLeg_R", -12 * math.sin(2 * a))
        p.both("lowerLeg", 15 + 8 * abs(math.sin(2 * a))).both("foot", 50)
        p.set("chest", 0, 14 * math.sin(a))
        p.root = (0, 1.42 - rig.OFFSET[0][1], -0.2)
        frames.append((cycle * f, p))
    out.append(Clip("swim", frames, loop=True))

    tuck, dive = stand(), stand()
    tuck.set("hips", 60).set("spine", 30).both("upperArm", -180, 0, 5)
    tuck.both("upperLeg", -30).both("lowerLeg", 40).root = (0, 0.3, 0)
    dive.set("hips", 100).both("upperArm", -180, 0, 3).set("head", -20)
    dive.both("foot", 50).root = (0, 0.2, -0.3)
    out.append(eased("swim_dive", False, [(0, tread_a), (0.35, tuck), (0.8, dive, "out")], ground=False))
    return out


def all_clips():
    clips = []
    for group in (ground_clips, unarmed_clips, weapon_clips, death_clips, traversal_clips,
                  social_clips, climb_clips, swim_clips):
        clips.extend(group())
    return clips
