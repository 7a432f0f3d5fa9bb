// The completion lists of the accounting cells as the cell editor asks for
// them: which cells have one, and the proposals for a typed text (dates,
// descriptions with the previous year's, accounts and segments, cost
// centres, VAT codes, document types, repetitions, currencies); the index
// key of a code row and the scroll-bar tip.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/common/zelpairmodel.h"
#include "base/messages/tipomessaggio.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "system/csystem.h"
#include "system/zelclock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_contbase_smartfill {

// Asks the accounting object for completion proposals as a cell editor would, with a table, row,
// column, typed text and cursor, and compares the returned keys and descriptions. The books come
// from one shared recipe of accounts, segments, cost centres and VAT codes, to which single tests
// add transactions or a saved file of the previous year. The proposals depend on process-wide
// state, namely the short date format, the limit of proposals, the message list and the clock, so
// this state is set before the tests and put back between them. The last tests cover index keys
// and the scroll-bar tip.
constexpr qint32 MOV = 103;
constexpr qint32 DATE = 1010;
constexpr qint32 DOC = 1011;
constexpr qint32 DES = 1012;
constexpr qint32 DEBIT = 1350;
constexpr qint32 CREDIT = 1351;

// A plain copy of a proposal model: keys and values are parallel, entry i of both coming from
// model row i.
struct Lista
{
    QStringList keys;
    QStringList values;
};

Lista lista(const ZelPairModel &model)
{
    Lista out;
    for (int i = 0; i < model.rowCount(); ++i) {
        out.keys << model.zelGetKey(i);
        out.values << model.zelGetValue(i);
    }
    return out;
}

// The messages pending in the message manager, each as "text|additional text", so that one
// comparison covers the wording, the file named and the number of messages.
QStringList testiMessaggi()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        out << m.testo + QLatin1Char('|') + m.testoAggiuntivo;
    }
    return out;
}

// Double-entry books (VAT with sub-type 110) with accounts, cost centres,
// segments and a disabled account.
struct Libro : LibroConta
{
    // Hands over to the recipe constructor, so books made from a sub-type alone and books with
    // extra transactions share the same accounts.
    explicit Libro(qint32 subType = 110)
        : Libro(libri(subType))
    {
    }
    explicit Libro(const LibriEsempio &ricetta)
        : LibroConta(ricetta)
    {
    }
    static LibriEsempio libri(qint32 subType = 110)
    {
        // Expected lists below rely on these rows. The first character of a code in column 1011
        // tells cost centres (".P1", ",K2") and segments (":A", "::X") from accounts, groups have
        // their code in column 1010, and an "x" marks a row as disabled: column 1021 for accounts
        // and groups, 1027 for VAT codes. Adding a row here can change several expectations.
        return LibriEsempio::condivisi(100, subType)
            .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1014, "10"}}),
                    rigaConta({{1011, "1020"}, {1012, "Bank Alpha"}, {1014, "10"}}),
                    rigaConta({{1011, "1090"}, {1012, "Old bank"}, {1021, "x"}}),
                    rigaConta({{1011, "3000"}, {1012, "Sales"}, {1014, "30"}}),
                    rigaConta({{1011, ".P1"}, {1012, "Project one"}}),
                    rigaConta({{1011, ",K2"}, {1012, "Cost two"}}),
                    rigaConta({{1011, ":A"}, {1012, "Area A"}}),
                    rigaConta({{1011, ":B"}, {1012, "Area B"}}),
                    rigaConta({{1011, ":*"}, {1012, "Not assigned"}}),
                    rigaConta({{1011, "::X"}, {1012, "Level two X"}}),
                    rigaConta({{1010, "10"}, {1012, "Liquidity"}, {1014, "1"}}),
                    rigaConta({{1010, "30"}, {1012, "Revenue"}, {1014, "1"}}),
                    rigaConta({{1010, "99"}, {1012, "Old group"}, {1021, "x"}}),
                    rigaConta({{1010, "1"}, {1012, "Assets"}})})
            .righeSePresente(ContBase::TAB_IVACOD, {rigaConta({{1011, "V80"}, {1012, "Sales 8%"}}),
                                                    rigaConta({{1011, "V25"}, {1012, "Sales 2.5%"}}),
                                                    rigaConta({{1011, "M80"}, {1012, "Purchases"}}),
                                                    rigaConta({{1011, ":EX1"}, {1012, "Export"}}),
                                                    rigaConta({{1011, ":EX2"}, {1012, "Export other"}}),
                                                    rigaConta({{1011, "OLD"}, {1012, "Old"}, {1027, "x"}})});
    }
    // Every call starts with a new model, so proposals of an earlier call cannot mix with the
    // result.
    Lista fill(qint32 table, qint64 row, qint32 column, const QString &typed, uint cursor, bool filter = true)
    {
        ZelPairModel model;
        conta->GetSmartFills(table, row, column, typed, cursor, filter, model);
        return lista(model);
    }
    Lista fill(qint32 table, qint64 row, qint32 column, const QString &typed)
    {
        // The cursor stands after the last typed character, as it does while typing.
        return fill(table, row, column, typed, uint(typed.size()));
    }
};

// The previous year's books, with two descriptions, saved in the folder;
// the file's path, empty when it cannot be written.
QString annoPrecedente(const QTemporaryDir &dir)
{
    const QString previous = dir.filePath(QStringLiteral("books-2013.ac2"));
    LibroConta old = LibriEsempio::condivisi(100, 110)
                         .registrazioni({rigaConta({{DES, "Rent 2013 first"}}), rigaConta({{DES, "Rent 2013 last"}})})
                         .libro();
    // The file is complete on disk before the path is returned, so callers need only test the path
    // for being empty.
    return old.doc->SalvaInFile(previous, false, false) ? previous : QString();
}

class TestContBaseSmartFill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        // The lines below write through these pointers, so the run stops here when either is null.
        QVERIFY(CStart::setupInt && ToolMgr::GetImpostazioniBase());
        // The format is shared by the whole process; it is kept so that cleanupTestCase can put it
        // back.
        m_formato = CStart::setupInt->shortDateFormat;
        CStart::setupInt->shortDateFormat = QStringLiteral("dd.MM.yyyy");
    }
    void cleanupTestCase()
    {
        if (CStart::setupInt)
            CStart::setupInt->shortDateFormat = m_formato;
        ToolMgr::GetImpostazioniBase()->limitSmartFill = 0;
        m_avvio.chiudi();
    }
    void init()
    {
        // Runs before every data row as well as every test, so a message or a limit left by one
        // case cannot reach the next.
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::GetImpostazioniBase()->limitSmartFill = 0;
    }
    // Qt Test calls this after a failed check too, so a fixed clock never outlives the test that
    // set it.
    void cleanup() { ZelClock::reset(); }

    void hasSmartFill_data()
    {
        QTest::addColumn<qint32>("subType");
        QTest::addColumn<qint32>("table");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<bool>("expected");
        QTest::newRow("accounts Gr") << 100 << 100 << 1014 << true;
        QTest::newRow("accounts Section") << 100 << 100 << 4 << true;
        QTest::newRow("accounts VatCode, with VAT") << 110 << 100 << 1042 << true;
        QTest::newRow("accounts address") << 100 << 100 << 1108 << true;
        QTest::newRow("accounts Description") << 100 << 100 << 1012 << false;
        QTest::newRow("transaction Date") << 100 << 103 << 1010 << true;
        QTest::newRow("transaction DocType") << 100 << 103 << 1030 << true;
        // The same cell answers differently by sub-type: column 1111 has proposals in books of
        // type 110, in the next row, but none in type 100.
        QTest::newRow("transaction VatCode, no VAT") << 100 << 103 << 1111 << false;
        QTest::newRow("transaction VatCode, VAT") << 110 << 103 << 1111 << true;
        QTest::newRow("transaction Notes (text)") << 100 << 103 << 1026 << true;
        QTest::newRow("transaction Amount") << 100 << 103 << 1352 << false;
        QTest::newRow("VAT codes Gr") << 110 << 110 << 1013 << true;
        QTest::newRow("VAT codes Description") << 110 << 110 << 1012 << false;
        QTest::newRow("account card") << 100 << 120 << 1010 << false;
    }
    void hasSmartFill()
    {
        QFETCH(qint32, subType);
        QFETCH(qint32, table);
        QFETCH(qint32, column);
        QFETCH(bool, expected);
        Libro b(subType);
        QCOMPARE(b.conta->HasSmartFill(table, 0, column), expected);
    }

    // Groups of Accounts: with the filter off every group, a disabled one
    // never.
    void accountGroups()
    {
        Libro b;
        QCOMPARE(b.fill(100, 0, 1014, QStringLiteral("3"), 1, false).keys, (QStringList{"1", "10", "30"}));
        // Whole-list mode: a matching key brings every candidate.
        QCOMPARE(b.fill(100, 0, 1014, QStringLiteral("3")).keys, (QStringList{"1", "10", "30"}));
        // "liq" begins no group code but does begin the description "Liquidity". A match by
        // description brings only its own row, unlike the match by key above.
        QCOMPARE(b.fill(100, 0, 1014, QStringLiteral("liq")).keys, QStringList{"10"});
    }

    void repetitionsWhateverTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing") << QString();
        QTest::newRow("a code") << QStringLiteral("3M");
        QTest::newRow("anything") << QStringLiteral("zz");
    }
    void repetitionsWhateverTyped()
    {
        QFETCH(QString, typed);
        Libro b;
        const Lista l = b.fill(103, 0, 1061, typed);
        // The last entry has an empty key: choosing "Don't repeat" clears the cell. The order is
        // fixed and does not follow the keys.
        QCOMPARE(l.keys, (QStringList{"M", "3M", "6M", "Y", "D", "W", ""}));
        QCOMPARE(l.values, (QStringList{"Month", "Quarter", "Semester", "Year", "Day", "Week", "Don't repeat"}));
    }

    void documentTypes()
    {
        Libro b;
        const Lista all = b.fill(103, 0, 1030, QString());
        QCOMPARE(all.keys.size(), 18);
        QCOMPARE(all.keys.first(), QStringLiteral("01"));
        QCOMPARE(all.values.first(), QStringLiteral("Opening transaction"));
        QCOMPARE(all.keys.last(), QStringLiteral("29"));
        // Here the typed text does narrow the list: only the codes beginning with "2" are left,
        // not the whole list as for groups.
        QCOMPARE(b.fill(103, 0, 1030, QStringLiteral("2")).keys,
                 (QStringList{"20", "21", "22", "23", "24", "25", "26", "29"}));
    }

    void vatAmountTypes()
    {
        Libro b;
        // "9" begins none of the three codes, yet all are proposed, so the typed text does not
        // filter this column.
        const Lista l = b.fill(103, 0, 1131, QStringLiteral("9"));
        QCOMPARE(l.keys, (QStringList{"0", "1", "2"}));
        QCOMPARE(l.values.at(2), QStringLiteral("Transaction amount is VAT/Sales tax amount (VAT 100%)"));
        // Column 1018 of the VAT codes table offers the same three keys.
        QCOMPARE(b.fill(110, 0, 1018, QString()).keys, (QStringList{"0", "1", "2"}));
    }

    // The short date format here is dd.mm.yyyy; the reference date is the
    // nearest date above (20 rows at most), else the opening, else today.
    void dates_data()
    {
        QTest::addColumn<qint32>("gap");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // The date above is 20 March 2014, so "5" is completed with its month and year. The full
        // text would be 05.03.2014, but the zero of the day was not typed and is dropped, so that
        // the proposal still begins with what was typed.
        QTest::newRow("day below a date: untyped zero dropped") << 0 << "" << "5" << "5.03.2014";
        // Once the month is typed only the year is added, and neither the day nor the month gets a
        // zero.
        QTest::newRow("day and month") << 0 << "" << "5.4" << "5.4.2014";
        QTest::newRow("two-digit day") << 0 << "" << "25" << "25.03.2014";
        QTest::newRow("typed zero kept") << 0 << "" << "05" << "05.03.2014";
        // With a gap of 19 the cell asked is in row 20 and the dated row is row 0, exactly 20 rows
        // up. The opening date is given as well, to show that the date above wins.
        QTest::newRow("20 rows up still seen") << 19 << "20150101" << "5" << "5.03.2014";
        // One more row puts the date 21 rows up, out of reach, so month and year come from the
        // opening, January 2015.
        QTest::newRow("21 rows up: the opening date") << 20 << "20150101" << "5" << "5.01.2015";
        // The date is 26 rows up and there is no opening, so the fixed clock supplies July 2026.
        QTest::newRow("no date, no opening: today") << 25 << "" << "5" << "5.07.2026";
        // No month has a day 45, so there is no proposal at all; an empty expected text stands for
        // an empty list.
        QTest::newRow("not a date") << 0 << "" << "45" << "";
    }
    void dates()
    {
        QFETCH(qint32, gap);
        QFETCH(QString, opening);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // Without a fixed clock the expected text of the "today" case would change from month to
        // month.
        ZelClock::setFixed(QDateTime(QDate(2026, 7, 14), QTime(10, 0)));
        QList<TipoRiga> rows{rigaConta({{DATE, "20140320"}})};
        // Adds gap + 1 undated rows after the dated one. The cell asked is the last of them, which
        // leaves gap undated rows in between.
        for (int i = 0; i <= gap; ++i)
            rows << rigaConta({{DES, "x"}});
        Libro b(Libro::libri().periodo(opening, QString()).registrazioni(rows));
        const Lista l = b.fill(MOV, gap + 1, DATE, typed);
        QCOMPARE(l.keys, expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    // Newest first, unsorted, the own row skipped, bounded by the limit.
    void descriptions()
    {
        // The cell asked is row 4, whose own text "Rent" would match but is skipped. Reading
        // upwards from there gives the garage, the car and the office; "Salary" does not begin
        // with "re".
        Libro b(Libro::libri().registrazioni({rigaConta({{DES, "Rent office"}}), rigaConta({{DES, "Rent car"}}),
                                              rigaConta({{DES, "Salary"}}), rigaConta({{DES, "Rent garage"}}),
                                              rigaConta({{DES, "Rent"}})}));
        QCOMPARE(b.fill(MOV, 4, DES, QStringLiteral("re")).keys,
                 (QStringList{"Rent garage", "Rent car", "Rent office"}));
        // The limit keeps the first proposals found, which are the newest, so the office drops
        // out.
        ToolMgr::GetImpostazioniBase()->limitSmartFill = 2;
        QCOMPARE(b.fill(MOV, 4, DES, QStringLiteral("re")).keys, (QStringList{"Rent garage", "Rent car"}));
    }

    // The Doc column proposes the next number of every numbering in use:
    // per text part the highest number (the first of equal ones in the
    // rows' order), the leading integer of a code such as "120abc" counting
    // for the plain numbers. The proposals follow the rows however they
    // change, whether the column has an index of its texts or not.
    void documentNumbers_data()
    {
        QTest::addColumn<bool>("withIndex");
        QTest::newRow("the rows read") << false;
        QTest::newRow("the column's index read") << true;
    }
    void documentNumbers()
    {
        QFETCH(bool, withIndex);
        // "A009" and "A9" both count as 9 for the text part "A", and "120abc" counts as 120 beside
        // the plain 99. The repeated "A009" and the row without a number must not change the
        // result.
        Libro b(Libro::libri().registrazioni({rigaConta({{DOC, "A009"}}), rigaConta({{DOC, "99"}}),
                                              rigaConta({{DOC, "A9"}}), rigaConta({{DOC, "120abc"}}),
                                              rigaConta({{DOC, "B1"}}), rigaConta({{DOC, "A009"}}),
                                              rigaConta({{DES, "no doc"}})}));
        RigaList *rows = b.doc->GetTabDati(MOV)->GetRigaList();
        const auto next = [&b, rows, withIndex](const QString &typed) {
            // The index is asked for again before each call, so a case that has just changed a row
            // also shows that the index follows the change.
            if (withIndex)
                rows->IndiceTesti(DOC);
            return b.fill(MOV, 6, DOC, typed);
        };
        const Lista all = next(QString());
        // 120 gives 121, B1 gives B2, and A009 gives A010: the first of the two equal codes sets
        // the width, and its three digits are kept.
        QCOMPARE(all.keys, (QStringList{"121", "A010", "B2"}));
        const QString automatic = QStringLiteral("Automatic progressive number");
        QCOMPARE(all.values, (QStringList{automatic, automatic, automatic}));
        QCOMPARE(next(QStringLiteral("a")).keys, QStringList{"A010"});
        // The typed text is compared with the finished proposal, so "a0" finds "A010" without
        // regard to case.
        QCOMPARE(next(QStringLiteral("a0")).keys, QStringList{"A010"});
        // Row 4 held "B1"; the highest number of that series becomes 7.
        rows->CampoDatiSet(4, DOC, QStringLiteral("B7"));
        QCOMPARE(next(QStringLiteral("b")).keys, QStringList{"B8"});
        // "A9" now stands first: of the equal numbers its code wins.
        TipoRiga first;
        first.CampoDatiSet(DOC, QStringLiteral("A9"));
        rows->InsertRigaAt(0, first, true);
        QCOMPARE(next(QStringLiteral("a")).keys, QStringList{"A10"});
        // With the inserted row gone, "A009" is the first of the equal codes again and the three
        // digits come back.
        rows->DeleteRiga(0);
        QCOMPARE(next(QStringLiteral("a")).keys, QStringList{"A010"});
        // Row 1 held "99"; 250 now exceeds the 120 of "120abc", so the plain numbers go on at 251.
        rows->CampoDatiSet(1, DOC, QStringLiteral("250"));
        QCOMPARE(next(QString()).keys, (QStringList{"251", "A010", "B8"}));
    }

    // With the setting on the previous year's file adds its descriptions
    // after this year's; a file that cannot be opened is reported once and
    // the setting goes off.
    void descriptionsPreviousYear()
    {
        QTemporaryDir dir;
        const QString previous = annoPrecedente(dir);
        QVERIFY(!previous.isEmpty());
        Libro b(Libro::libri().registrazioni({rigaConta({{DES, "Rent office"}}), rigaConta({{DES, "new"}})}));
        // This is a reference into the books, so changing a setting here takes effect at the next
        // request.
        DatiBaseConta &d = b.conta->GetDatiBaseConta();
        d.NomeFileAnnoPrecedente = previous;
        // The name of the file alone adds nothing; the setting below must be on as well.
        QCOMPARE(b.fill(MOV, 1, DES, QStringLiteral("rent")).keys, QStringList{"Rent office"});
        d.RiprendiDesMovAnnoPrec = true;
        // The previous year is also read from its last row upwards, so "last" comes before
        // "first".
        QCOMPARE(b.fill(MOV, 1, DES, QStringLiteral("rent")).keys,
                 (QStringList{"Rent office", "Rent 2013 last", "Rent 2013 first"}));
        QVERIFY(testiMessaggi().isEmpty());

        Libro c;
        DatiBaseConta &e = c.conta->GetDatiBaseConta();
        e.NomeFileAnnoPrecedente = dir.filePath(QStringLiteral("missing.ac2"));
        e.RiprendiDesMovAnnoPrec = true;
        // This request tries the missing file; the message and the changed setting checked below
        // are its effects.
        QVERIFY(c.fill(MOV, 0, DES, QStringLiteral("rent")).keys.isEmpty());
        QCOMPARE(testiMessaggi(), QStringList{"Smart Fill: previous year file not available or not valid|"
                                              + e.NomeFileAnnoPrecedente});
        QVERIFY(!e.RiprendiDesMovAnnoPrec);
    }

    // A cell of the transactions with proposals, on becoming current,
    // reads the previous year's file, so that its first keystroke finds
    // the list there; a cell without proposals reads nothing.
    void preparePreviousYear_data()
    {
        QTest::addColumn<qint32>("table");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<bool>("reads");
        QTest::newRow("description") << MOV << DES << true;
        // The date column does not use the descriptions, but it has proposals, and that is enough
        // for the file to be read when the cell becomes current.
        QTest::newRow("date") << MOV << DATE << true;
        QTest::newRow("amount, no proposals") << MOV << qint32(1352) << false;
        // The same column number in another table reads nothing, because only the transactions
        // draw on the previous year.
        QTest::newRow("accounts table") << qint32(ContBase::TAB_CONTI) << DES << false;
    }
    void preparePreviousYear()
    {
        QFETCH(qint32, table);
        QFETCH(qint32, column);
        QFETCH(bool, reads);
        QTemporaryDir dir;
        const QString previous = annoPrecedente(dir);
        QVERIFY(!previous.isEmpty());
        Libro b(Libro::libri().registrazioni({rigaConta({{DES, "Rent office"}}), rigaConta({{DES, "new"}})}));
        // Confirms the assumption behind the data: within the transactions, the cells that read
        // the file are those with proposals. For the accounts table both sides are false.
        QCOMPARE(b.conta->HasSmartFill(table, 1, column), table == MOV && reads);
        DatiBaseConta &d = b.conta->GetDatiBaseConta();
        d.NomeFileAnnoPrecedente = previous;
        d.RiprendiDesMovAnnoPrec = true;
        b.conta->PreparaSmartFill(table, 1, column);
        // annoPrecedente saved two descriptions, so a file that was read leaves two entries.
        QCOMPARE(b.conta->GetListaMovAnnoPrec().count(), reads ? qint64(2) : qint64(0));
        // Without the setting nothing is read.
        Libro c;
        // The name is set but RiprendiDesMovAnnoPrec is left as the books have it, which is the
        // case without the setting.
        c.conta->GetDatiBaseConta().NomeFileAnnoPrecedente = previous;
        c.conta->PreparaSmartFill(MOV, 0, DES);
        QCOMPARE(c.conta->GetListaMovAnnoPrec().count(), qint64(0));
        QVERIFY(testiMessaggi().isEmpty());
    }

    // Read ahead, before any cell is current (the window idle after
    // opening), the previous year gives the proposals the cell's own
    // reading gives; this year's rows are read at each keystroke, so a row
    // changed after the reading is seen; nothing is read again by the cell.
    void prepareAheadPreviousYear_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("one letter") << "r";
        QTest::newRow("both years") << "rent";
        // Only "Rent 2013 last" begins with this text, so the match has to come from the previous
        // year.
        QTest::newRow("previous year only") << "rent 2013 l";
        QTest::newRow("this year only") << "new";
        QTest::newRow("nothing") << "zz";
    }
    void prepareAheadPreviousYear()
    {
        QFETCH(QString, typed);
        QTemporaryDir dir;
        const QString previous = annoPrecedente(dir);
        QVERIFY(!previous.isEmpty());
        const LibriEsempio ricetta =
            Libro::libri().registrazioni({rigaConta({{DES, "Rent office"}}), rigaConta({{DES, "new"}})});
        // Two books from one recipe: this one reads the previous year during its first request,
        // the other ahead of it, and their answers must agree.
        Libro cella(ricetta);
        Libro anticipo(ricetta);
        for (Libro *b : {&cella, &anticipo}) {
            DatiBaseConta &d = b->conta->GetDatiBaseConta();
            d.NomeFileAnnoPrecedente = previous;
            d.RiprendiDesMovAnnoPrec = true;
        }
        // Takes only the table, since no cell is current yet.
        anticipo.conta->PreparaSmartFillAnticipo(MOV);
        QCOMPARE(anticipo.conta->GetListaMovAnnoPrec().count(), qint64(2));
        const Lista attesa = cella.fill(MOV, 1, DES, typed);
        const Lista pronta = anticipo.fill(MOV, 1, DES, typed);
        QCOMPARE(pronta.keys, attesa.keys);
        QCOMPARE(pronta.values, attesa.values);

        // The file is not read again: a list kept is a list not re-read.
        QVERIFY(QFile::remove(previous));
        QCOMPARE(anticipo.fill(MOV, 1, DES, QStringLiteral("rent")).keys,
                 (QStringList{"Rent office", "Rent 2013 last", "Rent 2013 first"}));
        // This year's table changed after the reading.
        anticipo.doc->GetTabDati(MOV)->GetRigaList()->CampoDatiSet(0, DES, QStringLiteral("Rental van"));
        QCOMPARE(anticipo.fill(MOV, 1, DES, QStringLiteral("rent")).keys,
                 (QStringList{"Rental van", "Rent 2013 last", "Rent 2013 first"}));
        QVERIFY(testiMessaggi().isEmpty());
    }

    // Ahead, only the transaction tables read, and nothing is asked or
    // reported: a file that cannot be read is left to the cell, which
    // reports it and turns the setting off as before.
    void prepareAheadLeavesFailuresToTheCell()
    {
        QTemporaryDir dir;
        const QString previous = annoPrecedente(dir);
        QVERIFY(!previous.isEmpty());
        Libro a;
        a.conta->GetDatiBaseConta().NomeFileAnnoPrecedente = previous;
        a.conta->GetDatiBaseConta().RiprendiDesMovAnnoPrec = true;
        // The file exists and the setting is on, so the table is the only reason that nothing is
        // read.
        a.conta->PreparaSmartFillAnticipo(qint32(ContBase::TAB_CONTI));
        QCOMPARE(a.conta->GetListaMovAnnoPrec().count(), qint64(0));

        Libro c;
        DatiBaseConta &e = c.conta->GetDatiBaseConta();
        e.NomeFileAnnoPrecedente = dir.filePath(QStringLiteral("missing.ac2"));
        e.RiprendiDesMovAnnoPrec = true;
        c.conta->PreparaSmartFillAnticipo(MOV);
        QVERIFY(testiMessaggi().isEmpty());
        // The setting must still be on after the failed reading ahead; otherwise the cell would
        // not try the file and the user would get no message.
        QVERIFY(e.RiprendiDesMovAnnoPrec);
        // The first real request tries the file again, and only now come the message and the
        // switched-off setting.
        QVERIFY(c.fill(MOV, 0, DES, QStringLiteral("rent")).keys.isEmpty());
        QCOMPARE(testiMessaggi(), QStringList{"Smart Fill: previous year file not available or not valid|"
                                              + e.NomeFileAnnoPrecedente});
        QVERIFY(!e.RiprendiDesMovAnnoPrec);
    }

    // Accounts and segments for the part at the cursor, with either
    // segment separator.
    void accountsAndSegments_data()
    {
        QTest::addColumn<bool>("minus");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QStringList>("keys");
        // A text that begins an account number brings the whole list of enabled accounts, so
        // "3000" appears for "10" as well.
        QTest::newRow("account start: whole list") << false << "10" << 2 << QStringList{"1000", "1020", "3000"};
        QTest::newRow("by description") << false << "alpha" << 5 << QStringList{"1020"};
        // "109" begins only the disabled account 1090, and a disabled account does not count as a
        // match, so the whole list is not brought either.
        QTest::newRow("disabled never") << false << "109" << 3 << QStringList{};
        // The letter after the separator begins the code ":A", and so the whole level is offered,
        // ":B" included.
        QTest::newRow("level-1 segment by letter") << false << "1000:a" << 6 << QStringList{":A", ":B"};
        // "area b" matches a description and no code, so only that segment is offered.
        QTest::newRow("level-1 segment by description") << false << "1000:area b" << 11 << QStringList{":B"};
        QTest::newRow("every level-1 segment, :* never") << false << "1000:" << 5 << QStringList{":A", ":B"};
        // Two separators before the cursor select the second level. The proposal is ":X" and not
        // "::X", since one separator already belongs to the first segment.
        QTest::newRow("level-2 segment") << false << "1000:A:" << 7 << QStringList{":X"};
        // The cursor, not the end of the text, decides which part is completed: at position 2 it
        // is the account "30", so the segment after it plays no role.
        QTest::newRow("cursor in the account part") << false << "30:A" << 2 << QStringList{"1000", "1020", "3000"};
        // "proj" would match the description of the cost centre ".P1", which is not offered in an
        // account cell.
        QTest::newRow("no cost centres or segments") << false << "proj" << 4 << QStringList{};
        QTest::newRow("minus separator") << true << "1000-" << 5 << QStringList{":A", ":B"};
        // The colon is now an ordinary character, so "1000:" is taken as one account text, and no
        // account begins with it.
        QTest::newRow("colon is no separator with minus") << true << "1000:" << 5 << QStringList{};
    }
    void accountsAndSegments()
    {
        QFETCH(bool, minus);
        QFETCH(QString, typed);
        QFETCH(int, cursor);
        QFETCH(QStringList, keys);
        Libro b;
        b.conta->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = minus;
        QCOMPARE(b.conta->IsSmartFillSeparatorMinus(), minus);
        ZelPairModel model;
        // Called directly, not through fill(), with the typed text already in capitals. The
        // descriptions must be found all the same, as "ALPHA" in "Bank Alpha".
        b.conta->GetSmartFills_ContoNormale(typed.toUpper(), uint(cursor), true, false, model);
        QCOMPARE(lista(model).keys, keys);
    }

    void accountsLimit()
    {
        Libro b;
        ToolMgr::GetImpostazioniBase()->limitSmartFill = 1;
        ZelPairModel model;
        // Without the limit this text brings three accounts; with a limit of one only the first in
        // order is left.
        b.conta->GetSmartFills_ContoNormale(QStringLiteral("10"), 2, true, false, model);
        QCOMPARE(lista(model).keys, QStringList{"1000"});
    }

    void costCentres_data()
    {
        QTest::addColumn<qint32>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keys");
        // The account row is ".P1", but the cell takes the code without its leading mark.
        QTest::newRow("CC1") << 1020 << "" << QStringList{"P1"};
        // A minus sign typed first is not part of the code searched for; it is put back in front
        // of the proposals.
        QTest::newRow("CC1 minus") << 1020 << "-" << QStringList{"-P1"};
        QTest::newRow("CC2") << 1021 << "k" << QStringList{"K2"};
        // The sample books have no cost centre of the third kind, so the list is empty.
        QTest::newRow("CC3: none") << 1022 << "" << QStringList{};
    }
    void costCentres()
    {
        QFETCH(qint32, column);
        QFETCH(QString, typed);
        QFETCH(QStringList, keys);
        Libro b;
        QCOMPARE(b.fill(MOV, 0, column, typed).keys, keys);
    }

    void vatCodes_data()
    {
        QTest::addColumn<qint32>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keys");
        // "v" begins two codes, and that brings the whole list sorted by code, "M80" included. The
        // disabled "OLD" and the codes with a leading colon stay out.
        QTest::newRow("code") << 1111 << "v" << QStringList{"M80", "V25", "V80"};
        QTest::newRow("minus before the code") << 1111 << "-v8" << QStringList{"-M80", "-V25", "-V80"};
        // This column takes the codes stored with a leading colon, offered without it.
        QTest::newRow("extra-info codes") << 1110 << "e" << QStringList{"EX1", "EX2"};
        // The blank starts a further code: what stands before it is kept in front of the
        // proposals, and the code already present is offered again.
        QTest::newRow("extra info after a blank") << 1110 << "EX1 " << QStringList{"EX1 EX1", "EX1 EX2"};
    }
    void vatCodes()
    {
        QFETCH(qint32, column);
        QFETCH(QString, typed);
        QFETCH(QStringList, keys);
        Libro b;
        QCOMPARE(b.fill(MOV, 0, column, typed).keys, keys);
    }

    void currencies()
    {
        {
            Libro b(100);
            // A base currency is set, so an empty list shows that these books offer no currencies
            // whatever the setting says.
            b.conta->GetDatiBaseConta().DivisaBase = QStringLiteral("CHF");
            ZelPairModel model;
            b.conta->GetSmartFills_Divisa(QString(), model);
            QCOMPARE(model.rowCount(), 0);
        }
        // The rows name currencies in two columns: EUR and USD in one, CHF and GBP in the other.
        // The answer joins both, sorted and without duplicates, so two rows give four keys.
        Libro b(Libro::libri(120).righe(ContBase::TAB_CAMBI, {rigaConta({{1010, "EUR"}, {1011, "Euro"}, {1018, "CHF"}}),
                                                             rigaConta({{1010, "USD"}, {1011, "Dollar"}, {1018, "GBP"}})}));
        ZelPairModel model;
        b.conta->GetSmartFills_Divisa(QString(), model);
        const Lista l = lista(model);
        QCOMPARE(l.keys, (QStringList{"CHF", "EUR", "GBP", "USD"}));
        QCOMPARE(l.values.first(), QStringLiteral("Basic Currency"));
    }

    void indexKeys_data()
    {
        QTest::addColumn<qint32>("table");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("expected");
        // The separator is taken from the system class, not written out, so the expected keys keep
        // to the one the program uses.
        const QString s = CSystem::GetFieldSeparator();
        QTest::newRow("segment ::A") << 100 << "::A" << "" << "P" + s + "44" + s + "A";
        QTest::newRow("cost centre 2") << 100 << ",K2" << "" << "P" + s + "2" + s + "K2";
        // An account that also has a group gets both in one key: the prefix, the account, an empty
        // field, the word "Group" and the group code.
        QTest::newRow("account and group") << 100 << "1000" << "G" << "P" + s + "1000" + s + s + "Group" + s + "G";
        QTest::newRow("group") << 100 << "" << "G" << "P" + s + "Group" + s + "G";
        QTest::newRow("VAT code") << 110 << "V80" << "" << "P" + s + "V80";
    }
    void indexKeys()
    {
        QFETCH(qint32, table);
        QFETCH(QString, account);
        QFETCH(QString, group);
        QFETCH(QString, expected);
        Libro b;
        TipoRiga row;
        // The row belongs to no table; IndexGet receives the table separately, so the same row can
        // be asked about for the transactions below.
        row.CampoDatiSet(1011, account);
        row.CampoDatiSet(1010, group);
        QString index;
        QVERIFY(b.conta->IndexGet(b.doc->GetTabDati(quint32(table)), row, QStringLiteral("P"), index));
        QCOMPARE(index, expected);
        QString none;
        // The transactions have no index key, which the return value false reports.
        QVERIFY(!b.conta->IndexGet(b.doc->GetTabDati(MOV), row, QStringLiteral("P"), none));
    }

    void scrollTip()
    {
        Libro b(Libro::libri().registrazioni({rigaConta({{DATE, "20140320"}, {DOC, "7"}, {DES, "x"}})}));
        QString text = QStringLiteral("Row 1");
        QVERIFY(b.conta->NotifyVScrollThumbTrack(MOV, 0, text));
        // Only the start is compared, because further fields may follow the document number. The
        // tip is added after the text passed in, on a new line, with the date in the format set in
        // initTestCase.
        QVERIFY2(text.startsWith(QStringLiteral("Row 1\nDate: 20.03.2014   Doc: 7")), qPrintable(text));
        text.clear();
        QVERIFY(b.conta->NotifyVScrollThumbTrack(100, 0, text));
        // The line break is added even when the text passed in is empty.
        QCOMPARE(text, QStringLiteral("\nAccount: 1000  Cash"));
        text.clear();
        // A table without a tip returns false and leaves the text as it was.
        QVERIFY(!b.conta->NotifyVScrollThumbTrack(150, 0, text));
        QVERIFY(text.isEmpty());
    }

private:
    // Kept as a member because the environment must last from initTestCase to cleanupTestCase,
    // across all the tests.
    AvvioDocumenti m_avvio;
    QString m_formato;
};

} // namespace zt_contbase_smartfill

using zt_contbase_smartfill::TestContBaseSmartFill;

ZEL_TEST_GUILESS(TestContBaseSmartFill)
#include "tst_contbase_smartfill.moc"
