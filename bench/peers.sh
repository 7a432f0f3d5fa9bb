#!/usr/bin/env bash
# Pairs whole-process runs of the program with sqlite3 on the same rows:
#
#   open    zelmar get_tableinfo on the document  vs  sqlite3 db "select * from t" > /dev/null
#   import  zelmar import + save into an empty     vs  sqlite3 new.db ".import rows.tsv t"
#           address book
#   lookup  zelmar get_cell by the e-mail of the   vs  sqlite3 db "select Town from t where Email=..."
#           last row                                   (no index: a full scan)
#   start   zelmar get_tableinfo on a 3-row doc    vs  sqlite3 :memory: "select 1"
#
# For each row count it prints the median wall time of each side, the ratio
# zelmar/sqlite3 beside its goal (met or missed) and the peak resident
# memory (max RSS) of each side, plus the document's file size and the peak
# memory per row of the open. Goals: lookup at most 1.5, import and start
# at most 2.0 (the open has none: it is far below the scan already).
#
#     bench/peers.sh [build-dir] [row counts ...]     (default: build 10000 100000 1000000)
#     RUNS=5 bench/peers.sh build 100000              (runs per case, default 3)
#     ALL=1 bench/peers.sh build 1000000             (rows with every column of the
#                                                      address table, ~500 bytes a row)
#
# Needs the bench programs (a build configured with -DZEL_BUILD_BENCH=ON)
# (bench_run among them); without sqlite3 it measures the program alone and
# says so.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
shift || true
COUNTS=("$@")
[ ${#COUNTS[@]} -eq 0 ] && COUNTS=(10000 100000 1000000)
RUNS=${RUNS:-3}
BIN="$(cd "$BUILD/bin" && pwd)"
GEN="$(cd "$BUILD/bench" && pwd)/bench_rows"
SQLITE=$(command -v sqlite3 || true)
[ -z "$SQLITE" ] && echo "sqlite3 is missing: only the program's own figures are measured (apt-get install sqlite3)"
RUNNER="$(cd "$BUILD/bench" && pwd)/bench_run"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK" LANG=C.UTF-8

# run <label> <command...>: one timed run; appends "ms kib cpu-ms" to
# $WORK/<label> (wall time, peak resident memory, user + system time: on a
# busy machine the CPU time is the steadier figure), as bench_run measures
# them: to the microsecond, without the cost of a timing program around the
# command (time(1) and the shell's clock cost as much as a start-up).
run() {
  local label=$1; shift
  "$RUNNER" "$WORK/stderr" "$@" >> "$WORK/$label" || {
    echo "failed: $*"; cat "$WORK/stderr"; exit 1; }
}

# median <label> <column>: the median of column 1 (ms), 2 (KiB) or 3 (CPU ms).
median() { sort -n -k"$2","$2" "$WORK/$1" | awk -v c="$2" '{v[NR]=$c} END {print v[int((NR+1)/2)]}'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# goal <ratio> <goal>: the goal beside the ratio, and whether it is met.
goal() {
  [ -z "$2" ] && { echo "goal    -"; return; }
  awk -v r="$1" -v g="$2" 'BEGIN { printf "goal %4.2f %s", g, (r != "-" && r <= g) ? "met" : "MISSED" }'
}

report() {
  local what=$1 z=$2 s=$3 target=${4:-}
  local zm zk zc sm sk sc
  zm=$(median "$z" 1); zk=$(median "$z" 2); zc=$(median "$z" 3)
  if [ -n "$SQLITE" ]; then
    sm=$(median "$s" 1); sk=$(median "$s" 2); sc=$(median "$s" 3)
    printf "  %-7s zelmar %6s ms (cpu %6s) %8s KiB | sqlite3 %6s ms (cpu %6s) %7s KiB | ratio %5s (cpu %5s) | %s\n" \
      "$what" "$zm" "$zc" "$zk" "$sm" "$sc" "$sk" "$(ratio "$zm" "$sm")" "$(ratio "$zc" "$sc")" \
      "$(goal "$(ratio "$zm" "$sm")" "$target")"
  else
    printf "  %-7s zelmar %6s ms (cpu %6s) %8s KiB\n" "$what" "$zm" "$zc" "$zk"
  fi
}


for n in "${COUNTS[@]}"; do
  D="$WORK/$n"
  mkdir -p "$D"
  EMAIL=$("$GEN" "$n" "$D" ${ALL:+all})
  DOCSIZE=$(stat -c %s "$D/rows.qv3")
  if [ -n "$SQLITE" ]; then
    "$SQLITE" "$D/rows.db" ".mode tabs" ".import $D/rows.tsv t"
  fi
  rm -f "$WORK"/z_* "$WORK"/s_*
  for ((r = 0; r < RUNS; r++)); do
    run z_open "$BIN/zelmar" -cmd_exit=1 -cmd=get_tableinfo -cmd_file="$D/rows.qv3" -cmd_table=Addresses
    cp "$D/empty.qv3" "$D/target.qv3"
    run z_import "$BIN/zelmar" -cmd_exit=1 -cmd=import -cmd_file="$D/target.qv3" -cmd_table=Addresses -cmd_p1="$D/rows.tsv"
    run z_lookup "$BIN/zelmar" -cmd_exit=1 -cmd=get_cell -cmd_file="$D/rows.qv3" -cmd_table=Addresses -cmd_row="Email=$EMAIL" -cmd_column=Town
    run z_start "$BIN/zelmar" -cmd_exit=1 -cmd=get_tableinfo -cmd_file="$D/tiny.qv3" -cmd_table=Addresses
    if [ -n "$SQLITE" ]; then
      run s_open "$SQLITE" "$D/rows.db" "select * from t"
      rm -f "$D/new.db"
      run s_import "$SQLITE" "$D/new.db" ".mode tabs" ".import $D/rows.tsv t"
      run s_lookup "$SQLITE" "$D/rows.db" "select Town from t where Email='$EMAIL'"
      run s_start "$SQLITE" :memory: "select 1"
    fi
  done
  IMPORTED=$(stat -c %s "$D/target.qv3")
  echo "== $n rows: document $DOCSIZE bytes (imported: $IMPORTED bytes), median of $RUNS runs"
  report open z_open s_open
  report import z_import s_import 2.0
  report lookup z_lookup s_lookup 1.5
  report start z_start s_start 2.0
  ok=$(median z_open 2); ik=$(median z_import 2); sk=$(median z_start 2)
  awk -v o="$ok" -v i="$ik" -v s="$sk" -v f="$DOCSIZE" -v n="$n" 'BEGIN {
    printf "  peak memory: open %.2f x file size, import %.2f x file size; open above start-up %.0f bytes per row\n",
      o * 1024 / f, i * 1024 / f, (o - s) * 1024 / n }'
done
