/*
 * Builds the tabbed option dialogs of the four export formats. Each constructor makes its pages on
 * the caller's record, which must outlive the dialog, and adds the wanted ones in order. In the
 * three dialogs with an include page, SetTabIncludeBase changes a flag and updateTabs rebuilds the
 * row of tabs from the pages already made, so a page out of view keeps its widgets and their
 * contents.
 */
#include "ui/exports/dlgconvertto.h"

#include "base/messages/apptext.h"
#include "ui/exports/tabconvertto.h"

#include <QTabWidget>

namespace {

QString exportRowsTitle(const char *word)
{
    // The format's name is not translated.
    return AppText(AppText::ARCHIVIA_RIGHE_TO).addArg(QString::fromLatin1(word)).translate();
}

// Takes every page out of the tab widget and puts the given ones back. The
// dialog's fill, read and accept signals are tied to a page each time it is
// added, so the old ties go first: a page shown twice would otherwise write
// back twice, and a page taken out would still write back.
void rebuildTabs(DlgTabBase *dialog, const QList<TabWidgetBase *> &all, const QList<TabWidgetBase *> &shown)
{
    // removeTab takes a page out without deleting it, so the dialog's page pointers stay valid and
    // the same page can be added again.
    while (dialog->tabWidget->count() > 0)
        dialog->tabWidget->removeTab(0);
    // Goes over the hidden pages too: with the include page turned off, two pages lose their ties
    // and one gets them back. Both directions are cut, dialog to page and page to dialog;
    // connections within a page are left alone.
    for (TabWidgetBase *page : all) {
        QObject::disconnect(dialog, nullptr, page, nullptr);
        QObject::disconnect(page, nullptr, dialog, nullptr);
    }
    for (TabWidgetBase *page : shown)
        dialog->addTab(page);
}

} // namespace

// ---------------------------------------------------------------------------

DlgConvertToExcelBase::DlgConvertToExcelBase(ZelCartella *document, ConvertTo_Parametri &record, QWidget *parent)
    : DlgTabBase(parent)
    , m_record(record)
{
    // During construction this class's own GetDlgTitle and updateTabs run, even where a subclass
    // overrides them.
    setWindowTitle(GetDlgTitle());
    pageBase = new TabConvertToExcelBase(document, m_record, this);
    // Made even if it is never shown, so that updateTabs can add it at any time.
    pageInclude = new TabConvertToIncludeBase(m_record, this);
    updateTabs();
}

QString DlgConvertToExcelBase::GetDlgTitle() const
{
    return exportRowsTitle("Excel");
}

void DlgConvertToExcelBase::SetTabIncludeBase(bool show)
{
    // The flag starts true: a first call with false rebuilds the tabs, a first call with true
    // returns at once.
    if (show == m_tabIncludeBase)
        return;
    m_tabIncludeBase = show;
    updateTabs();
}

void DlgConvertToExcelBase::updateTabs()
{
    QList<TabWidgetBase *> shown{pageBase};
    if (m_tabIncludeBase)
        shown << pageInclude;
    rebuildTabs(this, {pageBase, pageInclude}, shown);
}

// ---------------------------------------------------------------------------

DlgConvertToHtmlBase::DlgConvertToHtmlBase(ZelCartella *document, ConvertTo_Parametri &record, QWidget *parent)
    : DlgTabBase(parent)
    , m_record(record)
{
    setWindowTitle(GetDlgTitle());
    pageBase = new TabConvertToHtmlBase(document, m_record, this);
    pageInclude = new TabConvertToIncludeBase(m_record, this);
    pageOptions = new TabConvertToHtmlOptions(document, m_record, this);
    updateTabs();
}

QString DlgConvertToHtmlBase::GetDlgTitle() const
{
    return exportRowsTitle("Html");
}

void DlgConvertToHtmlBase::SetTabIncludeBase(bool show)
{
    if (show == m_tabIncludeBase)
        return;
    m_tabIncludeBase = show;
    updateTabs();
}

void DlgConvertToHtmlBase::updateTabs()
{
    QList<TabWidgetBase *> shown{pageBase};
    if (m_tabIncludeBase)
        shown << pageInclude;
    // The options page comes last: third with the include page, second without it.
    shown << pageOptions;
    rebuildTabs(this, {pageBase, pageInclude, pageOptions}, shown);
}

// ---------------------------------------------------------------------------

DlgConvertToXmlBase::DlgConvertToXmlBase(ZelCartella *document, ConvertTo_Parametri &record, int unused,
                                         QWidget *parent)
    : DlgTabBase(parent)
    , m_record(record)
{
    Q_UNUSED(unused)
    setWindowTitle(GetDlgTitle());
    pageBase = new TabConvertToXmlBase(document, m_record, this);
    pageInclude = new TabConvertToIncludeBase(m_record, this);
    updateTabs();
}

QString DlgConvertToXmlBase::GetDlgTitle() const
{
    return exportRowsTitle("Xml");
}

void DlgConvertToXmlBase::SetTabIncludeBase(bool show)
{
    if (show == m_tabIncludeBase)
        return;
    m_tabIncludeBase = show;
    updateTabs();
}

void DlgConvertToXmlBase::updateTabs()
{
    QList<TabWidgetBase *> shown{pageBase};
    if (m_tabIncludeBase)
        shown << pageInclude;
    rebuildTabs(this, {pageBase, pageInclude}, shown);
}

// ---------------------------------------------------------------------------

DlgConvertToPdfBase::DlgConvertToPdfBase(ZelCartella *document, ConvertTo_Parametri &record, ListaContCampo pageSizes,
                                         QWidget *parent)
    : DlgTabBase(parent)
    , m_record(record)
{
    setWindowTitle(GetDlgTitle());
    // The list was passed by value, so moving it into the page leaves the caller's own list alone.
    pageBase = new TabConvertToPdfBase(document, m_record, std::move(pageSizes), this);
    pageBase->NascondiCheckBoxRicominciaNumerazione();
    pageBase->NascondiEditLineHeaders();
    // With no page to switch on or off, the tabs are built once, here.
    rebuildTabs(this, {pageBase}, {pageBase});
}

QString DlgConvertToPdfBase::GetDlgTitle() const
{
    return tr("Print rows to Pdf");
}
