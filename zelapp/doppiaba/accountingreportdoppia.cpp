/*
 * Builds the accounts report in one of three forms: the plain list of accounts, the accounts
 * grouped by class under the rows of the totals table, or the accounts laid out by a report
 * definition read from another document. Each form computes the period table first, because the
 * later steps work on its rows. The last two merge those rows with a temporary definition table,
 * write the result back into the report and recalculate the totals. Filtering comes after that,
 * and the temporary table is removed at the end.
 */
#include "zelapp/doppiaba/accountingreportdoppia.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipodefcampo.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "system/tipofile.h"
#include "system/tipofileparsec.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/texts/doppiamsg.h"

#include <QFileInfo>
#include <QHash>
#include <QVector>

#include <memory>

namespace {
// Columns of an Accounts row that tell whether an account has a balance or
// a movement in the books (the recalculated amounts the row carries).
enum {
    ARD_APERTURA = 1024,
    ARD_SALDO = 1025,
    ARD_DARE = 1026,
    ARD_AVERE = 1027,
    ARD_APERTURA_DIVISA = 1051,
    ARD_SALDO_DIVISA = 1052
};

// The type of report-definition documents (its table 100 holds the rows).
const CartellaAppDes kTipoProspetto(100, 500, 0);

// Whether the id is a plain account: "1000" is, while an empty id or one beginning with one of the
// four characters below, such as ".P1", is not. ProspettoApplica limits its missing-group messages
// to plain accounts.
bool ardContoSemplice(const QString &conto)
{
    if (conto.isEmpty())
        return false;
    const QChar c = conto.at(0);
    return c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char(';') && c != QLatin1Char(':');
}

// A balance or a movement on the row, as the decoded Accounts row reads
// them (amounts or formulas of debit and credit).
bool ardConSaldoOMovimento(const TipoRiga &riga)
{
    QString formula;
    for (qint32 ncd : {ARD_APERTURA, ARD_SALDO, ARD_DARE, ARD_AVERE, ARD_APERTURA_DIVISA, ARD_SALDO_DIVISA}) {
        // The text is tested, not the value: a cell in which "0.00" is written counts as a
        // balance.
        if (!riga.CampoDatiGet(ncd).isEmpty())
            return true;
    }
    // Debit and credit may hold a formula while their cell text is empty, so they are asked a
    // second time; an empty formula does not count.
    return (riga.FormulaGet(ARD_DARE, formula) && !formula.isEmpty())
           || (riga.FormulaGet(ARD_AVERE, formula) && !formula.isEmpty());
}

// Views told once that the whole table changes, on every way out.
class ArdReset
{
public:
    // The table must not be null and must outlive this object; callers create it only after
    // checking the table.
    explicit ArdReset(ZDTabDati *table) : m_table(table) { m_table->NotifyViewBeginResetTable(); }
    ~ArdReset() { m_table->NotifyViewEndResetTable(false); }
    ArdReset(const ArdReset &) = delete;
    ArdReset &operator=(const ArdReset &) = delete;

private:
    ZDTabDati *m_table;
};

// Whether the file starts with the header of a document of this program;
// anything else is never handed to the document reader (which would try it
// as a bank statement).
bool ardIsDocumento(const QString &path)
{
    TipoFileParsec file(path);
    // A file that cannot be opened gets the same answer as one of another kind, so the caller
    // reports both in the same way.
    if (!file.Open(TipoFile::ModeRead, TipoFile::AccessBinary))
        return false;
    StruFileHeader header;
    const bool ok = StorageType::ReadStuctFileHeader(file, header);
    // Closed before the answer is returned, so that the document reader can open the file afresh.
    file.Close();
    return ok;
}
} // namespace

AccountingReportDoppia::AccountingReportDoppia(ContBase *cont, const ProspettoParam &param)
    : AccountingReport(cont, param)
{
}

bool AccountingReportDoppia::Esegui()
{
    const LangModule *lang = m_cont && m_cont->GetZelCartella() ? m_cont->GetZelCartella()->LangCurrent() : nullptr;
    WaitToolAccess progress(TipoNomeCampoCrea(ContaText(ContaText::PROSP_CONTI_NOMETAB), lang).nome, 1);
    bool ok = false;
    switch (m_param.tipoProspetto) {
    case ProspettoParam::PROSPETTO_NORMALE: ok = Report_Normale(); break;
    case ProspettoParam::PROSPETTO_PERCLASSI: ok = Report_PerClassi(); break;
    case ProspettoParam::PROSPETTO_ESTERNO: ok = Report_Esterno(); break;
    default: return false;
    }
    if (WaitTool *tool = progress.GetWaitTool())
        tool->Step();
    return progress.Riuscito(ok);
}

ZDTabDati *AccountingReportDoppia::calcolaTabella()
{
    // The order matters: the calculation runs even when the visible table is not 100, and only the
    // report steps that would follow are skipped, with the caller returning false.
    if (!Calcola() || m_param.tabIdVisibile != 100)
        return nullptr;
    return GetTabContiPeriodo();
}

bool AccountingReportDoppia::Report_Normale()
{
    ZDTabDati *report = calcolaTabella();
    if (!report)
        return false;
    ArdReset reset(report);
    // Marks left in the rows would survive the filter, so the column is emptied before this report
    // sets its own.
    report->GetRigaList()->CampoDatiVuotaTutti(NCD_TIENI);
    // Titles and sections are kept, groups only when the option to exclude groups without accounts
    // is off; accounts and empty rows are not asked for.
    ImpostaTieni(report, true, false, !m_param.opzioneEscludiGruppiSenzaConti, false, true);
    Filtra(report);
    return true;
}

bool AccountingReportDoppia::Report_PerClassi()
{
    if (!m_cont || !m_cont->IsDoppia())
        return false;
    // Both settings replace those in m_param and stay there. The fixed group column also keeps
    // ProspettoApplica from looking one up by name, and the second setting makes it report
    // accounts whose class has no row.
    m_param.ncdGRConti = NCD_BCLASS;
    m_param.opzioneSegnalaMancaRagr = true;
    ZDTabDati *report = calcolaTabella();
    ZelCartella *doc = m_cont->GetZelCartella();
    ZDTabDati *totali = m_cont->GetTabTotali();
    if (!report || !doc || !totali)
        return false;
    ArdReset reset(report);
    // A temporary copy takes the merge, so the accounting's own totals table keeps its rows.
    ZDTabDati *definizione = doc->CreateTabDatiCopia(TAB_PROSPETTO_TEMP, quint32(totali->GetTipoDataUnit()));
    if (!definizione)
        return false;
    definizione->SetRighe(*totali->GetRigaList());
    definizione->ChiaviDaRicostruire();
    // Writes the merged rows into the report as well, which is why the definition can be deleted
    // below while the report is still in use.
    ProspettoApplica(definizione);
    Filtra(report);
    rimuoviTemporanea(definizione);
    return true;
}

bool AccountingReportDoppia::Report_Esterno()
{
    if (!m_cont || !m_cont->IsDoppia())
        return false;
    ZDTabDati *report = calcolaTabella();
    if (!report)
        return false;
    ArdReset reset(report);
    // Messages are on because the user asked for this definition; ProspettoIsTipoConti reads the
    // same file silently.
    ZDTabDati *definizione = ProspettoLeggi(TAB_PROSPETTO_TEMP, true);
    if (!definizione)
        return false;
    ProspettoApplica(definizione);
    // The definition's own keep marks stay: column 1019 is not cleared.
    ImpostaTieni(GetTabContiPeriodo(), false, false, false, false, true);
    Filtra(GetTabContiPeriodo());
    rimuoviTemporanea(definizione);
    return true;
}

void AccountingReportDoppia::rimuoviTemporanea(ZDTabDati *tabella)
{
    // The table was created inside the accounting document, so it is removed through that document
    // and must not be used afterwards. A null table is accepted.
    if (tabella && m_cont && m_cont->GetZelCartella())
        m_cont->GetZelCartella()->DeleteZelDataUnit(tabella);
}

ZDTabDati *AccountingReportDoppia::ProspettoLeggi(int id, bool messaggi)
{
    ZelCartella *doc = m_cont ? m_cont->GetZelCartella() : nullptr;
    if (!doc)
        return nullptr;
    QString path = m_param.csFileProsp;
    // The path is tried as written first, then with the document's folder added. The message names
    // the file as it stands in the settings, not the second attempt.
    if (!TipoFile::Exists(path)) {
        const QString accanto = doc->PathCartella_Aggiungi(path);
        if (path.isEmpty() || accanto.isEmpty() || !TipoFile::Exists(accanto)) {
            if (messaggi && ToolMgr::msgMgr)
                ToolMgr::msgMgr->Aggiungi(DoppiaMsg(DoppiaMsg::PROSPNONTROVATO), m_param.csFileProsp, doc);
            return nullptr;
        }
        path = accanto;
    }
    // Only a document of this program is opened; any other file is refused
    // as not being a report definition.
    if (!ardIsDocumento(path)) {
        if (messaggi && ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(DoppiaMsg(DoppiaMsg::NON_PROSPETTO), QFileInfo(path).fileName(), doc);
        return nullptr;
    }
    ZelCartMgr *mgr = ToolMgr::GetCartMgr();
    if (!mgr)
        return nullptr;
    // Read only: no lock is taken on the definition, no recent-files entry
    // unless it turns out to be another kind of document.
    ZelCartella *sorgente = mgr->LeggiDaFile(path, QString(), false, true, false, false, true, true);
    if (!sorgente)
        return nullptr;
    const CartellaAppDes tipo = sorgente->GetAppDes();
    // The header check only showed that the file is a document of this program; its kind is known
    // once it is open. From here on every way out has to release sorgente.
    if (tipo.gruppo != kTipoProspetto.gruppo || tipo.sottoTipo != kTipoProspetto.sottoTipo) {
        if (messaggi && ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(DoppiaMsg(DoppiaMsg::NON_PROSPETTO), QFileInfo(sorgente->GetNomeFile()).fileName(),
                                      doc);
        mgr->RilasciaZelCartella(sorgente, true);
        return nullptr;
    }
    // The definition's one table (100 "Report"); a document of that type
    // whose application object did not come up has none to give.
    ZDTabDati *righeSorgente = sorgente->GetZelAction() ? sorgente->GetTabDati(100) : nullptr;
    if (!righeSorgente) {
        mgr->RilasciaZelCartella(sorgente, true);
        return nullptr;
    }
    // Created in the accounting document, not in the source, so it outlives the release of the
    // source. The rows are copied before that release, and when the creation fails the source is
    // still released and null is returned.
    ZDTabDati *tabella = doc->CreateTabDatiCopia(quint32(id), 100);
    if (tabella) {
        tabella->SetCopiaDi(100);
        tabella->SetOrdine(98);
        tabella->SetName(TipoNomeCampoCrea(ContaText(ContaText::PROSP_NOMETAB), doc->LangCurrent()));
        tabella->SetRighe(*righeSorgente->GetRigaList());
        tabella->ChiaviDaRicostruire();
    }
    mgr->RilasciaZelCartella(sorgente, false);
    return tabella;
}

bool AccountingReportDoppia::ProspettoIsTipoConti()
{
    // Without a file name there is nothing to read, and the answer is false, as it is for a
    // definition that cannot be read.
    if (m_param.csFileProsp.isEmpty())
        return false;
    ZDTabDati *tabella = ProspettoLeggi(TAB_PROSPETTO_TEMP, false);
    if (!tabella)
        return false;
    bool conti = false;
    const RigaList &righe = *tabella->GetRigaList();
    // One row naming an account is enough, and the loop stops there.
    for (qint64 i = 0; i < righe.count() && !conti; ++i)
        conti = !righe.at(i).CampoDatiGet(NCD_CONTO).isEmpty();
    // The table uses the same id as the one the external report creates, so it must not stay in
    // the document after this question.
    rimuoviTemporanea(tabella);
    return conti;
}

void AccountingReportDoppia::ProspettoApplica(ZDTabDati *definizione)
{
    ZDTabDati *report = GetTabContiPeriodo();
    if (!definizione || !report || !m_cont || !m_cont->IsDoppia())
        return;
    // A column number given in the settings wins. Otherwise the text is tried as an XML column
    // name, then as a column name, and the number found stays in m_param. When neither matches,
    // the column stays 0: no account is placed and the result holds the definition's rows alone.
    if (m_param.ncdGRConti == 0 && !m_param.csCommandText.isEmpty()) {
        const ColonnaList &colonne = definizione->GetColonnaList();
        qint32 ncd = 0;
        if (colonne.NomeCampoXMLGetNcd(m_param.csCommandText, ncd, true) || colonne.NomeCampoGetNcd(m_param.csCommandText, ncd, true))
            m_param.ncdGRConti = ncd;
    }
    const qint32 ncdGruppo = m_param.ncdGRConti;
    const RigaList &defRighe = *definizione->GetRigaList();
    const RigaList &repRighe = *report->GetRigaList();

    // The first definition row of every group; the accounts placed before
    // each definition row are collected and merged in one pass, which gives
    // the order of inserting each just before its group row.
    QHash<QString, qint64> gruppi;
    for (qint64 j = 0; j < defRighe.count(); ++j) {
        const QString g = defRighe.at(j).CampoDatiGet(NCD_GRUPPO);
        if (!g.isEmpty() && !gruppi.contains(g))
            gruppi.insert(g, j);
    }
    // Example: definition rows A and B, accounts 1000 in B, 1010 in A, 1020 in B. The lists become
    // [1] for A and [0, 2] for B, and the merge yields 1010, A, 1000, 1020, B. Accounts of one
    // group keep their report order.
    QVector<QVector<qint64>> prima(int(defRighe.count()));
    ZDTabDati *conti = m_cont->GetTabConti();
    std::unique_ptr<FastGetNrRiga> rigaConti;
    for (qint64 i = 0; i < repRighe.count(); ++i) {
        const TipoRiga &riga = repRighe.at(i);
        const QString conto = riga.CampoDatiGet(NCD_CONTO);
        const QString g = ncdGruppo > 0 ? riga.CampoDatiGet(ncdGruppo) : QString();
        // Rows without account and accounts without group are left out silently; a message is
        // given only for a group the definition does not have.
        if (conto.isEmpty() || g.isEmpty())
            continue;
        const qint64 j = gruppi.value(g, -1);
        if (j >= 0) {
            prima[int(j)].append(i);
            continue;
        }
        // An account reaching this point is not in the result. It is reported only if it is a
        // plain account with a balance or movement, so unused accounts cause no messages.
        if (m_param.opzioneSegnalaMancaRagr && ardContoSemplice(conto) && ardConSaldoOMovimento(riga)
            && ToolMgr::msgMgr) {
            qint64 rigaConto = -1;
            if (conti) {
                // The index over the accounts table is built at the first message and kept for the
                // later ones; a report without messages never pays for it.
                if (!rigaConti)
                    rigaConti.reset(new FastGetNrRiga(conti->GetRigaList(), NCD_CONTO));
                // When the account is not found, rigaConto keeps its -1.
                rigaConti->GetNrRiga(NCD_CONTO, conto, rigaConto);
            }
            ToolMgr::msgMgr->AggiungiErrore(DoppiaMsg(DoppiaMsg::CONTOSENZARAGR), conto, conti, rigaConto, NCD_GR);
        }
    }
    RigaList unite;
    // Definition rows keep their unique numbers while the accounts get new ones. Continuing from
    // the definition's counter keeps the two from colliding.
    unite.SetNrUnicoCounter(defRighe.GetNrUnicoCounter());
    unite.reserve(defRighe.count() + repRighe.count());
    for (qint64 j = 0; j < defRighe.count(); ++j) {
        for (qint64 i : prima.at(int(j))) {
            TipoRiga copia = repRighe.at(i);
            // The group found in the chosen column goes into NCD_GR, so that the account names its
            // group there even when, as with the classes, it came from another column.
            copia.CampoDatiSet(NCD_GR, copia.CampoDatiGet(ncdGruppo));
            unite.AddRiga(copia, true);
        }
        unite.AddRiga(defRighe.at(j), false);
    }
    applicaFine(report, definizione, unite);
}

void AccountingReportDoppia::ProspettoApplicaConti(ZDTabDati *definizione)
{
    ZDTabDati *report = GetTabContiPeriodo();
    if (!definizione || !report || !m_cont || !m_cont->IsDoppia())
        return;
    const RigaList &defRighe = *definizione->GetRigaList();
    const RigaList &repRighe = *report->GetRigaList();
    // Positions in this index refer to repRighe, so the report's rows may be replaced only after
    // the loop, which applicaFine does.
    const FastGetNrRiga contiReport(&repRighe, NCD_CONTO);
    RigaList unite;
    unite.SetNrUnicoCounter(defRighe.GetNrUnicoCounter());
    unite.reserve(defRighe.count());
    for (qint64 j = 0; j < defRighe.count(); ++j) {
        const TipoRiga &def = defRighe.at(j);
        const QString conto = def.CampoDatiGet(NCD_CONTO);
        qint64 i = -1;
        // The definition sets both the order and the selection: its rows without account, or with
        // one the report lacks, stay as they are, and report accounts it does not name are
        // dropped.
        if (conto.isEmpty() || !contiReport.GetNrRiga(NCD_CONTO, conto, i) || i < 0) {
            if (!conto.isEmpty() && m_param.opzioneSegnalaMancaRagr && ToolMgr::msgMgr)
                ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::CONTONONTR), conto, static_cast<ZelCartella *>(nullptr));
            unite.AddRiga(def, false);
            continue;
        }
        TipoRiga riga = repRighe.at(i);
        // These four come from the definition even when its cell is empty; the amounts and other
        // columns remain those of the computed account.
        for (qint32 ncd : {qint32(NCD_DESCRIZIONE), qint32(NCD_GR), qint32(NCD_CONMOVIMENTI), qint32(NCD_TIENI)})
            riga.CampoDatiSet(ncd, def.CampoDatiGet(ncd));
        // The row takes the place of the definition row, so it keeps that row's unique number.
        riga.nrUnico = def.nrUnico;
        unite.AddRiga(riga, false);
    }
    applicaFine(report, definizione, unite);
}

void AccountingReportDoppia::applicaFine(ZDTabDati *report, ZDTabDati *definizione, const RigaList &righe)
{
    definizione->SetRighe(righe);
    definizione->ChiaviDaRicostruire();
    // Both tables receive the same list; it was built apart because their old rows were still
    // being read during the merge.
    report->SetRighe(righe);
    report->ChiaviDaRicostruire();
    // The user's columns to total join the period columns.
    ZelCartella *doc = m_cont->GetZelCartella();
    const CArrotonda arrotonda = doc ? doc->GetArrotonda() : CArrotonda();
    QMap<qint32, CArrotonda> &totali = m_calcolaSerie.ArrotondaContiPeriodo();
    for (qint32 ncd : m_cont->ColonneUtenteDaTotalizzare(qint32(report->GetTipoDataUnit()))) {
        // Only columns numbered below the first period column are added, and one already listed
        // keeps the rounding it has.
        if (ncd < CalcolaSeriePeriodi::NCD_INIZIALE_PRIMO && !totali.contains(ncd))
            totali.insert(ncd, arrotonda);
    }
    // Comes last, since it needs both the replaced rows and the completed list of columns.
    m_calcolaSerie.RicalcolaTotali();
}

void AccountingReportDoppia::ImpostaTieni(ZDTabDati *table, bool titoli, bool conti, bool gruppi, bool righeVuote,
                                          bool sezioni)
{
    ImpostaTieniRighe(table, titoli, conti, gruppi, righeVuote, sezioni);
}

void AccountingReportDoppia::Filtra(ZDTabDati *table)
{
    // Outside a double-entry accounting the rows stay unfiltered.
    if (table && m_cont && m_cont->IsDoppia())
        FiltraRighe(table);
}
