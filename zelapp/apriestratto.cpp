/*
 * Fills an open cash document from a bank statement file: the file is read as ISO 20022 or,
 * failing that, as MT940, its movements are recorded, and the holder, account, currency and
 * opening amount are copied into the document before it is recalculated.
 */
#include "zelapp/apriestratto.h"

#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/imports/cb_impmov.h"
#include "zelapp/zelcassa/contcassa.h"

namespace {

constexpr qint32 aeAperturaConto = 1024;
constexpr qint32 aeColonneNascoste[] = {1350, 1356};

} // namespace

bool ApriEstrattoComeCartella(ZelCartella *document, const QString &path)
{
    ContCassa *cassa = document ? ContCassa::GetContCassa(document->GetZelAction()) : nullptr;
    if (!cassa || !cassa->GetTabMov())
        return false;
    CD_ImportaMovimenti iso(cassa, path, false);
    // A second reader object, so that what the failed first attempt stored in its own does not
    // carry over.
    CD_ImportaMovimenti mt940(cassa, path, false);
    CD_ImportaMovimenti *reader = &iso;
    if (!iso.Iso20022_LeggiDatiDaFile(false)) {
        mt940.Opzioni().ClearImportValue();
        if (!mt940.MT940_LeggiDatiDaFile(false))
            return false;
        reader = &mt940;
    }
    // A failure up to this point returns before the headings, the opening amount and the views are
    // touched.
    if (!reader->RigaListEntrateUscite_ConvertiRegistra(false))
        return false;

    const ImportaMov_Parametri &o = reader->Opzioni();
    DatiBaseCartella base = document->GetDatiBase();
    base.intestazione1 = o.nomeTitolare;
    base.intestazione2 = o.idConto;
    DatiBaseConta conta = cassa->GetDatiBaseConta();
    if (!o.divisa.isEmpty())
        conta.DivisaBase = o.divisa;
    cassa->SetDatiBase(base, conta, nullptr);

    const QString opening = o.GetInizialAmount(document->GetArrotonda());
    const qint64 row = cassa->GetContoCassa_Riga();
    if (!opening.isEmpty() && row >= 0 && cassa->GetTabConti())
        cassa->GetTabConti()->CampoDatiSet(row, aeAperturaConto, opening);
    // Runs after the currency and opening amount are set, so that the recalculation takes them in.
    cassa->RicalcolaTutto();

    TipoVisteList &views = cassa->GetTabMov()->VisteList();
    // View 1 is preferred, else the first in the list; with no views at all the number stays 1.
    qint32 view = 1;
    if (!views.VistaExist(view) && views.count() > 0)
        view = views.GetNrVista(0);
    for (qint32 ncd : aeColonneNascoste)
        views.VistaNcdSetVisibile(view, ncd, false);
    return true;
}
