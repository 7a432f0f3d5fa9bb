// IReportDati: what the items of a report's section tree ask about the
// table rows they stand for (account, description, group, belongs-to group,
// balance, and the kind of row), and how a row or a section heading is
// printed into the report document. The tree knows neither the columns of
// the table nor the shape of the printed rows.
#pragma once

#include <QString>

class IReportItem;

namespace Report {
class INode;
}

class IReportDati
{
public:
    virtual ~IReportDati() = default;

    virtual QString GetConto(int row) const = 0;
    virtual QString GetDescrizione(int row) const = 0;
    virtual QString GetGruppo(int row) const = 0;
    virtual QString GetGr(int row) const = 0;
    virtual QString GetSaldo(int row) const = 0;
    virtual bool RigaConImporti(int row) const = 0;
    virtual bool RigaConSaldi(int row) const = 0;
    virtual bool RigaConMovimenti(int row) const = 0;
    virtual bool RigaConto(int row) const = 0;
    virtual bool RigaGruppo(int row) const = 0;
    virtual bool RigaVuota(int row) const = 0;
    // The new node (added to the parent when one is given), or none.
    virtual Report::INode *StampaRiga(Report::INode *parent, IReportItem *item, bool invertiImporti,
                                      int rigaBasePerc) const = 0;
    virtual Report::INode *StampaIntestazione(Report::INode *parent, IReportItem *item, int level) const = 0;
};
