#!/usr/bin/env bash
# Build bench (not a test): clones this repository fresh, then times a
# configure + build + ctest pinned to 2 cores with an empty compiler cache.
# Prints wall, user and system seconds of the whole run and of each step,
# and the number of test executables and of CTest tests.
#
#   scripts/buildtime.sh [ref] [cores]      (default: HEAD, 2)
set -euo pipefail
SRC="$(cd "$(dirname "$0")/.." && pwd)"
REF=${1:-HEAD}
CORES=${2:-2}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zel-buildtime.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

git clone -q "$SRC" "$WORK/src"
git -C "$WORK/src" checkout -q "$(git -C "$SRC" rev-parse "$REF")"

# An empty cache: the run must not profit from earlier builds.
export CCACHE_DIR="$WORK/ccache"
export QT_QPA_PLATFORM=offscreen
CPUS=$(seq -s, 0 $((CORES - 1)))
PIN=()
command -v taskset >/dev/null && PIN=(taskset -c "$CPUS")

TIMEFORMAT='%R %U %S'
step() {   # step <name> <command...>: runs it, records "name wall user sys"
  local name=$1; shift
  local t
  { t=$( { time "$@" > "$WORK/$name.log" 2>&1; } 2>&1 ); } || {
    echo "step $name failed; last lines of its log:" >&2
    tail -n 30 "$WORK/$name.log" >&2
    exit 1
  }
  echo "$name $t" >> "$WORK/times"
}

cd "$WORK/src"
step configure "${PIN[@]}" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
step build "${PIN[@]}" cmake --build build -j "$CORES"
step ctest "${PIN[@]}" bash -c "cd build && ctest -j $CORES --output-on-failure"

execs=$(find build -type f -perm -u+x -name 'tst_*' | wc -l)
tests=$(cd build && ctest -N | sed -n 's/^Total Tests: //p')
echo "commit $(git rev-parse --short HEAD), $CORES cores, empty compiler cache"
awk '{ printf "%-10s wall %8.1f s  user %8.1f s  sys %8.1f s\n", $1, $2, $3, $4;
       w += $2; u += $3; s += $4 }
     END { printf "%-10s wall %8.1f s  user %8.1f s  sys %8.1f s\n", "total", w, u, s }' "$WORK/times"
echo "test executables: $execs"
echo "ctest tests: $tests"
