/*
 * Builds the double-entry variant of the accounting books: it decides from the document's sub-type
 * whether VAT and foreign currencies are handled, then creates the tables with their columns,
 * views and preset rows. The constructor sets the ConIva and MultiDivisa flags, and the table and
 * column builders read them afterwards, so they must be settled before a table is made. Each table
 * builder takes one column list, derives its views from copies of it and hands the same list over
 * as the column definitions. The rest supplies the enhanced reports and converts data of older
 * files.
 */
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/doppiabasestampa2jccreator.h"
#include "zelapp/doppiaba/accountingreportdoppia.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"
#include "zelapp/periodseries/reportbilancioopzioni2_versione6.h"

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/stileriga.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/appextention.h"
#include "base/document/cartellaappdes.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "zelapp/texts/doppiatext.h"
#include "zelapp/accounting/colonneconta.h"

#include <QCoreApplication>

// These texts are keys of the Totals table and also the values accounts carry as BClass, so they
// are data in saved files, not labels. The two-digit 01, 02 and 00 are sums of other groups and
// differ from 1 and 2 as text; comparing them as numbers would merge them.
const QString ContDoppia::TOT_TEID1 = QStringLiteral("1");
const QString ContDoppia::TOT_TEID2 = QStringLiteral("2");
const QString ContDoppia::TOT_TEID3 = QStringLiteral("3");
const QString ContDoppia::TOT_TEID4 = QStringLiteral("4");
const QString ContDoppia::TOT_TEID5 = QStringLiteral("5");
const QString ContDoppia::TOT_TEID6 = QStringLiteral("6");
const QString ContDoppia::TOT_TEID7 = QStringLiteral("7");
const QString ContDoppia::TOT_TEID8 = QStringLiteral("8");
const QString ContDoppia::TOT_TEID9 = QStringLiteral("9");
const QString ContDoppia::TOT_TEID10 = QStringLiteral("10");
const QString ContDoppia::TOT_TEID11 = QStringLiteral("11");
const QString ContDoppia::TOT_TEIDUT1 = QStringLiteral("01");
const QString ContDoppia::TOT_TEIDUT2 = QStringLiteral("02");
const QString ContDoppia::TOT_TEIDDIFF = QStringLiteral("00");

namespace {

using ColonneConta::testo;
using ColonneConta::mostra;
using ColonneConta::vista;

// Bits, combined with |: Protetta | Nascosta is 6, a protected column hidden in the basic list.
// With 0 a column is visible, editable and a system column.
enum FlagColonna {
    Centro = 1,       // centred
    Protetta = 2,     // protected by the program
    Nascosta = 4,     // not visible in the basic list
    Utente = 8        // not a system column
};

// A column named from a translatable "XmlName;Header;Description" text.
TipoColonna colonna(const TextDef &text, const LangModule *lang, qint32 ncd, const TipoDefCampo &def, double width,
                    int flags = 0)
{
    TipoColonna column(TipoNomeCampoCrea(text, lang), ncd, def, width);
    // Utente works the other way round from the rest: a column counts as a system column unless
    // the bit is given, so forgetting it hands a user's column to the program.
    column.colonnaSistema = (flags & Utente) == 0;
    if (flags & Centro)
        column.allineamento = 2;
    column.protezioneSistema = (flags & Protetta) != 0;
    column.visibile = (flags & Nascosta) == 0;
    return column;
}

void aggiungi(ColonnaList &list, const TipoColonna &column)
{
    // Appending at the end makes the order of the calls the order of the columns in the basic
    // view.
    list.ColonnaInsertAt(column, list.count());
}

TipoDefCampo importo(const CArrotonda &rounding, bool notNegative = false)
{
    TipoDefCampo def(TVC_Importo);
    def.arrotonda = rounding;
    // The limit is set only on request; without it the amount may be negative, as balances and
    // openings must be.
    if (notNegative)
        def.valMin = QStringLiteral("0");
    return def;
}

// A view that shows only the given columns, in the order of the list.
ColonnaList vistaSolo(const ColonnaList &list, qint32 number, const TextDef &name, const LangModule *lang,
                      std::initializer_list<qint32> columns, bool landscape)
{
    // The list is copied, so hiding every column here leaves the caller's list and the other views
    // untouched. A column left out of the given numbers stays in the view, merely hidden.
    ColonnaList view = vista(list, number, name, lang);
    view.SetAllColonneNonVisibili();
    mostra(view, columns, true);
    view.defStampa.orizzontale = landscape;
    return view;
}

// The VAT view (14, landscape, its VAT columns shown by showVat; files with
// VAT only), then the cost-centre (15) and due-date (12) views of the
// transaction columns.
void cdVisteIvaCCScad(TipoVisteList &views, const ColonnaList &list, const LangModule *lang, bool conIva,
                      ContaText::TextId vatName, void (*showVat)(ColonnaList &))
{
    // View numbers need to be unique within one table only: 14 is the VAT view here, but the
    // previous-year view in the accounts table.
    if (conIva) {
        ColonnaList vat = vista(list, 14, ContaText(vatName), lang);
        vat.defStampa.orizzontale = true;
        showVat(vat);
        views.ColonnaListSet(vat);
    }
    ContBase::AggiungiVisteCCScad(views, list, 15, lang);
}

// Column numbers of the double-entry tables.
enum {
    // Numbers identify a column within its own table, so one number can mean different things:
    // 1019 is a report flag in Totals and the date in the exchange rates. Pick the constant that
    // belongs to the table at hand.
    NCD_SECTION = 4,
    NCD_GRUPPO = 1010,
    NCD_CONTO = 1011,
    NCD_DES = 1012,
    NCD_GR = 1014,
    NCD_SALDO = 1025,
    NCD_TOT_TIENIRIGA = 1019,
    NCD_MOV_NOTES = 1026,
    NCD_MOV_CD = 1350,
    NCD_MOV_CA = 1351,
    NCD_MOV_IMPORTO = 1352,
    NCD_MOV_SIGLA_DIVISA = 1370,
    NCD_MOV_IMP_DIVISA = 1371,
    NCD_MOV_CAMBIO = 1372,
    NCD_CAMBI_DATA = 1019
};

} // namespace

ContDoppia::ContDoppia(ZelCartella *document, const OpzioniCreaCartella &options)
    : ContBase(document, options)
{
    // The document can be null, and the column builders allow for that too; CreateAllDataUnits
    // then stops with false.
    if (document)
        document->SetStartTable(TAB_MOVIMENTI);
    DatiBaseConta &d = m_datiBaseConta;
    d.TipoContabilita = 1;
    // Both flags start off and are switched on by sub-type: 110 gives VAT only, 120 currencies
    // only, 130 both, and any sub-type not listed below leaves both off.
    d.ConIva = false;
    d.MultiDivisa = false;
    const CartellaAppDes &type = options.appDes;
    // Sub-types 140 and 150 have no description and are not offered for new
    // files, but are handled like 120 and 130.
    for (qint32 subType : {120, 130, 140, 150}) {
        if (type == CartellaAppDes(100, subType, 0)) {
            d.MultiDivisa = true;
            break;
        }
    }
    // A separate pass from the one above, because 130 and 150 belong to both lists and must be
    // able to set both flags.
    for (qint32 subType : {110, 130, 150}) {
        if (type == CartellaAppDes(100, subType, 0)) {
            d.ConIva = true;
            break;
        }
    }
    m_cambioDivisa2Pronto = false;
}

ContDoppia::~ContDoppia() = default;

IPreferiti ContDoppia::BilReport1_Preferiti() const
{
    // The identifier is the key PreferitiGetParam compares with, so the two texts must stay equal.
    // The translated title is for display and may vary with the language.
    return IPreferiti(m_cartella, QStringLiteral("ReportEnhancedSemplice"),
                      QCoreApplication::translate("ContDoppia", "Enhanced Report"));
}

IPreferiti ContDoppia::PreferitiGetParam(const QString &id)
{
    if (id == QLatin1String("ReportEnhancedSemplice"))
        return BilReport1_Preferiti();
    if (id == QLatin1String("ReportEnhancedGruppiJC"))
        return BilReportSezioniDoppiaJC_Preferiti();
    // Identifiers that are not specific to double-entry books go to the base class, so a new
    // report needs a branch here before this line.
    return ContBase::PreferitiGetParam(id);
}

IPreferiti ContDoppia::BilReportSezioniDoppiaJC_Preferiti() const
{
    return IPreferiti(m_cartella, QStringLiteral("ReportEnhancedGruppiJC"),
                      QCoreApplication::translate("ContDoppia", "Enhanced balance sheet per groups"));
}

IReportCreator *ContDoppia::CreaReportCreator(const QString &id)
{
    // The same identifier as the favourites of the balance sheet per groups, which ties the stored
    // parameters to the class that prints them.
    if (id == QLatin1String("ReportEnhancedGruppiJC"))
        return new DoppiaBaseStampa2JCCreator(this);
    return ContBase::CreaReportCreator(id);
}

ContDoppia *ContDoppia::GetContDoppia(ZelAction *action)
{
    // Gives null when the action is null or is some other kind of action, so the result has to be
    // tested before use.
    return dynamic_cast<ContDoppia *>(action);
}

AccountingReport *ContDoppia::CreaAccountingReport(const ProspettoParam &param)
{
    // Overriding this is what makes the reports of this class use the double-entry layouts; the
    // parameters' report kind then selects one of the three.
    return new AccountingReportDoppia(this, param);
}

// ---------------------------------------------------------------------------
// The tables of a new document

bool ContDoppia::CreateAllDataUnits()
{
    ZelCartella *doc = m_cartella;
    if (!doc)
        return false;
    const DatiBaseConta &d = m_datiBaseConta;
    // Adds the table to the document and returns the same pointer, so the member and the document
    // refer to one object.
    auto add = [doc](ZDTabDati *table) {
        doc->AddZelDataUnit(table);
        return table;
    };
    // Optional tables are created only when their flag is set; otherwise the member is not
    // assigned here, and code using m_tabBudget, m_tabIvaCod or m_tabCambi must allow for null.
    if (d.ConTabBudget)
        m_tabBudget = add(CreateUnitBudget());
    m_tabConti = add(CreateUnitConti());
    m_tabMov = add(CreateUnitMov());
    m_tabTotali = add(CreateUnitTot());
    if (d.ConIva)
        m_tabIvaCod = add(CreateUnitIvaCod());
    if (d.MultiDivisa)
        m_tabCambi = add(CreateUnitCambi());
    m_tabSchedaConto = add(CreateUnitSchedaConto());
    // The VAT summary depends on the same flag as the VAT codes table, so a file has both or
    // neither.
    if (d.ConIva) {
        ColonnaList summary = CreateCampiRiassuntoIva();
        m_tabRiassuntoIva = add(CreateUnitRiassuntoIva(summary));
    }
    if (d.ConColonneDatev)
        ColonneDatevCreate();
    // Has to come after the tables are created, since it works through the member pointers filled
    // above.
    ImpostaAppendRighe();
    return true;
}

bool ContDoppia::VerifyLettoTuttoDaFile()
{
    // The base class goes first, and when it reports failure the tables are left as they are.
    if (!ContBase::VerifyLettoTuttoDaFile())
        return false;
    ImpostaAppendRighe();
    return true;
}

void ContDoppia::ImpostaAppendRighe()
{
    // Tables that this kind of file does not have are null and skipped. Totals, the account card
    // and the VAT summary are not in the list, so their append setting is not changed here.
    for (ZDTabDati *table : {m_tabBudget, m_tabConti, m_tabMov, m_tabIvaCod, m_tabCambi})
        if (table)
            table->SetAppendRighe(!table->IsTabProtetta());
}

// ---------------------------------------------------------------------------
// Accounts

ColonnaList ContDoppia::CreateCampiConti() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const DatiBaseConta &d = m_datiBaseConta;
    // Without a document the default rounding and a null language are used, so the column list can
    // still be built.
    const CArrotonda document = m_cartella ? m_cartella->GetArrotonda() : CArrotonda();
    const TipoDefCampo amount = importo(document);
    // Amounts in an account's own currency follow the rounding of ArrotondaDivisaBase, those in
    // basic currency the rounding of the document. Choosing the wrong one of the two gives a
    // column different rounding from its neighbours.
    const TipoDefCampo currency = importo(d.ArrotondaDivisaBase);
    ColonnaList list(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang));
    list.nrVista = 1;
    list.vistaSistema = true;
    // The general columns are added before the accounting ones and therefore stand first;
    // NCD_SECTION, shown later in the basic view, is not added by the calls below.
    AppExtention::CreateCampiBase(list, lang);
    auto conta = [&](ContaText::TextId text, qint32 ncd, const TipoDefCampo &def, double width, int flags) {
        aggiungi(list, colonna(ContaText(text), lang, ncd, def, width, flags));
    };
    auto doppia = [&](DoppiaText::TextId text, qint32 ncd, const TipoDefCampo &def, double width, int flags) {
        aggiungi(list, colonna(DoppiaText(text), lang, ncd, def, width, flags));
    };
    conta(ContaText::CD_CONTI_ID_GRUPPO, 1010, testo(true), 100, 0);
    conta(ContaText::CD_CONTI_ID_CONTO, 1011, testo(true), 125, 0);
    conta(ContaText::CD_CONTI_DES, 1012, testo(), 600, 0);
    // Whole range of the field: 0, 1 and 2 are within the limits, anything below or above is not.
    TipoDefCampo disable(TVC_Numero);
    disable.valMin = QStringLiteral("0");
    disable.valMax = QStringLiteral("2");
    conta(ContaText::CD_CONTI_DISABLE, 1021, disable, 100, Nascosta);
    if (d.ConIva) {
        conta(ContaText::CD_CONTI_CODIVA, 1042, testo(true), 125, Nascosta);
        conta(ContaText::CD_CONTI_RAGR_GRVAT, 1017, testo(true), 150, Nascosta);
    }
    conta(ContaText::CD_CONTI_NUMERO_IVA, 1040, testo(), 250, Nascosta);
    conta(ContaText::CD_CONTI_NUMERO_FISCALE, 1041, testo(), 250, Nascosta);
    TipoDefCampo bclass = testo(true);
    // One character holds each of the BClass values 1 to 9 that match the preset Totals rows, but
    // not a two-character group such as 01 or 10.
    bclass.maxLunghezza = 1;
    conta(ContaText::CD_CONTI_RAGR_CLASSE, 1013, bclass, 120, Centro);
    conta(ContaText::CD_CONTI_RAGR_GR0, 1014, testo(true), 100, Centro);
    conta(ContaText::CD_CONTI_RAGR_GR1, 1015, testo(true), 80, Centro | Nascosta);
    conta(ContaText::CD_CONTI_RAGR_GR2, 1016, testo(true), 80, Nascosta);
    // The account's currency and its opening in that currency exist only in multi-currency books.
    // They stand before the basic currency opening, which is worked out from them and is protected
    // for that reason.
    if (d.MultiDivisa) {
        conta(ContaText::CD_CONTI_SIGLA_DIVISA, 1050, testo(true), 100, Centro);
        conta(ContaText::CD_CONTI_IMP_APER_DIVISA, 1051, currency, 250, 0);
    }
    // In multi-currency books the opening in basic currency is computed.
    conta(ContaText::CD_CONTI_IMP_APER, 1024, amount, 250, d.MultiDivisa ? Protetta : 0);
    doppia(DoppiaText::CD_CONTI_IMP_DARE, 1026, amount, 250, Protetta | Nascosta);
    doppia(DoppiaText::CD_CONTI_IMP_AVERE, 1027, amount, 250, Protetta | Nascosta);
    if (d.MultiDivisa) {
        conta(ContaText::CD_CONTI_IMP_MOV_POSITIVO_DIVISA, 1060, currency, 250, Protetta | Nascosta);
        conta(ContaText::CD_CONTI_IMP_MOV_NEGATIVO_DIVISA, 1061, currency, 250, Protetta | Nascosta);
        conta(ContaText::CD_CONTI_IMP_SALDO_DIVISA, 1052, currency, 250, Protetta);
    }
    conta(ContaText::CD_CONTI_IMP_SALDO, 1025, amount, 250, Protetta);
    if (d.MultiDivisa) {
        conta(ContaText::CD_CONTI_IMP_SALDO_CALCOLATO, 1053, amount, 250, Protetta | Nascosta);
        conta(ContaText::CD_CONTI_IMP_DIFFCAMBIO, 1054, amount, 250, Protetta | Nascosta);
        conta(ContaText::CD_CONTI_IMP_APER_DIVISA2, 1055, amount, 250, Protetta | Nascosta);
        doppia(DoppiaText::CD_CONTI_IMP_DARE_DIVISA2, 1056, amount, 250, Protetta | Nascosta);
        doppia(DoppiaText::CD_CONTI_IMP_AVERE_DIVISA2, 1057, amount, 250, Protetta | Nascosta);
        conta(ContaText::CD_CONTI_IMP_SALDO_DIVISA2, 1058, amount, 250, Protetta | Nascosta);
        conta(ContaText::CD_CONTI_IMP_SALDO_CALCOLATO_DIVISA2, 1059, amount, 250, Protetta | Nascosta);
    }
    conta(ContaText::CD_CONTI_IMP_BUDGET_IMP, 1035, amount, 250, Nascosta);
    conta(ContaText::CD_CONTI_IMP_BUDGET_DIFF, 1036, amount, 250, Protetta | Nascosta);
    conta(ContaText::CD_CONTI_IMP_PREC, 1037, amount, 250, Nascosta);
    conta(ContaText::CD_CONTI_IMP_PREC_DIFF, 1038, amount, 250, Protetta | Nascosta);
    conta(ContaText::CD_CONTI_IMP_PERIODO_INIZIO, 1030, amount, 250, Protetta | Nascosta);
    doppia(DoppiaText::CD_CONTI_IMP_PERIODO_DARE, 1031, amount, 250, Protetta | Nascosta);
    doppia(DoppiaText::CD_CONTI_IMP_PERIODO_AVERE, 1032, amount, 250, Protetta | Nascosta);
    conta(ContaText::CD_CONTI_IMP_PERIODO_FINEMOV, 1034, amount, 250, Protetta | Nascosta);
    conta(ContaText::CD_CONTI_IMP_PERIODO_FINESALDO, 1033, amount, 250, Protetta | Nascosta);
    // Address columns come last and only on request; the address view in CreateUnitConti tests the
    // same flag, so that it does not show columns the table lacks.
    if (d.ConIndirizziInTabConti)
        list += CreateCampiConti_Address();
    return list;
}

ZDTabDati *ContDoppia::CreateUnitConti() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const DatiBaseConta &d = m_datiBaseConta;
    auto *table = new ZDTabDati(m_cartella, TAB_CONTI);
    table->SetName(TipoNomeCampoCrea(ContaText(ContaText::CONTI_NOMETAB), lang));
    // The account number is the key, which is what lets an account be looked up by the number
    // written in a transaction.
    table->NrCampoChiaveSet(NCD_CONTO);
    table->GetRigaList()->AddRiga(TipoRiga(), true);

    ColonnaList list = CreateCampiConti();
    // Set on the list before the views are copied from it, so the basic view turns landscape in
    // multi-currency books. The views made by vistaSolo set their own orientation.
    list.defStampa.orizzontale = d.MultiDivisa;
    TipoVisteList views;
    views.SetNrRigheAltTitCol(2);
    ColonnaList base = list;
    // Done on a copy: the section column becomes visible in the basic view, while the list kept
    // for the definitions retains its own setting.
    base.NcdSetVisibile(NCD_SECTION, true);
    views.ColonnaListSet(base);
    views.ColonnaListSet(vistaSolo(list, 12, ContaText(ContaText::CONTI_VISTA_MOVIMENTO), lang,
                                   {1011, 1012, 1024, 1026, 1027, 1025}, false));
    if (d.MultiDivisa) {
        // These two views name columns from 1050 to 1059, which CreateCampiConti adds only under
        // the same flag.
        views.ColonnaListSet(vistaSolo(list, 17, ContaText(ContaText::CONTI_VISTA_SALDI), lang,
                                       {1011, 1012, 1050, 1052, 1025, 1053, 1054}, true));
        views.ColonnaListSet(vistaSolo(list, 19, ContaText(ContaText::CONTI_VISTA_DIVISA2), lang,
                                       {1011, 1012, 1055, 1056, 1057, 1058, 1059}, true));
    }
    views.ColonnaListSet(vistaSolo(list, 13, ContaText(ContaText::CONTI_VISTA_BUDGET), lang,
                                   {1011, 1012, 1025, 1035, 1036}, false));
    views.ColonnaListSet(vistaSolo(list, 14, ContaText(ContaText::CONTI_VISTA_PREC), lang,
                                   {1011, 1012, 1025, 1037, 1038}, false));
    // VatCode and GrVat exist only in VAT books.
    views.ColonnaListSet(vistaSolo(list, 18, ContaText(ContaText::CONTI_VISTA_TERZO), lang,
                                   {1011, 1012, 1021, 1042, 1017, 1040, 1041}, false));
    ColonnaList print = vistaSolo(list, 16, ContaText(ContaText::CONTI_VISTA_STAMPA), lang, {1010, 1011, 1012, 1025},
                                  false);
    // The changes touch only this view's copy of the columns. The group stays visible on screen
    // but is left out on paper, and the description widens from 600 to 900 and the balance from
    // 250 to 320.
    for (int i = 0; i < print.count(); ++i) {
        TipoColonna &column = print.colonne[i];
        if (column.nrCampoDati == NCD_GRUPPO)
            column.excludeFromPrint = true;
        else if (column.nrCampoDati == NCD_DES)
            column.largUnit = 900;
        else if (column.nrCampoDati == NCD_SALDO)
            column.largUnit = 320;
    }
    views.ColonnaListSet(print);
    if (d.ConIndirizziInTabConti) {
        ColonnaList address = vista(list, 21, ContaText(ContaText::CONTI_VISTA_INDIRIZZI), lang);
        CreateCampiConti_Address_VisualizzaCampi(address);
        address.defStampa.orizzontale = true;
        views.ColonnaListSet(address);
    }
    // The definitions are those of the basic list, not of the last view.
    views.definizioneColonne = list;
    // View 1 is the basic list, numbered in CreateCampiConti; changing the number there means
    // changing it here.
    views.SetDefaultNrVista(1);
    table->SetVisteList(views);
    table->SetSaveData(true);
    table->SetVisible(true);
    // The tables of this class sort by this number: accounts 1, transactions 3, budget 4, totals
    // 5, exchange rates 7, account card 8. The gaps leave 2 and 6 unused among the tables built
    // here.
    table->SetOrdine(1);
    return table;
}

// ---------------------------------------------------------------------------
// Transactions and budget

ColonnaList ContDoppia::CreateCampiMov(bool budget) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const DatiBaseConta &d = m_datiBaseConta;
    const CArrotonda document = m_cartella ? m_cartella->GetArrotonda() : CArrotonda();
    ColonnaList list(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang));
    list.nrVista = 1;
    list.vistaSistema = true;
    AppExtention::CreateCampiBase(list, lang);
    // The columns shared with other kinds of books come from the base class, which is told whether
    // they are for the budget; the debit and credit columns follow.
    list += CreateCampiMovimenti_Base(budget);
    auto doppia = [&](DoppiaText::TextId text, qint32 ncd, const TipoDefCampo &def, double width, int flags) {
        TipoColonna column = colonna(DoppiaText(text), lang, ncd, def, width, flags);
        aggiungi(list, column);
        return column;
    };
    doppia(DoppiaText::CD_MOV_CD, NCD_MOV_CD, testo(true), 140, 0);
    // The description columns beside the two accounts are protected and hidden, as they show text
    // that belongs to the account and is not typed here.
    doppia(DoppiaText::CD_MOV_CD_DES, 1356, testo(), 300, Protetta | Nascosta);
    doppia(DoppiaText::CD_MOV_CA, NCD_MOV_CA, testo(true), 140, 0);
    doppia(DoppiaText::CD_MOV_CA_DES, 1357, testo(), 300, Protetta | Nascosta);
    if (d.MultiDivisa) {
        list.defStampa.orizzontale = true;
        // Zero is the minimum for both transaction amounts: in double-entry books the debit and
        // credit accounts give the direction, not a sign.
        doppia(DoppiaText::CD_MOV_IMP_DIVISA, NCD_MOV_IMP_DIVISA, importo(d.ArrotondaDivisaBase, true), 220, 0);
        doppia(DoppiaText::CD_MOV_SIGLA_DIVISA, NCD_MOV_SIGLA_DIVISA, testo(true), 100, Centro);
        TipoDefCampo rate(TVC_Numero);
        rate.arrotonda = CArrotonda(12, document.GetRoundingType());
        // Copied before the minimum is set on rate, so the multiplier has the same rounding but no
        // lower limit. Swapping the two lines would forbid negative multipliers.
        TipoDefCampo multiplier = rate;
        rate.valMin = QStringLiteral("0");
        // Built with colonna instead of the doppia helper because the format must be set before
        // the column goes into the list; what the helper returns is a copy, and changing it would
        // not reach the list.
        TipoColonna column = colonna(DoppiaText(DoppiaText::CD_MOV_CAMBIO), lang, NCD_MOV_CAMBIO, rate, 220);
        column.formato = QStringLiteral("0.000000");
        aggiungi(list, column);
        column = colonna(DoppiaText(DoppiaText::CD_MOV_CAMBIO_MOLT), lang, 1373, multiplier, 200, Protetta | Nascosta);
        column.formato = QStringLiteral("0.00");
        aggiungi(list, column);
    }
    doppia(DoppiaText::CD_MOV_IMPORTO, NCD_MOV_IMPORTO, importo(document, true), 220, 0);
    // VAT, cost-centre and due-date columns are appended after the amount, so they stand to its
    // right in the basic view.
    if (d.ConIva)
        list += CreateCampiIvaMov();
    list += CreateCampiMovimenti_CentriCosto();
    list += CreateCampiMovimenti_DataScad();
    // Locking applies to recorded transactions, so the budget table gets no lock columns.
    if (!budget)
        list += CreateCampiMovimenti_Blocco();
    return list;
}

// Builds both the transactions and the budget table, which share columns and views; type gives the
// table number and budget switches the name, the columns and the position. A change here affects
// both tables.
ZDTabDati *ContDoppia::creaUnitMovimenti(quint32 type, bool budget) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    auto *table = new ZDTabDati(m_cartella, type);
    table->SetName(
        TipoNomeCampoCrea(ContaText(budget ? ContaText::BUDGET_NOMETAB : ContaText::MOV_NOMETAB), lang));
    table->GetRigaList()->AddRiga(TipoRiga(), true);

    const ColonnaList list = CreateCampiMov(budget);
    TipoVisteList views;
    // The VAT columns are adjusted on this copy. The views made below start from the unchanged
    // list, so their own choice of VAT columns does not depend on this one.
    ColonnaList base = list;
    if (m_datiBaseConta.ConIva)
        ShowTabMovColonneIvaMinimo(base);
    views.ColonnaListSet(base);
    // The callback decides which VAT columns the VAT view shows: here ShowTabMovColonneIvaTutti,
    // for the account card a different one.
    cdVisteIvaCCScad(views, list, lang, m_datiBaseConta.ConIva, ContaText::MOV_NOMEVISTA_IVACOMPLETA,
                     &ShowTabMovColonneIvaTutti);
    ColonnaList lock = vista(list, 13, ContaText(ContaText::MOV_NOMEVISTA_BLOCCO), lang);
    mostra(lock, {1050, 1052, 1051}, true);
    views.ColonnaListSet(lock);
    views.definizioneColonne = list;
    views.SetDefaultNrVista(1);
    table->SetVisteList(views);
    table->SetSaveData(true);
    table->SetVisible(true);
    table->SetOrdine(budget ? 4 : 3);
    return table;
}

ZDTabDati *ContDoppia::CreateUnitMov() const
{
    // The argument false gives the table the lock columns and position 3; the budget below passes
    // true and takes position 4.
    return creaUnitMovimenti(TAB_MOVIMENTI, false);
}

ZDTabDati *ContDoppia::CreateUnitBudget() const
{
    return creaUnitMovimenti(TAB_BUDGET, true);
}

// ---------------------------------------------------------------------------
// Totals

ColonnaList ContDoppia::CreateCampiTot() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const TipoDefCampo amount = importo(m_cartella ? m_cartella->GetArrotonda() : CArrotonda());
    ColonnaList list(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang));
    list.nrVista = 1;
    list.vistaSistema = true;
    AppExtention::CreateCampiBase(list, lang);
    // Group, Gr and the amounts are protected because the program fills them; the description is
    // not, so its wording can be adapted.
    aggiungi(list, colonna(DoppiaText(DoppiaText::CD_TOT_GRUPPO), lang, 1010, testo(true), 150, Protetta));
    aggiungi(list, colonna(ContaText(ContaText::CD_CONTI_DES), lang, 1012, testo(), 800));
    aggiungi(list, colonna(DoppiaText(DoppiaText::CD_TOT_RAGR_GR0), lang, 1014, testo(true), 100, Centro | Protetta));
    aggiungi(list, colonna(ContaText(ContaText::CD_CONTI_IMP_APER), lang, 1024, amount, 250, Protetta));
    aggiungi(list, colonna(DoppiaText(DoppiaText::CD_TOT_SALDO), lang, 1025, amount, 250, Protetta));
    // The report flags of a group are the user's, not the program's.
    const TipoDefCampo flag(TVC_Bool);
    aggiungi(list, colonna(ContaText(ContaText::CD_CONTI_RAGR_SOLOTOT), lang, 1018, flag, 200, Centro | Nascosta | Utente));
    aggiungi(list,
             colonna(ContaText(ContaText::CD_CONTI_RAGR_TIENIRIGA), lang, 1019, flag, 200, Centro | Nascosta | Utente));
    aggiungi(list,
             colonna(ContaText(ContaText::CD_CONTI_RAGR_TIENICONMOV), lang, 1020, flag, 200, Centro | Nascosta | Utente));
    return list;
}

ZDTabDati *ContDoppia::CreateUnitTot() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    auto *table = new ZDTabDati(m_cartella, TAB_TOTALI);
    table->SetName(TipoNomeCampoCrea(DoppiaText(DoppiaText::TOT_NOMETAB), lang));
    // Group is the key, and reports find the place of an account by matching its BClass with it.
    table->NrCampoChiaveSet(NCD_GRUPPO);
    table->GetRigaList()->AddRiga(TipoRiga(), true);

    const ColonnaList list = CreateCampiTot();
    TipoVisteList views;
    views.SetNrRigheAltTitCol(2);
    views.ColonnaListSet(list);
    // Same columns as the basic view, with the three report flags shown as well; they are hidden
    // in the list itself.
    ColonnaList complete = vista(list, 12, AppText(AppText::NOMEVISTACOMPLETA), lang);
    mostra(complete, {1018, 1019, 1020}, true);
    views.ColonnaListSet(complete);
    views.definizioneColonne = list;
    views.SetDefaultNrVista(1);
    table->SetVisteList(views);
    table->SetSaveData(true);
    table->SetVisible(true);
    table->SetTabProtetta(true);

    // Each row names in gr the group that takes it in: 1 and 2 go to 01, 3 and 4 to 02, and 01 and
    // 02 to 00. The difference 00 and the groups 5 to 9 go nowhere, hence the null pointer. A sum
    // stands after its parts. The members are references and pointers to the constants above, not
    // copies.
    const struct {
        const QString &group;
        DoppiaText::TextId description;
        const QString *gr;
    } preset[] = {
        {TOT_TEID1, DoppiaText::TOT_TEID1DES, &TOT_TEIDUT1},
        {TOT_TEID2, DoppiaText::TOT_TEID2DES, &TOT_TEIDUT1},
        {TOT_TEIDUT1, DoppiaText::TOT_TEIDUT1DES, &TOT_TEIDDIFF},
        {TOT_TEID3, DoppiaText::TOT_TEID3DES, &TOT_TEIDUT2},
        {TOT_TEID4, DoppiaText::TOT_TEID4DES, &TOT_TEIDUT2},
        {TOT_TEIDUT2, DoppiaText::TOT_TEIDUT2DES, &TOT_TEIDDIFF},
        {TOT_TEIDDIFF, DoppiaText::TOT_TEIDDIFFDES, nullptr},
        {TOT_TEID5, DoppiaText::TOT_TEID5DES, nullptr},
        {TOT_TEID6, DoppiaText::TOT_TEID6DES, nullptr},
        {TOT_TEID7, DoppiaText::TOT_TEID7DES, nullptr},
        {TOT_TEID8, DoppiaText::TOT_TEID8DES, nullptr},
        {TOT_TEID9, DoppiaText::TOT_TEID9DES, nullptr},
    };
    // Each preset row fills the row of its index; the row appended last
    // stays empty for the user.
    qint64 row = 0;
    for (const auto &p : preset) {
        // The table already has one empty row, so the first append makes two and row 0 is filled.
        // After twelve presets there are thirteen rows: 0 to 11 filled, 12 empty.
        table->RigaAppend();
        table->CampoDatiSet(row, NCD_GRUPPO, p.group);
        table->CampoDatiSet(row, NCD_DES, DoppiaText(p.description).translate(lang));
        // Without a group to go to the cell is not written at all, and Gr stays empty.
        if (p.gr)
            table->CampoDatiSet(row, NCD_GR, *p.gr);
        table->CampoDatiSet(row, NCD_TOT_TIENIRIGA, QStringLiteral("1"));
        ++row;
    }
    RigaList &rows = *table->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        // The row is a copy, so the bold style takes effect only once RigaSet puts it back. The
        // loop covers the empty last row too.
        TipoRiga r = rows.at(i);
        r.stile = StileRiga::StileNrGetDefaultBold();
        rows.RigaSet(i, r);
    }
    // Comes after the loop that writes the Group cells, because those cells are the keys of this
    // table.
    table->RiordinaChiavi(true);
    table->SetOrdine(5);
    return table;
}

// ---------------------------------------------------------------------------
// Exchange rates

ZDTabDati *ContDoppia::CreateUnitCambi() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    auto *table = new ZDTabDati(m_cartella, TAB_CAMBI);
    table->SetName(TipoNomeCampoCrea(ContaText(ContaText::CAMBI_NOMETAB), lang));
    table->NrCampoChiaveSet(1010);
    table->GetRigaList()->AddRiga(TipoRiga(), true);

    const ColonnaList list = CreateCampiCambi(lang, false);
    TipoVisteList views;
    views.SetNrRigheAltTitCol(2);
    views.ColonnaListSet(list);
    // Shows the date column in addition to the basic ones, so that several rates of one currency
    // can be told apart.
    ColonnaList history = vista(list, 13, ContaText(ContaText::CAMBI_NOMEVISTA_STORICO), lang);
    mostra(history, {NCD_CAMBI_DATA}, true);
    views.ColonnaListSet(history);
    ColonnaList complete = vista(list, 12, AppText(AppText::NOMEVISTACOMPLETA), lang);
    // Derived from the list and not from the history view, which is why the date column has to be
    // named again.
    mostra(complete, {1020, 1016, 1017, NCD_CAMBI_DATA, 1022}, true);
    views.ColonnaListSet(complete);
    views.definizioneColonne = list;
    views.SetDefaultNrVista(1);
    table->SetVisteList(views);
    table->SetSaveData(true);
    table->SetVisible(true);
    table->SetOrdine(7);
    return table;
}

// ---------------------------------------------------------------------------
// Account card and VAT summary

ColonnaList ContDoppia::campiMovSenzaRegistrazione() const
{
    ColonnaList list = CreateCampiMov(false);
    // The accounts and amount are hidden, not removed: the list still has the same columns as the
    // transactions. The account card and the VAT summary show their own columns in place of these.
    mostra(list, {NCD_MOV_CD, NCD_MOV_CA, NCD_MOV_IMPORTO}, false);
    if (m_datiBaseConta.MultiDivisa) {
        // The currency columns exist only in multi-currency books, so they are hidden under the
        // same flag that creates them.
        mostra(list, {NCD_MOV_SIGLA_DIVISA, NCD_MOV_IMP_DIVISA, NCD_MOV_CAMBIO}, false);
        list.defStampa.orizzontale = true;
    }
    return list;
}

ColonnaList ContDoppia::CreateCampiSchedaConto() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const DatiBaseConta &d = m_datiBaseConta;
    const TipoDefCampo amount = importo(m_cartella ? m_cartella->GetArrotonda() : CArrotonda());
    const TipoDefCampo currency = importo(d.ArrotondaDivisaBase);
    ColonnaList list = campiMovSenzaRegistrazione();
    // Moves along with each insertion, so the columns follow the notes in the order of the calls:
    // 1355 after 1026, 1358 after 1355, 1360 after 1358. If it stayed on 1026, they would come out
    // in reverse order.
    qint32 after = NCD_MOV_NOTES;
    auto inserisci = [&](DoppiaText::TextId text, qint32 ncd, const TipoDefCampo &def, int flags) {
        // The contra account's description, 1358, is 300 wide, the contra account, 1355, is 150,
        // and every other column 220. All of them are protected, whatever flags the call gives.
        list.ColonnaInsertAfterNcd(colonna(DoppiaText(text), lang, ncd, def, ncd == 1358 ? 300 : ncd == 1355 ? 150 : 220,
                                           flags | Protetta),
                                   after);
        after = ncd;
    };
    inserisci(DoppiaText::CD_MOV_CTRP, 1355, testo(true), 0);
    inserisci(DoppiaText::CD_MOV_CTRP_DES, 1358, testo(), Nascosta);
    inserisci(DoppiaText::CD_MOV_IMP_MOV_DARE, 1360, amount, 0);
    inserisci(DoppiaText::CD_MOV_IMP_MOV_AVERE, 1361, amount, 0);
    inserisci(DoppiaText::CD_MOV_IMP_MOV_RIPORTO, 1362, amount, 0);
    if (d.MultiDivisa) {
        inserisci(DoppiaText::CD_MOV_IMP_MOV_DARE_DIVISA, 1375, currency, 0);
        inserisci(DoppiaText::CD_MOV_IMP_MOV_AVERE_DIVISA, 1376, currency, 0);
        inserisci(DoppiaText::CD_MOV_IMP_MOV_RIPORTO_DIVISA, 1377, currency, 0);
        // Hidden in the basic view; view 18 of CreateUnitSchedaConto turns these three on.
        inserisci(DoppiaText::CD_MOV_IMP_MOV_DARE_DIVISA2, 1378, currency, Nascosta);
        inserisci(DoppiaText::CD_MOV_IMP_MOV_AVERE_DIVISA2, 1379, currency, Nascosta);
        inserisci(DoppiaText::CD_MOV_IMP_MOV_RIPORTO_DIVISA2, 1380, currency, Nascosta);
    }
    return list;
}

ZDTabDati *ContDoppia::CreateUnitSchedaConto() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const DatiBaseConta &d = m_datiBaseConta;
    auto *table = new ZDTabDati(m_cartella, TAB_SCHEDACONTO);
    table->SetName(TipoNomeCampoCrea(ContaText(ContaText::SCHEDACONTO_NOMETAB), lang));

    const ColonnaList list = CreateCampiSchedaConto();
    TipoVisteList views;
    // The taller heading row is needed only when the currency columns are present; other tables
    // here set it regardless.
    if (d.MultiDivisa)
        views.SetNrRigheAltTitCol(2);
    views.ColonnaListSet(list);
    if (d.MultiDivisa) {
        // The three views start from the same list and each hides what it does not need: 16 keeps
        // the basic currency amounts, 17 those in the account's currency, and 18 drops both and
        // shows 1378 to 1380.
        ColonnaList basic = vista(list, 16, DoppiaText(DoppiaText::MOV_NOMEVISTA_DIVISABASE), lang);
        basic.defStampa.orizzontale = false;
        mostra(basic, {NCD_MOV_SIGLA_DIVISA, 1375, 1376, 1377}, false);
        views.ColonnaListSet(basic);
        ColonnaList currency = vista(list, 17, DoppiaText(DoppiaText::MOV_NOMEVISTA_DIVISA), lang);
        currency.defStampa.orizzontale = false;
        mostra(currency, {1360, 1361, 1362}, false);
        views.ColonnaListSet(currency);
        ColonnaList second = vista(list, 18, ContaText(ContaText::MOV_NOMEVISTA_DIVISA2), lang);
        second.defStampa.orizzontale = false;
        mostra(second, {NCD_MOV_SIGLA_DIVISA, 1360, 1361, 1362, 1375, 1376, 1377}, false);
        mostra(second, {1378, 1379, 1380}, true);
        views.ColonnaListSet(second);
    }
    cdVisteIvaCCScad(views, list, lang, d.ConIva, ContaText::MOV_NOMEVISTA_IVAMINIMO, &ShowTabMovColonneIvaParz);
    views.definizioneColonne = list;
    views.SetDefaultNrVista(1);
    table->SetVisteList(views);
    // A working table: its columns and views are kept, its rows are made
    // anew each time a card is shown.
    table->SetSaveData(false);
    table->SetSaveStructure(true);
    table->SetVisible(false);
    table->SetColonneSeguono(TAB_MOVIMENTI);
    table->SetOrdine(8);
    return table;
}

ColonnaList ContDoppia::CreateCampiRiassuntoIva() const
{
    ColonnaList list = campiMovSenzaRegistrazione();
    // The class name is required: the overload without arguments declared in this class hides the
    // base one that takes a list. The base version extends the list passed to it.
    ContBase::CreateCampiRiassuntoIva(list);
    return list;
}

void ContDoppia::ConversioneVersione7_BilancioPerGruppi()
{
    if (!m_cartella)
        return;
    const LangModule *lang = m_cartella->LangCurrent();
    ReportBilancioPerGruppi_Parametri options(this, 15000);
    // The new favourites are kept under ReportEnhancedGruppiJC, while the old settings are read
    // below from ReportEnhancedGruppi, so converting does not write over the old entry.
    IPreferiti list = BilReportSezioniDoppiaJC_Preferiti();
    const QString name = AppText(AppText::PREFERITI_DA_VERSIONE_PRECEDENTE).translate(lang).arg(QStringLiteral("6"));
    // Starts from what may already be stored under this name, then the old options are applied on
    // top and the result is stored under the same name. Converting again therefore reuses the
    // entry instead of adding another.
    list.GetParametriPreferito(name, options);
    ReportBilancioOpzioni2_Versione6 old(m_cartella);
    ClasseListaPreferiti().Inizializza_ConPredefinito(m_cartella, old, QStringLiteral("ReportEnhancedGruppi"));
    options.LeggiParametriReportBilancioOpzioni2(old, lang);
    list.SetParametriPreferito(name, options);
    // Comes last, after the converted parameters have been put into the list.
    list.Salva(true);
}

void ContDoppia::ConversioneVersione5_IntestazioniCE()
{
    ReportBilancioOpzioni options(m_cartella);
    options.ConvertFrom_ContCampo(GetReportVariabili(), 0);
    // The profit and loss headings take the balance sheet's current and previous headings,
    // replacing whatever they held, so this must run once per file and not after the user has
    // edited them.
    options.csInt_CurrentCE = options.csInt_CurrentBil;
    options.csInt_PrecCE = options.csInt_PrecBil;
    // Starts from the stored variables and not from an empty record, so fields that the options do
    // not write keep their values when the record is stored again.
    ContCampo record = GetReportVariabili();
    options.ConvertTo_ContCampo(record, 0);
    SetReportVariabili(record);
}

void ContDoppia::V3Converti_MettiMoltCambiInMov()
{
    ZelCartella *doc = m_cartella;
    ZDTabDati *mov = doc ? doc->GetTabDati(TAB_MOVIMENTI) : nullptr;
    // Files without transactions or without an exchange rate table are left as they are, which
    // covers books without foreign currencies.
    if (!mov || !doc->GetTabDati(TAB_CAMBI))
        return;
    const QString base = GetDatiBaseConta().DivisaBase;
    RigaList &rows = *mov->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        const QString currency = rows.at(i).CampoDatiGet(1370);
        // Rows without a currency or in the basic currency need no multiplier and are skipped:
        // with CHF as basic currency, a CHF row stays as it is and a EUR row goes on to the
        // search.
        if (currency.isEmpty() || currency == base)
            continue;
        TipoRiga rate;
        // Column 1013 of the rate row found is copied to 1373 of the transaction, replacing its
        // content. When no rate row is found for the currency, the transaction keeps what it has.
        if (Cambio_TrovaRiga(currency, rate))
            rows.CampoDatiSet(i, 1373, rate.CampoDatiGet(1013));
    }
}

void ContDoppia::V3Converti_DopoUnione()
{
    // The multipliers go in first, so the transactions already have them when the amounts are
    // rounded; the conversion steps common to all books run last, on the finished rows.
    V3Converti_MettiMoltCambiInMov();
    ArrotondaImportiTutti();
    ContBase::V3Converti_DopoUnione();
}
