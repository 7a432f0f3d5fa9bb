// The tables of a document as one Excel 2003 XML workbook (SpreadsheetML):
// one worksheet per table, with a block of 11 header rows and 5 hidden
// leading columns that describe the table and its columns, then one
// worksheet row per table row; document properties that describe this
// layout, a fixed style list, and named ranges for each table and, on
// request, for each cell.
//
// A worksheet of this format holds 65,536 rows: at most MaxDatiRighe table
// rows follow the header block, the rest are left out with a message. At
// most MaxNomi distinct names are kept, the first of equal names winning.
#pragma once

#include "base/converters/convtoxml.h"

#include <QPair>
#include <QSet>
#include <QVector>

class LangModule;
class TipoColonna;

class ConvToExcel : public ConvToXml
{
public:
    static const qint64 MaxDatiRighe = 65536 - 11;
    static const int MaxNomi = 64000;

    explicit ConvToExcel(const ConvertTo_Parametri &options);
    ~ConvToExcel() override;

    // False when the user cancelled while the names were written: then
    // nothing of the workbook reaches the file.
    bool Add_FileBegin(QTextStream &out, const ZelCartella *document) override;
    bool Add_FileEnd(QTextStream &out) override;
    // The named ranges come before the worksheets.
    bool InizioDopoTabelle() const override;
    // False when the user cancelled while names or rows were made; the
    // export must then be abandoned (the beginning fails from then on too).
    bool Add_Tabella(QTextStream &out, ZDTabDati *table, qint32 nrVista) override;
    QString ConvertiPerNomeCampo(const QString &name) const override;

    void Add_FileInfo(QTextStream &out, const ZelCartella *document);
    void Add_StyleList(QTextStream &out, const ZelCartella *document);
    bool Add_StyleList_Style(QTextStream &out, int stileNr);
    bool Add_NamedRange(QTextStream &out);
    bool CreateNamedRange(ZDTabDati *table, qint32 nrVista);
    void CreateNamedRange_AddRangeZona(const ZDTabDati *table, qint64 row, qint64 col, qint64 row2, qint64 col2,
                                       const QString &name);
    void CreateNamedRange_AddRangeCella(const ZDTabDati *table, qint64 row, qint64 col, const QString &name);
    // The two-argument form of the base stays callable beside this one.
    using ConvToXml::Add_ColonnaAndViewList;
    bool Add_ColonnaAndViewList(QTextStream &out, ZDTabDati *table, qint32 nrVista);
    bool Add_ColonnaList(QTextStream &out, const ColonnaList &columns, bool, bool);
    void Add_Row_Header(QTextStream &out, ZDTabDati *table, qint32 nrVista);
    bool Add_Row_All(QTextStream &out, ZDTabDati *table, qint32 nrVista);
    void Add_Tabella_WorksheetOptions(QTextStream &out, const ZDTabDati *table);
    static void Add_Cella(QTextStream &out, qint64 column, const QString &value, const QString &type,
                          const QString &style);

    QString GetNomeCampo(const TipoColonna &column, bool useXmlName) const;
    static QString GetCellType(const TipoColonna &column);
    static QString GetHeaderRow(int row, const LangModule *lang);
    static QString GetHeaderColumn(int column, const LangModule *lang);
    static QString ConvertiPerDataExcel(const QString &stored);

    // The names made so far: name and the cells it stands for.
    const QVector<QPair<QString, QString>> &GetNomi() const { return m_nomi; }

private:
    // The last table row position written and named, within the sheet.
    qint64 lastRow(const ZDTabDati *table) const;
    void addName(const QString &name, const QString &reference);

    QVector<QPair<QString, QString>> m_nomi;
    QSet<QString> m_nomiUsati;
    bool m_limiteNomi = false;
    bool m_annullato = false;
    QString m_tabella; // full name of the table being converted
};
