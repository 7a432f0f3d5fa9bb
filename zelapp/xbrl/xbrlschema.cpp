// The taxonomy reader: element declarations, the calculation linkbases a
// schema references, and their arcs resolved to element ids.
#include "zelapp/xbrl/xbrlschema.h"

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "system/tipofile.h"
#include "zelapp/xbrl/xbrldocument.h"
#include "zelapp/xbrl/xbrltext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// The attributes of the reader's token by local name; a later one of the
// same local name replaces an earlier one.
QMap<QString, QString> attributi(const QXmlStreamReader &reader)
{
    QMap<QString, QString> out;
    // Prefixes are still part of the names here, because namespace processing is off, so
    // "xlink:href" and a plain "href" both end up under the key "href".
    for (const QXmlStreamAttribute &a : reader.attributes())
        out.insert(XbrlSchema::LocalName(a.qualifiedName().toString()), a.value().toString());
    return out;
}

// End tags fail the first test, so an element is met once per pass and not again where it closes.
bool inizioDi(const QXmlStreamReader &reader, QLatin1String name)
{
    return reader.isStartElement() && XbrlSchema::LocalName(reader.qualifiedName().toString()) == name;
}

// A reader over text that takes prefixes as part of the names: a taxonomy
// fragment whose prefixes are declared elsewhere is still read.
void prepara(QXmlStreamReader &reader, const QByteArray &text)
{
    reader.clear();
    reader.setNamespaceProcessing(false);
    reader.addData(text);
}

// The file's bytes, at most limit of them: a file that is (or grows while
// read) larger gives nothing and sets *tooBig. A size checked before the
// read alone would let a file that grows in between be read whole.
QByteArray leggiTutto(const QString &path, qint64 limit, bool *tooBig = nullptr)
{
    if (tooBig)
        *tooBig = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Asking for one byte more than the limit tells a file of exactly the limit, which is
    // accepted, from a longer one: with 64 MiB, 67108864 bytes pass and the 67108865th gives the
    // excess away.
    const QByteArray bytes = file.size() > limit ? QByteArray() : file.read(limit + 1);
    // The size is asked again after the read, so growth in between is refused too. A file that
    // cannot be opened has returned before this with *tooBig false.
    if (file.size() > limit || bytes.size() > limit) {
        if (tooBig)
            *tooBig = true;
        return QByteArray();
    }
    return bytes;
}

} // namespace

QString XbrlSchema::LocalName(const QString &qualifiedName)
{
    // Without a colon the whole name comes back; with several, the text after the last one.
    const int colon = qualifiedName.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? qualifiedName : qualifiedName.mid(colon + 1);
}

// ---- Element -----------------------------------------------------------

Element::Element(QXmlStreamReader &reader)
{
    // The defaults come before the token test, so a reader standing on something else gives an
    // element with default codes and an empty id, which ReadElements drops.
    InitValues();
    if (!inizioDi(reader, QLatin1String("element")))
        return;
    const QMap<QString, QString> a = attributi(reader);
    abstract = a.value(QStringLiteral("abstract")) == QLatin1String("true");
    const QString b = a.value(QStringLiteral("balance"));
    if (b == QLatin1String("debit"))
        balance = BalanceDebit;
    else if (b == QLatin1String("credit"))
        balance = BalanceCredit;
    id = a.value(QStringLiteral("id"));
    name = a.value(QStringLiteral("name"));
    nillable = a.value(QStringLiteral("nillable")) == QLatin1String("true");
    const QString p = a.value(QStringLiteral("periodType"));
    if (p == QLatin1String("instant"))
        periodType = PeriodInstant;
    else if (p == QLatin1String("duration"))
        periodType = PeriodDuration;
    // Attribute values, unlike attribute names, are compared whole, prefix included. A value that
    // matches neither text keeps the default set by InitValues.
    const QString s = a.value(QStringLiteral("substitutionGroup"));
    if (s == QLatin1String("xbrli:item"))
        substitutionGroup = SubstitutionItem;
    else if (s == QLatin1String("xbrli:tuple"))
        substitutionGroup = SubstitutionTuple;
    const QString t = a.value(QStringLiteral("type"));
    if (t == QLatin1String("xbrli:stringItemType"))
        type = TypeString;
    else if (t == QLatin1String("xbrli:monetaryItemType"))
        type = TypeMonetary;
}

void Element::InitValues()
{
    abstract = false;
    balance = BalanceNone;
    nillable = false;
    periodType = PeriodNone;
    substitutionGroup = SubstitutionItem;
    type = TypeMonetary;
}

// ---- Locator and arc ---------------------------------------------------

Locator::Locator(QXmlStreamReader &reader)
{
    if (inizioDi(reader, QLatin1String("loc"))) {
        const QMap<QString, QString> a = attributi(reader);
        href = a.value(QStringLiteral("href"));
        label = a.value(QStringLiteral("label"));
    }
    // Runs for a foreign token as well: the empty href splits into one empty part, and both
    // results end up empty.
    ParseHRef();
}

void Locator::ParseHRef()
{
    // "core.xsd#el_1" gives "core.xsd" and "el_1"; "#el_1" gives an empty schema file and "el_1";
    // "core.xsd" alone gives two empty texts.
    const QStringList parts = href.split(QLatin1Char('#'));
    if (parts.size() >= 2) {
        schemaFile = parts.at(0);
        elementId = parts.at(1);
    } else {
        schemaFile.clear();
        elementId.clear();
    }
}

CalculationArc::CalculationArc(QXmlStreamReader &reader)
{
    if (!inizioDi(reader, QLatin1String("calculationArc")))
        return;
    // Order and weight stay texts, empty when the attribute is missing; no number is parsed here.
    // The locators stay empty until ResolveLocators.
    const QMap<QString, QString> a = attributi(reader);
    from = a.value(QStringLiteral("from"));
    to = a.value(QStringLiteral("to"));
    order = a.value(QStringLiteral("order"));
    weight = a.value(QStringLiteral("weight"));
}

// ---- CalculationLink ---------------------------------------------------

bool CalculationLink::PercorsoAmmesso(const QString &path, const QString &folder)
{
    const QFileInfo info(path);
    // Resolves links and ".." and is empty for a path that does not exist, so the tests below see
    // the real target and not the spelling of the href.
    const QString file = info.canonicalFilePath();
    if (file.isEmpty())
        return false;
    const QFileInfo resolved(file);
    if (!resolved.isFile() || resolved.size() > kMaxLinkbaseBytes)
        return false;
    QString root = QFileInfo(folder.isEmpty() ? QDir::currentPath() : folder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    // The closing slash makes the prefix test stop at a folder boundary: without it a root "/tax"
    // would also admit "/tax2/a.xml". A root that already ends in a slash is kept as it is.
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return file.startsWith(root);
}

CalculationLink::CalculationLink(QXmlStreamReader &reader, const QString &folder)
{
    if (!inizioDi(reader, QLatin1String("linkbaseRef")))
        return;
    for (const QXmlStreamAttribute &a : reader.attributes()) {
        if (XbrlSchema::LocalName(a.qualifiedName().toString()) != QLatin1String("href"))
            continue;
        const QString href = a.value().toString();
        const QString path = TipoFile::AggiungiPath(href, folder);
        // The check must come before the read and gets the combined path, since the href alone
        // does not say where the file lies.
        if (!PercorsoAmmesso(path, folder)) {
            // A web address, a missing file, a device or a file outside the
            // taxonomy's folder: the user learns which linkbase was left out.
            refusedHrefs << href;
            continue;
        }
        // The limit is applied again while reading, because the file may have changed since the
        // check.
        text = leggiTutto(path, kMaxLinkbaseBytes);
        this->path = QFileInfo(path).canonicalFilePath();
    }
    // Both lists must be filled before ResolveLocators, which copies locators into the arcs. After
    // a refused href the text is empty, so both passes find nothing.
    ReadChildLocators();
    ReadChildCalculationArcs();
    ResolveLocators();
}

void CalculationLink::ReadChildLocators()
{
    // Clearing first lets the pass be repeated without doubling the list; the text stays in memory
    // for the separate pass over the arcs.
    locators.clear();
    QXmlStreamReader reader;
    prepara(reader, text);
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (inizioDi(reader, QLatin1String("loc")))
            locators << Locator(reader);
    }
}

void CalculationLink::ReadChildCalculationArcs()
{
    arcs.clear();
    QXmlStreamReader reader;
    prepara(reader, text);
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (inizioDi(reader, QLatin1String("calculationArc")))
            arcs << CalculationArc(reader);
    }
}

void CalculationLink::ResolveLocators()
{
    for (CalculationArc &arc : arcs)
        ResolveLocators(arc);
}

// The two ends are treated differently: "from" takes the first locator with its label, "to" takes
// each one that matches. An arc to "b" with two locators labelled "b" gets two targets.
void CalculationLink::ResolveLocators(CalculationArc &arc) const
{
    arc.fromLocator = GetLocator(arc.from);
    arc.toLocators.clear();
    for (const Locator &l : locators)
        if (l.label == arc.to)
            arc.toLocators << l;
}

Locator CalculationLink::GetLocator(const QString &label) const
{
    for (const Locator &l : locators)
        if (l.label == label)
            return l;
    return Locator();
}

// ---- LinkbaseDocument --------------------------------------------------

LinkbaseDocument::LinkbaseDocument(XbrlDocumentParam *p)
    : param(p)
{
}

void LinkbaseDocument::AddLinkbaseNode(QXmlStreamReader &reader)
{
    if (!param)
        return;
    const QString folder = TipoFile::EstraiPath(param->schema_path);
    if (!inizioDi(reader, QLatin1String("linkbaseRef")))
        return;
    const QMap<QString, QString> a = attributi(reader);
    // The match is by substring and case-sensitive: a role ending in "calculationLinkbaseRef"
    // passes, one ending in "labelLinkbaseRef" does not. The link is added even when its href was
    // refused, so that segnalaRifiutati can find it.
    if (a.value(QStringLiteral("role")).contains(QLatin1String("calculation")))
        links << CalculationLink(reader, folder);
}

// ---- XbrlSchema --------------------------------------------------------

XbrlSchema::XbrlSchema(XbrlDocumentParam *param)
    : m_param(param)
{
    if (!m_param)
        return;
    m_text = leggiTutto(m_param->schema_path, kMaxSchemaBytes, &m_troppoGrande);
    if (m_troppoGrande) {
        if (MsgMgr *messages = ToolMgr::msgMgr)
            messages->Aggiungi(XbrlMsg(XbrlMsg::ERR_SCHEMA_TROPPO_GRANDE), m_param->schema_path,
                               static_cast<IMsgCartella *>(nullptr));
        return;
    }
    // The order matters at the end: LookForAnnotations fills m_linkbases, from which
    // segnalaRifiutati collects the refused hrefs. The first two both parse m_text, each with its
    // own reader.
    ReadElements();
    LookForAnnotations();
    segnalaRifiutati();
}

void XbrlSchema::ReadElements()
{
    m_elements.clear();
    QXmlStreamReader reader;
    prepara(reader, m_text);
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (!inizioDi(reader, QLatin1String("element")))
            continue;
        Element e(reader);
        // Arcs reach elements by id through their locators, so a declaration without one, such as
        // a mere reference to another element, is left out.
        if (!e.id.isEmpty())
            m_elements << e;
    }
}

void XbrlSchema::LookForAnnotations()
{
    m_linkbases.clear();
    QXmlStreamReader reader;
    prepara(reader, m_text);
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (inizioDi(reader, QLatin1String("annotation"))) {
            // The same reader is handed down, so the search for "appinfo" goes on from this tag.
            // ReadAppInfo runs it to the end of the text, hence the return right after.
            ReadAnnotations(reader);
            return;
        }
    }
}

void XbrlSchema::ReadAnnotations(QXmlStreamReader &reader)
{
    // The end tag of the annotation does not stop the search; the first "appinfo" from here on is
    // taken.
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (inizioDi(reader, QLatin1String("appinfo"))) {
            ReadAppInfo(reader);
            return;
        }
    }
}

void XbrlSchema::ReadAppInfo(QXmlStreamReader &reader)
{
    // Every linkbaseRef to the end of the text joins the one document, also
    // those of a later appinfo.
    LinkbaseDocument document(m_param);
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (inizioDi(reader, QLatin1String("linkbaseRef")))
            document.AddLinkbaseNode(reader);
    }
    // Added even when no linkbaseRef was found, so m_linkbases holds one document as soon as an
    // "appinfo" was reached, and none otherwise.
    m_linkbases << document;
}

QList<CalculationArc> XbrlSchema::GetCalculationArcs() const
{
    QList<CalculationArc> out;
    for (const LinkbaseDocument &d : m_linkbases)
        for (const CalculationLink &l : d.links)
            out += l.arcs;
    return out;
}

void XbrlSchema::segnalaRifiutati() const
{
    // Without a message manager nothing is reported, but the hrefs remain in the refusedHrefs of
    // their links.
    MsgMgr *messages = ToolMgr::msgMgr;
    if (!messages)
        return;
    QSet<QString> seen;
    for (const LinkbaseDocument &d : m_linkbases)
        for (const CalculationLink &l : d.links)
            for (const QString &href : l.refusedHrefs) {
                // Two linkbaseRefs with the same refused href give one message.
                if (seen.contains(href))
                    continue;
                seen.insert(href);
                messages->Aggiungi(XbrlMsg(XbrlMsg::ERR_LINKBASE_RIFIUTATO), href, static_cast<IMsgCartella *>(nullptr));
            }
}
