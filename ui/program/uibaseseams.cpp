/*
 * Connects the lower layers to the windows by giving them function pointers, lambdas and the
 * addresses of objects that live in this file for the whole run. Install fills each hook and
 * Uninstall empties them again, so a lower layer reaches a dialog without including any ui header.
 * The lambdas translate between the plain types of the lower layers and those of Qt, and pick the
 * parent window at the moment of the call.
 */
#include "ui/program/uibaseseams.h"

#include "base/app/ru2app.h"
#include "base/common/domandautente.h"
#include "base/document/iparametrieditor.h"
#include "base/document/ivisualizzafile.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/helpmgr.h"
#include "base/messages/msgmgr.h"
#include "base/portal/iportal.h"
#include "base/reportout/reportexportertool.h"
#include "system/csystem.h"
#include "ui/printing/reportqtout.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/dlgavvisamessaggi.h"
#include "ui/compositions/dlgpreferiti.h"
#include "ui/dialogs/dlghelppageviewer.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/program/nuovacartelladialoghi.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/widgets/zelproxystyle.h"

#include <QApplication>
#include <QPointer>

namespace {

// The question hooks carry buttons as plain int and cast them straight to QMessageBox values. If
// one number differed, a question would show or report another button, so a mismatch stops the
// build.
static_assert(int(DomandaUtente::Ok) == int(QMessageBox::Ok) && int(DomandaUtente::Save) == int(QMessageBox::Save)
                  && int(DomandaUtente::Yes) == int(QMessageBox::Yes) && int(DomandaUtente::No) == int(QMessageBox::No)
                  && int(DomandaUtente::Close) == int(QMessageBox::Close)
                  && int(DomandaUtente::Cancel) == int(QMessageBox::Cancel)
                  && int(DomandaUtente::Discard) == int(QMessageBox::Discard)
                  && int(DomandaUtente::Help) == int(QMessageBox::Help),
              "the buttons of DomandaUtente are those of QMessageBox");

// The password of a protected document, asked over the active window.
class InputPasswordDialog : public IInputPassword
{
public:
    // The file name is not shown in the prompt. The result says whether the prompt was answered,
    // and the text itself comes back through answer.
    bool InputPassword(const QString &fileName, QString &answer) override
    {
        Q_UNUSED(fileName)
        return InputDialog::InputPassword(answer, QApplication::activeWindow());
    }
};

DlgAvvisaMessaggiShow g_avvisa;
// A QPointer because qApp owns the object: it turns null when the application deletes its
// children, so neither Install nor Uninstall can meet a dangling pointer.
QPointer<ConfiniModifica> g_confiniModifica;
InputPasswordDialog g_password;
NuovaCartellaDialoghi g_nuovaCartella;

} // namespace

void UiBaseSeams::Install()
{
    ZelProxyStyle::Install();
    MsgMgr::SetPopup(&g_avvisa);
    // A second Install keeps the existing object; after Uninstall the pointer is null and a new
    // one is made.
    if (!g_confiniModifica)
        g_confiniModifica = new ConfiniModifica(qApp);
    HelpShortcuts::SetPageViewer([](QWidget *parent, const QString &title, const QString &html,
                                    HelpShortcuts::PageKind kind) {
        // Without a parent the viewer goes over the dialog that asked for
        // help: a window beside a modal dialog would take no input.
        if (!parent)
            parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                       : QApplication::activeWindow();
        if (kind == HelpShortcuts::PageKind::Note)
            DlgHelpPageViewer::ShowNote(parent, title, html);
        else
            DlgHelpPageViewer::ShowPage(parent, title, html);
    });
    // With okIsDefault false, Cancel is passed as the default button, so agreeing takes a
    // deliberate choice.
    DomandaUtente::SetContinua([](const TextDef &text, bool okIsDefault) {
        return ZelMessageBox::Continue(text, okIsDefault ? QMessageBox::Ok : QMessageBox::Cancel);
    });
    DomandaUtente::SetDomanda([](const QString &text, int buttons, int defaultButton) {
        return int(ZelMessageBox::Question(text, QMessageBox::StandardButtons(buttons),
                                           QMessageBox::StandardButton(defaultButton)));
    });
    ZelCartella::SetInputPassword(&g_password);
    ZelCartMgr::SetDialoghiNuovaCartella(&g_nuovaCartella);
    Ru2App::SetNetworkAgreementDialog(&DlgTextViewer::ShowNetworkAgreement);
    // Help pages reach the browser the way every address reaches the
    // desktop, so that a desktop without one is told, not trusted.
    InternetPortal::SetBrowserStarter(&DesktopTool::HandOver);
    IVisualizzaFile::SetVisualizzatore([](const QString &fileName) { return DesktopTool::DisplayFile(fileName); });
    CSystem::SetBeeper(&QApplication::beep);
    Report::ReportExporterTool::SetPrintOutput(&Report::ReportQtOut::Print);
    IParametriEditor::SetGestore(&DlgPreferiti::Gestisci);
}

void UiBaseSeams::Uninstall()
{
    // The popup is cleared only while it is still the one set here; one that other code has put in
    // its place stays.
    if (MsgMgr::GetPopup() == &g_avvisa)
        MsgMgr::SetPopup(nullptr);
    // Deleting also takes the object out of qApp's children, and does nothing if the application
    // has already deleted it.
    delete g_confiniModifica;
    HelpShortcuts::SetPageViewer(nullptr);
    DomandaUtente::SetContinua(nullptr);
    DomandaUtente::SetDomanda(nullptr);
    ZelCartella::SetInputPassword(nullptr);
    ZelCartMgr::SetDialoghiNuovaCartella(nullptr);
    Ru2App::SetNetworkAgreementDialog(nullptr);
    InternetPortal::SetBrowserStarter(nullptr);
    IVisualizzaFile::SetVisualizzatore(nullptr);
    CSystem::SetBeeper(nullptr);
    Report::ReportExporterTool::SetPrintOutput(nullptr);
    IParametriEditor::SetGestore(nullptr);
}
