// The options dialog of the accounting report, whatever the book type: the
// book type's report page first, then the period and the subdivision, over
// one report record. Segments are headed by their code or description only.
// The caller adds the compositions page and runs it.
#pragma once

#include "ui/pageddialogs/dlgtabbase.h"

class ContBase;
class ProspettoParam;
class TabSelezionaPeriodo;
class TabSelezionaSuddivisionePeriodo;

class DlgProspettoBase : public DlgTabBase
{
    Q_OBJECT
public:
    QString GetDlgTitle() const override;

    TabSelezionaPeriodo *tabPeriodo = nullptr;
    TabSelezionaSuddivisionePeriodo *tabSuddivisione = nullptr;

protected:
    explicit DlgProspettoBase(QWidget *parent = nullptr);

    // Adds the report page, then the period and subdivision pages on the
    // record, and titles the dialog.
    void AggiungiPagine(ContBase *conta, ProspettoParam &parametri, TabWidgetBase *tabProspetto);
};
