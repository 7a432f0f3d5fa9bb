// The options dialog of the accounting report of income and expense books
// and cash books: the report page (accounts or categories, which rows),
// the period and the subdivision, over one report record. Segments are
// headed by their code or description only. The caller adds the
// compositions page and runs it.
#pragma once

#include "ui/reportpages/dlgprospettobase.h"

class TabContCassaProspetto;

class DlgContCassaProspetto : public DlgProspettoBase
{
    Q_OBJECT
public:
    DlgContCassaProspetto(ContBase *conta, ProspettoParam &parametri, QWidget *parent = nullptr);

    TabContCassaProspetto *tabProspetto = nullptr;
};
