// How a report of accounts or categories is divided into value series: one
// series for one period, one per sub-period of a longer period, or one per
// segment of the chart of accounts, each with an optional totals series.
// The series builder and the period tables' titles read it; the report
// parameters embed one and the subdivision tab edits it.
//
// A value record: copies carry every field, both periods, the chosen
// segments and the select-all map. The period counter is a working value
// of one computation; it is never stored.
//
// Stored forms: the XML element "SuddivisioneSerie_Parametri" inside the
// statements' compositions (a missing element keeps its field, so older
// compositions keep working; both lists are always rewritten), and a few
// numbered fields (last page, table, period) for the records that still
// travel as field records. Command options fill the table and the period.
#pragma once

#include "base/document/parametridlg.h"
#include "zelapp/periods/datiselezionaperiodo.h"

#include <QMap>
#include <QPair>
#include <QString>

#include <set>

class ListaContCampo;

class CreaListaSerie_Parametri : public ParametriDlgXML
{
public:
    enum TipoSuddivisione { SUDDIVISIONE_NESSUNA = 0, SUDDIVISIONE_PERIODI = 1, SUDDIVISIONE_SEGMENTI = 2 };
    // The tables "cmd_p1" can name.
    enum { TABELLA_CONTI = 100, TABELLA_CATEGORIE = 101 };
    // Field offsets of the numbered-field form.
    enum { NCD_TABELLA = 1001, NCD_PERIODO = 1100 };

    static const char *const XML_NAME; // "SuddivisioneSerie_Parametri"

    CreaListaSerie_Parametri() { CreaListaSerie_Parametri::InitValues(); }

    // The defaults below, both periods reset, the counter back to 0; the
    // chosen segments and the select-all map stay as they are.
    void InitValues() override
    {
        ParametriDlgXML::InitValues();
        tipoSuddivisione = SUDDIVISIONE_NESSUNA;
        contiPeriodiNrMesi = 3;
        periodiAnnoCompleto = true;
        tabella = 0;
        maxNrPeriodi = 36;
        colonnaTotalePeriodi = true;
        csSegmentoPeriodi.clear();
        nrLivelloSegmento = 1;
        colonnaTotaleSegmenti = true;
        intestazioneSegmenti = 0;
        periodo.InitValues();
        periodoComplessivo.InitValues();
        nrPeriodiCreati = 0;
    }

    // "cmd_p1" "Accounts" or "Categories" (exact) sets the table; the
    // period reads its own options. periodoComplessivo is not touched.
    void ConvertFrom_Map(const QMap<QString, QString> &options) override;
    // base+1 the last page, base+1001 the table, periodo from base+1100.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;
    // Reads the node's child "SuddivisioneSerie_Parametri", or the node
    // itself: present scalars replace their fields ("lastPage" is not read
    // back), both lists are emptied and refilled, each period is read when
    // its holder is present. Nothing for a null node.
    void FromXml(const QDomNode &node) override;
    // "SuddivisioneSerie_Parametri" with its fourteen children; the base
    // record's texts and flags, the table and the counter are not written.
    QDomNode ToXml() const override;

    // The period lengths offered for a subdivision by periods: field 1 the
    // length (months, -1 daily), field 3 its translated name.
    static ListaContCampo CreaListaSerie(const LangModule *lang = nullptr);

    // 0 one series for periodo, 1 one per sub-period, 2 one per segment.
    qint32 tipoSuddivisione = SUDDIVISIONE_NESSUNA;
    // Months per sub-period; a negative value is a number of days.
    qint32 contiPeriodiNrMesi = 3;
    // The overall period is widened to whole calendar years.
    bool periodiAnnoCompleto = true;
    // 100 accounts, 101 categories, 0 not set (from command options).
    qint32 tabella = 0;
    qint32 maxNrPeriodi = 36;
    bool colonnaTotalePeriodi = true;
    // The segment (with its leading colons) the period series are
    // restricted to; empty for none.
    QString csSegmentoPeriodi;
    // The level whose segments become the series of a segment subdivision.
    qint32 nrLivelloSegmento = 1;
    // The chosen segments: (level as decimal text, segment id), sorted.
    std::set<QPair<QString, QString>> listaSegmenti;
    bool colonnaTotaleSegmenti = true;
    // Per level: every segment of that level is chosen.
    QMap<qint32, bool> listaSelezionaTuttiSegmenti;
    // Segment columns headed by 0 code, 1 description, 2 alternate text.
    qint32 intestazioneSegmenti = 0;
    DatiSelezionaPeriodo periodo;
    DatiSelezionaPeriodo periodoComplessivo;
    // Sub-period series made so far by the series builder; only grows.
    qint32 nrPeriodiCreati = 0;
};
