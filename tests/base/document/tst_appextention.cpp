/*
 * Checks a set of static helpers that work on rows of fields: candidate lists for typed text,
 * counting codes upwards, dates and periods, amounts and percentages, group membership and column
 * lists for sorting. Small row lists are built from literal texts, handed to a helper, and the
 * output is compared as plain strings. The search tests share one path: a parameter object
 * describes the query, the rows are scanned, and key and description pairs land in a model that is
 * read back in its order. The group and sorting tests also need a table inside a document. Dates
 * are texts in year, month, day order.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/document/appextention.h"
#include "base/document/cartellaappdes.h"
#include "base/data/colonnalist.h"
#include "base/common/listacontcampo.h"
#include "base/data/tipodefcampo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"

namespace zt_appextention {

namespace {

enum { KEY = 1011, DESC = 1012, MORE = 1013, DATE = 1010 };

// Rows built from texts of KEY, DESC and MORE ("" leaves a field empty).
RigaList rowsOf(const QList<QStringList> &cells)
{
    // Each inner list is one row, and its texts go to KEY, DESC and MORE by position. Shorter
    // lists leave the remaining fields unset, and the bound of 3 keeps the index inside ncds.
    RigaList rows;
    for (const QStringList &c : cells) {
        TipoRiga row;
        const qint32 ncds[] = {KEY, DESC, MORE};
        for (int i = 0; i < c.size() && i < 3; ++i)
            row.CampoDatiSet(ncds[i], c.at(i));
        rows.AddRiga(row, true);
    }
    return rows;
}

// Reads the model in its own order, so a comparison with it checks sorting as well as content.
QStringList keys(const ZelPairModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.zelGetKey(i);
    return out;
}

QStringList values(const ZelPairModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.zelGetValue(i);
    return out;
}

// Every text gives one row, the empty one included, so row positions match the positions in the
// list.
RigaList column(qint32 ncd, const QStringList &texts)
{
    RigaList rows;
    for (const QString &t : texts) {
        TipoRiga row;
        row.CampoDatiSet(ncd, t);
        rows.AddRiga(row, true);
    }
    return rows;
}

} // namespace

class tst_AppExtention : public QObject
{
    Q_OBJECT
private slots:
    // ---- smart fill

    void keyMatchesSortedByKey()
    {
        RigaList rows = rowsOf({{"2000", "Bank"}, {"1010", "Cash"}, {"1000", "Post"}});
        // The typed text has to stand at the start of the key: "10" finds 1010 and 1000 but not
        // 2000. The result is in key order, not in row order.
        ParamAddToListBox q(&rows, QStringLiteral("10"), KEY, QList<qint32>());
        ZelPairModel target;
        AppExtention::TrovaRighe(q, target);
        QCOMPARE(keys(target), QStringList({"1000", "1010"}));
        // No description columns: the description is the key.
        QCOMPARE(values(target), QStringList({"1000", "1010"}));
    }

    void keyMatchListLimitEndsTheScan()
    {
        RigaList rows = rowsOf({{"1030", "a"}, {"1010", "b"}, {"1020", "c"}, {"1040", "d"}});
        ParamAddToListBox q(&rows, QStringLiteral("1"), KEY, DESC);
        // All four keys start with "1". The scan runs in row order and ends after two hits, so
        // 1030 and 1010 are kept. Sorting is off, which shows that these are the first two met and
        // not the two smallest.
        q.maxRighe = 2;
        q.ordinaSuChiave = false;
        ZelPairModel target;
        AppExtention::TrovaRighe(q, target);
        QCOMPARE(keys(target), QStringList({"1030", "1010"}));
        QCOMPARE(values(target), QStringList({"a", "b"}));
    }

    void firstRowOfAKeyWins_data()
    {
        QTest::addColumn<bool>("fromEnd");
        QTest::addColumn<QString>("description");
        QTest::newRow("from the start") << false << "first";
        QTest::newRow("from the end") << true << "last";
    }
    void firstRowOfAKeyWins()
    {
        QFETCH(bool, fromEnd);
        QFETCH(QString, description);
        RigaList rows = rowsOf({{"1000", "first"}, {"2000", "other"}, {"1000", "last"}});
        ParamAddToListBox q(&rows, QString(), KEY, DESC);
        // Key 1000 is in the first and in the last row, and only the first one met is kept.
        // Scanning backwards therefore changes the description from "first" to "last", while the
        // order of the keys stays the same.
        q.dallaFine = fromEnd;
        ZelPairModel target;
        AppExtention::TrovaRighe(q, target);
        QCOMPARE(keys(target), QStringList({"1000", "2000"}));
        QCOMPARE(target.zelGetValue(0), description);
    }

    // Keys and contents compare upper-cased, also outside ASCII: "ß" is
    // "SS", accents keep their letters.
    void upperCaseMatches_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("ASCII key") << "str" << QStringList{"Strasse 1", "Straße 2"};
        QTest::newRow("sharp s typed as SS") << "strass" << QStringList{"Strasse 1", "Straße 2"};
        QTest::newRow("sharp s typed") << "straß" << QStringList{"Strasse 1", "Straße 2"};
        QTest::newRow("accented key") << "éc" << QStringList{"école"};
        QTest::newRow("unaccented does not match") << "ec" << QStringList{};
        QTest::newRow("content outside ASCII") << "üll" << QStringList{"Kunde"};
        QTest::newRow("content, ASCII") << "OOL" << QStringList{"école"};
        // The Kelvin sign folds to "k" but is its own upper case.
        QTest::newRow("non-ASCII search, ASCII text") << "k\u212A" << QStringList{};
    }
    void upperCaseMatches()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        // "kk" and "lakk" serve the Kelvin sign case: case folding would find them, upper-casing
        // does not. "OOL" and "üll" start no key and are found inside the descriptions "school"
        // and "Müller".
        RigaList rows = rowsOf({{"Strasse 1", "street"}, {"Straße 2", "street"}, {"école", "school"},
                                {"Kunde", "Müller"}, {"kk", "lakk"}});
        ParamAddToListBox q(&rows, typed, KEY, DESC);
        ZelPairModel target;
        AppExtention::TrovaRighe(q, target);
        QCOMPARE(keys(target), expected);
    }

    void contentMatchOnlyWithoutKeyMatch()
    {
        RigaList rows = rowsOf({{"1000", "Main bank"}, {"1020", "Bank Two"}, {"3000", "Sales"}});
        // No key starts with "bank", so the descriptions are searched, anywhere in the text and
        // regardless of case.
        ParamAddToListBox q(&rows, QStringLiteral("bank"), KEY, DESC);
        ZelPairModel target;
        AppExtention::TrovaRighe(q, target);
        QCOMPARE(keys(target), QStringList({"1000", "1020"}));
        QCOMPARE(values(target), QStringList({"Main bank", "Bank Two"}));

        // One key starting with the typed text hides every content match.
        RigaList more = rowsOf({{"1000", "Main bank"}, {"BANKX", "Other"}, {"1020", "Bank Two"}});
        ParamAddToListBox q2(&more, QStringLiteral("bank"), KEY, DESC);
        // The model still holds the two pairs of the search before. They are gone afterwards, so a
        // search that has rows to look at replaces the old list.
        AppExtention::TrovaRighe(q2, target);
        QCOMPARE(keys(target), QStringList({"BANKX"}));
    }

    void allRowsList()
    {
        RigaList rows = rowsOf({{"1000", "a"}, {"2000", "b"}, {"3000", "c"}});
        ParamAddToListBox q(&rows, QStringLiteral("2"), KEY, DESC);
        // With this flag one match is enough to list every row, not only the matching ones. The
        // limit of 3 still admits exactly three rows; with 2 below, the flag loses its effect and
        // only 2000 remains.
        q.aggiungiTutte = true;
        q.maxRighe = 3;
        ZelPairModel target;
        AppExtention::TrovaRighe(q, target);
        QCOMPARE(keys(target), QStringList({"1000", "2000", "3000"}));

        ParamAddToListBox none(&rows, QStringLiteral("9"), KEY, DESC);
        none.aggiungiTutte = true;
        none.maxRighe = 3;
        // Nothing matches "9", so the list is empty: the flag does not offer all rows without a
        // match.
        AppExtention::TrovaRighe(none, target);
        QVERIFY(keys(target).isEmpty());

        // More rows than the limit: the all-rows list is switched off.
        ParamAddToListBox many(&rows, QStringLiteral("2"), KEY, DESC);
        many.aggiungiTutte = true;
        many.maxRighe = 2;
        AppExtention::TrovaRighe(many, target);
        QCOMPARE(keys(target), QStringList({"2000"}));
    }

    void prefixesAndExclusions()
    {
        // Cost centres are written with one leading "."; "[" marks a
        // commented-out row.
        RigaList rows = rowsOf({{".10", "Centre ten"}, {"..20", "Two dots"}, {"30", "No dot"}, {".", "Dot only"},
                                {"[40", "Comment"}, {".11", "Eleven", "full"}});
        ParamAddToListBox q(&rows, QStringLiteral(".1"), KEY, DESC);
        // The dot is taken off each key before the comparison, and prefissoDaAggiungere puts one
        // in front of the keys that are handed out.
        q.caratteriPrefisso = QStringLiteral(".");
        q.prefissoDaAggiungere = QStringLiteral(".");
        q.ncdEscludiSePieno = MORE;
        ZelPairModel target;
        AppExtention::TrovaRighe(q, target);
        // The typed ".1" keeps its dot for the key test, so no key (without
        // its prefix) starts with it, and no description holds "1".
        QVERIFY(keys(target).isEmpty());

        // Without its dot ".10" starts with "1" and comes back as ".10". The same holds for ".11",
        // but its MORE field is filled, and ncdEscludiSePieno drops such rows.
        ParamAddToListBox q2(&rows, QStringLiteral("1"), KEY, DESC);
        q2.caratteriPrefisso = QStringLiteral(".");
        q2.prefissoDaAggiungere = QStringLiteral(".");
        q2.ncdEscludiSePieno = MORE;
        AppExtention::TrovaRighe(q2, target);
        QCOMPARE(keys(target), QStringList({".10"}));

        ParamAddToListBox q3(&rows, QString(), KEY, DESC);
        // Only keys beginning with "[" are dropped. No prefix is set in this query, so the dots
        // stay part of the keys and are sorted with them, and the filled MORE field of ".11" does
        // not matter.
        q3.caratteriEsclusi = QStringLiteral("[");
        AppExtention::TrovaRighe(q3, target);
        QCOMPARE(keys(target), QStringList({".", "..20", ".10", ".11", "30"}));
        ParamAddToListBox q4(&rows, QString(), KEY, DESC);
        q4.caratteriPrefisso = QStringLiteral(".");
        // Only "..20" begins with two dots and has something behind them. Both are removed, and
        // since no prefix is to be added the result is "20".
        q4.numeroPrefissi = 2;
        AppExtention::TrovaRighe(q4, target);
        QCOMPARE(keys(target), QStringList({"20"}));
    }

    void prefixRemovedForContentSearch()
    {
        RigaList rows = rowsOf({{".10", "Marketing"}, {".20", "Sales"}});
        // No key matches, so the descriptions are searched. For that the dot and the surrounding
        // blanks are taken off the typed text, and "sales" finds "Sales". The key comes back as
        // "20" because no prefix is to be added.
        ParamAddToListBox q(&rows, QStringLiteral(". sales "), KEY, DESC);
        q.caratteriPrefisso = QStringLiteral(".");
        ZelPairModel target;
        AppExtention::TrovaRighe(q, target);
        QCOMPARE(keys(target), QStringList({"20"}));
    }

    void keyPartExcludedRowAndDescription()
    {
        RigaList rows = rowsOf({{"1000:A1", "Alpha", "x"}, {"2000:A2", "", "y"}, {"3000:B1", "Beta", ""}});
        // KEY is listed among the description columns but does not appear in the descriptions. The
        // other fields are joined with "; " and empty ones are skipped, so the second row gives
        // "y" and not "; y".
        ParamAddToListBox q(&rows, QStringLiteral("a"), KEY, QList<qint32>({KEY, DESC, MORE}));
        q.parteChiave = 1;
        ZelPairModel target;
        AppExtention::TrovaRighe(q, target);
        // The match is on part 1, the candidate is part 0.
        QCOMPARE(keys(target), QStringList({"1000", "2000"}));
        QCOMPARE(values(target), QStringList({"Alpha; x", "y"}));

        ParamAddToListBox q2(&rows, QStringLiteral("a"), KEY, DESC);
        q2.parteChiave = 1;
        // This is a row position, not a key: position 0 is "1000:A1", which would otherwise match.
        q2.rigaEsclusa = 0;
        AppExtention::TrovaRighe(q2, target);
        QCOMPARE(keys(target), QStringList({"2000"}));
    }

    void noRowsLeavesTargetAlone()
    {
        ZelPairModel target;
        target.zelAddPair(QStringLiteral("k"), QStringLiteral("v"));
        // With no rows at all the method returns before it touches the model, unlike a search
        // without hits, which empties it.
        ParamAddToListBox q(nullptr, QString(), KEY, DESC);
        AppExtention::TrovaRighe(q, target);
        QCOMPARE(keys(target), QStringList({"k"}));
    }

    // ---- codes

    void splitCode_data()
    {
        // A number of -1 means that the code does not end in a digit; the whole code is then text.
        // Only the last run of digits counts, so "R2D2" gives "R2D" and 2. At most 18 digits are
        // taken, which fit into a qint64, and the digits before them stay in the text: the 21
        // digits of the last row give "123" and an 18-digit number.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("number");
        QTest::newRow("A009") << "A009" << "A" << qint64(9);
        QTest::newRow("1000") << "1000" << "" << qint64(1000);
        QTest::newRow("X-") << "X-" << "X-" << qint64(-1);
        QTest::newRow("R2D2") << "R2D2" << "R2D" << qint64(2);
        QTest::newRow("empty") << "" << "" << qint64(-1);
        QTest::newRow("too long") << "123456789012345678901" << "123" << qint64(456789012345678901);
    }
    void splitCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(qint64, number);
        QString t;
        // Starts at 0, a value different from the -1 expected for codes without a number, so an
        // output that was never written would show.
        qint64 n = 0;
        AppExtention::ScomponiValoreAlphaNum(code, t, n);
        QCOMPARE(t, text);
        QCOMPARE(n, number);
    }

    void nextCode_data()
    {
        // The digits at the end are raised by one and keep their width with leading zeros: 009
        // becomes 010. Only a run of nines grows, as in 999 to 1000. A text without digits at the
        // end gets a 1, and an empty code stays empty.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("next");
        QTest::newRow("A009") << "A009" << "A010";
        QTest::newRow("A9") << "A9" << "A10";
        QTest::newRow("ABC") << "ABC" << "ABC1";
        QTest::newRow("099") << "099" << "100";
        QTest::newRow("0099") << "0099" << "0100";
        QTest::newRow("999") << "999" << "1000";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("N0.003") << "N0.003" << "N0.004";
        // Counted up as text: no length of number wraps to a smaller one.
        QTest::newRow("20 digits") << "A99999999999999999999" << "A100000000000000000000";
        QTest::newRow("19 digits") << "B1234567890123456789" << "B1234567890123456790";
        // Only ASCII digits count: a superscript two is text.
        QTest::newRow("superscript") << QString::fromUtf8("m\xc2\xb2") << QString::fromUtf8("m\xc2\xb2" "1");
        // The literal is cut in two before the "1" because a hexadecimal escape takes in all hex
        // digits that follow; written in one piece, "\xbd1" would be read as a single escape.
        QTest::newRow("half") << QString::fromUtf8("7\xc2\xbd") << QString::fromUtf8("7\xc2\xbd" "1");
    }
    void nextCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, next);
        QCOMPARE(AppExtention::GetNextValoreAlphaNum(code), next);
    }

    void nextFreeCodeOfColumn()
    {
        // "A1" and "A07" share the text "A", so only the higher number survives, written as in the
        // row with its zero. "NOPE" and the empty field have no number and are left out.
        const RigaList rows = column(KEY, {"A1", "A07", "B9", "12", "", "NOPE"});
        QCOMPARE(AppExtention::GetValoriAlphaNumMax(rows, KEY), QStringList({"12", "A07", "B9"}));
        QCOMPARE(AppExtention::GetNextValoreAlphaNum(rows, KEY, QStringLiteral("A")), QStringLiteral("A08"));
        // Only the text part of the argument selects the series: "A1" leads to "A", whose highest
        // code is A07, so the next one is A08 and not A2.
        QCOMPARE(AppExtention::GetNextValoreAlphaNum(rows, KEY, QStringLiteral("A1")), QStringLiteral("A08"));
        QCOMPARE(AppExtention::GetNextValoreAlphaNum(rows, KEY, QString()), QStringLiteral("13"));
        // No code in the column has the text "C", so the series starts with C1. With no rows and
        // an empty text there is nothing to count from, and the result is empty.
        QCOMPARE(AppExtention::GetNextValoreAlphaNum(rows, KEY, QStringLiteral("C")), QStringLiteral("C1"));
        QCOMPARE(AppExtention::GetNextValoreAlphaNum(RigaList(), KEY, QString()), QString());
        // Numbers beyond 64 bits are compared as digit strings.
        const RigaList huge = column(KEY, {"99999999999999999999", "5", "X123456789012345678901", "X99"});
        // Plain text order would put "5" above "99999999999999999999" and "X99" above the long X
        // code, so the length of the number has to count before its digits.
        QCOMPARE(AppExtention::GetNextValoreAlphaNum(huge, KEY, QString()), QStringLiteral("100000000000000000000"));
        QCOMPARE(AppExtention::GetNextValoreAlphaNum(huge, KEY, QStringLiteral("X")),
                 QStringLiteral("X123456789012345678902"));
    }

    void highestValue()
    {
        // The integer at the start of the text is read, so "-3x" counts as -3. The maximum may not
        // start from 0, or a column of negative values would give 0; that is the result for no
        // rows only.
        QCOMPARE(AppExtention::GetValoreMax(column(KEY, {"-5", "-3x", "-9"}), KEY), qint64(-3));
        QCOMPARE(AppExtention::GetValoreMax(column(KEY, {"A7", "12", "3"}), KEY), qint64(12));
        QCOMPARE(AppExtention::GetValoreMax(RigaList(), KEY), qint64(0));
        // The leading integer of "0099" beats "A100"'s none; the plain number
        // is kept when it is higher than every all-digit code.
        QCOMPARE(AppExtention::GetValoriAlphaNumMax(column(KEY, {"0099", "120abc"}), KEY), QStringList({"120"}));
    }

    // ---- dates and periods

    void dateMinMax()
    {
        RigaList rows;
        const QStringList dates = {"20130105", "", "20121231"};
        for (const QString &d : dates) {
            TipoRiga row;
            row.CampoDatiSet(DATE, d);
            // A filled DESC makes even the row with the empty date count as a row with data.
            // Without it the second check below would have no empty date to find.
            row.CampoDatiSet(DESC, QStringLiteral("data"));
            rows.AddRiga(row, true);
        }
        // Dates in this form sort as text in calendar order. With false the empty date is skipped;
        // with true it counts as the earliest one and the result is empty.
        QCOMPARE(AppExtention::GetDateMin(rows, DATE, false), QStringLiteral("20121231"));
        QCOMPARE(AppExtention::GetDateMin(rows, DATE, true), QString());
        QCOMPARE(AppExtention::GetDateMax(rows, DATE), QStringLiteral("20130105"));

        // A row without data does not count, even with includeEmpty.
        TipoRiga system;
        system.CampoDatiSet(1, QStringLiteral("index only"));
        RigaList sparse = column(DATE, {"20130105"});
        sparse.AddRiga(system, true);
        QCOMPARE(AppExtention::GetDateMin(sparse, DATE, true), QStringLiteral("20130105"));
        QCOMPARE(AppExtention::GetDateMin(RigaList(), DATE, true), QString());
        // The cast selects the overload for tables. A null table gives an empty text, like an
        // empty row list.
        QCOMPARE(AppExtention::GetDateMax(static_cast<const ZDTabDati *>(nullptr), DATE), QString());
    }

    void rowsOutsidePeriod_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("kept");
        // Both ends of a period belong to it: 20120101 and 20121231 stay. An empty date sorts
        // before every start, so it is removed as soon as a start is given and kept when only an
        // end is set.
        const QStringList all = {"20120101", "", "20120615", "20121231", "20130101"};
        QTest::newRow("no period") << "" << "" << all;
        QTest::newRow("start and end") << "20120101" << "20121231" << QStringList({"20120101", "20120615", "20121231"});
        QTest::newRow("start only") << "20120615" << "" << QStringList({"20120615", "20121231", "20130101"});
        QTest::newRow("end only keeps empty dates") << "" << "20120615" << QStringList({"20120101", "", "20120615"});
    }
    void rowsOutsidePeriod()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, kept);
        RigaList rows = column(DATE, {"20120101", "", "20120615", "20121231", "20130101"});
        // Taken before the deletion, because removing rows must leave the counter for unique
        // numbers where it was, even when rows disappear.
        const qint64 counter = rows.GetNrUnicoCounter();
        QVERIFY(AppExtention::EliminaRigheFuoriPeriodo(rows, start, end, DATE));
        QStringList left;
        for (qint64 i = 0; i < rows.count(); ++i)
            left << rows.at(i).CampoDatiGet(DATE);
        QCOMPARE(left, kept);
        QCOMPARE(rows.GetNrUnicoCounter(), counter);
    }

    void periodText()
    {
        // Equal dates give one date, not a range. A missing side is shown as "...", with a
        // backslash between the two sides, and with both missing a single "..." remains.
        QCOMPARE(AppExtention::CreaQStringPeriodo(QStringLiteral("20130105"), QStringLiteral("20130105")),
                 QStringLiteral("05.01.13"));
        QCOMPARE(AppExtention::CreaQStringPeriodo(QStringLiteral("20130105"), QString()),
                 QStringLiteral("05.01.13\\..."));
        QCOMPARE(AppExtention::CreaQStringPeriodo(QString(), QStringLiteral("20131231")),
                 QStringLiteral("...\\31.12.13"));
        QCOMPARE(AppExtention::CreaQStringPeriodo(QString(), QString()), QStringLiteral("..."));
    }

    // ---- rows and columns

    void emptyRows()
    {
        TipoRiga row;
        QVERIFY(AppExtention::IsRigaDatiVuota(row));
        row.CampoDatiSet(1, QStringLiteral("5"));
        // Fields 1 and 4 do not count as data, so the row is still empty for this test although
        // IsRigaVuota would see content. Field 999 does count.
        row.CampoDatiSet(4, QStringLiteral("*"));
        QVERIFY(AppExtention::IsRigaDatiVuota(row));
        row.CampoDatiSet(999, QStringLiteral("x"));
        QVERIFY(!AppExtention::IsRigaDatiVuota(row));
    }

    void baseColumns()
    {
        ColonnaList view;
        // The second argument may be null; the three columns are then still created. Number 3 is
        // not among them.
        AppExtention::CreateCampiBase(view, nullptr);
        QCOMPARE(view.count(), 3);
        const qint32 ncds[] = {1, 2, 4};
        const char *const names[] = {"Index", "SysCod", "Section"};
        for (int i = 0; i < 3; ++i) {
            const TipoColonna &c = view.at(i);
            QCOMPARE(c.nrCampoDati, ncds[i]);
            QCOMPARE(c.GetNomeCampoXML(), QString::fromLatin1(names[i]));
            QVERIFY(!c.visibile);
            QVERIFY(c.colonnaSistema);
            QCOMPARE(c.largUnit, qint64(100));
            QCOMPARE(c.allineamento, 0);
            // The first two columns are protected, while column 4 can be edited.
            QCOMPARE(c.IsProtetta(), i < 2);
        }
    }

    // ---- amounts

    void percentage_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("decimals");
        // 0 means no limit. Otherwise a percentage that reaches the limit is replaced by "****":
        // 1500 passes with a limit of 1501 but not with 1500.
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one third") << "1" << "3" << 2 << qint64(0) << "33.33";
        QTest::newRow("two thirds half up") << "2" << "3" << 1 << qint64(0) << "66.7";
        QTest::newRow("zero value") << "0" << "3" << 2 << qint64(0) << "";
        QTest::newRow("empty value") << "" << "3" << 2 << qint64(0) << "";
        QTest::newRow("no limit") << "15" << "1" << 0 << qint64(0) << "1500";
        QTest::newRow("limit above") << "15" << "1" << 0 << qint64(1501) << "1500";
        QTest::newRow("limit reached") << "15" << "1" << 0 << qint64(1500) << "****";
        QTest::newRow("limit 1") << "15" << "1" << 0 << qint64(1) << "****";
        // 14.996 gives 1499.6 percent, which is below 1500. It becomes "****" all the same,
        // because the comparison is made with the percentage rounded to a whole number, whatever
        // the decimals asked for.
        QTest::newRow("limit by rounding") << "14.996" << "1" << 2 << qint64(1500) << "****";
        // A zero or empty base gives an empty text, so there is no division by zero. A zero value
        // is shown as empty too, not as "0.00".
        QTest::newRow("zero base") << "15" << "0" << 2 << qint64(0) << "";
        QTest::newRow("empty base") << "15" << "" << 2 << qint64(0) << "";
        QTest::newRow("negative") << "-1" << "8" << 2 << qint64(0) << "-12.50";
    }
    void percentage()
    {
        QFETCH(QString, value);
        QFETCH(QString, base);
        QFETCH(int, decimals);
        QFETCH(qint64, limit);
        QFETCH(QString, expected);
        QCOMPARE(AppExtention::CalcolaPercentuale(value, base, decimals, limit), expected);
    }

    void amountHelpers()
    {
        const CArrotonda two(2, 3);
        CStringW amount(QStringLiteral("10"));
        // The amount is changed in place and rounded to two decimals: 10 + 2.345 = 12.345 becomes
        // 12.35. With false the sign turns round, so the next call takes 0.35 away and leaves
        // 12.00.
        QVERIFY(AppExtention::ImportoAddiziona(amount, CStringW(QStringLiteral("2.345")), true, two));
        QCOMPARE(amount.toString(), QStringLiteral("12.35"));
        AppExtention::ImportoAddiziona(amount, CStringW(QStringLiteral("0.35")), false, two);
        QCOMPARE(amount.toString(), QStringLiteral("12.00"));
        // A result of zero is stored as an empty amount. The next call starts from that empty
        // amount as if it were 0, and false turns the subtraction into an addition, which gives
        // 1.00.
        AppExtention::ImportoSottrae(amount, CStringW(QStringLiteral("12")), true, two);
        QCOMPARE(amount.toString(), QString());
        AppExtention::ImportoSottrae(amount, CStringW(QStringLiteral("1")), false, two);
        QCOMPARE(amount.toString(), QStringLiteral("1.00"));
    }

    void costCentre_data()
    {
        // Brackets and the minus sign are taken off the account and the character is put in front.
        // The minus survives only in the return value. A null character adds nothing, and an empty
        // account stays empty without a lone dot.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QChar>("character");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("minus");
        QTest::newRow("bracketed minus") << "[-1000]" << QChar('.') << ".1000" << true;
        QTest::newRow("plain") << "1000" << QChar('.') << ".1000" << false;
        QTest::newRow("minus, no character") << "-1000" << QChar() << "1000" << true;
        QTest::newRow("plain, no character") << "[1000]" << QChar() << "1000" << false;
        QTest::newRow("empty") << "" << QChar('.') << "" << false;
    }
    void costCentre()
    {
        QFETCH(QString, account);
        QFETCH(QChar, character);
        QFETCH(QString, result);
        QFETCH(bool, minus);
        // The account is rewritten in place, so the sign has to be checked with this call before
        // the text is compared.
        QCOMPARE(AppExtention::ContabilitaTrasformaInCC(account, character), minus);
        QCOMPARE(account, result);
    }

    // ---- groups

    void membershipWithoutTree()
    {
        enum { GROUP = 1010, GR = 1014 };
        RigaList rows;
        // GROUP names the group that a row defines, GR the group the row belongs to. A row with an
        // empty GROUP is an ordinary member, and one with an empty GR ends the chain.
        auto add = [&rows](const QString &group, const QString &gr) {
            TipoRiga row;
            row.CampoDatiSet(GROUP, group);
            row.CampoDatiSet(GR, gr);
            rows.AddRiga(row, true);
        };
        add(QString(), QStringLiteral("10"));    // 0: account in group 10
        add(QStringLiteral("10"), QStringLiteral("1"));   // 1
        add(QStringLiteral("1"), QString());      // 2
        add(QStringLiteral("A"), QStringLiteral("B"));    // 3: A and B form a loop
        add(QStringLiteral("B"), QStringLiteral("A"));    // 4
        add(QString(), QStringLiteral("A"));      // 5
        // Row 0 points to group 10, defined in row 1, which points to group 1, defined in row 2.
        // The result is the position of the row that defines the group asked for, not a yes or no.
        QCOMPARE(AppExtention::AppartieneAlGruppo(rows, 0, QStringLiteral("1"), GROUP, GR), qint64(2));
        QCOMPARE(AppExtention::AppartieneAlGruppo(rows, 0, QStringLiteral("10"), GROUP, GR), qint64(1));
        // A group belongs to itself: row 1 defines group 10 and is returned directly.
        QCOMPARE(AppExtention::AppartieneAlGruppo(rows, 1, QStringLiteral("10"), GROUP, GR), qint64(1));
        // The search only goes upwards. Group 1 contains group 10 but does not belong to it, so
        // the result is -1.
        QCOMPARE(AppExtention::AppartieneAlGruppo(rows, 2, QStringLiteral("10"), GROUP, GR), qint64(-1));
        // A loop between two groups ends.
        QCOMPARE(AppExtention::AppartieneAlGruppo(rows, 5, QStringLiteral("1"), GROUP, GR), qint64(-1));
        // The same loop may still hold the answer: row 5 leads to A in row 3, and that to B in row
        // 4.
        QCOMPARE(AppExtention::AppartieneAlGruppo(rows, 5, QStringLiteral("B"), GROUP, GR), qint64(4));
        QCOMPARE(AppExtention::AppartieneAlGruppo(rows, 99, QStringLiteral("1"), GROUP, GR), qint64(-1));

        // The same through a table whose group column has a key index.
        ZelCartella document{OpzioniCreaCartella()};
        auto *table = new ZDTabDati(&document, 100);
        document.AddZelDataUnit(table);
        ColonnaList fields;
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Group"), GROUP, TipoDefCampo(TVC_Testo), 100), -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Gr"), GR, TipoDefCampo(TVC_Testo), 100), -1);
        table->VisteList().ColonnaListSet(fields);
        // With GROUP as key field the table can look up a group through its index, and the results
        // must equal those from the plain rows, the loop included.
        table->NrCampoChiaveSet(GROUP);
        table->SetRighe(rows);
        QCOMPARE(AppExtention::AppartieneAlGruppo(table, 0, QStringLiteral("1"), GROUP, GR), qint64(2));
        QCOMPARE(AppExtention::AppartieneAlGruppo(table, 5, QStringLiteral("1"), GROUP, GR), qint64(-1));
        QCOMPARE(AppExtention::AppartieneAlGruppo(table, 5, QStringLiteral("B"), GROUP, GR), qint64(4));
        // The cast is needed to choose the table overload, and a null table counts as not found.
        QCOMPARE(AppExtention::AppartieneAlGruppo(static_cast<ZDTabDati *>(nullptr), 0, QStringLiteral("1"), GROUP, GR),
                 qint64(-1));
    }

    void columnsForSorting()
    {
        ZelCartella document{OpzioniCreaCartella()};
        auto *table = new ZDTabDati(&document, 100);
        document.AddZelDataUnit(table);
        ColonnaList fields;
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Date"), 1010, TipoDefCampo(TVC_Data), 100), -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Amount"), 1020, TipoDefCampo(TVC_Importo), 100), -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Account"), 1011, TipoDefCampo(TVC_Testo), 100), -1);
        table->VisteList().ColonnaListSet(fields);
        ListaContCampo list;
        // An entry from an earlier use must not survive: the size of 4 below is three columns plus
        // the empty entry, without "left over".
        list.AddString(QStringLiteral("left over"));
        // With true an empty entry comes first, so that a choice of no column is possible. The
        // columns are sorted by name, not by number or position.
        AppExtention::GetListaCampiPerSort(*table, list, true);
        QCOMPARE(list.size(), 4);
        QVERIFY(list.first().IsEmpty());
        QStringList names, numbers;
        for (int i = 1; i < list.size(); ++i) {
            // In each entry field 3 holds the column name and field 1 its number, so the two lists
            // show that the numbers moved together with their names.
            names << list.at(i).CampoDatiGet(3);
            numbers << list.at(i).CampoDatiGet(1);
        }
        QCOMPARE(names, QStringList({"Account", "Amount", "Date"}));
        QCOMPARE(numbers, QStringList({"1011", "1020", "1010"}));
        // The second call reuses the filled list and leaves out the empty entry, so exactly the
        // three columns remain.
        AppExtention::GetListaCampiPerSort(*table, list, false);
        QCOMPARE(list.size(), 3);
    }
};

} // namespace zt_appextention

using zt_appextention::tst_AppExtention;

ZEL_TEST_GUILESS(tst_AppExtention)
#include "tst_appextention.moc"
