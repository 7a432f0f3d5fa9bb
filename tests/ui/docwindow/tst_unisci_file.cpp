// "Merge file..." of the document window: the chosen file is read through
// the document manager and joined into the window's books; a damaged or
// foreign file changes nothing, and no document is left open behind.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"

#include "base/common/domandautente.h"
#include "base/data/rigalist.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/messages/tipomessaggio.h"
#include "base/settings/impostazionibase.h"
#include "ui/docwindow/zeldatawindow.h"

#include <QFile>
#include <QtTest/QtTest>

namespace zt_unisci_file {

// Stands in for the person at the file dialog: UnisciFile runs as it is in the base class, but the
// question for a file name is answered from a member. The inherited constructors let a test build
// the window straight on a document.
class FinestraConFile : public ZelDataWindow
{
public:
    using ZelDataWindow::ZelDataWindow;
    // The path handed back as the choice; a null string plays the cancelled dialog.
    QString answer;
    QString folderAsked;
    // Checked to be exactly 1, so a merge that never asks fails as surely as one that asks again
    // after an error.
    int asked = 0;

protected:
    QString AskOpenFileName(const QString &folder, const QString &) override
    {
        ++asked;
        folderAsked = folder;
        return answer;
    }
};

// Makes a row with the date in field 1010, given as year, month and day without separators, and
// the text in field 1012, which testi reads back.
TipoRiga movimento(const char *date, const char *text)
{
    TipoRiga r;
    r.CampoDatiSet(1010, QString::fromLatin1(date));
    r.CampoDatiSet(1012, QString::fromUtf8(text));
    return r;
}

// Collects field 1012 in row order, so a comparison checks the order as well as the content:
// "Rent" has to stay before "Wages".
QStringList testi(ZelCartella *doc)
{
    QStringList out;
    const RigaList *rows = doc->GetTabDati(103)->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i)
        out << rows->at(i).CampoDatiGet(1012);
    return out;
}

class TestUnisciFile : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

    // Cash-book books with one transaction, saved under the name.
    bool salvaLibro(const QString &type, const QString &name, const char *text)
    {
        ZelCartella *doc = m_avvio.nuovo(type);
        if (!doc)
            return false;
        RigaList rows;
        rows.AddRiga(movimento("20260301", text), true);
        doc->GetTabDati(103)->SetRighe(rows);
        // Differs from the heading of the receiving books, so mergeFile can tell which of the two
        // survived.
        doc->DatiBase().intestazione1 = QStringLiteral("Their heading");
        // The result is kept in a variable because the document has to be released before
        // returning, also when saving failed.
        const bool saved = doc->SalvaInFile(m_avvio.path(name), false, false);
        m_avvio.rilascia(doc);
        return saved;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        // The receiving books are of type 130.100 too, which makes this the file that fits and the
        // 100.100 one below the file that does not.
        QVERIFY(salvaLibro("130.100", "theirs.qv3", "Wages"));
        QVERIFY(salvaLibro("100.100", "double.qv3", "Sale"));
        {
            // The inner block ends the life of the QFile, which flushes and closes it.
            QFile damaged(m_avvio.path("damaged.qv3"));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray(100, '\x7f') + "not a document");
        }
        QFile whole(m_avvio.path("theirs.qv3"));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile half(m_avvio.path("truncated.qv3"));
        QVERIFY(half.open(QIODevice::WriteOnly));
        // Unlike the damaged file, this one begins as a real document does and breaks off midway.
        half.write(bytes.left(bytes.size() / 2));
    }
    void cleanupTestCase() { m_avvio.chiudi(); }
    void init()
    {
        // Messages and prepared answers are global, so an error left by an earlier row would
        // satisfy the check for a posted message.
        ToolMgr::msgMgr->ClearList(true);
        DomandaUtente::VuotaRisposte();
    }
    void cleanup()
    {
        // A failed QCOMPARE leaves the test function at once; releasing here closes the documents
        // in that case too. Answers a refused merge did not use are dropped next.
        m_avvio.rilascia();
        DomandaUtente::VuotaRisposte();
    }

    void mergeFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("merged");
        QTest::addColumn<bool>("error");
        // The last two columns are independent: a cancelled dialog gives neither a merge nor an
        // error.
        QTest::newRow("books of the same kind") << "theirs.qv3" << QStringList{"Rent", "Wages"} << true << false;
        QTest::newRow("damaged file") << "damaged.qv3" << QStringList{"Rent"} << false << true;
        QTest::newRow("cut short") << "truncated.qv3" << QStringList{"Rent"} << false << true;
        QTest::newRow("another kind of books") << "double.qv3" << QStringList{"Rent"} << false << true;
        QTest::newRow("missing file") << "none.qv3" << QStringList{"Rent"} << false << true;
        QTest::newRow("dialog cancelled") << "" << QStringList{"Rent"} << false << false;
    }
    void mergeFile()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, rows);
        QFETCH(bool, merged);
        QFETCH(bool, error);
        ZelCartella *doc = m_avvio.nuovo("130.100");
        QVERIFY(doc);
        RigaList own;
        own.AddRiga(movimento("20260201", "Rent"), true);
        doc->GetTabDati(103)->SetRighe(own);
        doc->DatiBase().intestazione1 = QStringLiteral("Our heading");
        // Filling the rows and the heading is not to count as a change, so the flag checked later
        // speaks for the merge alone.
        doc->SetModified(false);
        const int open = ToolMgr::cartMgr->GetZelCartellaCount();
        const int undo = doc->GetStoriaUndo()->UndoCount();
        ToolMgr::impostazioniBase->openFileLastDirectory = m_avvio.path(QString());
        {
            // The window is gone before the checks, so the document count is compared without it.
            FinestraConFile w(doc);
            // An empty name must not go through path, which would turn it into the folder itself.
            w.answer = file.isEmpty() ? QString() : m_avvio.path(file);
            // The headings stay ours.
            DomandaUtente::AccodaBottone(DomandaUtente::No);
            w.UnisciFile();
            QCOMPARE(w.asked, 1);
            QCOMPARE(w.folderAsked, m_avvio.path(QString()));
        }
        QCOMPARE(testi(doc), rows);
        QCOMPARE(doc->IsModified(), merged);
        QCOMPARE(doc->GetStoriaUndo()->UndoCount(), undo + (merged ? 1 : 0));
        QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Our heading"));
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), open);
        QCOMPARE(ToolMgr::msgMgr->GetCount() > 0, error);
        if (merged)
            QCOMPARE(doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Merge files"));
    }

    // The window's own file is found open: the merge is refused, and the
    // books keep their references.
    void ownFileIsRefused()
    {
        ZelCartella *doc = m_avvio.nuovo("130.100");
        QVERIFY(doc);
        const QString path = m_avvio.path("own.qv3");
        QVERIFY(doc->SalvaInFile(path, false, false));
        const int references = doc->ReferenceCount();
        {
            FinestraConFile w(doc);
            // Counted with the window alive, since the window may hold references of its own; the
            // merge has to give back what it took.
            const int withWindow = doc->ReferenceCount();
            w.answer = path;
            w.UnisciFile();
            QCOMPARE(doc->ReferenceCount(), withWindow);
        }
        QCOMPARE(doc->ReferenceCount(), references);
        QStringList posted;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            posted << ToolMgr::msgMgr->GetMessaggio(id).testo;
        // Comparing the whole list also shows that the refusal posts one message and no second
        // one.
        QCOMPARE(posted, QStringList{"Impossible to merge file with itself"});
    }
};

} // namespace zt_unisci_file

using zt_unisci_file::TestUnisciFile;
ZEL_TEST(TestUnisciFile)
#include "tst_unisci_file.moc"
