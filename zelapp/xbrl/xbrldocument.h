// The XBRL instance writer: the accounts of an accounting, mapped to the
// elements of a taxonomy by their "XbrlName" column, written as an XBRL 2.1
// instance with a schema reference, two contexts (the accounting period as
// a duration and its end as an instant), one unit (the base currency) and
// one fact per monetary element that has an amount.
//
// Each element gets the amount of the accounts mapped to it (the movement of
// the period for a duration element, the balance at its end for an instant
// one, the sign inverted for a credit element) and a calculated amount: its
// own amount plus the weighted calculated amounts of the elements the
// calculation arcs sum into it. A fact holds the calculated amount where the
// element takes part in an arc, else its own amount.
//
// XbrlDocument is the entry point: CreateInstance writes one instance into a
// stream, reading the taxonomy and building the journal anew at each call.
#pragma once

#include "base/document/parametridlg.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/xbrl/xbrlschema.h"

#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <memory>

class ContBase;
class DatiSelezionaPeriodo;
class ContCampo;
class JournalCompute;
class Param_JournalCompute_Balance;
class QTextStream;

// The taxonomy the user names and the entity the instance reports on.
class XbrlDocumentParam : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "XbrlDocumentParam"

    static const char *const XBRL_NAMESPACE_XBRLI;   // "xbrli"
    static const char *const XBRL_NAMESPACE_XLINK;   // "xlink"
    static const char *const XBRL_NAMESPACE_LINK;    // "link"
    static const char *const XBRL_NAMESPACE_ISO4217; // "iso4217"
    static const char *const XBRL_NAMESPACE_ZELMAR;  // "zelmar-ch"
    static const char *const XBRL_CONTEXT_DURATION;  // "ctx_duration"
    static const char *const XBRL_CONTEXT_INSTANT;   // "ctx_instant"
    // The namespace URIs declared on the instance's root.
    static const char *const URI_XLINK;
    static const char *const URI_LINK;
    static const char *const URI_XBRLI;
    static const char *const URI_ISO4217;
    static const char *const URI_ZELMAR;
    // The defaults of the entity: a placeholder to be replaced by the
    // register's identifier and its scheme.
    static const char *const DEFAULT_ENTITY_IDENTIFIER; // "Sample Company"
    static const char *const DEFAULT_ENTITY_SCHEME;

    XbrlDocumentParam();

    // The inherited fields only; the taxonomy and the entity stay.
    void InitValues() override;
    // The node's first child "XbrlDocumentParam", or the node itself; a
    // missing child leaves its field. Nothing for a null node.
    void FromXml(const QDomNode &node) override;
    // "XbrlDocumentParam" with schema_path, schema_prefix, schema_namespace,
    // entity_identifier, entity_scheme, then the inherited fields.
    QDomNode ToXml() const override;

    // Whether the text can be the prefix of the facts (an XML name without
    // a colon).
    static bool PrefissoValido(const QString &prefix);

    QString schema_path;
    QString schema_prefix;
    QString schema_namespace;
    QString entity_identifier;
    QString entity_scheme;
};

// One instance being built: the taxonomy read and the journal of the
// accounting. Neither is copied: a fragment holds a whole journal.
class XbrlFragment
{
public:
    // conta must not be null.
    XbrlFragment(ContBase *conta, XbrlDocumentParam *param);
    XbrlFragment(const XbrlFragment &) = delete;
    XbrlFragment &operator=(const XbrlFragment &) = delete;

    void ReadTaxonomySchemaRefs();
    void LoadJournal();

    QDomDocument GetInstance();
    void SetContexts(QDomDocument &doc, QDomNode &root);
    void SetUnits(QDomDocument &doc, QDomNode &root);
    void SetFacts(QDomDocument &doc, QDomNode &root);
    // The element table with its amounts as tab-separated lines.
    void TestOutputCsv(QTextStream &out);

    // The amounts taken from the accounts mapped to each element.
    void MapElements_AddZelmarAmounts(QList<Element> &elements);
    // The journal's name map with each two-name entry resolved to one name
    // by the sign of the account's amount.
    QMap<QString, QString> MapElements_AddZelmarAmounts_GetXbrlNames(QList<Element> &elements,
                                                                     JournalCompute &compute,
                                                                     DatiSelezionaPeriodo &period);
    // The calculated amounts summed along the arcs.
    void MapElements_AddCalculatedAmounts(QList<Element> &elements, QList<CalculationArc> &arcs);

    // The amount text of a zero total with the rounding's decimals ("0.00",
    // "0." for none).
    static QString TestoZero(int decimals);

    const QList<XbrlSchema> &GetSchemas() const { return m_schemas; }
    const JournalTransactions &GetJournal() const { return m_journal; }

private:
    // The positions of the journal lines of every mapped account, by
    // account id, as the "Map=" selector of the queries takes them; found
    // once per fragment (its journal does not change).
    const QHash<QString, QList<int>> &posizioniPerConto(const JournalCompute &compute);
    // The balance of the lines at the positions, in the signs of a
    // double-entry book: the categories of an income-expense book keep
    // income positive and expenses negative, and turn here.
    ContCampo saldo(const JournalCompute &compute, const Param_JournalCompute_Balance &query,
                    const QList<int> &positions);
    // The element list with all four amounts computed.
    QList<Element> elementiConImporti(const XbrlSchema &schema);
    int decimaliImporto() const;

    ContBase *m_conta = nullptr;
    JournalTransactions m_journal;
    XbrlDocumentParam *m_param = nullptr;
    QList<XbrlSchema> m_schemas;
    QHash<QString, QList<int>> m_posizioni;
    bool m_posizioniFatte = false;
    // The ids of the categories of an income-expense book.
    QSet<QString> m_categorie;
};

class XbrlDocument
{
public:
    // Keeps both; the caller keeps param alive.
    XbrlDocument(ContBase *conta, XbrlDocumentParam &param);
    ~XbrlDocument();

    // Writes the instance as UTF-8 text into the stream; false, and nothing
    // written, without an accounting or with a prefix that is no XML name.
    bool CreateInstance(QTextStream &out);

    // The fragment of the last call; null before.
    const XbrlFragment *GetFragment() const { return m_fragment.get(); }

    // The accounts of conta as an XBRL instance of the taxonomy param names,
    // written as UTF-8 into file (contbase_xbrl.cpp). The file is written
    // whole or not at all; it may be neither the document, its backup or
    // lock, nor a file of the taxonomy. False, with a message, when nothing
    // was written.
    static bool Esporta(ContBase *conta, XbrlDocumentParam &param, const QString &file);

private:
    ContBase *m_conta = nullptr;
    XbrlDocumentParam *m_param = nullptr;
    std::unique_ptr<XbrlFragment> m_fragment;
};
