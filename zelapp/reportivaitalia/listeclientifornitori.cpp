/*
 * Picks the rows of one kind of party out of the Italian VAT journal, groups them into total rows
 * and supplies the table pieces that show them. Raggruppa filters and groups the journal table and
 * returns a copy; its caller tells operations from totals with Livello and writes the amounts with
 * StampaImporti, which turns signs through Invertito. A PeriodoDiStampa object has to exist before
 * the rows are selected and the title is written, since Raggruppa and TestoPeriodo both read the
 * period it fills in.
 */
#include "zelapp/reportivaitalia/listeclientifornitori.h"

#include "base/data/tiporiga.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cstringw.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journalqueries/journalbaseselection.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"
#include "zelapp/reportivaitalia/reportivaitalia.h"

namespace ListeClientiFornitori {

namespace {
const QString VUOTO = QStringLiteral("_void_");
} // namespace

// The document's rounding comes first; the base currency's is used only when the accounting object
// has no document.
CArrotonda Arrotondamento(const ContBase *conta)
{
    if (conta) {
        if (const ZelCartella *doc = conta->GetZelCartella())
            return doc->GetArrotonda();
        return conta->GetDatiBaseConta().ArrotondaDivisaBase;
    }
    return CArrotonda(2, CArrotonda::ARROT_HALF_UP);
}

RigaList Raggruppa(ElencoRegistrazioniIvaItalia &elenco, const QString &tipologia, const DatiSelezionaPeriodo &periodo,
                   const QList<int> &livelli, const QList<int> &totali)
{
    ZDTabDati *tabella = elenco.GetTabDati();
    if (tipologia.isEmpty() || !tabella)
        return RigaList();

    JournalCalcSelection selezione;
    // The exact party type is the only column criterion, and prefixMatch is switched off below so
    // that "C" cannot also match longer values.
    selezione.AddCriteria(ElencoRegistrazioniIvaItalia::CD_ACCOUNTCUSTOMERTYPE, tipologia);
    selezione.allValues = false;
    selezione.allColumns = true;
    selezione.prefixMatch = false;
    selezione.carryForward = false;
    selezione.period = periodo;

    JournalBaseSelection righe(elenco.GetJournal());
    righe.SetSelection(*tabella->GetRigaList(), selezione, true);

    JournalCalcGrouping raggruppamento;
    for (int ncd : livelli)
        raggruppamento.AddColumn(ncd, QString());
    const CArrotonda arrotonda = Arrotondamento(elenco.GetContBase());
    for (int ncd : totali)
        raggruppamento.furtherTotals.insert(ncd, arrotonda);
    // Operation rows are kept beside the totals, which is why callers need Livello to tell them
    // apart.
    raggruppamento.totalsOnly = false;
    raggruppamento.groupOrder = true;
    righe.SetGrouping(raggruppamento);
    return righe.GetListSelectionCopy();
}

int Livello(const TipoRiga &riga)
{
    // Reads the digits after "_L" up to the first other character: "_L2_1100_L1_C" gives 2. An
    // empty key, or one without the prefix, gives 0.
    const QString chiave = riga.CampoDatiGet(JournalBase::JCGroup);
    if (!chiave.startsWith(QLatin1String("_L")))
        return 0;
    int livello = 0;
    for (int i = 2; i < chiave.size() && chiave.at(i).isDigit(); ++i)
        livello = livello * 10 + chiave.at(i).digitValue();
    return livello;
}

QString ValoreVuoto(int ncd)
{
    return VUOTO + QString::number(ncd);
}

bool IsValoreVuoto(const QString &valore)
{
    return valore.startsWith(VUOTO);
}

QString TestoPeriodo(const DatiSelezionaPeriodo &periodo)
{
    CStringW inizio, fine;
    // An open period leaves both texts empty, so the line reads "Periodo dal  al ".
    if (periodo.periodoSpecificato) {
        inizio = periodo.csPeriodo_DataInizio;
        fine = periodo.csPeriodo_DataFine;
        inizio.ConvSNumToIntDate_YearThousand();
        fine.ConvSNumToIntDate_YearThousand();
    }
    return QStringLiteral("Periodo dal ") + inizio.toString() + QStringLiteral(" al ") + fine.toString();
}

PeriodoDiStampa::PeriodoDiStampa(DatiSelezionaPeriodo &periodo, const ContBase *conta)
    : m_periodo(periodo)
    , m_originale(periodo)
{
    // A period that is already specified is left alone; the destructor then writes back the same
    // values.
    if (m_periodo.periodoSpecificato)
        return;
    const DatiSelezionaPeriodo conto = DatiSelezionaPeriodo::GetPeriodoConta(conta, false);
    m_periodo.periodoSpecificato = true;
    m_periodo.csPeriodo_DataInizio = conto.csPeriodo_DataInizio;
    m_periodo.csPeriodo_DataFine = conto.csPeriodo_DataFine;
}

PeriodoDiStampa::~PeriodoDiStampa()
{
    // m_periodo refers to the caller's period, which must therefore outlive this object. Changes
    // made to it during the print are lost here.
    m_periodo = m_originale;
}

Report::TableNode *NuovaTabella(const QString &classi, int colonne, const QString &titolo, const QString &periodo)
{
    auto *tabella = new Report::TableNode(classi);
    for (int c = 0; c < colonne; ++c)
        tabella->AddColumn(QString());
    const QString prima = QStringLiteral("thead-firstrow");
    Report::TableCellNode *cella = tabella->AddHeaderRow(prima)->AddCell();
    cella->SetColSpan(quint16(colonne));
    cella->AddClass(prima);
    cella->AddParagraph(titolo);
    cella->AddParagraph(periodo);
    return tabella;
}

void StampaImporti(ReportIvaItalia &report, Report::TableRowNode &row, const TipoRiga &riga, bool inverti)
{
    using ERI = ElencoRegistrazioniIvaItalia;
    // The order of this array is the order of the cells, so it must match the column headers of
    // the tables that call StampaImporti.
    static const struct
    {
        int ncd;
        const char *nodo;
    } importi[] = {
        {ERI::CD_AMOUNTIMPONIBILE, "COL_AMOUNTIMPONIBILE"},
        {NCD_VATAMOUNT, "CD_MOV_IVA_IMPORTO"},
        {ERI::CD_AMOUNTNONIMPONIBILE, "COL_AMOUNTNONIMPONIBILE"},
        {ERI::CD_AMOUNTESENTE, "COL_AMOUNTESENTE"},
        {ERI::CD_AMOUNTNONESPOSTO, "COL_AMOUNTNONESPOSTO"},
        {ERI::CD_NVAP_AMOUNTIMPONIBILE, "COL_NVAP_AMOUNTIMPONIBILE"},
        {ERI::CD_NVAP_AMOUNTLORDO, "COL_NVAP_AMOUNTLORDO"},
        {ERI::CD_NVAP_AMOUNTNONIMPONIBILE, "COL_NVAP_AMOUNTNONIMPONIBILE"},
        {ERI::CD_NVAP_AMOUNTESENTE, "COL_NVAP_AMOUNTESENTE"},
        {ERI::CD_NVAP_AMOUNTNONESPOSTO, "COL_NVAP_AMOUNTNONESPOSTO"},
    };
    for (const auto &i : importi) {
        const QString importo = riga.CampoDatiGet(i.ncd);
        report.StampaImporto(row, inverti ? Invertito(importo) : importo)->SetAttrTestNode(QLatin1String(i.nodo));
    }
}

QString Invertito(const QString &importo)
{
    CStringW testo(importo);
    testo.ImportoInvertiSegno();
    return testo.toString();
}

} // namespace ListeClientiFornitori
