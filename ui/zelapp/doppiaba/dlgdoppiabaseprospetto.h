// The options dialog of the accounting report of double-entry books: the
// report kind and rows, the period and the subdivision, over one report
// record. Segments are headed by their code or description only. The
// caller adds the compositions page and runs it.
#pragma once

#include "ui/reportpages/dlgprospettobase.h"

class TabDoppiabaseProspetto;

class DlgDoppiabaseProspetto : public DlgProspettoBase
{
    Q_OBJECT
public:
    DlgDoppiabaseProspetto(ContBase *conta, ProspettoParam &parametri, QWidget *parent = nullptr);

    TabDoppiabaseProspetto *tabProspetto = nullptr;
};
