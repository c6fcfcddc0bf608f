"""Finds a solution script for a level by replaying it headless: holds right
and, for each planned jump, tries the steps in its window until one clears the
obstacle (no new hurt, no death, and the score gain the plan asks for).

  solve.py BALLQUEST LEVEL.tmj PLAN.json OUT.solution.json
"""
import json, os, shutil, subprocess, sys, tempfile

EXE, TMJ = None, None
BASE = None


def setup(exe, tmj):
    global EXE, TMJ, BASE
    EXE, TMJ = exe, tmj
    BASE = tempfile.mkdtemp(prefix="bqsolve-")
    d = os.path.join(BASE, "template")
    subprocess.run([EXE, "store", "set", "res_Life", "int:3", "--data-dir", d], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def run(events, steps):
    d = os.path.join(BASE, "run")
    shutil.rmtree(d, ignore_errors=True)
    shutil.copytree(os.path.join(BASE, "template"), d)
    script = os.path.join(BASE, "s.json")
    with open(script, "w") as f:
        json.dump({"events": events}, f)
    rep = os.path.join(BASE, "r.json")
    subprocess.run([EXE, "--headless", "--data-dir", d, "--level-file", TMJ, "--input", script,
                    "--max-seconds", "%.4f" % (steps * 0.02 + 0.005), "--report", rep],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(rep) as f:
        return json.load(f)


def ev(step, button, press):
    return {"step": step, "button": button, "action": "press" if press else "release"}


def first_step_at(events, x, lo, hi):
    """Smallest step in [lo, hi] at which the ball is at or right of x (scanned forward in
    slices, so a later death and respawn further left does not hide it)."""
    SLICE = 25
    k = lo
    while True:
        k = min(k + SLICE, hi)
        if run(events, k)["position"]["x"] >= x:
            break
        if k >= hi:
            return None
    lo = max(lo, k - SLICE)
    hi = k
    while lo < hi:
        mid = (lo + hi) // 2
        if run(events, mid)["position"]["x"] >= x:
            hi = mid
        else:
            lo = mid + 1
    return lo


def ok(r, base, gain, item):
    if r["result"] == "dead" or r["deaths"] != 0 or r["hurts"] != base["hurts"] or r["score"] - base["score"] < gain:
        return False
    if r["result"] == "won":
        return True
    p = r["position"]
    return p["x"] >= item.get("past", -1e9) and p["y"] >= item.get("above", -1e9)


def solve(plan):
    events = [ev(0, "right", True)]
    step = 0
    for item in plan:
        kind = item["do"]
        if kind == "wait":  # let go at x, roll again after `steps`
            s = first_step_at(events, item["x"], step, step + 3000)
            events += [ev(s, "right", False), ev(s + item["steps"], "right", True)]
            step = s + item["steps"]
            continue
        if kind == "idle":  # stand still at x for `steps` (the walk resumes after)
            s = first_step_at(events, item["x"], step, step + 3000)
            events += [ev(s, "right", False), ev(s + item["steps"], "right", True)]
            step = s + item["steps"]
            continue
        if kind == "board":  # wait at wait_x until a roll onto the platform holds, let go at release_x
            found = None
            for wait in item["waits"]:
                sw = first_step_at(events, item["wait_x"], step, step + 3000)
                pre = events + [ev(sw, "right", False), ev(sw + wait, "right", True)] if wait else list(events)
                base = run(pre, sw)
                sr = first_step_at(pre, item["release_x"], sw + wait, sw + wait + 300)
                if sr is None:
                    continue
                cand = pre + [ev(sr, "right", False)]
                if ok(run(cand, sr + item.get("check", 40)), base, item.get("gain", 0), item):
                    found = (sr, cand)
                    break
            if not found:
                with open(os.path.join(BASE, "failed.json"), "w") as f:
                    json.dump({"events": events, "step": step}, f)
                sys.exit("no boarding found for %s" % item.get("what"))
            step, events = found
            print("aboard at step", step, "for", item.get("what", ""), flush=True)
            continue
        if kind == "ride":  # aboard a platform, right let go: wait, then roll and jump off
            found = None
            # hurts are counted from the boarding on: a shot taken while standing aboard counts too
            base = run(events, step)
            for wait in item["waits"]:
                pre = events + [ev(step + wait, "right", True)]
                if ok(run(pre, step + wait + item.get("check", 50)), base, item.get("gain", 0), item):
                    found = (step + wait, pre)
                    break
                for j in range(0, item.get("jumps", 0), 3):
                    s = step + wait + j
                    cand = pre + [ev(s, "jump", True), ev(s + 6, "jump", False)]
                    if ok(run(cand, s + item.get("check", 50)), base, item.get("gain", 0), item):
                        found = (s + 6, cand)
                        break
                if found:
                    break
            if not found:
                with open(os.path.join(BASE, "failed.json"), "w") as f:
                    json.dump({"events": events, "step": step}, f)
                sys.exit("no ride found for %s" % item.get("what"))
            step, events = found
            print("ride off at step", step, "for", item.get("what", ""), flush=True)
            continue
        if kind == "item":  # press an item or skill button at x
            s = first_step_at(events, item["x"], step, step + 3000)
            events += [ev(s, item["button"], True), ev(s + 2, item["button"], False)]
            step = s + 2
            continue
        # a jump somewhere in [x0, x1] (or, for a timed hazard, none), after one of the
        # item's waits at wait_x; judged `check` steps later
        check = item.get("check", 60)
        gain = item.get("gain", 0)
        hold = item.get("hold", 6)
        found = None
        for wait in item.get("waits", [0]):
            pre, pre_step = events, step
            if wait:
                sw = first_step_at(events, item["wait_x"], step, step + 3000)
                if sw is None:
                    continue
                pre = events + [ev(sw, "right", False), ev(sw + wait, "right", True)]
                pre_step = sw + wait
            s0 = first_step_at(pre, item["x0"], pre_step, pre_step + 3000)
            if s0 is None:  # this wait ends in a death
                continue
            base = run(pre, s0)
            if item.get("nojump"):
                end = s0 + check
                if not item.get("canjump", True):
                    # carried or thrown: judge the moment it is past, before what follows can touch it
                    sp = first_step_at(pre, item["past"], s0, s0 + check)
                    end = sp + 5 if sp is not None else end
                if ok(run(pre, end), base, gain, item):
                    found = (s0, pre, 0)
                    break
            if not item.get("canjump", True):
                continue
            s1 = first_step_at(pre, item["x1"], s0, s0 + 600) or s0 + 40
            order = list(range(s0, s1 + 1))
            if item.get("late"):
                order.reverse()
            for s in order:
                cand = pre + [ev(s, "jump", True), ev(s + hold, "jump", False)]
                if "release" in item:  # let go of right once aboard
                    cand.append(ev(s + item["release"], "right", False))
                    cand.sort(key=lambda e: e["step"])
                if ok(run(cand, s + check), base, gain, item):
                    found = (s, cand, item.get("release", hold))
                    break
            if not found and item.get("optional") and gain:
                for s in order:
                    cand = pre + [ev(s, "jump", True), ev(s + hold, "jump", False)]
                    if ok(run(cand, s + check), base, 0, item):
                        found = (s, cand, hold)
                        break
            if found:
                break
        if not found:
            with open(os.path.join(BASE, "failed.json"), "w") as f:
                json.dump({"events": events, "step": step}, f)
            r = run(events, step + check + 100)
            if item["x0"] > r["position"]["x"] and r["deaths"]:
                sys.exit("the ball dies before %.2f for %s" % (item["x0"], item))
            sys.exit("no jump found for %s (x %.2f y %.2f, score %d, hurts %d, result %s)" % (
                item, r["position"]["x"], r["position"]["y"], r["score"], r["hurts"], r["result"]))
        step, events = found[0] + found[2], found[1]
        print("jump at step", found[0], "for", item.get("what", ""), flush=True)
    return events


def main():
    exe, tmj, plan_path, out = sys.argv[1:5]
    setup(exe, tmj)
    with open(plan_path) as f:
        plan = json.load(f)
    events = solve(plan["plan"])
    final = run(events, 50 * plan.get("maxSeconds", 120))
    print(json.dumps({k: final[k] for k in ("result", "score", "totalScore", "stars", "seconds", "hurts", "coins", "keys")}))
    doc = {"events": events, "expect": {"result": "won", "stars": 3}}
    with open(out, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    shutil.rmtree(BASE, ignore_errors=True)


if __name__ == "__main__":
    main()
