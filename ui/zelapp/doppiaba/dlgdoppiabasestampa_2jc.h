// The options dialog of the enhanced balance sheet per groups: its pages in
// a tree, grouped as "Page" (header and footer, layout, margins), "Chart of
// accounts" (sections, rows), then columns, subdivision, period, "Style"
// (general, number formats) and texts, over one options record and the
// section tree of a statement computed just before. The caller adds the
// compositions page and runs it. A change of period refreshes at once the
// whole-year option of the subdivision and the header's period data; a
// change of sections refreshes the rows page.
#pragma once

#include "ui/reportpages/dlgreportgruppibase.h"

class ContDoppia;
class IReportItem;
class ReportBilancioPerGruppi_Parametri;
class TabDoppiabaseStampaColonneDefault;
class TabDoppiabaseStampaIncludi;
class TabDoppiabaseStampaPagina;
class TabDoppiabaseStampaSezioniJC;
class TabSelezionaPeriodo;
class TabTesti;

class DlgDoppiabaseStampa_2JC : public DlgReportGruppiBase
{
    Q_OBJECT
public:
    DlgDoppiabaseStampa_2JC(ContDoppia *conta, ReportBilancioPerGruppi_Parametri &parametri, IReportItem *root,
                            QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

    TabDoppiabaseStampaPagina *tabPagina = nullptr;
    TabDoppiabaseStampaSezioniJC *tabSezioni = nullptr;
    TabDoppiabaseStampaIncludi *tabIncludi = nullptr;
    TabDoppiabaseStampaColonneDefault *tabColonne = nullptr;
};
