// The steps that every accounting's reports share: the check of the
// accounting period, the protected tab
// of the accounting report, and the help of the window.
#include "ui/accwindow/contabasewindow.h"

#include "base/document/iparametrieditor.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/contamsg.h"
#include "system/csystem.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/reportpages/prospettoeditorbase.h"
#include "ui/tableview/tabdatiview.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/prospettoparam.h"

bool ContaBaseWindow::ControllaPeriodo()
{
    const ContBase *conta = GetContaBase();
    if (!conta)
        return false;
    if (!conta->GetDatiBaseConta().DataInizio.isEmpty() && !conta->GetDatiBaseConta().DataFine.isEmpty())
        return true;
    ZelMessageBox::Information(ContaMsg(ContaMsg::MANCANO_DATEINIZIOFINE), this);
    return false;
}

bool ContaBaseWindow::ScegliResoconto(ProspettoEditorBase &editor, IPreferiti &list, QString &name,
                                      ProspettoParam &param, VisualizzaFlags flags)
{
    if ((flags & VisualizzaModificaImpostazioni) && !editor.ModificaPreferito(list, name, this))
        return false;
    list.GetParametriPreferito(name, param);
    list.SetPreferitoInUso(name);
    list.Salva(true);
    return true;
}

bool ContaBaseWindow::MostraResoconto(ZDTabDati *table, const QString &listId, const QString &name,
                                      VisualizzaFlags flags)
{
    if (!table) {
        CSystem::MessageBeep();
        return false;
    }
    // Tagged with the composition as it is stored now: after a rename in
    // the dialog the old name is gone, and the tab's buttons find the
    // composition by this name.
    table->SetPreferiti(listId, name);
    table->SetTabProtetta(true);
    RigaList &rows = *table->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        if (rows.at(i).protezione == 0) {
            TipoRiga row = rows.at(i);
            row.protezione = 1;
            rows.RigaSet(i, row);
        }
    }
    TabDatiView *view = ShowZelDataUnit(table, -1, 0);
    if (view && (flags & VisualizzaAggiorna))
        view->SysKey_SetVaribiliConValoriSysKey();
    return true;
}

