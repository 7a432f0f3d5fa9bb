#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
# A new compiler warning of the project's own code fails the build here
# (ZEL_WERROR=OFF to build anyway).
export ZEL_WERROR=${ZEL_WERROR:-ON}
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)"
