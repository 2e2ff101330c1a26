"""Level 3, the royal documents: "Collect the Royal's documents. Eliminate the 6 guards on the
way!\""""
from levelkit import Level, guards, kit, ring, tuned
from levels.castle import castle


def level():
    # The royal documents behind six guards, in the courtyard's north-west corner. The guards
    # stand more than twice their range apart, so they come one at a time, the unarmed ones
    # first; each falls to the blows of a swing or two. The way from one to the next never
    # crosses the ring (entering it early would leave the ninja kinematic, unable to fight).
    return Level(3, [0, 0, -22], [12, 0, 0], castle(3)
                 + tuned(guards([([-4, 0, 8], 180), ([8, 0, 12], 180), ([-12, 0, 18], 180)],
                                "guard")
                         + guards([([12, 0, 22], 180), ([-14, 0, 27], 180), ([14, 0, 34], 180)],
                                  "armed"),
                         currentHealth=40)
                 + [kit("Documents", [-18, 0, 36.5]), ring("GoalRing", [-18, 0, 34])],
                 cut_scene=True)
