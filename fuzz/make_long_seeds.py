#!/usr/bin/env python3
"""Writes the long seeds of the statement and text-import fuzz corpora.

libFuzzer never grows an input past its longest seed unless told
(-max_len), so short seeds alone keep these harnesses on inputs of a few
hundred bytes. These seeds are realistic files of tens of kilobytes (under
the 64 KiB the text harnesses take), made from a fixed seed so that the
committed files can be written again byte for byte:

    python3 fuzz/make_long_seeds.py [corpus folder]
"""
import os
import random
import sys

CORPUS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
LIMIT = 60 * 1024  # the text harnesses refuse inputs over 64 KiB


def amount(cents, sep="."):
    return "%d%s%02d" % (cents // 100, sep, cents % 100)


def date(rnd):
    return "2024-%02d-%02d" % (rnd.randint(1, 12), rnd.randint(1, 28))


def camt_entry(rnd, i, kind):
    cents = rnd.randint(1, 500000)
    credit = rnd.random() < 0.4
    d = date(rnd)
    parties = ["Dbtr", "Cdtr", "UltmtDbtr", "UltmtCdtr"]
    rnd.shuffle(parties)
    party_xml = ""
    for p in parties[: rnd.randint(0, 3)]:
        addr = ""
        if rnd.random() < 0.7:
            addr = "<PstlAdr><StrtNm>Street %d</StrtNm><TwnNm>T\u00f6wn %d</TwnNm><Ctry>CH</Ctry></PstlAdr>" % (i, i % 13)
        party_xml += "<%s><Nm>Party &amp; Co %d</Nm>%s</%s>" % (p, i % 41, addr, p)
    refs = "".join("<%s>%s-%d</%s>" % (r, r, i, r) for r in rnd.sample(["TxId", "InstrId", "ChqNb", "MndtId", "MsgId", "EndToEndId"], 2))
    ustrd = "".join("<Ustrd>remittance %d line %d</Ustrd>" % (i, k) for k in range(rnd.randint(0, 3)))
    strd = "<Strd><CdtrRefInf><Ref>RF%08d</Ref></CdtrRefInf></Strd>" % i if rnd.random() < 0.5 else ""
    batch = "<Btch><MsgId>BATCH-%d</MsgId><NbOfTxs>2</NbOfTxs></Btch>" % i if rnd.random() < 0.2 else ""
    tx = "<TxDtls><Refs>%s</Refs><RltdPties>%s</RltdPties><RmtInf>%s%s</RmtInf></TxDtls>" % (refs, party_xml, ustrd, strd)
    if rnd.random() < 0.15:
        tx += "<TxDtls><Refs><TxId>second-%d</TxId></Refs></TxDtls>" % i
    extra = "<AddtlNtryInf>Additional info %d</AddtlNtryInf>" % i if rnd.random() < 0.5 else ""
    dt = "<Dt>%s</Dt>" % d if rnd.random() < 0.8 else "<DtTm>%sT10:%02d:00</DtTm>" % (d, i % 60)
    return ("<Ntry><NtryRef>%d</NtryRef><Amt Ccy=\"%s\">%s</Amt><CdtDbtInd>%s</CdtDbtInd><Sts>BOOK</Sts>"
            "<BookgDt>%s</BookgDt><ValDt><Dt>%s</Dt></ValDt><AcctSvcrRef>ASR%d</AcctSvcrRef>"
            "<BkTxCd><Domn><Cd>PMNT</Cd></Domn></BkTxCd><NtryDtls>%s%s</NtryDtls>%s</Ntry>\n") % (
        i, "EUR" if rnd.random() < 0.9 else "CHF", amount(cents), "CRDT" if credit else "DBIT", dt, d, i, batch, tx, extra)


def camt(rnd, version, message, statement, size):
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n<Document xmlns="urn:iso:std:iso:20022:tech:xsd:%s" '
            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n<%s><GrpHdr><MsgId>MSG-%s</MsgId>'
            '<CreDtTm>2024-12-31T23:59:59</CreDtTm></GrpHdr>\n') % (version, message, version)
    body = ""
    n = 0
    s = 0
    while len((head + body).encode()) < size - 4000:
        s += 1
        body += ("<%s><Id>S%d</Id><ElctrncSeqNb>%d</ElctrncSeqNb><CreDtTm>2024-12-31T00:00:00</CreDtTm>"
                 "<Acct><Id><IBAN>CH93007620116238529%02d</IBAN></Id><Ccy>EUR</Ccy><Ownr><Nm>Owner %d</Nm></Ownr></Acct>\n"
                 "<Bal><Tp><CdOrPrtry><Cd>OPBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">%s</Amt><CdtDbtInd>CRDT</CdtDbtInd>"
                 "<Dt><Dt>2024-01-01</Dt></Dt></Bal>\n"
                 "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">%s</Amt><CdtDbtInd>DBIT</CdtDbtInd>"
                 "<Dt><Dt>2024-12-31</Dt></Dt></Bal>\n") % (statement, s, s, s % 3, s, amount(rnd.randint(0, 10 ** 7)),
                                                            amount(rnd.randint(0, 10 ** 7)))
        for _ in range(rnd.randint(20, 60)):
            body += camt_entry(rnd, n, statement)
            n += 1
            if len((head + body).encode()) >= size - 1000:
                break
        body += "</%s>\n" % statement
    return (head + body + "</%s>\n</Document>\n" % message).encode("utf-8")


def mt940(rnd, size):
    out = ":20:STARTUMS\r\n:25:10020030/1234567\r\n:28C:1/1\r\n:60F:C240101EUR1000,00\r\n"
    i = 0
    while len(out) < size - 200:
        d = "24%02d%02d" % (rnd.randint(1, 12), rnd.randint(1, 28))
        mark = rnd.choice(["C", "D", "RC", "RD"])
        out += ":61:%s%s%s%sN%sREF%d//B%d\r\n" % (d, d[2:], mark, amount(rnd.randint(1, 300000), ","),
                                                  rnd.choice(["TRF", "MSC", "CHK", "DDT"]), i, i)
        out += ":86:%03d?00GUTSCHRIFT?10%d?20EREF+%d?21SVWZ+Invoice %d\r\n?22thank y\xf6u?30DEUTDEFF?31DE8937040044053201%04d\r\n?32Partner %d\r\n" % (
            rnd.choice([166, 105, 835]), i, i, i, i % 10000, i % 50)
        if rnd.random() < 0.1:
            out += ":62M:C%sEUR%s\r\n-\r\n:20:NEXT%d\r\n:25:10020030/1234567\r\n:28C:%d/1\r\n:60M:C%sEUR%s\r\n" % (
                d, amount(rnd.randint(0, 10 ** 6), ","), i, i, d, amount(rnd.randint(0, 10 ** 6), ","))
        i += 1
    out += ":62F:C241231EUR1000,00\r\n:64:C241231EUR1000,00\r\n-\r\n"
    return out.encode("latin-1")


def bank_text(rnd, sep, date_first, encoding, size):
    header = ["Date", "Description", "Income", "Expenses"] if date_first else ["Ref", "Description", "Date", "Amount"]
    lines = [sep.join(header)]
    i = 0
    while sum(len(l) + 1 for l in lines) < size - 200:
        d = rnd.choice(["%02d.%02d.2024", "2024-%02d-%02d", "%02d/%02d/2024"]) % (rnd.randint(1, 12), rnd.randint(1, 28))
        text = rnd.choice(["Payment", "Caf\u00e9 Z\u00fcrich", "\"Quoted%s text\"" % sep, "Rent %d" % i, "Salary"])
        cents = rnd.randint(1, 900000)
        a = amount(cents, rnd.choice([".", ","]))
        if date_first:
            row = [d, text, a, ""] if rnd.random() < 0.4 else [d, text, "", a]
        else:
            row = ["R%d" % i, text, d, ("-" if rnd.random() < 0.5 else "") + a]
        lines.append(sep.join(row))
        i += 1
    return ("\r\n" if encoding == "latin-1" else "\n").join(lines).encode(encoding) + b"\n"


def typed_rows(rnd, sep, size):
    lines = [sep.join(["Text", "Number", "Amount", "Date", "Time", "Flag"])]
    i = 0
    while sum(len(l.encode()) + 1 for l in lines) < size - 200:
        lines.append(sep.join([
            rnd.choice(["Item %d" % i, "L\u00e4nger text %d" % i, "\"q%sq\"" % sep, ""]),
            str(rnd.randint(-1000, 100000)),
            rnd.choice(["%d.%02d", "-%d.%02d", "%d,%02d"]) % (rnd.randint(0, 99999), rnd.randint(0, 99)),
            rnd.choice(["2026-%02d-%02d", "%02d.%02d.2026"]) % (rnd.randint(1, 12), rnd.randint(1, 28)),
            "%02d:%02d" % (rnd.randint(0, 23), rnd.randint(0, 59)),
            rnd.choice(["0", "1", ""]),
        ]))
        i += 1
    return "\n".join(lines).encode("utf-8") + b"\n"


def write(folder, name, first, data):
    assert len(data) + 1 <= LIMIT + 4 * 1024, name
    with open(os.path.join(CORPUS, folder, name), "wb") as f:
        f.write(bytes([first]) + data)


def main():
    rnd = random.Random(117)
    # statement: bit 0 of the first byte chooses camt (1) or MT940 (0)
    write("statement", "camt053_long", 1, camt(rnd, "camt.053.001.02", "BkToCstmrStmt", "Stmt", 56 * 1024))
    write("statement", "camt052_long", 1, camt(rnd, "camt.052.001.02", "BkToCstmrAcctRpt", "Rpt", 24 * 1024))
    write("statement", "camt054_long", 1, camt(rnd, "camt.054.001.04", "BkToCstmrDbtCdtNtfctn", "Ntfctn", 24 * 1024))
    write("statement", "mt940_long", 0, mt940(rnd, 48 * 1024))
    # importtext: bit 0 UTF-8, bit 1 the date in field 3
    write("importtext", "bank_utf8_long", 0x01, bank_text(rnd, "\t", True, "utf-8", 48 * 1024))
    write("importtext", "bank_latin1_long", 0x02, bank_text(rnd, ";", False, "latin-1", 40 * 1024))
    # import: bit 0 UTF-8, bits 1-2 value form, bit 3 ';', bit 4 two decimals
    write("import", "typed_tab_long", 0x01, typed_rows(rnd, "\t", 48 * 1024))
    write("import", "typed_semicolon_long", 0x01 | 0x02 | 0x08 | 0x10, typed_rows(rnd, ";", 40 * 1024))


if __name__ == "__main__":
    main()
