// What the user chose for the accounting report of accounts or categories:
// the report kind, the table reported, the grouping column, which rows to
// show, the file of an external report definition and the subdivision of
// the report into periods or segments.
//
// A value record: copies carry every field and the whole subdivision. It is
// stored as a composition (XML element "ProspettoParam"), as a field record
// (the last page twice, base+1 and base+1011, the later one winning) and is
// filled from the command options "cmd_op" (letters A to E: an upper-case
// letter sets its option, a lower-case one clears it and wins), "cmd_p1" (the
// report file) and "cmd_p2" (the command text). Readers keep the value of a
// field whose element or option is missing.
#pragma once

#include "base/document/parametridlg.h"
#include "zelapp/periodseries/crealistaserie_parametri.h"

#include <QString>

class ProspettoParam : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "ProspettoParam"

    // Report kinds.
    enum TipoProspetto { PROSPETTO_NORMALE = 0, PROSPETTO_PERCLASSI = 1, PROSPETTO_ESTERNO = 2 };
    // Field offsets of the field-record form.
    enum {
        NCD_INDEX = 1001,
        NCD_GRCONTI = 1002,
        NCD_SALDOZERO = 1003,
        NCD_CONMOVIMENTO = 1004,
        NCD_SOLOTOTALI = 1005,
        NCD_SEGNALAMANCARAGR = 1006,
        NCD_ESCLUDIGRUPPI = 1007,
        NCD_FILEPROSP = 1008,
        NCD_TIPOPROSPETTO = 1009,
        NCD_TABIDVISIBILE = 1010,
        NCD_LASTPAGE = 1011
    };
    // The grouping column the report tab sets when the chosen name matches
    // no column.
    enum { NCD_GRCONTI_NESSUNA = 1015 };

    ProspettoParam() { ProspettoParam::InitValues(); }

    // The base defaults, the defaults below and the subdivision's.
    void InitValues() override;
    void ConvertFrom_Map(const QMap<QString, QString> &options) override;
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;
    // Reads the node's child "ProspettoParam", or the node itself: first the
    // base record, then every element present; the subdivision only when
    // "paramContiPeriodo" is there. Nothing for a null node.
    void FromXml(const QDomNode &node) override;
    QDomNode ToXml() const override;

    QString csIndex;
    QString csFileProsp;
    // The value of the command option "cmd_p2"; not stored.
    QString csCommandText;
    qint32 ncdGRConti = 0;
    bool opzioneConMovimento = false;
    bool opzioneSaldoZero = false;
    bool opzioneEscludiGruppiSenzaConti = false;
    bool opzioneSoloTotali = false;
    bool opzioneSegnalaMancaRagr = true;
    qint32 tipoProspetto = PROSPETTO_NORMALE;
    // 100 accounts, 101 categories.
    qint32 tabIdVisibile = 100;
    CreaListaSerie_Parametri paramContiPeriodo;
};
