/*
 * Holds the customer or supplier settings and moves them between three forms: the fields in
 * memory, an XML element and a record of numbered fields. In a document the settings are stored as
 * the default entry of a favourites list; the two static helpers that do this take the base type,
 * so that other settings records can use them with their own list id. Each form is written and
 * read by a pair of methods whose names or field numbers must agree, so a new setting has to be
 * added to both halves. Apart from these, a static function turns an invoice number into the path
 * of its document.
 */
#include "zelapp/clientifornitori/clientifornitori_parametri.h"

#include "base/document/ipreferiti.h"
#include "system/contcampo.h"
#include "system/xmlserialiser.h"

#include <QDir>

const char *const ClientiFornitori_Parametri::XML_NAME = "ClientiFornitoriParam";
const char *const ClientiFornitori_Parametri::CLASSID_FORNITORI = "PARAMSUPPLIERS";

ClientiFornitori_Parametri::ClientiFornitori_Parametri()
{
    ClientiFornitori_Parametri::InitValues();
}

void ClientiFornitori_Parametri::InitValues()
{
    ParametriDlgXML::InitValues();
    csGruppo.clear();
    filtraSingoloConto = false;
    csSingoloConto.clear();
    filtraSingoloDocumento = false;
    csSingoloDocumento.clear();
    csScadenzaFattureInGiorni = 30;
    csPrimoTermineRichiamoInGiorni = 0;
    csSecondoTermineRichiamoInGiorni = 0;
    csTerzoTermineRichiamoInGiorni = 0;
    // DocInvoicePath looks for exactly this placeholder; a template without it gives the same path
    // for every invoice.
    csCommandLineOpenDocInvoice = QStringLiteral("<DocInvoice>.doc");
    // A nested record with defaults of its own, which the base call above does not reach.
    journalParam.InitValues();
}

void ClientiFornitori_Parametri::FromXml(const QDomNode &node)
{
    if (node.isNull())
        return;
    // Accepts the record's own element or a node that holds it as a child, so callers may pass
    // either.
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    ParametriDlgXML::FromXml(from);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csGruppo"), csGruppo);
    XmlSerialiser::XmlToBool(from, QStringLiteral("filtraSingoloConto"), filtraSingoloConto);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csSingoloConto"), csSingoloConto);
    XmlSerialiser::XmlToBool(from, QStringLiteral("filtraSingoloDocumento"), filtraSingoloDocumento);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csSingoloDocumento"), csSingoloDocumento);
    XmlSerialiser::XmlToi(from, QStringLiteral("csScadenzaFattureInGiorni"), csScadenzaFattureInGiorni);
    XmlSerialiser::XmlToi(from, QStringLiteral("csPrimoTermineRichiamoInGiorni"), csPrimoTermineRichiamoInGiorni);
    XmlSerialiser::XmlToi(from, QStringLiteral("csSecondoTermineRichiamoInGiorni"), csSecondoTermineRichiamoInGiorni);
    XmlSerialiser::XmlToi(from, QStringLiteral("csTerzoTermineRichiamoInGiorni"), csTerzoTermineRichiamoInGiorni);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csCommandLineOpenDocInvoice"), csCommandLineOpenDocInvoice);
    // The journal settings sit in a child element of their own, so their names cannot clash with
    // the ones read above.
    ParametriDlgXML::FromXmlChild(from, QStringLiteral("journalParam"), journalParam);
}

QDomNode ClientiFornitori_Parametri::ToXml() const
{
    QDomElement element = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    XmlSerialiser::StringToXml(QStringLiteral("csGruppo"), csGruppo, element);
    XmlSerialiser::BoolToXml(QStringLiteral("filtraSingoloConto"), filtraSingoloConto, element);
    XmlSerialiser::StringToXml(QStringLiteral("csSingoloConto"), csSingoloConto, element);
    XmlSerialiser::BoolToXml(QStringLiteral("filtraSingoloDocumento"), filtraSingoloDocumento, element);
    XmlSerialiser::StringToXml(QStringLiteral("csSingoloDocumento"), csSingoloDocumento, element);
    // The day counts are written as plain decimal numbers, 30 as "30", and FromXml reads them back
    // with XmlToi.
    XmlSerialiser::CreateNode(QStringLiteral("csScadenzaFattureInGiorni"), QString::number(csScadenzaFattureInGiorni),
                              element);
    XmlSerialiser::CreateNode(QStringLiteral("csPrimoTermineRichiamoInGiorni"),
                              QString::number(csPrimoTermineRichiamoInGiorni), element);
    XmlSerialiser::CreateNode(QStringLiteral("csSecondoTermineRichiamoInGiorni"),
                              QString::number(csSecondoTermineRichiamoInGiorni), element);
    XmlSerialiser::CreateNode(QStringLiteral("csTerzoTermineRichiamoInGiorni"),
                              QString::number(csTerzoTermineRichiamoInGiorni), element);
    XmlSerialiser::StringToXml(QStringLiteral("csCommandLineOpenDocInvoice"), csCommandLineOpenDocInvoice, element);
    ParametriDlgXML::ToXmlChild(element, QStringLiteral("journalParam"), journalParam);
    // The base class builds a separate node, and a copy of it is appended after this class's
    // fields. A null node means that there is nothing to add.
    const QDomNode base = ParametriDlgXML::ToXml();
    if (!base.isNull())
        XmlSerialiser::AppendCopy(element, base);
    return element;
}

// Reads the settings from numbered fields counted from base. With base 100 the group comes from
// field 120, the invoice due days from 125 and the third reminder term from 128. The base class
// gets the same base, so the offsets 20 to 31 used here must stay clear of its own.
void ClientiFornitori_Parametri::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgXML::ConvertFrom_ContCampo(record, base);
    csGruppo = record.CampoDatiGet(base + 20);
    filtraSingoloConto = record.CampoDatiGetli(base + 21) != 0;
    csSingoloConto = record.CampoDatiGet(base + 22);
    filtraSingoloDocumento = record.CampoDatiGetli(base + 23) != 0;
    csSingoloDocumento = record.CampoDatiGet(base + 24);
    csScadenzaFattureInGiorni = qint32(record.CampoDatiGetli(base + 25));
    csPrimoTermineRichiamoInGiorni = qint32(record.CampoDatiGetli(base + 26));
    csSecondoTermineRichiamoInGiorni = qint32(record.CampoDatiGetli(base + 27));
    csTerzoTermineRichiamoInGiorni = qint32(record.CampoDatiGetli(base + 28));
    csCommandLineOpenDocInvoice = record.CampoDatiGet(base + 29);
    // Only these two journal settings have a numbered field; any others in journalParam keep what
    // they held before the call.
    journalParam.includiAnnoPrecedente = record.CampoDatiGetli(base + 30) != 0;
    journalParam.maxNrAnniPrecedenti = qint32(record.CampoDatiGetli(base + 31));
}

// Mirror of ConvertFrom_ContCampo: the offsets have to match it one by one, or a value would come
// back in another setting. Flags are stored as 1 or 0, though on reading any number but zero
// counts as true.
void ClientiFornitori_Parametri::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgXML::ConvertTo_ContCampo(record, base);
    record.CampoDatiSet(base + 20, csGruppo);
    record.CampoDatiSetli(base + 21, filtraSingoloConto ? 1 : 0);
    record.CampoDatiSet(base + 22, csSingoloConto);
    record.CampoDatiSetli(base + 23, filtraSingoloDocumento ? 1 : 0);
    record.CampoDatiSet(base + 24, csSingoloDocumento);
    record.CampoDatiSetli(base + 25, csScadenzaFattureInGiorni);
    record.CampoDatiSetli(base + 26, csPrimoTermineRichiamoInGiorni);
    record.CampoDatiSetli(base + 27, csSecondoTermineRichiamoInGiorni);
    record.CampoDatiSetli(base + 28, csTerzoTermineRichiamoInGiorni);
    record.CampoDatiSet(base + 29, csCommandLineOpenDocInvoice);
    record.CampoDatiSetli(base + 30, journalParam.includiAnnoPrecedente ? 1 : 0);
    record.CampoDatiSetli(base + 31, journalParam.maxNrAnniPrecedenti);
}

bool ClientiFornitori_Parametri::CaricaDaDocumento(const ZelCartella *document)
{
    return CaricaPreferitoDefault(document, GetIdPreferiti(), *this);
}

bool ClientiFornitori_Parametri::SalvaNelDocumento(ZelCartella *document) const
{
    return SalvaPreferitoDefault(document, GetIdPreferiti(), *this);
}

bool ClientiFornitori_Parametri::CaricaPreferitoDefault(const ZelCartella *document, const QString &id,
                                                        ParametriDlgXML &record)
{
    if (!document)
        return false;
    // The list is a local object built for this one reading, and const because nothing is changed
    // in it. Without a document the record keeps its values and the answer is false.
    const ClasseListaPreferiti list(document, id);
    return list.ImpostaFavorito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), record);
}

bool ClientiFornitori_Parametri::SalvaPreferitoDefault(ZelCartella *document, const QString &id,
                                                       const ParametriDlgXML &record)
{
    if (!document)
        return false;
    // Begins with the list the document has under this id, changes the default entry in it and
    // hands the list back. These steps work on a local object: without the last one nothing would
    // be stored in the document.
    ClasseListaPreferiti list(document, id);
    const QString name = list.SalvaFavorito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), record);
    // Needs the name SalvaFavorito answers, so the entry must be saved before it can be marked.
    list.SetDiSistema(name);
    return list.SalvaInSyskey(document, id);
}

// Path of an invoice's document: the template with the invoice number put in, taken relative to
// folder. Template "<DocInvoice>.doc", invoice "1024" and folder "/docs" give "/docs/1024.doc". An
// empty result means that no path can be formed, which callers must check before opening anything.
QString ClientiFornitori_Parametri::DocInvoicePath(const QString &commandLine, const QString &invoice,
                                                   const QString &folder)
{
    if (invoice.isEmpty() || commandLine.trimmed().isEmpty())
        return QString();
    // The number is to be part of a file name, so a separator in it would point to another folder:
    // "2024/15" gives an empty path, not a file "15.doc" in a folder "2024". Control characters
    // such as a tab or a line break are refused too. Only the invoice number is tested; the
    // template may contain folders.
    for (const QChar c : invoice)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return QString();
    QString path = commandLine;
    path.replace(QStringLiteral("<DocInvoice>"), invoice);
    // An absolute template stays as it is and folder is then ignored; a relative one is appended
    // to folder. cleanPath then resolves "." and ".." and doubled separators by text alone,
    // without looking at the disk, so the file need not exist.
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}
