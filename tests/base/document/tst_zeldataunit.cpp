/*
 * Checks the name, flag, parameter and copy rules of ZelDataUnit through a small subclass. A unit
 * works against the document passed to its constructor: changes may mark that document as
 * modified, show parameters are read from its system keys, and the action is looked up in it. Each
 * test therefore builds its own document first and its units after it, so the units are destroyed
 * before the document they point to. Only the locale and the standard-path mode set in
 * initTestCase are shared between the tests.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>
#include <QSignalSpy>

#include "base/document/cartellaappdes.h"
#include "base/data/tipodefcampo.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/document/zeldataunit.h"

namespace zt_zeldataunit {

namespace {

// The smallest concrete unit: the base leaves only the kind open.
class Unit : public ZelDataUnit
{
public:
    Unit(ZelCartella *doc, quint32 type) : ZelDataUnit(doc, type) {}
    // Hands over to the base copy constructor, so what a copy keeps or drops in copyAndAttributes
    // is decided by the base alone.
    Unit(const Unit &other) : ZelDataUnit(other) {}
    // Any fixed number would do; initialValues only checks that it comes back.
    int GetTipoDU() const override { return 7; }
};

} // namespace

// Qt Test runs the private slots in order of declaration. modifiedRules_data is not a test itself:
// it fills the table that modifiedRules is run over, once for each row.
class TestZelDataUnit : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. Both settings hold for the whole process and are not put
    // back.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Points the standard writable locations at test folders, away from the user's own files.
        QStandardPaths::setTestModeEnabled(true);
    }

    void initialValues()
    {
        ZelCartella doc{OpzioniCreaCartella()};
        const Unit u(&doc, 103);
        QCOMPARE(u.GetZelCartella(), &doc);
        QCOMPARE(u.GetTipoDataUnit(), 103u);
        // An unset header reads as the name, so it is empty here because the name is empty too.
        QVERIFY(u.GetHeader().isEmpty());
        QVERIFY(u.GetName().isEmpty());
        QVERIFY(u.GetNameXML().isEmpty());
        QVERIFY(!u.IsSaveData() && !u.IsSaveStructure() && !u.IsModified() && !u.IsVisible() && !u.IsTabProtetta());
        QCOMPARE(u.GetColonneSeguono(), 0);
        QCOMPARE(u.GetCopiaDi(), 0);
        QCOMPARE(u.GetEsempiDi(), 0);
        QCOMPARE(u.GetOrdine(), 0);
        QCOMPARE(u.GetAttributes().CountNcdUsed(), 0);
        QCOMPARE(u.GetTipoDU(), 7);
    }

    // SetName and SetHeader each emit NameChanged once, because either can change the text a
    // header shows. Once a header is set it wins over the name, which keeps its own value.
    void headerFallsBackToName()
    {
        ZelCartella doc{OpzioniCreaCartella()};
        Unit u(&doc, 100);
        QSignalSpy spy(&u, &ZelDataUnit::NameChanged);
        u.SetName(QStringLiteral("Accounts"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(u.GetHeader(), QStringLiteral("Accounts"));
        u.SetHeader(QStringLiteral("Chart"));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(u.GetHeader(), QStringLiteral("Chart"));
        QCOMPARE(u.GetName(), QStringLiteral("Accounts"));
        u.SetNameXML(QStringLiteral("chart of accounts"));
        QCOMPARE(spy.count(), 2); // no signal for the XML name
        // The XML name is not stored as typed: the words are capitalised and the spaces dropped.
        QCOMPARE(u.GetNameXML(), QStringLiteral("ChartOfAccounts"));
    }

    // The first SetName derives an XML name, so "my accounts" gives "MyAccounts"; later renames
    // leave it alone. An XML name set beforehand is kept in the same way, so the order of the two
    // setters matters.
    void nameSetsXmlNameOnlyWhenEmpty()
    {
        ZelCartella doc{OpzioniCreaCartella()};
        Unit u(&doc, 100);
        u.SetName(QStringLiteral("my accounts"));
        QCOMPARE(u.GetName(), QStringLiteral("my accounts"));
        QCOMPARE(u.GetNameXML(), QStringLiteral("MyAccounts"));
        u.SetName(QStringLiteral("Other"));
        QCOMPARE(u.GetNameXML(), QStringLiteral("MyAccounts"));

        Unit v(&doc, 101);
        v.SetNameXML(QStringLiteral("Accounts"));
        v.SetName(QStringLiteral("Accounts 2"));
        QCOMPARE(v.GetNameXML(), QStringLiteral("Accounts"));
    }

    // The overload taking a record copies all four texts, and unlike the plain SetName it replaces
    // an XML name that is already there.
    void nameFromRecord()
    {
        ZelCartella doc{OpzioniCreaCartella()};
        Unit u(&doc, 100);
        // Without an old value here the test could not tell replacing from filling an empty name.
        u.SetNameXML(QStringLiteral("Old"));
        TipoNomeCampoCrea nomi;
        nomi.nome = QStringLiteral("Accounts");
        nomi.nomeXml = QStringLiteral("AccountsXml");
        nomi.header = QStringLiteral("Chart of accounts");
        nomi.descrizione = QStringLiteral("All the accounts");
        QSignalSpy spy(&u, &ZelDataUnit::NameChanged);
        u.SetName(nomi);
        // One signal covers the whole record, although name and header each emit one when set
        // separately.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(u.GetName(), QStringLiteral("Accounts"));
        QCOMPARE(u.GetNameXML(), QStringLiteral("AccountsXml"));
        QCOMPARE(u.GetHeader(), QStringLiteral("Chart of accounts"));
        QCOMPARE(u.GetDescrizione(), QStringLiteral("All the accounts"));
    }

    // A change reaches the document when the unit saves its data or its structure. With both flags
    // off the type decides: 1001 still marks the document, while 120 and 1000 do not.
    void modifiedRules_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<bool>("saveData");
        QTest::addColumn<bool>("saveStructure");
        QTest::addColumn<bool>("documentModified");
        QTest::newRow("saved data") << 103u << true << false << true;
        QTest::newRow("saved structure") << 120u << false << true << true;
        QTest::newRow("neither saved") << 120u << false << false << false;
        QTest::newRow("memorized rows window") << 1001u << false << false << true;
        QTest::newRow("extract window") << 1000u << false << false << false;
    }
    void modifiedRules()
    {
        QFETCH(uint, type);
        QFETCH(bool, saveData);
        QFETCH(bool, saveStructure);
        QFETCH(bool, documentModified);
        ZelCartella doc{OpzioniCreaCartella()};
        Unit u(&doc, type);
        u.SetSaveData(saveData);
        u.SetSaveStructure(saveStructure);
        // Attached after the save flags are set, so it counts only what SetModified causes.
        QSignalSpy spy(&doc, &ZelCartella::CartellaModified);
        u.SetModified(true);
        // The unit's own flag is set in every row, even where the document stays unmodified.
        QVERIFY(u.IsModified());
        QCOMPARE(doc.IsModified(), documentModified);
        QCOMPARE(spy.count(), documentModified ? 1 : 0);
    }

    // Setting the flag passes from unit to document, clearing it does not: one unit cannot know
    // whether something else in the document is still unsaved.
    void clearingNeverTouchesTheDocument()
    {
        ZelCartella doc{OpzioniCreaCartella()};
        Unit u(&doc, 103);
        // Gives the unit a reason to mark the document, as in the "saved data" row above.
        u.SetSaveData(true);
        u.SetModified(true);
        QVERIFY(doc.IsModified());
        u.SetModified(false);
        QVERIFY(!u.IsModified());
        QVERIFY(doc.IsModified());
    }

    // The section is the prefix followed by the plain type number, without padding. showParameters
    // writes its keys under the same texts, so a changed format would lose stored values.
    void sectionInSystemKeys()
    {
        ZelCartella doc{OpzioniCreaCartella()};
        QCOMPARE(Unit(&doc, 50).GetDataID_CsKey1(), QStringLiteral("TABELLA_50"));
        QCOMPARE(Unit(&doc, 103).GetDataID_CsKey1(), QStringLiteral("TABELLA_103"));
        QCOMPARE(Unit(&doc, 0).GetDataID_CsKey1(), QStringLiteral("TABELLA_0"));
    }

    // Goes from the bare record, to a unit with nothing stored, to a unit with stored keys.
    // HasDefaultValues answers true when the record carries given values, and false for a blank
    // one.
    void showParameters()
    {
        const Param_ShowDataUnit blank;
        QVERIFY(!blank.HasDefaultValues());
        QCOMPARE(blank.tipoDataUnit, 0u);
        QVERIFY(blank.flag);
        Param_ShowDataUnit withOption;
        withOption.opzione = 2;
        QVERIFY(withOption.HasDefaultValues());
        // The third argument is riga; opzione and flag are not passed and stay 0 and true.
        const Param_ShowDataUnit given(103, -1, 5, -1);
        QVERIFY(given.HasDefaultValues());
        QCOMPARE(given.riga, qint64(5));
        QCOMPARE(given.opzione, 0);
        QVERIFY(given.flag);

        ZelCartella doc{OpzioniCreaCartella()};
        doc.SysKey_CreateUnit();
        Unit u(&doc, 103);
        Param_ShowDataUnit p = u.GetParam_ShowDataUnit();
        QCOMPARE(p.tipoDataUnit, 103u);
        QCOMPARE(p.vista, qint64(0)); // not stored reads as 0, not -1
        QCOMPARE(p.riga, qint64(0));
        QCOMPARE(p.colonna, qint64(0));
        // True although nothing has been stored, so this answer does not tell whether the document
        // holds parameters for the unit.
        QVERIFY(p.HasDefaultValues());

        const QString key = QStringLiteral("PARAMSHOWDATAUNIT");
        QVERIFY(doc.SysKey_SetValue(qint64(12), QStringLiteral("TABELLA_103"), key, QStringLiteral("vista")));
        QVERIFY(doc.SysKey_SetValue(qint64(340), QStringLiteral("TABELLA_103"), key, QStringLiteral("riga")));
        QVERIFY(doc.SysKey_SetValue(qint64(4), QStringLiteral("TABELLA_103"), key, QStringLiteral("col")));
        // Stored under the section of type 100: it must not replace the 340 that type 103 reads
        // for the same key.
        QVERIFY(doc.SysKey_SetValue(qint64(99), QStringLiteral("TABELLA_100"), key, QStringLiteral("riga")));
        // The record is filled at the time of the call, so the values stored since then need a new
        // one.
        p = u.GetParam_ShowDataUnit();
        QCOMPARE(p.vista, qint64(12));
        QCOMPARE(p.riga, qint64(340));
        QCOMPARE(p.colonna, qint64(4));
        QCOMPARE(Unit(&doc, 100).GetParam_ShowDataUnit().riga, qint64(99));
        QCOMPARE(Unit(&doc, 100).GetParam_ShowDataUnit().vista, qint64(0));
    }

    // Gives nearly every property a value other than its initial one, so that a property the copy
    // drops can be told from one it keeps.
    void copyAndAttributes()
    {
        ZelCartella doc{OpzioniCreaCartella()};
        Unit u(&doc, 103);
        u.SetName(QStringLiteral("Transactions"));
        u.SetHeader(QStringLiteral("Journal"));
        u.SetDescrizione(QStringLiteral("All transactions"));
        u.SetSaveData(true);
        u.SetSaveStructure(true);
        u.SetVisible(true);
        u.SetTabProtetta(true);
        u.SetColonneSeguono(100);
        u.SetCopiaDi(101);
        u.SetEsempiDi(102);
        u.SetOrdine(5);
        u.SetAttribute(8, QStringLiteral("2014"));
        u.SetModified(true);

        // The copy keeps type, names, save flags, visibility, modified flag, numbers and
        // attributes. Header, description and tab protection start afresh.
        const Unit c(u);
        QCOMPARE(c.GetZelCartella(), &doc);
        QCOMPARE(c.GetTipoDataUnit(), 103u);
        QCOMPARE(c.GetName(), QStringLiteral("Transactions"));
        QCOMPARE(c.GetNameXML(), QStringLiteral("Transactions"));
        QCOMPARE(c.GetHeader(), QStringLiteral("Transactions")); // header starts empty
        QVERIFY(c.GetDescrizione().isEmpty());
        QVERIFY(c.IsSaveData() && c.IsSaveStructure() && c.IsVisible() && c.IsModified());
        QVERIFY(!c.IsTabProtetta());
        QCOMPARE(c.GetColonneSeguono(), 100);
        QCOMPARE(c.GetCopiaDi(), 101);
        QCOMPARE(c.GetEsempiDi(), 102);
        QCOMPARE(c.GetOrdine(), 5);
        QCOMPARE(c.GetAttribute(8), QStringLiteral("2014"));

        Unit other(&doc, 120);
        other.SetAttribute(10, QStringLiteral("1000"));
        // The attribute set is replaced, not merged: 8 arrives and 10, which only the target had,
        // is gone.
        QVERIFY(other.CopyAllFrom(&u));
        QCOMPARE(other.GetAttribute(8), QStringLiteral("2014"));
        QVERIFY(other.GetAttribute(10).isEmpty());
        QVERIFY(other.GetName().isEmpty()); // only the attributes
        QVERIFY(!other.MergeDati(&u, true));

        // A null text empties the attribute.
        other.SetAttribute(8, QString());
        QVERIFY(other.GetAttribute(8).isEmpty());
        u.ClearAttributes();
        QCOMPARE(u.GetAttributes().CountNcdUsed(), 0);
    }

    // The unit gives the document's action, so one set after the unit was built is found as well.
    void actionOfTheDocument()
    {
        ZelCartella doc{OpzioniCreaCartella()};
        Unit u(&doc, 103);
        QVERIFY(u.GetZelAction() == nullptr);
        ZelAction *action = new ZelAction(&doc, OpzioniCreaCartella());
        doc.SetZelAction(action);
        QCOMPARE(u.GetZelAction(), action);
    }
};

} // namespace zt_zeldataunit

using zt_zeldataunit::TestZelDataUnit;

ZEL_TEST_GUILESS(TestZelDataUnit)
#include "tst_zeldataunit.moc"
