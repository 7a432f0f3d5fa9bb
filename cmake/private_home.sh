#!/usr/bin/env bash
# Runs a command with a home folder of its own, made empty here and removed
# at its end: CTest runs many tests at once, and settings, caches and user
# folders shared between them let one test read or remove what another
# wrote a moment before. The test executables of tests/ do the same in
# their main function; this is for the program's own runners.
set -euo pipefail
home=$(mktemp -d "${TMPDIR:-/tmp}/zeltest-home-XXXXXX")
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache"
"$@"
