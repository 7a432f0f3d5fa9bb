/*
 * Gives a running script its objects (application, documents, tables, rows, progress bar) and
 * meters its running time. A script goes from Application to a Document, from there to a Table and
 * then to a Row; cell reads by row and column meet in ZDTAdapter, which turns stored values into
 * the form scripts see. A missing table, row or document is answered with an invalid object,
 * undefined or an empty text, so a script can go on and test for it. Calls that build long lists
 * or texts, or post messages, first ask QtScriptBounds. Running TimeLimit objects share one list,
 * which DialogScope uses to stop all their clocks while the user is being asked something.
 */
#include "zelapp/filtri/scriptobjects.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/structfaistatistica.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "qtrelated/qtscriptbounds.h"
#include "qtrelated/qtscripttimeout.h"
#include "system/cdate.h"
#include "system/cprogrversion.h"
#include "system/languagedll.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/filtri/scriptobjects_cb.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScriptContext>
#include <QScriptEngine>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace ScriptObjects {

namespace {

// Holds plain pointers to the limits alive now: the TimeLimit constructor adds itself and the
// destructor takes itself out. There is no lock around the list, so limits must be made, paused
// and destroyed on one thread.
QList<TimeLimit *> &runningLimits()
{
    static QList<TimeLimit *> limits;
    return limits;
}

// One callback for the whole program, set through Table::SetShowExtract. While it is unset,
// Table::extractRows still builds its extract but hands it to nobody.
Table::ShowExtract &showExtract()
{
    static Table::ShowExtract show;
    return show;
}

// Also one for the whole program. Left unset, Application::openDocument answers undefined whenever
// it would have to ask the user for a file.
Application::OpenFileDialog &openFileDialog()
{
    static Application::OpenFileDialog dialog;
    return dialog;
}

MsgMgr *messages()
{
    return ToolMgr::GetMsgMgr();
}

// The message manager, to post a message of that many characters: the
// messages a run posts are kept, and count together against the bound of
// the texts the program keeps from it. Null when there is none, or when
// the call is refused.
MsgMgr *messagesKeeping(QScriptEngine *engine, const QString &name, qint64 chars)
{
    MsgMgr *mgr = messages();
    // Without an engine nothing is counted and the message goes through. The count happens before
    // the caller posts, so callers must post only when they get a manager back.
    if (!mgr || (engine && !QtScriptBounds::Conserva(*engine, name, chars)))
        return nullptr;
    return mgr;
}

// The column number of an XML name (case-sensitive); 0 when none.
qint32 ncdOf(const ZDTabDati *table, const QString &colName)
{
    qint32 ncd = 0;
    // 0 doubles as "no column" in the messages, so an unknown column name still yields a message
    // on the row instead of losing it.
    if (!table || colName.isEmpty() || !table->GetColonnaList().NomeCampoXMLGetNcd(colName, ncd, true))
        return 0;
    return ncd;
}

QString escapeHtml(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// ---------------------------------------------------------------- TimeLimit

TimeLimit::TimeLimit(InterrompiScriptEngine &interrupter, int limitMs, int firstRoundMs)
    : m_interrupter(interrupter)
{
    // Two watchers lead to the same end: this timer, which needs an event loop to fire, and the
    // engine's own deadline, which works while a script never returns to events. Either one sets
    // m_expired.
    m_timer.setSingleShot(true);
    // A coarse timer may fire up to 5% early: a script's limit is a promise
    // that it runs at least that long.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this]() { m_expired = true; });
    connect(&m_timer, &QTimer::timeout, &m_interrupter, &InterrompiScriptEngine::Interrompi);
    // The engine's look at the deadline, met by every statement between
    // event rounds.
    connect(&m_interrupter, &InterrompiScriptEngine::scadenzaPassata, this, [this]() { m_expired = true; });
    // A negative limit starts no clock, timer or deadline, yet the object is still listed; the
    // other methods skip it by its negative m_remaining.
    if (limitMs >= 0) {
        m_remaining = limitMs;
        m_clock.start();
        m_timer.start(limitMs);
        // The engine's deadline is never shorter than the first round. With a limit of 100 ms and
        // a first round of 500 ms the timer is due at 100, but a script that serves no events is
        // stopped by the deadline only at 500.
        m_interrupter.ImpostaScadenza(qMax(limitMs, firstRoundMs));
    }
    runningLimits().append(this);
}

TimeLimit::~TimeLimit()
{
    runningLimits().removeAll(this);
}

// Pauses nest through m_paused: only the outermost one takes the elapsed time off and stops the
// timer. With a limit of 1000 ms and 300 ms on the clock, 700 are kept for Resume.
void TimeLimit::Pause()
{
    if (m_paused++ > 0 || m_remaining < 0)
        return;
    // Held at 0, because a negative m_remaining means "no limit" and would let an overdue script
    // run on for ever.
    m_remaining = qMax<qint64>(0, m_remaining - m_clock.elapsed());
    m_timer.stop();
    m_interrupter.ImpostaScadenza(-1);
    // Run out before the pause, its timer not yet served: the script is
    // stopped now, as the timer would have stopped it.
    if (m_remaining == 0 && !m_expired) {
        m_expired = true;
        m_interrupter.Interrompi();
    }
}

// Only the call that matches the outermost Pause restarts the clock, with the time left over. A
// call without a Pause before it is ignored, which matters for a limit created while ResumeAll is
// still to come: it was never paused and must keep its running timer.
void TimeLimit::Resume()
{
    if (m_paused == 0 || --m_paused > 0 || m_remaining < 0)
        return;
    // The clock has to start from zero here: m_remaining already has the earlier stretch taken
    // off, and the next Pause would otherwise subtract it twice.
    m_clock.restart();
    m_timer.start(int(m_remaining));
    m_interrupter.ImpostaScadenza(int(m_remaining));
}

// Makes the limits behave as if their time were used up. A running one gets a timer and deadline
// of 0; a paused one only has its rest set to 0, so it runs out when it is resumed. Unlimited ones
// stay as they are.
void TimeLimit::RunOutForTest()
{
    for (TimeLimit *limit : runningLimits()) {
        if (limit->m_remaining < 0)
            continue;
        limit->m_remaining = 0;
        limit->m_clock.restart();
        if (limit->m_paused == 0) {
            limit->m_interrupter.ImpostaScadenza(0);
            limit->m_timer.start(0);
        }
    }
}

void TimeLimit::PauseAll()
{
    for (TimeLimit *limit : runningLimits())
        limit->Pause();
}

void TimeLimit::ResumeAll()
{
    for (TimeLimit *limit : runningLimits())
        limit->Resume();
}

// Expiry is noted by the timer, the engine's deadline or Pause. A limit that is overdue but has
// met none of these still counts as not expired.
bool TimeLimit::AnyExpired()
{
    for (const TimeLimit *limit : runningLimits()) {
        if (limit->Expired())
            return true;
    }
    return false;
}

// Stops the wait display and the limits for as long as the object lives, so the time a user spends
// in a dialog is not charged to the script.
DialogScope::DialogScope()
    : m_pauser(new WaitToolPauser)
{
    TimeLimit::PauseAll();
    // Has to come after PauseAll: Pause is what notices a limit that ran out before its timer was
    // served. Asked earlier, the answer could be no, and a dialog would open for a script already
    // being stopped.
    m_scaduto = TimeLimit::AnyExpired();
}

DialogScope::~DialogScope()
{
    TimeLimit::ResumeAll();
}

// ---------------------------------------------------------------- ZDTAdapter

QString ZDTAdapter::FormaScript(qint32 valueType, const QString &stored)
{
    switch (valueType) {
    case TVC_Data:
        return stored.size() == 8 ? CDate::ToIsoDate(stored) : QString();
    case TVC_Ora:
        return stored.size() == 9 ? CTime::ToIsoTime(stored) : QString();
    default:
        return stored;
    }
}

// The result tells whether the row exists, not whether the cell has content: an empty cell returns
// true with an empty text. Callers turn false into undefined, so scripts can tell the two apart.
bool ZDTAdapter::CampoDatiGet(const ZDTabDati *table, qint64 row, qint32 ncd, QString &out)
{
    out.clear();
    if (!table || row < 0 || row >= table->count())
        return false;
    QString stored;
    table->CampoDatiGet(row, ncd, stored);
    TipoDefCampo def;
    // A column without a definition is read as text, so its stored value passes unchanged.
    const qint32 type = table->NcdGetDefCampo(ncd, def) ? def.tipoValore : qint32(TVC_Testo);
    out = FormaScript(type, stored);
    return true;
}

// Looks the name up with the same exact-case search as ncdOf, then reads by number. An unknown
// column returns false just as a missing row does.
bool ZDTAdapter::CampoDatiGet(const ZDTabDati *table, qint64 row, const QString &colName, QString &out)
{
    out.clear();
    qint32 ncd = 0;
    if (!table || !table->GetColonnaList().NomeCampoXMLGetNcd(colName, ncd, true))
        return false;
    return CampoDatiGet(table, row, ncd, out);
}

// ---------------------------------------------------------------- Table

Table::Table(QScriptEngine *engine)
    : QObject(engine)
    , m_engine(engine)
{
}

// Wraps a table that belongs to someone else: m_owned is not set here, so the destructor leaves
// the table alone.
Table::Table(ZDTabDati *table, QScriptEngine *engine)
    : QObject(engine)
    , m_engine(engine)
    , m_table(table)
{
}

// Builds a table of its own from the given columns and rows and sets m_owned, so that this object
// deletes it at its end. The columns go in before the rows that are to be read through them.
Table::Table(ZelCartella *document, const QString &name, const ColonnaList &columns, const RigaList &rows,
             QScriptEngine *engine)
    : QObject(engine)
    , m_engine(engine)
    , m_owned(true)
{
    auto *table = new ZDTabDati(document, 0);
    table->SetNameXML(name);
    table->VisteList().ColonnaListSet(columns);
    table->SetRighe(rows);
    m_table = table;
}

Table::~Table()
{
    if (m_owned)
        delete m_table.data();
}

bool Table::isValid() const
{
    return m_table != nullptr;
}

ZDTabDati *Table::GetTabDati() const
{
    return m_table.data();
}

void Table::SetShowExtract(ShowExtract show)
{
    showExtract() = std::move(show);
}

QString Table::name() const
{
    return m_table ? m_table->GetNameXML() : QString();
}

QStringList Table::columnNames() const
{
    QStringList names;
    if (!m_table)
        return names;
    const ColonnaList &columns = m_table->GetColonnaList();
    for (int i = 0; i < columns.count(); ++i)
        names << columns.at(i).GetNomeCampoXML();
    return names;
}

int Table::rowCount() const
{
    return m_table ? int(m_table->count()) : 0;
}

// The script engine owns the Row and frees it once no script value refers to it. A negative number
// with a table is kept on purpose: such a Row is invalid, but its messages still land on the
// table.
QScriptValue Table::newRow(int rowNr) const
{
    Row *row = rowNr < 0 && !m_table ? new Row(m_engine) : new Row(m_table, rowNr, m_engine);
    return m_engine->newQObject(row, QScriptEngine::ScriptOwnership);
}

// Asked before a call makes one object per row, so that a huge table is refused before the work
// and memory are spent.
bool Table::rowsWithinBound(const QString &name) const
{
    return QtScriptBounds::ElementiEntroLimiti(*m_engine, name, rowCount());
}

QScriptValue Table::rows() const
{
    if (!rowsWithinBound(QStringLiteral("Table.rows")))
        return QScriptValue(QScriptValue::UndefinedValue);
    const int n = rowCount();
    QScriptValue array = m_engine->newArray(uint(n));
    for (int i = 0; i < n; ++i)
        array.setProperty(quint32(i), newRow(i));
    return array;
}

// A number past the end gives a Row with no table, a negative one a Row that keeps the table. In a
// table of 10 rows, a message on row(99) is therefore posted without a table, while one on row(-1)
// is posted on the table itself.
QScriptValue Table::row(int rowNr) const
{
    if (m_table && rowNr < rowCount())
        return newRow(rowNr);
    return m_engine->newQObject(new Row(m_engine), QScriptEngine::ScriptOwnership);
}

QScriptValue Table::value(int rowNr, const QString &colName) const
{
    QString out;
    if (!ZDTAdapter::CampoDatiGet(m_table, rowNr, colName, out))
        return QScriptValue(QScriptValue::UndefinedValue);
    return QScriptValue(out);
}

// Calls the script function with the row, its number and this table, and gathers the numbers of
// the accepted rows. If the callback throws, the loop ends and the numbers found so far are
// returned with the exception still pending, so a caller that acts on the result must check for
// it, as extractRows does.
QList<int> Table::selectRows(const QScriptValue &callback)
{
    QList<int> selected;
    // A callback runs script code: only on an engine with the bounds of
    // its built-in calls, as every evaluation.
    if (!m_table || !callback.isFunction() || !callback.engine() || !QtScriptBounds::HaLimiti(*callback.engine()))
        return selected;
    // Qt ownership, because the wrapper is only a passing view of this table: the script's garbage
    // collector must not delete the object when the wrapper goes.
    const QScriptValue self = m_engine->newQObject(this, QScriptEngine::QtOwnership);
    const QScriptValue global = m_engine->globalObject();
    // The count is read at every step: a callback may change the table.
    for (int i = 0; m_table && i < rowCount(); ++i) {
        const QScriptValue result =
            QScriptValue(callback).call(global, QScriptValueList() << newRow(i) << QScriptValue(i) << self);
        if (m_engine->hasUncaughtException())
            break;
        // Only a real boolean true selects a row. A callback that returns 1 or a non-empty text
        // selects nothing.
        if (result.isBool() && result.toBool())
            selected << i;
    }
    return selected;
}

QScriptValue Table::findRows(const QScriptValue &callback)
{
    if (!rowsWithinBound(QStringLiteral("Table.findRows")))
        return QScriptValue(QScriptValue::UndefinedValue);
    // The callbacks all run before the result array is made. The Row objects in it hold only
    // numbers, so they show the table as it stands when the script reads them.
    const QList<int> selected = selectRows(callback);
    QScriptValue array = m_engine->newArray(uint(selected.size()));
    for (int i = 0; i < selected.size(); ++i)
        array.setProperty(quint32(i), newRow(selected.at(i)));
    return array;
}

// Searches for the value in its stored form and answers with a Row in every case; when nothing is
// found it is an invalid one. An empty search value finds nothing, so empty cells cannot be looked
// for this way.
QScriptValue Table::findRowByValue(const QString &colName, const QString &findValue) const
{
    const QScriptValue none = m_engine->newQObject(new Row(m_engine), QScriptEngine::ScriptOwnership);
    qint32 ncd = 0;
    if (!m_table || !m_table->GetColonnaList().NomeCampoXMLGetNcd(colName, ncd, true) || findValue.isEmpty())
        return none;
    TipoDefCampo def;
    m_table->NcdGetDefCampo(ncd, def);
    QString wanted = findValue;
    // A date with a hyphen is taken as ISO and converted; without one it is taken to be in stored
    // form already. A time is always converted. A value the conversion cannot read becomes empty
    // and ends the search below.
    if (def.tipoValore == TVC_Data)
        wanted = findValue.contains(QLatin1Char('-')) ? CDate::FromIsoDate(findValue) : findValue;
    else if (def.tipoValore == TVC_Ora)
        wanted = CTime::FromIsoTime(findValue);
    if (wanted.isEmpty())
        return none;
    qint64 pos = -1;
    if (!m_table->GetNrRiga(ncd, wanted, pos) || pos < 0)
        return none;
    return newRow(int(pos));
}

void Table::extractRows(const QScriptValue &callback, const QString &tableHeader)
{
    if (!m_table || !callback.isFunction() || !rowsWithinBound(QStringLiteral("Table.extractRows")))
        return;
    const QList<int> selected = selectRows(callback);
    // Checked again after the callbacks: a script error must not leave a half-filtered extract on
    // screen, and script code may have made the table disappear meanwhile.
    if (m_engine->hasUncaughtException() || !m_table)
        return;
    ZelCartella *document = m_table->GetZelCartella();
    if (!document)
        return;
    // The extract is cut down by row numbers found in m_table, so it has to hold the same rows in
    // the same order at this point.
    ZDTabDati *extract = document->CreateWindowSelezione(m_table->GetTipoDataUnit());
    if (!extract)
        return;
    const QSet<int> keep(selected.begin(), selected.end());
    // The deletions stand between the begin and end of one view reset; views learn of the finished
    // table and not of each single row.
    extract->NotifyViewBeginResetTable();
    // Goes from the last row up, so a deletion does not shift the numbers still to be tested. Of
    // rows 0 to 4 with 1 and 3 kept, it deletes 4, then 2, then 0; from the top, deleting 0 would
    // turn row 1 into row 0.
    for (qint64 i = extract->count() - 1; i >= 0; --i) {
        if (!keep.contains(int(i)))
            extract->RigheDelete(i, 1);
    }
    extract->NotifyViewEndResetTable(true);
    if (!tableHeader.isEmpty())
        extract->SetHeader(tableHeader);
    if (showExtract())
        showExtract()(document, extract);
}

// The form with all arguments does the work, the shorter ones fill in an empty id or column. A
// message goes to a cell, to a row when the column is unknown, to the table when the row is
// negative, or to no document at all when there is no table.
void Table::addMessage(const QString &idMsg, const QString &msg, int rowNr, const QString &colName)
{
    // Id and text are both charged to the bound: an id of 5 characters with a text of 20 counts as
    // 25.
    MsgMgr *mgr = messagesKeeping(m_engine, QStringLiteral("Table.addMessage"), qint64(idMsg.size()) + msg.size());
    if (!mgr)
        return;
    if (m_table && rowNr >= 0) {
        const qint32 column = ncdOf(m_table, colName);
        if (!idMsg.isEmpty())
            mgr->Aggiungi(idMsg, msg, QString(), m_table, rowNr, column);
        else
            mgr->Aggiungi(msg, m_table, rowNr, column);
    } else if (m_table) {
        if (!idMsg.isEmpty())
            mgr->Aggiungi(idMsg, msg, QString(), m_table, -1, 0);
        else
            mgr->Aggiungi(msg, m_table, -1, 0);
    } else {
        mgr->Aggiungi(msg, static_cast<ZelCartella *>(nullptr));
    }
}

void Table::addMessage(const QString &idMsg, const QString &msg, int rowNr)
{
    addMessage(idMsg, msg, rowNr, QString());
}

void Table::addMessage(const QString &msg, int rowNr, const QString &colName)
{
    addMessage(QString(), msg, rowNr, colName);
}

void Table::addMessage(const QString &msg, int rowNr)
{
    addMessage(QString(), msg, rowNr, QString());
}

// No names means every column in table order. Given names keep their own order and repeats, and
// unknown ones drop out: B, X, A in a table without X gives B, A. If none is known the list is
// empty, which does not fall back to all columns.
QList<qint32> Table::columnsChosen(const QStringList &names) const
{
    QList<qint32> chosen;
    if (!m_table)
        return chosen;
    const ColonnaList &columns = m_table->GetColonnaList();
    if (names.isEmpty()) {
        for (int i = 0; i < columns.count(); ++i)
            chosen << columns.at(i).nrCampoDati;
        return chosen;
    }
    for (const QString &name : names) {
        qint32 ncd = 0;
        if (columns.NomeCampoXMLGetNcd(name, ncd, true))
            chosen << ncd;
    }
    return chosen;
}

QString Table::toTsv(const QScriptValue &colXmlNames) const
{
    const QString name = QStringLiteral("Table.toTsv");
    QStringList names;
    // Without a table, or when the list of names is refused, the result is an empty text without
    // even a heading line.
    if (!m_table || !QtScriptBounds::ListaTesti(*m_engine, name, colXmlNames, names))
        return QString();
    const QList<qint32> chosen = columnsChosen(names);
    const ColonnaList &columns = m_table->GetColonnaList();
    // Tabs and line breaks inside a value would break the row structure.
    auto clean = [](QString text) {
        for (QChar &c : text) {
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                c = QLatin1Char(' ');
        }
        return text;
    };
    const QString tab(QLatin1Char('\t')), newLine(QLatin1Char('\n'));
    // Each cell and separator is a piece: the text is counted before it
    // is made. An empty cell still comes with its tab or line break, so
    // that the count of a long text stops within about twice the bound's
    // number of pieces.
    const auto write = [&](const std::function<bool(const QString &)> &put) {
        for (int i = 0; i < chosen.size(); ++i) {
            // The tab comes before each cell but the first, so a row of n columns has n - 1 tabs.
            // Cells a, empty and c give a, tab, tab, c, and then the line break.
            if ((i > 0 && !put(tab)) || !put(clean(columns.NcdReturnColonna(chosen.at(i)).GetNomeCampoXML())))
                return;
        }
        if (!put(newLine))
            return;
        const qint64 n = m_table->count();
        for (qint64 r = 0; r < n; ++r) {
            for (int i = 0; i < chosen.size(); ++i) {
                QString cell;
                ZDTAdapter::CampoDatiGet(m_table, r, chosen.at(i), cell);
                if ((i > 0 && !put(tab)) || !put(clean(cell)))
                    return;
            }
            if (!put(newLine))
                return;
        }
    };
    QString out;
    QtScriptBounds::TestoEntroLimiti(*m_engine, name, write, out);
    return out;
}

// Unlike toTsv, it still makes a page when there is no table, with an empty title and body. With
// formatValues the page shows headings and values as a user reads them; without it, XML names and
// the values scripts get.
QString Table::toHtml(const QScriptValue &colXmlNames, bool formatValues) const
{
    const QString name = QStringLiteral("Table.toHtml");
    QStringList names;
    if (!QtScriptBounds::ListaTesti(*m_engine, name, colXmlNames, names))
        return QString();
    const QString newLine(QLatin1Char('\n'));
    const auto write = [&](const std::function<bool(const QString &)> &put) {
        // The lines of the page, each followed by its line break.
        const auto line = [&](const QString &text) { return put(text) && put(newLine); };
        if (!line(QStringLiteral("<html>")) || !line(QStringLiteral("<head>")))
            return;
        QString title;
        // Title, headings and cells all pass through escapeHtml, so a less-than sign or an
        // ampersand in the data shows as that character and does not become part of the page's
        // structure.
        if (m_table)
            title = formatValues ? m_table->GetHeader() : m_table->GetNameXML();
        if (!line(QStringLiteral("<title>") + escapeHtml(title) + QStringLiteral("</title>"))
            || !line(QStringLiteral("<style>")) || !line(QStringLiteral("td {padding-right:5px;}")))
            return;
        // Printing in black and white only leaves out the red style rule. The cells keep their
        // negative class.
        const bool bw = ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->printAllBW;
        if (formatValues && !bw && !line(QStringLiteral(".negative {color:red;}")))
            return;
        if (!line(QStringLiteral("</style>")) || !line(QStringLiteral("</head>")) || !line(QStringLiteral("<body>")))
            return;
        if (m_table) {
            const QList<qint32> chosen = columnsChosen(names);
            const ColonnaList &columns = m_table->GetColonnaList();
            ZelCartella *document = m_table->GetZelCartella();
            const LangModule *lang = document ? document->LangCurrent() : nullptr;
            if (!line(QStringLiteral("<table>")) || !put(QStringLiteral("<tr>")))
                return;
            for (qint32 ncd : chosen) {
                const TipoColonna col = columns.NcdReturnColonna(ncd);
                QString text;
                if (formatValues) {
                    text = escapeHtml(col.intestazione1);
                    if (!col.intestazione2.isEmpty())
                        text += QStringLiteral("<br />") + escapeHtml(col.intestazione2);
                } else {
                    text = escapeHtml(col.GetNomeCampoXML());
                }
                if (!put(QStringLiteral("<th>") + text + QStringLiteral("</th>")))
                    return;
            }
            if (!line(QStringLiteral("</tr>")))
                return;
            // Indexed directly by the column's value type, so the order must follow the type
            // numbers; the test for 0 to 5 below must be widened along with this list.
            static const char *const kTypeClass[] = {"text", "number", "amount", "date", "time", "boolean"};
            const qint64 n = m_table->count();
            for (qint64 r = 0; r < n; ++r) {
                if (!put(QStringLiteral("<tr>")))
                    return;
                for (qint32 ncd : chosen) {
                    if (!formatValues) {
                        QString cell;
                        ZDTAdapter::CampoDatiGet(m_table, r, ncd, cell);
                        if (!put(QStringLiteral("<td>") + escapeHtml(cell) + QStringLiteral("</td>")))
                            return;
                        continue;
                    }
                    const TipoColonna col = columns.NcdReturnColonna(ncd);
                    QString stored;
                    // Reads the stored value, not the script form: the output conversion and the
                    // test for a leading minus both work on what is stored.
                    m_table->CampoDatiGet(r, ncd, stored);
                    const qint32 type = col.defCampo.tipoValore;
                    QStringList classes;
                    if (type >= 0 && type <= 5)
                        classes << QLatin1String(kTypeClass[type]);
                    if ((type == TVC_Numero || type == TVC_Importo) && stored.startsWith(QLatin1Char('-')))
                        classes << QStringLiteral("negative");
                    const QString align = col.allineamento == 1   ? QStringLiteral("right")
                                          : col.allineamento == 2 ? QStringLiteral("center")
                                                                  : QStringLiteral("left");
                    // The placeholders are numbered out of order: the first argument, the
                    // alignment, fills the second attribute, and the joined classes fill the first
                    // one.
                    if (!put(QStringLiteral("<td class=\"%2\" align=\"%1\">").arg(align, classes.join(QLatin1Char(' '))))
                        || !put(escapeHtml(col.defCampo.ConvertiPerOutput(stored, col.formato, lang)))
                        || !put(QStringLiteral("</td>")))
                        return;
                }
                if (!line(QStringLiteral("</tr>")))
                    return;
            }
            if (!line(QStringLiteral("</table>")))
                return;
        }
        // The last line is written only if the one before it was accepted, as everywhere in this
        // closure: after a refusal nothing more is put.
        if (line(QStringLiteral("</body>")))
            line(QStringLiteral("</html>"));
    };
    QString out;
    QtScriptBounds::TestoEntroLimiti(*m_engine, name, write, out);
    return out;
}

// ---------------------------------------------------------------- Row

Row::Row(QScriptEngine *engine)
    : QObject(engine)
    , m_engine(engine)
{
}

// Keeps the number, not the row's content. When rows above it are deleted, the same object shows
// whatever row now has that number.
Row::Row(ZDTabDati *table, int rowNr, QScriptEngine *engine)
    : QObject(engine)
    , m_engine(engine)
    , m_table(table)
    , m_row(rowNr)
{
}

// Worked out at each call, because the table may shrink or go away while a script still holds the
// Row.
bool Row::isValid() const
{
    return m_table && m_row >= 0 && m_row < m_table->count();
}

bool Row::isEmpty() const
{
    // An invalid row counts as empty, and so does one that cannot be read, so a script may skip on
    // isEmpty alone.
    if (!isValid())
        return true;
    TipoRiga row;
    return !m_table->RigaGet(m_row, row) || row.IsRigaVuota();
}

QScriptValue Row::value(const QString &colName) const
{
    QString out;
    if (!ZDTAdapter::CampoDatiGet(m_table, m_row, colName, out))
        return QScriptValue(QScriptValue::UndefinedValue);
    return QScriptValue(out);
}

// Follows the same steps as Table::addMessage, from no table to a table to a cell, without an id.
void Row::addMessage(const QString &msg, const QString &colName)
{
    MsgMgr *mgr = messagesKeeping(m_engine, QStringLiteral("Row.addMessage"), msg.size());
    if (!mgr)
        return;
    if (!m_table)
        mgr->Aggiungi(msg, static_cast<ZelCartella *>(nullptr));
    else if (m_row < 0)
        mgr->Aggiungi(msg, m_table, -1, 0);
    else
        mgr->Aggiungi(msg, m_table, m_row, ncdOf(m_table, colName));
}

// ---------------------------------------------------------------- Document

Document::Document(ZelCartella *document, const QString &scriptId, QScriptEngine *engine)
    : QObject(engine)
    , m_engine(engine)
    , m_doc(document)
    , m_scriptId(scriptId)
    , m_cursor(new CursorPosition)
{
    // The cursor object belongs to this Document and is wrapped once with Qt ownership, so the
    // script sees the same object each time and its garbage collector does not delete it.
    m_cursor->setParent(this);
    m_cursorValue = engine->newQObject(m_cursor, QScriptEngine::QtOwnership);
}

// Without a script id the settings calls have no key to work with: reading gives an empty text and
// saving does nothing.
Document::Document(ZelCartella *document, QScriptEngine *engine)
    : Document(document, QString(), engine)
{
}

Document::~Document() = default;

bool Document::isValid() const
{
    return m_doc != nullptr;
}

ZelCartella *Document::GetZelCartella() const
{
    return m_doc.data();
}

QString Document::locale() const
{
    if (!m_doc || !m_doc->LangCurrent())
        return QString();
    return m_doc->LangCurrent()->LocaleName();
}

// Leaves out invisible tables and Syskey. This shapes the list only: table() does not apply these
// conditions to the name it is given.
QStringList Document::tableNames() const
{
    QStringList names;
    if (!m_doc)
        return names;
    for (int i = 0; i < m_doc->GetZelDataUnitCount(); ++i) {
        const ZelDataUnit *unit = m_doc->GetZelDataUnitAt(i);
        if (unit && unit->IsVisible() && unit->GetNameXML() != QLatin1String("Syskey"))
            names << unit->GetNameXML();
    }
    return names;
}

// Only notes the position in m_cursor; no view is moved here. The selection shrinks to this one
// row, so setSelection has to be called after setCursor to have an effect.
void Document::setCursor(const QString &tableName, int rowNr, const QString &columnName)
{
    m_cursor->tableName = tableName;
    m_cursor->rowNr = rowNr;
    m_cursor->columnName = columnName;
    m_cursor->selectionTop = rowNr;
    m_cursor->selectionBottom = rowNr;
}

void Document::setSelection(int top, int bottom)
{
    m_cursor->selectionTop = top;
    m_cursor->selectionBottom = bottom;
}

void Document::addMessage(const QString &msg)
{
    if (MsgMgr *mgr = messagesKeeping(m_engine, QStringLiteral("Document.addMessage"), msg.size()))
        mgr->Aggiungi(msg, m_doc.data());
}

// Does nothing in command mode. With a document only that document's messages go; without one the
// whole list is cleared.
void Document::clearMessages()
{
    MsgMgr *mgr = messages();
    if (!mgr || mgr->IsCmdMode())
        return;
    if (m_doc)
        mgr->ClearList(m_doc.data());
    else
        mgr->ClearList();
}

QScriptValue Document::table(const QString &tableName)
{
    ZDTabDati *found = nullptr;
    if (m_doc) {
        for (int i = 0; i < m_doc->GetZelDataUnitCount() && !found; ++i) {
            ZelDataUnit *unit = m_doc->GetZelDataUnitAt(i);
            // A unit with the right name that is not a ZDTabDati leaves found null, and the search
            // goes on. If nothing fits, the script gets a Table whose isValid is false, never
            // null.
            if (unit && unit->GetNameXML() == tableName)
                found = qobject_cast<ZDTabDati *>(unit);
        }
    }
    Table *t = found ? new Table(found, m_engine) : new Table(m_engine);
    return m_engine->newQObject(t, QScriptEngine::ScriptOwnership);
}

QScriptValue Document::value(const QString &tableName, int rowNr, const QString &colName) const
{
    if (!m_doc)
        return QScriptValue(QScriptValue::UndefinedValue);
    const auto *table = qobject_cast<const ZDTabDati *>(m_doc->GetZelDataUnitFromNameXml(tableName, Qt::CaseSensitive));
    QString out;
    if (!ZDTAdapter::CampoDatiGet(table, rowNr, colName, out))
        return QScriptValue(QScriptValue::UndefinedValue);
    return QScriptValue(out);
}

// The statistics are gathered at the first call and kept for the life of this object, so a loop of
// queries pays for them once. Changes made to the document afterwards do not show up in the
// answers.
QScriptValue Document::info(const QString &section, const QString &id)
{
    if (!m_doc)
        return QScriptValue(QScriptValue::UndefinedValue);
    if (!m_info) {
        m_info.reset(new StructFaiStatistica(m_doc.data()));
        m_doc->FaiStatistica(*m_info);
    }
    const RigaList &rows = m_info->righe;
    // Columns 1002 and 1003 are matched against section and id, with exact case, and 1006 holds
    // the answer. The first matching row wins; without one the result is undefined.
    for (qint64 i = 0; i < rows.count(); ++i) {
        QString s, k, v;
        rows.CampoDatiGet(i, 1002, s);
        rows.CampoDatiGet(i, 1003, k);
        if (s == section && k == id) {
            rows.CampoDatiGet(i, 1006, v);
            return QScriptValue(v);
        }
    }
    return QScriptValue(QScriptValue::UndefinedValue);
}

// Each script id has its own entry, so scripts in one document do not read each other's settings.
// A failed lookup clears the text, so nothing partly filled gets out.
QString Document::scriptReadSettings() const
{
    QString out;
    if (!m_doc || m_scriptId.isEmpty())
        return out;
    if (!m_doc->SysKey_GetValue(out, QStringLiteral("PREFERITI"), QStringLiteral("SCRIPT"), m_scriptId))
        out.clear();
    return out;
}

void Document::scriptSaveSettings(const QString &settings)
{
    if (!m_doc || m_scriptId.isEmpty())
        return;
    // Saving the same text again must not mark the document as modified, or a script that stores
    // its settings at every run would make the user save each time.
    if (scriptReadSettings() == settings)
        return;
    // Changed settings travel with the file: the document must be saved.
    if (m_doc->SysKey_SetValue(settings, QStringLiteral("PREFERITI"), QStringLiteral("SCRIPT"), m_scriptId))
        m_doc->SetModified(true);
}

// ---------------------------------------------------------------- ProgressBar

ProgressBar::ProgressBar(QScriptEngine *engine)
    : QObject(engine)
{
}

// Ends the pause first, then removes the counters from the innermost outwards, in reverse order of
// their creation. They are not marked as successful, since the script never called finish for
// them.
ProgressBar::~ProgressBar()
{
    m_pause.reset();
    while (!m_counters.isEmpty())
        delete m_counters.takeLast();
}

// Counters nest: each start puts a new one on top, and finish takes off the latest.
void ProgressBar::start(int stepsMax)
{
    m_counters.append(new WaitToolAccess(stepsMax));
}

// Without a counter or a wait tool the answer is true, so a script loop that goes on while step
// returns true also runs where no progress is shown.
bool ProgressBar::step(int steps)
{
    if (m_counters.isEmpty() || !ToolMgr::GetWaitTool())
        return true;
    return ToolMgr::GetWaitTool()->Step(qint64(steps));
}

void ProgressBar::finish()
{
    if (m_counters.isEmpty())
        return;
    // The script said its counter is through; one it leaves open at its end
    // is not.
    m_counters.last()->Riuscito();
    delete m_counters.takeLast();
    if (!m_counters.isEmpty() && ToolMgr::GetWaitTool())
        ToolMgr::GetWaitTool()->Step(qint64(1));
}

// Does not nest: a second pause changes nothing, and one resume ends it.
void ProgressBar::pause()
{
    if (!m_pause)
        m_pause.reset(new WaitToolPauser);
}

void ProgressBar::resume()
{
    m_pause.reset();
}

// ---------------------------------------------------------------- Application

Application::Application(const QString &scriptId, const QString &documentFolder, QScriptEngine *engine)
    : QObject(engine)
    , m_engine(engine)
    , m_scriptId(scriptId)
    , m_documentFolder(documentFolder)
{
    m_progress = engine->newQObject(new ProgressBar(engine), QScriptEngine::QtOwnership);
}

Application::Application(const QString &scriptId, QScriptEngine *engine)
    : Application(scriptId, QString(), engine)
{
}

// Gives back the documents this script opened. The map holds plain pointers, so each is first
// checked with the manager, as a document may have been closed in the meantime.
Application::~Application()
{
    ZelCartMgr *mgr = ToolMgr::GetCartMgr();
    if (!mgr)
        return;
    for (ZelCartella *document : qAsConst(m_opened)) {
        if (mgr->isCartellaValid(document))
            mgr->RilasciaZelCartella(document);
    }
}

void Application::SetOpenFileDialog(OpenFileDialog dialog)
{
    openFileDialog() = std::move(dialog);
}

QString Application::version() const
{
    return CProgrVersion::GetCurrentVersionString();
}

QString Application::locale() const
{
    // With no active language module the name comes from Qt's default locale, so a script always
    // gets some locale here, unlike Document::locale, which may be empty.
    const LangModule *active = LanguageDll::GetInstance()->GetActiveLanguageModule();
    return active ? active->LocaleName() : QLocale().name();
}

Document *Application::createDocument(ZelCartella *document)
{
    // An accounting document answers the accounting queries too.
    if (document && dynamic_cast<ContBase *>(document->GetZelAction()))
        return new DocContaBase(document, m_scriptId, m_engine);
    return new Document(document, m_scriptId, m_engine);
}

void Application::addMessage(const QString &msg)
{
    if (MsgMgr *mgr = messagesKeeping(m_engine, QStringLiteral("Application.addMessage"), msg.size()))
        mgr->Aggiungi(msg, static_cast<ZelCartella *>(nullptr));
}

void Application::clearMessages()
{
    MsgMgr *mgr = messages();
    if (mgr && !mgr->IsCmdMode())
        mgr->ClearList();
}

// Turns a name into a full path if it lies below the document's folder; an empty text means
// refused. Any name with two dots in a row is refused, even one like a..b, and so is every name
// when there is no document folder.
QString Application::percorsoConsentito(const QString &name) const
{
    if (name.contains(QLatin1String("..")) || m_documentFolder.isEmpty())
        return QString();
    const QString folder = QDir::cleanPath(QFileInfo(m_documentFolder).absoluteFilePath());
    QString full = QDir::cleanPath(QDir(folder).absoluteFilePath(name));
    // A link inside the folder may point elsewhere: compare real paths.
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QString realFull = QFileInfo(full).canonicalFilePath();
    // Real paths exist only for what is on disk. For a file that does not exist the comparison at
    // the end works on the cleaned text of the paths.
    if (!realFolder.isEmpty() && !realFull.isEmpty()) {
        // The slash is part of the comparison: with the folder /docs, a file /docs2/x would
        // otherwise pass as lying inside it.
        if (!realFull.startsWith(realFolder + QLatin1Char('/')))
            return QString();
        return full;
    }
    return full.startsWith(folder + QLatin1Char('/')) ? full : QString();
}

// Settles the name, by dialog if need be, then looks for the document among those this script
// opened, then among those open in the program, and reads the file last. Failures give undefined;
// only a file that cannot be read as one raises a script error.
QScriptValue Application::openDocument(const QString &fileName, const QString &pw, const QString &title)
{
    const QScriptValue undefined(QScriptValue::UndefinedValue);
    QString name = fileName;
    bool chosen = false;
    // An empty name or one with wildcards is a request to ask the user, and the wildcards then
    // serve as the dialog's filter.
    if (name.isEmpty() || name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        if (!openFileDialog())
            return undefined;
        const QString filter = name.isEmpty() ? QStringLiteral("*.qv3") : name;
        const QString folder = m_documentFolder.isEmpty()
                                   ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                   : m_documentFolder;
        QString picked;
        {
            // Lives in a block of its own so that the script's time runs again as soon as the
            // dialog closes; the search and reading below are charged to the script.
            DialogScope pause;
            if (pause.TempoScaduto())
                return undefined;
            picked = openFileDialog()(title.isEmpty() ? tr("Open file") : title, folder, filter);
        }
        if (picked.isEmpty())
            return undefined;
        name = picked;
        chosen = true;
    }
    // The key is the name as given or picked. A repeated call gets a new Document object on the
    // same open document, without reading the file again or looking at the password.
    if (ZelCartella *known = m_opened.value(name)) {
        return m_engine->newQObject(createDocument(known), QScriptEngine::ScriptOwnership);
    }
    ZelCartMgr *mgr = ToolMgr::GetCartMgr();
    if (!mgr)
        return undefined;
    // A chosen file may lie anywhere; a name the script gives must stay
    // below the document's folder unless that document is already open.
    QString full;
    if (chosen) {
        full = name;
    } else if (QDir::isAbsolutePath(name) && !name.contains(QLatin1String(".."))) {
        full = QDir::cleanPath(name);
    } else if (QDir::isRelativePath(name)) {
        full = percorsoConsentito(name);
    }
    if (full.isEmpty())
        return undefined;
    ZelCartella *document = mgr->TrovaCartellaDaNomeFile(full, false);
    if (!document) {
        // The relative form makes the folder rule apply to absolute names too. With the folder
        // /docs, /docs/a/b becomes a/b and passes, while /other/b becomes ../other/b and is
        // refused for its dots.
        if (!chosen && percorsoConsentito(QDir(m_documentFolder).relativeFilePath(full)).isEmpty())
            return undefined;
        // A pipe or a device would block the run for ever: a script error,
        // which the script may catch.
        const QString unreadable = ScriptFilter::FileNonLeggibile(full);
        if (!unreadable.isEmpty()) {
            if (QScriptContext *context = m_engine->currentContext())
                return context->throwError(unreadable);
            return undefined;
        }
        document = mgr->LeggiDaFile(full, pw, false);
    }
    if (!document)
        return undefined;
    // Remembered under the same name the search above uses, which also puts the document among
    // those the destructor releases.
    m_opened.insert(name, document);
    return m_engine->newQObject(createDocument(document), QScriptEngine::ScriptOwnership);
}

} // namespace ScriptObjects
