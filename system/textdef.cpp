#include "system/textdef.h"

#include "system/languagedll.h"

#include <QCoreApplication>
#include <QVarLengthArray>

#include <algorithm>

namespace {

// A placeholder as QString::arg reads it: "%", an optional "L", then one or
// two digits. Returns its number and sets length, or -1 when there is none
// at pos.
int placeholderAt(const QString &text, int pos, int *length)
{
    // An ASCII character is a digit or none without the Unicode tables.
    const auto digitAt = [&text](int i) {
        const ushort u = text.at(i).unicode();
        if (u < 128)
            return u >= '0' && u <= '9' ? int(u - '0') : -1;
        return text.at(i).digitValue();
    };
    const int size = text.size();
    if (text.at(pos) != QLatin1Char('%'))
        return -1;
    int i = pos + 1;
    if (i < size && text.at(i) == QLatin1Char('L'))
        ++i;
    if (i >= size)
        return -1;
    int number = digitAt(i);
    if (number < 0)
        return -1;
    ++i;
    if (i < size && digitAt(i) >= 0) {
        number = number * 10 + digitAt(i);
        ++i;
    }
    *length = i - pos;
    return number;
}

// Fills the arguments into text in one pass: the i-th argument replaces
// every occurrence of the i-th lowest placeholder number, as a chain of
// QString::arg calls does, except that a placeholder inside an argument is
// never filled by a later argument. Placeholders without an argument stay.
QString fillArguments(const QString &text, const QStringList &args)
{
    if (args.isEmpty())
        return text;
    // Only a "%" can start a placeholder, and no placeholder holds one: the
    // placeholders are found once, and the result is written at its size.
    struct Found
    {
        int pos;
        int length;
        int number;
    };
    QVarLengthArray<Found, 8> found;
    const QChar percent(QLatin1Char('%'));
    bool present[100] = {};
    int length = 0;
    int highest = -1;
    for (int pos = text.indexOf(percent); pos >= 0; pos = text.indexOf(percent, pos + 1)) {
        const int number = placeholderAt(text, pos, &length);
        if (number >= 0) {
            present[number] = true;
            highest = qMax(highest, number);
            found.append(Found{pos, length, number});
        }
    }
    // Only the numbers up to the highest found can be looked up: a message
    // of "%1" to "%4" walks four, not a hundred.
    int argOf[100];
    int next = 0;
    for (int number = 0; number <= highest; ++number)
        argOf[number] = (present[number] && next < args.size()) ? next++ : -1;
    if (next == 0)
        return text;

    int size = text.size();
    for (const Found &f : qAsConst(found))
        if (argOf[f.number] >= 0)
            size += args.at(argOf[f.number]).size() - f.length;
    QString result(size, Qt::Uninitialized);
    QChar *out = result.data();
    const QChar *in = text.constData();
    int from = 0;
    for (const Found &f : qAsConst(found)) {
        if (argOf[f.number] < 0)
            continue;
        const QString &arg = args.at(argOf[f.number]);
        out = std::copy(in + from, in + f.pos, out);
        out = std::copy(arg.constData(), arg.constData() + arg.size(), out);
        from = f.pos + f.length;
    }
    std::copy(in + from, in + text.size(), out);
    return result;
}

} // namespace

QString TextDef::source() const
{
    return m_source ? QString::fromLatin1(m_source) : QString();
}

QString TextDef::translate(const LangModule *module) const
{
    if (!m_source)
        return QString();
    QString text;
    if (module)
        text = module->translate(m_context, m_source, m_comment, m_count);
    else
        text = QCoreApplication::translate(m_context, m_source, m_comment, m_count);
    return fillArguments(text, m_args);
}

bool TextDef::isEmpty() const
{
    if (!m_context || !m_source || !m_key)
        return true;
    return translate(nullptr).isEmpty();
}

QString TextDef::id() const
{
    if (isEmpty())
        return QString();
    return QString::fromLatin1(m_context) + QLatin1String("::") + QString::fromLatin1(m_key);
}

TextDef &TextDef::addArg(const QString &arg)
{
    m_args.append(arg);
    return *this;
}

TextDef &TextDef::addArg(int value)
{
    return addArg(QString::number(value));
}

TextDef &TextDef::addArg(unsigned int value)
{
    return addArg(QString::number(value));
}

TextDef &TextDef::addArg(long value)
{
    return addArg(QString::number(value));
}

TextDef &TextDef::addArg(unsigned long value)
{
    return addArg(QString::number(value));
}

TextDef &TextDef::addArg(long long value)
{
    return addArg(QString::number(value));
}

TextDef &TextDef::addArg(unsigned long long value)
{
    return addArg(QString::number(value));
}

TextDef &TextDef::addArg(double value)
{
    return addArg(QString::number(value, 'g', 6));
}
