// The options dialog of the accounting report of double-entry books: the
// report kind and rows, the period and the subdivision, over one report
// record. Segments are headed by their code or description only. The
// caller adds the compositions page and runs it.
#pragma once

#include "ui/base/dlgtabbase.h"

class ContBase;
class ProspettoParam;
class TabDoppiabaseProspetto;
class TabSelezionaPeriodo;
class TabSelezionaSuddivisionePeriodo;

class DlgDoppiabaseProspetto : public DlgTabBase
{
    Q_OBJECT
public:
    DlgDoppiabaseProspetto(ContBase *conta, ProspettoParam &parametri, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

    TabDoppiabaseProspetto *tabProspetto = nullptr;
    TabSelezionaPeriodo *tabPeriodo = nullptr;
    TabSelezionaSuddivisionePeriodo *tabSuddivisione = nullptr;
};
