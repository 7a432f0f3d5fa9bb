// "Search next" by its keys (Ctrl+G) in the program's main window, as a
// person repeats a search: each press makes the next match the current
// cell and the only cell selected, although Ctrl is still held while the
// command moves the cursor (held Ctrl would add each match to the
// selection), and Shift with an arrow then stretches the selection from
// the match, not from the cell where the search began.
#include "common/libriesempio.h"
#include "common/shellenv.h"
#include "common/zeltest.h"

#include "base/common/strufindreplace.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/itemmodels/zeltablemodel.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"
#include "ui/zel70.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_trovasuccessivo {

using ZelTest::ShellEnv;

// The time a person leaves between two keys: the program handles the key,
// its posted events and deferred deletions before the next one comes.
constexpr int kPace = 20;

struct Finestra
{
    zel70 w;
    ZelDataWindow *dw = nullptr;
    TabDatiView *tab = nullptr;
    ZDTabDati *table = nullptr;

    bool apri(const QString &path, quint32 tableId)
    {
        w.createUi();
        w.resize(1200, 800);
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
        QTest::qWait(10 * kPace);
        return true;
    }
    ~Finestra()
    {
        if (dw)
            dw->GetZelCartella()->SetModified(false);
        w.close();
    }

    ZelTableView *view() const { return tab->GetTableView(); }
    ZelTableModel *model() const { return tab->GetModel(); }
    QModelIndex cella(int row, const QString &column) const
    {
        for (int c = 0; c < model()->columnCount(); ++c)
            if (model()->retrieveColonna(c).nomeCampoXML == column)
                return model()->index(row, c);
        return QModelIndex();
    }
    void tasto(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWindow *to = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : w.windowHandle();
        QTest::keyClick(to, key, modifiers);
        QTest::qWait(kPace);
    }
    void cliccaCella(const QModelIndex &index)
    {
        view()->scrollTo(index);
        QTest::qWait(kPace);
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          view()->viewport()->mapTo(&w, view()->visualRect(index).center()));
        QTest::qWait(kPace);
    }
    QModelIndexList selezionate() const
    {
        QModelIndexList selected = view()->selectionModel()->selectedIndexes();
        std::sort(selected.begin(), selected.end());
        return selected;
    }
};

class TestTrovaSuccessivo : public QObject
{
    Q_OBJECT
    ShellEnv m_env;
    QTemporaryDir m_dir;
    QString m_books;

private slots:
    void initTestCase()
    {
        m_env.up();
        QVERIFY(m_dir.isValid());
        m_books = libriEsempio2026(m_dir.path(), QStringLiteral("books.ac2"));
        QVERIFY(!m_books.isEmpty());
    }
    void cleanupTestCase() { m_env.down(); }

    void eachMatchIsAllThatIsSelected()
    {
        Finestra f;
        QVERIFY(f.apri(m_books, 103));
        // The matches of "Rent" among the descriptions, from the first row.
        QList<int> rents;
        for (int r = 0; r < int(f.table->count()); ++r)
            if (f.cella(r, QStringLiteral("Description")).data(Qt::EditRole).toString().contains(QLatin1String("Rent")))
                rents << r;
        QVERIFY2(rents.size() >= 2 && rents.first() > 0, "the books have two rents after the first row");

        // The last search of the program: "Rent", over the whole table.
        StruFindReplace search(qint32(f.table->GetTipoDataUnit()), false);
        search.testoCerca = QStringLiteral("Rent");
        search.formaTesto = StruFindReplace::TestoInput;
        ToolMgr::SetDatiFind(search);

        const QModelIndex start = f.cella(0, QStringLiteral("Description"));
        f.cliccaCella(start);
        QCOMPARE(f.selezionate(), QModelIndexList{start});

        for (const int row : {rents.at(0), rents.at(1)}) {
            f.tasto(Qt::Key_G, Qt::ControlModifier);
            const QModelIndex match = f.cella(row, QStringLiteral("Description"));
            QCOMPARE(f.view()->currentIndex(), match);
            QCOMPARE(f.selezionate(), QModelIndexList{match});
        }
        // Shift+Down stretches from the last match.
        f.tasto(Qt::Key_Down, Qt::ShiftModifier);
        const QModelIndex match = f.cella(rents.at(1), QStringLiteral("Description"));
        const QModelIndex below = f.cella(rents.at(1) + 1, QStringLiteral("Description"));
        QCOMPARE(f.view()->currentIndex(), below);
        QCOMPARE(f.selezionate(), (QModelIndexList{match, below}));
    }
};

} // namespace zt_trovasuccessivo

using zt_trovasuccessivo::TestTrovaSuccessivo;

ZEL_TEST(TestTrovaSuccessivo)
#include "tst_trovasuccessivo.moc"
