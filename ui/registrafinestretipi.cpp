#include "ui/registrafinestretipi.h"

#include "base/document/zelcartella.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/zelapp/cambi/cambibasewindow.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "ui/zelapp/payroll/payrollbasewindow.h"
#include "ui/zelapp/prosp/prospbasewindow.h"
#include "ui/zelapp/rubrica/rubrbasewindow.h"
#include "ui/zelapp/zelcassa/cassabasewindow.h"
#include "zelapp/cambi/storicocambi.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/payroll/payroll.h"
#include "zelapp/prosp/contprosp1.h"
#include "zelapp/rubrica/zelrubrica.h"
#include "zelapp/zelcassa/contcassa.h"

namespace {

// The window by the document's application type: double-entry books,
// income-expense books and cash books have their own, other accounting
// books share the accounting window; exchange-rate histories, report
// definitions, payroll documents, address books and label lists have theirs.
// Null: the plain document window.
ZelDataWindow *finestraDelTipo(ZelCartella *document, QMdiArea *area)
{
    ZelAction *action = document ? document->GetZelAction() : nullptr;
    if (ContDoppia::GetContDoppia(action))
        return new DoppiaBaseWindow(document, area, Qt::WindowFlags());
    if (ContCassa::GetContCassa(action))
        return new CassaBaseWindow(document, area, Qt::WindowFlags());
    if (dynamic_cast<ContBase *>(action))
        return new ContaBaseWindow(document, area, Qt::WindowFlags());
    if (dynamic_cast<StoricoCambi *>(action))
        return new CambiBaseWindow(document, area, Qt::WindowFlags());
    if (dynamic_cast<ContProsp1 *>(action))
        return new ProspBaseWindow(document, area, Qt::WindowFlags());
    if (dynamic_cast<Payroll *>(action))
        return new PayrollBaseWindow(document, area, Qt::WindowFlags());
    if (dynamic_cast<ZelRubrica *>(action))
        return new RubrBaseWindow(document, area, Qt::WindowFlags());
    return nullptr;
}

} // namespace

void RegistraFinestreTipi()
{
    ZDWindowMangager::SetWindowMaker(&finestraDelTipo);
}
