// The real main window with one document open on one of its tables, used
// as a person uses it: keys to the window that has the keyboard, one at a
// time, each once the program has done with the one before (alRiposo).
#pragma once

#include "common/alriposo.h"
#include "common/libriesempio.h"
#include "common/shellenv.h"

#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/smartlistmodel.h"
#include "base/itemmodels/zeltablemodel.h"
#include "ui/dialogs/dlgavvisamessaggi.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/program/uibaseseams.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"
#include "ui/zel70.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QtTest>

namespace ZelTest {

// The time a person leaves between two steps of a drag, where the time
// itself is part of the gesture.
constexpr int kPace = 20;

// The lists of proposals (the smart-fill pop-ups of the cell editors)
// shown now.
inline int listeDiProposteAperte()
{
    int open = 0;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *list = qobject_cast<ZelTableView *>(widget))
            if (list->isVisible() && qobject_cast<SmartListModel *>(list->model()))
                ++open;
    return open;
}

// Answers the program's boxes as a person does, once each is up and has
// the keyboard, for as long as it lives: the message of a refused value
// (the warning popup) with OK, a question with the button given (without
// one, or when the question has no such button, it is rejected). Keeps
// what each said and, for each message, how many lists of proposals stood
// open behind it.
struct RisposteBox
{
    QStringList told;
    QStringList questions;
    QList<int> listsBehind;

    explicit RisposteBox(QMessageBox::StandardButton answer = QMessageBox::NoButton)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, answer]() {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isActiveWindow())
                return;
            if (auto *box = qobject_cast<DlgAvvisaMessaggi *>(modal)) {
                told << box->messageLabel->text();
                listsBehind << listeDiProposteAperte();
                box->buttonBox->button(QDialogButtonBox::Ok)->click();
            } else if (auto *question = qobject_cast<QMessageBox *>(modal)) {
                questions << question->text();
                if (QAbstractButton *button = question->button(answer))
                    button->click();
                else
                    question->reject();
            }
        });
        m_timer.start();
    }
    void clear()
    {
        told.clear();
        questions.clear();
        listsBehind.clear();
    }

private:
    QTimer m_timer;
};

struct FinestraTabella
{
    zel70 w;
    ZelDataWindow *dw = nullptr;
    TabDatiView *tab = nullptr;
    ZDTabDati *table = nullptr;

    // The window shown, active, with the document at path open and the
    // table's tab shown.
    bool apri(const QString &path, quint32 tableId, int width = 1200, int height = 800)
    {
        w.createUi();
        w.resize(width, height);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return false;
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w) || !w.open(path))
            return false;
        dw = w.windowManager()->currentZelWindow();
        table = dw ? dw->GetZelCartella()->GetTabDati(tableId) : nullptr;
        tab = table ? dw->ShowZelDataUnit(table) : nullptr;
        if (!tab)
            return false;
        // What the window does once it is idle after opening (the tab's
        // first cell, the proposals made ready) is over before the person
        // starts.
        alRiposo();
        return true;
    }
    // The document closes without asking to save what the test typed.
    ~FinestraTabella()
    {
        if (dw)
            dw->GetZelCartella()->SetModified(false);
        w.close();
    }

    ZelTableView *view() const { return tab->GetTableView(); }
    ZelTableModel *model() const { return tab->GetModel(); }
    QWindow *window() const { return w.windowHandle(); }
    // The column with the XML name given, -1 if none.
    int colonna(const QString &xml) const
    {
        for (int c = 0; c < model()->columnCount(); ++c)
            if (model()->retrieveColonna(c).nomeCampoXML == xml)
                return c;
        return -1;
    }
    QModelIndex cella(int row, const QString &column) const
    {
        const int c = colonna(column);
        return c < 0 ? QModelIndex() : model()->index(row, c);
    }
    // The text the table stores in the row's field shown in the column.
    QString salvato(int row, const QString &column) const
    {
        const qint32 ncd = model()->retrieveColonna(cella(0, column).column()).nrCampoDati;
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }

    // A key from the keyboard: to the window that has it, which hands it to
    // the focused widget.
    void tasto(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(conTastiera(), key, modifiers);
        alRiposo();
    }
    void scrivi(const QString &text)
    {
        for (const QChar c : text) {
            QTest::keyClick(conTastiera(), c.toLatin1());
            alRiposo();
        }
    }
    // A click on the cell in the grid, scrolled into sight first.
    void cliccaCella(const QModelIndex &index)
    {
        view()->scrollTo(index);
        alRiposo();
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, view()->visualRect(index).center());
        alRiposo();
    }

private:
    QWindow *conTastiera() const
    {
        return QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : window();
    }
};

// The program's services up for a test class, with the example books
// saved in a folder of its own; a test that types into them takes a copy of
// its own.
struct LibriDiProva : ShellEnvConCartella
{
    QString libri;
    int copie = 0;

    void up()
    {
        ShellEnvConCartella::up();
        if (QTest::currentTestFailed())
            return;
        libri = libriEsempio2026(dir.path(), QStringLiteral("books.ac2"));
        QVERIFY(!libri.isEmpty());
    }
    // A copy of the books, empty if it could not be made.
    QString copia()
    {
        const QString path = dir.filePath(QStringLiteral("copy%1.ac2").arg(++copie));
        return QFile::copy(libri, path) ? path : QString();
    }
};

// A test class of the window with the example books: the program's
// services and the books up once for the class, the windows' seams in
// place, and every box popping up as it does for a person while a row runs.
class ProvaConLibri : public QObject
{
    Q_OBJECT

protected:
    LibriDiProva m_libri;

private slots:
    void initTestCase()
    {
        m_libri.up();
        UiBaseSeams::Install();
    }
    void cleanupTestCase()
    {
        UiBaseSeams::Uninstall();
        m_libri.down();
    }
    void init() { ToolMgr::msgMgr->SetTestMode(false); }
    void cleanup() { ToolMgr::msgMgr->SetTestMode(true); }
};

} // namespace ZelTest
