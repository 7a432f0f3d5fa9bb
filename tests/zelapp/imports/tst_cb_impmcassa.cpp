// Transactions of a cash book taken into another accounting: the books are
// made as a user makes them from a shell (the example tool writes a new
// document, the batch import brings categories and transactions), then the
// transfer runs in the program with its options dialog answered by the
// test, and the receiving Transactions table is read back.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/common/zelpairmodel.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impmcassa.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace zt_cb_impmcassa {

using Tabelle = QList<QPair<QString, QByteArray>>;

// A cash book of three transactions in March: receipts of 100 and 50 in
// category 3000, an expense of 30 in 4000.
const QByteArray kCategorie = "Category\tDescription\tCategory2\n3000\tSales\t\n4000\tCosts\t\n";
const QByteArray kMovimenti = "Date\tDoc\tDescription\tIncome\tExpenses\tCategory\n"
                              "20240305\t1\tShop\t100.00\t\t3000\n"
                              "20240312\t2\tShop\t50.00\t\t3000\n"
                              "20240320\t3\tPaper\t\t30.00\t4000\n";

class tst_CD_ImportaMovCassa : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    QTemporaryDir m_dir;
    int m_n = 0;

    QProcessEnvironment env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }

    // A cell of the Transactions table as the batch command get_cell prints it.
    QByteArray leggiCella(const QString &file, const QString &row, const QString &column)
    {
        QProcess process;
        process.setProcessEnvironment(env());
        process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"),
                      {"-cmd=get_cell", "-cmd_file=" + file, "-cmd_table=Transactions", "-cmd_row=" + row,
                       "-cmd_column=" + column, "-cmd_exit=1"});
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            return QByteArray("failed: ") + process.readAllStandardError();
        return process.readAllStandardOutput();
    }

    // A new document of the type with the tables' rows imported in batch;
    // empty when a step failed.
    QString libro(const QString &type, const Tabelle &tables)
    {
        ++m_n;
        LibriEsempio ricetta(type);
        ricetta.ambiente(env());
        for (const auto &t : tables)
            ricetta.importa(t.first, QStringLiteral("rows%1_%2.txt").arg(m_n).arg(t.first), t.second);
        return ricetta.fileConProgrammi(m_dir.path(), QStringLiteral("book%1.qv3").arg(m_n));
    }

    QString cassa(const QByteArray &categories = kCategorie, const QByteArray &transactions = kMovimenti)
    {
        return libro(QStringLiteral("130.100"), {{"Categories", categories}, {"Transactions", transactions}});
    }

    // The receiving book, open in the program.
    struct Ricevente
    {
        ZelCartella *doc = nullptr;
        ContBase *conta = nullptr;
        qint64 prima = 0; // rows before the transfer
        ~Ricevente()
        {
            if (doc)
                ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        }
        ZDTabDati *mov() const { return conta->GetTabMov(); }
        qint64 nuove() const { return mov()->count() - prima; }
        QString cella(qint64 i, qint32 ncd) const
        {
            QString out;
            mov()->CampoDatiGet(prima + i, ncd, out);
            return out;
        }
    };
    bool apri(const QString &file, Ricevente &r)
    {
        r.doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        r.conta = r.doc ? dynamic_cast<ContBase *>(r.doc->GetZelAction()) : nullptr;
        if (!r.conta || !r.conta->GetTabMov())
            return false;
        r.prima = r.mov()->count();
        return true;
    }

    // The dialog answered as the user would: the options it is given are
    // changed by set, and it is accepted.
    static void rispondi(std::function<void(CD_RiprendiCassa_Parametri &)> set)
    {
        CD_ImportaMovCassa::SetDialogo(
            [set](CD_RiprendiCassa_Parametri &o, ZelPairModel &, ZelPairModel &) {
                set(o);
                return true;
            });
    }

    static void aggiungiColonna(ZDTabDati *table, const QString &name, qint32 ncd)
    {
        ColonnaList columns = table->GetColonnaList();
        TipoColonna column(name, ncd, TipoDefCampo(TVC_Testo), 100);
        column.SetNomeCampoXML(name);
        columns.ColonnaInsertAt(column, -1);
        table->VisteList().ColonnaListSet(columns);
    }

    static QString importo(const QString &text) { return CDecimal(text).GetAsQString(CArrotonda(2, 3), true); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_avvio.avvia());
    }
    void cleanupTestCase()
    {
        CD_ImportaMovCassa::SetDialogo(nullptr);
        m_avvio.chiudi();
    }
    void cleanup()
    {
        CD_ImportaMovCassa::SetDialogo(nullptr);
        ToolMgr::msgMgr->ClearList(true);
    }

    // Monthly totals into double entry: one row per category, dated on the
    // month's end, described with the category, in the categories' order;
    // receipts debit the destination account, expenses credit it.
    void totaliMensiliInDoppia()
    {
        const QString source = cassa();
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        rispondi([](CD_RiprendiCassa_Parametri &o) {
            o.raggruppamento = 1;
            o.unaRegistrazionePerConto = true;
            o.contoDestinazione = QStringLiteral("1020");
        });
        CD_ImportaMovCassa imp(r.conta, source);
        QVERIFY(imp.Importa());
        QCOMPARE(r.nuove(), qint64(2));
        QCOMPARE(r.cella(0, 1010), QStringLiteral("20240331"));
        QCOMPARE(r.cella(0, 1012), QStringLiteral("Total imported: 3000 Sales"));
        QCOMPARE(r.cella(0, 1350), QStringLiteral("1020"));
        QCOMPARE(r.cella(0, 1351), QStringLiteral("3000"));
        QCOMPARE(importo(r.cella(0, 1352)), QStringLiteral("150.00"));
        QCOMPARE(r.cella(1, 1010), QStringLiteral("20240331"));
        QCOMPARE(r.cella(1, 1012), QStringLiteral("Total imported: 4000 Costs"));
        QCOMPARE(r.cella(1, 1350), QStringLiteral("4000"));
        QCOMPARE(r.cella(1, 1351), QStringLiteral("1020"));
        QCOMPARE(importo(r.cella(1, 1352)), QStringLiteral("30.00"));
        // A total carries no document number of its own.
        QVERIFY(r.cella(0, 1011).isEmpty());
        // Saved, the program reads the totals back from the command line.
        QVERIFY(r.doc->Salva());
        QCOMPARE(leggiCella(r.doc->GetNomeFile(), "Description=Total imported: 3000 Sales", "Amount"),
                 QByteArray("150.00"));
        QCOMPARE(leggiCella(r.doc->GetNomeFile(), "Description=Total imported: 4000 Costs", "AccountDebit"),
                 QByteArray("4000"));
        // One undo step takes the whole transfer back.
        QCOMPARE(r.doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Import cash/bank transactions"));
        QVERIFY(r.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(r.nuove(), qint64(0));
    }

    // Categories that share a "Category2" merge when there is not one total
    // per account; with one per account each keeps its own row.
    void category2UnisceTotali_data()
    {
        QTest::addColumn<bool>("perConto");
        QTest::addColumn<int>("rows");
        QTest::newRow("one per account off") << false << 1;
        QTest::newRow("one per account on") << true << 2;
    }
    void category2UnisceTotali()
    {
        QFETCH(bool, perConto);
        QFETCH(int, rows);
        const QString source =
            cassa("Category\tDescription\tCategory2\n3000\tSales\t6000\n4000\tCosts\t6000\n", kMovimenti);
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        rispondi([perConto](CD_RiprendiCassa_Parametri &o) {
            o.raggruppamento = 1;
            o.unaRegistrazionePerConto = perConto;
            o.contoDestinazione = QStringLiteral("1020");
        });
        CD_ImportaMovCassa imp(r.conta, source);
        QVERIFY(imp.Importa());
        QCOMPARE(r.nuove(), qint64(rows));
        if (!perConto) {
            QCOMPARE(r.cella(0, 1012), QStringLiteral("Total imported:"));
            QCOMPARE(r.cella(0, 1350), QStringLiteral("1020"));
            QCOMPARE(r.cella(0, 1351), QStringLiteral("6000"));
            QCOMPARE(importo(r.cella(0, 1352)), QStringLiteral("120.00"));
        } else {
            // The first row of the categories table counts like any other.
            QCOMPARE(r.cella(0, 1351), QStringLiteral("6000"));
            QCOMPARE(importo(r.cella(0, 1352)), QStringLiteral("150.00"));
            QCOMPARE(r.cella(1, 1350), QStringLiteral("6000"));
            QCOMPARE(importo(r.cella(1, 1352)), QStringLiteral("30.00"));
        }
    }

    // Each total is dated on the last day of its period, periods counted
    // from January.
    void finePeriodo_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("end");
        QTest::newRow("monthly, leap February") << 1 << "20240210" << "20240229";
        QTest::newRow("quarterly") << 3 << "20240515" << "20240630";
        QTest::newRow("semester") << 6 << "20240515" << "20240630";
        QTest::newRow("semester, July") << 6 << "20240701" << "20241231";
        QTest::newRow("yearly") << 12 << "20240515" << "20241231";
    }
    void finePeriodo()
    {
        QFETCH(int, months);
        QFETCH(QString, date);
        QFETCH(QString, end);
        const QString source =
            cassa(kCategorie, "Date\tDescription\tIncome\tCategory\n" + date.toLatin1() + "\tShop\t10.00\t3000\n");
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        rispondi([months](CD_RiprendiCassa_Parametri &o) {
            o.raggruppamento = months;
            o.contoDestinazione = QStringLiteral("1020");
        });
        CD_ImportaMovCassa imp(r.conta, source);
        QVERIFY(imp.Importa());
        QCOMPARE(r.nuove(), qint64(1));
        QCOMPARE(r.cella(0, 1010), end);
    }

    // A total that comes to zero: no row in double entry, an empty income
    // and expenses row in an income-expense book.
    void totaleZero_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("rows");
        QTest::newRow("double entry") << "100.100" << 0;
        QTest::newRow("income and expense") << "110.100" << 1;
    }
    void totaleZero()
    {
        QFETCH(QString, type);
        QFETCH(int, rows);
        const QString source = cassa(kCategorie, "Date\tDescription\tIncome\tExpenses\tCategory\n"
                                                 "20240305\tIn\t40.00\t\t3000\n"
                                                 "20240306\tOut\t\t40.00\t3000\n");
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(type, {}), r));
        rispondi([](CD_RiprendiCassa_Parametri &o) {
            o.raggruppamento = 1;
            o.contoDestinazione = QStringLiteral("1020");
        });
        CD_ImportaMovCassa imp(r.conta, source);
        QVERIFY(imp.Importa());
        QCOMPARE(r.nuove(), qint64(rows));
        if (rows) {
            QVERIFY(r.cella(0, 1351).isEmpty());
            QVERIFY(r.cella(0, 1352).isEmpty());
            QCOMPARE(r.cella(0, 1350), QStringLiteral("3000"));
        }
    }

    // One row per transaction: each keeps its date, description and
    // number; a transaction of zero is taken too, without accounts and
    // amount in double entry; a set document number goes into every row.
    void unaRigaPerMovimento_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::newRow("own numbers") << QString();
        QTest::newRow("number set") << "K7";
    }
    void unaRigaPerMovimento()
    {
        QFETCH(QString, doc);
        const QString source = cassa(kCategorie, QByteArray(kMovimenti) + "20240321\t4\tNothing\t\t\t4000\n");
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        rispondi([doc](CD_RiprendiCassa_Parametri &o) {
            o.raggruppamento = 0;
            o.numeroDocumento = doc;
            o.contoDestinazione = QStringLiteral("1020");
        });
        CD_ImportaMovCassa imp(r.conta, source);
        QVERIFY(imp.Importa());
        QCOMPARE(r.nuove(), qint64(4));
        const QStringList dates{"20240305", "20240312", "20240320", "20240321"};
        const QStringList debit{"1020", "1020", "4000", ""};
        const QStringList credit{"3000", "3000", "1020", ""};
        const QStringList amount{"100.00", "50.00", "30.00", ""};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(r.cella(i, 1010), dates.at(i));
            QCOMPARE(r.cella(i, 1011), doc.isEmpty() ? QString::number(i + 1) : doc);
            QCOMPARE(r.cella(i, 1350), debit.at(i));
            QCOMPARE(r.cella(i, 1351), credit.at(i));
            QCOMPARE(r.cella(i, 1352).isEmpty() ? QString() : importo(r.cella(i, 1352)), amount.at(i));
        }
        QCOMPARE(r.cella(3, 1012), QStringLiteral("Nothing"));
    }

    // Into an income-expense book: the amount without sign in Income or
    // Expenses, the category kept, the destination as the own account.
    void unaRigaPerMovimentoInSemplice()
    {
        const QString source = cassa();
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("110.100"), {}), r));
        rispondi([](CD_RiprendiCassa_Parametri &o) {
            o.raggruppamento = 0;
            o.contoDestinazione = QStringLiteral("1000");
        });
        CD_ImportaMovCassa imp(r.conta, source);
        QVERIFY(imp.Importa());
        QCOMPARE(r.nuove(), qint64(3));
        QCOMPARE(importo(r.cella(0, 1351)), QStringLiteral("100.00"));
        QVERIFY(r.cella(0, 1352).isEmpty());
        QCOMPARE(r.cella(0, 1350), QStringLiteral("3000"));
        QCOMPARE(r.cella(0, 1357), QStringLiteral("1000"));
        QVERIFY(r.cella(2, 1351).isEmpty());
        QCOMPARE(importo(r.cella(2, 1352)), QStringLiteral("30.00"));
        QCOMPARE(r.cella(2, 1350), QStringLiteral("4000"));
    }

    // Amounts into double entry keep the receiver's rounding of amounts,
    // even when its rounding of currency amounts has fewer decimals.
    void arrotondamentoImporto()
    {
        const QString source = cassa(kCategorie, "Date\tDescription\tIncome\tCategory\n20240305\tShop\t10.55\t3000\n");
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        r.conta->GetDatiBaseConta().ArrotondaDivisaBase = CArrotonda(0, 3);
        rispondi([](CD_RiprendiCassa_Parametri &o) {
            o.raggruppamento = 0;
            o.contoDestinazione = QStringLiteral("1020");
        });
        CD_ImportaMovCassa imp(r.conta, source);
        QVERIFY(imp.Importa());
        QCOMPARE(r.nuove(), qint64(1));
        QCOMPARE(importo(r.cella(0, 1352)), QStringLiteral("10.55"));
    }

    // Into multi-currency books: the amount goes into the currency column,
    // with the currency of the destination account.
    void multiValuta()
    {
        const QString source = cassa();
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.120"),
                           {{"Accounts", "Account\tDescription\tCurrency\n1020\tBank\tEUR\n"}}),
                     r));
        QVERIFY(r.conta->GetDatiBaseConta().MultiDivisa);
        rispondi([](CD_RiprendiCassa_Parametri &o) {
            o.raggruppamento = 0;
            o.contoDestinazione = QStringLiteral("1020");
        });
        CD_ImportaMovCassa imp(r.conta, source);
        QVERIFY(imp.Importa());
        QCOMPARE(r.nuove(), qint64(3));
        QCOMPARE(r.cella(0, 1370), QStringLiteral("EUR"));
        QCOMPARE(importo(r.cella(0, 1371)), QStringLiteral("100.00"));
        QCOMPARE(r.cella(2, 1350), QStringLiteral("4000"));
        QCOMPARE(r.cella(2, 1351), QStringLiteral("1020"));
        QCOMPARE(importo(r.cella(2, 1371)), QStringLiteral("30.00"));
    }

    // In a cash book the sign of a cost centre follows the amount: an
    // expense's cost centre arrives in double entry with a leading minus,
    // an income's as written.
    void centriDiCosto()
    {
        const QString source = cassa(kCategorie, "Date\tDescription\tIncome\tExpenses\tCategory\tCc1\n"
                                                 "20240305\tShop\t20.00\t\t3000\tP1\n"
                                                 "20240306\tPaper\t\t30.00\t4000\tP1\n");
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        rispondi([](CD_RiprendiCassa_Parametri &o) {
            o.raggruppamento = 0;
            o.contoDestinazione = QStringLiteral("1020");
        });
        CD_ImportaMovCassa imp(r.conta, source);
        QVERIFY(imp.Importa());
        QCOMPARE(r.nuove(), qint64(2));
        QCOMPARE(r.cella(0, 1020), QStringLiteral("P1"));
        QCOMPARE(r.cella(1, 1020), QStringLiteral("-P1"));
    }

    // User columns are matched by their XML names, whatever numbers the two
    // books gave them.
    void colonneUtente()
    {
        const QString source = cassa();
        QVERIFY(!source.isEmpty());
        {
            ZelCartella *cash = ToolMgr::cartMgr->LeggiDaFile(source, QString(), false);
            QVERIFY(cash);
            ZDTabDati *mov = cash->GetTabDati(ContBase::TAB_MOVIMENTI);
            aggiungiColonna(mov, QStringLiteral("Extra"), 4100);
            // The example book starts with an empty row; the imported ones follow.
            QVERIFY(mov->CampoDatiSet(1, 4100, QStringLiteral("kept")));
            QVERIFY(cash->SalvaInFile(source, false, false));
            ToolMgr::cartMgr->RilasciaZelCartella(cash, false);
        }
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        aggiungiColonna(r.mov(), QStringLiteral("Pad"), 4096);
        aggiungiColonna(r.mov(), QStringLiteral("Extra"), 4097);
        rispondi([](CD_RiprendiCassa_Parametri &o) {
            o.raggruppamento = 0;
            o.contoDestinazione = QStringLiteral("1020");
        });
        CD_ImportaMovCassa imp(r.conta, source);
        QVERIFY(imp.Importa());
        QCOMPARE(r.nuove(), qint64(3));
        QCOMPARE(r.cella(0, 4097), QStringLiteral("kept"));
        QVERIFY(r.cella(0, 4096).isEmpty());
        QVERIFY(r.cella(0, 4100).isEmpty());
    }

    // A receiver without VAT takes no VAT code nor VAT percentages from a
    // cash book that keeps them.
    void senzaIva()
    {
        const QString source = libro(QStringLiteral("130.110"),
                                     {{"Categories", kCategorie},
                                      {"VatCodes", "VatCode\tDescription\tVatRate\nV8\tStandard\t8.1\n"},
                                      {"Transactions", "Date\tDescription\tIncome\tCategory\tVatCode\n"
                                                       "20240305\tShop\t100.00\t3000\tV8\n"}});
        QVERIFY(!source.isEmpty());
        {
            ZelCartella *cash = ToolMgr::cartMgr->LeggiDaFile(source, QString(), false);
            QVERIFY(cash);
            QCOMPARE(cash->GetTabDati(ContBase::TAB_MOVIMENTI)->GetRigaList()->at(1).CampoDatiGet(1111),
                     QStringLiteral("V8"));
            ToolMgr::cartMgr->RilasciaZelCartella(cash, false);
        }
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        QVERIFY(!r.conta->GetDatiBaseConta().ConIva);
        rispondi([](CD_RiprendiCassa_Parametri &o) {
            o.raggruppamento = 0;
            o.contoDestinazione = QStringLiteral("1020");
        });
        CD_ImportaMovCassa imp(r.conta, source);
        QVERIFY(imp.Importa());
        QCOMPARE(r.nuove(), qint64(1));
        QVERIFY(r.cella(0, 1111).isEmpty());
        QCOMPARE(r.cella(0, 1350), QStringLiteral("1020"));
    }

    // Dates that leave out every transaction append nothing and record no
    // undo step; dates keep both ends.
    void periodo_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << "20240401" << "20240430" << 0;
        QTest::newRow("both ends kept") << "20240312" << "20240320" << 2;
        QTest::newRow("no limit") << QString() << QString() << 3;
    }
    void periodo()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, rows);
        const QString source = cassa();
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        const int undo = r.doc->GetStoriaUndo()->UndoCount();
        rispondi([start, end](CD_RiprendiCassa_Parametri &o) {
            o.raggruppamento = 0;
            o.dataInizio = start;
            o.dataFine = end;
            o.contoDestinazione = QStringLiteral("1020");
        });
        CD_ImportaMovCassa imp(r.conta, source);
        QVERIFY(imp.Importa());
        QCOMPARE(r.nuove(), qint64(rows));
        QCOMPARE(r.doc->GetStoriaUndo()->UndoCount(), undo + (rows ? 1 : 0));
    }

    // The options are kept under the cash book's file name only when the
    // user confirms, and the next transfer's dialog starts from them; a
    // cancelled dialog changes neither the table nor the options.
    void opzioniSoloDopoOk()
    {
        const QString source = cassa();
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        const QString key = QStringLiteral("FILENAME_") + QFileInfo(source).fileName();
        QString stored;
        int shown = 0;
        CD_ImportaMovCassa::SetDialogo([&](CD_RiprendiCassa_Parametri &o, ZelPairModel &, ZelPairModel &) {
            ++shown;
            // The source's first and last dates are offered.
            if (o.dataPrimaSorgente != QLatin1String("20240305") || o.dataUltimaSorgente != QLatin1String("20240320"))
                return false;
            o.contoDestinazione = QStringLiteral("1020");
            o.raggruppamento = 3;
            return false;
        });
        {
            CD_ImportaMovCassa imp(r.conta, source);
            QVERIFY(!imp.Importa());
        }
        QCOMPARE(shown, 1);
        QCOMPARE(r.nuove(), qint64(0));
        QVERIFY(!r.doc->GetSysKeyTable()->GetRigaList()->SysKey_IsKeySet("IMPORTACONTA_MOV", key, QString()));

        rispondi([](CD_RiprendiCassa_Parametri &o) {
            o.contoDestinazione = QStringLiteral("1020");
            o.raggruppamento = 3;
            o.unaRegistrazionePerConto = false;
        });
        {
            CD_ImportaMovCassa imp(r.conta, source);
            QVERIFY(imp.Importa());
        }
        QVERIFY(r.doc->GetSysKeyTable()->GetRigaList()->SysKey_IsKeySet("IMPORTACONTA_MOV", key, QString()));
        QVERIFY(r.doc->IsModified());

        CD_RiprendiCassa_Parametri seen;
        CD_ImportaMovCassa::SetDialogo([&](CD_RiprendiCassa_Parametri &o, ZelPairModel &, ZelPairModel &) {
            seen = o;
            return false;
        });
        CD_ImportaMovCassa imp(r.conta, source);
        QVERIFY(!imp.Importa());
        QCOMPARE(seen.contoDestinazione, QStringLiteral("1020"));
        QCOMPARE(seen.raggruppamento, 3);
        QCOMPARE(seen.unaRegistrazionePerConto, false);
    }

    // What refuses a transfer: no dialog (batch), a document of another
    // kind, a missing file, a file that is no document or a cut one. Each
    // gives false, leaves the table as it was and the source closed.
    void rifiuti_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no dialog") << "nodialog" << QString();
        QTest::newRow("income and expense book") << "semplice" << "This file is not a cash book";
        QTest::newRow("double-entry book") << "doppia" << "This file is not a cash book";
        QTest::newRow("missing file") << "missing" << QString();
        QTest::newRow("not a document") << "garbage" << QString();
        QTest::newRow("cut document") << "cut" << QString();
    }
    void rifiuti()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QString source;
        if (kind == QLatin1String("semplice"))
            source = libro(QStringLiteral("110.100"), {});
        else if (kind == QLatin1String("doppia"))
            source = libro(QStringLiteral("100.100"), {});
        else if (kind == QLatin1String("missing"))
            source = m_dir.filePath(QStringLiteral("none.qv3"));
        else if (kind == QLatin1String("garbage") || kind == QLatin1String("cut")) {
            QByteArray bytes(4096, '\x5a');
            if (kind == QLatin1String("cut")) {
                QFile whole(cassa());
                QVERIFY(whole.open(QIODevice::ReadOnly));
                bytes = whole.readAll();
                bytes.truncate(bytes.size() / 2);
            }
            source = m_dir.filePath(QStringLiteral("damaged%1.qv3").arg(++m_n));
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
        } else {
            source = cassa();
        }
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        if (kind != QLatin1String("nodialog"))
            rispondi([](CD_RiprendiCassa_Parametri &o) { o.contoDestinazione = QStringLiteral("1020"); });
        const int open = ToolMgr::cartMgr->GetZelCartellaCount();
        ToolMgr::msgMgr->ClearList(true);
        {
            CD_ImportaMovCassa imp(r.conta, source);
            QVERIFY(!imp.Importa());
        }
        QCOMPARE(r.nuove(), qint64(0));
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), open);
        QVERIFY(!ToolMgr::cartMgr->TrovaCartellaDaNomeFile(source, false));
        if (!message.isEmpty()) {
            bool found = false;
            for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
                found |= ToolMgr::msgMgr->GetMessaggio(id).testo == message;
            QVERIFY2(found, qPrintable(message));
        }
    }

    // The cash book open in the program stays open after the transfer; one
    // opened for it is closed again.
    void sorgenteGiaAperta()
    {
        const QString source = cassa();
        QVERIFY(!source.isEmpty());
        ZelCartella *held = ToolMgr::cartMgr->LeggiDaFile(source, QString(), false);
        QVERIFY(held);
        {
            Ricevente r;
            QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
            rispondi([](CD_RiprendiCassa_Parametri &o) {
                o.raggruppamento = 0;
                o.contoDestinazione = QStringLiteral("1020");
            });
            CD_ImportaMovCassa imp(r.conta, source);
            QVERIFY(imp.Importa());
            QCOMPARE(r.nuove(), qint64(3));
        }
        QVERIFY(ToolMgr::cartMgr->isCartellaValid(held));
        QCOMPARE(held->ReferenceCount(), 1);
        ToolMgr::cartMgr->RilasciaZelCartella(held, false);
    }

    // A receiving document that the document manager does not list belongs
    // to whoever made it: the importer gives back its reference and leaves
    // the document alive.
    void riceventeNonElencato()
    {
        const QString source = cassa();
        QVERIFY(!source.isEmpty());
        const std::unique_ptr<ZelCartella> doc = LibriEsempio(100, 100).daImpostazioni().senzaTabelle().documento();
        QVERIFY(doc->CreateAllDataUnits());
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta && conta->VerifyLettoTuttoDaFile());
        QVERIFY(!ToolMgr::cartMgr->isCartellaValid(doc.get()));
        rispondi([](CD_RiprendiCassa_Parametri &o) {
            o.raggruppamento = 0;
            o.contoDestinazione = QStringLiteral("1020");
        });
        const qint64 before = conta->GetTabMov()->count();
        {
            CD_ImportaMovCassa imp(conta, source);
            QVERIFY(imp.Importa());
        }
        QCOMPARE(doc->ReferenceCount(), 0);
        QCOMPARE(conta->GetTabMov()->count(), before + 3);
    }

    // The document numbers offered: the next number of every numbering in
    // use, "1" when there is none, and an empty entry, sorted by text.
    void numeriDocumento_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("none") << QByteArray() << QStringList{"", "1"};
        QTest::newRow("two numberings") << QByteArray("Date\tDoc\tDescription\n20240101\tB7\tx\n20240102\tA009\ty\n"
                                                     "20240103\tA003\tz\n")
                                        << QStringList{"", "A010", "B8"};
    }
    void numeriDocumento()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QStringList, keys);
        Tabelle tables;
        if (!rows.isEmpty())
            tables.append({QStringLiteral("Transactions"), rows});
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), tables), r));
        ZelPairModel model;
        CD_ImportaMovCassa::RiempiNumeriDocumento(r.conta, model);
        QStringList got;
        for (int i = 0; i < model.rowCount(); ++i)
            got << model.zelGetKey(i);
        QCOMPARE(got, keys);
    }
};

} // namespace zt_cb_impmcassa

using zt_cb_impmcassa::tst_CD_ImportaMovCassa;

ZEL_TEST_GUILESS(tst_CD_ImportaMovCassa)
#include "tst_cb_impmcassa.moc"
