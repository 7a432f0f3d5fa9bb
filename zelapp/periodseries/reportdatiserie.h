// The row data source and row printer of the enhanced statements by groups
// over a table with value series: one report table row per item, one cell
// per visible report column, amounts and percentages formatted by the
// statement's style, and the two header rows of a section (the section's
// description over every column, then the column headings with the period
// and segment lines). ReportDatiSerieNote prints the plain texts of a note
// section.
//
// Amounts arrive as stored cell texts (point decimals, no grouping, leading
// "-") and print in display form; they print only when an accounting is
// set. The style and the subdivision are borrowed and must outlive the
// printer; printing changes neither the printer nor the table.
#pragma once

#include "system/cstringw.h"
#include "zelapp/periodseries/colonnareport.h"
#include "zelapp/reportlayout/reportdatibase.h"

#include <QList>

class ContBase;
class CreaListaSerie_Parametri;
class DatiStileReport;

namespace Report {
class TableCellNode;
class TableRowNode;
} // namespace Report

class ReportDatiSerie : public ReportDatiBase
{
public:
    ReportDatiSerie(ContBase *cont, DatiStileReport &stile, CreaListaSerie_Parametri &suddivisione);

    bool RigaConImporti(int row) const override;
    bool RigaConSaldi(int row) const override;
    bool RigaConMovimenti(int row) const override;
    // A table row (styled) with one cell per visible column; invertiImporti
    // turns the sign of amounts and of percentage differences, never of
    // row percentages.
    Report::INode *StampaRiga(Report::INode *parent, IReportItem *item, bool invertiImporti,
                              int rigaBasePerc) const override;
    // A table with one column per visible report column, the item's
    // description row (unless the item excludes its row) and the column
    // headings row.
    Report::INode *StampaIntestazione(Report::INode *parent, IReportItem *item, int level) const override;
    QString GetStringaImportoZero() const override;
    // The amount cell appended to the row; without an accounting the cell is
    // returned but not appended.
    Report::TableCellNode *StampaImporto(Report::INode *rowNode, const CStringW &amount) const override;
    Report::TableCellNode *StampaPercentuale(Report::INode *rowNode, const CStringW &percentage) const override;

    // Replaces the column list with a copy of the given one.
    virtual void SetListaColonne(const QList<ColonnaReport> &colonne) { m_colonne = colonne; }
    // The cell of a negative display amount in the style's negative format;
    // an empty cell, not appended, without an accounting or for an amount
    // that is not negative.
    virtual Report::TableCellNode *StampaImportoNegativo(Report::INode *rowNode, const CStringW &amount) const;

    // New cells, not yet added to a row.
    Report::TableCellNode *GetContoRiga(IReportItem *item) const;
    Report::TableCellNode *GetContoGruppoRiga(IReportItem *item) const;
    // The currency of an account row, else empty.
    QString GetDivisaRiga(IReportItem *item) const;
    // 2 when the description also covers the empty account cell before it.
    int GetNumeroColonneDescription(IReportItem *item) const;

    const QList<ColonnaReport> &GetListaColonne() const { return m_colonne; }

protected:
    // What the row printers of the series share: whether a column is one of
    // the row percentages or of the percentages of difference, an amount
    // with its sign turned when asked, and the column's classes and test
    // name put on a cell the row took (a cell the row did not take, an
    // amount without an accounting, is dropped).
    static bool IsColonnaPercentualeRiga(const QString &idColonna);
    static bool IsColonnaPercentualeDifferenza(const QString &idColonna);
    static CStringW ImportoInvertito(const QString &value, bool inverti);
    static void FinisciCella(Report::TableCellNode *cell, const ColonnaReport &c, const QString &testNode);

    // The row is an account row, or a group row that its options treat as
    // an account.
    bool rigaConContoStampato(IReportItem *item) const;
    bool rigaConColonnaXml(int row, std::initializer_list<const char *> parti) const;

    ContBase *m_cont = nullptr;
    DatiStileReport &m_stile;
    CreaListaSerie_Parametri &m_suddivisione;
    QList<ColonnaReport> m_colonne;
};

class ReportDatiSerieNote : public ReportDatiSerie
{
public:
    using ReportDatiSerie::ReportDatiSerie;

    // One plain text cell per visible column: the item's description in the
    // description column, the stored cell text elsewhere.
    Report::INode *StampaRiga(Report::INode *parent, IReportItem *item, bool invertiImporti,
                              int rigaBasePerc) const override;
};
