/*
 * Works out the open and overdue invoices of customers or suppliers from the accounting journal.
 * One list of journal lines is loaded, then rewritten and extended in a fixed order: openings are
 * marked, invoices that balance by number are closed, payments are matched against the opening
 * balance, then due dates, ageing periods and reminder levels are filled in. The steps communicate
 * through the invoice status column, so a status set early decides which lines a later step still
 * considers. Finally the totals per account are compared with the accounts table. Amounts are
 * handled as text, and an empty sum means zero.
 */
#include "zelapp/clientifornitori/clientifornitorigiornale.h"

#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/zelclock.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/schedacontocomune.h"
#include "zelapp/clientifornitori/cb_clientifornitori_text.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/journalqueries/journalbaseselection.h"
#include "zelapp/texts/contatext.h"

#include <QVector>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

using JB = JournalBase;

// Column ids for CampoDatiGet and CampoDatiSet. The NCD_CONTO_ ids belong to rows of the accounts,
// the others to journal lines, so the two groups must not be mixed.
enum {
    NCD_DATE = 1010,
    NCD_DESCRIPTION = 1012,
    NCD_DATEDOCUMENT = 1015,
    NCD_DATEEXPIRATION = 1016,
    NCD_DATEPAYMENT = 1017,
    NCD_DOCTYPE = 1030,
    NCD_DOCINVOICE = 1031,
    // The account id of an accounts row.
    NCD_CONTO_ACCOUNT = 1011,
    // Balance and BalanceCurrency of an accounts row.
    NCD_CONTO_BALANCE = 1025,
    NCD_CONTO_BALANCECURRENCY = 1052
};

// The "Current" bucket's word, in the context the translators know it by.
class CfGiornaleText : public TextDef
{
public:
    // QT_TRANSLATE_NOOP merely marks the word for extraction; the translation itself happens when
    // Testo() is called with this object.
    CfGiornaleText()
        : TextDef("ClientiFornitoriGiornale", -1)
    {
        set(QT_TRANSLATE_NOOP("ClientiFornitoriGiornale", "Current"), nullptr, "TXT_CURRENT");
    }
};

// An empty column counts as zero, so callers can add or test a missing amount without a check of
// their own.
CDecimal decimale(const QString &text)
{
    return text.isEmpty() ? CDecimal() : CDecimal(text);
}

// Looks at the sign character alone, without parsing; an empty text is therefore not negative.
bool negativo(const QString &amount)
{
    return amount.startsWith(QLatin1Char('-'));
}

// Not the opposite of negativo(): an empty or zero amount is neither. Code that branches on
// !positivo() therefore handles negative, zero and missing amounts together.
bool positivo(const QString &amount)
{
    return !amount.isEmpty() && !negativo(amount) && !decimale(amount).IsZero();
}

// Turns the sign on the text itself, so the digits are neither parsed nor rounded: "12.50" becomes
// "-12.50" and back. An empty amount stays empty instead of becoming a lone minus sign.
QString negato(const QString &amount)
{
    if (amount.isEmpty())
        return amount;
    if (negativo(amount))
        return amount.mid(1);
    return QLatin1Char('-') + amount;
}

// The level text as a number; empty or not a number counts 0.
int livello(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

// This value serves both as a status and as the invoice number written into opening lines, which
// lets the openings of an account share one invoice key.
const QString ClientiFornitoriGiornale::INVOICE_OPENBALANCE = QStringLiteral("openBalance");
const QString ClientiFornitoriGiornale::INVOICE_CANCELEDROW = QStringLiteral("canceledRow");
const QString ClientiFornitoriGiornale::INVOICE_CARRYFORWARD = QStringLiteral("carryForward");
const QString ClientiFornitoriGiornale::INVOICE_EXCHANGERATE = QStringLiteral("exchangeRate");
const QString ClientiFornitoriGiornale::INVOICE_PAID_NUMBER = QStringLiteral("paidInvoice");
const QString ClientiFornitoriGiornale::INVOICE_PAID_OPENING = QStringLiteral("paidOpening");
const QString ClientiFornitoriGiornale::INVOICE_VOID_TEXT = QStringLiteral("_void_");
const QChar ClientiFornitoriGiornale::KEY_SEPARATOR = QChar(0x1F);

ClientiFornitoriGiornale::ClientiFornitoriGiornale(ContBase *conta, ClientiFornitori_Parametri &param)
    : m_conta(conta)
    , m_param(param)
    , m_journal(conta)
{
}

// The order matters. The journal step also decides how IsValidRow() reads the group; the openings
// need their status before they can be settled; settlement by number goes first so that only
// invoices still without a status are tried against the opening; due dates skip settled lines. The
// balance check comes last because it also covers the reversal and carry-forward lines added on
// the way, which must leave the account totals unchanged.
bool ClientiFornitoriGiornale::Esegui()
{
    RunJournalCalc();
    FixOpeningBalances();
    SettlementByInvoiceNumber();
    SettlementToOpening();
    CompleteRows();
    CompleteRows_UpdateLastReminderColumn();
    CheckCustomerBalances();
    return true;
}

// Adds two amounts with the document's rounding, or two decimals half up without a document. A
// zero result comes back as empty text, so callers test for a settled invoice with isEmpty():
// "100.00" and "-100.00" give "". Adding an empty text is used elsewhere to bring a stored amount
// into this same form before comparing it.
QString ClientiFornitoriGiornale::Somma(const QString &a, const QString &b) const
{
    CArrotonda r(2, CArrotonda::ARROT_HALF_UP);
    if (m_conta && m_conta->GetZelCartella())
        r = m_conta->GetZelCartella()->GetArrotonda();
    const CDecimal sum = (decimale(a) + decimale(b)).Arrotonda(r);
    return sum.IsZero() ? QString() : sum.GetAsQString(r, false);
}

// Falls back to the untranslated source text when there is no document or no current language.
QString ClientiFornitoriGiornale::Testo(const TextDef &text) const
{
    const LangModule *lang = m_conta && m_conta->GetZelCartella() ? m_conta->GetZelCartella()->LangCurrent() : nullptr;
    return lang ? text.translate(lang) : text.source();
}

QString ClientiFornitoriGiornale::codiceRichiamo() const
{
    // The code of a reminder's document type is not translated.
    return ContaText(ContaText::DOCTYPE_TXT_16).source().section(QLatin1Char(';'), 0, 0);
}

// Amounts are positive on the debit side, so a supplier's invoice is negative. Turning the sign
// for suppliers lets the due date code treat a positive amount as an invoice in both cases: a
// supplier line of "-500.00" is seen as "500.00".
QString ClientiFornitoriGiornale::ImportoPerScadenza(const TipoRiga &row) const
{
    const QString amount = row.CampoDatiGet(JB::JCAmount);
    return m_param.IsFornitori() ? negato(amount) : amount;
}

// ---- 1. the journal ---------------------------------------------------------

void ClientiFornitoriGiornale::RunJournalCalc()
{
    // Emptied before the check of m_conta, so that a run without accounting data leaves no lines
    // from an earlier run behind.
    m_journal.Clear();
    m_gruppoIsConto = false;
    if (!m_conta)
        return;
    // A reference to the journal's own options: the four switches forced on below change the
    // journal's copy and leave the user's settings in m_param as they were.
    JournalTransactionsParam &options = m_journal.GetParam();
    options = m_param.journalParam;
    options.addOpeningAmounts = true;
    options.addTransactions = true;
    options.addSeparateLineForCostCenters = true;
    options.addAccountInfo = true;
    JTransactionsCrea(m_conta, m_journal).Start();

    // Every step rewrites and appends lines: each line whole, on its own.
    RigaList whole = m_journal.GetLinee().RigheComplete();
    // The complete lines were copied out beforehand, because clearing the list first would lose
    // them. The copy then becomes the working list that the later steps modify.
    m_journal.GetLinee().clear();
    m_journal.GetRighe() = std::move(whole);

    // The group setting may also name a single account. If it equals an account id, IsValidRow()
    // compares account ids instead of group paths; an id used for both an account and a group is
    // thus taken as the account.
    if (!m_param.csGruppo.isEmpty()) {
        const RigaList &accounts = m_journal.GetContiCopia();
        for (qint64 i = 0; i < accounts.count() && !m_gruppoIsConto; ++i)
            m_gruppoIsConto = accounts.at(i).CampoDatiGet(NCD_CONTO_ACCOUNT) == m_param.csGruppo;
    }
}

// The filter shared by the steps. isOpening is set before the first return, so it reflects the
// operation type even when the line is refused. Carry-forward entries are accepted as well, which
// is what keeps the lines appended by the earlier steps visible to the later ones.
bool ClientiFornitoriGiornale::IsValidRow(const TipoRiga &row, bool &isOpening) const
{
    const qint64 operation = row.CampoDatiGetli(JB::JCOperationType);
    isOpening = operation == JB::Opening;
    if (row.CampoDatiGetli(JB::JCValueOrigin) != 0)
        return false;
    if (operation != JB::Movement && operation != JB::Opening && operation != JB::CarryForwardEntry)
        return false;
    if (m_gruppoIsConto) {
        const QString account = row.CampoDatiGet(JB::JCAccountID);
        return !account.isEmpty() && account == m_param.csGruppo;
    }
    const QString path = row.CampoDatiGet(JB::JCAccountGr);
    if (path.isEmpty())
        return false;
    // Without a group, a line is accepted as long as its account has a group path at all.
    if (m_param.csGruppo.isEmpty())
        return true;
    // A whole group of the path: group "10" is not part of "100".
    const QVector<QStringRef> groups = path.splitRef(QLatin1Char('/'));
    // The references point into path, which must therefore outlive this loop. With the path
    // "1/10/100", the groups "1", "10" and "100" match, but "00" does not.
    for (const QStringRef &group : groups)
        if (group == m_param.csGruppo)
            return true;
    return false;
}

// ---- 2. openings ------------------------------------------------------------

void ClientiFornitoriGiornale::FixOpeningBalances()
{
    // The previous years actually reachable, as the journal's file codes.
    int reached = 0;
    // Walks back year by year until the configured maximum is reached, no previous file is named
    // or one cannot be opened. The file found becomes the starting point for the next search, so
    // the files are released only after the walk. Just the number reached is used afterwards.
    QList<ContBase *> opened;
    ContBase *current = m_conta;
    while (current && reached < m_param.journalParam.maxNrAnniPrecedenti
           && !current->GetDatiBaseConta().NomeFileAnnoPrecedente.isEmpty()) {
        ContBase *previous = current->GetContBaseAnnoPrec(false);
        if (!previous)
            break;
        opened << previous;
        ++reached;
        current = previous;
    }
    for (ContBase *previous : opened)
        if (ToolMgr::cartMgr && previous->GetZelCartella())
            ToolMgr::cartMgr->RilasciaZelCartella(previous->GetZelCartella(), false);
    // With two previous years reached this is "P2", the code of the oldest file; the current year
    // has the code "C".
    const QString oldest = QStringLiteral("P") + QString::number(reached);
    // When previous years are included, only the oldest opening may count, because the movements
    // that follow it already lead to the later openings. With files P2, P1 and C, the opening of
    // P2 stays and those of P1 and C are cancelled. Otherwise the opening of C is the valid one.
    const bool fromOldest = m_param.journalParam.includiAnnoPrecedente && reached >= 1;

    const QString opening = Testo(ClientiFornitoriText(ClientiFornitoriText::TXT_OPENINGAMOUNT));
    const QString cancellation = Testo(ClientiFornitoriText(ClientiFornitoriText::TXT_OPENINGAMOUNTCANCELLATION));
    RigaList &lines = righe();
    QList<TipoRiga> copies;
    for (qint64 i = 0; i < lines.count(); ++i) {
        TipoRiga row = lines.at(i);
        bool isOpening = false;
        if (!IsValidRow(row, isOpening) || !isOpening)
            continue;
        // The invoice number is replaced so that the opening and its later reversal fall under the
        // same key and share their dates in CompleteRows().
        row.CampoDatiSet(NCD_DOCINVOICE, INVOICE_OPENBALANCE);
        row.CampoDatiSet(NCD_DESCRIPTION, opening);
        const QString file = row.CampoDatiGet(JB::JCFileOrigin);
        if (fromOldest) {
            if (file == oldest) {
                row.CampoDatiSet(JB::JCInvoiceStatus, INVOICE_OPENBALANCE);
            } else {
                // The copy is queued for a reversal that brings the cancelled opening back to
                // zero. Marking the line as cancelled does not remove its amount from the account
                // total.
                copies << row;
                row.CampoDatiSet(JB::JCInvoiceStatus, INVOICE_CANCELEDROW);
            }
        } else if (file == QLatin1String("C")) {
            row.CampoDatiSet(JB::JCInvoiceStatus, INVOICE_OPENBALANCE);
        }
        lines.RigaSet(i, row);
    }
    // Appended after the loop, whose end is read from lines.count() on each round, so that it does
    // not run over its own additions.
    for (const TipoRiga &copy : copies)
        lines.AddRiga(CreateReversalTransaction(copy, cancellation, INVOICE_CANCELEDROW), true);
}

// Copies the line with the amount negated and booked on the opposite side. An amount of "100.00"
// becomes a credit of "100.00" with amount "-100.00"; "-40.00" becomes a debit of "40.00" with
// amount "40.00". The type becomes a carry-forward entry, so the copy is still a valid line but no
// longer an opening. Account, invoice number and date are kept.
TipoRiga ClientiFornitoriGiornale::CreateReversalTransaction(const TipoRiga &row, const QString &description,
                                                             const QString &status) const
{
    TipoRiga out = row;
    out.CampoDatiSetli(JB::JCOperationType, JB::CarryForwardEntry);
    out.CampoDatiSet(NCD_DESCRIPTION, description);
    out.CampoDatiSet(JB::JCInvoiceStatus, status);
    const QString amount = row.CampoDatiGet(JB::JCAmount);
    const QString amountCurrency = row.CampoDatiGet(JB::JCAmountCurrency);
    // The sign of the base amount chooses the side for both currencies, so the two amounts of one
    // line cannot end up on different sides.
    if (!positivo(amount)) {
        out.CampoDatiSet(JB::JCCredit, QString());
        out.CampoDatiSet(JB::JCCreditCurrency, QString());
        out.CampoDatiSet(JB::JCDebit, negato(amount));
        out.CampoDatiSet(JB::JCDebitCurrency, negato(amountCurrency));
    } else {
        out.CampoDatiSet(JB::JCDebit, QString());
        out.CampoDatiSet(JB::JCDebitCurrency, QString());
        out.CampoDatiSet(JB::JCCredit, amount);
        out.CampoDatiSet(JB::JCCreditCurrency, amountCurrency);
    }
    out.CampoDatiSet(JB::JCAmount, negato(amount));
    out.CampoDatiSet(JB::JCAmountCurrency, negato(amountCurrency));
    return out;
}

// Books what remains of an opening after settlement, with a positive remainder in debit and a
// negative one in credit. The currency amount comes before the base amount in the parameters; both
// are strings, so the compiler will not notice if they are swapped.
TipoRiga ClientiFornitoriGiornale::CreateCarryForwardTransaction(const TipoRiga &row, const QString &amountCurrency,
                                                                 const QString &amount, const QString &date) const
{
    TipoRiga out = row;
    out.CampoDatiSet(NCD_DATE, date);
    const LangModule *lang = m_conta && m_conta->GetZelCartella() ? m_conta->GetZelCartella()->LangCurrent() : nullptr;
    if (lang)
        out.CampoDatiSet(NCD_DESCRIPTION, ClientiFornitoriText(ClientiFornitoriText::TXT_CARRYFORWARD).translate(lang));
    out.CampoDatiSetli(JB::JCOperationType, JB::CarryForwardEntry);
    out.CampoDatiSet(JB::JCInvoiceStatus, INVOICE_CARRYFORWARD);
    out.CampoDatiSet(JB::JCAmount, amount);
    out.CampoDatiSet(JB::JCAmountCurrency, amountCurrency);
    // The remainder belongs to no invoice. With the number cleared, the reminder step also passes
    // over this line.
    out.CampoDatiSet(NCD_DOCINVOICE, QString());
    if (!positivo(amount)) {
        out.CampoDatiSet(JB::JCDebit, QString());
        out.CampoDatiSet(JB::JCDebitCurrency, QString());
        out.CampoDatiSet(JB::JCCredit, negato(amount));
        out.CampoDatiSet(JB::JCCreditCurrency, negato(amountCurrency));
    } else {
        out.CampoDatiSet(JB::JCDebit, amount);
        out.CampoDatiSet(JB::JCDebitCurrency, amountCurrency);
        out.CampoDatiSet(JB::JCCredit, QString());
        out.CampoDatiSet(JB::JCCreditCurrency, QString());
    }
    return out;
}

// ---- 3. settlement by invoice number ----------------------------------------

void ClientiFornitoriGiornale::SettlementByInvoiceNumber()
{
    // With several currencies an invoice is settled when its currency amounts balance, even if
    // exchange rates leave a difference in the base currency.
    const bool multi = m_conta && m_conta->GetDatiBaseConta().MultiDivisa;
    std::map<QString, QString> sums;
    std::map<QString, QString> paymentDates;
    RigaList &lines = righe();
    for (qint64 i = 0; i < lines.count(); ++i) {
        const TipoRiga &row = lines.at(i);
        bool isOpening = false;
        if (!IsValidRow(row, isOpening) || isOpening)
            continue;
        const QString invoice = row.CampoDatiGet(NCD_DOCINVOICE);
        const QString account = row.CampoDatiGet(JB::JCAccountID);
        // Lines without an invoice number or account cannot be matched. They get no entry in the
        // maps, so the second loop finds nothing for them and leaves them unchanged.
        if (invoice.isEmpty() || account.isEmpty())
            continue;
        const QString amount = row.CampoDatiGet(multi ? JB::JCAmountCurrency : JB::JCAmount);
        QString date = row.CampoDatiGet(NCD_DATEDOCUMENT);
        if (date.isEmpty())
            date = row.CampoDatiGet(NCD_DATE);
        const QString key = InvoiceKey(invoice, account);
        auto sum = sums.find(key);
        if (sum == sums.end()) {
            sums.emplace(key, amount);
        } else {
            sum->second = Somma(sum->second, amount);
            // The payment date is that of the line which first brings the sum to zero. For 500,
            // -200 and -300 it is the date of the third line. Later lines do not move it, even if
            // the sum opens again.
            if (sum->second.isEmpty() && paymentDates.find(key) == paymentDates.end())
                paymentDates[key] = date;
        }
        const QString payment = row.CampoDatiGet(NCD_DATEPAYMENT);
        // An explicit payment date overrides the derived one, and the last one in line order wins.
        if (!payment.isEmpty())
            paymentDates[key] = payment;
    }
    for (qint64 i = 0; i < lines.count(); ++i) {
        TipoRiga row = lines.at(i);
        bool isOpening = false;
        if (!IsValidRow(row, isOpening) || isOpening)
            continue;
        const QString key = InvoiceKey(row.CampoDatiGet(NCD_DOCINVOICE), row.CampoDatiGet(JB::JCAccountID));
        bool changed = false;
        const auto sum = sums.find(key);
        if (sum != sums.end() && sum->second.isEmpty())
            changed |= row.CampoDatiSetIfDifferent(JB::JCInvoiceStatus, INVOICE_PAID_NUMBER);
        const auto payment = paymentDates.find(key);
        // Also written for an invoice that is not fully settled, if one of its lines carries an
        // explicit payment date.
        if (payment != paymentDates.end())
            changed |= row.CampoDatiSetIfDifferent(JB::JCInvoicePaymentDate, payment->second);
        if (changed)
            lines.RigaSet(i, row);
    }
}

// ---- 4. settlement against the openings -------------------------------------

bool ClientiFornitoriGiornale::SettlementToOpening_InvoiceExists(const std::map<QString, QStringList> &invoices,
                                                                 const QString &account, const QString &invoice)
{
    const auto it = invoices.find(account);
    return it != invoices.end() && it->second.contains(invoice);
}

// Closes payments that refer to the opening balance and not to an invoice in the journal. For an
// account, the sums of its unsettled invoices are added to the opening in date order; if the
// currency amount reaches exactly zero, the opening and those invoices are cancelled by reversals.
// If it never does, nothing is changed for that account.
void ClientiFornitoriGiornale::SettlementToOpening()
{
    if (!m_conta)
        return;
    RigaList &lines = righe();
    {
        // By journal date as text, equal dates in journal order; each date
        // read once.
        std::vector<std::pair<QString, qint64>> order;
        order.reserve(size_t(lines.count()));
        for (qint64 i = 0; i < lines.count(); ++i)
            order.emplace_back(lines.at(i).CampoDatiGet(JB::JCTransactionDate), i);
        std::stable_sort(order.begin(), order.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        RigaList sorted;
        // The sorted list is a new object that replaces the old one, so the list type and the
        // number counter must be carried over for the lines added later.
        sorted.SetTipoLista(lines.GetTipoLista());
        sorted.SetNrUnicoCounter(lines.GetNrUnicoCounter());
        sorted.reserve(lines.count());
        for (const auto &entry : order)
            sorted.AddRiga(lines.at(entry.second), false);
        lines = std::move(sorted);
    }

    struct Somme
    {
        QString valuta;
        QString base;
    };
    // Holds positions in the sorted list. They remain valid to the end of the method because lines
    // are only replaced in place until the queue is appended.
    std::map<QString, qint64> openingLine;
    std::map<QString, QStringList> invoiceLists;
    std::map<QString, std::set<QString>> invoiceSeen;
    std::map<QString, Somme> sums;
    for (qint64 i = 0; i < lines.count(); ++i) {
        const TipoRiga &row = lines.at(i);
        bool isOpening = false;
        if (!IsValidRow(row, isOpening))
            continue;
        const QString status = row.CampoDatiGet(JB::JCInvoiceStatus);
        const QString account = row.CampoDatiGet(JB::JCAccountID);
        if (status == INVOICE_OPENBALANCE) {
            openingLine[account] = i;
        } else if (status.isEmpty()) {
            const QString invoice = row.CampoDatiGet(NCD_DOCINVOICE);
            // The set rejects duplicates while the list keeps the order of first appearance, which
            // decides the order in which invoices are tried. An empty invoice number is allowed
            // here, so the unnumbered lines of an account are tried together as one item.
            if (invoiceSeen[account].insert(invoice).second)
                invoiceLists[account].append(invoice);
            // Keyed by account first, unlike the maps of the other settlement step. The lookups
            // further down must use the same order.
            Somme &s = sums[InvoiceKey(account, invoice)];
            s.valuta = Somma(s.valuta, row.CampoDatiGet(JB::JCAmountCurrency));
            s.base = Somma(s.base, row.CampoDatiGet(JB::JCAmount));
        }
    }

    std::map<QString, QStringList> settled;
    for (const auto &entry : openingLine) {
        const QString &account = entry.first;
        const TipoRiga &opening = lines.at(entry.second);
        const QString start = Somma(opening.CampoDatiGet(JB::JCAmountCurrency), QString());
        const auto list = invoiceLists.find(account);
        if (start.isEmpty() || list == invoiceLists.end())
            continue;
        // Adds invoices until the running amount is exactly zero, and returns none if it ends
        // differently. With an opening of 300 and sums of 80 and -300, the first pass gets 380,
        // then 80, and fails. The second pass leaves out the 80, as a new invoice cannot pay a
        // positive opening, and 300 - 300 settles it.
        auto pass = [&](bool second) {
            const bool openingPositive = !negativo(opening.CampoDatiGet(JB::JCAmountCurrency));
            QString a = start;
            QStringList taken;
            for (const QString &invoice : list->second) {
                const auto s = sums.find(InvoiceKey(account, invoice));
                if (s == sums.end())
                    continue;
                if (second) {
                    if (s->second.valuta.isEmpty() && s->second.base.isEmpty())
                        continue;
                    if (openingPositive && (positivo(s->second.valuta) || positivo(s->second.base)))
                        continue;
                }
                a = Somma(a, s->second.valuta);
                taken << invoice;
                // Stopping at the first zero keeps later invoices, which have nothing to do with
                // the opening, out of the settlement.
                if (a.isEmpty())
                    break;
            }
            return a.isEmpty() ? taken : QStringList();
        };
        QStringList taken = pass(false);
        if (taken.isEmpty())
            taken = pass(true);
        if (!taken.isEmpty())
            settled[account] = taken;
    }

    QList<TipoRiga> queue;
    const QString cancellation = Testo(ClientiFornitoriText(ClientiFornitoriText::TXT_OPENINGAMOUNTCANCELLATION));
    for (const auto &entry : settled) {
        const qint64 index = openingLine.at(entry.first);
        TipoRiga opening = lines.at(index);
        const QString ownCurrency = opening.CampoDatiGet(JB::JCAmountCurrency);
        const QString ownBase = opening.CampoDatiGet(JB::JCAmount);
        QString ac = Somma(ownCurrency, QString());
        QString ab = Somma(ownBase, QString());
        // Repeats the sum in both currencies. The currency amount comes to zero, but the base
        // amount may not: an opening of 100 in currency and 110 in base, paid with -100 and -108,
        // leaves 2 in base.
        for (const QString &invoice : entry.second) {
            const Somme &s = sums.at(InvoiceKey(entry.first, invoice));
            ac = Somma(ac, s.valuta);
            ab = Somma(ab, s.base);
        }
        if (ac == ownCurrency && ab == ownBase)
            continue;
        opening.CampoDatiSet(JB::JCInvoiceStatus, INVOICE_CANCELEDROW);
        lines.RigaSet(index, opening);
        queue << CreateReversalTransaction(opening, cancellation, INVOICE_CANCELEDROW);
        // In the example above, the reversal of -110, the carry-forward of 2 and the payment's
        // reversal of 108 add up to zero, so the account total stays at 2 as before.
        if (!ac.isEmpty() || !ab.isEmpty())
            queue << CreateCarryForwardTransaction(opening, ac, ab, opening.CampoDatiGet(NCD_DATE));
    }

    if (!settled.empty()) {
        const QString settlement = Testo(ClientiFornitoriText(ClientiFornitoriText::TXT_AUTOMATICSETTLEMENT));
        const QString periodStart = m_conta->GetDatiBaseConta().DataInizio.toString();
        for (qint64 i = 0; i < lines.count(); ++i) {
            TipoRiga row = lines.at(i);
            if (!SettlementToOpening_InvoiceExists(settled, row.CampoDatiGet(JB::JCAccountID),
                                                   row.CampoDatiGet(NCD_DOCINVOICE)))
                continue;
            row.CampoDatiSet(JB::JCInvoiceStatus, INVOICE_PAID_OPENING);
            lines.RigaSet(i, row);
            // Lines without an amount in either currency are marked as paid but need no reversal.
            if (!decimale(row.CampoDatiGet(JB::JCAmountCurrency)).IsZero()
                || !decimale(row.CampoDatiGet(JB::JCAmount)).IsZero()) {
                TipoRiga reversal = CreateReversalTransaction(row, settlement, INVOICE_PAID_OPENING);
                reversal.CampoDatiSet(NCD_DATE, periodStart);
                // Queued and not added at once: the reversal has the same account and invoice
                // number, so this loop would match it again and reverse it without end.
                queue << reversal;
            }
        }
    }
    for (const TipoRiga &row : queue)
        lines.AddRiga(row, true);
}

// ---- 5. due dates and ageing ------------------------------------------------

void ClientiFornitoriGiornale::CompleteRows()
{
    // Two passes are needed because the dates of an invoice may come from a line further down. The
    // first collects the latest due date and earliest issue date per invoice and account, the
    // second writes them to the valid lines of that invoice, payments included.
    std::map<QString, QString> dueDates;
    std::map<QString, QString> issueDates;
    RigaList &lines = righe();
    for (qint64 i = 0; i < lines.count(); ++i) {
        TipoRiga row = lines.at(i);
        bool isOpening = false;
        if (!IsValidRow(row, isOpening))
            continue;
        // A base amount without a currency amount is an exchange rate difference and takes no part
        // in the date maps. A carry-forward from the settlement that has only a base remainder
        // also ends up here and changes its status accordingly.
        if (row.CampoDatiGet(JB::JCDebitCurrency).isEmpty() && row.CampoDatiGet(JB::JCCreditCurrency).isEmpty()
            && (!row.CampoDatiGet(JB::JCDebit).isEmpty() || !row.CampoDatiGet(JB::JCCredit).isEmpty())) {
            CompleteRows_ExchangeRate(row);
        } else {
            CompleteRows_FillMapDueDate(row, dueDates);
            CompleteRows_FillMapIssueDate(row, issueDates);
        }
        lines.RigaSet(i, row);
    }
    for (qint64 i = 0; i < lines.count(); ++i) {
        TipoRiga row = lines.at(i);
        bool isOpening = false;
        if (!IsValidRow(row, isOpening))
            continue;
        const QString key = InvoiceKey(isOpening ? INVOICE_OPENBALANCE : row.CampoDatiGet(NCD_DOCINVOICE),
                                       row.CampoDatiGet(JB::JCAccountID));
        const auto due = dueDates.find(key);
        if (due != dueDates.end()) {
            row.CampoDatiSet(JB::JCInvoiceDueDate, due->second);
            CompleteRows_AddDays(row);
        }
        const auto issue = issueDates.find(key);
        if (issue != issueDates.end())
            row.CampoDatiSet(JB::JCInvoiceIssueDate, issue->second);
        lines.RigaSet(i, row);
    }
}

// Such a line has no payment term: its booking date serves as issue date and, as long as no due
// date is present, it falls into the current period.
void ClientiFornitoriGiornale::CompleteRows_ExchangeRate(TipoRiga &row) const
{
    row.CampoDatiSet(JB::JCInvoiceStatus, INVOICE_EXCHANGERATE);
    row.CampoDatiSet(JB::JCInvoiceIssueDate, row.CampoDatiGet(NCD_DATE));
    CompleteRows_AddDays(row);
}

void ClientiFornitoriGiornale::CompleteRows_FillMapDueDate(TipoRiga &row, std::map<QString, QString> &dueDates) const
{
    const bool isOpening = row.CampoDatiGetli(JB::JCOperationType) == JB::Opening;
    // Settled or cancelled lines no longer influence the due date. Openings are let through
    // because their status was already set when they were marked.
    if (!row.CampoDatiGet(JB::JCInvoiceStatus).isEmpty() && !isOpening)
        return;
    // Payments and credits have no term of their own. They get their period at once and may still
    // receive the invoice's due date in the second pass.
    if (negativo(ImportoPerScadenza(row))) {
        CompleteRows_AddDays(row);
        return;
    }
    QString due = row.CampoDatiGet(NCD_DATEEXPIRATION);
    if (due.isEmpty()) {
        QString start = row.CampoDatiGet(NCD_DATEDOCUMENT);
        if (start.isEmpty())
            start = row.CampoDatiGet(NCD_DATE);
        const QString code = codiceRichiamo();
        const QString docType = row.CampoDatiGet(NCD_DOCTYPE);
        qint32 days;
        // A reminder starts a new term from its own date: the code followed by ".1" adds the
        // second term, a higher level the third. An ordinary invoice adds the payment term and the
        // first reminder term together, so one dated 1 March with 30 and 10 days is due on 10
        // April.
        if (docType.size() >= code.size() + 1 && docType.size() >= 3 && docType.startsWith(code))
            days = docType == code + QStringLiteral(".1") ? m_param.csSecondoTermineRichiamoInGiorni
                                                          : m_param.csTerzoTermineRichiamoInGiorni;
        else
            days = m_param.csScadenzaFattureInGiorni + m_param.csPrimoTermineRichiamoInGiorni;
        if (!start.isEmpty())
            due = CDate::AggiungiGiorni(start, days);
    }
    if (due.isEmpty())
        return;
    const QString key = InvoiceKey(isOpening ? INVOICE_OPENBALANCE : row.CampoDatiGet(NCD_DOCINVOICE),
                                   row.CampoDatiGet(JB::JCAccountID));
    QString &kept = dueDates[key];
    // Dates are compared as text. A new entry starts empty and is less than any date, so the first
    // one is taken and later ones replace it only if they lie further ahead, as after a reminder.
    if (kept < due)
        kept = due;
}

void ClientiFornitoriGiornale::CompleteRows_FillMapIssueDate(const TipoRiga &row,
                                                             std::map<QString, QString> &issueDates) const
{
    QString issue = row.CampoDatiGet(NCD_DATEDOCUMENT);
    if (issue.isEmpty())
        issue = row.CampoDatiGet(NCD_DATE);
    if (issue.isEmpty())
        return;
    const bool isOpening = row.CampoDatiGetli(JB::JCOperationType) == JB::Opening;
    const QString key = InvoiceKey(isOpening ? INVOICE_OPENBALANCE : row.CampoDatiGet(NCD_DOCINVOICE),
                                   row.CampoDatiGet(JB::JCAccountID));
    // The earliest date is kept, so a new entry must be inserted with its date: an empty default
    // would compare as earlier than any real date and stay.
    const auto it = issueDates.find(key);
    if (it == issueDates.end())
        issueDates.emplace(key, issue);
    else if (issue < it->second)
        it->second = issue;
}

// Compares the due date with today, so the result changes from day to day. A missing or unreadable
// due date counts as not overdue.
void ClientiFornitoriGiornale::CompleteRows_AddDays(TipoRiga &row) const
{
    const QString due = row.CampoDatiGet(JB::JCInvoiceDueDate);
    qint64 days = 0;
    if (!due.isEmpty()) {
        const QDate date = CDate::ToQDate(due);
        if (date.isValid())
            days = date.daysTo(ZelClock::today());
    }
    // The column is filled only for overdue lines; a line due today has 0 days and gets no number.
    if (days > 0)
        row.CampoDatiSet(JB::JCInvoiceDaysPastDue, QString::number(days));
    QString bucket;
    if (due.isEmpty() || days <= 0)
        bucket = QStringLiteral("4_") + Testo(CfGiornaleText());
    else if (days >= 91)
        bucket = QStringLiteral("0_>90");
    else if (days >= 61)
        bucket = QStringLiteral("1_61-90");
    else if (days >= 31)
        bucket = QStringLiteral("2_31-60");
    else
        bucket = QStringLiteral("3_1-30");
    row.CampoDatiSet(JB::JCInvoiceDuePeriod, bucket);
}

// ---- 6. reminders -----------------------------------------------------------

void ClientiFornitoriGiornale::CompleteRows_UpdateLastReminderColumn()
{
    // The first loop finds the highest reminder level among the open lines of an invoice, the
    // second writes it to the lines with the same account and number, whatever their status.
    const QString code = codiceRichiamo();
    std::map<QString, QString> levels;
    RigaList &lines = righe();
    for (qint64 i = 0; i < lines.count(); ++i) {
        const TipoRiga &row = lines.at(i);
        bool isOpening = false;
        if (!IsValidRow(row, isOpening) || !row.CampoDatiGet(JB::JCInvoiceStatus).isEmpty())
            continue;
        const QString docType = row.CampoDatiGet(NCD_DOCTYPE);
        QString level;
        if (docType.size() >= 4) {
            const int p = docType.indexOf(code);
            // The offset of 3 fits a code of two characters followed by a dot, so the code
            // followed by ".2" gives level "2". If the code's length changes, this offset must
            // change with it.
            if (p >= 0 && p + 3 < docType.size())
                level = docType.mid(p + 3, 1);
        }
        const QString invoice = row.CampoDatiGet(NCD_DOCINVOICE);
        const QString account = row.CampoDatiGet(JB::JCAccountID);
        if (invoice.isEmpty() || account.isEmpty())
            continue;
        const QString key = InvoiceKey(account, invoice);
        const auto it = levels.find(key);
        if (it == levels.end())
            levels.emplace(key, level);
        else if (livello(level) > livello(it->second))
            it->second = level;
    }
    for (qint64 i = 0; i < lines.count(); ++i) {
        TipoRiga row = lines.at(i);
        const QString invoice = row.CampoDatiGet(NCD_DOCINVOICE);
        const QString account = row.CampoDatiGet(JB::JCAccountID);
        if (invoice.isEmpty() || account.isEmpty())
            continue;
        const auto it = levels.find(InvoiceKey(account, invoice));
        // Without an open line for the invoice the column is emptied, so an old level does not
        // remain.
        if (row.CampoDatiSetIfDifferent(JB::JCInvoiceLastReminder, it == levels.end() ? QString() : it->second))
            lines.RigaSet(i, row);
    }
}

// ---- 7. balance check -------------------------------------------------------

void ClientiFornitoriGiornale::CheckCustomerBalances()
{
    if (!m_conta)
        return;
    struct Totali
    {
        QString valuta;
        QString base;
    };
    std::map<QString, Totali> totals;
    const RigaList &lines = righe();
    for (qint64 i = 0; i < lines.count(); ++i) {
        const TipoRiga &row = lines.at(i);
        bool isOpening = false;
        if (!IsValidRow(row, isOpening))
            continue;
        Totali &t = totals[row.CampoDatiGet(JB::JCAccountID)];
        t.valuta = Somma(t.valuta, row.CampoDatiGet(JB::JCAmountCurrency));
        t.base = Somma(t.base, row.CampoDatiGet(JB::JCAmount));
    }
    const bool multi = m_conta->GetDatiBaseConta().MultiDivisa;
    for (const auto &entry : totals) {
        qint32 tableId = 0;
        qint64 row = -1;
        ZDTabDati *table = m_conta->GetTabConti();
        QString balance, balanceCurrency;
        // If the account is not found, both balances stay empty and the row is -1; a total other
        // than zero is then still reported, without a row to point to.
        if (m_conta->TrovaContoTabContoID(entry.first, tableId, row) && m_conta->GetTabConto(tableId)) {
            table = m_conta->GetTabConto(tableId);
            table->CampoDatiGet(row, NCD_CONTO_BALANCE, balance);
            table->CampoDatiGet(row, NCD_CONTO_BALANCECURRENCY, balanceCurrency);
        } else {
            row = -1;
        }
        // Besides the warning, a difference requests a full recalculation, since the stored
        // balances may be out of date.
        auto segnala = [&]() {
            m_conta->GetDatiBaseConta().DeveRicalcolareTutto = true;
            if (ToolMgr::msgMgr)
                ToolMgr::msgMgr->AggiungiAvviso(SchedaContoMsgSaldoDiverso(), entry.first, table, row, 0);
        };
        // The stored balance goes through Somma() so that both sides have the same rounding and a
        // zero is empty on both; otherwise "0.00" and "" would count as different. With several
        // currencies an account can be reported twice, once for each amount.
        if (multi && Somma(balanceCurrency, QString()) != entry.second.valuta)
            segnala();
        if (Somma(balance, QString()) != entry.second.base)
            segnala();
    }
}

// ---- lines for the reports --------------------------------------------------

RigaList ClientiFornitoriGiornale::GetTransactions(bool filter)
{
    // Relies on the lines prepared by Esegui(). Without a group the result is empty, although
    // IsValidRow() on its own would accept lines from any group.
    RigaList out;
    if (m_param.csGruppo.isEmpty())
        return out;
    RigaList valid;
    const RigaList &lines = righe();
    // A restriction applies only if the caller asks for filtering, its switch is on and its value
    // is filled in; a switch without a value does not hide the lines.
    const bool oneAccount = filter && m_param.filtraSingoloConto && !m_param.csSingoloConto.isEmpty();
    const bool oneInvoice = filter && m_param.filtraSingoloDocumento && !m_param.csSingoloDocumento.isEmpty();
    for (qint64 i = 0; i < lines.count(); ++i) {
        const TipoRiga &row = lines.at(i);
        bool isOpening = false;
        if (!IsValidRow(row, isOpening))
            continue;
        if (oneAccount && row.CampoDatiGet(JB::JCAccountID) != m_param.csSingoloConto)
            continue;
        // Opening lines carry the opening marker as their invoice number, so restricting the list
        // to one real invoice leaves them out.
        if (oneInvoice && row.CampoDatiGet(NCD_DOCINVOICE) != m_param.csSingoloDocumento)
            continue;
        valid.AddRiga(row, false);
    }
    JournalBaseSelection selection(m_journal);
    JournalCalcSelection criteria;
    // The period is applied last, to lines already completed, so statuses and due dates still take
    // account of movements outside it.
    criteria.period = m_journal.GetParam().periodoComplessivo;
    selection.SetSelection(valid, out, criteria, true);
    return out;
}
