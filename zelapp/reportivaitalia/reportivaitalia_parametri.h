// The options of every Italian VAT report: the register to print, the
// print date and time in the footer, the protocol numbering of the
// registers, the amount limits of the communication list, the page
// margins, the period and the report texts (among them what an empty
// amount cell shows). Each report creator owns one; its report object and
// the settings dialogs work on it directly, and it is stored as the
// parameters of a named composition through its XML element
// "ReportIvaItaliaParametri".
#pragma once

#include "base/data/marginistampa.h"
#include "base/document/parametridlg.h"
#include "system/cdecimal.h"
#include "system/contcampo.h"
#include "zelapp/periods/datiselezionaperiodo.h"

#include <QString>

class ReportIvaItalia_Parametri : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "ReportIvaItaliaParametri"
    // The field of ccTesti with the text of an empty amount cell.
    enum { TESTO_IMPORTO_VUOTO = 1 };

    ReportIvaItalia_Parametri();

    // The defaults; the period is marked not specified but keeps its dates,
    // and the margins other than top, bottom, left and right keep theirs.
    void InitValues() override;
    // Reads the "ReportIvaItaliaParametri" child of node, or node itself; a
    // missing element keeps its field, a null node changes nothing. A
    // margins or texts element present replaces its record whole.
    void FromXml(const QDomNode &node) override;
    // Every field but ccTestiOri, in declaration order of the file format.
    QDomNode ToXml() const override;

    // The text an empty amount cell shows ("0.00" by default).
    QString TestoImportoVuoto() const { return ccTesti.CampoDatiGet(TESTO_IMPORTO_VUOTO); }

    MarginiStampa ccMargini;
    ContCampo ccTesti;
    // The texts as InitValues set them; read from XML, never written.
    ContCampo ccTestiOri;
    bool visualizzaDataOra = false;
    bool numerazioneAutomaticaProtocollo = false;
    bool stampaDefinitiva = false;
    DatiSelezionaPeriodo periodo;
    QString registroRichiesto;
    // Smallest amounts listed in the communication list; 0 lists all.
    CDecimal limiteImportoConFattura;
    CDecimal limiteImportoSenzaFattura;
    bool applicaSoglia = true;
};
