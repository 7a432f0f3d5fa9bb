// Hands the windows of this folder to the layers below at start-up: the
// warning popup of the message manager with the marks of the person's
// changes (ConfiniModifica), the help page viewer of the help
// lookup, the message boxes of the user questions (DomandaUtente), the
// password prompt of protected documents, the desktop hand-over as the
// help's browser (InternetPortal::SetBrowserStarter) and as the viewer of
// a written export (IVisualizzaFile), the dialogs of a new document,
// the network-privacy question and the manager dialog of compositions
// (IParametriEditor::GestisciParametri).
// Call once, after the application object exists, when the program runs
// with its windows; batch runs skip it and never show them.
#pragma once

class UiBaseSeams
{
public:
    static void Install();
    static void Uninstall();

private:
    UiBaseSeams() = delete;
};
