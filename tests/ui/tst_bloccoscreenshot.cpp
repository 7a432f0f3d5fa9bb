// The lock dialog of locked books on a real (virtual) X display, for a
// person to look at: example books with the example chart and transactions
// imported by the batch program, locked up to the end of January with a
// password, opened in the main window; "Lock transactions..." shows the
// "Last lock" group filled and only the confirmation field. The picture
// goes to build/screenshots/.
#include "common/libriesempio.h"
#include "common/schermate.h"
#include "common/zeltest.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/zel70.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/accsettings/dlgbloccaregistrazioni.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace zt_bloccoscreenshot {

// Inside the virtual X server. Arguments: the books, the picture.
int bloccoScreens(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    const QString books = QString::fromLocal8Bit(argv[2]);
    const QString picture = QString::fromLocal8Bit(argv[3]);
    int code = 0;
    {
        Schermate::Programma programma(1000, 700);
        zel70 &main = programma.main;
        if (!programma.mostrato())
            return 3;
        if (!main.open(books))
            return 4;
        auto *window = qobject_cast<ContaBaseWindow *>(main.windowManager()->currentZelWindow());
        if (!window || !window->GetContaBase())
            return 5;
        window->parentWidget()->showMaximized();
        ContBase *conta = window->GetContaBase();
        if (!conta->Blocco_BloccaConta(CStringW(QStringLiteral("20260131")), QStringLiteral("secret")))
            return 6;

        std::function<void()> answer;
        answer = [&] {
            auto *dialog = qobject_cast<DlgBloccaRegistrazioni *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                QTimer::singleShot(50, answer);
                return;
            }
            dialog->move(200, 150);
            std::printf("title: %s\n", qPrintable(dialog->windowTitle()));
            std::printf("valid: %s\n", qPrintable(dialog->lastLockValidLineEdit->text()));
            std::printf("date: %s\n", qPrintable(dialog->lastLockDateLineEdit->text()));
            std::printf("number: %s\n", qPrintable(dialog->lastLockNumberLineEdit->text()));
            std::printf("hash: %d\n", int(dialog->lastLockHashLineEdit->text().size()));
            std::printf("password field: %s\n", dialog->passordLineEdit->isVisible() ? "shown" : "hidden");
            std::printf("message: %s\n", dialog->errorMessageLabel->isVisible() ? "shown" : "hidden");
            std::printf("confirmation: %s\n", dialog->passwordConfirmationLineEdit->isVisible() ? "shown" : "hidden");
            if (!Schermate::salva(picture))
                code = 7;
            dialog->reject();
        };
        QTimer::singleShot(0, answer);
        window->findChild<QAction *>(QStringLiteral("actBlocca"))->trigger();
        // The lock changed the books; closing asks nothing.
        window->GetZelCartella()->SetModified(false);
    }
    std::fflush(stdout);
    return code;
}

class TestBloccoScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void lockDialogOfLockedBooks()
    {
        SCHERMATE_RICHIESTE();
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString books = libriEsempio2026(work.path(), QStringLiteral("books.ac2"));
        QVERIFY(!books.isEmpty());

        const QString shots = Schermate::cartella({QStringLiteral("lock-dialog-locked-books.png")});
        const QString picture = shots + "/lock-dialog-locked-books.png";
        const Schermate::Sessione run = Schermate::avvia(QStringLiteral("--lock-screens"), {books, picture});
        const QByteArray &log = run.log;
        QVERIFY2(run.riuscita(), log.constData());
        QVERIFY2(log.contains("title: Lock transactions\nvalid: Yes\n"), log.constData());
        // The lock date in the edit form of the locale (C: that of English,
        // United States), not "31 01 2026".
        QVERIFY2(log.contains("date: 1/31/2026\n"), log.constData());
        QVERIFY2(!log.contains("number: \n") && !log.contains("hash: 0\n"), log.constData());
        QVERIFY2(log.contains("password field: hidden\nmessage: hidden\nconfirmation: shown\n"), log.constData());
        QVERIFY2(!log.contains("secret"), log.constData());
        QVERIFY(Schermate::mostraQualcosa(picture));
    }
};

} // namespace zt_bloccoscreenshot

using zt_bloccoscreenshot::TestBloccoScreenshot;
using zt_bloccoscreenshot::bloccoScreens;
// ZEL_TEST_STARTS(TestBloccoScreenshot, xvfb)
ZEL_TEST_GUILESS(TestBloccoScreenshot)
ZEL_TEST_CHILD("--lock-screens", bloccoScreens)
#include "tst_bloccoscreenshot.moc"
