// ReportDatiBase: the row data of the section tree over an accounts table
// (group 1010, account 1011, description 1012, belongs-to group 1014,
// balance 1025, currency 1050). It prints a row as a paragraph with the
// row's description and style classes and a heading as a section with a
// title paragraph; it also makes the amount and percentage cells that the
// column printers derived from it use.
#pragma once

#include "zelapp/reportlayout/ireportdati.h"

#include "system/cstringw.h"

class ZDTabDati;

namespace Report {
class TableCellNode;
}

class ReportDatiBase : public IReportDati
{
public:
    enum Colonna {
        NCD_GRUPPO = 1010,
        NCD_CONTO = 1011,
        NCD_DESCRIZIONE = 1012,
        NCD_GR = 1014,
        NCD_SALDO = 1025,
        NCD_DIVISA = 1050
    };

    ReportDatiBase() = default;

    QString GetConto(int row) const override { return GetDati(row, NCD_CONTO); }
    QString GetDescrizione(int row) const override { return GetDati(row, NCD_DESCRIZIONE); }
    QString GetGruppo(int row) const override { return GetDati(row, NCD_GRUPPO); }
    QString GetGr(int row) const override { return GetDati(row, NCD_GR); }
    QString GetSaldo(int row) const override { return GetDati(row, NCD_SALDO); }
    bool RigaConImporti(int row) const override;
    bool RigaConSaldi(int row) const override;
    bool RigaConMovimenti(int row) const override;
    bool RigaConto(int row) const override;
    bool RigaGruppo(int row) const override;
    bool RigaVuota(int row) const override;
    Report::INode *StampaRiga(Report::INode *parent, IReportItem *item, bool invertiImporti,
                              int rigaBasePerc) const override;
    Report::INode *StampaIntestazione(Report::INode *parent, IReportItem *item, int level) const override;

    virtual QString GetDivisa(int row) const { return GetDati(row, NCD_DIVISA); }
    virtual void SetTabDati(ZDTabDati *table) { m_table = table; }
    virtual void SetClasseIntestazione(const QString &classes) { m_classeIntestazione = classes; }
    // The row's classes and test attributes.
    virtual void StampaStileRiga(Report::INode *node, IReportItem *item) const;
    virtual QString GetDati(int row, int ncd) const;
    // The percentage of the row's value in the column against the base
    // row's; empty for a row -1, an empty value or a zero base, "****" from
    // 1000 % on.
    virtual CStringW CalcolaPercentuale(int row, int rigaBase, int ncd) const;
    virtual QString GetStringaImportoZero() const { return QString(); }
    virtual Report::TableCellNode *StampaImporto(Report::INode *rowNode, const CStringW &amount) const;
    virtual Report::TableCellNode *StampaPercentuale(Report::INode *rowNode, const CStringW &percentage) const;

    ZDTabDati *GetTabDati() const { return m_table; }
    const QString &GetClasseIntestazione() const { return m_classeIntestazione; }

protected:
    // The row index is a row of the table.
    bool rigaValida(int row) const;

private:
    ZDTabDati *m_table = nullptr;
    QString m_classeIntestazione;
};
