// ReportSezioniDoppiaGruppi: computing the statement, building its tree of
// sections, the row-option defaults the chart implies, the checks and the
// texts of the profit rows.
#include "zelapp/doppiaba/reportsezionidoppiagruppi.h"

#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cdecimal.h"
#include "system/cstringw.h"
#include "zelapp/rows/tipocontidoppia.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/parametrireportsezionidoppia.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/texts/doppiamsg.h"

#include <QCoreApplication>

namespace {
// Where the root hands the percentage base rows down to the series.
const int kRsdgNcdBasePerc = 15002;
// The period title of the computed table.
const int kRsdgAttrPeriodo = 17;
// The statement's texts in ccTesti.
enum { RSDG_TXT_UTILE = 1, RSDG_TXT_PERDITA = 2, RSDG_TXT_UTILEPERDITA = 3 };

bool rsdgContiene(const QList<qint64> &rows, qint64 row)
{
    return rows.contains(row);
}
} // namespace

// Members are built in the order of their declaration, so the row filter exists before the series
// that takes it and m_datiBase before the root that points to it. The root stands for no table
// row, hence row -1 and no parent.
ReportSezioniDoppiaGruppi::ReportSezioniDoppiaGruppi(ContDoppia *conta, ReportBilancioPerGruppi_Parametri &opzioni,
                                                     int ncdParametri)
    : ReportSezioni(ReportBilancioPerGruppi_Parametri::NCD_SEZIONE_DEFAULT, ncdParametri)
    , m_conta(conta)
    , m_opzioni(opzioni)
    , m_serie(conta, opzioni.paramContiPeriodo, opzioni.parametriColonne.listaColonne, m_filtroRighe)
    , m_datiBilancio(conta, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , m_datiCE(conta, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , m_datiNote(conta, opzioni.parametriStile, opzioni.paramContiPeriodo)
    , m_root(&m_datiBase, -1, new ParametriReportSezioniDoppia(), nullptr)
    , m_struttura(ReportDatiBase::NCD_GRUPPO, ReportDatiBase::NCD_GR, 1013, ReportDatiBase::NCD_CONTO)
{
    m_datiBilancio.SetClasseIntestazione(QStringLiteral("sectionBalance"));
    m_datiCE.SetClasseIntestazione(QStringLiteral("sectionProfitLoss"));
    m_datiNote.SetClasseIntestazione(QStringLiteral("sectionNotes"));
}

ReportSezioniDoppiaGruppi::~ReportSezioniDoppiaGruppi() = default;

// The cast is needed because the series gives access to its calculation only through a non-const
// object. The callers here test the result for null.
ZDTabDati *ReportSezioniDoppiaGruppi::GetTabDati() const
{
    return const_cast<ReportCalcolaSerie &>(m_serie).GetCalcolaSerie().GetTabContiPeriodo();
}

void ReportSezioniDoppiaGruppi::AggiornaDatiReport_Normale()
{
    // When nothing was recomputed the call ends here, leaving the tree, its messages and the
    // column lists as they were.
    if (!m_serie.Ricalcola())
        return;
    ZDTabDati *table = GetTabDati();
    if (table) {
        // Has to run before the option field of the rows is emptied below.
        m_opzioni.SalvaParametriRiga(table);
        // The root has no row to take options from, so it gets those of the whole report.
        m_root.Parametri()->SetVariabile(m_opzioni.GetParametriReport());
        LeggiRighe(table);
        // Emptied only after LeggiRighe, because CreaParametroRiga builds the options of the tree
        // from the fields of the rows.
        table->GetRigaList()->CampoDatiVuotaTutti(m_opzioni.ncdParametri);
        m_root.SalvaRigaBasePercRiga(table, kRsdgNcdBasePerc);
    }
    m_titoloPeriodo.clear();
    if (table) {
        m_titoloPeriodo = table->GetAttribute(kRsdgAttrPeriodo);
        // Drops one closing separator: "2024;" becomes "2024", while separators inside the title
        // stay.
        if (m_titoloPeriodo.endsWith(QLatin1Char(';')))
            m_titoloPeriodo.chop(1);
    }
    // Needs the finished tree and the balances, both set up by LeggiRighe.
    AggiornaDescrizioniUtilePerdita();
    m_serie.AggiornaIntestazioniSegmenti(&m_root, table);
    // Comes after SalvaRigaBasePercRiga, which has put the base rows into the table for the
    // percentages.
    m_serie.GetCalcolaSerie().EseguiPercentualiRiga();
    CalcolaSeriePeriodi &calcolo = m_serie.GetCalcolaSerie();
    // The constructor gives the printers no columns; each one gets the list of its own view here.
    m_datiBilancio.SetListaColonne(calcolo.ColonneBalance());
    m_datiCE.SetListaColonne(calcolo.ColonnePL());
    m_datiNote.SetListaColonne(calcolo.ColonneNotes());
}

// A failing step only marks the error and the next one still runs, so the tree is built even from
// a chart with faults.
bool ReportSezioniDoppiaGruppi::LeggiRighe(ZDTabDati *table)
{
    if (!table)
        return true;
    m_messaggi.clear();
    m_errore = false;
    // The structure goes first: TrovaRigheLivelloUno and CreaParametroRiga both query it, and the
    // latter also needs the level-one set filled just below.
    if (!m_struttura.LeggiRighe(*table->GetRigaList()))
        m_errore = true;
    TrovaRigheLivelloUno();
    m_root.Clear();
    // All four printers read the same table, so a row number means the same row in each. The
    // checks below take their balances through m_datiBase and need it set by then. The casts give
    // the list a single element type.
    for (ReportDatiBase *dati : {static_cast<ReportDatiBase *>(&m_datiBase), static_cast<ReportDatiBase *>(&m_datiBilancio),
                                 static_cast<ReportDatiBase *>(&m_datiCE), static_cast<ReportDatiBase *>(&m_datiNote)})
        dati->SetTabDati(table);
    if (!ReportSezioni::LeggiRighe(table, &m_root))
        m_errore = true;
    // Comes last because it searches the finished tree for sections.
    if (!VerificaReport())
        m_errore = true;
    return !m_errore;
}

// Looks one step below each profit or zero-difference group and keeps the members that are groups
// themselves. If group 40 totals group 12 and account 15, only 12 is added.
void ReportSezioniDoppiaGruppi::TrovaRigheLivelloUno()
{
    QList<qint64> gruppi = m_struttura.GetGruppoUtileCE();
    gruppi += m_struttura.GetGruppoUtileBilancio();
    gruppi += m_struttura.GetGruppoDiffZero();
    for (qint64 gruppo : gruppi) {
        for (qint64 membro : m_struttura.GetSottoConti(gruppo)) {
            if (m_struttura.IsGruppo(membro))
                m_livelloUno.insert(membro);
        }
    }
    // A profit group can itself total into the zero-difference group and so have been added above.
    // Removing these rows after the whole loop keeps a later group from adding them again.
    for (qint64 riga : m_struttura.GetGruppoUtileCE())
        m_livelloUno.remove(riga);
    for (qint64 riga : m_struttura.GetGruppoUtileBilancio())
        m_livelloUno.remove(riga);
}

// Builds the options from the row's own text, then writes what the chart implies into Default()
// only, so the row's own settings stay separate from the implied ones. A row found in several
// groups follows the first match, starting with the zero-difference group.
ParametriReport *ReportSezioniDoppiaGruppi::CreaParametroRiga(const TipoRiga &row, long nrRiga)
{
    auto *options =
        new ParametriReportSezioniDoppia(row.CampoDatiGet(GetNcdParametri()), row.CampoDatiGet(GetNcdSezione()));
    ParametriReport *def = options->Default();
    const qint64 riga = nrRiga;
    if (rsdgContiene(m_struttura.GetGruppoDiffZero(), riga)) {
        def->Gruppo(TriStateInt(ParametriReportSezioniDoppia::GRUPPO_DIFFERENZA));
        def->EscludiRiga(TriStateBool(true));
        def->InvertiRiga(TriStateBool(false));
    } else if (rsdgContiene(m_struttura.GetGruppoUtileCE(), riga)) {
        def->Gruppo(TriStateInt(ParametriReportSezioniDoppia::GRUPPO_UTILE_CE));
        // A profit is a credit in profit and loss: a balance of -500.00 prints as 500.00. On the
        // balance sheet the same profit is already positive, so that row is not turned.
        def->InvertiRiga(TriStateBool(true));
    } else if (rsdgContiene(m_struttura.GetGruppoUtileBilancio(), riga)) {
        def->Gruppo(TriStateInt(ParametriReportSezioniDoppia::GRUPPO_UTILE_BILANCIO));
        def->InvertiRiga(TriStateBool(false));
    }
    // Stands outside the chain above, since it concerns the groups below the profit rows.
    if (m_livelloUno.contains(riga))
        def->LivelloGruppo(TriStateInt(1));
    return options;
}

// Chooses the kind of item: no options give a balance sheet section, a title code gives a heading,
// one of the three views gives a section, and the rest are plain rows. Headings are tested before
// the view, so a title row stays a heading even when it has a view.
IReportItem *ReportSezioniDoppiaGruppi::CreaReportItem(int row, ParametriReport *options, IReportItem *parent)
{
    if (!options)
        return new ReportItemSezione(&m_datiBilancio, row, new ParametriReportSezioniDoppia(QString(), QString()),
                                     parent);
    const TriStateInt kind = options->Sezione();
    if (kind.IsSet()
        && (kind.Value() == ParametriReport::SEZ_TITOLO || kind.Value() == ParametriReport::SEZ_TITOLO2
            || kind.Value() == ParametriReport::SEZ_TITOLO3))
        return new ReportItemTitolo(&m_datiBase, row, options, parent);
    ReportDatiBase *dati = nullptr;
    const TriStateVisualizzazione vista = options->Visualizzazione();
    if (vista.IsSet()) {
        switch (vista.Value()) {
        case ElementiReport::VIS_BALANCE:
            dati = &m_datiBilancio;
            break;
        case ElementiReport::VIS_INCOME:
            dati = &m_datiCE;
            break;
        case ElementiReport::VIS_NOTES:
            dati = &m_datiNote;
            break;
        default:
            break;
        }
    }
    // Still null when the row has no view or a view other than these three; such a row becomes a
    // plain row, and a liabilities or revenue code on it sets no inversion.
    if (dati) {
        if (kind.IsSet()
            && (kind.Value() == ParametriReportSezioniDoppia::SEZ_PASSIVI
                || kind.Value() == ParametriReportSezioniDoppia::SEZ_RICAVI
                || kind.Value() == ParametriReportSezioniDoppia::SEZ_VISTA_PASSIVI
                || kind.Value() == ParametriReportSezioniDoppia::SEZ_VISTA_RICAVI))
            options->Default()->InvertiSezione(true);
        return new ReportItemSezione(dati, row, options, parent);
    }
    // A row prints with the printer of the section it stands in.
    return new ReportItemRiga(parent ? parent->GetReportDati() : nullptr, row, options, parent);
}

// Raises m_errore for warnings too, so one posted warning is enough for Errori() to be true.
// Without an accounting object the message has neither document nor table.
void ReportSezioniDoppiaGruppi::aggiungiMessaggio(const TextDef &text, const QString &extra, qint64 row,
                                                 qint32 column)
{
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    ZDTabDati *conti = m_conta ? m_conta->GetTabConti() : nullptr;
    m_messaggi.append(TipoMessaggio(text, extra, doc, conti, row, column));
    m_errore = true;
}

// Runs the section checks, then the profit check; a failed check does not skip the later ones.
bool ReportSezioniDoppiaGruppi::VerificaReport()
{
    bool ok = true;
    QList<IReportItem *> sezioni[4];
    const int tipi[4] = {ParametriReportSezioniDoppia::SEZ_ATTIVI, ParametriReportSezioniDoppia::SEZ_PASSIVI,
                         ParametriReportSezioniDoppia::SEZ_COSTI, ParametriReportSezioniDoppia::SEZ_RICAVI};
    for (int i = 0; i < 4; ++i)
        TrovaSezioniPerTipo(&m_root, tipi[i], sezioni[i]);
    // Only the first duplicated kind is reported.
    for (int i = 0; i < 4; ++i) {
        if (sezioni[i].size() < 2)
            continue;
        // Each section of the duplicated kind gets its own message. With two asset and two cost
        // sections, both asset rows are reported and the cost rows are not.
        for (IReportItem *item : sezioni[i]) {
            const QString code = item->Parametri() ? item->Parametri()->GetStruttura() : QString();
            aggiungiMessaggio(DoppiaMsg(DoppiaMsg::errSezioneDoppia), code, item->NrRiga(),
                              ReportBilancioPerGruppi_Parametri::NCD_SEZIONE_DEFAULT);
        }
        ok = false;
        break;
    }
    // The message goes on the first row of the tree, or on row -1 when the tree is empty.
    if (sezioni[0].isEmpty() && sezioni[1].isEmpty() && sezioni[2].isEmpty() && sezioni[3].isEmpty()) {
        IReportItem *first = m_root.Figlio(0);
        aggiungiMessaggio(DoppiaMsg(DoppiaMsg::wrnPianoSenzaSezioni), QString(), first ? first->NrRiga() : -1, 0);
        ok = false;
    }
    // verificaUtili returns nothing, so a longer message list is the sign that the profit check
    // found something.
    const int before = m_messaggi.size();
    const QList<qint64> zero = m_struttura.GetGruppoDiffZero();
    if (!zero.isEmpty()) {
        // The balance is text and is compared as a decimal. A zero-difference group replaces the
        // comparison of the two profits, which runs only without one.
        const CDecimal saldo = CStringW(m_datiBase.GetSaldo(int(zero.first()))).ConvToDecimal();
        if (!saldo.IsZero())
            aggiungiMessaggio(DoppiaMsg(DoppiaMsg::REP_ERR_DIFFUTILEATTUALE), QString(), zero.first(),
                              ReportDatiBase::NCD_SALDO);
    } else {
        verificaUtili();
    }
    if (m_messaggi.size() != before)
        ok = false;
    return ok;
}

void ReportSezioniDoppiaGruppi::verificaUtili()
{
    const QList<qint64> bilancio = m_struttura.GetGruppoUtileBilancio();
    const QList<qint64> ce = m_struttura.GetGruppoUtileCE();
    // With one of the two profit groups absent there is nothing to compare, so a single message
    // without a row is posted.
    if (bilancio.isEmpty() || ce.isEmpty()) {
        aggiungiMessaggio(DoppiaMsg(DoppiaMsg::wrnPianoSenzaDiffZero), QString(), -1, ReportDatiBase::NCD_SALDO);
        return;
    }
    const CDecimal b = CStringW(m_datiBase.GetSaldo(int(bilancio.last()))).ConvToDecimal();
    CStringW testoP(m_datiBase.GetSaldo(int(ce.last())));
    // The two profits have opposite signs when the books agree: 500.00 on the balance sheet
    // against -500.00 in profit and loss, which becomes 500.00 here and matches.
    testoP.ImportoInvertiSegno();
    const CDecimal p = testoP.ConvToDecimal();
    if (b == p)
        return;
    aggiungiMessaggio(DoppiaMsg(DoppiaMsg::REP_ERR_DIFFUTILEATTUALE), QString(), bilancio.last(),
                      ReportDatiBase::NCD_SALDO);
    // Reached only when the profits differ. It looks for a likely cause: a profit row that stands
    // inside a liabilities section but has no Gr. The first such section is enough for the
    // message.
    const qint64 rigaCE = ce.last();
    if (!m_datiBase.GetGr(int(rigaCE)).isEmpty())
        return;
    QList<IReportItem *> passivi;
    TrovaSezioniPerTipo(&m_root, ParametriReportSezioniDoppia::SEZ_PASSIVI, passivi);
    for (IReportItem *sezione : passivi) {
        if (sezione->FiglioAtRiga(int(rigaCE))) {
            aggiungiMessaggio(DoppiaMsg(DoppiaMsg::wrnReportGruppo1234SenzaGr), QString(), rigaCE,
                              ReportDatiBase::NCD_GR);
            break;
        }
    }
}

bool ReportSezioniDoppiaGruppi::GetUtileCE(QString &saldo) const
{
    saldo.clear();
    const QList<qint64> ce = m_struttura.GetGruppoUtileCE();
    if (ce.isEmpty())
        return false;
    // The list is not taken to be sorted, so the lowest row number is searched for: rows 42 and 17
    // give 17.
    qint64 riga = ce.first();
    for (qint64 r : ce)
        riga = qMin(riga, r);
    saldo = m_datiBase.GetSaldo(int(riga));
    return true;
}

void ReportSezioniDoppiaGruppi::AggiornaDescrizioniUtilePerdita()
{
    // With subdivisions one sign cannot speak for all the columns, so the combined text is used.
    // Otherwise a balance of -500.00 selects the profit text and 200.00 the loss text.
    int indice = RSDG_TXT_UTILEPERDITA;
    if (!m_opzioni.StampaConSuddivisioni()) {
        QString saldo;
        // The result can be ignored: a chart without the profit row leaves saldo empty, which is
        // treated as a profit.
        GetUtileCE(saldo);
        // Balances are debit-positive: a credit (minus) or empty balance of
        // profit and loss is a profit.
        indice = saldo.isEmpty() || CStringW(saldo).ImportoGetSign() < 0 ? RSDG_TXT_UTILE : RSDG_TXT_PERDITA;
    }
    const QString testo = m_opzioni.ccTesti.CampoDatiGet(indice);
    QList<qint64> righe = m_struttura.GetGruppoUtileBilancio();
    righe += m_struttura.GetGruppoUtileCE();
    // Both statements get the same text, written as a default; rows that have no item in the tree
    // are skipped.
    for (qint64 riga : righe) {
        IReportItem *item = m_root.FiglioAtRiga(int(riga));
        if (item && item->Parametri())
            item->Parametri()->Default()->Descrizione(TriStateQString(testo));
    }
}

bool ReportSezioniDoppiaGruppi::Errori() const
{
    return m_errore || m_struttura.Errori() || m_serie.Errori();
}

QList<TipoMessaggio> ReportSezioniDoppiaGruppi::GetErrori() const
{
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    ZDTabDati *conti = m_conta ? m_conta->GetTabConti() : nullptr;
    QList<TipoMessaggio> list;
    // Rebuilds a message on this document and its accounts table, keeping level, texts, row and
    // field. The id is not a constructor argument and has to be carried over separately. The
    // statement's own messages need none of this, as aggiungiMessaggio already creates them that
    // way.
    auto ricolloca = [&](const TipoMessaggio &m) {
        TipoMessaggio copia(m.level, m.testo, m.testoAggiuntivo, doc, conti, m.nrRiga, m.ncd);
        copia.id = m.id;
        return copia;
    };
    for (const TipoMessaggio &m : m_struttura.GetErrori())
        list.append(ricolloca(m));
    list += m_messaggi;
    for (const TipoMessaggio &m : m_serie.GetErrori())
        list.append(ricolloca(m));
    return list;
}

// A specified period counts whatever the subdivision, so this and StampaPerSegmento can both be
// true.
bool ReportSezioniDoppiaGruppi::StampaPerPeriodo() const
{
    return m_opzioni.paramContiPeriodo.periodo.periodoSpecificato
        || m_opzioni.paramContiPeriodo.tipoSuddivisione == CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
}

bool ReportSezioniDoppiaGruppi::StampaPerSegmento() const
{
    return m_opzioni.paramContiPeriodo.tipoSuddivisione == CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI;
}

bool ReportSezioniDoppiaGruppi::ParamReportPresenti()
{
    ZDTabDati *table = GetTabDati();
    if (!table)
        return false;
    const RigaList &rows = *table->GetRigaList();
    WaitToolAccess progress(QString(), int(rows.count()));
    // A question whose answer is the result: done whatever it finds.
    progress.Riuscito();
    for (qint64 i = 0; i < rows.count(); ++i) {
        if (WaitTool *tool = progress.GetWaitTool())
            tool->Step();
        // The first row with options settles the answer; the whole table is walked only when there
        // are none.
        if (!rows.at(i).CampoDatiGet(m_opzioni.ncdParametri).isEmpty())
            return true;
    }
    return false;
}

void ReportSezioniDoppiaGruppi::PreprocessRighe_PreparaGruppiPerClassi(RigaList &rows)
{
    ZDTabDati *table = GetTabDati();
    // Without a computed table or an accounting object the rows stay unchanged.
    if (!table || !m_conta)
        return;
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoContiDoppia record;
        const TipoRiga riga = rows.at(i);
        // Row i of the list is looked up as row i of the table, so both must have the same order.
        m_conta->TipoConti_RiempiTipoConti(table, long(i), riga, record);
        if (record.isConto) {
            TipoRiga nuova = riga;
            nuova.CampoDatiSet(ReportDatiBase::NCD_GR, record.Classe);
            rows.RigaSet(i, nuova);
        } else {
            // Emptied rather than removed, so that the rows after it keep their numbers and still
            // match the table.
            rows.RigaSet(i, TipoRiga());
        }
    }
}
