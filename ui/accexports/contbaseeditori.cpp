/*
 * Runs the dialogs that edit the compositions of the VAT report and of the four exports.
 * ModificaPreferito loads a composition into a local working record, builds the dialog on it and
 * hands both to eseguiSuPreferito, which shows the dialog and, on OK, writes the record back to
 * the list. A callback run just before that write copies the record into the editor's own
 * m_parametri. The exports share this path in CovertToEditorBase, and each subclass supplies its
 * export type, its VAT period rule and its dialog through CreaDialogo.
 */
#include "ui/accexports/contbaseeditori.h"

#include "base/document/convertto_parametri.h"
#include "base/document/ipreferiti.h"
#include "system/contcampo.h"
#include "ui/accexports/dlgcontbaseconvertto.h"

#include <QDialog>
#include <functional>
#include "ui/accexports/tabopzioniiva.h"
#include "zelapp/accounting/contbase.h"

namespace {

// The steps every editor takes around its dialog, already built on the
// working record: the compositions page, the last page, and on OK the
// composition stored under the name left on the compositions page.
// beforeStore runs on OK before anything is stored.
bool eseguiSuPreferito(DlgTabBase &dialog, IPreferiti &list, QString &name, ParametriDlgXML &working,
                       const std::function<void()> &beforeStore)
{
    // The page is added before the index is set because the remembered index was taken from a
    // dialog that had this page too, and may point to it.
    dialog.addTabPreferito(name, working, list.GetNomiPreferiti());
    dialog.setCurrentTabIndex(list.GetLastPageIndex());
    const int result = dialog.exec();
    list.SetLastPageIndex(dialog.currentTabIndex());
    if (result != QDialog::Accepted)
        return false;
    // Has to come before SetParametriPreferito: the export editors still change the working record
    // in this call, and the stored composition must include that change.
    beforeStore();
    const QString chosen = dialog.GetIdPreferito();
    // Renaming "A" to "B" deletes "A" and stores "B"; starting from the default composition, the
    // default stays and "B" is stored beside it. The test needs the old name, so name is updated
    // last.
    if (chosen != name && name != QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        list.EliminaPreferito(name);
    list.SetParametriPreferito(chosen, working);
    name = chosen;
    return true;
}

} // namespace

// ---- VAT report ---------------------------------------------------------

ContaBaseRiassuntoIvaEditor::ContaBaseRiassuntoIvaEditor(ContBase *conta)
    : m_conta(conta)
{
}

bool ContaBaseRiassuntoIvaEditor::ModificaParametri(QWidget *parent)
{
    // The dialog works directly on m_parametri, with no working copy and no list. It has no
    // compositions page, so its page index is kept in m_lastPage, apart from the list's.
    DlgRiassuntoIva dialog(m_conta, m_parametri, parent);
    dialog.setCurrentTabIndex(m_lastPage);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    m_lastPage = dialog.currentTabIndex();
    return accepted;
}

bool ContaBaseRiassuntoIvaEditor::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    RiassuntoIva_Parametri working;
    list.GetParametriPreferito(name, working);
    DlgRiassuntoIva dialog(m_conta, working, parent);
    // Capturing working by reference is enough, as the callback runs only inside this call.
    return eseguiSuPreferito(dialog, list, name, working, [this, &working] { m_parametri = working; });
}

// ---- exports ------------------------------------------------------------

CovertToEditorBase::CovertToEditorBase(ContBase *conta, ZelCartella *document, int tipo, bool ivaSuPeriodoExport)
    : m_conta(conta)
    , m_cartella(document)
    , m_tipo(tipo)
    , m_ivaSuPeriodoExport(ivaSuPeriodoExport)
    , m_parametri(tipo, document, nullptr)
{
}

bool CovertToEditorBase::ModificaParametri(QWidget *)
{
    return false;
}

bool CovertToEditorBase::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    CB_ArchiviaTo_parametri working(m_tipo, m_cartella, nullptr);
    list.GetParametriPreferito(name, working);
    // Declared after working, so the dialog is destroyed before the record it edits. Deleting it
    // here also detaches it from parent, which therefore won't delete it again.
    std::unique_ptr<DlgTabBase> dialog = CreaDialogo(working, parent);
    return eseguiSuPreferito(*dialog, list, name, working, [this, &working] {
        // With an export period of January to March, a VAT period of February becomes January to
        // March. This precedes the copy below so that m_parametri and the stored composition
        // agree.
        if (m_ivaSuPeriodoExport)
            working.parametriIva.periodo.SetValori_Periodo(working.periodo);
        m_parametri = working;
    });
}

CovertToExcelEditor::CovertToExcelEditor(ContBase *conta, ZelCartella *document)
    : CovertToEditorBase(conta, document, ConvertTo_Parametri::Excel, true)
{
}

std::unique_ptr<DlgTabBase> CovertToExcelEditor::CreaDialogo(CB_ArchiviaTo_parametri &record, QWidget *parent)
{
    return std::make_unique<DlgConvertToExcel>(m_conta, record, parent);
}

CovertToHtmlEditor::CovertToHtmlEditor(ContBase *conta, ZelCartella *document)
    : CovertToEditorBase(conta, document, ConvertTo_Parametri::Html, true)
{
}

std::unique_ptr<DlgTabBase> CovertToHtmlEditor::CreaDialogo(CB_ArchiviaTo_parametri &record, QWidget *parent)
{
    return std::make_unique<DlgConvertToHtml>(m_conta, record, parent);
}

CovertToPdfEditor::CovertToPdfEditor(ContBase *conta, ZelCartella *document)
    : CovertToEditorBase(conta, document, ConvertTo_Parametri::Pdf, false)
{
}

ListaContCampo CovertToPdfEditor::FormatiPagina()
{
    ListaContCampo list;
    // Each format serves as both return value and shown text, so the choice comes back exactly as
    // displayed.
    for (const char *format : {"A4", "letter"}) {
        ContCampo entry;
        entry.CampoDatiSet(ListaContCampo::NcdReturnValue, QLatin1String(format));
        entry.CampoDatiSet(ListaContCampo::NcdText, QLatin1String(format));
        list.AddContCampo(entry);
    }
    return list;
}

std::unique_ptr<DlgTabBase> CovertToPdfEditor::CreaDialogo(CB_ArchiviaTo_parametri &record, QWidget *parent)
{
    // The format list is a temporary that ends with this statement, so the dialog must not keep a
    // mere reference to it.
    return std::make_unique<DlgConvertToPdf>(m_conta, record, FormatiPagina(), parent);
}

CovertToXmlEditor::CovertToXmlEditor(ContBase *conta, ZelCartella *document)
    : CovertToEditorBase(conta, document, ConvertTo_Parametri::Xml, true)
{
}

std::unique_ptr<DlgTabBase> CovertToXmlEditor::CreaDialogo(CB_ArchiviaTo_parametri &record, QWidget *parent)
{
    return std::make_unique<DlgConvertToXml>(m_conta, record, parent);
}
