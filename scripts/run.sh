#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then runs the program's main job
# headless: a batch command that exits with its result code.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
"$BUILD_DIR/bin/zelmar" -cmd=get_lasterror -cmd_exit=1
echo "zelmar exited with code $?"
