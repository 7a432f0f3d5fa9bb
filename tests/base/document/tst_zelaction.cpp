// The neutral defaults of the application-type base: what a type that
// replaces no hook answers, the defaults that do real work, and the
// macro-call record.
#include "common/zeltest.h"
#include "base/messages/apptext.h"
#include "base/document/cartellaappdes.h"
#include "base/app/ccmdexecute.h"
#include "base/document/convertto_parametri.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/common/zelpairmodel.h"
#include "system/csystem.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_zelaction {

namespace {

// Fixes the language of the test documents: yesNoList expects the English words Yes and No, so
// leaving the locale out would make that result hang on whatever the options object starts with.
OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return o;
}

// A type that refuses writes in column 7 and completes rows by numbering
// them in the order it sees them.
class RefusingAction : public ZelAction
{
public:
    using ZelAction::ZelAction;
    // The answer here depends on the column alone and the one after a write on the row alone, so
    // one cell can make a single notice fail: row 0, column 7 is refused before and accepted
    // after, while row 3, column 5 is accepted before and refused after.
    bool ChangeNotifyCampoBefore(qint32, qint64, qint32 column) override { return column != 7; }
    bool ChangeNotifyCampoAfter(qint32, qint64 row, qint32) override { return row != 3; }
    void CompletaRiga(qint32 table, TipoRiga &row) override
    {
        // The counter goes up before it is written, so the first row seen for table 103 gets
        // "103/1". It belongs to the action and is not reset between calls: a test that counts
        // from 1 needs a fresh action.
        row.CampoDatiSet(2, QString::number(table) + QLatin1Char('/') + QString::number(++m_seen));
    }
    int m_seen = 0;
};

} // namespace

// Each test builds its own documents and actions on the stack, so the tests share nothing but the
// default locale. The document is declared before its action and therefore outlives it. Hooks that
// can answer without a document are tested on an action built with a null one.
class TestZelAction : public QObject
{
    Q_OBJECT
private slots:
    // The default locale belongs to the whole process, and Qt Test runs this once before the first
    // test. It also covers conversions that build a plain QLocale instead of asking the document.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void neutralDefaults()
    {
        ZelCartella doc(options());
        ZelAction action(&doc, options());
        QCOMPARE(action.GetZelCartella(), &doc);
        // The action knows its document but is not its QObject child, so Qt's parent ownership
        // does not delete it along with the document.
        QVERIFY(action.parent() == nullptr);
        QVERIFY(action.ChangeNotifyCampoBefore(103, 0, 5));
        QVERIFY(action.ChangeNotifyCampoAfter(103, 0, 5));
        // The outer blanks and the decimal comma are there to betray a default that trims or
        // normalises: the cleaning hook gets the text by reference and must hand back the same six
        // characters.
        QString typed = QStringLiteral(" 12,5 ");
        action.ChangeNotifyTestValore_Pulisci(103, 5, typed);
        QVERIFY(action.ChangeNotifyTestValore_Verifica(103, 5, typed));
        QCOMPARE(typed, QStringLiteral(" 12,5 "));
        QVERIFY(!action.HasSmartFill(103, 0, 5));
        QString macroText;
        QVERIFY(!action.EseguiMacroEnabled(macroText, 103, 0, 5));
        // The text is an output parameter; a refusal must leave it as it came in, here empty.
        QVERIFY(macroText.isEmpty());
        StruEseguiMacro macro;
        QVERIFY(!action.EseguiMacro(macro));
        QVERIFY(!action.VerifyLettoTuttoDaFile());
        QVERIFY(!action.CreateAllDataUnits());
        QVERIFY(!action.AggiungiNuoveFunzionalita_EnableCmd());
        // Not every neutral answer is a refusal. Clearing data, the compatibility check and the
        // end-of-merge notice answer true, so a type that replaces none of them does not stop
        // those operations, while the creation and reading checks above answer false.
        QVERIFY(action.CancellaDati(true, true, true));
        QVERIFY(action.VerifyCompatibility(true));
        QVERIFY(action.MergeDatiNotifyEndMerge(nullptr));
        QCOMPARE(action.GetTipoContenutoCampoDati(103, 5), 0);
        QVERIFY(!action.Rinomina_IsAvailable(103, 0, 5));
        QVERIFY(!action.Rinomina(103, 0, 5, QStringLiteral("x")));
        // A null result is the neutral answer here, so a caller has to test the pointer before
        // using it.
        QVERIFY(action.GiornaleCalcola(true) == nullptr);
        QVERIFY(!action.SchedaContoVisualizza(QStringLiteral("1000"), 0));
    }

    void macroRecordDefaults()
    {
        const StruEseguiMacro macro;
        QCOMPARE(macro.tipo, 0);
        QCOMPARE(macro.tabDati, 0);
        // Rows count from 0, so -1 is what tells "no row" from the first one. The same holds for
        // nuovaRiga, whereas nuovaColonna starts at 0 and cannot be tested for a negative value.
        QCOMPARE(macro.riga, qint64(-1));
        QCOMPARE(macro.ncd, 0);
        QVERIFY(macro.testo.isEmpty());
        QCOMPARE(macro.nuovaRiga, qint64(-1));
        QCOMPARE(macro.nuovaColonna, qint64(0));
        QVERIFY(!macro.rigaAggiunta);
    }

    void rowNoticesAnswerAsCellNotices_data()
    {
        QTest::addColumn<qint64>("row");
        QTest::addColumn<qint32>("column");
        QTest::newRow("allowed") << qint64(0) << 5;
        QTest::newRow("refused column") << qint64(0) << 7;
        QTest::newRow("after fails on row 3") << qint64(3) << 5;
        // A notice about a whole row carries a negative number in place of the column: -1 for an
        // inserted row, -2 for a replaced one.
        QTest::newRow("inserted row") << qint64(3) << -1;
        QTest::newRow("replaced row") << qint64(1) << -2;
    }
    void rowNoticesAnswerAsCellNotices()
    {
        QFETCH(qint64, row);
        QFETCH(qint32, column);
        // Only the cell hooks are replaced in this class, so the row hooks called below are those
        // of the base. They can agree with the replaced ones only by calling them virtually: for
        // row 0, column 7 both "before" answers must be false. The plain base action alone could
        // not show this, as a fixed true would pass as well.
        RefusingAction action(nullptr, options());
        ZelAction base(nullptr, options());
        QCOMPARE(action.ChangeNotifyRigaBefore(103, row, column), action.ChangeNotifyCampoBefore(103, row, column));
        QCOMPARE(action.ChangeNotifyRigaAfter(103, row, column), action.ChangeNotifyCampoAfter(103, row, column));
        QCOMPARE(base.ChangeNotifyRigaBefore(103, row, column), base.ChangeNotifyCampoBefore(103, row, column));
        QCOMPARE(base.ChangeNotifyRigaAfter(103, row, column), base.ChangeNotifyCampoAfter(103, row, column));
    }

    void completeEveryRowInOrder()
    {
        RefusingAction action(nullptr, options());
        RigaList rows;
        for (int i = 0; i < 3; ++i) {
            TipoRiga r;
            // Field 1 holds the row's original index, which later proves that completion neither
            // reorders the rows nor drops what they already contain.
            r.CampoDatiSet(1, QString::number(i));
            rows.AddRiga(r, true);
        }
        const RigaList shared = rows; // the completed list is not the shared copy
        // The list hook of the base hands the rows one by one to CompletaRiga. The running number
        // makes the order visible: indexes 0, 1 and 2 must receive 103/1, 103/2 and 103/3.
        action.CompletaRigaList(103, rows);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rows.at(i).CampoDatiGet(1), QString::number(i));
            QCOMPARE(rows.at(i).CampoDatiGet(2), QStringLiteral("103/%1").arg(i + 1));
            QVERIFY(shared.at(i).CampoDatiGet(2).isEmpty());
        }
    }

    void insertChosenText_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("text") << QStringLiteral("Rent");
        QTest::newRow("empty") << QString();
    }
    void insertChosenText()
    {
        QFETCH(QString, chosen);
        ZelAction action(nullptr, options());
        QString cell = QStringLiteral("Re");
        uint cursor = 2;
        // The chosen text replaces the whole cell instead of being inserted at the cursor: "Re"
        // with the cursor at 2 becomes "Rent" with the cursor at 4, not "ReRent". An empty choice
        // clears the cell and puts the cursor at 0.
        action.InsertSmartFillText(103, 0, 4, cell, cursor, chosen);
        QCOMPARE(cell, chosen);
        QCOMPARE(cursor, uint(chosen.size()));
    }

    void yesNoList()
    {
        ZelCartella doc(options());
        ZelAction action(&doc, options());
        ZelPairModel model;
        action.GetSmartFills_Bool(model);
        // The words are stored as keys and the model shows keys only, so what zelGetKey returns is
        // also the visible text.
        QVERIFY(model.isShowOnlyKey());
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.zelGetKey(0), QStringLiteral("Yes"));
        QCOMPARE(model.zelGetKey(1), QStringLiteral("No"));
    }

    void indexKeyOfFileInformation_data()
    {
        QTest::addColumn<QString>("tableXml");
        QTest::addColumn<quint32>("tableType");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("index"); // "=" leaves the output as it was

        const QString sep(CSystem::GetFieldSeparator());
        // Qt Test checks the type of each value against its column: the u suffix is needed for the
        // quint32 column, while plain literals are turned into QString.
        QTest::newRow("not table 1000") << "FileInfo" << 103u << "Data" << "Rows" << false << "=";
        QTest::newRow("other derived table") << "Extract" << 1000u << "Data" << "Rows" << false << "=";
        // True does not mean that an index was written: with both fields empty the call succeeds
        // and the output keeps its old text.
        QTest::newRow("both empty") << "FileInfo" << 1000u << "" << "" << true << "=";
        // An empty section drops out together with its separator, so the key and the id are joined
        // by one separator, not two.
        QTest::newRow("only id") << "FileInfo" << 1000u << "" << "Rows" << true << "key" + sep + "Rows";
        QTest::newRow("section and id") << "FileInfo" << 1000u << "Data" << "Rows" << true
                                        << "key" + sep + "Data" + sep + "Rows";
    }
    void indexKeyOfFileInformation()
    {
        QFETCH(QString, tableXml);
        QFETCH(quint32, tableType);
        QFETCH(QString, section);
        QFETCH(QString, id);
        QFETCH(bool, result);
        QFETCH(QString, index);
        ZelCartella doc(options());
        ZelAction action(&doc, options());
        ZDTabDati table(&doc, tableType);
        table.SetNameXML(tableXml);
        TipoRiga row;
        row.CampoDatiSet(1002, section);
        row.CampoDatiSet(1003, id);
        QString out = QStringLiteral("before");
        QCOMPARE(action.IndexGet(&table, row, QStringLiteral("key"), out), result);
        QCOMPARE(out, index == QLatin1String("=") ? QStringLiteral("before") : index);
        QVERIFY(!action.IndexGet(nullptr, row, QStringLiteral("key"), out));
    }

    void exportWordsOfTheCommandLine_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("type");
        QTest::newRow("html") << "html" << 1;
        QTest::newRow("xml") << "xml" << 2;
        QTest::newRow("excel") << "excel" << 3;
        QTest::newRow("pdf") << "pdf" << 5;
        // 0 is the answer for a word that is not known. The comparison minds the case, so "HTML"
        // gets 0 as well.
        QTest::newRow("csv") << "csv" << 0;
        QTest::newRow("capitals") << "HTML" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void exportWordsOfTheCommandLine()
    {
        QFETCH(QString, word);
        QFETCH(int, type);
        QCOMPARE(ConvertTo_Parametri::GetTipoDaStringa(word), type);
    }

    void exportOfUnknownTypeWritesNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ZelCartella doc(options());
        // The document is placed in the same empty directory as the export target, so a file
        // written beside the document would be noticed too.
        doc.SetNomeFile(dir.filePath(QStringLiteral("books.qv3")));
        ZelAction action(&doc, options());
        CmdExecute_param param;
        param.ExtractParameters_FromOptionTexts(
            {"-cmd=export", "-cmd_p2=csv", "-exportfile=" + dir.filePath(QStringLiteral("out.csv"))});
        // Makes sure that the word reached the parameters; otherwise the refusal below could come
        // from an empty type and not from the unknown one.
        QCOMPARE(param.param2, QStringLiteral("csv"));
        QVERIFY(!action.ArchiviaParam(param));
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void roundingTypeGoesToTheDocument()
    {
        ZelAction orphan(nullptr, options());
        orphan.SetRoundingType(2); // nothing to change, nothing happens
        ZelCartella doc(options());
        ZelAction action(&doc, options());
        const qint32 before = doc.GetArrotonda().GetRoundingType();
        // Picks a type that differs from the current one (2 becomes 3, anything else becomes 2),
        // so the check cannot pass without a real change.
        const qint32 other = before == 2 ? 3 : 2;
        action.SetRoundingType(other);
        QCOMPARE(doc.GetArrotonda().GetRoundingType(), other);
    }

    void memorizedRowsFollowTheirTable()
    {
        ZelCartella doc(options());
        ZelAction action(&doc, options());
        // The tables are made with new and handed to the document; the test does not delete them.
        auto *source = new ZDTabDati(&doc, 103);
        auto *memorized = new ZDTabDati(&doc, ZelDataUnit::TIPO_ESEMPI);
        QVERIFY(doc.AddZelDataUnit(source));
        QVERIFY(doc.AddZelDataUnit(memorized));
        for (int i = 0; i < 2; ++i) {
            TipoRiga r;
            r.CampoDatiSet(1, QStringLiteral("example %1").arg(i));
            // Examples live in a list of their own beside the table's normal rows. The refresh
            // copies them into the normal rows of the table that memorizes them.
            source->GetRigaListEsempi()->AddRiga(r, true);
        }
        // Editing another table's examples: nothing changes.
        memorized->SetEsempiDi(100);
        action.ChangeNotifyWindowBaseEsempi(103);
        QCOMPARE(memorized->GetRigaList()->count(), qint64(0));

        memorized->SetEsempiDi(103);
        // Set on purpose before the refresh, so that the last check of this step shows the refresh
        // clearing the flag: copied examples do not count as an edit.
        memorized->SetModified(true);
        action.ChangeNotifyWindowBaseEsempi(103);
        QCOMPARE(memorized->GetRigaList()->count(), qint64(2));
        QCOMPARE(memorized->GetRigaList()->at(1).CampoDatiGet(1), QStringLiteral("example 1"));
        QVERIFY(!memorized->IsModified());
        // A table number the document does not have: nothing happens.
        action.ChangeNotifyWindowBaseEsempi(999);
        QCOMPARE(memorized->GetRigaList()->count(), qint64(2));
    }
};

} // namespace zt_zelaction

using zt_zelaction::TestZelAction;

// The using declaration above lets the macro take the plain class name. The moc output is included
// after the class because Q_OBJECT stands in a source file, not in a header.
ZEL_TEST(TestZelAction)
#include "tst_zelaction.moc"
