/*
 * Prints one item of the grouped statement as a table row by walking the configured columns in
 * their order. Virtual columns take their text from the item itself, text columns are read from
 * the table and formatted by their field type, and the remaining columns hold amounts or
 * percentages. Cells built here are added to the row by hand, while the inherited amount and
 * percentage printers are handed the row; either way the cell then goes through FinisciCella with
 * its column. The heading class at the end works out its text at each call, so later changes to
 * options or own text show up.
 */
#include "zelapp/zelcassa/reportdatisemplicegruppi.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/reportdom/tablerownode.h"
#include "system/cstringw.h"
#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/reportlayout/parametrireport.h"


bool ReportDatiSempliceGruppi::RigaConImporti(int row) const
{
    // The qualified call reaches the series printer directly; without the class name it would call
    // this override again without end.
    return ReportDatiSerie::RigaConImporti(row);
}

bool ReportDatiSempliceGruppi::RigaConSaldi(int row) const
{
    return ReportDatiSerie::RigaConSaldi(row);
}

Report::TableCellNode *ReportDatiSempliceGruppi::GetContoGruppoRiga(IReportItem *item) const
{
    const int row = item ? item->NrRiga() : -1;
    // The account test comes first, so a row that passes both tests prints its account and not its
    // group.
    if (item && RigaConto(row))
        return new Report::TableCellNode(GetConto(row), QStringLiteral("accountnr"), 1);
    if (item && RigaGruppo(row))
        return new Report::TableCellNode(GetGruppo(row), QStringLiteral("accountnr"), 1);
    return new Report::TableCellNode(QString(), 1);
}

Report::INode *ReportDatiSempliceGruppi::StampaRiga(Report::INode *parent, IReportItem *item, bool inverti, int) const
{
    auto *rowNode = new Report::TableRowNode();
    // The row joins its parent before it is filled, so an early return still leaves a styled row
    // without cells. With no parent the row is only returned.
    if (parent)
        parent->AddChild(rowNode);
    StampaStileRiga(rowNode, item);
    ZDTabDati *table = GetTabDati();
    if (!item || !table || !table->GetZelCartella())
        return rowNode;

    const int r = item->NrRiga();
    // Only group and account rows carry figures; other rows get blank cells in the figure columns,
    // which keeps later columns in place.
    const bool rigaImporti = RigaGruppo(r) || RigaConto(r);
    for (const ColonnaReport &c : m_colonne) {
        if (!c.visibile)
            continue;
        if (c.gr2Colonna == QLatin1String(ColonnaReport::GR2_COLVIRTUAL)) {
            Report::TableCellNode *cell = nullptr;
            if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNT))
                cell = GetContoRiga(item);
            else if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNTGROUP))
                cell = GetContoGruppoRiga(item);
            else if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION))
                cell = new Report::TableCellNode(item->Descrizione(), 1);
            // A virtual column with an id not listed above leaves the pointer null and adds no
            // cell.
            if (cell) {
                rowNode->AddChild(cell);
                FinisciCella(cell, c, c.idColonna);
            }
            continue;
        }
        if (c.gr2Colonna == QLatin1String(ColonnaReport::GR2_COLTEXT)) {
            TipoColonna colonna;
            // A column that the table does not have is left out entirely, without a blank cell.
            if (!table->GetColonnaList().NcdGetColonna(c.ncd, colonna))
                continue;
            const QString value = GetDati(r, c.ncd);
            const qint32 tipo = colonna.defCampo.tipoValore;
            if (tipo == TVC_Numero || tipo == TVC_Importo) {
                // Of the two numeric types only TVC_Importo follows the invert flag; a TVC_Numero
                // value keeps its sign.
                FinisciCella(StampaImporto(rowNode, ImportoInvertito(value, inverti && tipo == TVC_Importo)), c, c.idColonna);
            } else {
                const QString out =
                    colonna.defCampo.ConvertiPerOutput(value, colonna.formato, table->GetZelCartella()->LangCurrent());
                auto *cell = new Report::TableCellNode(out, QStringLiteral("description"), 1);
                rowNode->AddChild(cell);
                FinisciCella(cell, c, c.idColonna);
            }
            continue;
        }
        const QString value = GetDati(r, c.ncd);
        // The series number keeps names apart when several series share a column id: id "X" in
        // series 2 gives "X_2".
        const QString testName = c.idColonna + QLatin1Char('_') + QString::number(c.idSerie);
        Report::TableCellNode *cell = nullptr;
        if (!rigaImporti) {
            cell = new Report::TableCellNode(QString(), 1);
            rowNode->AddChild(cell);
        } else if (IsColonnaPercentualeRiga(c.idColonna)) {
            cell = StampaPercentuale(rowNode, CStringW(value));
        } else if (IsColonnaPercentualeDifferenza(c.idColonna)) {
            cell = StampaPercentuale(rowNode, ImportoInvertito(value, inverti));
        } else {
            cell = StampaImporto(rowNode, ImportoInvertito(value, inverti));
        }
        FinisciCella(cell, c, testName);
    }
    return rowNode;
}

ReportItemTitoloProxy::ReportItemTitoloProxy(IReportDati *dati, int row, ParametriReport *options,
                                             IReportItem *parent)
    : ReportItemTitolo(dati, row, options, parent)
{
}

QString ReportItemTitoloProxy::Descrizione() const
{
    // The test is whether the options set a description, not whether the text has content.
    if (const ParametriReport *p = Parametri()) {
        const TriStateQString text = p->Descrizione();
        if (text.IsSet())
            return text.Value();
    }
    if (!GetReportDati())
        return QString();
    return m_descrizione;
}

QString ReportItemTitoloProxy::DescrizioneOriginale() const
{
    // Gives the own text even when the options replace it or no data source is present.
    return m_descrizione;
}

void ReportItemTitoloProxy::SetDescrizione(QString testo)
{
    m_descrizione = testo;
}
