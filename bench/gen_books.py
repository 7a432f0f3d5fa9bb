#!/usr/bin/env python3
"""Writes the chart of accounts and N transactions of large double-entry
books as the tab-delimited texts the batch "import" reads (first line the
XML names of the columns, as resources/examples/accounts.txt and
transactions.txt), for the benches that type into big books.

    gen_books.py <folder> <transactions> [<seed>]

writes <folder>/accounts.txt and <folder>/transactions.txt. The same
arguments always give the same files.

The descriptions are a mix met in real books: one text that 5 % of the
rows hold ("Office supplies"), 35 % drawn from 484 recurring texts (rent
per month, fuel per station, salaries, bank charges), and 60 % texts of
their own (an invoice or a payment with its number and a name, some with
accents). No description starts with "Rent Z", nor holds it.
"""

import random
import sys

MONTHS = ["January", "February", "March", "April", "May", "June", "July",
          "August", "September", "October", "November", "December"]
NAMES = ["Keller", "Miller", "Rossi", "Bianchi", "Dupont", "Schmid",
         "Meier", "Huber", "Weber", "Fischer", "Moretti", "Ricci", "Lefèvre",
         "Müller", "Gruber", "Brunner", "Zürcher", "Café Rivière",
         "Bäckerei Wyss", "Sørensen", "Novák", "García", "Łukasz", "Oliveira",
         "Baumann", "Frei", "Steiner", "Graf", "Roth", "Wolf"]
TRADES = ["Consulting", "Trading", "Logistics", "Print", "Garage", "Studio",
          "Services", "Partners", "Electric", "Bakery"]
STATIONS = ["Shell", "BP", "Esso", "Agip", "Migrol", "Tamoil", "Avia",
            "Coop Pronto", "Socar", "Eni"]
ITEMS = ["paper", "toner", "chairs", "desk", "laptop", "monitor", "cables",
         "software licence", "coffee", "cleaning"]


def recurring_texts():
    texts = []
    for m in MONTHS:
        texts.append("Rent " + m)
        texts.append("Salary " + m)
        texts.append("Insurance premium " + m)
        texts.append("Phone and internet " + m)
        texts.append("Electricity " + m)
    for s in STATIONS:
        for city in ["Zurich", "Bern", "Basel", "Lugano", "Geneva"]:
            texts.append("Fuel %s %s" % (s, city))
    for n in NAMES:
        for t in TRADES[:5]:
            texts.append("Purchase %s %s" % (n, t))
    for i in ITEMS:
        for q in range(1, 21):
            texts.append("Office %s lot %d" % (i, q))
    for b in ["Bank charges", "Interest", "Card fees", "Postage"]:
        for q in range(1, 7):
            texts.append("%s Q%d" % (b, q))
    return texts


# The chart: the structure of resources/examples/accounts.txt with more
# accounts (customers, suppliers, expenses) under the same groups.
def write_accounts(path):
    rows = []

    def heading(section, text):
        rows.append((section, "", "", text, "", "", ""))

    def account(number, text, bclass, gr, opening=""):
        rows.append(("", "", str(number), text, bclass, gr, opening))

    def group(gr, text, total_in):
        rows.append(("", gr, "", text, "", total_in, ""))

    def partners(first, kind, name_shift, trade_shift, bclass, gr):
        for i in range(60):
            name = NAMES[(i + name_shift) % len(NAMES)]
            trade = TRADES[(i + trade_shift) % len(TRADES)]
            account(first + i, "%s %s %s" % (kind, name, trade), bclass, gr)

    heading("*", "Balance sheet")
    heading("1", "Assets")
    account(1000, "Cash", "1", "10", "1500.00")
    account(1020, "Bank account", "1", "10", "12000.00")
    account(1030, "Postal account", "1", "10")
    partners(1100, "Customer", 0, 0, "1", "10")
    group("10", "Current assets", "1")
    group("1", "Total assets", "00")
    heading("2", "Liabilities and equity")
    partners(2000, "Supplier", 7, 3, "2", "20")
    account(2800, "Owner's equity", "2", "20", "-13500.00")
    group("20", "Liabilities and equity", "2")
    group("02", "Loss (+) or profit (-) for the year", "2")
    group("2", "Total liabilities and equity", "00")
    group("00", "Difference should be = 0 (or empty)", "")
    heading("*", "Profit and loss statement")
    heading("4", "Revenue")
    account(3000, "Sales of goods", "4", "40")
    account(3400, "Consulting revenue", "4", "40")
    group("40", "Revenue", "4")
    group("4", "Total revenue", "02")
    heading("3", "Expenses")
    account(4000, "Purchase of goods", "3", "30")
    for i, name in enumerate(["Rent", "Salaries", "Insurance", "Phone and internet", "Electricity", "Fuel",
                              "Bank charges", "Interest", "Postage"]):
        account(6000 + 100 * i, name, "3", "30")
    account(6500, "Office expenses", "3", "30")
    group("30", "Expenses", "3")
    group("3", "Total expenses", "02")
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("Section\tGroup\tAccount\tDescription\tBClass\tGr\tOpening\n")
        for r in rows:
            out.write("\t".join(r) + "\n")


def write_transactions(path, n, seed):
    rnd = random.Random(seed)
    recurring = recurring_texts()
    expenses = ["4000", "6000", "6100", "6200", "6300", "6400", "6500", "6600", "6700", "6800"]
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("Date\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\n")
        for i in range(n):
            day = 1 + (i * 365) // max(n, 1)
            month = 1
            days = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
            while day > days[month - 1]:
                day -= days[month - 1]
                month += 1
            date = "2026-%02d-%02d" % (month, day)
            r = rnd.random()
            if r < 0.05:
                des = "Office supplies"
                debit, credit = "6500", "1000"
            elif r < 0.40:
                des = recurring[rnd.randrange(len(recurring))]
                debit, credit = rnd.choice(expenses), rnd.choice(["1000", "1020"])
            elif r < 0.70:
                c = rnd.randrange(60)
                des = "Invoice %d %s %s" % (100000 + i, NAMES[c % len(NAMES)], TRADES[c % len(TRADES)])
                debit, credit = str(1100 + c), rnd.choice(["3000", "3400"])
            else:
                s = rnd.randrange(60)
                des = "Payment %s ref %07d" % (NAMES[(s + 7) % len(NAMES)], rnd.randrange(10000000))
                debit, credit = str(2000 + s), "1020"
            amount = "%d.%02d" % (rnd.randrange(1, 20000), rnd.randrange(100))
            out.write("%s\t%d\t%s\t%s\t%s\t%s\n" % (date, i + 1, des, debit, credit, amount))


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    folder, n = argv[1], int(argv[2])
    seed = int(argv[3]) if len(argv) > 3 else 2026
    write_accounts(folder + "/accounts.txt")
    write_transactions(folder + "/transactions.txt", n, seed)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
