"""Finds a recorded solution for a boss level by beam search over the real game.

The play is cut into chunks of CHUNK physics steps; in each chunk the ball
holds one of a few button sets. Every candidate is replayed headless from the
start (the game is deterministic) and ranked by the runner's report: alive
first, then the boss's health, a win, the hurts, the score, and nearness to
the boss while it can be stomped (after its death: the right end, where the
way out is). The best few
carry on. The result is an input script with "expect": won, three stars.

  fight.py BALLQUEST LEVEL_NUMBER OUT.solution.json [--beam K] [--max-seconds S]
"""
import argparse, json, os, random, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

CHUNK = 10
ACTIONS = ["", "L", "R", "J", "LJ", "RJ"]
BUTTON = {"L": "left", "R": "right", "J": "jump"}


def events(plan):
    out, held = [], set()
    for i, a in enumerate(plan):
        want = set(a)
        for b in sorted(held - want):
            out.append({"step": i * CHUNK, "button": BUTTON[b], "action": "release"})
        for b in sorted(want - held):
            out.append({"step": i * CHUNK, "button": BUTTON[b], "action": "press"})
        held = want
    for b in sorted(held):
        out.append({"step": len(plan) * CHUNK, "button": BUTTON[b], "action": "release"})
    return out


class Runner:
    def __init__(self, exe, level, work):
        self.exe, self.level, self.work = exe, level, work
        self.n = 0

    def run(self, plan, extra_steps=0):
        self.n += 1
        d = tempfile.mkdtemp(dir=self.work)
        subprocess.run([self.exe, "store", "set", "res_Life", "int:3", "--data-dir", d], check=True,
                       stdout=subprocess.DEVNULL)
        script = os.path.join(d, "in.json")
        with open(script, "w") as f:
            json.dump({"events": events(plan)}, f)
        secs = (len(plan) * CHUNK + extra_steps) * 0.02 + 0.001
        out = subprocess.run([self.exe, "--headless", "--data-dir", d, "--level", str(self.level), "--input", script,
                              "--max-seconds", f"{secs:.3f}", "--report", "-"], capture_output=True, text=True)
        subprocess.run(["rm", "-rf", d])
        try:
            return json.loads(out.stdout)
        except json.JSONDecodeError:
            return {"result": "error", "deaths": 1}


def rank(r, rnd):
    if r.get("deaths", 0) > 0 or r.get("result") == "error":
        return None
    won = r.get("result") == "won"
    if won and r.get("stars") != 3:
        return None  # a win with fewer stars ends that line too early
    # While the boss can be stomped, be near it.
    near = 0
    boss = r.get("boss")
    if boss and boss.get("stompable"):
        near = abs(r["position"]["x"] - boss["x"])
    if r.get("bossHealth") == 0:
        near = -r["position"]["x"]  # the way out is at the arena's right end
    return (r.get("bossHealth", 99), 0 if won else 1, r.get("hurts", 0), -r.get("score", 0), near, rnd.random())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("exe")
    ap.add_argument("level", type=int)
    ap.add_argument("out")
    ap.add_argument("--beam", type=int, default=10)
    ap.add_argument("--max-seconds", type=float, default=150)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=6)
    a = ap.parse_args()
    rnd = random.Random(a.seed)
    work = tempfile.mkdtemp()
    runner = Runner(a.exe, a.level, work)
    beam = [[]]
    history = []  # the beam before each chunk, to back off from a dead end
    retries = 0
    pool = ThreadPoolExecutor(a.jobs)
    chunk = 0
    while chunk < int(a.max_seconds / (CHUNK * 0.02)):
        history[chunk:] = [beam]
        cands = [p + [act] for p in beam for act in ACTIONS]
        reports = list(pool.map(runner.run, cands))
        scored = []
        for p, r in zip(cands, reports):
            k = rank(r, rnd)
            if k is not None:
                scored.append((k, p, r))
        if not scored:
            # Every line dies: the trap was set earlier. Go back further each
            # time, with other random choices.
            retries += 1
            if retries > 8:
                sys.exit(f"fight.py: every line of play dies by chunk {chunk}")
            chunk = max(0, chunk - 5 * retries)
            beam = history[chunk]
            print(f"dead end: back to t={chunk * CHUNK * 0.02:.1f}s", flush=True)
            continue
        scored.sort(key=lambda t: t[0])
        best = scored[0]
        r = best[2]
        print(f"t={len(best[1]) * CHUNK * 0.02:6.1f}s boss={r.get('bossHealth')} score={r.get('score')} "
              f"hurts={r.get('hurts')} result={r.get('result')} stars={r.get('stars')} alive={len(scored)} "
              f"ball=({r['position']['x']:.1f}, {r['position']['y']:.1f})",
              flush=True)
        if r.get("result") == "won":
            if r.get("stars") != 3:
                sys.exit("fight.py: won without three stars")
            with open(a.out, "w") as f:
                json.dump({"events": events(best[1]), "expect": {"result": "won", "stars": 3}}, f, indent=1)
                f.write("\n")
            print(f"wrote {a.out} after {runner.n} runs")
            return
        # Keep the best, but not many near-copies of one line: at most two
        # candidates share their plan up to the last second.
        beam, seen = [], {}
        for _, p, _ in scored:
            key = tuple(p[:-5])
            if seen.get(key, 0) >= 2:
                continue
            seen[key] = seen.get(key, 0) + 1
            beam.append(p)
            if len(beam) == a.beam:
                break
        chunk += 1
    sys.exit("fight.py: no win in time")


if __name__ == "__main__":
    main()
