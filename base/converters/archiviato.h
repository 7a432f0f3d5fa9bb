// The export driver: one export of a document (ArchiviaToNormale, every
// table) or of one table (ArchiviaToSingolaTabella) into an open device.
// The driver keeps the options of the run, proposes a file name, loads and
// stores the options as the document's default composition of this export,
// picks the converter for the export type, recalculates the document when
// asked and feeds the tables to the converter, which writes each into the
// device as it comes. The caller opens and closes the device. A refused
// table fails the run, and what the run wrote is taken back where the
// device allows it (ConvertTabellaTo::Ritira: a buffer, a file); any other
// device holds an incomplete file that the caller discards. The stored options are the composition
// "__default__" of the document's list named by the driver's id
// (IPreferiti).
#pragma once

#include "base/document/iarchiviato.h"

#include <QString>

class ConvertTabellaTo;
class ConvertTo_Parametri;
class ZDTabDati;
class ZelCartella;

class ArchiviaTo : public IArchiviaTo
{
public:
    ArchiviaTo(ZelCartella *document, int tipo);
    ~ArchiviaTo() override;
    ArchiviaTo(const ArchiviaTo &) = delete;
    ArchiviaTo &operator=(const ArchiviaTo &) = delete;

    // Feeds the tables to the converter, which writes them into the device
    // as they come; on failure what was written is taken back.
    virtual bool FaiTutto(QIODevice *device) = 0;
    // Rows kept in the file and not the system-key table; the statistics
    // table of this run too when includiStat is set.
    virtual bool IsTabellaIncluded(const ZDTabDati *table) const;
    // The tables the driver adds on its own: 1 with includiStat, else 0.
    virtual int TabelleCount() const;

    ConvertTo_Parametri *Parametri() override { return m_param; }
    void Parametri_GetValoriDefault() override;
    bool Parametri_SysKey_GetValue() override;
    bool Parametri_SysKey_SetValue(bool undoable);
    // Runs the export (progress "Exporting data"); true on success.
    bool Archivia(QIODevice *device) override;
    QString GetDettaglioErrore() const override;
    bool IsErroreScrittura() const override;
    QString GetErroreScritturaTesto() const override;

    QString GetIdArchivia() const { return m_id; }
    QString GetSuffisso() const { return m_suffisso; }
    QString GetNomeExtra() const { return m_nomeExtra; }
    QString GetTipoParola() const { return m_tipoParola; }
    // The description of the compositions: "Export" and the type word
    // capitalised ("ExportPdf"), as the application types name the lists.
    QString GetDescrizioneComposizioni() const;
    ConvertTabellaTo *GetConverter() const { return m_converter; }
    ZDTabDati *GetTabStatistica() const { return m_tabStat; }
    ZelCartella *GetZelCartella() const { return m_cartella; }

    // The factory that IArchiviaTo::Crea answers with (an ArchiviaToNormale).
    static IArchiviaTo *CreaArchiviaToNormale(ZelCartella *document, int tipo);

protected:
    ZelCartella *m_cartella = nullptr;
    ZDTabDati *m_tabStat = nullptr;
    ConvertTabellaTo *m_converter = nullptr;
    QString m_id;
    QString m_suffisso;
    QString m_nomeExtra;
    QString m_tipoParola;
    ConvertTo_Parametri *m_param = nullptr;
};

class ArchiviaToNormale : public ArchiviaTo
{
public:
    ArchiviaToNormale(ZelCartella *document, int tipo);
    bool FaiTutto(QIODevice *device) override;
};

class ArchiviaToSingolaTabella : public ArchiviaTo
{
public:
    ArchiviaToSingolaTabella(ZDTabDati *table, int tipo);
    bool FaiTutto(QIODevice *device) override;

    ZDTabDati *GetTabella() const { return m_tabella; }

private:
    ZDTabDati *m_tabella = nullptr;
};
