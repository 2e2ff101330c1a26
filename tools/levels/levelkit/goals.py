"""What a level is won with: goal rings and their chains, enemy waves, ammunition."""
from .blocks import kit
from .people import guard


def wave(level, fighters, pace=10):
    """An enemy-wave controller and its fighters, who wait where they stand until it sends them."""
    out = []
    refs = []
    for i, (kind, pos) in enumerate(fighters):
        name = "Wave%s%d" % (kind.title().replace("_", ""), i + 1)
        out.append(guard(name, kind, pos, 180))
        refs.append({"ref": "Level%d/%s" % (level, name)})
    out.append({"name": "EnemyWaves", "position": [0, 6, 2],
                "components": [{"type": "EnemyWaveController", "enemies": refs,
                                "enemyActivationTime": pace}]})
    return out


def ammo(spots, kind):
    piece = {"bow": "ArrowsPickUp", "shuriken": "SurrikensPickUp"}[kind]
    return [kit(piece, pos, name="%s%d" % (piece, i + 1)) for i, pos in enumerate(spots)]


def ring(name, pos, rot=0, **extra):
    return kit("GoalRing", pos, rot, name=name, **extra)


def chain(level, prefix, points):
    """Rings passed one after the other: only the first is active."""
    out = []
    for i, p in enumerate(points):
        r = ring("%s%d" % (prefix, i + 1), p)
        if i + 1 < len(points):
            r["set"] = {"Ring.nextRing": {"ref": "Level%d/%s%d" % (level, prefix, i + 2)}}
        if i > 0:
            r["active"] = False
        out.append(r)
    return out
