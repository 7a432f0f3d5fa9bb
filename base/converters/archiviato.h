// The export driver: one export of a document (ArchiviaToNormale, every
// table) or of one table (ArchiviaToSingolaTabella) into an open device.
// The driver keeps the options of the run, proposes a file name, loads and
// stores the options as the document's default composition of this export,
// picks the converter for the export type, recalculates the document when
// asked and feeds the tables to the converter, which writes the whole file
// at the end. The caller opens and closes the device; nothing is written
// when a table is refused.
#pragma once

#include "base/document/iarchiviato.h"

#include <QString>

class ConvertTabellaTo;
class ConvertTo_Parametri;
class ZDTabDati;
class ZelCartella;

// Where the compositions of an export are kept: the document's stored
// compositions install it at start-up. Without it nothing is stored and
// the defaults stay.
class IArchiviaComposizioni
{
public:
    virtual ~IArchiviaComposizioni() = default;
    // Reads the composition of that name of the list id into options;
    // false, options untouched, when there is none.
    virtual bool Leggi(ZelCartella *document, const QString &id, const QString &description, const QString &name,
                       ConvertTo_Parametri &options) = 0;
    // Stores options under the name and saves the list into the document.
    virtual bool Scrivi(ZelCartella *document, const QString &id, const QString &description, const QString &name,
                        const ConvertTo_Parametri &options, bool undoable) = 0;
};

class ArchiviaTo : public IArchiviaTo
{
public:
    // The name of the composition an export uses when none is chosen.
    static const char *const ID_PREFERITO_DEFAULT; // "__default__"

    ArchiviaTo(ZelCartella *document, int tipo);
    ~ArchiviaTo() override;
    ArchiviaTo(const ArchiviaTo &) = delete;
    ArchiviaTo &operator=(const ArchiviaTo &) = delete;

    // Feeds the tables to the converter and writes the file.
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

    QString GetIdArchivia() const { return m_id; }
    QString GetSuffisso() const { return m_suffisso; }
    QString GetNomeExtra() const { return m_nomeExtra; }
    QString GetTipoParola() const { return m_tipoParola; }
    // The description of the compositions: "Export" and the type word.
    QString GetDescrizioneComposizioni() const;
    ConvertTabellaTo *GetConverter() const { return m_converter; }
    ZDTabDati *GetTabStatistica() const { return m_tabStat; }
    ZelCartella *GetZelCartella() const { return m_cartella; }

    static void SetComposizioni(IArchiviaComposizioni *store) { s_composizioni = store; }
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

private:
    static inline IArchiviaComposizioni *s_composizioni = nullptr;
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
