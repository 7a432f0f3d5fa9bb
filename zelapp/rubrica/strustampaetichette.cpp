/*
 * Holds the label-print settings, moves them to and from two external forms, and composes the
 * label records. Loading and saving go through XML or through numbered fields of a ContCampo, and
 * both pass the base record's part on to ParametriDlgXML. The label text in testoLabel drives the
 * composition: CreaListaEtichette walks the rows of a table and has
 * CreaListaEtichette_TrasformaRigaInCCTestoEtichetta expand the text for each row it keeps. An
 * older list of codes in campiLabel plays no part there until ConvertiCampiLabelInQString has
 * turned it into testoLabel. Error texts found later in the label records go back to the table
 * through RiportaErroriInTabDati.
 */
#include "zelapp/rubrica/strustampaetichette.h"

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/messages/msgmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cdecimal.h"
#include "system/xmlserialiser.h"
#include "zelapp/rubrica/rubricamsg.h"

#include <cmath>

const char *const StruStampaEtichette::XML_NAME = "StruStampaEtichette";

namespace {

// The field-record form, as offsets from the base index.
enum {
    // These offsets are the layout of the field-record form, shared by ConvertFrom_ContCampo and
    // ConvertTo_ContCampo. Changing one makes records written earlier read into the wrong members.
    // The offsets 20 to 23 are neither read nor written by this class.
    OFS_MARGINI = 10, // the eight margins, 10 to 17
    OFS_NRORIZ = 18,
    OFS_NRVERT = 19,
    OFS_CENTRAORIZ = 24,
    OFS_CENTRAVERT = 25,
    OFS_CORPOAUTO = 26,
    OFS_FONTSIZE = 27,
    OFS_MINFONTSIZE = 28,
    OFS_LANDSCAPE = 29,
    OFS_WARNERROR = 30,
};

// Both sizes serve twice: as the reset values in initMembri and as the replacement when a loaded
// size is below 1. The member initialisers in the header repeat the same numbers.
const qint32 kFontSizeDefault = 12;
const qint32 kMinFontSizeDefault = 8;

// The XML keys of the margins, in the order of both external forms.
const char *const kMargini[8] = {"margineFoglioDx",  "margineFoglioSx",  "margineFoglioAlto", "margineFoglioBasso",
                                 "margineLabelDx",   "margineLabelSx",   "margineLabelAlto",  "margineLabelBasso"};

} // namespace

StruStampaEtichette::StruStampaEtichette()
{
    initMembri();
}

// Shared by the constructor and InitValues, so a new member needs its default here as well as in
// the header to be reset along with the others.
void StruStampaEtichette::initMembri()
{
    isCenterTextOriz = true;
    isCenterTextVert = true;
    isCorpoAuto = true;
    defaultFontSize = kFontSizeDefault;
    minFontSize = kMinFontSizeDefault;
    isLandscape = false;
    nrLabelOriz = 3;
    nrLabelVert = 8;
    rigaInizio = 0;
    colonnaInizio = 0;
    nrCopie = 1;
    soloRigheSelezionate = false;
    // With soloRigheSelezionate set, the range -1 to -1 holds no row index, so both limits must be
    // filled in before a run on selected rows or no label is composed.
    primaRigaSelezionata = -1;
    ultimaRigaSelezionata = -1;
    warnError = true;
    direzioneDiStampa = 0;
    margineFoglioDx = margineFoglioSx = margineFoglioAlto = margineFoglioBasso = 0;
    margineLabelDx = margineLabelSx = margineLabelAlto = margineLabelBasso = 10;
    campiLabel = ContCampo();
    preservaLineFeeds = false;
}

void StruStampaEtichette::InitValues()
{
    initMembri();
}

// A null node, or one in which the named element is not found, leaves the record as it was. The
// record is not reset first, so a caller that wants defaults under the loaded values calls
// InitValues before.
void StruStampaEtichette::FromXml(const QDomNode &node)
{
    if (node.isNull())
        return;
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    if (from.isNull())
        return;
    ParametriDlgXML::FromXml(from);
    // The pointers stand in the same order as kMargini, and the index alone ties a member to its
    // key. Index 4, for example, is margineLabelDx here, the fifth key in kMargini and the field
    // base + 14 in the other form. A change of order has to be made in all these arrays together.
    double *margini[8] = {&margineFoglioDx, &margineFoglioSx, &margineFoglioAlto, &margineFoglioBasso,
                          &margineLabelDx,  &margineLabelSx,  &margineLabelAlto,  &margineLabelBasso};
    for (int i = 0; i < 8; ++i)
        XmlSerialiser::XmlToDouble(from, QLatin1String(kMargini[i]), *margini[i]);
    XmlSerialiser::XmlToi(from, QStringLiteral("nrLabelOriz"), nrLabelOriz);
    XmlSerialiser::XmlToi(from, QStringLiteral("nrLabelVert"), nrLabelVert);
    XmlSerialiser::XmlToi(from, QStringLiteral("direzioneDiStampa"), direzioneDiStampa);
    XmlSerialiser::XmlToBool(from, QStringLiteral("isCenterTextOriz"), isCenterTextOriz);
    XmlSerialiser::XmlToBool(from, QStringLiteral("isCenterTextVert"), isCenterTextVert);
    XmlSerialiser::XmlToBool(from, QStringLiteral("isCorpoAuto"), isCorpoAuto);
    XmlSerialiser::XmlToi(from, QStringLiteral("defaultFontSize"), defaultFontSize);
    XmlSerialiser::XmlToi(from, QStringLiteral("minFontSize"), minFontSize);
    XmlSerialiser::XmlToBool(from, QStringLiteral("isLandscape"), isLandscape);
    XmlSerialiser::XmlToBool(from, QStringLiteral("warnError"), warnError);
    const QDomElement campi = from.firstChildElement(QStringLiteral("campiLabel"));
    // The older list is replaced as a whole when its element is present, so no entries of the
    // previous list mix with the loaded ones. Without the element the present list stays.
    if (!campi.isNull()) {
        campiLabel = ContCampo();
        campiLabel.FromXml(campi);
    }
    XmlSerialiser::XmlToQString(from, QStringLiteral("testoLabel"), testoLabel);
    XmlSerialiser::XmlToBool(from, QStringLiteral("preservaLineFeeds"), preservaLineFeeds);
    // A size below 1 cannot be printed, so a stored 0 or negative number becomes the default: 0
    // turns into 12 here and into 8 for the minimum.
    if (defaultFontSize < 1)
        defaultFontSize = kFontSizeDefault;
    if (minFontSize < 1)
        minFontSize = kMinFontSizeDefault;
}

QDomNode StruStampaEtichette::ToXml() const
{
    // The element comes from a document supplied by XmlSerialiser, and the values are then added
    // to it under the same keys that FromXml asks for. A key renamed on one side is no longer
    // found by the other.
    QDomElement e = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    const double margini[8] = {margineFoglioDx, margineFoglioSx, margineFoglioAlto, margineFoglioBasso,
                               margineLabelDx,  margineLabelSx,  margineLabelAlto,  margineLabelBasso};
    for (int i = 0; i < 8; ++i)
        XmlSerialiser::DecimalToXml(QLatin1String(kMargini[i]), CDecimal(margini[i]), e);
    XmlSerialiser::liToXml(QStringLiteral("nrLabelOriz"), nrLabelOriz, e);
    XmlSerialiser::liToXml(QStringLiteral("nrLabelVert"), nrLabelVert, e);
    XmlSerialiser::liToXml(QStringLiteral("direzioneDiStampa"), direzioneDiStampa, e);
    XmlSerialiser::BoolToXml(QStringLiteral("isCenterTextOriz"), isCenterTextOriz, e);
    XmlSerialiser::BoolToXml(QStringLiteral("isCenterTextVert"), isCenterTextVert, e);
    XmlSerialiser::BoolToXml(QStringLiteral("isCorpoAuto"), isCorpoAuto, e);
    XmlSerialiser::liToXml(QStringLiteral("defaultFontSize"), defaultFontSize, e);
    XmlSerialiser::liToXml(QStringLiteral("minFontSize"), minFontSize, e);
    XmlSerialiser::BoolToXml(QStringLiteral("isLandscape"), isLandscape, e);
    XmlSerialiser::BoolToXml(QStringLiteral("warnError"), warnError, e);
    XmlSerialiser::NodeToXml(QStringLiteral("campiLabel"), campiLabel.ToXml(), e);
    XmlSerialiser::StringToXml(QStringLiteral("testoLabel"), testoLabel, e);
    XmlSerialiser::BoolToXml(QStringLiteral("preservaLineFeeds"), preservaLineFeeds, e);
    // The base record's own XML goes inside this element, which is why FromXml hands the same
    // element to the base class.
    XmlSerialiser::AppendCopy(e, ParametriDlgXML::ToXml());
    return e;
}

// Members that have no field in this form keep their present values. The base class reads its part
// first, from the same record and the same base index.
void StruStampaEtichette::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgXML::ConvertFrom_ContCampo(record, base);
    double *margini[8] = {&margineFoglioDx, &margineFoglioSx, &margineFoglioAlto, &margineFoglioBasso,
                          &margineLabelDx,  &margineLabelSx,  &margineLabelAlto,  &margineLabelBasso};
    for (int i = 0; i < 8; ++i)
        *margini[i] = record.CampoDatiGetd(base + OFS_MARGINI + i);
    nrLabelOriz = qint32(record.CampoDatiGetli(base + OFS_NRORIZ));
    nrLabelVert = qint32(record.CampoDatiGetli(base + OFS_NRVERT));
    // A flag counts as set for exactly 1; another number in the field reads as false.
    // ConvertTo_ContCampo writes 1 or 0 accordingly.
    isCenterTextOriz = record.CampoDatiGetli(base + OFS_CENTRAORIZ) == 1;
    isCenterTextVert = record.CampoDatiGetli(base + OFS_CENTRAVERT) == 1;
    isCorpoAuto = record.CampoDatiGetli(base + OFS_CORPOAUTO) == 1;
    defaultFontSize = qint32(record.CampoDatiGetli(base + OFS_FONTSIZE));
    minFontSize = qint32(record.CampoDatiGetli(base + OFS_MINFONTSIZE));
    isLandscape = record.CampoDatiGetli(base + OFS_LANDSCAPE) == 1;
    warnError = record.CampoDatiGetli(base + OFS_WARNERROR) == 1;
    if (defaultFontSize <= 0)
        defaultFontSize = kFontSizeDefault;
    if (minFontSize <= 0)
        minFontSize = kMinFontSizeDefault;
}

void StruStampaEtichette::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgXML::ConvertTo_ContCampo(record, base);
    const double margini[8] = {margineFoglioDx, margineFoglioSx, margineFoglioAlto, margineFoglioBasso,
                               margineLabelDx,  margineLabelSx,  margineLabelAlto,  margineLabelBasso};
    // Whole tenths of a millimetre: the fraction is cut off, not rounded.
    for (int i = 0; i < 8; ++i)
        record.CampoDatiSetli(base + OFS_MARGINI + i, qint64(std::trunc(margini[i])));
    record.CampoDatiSetli(base + OFS_NRORIZ, nrLabelOriz);
    record.CampoDatiSetli(base + OFS_NRVERT, nrLabelVert);
    record.CampoDatiSetli(base + OFS_CENTRAORIZ, isCenterTextOriz ? 1 : 0);
    record.CampoDatiSetli(base + OFS_CENTRAVERT, isCenterTextVert ? 1 : 0);
    record.CampoDatiSetli(base + OFS_CORPOAUTO, isCorpoAuto ? 1 : 0);
    record.CampoDatiSetli(base + OFS_FONTSIZE, defaultFontSize);
    record.CampoDatiSetli(base + OFS_MINFONTSIZE, minFontSize);
    record.CampoDatiSetli(base + OFS_LANDSCAPE, isLandscape ? 1 : 0);
    record.CampoDatiSetli(base + OFS_WARNERROR, warnError ? 1 : 0);
}

qint32 StruStampaEtichette::GetEtichettePerPagina() const
{
    // With the default grid of 3 across and 8 down this gives 24.
    return nrLabelOriz * nrLabelVert;
}

qint32 StruStampaEtichette::GetEtichettePrimaPagina() const
{
    // The rows above the start row are taken off whole, then the cells to the side of the start
    // column in the first row used. Both start values count from 0: on a grid of 3 by 8, start row
    // 2 and column 1 leave (8 - 2) * 3 - 1 = 17 labels.
    return (nrLabelVert - rigaInizio) * nrLabelOriz - colonnaInizio;
}

void StruStampaEtichette::AggiungiCampiLabel(qint32 entry)
{
    // An entry of 0 would end the list early, since ConvertiCampiLabelInQString stops at the first
    // 0.
    campiLabel.CampoDatiSetli(campiLabel.QueryMaxNcdUsed() + 1, entry);
}

void StruStampaEtichette::EliminaUltimoCampoLabel()
{
    const int last = campiLabel.QueryMaxNcdUsed();
    // On an empty list there is no field to clear, and the call does nothing.
    if (last > 0)
        campiLabel.CampoDatiSet(last, QString());
}

void StruStampaEtichette::EliminaTuttiCampiLabel()
{
    campiLabel = ContCampo();
}

void StruStampaEtichette::ConvertiCampiLabelInQString()
{
    // Entries are read from field 1 upwards. The list 1011, 1300, 1009, 1310 becomes "<1011>
    // <1009>" followed by a line feed.
    QString text;
    const int last = campiLabel.QueryMaxNcdUsed();
    for (int i = 1; i <= last; ++i) {
        const qint64 entry = campiLabel.CampoDatiGetli(i);
        // A field that reads 0 ends the list, even when higher fields are in use.
        if (entry == 0)
            break;
        if (entry == CODICE_RIGAVUOTA || entry == CODICE_FINERIGA)
            text += QLatin1Char('\n');
        else if (entry == CODICE_SPAZIO)
            text += QLatin1Char(' ');
        else
            text += QLatin1Char('<') + QString::number(entry) + QLatin1Char('>');
    }
    testoLabel.clear();
    if (!text.isEmpty())
        testoLabel = text;
}

void StruStampaEtichette::RiportaErroriInTabDati(ZDTabDati *table, const ListaContCampo &labels)
{
    if (!table)
        return;
    const LangModule *lang = table->GetZelCartella() ? table->GetZelCartella()->LangCurrent() : nullptr;
    // Translated once before the loop, as the same text goes to every row with an error. Without a
    // document the language is null.
    const QString tooWide = RubricaMsg(RubricaMsg::ERR_NONCISTA).translate(lang);
    // A row printed in several copies has several records, which write the same text to the same
    // cell.
    for (const ContCampo &label : labels) {
        if (label.CampoDatiGet(NCD_ERRORE).isEmpty())
            continue;
        // The label of a row that has gone since the list was built finds
        // no row: the table's write refuses it.
        table->CampoDatiSet(label.CampoDatiGetli(NCD_RIGA), NCD_ERRORI, tooWide);
    }
}

bool StruStampaEtichette::CreaListaEtichette(ZDTabDati *table, ListaContCampo &labels) const
{
    // The text is checked before the table, so the message about the blank label text appears even
    // when there is no table. A missing table gives false without a message.
    if (testoLabel.isEmpty()) {
        if (MsgMgr *messages = ToolMgr::GetMsgMgr())
            messages->Aggiungi(RubricaMsg(RubricaMsg::CAMPILABELVUOTO), static_cast<ZelCartella *>(nullptr));
        return false;
    }
    if (!table)
        return false;
    // Shared by the calls for all rows: the first row with unknown references posts its messages
    // and clears the flag, so a wrong reference is not reported again for every further row.
    bool warn = true;
    const RigaList *rows = table->GetRigaList();
    for (qint64 r = 0; r < rows->size(); ++r) {
        // Both limits are row indexes counted from 0 and belong to the range: 2 to 4 gives three
        // rows.
        if (soloRigheSelezionate && (r < primaRigaSelezionata || r > ultimaRigaSelezionata))
            continue;
        if (rows->at(r).IsRigaVuota())
            continue;
        ContCampo label;
        CreaListaEtichette_TrasformaRigaInCCTestoEtichetta(table, r, label, warn);
        // Must follow the composition, which empties the record first. The index lets
        // RiportaErroriInTabDati find the row again.
        label.CampoDatiSetli(NCD_RIGA, r);
        // The copies of a row stand next to each other in the list. With nrCopie at 0 or below no
        // label is added, yet the result is still true.
        for (qint64 copy = 0; copy < nrCopie; ++copy)
            labels.AddContCampo(label);
    }
    return true;
}

bool StruStampaEtichette::CreaListaEtichette_TrasformaRigaInCCTestoEtichetta(ZDTabDati *table, qint64 row,
                                                                              ContCampo &label, bool &warn) const
{
    // Emptied before the table is checked, so the caller never keeps the lines of an earlier row.
    label.CampoDatiVuotaTutti();
    if (!table)
        return true;
    const LangModule *lang = table->GetZelCartella() ? table->GetZelCartella()->LangCurrent() : nullptr;
    const ColonnaList &columns = table->GetColonnaList();
    const QString &text = testoLabel;
    const int length = text.size();
    QString buffer;
    int nextLine = NCD_BEGIN_TEXT;
    bool missing = false;

    // Closes a label line and moves on to the next field. Without preservaLineFeeds an empty line
    // takes no field: "A", an empty line and "B" fill the fields 10 and 11. With it the empty line
    // is stored as a blank in 11 and "B" goes to 12.
    const auto endLine = [&]() {
        // Trimming comes before the test for an empty line, so a line holding just the blank
        // between two empty columns disappears too.
        if (!preservaLineFeeds)
            buffer = buffer.trimmed();
        if (!buffer.isEmpty())
            label.CampoDatiSet(nextLine++, buffer);
        else if (preservaLineFeeds)
            label.CampoDatiSet(nextLine++, QStringLiteral(" "));
        buffer.clear();
    };

    for (int j = 0; j < length; ++j) {
        const QChar c = text.at(j);
        // A backslash before any other character, or at the end of the text, is dropped and the
        // next character is treated as usual.
        if (c == QLatin1Char('\\')) {
            if (j + 1 < length) {
                const QChar next = text.at(j + 1);
                if (next == QLatin1Char('<') || next == QLatin1Char('>') || next == QLatin1Char('\\')) {
                    buffer += next;
                    ++j;
                }
            }
        } else if (c == QLatin1Char('<')) {
            const int close = text.indexOf(QLatin1Char('>'), j);
            // Without a closing bracket just the "<" is dropped, and the characters after it are
            // read as plain text.
            if (close < 0)
                continue;
            const QString ref = text.mid(j + 1, close - j - 1);
            // Puts the index on the closing bracket; the loop's own step then moves past it.
            j = close;
            // A text that is no whole number reads 0, which names no column.
            const qint32 ncd = ref.toInt();
            const TipoColonna *column = ncd > 0 ? columns.NcdFindColonna(ncd) : nullptr;
            if (column) {
                QString value;
                table->CampoDatiGet(row, ncd, value);
                // An empty cell adds nothing, so a line made of that one reference vanishes unless
                // line feeds are preserved.
                if (!value.isEmpty())
                    buffer += column->defCampo.ConvertiPerOutput(value, column->formato, lang);
                continue;
            }
            buffer += QLatin1Char('<') + ref + QLatin1Char('>');
            missing = true;
            // The flag is not cleared inside the loop, so a row with two unknown references posts
            // both.
            if (warn) {
                if (MsgMgr *messages = ToolMgr::GetMsgMgr())
                    messages->Aggiungi(RubricaMsg(RubricaMsg::ERR_CAMPONONTROVATO).addArg(ref), table, -1, 0);
            }
        } else if (c == QLatin1Char('>')) {
            // A stray closing bracket is dropped.
        } else if (c == QLatin1Char('\n')) {
            endLine();
        } else {
            buffer += c;
        }
    }
    // The last line has no line feed after it and would be lost without this call. A text that
    // does end in a line feed gets one more blank line here when line feeds are preserved.
    endLine();
    if (missing)
        warn = false;
    return true;
}
