// Runs the program's built-in suites headless:
//
//     zelmar-selftest [--ui] [--data <folder>] [--results <file>] <test id>
//     zelmar-selftest [--ui] --list
//
// The test id selects suites as the runner does ("TestCTime;TestMd5", "*",
// "!TestBigData"). The exit code is the number of failed test functions
// (at most 125), 2 for a wrong command line.
#include "base/common/toolmgr.h"
#include "base/settings/cartelleprogramma.h"
#include "devtools/testsuite.h"
#include "system/cprogrversion.h"
#include "system/cstart.h"
#include "system/languagedll.h"
#include "ui/filtri/scriptui.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    bool ui = false;
    bool list = false;
    QString data;
    QString resultFile;
    QString id;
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
        else if (!a.startsWith(QLatin1String("--")) && id.isEmpty())
            id = a;
        else {
            std::fprintf(stderr, "usage: zelmar-selftest [--ui] [--data <folder>] [--results <file>] <test id>\n"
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
    // The dialogs of script filters (Zelmar.Ui), as the desktop program
    // installs them, so that the script suites see the same objects.
    ScriptObjects::ScriptUi::Install();
    suite->setTestBaseDir(data);
    suite->setEcho(true);
    const TestResultList results = suite->execTests(id, nullptr);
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
