// The document file: the 100-byte header and its checksum, the dispatch on
// the format version, and the version-500 record stream read back into a
// document.
#include "common/zeltest.h"
#include "base/messages/apptext.h"
#include "base/app/ccmdexecute.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/messages/msgmgr.h"
#include "base/document/storagetype.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/writerefusal.h"
#include "base/document/zelcartella.h"
#include "system/cprogrversion.h"
#include "system/documentsavefile.h"
#include "system/filecontent.h"
#include "system/languagedll.h"
#include "system/tipofileparsec.h"

#include "common/messagetexts.h"
#include "common/nomepreso.h"
#include "common/readableaction.h"
#include "common/testfiles.h"
#include "common/unprivileged.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <limits>
#include <memory>

namespace zt_storagetype {

namespace {

OpzioniCreaCartella options(const CartellaAppDes &des = CartellaAppDes(100, 100, 100))
{
    OpzioniCreaCartella o;
    o.appDes = des;
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return o;
}

std::unique_ptr<ZelCartella> newDocument(const CartellaAppDes &des = CartellaAppDes(100, 100, 100))
{
    std::unique_ptr<ZelCartella> doc(new ZelCartella(options(des)));
    doc->SetZelAction(new ReadableAction(doc.get(), options(des)));
    doc->CreateAllDataUnits();
    return doc;
}

TipoColonna column(const QString &name, qint32 ncd, qint32 kind)
{
    TipoColonna c(name, ncd, TipoDefCampo(kind), 120);
    return c;
}

ZDTabDati *addTable(ZelCartella &doc, quint32 type, bool keepRows, bool keepStructure)
{
    auto *t = new ZDTabDati(&doc, type);
    t->SetName(QStringLiteral("Table %1").arg(type));
    t->SetSaveData(keepRows);
    t->SetSaveStructure(keepStructure);
    t->SetOrdine(int(type));
    doc.AddZelDataUnit(t);
    return t;
}

// A document with every kind of content the file keeps.
std::unique_ptr<ZelCartella> richDocument()
{
    auto doc = newDocument();
    doc->SetStartTable(103);
    doc->SetNrDocumentoUlteriore(4);
    doc->SetAttribute(7, QStringLiteral("attribute seven"));
    doc->DatiBase().intestazione1 = QStringLiteral("Company Ltd");
    doc->DatiBase().intestazione2 = QStringLiteral("2026");
    doc->DatiBase().arrotonda = CArrotonda(3, 1);
    TipoRiga reserved;
    reserved.CampoDatiSet(1, QStringLiteral("reserved"));
    doc->GetRigaListRiservata(3)->AddRiga(reserved, true);

    ZDTabDati *accounts = addTable(*doc, 100, true, true);
    accounts->SetHeader(QStringLiteral("Chart of accounts"));
    accounts->SetDescrizione(QStringLiteral("All accounts"));
    accounts->SetAttribute(3, QStringLiteral("unit attribute"));
    accounts->NrCampoChiaveSet(1011);
    TipoVisteList views;
    ColonnaList base;
    base.nrVista = 1;
    base.SetNomeVista(QStringLiteral("Base"), true);
    base.nomeVistaXML = QStringLiteral("Base");
    TipoColonna account = column(QStringLiteral("Account"), 1011, TVC_Testo);
    base.ColonnaInsertAt(account, 0);
    TipoColonna amount = column(QStringLiteral("Amount"), 1020, TVC_Importo);
    amount.formato = QStringLiteral("#,##0.00");
    amount.userProtetto = true;
    amount.excludeFromPrint = true;
    amount.SetAttribute(101, QStringLiteral("period"));
    amount.defCampo.valMin = QStringLiteral("-100");
    amount.defCampo.maxLunghezza = 20;
    base.ColonnaInsertAt(amount, 1);
    base.defStampa.orizzontale = true;
    base.defStampa.zoom = -80;
    base.defStampa.margineSin = 150;
    base.defStampa.stGriglia = true;
    base.defStampa.stAsScreen = true;
    base.defStampa.intestTab1 = QStringLiteral("left");
    base.defStampa.testoProgr2 = QStringLiteral("title 2");
    base.defStampa.testoUlteriore = QStringLiteral("further");
    views.ColonnaListSet(base);
    ColonnaList second = base;
    second.nrVista = 12;
    second.SetNomeVista(QStringLiteral("Second"), true);
    second.visibile = false;
    views.ColonnaListSet(second);
    views.SetDefaultNrVista(12);
    views.attributi.CampoDatiSet(2, QStringLiteral("views attribute"));
    accounts->SetVisteList(views);
    accounts->VisteList().attributi = views.attributi;
    for (int i = 0; i < 3; ++i) {
        TipoRiga row;
        row.CampoDatiSet(1011, QStringLiteral("10%1").arg(i));
        row.CampoDatiSet(1020, QStringLiteral("%1.50").arg(i));
        if (i == 1) {
            row.FormulaSet(1020, QStringLiteral("1+1"));
            row.cc4.CampoDatiSet(5, QStringLiteral("fourth"));
            row.cc3.CampoDatiSet(2, QStringLiteral("third"));
            row.protezione = 1;
            row.stile = 4;
            row.tipoErrore = 2;
            row.nuovaPagina = true;
            row.tipoRiga = 2;
            row.riservato1 = 8;
            row.riservato2 = 9;
        }
        accounts->GetRigaList()->AddRiga(row, true);
    }
    TipoRiga example;
    example.CampoDatiSet(1011, QStringLiteral("example"));
    accounts->GetRigaListEsempi()->AddRiga(example, true);

    ZDTabDati *structureOnly = addTable(*doc, 160, false, true);
    TipoRiga lost;
    lost.CampoDatiSet(1, QStringLiteral("not kept"));
    structureOnly->GetRigaList()->AddRiga(lost, true);
    addTable(*doc, 150, false, false);
    doc->SysKey_SetValue(QStringLiteral("kept"), QStringLiteral("PREFERITI"), QStringLiteral("A"), QStringLiteral("B"));
    doc->SysKey_SetSysKeyConValoriVariabili();
    return doc;
}

QByteArray writeBytes(ZelCartella &doc, const QString &path)
{
    TipoFileParsec file(path);
    if (!file.Open(TipoFile::ModeWrite, TipoFile::AccessBinary))
        return QByteArray();
    StorageType writer(file, &doc);
    writer.GetHeader().lingua = 2;
    const bool ok = writer.StartWrite();
    if (!file.Close() || !ok)
        return QByteArray();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

std::unique_ptr<ZelCartella> readDocument(const QString &path, bool *ok)
{
    *ok = false;
    TipoFileParsec file(path);
    if (!file.Open(TipoFile::ModeRead, TipoFile::AccessBinary))
        return nullptr;
    StruFileHeader header;
    if (!StorageType::ReadStuctFileHeader(file, header))
        return nullptr;
    std::unique_ptr<ZelCartella> doc(new ZelCartella(options(header.GetCartellaAppDes())));
    doc->SetZelAction(new ReadableAction(doc.get(), options()));
    StorageType reader(file, doc.get());
    *ok = reader.StartRead();
    return doc;
}

quint32 le32(const QByteArray &b, int offset)
{
    return quint32(quint8(b[offset])) | quint32(quint8(b[offset + 1])) << 8 | quint32(quint8(b[offset + 2])) << 16
        | quint32(quint8(b[offset + 3])) << 24;
}

void setLe32(QByteArray &b, int offset, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char((v >> (8 * i)) & 0xFF);
}

// Rewrites one header number and fixes the checksum.
void patchHeader(QByteArray &b, int offset, quint32 value)
{
    const quint32 old = le32(b, offset);
    setLe32(b, offset, value);
    setLe32(b, 76, le32(b, 76) - old + value);
}

// The records of a file as text, one per line; with masked renumbering the
// unique numbers of rows and lists are left out.
QStringList records(const QString &path, bool maskNumbers)
{
    QStringList out;
    TipoFileParsec file(path);
    if (!file.Open(TipoFile::ModeRead, TipoFile::AccessBinary) || !file.SeekTo(100))
        return out;
    int lastControl = 0;
    while (file.VerificaMaxOffset(1) && file.ReadNextStru()) {
        ContCampo cc = file.CurrentRecord();
        const int id = file.CurrentId();
        if (maskNumbers && id == 1 && lastControl == 1103)
            cc.CampoDatiVuota(6);
        if (maskNumbers && id == 1 && lastControl == 1102)
            cc.CampoDatiVuota(2);
        if (cc.FindText(9999))
            lastControl = id;
        out << QStringLiteral("%1 %2 %3").arg(file.CurrentLevel()).arg(id).arg(cc.toString());
    }
    return out;
}

// One record of a current file as it lies on disk.
struct OnDisk
{
    int offset = 0;
    int id = 0;
    int level = 0;
    int length = 0;
    // The payload's entries, decoded from their complemented units:
    // field number, the unit index of its text, the text.
    struct Entry
    {
        int ncd;
        int at;
        QString text;
    };
    QVector<Entry> entries;
    QString field(int ncd) const
    {
        for (const Entry &e : entries)
            if (e.ncd == ncd)
                return e.text;
        return QString();
    }
};

quint16 unitOnDisk(const QByteArray &b, int offset)
{
    return quint16(~(quint8(b[offset]) | (quint8(b[offset + 1]) << 8)));
}

QVector<OnDisk> recordsOnDisk(const QByteArray &b)
{
    QVector<OnDisk> out;
    int p = 100;
    while (p + 10 <= b.size()) {
        OnDisk r;
        r.offset = p;
        r.id = quint8(b[p]) | (quint8(b[p + 1]) << 8);
        r.level = quint8(b[p + 2]);
        r.length = int(le32(b, p + 4));
        for (int u = 0; u + 3 <= r.length;) {
            const int base = p + 10 + 2 * u;
            const int len = unitOnDisk(b, base + 2) | (unitOnDisk(b, base + 4) << 16);
            QString text;
            for (int i = 0; i < len; ++i)
                text.append(QChar(unitOnDisk(b, base + 6 + 2 * i)));
            r.entries.append({unitOnDisk(b, base), u + 3, text});
            u += 3 + len;
        }
        out.append(r);
        p += 10 + 2 * r.length;
    }
    return out;
}

// Sets the unit at index `unit` of a record's payload (stored complemented).
void setUnitOnDisk(QByteArray &b, const OnDisk &r, int unit, quint16 value)
{
    const int at = r.offset + 10 + 2 * unit;
    b[at] = char(~value & 0xFF);
    b[at + 1] = char((~value >> 8) & 0xFF);
}


// A record of a stream as the test builds it: its entries are written in
// the order given, so a payload can hold what another writer of the format
// may write (fields in another order, a field of no text).
struct Rec
{
    int level = 0;
    int id = 0;
    bool payload = false;
    QVector<QPair<int, QString>> fields;
    QString field(int ncd) const
    {
        for (const auto &f : fields)
            if (f.first == ncd)
                return f.second;
        return QString();
    }
    void set(int ncd, const QString &text)
    {
        for (auto &f : fields)
            if (f.first == ncd) {
                f.second = text;
                return;
            }
        fields.append({ncd, text});
        payload = true;
    }
};

Rec rec(int level, int id, QVector<QPair<int, QString>> fields = {})
{
    Rec r;
    r.level = level;
    r.id = id;
    r.payload = !fields.isEmpty();
    r.fields = fields;
    return r;
}

Rec control(int level, int id)
{
    return rec(level, id, {{9999, QString::number(id)}});
}

QVector<Rec> streamOf(const QByteArray &b)
{
    QVector<Rec> out;
    for (const OnDisk &d : recordsOnDisk(b)) {
        Rec r;
        r.level = d.level;
        r.id = d.id;
        r.payload = d.length > 0;
        for (const OnDisk::Entry &e : d.entries)
            r.fields.append({e.ncd, e.text});
        out.append(r);
    }
    return out;
}

// The position of the data-unit record of table `number` in the stream (its
// record 1, right after the group's 1110 record), or -1.
int unitRecordOf(const QVector<Rec> &st, const QString &number)
{
    for (int i = 1; i < st.size(); ++i)
        if (st[i].id == 1 && st[i - 1].id == 1110 && st[i].field(1) == number)
            return i;
    return -1;
}

// The header of `file` followed by the records: each a 10-byte header and
// its entries, complemented, as the record layer writes them.
QByteArray bytesOf(const QByteArray &file, const QVector<Rec> &records)
{
    QByteArray b = file.left(100);
    for (const Rec &r : records) {
        QVector<quint16> units;
        for (const auto &f : r.fields) {
            units << quint16(f.first) << quint16(f.second.size() & 0xFFFF) << quint16(f.second.size() >> 16);
            for (const QChar c : f.second)
                units << c.unicode();
        }
        const quint32 length = r.payload ? quint32(units.size()) : 0;
        b.append(char(r.id & 0xFF)).append(char((r.id >> 8) & 0xFF)).append(char(r.level));
        b.append(char(length > 0 ? 1 : 0));
        for (int i = 0; i < 4; ++i)
            b.append(char((length >> (8 * i)) & 0xFF));
        b.append(2, '\0');
        for (const quint16 u : units) {
            const quint16 c = quint16(~u);
            b.append(char(c & 0xFF)).append(char(c >> 8));
        }
    }
    return b;
}

// Index of the first record with the id at the level after `from`.
int find(const QVector<Rec> &s, int id, int level, int from = 0)
{
    for (int i = from; i < s.size(); ++i)
        if (s[i].id == id && s[i].level == level)
            return i;
    return -1;
}

// The index after a group: the first record after `at` at its level or above.
int groupEnd(const QVector<Rec> &s, int at)
{
    int i = at + 1;
    while (i < s.size() && s[i].level > s[at].level)
        ++i;
    return i;
}

// The group opened at `at`, with all it holds.
QVector<Rec> groupAt(const QVector<Rec> &s, int at)
{
    return s.mid(at, groupEnd(s, at) - at);
}

// `records` put into `into` at `at`, in their order.
void insertAt(QVector<Rec> &into, int at, const QVector<Rec> &records)
{
    for (int i = records.size() - 1; i >= 0; --i)
        into.insert(at, records[i]);
}

// The first list group (1102) at `level` from `from` up to `to` (the end
// when negative) whose list record, the one after its opener, is of `kind`
// (its field 3), or -1.
int listOfKind(const QVector<Rec> &s, int level, const QString &kind, int from = 0, int to = -1)
{
    if (to < 0)
        to = s.size();
    for (int i = from; i < to && i + 1 < s.size(); ++i)
        if (s[i].id == 1102 && s[i].level == level && s[i + 1].field(3) == kind)
            return i;
    return -1;
}

// Where the accounts table (type 100) stands in a stream the program wrote:
// its data-unit record, its group's opener two records before it, the end
// of that group and the list of its rows; -1 for what is not there.
struct AccountsAt
{
    int unit = -1;
    int table = -1;
    int end = -1;
    int rowList = -1;
};

AccountsAt accountsIn(const QVector<Rec> &s)
{
    AccountsAt a;
    a.unit = unitRecordOf(s, QStringLiteral("100"));
    if (a.unit < 2)
        return a;
    a.table = a.unit - 2;
    a.end = groupEnd(s, a.table);
    a.rowList = listOfKind(s, 2, QStringLiteral("1"), a.table, a.end);
    return a;
}

// The file at `path` read whole, or with its rows left in the file
// (`inFile`), with messages; null where it is refused.
std::unique_ptr<ZelCartella> readWith(const QString &path, bool inFile)
{
    OpzioniLettura lettura;
    lettura.righeNelFile = inFile;
    return std::unique_ptr<ZelCartella>(StorageType::LeggiCartella(path, QString(), true, lettura));
}

// `doc` written to `path`: the file's bytes, with their records in `st`.
QByteArray writeRecords(ZelCartella &doc, const QString &path, QVector<Rec> &st)
{
    const QByteArray bytes = writeBytes(doc, path);
    st = streamOf(bytes);
    return bytes;
}

// The document written at path as a newer sub-version writes it (its
// sub-version in the header) with, when `after`, a record of its own after
// the end, left unread by this one; the bytes of the file.
QByteArray writeNewerSubVersion(ZelCartella &doc, const QString &path, bool after = true)
{
    const QByteArray written = writeBytes(doc, path);
    QVector<Rec> st = streamOf(written);
    if (after) {
        st.append(control(0, 1120));
        st.append(rec(1, 1, {{1, QStringLiteral("newer content")}}));
    }
    QByteArray bytes = bytesOf(written, st);
    patchHeader(bytes, 16, 1);
    putBytes(path, bytes);
    return bytes;
}


// An application type that, as every real one, refuses a file without the
// table it keeps its rows in (here table 100).
class NeedsTable100 : public ReadableAction
{
public:
    using ReadableAction::ReadableAction;
    bool VerifyLettoTuttoDaFile() override
    {
        ZelCartella *doc = GetZelCartella();
        return doc && doc->GetTabDati(100);
    }
};

ZelAction *creaNeedsTable100(ZelCartella *doc, const OpzioniCreaCartella &opt)
{
    return new NeedsTable100(doc, opt);
}

} // namespace

class TestStorageType : public QObject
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
    }
    void cleanupTestCase()
    {
        GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, nullptr);
        delete ToolMgr::msgMgr;
        ToolMgr::msgMgr = nullptr;
    }
    void init() { ToolMgr::msgMgr->ClearList(true); }

    void headerChecksum()
    {
        auto doc = newDocument();
        const QByteArray bytes = writeBytes(*doc, m_dir.filePath("header.qv3"));
        QVERIFY(bytes.size() > 110);
        QCOMPARE(bytes.mid(76, 4), QByteArray::fromHex("33030000"));
        QCOMPARE(le32(bytes, 0), 100u);
        QCOMPARE(le32(bytes, 12), 500u);
        QCOMPARE(le32(bytes, 24), 2u);
        QCOMPARE(bytes.mid(80, 20), QByteArray(20, '\0'));
        // The stream opens with control record 1102 at depth 0.
        QCOMPARE(bytes.mid(100, 3), QByteArray::fromHex("4e0400"));

        StruFileHeader h;
        h.gruppo = 100;
        h.sottoTipo = 100;
        h.variante = 100;
        h.lingua = 2;
        QCOMPARE(h.CalcolaThisCRC(), qint64(819));
        h.riservati[5] = 0xFF;
        QCOMPARE(h.CalcolaThisCRC(), qint64(818));
    }

    void changedHeaderByteIsRefused_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("valid");
        for (int offset : {0, 5, 13, 16, 24, 28, 50, 67, 68, 73, 76, 79})
            QTest::newRow(qPrintable(QString::number(offset))) << offset << false;
        QTest::newRow("filler 80") << 80 << true;
        QTest::newRow("filler 99") << 99 << true;
    }
    void changedHeaderByteIsRefused()
    {
        QFETCH(int, offset);
        QFETCH(bool, valid);
        auto doc = newDocument();
        const QString path = m_dir.filePath("tampered.qv3");
        QByteArray bytes = writeBytes(*doc, path);
        bytes[offset] = char(bytes[offset] ^ 0x10);
        putBytes(path, bytes);
        TipoFileParsec file(path);
        QVERIFY(file.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        StruFileHeader header;
        QCOMPARE(StorageType::ReadStuctFileHeader(file, header), valid);
        if (valid)
            QCOMPARE(file.GetFileOffset(), qint64(100));
    }

    void shortFileIsNoHeader()
    {
        const QString path = m_dir.filePath("short.qv3");
        putBytes(path, QByteArray(60, '\0'));
        TipoFileParsec file(path);
        QVERIFY(file.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        StruFileHeader header;
        QVERIFY(!StorageType::ReadStuctFileHeader(file, header));
    }

    void variantIsAlways100()
    {
        auto doc = newDocument(CartellaAppDes(100, 110, 300));
        const QString path = m_dir.filePath("variant.qv3");
        QCOMPARE(le32(writeBytes(*doc, path), 8), 300u);
        bool ok = false;
        auto read = readDocument(path, &ok);
        QVERIFY(ok);
        QCOMPARE(read->GetAppDes().variante, 100);
        QCOMPARE(read->GetAppDes().sottoTipo, 110);
    }

    void versionDispatch_data()
    {
        QTest::addColumn<quint32>("version");
        QTest::addColumn<quint32>("subVersion");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("message");
        QTest::newRow("current") << 500u << 0u << true << QString();
        QTest::newRow("newer sub-version")
            << 500u << 2u << true << "File of a more recent version (500.2). There might be some incompatible data.";
        QTest::newRow("newer version") << 502u << 0u << false << "Newer file version (502.0). Impossible to read the data.";
        QTest::newRow("version 300 with sub-version") << 300u << 1u << false << QString();
        QTest::newRow("version 150") << 150u << 0u << false << QString();
    }
    void versionDispatch()
    {
        QFETCH(quint32, version);
        QFETCH(quint32, subVersion);
        QFETCH(bool, readable);
        QFETCH(QString, message);
        auto doc = newDocument();
        const QString path = m_dir.filePath("version.qv3");
        QByteArray bytes = writeBytes(*doc, path);
        patchHeader(bytes, 12, version);
        patchHeader(bytes, 16, subVersion);
        putBytes(path, bytes);
        bool ok = false;
        readDocument(path, &ok);
        QCOMPARE(ok, readable);
        QCOMPARE(messageTexts(), message.isEmpty() ? QStringList() : QStringList(message));
    }

    void roundTrip()
    {
        auto original = richDocument();
        const QString first = m_dir.filePath("first.qv3");
        QVERIFY(!writeBytes(*original, first).isEmpty());
        bool ok = false;
        auto read = readDocument(first, &ok);
        QVERIFY(ok);

        QCOMPARE(read->GetStartTable(), 103);
        QCOMPARE(read->GetNrDocumentoUlteriore(), 4);
        QCOMPARE(read->GetAttribute(7), QStringLiteral("attribute seven"));
        QCOMPARE(read->GetDatiBase().intestazione1, QStringLiteral("Company Ltd"));
        QCOMPARE(read->GetDatiBase().arrotonda.GetDecimals(), 3);
        QCOMPARE(read->GetDatiBase().arrotonda.GetRoundingType(), 1);
        QCOMPARE(read->GetDatiBase().LangCurrent().name(), QStringLiteral("en_US"));
        QCOMPARE(read->GetVersioneUltimoSalvataggio(), CProgrVersion::GetCurrentVersionString());
        QCOMPARE(read->GetRigaListRiservata(3)->count(), qint64(1));
        QCOMPARE(read->GetRigaListRiservata(3)->at(0).CampoDatiGet(1), QStringLiteral("reserved"));
        QVERIFY(read->HasSysKeyTable());
        QString kept;
        QVERIFY(read->SysKey_GetValue(kept, QStringLiteral("PREFERITI"), QStringLiteral("A"), QStringLiteral("B")));
        QCOMPARE(kept, QStringLiteral("kept"));
        // Tables: the one kept neither way is not in the file.
        QVERIFY(read->GetTabDati(100));
        QVERIFY(read->GetTabDati(160));
        QVERIFY(!read->GetTabDati(150));

        const ZDTabDati *a = read->GetTabDati(100);
        QCOMPARE(a->GetHeader(), QStringLiteral("Chart of accounts"));
        QCOMPARE(a->GetDescrizione(), QStringLiteral("All accounts"));
        QCOMPARE(a->GetAttribute(3), QStringLiteral("unit attribute"));
        QCOMPARE(a->GetNrCampoChiave(), 1011);
        QCOMPARE(a->GetOrdine(), 100);
        QCOMPARE(a->GetVisteList().count(), 2);
        QCOMPARE(a->GetVisteList().GetDefaultNrVista(), 12);
        QCOMPARE(a->GetVisteList().attributi.CampoDatiGet(2), QStringLiteral("views attribute"));
        const ColonnaList v1 = a->GetVisteList().ColonnaListGet(1);
        const ColonnaList v12 = a->GetVisteList().ColonnaListGet(12);
        QCOMPARE(v12.visibile, false);
        QCOMPARE(v1.nomeVista, QStringLiteral("Base"));
        QVERIFY(v1.defStampa.orizzontale);
        QCOMPARE(v1.defStampa.zoom, -80);
        QCOMPARE(v1.defStampa.margineSin, qint64(150));
        QVERIFY(v1.defStampa.stGriglia);
        QVERIFY(v1.defStampa.stAsScreen);
        QCOMPARE(v1.defStampa.testoProgr2, QStringLiteral("title 2"));
        QCOMPARE(v1.defStampa.testoUlteriore, QStringLiteral("further"));
        TipoColonna amount;
        QVERIFY(v1.NcdGetColonna(1020, amount));
        QCOMPARE(amount.formato, QStringLiteral("#,##0.00"));
        QVERIFY(amount.userProtetto);
        QVERIFY(amount.excludeFromPrint);
        QCOMPARE(amount.GetAttribute(101), QStringLiteral("period"));
        QCOMPARE(amount.defCampo.tipoValore, qint32(TVC_Importo));
        QCOMPARE(amount.defCampo.valMin, QStringLiteral("-100"));
        QCOMPARE(amount.defCampo.maxLunghezza, 20);

        const RigaList *rows = a->GetRigaList();
        QCOMPARE(rows->count(), qint64(3));
        const TipoRiga &r = rows->at(1);
        QCOMPARE(r.CampoDatiGet(1011), QStringLiteral("101"));
        QString formula;
        r.FormulaGet(1020, formula);
        QCOMPARE(formula, QStringLiteral("1+1"));
        QCOMPARE(r.cc3.CampoDatiGet(2), QStringLiteral("third"));
        QCOMPARE(r.cc4.CampoDatiGet(5), QStringLiteral("fourth"));
        QCOMPARE(r.protezione, 1);
        QCOMPARE(r.stile, 4);
        QCOMPARE(r.tipoErrore, 2);
        QVERIFY(r.nuovaPagina);
        QCOMPARE(r.tipoRiga, 2);
        QCOMPARE(r.riservato1, 8);
        QCOMPARE(r.riservato2, 9);
        QCOMPARE(a->GetRigaListEsempi()->count(), qint64(1));
        // A table kept by structure only comes back without rows.
        QCOMPARE(read->GetTabDati(160)->GetRigaList()->count(), qint64(0));

        // Writing what was read and reading it again changes nothing but the
        // row numbers that every read hands out anew.
        const QString second = m_dir.filePath("second.qv3");
        const QString third = m_dir.filePath("third.qv3");
        QVERIFY(!writeBytes(*read, second).isEmpty());
        auto again = readDocument(second, &ok);
        QVERIFY(ok);
        QVERIFY(!writeBytes(*again, third).isEmpty());
        const QStringList b = records(second, true);
        QVERIFY(b.size() > 40);
        QCOMPARE(records(third, true), b);
        QVERIFY(records(third, false) != records(second, false));
    }

    void rowsAreNumberedAnewOnReading()
    {
        auto doc = newDocument();
        ZDTabDati *t = addTable(*doc, 100, true, true);
        for (qint64 n : {7, 9, 12}) {
            TipoRiga row;
            row.nrUnico = n;
            row.CampoDatiSet(1, QString::number(n));
            t->GetRigaList()->AddRiga(row, false);
        }
        t->GetRigaList()->SetNrUnicoCounter(12);
        const QString path = m_dir.filePath("numbers.qv3");
        QVERIFY(!writeBytes(*doc, path).isEmpty());
        bool ok = false;
        auto read = readDocument(path, &ok);
        QVERIFY(ok);
        const RigaList *rows = read->GetTabDati(100)->GetRigaList();
        QCOMPARE(rows->count(), qint64(3));
        QCOMPARE(rows->at(0).nrUnico, qint64(13));
        QCOMPARE(rows->at(1).nrUnico, qint64(14));
        QCOMPARE(rows->at(2).nrUnico, qint64(15));
        QCOMPARE(rows->at(2).CampoDatiGet(1), QStringLiteral("12"));
        QCOMPARE(rows->GetNrUnicoCounter(), qint64(15));
    }

    // Regression: a stored counter at the top of the range made the new
    // numbers of the rows overflow.
    void hugeStoredCounterStaysInRange()
    {
        auto doc = newDocument();
        ZDTabDati *t = addTable(*doc, 100, true, true);
        for (int i = 0; i < 2; ++i)
            t->GetRigaList()->AddRiga(TipoRiga(), true);
        t->GetRigaList()->SetNrUnicoCounter(std::numeric_limits<qint64>::max());
        const QString path = m_dir.filePath("counter.qv3");
        QVERIFY(!writeBytes(*doc, path).isEmpty());
        bool ok = false;
        auto read = readDocument(path, &ok);
        QVERIFY(ok);
        const RigaList *rows = read->GetTabDati(100)->GetRigaList();
        QVERIFY(rows->at(0).nrUnico > 0);
        QCOMPARE(rows->at(1).nrUnico, rows->at(0).nrUnico + 1);
    }

    void storedDefaultsOnReading()
    {
        auto doc = newDocument();
        ZDTabDati *t = addTable(*doc, 100, true, true);
        TipoVisteList views;
        ColonnaList view;
        view.nrVista = 1;
        view.defStampa.pageBreak = false;
        TipoColonna c = column(QStringLiteral("Amount"), 1020, TVC_Importo);
        c.defCampo.arrotonda = CArrotonda(4, 2);
        view.ColonnaInsertAt(c, 0);
        views.ColonnaListSet(view);
        t->SetVisteList(views);
        const QString path = m_dir.filePath("defaults.qv3");
        QVERIFY(!writeBytes(*doc, path).isEmpty());
        bool ok = false;
        auto read = readDocument(path, &ok);
        QVERIFY(ok);
        const ColonnaList v = read->GetTabDati(100)->GetVisteList().ColonnaListGet(1);
        // A false page break is not stored and reads back as on.
        QVERIFY(v.defStampa.pageBreak);
        TipoColonna back;
        QVERIFY(v.NcdGetColonna(1020, back));
        QCOMPARE(back.defCampo.arrotonda.GetDecimals(), 4);
        QCOMPARE(back.defCampo.arrotonda.GetRoundingType(), TipoDefCampo(TVC_Importo).arrotonda.GetRoundingType());
    }

    void languagesFromNumbers()
    {
        // A base-data group with the language numbers only.
        const QString path = m_dir.filePath("languages.bin");
        {
            TipoFileParsec file(path);
            QVERIFY(file.Open(TipoFile::ModeWrite, TipoFile::AccessBinary));
            QVERIFY(file.WriteStruControl(1103));
            file.IncLivello();
            ContCampo cc;
            cc.CampoDatiSetli(30, LanguageDll::LocaleToLangId(QLocale(QLocale::German)));
            cc.CampoDatiSetli(31, LanguageDll::LocaleToLangId(QLocale(QLocale::French)));
            QVERIFY(file.WriteStru(cc, 1));
            file.DecLivello();
            QVERIFY(file.WriteStru(9999));
            QVERIFY(file.Close());
        }
        TipoFileParsec file(path);
        QVERIFY(file.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        QVERIFY(file.ReadNextStru());
        StorageType reader(file, nullptr);
        DatiBaseCartella d;
        QVERIFY(reader.DatiReadVersion500(d));
        QCOMPARE(file.CurrentId(), 9999);
        QCOMPARE(d.LangIdCurrent(), LanguageDll::LocaleToLangId(QLocale(QLocale::German)));
        QCOMPARE(d.LangCreation().language(), QLocale::French);
        QCOMPARE(d.LangCreationDesiderata().language(), QLocale::French);
    }

    void cutFileFails_data()
    {
        QTest::addColumn<int>("cutFromEnd");
        QTest::newRow("end marker partly") << 1;
        QTest::newRow("end marker") << 10;
        QTest::newRow("inside the last table") << 40;
        QTest::newRow("half") << -2;
        QTest::newRow("header only") << -1;
    }
    void cutFileFails()
    {
        QFETCH(int, cutFromEnd);
        auto doc = richDocument();
        const QString path = m_dir.filePath("cut.qv3");
        QByteArray bytes = writeBytes(*doc, path);
        if (cutFromEnd == -1)
            bytes.truncate(100);
        else if (cutFromEnd == -2)
            bytes.truncate(bytes.size() / 2);
        else
            bytes.chop(cutFromEnd);
        putBytes(path, bytes);
        bool ok = true;
        readDocument(path, &ok);
        QVERIFY(!ok);
    }

    // What another writer of the format may write, or this program's own
    // file with a group or record left out, is read as the format's reading
    // rule reads it: an absent group leaves its object as it was, an
    // unknown or deeper record is skipped, fields are taken in any order,
    // numbers in any decimal form. Each stream starts from books this
    // program wrote; the accounts table (type 100) has three rows.
    void streamsOfTheFormatOpen_data()
    {
        QTest::addColumn<QString>("change");
        for (const char *change :
             {"print layout without records 10 to 13", "print layout group absent", "application-type group absent",
              "base data group absent", "reserved row lists absent", "view list absent",
              "record deeper than its group's content", "unknown record at the group's depth",
              "numbers as 0 and with leading zeros", "fields in descending order", "field of no text",
              "row opened by a marker", "row list without its list record", "table written by hand",
              "empty row list of an unknown kind", "record at depth 127", "record at depth 128",
              "record at depth 200", "record at depth 255", "another group's data record at a group's depth"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void streamsOfTheFormatOpen()
    {
        QFETCH(QString, change);
        const QString path = m_dir.filePath("format.qv3");
        QVector<Rec> st;
        const QByteArray written = writeRecords(*richDocument(), path, st);
        // The accounts table: its data-unit record, its group, its rows.
        const auto [unit, table, tableEnd, rowList] = accountsIn(st);
        QVERIFY(unit > 0);
        QCOMPARE(st[table].id, 1111);
        QVERIFY(rowList > 0);
        const int row1 = find(st, 1103, 3, rowList);
        const int row2 = find(st, 1103, 3, row1 + 1);
        QVERIFY(row1 > 0 && row2 > 0);
        const int layout = find(st, 1111, 4, table);
        QVERIFY(layout > 0 && layout < tableEnd);

        qint64 rows = 3;
        if (change == QLatin1String("print layout without records 10 to 13")) {
            for (int i = groupEnd(st, layout) - 1; i > layout; --i)
                if (st[i].id >= 10 && st[i].id <= 13)
                    st.remove(i);
        } else if (change == QLatin1String("print layout group absent")) {
            st.remove(layout, groupEnd(st, layout) - layout);
        } else if (change == QLatin1String("application-type group absent")) {
            const int at = find(st, 1115, 1);
            st.remove(at, groupEnd(st, at) - at);
        } else if (change == QLatin1String("base data group absent")) {
            const int at = find(st, 1103, 1);
            st.remove(at, groupEnd(st, at) - at);
        } else if (change == QLatin1String("reserved row lists absent")) {
            for (int at = find(st, 1102, 1); at >= 0; at = find(st, 1102, 1))
                st.remove(at, groupEnd(st, at) - at);
        } else if (change == QLatin1String("view list absent")) {
            const int at = find(st, 1106, 2, table);
            st.remove(at, groupEnd(st, at) - at);
        } else if (change == QLatin1String("record deeper than its group's content")) {
            st.insert(row2 + 2, rec(5, 2, {{1011, QStringLiteral("deeper")}}));
            st.insert(unit + 1, rec(4, 1, {{1, QStringLiteral("160")}}));
        } else if (change == QLatin1String("unknown record at the group's depth")) {
            st.insert(row2 + 2, rec(4, 77, {{1011, QStringLiteral("unknown")}}));
            st.insert(row2, rec(3, 1200, {{1, QStringLiteral("x")}}));
        } else if (change == QLatin1String("numbers as 0 and with leading zeros")) {
            Rec &r2 = st[row2 + 1];
            QCOMPARE(r2.field(5), QStringLiteral("4"));
            r2.set(5, QStringLiteral("004"));
            r2.set(3, QStringLiteral("01"));
            st[row1 + 1].set(7, QStringLiteral("0"));
            st[row1 + 1].set(3, QStringLiteral("0"));
            st[unit].set(1, QStringLiteral("0100"));
        } else if (change == QLatin1String("fields in descending order")) {
            for (Rec *r : {&st[row2 + 1], &st[row2 + 2], &st[unit]})
                std::reverse(r->fields.begin(), r->fields.end());
        } else if (change == QLatin1String("field of no text")) {
            st[row2 + 2].fields.prepend({1030, QString()});
            st[row2 + 2].fields.append({1040, QString()});
        } else if (change == QLatin1String("row opened by a marker")) {
            st[row1].fields.clear();
            st[row1].payload = false;
        } else if (change == QLatin1String("row list without its list record")) {
            QCOMPARE(st[rowList + 1].id, 1);
            st.remove(rowList + 1);
        } else if (change == QLatin1String("empty row list of an unknown kind")) {
            // Nothing of it can be lost: one among the document's lists and
            // one in the accounts table, each without rows.
            const int after = groupEnd(st, rowList);
            st.insert(after, rec(3, 1, {{2, QStringLiteral("4")}, {3, QStringLiteral("7")}}));
            st.insert(after, control(2, 1102));
            QCOMPARE(st.last().id, 9999);
            st.insert(st.size() - 1, control(1, 1102));
            st.insert(st.size() - 1, rec(2, 1, {{3, QStringLiteral("9")}}));
        } else if (change == QLatin1String("another group's data record at a group's depth")) {
            // Only openers and the end marker are known in every group: a
            // data record is known by its number in its own group alone
            // (13 of a print layout, 5 of a row, 3 of a row in a view list,
            // a view and a data unit).
            const int views = find(st, 1106, 2, table);
            const int view = find(st, 1104, 3, views);
            QVERIFY(views > 0 && view > 0);
            st.insert(view + 2, rec(4, 5, {{1, QStringLiteral("x")}}));
            st.insert(views + 2, rec(3, 13, {{1, QStringLiteral("x")}}));
            st.insert(views + 2, rec(3, 3, {{1, QStringLiteral("x")}}));
            st.insert(unit + 1, rec(3, 6, {{1, QStringLiteral("x")}}));
        } else if (change.startsWith(QLatin1String("record at depth "))) {
            // The depth is one unsigned byte: any depth below a group's
            // content belongs to it and is skipped, at the rows' level and
            // at the document's (a row opener there is refused: see
            // rowsSkippedAsDeeperAreRefused).
            const int depth = change.mid(16).toInt();
            st.insert(row2 + 2, rec(depth, 2, {{1011, QStringLiteral("deeper")}}));
            st.insert(row2, rec(depth, 1200, {{9999, QStringLiteral("1200")}}));
            st.insert(find(st, 1103, 1), rec(depth, 1, {{1, QStringLiteral("160")}}));
        } else {
            // A table of type 170 as the format's tables describe it, with
            // only the records a table needs: no attribute records, no
            // example rows, no print layout, no field type, rows without
            // their own record.
            const QVector<Rec> hand = {
                control(1, 1111),
                control(2, 1110),
                rec(3, 1, {{1, QStringLiteral("170")}, {2, QStringLiteral("Hand")}, {3, QStringLiteral("Hand")},
                           {10, QStringLiteral("1")}, {11, QStringLiteral("1")}}),
                rec(2, 1, {{1, QStringLiteral("1")}}),
                control(2, 1102),
                rec(3, 1, {{1, QStringLiteral("2")}, {2, QStringLiteral("2")}, {3, QStringLiteral("1")}}),
                control(3, 1103),
                rec(4, 2, {{1, QStringLiteral("a")}}),
                control(3, 1103),
                rec(4, 2, {{1, QStringLiteral("b")}}),
                control(2, 1106),
                rec(3, 1, {{1, QStringLiteral("1")}}),
                control(3, 1104),
                rec(4, 1, {{1, QStringLiteral("Base")}, {2, QStringLiteral("1")}, {3, QStringLiteral("1")}}),
                control(4, 1105),
                rec(5, 1, {{1, QStringLiteral("Name")}, {10, QStringLiteral("1")}, {12, QStringLiteral("1")}}),
            };
            QCOMPARE(st.last().id, 9999);
            for (const Rec &r : hand)
                st.insert(st.size() - 1, r);
        }
        const QByteArray bytes = bytesOf(written, st);
        QVERIFY(bytes != written);
        putBytes(path, bytes);
        bool ok = false;
        auto read = readDocument(path, &ok);
        QVERIFY2(ok, "a stream the format allows was refused");
        QVERIFY(messageTexts().isEmpty());
        const ZDTabDati *accounts = read->GetTabDati(100);
        QVERIFY(accounts);
        const ColonnaList base = accounts->GetVisteList().ColonnaListGet(1);
        if (change == QLatin1String("print layout without records 10 to 13")) {
            QVERIFY(base.defStampa.intestTab1.isEmpty());
            QVERIFY(base.defStampa.testoProgr2.isEmpty());
            QVERIFY(base.defStampa.testoUlteriore.isEmpty());
            QVERIFY(base.defStampa.orizzontale);
            QCOMPARE(base.defStampa.margineSin, 150);
        } else if (change == QLatin1String("print layout group absent")) {
            QCOMPARE(base.defStampa.zoom, DefStruTabStampa().zoom);
            QVERIFY(!base.defStampa.orizzontale);
            TipoColonna amount;
            QVERIFY(base.NcdGetColonna(1020, amount));
            QVERIFY(amount.excludeFromPrint);
        } else if (change == QLatin1String("base data group absent")) {
            // The document also keeps its base data among its system keys,
            // from which they are taken after reading.
            QCOMPARE(read->GetDatiBase().intestazione1, QStringLiteral("Company Ltd"));
            QCOMPARE(read->GetDatiBase().arrotonda.GetDecimals(), 3);
        } else if (change == QLatin1String("reserved row lists absent")) {
            QCOMPARE(read->GetRigaListRiservata(3)->count(), qint64(0));
        } else if (change == QLatin1String("view list absent")) {
            // The views of a new table: not those of the file.
            QVERIFY(!accounts->GetVisteList().VistaExist(12));
            TipoColonna amount;
            QVERIFY(!base.NcdGetColonna(1020, amount));
        } else if (change == QLatin1String("numbers as 0 and with leading zeros")) {
            QCOMPARE(accounts->GetRigaList()->at(1).stile, 4);
            QCOMPARE(accounts->GetRigaList()->at(1).protezione, 1);
            QCOMPARE(accounts->GetRigaList()->at(0).protezione, 0);
            QCOMPARE(accounts->GetRigaList()->at(0).tipoErrore, 0);
        } else if (change == QLatin1String("field of no text")) {
            QVERIFY(!accounts->GetRigaList()->at(1).ccValori.IsCampoDatiUsed(1030));
        } else if (change == QLatin1String("row list without its list record")) {
            // Without its record a table's list is taken as the table's rows.
            QCOMPARE(accounts->GetRigaListEsempi()->count(), qint64(1));
            QCOMPARE(accounts->GetRigaList()->count(), rows);
            QCOMPARE(accounts->GetRigaList()->at(0).CampoDatiGet(1011), QStringLiteral("100"));
        } else if (change == QLatin1String("empty row list of an unknown kind")) {
            QCOMPARE(accounts->GetRigaListEsempi()->count(), qint64(1));
            QCOMPARE(read->GetRigaListRiservata(3)->count(), qint64(1));
        } else if (change.startsWith(QLatin1String("record at depth "))) {
            QCOMPARE(read->GetStartTable(), 103);
        } else if (change == QLatin1String("table written by hand")) {
            const ZDTabDati *hand = read->GetTabDati(170);
            QVERIFY(hand);
            QCOMPARE(hand->GetName(), QStringLiteral("Hand"));
            QCOMPARE(hand->GetRigaList()->count(), qint64(2));
            QCOMPARE(hand->GetRigaList()->at(1).CampoDatiGet(1), QStringLiteral("b"));
            const ColonnaList view = hand->GetVisteList().ColonnaListGet(1);
            QCOMPARE(view.nomeVista, QStringLiteral("Base"));
            TipoColonna name;
            QVERIFY(view.NcdGetColonna(1, name));
            QCOMPARE(name.nomeCampo, QStringLiteral("Name"));
            QVERIFY(view.defStampa.pageBreak);
        }
        // What every change leaves as it was: the accounts' rows and cells.
        QCOMPARE(accounts->GetRigaList()->count(), rows);
        if (rows > 0) {
            QCOMPARE(accounts->GetRigaList()->at(1).CampoDatiGet(1011), QStringLiteral("101"));
            QCOMPARE(accounts->GetRigaList()->at(1).CampoDatiGet(1020), QStringLiteral("1.50"));
            QString formula;
            QVERIFY(accounts->GetRigaList()->at(1).FormulaGet(1020, formula));
            QCOMPARE(formula, QStringLiteral("1+1"));
        }

        // The same file with the rows left in the mapping, as a query
        // reads it, with a cell noted on the way and searched.
        OpzioniLettura lettura;
        lettura.righeNelFile = true;
        lettura.cercato = QStringLiteral("102");
        std::unique_ptr<ZelCartella> inFile(StorageType::LeggiCartella(path, QString(), true, lettura));
        QVERIFY2(inFile, "refused with its rows left in the file");
        const ZDTabDati *inPlace = inFile->GetTabDati(100);
        QCOMPARE(inPlace->count(), rows);
        qint64 pos = -2;
        QVERIFY(inPlace->TrovaRiga(1011, QStringLiteral("102"), pos));
        QCOMPARE(pos, rows > 0 ? qint64(2) : qint64(-1));
        if (change == QLatin1String("table written by hand"))
            QCOMPARE(inFile->GetTabDati(170)->count(), qint64(2));
    }

    // Damage no writer of the format produces: without these checks each
    // damaged file below opened as another document (a group read as
    // another, rows lost, a column renumbered) without a word. A file of a
    // newer sub-version is still read as before.
    void damageNoWriterProducesIsRefused_data()
    {
        QTest::addColumn<QString>("damage");
        for (const char *damage : {"control names another id", "control names its id with an extra digit",
                                   "row count one less", "number field made a letter", "payload flag cleared",
                                   "payload flag on a marker", "number field made a minus sign alone",
                                   "number field made a plus sign alone", "row's number field made a sign alone",
                                   "a table after the end marker"})
            QTest::newRow(damage) << QString::fromLatin1(damage);
    }
    void damageNoWriterProducesIsRefused()
    {
        QFETCH(QString, damage);
        auto doc = richDocument();
        const QString path = m_dir.filePath("written-form.qv3");
        const QByteArray written = writeBytes(*doc, path);
        const QVector<OnDisk> recs = recordsOnDisk(written);
        // The accounts' second row: its group, list record, values and
        // formulas records.
        int formulas = -1;
        for (int i = 3; i < recs.size() && formulas < 0; ++i)
            if (recs[i].id == 3 && recs[i - 1].id == 2 && recs[i - 2].id == 1 && recs[i - 3].id == 1103)
                formulas = i;
        QVERIFY(formulas > 0);
        const OnDisk &values = recs[formulas - 1];
        const OnDisk &rowControl = recs[formulas - 3];
        QCOMPARE(values.field(1011), QStringLiteral("101"));
        int list = -1;
        for (int i = 0; i < recs.size() && list < 0; ++i)
            if (recs[i].id == 1 && recs[i].field(1) == QLatin1String("3") && recs[i].field(3) == QLatin1String("1"))
                list = i;
        QVERIFY(list > 0);
        // The first column's own record: its column number (field 10).
        int column = -1;
        for (int i = 1; i < recs.size() && column < 0; ++i)
            if (recs[i].id == 1 && recs[i - 1].id == 1105 && !recs[i].field(10).isEmpty()
                && recs[i].field(12) == QLatin1String("1"))
                column = i;
        QVERIFY(column > 0);
        const auto entryOf = [](const OnDisk &r, int ncd) {
            for (const OnDisk::Entry &e : r.entries)
                if (e.ncd == ncd)
                    return e.at;
            return -1;
        };

        QByteArray bytes = written;
        if (damage == QLatin1String("control names another id")) {
            QCOMPARE(rowControl.field(9999), QStringLiteral("1103"));
            setUnitOnDisk(bytes, rowControl, rowControl.entries[0].at + 3, '2');
        } else if (damage == QLatin1String("control names its id with an extra digit")) {
            QVector<Rec> st = streamOf(written);
            st[formulas - 3].set(9999, QStringLiteral("11030"));
            bytes = bytesOf(written, st);
        } else if (damage == QLatin1String("row count one less")) {
            setUnitOnDisk(bytes, recs[list], recs[list].entries[0].at, '2');
        } else if (damage == QLatin1String("number field made a letter")) {
            // "1011" read as "q011": no number, taken as column 0.
            const QChar first = recs[column].field(10).at(0);
            setUnitOnDisk(bytes, recs[column], entryOf(recs[column], 10), first.unicode() ^ 0x40);
        } else if (damage == QLatin1String("number field made a minus sign alone")
                   || damage == QLatin1String("number field made a plus sign alone")) {
            // "1011" read as "-" or "+": no number, taken as column 0.
            QVector<Rec> st = streamOf(written);
            st[column].set(10, damage.contains(QLatin1String("minus")) ? QStringLiteral("-") : QStringLiteral("+"));
            bytes = bytesOf(written, st);
        } else if (damage == QLatin1String("row's number field made a sign alone")) {
            // The second row's style, 4, read as "-".
            QVector<Rec> st = streamOf(written);
            QCOMPARE(st[formulas - 2].field(5), QStringLiteral("4"));
            st[formulas - 2].set(5, QStringLiteral("-"));
            bytes = bytesOf(written, st);
        } else if (damage == QLatin1String("a table after the end marker")) {
            // The accounts table once more, after the end: its rows would
            // be left out.
            QVector<Rec> st = streamOf(written);
            const int table = accountsIn(st).table;
            QVERIFY(table > 0);
            st += groupAt(st, table);
            bytes = bytesOf(written, st);
        } else if (damage == QLatin1String("payload flag cleared")) {
            bytes[values.offset + 3] = 0;
        } else {
            QCOMPARE(recs.last().id, 9999);
            bytes[recs.last().offset + 3] = 1;
        }
        QVERIFY(bytes != written);
        putBytes(path, bytes);
        bool ok = true;
        readDocument(path, &ok);
        QVERIFY2(!ok, "the damaged file was read");
        QVERIFY(!StorageType::LeggiCartella(path, QString()));
        QCOMPARE(messageTexts(), QStringList(AppMsg(AppMsg::ERR_FILENONVALIDO).translate()));
        {
            // With the rows left in the mapping, as a query reads them.
            OpzioniLettura lettura;
            lettura.righeNelFile = true;
            QVERIFY(!std::unique_ptr<ZelCartella>(StorageType::LeggiCartella(path, QString(), false, lettura)));
        }

        // The undamaged file, and the damaged one as a newer sub-version
        // would have written it, are read.
        putBytes(path, written);
        readDocument(path, &ok);
        QVERIFY(ok);
        if (damage == QLatin1String("payload flag cleared"))
            return; // its payload reads as no record at all in any version
        patchHeader(bytes, 16, 1);
        putBytes(path, bytes);
        readDocument(path, &ok);
        QVERIFY(ok);
    }

    // A row list that holds rows is never opened as fewer rows: one whose
    // kind the reader cannot place, or one that would replace a list of its
    // kind read before it, refuses the file, whatever its sub-version.
    void rowsWithoutAPlaceAreRefused_data()
    {
        QTest::addColumn<QString>("change");
        for (const char *change :
             {"table rows of another kind", "document list without its list record",
              "document list of another kind", "example rows without their list record",
              "second list of rows in a table", "second document list of one kind"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void rowsWithoutAPlaceAreRefused()
    {
        QFETCH(QString, change);
        const QString path = m_dir.filePath("no-place.qv3");
        QVector<Rec> st;
        const QByteArray written = writeRecords(*richDocument(), path, st);
        const auto [unit, table, tableEnd, rowList] = accountsIn(st);
        QVERIFY(unit > 0);
        const int examples = listOfKind(st, 2, QStringLiteral("2"), table, tableEnd);
        const int reserved = listOfKind(st, 1, QStringLiteral("3"));
        QVERIFY(examples > 0 && rowList > 0 && reserved > 0);
        QCOMPARE(st[reserved + 1].field(1), QStringLiteral("1"));

        if (change == QLatin1String("table rows of another kind")) {
            st[rowList + 1].set(3, QStringLiteral("7"));
        } else if (change == QLatin1String("document list without its list record")) {
            st.remove(reserved + 1);
        } else if (change == QLatin1String("document list of another kind")) {
            st[reserved + 1].set(3, QStringLiteral("6"));
        } else if (change == QLatin1String("example rows without their list record")) {
            st.remove(examples + 1);
        } else if (change == QLatin1String("second list of rows in a table")) {
            insertAt(st, rowList, groupAt(st, rowList));
        } else {
            insertAt(st, reserved, groupAt(st, reserved));
        }
        QByteArray bytes = bytesOf(written, st);
        QVERIFY(bytes != written);
        for (const quint32 subVersion : {0u, 1u}) {
            patchHeader(bytes, 16, subVersion);
            putBytes(path, bytes);
            ToolMgr::msgMgr->ClearList(true);
            bool ok = true;
            readDocument(path, &ok);
            QVERIFY2(!ok, "opened with rows left out");
            QVERIFY(!std::unique_ptr<ZelCartella>(StorageType::LeggiCartella(path, QString())));
            QVERIFY(messageTexts().contains(AppMsg(AppMsg::ERR_FILENONVALIDO).translate()));
            OpzioniLettura lettura;
            lettura.righeNelFile = true;
            QVERIFY2(!std::unique_ptr<ZelCartella>(StorageType::LeggiCartella(path, QString(), false, lettura)),
                     "opened with rows left out, its rows left in the file");
        }
    }

    // A depth byte hit by one flipped bit moves a row list's own record,
    // or a whole list, where the reader skips deeper records: the rows it
    // skipped there would be gone at the next save. Every read mode refuses
    // such a file.
    void rowsSkippedAsDeeperAreRefused_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("levelFlip");
        QTest::newRow("list record one level up") << QStringLiteral("list record") << 1;
        QTest::newRow("list record two levels up") << QStringLiteral("list record") << 2;
        QTest::newRow("list record one level deeper") << QStringLiteral("list record") << 4;
        QTest::newRow("row list one level deeper") << QStringLiteral("row list") << 1;
        QTest::newRow("row list two levels deeper") << QStringLiteral("row list") << 4;
        QTest::newRow("row deeper") << QStringLiteral("row") << 4;
        QTest::newRow("row's records two levels deeper") << QStringLiteral("row content") << 4;
        for (const int depth : {127, 128, 200, 255})
            QTest::newRow(qPrintable(QStringLiteral("row opener at depth %1").arg(depth)))
                << QStringLiteral("row at depth") << depth;
        // Content that starts deeper than its opener and goes on above
        // that depth: what follows would be skipped by the enclosing group.
        QTest::newRow("row's first record one level deeper") << QStringLiteral("row's first record") << 1;
        QTest::newRow("row's first record two levels deeper") << QStringLiteral("row's first record") << 2;
        QTest::newRow("view's first record one level deeper") << QStringLiteral("view's first record") << 1;
    }
    void rowsSkippedAsDeeperAreRefused()
    {
        QFETCH(QString, what);
        QFETCH(int, levelFlip);
        auto doc = richDocument();
        const QString path = m_dir.filePath("deeper.qv3");
        const QByteArray written = writeBytes(*doc, path);
        QVector<Rec> st = streamOf(written);
        int list = -1;
        for (int i = 0; i < st.size() && list < 0; ++i)
            if (st[i].id == 1 && st[i].level == 3 && st[i].field(1) == QLatin1String("3")
                && st[i].field(3) == QLatin1String("1"))
                list = i;
        QVERIFY(list > 0);
        QCOMPARE(st[list - 1].id, 1102);
        QCOMPARE(st[list + 1].id, 1103);
        if (what == QLatin1String("list record")) {
            st[list].level ^= levelFlip;
        } else if (what == QLatin1String("row list")) {
            st[list - 1].level ^= levelFlip;
        } else if (what == QLatin1String("row")) {
            // The last row's opener sinks below its content: the row's
            // records go to the row before it, its opener is skipped.
            int last = list + 1;
            for (int i = list + 1; i < groupEnd(st, list - 1); ++i)
                if (st[i].id == 1103 && st[i].level == 3)
                    last = i;
            st[last].level ^= levelFlip;
        } else if (what == QLatin1String("row at depth")) {
            st.insert(list + 1, control(levelFlip, 1103));
        } else if (what == QLatin1String("row's first record")) {
            QCOMPARE(st[list + 2].level, 4);
            QCOMPARE(st[list + 3].level, 4);
            st[list + 2].level += levelFlip;
        } else if (what == QLatin1String("view's first record")) {
            const int view = find(st, 1104, 3, list);
            QVERIFY(view > 0);
            QCOMPARE(st[view + 1].level, 4);
            QCOMPARE(st[view + 2].level, 4);
            st[view + 1].level += levelFlip;
        } else {
            // A row opener among a row's records, two levels below them:
            // where the row reader skips records.
            QCOMPARE(st[list + 2].level, 4);
            st.insert(list + 3, control(4 + levelFlip / 2, 1103));
        }
        const QByteArray bytes = bytesOf(written, st);
        QVERIFY(bytes != written);
        putBytes(path, bytes);
        bool ok = true;
        readDocument(path, &ok);
        QVERIFY2(!ok, "read without the rows it skipped");
        QVERIFY(!std::unique_ptr<ZelCartella>(StorageType::LeggiCartella(path, QString())));
        OpzioniLettura lettura;
        lettura.righeNelFile = true;
        QVERIFY2(!std::unique_ptr<ZelCartella>(StorageType::LeggiCartella(path, QString(), false, lettura)),
                 "read without the rows it skipped, its rows left in the file");
        lettura.cercato = QStringLiteral("101");
        QVERIFY(!std::unique_ptr<ZelCartella>(StorageType::LeggiCartella(path, QString(), false, lettura)));
    }

    // A table whose keeps-rows flag was lost in its file but whose group
    // holds its rows: it keeps them, and a save writes them again.
    void rowsOfATableWithItsFlagOffAreKept_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::newRow("flag 0") << QStringLiteral("0");
        QTest::newRow("flag absent") << QString();
    }
    void rowsOfATableWithItsFlagOffAreKept()
    {
        QFETCH(QString, flag);
        const QString path = m_dir.filePath("flag-off.qv3");
        QVector<Rec> st;
        const QByteArray written = writeRecords(*richDocument(), path, st);
        const int unit = unitRecordOf(st, QStringLiteral("100"));
        QVERIFY(unit > 0);
        QCOMPARE(st[unit].field(10), QStringLiteral("1"));
        if (flag.isEmpty()) {
            for (int f = 0; f < st[unit].fields.size(); ++f)
                if (st[unit].fields[f].first == 10)
                    st[unit].fields.remove(f);
        } else {
            st[unit].set(10, flag);
        }
        putBytes(path, bytesOf(written, st));
        for (const bool inFile : {false, true}) {
            const std::unique_ptr<ZelCartella> read = readWith(path, inFile);
            QVERIFY(read);
            QCOMPARE(read->GetTabDati(100)->count(), qint64(3));
            const QString again = m_dir.filePath(inFile ? "flag-off-again-in-file.qv3" : "flag-off-again.qv3");
            QVERIFY(StorageType::ScriviCartella(*read, again));
            std::unique_ptr<ZelCartella> back(StorageType::LeggiCartella(again, QString()));
            QVERIFY(back);
            QCOMPARE(back->GetTabDati(100)->GetRigaList()->count(), qint64(3));
            QVERIFY(back->GetTabDati(100)->IsSaveData());
        }
    }

    // The keeps-rows flag of a table lost in its file while its group holds
    // rows: the table is read as a writer that set that flag wrote it, so
    // it keeps its rows and is shown, as every table read with its rows
    // kept (the shown flag follows the stored keeps-rows flag); its other
    // flags stay as read. No file can hold a table that keeps its rows but
    // is hidden: read that way, the table was written with the flag of kept
    // rows alone, came back shown from its next opening, and was written
    // again otherwise. Read, write, read, write gives the same records.
    void keptRowsRepairReadsAsAWriterOfTheFlagWrote_data()
    {
        QTest::addColumn<bool>("structure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("structure kept, shown flag stored") << true << QStringLiteral("1");
        QTest::newRow("structure kept, shown flag absent") << true << QString();
        QTest::newRow("structure not kept, shown flag stored") << false << QStringLiteral("1");
        QTest::newRow("structure not kept, shown flag absent") << false << QString();
    }
    void keptRowsRepairReadsAsAWriterOfTheFlagWrote()
    {
        QFETCH(bool, structure);
        QFETCH(QString, shown);
        auto doc = richDocument();
        doc->GetTabDati(100)->SetTabProtetta(true);
        const QString path = m_dir.filePath("repair-flags.qv3");
        QVector<Rec> st;
        const QByteArray written = writeRecords(*doc, path, st);
        const int unit = unitRecordOf(st, QStringLiteral("100"));
        QVERIFY(unit > 0);
        QCOMPARE(st[unit].field(10), QStringLiteral("1"));
        QVector<QPair<int, QString>> fields;
        for (const auto &f : st[unit].fields)
            if (f.first != 10 && f.first != 11 && f.first != 12)
                fields.append(f);
        if (structure)
            fields.append({11, QStringLiteral("1")});
        if (!shown.isEmpty())
            fields.append({12, shown});
        st[unit].fields = fields;
        putBytes(path, bytesOf(written, st));
        const auto flagsOf = [](const ZelCartella &read) {
            const ZDTabDati *accounts = read.GetTabDati(100);
            return QVector<bool>{accounts->IsSaveData(), accounts->IsVisible(), accounts->IsSaveStructure(),
                                 accounts->IsTabProtetta()};
        };
        const QVector<bool> expected{true, true, structure, true};
        for (const bool inFile : {false, true}) {
            const std::unique_ptr<ZelCartella> read = readWith(path, inFile);
            QVERIFY(read);
            QCOMPARE(read->GetTabDati(100)->count(), qint64(3));
            QCOMPARE(flagsOf(*read), expected);
            const QString second = m_dir.filePath(inFile ? "repair-second-in-file.qv3" : "repair-second.qv3");
            const QString third = m_dir.filePath(inFile ? "repair-third-in-file.qv3" : "repair-third.qv3");
            QVERIFY(StorageType::ScriviCartella(*read, second));
            const std::unique_ptr<ZelCartella> again = readWith(second, inFile);
            QVERIFY(again);
            QCOMPARE(again->GetTabDati(100)->count(), qint64(3));
            QCOMPARE(flagsOf(*again), expected);
            QVERIFY(StorageType::ScriviCartella(*again, third));
            // The same records, but for the row numbers every read hands
            // out anew.
            const QStringList once = records(second, true);
            QVERIFY(once.size() > 40);
            QCOMPARE(records(third, true), once);
            const QVector<Rec> written = streamOf(ZelTest::fileBytes(third));
            const int unitWritten = unitRecordOf(written, QStringLiteral("100"));
            QVERIFY(unitWritten > 0);
            QCOMPARE(written[unitWritten].field(10), QStringLiteral("1"));
            QCOMPARE(written[unitWritten].field(12), QStringLiteral("1"));
        }
    }

    // A record the reader knows (a group's opener, the end marker) met in a
    // group where no writer of the format puts it: read where it is, it
    // would be skipped with all it holds (the rows of a row list turned
    // into a views list by four flipped bits were skipped, and the next save
    // wrote the table without them), or read as a second copy in the first
    // one's place. A current file holding one is refused in every read
    // mode; the same bytes marked as a newer sub-version are read as the
    // record layer allows, as before.
    void knownRecordsWhereNoWriterPutsThemAreRefused_data()
    {
        QTest::addColumn<QString>("change");
        for (const char *change :
             {"row list turned into a views list", "row in a views list", "row in a view", "row in a column",
              "row in a data unit", "row in a print layout", "row in a field type", "row in the base data",
              "table in a row", "row list in a row", "view in a row",
              "views list in a row list", "view in a table", "column in a views list", "column in a table",
              "print layout in a column", "field type in a view", "data unit in the document",
              "views list in the document", "view in the document", "end marker in a table",
              "application-type group in a table", "second views list in a table",
              "second data unit in a table", "second print layout in a view", "second field type in a column",
              "second base data group", "second application-type group", "second list of rows in a table",
              "second document list of one kind", "view below an unknown record of a table",
              "table below an unknown record of the document", "end marker below a table's record",
              "column below a view's record"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void knownRecordsWhereNoWriterPutsThemAreRefused()
    {
        QFETCH(QString, change);
        const QString path = m_dir.filePath("misplaced.qv3");
        QVector<Rec> st;
        const QByteArray written = writeRecords(*richDocument(), path, st);
        const auto [unit, table, tableEnd, rowList] = accountsIn(st);
        QVERIFY(unit > 0);
        QCOMPARE(st[table].id, 1111);
        QVERIFY(rowList > 0);
        const int row = find(st, 1103, 3, rowList);
        const int views = find(st, 1106, 2, table);
        const int view = find(st, 1104, 3, views);
        const int layout = find(st, 1111, 4, view);
        const int column = find(st, 1105, 4, view);
        const int fieldType = find(st, 1110, 5, column);
        const int baseData = find(st, 1103, 1);
        const int appGroup = find(st, 1115, 1);
        const int firstList = find(st, 1102, 1);
        QVERIFY(row > 0 && views > 0 && view > 0 && layout > 0 && column > 0 && fieldType > 0 && baseData > 0
                && appGroup > 0 && firstList > 0);
        QCOMPARE(st[firstList + 1].field(3), QStringLiteral("1"));
        QCOMPARE(st[firstList + 1].field(1), QString()); // no rows
        const int end = st.size() - 1;
        QCOMPARE(st[end].id, 9999);
        // A row with its records, opened at the level given.
        const auto rowAt = [](int level) {
            return QVector<Rec>{control(level, 1103), rec(level + 1, 1, {{5, QStringLiteral("1")}}),
                                rec(level + 1, 2, {{1011, QStringLiteral("lost")}})};
        };

        if (change == QLatin1String("row list turned into a views list")) {
            // Three bits of the opener's id and one of its check text.
            QCOMPARE(st[rowList].field(9999), QStringLiteral("1102"));
            st[rowList].id = 1106;
            st[rowList].set(9999, QStringLiteral("1106"));
        } else if (change == QLatin1String("row in a views list")) {
            insertAt(st, views + 2, rowAt(3));
        } else if (change == QLatin1String("row in a view")) {
            insertAt(st, view + 2, rowAt(4));
        } else if (change == QLatin1String("row in a column")) {
            insertAt(st, column + 2, rowAt(5));
        } else if (change == QLatin1String("row in a data unit")) {
            insertAt(st, unit + 1, rowAt(3));
        } else if (change == QLatin1String("row in a print layout")) {
            insertAt(st, layout + 2, rowAt(5));
        } else if (change == QLatin1String("row in a field type")) {
            insertAt(st, fieldType + 2, rowAt(6));
        } else if (change == QLatin1String("row in the base data")) {
            insertAt(st, baseData + 2, rowAt(2));
        } else if (change == QLatin1String("table in a row")) {
            insertAt(st, row + 2, {control(4, 1111), control(5, 1110), rec(6, 1, {{1, QStringLiteral("170")}})});
        } else if (change == QLatin1String("row list in a row")) {
            insertAt(st, row + 2, {control(4, 1102), rec(5, 1, {{3, QStringLiteral("1")}})});
        } else if (change == QLatin1String("view in a row")) {
            insertAt(st, row + 2, {control(4, 1104), rec(5, 1, {{1, QStringLiteral("Lost")}, {2, QStringLiteral("40")}})});
        } else if (change == QLatin1String("views list in a row list")) {
            insertAt(st, rowList + 2, {control(3, 1106), rec(4, 1, {{1, QStringLiteral("1")}})});
        } else if (change == QLatin1String("view in a table")) {
            insertAt(st, views, {control(2, 1104), rec(3, 1, {{1, QStringLiteral("Lost")}, {2, QStringLiteral("40")}})});
        } else if (change == QLatin1String("column in a views list")) {
            insertAt(st, views + 2, {control(3, 1105), rec(4, 1, {{1, QStringLiteral("Lost")}, {10, QStringLiteral("1030")}})});
        } else if (change == QLatin1String("column in a table")) {
            insertAt(st, views, {control(2, 1105), rec(3, 1, {{1, QStringLiteral("Lost")}, {10, QStringLiteral("1030")}})});
        } else if (change == QLatin1String("print layout in a column")) {
            insertAt(st, column + 2, {control(5, 1111), rec(6, 1, {{1, QStringLiteral("2100")}})});
        } else if (change == QLatin1String("field type in a view")) {
            insertAt(st, view + 2, {control(4, 1110), rec(5, 1, {{3, QStringLiteral("2")}})});
        } else if (change == QLatin1String("data unit in the document")) {
            insertAt(st, end, {control(1, 1110), rec(2, 1, {{1, QStringLiteral("170")}})});
        } else if (change == QLatin1String("views list in the document")) {
            insertAt(st, end, {control(1, 1106), rec(2, 1, {{1, QStringLiteral("1")}})});
        } else if (change == QLatin1String("view in the document")) {
            insertAt(st, end, {control(1, 1104), rec(2, 1, {{1, QStringLiteral("Lost")}, {2, QStringLiteral("40")}})});
        } else if (change == QLatin1String("end marker in a table")) {
            insertAt(st, views, {rec(2, 9999)});
        } else if (change == QLatin1String("application-type group in a table")) {
            insertAt(st, views, {rec(2, 1115), rec(3, 1)});
        } else if (change == QLatin1String("second views list in a table")) {
            insertAt(st, views, groupAt(st, views));
        } else if (change == QLatin1String("second data unit in a table")) {
            insertAt(st, unit - 1, groupAt(st, unit - 1));
        } else if (change == QLatin1String("second print layout in a view")) {
            insertAt(st, layout, groupAt(st, layout));
        } else if (change == QLatin1String("second field type in a column")) {
            insertAt(st, fieldType, groupAt(st, fieldType));
        } else if (change == QLatin1String("second base data group")) {
            insertAt(st, baseData, groupAt(st, baseData));
        } else if (change == QLatin1String("second application-type group")) {
            insertAt(st, appGroup, groupAt(st, appGroup));
        } else if (change == QLatin1String("second list of rows in a table")) {
            // An empty one before the table's list of rows.
            insertAt(st, rowList, {control(2, 1102), rec(3, 1, {{3, QStringLiteral("1")}})});
        } else if (change == QLatin1String("second document list of one kind")) {
            insertAt(st, firstList, {control(1, 1102), rec(2, 1, {{3, QStringLiteral("1")}})});
        } else if (change == QLatin1String("view below an unknown record of a table")) {
            insertAt(st, views, {rec(2, 1200, {{1, QStringLiteral("x")}}), control(3, 1104),
                           rec(4, 1, {{1, QStringLiteral("Lost")}, {2, QStringLiteral("40")}})});
        } else if (change == QLatin1String("table below an unknown record of the document")) {
            insertAt(st, end, {rec(1, 1200, {{1, QStringLiteral("x")}}), control(2, 1111), control(3, 1110),
                         rec(4, 1, {{1, QStringLiteral("170")}, {10, QStringLiteral("1")}})});
        } else if (change == QLatin1String("end marker below a table's record")) {
            const int tableRecord = groupEnd(st, unit - 1);
            QCOMPARE(st[tableRecord].id, 1);
            QCOMPARE(st[tableRecord].level, 2);
            insertAt(st, tableRecord + 1, {rec(3, 9999)});
        } else {
            insertAt(st, view + 2, {control(5, 1105), rec(6, 1, {{1, QStringLiteral("Lost")}, {10, QStringLiteral("1030")}})});
        }
        QByteArray bytes = bytesOf(written, st);
        QVERIFY(bytes != written);
        putBytes(path, bytes);
        bool ok = true;
        readDocument(path, &ok);
        QVERIFY2(!ok, "read with a known record where no writer puts it");
        QVERIFY(!std::unique_ptr<ZelCartella>(StorageType::LeggiCartella(path, QString())));
        QCOMPARE(messageTexts(), QStringList(AppMsg(AppMsg::ERR_FILENONVALIDO).translate()));
        OpzioniLettura lettura;
        lettura.righeNelFile = true;
        QVERIFY2(!std::unique_ptr<ZelCartella>(StorageType::LeggiCartella(path, QString(), false, lettura)),
                 "read with its rows left in the file");
        lettura.cercato = QStringLiteral("101");
        QVERIFY2(!std::unique_ptr<ZelCartella>(StorageType::LeggiCartella(path, QString(), false, lettura)),
                 "read with its rows left in the file and searched");
        OpzioniLettura flusso;
        flusso.soloFlusso = true;
        QVERIFY2(!std::unique_ptr<ZelCartella>(StorageType::LeggiCartella(path, QString(), false, flusso)),
                 "read as a stream only");

        // A newer sub-version may put records where this one does not:
        // its file is read as before.
        patchHeader(bytes, 16, 1);
        putBytes(path, bytes);
        readDocument(path, &ok);
        QVERIFY2(ok, "a newer sub-version's file was refused");
        lettura.cercato.clear();
        QVERIFY(std::unique_ptr<ZelCartella>(StorageType::LeggiCartella(path, QString(), false, lettura)));
    }

    // The application-type group is the type's own part: what it holds
    // means what that type says, and the reader skips it whole, whatever
    // records it holds (ids of this reader's groups among them). Nothing
    // in it is a row of the document: the file opens with every row, in
    // every read mode, and saves again with them.
    void applicationTypeGroupIsSkippedWhole_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("views list opener") << QStringLiteral("views list opener");
        QTest::newRow("row") << QStringLiteral("row");
        QTest::newRow("row list with a row") << QStringLiteral("row list with a row");
        QTest::newRow("table") << QStringLiteral("table");
        QTest::newRow("end marker") << QStringLiteral("end marker");
        QTest::newRow("its own opener") << QStringLiteral("its own opener");
        QTest::newRow("views list opener, deeper") << QStringLiteral("views list opener, deeper");
    }
    void applicationTypeGroupIsSkippedWhole()
    {
        QFETCH(QString, content);
        const QString path = m_dir.filePath("app-group.qv3");
        QVector<Rec> st;
        const QByteArray written = writeRecords(*richDocument(), path, st);
        const int appGroup = find(st, 1115, 1);
        QVERIFY(appGroup > 0);
        QCOMPARE(groupEnd(st, appGroup), appGroup + 2);
        QVector<Rec> inside;
        if (content == QLatin1String("views list opener"))
            inside = {control(2, 1106), rec(3, 1, {{1, QStringLiteral("1")}})};
        else if (content == QLatin1String("row"))
            inside = {control(2, 1103), rec(3, 1, {{5, QStringLiteral("1")}}), rec(3, 2, {{1011, QStringLiteral("own")}})};
        else if (content == QLatin1String("row list with a row"))
            inside = {control(2, 1102), rec(3, 1, {{1, QStringLiteral("1")}, {3, QStringLiteral("1")}}),
                      control(3, 1103), rec(4, 1), rec(4, 2, {{1011, QStringLiteral("own")}})};
        else if (content == QLatin1String("table"))
            inside = {control(2, 1111), control(3, 1110), rec(4, 1, {{1, QStringLiteral("170")}})};
        else if (content == QLatin1String("end marker"))
            inside = {rec(2, 9999)};
        else if (content == QLatin1String("its own opener"))
            inside = {rec(2, 1115), rec(3, 1)};
        else
            inside = {rec(2, 7, {{1, QStringLiteral("x")}}), control(3, 1106), rec(4, 1, {{1, QStringLiteral("1")}})};
        insertAt(st, appGroup + 2, inside);
        putBytes(path, bytesOf(written, st));
        for (const bool inFile : {false, true}) {
            const std::unique_ptr<ZelCartella> read = readWith(path, inFile);
            QVERIFY2(read, "refused for what its application-type group holds");
            QCOMPARE(read->GetTabDati(100)->count(), qint64(3));
            QCOMPARE(read->GetTabDati(100)->GetRigaListEsempi()->count(), qint64(1));
            QCOMPARE(read->GetRigaListRiservata(3)->count(), qint64(1));
            QVERIFY(!read->GetTabDati(170));
            const QString again = m_dir.filePath(inFile ? "app-group-again-in-file.qv3" : "app-group-again.qv3");
            QVERIFY(StorageType::ScriviCartella(*read, again));
            const std::unique_ptr<ZelCartella> back(StorageType::LeggiCartella(again, QString()));
            QVERIFY(back);
            QCOMPARE(back->GetTabDati(100)->GetRigaList()->count(), qint64(3));
        }
    }

    // The document's first row list comes right after the application-type
    // group: a flipped bit of its opener's depth byte puts the opener inside
    // that group, and its content with it, where the whole group is
    // skipped. The opener is then left with nothing in it, which no writer
    // produces (every group holds at least one record): a current file is
    // refused, rather than read without the list's rows.
    void rowListMovedIntoTheApplicationTypeGroupIsRefused_data()
    {
        QTest::addColumn<int>("depth");
        for (const int depth : {3, 5, 9, 17, 33, 65, 129})
            QTest::newRow(qPrintable(QStringLiteral("depth %1").arg(depth))) << depth;
    }
    void rowListMovedIntoTheApplicationTypeGroupIsRefused()
    {
        QFETCH(int, depth);
        auto doc = richDocument();
        TipoRiga own;
        own.CampoDatiSet(1, QStringLiteral("first list"));
        doc->GetRigaListRiservata(1)->AddRiga(own, true);
        const QString path = m_dir.filePath("app-group-flip.qv3");
        QVector<Rec> st;
        const QByteArray written = writeRecords(*doc, path, st);
        const int appGroup = find(st, 1115, 1);
        QVERIFY(appGroup > 0);
        const int firstList = groupEnd(st, appGroup);
        QCOMPARE(st[firstList].id, 1102);
        QCOMPARE(st[firstList + 1].field(3), QStringLiteral("1"));
        QCOMPARE(st[firstList].level, 1);
        st[firstList].level = depth;
        const QByteArray bytes = bytesOf(written, st);
        putBytes(path, bytes);
        for (const bool inFile : {false, true})
            QVERIFY2(!readWith(path, inFile), "read without the rows of the document's first list");
    }

    // A save whose new file its own reader would refuse, or that would hold
    // fewer rows than the document, gives up: the old file stays as it was,
    // the step before the replacement (the backup copy) does not run, and
    // no temporary file is left.
    void saveNeverReplacesByAFileThatDoesNotReadBack()
    {
        GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, &creaNeedsTable100);
        const auto restore = qScopeGuard(
            [] { GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, &creaReadable); });
        auto doc = richDocument();
        QDir folder(m_dir.filePath("readback"));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString path = folder.filePath("books.qv3");
        QVERIFY(StorageType::ScriviCartella(*doc, path));
        const QByteArray before = ZelTest::fileBytes(path);
        QVERIFY(!before.isEmpty());
        // The table's flags lost in memory: the writer leaves it out, and
        // its type refuses a file without it.
        doc->GetTabDati(100)->SetSaveData(false);
        doc->GetTabDati(100)->SetSaveStructure(false);
        bool backup = false;
        QVERIFY(!StorageType::ScriviCartella(*doc, path, [&backup](const QString &) { return backup = true; }));
        QVERIFY(!backup);
        QVERIFY(ZelTest::fileBytes(path) == before);
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("books.qv3")});
        // Kept as they were, the document saves.
        doc->GetTabDati(100)->SetSaveData(true);
        doc->GetTabDati(100)->SetSaveStructure(true);
        // The step is handed the very file the save replaced.
        QVERIFY(StorageType::ScriviCartella(*doc, path, [&backup, &before](const QString &replacedFile) {
            backup = ZelTest::fileBytes(replacedFile) == before;
            return true;
        }));
        QVERIFY(backup);
    }

    // A file another program puts in the document's place just after the
    // save's exchange of names (in the step after the replacement, where the
    // backup is made) never stays there: the save fails and says why, the
    // document and its backup as they were. Where the old file cannot go
    // back (the folder made read-only at that moment), the refusal says
    // where it is kept.
    // Another program puts a link to a file of its own, or a file of its
    // own, under the save's temporary name before the books are written:
    // they are written into the save's own file, never through the name,
    // so what the name leads to keeps its bytes, and the save fails with
    // the old books in place.
    void aNameTakenBeforeTheWriteIsNotWrittenThrough_data() { ZelTest::righePiantate(); }
    void aNameTakenBeforeTheWriteIsNotWrittenThrough()
    {
        QFETCH(bool, link);
        auto doc = richDocument();
        const QString folder = m_dir.filePath(link ? QStringLiteral("taken-link") : QStringLiteral("taken-file"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/books.qv3");
        QVERIFY(StorageType::ScriviCartella(*doc, path));
        const QByteArray before = ZelTest::fileBytes(path);
        ZelTest::g_planted = ZelTest::Planted();
        ZelTest::g_planted.victim = folder + QStringLiteral("/victim.txt");
        ZelTest::g_planted.link = link;
        QVERIFY(ZelTest::writeFile(ZelTest::g_planted.victim, "the victim's"));
        DocumentSaveFile::SetDopoAperturaDiProva(ZelTest::plantAtOpen);
        const auto unhook = qScopeGuard([] { DocumentSaveFile::SetDopoAperturaDiProva(nullptr); });
        FileContent replaced;
        int error = 0;
        DocumentSaveFile::Interference met;
        QVERIFY(!StorageType::ScriviCartella(*doc, path, nullptr, &replaced, &error, &met));
        QVERIFY(!ZelTest::g_planted.temp.isEmpty());
        QVERIFY(met.displaced);
        QVERIFY(ZelTest::fileBytes(path) == before);
        QCOMPARE(ZelTest::fileBytes(ZelTest::g_planted.victim), QByteArray("the victim's"));
        if (!link)
            QCOMPARE(ZelTest::fileBytes(ZelTest::g_planted.temp), QByteArray("another program's"));
    }

    void saveNeverLeavesAnotherProgramsFileInPlace_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("the old file back under its name") << false;
        QTest::newRow("the old file cannot go back") << true;
    }
    void saveNeverLeavesAnotherProgramsFileInPlace()
    {
        QFETCH(bool, readOnly);
        auto doc = richDocument();
        const QString parent = m_dir.filePath(readOnly ? QStringLiteral("displaced-ro") : QStringLiteral("displaced"));
        QVERIFY(QDir().mkpath(parent));
        QVERIFY(letAnyUserPass(m_dir.path()));
        QCOMPARE(::chmod(QFile::encodeName(parent).constData(), 0777), 0);
        // Made by whoever saves, who may then take its own rights away.
        const QString folder = parent + QStringLiteral("/own");
        const QString path = folder + QStringLiteral("/books.qv3");
        const QByteArray theirs = ZelTest::documentBytes(500, 0) + "another program's";
        const QByteArray backup = ZelTest::documentBytes(500, 0) + "the backup";
        const auto save = [&]() {
            const QByteArray native = QFile::encodeName(folder);
            if (::mkdir(native.constData(), 0700) != 0 || !StorageType::ScriviCartella(*doc, path)
                || !ZelTest::writeFile(path + QStringLiteral(".bak"), backup))
                return false;
            const QByteArray before = ZelTest::fileBytes(path);
            FileContent replaced;
            int error = 0;
            DocumentSaveFile::Interference met;
            const bool written = StorageType::ScriviCartella(
                *doc, path,
                [&](const QString &) {
                    const QByteArray side = QFile::encodeName(path + QStringLiteral(".theirs"));
                    if (!ZelTest::writeFile(QFile::decodeName(side), theirs)
                        || ::rename(side.constData(), QFile::encodeName(path).constData()) != 0)
                        return false;
                    return !readOnly || ::chmod(native.constData(), 0500) == 0;
                },
                &replaced, &error, &met);
            ::chmod(native.constData(), 0700);
            const QString told =
                WriteRefusal::OfFailure(path, DocumentSaveFile::Replaces::Document, replaced, error, met)
                    .Told(QString());
            bool right = !written && met.displaced && ZelTest::fileBytes(path + QStringLiteral(".bak")) == backup
                && told.contains(QStringLiteral("Another program put a file of its own"));
            if (!readOnly) {
                right = right && met.keptAs.isEmpty() && ZelTest::fileBytes(path) == before
                    && told.contains(QStringLiteral("it was not put under the name, and the old file is back there"));
            } else {
                // The other program's file stays (nothing could move), the
                // old one is kept under the name told, which no clean-up
                // removes.
                right = right && ZelTest::fileBytes(path) == theirs && ZelTest::fileBytes(met.keptAs) == before
                    && told.contains(QDir::toNativeSeparators(met.keptAs))
                    && told.contains(QStringLiteral("it is under the name now"))
                    && DocumentSaveFile::RemoveStale(folder) == 0 && ZelTest::fileBytes(met.keptAs) == before;
            }
            if (!right)
                std::fprintf(stderr, "written %d, displaced %d, kept as \"%s\", told \"%s\"\n", int(written),
                             int(met.displaced), qPrintable(met.keptAs), qPrintable(told));
            return right;
        };
        QVERIFY(readOnly ? runUnprivileged(save) : save());
    }

    // A file of a newer sub-version holding records after the document's
    // end is read without them, and never saved over: its records would be
    // lost. Nor is one without such records: a newer sub-version may also
    // put records inside the groups, where this version skips them. Saved
    // elsewhere, the document saves.
    void newerSubVersionWithRecordsAfterTheEndIsNotSavedOver_data()
    {
        QTest::addColumn<bool>("after");
        QTest::newRow("records after the end") << true;
        QTest::newRow("nothing after the end") << false;
    }
    void newerSubVersionWithRecordsAfterTheEndIsNotSavedOver()
    {
        QFETCH(bool, after);
        auto doc = richDocument();
        QDir folder(m_dir.filePath(after ? "newer-after" : "newer-plain"));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString path = folder.filePath("books.qv3");
        const QByteArray bytes = writeNewerSubVersion(*doc, path, after);
        std::unique_ptr<ZelCartella> read(StorageType::LeggiCartella(path, QString()));
        QVERIFY(read);
        QCOMPARE(read->GetVersioneNonLetta(), after ? QStringLiteral("500.1") : QString());
        ToolMgr::msgMgr->ClearList(true);
        QVERIFY(!read->SalvaInFile(path, true, false));
        QVERIFY(ZelTest::fileBytes(path) == bytes);
        QVERIFY(messageTexts().contains(AppMsg(AppMsg::VERSIONEPIURECENTE).addArg(QStringLiteral("500.1")).translate()));
        QVERIFY(messageTexts().contains(AppMsg(AppMsg::ERR_FILENONSCRIVE).translate()));
        QVERIFY(read->SalvaInFile(folder.filePath("copy.qv3"), true, false));
    }

    // The file of a newer sub-version holding records after the end is
    // refused as the target of a save under every name that leads to it:
    // a linked folder on either side, a hard link, ".." after a linked
    // folder (which leads where the link goes, not where the name seems
    // to). Once the document was saved as another file, that file takes
    // its saves, again and again, while the newer file stays refused. A
    // leading "!" marks a save that must be refused; "*new*" gives the
    // document a new name without saving.
    void newerSubVersionFileIsRefusedUnderAnyName_data()
    {
        QTest::addColumn<QString>("openAs");
        QTest::addColumn<QStringList>("saves");
        QTest::newRow("opened through a linked folder") << "alias/books.qv3" << QStringList{"!real/books.qv3"};
        QTest::newRow("saved through a linked folder") << "real/books.qv3" << QStringList{"!alias/books.qv3"};
        QTest::newRow("saved onto a hard link") << "real/books.qv3" << QStringList{"!real/hard.qv3"};
        QTest::newRow("opened by its hard link") << "real/hard.qv3" << QStringList{"!real/books.qv3"};
        QTest::newRow("up from a linked folder") << "real/books.qv3" << QStringList{"!other/up/../books.qv3"};
        QTest::newRow("saved as a copy, then the copy again")
            << "real/books.qv3" << QStringList{"copy.qv3", "copy.qv3", "alias/../copy.qv3"};
        QTest::newRow("saved as a copy, then back")
            << "alias/books.qv3"
            << QStringList{"copy.qv3", "!real/books.qv3", "!alias/./books.qv3", "!real/hard.qv3", "copy.qv3"};
        QTest::newRow("a new name, then back") << "real/books.qv3" << QStringList{"*new*", "!real/hard.qv3", "fresh.qv3"};
        // Another program puts an ordinary document (of this version) where
        // the newer file was: that name takes saves, as any ordinary
        // document does; the newer file, under its other name, stays refused.
        QTest::newRow("an ordinary document put at its name")
            << "real/books.qv3" << QStringList{"!real/books.qv3", "*ordinary*", "real/books.qv3", "!real/hard.qv3"};
        QTest::newRow("saved as a copy, then an ordinary document put at its name")
            << "real/books.qv3"
            << QStringList{"copy.qv3", "!real/books.qv3", "*ordinary*", "real/books.qv3", "copy.qv3", "!real/hard.qv3"};
    }
    void newerSubVersionFileIsRefusedUnderAnyName()
    {
        QFETCH(QString, openAs);
        QFETCH(QStringList, saves);
        static int n = 0;
        const QDir folder(m_dir.filePath(QStringLiteral("newer-names-%1").arg(++n)));
        QVERIFY(folder.mkpath(QStringLiteral("real/sub")));
        QVERIFY(folder.mkpath(QStringLiteral("other")));
        QVERIFY(QFile::link(folder.filePath("real"), folder.filePath("alias")));
        QVERIFY(QFile::link(folder.filePath("real/sub"), folder.filePath("other/up")));
        const QString path = folder.filePath("real/books.qv3");
        auto doc = richDocument();
        const QByteArray bytes = writeNewerSubVersion(*doc, path);
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(folder.filePath("real/hard.qv3")).constData()),
                 0);

        std::unique_ptr<ZelCartella> read(StorageType::LeggiCartella(folder.filePath(openAs), QString()));
        QVERIFY(read);
        QCOMPARE(read->GetVersioneNonLetta(), QStringLiteral("500.1"));
        bool ordinary = false;
        for (const QString &save : saves) {
            if (save == QLatin1String("*new*")) {
                read->SetNuovoNome();
                continue;
            }
            if (save == QLatin1String("*ordinary*")) {
                // Written beside it and renamed over its name, as another
                // program saves: the hard link keeps the newer file.
                const QString beside = folder.filePath("real/ordinary.tmp");
                writeBytes(*richDocument(), beside);
                QCOMPARE(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()), 0);
                ordinary = true;
                continue;
            }
            const bool refused = save.startsWith(QLatin1Char('!'));
            const QString target = folder.filePath(refused ? save.mid(1) : save);
            ToolMgr::msgMgr->ClearList(true);
            QVERIFY2(read->SalvaInFile(target, true, false) == !refused, qPrintable(save));
            if (refused)
                QVERIFY(messageTexts().contains(AppMsg(AppMsg::ERR_FILENONSCRIVE).translate()));
            else
                QCOMPARE(read->GetNomeFile(), target);
            // The newer file, under both its names (under the one it still
            // has once an ordinary document took the other), is as it was.
            QVERIFY2(ordinary || ZelTest::fileBytes(path) == bytes, qPrintable(save));
            QVERIFY2(ZelTest::fileBytes(folder.filePath("real/hard.qv3")) == bytes, qPrintable(save));
        }
        // What the ordinary document's name took is the books' own save.
        if (ordinary) {
            std::unique_ptr<ZelCartella> saved(StorageType::LeggiCartella(path, QString()));
            QVERIFY(saved);
            QCOMPARE(saved->GetVersioneNonLetta(), QString());
        }
    }

    // The newer sub-version's file is known by what it is, not by the name
    // it had when it was read: renamed, moved or linked anew by another
    // program while its books are open, it is refused as the target of a
    // save under its new name, and stays as it was.
    void newerSubVersionFileIsRefusedAfterAnotherProgramMovedIt_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("target");
        QTest::newRow("renamed") << QStringLiteral("renamed") << QStringLiteral("real/renamed.qv3");
        QTest::newRow("moved to another folder") << QStringLiteral("moved") << QStringLiteral("other/books.qv3");
        QTest::newRow("its folder renamed") << QStringLiteral("folder") << QStringLiteral("moved/books.qv3");
        QTest::newRow("linked anew, its name removed") << QStringLiteral("linked") << QStringLiteral("other/linked.qv3");
        // A new file with the same bytes and times: a move to another disk,
        // "cp -p" and a removal.
        QTest::newRow("moved to another disk") << QStringLiteral("disk") << QStringLiteral("other/books.qv3");
        QTest::newRow("copied with its times kept, then removed")
            << QStringLiteral("disk") << QStringLiteral("real/copied.qv3");
        QTest::newRow("touched and renamed") << QStringLiteral("touch") << QStringLiteral("real/renamed.qv3");
    }
    void newerSubVersionFileIsRefusedAfterAnotherProgramMovedIt()
    {
        QFETCH(QString, move);
        QFETCH(QString, target);
        static int n = 0;
        const QDir folder(m_dir.filePath(QStringLiteral("newer-moved-%1").arg(++n)));
        QVERIFY(folder.mkpath(QStringLiteral("real")));
        QVERIFY(folder.mkpath(QStringLiteral("other")));
        const QString path = folder.filePath("real/books.qv3");
        const QByteArray bytes = writeNewerSubVersion(*richDocument(), path);

        std::unique_ptr<ZelCartella> read(StorageType::LeggiCartella(path, QString()));
        QVERIFY(read);
        QCOMPARE(read->GetVersioneNonLetta(), QStringLiteral("500.1"));
        // Another program moves the file while the books are open.
        if (move == QLatin1String("folder")) {
            QVERIFY(QDir().rename(folder.filePath("real"), folder.filePath("moved")));
        } else if (move == QLatin1String("linked")) {
            QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(folder.filePath(target)).constData()),
                     0);
            QVERIFY(QFile::remove(path));
        } else {
            QVERIFY(ZelTest::moveAsAnotherProgram(move, path, folder.filePath(target)));
        }
        const QString moved = folder.filePath(target);
        QVERIFY(ZelTest::fileBytes(moved) == bytes);
        ToolMgr::msgMgr->ClearList(true);
        QVERIFY2(!read->SalvaInFile(moved, true, false), "saved over the newer file under its new name");
        QVERIFY(messageTexts().contains(AppMsg(AppMsg::ERR_FILENONSCRIVE).translate()));
        QVERIFY(ZelTest::fileBytes(moved) == bytes);
        // Nor does a copy of the books take its place, nor an output of
        // one of their windows.
        QVERIFY(!read->SalvaCopiaFile(moved, true, true, true));
        QVERIFY(ZelTest::fileBytes(moved) == bytes);
        QVERIFY(!CCmdExecute::UscitaAccettabile(moved, read.get()));
        // Saved as another file, the books take saves there, and the newer
        // file stays refused.
        const QString copy = folder.filePath("other/copy.qv3");
        QVERIFY(read->SalvaInFile(copy, true, false));
        QVERIFY(read->SalvaInFile(copy, true, false));
        QVERIFY(!read->SalvaInFile(moved, true, false));
        QVERIFY(!CCmdExecute::UscitaAccettabile(moved, read.get()));
        QVERIFY(ZelTest::fileBytes(moved) == bytes);
    }

    // A save looks at the file it would replace when it replaces it, not at
    // what the books know of it (here nothing: no document was read from
    // it). A document of a newer sub-version or version, which this
    // version does not read whole, one of a version no reader reads, and a
    // file that is no document (a text, a bank statement, a PDF) stay byte
    // for byte as they were, the save refused with its message (the newer
    // version named first), and no output of the books replaces a document
    // either. A file of an older format, which this version reads only by
    // converting it, is replaced, but kept as ".bak" first whatever the
    // backup setting (here: no backup asked).
    // A refusal says why before "Error: saving to disk not possible", both
    // naming the file (reason: the message that says why).
    void saveReplacesOnlyWhatItReadsWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("reason");
        const auto newer = [](const char *version) {
            return AppMsg(AppMsg::VERSIONEPIURECENTE).addArg(QLatin1String(version)).translate();
        };
        const QString noDocument =
            QStringLiteral("File is not a document of this program: saving a document does not replace it.");
        QTest::newRow("a newer sub-version with records after its end")
            << "newer-after" << false << "500.1" << newer("500.1");
        QTest::newRow("a newer sub-version") << "newer" << false << "500.1" << newer("500.1");
        QTest::newRow("a newer version") << "501" << false << "501.0" << newer("501.0");
        QTest::newRow("a version no reader reads") << "200" << false << "200.0" << newer("200.0");
        QTest::newRow("a text") << "text" << false << QString() << noDocument;
        QTest::newRow("a bank statement") << "statement" << false << QString() << noDocument;
        QTest::newRow("a PDF") << "pdf" << false << QString() << noDocument;
        QTest::newRow("a file of version 400") << "400" << true << QString() << QString();
        QTest::newRow("a headerless file of the second generation") << "v2" << true << QString() << QString();
        // Its backup cannot be made (a text lies under that name, which no
        // backup replaces): the older file is not replaced either, and the
        // person learns why after the backup's own message.
        QTest::newRow("a file of version 400 whose backup cannot be made")
            << "400, text backup" << false << QString()
            << "File of a previous version: it is replaced only once it is kept as a backup copy (.bak).";
    }
    void saveReplacesOnlyWhatItReadsWhole()
    {
        QFETCH(QString, kind);
        QFETCH(bool, replaced);
        QFETCH(QString, version);
        QFETCH(QString, reason);
        static int n = 0;
        const QDir folder(m_dir.filePath(QStringLiteral("replaces-%1").arg(++n)));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString path = folder.filePath("target.qv3");
        QByteArray bytes;
        if (kind.startsWith(QLatin1String("newer"))) {
            bytes = writeNewerSubVersion(*richDocument(), path, kind == QLatin1String("newer-after"));
        } else if (kind.at(0).isDigit()) {
            bytes = writeBytes(*richDocument(), path);
            patchHeader(bytes, 12, kind.left(3).toUInt());
        } else if (kind == QLatin1String("v2")) {
            // Its first two records, each a 16-bit id, depth and length.
            bytes = QByteArray::fromHex("5a0400000000010000000000");
        } else if (kind == QLatin1String("statement")) {
            bytes = "Date;Description;Amount\n2026-03-02;Rent;-900.00\n";
        } else if (kind == QLatin1String("pdf")) {
            bytes = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n";
        } else {
            bytes = "Notes of the year\n";
        }
        putBytes(path, bytes);
        const bool document = !version.isEmpty() || kind.startsWith(QLatin1String("400")) || kind == QLatin1String("v2");
        const QString backup = path + QStringLiteral(".bak");
        if (kind.endsWith(QLatin1String("text backup")))
            putBytes(backup, "Notes of the year\n");
        const QByteArray backupBefore = ZelTest::fileBytes(backup);

        auto doc = richDocument();
        ToolMgr::msgMgr->ClearList(true);
        QCOMPARE(doc->SalvaInFile(path, true, false), replaced);
        if (replaced) {
            QVERIFY(ZelTest::fileBytes(path + QStringLiteral(".bak")) == bytes);
            std::unique_ptr<ZelCartella> read(StorageType::LeggiCartella(path, QString()));
            QVERIFY(read);
            QCOMPARE(read->GetTabDati(100)->GetRigaList()->count(), qint64(3));
            return;
        }
        QVERIFY(ZelTest::fileBytes(path) == bytes);
        QVERIFY(ZelTest::fileBytes(backup) == backupBefore);
        QVERIFY(doc->GetNomeFile().isEmpty());
        QVERIFY(messageTexts().contains(AppMsg(AppMsg::ERR_FILENONSCRIVE).translate()));
        if (!version.isEmpty())
            QCOMPARE(messageTexts().first(), AppMsg(AppMsg::VERSIONEPIURECENTE).addArg(version).translate());
        // Why, then that it was not saved, each naming the file; the backup
        // that could not be made is named before them, after what holds its
        // place (a text, which no backup replaces).
        QStringList extras;
        const QStringList texts = messageTexts(&extras);
        QStringList told{reason, AppMsg(AppMsg::ERR_FILENONSCRIVE).translate()};
        QStringList named{path, path};
        if (kind.endsWith(QLatin1String("text backup"))) {
            told = QStringList{AppMsg(AppMsg::ERR_FILENONDOCUMENTO).translate(),
                               AppMsg(AppMsg::ERR_IMPOSSIBILECREAREBILEBAK).translate()}
                + told;
            named = QStringList{backup, backup} + named;
        }
        QCOMPARE(texts, told);
        QCOMPARE(extras, named);
        QCOMPARE(ZelTest::saveLeftovers(folder.path()), QStringList());
        // An output of the books' windows replaces a text, never a document.
        QCOMPARE(CCmdExecute::UscitaAccettabile(path, doc.get()), !document);
        // Saved elsewhere, the books still never go there.
        QVERIFY(doc->SalvaInFile(folder.filePath("books.qv3"), true, false));
        QVERIFY(!doc->SalvaInFile(path, true, false));
        QVERIFY(ZelTest::fileBytes(path) == bytes);
    }

    void damagedFileOpensNoDocument()
    {
        auto doc = richDocument();
        const QString path = m_dir.filePath("damaged.qv3");
        QByteArray bytes = writeBytes(*doc, path);
        bytes.chop(10);
        putBytes(path, bytes);
        QVERIFY(!StorageType::LeggiCartella(path, QString()));
        QCOMPARE(messageTexts(), QStringList(AppMsg(AppMsg::ERR_FILENONVALIDO).translate()));
        QCOMPARE(ToolMgr::msgMgr->GetMessaggio(ToolMgr::msgMgr->GetListaMessaggi().first()).testoAggiuntivo, path);
    }

    void saveAndOpenByPath()
    {
        auto doc = richDocument();
        const QString path = m_dir.filePath("saved.qv3");
        putBytes(path, QByteArray());
        QVERIFY(StorageType::ScriviCartella(*doc, path));
        std::unique_ptr<ZelCartella> read(StorageType::LeggiCartella(path, QString()));
        QVERIFY(read);
        QCOMPARE(read->ReferenceCount(), 1);
        QVERIFY(!read->IsModified());
        QCOMPARE(read->GetNomeFile(), TipoFile::GetNomeFileCompleto(path));
        QCOMPARE(read->GetTabDati(100)->GetRigaList()->count(), qint64(3));
        // A folder that does not exist: nothing is written, nothing reported as done.
        QVERIFY(!StorageType::ScriviCartella(*doc, m_dir.filePath("missing/x.qv3")));
    }

private:
    QTemporaryDir m_dir;
};

} // namespace zt_storagetype

using zt_storagetype::TestStorageType;

ZEL_TEST_GUILESS(TestStorageType)
#include "tst_storagetype.moc"
