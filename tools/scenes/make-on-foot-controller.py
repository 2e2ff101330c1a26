#!/usr/bin/env python3
"""Writes the ninja's animation controllers in assets/controllers: NinjaOnFoot.json (on foot),
NinjaClimb.json (climbing) and NinjaSwim.json (swimming).

The controllers are plain assets; this script keeps their many similar states and transitions
consistent. Edit here and run it again:  tools/scenes/make-on-foot-controller.py
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "controllers", "NinjaOnFoot.json")

# Clip names of the generated ninja (assets/models).
C = dict(
    idle="idle", walk="walking", walkBack="walking_back", walkLeft="walking_left",
    walkRight="walking_right", run="run", runBack="run_back", runLeft="run_left",
    runRight="run_right", balance="balance", jump="jump", inAir="fall", fall="fall", land="land",
    punch1="punch01", punch2="punch02", kick1="kicking01", kick2="kicking02",
    slash1="sword01", slash2="sword02", slash25="sword03", slash3="sword04", slash4="sword05",
    slash5="sword06", swordIdle="sword_idle", bowIdle="bow_idle", bowDraw="bow_draw",
    bowShot="bow_shot", rifleIdle="rifle_idle", pistolIdle="pistol_idle", throw="throw",
    gotHit="gothit01", block="defend", defend="block", death1="death01", death2="death02",
    revive="revive", standUpFront="standup_front", standUpBack="standup_back",
    wallRunL="wallrun_left", wallRunR="wallrun_right", wallRunUp="wallrun_up",
    vaultLow="vault_low", vaultHigh="vault_high",
)

B = "bool"
params = [("AxisY","float"),("AxisX","float"),("MouseX","float"),("Grounded",B,True),("Jump",B),
          ("CanLand",B),("Balancing",B),("Walking",B),("Attack1",B),("Attack2",B),
          ("Sword",B),("Bow",B),("Rifle",B),("Pistol",B),("Throw",B),("RandomM","int"),
          ("StandUp",B),("WallLow",B),("WallHigh",B),("WallRunL",B),("WallRunR",B),("WallRunUp",B),
          ("Climb",B),("ClimbShort",B),("ClimbDown",B),("ClimbDownShort",B),("Top",B),("Overhang",B),
          ("WallClimb",B),("HangL",B),("HangR",B),("CornerL",B),("CornerR",B),("WaterLevel","float"),
          ("gotHit","trigger"),("defendTig","trigger"),("defend",B),("isDied01",B),("isDied02",B),
          ("isRealive",B)]
P = []
for p in params:
    d = {"name": p[0], "type": p[1]}
    if len(p) > 2: d["default"] = p[2]
    P.append(d)

def tree2d(clips):
    return {"type": "2D", "parameterX": "AxisX", "parameterY": "AxisY",
            "children": [{"clip": C[c], "position": pos} for c, pos in clips]}

def cond(p, mode, th=None):
    d = {"parameter": p, "mode": mode}
    if th is not None: d["threshold"] = th
    return d
IF = lambda p: cond(p, "if")
NOT = lambda p: cond(p, "ifNot")
EQ = lambda p, v: cond(p, "equals", v)
GT = lambda p, v: cond(p, "greater", v)
LT = lambda p, v: cond(p, "less", v)

def tr(frm, to, conds=(), exit=None, dur=0.15, **kw):
    d = {"from": frm, "to": to, "duration": dur}
    if conds: d["conditions"] = list(conds)
    if exit is not None: d["exitTime"] = exit
    d.update(kw)
    return d

unarmed = [NOT("Sword"), NOT("Bow")]
machines = [
    {"name": "MoveTree", "defaultState": "Tree", "states": [
        {"name": "Tree", "tag": "MoveTree", "blendTree": tree2d([
            ("idle", [0, 0]), ("run", [0, 1]), ("runBack", [0, -1]),
            ("runLeft", [-1, 0]), ("runRight", [1, 0])])},
        {"name": "Balance", "tag": "MoveTree", "blendTree": tree2d([
            ("balance", [0, 0]), ("walk", [0, 1]), ("walkBack", [0, -1]),
            ("walkLeft", [-1, 0]), ("walkRight", [1, 0])])}]},
    {"name": "WalkTree", "defaultState": "TreeW", "states": [
        {"name": "TreeW", "tag": "WalkTree", "blendTree": tree2d([
            ("idle", [0, 0]), ("walk", [0, 1]), ("walkBack", [0, -1]),
            ("walkLeft", [-1, 0]), ("walkRight", [1, 0])])}]},
    {"name": "Air", "defaultState": "Jump", "states": [
        {"name": "Jump", "tag": "Jump", "clip": C["jump"]},
        {"name": "InAir", "clip": C["inAir"], "loop": True},
        {"name": "Fall", "tag": "Fall", "clip": C["fall"], "loop": True},
        {"name": "Land", "tag": "Land", "clip": C["land"]}]},
    {"name": "PunchCombo", "defaultState": "Punch1", "states": [
        {"name": "Punch1", "tag": "Attack1", "clip": C["punch1"]},
        {"name": "Punch2", "tag": "Attack1", "clip": C["punch2"]}]},
    {"name": "KickCombo", "defaultState": "Kick1", "states": [
        {"name": "Kick1", "tag": "Attack2", "clip": C["kick1"]},
        {"name": "Kick2", "tag": "Attack2", "clip": C["kick2"]}]},
    {"name": "SwordMove", "defaultState": "Tree", "states": [
        {"name": "Tree", "tag": "MoveTree", "blendTree": tree2d([
            ("swordIdle", [0, 0]), ("run", [0, 1]), ("runBack", [0, -1]),
            ("runLeft", [-1, 0]), ("runRight", [1, 0])])},
        {"name": "TreeW", "tag": "WalkTree", "blendTree": tree2d([
            ("swordIdle", [0, 0]), ("walk", [0, 1]), ("walkBack", [0, -1]),
            ("walkLeft", [-1, 0]), ("walkRight", [1, 0])])}]},
    {"name": "SwordCombo_L", "defaultState": "slash1", "states": [
        {"name": "slash1", "tag": "Attack1", "clip": C["slash1"]},
        {"name": "slash2", "tag": "Attack1", "clip": C["slash2"]},
        {"name": "slash2.5", "tag": "Attack1", "clip": C["slash25"]}]},
    {"name": "SwordCombo_R", "defaultState": "slash3", "states": [
        {"name": "slash3", "tag": "Attack2", "clip": C["slash3"]},
        {"name": "slash4", "tag": "Attack2", "clip": C["slash4"]},
        {"name": "slash5", "tag": "Attack2", "clip": C["slash5"]}]},
    {"name": "BowMove", "defaultState": "Tree", "states": [
        {"name": "Tree", "tag": "MoveTree", "blendTree": tree2d([
            ("bowIdle", [0, 0]), ("walk", [0, 1]), ("walkBack", [0, -1]),
            ("walkLeft", [-1, 0]), ("walkRight", [1, 0])])},
        {"name": "Draw", "tag": "Shoot", "clip": C["bowDraw"]},
        {"name": "Shot", "clip": C["bowShot"]}]},
    {"name": "GunMove", "defaultState": "Rifle", "states": [
        {"name": "Rifle", "tag": "MoveTree", "blendTree": tree2d([
            ("rifleIdle", [0, 0]), ("walk", [0, 1]), ("walkBack", [0, -1]),
            ("walkLeft", [-1, 0]), ("walkRight", [1, 0])])},
        {"name": "Pistol", "tag": "MoveTree", "blendTree": tree2d([
            ("pistolIdle", [0, 0]), ("walk", [0, 1]), ("walkBack", [0, -1]),
            ("walkLeft", [-1, 0]), ("walkRight", [1, 0])])}]},
    {"name": "Actions", "defaultState": "Throw", "states": [
        {"name": "Throw", "tag": "Action", "clip": C["throw"]},
        {"name": "VaultLow", "tag": "LedgeJump", "clip": C["vaultLow"]},
        {"name": "VaultHigh", "tag": "LedgeJump", "clip": C["vaultHigh"]}]},
    {"name": "WallRun", "defaultState": "RunL", "states": [
        {"name": "RunL", "tag": "WallRun", "clip": C["wallRunL"], "loop": True},
        {"name": "RunR", "tag": "WallRun", "clip": C["wallRunR"], "loop": True},
        {"name": "RunUp", "tag": "WallRun", "clip": C["wallRunUp"], "loop": True}]},
    {"name": "Hit", "defaultState": "GotHit", "states": [
        {"name": "GotHit", "clip": C["gotHit"]},
        {"name": "Block", "clip": C["block"]},
        {"name": "Defend", "clip": C["defend"], "loop": True}]},
    {"name": "Death", "defaultState": "Die1", "states": [
        {"name": "Die1", "clip": C["death1"], "loop": False},
        {"name": "Die2", "clip": C["death2"], "loop": False},
        {"name": "Revive", "clip": C["revive"]}]},
    {"name": "StandUp", "defaultState": "Front", "states": [
        {"name": "Front", "tag": "StandUp", "clip": C["standUpFront"]},
        {"name": "Back", "tag": "StandUp", "clip": C["standUpBack"]}]},
]

home = "MoveTree.Tree"
T = [
    # Deaths and hits win over everything.
    tr("any", "Death.Die1", [IF("isDied01")], dur=0.1),
    tr("any", "Death.Die2", [IF("isDied02")], dur=0.1),
    tr("any", "Hit.Block", [IF("defendTig")], dur=0.1),
    tr("any", "Hit.GotHit", [IF("gotHit")], dur=0.1),
    tr("any", "StandUp.Front", [IF("StandUp"), EQ("RandomM", 0)], dur=0.2),
    tr("any", "StandUp.Back", [IF("StandUp"), EQ("RandomM", 1)], dur=0.2),
    # Walk and run.
    tr("MoveTree.Tree", "WalkTree.TreeW", [IF("Walking")], dur=0.25),
    tr("WalkTree.TreeW", "MoveTree.Tree", [NOT("Walking")], dur=0.25),
    tr("MoveTree.Tree", "MoveTree.Balance", [IF("Balancing")], dur=0.3),
    tr("MoveTree.Balance", "MoveTree.Tree", [NOT("Balancing")], dur=0.3),
]
ground = ["MoveTree.Tree", "MoveTree.Balance", "WalkTree.TreeW", "SwordMove.Tree",
          "SwordMove.TreeW", "BowMove.Tree", "GunMove.Rifle", "GunMove.Pistol"]
for g in ground:
    T += [
        tr(g, "Actions.VaultHigh", [IF("Jump"), IF("WallHigh")], dur=0.1),
        tr(g, "Actions.VaultLow", [IF("Jump"), IF("WallLow")], dur=0.1),
        tr(g, "Air.Jump", [IF("Jump")], dur=0.1),
        tr(g, "Air.InAir", [NOT("Grounded")], dur=0.2),
        tr(g, "WallRun.RunL", [IF("WallRunL")], dur=0.1),
        tr(g, "WallRun.RunR", [IF("WallRunR")], dur=0.1),
        tr(g, "WallRun.RunUp", [IF("WallRunUp")], dur=0.1),
        tr(g, "Hit.Defend", [IF("defend")], dur=0.15),
    ]
for g in ["MoveTree.Tree", "MoveTree.Balance", "WalkTree.TreeW"]:
    T += [
        tr(g, "GunMove.Rifle", [IF("Rifle")], dur=0.25),
        tr(g, "GunMove.Pistol", [IF("Pistol")], dur=0.25),
        tr(g, "SwordMove.Tree", [IF("Sword")], dur=0.25),
        tr(g, "BowMove.Tree", [IF("Bow")], dur=0.25),
        tr(g, "PunchCombo.Punch1", [IF("Attack1")] + unarmed, dur=0.1),
        tr(g, "KickCombo.Kick1", [IF("Attack2")] + unarmed, dur=0.1),
        tr(g, "Actions.Throw", [IF("Throw")], dur=0.1),
    ]
T += [
    # Weapon poses.
    tr("SwordMove.Tree", "SwordMove.TreeW", [IF("Walking")], dur=0.25),
    tr("SwordMove.TreeW", "SwordMove.Tree", [NOT("Walking")], dur=0.25),
    tr("SwordMove.Tree", home, [NOT("Sword")], dur=0.25),
    tr("SwordMove.TreeW", "WalkTree.TreeW", [NOT("Sword")], dur=0.25),
    tr("SwordMove.Tree", "SwordCombo_L.slash1", [IF("Attack1")], dur=0.1),
    tr("SwordMove.TreeW", "SwordCombo_L.slash1", [IF("Attack1")], dur=0.1),
    tr("SwordMove.Tree", "SwordCombo_R.slash3", [IF("Attack2")], dur=0.1),
    tr("SwordMove.TreeW", "SwordCombo_R.slash3", [IF("Attack2")], dur=0.1),
    tr("BowMove.Tree", home, [NOT("Bow")], dur=0.25),
    tr("GunMove.Rifle", home, [NOT("Rifle")], dur=0.25),
    tr("GunMove.Pistol", home, [NOT("Pistol")], dur=0.25),
    tr("BowMove.Tree", "BowMove.Draw", [IF("Attack1")], dur=0.1),
    tr("BowMove.Draw", "BowMove.Shot", [NOT("Attack1")], dur=0.05),
    tr("BowMove.Draw", "BowMove.Shot", exit=1.0, dur=0.05),
    tr("BowMove.Shot", "BowMove.Tree", exit=0.9, dur=0.15),
    # Combos: holding the button keeps the flag set past the release point and chains on.
    tr("PunchCombo.Punch1", "PunchCombo.Punch2", [IF("Attack1")], exit=0.8, dur=0.1),
    tr("PunchCombo.Punch1", home, exit=0.9, dur=0.15),
    tr("PunchCombo.Punch2", home, exit=0.9, dur=0.15),
    tr("KickCombo.Kick1", "KickCombo.Kick2", [IF("Attack2")], exit=0.8, dur=0.1),
    tr("KickCombo.Kick1", home, exit=0.9, dur=0.15),
    tr("KickCombo.Kick2", home, exit=0.9, dur=0.15),
    tr("SwordCombo_L.slash1", "SwordCombo_L.slash2", [IF("Attack1")], exit=0.5, dur=0.1),
    tr("SwordCombo_L.slash2", "SwordCombo_L.slash2.5", [IF("Attack1")], exit=0.5, dur=0.1),
    tr("SwordCombo_R.slash3", "SwordCombo_R.slash4", [IF("Attack2")], exit=0.5, dur=0.1),
    tr("SwordCombo_R.slash4", "SwordCombo_R.slash5", [IF("Attack2")], exit=0.5, dur=0.1),
]
for s in ["SwordCombo_L.slash1", "SwordCombo_L.slash2", "SwordCombo_L.slash2.5",
          "SwordCombo_R.slash3", "SwordCombo_R.slash4", "SwordCombo_R.slash5"]:
    T.append(tr(s, "SwordMove.Tree", exit=0.9, dur=0.15))
T += [
    tr("Actions.Throw", home, exit=0.9, dur=0.15),
    tr("Actions.VaultLow", home, exit=0.95, dur=0.15),
    tr("Actions.VaultHigh", home, exit=0.95, dur=0.15),
    # In the air: a long drop turns into a fall, and the fall (past its 0.4 mark, the
    # player's startRagTime, and once falling fast, some 8 m down) into the ragdoll. Landing
    # plays only after a real flight.
    tr("Air.Jump", "Air.InAir", exit=0.9, dur=0.1),
    tr("Air.InAir", "Air.Land", [IF("Grounded"), IF("CanLand")], dur=0.05),
    tr("Air.InAir", home, [IF("Grounded"), NOT("CanLand")], dur=0.15),
    tr("Air.InAir", "Air.Fall", [NOT("Grounded")], exit=0.55, dur=0.2),
    tr("Air.Fall", "Air.Land", [IF("Grounded")], dur=0.05),
    tr("Air.Land", home, exit=0.8, dur=0.15),
    # A wall beside or ahead in the air starts a wall run; a jump leaves it.
    *[tr(air, run, [IF(flag)], dur=0.1)
      for air in ["Air.Jump", "Air.InAir", "Air.Fall"]
      for run, flag in [("WallRun.RunL", "WallRunL"), ("WallRun.RunR", "WallRunR"),
                        ("WallRun.RunUp", "WallRunUp")]],
    *[tr(run, "Air.Jump", [IF("Jump")], dur=0.1)
      for run in ["WallRun.RunL", "WallRun.RunR", "WallRun.RunUp"]],
    # Wall runs end when their flag drops.
    tr("WallRun.RunL", "Air.InAir", [NOT("WallRunL")], dur=0.15),
    tr("WallRun.RunR", "Air.InAir", [NOT("WallRunR")], dur=0.15),
    tr("WallRun.RunUp", "Air.InAir", [NOT("WallRunUp")], dur=0.15),
    # Reactions. A hit reaction gives way to the stick or an attack once its jolt is over
    # (0.2 s of the 0.5 s clip): a ninja under blows can always step away or strike back.
    tr("Hit.GotHit", home, exit=0.9, dur=0.15),
    *[tr("Hit.GotHit", home, [c], exit=0.4, dur=0.1)
      for c in [GT("AxisY", 0.1), LT("AxisY", -0.1), GT("AxisX", 0.1), LT("AxisX", -0.1),
                IF("Attack1"), IF("Attack2")]],
    tr("Hit.Block", home, exit=0.9, dur=0.15),
    tr("Hit.Defend", home, [NOT("defend")], dur=0.15),
    tr("Death.Die1", "Death.Revive", [IF("isRealive")], dur=0.2),
    tr("Death.Die2", "Death.Revive", [IF("isRealive")], dur=0.2),
    tr("Death.Revive", home, exit=0.95, dur=0.2),
    tr("StandUp.Front", home, exit=0.95, dur=0.2),
    tr("StandUp.Back", home, exit=0.95, dur=0.2),
]

ikLayers = [
    {"name": "FeetPlacement", "weight": 0, "ikPass": True},
    {"name": "AimLook", "weight": 1, "ikPass": True},
]

doc = {
    "parameters": P,
    "layers": [
        {"name": "Base Layer", "weight": 1, "ikPass": False,
         "stateMachine": {"name": "Base", "defaultState": home, "machines": machines,
                          "transitions": T}},
    ] + ikLayers,
}

# ---- Climbing (animCtrl.climb): approaches, hanging, shimmying, corners, the pull-up and
# free climbing on walls. The body waits while a state tagged "Pre" prepares the climb, a
# state tagged "Oh" swings the legs free below an overhang, and the "Top" state's first 40%
# lifts the body over the edge.
approachFlags = ["Climb", "ClimbShort", "ClimbDown", "ClimbDownShort"]
arrived = [NOT(f) for f in approachFlags]
climbMachines = [
    {"name": "Approach", "defaultState": "Start", "states": [
        {"name": "Start", "clip": "hang_idle", "loop": True},
        {"name": "Up0", "tag": "Pre", "clip": "climb_up01"},
        {"name": "Up1", "tag": "Pre", "clip": "climb_up02"},
        {"name": "Up2", "tag": "Pre", "clip": "climb_up03"},
        {"name": "Reach", "tag": "Climb", "clip": "climb_up_short"},
        {"name": "Short", "tag": "Climb", "clip": "climb_up_short"},
        {"name": "Down", "tag": "Pre", "clip": "climb_down"},
        {"name": "DownShort", "tag": "Pre", "clip": "climb_down_short"},
        {"name": "Lower", "tag": "Climb", "clip": "hang_idle", "loop": True}]},
    {"name": "Hang", "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "hang_idle", "loop": True},
        {"name": "Catch", "tag": "Jump", "clip": "hang_idle", "loop": False, "speed": 4},
        {"name": "Overhang", "tag": "Oh", "clip": "hang_overhang", "loop": False},
        {"name": "Dangle", "clip": "hang_overhang", "loop": True},
        {"name": "ShimmyL", "clip": "shimmy_left", "loop": True},
        {"name": "ShimmyR", "clip": "shimmy_right", "loop": True},
        {"name": "EndL", "clip": "hang_idle", "loop": True},
        {"name": "EndR", "clip": "hang_idle", "loop": True},
        {"name": "CornerL", "clip": "corner_left"},
        {"name": "CornerR", "clip": "corner_right"},
        # Sped up so that the lift of the first 40% raises the body just past the edge.
        {"name": "Top", "tag": "Top", "clip": "climb_top", "speed": 1.25}]},
    {"name": "Wall", "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "wall_climb_idle", "loop": True},
        {"name": "Up", "clip": "wall_climb_up", "loop": True},
        {"name": "Down", "clip": "wall_climb_down", "loop": True}]},
]
hanging = ["Hang.Idle", "Hang.Dangle", "Hang.ShimmyL", "Hang.ShimmyR", "Hang.EndL", "Hang.EndR"]
CT = [
    tr("any", "Hang.Top", [IF("Top")], dur=0.1),
    tr("Approach.Start", "Hang.Catch", [IF("Jump")], dur=0.05),
    *[tr("Approach.Start", "Approach.Up%d" % k, [IF("Climb"), EQ("RandomM", k)], dur=0.1)
      for k in range(3)],
    tr("Approach.Start", "Approach.Short", [IF("ClimbShort")], dur=0.1),
    tr("Approach.Start", "Approach.Down", [IF("ClimbDown")], dur=0.1),
    tr("Approach.Start", "Approach.DownShort", [IF("ClimbDownShort")], dur=0.1),
    tr("Approach.Start", "Wall.Idle", [IF("WallClimb")], dur=0.2),
    *[tr("Approach.Up%d" % k, "Approach.Reach", exit=0.35, dur=0.1) for k in range(3)],
    tr("Approach.Down", "Approach.Lower", exit=0.5, dur=0.1),
    tr("Approach.DownShort", "Approach.Lower", exit=0.5, dur=0.1),
    *[tr(s, "Hang.Idle", arrived, dur=0.15)
      for s in ["Approach.Start", "Approach.Reach", "Approach.Short", "Approach.Lower"]],
    tr("Hang.Catch", "Hang.Idle", exit=1.0, dur=0.1),
    tr("Hang.Idle", "Hang.Overhang", [IF("Overhang")], dur=0.15),
    tr("Hang.Overhang", "Hang.Dangle", exit=0.95, dur=0.15),
    tr("Hang.Dangle", "Hang.Overhang", [IF("Overhang")], dur=0.15),
    *[tr(s, "Wall.Idle", [IF("WallClimb")], dur=0.2) for s in hanging],
    *[tr(s, "Hang.CornerL", [IF("CornerL")], dur=0.1) for s in hanging],
    *[tr(s, "Hang.CornerR", [IF("CornerR")], dur=0.1) for s in hanging],
    tr("Hang.CornerL", "Hang.Idle", [NOT("CornerL")], dur=0.15),
    tr("Hang.CornerR", "Hang.Idle", [NOT("CornerR")], dur=0.15),
    tr("Hang.Idle", "Hang.EndL", [IF("HangL")], dur=0.15),
    tr("Hang.Idle", "Hang.EndR", [IF("HangR")], dur=0.15),
    tr("Hang.ShimmyL", "Hang.EndL", [IF("HangL")], dur=0.15),
    tr("Hang.ShimmyR", "Hang.EndR", [IF("HangR")], dur=0.15),
    tr("Hang.EndL", "Hang.Idle", [NOT("HangL")], dur=0.15),
    tr("Hang.EndR", "Hang.Idle", [NOT("HangR")], dur=0.15),
    tr("Hang.Idle", "Hang.ShimmyR", [GT("AxisX", 0.1)], dur=0.15),
    tr("Hang.Idle", "Hang.ShimmyL", [LT("AxisX", -0.1)], dur=0.15),
    tr("Hang.ShimmyR", "Hang.Idle", [LT("AxisX", 0.1)], dur=0.15),
    tr("Hang.ShimmyL", "Hang.Idle", [GT("AxisX", -0.1)], dur=0.15),
    tr("Wall.Idle", "Wall.Up", [GT("AxisY", 0.1)], dur=0.15),
    tr("Wall.Idle", "Wall.Down", [LT("AxisY", -0.1)], dur=0.15),
    tr("Wall.Up", "Wall.Idle", [LT("AxisY", 0.1)], dur=0.15),
    tr("Wall.Down", "Wall.Idle", [GT("AxisY", -0.1)], dur=0.15),
    *[tr(s, "Hang.Idle", [NOT("WallClimb")], dur=0.2) for s in ["Wall.Idle", "Wall.Up", "Wall.Down"]],
]
climbDoc = {
    "parameters": P,
    "layers": [
        {"name": "Base Layer", "weight": 1, "ikPass": False,
         "stateMachine": {"name": "Base", "defaultState": "Approach.Start",
                          "machines": climbMachines, "transitions": CT}},
    ] + ikLayers,
}

# ---- Swimming (animCtrl.swim): treading water at rest, strokes with the stick, and the dive
# once below the floating depth ("WaterLevel" is the depth below the surface).
def swimTree(moving):
    return tree2d([("swimIdle", [0, 0]), (moving, [0, 1]), (moving, [0, -1]),
                   (moving, [-1, 0]), (moving, [1, 0])])
C.update(swimIdle="swim_idle", swim="swim", swimDive="swim_dive")
swimDoc = {
    "parameters": P,
    "layers": [
        {"name": "Base Layer", "weight": 1, "ikPass": False,
         "stateMachine": {"name": "Base", "defaultState": "Swim.Surface", "machines": [
             {"name": "Swim", "defaultState": "Surface", "states": [
                 {"name": "Surface", "blendTree": swimTree("swim")},
                 {"name": "Dive", "blendTree": swimTree("swimDive")}]}],
             "transitions": [
                 tr("Swim.Surface", "Swim.Dive", [GT("WaterLevel", 2.0)], dur=0.3),
                 tr("Swim.Dive", "Swim.Surface", [LT("WaterLevel", 1.8)], dur=0.3)]}},
    ] + ikLayers,
}

def write(path, d):
    open(path, "w").write(json.dumps(d, indent=1) + "\n")

# With a folder argument all three go there (the tests compare them with the committed ones).
outDir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(OUT)
write(os.path.join(outDir, "NinjaOnFoot.json"), doc)
write(os.path.join(outDir, "NinjaClimb.json"), climbDoc)
write(os.path.join(outDir, "NinjaSwim.json"), swimDoc)
