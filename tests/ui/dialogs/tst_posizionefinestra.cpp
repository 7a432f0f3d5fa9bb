// Where a dialog opens: over the window it came from (a menu closed
// meanwhile, a hidden window and a dialog that grows as it shows do not
// lead it astray), whole on the screen, title bar included; and the file
// dialogs, open and save, likewise, with columns that show their texts.
#include "common/filedialogcolumns.h"
#include "common/finestreaperte.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"
#include "ui/dialogs/dlgbase.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/dialogs/posizionefinestra.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace zt_posizionefinestra {

QRect freeArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// What is wrong with where a window stands over the window given: empty
// when its frame lies within the screen's free area and its middle over
// that window (and, with `centred`, in that window's middle).
QString misplaced(const QWidget *window, const QWidget *over, bool centred)
{
    const QRect frame = window->frameGeometry();
    const QRect under = over->frameGeometry();
    QStringList wrong;
    if (!freeArea().contains(frame))
        wrong << QStringLiteral("off the screen");
    if (!under.contains(frame.center()))
        wrong << QStringLiteral("not over its window");
    else if (centred && (frame.center() - under.center()).manhattanLength() > 2)
        wrong << QStringLiteral("not in the middle of its window");
    if (wrong.isEmpty())
        return QString();
    auto text = [](const QRect &r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    return wrong.join(QLatin1String(", ")) + QStringLiteral(": frame %1, window %2, screen %3")
                                                 .arg(text(frame), text(under), text(freeArea()));
}

// A dialog of the program whose tabs are wider together than the dialog
// is made: it grows as it shows.
class DialogWithTabs : public DlgBase
{
public:
    explicit DialogWithTabs(QWidget *parent, int tabs)
        : DlgBase(parent)
    {
        auto *layout = new QVBoxLayout(this);
        auto *pages = new QTabWidget(this);
        for (int i = 0; i < tabs; ++i)
            pages->addTab(new QLabel(QStringLiteral("page")), QStringLiteral("Settings of the page %1").arg(i + 1));
        layout->addWidget(pages);
        resize(300, 200);
    }
};

// A dialog of the program laid out as a form: `rows` rows of `columns`
// fields each at least `width` pixels wide, and OK, Cancel and Help
// below them: in the dialog's own layout, or in a row of their own with a
// stretch before them (as the paged dialogs have them).
class FormDialog : public QDialog
{
public:
    FormDialog(QWidget *parent, int rows, int columns, int width, bool buttonsInARow)
        : QDialog(parent)
    {
        auto *layout = new QVBoxLayout(this);
        for (int r = 0; r < rows; ++r) {
            auto *row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("Field %1").arg(r + 1), this));
            for (int c = 0; c < columns; ++c) {
                auto *field = new QLineEdit(this);
                field->setObjectName(QStringLiteral("field %1.%2").arg(r + 1).arg(c + 1));
                field->setMinimumWidth(width);
                row->addWidget(field);
                fields << field;
            }
            layout->addLayout(row);
        }
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        if (buttonsInARow) {
            auto *row = new QHBoxLayout;
            row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
            row->addWidget(buttons);
            layout->addLayout(row);
        } else {
            layout->addWidget(buttons);
        }
    }

    QList<QLineEdit *> fields;
    QDialogButtonBox *buttons = nullptr;
};

class TestPosizioneFinestra : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_window.reset(); }
    void cleanup() { m_window.reset(); }

    // Where the parent comes from ("window": the window itself, "menu": a
    // menu of the window shown and closed, as when its entry is clicked;
    // "hidden": a window of the window's that is not shown), where the
    // window stands ("middle", "corner": bottom right, so that a dialog in
    // its middle would leave the screen), the dialog ("plain" a QDialog,
    // "tabs" one of the program's that grows as it shows) and its size.
    void dialogStandsOverItsWindow_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("centred");
        for (const char *kind : {"plain", "tabs"}) {
            for (const char *parent : {"window", "menu", "hidden"}) {
                const QByteArray name = QByteArray(kind) + ", " + parent;
                QTest::newRow(name + ", middle") << parent << "middle" << kind << QSize(300, 200) << true;
                QTest::newRow(name + ", corner") << parent << "corner" << kind << QSize(300, 200) << false;
            }
        }
        QTest::newRow("plain, window, bigger than the screen") << "window" << "middle" << "plain" << QSize(2000, 1500) << false;
        QTest::newRow("tabs, menu, as wide as the screen") << "menu" << "middle" << "tabs" << QSize(300, 200) << false;
    }
    void dialogStandsOverItsWindow()
    {
        QFETCH(QString, parent);
        QFETCH(QString, at);
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(bool, centred);
        QWidget *window = makeWindow(at);
        PosizioneFinestra::Guardia guard;
        qApp->installEventFilter(&guard);
        QWidget *from = window;
        if (parent == QLatin1String("menu")) {
            auto *menu = new QMenu(window);
            menu->addAction(QStringLiteral("Manage the things of this window..."));
            menu->popup(window->mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            menu->hide();
            from = menu;
        } else if (parent == QLatin1String("hidden")) {
            from = new QWidget(window, Qt::Window);
            from->setGeometry(0, 0, 200, 100);
        }
        std::unique_ptr<QDialog> dialog;
        if (kind == QLatin1String("tabs")) {
            // The row named "as wide as the screen" has so many tabs that
            // the dialog takes the whole width.
            const bool wide = QByteArray(QTest::currentDataTag()).contains("as wide");
            dialog.reset(new DialogWithTabs(from, wide ? 12 : 4));
        } else {
            dialog.reset(new QDialog(from));
            dialog->resize(size);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCoreApplication::processEvents();
        const QString wrong = misplaced(dialog.get(), window, centred);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (kind == QLatin1String("tabs")) {
            // It grew, and so much that the tabs show side by side.
            QVERIFY(dialog->width() > 300);
        }
        qApp->removeEventFilter(&guard);
    }

    // A dialog asked for without a parent while no window is active, as
    // between a dialog closing and the window manager giving the keyboard
    // back to the window under it (File > New's second dialog comes then):
    // it stands over the window last active that still shows, not in the
    // middle of the screen.
    void dialogWithoutParentStandsOverTheLastActiveWindow()
    {
        PosizioneFinestra::Guardia guard;
        qApp->installEventFilter(&guard);
        QWidget *window = makeWindow(QStringLiteral("right"));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        {
            QDialog first(window);
            first.resize(300, 200);
            first.show();
            first.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&first));
        }
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::activeWindow());
        QDialog second;
        second.resize(300, 200);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QCoreApplication::processEvents();
        const QString wrong = misplaced(&second, window, true);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        qApp->removeEventFilter(&guard);
    }

    // A dialog bigger at its least than the screen: it opens whole on the
    // screen, its buttons within reach, and the rest scrolls; each field
    // is there, the keys go through them in their order and bring the one
    // they reach into view, and OK takes what was typed. One that fits is
    // left as it is.
    void dialogBiggerThanTheScreenScrolls_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("buttonsInARow");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<int>("focused"); // the field the dialog gives the focus to before it shows; -1 none
        // The offscreen screen is 800 x 600 unless told otherwise; the rows
        // are sized from the free area.
        QTest::newRow("taller") << 2 << 1 << 100 << false << true << -1;
        QTest::newRow("taller, buttons in a row of their own") << 2 << 1 << 100 << true << true << -1;
        QTest::newRow("taller, a field of its own focused") << 2 << 1 << 100 << false << true << 5;
        QTest::newRow("wider") << 3 << 6 << 0 << false << true << -1;
        QTest::newRow("taller and wider") << 2 << 6 << 0 << true << true << -1;
        QTest::newRow("fits") << 0 << 2 << 100 << false << false << -1;
        QTest::newRow("fits, a field of its own focused") << 0 << 2 << 100 << false << false << 3;
    }
    void dialogBiggerThanTheScreenScrolls()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, width);
        QFETCH(bool, buttonsInARow);
        QFETCH(bool, scrolls);
        QFETCH(int, focused);
        const QRect area = freeArea();
        // rows 2: twice as many rows as the screen has room for (a line
        // edit is not less than 16 pixels high); 0: a few. width 0: the
        // columns together twice as wide as the screen.
        const int many = rows ? rows * area.height() / 16 : 4;
        const int least = width ? width : 2 * area.width() / columns;
        QWidget *window = makeWindow(QStringLiteral("middle"));
        PosizioneFinestra::Guardia guard;
        qApp->installEventFilter(&guard);
        FormDialog dialog(window, many, columns, least, buttonsInARow);
        if (focused >= 0)
            dialog.fields.at(focused)->setFocus();
        const QSize before = dialog.minimumSizeHint();
        QCOMPARE(before.height() > area.height() || before.width() > area.width(), scrolls);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        qApp->removeEventFilter(&guard);
        const QString out = ZelTestUi::fuoriPortata(&dialog, area);
        QVERIFY2(out.isEmpty(), qPrintable(out));
        QCOMPARE(dialog.findChild<QScrollArea *>() != nullptr, scrolls);
        // Every field is there, in the dialog's window, as wide as it was
        // made; the first one has the keys (or the one the dialog gave them
        // to), and Tab goes down the form from there.
        for (QLineEdit *field : qAsConst(dialog.fields)) {
            QVERIFY2(field->isVisible(), qPrintable(field->objectName()));
            QCOMPARE(field->window(), static_cast<QWidget *>(&dialog));
            QVERIFY(field->width() >= least);
        }
        const int first = qMax(focused, 0);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.fields.at(first)));
        for (int i = first; i < dialog.fields.size(); ++i) {
            QLineEdit *field = dialog.fields.at(i);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
            QTest::keyClicks(field, QStringLiteral("v%1").arg(i));
            // Where the keys land shows: the text cursor, and what was
            // typed before it.
            const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            const QRect typed(0, cursor.top(), cursor.right() + 1, cursor.height());
            QCOMPARE(field->visibleRegion().intersected(typed), QRegion(typed));
            QTest::keyClick(field, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.buttons->button(QDialogButtonBox::Ok)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        for (int i = 0; i < dialog.fields.size(); ++i)
            QCOMPARE(dialog.fields.at(i)->text(), i < first ? QString() : QStringLiteral("v%1").arg(i));
    }

    // A dialog is placed once: shown again, it stands where it stood, where
    // it was placed or moved to, even where the window it came from has
    // moved meanwhile; placed again, it stays.
    void dialogShownAgainStaysWherePut_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::newRow("moved while shown") << true;
        QTest::newRow("where it was placed") << false;
    }
    void dialogShownAgainStaysWherePut()
    {
        QFETCH(bool, moved);
        QWidget *window = makeWindow(QStringLiteral("middle"));
        PosizioneFinestra::Guardia guard;
        qApp->installEventFilter(&guard);
        QDialog dialog(window);
        dialog.resize(200, 150);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (moved)
            dialog.move(freeArea().topLeft() + QPoint(20, 30));
        const QPoint put = dialog.pos();
        dialog.hide();
        window->move(window->pos() + QPoint(-60, 40));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.pos(), put);
        PosizioneFinestra::Posiziona(&dialog);
        QCOMPARE(dialog.pos(), put);
        qApp->removeEventFilter(&guard);
    }

    // A window that grows while it shows stays where it stands, unless its
    // frame passes the screen's edge: then it comes back just that far.
    void grownWindowStaysOnTheScreen_data()
    {
        QTest::addColumn<int>("grow");
        QTest::addColumn<bool>("pastTheEdge");
        QTest::newRow("within the screen") << 40 << false;
        QTest::newRow("past the right edge") << 400 << true;
    }
    void grownWindowStaysOnTheScreen()
    {
        QFETCH(int, grow);
        QFETCH(bool, pastTheEdge);
        QWidget *window = makeWindow(QStringLiteral("middle"));
        QDialog dialog(window);
        dialog.resize(300, 150);
        dialog.move(freeArea().right() - 300 - 100, freeArea().top() + 50);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect before = dialog.frameGeometry();
        dialog.resize(dialog.width() + grow, dialog.height());
        PosizioneFinestra::TieniSulloSchermo(&dialog);
        const QRect after = dialog.frameGeometry();
        QCOMPARE(after.width(), before.width() + grow);
        QCOMPARE(after.top(), before.top());
        QVERIFY2(freeArea().contains(after), qPrintable(QStringLiteral("%1,%2").arg(after.x()).arg(after.y())));
        if (pastTheEdge)
            QCOMPARE(after.right(), freeArea().right());
        else
            QCOMPARE(after.left(), before.left());
    }

    // A dialog the program puts in a place of its own before it shows (a
    // place it remembered) opens there, kept within the screen: a place
    // beyond the screen's right edge comes back onto it.
    void dialogPutByTheProgramStaysThere_data()
    {
        QTest::addColumn<QPoint>("put");
        QTest::addColumn<QPoint>("expected"); // (-1, -1): at the screen's right edge, as high as put
        QTest::newRow("on the screen") << QPoint(30, 40) << QPoint(30, 40);
        QTest::newRow("beyond the right edge") << QPoint(5000, 40) << QPoint(-1, -1);
    }
    void dialogPutByTheProgramStaysThere()
    {
        QFETCH(QPoint, put);
        QFETCH(QPoint, expected);
        QWidget *window = makeWindow(QStringLiteral("middle"));
        PosizioneFinestra::Guardia guard;
        qApp->installEventFilter(&guard);
        QDialog dialog(window);
        dialog.resize(200, 150);
        dialog.move(freeArea().topLeft() + put);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        qApp->removeEventFilter(&guard);
        const QRect frame = dialog.frameGeometry();
        QVERIFY2(freeArea().contains(frame), qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
        if (expected == QPoint(-1, -1)) {
            QCOMPARE(frame.right(), freeArea().right());
            QCOMPARE(frame.top(), freeArea().top() + put.y());
        } else {
            QCOMPARE(frame.topLeft(), freeArea().topLeft() + expected);
        }
    }

    // The file dialogs, open and save: over the window, on the screen, and
    // each column as wide as its header and its widest entry in the font
    // in use. The window stands to the right: the dialog widens for its
    // columns after it shows.
    void fileDialogsStandOverTheWindowAndShowTheirColumns_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("fromMenu");
        for (const char *which : {"open", "save"}) {
            QTest::newRow(QByteArray(which) + ", middle") << which << "middle" << false;
            QTest::newRow(QByteArray(which) + ", right") << which << "right" << false;
            QTest::newRow(QByteArray(which) + ", right, from a menu") << which << "right" << true;
        }
    }
    void fileDialogsStandOverTheWindowAndShowTheirColumns()
    {
        QFETCH(QString, which);
        QFETCH(QString, at);
        QFETCH(bool, fromMenu);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(ZelTestUi::fillWideEntries(dir.path()));
        QWidget *window = makeWindow(at);
        QWidget *from = window;
        if (fromMenu) {
            auto *menu = new QMenu(window);
            menu->addAction(QStringLiteral("Save as..."));
            menu->popup(window->mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            menu->hide();
            from = menu;
        }
        // The program places every window as the main window's guard does.
        PosizioneFinestra::Guardia guard;
        qApp->installEventFilter(&guard);
        QStringList cut{QStringLiteral("no dialog")};
        QString wrong = QStringLiteral("no dialog");
        int accept = -1;
        ZelTestUi::whenModal([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                accept = dialog->acceptMode();
                cut = ZelTestUi::cutColumns(dialog, ZelTestUi::kWideEntries);
                wrong = misplaced(dialog, window, false);
            }
            static_cast<QDialog *>(modal)->reject();
        });
        const QString filter = QStringLiteral("Books (*.qv3);;All files (*)");
        if (which == QLatin1String("open"))
            QCOMPARE(InizioSceltaFile::ApriFile(from, dir.path(), filter), QString());
        else
            QCOMPARE(InizioSceltaFile::SalvaFile(from, dir.filePath(QStringLiteral("new.qv3")), filter), QString());
        qApp->removeEventFilter(&guard);
        QCOMPARE(accept, int(which == QLatin1String("open") ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The save dialog proposes the name given, in its folder; the folder
    // dialog starts in the folder given and picks a folder.
    void saveAndFolderDialogsStartWhereAsked()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("books")));
        QString folder;
        QStringList selected;
        int mode = -1;
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (dialog) {
                folder = dialog->directory().absolutePath();
                selected = dialog->selectedFiles();
                mode = dialog->fileMode();
            }
            static_cast<QDialog *>(modal)->reject();
        });
        QCOMPARE(InizioSceltaFile::SalvaFile(nullptr, dir.filePath(QStringLiteral("books/2027.qv3")), QString()),
                 QString());
        QCOMPARE(folder, dir.filePath(QStringLiteral("books")));
        QCOMPARE(selected, QStringList{dir.filePath(QStringLiteral("books/2027.qv3"))});
        QCOMPARE(mode, int(QFileDialog::AnyFile));

        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (dialog) {
                mode = dialog->fileMode();
                folder = dialog->directory().absolutePath();
                dialog->selectFile(dir.filePath(QStringLiteral("books")));
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                static_cast<QDialog *>(modal)->reject();
            }
        });
        QCOMPARE(InizioSceltaFile::ScegliCartella(nullptr, dir.path(), QStringLiteral("Folder")),
                 dir.filePath(QStringLiteral("books")));
        QCOMPARE(mode, int(QFileDialog::Directory));
        QCOMPARE(folder, dir.path());
    }

private:
    // A window of 420 x 300 in the middle of the screen, at its right or at
    // its bottom right corner.
    QWidget *makeWindow(const QString &at)
    {
        m_window.reset(new QWidget);
        m_window->setWindowTitle(QStringLiteral("Books"));
        const QRect area = freeArea();
        QRect place(0, 0, 420, 300);
        if (at == QLatin1String("corner"))
            place.moveBottomRight(area.bottomRight() - QPoint(4, 4));
        else if (at == QLatin1String("right"))
            place.moveCenter(QPoint(area.right() - 220, area.center().y()));
        else
            place.moveCenter(area.center());
        m_window->setGeometry(place);
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return m_window.get();
    }

    std::unique_ptr<QWidget> m_window;
};

} // namespace zt_posizionefinestra

using zt_posizionefinestra::TestPosizioneFinestra;
ZEL_TEST(TestPosizioneFinestra)
#include "tst_posizionefinestra.moc"
