// What a person typed into a cell (or the edit bar) and did not yet store
// with Return, when the program or the document's window closes, or the
// document is saved: typed by keys into the real main window over the
// example books. Each way out stores the text first, as Return would: a
// Description is taken, the question about unsaved changes comes, and Save
// puts the text into the file; Ctrl+S is offered by the typed text alone
// and saves it. An impossible date is refused with the message Return
// gives; the window then stays open with the editor holding the date,
// nothing is asked and nothing written, and the next keys go into that
// editor.
//
// File > Exit and File > Close are clicked: a menu opened by Alt and its
// letter takes the keyboard from the editor, which stores the text on the
// way (as any move of the focus does), before the entry is chosen. Ctrl+W
// closes the document's window by keys with the editor keeping the
// keyboard. Ctrl+Q is the key of "E&xit" where the platform's keys have it
// (X11), not under the offscreen platform, and a title bar's close is the
// window manager's: those rows run again on a virtual display with
// openbox, the keys typed into the X server with xdotool.
//
// ZEL_TEST_STARTS(TestZel70Chiusura, xvfb)
#include "common/finestratabella.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"

#include "base/document/zelcartella.h"
#include "ui/docwindow/zeltabwidget.h"
#include "ui/program/uibaseseams.h"
#include "ui/widgets/zellineedit.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest/QtTest>

namespace zt_zel70chiusura {

using ZelTest::kPace;

// Records whether the close events a window gets come from the window
// system, as the title bar's close and the session's end send them.
struct CloseEvents : QObject
{
    QList<bool> spontaneous;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            spontaneous << event->spontaneous();
        return false;
    }
};

// However a row ends, its window fixture does not reach for the document
// window once that closed.
struct Dimentica
{
    ZelTest::FinestraTabella &f;
    const QPointer<ZelDataWindow> &window;
    ~Dimentica()
    {
        if (!window) {
            f.dw = nullptr;
            f.tab = nullptr;
        }
    }
};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Clicks the entry of a menu of the main window's menu bar, both by the
// mouse: a menu opened so leaves the keyboard where it was.
bool cliccaMenu(ZelTest::FinestraTabella &f, int menu, const QString &entry)
{
    QMenuBar *bar = f.w.QMainWindow::menuBar();
    QAction *title = bar->actions().value(menu);
    QAction *action = f.w.findAction(entry);
    if (!title || !action)
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
    auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    for (int i = 0; !open && i < 100; ++i) {
        QTest::qWait(kPace);
        open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    if (!open || !open->actions().contains(action))
        return false;
    QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, open->actionGeometry(action).center());
    return true;
}

// The rows and the body, the same under the offscreen platform and on the
// virtual display; only the ways out and how keys are given differ.
class Chiusura : public ZelTest::ProvaConLibri
{
    Q_OBJECT
public:
    // True: keys go through the X server (xdotool), as a keyboard gives
    // them; false: QTest's events to the window that has the keyboard.
    explicit Chiusura(bool xServer) : m_xServer(xServer) {}

private slots:
    // The rows are each class's own (its typedTextIsStoredFirst_data).
    void typedTextIsStoredFirst() { prova(); }

protected:
    const bool m_xServer;

    // Each way out with a Description and with an impossible date typed
    // into their cells, and, for the ways given, typed into the edit bar.
    static void righe(const QStringList &routes, const QStringList &editBarRoutes)
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("editBar");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        for (const bool editBar : {false, true}) {
            const QString where = editBar ? QStringLiteral(", in the edit bar") : QString();
            for (const QString &route : editBar ? editBarRoutes : routes) {
                QTest::newRow(qPrintable(route + QStringLiteral(", a Description") + where))
                    << route << editBar << "Description" << "Qz typed before closing" << false;
                QTest::newRow(qPrintable(route + QStringLiteral(", an impossible date") + where))
                    << route << editBar << "Date" << "31/2/26" << true;
            }
        }
    }

    void prova()
    {
        QFETCH(QString, route);
        QFETCH(bool, editBar);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        const QString path = m_libri.copia();
        QVERIFY(!path.isEmpty());
        const QByteArray before = bytesOf(path);
        QVERIFY(!before.isEmpty());

        ZelTest::RisposteBox answers(QMessageBox::Save);
        ZelTest::FinestraTabella f;
        QVERIFY(f.apri(path, 103));
        CloseEvents closes;
        f.w.installEventFilter(&closes);
        const QPointer<ZelDataWindow> window(f.dw);
        const QPointer<TabDatiView> tab(f.tab);
        const Dimentica dimentica{f, window};
        ZelCartella *document = f.dw->GetZelCartella();
        QVERIFY(!document->IsModified());
        const QModelIndex cell = f.cella(0, column);
        QVERIFY(cell.isValid());
        const qint32 ncd = f.model()->retrieveColonna(cell.column()).nrCampoDati;
        QVERIFY(nelFile(path, ncd) != typed);

        // By keys: the cursor on the cell, the text typed (into the edit
        // bar: clicked, its text selected and typed over), no Return.
        f.view()->setCurrentIndex(cell);
        f.view()->setFocus();
        QTRY_VERIFY(f.view()->hasFocus());
        ZelLineEdit *editor = nullptr;
        if (editBar) {
            editor = f.w.cellEditor();
            QTest::mouseClick(editor, Qt::LeftButton);
            QTRY_VERIFY(editor->hasFocus());
            tasto(f, Qt::Key_A, QStringLiteral("ctrl+a"), Qt::ControlModifier);
            scrivi(f, typed);
        } else {
            scrivi(f, typed);
            QTRY_VERIFY(qobject_cast<ZelLineEdit *>(f.view()->indexWidget(cell)));
            editor = qobject_cast<ZelLineEdit *>(f.view()->indexWidget(cell));
        }
        QTRY_COMPARE(editor->text(), typed);
        QVERIFY(editor->hasFocus());
        QVERIFY(f.tab->IsCellEditorOpen());
        QVERIFY(!document->IsModified());
        // The typed text alone is a change to save, which Ctrl+S stores.
        if (route == QLatin1String("Ctrl+S"))
            QTRY_VERIFY(f.w.findAction(QStringLiteral("&Save"))->isEnabled());

        chiudi(f, route);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTest::qWait(kPace);

        if (refused) {
            // Told as Return tells it; nothing asked, nothing written; the
            // window open with the editor holding the date.
            QCOMPARE(answers.told.size(), 1);
            QVERIFY2(answers.told.first().contains(QLatin1String("Invalid date")), qPrintable(answers.told.first()));
            QCOMPARE(answers.questions, QStringList());
            QVERIFY(window && tab);
            QVERIFY(f.w.isVisible());
            QCOMPARE(f.w.windowManager()->currentZelWindow(), window.data());
            QCOMPARE(f.dw->tabWidget->currentWidget(), tab.data());
            QCOMPARE(f.view()->currentIndex(), cell);
            QVERIFY(f.tab->IsCellEditorOpen());
            if (!editBar)
                QCOMPARE(qobject_cast<ZelLineEdit *>(f.view()->indexWidget(cell)), editor);
            QCOMPARE(editor->text(), typed);
            QCOMPARE(bytesOf(path), before);
            QVERIFY(!document->IsModified());
            // The next key goes into the editor once the window has the
            // keyboard again (a window manager gives it back after the box;
            // without one, the test does).
            if (!m_xServer)
                f.w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f.w));
            QTRY_VERIFY(editor->hasFocus());
            tasto(f, Qt::Key_Backspace, QStringLiteral("BackSpace"));
            QTRY_COMPARE(editor->text(), typed.chopped(1));
            // Escape drops it, and the window closes as ever.
            tasto(f, Qt::Key_Escape, QStringLiteral("Escape"));
            QTRY_VERIFY(!f.tab->IsCellEditorOpen());
            QCOMPARE(answers.told.size(), 1);
            return;
        }

        QCOMPARE(answers.told, QStringList());
        if (route == QLatin1String("Ctrl+S")) {
            QCOMPARE(answers.questions, QStringList());
            QVERIFY(window);
            QVERIFY(!f.tab->IsCellEditorOpen());
            QVERIFY(!document->IsModified());
        } else {
            // The question came, Save answered it, and the window went; the
            // program ends with it, except by the document's own close.
            QCOMPARE(answers.questions.size(), 1);
            QVERIFY2(answers.questions.first().startsWith(QLatin1String("The document "))
                         && answers.questions.first().contains(QLatin1String("has been modified")),
                     qPrintable(answers.questions.first()));
            QTRY_VERIFY(!window);
            const bool documentOnly = route == QLatin1String("File > Close") || route == QLatin1String("Ctrl+W");
            QCOMPARE(f.w.isVisible(), documentOnly);
        }
        if (route == QLatin1String("the title bar's close"))
            QVERIFY(!closes.spontaneous.isEmpty() && closes.spontaneous.first());
        QCOMPARE(nelFile(path, ncd), typed);
    }

private:
    int m_letture = 0;

    // The first transaction's field as the file holds it, read from a copy
    // of the file (the document itself may still be open).
    QString nelFile(const QString &path, qint32 ncd)
    {
        const QString copy = m_libri.dir.filePath(QStringLiteral("read%1.ac2").arg(++m_letture));
        if (!QFile::copy(path, copy))
            return QStringLiteral("(no copy)");
        ZelCartella *read = ToolMgr::cartMgr->LeggiDaFile(copy, QString(), false);
        if (!read)
            return QStringLiteral("(not read)");
        QString out;
        if (ZDTabDati *table = read->GetTabDati(103))
            table->CampoDatiGet(0, ncd, out);
        ToolMgr::cartMgr->RilasciaZelCartella(read, true);
        return out;
    }

    // The keys given to the X server, which sends them to the window that
    // has the keyboard; the call returns once xdotool has given them all.
    static bool xdotool(const QStringList &args)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), args);
        return tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }
    void scrivi(ZelTest::FinestraTabella &f, const QString &text)
    {
        if (!m_xServer) {
            f.scrivi(text);
            return;
        }
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}));
    }
    void tasto(ZelTest::FinestraTabella &f, Qt::Key key, const QString &name,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (!m_xServer) {
            f.tasto(key, modifiers);
            return;
        }
        QVERIFY(xdotool({QStringLiteral("key"), name}));
    }

    void chiudi(ZelTest::FinestraTabella &f, const QString &route)
    {
        if (route == QLatin1String("Ctrl+Q")) {
            tasto(f, Qt::Key_Q, QStringLiteral("ctrl+q"), Qt::ControlModifier);
        } else if (route == QLatin1String("the title bar's close")) {
            if (m_xServer) {
                // openbox's own key for the close of the window it frames:
                // it asks the window to close, as its title bar's button does.
                tasto(f, Qt::Key_F4, QStringLiteral("alt+F4"), Qt::AltModifier);
            } else {
                // What the window system hands Qt for the title bar's close
                // (and Qt's own close of every window at the session's end).
                f.window()->close();
            }
        } else if (route == QLatin1String("File > Exit")) {
            QVERIFY(cliccaMenu(f, 0, QStringLiteral("E&xit")));
        } else if (route == QLatin1String("File > Close")) {
            QVERIFY(cliccaMenu(f, 0, QStringLiteral("&Close")));
        } else if (route == QLatin1String("Ctrl+W")) {
            tasto(f, Qt::Key_W, QStringLiteral("ctrl+w"), Qt::ControlModifier);
        } else if (route == QLatin1String("Ctrl+S")) {
            tasto(f, Qt::Key_S, QStringLiteral("ctrl+s"), Qt::ControlModifier);
        } else {
            QFAIL(qPrintable(QStringLiteral("no way out called ") + route));
        }
        QTest::qWait(kPace);
    }
};

class TestZel70Chiusura : public Chiusura
{
    Q_OBJECT
public:
    TestZel70Chiusura() : Chiusura(false) {}

private slots:
    void typedTextIsStoredFirst_data()
    {
        righe({QStringLiteral("the title bar's close"), QStringLiteral("File > Exit"), QStringLiteral("File > Close"),
               QStringLiteral("Ctrl+W"), QStringLiteral("Ctrl+S")},
              {QStringLiteral("the title bar's close"), QStringLiteral("Ctrl+S")});
    }

    // While a task holds the books, what was typed into an open editor
    // stays in it: the focus going to another program's window leaves it
    // open, and a close or a save asked meanwhile writes nothing and is
    // refused, the editor still holding the text. Once the task is over,
    // Return stores it.
    void aHeldDocumentKeepsWhatIsTyped_data()
    {
        QTest::addColumn<QString>("route");
        for (const char *route : {"another program's window", "the title bar's close", "Ctrl+W", "Ctrl+S"})
            QTest::newRow(route) << QString::fromLatin1(route);
    }
    void aHeldDocumentKeepsWhatIsTyped()
    {
        QFETCH(QString, route);
        const QString path = m_libri.copia();
        QVERIFY(!path.isEmpty());
        const QByteArray before = bytesOf(path);
        ZelTest::RisposteBox answers(QMessageBox::Save);
        ZelTest::FinestraTabella f;
        QVERIFY(f.apri(path, 103));
        const QPointer<ZelDataWindow> window(f.dw);
        const Dimentica dimentica{f, window};
        ZelCartella *document = f.dw->GetZelCartella();
        const QModelIndex cell = f.cella(0, QStringLiteral("Description"));
        const qint32 ncd = f.model()->retrieveColonna(cell.column()).nrCampoDati;
        const QString typed = QStringLiteral("Qz kept while held");
        f.view()->setCurrentIndex(cell);
        f.view()->setFocus();
        QTRY_VERIFY(f.view()->hasFocus());
        f.scrivi(typed);
        auto *editor = qobject_cast<ZelLineEdit *>(f.view()->indexWidget(cell));
        QVERIFY(editor);
        QTRY_COMPARE(editor->text(), typed);

        QWidget other;
        other.resize(200, 100);
        {
            const TenutaCartella hold(document);
            if (route == QLatin1String("another program's window")) {
                other.show();
                QApplication::setActiveWindow(&other);
                QTRY_COMPARE(QApplication::activeWindow(), &other);
                QTest::qWait(kPace);
            } else if (route == QLatin1String("the title bar's close")) {
                QVERIFY(!f.window()->close());
            } else {
                f.tasto(route == QLatin1String("Ctrl+W") ? Qt::Key_W : Qt::Key_S, Qt::ControlModifier);
            }
            QVERIFY(window);
            QVERIFY(f.w.isVisible());
            QCOMPARE(qobject_cast<ZelLineEdit *>(f.view()->indexWidget(cell)), editor);
            QCOMPARE(editor->text(), typed);
            QString inTable;
            f.table->CampoDatiGet(0, ncd, inTable);
            QVERIFY(inTable != typed);
            QCOMPARE(bytesOf(path), before);
            QCOMPARE(answers.told + answers.questions, QStringList());
        }
        other.hide();
        f.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.w));
        QTRY_VERIFY(editor->hasFocus());
        f.tasto(Qt::Key_Return);
        QTRY_VERIFY(!f.tab->IsCellEditorOpen());
        QString inTable;
        f.table->CampoDatiGet(0, ncd, inTable);
        QCOMPARE(inTable, typed);
    }

    // Ctrl+Q and the window manager's close, for real.
    void typedTextIsStoredFirstOnADesktop()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY_WITH(ZelTest::WindowManager::Openbox);
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("xdotool missing");
            QSKIP("xdotool missing (install xdotool)");
        }
        const ZelTest::DisplaySession run =
            ZelTest::runOnVirtualDisplay(QStringLiteral("--chiusura-su-display"), {}, QStringLiteral("1280x900x24"),
                                         QProcessEnvironment::systemEnvironment(), false,
                                         ZelTest::WindowManager::Openbox);
        // The rows run there, as the session's log tells: each row's
        // outcome, and the whole log when the session failed.
        for (const QByteArray &line : run.log.split('\n'))
            if (!run.ok() || (line.startsWith("PASS") && line.contains("typedTextIsStoredFirst(")))
                qInfo("%s", line.constData());
        QVERIFY(run.ok());
    }
};

// The rows of Ctrl+Q and the title bar's close, inside the virtual display.
class Zel70ChiusuraSuDisplay : public Chiusura
{
    Q_OBJECT
public:
    Zel70ChiusuraSuDisplay() : Chiusura(true) {}

private slots:
    void typedTextIsStoredFirst_data()
    {
        righe({QStringLiteral("Ctrl+Q"), QStringLiteral("the title bar's close")}, {QStringLiteral("Ctrl+Q")});
    }
};

int chiusuraSuDisplay(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QApplication app(argc, argv);
    Zel70ChiusuraSuDisplay rows;
    return QTest::qExec(&rows, QStringList{QString::fromLocal8Bit(argv[0])});
}

ZEL_TEST_CHILD("--chiusura-su-display", chiusuraSuDisplay)

} // namespace zt_zel70chiusura

using zt_zel70chiusura::TestZel70Chiusura;
ZEL_TEST(TestZel70Chiusura)
#include "tst_zel70chiusura.moc"
