"""World 1, levels 1 to 14 and bonus level 1: each level is a course read left
to right; this writes its Tiled map (LevelN.tmj, LevelBonus1.tmj) and the plan
the solver turns into its recorded solution.

  world1.py OUT_DIR [N ...]      (N: 1-14, or b1 for the bonus level)

Every level has one idea (the map's `idea` property), brings in at most one
new element and mixes in the ones before it. A checkpoint is always followed
by at least 8 m of safe ground.
"""
import json, os, sys

sys.path.insert(0, os.path.dirname(__file__))
from tmj import Map, Ref

BOTTOM = -7
COIN, ENEMY, KEY = 10, 50, 30
H = 16  # map height in tiles: y from -8 to 8


class Course:
    def __init__(self, name, idea):
        self.name = name
        self.idea = idea
        self.m = Map(600, H)
        self.x = 0.0
        self.top = -3.0
        self.mass = [(0.0, self.top)]  # outline points of the current land mass
        self.plan = []
        self.total = 0
        self.hard = False
        self.landing = True
        self.bonus = False
        m = self.m
        for layer in ("ground", "bounds", "hazards", "mechanisms", "markers", "items", "goal"):
            m.layer(layer)
        m.rect("ground", -0.5, 0, 1, H, "WallLeft")
        self.start = m.point("bounds", 2, self.top + 0.5, "Start")
        self.pmin = m.rect("bounds", 0.5, 0, 1, H, "PosMin")

    # --- terrain -----------------------------------------------------------
    def _close(self):
        pts = self.mass + [(self.x, self.top), (self.x, BOTTOM), (self.mass[0][0], BOTTOM)]
        clean = []
        for p in pts:
            if not clean or (abs(clean[-1][0] - p[0]) > 1e-6 or abs(clean[-1][1] - p[1]) > 1e-6):
                clean.append(p)
        self.m.poly("ground", clean, "Land")

    def flat(self, length, coins=0, y=0.5, first=None):
        # after a jump the ball is still in the air for a couple of metres
        if first is None:
            first = 2.6 if self.landing else 1.0
        self.landing = False
        if coins:
            # and it leaves the ground up to 3 m before the next jump
            last = length - 3.0
            first = min(first, max(last, 0.5))
            gap = max(last - first, 0) / max(coins - 1, 1)
            for i in range(coins):
                self.coin(self.x + first + i * gap, self.top + y)
        self.x += length

    def coin(self, x, y):
        self.m.ellipse("items", x, y, 0.6, "", "CoinObject")
        self.total += COIN

    def arc(self, x0, width, n, base, rise=1.1):
        """n coins on a jump's arc from x0 over width, base = the ground's top."""
        for i in range(n):
            t = (i + 1) / (n + 1)
            self.coin(x0 + width * t, base + 0.5 + rise * 4 * t * (1 - t))

    def step(self, dy, coins_on_arc=0):
        """A step up (jump) or down (roll off)."""
        if dy > 0:
            self.jump(self.x - 3.0, self.x - 0.3, "step up", gain=COIN * coins_on_arc, past=self.x + 0.4, check=30,
                      above=self.top + dy)
            if coins_on_arc:
                self.arc(self.x - 1.5, 2.0, coins_on_arc, self.top + dy * 0.5)
        self.mass.append((self.x, self.top))
        self.top += dy
        self.mass.append((self.x, self.top))
        self.landing = True

    def stairs(self, dys, tread, coins=1):
        for i, dy in enumerate(dys):
            self.step(dy)
            self.flat(tread[i % len(tread)], coins=coins)

    def slope(self, length, dy, coins=0):
        for i in range(coins):
            t = (i + 0.5) / coins
            self.coin(self.x + t * length, self.top + dy * t + 0.55)
        self.mass.append((self.x, self.top))
        self.x += length
        self.top += dy
        self.mass.append((self.x, self.top))

    def gap(self, width, kind="safe", arc_coins=0, depth=None, land_dy=0.0, plan=True):
        """A hole: "safe" (a shallow floor one can jump out of), "water" or "die"; the far bank may
        be land_dy higher or lower."""
        x0 = self.x
        if plan:
            self.jump(x0 - 1.8, x0 - 0.15, kind + " gap", gain=COIN * arc_coins, past=x0 + width + 0.4, check=40,
                      above=self.top + min(land_dy, 0) - 0.05)
        for i in range(arc_coins):
            self.coin(x0 + width * (i + 1) / (arc_coins + 1), self.top + max(land_dy, 0) + 1.15)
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
        self.top += land_dy
        self.mass = [(self.x, self.top)]
        self.landing = True

    def pool(self, ledges, kind="water", coins=1, depth=2.4):
        """A stretch of water (or abyss) crossed on floating ledges: (gap before, width, rise)."""
        x0 = self.x
        self._close()
        y = self.top
        x = x0
        low = y
        for gap, w, dy in ledges:
            low = min(low, y + dy)
            self.jump(x - 1.8, x - 0.1, kind + " ledge", gain=0, past=x + gap + 0.4, check=32, above=y + dy - 0.05)
            x += gap
            y += dy
            self.ledge(x, y, w)
            if coins and w >= 2.5:
                for i in range(coins):
                    self.coin(x + 1.0 + i * 0.8, y + 0.5)
            x += w
        gap = ledges[-1][0]
        self.jump(x - 1.8, x - 0.1, kind + " bank", past=x + gap + 0.5, check=40, above=y - 0.05)
        x += gap
        if kind == "water":
            # the surface stays half a metre below the lowest ledge
            floor = min(low, y) - depth
            self.m.poly("ground", [(x0, floor), (x, floor), (x, BOTTOM), (x0, BOTTOM)], "PoolFloor")
            self.m.rect("hazards", (x0 + x) / 2, floor + (depth - 0.5) / 2, x - x0, depth - 0.5, "Water", tag="Water")
        else:
            self.m.rect("hazards", (x0 + x) / 2, BOTTOM + 0.5, x - x0, 1, "Abyss", tag="Die")
        self.x = x
        self.top = y
        self.mass = [(self.x, self.top)]
        self.landing = True

    def ledge(self, x, y, w, name="Ledge", t=0.5):
        """A floating ledge, its top at y."""
        self.m.rect("ground", x + w / 2, y - t / 2, w, t, name)

    def trap(self, width=1.0, arc_coins=0):
        x0 = self.x
        self.jump(x0 - 2.0, x0 - 0.3, "spikes", gain=COIN * arc_coins, past=x0 + width + 0.3, check=30)
        self.spikes(x0, width)
        for i in range(arc_coins):
            self.coin(x0 + width * (i + 1) / (arc_coins + 1), self.top + 1.15)
        self.x += width

    def spikes(self, x0, width, y=None):
        y = self.top if y is None else y
        self.m.rect("hazards", x0 + width / 2, y + 0.2, width, 0.4, "Spikes", tag="Trap")

    def jump(self, x0, x1, what, gain=0, **extra):
        item = {"do": "jump", "x0": round(x0, 2), "x1": round(x1, 2), "what": what, "gain": gain}
        item.update(extra)
        self.plan.append(item)

    def roll(self, x0, what, past, waits=None, wait_x=None, jump=True, x1=None, gain=0, check=60, **extra):
        """A timed hazard: hold right through it (or jump somewhere in [x0, x1]), after waiting
        one of `waits` steps at wait_x if need be."""
        item = {"do": "jump", "x0": round(x0, 2), "x1": round(x1 if x1 is not None else x0 + 3, 2), "what": what,
                "gain": gain, "past": round(past, 2), "check": check, "nojump": True, "canjump": jump}
        if waits:
            item["waits"] = waits
            item["wait_x"] = round(wait_x if wait_x is not None else x0 - 1, 2)
        item.update(extra)
        self.plan.append(item)

    # --- things ----------------------------------------------------------------
    def heart(self, dx=1.0):
        self.m.rect("items", self.x + dx, self.top + 0.5, 0.7, 0.7, "", "HeartObject", score=0)

    def key(self, dx=1.0, y=0.5):
        self.m.rect("items", self.x + dx, self.top + y, 0.7, 0.7, "", "KeyObject")
        self.total += KEY

    def stand(self, dx, character="CharacterChuckBolt"):
        """The free-character stand: rolling into it offers the character for a video."""
        self.m.rect("items", self.x + dx, self.top + 0.6, 1.0, 1.2, "Stand", "TryFreeCharacter", character=character)

    def checkpoint(self, dx=1.0, runup=9.0, coins=3):
        """A checkpoint and the safe run-up after it."""
        self.m.rect("hazards", self.x + dx, self.top + 1, 0.6, 2, "CheckPoint", tag="CheckPoint")
        self.flat(runup, coins=coins)

    def snowman(self, dx, span, **kw):
        x = self.x + dx
        l = self.m.point("markers", x - span, self.top + 0.5)
        r = self.m.point("markers", x + 0.5, self.top + 0.5)
        self.m.rect("items", x, self.top + 0.55, 0.8, 1.1, "", "Snowman", pos1=l, pos2=r, **kw)
        self.total += ENEMY
        return x

    def blackroll(self, dx, span, **kw):
        x = self.x + dx
        l = self.m.point("markers", x - span, self.top + 0.5)
        r = self.m.point("markers", x + 0.6, self.top + 0.5)
        self.m.rect("items", x, self.top + 0.5, 1, 1, "", "BlackRoll", checkPoint1=l, checkPoint2=r, **kw)
        self.total += ENEMY
        return x

    def stomp(self, what, x0, x1, **kw):
        self.jump(x0, x1, what, gain=ENEMY, check=80, **kw)

    # --- elements ----------------------------------------------------------------
    def spring(self, dx, land_dy, coins=2, what="spring", over=1.0):
        """A spring dx ahead at the foot of a wall land_dy high: it throws the ball onto the top."""
        self.flat(dx)
        x = self.x + 0.5
        head = self.m.point("markers", x + 0.5, self.top + land_dy + over, "SpringHead")
        self.m.rect("mechanisms", x, self.top + 0.25, 1, 0.5, "Spring", "Springs", posHead=head)
        for i in range(coins):
            self.coin(x + 0.2 + 0.3 * i, self.top + 1.5 + (land_dy - 0.5) * (i + 1) / (coins + 1))
        self.flat(2.0)
        self.plan.append({"do": "jump", "x0": round(x - 3, 2), "x1": round(x - 2.9, 2), "what": what, "nojump": True,
                          "canjump": False, "past": round(self.x + 1.0, 2), "above": self.top + land_dy - 0.1,
                          "check": 60, "gain": COIN * coins})
        self.mass.append((self.x, self.top))
        self.top += land_dy
        self.mass.append((self.x, self.top))

    def mover(self, x, y, w, path, speed=2.0, distance=9.0, name="Platform"):
        self.m.rect("mechanisms", x, y - 0.2, w, 0.4, name, "MoveObject", vtMove=path, speed=speed, distance=distance)

    def ferry(self, width, dy=0.0, plat=2.6, speed=2.5, coins=2, kind="die"):
        """An abyss `width` wide crossed on a platform shuttling between the banks, flush with
        each: roll on, stand still while it carries you, roll off. The far bank is dy higher."""
        x0 = self.x
        cx = x0 + 0.05 + plat / 2
        travel = width - plat - 0.1
        self.mover(cx, self.top, plat, "0,0 %.2f,%.2f" % (travel, dy), speed=speed, distance=width + 8)
        self.plan.append({"do": "board", "what": "board", "wait_x": round(x0 - 1.2, 2), "waits": list(range(0, 500, 5)),
                          "release_x": round(cx - 0.3, 2), "above": self.top - 0.1, "check": 30})
        self.plan.append({"do": "ride", "what": "ride off", "waits": list(range(0, 600, 5)), "past": x0 + width + 0.8,
                          "above": self.top + dy - 0.05, "check": 30})
        for i in range(coins):
            t = (i + 1) / (coins + 1)
            self.coin(cx + travel * t, self.top + dy * t + 0.5)
        self._close()
        if kind == "die":
            self.m.rect("hazards", x0 + width / 2, BOTTOM + 0.5, width, 1, "Abyss", tag="Die")
        self.x = x0 + width
        self.top += dy
        self.mass = [(self.x, self.top)]

    def saw(self, x, y, d=1.4, path=None, speed=3.0):
        kw = {"vtMove": path, "speed": speed} if path else {}
        self.m.ellipse("hazards", x, y, d, "Saw", "Saw", **kw)

    def conveyor(self, length, direction, push=0.2, coins=0):
        self.m.rect("mechanisms", self.x + length / 2, self.top - 0.2, length, 0.4, "Belt", "Conveyor",
                    direction=direction, sliderSpeed=push)
        self.flat(length, coins=coins)

    def hammer(self, x, start=0.0, height=2.0, speed=3.0):
        low = self.m.point("markers", x, self.top + height / 2 + 0.05, "HammerLow")
        self.m.rect("hazards", x, self.top + height / 2 + 4.2, 1.2, height, "Hammer", "HammerCollum", target=low,
                    startTime=start, speed=speed)

    def pendulum(self, x, length=3.2, limit=55.0, speed=1.5, pivot=4.0):
        self.m.rect("hazards", x, self.top + pivot, 0.3, 0.3, "Pendulum", "IronBall", isLimitedRange=True,
                    angleRangeLimit=limit, length=length, speedChain=speed)

    def mace(self, x, length=1.8, speed=2.0, pivot=2.6):
        self.m.rect("hazards", x, self.top + pivot, 0.3, 0.3, "Mace", "IronBall", length=length, speedChain=speed)

    # --- the end ---------------------------------------------------------------------
    def finish(self, one=0.3, two=0.6, three=0.85):
        self.flat(6, coins=2)
        self.m.rect("goal", self.x, self.top + 1.1, 1.4, 2.2, "FinishGate", tag="Door")
        self.flat(8)
        pmax = self.m.rect("bounds", self.x - 0.5, 0, 1, H, "PosMax")
        self._close()
        self.m.rect("ground", self.x + 0.5, 0, 1, H, "WallRight")
        self.m.w = int(self.x + 2)
        m = self.m
        m.prop("posStartPlayer", self.start)
        m.prop("posMin", self.pmin)
        m.prop("posMax", pmax)
        m.prop("oneStar", float(one))
        m.prop("twoStar", float(two))
        m.prop("threeStar", float(three))
        m.prop("idea", self.idea)
        if self.hard:
            m.prop("hardLevel", True, "bool")
        if self.bonus:
            m.prop("levelBonus", True, "bool")


# --- the levels ----------------------------------------------------------------------------

def level1():
    c = Course("Level1", "first roll: steps, hills and little pits")
    c.stand(dx=8)
    c.flat(12, coins=4)
    c.step(0.5)
    c.flat(7, coins=3)
    c.step(0.6)
    c.flat(9, coins=3)
    c.slope(8, -1.1, coins=3)
    c.flat(10, coins=4)
    c.gap(1.8, "safe", arc_coins=1)
    c.flat(11, coins=3)
    c.slope(12, 1.6, coins=4)
    c.flat(5, coins=2)
    c.step(0.5)
    c.flat(6, coins=2)
    c.gap(2.0, "safe", arc_coins=1)
    c.flat(9, coins=3)
    c.slope(6, -2.1, coins=2)
    c.flat(14, coins=5)
    c.checkpoint()
    c.stairs([0.5, 0.6, 0.5, 0.6], [3.5, 4.5, 3.0, 5.5])
    c.flat(6, coins=2)
    c.gap(2.2, "safe", arc_coins=1, land_dy=-0.6)
    c.flat(8, coins=3)
    c.slope(10, -1.6, coins=3)
    c.flat(7, coins=2)
    c.key(dx=3)
    c.flat(9)
    c.slope(9, 1.2, coins=3)
    c.gap(2.4, "safe", arc_coins=2)
    c.flat(10, coins=4)
    c.step(-0.7)
    c.flat(13, coins=4)
    c.slope(7, 1.0, coins=2)
    c.flat(4)
    c.gap(1.6, "safe", arc_coins=1, land_dy=0.4)
    c.flat(12, coins=5)
    c.slope(14, -1.5, coins=4)
    c.flat(8, coins=3)
    c.checkpoint()
    c.slope(8, 1.4, coins=3)
    c.flat(5, coins=2)
    c.gap(2.0, "safe", arc_coins=1, land_dy=0.5)
    c.flat(6, coins=2)
    c.step(0.6)
    c.flat(8, coins=3)
    c.heart(dx=2)
    c.flat(6)
    c.slope(16, -2.2, coins=5)
    c.flat(9, coins=3)
    c.gap(2.6, "safe", arc_coins=2)
    c.flat(15, coins=5)
    c.step(0.4)
    c.flat(5, coins=1)
    c.step(0.5)
    c.flat(11, coins=4)
    c.slope(5, -0.9, coins=1)
    c.flat(12, coins=4)
    return c


def level2():
    c = Course("Level2", "spikes on the climb")
    c.flat(14, coins=4)
    c.trap(1.0, arc_coins=1)
    c.flat(10, coins=3)
    c.step(0.5)
    c.flat(9, coins=2)
    c.trap(1.2, arc_coins=1)
    c.flat(6, coins=2)
    c.step(0.6)
    c.flat(8, coins=2)
    c.step(0.5)
    c.flat(7, coins=2)
    c.trap(1.0)
    c.flat(8, coins=2)
    c.slope(9, -1.6, coins=3)
    c.flat(8, coins=2)
    c.gap(2.2, "safe", arc_coins=1)
    c.flat(7, coins=2)
    c.heart(dx=2)
    c.flat(6)
    c.checkpoint()
    # a spiked pit: a miss costs a hit point, not a life
    x0 = c.x
    c.gap(2.4, "safe", arc_coins=2, depth=1.0)
    c.spikes(x0, 2.4, y=c.top - 1.0)
    c.flat(9, coins=3)
    c.slope(10, 1.5, coins=3)
    c.flat(5, coins=1)
    c.trap(0.8, arc_coins=1)
    c.flat(7, coins=2)
    c.step(0.6)
    c.flat(10, coins=3)
    c.trap(1.4, arc_coins=2)
    c.flat(9, coins=3)
    c.step(-1.2)
    c.flat(6, coins=2)
    c.key(dx=2)
    c.flat(7)
    c.slope(12, 1.0, coins=4)
    c.flat(6, coins=2)
    c.gap(2.0, "die", arc_coins=1)
    c.flat(10, coins=3)
    c.checkpoint()
    # a high bank and a long leap over a spiked pit
    c.step(0.6)
    c.flat(5, coins=1)
    x0 = c.x
    c.gap(2.8, "safe", arc_coins=2, depth=0.9, land_dy=-0.6)
    c.spikes(x0, 2.8, y=c.top + 0.6 - 0.9)
    c.flat(8, coins=3)
    c.flat(5, coins=1)
    c.trap(1.0, arc_coins=1)
    c.flat(4.5)
    c.trap(1.0, arc_coins=1)
    c.flat(9, coins=3)
    c.slope(8, -1.2, coins=2)
    c.flat(6, coins=2)
    c.step(0.5)
    c.flat(8, coins=3)
    c.gap(2.4, "die", arc_coins=1, land_dy=-0.5)
    c.flat(12, coins=4)
    c.step(0.6)
    c.flat(6, coins=2)
    c.trap(1.2, arc_coins=1)
    c.flat(14, coins=4)
    return c


def level3():
    c = Course("Level3", "floating ledges over the water")
    c.flat(14, coins=4)
    c.gap(2.0, "water", arc_coins=1)
    c.flat(9, coins=3)
    c.trap(1.0, arc_coins=1)
    c.flat(8, coins=2)
    c.pool([(2.0, 4.0, 0.0), (2.2, 3.0, 0.4)])
    c.flat(9, coins=3)
    c.slope(8, 1.0, coins=2)
    c.flat(7, coins=2)
    c.key(dx=3)
    c.flat(8)
    c.pool([(1.8, 3.0, -0.3), (2.2, 2.6, 0.0), (2.0, 3.5, 0.5)])
    c.flat(6, coins=2)
    c.checkpoint()
    c.step(0.6)
    c.flat(7, coins=2)
    c.gap(2.4, "water", arc_coins=1, land_dy=-0.4)
    c.flat(8, coins=3)
    c.trap(1.2, arc_coins=1)
    c.flat(6, coins=2)
    c.pool([(2.2, 2.5, 0.5), (2.0, 2.5, 0.5), (2.4, 4.0, -0.6), (1.8, 3.0, 0.0)])
    c.flat(8, coins=3)
    c.heart(dx=2)
    c.slope(10, -1.4, coins=3)
    c.flat(9, coins=3)
    c.checkpoint()
    c.pool([(2.0, 3.0, 0.0), (2.6, 2.5, 0.3)], kind="water")
    c.flat(5, coins=1)
    c.trap(0.8)
    c.flat(7, coins=2)
    c.step(0.5)
    c.flat(6, coins=2)
    c.pool([(2.2, 3.5, 0.4), (2.2, 2.5, -0.4), (2.0, 3.0, 0.5)])
    c.flat(8, coins=3)
    c.key(dx=3)
    c.flat(7)
    c.slope(12, -1.2, coins=4)
    c.flat(12, coins=4)
    return c


def level4():
    c = Course("Level4", "snowmen on the terraces")
    c.flat(16, coins=4)
    c.snowman(dx=9, span=3)
    c.stomp("snowman", c.x + 2, c.x + 7)
    c.flat(13)
    c.flat(5, coins=1)
    c.step(0.6)
    c.flat(8, coins=3)
    c.step(0.6)
    c.flat(14)
    c.snowman(dx=-4, span=3)
    c.stomp("snowman on the terrace", c.x - 12, c.x - 5)
    c.flat(4)
    c.gap(2.2, "water", arc_coins=1)
    c.flat(8, coins=3)
    c.slope(8, -1.2, coins=2)
    c.flat(6, coins=2)
    c.checkpoint()
    c.trap(1.0, arc_coins=1)
    c.flat(7, coins=2)
    c.step(0.5)
    c.flat(12)
    c.snowman(dx=-3, span=4)
    c.stomp("snowman 3", c.x - 11, c.x - 4)
    c.flat(3)
    c.pool([(2.0, 3.5, 0.3), (2.2, 3.0, 0.3)])
    c.flat(14)
    c.snowman(dx=-4, span=3)
    c.stomp("snowman past the pool", c.x - 12, c.x - 5)
    c.flat(3)
    c.heart(dx=1)
    c.flat(4)
    c.slope(10, -1.5, coins=3)
    c.flat(7, coins=2)
    c.checkpoint()
    c.step(0.6)
    c.flat(6, coins=2)
    c.step(0.6)
    c.flat(4, coins=1)
    c.flat(14)
    c.snowman(dx=-4, span=5)
    c.stomp("pacing snowman", c.x - 13, c.x - 4)
    c.flat(9, coins=2)
    c.trap(1.2, arc_coins=1)
    c.flat(8, coins=3)
    c.gap(2.4, "die", arc_coins=1, land_dy=-0.6)
    c.flat(14)
    c.snowman(dx=-4, span=4)
    c.stomp("last snowman", c.x - 12, c.x - 5)
    c.key(dx=2)
    c.flat(6)
    c.slope(10, -0.6, coins=3)
    c.flat(12, coins=4)
    return c


def level5():
    c = Course("Level5", "springs up to the high road")
    c.flat(14, coins=4)
    c.spring(2, 2.0, coins=2)
    c.flat(10, coins=3)
    c.step(-1.0)
    c.flat(8, coins=2)
    c.snowman(dx=6, span=3)
    c.stomp("snowman", c.x + 1, c.x + 5)
    c.flat(11)
    c.flat(5, coins=1)
    c.spring(1.5, 2.6, coins=3)
    c.flat(7, coins=2)
    c.gap(2.2, "die", arc_coins=1)
    c.flat(8, coins=3)
    c.slope(10, -2.0, coins=3)
    c.flat(6, coins=2)
    c.checkpoint()
    c.trap(1.0, arc_coins=1)
    c.flat(5)
    c.spring(1.5, 3.0, coins=3)
    c.flat(6, coins=2)
    c.key(dx=2)
    c.flat(5)
    c.pool([(2.0, 3.5, -0.6), (2.2, 3.0, -0.6), (2.0, 3.5, -0.4)])
    c.flat(8, coins=3)
    c.spring(2, 1.8, coins=2)
    c.flat(5, coins=1)
    c.spring(1.5, 1.8, coins=2)
    c.flat(9, coins=3)
    c.heart(dx=2)
    c.flat(5)
    c.slope(12, -2.4, coins=4)
    c.flat(8, coins=3)
    c.checkpoint()
    c.gap(2.4, "water", arc_coins=1)
    c.flat(7, coins=2)
    c.spring(1.5, 2.4, coins=3)
    c.flat(5)
    c.trap(1.2, arc_coins=1)
    c.flat(9, coins=3)
    c.step(-1.2)
    c.flat(6, coins=2)
    c.snowman(dx=7, span=4)
    c.stomp("snowman below the road", c.x + 2, c.x + 6)
    c.flat(12)
    c.key(dx=2)
    c.flat(5)
    c.slope(10, -1.6, coins=3)
    c.flat(12, coins=4)
    return c


def level6():
    c = Course("Level6", "platforms that ferry over the abyss")
    c.flat(14, coins=4)
    c.ferry(8.0)
    c.flat(10, coins=3)
    c.step(0.5)
    c.flat(7, coins=2)
    c.trap(1.0, arc_coins=1)
    c.flat(8, coins=2)
    c.ferry(6.5, dy=2.0, coins=2)
    c.flat(9, coins=3)
    c.gap(2.2, "die", arc_coins=1, land_dy=-0.5)
    c.flat(8, coins=2)
    c.checkpoint()
    c.spring(1, 1.8, coins=2)
    c.flat(6, coins=2)
    c.ferry(10.0, speed=3.0, coins=3)
    c.flat(8, coins=3)
    c.snowman(dx=6, span=3)
    c.stomp("snowman", c.x + 1, c.x + 5)
    c.flat(11)
    c.slope(10, -2.5, coins=3)
    c.flat(6, coins=2)
    c.checkpoint()
    c.ferry(7.0, dy=-1.2, coins=2)
    c.flat(6, coins=2)
    c.pool([(2.0, 3.0, 0.4), (2.4, 3.0, 0.4)])
    c.flat(7, coins=2)
    c.ferry(9.0, dy=1.5, speed=3.0, coins=3)
    c.flat(8, coins=3)
    c.key(dx=2)
    c.flat(5)
    c.slope(12, -1.6, coins=4)
    c.flat(12, coins=4)
    return c


LEVELS = {"1": level1, "2": level2, "3": level3, "4": level4, "5": level5, "6": level6}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    only = sys.argv[2:] or list(LEVELS)
    for n in only:
        c = LEVELS[n]()
        c.finish()
        c.m.save(os.path.join(out, c.name + ".tmj"))
        with open(os.path.join(out, c.name + ".plan.json"), "w") as f:
            json.dump({"plan": c.plan, "maxSeconds": 120}, f, indent=1)
        print(c.name, "length", round(c.x), "score", c.total, "idea:", c.idea)


if __name__ == "__main__":
    main()
