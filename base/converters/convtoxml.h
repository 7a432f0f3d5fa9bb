// The program's own XML form of a document: its properties, the row
// styles and per table its properties, column and view lists and rows with
// one element per non-empty cell. Other parts of the program read this
// form back, so element names, their order and when each is written are
// fixed.
#pragma once

#include "base/converters/converttabellato.h"

#include <QSet>

class ColonnaList;
class MsgMgr;

class ConvToXml : public ConvertTabellaTo
{
public:
    explicit ConvToXml(const ConvertTo_Parametri &options);

    bool Add_FileBegin(QTextStream &out, const ZelCartella *document) override;
    bool Add_FileEnd(QTextStream &out) override;
    // False when the user cancelled the row walk: the table is not complete.
    bool Add_Tabella(QTextStream &out, ZDTabDati *table, qint32 nrVista) override;
    virtual QString ConvertiPerNomeCampo(const QString &name) const;

    // The XML or plain name, period id and unit joined by the separator.
    QString GetNomeTabellaCompleto(const ZDTabDati *table, bool useXmlName) const;
    ColonnaList GetColonnaList(const ZDTabDati *table, qint32 nrVista) const;
    // The value is escaped like element text.
    static void AppendAttribute(QTextStream &out, const QString &name, const QString &value, bool writeEmpty);
    // A user-typed column or view name made a valid element name: other
    // characters become "_", a leading digit, "-" or "." gets a "_" before it.
    static QString NomeElementoValido(const QString &name);

    void Add_FileInfo(QTextStream &out, const ZelCartella *document);
    void Add_StyleList(QTextStream &out);
    void Add_StyleList_Style(QTextStream &out, int stileNr);
    // The lists of the table's default view.
    bool Add_ColonnaAndViewList(QTextStream &out, ZDTabDati *table) override;
    bool Add_ColonnaAndViewList(QTextStream &out, ZDTabDati *table, qint32 nrVista);
    bool Add_ColonnaList(QTextStream &out, const ColonnaList &columns, bool withDefinitions, bool withDisplay);
    bool Add_ViewList(QTextStream &out, ZDTabDati *table);
    bool Add_Row_All(QTextStream &out, ZDTabDati *table, qint32 nrVista);

private:
    QString elementName(const QString &xmlName);
    // The column names already reported as not valid XML names, each once.
    QSet<QString> m_nomiSegnalati;
};
