#!/usr/bin/env bash
# Brings the texts of the windows and dialogs (everything under ui/: the
# tr() texts of the code and the texts of the designer forms) into the
# translator files resources/lang/zel7000*.ts. Texts new to a file are
# added as unfinished, at the end of the file; what a file already holds
# (its own text tables, the translations made) is kept byte for byte.
#
#   scripts/update_translations.sh            update the files
#   scripts/update_translations.sh --check    only tell which files lack
#                                             texts (exit status 1)
#
# LUPDATE and LCONVERT name the tools when they are not on the PATH.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lupdate="${LUPDATE:-lupdate}"
lconvert="${LCONVERT:-lconvert}"
check=0
[[ "${1:-}" == "--check" ]] && check=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

messages() { grep -c '<message' "$1" || true; }

missing=0
for ts in "$root"/resources/lang/zel7000*.ts; do
    name="$(basename "$ts")"
    language="$(sed -n 's/.*<TS [^>]*language="\([^"]*\)".*/\1/p' "$ts" | head -n 1)"
    "$lupdate" -silent -locations none -target-language "${language:-en_US}" -I "$root" "$root/ui" \
        -ts "$work/ui-$name" >/dev/null
    # The file's own messages first, then those only the sources have; a
    # second pass puts the file's own versions back over the duplicates
    # (lconvert keeps the last one read).
    "$lconvert" -i "$ts" -i "$work/ui-$name" -o "$work/added-$name"
    "$lconvert" -i "$work/added-$name" -i "$ts" -o "$work/$name"
    before="$(messages "$ts")"
    after="$(messages "$work/$name")"
    if [[ "$before" != "$after" ]]; then
        if ((check)); then
            echo "$name lacks $((after - before)) texts of the windows and dialogs" >&2
            missing=1
        else
            cp "$work/$name" "$ts"
            echo "$name: $((after - before)) texts added"
        fi
    fi
done
if ((check && missing)); then
    echo "run scripts/update_translations.sh" >&2
    exit 1
fi
exit 0
