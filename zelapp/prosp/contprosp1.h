// The application type of accounting-report definitions (100.500): a
// document of one table of report rows (table 100 "Report"): groups with a
// description, the group each row belongs to, and three print options per
// row. A double-entry report can lay its accounts out by such a file.
//
// Typed values lose their outer blanks; a group code is renamed with every
// row that belongs to it; the Gr column offers the table's own groups and
// the Section column the report sections.
#pragma once

#include "base/document/zelaction.h"

class ColonnaList;
class LangModule;
class Rinomina_Parametri;
class ZDTabDati;

class ContProsp1 : public ZelAction
{
public:
    enum { TAB_PROSP = 100, NCD_GRUPPO = 1010, NCD_DES = 1012, NCD_GR = 1014, NCD_SEZIONE = 4 };

    ContProsp1(ZelCartella *document, const OpzioniCreaCartella &options);
    ~ContProsp1() override;

    // Builds the report table and adds it to the document; true.
    bool CreateAllDataUnits() override;
    // Takes the document's table 100; false when it has none.
    bool VerifyLettoTuttoDaFile() override;
    // Blanks at both ends of a value typed into the report table go.
    void ChangeNotifyTestValore_Pulisci(qint32 table, qint32 column, QString &value) override;
    bool ChangeNotifyCampoBefore(qint32 table, qint64 row, qint32 column) override { return true; }
    bool ChangeNotifyCampoAfter(qint32 table, qint64 row, qint32 column) override { return true; }
    // Gr and Section of the report table.
    bool HasSmartFill(qint32 table, qint64 row, qint32 column) override;
    void GetSmartFills(qint32 table, qint64 row, qint32 column, const QString &typed, uint cursor, bool filter,
                       ZelPairModel &model) override;
    // The twelve report sections whose code starts with the search text.
    virtual void GetSmartFills_Sezione(const QString &search, uint cursor, qint64 row, ZelPairModel &model);
    // Only a non-empty Group cell of the report table can be renamed.
    bool Rinomina_IsAvailable(qint32 table, qint64 row, qint32 column) override;
    bool Rinomina(qint32 table, qint64 row, qint32 column, const QString &newValue) override;
    // Renames the group of the record's cell in its own row and in every
    // Gr that holds it, as one undo step; false for an empty old or new
    // value, without the table, or on an error (posted, nothing changed).
    bool Rinomina_Gruppo(Rinomina_Parametri &rename);

    // The report table (a new one, for the caller to add) and its columns.
    ZDTabDati *CreateUnitProsp() const;
    ColonnaList CreateCampiProsp() const;
    ZDTabDati *GetTabProsp() const { return m_tabProsp; }

    // The report-definition object of a document; null for another type.
    static ContProsp1 *GetProspetto(ZelCartella *document);
    // The help topic of a table of the document: "externalreport::" and
    // the table's XML name.
    static QString GetHelpTopic(const ZDTabDati *table);

private:
    ZDTabDati *m_tabProsp = nullptr;
};
