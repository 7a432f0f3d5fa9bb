// The file dialogs of the script filters (Execute JavaScript..., Manage
// filters' Import... and the document scripts' Add...) show every detail
// column whole: a person reads the sizes and the dates of the scripts.
#include "common/filedialogcolumns.h"
#include "common/filedialogstart.h"
#include "common/avviodocumenti.h"
#include "common/zeltest.h"

#include "base/settings/impostazionibase.h"
#include "ui/filtri/dlggestiscifiltri.h"
#include "ui/filtri/dlggestiscifiltricartella.h"
#include "ui/filtri/imenufiltri.h"

#include <QFileDialog>
#include <QtTest/QtTest>

#include <functional>

namespace zt_filtrifiledialogs {

// Opens the three file dialogs in turn, one data row each, and measures their detail columns while
// they are on screen. A handler queued with ZelTestUi::whenModal reads the caption, the folder and
// the cut columns from inside the modal dialog and then rejects it, so that the opening call
// returns and the stored values can be compared. The row's caption does two jobs: it selects which
// dialog to open and is the title expected of it. The handler must be queued before the dialog
// opens, because the opening call blocks.
class TestFiltriFileDialogs : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }

    void columnsShowTheirTexts_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("execute script") << "Select script";
        QTest::newRow("import a filter") << "Filter to import";
        QTest::newRow("add a document script") << "Filter to add";
    }
    void columnsShowTheirTexts()
    {
        QFETCH(QString, caption);
        // Each dialog starts in the home here: no script run before, no
        // Documents folder, no document.
        ZelTestUi::HomeWithoutDocuments home;
        QVERIFY(home.isValid());
        QVERIFY(ZelTestUi::fillWideEntries(home.path(), QStringLiteral("js")));
        ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
        QVERIFY(settings);
        // The remembered script is a setting of the whole program and would decide the starting
        // folder. It is put back before the comparisons, since a failing one returns from the
        // method at once.
        const QString before = settings->scriptExecutedLast;
        settings->scriptExecutedLast.clear();

        // Starts with an entry, so that a run in which no file dialog appears fails the last check
        // instead of passing with an empty list.
        QStringList cut{QStringLiteral("no file dialog")};
        QString seenCaption, seenFolder;
        ZelTestUi::whenModal([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                seenCaption = dialog->windowTitle();
                seenFolder = QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
                cut = ZelTestUi::cutColumns(dialog, ZelTestUi::kWideEntries);
            }
            // Rejects the modal whether or not it is a file dialog; left open, it would block the
            // test.
            static_cast<QDialog *>(modal)->reject();
        });
        if (caption == QLatin1String("Select script")) {
            MenuFiltriCartella menu;
            menu.EseguiFiltro();
        } else if (caption == QLatin1String("Filter to import")) {
            DlgGestisciFiltri dialog(0);
            dialog.show();
            dialog.ImportaFiltro();
        } else {
            DlgGestisciFiltriCartella dialog(nullptr);
            dialog.show();
            dialog.AggiungiFiltro();
        }
        settings->scriptExecutedLast = before;
        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenFolder, home.path());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    }
};

} // namespace zt_filtrifiledialogs

using zt_filtrifiledialogs::TestFiltriFileDialogs;
ZEL_TEST(TestFiltriFileDialogs)
#include "tst_filtrifiledialogs.moc"
