// Where the windows of the real main window stand under a window manager,
// as a person sees them. The program runs on a virtual display of the
// test's own with openbox, which frames, places and focuses its windows as
// a desktop does; the place of a window is its frame as the X server has
// it, read once the window manager has framed the window, has answered a
// question asked after every request the program made, and the program's
// idea of its place agrees with the server's. The offscreen
// tests beside this one (tst_zel70posizione.cpp,
// dialogs/tst_posizionefinestra.cpp) have no window manager, and cannot see
// what happens between it and the program.
//
// - Every file dialog: Open by Ctrl+O and by the File menu, Save on
//   untitled books by Ctrl+S and by the menu, Save As by the keys (Alt+F,
//   the arrow keys, Return) and by the menu, twenty times each way:
//   centred over the main window, its frame on the screen. The dialog widens for its columns
//   once it shows; it keeps its left edge then, unless the screen ends
//   first.
// - Every entry of the menus ending in "..." that opens a window, by the
//   menu and, where it has one, by its key: the window centred over the
//   window it came from, its frame on the screen.
// - Every dialog whole on the screen with the buttons of its button boxes
//   within reach, however big its content (what does not fit scrolls), and
//   the keys in a field of it (where it has one) once it is active.
// - A dialog the person moved stays where it was put: a file dialog that
//   then widens, and a dialog shown again.
// At 1600x1000 and at 800x600, where the dialogs are as wide as the
// screen allows and stand against its edge.
#include "common/desktopsession.h"
#include "common/filedialogcolumns.h"
#include "common/finestreaperte.h"
#include "common/libriesempio.h"
#include "common/shellenv.h"
#include "common/virtualdisplay.h"
#include "common/whenmodal.h"
#include "common/xwindows.h"
#include "common/zeltest.h"

#include "base/settings/impostazionibase.h"
#include "ui/dialogs/dlgbase.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/program/uibaseseams.h"
#include "ui/zel70.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHash>
#include <QKeySequence>
#include <QRegularExpression>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace zt_zel70posizionewm {

// How far, in pixels, a frame may stand from its place: the middle of a
// frame of odd size is half a pixel off, and a dialog's frame may differ by
// a pixel from its window's.
const int kTolleranza = 2;
// The longest wait for one state (a window shown, framed, closed): long
// enough for a machine at a tenth of one processor; a state that comes
// sooner ends it at once.
const int kAttesaMs = 5 * 60000;
// How often each file dialog is opened each way.
const int kVolte = 20;

// Each step is said as it begins, with the time since the session began,
// so that a session that hangs shows how far it got.
void passo(const QString &what)
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    std::printf("%s (%.1f s)\n", qPrintable(what), clock.elapsed() / 1000.0);
}

QString testo(const QRect &r)
{
    return ZelTestUi::testoRettangolo(r);
}

QRect areaLibera()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

bool aspetta(const std::function<bool()> &fatto)
{
    return QTest::qWaitFor(fatto, kAttesaMs);
}

// The keys and the mouse of the session: one xdotool for the whole
// session, given a command a line on its standard input ("xdotool -" runs
// each line as it comes). A program started for every key and click was a
// third of the session's processor time: the fork of this big process and
// xdotool's own start. Each command is followed by one that prints where
// the pointer is, so the command is done once that line comes; a command
// xdotool refuses says so on its standard error. False when it failed.
class Xdotool
{
public:
    // The end of its input ends it.
    ~Xdotool()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(-1))
            m_process.kill();
    }
    bool fai(const QStringList &args)
    {
        if (m_process.state() != QProcess::Running) {
            m_process.start(QStringLiteral("xdotool"), {QStringLiteral("-")});
            if (!m_process.waitForStarted(-1)) {
                std::printf("xdotool did not start: %s\n", qPrintable(m_process.errorString()));
                return false;
            }
        }
        m_process.write((args.join(QLatin1Char(' ')) + QStringLiteral("\ngetmouselocation\n")).toLocal8Bit());
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(-1)) {
                std::printf("xdotool ended at \"%s\": %s\n", qPrintable(args.join(QLatin1Char(' '))),
                            m_process.readAllStandardError().constData());
                return false;
            }
        m_process.readLine();
        const QByteArray refused = m_process.readAllStandardError();
        if (refused.isEmpty())
            return true;
        std::printf("xdotool %s: %s\n", qPrintable(args.join(QLatin1Char(' '))), refused.constData());
        return false;
    }

private:
    QProcess m_process;
};

QString strumento(const QString &program, const QStringList &args)
{
    if (program == QLatin1String("xdotool")) {
        static Xdotool xdotool;
        return xdotool.fai(args) ? QString(QLatin1String("")) : QString();
    }
    return ZelTest::runTool(program, args, QProcessEnvironment::systemEnvironment(), true);
}

// The X server of the session's display, asked over a connection of its
// own.
ZelTest::XWindows &serverX()
{
    static ZelTest::XWindows server;
    return server;
}

// The frame of a window as the X server has it: the window's own rectangle
// grown by the frame the window manager put around it; null before the
// window manager has framed it.
QRect cornice(WId id, QRect *interno = nullptr)
{
    QRect own;
    QMargins frame;
    if (!serverX().finestra(id, own, frame))
        return QRect();
    if (interno)
        *interno = own;
    return own.marginsAdded(frame);
}

// Waits, with the program's events handled, until the window manager has
// handled every request the program made of the X server until now: the
// program's own connection has a reply from the server after them
// (QCursor::pos() asks the server where the pointer is), then the window
// manager answers a question asked after that. False when it never does.
bool gestoreAlCorrente()
{
    QCursor::pos();
    return serverX().chiediAlGestore() && aspetta([] { return serverX().gestoreHaRisposto(); });
}

// The same for a widget's window once it stands where the program has it
// on the X server, with the window manager done with it: framed, every
// move and resize the program asked for it handled by the window manager
// (openbox, another process, may do the last of them late on a loaded
// machine), and the window's rectangle on the server the program's. A
// program that asks again meanwhile (a file dialog widening for its
// columns) is waited for again. Null when it never does. (Qt's own idea of
// the frame lags behind the window manager's at times.)
QRect corniceConcorde(const QPointer<QWidget> &window)
{
    QRect frame;
    const bool ok = aspetta([&] {
        if (!window || !window->windowHandle() || !window->windowHandle()->isExposed())
            return false;
        const QRect asked = window->geometry();
        if (!gestoreAlCorrente() || !window)
            return false;
        QRect own;
        frame = cornice(window->winId(), &own);
        return !frame.isNull() && own == asked && window->geometry() == asked;
    });
    return ok && window ? frame : QRect();
}

// Where a frame of the size given stands when it is centred over `sotto`
// within the free area: along each side, its middle on the middle of
// `sotto`, pushed back from the area's far edge, then from its near one
// (where it is bigger than the area, it starts where the area does).
QRect centrata(const QSize &size, const QRect &sotto, const QRect &area)
{
    auto start = [](int middle, int length, int areaStart, int areaLength) {
        return qMax(areaStart, qMin(middle - length / 2, areaStart + areaLength - length));
    };
    const QPoint middle = sotto.center();
    return QRect(QPoint(start(middle.x(), size.width(), area.x(), area.width()),
                        start(middle.y(), size.height(), area.y(), area.height())),
                 size);
}

bool sulloSchermo(const QRect &frame)
{
    return ZelTestUi::nellArea(frame, areaLibera());
}

// What is wrong with a frame that should stand centred over `sotto`, as
// it was centred with the size it showed with: empty when it does, within
// the tolerance. A frame that has widened since keeps its left edge, or
// ends at the screen's right edge where the screen ends first.
QString sbagliato(const QRect &frame, const QSize &mostrata, const QRect &sotto)
{
    const QRect area = areaLibera();
    QStringList wrong;
    if (!sulloSchermo(frame))
        wrong << QStringLiteral("off the screen");
    const QRect expected = centrata(mostrata, sotto, area);
    int left = expected.left();
    if (frame.width() > mostrata.width())
        left = qMin(left, area.right() + 1 - frame.width());
    if (qAbs(frame.left() - left) > kTolleranza || qAbs(frame.top() - expected.top()) > kTolleranza)
        wrong << QStringLiteral("not centred (%1,%2 expected)").arg(left).arg(expected.top());
    if (wrong.isEmpty())
        return QString();
    return wrong.join(QLatin1String(", ")) + QStringLiteral(": frame %1 (shown %2x%3), over %4, screen %5")
                                                 .arg(testo(frame))
                                                 .arg(mostrata.width())
                                                 .arg(mostrata.height())
                                                 .arg(testo(sotto), testo(area));
}

// The entries a file dialog lists in its folder: the folders, and the
// files its filter names (none of them hidden).
int vociElencate(const QFileDialog *dialog)
{
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("\\(([^)]*)\\)")).match(dialog->selectedNameFilter());
    const QStringList patterns = m.hasMatch() ? m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                              : QStringList{QStringLiteral("*")};
    const QDir folder = dialog->directory();
    return folder.entryList(QDir::AllDirs | QDir::NoDotAndDotDot).size()
           + folder.entryList(patterns, QDir::Files).size();
}

// Notes every window that shows, with the window it comes from, its size
// as the program placed it and the frame of the window under it then; once
// the window manager has framed it and done what the program asked (and a
// file dialog shows its entries with its columns whole), checks where it
// stands and closes it.
class Osservatore : public ZelTestUi::FinestreAperte
{
public:
    using ZelTestUi::FinestreAperte::FinestreAperte;

    QString durante;          // what opened the windows now
    bool attendiVoci = false; // a file dialog is checked once its entries show
    QStringList guasti;       // what was wrong
    QStringList visti;        // what opened, for a person to read
    int chiuse = 0;           // the windows checked and closed
    QString ultimaClasse;     // the class of the last window checked
    QRect ultimaCornice;      // and its frame
    // When set, a window is left open for it to close, once checked.
    std::function<void(QWidget *)> dopo;

private:
    // A look at a window's native window as it shows: the program has
    // placed the window then (centred over the window it came from, with
    // the size it has then), and the window system maps it next.
    class AlPosto : public QObject
    {
    public:
        AlPosto(QWindow *native, std::function<void()> placed)
            : QObject(native)
            , m_placed(std::move(placed))
        {
            native->installEventFilter(this);
        }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // A filter of the native window's own runs after the
            // application's, the program's placing among them.
            if (event->type() == QEvent::Show && m_placed) {
                m_placed();
                m_placed = nullptr;
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        std::function<void()> m_placed;
    };

    // The size the window is placed with and the frame of the window it is
    // centred over, as they are then: the dialog widens for its columns
    // once it shows (at its first expose or later), and what stands under
    // it may move after.
    void aperta(QWidget *w, QWidget *under) override
    {
        m_mostrate.remove(w);
        m_sotto.remove(w);
        QWindow *native = w->windowHandle();
        if (!native)
            return;
        QPointer<QWidget> window(w), over(under ? under : m_main);
        QPointer<Osservatore> self(this);
        new AlPosto(native, [self, window, over] {
            if (!self || !window)
                return;
            self->m_mostrate.insert(window, window->size());
            if (over)
                self->m_sotto.insert(window, cornice(over->winId()));
        });
    }

    void guarda(const QPointer<QWidget> &window, const QPointer<QWidget> &under) override
    {
        if (!window || !window->isVisible())
            return;
        const QString name = durante + QStringLiteral(": \"") + window->windowTitle() + QStringLiteral("\" (")
                             + QString::fromLatin1(window->metaObject()->className()) + QLatin1Char(')');
        auto *files = qobject_cast<QFileDialog *>(window.data());
        if (files && attendiVoci) {
            // Its entries in once it shows: the columns follow them.
            auto *tree = files->findChild<QTreeView *>(QStringLiteral("treeView"));
            QAbstractItemModel *model = tree ? tree->model() : nullptr;
            const int rows = vociElencate(files);
            const bool in = model && aspetta([&] {
                return !window
                       || (window->windowHandle() && window->windowHandle()->isExposed()
                           && model->rowCount(tree->rootIndex()) == rows
                           && !model->index(0, 3, tree->rootIndex()).data().toString().isEmpty());
            });
            if (!window)
                return;
            if (!in)
                guasti << name + QStringLiteral(": the %1 entries of %2 never came").arg(rows).arg(files->directory().path());
            corniceConcorde(window);
            const QStringList cut = ZelTestUi::cutColumns(files, rows);
            if (!cut.isEmpty())
                guasti << name + QStringLiteral(": columns cut: ") + cut.join(QLatin1String("; "));
        }
        const QRect frame = corniceConcorde(window);
        if (!window)
            return;
        visti << name;
        ultimaClasse = QString::fromLatin1(window->metaObject()->className());
        ultimaCornice = frame;
        if (frame.isNull()) {
            guasti << name + QStringLiteral(": never framed where the program has it");
        } else {
            // A dialog fits the screen, its buttons within reach, whatever
            // its least size: what does not fit scrolls. Another window
            // that cannot be made as small as the screen is told here for
            // a person to read.
            if (qobject_cast<QDialog *>(window.data())) {
                const QString out = ZelTestUi::fuoriPortata(window, areaLibera(), frame);
                if (!out.isEmpty())
                    guasti << name + QStringLiteral(": ") + out;
                // As a form does, it opens with the keys in its first
                // field, where it has one.
                const QString keys = ZelTestUi::tastiDove(window);
                if (!keys.isEmpty())
                    guasti << name + QStringLiteral(": ") + keys;
            } else if (frame.width() > areaLibera().width() || frame.height() > areaLibera().height()) {
                std::printf("NOTE %s is %dx%d at its least, bigger than the screen\n", qPrintable(name),
                            window->minimumWidth(), window->minimumHeight());
            }
            const QMargins margins(window->geometry().left() - frame.left(), window->geometry().top() - frame.top(),
                                   frame.right() - window->geometry().right(),
                                   frame.bottom() - window->geometry().bottom());
            const QSize shown = m_mostrate.value(window, window->size()).grownBy(margins);
            const QRect over = m_sotto.contains(window) ? m_sotto.value(window)
                                                        : cornice((under ? under.data() : m_main)->winId());
            // Only a dialog, or a window that belongs to another, is
            // centred; any other window only stands on the screen.
            const bool centred = qobject_cast<QDialog *>(window.data()) || window->parentWidget();
            const QString wrong = centred ? sbagliato(frame, shown, over)
                                          : (sulloSchermo(frame) ? QString()
                                                                 : QStringLiteral("off the screen: ") + testo(frame));
            if (!wrong.isEmpty())
                guasti << name + QStringLiteral(": ") + wrong;
        }
        if (dopo) {
            dopo(window);
        } else if (auto *dialog = qobject_cast<QDialog *>(window.data())) {
            dialog->reject();
        } else {
            window->close();
        }
        ++chiuse;
    }

    QHash<QWidget *, QSize> m_mostrate;
    QHash<QWidget *, QRect> m_sotto;
};

// Inside the virtual display: the program's main window, smaller than the
// screen and off its middle, with books open, driven by keys and the mouse
// through the X server as a person drives it.
class Sessione
{
public:
    explicit Sessione(const QString &books)
        : m_books(books)
    {
    }

    bool avvia()
    {
        ToolMgr::impostazioniBase->openFileLastDirectory = QFileInfo(m_books).absolutePath();
        // Wide enough for every title of its menu bar (on a small screen
        // the titles that do not fit go behind a button of their own), and
        // off the screen's middle, so that a window centred on the screen
        // is not centred over it.
        const QRect area = areaLibera();
        const QSize size(qMin(area.width() * 9 / 10, qMax(area.width() * 6 / 10, 720)), area.height() * 7 / 10);
        const QPoint at(area.x() + qMin(area.width() * 3 / 10, area.width() - size.width() - 8),
                        area.y() + area.height() / 5);
        w.createUi();
        w.setGeometry(QRect(at, size));
        w.show();
        passo(QStringLiteral("the main window shows"));
        if (!aspetta([&] { return attiva(); }))
            return false;
        passo(QStringLiteral("the main window is active"));
        if (!w.open(m_books) || !w.windowManager()->currentZelWindow())
            return false;
        passo(QStringLiteral("the books are open"));
        osservatore.reset(new Osservatore(&w));
        return aspetta([&] { return attiva(); });
    }

    void fine()
    {
        osservatore.reset();
        // Nothing is saved: the changes of the untitled books are given up.
        for (ZelDataWindow *window : w.windowManager()->listZelWindows())
            if (window->GetZelCartella())
                window->GetZelCartella()->SetModified(false);
        w.windowManager()->closeAllZelWindows();
        w.close();
    }

    // The main window has the keyboard, no menu and no window watched open,
    // as the program and the X server see it: the window manager has given
    // the main window the focus back once it has taken a dialog off the
    // screen (Qt makes the main window active as soon as the dialog hides,
    // and a click then may still land on the dialog).
    bool attiva() const
    {
        if (!w.isActiveWindow() || QGuiApplication::focusWindow() != w.windowHandle()
            || QApplication::activePopupWidget() || (osservatore && !osservatore->nessunaAperta()))
            return false;
        return serverX().fuoco() == w.winId();
    }

    // Keys pressed on the main window once it has the keyboard.
    bool tasti(const QStringList &keys)
    {
        if (!aspetta([&] { return attiva(); }))
            return false;
        for (const QString &key : keys)
            if (strumento(QStringLiteral("xdotool"), {QStringLiteral("key"), key}).isNull())
                return false;
        return true;
    }

    // The entry at the end of the path clicked with the mouse: the menu's
    // title on the menu bar, then each sub-menu's entry, then the entry
    // itself, each found by its text once its menu shows (a menu fills
    // itself as it opens). False when a menu did not open or the entry is
    // off or missing.
    bool menu(const QStringList &path)
    {
        if (!aspetta([&] { return attiva(); }))
            return false;
        QMenuBar *bar = w.QMainWindow::menuBar();
        QList<QAction *> actions = bar->actions();
        QWidget *in = bar;
        for (const QString &text : path) {
            QAction *entry = nullptr;
            for (QAction *a : qAsConst(actions))
                if (!a->isSeparator() && a->isVisible() && a->text() == text)
                    entry = a;
            if (!entry || !entry->isEnabled())
                return chiudiMenu();
            // A point of the entry that no other widget covers (on a narrow
            // menu bar, the buttons of a maximised document window may
            // stand over a title).
            QPoint at;
            const bool free = aspetta([&] {
                const QRect place = in == bar ? bar->actionGeometry(entry) : static_cast<QMenu *>(in)->actionGeometry(entry);
                for (int x = place.center().x(); x > place.left(); --x)
                    if (!in->childAt(x, place.center().y())) {
                        at = in->mapToGlobal(QPoint(x, place.center().y()));
                        return true;
                    }
                return false;
            });
            if (!free)
                return chiudiMenu();
            // A sub-menu opens at once when its entry is clicked.
            clic(at);
            QMenu *opened = entry->menu();
            if (!opened)
                return true;
            if (!aspetta([&] { return opened->isVisible() && opened->windowHandle() && opened->windowHandle()->isExposed(); }))
                return chiudiMenu();
            in = opened;
            actions = opened->actions();
        }
        return chiudiMenu();
    }

    // The entry at the end of the path chosen with the keys: Alt and the
    // menu title's letter, then Down to the entry (the first one is chosen
    // as the menu opens; separators and entries that are off are passed
    // over) and Return. Only for an entry of a menu of the menu bar.
    bool menuATasti(const QString &title, const QString &text)
    {
        QAction *top = nullptr;
        for (QAction *a : w.QMainWindow::menuBar()->actions())
            if (a->text() == title)
                top = a;
        const int letter = title.indexOf(QLatin1Char('&'));
        if (!top || !top->menu() || letter < 0 || !tasti({QStringLiteral("alt+") + title.at(letter + 1).toLower()}))
            return false;
        QMenu *menu = top->menu();
        if (!aspetta([&] { return menu->isVisible() && menu->windowHandle() && menu->windowHandle()->isExposed(); }))
            return chiudiMenu();
        QStringList keys;
        bool found = false;
        for (QAction *a : menu->actions()) {
            if (a->text() == text) {
                found = a->isEnabled();
                break;
            }
            if (!a->isSeparator() && a->isVisible() && a->isEnabled())
                keys << QStringLiteral("Down");
        }
        if (!found)
            return chiudiMenu();
        keys << QStringLiteral("Return");
        for (const QString &key : qAsConst(keys))
            if (strumento(QStringLiteral("xdotool"), {QStringLiteral("key"), key}).isNull())
                return chiudiMenu();
        return true;
    }

    // One opening of a window: the action, then the window checked and
    // closed by the watcher; false when none came. The kind of window
    // expected, when given, is checked too.
    bool apri(const QString &what, const std::function<bool()> &act, const char *kind = nullptr)
    {
        passo(what);
        osservatore->durante = what;
        const int before = osservatore->chiuse;
        if (!act()) {
            osservatore->guasti << what + QStringLiteral(": could not be done");
            return false;
        }
        if (!aspetta([&] { return osservatore->chiuse > before && osservatore->nessunaAperta(); })) {
            osservatore->guasti << what + QStringLiteral(": no window came");
            // The screen as it was, for a person to look at; then what is
            // still open closed, for the next steps.
            strumento(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 ZelTestUi::screenshotDir() + QStringLiteral("/placement-failed.png")});
            chiudiMenu();
            return false;
        }
        if (kind && osservatore->ultimaClasse != QLatin1String(kind))
            osservatore->guasti << what + QStringLiteral(": %1 instead of %2").arg(osservatore->ultimaClasse, kind);
        return true;
    }

    // Untitled books, made as File > New makes them, in their own window.
    bool libriSenzaNome()
    {
        ZelCartella *document = LibriEsempio(QStringLiteral("100.100")).daImpostazioni().nelGestore();
        if (!document)
            return false;
        // In the folder of the last file dialog and changed, as File > New
        // makes them: Save is on.
        document->PathCartella_SetDefault(ToolMgr::impostazioniBase->openFileLastDirectory);
        document->SetModified(true);
        w.showZelCartella(document);
        ToolMgr::cartMgr->RilasciaZelCartella(document, true);
        return aspetta([&] { return attiva(); }) && w.windowManager()->currentZelWindow()
               && w.windowManager()->currentZelWindow()->GetZelCartella()->GetNomeFile().isEmpty();
    }

    // The pointer to `at` (xdotool waits until it has moved, and so for
    // ever when it is there already).
    void punta(const QPoint &at)
    {
        if (QCursor::pos() == at)
            return;
        strumento(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                             QString::number(at.x()), QString::number(at.y())});
    }
    void clic(const QPoint &at)
    {
        punta(at);
        strumento(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    }
    // A person drags the window's title bar (the top of its frame
    // `frame`) by the distance from the frame's top left corner to `to`,
    // each step once the window manager has handled the one before, as it
    // has by a person's pace: a window manager that a loaded machine lets
    // run only once the button is up again has been seen to move nothing.
    void trascina(const QWidget *window, const QRect &frame, const QPoint &to)
    {
        const QPoint grip(frame.center().x(), (frame.top() + window->geometry().top()) / 2);
        punta(grip);
        gestoreAlCorrente();
        strumento(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")});
        gestoreAlCorrente();
        punta(grip + QPoint(5, 5));
        gestoreAlCorrente();
        punta(grip + (to - frame.topLeft()));
        gestoreAlCorrente();
        strumento(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    bool chiudiMenu()
    {
        strumento(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        strumento(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        aspetta([] { return !QApplication::activePopupWidget(); });
        return false;
    }

    bool riapri() { return w.open(m_books); }

    zel70 w;
    std::unique_ptr<Osservatore> osservatore;

private:
    QString m_books;
};

int risultato(Sessione &s)
{
    std::printf("windows checked: %d\n", s.osservatore->chiuse);
    for (const QString &fault : qAsConst(s.osservatore->guasti))
        std::printf("FAULT %s\n", qPrintable(fault));
    return s.osservatore->guasti.isEmpty() ? 0 : 1;
}

// Open, Save on untitled books and Save As, twenty times each by keys and
// by the menu.
int dialoghiFile(Sessione &s)
{
    s.osservatore->attendiVoci = true;
    const QString file = s.w.fileMenu()->menuAction()->text();
    const QString open = QStringLiteral("&Open...");
    const QString save = QStringLiteral("&Save");
    const QString saveAs = QStringLiteral("Save &as...");
    for (int i = 1; i <= kVolte; ++i) {
        s.apri(QStringLiteral("Open by Ctrl+O %1").arg(i), [&] { return s.tasti({QStringLiteral("ctrl+o")}); },
               "QFileDialog");
        s.apri(QStringLiteral("File > Open %1").arg(i), [&] { return s.menu({file, open}); }, "QFileDialog");
    }
    if (!s.libriSenzaNome()) {
        std::printf("FAULT no untitled books\n");
        return 1;
    }
    for (int i = 1; i <= kVolte; ++i) {
        s.apri(QStringLiteral("Save untitled by Ctrl+S %1").arg(i), [&] { return s.tasti({QStringLiteral("ctrl+s")}); },
               "QFileDialog");
        s.apri(QStringLiteral("File > Save untitled %1").arg(i), [&] { return s.menu({file, save}); }, "QFileDialog");
        s.apri(QStringLiteral("Save As by Alt+F and the arrow keys %1").arg(i),
               [&] { return s.menuATasti(file, saveAs); }, "QFileDialog");
        s.apri(QStringLiteral("File > Save As %1").arg(i), [&] { return s.menu({file, saveAs}); }, "QFileDialog");
    }
    return risultato(s);
}

// The texts of the entries of the menu and its sub-menus that end in
// "...", each with the texts of the menus that lead to it.
void voci(QMenu *menu, const QStringList &path, QList<QStringList> &found)
{
    emit menu->aboutToShow();
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (action->menu())
            voci(action->menu(), path + QStringList{action->text()}, found);
        else if (action->text().remove(QLatin1Char('&')).endsWith(QLatin1String("...")))
            found << path + QStringList{action->text()};
    }
    emit menu->aboutToHide();
}

// The actions the texts lead to, from the menu bar, as the menus are now
// (a menu fills itself as it opens); empty when one is gone.
QList<QAction *> azioni(QMenuBar *bar, const QStringList &texts)
{
    QList<QAction *> path;
    QList<QAction *> candidates = bar->actions();
    for (const QString &text : texts) {
        QAction *found = nullptr;
        for (QAction *a : qAsConst(candidates))
            if (a->text() == text && !a->isSeparator())
                found = a;
        if (!found)
            return {};
        path << found;
        if (found->menu()) {
            emit found->menu()->aboutToShow();
            candidates = found->menu()->actions();
        }
    }
    return path;
}

// A key sequence of one key as xdotool names it ("Ctrl+Shift+F" is
// "ctrl+shift+f", "Ctrl+Del" "ctrl+Delete").
QString perXdotool(const QKeySequence &keys)
{
    QStringList parts = keys.toString(QKeySequence::PortableText).split(QLatin1Char('+'));
    const QHash<QString, QString> names{{QStringLiteral("Del"), QStringLiteral("Delete")},
                                        {QStringLiteral("Ins"), QStringLiteral("Insert")},
                                        {QStringLiteral("PgUp"), QStringLiteral("Prior")},
                                        {QStringLiteral("PgDown"), QStringLiteral("Next")},
                                        {QStringLiteral("Esc"), QStringLiteral("Escape")}};
    QString key = parts.takeLast();
    key = key.size() == 1 ? key.toLower() : names.value(key, key);
    for (QString &modifier : parts)
        modifier = modifier.toLower() == QLatin1String("meta") ? QStringLiteral("super") : modifier.toLower();
    return (parts + QStringList{key}).join(QLatin1Char('+'));
}

// Every entry ending in "..." that opens a window: by the menu, and by its
// key where it has one.
int vociDeiMenu(Sessione &s)
{
    QMenuBar *bar = s.w.QMainWindow::menuBar();
    QList<QStringList> found;
    for (QAction *top : bar->actions())
        if (top->menu())
            voci(top->menu(), {top->text()}, found);
    int opening = 0;
    for (const QStringList &texts : qAsConst(found)) {
        const QString name = QStringList(texts).replaceInStrings(QStringLiteral("&"), QString()).join(QLatin1String(" > "));
        // Whether it opens a window here: triggered once (the window is
        // checked and closed as any other); an entry that opens none,
        // being off or having nothing to do with these books, is left.
        QList<QAction *> path = azioni(bar, texts);
        if (path.isEmpty() || !path.last()->isEnabled())
            continue;
        const int before = s.osservatore->chiuse;
        s.osservatore->durante = name + QStringLiteral(" (triggered)");
        passo(s.osservatore->durante);
        path.last()->trigger();
        QCoreApplication::processEvents();
        if (!aspetta([&] { return s.osservatore->nessunaAperta(); }))
            s.osservatore->guasti << name + QStringLiteral(": a window stayed open");
        // The books stay the one window open.
        if (s.w.windowManager()->listZelWindows().isEmpty() && !s.riapri())
            return 3;
        if (s.osservatore->chiuse == before)
            continue;
        ++opening;
        s.apri(name, [&] { return s.menu(texts); });
        path = azioni(bar, texts);
        const QKeySequence key = path.isEmpty() ? QKeySequence() : path.last()->shortcut();
        if (!key.isEmpty())
            s.apri(name + QStringLiteral(" by ") + key.toString(), [&] { return s.tasti({perXdotool(key)}); });
    }
    std::printf("entries that open a window: %d of %d\n", opening, int(found.size()));
    for (const QString &seen : qAsConst(s.osservatore->visti))
        std::printf("seen %s\n", qPrintable(seen));
    const int code = risultato(s);
    return opening > 10 ? code : 1;
}

// A dialog moved by the person stays where it was put: a file dialog that
// widens for a folder of wide entries after it was moved, and one of the
// program's dialogs shown again after it was moved.
int spostati(Sessione &s, const QString &wide)
{
    const QRect area = areaLibera();
    const QPoint to = area.topLeft() + QPoint(area.width() / 20, area.height() / 20);
    // Opened on an empty folder (its columns as narrow as they come),
    // dragged by its title bar, then shown a folder whose entries widen it.
    QTemporaryDir empty;
    ToolMgr::impostazioniBase->openFileLastDirectory = empty.path();
    s.osservatore->dopo = [&](QWidget *window) {
        auto *dialog = static_cast<QFileDialog *>(window);
        const QRect placed = s.osservatore->ultimaCornice;
        s.trascina(dialog, placed, to);
        const QRect moved = corniceConcorde(dialog);
        dialog->setDirectory(wide);
        const QStringList cut = ZelTestUi::cutColumns(dialog, ZelTestUi::kWideEntries);
        const QRect after = corniceConcorde(dialog);
        std::printf("moved file dialog: placed %s, dragged to %s, %s with the wide entries\n", qPrintable(testo(placed)),
                    qPrintable(testo(moved)), qPrintable(testo(after)));
        if (!cut.isEmpty())
            s.osservatore->guasti << QStringLiteral("the moved file dialog cut its columns: ") + cut.join(QLatin1String("; "));
        // Where it stays: where it was put, moved left only as far as the
        // screen's edge asks.
        const QPoint kept(qMin(moved.left(), area.right() + 1 - after.width()), moved.top());
        if (moved.isNull() || (moved.topLeft() - placed.topLeft()).manhattanLength() < 20)
            s.osservatore->guasti << QStringLiteral("the file dialog was not dragged from %1: %2")
                                         .arg(testo(placed), testo(moved));
        else if (after.isNull() || after.topLeft() != kept || !area.contains(after))
            s.osservatore->guasti << QStringLiteral("the moved file dialog went from %1 to %2 with the wide entries")
                                         .arg(testo(moved), testo(after));
        dialog->reject();
    };
    s.apri(QStringLiteral("Open by Ctrl+O, dragged"), [&] { return s.tasti({QStringLiteral("ctrl+o")}); },
           "QFileDialog");
    s.osservatore->dopo = nullptr;

    // One of the program's dialogs that is shown again: dragged, hidden,
    // shown again, each time where it was put.
    DlgBase dialog(&s.w);
    dialog.setWindowTitle(QStringLiteral("Shown again"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("A dialog of the program shown more than once"), &dialog));
    dialog.resize(320, 160);
    s.osservatore->durante = QStringLiteral("a dialog shown again");
    s.osservatore->dopo = [](QWidget *) {};
    const int before = s.osservatore->chiuse;
    dialog.show();
    if (!aspetta([&] { return s.osservatore->chiuse > before; }))
        return 1;
    QRect first = corniceConcorde(&dialog);
    for (int round = 1; round <= 3; ++round) {
        const QPoint put = to + QPoint(60 * round, 45 * round);
        s.trascina(&dialog, first, put);
        const QRect moved2 = corniceConcorde(&dialog);
        dialog.hide();
        dialog.show();
        const QRect again = corniceConcorde(&dialog);
        if (moved2.isNull() || (moved2.topLeft() - first.topLeft()).manhattanLength() < 20)
            s.osservatore->guasti << QStringLiteral("the dialog was not dragged from %1: %2")
                                         .arg(testo(first), testo(moved2));
        else if (again != moved2)
            s.osservatore->guasti << QStringLiteral("shown again (round %1), the dialog went from %2 to %3")
                                         .arg(round)
                                         .arg(testo(moved2), testo(again));
        first = again;
    }
    dialog.hide();
    s.osservatore->dopo = nullptr;
    return risultato(s);
}

// Inside the virtual display. Arguments: what to check ("file dialogs",
// "menu entries", "moved dialogs"), the books, a folder of wide entries.
int posizioneSottoWm(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    const QString what = QString::fromLocal8Bit(argv[2]);
    const QString books = QString::fromLocal8Bit(argv[3]);
    const QString wide = QString::fromLocal8Bit(argv[4]);
    ZelTest::ShellEnv env;
    env.up();
    // The dialogs and boxes of the program as it runs on the desktop (the
    // New dialog among them).
    UiBaseSeams::Install();
    int code = 0;
    {
        Sessione s(books);
        if (!s.avvia()) {
            std::printf("FAULT the main window did not come up with the books\n");
            code = 3;
        } else if (what == QLatin1String("file dialogs")) {
            code = dialoghiFile(s);
        } else if (what == QLatin1String("menu entries")) {
            code = vociDeiMenu(s);
        } else {
            code = spostati(s, wide);
        }
        s.fine();
    }
    UiBaseSeams::Uninstall();
    env.down();
    return code;
}

class TestZel70PosizioneWm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY_WITH(ZelTest::WindowManager::Openbox);
        ZEL_REQUIRE_DESKTOP_TOOLS();
    }

    void windowsStandWherePut_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("screen");
        for (const char *what : {"file dialogs", "menu entries", "moved dialogs"})
            for (const char *screen : {"1600x1000", "800x600"})
                QTest::newRow(QByteArray(what) + ", " + screen) << what << screen;
    }
    // The books and the folders of wide entries, made once: every row
    // only reads them (nothing is saved, the file dialogs are left with
    // Cancel).
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        const QString folder = m_work.filePath(QStringLiteral("books"));
        m_wide = m_work.filePath(QStringLiteral("wide"));
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(m_wide));
        m_books = LibriEsempio(QStringLiteral("100.120"))
                      .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                      .contiEsempio()
                      .registrazioniEsempio()
                      .fileConProgrammi(folder, QStringLiteral("books.qv3"));
        QVERIFY(!m_books.isEmpty());
        QVERIFY(ZelTestUi::fillWideEntries(folder));
        QVERIFY(ZelTestUi::fillWideEntries(m_wide));
    }

    void windowsStandWherePut()
    {
        QFETCH(QString, what);
        QFETCH(QString, screen);
        const ZelTest::DisplaySession run
            = ZelTest::runOnVirtualDisplay(QStringLiteral("--placement-under-wm"), {what, m_books, m_wide},
                                           screen + QStringLiteral("x24"), QProcessEnvironment::systemEnvironment(),
                                           true, ZelTest::WindowManager::Openbox);
        if (!run.ok()) {
            // What went wrong, said again once every row has run: the
            // session's output of a long run is read from its end.
            QStringList faults;
            for (const QByteArray &line : run.log.split('\n'))
                if (line.startsWith("FAULT") || line.startsWith("windows checked"))
                    faults << QString::fromLocal8Bit(line);
            m_guasti << QStringLiteral("%1, %2 (exit %3):\n  %4")
                            .arg(what, screen)
                            .arg(run.code)
                            .arg(faults.isEmpty() ? QString::fromLocal8Bit(run.log.right(2000)) : faults.join(QLatin1String("\n  ")));
        }
        QVERIFY2(run.ok(), run.log.right(6000).constData());
    }

    void cleanupTestCase()
    {
        for (const QString &row : qAsConst(m_guasti))
            std::printf("FAILED %s\n", qPrintable(row));
    }

private:
    QTemporaryDir m_work;
    QString m_books;
    QString m_wide;
    QStringList m_guasti;
};

} // namespace zt_zel70posizionewm

using zt_zel70posizionewm::TestZel70PosizioneWm;
using zt_zel70posizionewm::posizioneSottoWm;
// Its X server and window manager are its own (the display helper picks a
// free display), and it waits on what the X server reports, never on a
// clock: it needs no turn in the line of the screenshot tests, only never
// two of it at once.
// ZEL_TEST_STARTS(TestZel70PosizioneWm, openbox)
// ZEL_TEST_TIMEOUT(TestZel70PosizioneWm, 3600)
ZEL_TEST_GUILESS(TestZel70PosizioneWm)
ZEL_TEST_CHILD("--placement-under-wm", posizioneSottoWm)
#include "tst_zel70posizionewm.moc"
