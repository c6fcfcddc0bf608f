"""Writes the element gallery, assets/levels/Gallery/Elements.tmj, and its
solution: a course that shows every moving platform, force element and hazard
at work while the ball, held right the whole way, rolls to the door.

    python3 tools/levels/gallery.py assets/levels/Gallery
"""
import json
import os
import sys

from tmj import Map, Ref

W = 150


def build():
    m = Map(W, 20)
    m.prop("idea", "every moving platform, force element and hazard at work on one course")
    # Ground: flat at y=-3 with a pool from x=100 to 112 for the boat.
    m.layer("ground")
    m.poly("ground", [(0, -3), (100, -3), (100, -6), (112, -6), (112, -3), (W, -3), (W, -10), (0, -10)], "Floor")
    m.rect("ground", -0.5, 0, 1, 20, "WallLeft")
    m.rect("ground", W + 0.5, 0, 1, 20, "WallRight")
    m.rect("ground", 36.5, 2, 1, 10, "PortalWall")       # only the portal gets past it
    m.rect("ground", 90, 0, 14, 0.4, "TntShelf")          # the chain's shelf, over the ball's path
    m.rect("ground", 90.3, 6.2, 0.6, 5, "CratePost")      # pushes the crate off the drifting balloon
    m.rect("ground", 125, 1.8, 3, 0.3, "LogLedge")

    b = "bounds"
    start = m.point(b, 2, -2.4, "Start")
    lo = m.rect(b, 0.5, 0, 1, 20, "PosMin")
    hi = m.rect(b, W - 0.5, 0, 1, 20, "PosMax")
    m.prop("posStartPlayer", start)
    m.prop("posMin", lo)
    m.prop("posMax", hi)

    o = "mechanisms"
    m.rect(o, 6, -3.1, 4, 0.2, "Slider", "ConveyorSlider", sliderSpeed=0.1)
    pulley = m.ellipse(o, 11, 4, 1.4, "Pulley", "WheelBig", speed=0.0)
    top = m.point(o, 11, 1.5, "LiftTop")
    bottom = m.point(o, 11, -1.0, "LiftBottom")
    lift = m.rect(o, 11, 1.5, 3, 0.4, "Lift", "Elevator", start=top, end=bottom, wheel=pulley, speed=4.0)
    m.rect(o, 8, -2.25, 0.4, 1.5, "Lever", "AxisRemote", elevator=lift)
    m.ellipse(o, 20, 3, 4, "BigWheel", "WheelBig", speed=1.0)
    m.rect(o, 18, -3.2, 6, 0.4, "Belt", "Conveyor", direction=1, sliderSpeed=0.2)
    head = m.point(o, 25, 1.0, "SpringHead")
    m.rect(o, 24.5, -2.75, 1, 0.5, "Spring", "Springs", posHead=head)
    m.rect(o, 28, 2.3, 2, 0.3, "Balloon", "Ballon", rangeCheck=6.0)
    a_id = m.next_id
    b_id = a_id + 1
    m.rect(o, 33.5, -2.2, 1, 1.6, "PortalIn", "Portal", portal=Ref(b_id))
    m.rect(o, 39.5, -2.2, 1, 1.6, "PortalOut", "Portal", portal=Ref(a_id))
    m.ellipse(o, 43, 0.5, 1.4, "SawSpinning", "Saw")
    m.ellipse(o, 47, 1.5, 1.4, "SawOnPath", "Saw", vtMove="0,0 0,2.5", speed=2.0)
    m.rect(o, 51, 0.5, 3, 0.3, "Wire", "Wire")
    low = m.point(o, 55, -0.4, "HammerLow")
    m.rect(o, 55, 3.5, 1, 2, "Hammer", "HammerCollum", target=low, startTime=0.5)
    m.rect(o, 59, 3.5, 0.3, 0.3, "Pendulum", "IronBall", isLimitedRange=True, angleRangeLimit=50.0, length=3.0)
    m.rect(o, 63, 3, 0.3, 0.3, "Mace", "IronBall", length=1.8, speedChain=2.0)
    m.rect(o, 67, 1.5, 2, 0.5, "Spinner", "Rotator")
    m.rect(o, 71, 1.8, 1, 1, "FightBox", "FightBox", rotateDirection=0, rotateSpeed=3.0)
    m.rect(o, 76, 0.5, 3, 0.4, "Platform", "MoveObject", vtMove="0,0 6,0 6,2", speed=2.5, distance=12.0)
    # The TNT chain: a crate rides a drifting balloon into the post, drops onto the
    # shelf and goes off; its neighbours follow along the shelf, and the snowman
    # beside them dies in the blast.
    m.rect(o, 92, 3.2, 2, 0.3, "TntBalloon", "Ballon", rangeCheck=14.0, ballonSpeed=1.5)
    m.rect(o, 92, 3.85, 1, 1, "TntDrop", "TNTBomb", radius=1.5)
    for i, x in enumerate((85.5, 88, 93, 95.5)):
        m.rect(o, x, 0.7, 1, 1, "Tnt%d" % i, "TNTBomb", radius=1.5)
    m.rect(o, 84, 0.85, 1, 1.3, "ShelfSnowman", "Snowman", distance=0.0)
    bomb = m.rect(o, 98, 1.3, 0.6, 0.6, "BalloonBomb", "BombBallon")
    m.rect(o, 98, 2.9, 1, 1.1, "BombBalloon", "TopBalloon", bomb=bomb)
    m.rect(o, 101.55, -3.15, 3, 0.3, "Boat", "Boat")
    m.rect(o, 106, -4.7, 12, 2.6, "Water", tag="Water")
    m.rect(o, 118, -2.6, 1.6, 0.8, "Cart", "Roller")
    m.ellipse(o, 125, 2.55, 1.2, "Log", "WoodCircle")
    m.ellipse(o, 130, 3, 2, "Spiral", "Spiral")
    m.ellipse(o, 134, 3, 3, "OddWheel", "WheelBig", typeRot=1, timerRandom=2.0, speed=1.5)
    m.rect(o, 140, -2, 1, 2, "Door", tag="Door")

    for x in (3.5, 14, 22, 41, 53, 65, 80, 98, 115, 130):
        m.rect("items", x, -2.6, 0.6, 0.6, "Coin", "CoinObject")
    return m


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/levels/Gallery"
    os.makedirs(out, exist_ok=True)
    m = build()
    m.save(os.path.join(out, "Elements.tmj"))
    solution = {"events": [{"step": 0, "button": "right", "action": "press"}],
                "expect": {"result": "won", "stars": 3}}
    with open(os.path.join(out, "Elements.solution.json"), "w") as f:
        json.dump(solution, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
