/*
 * Carries the settings for subdividing value series in and out of three forms: a map of text
 * options, a block of fields in a record, and XML. Each form holds a different part of the
 * settings, so passing through one does not carry over all of them. Within the XML, scalar values
 * and periods fall back on what the object already holds, while the two lists are always replaced.
 * A last method offers the choice of period lengths.
 */
#include "zelapp/periodseries/crealistaserie_parametri.h"

#include "base/common/listacontcampo.h"
#include "system/contcampo.h"
#include "system/cperiod.h"
#include "system/xmlserialiser.h"

// Used both to create the element and to find it again on reading. It differs from the class name,
// so renaming the class must not change it.
const char *const CreaListaSerie_Parametri::XML_NAME = "SuddivisioneSerie_Parametri";

namespace {
// The writer and the reader both take the element name from here, so the two cannot drift apart.
// The static is built on first use.
const QString &clspListaSegmenti()
{
    static const QString name = QStringLiteral("listaSegmenti");
    return name;
}
const QString &clspListaSelezionaTutti()
{
    static const QString name = QStringLiteral("listaSelezionaTuttiSegmenti");
    return name;
}

} // namespace

// Only the exact words "Accounts" and "Categories" select a table; a missing key or another word,
// "accounts" included, leaves the current choice.
void CreaListaSerie_Parametri::ConvertFrom_Map(const QMap<QString, QString> &options)
{
    const auto it = options.constFind(QStringLiteral("cmd_p1"));
    if (it != options.constEnd()) {
        if (it.value() == QLatin1String("Accounts"))
            tabella = TABELLA_CONTI;
        else if (it.value() == QLatin1String("Categories"))
            tabella = TABELLA_CATEGORIE;
    }
    // The period picks its own keys from the same map, whether or not a table was named.
    periodo.ConvertFrom_Map(options);
}

// The fields lie at fixed distances from base, and the period takes a block of its own from base +
// NCD_PERIODO. ConvertTo_ContCampo uses the same distances, so both must change together and be
// called with the same base.
void CreaListaSerie_Parametri::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(record, base);
    tabella = record.CampoDatiGeti(base + NCD_TABELLA);
    periodo.ConvertFrom_ContCampo(record, base + NCD_PERIODO);
}

void CreaListaSerie_Parametri::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(record, base);
    record.CampoDatiSetli(base + NCD_TABELLA, tabella);
    periodo.ConvertTo_ContCampo(record, base + NCD_PERIODO);
}

// The element is created in the document ThreadDoc supplies and returned without being placed in
// it; the caller inserts it.
QDomNode CreaListaSerie_Parametri::ToXml() const
{
    QDomElement element = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    XmlSerialiser::BoolToXml(QStringLiteral("colonnaTotalePeriodi"), colonnaTotalePeriodi, element);
    XmlSerialiser::BoolToXml(QStringLiteral("colonnaTotaleSegmenti"), colonnaTotaleSegmenti, element);
    XmlSerialiser::liToXml(QStringLiteral("lastPage"), lastPage, element);
    XmlSerialiser::liToXml(QStringLiteral("contiPeriodiNrMesi"), contiPeriodiNrMesi, element);
    XmlSerialiser::StringToXml(QStringLiteral("csSegmentoPeriodi"), csSegmentoPeriodi, element);
    XmlSerialiser::liToXml(QStringLiteral("maxNrPeriodi"), maxNrPeriodi, element);
    XmlSerialiser::liToXml(QStringLiteral("nrLivelloSegmento"), nrLivelloSegmento, element);
    XmlSerialiser::BoolToXml(QStringLiteral("periodiAnnoCompleto"), periodiAnnoCompleto, element);
    XmlSerialiser::liToXml(QStringLiteral("tipoSuddivisione"), tipoSuddivisione, element);
    XmlSerialiser::liToXml(QStringLiteral("intestazioneSegmenti"), intestazioneSegmenti, element);

    QDomElement segmenti = XmlSerialiser::CreateNode(clspListaSegmenti(), QString(), element);
    // The pair is the level, kept as text, and then the segment name. FromXml drops an entry that
    // lacks either element, so both are written.
    for (const QPair<QString, QString> &s : listaSegmenti) {
        QDomElement e = XmlSerialiser::CreateNode(QStringLiteral("segmento"), QString(), segmenti);
        XmlSerialiser::StringToXml(QStringLiteral("nrLivello"), s.first, e);
        XmlSerialiser::StringToXml(QStringLiteral("nome"), s.second, e);
    }
    QDomElement livelli = XmlSerialiser::CreateNode(clspListaSelezionaTutti(), QString(), element);
    // An iterator is used because a range-based loop over a QMap yields the values only, and the
    // level number is the key.
    for (auto it = listaSelezionaTuttiSegmenti.constBegin(); it != listaSelezionaTuttiSegmenti.constEnd(); ++it) {
        QDomElement e = XmlSerialiser::CreateNode(QStringLiteral("livello"), QString(), livelli);
        XmlSerialiser::liToXml(QStringLiteral("nr"), it.key(), e);
        XmlSerialiser::BoolToXml(QStringLiteral("selezionaTutti"), it.value(), e);
    }

    // The tag names tell the two periods apart when they are read back.
    XmlSerialiser::NodeToXml(QStringLiteral("periodo"), periodo.ToXml(), element);
    XmlSerialiser::NodeToXml(QStringLiteral("periodoComplessivo"), periodoComplessivo.ToXml(), element);
    return element;
}

// A null node returns before the lists are cleared and so changes nothing, unlike an element
// without lists, which empties both.
void CreaListaSerie_Parametri::FromXml(const QDomNode &node)
{
    if (node.isNull())
        return;
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));

    XmlSerialiser::XmlToBool(from, QStringLiteral("colonnaTotalePeriodi"), colonnaTotalePeriodi);
    XmlSerialiser::XmlToBool(from, QStringLiteral("colonnaTotaleSegmenti"), colonnaTotaleSegmenti);
    XmlSerialiser::XmlToi(from, QStringLiteral("contiPeriodiNrMesi"), contiPeriodiNrMesi);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csSegmentoPeriodi"), csSegmentoPeriodi);
    XmlSerialiser::XmlToi(from, QStringLiteral("maxNrPeriodi"), maxNrPeriodi);
    XmlSerialiser::XmlToi(from, QStringLiteral("nrLivelloSegmento"), nrLivelloSegmento);
    XmlSerialiser::XmlToBool(from, QStringLiteral("periodiAnnoCompleto"), periodiAnnoCompleto);
    XmlSerialiser::XmlToi(from, QStringLiteral("tipoSuddivisione"), tipoSuddivisione);
    XmlSerialiser::XmlToi(from, QStringLiteral("intestazioneSegmenti"), intestazioneSegmenti);

    // The lists are not merged: a stored choice replaces the current one,
    // and a composition without a list leaves none.
    listaSegmenti.clear();
    const QDomElement primoSegmento =
        from.firstChildElement(clspListaSegmenti()).firstChildElement(QStringLiteral("segmento"));
    // The first element is sought by tag but the following ones are not, so a stray sibling also
    // arrives here; the test for its two children filters it out.
    for (QDomElement e = primoSegmento; !e.isNull(); e = e.nextSiblingElement()) {
        const QDomElement livello = e.firstChildElement(QStringLiteral("nrLivello"));
        const QDomElement nome = e.firstChildElement(QStringLiteral("nome"));
        // Tests that the elements exist, not that they hold text: an entry with an empty name is
        // still taken.
        if (livello.isNull() || nome.isNull())
            continue;
        listaSegmenti.insert(qMakePair(livello.text(), nome.text()));
    }

    listaSelezionaTuttiSegmenti.clear();
    const QDomElement primoLivello =
        from.firstChildElement(clspListaSelezionaTutti()).firstChildElement(QStringLiteral("livello"));
    for (QDomElement e = primoLivello; !e.isNull(); e = e.nextSiblingElement()) {
        if (e.firstChildElement(QStringLiteral("nr")).isNull()
            || e.firstChildElement(QStringLiteral("selezionaTutti")).isNull())
            continue;
        int nr = 0;
        bool tutti = false;
        XmlSerialiser::XmlToi(e, QStringLiteral("nr"), nr);
        XmlSerialiser::XmlToBool(e, QStringLiteral("selezionaTutti"), tutti);
        // Level 0 is accepted and negative levels are dropped. If a level occurs twice, the later
        // entry replaces the earlier one.
        if (nr >= 0)
            listaSelezionaTuttiSegmenti.insert(nr, tutti);
    }

    const QDomElement p = from.firstChildElement(QStringLiteral("periodo"));
    // Without this element the current period stays, in contrast to the lists above.
    if (!p.isNull())
        periodo.FromXml(p);
    const QDomElement pc = from.firstChildElement(QStringLiteral("periodoComplessivo"));
    if (!pc.isNull())
        periodoComplessivo.FromXml(pc);
}

// Pairs each number with its label: for 3 the entry holds 3 as the value to return and the text
// CPeriod gives for 3 in the language passed. The entries keep the order of the array.
ListaContCampo CreaListaSerie_Parametri::CreaListaSerie(const LangModule *lang)
{
    static const int kLunghezze[] = {-1, 1, 2, 3, 4, 6, 12};
    ListaContCampo list;
    for (int n : kLunghezze) {
        // A fresh record for each entry, so nothing carries over from the one before.
        ContCampo c;
        c.CampoDatiSetli(ListaContCampo::NcdReturnValue, n);
        c.CampoDatiSet(ListaContCampo::NcdText, CPeriod::NomePeriodo(n, lang));
        list.append(c);
    }
    return list;
}
