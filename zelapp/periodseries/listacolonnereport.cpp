/*
 * Keeps a statement's columns in printing order and edits them by identifier and block. A constant
 * catalogue serves twice: it supplies the full choice of columns, and its row order decides where
 * an added column goes. ColonnaAggiungi first looks for the column with trova, then asks
 * ColonnaCercaPrecedente for the nearest listed catalogue neighbour and inserts behind it. No
 * method needs the list to be sorted, so an order read from XML is taken as it stands.
 */
#include "zelapp/periodseries/listacolonnereport.h"

#include "system/xmlserialiser.h"

namespace {

using LcrCR = ColonnaReport;

// The complete catalogue in order; the currency entries are left out
// without the currency flag.
struct LcrVoce
{
    const char *gr;
    const char *id;
    bool visibile;
    // Looked at only when the complete list is built; the predecessor search counts these rows in
    // either case.
    bool divisa;
};

// Row order is a placement rule: moving a row changes both the complete list and the spot where
// ColonnaAggiungi puts a new column. The blocks differ in order: budget follows the actual amount
// and its percentage in profit and loss, but comes after the previous-year columns in the balance
// block.
const LcrVoce lcrCatalogo[] = {
    {LcrCR::GR_BALANCE, LcrCR::COL_VIRTUAL_ACCOUNT, true, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_VIRTUAL_ACCOUNTGROUP, false, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_VIRTUAL_DESCRIPTION, true, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_VIRTUAL_CURRENCY, true, true},
    {LcrCR::GR_BALANCE, LcrCR::COL_ACTUAL_FOREIGNCURRENCY, true, true},
    {LcrCR::GR_BALANCE, LcrCR::COL_ACTUAL, true, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_ACTUAL_ROWPERCENTAGE, true, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_ACTUAL_OPENING, true, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_ACTUAL_OPENING_ROWPERCENTAGE, false, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_ACTUAL_PREVPERIOD, true, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_ACTUAL_PREVPERIOD_ROWPERCENTAGE, true, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_ACTUAL_DIFF_PREVPERIOD, false, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_ACTUAL_DIFFPERC_PREVPERIOD, false, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_ACTUAL_PREVYEAR, true, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_ACTUAL_PREVYEAR_ROWPERCENTAGE, true, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_ACTUAL_DIFF_PREVYEAR, false, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_ACTUAL_DIFFPERC_PREVYEAR, false, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_BUDGET, true, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_BUDGET_DIFF_ACTUAL, false, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_BUDGET_DIFFPERC_ACTUAL, false, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_BUDGET_PREVPERIOD, true, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_BUDGET_DIFF_PREVPERIOD, false, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_BUDGET_DIFFPERC_PREVPERIOD, false, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_BUDGET_PREVYEAR, true, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_BUDGET_DIFF_PREVYEAR, false, false},
    {LcrCR::GR_BALANCE, LcrCR::COL_BUDGET_DIFFPERC_PREVYEAR, false, false},
    {LcrCR::GR_PL, LcrCR::COL_VIRTUAL_ACCOUNT, true, false},
    {LcrCR::GR_PL, LcrCR::COL_VIRTUAL_ACCOUNTGROUP, false, false},
    {LcrCR::GR_PL, LcrCR::COL_VIRTUAL_DESCRIPTION, true, false},
    {LcrCR::GR_PL, LcrCR::COL_ACTUAL, true, false},
    {LcrCR::GR_PL, LcrCR::COL_ACTUAL_ROWPERCENTAGE, true, false},
    {LcrCR::GR_PL, LcrCR::COL_BUDGET, true, false},
    {LcrCR::GR_PL, LcrCR::COL_BUDGET_DIFF_ACTUAL, false, false},
    {LcrCR::GR_PL, LcrCR::COL_BUDGET_DIFFPERC_ACTUAL, false, false},
    {LcrCR::GR_PL, LcrCR::COL_ACTUAL_PREVPERIOD, true, false},
    {LcrCR::GR_PL, LcrCR::COL_ACTUAL_PREVPERIOD_ROWPERCENTAGE, true, false},
    {LcrCR::GR_PL, LcrCR::COL_ACTUAL_DIFF_PREVPERIOD, false, false},
    {LcrCR::GR_PL, LcrCR::COL_ACTUAL_DIFFPERC_PREVPERIOD, false, false},
    {LcrCR::GR_PL, LcrCR::COL_BUDGET_PREVPERIOD, true, false},
    {LcrCR::GR_PL, LcrCR::COL_BUDGET_DIFF_PREVPERIOD, false, false},
    {LcrCR::GR_PL, LcrCR::COL_BUDGET_DIFFPERC_PREVPERIOD, false, false},
    {LcrCR::GR_PL, LcrCR::COL_ACTUAL_PREVYEAR, true, false},
    {LcrCR::GR_PL, LcrCR::COL_ACTUAL_PREVYEAR_ROWPERCENTAGE, true, false},
    {LcrCR::GR_PL, LcrCR::COL_ACTUAL_DIFF_PREVYEAR, false, false},
    {LcrCR::GR_PL, LcrCR::COL_ACTUAL_DIFFPERC_PREVYEAR, false, false},
    {LcrCR::GR_PL, LcrCR::COL_BUDGET_PREVYEAR, true, false},
    {LcrCR::GR_PL, LcrCR::COL_BUDGET_DIFF_PREVYEAR, false, false},
    {LcrCR::GR_PL, LcrCR::COL_BUDGET_DIFFPERC_PREVYEAR, false, false},
    {LcrCR::GR_PL, LcrCR::COL_ACTUAL_YTD, true, false},
    {LcrCR::GR_NOTES, LcrCR::COL_VIRTUAL_DESCRIPTION, true, false},
};

} // namespace

void ListaColonneReport::InitValues()
{
    ParametriDlgXML::InitValues();
    listaColonne.clear();
}

void ListaColonneReport::FromXml(const QDomNode &node)
{
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QStringLiteral("datiColonneReport"));
    if (from.isNull())
        return;
    // Emptied before the inner list is looked for: an element without "listaColonneReport" leaves
    // no columns, while a null node has already returned with the old ones kept.
    listaColonne.clear();
    const QDomElement lista = from.firstChildElement(QStringLiteral("listaColonneReport"));
    if (lista.isNull())
        return;
    // The siblings of the first column are columns whatever their name.
    for (QDomNode n = lista.firstChildElement(QStringLiteral("colonna")); !n.isNull(); n = n.nextSibling()) {
        ColonnaReport c;
        c.FromXml(n);
        listaColonne.append(c);
    }
}

QDomNode ListaColonneReport::ToXml() const
{
    QDomDocument own = XmlSerialiser::ThreadDoc(QStringLiteral("ListaColonneReport"));
    QDomElement dati = own.createElement(QStringLiteral("datiColonneReport"));
    QDomElement lista = own.createElement(QStringLiteral("listaColonneReport"));
    // The columns build their elements in the list's own document and are appended directly; the
    // base record's element goes in as a copy.
    for (const ColonnaReport &c : listaColonne)
        lista.appendChild(c.ToXml(own));
    dati.appendChild(lista);
    XmlSerialiser::AppendCopy(dati, ParametriDlgXML::ToXml());
    return dati;
}

// Index of the first exact match of identifier and block, or -1; the same identifier in another
// block does not count.
int ListaColonneReport::trova(const QString &id, const QString &gr) const
{
    for (int i = 0; i < listaColonne.size(); ++i) {
        if (listaColonne.at(i).idColonna == id && listaColonne.at(i).grColonna == gr)
            return i;
    }
    return -1;
}

bool ListaColonneReport::ColonnaEsiste(const QString &id, const QString &gr) const
{
    return trova(id, gr) >= 0;
}

// Scans the list itself instead of using trova: with the same pair listed twice, a hidden first
// entry must not mask a visible second one.
bool ListaColonneReport::ColonnaVisibile(const QString &id, const QString &gr) const
{
    for (const ColonnaReport &c : listaColonne) {
        if (c.idColonna == id && c.grColonna == gr && c.visibile)
            return true;
    }
    return false;
}

// One call removes one entry; when the pair is listed twice, the second stays and ColonnaEsiste
// still answers true.
bool ListaColonneReport::ColonnaElimina(const QString &id, const QString &gr)
{
    const int i = trova(id, gr);
    if (i < 0)
        return false;
    listaColonne.removeAt(i);
    return true;
}

bool ListaColonneReport::ColonnaAggiungi(const ColonnaReport &colonna)
{
    const int presente = trova(colonna.idColonna, colonna.grColonna);
    // A listed column keeps its place and its other fields; only the visibility is taken over from
    // the argument.
    if (presente >= 0) {
        if (listaColonne.at(presente).visibile == colonna.visibile)
            return false;
        listaColonne[presente].visibile = colonna.visibile;
        return true;
    }
    // The first catalogue row has no predecessor, so without this case the balance account column
    // would be appended last. The column goes to the front of the whole list, whatever its block.
    if (colonna.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNT)) {
        listaColonne.prepend(colonna);
        return true;
    }
    // With the balance columns description, actual and budget listed, adding the previous year's
    // actual walks back over unlisted rows to actual, found at index 1, and inserts at 2, before
    // budget.
    const ColonnaReport prec = ColonnaCercaPrecedente(colonna);
    if (!prec.idColonna.isEmpty()) {
        const int i = trova(prec.idColonna, prec.grColonna);
        if (i >= 0) {
            listaColonne.insert(i + 1, colonna);
            return true;
        }
    }
    // Reached by a column missing from the catalogue and by one with no earlier catalogue row
    // listed.
    listaColonne.append(colonna);
    return true;
}

// Goes by catalogue order, not by list order: if the neighbour stands elsewhere in the list, the
// new column follows it there.
ColonnaReport ListaColonneReport::ColonnaCercaPrecedente(const ColonnaReport &colonna) const
{
    ColonnaReport risultato;
    // The catalogue with the currency entries, compared without building
    // its columns.
    int pos = -1;
    const int n = int(sizeof(lcrCatalogo) / sizeof(lcrCatalogo[0]));
    for (int i = 0; i < n; ++i) {
        if (colonna.idColonna == QLatin1String(lcrCatalogo[i].id) && colonna.grColonna == QLatin1String(lcrCatalogo[i].gr)) {
            pos = i;
            break;
        }
    }
    // With pos still -1 the loop starts at -2 and does not run, leaving the result empty. The walk
    // crosses block borders, so the first profit and loss column can land behind the nearest
    // listed balance column.
    for (int i = pos - 1; i >= 0; --i) {
        const QString id = QLatin1String(lcrCatalogo[i].id);
        const QString gr = QLatin1String(lcrCatalogo[i].gr);
        if (ColonnaEsiste(id, gr)) {
            risultato.idColonna = id;
            risultato.grColonna = gr;
            break;
        }
    }
    return risultato;
}

// A fixed selection, all visible and in catalogue order. It has five columns; divisa adds two to
// the balance block and budget one to profit and loss, eight with both.
QList<ColonnaReport> ListaColonneReport::CreaListaInizialeColonne(bool divisa, bool budget, const LangModule *lang)
{
    const QString balance = QLatin1String(ColonnaReport::GR_BALANCE);
    const QString pl = QLatin1String(ColonnaReport::GR_PL);
    QList<ColonnaReport> l;
    l << ColonnaReport::CreaColonna(QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION), balance, lang, true);
    if (divisa) {
        l << ColonnaReport::CreaColonna(QLatin1String(ColonnaReport::COL_VIRTUAL_CURRENCY), balance, lang, true);
        l << ColonnaReport::CreaColonna(QLatin1String(ColonnaReport::COL_ACTUAL_FOREIGNCURRENCY), balance, lang, true);
    }
    l << ColonnaReport::CreaColonna(QLatin1String(ColonnaReport::COL_ACTUAL), balance, lang, true);
    l << ColonnaReport::CreaColonna(QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION), pl, lang, true);
    l << ColonnaReport::CreaColonna(QLatin1String(ColonnaReport::COL_ACTUAL), pl, lang, true);
    if (budget)
        l << ColonnaReport::CreaColonna(QLatin1String(ColonnaReport::COL_BUDGET), pl, lang, true);
    l << ColonnaReport::CreaColonna(QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION),
                                    QLatin1String(ColonnaReport::GR_NOTES), lang, true);
    return l;
}

// Columns that start hidden are included with their flag off, so the result is a list to choose
// from: 50 columns with divisa, 48 without.
QList<ColonnaReport> ListaColonneReport::CreaListaCompletaColonne(bool divisa, const LangModule *lang)
{
    QList<ColonnaReport> l;
    for (const LcrVoce &v : lcrCatalogo) {
        if (v.divisa && !divisa)
            continue;
        l << ColonnaReport::CreaColonna(QLatin1String(v.id), QLatin1String(v.gr), lang, v.visibile);
    }
    return l;
}
