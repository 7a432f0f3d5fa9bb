// Rows left in the mapped document file: a document read with its rows left
// there counts, searches and finally reads them exactly as the rows read at
// opening, a damaged file is refused the same way, and the file on disk may
// be replaced (as a save does) while the rows are still there.
#include "common/zeltest.h"
#include "base/common/toolmgr.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/tipofileparsec.h"

#include "common/messagetexts.h"
#include "common/readableaction.h"
#include "common/watchdog.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

#include <sys/stat.h>
#include <sys/time.h>

namespace zt_righenelfile {

namespace {

constexpr quint32 kTable = 100;
constexpr qint32 kName = 1011;
constexpr qint32 kTown = 1012;
constexpr qint32 kNote = 1013;

OpzioniCreaCartella options()
{
    OpzioniCreaCartella o;
    o.appDes = CartellaAppDes(100, 100, 100);
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return o;
}

// A table of rows of three cells (the note only on every fifth row, so
// that "no note" is a value too), a formula, protection and the other row
// members on a few of them, example rows, and a second table.
std::unique_ptr<ZelCartella> documentWithRows(int rows)
{
    std::unique_ptr<ZelCartella> doc(new ZelCartella(options()));
    doc->SetZelAction(new ReadableAction(doc.get(), options()));
    doc->CreateAllDataUnits();
    auto *table = new ZDTabDati(doc.get(), kTable);
    table->SetName(QStringLiteral("Addresses"));
    table->SetSaveData(true);
    table->SetSaveStructure(true);
    doc->AddZelDataUnit(table);
    for (int i = 0; i < rows; ++i) {
        TipoRiga row;
        row.CampoDatiSet(kName, QStringLiteral("name %1").arg(i));
        row.CampoDatiSet(kTown, i % 3 == 0 ? QStringLiteral("Bern") : QStringLiteral("Zürich %1").arg(i % 7));
        if (i % 5 == 4)
            row.CampoDatiSet(kNote, QStringLiteral("note %1").arg(i));
        if (i % 11 == 3) {
            row.FormulaSet(kTown, QStringLiteral("1+%1").arg(i));
            row.protezione = 1;
            row.stile = 2;
            row.cc3.CampoDatiSet(4, QStringLiteral("third"));
        }
        table->GetRigaList()->AddRiga(row, true);
    }
    TipoRiga example;
    example.CampoDatiSet(kName, QStringLiteral("example"));
    table->GetRigaListEsempi()->AddRiga(example, true);
    auto *other = new ZDTabDati(doc.get(), 150);
    other->SetName(QStringLiteral("Other"));
    other->SetSaveData(true);
    other->SetSaveStructure(true);
    doc->AddZelDataUnit(other);
    TipoRiga row;
    row.CampoDatiSet(1, QStringLiteral("other row"));
    other->GetRigaList()->AddRiga(row, true);
    doc->SysKey_SetValue(QStringLiteral("kept"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
    doc->SysKey_SetSysKeyConValoriVariabili();
    return doc;
}

void setLe32(QByteArray &b, int offset, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char((v >> (8 * i)) & 0xFF);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// Reads a document, with its rows left in the mapped file or not, and the
// rows holding a text noted on the way.
ZelCartella *read(const QString &path, bool rowsInFile, const QString &searched = QString())
{
    OpzioniLettura lettura;
    lettura.righeNelFile = rowsInFile;
    lettura.cercato = rowsInFile ? searched : QString();
    return StorageType::LeggiCartella(path, QString(), true, lettura);
}

// Every row of a table as text: members and the four records.
QStringList rowTexts(const ZDTabDati &table)
{
    QStringList out;
    const RigaList *rows = table.GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i) {
        const TipoRiga &r = rows->at(i);
        out << QStringLiteral("%1 %2 %3 %4 %5|%6|%7|%8|%9")
                   .arg(r.nrUnico)
                   .arg(r.protezione)
                   .arg(r.stile)
                   .arg(r.tipoRiga)
                   .arg(r.ccValori.toString(), r.ccFormule.toString(), r.cc3.toString(), r.cc4.toString())
                   .arg(r.nuovaPagina);
    }
    return out;
}

} // namespace

class TestRigheNelFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QStandardPaths::setTestModeEnabled(true);
        ToolMgr::msgMgr = new MsgMgr;
        ToolMgr::msgMgr->SetTestMode(true);
        GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, &creaReadable);
        QVERIFY(m_dir.isValid());
        auto doc = documentWithRows(300);
        m_path = m_dir.filePath("rows.qv3");
        QVERIFY(StorageType::ScriviCartella(*doc, m_path));
        m_bytes = fileBytes(m_path);
        QVERIFY(!m_bytes.isEmpty());
        // What a document read with its rows saves (reading completes a
        // few things a new document lacks).
        std::unique_ptr<ZelCartella> built(read(m_path, false));
        QVERIFY(built);
        const QString saved = m_dir.filePath("reference.qv3");
        QVERIFY(StorageType::ScriviCartella(*built, saved));
        m_saved = fileBytes(saved);
        QVERIFY(!m_saved.isEmpty());
    }
    void cleanupTestCase()
    {
        GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, nullptr);
        delete ToolMgr::msgMgr;
        ToolMgr::msgMgr = nullptr;
    }
    void init()
    {
        ToolMgr::msgMgr->ClearList(true);
        putBytes(m_path, m_bytes);
    }

    // The rows searched in the file are the rows the list finds.
    void searchFindsWhatTheRowsHold_data()
    {
        QTest::addColumn<int>("ncd");
        QTest::addColumn<QString>("value");
        QTest::newRow("first row") << kName << QStringLiteral("name 0");
        QTest::newRow("last row") << kName << QStringLiteral("name 299");
        QTest::newRow("a row with a formula") << kName << QStringLiteral("name 14");
        QTest::newRow("first of many equal") << kTown << QStringLiteral("Zürich 4");
        QTest::newRow("no such value") << kName << QStringLiteral("name 300");
        QTest::newRow("a value's beginning only") << kName << QStringLiteral("name 29");
        QTest::newRow("a longer value") << kName << QStringLiteral("name 2999");
        QTest::newRow("an unset cell is empty") << kNote << QString();
        QTest::newRow("a cell of another row") << kNote << QStringLiteral("note 9");
        QTest::newRow("a value of another column") << kName << QStringLiteral("Bern");
        QTest::newRow("a column nobody uses") << 2000 << QString();
        QTest::newRow("a number no column has") << 40000 << QString();
    }
    void searchFindsWhatTheRowsHold()
    {
        QFETCH(int, ncd);
        QFETCH(QString, value);
        std::unique_ptr<ZelCartella> built(read(m_path, false));
        QVERIFY(built);
        const ZDTabDati *expected = built->GetTabDati(kTable);
        qint64 expectedPos = -1;
        expected->GetRigaList()->GetNrRiga(ncd, value, expectedPos);
        // Searched by walking the rows, and noted while the document was
        // read (for the text noted; another text is searched by walking).
        for (const QString &noted : {QString(), value, QStringLiteral("name 7")}) {
            std::unique_ptr<ZelCartella> inFile(read(m_path, true, noted));
            QVERIFY(inFile);
            const ZDTabDati *table = inFile->GetTabDati(kTable);
            QVERIFY(table->HasRigheNelFile());
            QCOMPARE(table->count(), qint64(300));
            qint64 pos = -2;
            TipoRiga row;
            QVERIFY(table->TrovaRiga(ncd, value, pos, &row));
            QCOMPARE(pos, expectedPos);
            // Searching leaves the rows in the file.
            QVERIFY(table->HasRigheNelFile());
            if (pos >= 0) {
                const TipoRiga &want = expected->GetRigaList()->at(pos);
                QCOMPARE(row.ccValori.toString(), want.ccValori.toString());
                QCOMPARE(row.ccFormule.toString(), want.ccFormule.toString());
                QCOMPARE(row.nrUnico, want.nrUnico);
                QCOMPARE(row.protezione, want.protezione);
                TipoRiga byPosition;
                QVERIFY(table->RigaGet(pos, byPosition));
                QCOMPARE(byPosition.ccValori.toString(), want.ccValori.toString());
            }
        }
    }

    // A long file is walked in pieces: rows whose records lie across the
    // end of a piece are noted as well as the others.
    void searchInALongFile()
    {
        const QString path = m_dir.filePath("long.qv3");
        {
            auto doc = documentWithRows(12000);
            QVERIFY(StorageType::ScriviCartella(*doc, path));
        }
        QVERIFY(QFileInfo(path).size() > 1024 * 1024);
        std::unique_ptr<ZelCartella> built(read(path, false));
        QVERIFY(built);
        const RigaList &rows = *built->GetTabDati(kTable)->GetRigaList();
        QStringList values;
        for (int i = 0; i < 12000; i += 97)
            values << QStringLiteral("name %1").arg(i);
        values << QStringLiteral("name 11999") << QStringLiteral("note 11999") << QStringLiteral("name 12000");
        for (const QString &value : qAsConst(values)) {
            for (const qint32 ncd : {kName, kNote}) {
                qint64 expectedPos = -1;
                rows.GetNrRiga(ncd, value, expectedPos);
                std::unique_ptr<ZelCartella> inFile(read(path, true, value));
                QVERIFY(inFile);
                const ZDTabDati *table = inFile->GetTabDati(kTable);
                QCOMPARE(table->count(), qint64(12000));
                qint64 pos = -2;
                TipoRiga row;
                QVERIFY(table->TrovaRiga(ncd, value, pos, &row));
                QCOMPARE(pos, expectedPos);
                if (pos >= 0)
                    QCOMPARE(row.ccValori.toString(), rows.at(pos).ccValori.toString());
            }
        }
    }

    // Read from the file when asked for, the rows are the rows read at
    // opening, and the document saves to the same bytes either way.
    void rowsReadLaterAreTheSame()
    {
        std::unique_ptr<ZelCartella> built(read(m_path, false));
        std::unique_ptr<ZelCartella> inFile(read(m_path, true));
        QVERIFY(built && inFile);
        ZDTabDati *table = inFile->GetTabDati(kTable);
        QVERIFY(table->HasRigheNelFile());
        // Tables are small enough to be read whole; the example rows and
        // the system keys were read at opening.
        QCOMPARE(table->GetRigaListEsempi()->count(), qint64(1));
        QCOMPARE(rowTexts(*table), rowTexts(*built->GetTabDati(kTable)));
        QVERIFY(!table->HasRigheNelFile());
        QCOMPARE(rowTexts(*inFile->GetTabDati(150)), rowTexts(*built->GetTabDati(150)));

        const QString fromBuilt = m_dir.filePath("built.qv3");
        const QString fromFile = m_dir.filePath("infile.qv3");
        std::unique_ptr<ZelCartella> again(read(m_path, true));
        QVERIFY(StorageType::ScriviCartella(*built, fromBuilt));
        QVERIFY(StorageType::ScriviCartella(*again, fromFile));
        QCOMPARE(fileBytes(fromBuilt), m_saved);
        QCOMPARE(fileBytes(fromFile), m_saved);
    }

    // The document's file replaced or removed while the document is open:
    // the open document keeps reading what it was read from.
    void fileReplacedWhileOpen_data()
    {
        QTest::addColumn<bool>("rowsInFile");
        QTest::addColumn<bool>("saveFirst");
        QTest::addColumn<QString>("change");
        for (const bool inFile : {false, true}) {
            for (const bool saveFirst : {true, false}) {
                QByteArray mode(inFile ? "rows in file, " : "rows read, ");
                mode.append(saveFirst ? "saved elsewhere, " : "");
                for (const char *change : {"saved over", "removed", "renamed over"})
                    QTest::newRow(QByteArray(mode).append(change).constData())
                        << inFile << saveFirst << QString::fromLatin1(change);
            }
        }
        // Neither rows read at opening nor rows left in the mapping depend
        // on the file any more: another program that cuts it in place (a
        // mapped file cut under the reader would end the program) or
        // rewrites it changes nothing in the open document.
        for (const bool inFile : {false, true})
            for (const char *change : {"cut in place", "rewritten in place", "made longer", "same size, later"})
                QTest::newRow(QByteArray(inFile ? "rows in file, " : "rows read, ").append(change).constData())
                    << inFile << !inFile << QString::fromLatin1(change);
    }
    void fileReplacedWhileOpen()
    {
        QFETCH(bool, rowsInFile);
        QFETCH(bool, saveFirst);
        QFETCH(QString, change);
        std::unique_ptr<ZelCartella> doc(read(m_path, rowsInFile));
        QVERIFY(doc);
        QCOMPARE(doc->GetTabDati(kTable)->HasRigheNelFile(), rowsInFile);
        const QString copy = m_dir.filePath("copy.qv3");
        if (saveFirst) {
            QVERIFY(StorageType::ScriviCartella(*doc, copy));
            QCOMPARE(fileBytes(copy), m_saved);
        }
        std::unique_ptr<ZelCartella> small = documentWithRows(2);
        if (change == QLatin1String("saved over")) {
            QVERIFY(StorageType::ScriviCartella(*small, m_path));
        } else if (change == QLatin1String("removed")) {
            QVERIFY(QFile::remove(m_path));
        } else if (change == QLatin1String("renamed over")) {
            const QString other = m_dir.filePath("other.qv3");
            QVERIFY(StorageType::ScriviCartella(*small, other));
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(m_path).constData()) == 0);
        } else if (change == QLatin1String("cut in place")) {
            QVERIFY(QFile::resize(m_path, 200));
        } else if (change == QLatin1String("made longer")) {
            putBytes(m_path, m_bytes + QByteArray(64, '\0'));
        } else if (change == QLatin1String("same size, later")) {
            QByteArray other = m_bytes;
            other.replace("name 2", "NAME 2");
            putBytes(m_path, other);
            struct timeval later[2];
            ::gettimeofday(&later[0], nullptr);
            later[0].tv_sec += 3600;
            later[1] = later[0];
            QVERIFY(::utimes(QFile::encodeName(m_path).constData(), later) == 0);
        } else {
            putBytes(m_path, QByteArray(m_bytes.size(), 'x'));
        }
        ZDTabDati *table = doc->GetTabDati(kTable);
        QCOMPARE(table->HasRigheNelFile(), rowsInFile && !saveFirst);
        QCOMPARE(table->count(), qint64(300));
        qint64 pos = -1;
        QVERIFY(table->TrovaRiga(kName, QStringLiteral("name 299"), pos));
        QCOMPARE(pos, qint64(299));
        QCOMPARE(table->GetRigaList()->count(), qint64(300));
        QCOMPARE(table->GetRigaList()->at(150).CampoDatiGet(kName), QStringLiteral("name 150"));
        const QString saved = m_dir.filePath("saved.qv3");
        QVERIFY(StorageType::ScriviCartella(*doc, saved));
        QCOMPARE(fileBytes(saved), m_saved);
        QVERIFY(!doc->IsReadOnly());
        QVERIFY(messageTexts().isEmpty());
    }

    // The file cut by another program while the rows left in it are being
    // walked: the walk goes on to the last row and the document stays whole.
    void fileCutWhileRowsAreWalked()
    {
        std::unique_ptr<ZelCartella> doc(read(m_path, true));
        QVERIFY(doc);
        ZDTabDati *table = doc->GetTabDati(kTable);
        QVERIFY(table->HasRigheNelFile());
        qint64 seen = 0;
        QString last;
        QVERIFY(table->ScorriRighe([&](qint64 i, const TipoRiga &row) {
            if (i == 0 && !QFile::resize(m_path, 0))
                return false;
            ++seen;
            last = row.CampoDatiGet(kName);
            return true;
        }));
        QCOMPARE(QFileInfo(m_path).size(), qint64(0));
        QCOMPARE(seen, qint64(300));
        QCOMPARE(last, QStringLiteral("name 299"));
        QCOMPARE(table->GetRigaList()->count(), qint64(300));
        const QString saved = m_dir.filePath("saved.qv3");
        QVERIFY(StorageType::ScriviCartella(*doc, saved));
        QCOMPARE(fileBytes(saved), m_saved);
        QVERIFY(!doc->IsReadOnly());
        QVERIFY(messageTexts().isEmpty());
    }

    // A damaged file is refused as when its rows are read at opening.
    void damagedFileIsRefused_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("flip");
        QTest::newRow("cut in the rows") << 2 << -1;
        QTest::newRow("cut in a record header") << -1 << 0;
        QTest::newRow("cut before the end marker") << 10 << -1;
        QTest::newRow("a row's record longer than the file") << 0 << 4;
        // Stored plain and cut after its header: what the mapping shows
        // beyond the end reads as empty entries that never end the record,
        // and only the length check keeps the walk inside the file.
        QTest::newRow("a row's plain record cut after its header") << 0 << 3;
        QTest::newRow("a row's record with a reserved value") << 0 << 8;
        QTest::newRow("a cell's length past its record") << 0 << 12;
    }
    void damagedFileIsRefused()
    {
        QFETCH(int, cut);
        QFETCH(int, flip);
        QByteArray bytes = m_bytes;
        // A row's values record in the middle of the file: its header, then
        // the first entry (number, length low and high half).
        QByteArray complemented;
        for (const QChar c : QStringLiteral("name 150"))
            complemented.append(char(~c.unicode() & 0xFF)).append(char((~c.unicode() >> 8) & 0xFF));
        const int text = bytes.indexOf(complemented);
        QVERIFY(text > 0);
        // The values record starts with field kName: number, length, text.
        const int entry = text - 6;
        const int header = entry - 10;
        QCOMPARE(quint8(bytes[header]) | (quint8(bytes[header + 1]) << 8), 2);
        if (cut > 0) {
            bytes.chop(cut == 2 ? bytes.size() - header - 40 : cut);
        } else if (cut < 0) {
            bytes.truncate(header + 5);
        } else if (flip == 4) {
            bytes[header + 7] = char(0x7f);
        } else if (flip == 3) {
            bytes.truncate(header + 10);
            bytes[header + 3] = char(0);
            setLe32(bytes, header + 4, 0x7fffffff);
        } else if (flip == 8) {
            bytes[header + 8] = char(1);
        } else {
            // The entry's length (complemented on disk) made one longer
            // than what is left of the record.
            bytes[entry + 3] = char(quint8(bytes[entry + 3]) - 100);
        }
        putBytes(m_path, bytes);
        // Read with the rows, with the rows left in the file, and with them
        // left there while a text is noted (the noting checks the cells of
        // the values records it compares).
        for (const QString &mode : {QStringLiteral("rows read"), QStringLiteral("rows in file"),
                                    QStringLiteral("rows in file, a text noted")}) {
            ToolMgr::msgMgr->ClearList(true);
            std::unique_ptr<ZelCartella> doc;
            {
                // The length a record claims is checked against the file
                // before any walk through it.
                const ZelTest::Watchdog watchdog("the checks of a record's length against the file");
                doc.reset(read(m_path, mode != QLatin1String("rows read"),
                               mode.endsWith(QLatin1String("noted")) ? QStringLiteral("Bern") : QString()));
            }
            QVERIFY2(!doc, qPrintable(mode));
            QCOMPARE(messageTexts(), QStringList(AppMsg(AppMsg::ERR_FILENONVALIDO).translate()));
        }
    }

    // A row opens with a control record naming its own id (9999 = 1103).
    // The walk over rows left in the file looks at it in place: a row whose
    // control names another id must be refused there as it is when the
    // rows are read.
    void rowControlIsCheckedInPlace_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("value");
        // Units of the control entry: 0 number, 1-2 length, 3-6 "1103".
        QTest::newRow("control names another id") << 6 << int('4');
        QTest::newRow("control id with a letter") << 3 << int('l');
        // Unit 7 is past the entry: a digit added there makes "11030", the
        // entry and its record one unit longer.
        QTest::newRow("control id with an extra digit") << 7 << int('0');
    }
    void rowControlIsCheckedInPlace()
    {
        QFETCH(int, unit);
        QFETCH(int, value);
        const QByteArray bytes = withRowControl(unit, value);
        QVERIFY(!bytes.isEmpty());
        putBytes(m_path, bytes);
        for (const bool rowsInFile : {false, true}) {
            ToolMgr::msgMgr->ClearList(true);
            std::unique_ptr<ZelCartella> doc(read(m_path, rowsInFile, QStringLiteral("Bern")));
            QVERIFY2(!doc, rowsInFile ? "rows in file" : "rows read");
            QCOMPARE(messageTexts(), QStringList(AppMsg(AppMsg::ERR_FILENONVALIDO).translate()));
        }
    }

    // Rows as another writer of the format may store them are read alike
    // whether the rows are read at opening or left in the file, searched by
    // walking or noted while the document is read: cells in another order
    // or under a number no field has (skipped), a row opened without its
    // field 9999.
    void otherFormsOfRowsReadAlike_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("ncd");
        QTest::addColumn<qint64>("found");
        QTest::newRow("a cell number after the next one's") << 0 << 9000 << qint64(150);
        QTest::newRow("a cell number no field has") << 1 << int(kName) << qint64(-1);
        QTest::newRow("a row opened without its field 9999") << 2 << int(kName) << qint64(150);
    }
    void otherFormsOfRowsReadAlike()
    {
        QFETCH(int, change);
        QFETCH(int, ncd);
        QFETCH(qint64, found);
        QByteArray bytes;
        if (change == 2) {
            bytes = withRowControl(0, 9998);
        } else {
            bytes = m_bytes;
            QByteArray complemented;
            for (const QChar c : QStringLiteral("name 150"))
                complemented.append(char(~c.unicode() & 0xFF)).append(char((~c.unicode() >> 8) & 0xFF));
            // The values record of row 150 starts with field kName.
            const int entry = bytes.indexOf(complemented) - 6;
            QVERIFY(entry > 0);
            const ushort number = change == 0 ? 9000 : 0;
            bytes[entry] = char(~number & 0xFF);
            bytes[entry + 1] = char((~number >> 8) & 0xFF);
        }
        QVERIFY(!bytes.isEmpty() && bytes != m_bytes);
        putBytes(m_path, bytes);
        std::unique_ptr<ZelCartella> built(read(m_path, false));
        QVERIFY2(built, "refused with the rows read");
        const ZDTabDati *expected = built->GetTabDati(kTable);
        QCOMPARE(expected->GetRigaList()->count(), qint64(300));
        qint64 pos = -2;
        expected->GetRigaList()->GetNrRiga(ncd, QStringLiteral("name 150"), pos);
        QCOMPARE(pos, found);
        for (const QString &noted : {QString(), QStringLiteral("name 150")}) {
            std::unique_ptr<ZelCartella> inFile(read(m_path, true, noted));
            QVERIFY2(inFile, "refused with the rows in the file");
            const ZDTabDati *table = inFile->GetTabDati(kTable);
            QCOMPARE(table->count(), qint64(300));
            pos = -2;
            TipoRiga row;
            QVERIFY(table->TrovaRiga(ncd, QStringLiteral("name 150"), pos, &row));
            QCOMPARE(pos, found);
            QCOMPARE(rowTexts(*table), rowTexts(*expected));
        }
    }

    // Files that cannot be mapped are read through the stream.
    void onlyRegularFilesAreMapped()
    {
        TipoFileParsec document(m_path);
        QVERIFY(document.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        QVERIFY(document.GetMapping());
        const QString empty = m_dir.filePath("empty");
        putBytes(empty, QByteArray());
        TipoFileParsec none(empty);
        QVERIFY(none.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        QVERIFY(!none.GetMapping());
        char b = 1;
        QVERIFY(!none.ReadBytes(&b, 1));
        QCOMPARE(none.GetError(), 0);
        // A device is no document: it is not even opened.
        TipoFileParsec device(QStringLiteral("/dev/zero"));
        QVERIFY(!device.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        QCOMPARE(device.GetError(), int(TipoFile::ErrNotRegular));
        QVERIFY(!device.GetMapping());
    }

private:
    // The file with one unit of the control record of row 150 changed:
    // units 0 number, 1-2 length, 3-6 "1103".
    QByteArray withRowControl(int unit, int value) const
    {
        QByteArray control;
        for (const ushort u : {ushort(9999), ushort(4), ushort(0), ushort('1'), ushort('1'), ushort('0'), ushort('3')})
            control.append(char(~u & 0xFF)).append(char((~u >> 8) & 0xFF));
        QByteArray name;
        for (const QChar c : QStringLiteral("name 150"))
            name.append(char(~c.unicode() & 0xFF)).append(char((~c.unicode() >> 8) & 0xFF));
        QByteArray bytes = m_bytes;
        const int at = bytes.lastIndexOf(control, bytes.indexOf(name));
        if (at <= 0 || (quint8(bytes[at - 10]) | (quint8(bytes[at - 9]) << 8)) != 1103)
            return QByteArray();
        const int units = int(control.size() / 2);
        if (unit == units) {
            bytes.insert(at + 2 * unit, 2, '\0');
            const ushort length = ushort(units - 3 + 1);
            bytes[at + 2] = char(~length & 0xFF);
            bytes[at + 3] = char((~length >> 8) & 0xFF);
            setLe32(bytes, at - 10 + 4, quint32(units + 1));
        }
        bytes[at + 2 * unit] = char(~value & 0xFF);
        bytes[at + 2 * unit + 1] = char((~value >> 8) & 0xFF);
        return bytes;
    }

    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_bytes;
    QByteArray m_saved;
};

} // namespace zt_righenelfile

using zt_righenelfile::TestRigheNelFile;

ZEL_TEST_GUILESS(TestRigheNelFile)
#include "tst_righenelfile.moc"
