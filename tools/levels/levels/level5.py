"""Level 5, the spell book: "Takeout 4 captain guards and collect the Spell book.\""""
from levelkit import Level, guards, kit, ring, tuned
from levels.castle import castle


def level():
    # Four captains and the spell book; nine guards in all. The five swordsmen and brawlers
    # hold the courtyard's south half, more than twice their range apart; the captains the
    # north half, beyond their range of every brawler's spot and with open ground south of
    # them to shoot from. The ring waits between the halves, off every way between guards.
    return Level(5, [0, 0, -22], [12, 0, 0], castle(5, with_priest=True)
                 + guards([([-18, 0, 26], 180), ([-19, 0, 35], 180), ([12, 0, 38], 180),
                           ([18, 0, 26], 180)], "captain")
                 + tuned(guards([([-4, 0, 6], 180), ([8, 0, 8], 180), ([-14, 0, 10], 180)],
                                "guard")
                         + guards([([19, 0, 12], 270), ([-6, 0, 16], 180)], "armed"),
                         currentHealth=40)
                 + [kit("SpellBook", [0, 0, 22.5]), ring("GoalRing", [0, 0, 20])])
