"""Level 8, the vaults: "Find and collect the Treasure-Chest"

Under the castle, between walls at x = -12 and 12: the undercroft where the ninja starts
(z = 0..28), its cells holding a prisoner whose gate opens; the flooded cistern (z = 28..54),
its water from wall to wall, so that the way on is to swim it (a slipway down into it,
another up out of it) or to hang from the stone course along its west wall and go hand over
hand above the water; and the treasure vault beyond (z = 54..80), where the chain of rings
leads the search round the gold to the chest. The rings lie on the vault's flat floor, past
the last guard (after the first ring the ninja is kinematic: no swimming, no fighting).
"""
from levelkit import (Level, chain, cistern_water, climb_volume, group, guard, kit, ledge, marker,
                      part, patrolling, prisoner, tiles, tuned, wall_line)

INDEX = 8
CISTERN_Z = 41


def vaults():
    out = tiles("HallFloor", (-5, 5), (3, 13, 23), "UndercroftFloor")
    out += tiles("HallFloor", (-5, 5), (59, 69, 79), "VaultFloor")
    out.append(kit("Cistern", [0, 0, CISTERN_Z], name="Cistern"))
    out.append(cistern_water(CISTERN_Z))
    out.append(marker("CisternFarSide", [0, 0, CISTERN_Z + 11]))
    # A stone course along the west wall, 2.6 m up from one rim of the cistern to the other:
    # hung from, it is the other way across, hand over hand above the water.
    out.append(group("WestCourse", [
        part("Course", [-11.55, 2.5, CISTERN_Z], [0.3, 0.2, 22], "stone"),
        ledge("climbObject", [-11.7, 2.6, CISTERN_Z], 22, yaw=-90),
        climb_volume([-10.7, 1.75, CISTERN_Z], [2, 3.5, 24])]))
    out += wall_line("WallW", (-12, 0), (-12, 80))
    out += wall_line("WallE", (12, 0), (12, 80))
    out += wall_line("WallS", (-12, 0), (12, 0))
    out += wall_line("WallN", (-12, 80), (12, 80))
    out += wall_line("VaultDoorWall", (-12, 54), (12, 54), doors=(2, 5))
    out += [kit("CeilingBeam", [0, 0, z], name="Beam_%d" % z) for z in range(6, 79, 8)]
    return out


def undercroft():
    out = [kit("HighStairs", [9, 0, 8.5], 180, name="CellarStairs"),
           kit("Table", [4, 0, 13], name="CellarTable"),
           kit("Bench", [4, 0, 11.9], 0, name="CellarBench")]
    out += [kit("Pillar", [x, 0, z], name="Pillar_%d_%d" % (x, z)) for x in (-4, 4)
            for z in (8, 16, 24)]
    for i, (x, z) in enumerate([(10, 14), (10.6, 15.1), (9.8, 16.3), (-10, 26), (10.4, 26)]):
        out.append(kit("Barrel", [x, 0, z], name="Barrel%d" % (i + 1)))
    out += [kit("Crate", [x, 0, z], i * 30, name="Crate%d" % (i + 1))
            for i, (x, z) in enumerate([(-10, 3), (-8.8, 3.2), (-9.6, 4.3)])]
    out += [kit("WallTorch", [-11.6, 0, z], -90, name="TorchW_%d" % z) for z in (8, 24, 40, 64)]
    out += [kit("WallTorch", [11.6, 0, z], 90, name="TorchE_%d" % z) for z in (20, 40, 64)]
    # The cells on the west wall: a prisoner in the first, the second empty and locked.
    held = kit("PrisonCell", [-9.5, 0, 12], -90, name="PrisonCell")
    held["set"] = {"LockupGate/Door.isKeyExist": True}
    out += [held, kit("PrisonCell", [-9.5, 0, 19], -90, name="EmptyCell"),
            prisoner(INDEX, [-10, 0, 12], 90, "PrisonCell/LockupGate", "PrisonerExit"),
            marker("PrisonerExit", [9, 0, 10]),
            {"name": "HelpUs", "position": [-6, 1, 12], "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [2, 2, 4]}]}]
    return out


def treasure_vault():
    out = [kit("Chest", [0, 0, 77.5], 180, name="TreasureChest"),
           kit("Throne", [0, 0, 78.4], name="ChestDais")]
    for i, (x, z) in enumerate([(-9, 58), (9.5, 60), (-9.5, 70), (9, 74), (-4, 78), (5, 78.5)]):
        out.append(kit("GoldPile", [x, 0, z], i * 60, name="Gold%d" % (i + 1)))
    out += [kit("WeaponRack", [x, 0, 79.5], name="VaultRack_%d" % x) for x in (-9, 9)]
    out += [kit("StandingTorch", [x, 0, 66], name="VaultTorch_%d" % x) for x in (-10, 10)]
    return out


def keepers():
    cellarer = guard("Cellarer", "guard", [4, 0, 11.9], 0)
    tuned([cellarer], isSitting=True)
    watchman = guard("Watchman", "guard", [5, 0, 23], 0)
    vault = guard("VaultGuard", "armed", [5, 0, 58], 180)
    tuned([cellarer, watchman, vault], currentHealth=40)
    return ([cellarer] + patrolling(INDEX, watchman, [[6, 0, 22], [-2, 0, 26]]) + [vault])


def level():
    return Level(INDEX, [0, 0, 3], [12, 0, 0],
                 vaults() + undercroft() + treasure_vault() + keepers()
                 + chain(INDEX, "ChainRing", [[-6, 0, 60], [6, 0, 67], [-5, 0, 72],
                                              [0, 0, 75]]))
