"""World 1, levels 1 to 5: each level is a course read left to right; this
writes its Tiled map (assets/levels/Level/LevelN.tmj) and the plan the solver
turns into its recorded solution.

  world1.py OUT_DIR
"""
import json, os, sys

sys.path.insert(0, os.path.dirname(__file__))
from tmj import Map

BOTTOM = -7
COIN, ENEMY, KEY = 10, 50, 30


class Course:
    def __init__(self, number, theme=0):
        self.n = number
        self.m = Map(400, 14)
        self.x = 0.0
        self.top = -3.0
        self.mass = [(0.0, self.top)]  # outline points of the current land mass
        self.plan = []
        self.total = 0
        m = self.m
        m.layer("ground")
        m.layer("bounds")
        m.layer("hazards")
        m.layer("markers")
        m.layer("items")
        m.layer("goal")
        m.rect("ground", -0.5, 0, 1, 14, "WallLeft")
        self.start = m.point("bounds", 2, self.top + 0.5, "Start")
        self.pmin = m.rect("bounds", 0.5, 0, 1, 14, "PosMin")

    # --- terrain -----------------------------------------------------------
    def _close(self):
        pts = self.mass + [(self.x, self.top), (self.x, BOTTOM), (self.mass[0][0], BOTTOM)]
        clean = []
        for p in pts:
            if not clean or (abs(clean[-1][0] - p[0]) > 1e-6 or abs(clean[-1][1] - p[1]) > 1e-6):
                clean.append(p)
        self.m.poly("ground", clean, "Land")

    def flat(self, length, coins=0, y=0.5, first=1.0):
        if coins:
            gap = (length - 2 * first) / max(coins - 1, 1)
            for i in range(coins):
                self.coin(self.x + first + i * gap, self.top + y)
        self.x += length

    def coin(self, x, y):
        self.m.ellipse("items", x, y, 0.6, "", "CoinObject")
        self.total += COIN

    def step(self, dy, coins_on_arc=0):
        """A step up (jump) or down (roll off)."""
        if dy > 0:
            self.jump(self.x - 3.0, self.x - 0.3, "step up", gain=COIN * coins_on_arc, past=self.x + 0.4, check=30,
                      above=self.top + dy)
        self.mass.append((self.x, self.top))
        self.top += dy
        self.mass.append((self.x, self.top))

    def slope(self, length, dy, coins=0):
        for i in range(coins):
            t = (i + 0.5) / coins
            self.coin(self.x + t * length, self.top + dy * t + 0.55)
        self.mass.append((self.x, self.top))
        self.x += length
        self.top += dy
        self.mass.append((self.x, self.top))

    def gap(self, width, kind="safe", arc_coins=0, depth=None):
        """A hole: "safe" (a shallow floor one can jump out of), "water" or "die"."""
        x0 = self.x
        self.jump(x0 - 1.6, x0 - 0.15, kind + " gap", gain=COIN * arc_coins, past=x0 + width + 0.4, check=35,
                  above=self.top - 0.05)
        for i in range(arc_coins):
            self.coin(x0 + width * (i + 1) / (arc_coins + 1), self.top + 1.15)
        self._close()
        m = self.m
        if kind == "safe":
            d = depth or 0.7
            m.poly("ground", [(x0, self.top - d), (x0 + width, self.top - d), (x0 + width, BOTTOM), (x0, BOTTOM)], "PitFloor")
        elif kind == "water":
            d = depth or 2.2
            m.poly("ground", [(x0, self.top - d), (x0 + width, self.top - d), (x0 + width, BOTTOM), (x0, BOTTOM)], "PoolFloor")
            m.rect("hazards", x0 + width / 2, self.top - d + (d - 0.5) / 2, width, d - 0.5, "Water", tag="Water")
        else:
            m.rect("hazards", x0 + width / 2, BOTTOM + 0.5, width, 1, "Abyss", tag="Die")
        self.x = x0 + width
        self.mass = [(self.x, self.top)]

    def trap(self, width=1.0, arc_coins=0):
        x0 = self.x
        self.jump(x0 - 2.0, x0 - 0.3, "trap", gain=COIN * arc_coins, past=x0 + width + 0.3, check=30)
        self.m.rect("hazards", x0 + width / 2, self.top + 0.2, width, 0.4, "Spikes", tag="Trap")
        for i in range(arc_coins):
            self.coin(x0 + width * (i + 1) / (arc_coins + 1), self.top + 1.15)
        self.x += width

    def jump(self, x0, x1, what, gain=0, **extra):
        item = {"do": "jump", "x0": round(x0, 2), "x1": round(x1, 2), "what": what, "gain": gain}
        item.update(extra)
        self.plan.append(item)

    # --- things ----------------------------------------------------------------
    def heart(self, dx=1.0):
        self.m.rect("items", self.x + dx, self.top + 0.5, 0.7, 0.7, "", "HeartObject", score=0)

    def key(self, dx=1.0, y=0.5):
        self.m.rect("items", self.x + dx, self.top + y, 0.7, 0.7, "", "KeyObject")
        self.total += KEY

    def checkpoint(self, dx=1.0):
        self.m.rect("hazards", self.x + dx, self.top + 1, 0.6, 2, "CheckPoint", tag="CheckPoint")

    def snowman(self, dx, span, **kw):
        x = self.x + dx
        l = self.m.point("markers", x - span, self.top + 0.5)
        r = self.m.point("markers", x + 0.5, self.top + 0.5)
        self.m.rect("items", x, self.top + 0.65, 0.8, 1.3, "", "Snowman", pos1=l, pos2=r, **kw)
        self.total += ENEMY
        return x

    def blackroll(self, dx, span, **kw):
        x = self.x + dx
        l = self.m.point("markers", x - span, self.top + 0.5)
        r = self.m.point("markers", x + 0.6, self.top + 0.5)
        self.m.rect("items", x, self.top + 0.5, 1, 1, "", "BlackRoll", checkPoint1=l, checkPoint2=r, **kw)
        self.total += ENEMY
        return x

    def caterpillar(self, dx, **kw):
        x = self.x + dx
        self.m.rect("items", x, self.top + 3.7, 0.7, 1.0, "", "Caterpillar", distance=3.2, **kw)
        self.total += ENEMY
        return x

    def bombguy(self, dx, **kw):
        x = self.x + dx
        self.m.rect("items", x, self.top + 0.5, 1, 1, "", "BombGuy", **kw)
        self.total += ENEMY
        return x

    def boomguy(self, dx, **kw):
        x = self.x + dx
        self.m.rect("items", x, self.top + 0.45, 0.9, 0.9, "", "BoomGuy", **kw)
        self.total += ENEMY
        return x

    def bombgold(self, dx):
        x = self.x + dx
        self.m.rect("items", x, self.top + 0.5, 1, 1, "", "BombGold")
        self.total += ENEMY
        return x

    # --- the end ---------------------------------------------------------------------
    def finish(self, one=0.3, two=0.6, three=0.85):
        self.flat(4)
        self.m.rect("goal", self.x, self.top + 1, 1, 2, "Flag", tag="Complete")
        self.flat(8)
        self.m.rect("goal", self.x - 1.5, 0, 1, 14, "Exit", tag="NextLevel")
        pmax = self.m.rect("bounds", self.x - 0.5, 0, 1, 14, "PosMax")
        self._close()
        self.m.rect("ground", self.x + 0.5, 0, 1, 14, "WallRight")
        self.m.w = int(self.x + 2)
        m = self.m
        m.prop("posStartPlayer", self.start)
        m.prop("posMin", self.pmin)
        m.prop("posMax", pmax)
        m.prop("oneStar", float(one))
        m.prop("twoStar", float(two))
        m.prop("threeStar", float(three))


def body1(c):
    c.flat(14, coins=5)
    c.flat(4)
    c.step(0.6)
    c.flat(10, coins=4)
    c.step(-0.6)
    c.flat(10, coins=3)
    c.gap(2.0, "safe", arc_coins=1)
    c.flat(12, coins=4)
    for _ in range(3):
        c.step(0.5)
        c.flat(3, coins=1)
    c.flat(8, coins=3)
    c.step(-1.5)
    c.flat(8, coins=3)
    c.slope(10, 1.0, coins=3)
    c.flat(6, coins=2)
    c.slope(10, -1.0, coins=3)
    c.flat(6)
    c.gap(2.2, "safe", arc_coins=1)
    c.flat(10, coins=4)
    c.step(0.7, coins_on_arc=0)
    c.flat(6, coins=2)
    c.gap(2.4, "safe", arc_coins=1)
    c.flat(8, coins=3)
    c.step(-0.7)
    c.flat(16, coins=6)


def body2(c):
    c.flat(12, coins=4)
    c.trap(1.0, arc_coins=1)
    c.flat(10, coins=3)
    c.heart()
    c.flat(6)
    c.gap(2.0, "safe", arc_coins=1)
    c.flat(10, coins=3)
    c.trap(1.2, arc_coins=1)
    c.flat(8, coins=3)
    c.step(0.6)
    c.flat(8, coins=3)
    c.trap(1.0, arc_coins=1)
    c.flat(8, coins=3)
    c.checkpoint()
    c.flat(6)
    c.gap(2.2, "die", arc_coins=1)
    c.flat(10, coins=3)
    c.trap(1.4, arc_coins=1)
    c.flat(8, coins=2)
    c.step(-0.6)
    c.flat(10, coins=4)
    c.heart()
    c.flat(6)
    c.trap(1.0)
    c.flat(6, coins=2)
    c.gap(2.4, "die", arc_coins=1)
    c.flat(14, coins=5)


def body3(c):
    c.flat(12, coins=4)
    c.key(dx=6)
    c.flat(10)
    c.gap(2.2, "water", arc_coins=1)
    c.flat(10, coins=3)
    c.snowman(dx=7, span=3)
    c.jump(c.x + 1.5, c.x + 5.5, "snowman", gain=ENEMY, check=80)
    c.flat(12)
    c.flat(6, coins=2)
    c.checkpoint()
    c.flat(4)
    c.gap(2.4, "water", arc_coins=1)
    c.flat(8, coins=3)
    c.step(0.6)
    c.key(dx=4, y=0.5)
    c.flat(8, coins=2)
    c.trap(1.0, arc_coins=1)
    c.flat(8, coins=2)
    c.step(-0.6)
    c.flat(8, coins=2)
    c.snowman(dx=9, span=4)
    c.jump(c.x + 3, c.x + 7.5, "snowman 2", gain=ENEMY, check=80)
    c.flat(12)
    c.flat(6, coins=2)
    c.gap(2.0, "water", arc_coins=1)
    c.flat(8, coins=3)
    c.key(dx=3)
    c.flat(8, coins=2)


def body4(c):
    c.flat(12, coins=4)
    c.blackroll(dx=10, span=4)
    c.jump(c.x + 2, c.x + 8, "black roll", gain=ENEMY, check=80)
    c.flat(14)
    c.flat(6, coins=2)
    c.trap(1.2, arc_coins=1)
    c.flat(8, coins=3)
    c.heart()
    c.flat(6)
    c.gap(2.2, "water", arc_coins=1)
    c.flat(8, coins=2)
    c.key(dx=2)
    c.flat(6)
    c.checkpoint()
    c.flat(6)
    c.blackroll(dx=12, span=5)
    c.jump(c.x + 4, c.x + 10, "black roll 2", gain=ENEMY, check=80)
    c.flat(16)
    c.flat(6, coins=2)
    c.gap(2.4, "die", arc_coins=1)
    c.flat(8, coins=3)
    c.step(0.6)
    c.flat(6, coins=2)
    c.trap(1.0, arc_coins=1)
    c.flat(8, coins=2)
    c.snowman(dx=8, span=3)
    c.jump(c.x + 2, c.x + 6.5, "snowman", gain=ENEMY, check=80)
    c.flat(12)
    c.step(-0.6)
    c.flat(10, coins=4)
    c.key(dx=3)
    c.flat(8, coins=2)


def body5(c):
    c.flat(12, coins=4)
    c.caterpillar(dx=9)
    c.plan.append({"do": "wait", "x": round(c.x + 4.5, 2), "steps": 10})
    c.jump(c.x + 5, c.x + 8.5, "caterpillar", gain=ENEMY, check=90, optional=True)
    c.flat(14)
    c.flat(6, coins=2)
    c.gap(2.2, "water", arc_coins=1)
    c.flat(8, coins=3)
    c.bombguy(dx=9)
    c.jump(c.x + 2, c.x + 8, "bomb guy", gain=ENEMY, check=80, optional=True)
    c.flat(14)
    c.flat(6, coins=2)
    c.checkpoint()
    c.flat(4)
    c.heart()
    c.flat(6)
    c.trap(1.2, arc_coins=1)
    c.flat(8, coins=2)
    c.step(1.0)
    c.flat(8, coins=2)
    # the walker waits below a ledge: drop onto it
    c.step(-1.0)
    c.boomguy(dx=2.2)
    c.jump(c.x - 3.0, c.x + 0.5, "boom guy", gain=ENEMY, check=60)
    c.flat(10)
    c.flat(6, coins=2)
    c.bombgold(dx=6)
    c.jump(c.x + 1, c.x + 5, "gold bomb", gain=ENEMY, check=60, optional=True)
    c.flat(10)
    c.gap(2.4, "die", arc_coins=1)
    c.flat(8, coins=3)
    c.key(dx=3)
    c.flat(10, coins=3)


def three_acts(number, body):
    """A level is its course played three times, with a checkpoint before the second and third."""
    c = Course(number)
    for act in range(3):
        if act:
            c.checkpoint()
            c.flat(4)
        body(c)
    c.finish()
    return c


BODIES = [body1, body2, body3, body4, body5]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    only = [int(a) for a in sys.argv[2:]] or range(1, 6)
    for n in only:
        c = three_acts(n, BODIES[n - 1])
        c.m.save(os.path.join(out, "Level%d.tmj" % n))
        with open(os.path.join(out, "Level%d.plan.json" % n), "w") as f:
            json.dump({"plan": c.plan, "maxSeconds": 120}, f, indent=1)
        print("level", n, "length", round(c.x), "score", c.total)


if __name__ == "__main__":
    main()
