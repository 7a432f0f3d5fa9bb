// The journal lines of one year file: the lines of the transaction rows
// and the two steps every line passes through.
#include "zelapp/journal/jtransactionscreasinglefile.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/tipocampoconparti.h"
#include "base/data/tiporiga.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cdate.h"
#include "system/contcampo.h"
#include "system/cstringw.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/rows/tipocontidoppia.h"
#include "zelapp/rows/tipomovdoppia.h"
#include "zelapp/rows/tipoconticassa.h"
#include "zelapp/rows/tipomovcassa.h"

#include <climits>

namespace {

using JB = JournalBase;

// Transaction columns the lines read.
enum {
    NCDJ_DATA = 1010,
    NCDJ_DESCRIZIONE = 1012,
    // Accounts and Categories.
    NCDJ_BUDGET = 1035,
    NCDJ_PRECEDENTE = 1037,
    // Budget table.
    NCDJ_DATAFINE = 1060,
    NCDJ_RIPETI = 1061,
    NCDJ_IVA_IMPONIBILE = 1100,
    NCDJ_IVA_CODICE = 1111,
    NCDJ_IVA_SEGNONEGATIVO = 1124,
    // The probable contra account of a row of a multi-row transaction.
    NCDJ_CONTROPARTITAPROBABILE = 1201,
    // VAT codes table.
    NCDJ_CODIVA_CODICE = 1011,
    NCDJ_CODIVA_DESCRIZIONE = 1012
};

// The journal has columns for ten segment levels.
constexpr int JSF_LIVELLI_SEGMENTO = 10;

// A whole-number journal column: 0 leaves it empty.
void jsfSetIntero(TipoRiga &line, qint32 ncd, qint64 value)
{
    if (value == 0)
        line.CampoDatiVuota(ncd);
    else
        line.CampoDatiSetli(ncd, value);
}

// A working line is written some twenty times per line it gives: room for
// the journal columns lets it be written in place, and each stored line
// is then one block of its exact size.
constexpr int JSF_SPAZIO_LINEA = 384;
// The amount by section (JournalTransactions::CompletaAccountInfo), the one
// account fact a line keeps itself: the others are shared per account.
constexpr int JSF_SPAZIO_INFO = 32;

void jsfRiserva(TipoRiga &line)
{
    line.Valori().Reserve(line.Valori().toString().size() + JSF_SPAZIO_LINEA);
}

// The working line of each row of a list, made in one block that serves
// row after row: a fresh block per row would churn the allocator.
class JsfLineaDiLavoro
{
public:
    // The line of the row, with room.
    TipoRiga &Prendi(const TipoRiga &row)
    {
        m_line = row;
        m_spazio.AssignWithRoom(m_line.Valori(), JSF_SPAZIO_LINEA);
        std::swap(m_line.Valori(), m_spazio);
        return m_line;
    }
    // Takes the block back once the row's lines are made.
    void Rilascia() { std::swap(m_line.Valori(), m_spazio); }

private:
    TipoRiga m_line;
    ContCampo m_spazio;
};

// The text of a whole-number journal column: "" (no field) for 0.
QString jsfIntero(qint64 value)
{
    return value == 0 ? QString() : QString::number(value);
}

// Writes the fields in one pass over the line.
void jsfScriviCampi(TipoRiga &line, ContCampo::Scrittura *campi, int n)
{
    line.Valori().CampiDatiSet(campi, n);
}

// A column emptied on purpose loses its formula too (TipoRiga::
// CampoDatiVuota); writing an empty text leaves the formula.
void jsfVuotaFormula(TipoRiga &line, qint32 ncd)
{
    if (!line.Formule().IsEmpty())
        line.Formule().CampoDatiVuota(ncd);
}

} // namespace

// One account of a row as the line maker needs it.
struct JTransactionsCreaSingleFile::ContoRiga
{
    QString id;
    QString divisa;
    CStringW importo;
    CStringW importoDivisa;
    // The account as written, with its segments.
    QString testo;
};

JTransactionsCreaSingleFile::JTransactionsCreaSingleFile(ContBase *conta, JournalTransactions &journal,
                                                         const QString &siglaFile)
    : m_journal(journal), m_conta(conta), m_siglaFile(siglaFile)
    , m_soloImporti(journal.GetParam().soloImporti && !journal.GetParam().controlloSaldi)
{
}

bool JTransactionsCreaSingleFile::IncludeAccount(const QString &id) const
{
    if (id.isEmpty())
        return false;
    const std::set<QString> &filtro = m_journal.GetParam().filtroConti;
    return filtro.empty() || filtro.count(id) > 0;
}

void JTransactionsCreaSingleFile::FromTransaction(JB::ValueOrigin origin, JB::OperationType operation,
                                                  RigaList &rows)
{
    if (!m_conta)
        return;
    if (m_conta->IsDoppia())
        FromTransaction_Doppia(origin, operation, rows);
    else if (m_conta->IsCassaOSemplice())
        FromTransaction_Cassa(origin, operation, rows);
}

template <class TipoMov>
void JTransactionsCreaSingleFile::fromRighe(JB::ValueOrigin origin, JB::OperationType operation, RigaList &rows,
                                           void (JTransactionsCreaSingleFile::*maker)(JB::ValueOrigin,
                                                                                      JB::OperationType, qint64,
                                                                                      TipoRiga &, TipoMov &))
{
    // The probable groups and contra accounts of multi-row transactions
    // feed the journal columns only, which lines of amounts do not have.
    if (!m_soloImporti)
        m_conta->CampiExtraMov_Riempi();
    // The progress only shows; the caller acts on a cancellation.
    WaitToolStep progress(QString(), rows.count());
    TipoMov r;
    if (m_soloImporti) {
        // The row is only decoded: its lines take their values from the
        // record and nothing is written into it.
        m_linee.importi.reserve(int(qMin<qint64>(m_linee.importi.size() + 2 * rows.count(), INT_MAX / 2)));
        for (qint64 i = 0; i < rows.count(); ++i) {
            progress.Step();
            TipoRiga line(rows.at(i));
            (this->*maker)(origin, operation, i, line, r);
        }
        return;
    }
    // Two lines per row, three with VAT.
    m_linee.righe.reserve(m_linee.count() + 2 * rows.count());
    m_linee.origini.reserve(int(qMin<qint64>(m_linee.count() + 2 * rows.count(), INT_MAX / 2)));
    JsfLineaDiLavoro lavoro;
    for (qint64 i = 0; i < rows.count(); ++i) {
        progress.Step();
        // Read after the extra fields are refreshed: the lines share the
        // record the table keeps.
        const ContCampo origine = rows.at(i).Valori();
        m_origine = &origine;
        (this->*maker)(origin, operation, i, lavoro.Prendi(rows.at(i)), r);
        m_origine = nullptr;
        lavoro.Rilascia();
    }
}

void JTransactionsCreaSingleFile::FromTransaction_Doppia(JB::ValueOrigin origin, JB::OperationType operation,
                                                         RigaList &rows)
{
    if (m_conta && m_conta->IsDoppia())
        fromRighe<TipoMovDoppia>(origin, operation, rows, &JTransactionsCreaSingleFile::fromRigaDoppia);
}

void JTransactionsCreaSingleFile::fromRigaDoppia(JB::ValueOrigin origin, JB::OperationType operation, qint64 pos,
                                                 TipoRiga &line, TipoMovDoppia &r)
{
    ContoRiga dare;
    ContoRiga avere;
    m_conta->TipoMovBase_RiempiTipoMov(long(pos), line, &r);
    dare.id = r.ContoDare;
    dare.divisa = r.DivisaContoDare;
    dare.testo = r.ContoDareConSegmenti;
    r.GetImportoRegistraContoDare(dare.importo, dare.importoDivisa);
    avere.id = r.ContoAvere;
    avere.divisa = r.DivisaContoAvere;
    avere.testo = r.ContoAvereConSegmenti;
    r.GetImportoRegistraContoAvere(avere.importo, avere.importoDivisa);
    fromRiga(origin, operation, pos, line, r, dare, avere, r.DivisaContoIva, r.DivisaCC);
}

void JTransactionsCreaSingleFile::FromTransaction_Cassa(JB::ValueOrigin origin, JB::OperationType operation,
                                                        RigaList &rows)
{
    if (m_conta && m_conta->IsCassaOSemplice())
        fromRighe<TipoMovCassa>(origin, operation, rows, &JTransactionsCreaSingleFile::fromRigaCassa);
}

void JTransactionsCreaSingleFile::fromRigaCassa(JB::ValueOrigin origin, JB::OperationType operation, qint64 pos,
                                                TipoRiga &line, TipoMovCassa &r)
{
    // The record gives one amount per account: no currency, and no amount
    // in account currency (the account step makes it the amount outside a
    // multi-currency accounting).
    static const QString nessunaDivisa[3];
    ContoRiga conto;
    ContoRiga categoria;
    m_conta->TipoMovBase_RiempiTipoMov(long(pos), line, &r);
    conto.id = r.Conto;
    conto.testo = r.ContoSenzaCommento;
    r.GetImportoRegistraConto(conto.importo);
    categoria.id = r.Categoria;
    categoria.testo = r.CategoriaSenzaCommento;
    r.GetImportoRegistraCategoria(categoria.importo);
    fromRiga(origin, operation, pos, line, r, conto, categoria, QString(), nessunaDivisa);
}

void JTransactionsCreaSingleFile::fromRiga(JB::ValueOrigin origin, JB::OperationType operation, qint64 pos,
                                           TipoRiga &line, const TipoMovBase &record, const ContoRiga &first,
                                           const ContoRiga &second, const QString &ivaCurrency,
                                           const QString *ccCurrency)
{
    const JournalTransactionsParam &param = m_journal.GetParam();
    // Without whole lines the fields below are not written: the lines take
    // the row's origin and operation from here.
    const bool scrivi = !m_soloImporti;
    struct RigaCorrente
    {
        JTransactionsCreaSingleFile &f;
        ~RigaCorrente() { f.m_origineRiga = -1; }
    } corrente{*this};
    if (!scrivi) {
        m_origineRiga = origin;
        m_operazioneRiga = operation;
    } else {
        const QString riga = jsfIntero(pos + 1);
        const QString origine = jsfIntero(origin);
        const QString operazione = jsfIntero(operation);
        if (origine.isEmpty())
            jsfVuotaFormula(line, JB::JCValueOrigin);
        if (operazione.isEmpty())
            jsfVuotaFormula(line, JB::JCOperationType);
        ContCampo::Scrittura campi[] = {{JB::JCTransactionRowNumber, riga},
                                       {JB::JCValueOrigin, origine},
                                       {JB::JCOperationType, operazione}};
        jsfScriviCampi(line, campi, 3);
    }
    const QString contropartitaProbabile = scrivi ? line.CampoDatiGet(NCDJ_CONTROPARTITAPROBABILE) : QString();

    const bool infoIva = param.addInfoIva && !record.codIva.isEmpty();
    if (infoIva && scrivi)
        FromTransaction_VatInfo(line);

    // The cost-centre codes the account lines carry, without their prefix.
    static const QChar prefissi[3] = {QLatin1Char('.'), QLatin1Char(','), QLatin1Char(';')};
    for (int k = 0; k < 3 && scrivi; ++k) {
        QString codice = record.cc[k].id;
        if (codice.isEmpty() || !IncludeAccount(codice))
            continue;
        if (codice.startsWith(QLatin1Char('-')))
            codice.remove(0, 1);
        if (codice.startsWith(prefissi[k]))
            codice.remove(0, 1);
        line.CampoDatiSet(JB::JCC1 + k, codice);
    }

    // The two accounts of the row, each the other's contra account.
    const ContoRiga *const conti[2] = {&first, &second};
    for (int k = 0; k < 2; ++k) {
        const ContoRiga &c = *conti[k];
        if (c.id.isEmpty() || !IncludeAccount(c.id))
            continue;
        if (scrivi) {
            const QString &altro = conti[1 - k]->id;
            const QString tipo = jsfIntero(JB::AccountTypeAccount);
            ContCampo::Scrittura campi[] = {{JB::JCContraAccount, altro.isEmpty() ? contropartitaProbabile : altro},
                                           {JB::JCAccountType, tipo}};
            jsfScriviCampi(line, campi, 2);
        }
        AddJournalLine(line, c.id, c.divisa, c.importo, c.importoDivisa, c.testo);
    }

    // The VAT account: a credit on it balances the first account, a debit
    // the second. With the VAT information on, a row with a code gets its
    // line even without VAT account, for the VAT lists.
    if ((!record.contoIva.isEmpty() && IncludeAccount(record.contoIva)) || infoIva) {
        CStringW importo;
        CStringW importoDivisa;
        record.GetImportoRegistraContoIva(importo, importoDivisa);
        if (scrivi) {
            const int segno = importo.ImportoGetSign();
            QString contropartita = contropartitaProbabile;
            if (!first.id.isEmpty() && segno < 0)
                contropartita = first.id;
            else if (!second.id.isEmpty() && segno > 0)
                contropartita = second.id;
            line.CampoDatiSet(JB::JCContraAccount, contropartita);
            line.CampoDatiSet(JB::JCVatIsVatOperation, QStringLiteral("1"));
            line.CampoDatiSetli(JB::JCAccountType, JB::AccountTypeAccount);
        }
        AddJournalLine(line, record.contoIva, ivaCurrency, importo, importoDivisa, record.contoIvaUsato);
    }

    // The cost-centre lines have no contra account and carry no codes.
    if (scrivi) {
        ContCampo::Scrittura vuoti[] = {{JB::JCContraAccount, QStringView()},     {JB::JCContraAccountDes, QStringView()},
                                       {JB::JCVatIsVatOperation, QStringView()}, {JB::JCC1, QStringView()},
                                       {JB::JCC2, QStringView()},                {JB::JCC3, QStringView()}};
        for (const ContCampo::Scrittura &v : vuoti)
            jsfVuotaFormula(line, v.ncd);
        jsfScriviCampi(line, vuoti, int(sizeof(vuoti) / sizeof(vuoti[0])));
    }
    if (!param.addSeparateLineForCostCenters)
        return;
    for (int k = 0; k < 3; ++k) {
        const QString &id = record.cc[k].id;
        if (id.isEmpty() || !IncludeAccount(id))
            continue;
        CStringW importo;
        CStringW importoDivisa;
        if (k == 0)
            record.GetImportoRegistraCC1(importo, importoDivisa);
        else if (k == 1)
            record.GetImportoRegistraCC2(importo, importoDivisa);
        else
            record.GetImportoRegistraCC3(importo, importoDivisa);
        if (scrivi)
            line.CampoDatiSetli(JB::JCAccountType, k == 0 ? JB::AccountTypeCC1 : JB::AccountTypeCC2CC3);
        AddJournalLine(line, id, ccCurrency[k], importo, importoDivisa, QString());
    }
}

void JTransactionsCreaSingleFile::FromTransaction_VatInfo(TipoRiga &line)
{
    QString codice = line.CampoDatiGet(NCDJ_IVA_CODICE);
    if (codice.isEmpty())
        return;
    // Without a cost-centre character the call only removes the brackets
    // and a leading minus, and says whether there was one.
    if (AppExtention::ContabilitaTrasformaInCC(codice, QChar()))
        line.CampoDatiSet(JB::JCVatCodWithMinus, QStringLiteral("1"));
    else
        line.CampoDatiVuota(JB::JCVatCodWithMinus);
    if (codice.startsWith(QLatin1Char('-')))
        codice.remove(0, 1);
    line.CampoDatiSet(JB::JCVatCodWithoutSign, codice);

    line.CampoDatiVuota(JB::JCVatCodDescription);
    ZDTabDati *codici = m_conta ? m_conta->GetTabIvaCod() : nullptr;
    qint64 pos = -1;
    if (codici && ContBase::TrovaPrimaRiga(codici, NCDJ_CODIVA_CODICE, codice, pos)) {
        const QString descrizione = codici->GetRigaList()->at(pos).CampoDatiGet(NCDJ_CODIVA_DESCRIZIONE);
        if (!descrizione.isEmpty())
            line.CampoDatiSet(JB::JCVatCodDescription, descrizione);
    }

    const QString negativo = line.CampoDatiGet(NCDJ_IVA_SEGNONEGATIVO);
    line.CampoDatiSet(JB::JCVatSignPostedNegative, negativo);
    CStringW imponibile = line.CampoDatiGet(NCDJ_IVA_IMPONIBILE);
    if (!imponibile.isEmpty()) {
        imponibile.ImportoSetSegnoPositivo();
        if (!negativo.isEmpty())
            imponibile.ImportoSetSegnoNegativo();
        line.CampoDatiSet(JB::JCVatTaxableSignPosted, imponibile.toString());
    }
}

void JTransactionsCreaSingleFile::AddJournalLine(TipoRiga &line, const QString &account, const QString &currency,
                                                 const CStringW &amount, const CStringW &amountCurrency,
                                                 const QString &accountText)
{
    const bool multiDivisa = m_conta && m_conta->GetDatiBaseConta().MultiDivisa;
    // The text begins with the account, then the segment of each level. The journal has
    // columns for ten levels: deeper parts are not written, so that they
    // cannot reach the columns that follow the segments.
    int livelli = 0;
    QString parti[JSF_LIVELLI_SEGMENTO];
    if (m_journal.GetParam().addSegmenti && !accountText.isEmpty() && m_conta) {
        const TipoCampoConParti tipo = m_conta->GetCampoConParti();
        livelli = qMin(tipo.GetPartCount(accountText) - 1, JSF_LIVELLI_SEGMENTO);
        for (int i = 1; i <= livelli; ++i) {
            parti[i - 1] = tipo.GetPartByIndex(accountText, i);
            m_journal.AggiornaLivelloSegmentoMax(i);
        }
    }
    if (m_soloImporti) {
        aggiungiImporto(line, account, amount, multiDivisa ? amountCurrency : amount, parti, livelli);
        return;
    }
    const QString &importo = amount.toString();
    const QString &importoDivisa = (multiDivisa ? amountCurrency : amount).toString();
    // The amount goes to the debit, or without its sign to the credit.
    CStringW positivo;
    CStringW positivoDivisa;
    const bool credito = importo.startsWith(QLatin1Char('-'));
    if (credito) {
        positivo = amount;
        positivo.ImportoInvertiSegno();
        positivoDivisa = importoDivisa;
        positivoDivisa.ImportoInvertiSegno();
    }
    const QString &lato = credito ? positivo.toString() : importo;
    const QString &latoDivisa = credito ? positivoDivisa.toString() : importoDivisa;
    // The account's fields and its segments are written in one pass over
    // the line.
    ContCampo::Scrittura campi[8 + JSF_LIVELLI_SEGMENTO];
    int n = 0;
    campi[n++] = {JB::JCAccountID, account};
    campi[n++] = {JB::JCAccountCurrency, currency};
    campi[n++] = {JB::JCAmount, importo};
    campi[n++] = {JB::JCAmountCurrency, importoDivisa};
    campi[n++] = {JB::JCDebit, credito ? QStringView() : QStringView(lato)};
    campi[n++] = {JB::JCDebitCurrency, credito ? QStringView() : QStringView(latoDivisa)};
    campi[n++] = {JB::JCCredit, credito ? QStringView(lato) : QStringView()};
    campi[n++] = {JB::JCCreditCurrency, credito ? QStringView(latoDivisa) : QStringView()};
    jsfVuotaFormula(line, credito ? JB::JCDebit : JB::JCCredit);
    jsfVuotaFormula(line, credito ? JB::JCDebitCurrency : JB::JCCreditCurrency);

    for (int i = 1; i <= livelli; ++i) {
        if (!parti[i - 1].isEmpty())
            campi[n++] = {JB::JCSegment1 + i - 1, parti[i - 1]};
    }
    jsfScriviCampi(line, campi, n);
    AddJournalLine(line);
    if (livelli > 0) {
        n = 0;
        for (int i = 1; i <= livelli; ++i) {
            campi[n++] = {JB::JCSegment1 + i - 1, QStringView()};
            jsfVuotaFormula(line, JB::JCSegment1 + i - 1);
        }
        jsfScriviCampi(line, campi, n);
    }
}

void JTransactionsCreaSingleFile::AddJournalLine(TipoRiga &line)
{
    const std::set<QString> &filtro = m_journal.GetParam().filtroConti;
    if (!filtro.empty() && filtro.count(line.CampoDatiGet(JB::JCAccountID)) == 0)
        return;
    const QString data = line.CampoDatiGet(NCDJ_DATA);
    if (data.isEmpty() && line.CampoDatiGetli(JB::JCOperationType) == JB::Movement)
        m_trovatoNonDatato = true;
    const QString anno = jsfIntero(CDate::GetAnno(data));
    const QString quartale = jsfIntero(CDate::GetQuartale(data));
    const QString mese = jsfIntero(CDate::GetMese(data));
    if (anno.isEmpty())
        jsfVuotaFormula(line, JB::JCPeriodYear);
    if (quartale.isEmpty())
        jsfVuotaFormula(line, JB::JCPeriodQuarter);
    if (mese.isEmpty())
        jsfVuotaFormula(line, JB::JCPeriodMonth);
    ContCampo::Scrittura campi[] = {{JB::JCTransactionDate, data},  {JB::JCPeriodYear, anno},
                                   {JB::JCPeriodQuarter, quartale}, {JB::JCPeriodMonth, mese},
                                   {JB::JCFileOrigin, m_siglaFile}};
    jsfScriviCampi(line, campi, int(sizeof(campi) / sizeof(campi[0])));
    // The working line keeps its room; the stored line gets its own block,
    // of its exact size, or with room for the account facts when the
    // journal is to write them into its lines.
    m_linee.AddLinea(line, m_origine, m_journal.GetParam().addAccountInfo ? JSF_SPAZIO_INFO : 0);
}

void JTransactionsCreaSingleFile::aggiungiImporto(const TipoRiga &line, const QString &account,
                                                  const CStringW &amount, const CStringW &amountCurrency,
                                                  const QString *segmenti, int livelli)
{
    // What the final step and the journal columns would give the line.
    const std::set<QString> &filtro = m_journal.GetParam().filtroConti;
    if (!filtro.empty() && filtro.count(account) == 0)
        return;
    JournalImporto importo;
    importo.origine = m_origineRiga >= 0 ? m_origineRiga : qint32(line.CampoDatiGetli(JB::JCValueOrigin));
    importo.operazione = m_origineRiga >= 0 ? m_operazioneRiga : qint32(line.CampoDatiGetli(JB::JCOperationType));
    importo.data = m_testi.Prendi(line.Valori().FindText(NCDJ_DATA));
    if (importo.data.isEmpty() && importo.operazione == JB::Movement)
        m_trovatoNonDatato = true;
    importo.sigla = m_siglaFile;
    importo.conto = m_testi.Prendi(account);
    const QString &testo = amount.toString();
    if (!testo.isEmpty()) {
        importo.conImporto = true;
        importo.importoNegativo = testo.startsWith(QLatin1Char('-'));
        importo.valore = CDecimal(testo);
    }
    const QString &testoDivisa = amountCurrency.toString();
    if (!testoDivisa.isEmpty()) {
        importo.conImportoDivisa = true;
        importo.importoDivisaNegativo = testoDivisa.startsWith(QLatin1Char('-'));
        // Outside a multi-currency accounting (and on base-currency
        // accounts) the two amounts are one text: it is decoded once.
        importo.valoreDivisa = importo.conImporto && testoDivisa == testo ? importo.valore : CDecimal(testoDivisa);
    }
    for (int i = 0; i < livelli; ++i)
        importo.segmenti << segmenti[i];
    m_linee.importi.append(std::move(importo));
}

// ---------------------------------------------------------------------------
// The lines of a year file

bool JTransactionsCreaSingleFile::StartCreaListTransactions()
{
    if (!m_conta)
        return true;
    const JournalTransactionsParam &param = m_journal.GetParam();
    // Room for every line at once, so that the lines are never moved while
    // they grow; with a previous year from the Prior column, for its lines
    // too, as they join this file's lines in the journal. Room that stays
    // unused is never touched.
    const qint64 conti = m_conta->GetTabConti() ? m_conta->GetTabConti()->count() : 0;
    const qint64 categorie = m_conta->GetTabCategorie() ? m_conta->GetTabCategorie()->count() : 0;
    qint64 stima = m_linee.count() + 2 * (conti + categorie);
    if (param.addTransactions && m_conta->GetTabMov())
        stima += 2 * m_conta->GetTabMov()->count();
    if (param.addBudget) {
        const int mesi = CDate::ContaMesi(m_conta->GetDatiBaseConta().DataInizio.toString(),
                                          m_conta->GetDatiBaseConta().DataFine.toString());
        stima += (conti + categorie) * qBound(1, mesi + 1, 121);
        if (m_conta->GetTabBudget())
            stima += 24 * m_conta->GetTabBudget()->count();
    }
    if (m_soloImporti)
        m_linee.importi.reserve(int(qMin<qint64>(stima, INT_MAX / 2)));
    else
        m_linee.righe.reserve(stima);
    JournalProgress progress(4);
    if (param.addOpeningAmounts)
        FromOpeningAmounts(JB::Accounting);
    if (!progress.Step())
        return false;
    if (param.addTransactions && m_conta->GetTabMov())
        FromTransaction(JB::Accounting, JB::Movement, *m_conta->GetTabMov()->GetRigaList());
    if (!progress.Step())
        return false;
    if (param.addBudget) {
        ZDTabDati *budget = m_conta->GetTabBudget();
        bool vuoto = true;
        if (budget) {
            const RigaList &rows = *budget->GetRigaList();
            for (qint64 i = 0; i < rows.count() && vuoto; ++i)
                vuoto = rows.at(i).IsRigaVuota();
        }
        if (vuoto) {
            FromBudgetAmountsTabAccounts();
        } else {
            if (param.addBudgetAperture)
                FromOpeningAmounts(JB::Budget);
            RigaList rows;
            BudgetRepetition(budget, rows);
            Budget_RisolviFormule(rows);
        }
    }
    return progress.Step();
}

bool JTransactionsCreaSingleFile::TrovaContiDaAggiungere(const std::set<QString> &known,
                                                         std::set<QString> &ids) const
{
    bool trovato = false;
    auto aggiungi = [&](const QString &id) {
        if (!id.isEmpty() && known.count(id) == 0) {
            ids.insert(id);
            trovato = true;
        }
    };
    for (const JournalImporto &importo : m_linee.importi) {
        aggiungi(importo.conto);
        for (int level = 1; level <= qMin(int(importo.segmenti.size()), JSF_LIVELLI_SEGMENTO); ++level) {
            const QString &segmento = importo.segmenti.at(level - 1);
            if (!segmento.isEmpty())
                aggiungi(QString(level, QLatin1Char(':')) + segmento);
        }
    }
    for (qint64 i = 0; i < m_linee.count(); ++i) {
        aggiungi(m_linee.CampoDatiGet(i, JB::JCAccountID));
        for (int level = 1; level <= JSF_LIVELLI_SEGMENTO; ++level) {
            const QString segmento = m_linee.CampoDatiGet(i, JB::JCSegment1 + level - 1);
            // An accounts table writes a segment of level n as n colons
            // and the segment.
            if (!segmento.isEmpty())
                aggiungi(QString(level, QLatin1Char(':')) + segmento);
        }
    }
    return trovato;
}

qint32 JTransactionsCreaSingleFile::tipoContoLinea(const QString &id, bool prior) const
{
    const bool separati = m_journal.GetParam().addSeparateLineForCostCenters;
    switch (ContBase::GetTipoConto(id)) {
    case ContBase::TIPOCONTO_NESSUNO:
        return 0;
    case ContBase::TIPOCONTO_CONTO:
        return JB::AccountTypeAccount;
    case ContBase::TIPOCONTO_CC1:
        return separati ? JB::AccountTypeCC1 : (prior ? JB::AccountTypeAccount : 0);
    case ContBase::TIPOCONTO_CC2:
    case ContBase::TIPOCONTO_CC3:
        return separati ? JB::AccountTypeCC2CC3 : (prior ? JB::AccountTypeAccount : 0);
    default:
        // Segments: only the prior-year amounts make lines of them.
        return prior ? JB::AccountTypeAccount : 0;
    }
}

QString JTransactionsCreaSingleFile::dataInizioLinee() const
{
    const DatiSelezionaPeriodo &periodo = m_journal.GetParam().periodoComplessivo;
    if (periodo.periodoSpecificato)
        return periodo.GetDataInizio().toString();
    return m_conta ? m_conta->GetDatiBaseConta().DataInizio.toString() : QString();
}

QString JTransactionsCreaSingleFile::dataFineLinee() const
{
    const DatiSelezionaPeriodo &periodo = m_journal.GetParam().periodoComplessivo;
    if (periodo.periodoSpecificato)
        return periodo.GetDataFine().toString();
    return m_conta ? m_conta->GetDatiBaseConta().DataFine.toString() : QString();
}

// ---------------------------------------------------------------------------
// Walks over the accounts table

void JTransactionsCreaSingleFile::percorriConti(ZDTabDati *table, TipoContiBase &record, const PercorsoConti &percorso,
                                                const AggiungiConto &aggiungi)
{
    const RigaList &rows = *table->GetRigaList();
    JournalProgress progress(rows.count());
    for (qint64 i = 0; i < rows.count(); ++i) {
        if (!progress.Step() && percorso.annullabile)
            break;
        QString valore;
        if (percorso.colonna != 0) {
            // Most rows leave the column empty: they are not decoded.
            const auto testo = rows.at(i).Valori().FindText(percorso.colonna);
            if (!testo)
                continue;
            valore = testo->toString();
        }
        TipoRiga riga(rows.at(i));
        m_conta->TipoContiBase_RiempiTipoConti(table, long(i), riga, &record);
        const QString id = record.conto;
        if (!IncludeAccount(id))
            continue;
        const qint32 tipo = tipoContoLinea(id, percorso.prior);
        if (tipo != 0)
            aggiungi(id, tipo, valore);
    }
}

// ---------------------------------------------------------------------------
// Openings

void JTransactionsCreaSingleFile::FromOpeningAmounts(JB::ValueOrigin origin)
{
    if (!m_conta)
        return;
    if (m_conta->IsDoppia())
        FromOpeningAmounts_Doppia(m_conta->GetTabConti(), origin);
    else if (m_conta->IsCassaOSemplice())
        FromOpeningAmounts_Cassa(m_conta->GetTabConti(), origin);
}

void JTransactionsCreaSingleFile::fromAperture(ZDTabDati *table, JB::ValueOrigin origin, TipoContiBase &record,
                                               const AperturaDi &aperturaDi)
{
    ZelCartella *doc = m_conta->GetZelCartella();
    const QString testo = ContaText(ContaText::TXT_SALDOINIZIALE).translate(doc ? doc->LangCurrent() : nullptr);
    const QString data = dataInizioLinee();
    PercorsoConti percorso;
    percorso.annullabile = true;
    percorriConti(table, record, percorso, [&](const QString &id, qint32 tipo, const QString &) {
        Apertura a;
        if (!aperturaDi(a))
            return;
        TipoRiga line;
        jsfRiserva(line);
        jsfSetIntero(line, JB::JCValueOrigin, origin);
        jsfSetIntero(line, JB::JCOperationType, a.operazione);
        line.CampoDatiSet(NCDJ_DESCRIZIONE, testo);
        line.CampoDatiSetli(JB::JCAccountType, tipo);
        line.CampoDatiSet(NCDJ_DATA, data);
        AddJournalLine(line, id, a.divisa, a.importo, a.importoDivisa, QString());
    });
}

void JTransactionsCreaSingleFile::FromOpeningAmounts_Doppia(ZDTabDati *table, JB::ValueOrigin origin)
{
    if (!m_conta || !m_conta->IsDoppia() || !table)
        return;
    TipoContiDoppia r;
    fromAperture(table, origin, r, [&r](Apertura &a) {
        if (r.apertura.isEmpty() && r.AperturaDivisa.isEmpty())
            return false;
        // The opening of a profit-and-loss account counts as a movement.
        a.operazione = r.NrClasse == 3 || r.NrClasse == 4 ? JB::Movement : JB::Opening;
        a.divisa = r.Divisa;
        a.importo = r.apertura;
        a.importoDivisa = r.AperturaDivisa;
        return true;
    });
}

void JTransactionsCreaSingleFile::FromOpeningAmounts_Cassa(ZDTabDati *table, JB::ValueOrigin origin)
{
    if (!m_conta || !m_conta->IsCassaOSemplice() || !table)
        return;
    // The account has one opening amount and no currency of its own.
    TipoContiCassa r;
    fromAperture(table, origin, r, [&r](Apertura &a) {
        if (r.apertura.isEmpty())
            return false;
        a.operazione = JB::Opening;
        a.importo = r.apertura;
        a.importoDivisa = r.apertura;
        return true;
    });
}

// ---------------------------------------------------------------------------
// Prior-year and budget columns

QVector<ZDTabDati *> JTransactionsCreaSingleFile::tabelleConti() const
{
    QVector<ZDTabDati *> tables;
    if (!m_conta || !(m_conta->IsDoppia() || m_conta->IsCassaOSemplice()))
        return tables;
    if (m_conta->GetTabConti())
        tables << m_conta->GetTabConti();
    if (m_conta->IsCassaOSemplice() && m_conta->GetTabCategorie())
        tables << m_conta->GetTabCategorie();
    return tables;
}

void JTransactionsCreaSingleFile::fromColonna(ZDTabDati *table, qint32 colonna, bool prior,
                                              const AggiungiConto &aggiungi)
{
    if (!m_conta || !table || !(m_conta->IsDoppia() || m_conta->IsCassaOSemplice()))
        return;
    std::unique_ptr<TipoContiBase> r(m_conta->CreaTipoConti());
    if (!r)
        return;
    PercorsoConti percorso;
    percorso.colonna = colonna;
    percorso.prior = prior;
    percorriConti(table, *r, percorso, aggiungi);
}

void JTransactionsCreaSingleFile::FromPreviousAmounts(const QString &date)
{
    for (ZDTabDati *table : tabelleConti())
        FromPreviousAmounts(table, date);
}

void JTransactionsCreaSingleFile::FromPreviousAmounts(ZDTabDati *table, const QString &date)
{
    fromColonna(table, NCDJ_PRECEDENTE, true, [&](const QString &id, qint32 tipo, const QString &importo) {
        TipoRiga line;
        jsfRiserva(line);
        line.CampoDatiSet(NCDJ_DESCRIZIONE, QStringLiteral("Previous year amount"));
        line.CampoDatiSetli(JB::JCAccountType, tipo);
        line.CampoDatiSet(NCDJ_DATA, date);
        AddJournalLine(line, id, QString(), CStringW(importo), CStringW(), QString());
    });
}

void JTransactionsCreaSingleFile::FromBudgetAmountsTabAccounts()
{
    for (ZDTabDati *table : tabelleConti())
        FromBudgetAmounts(table);
}

void JTransactionsCreaSingleFile::FromBudgetAmounts(ZDTabDati *table)
{
    if (!m_conta)
        return;
    const DatiBaseConta &dati = m_conta->GetDatiBaseConta();
    const QString inizio = dataInizioLinee();
    const QString fine = dataFineLinee();
    // The months of the accounting period share the amount; a period that
    // gives none (an open or inverted accounting period) takes the months
    // of the period that dates the lines, and without any no line is made.
    int mesi = CDate::ContaMesi(dati.DataInizio.toString(), dati.DataFine.toString());
    if (mesi <= 0)
        mesi = CDate::ContaMesi(inizio, fine);
    if (mesi <= 0)
        return;
    ZelCartella *doc = m_conta->GetZelCartella();
    const CArrotonda arrotonda = doc ? doc->GetArrotonda() : dati.ArrotondaDivisaBase;
    CDecimal divisore;
    divisore.SetFromLong(mesi);
    fromColonna(table, NCDJ_BUDGET, false, [&](const QString &id, qint32 tipo, const QString &budget) {
        // q = B / m rounded; the first month takes q and what the rounding
        // left over: B - (q * m rounded).
        const CDecimal totale(budget);
        CDecimal mensile = totale;
        mensile /= divisore;
        mensile = mensile.Arrotonda(arrotonda);
        CDecimal distribuito = mensile;
        distribuito *= divisore;
        distribuito = distribuito.Arrotonda(arrotonda);
        CDecimal primo = mensile;
        primo += totale;
        primo -= distribuito;
        const CStringW importoPrimo(primo.Arrotonda(arrotonda).GetAsQString(arrotonda, false));
        const CStringW importoMensile(mensile.GetAsQString(arrotonda, false));

        TipoRiga line;
        jsfRiserva(line);
        line.CampoDatiSetli(JB::JCValueOrigin, JB::Budget);
        line.CampoDatiSet(NCDJ_DESCRIZIONE, QStringLiteral("Budget amount"));
        line.CampoDatiSetli(JB::JCAccountType, tipo);
        QString data = inizio;
        bool primaLinea = true;
        while (!data.isEmpty() && data >= inizio && data <= fine) {
            line.CampoDatiSet(NCDJ_DATA, data);
            AddJournalLine(line, id, QString(), primaLinea ? importoPrimo : importoMensile, CStringW(), QString());
            primaLinea = false;
            const QString prossima = CDate::AggiungiRipetizione(data, QStringLiteral("M"), inizio);
            if (prossima <= data)
                break;
            data = prossima;
        }
    });
}

// ---------------------------------------------------------------------------
// Budget table

void JTransactionsCreaSingleFile::BudgetRepetition(ZDTabDati *table, RigaList &rows)
{
    if (!table || !m_conta)
        return;
    const DatiSelezionaPeriodo &periodo = m_journal.GetParam().periodoComplessivo;
    const QString fine = periodo.periodoSpecificato ? periodo.GetDataFine().toString()
                                                    : m_conta->GetDatiBaseConta().DataFine.toString();
    const RigaList &source = *table->GetRigaList();
    WaitToolStep progress(QString(), source.count());
    for (qint64 p = 0; p < source.count(); ++p) {
        progress.Step();
        TipoRiga copia(source.at(p));
        const QString ripeti = copia.CampoDatiGet(NCDJ_RIPETI);
        const QString data = copia.CampoDatiGet(NCDJ_DATA);
        const QString dataFine = copia.CampoDatiGet(NCDJ_DATAFINE);
        copia.CampoDatiVuota(NCDJ_RIPETI);
        copia.CampoDatiVuota(NCDJ_DATAFINE);
        copia.CampoDatiSet(JB::JCTransactionRowNumber, QString::number(p));
        const QString limite = !dataFine.isEmpty() && dataFine < fine ? dataFine : fine;
        rows.AddRiga(copia, true);
        if (ripeti.isEmpty())
            continue;
        QString prossima = CDate::AggiungiRipetizione(data, ripeti, data);
        // Each repetition lies after the one before; a date that does not
        // move on ends the row's repetitions.
        QString ultima = data;
        while (!prossima.isEmpty() && prossima <= limite && prossima > ultima) {
            copia.CampoDatiSet(NCDJ_DATA, prossima);
            rows.AddRiga(copia, true);
            ultima = prossima;
            prossima = CDate::AggiungiRipetizione(prossima, ripeti, data);
        }
    }
    StruCampiChiaviSort chiavi;
    chiavi.SetKey(0, NCDJ_DATA);
    chiavi.SetKey(1, JB::JCTransactionRowNumber);
    rows.RigheSort(chiavi);
}

void JTransactionsCreaSingleFile::Budget_RisolviFormule(RigaList &rows)
{
    if (!m_conta)
        return;
    const bool doppia = m_conta->IsDoppia();
    if (!doppia && !m_conta->IsCassaOSemplice())
        return;
    TipoMovDoppia recordDoppia;
    TipoMovCassa recordCassa;
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoRiga riga(rows.at(i));
        // The type computes the row as an edited transaction; a type that
        // makes no budget lines answers false.
        if (!m_conta->Budget_CalcolaRiga(riga, i))
            return;
        rows.RigaSet(i, riga);
        // The lines share the computed row as it is stored in rows.
        const ContCampo origine = riga.Valori();
        m_origine = &origine;
        jsfRiserva(riga);
        // The row alone, as the first row of its list.
        if (doppia)
            fromRigaDoppia(JB::Budget, JB::Movement, 0, riga, recordDoppia);
        else
            fromRigaCassa(JB::Budget, JB::Movement, 0, riga, recordCassa);
        m_origine = nullptr;
    }
}
