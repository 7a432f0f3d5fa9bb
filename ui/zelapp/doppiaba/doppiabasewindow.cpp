#include "ui/zelapp/doppiaba/doppiabasewindow.h"

#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"

#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/contamsg.h"
#include "base/messages/helpmgr.h"
#include "ui/base/dlgprintpreview2.h"
#include "ui/base/zelmessagebox.h"
#include "ui/zelapp/contbase/tabdatiview.h"
#include "system/csystem.h"
#include "ui/zelapp/doppiaba/doppiabaseprospettoeditor.h"
#include "ui/zelapp/doppiaba/doppiabasestampa2jccreatordlg.h"
#include "ui/zelapp/doppiaba/doppiabasestampacreator.h"
#include "ui/zelapp/doppiaba/dlgdoppiabaseimpostazionibase.h"
#include "zelapp/doppiaba/accountingreportdoppia.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/journal/singleentryjournal.h"
#include "zelapp/periodseries/prospettoparam.h"

#include <QAction>

DoppiaBaseWindow::DoppiaBaseWindow(ZelCartella *document, QWidget *parent, Qt::WindowFlags flags)
    : ContaBaseWindow(document, parent, flags)
{
    DoppiaBaseWindow::retranslateUi();
}

DoppiaBaseWindow::~DoppiaBaseWindow() = default;

ContDoppia *DoppiaBaseWindow::GetContDoppia() const
{
    return dynamic_cast<ContDoppia *>(GetZelAction());
}

void DoppiaBaseWindow::retranslateUi()
{
    ContaBaseWindow::retranslateUi();
    if (actBilancio)
        actBilancio->setText(tr("&Enhanced balance sheet..."));
    if (actBilancioGruppi)
        actBilancioGruppi->setText(tr("En&hanced balance sheet with groups..."));
}

bool DoppiaBaseWindow::ControllaPeriodo()
{
    const ContDoppia *conta = GetContDoppia();
    if (!conta)
        return false;
    if (!conta->GetDatiBaseConta().DataInizio.isEmpty() && !conta->GetDatiBaseConta().DataFine.isEmpty())
        return true;
    ZelMessageBox::Information(ContaMsg(ContaMsg::MANCANO_DATEINIZIOFINE), this);
    return false;
}

bool DoppiaBaseWindow::PreferitiVisualizza(const QString &id, const QString &name, VisualizzaFlags flags)
{
    if (id == QLatin1String("ReportEnhancedSemplice"))
        return BilancioVisualizza(name, flags);
    if (id == QLatin1String("SingleEntryJournal"))
        return true;
    if (id == QLatin1String("ReportEnhancedGruppiJC"))
        return BilancioConGruppiVisualizzaJC(name, flags);
    if (id == QLatin1String("AccountingReport"))
        return ResocontoVisualizza(name, flags);
    return ContaBaseWindow::PreferitiVisualizza(id, name, flags);
}

IParametriEditor *DoppiaBaseWindow::PreferitiGetEditor(const QString &id)
{
    ContDoppia *conta = GetContDoppia();
    if (!conta)
        return ContaBaseWindow::PreferitiGetEditor(id);
    if (id == QLatin1String("AccountingReport"))
        return new DoppiaBaseProspettoEditor(conta);
    if (id == QLatin1String("ReportEnhancedGruppiJC"))
        return new DoppiaBaseStampa2JCCreatorDlg(conta);
    if (id == QLatin1String("ReportEnhancedSemplice"))
        return new DoppiaBaseStampaCreator(conta, GetZelCartella());
    if (id == QLatin1String("SingleEntryJournal"))
        return new SingleEntryJournalEditor(conta);
    return ContaBaseWindow::PreferitiGetEditor(id);
}

bool DoppiaBaseWindow::BilancioConGruppiVisualizzaJC(const QString &nome, VisualizzaFlags flags)
{
    ContDoppia *conta = GetContDoppia();
    if (!conta || !conta->GetTabConti())
        return false;
    contaPerComando(true);
    if (!ControllaPeriodo())
        return false;
    if (conta->BilReportSezioniDoppia_InizializzaColSezioni() && GetZelCartella())
        GetZelCartella()->SetModified(true);
    IPreferiti list = conta->BilReportSezioniDoppiaJC_Preferiti();
    DoppiaBaseStampa2JCCreatorDlg creator(conta);
    QString name = nome;
    creator.SetParametri(list, name);
    if (flags & VisualizzaModificaImpostazioni) {
        if (!creator.ModificaPreferito(list, name, this))
            return false;
    }
    list.SetPreferitoInUso(name);
    EseguiAnteprima(creator, list);
    list.Salva(true);
    return true;
}

bool DoppiaBaseWindow::ResocontoVisualizza(const QString &nome, VisualizzaFlags flags)
{
    ContDoppia *conta = GetContDoppia();
    if (!conta)
        return false;
    contaPerComando(true);
    if (!ControllaPeriodo())
        return false;
    ProspettoParam param;
    IPreferiti list = conta->Resoconto_Preferiti();
    QString name = nome;
    if (flags & VisualizzaModificaImpostazioni) {
        DoppiaBaseProspettoEditor editor(conta);
        if (!editor.ModificaPreferito(list, name, this))
            return false;
    }
    list.GetParametriPreferito(name, param);
    list.SetPreferitoInUso(name);
    list.Salva(true);

    // A report that failed (its own messages say why) leaves no table to
    // show, even when the period table was built before the failure.
    AccountingReportDoppia report(conta, param);
    ZDTabDati *table = report.Esegui() ? report.GetTabContiPeriodo() : nullptr;
    if (!table) {
        CSystem::MessageBeep();
        return false;
    }
    table->SetPreferiti(list.Id(), name);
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

bool DoppiaBaseWindow::BilancioConGruppiVisualizza()
{
    return GetContDoppia() != nullptr;
}

bool DoppiaBaseWindow::BilancioVisualizza(const QString &nome, VisualizzaFlags flags)
{
    ContDoppia *conta = GetContDoppia();
    ZelCartella *document = GetZelCartella();
    if (!conta || !document)
        return false;
    // The statement is computed from the tables: a value being typed counts.
    contaPerComando(true);
    if (!ControllaPeriodo())
        return false;
    IPreferiti list = conta->BilReport1_Preferiti();
    DoppiaBaseStampaCreator creator(conta, document);
    QString name = nome;
    creator.SetParametri(list, name);
    if (flags & VisualizzaModificaImpostazioni) {
        if (!creator.ModificaPreferito(list, name, this))
            return false;
    }
    list.SetPreferitoInUso(name);
    EseguiAnteprima(creator, list);
    list.Salva(true);
    return true;
}

void DoppiaBaseWindow::EseguiAnteprima(IReportCreator &creator, IPreferiti &list)
{
    DlgPrintPreview2 preview(&creator, &list, this,
                             Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    if (GetZelCartella())
        preview.setBaseDirForExport(GetZelCartella()->PathCartella());
    preview.exec();
}

QString DoppiaBaseWindow::helpTopic() const
{
    const ContDoppia *conta = GetContDoppia();
    const QString kind = conta && conta->GetDatiBaseConta().MultiDivisa ? QStringLiteral("multicurrency")
                                                                        : QStringLiteral("doubleentry");
    const TabDatiView *view = CurrentZelDataView();
    const ZDTabDati *table = view ? CurrentZelDataTable() : nullptr;
    if (!table)
        return kind;
    return kind + QStringLiteral("::") + table->GetNameXML();
}

void DoppiaBaseWindow::MostraAiuto(const QString &topic)
{
    HelpMgr::ShowTopic(topic);
}

bool DoppiaBaseWindow::OpenHelp()
{
    if (!GetContDoppia())
        return ContaBaseWindow::OpenHelp();
    if (TabDatiView *view = CurrentZelDataView())
        if (view->OpenHelp())
            return true;
    MostraAiuto(helpTopic());
    return true;
}

DlgTabBase *DoppiaBaseWindow::CreaDlgImpostazioni(DatiBaseCartella &datiBase, DatiBaseConta &datiConta,
                                                  ContBase &conta)
{
    // The copy was taken before the refresh; the dialog shows no rate, and
    // every computation that uses the rate refreshes it before use.
    if (auto *doppia = dynamic_cast<ContDoppia *>(&conta))
        doppia->Cambi_MettiCambioDivisa2();
    return new DlgDoppiaBaseImpostazioniBase(datiBase, datiConta, conta, this);
}
