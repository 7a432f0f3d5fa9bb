// The file-information table of a document XML archive, read back as a
// user's program would: one line per row with its section, id and both
// value forms. Used by the tests that check what the batch program reports
// about books after a command changed them.
#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace ZelTestInfoFile {

struct Line
{
    QString section;
    QString id;
    QString value;
    QString valueXml;
};

// The rows of the archive's "FileInfo" table; empty when the file cannot
// be read or holds no such table.
inline QList<Line> fileInfo(const QString &xmlPath)
{
    QFile file(xmlPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&file);
    QList<Line> out;
    bool inside = false;
    Line line;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringRef name = reader.name();
            if (name == QLatin1String("Table"))
                inside = reader.attributes().value(QLatin1String("ID")) == QLatin1String("FileInfo");
            else if (inside && name == QLatin1String("Row"))
                line = Line();
            else if (inside && name == QLatin1String("SectionXml"))
                line.section = reader.readElementText();
            else if (inside && name == QLatin1String("IdXml"))
                line.id = reader.readElementText();
            else if (inside && name == QLatin1String("Value"))
                line.value = reader.readElementText();
            else if (inside && name == QLatin1String("ValueXml"))
                line.valueXml = reader.readElementText();
        } else if (reader.isEndElement() && inside && reader.name() == QLatin1String("Row")) {
            out << line;
        }
    }
    return out;
}

// The line of a section and id; a line of "?" values when there is none.
inline Line line(const QList<Line> &lines, const char *section, const char *id)
{
    for (const Line &l : lines)
        if (l.section == QLatin1String(section) && l.id == QLatin1String(id))
            return l;
    return Line{QString(), QString(), QStringLiteral("?"), QStringLiteral("?")};
}

inline QString value(const QList<Line> &lines, const char *section, const char *id)
{
    return line(lines, section, id).value;
}

// The ids of a section's lines, in table order.
inline QStringList ids(const QList<Line> &lines, const char *section)
{
    QStringList out;
    for (const Line &l : lines)
        if (l.section == QLatin1String(section) && !l.id.isEmpty())
            out << l.id;
    return out;
}

} // namespace ZelTestInfoFile
