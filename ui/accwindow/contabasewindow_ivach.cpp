// The Swiss VAT forms of the accounting window: each form is a report
// plug-in shown through the adapter in the print preview, its settings
// kept as the document's compositions.
#include "ui/accwindow/contabasewindow.h"

#include "base/common/toolmgr.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "system/languagedll.h"
#include "system/textdef.h"
#include "ui/reportplugins/reportpluginadapter.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/plugins/resocontoivach2011.h"
#include "zelapp/plugins/resocontoivachasaldo2011.h"

#include <QCoreApplication>

bool ContaBaseWindow::ReportPluginVisualizza(ResocontoIvaChBase &plugin, const QString &listId,
                                             const QString &description)
{
    ZelCartella *document = GetZelCartella();
    if (!document || !GetContaBase())
        return false;
    if (const LangModule *lang = document->LangCurrent())
        plugin.SetLocal(lang->LocaleName());
    plugin.arrotonda = document->GetArrotonda();

    IPreferiti list(document, listId, description);
    ReportPluginAdapter adapter(document, &plugin);
    QString name = QStringLiteral("__default__");
    if (!adapter.ModificaPreferito(list, name, this))
        return false;
    // The preview names the composition it shows in its title and on its
    // compositions button; on the first run none was in use yet.
    list.SetPreferitoInUso(name);
    EseguiAnteprima(adapter, list);
    list.Salva(true);
    return true;
}

bool ContaBaseWindow::RiassuntoIvaCHVisualizza(const QString &, int, int)
{
    ResocontoIvaCh2011 plugin;
    return ReportPluginVisualizza(
        plugin, QStringLiteral("RESOCONTOIVACH2011"),
        QCoreApplication::translate("ResocontoIvaCh2011", "Swiss VAT report - effective method"));
}

bool ContaBaseWindow::RiassuntoIvaCHASaldoVisualizza(const QString &, int, int)
{
    ContBase *conta = GetContaBase();
    if (!GetZelCartella() || !conta)
        return false;
    ResocontoIvaChASaldo2011 plugin;
    ZDTabDati *codes = conta->GetTabIvaCod();
    TextDef message;
    int row = -1;
    int column = 0;
    const bool read = plugin.LeggiPercentualiAliquoteIvaASaldo(codes, message, row, column);
    if (!message.isEmpty() && ToolMgr::msgMgr)
        ToolMgr::msgMgr->AggiungiErrore(message, codes, row, column);
    if (!read)
        return false;
    return ReportPluginVisualizza(
        plugin, QStringLiteral("RESOCONTOIVACHASALDO2011"),
        QCoreApplication::translate("ResocontoIvaChASaldo2011", "Swiss VAT report - flat rate method"));
}
