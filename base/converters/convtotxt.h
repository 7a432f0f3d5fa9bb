// The rows of one table as delimited text: one line per row, the values of
// the exported columns separated by a tab (kind 1, values in their XML
// form), a comma (kind 2) or the list separator (kind 3, both in the form
// they are typed in). Optionally a line with the table's XML name and a
// record of column XML names come first. Values are quoted as RFC 4180
// asks, so every value, separators, quotes and line breaks included, comes
// back whole through the program's delimited import.
#pragma once

#include "base/converters/converttabellato.h"

class ListaContCampo;

class ConvToTxt : public ConvertTabellaTo
{
public:
    // fileKind: the kind of DefStrutDatiExport (1 text, 2 "Ascii", 3 "Csv").
    ConvToTxt(const ConvertTo_Parametri &options, int fileKind);

    // False, writing nothing, for a null table.
    bool Add_Tabella(QTextStream &out, ZDTabDati *table, qint32 nrVista) override;
    bool Add_Tabella_Header(QTextStream &out, const ZDTabDati *table);
    static QString GetReturnMime() { return QStringLiteral("text/plain"); }
    // The records as lines of as many fields as the widest record, each
    // ended by CR LF, as ListaContCampo::ConvToString joins them, but a value
    // holding the separator, a double quote, CR or LF is put in double
    // quotes with its inner quotes doubled (RFC 4180).
    static void ConvToStringRfc4180(const ListaContCampo &records, QChar separator, QString &out);

private:
    int m_fileKind;
};
