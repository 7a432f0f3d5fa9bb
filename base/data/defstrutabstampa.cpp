/*
 * Converts margins between millimetres and stored tenths, and writes the members of a layout that
 * differ from a reference into three groups of XML. ColonnaList::DiffToXml calls the latter for
 * its print layout and takes the result only when it has children, so an unchanged layout must
 * come out without any.
 */
#include "base/data/defstrutabstampa.h"

#include "system/xmlserialiser.h"

#include <QtXml/QDomDocument>

#include <cmath>

namespace {

// Tenths of a millimetre from millimetres: the product in double precision,
// rounded to single precision, then rounded up. (12.34 mm gives 124.)
qint64 decimiDaMm(qreal mm)
{
    // The single-precision step absorbs noise that rounding up would turn into a whole tenth. A
    // stored 123 is read back as about 12.3000002 mm; times ten that is about 123.000002, which
    // becomes exactly 123 as a float. Without the step the result would be 124, and merely reading
    // and storing a margin would widen it.
    return qint64(std::ceil(float(mm * 10.0)));
}

qreal mmDaDecimi(qint64 decimi)
{
    return float(decimi) / 10.0f;
}

} // namespace

QMarginsF DefStruTabStampa::GetMargins() const
{
    // QMarginsF takes left, top, right, bottom, which is not the order in which the class declares
    // its margins.
    return QMarginsF(mmDaDecimi(margineSin), mmDaDecimi(margineAlto),
                     mmDaDecimi(margineDes), mmDaDecimi(margineBasso));
}

void DefStruTabStampa::SetMargins(const QMarginsF &margins)
{
    margineSin = decimiDaMm(margins.left());
    margineAlto = decimiDaMm(margins.top());
    margineDes = decimiDaMm(margins.right());
    margineBasso = decimiDaMm(margins.bottom());
}

QDomElement DefStruTabStampa::DiffToXml(const DefStruTabStampa *r) const
{
    if (!r)
        return QDomElement();

    QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("defStruTabStampa"));
    QDomElement root = doc.documentElement();
    QDomElement pagina = doc.createElement(QStringLiteral("pagina"));
    QDomElement stampa = doc.createElement(QStringLiteral("stampa"));
    QDomElement testi = doc.createElement(QStringLiteral("testi"));

    // Only a differing value is written, and it is the value of this layout, not the reference's,
    // so the element shows the new state.
    auto num = [](QDomElement &parent, const char *name, qint64 value, qint64 ref) {
        if (value != ref)
            XmlSerialiser::liToXml(QLatin1String(name), value, parent);
    };
    auto flag = [](QDomElement &parent, const char *name, bool value, bool ref) {
        if (value != ref)
            XmlSerialiser::liToXml(QLatin1String(name), value ? 1 : 0, parent);
    };
    auto text = [](QDomElement &parent, const char *name, const QString &value, const QString &ref) {
        if (value != ref)
            XmlSerialiser::StringToXml(QLatin1String(name), value, parent);
    };

    num(pagina, "larghezza", larghezza, r->larghezza);
    num(pagina, "altezza", altezza, r->altezza);
    flag(pagina, "orizzontale", orizzontale, r->orizzontale);
    num(pagina, "zoom", zoom, r->zoom);
    num(pagina, "margineSin", margineSin, r->margineSin);
    num(pagina, "margineDes", margineDes, r->margineDes);
    num(pagina, "margineAlto", margineAlto, r->margineAlto);
    num(pagina, "margineBasso", margineBasso, r->margineBasso);

    flag(stampa, "stIntApp", stIntApp, r->stIntApp);
    flag(stampa, "stIntTab", stIntTab, r->stIntTab);
    flag(stampa, "stIntTestoTab", stIntTestoTab, r->stIntTestoTab);
    flag(stampa, "stIntCol", stIntCol, r->stIntCol);
    flag(stampa, "stIntNumPagina", stIntNumPagina, r->stIntNumPagina);
    flag(stampa, "stIntOra", stIntOra, r->stIntOra);
    flag(stampa, "stIntData", stIntData, r->stIntData);
    flag(stampa, "stNumRiga", stNumRiga, r->stNumRiga);
    flag(stampa, "stGriglia", stGriglia, r->stGriglia);
    flag(stampa, "largeFont", largeFont, r->largeFont);
    flag(stampa, "pageBreak", pageBreak, r->pageBreak);
    flag(stampa, "stAsScreen", stAsScreen, r->stAsScreen);

    text(testi, "intestTab1", intestTab1, r->intestTab1);
    text(testi, "intestTab2", intestTab2, r->intestTab2);
    text(testi, "intestCartella1", intestCartella1, r->intestCartella1);
    text(testi, "testoProgr1", testoProgr1, r->testoProgr1);
    text(testi, "testoProgr2", testoProgr2, r->testoProgr2);

    // Groups are attached only now, when it is known whether they got children. Attaching an empty
    // one would make an unchanged layout look changed to the caller.
    for (QDomElement *group : {&pagina, &stampa, &testi}) {
        if (group->hasChildNodes())
            root.appendChild(*group);
    }
    return root;
}

void DefStruTabStampa::FromXml(const QDomNode &)
{
}
