// The payment reminders on a real (virtual) X display, for a person to
// look at: the reminder dialog and the print preview of the letters of the
// customer books (common/libroclienti.h, reminders recorded before), as
// build/screenshots/richiami-dialog.png and richiami-preview.png.
#include "common/avviodocumenti.h"
#include "common/schermate.h"
#include "common/zeltest.h"

#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/customers/dlgrichiami.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/cb_richiami.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

#include <cstdio>

#include "common/libroclienti.h"

namespace zt_richiamiscreenshot {

// Inside the virtual X server. Arguments: the books, the folder of the
// pictures.
int richiamiScreens(int argc, char **argv)
{
    // The four are the program, the --richiami-screens option, the books and the picture folder.
    // Codes 2 to 4 mean that the setup failed, 5 to 7 that a window or its picture did.
    if (argc != 4)
        return 2;
    QApplication app(argc, argv);
    AvvioDocumenti avvio;
    if (!avvio.avvia())
        return 3;
    const QString folder = QString::fromLocal8Bit(argv[3]);
    ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(QString::fromLocal8Bit(argv[2]), QString(), false);
    // A file that cannot be read and one that does not hold accounting books both end as a null
    // conta, and so as code 4.
    auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
    if (!conta)
        return 4;
    conta->RicalcolaTutto();
    conta->GetDatiBaseConta().csAddressName = QStringLiteral("Zelmar SA");
    conta->GetDatiBaseConta().csAddressZip = QStringLiteral("6900");
    conta->GetDatiBaseConta().csAddressCity = QStringLiteral("Lugano");
    // A failure is noted and the run goes on, so the later output still reaches the log. A later
    // failure replaces an earlier code.
    int code = 0;
    {
        // The creator is built on conta, so this block ends its life, and that of both windows,
        // before the document is released.
        Richiami_Creator creator(conta);
        creator.GetClientiParam().csGruppo = QStringLiteral("10");
        {
            // The dialog is handed the creator's own records but is never accepted, so the preview
            // prints from them as they stand here.
            DlgRichiami dialog(conta, creator.GetRichiamiParam(), creator.GetClientiParam());
            dialog.move(20, 20);
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog) || !Schermate::salva(folder + "/richiami-dialog.png"))
                code = 5;
            // The test in the parent process looks for this line and for the page count below in
            // the log, so their wording must match there.
            std::printf("dialog: %s %dx%d\n", qPrintable(dialog.windowTitle()), dialog.width(), dialog.height());
        }
        {
            DlgPrintPreview2 preview(&creator, nullptr);
            preview.resize(900, 740);
            preview.show();
            if (!QTest::qWaitForWindowExposed(&preview))
                code = 6;
            preview.fitPageAction->trigger();
            // Pages count from 1 and the summary comes first, so page 2 is the first letter.
            preview.pageArea->setCurrentPage(2);
            if (!Schermate::salva(folder + "/richiami-preview.png"))
                code = 7;
            std::printf("preview pages: %d\n", preview.pageArea->pageCount());
        }
    }
    ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    // The output is flushed before the shutdown, so it is not lost should that end the process
    // early.
    std::fflush(stdout);
    avvio.chiudi();
    return code;
}

// The test itself opens no window: it writes the books, runs this same program as a child on the
// virtual display, and judges it by its result, its log and the two pictures.
class TestRichiamiScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void richiami()
    {
        SCHERMATE_RICHIESTE();
        QTemporaryDir dir;
        const QString books = LibroClienti::file(dir.path(), QStringLiteral("richiami.ac2"), true);
        QVERIFY(!books.isEmpty());
        const QString shots = Schermate::cartella({"richiami-dialog.png", "richiami-preview.png"});
        // The child gets these as argv[2] and argv[3], after the option, so the order has to stay
        // books, then folder.
        const Schermate::Sessione run = Schermate::avvia(QStringLiteral("--richiami-screens"), {books, shots});
        QVERIFY2(run.riuscita(), run.log.constData());
        QVERIFY2(run.log.contains("dialog: Payment Reminders"), run.log.constData());
        // The summary and one letter per customer.
        QVERIFY2(run.log.contains("preview pages: 3"), run.log.constData());
        // A picture that was saved may still be blank, so the content is checked apart from the
        // child's exit code.
        QVERIFY(Schermate::mostraQualcosa(shots + "/richiami-dialog.png"));
        QVERIFY(Schermate::mostraQualcosa(shots + "/richiami-preview.png"));
    }
};

} // namespace zt_richiamiscreenshot

using zt_richiamiscreenshot::TestRichiamiScreenshot;
using zt_richiamiscreenshot::richiamiScreens;
// ZEL_TEST_STARTS(TestRichiamiScreenshot, xvfb)
ZEL_TEST_GUILESS(TestRichiamiScreenshot)
ZEL_TEST_CHILD("--richiami-screens", richiamiScreens)
#include "tst_richiamiscreenshot.moc"
