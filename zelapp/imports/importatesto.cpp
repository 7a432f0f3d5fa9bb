/*
 * Finds the table of the book that belongs to an import kind and runs the importer of that kind.
 * The first switch settles whether there is a table at all, so that nothing is read or counted
 * without one; the second creates the importer, sets it up and starts it. A new kind needs a case
 * in both.
 */
#include "zelapp/imports/importatesto.h"

#include "base/document/zdtabdati.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impcambi.h"
#include "zelapp/imports/cb_impcodiva.h"
#include "zelapp/imports/cb_impconti.h"
#include "zelapp/imports/cb_impmov.h"

ZDTabDati *ImportaTesto::Esegui(ContBase *conta, int tipo, bool entrateUscite, const QString &path, bool clipboard,
                                bool utf8, qint64 *before, const QString &copia)
{
    if (!conta)
        return nullptr;
    // Done ahead of both switches, so that table and importer agree whatever kind was passed.
    if (entrateUscite)
        tipo = Movimenti;
    ZDTabDati *target = nullptr;
    switch (tipo) {
    case Conti:
    case Categorie: target = tipo == Categorie ? conta->GetTabCategorie() : conta->GetTabConti(); break;
    case Movimenti: target = conta->GetTabMov(); break;
    case Cambi: target = conta->GetTabCambi(); break;
    case CodIva: target = conta->GetTabIvaCod(); break;
    default: break;
    }
    if (!target)
        return nullptr;
    // Counted before the importer runs, so that the rows it adds are not included.
    if (before)
        *before = target->count();

    // The copy and the decoding are set before the import call, the last step of each case.
    switch (tipo) {
    case Conti:
    case Categorie: {
        CD_ImportaConti importer(conta, path, clipboard);
        importer.SetCopiaDaLeggere(copia);
        importer.SetUtf8Default(utf8);
        importer.SetCategorie(tipo == Categorie);
        importer.ImportaTxtColHeader(target);
        break;
    }
    case Movimenti: {
        CD_ImportaMovimenti importer(conta, path, clipboard);
        importer.SetCopiaDaLeggere(copia);
        importer.Opzioni().utf8 = utf8;
        if (entrateUscite)
            importer.TxtEntrateUscite_Importa();
        else
            importer.ImportaTxtColHeader(true);
        break;
    }
    case Cambi: {
        CD_ImportaCambi importer(conta, path, clipboard);
        importer.SetCopiaDaLeggere(copia);
        importer.SetUtf8Default(utf8);
        importer.ImportaTxtColHeader();
        break;
    }
    case CodIva: {
        CD_ImportaCodIva importer(conta, path, clipboard);
        importer.SetCopiaDaLeggere(copia);
        importer.SetUtf8Default(utf8);
        importer.ImportaTxtColHeader();
        break;
    }
    default: break;
    }
    return target;
}
