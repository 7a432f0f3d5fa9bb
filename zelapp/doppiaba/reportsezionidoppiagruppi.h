// ReportSezioniDoppiaGruppi: the enhanced balance sheet of double-entry
// books, laid out by the Section codes of the chart (column 4): headings
// "*", "**", "***", then sections printed with one of three series printers
// chosen by the row's view (balance sheet, profit and loss, notes). The
// amounts come from the period series that the statement computes once
// over the journal.
//
// The rows get report options whose defaults follow from the chart: the
// zero-difference group is left out, the profit-and-loss profit row prints
// with its sign turned, groups that total straight into a profit group or
// into the zero-difference group open at level one. Liabilities and
// revenue sections print inverted unless the row's own option turns them
// back. The checks (duplicated or missing sections, profits that do not
// match, missing profit groups) become messages on the accounts table;
// they never stop the statement, which is always printed whole.
//
// One object computes once: a second AggiornaDatiReport_Normale changes
// nothing, so a tree whose options the settings dialog edited is the one
// printed. Fresh numbers take a new object. The options record and the
// accounting object are borrowed and must outlive the statement.
#pragma once

#include "base/common/strurigheestrai.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/doppiaba/strutturapianoconti.h"
#include "zelapp/periodseries/reportcalcolaserie.h"
#include "zelapp/periodseries/reportdatiserie.h"
#include "zelapp/reportlayout/reportdatibase.h"
#include "zelapp/reportlayout/reportitembase.h"
#include "zelapp/reportlayout/reportsezioni.h"

#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QSet>
#include <QString>

class ContDoppia;
class MarginiStampa;
class ReportBilancioPerGruppi_Parametri;
class RigaList;
class TextDef;
class ZDTabDati;

class ReportSezioniDoppiaGruppi : public QObject, public ReportSezioni
{
    Q_OBJECT
public:
    ReportSezioniDoppiaGruppi(ContDoppia *conta, ReportBilancioPerGruppi_Parametri &opzioni, int ncdParametri);
    ~ReportSezioniDoppiaGruppi() override;

    // ---- computation
    // Computes the series once and builds the tree, its checks and the
    // profit texts; later calls do nothing.
    void AggiornaDatiReport_Normale();
    // Reads the structure and the tree of the table and checks them; true
    // when nothing failed. A null table: true, nothing done.
    virtual bool LeggiRighe(ZDTabDati *table);
    using ReportSezioni::LeggiRighe;
    // Adds the groups that total straight into a profit group or into the
    // zero-difference group (the profit rows themselves excluded).
    virtual void TrovaRigheLivelloUno();
    ParametriReport *CreaParametroRiga(const TipoRiga &row, long nrRiga) override;
    IReportItem *CreaReportItem(int row, ParametriReport *options, IReportItem *parent) override;
    // True when no check posted a message.
    virtual bool VerificaReport();
    // The description default of the profit rows: "Profit", "Loss" or
    // "Profit and Loss" from the options' texts.
    virtual void AggiornaDescrizioniUtilePerdita();
    // The Balance of the first profit-and-loss profit row; false and empty
    // when the chart has none.
    bool GetUtileCE(QString &saldo) const;

    bool Errori() const;
    // The structure's messages, the statement's, then the series', each on
    // the document and its accounts table.
    QList<TipoMessaggio> GetErrori() const;

    bool StampaPerPeriodo() const;
    bool StampaPerSegmento() const;
    // Some row of the computed table holds row options.
    bool ParamReportPresenti();
    // Account rows keep their BClass as Gr, every other row becomes empty.
    void PreprocessRighe_PreparaGruppiPerClassi(RigaList &rows);

    // ---- printing (after the computation; may be repeated)
    virtual bool Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet);
    // Printer margins in points.
    virtual bool Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet, const QMarginsF &printer);
    using ReportSezioni::Stampa;
    void ApplicaStile(Report::CssStyleSheet &sheet, const MarginiStampa &margini);
    void StampaIntestazionePagina(Report::DocumentNode &document);
    void StampaPiePagina(Report::DocumentNode &document);
    void StampaPaginaIniziale(Report::DocumentNode &document);

    // ---- parts, for the creator and tests
    ReportItemBase *Root() { return &m_root; }
    ZDTabDati *GetTabDati() const;
    ReportCalcolaSerie &Serie() { return m_serie; }
    const StrutturaPianoConti &Struttura() const { return m_struttura; }
    const QSet<qint64> &RigheLivelloUno() const { return m_livelloUno; }
    QString TitoloPeriodo() const { return m_titoloPeriodo; }
    const QList<TipoMessaggio> &Messaggi() const { return m_messaggi; }
    ReportBilancioPerGruppi_Parametri &Opzioni() const { return m_opzioni; }

private:
    void aggiungiMessaggio(const TextDef &text, const QString &extra, qint64 row, qint32 column);
    // The profit check; without a zero-difference group.
    void verificaUtili();

    ContDoppia *m_conta = nullptr;
    ReportBilancioPerGruppi_Parametri &m_opzioni;
    // The options keep no row filter of their own: every row is taken.
    StruRigheEstrai m_filtroRighe;
    ReportCalcolaSerie m_serie;
    ReportDatiBase m_datiBase;
    ReportDatiSerie m_datiBilancio;
    ReportDatiSerie m_datiCE;
    ReportDatiSerieNote m_datiNote;
    ReportItemBase m_root;
    QString m_titoloPeriodo;
    bool m_errore = false;
    QList<TipoMessaggio> m_messaggi;
    QSet<qint64> m_livelloUno;
    StrutturaPianoConti m_struttura;
};
