/*
 * Builds the columns of a grouped accounting statement from a fixed catalogue and moves them to
 * and from XML. CreaColonna lays down settings common to all columns, then either settles a text
 * column at once or looks the identifier up in the table to add its name, heading, classes and
 * value offset. The series id and the column number of the values are not chosen here and stay at
 * -1 in a new column. FromXml and ToXml share one set of element names, so a field added to one
 * needs the same name in the other.
 */
#include "zelapp/periodseries/colonnareport.h"

#include "system/languagedll.h"
#include "system/xmlserialiser.h"
#include "zelapp/reportlayout/stilireport.h"

#include <QCoreApplication>

namespace {

// One catalogue entry: the name and short heading are source texts of the
// context "ColonnaReport"; a null heading is "<none>". The classes follow
// the identifier and the block class, in this order.
struct ColRepCatalogo
{
    // Compared with the requested identifier by exact, case-sensitive match; it also becomes the
    // first style class of the column.
    const char *id;
    const char *nome;
    // The kind of column. The values computed from budget and current figures together, such as
    // the difference between them, are filed under the budget kind.
    const char *gr2;
    const char *intestazione;
    // True keeps the period text and the "<period>" marker in the third heading line. In the table
    // the amounts have it, while percentages, differences and virtual columns do not.
    bool righaPeriodo;
    // Places a row leaves unfilled are null, because aggregate initialisation zeroes them, and
    // CreaColonna skips those. A row that needs a fourth class requires a larger array here.
    const char *classi[3];
    // Offset of the value within its series' block when the column stands in the balance block,
    // where the end balance is wanted: 3 for a current amount, 6 for its row percentage. Virtual
    // columns hold no value and have -1.
    qint32 incrBalance;
    // The same offset for every other block, where the movement is wanted: 4 for a current amount,
    // 7 for its row percentage. The opening columns have equal offsets in both fields, as they
    // show the opening whatever the block.
    qint32 incrAltro;
};

using ColRepCR = ColonnaReport;
using ColRepSR = StiliReport;

// The search takes the first row whose identifier matches, so identifiers must stay unique, while
// the order of the rows has no effect. QT_TRANSLATE_NOOP only marks a text for the translation
// tools and leaves it as it is: the table is static and holds source texts, which are translated
// when a column is made. Those texts are also the lookup keys, so rewording one detaches it from
// its existing translations.
const ColRepCatalogo colRepCatalogo[] = {
    {ColRepCR::COL_VIRTUAL_ACCOUNT, QT_TRANSLATE_NOOP("ColonnaReport", "Account"), ColRepCR::GR2_COLVIRTUAL, nullptr, false,
     {ColRepSR::CLASS_ACCOUNTNR}, -1, -1},
    {ColRepCR::COL_VIRTUAL_ACCOUNTGROUP, QT_TRANSLATE_NOOP("ColonnaReport", "Account/Group"), ColRepCR::GR2_COLVIRTUAL, nullptr,
     false, {ColRepSR::CLASS_ACCOUNTNR}, -1, -1},
    {ColRepCR::COL_VIRTUAL_DESCRIPTION, QT_TRANSLATE_NOOP("ColonnaReport", "Description"), ColRepCR::GR2_COLVIRTUAL, nullptr,
     false, {ColRepSR::CLASS_DESCRIPTION}, -1, -1},
    {ColRepCR::COL_VIRTUAL_CURRENCY, QT_TRANSLATE_NOOP("ColonnaReport", "Currency"), ColRepCR::GR2_COLVIRTUAL, nullptr, false,
     {ColRepSR::CLASS_DESCRIPTION}, -1, -1},
    {ColRepCR::COL_ACTUAL, QT_TRANSLATE_NOOP("ColonnaReport", "Current"), ColRepCR::GR2_ACTUAL, nullptr, true,
     {ColRepSR::CLASS_ACTUAL_AMOUNT}, 3, 4},
    {ColRepCR::COL_ACTUAL_ROWPERCENTAGE, QT_TRANSLATE_NOOP("ColonnaReport", "% Current (% of total row)"), ColRepCR::GR2_ACTUAL,
     QT_TRANSLATE_NOOP("ColonnaReport", "%"), false, {ColRepSR::CLASS_ACTUAL_PERC}, 6, 7},
    {ColRepCR::COL_ACTUAL_FOREIGNCURRENCY, QT_TRANSLATE_NOOP("ColonnaReport", "Amount in account currency"),
     ColRepCR::GR2_ACTUAL, QT_TRANSLATE_NOOP("ColonnaReport", "Acc. CY"), true,
     {ColRepSR::CLASS_ACTUAL_AMOUNT, ColRepSR::CLASS_FOREIGN}, 3, 4},
    {ColRepCR::COL_ACTUAL_OPENING, QT_TRANSLATE_NOOP("ColonnaReport", "Opening"), ColRepCR::GR2_ACTUAL, nullptr, true,
     {ColRepSR::CLASS_ACTUAL_AMOUNT, ColRepSR::CLASS_OPENING}, 0, 0},
    {ColRepCR::COL_ACTUAL_OPENING_ROWPERCENTAGE, QT_TRANSLATE_NOOP("ColonnaReport", "% Opening"), ColRepCR::GR2_ACTUAL,
     QT_TRANSLATE_NOOP("ColonnaReport", "%"), false, {ColRepSR::CLASS_ACTUAL_PERC, ColRepSR::CLASS_OPENING}, 5, 5},
    {ColRepCR::COL_ACTUAL_PREVPERIOD, QT_TRANSLATE_NOOP("ColonnaReport", "Previous (period)"), ColRepCR::GR2_ACTUAL, nullptr,
     true, {ColRepSR::CLASS_ACTUAL_AMOUNT, ColRepSR::CLASS_PREVIOUS}, 3, 4},
    {ColRepCR::COL_ACTUAL_PREVPERIOD_ROWPERCENTAGE, QT_TRANSLATE_NOOP("ColonnaReport", "% Previous"), ColRepCR::GR2_ACTUAL,
     QT_TRANSLATE_NOOP("ColonnaReport", "%"), false, {ColRepSR::CLASS_ACTUAL_PERC, ColRepSR::CLASS_PREVIOUS}, 6, 7},
    {ColRepCR::COL_ACTUAL_DIFF_PREVPERIOD, QT_TRANSLATE_NOOP("ColonnaReport", "± Current - Previous"), ColRepCR::GR2_ACTUAL,
     QT_TRANSLATE_NOOP("ColonnaReport", "±"), false,
     {ColRepSR::CLASS_ACTUAL_AMOUNT, ColRepSR::CLASS_PREVIOUS, ColRepSR::CLASS_DIFFERENCE}, 0, 2},
    {ColRepCR::COL_ACTUAL_DIFFPERC_PREVPERIOD, QT_TRANSLATE_NOOP("ColonnaReport", "±% Current - Previous"),
     ColRepCR::GR2_ACTUAL, QT_TRANSLATE_NOOP("ColonnaReport", "%±"), false,
     {ColRepSR::CLASS_ACTUAL_PERC, ColRepSR::CLASS_PREVIOUS, ColRepSR::CLASS_DIFFERENCE}, 1, 3},
    {ColRepCR::COL_ACTUAL_PREVYEAR, QT_TRANSLATE_NOOP("ColonnaReport", "Previous Year"), ColRepCR::GR2_ACTUAL, nullptr, true,
     {ColRepSR::CLASS_ACTUAL_AMOUNT, ColRepSR::CLASS_PREVIOUSYEAR}, 3, 4},
    {ColRepCR::COL_ACTUAL_PREVYEAR_ROWPERCENTAGE, QT_TRANSLATE_NOOP("ColonnaReport", "% Previous Year"), ColRepCR::GR2_ACTUAL,
     QT_TRANSLATE_NOOP("ColonnaReport", "%"), false, {ColRepSR::CLASS_ACTUAL_PERC, ColRepSR::CLASS_PREVIOUSYEAR}, 6, 7},
    {ColRepCR::COL_ACTUAL_DIFF_PREVYEAR, QT_TRANSLATE_NOOP("ColonnaReport", "± Current - Previous Year"), ColRepCR::GR2_ACTUAL,
     QT_TRANSLATE_NOOP("ColonnaReport", "±"), false,
     {ColRepSR::CLASS_ACTUAL_AMOUNT, ColRepSR::CLASS_PREVIOUSYEAR, ColRepSR::CLASS_DIFFERENCE}, 0, 2},
    {ColRepCR::COL_ACTUAL_DIFFPERC_PREVYEAR, QT_TRANSLATE_NOOP("ColonnaReport", "±% Current - Previous Year"),
     ColRepCR::GR2_ACTUAL, QT_TRANSLATE_NOOP("ColonnaReport", "%±"), false,
     {ColRepSR::CLASS_ACTUAL_PERC, ColRepSR::CLASS_PREVIOUSYEAR, ColRepSR::CLASS_DIFFERENCE}, 1, 3},
    {ColRepCR::COL_ACTUAL_PREV2YEARS, QT_TRANSLATE_NOOP("ColonnaReport", "-2 Years"), ColRepCR::GR2_ACTUAL, nullptr, true,
     {ColRepSR::CLASS_ACTUAL_AMOUNT, ColRepSR::CLASS_PREVIOUS2YEARS}, 3, 4},
    {ColRepCR::COL_ACTUAL_PREV2YEARS_ROWPERCENTAGE, QT_TRANSLATE_NOOP("ColonnaReport", "% -2 Years"), ColRepCR::GR2_ACTUAL,
     QT_TRANSLATE_NOOP("ColonnaReport", "%"), false, {ColRepSR::CLASS_ACTUAL_PERC, ColRepSR::CLASS_PREVIOUS2YEARS}, 6, 7},
    {ColRepCR::COL_ACTUAL_PREVYEAR_DIFF_PREV2YEARS, QT_TRANSLATE_NOOP("ColonnaReport", "± Previous Year - 2 Years"),
     ColRepCR::GR2_ACTUAL, QT_TRANSLATE_NOOP("ColonnaReport", "±"), false,
     {ColRepSR::CLASS_ACTUAL_AMOUNT, ColRepSR::CLASS_PREVIOUS2YEARS, ColRepSR::CLASS_DIFFERENCE}, 0, 2},
    {ColRepCR::COL_ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS, QT_TRANSLATE_NOOP("ColonnaReport", "%± Previous Year - 2 Years"),
     ColRepCR::GR2_ACTUAL, QT_TRANSLATE_NOOP("ColonnaReport", "%±"), false,
     {ColRepSR::CLASS_ACTUAL_PERC, ColRepSR::CLASS_PREVIOUS2YEARS, ColRepSR::CLASS_DIFFERENCE}, 1, 3},
    {ColRepCR::COL_ACTUAL_YTD, QT_TRANSLATE_NOOP("ColonnaReport", "YTD (Year To Date)"), ColRepCR::GR2_ACTUAL,
     QT_TRANSLATE_NOOP("ColonnaReport", "YTD"), true, {ColRepSR::CLASS_ACTUAL_AMOUNT, ColRepSR::CLASS_YTD}, 3, 4},
    {ColRepCR::COL_BUDGET, QT_TRANSLATE_NOOP("ColonnaReport", "Budget (Current Period)"), ColRepCR::GR2_BUDGET,
     QT_TRANSLATE_NOOP("ColonnaReport", "Budget"), true, {ColRepSR::CLASS_BUDGET_AMOUNT}, 3, 4},
    {ColRepCR::COL_BUDGET_DIFF_ACTUAL, QT_TRANSLATE_NOOP("ColonnaReport", "± Current - Budget"), ColRepCR::GR2_BUDGET,
     QT_TRANSLATE_NOOP("ColonnaReport", "± Budget"), false, {ColRepSR::CLASS_BUDGET_AMOUNT, ColRepSR::CLASS_DIFFERENCE}, 0, 2},
    {ColRepCR::COL_BUDGET_DIFFPERC_ACTUAL, QT_TRANSLATE_NOOP("ColonnaReport", "±% Current - Budget"), ColRepCR::GR2_BUDGET,
     QT_TRANSLATE_NOOP("ColonnaReport", "±% Budget"), false, {ColRepSR::CLASS_BUDGET_PERC, ColRepSR::CLASS_DIFFERENCE}, 1, 3},
    {ColRepCR::COL_BUDGET_PREVPERIOD, QT_TRANSLATE_NOOP("ColonnaReport", "Budget Previous"), ColRepCR::GR2_BUDGET,
     QT_TRANSLATE_NOOP("ColonnaReport", "Budget"), true, {ColRepSR::CLASS_BUDGET_AMOUNT, ColRepSR::CLASS_PREVIOUS}, 3, 4},
    {ColRepCR::COL_BUDGET_DIFF_PREVPERIOD, QT_TRANSLATE_NOOP("ColonnaReport", "± Previous - Budget Previous"),
     ColRepCR::GR2_BUDGET, QT_TRANSLATE_NOOP("ColonnaReport", "± Previous"), false,
     {ColRepSR::CLASS_BUDGET_AMOUNT, ColRepSR::CLASS_PREVIOUS, ColRepSR::CLASS_DIFFERENCE}, 0, 2},
    {ColRepCR::COL_BUDGET_DIFFPERC_PREVPERIOD, QT_TRANSLATE_NOOP("ColonnaReport", "±% Previous - Budget Previous"),
     ColRepCR::GR2_BUDGET, QT_TRANSLATE_NOOP("ColonnaReport", "±% Previous"), false,
     {ColRepSR::CLASS_BUDGET_PERC, ColRepSR::CLASS_PREVIOUS, ColRepSR::CLASS_DIFFERENCE}, 1, 3},
    {ColRepCR::COL_BUDGET_PREVYEAR, QT_TRANSLATE_NOOP("ColonnaReport", "Budget Previous Year"), ColRepCR::GR2_BUDGET,
     QT_TRANSLATE_NOOP("ColonnaReport", "Budget"), true, {ColRepSR::CLASS_BUDGET_AMOUNT, ColRepSR::CLASS_PREVIOUSYEAR}, 3, 4},
    {ColRepCR::COL_BUDGET_DIFF_PREVYEAR, QT_TRANSLATE_NOOP("ColonnaReport", "± Previous Year - Budget Prev.Year"),
     ColRepCR::GR2_BUDGET, QT_TRANSLATE_NOOP("ColonnaReport", "± Budget"), false,
     {ColRepSR::CLASS_BUDGET_AMOUNT, ColRepSR::CLASS_PREVIOUSYEAR, ColRepSR::CLASS_DIFFERENCE}, 0, 2},
    {ColRepCR::COL_BUDGET_DIFFPERC_PREVYEAR, QT_TRANSLATE_NOOP("ColonnaReport", "%± Previous Year - Budget Prev.Year"),
     ColRepCR::GR2_BUDGET, QT_TRANSLATE_NOOP("ColonnaReport", "% Budget"), false,
     {ColRepSR::CLASS_BUDGET_PERC, ColRepSR::CLASS_PREVIOUSYEAR, ColRepSR::CLASS_DIFFERENCE}, 1, 3},
};

} // namespace

// The number of arguments decides what the first one means: with two it is the column number of
// the values, with three it is the series id. Here the series id and the offset keep their default
// of -1.
ColonnaReport::ColonnaReport(int ncdValori, bool visibileColonna)
    : ncd(ncdValori), visibile(visibileColonna)
{
}

// Leaves the column number at -1, since only the series and the offset inside it are known. Like
// the constructor above it sets no names, headings or classes; CreaColonna does that.
ColonnaReport::ColonnaReport(int serie, int incrPeriodo, bool visibileColonna)
    : idSerie(serie), ncdIncrPeriodo(incrPeriodo), visibile(visibileColonna)
{
}

// The context name must equal the one in the catalogue's QT_TRANSLATE_NOOP marks, or the lookup
// finds nothing.
QString ColonnaReport::GetTranslation(const char *source, const LangModule *lang)
{
    if (lang)
        return lang->translate("ColonnaReport", source, nullptr);
    // Qt gives back the source text when no translation is installed, so the catalogue's English
    // names then show as they are.
    return QCoreApplication::translate("ColonnaReport", source);
}

// Works from the general to the particular: common settings first, then the class for the block,
// then the text column or the catalogue row, which overwrites part of them. An identifier found in
// neither place keeps an empty name, an empty kind and the offset -1, and the caller gets no other
// sign of it.
ColonnaReport ColonnaReport::CreaColonna(const QString &id, const QString &gr, const LangModule *lang,
                                         bool visibileColonna)
{
    ColonnaReport c;
    c.visibile = visibileColonna;
    c.idColonna = id;
    c.grColonna = gr;
    c.stampaSoloTotale = false;
    // The identifier goes in first, so a style rule can address this one column; the broader
    // classes follow it.
    c.listaClassi << id;
    c.intestazione1 = QLatin1String(INTESTAZIONE_NOMECOLONNA);
    c.intestazione2 = QLatin1String(INTESTAZIONE_NESSUNA);
    c.intestazione3 = QLatin1String(INTESTAZIONE_PERIODO);
    const bool balance = gr == QLatin1String(GR_BALANCE);
    // A balance is a state at a date and profit and loss covers a span of time, hence two classes.
    // Other blocks, such as the notes, get neither.
    if (balance)
        c.listaClassi << QLatin1String(ColRepSR::CLASS_INSTANT);
    else if (gr == QLatin1String(GR_PL))
        c.listaClassi << QLatin1String(ColRepSR::CLASS_DURATION);

    // Text columns are recognised by prefix because their names come from the tables and cannot be
    // listed in the catalogue. "TEXT_COLUMN::Notes" gives the name "Notes" and keeps the whole
    // identifier as its class; the bare prefix, with nothing after it, is used as the name itself.
    // There is no period heading, and the offset stays at -1.
    if (id.startsWith(QLatin1String(COL_TEXT))) {
        const QString rest = id.mid(int(qstrlen(COL_TEXT)));
        c.nomeColonna = rest.isEmpty() ? id : rest;
        c.gr2Colonna = QLatin1String(GR2_COLTEXT);
        c.visualizzaTestoPeriodo = false;
        c.intestazione3 = QLatin1String(INTESTAZIONE_NESSUNA);
        return c;
    }
    for (const ColRepCatalogo &e : colRepCatalogo) {
        if (id != QLatin1String(e.id))
            continue;
        c.nomeColonna = GetTranslation(e.nome, lang);
        c.gr2Colonna = QLatin1String(e.gr2);
        // Replaces the "<columnname>" marker set above: a catalogue column shows its short heading
        // or leaves the line out, and its full name stays in nomeColonna. The current amount, with
        // no short heading, is therefore headed by its period alone.
        c.intestazione1 = e.intestazione ? GetTranslation(e.intestazione, lang)
                                         : QString(QLatin1String(INTESTAZIONE_NESSUNA));
        if (!e.righaPeriodo) {
            c.visualizzaTestoPeriodo = false;
            c.intestazione3 = QLatin1String(INTESTAZIONE_NESSUNA);
        }
        for (const char *classe : e.classi) {
            if (classe)
                c.listaClassi << QLatin1String(classe);
        }
        // The one place where the block changes what a column shows. "ACTUAL" gets 3, the end
        // balance, in the balance block and 4, the movement, in the profit and loss or notes
        // block; "ACTUAL_DIFF_PREVPERIOD" gets 0 or 2 in the same way.
        c.ncdIncrPeriodo = balance ? e.incrBalance : e.incrAltro;
        break;
    }
    return c;
}

bool ColonnaReport::IsColoreValido(const QString &colore)
{
    // The length is tested first, so an empty text is refused before its first character is read.
    // "#1aF" and "#11aaFF" pass this test; "red" and "#12345" fail it.
    if ((colore.size() != 4 && colore.size() != 7) || colore.at(0) != QLatin1Char('#'))
        return false;
    for (int i = 1; i < colore.size(); ++i) {
        const QChar c = colore.at(i);
        // The ranges are spelled out because QChar::isDigit would also accept the digits of other
        // scripts, which are no CSS colour.
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

// Reads on top of the values the object already has, so what an older or shorter element lacks
// keeps its current value. The class list grows instead: on a column made by CreaColonna, or on a
// second read, classes appear twice. Start from a default column to get just the stored list.
void ColonnaReport::FromXml(const QDomNode &node)
{
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QStringLiteral("colonna"));
    if (from.isNull())
        return;
    XmlSerialiser::XmlToQString(from, QStringLiteral("idColonna"), idColonna);
    XmlSerialiser::XmlToQString(from, QStringLiteral("grColonna"), grColonna);
    XmlSerialiser::XmlToQString(from, QStringLiteral("gr2Colonna"), gr2Colonna);
    XmlSerialiser::XmlToi(from, QStringLiteral("idSerie"), idSerie);
    XmlSerialiser::XmlToi(from, QStringLiteral("ncd"), ncd);
    XmlSerialiser::XmlToi(from, QStringLiteral("ncdIncrPeriodo"), ncdIncrPeriodo);
    XmlSerialiser::XmlToBool(from, QStringLiteral("visibile"), visibile);
    XmlSerialiser::XmlToBool(from, QStringLiteral("visualizzaTestoPeriodo"), visualizzaTestoPeriodo);
    XmlSerialiser::XmlToBool(from, QStringLiteral("stampaSoloTotale"), stampaSoloTotale);
    XmlSerialiser::XmlToQString(from, QStringLiteral("nomeColonna"), nomeColonna);
    XmlSerialiser::XmlToQString(from, QStringLiteral("intestazione1"), intestazione1);
    XmlSerialiser::XmlToQString(from, QStringLiteral("intestazione2"), intestazione2);
    XmlSerialiser::XmlToQString(from, QStringLiteral("intestazione3"), intestazione3);
    XmlSerialiser::XmlToQString(from, QStringLiteral("intestazionePeriodo"), intestazionePeriodo);
    // The colours end up in the style rules of printed and exported
    // statements: anything but a plain hexadecimal colour is dropped.
    XmlSerialiser::XmlToQString(from, QStringLiteral("coloreSfondo"), coloreSfondo);
    // The test runs on the field, not on the element, so a malformed colour set earlier is cleared
    // too when the element is absent. An empty colour fails the test as well and simply stays
    // empty.
    if (!IsColoreValido(coloreSfondo))
        coloreSfondo.clear();
    XmlSerialiser::XmlToQString(from, QStringLiteral("coloreTesto"), coloreTesto);
    if (!IsColoreValido(coloreTesto))
        coloreTesto.clear();
    const QDomElement classi = from.firstChildElement(QStringLiteral("listaClassi"));
    // A missing list gives a null element, whose first child is null too, so the loop does not
    // run. The tag of the children is not checked, only that their text is not empty.
    for (QDomElement e = classi.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString classe = e.text();
        if (!classe.isEmpty())
            listaClassi << classe;
    }
}

// The element belongs to the document given but is not inserted in it; the caller must append it
// where it should go.
QDomElement ColonnaReport::ToXml(QDomDocument &doc) const
{
    QDomElement e = doc.createElement(QStringLiteral("colonna"));
    XmlSerialiser::StringToXml(QStringLiteral("idColonna"), idColonna, e);
    XmlSerialiser::StringToXml(QStringLiteral("grColonna"), grColonna, e);
    XmlSerialiser::StringToXml(QStringLiteral("gr2Colonna"), gr2Colonna, e);
    XmlSerialiser::liToXml(QStringLiteral("idSerie"), idSerie, e);
    XmlSerialiser::liToXml(QStringLiteral("ncd"), ncd, e);
    XmlSerialiser::liToXml(QStringLiteral("ncdIncrPeriodo"), ncdIncrPeriodo, e);
    XmlSerialiser::BoolToXml(QStringLiteral("visibile"), visibile, e);
    XmlSerialiser::BoolToXml(QStringLiteral("visualizzaTestoPeriodo"), visualizzaTestoPeriodo, e);
    XmlSerialiser::BoolToXml(QStringLiteral("stampaSoloTotale"), stampaSoloTotale, e);
    XmlSerialiser::StringToXml(QStringLiteral("nomeColonna"), nomeColonna, e);
    XmlSerialiser::StringToXml(QStringLiteral("intestazione1"), intestazione1, e);
    XmlSerialiser::StringToXml(QStringLiteral("intestazione2"), intestazione2, e);
    XmlSerialiser::StringToXml(QStringLiteral("intestazione3"), intestazione3, e);
    XmlSerialiser::StringToXml(QStringLiteral("intestazionePeriodo"), intestazionePeriodo, e);
    XmlSerialiser::StringToXml(QStringLiteral("coloreSfondo"), coloreSfondo, e);
    XmlSerialiser::StringToXml(QStringLiteral("coloreTesto"), coloreTesto, e);
    // The classes get a node of their own, in list order, because FromXml takes every child of
    // that node as a class.
    QDomElement classi = XmlSerialiser::CreateNode(QStringLiteral("listaClassi"), QString(), e);
    for (const QString &classe : listaClassi)
        XmlSerialiser::StringToXml(QStringLiteral("classe"), classe, classi);
    return e;
}

QDomNode ColonnaReport::ToXml() const
{
    // The overload takes a non-const reference and so needs a named variable. QDomDocument is a
    // shared handle: copying it does not copy the document.
    QDomDocument own = XmlSerialiser::ThreadDoc(QStringLiteral("ColonnaReport"));
    return ToXml(own);
}
