"""World 1, levels 1 to 14, and bonus levels 1 to 3: each level is a course read left
to right; this writes its Tiled map (LevelN.tmj, LevelBonusN.tmj) and the plan
the solver turns into its recorded solution.

  world1.py OUT_DIR [N ...]      (N: 1-14, or b1-b3 for the bonus levels)

Every level has one idea (the map's `idea` property), brings in at most one
new element and mixes in the ones before it. A checkpoint is always followed
by at least 8 m of safe ground.
"""
import json, os, sys

sys.path.insert(0, os.path.dirname(__file__))
from tmj import Map, Ref

BOTTOM = -7  # the abyss sensors' band
DEEP = -14  # where the ground reaches down to: deeper than the view ever looks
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
        pts = self.mass + [(self.x, self.top), (self.x, DEEP), (self.mass[0][0], DEEP)]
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
            m.poly("ground", [(x0, self.top - d), (x0 + width, self.top - d), (x0 + width, DEEP), (x0, DEEP)], "PitFloor")
        elif kind == "water":
            d = depth or 2.2
            m.poly("ground", [(x0, self.top - d), (x0 + width, self.top - d), (x0 + width, DEEP), (x0, DEEP)], "PoolFloor")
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
            self.m.poly("ground", [(x0, floor), (x, floor), (x, DEEP), (x0, DEEP)], "PoolFloor")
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

    def blackroll(self, dx, span, away=False, **kw):
        """A black roll patrolling [x - span, x]; `away` starts it at the left end tumbling
        right, so it is long in view before the ball catches it up."""
        x = self.x + dx
        l = self.m.point("markers", x - span, self.top + 0.5)
        r = self.m.point("markers", x + 0.6, self.top + 0.5)
        if away:
            kw["flip"] = -1.0
            x -= span - 0.4
        self.m.rect("items", x, self.top + 0.5, 1, 1, "", "BlackRoll", checkPoint1=l, checkPoint2=r, **kw)
        self.total += ENEMY
        return x

    def stomp(self, what, x0, x1, check=80, **kw):
        self.jump(x0, x1, what, gain=ENEMY, check=check, **kw)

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

    def saw_over(self, d=1.2, arc_coins=1):
        """A blade half sunk in the ground: jump it."""
        x0 = self.x
        self.saw(x0 + d / 2, self.top - 0.1, d)
        self.jump(x0 - 2.2, x0 - 0.2, "saw", gain=COIN * arc_coins, past=x0 + d + 0.4, check=30)
        for i in range(arc_coins):
            self.coin(x0 + d * (i + 1) / (arc_coins + 1), self.top + 1.25)
        self.x += d

    def saw_rising(self, rise=2.4, speed=2.5, d=1.2, gap=3.0, peek=None):
        """A blade rising out of a slot and sinking back: pass while it is down (or hop it).
        With peek its teeth stay that far above the ground while down, so it is always in view."""
        x0 = self.x
        low = self.top - d / 2 - 0.1 if peek is None else self.top - d / 2 + peek
        self.saw(x0 + gap / 2, low, d, path="0,0 0,%.2f" % rise, speed=speed)
        self.roll(x0 - 1.5, "rising saw", past=x0 + gap + 0.5, waits=list(range(0, 200, 4)), wait_x=x0 - 3.0,
                  x1=x0 - 0.2, check=40)
        self.x += gap

    def saw(self, x, y, d=1.4, path=None, speed=3.0):
        kw = {"vtMove": path, "speed": speed} if path else {}
        self.m.ellipse("hazards", x, y, d, "Saw", "Saw", **kw)

    def conveyor(self, length, direction, push=0.2, coins=0):
        self.m.rect("mechanisms", self.x + length / 2, self.top - 0.2, length, 0.4, "Belt", "Conveyor",
                    direction=direction, sliderSpeed=push)
        self.flat(length, coins=coins)

    def hammers(self, xs, starts, gap_after=9.0, coins=1, **kw):
        """Hammer columns slamming onto the path: pass between the blows."""
        x0 = self.x
        for x, st in zip(xs, starts):
            self.hammer(x0 + x, start=st, **kw)
        for i in range(coins):
            self.coin(x0 + xs[0] + 1.2 + i, self.top + 0.5)
        span = xs[-1] + 1.5
        self.roll(x0 - 2.0, "hammers", past=x0 + span + 0.5, waits=list(range(0, 260, 5)), wait_x=x0 - 4.0,
                  x1=x0 - 0.5, check=int(span / 9 * 50) + 40)
        self.x += span

    def pendulums(self, xs, speed=1.5, limit=55.0, span=None, coins=1):
        x0 = self.x
        for x in xs:
            self.pendulum(x0 + x, speed=speed, limit=limit)
        for i in range(coins):
            self.coin(x0 + xs[0] + 1.5 + i, self.top + 0.5)
        span = span or xs[-1] + 2.5
        self.roll(x0 - 2.0, "pendulums", past=x0 + span, waits=list(range(0, 260, 4)), wait_x=x0 - 4.0,
                  x1=x0 - 0.3, check=int(span / 9 * 50) + 40)
        self.x += span

    def lift(self, drop, tunnel=10.0, coins=3):
        """A lift flush with the path in a shaft: rolling onto it throws its lever and it takes
        the ball drop metres down, where a tunnel leads on under the high ground."""
        x0 = self.x
        w = 3.0
        high, low = self.top, self.top - drop
        self._close()
        o = "mechanisms"
        pulley = self.m.ellipse(o, x0 + w / 2, high + 3.0, 1.2, "Pulley", "WheelBig", speed=0.0)
        top = self.m.point("markers", x0 + w / 2, high - 0.2, "LiftTop")
        bottom = self.m.point("markers", x0 + w / 2, low - 0.2, "LiftBottom")
        lift = self.m.rect(o, x0 + w / 2, high - 0.2, w - 0.1, 0.4, "Lift", "Elevator", start=top, end=bottom,
                           wheel=pulley, speed=4.0)
        self.m.rect(o, x0 + 0.8, high + 0.75, 0.4, 1.5, "Lever", "AxisRemote", elevator=lift)
        # the ceiling over the tunnel and the ground below
        self.m.poly("ground", [(x0 + w, high), (x0 + w + tunnel, high), (x0 + w + tunnel, low + 2.0), (x0 + w, low + 2.0)],
                    "TunnelRoof")
        self.x = x0
        self.top = low - 0.4
        self.mass = [(x0, self.top)]
        self.x = x0 + w
        self.mass.append((self.x, self.top))
        self.top = low
        self.mass.append((self.x, self.top))
        self.plan.append({"do": "jump", "x0": round(x0 - 1.0, 2), "x1": round(x0 - 0.9, 2), "what": "lift",
                          "nojump": True, "canjump": False, "past": round(x0 + w + 2.0, 2), "above": low - 0.1,
                          "check": 140})
        self.landing = True
        self.flat(tunnel, coins=coins)

    def boat(self, width, coins=3, depth=2.6):
        """A lake crossed by boat: it sails while the ball, held right, is aboard."""
        x0 = self.x
        self._close()
        floor = self.top - depth
        self.m.poly("ground", [(x0, floor), (x0 + width, floor), (x0 + width, DEEP), (x0, DEEP)], "LakeBed")
        self.m.rect("hazards", x0 + width / 2, floor + (depth - 0.4) / 2, width, depth - 0.4, "Water", tag="Water")
        self.m.rect("mechanisms", x0 + 1.55, self.top - 0.15, 3, 0.3, "Boat", "Boat")
        for i in range(coins):
            self.coin(x0 + (width * (i + 1)) / (coins + 1), self.top + 0.6)
        self.plan.append({"do": "jump", "x0": round(x0 - 1.0, 2), "x1": round(x0 - 0.9, 2), "what": "boat",
                          "nojump": True, "canjump": False, "past": round(x0 + width + 1.0, 2), "above": self.top - 0.1,
                          "check": int(width / 4 * 50) + 80, "gain": COIN * coins})
        self.x = x0 + width
        self.mass = [(self.x, self.top)]
        self.landing = True

    def portal(self, wall, dy=0.0, after=2.0):
        """A wall too high to jump, and a portal before it that sends the ball past it
        (dy higher or lower than here)."""
        x0 = self.x
        a, b = self.m.next_id, self.m.next_id + 1
        self.m.rect("mechanisms", x0 + 0.5, self.top + 0.8, 1, 1.6, "PortalIn", "Portal", portal=Ref(b))
        self.m.rect("mechanisms", x0 + 2.0 + wall + after, self.top + dy + 0.8, 1, 1.6, "PortalOut", "Portal", portal=Ref(a))
        self.plan.append({"do": "jump", "x0": round(x0 - 1.0, 2), "x1": round(x0 - 0.9, 2), "what": "portal",
                          "nojump": True, "canjump": False, "past": round(x0 + 2.0 + wall + after + 1.0, 2),
                          "above": self.top + dy - 0.1, "check": 40})
        self.x = x0 + 1.6
        self.mass.append((self.x, self.top))
        self.mass.append((self.x, self.top + 6.0))
        self.mass.append((self.x + wall, self.top + 6.0))
        self.x += wall
        self.mass.append((self.x, self.top + dy))
        self.top += dy
        self.landing = True
        self.x = x0 + 2.0 + wall + after
        self.flat(0.01)

    def hammer(self, x, start=0.0, height=2.0, speed=3.0):
        low = self.m.point("markers", x, self.top + height / 2 + 0.05, "HammerLow")
        # its head rests 3.3 m up, inside the view, so the player sees every blow coming
        self.m.rect("hazards", x, self.top + height / 2 + 3.3, 1.2, height, "Hammer", "HammerCollum", target=low,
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
    c.stand(dx=13.5)  # rolled into without a jump, a second or so from the start
    c.flat(16, coins=5)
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
    c.heart(dx=5)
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
    c.snowman(dx=6, span=3, distance=9.0)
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


def level7():
    c = Course("Level7", "conveyor belts, with and against the run")
    c.flat(14, coins=4)
    c.conveyor(10, 1, coins=3)
    c.gap(3.0, "safe", arc_coins=2)
    c.flat(8, coins=2)
    c.step(0.5)
    c.flat(5)
    c.conveyor(12, 0, coins=4)
    c.flat(6)
    c.trap(1.0, arc_coins=1)
    c.flat(8, coins=2)
    c.checkpoint()
    c.conveyor(8, 1, push=0.25, coins=2)
    c.gap(3.2, "die", arc_coins=2)
    c.flat(6, coins=2)
    c.spring(1.5, 2.0, coins=2)
    c.flat(4)
    c.conveyor(9, 0, coins=3)
    c.flat(5)
    c.pool([(2.0, 3.0, -0.5), (2.2, 3.5, -0.5)])
    c.flat(8, coins=3)
    c.heart(dx=3)
    c.flat(6)
    c.slope(8, -1.0, coins=2)
    c.flat(6, coins=2)
    c.checkpoint()
    c.conveyor(14, 0, push=0.15, coins=4)
    c.snowman(dx=8, span=3)
    c.stomp("snowman past the belt", c.x + 3, c.x + 7)
    c.flat(13)
    c.flat(4)
    c.conveyor(7, 1, coins=2)
    c.ferry(7.5, coins=2)
    c.flat(9, coins=3)
    c.key(dx=2)
    c.flat(5)
    c.slope(10, -1.0, coins=3)
    c.flat(10, coins=4)
    return c


def level8():
    c = Course("Level8", "saws on the climb")
    c.hard = True
    c.flat(14, coins=4)
    c.saw_over()
    c.flat(9, coins=3)
    c.step(0.5)
    c.flat(8, coins=2)
    c.saw_over(1.4, arc_coins=1)
    c.flat(7, coins=2)
    c.step(0.6)
    c.flat(6)
    c.saw_rising()
    c.flat(8, coins=3)
    c.checkpoint()
    c.spring(1.5, 2.0, coins=2)
    c.flat(7, coins=2)
    c.saw_over(1.2, arc_coins=1)
    c.flat(6)
    c.saw_rising(rise=2.6, speed=3.0)
    c.flat(6, coins=2)
    c.ferry(7.0, dy=1.5, coins=2)
    c.flat(8, coins=3)
    c.heart(dx=3)
    c.flat(6)
    c.slope(8, -1.4, coins=2)
    c.flat(5)
    c.checkpoint()
    c.trap(1.0, arc_coins=1)
    c.flat(5)
    c.saw_over(1.4, arc_coins=1)
    c.flat(4.5)
    c.saw_over(1.2, arc_coins=1)
    c.flat(7, coins=2)
    c.step(0.6)
    c.flat(6, coins=2)
    c.pool([(2.0, 3.0, 0.4), (2.2, 3.5, 0.4)])
    c.flat(7)
    c.saw_rising(rise=2.4, speed=2.0, gap=3.5)
    c.flat(6, coins=2)
    c.key(dx=2)
    c.flat(6)
    c.checkpoint()
    c.snowman(dx=3, span=3)
    c.stomp("snowman", c.x - 2, c.x + 2)
    c.flat(10)
    c.saw_rising(rise=2.8, speed=3.0)
    c.flat(4)
    c.saw_over(1.2, arc_coins=1)
    c.flat(8, coins=3)
    c.slope(10, -1.6, coins=3)
    c.flat(12, coins=4)
    return c


def level9():
    c = Course("Level9", "lifts down into the mine")
    c.flat(10, coins=3)
    c.spring(1.5, 2.4, coins=2)
    c.flat(8, coins=3)
    c.lift(3.2, tunnel=12, coins=4)
    c.flat(6, coins=2)
    c.step(0.5)
    c.flat(7, coins=2)
    c.trap(1.0, arc_coins=1)
    c.flat(8, coins=2)
    c.checkpoint()
    c.spring(1.5, 3.0, coins=3)
    c.flat(7, coins=2)
    c.gap(2.2, "die", arc_coins=1)
    c.flat(6, coins=2)
    c.lift(3.5, tunnel=10, coins=3)
    c.flat(5)
    c.snowman(dx=5, span=3, distance=9.0)
    c.stomp("snowman in the mine", c.x + 0.5, c.x + 4.5)
    c.flat(11)
    c.key(dx=2)
    c.flat(5)
    c.checkpoint()
    c.spring(1.5, 2.2, coins=2)
    c.flat(5, coins=1)
    c.ferry(7.0, dy=1.2, coins=2)
    c.flat(6, coins=2)
    c.lift(4.0, tunnel=14, coins=5)
    c.flat(4)
    c.saw_over(1.2, arc_coins=1)
    c.flat(8, coins=3)
    c.heart(dx=2)
    c.flat(5)
    c.slope(8, -0.8, coins=2)
    c.flat(10, coins=4)
    return c


def level10():
    c = Course("Level10", "black rolls tumbling in the valleys")
    c.flat(12, coins=4)
    c.slope(6, -1.5, coins=2)
    c.flat(14)
    c.blackroll(dx=-3, span=4, speed=2, away=True)
    c.stomp("black roll in the first valley", c.x - 11, c.x - 3)
    c.slope(6, 1.5, coins=2)
    c.flat(8, coins=2)
    c.saw_over(1.2, arc_coins=1)
    c.flat(8, coins=2)
    c.slope(5, -1.2, coins=1)
    c.flat(6)
    c.pool([(2.0, 3.0, 0.0), (2.2, 3.5, 0.0)])
    c.flat(14)
    c.blackroll(dx=-4, span=5, speed=2, away=True)
    c.stomp("black roll past the pool", c.x - 12, c.x - 3)
    c.flat(4)
    c.checkpoint()
    c.spring(1.0, 2.2, coins=2)
    c.flat(6, coins=2)
    c.slope(7, -2.0, coins=2)
    c.flat(15)
    c.blackroll(dx=-4, span=6, speed=2, away=True)
    c.stomp("black roll below the spring", c.x - 13, c.x - 3)
    c.flat(3)
    c.slope(6, 1.0, coins=2)
    c.flat(5)
    c.ferry(7.5, coins=2)
    c.flat(7, coins=2)
    c.heart(dx=2)
    c.flat(5)
    c.checkpoint()
    c.slope(9, -2.2, coins=3)
    c.flat(5, coins=1)
    c.flat(13)
    c.blackroll(dx=-4, span=6, speed=2, away=True)
    c.stomp("black roll in the deep valley", c.x - 13, c.x - 4)
    c.flat(4)
    c.saw_rising()
    c.flat(6, coins=2)
    c.slope(8, 1.4, coins=3)
    c.flat(6)
    c.key(dx=2)
    c.flat(6)
    c.trap(1.2, arc_coins=1)
    c.flat(8, coins=3)
    c.slope(10, -1.2, coins=3)
    c.flat(12, coins=4)
    return c


def level11():
    c = Course("Level11", "pendulums swinging over the bridges")
    c.flat(14, coins=4)
    c.pendulums([3.0])
    c.flat(9, coins=3)
    c.step(0.5)
    c.flat(8, coins=2)
    c.pendulums([2.5, 7.0], speed=1.2)
    c.flat(7, coins=2)
    c.gap(2.2, "die", arc_coins=1)
    c.flat(8, coins=2)
    c.checkpoint()
    c.spring(1.0, 2.0, coins=2)
    c.flat(5, coins=1)
    c.pendulums([3.0], speed=1.8, limit=65.0)
    c.flat(5)
    c.saw_over(1.2, arc_coins=1)
    c.flat(8, coins=2)
    c.ferry(7.0, dy=-1.0, coins=2)
    c.flat(6)
    c.pendulums([2.5, 6.5, 10.5], speed=1.4)
    c.flat(6, coins=2)
    c.heart(dx=2)
    c.flat(5)
    c.checkpoint()
    c.blackroll(dx=4, span=3, speed=2, away=True)
    c.stomp("black roll", c.x - 1, c.x + 3.5)
    c.flat(12)
    c.pendulums([3.0], speed=2.0, limit=50.0)
    c.flat(5)
    c.pool([(2.0, 3.0, 0.3), (2.2, 3.0, 0.3)])
    c.flat(6)
    c.pendulums([3.0, 7.5], speed=1.6, limit=60.0)
    c.flat(7, coins=2)
    c.key(dx=2)
    c.flat(5)
    c.slope(10, -1.2, coins=3)
    c.flat(12, coins=4)
    return c


def level12():
    c = Course("Level12", "hammer columns in the factory corridor")
    c.flat(14, coins=4)
    c.hammers([3.0], [0.5])
    c.flat(9, coins=3)
    c.step(0.5)
    c.flat(6, coins=2)
    c.hammers([2.5, 6.0], [0.2, 1.2])
    c.flat(7, coins=2)
    c.conveyor(8, 1, coins=2)
    c.gap(3.0, "die", arc_coins=2)
    c.flat(8, coins=2)
    c.checkpoint()
    c.hammers([3.0, 6.5, 10.0], [0.0, 0.8, 1.6])
    c.flat(6, coins=2)
    c.spring(1.0, 2.0, coins=2)
    c.flat(5)
    c.saw_rising()
    c.flat(5)
    c.hammers([2.5], [0.3], speed=4.0)
    c.flat(7, coins=2)
    c.heart(dx=2)
    c.flat(5)
    c.checkpoint()
    c.conveyor(10, 0, coins=3)
    c.hammers([2.5, 6.0], [0.6, 0.0])
    c.flat(6, coins=2)
    c.ferry(7.0, dy=1.0, coins=2)
    c.flat(5)
    c.pendulums([3.0], speed=1.5)
    c.flat(5)
    c.hammers([2.5, 5.5, 8.5], [0.0, 0.5, 1.0], speed=4.0)
    c.flat(7, coins=2)
    c.key(dx=2)
    c.flat(5)
    c.slope(10, -1.0, coins=3)
    c.flat(12, coins=4)
    return c


def level13():
    c = Course("Level13", "boats across the lakes")
    c.flat(14, coins=4)
    c.boat(12, coins=3)
    c.flat(9, coins=3)
    c.step(0.5)
    c.flat(6, coins=2)
    c.boat(16, coins=4)
    c.flat(8, coins=2)
    c.pendulums([3.0], speed=1.4)
    c.flat(7, coins=2)
    c.checkpoint()
    c.boat(20, coins=5)
    c.flat(6, coins=2)
    c.spring(1.0, 1.8, coins=2)
    c.flat(8, coins=3)
    c.heart(dx=2)
    c.flat(5)
    c.slope(8, -1.8, coins=2)
    c.flat(4)
    c.boat(14, coins=4)
    c.flat(8, coins=2)
    c.key(dx=2)
    c.flat(6)
    c.slope(10, -0.5, coins=3)
    c.flat(12, coins=4)
    return c


def level14():
    c = Course("Level14", "portals past the walls")
    c.flat(14, coins=4)
    c.portal(2.0)
    c.flat(9, coins=3)
    c.saw_over(1.2, arc_coins=1)
    c.flat(8, coins=2)
    c.portal(1.5, dy=2.0)
    c.flat(8, coins=3)
    c.step(-1.0)
    c.flat(6, coins=2)
    c.hammers([2.5, 6.0], [0.3, 1.1])
    c.flat(8, coins=2)
    c.checkpoint()
    c.portal(2.5, dy=-1.0)
    c.flat(8, coins=3)
    c.ferry(7.0, dy=1.5, coins=2)
    c.flat(5)
    c.pendulums([3.0], speed=1.6)
    c.flat(5)
    c.portal(2.0, dy=1.0)
    c.flat(7, coins=2)
    c.heart(dx=2)
    c.flat(5)
    c.checkpoint()
    c.saw_rising(peek=0.35)
    c.flat(5)
    c.blackroll(dx=7, span=3, speed=2, away=True)
    c.stomp("black roll", c.x + 2, c.x + 6.5)
    c.flat(12)
    c.portal(3.0, dy=-1.5)
    c.flat(6, coins=2)
    c.conveyor(8, 1, coins=2)
    c.gap(3.0, "die", arc_coins=2)
    c.flat(7, coins=2)
    c.key(dx=2)
    c.flat(5)
    c.slope(10, -0.8, coins=3)
    c.flat(12, coins=4)
    return c


def bonus1():
    c = Course("LevelBonus1", "coin rain on the springs")
    c.bonus = True
    c.flat(10, coins=5)
    c.spring(1.0, 2.0, coins=3)
    c.flat(8, coins=7)
    c.step(-1.0)
    c.flat(6, coins=5)
    c.spring(1.0, 2.5, coins=3)
    c.flat(8, coins=7)
    c.slope(10, -2.5, coins=8)
    c.flat(6, coins=5)
    c.spring(1.0, 1.8, coins=3)
    c.flat(9, coins=8)
    c.slope(8, -1.8, coins=6)
    c.flat(12, coins=9)
    return c


def bonus2():
    c = Course("LevelBonus2", "a coin stream over the ferries")
    c.bonus = True
    c.flat(10, coins=6)
    c.ferry(9.0, coins=6)
    c.flat(8, coins=6)
    c.spring(1.0, 1.6, coins=3)
    c.flat(6, coins=5)
    c.ferry(10.0, dy=-1.0, coins=7)
    c.flat(12, coins=9)
    return c


def bonus3():
    c = Course("LevelBonus3", "the coin slide down the long hill")
    c.bonus = True
    c.flat(8, coins=5)
    c.spring(1.0, 2.6, coins=3)
    c.flat(4, coins=2)
    c.slope(14, -2.0, coins=10)
    c.conveyor(10, 1, coins=7)
    c.gap(3.0, "safe", arc_coins=3)
    c.flat(6, coins=4)
    c.slope(12, -1.8, coins=9)
    c.flat(12, coins=9)
    return c


# --- the last act of each level: its idea at its hardest --------------------------------------

def act2(c):
    c.checkpoint()
    for dy, tread, w in ((0.5, 5.0, 1.0), (0.6, 6.0, 1.3), (0.4, 5.5, 0.9)):
        c.step(dy)
        c.flat(tread - 3.0)
        c.flat(3.0)
        c.trap(w, arc_coins=1)
    c.flat(8, coins=3)
    c.slope(9, -1.8, coins=3)
    c.flat(7, coins=2)
    x0 = c.x
    c.gap(2.6, "safe", arc_coins=2, depth=1.0)
    c.spikes(x0, 2.6, y=c.top - 1.0)
    c.flat(10, coins=3)


def act3(c):
    c.checkpoint()
    c.pool([(1.8, 2.5, 0.5), (2.0, 2.5, 0.5), (2.2, 3.0, 0.5), (2.4, 3.5, -0.7), (2.0, 2.5, -0.5), (2.2, 4.0, 0.0)])
    c.flat(7, coins=2)
    c.trap(1.0, arc_coins=1)
    c.flat(9, coins=3)
    c.gap(2.6, "water", arc_coins=2, land_dy=0.5)
    c.flat(8, coins=3)


def act4(c):
    c.checkpoint()
    c.step(0.6)
    c.flat(16)
    c.snowman(dx=-6, span=4, speed=1.2)
    c.stomp("snowman on the high terrace", c.x - 14, c.x - 6)
    c.flat(4, coins=1)
    c.pool([(2.0, 4.0, -0.4), (2.2, 3.0, 0.0)])
    c.flat(24)
    c.snowman(dx=-16, span=2)
    c.stomp("first of the pair", c.x - 23, c.x - 16, check=40)
    c.snowman(dx=-4, span=2)
    c.stomp("second of the pair", c.x - 12, c.x - 4)
    c.flat(9, coins=3)


def act5(c):
    c.checkpoint()
    c.spring(1.0, 1.6, coins=2)
    c.flat(6, coins=2)
    c.gap(2.4, "die", arc_coins=1)
    c.flat(5)
    c.spring(1.0, 2.8, coins=3)
    c.flat(9, coins=3)
    c.trap(1.2, arc_coins=1)
    c.flat(7, coins=2)
    c.slope(14, -3.2, coins=5)
    c.flat(8, coins=3)


def act6(c):
    c.checkpoint()
    c.trap(1.0, arc_coins=1)
    c.flat(6, coins=1)
    c.ferry(11.0, dy=1.0, speed=3.2, coins=3)
    c.flat(5)
    c.ferry(8.0, dy=1.5, speed=2.8, coins=2)
    c.flat(8, coins=3)
    c.gap(2.4, "die", arc_coins=1, land_dy=-0.8)
    c.flat(9, coins=3)
    c.slope(10, -2.2, coins=3)
    c.flat(8, coins=3)


def act7(c):
    c.checkpoint()
    c.conveyor(12, 0, push=0.22, coins=3)
    c.trap(1.0, arc_coins=1)
    c.flat(5)
    c.conveyor(9, 1, push=0.3, coins=2)
    c.gap(3.4, "die", arc_coins=2, land_dy=-0.5)
    c.flat(7, coins=2)
    c.step(0.6)
    c.conveyor(6, 0, coins=2)
    c.flat(4)
    c.pool([(2.0, 3.0, 0.3), (2.2, 2.8, 0.3)])
    c.flat(9, coins=3)


def act8(c):
    c.checkpoint()
    c.saw_rising(rise=2.6, speed=2.5, gap=3.2)
    c.flat(3.5)
    c.saw_rising(rise=2.6, speed=3.2, gap=3.2)
    c.flat(7, coins=2)
    c.spring(1.0, 2.2, coins=2)
    c.flat(5)
    c.saw_over(1.4, arc_coins=1)
    c.flat(6, coins=2)
    c.ferry(8.0, dy=-1.2, coins=2)
    c.flat(5)
    c.saw_over(1.2, arc_coins=1)
    c.flat(9, coins=3)


def act9(c):
    c.checkpoint()
    c.spring(1.0, 2.6, coins=3)
    c.flat(6, coins=2)
    c.trap(1.0, arc_coins=1)
    c.flat(6)
    c.lift(3.4, tunnel=16, coins=0)
    x_saw = c.x - 8
    c.saw(x_saw + 0.6, c.top - 0.1, 1.2)
    for i in range(3):
        c.coin(c.x - 15 + i * 1.5, c.top + 0.5)
    # the hop over the tunnel's blade
    c.plan.insert(len(c.plan), {"do": "jump", "x0": round(x_saw - 2.2, 2), "x1": round(x_saw - 0.2, 2), "what": "saw in the tunnel",
                                "gain": 0, "past": round(x_saw + 1.6, 2), "check": 30})
    c.flat(6, coins=2)
    c.step(0.5)
    c.flat(8, coins=3)


def act10(c):
    c.checkpoint()
    c.slope(6, 1.5, coins=2)
    c.flat(4)
    c.slope(8, -1.2, coins=2)
    c.flat(24)
    c.blackroll(dx=-16, span=4, speed=2, away=True)
    c.stomp("first black roll of the twin valley", c.x - 23, c.x - 15, check=40)
    c.blackroll(dx=-4, span=5, speed=2, away=True)
    c.stomp("second black roll of the twin valley", c.x - 12, c.x - 3)
    c.flat(3)
    c.slope(8, 1.8, coins=3)
    c.flat(5)
    c.gap(2.4, "die", arc_coins=1)
    c.flat(9, coins=3)


def act11(c):
    c.checkpoint()
    c.pendulums([4.0, 7.5, 11.0, 14.5], speed=1.5, limit=60.0)
    c.flat(6, coins=2)
    c.gap(2.2, "die", arc_coins=1)
    c.flat(5)
    c.mace(c.x + 3.0)
    c.roll(c.x - 2.0, "mace", past=c.x + 6.0, waits=list(range(0, 260, 4)), wait_x=c.x - 4.0, x1=c.x - 0.3, check=80)
    c.flat(6)
    c.flat(6, coins=2)
    c.ferry(7.5, coins=2)
    c.flat(9, coins=3)


def act12(c):
    c.checkpoint()
    c.conveyor(9, 1, coins=2)
    c.hammers([2.5, 5.5], [0.0, 0.7], speed=4.0)
    c.flat(5)
    c.gap(2.4, "die", arc_coins=1)
    c.flat(6)
    c.hammers([2.5, 6.0, 9.5, 13.0], [0.0, 0.6, 1.2, 1.8], speed=3.5)
    c.flat(6, coins=2)
    c.step(0.6)
    c.flat(9, coins=3)


def act13(c):
    c.checkpoint()
    c.boat(24, coins=6)
    c.flat(9, coins=3)
    c.gap(2.4, "die", arc_coins=1)
    c.flat(6)
    c.spring(1.0, 2.0, coins=2)
    c.flat(5)
    c.boat(18, coins=4)
    c.flat(9, coins=3)


def act14(c):
    c.checkpoint()
    c.portal(2.0, dy=2.5)
    c.flat(6, coins=2)
    c.saw_rising(rise=2.6, speed=3.0, peek=0.35)
    c.flat(5)
    c.ferry(8.0, dy=-1.5, coins=2)
    c.flat(5)
    c.portal(2.5, dy=-1.0)
    c.flat(12, coins=2)
    c.hammers([2.5, 6.0], [0.5, 0.0], speed=3.5)
    c.flat(9, coins=3)


ACTS = {"2": act2, "3": act3, "4": act4, "5": act5, "6": act6, "7": act7, "8": act8, "9": act9, "10": act10,
        "11": act11, "12": act12, "13": act13, "14": act14}


LEVELS = {"1": level1, "2": level2, "3": level3, "4": level4, "5": level5, "6": level6, "7": level7, "8": level8, "9": level9,
          "10": level10, "11": level11, "12": level12, "13": level13, "14": level14, "b1": bonus1, "b2": bonus2, "b3": bonus3}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    only = sys.argv[2:] or list(LEVELS)
    for n in only:
        c = LEVELS[n]()
        if n in ACTS:
            ACTS[n](c)
        c.finish()
        c.m.save(os.path.join(out, c.name + ".tmj"))
        with open(os.path.join(out, c.name + ".plan.json"), "w") as f:
            json.dump({"plan": c.plan, "maxSeconds": 120}, f, indent=1)
        print(c.name, "length", round(c.x), "score", c.total, "idea:", c.idea)


if __name__ == "__main__":
    main()
