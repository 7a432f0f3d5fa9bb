#!/usr/bin/env bash
# File dialog check, run by CTest (filedialogs.openthroughhelper):
#   check_filedialogs.sh <source root>
# Every file dialog of the program goes through InizioSceltaFile
# (ui/dialogs/iniziosceltafile.h), which opens it over its window, whole on
# the screen, starts it where something is and sizes its columns to the
# locale's sizes and dates. Fails listing every static file dialog of Qt's
# and every file dialog made elsewhere in the program's sources, and every
# class derived from QFileDialog whose source does not size its columns.
set -u
cd "$1" || exit 2
dirs=(system qtrelated base zelapp ui devtools main)
found=$(grep -rnE 'QFileDialog *:: *get[A-Z]|new +QFileDialog *[({]|(^|[^:A-Za-z0-9_])QFileDialog +[A-Za-z_][A-Za-z0-9_]* *[({]' \
    --include='*.cpp' --include='*.h' --include='*.hpp' "${dirs[@]}" | grep -v '^ui/dialogs/iniziosceltafile[.]cpp:')
status=0
if [ -n "$found" ]; then
    echo "file dialogs outside InizioSceltaFile:"
    echo "$found"
    status=1
fi
while IFS= read -r header; do
    [ -n "$header" ] || continue
    source="${header%.*}.cpp"
    if ! grep -q 'AdattaColonne' "$source" 2>/dev/null; then
        echo "$header: a QFileDialog whose columns are not sized (InizioSceltaFile::AdattaColonne in $source)"
        status=1
    fi
done < <(grep -rlE 'public +QFileDialog\b' --include='*.h' --include='*.hpp' "${dirs[@]}")
exit $status
