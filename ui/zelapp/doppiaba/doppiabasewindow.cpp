/*
 * Connects the compositions of a double-entry window with their reports: a string id selects
 * either the routine that shows a report or the editor of its parameters, and ids not handled here
 * go on to the accounting window. The report routines with a body here share one order: find the
 * double-entry accounting, take in the value being typed, check the period, then load the
 * compositions. The balance sheets end in the print preview, the accounting report in a table
 * shown in a tab. The accounting is looked up again at each call, so each routine copes with its
 * absence.
 */
#include "ui/zelapp/doppiaba/doppiabasewindow.h"

#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"

#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/zelapp/doppiaba/doppiabaseprospettoeditor.h"
#include "ui/zelapp/doppiaba/doppiabasestampa2jccreatordlg.h"
#include "ui/zelapp/doppiaba/doppiabasestampacreator.h"
#include "ui/zelapp/doppiaba/dlgdoppiabaseimpostazionibase.h"
#include "zelapp/doppiaba/accountingreportdoppia.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/journal/singleentryjournal.h"
#include "zelapp/periodseries/prospettoparam.h"

#include <QAction>
#include <QMenu>

DoppiaBaseWindow::DoppiaBaseWindow(ZelCartella *document, QWidget *parent, Qt::WindowFlags flags)
    : ContaBaseWindow(document, parent, flags)
{
    // The submenu has to exist before retranslateUi runs, which gives it its title. Books without
    // VAT get no submenu and the pointer stays null.
    CreaMenuIvaItalia();
    DoppiaBaseWindow::retranslateUi();
}

DoppiaBaseWindow::~DoppiaBaseWindow() = default;

ContDoppia *DoppiaBaseWindow::GetContDoppia() const
{
    return ContDoppia::GetContDoppia(GetContaBase());
}

void DoppiaBaseWindow::retranslateUi()
{
    ContaBaseWindow::retranslateUi();
    // Each pointer is tested because the entry may not exist; the Italian submenu, for one, is
    // made only for double-entry books with VAT.
    if (actBilancio)
        actBilancio->setText(tr("&Enhanced balance sheet..."));
    if (actBilancioGruppi)
        actBilancioGruppi->setText(tr("En&hanced balance sheet with groups..."));
    if (m_menuIvaItalia)
        m_menuIvaItalia->setTitle(tr("I&talian VAT reports"));
}

bool DoppiaBaseWindow::PreferitiVisualizza(const QString &id, const QString &name, VisualizzaFlags flags)
{
    // Ids are compared exactly, upper and lower case included, so they must match the ids stored
    // with the compositions.
    if (id == QLatin1String("ReportEnhancedSemplice"))
        return BilancioVisualizza(name, flags);
    if (id == QLatin1String("SingleEntryJournal"))
        return true;
    if (id == QLatin1String("ReportEnhancedGruppiJC"))
        return BilancioConGruppiVisualizzaJC(name, flags);
    if (id == QLatin1String("AccountingReport"))
        return ResocontoVisualizza(name, flags);
    // The caller's flags are handed on as they are. The default that opens the settings dialog
    // first serves the menu entries, whose slots pass no arguments.
    if (id == QLatin1String("REPORTIVAITALIA_REGISTRIIVA"))
        return ReportIvaItaliaRegistriIva(name, flags);
    if (id == QLatin1String("REPORTIVAITALIA_TOTALICLIENTIFORNITORI"))
        return ReportIvaItaliaCFTotali(name, flags);
    if (id == QLatin1String("REPORTIVAITALIA_DETTAGLIOCLIENTIFORNITORI"))
        return ReportIvaItaliaCFDettaglio(name, flags);
    if (id == QLatin1String("REPORTIVAITALIA_SPESOMETRO"))
        return ReportIvaItaliaSpesometro(name, flags);
    if (id == QLatin1String("REPORTIVAITALIA_SPESOMETRO2012"))
        return ReportIvaItaliaSpesometro2012(name, flags);
    if (id == QLatin1String("REPORTIVAITALIA_LIBROGIORNALE"))
        return ReportIvaItaliaLibroGiornale(name, flags);
    return ContaBaseWindow::PreferitiVisualizza(id, name, flags);
}

// For the ids handled here each call makes a new editor on the current accounting, and the window
// keeps no pointer to it.
IParametriEditor *DoppiaBaseWindow::PreferitiGetEditor(const QString &id)
{
    ContDoppia *conta = GetContDoppia();
    if (!conta)
        return ContaBaseWindow::PreferitiGetEditor(id);
    if (id == QLatin1String("AccountingReport"))
        return new DoppiaBaseProspettoEditor(conta);
    if (id == QLatin1String("ReportEnhancedGruppiJC"))
        return new DoppiaBaseStampa2JCCreatorDlg(conta);
    // The class that builds the pages of this balance sheet is also the editor of its parameters,
    // so preview and editing share one set of options code.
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
    // Done only after the period check, so a report refused for missing dates leaves the chart as
    // it was. A true answer means the sections were set up now, and the document has to be saved.
    if (conta->BilReportSezioniDoppia_InizializzaColSezioni() && GetZelCartella())
        GetZelCartella()->SetModified(true);
    IPreferiti list = conta->BilReportSezioniDoppiaJC_Preferiti();
    DoppiaBaseStampa2JCCreatorDlg creator(conta);
    QString name = nome;
    return AnteprimaPreferito(creator, list, name, flags);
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
    // The choice works on a copy of the name, and it is this copy, not the argument, that goes on
    // to MostraResoconto.
    QString name = nome;
    DoppiaBaseProspettoEditor editor(conta);
    // Fills param, from which the report is computed; false ends the command before any computing.
    if (!ScegliResoconto(editor, list, name, param, flags))
        return false;

    // A report that failed (its own messages say why) leaves no table to
    // show, even when the period table was built before the failure.
    AccountingReportDoppia report(conta, param);
    ZDTabDati *table = report.Esegui() ? report.GetTabContiPeriodo() : nullptr;
    // Called with a null table too: the beep and the false answer for a failed report come from
    // there.
    return MostraResoconto(table, list.Id(), name, flags);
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
    // Takes both the accounting and the document, which is why both were required above. It lives
    // only until the preview call returns.
    DoppiaBaseStampaCreator creator(conta, document);
    QString name = nome;
    return AnteprimaPreferito(creator, list, name, flags);
}

// Joins the kind of books and the XML name of the current table: multi-currency books on a table
// named Accounts give "multicurrency::Accounts". Without a view or a table the kind stands alone,
// and without an accounting the kind is "doubleentry".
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

bool DoppiaBaseWindow::OpenHelp()
{
    if (!GetContDoppia())
        return ContaBaseWindow::OpenHelp();
    return MostraAiutoConta(helpTopic());
}

// The refresh acts on the accounting passed in, not on the window's own. One that is not
// double-entry skips it and still gets the dialog.
DlgTabBase *DoppiaBaseWindow::CreaDlgImpostazioni(DatiBaseCartella &datiBase, DatiBaseConta &datiConta,
                                                  ContBase &conta)
{
    // The copy was taken before the refresh; the dialog shows no rate, and
    // every computation that uses the rate refreshes it before use.
    if (ContDoppia *doppia = ContDoppia::GetContDoppia(&conta))
        doppia->Cambi_MettiCambioDivisa2();
    return new DlgDoppiaBaseImpostazioniBase(datiBase, datiConta, conta, this);
}
