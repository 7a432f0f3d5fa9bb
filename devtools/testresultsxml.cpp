/*
 * Converts test results to a sorted map, stores that map as XML, reads it back, and lists how two
 * such maps differ. FromResults builds the map from verdicts and extra values, Write and Read
 * carry it through a file, and Compare turns two maps into tab-separated lines that
 * WriteDifferences saves. The key string ties these steps together: the part before "::" selects
 * by class, and the part after the slash marks informative values. Both writers build their bytes
 * in memory and share one save step.
 */
#include "devtools/testresultsxml.h"

#include "system/checkedsavefile.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

namespace TestResultsXml {

namespace {

const QString kMissing = QStringLiteral("(missing)");

QString classOf(const QString &key)
{
    // "A::f/k" gives "A"; a key without "::" counts as its own class.
    const int at = key.indexOf(QLatin1String("::"));
    return at < 0 ? key : key.left(at);
}

// A field of the tab-separated differences: tabs and line breaks would
// split it, so they are written as \t and \n (a backslash as \\).
QString field(const QString &text)
{
    QString out = text;
    // The backslash goes first; done later, it would double the backslashes that the other
    // replacements put in.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    out.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return out;
}

QString shown(const Entry *e)
{
    return e ? field(e->result) : kMissing;
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    CheckedSaveFile out(path);
    // A short write counts as a failure, and commit is reached only after all bytes were accepted.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace

QString FunctionKey(const TestResult &r)
{
    // A failure of the run as a whole has neither class nor function, which makes its key
    // "(run)::".
    return (r.testClass.isEmpty() ? QStringLiteral("(run)") : r.testClass) + QLatin1String("::") + r.function;
}

bool IsInfoKey(const QString &key)
{
    // The search starts at "::", so a slash before it does not count. Without "::" the start is
    // -1, which Qt takes as the last character; nothing can follow a slash found there, so such a
    // key is not informative.
    const int slash = key.indexOf(QLatin1Char('/'), key.indexOf(QLatin1String("::")));
    return slash >= 0 && key.midRef(slash + 1).startsWith(QLatin1String("!INFO_"));
}

Entries FromResults(const TestResultList &results, const QMap<QString, QString> &values)
{
    Entries entries;
    for (const TestResult &r : results) {
        Entry e;
        e.result = TestResult::verdictText(r.verdict);
        e.text = r.message;
        // insert replaces an entry with the same key: the last result of a function wins, and a
        // value under that key would replace the verdict.
        entries.insert(FunctionKey(r), e);
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        Entry e;
        e.isValue = true;
        e.result = it.value();
        entries.insert(it.key(), e);
    }
    return entries;
}

bool Write(const QString &path, const Entries &entries, QString *error)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("testresults"));
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        xml.writeStartElement(it->isValue ? QStringLiteral("value") : QStringLiteral("test"));
        xml.writeAttribute(QStringLiteral("key"), it.key());
        if (!it->isValue)
            xml.writeAttribute(QStringLiteral("verdict"), it->result);
        xml.writeCharacters(it->isValue ? it->result : it->text);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return writeBytes(path, bytes, error);
}

bool Read(const QString &path, Entries *entries, QString *error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, in.errorString());
        return false;
    }
    // Filled apart from the caller's map, which stays untouched when the read fails.
    Entries read;
    QXmlStreamReader xml(&in);
    bool root = false;
    // The first start element is the root. After it each call steps to the next child, provided
    // the body has consumed the one before.
    while (xml.readNextStartElement()) {
        if (!root) {
            if (xml.name() != QLatin1String("testresults")) {
                xml.raiseError(QStringLiteral("not a test results file"));
                break;
            }
            root = true;
            continue;
        }
        const bool isValue = xml.name() == QLatin1String("value");
        if (!isValue && xml.name() != QLatin1String("test")) {
            xml.skipCurrentElement();
            continue;
        }
        Entry e;
        e.isValue = isValue;
        // The attributes are taken before readElementText, which moves the reader on to the end
        // tag.
        const QString key = xml.attributes().value(QLatin1String("key")).toString();
        if (!isValue)
            e.result = xml.attributes().value(QLatin1String("verdict")).toString();
        const QString content = xml.readElementText();
        (isValue ? e.result : e.text) = content;
        if (key.isEmpty()) {
            xml.raiseError(QStringLiteral("an element without a key"));
            break;
        }
        read.insert(key, e);
    }
    if (!xml.hasError() && !root)
        xml.raiseError(QStringLiteral("not a test results file"));
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("%1, line %2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    *entries = read;
    return true;
}

Comparison Compare(const Entries &results, const Entries &compared, bool onlyTestedKeys, bool groupMainKeys)
{
    // Whole classes are selected, not single keys: with only A::f in the results, A::g of the
    // compared map is still listed as missing, while B::h is left out.
    QSet<QString> testedClasses;
    for (auto it = results.cbegin(); it != results.cend(); ++it)
        testedClasses.insert(classOf(it.key()));
    QMap<QString, bool> keys; // sorted, both files
    for (auto it = results.cbegin(); it != results.cend(); ++it)
        keys.insert(it.key(), true);
    for (auto it = compared.cbegin(); it != compared.cend(); ++it)
        if (!onlyTestedKeys || testedClasses.contains(classOf(it.key())))
            keys.insert(it.key(), true);

    Comparison c;
    QStringList main, onlyResults, onlyCompared, info;
    for (auto k = keys.cbegin(); k != keys.cend(); ++k) {
        const QString &key = k.key();
        const auto r = results.constFind(key);
        const auto o = compared.constFind(key);
        const Entry *re = r == results.cend() ? nullptr : &*r;
        const Entry *oe = o == compared.cend() ? nullptr : &*o;
        // Entry's equality leaves out the text, so a changed failure message alone is no
        // difference.
        if (re && oe && *re == *oe)
            continue;
        const QString line = QStringList{ field(key), shown(re), shown(oe) }.join(QLatin1Char('\t'));
        // Tested before the count goes up, so an informative value held by one side only is not
        // counted either.
        if (IsInfoKey(key)) {
            info << line;
            continue;
        }
        ++c.differences;
        if (groupMainKeys && !oe)
            onlyResults << line;
        else if (groupMainKeys && !re)
            onlyCompared << line;
        else
            main << line;
    }
    // Heading lines are there even when nothing differs; the differences count, not the size of
    // lines, tells whether the two sides agree.
    c.lines << QStringLiteral("key\tresult\tcompared");
    c.lines += main;
    if (groupMainKeys) {
        c.lines << QStringLiteral("# only in the results") << onlyResults;
        c.lines << QStringLiteral("# only in the compared file") << onlyCompared;
    }
    c.lines << QStringLiteral("# information, not counted") << info;
    return c;
}

bool WriteDifferences(const QString &path, const Comparison &comparison, QString *error)
{
    QByteArray bytes;
    for (const QString &line : comparison.lines)
        bytes += line.toUtf8() + '\n';
    return writeBytes(path, bytes, error);
}

} // namespace TestResultsXml
