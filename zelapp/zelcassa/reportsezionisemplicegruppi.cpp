// ReportSezioniSempliceGruppi: computing both trees and printing them.
#include "zelapp/zelcassa/reportsezionisemplicegruppi.h"

#include "base/data/marginistampa.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/periodseries/parametrireportsezionidoppia.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/periodseries/stampasezionigruppi.h"
#include "zelapp/reportlayout/stylebuilder.h"
#include "zelapp/reportlayout/styletable.h"
#include "zelapp/texts/cassamsg.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportsemplicetext.h"

namespace {
// Where the roots hand the percentage base rows down to the series.
const int kRssgNcdBasePerc = 15002;
// The period title of the computed table.
const int kRssgAttrPeriodo = 17;
// The category of a transaction.
const qint32 kRssgNcdCategoria = 1350;
} // namespace

// The member order in the class matters here: m_filtroRighe is built before m_serie, which
// receives it, and the two base printers before the roots, which take their addresses. The roots
// stand for no table row, hence row -1 and no parent.
ReportSezioniSempliceGruppi::ReportSezioniSempliceGruppi(ContCassa *conta, ReportBilancioPerGruppi_Parametri &opzioni,
                                                         int ncdParametri)
    : ReportSezioni(ReportBilancioPerGruppi_Parametri::NCD_SEZIONE_DEFAULT, ncdParametri)
    , m_conta(conta)
    , m_opzioni(opzioni)
    , m_serie(conta, opzioni.paramContiPeriodo, opzioni.parametriColonne.listaColonne, m_filtroRighe)
    , m_datiConti(conta, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , m_datiCat(conta, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , m_noteConti(conta, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , m_noteCat(conta, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , m_rootConti(&m_datiBaseConti, -1, new ParametriReportSezioniDoppia(), nullptr)
    , m_rootCat(&m_datiBaseCat, -1, new ParametriReportSezioniDoppia(), nullptr)
    , m_strutturaConti(ReportDatiBase::NCD_GRUPPO, ReportDatiBase::NCD_GR, ReportDatiBase::NCD_CONTO)
    , m_strutturaCat(ReportDatiBase::NCD_GRUPPO, ReportDatiBase::NCD_GR, ReportDatiBase::NCD_CONTO)
{
    // These class names let the style sheet address the two amount sections separately, while both
    // notes printers share one.
    m_datiConti.SetClasseIntestazione(QStringLiteral("sectionBalance"));
    m_datiCat.SetClasseIntestazione(QStringLiteral("sectionProfitLoss"));
    m_noteConti.SetClasseIntestazione(QStringLiteral("sectionNotes"));
    m_noteCat.SetClasseIntestazione(QStringLiteral("sectionNotes"));
}

ReportSezioniSempliceGruppi::~ReportSezioniSempliceGruppi() = default;

// Runs the steps in dependency order: series, document check, both trees, period title, row
// percentages, and finally the column lists for the printers.
void ReportSezioniSempliceGruppi::AggiornaDatiReport()
{
    // A false result leaves the trees, the messages and the error flag exactly as they were.
    if (!m_serie.Ricalcola())
        return;
    m_messaggi.clear();
    m_errore = false;
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    if (doc) {
        m_conta->RicalcolaTutto();
        const QString differenza = m_conta->GetDatiBaseConta().DifferenzaMovimenti;
        ZDTabDati *mov = m_conta->GetTabMov();
        // A difference alone is not reported: the journal must also use the category field in at
        // least one row. Without an accounting object or document the whole check is skipped.
        if (!differenza.isEmpty() && mov && mov->GetRigaList()->IsCampoDatiUsed(kRssgNcdCategoria, 0, 0)) {
            m_messaggi.append(
                TipoMessaggio(CassaMsg(CassaMsg::DIFFREGISTRSUCONTO), differenza, doc, nullptr, -1, 0));
            m_errore = true;
        }
    }
    // The trees are read from the tables of the period computation, not from the document's own
    // accounts and categories tables.
    CalcolaSeriePeriodi &calcolo = m_serie.GetCalcolaSerie();
    ZDTabDati *conti = calcolo.GetTabContiPeriodo();
    ZDTabDati *categorie = calcolo.GetTabCatPeriodo();
    if (conti)
        leggiAlbero(conti, false);
    if (categorie)
        leggiAlbero(categorie, true);

    m_titoloPeriodo.clear();
    if (conti) {
        m_titoloPeriodo = conti->GetAttribute(kRssgAttrPeriodo);
        // Only one trailing separator is removed: "2024;" becomes "2024", while "2024;;" would
        // keep one.
        if (m_titoloPeriodo.endsWith(QLatin1Char(';')))
            m_titoloPeriodo.chop(1);
    }
    // A missing accounts or categories table only raises the error flag; the remaining steps still
    // run.
    if (!VerificaRaggruppamento())
        m_errore = true;
    // Has to follow both leggiAlbero calls, because they store the base rows that the percentages
    // are computed from.
    calcolo.EseguiPercentualiRiga();
    m_datiConti.SetListaColonne(calcolo.ColonneBalance());
    m_datiCat.SetListaColonne(calcolo.ColonnePL());
    m_noteConti.SetListaColonne(calcolo.ColonneNotes());
    m_noteCat.SetListaColonne(calcolo.ColonneNotes());
}

// Runs once per table, with categorie choosing the structure, root and printers of that side so
// that the two trees never mix.
void ReportSezioniSempliceGruppi::leggiAlbero(ZDTabDati *table, bool categorie)
{
    StrutturaPianoContiSemplice &struttura = categorie ? m_strutturaCat : m_strutturaConti;
    ReportItemBase &root = categorie ? m_rootCat : m_rootConti;
    // A failed structure check is remembered but does not stop the reading, so the tree is still
    // built and can be printed.
    if (!struttura.LeggiRighe(*table->GetRigaList()))
        m_errore = true;
    // Must be set before ReportSezioni::LeggiRighe, since CreaReportItem has no argument that
    // tells it which tree its row belongs to.
    m_leggeCategorie = categorie;
    root.Clear();
    // The row parameters are put on the table only for the reading: saved here, used while the
    // tree is built, and removed again right after it.
    m_opzioni.SalvaParametriRiga(table);
    root.Parametri()->SetVariabile(m_opzioni.GetParametriReport());
    // All three printers of the side need the table, because CreaReportItem may give an item any
    // one of them: amounts, headings or notes.
    ReportDatiBase *const stampanti[3] = {categorie ? &m_datiCat : &m_datiConti,
                                          categorie ? &m_datiBaseCat : &m_datiBaseConti,
                                          categorie ? &m_noteCat : &m_noteConti};
    for (ReportDatiBase *dati : stampanti)
        dati->SetTabDati(table);
    if (!ReportSezioni::LeggiRighe(table, &root))
        m_errore = true;
    m_opzioni.CancellaParametriRiga(table);
    // Done once the tree is complete; EseguiPercentualiRiga later works from what is stored here.
    root.SalvaRigaBasePercRiga(table, kRssgNcdBasePerc);
}

// Chooses the item type from the row's section code and the printer from the tree being read.
// Headings get the base printer, notes the notes printer, and sections and plain rows the one with
// the series amounts.
IReportItem *ReportSezioniSempliceGruppi::CreaReportItem(int row, ParametriReport *options, IReportItem *parent)
{
    ReportDatiSempliceGruppi *serie = m_leggeCategorie ? &m_datiCat : &m_datiConti;
    ReportDatiBase *base = m_leggeCategorie ? &m_datiBaseCat : &m_datiBaseConti;
    ReportDatiSerieNote *note = m_leggeCategorie ? &m_noteCat : &m_noteConti;
    if (!options) {
        // A section the reading opens by itself takes its parent's title.
        auto *own = new ParametriReportSezioniDoppia(QString(), QString());
        own->Descrizione(TriStateQString(parent ? parent->Descrizione() : QString()));
        return new ReportItemSezione(serie, row, own, parent);
    }
    // An unset section code is treated as SEZ_NESSUNA, so a row without a code becomes an ordinary
    // row and not a section.
    const TriStateInt sezione = options->Sezione();
    const int kind = sezione.IsSet() ? sezione.Value() : int(ParametriReport::SEZ_NESSUNA);
    switch (kind) {
    case ParametriReport::SEZ_TITOLO:
    case ParametriReport::SEZ_TITOLO2:
    case ParametriReport::SEZ_TITOLO3:
        // In a cash book, headings of the accounts tree print the fixed estate title instead of
        // the row's own description. With the untranslated text "Estate" the heading reads
        // "ESTATE". Category headings and other kinds of accounting keep their description.
        if (!m_leggeCategorie && m_conta && m_conta->IsCassa()) {
            auto *titolo = new ReportItemTitoloProxy(base, row, options, parent);
            ZelCartella *doc = m_conta->GetZelCartella();
            titolo->SetDescrizione(ReportSempliceText(ReportSempliceText::REP_NCD_TXT_CONTI_TIT)
                                       .translate(doc ? doc->LangCurrent() : nullptr)
                                       .toUpper());
            return titolo;
        }
        return new ReportItemTitolo(base, row, options, parent);
    case ParametriReport::SEZ_NOTE:
        return new ReportItemSezione(note, row, options, parent);
    case ParametriReport::SEZ_NESSUNA:
        return new ReportItemRiga(serie, row, options, parent);
    // Codes with no case of their own end here, which is how the double-entry codes come to open a
    // plain section.
    default:
        return new ReportItemSezione(serie, row, options, parent);
    }
}

// Combines the flag raised during the computation with the state of both structures and of the
// series. A reported journal difference therefore counts as an error too, although it does not
// prevent printing.
bool ReportSezioniSempliceGruppi::Errori() const
{
    return m_errore || m_strutturaConti.Errori() || m_strutturaCat.Errori() || m_serie.Errori();
}

QList<TipoMessaggio> ReportSezioniSempliceGruppi::GetErrori() const
{
    QList<TipoMessaggio> list;
    if (!m_conta)
        return list;
    ZelCartella *doc = m_conta->GetZelCartella();
    // Rebuilds a message so that it points to this document and to the given table, keeping its
    // row and field. The id is not a constructor argument and has to be copied separately.
    auto ricolloca = [doc](const TipoMessaggio &m, IMsgDataUnit *table) {
        TipoMessaggio copia(m.level, m.testo, m.testoAggiuntivo, doc, table, m.nrRiga, m.ncd);
        copia.id = m.id;
        return copia;
    };
    for (const TipoMessaggio &m : m_strutturaConti.GetErrori())
        list.append(ricolloca(m, m_conta->GetTabConti()));
    for (const TipoMessaggio &m : m_strutturaCat.GetErrori())
        list.append(ricolloca(m, m_conta->GetTabCategorie()));
    // Added as they are: AggiornaDatiReport already created these messages with the document.
    list += m_messaggi;
    // Series messages keep the table they were raised on and only get the document replaced.
    for (const TipoMessaggio &m : m_serie.GetErrori())
        list.append(ricolloca(m, m.GetDataUnit()));
    return list;
}

bool ReportSezioniSempliceGruppi::VerificaRaggruppamento() const
{
    return m_conta && m_conta->GetTabConti() && m_conta->GetTabCategorie();
}

bool ReportSezioniSempliceGruppi::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet)
{
    // Zero printer margins, for callers that have no printer to take into account.
    return Stampa(document, sheet, QMarginsF(0, 0, 0, 0));
}

// The style goes into the sheet first, then header, footer and optional cover page are set up, and
// last the two trees are printed into the same document, accounts before categories.
bool ReportSezioniSempliceGruppi::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet,
                                         const QMarginsF &printer)
{
    ApplicaStile(sheet, StampaSezioniGruppi::MarginiAdattati(m_opzioni, printer));
    StampaIntestazionePagina(document);
    StampaPiePagina(document);
    if (m_opzioni.conPaginaIniziale)
        StampaPaginaIniziale(document);
    ReportSezioni::Stampa(document, &m_rootConti, sheet);
    return ReportSezioni::Stampa(document, &m_rootCat, sheet);
}

// Adds the selected style first and the tables' own row styles after it.
void ReportSezioniSempliceGruppi::ApplicaStile(Report::CssStyleSheet &sheet, const MarginiStampa &margini)
{
    const DatiStileReport &stile = m_opzioni.parametriStile;
    // Without a selected style, margins, orientation, zoom and parts are all skipped, but the row
    // styles below are still applied.
    if (StyleBuilder *builder = stile.GetStileSelezionato()) {
        StampaSezioniGruppi::ApplicaMarginiEStile(*builder, sheet, margini);
        // Only the exact value "landscape" turns the page; an empty or different text gives
        // portrait.
        if (stile.csOrientamento == QLatin1String("landscape"))
            builder->SetPageLandscape(sheet);
        else
            builder->SetPagePortrait(sheet);
        StampaSezioniGruppi::ApplicaZoomEParti(*builder, sheet, m_opzioni);
        builder->HideSectionTitle(sheet);
    }
    // The row styles come from the document's own tables, not the period tables the trees were
    // read from, and the option rimuoviFormattazioneBase leaves them out.
    if (!stile.rimuoviFormattazioneBase && m_conta) {
        for (ZDTabDati *table : {m_conta->GetTabConti(), m_conta->GetTabCategorie()}) {
            if (!table)
                continue;
            StyleTable righe(table);
            righe.ApplyStyle(sheet);
        }
    }
}

void ReportSezioniSempliceGruppi::StampaIntestazionePagina(Report::DocumentNode &document)
{
    // The title is filled by AggiornaDatiReport, so it is still empty if this runs before the
    // computation.
    StampaSezioniGruppi::StampaIntestazionePagina(document, m_opzioni, m_titoloPeriodo);
}

void ReportSezioniSempliceGruppi::StampaPiePagina(Report::DocumentNode &document)
{
    StampaSezioniGruppi::StampaPiePagina(document, m_opzioni);
}

void ReportSezioniSempliceGruppi::StampaPaginaIniziale(Report::DocumentNode &document)
{
    StampaSezioniGruppi::StampaPaginaIniziale(document, m_opzioni, m_titoloPeriodo, true);
}
