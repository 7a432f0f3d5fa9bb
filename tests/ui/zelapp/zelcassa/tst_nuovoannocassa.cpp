// Income-expense books the program made (example books with categories and
// transactions imported by the batch program) taken into the next year
// and converted into a cash book: each new document saved, then read by
// the batch program.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "system/cdecimal.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QProcess>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_nuovoannocassa {

// Each test has the batch program build a file, opens it in this process, derives a second
// document from it and saves that. The results are then read back from disk through zelmar(), so
// that saving and loading are tested along with the calculation. m_avvio provides the folder and
// keeps hold of the opened documents.
class TestNuovoAnnoCassa : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

    // Returns the trimmed standard output of the batch program, or "failed: " followed by its
    // output when it does not finish or ends with a code other than 0. A comparison with an
    // expected value then shows the reason in the test log.
    QString zelmar(const QStringList &args)
    {
        QProcess p;
        p.setWorkingDirectory(m_avvio.path(QString()));
        // The wait below has no time limit, so the program must end by itself; the exit option is
        // added to every call for that.
        p.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"), args + QStringList{"-cmd_exit=1"});
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            return QStringLiteral("failed: ") + QString::fromLocal8Bit(p.readAll());
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    // The row is chosen by content, as in "Account=AAAA", and the column by its header, so the
    // tests do not depend on row positions.
    QString cella(const QString &file, const QString &table, const QString &row, const QString &column)
    {
        return zelmar({"-cmd=get_cell", "-cmd_file=" + file, "-cmd_table=" + table, "-cmd_row=" + row,
                       "-cmd_column=" + column});
    }
    // Example income-expense books of 2026 with an account, two categories
    // and three transactions.
    QString libri(const QString &name)
    {
        // The salary is booked on FOOD on purpose: the category ends at 1200.00 - 35.40 = 1164.60.
        // Cash ends at 100.00 + 1200.00 - 800.00 - 35.40 = 464.60. The tests below rely on these
        // amounts.
        return LibriEsempio(QStringLiteral("110.100"))
            .periodo("2026-01-01", "2026-12-31")
            .importa("Accounts", "accounts.txt", "Account\tDescription\tOpening\nAAAA\tCash\t100.00\n")
            .importa("Categories", "categories.txt", "Category\tDescription\nFOOD\tFood\nRENT\tRent\n")
            .importa("Transactions", "transactions.txt",
                     "Date\tDescription\tIncome\tExpenses\tCategory\tAccount\n"
                     "20260105\tSalary\t1200.00\t\tFOOD\tAAAA\n"
                     "20260106\tFlat\t\t800.00\tRENT\tAAAA\n"
                     "20260410\tShop\t\t35.40\tFOOD\tAAAA\n")
            .fileConProgrammi(m_avvio.path(QString()), name);
    }
    // Reads a field from the open document, not from the file: finds the first row whose field
    // 1011 is id, then takes field ncd of it. The id must be present in the table.
    static QString valore(ZDTabDati *table, const QString &id, qint32 ncd)
    {
        qint64 pos = -1;
        ContBase::TrovaPrimaRiga(table, 1011, id, pos);
        QString out;
        table->CampoDatiGet(pos, ncd, out);
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    // Runs after each test function, also after a failed one, so documents handed to tieni() are
    // held for one test only.
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    // The next year as the window makes it: a copy without transactions,
    // Balance carried into Opening and Prior of the accounts and into Prior
    // of the categories, the year moved on.
    void nuovoAnno()
    {
        const QString file = libri(QStringLiteral("books2026.ac2"));
        QVERIFY(!file.isEmpty());
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(doc);
        // Handed over as soon as it is known to exist: a failing QVERIFY returns from the test at
        // once, and cleanup() still has to reach the document.
        m_avvio.tieni(doc);
        auto *old = dynamic_cast<ContCassa *>(doc->GetZelAction());
        QVERIFY(old && old->IsSemplice());
        // The balances read next are computed values, so the recalculation has to come before
        // them.
        old->RicalcolaTutto();
        const QString cash = valore(old->GetTabConti(), QStringLiteral("AAAA"), 1025);
        const QString food = valore(old->GetTabCategorie(), QStringLiteral("FOOD"), 1025);
        // Compared as numbers, so the way the amount is written as text does not matter.
        QVERIFY(CDecimal(food) == CDecimal(QStringLiteral("1164.60")));

        ZelCartella *next = doc->CreateNuovaZelCartellaUguale();
        QVERIFY(next);
        m_avvio.tieni(next);
        auto *nuova = dynamic_cast<ContCassa *>(next->GetZelAction());
        QVERIFY(nuova);
        RigaList one;
        // The copied transactions are replaced by a single empty row.
        one.AddRiga(TipoRiga(), true);
        nuova->GetTabMov()->SetRighe(one);
        // Must run before the new book is recalculated: the balances copied from the old year are
        // what is carried over. With the transactions gone, a recalculation would bring Cash back
        // to its old opening of 100.00 instead of 464.60.
        nuova->RiportaSaldiApertura(nuova->GetTabCategorie(), false);
        nuova->RiportaSaldiApertura(nuova->GetTabConti(), true);
        nuova->GetDatiBaseConta().NomeFileAnnoPrecedente = file;
        nuova->GetDatiBaseConta().RiprendiDesMovAnnoPrec = true;
        nuova->RicalcolaTutto();
        nuova->CambiaValoriPerNuovoAnno();
        // The end date moves by one year, from 20261231.
        QCOMPARE(nuova->GetDatiBaseConta().DataFine.toString(), QStringLiteral("20271231"));
        const QString nextFile = m_avvio.path(QStringLiteral("books2027.ac2"));
        // cella() reads the file on disk, so nothing changed in memory is visible to it before
        // this save.
        QVERIFY(next->SalvaInFile(nextFile, true, false));

        // Without transactions in the new year, Opening, Prior and Balance of the account are all
        // the old closing balance.
        QCOMPARE(cella(nextFile, "Accounts", "Account=AAAA", "Opening"), cash);
        QCOMPARE(cella(nextFile, "Accounts", "Account=AAAA", "Prior"), cash);
        QCOMPARE(cella(nextFile, "Accounts", "Account=AAAA", "Balance"), cash);
        QCOMPARE(cella(nextFile, "Categories", "Category=FOOD", "Prior"), food);
        // Field 1024 is the opening: categories receive only Prior, so their opening and, with no
        // transactions yet, their balance stay empty.
        QCOMPARE(valore(nuova->GetTabCategorie(), QStringLiteral("FOOD"), 1024), QString());
        QCOMPARE(cella(nextFile, "Categories", "Category=FOOD", "Balance"), QString());

        // A late correction of the old year; the openings follow it.
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        TipoRiga late;
        late.CampoDatiSet(1010, QStringLiteral("20261231"));
        late.CampoDatiSet(1357, QStringLiteral("AAAA"));
        late.CampoDatiSet(1350, QStringLiteral("FOOD"));
        // An expense on FOOD on the last day of the old year: the category falls from 1164.60 to
        // 1160.00 and Cash from 464.60 to 460.00.
        late.CampoDatiSet(1352, QStringLiteral("4.60"));
        QVERIFY(mov->RigheInsert(mov->count(), late, true));
        // The order matters: the old book is recalculated first so that its new balances can be
        // taken over, and the new book last so that it builds on the updated openings.
        old->RicalcolaTutto();
        nuova->AggiornaSaldiApertura(old, ContBase::TAB_CONTI);
        nuova->AggiornaSaldiApertura(old, ContBase::TAB_CATEGORIE);
        nuova->RicalcolaTutto();
        // Written over the same file, since the checks that follow read it again.
        QVERIFY(next->SalvaInFile(nextFile, true, false));
        QCOMPARE(cella(nextFile, "Categories", "Category=FOOD", "Prior"), QStringLiteral("1160.00"));
        QCOMPARE(cella(nextFile, "Accounts", "Account=AAAA", "Opening"),
                 valore(old->GetTabConti(), QStringLiteral("AAAA"), 1025));
    }

    // Into a cash book: no transaction keeps an Account, the categories
    // keep their balances; the open books do not change.
    void inLibroCassa()
    {
        const QString file = libri(QStringLiteral("convert.ac2"));
        QVERIFY(!file.isEmpty());
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(doc);
        m_avvio.tieni(doc);
        auto *old = dynamic_cast<ContCassa *>(doc->GetZelAction());
        QVERIFY(old);
        old->RicalcolaTutto();
        // The conversion yields a separate document, which is held and saved on its own; old stays
        // open for the comparisons.
        ZelCartella *out = old->ConvertiInNuova(CartellaAppDes(130, 100, 100));
        QVERIFY(out);
        m_avvio.tieni(out);
        const QString outFile = m_avvio.path(QStringLiteral("cash.ac2"));
        QVERIFY(out->SalvaInFile(outFile, true, false));
        for (const char *row : {"Description=Salary", "Description=Flat", "Description=Shop"})
            QCOMPARE(cella(outFile, "Transactions", QLatin1String(row), "Category").isEmpty(), false);
        QCOMPARE(zelmar({"-cmd=get_tableinfo", "-cmd_file=" + outFile, "-cmd_table=Transactions"}).isEmpty(), false);
        // The balance in the saved cash book is compared with the one still held by the open
        // source book.
        for (const char *id : {"FOOD", "RENT"})
            QCOMPARE(cella(outFile, "Categories", QStringLiteral("Category=") + id, "Balance"),
                     valore(old->GetTabCategorie(), QLatin1String(id), 1025));
        auto *cassa = dynamic_cast<ContCassa *>(out->GetZelAction());
        QVERIFY(cassa && cassa->IsCassa());
        // Checked on every row in memory, where field 1357 is the account of a transaction.
        for (qint64 i = 0; i < cassa->GetTabMov()->count(); ++i) {
            QString account;
            cassa->GetTabMov()->CampoDatiGet(i, 1357, account);
            QCOMPARE(account, QString());
        }
        // The source must still have its balance after the conversion, in the same text form.
        QCOMPARE(valore(old->GetTabCategorie(), QStringLiteral("FOOD"), 1025), QStringLiteral("1164.60"));
    }
};

} // namespace zt_nuovoannocassa

using zt_nuovoannocassa::TestNuovoAnnoCassa;
ZEL_TEST(TestNuovoAnnoCassa)
#include "tst_nuovoannocassa.moc"
