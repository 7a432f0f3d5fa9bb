#!/usr/bin/env bash
# Link-direction check, run by CTest (layering.links):
#   check_links.sh <lowest library> ... <highest library>
# A static library may need only symbols that it or the libraries before it
# define (and outside libraries such as Qt). Fails listing every symbol a
# library takes from a library above it: such a reference links only with a
# group that rescans the libraries, and it is a call that points upward.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
libs=("$@")
n=${#libs[@]}
for ((i = 0; i < n; i++)); do
  nm -g --defined-only "${libs[i]}" | awk 'NF >= 3 { print $3 }' | sort -u > "$tmp/def$i"
  nm -g --undefined-only "${libs[i]}" | awk 'NF >= 2 && $1 == "U" { print $2 }' | sort -u > "$tmp/und$i"
done
status=0
: > "$tmp/below"
for ((i = 0; i < n; i++)); do
  sort -u "$tmp/below" "$tmp/def$i" -o "$tmp/below"
  comm -23 "$tmp/und$i" "$tmp/below" > "$tmp/open"
  for ((j = i + 1; j < n; j++)); do
    comm -12 "$tmp/open" "$tmp/def$j" > "$tmp/up"
    if [ -s "$tmp/up" ]; then
      status=1
      echo "$(basename "${libs[i]}") needs symbols of $(basename "${libs[j]}") above it:"
      c++filt < "$tmp/up" | sed 's/^/  /' | head -n 20
    fi
  done
done
[ $status -eq 0 ] && echo "$n libraries checked: none needs a library above it"
exit $status
