// The customer and supplier lists of an accounting document: the open
// invoices (optionally only the overdue ones), the balance detail of each
// account, and the open invoices by ageing bucket, each written into the
// document's invoices table (162, made or emptied by the accounting object
// for every list); and the open invoices and the invoice details as row
// lists. Every list runs the whole customer journal afresh, then selects and
// groups its lines through the journal selection.
//
// A returned table is the document's (the same table each time, holding
// the latest list); a returned row list is the caller's.
#pragma once

#include "base/data/rigalist.h"
#include "zelapp/clientifornitori/clientifornitorigiornale.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>

class ClientiFornitori_Parametri;
class ContBase;
class ZDTabDati;

class ClientiFornitori
{
public:
    // Row styles of the lists: plain, and bold for headers and totals.
    enum { STILE_NORMALE = 0, STILE_GRASSETTO = 1024 };
    // The table attribute that carries the group the list was made for.
    enum { ATTR_GRUPPO = 17 };

    ClientiFornitori(ContBase *conta, ClientiFornitori_Parametri &param);

    // Null without accounting object, language or transactions table.
    ZDTabDati *GetTabOpenInvoices(bool filters, bool overdueOnly);
    ZDTabDati *GetTabCustomerBalanceDetail();
    // Ignores the single-account and single-invoice filters.
    ZDTabDati *GetTabAgingDetail();
    // The invoice totals of the open lines, each with the description of
    // its first line.
    RigaList GetRigaListOpenInvoices();
    // Every line grouped by invoice, the totals without invoice number.
    RigaList GetRigaListInvoiceDetails();

    // The steps, line list in, grouped list out.
    RigaList GetTabOpenInvoices_SelectRows(const RigaList &lines, bool overdueOnly);
    RigaList GetTabCustomerBalanceDetail_SelectRows(const RigaList &lines);
    RigaList GetTabAgingDetail_SelectRows(const RigaList &lines);
    RigaList GetRigaListOpenInvoices_SelectRows(const RigaList &lines);
    RigaList GetRigaListInvoiceDetails_SelectRows(const RigaList &lines);
    void GetTabCustomerBalanceDetail_AddFormattedRows(ZDTabDati *table, const RigaList &grouped, bool summary);
    void GetTabOpenInvoices_AddFormattedRows(ZDTabDati *table, const RigaList &grouped, bool summary)
    {
        GetTabCustomerBalanceDetail_AddFormattedRows(table, grouped, summary);
    }
    void GetTabAgingDetail_AddFormattedRows(ZDTabDati *table, const RigaList &grouped, bool summary);
    void GetTabCustomerBalanceDetail_AddOpeningRows(ZDTabDati *table, const RigaList &grouped, bool summary,
                                                    const QString &account);
    // Each run of invoice totals (level 2) ordered by issue date.
    static RigaList GetTabCustomerBalanceDetail_SortRowsByIssueDate(const RigaList &rows);
    void GetRigaListOpenInvoices_FormatRows(RigaList &rows);
    void GetRigaListInvoiceDetails_FormatRows(RigaList &rows);

    ClientiFornitoriGiornale &GetGiornale() { return m_giornale; }

private:
    RigaList seleziona(const RigaList &lines, bool openOnly, bool emptyStatusOnly, bool overdueOnly,
                       QList<int> columns);
    ZDTabDati *tabella(bool balanceDetail);
    // A table list: the journal run, its lines (filtered when asked)
    // selected and grouped, the table named and filled.
    ZDTabDati *lista(bool balanceDetail, bool filters, const std::function<RigaList(const RigaList &)> &select,
                     bool ageing);
    // The opening rows of the grouped rows by account, styled as appended.
    static std::map<QString, QList<TipoRiga>> aperture(const RigaList &grouped, bool summary);

    ContBase *m_conta = nullptr;
    ClientiFornitori_Parametri &m_param;
    ClientiFornitoriGiornale m_giornale;
};
