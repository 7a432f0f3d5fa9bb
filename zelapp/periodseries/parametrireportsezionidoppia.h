// ParametriReportSezioniDoppia: the report options of a row of a
// double-entry chart. Beside the generic section codes it knows the class
// codes "1" to "4" (assets, liabilities, expenses, revenue) and "01" to
// "04" (shown like those classes), derives a row's view from its section
// code when no view flag is set, and keeps the profit-group kind (the
// group that receives the profit or loss) in the flags "GPB", "GPI", "GP0".
//
// Its own setters never emit DataChanged: the statements set them while
// building a section tree and must not mark the document changed. Copies
// are always deep and every level of a copied default chain is of this
// class, so inherited class codes keep their meaning.
#pragma once

#include "zelapp/reportlayout/parametrireport.h"

class ParametriReportSezioniDoppia : public ParametriReport
{
    Q_OBJECT
public:
    static const char *const FLAG_SEC_1;  // "1"
    static const char *const FLAG_SEC_2;  // "2"
    static const char *const FLAG_SEC_3;  // "3"
    static const char *const FLAG_SEC_4;  // "4"
    static const char *const FLAG_SEC_01; // "01"
    static const char *const FLAG_SEC_02; // "02"
    static const char *const FLAG_SEC_03; // "03"
    static const char *const FLAG_SEC_04; // "04"

    // Section kinds added to ParametriReport::TipoSezione.
    enum TipoSezioneDoppia {
        SEZ_ATTIVI = 7,
        SEZ_PASSIVI = 8,
        SEZ_COSTI = 9,
        SEZ_RICAVI = 10,
        SEZ_VISTA_ATTIVI = 11,
        SEZ_VISTA_PASSIVI = 12,
        SEZ_VISTA_COSTI = 13,
        SEZ_VISTA_RICAVI = 14
    };

    // Profit-group kinds.
    enum TipoGruppo { GRUPPO_UTILE_BILANCIO = 1, GRUPPO_UTILE_CE = 2, GRUPPO_DIFFERENZA = 3 };

    ParametriReportSezioniDoppia();
    explicit ParametriReportSezioniDoppia(const QString &flags);
    ParametriReportSezioniDoppia(const QString &flags, const QString &code);
    // Deep copy of any options; a null pointer gives empty options.
    explicit ParametriReportSezioniDoppia(const ParametriReport *other);
    ParametriReportSezioniDoppia(const ParametriReportSezioniDoppia &other);
    ParametriReportSezioniDoppia &operator=(const ParametriReportSezioniDoppia &other);

    ParametriReportSezioniDoppia *Copy() const override;
    ListaContCampo GetSezioni() const override;
    ListaContCampo GetVisualizzazioni() const override;
    ListaContCampo GetColonne() const override;
    using ParametriReport::Default;
    // The default, created empty (of this class) when missing.
    ParametriReport *Default() override;
    TriStateInt Gruppo() const override;
    void Gruppo(const TriStateInt &value) override;
    TriStateVisualizzazione Visualizzazione() const override;
    void Visualizzazione(const TriStateVisualizzazione &value) override;
    TriStateInt Sezione() const override;
    void Sezione(const TriStateInt &value) override;
    // The kind of the row's own code, without inheritance.
    virtual TriStateInt SezioneLocale() const;

private:
    void copiaDa(const ParametriReport &other);
};
