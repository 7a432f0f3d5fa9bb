// ReportSezioniSempliceGruppi: the enhanced statement with groups of
// income-expense books and cash books. The accounts table (the estate) and
// the categories table (income and expenses) are each read into a tree of
// headings ("*", "**", "***"), sections (any other code; "#" a notes
// section) and rows, laid out by their own Section codes (column 4), with
// the amounts of the period series computed over the journal. The
// double-entry codes "1" to "4" mean nothing of their own here: they open a
// plain section like any other code, and no section is inverted unless the
// row's options say so.
//
// Computing first recalculates the whole document; a difference between
// accounts and categories that is left with categorised transactions
// becomes a message, and the statement is printed all the same. One object
// computes once; the options record and the accounting object are borrowed
// and must outlive the statement.
#pragma once

#include "base/common/strurigheestrai.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/periodseries/reportcalcolaserie.h"
#include "zelapp/periodseries/reportdatiserie.h"
#include "zelapp/reportlayout/reportdatibase.h"
#include "zelapp/reportlayout/reportitembase.h"
#include "zelapp/reportlayout/reportsezioni.h"
#include "zelapp/zelcassa/reportdatisemplicegruppi.h"
#include "zelapp/zelcassa/strutturapianocontisemplice.h"

#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QString>

class ContCassa;
class MarginiStampa;
class ReportBilancioPerGruppi_Parametri;

class ReportSezioniSempliceGruppi : public QObject, public ReportSezioni
{
    Q_OBJECT
public:
    ReportSezioniSempliceGruppi(ContCassa *conta, ReportBilancioPerGruppi_Parametri &opzioni, int ncdParametri);
    ~ReportSezioniSempliceGruppi() override;

    // Recalculates the document, computes the series and builds both
    // trees; later calls do nothing.
    void AggiornaDatiReport();
    IReportItem *CreaReportItem(int row, ParametriReport *options, IReportItem *parent) override;

    bool Errori() const;
    // The accounts structure's findings (on the accounts table), the
    // categories structure's (on the categories table), the statement's,
    // then the series', all on the document.
    QList<TipoMessaggio> GetErrori() const;
    // The accounting object has both its accounts and categories tables.
    bool VerificaRaggruppamento() const;

    // ---- printing (after the computation; may be repeated)
    bool Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet);
    // Printer margins in points.
    bool Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet, const QMarginsF &printer);
    using ReportSezioni::Stampa;
    void ApplicaStile(Report::CssStyleSheet &sheet, const MarginiStampa &margini);
    void StampaIntestazionePagina(Report::DocumentNode &document);
    void StampaPiePagina(Report::DocumentNode &document);
    void StampaPaginaIniziale(Report::DocumentNode &document);

    // ---- parts, for the creator and tests
    ReportItemBase *RootConti() { return &m_rootConti; }
    ReportItemBase *RootCategorie() { return &m_rootCat; }
    ReportCalcolaSerie &Serie() { return m_serie; }
    const StrutturaPianoContiSemplice &StrutturaConti() const { return m_strutturaConti; }
    const StrutturaPianoContiSemplice &StrutturaCategorie() const { return m_strutturaCat; }
    QString TitoloPeriodo() const { return m_titoloPeriodo; }
    ReportDatiSempliceGruppi &DatiConti() { return m_datiConti; }
    ReportDatiSempliceGruppi &DatiCategorie() { return m_datiCat; }

private:
    // Reads one table into its tree; the error flag collects failures.
    void leggiAlbero(ZDTabDati *table, bool categorie);

    ContCassa *m_conta = nullptr;
    ReportBilancioPerGruppi_Parametri &m_opzioni;
    // The options keep no row filter of their own: every row is taken.
    StruRigheEstrai m_filtroRighe;
    ReportCalcolaSerie m_serie;
    ReportDatiBase m_datiBaseConti;
    ReportDatiBase m_datiBaseCat;
    ReportDatiSempliceGruppi m_datiConti;
    ReportDatiSempliceGruppi m_datiCat;
    ReportDatiSerieNote m_noteConti;
    ReportDatiSerieNote m_noteCat;
    ReportItemBase m_rootConti;
    ReportItemBase m_rootCat;
    StrutturaPianoContiSemplice m_strutturaConti;
    StrutturaPianoContiSemplice m_strutturaCat;
    // Which tree CreaReportItem is building: false accounts, true
    // categories.
    bool m_leggeCategorie = false;
    bool m_errore = false;
    QString m_titoloPeriodo;
    QList<TipoMessaggio> m_messaggi;
};
