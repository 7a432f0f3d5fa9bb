// The two passive pieces of the payment reminders (cb_richiami.h):
//
// Richiami_Parametri, the settings of a reminder run: whether reminder
// transactions are recorded after printing, which invoices are printed
// (open, only overdue, or the whole balance detail), whether the page
// heading and the summary table are printed, the eight letter texts
// (Italian defaults, editable) with their labels, and the print margins.
// The customer-side settings (group, single customer, terms) are the
// customer record ClientiFornitori_Parametri and are not repeated here.
//
// Richiami_Stile, the fixed style sheet of the reminder document: the
// general report styles, then the letter's own rules. Made on the stack for
// one run.
#pragma once

#include "base/data/marginistampa.h"
#include "base/document/parametridlg.h"
#include "system/contcampo.h"
#include "zelapp/reportlayout/stylebuilder.h"

class ZelCartella;

class Richiami_Parametri : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "RichiamiParam"
    // The number of letter texts (keys 1 to 8 of ccTesti and ccTestiOri).
    enum { NR_TESTI = 8 };
    // What each text is used for.
    enum Testo {
        TESTO_TITOLO_1 = 1, // title of a letter of level 0 or 1
        TESTO_CORPO_1 = 2,
        TESTO_TITOLO_2 = 3,
        TESTO_CORPO_2 = 4,
        TESTO_TITOLO_3 = 5,
        TESTO_CORPO_3 = 6,
        TESTO_SALUTI = 7, // closing line of every letter
        TESTO_ZERO = 8 // shown in an amount cell whose amount is empty
    };

    Richiami_Parametri();
    ~Richiami_Parametri() override = default;

    // Every field but the margins to its default: they keep what they hold.
    void InitValues() override;
    // Reads the first child "RichiamiParam" of node, or node itself. A flag
    // whose element is missing keeps its value; a present "ccTesti" replaces
    // all texts (an emptied text stays empty). Nothing for a null node.
    void FromXml(const QDomNode &node) override;
    // "RichiamiParam": the five flags, "ccMargini", "ccTesti",
    // "ccTestiOri", then the base record when it is not empty.
    QDomNode ToXml() const override;

    // The default text of a key (1 to 8); empty for any other key.
    static QString TestoPredefinito(int key);

    // Where the record is kept in a document: the default composition of
    // its own list "RICHIAMI_CLIENTI" (see ClientiFornitori_Parametri).
    static const char *const ID_PREFERITI; // "RICHIAMI_CLIENTI"
    bool CaricaDaDocumento(const ZelCartella *document);
    bool SalvaNelDocumento(ZelCartella *document) const;

    ContCampo ccTesti;
    ContCampo ccTestiOri;
    MarginiStampa ccMargini;
    bool creaRegistrazioniRichiami = true;
    bool soloFattureScadute = false;
    // Wins over soloFattureScadute.
    bool stampaEstratto = false;
    bool stampaIntestazionePagina = true;
    bool stampaTabellaRiepilogo = true;
};

class Richiami_Stile : public StyleBuilder
{
public:
    Richiami_Stile() = default;
    // The base styles, then the 32 rules of the reminder letters in order.
    void ApplyStyle(Report::CssStyleSheet &sheet) override;
    QString GetName() override { return QStringLiteral("Richiami_Stile"); }
};
