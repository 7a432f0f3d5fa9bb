#!/usr/bin/env bash
# Link-direction check, run by CTest (layering.links):
#   check_links.sh <lowest library> ... <highest library>
# A static library may need only symbols that it or the libraries before it
# define (and outside libraries such as Qt). Fails listing every symbol a
# library takes from a library above it: such a reference links only with a
# group that rescans the libraries, and it is a call that points upward.
# An argument of several libraries joined by commas is one rank of peers
# (the application types): each may need the ranks below, never another
# library of its own rank.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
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
for ((i = 0; i < n; i++)); do
  nm -g --defined-only "${libs[i]}" | awk 'NF >= 3 { print $3 }' | sort -u > "$tmp/def$i"
  nm -g --undefined-only "${libs[i]}" | awk 'NF >= 2 && $1 == "U" { print $2 }' | sort -u > "$tmp/und$i"
done
status=0
for ((i = 0; i < n; i++)); do
  # What the library itself and every lower rank defines.
  cat "$tmp/def$i" > "$tmp/below"
  for ((j = 0; j < n; j++)); do
    [ "${rank[j]}" -lt "${rank[i]}" ] && cat "$tmp/def$j" >> "$tmp/below"
  done
  sort -u "$tmp/below" -o "$tmp/below"
  comm -23 "$tmp/und$i" "$tmp/below" > "$tmp/open"
  for ((j = 0; j < n; j++)); do
    [ "$j" -eq "$i" ] && continue
    [ "${rank[j]}" -lt "${rank[i]}" ] && continue
    comm -12 "$tmp/open" "$tmp/def$j" > "$tmp/up"
    if [ -s "$tmp/up" ]; then
      status=1
      if [ "${rank[j]}" -eq "${rank[i]}" ]; then
        echo "$(basename "${libs[i]}") needs symbols of $(basename "${libs[j]}") beside it:"
      else
        echo "$(basename "${libs[i]}") needs symbols of $(basename "${libs[j]}") above it:"
      fi
      c++filt < "$tmp/up" | sed 's/^/  /' | head -n 20
    fi
  done
done
[ $status -eq 0 ] && echo "$n libraries checked: none needs a library above or beside it"
exit $status
