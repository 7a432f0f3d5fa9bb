/*
 * Holds the choices for the accounting report and moves them between three outside forms: command
 * options, numbered record fields and an XML element. Defaults come first, from the constructor
 * through InitValues; the XML and option readers then change just what their source holds. A
 * record used for a second source therefore needs InitValues in between if nothing is to be
 * carried over. The field record and the XML each have a writer that must stay in step with its
 * reader, and the base class adds its own part to both.
 */
#include "zelapp/periodseries/prospettoparam.h"

#include "base/document/cmdexecute_param.h"
#include "system/contcampo.h"
#include "system/xmlserialiser.h"

const char *const ProspettoParam::XML_NAME = "ProspettoParam";

// Runs from the constructor too, so these values replace the initialisers in the class; a changed
// default belongs in both places.
void ProspettoParam::InitValues()
{
    ParametriDlgXML::InitValues();
    csIndex.clear();
    csFileProsp.clear();
    csCommandText.clear();
    ncdGRConti = 0;
    opzioneConMovimento = false;
    opzioneSaldoZero = false;
    opzioneEscludiGruppiSenzaConti = false;
    opzioneSoloTotali = false;
    opzioneSegnalaMancaRagr = true;
    tipoProspetto = PROSPETTO_NORMALE;
    tabIdVisibile = 100;
    paramContiPeriodo.InitValues();
}

// Changes just the options named. With "cmd_op" set to "Ab", opzioneSaldoZero goes on,
// opzioneConMovimento goes off and the other three stay as they were.
void ProspettoParam::ConvertFrom_Map(const QMap<QString, QString> &options)
{
    const QString letters = options.value(QStringLiteral("cmd_op"));
    CmdExecute_param::SetBoolFromOptions(letters, QLatin1Char('A'), opzioneSaldoZero);
    CmdExecute_param::SetBoolFromOptions(letters, QLatin1Char('B'), opzioneConMovimento);
    CmdExecute_param::SetBoolFromOptions(letters, QLatin1Char('C'), opzioneSoloTotali);
    CmdExecute_param::SetBoolFromOptions(letters, QLatin1Char('D'), opzioneSegnalaMancaRagr);
    CmdExecute_param::SetBoolFromOptions(letters, QLatin1Char('E'), opzioneEscludiGruppiSenzaConti);
    // The lookup tells a missing option from an empty one: with "cmd_p1" given but empty the file
    // name is cleared, without it the name stays. Asking for the value alone would give an empty
    // string in both cases.
    const auto file = options.constFind(QStringLiteral("cmd_p1"));
    if (file != options.constEnd())
        csFileProsp = file.value();
    const auto text = options.constFind(QStringLiteral("cmd_p2"));
    if (text != options.constEnd())
        csCommandText = text.value();
}

// The fields are overwritten with what the record returns for their numbers, with no test for a
// missing one. Numbers count from base: with base 2000, csIndex is read from 3001. The subdivision
// and the command text aren't part of this form and keep their values.
void ProspettoParam::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(record, base);
    csIndex = record.CampoDatiGet(base + NCD_INDEX);
    ncdGRConti = qint32(record.CampoDatiGetli(base + NCD_GRCONTI));
    opzioneSaldoZero = record.CampoDatiGetli(base + NCD_SALDOZERO) != 0;
    opzioneConMovimento = record.CampoDatiGetli(base + NCD_CONMOVIMENTO) != 0;
    opzioneSoloTotali = record.CampoDatiGetli(base + NCD_SOLOTOTALI) != 0;
    opzioneSegnalaMancaRagr = record.CampoDatiGetli(base + NCD_SEGNALAMANCARAGR) != 0;
    opzioneEscludiGruppiSenzaConti = record.CampoDatiGetli(base + NCD_ESCLUDIGRUPPI) != 0;
    csFileProsp = record.CampoDatiGet(base + NCD_FILEPROSP);
    tipoProspetto = qint32(record.CampoDatiGetli(base + NCD_TIPOPROSPETTO));
    tabIdVisibile = qint32(record.CampoDatiGetli(base + NCD_TABIDVISIBILE));
    // Written twice by older versions; the second copy is the one that counts.
    lastPage = qint32(record.CampoDatiGetli(base + NCD_LASTPAGE));
}

// The yes/no options are stored as 1 or 0, while the reader takes any number but 0 as yes.
void ProspettoParam::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(record, base);
    record.CampoDatiSet(base + NCD_INDEX, csIndex);
    record.CampoDatiSetli(base + NCD_GRCONTI, ncdGRConti);
    record.CampoDatiSetli(base + NCD_SALDOZERO, opzioneSaldoZero ? 1 : 0);
    record.CampoDatiSetli(base + NCD_CONMOVIMENTO, opzioneConMovimento ? 1 : 0);
    record.CampoDatiSetli(base + NCD_SOLOTOTALI, opzioneSoloTotali ? 1 : 0);
    record.CampoDatiSetli(base + NCD_SEGNALAMANCARAGR, opzioneSegnalaMancaRagr ? 1 : 0);
    record.CampoDatiSetli(base + NCD_ESCLUDIGRUPPI, opzioneEscludiGruppiSenzaConti ? 1 : 0);
    record.CampoDatiSet(base + NCD_FILEPROSP, csFileProsp);
    record.CampoDatiSetli(base + NCD_TIPOPROSPETTO, tipoProspetto);
    record.CampoDatiSetli(base + NCD_TABIDVISIBILE, tabIdVisibile);
    // Needed besides the copy in the base part, because the reader takes its final value from
    // here.
    record.CampoDatiSetli(base + NCD_LASTPAGE, lastPage);
}

QDomNode ProspettoParam::ToXml() const
{
    QDomElement e = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    XmlSerialiser::liToXml(QStringLiteral("tipoProspetto"), tipoProspetto, e);
    XmlSerialiser::liToXml(QStringLiteral("tabIdVisibile"), tabIdVisibile, e);
    XmlSerialiser::StringToXml(QStringLiteral("csIndex"), csIndex, e);
    XmlSerialiser::liToXml(QStringLiteral("ncdGRConti"), ncdGRConti, e);
    XmlSerialiser::BoolToXml(QStringLiteral("opzioneSaldoZero"), opzioneSaldoZero, e);
    XmlSerialiser::BoolToXml(QStringLiteral("opzioneConMovimento"), opzioneConMovimento, e);
    XmlSerialiser::BoolToXml(QStringLiteral("opzioneSoloTotali"), opzioneSoloTotali, e);
    XmlSerialiser::BoolToXml(QStringLiteral("opzioneSegnalaMancaRagr"), opzioneSegnalaMancaRagr, e);
    XmlSerialiser::BoolToXml(QStringLiteral("opzioneEscludiGruppiSenzaConti"), opzioneEscludiGruppiSenzaConti, e);
    XmlSerialiser::StringToXml(QStringLiteral("csFileProsp"), csFileProsp, e);
    ToXmlChild(e, QStringLiteral("paramContiPeriodo"), paramContiPeriodo);
    // The base part goes in last, as a nested copy. FromXml hands this same outer element to the
    // base, which has to find its part inside it.
    const QDomNode base = ParametriDlgXML::ToXml();
    if (!base.isNull())
        XmlSerialiser::AppendCopy(e, base);
    return e;
}

void ProspettoParam::FromXml(const QDomNode &node)
{
    if (node.isNull())
        return;
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    ParametriDlgXML::FromXml(from);
    XmlSerialiser::XmlToi(from, QStringLiteral("tipoProspetto"), tipoProspetto);
    XmlSerialiser::XmlToi(from, QStringLiteral("tabIdVisibile"), tabIdVisibile);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csIndex"), csIndex);
    XmlSerialiser::XmlToi(from, QStringLiteral("ncdGRConti"), ncdGRConti);
    XmlSerialiser::XmlToBool(from, QStringLiteral("opzioneSaldoZero"), opzioneSaldoZero);
    XmlSerialiser::XmlToBool(from, QStringLiteral("opzioneConMovimento"), opzioneConMovimento);
    XmlSerialiser::XmlToBool(from, QStringLiteral("opzioneSoloTotali"), opzioneSoloTotali);
    XmlSerialiser::XmlToBool(from, QStringLiteral("opzioneSegnalaMancaRagr"), opzioneSegnalaMancaRagr);
    XmlSerialiser::XmlToBool(from, QStringLiteral("opzioneEscludiGruppiSenzaConti"), opzioneEscludiGruppiSenzaConti);
    XmlSerialiser::XmlToQString(from, QStringLiteral("csFileProsp"), csFileProsp);
    const QDomElement sub = from.firstChildElement(QStringLiteral("paramContiPeriodo"));
    if (!sub.isNull())
        paramContiPeriodo.FromXml(sub);
}
