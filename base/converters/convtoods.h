// The content document of an OpenDocument spreadsheet: every exported table
// becomes a sheet that opens with 11 header rows and 5 leading columns
// describing the table and its columns, followed by one sheet row per table
// row. The converter writes the XML content alone (no package around it),
// as UTF-8. Written into a device as the tables come (ScriviInizio), it
// goes straight to the device; else it is built in memory and written out
// once when the export ends (WriteAll). An export that writes no table
// writes nothing.
#pragma once

#include "base/converters/convtoxml.h"

#include <QBuffer>
#include <QXmlStreamWriter>

class LangModule;
class TipoColonna;

class ConvToOds : public ConvToXml
{
public:
    // The rows of a LibreOffice sheet; the header block takes 11 of them.
    static constexpr qint64 MaxRigheFoglio = 1048576;
    static constexpr int RigheIntestazione = 11;

    explicit ConvToOds(const ConvertTo_Parametri &options);
    ~ConvToOds() override;

    using ConvToXml::Add_ColonnaAndViewList;
    using ConvToXml::Add_Row_All;
    using ConvToXml::Add_StyleList;

    bool Add_FileBegin(QTextStream &out, const ZelCartella *document) override;
    bool Add_FileEnd(QTextStream &out) override;
    // The document's writer writes into the device itself from here on.
    bool ScriviInizio(QIODevice *device, const ZelCartella *document) override;
    bool ScriviTabella(ZDTabDati *table, qint32 nrVista) override;
    bool ScriviFine() override;
    // False when the user cancelled: the sheet is incomplete and the export
    // must not be written.
    bool Add_Tabella(QTextStream &out, ZDTabDati *table, qint32 nrVista) override;
    QString ConvertiPerNomeCampo(const QString &name) const override;

    void Add_FileBegin(QXmlStreamWriter &w, const ZelCartella *document);
    void Add_StyleList(QXmlStreamWriter &w, const ZelCartella *document);
    void Add_StyleList(QXmlStreamWriter &w, const ZDTabDati *table);
    bool Add_Tabella(QXmlStreamWriter &w, ZDTabDati *table, qint32 nrVista);
    void Add_ColonnaAndViewList(QXmlStreamWriter &w, const ZDTabDati *table, const ColonnaList &columns);
    void Add_Row_Header(QXmlStreamWriter &w, const ZDTabDati *table, const ColonnaList &columns);
    bool Add_Row_All(QXmlStreamWriter &w, ZDTabDati *table, const ColonnaList &columns);
    // One cell: a "void" cell when value and style are both empty.
    static void Add_Cella(QXmlStreamWriter &w, const QString &value, const QString &valueType, const QString &style);

    static QString GetCellType(const TipoColonna &column);
    QString GetNomeCampo(const TipoColonna &column, bool xmlName) const;
    // The label of leading column 2 to 5 ("Row", "Error", "Unique", "Base
    // Row"), translated by the module, or without one for the user's language.
    static QString GetHeaderColumn(int column, const LangModule *lang);
    // The width of a column as "%g" of largUnit / 100, then "cm".
    static QString LarghezzaCm(qint64 largUnit);
    // The value of a time cell: an XML Schema duration, "PT14H30M05.120S".
    static QString OraXml(const QString &stored);

    // The data rows a sheet takes at most; lower only to try the limit.
    void SetMaxRigheDati(qint64 rows) { m_maxRigheDati = rows; }
    // The whole document as written so far in memory (for tests and the
    // bench); empty while it is written into a device (ScriviInizio).
    QByteArray Contenuto() const { return m_buffer.data(); }

private:
    QBuffer m_buffer;
    QXmlStreamWriter m_writer;
    bool m_started = false;
    qint64 m_maxRigheDati = MaxRigheFoglio - RigheIntestazione;
};
