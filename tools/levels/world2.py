"""World 2, levels 16 to 18: world 1's course vocabulary (world1.Course) with the
shooting enemies added, one brought in per level.

  world2.py OUT_DIR [N ...]      (N: 16-18)

Every shot flies straight and slowly enough to be jumped or waited out: a
turtle's every 2.8 s at 6 m/s along the path, a candy's sweet every 3 s at
6 m/s aimed where the ball is, a bamboo gun's every 4 s.
"""
import json, os, sys

sys.path.insert(0, os.path.dirname(__file__))
from world1 import Course, ENEMY


class Course2(Course):
    def checkpoint(self, dx=1.0, runup=10.0, coins=3):
        # a metre more than the least run-up, so a spike right after it keeps clear
        super().checkpoint(dx, runup, coins)

    def turtle(self, dx, what="turtle", window=(6.0, 1.2), check=70):
        """A shooting turtle dx ahead, facing the ball: its shots fly along the path, so the
        jump that clears a shot comes down on its shell."""
        x = self.x + dx
        self.m.rect("items", x, self.top + 0.4, 1.0, 0.8, "Turtle", "Turtle")
        self.total += ENEMY
        self.stomp(what, x - window[0], x - window[1], check=check, past=x + 1.0)
        return x

    def walker(self, dx, span, what="patrolling turtle", window=(7.0, 1.5)):
        """A turtle patrolling [x - span, x], starting at its right end walking left."""
        x = self.x + dx
        l = self.m.point("markers", x - span, self.top + 0.4)
        r = self.m.point("markers", x + 0.2, self.top + 0.4)
        self.m.rect("items", x, self.top + 0.4, 1.0, 0.8, "Walker", "Turtle", canMove=True, posStart=l, posEnd=r)
        self.total += ENEMY
        self.stomp(what, x - span - window[0], x - window[1], check=80)
        return x

    def candy(self, dx, what="candy", window=(9.0, 4.0), y=None):
        """A candy thrower dx ahead: once the ball is within 10 m it throws at it, so the ball
        hops the sweet first, then comes down on the candy before the next throw."""
        x = self.x + dx
        top = self.top if y is None else y
        self.m.rect("items", x, top + 0.4, 0.8, 0.8, "Candy", "Candy")
        self.total += ENEMY
        self.jump(x - window[0], x - window[1], what + "'s sweet", past=x - window[1] + 1.0, check=40)
        self.stomp(what, x - window[1] + 0.5, x - 0.8, check=70, past=x + 1.0, optional=True)
        return x

    def bamboo(self, dx, aim=(-0.5, 0.0), y=None, h=0.8, first=0.6):
        """A bamboo gun dx ahead (it cannot be killed): a low one is jumped like a stump. `first`
        is its perTimeAttack: with the 2 s default its first shot would leave only once a running
        ball is already past, so it fires 1 s after the ball comes within 15 m (then every 2.6 s)."""
        x = self.x + dx
        top = self.top if y is None else y
        self.m.rect("hazards", x, top + h / 2, 0.6, h, "Bamboo", "BambooGun", aimX=float(aim[0]), aimY=float(aim[1]),
                    perTimeAttack=float(first))
        return x

    def gun(self, dx, what="bamboo gun"):
        """A low bamboo gun on the path: hop its shot, then hop the gun."""
        x = self.bamboo(dx)
        self.jump(x - 11.0, x - 3.5, what + "'s shot", past=x - 1.4, check=70)
        self.jump(x - 4.5, x - 0.4, what, past=x + 0.8, check=60)
        return x


# --- the levels ----------------------------------------------------------------------------

def level16():
    c = Course2("Level16", "turtles shoot along the path")
    c.flat(18, coins=4)
    c.turtle(dx=-2, what="first turtle")
    c.flat(3)
    c.flat(9, coins=3)
    c.trap(1.0, arc_coins=1)
    c.flat(10, coins=3)
    c.step(0.6)
    c.flat(16)
    c.turtle(dx=-3, what="turtle on the terrace")
    c.flat(3, coins=1)
    c.gap(2.2, "water", arc_coins=1)
    c.flat(9, coins=3)
    c.slope(8, 1.2, coins=2)
    c.flat(16)
    c.walker(dx=-3, span=4, what="first patrolling turtle")
    c.flat(4, coins=1)
    c.slope(9, -1.4, coins=3)
    c.flat(6, coins=2)
    c.checkpoint()
    c.slope(6, 0.8, coins=2)
    c.flat(11)
    c.turtle(dx=-4, what="turtle atop the rise")
    c.flat(5, coins=1)
    c.pool([(2.0, 3.5, 0.3), (2.2, 3.0, 0.3), (2.0, 2.5, 0.0)])
    # it wakes while the ball is still hopping the ledges, so its shots fly across the water
    c.flat(14)
    c.turtle(dx=-10.5, what="turtle past the pool", window=(3.0, 1.0))
    c.flat(3)
    c.key(dx=2)
    c.flat(6)
    c.gap(2.4, "die", arc_coins=1, land_dy=-0.5)
    c.flat(16)
    c.walker(dx=-3, span=5, what="patrolling turtle on the low road")
    c.flat(3)
    c.heart(dx=1)
    c.flat(4)
    c.slope(10, 1.5, coins=3)
    c.flat(7, coins=2)
    c.checkpoint()
    c.trap(1.2, arc_coins=1)
    c.flat(6, coins=2)
    # while the ball waits for the platform the turtle on the high far bank shoots over its
    # head; the ride up meets its shots, so it is timed between them
    c.ferry(8.0, dy=1.0, coins=2)
    c.plan[-1]["jumps"] = 120  # a shot meets the platform at the top: hop it, or leave between shots
    c.flat(16)
    c.turtle(dx=-9.0, what="turtle over the abyss", window=(6.5, 1.0))
    c.flat(6)
    c.turtle(dx=-7, what="first of the turtle pair")
    c.flat(12)
    c.turtle(dx=-3, what="second of the turtle pair")
    c.flat(4, coins=1)
    c.step(-0.8)
    c.flat(16)
    c.walker(dx=-3, span=4, what="patrolling turtle before the pit")
    c.flat(3)
    c.gap(2.6, "die", arc_coins=2)
    c.flat(15)
    c.turtle(dx=-3, what="turtle guarding the end")
    c.flat(4)
    c.slope(8, -0.8, coins=3)
    c.flat(10, coins=4)
    return c


def level17():
    c = Course2("Level17", "candy throwers aim at the ball")
    c.flat(18, coins=4)
    c.candy(dx=-2, what="first candy")
    c.flat(4)
    c.flat(8, coins=3)
    c.gap(2.2, "safe", arc_coins=1)
    c.flat(9, coins=3)
    c.step(0.6)
    c.flat(15)
    c.candy(dx=-3, what="candy on the terrace")
    c.flat(3, coins=1)
    c.walker(dx=9, span=4, what="patrolling turtle")
    c.flat(12)
    c.slope(8, -1.2, coins=2)
    c.flat(4)
    # it throws while the ball hops the ledges
    c.pool([(2.0, 3.0, 0.3), (2.2, 3.5, 0.4)])
    c.flat(14)
    c.candy(dx=-10, what="candy past the pool")
    c.flat(6, coins=2)
    c.checkpoint()
    c.trap(1.0, arc_coins=1)
    c.flat(6, coins=2)
    c.step(0.6)
    c.flat(5, coins=1)
    c.step(0.6)
    c.flat(14)
    c.candy(dx=-3, what="candy atop the stairs")
    c.flat(3)
    c.key(dx=2)
    c.flat(6)
    c.turtle(dx=10, what="turtle between candies")
    c.flat(14)
    c.gap(2.4, "die", arc_coins=1, land_dy=-0.6)
    c.flat(14)
    c.candy(dx=-9, what="candy past the pit")
    c.flat(4)
    c.heart(dx=1)
    c.flat(4)
    c.slope(10, 1.4, coins=3)
    c.flat(7, coins=2)
    c.checkpoint()
    c.pool([(2.2, 2.5, 0.4), (2.0, 2.5, 0.4), (2.2, 3.0, -0.4)], kind="die")
    c.flat(16)
    c.candy(dx=-12, what="first candy of the pair")
    c.flat(6)
    c.candy(dx=-5, what="second candy of the pair")
    c.flat(5, coins=1)
    c.step(-0.8)
    c.flat(10, coins=3)
    c.trap(1.2, arc_coins=1)
    c.flat(14)
    c.candy(dx=-3, what="candy guarding the end")
    c.flat(4)
    c.slope(8, -0.8, coins=3)
    c.flat(10, coins=4)
    return c


def level18():
    c = Course2("Level18", "bamboo guns hold the path")
    c.flat(9, coins=3)
    c.flat(13)
    c.gun(dx=-3, what="first bamboo gun")
    c.flat(4)
    c.flat(9, coins=3)
    c.trap(1.0, arc_coins=1)
    c.flat(10, coins=3)
    c.step(0.6)
    c.flat(14)
    c.gun(dx=-4, what="bamboo gun on the terrace")
    c.flat(3, coins=1)
    c.gap(2.2, "water", arc_coins=1)
    c.flat(9, coins=3)
    c.turtle(dx=-1, what="turtle by the guns")
    c.flat(6)
    c.slope(8, -1.2, coins=2)
    c.flat(6, coins=2)
    c.checkpoint()
    c.pool([(2.0, 3.0, 0.3), (2.2, 3.0, 0.4)])
    c.flat(14)
    c.gun(dx=-10, what="bamboo gun past the pool")
    c.flat(4)
    c.flat(8, coins=2)
    c.candy(dx=3, what="candy beyond the gun")
    c.flat(10, coins=1)
    c.step(0.6)
    c.flat(17)
    c.gun(dx=-14, what="first of the twin guns")
    c.gun(dx=-2, what="second of the twin guns")
    c.flat(3)
    c.key(dx=2)
    c.flat(6)
    c.gap(2.4, "die", arc_coins=1, land_dy=-0.5)
    c.flat(12, coins=3)
    c.heart(dx=1)
    c.flat(4)
    c.slope(10, 1.5, coins=3)
    c.flat(7, coins=2)
    c.checkpoint()
    c.trap(1.2, arc_coins=1)
    c.flat(6, coins=2)
    c.pool([(2.2, 2.5, 0.4), (2.0, 2.5, 0.4), (2.2, 3.0, -0.4)], kind="die")
    c.flat(12)
    c.gun(dx=-9, what="bamboo gun over the abyss")
    c.flat(6, coins=3)
    c.flat(10)
    c.gun(dx=-3, what="last bamboo gun")
    c.flat(4, coins=1)
    c.step(-0.8)
    c.flat(8, coins=3)
    c.gap(2.6, "die", arc_coins=2)
    c.flat(10, coins=3)
    c.slope(8, -0.8, coins=3)
    c.flat(12, coins=5)
    return c


LEVELS = {"16": level16, "17": level17, "18": level18}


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
