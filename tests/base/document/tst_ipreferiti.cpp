/*
 * Checks the list of named compositions at two levels: ClasseListaPreferiti, which holds the list
 * and turns it into XML text and back, and IPreferiti, which ties such a list to a document and an
 * id. Changes stay in memory until a save writes the text into the document's PREFERITI row for
 * that id, and a later store of the same id reads it from there. The tests follow that path, then
 * the edge cases: names already taken, deletion of the default, unreadable text, saves that change
 * nothing and copies between documents. Most build their own document or list, so they share no
 * state.
 */
#include "common/zeltest.h"
#include "base/document/ipreferiti.h"
#include "base/document/parametridlg.h"
#include "base/document/storiaundo.h"
#include "base/document/zelcartella.h"
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"

#include <QtTest>

namespace zt_ipreferiti {

// A document with its system-key table.
struct DocPreferiti
{
    // The rows that the tests read and write live in this table, so it is created before any store
    // uses the document.
    DocPreferiti() { doc.SysKey_CreateUnit(); }
    // Gives the raw stored text, past the list classes. The call's result is dropped, so a caller
    // cannot tell a missing row from an empty one.
    QString riga(const QString &id) const
    {
        QString text;
        doc.SysKey_GetValue(text, QStringLiteral("PREFERITI"), id, QString());
        return text;
    }
    ZelCartella doc{OpzioniCreaCartella()};
};

ParametriDlgXML record(const QString &description)
{
    ParametriDlgXML r;
    r.csDescrizioneParametri = description;
    return r;
}

class TestIPreferiti : public QObject
{
    Q_OBJECT

private slots:
    void storedRecordReadsBackEqual()
    {
        DocPreferiti d;
        IPreferiti store(&d.doc, QStringLiteral("ArchiviaPdf"), QStringLiteral("ExportPdf"));
        ParametriDlgXML r = record(QStringLiteral("Year end"));
        r.lastPage = 3;
        r.soloLettura = true;
        // This changes the list in memory only. Salva() then writes the row, clears the store's
        // flag and marks the document, even with false, which asks for no undo step.
        QVERIFY(store.SetParametriPreferito(QStringLiteral("__default__"), r));
        QVERIFY(store.Modificato());
        QVERIFY(store.Salva(false));
        QVERIFY(!store.Modificato());
        QVERIFY(d.doc.IsModified());

        // The row holds the list; a new store of the same id reads it back.
        QVERIFY(d.riga(QStringLiteral("ArchiviaPdf")).startsWith(QStringLiteral("<?xml version=\"1.0\" ?>")));
        // The caption is empty here while the first store had "ExportPdf": the row is found by id
        // alone.
        const IPreferiti again(&d.doc, QStringLiteral("ArchiviaPdf"), QString());
        ParametriDlgXML read;
        QVERIFY(again.GetParametriPreferito(QStringLiteral("__default__"), read));
        QCOMPARE(read.csDescrizioneParametri, QStringLiteral("Year end"));
        QCOMPARE(read.lastPage, 3);
        QCOMPARE(read.soloLettura, true);
        // Another id and an unknown name read nothing and leave the record.
        const IPreferiti other(&d.doc, QStringLiteral("ArchiviaXml"), QString());
        // Filled beforehand, so a failed read that cleared the record would show.
        ParametriDlgXML untouched = record(QStringLiteral("mine"));
        QVERIFY(!other.GetParametriPreferito(QStringLiteral("__default__"), untouched));
        QVERIFY(!again.GetParametriPreferito(QStringLiteral("none"), untouched));
        QCOMPARE(untouched.csDescrizioneParametri, QStringLiteral("mine"));
    }

    void secondSaveWithoutChangeIsFalseAndRecordsNoUndo()
    {
        DocPreferiti d;
        IPreferiti store(&d.doc, QStringLiteral("L"), QStringLiteral("Report"));
        store.SetParametriPreferito(QStringLiteral("A"), record(QStringLiteral("a")));
        // Counts are compared with this start value, so undo steps made while the document was set
        // up do not matter.
        const int before = d.doc.GetStoriaUndo()->UndoCount();
        QVERIFY(store.Salva(true));
        QCOMPARE(d.doc.GetStoriaUndo()->UndoCount(), before + 1);
        QCOMPARE(d.doc.GetStoriaUndo()->GetStringUndo().contains(QStringLiteral("Edit parameters Report")), true);
        // The first save cleared the pending change, so this one returns false and adds no second
        // undo step.
        QVERIFY(!store.Salva(true));
        QCOMPARE(d.doc.GetStoriaUndo()->UndoCount(), before + 1);
        // Undo brings the row back to the empty value it had.
        QVERIFY(d.doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(d.riga(QStringLiteral("L")), QString());
        // Without a document nothing is saved.
        IPreferiti none;
        // Storing works in memory without a document; only the save has nowhere to go and returns
        // false.
        none.SetParametriPreferito(QStringLiteral("A"), record(QString()));
        QVERIFY(!none.Salva(false));
    }

    // A composition stored again as it stands (a dialog accepted without a
    // change) leaves the document unmodified; a real change marks it.
    void storingTheSameRecordIsNoChange_data()
    {
        QTest::addColumn<bool>("withUndo");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("modified");
        QTest::newRow("same, undo") << true << "kept" << false;
        QTest::newRow("same, no undo") << false << "kept" << false;
        QTest::newRow("changed, undo") << true << "new" << true;
        QTest::newRow("changed, no undo") << false << "new" << true;
    }
    void storingTheSameRecordIsNoChange()
    {
        QFETCH(bool, withUndo);
        QFETCH(QString, description);
        QFETCH(bool, modified);
        DocPreferiti d;
        {
            // The block ends this store before the next one is built, so the second starts from
            // the saved row and not from shared state.
            IPreferiti first(&d.doc, QStringLiteral("L"), QStringLiteral("Report"));
            QVERIFY(first.SetParametriPreferito(QStringLiteral("A"), record(QStringLiteral("kept"))));
            QVERIFY(first.Salva(withUndo));
        }
        // The first save marked the document. Clearing the flag leaves the check below to the
        // second save alone.
        d.doc.SetModified(false);
        const int undoSteps = d.doc.GetStoriaUndo()->UndoCount();

        IPreferiti again(&d.doc, QStringLiteral("L"), QStringLiteral("Report"));
        QVERIFY(again.SetParametriPreferito(QStringLiteral("A"), record(description)));
        // Setting a record raises the flag even when it equals the stored one; the comparison is
        // made at the save. With "kept" the flag is true here, yet Salva() returns false, and the
        // flag is cleared in both cases.
        QVERIFY(again.Modificato());
        QCOMPARE(again.Salva(withUndo), modified);
        QVERIFY(!again.Modificato());
        QCOMPARE(d.doc.IsModified(), modified);
        // Only a real change saved with undo adds a step: "changed, undo" gives undoSteps + 1,
        // while "changed, no undo" marks the document and leaves the count alone.
        QCOMPARE(d.doc.GetStoriaUndo()->UndoCount(), undoSteps + ((modified && withUndo) ? 1 : 0));
    }

    void namesSortedAndInStoredOrder()
    {
        IPreferiti store;
        for (const char *n : {"B", "a", "A"})
            store.SetParametriPreferito(QLatin1String(n), record(QString()));
        // The sort goes by character code, so both capitals come before "a". Lista() keeps the
        // order of storing instead. "a" and "A" are different names, hence three compositions.
        QCOMPARE(store.GetNomiPreferiti(), (QStringList{"A", "B", "a"}));
        QCOMPARE(store.Lista().GetListaPreferitiContenuti(), (QList<QString>{"B", "a", "A"}));
        QCOMPARE(store.Lista().NumeroDiPreferiti(), 3);
    }

    void freeNames()
    {
        ClasseListaPreferiti list;
        // With no proposal the name falls back to "Composition".
        QCOMPARE(list.GetNomeNuovoPreferito(QString()), QStringLiteral("Composition"));
        list.SalvaFavorito(QStringLiteral("Report"), record(QString()));
        list.SalvaFavorito(QStringLiteral("Report2"), record(QString()));
        // A taken name gets a number, starting at 2: "Report" and "Report2" are both in use, so
        // the next free one is "Report3".
        QCOMPARE(list.GetNomeNuovoPreferito(QStringLiteral("Report")), QStringLiteral("Report3"));
        // A trimmed name is stored and found.
        QCOMPARE(list.SalvaFavorito(QStringLiteral(" Rep "), record(QString())), QStringLiteral("Rep"));
        QVERIFY(list.EsistePreferito(QStringLiteral(" Rep ")));
        QCOMPARE(list.SalvaFavorito(QStringLiteral("  "), record(QString())), QString());
        // The blank name was trimmed to nothing, so it was not stored: Report, Report2 and Rep
        // remain.
        QCOMPARE(list.NumeroDiPreferiti(), 3);
        // Renaming to its own name appends 2.
        QCOMPARE(list.RinominaFavorito(QStringLiteral("Rep"), QStringLiteral("Rep")), QStringLiteral("Rep2"));
    }

    void deletingInUseAndDefaultMovesToFirst()
    {
        ClasseListaPreferiti list;
        for (const char *n : {"X", "Y", "Z"})
            list.SalvaFavorito(QLatin1String(n), record(QString()));
        // "Y" is both in use and the default, so deleting it must repair two names at once. "Z" is
        // the system composition, which cannot be deleted.
        list.SetUltimoSelezionato(QStringLiteral("Y"));
        list.SetPredefinito(QStringLiteral("Y"));
        list.SetDiSistema(QStringLiteral("Z"));
        QVERIFY(!list.EliminaPreferito(QStringLiteral("Z")));
        QVERIFY(list.EliminaPreferito(QStringLiteral("Y")));
        // X and Z are left after the deletion, in stored order, so both names move to X.
        QCOMPARE(list.GetNomePredefinito(), QStringLiteral("X"));
        QCOMPARE(list.GetUltimoSelezionato(), QStringLiteral("X"));
        QCOMPARE(list.NumeroDiPreferiti(), 2);
        // Deleting the one in use that is not the default empties the
        // in-use name, and its element goes.
        QCOMPARE(list.SetPredefinito(QStringLiteral("Z")), QStringLiteral("Z"));
        QVERIFY(list.EliminaPreferito(QStringLiteral("X")));
        QCOMPARE(list.GetUltimoSelezionato(), QString());
        // The default was moved to Z before X went, so this deletion does not touch it.
        QCOMPARE(list.GetNomePredefinito(), QStringLiteral("Z"));
        const QString text = list.ToString();
        QVERIFY(!text.contains(QStringLiteral("ultimoSelezionato")));
        QVERIFY(text.contains(QStringLiteral("<nomeDiSistema>Z</nomeDiSistema>")));
    }

    void storedBytesAndNameEntities()
    {
        ClasseListaPreferiti list;
        list.SalvaFavorito(QStringLiteral("Città"), record(QString()));
        list.SetUltimoSelezionato(QStringLiteral("Città"));
        list.SetLastPageIndex(2);
        const QString text = list.ToString();
        // UTF-8 bytes one character each: "à" is two characters.
        QVERIFY(text.contains(QStringLiteral("Citt\u00c3\u00a0")));
        // The order of the elements is part of the stored form: compositions first, then the name
        // in use, then the page.
        QVERIFY(text.indexOf(QStringLiteral("<preferito>")) < text.indexOf(QStringLiteral("<ultimoSelezionato>")));
        QVERIFY(text.indexOf(QStringLiteral("<ultimoSelezionato>")) < text.indexOf(QStringLiteral("<lastPageIndex>")));
        ClasseListaPreferiti read;
        read.FromString(text);
        QCOMPARE(read.GetUltimoSelezionato(), QStringLiteral("Città"));
        QCOMPARE(read.GetListaPreferitiContenuti(), QList<QString>{QStringLiteral("Città")});
        QCOMPARE(read.GetLastPageIndex(), 2);

        // A name element still holding an entity after parsing is decoded
        // once more; a composition's own name is taken as it stands.
        read.FromString(QStringLiteral("<listaPreferiti><preferito><nomePreferito>A&amp;amp;B</nomePreferito>"
                                       "<parametri/></preferito><ultimoSelezionato>A&amp;amp;B</ultimoSelezionato>"
                                       "</listaPreferiti>"));
        // Parsing turns A&amp;amp;B into A&amp;B in both places. The name in use is then decoded
        // again to A&B, while the composition keeps A&amp;B, so the two no longer match as text.
        QCOMPARE(read.GetUltimoSelezionato(), QStringLiteral("A&B"));
        QCOMPARE(read.GetListaPreferitiContenuti(), QList<QString>{QStringLiteral("A&amp;B")});
        // A page of 0 or -1 is not written.
        read.SetLastPageIndex(-1);
        QVERIFY(!read.ToString().contains(QStringLiteral("lastPageIndex")));
    }

    void damagedTextReadsAsEmptyList_data()
    {
        QTest::addColumn<QString>("text");
        // An & must begin an entity in XML, so this text does not parse.
        QTest::newRow("bare ampersand") << "<listaPreferiti><ultimoSelezionato>A&B</ultimoSelezionato></listaPreferiti>";
        // The opening tag lacks the last letter of the closing one, so the tags do not match.
        QTest::newRow("misspelt root") << "<listaPreferit><preferito/></listaPreferiti>";
        // This one is well-formed, but the root is not listaPreferiti, so the composition inside
        // it must not be counted.
        QTest::newRow("other root") << "<other><preferito><nomePreferito>A</nomePreferito></preferito></other>";
    }
    void damagedTextReadsAsEmptyList()
    {
        QFETCH(QString, text);
        ClasseListaPreferiti list;
        list.FromString(text);
        QCOMPARE(list.NumeroDiPreferiti(), 0);
        QCOMPARE(list.GetUltimoSelezionato(), QString());
        QCOMPARE(list.ToString(), QStringLiteral("<?xml version=\"1.0\" ?><listaPreferiti/>\n"));
        // The next store works on the fresh list.
        list.SalvaFavorito(QStringLiteral("New"), record(QString()));
        QCOMPARE(list.NumeroDiPreferiti(), 1);
    }

    void damagedStoredListIsKeptAndWarned_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("no change") << QString();
        QTest::newRow("composition saved") << "save";
        QTest::newRow("composition deleted") << "delete";
        QTest::newRow("composition renamed") << "rename";
    }
    // A stored list that cannot be read still gives an empty list, but the
    // user is warned and its text stays in the document until the user
    // changes the list: writing back the stand-in default composition
    // would lose the compositions it held.
    void damagedStoredListIsKeptAndWarned()
    {
        QFETCH(QString, change);
        MsgMgr messages;
        messages.SetTestMode(true);
        ToolMgr::msgMgr = &messages;
        DocPreferiti d;
        // The bare & in the name makes the whole text unreadable, so even its one composition
        // cannot be recovered.
        const QString damaged = QStringLiteral("<listaPreferiti><preferito><nomePreferito>A&B</nomePreferito>"
                                               "</preferito></listaPreferiti>");
        d.doc.SysKey_SetValue(damaged, QStringLiteral("PREFERITI"), QStringLiteral("L"), QString());
        d.doc.SetModified(false);

        ClasseListaPreferiti list;
        ParametriDlgXML r = record(QStringLiteral("fresh"));
        list.Inizializza_ConPredefinito(&d.doc, r, QStringLiteral("L"));
        const QList<quint64> ids = messages.GetListaMessaggi(&d.doc);
        // messages is a local object, so the global pointer is reset before the first check: a
        // failing check returns at once and would otherwise leave the pointer dangling for later
        // tests.
        ToolMgr::msgMgr = nullptr;
        QCOMPARE(ids.size(), 1);
        const TipoMessaggio warning = messages.GetMessaggio(ids.first());
        QCOMPARE(warning.level, TipoMessaggio::Avviso);
        QVERIFY2(warning.testo.contains(QLatin1String("\"L\"")), qPrintable(warning.testo));
        // The stand-in composition is there to use, but is no change.
        QCOMPARE(list.NumeroDiPreferiti(), 1);
        // The list remembers that its text could not be read. That is what keeps the save below
        // from replacing the row while the user has changed nothing.
        QVERIFY(list.TestoIlleggibile());

        if (change == QLatin1String("save"))
            list.SalvaFavorito(QStringLiteral("Mine"), record(QString()));
        else if (change == QLatin1String("delete"))
            QVERIFY(list.EliminaPreferito(list.GetNomePredefinito()));
        else if (change == QLatin1String("rename"))
            list.RinominaFavorito(list.GetNomePredefinito(), QStringLiteral("Renamed"));
        // The "no change" row takes none of the branches above; the other three each count as a
        // change by the user.
        const bool changed = !change.isEmpty();
        // Without a change the save returns false, although the list in memory holds a composition
        // that the row lacks. After a change it overwrites the damaged text and marks the
        // document.
        QCOMPARE(list.SalvaInSyskey(&d.doc, QStringLiteral("L")), changed);
        QCOMPARE(d.riga(QStringLiteral("L")) == damaged, !changed);
        QCOMPARE(d.doc.IsModified(), changed);
    }

    void initialiseWithDefault()
    {
        DocPreferiti d;
        ParametriDlgXML r = record(QStringLiteral("fresh"));
        ClasseListaPreferiti list;
        // An empty list: the record is stored under a new name, which
        // becomes the default and the one in use.
        list.Inizializza_ConPredefinito(&d.doc, r, QStringLiteral("L"));
        QCOMPARE(list.NumeroDiPreferiti(), 1);
        QCOMPARE(list.GetNomePredefinito(), QStringLiteral("Composition"));
        QCOMPARE(list.GetUltimoSelezionato(), QStringLiteral("Composition"));
        // A stored default is loaded into the record.
        list.SalvaFavorito(QStringLiteral("Kept"), record(QStringLiteral("stored")));
        list.SetPredefinito(QStringLiteral("Kept"));
        QVERIFY(list.SalvaInSyskey(&d.doc, QStringLiteral("L")));
        // The text is the same as the row just written, so there is nothing to save.
        QVERIFY(!list.SalvaInSyskey(&d.doc, QStringLiteral("L")));
        ClasseListaPreferiti again;
        ParametriDlgXML loaded = record(QStringLiteral("before"));
        // Here the record is an output: "before" is replaced by the stored default, and the
        // default becomes the name in use.
        again.Inizializza_ConPredefinito(&d.doc, loaded, QStringLiteral("L"));
        QCOMPARE(loaded.csDescrizioneParametri, QStringLiteral("stored"));
        QCOMPARE(again.GetUltimoSelezionato(), QStringLiteral("Kept"));
        // Without a document nothing happens.
        ClasseListaPreferiti none;
        none.Inizializza_ConPredefinito(nullptr, loaded, QStringLiteral("L"));
        QCOMPARE(none.NumeroDiPreferiti(), 0);
    }

    void copyBetweenDocuments()
    {
        DocPreferiti from;
        DocPreferiti to;
        from.doc.SysKey_SetValue(QStringLiteral("<listaPreferiti/>"), QStringLiteral("PREFERITI"), QStringLiteral("A"),
                                 QString());
        // "b" is no list at all, yet it must arrive as it is: the copy moves the row text without
        // parsing it.
        from.doc.SysKey_SetValue(QStringLiteral("b"), QStringLiteral("PREFERITI"), QStringLiteral("B"), QString());
        // This row has a fourth key, "x", and an id that the source does not have.
        to.doc.SysKey_SetValue(QStringLiteral("old"), QStringLiteral("PREFERITI"), QStringLiteral("C"), QStringLiteral("x"));
        ClasseListaPreferiti::CopiaListaPreferiti(&from.doc, &to.doc);
        QCOMPARE(to.riga(QStringLiteral("A")), QStringLiteral("<listaPreferiti/>"));
        QCOMPARE(to.riga(QStringLiteral("B")), QStringLiteral("b"));
        // Neither the row set directly in the target nor the copy marks it as modified.
        QVERIFY(!to.doc.IsModified());
        // An empty source row removes the target's rows of that id.
        ClasseListaPreferiti::CopiaListaPreferiti(&from.doc, &to.doc, QStringLiteral("C"));
        QString value;
        // The removal goes by id, so the row is gone although its fourth key is "x" and not empty.
        QVERIFY(!to.doc.SysKey_GetValue(value, QStringLiteral("PREFERITI"), QStringLiteral("C"), QStringLiteral("x")));
    }

    void copiesDoNotShareTheTree()
    {
        IPreferiti first;
        first.SetParametriPreferito(QStringLiteral("A"), record(QString()));
        // The copy must own its tree. If both shared one, adding "B" to second would also make it
        // appear in first.
        IPreferiti second = first;
        second.SetParametriPreferito(QStringLiteral("B"), record(QString()));
        QCOMPARE(first.GetNomiPreferiti(), QStringList{QStringLiteral("A")});
        QCOMPARE(second.GetNomiPreferiti(), (QStringList{"A", "B"}));
    }
};

} // namespace zt_ipreferiti
using zt_ipreferiti::TestIPreferiti;
ZEL_TEST_GUILESS(TestIPreferiti)
#include "tst_ipreferiti.moc"
