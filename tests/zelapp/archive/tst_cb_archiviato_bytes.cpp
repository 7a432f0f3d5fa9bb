// The bytes of a whole-document archive, pinned: double-entry books with
// several tables, texts that need escaping (markup characters, accents,
// a pair of surrogates, a lone surrogate, control characters, line breaks)
// and enough transactions that each kind's table text is written in
// several slices. Each kind and option set that changes how the file is
// put together (a beginning that names the tables or not) is compared
// byte for byte with a reference file in data/ (gzip). The program's
// version number is the one part allowed to change: it is replaced by
// "@VERSION@" before the comparison. A mismatch leaves the bytes written
// in the temporary folder, named in the failure, for a person to compare.
#include "common/zeltest.h"
#include "common/libroconta.h"

#include "base/document/convertto_parametri.h"
#include "system/cprogrversion.h"
#include "system/zelclock.h"
#include "zelapp/archive/cb_archiviato.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtTest/QtTest>

#include <zlib.h>

namespace zt_cb_archiviato_bytes {

// Books with every kind of text the converters escape or drop.
struct LibriScritti : LibroConta
{
    explicit LibriScritti(int transactions)
        : LibroConta(100, 110)
    {
        set(100, {rigaConta({{1011, "1000"}, {1012, "Cash & <bank>"}, {1013, "1"}}),
                  rigaConta({{1011, "2000"}, {1012, "Debts \"long\" 'short'"}, {1013, "2"}}),
                  rigaConta({{1011, "3000"}, {1012, "Ventes caf\xc3\xa9 \xe2\x82\xac"}, {1013, "4"}}),
                  rigaConta({{1011, "4000"}, {1012, "Smile \xf0\x9f\x98\x80 costs"}, {1013, "3"}})});
        const char *const accounts[] = {"1000", "2000", "3000", "4000"};
        RigaList rows;
        for (int i = 0; i < transactions; ++i) {
            TipoRiga r;
            r.CampoDatiSet(1010, QStringLiteral("2024%1%2")
                                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                     .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            QString text = QStringLiteral("Entry %1 <%2> & \"co\"").arg(i).arg(i * 7 % 13);
            if (i % 5 == 1)
                text += QString::fromUtf8(" r\xc3\xa9sum\xc3\xa9 \xf0\x9f\x98\x80");
            if (i % 7 == 2)
                text += QStringLiteral(" lone ") + QChar(0xD800) + QStringLiteral(" half");
            if (i % 11 == 3)
                text += QStringLiteral(" bell\x07 tab\t line\nbreak");
            r.CampoDatiSet(1012, text);
            r.CampoDatiSet(1350, QLatin1String(accounts[i % 4]));
            r.CampoDatiSet(1351, QLatin1String(accounts[(i + 1 + i / 4) % 4]));
            r.CampoDatiSet(1352, QStringLiteral("%1.%2").arg(10 + i * 37 % 9000).arg(i % 100, 2, 10, QLatin1Char('0')));
            rows.AddRiga(r, true);
        }
        doc->GetTabDati(103)->SetRighe(rows);
        doc->GetTabDati(103)->ChiaviDaRicostruire();
        doc->DatiBase().intestazione1 = QStringLiteral("Books & <Co>");
        doc->DatiBase().intestazione2 = QString::fromUtf8("Ann\xc3\xa9" "e 2024");
        ricalcolaTutto(false);
    }
};

QByteArray gunzip(const QString &path, bool &ok)
{
    ok = false;
    QByteArray out;
    gzFile file = gzopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return out;
    char chunk[1 << 16];
    int n = 0;
    while ((n = gzread(file, chunk, sizeof chunk)) > 0)
        out.append(chunk, n);
    ok = n == 0 && gzclose(file) == Z_OK;
    return out;
}

// The first offset where the two differ, with a little of each around it.
QString firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    int i = 0;
    while (i < actual.size() && i < expected.size() && actual.at(i) == expected.at(i))
        ++i;
    const int from = qMax(0, i - 40);
    return QStringLiteral("sizes %1 and %2 (expected), first difference at byte %3:\n  got      %4\n  expected %5")
        .arg(actual.size())
        .arg(expected.size())
        .arg(i)
        .arg(QString::fromLatin1(actual.mid(from, 100).toPercentEncoding(" <>/=\"")),
             QString::fromLatin1(expected.mid(from, 100).toPercentEncoding(" <>/=\"")));
}

class TestCBArchiviaToBytes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        avviaTestConta();
        ZelClock::setFixed(QDateTime(QDate(2024, 12, 31), QTime(10, 30)));
    }
    void cleanupTestCase()
    {
        ZelClock::reset();
        chiudiTestConta();
    }

    void sameBytesAsReference_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("reference");
        QTest::newRow("xml") << int(ConvertTo_Parametri::Xml) << QString() << "archive.xml";
        QTest::newRow("xml, fields and views") << int(ConvertTo_Parametri::Xml) << "fields"
                                               << "archive-fields.xml";
        QTest::newRow("html, index of tables") << int(ConvertTo_Parametri::Html) << QString() << "archive.html";
        QTest::newRow("html, no index") << int(ConvertTo_Parametri::Html) << "noindex" << "archive-noindex.html";
        QTest::newRow("excel, table names") << int(ConvertTo_Parametri::Excel) << QString() << "archive.xls";
        QTest::newRow("excel, no names") << int(ConvertTo_Parametri::Excel) << "nonames" << "archive-nonames.xls";
        QTest::newRow("excel, cell names") << int(ConvertTo_Parametri::Excel) << "cellnames"
                                           << "archive-cellnames.xls";
        QTest::newRow("ods") << int(ConvertTo_Parametri::Ods) << QString() << "archive.ods.xml";
    }
    void sameBytesAsReference()
    {
        QFETCH(int, type);
        QFETCH(QString, variant);
        QFETCH(QString, reference);
        LibriScritti books(400);
        CB_ArchiviaTo driver(books.doc.get(), type);
        driver.Parametri_GetValoriDefault();
        ConvertTo_Parametri &options = *driver.Parametri();
        options.shellExecute = false;
        if (variant == QLatin1String("fields")) {
            options.includiFieldList = true;
            options.includiViewList = true;
        } else if (variant == QLatin1String("noindex")) {
            options.conIndiceTabelle = false;
        } else if (variant == QLatin1String("nonames")) {
            options.creaNomiTabelle = false;
        } else if (variant == QLatin1String("cellnames")) {
            options.creaNomiCelle = true;
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(driver.Archivia(&buffer));
        const QByteArray version = CProgrVersion::GetCurrentVersionString().toUtf8();
        bytes.replace(">" + version + "<", ">@VERSION@<");
        // Several slices of the transactions' text, so that their order in
        // the file is put to the test.
        QVERIFY2(bytes.size() > (1 << 17), QByteArray::number(bytes.size()).constData());

        bool read = false;
        const QByteArray expected
            = gunzip(QStringLiteral(ZEL_SOURCE_DIR "/tests/zelapp/archive/data/") + reference + QStringLiteral(".gz"), read);
        if (read && bytes == expected)
            return;
        const QString written = QDir::temp().filePath(QStringLiteral("zel-archive-bytes-") + reference);
        QFile out(written);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        QVERIFY2(read, qPrintable(QStringLiteral("reference %1 missing; the output is in %2").arg(reference, written)));
        QFAIL(qPrintable(QStringLiteral("%1 differs from %2 (the output is in %3): %4")
                             .arg(reference, reference, written, firstDifference(bytes, expected))));
    }
};

} // namespace zt_cb_archiviato_bytes
using zt_cb_archiviato_bytes::TestCBArchiviaToBytes;
ZEL_TEST_GUILESS(TestCBArchiviaToBytes)
#include "tst_cb_archiviato_bytes.moc"
