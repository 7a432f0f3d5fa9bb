// Bank statements read into movements: MT940 text and ISO 20022 camt XML,
// with small statements written here from the public field definitions.
// The readers run without an accounting, so the movement records and the
// statement values are compared as read.
#include "common/watchdog.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "common/libriesempio.h"
#include "system/zelclock.h"
#include "zelapp/imports/cb_impmov.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_cb_impmestratto {

// Fields of a movement record.
enum { fDate = 1, fDescr = 2, fIncome = 3, fExpenses = 4, fOriginal = 5, fValue = 6, fRef = 7 };

// One movement as "date|value|income|expenses|description".
QString riga(const ContCampo &r)
{
    // An amount sits in the income or the expenses column and the other stays empty, so two bars
    // in a row show which side was filled: "20140204|20140204||34.51|Lastschrift Miete" is an
    // expense.
    return QStringList{r.CampoDatiGet(fDate), r.CampoDatiGet(fValue), r.CampoDatiGet(fIncome),
                       r.CampoDatiGet(fExpenses), r.CampoDatiGet(fDescr)}
        .join(QLatin1Char('|'));
}

// Gives the movements only, in record order, as text that QCOMPARE can print on failure.
QStringList righe(const CD_ImportaMovimenti &imp)
{
    QStringList out;
    // Record 0 is no movement, so the loop starts at 1: one movement gives a list of size 2. After
    // a refused read the list has size 0, the loop does not run and the result is empty.
    const ListaContCampo &records = imp.GetRecordEstratto();
    for (int i = 1; i < records.size(); ++i)
        out << riga(records.at(i));
    return out;
}

bool messaggio(const QString &start)
{
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
        if (ToolMgr::msgMgr->GetMessaggio(id).testo.startsWith(start))
            return true;
    return false;
}

// The value date 140203 is followed by the entry date 0203, and the R of "CR" is a funds code, not
// a reversal. The amounts are written short (1234,5) and long (34,505) to exercise padding and
// rounding. The first description is spread over two :86: lines and one untagged line, which must
// all reach the same movement.
const char *const kMt940 = ":20:STARTUMSE\r\n"
                           ":25:10020030/1234567\r\n"
                           ":28C:00001/001\r\n"
                           ":60F:C140101EUR1000,00\r\n"
                           ":61:1402030203CR1234,5NTRF//REF1\r\n"
                           ":86:166?00GUTSCHRIFT?20SEPA-GUTSCHRIFT 12ab\r\n"
                           ":86:?21Rechnung 17\r\n"
                           "weiter\r\n"
                           ":61:1402040204DR34,505NMSC\r\n"
                           ":86:LASTSCHRIFT MIETE\r\n"
                           ":62F:C140204EUR2200,00\r\n";

const char *const kCamtNs = "urn:iso:std:iso:20022:tech:xsd:camt.053.001.02";

QByteArray camt(const QByteArray &ns, const QByteArray &body, const char *msg = "BkToCstmrStmt")
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"") + ns + "\"><" + msg
        + "><GrpHdr><MsgId>MSG-1</MsgId><CreDtTm>2014-02-05T10:00:00</CreDtTm></GrpHdr>" + body + "</" + msg
        + "></Document>";
}

// The balances are consistent with the entries: -100.00 + 1300.50 - 50.05 = 1150.45. The CLAV
// balance comes first and shares its date with CLBD, so a reader that took balances by position or
// date instead of by type code would pick up 1.00. The second entry gives its booking date as DtTm
// and has two transactions under one batch.
const QByteArray kStmt =
    "<Stmt><ElctrncSeqNb>42</ElctrncSeqNb>"
    "<Acct><Id><IBAN>CH9300762011623852957</IBAN></Id><Ccy>CHF</Ccy><Ownr><Nm>Muster Hans</Nm></Ownr></Acct>"
    "<Bal><Tp><CdOrPrtry><Cd>CLAV</Cd></CdOrPrtry></Tp><Amt Ccy=\"CHF\">1.00</Amt><CdtDbtInd>CRDT</CdtDbtInd>"
    "<Dt><Dt>2014-02-28</Dt></Dt></Bal>"
    "<Bal><Tp><CdOrPrtry><Cd>OPBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"CHF\">100.00</Amt><CdtDbtInd>DBIT</CdtDbtInd>"
    "<Dt><Dt>2014-02-01</Dt></Dt></Bal>"
    "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"CHF\">1150.45</Amt><CdtDbtInd>CRDT</CdtDbtInd>"
    "<Dt><Dt>2014-02-28</Dt></Dt></Bal>"
    "<Ntry><Amt Ccy=\"CHF\">1300.50</Amt><CdtDbtInd>CRDT</CdtDbtInd><BookgDt><Dt>2014-02-03</Dt></BookgDt>"
    "<ValDt><Dt>2014-02-04</Dt></ValDt><AcctSvcrRef>R-1</AcctSvcrRef><AddtlNtryInf>Zahlung</AddtlNtryInf>"
    "<NtryDtls><TxDtls><RltdPties><Dbtr><Nm>MUSTER AG</Nm><PstlAdr><TwnNm>Bern</TwnNm><Ctry>CH</Ctry></PstlAdr>"
    "</Dbtr></RltdPties><RmtInf><Ustrd>Rechnung 17</Ustrd><Ustrd>Danke</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>"
    "<Ntry><Amt Ccy=\"CHF\">50.05</Amt><CdtDbtInd>DBIT</CdtDbtInd><BookgDt><DtTm>2014-02-10T08:00:00</DtTm>"
    "</BookgDt><ValDt><Dt>2014-02-10</Dt></ValDt>"
    "<NtryDtls><Btch><MsgId>BATCH-7</MsgId></Btch><TxDtls><Refs><TxId>TX-1</TxId></Refs></TxDtls>"
    "<TxDtls><Refs><TxId>TX-2</TxId></Refs></TxDtls></NtryDtls></Ntry>"
    "</Stmt>";

// QtTest runs each slot once for every row that the slot of the same name ending in _data adds. A
// new case is therefore mostly a new row, whose values must follow the order and types of the
// addColumn calls, since QFETCH finds them by column name.
class tst_CD_ImportaMovimentiEstratto : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counted up before use, so that files written within one test, as in mt940File, get different
    // names and do not overwrite each other.
    int m_n = 0;

    // Writes the bytes unchanged, with no text mode that could alter line ends or encoding. The
    // file is closed when f goes out of scope, so the content is on disk before the caller's
    // reader opens it. Returns an empty path if the file could not be written in full.
    QString scrivi(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("statement%1").arg(++m_n));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        // With a set clock, a result that depends on the current date, such as the century chosen
        // for a two-digit year, cannot change with the day the tests run.
        ZelClock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
    }
    // QtTest calls this before every test function and every data row. The tests that expect zero
    // messages or exactly one, and those that search the list, rely on starting from an empty one.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // The whole statement: movements in order, balances, currency, account.
    void mt940Statement()
    {
        CD_ImportaMovimenti imp(nullptr, QString(), false);
        QVERIFY(imp.MT940_LeggiDati(QString::fromLatin1(kMt940), true));
        // Each "?nn" code becomes a comma, except that text before it is needed for one:
        // "166?00GUTSCHRIFT" gives "166, Gutschrift". The blank before the comma in "12Ab ,
        // Rechnung" comes from joining the second :86: line. Words are re-cased, and 34,505 is
        // rounded half up to 34.51.
        QCOMPARE(righe(imp), QStringList({"20140203|20140203|1234.50||166, Gutschrift, Sepa-Gutschrift 12Ab , Rechnung 17 Weiter",
                                          "20140204|20140204||34.51|Lastschrift Miete"}));
        const ImportaMov_Parametri &o = imp.Opzioni();
        QCOMPARE(o.saldoIniziale, QStringLiteral("1000.00"));
        QCOMPARE(o.dataSaldoIniziale, QStringLiteral("20140101"));
        // The closing balance is taken from the text and not worked out: 1000.00 + 1199.99 would
        // be 2199.99, yet 2200.00 is expected and no message is posted.
        QCOMPARE(o.saldoFinale, QStringLiteral("2200.00"));
        QCOMPARE(o.dataSaldoFinale, QStringLiteral("20140204"));
        // Income less expenses, summed after rounding: 1234.50 - 34.51 = 1199.99.
        QCOMPARE(o.totaleMovimenti, QStringLiteral("1199.99"));
        QCOMPARE(o.divisa, QStringLiteral("EUR"));
        QCOMPARE(o.idConto, QStringLiteral("10020030/1234567"));
        QCOMPARE(o.idMessaggio, QStringLiteral("00001/001"));
        QCOMPARE(o.numeroRighe, qint64(2));
        QCOMPARE(o.dataInizio, QStringLiteral("20140203"));
        QCOMPARE(o.dataFine, QStringLiteral("20140204"));
        // The original text keeps the codes, the bank's capitals and the line structure that the
        // description loses. Only the :86: tags are gone and the line ends are plain \n.
        QCOMPARE(imp.GetRecordEstratto().at(1).CampoDatiGet(fOriginal),
                 QStringLiteral("166?00GUTSCHRIFT?20SEPA-GUTSCHRIFT 12ab\n?21Rechnung 17\nweiter"));
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);
    }

    // One ":61:" line's dates, mark and amount.
    void mt940Line_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // The entry date has no year of its own, so it must be derived from the value date. Value
        // date 2 January 2014 with entry 1231 means 31 December 2013; taking the year 2014 as it
        // stands would put the booking almost a year late. The next row is the same rule in the
        // other direction.
        QTest::newRow("entry date across year end") << "1401021231D10,00NTRF" << "20131231|20140102||10.00|";
        QTest::newRow("entry date into next year") << "1412310101C10,00NTRF" << "20150101|20141231|10.00||";
        // The R after the mark C is a funds code and changes nothing, whereas an R before the
        // mark, as in the RD and RC rows below, swaps income and expense.
        QTest::newRow("funds code letter") << "1402030203CR1234,5NTRF" << "20140203|20140203|1234.50||";
        // Without the four digits of an entry date the mark follows the value date at once, and
        // the value date serves for both. An amount may end at its comma: "5," is 5.00.
        QTest::newRow("no entry date") << "140203C5,NTRF" << "20140203|20140203|5.00||";
        QTest::newRow("reversed debit is income") << "140203RD7,25NTRF" << "20140203|20140203|7.25||";
        QTest::newRow("reversed credit is expense") << "140203RC7,25NTRF" << "20140203|20140203||7.25|";
        QTest::newRow("half up") << "140203C0,005NTRF" << "20140203|20140203|0.01||";
        // A zero amount fills neither column; "0.00" would not compare equal to the empty field.
        QTest::newRow("zero is empty") << "140203C0,00NTRF" << "20140203|20140203|||";
        // 31 February leaves both dates empty but does not cost the movement its amount, and the
        // line is not refused.
        QTest::newRow("no such date") << "140231D1,00NTRF" << "|||1.00|";
        QTest::newRow("other mark is income") << "140203X3,00" << "20140203|20140203|3.00||";
        QTest::newRow("two digit year far ahead") << "990203C1,00" << "19990203|19990203|1.00||";
        // A line too short even for a date still yields a movement, with every field empty, so the
        // number of records matches the number of :61: lines.
        QTest::newRow("cut line") << "1402" << "||||";
    }
    void mt940Line()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        CD_ImportaMovimenti imp(nullptr, QString(), false);
        QVERIFY(imp.MT940_LeggiDati(QStringLiteral(":61:") + line + QStringLiteral("\n"), false));
        // The size is checked first because first() must not be called on an empty list.
        QCOMPARE(righe(imp).size(), 1);
        QCOMPARE(righe(imp).first(), expected);
    }

    // Which lines close a transaction or attach to it.
    void mt940Structure_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        // The closing balance ends the movement, so the :86: after it describes the statement and
        // must not be added to "A".
        QTest::newRow("86 after 62F not attached")
            << ":60F:C140101EUR1,00\n:61:140203C1,00\n:86:A\n:62F:C140203EUR2,00\n:86:INFO\n"
            << QStringList{"A"} << "1.00" << "2.00";
        // Over several statements the opening balance is that of the first and the closing balance
        // that of the last. The mark D makes the latter negative: 3,00 becomes -3.00.
        QTest::newRow("two statements")
            << ":60F:C140101EUR1,00\n:61:140203C1,00\n:86:ONE\n:62F:C140203EUR2,00\n"
               ":60F:C140203EUR2,00\n:61:140204C1,00\n:86:TWO\n:62F:D140204EUR3,00\n"
            << QStringList{"One", "Two"} << "1.00" << "-3.00";
        // Untagged lines and directly following :86: lines continue the description. The :20: line
        // ends the movement, so the untagged "NOT" after it is dropped.
        QTest::newRow("86 continues, 20 ends")
            << ":61:140203C1,00\n:86:ERSTE\nZWEITE\n:86:DRITTE\n:20:X\nNOT\n"
            << QStringList{"Erste Zweite Dritte"} << "" << "";
        QTest::newRow("last line without break")
            << ":61:140203C1,00\n:86:A\n:61:140204C1,00\n:86:B\n:62F:C140204EUR9,00"
            << QStringList{"A", "B"} << "" << "9.00";
        // The first two :86: lines would continue one another, but ":86x" is not an :86: field and
        // breaks the run. The next :86: then starts afresh and "C" replaces what was gathered.
        QTest::newRow("second block replaces") << ":61:140203C1,00\n:86:A\n:86:B\n:86x\n:86:C\n"
                                               << QStringList{"C"} << "" << "";
        // After :NS: the first two characters of a line are a code. Here the name from code 17 is
        // placed first, without its surrounding numbers, then the texts of the first line and of
        // 01. The lines with 15 and 18 and the two-character line "ab" add nothing.
        QTest::newRow("NS codes")
            << ":61:140203C1,00\n:NS:XXfirst\n01alpha\n15dropped\n1712 Hans Muster 99\n18gone\nab\n"
            << QStringList{"Hans Muster First Alpha"} << "" << "";
        // The untagged text after the :61: line already serves as description. An :86: without
        // content must not wipe it out.
        QTest::newRow("empty 86 keeps continuation") << ":61:140203C1,00\nOWN TEXT\n:86:\n:62F:C140203EUR1,00\n"
                                                     << QStringList{"Own Text"} << "" << "1.00";
        // A line equal to the one before it is taken once, so A, A, B gives "A B".
        QTest::newRow("repeated lines") << ":61:140203C1,00\n:86:A\nA\nB\n" << QStringList{"A B"} << "" << "";
        QTest::newRow("mixed case re-cased") << ":61:140203C1,00\n:86:Electricity bill March\n"
                                             << QStringList{"Electricity Bill March"} << "" << "";
        // One statement's closing balance given twice, the second time
        // written otherwise: the same balance.
        QTest::newRow("same closing balance twice")
            << ":20:X\n:60F:C140101EUR1,00\n:61:140203C1,00\n:86:A\n:62F:C140203EUR2,00\n:62F:C140203EUR2,0 \n"
            << QStringList{"A"} << "1.00" << "2.00";
        // Messages without opening balances: each :20: begins a statement.
        QTest::newRow("two messages")
            << ":20:A\n:61:140203C1,00\n:86:ONE\n:62M:C140203EUR2,00\n"
               ":20:B\n:61:140204C1,00\n:86:TWO\n:62F:C140204EUR3,00\n"
            << QStringList{"One", "Two"} << "" << "3.00";
    }
    void mt940Structure()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, descriptions);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        CD_ImportaMovimenti imp(nullptr, QString(), false);
        QVERIFY(imp.MT940_LeggiDati(text, false));
        QStringList got;
        for (int i = 1; i < imp.GetRecordEstratto().size(); ++i)
            got << imp.GetRecordEstratto().at(i).CampoDatiGet(fDescr);
        QCOMPARE(got, descriptions);
        QCOMPARE(imp.Opzioni().saldoIniziale, opening);
        QCOMPARE(imp.Opzioni().saldoFinale, closing);
        // Several rows have no opening or no closing balance; that alone must not bring a message.
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);
    }

    void mt940Delimiters_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // A code at the very start leaves no separator, while one between two texts becomes ", ".
        QTest::newRow("structured") << "?20text?21more" << "text, more";
        // A capital letter and two digits before the question mark also form a code, even with
        // blanks among them. The blank before the comma belongs to the text "text " and is kept.
        // With a lower case letter, as in the last row, nothing is removed.
        QTest::newRow("letter code") << "A 1 2?text B12?more" << "text , more";
        QTest::newRow("plain") << "nothing here" << "nothing here";
        QTest::newRow("lower case letter stays") << "a12?x" << "a12?x";
    }
    void mt940Delimiters()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // The function is static, so the separators can be tested without reading a statement; the
        // re-casing seen in the other tests is not part of it.
        QCOMPARE(CD_ImportaMovimenti::MT940_DescrizioneRimuoviDelimitatori(in), out);
    }

    // Texts that are no statement or are damaged: refused or read without
    // harm, never a crash, a hang or a changed amount.
    void mt940Refused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("Invalid file format");
        QTest::newRow("empty") << QByteArray() << false << invalid;
        QTest::newRow("no transaction line") << QByteArray(":20:X\n:60F:C140101EUR1,00\n:62F:C140101EUR1,00\n")
                                             << false << invalid;
        // The length is passed because the data begins with a NUL byte; without it QByteArray
        // would stop there and this row would only repeat the empty one.
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe:61\x00:86:\r\r\n", 13) << false << invalid;
        // Forty digits do not fit the decimal type. The statement is refused, because a rounded or
        // cut amount would look like a real one.
        QTest::newRow("amount beyond a decimal") << (":61:140203C" + QByteArray(40, '9') + "\n") << false
                                                 << "Line 1, field :61:";
        // 4 << 20 is 4 MiB of description on one line: long, but a valid statement, so it has to
        // be read.
        QTest::newRow("huge description") << (":61:140203C1,00\n:86:" + QByteArray(4 << 20, 'x') + "\n") << true
                                          << QString();
        // Bare tags are not damage. The empty :61: counts as a transaction line, which is enough
        // for the text to pass as a statement.
        QTest::newRow("cut tags") << QByteArray(":61:\n:86\n:6\n:62F:\n:60F:\n:25\n") << true << QString();
        QTest::newRow("many lines") << QByteArray(":61:140203C1,00\n").repeated(20000) << true << QString();
    }
    void mt940Refused()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        CD_ImportaMovimenti imp(nullptr, QStringLiteral("bank.sta"), false);
        QCOMPARE(imp.MT940_LeggiDati(QString::fromLatin1(text), true), ok);
        if (!ok) {
            QVERIFY(messaggio(message));
            // Size 0 means that not even record 0 is left, so a refused text cannot be mistaken
            // for a statement without movements.
            QCOMPARE(imp.GetRecordEstratto().size(), 0);
        }
    }

    // The file: a byte-order mark decides the encoding, else Latin-1; a
    // file above the limit is refused unread; a missing one is reported.
    void mt940File()
    {
        // The single byte FC is ü in Latin-1 and is not valid UTF-8, so decoding this file as
        // UTF-8 would spoil the name. The second file holds the same name as the two bytes C3 BC
        // behind a byte-order mark. That mark must also be removed, or the :61: after it would not
        // stand at the start of the line.
        const QByteArray latin = ":61:140203C1,00\n:86:M\xfcller\n";
        CD_ImportaMovimenti a(nullptr, scrivi(latin), false);
        QVERIFY(a.MT940_LeggiDatiDaFile(true));
        QCOMPARE(a.GetRecordEstratto().at(1).CampoDatiGet(fDescr), QString::fromUtf8("M\xc3\xbcller"));
        CD_ImportaMovimenti b(nullptr, scrivi("\xef\xbb\xbf:61:140203C1,00\n:86:M\xc3\xbcller\n"), false);
        QVERIFY(b.MT940_LeggiDatiDaFile(true));
        QCOMPARE(b.GetRecordEstratto().at(1).CampoDatiGet(fDescr), QString::fromUtf8("M\xc3\xbcller"));

        CD_ImportaMovimenti missing(nullptr, m_dir.filePath(QStringLiteral("none.sta")), false);
        QVERIFY(!missing.MT940_LeggiDatiDaFile(true));
        QVERIFY(messaggio(QStringLiteral("File not found")));

        // A sparse file just above the limit: refused before any read.
        const QString big = m_dir.filePath(QStringLiteral("big.sta"));
        {
            // The inner block closes the file before the reader opens it. The valid :61: line
            // makes sure that the size is the reason for the refusal, since a file of nothing but
            // NUL bytes would be refused with the same message for having no transaction line.
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(":61:140203C1,00\n") > 0);
            QVERIFY(f.resize(CD_ImportaMovimenti::MAX_BYTES_ESTRATTO + 1));
        }
        // Leaves only what the last reader posts, so the check below cannot be met by an earlier
        // message.
        ToolMgr::msgMgr->ClearList(true);
        CD_ImportaMovimenti c(nullptr, big, false);
        QVERIFY(!c.MT940_LeggiDatiDaFile(true));
        QVERIFY(messaggio(QStringLiteral("Invalid file format")));
    }

    // A camt.053 statement: entries, details texts, balances by type.
    void camtStatement()
    {
        CD_ImportaMovimenti imp(nullptr, QStringLiteral("s.xml"), false);
        QVERIFY(imp.Iso20022_LeggiDati(camt(kCamtNs, kStmt), true));
        // The first description is built from the entry's additional information, the party with
        // town and country, and both Ustrd lines joined by a blank. In the second entry the
        // batch's MsgId is used rather than the two TxId values, and the time of day is dropped
        // from the booking date.
        QCOMPARE(righe(imp),
                 QStringList({"20140203|20140204|1300.50||Zahlung / Muster Ag, Bern, Ch.  /  Rechnung 17 Danke",
                              "20140210|20140210||50.05|Batch-7"}));
        QCOMPARE(imp.GetRecordEstratto().at(1).CampoDatiGet(fRef), QStringLiteral("R-1"));
        const ImportaMov_Parametri &o = imp.Opzioni();
        // The amount itself has no sign; DBIT on the opening balance makes 100.00 into -100.00.
        QCOMPARE(o.saldoIniziale, QStringLiteral("-100.00"));
        QCOMPARE(o.dataSaldoIniziale, QStringLiteral("20140201"));
        QCOMPARE(o.saldoFinale, QStringLiteral("1150.45"));
        QCOMPARE(o.dataSaldoFinale, QStringLiteral("20140228"));
        QCOMPARE(o.totaleMovimenti, QStringLiteral("1250.45"));
        QCOMPARE(o.divisa, QStringLiteral("CHF"));
        QCOMPARE(o.iban, QStringLiteral("CH9300762011623852957"));
        QCOMPARE(o.idConto, QStringLiteral("CH9300762011623852957"));
        QCOMPARE(o.nomeTitolare, QStringLiteral("Muster Hans"));
        // The statement's own sequence number is taken, not the MSG-1 of the group header.
        QCOMPARE(o.idMessaggio, QStringLiteral("42"));
        QCOMPARE(o.dataCreazione, QStringLiteral("20140205"));
        QCOMPARE(o.statoLettura, qint32(ImportaMov_Parametri::LETTURA_AZZERATA));
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);
    }

    // The account, number and balances of a statement apply before its
    // entries, and the group header before the statements, wherever they
    // stand in the file: the same statement with its parts in another order
    // reads the same.
    void camtPartsInAnyOrder()
    {
        // Cuts from the first opening tag to the last closing tag of that name, so for Ntry and
        // Bal it returns all of them in one piece. This works because equal elements stand next to
        // each other in kStmt. The 3 added to the name's size covers "</" and ">", and the ">" in
        // the search keeps "<Ntry>" from matching "<NtryDtls>".
        const auto part = [](const QByteArray &from, const QByteArray &name) {
            const int start = from.indexOf("<" + name + ">");
            const int end = from.lastIndexOf("</" + name + ">") + name.size() + 3;
            return from.mid(start, end - start);
        };
        // Entries in euros, the account in francs: the account's currency wins.
        QByteArray stmt = kStmt;
        stmt.replace("<Amt Ccy=\"CHF\">1300.50", "<Amt Ccy=\"EUR\">1300.50");
        const QByteArray entries = part(stmt, "Ntry");
        const QByteArray balances = part(stmt, "Bal");
        // The entries now come before everything they depend on. A reader that applied the parts
        // as it met them would already have taken the currency EUR from the first entry.
        const QByteArray reordered = "<Stmt>" + entries + balances + part(stmt, "Acct") + part(stmt, "ElctrncSeqNb")
            + "</Stmt>";
        const QByteArray header = "<GrpHdr><MsgId>MSG-1</MsgId><CreDtTm>2014-02-05T10:00:00</CreDtTm></GrpHdr>";
        const QByteArray headerLast = QByteArray("<?xml version=\"1.0\"?><Document xmlns=\"") + kCamtNs
            + "\"><BkToCstmrStmt>" + reordered + header + "</BkToCstmrStmt></Document>";
        QStringList read[2];
        for (int i = 0; i < 2; ++i) {
            CD_ImportaMovimenti imp(nullptr, QStringLiteral("s.xml"), false);
            QVERIFY(imp.Iso20022_LeggiDati(i == 0 ? camt(kCamtNs, stmt) : headerLast, true));
            const ImportaMov_Parametri &o = imp.Opzioni();
            read[i] = righe(imp);
            read[i] << o.saldoIniziale << o.saldoFinale << o.dataSaldoFinale << o.totaleMovimenti << o.divisa
                    << o.idConto << o.nomeTitolare << o.idMessaggio << o.dataCreazione;
        }
        // The first two strings are the movements, skipped by mid(2). The usual order is compared
        // with literal values first, since the comparison after it would also hold if both
        // readings were wrong in the same way.
        QCOMPARE(read[0].mid(2), (QStringList{"-100.00", "1150.45", "20140228", "1250.45", "CHF",
                                              "CH9300762011623852957", "Muster Hans", "42", "20140205"}));
        QCOMPARE(read[1], read[0]);
    }

    // The details text of one entry.
    void camtDetails_data()
    {
        QTest::addColumn<QByteArray>("ntry");
        QTest::addColumn<QString>("description");
        // The first transaction that names a party discards what was gathered before it, here the
        // batch id and "lost". Later parties are then ignored, so "THIRD" does not appear.
        QTest::newRow("party restarts the text")
            << QByteArray("<CdtDbtInd>CRDT</CdtDbtInd><NtryDtls><Btch><MsgId>B</MsgId></Btch>"
                          "<TxDtls><RmtInf><Ustrd>lost</Ustrd></RmtInf></TxDtls>"
                          "<TxDtls><RltdPties><Dbtr><Nm>SECOND</Nm></Dbtr></RltdPties>"
                          "<RmtInf><Ustrd>kept</Ustrd></RmtInf></TxDtls>"
                          "<TxDtls><RltdPties><Dbtr><Nm>THIRD</Nm></Dbtr></RltdPties></TxDtls></NtryDtls>")
            << "Second /  Kept";
        // For a debit the other side is the creditor, as the next row shows. The debtor is used
        // only when no creditor is named.
        QTest::newRow("debit takes debtor last")
            << QByteArray("<CdtDbtInd>DBIT</CdtDbtInd><NtryDtls><TxDtls><RltdPties><Dbtr><Nm>OWNER</Nm></Dbtr>"
                          "</RltdPties></TxDtls></NtryDtls>")
            << "Owner";
        QTest::newRow("debit takes creditor first")
            << QByteArray("<CdtDbtInd>DBIT</CdtDbtInd><NtryDtls><TxDtls><RltdPties><Dbtr><Nm>OWNER</Nm></Dbtr>"
                          "<Cdtr><Nm>SHOP</Nm></Cdtr></RltdPties></TxDtls></NtryDtls>")
            << "Shop";
        QTest::newRow("blank Ustrd ends lines")
            << QByteArray("<NtryDtls><TxDtls><RmtInf><Ustrd>a</Ustrd><Ustrd> </Ustrd><Ustrd>b</Ustrd>"
                          "</RmtInf></TxDtls></NtryDtls>")
            << "A";
        QTest::newRow("structured reference")
            << QByteArray("<AddtlNtryInf>info</AddtlNtryInf><NtryDtls><TxDtls><RmtInf><Strd><CdtrRefInf>"
                          "<Ref>RF18</Ref></CdtrRefInf></Strd></RmtInf></TxDtls></NtryDtls>")
            << "Info / Ref: Rf18";
        // With no batch, party or remittance text, the references are the last resort, and InstrId
        // goes before MsgId.
        QTest::newRow("reference fallback")
            << QByteArray("<NtryDtls><TxDtls><Refs><InstrId>I-9</InstrId><MsgId>M</MsgId></Refs></TxDtls>"
                          "</NtryDtls>")
            << "I-9";
        QTest::newRow("no details") << QByteArray("<AddtlNtryInf>ONLY</AddtlNtryInf>") << "Only";
    }
    void camtDetails()
    {
        QFETCH(QByteArray, ntry);
        QFETCH(QString, description);
        CD_ImportaMovimenti imp(nullptr, QString(), false);
        QVERIFY(imp.Iso20022_LeggiDati(
            camt(kCamtNs, "<Stmt><Ntry><Amt Ccy=\"EUR\">1</Amt>" + ntry + "</Ntry></Stmt>"), false));
        // Record 0 and the one movement. Rows without a CdtDbtInd are read as well.
        QCOMPARE(imp.GetRecordEstratto().size(), 2);
        QCOMPARE(imp.GetRecordEstratto().at(1).CampoDatiGet(fDescr), description);
        // There is no Acct element here, so the currency comes from the entry's amount.
        QCOMPARE(imp.Opzioni().divisa, QStringLiteral("EUR"));
    }

    // The three kinds and their elements.
    void camtKinds_data()
    {
        QTest::addColumn<QByteArray>("ns");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("statement");
        QTest::newRow("052") << QByteArray("urn:iso:std:iso:20022:tech:xsd:camt.052.001.02")
                             << QByteArray("BkToCstmrAcctRpt") << QByteArray("Rpt");
        QTest::newRow("053") << QByteArray(kCamtNs) << QByteArray("BkToCstmrStmt") << QByteArray("Stmt");
        QTest::newRow("054") << QByteArray("urn:iso:std:iso:20022:tech:xsd:camt.054.001.02")
                             << QByteArray("BkToCstmrDbtCdtNtfctn") << QByteArray("Ntfctn");
    }
    void camtKinds()
    {
        QFETCH(QByteArray, ns);
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, statement);
        const QByteArray entry = "<Ntry><Amt Ccy=\"EUR\">2.5</Amt><CdtDbtInd>DBIT</CdtDbtInd></Ntry>";
        CD_ImportaMovimenti imp(nullptr, QString(), false);
        // Two statements in one message, so the test also shows that the second adds to the first
        // instead of replacing it.
        QVERIFY(imp.Iso20022_LeggiDati(camt(ns, "<" + statement + ">" + entry + "</" + statement + "><"
                                                    + statement + ">" + entry + "</" + statement + ">",
                                            message.constData()),
                                       false));
        // Unlike the MT940 amounts, the camt amount stays as written, "2.5", while the total is
        // brought to two decimals: -2.5 - 2.5 = -5.00. The entry has no dates, and their columns
        // remain empty.
        QCOMPARE(righe(imp), QStringList({"|||2.5|", "|||2.5|"}));
        QCOMPARE(imp.Opzioni().totaleMovimenti, QStringLiteral("-5.00"));
    }

    // Not a statement, or hostile XML: refused with its message, nothing read.
    void camtRefused_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("Invalid file format");
        QTest::newRow("not xml") << QByteArray(":61:140203C1,00\n") << invalid;
        QTest::newRow("empty") << QByteArray() << invalid;
        // The cut falls inside the statement, so the closing tags are absent. What came before the
        // cut must not be kept.
        QTest::newRow("cut") << camt(kCamtNs, kStmt).left(600) << invalid;
        QTest::newRow("other namespace") << camt("urn:example:other", kStmt) << invalid;
        // The namespace is the right one, but the elements carry a prefix, and that form is
        // refused.
        QTest::newRow("prefixed") << QByteArray("<x:Document xmlns:x=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">"
                                                "<x:BkToCstmrStmt><x:Stmt/></x:BkToCstmrStmt></x:Document>")
                                  << invalid;
        QTest::newRow("payment order") << camt("urn:iso:std:iso:20022:tech:xsd:pain.001.001.03", "<Stmt/>")
                                       << "This ISO 20022 file doesn't contain a bank customer statement";
        QTest::newRow("no statement") << camt(kCamtNs, "") << invalid;
        // Fully expanded this would be only 10 x 10 x 10 = 1000 characters, so the refusal is due
        // to the document type declaration and not to the size. The next row, whose entity names a
        // file, is refused with the same message.
        QTest::newRow("entity expansion")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE Document [<!ENTITY a \"aaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                          "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt><Stmt>"
                          "<Ntry><Amt>1</Amt><AddtlNtryInf>&c;</AddtlNtryInf></Ntry></Stmt></BkToCstmrStmt>"
                          "</Document>")
            << invalid;
        QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE Document [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                          "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt><Stmt>"
                          "<Ntry><Amt>1</Amt><AddtlNtryInf>&x;</AddtlNtryInf></Ntry></Stmt></BkToCstmrStmt>"
                          "</Document>")
            << invalid;
        // A hundred thousand open elements would exhaust the stack of a reader that recursed once
        // per level.
        QTest::newRow("deep nesting")
            << camt(kCamtNs, "<Stmt><Ntry><Amt>1</Amt>" + QByteArray("<a>").repeated(100000)
                                 + QByteArray("</a>").repeated(100000) + "</Ntry></Stmt>")
            << invalid;
        QTest::newRow("amount beyond a decimal")
            << camt(kCamtNs, "<Stmt><Ntry><Amt>" + QByteArray(40, '9') + "</Amt></Ntry></Stmt>")
            << "Line 2, field Ntry/Amt";
        QTest::newRow("amount no number") << camt(kCamtNs, "<Stmt><Ntry><Amt>1e5x</Amt></Ntry></Stmt>")
                                          << "Line 2, field Ntry/Amt";
        // Names XML does not allow, which a streaming read lets through in
        // attributes: the file is not well formed.
        QTest::newRow("control byte in an attribute name")
            << camt(kCamtNs, "<Stmt><Ntry><Amt Cc\x7f=\"EUR\">1</Amt></Ntry></Stmt>") << invalid;
        // The two bytes are U+0301, a combining accent. XML allows it inside a name but not as the
        // first character.
        QTest::newRow("attribute name starting with a mark")
            << camt(kCamtNs, "<Stmt><Ntry><Amt \xcc\x81x=\"EUR\">1</Amt></Ntry></Stmt>") << invalid;
    }
    void camtRefused()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        CD_ImportaMovimenti imp(nullptr, QStringLiteral("bank.xml"), false);
        // Created before the read and kept until the function ends, so that the whole read falls
        // within its lifetime.
        const ZelTest::Watchdog watchdog("the statement reader's refusal of DTDs and deep nesting");
        QVERIFY(!imp.Iso20022_LeggiDati(xml, true));
        QVERIFY(messaggio(message));
        QCOMPARE(imp.GetRecordEstratto().size(), 0);
        // Some refused rows contain the full kStmt with its closing balance of 1150.45; none of it
        // may remain in the options.
        QCOMPARE(imp.Opzioni().saldoFinale, QString());
    }

    // A statement whose amount, sign or structure cannot be read as written
    // is refused whole, naming the line and the field; nothing is read.
    void misread_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("camtXml");
        QTest::addColumn<QString>("where");
        const QByteArray head = ":20:X\r\n:25:A1\r\n:60F:C140101EUR1,00\r\n";
        const QByteArray tail = ":62F:C140203EUR6,00\r\n";
        QTest::newRow("minus after credit mark")
            << head + ":61:140203C-5,00NTRF\r\n:86:X\r\n" + tail << false << "Line 4, field :61:";
        QTest::newRow("two decimal commas")
            << head + ":61:140203C12,34,56NTRF\r\n:86:X\r\n" + tail << false << "Line 4, field :61:";
        QTest::newRow("NUL in description")
            << head + ":61:140203C5,00NTRF\r\n" + QByteArray(":86:Electricity\0 bill March\r\n", 30) + tail
            << false << "Line 5, field :86:";
        // The NUL is in the untagged line, so the message gives that line's number, 6, but the
        // field it continues, :86:. The explicit length keeps the bytes after the NUL.
        QTest::newRow("NUL in continued description")
            << head + ":61:140203C5,00NTRF\r\n:86:A\r\n" + QByteArray("B\0C\r\n", 5) + tail << false
            << "Line 6, field :86:";
        // A text cut short can still look complete, as "ELECTR" does, so the cut is noticed by the
        // absence of a closing balance. That is why the message names :62F: with the last line
        // present.
        QTest::newRow("cut in a description")
            << head + ":61:140203C5,00NTRF\r\n:86:ELECTR" << false << "Line 5, field :62F:";
        // "5," is a valid amount on its own, as the row "no entry date" shows. Here too only the
        // absent closing balance gives the cut away.
        QTest::newRow("cut in an amount") << head + ":61:140203C5," << false << "Line 4, field :62F:";
        QTest::newRow("opening balance unreadable")
            << QByteArray(":60F:C140101EUR1,00,00\n:61:140203C5,00\n:62F:C140203EUR6,00\n") << false
            << "Line 1, field :60F:";
        // Two closing balances of one statement that differ: which one the
        // bank meant cannot be told, and neither is taken.
        const QByteArray movement = ":61:140203C5,00NTRF\r\n:86:X\r\n";
        const QString other = QStringLiteral("(a closing balance other than the one on line 6)");
        QTest::newRow("closing balances in two currencies")
            << head + movement + ":62F:C140203EUR6,00\r\n:62F:C140203CHF6,00\r\n" << false
            << "Line 7, field :62F: " + other;
        QTest::newRow("two closing balances")
            << head + movement + ":62F:C140203EUR6,00\r\n:62F:C140203EUR7,00\r\n" << false
            << "Line 7, field :62F: " + other;
        QTest::newRow("closing balances of opposite sides")
            << head + movement + ":62F:C140203EUR6,00\r\n:62F:D140203EUR6,00\r\n" << false
            << "Line 7, field :62F: " + other;
        QTest::newRow("intermediate and final closing balance")
            << head + movement + ":62M:C140203EUR6,00\r\n:62F:C140203EUR9,00\r\n" << false
            << "Line 7, field :62F: " + other;
        QTest::newRow("final and intermediate closing balance")
            << head + movement + ":62F:C140203EUR6,00\r\n:62M:C140203EUR5,00\r\n" << false
            << "Line 7, field :62M: " + other;
        QTest::newRow("a movement between two closing balances")
            << head + movement + ":62F:C140203EUR6,00\r\n:61:140204C5,00NTRF\r\n:62F:C140204EUR11,00\r\n"
            << false << "Line 8, field :62F: " + other;
        QTest::newRow("signed debit entry")
            << camt(kCamtNs, "<Stmt><Ntry><Amt Ccy=\"EUR\">1.00</Amt><CdtDbtInd>CRDT</CdtDbtInd></Ntry>\n"
                             "<Ntry><Amt Ccy=\"EUR\">-250.00</Amt><CdtDbtInd>DBIT</CdtDbtInd></Ntry></Stmt>")
            << true << "Line 3, field Ntry/Amt";
    }
    void misread()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, camtXml);
        QFETCH(QString, where);
        // From a file, as the user's statement comes, and without report:
        // opening a statement as a document reads so.
        CD_ImportaMovimenti imp(nullptr, scrivi(bytes), false);
        QVERIFY(!(camtXml ? imp.Iso20022_LeggiDatiDaFile(false) : imp.MT940_LeggiDatiDaFile(false)));
        QStringList posted;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            posted << ToolMgr::msgMgr->GetMessaggio(id).testo;
        // On failure the messages actually posted are printed, since the search itself only
        // answers yes or no.
        QVERIFY2(messaggio(where), qPrintable(posted.join(QLatin1String(" | "))));
        QCOMPARE(imp.GetRecordEstratto().size(), 0);
    }

    // Refused from the import command, which reports: the user is told
    // once, by the line and field, with no vaguer message after it.
    void misreadToldOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("camtXml");
        QTest::addColumn<QString>("where");
        const QByteArray head = ":20:X\r\n:25:A1\r\n:60F:C140101EUR1,00\r\n";
        QTest::newRow("unreadable amount")
            << head + ":61:140203C12,34,56NTRF\r\n:86:X\r\n:62F:C140203EUR6,00\r\n" << false
            << "Line 4, field :61:";
        QTest::newRow("two closing balances")
            << head + ":61:140203C5,00NTRF\r\n:86:X\r\n:62F:C140203EUR6,00\r\n:62F:C140203EUR7,00\r\n"
            << false << "Line 7, field :62F:";
        QTest::newRow("cut in a description") << head + ":61:140203C5,00NTRF\r\n:86:ELECTR" << false
                                              << "Line 5, field :62F:";
        QTest::newRow("camt signed amount")
            << camt(kCamtNs, "<Stmt><Ntry><Amt Ccy=\"EUR\">-250.00</Amt><CdtDbtInd>DBIT</CdtDbtInd></Ntry></Stmt>")
            << true << "Line 2, field Ntry/Amt";
    }
    void misreadToldOnce()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, camtXml);
        QFETCH(QString, where);
        CD_ImportaMovimenti imp(nullptr, scrivi(bytes), false);
        QVERIFY(!(camtXml ? imp.Iso20022_LeggiDatiDaFile(true) : imp.MT940_LeggiDatiDaFile(true)));
        QStringList posted;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            posted << ToolMgr::msgMgr->GetMessaggio(id).testo;
        // Also guards the first() below, which needs a list that is not empty. Searching with
        // messaggio() would not do here, because it would still succeed if a second, general
        // message followed.
        QCOMPARE(posted.size(), 1);
        QVERIFY2(posted.first().startsWith(where), qPrintable(posted.first()));
    }

    // Bank files end lines in blanks: blanks around a balance's amount or
    // an account are no part of the value, while anything else after the
    // amount still refuses the statement.
    void mt940BlanksAroundFields_data()
    {
        QTest::addColumn<QByteArray>("closing");
        QTest::addColumn<QString>("balance");
        QTest::newRow("one blank") << QByteArray(":62F:C140228CHF11,00 ") << "11.00";
        QTest::newRow("blanks and a tab") << QByteArray(":62F:C140228CHF11,00  \t") << "11.00";
        QTest::newRow("blank before the amount") << QByteArray(":62F:C140228CHF 11,00") << "11.00";
        QTest::newRow("debit with a blank") << QByteArray(":62F:D140228CHF11,00 ") << "-11.00";
        QTest::newRow("text after the amount: refused") << QByteArray(":62F:C140228CHF11,00 X") << "";
        // A blank used to group thousands is not skipped: reading 11 000,00 as either 11 or 11000
        // would be a guess.
        QTest::newRow("blank inside the amount: refused") << QByteArray(":62F:C140228CHF11 000,00") << "";
    }
    void mt940BlanksAroundFields()
    {
        QFETCH(QByteArray, closing);
        QFETCH(QString, balance);
        const QByteArray text = ":20:X \r\n:25:CH9300762011623852957 \r\n:28C:00001/001  \r\n"
                                ":60F:C140201CHF1,00 \r\n:61:1402030203CR10,00NTRF \r\n:86:RENT\r\n"
                                ":25:CH9300762011623852957\r\n"
            + closing + "\r\n";
        CD_ImportaMovimenti imp(nullptr, scrivi(text), false);
        const bool read = imp.MT940_LeggiDatiDaFile(false);
        QStringList posted;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            posted << ToolMgr::msgMgr->GetMessaggio(id).testo;
        // An empty balance marks a row that must be refused.
        if (balance.isEmpty()) {
            QVERIFY(!read);
            QVERIFY2(messaggio(QStringLiteral("Line 8, field :62F:")), qPrintable(posted.join(QLatin1String(" | "))));
            QCOMPARE(imp.GetRecordEstratto().size(), 0);
            return;
        }
        QVERIFY2(read, qPrintable(posted.join(QLatin1String(" | "))));
        QCOMPARE(posted, QStringList());
        const ImportaMov_Parametri &o = imp.Opzioni();
        QCOMPARE(o.saldoIniziale, QStringLiteral("1.00"));
        // The row with -11.00 does not fit 1.00 + 10.00 and is still read without a message: only
        // the form of the balance matters here, not the sum.
        QCOMPARE(o.saldoFinale, balance);
        QCOMPARE(o.dataSaldoFinale, QStringLiteral("20140228"));
        QCOMPARE(o.idConto, QStringLiteral("CH9300762011623852957"));
        QCOMPARE(o.idMessaggio, QStringLiteral("00001/001"));
        QCOMPARE(righe(imp), QStringList{"20140203|20140203|10.00||Rent"});
    }

    // Several accounts in one statement: warned, rows still read.
    void severalAccounts()
    {
        CD_ImportaMovimenti imp(nullptr, QString(), false);
        QVERIFY(imp.MT940_LeggiDati(QStringLiteral(":25:A1\n:61:140203C1,00\n:25:B2\n:61:140203C2,00\n"), false));
        QCOMPARE(righe(imp).size(), 2);
        // The warning is posted although the reader was called without report, and it lists the
        // accounts in the order they appear.
        QVERIFY(messaggio(QStringLiteral("The statement names more than one account: A1, B2")));
    }
};

} // namespace zt_cb_impmestratto

using zt_cb_impmestratto::tst_CD_ImportaMovimentiEstratto;
// The using declaration above lets the macro take the class name without its namespace. The moc
// include that follows is needed because a class with Q_OBJECT is defined in a .cpp file; without
// it the meta-object code would not be compiled in.
ZEL_TEST(tst_CD_ImportaMovimentiEstratto)
#include "tst_cb_impmestratto.moc"
