// The row printer of the income-expense statement with groups: one report
// table row per item and one cell per visible column of its list, amounts
// and percentages formatted by the series printer it derives from. Unlike
// that printer it prints no currency column, prints foreign-currency
// amounts like any amount, always prints the account cell and never lets
// the description span two columns. The invert flag turns amounts and
// percentage differences, never row percentages.
//
// ReportItemTitoloProxy is a heading with a text of its own: a cash book's
// account headings print the estate text unless the row's options give a
// description.
#pragma once

#include "zelapp/periodseries/reportdatiserie.h"
#include "zelapp/reportlayout/reportitembase.h"

#include <QString>

class ReportDatiSempliceGruppi : public ReportDatiSerie
{
public:
    using ReportDatiSerie::ReportDatiSerie;

    bool RigaConImporti(int row) const override;
    bool RigaConSaldi(int row) const override;
    Report::INode *StampaRiga(Report::INode *parent, IReportItem *item, bool invertiImporti,
                              int livello) const override;

    // A new cell, not yet added to a row: the account (account row) or the
    // group (group row), class "accountnr"; any other row an empty cell
    // without class. The account cell of GetContoRiga is the series
    // printer's.
    Report::TableCellNode *GetContoGruppoRiga(IReportItem *item) const;
};

class ReportItemTitoloProxy : public ReportItemTitolo
{
public:
    ReportItemTitoloProxy(IReportDati *dati, int row, ParametriReport *options, IReportItem *parent);

    // The options' description when defined; else empty without a data
    // source; else the own text.
    QString Descrizione() const override;
    QString DescrizioneOriginale() const override;
    // Replaces the own text (the options are not touched). A second slot
    // beside the inherited SetDescrizione(const QString &), which keeps
    // setting the heading's base text through the item interface; named
    // both, a call with a QString would be ambiguous, so the inherited one
    // stays hidden here on purpose.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    virtual void SetDescrizione(QString testo);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

private:
    QString m_descrizione;
};
