// Joining one set of books into another, the memorized-text and the
// differences tables, and new documents made from an open one, on books
// the program makes (cash books 130.100 and 130.110, double-entry 100.100).
#include "common/avviodocumenti.h"
#include "common/filesizelimit.h"
#include "common/zeltest.h"

#include "base/common/domandautente.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/accounting/contbase.h"

#include <QFile>
#include <QtTest/QtTest>

#include <unistd.h>

namespace zt_zelcartella_merge {

// Makes small cash books in memory, runs merge, comparison, memorized-text and copy calls on them,
// and checks the resulting rows, messages, undo steps, reference counts and file bytes. The free
// functions turn short literals into table rows and read tables, messages and files back as plain
// values, so that a check can compare a whole list at once. The fixture's documents come from one
// shared starter object, which runs for the whole class and is told to let go of them after each
// test. Message list and prepared answers are shared program state, so they are emptied around
// each test. An answer has to be queued before the call that may ask for it.
TipoRiga riga(std::initializer_list<std::pair<qint32, const char *>> cells)
{
    TipoRiga r;
    for (const auto &c : cells)
        r.CampoDatiSet(c.first, QString::fromUtf8(c.second));
    return r;
}

// Gathers the rows in one list and hands them over in a single call. The table must exist in the
// document, as the pointer is used unchecked.
void setRows(ZelCartella *doc, quint32 type, const QList<TipoRiga> &rows)
{
    RigaList list;
    for (const TipoRiga &r : rows)
        list.AddRiga(r, true);
    doc->GetTabDati(type)->SetRighe(list);
}

// Gives one entry per row, blank cells included, so the length of the result checks the row count
// too. A table with a single empty row reads as one empty string, not as an empty list.
QStringList column(const ZelCartella *doc, quint32 type, qint32 ncd)
{
    QStringList out;
    const RigaList *rows = doc->GetTabDati(type)->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i)
        out << rows->at(i).CampoDatiGet(ncd);
    return out;
}

// Returns the texts in list order. Tests compare the whole list, so an unexpected extra message
// fails them just as a missing one does.
QStringList messages()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
        out << ToolMgr::msgMgr->GetMessaggio(id).testo;
    return out;
}

// A file that cannot be opened gives a marker text instead of empty bytes, so a before-and-after
// comparison also notices a file that has vanished or has newly appeared.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Qt Test runs the private slots, pairing a slot with the one of the same name ending in _data,
// and calls init and cleanup around each data row. The books of one row are therefore not meant to
// be used by the next.
class TestZelCartellaMerge : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

    // A cash book with two transactions, its headings and one account.
    ZelCartella *libro(const QString &type, const char *first, const char *second)
    {
        ZelCartella *doc = m_avvio.nuovo(type);
        if (!doc)
            return nullptr;
        // The heading carries the type, for example "Books 130.110", which the copy test looks for
        // in the new document.
        doc->DatiBase().intestazione1 = QStringLiteral("Books ") + type;
        setRows(doc, 100, {riga({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1024, "100.00"}})});
        setRows(doc, 103, {riga({{1010, "20260110"}, {1012, first}}), riga({{1010, "20260111"}, {1012, second}})});
        // Filling the tables is not to count as a change, so that a later IsModified tells what
        // the tested call did.
        doc->SetModified(false);
        return doc;
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanupTestCase() { m_avvio.chiudi(); }
    // Messages left by an earlier test would spoil the exact list comparisons, and a leftover
    // answer could be given to the wrong question.
    void init()
    {
        ToolMgr::msgMgr->ClearList(true);
        DomandaUtente::VuotaRisposte();
    }
    void cleanup()
    {
        m_avvio.rilascia();
        DomandaUtente::VuotaRisposte();
    }

    // The two rows joining 130.100 with 130.110 differ only in the answer, which shows that the
    // answer alone decides there. The rows expecting no question queue an answer all the same, and
    // it must stay unused.
    void mergeRefusedOrAsked_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("itself");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("merged");
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<int>("questions");
        const QStringList none;
        QTest::newRow("into itself") << "130.100" << "130.100" << true << true << false
                                     << QStringList{"Impossible to merge file with itself"} << 0;
        QTest::newRow("another family")
            << "130.100" << "100.100" << false << true << false
            << QStringList{"Applications incompatible: impossible to proceed with merge."} << 0;
        QTest::newRow("family member refused") << "130.100" << "130.110" << false << false << false << none << 1;
        QTest::newRow("family member accepted") << "130.100" << "130.110" << false << true << true << none << 1;
        QTest::newRow("same type, nothing asked") << "130.100" << "130.100" << false << true << true << none << 0;
    }
    void mergeRefusedOrAsked()
    {
        QFETCH(QString, target);
        QFETCH(QString, source);
        QFETCH(bool, itself);
        QFETCH(bool, answer);
        QFETCH(bool, merged);
        QFETCH(QStringList, posted);
        QFETCH(int, questions);
        ZelCartella *doc = libro(target, "Rent", "Food");
        // For the "into itself" row both pointers are the same document, and the source column is
        // not used.
        ZelCartella *other = itself ? doc : libro(source, "Wages", "Tax");
        QVERIFY(doc && other);
        // The undo count is compared with this starting value, so the check holds whatever steps
        // building the book may have left.
        const int undoBefore = doc->GetStoriaUndo()->UndoCount();
        // The merge asks while it runs, so the answer has to be waiting beforehand.
        DomandaUtente::AccodaRisposta(answer);
        QCOMPARE(doc->ZelAppMerge(other, true, false, 0, false), merged);
        QCOMPARE(messages(), posted);
        QCOMPARE(DomandaUtente::DomandeFatte(), questions);
        // A merge adds exactly one undo step; a refused one adds none.
        QCOMPARE(doc->GetStoriaUndo()->UndoCount(), undoBefore + (merged ? 1 : 0));
        const QStringList texts = column(doc, 103, 1012);
        if (merged) {
            // The document's own rows come first and the other book's follow in their order: 2 + 2
            // gives 4.
            QCOMPARE(texts, (QStringList{"Rent", "Food", "Wages", "Tax"}));
            QVERIFY(doc->IsModified());
        } else {
            QCOMPARE(texts, (QStringList{"Rent", "Food"}));
            QVERIFY(!doc->IsModified());
        }
        // The source must keep its rows. When it is the target itself, the check above has already
        // covered it.
        if (!itself)
            QCOMPARE(column(other, 103, 1012), (QStringList{"Wages", "Tax"}));
    }

    // The merge is one undo step "Merge files"; undoing it gives back the
    // rows. System keys and protected tables keep this document's own.
    void mergeIsOneUndoStepAndSparesProtectedTables()
    {
        // Both books have the same type, so the merge goes ahead without a question and no answer
        // is queued.
        ZelCartella *doc = libro("130.100", "Rent", "Food");
        ZelCartella *other = libro("130.100", "Wages", "Tax");
        QVERIFY(doc && other);
        // Both books hold the same key with different values; only then does the value read after
        // the merge show which one won.
        other->SysKey_SetValue(QStringLiteral("theirs"), "TEST", "MERGE", "");
        doc->SysKey_SetValue(QStringLiteral("ours"), "TEST", "MERGE", "");
        ZDTabDati *accounts = doc->GetTabDati(100);
        // Protection is set after the book has been filled and before the merge. The other book
        // has an account row too, so a count still at 1 shows that it was not added.
        accounts->SetTabProtetta(true);
        QVERIFY(doc->ZelAppMerge(other, true, false, 0, false));
        QString key;
        QVERIFY(doc->SysKey_GetValue(key, "TEST", "MERGE", ""));
        QCOMPARE(key, QStringLiteral("ours"));
        QCOMPARE(accounts->count(), qint64(1));
        QCOMPARE(doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Merge files"));
        QVERIFY(doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(column(doc, 103, 1012), (QStringList{"Rent", "Food"}));
    }

    // The row without headers expects no question and the other book's heading, even though No is
    // queued: the button counts only when the question is really asked. With headers on, Yes takes
    // the other heading and No keeps the present one.
    void headingsOnlyWhenAskedAndAccepted_data()
    {
        QTest::addColumn<bool>("headers");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("heading");
        QTest::newRow("asked, yes") << true << int(DomandaUtente::Yes) << 1 << "Books theirs";
        QTest::newRow("asked, no") << true << int(DomandaUtente::No) << 1 << "Books ours";
        QTest::newRow("not asked") << false << int(DomandaUtente::No) << 0 << "Books theirs";
    }
    void headingsOnlyWhenAskedAndAccepted()
    {
        QFETCH(bool, headers);
        QFETCH(int, button);
        QFETCH(int, questions);
        QFETCH(QString, heading);
        ZelCartella *doc = libro("130.100", "Rent", "Food");
        ZelCartella *other = libro("130.100", "Wages", "Tax");
        // Both books start with the same heading, "Books 130.100", so they are given different
        // ones here; otherwise the result would look alike whichever was kept.
        doc->DatiBase().intestazione1 = QStringLiteral("Books ours");
        other->DatiBase().intestazione1 = QStringLiteral("Books theirs");
        DomandaUtente::AccodaBottone(button);
        QVERIFY(doc->ZelAppMerge(other, true, headers, 0, false));
        QCOMPARE(DomandaUtente::DomandeFatte(), questions);
        QCOMPARE(doc->GetDatiBase().intestazione1, heading);
    }

    // Without example rows the new table is still expected to have one row, with an empty text,
    // rather than none.
    void memorizedTextStartsFromExamples_data()
    {
        QTest::addColumn<QStringList>("examples");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("no example rows") << QStringList() << QStringList{""};
        QTest::newRow("two example rows") << QStringList{"Rent", "Wages"} << QStringList{"Rent", "Wages"};
    }
    void memorizedTextStartsFromExamples()
    {
        QFETCH(QStringList, examples);
        QFETCH(QStringList, rows);
        ZelCartella *doc = libro("130.100", "Rent", "Food");
        ZDTabDati *mov = doc->GetTabDati(103);
        RigaList list;
        // The temporary UTF-8 bytes live until the end of the full expression, by which time the
        // row has copied them into a QString. Keeping the pointer beyond that statement would
        // leave it dangling.
        for (const QString &text : examples)
            list.AddRiga(riga({{1012, text.toUtf8().constData()}}), true);
        // The examples must be in place first, because creating the table is what reads them.
        mov->SetRigheEsempi(list);
        ZDTabDati *table = doc->CreateTabDatiEsempi(103);
        QVERIFY(table);
        QCOMPARE(table->GetTipoDataUnit(), quint32(1001));
        QCOMPARE(table->GetOrdine(), 991);
        // The new table remembers the type of the table whose examples it shows, here 103.
        QCOMPARE(table->GetEsempiDi(), 103);
        QCOMPARE(table->GetNameXML(), QStringLiteral("MemorizedText"));
        QCOMPARE(table->GetHeader(), QStringLiteral("Memorized text (%1)").arg(mov->GetHeader()));
        QCOMPARE(column(doc, 1001, 1012), rows);
    }

    void memorizedTextRefusedForDerivedTables()
    {
        ZelCartella *doc = libro("130.100", "Rent", "Food");
        QVERIFY(doc->CreateWindowSelezione(103));
        QVERIFY(!doc->CreateTabDatiEsempi(1000));
        // This call makes table 1001, so the refusal that follows is not for want of such a table.
        // Type 4242 is refused as well.
        QVERIFY(doc->CreateTabDatiEsempi(103));
        QVERIFY(!doc->CreateTabDatiEsempi(1001));
        QVERIFY(!doc->CreateTabDatiEsempi(4242));
    }

    // An edit of the memorized texts goes back into the example rows at a
    // save, a merge and a copy.
    void memorizedTextGoesBack_data()
    {
        QTest::addColumn<int>("road");
        QTest::newRow("save") << 0;
        QTest::newRow("merge") << 1;
        QTest::newRow("copy") << 2;
    }
    // Edits the text table, takes one of the three roads, then reads the example rows of the
    // document where the edit must have arrived. The table's own modified flag has to be cleared
    // on each road.
    void memorizedTextGoesBack()
    {
        QFETCH(int, road);
        ZelCartella *doc = libro("130.100", "Rent", "Food");
        ZDTabDati *table = doc->CreateTabDatiEsempi(103);
        QVERIFY(table);
        // Row 0 exists although no examples were set, because the table then starts with one empty
        // row.
        QVERIFY(table->CampoDatiSet(0, 1012, QStringLiteral("Monthly rent")));
        table->SetModified(true);
        // Save and merge put the edit back into the same document; the copy road looks at the new
        // document instead.
        ZelCartella *checked = doc;
        if (road == 0) {
            QVERIFY(doc->SalvaInFile(m_avvio.path("memorized.qv3"), false, false));
        } else if (road == 1) {
            QVERIFY(doc->ZelAppMerge(libro("130.100", "Wages", "Tax"), false, false, 0, false));
        } else {
            checked = doc->CreaCopiaFile(true, true, true);
            QVERIFY(checked);
            m_avvio.tieni(checked);
        }
        const RigaList *examples = checked->GetTabDati(103)->GetRigaListEsempi();
        QCOMPARE(examples->count(), qint64(1));
        QCOMPARE(examples->at(0).CampoDatiGet(1012), QStringLiteral("Monthly rent"));
        // The table belongs to the first document on all roads, so for a copy this checks that
        // making it also wrote the edit back in the original.
        QVERIFY(!table->IsModified());
    }

    void differencesTable()
    {
        ZelCartella *doc = libro("130.100", "Rent", "Food");
        ZelCartella *other = libro("130.100", "Wages", "Tax");
        // Only the name is set and no file is written; the name is what the comparison must store
        // in the system key read further down.
        other->SetNomeFile(QStringLiteral("/books/last-year.qv3"));
        other->ReferenceAdd(); // the comparison releases the caller's reference
        ZDTabDati *table = doc->VisualizzaDifferenze(other);
        QVERIFY(table);
        QCOMPARE(table->GetTipoDataUnit(), quint32(1000));
        // The table has its columns but no rows here, although the two books hold different
        // transactions.
        QCOMPARE(table->count(), qint64(0));
        QCOMPARE(table->GetName(), QStringLiteral("Differences;Differences"));
        QCOMPARE(table->GetVisteList().count(), 1);
        const ColonnaList &view = table->GetColonnaList();
        QStringList names;
        QList<qint64> widths;
        for (int i = 0; i < view.count(); ++i) {
            // Field number and heading are joined, as in "1000 Description", so one list
            // comparison checks the choice, the order and the titles of the columns.
            names << QString::number(view.at(i).nrCampoDati) + QLatin1Char(' ') + view.at(i).intestazione1;
            widths << view.at(i).largUnit;
        }
        QCOMPARE(names, (QStringList{"1 Index", "2 SysCod", "4 Section", "1000 Description", "1001 Actual",
                                     "1002 Previous"}));
        // Skipping the first three columns leaves the widths of 1000, 1001 and 1002.
        QCOMPARE(widths.mid(3), (QList<qint64>{800, 900, 900}));
        QString compared;
        QVERIFY(doc->SysKey_GetValue(compared, "CARTELLA", "VARIA", "NomeFileConfronto"));
        QCOMPARE(compared, QStringLiteral("/books/last-year.qv3"));
        // One reference is given up by the call, so the count was 2 before it and is back at 1.
        // Without the extra reference the fixture's own would have been used up.
        QCOMPARE(other->ReferenceCount(), 1);
    }

    void differencesRefused_data()
    {
        QTest::addColumn<bool>("itself");
        QTest::addColumn<QString>("posted");
        QTest::newRow("itself") << true << "Impossible to merge file with itself";
        QTest::newRow("another family") << false << "Applications incompatible: impossible to proceed with merge.";
    }
    // A refused comparison must release the caller's reference just as a successful one does, post
    // one message and leave no table 1000 behind.
    void differencesRefused()
    {
        QFETCH(bool, itself);
        QFETCH(QString, posted);
        ZelCartella *doc = libro("130.100", "Rent", "Food");
        ZelCartella *other = itself ? doc : libro("100.100", "Wages", "Tax");
        other->ReferenceAdd();
        // Counted after the extra reference was added, so the expected value is one less. In the
        // "itself" row this is the count of the document under test.
        const int references = other->ReferenceCount();
        QVERIFY(!doc->VisualizzaDifferenze(other));
        QCOMPARE(messages(), QStringList{posted});
        QCOMPARE(other->ReferenceCount(), references - 1);
        QVERIFY(!doc->GetTabDati(1000));
    }

    // keepA openings, keepB transactions, keepC recurring transactions.
    void copyKeepsWhatIsChosen_data()
    {
        QTest::addColumn<bool>("keepA");
        QTest::addColumn<bool>("keepB");
        QTest::addColumn<bool>("keepC");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QStringList>("transactions");
        QTest::addColumn<QStringList>("recurring");
        QTest::newRow("everything") << true << true << true << "100.00" << QStringList{"Rent", "Food"}
                                    << QStringList{"Monthly"};
        QTest::newRow("new year") << false << false << true << "" << QStringList{""} << QStringList{"Monthly"};
        QTest::newRow("nothing") << false << false << false << "" << QStringList{""} << QStringList{""};
    }
    // Makes a copy with the chosen parts and checks it against both the expected lists and the
    // original, which must still hold its rows.
    void copyKeepsWhatIsChosen()
    {
        QFETCH(bool, keepA);
        QFETCH(bool, keepB);
        QFETCH(bool, keepC);
        QFETCH(QString, opening);
        QFETCH(QStringList, transactions);
        QFETCH(QStringList, recurring);
        ZelCartella *doc = libro("130.110", "Rent", "Food");
        // The original gets a name so that the empty name of the copy means something: a copy must
        // not inherit the file it came from.
        doc->SetNomeFile(m_avvio.path("original.qv3"));
        RigaList examples;
        examples.AddRiga(riga({{1012, "Monthly"}}), true);
        // The recurring transactions are the example rows of table 103, kept apart from its normal
        // rows. That is why they are read back through their own list further down and not with
        // column().
        doc->GetTabDati(103)->SetRigheEsempi(examples);
        ZelCartella *copy = doc->CreaCopiaFile(keepA, keepB, keepC);
        QVERIFY(copy);
        m_avvio.tieni(copy);
        QVERIFY(copy != doc);
        // The sub-type is the second number of 130.110.
        QCOMPARE(copy->GetAppDes().sottoTipo, 110);
        QVERIFY(copy->GetNomeFile().isEmpty());
        QCOMPARE(copy->GetDatiBase().intestazione1, QStringLiteral("Books 130.110"));
        QCOMPARE(copy->GetZelDataUnitCount(), doc->GetZelDataUnitCount());
        QCOMPARE(copy->GetTabDati(103)->GetVisteList().count(), doc->GetTabDati(103)->GetVisteList().count());
        // The accounts table has one row in all cases. Without openings its amount is blank, so
        // the list holds one empty string.
        QCOMPARE(column(copy, 100, 1024), QStringList{opening});
        QCOMPARE(column(copy, 103, 1012), transactions);
        const RigaList *copied = copy->GetTabDati(103)->GetRigaListEsempi();
        QStringList texts;
        for (qint64 i = 0; i < copied->count(); ++i)
            texts << copied->at(i).CampoDatiGet(1012);
        QCOMPARE(texts, recurring);
        // The original is untouched.
        QCOMPARE(column(doc, 103, 1012), (QStringList{"Rent", "Food"}));
        QCOMPARE(column(doc, 100, 1024), QStringList{"100.00"});
    }

    // A copy is never written over the books it was made from, nor over
    // their backup (which no lock guards), under any name of them (a hard
    // link is the file itself); nor over a newer sub-version's file, whose
    // records it would lose (here the books' old file, written by a newer
    // sub-version after they were saved as another file).
    // The refusal says why after it (because) when the name is why.
    void copyNeverReplacesTheOriginal_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("because");
        const QString own = QStringLiteral("The name is the document's own file.");
        QTest::newRow("its own file") << "own" << own;
        QTest::newRow("its backup") << "backup" << "The name is the document's own backup copy (.bak).";
        QTest::newRow("a hard link of its file") << "hard link" << own;
        // The reason is empty here because the refusal comes from the file's version and not from
        // its name.
        QTest::newRow("a newer sub-version's file at its old name") << "newer" << QString();
    }
    void copyNeverReplacesTheOriginal()
    {
        QFETCH(QString, target);
        QFETCH(QString, because);
        // The counter outlives the data rows, so each row works on fresh names such as own1.qv3
        // and own2.qv3. Reused names could collide, as link() fails when the new name already
        // exists.
        static int n = 0;
        const QString path = m_avvio.path(QStringLiteral("own%1.qv3").arg(++n));
        ZelCartella *doc = libro("130.100", "Rent", "Food");
        // Saving first gives the document a file of its own on disk, which the name checks need.
        QVERIFY(doc->SalvaInFile(path, false, false));
        {
            // The backup is written by hand so that it surely exists with known bytes. The inner
            // block closes it, and so flushes it, before it is read.
            QFile backup(path + QStringLiteral(".bak"));
            QVERIFY(backup.open(QIODevice::WriteOnly | QIODevice::Truncate));
            backup.write("last week's books");
        }
        QString name = path;
        if (target == QLatin1String("backup")) {
            name = path + QStringLiteral(".bak");
        } else if (target == QLatin1String("hard link")) {
            // The link has a different name but leads to the same file, so comparing the two names
            // as text would not reveal it.
            name = path + QStringLiteral(".hard.qv3");
            QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(name).constData()) == 0);
        } else if (target == QLatin1String("newer")) {
            // The books saved as another file, their old file then written
            // by a newer sub-version (the header's sub-version 1, which the
            // checksum counts).
            QVERIFY(doc->SalvaInFile(m_avvio.path(QStringLiteral("elsewhere%1.qv3").arg(n)), false, false));
            QByteArray newer = bytesOf(path);
            // The size check makes bytes 16 and 76 reachable. Byte 76 must be below 0xFF, because
            // raising it by one would otherwise wrap to 0 and need a carry into another byte;
            // 0x41, for example, simply becomes 0x42.
            QVERIFY(newer.size() > 100 && quint8(newer.at(76)) != 0xFF);
            newer[16] = char(1);
            newer[76] = char(quint8(newer.at(76)) + 1);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(newer), qint64(newer.size()));
        }
        // Taken after all preparations, since the newer sub-version case has just rewritten the
        // file.
        const QByteArray before = bytesOf(name);
        const int open = ToolMgr::cartMgr->GetZelCartellaCount();
        // The saves made while preparing may have posted messages, and only those of the refused
        // copy are to be compared.
        ToolMgr::msgMgr->ClearList(true);
        QVERIFY(!doc->SalvaCopiaFile(name, false, false, false));
        QCOMPARE(bytesOf(name), before);
        // The order matters: the version notice comes before the error, the reason after it.
        QStringList expected{"Error: saving to disk not possible"};
        if (target == QLatin1String("newer"))
            expected.prepend("File of a more recent version (500.1). There might be some incompatible data.");
        if (!because.isEmpty())
            expected.append(because);
        QCOMPARE(messages(), expected);
        QCOMPARE(column(doc, 103, 1012), (QStringList{"Rent", "Food"}));
        // The refused call must not leave an additional document open in the manager.
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), open);
    }

    // A copy whose writing fails leaves the file it was to replace as it was.
    void failedCopyLeavesTargetAsItWas()
    {
        ZelCartella *doc = libro("130.100", "Rent", "Food");
        const QString target = m_avvio.path("copy.qv3");
        // The old copy: a copy without its transactions.
        QVERIFY(doc->SalvaCopiaFile(target, true, false, true));
        // These bytes come from a copy without transactions, while the failing attempt includes
        // them. A target that had been replaced would thus differ.
        const QByteArray oldCopy = bytesOf(target);
        {
            // The block bounds the life of the limit, so the copy made after it can be written in
            // full.
            ZelTest::FileSizeLimit full(64);
            QVERIFY(full.ok());
            QVERIFY(!doc->SalvaCopiaFile(target, true, true, true));
        }
        QCOMPARE(bytesOf(target), oldCopy);
        // The same copy must succeed once the limit is gone, which shows that the failure did not
        // block later writing. Reading it back finds the opening amount and one empty transaction
        // row.
        QVERIFY(doc->SalvaCopiaFile(target, true, false, true));
        ZelCartella *read = ToolMgr::cartMgr->LeggiDaFile(target, QString(), false);
        QVERIFY(read);
        m_avvio.tieni(read);
        QCOMPARE(column(read, 103, 1012), QStringList{""});
        QCOMPARE(column(read, 100, 1024), QStringList{"100.00"});
    }
};

} // namespace zt_zelcartella_merge

using zt_zelcartella_merge::TestZelCartellaMerge;
// The using line lets the macro name the class without its namespace. The moc file is included
// because a class with Q_OBJECT is declared in this source file and not in a header.
ZEL_TEST(TestZelCartellaMerge)
#include "tst_zelcartella_merge.moc"
