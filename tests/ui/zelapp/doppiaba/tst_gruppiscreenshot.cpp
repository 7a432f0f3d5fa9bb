// The balance sheet with groups and the accounting report on a real
// (virtual) X display, for a person to look at: the groups dialog on its
// "Sections" page with a section current, and the double-entry window with
// the accounting report's tab and its composition buttons, and the options
// of the statement per groups opened once more after an OK that changed
// nothing (the option changed before kept, the books not modified),
// written to build/screenshots/.
#include "common/grabsettled.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/zelapp/doppiaba/dlgdoppiabasestampa_2jc.h"
#include "ui/zelapp/doppiaba/doppiabasestampa2jccreatordlg.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "ui/reportpages/tabdoppiabasestampaincludi.h"
#include "ui/reportpages/tabdoppiabasestampasezionijc.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/reportlayout/reportsezionimodelindex.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <cstdio>
#include <functional>
#include "common/libriesempio.h"

namespace zt_gruppiscreenshot {

// Builds one row of the accounts table from short text: each cell is a key, an equals sign and a
// value, and the key picks the field number. For example "A=1000;D=Cash" sets field 1011 to "1000"
// and field 1012 to "Cash".
TipoRiga gsRiga(const QString &rowText)
{
    TipoRiga row;
    for (const QString &cell : rowText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first equals sign splits the cell, so a value may contain others. A cell needs
        // at least one: without it the index is -1, and key and value would both be the whole
        // cell.
        const int eq = cell.indexOf(QLatin1Char('='));
        const QString key = cell.left(eq);
        // Field 1024 is what remains when no other key matches. The rows below reach it with "O",
        // the opening amounts, but a mistyped key would land there too.
        const qint32 ncd = key == QLatin1String("S")   ? 4
                           : key == QLatin1String("G") ? 1010
                           : key == QLatin1String("A") ? 1011
                           : key == QLatin1String("D") ? 1012
                           : key == QLatin1String("C") ? 1013
                           : key == QLatin1String("R") ? 1014
                                                       : 1024;
        row.CampoDatiSet(ncd, cell.mid(eq + 1));
    }
    return row;
}

// Saves the whole primary screen, not one window, so whatever lies on top is in the picture. It
// returns false when nothing could be grabbed or the file could not be written.
bool salvaSchermo(const QString &file)
{
    // Handles pending paint and layout events first, so that a change made just before the call is
    // already drawn.
    QApplication::processEvents();
    const QPixmap picture = ZelTest::grabSettled(QGuiApplication::primaryScreen(), 0);
    return !picture.isNull() && picture.save(file, "PNG");
}

// Inside the virtual X server. Argument: the folder of the pictures.
int gruppiScreens(int argc, char **argv)
{
    // The folder is argv[2], after the option that chose this child mode.
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    avviaTestConta();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    // Each step has its own code from 3 to 10, and 0 means that none failed. Most failures only
    // set the code and go on, so a later one replaces an earlier one.
    int code = 0;
    {
        // R names the G row that a row goes into. Cash has R=10, group 10 has R=1, group 1 has
        // R=01 and group 01 has R=00, which is the last row. The opening amounts balance: 1000.00
        // and 2500.00 against -3500.00.
        QList<TipoRiga> rows;
        for (const char *r : {"S=*;D=Balance Sheet", "S=1;D=Assets", "A=1000;D=Cash;C=1;R=10;O=1000.00",
                              "A=1020;D=Bank;C=1;R=10;O=2500.00", "G=10;D=Liquidity;R=1", "A=1100;D=Debtors;C=1;R=1",
                              "G=1;D=Total Assets;R=01", "S=2;D=Liabilities", "A=2000;D=Capital;C=2;R=2;O=-3500.00",
                              "G=2;D=Total Liabilities;R=01", "G=01;D=Result of the balance sheet;R=00",
                              "S=*;D=Profit and Loss Statement", "S=3;D=Expenses", "A=3000;D=Rent;C=3;R=3",
                              "G=3;D=Total Expenses;R=02", "S=4;D=Revenue", "A=4000;D=Sales;C=4;R=4",
                              "G=4;D=Total Revenue;R=02", "G=02;D=Result of profit and loss;R=00",
                              "G=00;D=Difference"})
            rows << gsRiga(QString::fromLatin1(r));
        // In each transaction fields 1350 and 1351 hold the two accounts and 1352 the amount. The
        // first one sets Bank (1020) against Sales (4000) for 1500.00.
        LibroConta libro =
            LibriEsempio::condivisi(100, 100)
                .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                .conti(rows)
                .registrazioni({rigaConta({{1010, "20260110"}, {1350, "1020"}, {1351, "4000"}, {1352, "1500.00"}}),
                                rigaConta({{1010, "20260120"}, {1350, "3000"}, {1351, "1000"}, {1352, "200.00"}}),
                                rigaConta({{1010, "20260305"}, {1350, "1100"}, {1351, "4000"}, {1352, "820.00"}})})
                .libro();
        // Works out the books from the rows just set, before a dialog or a report reads them.
        libro.conta->RicalcolaTutto();
        auto *conta = dynamic_cast<ContDoppia *>(libro.conta);
        {
            IPreferiti list = conta->BilReportSezioniDoppiaJC_Preferiti();
            DoppiaBaseStampa2JCCreatorDlg creator(conta);
            QString name = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
            // Must be queued before ModificaPreferito, which blocks while its dialog is open; the
            // timer then fires in the dialog's own event loop. The captures by reference hold
            // because these locals outlive that call.
            QTimer::singleShot(0, [&] {
                auto *dlg = qobject_cast<DlgDoppiabaseStampa_2JC *>(QApplication::activeModalWidget());
                if (!dlg) {
                    code = 3;
                    // Another modal window is closed, so that the blocked call can return and the
                    // child ends with code 3 instead of hanging.
                    if (QWidget *w = QApplication::activeModalWidget())
                        w->close();
                    return;
                }
                dlg->resize(860, 560);
                dlg->move(0, 0);
                dlg->setCurrentTabWidget(dlg->tabSezioni);
                QTreeView *tree = dlg->tabSezioni->sectionListtreeView;
                // The cast is not checked: it relies on the tree showing this model directly, with
                // no proxy model between them.
                const auto *model = static_cast<const ReportSezioniModelIndex *>(tree->model());
                // The first child of the first top row: "Balance Sheet" is the first title among
                // the rows and "Assets" the first section below it. The parent expects the group
                // box to read "Section1: Assets".
                const QModelIndex assets = model->index(0, 0, model->index(0, 0));
                tree->setCurrentIndex(assets);
                std::printf("title: %s\n", qPrintable(dlg->windowTitle()));
                std::printf("item: %s\n", qPrintable(dlg->tabSezioni->itemGroupBox->title()));
                if (!salvaSchermo(folder + QStringLiteral("/groups-sections.png")))
                    code = 4;
                // Ends the dialog without taking its options, which lets ModificaPreferito return.
                dlg->reject();
            });
            creator.ModificaPreferito(list, name, nullptr);
        }
        {
            ProspettoParam param;
            // Nothing is queued here to answer a dialog, so the report must open without asking
            // for its settings. If it asked, PreferitiVisualizza would wait for ever.
            param.apriDialogoImpostazioni = false;
            param.opzioneConMovimento = true;
            IPreferiti list = libro.conta->Resoconto_Preferiti();
            // Stored under the name "Year" before the window is made, because the call below finds
            // these settings by that same name.
            list.SetParametriPreferito(QStringLiteral("Year"), param);
            list.Salva(false);
            DoppiaBaseWindow window(libro.doc.get());
            window.resize(1000, 560);
            window.move(0, 0);
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                return 5;
            if (!window.PreferitiVisualizza(QStringLiteral("AccountingReport"), QStringLiteral("Year")))
                code = 6;
            TabDatiView *view = window.CurrentZelDataView();
            // A missing view counts as 0, so the child does not crash and the parent's comparison
            // with "buttons: 1 1" fails with the log at hand.
            std::printf("buttons: %d %d\n", view && view->refreshReportButton->isVisible() ? 1 : 0,
                        view && view->editFavoriteButton->isVisible() ? 1 : 0);
            std::printf("protected: %d\n", view && view->GetTabDati()->IsTabProtetta() ? 1 : 0);
            if (!salvaSchermo(folder + QStringLiteral("/accounting-report-tab.png")))
                code = 7;
        }
        {
            // The statement's options seen three times: an option changed
            // and taken (a change), OK without a change after the books
            // were saved, then the dialog once more for the picture. The
            // preview itself is not built.
            class Finestra : public DoppiaBaseWindow
            {
            public:
                using DoppiaBaseWindow::DoppiaBaseWindow;
                // Counts the requests for a preview in place of building one, so the parent can
                // check that each OK asked for one and the cancelled dialog did not.
                void EseguiAnteprima(IReportCreator &, IPreferiti &) override { ++anteprime; }
                int anteprime = 0;
            };
            Finestra window(libro.doc.get());
            window.resize(1000, 560);
            window.move(0, 0);
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                return 8;
            const QString id = QStringLiteral("ReportEnhancedGruppiJC");
            const QString name = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
            const int flags = DoppiaBaseWindow::VisualizzaModificaImpostazioni | DoppiaBaseWindow::VisualizzaAggiorna;
            // Opens the options once and hands the dialog to the step. The step must close it by
            // accept or reject, or PreferitiVisualizza never returns. Capturing the step by
            // reference is enough, because the dialog is answered before this function ends.
            auto apri = [&](const std::function<void(DlgDoppiabaseStampa_2JC *)> &step) {
                QTimer::singleShot(0, [&] {
                    auto *dlg = qobject_cast<DlgDoppiabaseStampa_2JC *>(QApplication::activeModalWidget());
                    if (!dlg) {
                        code = 9;
                        if (QWidget *w = QApplication::activeModalWidget())
                            w->close();
                        return;
                    }
                    dlg->resize(860, 560);
                    dlg->move(0, 0);
                    dlg->setCurrentTabWidget(dlg->tabIncludi);
                    step(dlg);
                });
                window.PreferitiVisualizza(id, name, flags);
            };
            // Clears whatever the earlier blocks changed in the books, so the flag printed after
            // the first round can only come from that round.
            libro.doc->SetModified(false);
            apri([](DlgDoppiabaseStampa_2JC *dlg) {
                // Printed before the click: the parent does not assume a default, but works out
                // the expected final state from this line.
                std::printf("empty rows: %d\n", dlg->tabIncludi->emptyRowsCheckBox->isChecked() ? 1 : 0);
                dlg->tabIncludi->emptyRowsCheckBox->click();
                dlg->accept();
            });
            std::printf("changed: modified %d\n", libro.doc->IsModified() ? 1 : 0);
            // As after saving.
            libro.doc->SetModified(false);
            apri([](DlgDoppiabaseStampa_2JC *dlg) { dlg->accept(); });
            std::printf("unchanged: modified %d\n", libro.doc->IsModified() ? 1 : 0);
            // The third round reads the option back and then rejects. It therefore adds no
            // preview, and the count stays at the two from the accepted rounds.
            apri([&](DlgDoppiabaseStampa_2JC *dlg) {
                std::printf("kept: empty rows %d\n", dlg->tabIncludi->emptyRowsCheckBox->isChecked() ? 1 : 0);
                if (!salvaSchermo(folder + QStringLiteral("/statement-options-again.png")))
                    code = 10;
                dlg->reject();
            });
            std::printf("previews: %d, modified %d\n", window.anteprime, libro.doc->IsModified() ? 1 : 0);
        }
    }
    // Comes after the block above, so that the books and the windows are gone before the test
    // environment is closed.
    chiudiTestConta();
    std::fflush(stdout);
    return code;
}

// The parent side: it needs no display of its own. It starts gruppiScreens on a virtual display
// and checks the printed lines and the three pictures.
class TestGruppiScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void groupsAndAccountingReport()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QStringList names = {"groups-sections.png", "accounting-report-tab.png", "statement-options-again.png"};
        // Removes the pictures of an earlier run, so that a file found at the end was made by this
        // one.
        for (const QString &name : names)
            QFile::remove(shots + "/" + name);
        // The screen has room for the largest window the child shows, 1000 by 560, placed at the
        // top left corner.
        const ZelTest::DisplaySession run = ZelTest::runOnVirtualDisplay("--groups-screens", {shots}, "1024x768x24");
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        // Both lines are searched as one piece, so the title and the selected section must come
        // from the same dialog.
        QVERIFY2(log.contains("title: Enhanced balance sheet per groups [Default]\nitem: Section1: Assets\n"),
                 log.constData());
        QVERIFY2(log.contains("buttons: 1 1\nprotected: 1\n"), log.constData());
        // The option changed is kept; taking the options again unchanged
        // leaves the books as saved.
        const int at = log.indexOf("empty rows: ");
        QVERIFY2(at >= 0, log.constData());
        // The text searched for is 12 characters long, so the state is the character right after
        // it. The later "kept: empty rows" line has no colon after "rows" and cannot be found by
        // mistake.
        const char before = log.at(at + 12);
        const char after = before == '1' ? '0' : '1';
        // If the first line read "empty rows: 1", one click makes it 0 and the text must end with
        // "kept: empty rows 0", two previews and books not modified. One string also fixes the
        // order of the rounds.
        QVERIFY2(log.contains(QByteArray("changed: modified 1\nunchanged: modified 0\nkept: empty rows ") + after +
                              "\npreviews: 2, modified 0\n"),
                 log.constData());
        for (const QString &name : names) {
            const QImage image(shots + "/" + name);
            QVERIFY2(!image.isNull(), qPrintable(name));
            // Every third pixel in both directions is enough: on a screen of 1024 by 768 that is
            // 342 times 256 samples. At least ten different colours rule out an empty or
            // one-coloured picture.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 3)
                for (int x = 0; x < image.width(); x += 3)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() >= 10, qPrintable(name));
        }
    }
};

} // namespace zt_gruppiscreenshot

using zt_gruppiscreenshot::TestGruppiScreenshot;
using zt_gruppiscreenshot::gruppiScreens;
// ZEL_TEST_STARTS(TestGruppiScreenshot, xvfb)
ZEL_TEST_GUILESS(TestGruppiScreenshot)
ZEL_TEST_CHILD("--groups-screens", gruppiScreens)
#include "tst_gruppiscreenshot.moc"
