// New address books, label lists and data lists: table 100 with the columns
// and views of its kind, the free tables the user adds by name, and the
// reading of a book that has lost its table 100.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"
#include "common/documentoscrittodiretto.h"

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/appextention.h"
#include "base/document/ipreferiti.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/languagedll.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QtTest/QtTest>

namespace zt_zelrubrica {

namespace {

// The columns a view shows, by number, in their order.
QList<qint32> mostrate(const ColonnaList &view)
{
    QList<qint32> shown;
    for (int i = 0; i < view.count(); ++i)
        if (view.at(i).visibile)
            shown << view.at(i).nrCampoDati;
    return shown;
}

// Hidden columns count too. The order matters to the callers, because QCOMPARE on two lists
// compares them element by element.
QList<qint32> tutte(const ColonnaList &view)
{
    QList<qint32> all;
    for (int i = 0; i < view.count(); ++i)
        all << view.at(i).nrCampoDati;
    return all;
}

// The columns every kind of table starts with. A free table added by name has these three and no
// others, as insertTableName checks.
const QList<qint32> kBase = {1, 2, 4};
// These follow kBase in table 100 of all three kinds. 1002 is there but stays hidden in all three
// views.
const QList<qint32> kSelezione = {1000, 1001, 1002, 1050};
// The address columns in the book's order.
const QList<qint32> kIndirizzi = {1010, 1024, 1011, 1009, 1012, 1014, 1015, 1016, 1017, 1018,
                                  1019, 1020, 1033, 1032, 1022, 1037, 1023, 1026, 1029, 1030,
                                  1031, 1027, 1028, 1035, 1036, 1040, 1041, 1042, 1025, 1021};
// Those the Base view shows.
const QList<qint32> kIndirizziBase = {1024, 1011, 1009, 1012, 1014, 1015, 1016, 1017, 1018, 1019,
                                      1020, 1033, 1032, 1022, 1037, 1023, 1026, 1029, 1025, 1021};

} // namespace

// Each test makes its own document through m_avvio and reads the result back from table 100 or
// from the type object that GetZelAction returns. The _data functions give the rows; Qt Test runs
// the function of the same name once for each row, so no row sees the document of another.
class TestZelRubrica : public QObject
{
    Q_OBJECT

    ZelCartella *nuovo(int subType) { return m_avvio.nuovo(QStringLiteral("400.%1").arg(subType)); }

private slots:
    // When this check fails, Qt Test runs none of the test functions, so they can take a started
    // environment for granted.
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    // Qt Test calls this after each data row, also when a QVERIFY has left the test early. That is
    // why the tests do not release their documents at the end.
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void newTableOfEachKind_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<qint32>>("columns");
        QTest::addColumn<qint32>("key");
        QList<qint32> labels;
        // Nine fields, 1010 to 1018 without a gap. The address book has no 1013, so the two kinds
        // cannot share one list.
        for (qint32 ncd = 1010; ncd <= 1018; ++ncd)
            labels << ncd;
        // The expected order is the plain concatenation: 3 + 4 + 30 = 37 columns here, 3 + 4 + 9 =
        // 16 for labels and 7 for data. The last value is the key column, 0 where the table has
        // none.
        QTest::newRow("address book") << 120 << "Addresses" << kBase + kSelezione + kIndirizzi << 1010;
        QTest::newRow("labels") << 110 << "Labels" << kBase + kSelezione + labels << 0;
        QTest::newRow("data") << 100 << "Data" << kBase + kSelezione << 0;
    }
    void newTableOfEachKind()
    {
        QFETCH(int, subType);
        QFETCH(QString, name);
        QFETCH(QList<qint32>, columns);
        QFETCH(qint32, key);
        ZelCartella *doc = nuovo(subType);
        QVERIFY(doc);
        auto *type = dynamic_cast<ZelRubrica *>(doc->GetZelAction());
        QVERIFY(type);
        ZDTabDati *table = doc->GetTabDati(ZelRubrica::TABELLA);
        QVERIFY(table);
        // The type object must answer with the very table of the document, not with a copy: two
        // pointers are compared.
        QCOMPARE(type->GetTabIndirizzi(), table);
        QCOMPARE(doc->GetStartTable(), 100);
        QCOMPARE(table->GetName(), name);
        QCOMPARE(table->GetNameXML(), name);
        QCOMPARE(table->GetNrCampoChiave(), key);
        QVERIFY(table->IsVisible());
        QCOMPARE(table->GetOrdine(), 1);
        // One empty row to type into.
        QCOMPARE(table->count(), qint64(1));
        QVERIFY(AppExtention::IsRigaDatiVuota(table->GetRigaList()->at(0)));
        // Filling in the columns, the views and the first row must not count as a change by the
        // user.
        QVERIFY(!doc->IsModified());

        const TipoVisteList &views = table->GetVisteList();
        QCOMPARE(views.count(), 3);
        const QStringList names{"Base", "Select", "Complete"};
        // A view's number is not its position: Select stands second but has number 10, and
        // Complete stands third with number 2.
        const QList<qint32> numbers{1, 10, 2};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(views.at(i).GetNomeVista(), names.at(i));
            QCOMPARE(views.at(i).nrVista, numbers.at(i));
            // The views differ in what they show, not in what they hold. This check also has to
            // come before the next ones, which use the result of NcdFindColonna without testing it
            // for null: once the lists are equal, each number looked up below is known to exist.
            QCOMPARE(tutte(views.at(i)), columns);
            QVERIFY(!views.at(i).NcdFindColonna(1002)->visibile);
            for (qint32 ncd : columns)
                QVERIFY(views.at(i).NcdFindColonna(ncd)->colonnaSistema);
        }
        // Select shows the selection codes and the errors, Complete too.
        for (int i : {1, 2})
            for (qint32 ncd : {1000, 1001, 1050})
                QVERIFY(views.at(i).NcdFindColonna(ncd)->visibile);
        // In the Base view all seven common columns are hidden, so what it shows can come only
        // from the columns of the kind.
        for (qint32 ncd : kBase + kSelezione)
            QVERIFY(!views.at(0).NcdFindColonna(ncd)->visibile);
    }

    // A new book has nothing to undo: its preset label compositions are
    // part of what it is made with, not a step the user took.
    void newBookHasNothingToUndo_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("compositions");
        QTest::newRow("address book") << 120 << 5;
        QTest::newRow("labels") << 110 << 2;
        QTest::newRow("data") << 100 << 2;
    }
    void newBookHasNothingToUndo()
    {
        QFETCH(int, subType);
        QFETCH(int, compositions);
        ZelCartella *doc = nuovo(subType);
        QVERIFY(doc);
        // The count alone would also be 0 if no presets had been made. The comparison of the
        // composition count at the end shows that they are there and still left no undo step.
        QCOMPARE(doc->GetStoriaUndo()->UndoCount(), 0);
        QCOMPARE(doc->GetStoriaUndo()->RedoCount(), 0);
        QVERIFY(!doc->IsModified());
        auto *type = dynamic_cast<ZelRubrica *>(doc->GetZelAction());
        QVERIFY(type);
        QCOMPARE(type->PreferitiEtichette().GetNomiPreferiti().size(), compositions);
    }

    // The views' tabs read in the book's language, all three alike; their
    // XML names stay the English ones that scripts and exports use.
    void viewNamesInTheBooksLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("German") << "de_CH" << QStringList{"Basis", "Auswahl", "Vollständig"};
        QTest::newRow("Italian") << "it_CH" << QStringList{"Base", "Selezione", "Completa"};
    }
    void viewNamesInTheBooksLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, names);
        LanguageDll *dll = LanguageDll::GetInstance();
        // The translator is loaded just when the instance has no language for this locale yet. The
        // file name takes the first two letters: "de_CH" gives "de", hence zel7000de.qm. A file
        // that cannot be loaded ends the row here, before any name is compared.
        if (!dll->GetLanguageStrict(QLocale(locale)))
            QVERIFY(dll->LoadTranslator(QStringLiteral(ZEL_TEST_BIN_DIR "/Lang/zel7000%1.qm").arg(locale.left(2))));
        for (int subType : {120, 110, 100}) {
            // nuovo() takes no locale, so the options of the sample document are taken and changed
            // before the document is created.
            OpzioniCreaCartella options = LibriEsempio(QStringLiteral("400.%1").arg(subType)).opzioni();
            options.locale = QLocale(locale);
            ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
            QVERIFY(doc);
            // This document was not made by m_avvio, so it is handed over here for the cleanup
            // that follows each row.
            m_avvio.tieni(doc);
            const TipoVisteList &views = doc->GetTabDati(ZelRubrica::TABELLA)->GetVisteList();
            QCOMPARE(views.count(), 3);
            const QStringList xml{"Base", "Select", "Complete"};
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(views.at(i).GetNomeVista(), names.at(i));
                // The XML name has to stay English in both locales, even where the shown name of
                // the same view differs, such as "Auswahl" for "Select".
                QCOMPARE(views.at(i).GetNomeVistaXML(), xml.at(i));
            }
        }
    }

    void addressBookViews()
    {
        ZelCartella *doc = nuovo(120);
        QVERIFY(doc);
        const TipoVisteList &views = doc->GetTabDati(100)->GetVisteList();
        QCOMPARE(mostrate(views.at(0)), kIndirizziBase);
        // Select is the Base view with the two selection codes and the errors column put in front.
        QCOMPARE(mostrate(views.at(1)), (QList<qint32>{1000, 1001, 1050} + kIndirizziBase));
        QList<qint32> complete{1000, 1001, 1050, 1010};
        complete += kIndirizziBase;
        // 1031 has to go in first, because the next line looks it up to place 1030 before it. The
        // end of the list becomes 1029, 1030, 1031, 1025, 1021.
        complete.insert(complete.indexOf(1025), 1031);
        complete.insert(complete.indexOf(1031), 1030);
        QCOMPARE(mostrate(views.at(2)), complete);
        // 4 columns in front, 20 from Base and 2 inserted make 26. The seven other address columns
        // (1027, 1028, 1035, 1036, 1040, 1041, 1042) are in the view but hidden.
        QCOMPARE(mostrate(views.at(2)).size(), 26);
        // Fields the book has no column for.
        for (qint32 ncd : {1013, 1034, 1038, 1039})
            QVERIFY(!views.at(0).NcdColExist(ncd));
    }

    void addressColumnDefinitions_data()
    {
        QTest::addColumn<qint32>("ncd");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        // The enum value is cast because the column was declared as int, and Qt Test wants the
        // data written in exactly the declared type.
        QTest::newRow("acronym") << 1010 << "Acronym" << "Acronym" << "" << int(TVC_Testo) << 250;
        QTest::newRow("zip") << 1017 << "Zip" << "Zip" << "Postal Code" << int(TVC_Testo) << 150;
        QTest::newRow("province") << 1019 << "Province" << "State/Province" << "" << int(TVC_Testo) << 100;
        QTest::newRow("mobile") << 1037 << "MobilePhone" << "Mobile" << "Mobile phone" << int(TVC_Testo) << 250;
        QTest::newRow("birth") << 1027 << "DateOfBirth" << "Birth" << "Date of birth" << int(TVC_Data) << 250;
        QTest::newRow("limit") << 1035 << "CreditLimit" << "Limit" << "Credit limit" << int(TVC_Importo) << 250;
        QTest::newRow("notes") << 1021 << "Notes" << "Notes" << "Annotations" << int(TVC_Testo) << 500;
        QTest::newRow("code1") << 1000 << "Code1" << "Code 1" << "" << int(TVC_Testo) << 150;
        QTest::newRow("errors") << 1050 << "Errors" << "Errors" << "Printing Errors" << int(TVC_Testo) << 150;
        QTest::newRow("index") << 1 << "Index" << "Index" << "" << int(TVC_Testo) << 100;
    }
    void addressColumnDefinitions()
    {
        QFETCH(qint32, ncd);
        QFETCH(QString, xml);
        QFETCH(QString, header);
        QFETCH(QString, description);
        QFETCH(int, kind);
        QFETCH(int, width);
        ZelCartella *doc = nuovo(120);
        QVERIFY(doc);
        // Definitions are read from the table's own column list here, not from one of its views.
        const TipoColonna *c = doc->GetTabDati(100)->GetColonnaList().NcdFindColonna(ncd);
        QVERIFY(c);
        QCOMPARE(c->nomeCampoXML, xml);
        QCOMPARE(c->intestazione1, header);
        QCOMPARE(c->descrizione, description);
        QCOMPARE(c->defCampo.tipoValore, kind);
        QCOMPARE(c->largUnit, qint64(width));
        // The length limit is checked for text columns numbered from 1000 on. The rows "birth" and
        // "limit" are of another kind and "index" has number 1, so these three skip the check.
        if (kind == TVC_Testo && ncd >= 1000)
            QCOMPARE(c->defCampo.maxLunghezza, 1024);
    }

    void acronymIsUpperCase()
    {
        ZelCartella *doc = nuovo(120);
        QVERIFY(doc);
        ZDTabDati *table = doc->GetTabDati(100);
        // Row 0 exists without an insert, as a new book has one empty row. The call must report
        // success although the text read back differs from the one passed in.
        QVERIFY(table->CampoDatiSet(0, 1010, QStringLiteral("abc")));
        QCOMPARE(table->GetRigaList()->at(0).CampoDatiGet(1010), QStringLiteral("ABC"));
        // Other texts are kept as typed.
        QVERIFY(table->CampoDatiSet(0, 1009, QStringLiteral("abc")));
        QCOMPARE(table->GetRigaList()->at(0).CampoDatiGet(1009), QStringLiteral("abc"));
    }

    void labelFieldsShownEverywhere()
    {
        ZelCartella *doc = nuovo(110);
        QVERIFY(doc);
        const TipoVisteList &views = doc->GetTabDati(100)->GetVisteList();
        for (int v = 0; v < views.count(); ++v) {
            for (int i = 0; i < 9; ++i) {
                // 1010 + i pairs with "Field" and i + 1: 1010 is Field1 and 1018 is Field9. The
                // XML name has no space, the header has one.
                const TipoColonna *c = views.at(v).NcdFindColonna(1010 + i);
                QVERIFY(c);
                QVERIFY(c->visibile);
                QCOMPARE(c->largUnit, qint64(400));
                QCOMPARE(c->nomeCampoXML, QStringLiteral("Field%1").arg(i + 1));
                QCOMPARE(c->intestazione1, QStringLiteral("Field %1").arg(i + 1));
            }
        }
    }

    // Names are tried in this order on one book whose units are 50 and 100.
    void insertTableName_data()
    {
        // Names and numbers run in parallel. A number is the unit expected for the name at the
        // same place, and 0 means that the name is refused.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("xml"); // of the first table added
        QTest::newRow("two tables") << QStringList{"Notes", "Contacts"} << QList<int>{2000, 2001} << "Notes";
        // The comparison with existing tables ignores case, so one "Notes" blocks both later
        // spellings.
        QTest::newRow("name used, any case") << QStringList{"Notes", "notes", "NOTES"} << QList<int>{2000, 0, 0}
                                             << "Notes";
        QTest::newRow("name of table 100") << QStringList{"addresses", "Addresses", "Friends"}
                                           << QList<int>{0, 0, 2000} << "Friends";
        // Four characters are the shortest name taken here; three characters and the empty name
        // are refused. The XML name starts with a capital even if the typed name does not.
        QTest::newRow("too short") << QStringList{"abc", "", "abcd"} << QList<int>{0, 0, 2000} << "Abcd";
        // "old friends" becomes "OldFriends" in XML. "OLDFRIENDS" differs from the shown name by
        // the space, but matches the XML name when case is ignored, so it is refused. The refusal
        // uses up no number: the next table gets 2001.
        QTest::newRow("XML name used") << QStringList{"old friends", "OLDFRIENDS", "Some more"}
                                       << QList<int>{2000, 0, 2001} << "OldFriends";
    }
    void insertTableName()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, xml);
        ZelCartella *doc = nuovo(120);
        QVERIFY(doc);
        auto *type = dynamic_cast<ZelRubrica *>(doc->GetZelAction());
        QCOMPARE(QString::fromLatin1(ZelRubrica::TESTO_NOME_NUOVA_TABELLA), QStringLiteral("Insert table name"));
        QCOMPARE(doc->GetZelDataUnitCount(), 2);
        for (int i = 0; i < names.size(); ++i) {
            const int units = doc->GetZelDataUnitCount();
            // Cleared before each name, so that the checks below show the effect of this one call.
            // Otherwise the flag left by an earlier table would make a refused name look like a
            // change.
            doc->SetModified(false);
            ZDTabDati *table = type->AggiungiFunzioni_NuovaTabDati(names.at(i));
            if (numbers.at(i) == 0) {
                QVERIFY2(!table, qPrintable(names.at(i)));
                // A refusal must leave no trace: no table returned, no unit added and the document
                // not marked as modified.
                QCOMPARE(doc->GetZelDataUnitCount(), units);
                QVERIFY(!doc->IsModified());
                continue;
            }
            QVERIFY2(table, qPrintable(names.at(i)));
            QCOMPARE(int(table->GetTipoDataUnit()), numbers.at(i));
            QCOMPARE(doc->GetTabDati(numbers.at(i)), table);
            QCOMPARE(table->GetName(), names.at(i));
            // The rows give one XML name, that of the first table added, which is unit 2000. Later
            // tables are not compared.
            if (numbers.at(i) == 2000)
                QCOMPARE(table->GetNameXML(), xml);
            QVERIFY(table->IsVisible());
            QVERIFY(doc->IsModified());
            QCOMPARE(table->count(), qint64(1));
            const TipoVisteList &views = table->GetVisteList();
            QCOMPARE(views.count(), 1);
            QCOMPARE(views.at(0).nrVista, 1);
            QCOMPARE(views.at(0).GetNomeVista(), QStringLiteral("Base"));
            QCOMPARE(tutte(views.at(0)), kBase);
            // Adding a free table must not move the type's address table away from table 100.
            QVERIFY(type->GetTabIndirizzi() == doc->GetTabDati(100));
        }
    }

    // A book saved with a free table and without its table 100 cannot be
    // opened; with table 100 it opens with it as the address table.
    void tableHundredIsNeeded()
    {
        ZelCartella *doc = nuovo(120);
        QVERIFY(doc);
        auto *type = dynamic_cast<ZelRubrica *>(doc->GetZelAction());
        QVERIFY(type->AggiungiFunzioni_NuovaTabDati(QStringLiteral("Notes")));
        const QString good = m_avvio.path(QStringLiteral("with100.ab"));
        // Saved while table 100 is still there; the same document then loses the table and serves
        // for the second file.
        QVERIFY(doc->SalvaInFile(good, false, false));
        QVERIFY(doc->DeleteZelDataUnit(100u));
        // The type no longer answers from the table that went.
        QVERIFY(!type->GetTabIndirizzi());
        // Column 1018 has proposals in a complete address book, and the label guess there is 2.
        // Without the table both must fall back to "no" and 0 instead of using the old pointer.
        QVERIFY(!type->HasSmartFill(100, 0, 1018));
        QCOMPARE(type->GuessTipoEtichetta(), 0);
        const QString bad = m_avvio.path(QStringLiteral("without100.ab"));
        // Refused as a save (the books would not open); written as such a
        // file would lie on disk, for the reader to refuse.
        QVERIFY(!doc->SalvaInFile(bad, false, false));
        // SalvaInFile has just refused this document, so the file is written by a helper that does
        // not go through it.
        QVERIFY(scriviDocumentoDiretto(*doc, bad));
        // doc and type are not used after this point; the checks below work on what is read from
        // the two files.
        m_avvio.rilascia();

        ZelCartella *read = m_avvio.apri(good);
        QVERIFY(read);
        auto *readType = dynamic_cast<ZelRubrica *>(read->GetZelAction());
        QVERIFY(readType);
        QCOMPARE(readType->GetTabIndirizzi(), read->GetTabDati(100));
        QVERIFY(read->GetTabDati(2000));
        QCOMPARE(readType->GetTipoRubrica(), qint32(ZelRubrica::TIPO_INDIRIZZI));
        // A null result is the expected refusal.
        QVERIFY(!m_avvio.apri(bad));
    }

private:
    // Shared by all tests of the class: started in initTestCase, emptied after each row and closed
    // at the end.
    AvvioDocumenti m_avvio;
};

} // namespace zt_zelrubrica

using zt_zelrubrica::TestZelRubrica;
// The using declaration above lets the macro name the class without its namespace. The .moc file
// has to be included below because a class with Q_OBJECT is defined in this .cpp file.
ZEL_TEST(TestZelRubrica)
#include "tst_zelrubrica.moc"
