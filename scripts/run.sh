#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then runs the program's main job
# headless, in a fresh work folder: the program makes its example address
# book, imports the rows of a tab-delimited text into it and saves it, then
# prints the table's info, a row and a few cells. Every step is a batch
# command whose result code is its exit code.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
BIN="$(cd "$BUILD_DIR/bin" && pwd)"
export QT_QPA_PLATFORM=offscreen

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The program's settings for this run stay in the work folder.
export XDG_CONFIG_HOME="$WORK/config"
export XDG_RUNTIME_DIR="$WORK"
DOC="$WORK/addresses.qv3"
cp resources/examples/new-addresses.txt "$WORK/new-addresses.txt"

zelmar() { "$BIN/zelmar" "$@" -cmd_exit=1; }

echo "== example document made by the program: $DOC"
"$BIN/zelmar-example" "$DOC"
echo "== table info before the import"
zelmar -cmd=get_tableinfo -cmd_file="$DOC" -cmd_table=Addresses
echo "== import of new-addresses.txt (saved with a .bak copy)"
zelmar -cmd=import -cmd_file="$DOC" -cmd_table=Addresses -cmd_p1=new-addresses.txt -log_file="$WORK/import.log"
cat "$WORK/import.log"
echo "== table info after the import"
zelmar -cmd=get_tableinfo -cmd_file="$DOC" -cmd_table=Addresses
echo "== row 4"
zelmar -cmd=get_line -cmd_file="$DOC" -cmd_table=Addresses -cmd_row=4
echo "== cells"
printf 'Town of Meier: '; zelmar -cmd=get_cell -cmd_file="$DOC" -cmd_table=Addresses -cmd_row=LastName=Meier -cmd_column=Town; echo
printf 'Credit limit of row 1 (display form): '; zelmar -cmd=get_cell -cmd_file="$DOC" -cmd_table=Addresses -cmd_row=1 -cmd_column=CreditLimit -cmd_op=A; echo
echo "== a row past the end gives code 8"
set +e
zelmar -cmd=get_cell -cmd_file="$DOC" -cmd_table=Addresses -cmd_row=99 -cmd_column=Town -log_file="$WORK/error.log"
code=$?
set -e
echo "exit code $code: $(head -n1 "$WORK/error.log" | tr -d '\r')"
ls -l "$WORK"
