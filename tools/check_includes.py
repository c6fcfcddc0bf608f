#!/usr/bin/env python3
"""Fails when a source includes across a module edge that tools/include_rules.txt
does not allow, or when the modules' includes form a cycle.

Usage: check_includes.py SOURCE_ROOT [RULES_FILE]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def load_rules(path):
    """Module lines: NAME FOLDER... : ALLOWED...; third-party lines: @NAME HEADER..."""
    modules, third = [], {}
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if line.startswith("@"):
            words = line.split()
            third[words[0][1:]] = words[1:]
            continue
        head, _, allowed = line.partition(":")
        words = head.split()
        modules.append((words[0], words[1:], set(allowed.split())))
    return modules, third


def module_of(path, modules):
    best, length = None, -1
    for name, folders, _ in modules:
        for f in folders:
            if (path == f or path.startswith(f + "/")) and len(f) > length:
                best, length = name, len(f)
    return best


def third_party_of(target, third):
    first = target.split("/", 1)[0]
    for name, keys in third.items():
        if target in keys or first in keys:
            return name
    return None


def main():
    root = sys.argv[1]
    rules = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "tools", "include_rules.txt")
    modules, third = load_rules(rules)
    allowed = {name: allow for name, _, allow in modules}
    problems, edges = [], {}
    for name, folders, _ in modules:
        for folder in folders:
            for dirpath, _, files in os.walk(os.path.join(root, folder)):
                for f in sorted(files):
                    if not f.endswith((".h", ".cpp")):
                        continue
                    full = os.path.join(dirpath, f)
                    rel = os.path.relpath(full, root)
                    src = module_of(rel, modules)
                    if src != name:
                        continue  # counted under a more specific module
                    for n, line in enumerate(open(full, encoding="utf-8"), 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        kind, target = m.groups()
                        dst = third_party_of(target, third) if kind == "<" else module_of(target, modules)
                        if dst is None or dst == src:
                            continue
                        edges.setdefault(src, set()).add(dst)
                        if "*" in allowed[src] or dst in allowed[src]:
                            continue
                        problems.append(f"{rel}:{n}: {src} may not include {dst} ({target})")
    # A cycle between modules is a fault even if each edge were allowed.
    state, cycle = {}, []

    def visit(m, stack):
        state[m] = 1
        for d in sorted(edges.get(m, ())):
            if state.get(d) == 1 and not cycle:
                cycle.extend(stack[stack.index(d):] + [d] if d in stack else [m, d])
            elif d not in state:
                visit(d, stack + [d])
        state[m] = 2

    for m in sorted(edges):
        if m not in state:
            visit(m, [m])
    if cycle:
        problems.append("include cycle between modules: " + " -> ".join(cycle))
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include rule violation(s); the rules are in {os.path.relpath(rules, root)}")
        return 1
    print(f"include rules hold for {len(modules)} modules")
    return 0


if __name__ == "__main__":
    sys.exit(main())
