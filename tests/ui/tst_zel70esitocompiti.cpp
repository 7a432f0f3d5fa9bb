// Every task of the program, run in the real main window as a person runs
// it, ends as it went. Made to fail (the disk full at 4096 bytes, a file
// that is not there, books of another kind, a script that throws or runs
// past its time limit, a walk through the rows that stops), it leaves
// "'<task>' failed." in the status bar, in the print preview's too for the
// exports from it, and a box that says why; done, it leaves "'<task>'
// done." and never says "failed" on the way.
#include "common/filesizelimit.h"
#include "common/finestraprincipale.h"
#include "common/libriesempio.h"
#include "common/shellenv.h"
#include "common/testfiles.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/common/domandautente.h"
#include "base/common/toolmgr.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/exports/dlgdatitab.h"
#include "ui/filtri/filtertools.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/program/uibaseseams.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/zel70.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace zt_zel70esitocompiti {

using ZelTestUi::whenModal;

// While on, the double-entry books stop their walk through the rows at the
// first transaction, as a row that cannot be taken stops it.
bool g_righeFermate = false;

class DoppiaCheSiFerma : public ContDoppia
{
public:
    using ContDoppia::ContDoppia;
    bool ChangeNotifyRigaAfter(qint32 table, qint64 row, qint32 column) override
    {
        const bool done = ContDoppia::ChangeNotifyRigaAfter(table, row, column);
        return done && !(g_righeFermate && column == -1 && table == ContBase::TAB_MOVIMENTI);
    }
};

ZelAction *creaDoppiaCheSiFerma(ZelCartella *document, const OpzioniCreaCartella &options)
{
    return new DoppiaCheSiFerma(document, options);
}

// The boxes that come up while it lives: the messages' popup and every
// message box, each noted with its text and answered as a person who read
// it (OK, or its default button).
class Boxes : public QObject, public IDlgAvvisaMessaggi
{
public:
    Boxes()
    {
        m_before = MsgMgr::GetPopup();
        MsgMgr::SetPopup(this);
        ToolMgr::msgMgr->SetSuonoOn(false);
        ToolMgr::msgMgr->SetMsgDisplay(true);
        ToolMgr::msgMgr->SetTestMode(false);
        connect(&m_look, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            QAbstractButton *answer = box->button(QMessageBox::Ok);
            if (!answer)
                answer = box->defaultButton();
            if (answer)
                answer->click();
            else
                box->reject();
        });
        m_look.start(10);
    }
    ~Boxes() override { stop(); }
    void stop()
    {
        m_look.stop();
        if (ToolMgr::msgMgr->IsTestMode())
            return;
        ToolMgr::msgMgr->SetTestMode(true);
        MsgMgr::SetPopup(m_before);
    }
    bool AvvisaMessaggio(const TipoMessaggio &message) override
    {
        texts << message.testo;
        return false;
    }
    QStringList texts;

private:
    QTimer m_look;
    IDlgAvvisaMessaggi *m_before = nullptr;
};

void clickOk(QWidget *dialog)
{
    auto *box = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(box);
    box->button(QDialogButtonBox::Ok)->click();
}

// Answers the next file dialog with the path.
void answerFileDialog(const QString &path)
{
    whenModal([path](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Answers the export dialog of a table (or its text export dialog) with the
// file name, relative to the books' folder, and no display.
void answerTableExport(const QString &name)
{
    whenModal([name](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>(QStringLiteral("fileNameLineEdit"));
        QVERIFY(edit);
        edit->setText(name);
        if (auto *display = w->findChild<QCheckBox *>(QStringLiteral("displayFileCheckBox")))
            display->setChecked(false);
        clickOk(w);
    });
}

class TestZel70EsitoCompiti : public QObject
{
    Q_OBJECT
    ZelTest::ShellEnvConCartella m_env;
    QString m_books;
    QString m_addresses;

    // The print preview that the trigger opens: run is given it once it is
    // up (laid out), then it is closed. Its status bar's last text in status.
    void inPreview(const std::function<void()> &trigger, const std::function<void(DlgPrintPreview2 *)> &run,
                   QString *status)
    {
        bool seen = false;
        whenModal([&](QWidget *w) {
            auto *preview = qobject_cast<DlgPrintPreview2 *>(w);
            QVERIFY(preview);
            seen = true;
            run(preview);
            *status = preview->statusBar->currentMessage();
            preview->close();
        });
        trigger();
        QVERIFY(seen);
    }
    // An export from the preview under way to name (in the books' folder),
    // the disk full at 512 bytes when full.
    static void exportFromPreview(DlgPrintPreview2 *preview, QAction *action, const QString &name, bool full)
    {
        whenModal(
            [name](QWidget *w) {
                auto *dialog = qobject_cast<DlgSaveAndDisplay *>(w);
                QVERIFY(dialog);
                dialog->fileNameEdit->setText(name);
                dialog->displayAfterSaveCheckBox->setChecked(false);
                dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
            },
            preview);
        std::unique_ptr<ZelTest::FileSizeLimit> limit(full ? new ZelTest::FileSizeLimit(512) : nullptr);
        QVERIFY(!limit || limit->ok());
        action->trigger();
    }

private slots:
    void initTestCase()
    {
        m_env.up();
        GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, &creaDoppiaCheSiFerma);
        UiBaseSeams::Install();
        m_books = libriEsempio2026(m_env.dir.path(), QStringLiteral("books.ac2"));
        QVERIFY(!m_books.isEmpty());
        m_addresses = m_env.dir.filePath(QStringLiteral("addresses.qv3"));
        QProcess make;
        make.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar-example"), {m_addresses});
        QVERIFY(make.waitForFinished(-1));
        QCOMPARE(make.exitCode(), 0);
    }
    void cleanupTestCase()
    {
        UiBaseSeams::Uninstall();
        RegistraTipiApplicazione();
        m_env.down();
    }

    // route: what the person does; fail: made to fail; task: the task's
    // text ("<books>" the books, "<other>" the other file the route names); why: the
    // text of the box a failure brings.
    void everyTaskEndsAsItWent_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("why");
        const QString disk = QStringLiteral("Error: saving to disk not possible");
        // What the file-size limit of these rows makes of a write, as told
        // after that message.
        const QString tooLarge = QStringLiteral("The file is larger than the system lets this program write.");
        const QString saving = QStringLiteral("Saving file: <books>");
        const QString exporting = QStringLiteral("Exporting data");
        const QString stopped = QStringLiteral("Recalculation interrupted");
        const struct
        {
            const char *route;
            QString task;
            QString why;
        } routes[] = {
            {"save", saving, tooLarge},
            {"save as", QStringLiteral("Saving file: <other>"), tooLarge},
            {"table html", exporting, disk},
            {"table xml", exporting, tooLarge},
            {"table excel", exporting, disk},
            {"table pdf", exporting, tooLarge},
            {"table text", exporting, tooLarge},
            {"preview pdf", exporting, tooLarge},
            {"preview html", exporting, tooLarge},
            {"preview excel", exporting, tooLarge},
            {"report pdf", exporting, tooLarge},
            {"import", QStringLiteral("Import"), QStringLiteral("File not found")},
            {"recalculation", QStringLiteral("Recheck accounting"), stopped},
            {"script", QStringLiteral("A script"), QString()},
            {"new year", QStringLiteral("Create New Year"), stopped},
            {"merge", QStringLiteral("Opening file: <other>"),
             QStringLiteral("Applications incompatible: impossible to proceed with merge.")},
        };
        for (const auto &r : routes) {
            const QString route = QLatin1String(r.route);
            if (route == QLatin1String("script")) {
                QTest::newRow("script, past its time limit")
                    << "script limit" << true << "Endless" << "Script aborted by timeout";
                QTest::newRow("script, that throws") << "script throws" << true << "Thrower" << "Stopped by the script";
                QTest::newRow("script, done") << "script done" << false << "Quiet" << QString();
                // A script without a description is named by its file.
                QTest::newRow("script without a description, past its time limit")
                    << "script file limit" << true << "endless.js" << "Script aborted by timeout";
                QTest::newRow("script without a description, that throws")
                    << "script file throws" << true << "thrower.js" << "Stopped by the script";
                QTest::newRow("script without a description, done")
                    << "script file done" << false << "quiet.js" << QString();
                continue;
            }
            QTest::newRow(qPrintable(route + QStringLiteral(", failed"))) << route << true << r.task << r.why;
            QTest::newRow(qPrintable(route + QStringLiteral(", done"))) << route << false << r.task << QString();
        }
    }
    void everyTaskEndsAsItWent()
    {
        QFETCH(QString, route);
        QFETCH(bool, fail);
        QFETCH(QString, task);
        QFETCH(QString, why);
        static int n = 0;
        const QDir folder(m_env.dir.filePath(QStringLiteral("row-%1").arg(++n)));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString books = folder.filePath(QStringLiteral("books.ac2"));
        QVERIFY(QFile::copy(m_books, books));
        QVERIFY(QFile::setPermissions(books, QFile::ReadOwner | QFile::WriteOwner));
        QString other;
        // What a route makes when it is done, and a failed one leaves out:
        // the file it writes, or the rows it adds to Transactions.
        QString made;
        qint64 rowsBefore = -1;

        zel70 w;
        // Whatever the row finds, the books close without a question.
        struct Closing
        {
            zel70 &w;
            ~Closing()
            {
                ToolMgr::msgMgr->SetTestMode(true);
                for (ZelDataWindow *open : w.windowManager()->listZelWindows())
                    open->GetZelCartella()->SetModified(false);
                w.windowManager()->closeAllZelWindows();
            }
        } closing{w};
        QVERIFY(ZelTest::mostraFinestraPrincipale(w, QSize(1200, 800)));
        QVERIFY(w.open(books));
        auto *window = qobject_cast<ContaBaseWindow *>(w.windowManager()->currentZelWindow());
        QVERIFY(window);
        ZelCartella *doc = window->GetZelCartella();
        TabDatiView *transactions = window->ShowZelDataUnit(doc->GetTabDati(ContBase::TAB_MOVIMENTI), -1);
        QVERIFY(transactions);
        QStatusBar *bar = w.QMainWindow::statusBar();
        QStringList shown;
        QObject listening;
        connect(bar, &QStatusBar::messageChanged, &listening, [&shown](const QString &text) {
            if (!text.isEmpty())
                shown << text;
        });
        QString previewStatus;
        std::unique_ptr<ZelTest::FileSizeLimit> full;
        const auto diskFull = [&] {
            if (fail) {
                full.reset(new ZelTest::FileSizeLimit(512));
                QVERIFY(full->ok());
            }
        };
        DomandaUtente::VuotaRisposte();
        Boxes boxes;

        if (route == QLatin1String("save")) {
            doc->SetModified(true);
            diskFull();
            w.findAction("&Save")->trigger();
        } else if (route == QLatin1String("save as")) {
            other = folder.filePath(QStringLiteral("copy.ac2"));
            made = other;
            answerFileDialog(other);
            diskFull();
            w.findAction("Save &as...")->trigger();
        } else if (route.startsWith(QLatin1String("table "))) {
            const QString kind = route.mid(6);
            const QString command = kind == QLatin1String("html")    ? QStringLiteral("actRigheEsportaHtml")
                                    : kind == QLatin1String("xml")   ? QStringLiteral("actRigheEsportaXml")
                                    : kind == QLatin1String("excel") ? QStringLiteral("actRigheEsportaExcel")
                                    : kind == QLatin1String("pdf")   ? QStringLiteral("actRigheEsportaPdf")
                                                                     : QStringLiteral("actRigheEsportaTxt");
            QAction *action = transactions->action(command);
            QVERIFY(action);
            made = folder.filePath(QStringLiteral("rows.") + kind);
            answerTableExport(QStringLiteral("rows.") + kind);
            diskFull();
            action->trigger();
        } else if (route.startsWith(QLatin1String("preview ")) || route == QLatin1String("report pdf")) {
            const QString kind = route.section(QLatin1Char(' '), 1);
            made = folder.filePath(QStringLiteral("report.") + kind);
            inPreview(
                [&] {
                    if (route.startsWith(QLatin1String("report")))
                        window->PreferitiVisualizza(QStringLiteral("ReportEnhancedSemplice"),
                                                    QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT),
                                                    ContaBaseWindow::VisualizzaFlags());
                    else
                        w.findAction("Print p&review...")->trigger();
                },
                [&](DlgPrintPreview2 *preview) {
                    QAction *action = kind == QLatin1String("pdf")    ? preview->exportPdfAction
                                      : kind == QLatin1String("html") ? preview->exportHtmlAction
                                                                      : preview->exportExcelAction;
                    exportFromPreview(preview, action, QStringLiteral("report.") + kind, fail);
                },
                &previewStatus);
        } else if (route == QLatin1String("import")) {
            const QString text = folder.filePath(QStringLiteral("in.txt"));
            if (!fail) {
                QFile f(text);
                QVERIFY(f.open(QIODevice::WriteOnly));
                QVERIFY(f.write("20260315\t\tImported\n") > 0);
            }
            rowsBefore = doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count();
            whenModal([](QWidget *d) {
                auto *dialog = qobject_cast<DlgDatiTabImport *>(d);
                QVERIFY(dialog);
                dialog->fileNameLineEdit->setText(QStringLiteral("in.txt"));
                dialog->formatComboBox->setCurrentIndex(0);
                dialog->columnHeadersCheckBox->setChecked(false);
                dialog->clipboardCheckBox->setChecked(false);
                clickOk(dialog);
            });
            transactions->action(QStringLiteral("actRigheImporta"))->trigger();
        } else if (route == QLatin1String("recalculation")) {
            g_righeFermate = fail;
            w.findAction("&Recheck accounting")->trigger();
        } else if (route.startsWith(QLatin1String("script "))) {
            const bool file = route.startsWith(QLatin1String("script file "));
            const QString kind = route.section(QLatin1Char(' '), -1);
            const QString body = kind == QLatin1String("limit")    ? "while (true) {}"
                                 : kind == QLatin1String("throws") ? "throw 'Stopped by the script';"
                                                                   : "return '';";
            // The endless one with the least limit (it ends at the engine's
            // first event round).
            const QString limit = kind == QLatin1String("limit") ? QStringLiteral("// @timeout = 0\n") : QString();
            const QString description = file ? QString() : QStringLiteral("// @description = %1\n").arg(task);
            const QString text = QStringLiteral("%1// @task = app.command\n%2function exec(s) { %3 }\n")
                                     .arg(description, limit, body);
            std::unique_ptr<ScriptFilter> script;
            if (file) {
                const QString path = folder.filePath(task);
                QVERIFY(ZelTest::writeFile(path, text.toUtf8()));
                script.reset(new ScriptFilter(path));
            } else {
                script.reset(new ScriptFilter(text, folder.path()));
            }
            FilterTools::Esegui(script.get(), window);
        } else if (route == QLatin1String("new year")) {
            whenModal([](QWidget *carry) {
                whenModal([](QWidget *properties) { clickOk(properties); }, carry);
                clickOk(carry);
            });
            g_righeFermate = fail;
            window->findChild<QAction *>(QStringLiteral("actNuovoAnno"))->trigger();
        } else if (route == QLatin1String("merge")) {
            other = folder.filePath(fail ? QStringLiteral("addresses.qv3") : QStringLiteral("more.ac2"));
            QVERIFY(QFile::copy(fail ? m_addresses : m_books, other));
            // The headings of these books stay.
            DomandaUtente::AccodaBottone(DomandaUtente::No);
            answerFileDialog(other);
            w.findAction("Merge &file...")->trigger();
        } else {
            QFAIL(qPrintable(route));
        }
        full.reset();
        g_righeFermate = false;
        boxes.stop();
        DomandaUtente::VuotaRisposte();

        const QString operation = QString(task).replace(QLatin1String("<books>"), books).replace(QLatin1String("<other>"), other);
        const QString expected = QStringLiteral("'%1' %2.").arg(operation, fail ? "failed" : "done");
        // The task's end as the status bar told it (what the window shows of
        // the current cell, and the tasks that follow, may come after it).
        QVERIFY2(shown.contains(expected), qPrintable(shown.join('|')));
        if (!previewStatus.isNull())
            QCOMPARE(previewStatus, expected);
        if (!made.isEmpty())
            QCOMPARE(QFileInfo::exists(made), !fail);
        if (rowsBefore >= 0)
            QCOMPARE(doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count(), rowsBefore + (fail ? 0 : 1));
        if (fail) {
            // Why, in a box that came up, and the task never said done.
            bool told = false;
            for (const QString &text : qAsConst(boxes.texts))
                told = told || text.contains(why);
            QVERIFY2(told, qPrintable(boxes.texts.join('|')));
            // What the print preview could not write is among the messages
            // of the books it was made from, which their window's Messages
            // pane lists.
            if (!previewStatus.isNull()) {
                int ofTheBooks = 0;
                for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
                    const TipoMessaggio message = ToolMgr::msgMgr->GetMessaggio(id);
                    if (message.testoAggiuntivo != made)
                        continue;
                    QVERIFY2(message.IsCartella(doc), qPrintable(message.testo));
                    ++ofTheBooks;
                }
                QVERIFY(ofTheBooks > 0);
            }
            QVERIFY2(!shown.contains(QStringLiteral("'%1' done.").arg(operation)), qPrintable(shown.join('|')));
            // And it stands once the window has caught up with what the task
            // left (the current cell told again, the menus brought up to
            // date): a person reads it after the box. (A window the task
            // opened all the same, the new year's books, is news of its own.)
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            if (w.windowManager()->currentZelWindow() == window)
                QCOMPARE(bar->currentMessage(), expected);
        } else {
            QVERIFY2(shown.filter(QStringLiteral(" failed.")).isEmpty(), qPrintable(shown.join('|')));
        }
    }
};

} // namespace zt_zel70esitocompiti

using zt_zel70esitocompiti::TestZel70EsitoCompiti;
ZEL_TEST(TestZel70EsitoCompiti)
#include "tst_zel70esitocompiti.moc"
