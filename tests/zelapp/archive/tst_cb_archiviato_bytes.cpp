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
//
// Also how the archive reaches its device: each table as it is made (the
// file never waits in memory), the tables held back in a temporary file
// only where the beginning names them, and a failed run taking back what it
// wrote from a buffer or a file that held something before.
#include "common/zeltest.h"
#include "common/libriesempio.h"

#include "base/converters/convertitabellatohtml.h"
#include "base/converters/convtoexcel.h"
#include "base/converters/convtoods.h"
#include "base/converters/convtoxml.h"
#include "base/document/convertto_parametri.h"
#include "system/cprogrversion.h"
#include "system/zelclock.h"
#include "zelapp/archive/cb_archiviato.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

// A converter of the kind Base that notes, for each table it is given, how
// many bytes its device held then, and refuses the table numbered refused.
template <class Base>
class Sonda : public Base
{
public:
    Sonda(const ConvertTo_Parametri &options, int refused = -1)
        : Base(options)
        , m_refused(refused)
    {
    }
    bool Add_Tabella(QTextStream &out, ZDTabDati *table, qint32 nrVista) override
    {
        QIODevice *device = this->DeviceScrittura();
        if (device)
            sizes << device->size();
        if (table && int(table->GetTipoDataUnit()) == m_refused)
            return false;
        return Base::Add_Tabella(out, table, nrVista);
    }
    QList<qint64> sizes;

private:
    int m_refused;
};

// The archive driver with a converter chosen by the test.
class DriverConSonda : public CB_ArchiviaTo
{
public:
    using CB_ArchiviaTo::CB_ArchiviaTo;
    void setConverter(ConvertTabellaTo *converter)
    {
        delete m_converter;
        m_converter = converter;
    }
};

// A probe of the kind for the options; refused as in Sonda.
ConvertTabellaTo *sondaPer(const ConvertTo_Parametri &options, int refused, QList<qint64> **sizes)
{
    switch (options.tipo) {
    case ConvertTo_Parametri::Html: {
        auto *c = new Sonda<ConvertTabellaToHtml>(options, refused);
        *sizes = &c->sizes;
        return c;
    }
    case ConvertTo_Parametri::Excel: {
        auto *c = new Sonda<ConvToExcel>(options, refused);
        *sizes = &c->sizes;
        return c;
    }
    case ConvertTo_Parametri::Ods: {
        auto *c = new Sonda<ConvToOds>(options, refused);
        *sizes = &c->sizes;
        return c;
    }
    default: {
        auto *c = new Sonda<ConvToXml>(options, refused);
        *sizes = &c->sizes;
        return c;
    }
    }
}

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

private:
    // These files pin how the tables are put together; the account cards
    // have tests of their own.
    static void senzaSchede(CB_ArchiviaTo_parametri *options)
    {
        QVERIFY(options);
        options->SetPrintTable(CB_ArchiviaTo_parametri::ID_SCHEDE_CONTI, false);
        options->SetPrintTable(CB_ArchiviaTo_parametri::ID_SCHEDE_CATEGORIE, false);
    }

    // A driver of the type with the variant's options and a probe of its
    // kind as converter (which refuses the table numbered refused); run by
    // FaiTutto, as Archivia would make a converter of its own.
    static DriverConSonda *driverDiProva(LibroConta &books, int type, const QString &variant, int refused,
                                         QList<qint64> **sizes)
    {
        auto *driver = new DriverConSonda(books.doc.get(), type);
        driver->Parametri_GetValoriDefault();
        ConvertTo_Parametri &options = *driver->Parametri();
        options.shellExecute = false;
        senzaSchede(driver->GetParametriCB());
        if (variant == QLatin1String("noindex"))
            options.conIndiceTabelle = false;
        else if (variant == QLatin1String("nonames"))
            options.creaNomiTabelle = false;
        driver->setConverter(sondaPer(options, refused, sizes));
        return driver;
    }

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
        senzaSchede(driver.GetParametriCB());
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

    void tablesReachTheDeviceAsMade_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("variant");
        // Whether the tables wait for the beginning that names them.
        QTest::addColumn<bool>("held");
        QTest::newRow("xml") << int(ConvertTo_Parametri::Xml) << QString() << false;
        QTest::newRow("ods") << int(ConvertTo_Parametri::Ods) << QString() << false;
        QTest::newRow("html, no index") << int(ConvertTo_Parametri::Html) << "noindex" << false;
        QTest::newRow("excel, no names") << int(ConvertTo_Parametri::Excel) << "nonames" << false;
        QTest::newRow("html, index of tables") << int(ConvertTo_Parametri::Html) << QString() << true;
        QTest::newRow("excel, table names") << int(ConvertTo_Parametri::Excel) << QString() << true;
    }
    void tablesReachTheDeviceAsMade()
    {
        QFETCH(int, type);
        QFETCH(QString, variant);
        QFETCH(bool, held);
        LibriScritti books(400);
        QList<qint64> *sizes = nullptr;
        std::unique_ptr<DriverConSonda> driver(driverDiProva(books, type, variant, -1, &sizes));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(driver->FaiTutto(&buffer));
        QVERIFY(sizes->size() >= 4);
        if (held) {
            // Nothing before the end, then the whole file.
            for (qint64 size : qAsConst(*sizes))
                QCOMPARE(size, qint64(0));
            QVERIFY(bytes.size() > (1 << 17));
            return;
        }
        // Every table is in the device before the next one is made.
        for (int i = 1; i < sizes->size(); ++i)
            QVERIFY2(sizes->at(i) > sizes->at(i - 1), qPrintable(QString::number(i)));
        if (type != ConvertTo_Parametri::Ods) // its beginning comes with its first table
            QVERIFY(sizes->first() > 0);
        QVERIFY(bytes.size() > sizes->last());
    }

    void failedRunTakesBackWhatItWrote_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("file");
        for (const bool file : {false, true}) {
            const char *device = file ? "file" : "buffer";
            QTest::newRow(qPrintable(QStringLiteral("xml, %1").arg(QLatin1String(device))))
                << int(ConvertTo_Parametri::Xml) << QString() << file;
            QTest::newRow(qPrintable(QStringLiteral("ods, %1").arg(QLatin1String(device))))
                << int(ConvertTo_Parametri::Ods) << QString() << file;
            QTest::newRow(qPrintable(QStringLiteral("excel with names, %1").arg(QLatin1String(device))))
                << int(ConvertTo_Parametri::Excel) << QString() << file;
        }
    }
    void failedRunTakesBackWhatItWrote()
    {
        QFETCH(int, type);
        QFETCH(QString, variant);
        QFETCH(bool, file);
        LibriScritti books(400);
        // The VAT codes come after the transactions: the transactions are
        // in the device (or held back) when the run fails.
        QList<qint64> *sizes = nullptr;
        std::unique_ptr<DriverConSonda> driver(driverDiProva(books, type, variant, 110, &sizes));
        const QByteArray before("what the device held before\n");
        QByteArray bytes = before;
        QBuffer buffer(&bytes);
        QTemporaryDir dir;
        QFile disk(dir.filePath(QStringLiteral("out")));
        QIODevice *device = &buffer;
        if (file) {
            QVERIFY(disk.open(QIODevice::WriteOnly));
            QCOMPARE(disk.write(before), qint64(before.size()));
            device = &disk;
        } else {
            QVERIFY(buffer.open(QIODevice::WriteOnly | QIODevice::Append));
        }
        QVERIFY(!driver->FaiTutto(device));
        if (type != ConvertTo_Parametri::Excel)
            QVERIFY(sizes->last() > before.size() + (1 << 16)); // the transactions were written
        device->close();
        if (file) {
            QVERIFY(disk.open(QIODevice::ReadOnly));
            bytes = disk.readAll();
        }
        QCOMPARE(bytes, before);
    }
};

} // namespace zt_cb_archiviato_bytes
using zt_cb_archiviato_bytes::TestCBArchiviaToBytes;
ZEL_TEST_GUILESS(TestCBArchiviaToBytes)
#include "tst_cb_archiviato_bytes.moc"
