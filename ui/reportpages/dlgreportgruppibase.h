// The pages that every enhanced statement with groups shares, whatever the
// accounting: layout and margins beside the header page the dialog gives,
// then subdivision, period, "Style" (general, number formats) and texts,
// over one options record. A change of period refreshes at once the
// whole-year option of the subdivision.
#pragma once

#include "ui/pageddialogs/dlgtreetabbase.h"

class ContBase;
class ReportBilancioPerGruppi_Parametri;
class TabLayout;
class TabMargini;
class TabSelezionaPeriodo;
class TabSelezionaSuddivisionePeriodo;
class TabStile;
class TabStileNumeri;
class TabTesti;
class TabWidgetBase;

class DlgReportGruppiBase : public DlgTreeTabBase
{
    Q_OBJECT
public:
    explicit DlgReportGruppiBase(QWidget *parent = nullptr);

    TabLayout *tabLayout = nullptr;
    TabMargini *tabMargini = nullptr;
    TabSelezionaSuddivisionePeriodo *tabSuddivisione = nullptr;
    TabSelezionaPeriodo *tabPeriodo = nullptr;
    TabStile *tabStile = nullptr;
    TabStileNumeri *tabStileNumeri = nullptr;
    TabTesti *tabTesti = nullptr;

protected:
    // The layout and margins pages, made right after the header page.
    void CreaTabLayout(ReportBilancioPerGruppi_Parametri &parametri);
    // The subdivision, period, style and texts pages, made after the pages
    // of the accounting's own.
    void CreaTabPeriodoStile(ContBase *conta, ReportBilancioPerGruppi_Parametri &parametri);
    // The "Page" group: the header page given, layout, margins.
    void AddTabsPagina(TabWidgetBase *pagina);
    // Subdivision, period, the "Style" group and texts, with the link from
    // the period to the subdivision.
    void AddTabsPeriodoStile();
};
