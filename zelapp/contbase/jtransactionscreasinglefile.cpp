// The journal lines of one year file: the lines of the transaction rows
// and the two steps every line passes through.
#include "zelapp/contbase/jtransactionscreasinglefile.h"

#include "base/common/waittool.h"
#include "base/data/tipocampoconparti.h"
#include "base/data/tiporiga.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "system/cdate.h"
#include "system/cstringw.h"
#include "zelapp/contbase/contbase.h"
#include "zelapp/doppiaba/tipomovdoppia.h"
#include "zelapp/zelcassa/tipomovcassa.h"

namespace {

using JB = JournalBase;

// Transaction columns the lines read.
enum {
    NCDJ_DATA = 1010,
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
    // Clearing instead of skipping matters because the line is a copy of a row and is used again
    // for the next account: a value left in the cell would otherwise stay.
    if (value == 0)
        line.CampoDatiVuota(ncd);
    else
        line.CampoDatiSetli(ncd, value);
}

bool jsfNegativo(const CStringW &amount)
{
    // The sign is read from the text, so an empty or zero amount without a minus counts as not
    // negative and ends on the debit side.
    return amount.toString().startsWith(QLatin1Char('-'));
}

} // namespace

// One account of a row as the line maker needs it.
struct JTransactionsCreaSingleFile::ContoRiga
{
    QString id;
    QString divisa;
    // Signed: positive moves the debit side of the account, negative the credit side.
    // AddJournalLine turns the sign into the column.
    CStringW importo;
    CStringW importoDivisa;
    // The account as written, with its segments.
    QString testo;
};

JTransactionsCreaSingleFile::JTransactionsCreaSingleFile(ContBase *conta, JournalTransactions &journal,
                                                         const QString &siglaFile)
    : m_journal(journal), m_conta(conta), m_siglaFile(siglaFile)
{
}

bool JTransactionsCreaSingleFile::IncludeAccount(const QString &id) const
{
    // Tested before the filter, because an empty filter accepts whatever id it is asked about.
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

void JTransactionsCreaSingleFile::FromTransaction_Doppia(JB::ValueOrigin origin, JB::OperationType operation,
                                                         RigaList &rows)
{
    if (!m_conta || !m_conta->IsDoppia())
        return;
    m_conta->CampiExtraMov_Riempi();
    // The progress only shows; the caller acts on a cancellation.
    WaitToolStep progress(QString(), rows.count());
    TipoMovDoppia r;
    ContoRiga dare;
    ContoRiga avere;
    for (qint64 i = 0; i < rows.count(); ++i) {
        progress.Step();
        // A working copy: the journal columns are written into it again and again while the source
        // row keeps its content.
        TipoRiga line(rows.at(i));
        m_conta->TipoMovBase_RiempiTipoMov(long(i), line, &r);
        dare.id = r.ContoDare;
        dare.divisa = r.DivisaContoDare;
        dare.testo = r.ContoDareConSegmenti;
        r.GetImportoRegistraContoDare(dare.importo, dare.importoDivisa);
        avere.id = r.ContoAvere;
        avere.divisa = r.DivisaContoAvere;
        avere.testo = r.ContoAvereConSegmenti;
        r.GetImportoRegistraContoAvere(avere.importo, avere.importoDivisa);
        // Accounts the row leaves empty are passed on as well; fromRiga skips them but needs to
        // see both sides to choose the contra account.
        fromRiga(origin, operation, i, line, r, dare, avere, r.DivisaContoIva, r.DivisaCC);
    }
}

void JTransactionsCreaSingleFile::FromTransaction_Cassa(JB::ValueOrigin origin, JB::OperationType operation,
                                                        RigaList &rows)
{
    if (!m_conta || !m_conta->IsCassaOSemplice())
        return;
    m_conta->CampiExtraMov_Riempi();
    WaitToolStep progress(QString(), rows.count());
    TipoMovCassa r;
    ContoRiga conto;
    ContoRiga categoria;
    // The record gives one amount per account: no currency, and no amount
    // in account currency (the account step makes it the amount outside a
    // multi-currency accounting).
    const QString nessunaDivisa[3];
    for (qint64 i = 0; i < rows.count(); ++i) {
        progress.Step();
        TipoRiga line(rows.at(i));
        m_conta->TipoMovBase_RiempiTipoMov(long(i), line, &r);
        conto.id = r.Conto;
        conto.testo = r.ContoSenzaCommento;
        // Only id, text and amount are filled in this form; divisa and importoDivisa stay empty
        // for the whole pass.
        r.GetImportoRegistraConto(conto.importo);
        categoria.id = r.Categoria;
        categoria.testo = r.CategoriaSenzaCommento;
        r.GetImportoRegistraCategoria(categoria.importo);
        fromRiga(origin, operation, i, line, r, conto, categoria, QString(), nessunaDivisa);
    }
}

void JTransactionsCreaSingleFile::fromRiga(JB::ValueOrigin origin, JB::OperationType operation, qint64 pos,
                                           TipoRiga &line, const TipoMovBase &record, const ContoRiga &first,
                                           const ContoRiga &second, const QString &ivaCurrency,
                                           const QString *ccCurrency)
{
    const JournalTransactionsParam &param = m_journal.GetParam();
    jsfSetIntero(line, JB::JCValueOrigin, origin);
    jsfSetIntero(line, JB::JCOperationType, operation);
    // Row numbers count from 1, so the row at position 0 is written as 1.
    line.CampoDatiSetli(JB::JCTransactionRowNumber, pos + 1);
    // Read once here, since the account lines and the VAT line both fall back on it when the row
    // itself names no opposite account.
    const QString contropartitaProbabile = line.CampoDatiGet(NCDJ_CONTROPARTITAPROBABILE);

    const bool infoIva = param.addInfoIva && !record.codIva.isEmpty();
    if (infoIva)
        FromTransaction_VatInfo(line);

    // The cost-centre codes the account lines carry, without their prefix.
    static const QChar prefissi[3] = {QLatin1Char('.'), QLatin1Char(','), QLatin1Char(';')};
    for (int k = 0; k < 3; ++k) {
        QString codice = record.cc[k].id;
        // The filter is asked with the code as the record gives it, prefix included; only the text
        // written into the line is shortened.
        if (codice.isEmpty() || !IncludeAccount(codice))
            continue;
        // The minus goes first, because the prefix is recognised only at the start of the text:
        // "-.P1" becomes ".P1" and then "P1".
        if (codice.startsWith(QLatin1Char('-')))
            codice.remove(0, 1);
        if (codice.startsWith(prefissi[k]))
            codice.remove(0, 1);
        line.CampoDatiSet(JB::JCC1 + k, codice);
    }

    // The two accounts of the row, each the other's contra account.
    const ContoRiga *const conti[2] = {&first, &second};
    // One working line serves both accounts. Each pass overwrites contra account, type and
    // amounts, and AddJournalLine appends a copy, so the second pass does not disturb the line
    // already added.
    for (int k = 0; k < 2; ++k) {
        const ContoRiga &c = *conti[k];
        if (c.id.isEmpty() || !IncludeAccount(c.id))
            continue;
        // The opposite account is named even when the filter excludes it: the filter decides which
        // lines exist, not what they refer to.
        const QString &altro = conti[1 - k]->id;
        line.CampoDatiSet(JB::JCContraAccount, altro.isEmpty() ? contropartitaProbabile : altro);
        line.CampoDatiSetli(JB::JCAccountType, JB::AccountTypeAccount);
        AddJournalLine(line, c.id, c.divisa, c.importo, c.importoDivisa, c.testo);
    }

    // The VAT account: a credit on it balances the first account, a debit
    // the second. With the VAT information on, a row with a code gets its
    // line even without VAT account, for the VAT lists.
    if ((!record.contoIva.isEmpty() && IncludeAccount(record.contoIva)) || infoIva) {
        CStringW importo;
        CStringW importoDivisa;
        record.GetImportoRegistraContoIva(importo, importoDivisa);
        // Example: 119.00 debit on the first account, 100.00 credit on the second and -19.00 on
        // the VAT account. The sign is negative, so the first account becomes the contra account;
        // with +19.00 it would be the second. A zero amount, or an empty account on the chosen
        // side, leaves the probable contra account.
        const int segno = importo.ImportoGetSign();
        QString contropartita = contropartitaProbabile;
        if (!first.id.isEmpty() && segno < 0)
            contropartita = first.id;
        else if (!second.id.isEmpty() && segno > 0)
            contropartita = second.id;
        line.CampoDatiSet(JB::JCContraAccount, contropartita);
        line.CampoDatiSet(JB::JCVatIsVatOperation, QStringLiteral("1"));
        line.CampoDatiSetli(JB::JCAccountType, JB::AccountTypeAccount);
        // The account id may be empty here when only the VAT information asked for the line. Such
        // a line passes the final step when there is no account filter; a filter that does not
        // hold the empty id drops it.
        AddJournalLine(line, record.contoIva, ivaCurrency, importo, importoDivisa, record.contoIvaUsato);
    }

    // The cost-centre lines have no contra account and carry no codes.
    for (qint32 ncd : {qint32(JB::JCContraAccount), qint32(JB::JCContraAccountDes), qint32(JB::JCVatIsVatOperation),
                       qint32(JB::JCC1), qint32(JB::JCC2), qint32(JB::JCC3)})
        line.CampoDatiVuota(ncd);
    if (!param.addSeparateLineForCostCenters)
        return;
    for (int k = 0; k < 3; ++k) {
        // Unlike the codes written into the account lines, the id keeps its prefix here, because
        // it becomes the account of the line and is what the filter compares.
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
        // The first cost centre has a type of its own; the second and third share one, so only the
        // id tells those two apart.
        line.CampoDatiSetli(JB::JCAccountType, k == 0 ? JB::AccountTypeCC1 : JB::AccountTypeCC2CC3);
        // The empty account text makes the account step skip the segments.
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

    // Emptied before the lookup, so that a code missing from the table, or one without
    // description, leaves no earlier text behind.
    line.CampoDatiVuota(JB::JCVatCodDescription);
    ZDTabDati *codici = m_conta ? m_conta->GetTabIvaCod() : nullptr;
    qint64 pos = -1;
    // The search uses the code already freed of brackets and sign, the same text that was written
    // to JCVatCodWithoutSign.
    if (codici && ContBase::TrovaPrimaRiga(codici, NCDJ_CODIVA_CODICE, codice, pos)) {
        const QString descrizione = codici->GetRigaList()->at(pos).CampoDatiGet(NCDJ_CODIVA_DESCRIZIONE);
        if (!descrizione.isEmpty())
            line.CampoDatiSet(JB::JCVatCodDescription, descrizione);
    }

    const QString negativo = line.CampoDatiGet(NCDJ_IVA_SEGNONEGATIVO);
    line.CampoDatiSet(JB::JCVatSignPostedNegative, negativo);
    CStringW imponibile = line.CampoDatiGet(NCDJ_IVA_IMPONIBILE);
    if (!imponibile.isEmpty()) {
        // The sign written in the row is dropped and set again from the posted-negative mark
        // alone: "-100.00" without the mark becomes 100.00, and "100.00" with it becomes -100.00.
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
    // Local copies, since the sign may be turned below while the caller's amounts must stay as
    // they are.
    CStringW importo = amount;
    CStringW importoDivisa = multiDivisa ? amountCurrency : amount;
    line.CampoDatiSet(JB::JCAccountID, account);
    line.CampoDatiSet(JB::JCAccountCurrency, currency);
    // The signed amounts are written before any sign is turned: JCAmount keeps -50.00 while
    // JCCredit receives 50.00.
    line.CampoDatiSet(JB::JCAmount, importo.toString());
    line.CampoDatiSet(JB::JCAmountCurrency, importoDivisa.toString());
    // The book amount alone chooses the side, and the currency amount follows it: -50.00 with
    // -55.00 in currency gives credits of 50.00 and 55.00. Both signs are turned together, so a
    // currency amount of opposite sign would stay negative in the credit column.
    if (jsfNegativo(importo)) {
        importo.ImportoInvertiSegno();
        importoDivisa.ImportoInvertiSegno();
        line.CampoDatiSet(JB::JCCredit, importo.toString());
        line.CampoDatiSet(JB::JCCreditCurrency, importoDivisa.toString());
        // The opposite side must be emptied, because the working line may still hold the previous
        // account's amounts; after a debit line, a credit line would otherwise show both.
        line.CampoDatiVuota(JB::JCDebit);
        line.CampoDatiVuota(JB::JCDebitCurrency);
    } else {
        line.CampoDatiSet(JB::JCDebit, importo.toString());
        line.CampoDatiSet(JB::JCDebitCurrency, importoDivisa.toString());
        line.CampoDatiVuota(JB::JCCredit);
        line.CampoDatiVuota(JB::JCCreditCurrency);
    }

    if (!m_journal.GetParam().addSegmenti || accountText.isEmpty() || !m_conta) {
        AddJournalLine(line);
        return;
    }
    // The text begins with the account, then the segment of each level. The journal has
    // columns for ten levels: deeper parts are not written, so that they
    // cannot reach the columns that follow the segments.
    const TipoCampoConParti parti = m_conta->GetCampoConParti();
    // The first part is the account, hence the minus one: three parts give two levels, the account
    // alone gives none, and twelve parts give eleven levels, of which ten are written.
    const int livelli = qMin(parti.GetPartCount(accountText) - 1, JSF_LIVELLI_SEGMENTO);
    for (int i = 1; i <= livelli; ++i) {
        const QString parte = parti.GetPartByIndex(accountText, i);
        // Parts are numbered from 0 with the account at 0, so level 1 goes to JCSegment1 and level
        // 10 nine columns further.
        if (!parte.isEmpty())
            line.CampoDatiSet(JB::JCSegment1 + i - 1, parte);
        // Raised for an empty part too: a text whose second level is blank and third is filled
        // still counts three levels.
        m_journal.AggiornaLivelloSegmentoMax(i);
    }
    AddJournalLine(line);
    // The line has been appended as a copy, so the segments can go now. Left in place, they would
    // show up on the next account of the same row.
    for (int i = 1; i <= livelli; ++i)
        line.CampoDatiVuota(JB::JCSegment1 + i - 1);
}

void JTransactionsCreaSingleFile::AddJournalLine(TipoRiga &line)
{
    const std::set<QString> &filtro = m_journal.GetParam().filtroConti;
    // Checked again for lines that reach this step without IncludeAccount. The two tests differ
    // for an empty id: with no filter this one lets it through, which the VAT lines without VAT
    // account depend on.
    if (!filtro.empty() && filtro.count(line.CampoDatiGet(JB::JCAccountID)) == 0)
        return;
    const QString data = line.CampoDatiGet(NCDJ_DATA);
    // Set after the filter, so an undated movement of an excluded account does not raise the mark;
    // openings and other operation types do not raise it either.
    if (data.isEmpty() && line.CampoDatiGetli(JB::JCOperationType) == JB::Movement)
        m_trovatoNonDatato = true;
    line.CampoDatiSet(JB::JCTransactionDate, data);
    // A year, quarter or month that comes back as 0 leaves its column empty.
    jsfSetIntero(line, JB::JCPeriodYear, CDate::GetAnno(data));
    jsfSetIntero(line, JB::JCPeriodQuarter, CDate::GetQuartale(data));
    jsfSetIntero(line, JB::JCPeriodMonth, CDate::GetMese(data));
    line.CampoDatiSet(JB::JCFileOrigin, m_siglaFile);
    m_righe.AddRiga(line, true);
}
