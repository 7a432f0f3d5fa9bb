// The payroll recalculation: the formula table by itself, and the periods
// the transactions create, each a copy of the formula lines changed by its
// transactions, recalculated in table 101 and appended to table 112.
#include "zelapp/payroll/payroll.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelscript.h"
#include "base/messages/msgmgr.h"
#include "zelapp/payroll/payrollcallingscript.h"
#include "zelapp/payroll/payrolltext.h"

#include <QRegularExpression>

#include <algorithm>

#include <map>
#include <set>

namespace {

// Marks a run for its lifetime, whatever way it ends.
class InCorso
{
public:
    // The flag is set without being tested, so callers test it first; a second marker on the same
    // flag would clear it when the inner one ends.
    explicit InCorso(bool &flag) : m_flag(flag) { m_flag = true; }
    ~InCorso() { m_flag = false; }

private:
    bool &m_flag;
};

// Holds a table's views back until the end of the bracket.
class AzzeraViste
{
public:
    explicit AzzeraViste(ZDTabDati *table) : m_table(table)
    {
        // Told before the first row changes, so the bracket has to be opened ahead of any edit of
        // the list. With a null table both ends do nothing.
        if (m_table)
            m_table->NotifyViewBeginResetTable();
    }
    ~AzzeraViste()
    {
        if (m_table) {
            // The rows were replaced behind the table's back.
            m_table->ChiaviDaRicostruire();
            // Last, because views may read the table as soon as they are released, and by then its
            // keys must already be marked.
            m_table->NotifyViewEndResetTable();
        }
    }

private:
    ZDTabDati *m_table;
};

} // namespace

// The whole text must be a number: an empty text or "3a" gives 0, which the callers treat as "no
// period".
double Payroll::NumeroProgressivo(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

// The key counts ten-thousandths: 10000 becomes "1" and 15000 becomes "1.5". The format keeps at
// most six significant digits and writes no trailing zeros.
QString Payroll::TestoProgressivo(qint64 key)
{
    return QString::number(double(key) / 10000.0, 'g', 6);
}

// Without a message manager the message is dropped and the recalculation goes on. A row of -1 goes
// with a message about no particular line.
void Payroll::posta(const TextDef &text, ZDTabDati *table, qint64 row) const
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(text, table, row, 0);
}

// ---------------------------------------------------------------------------
// Operators and totals

bool Payroll::RicalcolaSemplice_CalcolaFattore(const QString &first, const QString &op, const QString &second,
                                               QString &result) const
{
    // With 2000 and 5, "%" gives 2000 * 5 / 100 = 100. Dividing by zero hands back the first
    // operand instead of failing.
    const CDecimal a(first);
    const CDecimal b(second);
    CDecimal value;
    if (op == QLatin1String("*"))
        value = a * b;
    else if (op == QLatin1String("+"))
        value = a + b;
    else if (op == QLatin1String("-"))
        value = a - b;
    else if (op == QLatin1String("/"))
        value = b.IsZero() ? a : a / b;
    else if (op == QLatin1String("%"))
        value = a * b / CDecimal(QStringLiteral("100"));
    else if (!op.isEmpty()) {
        // Emptied so that no number from an earlier step stays in the caller's variable when the
        // operator is unknown.
        result.clear();
        return false;
    }
    result = value.GetAsQString(ArrotondaImporti(), false);
    return true;
}

// Works left to right whatever the operators are: base with quantity first, then that rounded
// result with the factor. Base 1000, "*" 2 and "%" 5 give 2000, then 100.
bool Payroll::RicalcolaSemplice_FaiTotaliRiga(TipoRiga &row) const
{
    row.CampoDatiVuota(NCD_TOTAL_AMOUNT);
    QString first, total;
    RicalcolaSemplice_CalcolaFattore(row.CampoDatiGet(NCD_BASE_AMOUNT), row.CampoDatiGet(NCD_QUANTITY_OPERATOR),
                                     row.CampoDatiGet(NCD_QUANTITY_NUMBER), first);
    RicalcolaSemplice_CalcolaFattore(first, row.CampoDatiGet(NCD_FACTOR_OPERATOR),
                                     row.CampoDatiGet(NCD_FACTOR_NUMBER), total);
    row.CampoDatiSet(NCD_TOTAL_AMOUNT, total);
    return true;
}

// ---------------------------------------------------------------------------
// One table in passes

bool Payroll::RicalcolaTabella_EvaluateScriptToNumber(ZelScript &engine, TipoRiga &row, qint32 scriptNcd,
                                                      qint32 resultNcd)
{
    // False stops the whole table. True lets the line go on, but the caller must then ask
    // IsMissing whether the line has to wait for a later pass.
    const QString script = row.CampoDatiGet(scriptNcd);
    PayrollCallingScript *calling = PayrollCallingScript::GetCallingObject(&engine);
    if (!calling)
        return false;
    // Without a script the cell keeps the number it already holds, typed in the table or set by a
    // transaction. A script's result replaces that number, so a "Set" on a scripted amount does
    // not survive the calculation.
    if (script.isEmpty())
        return true;
    // Only the working copy is emptied; the table's own row is replaced when the whole line is
    // done.
    row.CampoDatiVuota(resultNcd);
    const QString value = engine.EvaluateToNumber(script, ArrotondaImporti());
    if (calling->IsError())
        return false;
    // Looked at before the engine's last error: while a needed line is waited for, the functions
    // return undefined and a script may fail on that alone. Posting it would blame a line that a
    // later pass can still calculate.
    if (calling->IsMissing()) {
        row.CampoDatiVuota(NCD_CALCPASSAGGIO);
        return true;
    }
    // A failed script leaves its result empty and the recalculation goes
    // on; the user learns which line failed and why.
    if (!engine.GetUltimoErrore().isEmpty()) {
        posta(PayrollMsg(PayrollMsg::ERRORE_SCRIPT)
                  .addArg(row.CampoDatiGet(NCD_ID))
                  .addArg(engine.GetUltimoErrore()),
              m_tabInCalcolo, calling->GetRiga());
    }
    row.CampoDatiSet(resultNcd, value);
    return true;
}

// Lines may read lines below them, so the table is walked repeatedly. If line A reads line B
// underneath, pass 1 leaves A waiting and calculates B, pass 2 calculates A, and pass 3 finds
// nothing left and ends the loop. False means a null table, no document or a line that stopped the
// table; lines still waiting after the last pass do not make it false.
bool Payroll::RicalcolaTabella(ZDTabDati *table)
{
    if (!table || !m_cartella)
        return false;
    RigaList &rows = *table->GetRigaList();
    m_tabInCalcolo = table;
    // New for each table, so the error flag and the remembered previous periods start afresh.
    // Declared ahead of the engine, it also outlives it, which matters because the engine is given
    // its address.
    PayrollCallingScript calling(this);
    ZelScript engine(m_cartella);
    engine.SetObjectCallingScript(&calling);
    // Comes after the calling object is set, because this already runs payroll.js, whose code may
    // call the four functions.
    calling.InitScript(engine);

    // Marks left by an earlier run would make the lines look calculated, and they would be
    // skipped.
    rows.CampoDatiVuotaTutti(NCD_CALCPASSAGGIO);
    for (int pass = 1; pass <= MAX_PASSAGGI; ++pass) {
        calling.SetPassaggio(pass);
        // Becomes true for a line that was tried, even if it has to wait. Two lines that read each
        // other therefore use up the passes and end without a pass number; MAX_PASSAGGI is what
        // ends the loop for them.
        bool processed = false;
        for (qint64 pos = 0; pos < rows.count(); ++pos) {
            if (!rows.at(pos).CampoDatiGet(NCD_CALCPASSAGGIO).isEmpty())
                continue;
            // Written to the table before the copy is taken, so the copy carries the mark and
            // storing it keeps the line marked.
            rows.CampoDatiSet(pos, NCD_CALCPASSAGGIO, QString::number(pass));
            TipoRiga work = rows.at(pos);
            // Also clears the missing flag; otherwise one waiting line would make the lines after
            // it wait too.
            calling.SetRiga(pos, work.CampoDatiGet(NCD_GROUP_ID), work.CampoDatiGet(NCD_PROGRESSIVE_ID));
            bool go = RicalcolaTabella_EvaluateScriptToNumber(engine, work, NCD_BASE_SCRIPT, NCD_BASE_AMOUNT);
            // Once something is missing the remaining scripts are not tried: the next pass starts
            // the line again from its base amount.
            if (go && !calling.IsMissing())
                go = RicalcolaTabella_EvaluateScriptToNumber(engine, work, NCD_QUANTITY_SCRIPT, NCD_QUANTITY_NUMBER);
            if (go && !calling.IsMissing())
                go = RicalcolaTabella_EvaluateScriptToNumber(engine, work, NCD_FACTOR_SCRIPT, NCD_FACTOR_NUMBER);
            if (!go) {
                // Said once, at the line that stopped the table.
                if (calling.IsError())
                    posta(PayrollMsg(PayrollMsg::AUTORIFERIMENTO).addArg(work.CampoDatiGet(NCD_ID)), table, pos);
                return false;
            }
            if (calling.IsMissing()) {
                // The partial results are dropped with the copy. Taking the mark back keeps other
                // lines from reading this one as calculated and lets the next pass try it again.
                rows.CampoDatiVuota(pos, NCD_CALCPASSAGGIO);
            } else {
                // Base, quantity and factor are all settled only here. Once stored, the total can
                // be read by other lines in this same pass.
                RicalcolaSemplice_FaiTotaliRiga(work);
                rows.RigaSet(pos, work);
            }
            processed = true;
        }
        if (!processed)
            break;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Transactions

namespace {

// "Digits with a point as decimal separator", as amounts are stored.
bool isNumeroInterno(const QString &text)
{
    // Accepts "1200" and "-12.50"; refuses "1'200", "1,5", ".5" and "5.".
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return form.match(text).hasMatch();
}

} // namespace

// Changes the caller's copy of the line and returns whether that copy is to be stored. "Duplicate"
// is the one command that edits the list itself.
bool Payroll::Ricalcola_EseguiCommandsRiga(const TipoRiga &transaction, RigaList &rows, TipoRiga &row) const
{
    const QString command = transaction.CampoDatiGet(NCD_COMMAND);
    const QString value = transaction.CampoDatiGet(NCD_VARIABLE_VALUE);
    // Needs no value, so it comes before the test that refuses an empty one.
    if (command == QLatin1String("Include")) {
        row.CampoDatiSet(NCD_CALCINCLUDE, QStringLiteral("1"));
        return true;
    }
    if (value.isEmpty())
        return false;
    if (command == QLatin1String("Set")) {
        const QString column = transaction.CampoDatiGet(NCD_COLUMN);
        if (column == QLatin1String("Value")) {
            row.CampoDatiSet(NCD_VARIABLE_VALUE, value);
        } else if (column == QLatin1String("Description")) {
            row.CampoDatiSet(NCD_DESCRIPTION, value);
        } else {
            // Stays 0 for a column that transactions cannot set, and the command is then refused.
            qint32 ncd = 0;
            if (column == QLatin1String("BaseAmount"))
                ncd = NCD_BASE_AMOUNT;
            else if (column == QLatin1String("Factor"))
                ncd = NCD_FACTOR_NUMBER;
            else if (column == QLatin1String("Quantity"))
                ncd = NCD_QUANTITY_NUMBER;
            if (ncd == 0)
                return false;
            // A value not in the stored form empties the cell: "1200.5" is set, rounded, while
            // "1'200" leaves no number.
            row.CampoDatiSet(ncd, isNumeroInterno(value) ? CDecimal(value).GetAsQString(ArrotondaImporti(), false)
                                                          : QString());
        }
        return true;
    }
    if (command == QLatin1String("AddTag")) {
        // Whole tags are compared: "Bonus" is added to "Bonus2;Tax" but refused where it is
        // already one of the parts.
        const QString tags = row.CampoDatiGet(NCD_TAGVARIABLE);
        if (tags.split(QLatin1Char(';')).contains(value))
            return false;
        row.CampoDatiSet(NCD_TAGVARIABLE, tags.isEmpty() ? value : tags + QLatin1Char(';') + value);
        return true;
    }
    if (command == QLatin1String("RemoveTag")) {
        const QStringList parts = row.CampoDatiGet(NCD_TAGVARIABLE).split(QLatin1Char(';'));
        if (!parts.contains(value))
            return false;
        // Each tag kept is written behind a semicolon, so "A;B" without "A" becomes ";B". The
        // empty part matches nothing, since an empty value is refused above and SumByTag refuses
        // an empty tag.
        QString rest;
        for (const QString &part : parts)
            if (part != value)
                rest += QLatin1Char(';') + part;
        row.CampoDatiSet(NCD_TAGVARIABLE, rest);
        return true;
    }
    if (command == QLatin1String("Duplicate")) {
        qint64 existing = -1, source = -1;
        rows.GetNrRiga(NCD_ID, value, existing);
        const QString id = transaction.CampoDatiGet(NCD_ID);
        if (existing >= 0 || id.isEmpty() || !rows.GetNrRiga(NCD_ID, id, source) || source < 0)
            return false;
        // Takes the line with the changes made so far, and later transactions can address the copy
        // by its new id. Inserted below the source, it does not shift the position at which the
        // caller stores the line.
        TipoRiga copy = row;
        copy.CampoDatiSet(NCD_ID, value);
        rows.InsertRigaAt(source + 1, copy, true);
        return true;
    }
    return false;
}

// Transactions apply one after another, so the later of two "Set" on the same cell stands. The
// optional list holds row positions in table order; null means the whole table.
void Payroll::Ricalcola_EseguiCommands(const RigaList &transactions, RigaList &rows, const QString &group,
                                       double progressive, const QVector<qint64> *only) const
{
    const qint64 n = only ? only->size() : transactions.count();
    for (qint64 k = 0; k < n; ++k) {
        const qint64 i = only ? only->at(int(k)) : k;
        const TipoRiga &transaction = transactions.at(i);
        const QString id = transaction.CampoDatiGet(NCD_ID);
        const QString rowGroup = transaction.CampoDatiGet(NCD_GROUP_ID);
        const double rowProgressive = NumeroProgressivo(transaction.CampoDatiGet(NCD_PROGRESSIVE_ID));
        const bool permanent = !transaction.CampoDatiGet(NCD_PERMANENT).isEmpty();
        // A permanent change reaches the later periods of its own group
        // only: one employee's raise is not every employee's.
        const bool sameGroup = rowGroup.isEmpty() || rowGroup == group;
        // A permanent change numbered 3 reaches periods 3, 4 and 5 but not 2; one that is not
        // permanent reaches 3 alone. Without a number it reaches each period.
        const bool applies = sameGroup
                             && ((rowProgressive == 0 || rowProgressive == progressive)
                                 || (permanent && rowProgressive != 0 && progressive > rowProgressive));
        if (!applies || id.isEmpty())
            continue;
        // Looked up anew for each transaction, because an earlier "Duplicate" may have moved the
        // lines.
        qint64 pos = -1;
        if (!rows.GetNrRiga(NCD_ID, id, pos) || pos < 0)
            continue;
        TipoRiga copy = rows.at(pos);
        if (Ricalcola_EseguiCommandsRiga(transaction, rows, copy))
            rows.RigaSet(pos, copy);
    }
}

// ---------------------------------------------------------------------------
// The two commands

void Payroll::RicalcolaFormule()
{
    if (m_inCorso || !m_tabFormula)
        return;
    // Declared first and so ended last: while the views are released the run still counts as going
    // on, and a recalculation started from there returns at once.
    InCorso running(m_inCorso);
    AzzeraViste views(m_tabFormula);
    RicalcolaTabella(m_tabFormula);
}

// One walk over the transactions finds the periods and fills the index; then the periods are
// calculated one by one. Each is appended before the next starts, since scripts read earlier
// periods from table 112.
void Payroll::RicalcolaMovimenti()
{
    if (m_inCorso || !m_tabFormula || !m_tabCalcCorrente || !m_tabCalcCompleto)
        return;
    if (!m_tabMov) {
        posta(PayrollMsg(PayrollMsg::MANCA_MOVIMENTI), m_tabFormula, -1);
        return;
    }
    InCorso running(m_inCorso);
    const RigaList &transactions = *m_tabMov->GetRigaList();

    // Groups in text order, each group's periods in ascending order, so
    // that table 112 comes out the same at every run.
    std::map<QString, std::set<qint64>> periods;
    // The transactions of each group and those of no group (which reach
    // every group), each in table order.
    QHash<QString, QVector<qint64>> ofGroup;
    QVector<qint64> ofNoGroup;
    auto index = std::make_unique<IndiceMovimenti>();
    for (qint64 i = 0; i < transactions.count(); ++i) {
        const TipoRiga &row = transactions.at(i);
        const QString group = row.CampoDatiGet(NCD_GROUP_ID);
        const double progressive = NumeroProgressivo(row.CampoDatiGet(NCD_PROGRESSIVE_ID));
        // A number stored before it was refused makes no period: said, not
        // passed over in silence.
        if (!ProgressivoAmmesso(progressive)) {
            PayrollMsg text(PayrollMsg::PROGRESSIVO_FUORI_LIMITE);
            text.addArg(row.CampoDatiGet(NCD_PROGRESSIVE_ID)).addArg(QString::number(qint64(PROGRESSIVO_LIMITE)));
            posta(text, m_tabMov, i);
        }
        const qint64 key = ChiavePeriodo(progressive);
        const bool create = row.CampoDatiGet(NCD_COMMAND) == QLatin1String("Create");
        // Two "Create" lines with the same group and number make one period, as the set keeps a
        // key once.
        if (create && !group.isEmpty() && key > 0)
            periods[group].insert(key);
        if (create && progressive > 0 && ProgressivoAmmesso(progressive))
            index->progressiviCreate[group].append(progressive);
        // The positions only grow, so both lists are ascending, which the merge below relies on.
        if (group.isEmpty())
            ofNoGroup.append(i);
        else
            ofGroup[group].append(i);
    }
    // GetPreviousProgressiveId searches these lists with lower_bound, which needs ascending order.
    for (QVector<double> &list : index->progressiviCreate)
        std::sort(list.begin(), list.end());
    m_indice = std::move(index);
    // Dropped whatever way the run ends.
    struct Rilascia
    {
        std::unique_ptr<IndiceMovimenti> &indice;
        ~Rilascia() { indice.reset(); }
    } rilascia{m_indice};

    AzzeraViste current(m_tabCalcCorrente);
    AzzeraViste complete(m_tabCalcCompleto);
    RigaList &rows = *m_tabCalcCorrente->GetRigaList();
    RigaList &all = *m_tabCalcCompleto->GetRigaList();
    // Emptied keeping the lists' kind (table rows) and their row numbers.
    rows.DeleteRighe(0, rows.count());
    all.DeleteRighe(0, all.count());
    for (const auto &g : periods) {
        const QVector<qint64> &own = ofGroup[g.first];
        QVector<qint64> reaching(own.size() + ofNoGroup.size());
        // Restores table order between the two lists: own 1, 4 and common 0, 5 give 0, 1, 4, 5.
        // That order decides which of two changes to one cell stands.
        std::merge(own.begin(), own.end(), ofNoGroup.begin(), ofNoGroup.end(), reaching.begin());
        for (qint64 key : g.second) {
            // Each period starts from the plain formula lines: a permanent change is not inherited
            // from the period before but applied again.
            rows.DeleteRighe(0, rows.count());
            rows.AddRighe(*m_tabFormula->GetRigaList(), true);
            const QString progressive = TestoProgressivo(key);
            for (qint64 i = 0; i < rows.count(); ++i) {
                TipoRiga row = rows.at(i);
                row.protezione = 1;
                // Filled in before the transactions run, so that a duplicated line carries both
                // fields too; the script functions pick their rows by them.
                row.CampoDatiSet(NCD_GROUP_ID, g.first);
                row.CampoDatiSet(NCD_PROGRESSIVE_ID, progressive);
                rows.RigaSet(i, row);
            }
            // For a number of up to four decimals the division gives the same double as the
            // transaction's text: 11000 / 10000.0 equals 1.1, so the test for equal periods holds.
            Ricalcola_EseguiCommands(transactions, rows, g.first, double(key) / 10000.0, &reaching);
            RicalcolaTabella(m_tabCalcCorrente);
            const qint64 from = all.count();
            all.AddRighe(rows, true);
            // The rows appended, under the group each of them carries.
            IndiceMovimenti &indexed = *m_indice;
            // The index grows only while it covers the table from its first row. If the counts
            // differ it is left alone, and scorri walks all the rows instead.
            if (indexed.righeIndicizzate == from) {
                for (qint64 pos = from; pos < all.count(); ++pos)
                    indexed.righeCompleto[all.at(pos).CampoDatiGet(NCD_GROUP_ID)].append(pos);
                indexed.righeIndicizzate = all.count();
            }
        }
    }
}
