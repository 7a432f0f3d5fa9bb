// The options both balance-sheet records keep under the same XML names, in
// the same order: what the statement shows, its font and its headings. The
// current record and the version-6 one read and write them through these
// two functions, so the names and the order cannot drift apart. Below them
// the page parts (margins, texts, original texts) that every statement's
// options keep as one block, through one pair of functions too.
#pragma once

#include "system/xmlserialiser.h"
#include "system/cstringw.h"

#include <QDomElement>
#include <QDomNode>
#include <QString>

namespace ReportBilancioXml {

// A type can be written here if it has these members under these names; a missing one stops the
// compilation. The budget flag stays out, and the version 6 record writes it before this call. A
// new option needs a line here and one in OpzioniComuniFromXml, under the same name.
template <class Opzioni>
void OpzioniComuniToXml(const Opzioni &o, QDomElement &element)
{
    // The element names are spelled out as text, so renaming a member leaves the stored format
    // alone; changing the text would make existing compositions lose the option on reading.
    XmlSerialiser::BoolToXml(QStringLiteral("conData"), o.conData, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conImportiInDivisa"), o.conImportiInDivisa, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conMovimentoConto"), o.conMovimentoConto, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conNumeriConto"), o.conNumeriConto, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conNumeriPagina"), o.conNumeriPagina, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conPaginaIniziale"), o.conPaginaIniziale, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conPercentuali"), o.conPercentuali, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conSaldiAZero"), o.conSaldiAZero, element);
    XmlSerialiser::BoolToXml(QStringLiteral("conSaldoPrecedente"), o.conSaldoPrecedente, element);

    XmlSerialiser::StringToXml(QStringLiteral("csFontName"), o.csFontName, element);
    // The six csInt_ headings are CStringW members, unlike the header lines after them, and the
    // reader has to treat them differently.
    XmlSerialiser::StringToXml(QStringLiteral("csInt_CurrentBil"), o.csInt_CurrentBil, element);
    XmlSerialiser::StringToXml(QStringLiteral("csInt_CurrentBilPeriodo"), o.csInt_CurrentBilPeriodo, element);
    XmlSerialiser::StringToXml(QStringLiteral("csInt_CurrentCE"), o.csInt_CurrentCE, element);
    XmlSerialiser::StringToXml(QStringLiteral("csInt_CurrentCEPeriodo"), o.csInt_CurrentCEPeriodo, element);
    XmlSerialiser::StringToXml(QStringLiteral("csInt_PrecBil"), o.csInt_PrecBil, element);
    XmlSerialiser::StringToXml(QStringLiteral("csInt_PrecCE"), o.csInt_PrecCE, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione1"), o.csIntestazione1, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione2"), o.csIntestazione2, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione3"), o.csIntestazione3, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione4"), o.csIntestazione4, element);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione4Periodo"), o.csIntestazione4Periodo, element);
}

// Expects the element that holds the options directly, such as the one ChildOrSelf returns, not
// its parent. Values are found by name: from an element with just conData and csIntestazione1,
// those two are read and the other members stay as they were.
template <class Opzioni>
void OpzioniComuniFromXml(const QDomNode &from, Opzioni &o)
{
    XmlSerialiser::XmlToBool(from, QStringLiteral("conData"), o.conData);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conImportiInDivisa"), o.conImportiInDivisa);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conMovimentoConto"), o.conMovimentoConto);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conNumeriConto"), o.conNumeriConto);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conNumeriPagina"), o.conNumeriPagina);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conPaginaIniziale"), o.conPaginaIniziale);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conPercentuali"), o.conPercentuali);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conSaldiAZero"), o.conSaldiAZero);
    XmlSerialiser::XmlToBool(from, QStringLiteral("conSaldoPrecedente"), o.conSaldoPrecedente);

    XmlSerialiser::XmlToQString(from, QStringLiteral("csFontName"), o.csFontName);
    // Pairs each stored name with its member so that one loop serves all six. The pointers reach
    // into o and are used within this call alone. A CStringW heading added to the writer needs a
    // row here.
    const struct {
        const char *name;
        CStringW *text;
    } kHeaders[] = {{"csInt_CurrentBil", &o.csInt_CurrentBil},
                    {"csInt_CurrentBilPeriodo", &o.csInt_CurrentBilPeriodo},
                    {"csInt_CurrentCE", &o.csInt_CurrentCE},
                    {"csInt_CurrentCEPeriodo", &o.csInt_CurrentCEPeriodo},
                    {"csInt_PrecBil", &o.csInt_PrecBil},
                    {"csInt_PrecCE", &o.csInt_PrecCE}};
    for (const auto &header : kHeaders) {
        // Starts from the present heading, because XmlToQString leaves its target alone when the
        // element is missing. A heading "Assets" without an element is copied to text, stays
        // unchanged and is stored again; with an empty start it would be wiped out.
        QString text = *header.text;
        XmlSerialiser::XmlToQString(from, QLatin1String(header.name), text);
        *header.text = text;
    }
    // These can be filled in place, without the detour above.
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione1"), o.csIntestazione1);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione2"), o.csIntestazione2);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione3"), o.csIntestazione3);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione4"), o.csIntestazione4);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIntestazione4Periodo"), o.csIntestazione4Periodo);
}

// The page parts as "ccMargini", "ccTesti", "ccTestiOri", in this order.
template <class Opzioni>
void PartiPaginaToXml(const Opzioni &o, QDomElement &element)
{
    // Each part builds its own node, and NodeToXml places it under the name given here, by which
    // the reader finds it.
    XmlSerialiser::NodeToXml(QStringLiteral("ccMargini"), o.ccMargini.ToXml(), element);
    XmlSerialiser::NodeToXml(QStringLiteral("ccTesti"), o.ccTesti.ToXml(), element);
    XmlSerialiser::NodeToXml(QStringLiteral("ccTestiOri"), o.ccTestiOri.ToXml(), element);
}

// Each page part read from its element; one whose element is missing keeps
// its value.
template <class Opzioni>
void PartiPaginaFromXml(const QDomNode &from, Opzioni &o)
{
    // The three are independent: with ccTesti stored but no ccTestiOri, the new texts stand beside
    // the original texts the record had before.
    XmlSerialiser::ChildFromXml(from, QStringLiteral("ccMargini"), o.ccMargini);
    XmlSerialiser::ChildFromXml(from, QStringLiteral("ccTesti"), o.ccTesti);
    XmlSerialiser::ChildFromXml(from, QStringLiteral("ccTestiOri"), o.ccTestiOri);
}

} // namespace ReportBilancioXml
