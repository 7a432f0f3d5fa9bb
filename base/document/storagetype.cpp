#include "base/document/storagetype.h"

#include "base/messages/apptext.h"
#include "base/document/cartellaappdes.h"
#include "base/data/colonnalist.h"
#include "base/data/defstrutabstampa.h"
#include "base/messages/msgmgr.h"
#include "base/data/rigalist.h"
#include "base/data/stileriga.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/document/zeldataunit.h"
#include "system/cprogrversion.h"
#include "system/languagedll.h"
#include "system/mappedfile.h"
#include "system/documentsavefile.h"
#include "system/filecontent.h"
#include "system/tipofileparsec.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/document/letturagruppo.h"

#include <QFile>
#include <QLocale>
#include <QVarLengthArray>

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace {

// The version texts a test has the writer put in record 2 (see
// SetVersioniScritteDiProva); empty: the writer's own.
QString s_ultimoSalvataggioProva;
QString s_versioneMaxProva;

using LetturaGruppo::Esito;

// Field values: zero integers, false flags and empty texts are not stored.
void setInt(ContCampo &cc, int n, qint64 value)
{
    cc.CampoDatiSetli(n, value);
}

void setFlag(ContCampo &cc, int n, bool value)
{
    if (value)
        cc.CampoDatiSet(n, QStringLiteral("1"));
}

void setText(ContCampo &cc, int n, const QString &text)
{
    cc.CampoDatiSet(n, text);
}

// A number or flag field that was read may hold a text that is no number
// at all. A writer of the format stores integers as decimal text and a true
// flag as "1", but another writer may put "0", a leading zero or a sign:
// those are numbers and are read as such. A letter, or a sign alone, in a
// number field is damage no writer makes; the reader of a current file
// refuses the file (StorageType::next), readers of other versions take it
// as 0, as they always did.

// Whether n 16-bit units, handed one at a time, read as a decimal integer:
// leading blanks, an optional sign, then digits only (a sign alone is no
// number).
template <typename Unit>
bool eNumeroUnita(qsizetype n, Unit unit)
{
    qsizetype i = 0;
    while (i < n && (unit(i) == u' ' || unit(i) == u'\t'))
        ++i;
    if (i < n && (unit(i) == u'-' || unit(i) == u'+'))
        ++i;
    if (i == n)
        return false;
    for (; i < n; ++i)
        if (unit(i) < u'0' || unit(i) > u'9')
            return false;
    return true;
}

bool eNumero(QStringView t)
{
    return eNumeroUnita(t.size(), [t](qsizetype i) { return char16_t(t.at(i).unicode()); });
}

QString getText(const ContCampo &cc, int n)
{
    return cc.CampoDatiGet(n);
}

// The unique-number counter of a list read from a file: a hostile value must
// not make the counter overflow when rows are numbered after it.
qint64 contatoreSicuro(qint64 stored)
{
    const qint64 limit = qint64(1) << 62;
    return stored < 0 ? 0 : (stored > limit ? limit : stored);
}

// Where the row lists of one group go, so that none of their rows is lost:
// a list whose kind the group has no place for, or one that would replace a
// list of its kind read before it in the same group, may only be let go
// when it holds no row. Otherwise the file is refused: opened without them,
// the rows would be gone at the next save. Every writer puts one list of
// each kind a group has a place for: in a current file a second one, even
// empty, is damage (a record hit by flipped bits reads as a list).
class PostiListe
{
public:
    // The kind a table's list takes when the file gives none (its list
    // record, or the record's type field, absent): a table's rows.
    static qint32 TipoInTabella(qint32 stored)
    {
        return stored == RigaList::ListaLibera ? qint32(RigaList::ListaRighe) : stored;
    }
    // Whether a list of this kind and this many rows may take its place
    // (placeable: the group has one for its kind); a list with no place
    // and no row is let go.
    // With onePerKind, a second list of a kind is refused even empty.
    bool Prende(bool placeable, qint32 kind, qint64 rows, bool onePerKind)
    {
        if (!placeable)
            return rows == 0;
        const quint32 bit = kind >= 0 && kind < 32 ? quint32(1) << kind : 0;
        if (m_conRighe & bit)
            return false;
        if (onePerKind && (m_lette & bit))
            return false;
        m_lette |= bit;
        if (rows > 0)
            m_conRighe |= bit;
        return true;
    }

private:
    quint32 m_conRighe = 0; // the kinds already read with rows
    quint32 m_lette = 0; // the kinds already read
};

void avanza(qint64 count)
{
    if (WaitTool *w = ToolMgr::waitTool)
        w->Step(count);
}

void postaMessaggio(AppMsg::TextId id, const QString &arg)
{
    AppMsg text(id);
    text.addArg(arg);
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(text, static_cast<ZelCartella *>(nullptr));
}

} // namespace

// ---------------------------------------------------------------------------
// Header

qint64 StruFileHeader::CalcolaThisCRC() const
{
    return FileContent::HeaderSum(
        {gruppo, sottoTipo, variante, versione, sottoVersione, versioneSistema, lingua, riservato1, riservato2},
        riservati);
}

CartellaAppDes StruFileHeader::GetCartellaAppDes() const
{
    return CartellaAppDes(qint32(gruppo), qint32(sottoTipo), 100);
}

StorageType::StorageType(TipoFileParsec &file, ZelCartella *document, const OpzioniLettura &opzioni)
    : m_file(file)
    , m_cartella(document)
    , m_opzioni(opzioni)
{
    if (document) {
        const CartellaAppDes des = document->GetAppDes();
        m_header.gruppo = des.gruppo;
        m_header.sottoTipo = des.sottoTipo;
        m_header.variante = des.variante;
    }
    m_header.lingua = QLocale::system().language();
}

void StorageType::verificaNumero(const ContCampo &cc, int n)
{
    const std::optional<QStringView> text = ContCampo::IsNcdValid(n) ? cc.FindText(n) : std::nullopt;
    if (text && !eNumero(*text))
        m_numeroNonScritto = true;
}

qint32 StorageType::getInt(const ContCampo &cc, int n)
{
    verificaNumero(cc, n);
    return cc.CampoDatiGeti(n);
}

qint64 StorageType::getLong(const ContCampo &cc, int n)
{
    verificaNumero(cc, n);
    return cc.CampoDatiGetli(n);
}

bool StorageType::getFlag(const ContCampo &cc, int n)
{
    verificaNumero(cc, n);
    return cc.CampoDatiGetli(n) != 0;
}

bool StorageType::getFlag(const ContCampo &cc, int n, bool absent)
{
    verificaNumero(cc, n);
    return cc.FindText(n) ? cc.CampoDatiGetli(n) != 0 : absent;
}

bool StorageType::ReadStuctFileHeader(TipoFileParsec &file, StruFileHeader &header)
{
    if (!file.SeekTo(0))
        return false;
    quint64 numbers[7] = {};
    for (quint64 &n : numbers)
        if (!file.ReadUInt32(n))
            return false;
    if (!file.ReadBytes(header.riservati, StruFileHeader::kReserved))
        return false;
    quint64 r1 = 0, r2 = 0, crc = 0;
    if (!file.ReadUInt32(r1) || !file.ReadUInt32(r2) || !file.ReadUInt32(crc))
        return false;
    header.gruppo = qint64(numbers[0]);
    header.sottoTipo = qint64(numbers[1]);
    header.variante = qint64(numbers[2]);
    header.versione = qint64(numbers[3]);
    header.sottoVersione = qint64(numbers[4]);
    header.versioneSistema = qint64(numbers[5]);
    header.lingua = qint64(numbers[6]);
    header.riservato1 = qint64(r1);
    header.riservato2 = qint64(r2);
    header.checksum = qint64(crc);
    if (header.checksum != header.CalcolaThisCRC())
        return false;
    return file.SeekTo(StruFileHeader::kSize);
}

bool StorageType::WriteStuctFileHeader(TipoFileParsec &file, StruFileHeader &header)
{
    if (!file.SeekTo(0))
        return false;
    header.checksum = header.CalcolaThisCRC();
    const qint64 numbers[7] = {header.gruppo,         header.sottoTipo, header.variante, header.versione,
                               header.sottoVersione, header.versioneSistema, header.lingua};
    for (qint64 n : numbers)
        if (!file.WriteUInt32(quint64(n) & 0xFFFFFFFFu))
            return false;
    if (!file.WriteBytes(header.riservati, StruFileHeader::kReserved))
        return false;
    for (qint64 n : {header.riservato1, header.riservato2, header.checksum})
        if (!file.WriteUInt32(quint64(n) & 0xFFFFFFFFu))
            return false;
    const char filler[20] = {};
    if (!file.WriteBytes(filler, sizeof filler))
        return false;
    return file.SeekTo(StruFileHeader::kSize);
}

bool StorageType::StartRead()
{
    if (!ReadStuctFileHeader(m_file, m_header))
        return false;
    m_file.SetVersione(int(qBound<qint64>(0, m_header.versione, 1 << 30)));
    m_file.SetLivello(0);
    if (!next())
        return false;
    WaitToolAccess progress(TipoFile::GetFileSize(m_file.GetNomeFile()));
    if (!readVersion())
        return false;
    progress.Riuscito();
    return true;
}

bool StorageType::readVersion()
{
    const qint64 v = m_header.versione;
    const qint64 s = m_header.sottoVersione;
    const QString versionText = QStringLiteral("%1.%2").arg(v).arg(s);
    bool ok = false;
    if (v == StruFileHeader::kVersioneCorrente) {
        if (s != 0)
            postaMessaggio(AppMsg::VERSIONEPIURECENTE, versionText);
        ok = DatiReadVersion500_Start();
    }
    if (v == 400) {
        // The file is converted: saving it writes the current format. The
        // reader checks, recalculates and reports the document itself.
        if (!m_cartella)
            return false;
        m_cartella->SetConvertita(true);
        m_cartella->SetModified(true);
        return DatiReadVersion400_Start();
    }
    if ((v == 300 || v == 0) && s == 0) {
        // Read into a document of the file's type, then converted into a
        // new one, which the reader hands back in the old one's place.
        if (!m_cartella)
            return false;
        return DatiReadVersion300_Start();
    }
    if (v > StruFileHeader::kVersioneCorrente)
        postaMessaggio(AppMsg::VERSIONEPIURECENTENUM, versionText);
    if (!ok)
        return false;
    return m_opzioni.soloFlusso || VerifyLettoTuttoDaFile();
}

void StorageType::SetVersioniScritteDiProva(const QString &lastSaved, const QString &highest)
{
    s_ultimoSalvataggioProva = lastSaved;
    s_versioneMaxProva = highest;
}

bool StorageType::StartWrite()
{
    if (!WriteStuctFileHeader(m_file, m_header))
        return false;
    return DatiWriteVersion500();
}

bool StorageType::VerifyLettoTuttoDaFile()
{
    if (!m_cartella || !m_cartella->VerifyLettoTuttoDaFile())
        return false;
    m_cartella->SysKey_SetVaribiliConValoriSysKey();
    m_cartella->VerifyLettoTutto_AggiornaValori();
    return true;
}

ZelCartella *StorageType::LeggiCartella(const QString &path, const QString &password, bool messages,
                                        const OpzioniLettura &opzioni)
{
    bool supported = true;
    std::unique_ptr<ZelCartella> document = leggiDocumento(path, opzioni, supported);
    if (!supported) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_APPNONSUPPORTATA), static_cast<ZelCartella *>(nullptr));
        return nullptr;
    }
    if (!document) {
        if (messages && ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO), path, static_cast<ZelCartella *>(nullptr));
        return nullptr;
    }
    document->SetNomeFile(TipoFile::GetNomeFileCompleto(path));
    if (!document->TestaPassword(password))
        return nullptr;
    if (!document->IsConvertita())
        document->SetModified(false);
    document->ReferenceAdd();
    return document.release();
}

namespace {

// What a save put in its file and must read back: per table written, in the
// writer's order, its type and the rows it keeps (its rows and example
// rows, when it keeps them); then the rows of each of the document's own
// lists.
struct ContenutoScritto
{
    QVector<QPair<quint32, qint64>> tabelle;
    QVector<qint64> riservate;
};

qint64 righeTenute(const ZDTabDati &table)
{
    return table.IsSaveData() ? table.count() + table.GetRigaListEsempi()->count() : 0;
}

ContenutoScritto contenutoScritto(const ZelCartella &doc)
{
    ContenutoScritto c;
    for (int i = 0; i < doc.GetZelDataUnitCount(); ++i)
        if (auto *table = qobject_cast<const ZDTabDati *>(doc.GetZelDataUnitAt(i)))
            if (table->IsSaveData() || table->IsSaveStructure())
                c.tabelle.append({table->GetTipoDataUnit(), righeTenute(*table)});
    for (int t = 1; t <= ZelCartella::kRigheRiservate; ++t)
        c.riservate.append(doc.GetRigaListRiservata(t)->count());
    return c;
}

// Whether the document read back holds every table written, each with at
// least the rows it was written with (tables of one type matched in order:
// the reader may add tables of its own, never take one away), and its own
// lists with theirs.
bool contieneScritto(const ZelCartella &doc, const ContenutoScritto &written)
{
    QHash<quint32, QVector<const ZDTabDati *>> byType;
    for (int i = 0; i < doc.GetZelDataUnitCount(); ++i)
        if (auto *table = qobject_cast<const ZDTabDati *>(doc.GetZelDataUnitAt(i)))
            byType[table->GetTipoDataUnit()].append(table);
    QHash<quint32, int> used;
    for (const auto &t : written.tabelle) {
        const QVector<const ZDTabDati *> &tables = byType.value(t.first);
        const int k = used[t.first]++;
        if (k >= tables.size() || righeTenute(*tables.at(k)) < t.second)
            return false;
    }
    for (int t = 1; t <= ZelCartella::kRigheRiservate; ++t)
        if (doc.GetRigaListRiservata(t)->count() < written.riservate.at(t - 1))
            return false;
    return true;
}

} // namespace

std::unique_ptr<ZelCartella> StorageType::leggiDocumento(const QString &path, const OpzioniLettura &opzioni,
                                                         bool &supported)
{
    supported = true;
    TipoFileParsec file(path);
    if (!file.Open(TipoFile::ModeRead, TipoFile::AccessBinary))
        return nullptr;
    return leggiDocumento(file, opzioni, supported);
}

std::unique_ptr<ZelCartella> StorageType::leggiDocumento(TipoFileParsec &file, const OpzioniLettura &opzioni,
                                                         bool &supported)
{
    supported = true;
    StruFileHeader header;
    if (!ReadStuctFileHeader(file, header))
        return nullptr;
    OpzioniCreaCartella options;
    options.appDes = header.GetCartellaAppDes();
    std::unique_ptr<ZelCartella> document(new ZelCartella(options));
    if (!opzioni.soloFlusso) {
        ZelAction *action = GruppiApplicazioni::CreaZelAction(document.get(), options);
        if (!action) {
            supported = false;
            return nullptr;
        }
        document->SetZelAction(action);
    }
    StorageType reader(file, document.get(), opzioni);
    const bool read = reader.StartRead();
    // An old document may have been rebuilt as a new one while it was read.
    if (reader.GetZelCartella() != document.get())
        document.reset(reader.GetZelCartella());
    if (!read)
        return nullptr;
    file.Close();
    return document;
}

bool StorageType::ScriviCartella(ZelCartella &document, const QString &path,
                                 const std::function<bool(const QString &)> &keepReplaced, FileContent *replaced,
                                 int *error, DocumentSaveFile::Interference *met)
{
    if (replaced)
        *replaced = FileContent();
    if (met)
        *met = DocumentSaveFile::Interference();
    const auto failed = [error](int why) {
        if (error)
            *error = why;
        return false;
    };
    failed(0);
    // The record file writes its bytes once, into a save file beside the
    // document; the finished file then replaces the document in one step.
    // Every write, the flush and the close are checked, and the file must
    // hold every byte written, before it may take the document's place.
    DocumentSaveFile save(path, DocumentSaveFile::Replaces::Document);
    if (!save.Open())
        return failed(save.GetError());
    // Written through the save's own descriptor, never by the name, which
    // another program could have put another file or a link under.
    TipoFileParsec file(save.GetNomeFileTemp());
    if (!file.OpenWritingTo(save.DescrittorePerScrivere()))
        return failed(file.GetErrno());
    // Taken before the writer runs: rows it fails to take from where they
    // lie are then missed in the file, not in the document.
    const ContenutoScritto expected = contenutoScritto(document);
    StorageType writer(file, &document);
    const bool written = writer.StartWrite();
    const qint64 size = file.GetFileOffset();
    const bool closed = file.Close();
    if (!written || !closed || size < 0 || file.GetError() != 0)
        return failed(file.GetErrno());
    // The new file takes the old one's place only once it reads back as
    // the document will be read from it, with every table and row saved:
    // a writer's fault or a flag that left rows out must never cost the
    // old file. It is read through the save's own descriptor: the file
    // written, whatever another program has renamed onto its name since.
    {
        OpzioniLettura asOpened;
        asOpened.righeNelFile = true; // every record is walked and checked, no row is built
        asOpened.soloFlusso = document.GetZelAction() == nullptr;
        bool supported = true;
        TipoFileParsec readBack(save.GetNomeFileTemp());
        if (!readBack.OpenMapping(save.MapWritten()))
            return false;
        const std::unique_ptr<ZelCartella> back = leggiDocumento(readBack, asOpened, supported);
        if (!back || !contieneScritto(*back, expected))
            return false;
    }
    const bool committed = save.CommitIf(size, std::function<bool()>(), [&](const QString &replacedFile) {
        if (replaced)
            *replaced = save.GetReplaced();
        return !keepReplaced || keepReplaced(replacedFile);
    });
    if (replaced)
        *replaced = save.GetReplaced();
    if (met)
        *met = save.GetInterference();
    return committed || failed(save.GetError());
}

// Opens the mapping again at the opening record of the row list.
static bool apriRigheNelFile(const RigheNelFile &source, TipoFileParsec &file)
{
    // The mapping is a sealed copy of the file as it was read, so another
    // program that cuts or rewrites the file cannot change what is read here.
    if (!source.file || !source.file->IsIntact() || !file.OpenMapping(source.file))
        return false;
    file.SetVersione(source.versione);
    return file.SeekTo(source.offset) && file.ReadNextStru() && file.CurrentId() == StorageType::ID_RIGALIST;
}

bool StorageType::LeggiRigheNelFile(const RigheNelFile &source, RigaList &rows)
{
    TipoFileParsec file;
    if (!apriRigheNelFile(source, file))
        return false;
    StorageType reader(file, nullptr);
    reader.GetHeader().versione = source.versione;
    RigaList read;
    if (!reader.DatiReadVersion500(read) || read.count() != source.count)
        return false;
    rows = read;
    return true;
}

bool StorageType::ScorriRigheNelFile(const RigheNelFile &source,
                                     const std::function<bool(qint64, const TipoRiga &)> &visit)
{
    TipoFileParsec file;
    if (!apriRigheNelFile(source, file))
        return false;
    StorageType reader(file, nullptr);
    reader.GetHeader().versione = source.versione;
    qint32 listType = 0;
    qint64 count = 0;
    return reader.DatiScorriVersion500(listType, count, visit);
}

bool StorageType::TrovaRigaNelFile(const RigheNelFile &source, qint32 ncd, const QString &value, qint64 &pos,
                                   TipoRiga &row)
{
    if (source.haTrovate && source.cercato == value && !value.isEmpty()) {
        // Noted on reading: only the row found is read.
        pos = -1;
        const auto found = source.trovate.constFind(ncd);
        if (found == source.trovate.constEnd())
            return true;
        TipoFileParsec file;
        if (!apriRigheNelFile(source, file) || !file.SeekTo(found->offset) || !file.ReadNextStru()
            || file.CurrentId() != ID_RIGA)
            return false;
        StorageType reader(file, nullptr);
        reader.GetHeader().versione = source.versione;
        TipoRiga read;
        if (!reader.DatiReadVersion500(read))
            return false;
        read.nrUnico = found->nrUnico;
        row = read;
        pos = found->pos;
        return true;
    }
    if (source.versione < TipoFileParsec::kVersionRecordHeader) {
        // Records of the older header are not walked in place.
        pos = -1;
        return ScorriRigheNelFile(source, [&](qint64 i, const TipoRiga &r) {
            if (!r.AssertValue(ncd, value))
                return true;
            pos = i;
            row = r;
            return false;
        });
    }
    TipoFileParsec file;
    if (!apriRigheNelFile(source, file))
        return false;
    StorageType reader(file, nullptr);
    reader.GetHeader().versione = source.versione;
    return reader.DatiCercaVersion500(ncd, value, pos, row);
}

// ---------------------------------------------------------------------------
// Helpers of the stream

qint64 StorageType::fileSize() const
{
    return m_file.GetMapping() ? m_file.GetMapping()->Size() : TipoFile::GetFileSize(m_file.GetNomeFile());
}

namespace {

// A file of the current version and sub-version is checked for what no
// writer of the format can produce, and refused on it: a payload flag that
// contradicts the payload, a group opener whose field 9999 names another
// id, a row list whose stored count is not the number of its rows, a
// number field that holds no number, a group's opener or the end marker
// where no writer puts one (Posto). Everything else the format's reading
// rule reads is read: absent groups and records, unknown or deeper
// records, fields in any order, numbers written another way. A newer
// sub-version and the older versions are read as the record layer allows.
bool formaScritta(const StruFileHeader &header, const TipoFileParsec &file)
{
    return header.versione == StruFileHeader::kVersioneCorrente && header.sottoVersione == 0
        && file.GetVersione() == StruFileHeader::kVersioneCorrente;
}

// Whether the text of a group opener's field 9999 names the record's own
// id: a decimal number equal to it. No field 9999 at all (a marker, or an
// opener written without it) contradicts nothing.
bool idContraddetto(std::optional<QStringView> text, int id)
{
    if (!text)
        return false;
    if (!eNumero(*text))
        return true;
    // Leading blanks and a sign, then the digits: a value past any id
    // already contradicts.
    const QStringView t = *text;
    qsizetype i = 0;
    while (t.at(i) == QLatin1Char(' ') || t.at(i) == QLatin1Char('\t'))
        ++i;
    const bool negative = t.at(i) == QLatin1Char('-');
    if (negative || t.at(i) == QLatin1Char('+'))
        ++i;
    qint64 value = 0;
    for (; i < t.size(); ++i) {
        value = value * 10 + (t.at(i).unicode() - '0');
        if (value > 0xFFFFF)
            return true;
    }
    return (negative ? -value : value) != id;
}

// The records the reader knows wherever it meets them: the group openers
// and the end marker, each as one bit (0: an id that opens no group here).
// A data record is known only by its number inside its group; another
// group's data record is an unknown record there, and skipped.
constexpr quint32 bitNoto(int id)
{
    switch (id) {
    case StorageType::ID_CARTELLA: return 1u << 0; // also a row list
    case StorageType::ID_DATIBASE: return 1u << 1; // also a row
    case StorageType::ID_VISTA: return 1u << 2;
    case StorageType::ID_COLONNA: return 1u << 3;
    case StorageType::ID_VISTELIST: return 1u << 4;
    case StorageType::ID_DATAUNIT: return 1u << 5; // also a column's field type
    case StorageType::ID_TABDATI: return 1u << 6; // also a view's print layout
    case StorageType::ID_ZELACTION: return 1u << 7;
    case StorageType::ID_FINE: return 1u << 8;
    default: return 0;
    }
}

template <typename... Ids>
constexpr quint32 bitNoti(Ids... ids)
{
    return (quint32(0) | ... | bitNoto(ids));
}

// A group kind of the stream as this file's writers write it: its opener,
// the known records they put at its content depth (each read by its own
// reader) and, among those, the ones they put there once. In a current
// file any other known record met in the group, at its content depth or
// deeper, is damage no writer produces (a record id or a depth byte hit by
// flipped bits): read where it is, it would be skipped with what it holds,
// or read as a second copy in the place of the first. Row lists have their
// own rule for their kinds (PostiListe).
struct Posto
{
    int apertura;
    quint32 contiene;
    quint32 unaVolta;
    // The application type's own part: its records mean what that type
    // says (the ids of this reader's groups among them), none of them is a
    // row of the document, and the whole group is skipped.
    bool delTipo = false;
};

constexpr Posto kCartella{StorageType::ID_CARTELLA,
                          bitNoti(StorageType::ID_DATIBASE, StorageType::ID_ZELACTION, StorageType::ID_RIGALIST,
                                  StorageType::ID_TABDATI, StorageType::ID_FINE),
                          bitNoti(StorageType::ID_DATIBASE, StorageType::ID_ZELACTION)};
constexpr Posto kDatiBase{StorageType::ID_DATIBASE, 0, 0};
constexpr Posto kZelAction{StorageType::ID_ZELACTION, 0, 0, true};
constexpr Posto kRigaList{StorageType::ID_RIGALIST, bitNoti(StorageType::ID_RIGA), 0};
constexpr Posto kRiga{StorageType::ID_RIGA, 0, 0};
constexpr Posto kTabDati{StorageType::ID_TABDATI,
                         bitNoti(StorageType::ID_DATAUNIT, StorageType::ID_RIGALIST, StorageType::ID_VISTELIST),
                         bitNoti(StorageType::ID_DATAUNIT, StorageType::ID_VISTELIST)};
constexpr Posto kDataUnit{StorageType::ID_DATAUNIT, 0, 0};
constexpr Posto kVisteList{StorageType::ID_VISTELIST, bitNoti(StorageType::ID_VISTA), 0};
constexpr Posto kVista{StorageType::ID_VISTA, bitNoti(StorageType::ID_STAMPA, StorageType::ID_COLONNA),
                       bitNoti(StorageType::ID_STAMPA)};
constexpr Posto kColonna{StorageType::ID_COLONNA, bitNoti(StorageType::ID_DEFCAMPO),
                         bitNoti(StorageType::ID_DEFCAMPO)};
constexpr Posto kDefCampo{StorageType::ID_DEFCAMPO, 0, 0};
constexpr Posto kStampa{StorageType::ID_STAMPA, 0, 0};

bool controlloContraddetto(const TipoFileParsec &file)
{
    return idContraddetto(file.CurrentRecord().FindText(TipoFileParsec::kControlField), file.CurrentId());
}

// The payload flag as every writer of the format sets it: 1 on a record
// with a payload (which is stored complemented), 0 on one without.
bool flagScritto(uchar complement, qint32 length)
{
    return length >= 0 && complement == (length > 0 ? 1 : 0);
}

// Whether a record's payload flag is as written and its payload reads as
// whole entries (number, length in two halves, text) ending exactly at its
// end: what the record layer reads, checked in place.
bool recordCompleto(uchar complement, qint32 length, const uchar *payload)
{
    if (!flagScritto(complement, length))
        return false;
    const auto unit = [payload](qint64 i) {
        return quint16(~(quint16(payload[2 * i]) | (quint16(payload[2 * i + 1]) << 8)));
    };
    qint64 pos = 0;
    while (pos < length) {
        if (length - pos < 3)
            return false;
        const quint32 len = quint32(unit(pos + 1)) | (quint32(unit(pos + 2)) << 16);
        if (qint64(len) > length - pos - 3)
            return false;
        pos += 3 + qint64(len);
    }
    return true;
}

} // namespace

bool StorageType::next()
{
    // Only the end marker may be followed by the end of the file: reading
    // beyond it means the stream was cut short.
    if (!m_file.VerificaMaxOffset(1))
        return false;
    const bool strict = formaScritta(m_header, m_file);
    // A number field the handlers read from the record before this one.
    if (strict && m_numeroNonScritto)
        return false;
    if (!m_file.ReadNextStru())
        return false;
    if (!strict) {
        m_numeroNonScritto = false;
        return true;
    }
    // The payload flag as it lies in the mapping (a regular file is read
    // from one; the record read keeps it only until it is decoded).
    if (const std::shared_ptr<const MappedFile> &map = m_file.GetMapping()) {
        const qint64 at = m_file.CurrentOffset();
        if (at < 0 || at + 10 > map->Size() || !flagScritto(map->Data()[at + 3], m_file.CurrentHeader().length))
            return false;
    }
    return true;
}


void StorageType::reportOffset()
{
    if (WaitTool *w = ToolMgr::waitTool)
        w->SetActualCount(m_file.GetFileOffset());
}

bool StorageType::openGroup(int id)
{
    if (!m_file.WriteStruControl(id))
        return false;
    m_file.IncLivello();
    return true;
}

void StorageType::closeGroup()
{
    m_file.DecLivello();
}

// A group is read only where its opener is current; absent, the object
// keeps its values. In a current file an opener whose field 9999 names
// another id is damage (a record id hit by a flipped bit reads as another
// group's opener), and so is a known record the group's writer never puts
// in it (Posto).
template <typename Handler>
static bool leggiGruppo(TipoFileParsec &file, bool (StorageType::*nextFn)(), StorageType *self, const Posto &posto,
                        Handler handler, bool *fine = nullptr)
{
    if (file.CurrentId() != posto.apertura)
        return true;
    const bool strict = formaScritta(self->GetHeader(), file);
    if (strict && controlloContraddetto(file))
        return false;
    if (posto.delTipo) {
        // Skipped whole, whatever it holds. Only a group opener with
        // nothing in it refuses a current file: no writer makes an empty
        // group, and the opener of the document's first row list, right
        // after this group, lands there when a flipped bit makes its depth
        // byte deeper; its content then follows at this group's depth, and
        // would be skipped with it.
        int aperto = -1; // the level of the opener just met, or -1
        const auto avanti = [&]() {
            if (!(self->*nextFn)())
                return false;
            const int level = file.CurrentLevel();
            if (aperto >= 0 && level <= aperto)
                return false;
            aperto = strict && file.CurrentRecord().FindText(TipoFileParsec::kControlField) ? level : -1;
            return true;
        };
        return LetturaGruppo::Contenuto(file, avanti, [](int, const ContCampo &) { return Esito::Letto; }, fine,
                                        [](int) { return false; }, !strict);
    }
    quint32 visti = 0;
    const auto collocato = [&](int id, const ContCampo &cc) -> Esito {
        if (strict) {
            const quint32 bit = bitNoto(id);
            if (bit & ~posto.contiene)
                return Esito::Errore;
            if (bit & posto.unaVolta & visti)
                return Esito::Errore;
            visti |= bit;
        }
        return handler(id, cc);
    };
    // Every writer puts a group's content one level below its opener: in a
    // current file, content that starts deeper and goes on above that
    // depth (a depth byte hit by a flipped bit) would be skipped, unseen;
    // and a known record below that depth is where no writer puts one.
    return LetturaGruppo::Contenuto(file, [self, nextFn] { return (self->*nextFn)(); }, collocato, fine,
                                    [strict](int id) { return strict && bitNoto(id) != 0; }, !strict);
}

#define LEGGI_GRUPPO(posto, ...) leggiGruppo(m_file, &StorageType::next, this, (posto), __VA_ARGS__)

// ---------------------------------------------------------------------------
// Document group

bool StorageType::DatiWriteVersion500()
{
    if (!m_cartella)
        return false;
    ZelCartella &doc = *m_cartella;
    doc.PasswordPreparaPerSalvataggio();
    m_file.SetLivello(0);
    if (!openGroup(ID_CARTELLA))
        return false;

    ContCampo cc;
    setInt(cc, 1, doc.GetStartTable());
    setInt(cc, 2, doc.GetNrDocumentoUlteriore());
    if (!m_file.WriteStru(cc, 1))
        return false;

    cc = ContCampo();
    setText(cc, 1, doc.GetVersioneCreazione());
    const bool prova = !s_ultimoSalvataggioProva.isEmpty() || !s_versioneMaxProva.isEmpty();
    setText(cc, 2, prova ? s_ultimoSalvataggioProva : CProgrVersion::GetCurrentVersionString());
    setText(cc, 3, prova ? s_versioneMaxProva : CProgrVersion::GetVersionMax(doc.GetVersioneMax()));
    setText(cc, 4, CProgrVersion::GetVersionMaxFileChanged(doc.GetVersioneMaxFile()));
    if (!m_file.WriteStru(cc, 2))
        return false;

    doc.Attributes().CampoDatiVuota(2000);
    if (!m_file.WriteStru(doc.Attributes(), 5))
        return false;

    if (!DatiWriteVersion500(doc.GetDatiBase()))
        return false;
    if (!DatiWriteVersion500(doc.GetZelAction()))
        return false;
    for (int t = 1; t <= ZelCartella::kRigheRiservate; ++t)
        if (!DatiWriteVersion500(*doc.GetRigaListRiservata(t), t))
            return false;

    WaitToolAccess progress(doc.GetZelDataUnitCount());
    for (int i = 0; i < doc.GetZelDataUnitCount(); ++i) {
        if (auto *table = qobject_cast<const ZDTabDati *>(doc.GetZelDataUnitAt(i))) {
            if ((table->IsSaveData() || table->IsSaveStructure()) && !DatiWriteVersion500(*table))
                return false;
        }
        avanza(1);
    }
    if (!m_file.WriteStru(ID_FINE))
        return false;
    closeGroup();
    return true;
}

bool StorageType::DatiReadVersion500_Start()
{
    return m_cartella && DatiReadVersion500();
}

bool StorageType::DatiReadVersion500()
{
    ZelCartella &doc = *m_cartella;
    if (m_file.CurrentId() != ID_CARTELLA)
        return true; // not a document group: the document stays empty
    bool fine = false;
    PostiListe riservate;
    auto handler = [&](int id, const ContCampo &cc) -> Esito {
        switch (id) {
        case 1:
            doc.SetStartTable(getInt(cc, 1));
            doc.SetNrDocumentoUlteriore(getInt(cc, 2));
            return Esito::Letto;
        case 2:
            doc.SetVersioni(getText(cc, 1), getText(cc, 2), getText(cc, 3), getText(cc, 4));
            return Esito::Letto;
        case 5: {
            ContCampo attributes = cc;
            QString last;
            if (doc.GetVersioneUltimoSalvataggio().isEmpty() && attributes.CampoDatiGet(1000, last)
                && !last.isEmpty())
                doc.SetVersioni(doc.GetVersioneCreazione(), last, doc.GetVersioneMax(), doc.GetVersioneMaxFile());
            attributes.CampoDatiVuota(1000);
            attributes.CampoDatiVuota(1001);
            doc.Attributes() = attributes;
            return Esito::Letto;
        }
        case ID_DATIBASE: {
            DatiBaseCartella datiBase = doc.GetDatiBase();
            if (!DatiReadVersion500(datiBase))
                return Esito::Errore;
            doc.DatiBase() = datiBase;
            return Esito::Gruppo;
        }
        case ID_ZELACTION:
            return DatiReadVersion500(doc.GetZelAction()) ? Esito::Gruppo : Esito::Errore;
        case ID_TABDATI: {
            reportOffset();
            // The unit type comes from inside the group: the table starts
            // without one and gets it from its data-unit record.
            std::unique_ptr<ZDTabDati> table(new ZDTabDati(&doc, 0));
            if (!DatiReadVersion500(*table))
                return Esito::Errore;
            ZDTabDati *t = table.release();
            doc.AddZelDataUnit(t);
            if (t->GetTipoDataUnit() == ZelDataUnit::TIPO_SYSKEY && !doc.HasSysKeyTable())
                doc.SysKey_CreateUnit();
            return Esito::Gruppo;
        }
        case ID_FINE:
            // Every writer ends its file with the marker: what follows it in
            // a current file would be left out unread.
            if (m_file.GetFileOffset() != fileSize()) {
                if (formaScritta(m_header, m_file))
                    return Esito::Errore;
                // A newer sub-version may add records there: read without
                // them, the document must not be saved in their file's place.
                if (m_header.sottoVersione != 0)
                    doc.SetVersioneNonLetta(QStringLiteral("%1.%2").arg(m_header.versione).arg(m_header.sottoVersione));
            }
            return Esito::Fine;
        default:
            break;
        }
        if (id == ID_RIGALIST) {
            // The document's own lists are told apart only by their kind:
            // one of no kind it keeps has no place to go.
            RigaList rows;
            if (!DatiReadVersion500(rows))
                return Esito::Errore;
            RigaList *target = doc.GetRigaListRiservata(rows.GetTipoLista());
            if (!riservate.Prende(target != nullptr, rows.GetTipoLista(), rows.count(), formaScritta(m_header, m_file)))
                return Esito::Errore;
            if (target)
                *target = rows;
            return Esito::Gruppo;
        }
        return Esito::Letto;
    };
    // ID_RIGALIST and ID_CARTELLA share their number: the switch above
    // cannot name both, so row lists are handled after it.
    static_assert(int(ID_RIGALIST) == int(ID_CARTELLA), "row lists share the document's group id");
    if (!leggiGruppo(m_file, &StorageType::next, this, kCartella, handler, &fine))
        return false;
    return fine;
}

// ---------------------------------------------------------------------------
// Base data

bool StorageType::DatiWriteVersion500(const DatiBaseCartella &d)
{
    if (!openGroup(ID_DATIBASE))
        return false;
    ContCampo cc;
    setText(cc, 10, d.intestazione1);
    setText(cc, 11, d.intestazione2);
    setInt(cc, 20, d.arrotonda.GetDecimals());
    setText(cc, 21, d.password);
    setInt(cc, 22, d.arrotonda.GetRoundingType());
    setInt(cc, 30, d.LangIdCurrent());
    setInt(cc, 31, d.LangIdCreation());
    setInt(cc, 32, d.LangIdCreationDesiderata());
    setText(cc, 33, d.langCurrent.name());
    setText(cc, 34, d.langCreation.name());
    setText(cc, 35, d.langCreationDesiderata.name());
    if (!m_file.WriteStru(cc, 1))
        return false;
    closeGroup();
    return true;
}

bool StorageType::DatiReadVersion500(DatiBaseCartella &d)
{
    return LEGGI_GRUPPO(kDatiBase, [&](int id, const ContCampo &cc) -> Esito {
        if (id == 1) {
            d.intestazione1 = getText(cc, 10);
            d.intestazione2 = getText(cc, 11);
            d.arrotonda.SetDecimals(getInt(cc, 20));
            d.password = getText(cc, 21);
            d.arrotonda.SetRoundingType(getInt(cc, 22));
            if (cc.FindText(33)) {
                d.SetLangCurrent(QLocale(getText(cc, 33)));
                d.SetLangCreation(QLocale(getText(cc, 34)));
                d.SetLangCreationDesiderata(QLocale(getText(cc, 35)));
            } else {
                d.SetLangCurrent(getInt(cc, 30));
                d.SetLangCreation(getInt(cc, 31));
                const qint32 desired = getInt(cc, 32);
                d.SetLangCreationDesiderata(desired != 0 ? desired : getInt(cc, 31));
            }
        } else if (id == 5) {
            d.varLibereChiave = cc;
        } else if (id == 6) {
            d.varLibereValore = cc;
        }
        return Esito::Letto;
    });
}

// ---------------------------------------------------------------------------
// Application-type part: written empty, skipped on reading

bool StorageType::DatiWriteVersion500(const ZelAction *)
{
    if (!m_file.WriteStru(ID_ZELACTION))
        return false;
    m_file.IncLivello();
    if (!m_file.WriteStru(ContCampo(), 1))
        return false;
    closeGroup();
    return true;
}

bool StorageType::DatiReadVersion500(ZelAction *)
{
    return LEGGI_GRUPPO(kZelAction, [](int, const ContCampo &) { return Esito::Letto; });
}

// ---------------------------------------------------------------------------
// Row lists and rows

bool StorageType::DatiWriteVersion500(const RigaList &rows, qint32 listType)
{
    if (!openGroup(ID_RIGALIST))
        return false;
    ContCampo cc;
    setInt(cc, 1, rows.count());
    setInt(cc, 2, rows.GetNrUnicoCounter());
    setInt(cc, 3, listType);
    if (!m_file.WriteStru(cc, 1))
        return false;
    WaitToolAccess progress(rows.count());
    for (qint64 i = 0; i < rows.count(); ++i) {
        if (!DatiWriteVersion500(rows.at(i)))
            return false;
        avanza(1);
    }
    closeGroup();
    return true;
}

bool StorageType::DatiReadVersion500(RigaList &rows)
{
    if (m_file.CurrentId() == ID_RIGALIST)
        reportOffset();
    // The rows are read into a vector of their own, each moved in as it is
    // complete and numbered as the list would number it, and handed to the
    // list in one piece at the end of the group: no row is copied.
    QVector<TipoRiga> read;
    qint64 stored = 0;
    bool listRecord = false;
    const bool ok = LEGGI_GRUPPO(kRigaList, [&](int id, const ContCampo &cc) -> Esito {
        if (id == 1) {
            listRecord = true;
            rows.SetNrUnicoCounter(contatoreSicuro(getLong(cc, 2)));
            rows.SetTipoLista(getInt(cc, 3));
            // The stored row count reserves the list once. It comes from
            // the file, so it is believed only as far as the bytes left
            // can hold rows (a row takes at least three record headers).
            stored = getLong(cc, 1);
            const qint64 left = fileSize() - m_file.GetFileOffset();
            if (stored > 0 && stored <= left / 30 && stored < std::numeric_limits<int>::max() / 2) {
                read.reserve(int(stored));
            }
            return Esito::Letto;
        }
        if (id == ID_RIGA) {
            if (read.size() % 15 == 0)
                reportOffset();
            TipoRiga row;
            if (!DatiReadVersion500(row))
                return Esito::Errore;
            rows.SetNrUnico(row);
            read.append(std::move(row));
            return Esito::Gruppo;
        }
        return Esito::Letto;
    });
    // Every writer stores the number of rows it writes in the list's
    // record: a current file that holds another number lost rows or gained
    // some. A list without its record has no count to contradict.
    if (ok && listRecord && formaScritta(m_header, m_file) && qint64(read.size()) != stored)
        return false;
    if (ok && !read.isEmpty()) {
        rows.InsertRigheAt(rows.count(), read, false);
        read = QVector<TipoRiga>();
    }
    return ok;
}

bool StorageType::DatiScorriVersion500(qint32 &listType, qint64 &count,
                                       const std::function<bool(qint64, const TipoRiga &)> &visit)
{
    if (m_file.CurrentId() == ID_RIGALIST)
        reportOffset();
    listType = 0;
    count = 0;
    // The same records as DatiReadVersion500(RigaList &) reads, checked the
    // same way, and the rows numbered as the list numbers them.
    qint64 counter = 0;
    return LEGGI_GRUPPO(kRigaList, [&](int id, const ContCampo &cc) -> Esito {
        if (id == 1) {
            counter = contatoreSicuro(getLong(cc, 2));
            listType = getInt(cc, 3);
            return Esito::Letto;
        }
        if (id == ID_RIGA) {
            if (count % 15 == 0)
                reportOffset();
            TipoRiga row;
            if (!DatiReadVersion500(row))
                return Esito::Errore;
            row.nrUnico = ++counter;
            const qint64 pos = count++;
            if (visit && !visit(pos, row))
                return Esito::Fine;
            return Esito::Gruppo;
        }
        return Esito::Letto;
    });
}

// The records of a row list group are the ones DatiReadVersion500(RigaList &)
// reads: from its opening record up to the first record above the level of
// its content. Within them, the list record (id 1) and the rows (ID_RIGA)
// are those at that level; every other record belongs to a row or is
// skipped. The walks below take the records in place in the mapping and
// leave to next() only the few they must read as records: the first of the
// content, the list records and the one that ends the group (or that fails
// to read, so that a damaged file fails as it does when its rows are read).
namespace {

// Whether a record with a complemented payload is a group's control record
// in the form this program writes it: its only field, 9999, holds the
// record's own id. Read in place: decoding every small record of a list
// into a field record was most of the cost of a lookup's walk.
bool controlloInPlace(const TipoFileParsec::RecordInPlace &r)
{
    if (r.header.length < 4 || r.header.length > 10)
        return false;
    const auto unit = [&r](qint64 i) {
        return quint16(~(quint16(r.payload[2 * i]) | (quint16(r.payload[2 * i + 1]) << 8)));
    };
    const quint32 len = quint32(unit(1)) | (quint32(unit(2)) << 16);
    if (unit(0) != TipoFileParsec::kControlField || qint64(len) + 3 != r.header.length)
        return false;
    // The id's decimal digits, written without the C library's formatting:
    // this runs for every record of the rows.
    char digits[8];
    int n = 0;
    const int id = int(r.header.id);
    quint32 rest = id < 0 ? quint32(-qint64(id)) : quint32(id);
    do {
        digits[n++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (id < 0)
        digits[n++] = '-';
    if (n != int(len))
        return false;
    for (int i = 0; i < n; ++i)
        if (unit(3 + i) != quint16(uchar(digits[n - 1 - i])))
            return false;
    return true;
}

// The same, for a record taken in place from the mapping (a row's opener in
// a walk of a row list). Most openers are in the writer's own form, which is
// recognised without decoding the record.
bool controlloContraddettoInPlace(const TipoFileParsec::RecordInPlace &r)
{
    if (controlloInPlace(r))
        return false;
    qint64 from = -1;
    quint32 length = 0;
    // A record whose entries break off is the record layer's to refuse.
    if (!r.FindField(TipoFileParsec::kControlField, from, length) || from < 0)
        return false;
    QString text(int(length), Qt::Uninitialized);
    for (quint32 i = 0; i < length; ++i)
        text[int(i)] = QChar(r.Unit(from + qint64(i)));
    return idContraddetto(QStringView(text), r.header.id);
}

// The number fields of a row's own record (1 to 8), as the row reader
// reads them: whether each present one holds a number, checked in place.
bool numeriRigaInPlace(const TipoFileParsec::RecordInPlace &r)
{
    for (int ncd = 1; ncd <= 8; ++ncd) {
        qint64 from = -1;
        quint32 length = 0;
        if (!r.FindField(ncd, from, length))
            return true; // not a whole record: the record layer refuses it
        if (from >= 0 && !eNumeroUnita(qsizetype(length), [&r, from](qsizetype i) { return char16_t(r.Unit(from + i)); }))
            return false;
    }
    return true;
}

// Notes, row by row, the cells of a row list that hold the text searched
// for: a row's cells are its last values record (id 2) at the level of its
// content, the level of its first record when deeper than the row.
class NotaTrovate
{
public:
    NotaTrovate(const QString *searched, RigheNelFile &source)
        : m_text(searched)
        , m_source(source)
    {
        m_source.haTrovate = m_text != nullptr;
        if (m_text) {
            m_source.cercato = *m_text;
            // The text as a cell of a record lies in the file: 16-bit units,
            // least significant byte first, as stored and complemented.
            for (const QChar c : *m_text) {
                const quint16 u = c.unicode();
                m_plain.append(char(u & 0xFF));
                m_plain.append(char(u >> 8));
                m_complemented.append(char(~u & 0xFF));
                m_complemented.append(char((~u >> 8) & 0xFF));
            }
        }
    }
    bool Active() const { return m_source.haTrovate; }
    // What Content did with a record: its cells compared (and then found in
    // the plain form, or not), or nothing.
    enum class Esito { NonConfrontato, Confrontato, Malformato };
    // Something the notes cannot follow: the rows are walked on searching.
    void GiveUp()
    {
        m_source.haTrovate = false;
        m_source.trovate.clear();
    }
    void Row(qint64 pos, qint64 offset, qint64 nrUnico)
    {
        endRow();
        m_inRow = true;
        m_level = 0;
        m_ended = false;
        m_values = 0;
        m_pos = pos;
        m_offset = offset;
        m_nrUnico = nrUnico;
    }
    // A record at the level of the rows that is not a row ends the row.
    void NotRow() { endRow(); }
    Esito Content(const TipoFileParsec::RecordInPlace &r)
    {
        if (!m_inRow || m_ended)
            return Esito::NonConfrontato;
        const int level = r.header.level;
        if (m_level == 0)
            m_level = level;
        if (level < m_level) {
            m_ended = true;
        } else if (level == m_level && r.header.id == 2) {
            // Compared at once: the walk may read its records into a buffer
            // that the next ones overwrite.
            ++m_values;
            return compare(r) ? Esito::Confrontato : Esito::Malformato;
        }
        return Esito::NonConfrontato;
    }
    void End() { endRow(); }

private:
    // The cells of a values record that hold the text, for the row's end
    // to note (the last values record of a row is the one that counts).
    // False when the payload is not in the plain form this program writes
    // (ascending valid numbers, no empty text, whole entries): the walk then
    // leaves the record to next(), which reads it as the format allows, and
    // the notes give up, so that the search walks the rows instead.
    bool compare(const TipoFileParsec::RecordInPlace &r)
    {
        if (!m_matched.isEmpty())
            m_matched.clear();
        m_malformed = false;
        // The plain form: ascending valid numbers, no empty text, whole
        // entries.
        const qint64 count = r.header.length;
        const quint16 mask = r.header.complement == 1 ? 0xFFFF : 0;
        const uchar *p = r.payload;
        auto unit = [&](qint64 i) { return quint16((quint16(p[2 * i]) | (quint16(p[2 * i + 1]) << 8)) ^ mask); };
        const qsizetype size = m_text->size();
        const char *key = mask ? m_complemented.constData() : m_plain.constData();
        int last = 0;
        qint64 pos = 0;
        while (pos + 3 <= count) {
            const int ncd = unit(pos);
            const quint32 len = quint32(unit(pos + 1)) | (quint32(unit(pos + 2)) << 16);
            if (ncd <= last || !ContCampo::IsNcdValid(ncd) || len == 0 || qint64(len) > count - pos - 3) {
                m_malformed = true;
                return false;
            }
            last = ncd;
            // The searched text was encoded once as the file stores it:
            // a cell is compared byte for byte, never decoded.
            if (qsizetype(len) == size && std::memcmp(p + 2 * (pos + 3), key, size_t(2 * size)) == 0)
                m_matched.append(ncd);
            pos += 3 + qint64(len);
        }
        if (pos != qMax<qint64>(count, 0)) { // a piece of an entry at the end
            m_malformed = true;
            return false;
        }
        return true;
    }
    void endRow()
    {
        if (!m_inRow || !Active())
            return;
        m_inRow = false;
        if (m_values == 0)
            return;
        if (m_values > 1 || m_malformed) {
            GiveUp();
            return;
        }
        for (const int ncd : m_matched)
            if (!m_source.trovate.contains(ncd))
                m_source.trovate.insert(ncd, RigheNelFile::Trovata{m_pos, m_offset, m_nrUnico});
    }

    const QString *m_text;
    RigheNelFile &m_source;
    bool m_inRow = false;
    int m_level = 0;
    bool m_ended = false;
    int m_values = 0;
    QByteArray m_plain;
    QByteArray m_complemented;
    QVarLengthArray<int, 4> m_matched;
    bool m_malformed = false;
    qint64 m_pos = 0;
    qint64 m_offset = 0;
    qint64 m_nrUnico = 0;
};

} // namespace

bool StorageType::contaRigheVersion500(qint32 &listType, RigheNelFile &source)
{
    listType = 0;
    source.count = 0;
    if (m_file.CurrentId() != ID_RIGALIST)
        return true;
    if (formaScritta(m_header, m_file) && controlloContraddetto(m_file))
        return false;
    NotaTrovate notes(m_opzioni.cercato.isEmpty() ? nullptr : &m_opzioni.cercato, source);
    const int openLevel = m_file.CurrentLevel();
    if (!next())
        return false;
    const int depth = m_file.CurrentLevel();
    if (depth <= openLevel)
        return true;
    qint64 &count = source.count;
    qint64 counter = 0;
    qint64 stored = 0;
    bool listRecord = false;
    // The rows left in the file are checked as the row reader reads them:
    // the number fields of each row's own record (id 1 at the level of
    // its content, the level of its first record) must hold numbers.
    // -1: not in a row; 0: a row opened, its content level not seen yet.
    int livelloRiga = -1;
    bool numeroNonScritto = false;
    // A row whose content ends above its depth but below the row leaves the
    // rest to be skipped by the list: the row reader refuses it in a
    // current file, and so does this walk.
    bool rigaTroncata = false;
    const bool rigoroso = formaScritta(m_header, m_file);
    const auto contenutoRiga = [&livelloRiga, &rigaTroncata, rigoroso](int level) {
        if (livelloRiga == 0) {
            livelloRiga = level;
        } else if (livelloRiga > 0 && level < livelloRiga) {
            livelloRiga = -1; // the row has ended; the list skips the rest
            rigaTroncata = rigoroso;
        }
        return livelloRiga > 0 && level == livelloRiga;
    };
    for (;;) {
        const int level = m_file.CurrentLevel();
        if (level < depth) {
            notes.End();
            if (rigoroso && level > openLevel)
                return false;
            // As the list reader checks them: the list record, and as many
            // rows as it says.
            return !formaScritta(m_header, m_file) || !listRecord || count == stored;
        }
        if (level == depth && m_file.CurrentId() == 1) {
            notes.NotRow();
            listRecord = true;
            stored = getLong(m_file.CurrentRecord(), 1);
            listType = getInt(m_file.CurrentRecord(), 3);
            counter = contatoreSicuro(getLong(m_file.CurrentRecord(), 2));
        } else if (level == depth && m_file.CurrentId() == ID_RIGA) {
            if (formaScritta(m_header, m_file) && controlloContraddetto(m_file))
                return false;
            notes.Row(count, m_file.CurrentOffset(), ++counter);
            ++count;
            livelloRiga = 0;
        } else if (level == depth) {
            // A known record other than a row: the list reader refuses it.
            if (rigoroso && (bitNoto(m_file.CurrentId()) & ~kRigaList.contiene))
                return false;
            notes.NotRow();
            livelloRiga = -1;
        } else {
            notes.GiveUp(); // a row's content is always walked in place
            // Checked as the row reader checks it (next() refuses it).
            const bool inContent = contenutoRiga(level);
            if (inContent && m_file.CurrentId() == 1)
                for (int ncd = 1; ncd <= 8; ++ncd)
                    verificaNumero(m_file.CurrentRecord(), ncd);
            // A known record in a row, or where the readers skip deeper
            // records (a list or a row among them), as they refuse it.
            if (rigaTroncata || (rigoroso && bitNoto(m_file.CurrentId()) != 0))
                return false;
        }
        // The records walked in place are checked as next() checks them:
        // one it would refuse is left to it, and so is a row opener whose
        // field 9999 names another id (refused above).
        const bool strict = formaScritta(m_header, m_file);
        // Read into a buffer rather than through the mapping: the walk
        // reads each byte once, and touching every page of a large mapping
        // cost more than reading the bytes.
        m_file.WalkRead([&](const TipoFileParsec::RecordInPlace &r) {
            const int l = r.header.level;
            if (l < depth || (l == depth && r.header.id == 1))
                return false;
            bool contentGiven = false;
            if (strict) {
                // A row's values record the notes compare is checked in the
                // same pass over its cells: one walk of each payload instead
                // of two, on most of the document's bytes.
                NotaTrovate::Esito compared = NotaTrovate::Esito::NonConfrontato;
                if (l > depth && notes.Active()) {
                    compared = notes.Content(r);
                    contentGiven = true;
                }
                if (compared == NotaTrovate::Esito::Malformato)
                    return false;
                if (compared == NotaTrovate::Esito::Confrontato
                        ? !flagScritto(r.header.complement, r.header.length)
                        : !recordCompleto(r.header.complement, r.header.length, r.payload))
                    return false;
                if (l == depth && r.header.id == ID_RIGA && controlloContraddettoInPlace(r))
                    return false;
                const bool inContent = l > depth && contenutoRiga(l);
                if (inContent && r.header.id == 1 && !numeriRigaInPlace(r)) {
                    numeroNonScritto = true;
                    return false;
                }
                // Left to next(): the loop above refuses it.
                if (rigaTroncata || (bitNoto(r.header.id) != 0 && (l > depth || r.header.id != ID_RIGA)))
                    return false;
            }
            if (l == depth) {
                livelloRiga = r.header.id == ID_RIGA ? 0 : -1;
                if (r.header.id == ID_RIGA) {
                    if (notes.Active())
                        notes.Row(count, r.offset, counter + 1);
                    ++counter;
                    ++count;
                } else {
                    notes.NotRow();
                }
            } else if (notes.Active() && !contentGiven) {
                notes.Content(r);
            }
            return true;
        }, !strict); // recordCompleto checks all the walk's own check would
        if (numeroNonScritto || !next())
            return false;
    }
}

bool StorageType::DatiCercaVersion500(qint32 ncd, const QString &value, qint64 &pos, TipoRiga &row)
{
    pos = -1;
    if (m_file.CurrentId() != ID_RIGALIST || !m_file.GetMapping())
        return false;
    const int openLevel = m_file.CurrentLevel();
    if (!next())
        return false;
    const int depth = m_file.CurrentLevel();
    if (depth <= openLevel)
        return true;
    // Per row: its content level (the level of its first record, when
    // deeper than the row), whether a record above that level ended it, and
    // its last values record (id 2 at the content level): the record its
    // cells are read from. Content records are always taken in place: one
    // the walk leaves to next() fails to read.
    qint64 counter = 0;
    qint64 rows = 0;
    bool inRow = false;
    int rowLevel = 0;
    bool rowEnded = false;
    bool haveValues = false;
    TipoFileParsec::RecordInPlace values;
    qint64 rowOffset = 0;
    qint64 rowCounter = 0;
    bool found = false;
    auto endRow = [&]() {
        if (inRow && !found && (haveValues ? values.FieldEquals(ncd, value) : value.isEmpty())) {
            found = true;
            pos = rows - 1;
        }
        inRow = false;
    };
    auto take = [&](const TipoFileParsec::RecordInPlace &r) {
        const int level = r.header.level;
        if (level == depth) {
            endRow();
            if (found)
                return false;
            if (r.header.id == ID_RIGA) {
                inRow = true;
                rowLevel = 0;
                rowEnded = false;
                haveValues = false;
                rowOffset = r.offset;
                rowCounter = ++counter;
                ++rows;
            }
        } else if (inRow && !rowEnded) {
            if (rowLevel == 0)
                rowLevel = level;
            if (level < rowLevel) {
                rowEnded = true;
            } else if (level == rowLevel && r.header.id == 2) {
                values = r;
                haveValues = true;
            }
        }
        return true;
    };
    for (;;) {
        // The current record was read by next(): it is at the content level
        // (or above it, ending the group).
        const int level = m_file.CurrentLevel();
        if (level < depth) {
            endRow();
            break;
        }
        endRow();
        if (found)
            break;
        if (level == depth && m_file.CurrentId() == 1) {
            counter = contatoreSicuro(getLong(m_file.CurrentRecord(), 2));
        } else if (level == depth && m_file.CurrentId() == ID_RIGA) {
            inRow = true;
            rowLevel = 0;
            rowEnded = false;
            haveValues = false;
            rowOffset = m_file.CurrentOffset();
            rowCounter = ++counter;
            ++rows;
        }
        // The rows were walked and checked when the document was read, and
        // the mapped copy cannot have changed since (apriRigheNelFile).
        m_file.WalkMapped(
            [&](const TipoFileParsec::RecordInPlace &r) {
                if (r.header.level < depth || (r.header.level == depth && r.header.id == 1))
                    return false;
                return take(r);
            },
            false);
        if (found)
            break;
        if (!next())
            return false;
    }
    if (!found)
        return true;
    // The row found is read as the list reader reads it.
    if (!m_file.SeekTo(rowOffset) || !next() || m_file.CurrentId() != ID_RIGA)
        return false;
    row = TipoRiga();
    if (!DatiReadVersion500(row))
        return false;
    row.nrUnico = rowCounter;
    return true;
}

bool StorageType::DatiWriteVersion500(const TipoRiga &row)
{
    if (!openGroup(ID_RIGA))
        return false;
    ContCampo cc;
    setInt(cc, 1, row.tipoRiga);
    setInt(cc, 2, row.riservato1);
    setInt(cc, 3, row.protezione);
    setFlag(cc, 4, row.nuovaPagina);
    setInt(cc, 5, row.stile);
    setInt(cc, 6, row.nrUnico);
    setInt(cc, 7, row.tipoErrore);
    setInt(cc, 8, row.riservato2);
    if (!m_file.WriteStru(cc, 1) || !m_file.WriteStru(row.ccValori, 2))
        return false;
    if (!row.ccFormule.IsEmpty() && !m_file.WriteStru(row.ccFormule, 3))
        return false;
    if (!row.cc3.IsEmpty() && !m_file.WriteStru(row.cc3, 4))
        return false;
    if (!row.cc4.IsEmpty() && !m_file.WriteStru(row.cc4, 5))
        return false;
    closeGroup();
    return true;
}

bool StorageType::DatiReadVersion500(TipoRiga &row)
{
    return LEGGI_GRUPPO(kRiga, [&](int id, const ContCampo &cc) -> Esito {
        switch (id) {
        case 1:
            row.tipoRiga = getInt(cc, 1);
            row.riservato1 = getInt(cc, 2);
            row.protezione = getInt(cc, 3);
            row.nuovaPagina = getFlag(cc, 4);
            row.stile = getInt(cc, 5);
            row.nrUnico = getLong(cc, 6);
            row.tipoErrore = getInt(cc, 7);
            row.riservato2 = getInt(cc, 8);
            break;
        case 2: row.ccValori = cc; break;
        case 3: row.ccFormule = cc; break;
        case 4: row.cc3 = cc; break;
        case 5: row.cc4 = cc; break;
        default: break;
        }
        return Esito::Letto;
    });
}

// ---------------------------------------------------------------------------
// Tables and data units

bool StorageType::DatiWriteVersion500(const ZDTabDati &table)
{
    if (!openGroup(ID_TABDATI))
        return false;
    if (!DatiWriteVersion500(static_cast<const ZelDataUnit &>(table)))
        return false;
    ContCampo cc;
    setInt(cc, 1, table.GetNrCampoChiave());
    setFlag(cc, 2, table.IsTabProtetta());
    if (!m_file.WriteStru(cc, 1))
        return false;
    if (table.IsSaveData()) {
        WaitToolAccess progress(2);
        if (!DatiWriteVersion500(*table.GetRigaListEsempi(), RigaList::ListaEsempi))
            return false;
        avanza(1);
        if (!DatiWriteVersion500(*table.GetRigaList(), RigaList::ListaRighe))
            return false;
        avanza(1);
    }
    if (!DatiWriteVersion500(table.GetVisteList()))
        return false;
    closeGroup();
    return true;
}

namespace {

// Rows are written only for a table that keeps them, so a table whose group
// holds rows keeps them, whatever its flag says: saved as read, with the
// flag off, its rows would be left out of the new file. The table is read
// as a writer that set the flag wrote it: the shown flag follows the flag
// of kept rows on every reading, so a table that keeps its rows is shown.
// Hidden, it would be written otherwise than it reads back (shown from the
// next opening), and no file holds it so. Its other flags stay as read.
void righeTenute(ZDTabDati &table)
{
    if (!table.IsSaveData() && (table.count() > 0 || table.GetRigaListEsempi()->count() > 0)) {
        table.SetSaveData(true);
        table.SetVisible(true);
    }
}

} // namespace

bool StorageType::DatiReadVersion500(ZDTabDati &table)
{
    PostiListe liste;
    const auto collocabile = [](qint32 kind) {
        return kind == RigaList::ListaRighe || kind == RigaList::ListaEsempi;
    };
    const bool ok = LEGGI_GRUPPO(kTabDati, [&](int id, const ContCampo &cc) -> Esito {
        switch (id) {
        case 1:
            table.NrCampoChiaveSet(getInt(cc, 1));
            table.SetTabProtetta(getFlag(cc, 2));
            return Esito::Letto;
        case ID_DATAUNIT:
            return DatiRead(static_cast<ZelDataUnit &>(table), 500) ? Esito::Gruppo : Esito::Errore;
        case ID_RIGALIST: {
            // The rows of a data table may stay in the mapped file: every
            // record is walked and checked all the same, so a damaged file
            // is refused as when its rows are read.
            // A newer sub-version's rows are read at once: the readers that
            // take the rows from the mapping later check a current file.
            if (m_opzioni.righeNelFile && m_file.GetMapping() && table.GetTipoDataUnit() != ZelDataUnit::TIPO_SYSKEY
                && formaScritta(m_header, m_file)) {
                RigheNelFile source;
                source.file = m_file.GetMapping();
                source.offset = m_file.CurrentOffset();
                source.versione = m_file.GetVersione();
                qint32 listType = 0;
                if (!contaRigheVersion500(listType, source))
                    return Esito::Errore;
                listType = PostiListe::TipoInTabella(listType);
                if (!liste.Prende(collocabile(listType), listType, source.count, true))
                    return Esito::Errore;
                if (listType == RigaList::ListaRighe) {
                    table.SetRigheNelFile(source);
                } else if (listType == RigaList::ListaEsempi) {
                    RigaList rows;
                    if (!LeggiRigheNelFile(source, rows))
                        return Esito::Errore;
                    *table.GetRigaListEsempi() = rows;
                }
                return Esito::Gruppo;
            }
            RigaList rows;
            if (!DatiReadVersion500(rows))
                return Esito::Errore;
            rows.SetTipoLista(PostiListe::TipoInTabella(rows.GetTipoLista()));
            if (!liste.Prende(collocabile(rows.GetTipoLista()), rows.GetTipoLista(), rows.count(),
                              formaScritta(m_header, m_file)))
                return Esito::Errore;
            if (rows.GetTipoLista() == RigaList::ListaEsempi)
                *table.GetRigaListEsempi() = rows;
            else if (rows.GetTipoLista() == RigaList::ListaRighe)
                *table.GetRigaList() = rows;
            return Esito::Gruppo;
        }
        case ID_VISTELIST: {
            TipoVisteList views;
            if (!DatiRead(views, 500))
                return Esito::Errore;
            table.SetVisteList(views);
            table.VisteList().attributi = views.attributi;
            return Esito::Gruppo;
        }
        default: return Esito::Letto;
        }
    });
    if (ok)
        righeTenute(table);
    // The key indexes are built when a lookup first needs them.
    if (ok)
        table.ChiaviDaRicostruire();
    return ok;
}

bool StorageType::DatiWriteVersion500(const ZelDataUnit &unit)
{
    if (!openGroup(ID_DATAUNIT))
        return false;
    reportOffset();
    ContCampo cc;
    setInt(cc, 1, unit.GetTipoDataUnit());
    setText(cc, 2, unit.GetName());
    setText(cc, 3, unit.GetNameXML());
    setText(cc, 4, unit.GetHeaderProprio());
    setText(cc, 5, unit.GetDescrizione());
    setFlag(cc, 10, unit.IsSaveData());
    setFlag(cc, 11, unit.IsSaveStructure());
    setFlag(cc, 12, unit.IsVisible());
    setInt(cc, 21, unit.GetColonneSeguono());
    setInt(cc, 22, unit.GetCopiaDi());
    setInt(cc, 23, unit.GetEsempiDi());
    setInt(cc, 24, unit.GetOrdine());
    if (!m_file.WriteStru(cc, 1) || !m_file.WriteStru(unit.GetAttributes(), 5))
        return false;
    closeGroup();
    return true;
}

bool StorageType::DatiRead(ZelDataUnit &unit, int versione)
{
    if (m_file.CurrentId() == ID_DATAUNIT)
        reportOffset();
    return LEGGI_GRUPPO(kDataUnit, [&](int id, const ContCampo &cc) -> Esito {
        if (id == 1) {
            unit.SetTipoDataUnit(quint32(getLong(cc, 1)));
            // Version 300 stored no XML name.
            unit.SetNomiLetti(getText(cc, 2), versione >= 400 ? getText(cc, 3) : QString());
            if (versione >= 500) {
                unit.SetHeader(getText(cc, 4));
                unit.SetDescrizione(getText(cc, 5));
            }
            unit.SetSaveData(getFlag(cc, 10));
            unit.SetSaveStructure(getFlag(cc, 11));
            // The third flag is not read (older files never used it): a
            // table whose rows are kept is shown.
            unit.SetVisible(getFlag(cc, 10));
            unit.SetColonneSeguono(getInt(cc, 21));
            unit.SetCopiaDi(getInt(cc, 22));
            unit.SetEsempiDi(getInt(cc, 23));
            unit.SetOrdine(getInt(cc, 24));
        } else if (id == 5 && versione >= 500) {
            unit.SetAttributes(cc);
        }
        return Esito::Letto;
    });
}

// ---------------------------------------------------------------------------
// Views, columns, field types, print layouts

bool StorageType::DatiWriteVersion500(const TipoVisteList &views)
{
    if (!openGroup(ID_VISTELIST))
        return false;
    ContCampo cc;
    setInt(cc, 1, views.defaultNrVista);
    setInt(cc, 2, views.nrRigheAltTitCol);
    if (!m_file.WriteStru(cc, 1) || !m_file.WriteStru(views.attributi, 2))
        return false;
    for (const ColonnaList &view : views.viste)
        if (!DatiWriteVersion500(view))
            return false;
    closeGroup();
    return true;
}

bool StorageType::DatiRead(TipoVisteList &views, int versione)
{
    views.viste.clear();
    return LEGGI_GRUPPO(kVisteList, [&](int id, const ContCampo &cc) -> Esito {
        if (id == 1) {
            views.defaultNrVista = getInt(cc, 1);
            if (versione >= 400)
                views.nrRigheAltTitCol = getInt(cc, 2);
        } else if (id == 2 && versione >= 500) {
            views.attributi = cc;
        } else if (id == ID_VISTA) {
            ColonnaList view;
            if (!DatiRead(view, versione))
                return Esito::Errore;
            // The view read last also gives the column definitions.
            views.ColonnaListSet(view);
            return Esito::Gruppo;
        }
        return Esito::Letto;
    });
}

bool StorageType::DatiWriteVersion500(const ColonnaList &view)
{
    if (!openGroup(ID_VISTA))
        return false;
    ContCampo cc;
    setText(cc, 1, view.nomeVista);
    setInt(cc, 2, view.nrVista);
    setFlag(cc, 3, view.visibile);
    setText(cc, 4, view.nomeVistaXML);
    setFlag(cc, 5, view.vistaSistema);
    if (!m_file.WriteStru(cc, 1) || !DatiWriteVersion500(view.defStampa))
        return false;
    for (const TipoColonna &column : view.colonne)
        if (!DatiWriteVersion500(column))
            return false;
    closeGroup();
    return true;
}

bool StorageType::DatiRead(ColonnaList &view, int versione)
{
    return LEGGI_GRUPPO(kVista, [&](int id, const ContCampo &cc) -> Esito {
        switch (id) {
        case 1: {
            view.nomeVista = getText(cc, 1);
            const qint32 nr = getInt(cc, 2);
            if (versione >= 500) {
                view.nrVista = nr;
                view.visibile = getFlag(cc, 3);
                view.nomeVistaXML = getText(cc, 4);
                view.vistaSistema = getFlag(cc, 5);
            } else {
                // Older releases numbered their own views 2 to 29 where the
                // current types number them 12 to 39.
                view.nrVista = (nr >= 2 && nr <= 29) ? nr + 10 : nr;
                // Field 3 said "hidden" in version 400; version 300 had none.
                if (versione >= 400)
                    view.visibile = !getFlag(cc, 3);
            }
            return Esito::Letto;
        }
        case ID_STAMPA: return DatiRead(view.defStampa, versione) ? Esito::Gruppo : Esito::Errore;
        case ID_COLONNA: {
            TipoColonna column;
            if (!DatiRead(column, versione))
                return Esito::Errore;
            view.colonne.append(column);
            return Esito::Gruppo;
        }
        default: return Esito::Letto;
        }
    });
}

bool StorageType::DatiWriteVersion500(const TipoColonna &c)
{
    if (!openGroup(ID_COLONNA))
        return false;
    ContCampo cc;
    setText(cc, 1, c.nomeCampo);
    setText(cc, 2, c.intestazione1);
    setText(cc, 3, c.descrizione);
    setText(cc, 4, c.formato);
    setInt(cc, 5, c.allineamento);
    setFlag(cc, 6, c.colonnaSistema);
    setFlag(cc, 7, c.protezioneSistema);
    setInt(cc, 8, c.largPx);
    setInt(cc, 9, c.largUnit);
    setInt(cc, 10, c.nrCampoDati);
    setFlag(cc, 11, c.userProtetto);
    setFlag(cc, 12, c.visibile);
    setFlag(cc, 13, c.suPiuRighe);
    setInt(cc, 14, c.stileNr);
    setText(cc, 15, c.intestazione2);
    setText(cc, 16, c.nomeCampoXML);
    setFlag(cc, 17, c.excludeFromPrint);
    if (!m_file.WriteStru(cc, 1) || !m_file.WriteStru(c.attributi, 2) || !DatiWriteVersion500(c.defCampo))
        return false;
    closeGroup();
    return true;
}

bool StorageType::DatiRead(TipoColonna &c, int versione)
{
    return LEGGI_GRUPPO(kColonna, [&](int id, const ContCampo &cc) -> Esito {
        switch (id) {
        case 1: {
            // Names are taken as stored: they were valid when written.
            c.nomeCampo = getText(cc, 1);
            c.intestazione1 = getText(cc, 2);
            c.descrizione = getText(cc, 3);
            c.formato = getText(cc, 4);
            c.allineamento = getInt(cc, 5);
            c.colonnaSistema = getFlag(cc, 6);
            c.protezioneSistema = getFlag(cc, 7);
            c.largPx = getInt(cc, 8);
            c.largUnit = getLong(cc, 9);
            const qint32 ncd = getInt(cc, 10);
            // The 8-bit payload of version 300 coded fields from 128 on as
            // 512 on: the column numbers moved with them.
            c.nrCampoDati = (versione < 400 && ncd >= 128) ? ncd + 384 : ncd;
            c.userProtetto = getFlag(cc, 11);
            c.visibile = getFlag(cc, 12);
            c.suPiuRighe = getFlag(cc, 13);
            c.stileNr = getInt(cc, 14);
            c.intestazione2 = getText(cc, 15);
            if (versione >= 400)
                c.nomeCampoXML = getText(cc, 16);
            if (versione >= 500)
                c.excludeFromPrint = getFlag(cc, 17);
            return Esito::Letto;
        }
        case 2:
            if (versione >= 500)
                c.attributi = cc;
            return Esito::Letto;
        // The cell type has the same fields in every version.
        case ID_DEFCAMPO: return DatiReadVersion500(c.defCampo) ? Esito::Gruppo : Esito::Errore;
        default: return Esito::Letto;
        }
    });
}

bool StorageType::DatiWriteVersion500(const TipoDefCampo &d)
{
    if (!openGroup(ID_DEFCAMPO))
        return false;
    ContCampo cc;
    setText(cc, 1, d.valMin);
    setText(cc, 2, d.valMax);
    setInt(cc, 3, d.tipoValore);
    setInt(cc, 4, d.maxLunghezza);
    setInt(cc, 5, d.minLunghezza);
    setInt(cc, 6, d.arrotonda.GetDecimals());
    setFlag(cc, 7, d.maiuscolo);
    if (!m_file.WriteStru(cc, 1))
        return false;
    closeGroup();
    return true;
}

bool StorageType::DatiReadVersion500(TipoDefCampo &d)
{
    return LEGGI_GRUPPO(kDefCampo, [&](int id, const ContCampo &cc) -> Esito {
        if (id == 1) {
            // The rounding mode is not stored: it stays that of a new type.
            const TipoDefCampo fresh;
            d.valMin = getText(cc, 1);
            d.valMax = getText(cc, 2);
            d.tipoValore = getInt(cc, 3);
            d.maxLunghezza = getInt(cc, 4);
            d.minLunghezza = getInt(cc, 5);
            d.arrotonda = fresh.arrotonda;
            d.arrotonda.SetDecimals(getInt(cc, 6));
            d.maiuscolo = getFlag(cc, 7);
        }
        return Esito::Letto;
    });
}

bool StorageType::DatiWriteVersion500(const DefStruTabStampa &s)
{
    if (!openGroup(ID_STAMPA))
        return false;
    ContCampo r1;
    setInt(r1, 1, s.larghezza);
    setInt(r1, 2, s.altezza);
    setInt(r1, 3, s.impostazionePagina1);
    setFlag(r1, 4, s.orizzontale);
    setInt(r1, 5, s.impostazionePagina2);
    setInt(r1, 6, s.zoom);
    ContCampo r2;
    setInt(r2, 1, s.margineSin);
    setInt(r2, 2, s.margineDes);
    setInt(r2, 3, s.margineAlto);
    setInt(r2, 4, s.margineBasso);
    ContCampo r3;
    const bool options[12] = {s.stIntApp,   s.stIntTab,  s.stIntTestoTab, s.stIntCol,   s.stIntNumPagina, s.stIntOra,
                              s.stIntData,  s.stNumRiga, s.stGriglia,     s.largeFont, s.pageBreak,      s.stAsScreen};
    for (int i = 0; i < 12; ++i)
        setFlag(r3, i + 1, options[i]);
    ContCampo r10, r11, r12, r13;
    setText(r10, 1, s.intestTab1);
    setText(r10, 2, s.intestTab2);
    setText(r11, 1, s.intestCartella1);
    setText(r11, 2, s.intestCartella2);
    setText(r12, 1, s.testoProgr1);
    setText(r12, 2, s.testoProgr2);
    setText(r13, 1, s.testoUlteriore);
    if (!m_file.WriteStru(r1, 1) || !m_file.WriteStru(r2, 2) || !m_file.WriteStru(r3, 3)
        || !m_file.WriteStru(r10, 10) || !m_file.WriteStru(r11, 11) || !m_file.WriteStru(r12, 12)
        || !m_file.WriteStru(r13, 13))
        return false;
    closeGroup();
    return true;
}

bool StorageType::DatiRead(DefStruTabStampa &s, int versione)
{
    return LEGGI_GRUPPO(kStampa, [&](int id, const ContCampo &cc) -> Esito {
        switch (id) {
        case 1:
            s.larghezza = getLong(cc, 1);
            s.altezza = getLong(cc, 2);
            s.impostazionePagina1 = getInt(cc, 3);
            s.orizzontale = getFlag(cc, 4);
            s.impostazionePagina2 = getInt(cc, 5);
            s.zoom = getInt(cc, 6);
            break;
        case 2:
            s.margineSin = getLong(cc, 1);
            s.margineDes = getLong(cc, 2);
            s.margineAlto = getLong(cc, 3);
            s.margineBasso = getLong(cc, 4);
            break;
        case 3: {
            // Older files had only the first nine options; the others keep
            // the values of a new layout.
            bool *options[10] = {&s.stIntApp,       &s.stIntTab, &s.stIntTestoTab, &s.stIntCol,  &s.stIntNumPagina,
                                 &s.stIntOra,       &s.stIntData, &s.stNumRiga,    &s.stGriglia, &s.largeFont};
            const int stored = versione >= 500 ? 10 : 9;
            for (int i = 0; i < stored; ++i)
                *options[i] = getFlag(cc, i + 1);
            if (versione >= 500) {
                s.pageBreak = getFlag(cc, 11, true);
                s.stAsScreen = getFlag(cc, 12, false);
            }
            break;
        }
        case 10:
            s.intestTab1 = getText(cc, 1);
            s.intestTab2 = getText(cc, 2);
            break;
        case 11:
            s.intestCartella1 = getText(cc, 1);
            s.intestCartella2 = getText(cc, 2);
            break;
        case 12:
            s.testoProgr1 = getText(cc, 1);
            s.testoProgr2 = getText(cc, 2);
            break;
        case 13:
            if (versione >= 500)
                s.testoUlteriore = getText(cc, 1);
            break;
        default: break;
        }
        return Esito::Letto;
    });
}

// ---------------------------------------------------------------------------
// The version-400 stream: the records and nesting of version 500, without
// what version 500 added and with a few values in their older form. The
// version-300 stream has the same sections with fewer fields. One reader per
// group serves both (and, where the records are alike, version 500 too):
// every group is walked with the same checks, so a damaged old file is
// refused, never half read.

bool StorageType::DatiReadVersion400_Start()
{
    if (!m_cartella || !DatiReadVersion400())
        return false;
    AggiornaVersion400(m_cartella);

    // A VAT declaration of that release is rebuilt as a new document of its
    // type, keeping only its transactions and VAT codes.
    if (m_cartella->GetAttribute(2000) == QLatin1String("DICHIVA")) {
        if (!ToolMgr::cartMgr)
            return false;
        OpzioniCreaCartella options;
        m_cartella->GetOpzioniCreazione(options);
        ZelCartella *nuova = ToolMgr::cartMgr->CreaZelCartella_SenzaTabelle(options);
        if (!nuova)
            return false;
        // It takes the old one's place for the reader's caller, with the
        // references the caller holds on the old one.
        while (nuova->ReferenceCount() > m_cartella->ReferenceCount())
            nuova->ReferenceRemove();
        while (nuova->ReferenceCount() < m_cartella->ReferenceCount())
            nuova->ReferenceAdd();
        nuova->CopiaDatiBase(m_cartella, 0);
        nuova->CreateAllDataUnits();
        for (quint32 type : {103u, 110u}) {
            ZDTabDati *from = m_cartella->GetTabDati(type);
            ZDTabDati *to = nuova->GetTabDati(type);
            if (from && to)
                to->SetRighe(*from->GetRigaList());
        }
        nuova->SetConvertita(true);
        nuova->SetModified(true);
        // The caller deletes the old document when it sees the new one.
        m_cartella = nuova;
        if (m_cartella->HasSysKeyTable())
            m_cartella->SysKey_SetSysKeyConValoriVariabili();
    }

    if (!VerifyLettoTuttoDaFile())
        return false;
    if (ZelAction *action = m_cartella->GetZelAction())
        action->RicalcolaTutto();
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        AppMsg text(AppMsg::CONVERSIONE_VER);
        text.addArg(QStringLiteral("4.00"));
        ToolMgr::msgMgr->Aggiungi(text, m_cartella);
    }
    return true;
}

bool StorageType::DatiReadVersion400()
{
    return DatiReadVersioneAntica(400);
}

bool StorageType::DatiReadVersioneAntica(int versione)
{
    if (!m_cartella)
        return false;
    ZelCartella &doc = *m_cartella;
    // Without a document group a version-400 document stays empty; a
    // version-300 file always starts with its document.
    if (m_file.CurrentId() != ID_CARTELLA)
        return versione >= 400;
    for (ContCampo &slot : m_slots400)
        slot = ContCampo();
    if (versione < 400)
        m_placement300 = ContCampo();
    bool fine = false;
    auto handler = [&](int id, const ContCampo &cc) -> Esito {
        switch (id) {
        case 1: doc.SetStartTable(getInt(cc, 1)); return Esito::Letto;
        case ID_DATIBASE: {
            DatiBaseCartella datiBase = doc.GetDatiBase();
            if (!DatiReadAntica(datiBase, versione))
                return Esito::Errore;
            doc.DatiBase() = datiBase;
            return Esito::Gruppo;
        }
        case ID_ZELACTION:
            // The application-type part of those releases means nothing now.
            return LEGGI_GRUPPO(kZelAction, [](int, const ContCampo &) { return Esito::Letto; })
                ? Esito::Gruppo
                : Esito::Errore;
        case ID_TABDATI: {
            reportOffset();
            std::unique_ptr<ZDTabDati> table(new ZDTabDati(&doc, 0));
            if (!DatiReadAntica(*table, versione))
                return Esito::Errore;
            ZDTabDati *t = table.release();
            doc.AddZelDataUnit(t);
            if (t->GetTipoDataUnit() == ZelDataUnit::TIPO_SYSKEY && !doc.HasSysKeyTable())
                doc.SysKey_CreateUnit();
            return Esito::Gruppo;
        }
        case ID_FINE: return Esito::Fine;
        default: return Esito::Letto;
        }
    };
    const int openLevel = m_file.CurrentLevel();
    if (!leggiGruppo(m_file, &StorageType::next, this, kCartella, handler, &fine))
        return false;
    // A record above the document's content also ends it. The end of the
    // file (or a record header cut short by it, which the record layer
    // reads as an empty record at level 0) is no such record: a stream cut
    // before its end fails. Version 300 has the shorter record header.
    const qint64 intestazioneRecord = versione >= 400 ? 10 : 8;
    const bool recordIntero = m_file.CurrentOffset() + intestazioneRecord <= fileSize();
    return fine || (m_file.CurrentLevel() <= openLevel && recordIntero);
}

bool StorageType::DatiReadAntica(DatiBaseCartella &d, int versione)
{
    return LEGGI_GRUPPO(kDatiBase, [&](int id, const ContCampo &cc) -> Esito {
        if (id == 1) {
            d.intestazione1 = getText(cc, 10);
            d.intestazione2 = getText(cc, 11);
            d.arrotonda.SetDecimals(qBound(0, getInt(cc, 20), 10));
            // A clear text, as current files also accept: it is compared as
            // it is and stored as its hash at the next save (a version-300
            // file's opener asks for it when one is set).
            d.password = getText(cc, 21);
            if (versione >= 400) {
                d.stileDefault = getInt(cc, 25);
            } else {
                for (int f = 40; f <= 44; ++f)
                    if (!getText(cc, f).isEmpty())
                        m_placement300.CampoDatiSet(f, getText(cc, f));
            }
        } else if (id >= 10 && id <= 19) {
            m_slots400[id - 10] = cc;
        }
        return Esito::Letto;
    });
}

bool StorageType::DatiReadAntica(ZDTabDati &table, int versione)
{
    int listeLette = 0;
    PostiListe liste;
    const bool ok = LEGGI_GRUPPO(kTabDati, [&](int id, const ContCampo &cc) -> Esito {
        switch (id) {
        case 1:
            table.NrCampoChiaveSet(getInt(cc, 1));
            table.SetTabProtetta(getFlag(cc, 2));
            return Esito::Letto;
        case ID_DATAUNIT:
            return DatiRead(static_cast<ZelDataUnit &>(table), versione) ? Esito::Gruppo : Esito::Errore;
        case ID_RIGALIST: {
            RigaList rows;
            if (!DatiReadAntica(rows, versione))
                return Esito::Errore;
            if (versione >= 400) {
                // As in a current file: a list of no kind is the table's
                // rows, and rows with no place refuse the file.
                const qint32 kind = PostiListe::TipoInTabella(rows.GetTipoLista());
                rows.SetTipoLista(kind);
                if (!liste.Prende(kind == RigaList::ListaRighe || kind == RigaList::ListaEsempi, kind, rows.count(),
                                  false))
                    return Esito::Errore;
                if (rows.GetTipoLista() == RigaList::ListaRighe)
                    *table.GetRigaList() = std::move(rows);
                else if (rows.GetTipoLista() == RigaList::ListaEsempi)
                    *table.GetRigaListEsempi() = std::move(rows);
            } else {
                // Version 300 places them by position: the example rows,
                // then the rows; any further list is walked (and checked)
                // but kept nowhere.
                if (listeLette == 0)
                    *table.GetRigaListEsempi() = std::move(rows);
                else if (listeLette == 1)
                    *table.GetRigaList() = std::move(rows);
                ++listeLette;
            }
            return Esito::Gruppo;
        }
        case ID_VISTELIST: {
            TipoVisteList views;
            if (!DatiRead(views, versione))
                return Esito::Errore;
            table.SetVisteList(views);
            return Esito::Gruppo;
        }
        default: return Esito::Letto;
        }
    });
    if (ok) {
        if (versione < 400) {
            if (listeLette < 2)
                table.GetRigaList()->DeleteRighe(0, table.GetRigaList()->count());
            if (listeLette < 1)
                table.GetRigaListEsempi()->DeleteRighe(0, table.GetRigaListEsempi()->count());
        }
        righeTenute(table);
        table.RiordinaChiavi(true);
    }
    return ok;
}

bool StorageType::DatiReadAntica(RigaList &rows, int versione)
{
    if (m_file.CurrentId() == ID_RIGALIST)
        reportOffset();
    // No room is reserved from a count the file claims: the rows are
    // appended as they are read, each bounded by the bytes of its records.
    return LEGGI_GRUPPO(kRigaList, [&](int id, const ContCampo &cc) -> Esito {
        // Version 300 kept no counter nor list type.
        if (id == 1 && versione >= 400) {
            rows.SetNrUnicoCounter(contatoreSicuro(getLong(cc, 2)));
            rows.SetTipoLista(getInt(cc, 3));
            return Esito::Letto;
        }
        if (id == ID_RIGA) {
            if (rows.count() % 10 == 0)
                reportOffset();
            TipoRiga row;
            if (!DatiReadAntica(row, versione))
                return Esito::Errore;
            // Renumbered from the list's counter.
            rows.AddRiga(row, true);
            return Esito::Gruppo;
        }
        return Esito::Letto;
    });
}

bool StorageType::DatiReadAntica(TipoRiga &row, int versione)
{
    return LEGGI_GRUPPO(kRiga, [&](int id, const ContCampo &cc) -> Esito {
        switch (id) {
        case 1: {
            row.tipoRiga = getInt(cc, 1);
            row.riservato1 = getInt(cc, 2);
            // Protection 2 meant something else then: such rows are open.
            const qint32 protezione = getInt(cc, 3);
            row.protezione = protezione == 2 ? 0 : protezione;
            row.nuovaPagina = getFlag(cc, 4);
            // Version 300 stored a style code of its own.
            row.stile = versione >= 400 ? getInt(cc, 5) : StileVersione300(getInt(cc, 5));
            row.nrUnico = getLong(cc, 6);
            row.tipoErrore = getInt(cc, 7);
            if (versione >= 400)
                row.riservato2 = getInt(cc, 8);
            break;
        }
        case 2: row.ccValori = cc; break;
        case 3: row.ccFormule = cc; break;
        default: break;
        }
        return Esito::Letto;
    });
}

// ---------------------------------------------------------------------------
// The version-300 stream: the sections of version 400 with fewer fields, an
// 8-byte record header and an 8-bit payload (the record layer reads both for
// every file version below 310). As for the newer versions, every section is
// walked with the same checks, so a damaged file is refused, never half read.

int StorageType::StileVersione300(int code)
{
    static const struct {
        int size;
        bool bold;
        bool italic;
    } styles[] = {{0, false, false},   {0, true, false},   {0, false, true},  {120, false, false},
                  {120, true, false},  {120, false, true}, {140, false, false}, {140, true, false},
                  {140, false, true},  {80, false, false},  {80, true, false},  {80, false, true}};
    if (code < 0 || code >= int(sizeof styles / sizeof styles[0]))
        return StileRiga::StileNrCreate(0, false, false);
    return StileRiga::StileNrCreate(styles[code].size, styles[code].bold, styles[code].italic);
}

bool StorageType::DatiReadVersion300()
{
    return DatiReadVersioneAntica(300);
}

