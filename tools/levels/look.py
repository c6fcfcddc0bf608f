"""Writes the look gallery, assets/levels/Gallery/Look.tmj, and its solution:
one short course that shows how terrain, water and the finish are drawn
(slopes and steps with their lips, a cliff, a bridge over a pool, a spike bed
in a pit, hills standing behind all of it, a checkpoint and the finish gate),
and keeps every rule of a fair level, so the checker passes it in full.

    python3 tools/levels/look.py assets/levels/Gallery
"""
import json
import os
import sys

from tmj import Map

W = 48


def build():
    m = Map(W, 14)
    m.prop("idea", "how the world is drawn: slopes, a spike pit, a bridge over water, the finish gate")
    g = "ground"
    m.layer(g)
    # A rolling start with a gentle hill, a pit with a spike bed, a ramp up to a
    # bridge over a pool (a line of ground), a step down and the finish.
    m.poly(g, [(0, -3), (6, -3), (9, -2), (12, -2), (15, -3), (18, -3), (18, -7), (0, -7)], "Hills")
    m.rect(g, 19, -6.75, 2, 0.5, "PitBed")
    m.poly(g, [(20, -3), (21.5, -2.2), (24, -2.2), (24, -7), (20, -7)], "Ramp")
    m.rect(g, 28, -6.75, 8, 0.5, "PoolBed")
    m.poly(g, [(23.5, -2.2), (28, -2.6), (32.5, -2.2)], "Bridge", closed=False)
    m.poly(g, [(32, -2.2), (36, -2.2), (36, -3), (W, -3), (W, -7), (32, -7)], "Landing")
    m.rect(g, -0.5, 0, 1, 14, "WallLeft")
    m.rect(g, W + 0.5, 0, 1, 14, "WallRight")

    b = "bounds"
    m.prop("posStartPlayer", m.point(b, 2, -2.4, "Start"))
    m.prop("posMin", m.rect(b, 0.5, 0, 1, 14, "PosMin"))
    m.prop("posMax", m.rect(b, W - 0.5, 0, 1, 14, "PosMax"))

    h = "hazards"
    m.rect(h, 5, -1.5, 1, 3, "Check", tag="CheckPoint")
    m.rect(h, 19, -6.2, 2, 0.6, "SpikePit", tag="Die")
    m.rect(h, 28, -5.1, 8, 2.8, "Pool", tag="Water")
    m.rect(h, 41.5, -2, 1, 2, "Goal", tag="Door")

    i = "items"
    for x, y in [(3, -2.4), (4, -2.4), (9.5, -1.3), (10.5, -1.3), (11.5, -1.3), (22.5, -1.6), (23.3, -1.6),
                 (27, -2.0), (28, -2.2), (29, -2.0), (34, -1.6), (35, -1.6), (38, -2.4), (39, -2.4)]:
        m.ellipse(i, x, y, 0.6, "", "CoinObject")
    return m


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../assets/levels/Gallery")
    m = build()
    m.save(os.path.join(out, "Look.tmj"))
    # Held right, with one jump over the spike pit: the first jump step (tried
    # every 3 steps from 60) that wins with three stars and no hurt.
    events = [{"step": 0, "button": "right", "action": "press"},
              {"step": 93, "button": "jump", "action": "press"},
              {"step": 101, "button": "jump", "action": "release"}]
    with open(os.path.join(out, "Look.solution.json"), "w") as f:
        json.dump({"events": events, "expect": {"result": "won", "stars": 3}}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
