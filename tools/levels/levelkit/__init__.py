"""The level designer's kit: building blocks, the castle's pieces and their looks, people,
goals, and the level and scene writers. A level file imports what it places from here."""
from .blocks import (DARK, GOLD, KIT, STONE, WOOD, group, kit, marker, material, part,  # noqa
                     row, tiles, turned_round)
from .goals import ammo, chain, ring, wave  # noqa
from .level import CHALLENGE_OFFER, Level  # noqa
from .people import (GUARD_KINDS, civilians, guard, guards, patrolling, priest,  # noqa
                     prisoner, tuned)
from .pieces import KIT_PIECES, built  # noqa
from .outdoors import cistern_water, moat_water  # noqa  (and its pieces join the kit)
from . import arena  # noqa: F401  (its pieces join the kit)
from .interior import wall_line  # noqa  (and its pieces join the kit)
from .traversal import (beam, climb_volume, climb_volume_round, climb_wall, face_ledge,  # noqa
                        ledge, water)
from .scene import gameplay_scene  # noqa
