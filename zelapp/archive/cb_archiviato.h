// The archive of a whole accounting document: one file of one export kind
// holding every ticked part in a fixed order.
//
// CB_ArchiviaTo_parametri is the option record: the export options plus the
// list of parts (Item: an id, a description, the print flag and the chosen
// view with its choices) and the period subdivisions. The list always comes
// from the document's defaults; a stored composition or the command line
// only ticks, unticks and picks views of the items it has.
//
// CB_ArchiviaTo is the export driver: the document's tables in document
// order, each ticked one in its chosen view (the transactions with their
// computed extra columns), then the file information, each written into the
// device as it is made. Every change the run makes to the document is
// undone on every path: the transactions' column definitions and their
// field 1200. A refused table fails the whole run and what it wrote is
// taken back (ArchiviaTo); a cancellation fails it too.
//
// A PDF archive starts with the enhanced report of the books (10006, and
// 10007 for a second composition): the statement per groups of double
// entry, the income and expense statement of the other books. The VAT
// summary (111) and the VAT report by periods (10005, one summary per
// period) are offered in a book that has its table and are computed when
// the archive is made, with the options' VAT settings. The accounts and
// categories by period (10001, 10002) follow the tables: the accounting
// report by months (or by the months the options give) with a total. Parts
// whose computations are not part of the program yet are not offered: the
// account and category cards (10003, 10004) of the types that make no cards
// yet. Their ids and letters are kept so that stored compositions and
// command lines stay valid; an id the list lacks is ignored.
#pragma once

#include "base/common/listacontcampo.h"
#include "base/converters/archiviato.h"
#include "base/document/convertto_parametri.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/accounting/riassuntoiva_parametri.h"

#include <QList>
#include <QString>

#include <functional>

class ContBase;
class SchedaConto_Parametri;
class IPreferiti;
class WaitToolAccess;
class ZDTabDati;
class ZelCartella;

class CB_ArchiviaTo_parametri : public ConvertTo_Parametri
{
public:
    static const char *const XML_NAME; // "ArchiviaOpzioniCB"

    // The ids of the parts: table numbers, then the computed parts.
    enum IdParte {
        ID_CONTI = 100,
        ID_CATEGORIE = 101,
        ID_MOVIMENTI = 103,
        ID_CAMBI = 105,
        ID_BUDGET = 106,
        ID_IVACOD = 110,
        ID_RIASSUNTOIVA = 111,
        ID_TOTALI = 150,
        ID_STATISTICA = 10000,
        ID_CONTI_PERIODI = 10001,
        ID_CATEGORIE_PERIODI = 10002,
        ID_SCHEDE_CONTI = 10003,
        ID_SCHEDE_CATEGORIE = 10004,
        ID_RIASSUNTOIVA_PERIODI = 10005,
        ID_REPORT_1 = 10006,
        ID_REPORT_2 = 10007
    };

    class Item : public ParametriDlgXML
    {
    public:
        static const char *const XML_NAME; // "ExportItem"

        Item() = default;
        // Id the table's number, description its header, views its visible
        // views (field 1 the XML name, field 3 the name), the default view
        // selected, else the first.
        explicit Item(ZDTabDati *table);
        // The same, then the given id and description.
        Item(int id, const QString &description, ZDTabDati *table);
        // The choices are the compositions of the store ("__default__"
        // shown as "Default" first); the one in use is selected.
        Item(int id, const QString &description, IPreferiti &store);

        int GetId() const { return m_id; }
        QString GetDescr() const { return m_descr; }
        bool GetPrint() const { return m_print; }
        void SetPrint(bool print) { m_print = print; }
        int GetType() const { return m_type; }
        QString GetView() const { return m_viewSelected; }
        void SetView(const QString &view) { m_viewSelected = view; }
        const ListaContCampo &GetViewList() const { return m_viewList; }
        void LoadListView(ZDTabDati *table);
        void LoadListView(IPreferiti &store);

        // Reads the node's "ExportItem" child, or the node itself.
        void FromXml(const QDomNode &node) override;
        // "ExportItem": id, descr, print, type, viewSelected, then the base
        // record's element.
        QDomNode ToXml() const override;

    private:
        int m_id = -1;
        QString m_descr;
        bool m_print = false;
        int m_type = 1;
        QString m_viewSelected;
        ListaContCampo m_viewList;
    };

    // The export options of the type, then the defaults of the document;
    // fileInfo may be null (the document then builds its file-information
    // table).
    CB_ArchiviaTo_parametri(int tipo, ZelCartella *document, ZDTabDati *fileInfo);

    // Replaces the items and the own fields by the defaults: the tables
    // 100, 101, 103, 150, 110, 105, 106 the document has, the VAT summary
    // (111) when it has that table, the accounts and categories by period
    // (10001, 10002) where the books have those tables, the cards, then the
    // file information (10000), all ticked; 1-month and 3-month periods over the
    // whole year, "A4", progressive page numbers; Excel drops the VAT
    // lines and rates, XML the rates.
    void RiempiValoriDiDefault(int tipo, ZelCartella *document, ZDTabDati *fileInfo);

    int GetTableCount() const { return m_items.size(); }
    // A negative index gives the first item; past the end null.
    Item *GetTabellaByIndex(int index);
    Item *GetTabella(int id);
    const Item *GetTabella(int id) const;
    // Whether an item has the id (its print flag is not consulted).
    bool GetPrintTable(int id) const { return GetTabella(id) != nullptr; }
    void SetPrintTable(int id, bool print);
    void SetPrintTableAll(bool print);
    // The item's flag becomes the default, changed by the option letter in
    // the text (upper case sets, lower case clears and wins).
    void SetPrintTableFromOption(int id, const QString &text, QChar letter, bool defaultValue);

    void AddTable(ZDTabDati *table, bool print);
    void AddTable(int id, const QString &description, ZDTabDati *table);
    void AddTable(int id, const QString &description, IPreferiti &store);
    void InsertTable(ZDTabDati *table, bool print);
    void InsertTable(int id, const QString &description, ZDTabDati *table);
    void InsertTable(int id, const QString &description, IPreferiti &store);

    // The export options' command form, then every item unticked and
    // ticked again by "export_include" (B 10000, C 103, D 100, E 101, F 150,
    // G 105, H 110 and 111, I 10001 and 10002, N 10003 and 10004, L 10005,
    // all ticked unless named in lower case; O 10006 and P 10007 only when
    // named; 106 never), M for periodiAnnoCompleto, "export_include_ma",
    // "_mv", "_mm" for the period counts; then the period's and the VAT
    // options' own command forms.
    void ConvertFrom_Map(const QMap<QString, QString> &options) override;
    // Changes only the print flag and view of the items the list has.
    void FromXml(const QDomNode &node) override;
    QDomNode ToXml() const override;

    int contiPeriodiNrMesi = 1;
    int ivaPeriodiNrMesi = 3;
    bool periodiAnnoCompleto = true;
    DatiSelezionaPeriodo periodo;
    RiassuntoIva_Parametri parametriIva;

private:
    QList<Item> m_items;
};

class CB_ArchiviaTo : public ArchiviaTo
{
public:
    CB_ArchiviaTo(ZelCartella *document, int tipo);

    bool FaiTutto(QIODevice *device) override;
    // False for a null table, else the print flag of its number's item.
    bool IsTabellaIncluded(const ZDTabDati *table) const override;
    // The driver's count, the items and one more for each of 10001, 10002,
    // 10003 and 10005 that is ticked; sizes the progress.
    int TabelleCount() const override;
    // The number of the table's view whose XML name is the item's chosen
    // view; 0 (the default view) when item, name or view is missing.
    virtual qint32 GetVistaTabella(int id, const ZDTabDati *table) const;
    virtual qint32 GetVistaTabella(const ZDTabDati *table) const;
    // The print flag of the item with the id; false when there is none.
    virtual bool IsTabellaIncluded(int id) const;

    CB_ArchiviaTo_parametri *GetParametriCB() const;
    ContBase *GetContBase() const;

    // The account cards (items 10003 and 10004) as a part of the archive:
    // every account and category of the books, each card as a table of its
    // own; the document XML wraps them in "AccountsCards" after the card
    // table's column and view lists. False when the user cancelled or a
    // card could not be computed.
    bool FaiSchedeConto();
    // All cards at once in the card table, one section per account, for a
    // converter that splits the sections itself (PDF).
    bool FaiSchedeConto_Tutte(SchedaConto_Parametri &param);
    // The accounts and categories by period (items 10001 and 10002): the
    // accounting report of the books by periods of contiPeriodiNrMesi
    // months with a total, accounts with movements included, each table in
    // its item's view. Nothing with 0 months or no period, or for books of
    // another kind; false when the report could not be computed.
    bool FaiContiPeriodoXML();
    // The VAT report by periods (item 10005): the VAT summary computed and
    // written once per period of ivaPeriodiNrMesi months (quarters by
    // default), from the period that holds the start of the archived span
    // to the one that reaches its end, at most maxNrPeriodi; the document
    // XML wraps them in "VatReportPeriods" after the VAT table's column and
    // view lists. Nothing with 0 months or without a VAT table. False when
    // no span can be formed, a summary was cancelled or refused.
    bool FaiRiassuntoIvaPeriodoXML();
    bool FaiRiassuntoIvaPeriodo();

private:
    // Beginning, the tables as they are made, end; taken back on failure.
    bool FaiTutto_Scrivi(QIODevice *device);
    bool FaiTutto_PreparaTutto();
    // One part of the preparation: a progress step named by the part, the
    // part itself (which hands its output to the converter), a plain step.
    // A failed part or a cancellation ends the preparation with false.
    bool FaiTutto_Parte(WaitToolAccess &progress, const QString &name, const std::function<bool()> &part);
    // The enhanced report of the item, when ticked, built with the item's
    // composition and handed to the converter; false when it could not be
    // built or the converter refused it.
    bool FaiTutto_Report(int id);
};
