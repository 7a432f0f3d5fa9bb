/*
 * Keeps the taxpayer's data of the Italian VAT reports and stores it in the document as one XML
 * text. The table kCampi ties each stored key to its member, and ToXml and FromXml both walk it.
 * LeggiDaDocumento and ScriviNelDocumento move that text from and to a single record of the
 * document's system keys, the latter with an undo step. The remaining methods use the loaded
 * fields or plain arguments: they check the form of the codes, build the heading lines and match
 * an account to a receipt field.
 */
#include "zelapp/reportivaitalia/daticontribuente.h"

#include "base/document/zelcartella.h"
#include "system/textdef.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QXmlSimpleReader>

#include <QRegularExpression>

// The name of the root element. FromXml looks for it, so changing it would leave records already
// stored unread; the same holds for the record key below.
const char *const DatiContribuente::XML_NAME = "ReportIvaItaliaDatiContribuente";

const char *const DatiContribuente::SYSKEY_CHIAVE = "ReportIvaItaliaDatiContribuente";

// These strings are built at program start, and InitValues reads two of them: a static
// DatiContribuente in another source could be constructed before they are.
const QString DatiContribuente::TIPOFORNITORE_PROPRIACOMUNICAZIONE = QStringLiteral("01");
const QString DatiContribuente::TIPOFORNITORE_INTERMEDIARIO = QStringLiteral("10");
const QString DatiContribuente::IMPEGNOTRASMISSIONE_SOGGETTOOBBLIGATO = QStringLiteral("1");
const QString DatiContribuente::IMPEGNOTRASMISSIONE_INTERMEDIARIO = QStringLiteral("2");

namespace {

// One stored field: its key and the member of its kind (the other two null).
struct Campo
{
    // Exactly one of the three member pointers may be set. The readers test text, then integer,
    // and take decimal for granted, so an entry with all three null would go through a null member
    // pointer.
    const char *key;
    QString DatiContribuente::*text;
    int DatiContribuente::*integer;
    CDecimal DatiContribuente::*decimal;
};

// One helper for each member type. A member passed to the wrong helper does not compile, which
// keeps the rule of one pointer per entry.
constexpr Campo T(const char *key, QString DatiContribuente::*m) { return {key, m, nullptr, nullptr}; }
constexpr Campo I(const char *key, int DatiContribuente::*m) { return {key, nullptr, m, nullptr}; }
constexpr Campo D(const char *key, CDecimal DatiContribuente::*m) { return {key, nullptr, nullptr, m}; }

using DC = DatiContribuente;

// In the order of the written element, which is not the declared order:
// the accounts come before the obliged person's block, and two pairs of
// keys are swapped. Reading looks keys up by name.
const Campo kCampi[] = {
    I("tipoContribuente", &DC::tipoContribuente),
    T("codiceFiscale", &DC::codiceFiscale),
    T("partitaIva", &DC::partitaIva),
    T("codiceAttivita", &DC::codiceAttivita),
    T("cognome", &DC::cognome),
    T("nome", &DC::nome),
    T("sesso", &DC::sesso),
    T("dataNascita", &DC::dataNascita),
    T("comuneNascita", &DC::comuneNascita),
    T("provinciaNascita", &DC::provinciaNascita),
    T("societa", &DC::societa),
    T("comuneSedeLegale", &DC::comuneSedeLegale),
    T("provinciaSedeLegale", &DC::provinciaSedeLegale),
    T("telefono", &DC::telefono),
    T("fax", &DC::fax),
    T("email", &DC::email),
    D("liqPercInteressi", &DC::liqPercInteressi),
    T("liqTipoVersamento", &DC::liqTipoVersamento),
    D("liqPercProrata", &DC::liqPercProrata),
    T("contoFattureNormali", &DC::contoFattureNormali),
    T("contoFattureFiscali", &DC::contoFattureFiscali),
    T("contoFattureScontrini", &DC::contoFattureScontrini),
    T("contoFattureDifferite", &DC::contoFattureDifferite),
    T("contoCorrispettiviNormali", &DC::contoCorrispettiviNormali),
    T("contoCorrispettiviScontrini", &DC::contoCorrispettiviScontrini),
    T("contoRicevuteFiscali", &DC::contoRicevuteFiscali),
    T("cfSoggettoTenuto", &DC::cfSoggettoTenuto),
    I("tipoContribuenteSoggettoTenuto", &DC::tipoContribuenteSoggettoTenuto),
    T("codiceCaricaSoggettoTenuto", &DC::codiceCaricaSoggettoTenuto),
    T("dataInizioProceduraSoggettoTenuto", &DC::dataInizioProceduraSoggettoTenuto),
    T("dataFineProceduraSoggettoTenuto", &DC::dataFineProceduraSoggettoTenuto),
    T("cognomeSoggettoTenuto", &DC::cognomeSoggettoTenuto),
    T("nomeSoggettoTenuto", &DC::nomeSoggettoTenuto),
    T("sessoSoggettoTenuto", &DC::sessoSoggettoTenuto),
    T("dataNascitaSoggettoTenuto", &DC::dataNascitaSoggettoTenuto),
    T("comuneNascitaSoggettoTenuto", &DC::comuneNascitaSoggettoTenuto),
    T("provinciaNascitaSoggettoTenuto", &DC::provinciaNascitaSoggettoTenuto),
    T("societaSoggettoTenuto", &DC::societaSoggettoTenuto),
    I("tipologiaInvio", &DC::tipologiaInvio),
    T("protocolloDaSostituire", &DC::protocolloDaSostituire),
    T("protocolloDocumento", &DC::protocolloDocumento),
    T("annoRiferimento", &DC::annoRiferimento),
    T("tipoFornitore", &DC::tipoFornitore),
    T("cfIntermediario", &DC::cfIntermediario),
    T("noIscrizioneAlbo", &DC::noIscrizioneAlbo),
    T("impegnoTrasmissione", &DC::impegnoTrasmissione),
    T("dataImpegno", &DC::dataImpegno),
};

// The section of the system keys that holds the record; reading and writing must use the same one.
const char kSezione[] = "CARTELLA";

// The whole text matches pattern, case-sensitively.
bool tuttoCorrisponde(const QString &text, const char *pattern)
{
    // Without the anchoring a partial match would do: "[0-9]+" would accept "12A" for its first
    // two characters. The patterns used here end in "+", so an empty text fails as well.
    const QRegularExpression re(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
    return re.match(text).hasMatch();
}

// Only ASCII digits: other scripts' digits are no digits of a code.
bool soloCifre(const QString &text)
{
    return tuttoCorrisponde(text, "[0-9]+");
}

} // namespace

DatiContribuente::DatiContribuente()
{
    InitValues();
}

// Sets only the fields whose default is not empty. Names, codes and accounts are left as they are,
// so calling it on a filled object does not clear it.
void DatiContribuente::InitValues()
{
    tipoContribuente = 1;
    tipoContribuenteSoggettoTenuto = 1;
    sesso = QStringLiteral("M");
    sessoSoggettoTenuto = QStringLiteral("M");
    liqTipoVersamento = QStringLiteral("1");
    tipologiaInvio = 0;
    tipoFornitore = TIPOFORNITORE_PROPRIACOMUNICAZIONE;
    impegnoTrasmissione = IMPEGNOTRASMISSIONE_SOGGETTOOBBLIGATO;
}

QDomNode DatiContribuente::ToXml() const
{
    const QString name = QLatin1String(XML_NAME);
    QDomElement element = XmlSerialiser::ThreadDoc(name).createElement(name);
    // Only members listed in kCampi are written; a new member needs an entry there to be stored
    // and read back.
    for (const Campo &c : kCampi) {
        const QString key = QLatin1String(c.key);
        if (c.text)
            XmlSerialiser::StringToXml(key, this->*c.text, element);
        else if (c.integer)
            XmlSerialiser::liToXml(key, this->*c.integer, element);
        else
            XmlSerialiser::DecimalToXml(key, this->*c.decimal, element);
    }
    // The base class's own parameters go inside the same element, where FromXml hands them back to
    // the base.
    XmlSerialiser::AppendCopy(element, ParametriDlgXML::ToXml());
    return element;
}

void DatiContribuente::FromXml(const QDomNode &node)
{
    // Accepts the element itself or a node that has it as a child. When neither is found the
    // object keeps its present values, those of the base class included.
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    if (from.isNull())
        return;
    ParametriDlgXML::FromXml(from);
    for (const Campo &c : kCampi) {
        const QString key = QLatin1String(c.key);
        if (c.text)
            XmlSerialiser::XmlToQString(from, key, this->*c.text);
        else if (c.integer)
            XmlSerialiser::XmlToi(from, key, this->*c.integer);
        else
            XmlSerialiser::XmlToDecimal(from, key, this->*c.decimal);
    }
}

// Replaces the fields with the record stored in the document. Without a document, a key table or a
// text, or with a text that does not parse, it returns false and leaves the object unchanged.
bool DatiContribuente::LeggiDaDocumento(const ZelCartella *document)
{
    QString stored;
    if (!document || !document->HasSysKeyTable()
        || !document->SysKey_GetValue(stored, QLatin1String(kSezione), QLatin1String(SYSKEY_CHIAVE), QString())
        || stored.isEmpty())
        return false;
    // A field of blanks only is data too: the plain parse would drop it
    // (only the reader of this overload keeps such text nodes).
    QXmlInputSource source;
    source.setData(stored);
    QXmlSimpleReader reader;
    reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"), true);
    QDomDocument xml;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const bool parsed = xml.setContent(&source, &reader);
    QT_WARNING_POP
    if (!parsed)
        return false;
    FromXml(xml.documentElement());
    return true;
}

// Stores the fields as one undoable change. False also covers a record that is already up to date,
// so it does not by itself mean an error.
bool DatiContribuente::ScriviNelDocumento(ZelCartella *document, const TextDef &undoText) const
{
    if (!document || !document->HasSysKeyTable())
        return false;
    const QString section = QLatin1String(kSezione);
    const QString key = QLatin1String(SYSKEY_CHIAVE);
    QDomDocument xml = XmlSerialiser::CreateDoc(QLatin1String(XML_NAME));
    // ToXml builds its element in another QDomDocument, so a deep copy is imported before it can
    // take the place of the root.
    xml.replaceChild(xml.importNode(ToXml(), true), xml.documentElement());
    // The undo step restores the keys it saved; a key the document did not
    // have yet is saved empty, so that undoing leaves no record behind.
    const QString text = XmlSerialiser::WriteDoc(xml);
    // Read before anything is written: it decides whether there is a change at all and whether the
    // key has to be created first.
    QString current;
    const bool stored = document->SysKey_GetValue(current, section, key, QString());
    // The same record again changes nothing: an undo step would undo
    // nothing.
    if (stored && current == text)
        return false;
    if (!stored)
        document->SysKey_SetValue(QString(), section, key, QString());
    // Must come before the new text is written, because the step saves the value the key has at
    // this moment.
    document->Undo_AggiungiSysKey(undoText, section, key, QString());
    return document->SysKey_SetValue(text, section, key, QString());
}

// Checks the form only: empty, then the length of 11, then the characters, and the first failure
// gives the message. "1234567890" fails for its length, "1234567890A" for its characters. A valid
// result says nothing about the check digit.
ReportIvaItaliaMsg::TextId DatiContribuente::ControlloPartitaIva(QString code)
{
    if (code.isEmpty())
        return ReportIvaItaliaMsg::PARTITAIVA_NULLA;
    if (code.length() != 11)
        return ReportIvaItaliaMsg::PARTITAIVA_LUNGHEZZA_NONVALIDA;
    return soloCifre(code) ? ReportIvaItaliaMsg::PARTITAIVA_VALIDA : ReportIvaItaliaMsg::PARTITAIVA_CARATTERI_NONVALIDI;
}

// The length decides which rule applies, so 11 characters with a letter among them are reported as
// wrong characters, not as a wrong length. Letters of a 16-character code may be of either case,
// and their positions are not checked.
ReportIvaItaliaMsg::TextId DatiContribuente::ControlloCodiceFiscale(QString code)
{
    // A company's code has the 11 digits of a VAT number, a person's 16
    // letters and digits.
    if (code.length() == 11)
        return soloCifre(code) ? ReportIvaItaliaMsg::CODICEFISCALE_VALIDO
                               : ReportIvaItaliaMsg::CODICEFISCALE_CARATTERI_NONVALIDI;
    if (code.isEmpty())
        return ReportIvaItaliaMsg::CODICEFISCALE_NULLO;
    if (code.length() != 16)
        return ReportIvaItaliaMsg::CODICEFISCALE_LUNGHEZZA_NONVALIDA;
    return tuttoCorrisponde(code, "[a-zA-Z0-9]+") ? ReportIvaItaliaMsg::CODICEFISCALE_VALIDO
                                                  : ReportIvaItaliaMsg::CODICEFISCALE_CARATTERI_NONVALIDI;
}

// Six digits without separators: "62.010" has the right length but fails for its point, while
// "62.01.00" already fails for its length.
ReportIvaItaliaMsg::TextId DatiContribuente::ControlloCodiceAttivita(QString code)
{
    if (code.isEmpty())
        return ReportIvaItaliaMsg::CODICEATTIVITA_NULLO;
    if (code.length() != 6)
        return ReportIvaItaliaMsg::CODICEATTIVITA_LUNGHEZZA_NONVALIDA;
    return soloCifre(code) ? ReportIvaItaliaMsg::CODICEATTIVITA_VALIDO
                           : ReportIvaItaliaMsg::CODICEATTIVITA_CARATTERI_NONVALIDI;
}

// Builds the name, the seat, the VAT number and the fiscal code, one line each. Empty parts are
// left out, so the result has from no line to four, and a caller cannot find a part by its
// position.
QStringList DatiContribuente::GetIntestazione() const
{
    QString nameLine;
    // Type 2 is a company with a single name, type 1 a person with surname and first name. Another
    // value returns the notice alone, without the codes.
    if (tipoContribuente == 2) {
        nameLine = societa;
    } else if (tipoContribuente == 1) {
        nameLine = cognome;
        // The blank goes in only between two present parts, so a lone surname or first name has
        // none at its edge.
        if (!cognome.isEmpty() && !nome.isEmpty())
            nameLine += QLatin1Char(' ');
        nameLine += nome;
    } else {
        return {QStringLiteral("TIPO CONTRIBUENTE NON DEFINITO. CONTROLLARE DATI ANAGRAFICI")};
    }

    QStringList lines;
    if (!nameLine.isEmpty())
        lines << nameLine;
    QString seat = comuneSedeLegale;
    // "Milano" and "MI" give "Milano (MI)"; a province alone gives "(MI)".
    if (!provinciaSedeLegale.isEmpty()) {
        if (!seat.isEmpty())
            seat += QLatin1Char(' ');
        seat += QLatin1Char('(') + provinciaSedeLegale + QLatin1Char(')');
    }
    if (!seat.isEmpty())
        lines << seat;
    if (!partitaIva.isEmpty())
        lines << QStringLiteral("P.I.: ") + partitaIva;
    if (!codiceFiscale.isEmpty())
        lines << QStringLiteral("C.F.: ") + codiceFiscale;
    return lines;
}

int DatiContribuente::GetCampoCorrispettivo(const QString &account) const
{
    // While the taxpayer's accounts are empty (the default), a VAT line
    // without a contra account must not become a receipt.
    if (account.isEmpty())
        return -1;
    // The order is part of the result, since the position is added to the base number:
    // contoCorrispettiviNormali stands at index 4 and gives 16028. Reordering the list would move
    // accounts to other fields, and a new entry needs the loop limit raised too.
    const QString *const accounts[] = {&contoFattureNormali, &contoFattureFiscali, &contoFattureScontrini,
        &contoFattureDifferite, &contoCorrispettiviNormali, &contoCorrispettiviScontrini, &contoRicevuteFiscali};
    for (int i = 0; i < 7; ++i) {
        // The first match wins, so an account entered for two kinds counts for the earlier one.
        // Kinds left empty cannot match, since account is not empty here.
        if (*accounts[i] == account)
            return 16024 + i;
    }
    // No receipt account: the same answer as for an empty one.
    return -1;
}
