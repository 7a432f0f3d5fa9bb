// The invoices table that the customer and supplier lists fill: the
// transactions joined with the journal columns.
#include "zelapp/accounting/contbase.h"

#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "zelapp/texts/doppiatext.h"

#include <initializer_list>

namespace {

constexpr quint32 kCfTabFatture = 162;

// The name of the invoices table, in the customer and supplier texts.
class CfFattureText : public TextDef
{
public:
    CfFattureText() : TextDef("ClientiFornitoriText", -1) { set(QT_TRANSLATE_NOOP("ClientiFornitoriText", "Invoices"), "", "CAPTION_TABFATTURE"); }
};

// A copy of the list with every column hidden; first the columns of
// shown (in that order, the first moved to the front), each visible.
ColonnaList cfVistaFatture(const ColonnaList &complete, qint32 nr, const TipoNomeCampoCrea &name,
                           std::initializer_list<qint32> shown, std::initializer_list<qint32> following)
{
    ColonnaList view = complete;
    view.nrVista = nr;
    view.SetNomeVista(name, true);
    view.SetAllColonneNonVisibili();
    bool first = true;
    for (qint32 ncd : shown) {
        if (first)
            view.NcdPosizionaInNCol(ncd, 0);
        first = false;
        view.NcdSetVisibile(ncd, true);
    }
    qint32 after = *(shown.end() - 1);
    for (qint32 ncd : following) {
        int pos = -1;
        if (view.NcdGetNCol(after, pos))
            view.NcdPosizionaInNCol(ncd, pos + 1);
        view.NcdSetVisibile(ncd, true);
        after = ncd;
    }
    return view;
}

} // namespace

ZDTabDati *ContBase::CreateUnitFatture()
{
    if (!m_cartella || !m_tabMov)
        return nullptr;
    const LangModule *lang = m_cartella->LangCurrent();
    auto *table = qobject_cast<ZDTabDati *>(m_cartella->GetZelDataUnit(kCfTabFatture));
    if (table) {
        table->NotifyViewBeginResetTable();
        if (table->count() > 0)
            table->GetRigaList()->DeleteRighe(0, table->count());
    } else {
        table = new ZDTabDati(m_cartella, kCfTabFatture);
        m_cartella->AddZelDataUnit(table);
        table->NotifyViewBeginResetTable();
    }
    table->SetCopiaDi(TAB_MOVIMENTI);
    table->SetName(TipoNomeCampoCrea(CfFattureText(), lang));
    table->SetOrdine(96);

    // The transactions' columns as they stand now, then the journal's; a
    // number the transactions already have is kept once.
    ColonnaList complete = m_tabMov->GetColonnaList();
    const ColonnaList journal = CreateCampiJournalCalc();
    for (const TipoColonna &column : journal.Colonne()) {
        if (!complete.NcdColExist(column.nrCampoDati))
            complete.ColonnaInsertAt(column, complete.count());
    }
    complete.nrVista = 2;
    complete.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA), lang), true);

    const ColonnaList base = cfVistaFatture(complete, 1, TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang),
                                            {2047, 1031, 1012, 2013, 2015, 2030, 2031, 2034},
                                            {2048, 2044, 2045, 2043});
    ColonnaList currency = cfVistaFatture(complete, 16,
                                          TipoNomeCampoCrea(DoppiaText(DoppiaText::MOV_NOMEVISTA_DIVISA), lang),
                                          {2047, 1031, 1012, 2013, 2015, 2014, 2036, 2037, 2038},
                                          {2048, 2044, 2045, 2043});
    currency.defStampa.orizzontale = false;

    TipoVisteList views;
    views.ColonnaListSet(base);
    views.SetDefaultNrVista(1);
    views.SetNrRigheAltTitCol(2);
    if (m_datiBaseConta.MultiDivisa)
        views.ColonnaListSet(currency);
    views.ColonnaListSet(complete);
    table->SetVisteList(views);
    table->SetSaveStructure(true);
    table->SetSaveData(false);
    table->SetColonneSeguono(TAB_MOVIMENTI);
    table->NotifyViewEndResetTable();
    return table;
}

