// The export of the whole accounting into one file from the window: the
// composition (edited in its dialog when asked), the target checked, the
// overwrite question, the file written through the checked save file and,
// when asked, opened with the desktop's application.
#include "ui/accwindow/contabasewindow.h"

#include "base/app/ccmdexecute.h"
#include "base/common/toolmgr.h"
#include "base/document/convertto_parametri.h"
#include "base/document/iparametrieditor.h"
#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/checkedsavefile.h"
#include "system/documentlock.h"
#include "ui/exports/tabconvertto.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/accexports/dlgxbrl.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/archive/cb_archiviato.h"
#include "zelapp/xbrl/xbrldocument.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// The extensions a file of the export type may carry to be opened by the
// desktop: a stored name ending otherwise would start whatever program
// the desktop ties to that ending.
bool estensioneDelTipo(const QString &fileName, int tipo)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    switch (tipo) {
    case ConvertTo_Parametri::Html:
        return suffix == QLatin1String("html") || suffix == QLatin1String("htm") || suffix == QLatin1String("xhtml");
    case ConvertTo_Parametri::Xml:
        return suffix == QLatin1String("xml");
    case ConvertTo_Parametri::Excel:
        return suffix == QLatin1String("xls") || suffix == QLatin1String("xml");
    case ConvertTo_Parametri::Pdf:
        return suffix == QLatin1String("pdf");
    default:
        return false;
    }
}

// Whether the path lies in the folder or below it, by whole components.
bool dentroCartella(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString file = DocumentLock::CanonicalPath(path);
    const QString dir = DocumentLock::CanonicalPath(folder);
    return file.startsWith(dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/'));
}

void segnalaNonScrive(const QString &fileName)
{
    MsgMgr *messages = ToolMgr::msgMgr;
    if (!messages)
        return;
    messages->SetMsgDisplay(true);
    messages->Aggiungi(AppMsg(AppMsg::ERR_FILENONSCRIVE), fileName, static_cast<ZelCartella *>(nullptr));
}

} // namespace

bool ContaBaseWindow::EsportaFileExcel(const QString &name, VisualizzaFlags flags)
{
    return EsportaFile(name, ConvertTo_Parametri::Excel, flags);
}

bool ContaBaseWindow::EsportaFileHtml(const QString &name, VisualizzaFlags flags)
{
    return EsportaFile(name, ConvertTo_Parametri::Html, flags);
}

bool ContaBaseWindow::EsportaFileXml(const QString &name, VisualizzaFlags flags)
{
    return EsportaFile(name, ConvertTo_Parametri::Xml, flags);
}

bool ContaBaseWindow::EsportaFilePdf(const QString &name, VisualizzaFlags flags)
{
    return EsportaFile(name, ConvertTo_Parametri::Pdf, flags);
}

void ContaBaseWindow::EsportaFilePdf()
{
    EsportaFile(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), ConvertTo_Parametri::Pdf,
                VisualizzaModificaImpostazioni);
}

void ContaBaseWindow::ApriFileEsportato(const QString &fileName)
{
    DesktopTool::DisplayFile(fileName, this);
}

bool ContaBaseWindow::EsportaFile(const QString &name, int tipo, VisualizzaFlags flags)
{
    ZelCartella *document = GetZelCartella();
    ContBase *conta = contaPerComando(false);
    if (!document || !conta)
        return false;
    IPreferiti list = conta->Archivia_Preferiti(tipo);
    CB_ArchiviaTo driver(document, tipo);
    CB_ArchiviaTo_parametri *options = driver.GetParametriCB();
    if (!options)
        return false;
    driver.Parametri_GetValoriDefault();
    QString chosen = name;
    list.GetParametriPreferito(chosen, *options);

    if (flags & VisualizzaModificaImpostazioni) {
        list.SetParametriPreferito(chosen, *options);
        std::unique_ptr<IParametriEditor> editor(PreferitiGetEditor(list.Id()));
        if (!editor || !editor->ModificaPreferito(list, chosen, this))
            return false;
        list.GetParametriPreferito(chosen, *options);
    }
    list.SetPreferitoInUso(chosen);
    list.Salva(true);

    const QString fileName = options->GetFullFileName(document);
    // A name stored in the document decides where the file goes: outside
    // the document's folder the user confirms it unless the dialog showed it.
    if (!(flags & VisualizzaModificaImpostazioni) && !dentroCartella(fileName, ConvertToBrowse::Folder(document))) {
        const QString text = fileName + QStringLiteral("\n\r  ")
            + tr("The file lies outside the folder of the document. Write it?");
        if (!ZelMessageBox::Continue(text, QMessageBox::Cancel))
            return false;
    }
    if (!CCmdExecute::VerificaUscita(fileName, document, nullptr))
        return false;
    if (QFileInfo::exists(fileName)) {
        const QString text = fileName + QStringLiteral("\n\r  ") + AppMsg(AppMsg::ERR_FILEGIAESISTERISCRIVI).translate();
        if (!ZelMessageBox::Continue(text))
            return false;
    }
    // Written whole or not at all: the old file stays until the export
    // succeeded.
    CheckedSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        segnalaNonScrive(fileName);
        return false;
    }
    if (!driver.Archivia(&file)) {
        const bool writeFailed = file.error() != 0 || driver.IsErroreScrittura();
        file.cancelWriting();
        if (writeFailed)
            segnalaNonScrive(fileName);
        return false;
    }
    if (!file.commit()) {
        segnalaNonScrive(fileName);
        return false;
    }
    if (options->shellExecute && estensioneDelTipo(fileName, tipo) && !ZelMessageBox::IsNonInteractive())
        ApriFileEsportato(fileName);
    return true;
}

bool ContaBaseWindow::ChiediParametriXbrl(XbrlDocumentParam &param)
{
    DlgXbrl dialog(param, this);
    return dialog.exec() == QDialog::Accepted;
}

void ContaBaseWindow::EsportaFileXbrl()
{
    ZelCartella *document = GetZelCartella();
    ContBase *conta = contaPerComando(false);
    if (!document || !conta)
        return;
    if (!m_xbrlParam)
        m_xbrlParam.reset(new XbrlDocumentParam);
    XbrlDocumentParam param = *m_xbrlParam;
    if (!ChiediParametriXbrl(param))
        return;
    *m_xbrlParam = param;

    const QFileInfo own(document->GetNomeFile());
    const QString proposed = own.fileName().isEmpty()
        ? QStringLiteral("instance.xbrl")
        : own.dir().filePath(own.completeBaseName() + QStringLiteral(".xbrl"));
    const QString fileName = AskSaveFileName(proposed, tr("XBRL instance (*.xbrl *.xml)"));
    if (fileName.isEmpty())
        return;
    if (QFileInfo::exists(fileName)) {
        const QString text = fileName + QStringLiteral("\n\r  ") + AppMsg(AppMsg::ERR_FILEGIAESISTERISCRIVI).translate();
        if (!ZelMessageBox::Continue(text))
            return;
    }
    // What the export reports (a linkbase left out, a file not written)
    // is shown as it comes.
    if (MsgMgr *messages = ToolMgr::msgMgr)
        messages->SetMsgDisplay(true);
    XbrlDocument::Esporta(conta, param, fileName);
}
