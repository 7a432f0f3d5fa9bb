// The write side of the table model: edits with undo, the bottom line,
// row styles, page marks, inserted and emptied rows and cells, the sum of a
// selection and the Ctrl+arrow move.
#include "common/zeltest.h"
#include "modelfixture.h"

#include "base/common/waittool.h"
#include "base/data/stileriga.h"
#include "base/messages/apptext.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

namespace zt_zeltablemodeledit {

// The callback for ModelFixture::setRow. A row with protezione 1 still loses its contents in
// resetRowsConUndo but is passed over by resetCellsConUndo; resetRows and
// resetCellsWritesEachRowOnce hold these two behaviours apart.
void protectRow(TipoRiga &r) { r.protezione = 1; }

QString yesNo(bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); }

// What an edit may change besides its cell, in one line: the rows, the
// first row's field, the undo steps and the modified marks.
QString modifiedState(ModelFixture &f, qint32 ncd)
{
    // The whole state becomes one string, so a single comparison covers five values and a failure
    // prints both states in full. An untouched fixture of two rows gives: rows 2, first row "",
    // undo steps 0, document modified no, table modified no.
    return QStringLiteral("rows %1, first row \"%2\", undo steps %3, document modified %4, table modified %5")
        .arg(f.table->count())
        .arg(f.cell(0, ncd))
        .arg(f.undoCount())
        .arg(yesNo(f.doc.IsModified()), yesNo(f.table->IsModified()));
}

// The application's refusal named: "verify", "before" or "after" the
// value is written; any other name refuses nothing.
void refuseBy(RecordingAction &action, const QString &refusal)
{
    // All three flags are assigned on each call, so a refusal set earlier is cleared by the next
    // one. An empty name therefore turns refusals off again, which the modified marks test needs
    // before it enters a value that must be taken.
    action.refuseVerify = refusal == QLatin1String("verify");
    action.refuseBefore = refusal == QLatin1String("before");
    action.refuseAfter = refusal == QLatin1String("after");
}

// Each test builds its own ModelFixture, edits through the model, reads the result back from the
// table, and then usually undoes through the document's history to check that the former state
// returns. The model shows one line more than the table has rows: with n rows the bottom line has
// index n and rowCount() is n + 1. Many of the row numbers below rest on this.
class TestZelTableModelEdit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase and cleanupTestCase once around the whole class, but init before
    // each test function and again before each of its data rows, so every data row starts from a
    // reset environment.
    void initTestCase() { ModelEnvironment::start(); }
    void cleanupTestCase() { ModelEnvironment::stop(); }
    void init() { ModelEnvironment::reset(); }

    void editConvertsAndRecordsOneStep()
    {
        ModelFixture f;
        // The text is converted on its way to the field: the grouping comma goes and the decimals
        // are filled to two, so "1,234.5" is stored as "1234.50".
        QVERIFY(f.model->setData(f.model->index(1, ModelFixture::COL_IMPORTO), QStringLiteral("1,234.5")));
        QCOMPARE(f.cell(1, TabDatiFixture::NCD_IMPORTO), QStringLiteral("1234.50"));
        QCOMPARE(f.undoCount(), 1);
        QCOMPARE(f.doc.GetStoriaUndo()->GetStringUndo(), AppText(AppText::UNDO_MODIFICA).translate());
        QVERIFY(f.table->IsModified());
        QVERIFY(f.doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(f.cell(1, TabDatiFixture::NCD_IMPORTO), QString());
        // The table's modified flag comes back as it was before the edit.
        QVERIFY(!f.table->IsModified());
    }

    // Typing into the bottom line both adds a row and writes a cell, yet it has to be a single
    // undo step; otherwise one undo would leave an empty row behind. Here 2 rows become 3,
    // rowCount() goes from 3 to 4, and one undo takes both back.
    void bottomLineEditAppendsOneRow()
    {
        ModelFixture f(2);
        QSignalSpy appended(f.model.get(), &ZelTableModel::RigaAppendedOnSetCampoDati);
        QVERIFY(f.model->setData(f.model->index(2, ModelFixture::COL_DESCR), QStringLiteral("new")));
        QCOMPARE(f.table->count(), qint64(3));
        QCOMPARE(f.cell(2, TabDatiFixture::NCD_DESCR), QStringLiteral("new"));
        QCOMPARE(appended.count(), 1);
        QCOMPARE(f.model->rowCount(), 4);
        QCOMPARE(f.undoCount(), 1);
        QVERIFY(f.doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(f.table->count(), qint64(2));
        QCOMPARE(f.model->rowCount(), 3);
    }

    // The bottom line typed into becomes the new row, and a new bottom line
    // comes below it: what the views hold on the line (current cell, open
    // editor, selection) stays on the row just made. A refused value gives
    // the line back the same way. Other rows added at the end, and the
    // undo of the edit, are announced where they are.
    void bottomLineTypedIntoBecomesTheRow_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("value taken") << false;
        QTest::newRow("value refused") << true;
    }
    void bottomLineTypedIntoBecomesTheRow()
    {
        QFETCH(bool, refused);
        // QSignalSpy can record the arguments of headerDataChanged only if their types are known
        // to the meta-type system, so the orientation type is registered before the spy is made.
        qRegisterMetaType<Qt::Orientation>();
        ModelFixture f(2);
        f.action->refuseVerify = refused;
        // A persistent index moves with the rows as the model announces them. If the new row were
        // announced at 2, this index would be pushed to 3; staying at 2 shows that the insertion
        // was announced below the line typed into.
        const QPersistentModelIndex typedInto = f.model->index(2, ModelFixture::COL_DESCR);
        const QPersistentModelIndex above = f.model->index(1, ModelFixture::COL_DESCR);
        QSignalSpy inserted(f.model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(f.model.get(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy header(f.model.get(), &QAbstractItemModel::headerDataChanged);
        QCOMPARE(f.model->setData(typedInto, QStringLiteral("new")), !refused);
        QCOMPARE(typedInto.row(), 2);
        QCOMPARE(above.row(), 1);
        QCOMPARE(inserted.count(), 1);
        // The arguments of rowsInserted are parent, first and last. With 2 table rows the line
        // typed into is 2, so the new bottom line is announced as 3 to 3.
        QCOMPARE(inserted.at(0).at(1).toInt(), 3);
        QCOMPARE(inserted.at(0).at(2).toInt(), 3);
        QVERIFY(header.contains(QVariantList{QVariant::fromValue(Qt::Vertical), 2, 2}));
        if (refused) {
            QCOMPARE(removed.count(), 1);
            QCOMPARE(removed.at(0).at(1).toInt(), 3);
            QCOMPARE(f.model->rowCount(), 3);
            QCOMPARE(f.table->count(), qint64(2));
            return;
        }
        QCOMPARE(removed.count(), 0);
        QCOMPARE(f.model->rowCount(), 4);
        QCOMPARE(typedInto.data(Qt::EditRole).toString(), QStringLiteral("new"));
        QVERIFY(f.model->headerData(2, Qt::Vertical) != f.model->headerData(3, Qt::Vertical));
        // Undone, the row made goes from where it is; the bottom line
        // below it moves up.
        const QPersistentModelIndex bottom = f.model->index(3, ModelFixture::COL_DESCR);
        // The undo is announced differently from a refusal: here row 2 itself is removed, so the
        // index on it becomes invalid, while the index on the bottom line moves from 3 to 2.
        QVERIFY(f.doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 2);
        QVERIFY(!typedInto.isValid());
        QCOMPARE(bottom.row(), 2);
        // Rows added at the end by a command push the bottom line down.
        QVERIFY(f.model->insertRowsConUndo(2, 1, f.model->index(2, 0)));
        // With 2 rows in the table, position 2 is the end. The insertion is announced at 2 itself,
        // not below it as for typing, and so the persistent index of the bottom line is pushed to
        // 3.
        QCOMPARE(inserted.last().at(1).toInt(), 2);
        QCOMPARE(bottom.row(), 3);
    }

    // The line typed into changed where it stands, in every column: its
    // other cells are now those of a row (or of the bottom line again). The
    // views are told of the whole line once the rows are in their new
    // places, and they draw it anew; the edited cell alone would leave the
    // others drawn as they were.
    void turnedLineIsAnnouncedWhole_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("value taken") << false;
        QTest::newRow("value refused") << true;
    }
    void turnedLineIsAnnouncedWhole()
    {
        QFETCH(bool, refused);
        ModelFixture f(2);
        f.action->refuseVerify = refused;
        // The three kinds of notice go into one list in the order they arrive. Separate signal
        // spies would give the counts but not which notice came before which, and that order is
        // what is checked here.
        QStringList told;
        ZelTableModel *model = f.model.get();
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [&told](const QModelIndex &, int first, int last) { told << QStringLiteral("inserted %1-%2").arg(first).arg(last); });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [&told](const QModelIndex &, int first, int last) { told << QStringLiteral("removed %1-%2").arg(first).arg(last); });
        connect(model, &QAbstractItemModel::dataChanged, this, [&told](const QModelIndex &from, const QModelIndex &to) {
            told << QStringLiteral("data %1,%2-%3,%4").arg(from.row()).arg(from.column()).arg(to.row()).arg(to.column());
        });
        QCOMPARE(model->setData(model->index(2, ModelFixture::COL_DESCR), QStringLiteral("new")), !refused);
        QVERIFY(model->columnCount() > 1);
        const QString whole = QStringLiteral("data 2,0-2,%1").arg(model->columnCount() - 1);
        // Told after the row came below the line typed into, and again
        // after it went when the value was refused.
        const int inserted = told.indexOf(QStringLiteral("inserted 3-3"));
        QVERIFY2(inserted >= 0, qPrintable(told.join(QLatin1String("; "))));
        // indexOf searches from the position of the insertion and returns -1 when it finds
        // nothing, so this one comparison fails both for a missing notice and for one sent only
        // before the insertion.
        QVERIFY2(told.indexOf(whole, inserted) > inserted, qPrintable(told.join(QLatin1String("; "))));
        if (refused) {
            const int removed = told.indexOf(QStringLiteral("removed 3-3"));
            QVERIFY2(removed > inserted, qPrintable(told.join(QLatin1String("; "))));
            QVERIFY2(told.indexOf(whole, removed) > removed, qPrintable(told.join(QLatin1String("; "))));
        }
        // No other line is said to have changed.
        for (const QString &notice : told)
            if (notice.startsWith(QLatin1String("data ")))
                QVERIFY2(notice.startsWith(QLatin1String("data 2,")), qPrintable(notice));
    }

    // The refusal is tried on both paths: on the bottom line, where a row has to be made for the
    // value and dropped again, and on existing row 0, where only the cell is concerned. In both
    // cases setData returns false and no undo step remains.
    void refusedValueLeavesNoRowAndNoStep()
    {
        ModelFixture f(2);
        f.action->refuseVerify = true;
        QSignalSpy appended(f.model.get(), &ZelTableModel::RigaAppendedOnSetCampoDati);
        QVERIFY(!f.model->setData(f.model->index(2, ModelFixture::COL_DESCR), QStringLiteral("x")));
        QCOMPARE(f.table->count(), qint64(2));
        QCOMPARE(f.model->rowCount(), 3);
        QCOMPARE(f.undoCount(), 0);
        QVERIFY(!f.model->setData(f.model->index(0, ModelFixture::COL_DESCR), QStringLiteral("x")));
        QCOMPARE(f.undoCount(), 0);
    }

    // A refused value leaves the document and the table as modified as
    // they were, typed into the bottom line (whose row made for the value
    // goes again) or into a row; only a value the table wrote before the
    // application refused it marks them. The undo of a value taken
    // afterwards gives the table back its mark of before.
    void refusedValueLeavesTheModifiedMarksAsTheyWere_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("documentModified");
        QTest::addColumn<bool>("writtenAnyway");
        QTest::addColumn<QString>("taken");
        const QString tooLarge = QStringLiteral("1234567890123456789012345678");
        // Each refusal is run from a saved document and from one already modified, ten data rows
        // in all. A refusal that wrongly cleared the document's mark would show only in the second
        // group, one that wrongly set it only in the first.
        for (const bool modified : {false, true}) {
            const QString document = modified ? QStringLiteral("document modified") : QStringLiteral("document saved");
            auto name = [&document](const char *what) { return document + QLatin1String(", ") + QLatin1String(what); };
            // The refusal name is empty here and in the next case, so the application refuses
            // nothing and the value itself has to be turned down: February has no 30th day.
            QTest::newRow(qPrintable(name("impossible date")))
                << int(ModelFixture::COL_DATA) << "2/30/26" << "" << modified << false << "1/10/26";
            QTest::newRow(qPrintable(name("amount too large")))
                << int(ModelFixture::COL_IMPORTO) << tooLarge << "" << modified << false << "5";
            QTest::newRow(qPrintable(name("refused by the check of the application")))
                << int(ModelFixture::COL_DESCR) << "x" << "verify" << modified << false << "y";
            QTest::newRow(qPrintable(name("refused before it is written")))
                << int(ModelFixture::COL_DESCR) << "x" << "before" << modified << false << "y";
            // The only case with writtenAnyway set: the application refuses when the value is
            // already in the table. In an existing row "x" therefore stays and the marks are set,
            // although setData returns false.
            QTest::newRow(qPrintable(name("refused after it is written")))
                << int(ModelFixture::COL_DESCR) << "x" << "after" << modified << true << "y";
        }
    }
    void refusedValueLeavesTheModifiedMarksAsTheyWere()
    {
        QFETCH(int, column);
        QFETCH(QString, refused);
        QFETCH(QString, refusal);
        QFETCH(bool, documentModified);
        QFETCH(bool, writtenAnyway);
        QFETCH(QString, taken);
        ModelFixture f(2);
        if (documentModified)
            f.doc.SetModified(true);
        // The test data names model columns, while the fixture reads cells by field number, so the
        // column is translated once here.
        const qint32 ncd = f.model->retrieveColonna(column).nrCampoDati;
        const QString before = modifiedState(f, ncd);
        QCOMPARE(before, QStringLiteral("rows 2, first row \"\", undo steps 0, document modified %1, table modified no")
                             .arg(yesNo(documentModified)));

        refuseBy(*f.action, refusal);
        // On the bottom line the state must be unchanged for all refusals, even one that comes
        // after writing, because the row that received the value is removed again.
        QVERIFY(!f.model->setData(f.model->index(2, column), refused));
        QCOMPARE(modifiedState(f, ncd), before);
        // In an existing row there is nothing to remove. A value refused after writing stays in
        // the cell without an undo step, and document and table both count as modified.
        QVERIFY(!f.model->setData(f.model->index(0, column), refused));
        if (writtenAnyway)
            QCOMPARE(modifiedState(f, ncd),
                     QStringLiteral("rows 2, first row \"x\", undo steps 0, document modified yes, table modified yes"));
        else
            QCOMPARE(modifiedState(f, ncd), before);

        refuseBy(*f.action, QString());
        QVERIFY(f.model->setData(f.model->index(2, column), taken));
        QCOMPARE(f.table->count(), qint64(3));
        QCOMPARE(f.undoCount(), 1);
        QVERIFY(f.doc.IsModified());
        QVERIFY(f.doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(f.table->count(), qint64(2));
        // Undo gives back the table's mark from just before the taken value, not a plain "no".
        // After a value written and then refused, that mark was already set, so it must still be
        // set here.
        QCOMPARE(f.table->IsModified(), writtenAnyway);
    }

    void withoutUndoTheBottomLineIsNotAppended()
    {
        ModelFixture f(2);
        // The last argument asks for an undo step. Without one the bottom line refuses the value
        // and no row is made, while existing row 1 takes it and records nothing.
        QVERIFY(!f.model->setCampoDati(2, ModelFixture::COL_DESCR, QStringLiteral("x"), false));
        QCOMPARE(f.table->count(), qint64(2));
        QVERIFY(f.model->setCampoDati(1, ModelFixture::COL_DESCR, QStringLiteral("x"), false));
        QCOMPARE(f.undoCount(), 0);
        // Column 9 lies past the last column, so the write is refused even with undo asked for.
        QVERIFY(!f.model->setCampoDati(1, 9, QStringLiteral("x"), true));
    }

    // Protection of the whole table stops the bottom line from making a row even with undo
    // requested, and leaves no empty step in the history.
    void protectedTableAppendsNothing()
    {
        ModelFixture f(2);
        f.table->SetTabProtetta(true);
        QVERIFY(!f.model->setCampoDati(2, ModelFixture::COL_DESCR, QStringLiteral("x"), true));
        QCOMPARE(f.table->count(), qint64(2));
        QCOMPARE(f.undoCount(), 0);
    }

    void rowStyleAndPageMark()
    {
        ModelFixture f;
        const int bold = StileRiga::StileNrGetDefaultBold();
        // Through setData, the font role carries a style number for the whole row, whichever
        // column the index names. Other roles such as the decoration role, tried at the end, are
        // refused.
        QVERIFY(f.model->setData(f.model->index(1, 0), bold, Qt::FontRole));
        QCOMPARE(f.table->GetStileNrRiga(1), bold);
        QCOMPARE(f.doc.GetStoriaUndo()->GetStringUndo(), AppText(AppText::UNDO_RIGHESTILE).translate());
        QVERIFY(f.doc.IsModified());
        f.model->setNewPageStart(2, true);
        QVERIFY(f.model->isNewPageStart(2));
        QCOMPARE(f.doc.GetStoriaUndo()->GetStringUndo(), AppText(AppText::UNDO_DEFAULT).translate());
        f.model->setNewPageStart(3, true); // the bottom line: nothing
        // Two steps, the style and the page mark on row 2; the call on the bottom line added none.
        // The undos below take them back last first, the page mark before the style.
        QCOMPARE(f.undoCount(), 2);
        QVERIFY(!f.model->isNewPageStart(3));
        QVERIFY(f.doc.GetStoriaUndo()->UndoOperazione());
        QVERIFY(!f.model->isNewPageStart(2));
        QVERIFY(f.doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(f.table->GetStileNrRiga(1), 0);
        QVERIFY(!f.model->setData(f.model->index(1, 0), 1, Qt::DecorationRole));
    }

    void insertRowsConUndo()
    {
        ModelFixture f(3);
        // Position 99 is past the end, so the rows go after the last one: 3 rows become 5, the new
        // ones are 3 and 4, and "A2" stays in row 2. After the undo the cursor position is row 3,
        // where the rows really went, not 99.
        QVERIFY(f.model->insertRowsConUndo(99, 2, f.model->index(0, ModelFixture::COL_IMPORTO)));
        QCOMPARE(f.table->count(), qint64(5));
        QVERIFY(f.table->GetRigaList()->at(4).IsRigaVuota());
        QCOMPARE(f.cell(2, TabDatiFixture::NCD_CONTO), QStringLiteral("A2"));
        QCOMPARE(f.doc.GetStoriaUndo()->GetStringUndo(), AppText(AppText::UNDO_RIGHEINSERISCI).translate());
        QVERIFY(f.doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(f.table->count(), qint64(3));
        QCOMPARE(f.doc.GetStoriaUndo()->GetPosizioneCursore().row, qint64(3));
        // An invalid index is accepted as the current cell; the row is still inserted at position
        // 1.
        QVERIFY(f.model->insertRowsConUndo(1, 1, QModelIndex()));
        QVERIFY(f.table->GetRigaList()->at(1).IsRigaVuota());
        ZelTableModel none(nullptr);
        QVERIFY(!none.insertRowsConUndo(0, 1, QModelIndex()));
    }

    void resetRows()
    {
        ModelFixture f(3);
        f.setRow(1, protectRow);
        f.setCell(1, TabDatiFixture::NCD_IMPORTO, QStringLiteral("5.00"));
        // The list names row 1 twice, through two columns, and also holds the bottom line. One
        // cell is enough to empty its whole row, the repeated row still belongs to one undo step,
        // and the bottom line adds nothing.
        const QModelIndexList list{ f.model->index(1, 0), f.model->index(1, 2), f.model->index(0, 1),
                                    f.model->index(3, 0) };
        f.model->resetRowsConUndo(list, AppText::UNDO_RIGHECANCELLA);
        QVERIFY(f.table->GetRigaList()->at(0).IsRigaVuota());
        QVERIFY(f.table->GetRigaList()->at(1).IsRigaVuota());
        // Protection and style stay with an emptied row.
        QCOMPARE(f.table->GetRigaList()->at(1).protezione, 1);
        QCOMPARE(f.cell(2, TabDatiFixture::NCD_CONTO), QStringLiteral("A2"));
        QCOMPARE(f.undoCount(), 1);
        QCOMPARE(f.doc.GetStoriaUndo()->GetStringUndo(), AppText(AppText::UNDO_RIGHECANCELLA).translate());
        QVERIFY(f.doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(f.cell(1, TabDatiFixture::NCD_IMPORTO), QStringLiteral("5.00"));
        QCOMPARE(f.cell(0, TabDatiFixture::NCD_CONTO), QStringLiteral("A0"));
        // An empty list must not record a step. The count is 0 because the earlier step has just
        // been undone.
        f.model->resetRowsConUndo(QModelIndexList(), AppText::UNDO_RIGHECANCELLA);
        QCOMPARE(f.undoCount(), 0);
    }

    void resetCellsSingle()
    {
        ModelFixture f(2);
        // The bottom line has no cell to empty. Unlike typing, a reset there neither makes a row
        // nor records a step.
        f.model->resetCellsConUndo({ f.model->index(2, 0) }, AppText::UNDO_TAGLIA);
        QCOMPARE(f.undoCount(), 0);
        QCOMPARE(f.table->count(), qint64(2));
        f.model->resetCellsConUndo({ f.model->index(1, 0) }, AppText::UNDO_TAGLIA);
        QCOMPARE(f.cell(1, TabDatiFixture::NCD_CONTO), QString());
        // One cell makes its own "Edit" step.
        QCOMPARE(f.doc.GetStoriaUndo()->GetStringUndo(), AppText(AppText::UNDO_MODIFICA).translate());
    }

    void resetCellsWritesEachRowOnce()
    {
        ModelFixture f(3);
        for (int r = 0; r < 3; ++r) {
            f.setCell(r, TabDatiFixture::NCD_DESCR, QStringLiteral("d%1").arg(r));
            f.setCell(r, TabDatiFixture::NCD_IMPORTO, QStringLiteral("1.00"));
        }
        f.setRow(2, protectRow);
        // The log is cleared after the fixture is filled, so the counts below cover only what the
        // reset itself causes.
        f.action->log.clear();
        const QModelIndexList list{ f.model->index(1, 2), f.model->index(0, 1), f.model->index(1, 1),
                                    f.model->index(0, 2), f.model->index(2, 1), f.model->index(3, 1) };
        f.model->resetCellsConUndo(list, AppText::UNDO_TAGLIA);
        QCOMPARE(f.cell(0, TabDatiFixture::NCD_DESCR), QString());
        QCOMPARE(f.cell(0, TabDatiFixture::NCD_IMPORTO), QString());
        QCOMPARE(f.cell(1, TabDatiFixture::NCD_DESCR), QString());
        QCOMPARE(f.cell(1, TabDatiFixture::NCD_IMPORTO), QString());
        QCOMPARE(f.cell(2, TabDatiFixture::NCD_DESCR), QStringLiteral("d2")); // protected row
        // Each row is replaced once: one before-hook of a whole row per row.
        QCOMPARE(f.action->log.filter(QStringLiteral("before 0 -2")).size(), 1);
        QCOMPARE(f.action->log.filter(QStringLiteral("before 1 -2")).size(), 1);
        // For the protected row the application is not even asked: no before-hook is logged, and
        // its text "d2" stays.
        QCOMPARE(f.action->log.filter(QStringLiteral("before 2 -2")).size(), 0);
        QCOMPARE(f.undoCount(), 1);
        QCOMPARE(f.doc.GetStoriaUndo()->GetStringUndo(), AppText(AppText::UNDO_TAGLIA).translate());
        QVERIFY(f.doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(f.cell(0, TabDatiFixture::NCD_DESCR), QStringLiteral("d0"));
        QCOMPARE(f.cell(1, TabDatiFixture::NCD_IMPORTO), QStringLiteral("1.00"));
    }

    void resetCellsCancelKeepsWhatWasDone()
    {
        ModelFixture f(3);
        for (int r = 0; r < 3; ++r)
            f.setCell(r, TabDatiFixture::NCD_DESCR, QStringLiteral("d%1").arg(r));
        WaitTool tool;
        // The global pointer now refers to an object on this function's stack. It is set back to
        // null before the first check, because a failing QCOMPARE returns at once and would
        // otherwise leave it pointing to a destroyed object.
        ToolMgr::waitTool = &tool;
        // The user cancels as soon as the progress starts: the first cell
        // is emptied, then the loop stops.
        connect(&tool, &WaitTool::started, &tool, [&tool]() { tool.Cancel(); });
        f.model->resetCellsConUndo({ f.model->index(0, 1), f.model->index(1, 1), f.model->index(2, 1) },
                                   AppText::UNDO_TAGLIA);
        ToolMgr::waitTool = nullptr;
        QCOMPARE(f.cell(0, TabDatiFixture::NCD_DESCR), QString());
        QCOMPARE(f.cell(1, TabDatiFixture::NCD_DESCR), QStringLiteral("d1"));
        // A cancelled reset still closes its undo step, so the one cell already emptied can be
        // brought back with a single undo.
        QCOMPARE(f.undoCount(), 1);
        QVERIFY(f.doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(f.cell(0, TabDatiFixture::NCD_DESCR), QStringLiteral("d0"));
    }

    void copyValues()
    {
        ModelFixture f;
        // The first index is the source and the second the target: "A0" from column 0 of row 0
        // lands in column 1 of row 2, as one undo step.
        f.model->copyValues(f.model->index(0, 0), f.model->index(2, 1));
        QCOMPARE(f.cell(2, TabDatiFixture::NCD_DESCR), QStringLiteral("A0"));
        QCOMPARE(f.undoCount(), 1);
    }

    void setColonnaParametro()
    {
        ModelFixture f;
        f.model->SetColonnaParametro(TabDatiFixture::NCD_DESCR, TipoColonna::ColIntestazione1,
                                     QStringLiteral("Text"));
        QCOMPARE(f.model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Text"));
        // The header text has to reach the table's stored view as well as the model; checking
        // headerData alone would not show that the change is kept with the table. The document
        // then counts as modified.
        QCOMPARE(f.table->GetVisteList().ColonnaListGet(0).NcdReturnColonna(TabDatiFixture::NCD_DESCR).intestazione1,
                 QStringLiteral("Text"));
        QVERIFY(f.doc.IsModified());
    }

    void sumSelection_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<int>("count");
        // A single cell gives an empty text and not its own value, so a caller can tell "no sum to
        // show" from a sum of zero.
        QTest::newRow("one cell") << QStringList{ "1.25" } << QString() << 0;
        QTest::newRow("two empty") << QStringList{ "", "" } << QStringLiteral("0") << 0;
        // The sum is "0" here and for two empty cells alike; only the count, 2 against 0, tells
        // them apart. It counts the cells that hold an amount, not those selected, so the last
        // case gives 2 for three cells.
        QTest::newRow("cancel out") << QStringList{ "1.25", "-1.25" } << QStringLiteral("0") << 2;
        QTest::newRow("sum") << QStringList{ "1.25", "", "2.50" } << QStringLiteral("3.75") << 2;
    }
    void sumSelection()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, sum);
        QFETCH(int, count);
        ModelFixture f(amounts.size());
        QModelIndexList list;
        for (int r = 0; r < amounts.size(); ++r) {
            f.setCell(r, TabDatiFixture::NCD_IMPORTO, amounts.at(r));
            list << f.model->index(r, ModelFixture::COL_IMPORTO);
        }
        // The count starts at -1, a value no case expects, so an expected 0 passes only if
        // sumSelection really writes it.
        int n = -1;
        QCOMPARE(f.model->sumSelection(list, &n), sum);
        QCOMPARE(n, count);
    }

    void sumSelectionSkipsTextDateAndHidden()
    {
        ModelFixture f(2);
        f.setCell(0, TabDatiFixture::NCD_DESCR, QStringLiteral("5"));
        f.setCell(0, TabDatiFixture::NCD_DATA, QStringLiteral("20240101"));
        f.setCell(0, ModelFixture::NCD_NUMERO, QStringLiteral("2"));
        f.setCell(1, ModelFixture::NCD_NUMERO, QStringLiteral("3"));
        f.setCell(1, TabDatiFixture::NCD_IMPORTO, QStringLiteral("7.00"));
        f.table->VisteList().SetColonnaParametro(TabDatiFixture::NCD_IMPORTO, TipoColonna::ColVisibile, QString());
        f.model->setVistaAttuale(0);
        QModelIndexList list;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 5; ++c)
                list << f.model->index(r, c);
        int n = 0;
        // Only the number column counts: 2 + 3 = 5 from two cells. The text "5" would raise the
        // sum to 10, and the hidden amount 7.00 would raise it to 12.
        QCOMPARE(f.model->sumSelection(list, &n), QStringLiteral("5"));
        QCOMPARE(n, 2);
    }

    void nextWord_data()
    {
        // Cells of row 0 in columns 0..4: x filled, . empty.
        QTest::addColumn<QString>("cells");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // With a filled neighbour the move runs on to the last filled cell before a gap: from 0
        // over 1 to 2, since 3 is empty. With an empty neighbour, as in the next case, it skips
        // the gap and stops on the first filled cell.
        QTest::newRow("run of filled stops at its end") << "xxx.x" << 0 << int(Qt::Key_Right) << 2;
        QTest::newRow("gap jumps to next filled") << "x..x." << 0 << int(Qt::Key_Right) << 3;
        QTest::newRow("no filled stops at last column") << "x...." << 0 << int(Qt::Key_Right) << 4;
        // The empty start cell does not matter; the neighbour at 1 is filled and the cell after it
        // is empty, so the move ends there.
        QTest::newRow("empty start, filled neighbour") << ".x..." << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("left to start of run") << "xxxx." << 3 << int(Qt::Key_Left) << 0;
        QTest::newRow("edge stays") << "xxxxx" << 4 << int(Qt::Key_Right) << 4;
        // Keys other than the arrows leave the index where it is.
        QTest::newRow("other key") << "xxxxx" << 1 << int(Qt::Key_Home) << 1;
    }
    void nextWord()
    {
        QFETCH(QString, cells);
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        ModelFixture f(1);
        for (int c = 0; c < 5; ++c) {
            // The cells are set by field number, so each column is translated first; the pattern
            // then follows the columns as the model shows them.
            const qint32 ncd = f.model->retrieveColonna(c).nrCampoDati;
            f.setCell(0, ncd, cells.at(c) == QLatin1Char('x') ? QStringLiteral("1") : QString());
        }
        QCOMPARE(f.model->getNextWord(key, f.model->index(0, start)), f.model->index(0, expected));
    }

    void nextWordDownNeverEntersBottomLine()
    {
        ModelFixture f(3);
        QCOMPARE(f.model->getNextWord(Qt::Key_Down, f.model->index(0, 0)), f.model->index(2, 0));
        QCOMPARE(f.model->getNextWord(Qt::Key_Down, f.model->index(2, 0)), f.model->index(2, 0));
        QCOMPARE(f.model->getNextWord(Qt::Key_Up, f.model->index(2, 0)), f.model->index(0, 0));
        QCOMPARE(f.model->getNextWord(Qt::Key_Down, f.model->index(0, 1)), f.model->index(2, 1));
    }
};

} // namespace zt_zeltablemodeledit

using zt_zeltablemodeledit::TestZelTableModelEdit;

ZEL_TEST(TestZelTableModelEdit)
#include "tst_zeltablemodeledit.moc"
