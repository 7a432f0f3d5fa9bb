#!/usr/bin/env bash
# Link-direction check, run by CTest (layering.links):
#   check_links.sh [--linked <file>] <lowest library> ... <highest library>
# A static library may need only symbols that it or the libraries before it
# define (and outside libraries such as Qt). Fails listing every symbol a
# library takes from a library above it: such a reference links only with a
# group that rescans the libraries, and it is a call that points upward.
# An argument of several libraries joined by commas is one rank of peers
# (the application types): each may need the ranks below, never another
# library of its own rank. With --linked, a file of lines "<library>
# <library it links>...", a library listed there may moreover need only
# what it links itself (directly or through those), so that a module that
# does not declare another one below it never calls it either.
#
# Each library's symbols are listed and sorted once. Walking the ranks from
# the lowest, one running set holds what every rank below the current one
# defines; a library's open symbols (needed, defined neither by itself nor
# below) are then looked up once in one table of who defines what above.
# Sorting every lower library again for each library made the check
# quadratic in the number of libraries (most of a minute).
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
linked=""
if [ "${1:-}" = "--linked" ]; then
  linked=$2
  shift 2
fi
libs=()
rank=()
r=0
for arg in "$@"; do
  IFS=, read -r -a group <<< "$arg"
  for lib in "${group[@]}"; do
    libs+=("$lib")
    rank+=("$r")
  done
  r=$((r + 1))
done
n=${#libs[@]}
# One listing per library (nm is most of the check's time): a defined
# symbol has a value, type and name; an undefined one only "U" and a name.
# Four libraries at a time: each listing is independent of the others.
list_symbols() {
  local i=$1 lib=$2
  : > "$tmp/def$i.all"
  : > "$tmp/und$i.all"
  nm -g "$lib" | awk -v def="$tmp/def$i.all" -v und="$tmp/und$i.all" \
    'NF >= 3 { print $3 > def } NF == 2 && $1 == "U" { print $2 > und }'
  LC_ALL=C sort -u "$tmp/def$i.all" > "$tmp/def$i"
  LC_ALL=C sort -u "$tmp/und$i.all" > "$tmp/und$i"
}
pids=()
for ((i = 0; i < n; i++)); do
  list_symbols "$i" "${libs[i]}" &
  pids+=($!)
  if ((${#pids[@]} == 4)); then
    for pid in "${pids[@]}"; do wait "$pid"; done
    pids=()
  fi
done
for pid in "${pids[@]}"; do wait "$pid"; done
# Who defines each symbol: "symbol index" lines, for the lookup of the
# symbols a library leaves open.
for ((i = 0; i < n; i++)); do
  sed "s/\$/ $i/" "$tmp/def$i"
done | LC_ALL=C sort -k1,1 > "$tmp/owners"
status=0
: > "$tmp/below"
i=0
while ((i < n)); do
  # The libraries of one rank: each checked against the ranks below, which
  # none of them may add to for the others.
  first=$i
  while ((i < n)) && [ "${rank[i]}" -eq "${rank[first]}" ]; do
    i=$((i + 1))
  done
  for ((k = first; k < i; k++)); do
    LC_ALL=C comm -23 "$tmp/und$k" "$tmp/def$k" | LC_ALL=C comm -23 - "$tmp/below" > "$tmp/open"
    [ -s "$tmp/open" ] || continue
    # Every open symbol that a library of this rank or above defines.
    LC_ALL=C join -j 1 "$tmp/open" "$tmp/owners" > "$tmp/up" || true
    [ -s "$tmp/up" ] || continue
    for j in $(awk '{ print $2 }' "$tmp/up" | sort -n -u); do
      [ "$j" -eq "$k" ] && continue
      status=1
      if [ "${rank[j]}" -eq "${rank[k]}" ]; then
        echo "$(basename "${libs[k]}") needs symbols of $(basename "${libs[j]}") beside it:"
      else
        echo "$(basename "${libs[k]}") needs symbols of $(basename "${libs[j]}") above it:"
      fi
      awk -v j="$j" '$2 == j { print $1 }' "$tmp/up" | c++filt | sed 's/^/  /' | head -n 20
    done
  done
  # The rank is checked: what it defines is below the next one.
  LC_ALL=C sort -u -m "$tmp/below" $(for ((k = first; k < i; k++)); do echo "$tmp/def$k"; done) > "$tmp/below.new"
  mv "$tmp/below.new" "$tmp/below"
done
# What each library listed in the file may take from the others: the
# symbols it leaves open that only libraries it does not link define.
if [ -n "$linked" ]; then
  declare -A index
  for ((i = 0; i < n; i++)); do
    index[${libs[i]}]=$i
  done
  while read -r lib rest; do
    [ -n "$lib" ] || continue
    k=${index[$lib]:-}
    [ -n "$k" ] || { echo "$lib: not among the libraries checked"; status=1; continue; }
    allowed=" $k "
    for dep in $rest; do
      allowed+="${index[$dep]:-} "
    done
    LC_ALL=C comm -23 "$tmp/und$k" "$tmp/def$k" > "$tmp/open"
    LC_ALL=C join -j 1 "$tmp/open" "$tmp/owners" > "$tmp/up" || true
    # A symbol defined by several libraries (an inline function) is found
    # when one of them is linked. Owners above are the rank check's.
    awk -v allowed="$allowed" -v ranks="${rank[*]}" -v k="$k" '
      BEGIN { split(ranks, r, " ") }
      { owners[$1] = owners[$1] " " $2 }
      END {
        for (sym in owners) {
          n = split(owners[sym], o, " "); ok = 0
          for (m = 1; m <= n; m++) if (index(allowed, " " o[m] " ")) ok = 1
          if (ok) continue
          for (m = 1; m <= n; m++) if (r[o[m] + 1] < r[k + 1]) print o[m], sym
        }
      }' "$tmp/up" | LC_ALL=C sort > "$tmp/unlinked"
    [ -s "$tmp/unlinked" ] || continue
    status=1
    for j in $(awk '{ print $1 }' "$tmp/unlinked" | sort -n -u); do
      echo "$(basename "$lib") needs symbols of $(basename "${libs[j]}"), which it does not link:"
      awk -v j="$j" '$1 == j { print $2 }' "$tmp/unlinked" | c++filt | sed 's/^/  /' | head -n 20
    done
  done < "$linked"
fi
[ $status -eq 0 ] && echo "$n libraries checked: none needs a library above or beside it, nor one it does not link"
exit $status
