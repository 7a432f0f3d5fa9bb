/*
 * Writes the display settings and the style builders of a statement to XML, reads them back, and
 * frees the builders. ToXml and FromXml share their element names as plain literals, so a setting
 * added or renamed on one side needs the same change on the other. Stored builder parameters find
 * their builder by id, which is why AggiungiStile has to register the styles before FromXml runs.
 */
#include "zelapp/reportlayout/datistilereport.h"

#include "system/xmlserialiser.h"
#include "zelapp/reportlayout/stylebuilder.h"

const char *const DatiStileReport::XML_NAME = "datiStileReport";

// The texts get their defaults here, the other settings in the class. A default survives reading a
// node that lacks its element.
DatiStileReport::DatiStileReport()
    : csOrientamento(QStringLiteral("auto"))
    , csOrientamentoAuto(QStringLiteral("portrait"))
    , csFormatoNumeroNegativo(QString::fromLatin1(IStyleBuilder::NEGATIVENUMBER_FORMAT1))
    , csFormatoZero(QStringLiteral("-.-"))
{
}

DatiStileReport::~DatiStileReport()
{
    CancellaTuttiStili();
}

void DatiStileReport::CancellaTuttiStili()
{
    // The map is emptied before the builders die, so a lookup made while they are being deleted
    // finds none instead of a dangling pointer. Each entry is deleted once, so a builder may stand
    // under one id only.
    const QMap<int, StyleBuilder *> builders = buildersList;
    buildersList.clear();
    qDeleteAll(builders);
}

void DatiStileReport::AggiungiStile(int id, StyleBuilder *builder)
{
    StyleBuilder *old = buildersList.value(id, nullptr);
    // Registering the same builder again must not reach the delete below, which would destroy the
    // object about to be stored. A null builder for a free id also ends here.
    if (old == builder)
        return;
    delete old;
    if (builder)
        buildersList.insert(id, builder);
    else
        buildersList.remove(id);
}

QDomNode DatiStileReport::ToXml() const
{
    QDomElement element = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    XmlSerialiser::CreateNode(QStringLiteral("stileSelezionato"), QString::number(stileSelezionato), element);
    XmlSerialiser::StringToXml(QStringLiteral("csFileStileEsterno"), csFileStileEsterno, element);
    XmlSerialiser::BoolToXml(QStringLiteral("rimuoviFormattazioneBase"), rimuoviFormattazioneBase, element);
    XmlSerialiser::BoolToXml(QStringLiteral("rimuoviEsclusioneRighe"), rimuoviEsclusioneRighe, element);
    XmlSerialiser::StringToXml(QStringLiteral("csOrientamento"), csOrientamento, element);
    XmlSerialiser::StringToXml(QStringLiteral("csOrientamentoAuto"), csOrientamentoAuto, element);
    XmlSerialiser::BoolToXml(QStringLiteral("stampaMessaggiErrore"), stampaMessaggiErrore, element);
    XmlSerialiser::CreateNode(QStringLiteral("nZoom"), QString::number(nZoom), element);
    XmlSerialiser::BoolToXml(QStringLiteral("visualizzaCentesimi"), visualizzaCentesimi, element);
    XmlSerialiser::BoolToXml(QStringLiteral("visualizzaImportiZero"), visualizzaImportiZero, element);
    XmlSerialiser::BoolToXml(QStringLiteral("visualizzaInRossoNegativi"), visualizzaInRossoNegativi, element);
    XmlSerialiser::BoolToXml(QStringLiteral("dividiPerMille"), dividiPerMille, element);
    XmlSerialiser::StringToXml(QStringLiteral("csFormatoNumeroNegativo"), csFormatoNumeroNegativo, element);
    XmlSerialiser::StringToXml(QStringLiteral("csFormatoZero"), csFormatoZero, element);
    XmlSerialiser::BoolToXml(QStringLiteral("visualizzaImportiDivisaBase"), visualizzaImportiDivisaBase, element);

    QDomElement list = XmlSerialiser::CreateNode(QStringLiteral("buildersList"), QString(), element);
    // The map runs by ascending id, so the order in which the styles were registered does not
    // change the output.
    for (auto it = buildersList.constBegin(); it != buildersList.constEnd(); ++it) {
        QDomElement builder = XmlSerialiser::CreateNode(QStringLiteral("builder"), QString(), list);
        XmlSerialiser::CreateNode(QStringLiteral("id"), QString::number(it.key()), builder);
        QDomElement wrapper = XmlSerialiser::CreateNode(QStringLiteral("styleBuilder"), QString(), builder);
        // The wrapper is written even without a builder, because FromXml passes over an entry that
        // has no "styleBuilder".
        if (it.value())
            XmlSerialiser::AppendCopy(wrapper, it.value()->ToXml());
    }

    XmlSerialiser::AppendCopy(element, ParametriDlgXML::ToXml());
    return element;
}

void DatiStileReport::FromXml(const QDomNode &node)
{
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    if (from.isNull())
        return;
    XmlSerialiser::XmlToi(from, QStringLiteral("stileSelezionato"), stileSelezionato);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csFileStileEsterno"), csFileStileEsterno);
    XmlSerialiser::XmlToBool(from, QStringLiteral("rimuoviFormattazioneBase"), rimuoviFormattazioneBase);
    XmlSerialiser::XmlToBool(from, QStringLiteral("rimuoviEsclusioneRighe"), rimuoviEsclusioneRighe);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csOrientamento"), csOrientamento);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csOrientamentoAuto"), csOrientamentoAuto);
    XmlSerialiser::XmlToBool(from, QStringLiteral("stampaMessaggiErrore"), stampaMessaggiErrore);
    XmlSerialiser::XmlToi(from, QStringLiteral("nZoom"), nZoom);
    XmlSerialiser::XmlToBool(from, QStringLiteral("visualizzaCentesimi"), visualizzaCentesimi);
    XmlSerialiser::XmlToBool(from, QStringLiteral("visualizzaImportiZero"), visualizzaImportiZero);
    XmlSerialiser::XmlToBool(from, QStringLiteral("visualizzaInRossoNegativi"), visualizzaInRossoNegativi);
    XmlSerialiser::XmlToBool(from, QStringLiteral("dividiPerMille"), dividiPerMille);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csFormatoNumeroNegativo"), csFormatoNumeroNegativo);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csFormatoZero"), csFormatoZero);
    XmlSerialiser::XmlToBool(from, QStringLiteral("visualizzaImportiDivisaBase"), visualizzaImportiDivisaBase);

    const QDomElement list = from.firstChildElement(QStringLiteral("buildersList"));
    // The settings read above stay in force; just the builders are left alone.
    if (list.isNull())
        return;
    // The step to the next sibling does not filter by tag, so the check for both children below
    // also sorts out foreign elements.
    for (QDomElement builder = list.firstChildElement(QStringLiteral("builder")); !builder.isNull();
         builder = builder.nextSiblingElement()) {
        const QDomElement idElement = builder.firstChildElement(QStringLiteral("id"));
        const QDomElement styleElement = builder.firstChildElement(QStringLiteral("styleBuilder"));
        if (idElement.isNull() || styleElement.isNull())
            continue;
        bool ok = false;
        int id = idElement.text().toInt(&ok, 10);
        // An id that is not a number counts as 0, so its parameters go to the builder registered
        // under 0, if there is one.
        if (!ok)
            id = 0;
        if (StyleBuilder *registered = buildersList.value(id, nullptr))
            registered->FromXml(styleElement);
    }
}
