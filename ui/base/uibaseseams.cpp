/*
 * Connects the message, help and question code of the base layer to the dialogs of the user
 * interface, through one popup object and two callbacks. Uninstall takes the same three
 * connections away again.
 */
#include "ui/base/uibaseseams.h"

#include "base/common/domandautente.h"
#include "base/messages/helpmgr.h"
#include "base/messages/msgmgr.h"
#include "ui/base/dlgavvisamessaggi.h"
#include "ui/base/dlghelppageviewer.h"
#include "ui/base/zelmessagebox.h"

namespace {
DlgAvvisaMessaggiShow g_avvisa;
}

void UiBaseSeams::Install()
{
    MsgMgr::SetPopup(&g_avvisa);
    HelpShortcuts::SetPageViewer([](QWidget *parent, const QString &title, const QString &html) {
        DlgHelpPageViewer::ShowPage(parent, title, html);
    });
    DomandaUtente::SetContinua([](const TextDef &text, bool okIsDefault) {
        return ZelMessageBox::Continue(text, okIsDefault ? QMessageBox::Ok : QMessageBox::Cancel);
    });
}

void UiBaseSeams::Uninstall()
{
    // Another popup set after Install stays in place; only the one owned here is withdrawn.
    if (MsgMgr::GetPopup() == &g_avvisa)
        MsgMgr::SetPopup(nullptr);
    HelpShortcuts::SetPageViewer(nullptr);
    DomandaUtente::SetContinua(nullptr);
}
