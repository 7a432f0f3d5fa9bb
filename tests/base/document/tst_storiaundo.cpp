// Undo steps and the history's recording side: limits, the redo list,
// saved rows and cursor positions, and units being deleted.
#include "common/zeltest.h"
#include "base/messages/apptext.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

namespace zt_storiaundo {

namespace {

// Builds a step holding one operation that starts at row 0 and covers one row, with no rows saved
// in it. That is enough for tests that only count, label or drop steps. The tests pass the result
// straight to the history and keep no pointer to it.
ContenitoreUndo *stepOn(ZelDataUnit *unit, qint32 kind = UNDO_INSERT)
{
    auto *step = new ContenitoreUndo(AppText(AppText::NOMEVISTABASE));
    step->AddUndo(kind, unit, 0, 1);
    return step;
}

// The locale is set explicitly, so the documents built from these options do not take it from the
// machine that runs the tests.
OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return o;
}

} // namespace

// QtTest runs the private slots in order of declaration and repeats a slot for each row of its
// _data companion. Each slot builds its own history, so no step survives from one test to the
// next. Some use a free-standing StoriaUndo, which is enough for bookkeeping; those that change
// rows in a document use the one from GetStoriaUndo().
class TestStoriaUndo : public QObject
{
    Q_OBJECT
private slots:
    void defaultMaximumFromSettings()
    {
        StoriaUndo h;
        QCOMPARE(h.GetNrMaxUndo(), 20);
        QVERIFY(h.isActiveUndo());
    }

    // With a maximum of 3, the fourth addition pushes out the first step and the count stays at 3.
    // The signal comes once per addition, four times in all, so dropping the old step does not
    // announce itself separately.
    void oldestStepDropped()
    {
        ZelCartella doc(options());
        ZDTabDati t(&doc, 100);
        StoriaUndo h;
        h.SetNrMaxUndo(3);
        QSignalSpy changed(&h, &StoriaUndo::undoChanged);
        for (int i = 0; i < 4; ++i)
            QVERIFY(h.AggiungiRilasciaOperazioneUndo(stepOn(&t)));
        QCOMPARE(h.UndoCount(), 3);
        QCOMPARE(changed.count(), 4);
        QCOMPARE(h.GetStringUndo(), AppText(AppText::NOMEVISTABASE).translate());
        QVERIFY(!h.GetStringUndo().isEmpty());
        QVERIFY(h.GetStringRedo().isEmpty());
    }

    // A maximum outside the accepted range is ignored without a signal: after 31 and -1 the value
    // is still 20. Lowering it takes effect at once on the steps already held, so two steps become
    // one with a maximum of 1 and none with 0. Each of these two cuts sends one signal.
    void maximumLimits()
    {
        ZelCartella doc(options());
        ZDTabDati t(&doc, 100);
        StoriaUndo h;
        h.AggiungiRilasciaOperazioneUndo(stepOn(&t));
        h.AggiungiRilasciaOperazioneUndo(stepOn(&t));
        QSignalSpy changed(&h, &StoriaUndo::undoChanged);
        h.SetNrMaxUndo(31);
        h.SetNrMaxUndo(-1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(h.GetNrMaxUndo(), 20);
        h.SetNrMaxUndo(1);
        QCOMPARE(h.UndoCount(), 1);
        h.SetNrMaxUndo(0);
        QCOMPARE(h.UndoCount(), 0);
        QCOMPARE(changed.count(), 2);
        QVERIFY(!h.isActiveUndo());
        // A maximum of 0 switches recording off, so even a well-formed step is refused. The return
        // value is how a caller learns that nothing was recorded.
        QVERIFY(!h.AggiungiRilasciaOperazioneUndo(stepOn(&t)));
        QVERIFY(!h.AggiungiRilasciaOperazioneUndo(nullptr));
    }

    // A step to which no operation was added would undo nothing, so the history refuses it. The
    // count stays at 0 and no signal is sent.
    void emptyStepDiscarded()
    {
        StoriaUndo h;
        QSignalSpy changed(&h, &StoriaUndo::undoChanged);
        QVERIFY(!h.AggiungiRilasciaOperazioneUndo(new ContenitoreUndo(AppText(AppText::NOMEVISTABASE))));
        QCOMPARE(h.UndoCount(), 0);
        QCOMPARE(changed.count(), 0);
    }

    // Checks what an operation takes from its unit at the moment AddUndo is called, before any
    // history is involved. The modified flag is therefore set first: it is the state an undo later
    // goes back to.
    void operationRecordsUnitState()
    {
        ZelCartella doc(options());
        ZDTabDati t(&doc, 100);
        t.SetModified(true);
        ContenitoreUndo step(&doc, AppText(AppText::NOMEVISTABASE));
        // The arguments after the unit are first row, row count and cursor column. The cursor row
        // is not passed separately; it is taken from the first row, here 5.
        OperazioneUndo *op = step.AddUndo(UNDO_DELETE, &t, 5, 3, 4);
        QCOMPARE(op->cartella, &doc);
        QVERIFY(op->unitModified);
        QCOMPARE(op->firstRow, 5);
        QCOMPARE(op->rowCount, 3);
        QCOMPARE(op->posizioneCursore.row, 5L);
        QCOMPARE(op->posizioneCursore.column, 4L);
        TipoRiga r;
        r.CampoDatiSet(1, "kept");
        // The position is kept beside the saved row and not inside it. Index 6 is read back with
        // GetIndiceSalvato(0), while rigaBase keeps its -1.
        op->SalvaRiga(r, 6);
        QCOMPARE(op->righeSalvate.count(), qint64(1));
        QCOMPARE(op->GetIndiceSalvato(0), quint64(6));
        QCOMPARE(op->righeSalvate.at(0).rigaBase, qint64(-1)); // the row itself is kept as it was
        QCOMPARE(op->righeSalvate.at(0).CampoDatiGet(1), QStringLiteral("kept"));

        // An operation on the document has no unit and no row to return to, so unit is null and
        // the cursor row is -1.
        OperazioneUndo *whole = step.AddUndo(UNDO_OTHER, &doc);
        QCOMPARE(whole->posizioneCursore.row, -1L);
        QVERIFY(whole->unit == nullptr);
        QCOMPARE(step.count(), 2);
        QVERIFY(step.IsZelDataUnitUsed(&t));
        QVERIFY(!step.IsOperazioneRedo());
        // The redo operation is created from the undo operation and takes over its unit. Once it
        // exists the whole step reports itself as a redo step, although the other operation has
        // none.
        OperazioneUndo *redo = op->UndoCreaOperazioneRedo(UNDO_INSERT, 5, 1);
        QVERIFY(redo->isRedo);
        QCOMPARE(redo->unit, static_cast<ZelDataUnit *>(&t));
        QVERIFY(step.IsOperazioneRedo());
        // Only the operations on this unit go. The one on the whole document has a null unit and
        // stays, which brings the count from 2 to 1.
        QVERIFY(step.RimuoviDataUnitDaUndo(&t));
        QCOMPARE(step.count(), 1);
        step.VuotaUndo();
        QCOMPARE(step.count(), 0);
    }

    // A step is valid for a view only if it touches what that view shows. A step on one unit does
    // not count for a sibling in the same document, nor for a unit of another document, and a null
    // unit is never valid here.
    void validityByUnitAndDocument()
    {
        ZelCartella doc(options());
        ZelCartella other(options());
        ZDTabDati mine(&doc, 100);
        ZDTabDati theirs(&other, 100);
        ZDTabDati sibling(&doc, 103);
        StoriaUndo h;
        QVERIFY(!h.IsUndoValid(&mine));
        h.AggiungiRilasciaOperazioneUndo(stepOn(&mine));
        QVERIFY(h.IsUndoValid(&mine));
        QVERIFY(!h.IsUndoValid(&sibling));
        QVERIFY(!h.IsUndoValid(&theirs));
        QVERIFY(!h.IsUndoValid(nullptr));
        // This step concerns the document as a whole, so it becomes valid for the sibling too,
        // which the step before it did not reach. A unit of the other document is still excluded.
        auto *whole = new ContenitoreUndo(&doc, AppText(AppText::NOMEVISTABASE));
        whole->AddUndo(UNDO_OTHER, &doc);
        h.AggiungiRilasciaOperazioneUndo(whole);
        QVERIFY(h.IsUndoValid(&sibling));
        QVERIFY(!h.IsUndoValid(&theirs));
        QVERIFY(!h.IsRedoValid(&mine));
    }

    // Follows three deleted rows through undo, redo and a second undo. The rows are removed
    // directly from the list, so the step has to be filled by hand, and before the deletion, while
    // the rows can still be read.
    void undoRedoOfDeletedRows()
    {
        ZelCartella doc(options());
        auto *t = new ZDTabDati(&doc, 100);
        doc.AddZelDataUnit(t);
        RigaList *rows = t->GetRigaList();
        for (int i = 0; i < 10; ++i) {
            TipoRiga r;
            // Field 1 holds the row's starting index, so a row can be recognised after others have
            // moved. The unique number is one higher: the row at index 5 has 6.
            r.CampoDatiSetli(1, i);
            rows->AddRiga(r, true);
        }
        StoriaUndo *h = doc.GetStoriaUndo();
        // Record the deletion of rows 5 to 7, then delete them.
        auto *step = new ContenitoreUndo(AppText(AppText::NOMEVISTABASE));
        OperazioneUndo *op = step->AddUndo(UNDO_DELETE, t, 5, 3);
        for (int i = 5; i <= 7; ++i)
            op->SalvaRiga(rows->at(i), quint64(i));
        // The index stays at 5 because the rows below move up after each deletion. Three passes
        // remove the former rows 5, 6 and 7; counting up would skip rows.
        for (int i = 0; i < 3; ++i)
            rows->DeleteRiga(5);
        QVERIFY(h->AggiungiRilasciaOperazioneUndo(step));
        QCOMPARE(rows->count(), qint64(7));

        QVERIFY(h->UndoOperazione());
        QCOMPARE(rows->count(), qint64(10));
        for (int i = 5; i <= 7; ++i) {
            QCOMPARE(rows->at(i).CampoDatiGetli(1), qint64(i));
            QCOMPARE(rows->at(i).nrUnico, qint64(i + 1));
        }
        // After the undo the cursor goes to the first restored row. The column is 0 because
        // AddUndo was called without one.
        QCOMPARE(h->GetPosizioneCursore().row, 5L);
        QCOMPARE(h->GetPosizioneCursore().column, 0L);
        QCOMPARE(h->UndoCount(), 0);
        QCOMPARE(h->RedoCount(), 1);
        QVERIFY(doc.IsModified());

        QVERIFY(h->RedoOperazione());
        QCOMPARE(rows->count(), qint64(7));
        // With rows 5 to 7 gone again, the former row 8 has moved up to index 5. This shows that
        // the redo removed the right rows and not just the right number of them.
        QCOMPARE(rows->at(5).CampoDatiGetli(1), qint64(8));
        QCOMPARE(h->UndoCount(), 1);

        QVERIFY(h->UndoOperazione());
        QCOMPARE(rows->count(), qint64(10));
        QCOMPARE(rows->at(6).CampoDatiGetli(1), qint64(6));
        // The second undo used up the only step, so another one reports false instead of touching
        // the rows.
        QVERIFY(!h->UndoOperazione());
    }

    // A modification is undone by putting the saved row back over the current one. The whole row
    // is replaced, so rigaBase has to survive in both directions: row 1 has 40 + 1 = 41 before,
    // after the undo and after the redo.
    void undoRedoOfModifiedRowsKeepsBaseRows()
    {
        ZelCartella doc(options());
        auto *t = new ZDTabDati(&doc, 1000);
        doc.AddZelDataUnit(t);
        RigaList *rows = t->GetRigaList();
        for (int i = 0; i < 3; ++i) {
            TipoRiga r;
            r.CampoDatiSet(1, "old");
            r.rigaBase = 40 + i; // an extracted row keeps its place in the source table
            rows->AddRiga(r, true);
        }
        auto *step = new ContenitoreUndo(AppText(AppText::NOMEVISTABASE));
        OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, t, 1, 1);
        // The old content must be saved before the next line overwrites it. The operation has no
        // other source for the text "old".
        op->SalvaRiga(rows->at(1), 1);
        rows->CampoDatiSet(1, 1, "new");
        doc.GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
        QVERIFY(doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(rows->at(1).CampoDatiGet(1), QStringLiteral("old"));
        QCOMPARE(rows->at(1).rigaBase, qint64(41));
        QVERIFY(doc.GetStoriaUndo()->RedoOperazione());
        QCOMPARE(rows->at(1).CampoDatiGet(1), QStringLiteral("new"));
        QCOMPARE(rows->at(1).rigaBase, qint64(41));
    }

    // One step carries two operations of different kinds, and a single undo or redo has to apply
    // both: the inserted rows and the system keys.
    void undoOfInsertedRowsAndOfSystemKeys()
    {
        ZelCartella doc(options());
        doc.SysKey_CreateUnit();
        auto *t = new ZDTabDati(&doc, 100);
        doc.AddZelDataUnit(t);
        RigaList *rows = t->GetRigaList();
        rows->AddRiga(TipoRiga(), true);
        doc.SysKey_SetValue("before", "S", "K", QString());

        auto *step = new ContenitoreUndo(&doc, AppText(AppText::NOMEVISTABASE));
        // The rows at 1 and 2 do not exist yet. An insertion needs no saved rows to be undone,
        // only the range to remove; three rows go back to the one that was there first.
        step->AddUndo(UNDO_INSERT, t, 1, 2);
        OperazioneUndo *keys = step->AddUndo(UNDO_OTHER, &doc);
        keys->sysKeySalvate.reset(new RigaList);
        // Takes a copy of the "S" keys while the value is still "before". It has to come ahead of
        // the SysKey_SetValue call below, or the undo would restore the new value.
        keys->sysKeySalvate->SysKey_CopyFromOther(*doc.GetSysKeyTable()->GetRigaList(), "S");
        rows->AddRiga(TipoRiga(), true);
        rows->AddRiga(TipoRiga(), true);
        doc.SysKey_SetValue("after", "S", "K", QString());
        doc.GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);

        QVERIFY(doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(rows->count(), qint64(1));
        QString v;
        doc.SysKey_GetValue(v, "S", "K", QString());
        QCOMPARE(v, QStringLiteral("before"));

        QVERIFY(doc.GetStoriaUndo()->RedoOperazione());
        QCOMPARE(rows->count(), qint64(3));
        doc.SysKey_GetValue(v, "S", "K", QString());
        QCOMPARE(v, QStringLiteral("after"));
    }

    // UndoOperazione still returns true for a kind it does not know, but the step leaves the undo
    // list and produces no redo step. It cannot block the older steps behind it, and the redo that
    // follows has nothing to do.
    void stepOfUnknownKindIsDropped()
    {
        ZelCartella doc(options());
        ZDTabDati t(&doc, 100);
        StoriaUndo h;
        h.AggiungiRilasciaOperazioneUndo(stepOn(&t, 8));
        QVERIFY(h.UndoOperazione());
        QCOMPARE(h.UndoCount(), 0);
        QCOMPARE(h.RedoCount(), 0);
        QVERIFY(!h.RedoOperazione());
    }

    // Rows deleted through the table, the way the document's undo-aware
    // deletion records them; the views hear of every change.
    void undoRedoOfDeletedRowsTellsTheViews()
    {
        ZelCartella doc(options());
        auto *t = new ZDTabDati(&doc, 100);
        doc.AddZelDataUnit(t);
        for (int i = 0; i < 10; ++i) {
            QVERIFY(t->RigaAppend());
            t->GetRigaList()->CampoDatiSet(i, 1, QStringLiteral("r%1").arg(i));
        }
        QVector<qint64> numbers;
        for (int i = 0; i < 10; ++i)
            numbers << t->GetRigaList()->at(i).nrUnico;

        auto *step = new ContenitoreUndo(AppText(AppText::NOMEVISTABASE));
        OperazioneUndo *op = step->AddUndo(UNDO_DELETE, t, 5, 3);
        for (int i = 5; i <= 7; ++i)
            op->SalvaRiga(t->GetRigaList()->at(i), quint64(i));
        QVERIFY(t->RigheDelete(5, 3));
        StoriaUndo *h = doc.GetStoriaUndo();
        QVERIFY(h->AggiungiRilasciaOperazioneUndo(step));

        // The spies start after the deletion itself, so they count only the notices that come from
        // undo and redo.
        QSignalSpy beginInsert(t, &ZDTabDati::BeginInsertRows);
        QSignalSpy endInsert(t, &ZDTabDati::EndInsertRows);
        QSignalSpy beginRemove(t, &ZDTabDati::BeginRemoveRows);
        QSignalSpy endRemove(t, &ZDTabDati::EndRemoveRows);
        // The second round works on steps that the first one produced, which shows that they still
        // carry the rows and numbers. Each round adds one insert pair and one remove pair, always
        // with first row 5 and count 3: the block is announced once, not row by row.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(h->UndoOperazione());
            QCOMPARE(t->count(), qint64(10));
            for (int i = 0; i < 10; ++i) {
                QCOMPARE(t->GetRigaList()->at(i).CampoDatiGet(1), QStringLiteral("r%1").arg(i));
                QCOMPARE(t->GetRigaList()->at(i).nrUnico, numbers.at(i));
            }
            QCOMPARE(beginInsert.count(), round + 1);
            QCOMPARE(beginInsert.last().at(0).toLongLong(), qint64(5));
            QCOMPARE(beginInsert.last().at(1).toLongLong(), qint64(3));
            QCOMPARE(endInsert.count(), round + 1);
            QCOMPARE(h->GetPosizioneCursore().row, 5L);
            QCOMPARE(h->GetPosizioneDataUnit(), static_cast<ZelDataUnit *>(t));

            QVERIFY(h->RedoOperazione());
            QCOMPARE(t->count(), qint64(7));
            QCOMPARE(t->GetRigaList()->at(5).CampoDatiGet(1), QStringLiteral("r8"));
            QCOMPARE(beginRemove.count(), round + 1);
            QCOMPARE(beginRemove.last().at(0).toLongLong(), qint64(5));
            QCOMPARE(beginRemove.last().at(1).toLongLong(), qint64(3));
            QCOMPARE(endRemove.count(), round + 1);
        }
    }

    // The document's own deletion records the step; undo, redo and undo
    // again move the same rows with the same unique numbers.
    void documentDeletionUndoneAndRedone()
    {
        ZelCartella doc(options());
        auto *t = new ZDTabDati(&doc, 100);
        doc.AddZelDataUnit(t);
        for (int i = 0; i < 10; ++i) {
            QVERIFY(t->RigaAppend());
            t->GetRigaList()->CampoDatiSet(i, 1, QStringLiteral("r%1").arg(i));
        }
        QVector<qint64> numbers;
        for (int i = 0; i < 10; ++i)
            numbers << t->GetRigaList()->at(i).nrUnico;
        StoriaUndo *h = doc.GetStoriaUndo();
        QSignalSpy changed(h, &StoriaUndo::undoChanged);

        // The document's function deletes the rows and records the step in one call. No step is
        // prepared here, and the label comes from the function itself.
        QVERIFY(doc.TabDatiRigheDeleteConUndoEConNotify(t, 5, 3, true));
        QCOMPARE(t->count(), qint64(7));
        QCOMPARE(h->UndoCount(), 1);
        QVERIFY(h->IsUndoValid(t));
        QCOMPARE(h->GetStringUndo(), AppText(AppText::UNDO_RIGHECANCELLA).translate());
        // Compares text and unique number for every row. The numbers were read before the
        // deletion, so rows created anew with the same text but fresh numbers would fail.
        const auto rowsAsBefore = [&] {
            QCOMPARE(t->count(), qint64(10));
            for (int i = 0; i < 10; ++i) {
                QCOMPARE(t->GetRigaList()->at(i).CampoDatiGet(1), QStringLiteral("r%1").arg(i));
                QCOMPARE(t->GetRigaList()->at(i).nrUnico, numbers.at(i));
            }
        };
        QVERIFY(h->UndoOperazione());
        rowsAsBefore();
        QCOMPARE(h->GetPosizioneCursore().row, 5L);
        QCOMPARE(h->GetPosizioneCursore().column, 0L);
        QVERIFY(h->IsRedoValid(t));
        QCOMPARE(h->GetStringRedo(), AppText(AppText::UNDO_RIGHECANCELLA).translate());

        QVERIFY(h->RedoOperazione());
        QCOMPARE(t->count(), qint64(7));
        QCOMPARE(t->GetRigaList()->at(4).nrUnico, numbers.at(4));
        // Index 4 lies before the deleted block and keeps its row. Index 5 now holds the former
        // row 8, since 5 to 7 are gone.
        QCOMPARE(t->GetRigaList()->at(5).nrUnico, numbers.at(8));
        QCOMPARE(h->RedoCount(), 0);

        QVERIFY(h->UndoOperazione());
        rowsAsBefore();
        // One signal each for the deletion, the undo, the redo and the second undo.
        QCOMPARE(changed.count(), 4);
    }

    // Deleting almost all rows (or all of them) of a larger table keeps the
    // right ones; the undo puts every deleted row back in its place, with
    // its unique number, announced to the views as one block.
    void largeDeletionUndone_data()
    {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QVector<int>>("kept");
        QTest::newRow("all but the last") << qint64(0) << qint64(499) << QVector<int>{499};
        QTest::newRow("all but first and last") << qint64(1) << qint64(498) << QVector<int>{0, 499};
        QTest::newRow("five at each end") << qint64(5) << qint64(490)
                                          << QVector<int>{0, 1, 2, 3, 4, 495, 496, 497, 498, 499};
        // A count beyond the end is cut to what exists: from row 3 of 500 rows, 497 are deleted
        // and rows 0, 1 and 2 remain.
        QTest::newRow("count past the end") << qint64(3) << qint64(100000) << QVector<int>{0, 1, 2};
    }
    void largeDeletionUndone()
    {
        QFETCH(qint64, first);
        QFETCH(qint64, count);
        QFETCH(QVector<int>, kept);
        const int total = 500;
        ZelCartella doc(options());
        auto *t = new ZDTabDati(&doc, 100);
        doc.AddZelDataUnit(t);
        for (int i = 0; i < total; ++i) {
            QVERIFY(t->RigaAppend());
            t->GetRigaList()->CampoDatiSet(i, 1, QStringLiteral("r%1").arg(i));
        }
        QVector<qint64> numbers;
        for (int i = 0; i < total; ++i)
            numbers << t->GetRigaList()->at(i).nrUnico;

        QVERIFY(doc.TabDatiRigheDeleteConUndoEConNotify(t, first, count, true));
        QCOMPARE(t->count(), qint64(kept.size()));
        // The list kept holds original indices, while i is the position after the deletion. For
        // "five at each end", position 5 must hold the original row 495.
        for (int i = 0; i < kept.size(); ++i) {
            QCOMPARE(t->GetRigaList()->at(i).CampoDatiGet(1), QStringLiteral("r%1").arg(kept.at(i)));
            QCOMPARE(t->GetRigaList()->at(i).nrUnico, numbers.at(kept.at(i)));
        }

        QSignalSpy beginInsert(t, &ZDTabDati::BeginInsertRows);
        QVERIFY(doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(t->count(), qint64(total));
        for (int i = 0; i < total; ++i) {
            QCOMPARE(t->GetRigaList()->at(i).CampoDatiGet(1), QStringLiteral("r%1").arg(i));
            QCOMPARE(t->GetRigaList()->at(i).nrUnico, numbers.at(i));
        }
        QCOMPARE(beginInsert.count(), 1);
        QCOMPARE(beginInsert.first().at(0).toLongLong(), first);
        // The announced count is the number of rows really restored, not the number asked for.
        // With a requested count of 100000 it is 500 - 3 = 497.
        QCOMPARE(beginInsert.first().at(1).toLongLong(), qint64(total - kept.size()));
    }

    // An undo that sets the table back to "not modified" must still have
    // its key index rebuilt: the rows moved.
    void keyLookupAfterUndoFindsTheRestoredRows()
    {
        ZelCartella doc(options());
        auto *t = new ZDTabDati(&doc, 100);
        doc.AddZelDataUnit(t);
        for (const char *key : {"a", "b", "c"}) {
            QVERIFY(t->RigaAppend());
            t->GetRigaList()->CampoDatiSet(t->count() - 1, 1, QString::fromLatin1(key));
        }
        t->NrCampoChiaveSet(1);
        // The flag is cleared before the step is recorded, so the operation remembers an
        // unmodified table and the undo sets it back to that.
        t->SetModified(false);
        qint64 row = -1;
        QVERIFY(t->GetNrRiga(1, QStringLiteral("c"), row));
        QCOMPARE(row, qint64(2));

        auto *step = new ContenitoreUndo(AppText(AppText::NOMEVISTABASE));
        OperazioneUndo *op = step->AddUndo(UNDO_DELETE, t, 0, 1);
        op->SalvaRiga(t->GetRigaList()->at(0), 0);
        QVERIFY(t->RigheDelete(0, 1));
        // This lookup makes the table work out its key positions for the shortened list, with "c"
        // at 1. If the undo left those positions in use, the lookup after it would still answer 1
        // instead of 2.
        QVERIFY(t->GetNrRiga(1, QStringLiteral("c"), row));
        QCOMPARE(row, qint64(1));
        doc.GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);

        QVERIFY(doc.GetStoriaUndo()->UndoOperazione());
        QVERIFY(!t->IsModified()); // as it was when the deletion was recorded
        QVERIFY(t->GetNrRiga(1, QStringLiteral("c"), row));
        QCOMPARE(row, qint64(2));
        QVERIFY(t->GetNrRiga(1, QStringLiteral("a"), row));
        QCOMPARE(row, qint64(0));
    }

    void wholeListReplacementIsOneReset_data()
    {
        QTest::addColumn<qint32>("kind");
        QTest::newRow("without notices") << qint32(UNDO_REPLACEALL_NONOTIFY);
        QTest::newRow("with notices") << qint32(UNDO_REPLACEALL);
    }
    // Replacing the whole list is announced as a single reset, with no insert notices, for either
    // kind. The undo brings back four rows and the redo returns to one, each with its own reset.
    void wholeListReplacementIsOneReset()
    {
        QFETCH(qint32, kind);
        ZelCartella doc(options());
        auto *t = new ZDTabDati(&doc, 100);
        doc.AddZelDataUnit(t);
        for (int i = 0; i < 4; ++i)
            QVERIFY(t->RigaAppend());
        auto *step = new ContenitoreUndo(AppText(AppText::NOMEVISTABASE));
        OperazioneUndo *op = step->AddUndo(kind, t);
        // The complete list is copied instead of saving single rows, and no range is given to
        // AddUndo. The copy must be made before SetRighe replaces the content.
        op->righeSalvate = *t->GetRigaList();
        RigaList one;
        one.AddRiga(TipoRiga(), true);
        t->SetRighe(one);
        doc.GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);

        QSignalSpy beginReset(t, &ZDTabDati::BeginResetTable);
        QSignalSpy endReset(t, &ZDTabDati::EndResetTable);
        QSignalSpy inserts(t, &ZDTabDati::BeginInsertRows);
        QVERIFY(doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(t->count(), qint64(4));
        QCOMPARE(beginReset.count(), 1);
        QCOMPARE(endReset.count(), 1);
        QCOMPARE(inserts.count(), 0);
        QVERIFY(doc.GetStoriaUndo()->RedoOperazione());
        QCOMPARE(t->count(), qint64(1));
        QCOMPARE(beginReset.count(), 2);
    }

    void rowStyleNotices_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("notices");
        QTest::newRow("every row saved: one notice") << 10 << 1;
        QTest::newRow("two rows saved: one notice each") << 2 << 2;
    }
    // The number of header notices depends on how much of the table the step covers. If all ten
    // rows were saved, one notice covers them from 0 with a count of 10; with two of ten, each row
    // gets its own.
    void rowStyleNotices()
    {
        QFETCH(int, saved);
        QFETCH(int, notices);
        // QSignalSpy stores signal arguments as QVariant, which needs the type to be known to the
        // meta-type system.
        qRegisterMetaType<Qt::Orientation>();
        ZelCartella doc(options());
        auto *t = new ZDTabDati(&doc, 100);
        doc.AddZelDataUnit(t);
        for (int i = 0; i < 10; ++i)
            QVERIFY(t->RigaAppend());
        auto *step = new ContenitoreUndo(AppText(AppText::NOMEVISTABASE));
        OperazioneUndo *op = step->AddUndo(UNDO_MODIFYSTYLE, t, 0, saved);
        for (int i = 0; i < saved; ++i) {
            op->SalvaRiga(t->GetRigaList()->at(i), quint64(i));
            // The style is changed on a copy and written back with RigaSet, after the unstyled row
            // has been saved. Undo returns the style to 0 and redo to 4.
            TipoRiga styled = t->GetRigaList()->at(i);
            styled.stile = 4;
            t->GetRigaList()->RigaSet(i, styled);
        }
        doc.GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
        QSignalSpy header(t, &ZDTabDati::HeaderDataChanged);
        QVERIFY(doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(header.count(), notices);
        if (notices == 1) {
            QCOMPARE(header.at(0).at(1).toLongLong(), qint64(0));
            QCOMPARE(header.at(0).at(2).toLongLong(), qint64(10));
        }
        for (int i = 0; i < saved; ++i)
            QCOMPARE(t->GetRigaList()->at(i).stile, 0);
        QVERIFY(doc.GetStoriaUndo()->RedoOperazione());
        QCOMPARE(t->GetRigaList()->at(saved - 1).stile, 4);
    }

    // The steps lie in the order b, a, b. Deleting unit a removes its step and the older one
    // beneath it, although that one belongs to b, and leaves only the newest.
    void deletedUnitDropsItsStepsAndOlder()
    {
        ZelCartella doc(options());
        ZDTabDati a(&doc, 100);
        ZDTabDati b(&doc, 103);
        StoriaUndo h;
        h.AggiungiRilasciaOperazioneUndo(stepOn(&b)); // oldest
        h.AggiungiRilasciaOperazioneUndo(stepOn(&a));
        h.AggiungiRilasciaOperazioneUndo(stepOn(&b)); // newest
        // The history also holds copied rows together with the unit they came from. When that unit
        // is deleted both are cleared, so no pointer to it stays behind.
        h.SetNuovaDataUnitRigheCopia(&a);
        h.GetRigheCopia().AddRiga(TipoRiga(), true);
        QVERIFY(h.NotifyDeleteDataUnit(&a));
        QCOMPARE(h.UndoCount(), 1);
        QVERIFY(h.GetRigheCopiaDataUnit() == nullptr);
        QCOMPARE(h.GetRigheCopia().count(), qint64(0));
        h.VuotaUndo();
        QCOMPARE(h.UndoCount(), 0);
    }
};

} // namespace zt_storiaundo

using zt_storiaundo::TestStoriaUndo;

ZEL_TEST(TestStoriaUndo)
#include "tst_storiaundo.moc"
