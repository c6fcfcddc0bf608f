#!/usr/bin/env python3
"""Opens every shipped map and the element catalogue in the Tiled that Debian
ships (1.8), headless: each map must export, and a map holding one object of
every catalogue class must come back with every field and default of its class
resolved from assets/levels/objecttypes.xml. Skipped (exit 77) without Tiled.

    check_tiled.py LEVELS_DIR
"""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SKIP = 77


def main():
    levels = sys.argv[1]
    tiled = shutil.which("tiled")
    if not tiled:
        print("skipped: Tiled is not installed (tools/deps.sh installs Debian's tiled)")
        return SKIP
    failures = []
    with tempfile.TemporaryDirectory() as home:
        # A private profile: Tiled 1.8 reads its object types from the data
        # folder's tiled/objecttypes.xml when no project names a file.
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home,
                   XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_RUNTIME_DIR=home)
        os.makedirs(os.path.join(home, "data", "tiled"))
        shutil.copy(os.path.join(levels, "objecttypes.xml"), os.path.join(home, "data", "tiled", "objecttypes.xml"))

        def export(src, dst):
            r = subprocess.run([tiled, "--resolve-types-and-properties", "--export-map", "json", src, dst],
                               env=env, capture_output=True, text=True, timeout=120)
            if r.returncode != 0 or not os.path.exists(dst):
                failures.append(f"{src}: Tiled could not open it (exit {r.returncode}): {r.stderr.strip()[-300:]}")
                return None
            with open(dst) as f:
                return json.load(f)

        maps = sorted(glob.glob(os.path.join(levels, "**", "*.tmj"), recursive=True))
        for i, src in enumerate(maps):
            export(src, os.path.join(home, f"map{i}.json"))

        # The catalogue: one object of every class, unchanged fields only.
        types = ET.parse(os.path.join(levels, "objecttypes.xml")).getroot()
        objects = []
        for n, t in enumerate(types.findall("objecttype"), start=1):
            objects.append({"id": n, "name": "", "type": t.get("name"), "x": 32 * n, "y": 32, "width": 32,
                            "height": 32, "rotation": 0, "visible": True})
        probe = {"type": "map", "version": "1.8", "orientation": "orthogonal", "renderorder": "right-down",
                 "width": 10, "height": 10, "tilewidth": 32, "tileheight": 32, "infinite": False,
                 "nextlayerid": 2, "nextobjectid": len(objects) + 1, "tilesets": [],
                 "layers": [{"id": 1, "name": "objects", "type": "objectgroup", "draworder": "topdown",
                             "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": objects}]}
        src = os.path.join(home, "catalogue.tmj")
        with open(src, "w") as f:
            json.dump(probe, f)
        out = export(src, os.path.join(home, "catalogue.json"))
        if out:
            got = {o["type"]: {p["name"]: p for p in o.get("properties", [])} for o in out["layers"][0]["objects"]}
            for t in types.findall("objecttype"):
                props = got.get(t.get("name"), {})
                for p in t.findall("property"):
                    q = props.get(p.get("name"))
                    if q is None or q["type"] != p.get("type"):
                        failures.append(f"catalogue: {t.get('name')}.{p.get('name')} ({p.get('type')}) not shown by Tiled")
        print(f"Tiled opened {len(maps)} maps and {len(types.findall('objecttype'))} catalogue classes")
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
