// A small XML export of VAT books as the Swiss VAT forms read it (root
// "QV3", tables "VatCodes", "VatReport" and "FileInfo"), written by the
// test from its rows: each row a list of column and value pairs, an empty
// value leaving the cell out as the export does.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace ZelTest {

using RigaXml = QList<QPair<QString, QString>>;

struct EsportazioneIva
{
    QList<RigaXml> vatCodes;
    QList<RigaXml> vatReport;
    QList<RigaXml> fileInfo;
    bool conVatCodes = true;
    bool conVatReport = true;
    bool conFileInfo = true;
    bool conPeriodi = false;
    QStringList campiVatReport{QStringLiteral("Group"), QStringLiteral("Gr"), QStringLiteral("VatCode"),
                               QStringLiteral("VatTaxable"), QStringLiteral("VatPosted")};

    static EsportazioneIva con(const QList<RigaXml> &codes, const QList<RigaXml> &totals)
    {
        EsportazioneIva e;
        e.vatCodes = codes;
        e.vatReport = totals;
        return e;
    }

    static QByteArray tabella(const QString &id, const QStringList &fields, const QList<RigaXml> &rows)
    {
        QString out = QStringLiteral("<Table ID=\"%1\">\n<FieldList>\n").arg(id);
        for (const QString &f : fields)
            out += QStringLiteral("<Field ID=\"%1\"><Name>%1</Name></Field>\n").arg(f);
        out += QStringLiteral("</FieldList>\n<RowList>\n");
        for (const RigaXml &row : rows) {
            out += QStringLiteral("<Row>");
            for (const auto &cell : row)
                if (!cell.second.isEmpty())
                    out += QStringLiteral("<%1>%2</%1>").arg(cell.first, cell.second.toHtmlEscaped());
            out += QStringLiteral("</Row>\n");
        }
        out += QStringLiteral("</RowList>\n</Table>\n");
        return out.toUtf8();
    }

    QByteArray bytes() const
    {
        QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QV3 version=\"1.0\">\n");
        if (conFileInfo)
            out += tabella(QStringLiteral("FileInfo"), {"IdXml", "Value", "ValueXml"}, fileInfo);
        if (conVatCodes)
            out += tabella(QStringLiteral("VatCodes"), {"VatCode", "Gr1", "IsDue"}, vatCodes);
        if (conVatReport)
            out += tabella(QStringLiteral("VatReport"), campiVatReport, vatReport);
        if (conPeriodi)
            out += "<VatReportPeriods>\n" + tabella(QStringLiteral("VatReport"), campiVatReport, vatReport)
                   + "</VatReportPeriods>\n";
        out += "</QV3>\n";
        return out;
    }
};

// A VAT code row; IsDue "1" for a code of VAT due.
inline RigaXml codiceIva(const QString &code, const QString &gr1, bool due)
{
    return {{"VatCode", code}, {"Gr1", gr1}, {"IsDue", due ? QStringLiteral("1") : QString()}};
}

// The total row of a VAT code in the VAT summary.
inline RigaXml totaleCodice(const QString &code, const QString &taxable, const QString &posted,
                            const QString &amount = QString())
{
    return {{"Group", "_c_" + code}, {"VatTaxable", taxable}, {"VatPosted", posted}, {"VatAmount", amount}};
}

} // namespace ZelTest
