#include "qtrelated/qtscriptbounds.h"

#include "qtrelated/qtscriptagent.h"

#include <QCoreApplication>
#include <QFile>
#include <QScriptContext>
#include <QScriptEngine>
#include <QScriptValue>
#include <QScriptValueList>
#include <QVector>

#include <cstring>

namespace {

// How deep an expression's groups, and its repeated groups, may nest: the
// native count refuses past these, and the wrappers name them.
constexpr int kMaxGroupDepth = 1000;
constexpr int kMaxRepeatedDepth = 10;

// The file name the wrappers are evaluated under, which no script file can
// have: it marks their frames in a backtrace.
const char kFileName[] = "<zelmar built-in bounds>";

// The mark Installa leaves on an engine that got all its bounds: a
// property of the engine object itself, which dies with it and which no
// script can reach.
const char kBoundsMark[] = "_zelScriptBounds";
// Beside it, the bounds it gave, and the characters of the texts the
// program has kept from the engine's run.
const char kCharsMark[] = "_zelScriptBoundsChars";
const char kElementsMark[] = "_zelScriptBoundsElements";
const char kKeptMark[] = "_zelScriptBoundsKept";

// The wrappers themselves (qtscriptbounds.js, compiled into this library).
const char kWrappers[] = ":/zel70/qtrelated/qtscriptbounds.js";

// What a wrapper measures in a text, natively: a walk over the characters
// that a script would take seconds for on a long text. The wrappers learn
// the codes from kMisure, by these names, when they are set up: no number
// is written twice.
enum Misura { TestoJson, Uri, ComponenteUri, Espressione };
struct NomeMisura
{
    const char *name;
    Misura code;
};
const NomeMisura kMisure[] = {
    {"JSON_TEXT", TestoJson},
    {"URI", Uri},
    {"URI_COMPONENT", ComponenteUri},
    {"PATTERN", Espressione},
};

// The characters JSON.stringify writes for a text: its quotes, and for
// each character itself, "\"" and "\\", a short escape such as "\n", or
// "\u0001" for another control character.
double jsonLength(const QString &text)
{
    double length = 2;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '"' || u == '\\' || u == '\b' || u == '\f' || u == '\n' || u == '\r' || u == '\t')
            length += 2;
        else if (u < 0x20)
            length += 6;
        else
            length += 1;
    }
    return length;
}

// The characters encodeURI (or encodeURIComponent) writes for a text: the
// characters it leaves as they are, and "%XX" for each byte of the UTF-8 of
// the others (a surrogate pair is four bytes).
double uriLength(const QString &text, bool component)
{
    static const char kLeft[] = "-_.!~*'()";
    static const char kReserved[] = ";/?:@&=+$,#";
    double length = 0;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x80) {
            const bool kept = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
                || (u != 0 && std::strchr(kLeft, char(u))) || (!component && u != 0 && std::strchr(kReserved, char(u)));
            length += kept ? 1 : 3;
        } else if (u < 0x800 || c.isSurrogate()) {
            length += 6;
        } else {
            length += 9;
        }
    }
    return length;
}

// A regular expression's source as the engine compiles it: -1 when its
// groups nest deeper than maxDepth, -2 when groups repeated by "+" or a
// count nest deeper than maxRepeated, else its length with each such
// group counted twice, as the engine compiles it.
double patternWeight(const QString &text, int maxDepth, int maxRepeated)
{
    struct Group
    {
        double weight = 0;
        int repeated = 0; // the deepest nesting of repeated groups inside
    };
    QVector<Group> open(1);
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            open.last().weight += 2;
            ++i;
        } else if (c == QLatin1Char('[')) {
            // A class up to its closing bracket, escapes skipped. As the
            // engine reads it, the first "]" closes it, also right after
            // "[" or "[^": "[]" is an empty class and "[^]" any character,
            // and what follows them is no longer inside a class.
            int j = i + 1;
            if (j < n && text.at(j) == QLatin1Char('^'))
                ++j;
            while (j < n && text.at(j) != QLatin1Char(']'))
                j += text.at(j) == QLatin1Char('\\') ? 2 : 1;
            open.last().weight += qMin(j, n) - i + 1;
            i = j;
        } else if (c == QLatin1Char('(')) {
            if (open.size() > maxDepth)
                return -1;
            open.append(Group());
        } else if (c == QLatin1Char(')') && open.size() > 1) {
            Group inner = open.takeLast();
            const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
            bool repeated = next == QLatin1Char('+');
            if (next == QLatin1Char('{')) {
                // A count only when it reads {n}, {n,} or {n,m}.
                int j = i + 2;
                while (j < n && text.at(j).isDigit())
                    ++j;
                if (j > i + 2 && j < n && text.at(j) == QLatin1Char(','))
                    for (++j; j < n && text.at(j).isDigit(); ++j) {
                    }
                repeated = j > i + 2 && j < n && text.at(j) == QLatin1Char('}');
            }
            if (repeated) {
                inner.weight *= 2;
                if (++inner.repeated > maxRepeated)
                    return -2;
            }
            open.last().weight += inner.weight + 2;
            open.last().repeated = qMax(open.last().repeated, inner.repeated);
        } else {
            open.last().weight += 1;
        }
    }
    double weight = 0;
    for (const Group &group : qAsConst(open))
        weight += group.weight;
    return weight;
}

QScriptValue measure(QScriptContext *context, QScriptEngine *)
{
    const int kind = context->argument(0).toInt32();
    const QString text = context->argument(1).toString();
    switch (kind) {
    case TestoJson:
        // A member's key and its text value are counted in one call.
        return jsonLength(text) + (context->argumentCount() > 2 ? jsonLength(context->argument(2).toString()) : 0);
    case Uri:
    case ComponenteUri:
        return uriLength(text, kind == ComponenteUri);
    case Espressione:
        return patternWeight(text, kMaxGroupDepth, kMaxRepeatedDepth);
    default:
        return -1;
    }
}

// How many joins of the wrappers run around the one that calls, or -1
// when one of them joins the same object: the frames of their joins have
// a mark as their first argument and the object as their second. The
// frames are the engine's own, so that an evaluation it ended leaves none
// behind.
QScriptValue running(QScriptContext *context, QScriptEngine *)
{
    const QScriptValue mark = context->argument(0);
    const QScriptValue object = context->argument(1);
    QScriptContext *caller = context->parentContext();
    int outside = 0;
    for (QScriptContext *frame = caller ? caller->parentContext() : nullptr; frame; frame = frame->parentContext()) {
        if (frame->argumentCount() < 2 || !frame->argument(0).strictlyEquals(mark))
            continue;
        if (frame->argument(1).strictlyEquals(object))
            return -1;
        ++outside;
    }
    return outside;
}

// The codes of what measure measures, by name, in an object without a
// prototype.
QScriptValue measureCodes(QScriptEngine &engine)
{
    QScriptValue codes = engine.newObject();
    codes.setPrototype(QScriptValue(QScriptValue::NullValue));
    for (const NomeMisura &measure : kMisure)
        codes.setProperty(QString::fromLatin1(measure.name), int(measure.code));
    return codes;
}

// Gives the engine its event rounds, as often as kGiroEventiMs or more.
void giveRounds(QScriptEngine &engine)
{
    const int interval = engine.processEventsInterval();
    if (interval <= 0 || interval > QtScriptBounds::kGiroEventiMs)
        engine.setProcessEventsInterval(QtScriptBounds::kGiroEventiMs);
}

} // namespace

// The resource is compiled into this static library: a program links it
// only when it is named from code.
static void initBoundsResource()
{
    Q_INIT_RESOURCE(qtscriptbounds);
}

namespace {

// The wrappers' text, read once for the process; empty when the resource
// is missing, and then no engine gets its bounds.
const QString &wrappersText()
{
    static const QString text = [] {
        initBoundsResource();
        QFile file(QString::fromLatin1(kWrappers));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        // The engine reads the whole text again when it first runs the
        // set-up, for every engine: a line that is only a comment is
        // handed over empty, which keeps every line where it stands.
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (QString &line : lines) {
            if (line.trimmed().startsWith(QLatin1String("//")))
                line.clear();
        }
        return lines.join(QLatin1Char('\n'));
    }();
    return text;
}

} // namespace

bool QtScriptBounds::Installa(QScriptEngine &engine)
{
    return Installa(engine, kMaxTextChars, kMaxElements);
}

bool QtScriptBounds::Installa(QScriptEngine &engine, int maxTextChars, int maxElements)
{
    // The agent comes first, so that every function the engine compiles
    // meets its look at the time limit, the wrappers' own among them.
    if (!QtScriptAgent::Installa(engine))
        return false;
    const QString tooLong = QCoreApplication::translate(kContestoTesti, kTestoTroppoLungo);
    const QString tooMany = QCoreApplication::translate(kContestoTesti, kTestoTroppiElementi);
    const QString noAccessor = QCoreApplication::translate(kContestoTesti, kTestoAccessoreSuPrototipo);
    const QString otherChain = QCoreApplication::translate(kContestoTesti, kTestoPrototipiCambiati);
    const QString tooDeep = QCoreApplication::translate(kContestoTesti, kTestoGruppiAnnidati);
    const QString &wrappers = wrappersText();
    if (wrappers.isEmpty())
        return false;
    giveRounds(engine);
    QScriptValue setUp = engine.evaluate(wrappers, QString::fromLatin1(kFileName), 1);
    if (!engine.hasUncaughtException())
        setUp.call(QScriptValue(),
                   QScriptValueList{tooLong, tooMany, noAccessor, otherChain, tooDeep, maxTextChars, maxElements,
                                    engine.newFunction(measure, 2), measureCodes(engine), kMaxGroupDepth,
                                    kMaxRepeatedDepth, engine.newFunction(running, 2)});
    // A set-up that threw (a built-in missing, or the wrappers of an
    // earlier set-up in place) is told to the caller, who runs no script on
    // an engine left with part of its bounds.
    if (engine.hasUncaughtException()) {
        engine.clearExceptions();
        return false;
    }
    engine.setProperty(kCharsMark, maxTextChars);
    engine.setProperty(kElementsMark, maxElements);
    engine.setProperty(kBoundsMark, true);
    return true;
}

int QtScriptBounds::MaxCaratteri(const QScriptEngine &engine)
{
    const QVariant bound = engine.property(kCharsMark);
    return bound.isValid() ? bound.toInt() : kMaxTextChars;
}

int QtScriptBounds::MaxElementi(const QScriptEngine &engine)
{
    const QVariant bound = engine.property(kElementsMark);
    return bound.isValid() ? bound.toInt() : kMaxElements;
}

namespace {

QScriptValue refuse(QScriptEngine &engine, const char *text, const QString &name, int bound)
{
    const QString message = QCoreApplication::translate(QtScriptBounds::kContestoTesti, text)
                                .arg(name, QString::number(bound));
    return engine.currentContext()->throwError(QScriptContext::RangeError, message);
}

} // namespace

QScriptValue QtScriptBounds::RifiutaTesto(QScriptEngine &engine, const QString &name)
{
    return refuse(engine, kTestoTroppoLungo, name, MaxCaratteri(engine));
}

QScriptValue QtScriptBounds::RifiutaElementi(QScriptEngine &engine, const QString &name)
{
    return refuse(engine, kTestoTroppiElementi, name, MaxElementi(engine));
}

bool QtScriptBounds::ElementiEntroLimiti(QScriptEngine &engine, const QString &name, qint64 elements)
{
    if (elements <= MaxElementi(engine))
        return true;
    RifiutaElementi(engine, name);
    return false;
}

bool QtScriptBounds::ListaTesti(QScriptEngine &engine, const QString &name, const QScriptValue &list,
                                QStringList &texts)
{
    texts.clear();
    if (!list.isArray())
        return true;
    const quint32 n = list.property(QStringLiteral("length")).toUInt32();
    if (!ElementiEntroLimiti(engine, name, n))
        return false;
    const qint64 bound = MaxCaratteri(engine);
    qint64 total = 0;
    texts.reserve(int(n));
    for (quint32 i = 0; i < n; ++i) {
        // A text is made a copy of here: each is counted before the next.
        const QString text = list.property(i).toString();
        if (engine.hasUncaughtException()) {
            texts.clear();
            return false;
        }
        total += text.size();
        if (total > bound) {
            texts.clear();
            RifiutaTesto(engine, name);
            return false;
        }
        texts << text;
    }
    return true;
}

bool QtScriptBounds::TestoEntroLimiti(QScriptEngine &engine, const QString &name, const Pezzi &write, QString &out)
{
    out.clear();
    const qint64 bound = MaxCaratteri(engine);
    qint64 total = 0;
    write([&total, bound](const QString &piece) {
        total += piece.size();
        return total <= bound;
    });
    if (total > bound) {
        RifiutaTesto(engine, name);
        return false;
    }
    out.reserve(int(total));
    write([&out](const QString &piece) {
        out += piece;
        return true;
    });
    return true;
}

bool QtScriptBounds::Conserva(QScriptEngine &engine, const QString &name, qint64 chars)
{
    const qint64 kept = engine.property(kKeptMark).toLongLong() + chars;
    if (kept > MaxCaratteri(engine)) {
        RifiutaTesto(engine, name);
        return false;
    }
    engine.setProperty(kKeptMark, kept);
    return true;
}

bool QtScriptBounds::HaLimiti(const QScriptEngine &engine)
{
    return engine.property(kBoundsMark).toBool() && QtScriptAgent::Installato(engine);
}

QScriptValue QtScriptBounds::Valuta(QScriptEngine &engine, const QString &program, const QString &fileName,
                                    int lineNumber)
{
    if (!HaLimiti(engine))
        return QScriptValue();
    giveRounds(engine);
    return engine.evaluate(program, fileName, lineNumber);
}

void QtScriptBounds::NascondiInvolucri(QStringList &backtrace, int &line)
{
    const QString marker = QStringLiteral(" at ") + QString::fromLatin1(kFileName) + QLatin1Char(':');
    // A wrapper calls built-ins of its own, whose frames ("apply() at -1")
    // stand between its frames: those go with them.
    const QString native = QStringLiteral(" at -1");
    int dropped = 0;
    for (int i = 0; i < backtrace.size(); ++i) {
        if (backtrace.at(i).contains(marker))
            dropped = i + 1;
        else if (!backtrace.at(i).endsWith(native))
            break;
    }
    if (dropped == 0)
        return;
    backtrace = backtrace.mid(dropped);
    line = -1;
    if (backtrace.isEmpty())
        return;
    // A frame reads "name(arguments) at file:line", or "... at line" for a
    // script evaluated without a file name.
    const QString &frame = backtrace.first();
    const int at = frame.lastIndexOf(QLatin1String(" at "));
    if (at < 0)
        return;
    const QString where = frame.mid(at + 4);
    bool ok = false;
    const int number = where.mid(where.lastIndexOf(QLatin1Char(':')) + 1).toInt(&ok);
    if (ok)
        line = number;
}
