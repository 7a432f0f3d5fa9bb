// The exchange-rate history document: its rate table, typed values,
// reading a file, a new rate series with its undo step, the two sorts, the
// list of dates and the module's two text tables.
#include "common/zeltest.h"

#include "base/common/listacontcampo.h"
#include "base/app/toolmgrstart.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "zelapp/texts/cambimsg.h"
#include "zelapp/exchangerates/cambitext.h"
#include "zelapp/cambi/storicocambi.h"
#include "zelapp/registratipiapplicazione.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_storicocambi {

using S = StoricoCambi;

// Exercises the exchange-rate history on documents built in memory, with a file on disk only in
// the read-back test. The document tests start from nuovoStorico, fill the rate table with rows
// from cambio through SetRighe, act through the StoricoCambi object cast from GetZelAction, and
// read whole columns back as text. An empty date marks a current rate, and the series, sorting and
// date list tests all lean on that. The undo counts are taken after the table is filled, so that
// they measure the tested operation alone. The options made here serve both the documents and the
// bare action in letturaFile.
OpzioniCreaCartella opzioni()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 200, 0));
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    o.decimaliImporto = 2;
    o.tipoArrotondamento = 3;
    return o;
}

// The action gets a pointer to the document and is attached before CreateAllDataUnits, so that it
// is in place when the tables are made. Both are given the same options. The caller owns the
// document, and the action and table pointers taken from it are good only as long as it lives.
std::unique_ptr<ZelCartella> nuovoStorico()
{
    const OpzioniCreaCartella o = opzioni();
    std::unique_ptr<ZelCartella> doc(new ZelCartella(o));
    doc->SetZelAction(GruppiApplicazioni::CreaZelAction(doc.get(), o));
    doc->CreateAllDataUnits();
    return doc;
}

// Sets all four fields, even to an empty text. Dates are eight digits, year first, so that they
// sort as text; an empty one stands for a current rate. The rate matters only to tests that copy
// or save it, hence the default.
TipoRiga cambio(const char *currency, const char *reference, const char *date, const char *rate = "1")
{
    TipoRiga r;
    r.CampoDatiSet(S::NCD_DIVISA, QString::fromLatin1(currency));
    r.CampoDatiSet(S::NCD_DIVISARIF, QString::fromLatin1(reference));
    r.CampoDatiSet(S::NCD_DATA, QString::fromLatin1(date));
    r.CampoDatiSet(S::NCD_CAMBIO, QString::fromLatin1(rate));
    return r;
}

// Values come in table order, so comparing the list checks the number of rows and their order
// along with the contents.
QStringList colonna(const ZDTabDati &table, qint32 ncd)
{
    QStringList out;
    for (qint64 i = 0; i < table.count(); ++i)
        out << table.GetRigaList()->at(i).CampoDatiGet(ncd);
    return out;
}

// Keeps the order of the view and gives the XML names, which do not hang on the header texts.
// Columns with a field number below 1000 are left out even when visible.
QStringList visibili(const ColonnaList &view)
{
    QStringList out;
    for (int i = 0; i < view.count(); ++i)
        if (view.at(i).nrCampoDati >= 1000 && view.at(i).visibile)
            out << view.at(i).nomeCampoXML;
    return out;
}

class TestStoricoCambi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Qt's test mode moves the standard paths to test locations, so it has to be on before
        // ToolMgr starts and may look for them.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(ToolMgr::Start());
        ToolMgr::msgMgr->SetTestMode(true);
        RegistraTipiApplicazione();
    }
    void cleanupTestCase() { ToolMgr::Stop(); }

    void tabellaNuova()
    {
        auto doc = nuovoStorico();
        auto *history = dynamic_cast<S *>(doc->GetZelAction());
        QVERIFY(history);
        ZDTabDati *table = doc->GetTabDati(S::TAB_CAMBI);
        QVERIFY(table);
        QCOMPARE(history->GetTabCambi(), table);
        // A new table has one blank row rather than none; valoriPuliti writes into row 0 on the
        // strength of this.
        QCOMPARE(table->count(), qint64(1));
        QVERIFY(table->GetRigaList()->at(0).IsRigaVuota());
        QCOMPARE(table->GetNrCampoChiave(), 0);
        QCOMPARE(table->GetNameXML(), QStringLiteral("ExchangeRates"));
        QCOMPARE(doc->GetStartTable(), int(S::TAB_CAMBI));
        const TipoVisteList &views = table->GetVisteList();
        QCOMPARE(views.GetDefaultNrVista(), 1);
        const QStringList base = {"Date", "CurrencyReference", "Currency", "Description", "Multiplier", "Rate"};
        // View 1 is the default and view 12 shows the same columns followed by the minimum and
        // maximum rates. The lists are compared in order, so moving a column fails here too.
        QCOMPARE(visibili(views.ColonnaListGet(1)), base);
        QCOMPARE(visibili(views.ColonnaListGet(12)),
                 QStringList({"Date", "CurrencyReference", "Currency", "Description", "Multiplier", "Rate",
                              "RateMin", "RateMax"}));
        QVERIFY(!table->GetColonnaList().NcdColExist(S::NCD_CAMBIOAPERTURA));
    }

    void valoriPuliti()
    {
        auto doc = nuovoStorico();
        ZDTabDati *table = doc->GetTabDati(S::TAB_CAMBI);
        QVERIFY(table->CampoDatiSet(0, S::NCD_DESCRIZIONE, QStringLiteral("  Swiss franc  ")));
        QCOMPARE(table->GetRigaList()->at(0).CampoDatiGet(S::NCD_DESCRIZIONE), QStringLiteral("Swiss franc"));
        QString value = QStringLiteral(" x ");
        // Called directly for table 110, the hook has to leave the value as it was passed, outer
        // spaces included, whereas the write to the rate table above stored the text trimmed.
        doc->GetZelAction()->ChangeNotifyTestValore_Pulisci(110, S::NCD_DESCRIZIONE, value);
        QCOMPARE(value, QStringLiteral(" x "));
    }

    // Written and read back; a file without the rate table is refused.
    void letturaFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("rates.qv3"));
        {
            // The document written is destroyed at the end of this block, so the rate checked
            // below can come only from the file.
            auto doc = nuovoStorico();
            RigaList rows;
            rows.AddRiga(cambio("EUR", "CHF", "", "1.05"), true);
            doc->GetTabDati(S::TAB_CAMBI)->SetRighe(rows);
            QVERIFY(doc->SalvaInFile(file, false, false));
        }
        ZelCartella *read = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false, false, false, false, false);
        QVERIFY(read);
        auto *history = dynamic_cast<S *>(read->GetZelAction());
        QVERIFY(history && history->GetTabCambi());
        QCOMPARE(colonna(*history->GetTabCambi(), S::NCD_CAMBIO), QStringList({"1.05"}));
        // The manager handed out this document, so it is given back to the manager and not deleted
        // here.
        ToolMgr::cartMgr->RilasciaZelCartella(read, false);

        const OpzioniCreaCartella o = opzioni();
        // CreateAllDataUnits is not called on this document, so it has no rate table for the check
        // to find. It is declared before the action that points to it and therefore outlives it.
        ZelCartella empty(o);
        S bare(&empty, o);
        QVERIFY(!bare.VerifyLettoTuttoDaFile());
    }

    // Only undated rows with a currency are copied: EUR at 1.05 and USD at 0.9. The dated EUR row
    // and the note stay behind. The four rows thus become eight: a blank one, a title and two
    // copies are added, both copies with the new date.
    void nuovaSerie()
    {
        auto doc = nuovoStorico();
        auto *history = dynamic_cast<S *>(doc->GetZelAction());
        ZDTabDati *table = doc->GetTabDati(S::TAB_CAMBI);
        RigaList rows;
        rows.AddRiga(cambio("EUR", "CHF", "", "1.05"), true);
        rows.AddRiga(cambio("EUR", "CHF", "20250101", "1.02"), true);
        TipoRiga note;
        note.CampoDatiSet(S::NCD_DESCRIZIONE, QStringLiteral("a note"));
        rows.AddRiga(note, true);
        TipoRiga usd = cambio("USD", "CHF", "", "0.9");
        // Protects the source row, to show that its copy comes out unprotected and can be edited.
        usd.protezione = 1;
        rows.AddRiga(usd, true);
        table->SetRighe(rows);
        // Clears the flag after the setup, so that the IsModified check further down can be
        // satisfied only by the new series.
        table->SetModified(false);
        StoriaUndo *undo = doc->GetStoriaUndo();
        const int steps = undo->UndoCount();

        history->CreaNuovaSerieCambi(CStringW(QStringLiteral("20250601")));
        QCOMPARE(table->count(), qint64(8));
        const RigaList &after = *table->GetRigaList();
        QVERIFY(after.at(4).IsRigaVuota());
        QCOMPARE(after.at(5).CampoDatiGet(S::NCD_DESCRIZIONE), QStringLiteral("New exchange rate series"));
        QCOMPARE(after.at(5).CampoDatiGet(S::NCD_DATA), QStringLiteral("20250601"));
        QCOMPARE(after.at(5).stile, 0x400);
        QCOMPARE(after.at(6).CampoDatiGet(S::NCD_DIVISA), QStringLiteral("EUR"));
        QCOMPARE(after.at(6).CampoDatiGet(S::NCD_CAMBIO), QStringLiteral("1.05"));
        QCOMPARE(after.at(6).CampoDatiGet(S::NCD_DATA), QStringLiteral("20250601"));
        QCOMPARE(after.at(7).CampoDatiGet(S::NCD_DIVISA), QStringLiteral("USD"));
        QCOMPARE(after.at(7).protezione, 0);
        // Every new row has its own unique number.
        QSet<qint64> numbers;
        // A repeated number would collapse in the set, so eight entries for eight rows also rule
        // out a copy that kept the number of its source.
        for (qint64 i = 0; i < after.count(); ++i)
            numbers.insert(after.at(i).nrUnico);
        QCOMPARE(numbers.size(), 8);
        QVERIFY(table->IsModified());

        // The four added rows make a single step, so one undo removes them together and leaves the
        // original rows in their old order.
        QCOMPARE(undo->UndoCount(), steps + 1);
        QCOMPARE(undo->GetStringUndo().contains(QLatin1String("Insert")), true);
        QVERIFY(undo->UndoOperazione());
        QCOMPARE(table->count(), qint64(4));
        QCOMPARE(colonna(*table, S::NCD_DIVISA), QStringList({"EUR", "EUR", "", "USD"}));
    }

    // The only row is dated, so there is nothing to copy. In that case not even the blank row and
    // the title are added, and no undo step is left that would undo nothing.
    void nuovaSerieSenzaCambiCorrenti()
    {
        auto doc = nuovoStorico();
        auto *history = dynamic_cast<S *>(doc->GetZelAction());
        ZDTabDati *table = doc->GetTabDati(S::TAB_CAMBI);
        RigaList rows;
        rows.AddRiga(cambio("EUR", "CHF", "20250101"), true);
        table->SetRighe(rows);
        const int steps = doc->GetStoriaUndo()->UndoCount();
        history->CreaNuovaSerieCambi(CStringW(QStringLiteral("20250601")));
        QCOMPARE(table->count(), qint64(1));
        QCOMPARE(doc->GetStoriaUndo()->UndoCount(), steps);
    }

    void ordina_data()
    {
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<QStringList>("order");
        // Undated rows come first, then the dates ascending: e (February), a (March), d (April).
        // Among the undated, b has no reference currency and precedes c and f.
        QTest::newRow("by date") << true << QStringList({"b", "c", "f", "e", "a", "d"});
        // The reference currency weighs more than the currency: b, a and d have none and come
        // before the CHF rows, although a and d are USD and the others EUR. Within equal
        // currencies the date decides, undated first.
        QTest::newRow("by currency") << false << QStringList({"b", "a", "d", "c", "f", "e"});
    }
    void ordina()
    {
        QFETCH(bool, byDate);
        QFETCH(QStringList, order);
        auto doc = nuovoStorico();
        auto *history = dynamic_cast<S *>(doc->GetZelAction());
        ZDTabDati *table = doc->GetTabDati(S::TAB_CAMBI);
        RigaList rows;
        // Each entry is a letter, currency, reference and date; the letter goes into the
        // description to identify the row after sorting. Rows c and f differ only in the letter,
        // so they show that equal rows keep their order.
        const char *const data[][4] = {{"a", "USD", "", "20250301"}, {"b", "EUR", "", ""},
                                       {"c", "EUR", "CHF", ""},      {"d", "USD", "", "20250401"},
                                       {"e", "EUR", "CHF", "20250201"}, {"f", "EUR", "CHF", ""}};
        for (const auto &d : data) {
            TipoRiga r = cambio(d[1], d[2], d[3]);
            r.CampoDatiSet(S::NCD_DESCRIZIONE, QString::fromLatin1(d[0]));
            rows.AddRiga(r, true);
        }
        table->SetRighe(rows);
        const int steps = doc->GetStoriaUndo()->UndoCount();
        if (byDate)
            history->OrdinaPerData();
        else
            history->OrdinaPerDivisa();
        QCOMPARE(colonna(*table, S::NCD_DESCRIZIONE), order);
        QCOMPARE(doc->GetStoriaUndo()->UndoCount(), steps + 1);
        QVERIFY(doc->GetStoriaUndo()->GetStringUndo().contains(QLatin1String("Sort rows")));
        // The letters were entered alphabetically, so a to f again means that the undo restored
        // the former order.
        QVERIFY(doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(colonna(*table, S::NCD_DESCRIZIONE), QStringList({"a", "b", "c", "d", "e", "f"}));
    }

    // The list is made from the rows alone, without a document. The date 20250101 occurs twice and
    // is listed once, 20990101 is skipped because its row has no currency, and the entry "old" is
    // gone because the list is emptied first. The remaining dates run from the newest to the
    // oldest.
    void listaDate()
    {
        RigaList rows;
        rows.AddRiga(cambio("EUR", "", "20250101"), true);
        rows.AddRiga(cambio("EUR", "", ""), true);
        rows.AddRiga(cambio("USD", "", "20250301"), true);
        rows.AddRiga(cambio("", "CHF", "20990101"), true);
        rows.AddRiga(cambio("USD", "", "20250101"), true);
        ListaContCampo list;
        list.AddString(QStringLiteral("old"));
        QVERIFY(S::CreaListaDate(rows, list));
        QStringList keys;
        QStringList texts;
        for (const ContCampo &c : list) {
            keys << c.CampoDatiGet(ListaContCampo::NcdReturnValue);
            texts << c.CampoDatiGet(ListaContCampo::NcdText);
        }
        QCOMPARE(keys, QStringList({"", "20250301", "20250101"}));
        QCOMPARE(texts.first(), QStringLiteral("Most recent exchange rates"));
        // The undated entry returns an empty value, which by itself would sort below the dates.
        // Its sort value is higher than any eight-digit date, which keeps it on top in descending
        // order.
        QCOMPARE(list.first().CampoDatiGet(ListaContCampo::NcdSortValue), QStringLiteral("99999999"));
        // Only the year is looked for, since the rest of the text depends on how the date is
        // formatted.
        QVERIFY(texts.at(1).contains(QLatin1String("2025")));
    }

    void testi()
    {
        QCOMPARE(CambiText(CambiText::NUOVASERIE).source(), QStringLiteral("New exchange rate series"));
        QCOMPARE(CambiText(CambiText::CAMBIODATABELLAALLADATA).id(), QStringLiteral("CambiText::CAMBIODATABELLAALLADATA"));
        QCOMPARE(CambiMsg(CambiMsg::wrnCambioStoricoConMoltDiverso).source(),
                 QStringLiteral("Warning: historical exchange rate with different multiplier"));
        // Two line breaks, so the message has three lines.
        QCOMPARE(CambiMsg(CambiMsg::CAMBINONCOMPATIBILI).source().count(QLatin1Char('\n')), 2);
        // Numbers that belong to no text, above the table or negative, have to give an empty text
        // and not read outside the table.
        QVERIFY(CambiText(CambiText::TextId(5)).isEmpty());
        QVERIFY(CambiMsg(CambiMsg::TextId(-1)).isEmpty());
    }
};

} // namespace zt_storicocambi

using zt_storicocambi::TestStoricoCambi;

ZEL_TEST(TestStoricoCambi)
#include "tst_storicocambi.moc"
