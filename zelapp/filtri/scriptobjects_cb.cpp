/*
 * Answers a script's accounting questions: arguments become parameter records, the accounting
 * modules compute on the open document, and the results are wrapped as script values. Reports wrap
 * a table the modules produce, balances become objects with named amounts, and cards become newly
 * made tables. Balances and cards share one journal and its line index; journalCache() has to run
 * before m_index is read, since it may replace both. Reports, period dates and the VAT calculation
 * go straight to the accounting object and leave that cache alone. The current and budget methods
 * only fix an origin, 0 or 1, and forward to a shared private method.
 */
#include "zelapp/filtri/scriptobjects_cb.h"

#include "base/converters/convtoxml.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/riassuntoiva.h"
#include "zelapp/filtri/scriptdataconv.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/journal/singleentryjournal.h"
#include "zelapp/journalqueries/journalcompute.h"
#include "zelapp/periodseries/accountingreport.h"
#include "zelapp/periodseries/icreaaccountingreport.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/vatcalc/tipomovcalciva.h"

#include <QScriptEngine>
#include <QScriptValueIterator>

namespace ScriptObjects {

namespace {

// The period of a report from the two date arguments: specified when at
// least one of them is a date, else the report's default (the whole
// accounting period).
void applicaPeriodo(DatiSelezionaPeriodo &period, const QScriptValue &startDate, const QScriptValue &endDate)
{
    const QString start = ScriptDataConvertionTools::toZelmarDateFormat(startDate);
    const QString end = ScriptDataConvertionTools::toZelmarDateFormat(endDate);
    // One date is enough: the other then goes to SetPeriodo as an empty text. With neither,
    // SetPeriodo is not called and the period stays as it was constructed.
    if (!start.isEmpty() || !end.isEmpty())
        period.SetPeriodo(start, end);
}

// The script object of fields first.. of a record under the keys, in
// stored form (empty for zero).
QScriptValue mappa(QScriptEngine *engine, const ContCampo &record, int first, const QStringList &keys)
{
    // Key i takes field first + i, so the keys must follow the record's field order without gaps.
    // With first = 6 and the five balance keys, fields 6 to 10 are read and "balance", at index 3,
    // gets field 9.
    QScriptValue out = engine->newObject();
    for (int i = 0; i < keys.size(); ++i)
        out.setProperty(keys.at(i), record.CampoDatiGet(first + i));
    return out;
}

// The order is that of the balance record's fields and serves both of its groups, 1 to 5 and 6 to
// 10. Reordering or inserting a key would put amounts under the wrong names.
const QStringList &chiaviSaldo()
{
    static const QStringList keys{"opening", "debit", "credit", "balance", "total"};
    return keys;
}

} // namespace

DocContaBase::DocContaBase(ZelCartella *document, const QString &scriptId, QScriptEngine *engine)
    : Document(document, scriptId, engine)
{
}

// Defined here, where the journal and index types are complete; the header only declares them, and
// the unique_ptr members need the full types to delete. Members go in reverse order of
// declaration, so the index is destroyed before the journal it points into.
DocContaBase::~DocContaBase() = default;

ContBase *DocContaBase::GetContBase() const
{
    // Looked up anew at each call: m_doc turns null when the document is destroyed, and the cast
    // gives null for a document of another kind. A non-null result therefore also tells the
    // callers that m_doc can be dereferenced.
    return m_doc ? dynamic_cast<ContBase *>(m_doc->GetZelAction()) : nullptr;
}

QScriptValue DocContaBase::tableObject(ZDTabDati *table) const
{
    // A null table still yields an object, so a script can read isValid on the result without
    // testing for null first. With script ownership the engine may delete this wrapper once the
    // script no longer refers to it.
    Table *t = table ? new Table(table, m_engine) : new Table(m_engine);
    return m_engine->newQObject(t, QScriptEngine::ScriptOwnership);
}

// ---------------------------------------------------------------- reports

QScriptValue DocContaBase::journal(const QScriptValue &startDate, const QScriptValue &endDate)
{
    ContBase *conta = GetContBase();
    if (!conta)
        return tableObject(nullptr);
    SingleEntryJournal_Param param;
    applicaPeriodo(param.periodo, startDate, endDate);
    // The SingleEntryJournal is a temporary that ends with this statement, so the table it returns
    // must not depend on it for its lifetime.
    return tableObject(SingleEntryJournal(conta, param).Calcola());
}

QScriptValue DocContaBase::vatReport(const QScriptValue &startDate, const QScriptValue &endDate)
{
    ContBase *conta = GetContBase();
    if (!conta)
        return tableObject(nullptr);
    RiassuntoIva_Parametri param;
    applicaPeriodo(param.periodo, startDate, endDate);
    RiassuntoIva report(conta, param, QString());
    // The calculation returns only success or failure; its result is then fetched from the
    // document by table name. On failure that table is not looked up, so one left from an earlier
    // run is not passed off as the answer.
    if (!report.PreparaRiassuntoIva_Calcola())
        return tableObject(nullptr);
    return tableObject(m_doc->GetTabDati(ContBase::TAB_RIASSUNTOIVA));
}

QScriptValue DocContaBase::accountsReport(const QScriptValue &startDate, const QScriptValue &endDate)
{
    ContBase *conta = GetContBase();
    // Only an accounting object for which IsDoppia() holds has this report; for the others the
    // script gets a table that is not valid.
    if (!conta || !conta->IsDoppia())
        return tableObject(nullptr);
    ProspettoParam param;
    applicaPeriodo(param.paramContiPeriodo.periodo, startDate, endDate);
    // The period table belongs to the document and outlives the report.
    std::unique_ptr<AccountingReport> report(ICreaAccountingReport::Crea(conta, param));
    // Crea may give no report, and the period table is asked for only after Esegui() succeeded.
    if (!report || !report->Esegui())
        return tableObject(nullptr);
    return tableObject(report->GetTabContiPeriodo());
}

// ---------------------------------------------------------------- balances

JournalTransactions *DocContaBase::journalCache()
{
    ContBase *conta = GetContBase();
    // The journal is reused only while the document's change count equals the one noted after the
    // build. The pointer returned stays good until a later call rebuilds, so callers fetch it for
    // each query and do not keep it.
    if (m_journal && conta && m_doc->GetChangeCount() == m_journalChanges)
        return m_journal.get();
    // The index points into the journal: it goes first.
    m_index.reset();
    m_journal.reset();
    if (!conta)
        return nullptr;
    // One build serves every later query, so it takes in opening amounts, transactions and budget
    // together and is given no dates here. Origin and period are applied per query instead;
    // leaving out an option would take its lines from all balances and cards.
    m_journal.reset(new JournalTransactions(conta));
    JournalTransactionsParam &options = m_journal->GetParam();
    options.addOpeningAmounts = true;
    options.addTransactions = true;
    options.addSegmenti = true;
    options.addSeparateLineForCostCenters = true;
    options.addBudget = true;
    options.addAccountInfo = true;
    // The VAT balances select their lines by the VAT code of the line.
    options.addInfoIva = true;
    options.includiAnnoPrecedente = false;
    options.maxNrAnniPrecedenti = 1;
    JTransactionsCrea(conta, *m_journal).Start();
    // The index is made from the filled journal, so it has to come after Start().
    m_index.reset(new JournalLineIndex(*m_journal));
    // Read after the build, so that what the build itself may mark
    // modified does not make the next call build again.
    m_journalChanges = m_doc->GetChangeCount();
    return m_journal.get();
}

Param_JournalCompute_Balance DocContaBase::query(const QString &selector, int origin, const QScriptValue &startDate,
                                                 const QScriptValue &endDate, const QScriptValue &extraParam) const
{
    // Collects what account, VAT and card queries have in common. The selector is an account or a
    // VAT code depending on the caller, and a date not given stays an empty text.
    Param_JournalCompute_Balance q;
    q.selector = selector;
    q.valueOrigin = origin;
    q.startDate = ScriptDataConvertionTools::toZelmarDateFormat(startDate);
    q.endDate = ScriptDataConvertionTools::toZelmarDateFormat(endDate);
    q.fileOrigin = QStringLiteral("C");
    // Only an object carries extra parameters; a number or a text says
    // nothing a selector could name.
    if (extraParam.isObject() && !extraParam.isArray() && !extraParam.isFunction()) {
        // Each property becomes a map entry with its value as text: a property with the number 5
        // is stored as "5". Without an object the map stays empty.
        QScriptValueIterator it(extraParam);
        while (it.hasNext()) {
            it.next();
            q.map.insert(it.name(), it.value().toString());
        }
    }
    return q;
}

QScriptValue DocContaBase::accountBalance(const QString &account, int origin, bool currency,
                                          const QScriptValue &startDate, const QScriptValue &endDate,
                                          const QScriptValue &extraParam)
{
    // Comes first because it may rebuild the index used below. Without a journal the script gets
    // an object with no keys, so reading "balance" from it gives undefined, not zero.
    JournalTransactions *journal = journalCache();
    if (!journal)
        return m_engine->newObject();
    const Param_JournalCompute_Balance q = query(account, origin, startDate, endDate, extraParam);
    const JournalCompute journalCompute(*journal, m_index.get());
    QList<int> positions;
    journalCompute.FilterAccountTransactions(q, positions);
    // The positions found by the filter are totalled under the same query. The record holds two
    // groups of five amounts: from field 1 the plain ones, from field 6 those in currency.
    return mappa(m_engine, journalCompute.Get_AccountBalance(q, positions), currency ? 6 : 1, chiaviSaldo());
}

// Origin 0 stands for current amounts and 1 for budget ones; the flag after it picks the currency
// fields. The four public balance methods are the four combinations.
QScriptValue DocContaBase::currentBalance(const QString &account, const QScriptValue &startDate,
                                          const QScriptValue &endDate, const QScriptValue &extraParam)
{
    return accountBalance(account, 0, false, startDate, endDate, extraParam);
}

QScriptValue DocContaBase::currentBalanceCurrency(const QString &account, const QScriptValue &startDate,
                                                  const QScriptValue &endDate, const QScriptValue &extraParam)
{
    return accountBalance(account, 0, true, startDate, endDate, extraParam);
}

QScriptValue DocContaBase::budgetBalance(const QString &account, const QScriptValue &startDate,
                                         const QScriptValue &endDate, const QScriptValue &extraParam)
{
    return accountBalance(account, 1, false, startDate, endDate, extraParam);
}

QScriptValue DocContaBase::budgetBalanceCurrency(const QString &account, const QScriptValue &startDate,
                                                 const QScriptValue &endDate, const QScriptValue &extraParam)
{
    return accountBalance(account, 1, true, startDate, endDate, extraParam);
}

QScriptValue DocContaBase::vatBalance(const QString &vatCode, int origin, const QScriptValue &startDate,
                                      const QScriptValue &endDate, const QScriptValue &extraParam)
{
    JournalTransactions *journal = journalCache();
    if (!journal)
        return m_engine->newObject();
    const Param_JournalCompute_Balance q = query(vatCode, origin, startDate, endDate, extraParam);
    const JournalCompute journalCompute(*journal, m_index.get());
    QList<int> positions;
    journalCompute.FilterVatTransactions(q, positions);
    // Names for fields 1 to 4 of the VAT balance record, in that order; "vatDebit" is field 4,
    // whose sign is changed below.
    static const QStringList keys{"vatImposable", "vatAmount", "vatCredit", "vatDebit"};
    ContCampo balance = journalCompute.Get_VatBalance(q, positions);
    // Scripts read the VAT due as a positive amount, beside the recoverable.
    const QString due = balance.CampoDatiGet(4);
    // Only a leading minus is cut from the text, so "-81.00" becomes "81.00" with its decimals
    // intact, while a positive or empty text passes unchanged. The change is made on the local
    // record, not in the journal.
    balance.CampoDatiSet(4, due.startsWith(QLatin1Char('-')) ? due.mid(1) : due);
    return mappa(m_engine, balance, 1, keys);
}

QScriptValue DocContaBase::vatCurrentBalance(const QString &vatCode, const QScriptValue &startDate,
                                             const QScriptValue &endDate, const QScriptValue &extraParam)
{
    return vatBalance(vatCode, 0, startDate, endDate, extraParam);
}

QScriptValue DocContaBase::vatBudgetBalance(const QString &vatCode, const QScriptValue &startDate,
                                            const QScriptValue &endDate, const QScriptValue &extraParam)
{
    return vatBalance(vatCode, 1, startDate, endDate, extraParam);
}

// ---------------------------------------------------------------- cards

QScriptValue DocContaBase::card(const QString &account, int origin, const QScriptValue &startDate,
                                const QScriptValue &endDate)
{
    ContBase *conta = GetContBase();
    JournalTransactions *journal = conta ? journalCache() : nullptr;
    ZDTabDati *transactions = conta ? m_doc->GetTabDati(ContBase::TAB_MOVIMENTI) : nullptr;
    // The transactions table is needed as well as the journal because the card takes its first
    // columns from it.
    if (!journal || !transactions)
        return QScriptValue(QScriptValue::UndefinedValue);
    Param_JournalCompute_Balance q = query(account, origin, startDate, endDate, QScriptValue());
    // These two rows are asked for only by cards; the balance queries leave both settings at their
    // defaults.
    q.carryForwardRow = true;
    q.totalsRow = true;
    const RigaList rows = JournalCompute(*journal, m_index.get()).Get_AccountCard(q);

    // The transactions' columns, then the journal's; a number the
    // transactions already have is kept once.
    ColonnaList columns = transactions->GetColonnaList();
    // Held in a named local so that the list outlives the loop over its columns. If the
    // transactions have column numbers 1, 2 and 3 and the journal 3 and 9, then 3 is skipped and 9
    // is appended at the end.
    const ColonnaList journalColumns = conta->CreateCampiJournalCalc();
    for (const TipoColonna &column : journalColumns.Colonne()) {
        if (!columns.NcdColExist(column.nrCampoDati))
            columns.ColonnaInsertAt(column, columns.count());
    }
    // Account 1000 gives "CurrentCard_1000" or "BudgetCard_1000" before NomeElementoValido is
    // applied, so the two cards of one account carry different names.
    const QString name = ConvToXml::NomeElementoValido(
        (origin == 0 ? QStringLiteral("CurrentCard_") : QStringLiteral("BudgetCard_")) + account);
    // Unlike tableObject(), this builds a new table from the columns and rows, which the Table
    // owns; the card is not one of the document's stored tables.
    auto *t = new Table(m_doc.data(), name, columns, rows, m_engine);
    return m_engine->newQObject(t, QScriptEngine::ScriptOwnership);
}

QScriptValue DocContaBase::currentCard(const QString &account, const QScriptValue &startDate,
                                       const QScriptValue &endDate)
{
    return card(account, 0, startDate, endDate);
}

QScriptValue DocContaBase::budgetCard(const QString &account, const QScriptValue &startDate,
                                      const QScriptValue &endDate)
{
    return card(account, 1, startDate, endDate);
}

// ---------------------------------------------------------------- periods

namespace {

// A stored full date as "yyyy-MM-dd"; empty for anything else.
QString dataIso(const QString &stored)
{
    // Validity is tested first, so a text that is no full date is not passed on for conversion.
    return CDate::ToQDate(stored).isValid() ? CDate::ToIsoDate(stored) : QString();
}

} // namespace

QString DocContaBase::startPeriod(const QString &period)
{
    const ContBase *conta = GetContBase();
    // The period text goes to the accounting object as given. No accounting object, or an answer
    // that is not a date, gives an empty text.
    return conta ? dataIso(conta->StartPeriod(period)) : QString();
}

QString DocContaBase::endPeriod(const QString &period)
{
    const ContBase *conta = GetContBase();
    return conta ? dataIso(conta->EndPeriod(period)) : QString();
}

// ---------------------------------------------------------------- VAT

QScriptValue DocContaBase::vatAmountsCalc(const QString &vatCode, const QString &amountTransaction,
                                          const QScriptValue &vatPercentNonDeductible)
{
    ContBase *conta = GetContBase();
    // Needs an accounting object with ConIva set and a table of VAT codes; otherwise the script
    // gets an object without keys, as for every other refusal in this method.
    if (!conta || !conta->GetDatiBaseConta().ConIva || !m_doc->GetTabDati(ContBase::TAB_IVACOD))
        return m_engine->newObject();
    TipoMovCalcIva calc(conta);
    // The amount is rounded before the calculation with the rounding that calc holds, so calc has
    // to be constructed first.
    const CStringW amount = CDecimal(amountTransaction).GetAsQString(calc.ArrotondaImporti, false);
    // Loads the code's values into calc. It must precede the percentage below, which replaces one
    // of them.
    if (vatCode.isEmpty() || !calc.LeggiValoriDaTabCodIva(vatCode))
        return m_engine->newObject();
    // A percentage the script gives replaces the code's own.
    if (vatPercentNonDeductible.isNumber() || vatPercentNonDeductible.isString()) {
        // Undefined, null or a blank text keeps the code's percentage, whereas 0 counts as given
        // and replaces it. The value is rounded half up to two decimals: 33.335 becomes 33.34.
        const QString percent = vatPercentNonDeductible.toString().trimmed();
        if (!percent.isEmpty())
            calc.PercNonDeducibile = CDecimal(percent).GetAsQString(CArrotonda(2, CArrotonda::ARROT_HALF_UP), false);
    }
    // Works on the values gathered in calc and leaves its results there, so they are read only
    // after it returned true.
    if (!calc.CalcolaImportiIva_Calcola(amount))
        return m_engine->newObject();
    QScriptValue out = m_engine->newObject();
    // Amounts are handed over as texts, like those of the balances: a script that joins two of
    // them with + gets a longer text, not a sum.
    out.setProperty(QStringLiteral("vatAmount"), QString(calc.ImportoIva));
    out.setProperty(QStringLiteral("vatTaxable"), QString(calc.Imponibile));
    out.setProperty(QStringLiteral("vatRate"), QString(calc.PercIva));
    out.setProperty(QStringLiteral("vatPosted"), QString(calc.IvaDeducibile));
    out.setProperty(QStringLiteral("vatAccount"), QString(calc.ContoIva));
    return out;
}

} // namespace ScriptObjects
