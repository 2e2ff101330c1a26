"""How each kit piece looks: one entry per piece of pieces.py.

PRIMITIVES draws the piece with the boxes, spheres and capsules pieces.py gives it. A model
path ("models/kit/<name>.glb", its origin at the piece's origin, +Z north as the levels face)
draws it with that model instead: every primitive of the piece goes and every collider and
trigger volume stays where it is, so a level built on the piece does not change.
"""
PRIMITIVES = None

LOOKS = {
    "WallSegment": PRIMITIVES,
    "WallWalk": PRIMITIVES,
    "Tower": PRIMITIVES,
    "CastleGate": PRIMITIVES,
    "Stairs": PRIMITIVES,
    "HighStairs": PRIMITIVES,
    "Ramp": PRIMITIVES,
    "Walkway": PRIMITIVES,
    "Platform": PRIMITIVES,
    "Crate": PRIMITIVES,
    "Barrel": PRIMITIVES,
    "Torch": PRIMITIVES,
    "StandingTorch": PRIMITIVES,
    "Banner": PRIMITIVES,
    "Tree": PRIMITIVES,
    "CourtyardFloor": PRIMITIVES,
    "GrassField": PRIMITIVES,
    "MoatEdge": PRIMITIVES,
    "Bridge": PRIMITIVES,
    "Keep": PRIMITIVES,
    "PrisonCell": PRIMITIVES,
    "LockupGate": PRIMITIVES,
    "Chest": "models/props/treasure_chest.glb",
    "Key": "models/props/key.glb",
    "Documents": PRIMITIVES,
    "SpellBook": PRIMITIVES,
    "ArrowsPickUp": PRIMITIVES,
    "SurrikensPickUp": PRIMITIVES,
    "GoalRing": PRIMITIVES,
    "Road": PRIMITIVES,
    "MoatRun": PRIMITIVES,
    "MoatSlipways": PRIMITIVES,
    "StoneBridge": PRIMITIVES,
    "Fence": PRIMITIVES,
    "Bench": PRIMITIVES,
    "GuardHut": PRIMITIVES,
    "Cart": PRIMITIVES,
    "HayBale": PRIMITIVES,
    "Well": PRIMITIVES,
    "MarketStall": PRIMITIVES,
    "MarketStallBlue": PRIMITIVES,
    "Sacks": PRIMITIVES,
    "MoatEnd": PRIMITIVES,
    "HedgeRow": PRIMITIVES,
    "ArenaSand": PRIMITIVES,
    "ArenaWall": PRIMITIVES,
    "ArenaStand": PRIMITIVES,
    "ArenaGate": PRIMITIVES,
}
