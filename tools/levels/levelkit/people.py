"""Guards, civilians and the other people a level places."""
from .blocks import marker

# Guard kinds: the template and the EnemyAI values each stands with.
GUARD_KINDS = {
    # Before the gate: armed, and quick to notice.
    "gatekeeper": ("GuardArmed", {"rangeDistance": 6}),
    # Sentries: being caught fails the level, so they are shot from afar.
    "captain": ("Guard", {"isLevelFailWhenCaught": True, "rangeDistance": 7}),
    # Shielded guards: arrows and shurikens do them no harm.
    "shielded": ("GuardArmed", {"isArrowAndSurrikenAccepted": True, "currentHealth": 150,
                                "rangeDistance": 5}),
    "guard": ("Guard", {"rangeDistance": 5}),
    "armed": ("GuardArmed", {"rangeDistance": 5}),
    # On the towers: out of reach but for thrown weapons.
    "tower_captain": ("Guard", {"rangeDistance": 8}),
    "kings_guard": ("GuardArmed", {"rangeDistance": 6, "currentHealth": 120}),
    # Wave fighters: they stand where they wait until their wave sends them. A range short of
    # striking distance would leave one that the player walks up to idling beside him.
    "wave_guard": ("GuardArmed", {"currentHealth": 40, "rangeDistance": 3}),
    "gladiator": ("GuardArmed", {"currentHealth": 60, "rangeDistance": 3}),
}

# Kinds that wear a model of their own over their template's: captains are told from common
# guards at a glance, the arena's fighters are gladiators.
GUARD_MODELS = {
    "captain": "models/guard_captain.glb",
    "tower_captain": "models/guard_captain.glb",
    "gladiator": "models/gladiator.glb",
}


def guard(name, kind, pos, rot=0, active=True):
    template, fields = GUARD_KINDS[kind]
    o = {"name": name, "template": "templates/%s.json" % template, "position": list(pos),
         "set": {"EnemyAI." + k: v for k, v in fields.items()}}
    if kind in GUARD_MODELS:
        o["set"]["ClipPlayer.model"] = GUARD_MODELS[kind]
    if rot:
        o["rotation"] = [0, rot, 0]
    if not active:
        o["active"] = False
    return o


def tuned(objs, **fields):
    """The guards given, with these EnemyAI values instead of their kind's."""
    for o in objs:
        o["set"].update({"EnemyAI." + k: v for k, v in fields.items()})
    return objs


def guards(spots, kind):
    return [guard("%s%d" % (kind.title().replace("_", ""), i + 1), kind, pos, rot)
            for i, (pos, rot) in enumerate(spots)]


def prisoner(level, pos, rot, gate, exit_point, name="Prisoner"):
    """A prisoner held behind the lock-up gate at path gate (inside the level), who walks to
    the marker exit_point once it opens."""
    return {"name": name, "template": "templates/Prisoner.json",
            "position": list(pos), "rotation": [0, rot, 0],
            "set": {"CivillionAI.mDoor": {"ref": "Level%d/%s" % (level, gate)},
                    "CivillionAI.mExitPoint": {"ref": "Level%d/%s" % (level, exit_point)}}}


def priest(pos, rot, name="Priest"):
    return {"name": name, "template": "templates/CivilianPriest.json",
            "position": list(pos), "rotation": [0, rot, 0]}


def patrolling(level, g, points, wait=None):
    """The guard g walking the points in turn, waiting wait seconds at each when given; the
    guard and his way-points (markers named after him)."""
    names = ["%sWayPoint%d" % (g["name"], i + 1) for i in range(len(points))]
    g["set"]["EnemyAI.patrolWayPoints"] = [{"ref": "Level%d/%s" % (level, n)} for n in names]
    if wait is not None:
        g["set"]["EnemyAI.isDelayedRequired"] = True
        g["set"]["EnemyAI.atTargetWaitTime"] = wait
    return [g] + [marker(n, p) for n, p in zip(names, points)]


def civilians(level, walk, people, group="Civillions", walk_name="Walk"):
    """The level's wandering civilians: the group the game finds them by ("Civillions"), holding
    their way-points (walk, in the order they take them) and the people, each a (template,
    position, yaw) that wanders those way-points. The group sits at the level's origin: the
    game sends civilians to their way-points' positions relative to it."""
    ref = {"ref": "Level%d/%s/%s" % (level, group, walk_name)}
    points = {"name": walk_name, "children": [marker("%s%d" % (walk_name, i + 1), p)
                                              for i, p in enumerate(walk)]}
    folk = []
    for i, (template, pos, rot) in enumerate(people):
        o = {"name": "%s%d" % (template.replace("Civilian", ""), i + 1),
             "template": "templates/%s.json" % template, "position": list(pos)}
        if rot:
            o["rotation"] = [0, rot, 0]
        o["set"] = {"CivillionAI.patrolWayPoints": ref}
        folk.append(o)
    return {"name": group, "children": [points] + folk}
