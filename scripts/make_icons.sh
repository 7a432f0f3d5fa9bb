#!/usr/bin/env bash
# Copies the action pictures the program names from Debian's freedesktop
# icon themes into resources/icons/ (16, 24 and 32 pixels each), and renders
# the program's own icon from resources/icons/zelico.svg in every size the
# icon loader looks for. Run again after changing the table below; needs
# tango-icon-theme, adwaita-icon-theme, librsvg2-bin and imagemagick.
# resources/icons/ORIGIN.md says which file each picture comes from.
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"
TANGO=/usr/share/icons/Tango
ADWAITA=/usr/share/icons/Adwaita

# program name = theme:context/picture
MAP=(
  new=T:actions/document-new
  open=T:actions/document-open
  properties=T:actions/document-properties
  save=T:actions/document-save
  page_setup=T:mimetypes/text-x-generic-template
  print=T:actions/document-print
  pdfex=T:mimetypes/gnome-mime-application-pdf
  preview=T:actions/document-print-preview
  sendbyemail=T:actions/mail-message-new
  undo=T:actions/edit-undo
  redo=T:actions/edit-redo
  cut=T:actions/edit-cut
  copy=T:actions/edit-copy
  paste=T:actions/edit-paste
  ricopia=T:actions/go-down
  rigaadd=T:actions/list-add
  rigadel=T:actions/list-remove
  campi=T:categories/preferences-system
  rectutto=T:actions/view-refresh
  recsemplice=T:apps/accessories-calculator
  refresh=T:actions/view-refresh
  find=T:actions/edit-find
  findnext=T:actions/system-search
  cascadewin=T:actions/window-new
  nextwin=T:actions/go-next
  prevwin=T:actions/go-previous
  execute=T:actions/media-playback-start
  scheda_conto_freccia=T:mimetypes/x-office-address-book
  zeltable=T:mimetypes/x-office-spreadsheet
  page_numbering=A:legacy/emblem-documents
  Printing/go-first=T:actions/go-first
  Printing/go-last=T:actions/go-last
  Printing/go-next=T:actions/go-next
  Printing/go-previous=T:actions/go-previous
  Printing/fit-width=T:actions/view-fullscreen
  Printing/fit-page=A:legacy/zoom-fit-best
  zoomin=A:legacy/zoom-in
  zoomout=A:legacy/zoom-out
)

mkdir -p Printing
for entry in "${MAP[@]}"; do
  name=${entry%%=*}
  src=${entry#*=}
  theme=${src%%:*}
  path=${src#*:}
  for size in 16 24 32; do
    if [ "$theme" = T ]; then
      cp "$TANGO/${size}x${size}/$path.png" "${name}_${size}.png"
    else
      # Adwaita's full-colour pictures come in 24 and 48 pixels only.
      if [ "$size" = 24 ]; then
        cp "$ADWAITA/24x24/$path.png" "${name}_${size}.png"
      else
        convert "$ADWAITA/48x48/$path.png" -resize "${size}x${size}" -strip "PNG32:${name}_${size}.png"
      fi
    fi
  done
done
# The single-file pictures: the account-card outline of the tool bar and the
# "not printed" mark of the table rows and columns: the printer greyed and
# faded, a choice the user made rather than an error sign.
cp "$TANGO/16x16/mimetypes/x-office-address-book.png" scheda_conto_freccia_contorno_16.png
convert print_16.png -colorspace Gray -channel A -evaluate multiply 0.55 +channel -strip PNG32:no_print.png

for size in 16 24 32 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" zelico.svg -o "zelico_${size}.png"
done
cp /usr/share/doc/tango-icon-theme/copyright COPYING.tango
cp /usr/share/doc/adwaita-icon-theme/copyright COPYING.adwaita
