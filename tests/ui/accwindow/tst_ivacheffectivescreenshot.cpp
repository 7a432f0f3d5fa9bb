// The Swiss VAT form of the effective method on a real (virtual) X display,
// for a person to look at: VAT books with sales and purchases, the
// accounting window's command with its settings dialog answered OK, and
// the form in the print preview as build/screenshots/ivach-effective-preview.png.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/schermate.h"
#include "common/zeltest.h"

#include "base/document/zelcartella.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/reportplugins/dlgivach.h"
#include "zelapp/accounting/contbase.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace zt_ivacheffectivescreenshot {

// Runs the action on the first modal window other than `except` that
// satisfies `accept`, as soon as one is up.
void quandoModale(std::function<bool(QWidget *)> accept, std::function<void(QWidget *)> action,
                  QWidget *except = nullptr)
{
    // Checks every 10 ms by setting itself up again until a window matches, then runs the action
    // once. The functions are captured by value because the caller has long returned when the
    // timer fires. Timers also fire inside the event loop of a modal dialog, which is what lets
    // this answer it.
    QTimer::singleShot(10, [accept, action, except] {
        QWidget *modal = QApplication::activeModalWidget();
        // `except` passes over a dialog that has been handled but may still be the active modal
        // window when the next check comes.
        if (!modal || modal == except || !accept(modal)) {
            quandoModale(accept, action, except);
            return;
        }
        action(modal);
    });
}

// Inside the virtual X server. Argument: the folder of the pictures.
int effectiveScreen(int argc, char **argv)
{
    // The arguments are the program, the switch that selects this function and the folder. Every
    // failure has its own exit code, from 2 for wrong arguments to 7 for a refused command, so the
    // parent's log can be matched to a step.
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    // The form prints dates in the default locale, and the parent looks for 1/1/2026 - 12/31/2026,
    // so the locale can't be left to the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    AvvioDocumenti avvio;
    if (!avvio.avvia())
        return 3;
    InstallaDialoghiIvaCh();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    // The amounts are round once 8.1 percent is taken out: 1081.00 is 1000 + 81.00, 2162.00 is
    // 2000 + 162.00 and 540.50 is 500 + 40.50. That makes the figures in the picture easy to check
    // by eye.
    ZelCartella *doc = avvio.nuovo(
        LibriEsempio(QStringLiteral("100.110"))
            .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
            .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}}),
                    rigaConta({{1011, "1170"}, {1012, "VAT"}, {1013, "1"}}),
                    rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}}),
                    rigaConta({{1011, "4000"}, {1012, "Purchases"}, {1013, "3"}})})
            .codiciIva({rigaConta({{1011, "D81"}, {1012, "Sales 8.1"}, {1015, "1"}, {1016, "8.1"},
                                   {1017, "1170"}, {1022, "200;301"}}),
                        rigaConta({{1011, "V81"}, {1012, "Purchases 8.1"}, {1016, "8.1"}, {1017, "1170"},
                                   {1022, "400"}})})
            .registrazioni({rigaConta({{1010, "20260110"}, {1012, "Sale"}, {1350, "1000"}, {1351, "3000"},
                                       {1352, "1081.00"}, {1111, "D81"}}),
                            rigaConta({{1010, "20260115"}, {1012, "Purchase"}, {1350, "4000"}, {1351, "1000"},
                                       {1352, "540.50"}, {1111, "V81"}}),
                            rigaConta({{1010, "20260210"}, {1012, "Sale"}, {1350, "1000"}, {1351, "3000"},
                                       {1352, "2162.00"}, {1111, "D81"}})}));
    // Covers both failures at once: books that weren't made and a document that isn't an
    // accounting one each give null.
    auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
    if (!conta)
        return 4;
    conta->RicalcolaTutto();
    int code = 0;
    {
        // The inner block destroys the window, which works on the document, before avvio.chiudi()
        // below. `code` is declared outside because the handlers write to it by reference and it
        // is returned at the end.
        ContaBaseWindow window(doc);
        // The settings dialog first, answered OK; then the preview once its
        // pages are laid out: fitted, photographed, its text copied by its
        // own command, closed.
        quandoModale([](QWidget *w) { return qobject_cast<QDialog *>(w) != nullptr; },
                     [&code, folder](QWidget *settings) {
                         std::printf("settings: %s\n", qPrintable(settings->windowTitle()));
                         // The wait for the preview starts while the settings dialog is still up,
                         // so that dialog is passed as the window to ignore.
                         quandoModale(
                             [](QWidget *w) {
                                 // All four conditions are needed: a preview that is still busy,
                                 // without output or not yet visible would give a wrong page
                                 // count, an incomplete text or an empty picture. The match also
                                 // makes the static_cast in the action valid.
                                 auto *p = qobject_cast<DlgPrintPreview2 *>(w);
                                 return p && !p->isBusy() && p->output() && p->isVisible();
                             },
                             [&code, folder](QWidget *w) {
                                 auto *preview = static_cast<DlgPrintPreview2 *>(w);
                                 preview->resize(900, 740);
                                 preview->move(0, 0);
                                 // A failed step only notes its code and goes on. Returning here
                                 // would leave the preview open, and the command that shows it
                                 // would never come back.
                                 if (!QTest::qWaitForWindowExposed(preview))
                                     code = 5;
                                 preview->fitPageAction->trigger();
                                 if (!Schermate::salva(folder + "/ivach-effective-preview.png"))
                                     code = 6;
                                 std::printf("preview: %s, pages %d\n", qPrintable(preview->windowTitle()),
                                             preview->pageArea->pageCount());
                                 // Copies the text with the preview's own command and reads it
                                 // back from the clipboard. The "text:" line before it is the mark
                                 // the parent cuts the log at.
                                 preview->exportClipboardAction->trigger();
                                 std::printf("text:\n%s\nend of text\n",
                                             qPrintable(QGuiApplication::clipboard()->text()));
                                 // Ends the preview's modal loop, which lets
                                 // RiassuntoIvaCHVisualizza() return.
                                 preview->reject();
                             },
                             settings);
                         static_cast<QDialog *>(settings)->accept();
                     });
        // Blocks until the settings and the preview have both been answered by the handlers above.
        // Closing the preview with reject() must still count as a form that was shown.
        if (!window.RiassuntoIvaCHVisualizza())
            code = 7;
    }
    // Output to a pipe is buffered, so it's pushed out before the shutdown; the parent's checks
    // rest on these lines.
    std::fflush(stdout);
    avvio.chiudi();
    return code;
}

// Needs no display itself: it starts the child function under its switch, then judges the run by
// the printed log and the saved picture.
class TestIvaChEffectiveScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void preview()
    {
        SCHERMATE_RICHIESTE();
        const QString shots = Schermate::cartella({"ivach-effective-preview.png"});
        const Schermate::Sessione run = Schermate::avvia(QStringLiteral("--ivach-effective-screen"), {shots});
        QVERIFY2(run.riuscita(), run.log.constData());
        QVERIFY2(run.log.contains("settings: "), run.log.constData());
        // The title may hold anything but a line break, so the match stays on one line. From
        // "preview: Some title, pages 2" it captures 2.
        const QRegularExpression pages(QStringLiteral("preview: [^\\n]*, pages (\\d+)"));
        const QRegularExpressionMatch found = pages.match(QString::fromLocal8Bit(run.log));
        QVERIFY2(found.hasMatch(), run.log.constData());
        QVERIFY2(found.captured(1).toInt() >= 1, run.log.constData());
        QVERIFY2(run.log.contains("preview: Swiss VAT report - effective method"), run.log.constData());
        // The form's own text, copied by the preview: its period, its
        // sections, and no complaint about the VAT codes' figures.
        const int text = run.log.indexOf("text:\n");
        // indexOf gives -1 when the mark is missing, and the cut below would then not start at the
        // copied text.
        QVERIFY2(text >= 0, run.log.constData());
        const QString copied = QString::fromUtf8(run.log.mid(text));
        // The books' period, 20260101 to 20261231, as the locale set in the child writes it.
        QVERIFY2(copied.contains(QStringLiteral("Abrechnungsperiode: 1/1/2026 - 12/31/2026")), run.log.constData());
        QVERIFY2(copied.contains(QStringLiteral("I. UMSATZ")), run.log.constData());
        QVERIFY2(copied.contains(QStringLiteral("II. STEUERBERECHNUNG")), run.log.constData());
        // A missing phrase proves something only if the text was really copied, which the three
        // checks before this one establish.
        QVERIFY2(!copied.contains(QStringLiteral("nicht gültig")), run.log.constData());
        QVERIFY(Schermate::mostraQualcosa(shots + "/ivach-effective-preview.png"));
    }
};

} // namespace zt_ivacheffectivescreenshot

using zt_ivacheffectivescreenshot::effectiveScreen;
using zt_ivacheffectivescreenshot::TestIvaChEffectiveScreenshot;
// ZEL_TEST_STARTS(TestIvaChEffectiveScreenshot, xvfb)
ZEL_TEST_GUILESS(TestIvaChEffectiveScreenshot)
ZEL_TEST_CHILD("--ivach-effective-screen", effectiveScreen)
#include "tst_ivacheffectivescreenshot.moc"
