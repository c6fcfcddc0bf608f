#!/bin/sh
# The include-rule check itself: a planted forbidden include and a planted
# cycle fail it, naming the file and the edge; a clean tree passes.
# Usage: IncludeRulesTest.sh PYTHON SOURCE_ROOT
set -eu
python=$1 root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tools" "$work/level/elements" "$work/play" "$work/core"
cp "$root/tools/include_rules.txt" "$work/tools/"
printf '#include "core/Data.h"\n' > "$work/play/Ball.h"
printf '#pragma once\n' > "$work/core/Data.h"
printf '#include "level/Attempt.h"\n' > "$work/level/elements/Coin.cpp"
"$python" "$root/tools/check_includes.py" "$work" >/dev/null || { echo "a clean tree failed"; exit 1; }
printf '#include "play/Ball.h"\n' >> "$work/level/elements/Coin.cpp"
if out=$("$python" "$root/tools/check_includes.py" "$work"); then echo "a planted include passed"; exit 1; fi
echo "$out" | grep -q 'level/elements/Coin.cpp:2: level.elements may not include play (play/Ball.h)' || { echo "$out"; exit 1; }
printf '#include "play/Ball.h"\n' >> "$work/core/Data.h"
out=$("$python" "$root/tools/check_includes.py" "$work") && exit 1
echo "$out" | grep -q 'include cycle between modules' || { echo "$out"; exit 1; }
