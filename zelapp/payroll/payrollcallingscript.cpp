/*
 * Lets the script of one payroll line read other lines. RicalcolaTabella sets the pass and the
 * line, then evaluates a script; the global functions find this object again through the engine,
 * turn the period argument into a table and a progressive number, and call the row functions,
 * which share one walk, scorri. The value goes back to the script, while the missing and error
 * flags tell RicalcolaTabella to retry the line or to stop. Rows of table 101 count only once
 * calculated; rows of table 112 are taken as they stand.
 */
#include "zelapp/payroll/payrollcallingscript.h"

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cdecimal.h"
#include "zelapp/payroll/payroll.h"

#include <QFile>
#include <QScriptContext>
#include <QScriptEngine>

#include <algorithm>

PayrollCallingScript::PayrollCallingScript(Payroll *payroll)
    : m_payroll(payroll)
{
}

// Qt hands a native function only the call's context and the engine, so the state of the line is
// reached through the engine. Another kind of engine or object gives null, and the script
// functions then return undefined.
PayrollCallingScript *PayrollCallingScript::GetCallingObject(QScriptEngine *engine)
{
    auto *script = dynamic_cast<ZelScript *>(engine);
    return script ? dynamic_cast<PayrollCallingScript *>(script->GetObjectCallingScript()) : nullptr;
}

// The position serves to recognise a line that reads itself; the group and number are what the
// script functions filter by when the script names no period.
void PayrollCallingScript::SetRiga(qint64 pos, const QString &group, const QString &progressive)
{
    m_riga = pos;
    m_gruppo = group;
    m_progressivo = progressive;
    m_missing = false;
}

// A table that does not exist gives null, which scorri answers with an empty text.
const RigaList *PayrollCallingScript::tabella(bool current) const
{
    ZDTabDati *table = current ? m_payroll->GetTabCalcCorrente() : m_payroll->GetTabCalcCompleto();
    return table ? table->GetRigaList() : nullptr;
}

qint32 PayrollCallingScript::GetColumnNcd(const QString &name) const
{
    // The fixed names are tried first, so they win over a column that has the same XML name.
    if (name == QLatin1String("TotalAmount"))
        return Payroll::NCD_TOTAL_AMOUNT;
    // "Quantity" is the base amount: scripts written for the program's
    // first versions rely on it. The quantity is "QuantityNumber".
    if (name == QLatin1String("BaseAmount") || name == QLatin1String("Quantity"))
        return Payroll::NCD_BASE_AMOUNT;
    // The columns of table 101 serve for table 112 too: the number found is used on the rows of
    // either.
    if (ZDTabDati *table = m_payroll->GetTabCalcCorrente()) {
        const ColonnaList &columns = table->GetColonnaList();
        for (int i = 0; i < columns.count(); ++i)
            if (columns.at(i).GetNomeCampoXML() == name)
                return columns.at(i).nrCampoDati;
    }
    return 0;
}

bool PayrollCallingScript::IsPassaggioValid(const TipoRiga &row) const
{
    // In pass 2 a row marked 1 or 2 counts and an unmarked one does not. Accepting the current
    // pass lets a line use those calculated just above it without waiting.
    const QString pass = row.CampoDatiGet(Payroll::NCD_CALCPASSAGGIO);
    bool ok = false;
    const int n = pass.toInt(&ok);
    return !pass.isEmpty() && ok && n <= m_passaggio;
}

double PayrollCallingScript::GetPreviousProgressiveId(const QString &group, double progressive)
{
    // The line break keeps the two parts apart: without it, group "1" with key 110000 and group
    // "11" with key 10000 would share one entry.
    const QString key = group + QLatin1Char('\n') + QString::number(Payroll::ChiavePeriodo(progressive));
    const auto found = m_precedenti.constFind(key);
    if (found != m_precedenti.constEnd())
        return found.value();
    double previous = 0;
    if (const Payroll::IndiceMovimenti *index = m_payroll->GetIndiceMovimenti()) {
        // The largest number of the group's periods below progressive.
        const auto found = index->progressiviCreate.constFind(group);
        if (found != index->progressiviCreate.constEnd()) {
            const QVector<double> &numbers = found.value();
            // Finds the first number not below the given one; the number before it is the answer.
            // With 1, 2, 2, 4 the answer for 4 is 2, and for 1 nothing comes before, so 0 stays.
            const auto above = std::lower_bound(numbers.begin(), numbers.end(), progressive);
            if (above != numbers.begin())
                previous = *(above - 1);
        }
    } else if (ZDTabDati *transactions = m_payroll->GetTabMov()) {
        // Without an index the transactions are read in table order, which need not be ascending,
        // so the largest number so far is tracked through the whole walk.
        const RigaList &rows = *transactions->GetRigaList();
        for (qint64 i = 0; i < rows.count(); ++i) {
            const TipoRiga &row = rows.at(i);
            if (row.CampoDatiGet(Payroll::NCD_COMMAND) != QLatin1String("Create")
                || row.CampoDatiGet(Payroll::NCD_GROUP_ID) != group)
                continue;
            const double p = Payroll::NumeroProgressivo(row.CampoDatiGet(Payroll::NCD_PROGRESSIVE_ID));
            if (p > 0 && p < progressive && p > previous)
                previous = p;
        }
    }
    // A 0 is remembered as well, so a group's first period is not searched for again at each call.
    m_precedenti.insert(key, previous);
    return previous;
}

template <class Select>
QString PayrollCallingScript::scorri(bool current, qint32 ncd, Select select, bool selfFirst, Gruppo groupTest,
                                     const QString &group, double progressive, bool get)
{
    const RigaList *rows = tabella(current);
    if (!rows)
        return QString();
    const CArrotonda rounding = m_payroll->ArrotondaImporti();
    // Esatto compares even an empty group, which then matches only rows without one; SeNonVuoto
    // with an empty group takes rows of any group.
    const bool byGroup = groupTest == Gruppo::Esatto || !group.isEmpty();
    CDecimal sum;
    QString found;
    // One row; false ends the walk (found then holds the answer).
    auto visit = [&](qint64 pos) {
        const TipoRiga &row = rows->at(pos);
        if (!select(row))
            return true;
        // A line that reads itself can never be calculated.
        const bool self = current && pos == m_riga;
        // The sums stop here as soon as the line's own row is chosen, before its group and period
        // are looked at.
        if (self && selfFirst) {
            m_error = true;
            return false;
        }
        if (byGroup && row.CampoDatiGet(Payroll::NCD_GROUP_ID) != group)
            return true;
        const double rowProgressive = Payroll::NumeroProgressivo(row.CampoDatiGet(Payroll::NCD_PROGRESSIVE_ID));
        // For a sum 0 means no period test: over periods 1, 2 and 3 it adds all three, while 2
        // adds just that one. A get returns a single cell and needs the exact number, 0 included.
        if (get ? rowProgressive != progressive : (progressive != 0 && rowProgressive != progressive))
            return true;
        // Reached by a get, for which the line's own row is an error only when group and period
        // match too.
        if (self) {
            m_error = true;
            return false;
        }
        // The walk goes on past a row that is not ready, so a line reading itself further down is
        // found now instead of being retried pass after pass.
        if (current && !IsPassaggioValid(row)) {
            m_missing = true;
            return true;
        }
        const QString cell = row.CampoDatiGet(ncd);
        if (get) {
            // The first matching row is the answer even when its cell is empty; later rows with
            // the same id are not looked at.
            found = cell;
            return false;
        }
        // Rounded after each addition, so the result can differ from rounding the exact total
        // once.
        if (!cell.isEmpty())
            sum = (sum + CDecimal(cell)).Arrotonda(rounding);
        return true;
    };
    // Table 112 during a run of the periods: only the group's own rows can
    // pass the group test, and the index knows where they are.
    const Payroll::IndiceMovimenti *index = current ? nullptr : m_payroll->GetIndiceMovimenti();
    // The index is used only while it covers the whole table: after two periods of ten lines both
    // counts are 20. A group without an entry then has no rows there. Positions were appended in
    // ascending order, so a get meets the same first row as in a full walk.
    if (byGroup && index && index->righeIndicizzate == rows->count()) {
        const auto positions = index->righeCompleto.constFind(group);
        if (positions != index->righeCompleto.constEnd()) {
            for (qint64 pos : positions.value())
                if (!visit(pos))
                    return found;
        }
    } else {
        for (qint64 pos = 0; pos < rows->count(); ++pos)
            if (!visit(pos))
                return found;
    }
    return get ? QString() : sum.GetAsQString(rounding, false);
}

namespace {

QStringList partiTag(const QString &text)
{
    return text.split(QLatin1Char(';'));
}

} // namespace

// Transactions change NCD_TAGVARIABLE through "AddTag" and "RemoveTag" but leave NCD_TAGFIX alone.
// A row that has the tag in both is added once.
QString PayrollCallingScript::Function_SumByTag(bool current, qint32 ncd, const QString &tag, const QString &group,
                                                double progressive)
{
    auto select = [&tag](const TipoRiga &row) {
        // Splitting an empty text gives one empty part, so an empty tag would otherwise choose the
        // rows that have no tags.
        if (tag.isEmpty())
            return false;
        return partiTag(row.CampoDatiGet(Payroll::NCD_TAGFIX)).contains(tag)
               || partiTag(row.CampoDatiGet(Payroll::NCD_TAGVARIABLE)).contains(tag);
    };
    return scorri(current, ncd, select, true, Gruppo::Esatto, group, progressive, false);
}

QString PayrollCallingScript::Function_SumById(bool current, qint32 ncd, const QString &id, const QString &group,
                                               double progressive)
{
    auto select = [&id](const TipoRiga &row) { return row.CampoDatiGet(Payroll::NCD_ID) == id; };
    return scorri(current, ncd, select, true, Gruppo::SeNonVuoto, group, progressive, false);
}

QString PayrollCallingScript::Function_SumOnColumn(bool current, qint32 ncd, qint32 filterNcd, const QString &group,
                                                   double progressive)
{
    // Any text in the filter cell chooses the row, "0" included.
    auto select = [filterNcd](const TipoRiga &row) { return !row.CampoDatiGet(filterNcd).isEmpty(); };
    return scorri(current, ncd, select, true, Gruppo::Esatto, group, progressive, false);
}

QString PayrollCallingScript::Function_GetById(bool current, qint32 ncd, const QString &id, const QString &group,
                                               double progressive)
{
    auto select = [&id](const TipoRiga &row) { return row.CampoDatiGet(Payroll::NCD_ID) == id; };
    return scorri(current, ncd, select, false, Gruppo::Esatto, group, progressive, true);
}

// ---------------------------------------------------------------------------
// The script forms

namespace {

QString argomento(QScriptContext *context, int i)
{
    return context->argument(i).toString();
}

// The optional period: empty when absent.
QString periodo(QScriptContext *context, int i)
{
    // Qt gives undefined for an argument that was not passed, and its text would be "undefined";
    // counting first tells an absent period from a given one.
    return context->argumentCount() > i ? argomento(context, i) : QString();
}

QScriptValue numero(const QString &text)
{
    // Scripts get a number even for an empty sum: with texts, "+" would join instead of add.
    return QScriptValue(text.isEmpty() ? 0.0 : text.toDouble());
}

enum class Somma { PerTag, PerId };

// The period argument picks table and number. In period 3 of a group that has 1, 2 and 3, no
// argument reads 3 in table 101, "Previous" reads 2 in table 112, "AllPrevious" reads what table
// 112 holds, and "All" adds that to the current period.
QScriptValue sommaPerPeriodo(QScriptContext *context, QScriptEngine *engine, Somma kind)
{
    PayrollCallingScript *calling = PayrollCallingScript::GetCallingObject(engine);
    if (!calling)
        return engine->undefinedValue();
    const QString key = argomento(context, 0);
    const qint32 ncd = calling->GetColumnNcd(argomento(context, 1));
    const QString period = periodo(context, 2);
    const QString group = calling->GetGruppo();
    const double p = Payroll::NumeroProgressivo(calling->GetProgressivo());
    auto sum = [&](bool current, double progressive) {
        return kind == Somma::PerTag ? calling->Function_SumByTag(current, ncd, key, group, progressive)
                                     : calling->Function_SumById(current, ncd, key, group, progressive);
    };
    QString result;
    if (period.isEmpty()) {
        result = sum(true, p);
    } else if (period == QLatin1String("Previous")) {
        // A first period has no previous one and gets 0 here. Passing that on would drop the
        // period test and sum all the periods, so the sum is skipped and the script gets 0.
        const double q = calling->GetPreviousProgressiveId(group, p);
        if (q > 0)
            result = sum(false, q);
    } else if (period == QLatin1String("All")) {
        result = sum(true, p);
        // With a line still missing the answer will be undefined anyway, so the second table is
        // not read.
        if (!calling->IsMissing()) {
            const CArrotonda rounding = calling->GetPayroll()->ArrotondaImporti();
            // During a run of the periods this counts nothing twice: the current period is
            // appended to table 112 only after its lines are calculated.
            result = (CDecimal(result) + CDecimal(sum(false, 0))).Arrotonda(rounding).GetAsQString(rounding, false);
        }
    } else if (period == QLatin1String("AllPrevious")) {
        result = sum(false, 0);
    } else {
        // Any other text is read as a number. A word that is not one becomes 0 and gives no sum,
        // instead of the sum over all periods that 0 would ask for.
        const double n = Payroll::NumeroProgressivo(period);
        if (n > 0 && calling->GetPreviousProgressiveId(group, p) > n)
            result = sum(false, n);
    }
    // Undefined rather than a partial sum; RicalcolaTabella sees the missing flag, drops the
    // line's results and evaluates it again in the next pass.
    if (calling->IsMissing())
        return engine->undefinedValue();
    return numero(result);
}

QScriptValue scriptSumByTag(QScriptContext *context, QScriptEngine *engine)
{
    return sommaPerPeriodo(context, engine, Somma::PerTag);
}

QScriptValue scriptSumById(QScriptContext *context, QScriptEngine *engine)
{
    return sommaPerPeriodo(context, engine, Somma::PerId);
}

QScriptValue scriptSumOnColumn(QScriptContext *context, QScriptEngine *engine)
{
    PayrollCallingScript *calling = PayrollCallingScript::GetCallingObject(engine);
    if (!calling)
        return engine->undefinedValue();
    const qint32 ncd = calling->GetColumnNcd(argomento(context, 0));
    const qint32 filter = calling->GetColumnNcd(argomento(context, 1));
    const QString given = periodo(context, 2);
    const double progressive = given.isEmpty() ? Payroll::NumeroProgressivo(calling->GetProgressivo())
                                               : Payroll::NumeroProgressivo(given);
    // Reads table 101 alone, within the calling line's group; a third argument changes the number
    // looked for, not the table.
    const QString result = calling->Function_SumOnColumn(true, ncd, filter, calling->GetGruppo(), progressive);
    if (calling->IsMissing())
        return engine->undefinedValue();
    return numero(result);
}

// Follows the period argument as the sums do, but "All" and "AllPrevious" name no single cell and
// give an empty text.
QScriptValue scriptGetById(QScriptContext *context, QScriptEngine *engine)
{
    PayrollCallingScript *calling = PayrollCallingScript::GetCallingObject(engine);
    if (!calling)
        return engine->undefinedValue();
    const QString id = argomento(context, 0);
    const qint32 ncd = calling->GetColumnNcd(argomento(context, 1));
    const QString period = periodo(context, 2);
    const QString group = calling->GetGruppo();
    const double p = Payroll::NumeroProgressivo(calling->GetProgressivo());
    QString result;
    if (period.isEmpty()) {
        result = calling->Function_GetById(true, ncd, id, group, p);
    } else if (period == QLatin1String("Previous")) {
        const double q = calling->GetPreviousProgressiveId(group, p);
        // Without a previous period the result stays empty, and the script can test for that.
        if (q > 0)
            result = calling->Function_GetById(false, ncd, id, group, q);
    } else if (period != QLatin1String("All") && period != QLatin1String("AllPrevious")) {
        const double n = Payroll::NumeroProgressivo(period);
        if (n > 0 && calling->GetPreviousProgressiveId(group, p) > n)
            result = calling->Function_GetById(false, ncd, id, group, n);
    }
    if (calling->IsMissing())
        return engine->undefinedValue();
    // The cell goes back as text, because the column may hold a description or an id; a script
    // that calculates with it has to convert it first.
    return QScriptValue(result);
}

} // namespace

void PayrollCallingScript::InitScript(ZelScript &engine)
{
    // Defined before payroll.js is evaluated, so the user's functions can call them.
    QScriptValue global = engine.globalObject();
    // The last argument only sets the function's length property; Qt does not enforce it, and the
    // optional period can still be passed.
    global.setProperty(QStringLiteral("SumOnColumn"), engine.newFunction(&scriptSumOnColumn, 2));
    global.setProperty(QStringLiteral("SumByTag"), engine.newFunction(&scriptSumByTag, 2));
    global.setProperty(QStringLiteral("SumById"), engine.newFunction(&scriptSumById, 2));
    global.setProperty(QStringLiteral("GetById"), engine.newFunction(&scriptGetById, 1));

    // The user's own functions, beside the document. A document never
    // saved has no folder: nothing is read from the working directory.
    ZelCartella *document = engine.GetZelCartella();
    if (!document || document->PathCartella().isEmpty())
        return;
    QFile file(document->PathCartella_Aggiungi(QStringLiteral("payroll.js")));
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    // Runs before the first SetRiga, with the missing flag still at its initial true: a call to
    // one of the four functions from the file's top level gets undefined. Functions defined there
    // work normally once a line's script calls them.
    engine.Evaluate(text);
}
