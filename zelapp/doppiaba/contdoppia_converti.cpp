// Converting double-entry books into a new document of another kind (with
// or without VAT, foreign currencies or addresses), and an income and
// expense or cash book into new double-entry books. The source is only
// read; the result is a new open document whose balances equal the
// source's after the recalculation.
#include "zelapp/doppiaba/contdoppia.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "zelapp/rows/tipomovcassa.h"

#include <memory>

namespace {

// The group number decides the path in ConvertiInNuova: 100 stays within double entry, while 110
// and 130 share the income and expense path.
const qint32 kCvGruppoDoppia = 100;
const qint32 kCvGruppoCassa = 110;
const qint32 kCvGruppoLibroCassa = 130;

// Accounts columns.
enum : qint32 {
    kCvConto = 1011,
    kCvDescrizione = 1012,
    kCvClasse = 1013,
    kCvApertura = 1024,
    kCvSaldo = 1025,
    kCvBudget = 1035,
    kCvPrecedente = 1037,
    kCvDivisa = 1050,
    kCvAperturaDivisa = 1051,
    kCvSaldoDivisa = 1052,
    kCvSaldoCalcolato = 1053,
    kCvDifferenzaCambio = 1054,
    kCvSaldoDivisa2 = 1058
};

// Transactions columns.
enum : qint32 {
    // First of three adjacent cost centre columns: the transaction loop adds 0, 1 and 2 to reach
    // 1020, 1021 and 1022, so the numbers have to stay consecutive.
    kCvCc1 = 1020,
    kCvCodIva = 1111,
    kCvContoDare = 1350,
    kCvContoAvere = 1351,
    kCvImporto = 1352,
    kCvDivisaMov = 1370,
    kCvImportoDivisa = 1371,
    kCvCambio = 1372
};

// A new document whose type is not double entry goes back to the manager.
ContDoppia *cvDoppiaOppureRilascia(ZelCartella *nuova)
{
    // Null passes straight through, so callers can hand over the result of the creation unchecked
    // and test just once. After a release the pointer given in must not be used again.
    if (!nuova)
        return nullptr;
    auto *conta = ContDoppia::GetContDoppia(nuova->GetZelAction());
    if (!conta || !conta->IsDoppia()) {
        ToolMgr::cartMgr->RilasciaZelCartella(nuova, false);
        return nullptr;
    }
    return conta;
}

// Looks at the text alone, without parsing a number: "-5.00" is negative, while "5.00" and an
// empty amount are not. Accounts and categories without a balance therefore fall into the
// non-negative class.
bool cvNegativo(const QString &amount)
{
    return amount.trimmed().startsWith(QLatin1Char('-'));
}

QString cvInvertiSegno(const QString &amount)
{
    // An empty amount stays empty, so a cell that was never filled does not turn into a figure.
    if (amount.isEmpty())
        return amount;
    CStringW value(amount);
    value.ImportoInvertiSegno();
    return value.toString();
}

} // namespace

// Picks the path by the target's group. Double entry is built here from a merge of these books;
// for the cash groups the new document pulls the data out of this one. Null means that no
// converted document was produced.
ZelCartella *ContDoppia::ConvertiInNuova(const CartellaAppDes &target)
{
    if (!m_cartella || !ToolMgr::cartMgr)
        return nullptr;
    WaitToolStep progress(QString(), 2);
    OpzioniCreaCartella options(m_cartella, 0);
    options.appDes.gruppo = target.gruppo;
    options.appDes.sottoTipo = target.sottoTipo;
    options.appDes.variante = target.variante;
    if (target.gruppo == kCvGruppoDoppia) {
        ContDoppia *nuova = ConvertiNuova_InDoppia(options, true);
        progress.Riuscito(nuova != nullptr);
        return nuova ? nuova->GetZelCartella() : nullptr;
    }
    // Checked before the creation, so that an unknown group leaves no new document behind to be
    // released.
    if (target.gruppo != kCvGruppoCassa && target.gruppo != kCvGruppoLibroCassa)
        return nullptr;
    // The income and expense type builds its own document from these books.
    ZelCartella *nuova = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options, true);
    if (!nuova)
        return nullptr;
    auto *cassa = dynamic_cast<ContBase *>(nuova->GetZelAction());
    if (!cassa || !cassa->IsCassaOSemplice() || !cassa->ConvertiDaDoppia_Completa(this)) {
        // Covers both a document of the wrong kind and a conversion that failed halfway: the new
        // document is given back to the manager, and the caller sees null instead of partly filled
        // books.
        ToolMgr::cartMgr->RilasciaZelCartella(nuova, false);
        return nullptr;
    }
    ContBase::Verifica_SaldiContiUguali(this, cassa, true);
    progress.Riuscito();
    return nuova;
}

// Works on the new document through conta, while this object is the source. The new books first
// take over the settings and data, then columns are filled or emptied for the features in which
// the two kinds differ, and the recalculation comes last, on the final data.
ContDoppia *ContDoppia::ConvertiNuova_InDoppia(const OpzioniCreaCartella &options, bool dialog)
{
    if (!m_cartella || !ToolMgr::cartMgr)
        return nullptr;
    ContDoppia *conta = cvDoppiaOppureRilascia(ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options, dialog));
    if (!conta)
        return nullptr;
    ZelCartella *nuova = conta->GetZelCartella();
    WaitToolStep progress(QString(), 3);
    // What the new kind has room for is decided by its creation, before
    // the source's settings are copied over it.
    const DatiBaseConta &s = m_datiBaseConta;
    const bool multi = conta->GetDatiBaseConta().MultiDivisa;
    const bool iva = conta->GetDatiBaseConta().ConIva;
    const bool indirizzi = conta->GetDatiBaseConta().ConIndirizziInTabConti;
    nuova->CopiaDatiBase(m_cartella, 1);
    nuova->ZelAppMerge_MergeDataUnits(m_cartella, false);
    // The copied settings may bring the source's choice about addresses; the value noted at
    // creation is put back so that the setting agrees with the address step further down, which
    // follows the same noted value.
    conta->GetDatiBaseConta().ConIndirizziInTabConti = indirizzi;
    progress.Step();

    // Comes before the currency step, because that step copies opening balances and amounts into
    // the currency columns as they stand at that moment.
    conta->ArrotondaImportiTutti();
    conta->DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    // Acts just on a difference between the two kinds. When both have foreign currencies, the
    // accounts' currencies and the rates taken over from the source must stay, and filling in the
    // basic currency would overwrite them.
    if (multi && !s.MultiDivisa)
        conta->ConvertiNuova_ConvertiDatiInMultidivisa();
    else if (!multi && s.MultiDivisa)
        conta->ConvertiNuova_ConvertiDatiSenzaMultidivisa();
    if (!iva && s.ConIva)
        conta->Cancella_DatiColonneIva();
    if (!indirizzi && s.ConIndirizziInTabConti)
        conta->Cancella_DatiIndirizziTabConti();
    progress.Step();

    conta->Blocco_SbloccaConta_Rimuovi(false);
    progress.Step();
    conta->RicalcolaTutto();
    conta->DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    progress.Riuscito();
    return conta;
}

// Restates the books as if everything had been entered in the basic currency: the currency columns
// get the same figures as the basic ones, at a rate of 1. A transaction of 250.00 gets the basic
// currency, the rate 1.00 and a currency amount of 250.00. It overwrites what those columns held,
// so it suits just data that had no currencies before.
void ContDoppia::ConvertiNuova_ConvertiDatiInMultidivisa()
{
    DatiBaseConta &d = m_datiBaseConta;
    // Books without foreign currencies may never have named their basic
    // currency; multi-currency books cannot do without it: an account
    // without currency would lose its opening balance. The currency of the
    // document's language stands in, as the user can change it later.
    if (d.DivisaBase.isEmpty() && m_cartella)
        d.DivisaBase = m_cartella->GetDatiBase().langCreation.currencySymbol(QLocale::CurrencyIsoCode);
    if (m_tabConti) {
        RigaList *rows = m_tabConti->GetRigaList();
        for (qint64 i = 0; i < rows->count(); ++i) {
            const TipoRiga &row = rows->at(i);
            // Rows without an account number, such as titles or totals, get no currency. Their
            // opening is still copied below, and an empty one stays empty.
            if (!row.CampoDatiGet(kCvConto).isEmpty())
                rows->CampoDatiSet(i, kCvDivisa, d.DivisaBase);
            rows->CampoDatiSet(i, kCvAperturaDivisa, rows->at(i).CampoDatiGet(kCvApertura));
        }
        m_tabConti->SetModified(true, false);
    }
    if (m_tabMov) {
        RigaList *rows = m_tabMov->GetRigaList();
        for (qint64 i = 0; i < rows->count(); ++i) {
            // Rows without an amount, such as plain text rows, are left without currency and rate.
            const QString amount = rows->at(i).CampoDatiGet(kCvImporto);
            if (amount.isEmpty())
                continue;
            rows->CampoDatiSet(i, kCvDivisaMov, d.DivisaBase);
            rows->CampoDatiSet(i, kCvCambio, QStringLiteral("1.00"));
            rows->CampoDatiSet(i, kCvImportoDivisa, amount);
        }
        m_tabMov->SetModified(true, false);
    }
    d.CambioValidoDivisaBase = true;
}

// Removes the currency data and leaves the basic currency figures alone: opening, balance and
// transaction amount are not among the emptied columns. Running it a second time changes nothing,
// which lets the end of a merge call it as well.
void ContDoppia::ConvertiNuova_ConvertiDatiSenzaMultidivisa()
{
    DatiBaseConta &d = m_datiBaseConta;
    d.ContoUtiliDiCambio.clear();
    d.ContoPerditeDiCambio.clear();
    if (m_tabConti) {
        RigaList *rows = m_tabConti->GetRigaList();
        for (qint32 ncd :
             {kCvDivisa, kCvAperturaDivisa, kCvSaldoDivisa, kCvDifferenzaCambio, kCvSaldoCalcolato, kCvSaldoDivisa2})
            rows->CampoDatiVuotaTutti(ncd);
        m_tabConti->SetModified(true, false);
    }
    if (m_tabMov) {
        // The currency amounts posted to the two accounts (1401, 1403) and
        // to the cost centres (1208, 1210, 1212) go with the currencies.
        RigaList *rows = m_tabMov->GetRigaList();
        // The casts give the list a single element type: the enumerators have their own unnamed
        // type, and mixed with plain integers the type of the list could not be deduced.
        for (qint32 ncd : {qint32(kCvDivisaMov), qint32(kCvCambio), qint32(kCvImportoDivisa), 1401, 1403, 1208, 1210, 1212})
            rows->CampoDatiVuotaTutti(ncd);
        m_tabMov->SetModified(true, false);
    }
}

// Creates the empty double-entry document and lets it fill itself from the source. Null comes back
// when the source has no document or when the created one is not double entry.
ZelCartella *ContDoppia::ConvertiDaCassa_CreaNuova(ContBase *source, const OpzioniCreaCartella &options, bool dialog)
{
    if (!source || !source->GetZelCartella() || !ToolMgr::cartMgr)
        return nullptr;
    ContDoppia *conta = cvDoppiaOppureRilascia(ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options, dialog));
    if (!conta)
        return nullptr;
    conta->ConvertiDaCassa_Completa(source);
    return conta->GetZelCartella();
}

// Runs on the new document and reads from the source. The order matters: settings first, since
// taking over the rows already depends on them, then the rows, then the columns this kind does not
// have, and the recalculation at the end.
bool ContDoppia::ConvertiDaCassa_Completa(ContBase *source)
{
    if (!source || !m_cartella)
        return false;
    const bool indirizzi = m_datiBaseConta.ConIndirizziInTabConti;
    m_cartella->CopiaDatiBase(source->GetZelCartella(), 1);
    m_datiBaseConta.ConIndirizziInTabConti = indirizzi;
    ConvertiDaCassa_RiprendiDati(source);
    const DatiBaseConta &d = m_datiBaseConta;
    // Depends on the new books alone, unlike the conversion between double-entry books: the
    // transactions have just been rebuilt with a single amount, and the currency columns are
    // filled from it.
    if (d.MultiDivisa)
        ConvertiNuova_ConvertiDatiInMultidivisa();
    if (!d.ConIva)
        Cancella_DatiColonneIva();
    if (!d.ConIndirizziInTabConti)
        Cancella_DatiIndirizziTabConti();
    Blocco_SbloccaConta_Rimuovi(false);
    RicalcolaTutto();
    DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    return true;
}

// Turns single-entry data into double entry. Accounts and categories end up one after the other in
// the accounts table, and each transaction gets a debit account, a credit account and a positive
// amount. User columns follow, and the starting empty rows go last.
void ContDoppia::ConvertiDaCassa_RiprendiDati(ContBase *source)
{
    if (!source || !m_tabConti)
        return;
    const DatiBaseConta &d = m_datiBaseConta;
    if (m_tabIvaCod && source->GetTabIvaCod()) {
        // The VAT codes replace the whole table, whereas accounts and transactions are appended to
        // what the new tables already hold.
        m_tabIvaCod->SetRighe(*source->GetTabIvaCod()->GetRigaList());
        m_tabIvaCod->ChiaviDaRicostruire();
    }

    RigaList *conti = m_tabConti->GetRigaList();
    const bool semplice = source->IsSemplice();
    if (semplice && source->GetTabConti()) {
        const RigaList &from = *source->GetTabConti()->GetRigaList();
        for (qint64 i = 0; i < from.count(); ++i) {
            TipoRiga row = from.at(i);
            ContBase::Cancella_DatiNcd1350(row);
            // Titles and other special rows keep their class. For a real account the sign of the
            // balance decides: "-120.00" gives class 2, "120.00" or no balance gives class 1.
            if (ContBase::GetTipoConto(row.CampoDatiGet(kCvConto)) == TIPOCONTO_CONTO)
                row.CampoDatiSet(kCvClasse, cvNegativo(row.CampoDatiGet(kCvSaldo)) ? QStringLiteral("2")
                                                                                      : QStringLiteral("1"));
            conti->AddRiga(row, true);
        }
    } else if (!semplice) {
        // Without a cash account the index is negative and no row is added; the transactions below
        // then find an empty cash account too.
        const qint64 cassa = source->GetContoCassa_Riga();
        if (cassa >= 0) {
            const TipoRiga &from = source->GetTabConti()->GetRigaList()->at(cassa);
            // Starts from an empty row instead of a copy, so that nothing but these four columns
            // of the cash account reaches the new table.
            TipoRiga row;
            row.CampoDatiSet(kCvConto, from.CampoDatiGet(kCvConto));
            row.CampoDatiSet(kCvDescrizione, from.CampoDatiGet(kCvDescrizione));
            row.CampoDatiSet(kCvApertura, from.CampoDatiGet(kCvApertura));
            row.CampoDatiSet(kCvClasse, QStringLiteral("1"));
            conti->AddRiga(row, true);
        }
    }
    if (ZDTabDati *categorie = source->GetTabCategorie()) {
        const RigaList &from = *categorie->GetRigaList();
        for (qint64 i = 0; i < from.count(); ++i) {
            TipoRiga row = from.at(i);
            ContBase::Cancella_DatiNcd1350(row);
            if (ContBase::GetTipoConto(row.CampoDatiGet(kCvConto)) == TIPOCONTO_CONTO) {
                // Income is a credit balance in double entry: a category
                // with a negative balance is an expense (class 3).
                row.CampoDatiSet(kCvClasse, cvNegativo(row.CampoDatiGet(kCvSaldo)) ? QStringLiteral("3")
                                                                                      : QStringLiteral("4"));
                // Budget and previous year follow the double-entry sign: an income budget of
                // 500.00 becomes -500.00, an expense of -300.00 becomes 300.00.
                for (qint32 ncd : {kCvBudget, kCvPrecedente})
                    if (!row.CampoDatiGet(ncd).isEmpty())
                        row.CampoDatiSet(ncd, cvInvertiSegno(row.CampoDatiGet(ncd)));
            }
            conti->AddRiga(row, true);
        }
    }
    m_tabConti->ChiaviDaRicostruire();
    m_tabConti->SetModified(true, false);

    if (m_tabMov && source->GetTabMov()) {
        const CArrotonda rounding = m_cartella ? m_cartella->GetArrotonda() : CArrotonda(2, 3);
        // In a cash book the transactions do not name the account, so the cash account is the
        // counterpart for all of them. In the simple kind each row brings its own account and this
        // stays empty.
        const QString contoCassa =
            semplice || source->GetContoCassa_Riga() < 0
                ? QString()
                : source->GetTabConti()->GetRigaList()->at(source->GetContoCassa_Riga()).CampoDatiGet(kCvConto);
        RigaList *mov = m_tabMov->GetRigaList();
        const RigaList &from = *source->GetTabMov()->GetRigaList();
        std::unique_ptr<TipoMovBase> base(source->CreaTipoMov());
        // Points into the object that base owns and must not outlive it. With another record type
        // it is null, and the loop condition then lets no transaction through.
        auto *record = dynamic_cast<TipoMovCassa *>(base.get());
        for (qint64 i = 0; record && i < from.count(); ++i) {
            TipoRiga row = from.at(i);
            // The amounts a row posts are computed into a copy first: the
            // source may come from a file that stores only what was typed.
            TipoRiga decoded = row;
            source->ChangeNotifyTabMov_CalcolaImportiIva(decoded, i);
            source->TipoMovBase_RiempiTipoMov(long(i), decoded, record);
            if (!d.ConIva)
                row.CampoDatiVuota(kCvCodIva);
            ContBase::Cancella_DatiNcd1350(row);
            // A cash book row without a category gets no account on either side, since cash alone
            // would leave a one-sided posting.
            QString conto = semplice ? record->ContoSenzaCommento
                                     : (record->CategoriaSenzaCommento.isEmpty() ? QString() : contoCassa);
            QString categoria = record->CategoriaSenzaCommento;
            // Income less expenses gives one signed amount. Income of 100.00 debits the account
            // and credits the category. An expense of 40.00 gives -40.00: the two sides are
            // swapped, so the category is debited and the account credited, with 40.00 as the
            // amount.
            CStringW importo = record->Entrate;
            importo.ImportoSottrae(record->Uscite, rounding);
            if (importo.ImportoGetSign() < 0) {
                std::swap(conto, categoria);
                importo.ImportoSetSegnoPositivo();
            }
            row.CampoDatiSet(kCvContoDare, conto);
            row.CampoDatiSet(kCvContoAvere, categoria);
            row.CampoDatiSet(kCvImporto, importo.toString());
            // The sign flag of a cost centre has no column of its own here; it is passed along
            // with the id and becomes part of the registered text. An unused centre empties its
            // column.
            for (int k = 0; k < 3; ++k) {
                const TipoMovBase::CentroCosto &cc = record->cc[k];
                row.CampoDatiSet(kCvCc1 + k, cc.id.isEmpty() ? QString()
                                                             : ContBase::TrasformaContoCCperRegistrazione(cc.id, cc.meno));
            }
            mov->AddRiga(row, true);
        }
        m_tabMov->SetModified(true, false);
    }

    auto colonne = [](ZDTabDati *to, ZDTabDati *from) {
        if (to && from)
            to->AddUserColumnsFromTabDati(from);
    };
    colonne(m_tabConti, source->GetTabConti());
    colonne(m_tabMov, source->GetTabMov());
    colonne(m_tabSchedaConto, source->GetTabSchedaConto());
    colonne(m_tabIvaCod, source->GetTabIvaCod());
    colonne(m_tabRiassuntoIva, source->GetTabRiassuntoIva());

    // The new tables came with one empty row for the user to start in.
    for (ZDTabDati *table : {m_tabConti, m_tabMov}) {
        // Rows were appended, so the starting row is still at index 0. A table with a single row
        // keeps it, which leaves the user a row to begin in when nothing was taken over.
        if (table && table->count() > 1 && table->GetRigaList()->at(0).IsRigaVuota()) {
            table->GetRigaList()->DeleteRiga(0);
            table->ChiaviDaRicostruire();
        }
    }
}

// Accepts whatever target is asked for; ConvertiInNuova does its own check of the group.
bool ContDoppia::ConvertiNuova_Verifica(const CartellaAppDes &)
{
    return true;
}

// Trims the merged data to what this document supports: its own settings decide, and the merged
// document passed in is not consulted.
bool ContDoppia::MergeDatiNotifyEndMerge(ZelCartella *)
{
    if (!m_datiBaseConta.ConIva)
        Cancella_DatiColonneIva();
    if (!m_datiBaseConta.MultiDivisa)
        ConvertiNuova_ConvertiDatiSenzaMultidivisa();
    DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    return true;
}
