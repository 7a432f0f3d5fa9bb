// The import into the books on a real (virtual) X display, for a person to
// look at: example books made by the program opened in the main window,
// "&Import to accounting..." from the menu with the chooser on the MT940
// format (first picture), then a text with column headers imported through
// the chooser and the transactions options, the transactions tab current
// at the first new row (second picture). A second session imports a camt
// statement into the bank account and then another statement of the same
// IBAN: the options dialog already proposes that account (third picture).
// Pictures go to build/screenshots/.
#include "common/grabsettled.h"
#include "common/schermate.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/app/ru2app.h"
#include "base/common/zelpairmodel.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/zel70.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/accimports/dlgimportafile.h"
#include "ui/accimports/dlgimportamov.h"
#include "ui/tableview/tabdatiview.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace zt_importascreenshot {

// False both when the grab gives no picture and when the PNG can't be written, so callers turn
// either case into one exit code.
bool salvaSchermo(const QString &file)
{
    // The callers have just changed the dialog or opened the tab in the same handler, so the
    // layout and paint events still pending must run before the grab. Other timers that are due
    // can fire here too.
    QApplication::processEvents();
    const QPixmap picture = ZelTest::grabSettled(QGuiApplication::primaryScreen(), 0);
    return !picture.isNull() && picture.save(file, "PNG");
}

// Finds the row by code in the dialog's own list and uses the same row number in the view's model,
// which holds only while the two keep the same order. The view is set on column 1.
void scegliFormato(DlgImportaFile *dlg, const char *code)
{
    const int row = dlg->GetLista().FindValueUguale(DlgImportaFile::NCD_CODICE, QLatin1String(code));
    dlg->tipoListView->setCurrentIndex(dlg->tipoListView->model()->index(row, 1));
}

// The main window with the books open and maximised, inside the virtual X
// server. apri() answers 0, or the child's exit code of the step that failed.
struct SessioneLibri
{
    // Makes the program's windows, so a QApplication must exist before a SessioneLibri is declared
    // and must outlive it.
    Schermate::Programma program{1000, 700};
    ContaBaseWindow *window = nullptr;

    // The steps depend on each other: the main window must be up before books open in it, and the
    // books must be open before their window is looked up. window is usable only after a 0.
    int apri(const QString &books)
    {
        if (!program.mostrato())
            return 3;
        // The import dialogs the window asks for.
        zel70::Install();
        if (!program.main.open(books))
            return 4;
        window = qobject_cast<ContaBaseWindow *>(program.main.windowManager()->currentZelWindow());
        // The cast gives null when the current window is of another kind, so the second test
        // guards the calls made later without checks.
        if (!window || !window->GetContaBase())
            return 5;
        // The parent is maximised rather than the window itself, because the books' window sits
        // inside another widget.
        window->parentWidget()->showMaximized();
        return 0;
    }

    // Closing asks nothing: the imported rows are not kept.
    void chiudi() { window->GetContaBase()->GetTabMov()->GetZelCartella()->SetModified(false); }
};

// Inside the virtual X server. Arguments: books, statement, text, the two pictures.
int importScreens(int argc, char **argv)
{
    // Seven is the program name, the switch that chose this function and the five arguments, which
    // therefore start at argv[2].
    if (argc != 7)
        return 2;
    QApplication app(argc, argv);
    const QString books = QString::fromLocal8Bit(argv[2]);
    const QString statement = QString::fromLocal8Bit(argv[3]);
    const QString text = QString::fromLocal8Bit(argv[4]);
    const QString pictureDialog = QString::fromLocal8Bit(argv[5]);
    const QString pictureTab = QString::fromLocal8Bit(argv[6]);
    // The inner block destroys the session, with its windows, while the QApplication still exists;
    // the early return inside it keeps the same order.
    int code = 0;
    {
        SessioneLibri session;
        if (const int failed = session.apri(books))
            return failed;
        ContaBaseWindow *window = session.window;
        ZDTabDati *mov = window->GetContaBase()->GetTabMov();
        // Also the zero-based row where the first imported transaction lands when rows are
        // appended: with 4 rows before, numbered 0 to 3, it is row 4.
        const qint64 before = mov->count();

        bool pictured = false;
        // Declared before it is assigned so that the lambda can capture it by reference and queue
        // itself again. The timers copy the function, but the copies still refer to these locals,
        // which must live until the last dialog is answered.
        std::function<void()> answer;
        answer = [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dlg = qobject_cast<DlgImportaFile *>(modal)) {
                // A dialog can already be the active modal one before it is on screen, and a
                // picture taken then would miss it.
                if (!dlg->isVisible()) {
                    QTimer::singleShot(50, answer);
                    return;
                }
                scegliFormato(dlg, "112");
                dlg->fileNameLineEdit->setText(statement);
                // Read after the format is chosen, since the choice decides which fields show. The
                // test compares this line word for word, so a change here needs one there.
                std::printf("mt940: utf8 %s, clipboard %s, file %s\n", dlg->Utf8CheckBox->isVisible() ? "shown" : "hidden",
                            dlg->useClipboardCheckBox->isVisible() ? "shown" : "hidden",
                            dlg->fileNameLineEdit->isVisible() ? "shown" : "hidden");
                pictured = salvaSchermo(pictureDialog);
                // The same open dialog now turns to the text file, so the MT940 statement is
                // pictured but not imported: only what stands in the fields at CmOk counts.
                scegliFormato(dlg, "50");
                dlg->fileNameLineEdit->setText(text);
                dlg->Utf8CheckBox->setChecked(true);
                dlg->CmOk();
                // Accepting the chooser leads to the options dialog, which needs an answer of its
                // own, so the polling goes on.
                QTimer::singleShot(50, answer);
                return;
            }
            if (auto *options = qobject_cast<DlgImportaMov *>(modal)) {
                if (!options->isVisible()) {
                    QTimer::singleShot(50, answer);
                    return;
                }
                // Printed before accepting, because the label belongs to the dialog. The ten data
                // lines of the text should give 10, the header line not being counted.
                std::printf("options: %s rows\n", qPrintable(options->numRowLabel_2->text()));
                options->CmOk();
                // The last dialog is answered, so no timer is queued and the chain ends here.
                return;
            }
            QTimer::singleShot(50, answer);
        };
        // Must be queued before the menu command: trigger() runs the dialogs in its own event
        // loops, and nothing after it would run to answer them. The counts below rely on it
        // returning when the import is done.
        QTimer::singleShot(0, answer);
        window->findChild<QAction *>(QStringLiteral("actImporta"))->trigger();
        std::printf("rows: %lld -> %lld\n", before, mov->count());
        TabDatiView *view = window->CurrentZelDataView();
        // Compares the table objects, not their names, so a view on another table prints "other".
        // Without a view the row is -1.
        auto *shown = view ? qobject_cast<ZDTabDati *>(view->GetDataUnit()) : nullptr;
        std::printf("current: %s row %d\n", shown == mov ? "transactions" : "other",
                    view ? view->GetCurrentPosition().first : -1);
        // A chooser that did not show or was not saved gives 6, and then the second picture isn't
        // tried; 7 means that only the second one failed.
        if (!pictured)
            code = 6;
        else if (!salvaSchermo(pictureTab))
            code = 7;
        // Must come before the session is destroyed at the end of the block, or closing the
        // modified books could stop on a question nobody answers.
        session.chiudi();
    }
    std::fflush(stdout);
    return code;
}

// Inside the virtual X server. Arguments: books, two camt statements of one
// IBAN, the picture. The first import's destination is set to 1020; the
// second import's dialog is pictured as it opens, and cancelled.
int camtScreens(int argc, char **argv)
{
    // Six is the program name, the switch and four arguments.
    if (argc != 6)
        return 2;
    QApplication app(argc, argv);
    const QString books = QString::fromLocal8Bit(argv[2]);
    const QString first = QString::fromLocal8Bit(argv[3]);
    const QString second = QString::fromLocal8Bit(argv[4]);
    const QString picture = QString::fromLocal8Bit(argv[5]);
    int code = 0;
    {
        SessioneLibri session;
        if (const int failed = session.apri(books))
            return failed;
        ContaBaseWindow *window = session.window;
        ZDTabDati *mov = window->GetContaBase()->GetTabMov();
        bool pictured = false;
        // Each import's options: what they propose, then 1020 taken at the
        // first import, the picture and a cancel at the second.
        auto importa = [&](const QString &file, bool take) {
            // One chain for each call: it stays valid because ImportaFile_Esegui returns only
            // after the options dialog has closed.
            std::function<void()> answer;
            answer = [&] {
                QWidget *modal = QApplication::activeModalWidget();
                auto *options = qobject_cast<DlgImportaMov *>(modal);
                // Checked before the wait below, which would otherwise poll for ever behind a
                // message. Nothing is queued again, so for the second import pictured stays false
                // and the exit code is 6.
                if (modal && !options && modal->isVisible()) {
                    // A message instead of the options: said in the log, closed.
                    std::printf("other: %s\n", qPrintable(modal->windowTitle()));
                    modal->close();
                    return;
                }
                if (!options || !options->isVisible()) {
                    QTimer::singleShot(50, answer);
                    return;
                }
                auto *model = qobject_cast<ZelPairModel *>(options->destAccountComboBox->model());
                // Key in brackets, then the shown text. An empty key prints as "[] ", which is how
                // the test recognises that nothing is proposed, and a missing model can't be
                // mistaken for it.
                std::printf("proposed: [%s] %s\n",
                            qPrintable(model ? model->zelGetKey(options->destAccountComboBox->currentIndex())
                                             : QStringLiteral("no model")),
                            qPrintable(options->destAccountComboBox->currentText()));
                if (take) {
                    // Chosen by key and not by row, as the position of 1020 depends on the
                    // accounts in the books.
                    if (model)
                        options->destAccountComboBox->setCurrentIndex(model->zelFindRowFromKey(QStringLiteral("1020")));
                    options->CmOk();
                } else {
                    options->move(60, 60);
                    pictured = salvaSchermo(picture);
                    // Cancelled after the picture, so the second statement adds no rows.
                    options->reject();
                }
            };
            // Queued first, for the same reason as in importScreens: the call below blocks while
            // the dialog is open.
            QTimer::singleShot(0, answer);
            ContaBaseWindow::SceltaImporta choice;
            // Format and file are given directly, so the chooser doesn't open and the options are
            // the first dialog expected.
            choice.formato = DlgImportaFile::FMT_ISO20022;
            choice.nomeFile = file;
            window->ImportaFile_Esegui(choice);
        };
        // The two counts enclose the first import only; the cancelled one comes after the line is
        // printed.
        const qint64 before = mov->count();
        importa(first, true);
        std::printf("rows: %lld -> %lld\n", before, mov->count());
        importa(second, false);
        if (!pictured)
            code = 6;
        session.chiudi();
    }
    std::fflush(stdout);
    return code;
}

// Counts the distinct colours at every third pixel both ways, enough to tell a drawn window from a
// blank screen, which gives 1. An image of 1000 x 700 has 334 x 234 samples; a null image gives 0.
int colori(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// Each test prepares files in a temporary folder, runs a child process that does the work on the
// virtual display, then judges it by its exit code, its log and the saved pictures.
class TestImportaScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void chooserAndTransactionsTab()
    {
        SCHERMATE_RICHIESTE();
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString books = LibriEsempio(QStringLiteral("100.100"))
                                  .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                                  .fileConProgrammi(work.path(), QStringLiteral("books.qv3"));
        QVERIFY(!books.isEmpty());
        const QString statement = work.filePath("march.sta");
        const QString text = work.filePath("march.txt");
        {
            // The braces close both files, which writes out their buffers, before the child opens
            // them.
            QFile f(statement);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(":20:X\r\n:60F:C260301CHF1000,00\r\n:61:2603020302CR100,00\r\n:86:CREDIT\r\n");
            QFile t(text);
            QVERIFY(t.open(QIODevice::WriteOnly));
            // Columns are separated by tabs and both accounts stay empty. For i = 3 the row is
            // "2026-03-03", "Imported payment 3", two empty fields and "30.00".
            QByteArray bytes = "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n";
            for (int i = 1; i <= 10; ++i)
                bytes += QStringLiteral("2026-03-%1\tImported payment %2\t\t\t%3.00\n")
                             .arg(i, 2, 10, QLatin1Char('0')).arg(i).arg(i * 10).toUtf8();
            t.write(bytes);
        }
        const QString shots = Schermate::cartella({"import-dialog-mt940.png", "import-transactions-tab.png"});
        const QString pictureDialog = shots + "/import-dialog-mt940.png";
        const QString pictureTab = shots + "/import-transactions-tab.png";
        // The switch must be the one registered with ZEL_TEST_CHILD at the end, and the order of
        // the list is the order importScreens reads from argv[2] on.
        const Schermate::Sessione run =
            Schermate::avvia("--import-screens", {books, statement, text, pictureDialog, pictureTab});
        const QByteArray log = run.log;
        QVERIFY2(run.riuscita(), log.constData());
        QVERIFY2(log.contains("mt940: utf8 hidden, clipboard hidden, file shown\n"), log.constData());
        QVERIFY2(log.contains("options: 10 rows\n"), log.constData());
        const int at = log.indexOf("rows: ");
        QVERIFY2(at >= 0, log.constData());
        // The line "rows: 4 -> 14" splits at the spaces into "4", "->" and "14", so the counts are
        // the first and third parts.
        const QList<QByteArray> counts = log.mid(at + 6).split('\n').first().split(' ');
        QCOMPARE(counts.size(), 3);
        QCOMPARE(counts[2].toLongLong(), counts[0].toLongLong() + 10);
        // Rows count from 0, so the number of rows before the import is the row of the first new
        // one.
        QVERIFY2(log.contains("current: transactions row " + counts[0] + "\n"), log.constData());
        for (const QString &picture : {pictureDialog, pictureTab}) {
            const QImage image(picture);
            QVERIFY2(!image.isNull(), qPrintable(picture));
            QVERIFY(colori(image) >= 10);
        }
    }

    // The account chosen for a bank account's statement is proposed again
    // for the next statement of the same IBAN, from another file.
    void camtProposesTheAccountOfItsIban()
    {
        SCHERMATE_RICHIESTE();
        QTemporaryDir work;
        QVERIFY(work.isValid());
        // The recipe adds contiEsempio(), which the first test does without: the child looks up
        // account 1020 in the dialog's list.
        const QString books = LibriEsempio(QStringLiteral("100.100"))
                                  .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                                  .contiEsempio()
                                  .fileConProgrammi(work.path(), QStringLiteral("books.qv3"));
        QVERIFY(!books.isEmpty());
        // One statement with one credit entry. Identifier, day and amount vary while the IBAN is
        // fixed, so it is all that ties the two files to the same bank account.
        auto camt = [](const char *id, const char *day, const char *amount) {
            return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt>"
                              "<GrpHdr><MsgId>") + id + "</MsgId><CreDtTm>2026-02-05T10:00:00</CreDtTm></GrpHdr>"
                   "<Stmt><Acct><Id><IBAN>CH9300762011623852957</IBAN></Id><Ccy>CHF</Ccy></Acct>"
                   "<Ntry><Amt Ccy=\"CHF\">" + amount + "</Amt><CdtDbtInd>CRDT</CdtDbtInd><BookgDt><Dt>" + day +
                   "</Dt></BookgDt><AddtlNtryInf>Payment " + id + "</AddtlNtryInf></Ntry>"
                   "</Stmt></BkToCstmrStmt></Document>";
        };
        const QString first = work.filePath("january.xml");
        const QString second = work.filePath("february.xml");
        for (const auto &file : {qMakePair(first, camt("JAN", "2026-01-15", "130.50")),
                                 qMakePair(second, camt("FEB", "2026-02-15", "75.00"))}) {
            QFile f(file.first);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(file.second) == file.second.size());
        }
        const QString picture = Schermate::cartella({"import-camt-same-iban.png"}) + "/import-camt-same-iban.png";
        const Schermate::Sessione run = Schermate::avvia("--camt-screens", {books, first, second, picture});
        const QByteArray log = run.log;
        QVERIFY2(run.riuscita(), log.constData());
        // Nothing proposed for an IBAN never seen; then the account taken.
        const int firstAt = log.indexOf("proposed: ");
        QVERIFY2(firstAt >= 0 && log.mid(firstAt).startsWith("proposed: [] "), log.constData());
        // Can only come from the second import, since the first line was just found to have an
        // empty key and each import prints one line.
        QVERIFY2(log.contains("proposed: [1020] 1020"), log.constData());
        const int at = log.indexOf("rows: ");
        QVERIFY2(at >= 0, log.constData());
        const QList<QByteArray> counts = log.mid(at + 6).split('\n').first().split(' ');
        QCOMPARE(counts.size(), 3);
        // One more row: the single entry of the January file.
        QCOMPARE(counts[2].toLongLong(), counts[0].toLongLong() + 1);
        const QImage image(picture);
        QVERIFY2(!image.isNull(), qPrintable(picture));
        QVERIFY(colori(image) >= 10);
    }
};

} // namespace zt_importascreenshot

using zt_importascreenshot::TestImportaScreenshot;
using zt_importascreenshot::importScreens;
using zt_importascreenshot::camtScreens;
// ZEL_TEST_STARTS(TestImportaScreenshot, xvfb)
ZEL_TEST_GUILESS(TestImportaScreenshot)
ZEL_TEST_CHILD("--import-screens", importScreens)
ZEL_TEST_CHILD("--camt-screens", camtScreens)
#include "tst_importascreenshot.moc"
