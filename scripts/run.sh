#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then runs the program's main job
# headless. Its outputs stay in the build folder's example-run/ (emptied at
# the start of each run): the program makes new double-entry books, imports
# a chart of accounts and a dozen transactions from tab-delimited texts and
# saves them, then prints the tables' info, a transaction and a cell of the
# totals; the same road is then taken with its example address book. It
# ends with a PDF and an XML archive of the recalculated books, their
# statement per groups as a PDF (its balance sheet and profit and loss pages
# printed, section by section from the chart's Section column) and an XHTML page
# of their chart of accounts, all made by "export", prints the PDF's page
# count, and prints the books' result read from the XML: the profit or
# loss for the year and the balance of each group of the Totals table and
# of each account group. Every step is a batch command whose result code is
# its exit code.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
BIN="$(cd "$BUILD_DIR/bin" && pwd)"
export QT_QPA_PLATFORM=offscreen

# The outputs: kept after the run, made anew by each run.
WORK="$(cd "$BUILD_DIR" && pwd)/example-run"
rm -rf "$WORK"
mkdir -p "$WORK"
# The program's settings for this run stay in a temporary folder, removed at
# the end.
SETTINGS=$(mktemp -d)
trap 'rm -rf "$SETTINGS"' EXIT
export XDG_CONFIG_HOME="$SETTINGS/config"
export XDG_RUNTIME_DIR="$SETTINGS"
DOC="$WORK/addresses.qv3"
BOOKS="$WORK/books.qv3"
PAYROLL="$WORK/payroll.qv3"
cp resources/examples/new-addresses.txt resources/examples/accounts.txt resources/examples/transactions.txt \
    resources/examples/payroll-formula.txt resources/examples/payroll-transactions.txt "$WORK/"

zelmar() { "$BIN/zelmar" "$@" -cmd_exit=1; }

echo "== new double-entry books made by the program for the year 2026: $BOOKS"
"$BIN/zelmar-example" "$BOOKS" 100.100 2026-01-01 2026-12-31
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
echo "== an empty payroll document made by the program: $PAYROLL"
"$BIN/zelmar-example" "$PAYROLL" 400.200
echo "== import of its formula lines and transactions (recalculated in its window, menu P1 or Ctrl+9)"
zelmar -cmd=import -cmd_file="$PAYROLL" -cmd_table=Formula -cmd_p1=payroll-formula.txt -log_file="$WORK/payroll-formula.log"
cat "$WORK/payroll-formula.log"
zelmar -cmd=import -cmd_file="$PAYROLL" -cmd_table=Transactions -cmd_p1=payroll-transactions.txt -log_file="$WORK/payroll-transactions.log"
cat "$WORK/payroll-transactions.log"
for table in Formula Transactions; do
    echo "== table info of $table"
    zelmar -cmd=get_tableinfo -cmd_file="$PAYROLL" -cmd_table=$table
done
echo "== the books recalculated and archived as PDF and as XML, their accounts as an XHTML page"
zelmar -cmd=export -cmd_file="$BOOKS" -cmd_p1=books.pdf -cmd_p2=pdf
zelmar -cmd=export -cmd_file="$BOOKS" -cmd_p1=books.xml -cmd_p2=xml
zelmar -cmd=export -cmd_file="$BOOKS" -cmd_table=Accounts -cmd_p1=accounts.html -cmd_p2=html
echo "books.pdf: $(pdfinfo "$WORK/books.pdf" | grep '^Pages:' | tr -s ' ' | cut -d' ' -f2) pages"
echo "== the books' statement per groups (balance sheet and profit and loss) as PDF: statement.pdf"
zelmar -cmd=export -cmd_file="$BOOKS" -cmd_p1=statement.pdf -cmd_p2=pdf -export_include=O -log_file="$WORK/statement.log"
cat "$WORK/statement.log"
echo "statement.pdf: $(pdfinfo "$WORK/statement.pdf" | grep '^Pages:' | tr -s ' ' | cut -d' ' -f2) pages; its cover, balance sheet and profit and loss pages:"
pdftotext -l 3 -layout "$WORK/statement.pdf" - | grep -v '^[[:space:]]*$' 
xmllint --noout "$WORK/books.xml" && echo "books.xml: well-formed, $(grep -c '<Table ' "$WORK/books.xml") tables"

# The books' result, read from the recalculated XML export with xmllint.
XML="$WORK/books.xml"
xpath() { xmllint --xpath "$1" "$XML"; }
# An amount of the export ("-3108.30", or empty for zero) with thousands
# separators: "-3,108.30".
amount() { printf '%s\n' "${1:-0.00}" | sed -E ':a;s/^(-?[0-9]+)([0-9]{3})/\1,\2/;ta'; }
# The rows of a table that name a group: group, description and balance.
groups() {
    local rows="//Table[@ID='$1']/RowList/Row[normalize-space(Group)!='']" i n
    n=$(xpath "count($rows)")
    for ((i = 1; i <= n; i++)); do
        printf '  %-6s %-50s %14s\n' "$(xpath "string(($rows)[$i]/Group)")" \
            "$(xpath "string(($rows)[$i]/Description)")" "$(amount "$(xpath "string(($rows)[$i]/Balance)")")"
    done
}
# The Totals group 01 that the program presets: "Net Profit(+) Loss(-) from
# Balance Sheet", the assets (group 1) and the liabilities (group 2)
# together. Group 02 gives the same from the Profit & Loss Statement with the
# opposite sign, and group 00 their difference.
result=$(xpath "string(//Table[@ID='Totals']/RowList/Row[Group='01']/Balance)")
echo
echo "== the books' result (recalculated, read from books.xml)"
case "$result" in
    -*) kind="a loss" ;;
    ""|0|0.00) kind="neither profit nor loss" ;;
    *) kind="a profit" ;;
esac
echo "Profit (loss) for the year: $(amount "$result") ($kind)"
echo "Balance of each group of the Totals table:"
printf '  %-6s %-50s %14s\n' Group Description Balance
groups Totals
echo "Balance of each account group of the Accounts table:"
printf '  %-6s %-50s %14s\n' Group Description Balance
groups Accounts

echo
echo "== the outputs of the run"
ls -l "$WORK"
echo "The outputs of this run are in: $WORK"
