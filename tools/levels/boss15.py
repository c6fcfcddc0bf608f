"""Level 15, the factory boss's arena: one screen, walled, the camera still.
The boss rolls across a flat factory floor; its items (a shower of coins and
the exit door) wait hidden until it dies.

  boss15.py OUT_DIR     writes OUT_DIR/Level15.tmj
"""
import os, sys

sys.path.insert(0, os.path.dirname(__file__))
from tmj import Map

FLOOR = -3.0      # top of the factory floor
ARENA_X = 12.0    # the camera stands here; the view is 16 m wide (9 m high)
HALF = 8.0


def build():
    m = Map(24, 14)
    for name in ("ground", "bounds", "enemies", "items"):
        m.layer(name)
    m.poly("ground", [(0, FLOOR), (24, FLOOR), (24, -7), (0, -7)], "Floor")
    # Raised kerbs at the walls: the floor's edges, and the walls the map needs
    # beyond the arena.
    m.rect("ground", -0.5, 0, 1, 14, "WallLeft")
    m.rect("ground", 24.5, 0, 1, 14, "WallRight")

    start = m.point("bounds", ARENA_X - 5.5, FLOOR + 0.5, "Start")
    # The two bounds frame the arena; in a boss level they become solid walls.
    pmin = m.rect("bounds", ARENA_X - HALF, 0, 1, 14, "PosMin")
    pmax = m.rect("bounds", ARENA_X + HALF, 0, 1, 14, "PosMax")

    m.ellipse("enemies", ARENA_X + 1.5, FLOOR + 0.4, 0.8, "Boss", "BossFactory", totalHealth=8)

    # The reward for the win: coins along the floor and over it, then the door.
    for i in range(10):
        m.ellipse("items", ARENA_X - 6.5 + i * 1.3, FLOOR + 0.45, 0.6, "", "CoinObject")
    for i in range(4):
        m.ellipse("items", ARENA_X - 1.95 + i * 1.3, FLOOR + 1.5, 0.6, "", "CoinObject")
    m.rect("items", ARENA_X + HALF - 1.4, FLOOR + 1.0, 1.2, 2.0, "Exit", tag="Door")

    m.prop("posStartPlayer", start)
    m.prop("posMin", pmin)
    m.prop("posMax", pmax)
    m.prop("levelBoss", True, "bool")
    m.prop("hardLevel", True, "bool")
    m.prop("oneStar", 0.2)
    m.prop("twoStar", 0.4)
    # A door pays no finishing bonus, yet the total counts one of (1 - threeStar):
    # three stars at 0.6 ask for 84 % of the points (the boss and 11 coins).
    m.prop("threeStar", 0.6)
    m.prop("idea", "the factory boss")
    m.prop("rescueCharacter", "CharacterIron")
    return m


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    build().save(os.path.join(out, "Level15.tmj"))
