// What the XBRL instance writer needs of a taxonomy: the element
// declarations of one schema file and the calculation linkbases the schema
// references, their locators and arcs resolved to element ids.
//
// Only local files are read, each whole and at once, with a streaming
// reader: no imports or includes are followed, no label or presentation
// linkbases are read. Names of elements and attributes are matched by their
// local name, whatever their prefix. Malformed XML ends a pass at the first
// error; what was read before stays. A linkbase is followed only to a
// regular file inside the schema's folder tree of at most kMaxLinkbaseBytes:
// an href elsewhere (a web address, /dev/zero, a file beside the taxonomy's
// folder) is skipped and reported once to the message manager, so that a
// taxonomy from outside cannot make the program read any file it likes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QXmlStreamReader;
class XbrlDocumentParam;

// One element declaration of the schema, with the four amounts the writer
// gives it (stored amount texts; empty is zero or not computed).
class Element
{
public:
    enum Balance { BalanceDebit = 0, BalanceCredit = 1, BalanceNone = 2 };
    enum PeriodType { PeriodInstant = 0, PeriodDuration = 1, PeriodNone = 2 };
    enum SubstitutionGroup { SubstitutionItem = 0, SubstitutionTuple = 1 };
    enum Type { TypeString = 0, TypeMonetary = 1 };

    Element() = default;
    // Defaults, filled from the reader's token when it is the start of an
    // "element".
    explicit Element(QXmlStreamReader &reader);
    // The codes and flags back to their defaults; the texts stay.
    void InitValues();

    bool abstract = false;
    int balance = BalanceNone;
    QString id;
    QString name;
    bool nillable = false;
    int periodType = PeriodNone;
    int substitutionGroup = SubstitutionItem;
    int type = TypeMonetary;
    QString amountZelmar;
    QString amountCurrencyZelmar;
    QString amountCalculated;
    QString amountCurrencyCalculated;
};

// One "loc" of a linkbase: its href split at "#" into the schema file and
// the element id.
class Locator
{
public:
    Locator() = default;
    explicit Locator(QXmlStreamReader &reader);
    // Splits href at '#', keeping empty parts: with two parts or more the
    // first is the schema file and the second the element id, otherwise
    // both are empty.
    void ParseHRef();

    QString href;
    QString schemaFile;
    QString elementId;
    QString label;
};

// One "calculationArc": the labels it joins, its order and weight texts, and
// the locators they resolve to.
class CalculationArc
{
public:
    CalculationArc() = default;
    explicit CalculationArc(QXmlStreamReader &reader);

    QString from;
    QString to;
    QString order;
    QString weight;
    Locator fromLocator;
    QList<Locator> toLocators;
};

// One calculation linkbase file: every "loc" and "calculationArc" of it in
// one pool, whatever extended link holds them.
class CalculationLink
{
public:
    // The largest linkbase file read.
    static constexpr qint64 kMaxLinkbaseBytes = 64 * 1024 * 1024;

    CalculationLink() = default;
    // Reads the file of each "href" of the reader's "linkbaseRef", placed in
    // folder (the schema's, with a trailing '/'); an href refused or not
    // readable leaves the link empty.
    CalculationLink(QXmlStreamReader &reader, const QString &folder);

    void ReadChildLocators();
    void ReadChildCalculationArcs();
    void ResolveLocators();
    void ResolveLocators(CalculationArc &arc) const;
    // The first locator of that label; an empty one when none has it.
    Locator GetLocator(const QString &label) const;

    // Whether path names a regular file of at most kMaxLinkbaseBytes inside
    // folder's tree (both resolved, links included). An empty folder is the
    // current one.
    static bool PercorsoAmmesso(const QString &path, const QString &folder);

    QByteArray text;
    // The file read, resolved; empty when none was.
    QString path;
    QList<Locator> locators;
    QList<CalculationArc> arcs;
    // The hrefs refused by PercorsoAmmesso, for the schema to report.
    QStringList refusedHrefs;
};

// The calculation linkbases a schema references.
class LinkbaseDocument
{
public:
    explicit LinkbaseDocument(XbrlDocumentParam *param = nullptr);
    // A "linkbaseRef" whose role contains "calculation" adds its link;
    // anything else adds nothing.
    void AddLinkbaseNode(QXmlStreamReader &reader);

    XbrlDocumentParam *param = nullptr;
    QList<CalculationLink> links;
};

class XbrlSchema
{
public:
    // The largest schema file read: the same bound as a linkbase's.
    static constexpr qint64 kMaxSchemaBytes = CalculationLink::kMaxLinkbaseBytes;

    // Reads the schema file of param's schema_path and its calculation
    // linkbases; with a null pointer the schema stays empty. A schema file
    // above kMaxSchemaBytes is not read: the schema stays empty, a message
    // says so and TroppoGrande() is true.
    explicit XbrlSchema(XbrlDocumentParam *param = nullptr);

    bool TroppoGrande() const { return m_troppoGrande; }

    QList<Element> GetElements() const { return m_elements; }
    // Every arc of every link of every linkbase document, in that order.
    QList<CalculationArc> GetCalculationArcs() const;
    const QList<LinkbaseDocument> &GetLinkbaseDocuments() const { return m_linkbases; }
    const QByteArray &GetText() const { return m_text; }

    void ReadElements();
    void LookForAnnotations();
    void ReadAnnotations(QXmlStreamReader &reader);
    void ReadAppInfo(QXmlStreamReader &reader);

    // The local name of a qualified name ("xs:element" gives "element").
    static QString LocalName(const QString &qualifiedName);

private:
    void segnalaRifiutati() const;

    XbrlDocumentParam *m_param = nullptr;
    QList<Element> m_elements;
    QList<LinkbaseDocument> m_linkbases;
    QByteArray m_text;
    bool m_troppoGrande = false;
};
