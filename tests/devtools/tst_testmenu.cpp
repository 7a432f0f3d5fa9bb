// The developers' Test menu: the test parameters and their dialog, the
// comparison dialog and the result comparison, the apply-script dialog, a
// run of the regression suite written to a results file, and the tool that
// fills the missing amounts in currency of a double-entry book.
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "common/libriesempio.h"
#include "common/messagetexts.h"
#include "common/whenmodal.h"
#include "devtools/dlgapplicascript.h"
#include "devtools/dlgtestcompare.h"
#include "devtools/dlgtestparam.h"
#include "devtools/memorytest.h"
#include "devtools/testmenu.h"
#include "base/reportview/iview.h"
#include "devtools/testresultsxml.h"
#include "devtools/testsuite.h"
#include "base/document/storiaundo.h"
#include "base/settings/impostazionibase.h"
#include "system/cprogrversion.h"
#include "system/zelclock.h"
#include "system/cstart.h"
#include "ui/zel70.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

// Declared before the tests that fetch them: a declaration after its
// first use is refused by clang.
#include "common/tiporigametatype.h"

namespace zt_testmenu {

namespace {

// The dialogs with their file dialogs answered.
class AnsweredTestParam : public DlgTestParam
{
public:
    using DlgTestParam::DlgTestParam;
    // Both file dialogs return this text. It is empty until a test sets it, and an empty answer
    // stands for a cancelled dialog, which must leave the dialog's fields as they were.
    QString answer;
    // A flat list that grows by two strings per call, caption then start folder, so a single call
    // is compared as a pair such as { "Test", "/start" }.
    QStringList asked;
    using DlgTestParam::UpdateCompare;
    using DlgTestParam::SetOptionsForCompleteTest;

protected:
    QString askExistingFolder(const QString &caption, const QString &start) override
    {
        asked << caption << start;
        return answer;
    }
    QString askOpenFile(const QString &caption, const QString &start) override
    {
        asked << caption << start;
        return answer;
    }
};

// The open-file question is answered from a field instead of on screen. The second string recorded
// for a call is the start folder the dialog has worked out.
class AnsweredCompare : public DlgTestCompare
{
public:
    QString answer;
    QStringList asked;

protected:
    QString askOpenFile(const QString &caption, const QString &start) override
    {
        asked << caption << start;
        return answer;
    }
};

// A folder question adds two strings to the list and a script question three, so a test that reads
// by index must clear the list between two questions.
class AnsweredScript : public DlgApplicaScript
{
public:
    QString answer;
    QStringList asked;

protected:
    QString askFolder(const QString &caption, const QString &start) override
    {
        asked << caption << start;
        return answer;
    }
    QString askScript(const QString &caption, const QString &start, const QString &filter) override
    {
        asked << caption << start << filter;
        return answer;
    }
};

// Takes the items in their order in the list. The text being edited is not part of it and has to
// be compared apart, since an editable box can show a text that is not among its items.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// A double-entry object whose recalculation can also move the result of
// the Totals group "3", as a recalculation of changed amounts would.
bool s_moveResult = false;
// While the flag is false this behaves as the plain double-entry object, so every Book can be
// built with it and a test chooses the moved result by setting the flag later.
class ResultMovingDoppia : public ContDoppia
{
public:
    using ContDoppia::ContDoppia;
    // The real recalculation runs first and the result is overwritten afterwards, so the caller
    // finds the changed total when it compares the result before and after.
    void RicalcolaTutto() override
    {
        ContDoppia::RicalcolaTutto();
        if (!s_moveResult)
            return;
        ZDTabDati *totals = GetTabTotali();
        qint64 pos = -1;
        // Looks for the row whose column 1010 holds "3". When there is none, the position stays
        // negative or the search fails, and the totals are left as calculated.
        if (totals->TrovaRiga(1010, QStringLiteral("3"), pos) && pos >= 0) {
            TipoRiga row;
            totals->RigaGet(pos, row);
            // The amount is replaced by a fixed 1.00 in the row read above, and RigaSet puts the
            // row back at the same position. A test needs a real result other than 1.00 for this
            // to count as a change.
            row.CampoDatiSet(1025, QStringLiteral("1.00"));
            totals->GetRigaList()->RigaSet(pos, row);
        }
    }
};
// Handed to LibroConta, which calls for the accounting object through it in place of the usual
// one. It returns a new object made with the document and options it was given.
ContBase *makeMoving(ZelCartella *doc, const OpzioniCreaCartella &o)
{
    return new ResultMovingDoppia(doc, o);
}

// A multi-currency book, basic currency CHF: accounts 1000 and 2000 without
// a currency of their own, 1100 in EUR, 1200 in CHF; the transactions as
// given (date, description, debit, credit, amount, currency, amount in
// currency).
struct Book
{
    // The flag chooses between 120 and 100 for the second number of the book type. With 100 the
    // exchange rates are not filled either, and the fill tool refuses the book.
    explicit Book(bool multiCurrency = true)
        : b(100, multiCurrency ? 120 : 100, false, makeMoving)
    {
        // Column 1050 holds the account's currency. It is left out for 1000, 2000 and 3000, so the
        // data tells an account without a currency from 1200, which names the basic one.
        b.set(ContBase::TAB_CONTI,
              { rigaConta({ { 1011, "1000" }, { 1012, "Cash" }, { 1013, "1" } }),
                rigaConta({ { 1011, "1100" }, { 1012, "Bank EUR" }, { 1013, "1" }, { 1050, "EUR" } }),
                rigaConta({ { 1011, "1200" }, { 1012, "Bank CHF" }, { 1013, "1" }, { 1050, "CHF" } }),
                rigaConta({ { 1011, "2000" }, { 1012, "Capital" }, { 1013, "2" } }),
                rigaConta({ { 1011, "3000" }, { 1012, "Costs" }, { 1013, "3" } }) });
        if (multiCurrency)
            b.set(ContBase::TAB_CAMBI, { rigaConta({ { 1011, "EUR" }, { 1012, "Euro" }, { 1013, "1" }, { 1014, "0.95" } }) });
        // Recalculated once all tables are in place, so the book starts from calculated totals
        // even before it has transactions.
        b.ricalcolaTutto(false);
    }
    // Writes the rows and recalculates, so the cells read afterwards include what the book itself
    // completes. Tests that expect an exact number of undo steps, such as oneUndoRestoresEveryRow,
    // rely on this leaving the undo history empty.
    void transactions(const QList<TipoRiga> &rows)
    {
        b.set(ContBase::TAB_MOVIMENTI, rows);
        b.ricalcolaTutto(false);
    }
    // Reads from the transactions table by row position from 0 and column number. The tests use
    // 1370 for the currency and 1371 for the amount in currency.
    QString cell(qint64 row, qint32 ncd) const { return b.cella(ContBase::TAB_MOVIMENTI, row, ncd); }
    StoriaUndo *undo() const { return b.doc->GetStoriaUndo(); }
    LibroConta b;
};

// Columns 1350 and 1351 take the debit and credit accounts, 1352 the amount, 1370 the currency and
// 1371 the amount in currency. The last two default to empty text, which is the state the tool
// looks for. Date and description are the same in every row.
TipoRiga mov(const char *debit, const char *credit, const char *amount, const char *currency = "",
             const char *amountCurrency = "")
{
    return rigaConta({ { 1010, "20260105" }, { 1012, "Entry" }, { 1350, debit }, { 1351, credit }, { 1352, amount },
                       { 1370, currency }, { 1371, amountCurrency } });
}

// Joins the collected messages into one text, so a test can search for a phrase without knowing
// which message holds it or how many came before.
QString lastMessages()
{
    return messageTexts().join(QLatin1Char('\n'));
}

// Two suites for a run: one passes and reports a value and a timing, one
// fails a function and skips another.
class MenuFixtureA : public QObject
{
    Q_OBJECT
signals:
    // The run listens for this signal and stores the value under the running function's key with
    // key2 added: "total" sent from sums() becomes "MenuFixtureA::sums/total". An empty key3 adds
    // nothing to the key.
    void addResult(const QString &value, const QString &key2, const QString &key3);
private slots:
    void sums()
    {
        emit addResult(QStringLiteral("42"), QStringLiteral("total"), QString());
        // The "!INFO_" prefix marks a value that is listed in a comparison but not counted as a
        // difference. The text is constant, so two runs give the same timing and the expected file
        // can be exact.
        emit addResult(QStringLiteral("17 ms"), QStringLiteral("!INFO_time"), QString());
        QCOMPARE(40 + 2, 42);
    }
    void texts() { QCOMPARE(QStringLiteral("a") + "b", QStringLiteral("ab")); }
};

// The failure is intended. It stays in the child process, where it becomes an entry of the results
// file and does not fail the parent's own run.
class MenuFixtureB : public QObject
{
    Q_OBJECT
private slots:
    void broken() { QCOMPARE(1 + 1, 3); }
    void elsewhere() { QSKIP("not here"); }
};

// Runs the suite in a child, as the menu does after its dialog: "--run-test-menu
// <test folder> <test name> [compare file]". Prints the summary.
int runTestMenuChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Code 2 means too few arguments, so it can't be mistaken for the 1 given when the run itself
    // is refused.
    if (argc < 4)
        return 2;
    CStart start;
    ToolMgr::msgMgr = new MsgMgr;
    ToolMgr::msgMgr->SetTestMode(true);
    // The fixtures are registered here, inside the child, so the parent does not run their failing
    // function as one of its own tests.
    TestSuite::registerTest(QStringLiteral("MenuFixtureA"), TestSuite::Unit, [] { return new MenuFixtureA; });
    TestSuite::registerTest(QStringLiteral("MenuFixtureB"), TestSuite::Unit, [] { return new MenuFixtureB; });
    TestParam param;
    param.m_testDir = QString::fromLocal8Bit(argv[2]);
    param.m_testName = QString::fromLocal8Bit(argv[3]);
    // The wildcard selects both fixtures by their common beginning and keeps the run to them
    // whatever else is registered.
    param.m_filter = QStringLiteral("MenuFixture*");
    // The comparison is on only when a fifth argument is present. A bare name such as "old.xml" is
    // enough, because the run finds it among the results of the test folder.
    if (argc > 4) {
        param.m_compareResults = true;
        param.m_compareFile = QString::fromLocal8Bit(argv[4]);
    }
    QString summary;
    const bool ok = TestMenu::EseguiTest(param, &summary);
    // The parent searches for the prefixes "summary:" and "messages:", so the two places where the
    // counts appear can be checked apart.
    std::printf("summary: %s\n", qPrintable(summary));
    std::printf("messages: %s\n", qPrintable(lastMessages()));
    // Standard output goes to a pipe here and is buffered. Flushing sends the text before the
    // application objects are destroyed, so it arrives even if their end goes wrong.
    std::fflush(stdout);
    // The value says whether the run was carried out, not whether its tests passed: the fixture's
    // failed function still gives 0, while a missing folder or name gives 1.
    return ok ? 0 : 1;
}

// Starts this same executable with the option that leads to runTestMenuChild. The text returned is
// standard output followed by standard error, so its order is not that of writing. A child that
// crashed gives the code -1.
QString runChild(const QStringList &args, int *code)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), QStringList{ QStringLiteral("--run-test-menu") } + args);
    // The value -1 removes the 30 second limit that waitForFinished has by default.
    child.waitForFinished(-1);
    *code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
}

// A file that can't be opened gives a marker instead of an empty text, so a missing file is
// visible in a failed comparison and can't equal an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

} // namespace

// The tests share process-wide state: the settings, the clock, the message list and s_moveResult.
// initTestCase sets up the settings folder and the clock once, and init brings the rest back to a
// known state before every function and every data row. A test that changes other global state has
// to restore it itself.
class tst_TestMenu : public QObject
{
    Q_OBJECT

private:
    // A member, so the folder exists as long as the test object and is deleted with it. A local
    // folder in initTestCase would be gone before the first test wrote to it.
    QTemporaryDir m_settingsDir;

    QSettings testSettings()
    {
        return QSettings(); // the test's own folder (initTestCase)
    }

private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        // QSettings::setPath does not affect objects that already exist, so the paths are set
        // before any test creates its settings. Both formats are redirected, since the path is
        // kept for each format separately.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
        // Freezes the date at 9 March 2026, which is where the "20260309" in the expected names of
        // proposals() comes from.
        ZelClock::setFixed(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    }
    void cleanupTestCase() { ZelClock::reset(); }
    void init()
    {
        // Cleared before each test so that the exact key counts, 11 and 7, hold and no history
        // comes over from another test.
        QSettings().clear();
        // Messages and their display state would otherwise carry over, and searches in
        // lastMessages() or counts of 0 would depend on the order of the tests.
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::msgMgr->SetMsgDisplay(false);
        s_moveResult = false;
    }

    // ---- TestParam ----------------------------------------------------

    void paramKeysRoundTrip()
    {
        TestParam p;
        p.m_testDir = "/data/tests";
        p.m_testSubdir = "BASE/;";
        p.m_filter = "TestCDate";
        p.m_options = "1";
        p.m_testName = "MAC_1";
        p.m_compareResults = true;
        p.m_compareFile = "old.xml";
        p.m_compareOnlyTestedKeys = true;
        p.m_groupMainKeys = true;
        QSettings s;
        p.SaveSettingsTo(s);
        // Nine fields are set above, and the two histories, of filters and of compare files, are
        // saved beside them: 9 + 2 = 11. A new saved field has to raise this number and join the
        // list below.
        QCOMPARE(s.allKeys().size(), 11);
        for (const char *key : { "TestDir", "TestSubdir", "TestFilter", "TestFilterHistory", "TestOptions", "TestName",
                                 "CompareResults", "CompareFile", "CompareFilesHistory", "CompareOnlyTestedKeys",
                                 "CompareGroupMainKeys" })
            QVERIFY2(s.contains(QLatin1String(key)), key);
        TestParam q;
        q.ReadSettingsFrom(s);
        QCOMPARE(q.m_testDir, p.m_testDir);
        QCOMPARE(q.m_testSubdir, p.m_testSubdir);
        QCOMPARE(q.m_filter, p.m_filter);
        // The options were written but not read back: lost between runs.
        QCOMPARE(q.m_options, QStringLiteral("1"));
        QCOMPARE(q.m_testName, p.m_testName);
        QVERIFY(q.m_compareResults && q.m_compareOnlyTestedKeys && q.m_groupMainKeys);
        // Nothing was put in the histories by hand: saving adds the current filter and compare
        // file to them, and the second record reads them back.
        QCOMPARE(q.GetLastUsedFilters(), QStringList{ "TestCDate" });
        QCOMPARE(q.GetLastUsedCompareFiles(), QStringList{ "old.xml" });
    }

    // With no keys stored, reading leaves the flags at the value the record already has, while a
    // text becomes empty. The three flags and the name below start with values that tell the two
    // behaviours apart.
    void paramMissingFlagsKeepTheirValue()
    {
        QSettings s;
        TestParam q;
        q.m_compareResults = true;
        q.m_groupMainKeys = true;
        q.m_testName = "kept?";
        q.ReadSettingsFrom(s);
        QVERIFY(q.m_compareResults);
        QVERIFY(q.m_groupMainKeys);
        QVERIFY(!q.m_compareOnlyTestedKeys);
        // The name was set before reading and is gone afterwards, unlike the flags.
        QCOMPARE(q.m_testName, QString());
    }

    // The newest entry goes first, a known one moves to the front instead of being doubled, an
    // empty one is ignored and the list holds at most eight. With 1 to 8 stored, adding 9 puts it
    // in front and drops 8, the last.
    void addToHistory_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first") << QStringList() << "a" << QStringList{ "a" };
        QTest::newRow("newest first") << QStringList{ "a", "b" } << "c" << QStringList{ "c", "a", "b" };
        QTest::newRow("duplicate moves") << QStringList{ "a", "b", "c" } << "c" << QStringList{ "c", "a", "b" };
        QTest::newRow("empty ignored") << QStringList{ "a" } << "" << QStringList{ "a" };
        QTest::newRow("ninth drops oldest") << QStringList{ "1", "2", "3", "4", "5", "6", "7", "8" } << "9"
                                           << QStringList{ "9", "1", "2", "3", "4", "5", "6", "7" };
        QTest::newRow("case matters") << QStringList{ "A" } << "a" << QStringList{ "a", "A" };
    }
    void addToHistory()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, text);
        QFETCH(QStringList, after);
        // The list is changed in place, so the variable named "before" holds the result from here
        // on.
        TestParam::AddToHistory(before, text);
        QCOMPARE(before, after);
    }

    // One record is saved nine times, so its own history grows with each save. F1, the first one
    // added, is the one that falls out when F9 comes in.
    void nineFiltersKeepTheLastEight()
    {
        TestParam p;
        QSettings s;
        for (int i = 1; i <= 9; ++i) {
            p.m_filter = QStringLiteral("F%1").arg(i);
            p.SaveSettingsTo(s);
        }
        TestParam q;
        q.ReadSettingsFrom(s);
        QCOMPARE(q.GetLastUsedFilters(), (QStringList{ "F9", "F8", "F7", "F6", "F5", "F4", "F3", "F2" }));
    }

    // Appending differs from adding: entries go to the end and the limit of eight does not apply.
    void appendToUsedFilters()
    {
        TestParam p;
        for (int i = 0; i < 9; ++i)
            TestParam::AppendToHistory(p.m_filterHistory, QStringLiteral("H%1").arg(i));
        // Of the four texts, the empty one and the second "A" are skipped, so nine entries become
        // 9 + 2 = 11.
        p.AppendToUsedFilters({ "A", "", "A", "B" });
        QCOMPARE(p.GetLastUsedFilters().size(), 11);
        QCOMPARE(p.GetLastUsedFilters().mid(9), (QStringList{ "A", "B" }));
        // Both texts are already in the list, one from each group added above, so the size stays
        // at 11.
        p.AppendToUsedFilters({ "H0", "B" });
        QCOMPARE(p.GetLastUsedFilters().size(), 11);
    }

    // ---- DlgTestParam --------------------------------------------------

    void paramDialogForm()
    {
        TestParam p;
        DlgTestParam d(p);
        QCOMPARE(d.windowTitle(), QStringLiteral("Test"));
        QCOMPARE(d.label->text(), QStringLiteral("Input directory"));
        QCOMPARE(d.label_2->text(), QStringLiteral("Input sub-directory (BASE/ ed ev. classe Test Unit nel filtro)"));
        QCOMPARE(d.label_5->text(), QStringLiteral("Filtro (nome file o test; '!' per escludere, es.: !TestBigData)"));
        QCOMPARE(d.label_3->text(), QStringLiteral("Options (1 = non chiudi file)"));
        QCOMPARE(d.label_4->text(), QStringLiteral("Test name"));
        QCOMPARE(d.label_6->text(), QStringLiteral("Compare file"));
        QCOMPARE(d.compareResultsGroupBox->title(), QStringLiteral("Compare"));
        QVERIFY(d.compareResultsGroupBox->isCheckable());
        // The Reset button has to exist before resetSelectsFirstItems can click it through this
        // same lookup.
        QVERIFY(d.buttonBox->button(QDialogButtonBox::Reset));
        QCOMPARE(d.buttonBox->toolTip(), QStringLiteral("Imposta opzioni per test completo"));
        // buddy() returns a plain widget pointer, and QCOMPARE wants the same type on both sides,
        // hence the cast.
        QCOMPARE(d.label_4->buddy(), static_cast<QWidget *>(d.testNameComboBox));
    }

    // A text beginning with one of the two special runs gives a fixed ending, whatever follows it.
    // Otherwise each part between semicolons is put in lower case behind an underscore, and a
    // slash inside it becomes a hyphen: "BASE/;Cash/Sub;" gives "_base" and "_cash-sub". The
    // special names are recognised in capitals only, so "complete_test" is treated as a folder.
    void postfix_data()
    {
        QTest::addColumn<QString>("subdir");
        QTest::addColumn<QString>("postfix");
        QTest::newRow("complete") << "COMPLETE_TEST/x" << "_complete";
        QTest::newRow("quick") << "QUICK_TEST;" << "_veloce";
        QTest::newRow("empty") << "" << "_";
        QTest::newRow("base") << "BASE/;" << "_base";
        QTest::newRow("two folders") << "BASE/;Cash/Sub;" << "_base_cash-sub";
        QTest::newRow("case-sensitive") << "complete_test" << "_complete_test";
    }
    void postfix()
    {
        QFETCH(QString, subdir);
        QFETCH(QString, postfix);
        TestParam p;
        DlgTestParam d(p);
        d.inputSubdirectryComboBox->setEditText(subdir);
        QCOMPARE(d.OutputFileNamePostfix(), postfix);
    }

    void proposals()
    {
        TestParam p;
        AnsweredTestParam d(p);
        // Read from the program, so the expected names stay right when the version changes.
        const QString v = CProgrVersion::GetCurrentVersionString();
        // Empty remembered name: five items, the last empty.
        QCOMPARE(items(d.testNameComboBox),
                 (QStringList{ "MAC_" + v + "_20260309_", "MAC_" + v + "_20260309__temp", "MAC_" + v + "_", "MAC_" + v, "" }));
        // The proposals are offered but none is chosen: the text stays the remembered name, here
        // empty. The second item shows two underscores because the postfix of an empty sub-folder
        // is itself "_", with "_temp" after it.
        QCOMPARE(d.testNameComboBox->currentText(), QString());
        // Changing the sub-folder builds the names again with the new postfix and also puts the
        // first of them in the text, replacing what was there.
        d.inputSubdirectryComboBox->setEditText("COMPLETE_TEST");
        QCOMPARE(items(d.testNameComboBox).mid(0, 2),
                 (QStringList{ "MAC_" + v + "_20260309_complete", "MAC_" + v + "_20260309_complete_temp" }));
        QCOMPARE(d.testNameComboBox->currentText(), "MAC_" + v + "_20260309_complete");
    }

    // The remembered name takes the fifth place, the one that is empty in proposals(), and is the
    // text shown at the start.
    void rememberedNameIsOffered()
    {
        TestParam p;
        p.m_testName = "mine";
        DlgTestParam d(p);
        QCOMPARE(d.testNameComboBox->count(), 5);
        QCOMPARE(d.testNameComboBox->itemText(4), QStringLiteral("mine"));
        QCOMPARE(d.testNameComboBox->currentText(), QStringLiteral("mine"));
    }

    // The comparison is switched off for the exact text "BASE/;" and on for any other tested here,
    // even for "BASE/" without the semicolon.
    void compareFollowsSubfolder_data()
    {
        QTest::addColumn<QString>("subdir");
        QTest::addColumn<bool>("checked");
        QTest::newRow("base") << "BASE/;" << false;
        QTest::newRow("other") << "BASE/" << true;
        QTest::newRow("empty") << "" << true;
    }
    void compareFollowsSubfolder()
    {
        QFETCH(QString, subdir);
        QFETCH(bool, checked);
        TestParam p;
        // Starts from the opposite state, so the expected one can't be there by chance.
        p.m_compareResults = !checked;
        DlgTestParam d(p);
        // Another text goes in first, so the next line is a real change. In the "empty" row the
        // box is already empty, and setting an empty text again would change nothing.
        d.inputSubdirectryComboBox->setEditText(subdir + "x");
        d.inputSubdirectryComboBox->setEditText(subdir);
        QCOMPARE(d.compareResultsGroupBox->isChecked(), checked);
    }

    void okWritesRecordCancelDoesNot()
    {
        TestParam p;
        p.m_filter = "old";
        p.m_filterHistory = QStringList{ "h1", "h2" };
        {
            DlgTestParam d(p);
            // The list begins with an empty item, followed by the history. The record's filter
            // "old" is shown as text without being one of the items.
            QCOMPARE(items(d.filtroUnitTestingComboBox), (QStringList{ "", "h1", "h2" }));
            QCOMPARE(d.filtroUnitTestingComboBox->currentText(), QStringLiteral("old"));
            d.filtroUnitTestingComboBox->setEditText("new");
            d.inputDirectoryComboBox->setEditText("/tests");
            // The click has to be arranged before exec(), which does not return until the dialog
            // is closed. The callback receives the modal dialog and presses the button from inside
            // its event loop.
            ZelTestUi::whenModal([](QWidget *w) { static_cast<DlgTestParam *>(w)->buttonBox->button(QDialogButtonBox::Cancel)->click(); });
            QCOMPARE(d.exec(), int(QDialog::Rejected));
            QCOMPARE(p.m_filter, QStringLiteral("old"));
            // The same dialog is opened a second time. The texts typed before the cancel are still
            // in it, so OK writes them to the record.
            ZelTestUi::whenModal([](QWidget *w) { static_cast<DlgTestParam *>(w)->buttonBox->button(QDialogButtonBox::Ok)->click(); });
            QCOMPARE(d.exec(), int(QDialog::Accepted));
        }
        // Read after the dialog is gone, so the values are those of the record itself.
        QCOMPARE(p.m_filter, QStringLiteral("new"));
        QCOMPARE(p.m_testDir, QStringLiteral("/tests"));
    }

    void resetSelectsFirstItems()
    {
        TestParam p;
        p.m_options = "1";
        AnsweredTestParam d(p);
        // The list is filled after the dialog was built from the record, and the record's option
        // "1" is still the one selected.
        d.SetListaOpzioni({ "", "1" });
        QCOMPARE(d.optionsComboBox->currentText(), QStringLiteral("1"));
        d.inputSubdirectryComboBox->addItems({ "COMPLETE_TEST", "BASE/;" });
        // Moves away from the first item, so the reset has something to put back.
        d.inputSubdirectryComboBox->setCurrentIndex(1);
        d.compareOnlyTestedInputFilesCheckBox->setChecked(true);
        d.groupMainKeysCheckBox->setChecked(true);
        d.testNameComboBox->setEditText("typed");
        d.buttonBox->button(QDialogButtonBox::Reset)->click();
        QCOMPARE(d.inputSubdirectryComboBox->currentText(), QStringLiteral("COMPLETE_TEST"));
        QCOMPARE(d.optionsComboBox->currentText(), QString());
        // The typed name is replaced as well: going back to COMPLETE_TEST proposes a new name,
        // which ends with that run's postfix.
        QVERIFY(d.testNameComboBox->currentText().endsWith("_complete"));
        QVERIFY(!d.compareOnlyTestedInputFilesCheckBox->isChecked());
        QVERIFY(!d.groupMainKeysCheckBox->isChecked());
    }

    // The lists replace the items; the record's folder or sub-folder stays
    // the text, an empty one leaves the list's first item.
    void folderLists_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("subdir");
        QTest::addColumn<QString>("dirText");
        QTest::addColumn<QString>("subdirText");
        QTest::newRow("record's") << "/mine" << "Cash/;" << "/mine" << "Cash/;";
        QTest::newRow("none") << "" << "" << "/one" << "BASE/;";
    }
    void folderLists()
    {
        QFETCH(QString, dir);
        QFETCH(QString, subdir);
        QFETCH(QString, dirText);
        QFETCH(QString, subdirText);
        TestParam p;
        p.m_testDir = dir;
        p.m_testSubdir = subdir;
        AnsweredTestParam d(p);
        // These items must disappear when the lists are set, which shows that the lists replace
        // and do not append.
        d.inputDirectoryComboBox->addItem("stale");
        d.inputSubdirectryComboBox->addItem("stale");
        d.SetListaDirectory({ "/one", "/two" });
        d.SetListaSubDirectory({ "BASE/;", "COMPLETE_TEST" });
        QCOMPARE(items(d.inputDirectoryComboBox), (QStringList{ "/one", "/two" }));
        QCOMPARE(items(d.inputSubdirectryComboBox), (QStringList{ "BASE/;", "COMPLETE_TEST" }));
        QCOMPARE(d.inputDirectoryComboBox->currentText(), dirText);
        QCOMPARE(d.inputSubdirectryComboBox->currentText(), subdirText);
        // The texts reach the record on OK.
        d.buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(p.m_testDir, dirText);
        QCOMPARE(p.m_testSubdir, subdirText);
    }

    // What the Test menu offers: the test folder's own folders after the
    // three runs, its results folder left out.
    void offeredFolders()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // The folders are created out of order. In the result BASE appears once, as the first run
        // with its "/;" ending, and the others follow sorted with the same ending.
        for (const char *name : { "Cash", "results", "BASE", "Accounts" })
            QVERIFY(QDir(tmp.path()).mkdir(QString::fromLatin1(name)));
        TestParam p;
        p.m_testDir = tmp.path();
        QCOMPARE(TestMenu::SottoCartelleTest(p),
                 (QStringList{ "BASE/;", "COMPLETE_TEST", "QUICK_TEST", "Accounts/;", "Cash/;" }));
        // The record's own folder is proposed first.
        QCOMPARE(TestMenu::CartelleTest(p).value(0), tmp.path());
        // Without a test folder there are no sub-folders to list, so the three runs remain and no
        // empty path is offered as a folder.
        p.m_testDir.clear();
        QCOMPARE(TestMenu::SottoCartelleTest(p).size(), 3);
        QVERIFY(!TestMenu::CartelleTest(p).contains(QString()));
    }

    void browseFolderAndFile()
    {
        TestParam p;
        p.m_testDir = "/start";
        p.m_compareResults = true; // the compare file's button is in the group
        AnsweredTestParam d(p);
        // The answer is still empty, so this click stands for a cancelled dialog. The question
        // must start from the folder shown in the box, and that text must survive.
        d.browseInputDirButton->click();
        QCOMPARE(d.asked, (QStringList{ "Test", "/start" }));
        QCOMPARE(d.inputDirectoryComboBox->currentText(), QStringLiteral("/start")); // cancelled
        d.answer = "/chosen";
        d.browseInputDirButton->click();
        QCOMPARE(d.inputDirectoryComboBox->currentText(), QStringLiteral("/chosen"));
        d.answer = "/r/old.xml";
        d.browseCompareFileButton->click();
        QCOMPARE(d.compareFileComboBox->currentText(), QStringLiteral("/r/old.xml"));
    }

    // ---- DlgTestCompare, DlgOpenDirExt ---------------------------------

    void compareDialogSettings()
    {
        QSettings s;
        {
            DlgTestCompare d;
            QCOMPARE(d.windowTitle(), QStringLiteral("Compare test results"));
            d.ReadSettingsFrom(s);
            QCOMPARE(d.InputFileName(), QString());
            QCOMPARE(d.OutputFileName(), QString());
            QVERIFY(!d.CompareOnlyTestedKeys() && !d.GroupMainKeys());
            d.compareWithFileComboBox->setEditText("old.xml");
            d.compareOnlyTestedInputFilesCheckBox->setChecked(true);
            // Saved twice in a row on purpose: the histories below must hold each text once.
            d.SaveSettingsTo(s); // an empty results text too
            d.SaveSettingsTo(s);
        }
        QCOMPARE(s.allKeys().size(), 7);
        // Here an empty results text is kept in the history as an entry, while the parameters' own
        // AddToHistory ignores an empty one.
        QCOMPARE(s.value("ResultFilesHistory").toStringList(), QStringList{ "" });
        QCOMPARE(s.value("CompareFilesHistory").toStringList(), QStringList{ "old.xml" });
        QCOMPARE(s.value("CompareOnlyTestedKeys").toBool(), true);
        // A new dialog proves that the values come from the settings and not from the fields of
        // the first one.
        DlgTestCompare again;
        again.ReadSettingsFrom(s);
        QCOMPARE(again.CompareFileName(), QStringLiteral("old.xml"));
        QVERIFY(again.CompareOnlyTestedKeys());
    }

    // This history has the same order as the one of the parameters but holds five entries: adding
    // r6 drops r1. Adding r3 again moves it to the front and drops nothing.
    void compareHistoryKeepsFive()
    {
        QStringList list;
        for (int i = 1; i <= 6; ++i)
            DlgTestCompare::AddToHistory(list, QStringLiteral("r%1").arg(i));
        QCOMPARE(list, (QStringList{ "r6", "r5", "r4", "r3", "r2" }));
        DlgTestCompare::AddToHistory(list, "r3");
        QCOMPARE(list, (QStringList{ "r3", "r6", "r5", "r4", "r2" }));
    }

    // The folder is taken from the present differences name and the rest from the results name,
    // without its folder and its last extension: "/r/a.b.xml" gives "a.b", then "a.b_diff.txt".
    // With no folder to keep, the name begins with "./".
    void diffNameFollowsResults_data()
    {
        QTest::addColumn<QString>("diff");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder kept") << "out/old_diff.txt" << "run.xml" << "out/run_diff.txt";
        QTest::newRow("no folder") << "" << "/r/a.b.xml" << "./a.b_diff.txt";
        QTest::newRow("absolute") << "/tmp/x.txt" << "dir/new" << "/tmp/new_diff.txt";
    }
    void diffNameFollowsResults()
    {
        QFETCH(QString, diff);
        QFETCH(QString, results);
        QFETCH(QString, expected);
        DlgTestCompare d;
        d.outputFileLineEdit->setText(diff);
        // The name is typed key by key, so the differences name follows every partial text on the
        // way. The folder has to be kept through all these steps, which is why the differences
        // name is set before.
        QTest::keyClicks(d.inputFileComboBox->lineEdit(), results);
        QCOMPARE(d.OutputFileName(), expected);
    }

    void browseDifferencesRelativeToResults()
    {
        QTemporaryDir dir;
        AnsweredCompare d;
        d.inputFileComboBox->setEditText(dir.filePath("run.xml"));
        // The folder "missing" does not exist, so the question has to start from the folder of the
        // results file instead.
        d.outputFileLineEdit->setText("missing/x.txt");
        d.answer = dir.filePath("chosen.txt");
        d.browseOutputFileButton->click();
        QCOMPARE(d.asked.value(1), dir.path());
        // A file chosen beside the results is stored by its name relative to them, without the
        // folder.
        QCOMPARE(d.OutputFileName(), QStringLiteral("chosen.txt"));
    }

    void openDirExtSwitchesMode()
    {
        QTemporaryDir dir;
        // A real file is needed, because the mode depends on whether the path names a folder or a
        // file.
        QFile file(dir.filePath("a.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        DlgOpenDirExt d(nullptr, "Pick", dir.path(), QString());
        // The signal is emitted by hand, so the change of mode can be followed without showing the
        // dialog and selecting entries in it.
        emit d.currentChanged(dir.path());
        QCOMPARE(d.fileMode(), QFileDialog::Directory);
        emit d.currentChanged(file.fileName());
        QCOMPARE(d.fileMode(), QFileDialog::AnyFile);
    }

    // ---- comparison of result files -------------------------------------

    void comparison_data()
    {
        QTest::addColumn<bool>("onlyTested");
        QTest::addColumn<bool>("group");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("lines");
        const QString h = "key\tresult\tcompared";
        const QString info = "# information, not counted";
        const QString infoLine = "A::f/!INFO_t\t5 ms\t9 ms";
        QTest::newRow("plain") << false << false << 4
                               << QStringList{ h, "A::f\tfail\tpass", "A::f/v\t2\t1", "A::new\tpass\t(missing)",
                                               "B::g\t(missing)\tpass", info, infoLine };
        QTest::newRow("only tested") << true << false << 3
                                     << QStringList{ h, "A::f\tfail\tpass", "A::f/v\t2\t1", "A::new\tpass\t(missing)",
                                                     info, infoLine };
        QTest::newRow("grouped") << false << true << 4
                                 << QStringList{ h, "A::f\tfail\tpass", "A::f/v\t2\t1", "# only in the results",
                                                 "A::new\tpass\t(missing)", "# only in the compared file",
                                                 "B::g\t(missing)\tpass", info, infoLine };
    }
    void comparison()
    {
        QFETCH(bool, onlyTested);
        QFETCH(bool, group);
        QFETCH(int, count);
        QFETCH(QStringList, lines);
        using namespace TestResultsXml;
        // A test entry holds a verdict and a value entry a reported value. The flag is what tells
        // them apart.
        auto test = [](const char *v) { Entry e; e.result = v; return e; };
        auto value = [](const char *v) { Entry e; e.isValue = true; e.result = v; return e; };
        // A::same has the same verdict on both sides and must not appear in the lines. The
        // "!INFO_" value differs but is listed apart, after the counted ones.
        Entries now{ { "A::f", test("fail") }, { "A::same", test("pass") }, { "A::f/v", value("2") },
                     { "A::f/!INFO_t", value("5 ms") }, { "A::new", test("pass") } };
        Entries before{ { "A::f", test("pass") }, { "A::same", test("pass") }, { "A::f/v", value("1") },
                        { "A::f/!INFO_t", value("9 ms") }, { "B::g", test("pass") } };
        const Comparison c = Compare(now, before, onlyTested, group);
        QCOMPARE(c.differences, count);
        QCOMPARE(c.lines, lines);
    }

    void damagedResultsFileIsRefused()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath("good.xml");
        // A file without entries is still a valid results file, so the refusal below comes from
        // the other file.
        QVERIFY(TestResultsXml::Write(good, {}));
        const QString bad = dir.filePath("bad.xml");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The elements are never closed, so the text begins like a results file and breaks off in
        // the middle.
        f.write("<testresults><test key=\"A::f\" verdict=\"pass\">");
        f.close();
        const QString diff = dir.filePath("diff.txt");
        QString error;
        // A refusal gives -1, which can't be confused with 0, the count of two equal files. The
        // error names the damaged file, and no differences file is left behind.
        QCOMPARE(TestMenu::ConfrontaRisultati(good, bad, diff, false, false, &error), -1);
        QVERIFY2(error.contains("bad.xml"), qPrintable(error));
        QVERIFY(!QFile::exists(diff));
        // The differences never replace a compared file.
        QCOMPARE(TestMenu::ConfrontaRisultati(good, good, good, false, false, &error), -1);
        // The file was given as results, compared file and differences file at once. That it can
        // still be read as results shows it was not overwritten.
        TestResultsXml::Entries read;
        QVERIFY(TestResultsXml::Read(good, &read));
    }

    // A run of two suites writes the results file, which xmllint reads; a
    // second run compared with a hand-altered copy gives the differences.
    void runWritesAndCompares()
    {
        QTemporaryDir dir;
        int code = -1;
        QString log = runChild({ dir.path(), "first" }, &code);
        // The code is 0 although one function fails: the run counts as done once its results are
        // written.
        QVERIFY2(code == 0, qPrintable(log));
        QVERIFY2(log.contains("summary: 2 passed, 1 failed, 1 skipped"), qPrintable(log));
        QVERIFY2(log.contains("messages: 2 passed, 1 failed, 1 skipped"), qPrintable(log));
        const QString results = dir.filePath("results/first.xml");
        QProcess lint;
        // The program xmllint has to be installed where the test runs. With "--noout" it prints
        // errors only, so its error output must be empty.
        lint.start("xmllint", { "--noout", results });
        QVERIFY(lint.waitForFinished(-1));
        QCOMPARE(lint.exitCode(), 0);
        QCOMPARE(lint.readAllStandardError(), QByteArray());
        TestResultsXml::Entries entries;
        QVERIFY(TestResultsXml::Read(results, &entries));
        // The keys come sorted, and "!INFO_time" stands before "total" because "!" sorts before
        // letters. A skipped function has its entry too.
        QCOMPARE(entries.keys(), (QStringList{ "MenuFixtureA::sums", "MenuFixtureA::sums/!INFO_time",
                                               "MenuFixtureA::sums/total", "MenuFixtureA::texts",
                                               "MenuFixtureB::broken", "MenuFixtureB::elsewhere" }));
        QCOMPARE(entries.value("MenuFixtureB::broken").result, QStringLiteral("fail"));
        QCOMPARE(entries.value("MenuFixtureA::sums/total").result, QStringLiteral("42"));

        // The hand-altered copy: another total, a pass where the run failed,
        // a timing, a function the run does not have, one it has removed.
        QByteArray old = readAll(results);
        // The angle brackets keep the replacement to the whole text of an element, so a 42 inside
        // a longer text would not be touched.
        old.replace(">42<", ">41<");
        old.replace("key=\"MenuFixtureB::broken\" verdict=\"fail\"", "key=\"MenuFixtureB::broken\" verdict=\"pass\"");
        old.replace(">17 ms<", ">3 ms<");
        // Renaming one function makes two differences: "texts" is then missing from the copy and
        // "gone" is missing from the run.
        old.replace("MenuFixtureA::texts", "MenuFixtureA::gone");
        QFile copy(dir.filePath("results/old.xml"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(old);
        copy.close();

        // Counted are gone, total, texts and broken, which makes 4. The timing also differs but
        // goes under the information line. The differences are written beside the results, as the
        // run's name with "_diff.txt".
        log = runChild({ dir.path(), "second", "old.xml" }, &code);
        QVERIFY2(code == 0, qPrintable(log));
        QVERIFY2(log.contains("summary: 2 passed, 1 failed, 1 skipped; 4 differences"), qPrintable(log));
        const QByteArray diff = readAll(dir.filePath("results/second_diff.txt"));
        QCOMPARE(diff, QByteArray("key\tresult\tcompared\n"
                                  "MenuFixtureA::gone\t(missing)\tpass\n"
                                  "MenuFixtureA::sums/total\t42\t41\n"
                                  "MenuFixtureA::texts\tpass\t(missing)\n"
                                  "MenuFixtureB::broken\tfail\tpass\n"
                                  "# information, not counted\n"
                                  "MenuFixtureA::sums/!INFO_time\t17 ms\t3 ms\n"));
    }

    void runRefusesMissingFolderOrName()
    {
        int code = -1;
        QString log = runChild({ "/nonexistent/folder", "n" }, &code);
        QCOMPARE(code, 1);
        QVERIFY2(log.contains("does not exist"), qPrintable(log));
        QTemporaryDir dir;
        // The empty name is still passed as an argument, so the child has the four it needs and
        // the refusal comes from the run, with code 1 and not 2.
        log = runChild({ dir.path(), "" }, &code);
        QCOMPARE(code, 1);
        QVERIFY2(log.contains("has no name"), qPrintable(log));
    }

    // The menu's entries through their dialogs, with the settings group
    // "<version>/Test".
    void contaEntrySavesParameters_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }
    void contaEntrySavesParameters()
    {
        QFETCH(bool, ok);
        QTemporaryDir dir;
        QSettings s;
        // The group name comes from the same function the program has for it, so the values land
        // where the menu's own settings look for them.
        s.beginGroup(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::RegKeyTest));
        s.setValue("TestDir", dir.path());
        s.setValue("TestOptions", "1");
        s.sync();
        TestMenu menu;
        QString optionsShown;
        // Set up before the menu entry is called, since the entry opens a modal dialog and returns
        // when it is closed. The captured variables outlive the callback, which runs inside that
        // call.
        ZelTestUi::whenModal([ok, &optionsShown](QWidget *w) {
            auto *d = static_cast<DlgTestParam *>(w);
            optionsShown = d->optionsComboBox->currentText();
            // A filter that selects no suite: nothing runs inside this test.
            d->filtroUnitTestingComboBox->setEditText("NoSuchSuite");
            d->testNameComboBox->setEditText("run");
            d->buttonBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        // The slot is called by its name. invokeMethod returns false when no such slot exists, so
        // a renamed slot is noticed here.
        QVERIFY(QMetaObject::invokeMethod(&menu, "testConta"));
        QCOMPARE(optionsShown, QStringLiteral("1"));
        s.sync();
        // OK stores the filter in the history and Cancel leaves the history empty. The message
        // below follows the same rule, so a cancelled dialog starts no run at all.
        QCOMPARE(s.value("TestFilterHistory").toStringList(), ok ? QStringList{ "NoSuchSuite" } : QStringList());
        QCOMPARE(s.value("TestOptions").toString(), QStringLiteral("1"));
        QCOMPARE(lastMessages().contains("No test matched \"NoSuchSuite\""), ok);
    }

    void compareEntryWritesDifferences()
    {
        QTemporaryDir dir;
        using namespace TestResultsXml;
        Entry pass;
        pass.result = "pass";
        Entry fail;
        fail.result = "fail";
        QVERIFY(Write(dir.filePath("new.xml"), Entries{ { "A::f", fail } }));
        QVERIFY(Write(dir.filePath("old.xml"), Entries{ { "A::f", pass } }));
        QSettings s;
        s.beginGroup(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::RegKeyTest));
        // The comparison dialog reads the same "CompareFile" key that the test parameters write,
        // so the file named there is proposed here.
        s.setValue("CompareFile", dir.filePath("old.xml"));
        s.sync();
        TestMenu menu;
        QString compareShown;
        ZelTestUi::whenModal([&dir, &compareShown](QWidget *w) {
            auto *d = static_cast<DlgTestCompare *>(w);
            compareShown = d->CompareFileName();
            // Entering the results name also derives the name of the differences, here
            // "./new_diff.txt", and the test leaves that field alone.
            d->inputFileComboBox->setEditText(dir.filePath("new.xml"));
            d->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(QMetaObject::invokeMethod(&menu, "testCompare"));
        QCOMPARE(compareShown, dir.filePath("old.xml"));
        // The differences file is named after the results, beside them.
        QCOMPARE(readAll(dir.filePath("new_diff.txt")), QByteArray("key\tresult\tcompared\nA::f\tfail\tpass\n"
                                                                  "# information, not counted\n"));
        QVERIFY2(lastMessages().contains("1 differences"), qPrintable(lastMessages()));
        s.sync();
        QCOMPARE(s.value("ResultFilesHistory").toStringList(), QStringList{ dir.filePath("new.xml") });
        // The name is stored relative, as shown in the dialog. It is resolved against the folder
        // of the results, which is where the file was read above.
        QCOMPARE(s.value("DiffFile").toString(), QStringLiteral("./new_diff.txt"));
    }

    // ---- DlgApplicaScript -----------------------------------------------

    void applyScriptDefaultsAndSettings()
    {
        // Ends with a slash, so a key such as "script" can be added directly. The dialog's values
        // have a group of their own below that of the tests.
        const QString group = ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::RegKeyTest) + "/DlgApplicaScript/";
        QVERIFY(group.endsWith("/Test/DlgApplicaScript/"));
        {
            AnsweredScript d;
            QCOMPARE(d.windowTitle(), QStringLiteral("Applica script"));
            QCOMPARE(d.size(), QSize(400, 400));
            QCOMPARE(d.pos(), QPoint(200, 200));
            QCOMPARE(d.GetScriptPath(), QString());
            QCOMPARE(d.cartellaLabel->text(), QStringLiteral("Esegui sui files nella cartella"));
            d.scriptLineEdit->setText("/s/run.js");
            d.cartellaLineEdit->setText("/docs");
            d.resize(700, 300);
            // OK ends the dialog without a close event: saved all the same.
            ZelTestUi::whenModal([](QWidget *w) { static_cast<DlgApplicaScript *>(w)->buttonBox->button(QDialogButtonBox::Ok)->click(); });
            QCOMPARE(d.exec(), int(QDialog::Accepted));
        }
        QSettings s;
        QCOMPARE(s.value(group + "dialogsize").toSize(), QSize(700, 300));
        QCOMPARE(s.value(group + "script").toString(), QStringLiteral("/s/run.js"));
        QCOMPARE(s.value(group + "cartella").toString(), QStringLiteral("/docs"));
        {
            // A second dialog starts from what the first one saved, its size included.
            AnsweredScript d;
            QCOMPARE(d.size(), QSize(700, 300));
            QCOMPARE(d.GetCartellePath(), QStringLiteral("/docs"));
            d.cartellaLineEdit->setText("/other");
            ZelTestUi::whenModal([](QWidget *w) { static_cast<DlgApplicaScript *>(w)->buttonBox->button(QDialogButtonBox::Cancel)->click(); });
            QCOMPARE(d.exec(), int(QDialog::Rejected));
        }
        // Cancel saves the fields as well: the folder typed before it is already in the settings.
        QCOMPARE(QSettings().value(group + "cartella").toString(), QStringLiteral("/other"));
        {
            AnsweredScript d;
            // Shown first and then closed, so the values are saved by way of the close event, with
            // no button pressed.
            d.show();
            d.scriptLineEdit->setText("/closed.js");
            d.close();
        }
        QCOMPARE(QSettings().value(group + "script").toString(), QStringLiteral("/closed.js"));
    }

    void applyScriptBrowse()
    {
        AnsweredScript d;
        // With no folder entered, the question starts from the user's documents folder. The empty
        // answer leaves the field empty.
        d.cartellaBrowseButton->click();
        QCOMPARE(d.asked.value(0), QStringLiteral("Select folder"));
        QCOMPARE(d.asked.value(1), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(d.GetCartellePath(), QString());
        // Emptied so that the indexes 0 to 2 below belong to the script question: caption, start
        // and filter.
        d.asked.clear();
        d.scriptLineEdit->setText("typed.js");
        d.scriptBrowseButton->click();
        QCOMPARE(d.asked.value(0), QStringLiteral("Select script"));
        QCOMPARE(d.asked.value(1), QStringLiteral("typed.js"));
        QVERIFY2(d.asked.value(2).contains("*.js") && d.asked.value(2).contains("*.rcc"), qPrintable(d.asked.value(2)));
        QCOMPARE(d.GetScriptPath(), QStringLiteral("typed.js"));
        d.answer = "/x/chosen.js";
        d.scriptBrowseButton->click();
        QCOMPARE(d.GetScriptPath(), QStringLiteral("/x/chosen.js"));
    }

    // ---- the menu --------------------------------------------------------

    void menuEntries()
    {
        TestMenu menu(QStringLiteral("Test"));
        // initMenu adds no entry by itself. The actions come with AddEntries, so the two calls are
        // checked one after the other.
        menu.initMenu();
        QVERIFY(menu.actions().isEmpty());
        QVERIFY(menu.GetExamplesFolder().endsWith('/'));
        menu.AddEntries();
        QStringList texts;
        // A disabled action gets " (off)" after its text, so the one comparison below also
        // requires that every entry is enabled.
        for (QAction *a : menu.actions())
            texts << a->text() + (a->isEnabled() ? "" : " (off)");
        QCOMPARE(texts, (QStringList{ "Run test suite...", "Compare test results...", "Analyse translations",
                                      "Translations side by side", "Errors in the translations",
                                      "Check the example documents' descriptions",
                                      "Convert the example documents", "Apply script...",
                                      "Fill missing amounts in currency" }));
    }

    void menuOnlyWithEnvironment()
    {
        // The menu is installed when the variable is "1". Unset or "0" both refuse, so the mere
        // presence of the variable is not enough.
        qunsetenv("ZELMAR_TEST_MENU");
        QVERIFY(!TestMenu::Install());
        qputenv("ZELMAR_TEST_MENU", "0");
        QVERIFY(!TestMenu::Install());
        qputenv("ZELMAR_TEST_MENU", "1");
        QVERIFY(TestMenu::Install());
        // The variable and the menu factory belong to the whole process. Both are put back, so
        // windows created by later tests don't get this menu.
        qunsetenv("ZELMAR_TEST_MENU");
        zel70::SetExtraMenuFactory(zel70::MenuFactory());
    }

    // The same three values are defined in two headers, and nothing but this comparison ties them
    // together here. Changing one side means changing the other.
    void memoryTestPseudoClassesMatchTheEngine()
    {
        QCOMPARE(Report::PSEUDO_CLASS_FIRST_CHILD, Report::IView::PSEUDO_FIRST_CHILD);
        QCOMPARE(Report::PSEUDO_CLASS_FIRST_NODE_VIEW, Report::IView::PSEUDO_FIRST_VIEW);
        QCOMPARE(Report::PSEUDO_CLASS_FOLLOWING_NODE_VIEW, Report::IView::PSEUDO_FOLLOWING_VIEW);
    }

    void toolWithoutWindowDoesNothing()
    {
        // No window manager, then a manager without windows.
        TestMenu menu;
        // With no window there is no document to work on, and the slot has to return without a
        // message. The static function returns false for a null document.
        QMetaObject::invokeMethod(&menu, "toolRiempiImportiMonetaMancanti");
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);
        QVERIFY(!TestMenu::RiempiImportiMonetaMancanti(nullptr));
    }

    // ---- the tool --------------------------------------------------------

    void fillsMissingAmounts_data()
    {
        QTest::addColumn<TipoRiga>("row");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("amountCurrency");
        QTest::addColumn<bool>("touched");
        QTest::newRow("accounts without currency") << mov("1000", "2000", "100.00") << "" << "100.00" << true;
        QTest::newRow("debit in EUR") << mov("1100", "2000", "100.00") << "CHF" << "" << true;
        QTest::newRow("credit in EUR") << mov("1000", "1100", "100.00") << "CHF" << "" << true;
        // The tool gives it the amount in currency, not the currency; the
        // books then take the currency of its debit account, as for any
        // amount in currency written into a row without one.
        QTest::newRow("account in CHF counts as none") << mov("1200", "2000", "100.00") << "CHF" << "100.00" << true;
        // A currency or an amount in currency already present, or an empty amount, is enough to
        // leave the row alone.
        QTest::newRow("has a currency") << mov("1000", "2000", "100.00", "CHF") << "CHF" << "" << false;
        QTest::newRow("has an amount in currency") << mov("1000", "2000", "100.00", "", "95.00") << "" << "95.00" << false;
        QTest::newRow("no amount") << mov("1000", "2000", "") << "" << "" << false;
    }
    void fillsMissingAmounts()
    {
        QFETCH(TipoRiga, row);
        QFETCH(QString, currency);
        QFETCH(QString, amountCurrency);
        QFETCH(bool, touched);
        Book book;
        book.transactions({ row });
        // Taken after the transactions are in place, so the comparison below counts the tool's own
        // steps: one when the row is changed, none when it isn't. The call returns true in both
        // cases.
        const int undos = book.undo()->UndoCount();
        QVERIFY(TestMenu::RiempiImportiMonetaMancanti(book.b.doc.get()));
        QCOMPARE(book.cell(0, 1370), currency);
        QCOMPARE(book.cell(0, 1371), amountCurrency);
        QCOMPARE(book.undo()->UndoCount(), undos + (touched ? 1 : 0));
        if (touched)
            QCOMPARE(book.undo()->GetStringUndo(), AppText(AppText::UNDO_MODIFICA).translate());
    }

    void oneUndoRestoresEveryRow()
    {
        Book book;
        // Rows 0 and 3 receive an amount in currency and row 2 the currency, while row 1 already
        // has a currency and is passed over. Three changed rows must still make one undo step.
        book.transactions({ mov("1000", "2000", "100.00"), mov("1000", "2000", "5.00", "CHF"),
                            mov("1100", "2000", "7.50"), mov("3000", "1000", "12.00") });
        QVERIFY(TestMenu::RiempiImportiMonetaMancanti(book.b.doc.get()));
        QCOMPARE(book.cell(0, 1371), QStringLiteral("100.00"));
        QCOMPARE(book.cell(2, 1370), QStringLiteral("CHF"));
        QCOMPARE(book.cell(3, 1371), QStringLiteral("12.00"));
        QCOMPARE(book.undo()->UndoCount(), 1);
        QVERIFY(book.undo()->UndoOperazione());
        QCOMPARE(book.cell(0, 1371), QString());
        // Row 1 keeps its CHF after the undo, because that value was in the row before the tool
        // ran.
        QCOMPARE(book.cell(1, 1370), QStringLiteral("CHF"));
        QCOMPARE(book.cell(2, 1370), QString());
        QCOMPARE(book.cell(3, 1371), QString());
    }

    void progressAndCancel()
    {
        Book book;
        book.transactions({ mov("1000", "2000", "1.00"), mov("1000", "2000", "2.00"), mov("1000", "2000", "3.00") });
        QStringList texts;
        WaitTool *wait = ToolMgr::waitTool;
        // The cancel is requested as soon as the wait tool reports its start, while the tool is
        // working on the document. Of three rows the first is still filled and the other two are
        // not.
        auto c1 = connect(wait, &WaitTool::started, [&texts, wait] {
            texts << wait->GetStatusText();
            wait->Cancel();
        });
        s_moveResult = true; // the recalculation still runs after a cancel
        // A cancelled run still returns true, and what it has filled stays in the document as one
        // undo step.
        QVERIFY(TestMenu::RiempiImportiMonetaMancanti(book.b.doc.get()));
        // The wait tool is shared by the process, and the callback refers to the local list. Left
        // connected, it would cancel later operations and write to a list that no longer exists.
        disconnect(c1);
        QVERIFY2(texts.contains("Riempi importi moneta mancanti"), qPrintable(texts.join('|')));
        QCOMPARE(book.cell(0, 1371), QStringLiteral("1.00"));
        QCOMPARE(book.cell(1, 1371), QString());
        QCOMPARE(book.cell(2, 1371), QString());
        QCOMPARE(book.undo()->UndoCount(), 1);
        QVERIFY(lastMessages().contains("Vi è una differenza del risultato contabile"));
    }

    void resultChangeIsReported_data()
    {
        QTest::addColumn<bool>("moves");
        QTest::newRow("unchanged") << false;
        QTest::newRow("changed") << true;
    }
    void resultChangeIsReported()
    {
        QFETCH(bool, moves);
        Book book;
        book.transactions({ mov("3000", "1000", "100.00") });
        // Building the book recalculates it too, so messages from that stage are removed before
        // the tool runs.
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::msgMgr->SetMsgDisplay(false);
        // Set after the book has been calculated, so the tool first sees the real total of group
        // "3", and only its own recalculation moves it to 1.00.
        s_moveResult = moves;
        QVERIFY(TestMenu::RiempiImportiMonetaMancanti(book.b.doc.get()));
        QCOMPARE(lastMessages().contains(QStringLiteral("Vi è una differenza del risultato contabile dopo "
                                                        "l'inserimento degli importi in moneta.")),
                 moves);
        // The recalculation itself may turn the display on: only a change
        // is checked.
        if (moves)
            QVERIFY(ToolMgr::msgMgr->IsMsgDisplay());
    }

    // Having no rows is not an error: the call returns true, adds no undo step and reports no
    // change of the result.
    void emptyTransactionsGiveNoUndo()
    {
        Book book;
        book.transactions({});
        ToolMgr::msgMgr->ClearList(true);
        QVERIFY(TestMenu::RiempiImportiMonetaMancanti(book.b.doc.get()));
        QCOMPARE(book.undo()->UndoCount(), 0);
        QVERIFY2(!lastMessages().contains("Vi è una differenza"), qPrintable(lastMessages()));
    }

    // The row would be filled in a multi-currency book. Here the call returns false, leaves the
    // row as it was and tells the user why.
    void refusedWithoutForeignCurrencies()
    {
        Book book(false);
        book.transactions({ mov("1000", "2000", "100.00") });
        QVERIFY(!TestMenu::RiempiImportiMonetaMancanti(book.b.doc.get()));
        QCOMPARE(book.cell(0, 1371), QString());
        QCOMPARE(book.undo()->UndoCount(), 0);
        QVERIFY(lastMessages().contains("foreign currencies"));
    }

    // Another kind of book is refused with false and without a message, unlike the double-entry
    // book without foreign currencies, which gets an explanation.
    void notDoubleEntryIsLeftAlone()
    {
        LibroConta cash(110, 100);
        ToolMgr::msgMgr->ClearList(true);
        QVERIFY(!TestMenu::RiempiImportiMonetaMancanti(cash.doc.get()));
        QCOMPARE(cash.doc->GetStoriaUndo()->UndoCount(), 0);
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);
    }
};

} // namespace zt_testmenu

using zt_testmenu::tst_TestMenu;
using zt_testmenu::runTestMenuChild;
// The option in the next line must stay the same text as the one runChild passes, or the child
// would not reach runTestMenuChild. The moc file is included at the end because the classes with
// Q_OBJECT are defined in this source file and not in a header.
ZEL_TEST(tst_TestMenu)
ZEL_TEST_CHILD("--run-test-menu", runTestMenuChild)
#include "tst_testmenu.moc"
