#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then runs the program's main job
# headless, in a fresh work folder: the program makes new double-entry
# books, imports a chart of accounts and a dozen transactions from
# tab-delimited texts and saves them, then prints the tables' info, a
# transaction and a cell of the totals; the same road is then taken with its
# example address book. It ends with a PDF of the books and an XHTML page of
# their chart of accounts, both made by "export", and prints the PDF's page
# count. Every step is a batch command whose result code is its exit code.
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
BOOKS="$WORK/books.ac2"
cp resources/examples/new-addresses.txt resources/examples/accounts.txt resources/examples/transactions.txt "$WORK/"

zelmar() { "$BIN/zelmar" "$@" -cmd_exit=1; }

echo "== new double-entry books made by the program: $BOOKS"
"$BIN/zelmar-example" "$BOOKS" 100.100
echo "== import of the chart of accounts (accounts.txt)"
zelmar -cmd=import -cmd_file="$BOOKS" -cmd_table=Accounts -cmd_p1=accounts.txt -log_file="$WORK/accounts.log"
cat "$WORK/accounts.log"
echo "== import of the transactions (transactions.txt)"
zelmar -cmd=import -cmd_file="$BOOKS" -cmd_table=Transactions -cmd_p1=transactions.txt -log_file="$WORK/transactions.log"
cat "$WORK/transactions.log"
for table in Accounts Transactions Totals; do
    echo "== table info of $table"
    zelmar -cmd=get_tableinfo -cmd_file="$BOOKS" -cmd_table=$table
done
echo "== the transaction of document 3"
zelmar -cmd=get_line -cmd_file="$BOOKS" -cmd_table=Transactions -cmd_row=Doc=3
echo "== totals"
printf 'Description of group 00: '; zelmar -cmd=get_cell -cmd_file="$BOOKS" -cmd_table=Totals -cmd_row=Group=00 -cmd_column=Description; echo
printf 'Group 01 belongs to: '; zelmar -cmd=get_cell -cmd_file="$BOOKS" -cmd_table=Totals -cmd_row=Group=01 -cmd_column=Gr; echo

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
echo "== the books recalculated and archived as PDF and as XML, their accounts as an XHTML page"
zelmar -cmd=export -cmd_file="$BOOKS" -cmd_p1=books.pdf -cmd_p2=pdf
zelmar -cmd=export -cmd_file="$BOOKS" -cmd_p1=books.xml -cmd_p2=xml
zelmar -cmd=export -cmd_file="$BOOKS" -cmd_table=Accounts -cmd_p1=accounts.html -cmd_p2=html
echo "books.pdf: $(pdfinfo "$WORK/books.pdf" | grep '^Pages:' | tr -s ' ' | cut -d' ' -f2) pages"
xmllint --noout "$WORK/books.xml" && echo "books.xml: well-formed, $(grep -c '<Table ' "$WORK/books.xml") tables"
ls -l "$WORK"
