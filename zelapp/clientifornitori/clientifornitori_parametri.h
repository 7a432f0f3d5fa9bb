// The settings of the customer and supplier lists and their dialogs: which
// group (or single account) of the accounts holds the customers, the
// optional narrowing to one account or one invoice, the payment term and the
// three reminder terms in days, the command line that opens an invoice's own
// document, and the options of the journal the lists are computed from.
//
// The supplier record (Fornitori_Parametri) has no field of its own: what
// differs between customers and suppliers is chosen by IsFornitori(), that is
// by the class id, never by a field. Both write the same element name, so
// whoever stores both keeps them under different names.
#pragma once

#include "base/document/parametridlg.h"
#include "zelapp/journal/journaltransactionsparam.h"

#include <QString>

class ZelCartella;

class ClientiFornitori_Parametri : public ParametriDlgXML
{
public:
    static const char *const XML_NAME;        // "ClientiFornitoriParam"
    static const char *const CLASSID_FORNITORI; // "PARAMSUPPLIERS"

    ClientiFornitori_Parametri();
    ~ClientiFornitori_Parametri() override = default;

    // The base fields of the parameter record, the defaults of the own
    // fields (30 days, zero reminder terms, "<DocInvoice>.doc") and the
    // journal options' own defaults.
    void InitValues() override;
    // Reads the first child "ClientiFornitoriParam" of node, or node itself;
    // a missing key leaves its field as it is, a boolean is true when its
    // element holds any text. Nothing for a null node.
    void FromXml(const QDomNode &node) override;
    // "ClientiFornitoriParam" with the ten keys in declaration order, then
    // "journalParam" holding the journal options, then the base record.
    QDomNode ToXml() const override;
    // The own fields at base+20 .. base+29, the two previous-year options
    // of the journal at base+30 and base+31, after the base record's.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;

    virtual QString GetClassId() const { return QStringLiteral("PARAMCUSTOMERSSUPPLIERS"); }
    virtual QString GetClassName() const { return QStringLiteral("Parametri clienti e fornitori"); }
    // The supplier variant: its class id is "PARAMSUPPLIERS".
    bool IsFornitori() const { return GetClassId() == QLatin1String(CLASSID_FORNITORI); }

    // Where the record is kept in a document: a list of compositions of
    // its own, "ClientiParam" for customers, "FornitoriParam" for suppliers.
    QString GetIdPreferiti() const
    {
        return IsFornitori() ? QStringLiteral("FornitoriParam") : QStringLiteral("ClientiParam");
    }
    // Reads the record from the document's list (the defaults stay when the
    // document has none); false when nothing was stored.
    bool CaricaDaDocumento(const ZelCartella *document);
    // Stores the record as the list's default composition (also its system
    // one); the document is marked modified when the stored text changed.
    // False when unchanged or without a document.
    bool SalvaNelDocumento(ZelCartella *document) const;
    // The same for any record kept as the default composition of the
    // document's list `id` (the reminder settings use it too).
    static bool CaricaPreferitoDefault(const ZelCartella *document, const QString &id, ParametriDlgXML &record);
    static bool SalvaPreferitoDefault(ZelCartella *document, const QString &id, const ParametriDlgXML &record);

    // The file of an invoice's own document: the command line template with
    // "<DocInvoice>" replaced by the invoice number, resolved against the
    // folder. Empty (refused) for an empty invoice number or one that holds
    // a path separator or a control character, and for an empty template:
    // the number comes from a cell anyone may have typed.
    static QString DocInvoicePath(const QString &commandLine, const QString &invoice, const QString &folder);

    QString csGruppo;
    bool filtraSingoloConto = false;
    QString csSingoloConto;
    bool filtraSingoloDocumento = false;
    QString csSingoloDocumento;
    qint32 csScadenzaFattureInGiorni = 30;
    qint32 csPrimoTermineRichiamoInGiorni = 0;
    qint32 csSecondoTermineRichiamoInGiorni = 0;
    qint32 csTerzoTermineRichiamoInGiorni = 0;
    QString csCommandLineOpenDocInvoice;
    JournalTransactionsParam journalParam;
};

class Fornitori_Parametri : public ClientiFornitori_Parametri
{
public:
    QString GetClassId() const override { return QLatin1String(CLASSID_FORNITORI); }
    QString GetClassName() const override { return QStringLiteral("Parametri fornitori"); }
};
