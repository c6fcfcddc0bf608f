#!/bin/sh
# Instructions per steady physics step of main levels 1-5 (callgrind): each
# level's solution is replayed headless twice, for SHORT and LONG seconds of
# game time, and the difference of the two whole-process instruction counts is
# divided by the difference of their step counts, so start-up and shutdown
# cancel out.
#   bench/step_cost.sh [BALLQUEST] [SHORT] [LONG]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/app/ballquest}
short=${2:-4}
long=${3:-24}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Valgrind 3.19 cannot read clang's DWARF 5: count on a copy without debug info.
objcopy --strip-debug "$exe" "$work/ballquest"
ln -s "$(dirname "$(readlink -f "$exe")")/assets" "$work/assets" 2>/dev/null || true
exe=$work/ballquest
# The copy finds no assets beside itself: point it at the source tree's.
export BALLQUEST_ASSETS=${BALLQUEST_ASSETS:-$root/assets}

run() {  # level seconds -> "instructions steps"
  d="$work/$1-$2"
  mkdir -p "$d"
  "$exe" store set res_Life int:3 --data-dir "$d" >/dev/null
  valgrind --tool=callgrind --callgrind-out-file="$d/cg.out" "$exe" --headless --data-dir "$d" \
    --level "$1" --input "$root/assets/levels/Level/Level$1.solution.json" --max-seconds "$2" \
    --report "$d/report.json" >/dev/null 2>"$d/vg.log"
  ir=$(sed -n 's/^summary: *//p' "$d/cg.out")
  steps=$(sed -n 's/.*"steps": *\([0-9]*\).*/\1/p' "$d/report.json")
  echo "$ir $steps"
}

for level in 1 2 3 4 5; do
  (
    set -- $(run "$level" "$short") $(run "$level" "$long")
    echo "level $level: $(( ($3 - $1) / ($4 - $2) )) instructions per step ($(( $4 - $2 )) steps)"
  ) &
done
wait
