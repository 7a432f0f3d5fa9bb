// A value the table refuses, typed as a person does it in the program's
// main window: an impossible date typed into the Date of a transaction and
// left by Tab or Return. The message comes and is answered with OK; the
// cursor is then on the Date again, of the same line, ready for the date
// to be typed once more, not on the cell after it. Typed into the bottom
// line, the refused date makes no row; the date typed again does, and the
// cursor goes on from there as after any value. A refused value (a date,
// an amount, in Transactions or in Accounts) leaves the books as they
// were: not modified, no step to undo, and no list of proposals left open
// behind the message.
#include "common/finestratabella.h"
#include "common/zeltest.h"

#include "base/document/storiaundo.h"
#include "ui/program/uibaseseams.h"

#include <QtTest/QtTest>

namespace zt_valorerifiutato {


struct Finestra : ZelTest::FinestraTabella
{
    // The current cell, told as a failure message tells it.
    QString nomeCorrente() const
    {
        const QModelIndex current = view()->currentIndex();
        return QStringLiteral("row %1, %2")
            .arg(current.row())
            .arg(current.isValid() ? model()->retrieveColonna(current.column()).nomeCampoXML : QString());
    }
};

class TestValoreRifiutato : public ZelTest::ProvaConLibri
{
    Q_OBJECT

private slots:
    void aRefusedDateKeepsTheCursorOnTheDate_data()
    {
        QTest::addColumn<bool>("bottomLine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        for (const bool bottomLine : {true, false}) {
            const QString line = bottomLine ? QStringLiteral("bottom line") : QStringLiteral("first row");
            for (const char *typed : {"31/2/26", "2/30/26"}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2, Tab").arg(line, QLatin1String(typed))))
                    << bottomLine << typed << int(Qt::Key_Tab);
                QTest::newRow(qPrintable(QStringLiteral("%1, %2, Return").arg(line, QLatin1String(typed))))
                    << bottomLine << typed << int(Qt::Key_Return);
            }
        }
    }

    void aRefusedDateKeepsTheCursorOnTheDate()
    {
        QFETCH(bool, bottomLine);
        QFETCH(QString, typed);
        QFETCH(int, key);
        const QString path = m_libri.copia();
        QVERIFY(!path.isEmpty());
        Finestra f;
        QVERIFY(f.apri(path, 103));
        const int n = int(f.table->count());
        const int row = bottomLine ? n : 0;
        const QModelIndex date = f.cella(row, QStringLiteral("Date"));
        const QModelIndex doc = f.cella(row, QStringLiteral("Doc"));
        QVERIFY(date.isValid() && doc.isValid() && doc.column() > date.column());
        const QString before = f.salvato(row, QStringLiteral("Date"));

        f.cliccaCella(date);
        QCOMPARE(f.view()->currentIndex(), date);
        f.scrivi(typed);
        // The message box comes when the date is left; OK answers it.
        ZelTest::RisposteBox answer;
        const QStringList &told = answer.told;
        f.tasto(Qt::Key(key));
        QTRY_COMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QLatin1String("Invalid date")), qPrintable(told.first()));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        ZelTest::alRiposo();

        // Nothing stored, no row made, and the cursor back on the Date.
        QCOMPARE(int(f.table->count()), n);
        QCOMPARE(f.salvato(row, QStringLiteral("Date")), before);
        QVERIFY2(f.view()->currentIndex() == date, qPrintable(f.nomeCorrente()));

        // The date typed again is taken, and the cursor goes on.
        f.scrivi(QStringLiteral("1/10/26"));
        f.tasto(Qt::Key_Tab);
        QCOMPARE(f.salvato(row, QStringLiteral("Date")), QStringLiteral("20260110"));
        QCOMPARE(int(f.table->count()), bottomLine ? n + 1 : n);
        QVERIFY2(f.view()->currentIndex() == doc, qPrintable(f.nomeCorrente()));
        QCOMPARE(told.size(), 1);
    }

    // A value the table refuses changes nothing of the books, typed into a
    // row or into the bottom line: they stay as unmodified as they were
    // opened (no "(*)" in the window's title, nothing to save when the
    // window closes) and the undo history has no step more; while the
    // message says why, no list of proposals is left open behind it. The
    // value typed again into the bottom line is taken: the books are then
    // modified, and one undo takes the row away.
    void aRefusedValueLeavesTheBooksAsTheyWere_data()
    {
        QTest::addColumn<int>("tableId");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("withList");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("stored");
        const QString tooLarge = QStringLiteral("1234567890123456789012345678");
        QTest::newRow("Transactions, impossible date, Tab")
            << 103 << "Date" << "31/2/26" << int(Qt::Key_Tab) << true << "1/10/26" << "20260110";
        QTest::newRow("Transactions, impossible date, Return")
            << 103 << "Date" << "2/30/26" << int(Qt::Key_Return) << true << "1/10/26" << "20260110";
        QTest::newRow("Transactions, amount too large, Tab")
            << 103 << "Amount" << tooLarge << int(Qt::Key_Tab) << false << "5" << "5.00";
        QTest::newRow("Accounts, opening too large, Return")
            << 100 << "Opening" << tooLarge << int(Qt::Key_Return) << false << "7" << "7.00";
    }

    void aRefusedValueLeavesTheBooksAsTheyWere()
    {
        QFETCH(int, tableId);
        QFETCH(QString, column);
        QFETCH(QString, refused);
        QFETCH(int, key);
        QFETCH(bool, withList);
        QFETCH(QString, taken);
        QFETCH(QString, stored);
        const QString path = m_libri.copia();
        QVERIFY(!path.isEmpty());
        Finestra f;
        QVERIFY(f.apri(path, quint32(tableId)));
        ZelCartella *books = f.dw->GetZelCartella();
        StoriaUndo *history = books->GetStoriaUndo();
        const int n = int(f.table->count());
        const int steps = history->UndoCount();
        const QString first = f.salvato(0, column);
        // What the books are now, in one line.
        auto state = [&]() {
            return QStringLiteral("rows %1, first row \"%2\", new row \"%3\", undo steps %4, modified %5")
                .arg(int(f.table->count()) - n)
                .arg(f.salvato(0, column), f.salvato(n, column))
                .arg(history->UndoCount() - steps)
                .arg(books->IsModified() ? QStringLiteral("yes") : QStringLiteral("no"));
        };
        const QString unchanged = QStringLiteral("rows 0, first row \"%1\", new row \"\", undo steps 0, modified no")
                                      .arg(first);
        QCOMPARE(state(), unchanged);

        ZelTest::RisposteBox answer;

        // The refused value typed into the first row, then into the
        // bottom line.
        for (const int row : {0, n}) {
            const QModelIndex cell = f.cella(row, column);
            QVERIFY(cell.isValid());
            answer.clear();
            f.cliccaCella(cell);
            QCOMPARE(f.view()->currentIndex(), cell);
            f.scrivi(refused);
            QCOMPARE(ZelTest::listeDiProposteAperte() > 0, withList);
            f.tasto(Qt::Key(key));
            QTRY_COMPARE(answer.told.size(), 1);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QCOMPARE(answer.listsBehind, QList<int>{0});
            QCOMPARE(state(), unchanged);
            QCOMPARE(f.view()->currentIndex(), cell);
        }

        // Typed again, the value is taken and marks the books; its undo
        // takes the row away.
        f.scrivi(taken);
        f.tasto(Qt::Key_Tab);
        QCOMPARE(state(), QStringLiteral("rows 1, first row \"%1\", new row \"%2\", undo steps 1, modified yes")
                              .arg(first, stored));
        QVERIFY(history->UndoOperazione());
        QCOMPARE(int(f.table->count()), n);
    }
};

} // namespace zt_valorerifiutato

using zt_valorerifiutato::TestValoreRifiutato;

ZEL_TEST(TestValoreRifiutato)
#include "tst_valorerifiutato.moc"
