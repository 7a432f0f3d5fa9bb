/*
 * Builds the Italian VAT journal as a table of its own: the whole journal is generated, its VAT
 * lines are copied to a new table, and Italian columns for register, protocol number, amounts by
 * kind and customer or supplier data are appended and filled. Calcola drives the run, and its
 * order matters: rows first, then column definitions, then values, then the view that shows them.
 * The fill derives most values from the VAT code's group and from the account judged to be the
 * customer, with account lookups shared through an index that lives only during the fill. Counting
 * lines by period reads the finished table.
 */
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"

#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "system/contcampo.h"
#include "system/cstringw.h"
#include "system/errcdset.h"
#include "zelapp/accounting/colonneconta.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/reportivaitalia_text.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QVector>

#include <optional>

namespace {

using JB = JournalBase;
using E = ElencoRegistrazioniIvaItalia;

// Columns of the journal line (the transaction's and the journal's) and of
// the accounts and VAT codes tables read here.
enum : qint32 {
    // The numbers are only meaningful together with their table: 1012 is the description both in a
    // journal line and in an account, and 1011 is the id in the accounts as well as in the VAT
    // codes. Use the constant that belongs to the table being read.
    NCD_DESCRIPTION = 1012,
    NCD_DATE = 1010,
    NCD_CC1 = 1020,
    NCD_CC2 = 1021,
    NCD_CC3 = 1022,
    NCD_VATTAXABLE = 1100,
    NCD_VATAMOUNT = 1115,
    NCD_VATNUMBER = 1118,
    NCD_VATCONTRAACCOUNT = 1123,
    NCD_VATNONDEDUCTIBLE = 1126,
    NCD_PROBABLEINDEXGROUP = 1200,
    NCD_ACCOUNTDEBIT = 1350,
    NCD_ACCOUNTCREDIT = 1351,
    NCD_ACCOUNTDEBITDES = 1356,
    NCD_ACCOUNTCREDITDES = 1357,
    NCD_CONTI_ID = 1011,
    NCD_CONTI_DESCRIPTION = 1012,
    NCD_CONTI_VATNUMBER = 1040,
    NCD_CONTI_FISCALNUMBER = 1041,
    NCD_CONTI_COUNTRYCODE = 1117,
    NCD_IVACOD_ID = 1011,
    NCD_IVACOD_GR = 1013,
    NCD_IVACOD_VATRATE = 1016,
    NCD_IVACOD_GR1 = 1022
};

// The columns the "Complete" view shows besides the 32 Italian ones.
const qint32 kColonneVistaCompleta[] = {1010, 1015, 1018, 1011, 1019, 1012, 1111, 1110, 1112, 1119, 1100,
                                        1115, 1114, 1120, 1116, 1126, 1117, 1118, 1200, 1123,
                                        JB::JCAccountID, JB::JCAccountDes, JB::JCAccountCurrency,
                                        JB::JCAmountCurrency, JB::JCAmount, JB::JCVatIsVatOperation,
                                        JB::JCVatCodWithoutSign, JB::JCVatCodDescription, JB::JCVatCodWithMinus,
                                        JB::JCVatSignPostedNegative, JB::JCVatTaxableSignPosted};

// Tells amount columns from the others by two ranges of ids, so it depends on the order of the CD_
// constants. A column inserted inside either range becomes an amount in CampiIvaAggiungi, with
// amount checks applied to what the fill writes there.
bool colonnaImporto(qint32 ncd)
{
    return (ncd >= E::CD_AMOUNTLORDO && ncd <= E::CD_NVAP_AMOUNTNONESPOSTO)
        || (ncd >= E::CD_CRAMOUNT && ncd <= E::CD_CORR_TOTALEGIORNALIERO);
}

// What the VAT group selects, by its first matching prefix: the amount
// column of the taxable amount and its twin for variation notes of earlier
// years (0 for none).
struct EffettoGruppo
{
    // When this stays false the fill replaces the register name with an error text and writes no
    // amount by kind.
    bool riconosciuto = false;
    bool esenteDaImporto = false; // "-ED": taxable written as "0"
    qint32 colonna = 0;
    qint32 colonnaNvap = 0;
};

// Matches the start of the group, case included, so "V-IM-22" selects the taxable amount column
// while "V-XX" matches nothing and comes back with the defaults.
EffettoGruppo effettoGruppo(const QString &gr)
{
    struct Regola
    {
        const char *prefisso;
        qint32 colonna;
        qint32 colonnaNvap;
        bool esente;
    };
    // No prefix here begins another one, so the order is free today; a longer prefix such as "C-X"
    // would have to stand before "C" to be reached. Rows with column 0 are still recognised: their
    // lines get a register and a protocol number but no amount by kind.
    static const Regola regole[] = {
        {"V-IM", E::CD_AMOUNTIMPONIBILE, E::CD_NVAP_AMOUNTIMPONIBILE, false},
        {"A-IM", E::CD_AMOUNTIMPONIBILE, E::CD_NVAP_AMOUNTIMPONIBILE, false},
        {"C", E::CD_AMOUNTIMPONIBILE, E::CD_NVAP_AMOUNTIMPONIBILE, false},
        {"V-NI", E::CD_AMOUNTNONIMPONIBILE, E::CD_NVAP_AMOUNTNONIMPONIBILE, false},
        {"A-NI", E::CD_AMOUNTNONIMPONIBILE, E::CD_NVAP_AMOUNTNONIMPONIBILE, false},
        {"V-ES", E::CD_AMOUNTESENTE, E::CD_NVAP_AMOUNTESENTE, false},
        {"A-ES", E::CD_AMOUNTESENTE, E::CD_NVAP_AMOUNTESENTE, false},
        {"V-NE", E::CD_AMOUNTNONESPOSTO, E::CD_NVAP_AMOUNTNONESPOSTO, false},
        {"A-NE", E::CD_AMOUNTNONESPOSTO, E::CD_NVAP_AMOUNTNONESPOSTO, false},
        {"V-FC", 0, 0, false},
        {"A-FC", 0, 0, false},
        {"L", 0, 0, false},
        {"V-ED", E::CD_AMOUNTIMPONIBILE, 0, true},
        {"A-ED", E::CD_AMOUNTIMPONIBILE, 0, true},
    };
    EffettoGruppo out;
    for (const Regola &r : regole) {
        if (gr.startsWith(QLatin1String(r.prefisso))) {
            out.riconosciuto = true;
            out.esenteDaImporto = r.esente;
            out.colonna = r.colonna;
            out.colonnaNvap = r.colonnaNvap;
            break;
        }
    }
    return out;
}

// The protocol number of one register and the transaction index of its
// last numbered line (none before its first).
struct Protocollo
{
    qint64 numero = 0;
    // Optional rather than an empty string, because a line may carry an empty index: the first
    // line of a register must count as new even then, and receive number 1 instead of 0.
    std::optional<QString> ultimoIndice;
};

} // namespace

// These texts are stored in the table's cells and ContaRighePeriodo compares them exactly, so they
// are data and not captions to be translated.
const char *const ElencoRegistrazioniIvaItalia::REGISTRO_VENDITE = "Vendite";
const char *const ElencoRegistrazioniIvaItalia::REGISTRO_CORRISPETTIVI = "Corrispettivi";
const char *const ElencoRegistrazioniIvaItalia::REGISTRO_ACQUISTI = "Acquisti";
const char *const ElencoRegistrazioniIvaItalia::REGISTRO_LIQUIDAZIONI = "Liquidazioni";
const char *const ElencoRegistrazioniIvaItalia::TIPOLOGIA_CLIENTE = "C";
const char *const ElencoRegistrazioniIvaItalia::TIPOLOGIA_FORNITORE = "F";

// Only the address of the taxpayer record is kept, so the record must outlive this object. Changes
// made to it later are seen by the next fill.
ElencoRegistrazioniIvaItalia::ElencoRegistrazioniIvaItalia(ContBase *conta, const DatiContribuente &datiContribuente)
    : m_conta(conta), m_datiContribuente(&datiContribuente), m_journal(conta)
{
}

ElencoRegistrazioniIvaItalia::~ElencoRegistrazioniIvaItalia() = default;

ZDTabDati *ElencoRegistrazioniIvaItalia::GetTabDati() const
{
    return m_tabDati.data();
}

// Runs the complete build and can be repeated, each run starting from a cleared journal. It
// returns false without accounting data, when the journal build does not complete, or when no
// journal table can be made.
bool ElencoRegistrazioniIvaItalia::Calcola()
{
    if (!m_conta)
        return false;
    WaitToolStep progress(AppMsg(AppMsg::RICALCOLOINCORSO), 2);

    m_journal.Clear();
    JournalTransactionsParam &options = m_journal.GetParam();
    options.addOpeningAmounts = true;
    options.addTransactions = true;
    options.addInfoIva = true;
    options.addBudget = false;
    options.addAccountInfo = true;
    // A cancelled build leaves a shortened journal; a table made from it
    // would print as a complete register, so the old table stays.
    if (!JTransactionsCrea(m_conta, m_journal).Start())
        return false;
    progress.Step();

    if (!CreaTabella())
        return false;
    // The tables hold every line now and nothing reads the journal's own
    // lines again: kept, they would be a third copy of the journal through
    // every register and list. Released here, before the Italian columns
    // are written, their room serves the rows those columns rewrite. The
    // journal's settings and account data stay.
    m_journal.GetLinee() = JournalLinee();
    if (ZDTabDati *table = GetTabDati()) {
        // The two notifications enclose all the writing, because the fill stores rows without
        // notifying each cell. The columns must be added before the fill, which drops any value
        // whose column has no definition, and the view comes last because it is made from the
        // table's column list.
        table->NotifyViewBeginResetTable();
        CampiIvaAggiungi();
        if (m_conta->IsDoppia())
            CampiIvaRiempi_Doppia();
        CreaVisteBase();
        table->NotifyViewEndResetTable(false);
    }
    progress.Step();
    progress.Riuscito();
    return true;
}

bool ElencoRegistrazioniIvaItalia::CreaTabella()
{
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    // The rows of the last table go before the journal is shown whole,
    // where the journal table can be made (the table would be emptied for
    // its copy anyway): kept until then, they would stand beside the new
    // journal table at the run's highest point.
    if (doc && m_conta->GetTabMov()) {
        ZDTabDati *vecchia = doc->GetTabDati(TAB_GIORNALEITALIA);
        if (vecchia && vecchia->count() > 0)
            vecchia->RigheDelete(0, vecchia->count());
    }
    // The journal table has to exist before the next step, which names it as the source of the
    // copy.
    ZDTabDati *journal = m_journal.CreateDataUnitFromJournal();
    if (!journal)
        return false;
    m_tabDati = doc ? doc->CreateTabDatiCopia(TAB_GIORNALEITALIA, JB::TAB_JOURNAL) : nullptr;
    if (ZDTabDati *table = GetTabDati()) {
        table->SetCopiaDi(TAB_GIORNALEITALIA);
        table->SetName(TipoNomeCampoCrea(ReportIvaItaliaText(ReportIvaItaliaText::CAPTION_GIORNALEITALIA),
                                         doc->LangCurrent()));
        table->SetOrdine(NUMERO_ORDINE_TABELLA);
    }
    PassaMovimenti(*journal->GetRigaList());
    return true;
}

// Replaces all rows of the Italian table with the journal lines flagged "1" as VAT operations,
// keeping their order. That order later decides the protocol numbers. Lines without VAT never
// reach the table, so no later step has to test for them.
bool ElencoRegistrazioniIvaItalia::PassaMovimenti(RigaList &righe)
{
    ZDTabDati *table = GetTabDati();
    if (!table)
        return false;
    RigaList rows;
    for (qint64 i = 0; i < righe.count(); ++i) {
        const TipoRiga &row = righe.at(i);
        if (row.CampoDatiGet(JB::JCVatIsVatOperation) == QLatin1String("1"))
            rows.AddRiga(row, true);
    }
    table->NotifyViewBeginResetTable();
    table->SetRighe(rows);
    table->ChiaviDaRicostruire();
    table->NotifyViewEndResetTable();
    return true;
}

// Appends one column for each id from CD_PRIMA to CD_ULTIMA after the journal's own columns. The
// work is done on a copy of the view list, so nothing reaches the table until SetVisteList at the
// end.
bool ElencoRegistrazioniIvaItalia::CampiIvaAggiungi()
{
    ZDTabDati *table = GetTabDati();
    if (!table)
        return false;
    const ZelCartella *doc = table->GetZelCartella();
    const LangModule *lang = doc ? doc->LangCurrent() : nullptr;
    TipoDefCampo numero(TVC_Numero);
    numero.SetValMin(QStringLiteral("0"));
    TipoDefCampo importo(TVC_Importo);
    if (doc)
        importo.arrotonda = doc->GetArrotonda();
    const TipoDefCampo testo(TVC_Testo);

    TipoVisteList views = table->GetVisteList();
    ColonnaList &def = views.definizioneColonne;
    for (qint32 ncd = CD_PRIMA; ncd <= CD_ULTIMA; ++ncd) {
        // Captions are found by position: CD_PRIMA takes text 1, CD_PRIMA + 2 takes text 3. A
        // column added in the middle needs its text at the same place, or all later captions
        // shift.
        const auto id = ReportIvaItaliaText::TextId(ncd - CD_PRIMA + 1);
        const TipoDefCampo &campo = ncd == CD_PROGREGISTRO ? numero : colonnaImporto(ncd) ? importo : testo;
        const double width = ncd == CD_ACCOUNTCUSTOMERTYPE ? 100 : 250;
        def.ColonnaInsertAt(TipoColonna(TipoNomeCampoCrea(ReportIvaItaliaText(id), lang), ncd, campo, width),
                            def.count());
    }
    table->SetVisteList(views);
    return true;
}

// Chooses the fill by kind of accounting and returns false when it is neither kind. The
// double-entry fill writes rows without notifying each cell, so a caller coming through here must
// announce the table reset itself, as Calcola does.
bool ElencoRegistrazioniIvaItalia::CampiIvaRiempi()
{
    if (!m_conta)
        return false;
    if (m_conta->IsDoppia())
        return CampiIvaRiempi_Doppia();
    if (m_conta->IsCassaOSemplice())
        return CampiIvaRiempi_Semplice();
    return false;
}

bool ElencoRegistrazioniIvaItalia::CampiIvaRiempi_Semplice()
{
    return true;
}

// Sets the customer account of a single row. When no candidate qualifies, the cell keeps what it
// had instead of being emptied.
void ElencoRegistrazioniIvaItalia::SetColAccountCustomer(long riga)
{
    ZDTabDati *table = GetTabDati();
    TipoRiga row;
    if (!m_conta || !table || !table->RigaGet(riga, row))
        return;
    const QString conto = ScegliContoCliente(row);
    if (!conto.isEmpty())
        table->CampoDatiSet(riga, CD_ACCOUNTCUSTOMER, conto);
}

// Returns the first candidate that ContoCliente accepts, or an empty string. In double entry the
// order is debit, credit, the three cost centres, then the contra account: with a bank account in
// debit and an account with a VAT number in credit, the credit account is chosen; if both qualify,
// debit wins.
QString ElencoRegistrazioniIvaItalia::ScegliContoCliente(const TipoRiga &row)
{
    if (!m_conta)
        return QString();
    const qint32 primo = m_conta->IsDoppia() ? NCD_ACCOUNTDEBIT : NCD_ACCOUNTCREDITDES;
    const qint32 secondo = m_conta->IsDoppia() ? NCD_ACCOUNTCREDIT : NCD_ACCOUNTDEBIT;
    for (qint32 ncd : {primo, secondo, qint32(NCD_CC1), qint32(NCD_CC2), qint32(NCD_CC3), qint32(JB::JCContraAccount)}) {
        const QString conto = row.CampoDatiGet(ncd);
        if (ContoCliente(conto))
            return conto;
    }
    return QString();
}

// For each row it picks the customer account, classifies the line by the group of its VAT code,
// numbers it within its register and adds the account's data. The two parts are independent: a
// line with an unknown code still gets account data, and a line with no account still gets its
// register. Returns false when the accounting has no VAT.
bool ElencoRegistrazioniIvaItalia::CampiIvaRiempi_Doppia()
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_conta || !m_conta->GetDatiBaseConta().ConIva)
        return false;
    ZelCartella *doc = table->GetZelCartella();
    const CArrotonda arrotonda = doc ? doc->GetArrotonda() : m_conta->GetDatiBaseConta().ArrotondaDivisaBase;
    const auto somma = [&arrotonda](const QString &a, const QString &b) {
        CStringW s(a);
        s.ImportoAddiziona(CStringW(b), arrotonda);
        return s.toString();
    };
    // The VAT codes by code, first row of a code winning as in the
    // accounting's own lookup: the journal line carries the code its
    // transaction row was decoded with (JCVatCodWithoutSign), so one index
    // built here replaces decoding every transaction row again, which would
    // cost as much as the rest of the fill.
    ZDTabDati *codici = m_conta->GetTabIvaCod();
    QHash<QString, qint64> indiceCodici;
    if (codici) {
        const RigaList &righeCodici = *codici->GetRigaList();
        for (qint64 k = 0; k < righeCodici.count(); ++k) {
            const QString id = righeCodici.at(k).CampoDatiGet(NCD_IVACOD_ID);
            if (!id.isEmpty() && !indiceCodici.contains(id))
                indiceCodici.insert(id, k);
        }
    }

    // Looks unused until the account data is read below, but its constructor also registers it
    // with this object, so the ContoCliente calls made by ScegliContoCliente go through it from
    // here on. It must stay alive for the whole loop.
    IndiceConti indice(*this);
    // One counter for each register name, starting afresh with every fill.
    QMap<QString, Protocollo> protocolli;
    const QString cliente = QLatin1String(TIPOLOGIA_CLIENTE);

    // The values are checked as the table checks a written cell (an amount
    // of zero is stored empty) and each row is rewritten once, in one walk
    // of its fields, inside the reset the caller announced, instead of one
    // notified write per cell.
    QHash<qint32, TipoDefCampo> definizioni;
    for (const TipoColonna &c : table->GetColonnaList().Colonne())
        definizioni.insert(c.nrCampoDati, c.defCampo);
    TipoRiga row;
    QVector<QPair<qint32, QString>> scritture;
    QVector<ContCampo::Scrittura> campi;
    // Queues a value for the current row; row itself is unchanged until salva, so later reads in
    // the same pass still see the old cells. The check receives a copy because it may rewrite the
    // value. An undefined column or a refused value is skipped silently.
    const auto scrivi = [&definizioni, &scritture](qint32 ncd, const QString &text) {
        const auto def = definizioni.constFind(ncd);
        if (def == definizioni.constEnd())
            return;
        QString value = text;
        if (def->TestaValore(value) == ERRCDSET_OK)
            scritture.append(qMakePair(ncd, value));
    };
    // Writes the queued values into the row and stores it. The entries in campi only view the
    // strings held in scritture, so that list must not change before CampiDatiSet is done. Every
    // path through the loop has to end here, otherwise the queue would spill into the next row.
    const auto salva = [&](qint64 i) {
        campi.resize(scritture.size());
        for (int k = 0; k < scritture.size(); ++k)
            campi[k] = ContCampo::Scrittura{scritture.at(k).first, QStringView(scritture.at(k).second)};
        row.Valori().CampiDatiSet(campi.data(), campi.size());
        table->RigaSet(i, row);
        scritture.clear();
    };

    for (qint64 i = 0; i < table->count(); ++i) {
        table->RigaGet(i, row);
        const QString scelto = ScegliContoCliente(row);
        if (!scelto.isEmpty())
            scrivi(CD_ACCOUNTCUSTOMER, scelto);
        // When no candidate qualifies, an account already present in the customer column is used
        // for the rest of the row.
        const QString conto = scelto.isEmpty() ? row.CampoDatiGet(CD_ACCOUNTCUSTOMER) : scelto;
        const QString dare = row.CampoDatiGet(NCD_ACCOUNTDEBIT);
        const QString avere = row.CampoDatiGet(NCD_ACCOUNTCREDIT);
        const QString descrizione = row.CampoDatiGet(NCD_DESCRIPTION);
        const QString indiceGruppo = row.CampoDatiGet(NCD_PROBABLEINDEXGROUP);
        const QString contropartitaIva = row.CampoDatiGet(NCD_VATCONTRAACCOUNT);
        const QString imponibile = row.CampoDatiGet(JB::JCVatTaxableSignPosted);
        const QString iva = row.CampoDatiGet(NCD_VATAMOUNT);
        const QString codice = row.CampoDatiGet(JB::JCVatCodWithoutSign);
        const qint64 conMeno = row.CampoDatiGetli(JB::JCVatCodWithMinus);
        const qint64 codiceRiga = indiceCodici.value(codice, -1);

        // Gross is the taxable amount plus VAT: 100.00 and 22.00 give 122.00. The receipts columns
        // reuse this figure.
        const QString lordo = somma(imponibile, iva);
        scrivi(CD_AMOUNTLORDO, lordo);

        if (!codice.isEmpty() && codiceRiga >= 0 && codici) {
            QString gr, gr1, aliquota;
            codici->CampoDatiGet(codiceRiga, NCD_IVACOD_GR, gr);
            codici->CampoDatiGet(codiceRiga, NCD_IVACOD_GR1, gr1);
            codici->CampoDatiGet(codiceRiga, NCD_IVACOD_VATRATE, aliquota);
            scrivi(CD_GRIVA, gr);
            scrivi(CD_GR1IVA, gr1);
            scrivi(CD_PERCIVAASSOLUTO, aliquota.isEmpty() ? QStringLiteral("0.00") : aliquota);

            QString registro;
            QString tipologia;
            // The first letter of the group alone picks the register; an empty group yields a null
            // character and falls to the default, leaving the line without register or number.
            // Receipts are marked as customer lines only when an account is known, and settlements
            // get no type.
            switch (gr.isEmpty() ? QChar().unicode() : gr.at(0).unicode()) {
            case 'V':
                registro = QLatin1String(REGISTRO_VENDITE);
                tipologia = cliente;
                break;
            case 'C':
                registro = QLatin1String(REGISTRO_CORRISPETTIVI);
                if (!conto.isEmpty())
                    tipologia = cliente;
                break;
            case 'A':
                registro = QLatin1String(REGISTRO_ACQUISTI);
                tipologia = QLatin1String(TIPOLOGIA_FORNITORE);
                break;
            case 'L':
                registro = QLatin1String(REGISTRO_LIQUIDAZIONI);
                break;
            default:
                break;
            }
            if (!tipologia.isEmpty())
                scrivi(CD_ACCOUNTCUSTOMERTYPE, tipologia);

            if (!registro.isEmpty()) {
                const EffettoGruppo effetto = effettoGruppo(gr);
                // The journal's own taxable column is overwritten too. The gross amount was
                // computed earlier from the original figure and is not affected.
                if (effetto.esenteDaImporto) {
                    scrivi(effetto.colonna, QStringLiteral("0"));
                    scrivi(NCD_VATTAXABLE, QStringLiteral("0"));
                } else if (effetto.colonna > 0) {
                    scrivi(effetto.colonna, imponibile);
                }
                // The name changes before the counter is looked up, so a line with group "V-XX"
                // goes to "Errore GR: V-XX" with numbering of its own and uses up no number of the
                // sales register.
                if (!effetto.riconosciuto)
                    registro = QStringLiteral("Errore GR: ") + gr;
                scrivi(CD_REGISTRO, registro);

                Protocollo &p = protocolli[registro];
                // Neighbouring lines of a register with the same index group share one number.
                // Groups 7, 7, 8, 7 give 1, 1, 2, 3: only the register's previous line is
                // compared, so a group that returns later gets a new number. Lines of other
                // registers in between do not matter.
                if (!p.ultimoIndice || *p.ultimoIndice != indiceGruppo)
                    ++p.numero;
                p.ultimoIndice = indiceGruppo;
                scrivi(CD_PROGREGISTRO, p.numero > 0 ? QString::number(p.numero) : QString());

                if (effetto.riconosciuto) {
                    QString nota;
                    if (conMeno != 0)
                        nota = QStringLiteral("NV");
                    // Tested after the minus sign so that a mark in the description takes
                    // precedence over "NV".
                    if (descrizione.contains(QLatin1String("#NV#")) || descrizione.contains(QLatin1String("#NVAP#")))
                        nota = QStringLiteral("NVAP");
                    scrivi(CD_NOTADIVARIAZIONE, nota);
                    if (nota == QLatin1String("NVAP") && effetto.colonnaNvap > 0) {
                        scrivi(effetto.colonnaNvap, imponibile);
                        if (effetto.colonnaNvap == CD_NVAP_AMOUNTIMPONIBILE)
                            scrivi(CD_NVAP_AMOUNTLORDO, iva);
                    }
                    // The VAT contra account decides here, not the register, so any line with a
                    // recognised group can feed a receipts column. The gross amount goes both to
                    // the column of that account and to the daily total.
                    const int corrispettivo =
                        m_datiContribuente ? m_datiContribuente->GetCampoCorrispettivo(contropartitaIva) : -1;
                    if (corrispettivo > 0) {
                        scrivi(corrispettivo, lordo);
                        scrivi(CD_CORR_TOTALEGIORNALIERO, lordo);
                    }
                }
            }
        }

        // Without an account there is nothing more to add, but the register and amounts queued
        // above still have to be stored.
        if (conto.isEmpty()) {
            salva(i);
            continue;
        }
        const DatiConto dati = indice.Leggi(conto);
        scrivi(NCD_VATNUMBER, dati.partitaIva);
        scrivi(CD_FISCALNUMBER, dati.codiceFiscale);
        scrivi(CD_ACCOUNTCUSTOMERDES, dati.descrizione);
        scrivi(CD_CUSTOMERHEADER, Intestazione(dati));
        // The contra account is the other side of the entry. With debit 1100 and credit 3000,
        // customer 1100 gives 3000 and customer 3000 gives 1100. When the customer came from
        // elsewhere, such as a cost centre, debit is taken, or credit if debit is empty.
        if (conto == dare) {
            scrivi(CD_CRCONTRAACCOUNT, avere);
            scrivi(CD_CRCONTRAACCOUNTDES, row.CampoDatiGet(NCD_ACCOUNTCREDITDES));
        } else if (!dare.isEmpty() || conto == avere) {
            scrivi(CD_CRCONTRAACCOUNT, dare);
            scrivi(CD_CRCONTRAACCOUNTDES, row.CampoDatiGet(NCD_ACCOUNTDEBITDES));
        } else {
            scrivi(CD_CRCONTRAACCOUNT, avere);
            scrivi(CD_CRCONTRAACCOUNTDES, row.CampoDatiGet(NCD_ACCOUNTCREDITDES));
        }
        // Taxable amount plus the VAT that cannot be deducted: 100.00 with 8.80 not deductible
        // gives 108.80, whatever the full VAT was.
        scrivi(CD_CRAMOUNT, somma(imponibile, row.CampoDatiGet(NCD_VATNONDEDUCTIBLE)));
        salva(i);
    }
    return true;
}

// Joins the description with the tax numbers that are present, for example "Cliente ( Partita IVA:
// 123 )". With neither number the description stands alone, without empty brackets.
QString ElencoRegistrazioniIvaItalia::Intestazione(const DatiConto &conto)
{
    QString out = conto.descrizione;
    if (conto.partitaIva.isEmpty() && conto.codiceFiscale.isEmpty())
        return out;
    out += QStringLiteral(" (");
    if (!conto.partitaIva.isEmpty())
        out += QStringLiteral(" Partita IVA: ") + conto.partitaIva;
    if (!conto.codiceFiscale.isEmpty())
        out += QStringLiteral(" Codice fiscale: ") + conto.codiceFiscale;
    out += QStringLiteral(" )");
    return out;
}

// Replaces the table's views with a single one, so it must run after the Italian columns have been
// added. The title row setting is copied over explicitly because the new list starts from its
// defaults.
bool ElencoRegistrazioniIvaItalia::CreaVisteBase()
{
    ZDTabDati *table = GetTabDati();
    if (!table)
        return false;
    const ZelCartella *doc = table->GetZelCartella();
    ColonnaList vista = ColonneConta::vista(table->GetColonnaList(), NUMERO_VISTA_COMPLETA,
                                            AppText(AppText::NOMEVISTACOMPLETA), doc ? doc->LangCurrent() : nullptr);
    // Everything is hidden first, so that only the columns named in the two loops below are shown,
    // whatever was visible before.
    vista.SetAllColonneNonVisibili();
    for (qint32 ncd : kColonneVistaCompleta)
        vista.NcdSetVisibile(ncd, true);
    for (qint32 ncd = CD_PRIMA; ncd <= CD_ULTIMA; ++ncd)
        vista.NcdSetVisibile(ncd, true);
    TipoVisteList views;
    views.SetNrRigheAltTitCol(table->GetVisteList().GetNrRigheAltTitCol());
    views.ColonnaListSet(vista);
    views.SetDefaultNrVista(NUMERO_VISTA_COMPLETA);
    table->SetVisteList(views);
    table->NotifyViewResetTable();
    return true;
}

// ---------------------------------------------------------------------------
// Accounts

ElencoRegistrazioniIvaItalia::DatiConto ElencoRegistrazioniIvaItalia::LeggiConto(const QString &conto) const
{
    // An empty or unknown account returns this record as it is, with trovato false and empty
    // texts. Callers can use the fields without checking, and IsCliente then answers false.
    DatiConto out;
    qint32 tableId = 0;
    qint64 row = -1;
    if (conto.isEmpty() || !m_conta || !m_conta->TrovaContoTabContoID(conto, tableId, row))
        return out;
    const ZDTabDati *table = m_conta->GetTabConto(tableId);
    if (!table)
        return out;
    out.trovato = true;
    table->CampoDatiGet(row, NCD_CONTI_DESCRIPTION, out.descrizione);
    table->CampoDatiGet(row, NCD_CONTI_VATNUMBER, out.partitaIva);
    table->CampoDatiGet(row, NCD_CONTI_FISCALNUMBER, out.codiceFiscale);
    table->CampoDatiGet(row, NCD_CONTI_COUNTRYCODE, out.codicePaese);
    return out;
}

// One filled field is enough, so an account with nothing but a country code qualifies while one
// with none of the three does not. Suppliers qualify as well: nothing here tells the two apart.
bool ElencoRegistrazioniIvaItalia::DatiConto::IsCliente() const
{
    return trovato && (!partitaIva.isEmpty() || !codiceFiscale.isEmpty() || !codicePaese.isEmpty());
}

// Gives the same answer with or without the index, which only saves repeated searches while a fill
// is running.
bool ElencoRegistrazioniIvaItalia::ContoCliente(const QString &conto)
{
    if (m_indice)
        return m_indice->Leggi(conto).IsCliente();
    return LeggiConto(conto).IsCliente();
}

// Registers itself with the list for as long as it lives. Only one may exist at a time for a list,
// since the destructor clears the pointer instead of restoring an earlier index.
ElencoRegistrazioniIvaItalia::IndiceConti::IndiceConti(ElencoRegistrazioniIvaItalia &elenco)
    : m_elenco(elenco)
{
    m_elenco.m_indice = this;
}

ElencoRegistrazioniIvaItalia::IndiceConti::~IndiceConti()
{
    m_elenco.m_indice = nullptr;
}

// Each account is searched once and failed searches are remembered too, including the one for an
// empty account. Changes to the accounts are not noticed while the index lives. The result is a
// copy, so later insertions cannot invalidate it.
ElencoRegistrazioniIvaItalia::DatiConto ElencoRegistrazioniIvaItalia::IndiceConti::Leggi(const QString &conto)
{
    auto it = m_conti.constFind(conto);
    if (it == m_conti.constEnd())
        it = m_conti.insert(conto, m_elenco.LeggiConto(conto));
    return it.value();
}

// ---------------------------------------------------------------------------

int ElencoRegistrazioniIvaItalia::ContaRighePeriodo(const DatiSelezionaPeriodo &periodo, const QString &registro)
{
    const ZDTabDati *table = GetTabDati();
    if (!table)
        return 0;
    // An empty registro counts every line in the period, including those with no register or an
    // error text. Otherwise the name must match exactly, so "Vendite" leaves out lines stored as
    // "Errore GR: V-XX".
    int n = 0;
    const RigaList &rows = *table->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        if (!periodo.DataEntro_Periodo(row.CampoDatiGet(NCD_DATE)))
            continue;
        if (registro.isEmpty() || row.CampoDatiGet(CD_REGISTRO) == registro)
            ++n;
    }
    return n;
}
