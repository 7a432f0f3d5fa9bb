// The value series behind the enhanced statements by groups of both
// accounting types. The statement owns one and hands it the parts of its
// options the series need: the subdivision (read; its overall period and
// period counter are written back), the report columns and the row filter.
// All three are borrowed and must outlive this object.
//
// The journal is built once, by the first Ricalcola; Clear forgets the
// series but keeps the journal, so that a refresh only posts again.
// CaricaJournalCalc rebuilds it when the document changed. A computed
// instance refuses a second Ricalcola until Clear: the statements treat
// false as "nothing to refresh". The period tables belong to the document
// and are never deleted here.
#pragma once

#include "base/common/strurigheestrai.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/periodseries/calcolaserieperiodi.h"
#include "zelapp/periodseries/colonnareport.h"
#include "zelapp/periodseries/crealistaserie_parametri.h"

#include <QList>

class ContBase;
class IReportItem;
class TipoMessaggio;
class ZDTabDati;

class ReportCalcolaSerie
{
public:
    ReportCalcolaSerie(ContBase *cont, CreaListaSerie_Parametri &suddivisione, QList<ColonnaReport> &colonne,
                       StruRigheEstrai &filtroRighe);
    virtual ~ReportCalcolaSerie();
    ReportCalcolaSerie(const ReportCalcolaSerie &) = delete;
    ReportCalcolaSerie &operator=(const ReportCalcolaSerie &) = delete;

    // Builds the journal when not built yet, registers the series of the
    // subdivision, runs the calculator and titles the tables. False without
    // an accounting or its document, or when already computed.
    bool Ricalcola();
    // Forgets the series; the journal stays.
    void Clear();
    // Builds the journal again with the options Ricalcola uses.
    void CaricaJournalCalc();

    // Labels the segment columns of the balance and then of the profit and
    // loss list with the segment descriptions of the chart and, when the
    // item has a row of that segment with its own description, that one.
    void AggiornaIntestazioniSegmenti(IReportItem *item, ZDTabDati *table);
    void AggiornaIntestazioniSegmenti(QList<ColonnaReport> &colonne, IReportItem *item, ZDTabDati *table);

    // Some year file of the journal (the previous years included) has
    // transactions without date.
    bool Errori() const;
    // One warning per such year file, naming its file.
    QList<TipoMessaggio> GetErrori() const;

    CalcolaSeriePeriodi &GetCalcolaSerie() { return m_calcolaSerie; }
    bool IsJournalCaricato() const { return m_journalCaricato; }
    bool IsCalcolato() const { return m_calcolato; }
    const DatiSelezionaPeriodo &GetPeriodoConta() const { return m_periodoConta; }

protected:
    void CreaSerieSingoloPeriodo();
    void CreaSeriePeriodi();
    void CreaSerieSegmenti();

private:
    // False when the build was cancelled.
    bool impostaJournal();
    bool preparaPeriodo(CreaListaSerie_Parametri &sub, DatiSelezionaPeriodo &complessivo, bool annoCompleto) const;

    ContBase *m_cont = nullptr;
    CreaListaSerie_Parametri &m_suddivisione;
    QList<ColonnaReport> &m_colonne;
    StruRigheEstrai &m_filtroRighe;
    DatiSelezionaPeriodo m_periodoConta;
    CalcolaSeriePeriodi m_calcolaSerie;
    bool m_journalCaricato = false;
    bool m_calcolato = false;
};
