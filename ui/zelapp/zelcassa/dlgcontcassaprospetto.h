// The options dialog of the accounting report of income and expense books
// and cash books: the report page (accounts or categories, which rows),
// the period and the subdivision, over one report record. Segments are
// headed by their code or description only. The caller adds the
// compositions page and runs it.
#pragma once

#include "ui/base/dlgtabbase.h"

class ContBase;
class ProspettoParam;
class TabContCassaProspetto;
class TabSelezionaPeriodo;
class TabSelezionaSuddivisionePeriodo;

class DlgContCassaProspetto : public DlgTabBase
{
    Q_OBJECT
public:
    DlgContCassaProspetto(ContBase *conta, ProspettoParam &parametri, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

    TabContCassaProspetto *tabProspetto = nullptr;
    TabSelezionaPeriodo *tabPeriodo = nullptr;
    TabSelezionaSuddivisionePeriodo *tabSuddivisione = nullptr;
};
