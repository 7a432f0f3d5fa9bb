/*
 * Builds, stores and converts the options of the statement per groups. Both constructors go
 * through costruisci, which registers the styles, sets the column numbers and fills in defaults
 * from the document. FromXml lays a stored composition over that state, and ToXml writes it back
 * under the same names. LeggiParametriReportBilancioOpzioni2 is the other way in: it takes over a
 * version 6 record and turns its column flags into a column list.
 */
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/settings/impostazionibase.h"
#include "system/xmlserialiser.h"
#include "zelapp/periodseries/reportbilancioopzioni_xml.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/texts/reportbilanciotext.h"
#include "zelapp/periodseries/reportbilancioopzioni2_versione6.h"
#include "zelapp/reportlayout/styledefault.h"

const char *const ReportBilancioPerGruppi_Parametri::XML_NAME = "ReportBilancioPerGruppi_Parametri";
const char *const ReportBilancioPerGruppi_Parametri::csNuovoNomeParametro1 = "parametro1";
const char *const ReportBilancioPerGruppi_Parametri::csNuovoNomeParametro2 = "parametro2";

namespace {
// A part reads the holder of its name, or a null node, which it ignores.
QDomElement rbpgSub(const QDomNode &from, const QString &name)
{
    return from.firstChildElement(name);
}

// Looks at the accounts, then the categories, and stops at the first table whose budget column is
// in use. A table the books don't have is skipped, so with neither table the answer is no. The
// books themselves must not be null.
bool rbpgConBudget(const ContBase *conta)
{
    for (const ZDTabDati *table : {conta->GetTabConti(), conta->GetTabCategorie()}) {
        if (table
            && table->GetRigaList()->IsCampoDatiUsed(ReportBilancioPerGruppi_Parametri::NCD_BUDGET, 0, 0))
            return true;
    }
    return false;
}
} // namespace

// Null books count as no document: the record still gets its styles and flags, but not the header
// lines, texts and starting columns that come from the document.
ReportBilancioPerGruppi_Parametri::ReportBilancioPerGruppi_Parametri(ContBase *conta, int ncdParametri)
{
    costruisci(conta ? conta->GetZelCartella() : nullptr, ncdParametri);
}

ReportBilancioPerGruppi_Parametri::ReportBilancioPerGruppi_Parametri(ZelCartella *document, int ncdParametri)
{
    costruisci(document, ncdParametri);
}

ReportBilancioPerGruppi_Parametri::~ReportBilancioPerGruppi_Parametri() = default;

// The order matters: the styles are registered before the defaults, which leave them in place, and
// ncd is stored last, because RiempiCampiDefault sets ncdParametri to NCD_PARAMETRI_DEFAULT and
// would overwrite the caller's choice.
void ReportBilancioPerGruppi_Parametri::costruisci(ZelCartella *document, int ncd)
{
    CreaStili();
    RiempiCampiDefault();
    RiempiValoriDiDefault(document);
    ncdParametri = ncd;
}

void ReportBilancioPerGruppi_Parametri::RiempiCampiDefault()
{
    ncdParametri = NCD_PARAMETRI_DEFAULT;
    ncdConto = NCD_CONTO_DEFAULT;
    ncdGruppo = NCD_GRUPPO_DEFAULT;
    ncdSezione = NCD_SEZIONE_DEFAULT;
    ncdDescrizione = NCD_DESCRIZIONE_DEFAULT;
}

// Registers the styles under the numbers that stileSelezionato refers to. A version 6 record hands
// its number over as it is, so renumbering would change the look of converted documents. The
// numbers don't follow the class names: 3 is StyleClassic1 and 4 is StyleColor3.
void ReportBilancioPerGruppi_Parametri::CreaStili()
{
    // Emptied first, so that a second call doesn't meet the styles of the first.
    parametriStile.CancellaTuttiStili();
    parametriStile.AggiungiStile(0, new StyleDefault());
    parametriStile.AggiungiStile(1, new StyleColor1());
    parametriStile.AggiungiStile(2, new StyleColor2());
    parametriStile.AggiungiStile(3, new StyleClassic1());
    parametriStile.AggiungiStile(4, new StyleColor3());
    parametriStile.AggiungiStile(5, new StyleColor4());
    parametriStile.stileSelezionato = 2;
}

// The registered styles, the margins and the row list aren't touched here, so a second call on a
// record in use leaves them as they are.
void ReportBilancioPerGruppi_Parametri::RiempiValoriDiDefault(ZelCartella *document)
{
    ParametriDlgXML::InitValues();

    conPaginaIniziale = false;
    conSaldiAZero = false;
    conMovimentoConto = true;
    conData = false;
    conNumeriPagina = false;
    conIntestazionePeriodo = true;
    visualizzaTabellaJournalCalc = false;
    visualizzaTabellaPeriodo = false;
    usaReportContabile = false;
    tipoReportContabile = 0;
    segnalaMancaRagrReportContabile = false;
    ncdRaggruppamentoReportContabile = -1;

    // Each option is written only where its value differs from what the
    // options would give without it, so that options without flags end up
    // with the single flag "XE", the default stored compositions carry.
    // Accounts not excluded: a flag only when inheritance says otherwise.
    m_parametriReport.EscludiConti(TriStateBool());
    // The option was just cleared, so the getter answers with the inherited value. If that is no,
    // nothing is written; if it is yes, an explicit no has to override it.
    if (m_parametriReport.EscludiConti().Value())
        m_parametriReport.EscludiConti(TriStateBool(false));
    m_parametriReport.IncludiContiConMovimenti(TriStateBool(false));
    m_parametriReport.IncludiContiSaldoZero(TriStateBool(false));
    m_parametriReport.IncludiGruppiSaldoZero(TriStateBool(false));
    m_parametriReport.EscludiRigheVuote(TriStateBool(true));

    csFontName = ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->fontName : QString();
    csIntestazione3.clear();
    csIntestazione4.clear();
    csIntestazione4Periodo.clear();

    paramContiPeriodo.InitValues();
    // Qualified to reset the base part alone; a virtual call could reach an override that drops
    // the styles CreaStili registered.
    parametriStile.ParametriDlgXML::InitValues();
    parametriColonne.InitValues();

    if (document) {
        csIntestazione1 = document->GetDatiBase().intestazione1;
        csIntestazione2 = document->GetDatiBase().intestazione2;
        const LangModule *lang = document->LangCurrent();
        ccTesti.CampoDatiSet(1, ReportBilancioText(ReportBilancioText::REP_NCD_TXT_UTILE).translate(lang));
        ccTesti.CampoDatiSet(2, ReportBilancioText(ReportBilancioText::REP_NCD_TXT_PERDITA).translate(lang));
        ccTesti.CampoDatiSet(3, ReportBilancioText(ReportBilancioText::REP_NCD_TXT_UTILEPERDITA).translate(lang));
        // A document of another kind yields null here, and its column list stays as InitValues
        // left it.
        if (const auto *conta = dynamic_cast<const ContBase *>(document->GetZelAction())) {
            // Foreign currency needs both conditions: books without double entry get false even
            // with MultiDivisa set.
            const bool divisa = conta->IsDoppia() && conta->GetDatiBaseConta().MultiDivisa;
            parametriColonne.listaColonne =
                ListaColonneReport::CreaListaInizialeColonne(divisa, rbpgConBudget(conta), lang);
        }
    }
    // Has to follow the texts above, or the originals would miss the translated defaults.
    ccTestiOri = ccTesti;
}

// Hands each part on without testing its value, except the row list, which is left out when its
// document has no root element.
QDomNode ReportBilancioPerGruppi_Parametri::ToXml() const
{
    QDomElement element = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));

    XmlSerialiser::BoolToXml(QStringLiteral("conIntestazionePeriodo"), conIntestazionePeriodo, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conData"), conData, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conNumeriPagina"), conNumeriPagina, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conPaginaIniziale"), conPaginaIniziale, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conMovimentoConto"), conMovimentoConto, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conSaldiAZero"), conSaldiAZero, element);
    XmlSerialiser::BoolToXml(QStringLiteral("visualizzaTabellaJournalCalc"), visualizzaTabellaJournalCalc, element);
    XmlSerialiser::BoolToXml(QStringLiteral("visualizzaTabellaPeriodo"), visualizzaTabellaPeriodo, element);
    XmlSerialiser::BoolToXml(QStringLiteral("usaReportContabile"), usaReportContabile, element);
    XmlSerialiser::liToXml(QStringLiteral("tipoReportContabile"), tipoReportContabile, element);
    XmlSerialiser::BoolToXml(QStringLiteral("segnalaMancaRagrReportContabile"), segnalaMancaRagrReportContabile,
                             element);
    XmlSerialiser::liToXml(QStringLiteral("ncdRaggruppamentoReportContabile"), ncdRaggruppamentoReportContabile,
                           element);
    XmlSerialiser::StringToXml(QStringLiteral("csFontName"), csFontName, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione1"), csIntestazione1, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione2"), csIntestazione2, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione3"), csIntestazione3, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione4"), csIntestazione4, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione4Periodo"), csIntestazione4Periodo, element);
    XmlSerialiser::StringToXml(QStringLiteral("csNomeFileReportContabile"), csNomeFileReportContabile, element);
    XmlSerialiser::StringToXml(QStringLiteral("parametriReport"), m_parametriReport.GetVariabile(), element);

    const QDomElement list = m_customRigaList.documentElement();
    if (!list.isNull())
        XmlSerialiser::AppendCopy(element, list);

    ReportBilancioXml::PartiPaginaToXml(*this, element);
    XmlSerialiser::NodeToXml(QStringLiteral("parametriStile"), parametriStile.ToXml(), element);
    XmlSerialiser::NodeToXml(QStringLiteral("parametriColonne"), parametriColonne.ToXml(), element);
    XmlSerialiser::NodeToXml(QStringLiteral("paramContiPeriodo"), paramContiPeriodo.ToXml(), element);

    XmlSerialiser::AppendCopy(element, ParametriDlgXML::ToXml());
    return element;
}

// Reads over the present state. A record reused for one composition after another keeps, from the
// one before, what the next has no element for; the row flags and the row list are the exceptions.
void ReportBilancioPerGruppi_Parametri::FromXml(const QDomNode &node)
{
    if (node.isNull())
        return;
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    ParametriDlgXML::FromXml(from);

    XmlSerialiser::XmlToBool(from, QStringLiteral("conIntestazionePeriodo"), conIntestazionePeriodo);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conData"), conData);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conNumeriPagina"), conNumeriPagina);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conPaginaIniziale"), conPaginaIniziale);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conMovimentoConto"), conMovimentoConto);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conSaldiAZero"), conSaldiAZero);
    XmlSerialiser::XmlToBool(from, QStringLiteral("visualizzaTabellaJournalCalc"), visualizzaTabellaJournalCalc);
    XmlSerialiser::XmlToBool(from, QStringLiteral("visualizzaTabellaPeriodo"), visualizzaTabellaPeriodo);
    XmlSerialiser::XmlToBool(from, QStringLiteral("usaReportContabile"), usaReportContabile);
    XmlSerialiser::XmlToi(from, QStringLiteral("tipoReportContabile"), tipoReportContabile);
    XmlSerialiser::XmlToBool(from, QStringLiteral("segnalaMancaRagrReportContabile"),
                             segnalaMancaRagrReportContabile);
    XmlSerialiser::XmlToi(from, QStringLiteral("ncdRaggruppamentoReportContabile"),
                          ncdRaggruppamentoReportContabile);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csFontName"), csFontName);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione1"), csIntestazione1);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione2"), csIntestazione2);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione3"), csIntestazione3);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione4"), csIntestazione4);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione4Periodo"), csIntestazione4Periodo);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csNomeFileReportContabile"), csNomeFileReportContabile);

    // A composition without row options clears them.
    QString flags;
    XmlSerialiser::XmlToQString(from, QStringLiteral("parametriReport"), flags);
    // Set even when nothing was found, so the default flag "XE" doesn't survive a composition
    // without this element: the record ends up with no flags.
    m_parametriReport.SetVariabile(flags);

    // Tested first, so that a composition without margins or texts keeps the margins and
    // translated texts already in the record.
    const QDomElement margini = rbpgSub(from, QStringLiteral("ccMargini"));
    if (!margini.isNull())
        ccMargini.FromXml(margini);
    const QDomElement testi = rbpgSub(from, QStringLiteral("ccTesti"));
    if (!testi.isNull())
        ccTesti.FromXml(testi);
    const QDomElement testiOri = rbpgSub(from, QStringLiteral("ccTestiOri"));
    if (!testiOri.isNull())
        ccTestiOri.FromXml(testiOri);
    // This part and the next two get their element untested and have to cope with a null node
    // themselves.
    paramContiPeriodo.FromXml(rbpgSub(from, QStringLiteral("paramContiPeriodo")));
    parametriStile.FromXml(rbpgSub(from, QStringLiteral("parametriStile")));
    parametriColonne.FromXml(rbpgSub(from, QStringLiteral("parametriColonne")));

    // An absent list gives an empty document, and so clears the row options.
    m_customRigaList = ReportBilancioOpzioni2_Versione6::CopiaCustomRigaList(from);
}

// Takes over the version 6 choices one by one. The texts, the font name, the period's header line,
// conSaldiAZero and conMovimentoConto aren't copied and keep their values, so the record should
// already hold its defaults.
void ReportBilancioPerGruppi_Parametri::LeggiParametriReportBilancioOpzioni2(ReportBilancioOpzioni2_Versione6 &old,
                                                                            const LangModule *lang)
{
    apriDialogoImpostazioni = false;
    conData = old.conData;
    conNumeriPagina = old.conNumeriPagina;
    conPaginaIniziale = old.conPaginaIniziale;
    csIntestazione1 = old.csIntestazione1;
    csIntestazione2 = old.csIntestazione2;
    csIntestazione3 = old.csIntestazione3;
    csIntestazione4 = old.csIntestazione4;
    paramContiPeriodo = old.paramContiPeriodo;
    ccMargini = old.ccMargini;

    // Copied field by field, because assigning the whole object could put the old record's styles
    // in place of those from CreaStili.
    parametriStile.stileSelezionato = old.parametriStile.stileSelezionato;
    parametriStile.rimuoviFormattazioneBase = old.parametriStile.rimuoviFormattazioneBase;
    parametriStile.rimuoviEsclusioneRighe = old.parametriStile.rimuoviEsclusioneRighe;
    parametriStile.csOrientamento = old.parametriStile.csOrientamento;
    parametriStile.nZoom = old.parametriStile.nZoom;

    m_parametriReport = old.parametriReport;
    // Has to come after the assignment, which replaces all the flags at once.
    m_parametriReport.EscludiRigheVuote(TriStateBool(true));

    SetCustomRigaList(old.customRigaList);

    // Version 6 chose its columns by flags; the same choice as a list.
    const QString balance = QLatin1String(ColonnaReport::GR_BALANCE);
    const QString pl = QLatin1String(ColonnaReport::GR_PL);
    // Rows stand in column order, and "when" picks those to keep. With the version 6 defaults
    // (percentages and foreign currency on; account numbers, previous balance and budget off) the
    // balance group gets description, foreign currency, actual and row percentage, and the GR_PL
    // group gets description, actual and row percentage: seven columns, eight with the notes
    // below. The member gr is a reference, so balance and pl must outlive the table.
    const struct {
        const QString &gr;
        const char *id;
        bool when;
    } kColonne[] = {
        {balance, ColonnaReport::COL_VIRTUAL_ACCOUNT, old.conNumeriConto},
        {balance, ColonnaReport::COL_VIRTUAL_DESCRIPTION, true},
        {balance, ColonnaReport::COL_ACTUAL_OPENING, old.conSaldoPrecedente},
        {balance, ColonnaReport::COL_ACTUAL_OPENING_ROWPERCENTAGE, old.conSaldoPrecedente && old.conPercentuali},
        {balance, ColonnaReport::COL_ACTUAL_FOREIGNCURRENCY, old.conImportiInDivisa},
        {balance, ColonnaReport::COL_ACTUAL, true},
        {balance, ColonnaReport::COL_ACTUAL_ROWPERCENTAGE, old.conPercentuali},
        {pl, ColonnaReport::COL_VIRTUAL_ACCOUNT, old.conNumeriConto},
        {pl, ColonnaReport::COL_VIRTUAL_DESCRIPTION, true},
        {pl, ColonnaReport::COL_ACTUAL, true},
        {pl, ColonnaReport::COL_ACTUAL_ROWPERCENTAGE, old.conPercentuali},
        {pl, ColonnaReport::COL_BUDGET, old.conBudget},
    };
    // The constructor may have put starting columns here; without this the converted ones would be
    // appended after them.
    parametriColonne.listaColonne.clear();
    for (const auto &c : kColonne) {
        if (c.when)
            parametriColonne.listaColonne.append(ColonnaReport::CreaColonna(QLatin1String(c.id), c.gr, lang, true));
    }
    // Independent of the flags: a converted record ends with one notes column.
    parametriColonne.listaColonne.append(ColonnaReport::CreaColonna(
        QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION), QLatin1String(ColonnaReport::GR_NOTES), lang, true));
}
