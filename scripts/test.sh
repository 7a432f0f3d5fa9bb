#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
# Configured as scripts/run.sh configures (scripts/setup.sh), so that after
# it only what changed is built. ZEL_WERROR=ON makes a new compiler warning
# of the project's own code fail the build, as CI does (.ci/run).
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
# Twice as many tests as cores at a time: many tests wait (typed keys at a
# person's pace, programs started and waited for, a virtual display) and
# leave their core idle meanwhile. ZEL_CTEST_JOBS sets another number.
ctest --output-on-failure -j "${ZEL_CTEST_JOBS:-$((2 * $(nproc)))}"
