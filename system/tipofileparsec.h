#pragma once

#include "system/contcampo.h"
#include "system/tipofile.h"

#include <functional>
#include <type_traits>

// The header of one record of a document file, in the order of its fields.
struct TipoSalvaSuDisco
{
    qint16 id = 0;          // what the record is (section and field-record ids)
    quint8 level = 0;       // nesting level, 0 for the outermost: one unsigned byte
    quint8 complement = 0;  // 1: payload units stored bitwise complemented
    qint32 length = 0;      // payload length in 16-bit units (bytes in legacy files)
    quint16 reserved = 0;   // always 0
};

// The record layer under every document file: a flat stream of records, each
// a small header (id, nesting level, complement flag, length) and optionally
// one field record in its 16-bit form. Nesting is only stated by each
// record's level; a reader knows a section ended when a lower level comes.
//
// Reading treats the file as hostile: every length is checked against the
// bytes left before anything is allocated, and the legacy on/off records of
// old files are followed in a loop, never by recursion. At the end of the file
// ReadNextStru returns true with an empty record of id 0 at level 0.
class TipoFileParsec : public TipoFile
{
public:
    // One record as it lies in the mapping of the file: its header, where
    // the header starts, and its payload (length 16-bit units, least
    // significant byte first, complemented when the header says so).
    struct RecordInPlace
    {
        TipoSalvaSuDisco header;
        qint64 offset = 0;
        const uchar *payload = nullptr;
        // The field record the payload reads as (as ReadNextStru reads it).
        bool Decode(ContCampo &record) const;
        // True when field ncd (1..32700) of that record holds exactly text
        // (an unset field holds ""), found without decoding the record.
        bool FieldEquals(int ncd, QStringView text) const;
        // The payload's 16-bit unit i, its complement undone.
        quint16 Unit(qint64 i) const;
        // Where the text of field ncd starts in the payload (in units) and
        // its length, without decoding the record: the last entry of the
        // number decides, as when the record is read, and one of no text
        // removes the field (from -1 when unset). False when the entries do
        // not end within the payload; from and length then tell what the
        // entries before the broken one gave.
        bool FindField(int ncd, qint64 &from, quint32 &length) const;
    };

    // Files of this version and later have the 10-byte record header.
    static constexpr int kVersionRecordHeader = 310;
    static constexpr int kLegacyComplementOn = 900;
    static constexpr int kLegacyComplementOff = 901;
    static constexpr int kControlField = 9999;

    explicit TipoFileParsec(const QString &path = QString());
    ~TipoFileParsec() override;

    bool Open(int openMode, int accessMode) override;
    bool Close() override;
    void NotifyError() override;

    bool WriteStru(int id);
    bool WriteStru(const ContCampo &record, int id);
    bool WriteStruControl(int id);
    bool ReadNextStru();
    // Walks the records after the current one where they lie in the
    // mapping, handing each to visit, for as long as visit takes them
    // (returns true) and ReadNextStru would read each of them without
    // failing. The record visit does not take, one ReadNextStru would
    // refuse and the end of the file are left to ReadNextStru: the file
    // stands after the last record taken, and the current record is
    // unchanged. Nothing is walked in a file that is not mapped or has the
    // older record header. Records walked before (in a file unchanged since)
    // may be walked without checking their fields again: their headers and
    // lengths are still checked.
    // visit is a plain callback so that the walk pays no wrapper per
    // record; pass any callable by reference.
    template <typename Visit>
    void WalkMapped(Visit &&visit, bool checkFields = true)
    {
        walk(&callVisit<std::remove_reference_t<Visit>>, &visit, checkFields, false);
    }
    // The same walk over the same bytes, read from the mapped file with
    // plain reads into a buffer of its own instead of touching the mapping:
    // a long walk pays no page-table work for pages it reads once. A
    // record's payload lives only while visit runs.
    template <typename Visit>
    void WalkRead(Visit &&visit, bool checkFields = true)
    {
        walk(&callVisit<std::remove_reference_t<Visit>>, &visit, checkFields, true);
    }
    bool VerificaMaxOffset(qint64 n);

    const TipoSalvaSuDisco &CurrentHeader() const { return m_current; }
    const ContCampo &CurrentRecord() const { return m_record; }
    int CurrentId() const { return m_current.id; }
    int CurrentLevel() const { return m_current.level; }
    // Where the current record's header starts in the file.
    qint64 CurrentOffset() const { return m_currentOffset; }

    int GetLivello() const { return m_level; }
    void SetLivello(int level) { m_level = level; }
    void IncLivello() { ++m_level; }
    void DecLivello() { --m_level; }

    int GetVersione() const { return m_version; }
    void SetVersione(int version) { m_version = version; }
    bool LegacyComplementMode() const { return m_legacyComplement; }

private:
    using VisitFn = bool (*)(void *context, const RecordInPlace &record);
    template <typename Visit>
    static bool callVisit(void *context, const RecordInPlace &record)
    {
        return (*static_cast<Visit *>(context))(record);
    }
    void walk(VisitFn visit, void *context, bool checkFields, bool readCopies);
    bool writeHeader(const TipoSalvaSuDisco &header);
    bool readHeader();
    bool readLegacyPayload();

    TipoSalvaSuDisco m_current;
    ContCampo m_record;
    TipoSalvaSuDisco m_writeHeader;
    ContCampo m_writeBuffer;
    int m_level = 0;
    qint64 m_currentOffset = 0;
    int m_version = 500;
    bool m_legacyComplement = false;
    qint64 m_fileSize = 0;
};
