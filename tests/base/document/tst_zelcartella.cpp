// The open document as far as the data model uses it: units, system keys,
// base data kept in the system keys, the modified flag, the data-unit base
// and the neutral hooks of the application-type base.
#include "common/zeltest.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/storiaundo.h"
#include "base/common/toolmgr.h"
#include "base/messages/apptext.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/common/zelpairmodel.h"
#include "base/document/zelcartella.h"
#include "base/document/zeldataunit.h"
#include "system/zelclock.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

namespace zt_zelcartella {

namespace {

// An application type that counts the hooks the document calls.
class CountingAction : public ZelAction
{
public:
    CountingAction(ZelCartella *doc, const OpzioniCreaCartella &opt)
        : ZelAction(doc, opt)
    {
    }
    bool ChangeNotifyCampoBefore(qint32 table, qint64 row, qint32 column) override
    {
        // The arguments are noted before the answer is given, so a refused notice leaves its trace
        // too, for example "103/5/-1".
        lastBefore = QString("%1/%2/%3").arg(table).arg(row).arg(column);
        return allow;
    }
    // The opposite of the base's answer, so a row notice that answers false must have come through
    // this hook.
    bool ChangeNotifyCampoAfter(qint32, qint64, qint32) override { return false; }
    void SysKey_SetSysKeyConValoriVariabili() override { ++written; }
    void SysKey_SetVaribiliConValoriSysKey() override { ++read; }
    // The base answers false here and in the reading check below. Answering true leaves the result
    // of the document's own call to the document's part of the work.
    bool CreateAllDataUnits() override { return true; }
    bool VerifyLettoTuttoDaFile() override { return true; }
    // Both counters rise once per call from the document and are not reset, so a test compares
    // them with the total number of calls since the action was made.
    int written = 0;
    int read = 0;
    bool allow = true;
    QString lastBefore;
};

OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 110, 0));
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // Later tests rely on these figures: the 2 comes back as the stored text "2", and it is the
    // number of decimals to which undo has to return. Changing it here changes their expected
    // values.
    o.decimaliImporto = 2;
    o.tipoArrotondamento = 3;
    return o;
}

ZDTabDati *addTable(ZelCartella &doc, quint32 type, qint32 order)
{
    // The order is set before the table joins the document. The table is then left to the
    // document, and the returned pointer is good only until the document deletes that unit.
    auto *t = new ZDTabDati(&doc, type);
    t->SetOrdine(order);
    doc.AddZelDataUnit(t);
    return t;
}

// The display sequence by its rule, independent of the document's own
// walk: the key "order.type.position" (position 1-based in list order)
// compared as text.
QList<ZelDataUnit *> displaySequence(const ZelCartella &doc)
{
    QMap<QString, ZelDataUnit *> byKey;
    for (int i = 0; i < doc.GetZelDataUnitCount(); ++i) {
        ZelDataUnit *u = doc.GetZelDataUnitAt(i);
        // The 1-based position makes each key unique, so units of equal order and type do not
        // overwrite one another in the map. QMap keeps its keys sorted by QString comparison,
        // which yields the text order without a separate sort. A first table of order 1 and type
        // 100 gets "1.100.1".
        byKey.insert(QStringLiteral("%1.%2.%3").arg(u->GetOrdine()).arg(u->GetTipoDataUnit()).arg(i + 1), u);
    }
    return byKey.values();
}

// 300 tables: three types and five display orders, twenty tables of each
// pair spread over the list, so that the positions' text order ("112"
// before "22" before "7") decides among them.
void addManyTables(ZelCartella &doc)
{
    const quint32 types[] = {100, 103, 1000};
    const qint32 orders[] = {1, 9, 98, 990, 1000};
    // The type changes with each table and the order after every third, so a pair comes back after
    // 15 tables: 300 / 15 gives the twenty of each pair. It also puts type 103 at list indexes 1,
    // 4, 7 and so on, which the test of the lookup by type counts on.
    for (int i = 0; i < 300; ++i)
        addTable(doc, types[i % 3], orders[(i / 3) % 5]);
}

// What is changed in the middle of a walk.
enum class MidWalk { Nothing, AddAhead, AddBehind, DeleteAhead, DeleteBehind, DeleteCurrent, OrderAhead,
                     OrderBehind, TypeAhead };

} // namespace

// Each test makes its own document, fills it with tables through addTable and, where hooks matter,
// gives it a CountingAction made with new. Three things outlive a single test: the default locale,
// the clock of ZelClock and the running number of new documents. The first is set once, the second
// is put back after each test, and the third is why the naming test has to stay in front.
class TestZelCartella : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Qt Test runs this after each test, also when a failed check has left the test early.
    // Resetting the clock at the end of a test instead would let a fixed time leak into the
    // following ones.
    void cleanup() { ZelClock::reset(); }

    // First in this suite: the numbers of new documents count from 1 per run.
    void newDocumentNamesAndCaption()
    {
        // Qt Test runs the slots in the order of their declaration. A test placed before this one
        // that names a document would shift the numbers expected below.
        ZelCartella first(options());
        ZelCartella second(options());
        // The call returns the number the next document will get, not the one just given: the
        // first document keeps 1 while the call answers 2.
        QCOMPARE(first.SetNuovoNome(), 2);
        QCOMPARE(second.SetNuovoNome(), 3);
        QCOMPARE(first.GetDatiBase().nrDocumento, 1);
        QCOMPARE(second.GetDatiBase().nrDocumento, 2);
        // The expected name is built from the description in the document's current language
        // instead of a literal, so a changed translation does not break the test.
        const QString description = GruppiApplicazioni::GetAppDescrizione(CartellaAppDes(100, 110, 0), first.LangCurrent());
        QVERIFY(!description.isEmpty());
        QCOMPARE(first.GetNomePerSalvataggio(true), TipoFile::PulisciPerFileName(description + " - 1.qv3"));
        QCOMPARE(first.GetNomePerSalvataggio(false), TipoFile::PulisciPerFileName(description + " - 1"));
        // Without headings the caption falls back to the proposed file name, without its
        // extension.
        QCOMPARE(first.GetTestoCaption(), TipoFile::PulisciPerFileName(description + " - 1"));
        first.DatiBase().intestazione1 = "Company";
        QCOMPARE(first.GetTestoCaption(), QStringLiteral("Company"));
        first.DatiBase().intestazione2 = "2026";
        first.SetReadOnly();
        // The two headings are joined by " - ", and the read-only mark follows with no blank
        // before it. A first heading alone stands without the dash, as checked above.
        QCOMPARE(first.GetTestoCaption(), QStringLiteral("Company - 2026[Read only]"));
        QVERIFY(first.PathCartella_SetDefault("/data/books/"));
        QCOMPARE(first.PathCartella(), QStringLiteral("/data/books/"));
        // Giving a new name also lifts the read-only state, and it uses up one more document
        // number.
        first.SetNuovoNome();
        QVERIFY(!first.IsReadOnly());
    }

    void appDescriptor()
    {
        // The third part takes no part in the comparison: descriptors that differ only in it, 1
        // against 7, are equal, though GetSelectionValue still writes it out.
        QVERIFY(CartellaAppDes(130, 100, 1) == CartellaAppDes(130, 100, 7));
        QVERIFY(CartellaAppDes(130, 100, 1) != CartellaAppDes(130, 110, 1));
        QCOMPARE(CartellaAppDes(100, 110, 100).GetSelectionValue(), QStringLiteral("100.110.100"));
        // A part that is not a number and a part that is absent both become 0: "130.x" gives 130,
        // 0, 0.
        const CartellaAppDes read(QStringLiteral("130.x"));
        QCOMPARE(read.gruppo, 130);
        QCOMPARE(read.sottoTipo, 0);
        QCOMPARE(read.variante, 0);
        QCOMPARE(CartellaAppDes().GetSelectionValue(), QStringLiteral("0.0.0"));
    }

    void systemKeyTable()
    {
        ZelCartella doc(options());
        QVERIFY(!doc.HasSysKeyTable());
        doc.SysKey_CreateUnit();
        ZDTabDati *table = doc.GetTabDati(50);
        QVERIFY(table);
        QCOMPARE(doc.GetSysKeyTable(), table);
        // The key table is created hidden but marked to be saved, since the document's base data
        // travels in it. Its order of 900 is part of what is checked.
        QCOMPARE(table->GetOrdine(), 900);
        QVERIFY(!table->IsVisible());
        QVERIFY(table->IsSaveData());
        QCOMPARE(table->GetName(), QStringLiteral("Syskey"));
        // Creating the unit a second time must find the existing one; the count stays at 1.
        doc.SysKey_CreateUnit();
        QCOMPARE(doc.GetZelDataUnitCount(), 1);

        const TipoVisteList &views = table->GetVisteList();
        QCOMPARE(views.count(), 1);
        QCOMPARE(views.GetDefaultNrVista(), 1);
        const ColonnaList &view = views.at(0);
        QCOMPARE(view.GetNomeVista(), QStringLiteral("Base"));
        QCOMPARE(view.count(), 4);
        // The two arrays run in parallel with the view's columns: three key columns first, then
        // the value.
        const qint32 ncds[] = {32010, 32011, 32012, 32020};
        const char *headers[] = {"Key1", "Key2", "Key3", "Value"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(view.at(i).nrCampoDati, ncds[i]);
            QCOMPARE(view.at(i).intestazione1, QString::fromLatin1(headers[i]));
            QCOMPARE(view.at(i).defCampo.tipoValore, qint32(TVC_Testo));
        }
        TipoDefCampo def;
        QVERIFY(table->NcdGetDefCampo(32020, def));
        // A field number that the view does not contain has no definition, and the call answers
        // false.
        QVERIFY(!table->NcdGetDefCampo(1, def));

        QVERIFY(doc.SysKey_SetValue(qint64(2013), "CONTADATIBASE", "Anno", QString()));
        // The result tells whether the stored value changed. 2013 as a number and "2013" as text
        // end up in the same stored form, so the second write answers false.
        QVERIFY(!doc.SysKey_SetValue(QStringLiteral("2013"), "CONTADATIBASE", "Anno", QString()));
        qint64 year = 0;
        QVERIFY(doc.SysKey_GetValue(year, "CONTADATIBASE", "Anno", QString()));
        QCOMPARE(year, qint64(2013));
        QString text;
        // Looking for a missing key answers false and adds nothing: with the repeated write above,
        // the table still holds a single row.
        QVERIFY(!doc.SysKey_GetValue(text, "CONTADATIBASE", "Missing", QString()));
        QCOMPARE(table->GetRigaList()->count(), qint64(1));
    }

    void baseDataThroughSystemKeys()
    {
        ZelCartella doc(options());
        auto *action = new CountingAction(&doc, options());
        doc.SetZelAction(action);
        // The test does not create the key table itself; this call and the writing below have to
        // see to it before the keys are read.
        QVERIFY(doc.CreateAllDataUnits());
        doc.DatiBase().intestazione1 = "Company";
        doc.DatiBase().stileDefault = 4;
        doc.DatiBase().nazione = 41;
        doc.DatiBase().varLibereChiave.CampoDatiSet(1, "VAR1");
        // The document writes its own base data into the keys and calls the application type's
        // hook once, so a type can store its own variables in the same pass.
        doc.SysKey_SetSysKeyConValoriVariabili();
        QCOMPARE(action->written, 1);
        QString stored;
        QVERIFY(doc.SysKey_GetValue(stored, "CARTELLA", "DATIBASECARTELLA", "Intestazione1"));
        QCOMPARE(stored, QStringLiteral("Company"));
        QVERIFY(doc.SysKey_GetValue(stored, "CARTELLA", "DATIBASECARTELLA", "DecimaliImporto"));
        // Numbers are kept as text in the keys; this one comes from the creation options and was
        // not set in the test.
        QCOMPARE(stored, QStringLiteral("2"));

        // The fields are overwritten before reading back, so the old values can only return from
        // the keys and not from what the document still held.
        doc.DatiBase().intestazione1 = "Changed";
        doc.DatiBase().stileDefault = 0;
        doc.DatiBase().nazione = 0;
        doc.DatiBase().varLibereChiave = ContCampo();
        // The spy has to be connected before the reading. However many fields are restored, the
        // font signal is expected once.
        QSignalSpy font(&doc, &ZelCartella::DefaultFontChanged);
        doc.SysKey_SetVaribiliConValoriSysKey();
        QCOMPARE(action->read, 1);
        QCOMPARE(doc.GetDatiBase().intestazione1, QStringLiteral("Company"));
        QCOMPARE(doc.GetDatiBase().stileDefault, 4);
        QCOMPARE(doc.GetDatiBase().nazione, 41);
        QCOMPARE(doc.GetDatiBase().varLibereChiave.CampoDatiGet(1), QStringLiteral("VAR1"));
        QCOMPARE(font.count(), 1);
    }

    void baseDataReplacedWithUndo()
    {
        ZelCartella doc(options());
        doc.SysKey_CreateUnit();
        doc.DatiBase().intestazione1 = "Before";
        // A copy, so editing it leaves the document as it was until SetDatiBase is called.
        DatiBaseCartella changed = doc.GetDatiBase();
        changed.intestazione1 = "After";
        // The first argument is the number of decimals: 3 here against the 2 of the creation
        // options, which gives undo a second value to restore.
        changed.arrotonda = CArrotonda(3, 2);
        auto *step = new ContenitoreUndo(&doc, AppText(AppText::NOMEVISTABASE));
        QSignalSpy modified(&doc, &ZelCartella::CartellaModified);
        // One call replaces the data, records the change in the undo step, updates the system keys
        // and marks the document as modified with a single signal.
        doc.SetDatiBase(changed, step);
        QVERIFY(doc.IsModified());
        QCOMPARE(modified.count(), 1);
        QCOMPARE(doc.GetDatiBase().intestazione1, QStringLiteral("After"));
        QString stored;
        doc.SysKey_GetValue(stored, "CARTELLA", "DATIBASECARTELLA", "Intestazione1");
        QCOMPARE(stored, QStringLiteral("After"));
        // The step goes to the history only after the change has been recorded in it; from here on
        // undo and redo work from the history.
        QVERIFY(doc.GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step));
        QVERIFY(doc.GetStoriaUndo()->UndoOperazione());
        // Undo has to bring back the document's own fields, not just the rows of the key table.
        // The decimals are checked for the same reason: they return from 3 to 2.
        QCOMPARE(doc.GetDatiBase().intestazione1, QStringLiteral("Before"));
        QCOMPARE(doc.GetArrotonda().GetDecimals(), 2);
        QVERIFY(doc.GetStoriaUndo()->RedoOperazione());
        QCOMPARE(doc.GetDatiBase().intestazione1, QStringLiteral("After"));
        QCOMPARE(doc.GetArrotonda().GetDecimals(), 3);
    }

    void baseDataCopiedFromAnotherDocument()
    {
        ZelCartella source(options());
        source.DatiBase().intestazione1 = "Source";
        source.DatiBase().nazione = 39;
        source.DatiBase().arrotonda = CArrotonda(4, 2);
        // Keys and values sit in two containers tied together by the field number: the value of
        // the key in field 1 is in field 1 of the other container.
        source.DatiBase().varLibereChiave.CampoDatiSet(1, "A");
        source.DatiBase().varLibereValore.CampoDatiSet(1, "a from source");
        source.DatiBase().varLibereChiave.CampoDatiSet(2, "B");
        source.DatiBase().varLibereValore.CampoDatiSet(2, "b from source");
        ZelCartella target(options());
        target.DatiBase().varLibereChiave.CampoDatiSet(1, "B");
        target.DatiBase().varLibereValore.CampoDatiSet(1, "b kept");
        // Headings and country are taken over, but the free variables are merged by key. B already
        // exists in the target and keeps "b kept"; A is new and goes into the next free field, 2,
        // with its value. The source's fields 1 and 2 therefore do not map onto the same fields of
        // the target.
        target.CopiaDatiBase(&source, 0);
        const DatiBaseCartella &d = target.GetDatiBase();
        QCOMPARE(d.intestazione1, QStringLiteral("Source"));
        QCOMPARE(d.nazione, 39);
        // The target keeps its own number of decimals, 2, although the source uses 4.
        QCOMPARE(d.arrotonda.GetDecimals(), 2);
        // Two keys and not three: B, present on both sides, is counted once.
        QCOMPARE(d.varLibereChiave.CountNcdUsed(), 2);
        QCOMPARE(d.varLibereChiave.CampoDatiGet(2), QStringLiteral("A"));
        QCOMPARE(d.varLibereValore.CampoDatiGet(2), QStringLiteral("a from source"));
        QCOMPARE(d.varLibereValore.CampoDatiGet(1), QStringLiteral("b kept"));
    }

    void creationOptionsOfADocument()
    {
        ZelCartella doc(options());
        doc.DatiBase().arrotonda = CArrotonda(3, 0);
        doc.DatiBase().nazione = 7;
        const OpzioniCreaCartella current(&doc, 0);
        QVERIFY(current.appDes == CartellaAppDes(100, 110, 0));
        // The document's one number of decimals fills both the base currency and the foreign
        // currency option.
        QCOMPARE(current.decimaliImporto, 3);
        QCOMPARE(current.decimaliImportoValuta, 3);
        QCOMPARE(current.nazione, 7);
        // With 0 as second argument, a document whose rounding type is 0 gives options with type
        // 2; with 1 the document's 0 is passed on unchanged, as checked next.
        QCOMPARE(current.tipoArrotondamento, 2);
        const OpzioniCreaCartella kept(&doc, 1);
        QCOMPARE(kept.tipoArrotondamento, 0);
    }

    void readingWithoutLanguageKeyKeepsBaseData()
    {
        ZelCartella doc(options());
        auto *action = new CountingAction(&doc, options());
        doc.SetZelAction(action);
        doc.SysKey_CreateUnit();
        // Only the heading is put into the keys, the rest of the base data is absent. A lone entry
        // like this must not be read over the document's own heading.
        doc.SysKey_SetValue("Other", "CARTELLA", "DATIBASECARTELLA", "Intestazione1");
        doc.DatiBase().intestazione1 = "Mine";
        doc.SysKey_SetVaribiliConValoriSysKey();
        QCOMPARE(doc.GetDatiBase().intestazione1, QStringLiteral("Mine"));
        // The application type is still asked to read its variables, even though the document
        // skipped its own.
        QCOMPARE(action->read, 1);
    }

    void modifiedFlag()
    {
        ZelCartella doc(options());
        ZDTabDati *saved = addTable(doc, 100, 1);
        // Without this mark a table is working data: the other table, left unmarked, can be
        // modified without making the document modified.
        saved->SetSaveData(true);
        ZDTabDati *working = addTable(doc, 120, 2);
        QSignalSpy spy(&doc, &ZelCartella::CartellaModified);

        working->SetModified(true);
        QVERIFY(working->IsModified());
        QVERIFY(!doc.IsModified());

        // The clock is fixed before the change because the minute is taken at the moment of the
        // change. 125 seconds are two whole minutes; the remaining 5 seconds are dropped.
        ZelClock::setFixed(ToolMgr::startTime.addSecs(125));
        saved->SetModified(true);
        QVERIFY(doc.IsModified());
        QCOMPARE(doc.GetMinuteLastChange(), 2);
        QCOMPARE(spy.count(), 1);

        // Clearing the document clears its units as well, including the one that is not saved,
        // sets the minute back to 0 and sends a second signal, this time with false.
        doc.SetModified(false);
        QVERIFY(!saved->IsModified());
        QVERIFY(!working->IsModified());
        QCOMPARE(doc.GetMinuteLastChange(), 0);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.last().at(0).toBool(), false);

        // A table of type 1001 makes the document modified without SetSaveData having been called
        // for it.
        ZDTabDati *memorized = addTable(doc, 1001, 3);
        memorized->SetModified(true);
        QVERIFY(doc.IsModified());

        doc.SetReadOnly();
        QVERIFY(doc.IsReadOnly());
        // Becoming read-only does not announce the document as unmodified: the last signal still
        // carries true.
        QCOMPARE(spy.last().at(0).toBool(), true);
    }

    void minutesFromStart()
    {
        // Both sides of the boundary: 59 seconds still count as minute 0, 60 seconds are minute 1,
        // so nothing is rounded up.
        ZelClock::setFixed(ToolMgr::startTime.addSecs(59));
        QCOMPARE(ToolMgr::GetMinutesFromStart(), 0);
        ZelClock::setFixed(ToolMgr::startTime.addSecs(60));
        QCOMPARE(ToolMgr::GetMinutesFromStart(), 1);
    }

    void unitsInDisplaySequence()
    {
        ZelCartella doc(options());
        // The keys are "990.1000.1", "1000.103.2" and "1.100.3". Compared as text the order is c,
        // b, a: the point after "1" sorts before the "0" of "1000", and "1000" before "990".
        ZDTabDati *a = addTable(doc, 1000, 990);
        ZDTabDati *b = addTable(doc, 103, 1000);
        ZDTabDati *c = addTable(doc, 100, 1);
        // A null argument starts the walk, and a null result ends it.
        QCOMPARE(doc.GetNextZelDataUnit(nullptr), c);
        QCOMPARE(doc.GetNextZelDataUnit(c), b); // "1000..." sorts before "990..."
        QCOMPARE(doc.GetNextZelDataUnit(b), a);
        QCOMPARE(doc.GetNextZelDataUnit(a), static_cast<ZelDataUnit *>(nullptr));
        // The backward walk is not the mirror of the forward one: it starts at b with order 1000
        // and goes from there to a with order 990, while forward b comes before a.
        QCOMPARE(doc.GetPrevZelDataUnit(b), a);
        QCOMPARE(doc.GetPrevZelDataUnit(nullptr), b);
        QCOMPARE(doc.GetPrevZelDataUnit(c), static_cast<ZelDataUnit *>(nullptr));
        QVERIFY(doc.isZelDataUnitValid(a));
        QVERIFY(doc.DeleteZelDataUnit(quint32(1000)));
        // Deleting by type answers whether anything was removed, so the second call fails.
        QVERIFY(!doc.DeleteZelDataUnit(quint32(1000)));
        QCOMPARE(doc.GetZelDataUnitCount(), 2);
        QVERIFY(!doc.GetTabDati(1000));
        QVERIFY(!doc.AddZelDataUnit(nullptr));
        b->SetName("Transactions");
        QCOMPARE(doc.GetZelDataUnitFromName("transactions", Qt::CaseInsensitive), b);
        QVERIFY(!doc.GetZelDataUnitFromName("transactions", Qt::CaseSensitive));
        // SetName also filled the XML name, which had not been set, so the table is found under
        // both.
        QCOMPARE(doc.GetZelDataUnitFromNameXml("Transactions", Qt::CaseSensitive), b);
    }

    // Each step of a walk gives the unit after the current one in the
    // sequence of the document as it is at that step: a unit added ahead
    // of the walk or moved ahead is visited, one deleted or moved behind is
    // not, and a walk whose current unit is deleted ends.
    void walkInDisplaySequence_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("changed"); // -1: none; 0: the change's unit is not visited after it, 1: it is
        QTest::newRow("nothing changes") << int(MidWalk::Nothing) << -1;
        QTest::newRow("table added ahead") << int(MidWalk::AddAhead) << 1;
        QTest::newRow("table added behind") << int(MidWalk::AddBehind) << 0;
        QTest::newRow("table ahead deleted") << int(MidWalk::DeleteAhead) << 0;
        QTest::newRow("table behind deleted") << int(MidWalk::DeleteBehind) << 0;
        QTest::newRow("current table deleted") << int(MidWalk::DeleteCurrent) << 0;
        QTest::newRow("table ahead moved behind") << int(MidWalk::OrderAhead) << 0;
        QTest::newRow("table behind moved ahead") << int(MidWalk::OrderBehind) << 1;
        QTest::newRow("table ahead given another type") << int(MidWalk::TypeAhead) << 1;
    }

    void walkInDisplaySequence()
    {
        QFETCH(int, change);
        QFETCH(int, changed);
        ZelCartella doc(options());
        addManyTables(doc);
        // The order before any change serves to pick the tables to alter and, when nothing is
        // altered, is the whole expected result.
        const QList<ZelDataUnit *> before = displaySequence(doc);
        const int count = before.size();
        QList<ZelDataUnit *> visited;
        QList<ZelDataUnit *> expected;
        ZelDataUnit *subject = nullptr;
        // A wrong walk may go round in circles: it is stopped well after
        // every unit could have been visited.
        for (ZelDataUnit *u = doc.GetNextZelDataUnit(nullptr); u && visited.size() < 4 * count;
             u = doc.GetNextZelDataUnit(u)) {
            visited << u;
            // The change happens once, when 40 units have been visited. At that point the walk
            // stands on index 39, still among the 60 tables of order 1, so there are units on both
            // sides of it.
            if (visited.size() != 40)
                continue;
            // Ahead: a table of display order 98, near the end of the walk.
            ZelDataUnit *ahead = before.at(count - 70);
            switch (MidWalk(change)) {
            case MidWalk::Nothing: break;
            case MidWalk::AddAhead: subject = addTable(doc, 5, 2); break; // "2." sorts after "1000."
            case MidWalk::AddBehind: subject = addTable(doc, 5, 0); break;
            case MidWalk::DeleteAhead: subject = ahead; QVERIFY(doc.DeleteZelDataUnit(ahead)); break;
            // Every later table's position, and with it its key, changes.
            case MidWalk::DeleteBehind: subject = before.first(); QVERIFY(doc.DeleteZelDataUnit(subject)); break;
            // Only noted here: the deletion waits until the expected result has been worked out,
            // because that still uses the current unit.
            case MidWalk::DeleteCurrent: subject = u; break;
            case MidWalk::OrderAhead: subject = ahead; ahead->SetOrdine(0); break;
            // This table has already been visited and is met again after the move, so the expected
            // walk is one entry longer than the number of tables.
            case MidWalk::OrderBehind: subject = before.first(); subject->SetOrdine(990); break;
            case MidWalk::TypeAhead: subject = ahead; ahead->SetTipoDataUnit(1); break; // "98.1." before "98.100."
            }
            // Worked out anew, because a change may have shifted positions and with them the keys
            // of many other tables.
            const QList<ZelDataUnit *> after = displaySequence(doc);
            const int at = MidWalk(change) == MidWalk::DeleteCurrent ? -1 : after.indexOf(u);
            // What was already visited stays as it is, and whatever follows the current unit in
            // the new sequence is added. With no change the current unit is at index 39 and the
            // 260 units from index 40 on follow. An index of -1 means that nothing more may come.
            expected = visited + (at < 0 ? QList<ZelDataUnit *>() : after.mid(at + 1));
            // The next step asks for the unit after one that is gone.
            if (MidWalk(change) == MidWalk::DeleteCurrent)
                QVERIFY(doc.DeleteZelDataUnit(u));
        }
        // The sizes are compared first because QCOMPARE reports both numbers on failure, while the
        // QVERIFY below can only say that the lists differ.
        QCOMPARE(visited.size(), expected.size());
        QVERIFY(visited == expected);
        if (MidWalk(change) == MidWalk::Nothing) {
            QVERIFY(visited == before);
            // A set drops duplicates, so a full count means that no unit was visited twice.
            QCOMPARE(QSet<ZelDataUnit *>(visited.begin(), visited.end()).size(), count);
        } else {
            // Only the part after the change is searched: the first table was rightly visited
            // before it was deleted or moved. The subject may no longer exist by now, so its
            // pointer is compared but not followed.
            QCOMPARE(int(visited.mid(40).contains(subject)), changed);
        }
    }

    // A walk over all units puts them in sequence once, and once more
    // after a change in its middle: never once per step.
    void walkBuildsTheSequenceOnce()
    {
        ZelCartella doc(options());
        addManyTables(doc);
        // Only the difference is checked, since filling the document may already have built the
        // sequence.
        quint64 builds = doc.GetDisplaySequenceBuilds();
        int steps = 0;
        for (ZelDataUnit *u = doc.GetNextZelDataUnit(nullptr); u; u = doc.GetNextZelDataUnit(u))
            ++steps;
        QCOMPARE(steps, 300);
        // Building per step would give the same 300 steps but around 300 builds; this counter is
        // what tells the two apart.
        QCOMPARE(doc.GetDisplaySequenceBuilds() - builds, quint64(1));

        builds = doc.GetDisplaySequenceBuilds();
        steps = 0;
        for (ZelDataUnit *u = doc.GetNextZelDataUnit(nullptr); u; u = doc.GetNextZelDataUnit(u)) {
            if (++steps == 10)
                addTable(doc, 5, 2);
        }
        // The table added at step 10 has order 2, and "2." sorts after "1000.", so it still lies
        // ahead of the walk and makes the 301st step.
        QCOMPARE(steps, 301);
        QVERIFY(doc.GetDisplaySequenceBuilds() - builds <= quint64(2));
    }

    // The lookup by type gives the first unit of that type in list order,
    // whatever was added, deleted or retyped since the last lookup.
    void firstUnitOfTypeFollowsChanges()
    {
        ZelCartella doc(options());
        addManyTables(doc);
        // List indexes 1 and 4 are the first two tables of type 103, as addManyTables changes the
        // type with each table.
        ZelDataUnit *first103 = doc.GetZelDataUnitAt(1);
        ZelDataUnit *second103 = doc.GetZelDataUnitAt(4);
        QCOMPARE(doc.GetZelDataUnit(103), first103);
        QCOMPARE(doc.GetTabDati(103), first103);
        QVERIFY(!doc.GetZelDataUnit(7));

        ZDTabDati *seven = addTable(doc, 7, 1);
        QCOMPARE(doc.GetTabDati(7), seven);
        // A second table of the same type and order. The list order decides, so the lookup keeps
        // giving the earlier one.
        ZDTabDati *laterSeven = addTable(doc, 7, 1);
        QCOMPARE(doc.GetTabDati(7), seven);

        QVERIFY(doc.isZelDataUnitValid(seven));
        QVERIFY(doc.DeleteZelDataUnit(first103));
        // The pointer refers to a deleted unit, so the check has to work from the address alone,
        // without reading the object.
        QVERIFY(!doc.isZelDataUnitValid(first103));
        QVERIFY(doc.isZelDataUnitValid(second103));
        QCOMPARE(doc.GetZelDataUnit(103), second103);
        QVERIFY(doc.DeleteZelDataUnit(seven));
        QCOMPARE(doc.GetTabDati(7), laterSeven);

        second103->SetTipoDataUnit(8);
        QCOMPARE(doc.GetZelDataUnit(8), second103);
        // Deleting index 1 moved the later tables down by one: the third table of type 103, once
        // at index 7, is now at 6. The second one has just been given type 8 and no longer counts.
        QCOMPARE(doc.GetZelDataUnit(103), doc.GetZelDataUnitAt(6));
        // The retyped table stands at the end of the list, so the first table of type 103 stays
        // the same while type 7 disappears.
        laterSeven->SetTipoDataUnit(103);
        QVERIFY(!doc.GetZelDataUnit(7));
        QCOMPARE(doc.GetZelDataUnit(103), doc.GetZelDataUnitAt(6));

        // Removes all units of the type and not just the first; otherwise the lookup that follows
        // would find the next one.
        QVERIFY(doc.DeleteZelDataUnit(quint32(103)));
        QVERIFY(!doc.GetZelDataUnit(103));
        QVERIFY(doc.DeleteAllZelDataUnit());
        QVERIFY(!doc.GetZelDataUnit(100));
        QVERIFY(!doc.isZelDataUnitValid(second103));
    }

    void attributes()
    {
        ZelCartella doc(options());
        doc.SetAttribute(2000, "DICHIVA");
        QCOMPARE(doc.GetAttribute(2000), QStringLiteral("DICHIVA"));
        // Setting an empty text clears the attribute, after which it reads like one that was not
        // set at all.
        doc.SetAttribute(2000, QString());
        QVERIFY(doc.GetAttribute(2000).isEmpty());
        QVERIFY(doc.GetAttribute(7).isEmpty());
    }

    void verifyAfterReading()
    {
        ZelCartella doc(options());
        auto *action = new CountingAction(&doc, options());
        doc.SetZelAction(action);
        addTable(doc, 100, 1);
        // The application type answers true, so the refusal comes from the document itself: there
        // is no table of type 50 to hold the system keys.
        QVERIFY(!doc.VerifyLettoTuttoDaFile());
        ZDTabDati *keys = addTable(doc, 50, 900);
        // Made visible on purpose, so that the check after reading has something to correct: the
        // document adopts the table as its key table and hides it.
        keys->SetVisible(true);
        QVERIFY(doc.VerifyLettoTuttoDaFile());
        QCOMPARE(doc.GetSysKeyTable(), keys);
        QVERIFY(!keys->IsVisible());
    }

    void dataUnitBasics()
    {
        ZelCartella doc(options());
        doc.SysKey_CreateUnit();
        ZDTabDati *t = addTable(doc, 100, 1);
        t->SetName("Accounts");
        // A first name also serves as header and XML name as long as those have not been given.
        QCOMPARE(t->GetHeader(), QStringLiteral("Accounts"));
        QCOMPARE(t->GetNameXML(), QStringLiteral("Accounts"));
        QSignalSpy names(t, &ZelDataUnit::NameChanged);
        t->SetHeader("Chart");
        QCOMPARE(t->GetHeader(), QStringLiteral("Chart"));
        t->SetName("Conti");
        // Later renaming leaves the XML name alone, so what refers to a table by it still finds
        // the table after the user has renamed it.
        QCOMPARE(t->GetNameXML(), QStringLiteral("Accounts"));
        // The spy was attached after the first name, so it counts the change of the header and the
        // second name.
        QCOMPARE(names.count(), 2);
        QCOMPARE(doc.GetTabDati(50)->GetDataID_CsKey1(), QStringLiteral("TABELLA_50"));
        // A freshly made parameter object does not count as holding the defaults; the one the
        // table fills, with its type and zeros for the position, does.
        QVERIFY(!Param_ShowDataUnit().HasDefaultValues());
        const Param_ShowDataUnit p = t->GetParam_ShowDataUnit();
        QCOMPARE(p.tipoDataUnit, quint32(100));
        QCOMPARE(p.vista, qint64(0));
        QCOMPARE(p.riga, qint64(0));
        QCOMPARE(p.colonna, qint64(0));
        QVERIFY(p.HasDefaultValues());
        // The first key is built from the table's type, "TABELLA_" and 100. The position is looked
        // up at the time of the call, so a value stored after the first request shows in the next.
        doc.SysKey_SetValue(qint64(7), "TABELLA_100", "PARAMSHOWDATAUNIT", "riga");
        QCOMPARE(t->GetParam_ShowDataUnit().riga, qint64(7));
        // The table gets its action from the document, and this document was not given one.
        QVERIFY(t->GetZelAction() == nullptr);
    }

    void actionDefaults()
    {
        ZelCartella doc(options());
        auto *base = new ZelAction(&doc, options());
        // Unlike the free-standing actions elsewhere in this suite, this one is handed to the
        // document and reaches its rounding through the pointer given at construction.
        doc.SetZelAction(base);
        QVERIFY(base->ChangeNotifyCampoBefore(100, 0, 1));
        QVERIFY(base->ChangeNotifyRigaAfter(100, 0, -1));
        QString typed = "  value ";
        base->ChangeNotifyTestValore_Pulisci(100, 1, typed);
        QCOMPARE(typed, QStringLiteral("  value "));
        QVERIFY(base->ChangeNotifyTestValore_Verifica(100, 1, typed));
        QVERIFY(!base->VerifyLettoTuttoDaFile());
        QVERIFY(!base->CreateAllDataUnits());
        QVERIFY(!base->IsCampoConParti(100, 1));
        QVERIFY(!base->Rinomina_IsAvailable(100, 0, 1));
        QString cell = "abc";
        uint cursor = 3;
        base->InsertSmartFillText(100, 0, 1, cell, cursor, QString());
        QVERIFY(cell.isEmpty());
        QCOMPARE(cursor, 0u);
        // The document starts with type 3 from the options, so 1 can only come from this call.
        base->SetRoundingType(1);
        QCOMPARE(doc.GetArrotonda().GetRoundingType(), 1);

        ZelAction orphan(nullptr, options());
        orphan.SetRoundingType(2); // no document: nothing happens
        QVERIFY(orphan.GetZelCartella() == nullptr);
    }

    void indexOfFileInformationRows()
    {
        ZelCartella doc(options());
        ZelAction base(&doc, options());
        // Three tables for the two conditions: this one has both the type 1000 and the right XML
        // name, the second only the type, the third only the name. SetName is enough here because
        // it fills the XML name too.
        ZDTabDati info(&doc, 1000);
        info.SetName(QStringLiteral("FileInfo"));
        ZDTabDati other(&doc, 1000);
        other.SetName(QStringLiteral("Extract"));
        ZDTabDati accounts(&doc, 100);
        accounts.SetName(QStringLiteral("FileInfo"));
        TipoRiga row;
        QString index = "unchanged";
        QVERIFY(!base.IndexGet(nullptr, row, "K", index));
        QVERIFY(!base.IndexGet(&accounts, row, "K", index));
        QVERIFY(!base.IndexGet(&other, row, "K", index));
        QVERIFY(base.IndexGet(&info, row, "K", index));
        // An empty row is accepted but has nothing to add to the key, so the output is not
        // touched.
        QCOMPARE(index, QStringLiteral("unchanged"));
        row.CampoDatiSet(1003, "Id");
        QVERIFY(base.IndexGet(&info, row, "K", index));
        // The separator is spelled out as an underscore here, so a change of the system's field
        // separator would show up in this test.
        QCOMPARE(index, QStringLiteral("K_Id"));
        row.CampoDatiSet(1002, "Section");
        QVERIFY(base.IndexGet(&info, row, "K", index));
        QCOMPARE(index, QStringLiteral("K_Section_Id"));
    }

    void memorizedRowsRefresh()
    {
        ZelCartella doc(options());
        auto *base = new ZelAction(&doc, options());
        doc.SetZelAction(base);
        ZDTabDati *transactions = addTable(doc, 103, 1);
        transactions->GetRigaListEsempi()->AddRiga(TipoRiga(), true);
        // The row is added empty and its field is filled in place, at row 0, field 5; the refresh
        // must carry over the contents and not just the number of rows.
        transactions->GetRigaListEsempi()->CampoDatiSet(0, 5, "memorized");
        ZDTabDati *memorized = addTable(doc, 1001, 991);
        memorized->SetEsempiDi(100);
        base->ChangeNotifyWindowBaseEsempi(103); // edits another table: nothing
        QCOMPARE(memorized->GetRigaList()->count(), qint64(0));
        memorized->SetEsempiDi(103);
        // Marked as modified first, to show that refreshing from the source clears the mark.
        memorized->SetModified(true);
        base->ChangeNotifyWindowBaseEsempi(103);
        QCOMPARE(memorized->GetRigaList()->count(), qint64(1));
        QCOMPARE(memorized->GetRigaList()->at(0).CampoDatiGet(5), QStringLiteral("memorized"));
        QVERIFY(!memorized->IsModified());
    }

    void valuesBroughtUpToDateAfterReading()
    {
        ZelCartella doc(options());
        auto *action = new CountingAction(&doc, options());
        doc.SetZelAction(action);
        doc.SysKey_CreateUnit();
        ZDTabDati *accounts = addTable(doc, 100, 1);
        ColonnaList view;
        // The view gets its number before it is put into the list, which looks views up by that
        // number.
        view.nrVista = 1;
        for (qint32 ncd : {1, 2, 3})
            view.ColonnaInsertAt(TipoColonna(QStringLiteral("C%1").arg(ncd), ncd, TipoDefCampo(TVC_Testo), 100), view.count());
        TipoVisteList views;
        views.ColonnaListSet(view);
        // The table takes the finished list; the bringing up to date below then works on the
        // table's own views, which is why they are fetched again from the table.
        accounts->SetVisteList(views);
        doc.DatiBase().arrotonda.SetRoundingType(1);
        doc.SetRoundingType(3);
        // The last assignment goes straight to the base data, so the document holds type 1 when
        // the update starts, and it must still hold 1 after both passes.
        doc.DatiBase().arrotonda.SetRoundingType(1);

        doc.VerifyLettoTutto_AggiornaValori();
        const ColonnaList &fields = accounts->GetVisteList().GetDefinizioneColonne();
        int position = -1;
        QVERIFY(fields.NcdGetNCol(4, position));
        // The added field 4 goes in at index 2, between fields 2 and 3, and not at the end: the
        // columns then run 1, 2, 4, 3.
        QCOMPARE(position, 2);
        QCOMPARE(fields.at(2).nomeCampo, QStringLiteral("Section"));
        QCOMPARE(accounts->GetVisteList().at(0).count(), 4);
        TipoDefCampo value;
        QVERIFY(doc.GetSysKeyTable()->NcdGetDefCampo(32020, value));
        QCOMPARE(value.maxLunghezza, 0);
        // The system key table takes part as well and receives field 4, besides having the length
        // limit of its value column set to 0.
        QVERIFY(doc.GetSysKeyTable()->GetVisteList().GetDefinizioneColonne().NcdColExist(4));

        // A second pass adds nothing.
        doc.VerifyLettoTutto_AggiornaValori();
        // Still four columns: the update checks whether the field exists before adding it, so a
        // document can be read and updated again without growing.
        QCOMPARE(accounts->GetVisteList().at(0).count(), 4);
        QCOMPARE(doc.GetArrotonda().GetRoundingType(), 1);
    }

    void yesNoCompletionList()
    {
        ZelCartella doc(options());
        ZelAction base(&doc, options());
        ZelPairModel model;
        base.GetSmartFills_Bool(model);
        QCOMPARE(model.rowCount(), 2);
        // Reads through the model's data, as a view does, so it checks the displayed text and not
        // the stored key.
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Yes"));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("No"));
    }

    void rowHooksFollowCellHooks()
    {
        ZelCartella doc(options());
        auto *action = new CountingAction(&doc, options());
        doc.SetZelAction(action);
        // The switch acts on the cell hook only; if the row hook refuses too, it must have asked
        // the cell hook.
        action->allow = false;
        QVERIFY(!action->ChangeNotifyRigaBefore(103, 5, -1));
        // The row number and the -1 for an inserted row arrive unchanged, so a type can tell a row
        // notice from a cell notice inside its cell hook.
        QCOMPARE(action->lastBefore, QStringLiteral("103/5/-1"));
        QVERIFY(!action->ChangeNotifyRigaAfter(103, 5, -1));
        action->allow = true;
        QVERIFY(action->ChangeNotifyRigaBefore(103, 6, -2));
    }

    void completingRows()
    {
        struct Completer : ZelAction {
            using ZelAction::ZelAction;
            // Written as an integer and read back as the text "103". This is the only hook
            // replaced, so the walk over the list is the base's own, and it needs no document.
            void CompletaRiga(qint32 table, TipoRiga &row) override { row.CampoDatiSetli(9, table); }
        };
        Completer c(nullptr, options());
        RigaList rows;
        rows.AddRiga(TipoRiga(), true);
        rows.AddRiga(TipoRiga(), true);
        c.CompletaRigaList(103, rows);
        QCOMPARE(rows.at(0).CampoDatiGet(9), QStringLiteral("103"));
        QCOMPARE(rows.at(1).CampoDatiGet(9), QStringLiteral("103"));
    }
};

} // namespace zt_zelcartella

using zt_zelcartella::TestZelCartella;

// ZEL_TEST is given the class and not an object; as in any Qt test kept in one source file, the
// moc output has to follow the class declaration.
ZEL_TEST(TestZelCartella)
#include "tst_zelcartella.moc"
