// The transaction lock as the archive of locked books tells it: the
// README's books (new double-entry books of 2026, the example chart and
// transactions imported by the batch program), January locked and saved,
// then archived to XML by the batch "export". Every place of the archive
// that carries the lock's lines must say what the program says of the
// books: a valid lock up to the last locked transaction, with its date,
// amount and chained digest; and the books must still say so afterwards.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/pdfclient.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"

#include <QtTest/QtTest>

namespace zt_batchroad_lockarchive {

using ZelTest::XPath;

class TestBatchRoadLockArchive : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    QString m_books;
    // The lock as the books themselves verify it, before any export.
    DatiVerificaBlocco m_lock;

    QProcessEnvironment env() const { return ambienteProgrammi(m_avvio.path(QString())); }

    // The running lock amount of the last transaction on or before the day
    // (yyyy-MM-dd): the sum of the amounts of the example transactions up
    // to it, in cents so that no binary fraction creeps in.
    static QString importoBloccatoFino(const QString &day)
    {
        QFile file(QStringLiteral(ZEL_SOURCE_DIR "/resources/examples/transactions.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringLiteral("<no example transactions>");
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        const QList<QByteArray> header = lines.value(0).split('\t');
        const int date = header.indexOf("Date");
        const int amount = header.indexOf("Amount");
        qint64 cents = 0;
        for (int i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines.at(i).split('\t');
            if (QString::fromLatin1(fields.value(date)) > day)
                continue;
            const QList<QByteArray> parts = fields.value(amount).split('.');
            cents += parts.value(0).toLongLong() * 100 + parts.value(1).leftJustified(2, '0').toLongLong();
        }
        return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    }

    // The books' own verification of their lock, read from the file.
    bool verifica(DatiVerificaBlocco &check)
    {
        ZelCartella *doc = m_avvio.apri(m_books);
        auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
        const bool ok = conta && conta->Blocco_VerificaBlocco(check);
        m_avvio.rilascia(doc);
        return ok;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        m_books = LibriEsempio(QStringLiteral("100.100"))
                      .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                      .ambiente(env())
                      .contiEsempio()
                      .registrazioniEsempio()
                      .fileConProgrammi(m_avvio.path(QString()), QStringLiteral("books.qv3"));
        QVERIFY(!m_books.isEmpty());

        // January locked as the lock dialog does it, and saved.
        ZelCartella *doc = m_avvio.apri(m_books);
        QVERIFY(doc);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        QVERIFY(conta->Blocco_BloccaConta(CStringW(QStringLiteral("20260131")), QString()));
        QVERIFY(doc->SalvaInFile(m_books, false, false));
        m_avvio.rilascia(doc);

        QVERIFY(verifica(m_lock));
        QVERIFY(m_lock.BloccoAttivo);
        QVERIFY(m_lock.BloccoValido);
        QCOMPARE(m_lock.UltimoNumeroBlocco, qint64(6));
        QVERIFY(!m_lock.UltimoHashProgressivo.isEmpty());
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void archiveTellsTheLockAsTheBooksDo()
    {
        const QString xml = m_avvio.path(QStringLiteral("books.xml"));
        const QString out = zelmarNellaCartella(
            m_avvio.path(QString()), {"-cmd=export", "-cmd_file=" + m_books, "-cmd_p1=" + xml, "-cmd_p2=xml"}, env());
        QVERIFY2(QFileInfo::exists(xml), qPrintable(out));

        // Every row of the archive, in whichever table, that carries a line
        // of the lock.
        const auto rows = [](const char *id) {
            return QStringLiteral("//Row[normalize-space(IdXml)='%1']").arg(QLatin1String(id));
        };
        const int places = XPath(xml, QStringLiteral("count(%1)").arg(rows("TransactionLockValid"))).toInt();
        QVERIFY2(places >= 1, "the archive has no line about the transaction lock");
        const struct
        {
            const char *id;
            QString expected;
        } lines[] = {
            {"TransactionLockUsed", QStringLiteral("Yes")},
            {"TransactionLockValid", QStringLiteral("Yes")},
            {"TransactionLockActiveDate", QStringLiteral("2026-01-31")},
            {"TransactionLockLastNum", QString::number(m_lock.UltimoNumeroBlocco)},
            {"TransactionLockLastDate", m_lock.UltimaData.toString().left(4) + QLatin1Char('-')
                                            + m_lock.UltimaData.toString().mid(4, 2) + QLatin1Char('-')
                                            + m_lock.UltimaData.toString().mid(6, 2)},
            {"TransactionLockLastHashProgr", m_lock.UltimoHashProgressivo},
            // Every locked row counts, so the amount is the running total of
            // January's transactions, not the last one's own amount.
            {"TransactionLockLastAmount", importoBloccatoFino(QStringLiteral("2026-01-31"))},
        };
        for (const auto &line : lines) {
            QCOMPARE(XPath(xml, QStringLiteral("count(%1)").arg(rows(line.id))).toInt(), places);
            for (int i = 1; i <= places; ++i) {
                const QString value =
                    XPath(xml, QStringLiteral("string((%1)[%2]/ValueXml)").arg(rows(line.id)).arg(i));
                QVERIFY2(value == line.expected, qPrintable(QStringLiteral("%1 #%2: \"%3\", expected \"%4\"")
                                                                .arg(QLatin1String(line.id))
                                                                .arg(i)
                                                                .arg(value, line.expected)));
            }
        }

        // The export left the books' lock as it was.
        DatiVerificaBlocco after;
        QVERIFY(verifica(after));
        QVERIFY(after.BloccoValido);
        QCOMPARE(after.UltimoNumeroBlocco, m_lock.UltimoNumeroBlocco);
        QCOMPARE(after.UltimoHashProgressivo, m_lock.UltimoHashProgressivo);
    }
};

} // namespace zt_batchroad_lockarchive

using zt_batchroad_lockarchive::TestBatchRoadLockArchive;
ZEL_TEST_GUILESS(TestBatchRoadLockArchive)
#include "tst_batchroad_lockarchive.moc"
