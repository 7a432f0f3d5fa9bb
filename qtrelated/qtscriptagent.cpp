#include "qtrelated/qtscriptagent.h"

#include "qtrelated/qtscripttimeout.h"

#include <QScriptContext>
#include <QScriptContextInfo>
#include <QScriptEngine>
#include <QScriptEngineAgent>

#include <ctime>

namespace {

#ifdef CLOCK_MONOTONIC_COARSE
constexpr clockid_t kOrologio = CLOCK_MONOTONIC_COARSE;
#else
constexpr clockid_t kOrologio = CLOCK_MONOTONIC;
#endif

qint64 nanosecondi(const timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// What a backtrace writes of the arguments: a text longer than
// kArgumentChars is cut there, with an ellipsis; once the arguments written
// reach kArgumentsChars, or the texts read for them kArgumentsRead, every
// frame's other arguments are one ellipsis. The engine's own writer wrote
// each text whole: 300 frames each given a text of eight million
// characters took gigabytes.
constexpr int kArgumentChars = 200;
constexpr qint64 kArgumentsChars = 64 * 1024;
constexpr qint64 kArgumentsRead = 16 * 1024 * 1024;
const QChar kEllipsis(0x2026);

// What a backtrace has written and read of the arguments so far.
struct Budget
{
    qint64 written = 0;
    qint64 read = 0;
    bool spent() const { return written >= kArgumentsChars || read >= kArgumentsRead; }
};

// A frame of a backtrace as the engine writes it: "name(parameter =
// argument, ...) at file:line", or "... at line" without a file. An
// argument that is an object is written "[object]": its own text would run
// script code inside the engine's report of an exception, and the engine's
// own writer ran it. A frame the engine knows no line of (0) takes line,
// when one is given.
QString frameText(QScriptContext *context, int line, Budget &budget)
{
    const QScriptContextInfo info(context);
    QString text = info.functionName();
    if (text.isEmpty()) {
        // Code that an evaluation runs inside another (eval's) is called
        // by no function.
        if (!context->parentContext())
            text = QStringLiteral("<global>");
        else if (info.functionType() == QScriptContextInfo::ScriptFunction)
            text = QStringLiteral("<anonymous>");
        else if (!context->callee().isValid())
            text = QStringLiteral("<eval>");
        else
            text = QStringLiteral("<native>");
    }
    const QStringList parameters = info.functionParameterNames();
    text += QLatin1Char('(');
    for (int i = 0; i < context->argumentCount(); ++i) {
        if (i > 0)
            text += QLatin1String(", ");
        if (budget.spent()) {
            text += kEllipsis;
            break;
        }
        const int start = text.size();
        if (i < parameters.size())
            text += parameters.at(i) + QLatin1String(" = ");
        const QScriptValue argument = context->argument(i);
        if (argument.isObject()) {
            text += QLatin1String("[object]");
        } else {
            const QString value = argument.toString();
            budget.read += value.size();
            const bool quoted = argument.isString();
            if (quoted)
                text += QLatin1Char('\'');
            text += value.leftRef(kArgumentChars);
            if (value.size() > kArgumentChars)
                text += kEllipsis;
            if (quoted)
                text += QLatin1Char('\'');
        }
        budget.written += text.size() - start;
    }
    text += QLatin1String(") at ");
    if (!info.fileName().isEmpty())
        text += info.fileName() + QLatin1Char(':');
    return text + QString::number(info.lineNumber() == 0 && line > 0 ? line : info.lineNumber());
}

class Agente final : public QScriptEngineAgent
{
public:
    explicit Agente(QScriptEngine *engine)
        : QScriptEngineAgent(engine)
    {
    }

    // Before each statement: its line, and the look at the deadline.
    void positionChange(qint64, int lineNumber, int) override
    {
        m_riga = lineNumber;
        guarda();
    }

    // A function is entered (a script's, or a native one of the program's;
    // the engine's built-ins call no agent) or an evaluation starts: the
    // line its caller stands on, for when it returns, so that the line is
    // always the running frame's (a value thrown after a call returned, in
    // the same statement, is thrown on the caller's line). The lines are
    // kept in a fixed array, by depth: deeper calls than it holds are
    // counted, and their callers' lines are the last ones seen. An
    // evaluation that is no other's inner one starts with no exception
    // recorded.
    //
    // A native function of the program's (a slot or a property of its
    // objects, a function it gave the engine) looks at the deadline too:
    // called in the test or the step of a loop, it may meet no statement.
    void functionEntry(qint64 scriptId) override
    {
        if (m_profondita == 0) {
            m_lanciata = QScriptValue();
            m_backtrace.clear();
            m_rigaErrore = -1;
        }
        if (m_profondita < kRighe)
            m_righe[m_profondita] = m_riga;
        ++m_profondita;
        if (scriptId == -1)
            guarda();
    }
    void functionExit(qint64, const QScriptValue &) override
    {
        if (m_profondita == 0)
            return;
        if (--m_profondita < kRighe)
            m_riga = m_righe[m_profondita];
    }

    // An exception nothing will catch: its backtrace, and the line of the
    // statement that threw it, as the engine gives them without an agent.
    // The engine gives the innermost frame the line of the thrown value, 0
    // for a value that is no error object: that frame gets the statement's
    // line then.
    //
    // An exception that leaves a native call (a built-in's callback, a
    // conversion the engine makes) is thrown again in the frame that made
    // the call: the record of its first throw stands. One caught is no
    // longer recorded.
    void exceptionThrow(qint64, const QScriptValue &exception, bool hasHandler) override
    {
        if (hasHandler || (m_lanciata.isValid() && m_lanciata.strictlyEquals(exception)))
            return;
        m_lanciata = exception;
        QScriptContext *innermost = engine()->currentContext();
        m_rigaErrore = m_riga;
        m_backtrace.clear();
        Budget budget;
        for (QScriptContext *context = innermost; context; context = context->parentContext())
            m_backtrace.append(frameText(context, context == innermost ? m_rigaErrore : -1, budget));
    }

    void exceptionCatch(qint64, const QScriptValue &) override { m_lanciata = QScriptValue(); }

    qint64 m_scadenza = QtScriptAgent::kSenzaScadenza;
    QStringList m_backtrace;
    int m_rigaErrore = -1;

private:
    // Ends the evaluation once the deadline has passed. Without a deadline
    // it reads no clock. The end is an exception the engine takes at its
    // next call or event round: till then, the statements that call
    // nothing do not ask again, and make no exception each.
    void guarda()
    {
        if (m_scadenza != QtScriptAgent::kSenzaScadenza && QtScriptAgent::Adesso() >= m_scadenza
            && !engine()->hasUncaughtException())
            InterrompiScriptEngine::InterrompiSeScaduto(*engine());
    }

    // The line of the statement the engine runs, and those of the callers
    // it returns to, by depth.
    static constexpr int kRighe = 1024;
    int m_riga = -1;
    int m_profondita = 0;
    int m_righe[kRighe];
    // The value whose throw is recorded.
    QScriptValue m_lanciata;
};

Agente *agenteDi(const QScriptEngine &engine)
{
    return dynamic_cast<Agente *>(engine.agent());
}

} // namespace

bool QtScriptAgent::Installa(QScriptEngine &engine)
{
    if (Installato(engine))
        return true;
    if (engine.agent())
        return false;
    engine.setAgent(new Agente(&engine));
    return true;
}

bool QtScriptAgent::Installato(const QScriptEngine &engine)
{
    return agenteDi(engine) != nullptr;
}

qint64 QtScriptAgent::Adesso()
{
    timespec t{};
    clock_gettime(kOrologio, &t);
    return nanosecondi(t);
}

qint64 QtScriptAgent::Tick()
{
    static const qint64 tick = []() {
        timespec t{};
        return clock_getres(kOrologio, &t) == 0 ? nanosecondi(t) : qint64(0);
    }();
    return tick;
}

void QtScriptAgent::ImpostaScadenza(QScriptEngine &engine, qint64 scadenza)
{
    if (Agente *agente = agenteDi(engine))
        agente->m_scadenza = scadenza;
}

QStringList QtScriptAgent::Backtrace(const QScriptEngine &engine)
{
    if (!engine.hasUncaughtException())
        return QStringList();
    const Agente *agente = agenteDi(engine);
    return agente ? agente->m_backtrace : engine.uncaughtExceptionBacktrace();
}

int QtScriptAgent::Riga(const QScriptEngine &engine)
{
    if (!engine.hasUncaughtException())
        return -1;
    const int line = engine.uncaughtExceptionLineNumber();
    const Agente *agente = agenteDi(engine);
    return line > 0 || !agente ? line : agente->m_rigaErrore;
}
