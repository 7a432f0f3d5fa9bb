/*
 * Builds the developers' menu and carries out its commands. Install registers a factory with
 * zel70; the factory creates the menu and fills it from a table that links texts to slots. The
 * slots collect their input from dialogs or from the current window and pass it on, in part to
 * static methods that also work without a menu: EseguiTest runs the test runners, writes the
 * results and may go on to ConfrontaRisultati, which reads that file back. Outcomes go to the
 * message list and to the caller. RiempiImportiMonetaMancanti changes a book, holding a reference
 * to it and one undo step until the end.
 */
#include "devtools/testmenu.h"
#include "devtools/translationtools.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/tiporiga.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "devtools/dlgapplicascript.h"
#include "devtools/dlgtestcompare.h"
#include "devtools/dlgtestparam.h"
#include "devtools/examples.h"
#include "devtools/testsuite.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/zel70.h"
#include "ui/docwindow/zeldatawindow.h"
#include "zelapp/rows/tipomovdoppia.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "ui/dialogs/iniziosceltafile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtTest/QTest>


namespace {

// Column numbers for the table calls below: the first two find and read a row of the Totals table,
// the last two are the transaction fields that the currency tool fills.
enum : qint32 {
    NCD_TOT_GRUPPO = 1010,
    NCD_TOT_SALDO = 1025,
    NCD_MOV_SIGLADIVISA = 1370,
    NCD_MOV_IMPORTODIVISA = 1371
};

// The examples folder among the program's standard folders.
const int kExamplesFolder = 1;

// Without a message manager the text is dropped, so callers that need the outcome must also use
// the return value or the summary.
void postMessage(const QString &text, ZelCartella *document = nullptr)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(text, document);
}

// The balance of the Totals row of a group; empty when there is none.
QString saldoGruppo(ZDTabDati *totals, const QString &group)
{
    if (!totals)
        return QString();
    // The search must both succeed and deliver a row number. Otherwise the balance stays empty,
    // and two empty balances later compare as "no difference".
    qint64 pos = -1;
    QString balance;
    if (totals->TrovaRiga(NCD_TOT_GRUPPO, group, pos) && pos >= 0)
        totals->CampoDatiGet(pos, NCD_TOT_SALDO, balance);
    return balance;
}

// Collects the extra results of the suites under "Class::function/key2".
class ValueCollector : public ITestLogger
{
public:
    // Called while a test is running, because the function name and the data tag are asked from
    // QTest at that moment. For example "TestMd5", function "testFile", tag "a", key2 "k" and key3
    // "x" give "TestMd5::testFile[a]/k/x"; without tag and key3 it is "TestMd5::testFile/k".
    void addResult(const QString &value, const QString &testName, const QString &key2, const QString &key3) override
    {
        QString key = testName + QLatin1String("::") + QString::fromLatin1(QTest::currentTestFunction());
        if (const char *tag = QTest::currentDataTag())
            key += QLatin1Char('[') + QString::fromUtf8(tag) + QLatin1Char(']');
        key += QLatin1Char('/') + key2;
        if (!key3.isEmpty())
            key += QLatin1Char('/') + key3;
        // A key reported twice keeps the last value.
        values.insert(key, value);
    }
    QMap<QString, QString> values;
};

// The developer tools keep their settings in the program's group "Test".
void enterTestGroup(QSettings &settings)
{
    // The group is left open on purpose of the callers: whatever they read or save through the
    // same object afterwards lands in it.
    settings.beginGroup(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::RegKeyTest));
}

} // namespace

// Shared by all menus of the program. While it is empty the real folder dialog is used.
std::function<QString(const QString &, const QString &)> TestMenu::s_sceltaCartella;

TestMenu::TestMenu(QWidget *parent)
    : QMenu(parent)
    , m_examplesFolder(Ru2App::GetStandardDirectory(kExamplesFolder))
{
}

TestMenu::TestMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
    , m_examplesFolder(Ru2App::GetStandardDirectory(kExamplesFolder))
{
}

void TestMenu::initMenu()
{
}

void TestMenu::AddEntries()
{
    // One row per menu entry; the slot is a member pointer, so a renamed slot is noticed when
    // compiling.
    struct Entry
    {
        const char *text;
        void (TestMenu::*slot)();
        bool built;
    };
    const Entry entries[] = {
        { "Run test suite...", &TestMenu::testConta, true },
        { "Compare test results...", &TestMenu::testCompare, true },
        { "Analyse translations", &TestMenu::testAnalizzaTraduzioni, true },
        { "Translations side by side", &TestMenu::testAnalizzaTraduzioniAffiancate, true },
        { "Errors in the translations", &TestMenu::testAnalizzaErroriTraduzioni, true },
        { "Check the example documents' descriptions", &TestMenu::testEsempiCfg, true },
        { "Convert the example documents", &TestMenu::testConvertiEsempi, true },
        { "Apply script...", &TestMenu::testApplicaScript, true },
        { "Fill missing amounts in currency", &TestMenu::toolRiempiImportiMonetaMancanti, true },
    };
    for (const Entry &e : entries) {
        QAction *action = addAction(QString::fromLatin1(e.text), this, e.slot);
        // The tools of later work have no body yet.
        action->setEnabled(e.built);
    }
}

bool TestMenu::IsRequested()
{
    // Compares with exactly "1": an unset variable, "0" or "true" leaves the menu out.
    return qgetenv("ZELMAR_TEST_MENU") == "1";
}

bool TestMenu::Install()
{
    if (!IsRequested())
        return false;
    // Nothing is created yet. The lambda captures nothing and makes a new menu at each call, owned
    // by the parent it is given.
    zel70::SetExtraMenuFactory([](QWidget *parent) -> QMenu * {
        auto *menu = new TestMenu(QStringLiteral("Test"), parent);
        menu->setObjectName(QStringLiteral("testMenu"));
        menu->initMenu();
        menu->AddEntries();
        return menu;
    });
    return true;
}

// ---------------------------------------------------------------------------
// The regression suite

bool TestMenu::EseguiTest(const TestParam &param, QString *summary)
{
    // Reports a reason to the message list and to the summary, then returns false, so that a check
    // can end the run with a single "return fail(...)".
    auto fail = [summary](const QString &text) {
        postMessage(text);
        if (summary)
            *summary = text;
        return false;
    };
    // The checks come before the first test starts: a long run should not end with results that
    // have no place to go.
    if (param.m_testDir.isEmpty() || !QFileInfo(param.m_testDir).isDir())
        return fail(QStringLiteral("The test folder \"%1\" does not exist.").arg(param.m_testDir));
    if (param.m_testName.isEmpty())
        return fail(QStringLiteral("The test has no name: the results file cannot be named."));
    const QDir resultsDir(QDir(param.m_testDir).filePath(QStringLiteral("results")));
    if (!QDir().mkpath(resultsDir.path()))
        return fail(QStringLiteral("The folder \"%1\" cannot be created.").arg(resultsDir.path()));
    const QString resultsFile = resultsDir.filePath(param.m_testName + QStringLiteral(".xml"));

    ValueCollector values;
    TestResultList results;
    bool selected = false;
    // Both runners get the folder, filter and options before execTests, because tests such as
    // TestMd5 ask their suite for the base folder while running. The results of the two are joined
    // in this order into one list.
    for (TestSuite *suite : { TestSuite::getInstance(), TestSuite::getInstanceUi() }) {
        suite->setTestBaseDir(param.m_testDir);
        suite->setTestId(param.m_filter);
        suite->setTestOptions(param.m_options);
        // A runner without a suite for the filter is left out: alone it
        // would report "no test matched".
        if (suite->selectTests(param.m_filter).isEmpty())
            continue;
        selected = true;
        results += suite->execTests(param.m_filter, &values);
    }
    if (!selected)
        return fail(QStringLiteral("No test matched \"%1\".").arg(param.m_filter));

    // Also receives the reason if the comparison further down fails.
    QString error;
    if (!TestResultsXml::Write(resultsFile, TestResultsXml::FromResults(results, values.values), &error))
        return fail(QStringLiteral("The results cannot be written to \"%1\": %2").arg(resultsFile, error));

    // Indexed by the verdict, so Pass, Fail and Skip must stay within 0 to 2; a further verdict
    // needs a larger array.
    int counts[3] = { 0, 0, 0 };
    for (const TestResult &r : results)
        ++counts[r.verdict];
    QString text = QStringLiteral("%1 passed, %2 failed, %3 skipped")
                       .arg(counts[TestResult::Pass]).arg(counts[TestResult::Fail]).arg(counts[TestResult::Skip]);
    postMessage(text);

    // Runs after the results are written, since ConfrontaRisultati reads them back from the file.
    if (param.m_compareResults && !param.m_compareFile.isEmpty()) {
        // A relative compare file lies beside the results.
        const QString compareFile = resultsDir.absoluteFilePath(param.m_compareFile);
        const QString diffFile = resultsDir.filePath(param.m_testName + QStringLiteral("_diff.txt"));
        const int differences = ConfrontaRisultati(resultsFile, compareFile, diffFile, param.m_compareOnlyTestedKeys,
                                                   param.m_groupMainKeys, &error);
        // A negative number means failure. The summary then reads like "12 passed, 0 failed, 1
        // skipped; 3 differences", or ends with the reason. The return value stays true either
        // way, because the results file exists.
        text += differences < 0 ? QStringLiteral("; ") + error
                                : QStringLiteral("; %1 differences").arg(differences);
    }
    if (summary)
        *summary = text;
    return true;
}

int TestMenu::ConfrontaRisultati(const QString &resultsFile, const QString &compareFile, const QString &diffFile,
                                 bool onlyTestedKeys, bool groupMainKeys, QString *error)
{
    // Doubles as the state of the function: as long as it is empty, no step has failed and the
    // next one may run.
    QString why;
    TestResultsXml::Entries results, compared;
    const QFileInfo target(diffFile);
    // Writing the differences over one of the inputs would destroy it, so this is checked before
    // anything is read. A target that does not exist yet cannot be one of the two files.
    if (target.exists() && (target == QFileInfo(resultsFile) || target == QFileInfo(compareFile)))
        why = QStringLiteral("The differences file \"%1\" is one of the compared files.").arg(diffFile);
    else if (!TestResultsXml::Read(resultsFile, &results, &why) || !TestResultsXml::Read(compareFile, &compared, &why)) {
        // The reader has said why in "why".
    }
    if (why.isEmpty()) {
        const TestResultsXml::Comparison c = TestResultsXml::Compare(results, compared, onlyTestedKeys, groupMainKeys);
        // Zero differences is a success too, and the file is written for it as well. Only a failed
        // write falls through to the error below.
        if (TestResultsXml::WriteDifferences(diffFile, c, &why)) {
            postMessage(QStringLiteral("%1 differences between \"%2\" and \"%3\" (%4)")
                            .arg(c.differences).arg(resultsFile, compareFile, diffFile));
            return c.differences;
        }
        // The writer's reason is put into the longer sentence before "why" is replaced by it.
        why = QStringLiteral("The differences cannot be written to \"%1\": %2").arg(diffFile, why);
    }
    postMessage(why);
    if (error)
        *error = why;
    return -1;
}

// An empty test folder is left out, and the working folder is listed once when it is the test
// folder, provided both are spelled alike.
QStringList TestMenu::CartelleTest(const TestParam &param)
{
    QStringList out;
    for (const QString &folder : { param.m_testDir, QDir::currentPath() })
        if (!folder.isEmpty() && !out.contains(folder))
            out.append(folder);
    return out;
}

QStringList TestMenu::SottoCartelleTest(const TestParam &param)
{
    QStringList out{ QStringLiteral("BASE/;"), QStringLiteral("COMPLETE_TEST"), QStringLiteral("QUICK_TEST") };
    // Without this, an empty path would make QDir list the working folder instead.
    if (param.m_testDir.isEmpty())
        return out;
    const QDir dir(param.m_testDir);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // A folder "abc" becomes "abc/;". A folder named exactly "BASE" is not repeated, as it
        // already stands in the fixed part.
        const QString item = name + QStringLiteral("/;");
        if (name != QLatin1String("results") && !out.contains(item))
            out.append(item);
    }
    return out;
}

void TestMenu::testConta()
{
    QSettings settings;
    enterTestGroup(settings);
    TestParam param;
    param.ReadSettingsFrom(settings);
    DlgTestParam dialog(param, parentWidget());
    dialog.SetListaOpzioni({ QString(), QStringLiteral("1") });
    dialog.SetListaDirectory(CartelleTest(param));
    dialog.SetListaSubDirectory(SottoCartelleTest(param));
    // Cancelling neither saves the parameters nor starts a run.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Saved and synced before the run, so that the parameters survive if a test brings the program
    // down. The result of EseguiTest can be ignored, as it posts its own messages.
    param.SaveSettingsTo(settings);
    settings.sync();
    EseguiTest(param);
}

void TestMenu::testCompare()
{
    QSettings settings;
    enterTestGroup(settings);
    DlgTestCompare dialog(parentWidget());
    dialog.ReadSettingsFrom(settings);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.SaveSettingsTo(settings);
    settings.sync();
    const QString results = dialog.InputFileName();
    // An output name such as "diff.txt" therefore ends up beside the results, while an absolute
    // one is kept by absoluteFilePath as it is.
    const QDir base = QFileInfo(results).absoluteDir();
    // When no name is given, "run1.xml" leads to "run1_diff.txt". completeBaseName cuts just the
    // last suffix, so "a.b.xml" gives "a.b_diff.txt".
    QString diff = dialog.OutputFileName();
    if (diff.isEmpty())
        diff = QFileInfo(results).completeBaseName() + QStringLiteral("_diff.txt");
    // The differences file is named relative to the results file.
    ConfrontaRisultati(results, dialog.CompareFileName(), base.absoluteFilePath(diff), dialog.CompareOnlyTestedKeys(),
                       dialog.GroupMainKeys());
}

void TestMenu::testAnalizzaTraduzioni()
{
    AnalizzaTraduzioni(parentWidget());
}

void TestMenu::testAnalizzaTraduzioniAffiancate()
{
    AnalizzaTraduzioniAffiancate(parentWidget());
}

void TestMenu::testAnalizzaErroriTraduzioni()
{
    AnalizzaErroriTraduzioni(parentWidget());
}

QString TestMenu::ScegliCartellaEsempi(const QString &caption)
{
    // The replacement takes the caption first and the start folder second, the reverse of the
    // dialog's own order.
    if (s_sceltaCartella)
        return s_sceltaCartella(caption, m_examplesFolder);
    return InizioSceltaFile::ScegliCartella(parentWidget(), m_examplesFolder, caption);
}

void TestMenu::SetSceltaCartella(std::function<QString(const QString &, const QString &)> choose)
{
    s_sceltaCartella = std::move(choose);
}

void TestMenu::testEsempiCfg()
{
    const QString folder = ScegliCartellaEsempi(QStringLiteral("Examples folder to check"));
    if (folder.isEmpty())
        return;
    // The lists first: a document missing from them is checked all the same.
    Examples::StartControlloCfg(folder);
    Examples::StartControlloEsempi(folder);
}

void TestMenu::testConvertiEsempi()
{
    const QString folder = ScegliCartellaEsempi(QStringLiteral("Examples folder to convert"));
    if (folder.isEmpty())
        return;
    // Yes and No both convert; they differ in whether the dates are moved. Cancel ends the tool
    // before a document is touched.
    const QMessageBox::StandardButton answer = ZelMessageBox::Question(
        QStringLiteral("Move the dates of the examples to %1?").arg(Examples::NEW_YEAR_DATE),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, parentWidget());
    if (answer == QMessageBox::Cancel)
        return;
    Examples::StartConverti(folder, answer == QMessageBox::Yes);
}

void TestMenu::testApplicaScript()
{
    // Only the two paths are chosen and remembered: running a script over a
    // folder's files is a tool of its own.
    DlgApplicaScript dialog(parentWidget());
    dialog.exec();
}

void TestMenu::testSpareOne()
{
}

void TestMenu::testSpareTwo()
{
}

// ---------------------------------------------------------------------------
// Missing amounts in currency

void TestMenu::toolRiempiImportiMonetaMancanti()
{
    // There may be no active window manager, no current window or no document in it; in these
    // cases the command does nothing.
    ZDWindowMangager *windows = ZDWindowMangager::Attivo();
    ZelDataWindow *window = windows ? windows->currentZelWindow() : nullptr;
    ZelCartella *document = window ? window->GetZelCartella() : nullptr;
    if (!document)
        return;
    RiempiImportiMonetaMancanti(document);
}

// Fills, in each transaction row with an amount in basic currency but
// neither an amount in currency nor a currency, the currency (basic) when
// one of its accounts is kept in another currency, else the amount in
// currency (the basic amount). Every change is part of one undo step
// "Edit"; the book is recalculated (also after a cancel) and a change of
// the result (Totals groups "3" and "00") is reported.
bool TestMenu::RiempiImportiMonetaMancanti(ZelCartella *document)
{
    if (!document)
        return false;
    // The accounting object behind the document; null here means that it is not a double-entry
    // book, and nothing is changed.
    auto *conta = ContDoppia::GetContDoppia(document->GetZelAction());
    if (!conta)
        return false;
    // Without foreign currencies the decoded rows carry no currencies, and
    // every basic amount would be copied as an amount in currency into a
    // book that has no use for it.
    if (!conta->GetDatiBaseConta().MultiDivisa) {
        postMessage(QStringLiteral("The missing amounts in currency can only be filled in a double-entry book with "
                                   "foreign currencies."),
                    document);
        return false;
    }
    ZDTabDati *transactions = document->GetTabDati(ContBase::TAB_MOVIMENTI);
    // The Totals table may be absent: saldoGruppo then gives empty texts, and no difference is
    // reported. The transactions are required.
    ZDTabDati *totals = document->GetTabDati(ContBase::TAB_TOTALI);
    if (!transactions)
        return false;

    // Keeps the document alive during the work. From here on there must be no early return,
    // because the reference is given back and the undo step handed over at the end.
    document->ReferenceAdd();
    auto *step = new ContenitoreUndo(document, AppText(AppText::UNDO_MODIFICA));
    const QString basic = conta->GetDatiBaseConta().DivisaBase;
    // Both balances have to be read before the first change, otherwise there is nothing to compare
    // the recalculated book with.
    const QString expensesBefore = saldoGruppo(totals, ContDoppia::TOT_TEID3);
    const QString differenceBefore = saldoGruppo(totals, ContDoppia::TOT_TEIDDIFF);
    {
        // The braces limit the life of the progress display, which is gone before the document is
        // released.
        WaitToolStep progress(QStringLiteral("Riempi importi moneta mancanti"), transactions->count());
        for (qint64 i = 0; i < transactions->count(); ++i) {
            TipoRiga row;
            if (!transactions->RigaGet(i, row))
                break;
            TipoMovDoppia record;
            conta->TipoMov_RiempiTipoMov(long(i), row, record);
            if (record.ImportoDivisa.isEmpty() && !record.Importo.isEmpty() && record.SiglaDivisa.isEmpty()) {
                // An account without a currency does not count as foreign. With basic currency CHF
                // and an amount of 100.00, an EUR account on either side makes the row get the
                // currency CHF; with CHF accounts on both sides it gets 100.00 as amount in
                // currency.
                const bool needsCurrency = (!record.DivisaContoDare.isEmpty() && record.DivisaContoDare != basic)
                    || (!record.DivisaContoAvere.isEmpty() && record.DivisaContoAvere != basic);
                // One undo operation for this one row. The row read above is saved in it before
                // the field is set, so it still holds the old content.
                OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, transactions, qint32(i), 1);
                op->SalvaRiga(row, quint64(i));
                // A value the table refuses leaves the row as it was.
                if (needsCurrency)
                    transactions->CampoDatiSet(i, NCD_MOV_SIGLADIVISA, basic);
                else
                    transactions->CampoDatiSet(i, NCD_MOV_IMPORTODIVISA, record.Importo.toString());
            }
            // Counts rows that needed no change too, to match the total given above. A stop keeps
            // the rows already filled; they belong to the undo step like the others.
            if (!progress.Step())
                break;
        }
        // Must come before the balances are read again, since they are compared as totals of the
        // recalculated book.
        conta->RicalcolaTutto();
        progress.Riuscito();
        if (saldoGruppo(totals, ContDoppia::TOT_TEID3) != expensesBefore
            || saldoGruppo(totals, ContDoppia::TOT_TEIDDIFF) != differenceBefore) {
            if (ToolMgr::msgMgr) {
                ToolMgr::msgMgr->SetMsgDisplay(true);
                ToolMgr::msgMgr->Aggiungi(QStringLiteral("Vi è una differenza del risultato contabile dopo "
                                                         "l'inserimento degli importi in moneta."),
                                          document);
            }
        }
    }
    // Hands the step with its row operations to the undo history while the reference to the
    // document is still held.
    document->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    // Gives back the reference taken above, through the manager if there is one, else directly.
    // The document must not be used after this.
    if (ToolMgr::GetCartMgr())
        ToolMgr::GetCartMgr()->RilasciaZelCartella(document, true);
    else
        document->ReferenceRemove();
    // Also true when no row needed filling or the user stopped the run; false is kept for a
    // document that the tool cannot work on.
    return true;
}
