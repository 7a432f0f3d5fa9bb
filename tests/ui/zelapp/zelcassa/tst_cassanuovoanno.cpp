// The new year and the opening balances from the window of a cash book the
// program made (example books with categories and transactions imported by
// the batch program): the new file saved and read back by the batch
// program; last year's file that is the file itself or of another type.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cdecimal.h"
#include "ui/zelapp/zelcassa/cassabasewindow.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QDir>
#include <QProcess>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_cassanuovoanno {

// A window that keeps the documents it makes, records the properties
// dialog and answers the file question.
class Finestra : public CassaBaseWindow
{
public:
    using CassaBaseWindow::CassaBaseWindow;
    void ProprietaFileModifica(ContBase *conta) override { proprieta << conta; }
    void MostraNuovoDocumento(ZelCartella *document) override
    {
        document->ReferenceAdd();
        mostrati << document;
    }
    bool ChiediFileAnnoPrecedente(QString &fileName) override
    {
        chiesto = fileName;
        if (risposta.isEmpty())
            return false;
        fileName = risposta;
        return true;
    }
    QList<ContBase *> proprieta;
    QList<ZelCartella *> mostrati;
    QString chiesto;
    QString risposta;
};

class TestCassaNuovoAnno : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

    QString zelmar(const QStringList &args)
    {
        QProcess p;
        p.setWorkingDirectory(m_avvio.path(QString()));
        p.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"), args + QStringList{"-cmd_exit=1"});
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            return QStringLiteral("failed: ") + QString::fromLocal8Bit(p.readAll());
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    QString cella(const QString &file, const QString &table, const QString &row, const QString &column)
    {
        return zelmar({"-cmd=get_cell", "-cmd_file=" + file, "-cmd_table=" + table, "-cmd_row=" + row,
                       "-cmd_column=" + column});
    }
    // Example books of 2026 of the type with categories and transactions.
    QString libri(const QString &name, const QString &type)
    {
        LibriEsempio books(type);
        books.periodo("2026-01-01", "2026-12-31");
        if (type.startsWith(QLatin1String("130")))
            books.importa("Categories", "categories.txt", "Category\tDescription\nFOOD\tFood\nSAL\tSalary\n")
                .importa("Transactions", "transactions.txt",
                         "Date\tDescription\tIncome\tExpenses\tCategory\n"
                         "20260105\tSalary\t1200.00\t\tSAL\n"
                         "20260410\tShop\t\t35.40\tFOOD\n");
        return books.fileConProgrammi(m_avvio.path(QString()), name);
    }
    static QStringList messaggi(ZelCartella *doc)
    {
        QStringList out;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi(doc))
            out << ToolMgr::msgMgr->GetMessaggio(id).testo;
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void nuovoAnno()
    {
        const QString file = libri(QStringLiteral("cash2026.ac2"), QStringLiteral("130.100"));
        QVERIFY(!file.isEmpty());
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(doc);
        m_avvio.tieni(doc);
        auto *old = dynamic_cast<ContCassa *>(doc->GetZelAction());
        QVERIFY(old && old->IsCassa());
        old->RicalcolaTutto();
        Finestra w(doc);
        ZelCartella *next = w.CreaNuovoAnno();
        QVERIFY(next);
        m_avvio.tieni(next);
        QCOMPARE(w.mostrati, QList<ZelCartella *>{next});
        auto *nuova = dynamic_cast<ContCassa *>(next->GetZelAction());
        QVERIFY(nuova);
        QCOMPARE(w.proprieta, QList<ContBase *>{nuova});
        QCOMPARE(next->PathCartella(), doc->PathCartella());
        // One empty transaction row.
        QCOMPARE(nuova->GetTabMov()->count(), qint64(1));
        QVERIFY(nuova->GetTabMov()->GetRigaList()->at(0).IsRigaVuota());
        QCOMPARE(nuova->GetDatiBaseConta().NomeFileAnnoPrecedente, QFileInfo(file).absoluteFilePath());
        QVERIFY(nuova->GetDatiBaseConta().RiprendiDesMovAnnoPrec);

        // Saved and read by the batch program: the cash account's opening
        // is last year's balance, the categories have none.
        ZDTabDati *conti = old->GetTabConti();
        QString cash;
        qint64 row = -1;
        for (qint64 r = 0; r < conti->count() && row < 0; ++r) {
            QString id;
            conti->CampoDatiGet(r, 1011, id);
            if (!id.isEmpty())
                row = r;
        }
        QVERIFY(row >= 0);
        QString cashId;
        conti->CampoDatiGet(row, 1011, cashId);
        conti->CampoDatiGet(row, 1025, cash);
        QVERIFY(CDecimal(cash) == CDecimal(QStringLiteral("1164.60")));
        const QString nextFile = m_avvio.path(QStringLiteral("cash2027.ac2"));
        QVERIFY(next->SalvaInFile(nextFile, true, false));
        QCOMPARE(cella(nextFile, "Accounts", "Account=" + cashId, "Opening"), cash);
        for (qint64 r = 0; r < nuova->GetTabCategorie()->count(); ++r) {
            QString opening;
            nuova->GetTabCategorie()->CampoDatiGet(r, 1024, opening);
            QCOMPARE(opening, QString());
        }
        QCOMPARE(cella(nextFile, "Categories", "Category=FOOD", "Prior"), QStringLiteral("-35.40"));
        QCOMPARE(zelmar({"-cmd=get_tableinfo", "-cmd_file=" + nextFile, "-cmd_table=Transactions"})
                     .contains(QStringLiteral("failed")),
                 false);
    }

    // Last year's file that is the file itself, or books of another type:
    // a message, nothing changed, last year's document released.
    void saldiAperturaRifiutati_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("itself") << "itself" << "Last year's file cannot be the current one";
        QTest::newRow("double entry") << "100.100" << "Applications incompatible: impossible to proceed with merge.";
    }
    void saldiAperturaRifiutati()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString file = libri(QStringLiteral("cash2027") + QTest::currentDataTag() + ".ac2", QStringLiteral("130.100"));
        QVERIFY(!file.isEmpty());
        QString other = file;
        if (kind != QLatin1String("itself")) {
            other = libri(QStringLiteral("double.ac2"), kind);
            QVERIFY(!other.isEmpty());
        }
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(doc);
        m_avvio.tieni(doc);
        doc->SetModified(false);
        Finestra w(doc);
        // A bare name is looked for in the document's folder.
        w.risposta = QFileInfo(other).fileName();
        w.AggiornaSaldiApertura();
        QCOMPARE(messaggi(doc), QStringList{message});
        QVERIFY(!doc->IsModified());
        QCOMPARE(ToolMgr::cartMgr->TrovaCartellaDaNomeFile(other, false) == doc, kind == QLatin1String("itself"));
    }

    // Cancelling the question changes nothing.
    void saldiAperturaAnnullato()
    {
        const QString file = libri(QStringLiteral("cash2027c.ac2"), QStringLiteral("130.100"));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(doc);
        m_avvio.tieni(doc);
        doc->SetModified(false);
        Finestra w(doc);
        w.AggiornaSaldiApertura();
        QVERIFY(!doc->IsModified());
        QVERIFY(messaggi(doc).isEmpty());
    }

    // Last year's file moved beside the new one: the name entered points
    // where no file is left, so the one of that name in the document's
    // folder is taken; the openings come back from it, and the stored name
    // is relative to the folder.
    void saldiAperturaDallaCartella()
    {
        const QString file = libri(QStringLiteral("old2026.ac2"), QStringLiteral("130.100"));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(doc);
        m_avvio.tieni(doc);
        Finestra w(doc);
        ZelCartella *next = w.CreaNuovoAnno();
        QVERIFY(next);
        m_avvio.tieni(next);
        QVERIFY(QDir().mkpath(m_avvio.path(QStringLiteral("sub"))));
        QVERIFY(next->SalvaInFile(m_avvio.path(QStringLiteral("sub/new2027.ac2")), true, false));
        QVERIFY(QFile::copy(file, m_avvio.path(QStringLiteral("sub/old2026.ac2"))));
        auto *nuova = dynamic_cast<ContCassa *>(next->GetZelAction());
        ZDTabDati *conti = nuova->GetTabConti();
        qint64 row = -1;
        QString expected;
        for (qint64 r = 0; r < conti->count() && row < 0; ++r) {
            conti->CampoDatiGet(r, 1024, expected);
            if (!expected.isEmpty())
                row = r;
        }
        QVERIFY(row >= 0);
        QVERIFY(CDecimal(expected) == CDecimal(QStringLiteral("1164.60")));
        QVERIFY(conti->CampoDatiSet(row, 1024, QStringLiteral("1.00")));

        Finestra w2(next);
        w2.risposta = m_avvio.path(QStringLiteral("gone/old2026.ac2"));
        w2.AggiornaSaldiApertura();
        QCOMPARE(messaggi(next), QStringList());
        QCOMPARE(nuova->GetDatiBaseConta().NomeFileAnnoPrecedente, QStringLiteral("old2026.ac2"));
        QString opening;
        conti->CampoDatiGet(row, 1024, opening);
        QVERIFY2(CDecimal(opening) == CDecimal(expected), qPrintable(opening));
        QVERIFY(next->IsModified());
        // Last year's document is not kept open.
        QVERIFY(!ToolMgr::cartMgr->TrovaCartellaDaNomeFile(m_avvio.path(QStringLiteral("sub/old2026.ac2")), false));
    }
};

} // namespace zt_cassanuovoanno

using zt_cassanuovoanno::TestCassaNuovoAnno;
ZEL_TEST(TestCassaNuovoAnno)
#include "tst_cassanuovoanno.moc"
