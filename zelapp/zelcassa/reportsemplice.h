// ReportSemplice: the enhanced statement of income and expense books and
// cash books. Two parts side by side: the accounts ("Estate": each
// account's balance at the start and at the end of the period, the totals
// and the estate increase) and the categories ("Operating result": each
// category's income or expenses of the period, the totals and the profit,
// with budget and previous year beside them). In consistent books the
// estate increase equals the profit; when they differ and the books use
// categories, the user is asked whether to go on, and the difference is
// printed in a row of its own.
//
// Calcola fills the row list from the document as it is at that moment
// (each run starts from an empty state); Stampa computes and writes the
// report document tree. The options record belongs to the caller and must
// outlive the statement.
#pragma once

#include "base/data/rigalist.h"
#include "system/cstringw.h"
#include "zelapp/periodseries/calcolaserieperiodi.h"

#include <QMarginsF>
#include <QString>

class ContCassa;
class MarginiStampa;
class ReportSempliceOpzioni;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class TableNode;
class TableRowNode;
} // namespace Report

class ReportSemplice
{
public:
    // The fields of a statement row.
    enum Campo {
        NCD_PARTE = 1,       // 1 accounts, 2 categories
        NCD_TIPO = 2,        // Tipo
        NCD_GRUPPO = 3,      // group code of a total, result or difference row
        NCD_APPARTIENE = 4,  // group an account or category belongs to
        NCD_ID = 5,
        NCD_DESCRIZIONE = 6, // description, or the text of a title, total or result
        NCD_IMPORTO1 = 7,    // opening balance / income
        NCD_PERC1 = 8,
        NCD_IMPORTO2 = 9,    // closing balance / expenses / result / difference
        NCD_PERC2 = 10,
        NCD_BUDGET = 11,
        NCD_PRECEDENTE = 12
    };
    enum Tipo { TIPO_TITOLO = 1, TIPO_CONTO = 2, TIPO_TOTALE = 3, TIPO_RISULTATO = 4, TIPO_DIFFERENZA = 5 };

    ReportSemplice(ContCassa *conta, ReportSempliceOpzioni &opzioni);
    ~ReportSemplice();
    ReportSemplice(const ReportSemplice &) = delete;
    ReportSemplice &operator=(const ReportSemplice &) = delete;

    // ---- computation
    // The whole computation; false only when the user declined to go on at
    // the difference question.
    bool Calcola();
    void RiprendiDati();
    void RiprendiDati_CreaParametri();
    void AvvisaRegistrazioniSenzaData();
    void Preprocess_Riprendi_Conti();
    void Preprocess_Riprendi_Categorie();
    bool Preprocess_FaiTotali();
    bool Preprocess_CalcolaPercentuali();

    int GetNcdPrimoCampo(int idSerie) const;
    int GetNcdColonnaInizio() const;
    int GetNcdColonnaCurrentBil() const;
    int GetNcdColonnaCurrentCE() const;

    // ---- printing
    // Computes and writes; false, and nothing written, when the computation
    // was declined. Printer margins in points.
    bool Stampa(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet, const QMarginsF &printerMargins);
    bool Stampa(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet);
    void ApplicaStile(Report::CssStyleSheet *styleSheet, const MarginiStampa &margini);
    void Stampa_IntestazionePagina(Report::DocumentNode *doc);
    void Stampa_PiePagina(Report::DocumentNode *doc);
    void Stampa_PaginaIniziale(Report::DocumentNode *doc);
    void Stampa_Tabelle(Report::DocumentNode *doc);
    void Stampa_Tabella_Conti(Report::DocumentNode *doc);
    void Stampa_Tabella_Categorie(Report::DocumentNode *doc);
    void Stampa_Righe_IntestazColonne(int parte, Report::TableNode *table);
    void Stampa_Righe(int parte, Report::TableNode *table);
    void Stampa_Righe_Totali(int parte, Report::TableNode *table);

    // ---- results (read by the printing and by tests)
    const RigaList &Righe() const { return righe; }
    int IdSerieCorrente() const { return idSerieCorrente; }
    const CStringW &TotaleAperturaConti() const { return aperturaConti; }
    const CStringW &TotaleChiusuraConti() const { return chiusuraConti; }
    const CStringW &TotaleEntrate() const { return totaleEntrate; }
    const CStringW &TotaleUscite() const { return totaleUscite; }
    const CStringW &AumentoPatrimonio() const { return aumentoPatrimonio; }
    const CStringW &Utile() const { return utile; }
    const CStringW &TotalePrecedente() const { return totalePrecedente; }
    const CStringW &TotaleBudget() const { return totaleBudget; }
    const CStringW &Differenza() const { return differenza; }
    CalcolaSeriePeriodi &CalcoloSerie() { return calcoloSerie; }

private:
    // A series amount of the current series at that offset; empty without
    // a current series (the fallback column numbers hold no amounts).
    QString importoSerie(const TipoRiga &riga, int offset) const;
    void aggiungiRiga(const TipoRiga &riga);
    // Index of the row whose group code is that; -1 when none.
    qint64 trovaGruppo(const QString &codice) const;
    // A table row's cells: header, account/category, or total.
    void stampaCelle(Report::TableRowNode *row, const TipoRiga &riga, int parte, int genere);

    ContCassa *conta = nullptr;
    ReportSempliceOpzioni &opzioni;
    CalcolaSeriePeriodi calcoloSerie;
    int idSerieCorrente = -1;
    RigaList righe;
    CStringW aperturaConti;
    CStringW chiusuraConti;
    CStringW totaleEntrate;
    CStringW totaleUscite;
    CStringW aumentoPatrimonio;
    CStringW utile;
    CStringW totalePrecedente;
    CStringW totaleBudget;
    CStringW differenza;
};
