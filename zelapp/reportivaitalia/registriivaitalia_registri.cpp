// The VAT registers of RegistriIvaItalia: the print driver (one period, or a
// whole year month by month or quarter by quarter followed by the annual
// settlement), the selection and grouping of the register rows, the sales,
// purchases and receipts register tables, their totals by rate and by code
// and the ventilation of receipts over the purchases for resale.
#include "zelapp/reportivaitalia/registriivaitalia.h"
#include "zelapp/reportivaitalia/registriivaitalia_comune.h"

#include "base/common/waittool.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cperiod.h"
#include "system/cstringconversione.h"
#include "system/cstringw.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/journalqueries/journalbaseselection.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"
#include "zelapp/reportivaitalia/reportivaitalia_text.h"

#include <QSet>

#include <functional>

namespace registriiva {

// Reads the digits right after "_L" and stops at the first other character, so "_L3_V22_L2_22"
// gives 3 whatever the rest holds. A key that is not empty but lacks the prefix, or has no
// positive number after it, counts as level 1: a row with a key is never taken for a detail row.
int livelloTotale(const TipoRiga &row)
{
    const QString key = row.CampoDatiGet(JournalBase::JCGroup);
    if (key.isEmpty())
        return 0;
    if (!key.startsWith(QLatin1String("_L")))
        return 1;
    int level = 0;
    for (int i = 2; i < key.size() && key.at(i).isDigit(); ++i)
        level = level * 10 + key.at(i).digitValue();
    return level > 0 ? level : 1;
}

// The empty check keeps a missing amount away from the sign change, so a blank cell stays blank.
// With inverti "-100.00" becomes "100.00"; without it the text passes through as it is.
QString invertito(const QString &amount, bool inverti)
{
    CStringW text(amount);
    if (inverti && !text.isEmpty())
        text.ImportoInvertiSegno();
    return text;
}

// Lets callers calculate with a column without first testing whether it holds anything.
CDecimal decimale(const QString &amount)
{
    return amount.isEmpty() ? CDecimal() : CDecimal(amount);
}

QString testoIndice(qint64 i)
{
    return i == 0 ? QString() : QString::number(i);
}

// rowClass styles the row only. The cell keeps "thead-firstrow" whatever the row's class, as in
// the rate totals table, whose title row is "thead-row".
Report::TableRowNode *rigaIntestazioneTitolo(Report::TableNode *table, const QString &rowClass, int columns,
                                             const QString &title)
{
    Report::TableRowNode *row = table->AddHeaderRow(rowClass);
    Report::TableCellNode *cell = row->AddCell(QString(), QStringLiteral("thead-firstrow"), columns);
    cell->AddParagraph(title, QString());
    return row;
}

// Without an accounting object the rounding is two decimals, half up. The ventilation figures use
// this rounding, while the register totals use arrotondamentoImporti.
CArrotonda arrotondamentoValutaBase(const ContBase *conta)
{
    return conta ? conta->GetDatiBaseConta().ArrotondaDivisaBase : CArrotonda(2, CArrotonda::ARROT_HALF_UP);
}

} // namespace registriiva

using namespace registriiva;

namespace {

using JB = JournalBase;
using EL = ElencoRegistrazioniIvaItalia;

// Values of the CD_GRIVA column by which the receipts register divides its rows: receipts to
// ventilate, receipts with totals per rate and code of their own, and the purchases for resale
// that give the ventilation its proportions.
const char *const GR_CORRISPETTIVI_VENTILARE = "C-VEN";
const char *const GR_CORRISPETTIVI_NONVENTILARE = "C-NVE";
const char *const GR_ACQUISTI_RIVENDITA = "A-IM-RI";

// The cells carry "thead-row" even when rowClass is empty, as it is for the rate totals table. The
// number of headers must equal the number of columns the caller added.
void rigaIntestazioneColonne(Report::TableNode *table, const QString &rowClass, const QStringList &headers)
{
    Report::TableRowNode *row = table->AddHeaderRow(rowClass);
    for (const QString &header : headers)
        row->AddCell(header, QStringLiteral("thead-row"));
}

// The document's amount rounding, which the journal's totals use too.
CArrotonda arrotondamentoImporti(const ContBase *conta)
{
    // The base currency's rounding is only the fallback for an accounting object without a
    // document, or for none at all.
    if (conta && conta->GetZelCartella())
        return conta->GetZelCartella()->GetArrotonda();
    return arrotondamentoValutaBase(conta);
}

// Turns a stored date into the short display form with a four-digit year. It is for cells only:
// selections and comparisons work on the stored form.
QString dataVisualizzata(const QString &date)
{
    CStringW text(date);
    text.ConvSNumToIntDate_YearThousand();
    return text;
}

} // namespace

// ---------------------------------------------------------------------------
// Driver

bool RegistriIvaItalia::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &styleSheet,
                               const QMarginsF &printerMargins)
{
    // The run writes the dates being printed into the shared options, because titles, selections
    // and row counts read parametri.periodo. This copy is put back by hand at each exit, so a new
    // return in this method has to restore it too.
    const DatiSelezionaPeriodo periodoOriginale = parametri.periodo;
    const DatiSelezionaPeriodo periodoConta = DatiSelezionaPeriodo::GetPeriodoConta(conta, false);
    bool annuale = false;
    // A specified period counts as the whole year only when both its dates equal those of the
    // accounting period. With books from 1 January to 31 December, a request for 1 January to 31
    // March is printed as one period.
    if (parametri.periodo.periodoSpecificato) {
        annuale = parametri.periodo.csPeriodo_DataInizio == periodoConta.csPeriodo_DataInizio
                  && parametri.periodo.csPeriodo_DataFine == periodoConta.csPeriodo_DataFine;
    } else {
        // An open period takes the accounting dates for the titles, but periodoSpecificato stays
        // false and annuale too. It is therefore printed in one pass, not month by month.
        parametri.periodo.csPeriodo_DataInizio = periodoConta.csPeriodo_DataInizio;
        parametri.periodo.csPeriodo_DataFine = periodoConta.csPeriodo_DataFine;
    }

    // The page header names the year of the period just set.
    if (!IniziaStampa(document, styleSheet, printerMargins)) {
        parametri.periodo = periodoOriginale;
        return false;
    }

    // The table is split by register once: every month or quarter then
    // selects from its register's rows only.
    struct Divisione
    {
        QHash<QString, RigaList> &lists;
        bool &active;
        // Runs on every way out of Stampa from here on. Clearing the map and the flag makes later
        // direct calls read the journal table again, which may have been rebuilt by then.
        ~Divisione()
        {
            lists.clear();
            active = false;
        }
    } divisione{righePerRegistro, righeDivise};
    if (const ZDTabDati *table = elencoRegistrazioni.GetTabDati()) {
        const RigaList &rows = *table->GetRigaList();
        // Rows without a register code are left out of the split, as GetListaRegistri leaves them
        // out when it reads the table itself.
        for (qint64 i = 0; i < rows.count(); ++i) {
            const QString code = rows.at(i).CampoDatiGet(EL::CD_REGISTRO);
            if (!code.isEmpty())
                righePerRegistro[code].AddRiga(rows.at(i), false);
        }
        // Set only when a table exists. Without one the flag stays false, and righeDaSelezionare
        // finds no table either and answers with its empty list.
        righeDivise = true;
    }

    // A cancel request from the progress stops the run: what is printed
    // so far is not the register the user asked for.
    bool completo = true;
    if (annuale) {
        // The year is taken from the start date alone, and the months built below all belong to
        // it.
        const int anno = CDate::GetAnno(parametri.periodo.csPeriodo_DataInizio);
        const QString versamento = datiContribuente.liqTipoVersamento;
        int mesi = 0;
        ReportIvaItaliaMsg::TextId testo = ReportIvaItaliaMsg::waitToolStampaRegistriAnnuale;
        // mesi is the length of one printed period in months. For a payment type other than "1" or
        // "3" it stays 0: no periodic registers are printed and the run goes straight to the
        // annual settlement.
        if (versamento == QLatin1String("1")) {
            mesi = 1;
        } else if (versamento == QLatin1String("3")) {
            mesi = 3;
            testo = ReportIvaItaliaMsg::waitToolStampaRegistriTrimestrale;
        }
        if (mesi > 0) {
            // With mesi = 3 there are 4 periods; for p = 2 primo is 1 + 2 * 3 = 7 and ultimo is 9,
            // so the third pass covers 1 July to 30 September. With mesi = 1 both are the same
            // month.
            const int periodi = 12 / mesi;
            WaitToolAccess progress(ReportIvaItaliaMsg(testo).translate(), periodi);
            for (int p = 0; completo && p < periodi; ++p) {
                const int primo = 1 + p * mesi;
                const int ultimo = primo + mesi - 1;
                // The last day is asked for per year and month, so February ends on the 28th or
                // 29th as the year requires. From here StampaContenuto and the titles see just
                // this month or quarter.
                parametri.periodo.SetPeriodo(CDate::CreaData(anno, primo, 1),
                                             CDate::CreaData(anno, ultimo, CDate::GetUltimoGiornoMese(anno, ultimo)));
                // A cancel request is looked at before the period is printed, so no further
                // register is started once the user has stopped the run.
                completo = !progress->CancelPending();
                // The break is added only after a period that printed something, so a month
                // without rows leaves no blank page. The last printed period gets one as well,
                // which separates it from the annual settlement.
                if (completo && StampaContenuto(document))
                    document.AddPageBreak(QString());
                // Step is skipped once completo is false. Its own false answer ends the loop in
                // the same way as a cancel request.
                completo = completo && progress->Step();
            }
            progress.Riuscito(completo);
        }
        if (completo) {
            WaitToolAccess progress(
                ReportIvaItaliaMsg(ReportIvaItaliaMsg::waitToolStampaRegistroLiquidazione).translate(), 1);
            // The loop left the options on the last month or quarter, so the period is widened
            // again before the settlement. A run cancelled earlier does not get here.
            parametri.periodo.SetPeriodoComplessivo(DatiSelezionaPeriodo::GetPeriodoConta(conta, true), true);
            parametri.periodo.periodoSpecificato = true;
            completo = !progress->CancelPending();
            // The answer of StampaRegistroLiquidazione is not used: a settlement that prints
            // nothing does not make the run count as incomplete.
            if (completo)
                StampaRegistroLiquidazione(document, true);
            completo = completo && progress->Step();
            progress.Riuscito(completo);
        }
    } else {
        WaitToolAccess progress(ReportIvaItaliaMsg(ReportIvaItaliaMsg::waitToolStampaRegistri).translate(), 1);
        completo = !progress->CancelPending();
        // The result is ignored here too, so a period without any rows still ends as a successful,
        // empty print. Only cancelling makes Stampa return false from this point on.
        if (completo)
            StampaContenuto(document);
        completo = completo && progress->Step();
        progress.Riuscito(completo);
    }

    // Done for completed and cancelled runs alike, before the guard above clears the split rows.
    parametri.periodo = periodoOriginale;
    return completo;
}

// ---------------------------------------------------------------------------
// Registers, titles, period text

QStringList RegistriIvaItalia::GetListaRegistri()
{
    // Looks at the whole table, whatever the period; StampaContenuto therefore also counts the
    // rows of the period before it prints a register.
    QStringList result;
    // The keys of a QHash come in no fixed order, whereas the scan below gives the codes in order
    // of first appearance. Callers should test for membership and not rely on the order.
    if (righeDivise)
        return righePerRegistro.keys();
    const ZDTabDati *table = elencoRegistrazioni.GetTabDati();
    if (!table)
        return result;
    QSet<QString> seen;
    const RigaList &rows = *table->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        const QString code = rows.at(i).CampoDatiGet(EL::CD_REGISTRO);
        if (!code.isEmpty() && !seen.contains(code)) {
            seen.insert(code);
            result << code;
        }
    }
    return result;
}

QString RegistriIvaItalia::GetStringaPeriodo()
{
    // Uses the dates as they stand in the options, also when periodoSpecificato is false. During a
    // yearly run the text follows the month or quarter being printed.
    const CPeriod period(parametri.periodo.csPeriodo_DataInizio, parametri.periodo.csPeriodo_DataFine);
    return QStringLiteral(" (") + period.CreaString_PeriodoEsatto(false, conta && conta->GetZelCartella() ? conta->GetZelCartella()->LangCurrent() : nullptr) + QLatin1Char(')');
}

// Each known register brings its heading and the article number quoted at the end; annuale matters
// only for the settlement. An unknown code gives an empty title, without even the period.
QString RegistriIvaItalia::GetTitoloRegistro(const QString &registro, bool annuale)
{
    QString head;
    QString article;
    if (registro == QLatin1String(REGISTRO_VENDITE)) {
        head = QStringLiteral("REGISTRO DELLE VENDITE ");
        article = QStringLiteral("23");
    } else if (registro == QLatin1String(REGISTRO_CORRISPETTIVI)) {
        head = QStringLiteral("REGISTRO DEI CORRISPETTIVI ");
        article = QStringLiteral("24");
    } else if (registro == QLatin1String(REGISTRO_ACQUISTI)) {
        head = QStringLiteral("REGISTRO DEGLI ACQUISTI ");
        article = QStringLiteral("25");
    } else if (registro == QLatin1String(REGISTRO_LIQUIDAZIONI)) {
        head = annuale ? QStringLiteral("LIQUIDAZIONE ANNUALE IVA ") : QStringLiteral("LIQUIDAZIONE PERIODICA IVA ");
        article = QStringLiteral("27");
    } else {
        return QString();
    }
    return head + GetStringaPeriodo() + QStringLiteral(" - (Art. ") + article + QStringLiteral(" D.p.r. 633/1972)");
}

// ---------------------------------------------------------------------------
// Data of the registers

namespace {

// The order of columns sets the total levels, the first column being level 1. With register, rate
// and code, the code totals are level 3, the rate totals level 2 and the register total level 1;
// the methods that label and print test these numbers, so a change of order here must be followed
// there.
JournalCalcGrouping raggruppamento(std::initializer_list<int> columns, std::initializer_list<int> totals,
                                   const CArrotonda &rounding)
{
    JournalCalcGrouping grouping;
    for (int ncd : columns)
        grouping.AddColumn(ncd, QString());
    // One rounding serves the whole set of totals of a grouping.
    for (int ncd : totals)
        grouping.furtherTotals.insert(ncd, rounding);
    grouping.groupOrder = true;
    return grouping;
}

// Selects from source into the selection, groups, and copies into target.
void riempiLista(JournalBaseSelection &selection, const RigaList &source, const JournalCalcSelection &criteria,
                 const JournalCalcGrouping &grouping, RigaList &target)
{
    // The target is emptied before the source is read, so the two must not be the same list.
    target.clear();
    selection.SetSelection(source, criteria, true);
    selection.SetGrouping(grouping);
    // A copy is taken because the callers use the same selection object again for their next list.
    target = selection.GetListSelectionCopy();
}

} // namespace

// Returns a reference without copying rows. It stays usable only while the split map and the table
// are unchanged, so keep it no longer than the selection that reads it.
const RigaList &RegistriIvaItalia::righeDaSelezionare(const QString &registro)
{
    // Static, so that the reference returned for a missing register or table still points to a
    // living list.
    static const RigaList nessuna;
    if (righeDivise) {
        // constFind leaves the map as it is; operator[] would add an empty register, which
        // GetListaRegistri would then report as present.
        const auto it = righePerRegistro.constFind(registro);
        return it != righePerRegistro.constEnd() ? *it : nessuna;
    }
    const ZDTabDati *table = elencoRegistrazioni.GetTabDati();
    return table ? *table->GetRigaList() : nessuna;
}

// Fills the lists for sales or purchases. The receipts register needs other groupings and two more
// lists, and has its own method; the ventilation lists are not touched here.
void RegistriIvaItalia::AggiornaDatiRegistro(const QString &registro)
{
    // Emptied before the table is tested, so that without a table the figures of the register
    // printed before do not remain.
    listaRighe.clear();
    listaTotaliAliquote.clear();
    listaTotaliCodici.clear();
    const ZDTabDati *table = elencoRegistrazioni.GetTabDati();
    if (!table)
        return;

    JournalBaseSelection selection(elencoRegistrazioni.GetJournal());
    JournalCalcSelection criteria;
    criteria.period = parametri.periodo;
    // Needed although the source may hold this register only: outside Stampa righeDaSelezionare
    // returns the rows of the whole table.
    criteria.AddCriteria(EL::CD_REGISTRO, registro);
    // The register's rows of the period once; the three lists group them.
    RigaList righe;
    selection.SetSelection(righeDaSelezionare(registro), righe, criteria, true);
    // Sets no criteria and no period, because righe already holds just the wanted rows.
    const JournalCalcSelection tutte;

    const CArrotonda r = arrotondamentoImporti(conta);
    // Grouped by register alone, so the list is the detail rows followed by one level 1 total.
    // StampaRegistro relies on this: it prints any row with a level above 0 as the closing total.
    riempiLista(selection, righe, tutte,
                raggruppamento({EL::CD_REGISTRO},
                               {JB::JCVatTaxableSignPosted, NCD_IVA_IMP_CONTAB, NCD_IVA_IMPORTO_NONDED,
                                EL::CD_AMOUNTLORDO, EL::CD_CRAMOUNT},
                               r),
                listaRighe);
    // Register, rate, code: level 2 is the total of a rate, level 3 that of a code within it.
    riempiLista(selection, righe, tutte,
                raggruppamento({EL::CD_REGISTRO, EL::CD_PERCIVAASSOLUTO, JB::JCVatCodWithoutSign},
                               {JB::JCVatTaxableSignPosted, NCD_IVA_IMP_CONTAB, NCD_IVA_IMPORTO_NONDED,
                                EL::CD_AMOUNTLORDO},
                               r),
                listaTotaliAliquote);
    // Register, code: level 2 is the total of a code here, not of a rate.
    riempiLista(selection, righe, tutte,
                raggruppamento({EL::CD_REGISTRO, JB::JCVatCodWithoutSign},
                               {JB::JCVatTaxableSignPosted, NCD_IVA_IMP_CONTAB, NCD_IVA_IMPORTO_NONDED}, r),
                listaTotaliCodici);
    // Comes last because it writes its labels into the two totals lists just filled.
    AggiornaDescrizioniTotali();
}

namespace {

// The code, description and rate of the last detail row seen.
struct UltimoDettaglio
{
    // All three are kept as the texts found in the row; the labellers add the percent sign where
    // they want one.
    QString codice;
    QString descrizione;
    QString aliquota;
};

// Walks the list in order: a detail row is remembered, a total row is
// handed with its level and the last detail row before it (with totals
// after their group, a row of its own group) to the labeller, which
// answers whether it changed the row.
void etichettaTotali(RigaList &list, UltimoDettaglio &ultimo,
                     const std::function<bool(TipoRiga &, int, const UltimoDettaglio &)> &label)
{
    // Relies on totals standing after their members. For rows V22, V22, total, V10, total, the
    // first total is labelled from V22 and the second from V10; with totals in front, each would
    // get the label of the group before it.
    for (qint64 i = 0; i < list.count(); ++i) {
        // Works on a copy of the row, so what the labeller changes reaches the list only through
        // RigaSet, and only when the labeller answers true.
        TipoRiga row = list.at(i);
        const int level = livelloTotale(row);
        if (level == 0) {
            ultimo.codice = row.CampoDatiGet(JB::JCVatCodWithoutSign);
            ultimo.descrizione = row.CampoDatiGet(JB::JCVatCodDescription);
            ultimo.aliquota = row.CampoDatiGet(EL::CD_PERCIVAASSOLUTO);
        } else if (label(row, level, ultimo)) {
            list.RigaSet(i, row);
        }
    }
}

} // namespace

// Writes readable texts into total rows so that the tables can print them like ordinary columns.
// It needs the detail rows in both lists, since code, description and rate are taken from them.
void RegistriIvaItalia::AggiornaDescrizioniTotali()
{
    UltimoDettaglio ultimo;
    // After a detail row with code V22, description "Vendite" and rate 22, the level 3 total reads
    // "V22-Vendite" and the level 2 total "Aliquota al 22%". The register total, level 1, is left
    // unlabelled.
    etichettaTotali(listaTotaliAliquote, ultimo, [](TipoRiga &row, int level, const UltimoDettaglio &u) {
        if (level == 3)
            row.CampoDatiSet(JB::JCVatCodDescription, u.codice + QLatin1Char('-') + u.descrizione);
        else if (level == 2)
            row.CampoDatiSet(JB::JCVatCodDescription, QStringLiteral("Aliquota al ") + u.aliquota + QLatin1Char('%'));
        else
            return false;
        row.CampoDatiSet(EL::CD_PERCIVAASSOLUTO, u.aliquota);
        return true;
    });
    // Keeps the last rate of the first list out of the second.
    ultimo.aliquota.clear();
    // The code totals show code, description and rate in separate cells, so the three are written
    // to their own columns instead of being joined into one text.
    etichettaTotali(listaTotaliCodici, ultimo, [](TipoRiga &row, int level, const UltimoDettaglio &u) {
        if (level != 2)
            return false;
        row.CampoDatiSet(JB::JCVatCodWithoutSign, u.codice);
        row.CampoDatiSet(JB::JCVatCodDescription, u.descrizione);
        // The percent sign makes this column display text in listaTotaliCodici. It can no longer
        // be read as a number, unlike the rate in listaAcquistiPerRivendita, which the ventilation
        // calculates with.
        row.CampoDatiSet(EL::CD_PERCIVAASSOLUTO, u.aliquota + QLatin1Char('%'));
        return true;
    });
}

// Fills the lists from two sources: the receipts of the printed period, selected once and grouped
// several ways, and the purchases for resale, which have a longer period. GetTotaliVentilazione
// and the ventilation table depend on this method having run for the same period.
void RegistriIvaItalia::AggiornaDatiRegistroCorrispettivi()
{
    listaRighe.clear();
    listaTotaliAliquote.clear();
    listaTotaliCodici.clear();
    listaAcquistiPerRivendita.clear();
    listaCorrispettiviDaVentilare.clear();
    const ZDTabDati *table = elencoRegistrazioni.GetTabDati();
    if (!table)
        return;

    JournalBaseSelection selection(elencoRegistrazioni.GetJournal());
    const CArrotonda r = arrotondamentoImporti(conta);

    JournalCalcSelection criteriCorrispettivi;
    criteriCorrispettivi.period = parametri.periodo;
    criteriCorrispettivi.AddCriteria(EL::CD_REGISTRO, QLatin1String(REGISTRO_CORRISPETTIVI));
    // The period and the register are settled here, so the selections made from corrispettivi
    // below need only the VAT group.
    RigaList corrispettivi;
    selection.SetSelection(righeDaSelezionare(QLatin1String(REGISTRO_CORRISPETTIVI)), corrispettivi,
                           criteriCorrispettivi, true);

    // Register, date, code: a level 3 total is one VAT code on one day, the line the receipts
    // table prints; level 2 is the day.
    JournalCalcGrouping g1 = raggruppamento({EL::CD_REGISTRO, NCD_DATA, JB::JCVatCodWithoutSign},
                                            {JB::JCVatTaxableSignPosted, NCD_IVA_IMP_CONTAB, EL::CD_AMOUNTLORDO}, r);
    // Walks the column numbers 16024 to 16031. The daily receipt columns have to stay consecutive
    // in the enum for this loop and for the one that prints them.
    for (int ncd = EL::CD_CORR_FATTURENORMALI; ncd <= EL::CD_CORR_TOTALEGIORNALIERO; ++ncd)
        g1.furtherTotals.insert(ncd, r);
    const JournalCalcGrouping g2 =
        raggruppamento({EL::CD_REGISTRO, EL::CD_PERCIVAASSOLUTO, JB::JCVatCodWithoutSign},
                       {JB::JCVatTaxableSignPosted, NCD_IVA_IMP_CONTAB, EL::CD_AMOUNTLORDO}, r);
    // Not const, because totalsOnly is switched on for its last use below.
    JournalCalcGrouping g3 = raggruppamento({EL::CD_REGISTRO, JB::JCVatCodWithoutSign},
                                            {JB::JCVatTaxableSignPosted, NCD_IVA_IMP_CONTAB, EL::CD_AMOUNTLORDO}, r);

    // Takes the ventilated and the other receipts together: the daily lines show both.
    riempiLista(selection, corrispettivi, JournalCalcSelection(), g1, listaRighe);

    // The totals per rate and per code take only receipts that are not ventilated. The others get
    // their taxable amount and VAT from the ventilation, so counting them here as well would show
    // them twice.
    JournalCalcSelection nonVentilati;
    nonVentilati.AddCriteria(EL::CD_GRIVA, QLatin1String(GR_CORRISPETTIVI_NONVENTILARE));
    riempiLista(selection, corrispettivi, nonVentilati, g2, listaTotaliAliquote);
    riempiLista(selection, corrispettivi, nonVentilati, g3, listaTotaliCodici);

    // Purchases for resale from the start of the accounting period to the
    // end of the printed period (open when that is not specified).
    JournalCalcSelection acquisti;
    acquisti.period = parametri.periodo;
    // The proportions build up over the year: for a print of March in books that begin on 1
    // January, the purchases run from 1 January to 31 March, while the receipts are those of
    // March.
    acquisti.period.SetPeriodo(DatiSelezionaPeriodo::GetPeriodoConta(conta, false).GetDataInizio(),
                               parametri.periodo.GetDataFine());
    acquisti.AddCriteria(EL::CD_REGISTRO, QLatin1String(REGISTRO_ACQUISTI));
    acquisti.AddCriteria(EL::CD_GRIVA, QLatin1String(GR_ACQUISTI_RIVENDITA));
    // Reads the purchases register, not corrispettivi, which holds receipts of the printed period
    // only.
    riempiLista(selection, righeDaSelezionare(QLatin1String(REGISTRO_ACQUISTI)), acquisti, g3,
                listaAcquistiPerRivendita);

    // Switched on only after the purchases were grouped: their totals are labelled from the detail
    // rows, which totalsOnly would leave out. The receipts to ventilate are only summed by level
    // and need no labels.
    g3.totalsOnly = true;
    JournalCalcSelection ventilati;
    ventilati.AddCriteria(EL::CD_GRIVA, QLatin1String(GR_CORRISPETTIVI_VENTILARE));
    riempiLista(selection, corrispettivi, ventilati, g3, listaCorrispettiviDaVentilare);

    // Both labelling passes run after the lists are complete. The first handles the rate and code
    // totals, the second the daily lines and the purchases for resale.
    AggiornaDescrizioniTotali();
    AggiornaDescrizioniTotaliCorrispettivi();
}

void RegistriIvaItalia::AggiornaDescrizioniTotaliCorrispettivi()
{
    UltimoDettaglio ultimo;
    // Level 3 is the total of a code within a day. The day and register totals show no code, so
    // they stay as the grouping made them.
    etichettaTotali(listaRighe, ultimo, [](TipoRiga &row, int level, const UltimoDettaglio &u) {
        if (level != 3)
            return false;
        row.CampoDatiSet(JB::JCVatCodWithoutSign, u.codice);
        row.CampoDatiSet(JB::JCVatCodDescription, u.descrizione);
        return true;
    });
    // A fresh record, so that no receipts code can label a purchases total.
    ultimo = UltimoDettaglio();
    etichettaTotali(listaAcquistiPerRivendita, ultimo, [](TipoRiga &row, int level, const UltimoDettaglio &u) {
        if (level != 2)
            return false;
        row.CampoDatiSet(JB::JCVatCodWithoutSign, u.codice);
        row.CampoDatiSet(JB::JCVatCodDescription, u.descrizione);
        // The rate is stored without a percent sign because calcolaVentilazione reads it back as a
        // decimal.
        row.CampoDatiSet(EL::CD_PERCIVAASSOLUTO, u.aliquota);
        return true;
    });
}

// Adds the code totals and then turns the sign, since receipts are posted as negative amounts:
// totals of -600.00 and -400.00 add up to -1000.00 and come back as 1000.00.
CStringW RegistriIvaItalia::GetTotaleCorrispettiviDaVentilare()
{
    // Every receipts code to be ventilated counts, not only the last one.
    CStringW total;
    const CArrotonda r = arrotondamentoImporti(conta);
    for (qint64 i = 0; i < listaCorrispettiviDaVentilare.count(); ++i) {
        const TipoRiga &row = listaCorrispettiviDaVentilare.at(i);
        // Level 2 is the total of a code. Taking the level 1 register total as well would count
        // the receipts twice.
        if (livelloTotale(row) == 2)
            total.ImportoAddiziona(CStringW(row.CampoDatiGet(JB::JCVatTaxableSignPosted)), r);
    }
    // Without receipts to ventilate the text stays empty, which decimale then reads as zero.
    if (!total.isEmpty())
        total.ImportoInvertiSegno();
    return total;
}

// Takes the gross amount of the register total, level 1, which already includes the codes.
// Purchases keep their posted sign, so nothing is turned; an empty list gives an empty text.
CStringW RegistriIvaItalia::GetTotaleAcquistiPerRivendita()
{
    CStringW total;
    for (qint64 i = 0; i < listaAcquistiPerRivendita.count(); ++i) {
        const TipoRiga &row = listaAcquistiPerRivendita.at(i);
        if (livelloTotale(row) == 1)
            total = row.CampoDatiGet(EL::CD_AMOUNTLORDO);
    }
    return total;
}

// ---------------------------------------------------------------------------
// Printing of one period

bool RegistriIvaItalia::StampaContenuto(Report::DocumentNode &document)
{
    // Prints the requested register, or with REGISTRO_UNICO those that have rows, in a fixed
    // order: sales, purchases, receipts, settlement.
    const QStringList registri = GetListaRegistri();
    const QString richiesto = parametri.registroRichiesto;
    const bool unico = richiesto == QLatin1String(REGISTRO_UNICO);
    // A register is printed when it was asked for, occurs in the table and has rows in the period.
    // Counting the rows comes last, so it is skipped for registers already ruled out.
    auto daStampare = [&](const char *registro) {
        const QString code = QLatin1String(registro);
        return (unico || richiesto == code) && registri.contains(code)
               && elencoRegistrazioni.ContaRighePeriodo(parametri.periodo, code) > 0;
    };
    auto spazio = [&]() { document.AddParagraph(QStringLiteral(" "), QString()); };
    // Prints whatever the totals lists hold at that moment, so it may be called only right after
    // the register of the same code was printed, before another one refills the lists.
    auto totali = [&](const QString &registro) {
        spazio();
        StampaTabellaTotaliAliquoteIva(document, registro);
        spazio();
        StampaTabellaTotaliCodiciIva(document, registro);
    };
    const QString resetCounter = QStringLiteral("reset-counter-page");

    // Each flag records whether that register really printed. They decide the page breaks, so the
    // first printed register is not preceded by one.
    bool vendite = false, acquisti = false, corrispettivi = false, liquidazione = false;
    if (daStampare(REGISTRO_VENDITE)) {
        vendite = StampaRegistro(document, QLatin1String(REGISTRO_VENDITE));
        if (vendite)
            totali(QLatin1String(REGISTRO_VENDITE));
    }
    if (daStampare(REGISTRO_ACQUISTI)) {
        // The break comes before the register is attempted; daStampare has already found rows for
        // it in the period.
        if (vendite)
            document.AddPageBreak(resetCounter);
        acquisti = StampaRegistro(document, QLatin1String(REGISTRO_ACQUISTI));
        if (acquisti)
            totali(QLatin1String(REGISTRO_ACQUISTI));
    }
    if (daStampare(REGISTRO_CORRISPETTIVI)) {
        if (vendite || acquisti)
            document.AddPageBreak(resetCounter);
        corrispettivi = StampaRegistroCorrispettivi(document);
        if (corrispettivi) {
            spazio();
            // Uses the ventilation lists that StampaRegistroCorrispettivi has just filled, so it
            // cannot be moved ahead of that call.
            StampaTabellaVentilazioneCorrispettivi(document);
            totali(QLatin1String(REGISTRO_CORRISPETTIVI));
        }
    }
    // The settlement is not tested with daStampare: it is called even when the table has no rows
    // for its register.
    if (unico || richiesto == QLatin1String(REGISTRO_LIQUIDAZIONI)) {
        if (vendite || acquisti || corrispettivi)
            document.AddPageBreak(resetCounter);
        liquidazione = StampaRegistroLiquidazione(document, false);
    }
    // The yearly run uses this answer to decide whether the period is followed by a page break.
    return vendite || acquisti || corrispettivi || liquidazione;
}

// Prints the sales or the purchases register; another code is refused before any list is touched.
// A movement takes one heading line, with dates, numbers and party, and below it one line of
// amounts for each of its rows.
bool RegistriIvaItalia::StampaRegistro(Report::DocumentNode &document, const QString &registro)
{
    const bool acquisti = registro == QLatin1String(REGISTRO_ACQUISTI);
    if (!acquisti && registro != QLatin1String(REGISTRO_VENDITE))
        return false;
    // Sales are posted as negative amounts and are shown positive; purchases are shown as posted.
    const bool inverti = !acquisti;
    const QString title = GetTitoloRegistro(registro, false);
    AggiornaDatiRegistro(registro);
    if (listaRighe.isEmpty())
        return false;

    const QString periodo = GetStringaPeriodo();
    // Created only once there are rows to show. It belongs to nobody until AddChild at the end, so
    // a return added in between would leak it.
    auto *table = new Report::TableNode(QStringLiteral("tableRegistri"));
    table->SetAttrTestSection(registro + periodo);
    // The nine columns are shared by two header rows and three kinds of body row; each of them has
    // to fill nine, spans included.
    for (int c = 0; c < 9; ++c)
        table->AddColumn(QString());

    rigaIntestazioneTitolo(table, QStringLiteral("thead-firstrow"), 9, title);
    {
        // Heads the heading line of a movement: six single cells and one across three columns.
        Report::TableRowNode *row = table->AddHeaderRow(QStringLiteral("thead-row"));
        const QString cls = QStringLiteral("thead-row");
        for (const char *t : {"DT.REG.", "N.PROT.", "DT.DOC.", "N.DOC."})
            row->AddCell(QLatin1String(t), cls);
        row->AddCell(acquisti ? QStringLiteral("FORNITORE/DESCRIZIONE") : QStringLiteral("CLIENTE/DESCRIZIONE"), cls);
        row->AddCell(acquisti ? QStringLiteral("COD.FORN.") : QStringLiteral("COD.CLIENTE"), cls);
        row->AddCell(QStringLiteral("COMPONENTI DI REDDITO"), cls, 3);
    }
    {
        // Heads the amount lines. For sales the column of the non-deductible VAT stays, with an
        // empty title, so that both registers keep the same layout.
        Report::TableRowNode *row = table->AddHeaderRow(QStringLiteral("thead-lastrow"));
        const QString cls = QStringLiteral("thead-lastrow");
        for (const char *t : {"IMPONIBILE", "C.IVA", "DES.C.IVA"})
            row->AddCell(QLatin1String(t), cls);
        row->AddCell(acquisti ? QStringLiteral("IMPOSTA DETRAIBILE") : QStringLiteral("IMPOSTA"), cls);
        row->AddCell(acquisti ? QStringLiteral("IVA INDETRAIBILE") : QString(), cls);
        for (const char *t : {"TOTALE", "CONTO", "IMPORTO", "DESCRIZIONE"})
            row->AddCell(QLatin1String(t), cls);
    }

    auto importo = [&](Report::TableRowNode *row, const TipoRiga &data, int ncd, const QString &testNode) {
        Report::TableCellNode *cell = StampaImporto(*row, invertito(data.CampoDatiGet(ncd), inverti));
        cell->SetAttrTestNode(testNode);
    };
    auto testo = [&](Report::TableRowNode *row, const QString &text, const QString &cls, const QString &testNode) {
        Report::TableCellNode *cell = row->AddCell(text, cls);
        cell->SetAttrTestNode(testNode);
    };

    QString chiavePrecedente;
    QString ombra;
    for (qint64 i = 0; i < listaRighe.count(); ++i) {
        const TipoRiga &data = listaRighe.at(i);
        // Consecutive rows with the same NCD_GRUPPO_MOV form one movement: they share a single
        // heading line and the same shade.
        const QString chiave = data.CampoDatiGet(NCD_GRUPPO_MOV);
        const bool nuova = chiave != chiavePrecedente;
        // The shade starts empty, so the first movement gets "odd" and the next "even". Rows of
        // groups 5, 5, 8 give odd, odd, even, with heading lines before the first and the third.
        if (nuova)
            ombra = ombra == QLatin1String("odd") ? QStringLiteral("even") : QStringLiteral("odd");
        const QString section = QString::number(i);
        if (livelloTotale(data) > 0) {
            Report::TableRowNode *row = table->AddRow(QStringLiteral("total"));
            row->SetAttrTestSection(section);
            // The register total has no heading line; empty cells stand in for the code,
            // description and account columns so that the amounts stay below their titles.
            importo(row, data, JB::JCVatTaxableSignPosted, QStringLiteral("TOTALE CD_MOV_JOURNALVAT_AMOUNT_TAXABLE_SIGN_POSTED"));
            row->AddCell(QString());
            row->AddCell(QString());
            importo(row, data, NCD_IVA_IMP_CONTAB, QStringLiteral("TOTALE CD_MOV_IVA_IMP_CONTAB"));
            if (acquisti)
                importo(row, data, NCD_IVA_IMPORTO_NONDED, QStringLiteral("TOTALE CD_MOV_IVA_IMPORTO_NONDED"));
            else
                row->AddCell(QString());
            importo(row, data, EL::CD_AMOUNTLORDO, QStringLiteral("TOTALE COL_AMOUNTLORDO"));
            row->AddCell(QString());
            importo(row, data, EL::CD_CRAMOUNT, QStringLiteral("TOTALE COL_CRAMOUNT"));
            row->AddCell(QString());
        } else {
            if (nuova) {
                Report::TableRowNode *row = table->AddRow(ombra);
                row->SetAttrTestSection(section);
                // With automatic numbering the number comes from the journal's register counter,
                // otherwise from the protocol entered with the transaction.
                const QString protocollo = parametri.numerazioneAutomaticaProtocollo
                                                ? data.CampoDatiGet(EL::CD_PROGREGISTRO)
                                                : data.CampoDatiGet(NCD_DOC_PROT);
                testo(row, dataVisualizzata(data.CampoDatiGet(NCD_DATA)), QStringLiteral("date"), QStringLiteral("CD_MOV_DATA"));
                testo(row, protocollo, QStringLiteral("number"), QStringLiteral("CD_MOV_DOC_PROT"));
                testo(row, dataVisualizzata(data.CampoDatiGet(NCD_DATA_DOC)), QStringLiteral("date"),
                      QStringLiteral("CD_MOV_DATA_DOC"));
                testo(row, data.CampoDatiGet(NCD_DOC), QStringLiteral("number"), QStringLiteral("CD_MOV_DOC"));
                QString cliente = data.CampoDatiGet(EL::CD_ACCOUNTCUSTOMERDES);
                // A row without a party description falls back to the transaction's own, so the
                // cell still says what the line is about.
                if (cliente.isEmpty())
                    cliente = data.CampoDatiGet(NCD_DES);
                testo(row, cliente, QStringLiteral("description"), QStringLiteral("COL_ACCOUNTCUSTOMERDES"));
                testo(row, data.CampoDatiGet(EL::CD_ACCOUNTCUSTOMER), QStringLiteral("description"),
                      QStringLiteral("COL_ACCOUNTCUSTOMER"));
                // Fills the last three columns, which carry amounts only in the lines below.
                row->AddCell(QString(), QString(), 3);
            }
            Report::TableRowNode *row = table->AddRow(ombra);
            row->SetAttrTestSection(section);
            importo(row, data, JB::JCVatTaxableSignPosted, QStringLiteral("CD_MOV_JOURNALVAT_AMOUNT_TAXABLE_SIGN_POSTED"));
            testo(row, data.CampoDatiGet(JB::JCVatCodWithoutSign), QStringLiteral("number"),
                  QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN"));
            testo(row, data.CampoDatiGet(JB::JCVatCodDescription), QStringLiteral("number"),
                  QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION"));
            importo(row, data, NCD_IVA_IMP_CONTAB, QStringLiteral("CD_MOV_IVA_IMP_CONTAB"));
            if (acquisti)
                importo(row, data, NCD_IVA_IMPORTO_NONDED, QStringLiteral("CD_MOV_IVA_IMPORTO_NONDED"));
            else
                row->AddCell(QString());
            importo(row, data, EL::CD_AMOUNTLORDO, QStringLiteral("COL_AMOUNTLORDO"));
            testo(row, data.CampoDatiGet(EL::CD_CRCONTRAACCOUNT), QStringLiteral("description"),
                  QStringLiteral("COL_CRCONTRAACCOUNT"));
            importo(row, data, EL::CD_CRAMOUNT, QStringLiteral("COL_CRAMOUNT"));
            testo(row, data.CampoDatiGet(EL::CD_CRCONTRAACCOUNTDES), QStringLiteral("description"),
                  QStringLiteral("COL_CRCONTRAACCOUNTDES"));
        }
        // Remembered after total rows too, so the next row is compared with the row just before it
        // in the list.
        chiavePrecedente = chiave;
    }
    document.AddChild(table);
    return true;
}

// Prints one line per day and VAT code and the closing total. The figures come from the grouped
// totals, not from the single receipts.
bool RegistriIvaItalia::StampaRegistroCorrispettivi(Report::DocumentNode &document)
{
    const QString title = GetTitoloRegistro(QLatin1String(REGISTRO_CORRISPETTIVI), false);
    // Also fills the totals and ventilation lists, which StampaContenuto prints next only if this
    // method returns true.
    AggiornaDatiRegistroCorrispettivi();
    if (listaRighe.isEmpty())
        return false;

    const QString periodo = GetStringaPeriodo();
    auto *table = new Report::TableNode(QStringLiteral("tableRegistriCorrispettivi"));
    table->SetAttrTestSection(QStringLiteral("tableRegistriCorrispettivi"));
    // Three columns for date, code and description, then the eight daily amounts.
    for (int c = 0; c < 11; ++c)
        table->AddColumn(QString());
    rigaIntestazioneTitolo(table, QStringLiteral("thead-firstrow"), 11, title);
    rigaIntestazioneColonne(table, QStringLiteral("thead-row"),
                            {QStringLiteral("DATA"), QStringLiteral("COD.IVA"), QStringLiteral("DES.COD.IVA"),
                             QStringLiteral("FATT.NORMALI"), QStringLiteral("FATT.FISCALI"),
                             QStringLiteral("FATT.SCONTR."), QStringLiteral("FATT.DIFFER."),
                             QStringLiteral("CORR.NORMALI"), QStringLiteral("CORR.SCONTR."),
                             QStringLiteral("RIC.FISCALI"), QStringLiteral("TOT.GIORN.")});

    // In the order of the enum from CD_CORR_FATTURENORMALI on, because the loop below uses one
    // index for both the column number and this array.
    static const char *const testNodes[] = {"COL_CORR_FATTURENORMALI",         "COL_CORR_FATTUREFISCALI",
                                            "COL_CORR_FATTURESCONTRINI",       "COL_CORR_FATTUREDIFFERITE",
                                            "COL_CORR_CORRISPETTIVINORMALI",   "COL_CORR_CORRISPETTIVISCONTRINI",
                                            "COL_CORR_RICEVUTEFISCALI",        "COL_CORR_TOTALEGIORNALIERO"};
    for (qint64 i = 0; i < listaRighe.count(); ++i) {
        const TipoRiga &data = listaRighe.at(i);
        const int level = livelloTotale(data);
        // Leaves out the single receipts and the day totals; level 3 and the register total
        // remain.
        if (level == 0 || level == 2)
            continue;
        Report::TableRowNode *row;
        if (level == 3) {
            row = table->AddRow(QString());
            row->AddCell(dataVisualizzata(data.CampoDatiGet(NCD_DATA)), QStringLiteral("date"))
                ->SetAttrTestNode(QStringLiteral("CD_MOV_DATA"));
            row->AddCell(data.CampoDatiGet(JB::JCVatCodWithoutSign), QStringLiteral("number"))
                ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN"));
            row->AddCell(data.CampoDatiGet(JB::JCVatCodDescription), QStringLiteral("number"))
                ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION"));
        } else {
            row = table->AddRow(QStringLiteral("total"));
            for (int c = 0; c < 3; ++c)
                row->AddCell(QString());
        }
        row->SetAttrTestSection(QString::number(i) + periodo);
        // For k = 0 the column is 16024, for k = 7 it is 16031, the daily total. The sign is
        // turned because receipts are posted negative.
        for (int k = 0; k < 8; ++k)
            StampaImporto(*row, invertito(data.CampoDatiGet(EL::CD_CORR_FATTURENORMALI + k), true))
                ->SetAttrTestNode(QLatin1String(testNodes[k]));
    }
    document.AddChild(table);
    return true;
}

// ---------------------------------------------------------------------------
// Totals tables and ventilation

namespace {

// What tells the two totals tables apart.
struct TabellaTotali
{
    QString section;
    QString titleRowClass;
    QString title;
    // May stay empty, as in the rate totals table; the header cells have a class of their own.
    QString headerRowClass;
    // Their number also sets the number of columns of the table.
    QStringList headers;
    // The total level that prints nothing (codes within a rate), or 0.
    int livelloTaciuto = 0;
    // The empty leading cells of the register total.
    int celleVuoteTotale = 1;
    // The leading cells of a level-2 total.
    std::function<void(Report::TableRowNode &, const TipoRiga &)> celleGruppo;
};

// A totals table of the register's rows (nothing when the list is empty):
// the title, the column names, then each level-2 total and the register
// total with their amounts.
void stampaTabellaTotali(Report::DocumentNode &document, const RigaList &list, const TabellaTotali &form,
                         const QString &periodo,
                         const std::function<void(Report::TableRowNode &, const TipoRiga &)> &importi)
{
    // For instance, when the receipts of a period are all to be ventilated, the rate and code
    // lists are empty and neither table appears.
    if (list.isEmpty())
        return;
    const int columns = form.headers.size();
    auto *table = new Report::TableNode(QStringLiteral("tableRegistriTotali"));
    table->SetAttrTestSection(form.section);
    for (int c = 0; c < columns; ++c)
        table->AddColumn(QString());
    rigaIntestazioneTitolo(table, form.titleRowClass, columns, form.title);
    rigaIntestazioneColonne(table, form.headerRowClass, form.headers);
    for (qint64 i = 0; i < list.count(); ++i) {
        const TipoRiga &data = list.at(i);
        const int level = livelloTotale(data);
        // Level 0 is a detail row, present in the list only to supply the labels.
        if (level == 0 || level == form.livelloTaciuto)
            continue;
        Report::TableRowNode *row;
        // Any level other than 2 that gets this far is printed as a closing total. A list with
        // three levels must therefore name level 3 in livelloTaciuto, or its code totals would
        // look like register totals.
        if (level == 2) {
            row = table->AddRow(QString());
            form.celleGruppo(*row, data);
        } else {
            row = table->AddRow(QStringLiteral("total"));
            for (int c = 0; c < form.celleVuoteTotale; ++c)
                row->AddCell(QString(), QStringLiteral("description"));
        }
        row->SetAttrTestSection(testoIndice(i) + periodo);
        // The leading cells written above plus the amounts added here must make up the number of
        // headers.
        importi(*row, data);
    }
    document.AddChild(table);
}

} // namespace

// The amounts of a totals row: sales and receipts with the sign turned,
// purchases as posted and with their non-deductible VAT.
void RegistriIvaItalia::stampaImportiTotali(Report::TableRowNode &row, const TipoRiga &data, bool acquisti)
{
    // Adds two cells, or three for purchases, in the order of the amount headers of both totals
    // tables.
    StampaImporto(row, invertito(data.CampoDatiGet(JB::JCVatTaxableSignPosted), !acquisti))
        ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_AMOUNT_TAXABLE_SIGN_POSTED"));
    StampaImporto(row, invertito(data.CampoDatiGet(NCD_IVA_IMP_CONTAB), !acquisti))
        ->SetAttrTestNode(QStringLiteral("CD_MOV_IVA_IMP_CONTAB"));
    if (acquisti)
        StampaImporto(row, CStringW(data.CampoDatiGet(NCD_IVA_IMPORTO_NONDED)))
            ->SetAttrTestNode(QStringLiteral("CD_MOV_IVA_IMPORTO_NONDED"));
}

// registro decides the title, the signs and the extra column, not the data: the rows are those
// left in listaTotaliAliquote by the last refill.
void RegistriIvaItalia::StampaTabellaTotaliAliquoteIva(Report::DocumentNode &document, const QString &registro)
{
    // Any register other than sales and receipts is treated as purchases, with its amounts as
    // posted.
    const bool acquisti = registro != QLatin1String(REGISTRO_VENDITE)
                          && registro != QLatin1String(REGISTRO_CORRISPETTIVI);
    const QString periodo = GetStringaPeriodo();
    TabellaTotali form;
    form.section = QStringLiteral("tableRegistriTotaliAliquoteIva") + registro;
    form.titleRowClass = QStringLiteral("thead-row");
    form.title = QStringLiteral("TOTALI DI PERIODO PER ALIQUOTA - Registro ") + registro + periodo;
    form.headers = QStringList{QStringLiteral("DESCRIZIONE"), QStringLiteral("IMPONIBILE"), QStringLiteral("IMPOSTA")};
    if (acquisti)
        form.headers << QStringLiteral("IMPOSTA INDETRAIBILE");
    // The list also holds totals per code within a rate; they are silenced so that one line per
    // rate remains.
    form.livelloTaciuto = 3;
    form.celleVuoteTotale = 1;
    form.celleGruppo = [](Report::TableRowNode &row, const TipoRiga &data) {
        // Shows the text AggiornaDescrizioniTotali wrote, such as "Aliquota al 22%".
        row.AddCell(data.CampoDatiGet(JB::JCVatCodDescription), QStringLiteral("description"))
            ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION"));
    };
    stampaTabellaTotali(document, listaTotaliAliquote, form, periodo,
                        [&](Report::TableRowNode &row, const TipoRiga &data) { stampaImportiTotali(row, data, acquisti); });
}

void RegistriIvaItalia::StampaTabellaTotaliCodiciIva(Report::DocumentNode &document, const QString &registro)
{
    const bool acquisti = registro != QLatin1String(REGISTRO_VENDITE)
                          && registro != QLatin1String(REGISTRO_CORRISPETTIVI);
    const QString periodo = GetStringaPeriodo();
    TabellaTotali form;
    form.section = QStringLiteral("tableRegistriTotaliCodiciIva") + registro;
    form.titleRowClass = QStringLiteral("thead-firstrow");
    form.title = QStringLiteral("TOTALI DI PERIODO PER CODICI - Registro ") + registro + periodo;
    form.headerRowClass = QStringLiteral("thead-row");
    form.headers = QStringList{QStringLiteral("CODICE IVA"), QStringLiteral("DESCRIZIONE"), QStringLiteral("ALIQUOTA"),
                               QStringLiteral("IMPONIBILE"), QStringLiteral("IMPOSTA")};
    if (acquisti)
        form.headers << QStringLiteral("IMPOSTA INDETRAIBILE");
    // The register total leaves code, description and rate empty, so that its amounts line up with
    // those of the code lines.
    form.celleVuoteTotale = 3;
    form.celleGruppo = [](Report::TableRowNode &row, const TipoRiga &data) {
        row.AddCell(data.CampoDatiGet(JB::JCVatCodWithoutSign), QStringLiteral("description"))
            ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN"));
        row.AddCell(data.CampoDatiGet(JB::JCVatCodDescription), QStringLiteral("description"))
            ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION"));
        // The rate already carries its percent sign, added when the totals were labelled.
        row.AddCell(data.CampoDatiGet(EL::CD_PERCIVAASSOLUTO), QStringLiteral("number"))
            ->SetAttrTestNode(QStringLiteral("COL_PERCIVAASSOLUTO"));
    };
    stampaTabellaTotali(document, listaTotaliCodici, form, periodo,
                        [&](Report::TableRowNode &row, const TipoRiga &data) { stampaImportiTotali(row, data, acquisti); });
}

namespace {

// One row of the ventilation: a VAT code of the purchases for resale or
// their total, unrounded.
struct QuotaVentilazione
{
    // Index of the row in the purchases list, through which the printing code gets back to its
    // code, rate and description.
    qint64 riga = 0;
    int livello = 0;
    // A fraction of the purchases total, not a percentage: 0.61 stands for 61 percent.
    CDecimal quota;
    CDecimal lordo;
    CDecimal imponibile;
    CDecimal iva;
};

// Spreads the receipts to ventilate over the total rows of the purchases
// for resale in proportion to their gross amounts.
QList<QuotaVentilazione> calcolaVentilazione(const RigaList &acquisti, const CDecimal &daVentilare,
                                             const CDecimal &totaleAcquisti)
{
    // With purchases of 610 at 22% and 390 at 4%, total 1000, and receipts of 2000, the shares are
    // 0.61 and 0.39. The first code gets 1220 gross, 1000 taxable and 220 VAT, the second 780, 750
    // and 30; the total row shows 2000, 1750 and 250.
    QList<QuotaVentilazione> result;
    const CDecimal cento(QStringLiteral("100"));
    CDecimal sommaImponibile;
    for (qint64 i = 0; i < acquisti.count(); ++i) {
        const TipoRiga &row = acquisti.at(i);
        QuotaVentilazione q;
        q.riga = i;
        q.livello = livelloTotale(row);
        if (q.livello == 0)
            continue;
        // Without purchases for resale the share stays zero, which avoids a division by zero and
        // leaves the amounts of the row at zero.
        if (!totaleAcquisti.IsZero())
            q.quota = decimale(row.CampoDatiGet(EL::CD_AMOUNTLORDO)) / totaleAcquisti;
        q.lordo = daVentilare * q.quota;
        if (q.livello == 2) {
            // A code of rate zero has no VAT: its whole share is taxable.
            const CDecimal aliquota = decimale(row.CampoDatiGet(EL::CD_PERCIVAASSOLUTO));
            // The receipts include VAT, so the taxable part is taken out of the gross: 1220 * 100
            // / 122 = 1000.
            q.imponibile = q.lordo * cento / (cento + aliquota);
            sommaImponibile += q.imponibile;
        } else {
            // The total takes the sum of the codes, because it has no single rate to divide by.
            // This works only with the total after its codes, as the grouping places it.
            q.imponibile = sommaImponibile;
        }
        // Obtained as a difference, so taxable amount and VAT add up to the gross share before
        // rounding.
        q.iva = q.lordo - q.imponibile;
        result << q;
    }
    return result;
}

} // namespace

void RegistriIvaItalia::GetTotaliVentilazione(CStringW &imponibile, CStringW &iva)
{
    const CArrotonda r = arrotondamentoValutaBase(conta);
    CDecimal sommaImponibile, sommaIva;
    for (const QuotaVentilazione &q : calcolaVentilazione(listaAcquistiPerRivendita, decimale(GetTotaleCorrispettiviDaVentilare()), decimale(GetTotaleAcquistiPerRivendita()))) {
        // The register total repeats the sum of its codes and would double the result.
        if (q.livello != 2)
            continue;
        sommaImponibile += q.imponibile;
        sommaIva += q.iva;
    }
    // Rounded once, after adding. With two decimals, two codes of 10.004 each give 20.01 here,
    // although the printed table shows 10.00 for each.
    imponibile = sommaImponibile.GetAsQString(r, false);
    iva = sommaIva.GetAsQString(r, false);
}

// Recalculates the shares from the two lists of the last receipts refill. With no purchases for
// resale the table still appears, with its headers only.
void RegistriIvaItalia::StampaTabellaVentilazioneCorrispettivi(Report::DocumentNode &document)
{
    if (!conta)
        return;
    const CArrotonda r = arrotondamentoValutaBase(conta);
    const QString periodo = GetStringaPeriodo();
    auto *table = new Report::TableNode(QStringLiteral("tableRegistriCorrispettivi"));
    for (int c = 0; c < 8; ++c)
        table->AddColumn(QString());
    rigaIntestazioneTitolo(table, QStringLiteral("thead-firstrow"), 8,
                           QStringLiteral("CALCOLO VENTILAZIONE CORRISPETTIVI (GR=C-VEN)") + periodo);
    rigaIntestazioneColonne(table, QStringLiteral("thead-row"),
                            {QStringLiteral("C.IVA"), QStringLiteral("%IVA"), QStringLiteral("DESCRIZIONE"),
                             QStringLiteral("TOT.ACQUISTI"), QStringLiteral("%INCID."),
                             QStringLiteral("TOTALECORR.DA VENTILARE"), QStringLiteral("IMPONIBILE"),
                             QStringLiteral("TOTALE IVA")});

    const QList<QuotaVentilazione> quote =
        calcolaVentilazione(listaAcquistiPerRivendita, decimale(GetTotaleCorrispettiviDaVentilare()),
                            decimale(GetTotaleAcquistiPerRivendita()));
    for (const QuotaVentilazione &q : quote) {
        // The row index leads back to the purchases total behind this share; the list must not be
        // refilled while the loop runs.
        const qint64 i = q.riga;
        const TipoRiga &data = listaAcquistiPerRivendita.at(i);
        Report::TableRowNode *row;
        if (q.livello == 2) {
            row = table->AddRow(QString());
            row->AddCell(data.CampoDatiGet(JB::JCVatCodWithoutSign), QStringLiteral("description"))
                ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN"));
            row->AddCell(data.CampoDatiGet(EL::CD_PERCIVAASSOLUTO), QStringLiteral("number"))
                ->SetAttrTestNode(QStringLiteral("COL_PERCIVAASSOLUTO"));
            row->AddCell(data.CampoDatiGet(JB::JCVatCodDescription), QStringLiteral("description"))
                ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION"));
        } else {
            row = table->AddRow(QStringLiteral("total"));
            for (int c = 0; c < 3; ++c)
                row->AddCell(QString(), QStringLiteral("description"));
        }
        row->SetAttrTestSection(testoIndice(i) + periodo);
        // The purchases gross is printed as posted, with no change of sign.
        StampaImporto(*row, CStringW(data.CampoDatiGet(EL::CD_AMOUNTLORDO)));
        row->AddCell(q.quota.GetAsQString(r, false), QStringLiteral("number"))
            ->SetAttrTestNode(QStringLiteral("% INCID."));
        // Each amount is rounded only for its own cell, so a printed column may differ by a cent
        // from its printed total.
        StampaImporto(*row, CStringW(q.lordo.GetAsQString(r, false)))
            ->SetAttrTestNode(QStringLiteral("TOT. CORR. DA VENTILARE"));
        StampaImporto(*row, CStringW(q.imponibile.GetAsQString(r, false)))->SetAttrTestNode(QStringLiteral("IMPONIBILE"));
        StampaImporto(*row, CStringW(q.iva.GetAsQString(r, false)))->SetAttrTestNode(QStringLiteral("TOTALE IVA"));
    }
    document.AddChild(table);
}
