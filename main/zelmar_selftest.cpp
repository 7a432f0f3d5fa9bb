// Runs the program's built-in suites headless:
//
//     zelmar-selftest [--ui] [--data <folder>] [--results <file>] [--options <codes>] <test id>
//     zelmar-selftest [--ui] --list
//
// The test id selects suites as the runner does ("TestCTime;TestMd5", "*",
// "!TestBigData"). The options are the runner's option codes, as the test
// parameters' "TestOptions" give them ("cycles=5000;bigdata=full"). With
// --ui the window seams are installed and the main window is built and
// shown as zelmar-desktop does, so that the user-interface suites find the
// window they drive. Every extra result a suite reports (timings) is
// printed on the standard output. The exit code is the number of failed
// test functions (at most 125), 2 for a wrong command line.
#include "base/app/toolmgrstart.h"
#include "base/settings/cartelleprogramma.h"
#include "devtools/testsuite.h"
#include "system/cprogrversion.h"
#include "system/cstart.h"
#include "system/languagedll.h"
#include "ui/filtri/scriptui.h"
#include "ui/program/zelapplication.h"
#include "zelapp/registratipiapplicazione.h"

// The user-interface run: the window seams and the main window.
#include "devtools/finestratest.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

// Prints each extra result of a suite as one line of the log.
class PrintLogger : public ITestLogger
{
public:
    void addResult(const QString &value, const QString &testName, const QString &key2, const QString &key3) override
    {
        std::printf("RESULT %s %s %s %s\n", qPrintable(testName), qPrintable(key3), qPrintable(key2),
                    qPrintable(value));
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // The program's application, as zelmar-desktop runs the suites.
    ZelApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    bool ui = false;
    bool list = false;
    QString data;
    QString resultFile;
    QString id;
    QString options;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--ui"))
            ui = true;
        else if (a == QLatin1String("--list"))
            list = true;
        else if (a == QLatin1String("--data") && i + 1 < args.size())
            data = args.at(++i);
        else if (a == QLatin1String("--results") && i + 1 < args.size())
            resultFile = args.at(++i);
        else if (a == QLatin1String("--options") && i + 1 < args.size())
            options = args.at(++i);
        else if (!a.startsWith(QLatin1String("--")) && id.isEmpty())
            id = a;
        else {
            std::fprintf(stderr, "usage: zelmar-selftest [--ui] [--data <folder>] [--results <file>] [--options <codes>] <test id>\n"
                                 "       zelmar-selftest [--ui] --list\n");
            return 2;
        }
    }
    TestSuite *suite = ui ? TestSuite::getInstanceUi() : TestSuite::getInstance();
    if (list) {
        for (const QString &name : suite->registeredTests())
            std::printf("%s\n", qPrintable(name));
        return 0;
    }

    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    // The language modules, as the program loads them at start; the suites
    // of the language module need them.
    LanguageDll::GetInstance()->LoadTranslators(CartelleProgramma::GetStandardDirectory(10),
                                                CProgrVersion::GetLangFileFilter());
    // The user-interface suites drive the main window, built and shown as
    // the desktop program builds it.
    std::unique_ptr<FinestraTest> mainWindow;
    if (ui) {
        mainWindow.reset(new FinestraTest);
        if (!mainWindow->MainWindow())
            return 1;
    }
    // The dialogs of script filters (Zelmar.Ui), as the desktop program
    // installs them, so that the script suites see the same objects.
    ScriptObjects::ScriptUi::Install();
    suite->setTestBaseDir(data);
    suite->setTestOptions(options);
    suite->setEcho(true);
    PrintLogger logger;
    const TestResultList results = suite->execTests(id, &logger);
    mainWindow.reset();
    ScriptObjects::ScriptUi::Uninstall();
    ToolMgr::Stop();

    int failed = 0;
    for (const TestResult &r : results) {
        if (r.verdict != TestResult::Fail)
            continue;
        ++failed;
        std::fprintf(stderr, "FAIL %s::%s %s\n", qPrintable(r.testClass), qPrintable(r.function), qPrintable(r.message));
    }
    std::printf("%d results, %d failed\n", int(results.size()), failed);
    if (!resultFile.isEmpty()) {
        QString error;
        if (!TestResultFile::write(resultFile, results, &error)) {
            std::fprintf(stderr, "zelmar-selftest: cannot write %s: %s\n", qPrintable(resultFile), qPrintable(error));
            return failed ? qMin(failed, 125) : 1;
        }
    }
    TestSuite::releaseInstance();
    LanguageDll::ReleaseInstance();
    return qMin(failed, 125);
}
