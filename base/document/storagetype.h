// The single entry for writing and reading a document file.
//
// A document file starts with a fixed 100-byte header (StruFileHeader) that
// names the application type, the file format version and a checksum; the
// nested record stream follows from byte 100. StorageType binds one open
// record file to one document: StartWrite writes the header and the current
// (version 500) stream, StartRead checks the header and hands the stream to
// the reader of the file's version.
//
// Reading treats the file as hostile. Every record length is checked by the
// record file before anything is allocated; the readers follow the fixed
// nesting of the format (never the depth the file claims), skip what they do
// not know, and a stream that ends before the document's end marker fails,
// so a damaged file never reads as a silently shorter document.
//
// A document file is read from a mapping of it (a stream where it cannot be
// mapped). Read with OpzioniLettura::righeNelFile the rows of data tables are walked and
// checked in the mapping but left there: a table reads them when first
// asked, and a query counts or searches them in place.
#pragma once

#include <functional>
#include <memory>

#include <QHash>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include "system/contcampo.h"
#include "system/documentsavefile.h"

class CartellaAppDes;
class MappedFile;
class ColonnaList;
class DatiBaseCartella;
class DefStruTabStampa;
class FileContent;
class RigaList;
class TipoColonna;
class TipoDefCampo;
class TipoFileParsec;
class TipoRiga;
class TipoVisteList;
class ZDTabDati;
class ZelAction;
class ZelCartella;
class ZelDataUnit;

// Where a table's rows lie in the mapped file of its document, when they
// were left there on reading: the offset of their list's opening record, the
// file's record version and the number of rows. Holding it keeps the
// mapping alive.
struct RigheNelFile
{
    std::shared_ptr<const MappedFile> file;
    qint64 offset = 0;
    int versione = 0;
    qint64 count = 0;
    // The rows the walk on reading found holding the text searched for
    // (OpzioniLettura::cercato): per field number, the first row whose cell
    // holds exactly that text. Kept only when every row's cells are one
    // record in the plain form (what this program writes); a search for
    // another text, or in other rows, walks the rows again.
    struct Trovata
    {
        qint64 pos = 0;
        qint64 offset = 0; // the row's opening record
        qint64 nrUnico = 0;
    };
    bool haTrovate = false;
    QString cercato;
    QHash<qint32, Trovata> trovate;
};

// How a document file is read. With righeNelFile, documents read from a
// mapped file leave the rows of their data tables in the mapping: the
// reader walks and checks every record as always, but builds no row; a
// table reads its rows from the mapping when first asked for them. For
// commands that only look at a table (its row count, one row found by a
// value): they scan the rows without ever holding them all. Given a text
// (cercato), the walk also notes the first row of each table holding it in
// a cell, per cell: a search for it then reads only that row.
struct OpzioniLettura
{
    bool righeNelFile = false;
    QString cercato;
    // The stream only: no application type checks the document read (a
    // document saved without one, which no type could open, is checked
    // as far as its stream goes).
    bool soloFlusso = false;
};

class StruFileHeader
{
public:
    static constexpr int kSize = 100;
    static constexpr int kReserved = 40;
    static constexpr int kVersioneCorrente = 500;

    // The checksum of the current values: 17, the nine numbers and each
    // reserved byte taken as a signed byte, summed in 64 bits.
    qint64 CalcolaThisCRC() const;
    // The application type of the file; the variant is always 100.
    CartellaAppDes GetCartellaAppDes() const;

    qint64 gruppo = 0;
    qint64 sottoTipo = 0;
    qint64 variante = 0;
    qint64 versione = kVersioneCorrente;
    qint64 sottoVersione = 0;
    qint64 versioneSistema = 0;
    qint64 lingua = 0;
    quint8 riservati[kReserved] = {};
    qint64 riservato1 = 0;
    qint64 riservato2 = 0;
    qint64 checksum = 0;
};

class StorageType
{
public:
    // The file is opened and closed by the caller; the document may be null.
    StorageType(TipoFileParsec &file, ZelCartella *document, const OpzioniLettura &opzioni = OpzioniLettura());

    ZelCartella *GetZelCartella() const { return m_cartella; }
    void SetZelCartella(ZelCartella *document) { m_cartella = document; }
    StruFileHeader &GetHeader() { return m_header; }

    // Seeks to 0, reads and checks the header; on success the file stands
    // at offset 100.
    static bool ReadStuctFileHeader(TipoFileParsec &file, StruFileHeader &header);
    // Computes and stores the checksum, writes the 100 bytes; on success the
    // file stands at offset 100.
    static bool WriteStuctFileHeader(TipoFileParsec &file, StruFileHeader &header);

    bool StartRead();
    bool StartWrite();
    // For tests only: the last-saved and highest version texts that the
    // writer puts in the document's record 2 (fields 2 and 3) instead of
    // its own, as a file saved by an older release has them. Empty texts
    // give the writer its own again.
    static void SetVersioniScritteDiProva(const QString &lastSaved, const QString &highest);
    bool VerifyLettoTuttoDaFile();

    // Opens a document file of the current format: the header is checked,
    // the document is created for the header's application type, read, and
    // its password tested. A file that cannot be read gives the message
    // "Invalid file format" (with the path) and no document. The caller
    // holds the one reference of the returned document.
    static ZelCartella *LeggiCartella(const QString &path, const QString &password, bool messages = true,
                                      const OpzioniLettura &opzioni = OpzioniLettura());
    // Writes the document to the path through a save file: the old file
    // stays untouched unless the whole new one was written and reads back
    // as a document is opened, with every table written and at least the
    // rows each keeps, and, looked at just then, is a file a document's save
    // may replace (DocumentSaveFile::Replaces::Document: no file, an empty
    // one, or a document this program writes or converts), looked at in the
    // file the new one replaces. keepReplaced runs once the new file has
    // taken its place, with the name the replaced file has then (the
    // caller's backup copy is made from it; see DocumentSaveFile::CommitIf);
    // false from it puts the old file back and gives the save up. The file
    // read back is the very file written, read through the save file's own
    // descriptor, and the one that takes the document's place is that file
    // too: one another program renamed onto the save's temporary name (or
    // onto the document's just after) is refused, the old file put back.
    // replaced, when given, receives what the look found, also when it
    // refused the file; error, when given, the errno of the step that failed
    // (0 when none is known, as for a file that does not read back); met,
    // when given, what another program did to the names and where the old
    // file is kept when it could not go back.
    static bool ScriviCartella(ZelCartella &document, const QString &path,
                               const std::function<bool(const QString &replacedFile)> &keepReplaced =
                                   std::function<bool(const QString &)>(),
                               FileContent *replaced = nullptr, int *error = nullptr,
                               DocumentSaveFile::Interference *met = nullptr);

    // Reads rows left in a mapping as the document's reader would have read
    // them. False when the file was shortened in place or no longer holds
    // the rows it held.
    static bool LeggiRigheNelFile(const RigheNelFile &source, RigaList &rows);
    // Reads them one at a time, each numbered as the list would number it,
    // handing each to visit until it returns false.
    static bool ScorriRigheNelFile(const RigheNelFile &source,
                                   const std::function<bool(qint64 pos, const TipoRiga &row)> &visit);

    // The first row whose field ncd holds exactly value (an unset field
    // holds ""), found without reading the other rows into row objects:
    // pos is its position (-1 when none) and row the row as read. False
    // when the file could not be read.
    static bool TrovaRigaNelFile(const RigheNelFile &source, qint32 ncd, const QString &value, qint64 &pos,
                                 TipoRiga &row);

    // The version-500 stream: the document group and each group kind.
    bool DatiWriteVersion500();
    bool DatiReadVersion500_Start();
    bool DatiReadVersion500();

    bool DatiWriteVersion500(const ZelDataUnit &unit);
    bool DatiWriteVersion500(const TipoDefCampo &defCampo);
    bool DatiWriteVersion500(const TipoRiga &row);
    bool DatiWriteVersion500(const TipoColonna &column);
    bool DatiWriteVersion500(const DefStruTabStampa &layout);
    bool DatiWriteVersion500(const RigaList &rows, qint32 listType);
    bool DatiWriteVersion500(const DatiBaseCartella &baseData);
    bool DatiWriteVersion500(const ColonnaList &view);
    bool DatiWriteVersion500(const TipoVisteList &views);
    bool DatiWriteVersion500(const ZDTabDati &table);
    bool DatiWriteVersion500(const ZelAction *action);

    bool DatiReadVersion500(TipoDefCampo &defCampo);
    bool DatiReadVersion500(TipoRiga &row);
    bool DatiReadVersion500(RigaList &rows);
    // Walks a row list group as DatiReadVersion500(RigaList &) reads it,
    // handing each row to visit (stop when it returns false) instead of
    // keeping it; listType and count tell the list's kind and its rows.
    bool DatiScorriVersion500(qint32 &listType, qint64 &count,
                              const std::function<bool(qint64 pos, const TipoRiga &row)> &visit);
    bool DatiReadVersion500(DatiBaseCartella &baseData);
    bool DatiReadVersion500(ZDTabDati &table);
    bool DatiReadVersion500(ZelAction *action);
    // The groups whose records every file version shares: one reader serves
    // them all, taking from each record only what the given version (500,
    // 400 or 300) stored, with the same checks for every version.
    bool DatiRead(ZelDataUnit &unit, int versione);
    bool DatiRead(TipoVisteList &views, int versione);
    bool DatiRead(ColonnaList &view, int versione);
    bool DatiRead(TipoColonna &column, int versione);
    bool DatiRead(DefStruTabStampa &layout, int versione);

    // Group ids of the version-500 stream.
    enum {
        ID_CARTELLA = 1102,
        ID_DATIBASE = 1103,
        ID_ZELACTION = 1115,
        ID_RIGALIST = 1102,
        ID_RIGA = 1103,
        ID_TABDATI = 1111,
        ID_DATAUNIT = 1110,
        ID_VISTELIST = 1106,
        ID_VISTA = 1104,
        ID_STAMPA = 1111,
        ID_COLONNA = 1105,
        ID_DEFCAMPO = 1110,
        ID_FINE = 9999
    };

    // The version-400 stream (files of an older release), read into the
    // document and then brought to the current schema by the migrations
    // below. The section readers follow the version-500 nesting.
    bool DatiReadVersion400_Start();
    bool DatiReadVersion400();
    // The document group of a version-400 or version-300 stream and the
    // groups only those versions read alike (DatiRead serves the others):
    // one reader for both, taking what the given version stored.
    bool DatiReadVersioneAntica(int versione);
    bool DatiReadAntica(DatiBaseCartella &baseData, int versione);
    bool DatiReadAntica(ZDTabDati &table, int versione);
    bool DatiReadAntica(RigaList &rows, int versione);
    bool DatiReadAntica(TipoRiga &row, int versione);

    // The migrations of a version-400 document: field numbers, settings
    // kept as system keys, names and XML names, and the columns of the
    // current schema taken from a new document of the same type. The
    // application type does its own part through ZelAction's hooks.
    bool AggiornaVersion400(ZelCartella *document);
    void AggiornaVersion400_CampoDatiCambiaNcd(ZelCartella *document);
    bool AggiornaVersion400_SetVaribiliConValoriSysKey(ZelCartella *document);
    static void AggiornaVersion400_ConvertiDichIVA(ZelCartella *document);
    // Names and XML names of tables, columns and views from the template;
    // nothing when either is null.
    static void AggiornaVersion400_MettiNomiXML(ZelCartella *document, ZelCartella *modello);
    static void AggiornaVersion400_ConvertiCambiFissi(ZelCartella *document, ZelCartella *modello);
    // The base-data records 10 to 19 of a version-400 file, as read.
    const ContCampo &GetSlotVersion400(int id) const;
    // The version-400 renumbering of one column number of a table.
    static qint32 NcdVersion400(qint32 ncd);
    // The same for a field number that an address book's label layout holds
    // as a value: 10 to 255 + 1000, else 1000 to 1030 + 300, else 512 to 999
    // + 3584.
    static qint32 NcdVersion400Rubrica(qint32 ncd);

    // The version-300 stream (records with the 8-byte header and 8-bit
    // payload), read into a document of the file's type; the data then move
    // into a new document of the same type made with the current schema,
    // which takes the old one's place in the reader.
    bool DatiReadVersion300_Start();
    bool DatiReadVersion300();
    // The style number of a row style code of version 300 (0 to 11).
    static int StileVersione300(int code);
    // The conversion of the old document into the new one; false when the
    // old document cannot be converted.
    bool V3Converti(ZelCartella *nuova, ZelCartella *vecchia);
    static bool V3Converti_MovTogliBlocchi(ZelCartella *document);
    static bool V3Converti_InvertiMoltCambi(ZelCartella *document);
    bool V3Converti_GetValoriInSysKey(ZelCartella *nuova, ZelCartella *vecchia);
    static void V3Converti_Semplice(ZelCartella *document);
    // The main-window placement read from a version-300 file (fields 40 to
    // 44 of its base data).
    const ContCampo &GetPlacementVersion300() const { return m_placement300; }

    // A headerless file of the program's second generation, converted into a
    // new, modified document of the corresponding current type that takes
    // the file's path (the file is not kept locked); null when the file is
    // not such a file, cannot be read, or its type has no conversion.
    static ZelCartella *DatiReadVersion200_Start(const QString &path);
    // The type a version-2 application type is read as (variant 100).
    static CartellaAppDes V2TipoLetto(qint64 group, qint64 subType);

    // Conversions of old files. An old column (oldColumns by table type, in
    // the current field numbers) whose field holds texts in a converted
    // table that has no column for it is left out: its texts are cleared
    // and the log names it and why.
    static void Conversione_LasciaFuori(ZelCartella *document, const QMap<quint32, ColonnaList> &oldColumns);
    // Every table kept in the file takes its last view as its column
    // definitions, as reading the saved file gives them: the first save
    // changes no width or column a person sees. A user column without an
    // XML name (old files have none) takes its field name, so that the
    // exports write its texts.
    static void Conversione_DefinizioniComeLette(ZelCartella *document);
    // Posts to the log that the texts of an old column are not kept; why is
    // the AppMsg text that says why (-1: no column in the current type).
    static void Conversione_SegnalaNonTenuta(const QString &table, const TipoColonna &column, qint32 why = -1);

    // The row search of TrovaRigaNelFile, from the list's opening record.
    bool DatiCercaVersion500(qint32 ncd, const QString &value, qint64 &pos, TipoRiga &row);

private:
    // StartRead past the header: the reader of the file's version.
    bool readVersion();
    // Opens and reads a document file: the document read, or none (with
    // supported false when no application type takes the file's header).
    static std::unique_ptr<ZelCartella> leggiDocumento(const QString &path, const OpzioniLettura &opzioni,
                                                       bool &supported);
    // The same from a file already open for reading.
    static std::unique_ptr<ZelCartella> leggiDocumento(TipoFileParsec &file, const OpzioniLettura &opzioni,
                                                       bool &supported);

    // The number and flag fields of a record, read by the group handlers.
    // One that holds no number at all is noted: the reader of a current
    // file refuses the file before it reads on (next()).
    void verificaNumero(const ContCampo &cc, int n);
    qint32 getInt(const ContCampo &cc, int n);
    qint64 getLong(const ContCampo &cc, int n);
    bool getFlag(const ContCampo &cc, int n);
    bool getFlag(const ContCampo &cc, int n, bool absent);

    bool contaRigheVersion500(qint32 &listType, RigheNelFile &source);
    qint64 fileSize() const;
    bool next();
    void reportOffset();
    bool openGroup(int id);
    void closeGroup();

    TipoFileParsec &m_file;
    ZelCartella *m_cartella = nullptr;
    StruFileHeader m_header;
    // The base-data records 10 to 19 of a version-400 file.
    ContCampo m_slots400[10];
    // The main-window placement of a version-300 file.
    ContCampo m_placement300;
    // How this reader reads: whether the rows of data tables stay in the
    // mapped file, and the text whose rows the walk notes (empty: none).
    OpzioniLettura m_opzioni;
    // A number field the handlers read from the current record holds no
    // number (see verificaNumero).
    bool m_numeroNonScritto = false;
};
