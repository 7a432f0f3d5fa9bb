/*
 * Runs the two modal dialogs that ask the user about a new document, over the active window. The
 * caller's reference arguments are written only after OK; on Cancel the methods return false and
 * leave them as they were.
 */
#include "ui/program/nuovacartelladialoghi.h"

#include "ui/program/dlgzelcartellacreanuova.h"
#include "ui/program/dlgzelcartellaimpostazioninuova.h"

#include <QApplication>

bool NuovaCartellaDialoghi::ScegliNuovaCartella(const ListaContCampo &catalogue, CartellaAppDes &type,
                                                QString &exampleFile, QLocale &locale)
{
    DlgZelCartellaCreaNuova dialog(catalogue, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    type = dialog.GetCartellaAppDes();
    exampleFile = dialog.GetFileEsempio();
    locale = dialog.GetLocaleEsempi();
    return true;
}

bool NuovaCartellaDialoghi::ImpostazioniNuovaCartella(OpzioniCreaCartella &options, bool soloLingua)
{
    DlgZelCartellaImpostazioniNuova dialog(options, QApplication::activeWindow());
    dialog.SetSoloLingua(soloLingua);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The whole copy comes back, with the options the dialog did not show.
    options = dialog.GetOpzioni();
    return true;
}
