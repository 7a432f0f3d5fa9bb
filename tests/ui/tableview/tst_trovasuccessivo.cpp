// "Search next" by its keys (Ctrl+G) in the program's main window, as a
// person repeats a search: each press makes the next match the current
// cell and the only cell selected, although Ctrl is still held while the
// command moves the cursor (held Ctrl would add each match to the
// selection), and Shift with an arrow then stretches the selection from
// the match, not from the cell where the search began.
#include "common/finestratabella.h"
#include "common/zeltest.h"

#include "base/common/strufindreplace.h"
#include "base/common/toolmgr.h"

#include <QtTest/QtTest>

namespace zt_trovasuccessivo {


struct Finestra : ZelTest::FinestraTabella
{
    // A click on the cell that comes to the window at the cell's place, as
    // a person's click comes, so that it passes whatever the window does
    // with it.
    void cliccaInFinestra(const QModelIndex &index)
    {
        view()->scrollTo(index);
        ZelTest::alRiposo();
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          view()->viewport()->mapTo(&w, view()->visualRect(index).center()));
        ZelTest::alRiposo();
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
    ZelTest::LibriDiProva m_libri;

private slots:
    void initTestCase()
    {
        m_libri.up();
    }
    void cleanupTestCase() { m_libri.down(); }

    void eachMatchIsAllThatIsSelected()
    {
        Finestra f;
        QVERIFY(f.apri(m_libri.libri, 103));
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
        f.cliccaInFinestra(start);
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
