#pragma once
// Built-in suite of typing into the cell editor of a data table: on the
// Transactions table of "uitest/test_zel_line_edit.qv3" it types, cycle
// after cycle, a date closed by Tab, Tab until the current row changes,
// another date closed by Tab and Return until the row changes, with keys
// 5 to 500 ms apart. It passes when the book, its window, the table and
// its view are found, the typing runs to its end without a crash or a hang,
// every cycle ran, and every cell typed into shows the date typed there.
//
// The number of cycles is the run option "cycles" (20 by default, as in
// CI; 5000, about 2.6 hours, on demand); the delays come from a seed that
// the log shows, so a failing run can be repeated. Every loop is bounded
// and names the row and column where it stuck. At the end the book's
// modified flag is cleared and its window closed, so no typed date is ever
// saved into the test data.

#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "devtools/bigdatabooks.h"
#include "devtools/scopedcartella.h"
#include "devtools/testsuite.h"
#include "system/cstart.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTime>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

class TestZelLineEdit : public QObject
{
    Q_OBJECT

public:
    // Cycles of a run without the option "cycles".
    static const int CicliPredefiniti = 20;

signals:
    // The run's cycles and seed, kept in the results.
    void addResult(const QString &value, const QString &key2, const QString &key3);

private slots:
    void testInsertDateAndTab()
    {
        TestSuite *runner = TestSuite::getInstanceUi();
        bool ok = false;
        const int cycles = runner->getTestOption(QStringLiteral("cycles"), QString::number(CicliPredefiniti)).toInt(&ok);
        QVERIFY2(ok, "the option cycles is not a number");
        // A run that types nothing would show nothing.
        QVERIFY2(cycles >= 1, "the option cycles must be at least 1");
        const quint32 seed = quint32(QTime::currentTime().msec());
        m_random.seed(seed);
        qInfo("TestZelLineEdit: %d cycles, seed %u", cycles, seed);
        emit addResult(QString::number(cycles), QStringLiteral("!INFO_TEST_CYCLES"),
                       QStringLiteral("TestZelLineEdit::testInsertDateAndTab"));
        emit addResult(QString::number(seed), QStringLiteral("!INFO_TEST_SEED"),
                       QStringLiteral("TestZelLineEdit::testInsertDateAndTab"));

        // Both typed texts are dates in day, month and two-digit year: the
        // run takes that date form (the runner restores the user's after
        // the suite), so that the dates are taken as dates on any machine.
        if (CStart::setupInt)
            CStart::setupInt->shortDateFormat = QStringLiteral("dd.MM.yyyy");
        const QString fileName = runner->getTestBaseDir() + BigDataBooks::NomeLibroLineEdit();
        QVERIFY2(!ScopedCartella::GiaAperta(fileName), qPrintable(fileName));
        QVERIFY(ToolMgr::windowMgr);
        ScopedCartella scoped;
        ZelCartella *zelCartella = scoped.LeggiDaFile(fileName, QString(), false);
        QVERIFY(zelCartella);
        // Released before the book: nothing typed stays, the window goes.
        struct Chiudi
        {
            ZelCartella *zelCartella;
            QPointer<ZelDataWindow> window;
            ~Chiudi()
            {
                zelCartella->SetModified(false);
                if (window && window->parentWidget())
                    delete window->parentWidget();
            }
        } chiudi{ zelCartella, nullptr };

        chiudi.window = ZDWindowMangager::Attivo()->showZelWindow(zelCartella);
        QVERIFY(chiudi.window);
        QVERIFY(QTest::qWaitForWindowExposed(chiudi.window->window()));
        TabDatiView *tab = chiudi.window->ShowZelDataUnit(103, -1, 0);
        QVERIFY(tab);
        auto *view = tab->findChild<ZelTableView *>(QStringLiteral("tbvVista"));
        QVERIFY(view);
        // Keys go to the active window; a display without a window manager
        // activates none by itself.
        view->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view->window()));
        view->setFocus();

        QVERIFY(!zelCartella->IsModified());
        m_typed.clear();
        int done = 0;
        // Typed as a person types, with no progress running: while a task
        // runs, the program refuses the person's keys to its documents.
        for (int cycle = 0; cycle < cycles; ++cycle, ++done) {
            QString error = scriviData(view, "1.1.12", Qt::Key_Tab);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCoreApplication::processEvents();
            error = scriviData(view, "24.12.12", Qt::Key_Return);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        QCOMPARE(done, cycles);
        QCOMPARE(m_typed.size(), 2 * cycles);
        // The typed dates reached the book, each in the cell it was typed
        // in: keys that went nowhere must not pass as a sound run. The last
        // editor commits when its key release is processed.
        QTRY_VERIFY_WITH_TIMEOUT(zelCartella->IsModified(), 30000);
        for (const Battuta &typed : qAsConst(m_typed)) {
            QVERIFY(typed.cell.isValid());
            const QString shown = typed.cell.data(Qt::DisplayRole).toString();
            QVERIFY2(QDate::fromString(shown, QStringLiteral("dd.MM.yyyy")) == typed.date,
                     qPrintable(QStringLiteral("row %1, column %2 shows \"%3\" where %4 was typed")
                                    .arg(typed.cell.row())
                                    .arg(typed.cell.column())
                                    .arg(shown, typed.date.toString(Qt::ISODate))));
        }
    }

private:
    // From low to high inclusive, from the seeded generator.
    int randInt(int low, int high) { return low + int(m_random.bounded(quint32(high - low + 1))); }

    // QtTest's key click: the delay waited (processing events) before the
    // press and again before the release, both with the key's text and no
    // modifier. The waits are taken here, so that an event goes only to a
    // receiver that still exists: the cell editor that Tab or Return closed
    // is deleted while the release waits, and QtTest's own click would send
    // the release to the deleted widget.
    template <typename Key>
    static void clic(QWidget *widget, Key key, int delay)
    {
        QPointer<QWidget> receiver(widget);
        QTest::qWait(delay);
        if (receiver)
            QTest::keyPress(receiver.data(), key, Qt::NoModifier, 0);
        QTest::qWait(delay);
        if (receiver)
            QTest::keyRelease(receiver.data(), key, Qt::NoModifier, 0);
    }

    // Types the date: its first digit on the view, which opens the cell
    // editor on the current cell, the rest on the widget that then has the
    // keyboard focus (the editor), then Tab on it; then presses `next` on
    // the view until the current row changes. The failure, naming the row
    // and column, when no editor opened, it closed before the date was
    // typed, or the row did not change; empty otherwise.
    QString scriviData(ZelTableView *view, const char *date, Qt::Key next)
    {
        m_typed.append({ QPersistentModelIndex(view->currentIndex()),
                         QDate::fromString(QString::fromLatin1(date), QStringLiteral("d.M.yy")).addYears(100) });
        clic(view, date[0], randInt(5, 50));
        QPointer<QWidget> editor = QApplication::focusWidget();
        if (!editor)
            return fallisci(view, "no widget has the focus after typing on the table");
        for (const char *c = date + 1; *c; ++c) {
            if (!editor)
                return fallisci(view, "the cell editor closed while the date was typed");
            clic(editor, *c, randInt(5, 50));
        }
        if (!editor)
            return fallisci(view, "the cell editor closed while the date was typed");
        clic(editor, Qt::Key_Tab, randInt(5, 500));
        if (!finoAllaRiga(view, next))
            return fallisci(view, next == Qt::Key_Tab ? "Tab does not leave the row" : "Return does not leave the row");
        return QString();
    }

    static QString fallisci(ZelTableView *view, const char *what)
    {
        return QStringLiteral("%1 at row %2, column %3")
            .arg(QLatin1String(what))
            .arg(view->currentIndex().row())
            .arg(view->currentIndex().column());
    }

    // Presses the key on the view until the current row changes; false when
    // the visible columns plus two keys did not change it.
    bool finoAllaRiga(ZelTableView *view, Qt::Key key)
    {
        const int row = view->currentIndex().row();
        const QHeaderView *header = view->horizontalHeader();
        const int limit = header->count() - header->hiddenSectionCount() + 2;
        for (int i = 0; i < limit && view->currentIndex().row() == row; ++i)
            clic(view, key, randInt(10, 50));
        return view->currentIndex().row() != row;
    }

    QRandomGenerator m_random;
    // Each date typed and the cell it was typed in.
    struct Battuta
    {
        QPersistentModelIndex cell;
        QDate date;
    };
    QList<Battuta> m_typed;
};
