/*
 * Holds the settings of one export and moves them between three sources: the defaults of the
 * export kind, the option map of a command line and a stored XML element. The constructor runs
 * first and adjusts the member defaults; ConvertFrom_Map and FromXml then overwrite only what
 * their source names, so whichever is applied later prevails. Both let the base class
 * ParametriDlgXML read its own part from the same source before their own fields. ToXml writes the
 * element that FromXml reads, which means that a persistent field must be added to both methods
 * under the same key.
 */
#include "base/document/convertto_parametri.h"

#include "base/document/zelcartella.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

// ToXml writes this name and FromXml looks for it, so changing it would leave options already
// stored under a name that is no longer searched.
const char *const ConvertTo_Parametri::XML_NAME = "ArchiviaOpzioni";

namespace {
// A flag named by a letter of a command option: the upper-case letter sets
// it, the lower-case one clears it and, tested second, wins.
void letterFlag(const QString &value, char upper, bool &flag)
{
    // The value "Dd" therefore ends as false, the same rule as
    // CmdExecute_param::SetBoolFromOptions.
    if (value.contains(QLatin1Char(upper)))
        flag = true;
    // Works for 'A' to 'Z' only: 'D' is 68, and 68 - 65 + 97 gives 100, which is 'd'. The sum is
    // an int, hence the cast back to char.
    if (value.contains(QLatin1Char(char(upper - 'A' + 'a'))))
        flag = false;
}

void readFlag(const QDomNode &from, const char *name, bool &flag)
{
    XmlSerialiser::XmlToBool(from, QLatin1String(name), flag);
}

void readText(const QDomNode &from, const char *name, QString &text)
{
    XmlSerialiser::XmlToQString(from, QLatin1String(name), text);
}
} // namespace

ConvertTo_Parametri::ConvertTo_Parametri(int type)
    : tipo(type)
{
    // The member initialisers have already run, so each case states only its differences. Pdf, Ods
    // and Nessuna have none and keep the header's defaults.
    switch (type) {
    case Html:
        conIndiceTabelle = true;
        break;
    case Excel:
        shellExecute = false;
        // Excel takes over the Xml changes as well: field list included, hidden columns exported
        // too, no style sheet. A change made for Xml below thus also affects Excel.
        Q_FALLTHROUGH();
    case Xml:
        includiFieldList = true;
        soloColonneVisibili = false;
        useStyleSheet = false;
        break;
    case Txt:
        esportaComeDati = true;
        soloColonneVisibili = false;
        break;
    default:
        break;
    }
}

int ConvertTo_Parametri::GetTipoDaStringa(const QString &word)
{
    // Case counts, so "HTML" gives Nessuna. Txt and Ods have no word here and must be chosen by
    // passing their number to the constructor.
    if (word == QLatin1String("html"))
        return Html;
    if (word == QLatin1String("xml"))
        return Xml;
    if (word == QLatin1String("excel"))
        return Excel;
    if (word == QLatin1String("pdf"))
        return Pdf;
    return Nessuna;
}

QString ConvertTo_Parametri::GetFullFileName(const ZelCartella *document) const
{
    // Without a document there is no folder to resolve against, so a relative name is returned as
    // it was entered.
    if (!document)
        return csFileName;
    return document->PathCartella_Aggiungi(csFileName);
}

void ConvertTo_Parametri::ConvertFrom_Map(const QMap<QString, QString> &options)
{
    // The base class reads its options first, so the keys below have the last word on any field
    // they share.
    ParametriDlgXML::ConvertFrom_Map(options);
    // The keys are compared in lower case, the form in which CmdExecute_param stores option names.
    // A key that is present with an empty value empties the file name, whereas an absent key
    // leaves it alone.
    auto it = options.constFind(QStringLiteral("cmd_p1"));
    if (it != options.constEnd())
        csFileName = it.value();
    it = options.constFind(QStringLiteral("export_ss"));
    if (it != options.constEnd())
        csFileNameStyleSheet = it.value();

    // In this order: a flag named by two keys ends with the later key's letter.
    it = options.constFind(QStringLiteral("export_include"));
    // For the letter flags an empty value changes nothing, since neither form of a letter occurs
    // in it.
    if (it != options.constEnd()) {
        letterFlag(it.value(), 'A', ricalcolaTutto);
        letterFlag(it.value(), 'B', includiStat);
    }
    // The letters have a meaning only within their key: 'A' is useStyleSheet here but
    // soloColonneVisibili under export_op_xml. The export_op_ keys are read whatever tipo is, so
    // options meant for another kind also take effect.
    it = options.constFind(QStringLiteral("export_op_html"));
    if (it != options.constEnd()) {
        letterFlag(it.value(), 'A', useStyleSheet);
        letterFlag(it.value(), 'B', useInternalStyleSheet);
        letterFlag(it.value(), 'C', embedStyleSheet);
        letterFlag(it.value(), 'D', soloColonneVisibili);
        letterFlag(it.value(), 'E', conTableBorder);
        letterFlag(it.value(), 'F', conTitoliColonne);
        letterFlag(it.value(), 'G', conSaltoPagina);
        letterFlag(it.value(), 'H', esportaComeDati);
    }
    it = options.constFind(QStringLiteral("export_op_excel"));
    if (it != options.constEnd()) {
        letterFlag(it.value(), 'A', creaNomiCelle);
        letterFlag(it.value(), 'B', creaNomiTabelle);
        letterFlag(it.value(), 'C', usaNomiXML);
        letterFlag(it.value(), 'D', proteggiTabelle);
    }
    // Shares two flags with the html key: with export_op_html=D and export_op_xml=a,
    // soloColonneVisibili is first set and then cleared.
    it = options.constFind(QStringLiteral("export_op_xml"));
    if (it != options.constEnd()) {
        letterFlag(it.value(), 'A', soloColonneVisibili);
        letterFlag(it.value(), 'B', includiViewList);
        letterFlag(it.value(), 'C', esportaComeDati);
    }
    // Being last, this key decides soloColonneVisibili and esportaComeDati when several keys name
    // them.
    it = options.constFind(QStringLiteral("export_op_txt"));
    if (it != options.constEnd()) {
        letterFlag(it.value(), 'A', soloColonneVisibili);
        letterFlag(it.value(), 'B', esportaComeDati);
    }
}

void ConvertTo_Parametri::FromXml(const QDomNode &node)
{
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    // With no element to read, every field, including those of the base class, keeps its value.
    if (from.isNull())
        return;
    ParametriDlgXML::FromXml(from);
    // The key strings must match those in ToXml letter by letter. Fields absent from both lists,
    // such as tipo, lingua, titolo and the row and column range, are not stored and keep what the
    // constructor or the caller gave them.
    readText(from, "csFileName", csFileName);
    readText(from, "csIntestazione1", csIntestazione1);
    readText(from, "csIntestazione2", csIntestazione2);
    readText(from, "csIntestazione3", csIntestazione3);
    readFlag(from, "shellExecute", shellExecute);
    readFlag(from, "conTitoliColonne", conTitoliColonne);
    readFlag(from, "conTableBorder", conTableBorder);
    readFlag(from, "useStyleSheet", useStyleSheet);
    readFlag(from, "useInternalStyleSheet", useInternalStyleSheet);
    readFlag(from, "embedStyleSheet", embedStyleSheet);
    readText(from, "csFileNameStyleSheet", csFileNameStyleSheet);
    readFlag(from, "includiFieldList", includiFieldList);
    readFlag(from, "soloColonneVisibili", soloColonneVisibili);
    readFlag(from, "esportaComeDati", esportaComeDati);
    readFlag(from, "conSaltoPagina", conSaltoPagina);
    // The only number among the stored fields of this class; ToXml writes it as decimal text.
    XmlSerialiser::XmlToi(from, QStringLiteral("maxNrPeriodi"), maxNrPeriodi);
    readFlag(from, "includiStyleList", includiStyleList);
    readFlag(from, "includiViewList", includiViewList);
    readFlag(from, "creaNomiCelle", creaNomiCelle);
    readFlag(from, "creaNomiTabelle", creaNomiTabelle);
    readFlag(from, "usaNomiXML", usaNomiXML);
    readFlag(from, "proteggiTabelle", proteggiTabelle);
    readFlag(from, "numerazionePagineProgressiva", numerazionePagineProgressiva);
    readText(from, "formatoPagina", formatoPagina);
    readFlag(from, "conNumeroPagina", conNumeroPagina);
    readFlag(from, "conData", conData);
    readFlag(from, "includiStat", includiStat);
    readFlag(from, "ricalcolaTutto", ricalcolaTutto);
}

QDomNode ConvertTo_Parametri::ToXml() const
{
    // createElement makes the element without inserting it into the document's tree, so the caller
    // has to place the returned node where it is to be saved.
    QDomElement e =
        XmlSerialiser::ThreadDoc(QStringLiteral("ConvertTo_Parametri")).createElement(QLatin1String(XML_NAME));
    XmlSerialiser::StringToXml(QStringLiteral("csFileName"), csFileName, e);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione1"), csIntestazione1, e);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione2"), csIntestazione2, e);
    XmlSerialiser::StringToXml(QStringLiteral("csIntestazione3"), csIntestazione3, e);
    XmlSerialiser::BoolToXml(QStringLiteral("shellExecute"), shellExecute, e);
    XmlSerialiser::BoolToXml(QStringLiteral("conTitoliColonne"), conTitoliColonne, e);
    XmlSerialiser::BoolToXml(QStringLiteral("conTableBorder"), conTableBorder, e);
    XmlSerialiser::BoolToXml(QStringLiteral("useStyleSheet"), useStyleSheet, e);
    XmlSerialiser::BoolToXml(QStringLiteral("useInternalStyleSheet"), useInternalStyleSheet, e);
    XmlSerialiser::BoolToXml(QStringLiteral("embedStyleSheet"), embedStyleSheet, e);
    XmlSerialiser::StringToXml(QStringLiteral("csFileNameStyleSheet"), csFileNameStyleSheet, e);
    XmlSerialiser::BoolToXml(QStringLiteral("includiFieldList"), includiFieldList, e);
    XmlSerialiser::BoolToXml(QStringLiteral("soloColonneVisibili"), soloColonneVisibili, e);
    XmlSerialiser::BoolToXml(QStringLiteral("esportaComeDati"), esportaComeDati, e);
    XmlSerialiser::BoolToXml(QStringLiteral("conSaltoPagina"), conSaltoPagina, e);
    XmlSerialiser::CreateNode(QStringLiteral("maxNrPeriodi"), QString::number(maxNrPeriodi), e);
    XmlSerialiser::BoolToXml(QStringLiteral("includiStyleList"), includiStyleList, e);
    XmlSerialiser::BoolToXml(QStringLiteral("includiViewList"), includiViewList, e);
    XmlSerialiser::BoolToXml(QStringLiteral("creaNomiCelle"), creaNomiCelle, e);
    XmlSerialiser::BoolToXml(QStringLiteral("creaNomiTabelle"), creaNomiTabelle, e);
    XmlSerialiser::BoolToXml(QStringLiteral("usaNomiXML"), usaNomiXML, e);
    XmlSerialiser::BoolToXml(QStringLiteral("proteggiTabelle"), proteggiTabelle, e);
    XmlSerialiser::BoolToXml(QStringLiteral("numerazionePagineProgressiva"), numerazionePagineProgressiva, e);
    XmlSerialiser::StringToXml(QStringLiteral("formatoPagina"), formatoPagina, e);
    XmlSerialiser::BoolToXml(QStringLiteral("conNumeroPagina"), conNumeroPagina, e);
    XmlSerialiser::BoolToXml(QStringLiteral("conData"), conData, e);
    XmlSerialiser::BoolToXml(QStringLiteral("includiStat"), includiStat, e);
    XmlSerialiser::BoolToXml(QStringLiteral("ricalcolaTutto"), ricalcolaTutto, e);
    // The base class's options go into this same element, because FromXml hands the element on to
    // ParametriDlgXML::FromXml.
    XmlSerialiser::AppendCopy(e, ParametriDlgXML::ToXml());
    return e;
}
