// Transactions taken from another document of the program: the books
// are made as a user makes them from a shell (the example tool writes a new
// document, the batch import brings the rows), the import runs in the
// program, and the receiving Transactions table is read back.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impmov.h"

#include <QProcess>
#include <QTemporaryDir>

namespace zt_cb_impmqv3 {

using Tabelle = QList<QPair<QString, QByteArray>>;

const QByteArray kDoppia = "Date\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
                           "20240105\t1\tSale\t1000\t3000\t120.00\n"
                           "20240106\t2\tRent\t6000\t1000\t80.50\n";
const QByteArray kSemplice = "Date\tDoc\tDescription\tIncome\tExpenses\tAccount\tCategory\tCc1\n"
                             "20240105\t1\tSale\t100.00\t\t1000\t3000\t\n"
                             "20240106\t2\tRent\t\t100.00\t1000\t6000\t-P1\n";

class tst_CD_ImportaMovimentiQV3 : public QObject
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

    // A new document of the type with the tables' rows imported in batch;
    // empty when a step failed.
    QString libro(const QString &type, const Tabelle &tables)
    {
        const QString name = QStringLiteral("book%1.qv3").arg(++m_n);
        LibriEsempio ricetta(type);
        ricetta.ambiente(env());
        for (const auto &t : tables)
            ricetta.importa(t.first, QStringLiteral("rows%1_%2.txt").arg(m_n).arg(t.first), t.second);
        return ricetta.fileConProgrammi(m_dir.path(), name);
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

    static QString importo(const QString &text) { return CDecimal(text).GetAsQString(CArrotonda(2, 3), true); }

    static bool messaggio(const QString &text)
    {
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
            if (ToolMgr::msgMgr->GetMessaggio(id).testo == text)
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_avvio.avvia());
    }
    void cleanupTestCase()
    {
        CD_ImportaMovimenti::SetDialogo(nullptr);
        m_avvio.chiudi();
    }
    void cleanup()
    {
        CD_ImportaMovimenti::SetDialogo(nullptr);
        ToolMgr::msgMgr->ClearList(true);
    }

    // Double entry into double entry: every transaction copied column by
    // column, in one undo step; without a VatAmountType column in the
    // source the rows keep the VAT elements they bring.
    void doppiaInDoppia()
    {
        const QString source = libro(QStringLiteral("100.100"), {{"Transactions", kDoppia}});
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        CD_ImportaMovimenti imp(r.conta, source, false);
        QVERIFY(imp.Doppia_ImportaDoppiaQV3(false, nullptr));
        QCOMPARE(r.nuove(), qint64(2));
        QCOMPARE(r.cella(0, 1010), QStringLiteral("20240105"));
        QCOMPARE(r.cella(0, 1012), QStringLiteral("Sale"));
        QCOMPARE(r.cella(0, 1350), QStringLiteral("1000"));
        QCOMPARE(r.cella(0, 1351), QStringLiteral("3000"));
        QCOMPARE(importo(r.cella(0, 1352)), QStringLiteral("120.00"));
        QCOMPARE(r.cella(1, 1350), QStringLiteral("6000"));
        QCOMPARE(importo(r.cella(1, 1352)), QStringLiteral("80.50"));
        QVERIFY(!imp.AggiornaTipoImportoIva());
        QVERIFY(!imp.AggiornaPercNonDeducibile());
        QCOMPARE(imp.Opzioni().dataInizio, QStringLiteral("20240105"));
        QCOMPARE(imp.Opzioni().dataFine, QStringLiteral("20240106"));
        QCOMPARE(imp.Opzioni().numeroRighe, qint64(2));
        QCOMPARE(r.doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Import transactions"));
        QVERIFY(!ToolMgr::cartMgr->TrovaCartellaDaNomeFile(source, false));
    }

    // A document imported into itself: its transactions are duplicated at
    // the end and it stays open.
    void inSeStesso()
    {
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {{"Transactions", kDoppia}}), r));
        const int references = r.doc->ReferenceCount();
        {
            CD_ImportaMovimenti imp(r.conta, r.doc->GetNomeFile(), false);
            QVERIFY(imp.Doppia_ImportaDoppiaQV3(false, r.doc));
        }
        QCOMPARE(r.nuove(), qint64(2));
        QCOMPARE(r.cella(0, 1012), QStringLiteral("Sale"));
        QCOMPARE(r.cella(1, 1012), QStringLiteral("Rent"));
        QVERIFY(ToolMgr::cartMgr->isCartellaValid(r.doc));
        QCOMPARE(r.doc->ReferenceCount(), references);
        // Named by its file, the open document is found rather than read again.
        {
            CD_ImportaMovimenti imp(r.conta, r.doc->GetNomeFile(), false);
            QVERIFY(imp.Doppia_ImportaDoppiaQV3(false, nullptr));
        }
        QCOMPARE(r.nuove(), qint64(6));
        QCOMPARE(r.doc->ReferenceCount(), references);
    }

    // Income and expense into double entry: income debits the own account
    // and credits the category, an expense the reverse; a cost centre
    // written with a minus keeps one leading minus.
    void sempliceInDoppia()
    {
        const QString source = libro(QStringLiteral("110.100"), {{"Transactions", kSemplice}});
        QVERIFY(!source.isEmpty());
        {
            // A book whose cost-centre signs do not follow the amounts keeps
            // the minus a cost centre is written with.
            ZelCartella *book = ToolMgr::cartMgr->LeggiDaFile(source, QString(), false);
            QVERIFY(book);
            auto *conta = dynamic_cast<ContBase *>(book->GetZelAction());
            QVERIFY(conta);
            conta->GetDatiBaseConta().segnoCCisSegnoImporto = false;
            // The example book starts with an empty row; the imported ones follow.
            QVERIFY(conta->GetTabMov()->CampoDatiSet(2, 1020, QStringLiteral("-P1")));
            QVERIFY(book->SalvaInFile(source, false, false));
            ToolMgr::cartMgr->RilasciaZelCartella(book, false);
        }
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        CD_ImportaMovimenti imp(r.conta, source, false);
        QVERIFY(imp.Doppia_ImportaSempliceQV3(false, nullptr));
        QCOMPARE(r.nuove(), qint64(2));
        QCOMPARE(r.cella(0, 1350), QStringLiteral("1000"));
        QCOMPARE(r.cella(0, 1351), QStringLiteral("3000"));
        QCOMPARE(importo(r.cella(0, 1352)), QStringLiteral("100.00"));
        QCOMPARE(r.cella(0, 1012), QStringLiteral("Sale"));
        QCOMPARE(r.cella(1, 1350), QStringLiteral("6000"));
        QCOMPARE(r.cella(1, 1351), QStringLiteral("1000"));
        QCOMPARE(importo(r.cella(1, 1352)), QStringLiteral("100.00"));
        QCOMPARE(r.cella(1, 1020), QStringLiteral("-P1"));
    }

    // Income and expense into income and expense: copied as they stand.
    void sempliceInSemplice()
    {
        const QString source = libro(QStringLiteral("110.100"), {{"Transactions", kSemplice}});
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("110.100"), {}), r));
        CD_ImportaMovimenti imp(r.conta, source, false);
        QVERIFY(imp.Semplice_ImportaSempliceQV3(false, nullptr));
        QCOMPARE(r.nuove(), qint64(2));
        QCOMPARE(importo(r.cella(0, 1351)), QStringLiteral("100.00"));
        QCOMPARE(r.cella(0, 1350), QStringLiteral("3000"));
        QCOMPARE(r.cella(0, 1357), QStringLiteral("1000"));
        QCOMPARE(importo(r.cella(1, 1352)), QStringLiteral("100.00"));
        QVERIFY(imp.AggiornaTipoImportoIva());
    }

    // A source of the wrong kind, or no document at all: a message where
    // there is one, false, nothing added, the source closed again.
    void rifiuti_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        const QString noDouble = QStringLiteral("This file is not a double-entry accounting");
        const QString noSimple = QStringLiteral("This file is not an income & expense accounting");
        QTest::newRow("income-expense as double entry") << 0 << "110.100" << noDouble;
        QTest::newRow("cash book as double entry") << 0 << "130.100" << noDouble;
        QTest::newRow("double entry as income-expense") << 1 << "100.100" << noSimple;
        QTest::newRow("cash book as income-expense") << 1 << "130.100" << noSimple;
        QTest::newRow("cash book into double entry") << 2 << "130.100" << noSimple;
        QTest::newRow("double entry into double entry as income-expense") << 2 << "100.100" << noSimple;
        QTest::newRow("not a document") << 0 << "garbage" << QString();
        QTest::newRow("cut document") << 2 << "cut" << QString();
        QTest::newRow("missing file") << 1 << "missing" << QString();
    }
    void rifiuti()
    {
        QFETCH(int, entry);
        QFETCH(QString, type);
        QFETCH(QString, message);
        QString source;
        if (type == QLatin1String("missing")) {
            source = m_dir.filePath(QStringLiteral("none.qv3"));
        } else if (type == QLatin1String("garbage") || type == QLatin1String("cut")) {
            QByteArray bytes(5000, '\x01');
            if (type == QLatin1String("cut")) {
                QFile whole(libro(QStringLiteral("110.100"), {{"Transactions", kSemplice}}));
                QVERIFY(whole.open(QIODevice::ReadOnly));
                bytes = whole.readAll().left(300);
            }
            source = m_dir.filePath(QStringLiteral("damaged%1.qv3").arg(++m_n));
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
        } else {
            source = libro(type, {});
        }
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(entry == 1 ? QStringLiteral("110.100") : QStringLiteral("100.100"), {}), r));
        const int open = ToolMgr::cartMgr->GetZelCartellaCount();
        ToolMgr::msgMgr->ClearList(true);
        {
            CD_ImportaMovimenti imp(r.conta, source, false);
            const bool done = entry == 0   ? imp.Doppia_ImportaDoppiaQV3(false, nullptr)
                              : entry == 1 ? imp.Semplice_ImportaSempliceQV3(false, nullptr)
                                           : imp.Doppia_ImportaSempliceQV3(false, nullptr);
            QVERIFY(!done);
        }
        QCOMPARE(r.nuove(), qint64(0));
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), open);
        if (!message.isEmpty())
            QVERIFY2(messaggio(message), qPrintable(message));
    }

    // The dialog: the options it accepts are remembered under the file's
    // name; a cancel adds nothing and remembers nothing; a dialog that
    // narrows the dates leaves out the transactions outside them.
    void dialogo()
    {
        const QString source = libro(QStringLiteral("100.100"), {{"Transactions", kDoppia}});
        QVERIFY(!source.isEmpty());
        Ricevente r;
        QVERIFY(apri(libro(QStringLiteral("100.100"), {}), r));
        const QString key = QStringLiteral("FILENAME_") + QFileInfo(source).fileName();
        bool offered = true;
        CD_ImportaMovimenti::SetDialogo([&](ImportaMov_Parametri &o, bool offerAccount, bool) {
            offered = offerAccount;
            o.autocompletaValori = false;
            return false;
        });
        {
            CD_ImportaMovimenti imp(r.conta, source, false);
            QVERIFY(!imp.Doppia_ImportaDoppiaQV3(true, nullptr));
        }
        QVERIFY(!offered);
        QCOMPARE(r.nuove(), qint64(0));
        QVERIFY(!r.doc->GetSysKeyTable()->GetRigaList()->SysKey_IsKeySet("IMPORTACONTA_MOV", key, QString()));

        CD_ImportaMovimenti::SetDialogo([&](ImportaMov_Parametri &o, bool, bool) {
            o.dataInizio = QStringLiteral("20240106");
            o.autocompletaValori = false;
            return true;
        });
        {
            CD_ImportaMovimenti imp(r.conta, source, false);
            QVERIFY(imp.Doppia_ImportaDoppiaQV3(true, nullptr));
        }
        QCOMPARE(r.nuove(), qint64(1));
        QCOMPARE(r.cella(0, 1012), QStringLiteral("Rent"));
        QVERIFY(r.doc->GetSysKeyTable()->GetRigaList()->SysKey_IsKeySet("IMPORTACONTA_MOV", key, QString()));
        CD_ImportaMovimenti again(r.conta, source, false);
        QVERIFY(!again.Opzioni().autocompletaValori);
    }
};

} // namespace zt_cb_impmqv3

using zt_cb_impmqv3::tst_CD_ImportaMovimentiQV3;

ZEL_TEST_GUILESS(tst_CD_ImportaMovimentiQV3)
#include "tst_cb_impmqv3.moc"
