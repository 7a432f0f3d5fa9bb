// The shared part of a decoded transaction row: what it looks up, which
// flags it sets, which rows it ignores and what it posts; and the account
// kinds, bracket helpers and lookups it relies on.
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/infomessages.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/accounting/contbase.h"
#include "system/cdecimal.h"
#include "zelapp/rows/tipocontibase.h"
#include "zelapp/rows/tipomovbase.h"
#include "zelapp/rows/tiporigabase.h"
#include "zelapp/rows/tiporigacodiva.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

#include "common/tiporigametatype.h"

namespace zt_tipomovbase {

// A transaction record as an accounting type would derive it.
class MovProva : public TipoMovBase
{
public:
    // The tests of this file ask for no difference amount, so an empty text is enough here.
    CStringW GetImportoDifferenza() const override { return CStringW(); }
    // The type's own decoding of the test: an amount for every cost centre.
    void Decodifica(TipoRiga &row, ContBase *c, const QString &importo = QString())
    {
        // Resets the record first, so that one MovProva can be decoded several times in a test
        // without flags left over from the row before. The 7 is the row number that decodifica()
        // later expects in riga.
        AzzeraValori(7);
        Riempi_Inizio(row, c);
        // The same amount goes to every cost centre, also to those whose cell is empty. It is
        // filled in after the shared start and before posting is decided, so a test can check what
        // is posted without any amount column in the row. Without an argument the amounts stay
        // empty.
        for (CentroCosto &x : cc)
            x.importo = importo;
        if (!row.CampoDatiGet(1352).isEmpty())
            haContenuto = true;
        // The VAT option is read from the accounting at each decoding, so a test may switch it on
        // the fixture and decode again without building a new document.
        Riempi_DovrebbeRegistrareConti(row, c->GetDatiBaseConta().ConIva);
        Riempi_Fine(row, c);
    }
};

// Builds a table of the given type and hands it to the document. In each row the first text goes
// to column 1011 and the rest are read in pairs of column and value: {"V10", "1015", "1"} writes
// V10 to 1011 and 1 to 1015. A row therefore needs an odd number of texts, at least one; with an
// even number the last column would be read without a value, past the end of the list.
ZDTabDati *tabella(ZelCartella &doc, quint32 type, std::initializer_list<std::initializer_list<QString>> rows,
                   qint32 key = 1011)
{
    auto *t = new ZDTabDati(&doc, type);
    t->SetName(QStringLiteral("T%1").arg(type));
    ColonnaList base;
    // The view number set here must match the default view chosen below; both are 1.
    base.nrVista = 1;
    base.SetNomeVista(QStringLiteral("Base"), true);
    // The view does not limit what a row can hold: the tests also write columns such as 1012, 1013
    // and 1014, which have no column here, and read them back from the row.
    for (qint32 ncd : {1010, 1011, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1026, 1050})
        base.ColonnaInsertAt(TipoColonna(QStringLiteral("C%1").arg(ncd), ncd, TipoDefCampo(TVC_Testo), 100),
                             base.count());
    TipoVisteList views;
    views.ColonnaListSet(base);
    views.SetDefaultNrVista(1);
    t->SetVisteList(views);
    qint64 i = 0;
    for (const auto &r : rows) {
        TipoRiga riga;
        auto it = r.begin();
        // An empty first text leaves the key column empty, which is how the tests write rows that
        // have a group but no code or account, as in {"", "1010", "G1"}.
        riga.CampoDatiSet(1011, *it++);
        while (it != r.end()) {
            const QString ncd = *it++;
            riga.CampoDatiSet(ncd.toInt(), *it++);
        }
        // Rows are inserted in the order written, so the position in the list is the row number
        // the tests compare with.
        t->GetRigaList()->InsertRigaAt(i++, riga, true);
    }
    // The key column is set before the table joins the document. A key of 0, as rigaConti()
    // passes, is used for a table that names no key column.
    t->NrCampoChiaveSet(key);
    doc.AddZelDataUnit(t);
    return t;
}

// The document is owned here and c is the action object obtained from it, so c must not be used
// after doc is gone. Returning the fixture by value moves the unique_ptr but not the document, so
// c stays valid.
struct Fixture {
    std::unique_ptr<ZelCartella> doc;
    ContBase *c = nullptr;
};

// Builds a fresh accounting for a test: two decimals, the year 2026 as its period, small tables
// with known row numbers, and the options below set to fixed values. A test that needs another
// option changes it afterwards through GetDatiBaseConta().
Fixture nuovo(bool conIva = true)
{
    Fixture f;
    f.doc = LibriEsempio(QStringLiteral("100.110.100"))
                .decimali(2)
                .senzaTabelle()
                .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                .documento();
    // Only the system keys: the tables of the test stand for the type's own.
    f.doc->SysKey_CreateUnit();
    // The row numbers are used throughout the tests: 0 is 1000, 1 is 3000, 2 is .100, 3 is ;9, 4
    // is :A1 and 5 is 2200. Append new accounts at the end, otherwise the expected rows shift.
    // Account 1000 is also in table 101, so that the order of the lookup between the two tables
    // can be seen.
    tabella(*f.doc, 100, {{"1000"}, {"3000"}, {".100"}, {";9"}, {":A1"}, {"2200"}});
    tabella(*f.doc, 101, {{"1000"}, {":*"}, {"::X"}});
    // VatCode, IsDue, VatRate, VatAccount, AmountType, OnGross, NoWarning, RoundMin, NonDeductible
    tabella(*f.doc, 110,
            {{"V10", "1015", "1", "1016", "10.00", "1017", "2200", "1018", "0", "1026", "25"},
             {"V8", "1016", "8.00", "1020", "x", "1018", "3"}});
    // Present but without rows: the tests need no content in these tables.
    for (quint32 t : {120u, 150u, 111u, 103u})
        tabella(*f.doc, t, {});
    // The document type chosen above must give an action derived from ContBase. For another type
    // the cast gives null, and the options below could not be set.
    f.c = dynamic_cast<ContBase *>(f.doc->GetZelAction());
    f.doc->VerifyLettoTuttoDaFile();
    // A reference, so the assignments change the accounting itself. With the minus sign not used
    // as a segment separator, a cell like -100 can be read as cost centre 100 with a reversed
    // sign, which centriCosto() relies on.
    DatiBaseConta &d = f.c->GetDatiBaseConta();
    d.ConIva = conIva;
    d.usaSegnoMenoComeSeparatoreSegmenti = false;
    d.DataRegistrazioneObbligatoria = false;
    d.segnoCCisSegnoImporto = false;
    return f;
}

// Makes a row from pairs of column and UTF-8 text, in the order given. Columns not listed stay
// unset.
TipoRiga mov(std::initializer_list<std::pair<qint32, const char *>> cells)
{
    TipoRiga r;
    for (const auto &c : cells)
        r.CampoDatiSet(c.first, QString::fromUtf8(c.second));
    return r;
}

// A row computed with the current values of the code V10.
TipoRiga movV10()
{
    // The cells repeat row 0 of table 110: rate 10.00, due 1, amount type 0 and account 2200.
    // Changing one of them makes the row differ from its code, which is what decodifica_data()
    // does. If the V10 row in nuovo() changes, these values must change with it.
    return mov({{1010, "20260301"}, {1111, "V10"}, {1112, "10.00"}, {1130, "1"}, {1131, "0"}, {1114, "2200"},
                {1117, "10.00"}});
}

// Appends rows (VatCode first, then column/value pairs) to a table of the
// document and rebuilds the key indexes.
void aggiungi(ContBase *c, ZDTabDati *t, std::initializer_list<std::initializer_list<QString>> rows)
{
    for (const auto &r : rows) {
        TipoRiga riga;
        auto it = r.begin();
        riga.CampoDatiSet(1011, *it++);
        while (it != r.end()) {
            const QString ncd = *it++;
            riga.CampoDatiSet(ncd.toInt(), *it++);
        }
        // The count is read again for each row, so every row goes after the one before and the
        // existing row numbers stay as they are.
        t->GetRigaList()->InsertRigaAt(t->count(), riga, true);
    }
    // Done once, after the last row. Lookups by key depend on the index, so rows added without
    // this step could be missed.
    c->RiordinaChiavi(true);
}

// Gives the posted messages as text, one per line, as text|additional text|column|level. It reads
// the global message manager, so a test has to clear the list beforehand or it also sees what an
// earlier test posted.
QString tipomovbase_Messaggi()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        out << QStringLiteral("%1|%2|%3|%4").arg(m.testo, m.testoAggiuntivo).arg(m.ncd).arg(int(m.level));
    }
    return out.join(QLatin1Char('\n'));
}

// Gives the lines of the information pane in their order, as level|label|text. A missing label
// leaves an empty middle part, as in "2||Transaction ignored: no entry date".
QString tipomovbase_Info(const InfoMessages &info)
{
    QStringList out;
    // The level is put in first and then label and text together. The form of arg() with two texts
    // replaces both in one pass, so a percent sign within a label or text is not taken for a place
    // marker.
    for (const InfoMessage *m : info.GetMessages())
        out << QStringLiteral("%1|%2|%3").arg(m->level).arg(m->label, m->text);
    return out.join(QLatin1Char('\n'));
}

// The VAT codes rows of the tests, after V10 (0) and V8 (1).
void codiciProva(Fixture &f)
{
    // Call this directly after nuovo(): the row numbers noted at the side assume that the table
    // holds just its two first rows. The second V10 also makes row 0 a duplicate, which is why
    // rigaCodIva_data() expects that flag on the otherwise correct first row.
    aggiungi(f.c, f.c->GetTabIvaCod(),
             {{"V10"},                               // 2 duplicate of row 0
              {"", "1010", "G1"},                    // 3
              {"", "1010", "G1"},                    // 4 duplicate group
              {"V5", "1010", "G2"},                  // 5 group and code
              {"V6", "1013", "GX"},                  // 6 gr not found
              {"", "1010", "G3", "1013", "G3"},      // 7 gr equals group
              {"V7", "1017", "[9999"},               // 8 commented-out account
              {"V9", "1017", "9999"},                // 9 account not found
              {"V11", "1017", "3000:A1"},            // 10 account with a segment
              {"V12", "1013", "G1"},                 // 11 gr of a duplicated group
              {"V13", "1017", "1000"}});             // 12 in both account tables
}

// Tests that need an accounting build their own Fixture, so changed tables and options do not
// reach the next test. The message manager is shared by all of them, and the tests that compare
// messages clear it before and after. Functions ending in _data supply the rows for the function
// of the same name, which Qt Test runs once for each row.
class TestTipoMovBase : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test function.
    void initTestCase()
    {
        // A fixed locale keeps the results independent of the settings of the machine that runs
        // the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Qt then uses separate test locations for settings and data, so a run does not touch the
        // user's own files.
        QStandardPaths::setTestModeEnabled(true);
        // The manager is made only if none exists yet. The tests use it without checking for null,
        // so it must be there before they run.
        if (!ToolMgr::msgMgr)
            ToolMgr::msgMgr = new MsgMgr;
        // The types are registered before the first fixture asks for a document and its accounting
        // object.
        RegistraTipiApplicazione();
    }

    // The first character decides the kind: none 0, an ordinary one 1, then 2 for a full stop, 3
    // for a comma, 4 for a semicolon and 5 for a colon. A text of colons alone is kind 6. The
    // level counts the colons at the start, so "::X" gives 2, while "1:" gives 0 because its colon
    // comes later.
    void tipiConto_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("level");
        QTest::newRow("empty") << "" << 0 << 0;
        QTest::newRow("plain") << "1000" << 1 << 0;
        QTest::newRow("cc1 minus") << ".-1" << 2 << 0;
        QTest::newRow("cc2") << "," << 3 << 0;
        QTest::newRow("cc3") << ";" << 4 << 0;
        QTest::newRow("segment") << ":A" << 5 << 1;
        QTest::newRow("colons") << ":::" << 6 << 3;
        QTest::newRow("letter colon") << "1:" << 1 << 0;
        QTest::newRow("segment 2") << "::X" << 5 << 2;
    }
    void tipiConto()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(int, level);
        QCOMPARE(ContBase::GetTipoConto(text), kind);
        QCOMPARE(ContBase::GetNumeroSegmento(text), level);
    }

    void parentesi()
    {
        // One pair of brackets is removed, a text without brackets comes back unchanged, and the
        // bracketed star gives an empty text.
        QCOMPARE(ContBase::ContoDiversi_Ritrasforma(QStringLiteral("[1000]")), QStringLiteral("1000"));
        QCOMPARE(ContBase::ContoDiversi_Ritrasforma(QStringLiteral("[*]")), QString());
        QCOMPARE(ContBase::ContoDiversi_Ritrasforma(QStringLiteral("1000")), QStringLiteral("1000"));
        QCOMPARE(ContBase::ContoDiversi_CreateContropartita(QStringLiteral("1000")), QStringLiteral("[1000]"));
        // No account gives no contra account: the result stays empty and does not become "[]".
        QCOMPARE(ContBase::ContoDiversi_CreateContropartita(QString()), QString());
        // Both the brackets and the cost centre mark are dropped. The flag decides on the minus:
        // with true "[.-100]" becomes "-100", with false "100".
        QCOMPARE(ContBase::TrasformaContoCCperRegistrazione(QStringLiteral("[.-100]"), true), QStringLiteral("-100"));
        QCOMPARE(ContBase::TrasformaContoCCperRegistrazione(QStringLiteral("[.-100]"), false), QStringLiteral("100"));
        Fixture f = nuovo();
        // The number selects the part between the colons: 0 is the account, 1 the first segment. A
        // text without the double brackets is not a commented-out account, so the same question
        // gives an empty text.
        QCOMPARE(f.c->ContoCommentato_Get(QStringLiteral("[[1000:AB]]"), 1), QStringLiteral("AB"));
        QCOMPARE(f.c->ContoCommentato_Get(QStringLiteral("[[1000:AB]]"), 0), QStringLiteral("1000"));
        QCOMPARE(f.c->ContoCommentato_Get(QStringLiteral("1000:AB"), 1), QString());
    }

    void ricerche()
    {
        Fixture f = nuovo();
        // Both start at a value the lookup does not give, so the comparisons show that it really
        // wrote them.
        qint32 table = -5;
        qint64 row = -5;
        QVERIFY(f.c->TrovaContoTabContoID(QStringLiteral("1000"), table, row));
        QCOMPARE(table, 101); // the Categories win
        QCOMPARE(row, 0);
        QVERIFY(f.c->TrovaContoTabContoID(QStringLiteral("3000"), table, row));
        QCOMPARE(table, 100);
        QCOMPARE(row, 1);
        QVERIFY(!f.c->TrovaContoTabContoID(QStringLiteral("4000"), table, row));
        // A failed lookup resets both results to table 0 and row -1, so the hit on 3000 just
        // before does not remain in them.
        QCOMPARE(table, 0);
        QCOMPARE(row, -1);
        QStringList missing;
        // "*" is listed though it exists; A1 exists; B is absent.
        QVERIFY(f.c->TipoMovBase_ControllaEsistenzaSegmenti(QStringLiteral("3000:*:B:"), missing));
        // Missing segments are listed with as many colons as their level: the star is at level 1,
        // B at level 2. The empty part after the last colon is not reported.
        QCOMPARE(missing, QStringList({":*", "::B"}));
        missing.clear();
        // A1 is in the accounts and X in the categories, so segments are searched in both tables.
        // False means that none is missing, and the list stays empty.
        QVERIFY(!f.c->TipoMovBase_ControllaEsistenzaSegmenti(QStringLiteral("3000:A1:X"), missing));
        QVERIFY(missing.isEmpty());
    }

    // The flags column names the flags expected to be set, in the order in which decodifica()
    // tests them, and the level is 0 for none, 1 for a warning and 2 for an error.
    void decodifica_data()
    {
        QTest::addColumn<TipoRiga>("row");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("flags");
        // The V10 transaction with some cells replaced.
        auto v10 = [](std::initializer_list<std::pair<qint32, QString>> cells) {
            TipoRiga r = movV10();
            for (const auto &c : cells)
                r.CampoDatiSet(c.first, c.second);
            return r;
        };
        QTest::newRow("computed with the code") << movV10() << 0 << "";
        // The minus before the code is not part of it: V10 is still found and its values agree.
        // The same holds in the next row for the sign of the rate.
        QTest::newRow("minus code") << v10({{1111, QStringLiteral("-V10")}}) << 0 << "";
        QTest::newRow("minus rate") << v10({{1112, QStringLiteral("-10.00")}}) << 0 << "";
        QTest::newRow("rate differs") << v10({{1112, QStringLiteral("8.00")}}) << 2 << "differ";
        QTest::newRow("due differs") << v10({{1130, QString()}}) << 2 << "differ";
        QTest::newRow("amount type differs") << v10({{1131, QStringLiteral("1")}}) << 2 << "differ";
        QTest::newRow("account differs") << v10({{1114, QStringLiteral("3000")}}) << 2 << "differ";
        // The V10 row leaves its gross column 1019 empty, so a 1 in the transaction is a
        // difference. The next row does the same with the minimum rounding in 1021.
        QTest::newRow("gross differs") << v10({{1144, QStringLiteral("1")}}) << 2 << "differ";
        QTest::newRow("round min differs") << v10({{1141, QStringLiteral("0.05")}}) << 2 << "differ";
        // V99 is not in the table, yet there is no error, because a code that starts with a
        // bracket is not looked up.
        QTest::newRow("commented code") << v10({{1111, QStringLiteral("[V99")}}) << 0 << "";
        QTest::newRow("code not found") << v10({{1111, QStringLiteral("V99")}}) << 2 << "code";
        // The code is removed too, so that there is nothing to compare with and the missing
        // account is the only error left.
        QTest::newRow("vat posted without account") << v10({{1114, QString()}, {1111, QString()}}) << 2 << "account";
        // Only 1125 is added to the V10 row. With that cell empty, as in the first row, the flag
        // stays off.
        QTest::newRow("vat larger") << v10({{1125, QStringLiteral("1")}}) << 2 << "larger";
        // One day before the period starts. This is a warning, not an error, and the row is not
        // ignored. The cost centre 100 exists, so it adds no flag of its own.
        QTest::newRow("before opening")
            << mov({{1010, "20251231"}, {1020, "100"}}) << 1 << "before";
        QTest::newRow("after closing") << mov({{1010, "20270101"}}) << 1 << "after";
        // The column supplies the mark itself: 100 written here is looked up as .100, which
        // exists. Written with the full stop already in the cell, it is not found.
        QTest::newRow("cc1 .100 not found") << mov({{1010, "20260301"}, {1020, ".100"}}) << 2 << "cc1";
        // The 9 in column 1022 is looked up as ;9, which is row 3 of the accounts.
        QTest::newRow("cc3 found") << mov({{1010, "20260301"}, {1022, "9"}}) << 0 << "";
        QTest::newRow("segment missing")
            << mov({{1010, "20260301"}, {1114, "3000:B"}}) << 0 << "segment";
    }
    void decodifica()
    {
        QFETCH(TipoRiga, row);
        QFETCH(int, level);
        QFETCH(QString, flags);
        Fixture f = nuovo();
        MovProva m;
        m.Decodifica(row, f.c);
        QCOMPARE(m.riga, 7);
        // The set flags are collected as words and compared as one text, so an unexpected flag
        // makes the test fail just as a missing one does. The order of the checks below must match
        // the order of the words in the data.
        QStringList got;
        if (m.datiIvaDiversi)
            got << "differ";
        if (m.codIvaNonTrovato)
            got << "code";
        if (m.contoIvaNonTrovato)
            got << "account";
        if (m.ivaMaggioreImporto)
            got << "larger";
        if (m.primaDataInizio)
            got << "before";
        if (m.dopoDataFine)
            got << "after";
        if (m.cc[0].nonTrovato)
            got << "cc1";
        if (m.contoIvaSegmentoMancante)
            got << "segment";
        QCOMPARE(got.join(' '), flags);
        QCOMPARE(m.livelloErrore, level);
        // No lock date is set and the entry date is not mandatory here, so even rows with errors
        // are kept.
        QVERIFY(!m.ignorata);
    }

    void codiceEContoIva()
    {
        Fixture f = nuovo();
        MovProva m;
        TipoRiga r = movV10();
        r.CampoDatiSet(1111, QStringLiteral("-V10"));
        r.CampoDatiSet(1124, QStringLiteral("1"));
        m.Decodifica(r, f.c);
        // codIva is the code used for the lookup, without the minus, and codIvaScritto is the cell
        // as it was typed.
        QCOMPARE(m.codIva, QStringLiteral("V10"));
        QCOMPARE(m.codIvaScritto, QStringLiteral("-V10"));
        QCOMPARE(m.codIvaRiga, 0);
        QCOMPARE(m.contoIvaTabella, 100);
        QVERIFY(m.registraContoIva);
        CStringW a, b;
        QVERIFY(m.GetImportoRegistraContoIva(a, b));
        // The row has 10.00 in its VAT cells, and the amount to post on the account comes out with
        // the opposite sign.
        QCOMPARE(a.toString(), QStringLiteral("-10.00"));
        // The code's NoWarning column.
        r = mov({{1010, "20260301"}, {1111, "V8"}});
        // The same record is used again, and Decodifica() clears it first. V8 has the text x in
        // its NoWarning column 1020, which counts as set although it is not a number.
        m.Decodifica(r, f.c);
        QVERIFY(m.codIvaSenzaAvviso);
        // A segment account is looked up by its first part.
        r = mov({{1010, "20260301"}, {1114, "3000:A1"}});
        m.Decodifica(r, f.c);
        QCOMPARE(m.contoIva, QStringLiteral("3000"));
        QVERIFY(!m.contoIvaNonTrovato);
        QVERIFY(!m.contoIvaSegmentoMancante);
        r.CampoDatiSet(1114, QStringLiteral("3000:A2"));
        m.Decodifica(r, f.c);
        // Account 3000 exists but segment A2 does not. The account counts as found and only the
        // segment is reported, with the single colon of level 1.
        QCOMPARE(m.segmentiMancanti, QStringList({":A2"}));
        QVERIFY(m.contoIvaSegmentoMancante);
    }

    void centriCosto()
    {
        Fixture f = nuovo();
        MovProva m;
        TipoRiga r = mov({{1010, "20260301"}, {1020, "-100"}});
        m.Decodifica(r, f.c, QStringLiteral("50.00"));
        // The cell -100 is split into the minus, kept in meno, and the account with the mark of
        // its column. Without the split, .100 would not be found in the accounts.
        QCOMPARE(m.cc[0].id, QStringLiteral(".100"));
        QVERIFY(m.cc[0].meno);
        QCOMPARE(m.cc[0].tabella, 100);
        CStringW a, b;
        QVERIFY(m.GetImportoRegistraCC1(a, b));
        QCOMPARE(a.toString(), QStringLiteral("-50.00"));
        // Nothing is written for CC2, so the call returns false. It also empties its results: a
        // held -50.00 from the call for CC1 just before.
        QVERIFY(!m.GetImportoRegistraCC2(a, b));
        QVERIFY(a.isEmpty());
        QVERIFY(!m.ccSegnoMenoNonUsato);
        // With this option on, the minus typed before the cost centre is not used, and the row
        // gets a warning. The record has to be decoded again, since the flag is set during
        // decoding.
        f.c->GetDatiBaseConta().segnoCCisSegnoImporto = true;
        m.Decodifica(r, f.c, QStringLiteral("50.00"));
        QVERIFY(m.ccSegnoMenoNonUsato);
        QCOMPARE(m.livelloErrore, 1);
    }

    // With VAT switched off the VAT cells of the row are not read at all, so the unknown code V99
    // is no error, while the cost centre is decoded as usual.
    void senzaIva()
    {
        Fixture f = nuovo(false);
        MovProva m;
        TipoRiga r = movV10();
        r.CampoDatiSet(1111, QStringLiteral("V99"));
        r.CampoDatiSet(1020, QStringLiteral("100"));
        m.Decodifica(r, f.c);
        QVERIFY(m.codIva.isEmpty());
        QVERIFY(m.codIvaScritto.isEmpty());
        QVERIFY(!m.codIvaNonTrovato);
        QVERIFY(m.contoIvaScritto.isEmpty());
        QVERIFY(m.ivaRegistrata.isEmpty());
        QCOMPARE(m.cc[0].id, QStringLiteral(".100"));
        QCOMPARE(m.livelloErrore, 0);
    }

    void rigaRiassunto()
    {
        Fixture f = nuovo();
        MovProva m;
        TipoRiga r = movV10();
        r.CampoDatiSet(2, QStringLiteral("S1"));
        r.CampoDatiSet(1111, QStringLiteral("V99"));
        r.CampoDatiSet(1020, QStringLiteral("100"));
        // For this row type only the common cells, such as the date and column 2, are taken over.
        // The VAT code and the cost centre are left unread, so the unknown V99 causes no error.
        r.tipoRiga = 2;
        m.Decodifica(r, f.c);
        QCOMPARE(m.data.toString(), QStringLiteral("20260301"));
        QCOMPARE(m.sysCod, QStringLiteral("S1"));
        QVERIFY(m.codIvaScritto.isEmpty());
        QVERIFY(m.cc[0].scritto.isEmpty());
        QVERIFY(!m.codIvaNonTrovato);
        QCOMPARE(m.livelloErrore, 0);
    }

    void date_data()
    {
        QTest::addColumn<TipoRiga>("row");
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<QString>("lock");
        QTest::addColumn<bool>("ignored");
        QTest::addColumn<int>("level");
        const TipoRiga undated = mov({{1020, "100"}});
        QTest::newRow("undated mandatory") << undated << true << "" << true << 2;
        // The date is not mandatory here, but a lock date is set. A row without a date is then
        // treated as locked and ignored.
        QTest::newRow("undated lock") << undated << false << "20260201" << true << 2;
        QTest::newRow("undated free") << undated << false << "" << false << 0;
        // Both reasons to ignore an undated row apply, but the row has just a text in 1005 and
        // nothing to post, so it is neither ignored nor in error.
        QTest::newRow("undated empty") << mov({{1005, "text"}}) << true << "20260201" << false << 0;
        // The lock date itself is still locked: 20260201 is ignored, and the last row, dated one
        // day later, is accepted.
        QTest::newRow("on lock date") << mov({{1010, "20260201"}, {1020, "100"}}) << false << "20260201" << true
                                      << 2;
        // Dated on the lock date too, but with a value in 1050 in place of an account: the row is
        // kept and has no error.
        QTest::newRow("locked row") << mov({{1010, "20260201"}, {1050, "3"}}) << false << "20260201" << false << 0;
        QTest::newRow("after lock") << mov({{1010, "20260202"}}) << false << "20260201" << false << 0;
    }
    void date()
    {
        QFETCH(TipoRiga, row);
        QFETCH(bool, mandatory);
        QFETCH(QString, lock);
        QFETCH(bool, ignored);
        QFETCH(int, level);
        Fixture f = nuovo();
        f.c->GetDatiBaseConta().DataRegistrazioneObbligatoria = mandatory;
        f.c->GetDatiBaseConta().BloccoRegistrazioni_ActualDate = lock;
        MovProva m;
        m.Decodifica(row, f.c, QStringLiteral("5.00"));
        QCOMPARE(m.ignorata, ignored);
        QCOMPARE(m.livelloErrore, level);
        CStringW a, b;
        // An ignored row posts nothing, even though its cost centre was found and marked for
        // posting. Rows without a cost centre give false on both sides.
        QCOMPARE(m.GetImportoRegistraCC1(a, b), !ignored && m.cc[0].registra);
        if (ignored) {
            QVERIFY(m.cc[0].registra); // found, and still not posted
            QVERIFY(a.isEmpty() && b.isEmpty());
        }
    }

    void rimprendeDaCodice()
    {
        Fixture f = nuovo();
        TipoRiga r = mov({{1111, "-V10"}, {1116, "old"}, {1131, "old"}});
        // While the option is off the call returns false and changes nothing, although both groups
        // of values are asked for.
        QVERIFY(!f.c->ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(r, true, true));
        QCOMPARE(r.CampoDatiGet(1131), QStringLiteral("old"));
        f.c->GetDatiBaseConta().utenteModificaIvaImportoBaseIs = true;
        // The first flag covers values such as the amount type in 1131, the second the
        // non-deductible part in 1116. Each call changes only its own group, and the minus before
        // V10 does not hinder the lookup.
        QVERIFY(f.c->ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(r, true, false));
        QCOMPARE(r.CampoDatiGet(1131), QStringLiteral("0"));
        QCOMPARE(r.CampoDatiGet(1116), QStringLiteral("old"));
        QVERIFY(f.c->ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(r, false, true));
        QCOMPARE(r.CampoDatiGet(1116), QStringLiteral("25"));
    }


    // The words are the flags expected in the record, first the kind of account and then the
    // errors. The rows are checked against a table that holds account 2000 twice, group G1 twice
    // and group G3 once.
    void rigaConti_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("gr");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<bool>("minusSeparator");
        QTest::addColumn<QString>("flags");
        QTest::newRow("plain") << "" << "1000" << "G1" << "" << true << "plain";
        QTest::newRow("duplicate") << "" << "2000" << "" << "" << true << "plain duplicate";
        QTest::newRow("group and account") << "G9" << "1000" << "" << "" << true << "plain groupaccount";
        QTest::newRow("duplicate group") << "G1" << "" << "" << "" << true << "duplicategroup";
        // G7 is not a group of the table, while the G1 of the first row is, so only this row
        // reports a missing group.
        QTest::newRow("gr missing") << "" << "1000" << "G7" << "" << true << "plain grmissing";
        QTest::newRow("gr itself") << "G3" << "" << "G3" << "" << true << "grsame";
        // An opening amount needs an account in the same row; alone it is an error.
        QTest::newRow("opening alone") << "" << "" << "" << "5.00" << true << "opening";
        // The minus in 10-20 is an error only while the minus sign separates segments. With the
        // option off, as in the next row, it is an ordinary character.
        QTest::newRow("minus separator") << "" << "10-20" << "" << "" << true << "plain minus";
        QTest::newRow("colon separator") << "" << "10-20" << "" << "" << false << "plain";
        QTest::newRow("cc1") << "" << ".-1" << "" << "" << false << "cc1";
        QTest::newRow("colons") << "" << ":::" << "" << "" << false << "segment";
    }
    void rigaConti()
    {
        QFETCH(QString, group);
        QFETCH(QString, account);
        QFETCH(QString, gr);
        QFETCH(QString, opening);
        QFETCH(bool, minusSeparator);
        QFETCH(QString, flags);
        Fixture f = nuovo();
        f.c->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = minusSeparator;
        // The cells under test come from the row r and not from the table. The table serves to
        // find duplicates and groups, so account 2000 is a duplicate because the table has it
        // twice.
        ZDTabDati *t = tabella(*f.doc, 300, {{"2000"}, {"2000"}, {"", "1010", "G1"}, {"", "1010", "G1"}, {"", "1010", "G3"}}, 0);
        TipoRiga r = mov({});
        r.CampoDatiSet(1010, group);
        r.CampoDatiSet(1011, account);
        r.CampoDatiSet(1014, gr);
        r.CampoDatiSet(1024, opening);
        TipoContiBase rec;
        // A leftover value that the start must clear. Otherwise the state compared below would be
        // neither 0 nor 2.
        rec.stato = 9;
        QVERIFY(f.c->TipoConti_RiempiTipoConti_Inizio(t, 3, r, rec));
        QVERIFY(f.c->TipoConti_RiempiTipoConti_Fine(rec));
        QStringList got;
        // Pairs each flag with its word. The kinds come first, so the text reads "plain duplicate"
        // and not the other way round, as the data expects.
        const std::pair<bool, const char *> all[] = {
            {rec.isConto, "plain"}, {rec.isCC1, "cc1"}, {rec.isSegmento, "segment"}, {rec.contoDoppio, "duplicate"},
            {rec.gruppoEConto, "groupaccount"}, {rec.gruppoDoppio, "duplicategroup"}, {rec.grNonTrovato, "grmissing"},
            {rec.grUgualeGruppo, "grsame"}, {rec.aperturaSenzaConto, "opening"}, {rec.menoNelConto, "minus"}};
        for (const auto &p : all)
            if (p.first)
                got << QString::fromLatin1(p.second);
        QCOMPARE(got.join(' '), flags);
        // Every flag but the three kinds is an error. "plain duplicate" has a space, so a second
        // flag and an error; "grsame" has no space but is no kind, so an error too; "cc1" alone is
        // correct.
        const bool error = flags.contains(' ') ? true : !(flags == "plain" || flags == "cc1" || flags == "segment");
        QCOMPARE(rec.stato, error ? 2 : 0);
        QCOMPARE(rec.riga, 3);
        // Without a table the call fails, but it still empties the record, so no values of the
        // earlier row can be taken for those of row 4.
        QVERIFY(!f.c->TipoConti_RiempiTipoConti_Inizio(nullptr, 4, r, rec));
        QVERIFY(rec.conto.isEmpty());
    }

    // The row numbers are those of codiciProva(). Where no account is found or asked for, the
    // table is 0 and the row is -1; a gr that is missing or not found gives -1 as well.
    void rigaCodIva_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<int>("accountTable");
        QTest::addColumn<int>("accountRow");
        QTest::addColumn<int>("grRow");
        QTest::newRow("plain code") << 0 << "duplicate" << "2200" << 100 << 5 << -1;
        QTest::newRow("no account") << 1 << "" << "" << 0 << -1 << -1;
        QTest::newRow("duplicate code") << 2 << "duplicate" << "" << 0 << -1 << -1;
        QTest::newRow("duplicate group") << 4 << "duplicategroup" << "" << 0 << -1 << -1;
        QTest::newRow("group and code") << 5 << "groupcode" << "" << 0 << -1 << -1;
        QTest::newRow("gr not found") << 6 << "grmissing" << "" << 0 << -1 << -1;
        // A gr equal to the row's own group is an error, but it is still looked up and finds the
        // row itself.
        QTest::newRow("gr equals group") << 7 << "grsame" << "" << 0 << -1 << 7;
        QTest::newRow("commented-out account") << 8 << "" << "" << 0 << -1 << -1;
        // The account stays in the record although it was not found, so that the message can name
        // it. A commented-out account, as in the row before, leaves the field empty.
        QTest::newRow("account not found") << 9 << "account" << "9999" << 0 << -1 << -1;
        QTest::newRow("segment cut off") << 10 << "" << "3000" << 100 << 1 << -1;
        // Group G1 is in rows 3 and 4, and the first of them is taken.
        QTest::newRow("gr is the first of its group") << 11 << "" << "" << 0 << -1 << 3;
        QTest::newRow("categories first") << 12 << "" << "1000" << 101 << 0 << -1;
    }
    void rigaCodIva()
    {
        QFETCH(int, row);
        QFETCH(QString, flags);
        QFETCH(QString, accountId);
        QFETCH(int, accountTable);
        QFETCH(int, accountRow);
        QFETCH(int, grRow);
        Fixture f = nuovo();
        codiciProva(f);
        TipoRiga riga;
        QVERIFY(f.c->GetTabIvaCod()->GetRigaList()->RigaGet(row, riga));
        TipoRigaCodIva rec;
        // Leftover values from an earlier use, which the fill must replace: the level is compared
        // with 0 or 2 below, and the currency must end up empty.
        rec.livelloErrore = 9;
        rec.contoDivisa = QStringLiteral("old");
        QVERIFY(f.c->TipoIva_RiempiTipoIva(row, riga, rec));
        QStringList got;
        const std::pair<bool, const char *> all[] = {
            {rec.codiceDoppio, "duplicate"}, {rec.contoNonTrovato, "account"}, {rec.gruppoECodice, "groupcode"},
            {rec.gruppoDoppio, "duplicategroup"}, {rec.grNonTrovato, "grmissing"}, {rec.grUgualeGruppo, "grsame"},
            {rec.contoNonInDivisaBase, "currency"}};
        for (const auto &p : all)
            if (p.first)
                got << QString::fromLatin1(p.second);
        QCOMPARE(got.join(' '), flags);
        QCOMPARE(rec.livelloErrore, flags.isEmpty() ? 0 : 2);
        QCOMPARE(rec.riga, qint64(row));
        QCOMPARE(rec.contoId, accountId);
        QCOMPARE(rec.contoTabella, accountTable);
        QCOMPARE(rec.contoRiga, qint64(accountRow));
        QCOMPARE(rec.grRiga, qint64(grRow));
        // The account in use is empty in exactly two cases: the cell is empty, or it starts with a
        // bracket and is commented out.
        QCOMPARE(rec.contoUsato.isEmpty(), rec.contoScritto.isEmpty() || rec.contoScritto.startsWith('['));
        QVERIFY(rec.contoDivisa.isEmpty()); // not a multi-currency accounting
    }

    // The Group column as a second key: the gr still finds the first row of
    // a duplicated group, and the account lookups the first row of a
    // duplicated account, whatever row the key index keeps.
    void primaRigaDellaChiave()
    {
        Fixture f = nuovo();
        codiciProva(f);
        // The second key is set before aggiungi(), whose rebuild of the indexes then takes it into
        // account.
        f.c->GetTabIvaCod()->NrCampoChiaveSet2(1010);
        // Account 3000 is now in rows 1, 6 and 7, and each lookup below must give row 1.
        aggiungi(f.c, f.c->GetTabConti(), {{"3000"}, {"3000"}});
        qint64 row = -1;
        QVERIFY(f.c->TrovaContoTabConti1(QStringLiteral("3000"), row));
        QCOMPARE(row, qint64(1));
        qint32 table = 0;
        QVERIFY(f.c->TrovaContoTabContoID(QStringLiteral("3000"), table, row));
        QCOMPARE(row, qint64(1));
        TipoRiga riga;
        QVERIFY(f.c->GetTabIvaCod()->GetRigaList()->RigaGet(11, riga));
        TipoRigaCodIva rec;
        QVERIFY(f.c->TipoIva_RiempiTipoIva(11, riga, rec));
        QCOMPARE(rec.grRiga, qint64(3));
        QStringList missing;
        QVERIFY(!f.c->TipoMovBase_ControllaEsistenzaSegmenti(QStringLiteral("3000:A1"), missing));
        // A transaction reads a duplicated VAT code from its first row.
        aggiungi(f.c, f.c->GetTabIvaCod(), {{"V10", "1018", "2", "1026", "50"}});
        // The V10 just added has amount type 2 and a non-deductible part of 50. Reading 0 and 25
        // below shows that the values come from row 0 and not from the later row.
        MovProva m;
        TipoRiga mv = movV10();
        m.Decodifica(mv, f.c);
        QCOMPARE(m.codIvaRiga, qint64(0));
        f.c->GetDatiBaseConta().utenteModificaIvaImportoBaseIs = true;
        QVERIFY(f.c->ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(mv, true, true));
        QCOMPARE(mv.CampoDatiGet(1131), QStringLiteral("0"));
        QCOMPARE(mv.CampoDatiGet(1116), QStringLiteral("25"));
    }

    void rigaCodIvaSenzaTabella()
    {
        Fixture f = nuovo();
        // An accounting object made directly on the document, without the preparation the
        // fixture's own object went through, has no VAT codes table. It is declared after f and so
        // destroyed before the document it points to.
        ContBase base(f.doc.get(), OpzioniCreaCartella());
        TipoRigaCodIva rec;
        rec.codice = QStringLiteral("x");
        TipoRiga riga = mov({{1011, "V10"}});
        QVERIFY(!base.TipoIva_RiempiTipoIva(0, riga, rec));
        // The call fails and still clears the record, so the old code is not left in it.
        QVERIFY(rec.codice.isEmpty());
    }

    void messaggiCodIva()
    {
        Fixture f = nuovo();
        codiciProva(f);
        ToolMgr::msgMgr->ClearList();
        const QString err = QString::number(int(TipoMessaggio::Errore));
        // One row with several errors at once: V10 exists already, a group stands beside a code,
        // the gr equals the group, G1 is used twice, and account 9999 does not exist. The message
        // names 9999 without its segment.
        TipoRiga riga = mov({{1011, "V10"}, {1010, "G1"}, {1013, "G1"}, {1017, "9999:Z"}});
        TipoRigaCodIva rec;
        QVERIFY(f.c->TipoIva_RiempiTipoIva(2, riga, rec));
        QVERIFY(f.c->TipoIva_VisualizzaErrori(rec));
        const QString expected = QStringList{"This VAT/Sales tax code already exists|V10|1011|" + err,
                                             "VAT/Sales tax account not found|9999|1017|" + err,
                                             "If there's a group there cannot be a VAT/Sales tax Code|V10|1011|" + err,
                                             "Group and Gr cannot be the same|G1|1010|" + err,
                                             "This group already exists|G1|1010|" + err}
                                     .join('\n');
        QCOMPARE(tipomovbase_Messaggi(), expected);
        // Reported again: the row's earlier messages are replaced.
        QVERIFY(f.c->TipoIva_VisualizzaErrori(rec));
        QCOMPARE(tipomovbase_Messaggi(), expected);
        ToolMgr::msgMgr->ClearList();
    }

    // The information pane of a VAT codes cell: the row's errors, the
    // meaning of the amount types on AmountType, and the descriptions of the
    // VAT account (Categories before Accounts) and of the gr's row.
    void infoCodIva_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("recheck");
        QTest::addColumn<QStringList>("lines");
        // This line is shown for column 1018 whatever the value. The line with the meaning of the
        // value follows it if the value is known.
        const QString explain = QStringLiteral("0||Transaction amount is 0 (or null)=with VAT/Sales tax,  "
                                               "1=without VAT/Sales tax, 2=VAT/Sales tax amount");
        QTest::newRow("duplicate code, account described")
            << 0 << 1011 << false
            << QStringList{"2|V10|This VAT/Sales tax code already exists", "0|2200|VAT due"};
        // The request to recheck comes before the errors of the row, and the descriptions of the
        // accounts come last.
        QTest::newRow("recheck asked first")
            << 0 << 1012 << true
            << QStringList{"2||Due to some changes it's necessary to recheck the accounting (Ctrl+Shift+9)",
                           "2|V10|This VAT/Sales tax code already exists", "0|2200|VAT due"};
        QTest::newRow("amount type 0")
            << 0 << 1018 << false
            << QStringList{"2|V10|This VAT/Sales tax code already exists", explain,
                           "0||0 or null = Transaction amount includes VAT/Sales tax", "0|2200|VAT due"};
        QTest::newRow("amount type empty") << 13 << 1018 << false
                                           << QStringList{explain,
                                                          "0||0 or null = Transaction amount includes VAT/Sales tax"};
        // A text that is not a number is explained like an empty cell, as amount type 0.
        QTest::newRow("amount type not a number")
            << 14 << 1018 << false
            << QStringList{explain, "0||0 or null = Transaction amount includes VAT/Sales tax"};
        QTest::newRow("amount type 1") << 15 << 1018 << false
                                       << QStringList{explain, "0||1 = Transaction amount is net of VAT/Sales tax"};
        QTest::newRow("amount type 2")
            << 16 << 1018 << false
            << QStringList{explain, "0||2 = Transaction amount is VAT/Sales tax amount (VAT 100%)"};
        QTest::newRow("amount type 7: explanation only") << 17 << 1018 << false << QStringList{explain};
        // The same row as before, seen from another column: the value 7 is not explained there,
        // and the row has nothing else to show.
        QTest::newRow("amount type elsewhere: no explanation") << 17 << 1016 << false << QStringList();
        QTest::newRow("group and code") << 5 << 1011 << false
                                        << QStringList{"2|V5|If there's a group there cannot be a VAT/Sales tax Code"};
        QTest::newRow("gr not found") << 6 << 1013 << false << QStringList{"2|GX|Group not found"};
        // The error has level 2, and the description of the group follows with level 0, because
        // the gr finds its own row.
        QTest::newRow("gr equals group, duplicate group")
            << 7 << 1010 << false
            << QStringList{"2|G3|Group and Gr cannot be the same", "0|G3|Third group"};
        QTest::newRow("account not found") << 9 << 1017 << false
                                           << QStringList{"2|9999|VAT/Sales tax account not found"};
        QTest::newRow("commented-out account: nothing") << 8 << 1017 << false << QStringList();
        QTest::newRow("account of a segment, gr described")
            << 11 << 1013 << false << QStringList{"0|G1|First group"};
        QTest::newRow("account in both tables: the category") << 12 << 1017 << false
                                                               << QStringList{"0|1000|Category 1000"};
        // The table has 18 rows here. For a row that does not exist nothing is shown, not even the
        // request to recheck, which is switched on.
        QTest::newRow("row past the end") << 40 << 1011 << true << QStringList();
    }
    void infoCodIva()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, recheck);
        QFETCH(QStringList, lines);
        Fixture f = nuovo();
        codiciProva(f);
        // These five rows become 13 to 17 and differ in their amount type, as the data expects.
        aggiungi(f.c, f.c->GetTabIvaCod(),
                 {{"A0", "1018", ""}, {"A1", "1018", "x"}, {"A2", "1018", "1"}, {"A3", "1018", "2"},
                  {"A4", "1018", "7"}});
        f.c->GetTabConti()->GetRigaList()->CampoDatiSet(5, 1012, QStringLiteral("VAT due"));
        // Account 1000 gets a different description in each table, so the text shown tells which
        // table was used.
        f.c->GetTabConti()->GetRigaList()->CampoDatiSet(0, 1012, QStringLiteral("Account 1000"));
        f.c->GetTabCategorie()->GetRigaList()->CampoDatiSet(0, 1012, QStringLiteral("Category 1000"));
        f.c->GetTabIvaCod()->GetRigaList()->CampoDatiSet(3, 1012, QStringLiteral("First group"));
        f.c->GetTabIvaCod()->GetRigaList()->CampoDatiSet(7, 1012, QStringLiteral("Third group"));
        f.c->GetDatiBaseConta().DeveRicalcolareTutto = recheck;
        InfoMessages info;
        f.c->RecuperaInfoIvaCod(info, row, column);
        QCOMPARE(tipomovbase_Info(info), lines.join('\n'));
    }

    void infoCodIvaSenzaTabella()
    {
        Fixture f = nuovo();
        ContBase base(f.doc.get(), OpzioniCreaCartella());
        base.GetDatiBaseConta().DeveRicalcolareTutto = true;
        InfoMessages info;
        // Without a VAT codes table the pane stays empty, even though a recheck is pending and the
        // column is the one with the explanation.
        base.RecuperaInfoIvaCod(info, 0, 1018);
        QVERIFY(info.GetMessages().isEmpty());
    }

    // A VAT account must be kept in the basic currency only where accounts
    // have currencies: a multi-currency double-entry accounting. The row
    // posts message 63 on the account column and shows it in the pane.
    void contoIvaInDivisa_data()
    {
        // Kind 1 is the double-entry accounting and kind 2 the income-expense one, as the row
        // names show.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("error");
        QTest::newRow("multi-currency, other currency") << 1 << true << "EUR" << true;
        QTest::newRow("multi-currency, basic currency") << 1 << true << "CHF" << false;
        // An account without a currency does not count as kept in the basic currency, so it is an
        // error as well.
        QTest::newRow("multi-currency, no currency") << 1 << true << "" << true;
        QTest::newRow("one currency") << 1 << false << "EUR" << false;
        QTest::newRow("income-expense, multi-currency") << 2 << true << "EUR" << false;
    }
    void contoIvaInDivisa()
    {
        QFETCH(int, kind);
        QFETCH(bool, multi);
        QFETCH(QString, currency);
        QFETCH(bool, error);
        Fixture f = nuovo();
        DatiBaseConta &d = f.c->GetDatiBaseConta();
        d.TipoContabilita = kind;
        d.MultiDivisa = multi;
        d.DivisaBase = QStringLiteral("CHF");
        // Row 5 is account 2200, the VAT account of V10. The codes of codiciProva() are not added
        // here, so V10 is no duplicate and the currency is the only possible error.
        f.c->GetTabConti()->GetRigaList()->CampoDatiSet(5, 1050, currency);
        ToolMgr::msgMgr->ClearList();
        TipoRiga riga;
        QVERIFY(f.c->GetTabIvaCod()->GetRigaList()->RigaGet(0, riga));
        TipoRigaCodIva rec;
        QVERIFY(f.c->TipoIva_RiempiTipoIva(0, riga, rec));
        QCOMPARE(rec.contoNonInDivisaBase, error);
        // The currency is read only where accounts have currencies; otherwise the field stays
        // empty even if the account has one.
        QCOMPARE(rec.contoDivisa, kind == 1 && multi ? currency : QString());
        QCOMPARE(rec.livelloErrore, error ? 2 : 0);
        // Filling the record posts nothing. The notification of a changed cell posts the message
        // and sets the error type of the row, both checked below.
        f.c->ChangeNotifyTabIva(true, 0, 1017);
        const QString message = QStringLiteral("VAT/Sales tax account not in basic currency");
        QCOMPARE(tipomovbase_Messaggi(),
                 error ? message + "|2200|1017|" + QString::number(int(TipoMessaggio::Errore)) : QString());
        QCOMPARE(f.c->GetTabIvaCod()->GetRigaList()->at(0).tipoErrore, error ? 2 : 0);
        InfoMessages info;
        f.c->RecuperaInfoIvaCod(info, 0, 1017);
        QCOMPARE(tipomovbase_Info(info).contains("2|2200|" + message), error);
        ToolMgr::msgMgr->ClearList();
    }

    // A recheck is needed when a cell that transactions take over changes, such as the code, the
    // rate or the minimum rounding, and the row has a code. Column -2 means that the whole row
    // changed. The description and the NoWarning column do not ask for one.
    void modificaCodIva_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("recheck");
        QTest::newRow("code") << 0 << 1011 << true << true;
        QTest::newRow("whole row") << 3 << -2 << true << true;
        QTest::newRow("rate of a code") << 0 << 1016 << true << true;
        QTest::newRow("round min of a code") << 0 << 1021 << true << true;
        QTest::newRow("rate without code") << 3 << 1016 << true << false;
        QTest::newRow("no warning") << 0 << 1020 << true << false;
        QTest::newRow("description") << 0 << 1012 << true << false;
        QTest::newRow("not changed") << 0 << 1011 << false << false;
    }
    void modificaCodIva()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, changed);
        QFETCH(bool, recheck);
        Fixture f = nuovo();
        codiciProva(f);
        ToolMgr::msgMgr->ClearList();
        // Switched off first, so that a true below can only come from the notification.
        f.c->GetDatiBaseConta().DeveRicalcolareTutto = false;
        f.c->ChangeNotifyTabIva(changed, row, column);
        QCOMPARE(f.c->GetDatiBaseConta().DeveRicalcolareTutto, recheck);
        // Row 0 duplicates a code, row 3 a group: the error type and the
        // message follow an edit.
        const bool error = changed && (row == 0 || row == 3);
        QCOMPARE(f.c->GetTabIvaCod()->GetRigaList()->at(row).tipoErrore, error ? 2 : 0);
        QCOMPARE(ToolMgr::msgMgr->GetListaMessaggi().size(), error ? 1 : 0);
        ToolMgr::msgMgr->ClearList();
    }

    void tabellaEsempi()
    {
        Fixture f = nuovo();
        // No such table exists yet, and the answer is simply false. An existing table counts only
        // when it is marked as examples of 103; the table 103 itself does not, nor do examples of
        // 106.
        QVERIFY(!f.c->IsTabExempiMov(1001));
        ZDTabDati *t = tabella(*f.doc, 1001, {});
        QVERIFY(!f.c->IsTabExempiMov(1001));
        t->SetEsempiDi(103);
        QVERIFY(f.c->IsTabExempiMov(1001));
        QVERIFY(!f.c->IsTabExempiMov(103));
        t->SetEsempiDi(106);
        QVERIFY(!f.c->IsTabExempiMov(1001));
    }

    void infoErrori()
    {
        Fixture f = nuovo();
        MovProva m;
        // The record is filled by hand and not decoded, so flags can be combined that a single row
        // would hardly give, such as a missing date together with a date before the opening.
        m.AzzeraValori(3);
        m.data = CStringW(QStringLiteral("20251231"));
        m.senzaData = true;
        m.codIvaScritto = QStringLiteral("-V1");
        m.codIvaNonTrovato = true;
        m.contoIva = QStringLiteral("2200");
        m.contoIvaUsatoNellaReg = true;
        m.cc[2].scritto = QStringLiteral(";X");
        m.cc[2].nonTrovato = true;
        m.cc[0].scritto = QStringLiteral(".1");
        m.cc[0].nonInDivisaBaseConIva = true;
        m.ivaDovutaDubbia = true;
        m.primaDataInizio = true;
        InfoMessages info;
        // The order of the lines does not follow the order in which the flags were set: errors
        // come before warnings, and CC1 before CC3. The label is the cell as typed, or empty where
        // no cell belongs to the message.
        f.c->RecuperaInfoMov_Errori(info, m);
        QCOMPARE(tipomovbase_Info(info),
                 QStringList({"2||Transaction ignored: no entry date",
                              "2|-V1|VAT/Sales tax code not found",
                              "2|.1|CC1 account not in basic currency and with VAT/Sales tax splitting",
                              "2|;X|CC3 not found",
                              "1||Warning: due VAT/Sales tax is not entered correctly",
                              "1|2200|Warning: VAT/Sales tax account is used more then once",
                              "1|31.12.2025|Date prior to opening date of the accounting (file and accounting "
                              "properties)"})
                     .join('\n'));
    }

    void infoSegmenti()
    {
        Fixture f = nuovo();
        f.c->GetTabConti()->GetRigaList()->CampoDatiSet(4, 1012, QStringLiteral("Region A1"));
        f.c->GetTabCategorie()->GetRigaList()->CampoDatiSet(2, 1012, QStringLiteral("Project X"));
        InfoMessages info;
        // The label is the level and the segment, so :A1 is shown as 1.A1 and ::X as 2.X. X
        // appears in two accounts and is listed once too.
        f.c->RecuperaInfoMov_Segmenti(info, {QStringLiteral("3000:A1"), QStringLiteral("1000:A1:X"),
                                             QStringLiteral("2000:B"), QStringLiteral("2200::X")});
        // A1 shared by two accounts: one line; B found nowhere: none.
        QCOMPARE(tipomovbase_Info(info), QStringLiteral("0|1.A1|Region A1\n0|2.X|Project X"));
    }

    // Until an accounting type decodes its own records, the base answers as
    // for an unknown type: no record, and a fill that clears.
    void tipoSconosciuto()
    {
        Fixture f = nuovo();
        ContBase base(f.doc.get(), OpzioniCreaCartella());
        QVERIFY(!base.CreaTipoMov());
        QVERIFY(!base.CreaTipoConti());
        MovProva m;
        m.codIva = QStringLiteral("x");
        TipoRiga r = movV10();
        // The call returns false but still resets the record and sets its row number. A null
        // record is accepted and also gives false.
        QVERIFY(!base.TipoMovBase_RiempiTipoMov(5, r, &m));
        QVERIFY(m.codIva.isEmpty());
        QCOMPARE(m.riga, 5);
        QVERIFY(!base.TipoMovBase_RiempiTipoMov(5, r, nullptr));
    }

    void arrotonda()
    {
        Fixture f = nuovo();
        // With two decimals a half is rounded up: 1.005 becomes 1.01. The number is made from
        // text, because as a double 1.005 lies slightly below the half. An amount that rounds to
        // zero gives an empty text, not 0.00.
        QCOMPARE(f.c->ArrotondaImporto(CDecimal(QStringLiteral("1.005"))), QStringLiteral("1.01"));
        QCOMPARE(f.c->ArrotondaImporto(CDecimal(QStringLiteral("0.001"))), QString());
    }

    void rigaBase()
    {
        TipoRigaBase b;
        // Values of an earlier row, which the start of the next fill must clear while it takes
        // over the new row number.
        b.livelloErrore = 2;
        b.testo = QStringLiteral("x");
        TipoRiga r;
        QVERIFY(b.Riempi_Inizio(4, r));
        QCOMPARE(b.riga, 4);
        QCOMPARE(b.livelloErrore, 0);
        QVERIFY(b.testo.isEmpty());
    }
};

} // namespace zt_tipomovbase

using zt_tipomovbase::TestTipoMovBase;
// The test class is declared in a .cpp file, so the moc output has to be included after it;
// without that the code behind Q_OBJECT would be missing.
ZEL_TEST(TestTipoMovBase)
#include "tst_tipomovbase.moc"
