/*
 * Builds the tables of income-expense and cash books, extends them with a second currency, and
 * decodes and checks their account rows. The constructor turns the application type into the flags
 * of m_datiBaseConta; the builders read these flags, so they must be right before
 * CreateAllDataUnits runs. Each table starts from one base column list, and its views are copies
 * of that list with other columns shown. Account rows are decoded into a record of flags, which a
 * second step turns into cell messages. Conversions to other types create a new document and fill
 * it from this one.
 */
#include "zelapp/zelcassa/contcassa.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/common/toolmgr.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "zelapp/texts/cassatext.h"
#include "zelapp/rows/tipoconticassa.h"
#include "zelapp/accounting/colonneconta.h"

// CreateUnitConti writes this into field 2 and GetContoCassa_Riga searches for it there, so with
// another text the cash account of a saved document would no longer be found.
const char *const ContCassa::SYSCOD_CONTOCASSA = "ACCOUNT";

namespace {

using ColonneConta::testo;
using ColonneConta::mostra;
using ColonneConta::vista;

// Bits, joined with | in the flags argument of colonna: Bloccata | Nascosta is 4 + 8 = 12, a
// protected column that starts hidden.
enum FlagColonna {
    Maiuscolo = 1, // upper case on input
    Centro = 2,    // centred
    Bloccata = 4,  // protected by the program
    Nascosta = 8   // not visible as built
};

// Protection of the empty rows around a cash book's cash account: the
// application's own protection, which the user cannot lift.
const qint32 kProtezioneApplicazione = 4;

bool isOneOf(const CartellaAppDes &type, std::initializer_list<CartellaAppDes> types)
{
    for (const CartellaAppDes &t : types)
        if (type == t)
            return true;
    return false;
}

// Works on a copy of the column and puts it back into the view; a view without the column stays as
// it is. The cast drops a fraction of the width.
void setLarghezza(ColonnaList &view, qint32 ncd, double width)
{
    TipoColonna column;
    if (view.NcdGetColonna(ncd, column)) {
        column.largUnit = qint64(width);
        view.ColonnaReplace(column, true);
    }
}

// The address columns a view of addresses shows.
const qint32 kIndirizziVisibili[] = {1100, 1101, 1116, 1102, 1104, 1105, 1107, 1108, 1109, 1110, 1117, 1118,
                                     1111, 1112, 1113, 1114, 1115, 1124, 1126, 1130, 1131, 1132, 1123};

} // namespace

// A system column named by an accounting or an income-expense text.
static TipoColonna colonna(const TextDef &text, const LangModule *lang, qint32 ncd, const TipoDefCampo &def,
                           double width, int flags)
{
    TipoColonna column(TipoNomeCampoCrea(text, lang), ncd, def, width);
    column.colonnaSistema = true;
    if (flags & Centro)
        column.allineamento = 2;
    // Protection and visibility are both written outright, so flags of 0 give a column that is
    // visible and open to typing.
    column.protezioneSistema = (flags & Bloccata) != 0;
    column.visibile = (flags & Nascosta) == 0;
    return column;
}

ContCassa::ContCassa(ZelCartella *document, const OpzioniCreaCartella &options)
    : ContBase(document, options)
    , m_tipo(options.appDes)
{
    DatiBaseConta &d = m_datiBaseConta;
    d.TipoContabilita = 2;
    d.ConIva = false;
    d.DeveRicalcolareTotali = false;
    const CartellaAppDes &t = m_tipo;
    // The three lists are independent and a type may stand in several: 110/150 is in all of them,
    // so it is simple, multi-currency and with VAT; 130/140 is only in the currency list; 110/100
    // only in this one. A new type must be entered in each list that applies to it.
    if (isOneOf(t, {{110, 100, 0}, {110, 110, 0}, {110, 140, 0}, {110, 150, 0}}))
        d.ContaSemplice = true;
    else
        d.ConIndirizziInTabConti = false; // a cash book has no address columns
    if (isOneOf(t, {{130, 140, 0}, {130, 150, 0}, {110, 140, 0}, {110, 150, 0}}))
        d.MultiDivisa = true;
    if (isOneOf(t, {{130, 110, 0}, {130, 150, 0}, {110, 110, 0}, {110, 150, 0}}))
        d.ConIva = true;
    d.segnoCCisSegnoImporto = true;
}

ContCassa::~ContCassa() = default;

// ---------------------------------------------------------------------------
// Tables of a new document

bool ContCassa::CreateAllDataUnits()
{
    ZelCartella *doc = m_cartella;
    if (!doc)
        return false;
    // Order 0 means that the builder's own order stays: Budget is passed with 0 and keeps the 4
    // that creaTabellaMov gave it. The table is returned so that the member pointer is set in the
    // same statement.
    auto add = [doc](ZDTabDati *table, qint32 order) {
        if (order > 0)
            table->SetOrdine(order);
        doc->AddZelDataUnit(table);
        return table;
    };
    if (m_datiBaseConta.ConTabBudget)
        m_tabBudget = add(CreateUnitBudget(), 0);
    m_tabCategorie = add(CreateUnitConti(TAB_CATEGORIE), 2);
    m_tabConti = add(CreateUnitConti(TAB_CONTI), 1);
    m_tabMov = add(CreateUnitMov(), 3);
    m_tabSchedaConto = add(CreateUnitSchedaConto(), 8);
    if (m_datiBaseConta.ConIva) {
        m_tabIvaCod = add(CreateUnitIvaCod(), 0);
        ColonnaList report = CreateCampiRiassuntoIva();
        m_tabRiassuntoIva = add(CreateUnitRiassuntoIva(report), 9);
    }
    // The group id becomes the second key next to the account id 1011, which CreateUnitConti sets
    // as the first.
    if (m_tabConti)
        m_tabConti->NrCampoChiaveSet2(1010);
    if (m_tabCategorie)
        m_tabCategorie->NrCampoChiaveSet2(1010);
    // Comes last because it works through the table members filled above. There is no undo step,
    // as the tables have only just been made.
    if (m_datiBaseConta.MultiDivisa)
        CreateAllDataUnits_AggiungiDivisa2(false);
    return true;
}

bool ContCassa::VerifyLettoTuttoDaFile()
{
    const bool ok = ContBase::VerifyLettoTuttoDaFile();
    // Runs after the base call, which takes the tables of the file into these members. Growth
    // follows protection, so a protected accounts table, such as that of a cash book, does not get
    // new rows at its end.
    for (ZDTabDati *table : {m_tabBudget, m_tabCategorie, m_tabConti, m_tabMov, m_tabIvaCod})
        if (table)
            table->SetAppendRighe(!table->IsTabProtetta());
    return ok;
}

ColonnaList ContCassa::CreateCampiConti(qint32 table) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const DatiBaseConta &d = m_datiBaseConta;
    const bool accounts = table == TAB_CONTI;
    ColonnaList list(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang));
    list.nrVista = 1;
    list.vistaSistema = true;
    AppExtention::CreateCampiBase(list, lang);
    TipoDefCampo amount(TVC_Importo);
    if (m_cartella)
        amount.arrotonda = m_cartella->GetArrotonda();
    // Each column goes to the end of the list, so the order of the calls below is the order of the
    // columns in every view copied from it.
    auto add = [&](const TextDef &text, qint32 ncd, const TipoDefCampo &def, double width, int flags) {
        list.ColonnaInsertAt(colonna(text, lang, ncd, def, width, flags), list.count());
    };
    add(ContaText(ContaText::CD_CONTI_ID_GRUPPO), 1010, testo(true), 130, 0);
    if (accounts)
        add(ContaText(ContaText::CD_CONTI_ID_CONTO), 1011, testo(true), 130, 0);
    else
        add(CassaText(CassaText::CD_CONTI_CAT), 1011, testo(true), 130, 0);
    // Only the categories of a cash book carry this extra id, hidden until view 18 shows it.
    if (IsCassa() && !accounts)
        add(CassaText(CassaText::CD_CONTI_ID_CONTO_DOPPIA), 1350, testo(true), 130, Nascosta);
    add(ContaText(ContaText::CD_CONTI_DES), 1012, testo(false), 600, 0);
    // The limits are given as texts; the column takes numbers from 0 to 2.
    TipoDefCampo disable(TVC_Numero);
    disable.valMin = QStringLiteral("0");
    disable.valMax = QStringLiteral("2");
    add(ContaText(ContaText::CD_CONTI_DISABLE), 1021, disable, 100, Nascosta);
    if (d.ConIva) {
        add(ContaText(ContaText::CD_CONTI_CODIVA), 1042, testo(true), 125, Nascosta);
        add(ContaText(ContaText::CD_CONTI_RAGR_GRVAT), 1017, testo(true), 150, Centro | Nascosta);
    }
    add(ContaText(ContaText::CD_CONTI_NUMERO_IVA), 1040, testo(false), 250, Nascosta);
    add(ContaText(ContaText::CD_CONTI_NUMERO_FISCALE), 1041, testo(false), 250, Nascosta);
    // A cash book's accounts table holds only the cash account: no grouping.
    add(ContaText(ContaText::CD_CONTI_RAGR_GR0), 1014, testo(true), 120,
        Centro | (IsCassa() && accounts ? Bloccata | Nascosta : 0));
    // Opening exists in Accounts only. The second-currency step depends on this: it inserts its
    // own opening column after 1024 and does so for Accounts alone.
    if (accounts)
        add(ContaText(ContaText::CD_CONTI_IMP_APER), 1024, amount, 250, 0);
    add(CassaText(CassaText::CD_CONTI_IMP_ENTRATE), 1026, amount, 200, Bloccata);
    add(CassaText(CassaText::CD_CONTI_IMP_USCITE), 1027, amount, 200, Bloccata);
    add(ContaText(ContaText::CD_CONTI_IMP_SALDO), 1025, amount, 200, Bloccata);
    // The next four columns are two pairs of an amount and its difference. The amounts 1035 and
    // 1037 stay open to typing, while the differences 1036 and 1038 are protected.
    add(ContaText(ContaText::CD_CONTI_IMP_BUDGET_IMP), 1035, amount, 200, Nascosta);
    add(ContaText(ContaText::CD_CONTI_IMP_BUDGET_DIFF), 1036, amount, 200, Bloccata | Nascosta);
    add(ContaText(ContaText::CD_CONTI_IMP_PREC), 1037, amount, 250, Nascosta);
    add(ContaText(ContaText::CD_CONTI_IMP_PREC_DIFF), 1038, amount, 250, Bloccata | Nascosta);
    add(ContaText(ContaText::CD_CONTI_IMP_PERIODO_INIZIO), 1030, amount, 250, Bloccata | Nascosta);
    add(CassaText(CassaText::CD_CONTI_IMP_PERIODO_ENTRATE), 1031, amount, 250, Bloccata | Nascosta);
    add(CassaText(CassaText::CD_CONTI_IMP_PERIODO_USCITE), 1032, amount, 250, Bloccata | Nascosta);
    add(ContaText(ContaText::CD_CONTI_IMP_PERIODO_FINEMOV), 1034, amount, 250, Bloccata | Nascosta);
    add(ContaText(ContaText::CD_CONTI_IMP_PERIODO_FINESALDO), 1033, amount, 250, Bloccata | Nascosta);
    // The holders of accounts may have an address; categories have none.
    if (accounts && d.ConIndirizziInTabConti)
        list += CreateCampiConti_Address();
    return list;
}

// Makes the base columns, derives the views from them, then adds the first rows.
// AggiornaVersion400_Tabelle uses it outside the creation of a document too, so the table must
// come out complete, with name, key and order.
ZDTabDati *ContCassa::CreateUnitConti(qint32 type) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const bool accounts = type == TAB_CONTI;
    const bool cashAccounts = accounts && IsCassa();
    auto *table = new ZDTabDati(m_cartella, quint32(type));
    table->SetName(TipoNomeCampoCrea(ContaText(accounts ? ContaText::CONTI_NOMETAB : ContaText::CAT_NOMETAB), lang));
    table->NrCampoChiaveSet(1011);

    const ColonnaList base = CreateCampiConti(type);
    TipoVisteList views;
    ColonnaList first = base;
    // Only a cash book's accounts (the cash account alone) hide the section.
    first.NcdSetVisibile(4, IsSemplice() || !accounts);
    views.ColonnaListSet(first);

    ColonnaList budget = vista(base, 13, ContaText(ContaText::CONTI_VISTA_BUDGET), lang);
    mostra(budget, {1026, 1027, 1010, 1014}, false);
    mostra(budget, {1035, 1036}, true);
    views.ColonnaListSet(budget);

    ColonnaList previous = vista(base, 14, ContaText(ContaText::CONTI_VISTA_PREC), lang);
    // The view is made and stored like the others but starts out hidden as a whole, unlike the
    // flags below, which hide single columns.
    previous.visibile = false;
    mostra(previous, {1026, 1027, 1010, 1014}, false);
    mostra(previous, {1037, 1038}, true);
    views.ColonnaListSet(previous);

    ColonnaList other = vista(base, 18, ContaText(ContaText::CONTI_VISTA_TERZO), lang);
    mostra(other, {1021}, true);
    if (m_datiBaseConta.ConIva)
        mostra(other, {1042, 1040, 1041, 1017}, true);
    mostra(other, {1024, 1025, 1026, 1027, 1014}, false);
    mostra(other, {1350}, true);
    views.ColonnaListSet(other);

    ColonnaList print = vista(base, 16, ContaText(ContaText::CONTI_VISTA_STAMPA), lang);
    mostra(print, {1010, 1014, 1024, 1026, 1027}, false);
    setLarghezza(print, 1012, 900);
    setLarghezza(print, 1025, 320);
    views.ColonnaListSet(print);

    if (m_datiBaseConta.ConIndirizziInTabConti) {
        ColonnaList address = vista(base, 21, ContaText(ContaText::CONTI_VISTA_INDIRIZZI), lang);
        address.defStampa.orizzontale = true;
        // Everything is hidden first, so a column added to the base list later stays out of the
        // address view unless it is named below.
        address.SetAllColonneNonVisibili();
        mostra(address, {1011, 1012}, true);
        for (qint32 ncd : kIndirizziVisibili)
            address.NcdSetVisibile(ncd, true);
        views.ColonnaListSet(address);
    }
    // The column definitions are those of view 1.
    views.ColonnaListSet(views.ColonnaListGet(1));
    views.SetDefaultNrVista(1);
    views.SetNrRigheAltTitCol(2);
    table->SetVisteList(views);

    RigaList *rows = table->GetRigaList();
    if (cashAccounts) {
        // A cash book gets exactly three rows: an empty one, the cash account and another empty
        // one. The empty rows carry the application's protection and the whole table is protected
        // below.
        TipoRiga empty;
        empty.protezione = kProtezioneApplicazione;
        // One translated text holds both id and description, parted by a semicolon: "A;B" gives A
        // for 1011 and B for 1012. value() returns an empty string for a missing part, so a
        // translation without the semicolon leaves the description empty instead of reading past
        // the list.
        const QStringList parts = CassaText(CassaText::CONTI_CONTOCASSA).translate(lang).split(QLatin1Char(';'));
        TipoRiga cash;
        // Field 2 identifies the row from here on; the id in 1011 comes from a translation and
        // differs between languages.
        cash.CampoDatiSet(2, QString::fromLatin1(SYSCOD_CONTOCASSA));
        cash.CampoDatiSet(1011, parts.value(0));
        cash.CampoDatiSet(1012, parts.value(1));
        rows->AddRiga(empty, true);
        rows->AddRiga(cash, true);
        rows->AddRiga(empty, true);
        table->SetTabProtetta(true);
    } else {
        // One empty row gives the user a place to start, and the table may grow from there.
        rows->AddRiga(TipoRiga(), true);
        table->SetAppendRighe(true);
    }
    table->SetSaveData(true);
    table->SetSaveStructure(false);
    table->SetVisible(true);
    // CreateAllDataUnits sets the same numbers again, but AggiornaVersion400_Tabelle adds the
    // table without doing so and relies on this line.
    table->SetOrdine(accounts ? 1 : 2);
    return table;
}

ColonnaList ContCassa::CreateCampiMov(bool balance, bool unused, bool budget) const
{
    Q_UNUSED(unused)
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    // The list grows in display order: basic and transaction fields, amounts, account and
    // category, balance, VAT, cost centres, due dates and locks. The VAT report starts from this
    // same list, so a column added here turns up there too.
    ColonnaList list(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang));
    list.nrVista = 1;
    list.vistaSistema = true;
    AppExtention::CreateCampiBase(list, lang);
    list += CreateCampiMovimenti_Base(budget);
    TipoDefCampo amount(TVC_Importo);
    if (m_cartella)
        amount.arrotonda = m_cartella->GetArrotonda();
    auto add = [&](CassaText::TextId text, qint32 ncd, const TipoDefCampo &def, double width, int flags) {
        list.ColonnaInsertAt(colonna(CassaText(text), lang, ncd, def, width, flags), list.count());
    };
    add(CassaText::CD_MOV_IMP_ENTRATE, 1351, amount, 220, 0);
    add(CassaText::CD_MOV_IMP_USCITE, 1352, amount, 220, 0);
    // Only income-expense books name an account on each row; in a cash book every transaction
    // belongs to the one cash account.
    if (IsSemplice()) {
        add(CassaText::CD_MOV_CONTO, 1357, testo(true), 170, Centro);
        add(CassaText::CD_MOV_CONTO_DES, 1358, testo(false), 300, Bloccata | Nascosta);
    }
    add(CassaText::CD_MOV_CAT, 1350, testo(true), 170, Centro);
    add(CassaText::CD_MOV_CAT_DES, 1356, testo(false), 300, Bloccata | Nascosta);
    if (balance)
        add(CassaText::CD_MOV_IMP_SALDO, 1353, amount, 200, Bloccata);
    if (m_datiBaseConta.ConIva)
        list += CreateCampiIvaMov();
    list += CreateCampiMovimenti_CentriCosto();
    list += CreateCampiMovimenti_DataScad();
    // The budget variant gets no lock columns.
    if (!budget)
        list += CreateCampiMovimenti_Blocco();
    return list;
}

// Transactions (103), Budget (106) or the account card (120), with views.
ZDTabDati *ContCassa::creaTabellaMov(qint32 type, bool budget) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const bool vat = m_datiBaseConta.ConIva;
    const bool card = type == TAB_SCHEDACONTO;
    // The card always has the running balance. Otherwise only the Transactions of a cash book have
    // it: for an income-expense type !IsSemplice() is false, and for Budget the second test is.
    ColonnaList base = card ? CreateCampiMov(true, true, false) : CreateCampiMov(!IsSemplice() && !budget, false, budget);
    // With VAT the base of Transactions and Budget is cut to the short VAT layout; without VAT
    // only Transactions shows the category description. The card's base is left alone in both
    // cases.
    if (vat && !card)
        ShowTabMovColonneIvaMinimo(base);
    else if (type == TAB_MOVIMENTI)
        base.NcdSetVisibile(1356, true);

    TipoVisteList views;
    views.ColonnaListSet(base);
    // The base is already in the short VAT layout here, so these two tables get the complete one
    // as an extra view. For the card it is the other way round: its base is untouched and the
    // short layout is the extra view.
    if (vat && !card) {
        ColonnaList complete = vista(base, 13, ContaText(ContaText::MOV_NOMEVISTA_IVACOMPLETA), lang);
        complete.NcdSetVisibile(1353, false);
        complete.defStampa.orizzontale = true;
        ShowTabMovColonneIvaTutti(complete);
        views.ColonnaListSet(complete);
    }
    if (vat && card) {
        ColonnaList minimum = vista(base, 14, ContaText(ContaText::MOV_NOMEVISTA_IVAMINIMO), lang);
        ShowTabMovColonneIvaMinimo(minimum);
        views.ColonnaListSet(minimum);
    }
    AggiungiVisteCCScad(views, base, 16, lang);
    if (type == TAB_MOVIMENTI) {
        ColonnaList lock = vista(base, 15, ContaText(ContaText::MOV_NOMEVISTA_BLOCCO), lang);
        mostra(lock, {1050, 1052, 1051}, true);
        views.ColonnaListSet(lock);
    }
    views.ColonnaListSet(views.ColonnaListGet(1));
    views.SetDefaultNrVista(1);
    views.SetNrRigheAltTitCol(2);

    auto *table = new ZDTabDati(m_cartella, quint32(type));
    const ContaText::TextId name = type == TAB_MOVIMENTI ? ContaText::MOV_NOMETAB
                                   : budget              ? ContaText::BUDGET_NOMETAB
                                                         : ContaText::SCHEDACONTO_NOMETAB;
    table->SetName(TipoNomeCampoCrea(ContaText(name), lang));
    table->SetVisteList(views);
    // The card's rows are computed on request, so the file keeps its structure and no data, and
    // the table starts out hidden and without rows. Transactions and Budget hold typed rows: their
    // data are saved and they begin with one empty row.
    if (card) {
        table->SetSaveData(false);
        table->SetSaveStructure(true);
        table->SetColonneSeguono(TAB_MOVIMENTI);
        table->SetVisible(false);
        table->SetOrdine(8);
    } else {
        table->GetRigaList()->AddRiga(TipoRiga(), true);
        table->SetSaveData(true);
        table->SetSaveStructure(false);
        table->SetAppendRighe(true);
        table->SetVisible(true);
        table->SetOrdine(budget ? 4 : 3);
    }
    return table;
}

ZDTabDati *ContCassa::CreateUnitMov() const
{
    return creaTabellaMov(TAB_MOVIMENTI, false);
}

ZDTabDati *ContCassa::CreateUnitBudget() const
{
    return creaTabellaMov(TAB_BUDGET, true);
}

ZDTabDati *ContCassa::CreateUnitSchedaConto() const
{
    return creaTabellaMov(TAB_SCHEDACONTO, false);
}

ColonnaList ContCassa::CreateCampiRiassuntoIva() const
{
    // Starts from the transaction columns without running balance, hides the category and the
    // amounts, and lets the base class add the report's own columns. The qualified call is needed
    // because this method hides the base overload of the same name.
    ColonnaList list = CreateCampiMov(false, false, false);
    list.nrVista = 1;
    mostra(list, {1350, 1351, 1352, 1353}, false);
    ContBase::CreateCampiRiassuntoIva(list);
    return list;
}

// ---------------------------------------------------------------------------
// Second currency

void ContCassa::CreateAllDataUnits_AggiungiDivisa2(bool undo)
{
    ZelCartella *doc = m_cartella;
    // Column 1055 in Accounts tells that the step was done before; without this test a second call
    // would insert all the columns and views twice.
    if (!doc || (m_tabConti && m_tabConti->GetVisteList().GetDefinizioneColonne().NcdColExist(1055)))
        return;
    const LangModule *lang = doc->LangCurrent();
    doc->SysKey_SetSysKeyConValoriVariabili();
    ZDTabDati *const tables[] = {m_tabConti, m_tabCategorie, m_tabMov, m_tabSchedaConto};
    // Everything is copied before the first change: the system keys, then the views of each table
    // there is. The step goes to the undo history only once all copies are in it.
    if (undo && doc->GetStoriaUndo()->isActiveUndo()) {
        auto *step = new ContenitoreUndo(doc, ContaText(ContaText::TXT_ADD_DIVISA2));
        OperazioneUndo *keys = step->AddUndo(UNDO_OTHER, doc);
        // The list stays empty, but is still there, when the document has no key table.
        keys->sysKeySalvate.reset(new RigaList);
        if (doc->HasSysKeyTable())
            *keys->sysKeySalvate = *doc->GetSysKeyTable()->GetRigaList();
        for (ZDTabDati *table : tables) {
            if (!table)
                continue;
            OperazioneUndo *op = step->AddUndo(UNDO_OTHER, table);
            op->visteSalvate.reset(new TipoVisteList(table->GetVisteList()));
        }
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    }
    // From here to the matching loop at the end the views are in a reset. A return in between
    // would leave them waiting for its end.
    for (ZDTabDati *table : tables)
        if (table)
            table->NotifyViewBeginResetTable();
    // Needed when an existing document gains the currency; for a new one the constructor has
    // already set it.
    m_datiBaseConta.MultiDivisa = true;

    TipoDefCampo amount(TVC_Importo);
    amount.arrotonda = doc->GetArrotonda();
    // These columns are protected and hidden in every existing view; view 19 is where they are
    // shown.
    auto col = [&](const TextDef &text, qint32 ncd, double width) {
        return colonna(text, lang, ncd, amount, width, Bloccata | Nascosta);
    };
    const TipoColonna opening = col(ContaText(ContaText::CD_CONTI_IMP_APER_DIVISA2), 1055, 250);
    const TipoColonna income = col(CassaText(CassaText::CD_CONTI_IMP_ENTRATE_DIVISA2), 1056, 250);
    const TipoColonna expenses = col(CassaText(CassaText::CD_CONTI_IMP_USCITE_DIVISA2), 1057, 250);
    const TipoColonna balance = col(ContaText(ContaText::CD_CONTI_IMP_SALDO_DIVISA2), 1058, 250);
    const TipoColonna movAmount = col(CassaText(CassaText::CD_MOV_IMP_CONTO_DIVISA2), 1360, 220);
    const TipoColonna movBalance = col(CassaText(CassaText::CD_MOV_IMP_SALDO_DIVISA2), 1361, 220);

    auto view19 = [&](ZDTabDati *table, std::initializer_list<qint32> shown, bool allHidden,
                      std::initializer_list<qint32> hidden) {
        // Copies view 1 as it is now, so it must be called after the new columns were inserted, or
        // the copy would lack them.
        ColonnaList view = vista(table->GetVisteList().ColonnaListGet(1), 19,
                                 ContaText(ContaText::CONTI_VISTA_DIVISA2), lang);
        if (allHidden)
            view.SetAllColonneNonVisibili();
        mostra(view, hidden, false);
        // Showing comes after hiding, so the listed columns reappear even when the whole view was
        // hidden first.
        mostra(view, shown, true);
        TipoVisteList views = table->GetVisteList();
        views.ColonnaListSet(view);
        // The column definitions stay those of view 1.
        views.ColonnaListSet(views.ColonnaListGet(1));
        table->SetVisteList(views);
    };
    if (ZDTabDati *t = m_tabConti) {
        TipoVisteList &v = t->VisteList();
        // The calls form a chain, as each one looks for the column before it: 1056 goes after
        // 1038, 1057 after 1056 and 1058 after 1057. In another order the anchor would not be
        // there yet.
        v.ColonnaInsertAfterNcd(opening, 1024);
        v.ColonnaInsertAfterNcd(income, 1038);
        v.ColonnaInsertAfterNcd(expenses, 1056);
        v.ColonnaInsertAfterNcd(balance, 1057);
        view19(t, {1011, 1012, 1055, 1057, 1056, 1058}, true, {});
        t->SetModified(true);
    }
    // As for Accounts, but without the opening column, which categories do not have.
    if (ZDTabDati *t = m_tabCategorie) {
        TipoVisteList &v = t->VisteList();
        v.ColonnaInsertAfterNcd(income, 1038);
        v.ColonnaInsertAfterNcd(expenses, 1056);
        v.ColonnaInsertAfterNcd(balance, 1057);
        view19(t, {1011, 1012, 1057, 1056, 1058}, true, {});
        t->SetModified(true);
    }
    if (ZDTabDati *t = m_tabMov) {
        TipoVisteList &v = t->VisteList();
        v.ColonnaInsertAfterNcd(movAmount, 1352);
        // Transactions has the balance column 1353 in a cash book only, so its second-currency
        // twin is added only there. The card below always has it and needs no test.
        if (v.GetDefinizioneColonne().NcdColExist(1353))
            v.ColonnaInsertAfterNcd(movBalance, 1353);
    }
    if (ZDTabDati *t = m_tabSchedaConto) {
        TipoVisteList &v = t->VisteList();
        v.ColonnaInsertAfterNcd(movAmount, 1352);
        v.ColonnaInsertAfterNcd(movBalance, 1353);
        // The rest of view 1 stays visible here; only the basic-currency amounts and balance give
        // way to 1360 and 1361.
        view19(t, {1360, 1361}, false, {1351, 1352, 1353});
    }
    for (ZDTabDati *table : tables)
        if (table)
            table->NotifyViewEndResetTable();
    doc->ChangeNotifyAfterCommand(false);
}

// ---------------------------------------------------------------------------
// Cash account and row amounts

qint64 ContCassa::GetContoCassa_Riga() const
{
    qint64 row = -1;
    // Searches by the system code and not by the account id. No accounts table and no such row
    // both end as -1.
    if (!m_tabConti || !m_tabConti->GetNrRiga(2, QString::fromLatin1(SYSCOD_CONTOCASSA), row))
        return -1;
    return row;
}

QString ContCassa::GetContoCassa_Value(qint32 ncd) const
{
    const qint64 row = GetContoCassa_Riga();
    QString value;
    // A row of 0 or more also proves that m_tabConti is set, so the pointer needs no test of its
    // own.
    if (row >= 0)
        m_tabConti->CampoDatiGet(row, ncd, value);
    return value;
}

QString ContCassa::GetContoCassa_ID() const
{
    return GetContoCassa_Value(1011);
}

CStringW ContCassa::CalcolaImportoMov(const CStringW &income, const CStringW &expenses) const
{
    const CArrotonda rounding = m_cartella ? m_cartella->GetArrotonda() : CArrotonda(2, 3);
    CStringW net = income;
    // With empty expenses the income is returned just as it came, without being rounded. Otherwise
    // 100 minus 30 gives 70.
    if (!expenses.isEmpty())
        net.ImportoSottrae(expenses, rounding);
    return net;
}

bool ContCassa::RigaMovimenti_SetImporto(TipoRiga &row, CStringW amount, CStringW amount2, bool incomeVisible,
                                         bool expensesVisible) const
{
    if (!incomeVisible && !expensesVisible)
        return false;
    // Example with 100 and 130: the net is -30. With both columns visible Income is emptied and
    // Expenses gets 30; with Income alone it gets -30; with Expenses alone it gets 30. In each
    // case Income minus Expenses is still -30.
    amount = CalcolaImportoMov(amount, amount2);
    // From here on amount2 is no longer input but the value for Expenses, empty unless a branch
    // below fills it.
    amount2.clear();
    if (incomeVisible && expensesVisible) {
        if (amount.ImportoGetSign() < 0) {
            amount2 = amount;
            amount2.ImportoSetSegnoPositivo();
            amount.clear();
        }
    } else if (expensesVisible) {
        // The sign is turned, not dropped: a net income of 50 becomes -50 in Expenses, so the row
        // keeps its effect on the balance.
        amount2 = amount;
        amount2.ImportoInvertiSegno();
        amount.clear();
    }
    row.CampoDatiSet(1351, amount);
    row.CampoDatiSet(1352, amount2);
    return true;
}

// ---------------------------------------------------------------------------
// Second-currency conversions

namespace {

// A scratch exchange-rate row: Multiplier 1013, Rate 1014.
TipoRiga rigaCambio(const DatiBaseConta &d)
{
    // The conversion functions take multiplier and rate from a row of an exchange-rate table, so
    // the document's fixed values are put into a row that belongs to no table.
    TipoRiga row;
    row.CampoDatiSet(1013, d.Divisa2_Molt);
    row.CampoDatiSet(1014, d.Divisa2_Cambio);
    return row;
}

} // namespace

bool ContCassa::Cambio_CambiaInDivisa2(const CStringW &amountBase, CStringW &amount2) const
{
    // Both conversion functions take the second-currency amount before the basic one. Here the
    // result therefore comes first and the source last; in the method below it is the reverse.
    return CambiConta::Cambio_CambiaInDivisa(m_datiBaseConta.ArrotondaDivisa2, rigaCambio(m_datiBaseConta), amount2,
                                               amountBase);
}

bool ContCassa::Cambio_CambiaInDivisaBase(CStringW &amountBase, const CStringW &amount2) const
{
    const CArrotonda rounding = m_cartella ? m_cartella->GetArrotonda() : CArrotonda(2, 3);
    return CambiConta::Cambio_CambiaInDivisaBase(rounding, rigaCambio(m_datiBaseConta), amount2, amountBase);
}

// ---- Accounts and Categories rows ----

TipoContiBase *ContCassa::CreaTipoConti()
{
    return new TipoContiCassa;
}

bool ContCassa::TipoContiBase_RiempiTipoConti(ZDTabDati *table, long row, TipoRiga &riga, TipoContiBase *record)
{
    // The only case that gives false; a row with errors is still decoded and gives true, with the
    // errors as flags in the record.
    if (!record)
        return false;
    return TipoConti_RiempiTipoConti(table, row, riga, *record);
}

bool ContCassa::TipoConti_RiempiTipoConti(ZDTabDati *table, long row, const TipoRiga &rigaIn, TipoContiBase &r)
{
    // The common start takes the row by reference but only reads it.
    TipoRiga &riga = const_cast<TipoRiga &>(rigaIn);
    // When the common start returns false, the search in the other table and the closing step are
    // left out, and the row still counts as decoded.
    if (!TipoConti_RiempiTipoConti_Inizio(table, row, riga, r))
        return true;
    // An account number names one row of either table: the same id in the
    // other table is a duplicate too (counted through its key index).
    ZDTabDati *other = nullptr;
    if (table == m_tabConti)
        other = m_tabCategorie;
    else if (table == m_tabCategorie)
        other = m_tabConti;
    // One hit is enough, because the row being decoded is not itself in the other table: an id
    // 1000 in Accounts and once in Categories marks the Accounts row, and the Categories row when
    // that is decoded. Empty ids are left out, or all rows without an id would count as
    // duplicates.
    if (other && !r.conto.isEmpty() && other->ContaRighe(1011, r.conto) > 0)
        r.contoDoppio = true;
    TipoConti_RiempiTipoConti_Fine(r);
    return true;
}

bool ContCassa::TipoConti_VisualizzaErrori(ZDTabDati *table, const TipoContiBase &r)
{
    const MessaggiRiga messaggi(table, r.riga);
    if (!messaggi.attivo())
        return true;
    // The old messages go first, so a row that has been corrected ends without any. After that
    // each flag adds its own message, and one row can show several.
    messaggi.azzera(m_cartella);
    auto errore = [&](ContaMsg::TextId id, const QString &extra, qint32 column) {
        messaggi.errore(id, extra, column);
    };
    // Each message goes to the column where the error can be mended and names the id concerned
    // where there is one.
    if (r.contoDoppio)
        errore(ContaMsg::errContoDoppio, r.conto, 1011);
    if (r.gruppoDoppio)
        errore(ContaMsg::errGruppoDoppio, r.gruppo, 1010);
    if (r.gruppoEConto)
        errore(ContaMsg::errContoENomeGruppo, QString(), 1011);
    if (r.grUgualeGruppo)
        errore(ContaMsg::errGruppoEGrUguale, r.gr, 1010);
    if (r.grNonTrovato)
        errore(ContaMsg::errGruppoNonTrovato, r.gr, 1014);
    if (r.aperturaSenzaConto)
        errore(ContaMsg::errAperturaSenzaConto, QString(), 1024);
    if (r.menoNelConto)
        errore(ContaMsg::errSegnoMenoNelConto, QString(), 1011);
    return true;
}

// The target's group decides who does the work: 110 and 130 are handled by this class, while for
// 100 the new double-entry document pulls the data out of this one. Any other group gives null.
ZelCartella *ContCassa::ConvertiInNuova(const CartellaAppDes &target)
{
    if (!m_cartella || !ToolMgr::cartMgr)
        return nullptr;
    OpzioniCreaCartella options(m_cartella, 0);
    options.appDes = target;
    if (target.gruppo == 110 || target.gruppo == 130)
        return ConvertiNuova_CreaDaSemplice(options, true);
    if (target.gruppo != 100)
        return nullptr;
    ZelCartella *nuova = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options, true);
    if (!nuova)
        return nullptr;
    auto *conta = dynamic_cast<ContBase *>(nuova->GetZelAction());
    // The tests run from left to right, so the conversion starts only on a document that really is
    // double-entry.
    if (!conta || !conta->IsDoppia() || !conta->ConvertiDaCassa_Completa(this)) {
        // Nothing half-made stays open.
        ToolMgr::cartMgr->RilasciaZelCartella(nuova, false);
        return nullptr;
    }
    // Runs once the data are complete. The new document is returned whatever the comparison of the
    // balances finds.
    ContBase::Verifica_SaldiContiUguali(this, conta, true);
    return nuova;
}

void ContCassa::AggiornaVersion400_Tabelle()
{
    if (!m_cartella)
        return;
    ZDTabDati *old = m_cartella->GetTabDati(TAB_CONTI);
    // Acts only when there is a table 100 and no 101, so a document already in the new form, or a
    // second call, is left unchanged.
    if (!old || m_cartella->GetTabDati(TAB_CATEGORIE))
        return;
    // The old table gives up type 100 before the new one is added; otherwise the document would
    // hold two tables of that type for a moment.
    old->SetTipoDataUnit(TAB_CATEGORIE);
    m_cartella->AddZelDataUnit(CreateUnitConti(TAB_CONTI));
}

void ContCassa::V3Converti_DopoUnione()
{
    // The amounts are rounded before the common part runs, so that it works on rounded values.
    ArrotondaImportiTutti();
    ContBase::V3Converti_DopoUnione();
}
