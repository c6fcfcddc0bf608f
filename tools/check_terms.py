#!/usr/bin/env python3
"""Every localised term the code names as a literal exists in English.

A term missing from assets/strings/en.json would show as its key on screen.
Looks for Localization::Get("..."), Loc::Get("..."), SetTerm("...") and the
term fields of the widgets (term = "...", str... = "...").
Usage: check_terms.py SOURCE_DIR
"""
import json
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
english = set(json.loads((root / "assets/strings/en.json").read_text(encoding="utf-8"))["terms"])
patterns = [
    # A whole literal (a prefix joined to a number, "map_world_" + n, is left out).
    re.compile(r'(?:Localization|Loc)::Get\(\s*"([a-z0-9_]+)"\s*[,)]'),
    re.compile(r'SetTerm\(\s*"([a-z0-9_]+)"\s*[,)]'),
    re.compile(r'\bterm\s*=\s*"([a-z0-9_]+)"\s*[;,]'),
    re.compile(r'\bstr[A-Z]\w*\s*=\s*"([a-z0-9_]+)"\s*[;,]'),
]
missing = []
for folder in ["app", "core", "engine", "hud", "level", "play", "progression", "services", "ui", "ZentrofaFoundation"]:
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        for n, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            for p in patterns:
                for term in p.findall(line):
                    if term not in english:
                        missing.append(f"{path.relative_to(root)}:{n}: term '{term}' is not in assets/strings/en.json")
for m in missing:
    print(m)
if missing:
    print(f"{len(missing)} term(s) would show as their key")
sys.exit(1 if missing else 0)
