// Screenshots of the real program on a virtual X display, for a person to
// look at. A test class starts its own executable on a virtual display of
// its own (common/virtualdisplay.h) with a child flag (ZEL_TEST_CHILD), the
// child shows its windows and saves the whole screen to build/screenshots/,
// and the test reads what the child printed and checks that each picture
// shows something.
//
//   // in the test:
//   SCHERMATE_RICHIESTE();                      // QSKIP / QFAIL without Xvfb
//   const QString shots = Schermate::cartella(); // build/screenshots, made
//   const Schermate::Sessione run = Schermate::avvia("--my-screens", {books, shots});
//   QVERIFY2(run.riuscita(), run.log.constData());
//   QVERIFY(Schermate::mostraQualcosa(shots + "/my.png"));
//   // in the child:
//   Schermate::salva(folder + "/my.png");
#pragma once

#include "common/grabsettled.h"
#include "common/virtualdisplay.h"
#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/widgets/zelproxystyle.h"
#include "ui/zel70.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

// Skips the test where no virtual X server can be started, and fails it
// under CI, where one must be.
#define SCHERMATE_RICHIESTE() ZEL_REQUIRE_VIRTUAL_DISPLAY()

namespace Schermate {

// build/screenshots beside the test executable's folder, made when missing;
// the names given are removed from it, so that a picture the run fails to
// write is not an old one.
inline QString cartella(const QStringList &togliere = QStringList())
{
    const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(shots);
    for (const QString &name : togliere)
        QFile::remove(shots + QLatin1Char('/') + name);
    return shots;
}

// In the child: the whole screen as PNG once the windows have painted
// what is pending.
inline bool salva(const QString &file)
{
    const QPixmap picture = ZelTest::grabSettled(QGuiApplication::primaryScreen());
    return !picture.isNull() && picture.save(file, "PNG");
}

// In the child, made after its QApplication: the program as a person
// starts it on the desktop (US English, the application types, the
// application object with its settings, the program's style), with no
// network and no update check, and its main window shown at the top left
// at the size given.
// mostrato() says whether the window came up.
class Programma
{
public:
    Programma(int width, int height)
        : m_avviato(avvia())
    {
        ToolMgr::impostazioniBase->checkForProgramUpdate = false;
        ToolMgr::impostazioniBase->mainWindow = MainWindowState();
        ImpostazioniBase::SetNetworkOffForRun(true);
        // Drawn in the program's own style, as the desktop program is.
        ZelProxyStyle::Install();
        main.createUi();
        main.resize(width, height);
        main.move(0, 0);
        main.show();
        m_mostrato = QTest::qWaitForWindowExposed(&main);
    }
    ~Programma()
    {
        main.close();
        ImpostazioniBase::SetNetworkOffForRun(false);
    }
    bool mostrato() const { return m_avviato && m_mostrato; }

private:
    static bool avvia()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QStandardPaths::setTestModeEnabled(true);
        RegistraTipiApplicazione();
        return true;
    }
    bool m_avviato;
    bool m_mostrato = false;
    CStart m_start;
    Ru2App m_ru2;

public:
    zel70 main;
};

struct Sessione
{
    bool avviata = false;
    bool finita = false;
    QProcess::ExitStatus stato = QProcess::CrashExit;
    int codice = -1;
    QByteArray log; // standard output and error of the child, merged

    bool riuscita() const { return avviata && finita && stato == QProcess::NormalExit && codice == 0; }
};

// This test executable run with flag and args on a virtual display of its
// own with a screen of that size; waits for it however long it takes (the
// bound is the test's own time limit).
inline Sessione avvia(const QString &flag, const QStringList &args,
                      const QString &schermo = QStringLiteral("1024x768x24"))
{
    const ZelTest::DisplaySession run = ZelTest::runOnVirtualDisplay(flag, args, schermo);
    Sessione result;
    result.avviata = run.started;
    result.finita = run.finished;
    result.stato = run.status;
    result.codice = run.code;
    result.log = run.log;
    return result;
}

// True when the picture can be read and has at least ten colours: a window
// was drawn, not a blank or black screen.
inline bool mostraQualcosa(const QString &file)
{
    const QImage image(file);
    if (image.isNull())
        return false;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size() >= 10;
}

} // namespace Schermate
