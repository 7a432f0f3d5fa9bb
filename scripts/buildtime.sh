#!/usr/bin/env bash
# Build bench (not a test): clones this repository fresh, then times a
# configure + build + ctest pinned to 2 cores with an empty compiler cache.
# Prints wall, user and system seconds of the whole run and of each step,
# the number of test executables and of CTest tests, and what one more test
# class costs: a test file added to a folder that has tests, built again
# (re-glob, moc, compile, link), without the compiler cache.
#
#   scripts/buildtime.sh [ref] [cores]      (default: HEAD, 2)
#
# On a shared machine, ZEL_BUILD_CPUS="6,7" pins the run to those CPUs
# instead of the first <cores> ones (give as many as <cores>), and
# ZEL_BUILD_KEEP=<folder> keeps the step logs and the build's .ninja_log
# there for a look at where the time went.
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
CPUS=${ZEL_BUILD_CPUS:-$(seq -s, 0 $((CORES - 1)))}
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
cp build/.ninja_log "$WORK/build.ninja_log"
# Twice as many tests as cores at a time, as scripts/test.sh runs them: a
# good part of the suite waits rather than computes (typed keys at a
# person's pace, programs started and waited for, a virtual display), and
# one test per core leaves the cores idle meanwhile.
CTEST_JOBS=${ZEL_CTEST_JOBS:-$((2 * CORES))}
step ctest "${PIN[@]}" bash -c "cd build && ctest -j $CTEST_JOBS --output-on-failure"

# One more test class, in the folder of the data-model tests.
cat > tests/base/data/tst_buildtimeextra.cpp <<'TEST'
#include "common/zeltest.h"
#include "base/data/tiporiga.h"

#include <QtTest/QtTest>

namespace {

class TestBuildTimeExtra : public QObject
{
    Q_OBJECT
private slots:
    void newRowIsEmpty() { QVERIFY(TipoRiga().IsRigaVuota()); }
};

} // namespace

ZEL_TEST(TestBuildTimeExtra)
#include "tst_buildtimeextra.moc"
TEST
CCACHE_DISABLE=1 step oneclass "${PIN[@]}" cmake --build build -j "$CORES"
step oneclassrun "${PIN[@]}" bash -c "cd build && ctest -R '^base\\.data\\.TestBuildTimeExtra\$' --no-tests=error"
rm tests/base/data/tst_buildtimeextra.cpp
if [ -n "${ZEL_BUILD_KEEP:-}" ]; then
  mkdir -p "$ZEL_BUILD_KEEP"
  cp "$WORK"/*.log "$WORK"/*.ninja_log "$WORK/times" "$ZEL_BUILD_KEEP"/
  cp build/.ninja_log "$ZEL_BUILD_KEEP/oneclass.ninja_log"
fi

execs=$(find build -type f -perm -u+x -name 'tst_*' | wc -l)
tests=$(cd build && ctest -N | sed -n 's/^Total Tests: //p')
echo "commit $(git rev-parse --short HEAD), $CORES cores, empty compiler cache, $CTEST_JOBS tests at a time"
awk '$1 == "oneclass" || $1 == "oneclassrun" { extra = extra sprintf("%-10s wall %8.1f s  user %8.1f s  sys %8.1f s  (one more test class)\n", $1, $2, $3, $4); next }
     { printf "%-10s wall %8.1f s  user %8.1f s  sys %8.1f s\n", $1, $2, $3, $4;
       w += $2; u += $3; s += $4 }
     END { printf "%-10s wall %8.1f s  user %8.1f s  sys %8.1f s\n%s", "total", w, u, s, extra }' "$WORK/times"
echo "test executables: $execs"
echo "ctest tests: $tests"
