// The options dialog of the enhanced statement with groups of income and
// expense books and cash books: its pages in a tree, grouped as "Page"
// (header and footer, layout, margins), "Accounts" and "Categories"
// (sections, rows and columns of each tree), then subdivision, period, "Style"
// (general, number formats) and texts, over one options record and the two
// trees of a statement computed just before. The caller adds the
// compositions page and runs it.
//
// SerieValide() stays true while only pages that do not change what the
// series compute were touched: a change of sections, columns, subdivision,
// period or texts clears it, and the statement is then computed again.
#pragma once

#include "ui/reportpages/dlgreportgruppibase.h"

class ContCassa;
class IReportItem;
class ReportBilancioPerGruppi_Parametri;
class TabContBaseStampaColonneConti;
class TabContCassaStampaColonneCategorie;
class TabDoppiabaseStampaIncludi;
class TabDoppiabaseStampaPagina;
class TabDoppiabaseStampaSezioniJC;
class TabSelezionaPeriodo;
class TabTesti;

class DlgReportSempliceGruppi : public DlgReportGruppiBase
{
    Q_OBJECT
public:
    DlgReportSempliceGruppi(ContCassa *conta, ReportBilancioPerGruppi_Parametri &parametri, IReportItem *rootConti,
                            IReportItem *rootCategorie, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;
    bool SerieValide() const { return m_serieValide; }

    TabDoppiabaseStampaPagina *tabPagina = nullptr;
    TabDoppiabaseStampaSezioniJC *tabSezioniConti = nullptr;
    TabDoppiabaseStampaIncludi *tabIncludiConti = nullptr;
    TabContBaseStampaColonneConti *tabColonneConti = nullptr;
    TabDoppiabaseStampaSezioniJC *tabSezioniCategorie = nullptr;
    TabDoppiabaseStampaIncludi *tabIncludiCategorie = nullptr;
    TabContCassaStampaColonneCategorie *tabColonneCategorie = nullptr;

protected slots:
    void AggiornaColonneGiornale() { m_serieValide = false; }

private:
    bool m_serieValide = false;
};
