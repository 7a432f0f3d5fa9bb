/*
 * Turns a report item into a row of formatted cells, and a section into a table with its headings.
 * StampaRiga walks the column list and sends each visible column down one of three routes,
 * virtual, text or series, which end in a plain, amount or percentage cell. FinisciCella then puts
 * classes and test name on the cell, so the cell must already hang in its row by then.
 * SetListaColonne has to come before printing, since a row without columns stays empty. An empty
 * amount or percentage counts as zero, and its look is decided by GetStringaImportoZero.
 */
#include "zelapp/periodseries/reportdatiserie.h"

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/crealistaserie_parametri.h"
#include "zelapp/reportlayout/datistilereport.h"
#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/reportlayout/parametrireport.h"

namespace {
// A series column listed neither here nor in kDiffPercentages is printed as an amount, so a new
// percentage column has to be entered in one of the two.
const char *const kRowPercentages[] = {"ACTUAL_ROWPERCENTAGE", "ACTUAL_OPENING_ROWPERCENTAGE",
                                       "ACTUAL_PREVPERIOD_ROWPERCENTAGE", "ACTUAL_PREVYEAR_ROWPERCENTAGE",
                                       "ACTUAL_PREV2YEARS_ROWPERCENTAGE"};
// These percentages change sign together with the amounts when a row is inverted; the ones in
// kRowPercentages keep the stored sign.
const char *const kDiffPercentages[] = {"ACTUAL_DIFFPERC_PREVPERIOD",          "ACTUAL_DIFFPERC_PREVYEAR",
                                        "ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS", "BUDGET_DIFFPERC_ACTUAL",
                                        "BUDGET_DIFFPERC_PREVPERIOD",          "BUDGET_DIFFPERC_PREVYEAR"};

// The array length is deduced from the argument, so entries can be added to a list without
// touching a count. The comparison is exact and case-sensitive.
template <size_t N>
bool rdsIn(const QString &id, const char *const (&list)[N])
{
    for (const char *s : list) {
        if (id == QLatin1String(s))
            return true;
    }
    return false;
}

// Keeps test names distinct when the same column occurs in several series: ACTUAL_ROWPERCENTAGE in
// series 3 gives "ACTUAL_ROWPERCENTAGE_3".
QString rdsIdSerie(const ColonnaReport &c)
{
    return c.idColonna + QLatin1Char('_') + QString::number(c.idSerie);
}

} // namespace

bool ReportDatiSerie::IsColonnaPercentualeRiga(const QString &idColonna)
{
    return rdsIn(idColonna, kRowPercentages);
}

bool ReportDatiSerie::IsColonnaPercentualeDifferenza(const QString &idColonna)
{
    return rdsIn(idColonna, kDiffPercentages);
}

CStringW ReportDatiSerie::ImportoInvertito(const QString &value, bool inverti)
{
    CStringW v(value);
    // An empty text is left empty, so that StampaImporto and StampaPercentuale still recognise it
    // as zero.
    if (inverti && !v.isEmpty())
        v.ImportoInvertiSegno();
    return v;
}

// Takes over the clean-up of a cell that no row owns. After this call the caller must not use the
// pointer again unless the cell had a parent, because an unattached cell is deleted here.
void ReportDatiSerie::FinisciCella(Report::TableCellNode *cell, const ColonnaReport &c, const QString &testNode)
{
    if (!cell)
        return;
    if (!cell->GetParent()) {
        delete cell;
        return;
    }
    cell->AddClass(c.listaClassi);
    cell->SetAttrTestNode(testNode);
}

ReportDatiSerie::ReportDatiSerie(ContBase *cont, DatiStileReport &stile, CreaListaSerie_Parametri &suddivisione)
    : m_cont(cont)
    , m_stile(stile)
    , m_suddivisione(suddivisione)
{
}

// The item is dereferenced without a check, so callers must rule out null first, as
// GetNumeroColonneDescription does.
bool ReportDatiSerie::rigaConContoStampato(IReportItem *item) const
{
    const int row = item->NrRiga();
    if (RigaConto(row))
        return true;
    const ParametriReport *p = item->Parametri();
    return RigaGruppo(row) && p && p->GruppoParificatoAConto().IsDefinedTrue();
}

// Looks for the account column directly followed by the description column. With the account at
// index 3 and the description at 4, a row that prints no account number gets 2, while an account
// row gets 1. If either column is missing, or they are not neighbours in that order, the answer is
// 1.
int ReportDatiSerie::GetNumeroColonneDescription(IReportItem *item) const
{
    int a = -1;
    int b = -1;
    for (int i = 0; i < m_colonne.count(); ++i) {
        if (m_colonne.at(i).idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNT))
            a = i;
        else if (m_colonne.at(i).idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION))
            b = i;
    }
    if (a < 0 || b < 0 || b != a + 1 || !item)
        return 1;
    return rigaConContoStampato(item) ? 1 : 2;
}

// An account row shows its number, and a group row shows its group only if its options equate it
// with an account. Other rows, and a null item, get a blank cell without the "accountnr" class.
// The caller owns the cell until it is added to a row.
Report::TableCellNode *ReportDatiSerie::GetContoRiga(IReportItem *item) const
{
    const int row = item ? item->NrRiga() : -1;
    if (item && RigaConto(row))
        return new Report::TableCellNode(GetConto(row), QStringLiteral("accountnr"), 1);
    if (item && RigaGruppo(row)) {
        const ParametriReport *p = item->Parametri();
        const bool comeConto = p && p->GruppoParificatoAConto().IsDefinedTrue();
        return new Report::TableCellNode(comeConto ? GetGruppo(row) : QString(), QStringLiteral("accountnr"), 1);
    }
    return new Report::TableCellNode(QString(), 1);
}

// Unlike GetContoRiga, this shows the group of a group row whatever the row's options say.
Report::TableCellNode *ReportDatiSerie::GetContoGruppoRiga(IReportItem *item) const
{
    const int row = item ? item->NrRiga() : -1;
    QString text;
    if (item && RigaConto(row))
        text = GetConto(row);
    else if (item && RigaGruppo(row))
        text = GetGruppo(row);
    return new Report::TableCellNode(text, QStringLiteral("accountnr"), 1);
}

QString ReportDatiSerie::GetDivisaRiga(IReportItem *item) const
{
    if (!item || !RigaConto(item->NrRiga()))
        return QString();
    return GetDivisa(item->NrRiga());
}

Report::INode *ReportDatiSerie::StampaRiga(Report::INode *parent, IReportItem *item, bool inverti, int) const
{
    auto *rowNode = new Report::TableRowNode();
    // The row is attached before the checks below, so an item without usable data still leaves a
    // styled row without cells in the parent.
    if (parent)
        parent->AddChild(rowNode);
    StampaStileRiga(rowNode, item);
    ZDTabDati *table = GetTabDati();
    if (!item || !table || !table->GetZelCartella())
        return rowNode;

    const int r = item->NrRiga();
    // The same span steers two columns: at 2 the account cell is left out and the description cell
    // is made two columns wide, at 1 both are printed. Changing one without the other would shift
    // the cells after them.
    const int span = GetNumeroColonneDescription(item);
    // Series values are printed for group and account rows only; other rows get blank cells that
    // keep the columns aligned.
    const bool rigaImporti = RigaGruppo(r) || RigaConto(r);
    const QString divisaBase = m_cont ? m_cont->GetDatiBaseConta().DivisaBase : QString();

    for (const ColonnaReport &c : m_colonne) {
        if (!c.visibile)
            continue;
        if (c.gr2Colonna == QLatin1String(ColonnaReport::GR2_COLVIRTUAL)) {
            Report::TableCellNode *cell = nullptr;
            if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNT)) {
                if (span == 1)
                    cell = GetContoRiga(item);
            } else if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNTGROUP)) {
                cell = GetContoGruppoRiga(item);
            } else if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION)) {
                cell = new Report::TableCellNode(item->Descrizione(), quint16(span));
            } else if (c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_CURRENCY)) {
                QString divisa = GetDivisaRiga(item);
                // The currency of an account kept in the base currency is blanked unless the style
                // asks for it. With base CHF, a CHF account shows nothing and a EUR account shows
                // EUR.
                if (divisa == divisaBase && !m_stile.visualizzaImportiDivisaBase)
                    divisa.clear();
                cell = new Report::TableCellNode(divisa, QStringLiteral("description"), 1);
            }
            if (cell) {
                // The cell must join the row before FinisciCella runs, which would otherwise
                // delete it as unattached.
                rowNode->AddChild(cell);
                FinisciCella(cell, c, c.idColonna);
            }
            continue;
        }
        if (c.gr2Colonna == QLatin1String(ColonnaReport::GR2_COLTEXT)) {
            TipoColonna colonna;
            if (!table->GetColonnaList().NcdGetColonna(c.ncd, colonna))
                continue;
            const QString value = GetDati(r, c.ncd);
            const qint32 tipo = colonna.defCampo.tipoValore;
            // Numbers and amounts in text columns share the amount formatting; other types are
            // converted with the column's own format and the document's current language.
            if (tipo != TVC_Numero && tipo != TVC_Importo) {
                const QString out =
                    colonna.defCampo.ConvertiPerOutput(value, colonna.formato, table->GetZelCartella()->LangCurrent());
                auto *cell = new Report::TableCellNode(out, QStringLiteral("description"), 1);
                rowNode->AddChild(cell);
                FinisciCella(cell, c, c.idColonna);
            } else {
                // Only true amounts follow the inversion. A plain number keeps its sign even
                // though it is printed by the same method.
                const CStringW amount = ImportoInvertito(value, inverti && tipo == TVC_Importo);
                FinisciCella(StampaImporto(rowNode, amount), c, c.idColonna);
            }
            continue;
        }
        // Series columns.
        const QString value = GetDati(r, c.ncd);
        Report::TableCellNode *cell = nullptr;
        if (IsColonnaPercentualeRiga(c.idColonna) || IsColonnaPercentualeDifferenza(c.idColonna)) {
            // On an inverted row a stored difference of "-12.5" becomes positive, while a row
            // percentage of "-12.5" stays negative.
            const bool turn = inverti && IsColonnaPercentualeDifferenza(c.idColonna);
            if (rigaImporti) {
                cell = StampaPercentuale(rowNode, ImportoInvertito(value, turn));
            } else {
                cell = new Report::TableCellNode(QString(), 1);
                rowNode->AddChild(cell);
            }
        } else {
            CStringW amount;
            // The foreign currency amount is filled in for accounts whose currency differs from
            // the base currency, or for all rows if the style shows base currency amounts.
            // Otherwise it stays empty and StampaImporto treats it as zero. Group rows have no
            // currency here, so they depend on the style setting alone.
            if (c.idColonna == QLatin1String(ColonnaReport::COL_ACTUAL_FOREIGNCURRENCY)) {
                const QString divisa = GetDivisaRiga(item);
                if (m_stile.visualizzaImportiDivisaBase || (!divisa.isEmpty() && divisa != divisaBase))
                    amount = ImportoInvertito(value, inverti);
            } else {
                amount = ImportoInvertito(value, inverti);
            }
            if (rigaImporti) {
                cell = StampaImporto(rowNode, amount);
            } else {
                cell = new Report::TableCellNode(QString(), 1);
                rowNode->AddChild(cell);
            }
        }
        // Without an accounting, StampaImporto returns an amount cell outside the row, and this
        // call disposes of it.
        FinisciCella(cell, c, rdsIdSerie(c));
    }
    return rowNode;
}

Report::INode *ReportDatiSerie::StampaIntestazione(Report::INode *parent, IReportItem *item, int level) const
{
    auto *tableNode = new Report::TableNode();
    if (parent)
        parent->AddChild(tableNode);
    // Without table data the caller gets a table node that has neither columns nor header rows.
    if (!GetTabDati())
        return tableNode;
    const ParametriReport *options = item ? item->Parametri() : nullptr;
    if (options)
        tableNode->SetAttrTestSection(options->GetStruttura());
    for (const ColonnaReport &c : m_colonne) {
        if (c.visibile)
            tableNode->AddColumn(QString())->AddClass(c.listaClassi);
    }

    // A missing options object does not suppress the description row; only an explicit exclusion
    // does, or a missing item.
    if (item && !(options && options->EscludiRiga().IsDefinedTrue())) {
        auto *first = new Report::TableRowNode();
        first->SetAttrTestSection(QStringLiteral("header"));
        Report::TableCellNode *cell =
            first->AddCell(item->Descrizione(), QStringLiteral("description"), quint16(m_colonne.count()));
        cell->SetOutline(level);
        cell->SetAttrTestNode(QStringLiteral("descr"));
        cell->AddClass(QStringLiteral("thead-firstrow"));
        tableNode->AddHeaderRow(first);
    }

    auto *second = new Report::TableRowNode();
    second->SetAttrTestSection(QStringLiteral("th"));
    for (const ColonnaReport &c : m_colonne) {
        if (!c.visibile)
            continue;
        Report::TableCellNode *cell = second->AddCell();
        // Each heading line is either literal text or one of three markers: one skips the line,
        // the others are replaced by the column's name or its period heading. Paragraphs keep the
        // order of the three lines.
        for (const QString *line : {&c.intestazione1, &c.intestazione2, &c.intestazione3}) {
            if (*line == QLatin1String(ColonnaReport::INTESTAZIONE_NESSUNA))
                continue;
            if (*line == QLatin1String(ColonnaReport::INTESTAZIONE_NOMECOLONNA))
                cell->AddParagraph(c.nomeColonna);
            else if (*line == QLatin1String(ColonnaReport::INTESTAZIONE_PERIODO))
                cell->AddParagraph(c.intestazionePeriodo);
            else
                cell->AddParagraph(*line);
        }
        // The setting picks the segment's code (0), description (1) or alternative text (2). With
        // another value the text stays empty and no paragraph is added.
        QString segmento;
        switch (m_suddivisione.intestazioneSegmenti) {
        case 0:
            segmento = c.intestazioneSegmentoCodice;
            break;
        case 1:
            segmento = c.intestazioneSegmentoDescrizione;
            break;
        case 2:
            segmento = c.intestazioneSegmentoTestoAlt;
            break;
        default:
            break;
        }
        if (!segmento.isEmpty())
            cell->AddParagraph(segmento);
        cell->AddClass(c.listaClassi);
        cell->AddClass(QStringLiteral("thead_row"));
        cell->SetAttrTestNode(rdsIdSerie(c));
    }
    tableNode->AddHeaderRow(second);
    return tableNode;
}

QString ReportDatiSerie::GetStringaImportoZero() const
{
    ZelCartella *doc = m_cont ? m_cont->GetZelCartella() : nullptr;
    if (!doc || !m_stile.visualizzaImportiZero || m_stile.csFormatoZero.isEmpty())
        return QString();
    // Any format other than "0.00" is returned literally, so "-" prints a dash. "0.00" acts as a
    // pattern that follows the document's decimals and the cents setting.
    if (m_stile.csFormatoZero != QLatin1String("0.00"))
        return m_stile.csFormatoZero;
    const int d = doc->GetArrotonda().GetDecimals();
    if (!m_stile.visualizzaCentesimi || d <= 0)
        return QStringLiteral("0");
    // The zero is built in stored form with a decimal point and then converted for display: 2
    // decimals start from "0.00", 3 from "0.000".
    CStringW zero(QStringLiteral("0.") + QString(d, QLatin1Char('0')));
    zero.ConvSNumToIntImporto();
    return zero.toString();
}

Report::TableCellNode *ReportDatiSerie::StampaImporto(Report::INode *rowNode, const CStringW &amount) const
{
    auto *cell = new Report::TableCellNode(QString(), QStringLiteral("amount"), 1);
    ZelCartella *doc = m_cont ? m_cont->GetZelCartella() : nullptr;
    if (!m_cont)
        return cell;
    // The test is on empty text, not on the value, so a stored "0.00" goes through the normal
    // formatting below.
    if (amount.isEmpty()) {
        cell->SetText(GetStringaImportoZero());
        cell->AddClass(QStringLiteral("zero"));
        if (rowNode)
            rowNode->AddChild(cell);
        return cell;
    }
    // An accounting without a document falls back to two decimals, rounded half up.
    const CArrotonda arrotonda = doc ? doc->GetArrotonda() : CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    CStringW text = amount;
    bool centesimi = m_stile.visualizzaCentesimi;
    if (m_stile.dividiPerMille) {
        // The division works on the stored text and has to precede the display conversion:
        // "1234567.00" becomes 1234.567 before rounding. Cents are then switched off whatever the
        // style says.
        text.ConvFromNum(amount.ConvToDecimal() / CDecimal(1000), arrotonda);
        centesimi = false;
    }
    if (centesimi)
        text.ConvSNumToIntImporto();
    else
        text.ConvSNumToIntImporto(QStringLiteral("0."), arrotonda);
    // The sign is read from the converted text, after any division and rounding. The first cell
    // was never attached to a row, so it must be freed before StampaImportoNegativo builds its
    // replacement.
    if (text.ImportoGetSign() < 0) {
        delete cell;
        return StampaImportoNegativo(rowNode, text);
    }
    cell->SetText(text.toString());
    if (rowNode)
        rowNode->AddChild(cell);
    return cell;
}

Report::TableCellNode *ReportDatiSerie::StampaImportoNegativo(Report::INode *rowNode, const CStringW &amount) const
{
    auto *cell = new Report::TableCellNode(1);
    if (!m_cont || amount.ImportoGetSign() >= 0)
        return cell;
    cell->AddClass(QStringLiteral("amount"));
    cell->AddClass(QStringLiteral("negative"));
    if (m_stile.visualizzaInRossoNegativi)
        cell->AddClass(QStringLiteral("red"));
    // Drops the leading minus, so the amount must already be in display form with its sign in
    // front. From "-250.00" the formats give "-250.00", "(250.00)" or "250.00-".
    const QString a = amount.toString().mid(1);
    const QString &format = m_stile.csFormatoNumeroNegativo;
    QString text;
    if (format == QLatin1String("-100.00"))
        text = QLatin1Char('-') + a;
    else if (format == QLatin1String("(100.00)"))
        text = QLatin1Char('(') + a + QLatin1Char(')');
    else if (format == QLatin1String("100.00-"))
        text = a + QLatin1Char('-');
    cell->SetText(text);
    if (rowNode)
        rowNode->AddChild(cell);
    return cell;
}

Report::TableCellNode *ReportDatiSerie::StampaPercentuale(Report::INode *rowNode, const CStringW &value) const
{
    auto *cell = new Report::TableCellNode(QString(), QStringLiteral("percentage"), 1);
    // Percentages use one decimal whatever the document's decimals are, with the default rounding
    // type.
    const CArrotonda unDecimale(1, CArrotonda().roundingType);
    if (!value.isEmpty()) {
        CStringW text;
        text.ConvFromNum(value.ConvToDecimal(), unDecimale, true);
        // The sign is taken from the rounded number, before the text is converted for display.
        const bool negativo = text.ImportoGetSign() < 0;
        text.ConvSNumToIntNum();
        cell->SetText(text.toString() + QLatin1Char('%'));
        if (negativo) {
            cell->AddClass(QStringLiteral("negative"));
            if (m_stile.visualizzaInRossoNegativi)
                cell->AddClass(QStringLiteral("red"));
        }
    } else {
        QString text = GetStringaImportoZero();
        // A zero text such as "0" or "0.00" is replaced by a one-decimal zero with a percent sign.
        // A text like "-" is kept as it is, and an empty one leaves the cell blank.
        if (text.startsWith(QLatin1Char('0'))) {
            CStringW zero;
            zero.ConvFromNum(CDecimal(0), unDecimale, true);
            zero.ConvSNumToIntNum();
            text = zero.toString() + QLatin1Char('%');
        }
        cell->SetText(text);
        cell->AddClass(QStringLiteral("zero"));
    }
    if (rowNode)
        rowNode->AddChild(cell);
    return cell;
}

// One used column is enough. Hidden columns count too, as visibility is not tested.
bool ReportDatiSerie::RigaConImporti(int row) const
{
    if (!GetTabDati() || !rigaValida(row))
        return false;
    const TipoRiga &riga = GetTabDati()->GetRigaList()->at(row);
    for (const ColonnaReport &c : m_colonne) {
        if (riga.IsCampoDatiUsed(c.ncd, c.ncd, c.ncd))
            return true;
    }
    return false;
}

// Searches the columns of the table itself, not the report's column list, so the result does not
// depend on which columns are printed. A part may occur anywhere in the XML name: "Debit_" matches
// "Debit_1".
bool ReportDatiSerie::rigaConColonnaXml(int row, std::initializer_list<const char *> parti) const
{
    if (!GetTabDati() || !rigaValida(row))
        return false;
    const TipoRiga &riga = GetTabDati()->GetRigaList()->at(row);
    const ColonnaList &colonne = GetTabDati()->GetColonnaList();
    for (int i = 0; i < colonne.count(); ++i) {
        const TipoColonna &c = colonne.at(i);
        const QString nome = c.GetNomeCampoXML();
        bool match = false;
        for (const char *p : parti)
            match = match || nome.contains(QLatin1String(p));
        if (match && riga.IsCampoDatiUsed(c.nrCampoDati, c.nrCampoDati, c.nrCampoDati))
            return true;
    }
    return false;
}

// A debit or a credit is sufficient; the two are not compared, so movements that cancel each other
// out still count.
bool ReportDatiSerie::RigaConMovimenti(int row) const
{
    return rigaConColonnaXml(row, {"Debit_", "Credit_"});
}

bool ReportDatiSerie::RigaConSaldi(int row) const
{
    return rigaConColonnaXml(row, {"Balance_"});
}

// Prints texts as GetDati returns them, without number formatting, zero text or sign inversion.
// Columns other than the description are read by column number, including virtual ones.
Report::INode *ReportDatiSerieNote::StampaRiga(Report::INode *parent, IReportItem *item, bool, int) const
{
    auto *rowNode = new Report::TableRowNode();
    if (parent)
        parent->AddChild(rowNode);
    StampaStileRiga(rowNode, item);
    ZDTabDati *table = GetTabDati();
    if (!item || !table || !table->GetZelCartella())
        return rowNode;
    const int r = item->NrRiga();
    for (const ColonnaReport &c : m_colonne) {
        if (!c.visibile)
            continue;
        const QString text = c.idColonna == QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION) ? item->Descrizione()
                                                                                                  : GetDati(r, c.ncd);
        auto *cell = new Report::TableCellNode(text, 1);
        rowNode->AddChild(cell);
        FinisciCella(cell, c, c.idColonna);
    }
    return rowNode;
}
