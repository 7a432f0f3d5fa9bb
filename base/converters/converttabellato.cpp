#include "base/converters/converttabellato.h"

#include "system/cstringconversione.h"

#include <QIODevice>
#include <QTextCodec>
#include <QTextStream>

ConvertTabellaTo::ConvertTabellaTo(const ConvertTo_Parametri &options)
    : m_param(options)
{
}

ConvertTabellaTo::~ConvertTabellaTo() = default;

bool ConvertTabellaTo::Add_ColonnaAndViewList(QTextStream &, ZDTabDati *)
{
    return true;
}

bool ConvertTabellaTo::Add_FileBegin(QTextStream &, const ZelCartella *)
{
    return true;
}

bool ConvertTabellaTo::Add_FileEnd(QTextStream &)
{
    return true;
}

bool ConvertTabellaTo::Add_Doc(Report::DocumentNode *, Report::CssStyleSheet *)
{
    return true;
}

bool ConvertTabellaTo::Add_Tabella(QTextStream &, ZDTabDati *, qint32)
{
    return true;
}

bool ConvertTabellaTo::WriteAll(QIODevice *device, const ZelCartella *document)
{
    if (!device)
        return false;
    // The beginning is made in memory first, so that a failing beginning
    // leaves the device untouched.
    QString begin;
    QTextStream head(&begin);
    if (!Add_FileBegin(head, document))
        return false;
    head.flush();
    QTextStream out(device);
    out.setCodec("UTF-8");
    out << begin;
    WriteListaTabelle(out);
    const bool ok = Add_FileEnd(out);
    out.flush();
    return ok && out.status() == QTextStream::Ok;
}

bool ConvertTabellaTo::Open_Gruppo_Tabelle(const QString &)
{
    return true;
}

bool ConvertTabellaTo::Close_Gruppo_Tabelle()
{
    return true;
}

QString ConvertTabellaTo::GetDettaglioErrore() const
{
    return QString();
}

void ConvertTabellaTo::AddToListaCStringTabelle(const QString &text)
{
    m_tabelle.append(text);
}

bool ConvertTabellaTo::WriteListaTabelle(QTextStream &out) const
{
    for (const QString &text : m_tabelle)
        out << text;
    return true;
}

void ConvertTabellaTo::Add_Element(QTextStream &out, const QString &name, const QString &value, bool writeEmpty)
{
    if (name.isEmpty())
        return;
    if (value.isEmpty()) {
        if (writeEmpty)
            out << '<' << name << "/>\n";
        return;
    }
    out << '<' << name << '>' << CStringConversione::StringToXMLText(value) << "</" << name << ">\n";
}

void ConvertTabellaTo::Add_Element(QTextStream &out, const QString &name, qint64 value, bool zeroAsText)
{
    const QString text = value != 0 ? QString::number(value) : (zeroAsText ? QStringLiteral("0") : QString());
    Add_Element(out, name, text, false);
}

void ConvertTabellaTo::Add_ElementBegin(QTextStream &out, const QString &name)
{
    out << '<' << name << ">\n";
}

void ConvertTabellaTo::Add_ElementEnd(QTextStream &out, const QString &name)
{
    out << "</" << name << ">\n";
}

void ConvertTabellaTo::Add_ElementBeginEnd(QTextStream &out, const QString &name)
{
    out << '<' << name << "/>\n";
}

QString ConvertTabellaTo::ConvFileName_Stylesheet(const QString &fileName)
{
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.contains(QLatin1Char(':')) && !name.contains(QLatin1String("://")))
        name.prepend(QLatin1String("file:///"));
    name.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    name.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QLatin1Char('"') + name + QLatin1Char('"');
}
