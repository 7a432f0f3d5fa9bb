/*
 * Builds the tabbed dialogs that export a whole accounting, one class per output format. Each
 * constructor makes its format page first, takes the selection check box off it, adds it as the
 * first tab and then calls aggiungiPagine for the shared pages, so the order of these calls is the
 * order of the tabs. The pages receive the same parameter record by reference, or parts of it,
 * which means the record has to outlive the dialog.
 */
#include "ui/accexports/dlgcontbaseconvertto.h"

#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "ui/exports/tabconvertto.h"
#include "ui/accexports/tabcontbasearchiviainclude2.h"
#include "ui/accexports/tabopzioniiva.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/archive/cb_archiviato.h"

namespace {

// Maps a null accounting to a null document, so the format pages can be constructed in either
// case.
ZelCartella *documento(ContBase *conta)
{
    return conta ? conta->GetZelCartella() : nullptr;
}

// "Export file to %1": the format's name is a name, never translated.
QString titoloEsporta(const char *format)
{
    return AppText(AppText::ARCHIVIA_FILE_TO).addArg(QLatin1String(format)).translate();
}

} // namespace

DlgContBaseConvertToBase::DlgContBaseConvertToBase(ContBase *conta, CB_ArchiviaTo_parametri &parametri,
                                                   QWidget *parent)
    : DlgTabBase(parent)
    , m_conta(conta)
    , m_parametri(parametri)
{
}

void DlgContBaseConvertToBase::aggiungiPagine(bool conViste, TabWidgetBase *extra)
{
    pageInclude = new TabContBaseArchiviaInclude2(m_parametri, conViste, this);
    addTab(pageInclude);
    pagePeriodo =
        new TabSelezionaPeriodo(m_parametri.periodo, DatiSelezionaPeriodo::GetPeriodoConta(m_conta, false), this);
    addTab(pagePeriodo);
    if (extra)
        addTab(extra);
    // Without VAT, or without an accounting, pageIva stays null, so code that uses it has to test
    // it first.
    if (m_conta && m_conta->GetDatiBaseConta().ConIva) {
        pageIva = new TabOpzioniIva(m_conta, m_parametri.parametriIva, this);
        addTab(pageIva);
    }
    // Wide enough for the five tabs of the HTML dialog of a VAT accounting.
    setMinimumWidth(580);
    SetTitoloPreferito(QString());
}

DlgConvertToExcel::DlgConvertToExcel(ContBase *conta, CB_ArchiviaTo_parametri &parametri, QWidget *parent)
    : DlgContBaseConvertToBase(conta, parametri, parent)
{
    setObjectName(QStringLiteral("DlgConvertToExcel"));
    pageBase = new TabConvertToExcelBase(documento(conta), parametri, this);
    NascondiCheckBoxSelezione();
    addTab(pageBase);
    // With false the include page hides the view controls, yet it still checks and mends the view
    // stored in each item while it fills its list.
    aggiungiPagine(false);
}

QString DlgConvertToExcel::GetDlgTitle() const
{
    return titoloEsporta("Excel");
}

// Dereferences pageBase, so it may be called only once the format page exists.
void DlgConvertToExcel::NascondiCheckBoxSelezione()
{
    pageBase->exportSelectionOnlyCheckBox->hide();
}

DlgConvertToHtml::DlgConvertToHtml(ContBase *conta, CB_ArchiviaTo_parametri &parametri, QWidget *parent)
    : DlgContBaseConvertToBase(conta, parametri, parent)
{
    setObjectName(QStringLiteral("DlgConvertToHtml"));
    pageBase = new TabConvertToHtmlBase(documento(conta), parametri, this);
    NascondiCheckBoxSelezione();
    addTab(pageBase);
    // The style page is created here but added by aggiungiPagine, which puts it between the period
    // and the VAT page: Base, Include, Period, Options, VAT.
    pageOptions = new TabConvertToHtmlOptions(documento(conta), parametri, this);
    aggiungiPagine(true, pageOptions);
}

QString DlgConvertToHtml::GetDlgTitle() const
{
    return titoloEsporta("Html");
}

void DlgConvertToHtml::NascondiCheckBoxSelezione()
{
    pageBase->exportSelectionOnlyCheckBox->hide();
}

DlgConvertToPdf::DlgConvertToPdf(ContBase *conta, CB_ArchiviaTo_parametri &parametri,
                                 const ListaContCampo &pageSizes, QWidget *parent)
    : DlgContBaseConvertToBase(conta, parametri, parent)
{
    setObjectName(QStringLiteral("DlgConvertToPdf"));
    pageBase = new TabConvertToPdfBase(documento(conta), parametri, pageSizes, this);
    // The PDF page hides the check box through its own method, which is why this dialog has no
    // NascondiCheckBoxSelezione.
    pageBase->NascondiCheckBoxSelezione();
    addTab(pageBase);
    aggiungiPagine(true);
}

QString DlgConvertToPdf::GetDlgTitle() const
{
    // This title is a complete message of its own and does not go through titoloEsporta.
    return AppText(AppText::SALVA_FILE_PDF).translate();
}

DlgConvertToXml::DlgConvertToXml(ContBase *conta, CB_ArchiviaTo_parametri &parametri, QWidget *parent)
    : DlgContBaseConvertToBase(conta, parametri, parent)
{
    setObjectName(QStringLiteral("DlgConvertToXml"));
    pageBase = new TabConvertToXmlBase(documento(conta), parametri, this);
    NascondiCheckBoxSelezione();
    addTab(pageBase);
    aggiungiPagine(true);
}

QString DlgConvertToXml::GetDlgTitle() const
{
    return titoloEsporta("Xml");
}

void DlgConvertToXml::NascondiCheckBoxSelezione()
{
    pageBase->exportSelectionOnlyCheckBox->hide();
}
