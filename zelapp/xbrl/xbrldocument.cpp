// The parameters, the instance and the diagnostic dump of the XBRL writer.
// The element amounts are in xbrlamounts.cpp.
#include "zelapp/xbrl/xbrldocument.h"

#include "base/document/zelcartella.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/tipofile.h"
#include "system/xmlserialiser.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/journal/jtransactionscrea.h"

#include <QTextStream>

// Builds the XBRL instance as a DOM document and hands it out as text. CreateInstance checks the
// prefix and then makes a fragment, whose constructor sets up the schema and loads the journal
// before anything is written. GetInstance adds the root with its namespaces, the schema reference,
// the contexts, the unit and finally the facts, which refer to the contexts and the unit by id.
// Facts and the diagnostic dump take their elements from the same calculation, so both show the
// same amounts. The parameters are kept as XML and supply the prefix, the schema and the entity.
const char *const XbrlDocumentParam::XML_NAME = "XbrlDocumentParam";
const char *const XbrlDocumentParam::XBRL_NAMESPACE_XBRLI = "xbrli";
const char *const XbrlDocumentParam::XBRL_NAMESPACE_XLINK = "xlink";
const char *const XbrlDocumentParam::XBRL_NAMESPACE_LINK = "link";
const char *const XbrlDocumentParam::XBRL_NAMESPACE_ISO4217 = "iso4217";
const char *const XbrlDocumentParam::XBRL_NAMESPACE_ZELMAR = "zelmar-ch";
// The context ids are written by SetContexts and repeated in the contextRef of the facts; both
// take them from here, so they cannot drift apart.
const char *const XbrlDocumentParam::XBRL_CONTEXT_DURATION = "ctx_duration";
const char *const XbrlDocumentParam::XBRL_CONTEXT_INSTANT = "ctx_instant";
// XML compares namespace names character by character. A changed letter, or https for http, would
// name another vocabulary and the instance would no longer be recognised as XBRL.
const char *const XbrlDocumentParam::URI_XLINK = "http://www.w3.org/1999/xlink";
const char *const XbrlDocumentParam::URI_LINK = "http://www.xbrl.org/2003/linkbase";
const char *const XbrlDocumentParam::URI_XBRLI = "http://www.xbrl.org/2003/instance";
const char *const XbrlDocumentParam::URI_ISO4217 = "http://www.xbrl.org/2003/iso4217";
const char *const XbrlDocumentParam::URI_ZELMAR = "urn:zelmar-ch:xbrl:2014";
// Starting values of a new parameter object; SetContexts also uses them when it has no parameters.
const char *const XbrlDocumentParam::DEFAULT_ENTITY_IDENTIFIER = "Sample Company";
const char *const XbrlDocumentParam::DEFAULT_ENTITY_SCHEME = "http://www.example.com/entity";

namespace {

// Only joins the texts. The prefix gets its meaning from the xmlns attributes that GetInstance
// sets on the root, so a prefix used here must be declared there.
QString qn(const char *prefix, const char *local)
{
    return QLatin1String(prefix) + QLatin1Char(':') + QLatin1String(local);
}

bool nameStartChar(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool nameChar(QChar c)
{
    // Digits, hyphen, dot, combining marks and the middle dot (B7) may stand in an XML name but
    // not begin it.
    return nameStartChar(c) || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.') || c.isMark()
        || c == QChar(0xB7);
}

// An XML name without a colon.
bool ncName(const QString &text)
{
    // "ch_a1" passes; "1ch" fails on its first character and "a:b" on the colon. The test goes by
    // UTF-16 unit, so a letter outside the basic plane, stored as two surrogates, is refused.
    if (text.isEmpty() || !nameStartChar(text.at(0)))
        return false;
    for (QChar c : text)
        if (!nameChar(c))
            return false;
    return true;
}

} // namespace

// ---- XbrlDocumentParam -------------------------------------------------

XbrlDocumentParam::XbrlDocumentParam()
    : entity_identifier(QLatin1String(DEFAULT_ENTITY_IDENTIFIER))
    , entity_scheme(QLatin1String(DEFAULT_ENTITY_SCHEME))
{
}

void XbrlDocumentParam::InitValues()
{
    ParametriDlgXML::InitValues();
}

void XbrlDocumentParam::FromXml(const QDomNode &node)
{
    // A null node leaves the present values as they are.
    if (node.isNull())
        return;
    // Accepts the parameter element itself or a node that holds it. The names read below must stay
    // equal to those written by ToXml, or stored values are lost.
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    ParametriDlgXML::FromXml(from);
    XmlSerialiser::XmlToQString(from, QStringLiteral("schema_path"), schema_path);
    XmlSerialiser::XmlToQString(from, QStringLiteral("schema_prefix"), schema_prefix);
    XmlSerialiser::XmlToQString(from, QStringLiteral("schema_namespace"), schema_namespace);
    XmlSerialiser::XmlToQString(from, QStringLiteral("entity_identifier"), entity_identifier);
    XmlSerialiser::XmlToQString(from, QStringLiteral("entity_scheme"), entity_scheme);
}

QDomNode XbrlDocumentParam::ToXml() const
{
    QDomElement element = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    XmlSerialiser::StringToXml(QStringLiteral("schema_path"), schema_path, element);
    XmlSerialiser::StringToXml(QStringLiteral("schema_prefix"), schema_prefix, element);
    XmlSerialiser::StringToXml(QStringLiteral("schema_namespace"), schema_namespace, element);
    XmlSerialiser::StringToXml(QStringLiteral("entity_identifier"), entity_identifier, element);
    XmlSerialiser::StringToXml(QStringLiteral("entity_scheme"), entity_scheme, element);
    // The base class's parameters are copied into this element, which is why FromXml passes the
    // whole element to its base.
    const QDomNode base = ParametriDlgXML::ToXml();
    if (!base.isNull())
        XmlSerialiser::AppendCopy(element, base);
    return element;
}

// Tells whether the prefix can be declared on the root and put before the element names. An empty
// one fails as a name, "XML1" because the reserved start is compared without regard to case, and
// "link" because the instance uses it. The comparison with the instance's own prefixes does
// respect case, so "Link" passes.
bool XbrlDocumentParam::PrefissoValido(const QString &prefix)
{
    // "xml..." prefixes are reserved, and a prefix of the instance's own
    // would bind it to the taxonomy's namespace.
    if (!ncName(prefix) || prefix.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
        return false;
    for (const char *own : {XBRL_NAMESPACE_XBRLI, XBRL_NAMESPACE_XLINK, XBRL_NAMESPACE_LINK, XBRL_NAMESPACE_ISO4217,
                            XBRL_NAMESPACE_ZELMAR})
        if (prefix == QLatin1String(own))
            return false;
    return true;
}

// ---- XbrlDocument ------------------------------------------------------

XbrlDocument::XbrlDocument(ContBase *conta, XbrlDocumentParam &param)
    : m_conta(conta)
    , m_param(&param)
{
}

XbrlDocument::~XbrlDocument() = default;

// Writes the whole instance to the stream, or nothing and false if the accounting is absent or the
// prefix unusable. The fragment stays alive afterwards: XbrlDocument::Esporta reads its schemas to
// compare the linkbase paths with the output file.
bool XbrlDocument::CreateInstance(QTextStream &out)
{
    // Resets the stream's formatting options only; text already written stays.
    out.reset();
    if (!m_conta || !XbrlDocumentParam::PrefissoValido(m_param->schema_prefix))
        return false;
    // The old fragment goes before the new one is built, so that two loaded journals are not held
    // at once.
    m_fragment.reset();
    m_fragment.reset(new XbrlFragment(m_conta, m_param));
    const QDomDocument instance = m_fragment->GetInstance();
    // The bytes are decoded because the stream takes text. The XML declaration still says UTF-8,
    // so whoever stores that text must encode it as UTF-8, as Esporta does.
    out << QString::fromUtf8(XmlSerialiser::WriteDocUTF8(instance));
    return true;
}

// ---- XbrlFragment ------------------------------------------------------

XbrlFragment::XbrlFragment(ContBase *conta, XbrlDocumentParam *param)
    : m_conta(conta)
    , m_journal(conta)
    , m_param(param)
{
    // Schema and journal are both ready when the constructor returns, so GetInstance and
    // TestOutputCsv need no further preparation.
    ReadTaxonomySchemaRefs();
    LoadJournal();
}

void XbrlFragment::ReadTaxonomySchemaRefs()
{
    // The list holds one schema, or none without parameters; with none, the loops over it write no
    // facts and no dump.
    m_schemas.clear();
    if (m_param)
        m_schemas << XbrlSchema(m_param);
}

void XbrlFragment::LoadJournal()
{
    // The stored positions point into the journal about to be cleared. Without this reset
    // posizioniPerConto would go on returning lines of the old one.
    m_posizioni.clear();
    m_posizioniFatte = false;
    m_journal.Clear();
    // The options say what the journal is to contain and must be set before Start, which fills it.
    // Without an accounting it stays empty.
    JournalTransactionsParam &jp = m_journal.GetParam();
    jp.addOpeningAmounts = true;
    jp.addTransactions = true;
    jp.addSegmenti = true;
    jp.addSeparateLineForCostCenters = true;
    jp.addBudget = true;
    jp.addAccountInfo = true;
    jp.maxNrAnniPrecedenti = 1;
    if (m_conta)
        JTransactionsCrea(m_conta, m_journal).Start();
}

// The number of decimals in the document's rounding, or 2 without a document. SetFacts uses it
// both for the text of a zero and for the decimals attribute, which therefore agree.
int XbrlFragment::decimaliImporto() const
{
    const ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    return doc ? doc->GetArrotonda().GetDecimals() : 2;
}

QDomDocument XbrlFragment::GetInstance()
{
    using P = XbrlDocumentParam;
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc.createElement(qn(P::XBRL_NAMESPACE_XBRLI, "xbrl"));
    doc.appendChild(root);
    root.setAttribute(QStringLiteral("xmlns:") + QLatin1String(P::XBRL_NAMESPACE_XLINK), QLatin1String(P::URI_XLINK));
    root.setAttribute(QStringLiteral("xmlns:") + QLatin1String(P::XBRL_NAMESPACE_LINK), QLatin1String(P::URI_LINK));
    root.setAttribute(QStringLiteral("xmlns:") + QLatin1String(P::XBRL_NAMESPACE_XBRLI), QLatin1String(P::URI_XBRLI));
    root.setAttribute(QStringLiteral("xmlns:") + QLatin1String(P::XBRL_NAMESPACE_ISO4217),
                      QLatin1String(P::URI_ISO4217));
    root.setAttribute(QStringLiteral("xmlns:") + QLatin1String(P::XBRL_NAMESPACE_ZELMAR), QLatin1String(P::URI_ZELMAR));
    // Checked here as well, since this method can be called without CreateInstance and a malformed
    // prefix would give a malformed attribute name.
    if (m_param && XbrlDocumentParam::PrefissoValido(m_param->schema_prefix))
        root.setAttribute(QStringLiteral("xmlns:") + m_param->schema_prefix, m_param->schema_namespace);

    // XBRL requires the schema reference ahead of the contexts, units and facts, so it is added
    // first.
    QDomElement schemaRef = XmlSerialiser::CreateNode(qn(P::XBRL_NAMESPACE_LINK, "schemaRef"), QString(), root);
    schemaRef.setAttribute(qn(P::XBRL_NAMESPACE_XLINK, "type"), QStringLiteral("simple"));
    // Only the file name is written, not the path. The reference is thus relative, and a reader
    // looks for the schema in the folder of the instance.
    schemaRef.setAttribute(qn(P::XBRL_NAMESPACE_XLINK, "href"),
                           TipoFile::EstraiFileName(m_param ? m_param->schema_path : QString()));

    // A QDomNode is a handle to shared data: what the three methods append to node lands in doc.
    QDomNode node = root;
    SetContexts(doc, node);
    SetUnits(doc, node);
    SetFacts(doc, node);
    return doc;
}

// Writes the two contexts that the facts choose between, one for the whole period and one for its
// last day. Both name the same entity. Without an accounting the dates are left empty.
void XbrlFragment::SetContexts(QDomDocument &doc, QDomNode &root)
{
    using P = XbrlDocumentParam;
    QString start;
    QString end;
    if (m_conta) {
        // The same call as in MapElements_AddZelmarAmounts, so the dates stated here are those the
        // balances were computed for. A change to one must be made to the other.
        const DatiSelezionaPeriodo period = DatiSelezionaPeriodo::GetPeriodoConta(m_conta, false);
        start = CDate::ToIsoDate(period.csPeriodo_DataInizio);
        end = CDate::ToIsoDate(period.csPeriodo_DataFine);
    }
    const QString identifier = m_param ? m_param->entity_identifier : QLatin1String(P::DEFAULT_ENTITY_IDENTIFIER);
    const QString scheme = m_param ? m_param->entity_scheme : QLatin1String(P::DEFAULT_ENTITY_SCHEME);
    // Creates a context up to its empty period element and returns that element, the only part in
    // which the two contexts differ.
    auto contesto = [&](const char *id) {
        QDomElement context = XmlSerialiser::CreateNode(qn(P::XBRL_NAMESPACE_XBRLI, "context"), QString(), root);
        context.setAttribute(QStringLiteral("id"), QLatin1String(id));
        QDomElement entity = XmlSerialiser::CreateNode(qn(P::XBRL_NAMESPACE_XBRLI, "entity"), QString(), context);
        QDomElement identifierNode = XmlSerialiser::CreateNode(qn(P::XBRL_NAMESPACE_XBRLI, "identifier"), identifier, entity);
        identifierNode.setAttribute(QStringLiteral("scheme"), scheme);
        return XmlSerialiser::CreateNode(qn(P::XBRL_NAMESPACE_XBRLI, "period"), QString(), context);
    };
    QDomElement duration = contesto(P::XBRL_CONTEXT_DURATION);
    XmlSerialiser::CreateNode(qn(P::XBRL_NAMESPACE_XBRLI, "startDate"), start, duration);
    XmlSerialiser::CreateNode(qn(P::XBRL_NAMESPACE_XBRLI, "endDate"), end, duration);
    QDomElement instant = contesto(P::XBRL_CONTEXT_INSTANT);
    XmlSerialiser::CreateNode(qn(P::XBRL_NAMESPACE_XBRLI, "instant"), end, instant);
}

void XbrlFragment::SetUnits(QDomDocument &doc, QDomNode &root)
{
    using P = XbrlDocumentParam;
    QDomElement unit = XmlSerialiser::CreateNode(qn(P::XBRL_NAMESPACE_XBRLI, "unit"), QString(), root);
    // SetFacts repeats this id in unitRef; the two texts must stay equal.
    unit.setAttribute(QStringLiteral("id"), QStringLiteral("BaseCurrency"));
    // Currency codes are upper case in ISO 4217, and a measure is compared with regard to case:
    // "chf" becomes "iso4217:CHF".
    const QString currency = m_conta ? m_conta->GetDatiBaseConta().DivisaBase.toUpper() : QString();
    XmlSerialiser::CreateNode(qn(P::XBRL_NAMESPACE_XBRLI, "measure"), QLatin1String(P::XBRL_NAMESPACE_ISO4217) + QLatin1Char(':') + currency, unit);
}

// Returns a copy of the schema's elements with all their amounts filled in; the schema's own list
// is not changed. The mapped amounts come first because the calculated ones are built on them.
// Each call computes everything again.
QList<Element> XbrlFragment::elementiConImporti(const XbrlSchema &schema)
{
    QList<Element> elements = schema.GetElements();
    if (elements.isEmpty())
        return elements;
    QList<CalculationArc> arcs = schema.GetCalculationArcs();
    MapElements_AddZelmarAmounts(elements);
    MapElements_AddCalculatedAmounts(elements, arcs);
    return elements;
}

// Writes one fact for each monetary element with an amount. Without an accounting, its document or
// the parameters the instance is left without facts.
void XbrlFragment::SetFacts(QDomDocument &doc, QDomNode &root)
{
    using P = XbrlDocumentParam;
    if (!m_conta || !m_conta->GetZelCartella() || !m_param)
        return;
    const int decimals = decimaliImporto();
    const QString zero = TestoZero(decimals);
    for (const XbrlSchema &schema : m_schemas) {
        const QList<Element> elements = elementiConImporti(schema);
        for (const Element &e : elements) {
            // Compares numbers, not texts, so "0.00" counts as zero. One amount other than zero is
            // enough to keep the element.
            if (CDecimal(e.amountZelmar).IsZero() && CDecimal(e.amountCurrencyZelmar).IsZero()
                && CDecimal(e.amountCalculated).IsZero() && CDecimal(e.amountCurrencyCalculated).IsZero())
                continue;
            // A fact carries a number in the base currency: an abstract
            // element, a text item or a name that is no XML name cannot.
            if (e.abstract || e.type != Element::TypeMonetary || !ncName(e.name))
                continue;
            // The calculated amount comes first because it already includes the element's own. For
            // an own 100 cancelled by a child of -100 it is "0.00", and that is reported, not the
            // 100.
            QString value = e.amountCalculated;
            if (value.isEmpty())
                value = e.amountZelmar;
            // Reached when only a currency amount is other than zero; the fact then states zero.
            if (value.isEmpty())
                value = zero;
            QDomElement fact = XmlSerialiser::CreateNode(m_param->schema_prefix + QLatin1Char(':') + e.name, value, root);
            // Everything that is not of duration type refers to the instant context, including an
            // element without a period type.
            fact.setAttribute(QStringLiteral("contextRef"), QLatin1String(e.periodType == Element::PeriodDuration
                                                                               ? P::XBRL_CONTEXT_DURATION
                                                                               : P::XBRL_CONTEXT_INSTANT));
            fact.setAttribute(QStringLiteral("unitRef"), QStringLiteral("BaseCurrency"));
            // Tells the reader how exact the value is: 2 means correct to the hundredth.
            fact.setAttribute(QStringLiteral("decimals"), QString::number(decimals));
        }
    }
}

// Writes the elements with their amounts as tab-separated text. It drops less than SetFacts:
// abstract and text elements are listed too, and so is a calculated "0.00", because only empty
// texts are tested.
void XbrlFragment::TestOutputCsv(QTextStream &out)
{
    const QChar tab(QLatin1Char('\t'));
    for (const XbrlSchema &schema : m_schemas) {
        const QList<Element> elements = elementiConImporti(schema);
        if (elements.isEmpty())
            continue;
        // Repeated for each schema that has elements. The columns must keep the order in which the
        // fields are written below.
        out << "abstract\tamountZelmar\tamountCurrencyZelmar\tamountCalculated\tamountCurrencyCalculated\tbalance\t"
               "id\tname\tnillable\tperiodType\tsubstitutionGroup\ttype\n";
        for (const Element &e : elements) {
            if (e.amountZelmar.isEmpty() && e.amountCurrencyZelmar.isEmpty() && e.amountCalculated.isEmpty()
                && e.amountCurrencyCalculated.isEmpty())
                continue;
            out << (e.abstract ? "true" : "") << tab;
            out << e.amountZelmar << tab << e.amountCurrencyZelmar << tab << e.amountCalculated << tab
                << e.amountCurrencyCalculated << tab;
            out << (e.balance == Element::BalanceCredit ? "credit" : e.balance == Element::BalanceDebit ? "debit" : "")
                << tab;
            out << e.id << tab << e.name << tab;
            out << (e.nillable ? "true" : "") << tab;
            out << (e.periodType == Element::PeriodDuration ? "duration"
                    : e.periodType == Element::PeriodInstant ? "instant"
                                                              : "")
                << tab;
            // The last two columns know two values each: whatever is not a tuple is shown as an
            // item, and whatever is not a string as monetary.
            out << (e.substitutionGroup == Element::SubstitutionTuple ? "xbrli:tuple" : "xbrli:item") << tab;
            out << (e.type == Element::TypeString ? "xbrli:stringItemType" : "xbrli:monetaryItemType") << tab;
            out << '\n';
        }
    }
}
