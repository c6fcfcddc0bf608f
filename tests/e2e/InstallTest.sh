#!/bin/sh
# The installed tree runs from any directory: assets are found beside the
# executable, not in the source tree. Usage: InstallTest.sh BUILD_DIR SOLUTION
set -eu
build=$1 solution=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
mkdir "$work/elsewhere"
cd "$work/elsewhere"
env -u BALLQUEST_ASSETS "$work/prefix/bin/ballquest" --headless --level 1 --input "$solution" \
  --data-dir "$work/data" --report "$work/report.json" 2>/dev/null
grep -q '"result": "won"' "$work/report.json" || { cat "$work/report.json"; exit 1; }
