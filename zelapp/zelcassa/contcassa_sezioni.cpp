// The automatic Section column of the income-expense statement with groups.
// The statement lays the accounts and the categories out by the codes of
// column 4; a table without any code gets a first set after one question:
// a bold heading for the whole table ("ESTATE" for the accounts,
// "OPERATING RESULT" for the categories, in the document's language) and a
// "*" on the title of each block of one kind (plain accounts, cost centres,
// segments). The chart's group structure is not read and no class codes are
// written; a cash book's accounts only get "*" on their first row.
//
// Cells are written and rows inserted without a notice each: the undo step
// taken before holds the whole table, and the views are reset once.
#include "zelapp/zelcassa/contcassa.h"

#include "base/common/domandautente.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/stileriga.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cstringtesto.h"
#include "zelapp/rows/tipoconticassa.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/texts/doppiamsg.h"
#include "zelapp/zelcassa/reportsemplicetext.h"

namespace {

enum : qint32 { CSZ_SEZIONE = 4, CSZ_GRUPPO = 1010, CSZ_CONTO = 1011, CSZ_DESCRIZIONE = 1012, CSZ_GR = 1014 };

// The kinds of row the fill tells apart.
enum TipoRigaSezioni { CSZ_VUOTA, CSZ_TITOLO, CSZ_ALTRA, CSZ_CONTO_NORMALE, CSZ_CENTRO_COSTO, CSZ_SEGMENTO };

const QString kStella = QStringLiteral("*");

bool cszConDati(const TipoRiga &row)
{
    return !row.CampoDatiGet(CSZ_CONTO).isEmpty() || !row.CampoDatiGet(CSZ_GRUPPO).isEmpty()
           || !row.CampoDatiGet(CSZ_GR).isEmpty();
}

} // namespace

namespace {

TipoRigaSezioni cszTipo(ContCassa &conta, ZDTabDati *table, long n)
{
    const TipoRiga &row = table->GetRigaList()->at(n);
    if (!cszConDati(row)) {
        const QString description = row.CampoDatiGet(CSZ_DESCRIZIONE);
        if (description.isEmpty())
            return CSZ_VUOTA;
        // Blanks and control characters alone make no title.
        QString text = description;
        text.remove(QLatin1Char(' '));
        return CStringTesto::WithoutControlChar(text).isEmpty() ? CSZ_ALTRA : CSZ_TITOLO;
    }
    if (row.CampoDatiGet(CSZ_CONTO).isEmpty())
        return CSZ_ALTRA;
    TipoContiCassa record;
    conta.TipoConti_RiempiTipoConti(table, n, row, record);
    const QString conto = record.conto;
    if (conto.isEmpty())
        return CSZ_ALTRA;
    const QChar first = conto.at(0);
    if (first == QLatin1Char('.') || first == QLatin1Char(',') || first == QLatin1Char(';'))
        return CSZ_CENTRO_COSTO;
    if (first == QLatin1Char(':'))
        return CSZ_SEGMENTO;
    return CSZ_CONTO_NORMALE;
}

} // namespace

long ContCassa::EnhancedReportGruppi_InizializzaColSezioni_GetRigaDes(ZDTabDati *table, long riga)
{
    if (!table || riga < 0 || riga >= table->GetRigaList()->count())
        return -1;
    const TipoRigaSezioni kind = cszTipo(*this, table, riga);
    if (kind != CSZ_CONTO_NORMALE && kind != CSZ_CENTRO_COSTO && kind != CSZ_SEGMENTO)
        return -1;
    long trovata = -1;
    for (long r = riga - 1; r >= 0; --r) {
        const TipoRigaSezioni k = cszTipo(*this, table, r);
        if (k == CSZ_TITOLO) {
            trovata = r;
        } else if (k == CSZ_VUOTA) {
            if (trovata < 0)
                trovata = r;
        } else if (k != kind) {
            // A data row of another kind (a group row too) closes the block.
            break;
        }
    }
    return trovata;
}

int ContCassa::EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(ZDTabDati *table, QString testo)
{
    if (!table || table->GetRigaList()->count() == 0)
        return 0;
    TipoRiga titolo;
    titolo.CampoDatiSet(CSZ_SEZIONE, kStella);
    titolo.CampoDatiSet(CSZ_DESCRIZIONE, testo);
    titolo.stile = StileRiga::StileNrGetDefaultBold();
    table->RigheInsert(0, titolo, true);
    int inserite = 1;
    if (!table->GetRigaList()->at(1).IsRigaVuota()) {
        table->RigheInsert(1, TipoRiga(), true);
        ++inserite;
    }
    return inserite;
}

bool ContCassa::EnhancedReportGruppi_InizializzaColSezioni(ZDTabDati *table, bool &chiedi)
{
    ZelCartella *doc = GetZelCartella();
    if (!table || !table->GetRigaList() || !doc)
        return false;
    RigaList *rows = table->GetRigaList();
    if (rows->IsCampoDatiUsed(CSZ_SEZIONE, 0, 0))
        return true;
    if (chiedi) {
        chiedi = false;
        // Only Yes fills: Cancel leaves the table (and the next one) as No does.
        const int answer = DomandaUtente::Chiedi(DoppiaMsg(DoppiaMsg::MANCANO_SEZIONI_AGGIUNGI).translate(),
                                                 DomandaUtente::Yes | DomandaUtente::No | DomandaUtente::Cancel,
                                                 DomandaUtente::Yes);
        if (answer != DomandaUtente::Yes)
            return false;
    }
    if (doc->GetStoriaUndo()->isActiveUndo()) {
        auto *step = new ContenitoreUndo(doc, ContaText(ContaText::UNDO_MODIFICASEZIONI));
        OperazioneUndo *op = step->AddUndo(UNDO_REPLACEALL_NONOTIFY, table);
        op->righeSalvate = *rows;
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    }

    table->NotifyViewBeginResetTable();
    if (IsCassa() && table->GetTipoDataUnit() == quint32(TAB_CONTI)) {
        if (rows->count() > 0)
            rows->CampoDatiSet(0, CSZ_SEZIONE, kStella);
        table->NotifyViewEndResetTable();
        // The cell changed: the document must say so, or closing it would
        // drop the code without a word.
        doc->SetModified(true);
        return true;
    }

    const LangModule *lang = doc->LangCurrent();
    const bool categorie = table->GetTipoDataUnit() == quint32(TAB_CATEGORIE);
    const QString intestazione =
        ReportSempliceText(categorie ? ReportSempliceText::REP_NCD_TXT_CAT_TIT : ReportSempliceText::REP_NCD_TXT_CONTI_TIT)
            .translate(lang)
            .toUpper();

    bool p = false;
    bool c = false;
    bool s = false;
    bool d = false;
    bool m = false;
    for (long i = 0; i < long(rows->count()); ++i) {
        if (!cszConDati(rows->at(i)))
            continue;
        m = true;
        bool inizio = false;
        switch (cszTipo(*this, table, i)) {
        case CSZ_CONTO_NORMALE:
            inizio = !p;
            p = true;
            c = false;
            s = false;
            break;
        case CSZ_CENTRO_COSTO:
            inizio = !c;
            c = true;
            s = false;
            p = false;
            break;
        case CSZ_SEGMENTO:
            inizio = !s;
            s = true;
            c = false;
            p = false;
            break;
        default:
            break;
        }
        if (!inizio)
            continue;
        const long titolo = EnhancedReportGruppi_InizializzaColSezioni_GetRigaDes(table, i);
        if (titolo >= 0 && d) {
            rows->CampoDatiSet(titolo, CSZ_SEZIONE, kStella);
        } else if (titolo >= 0) {
            if (rows->at(titolo).CampoDatiGet(CSZ_DESCRIZIONE).toUpper() == intestazione)
                rows->CampoDatiSet(titolo, CSZ_SEZIONE, kStella);
            else
                i += EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(table, intestazione);
            d = true;
        } else if (d) {
            TipoRiga stella;
            stella.CampoDatiSet(CSZ_SEZIONE, kStella);
            stella.CampoDatiSet(CSZ_DESCRIZIONE, QString());
            if (table->RigheInsert(i, stella, true))
                ++i;
        } else {
            i += EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(table, intestazione);
            d = true;
        }
    }
    if (!m) {
        long primo = -1;
        for (long i = 0; i < long(rows->count()); ++i) {
            if (!rows->at(i).CampoDatiGet(CSZ_DESCRIZIONE).isEmpty()) {
                primo = i;
                break;
            }
        }
        if (primo >= 0 && rows->at(primo).CampoDatiGet(CSZ_DESCRIZIONE).toUpper() == intestazione)
            rows->CampoDatiSet(primo, CSZ_SEZIONE, kStella);
        else
            EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(table, intestazione);
    }

    TipoVisteList &viste = table->VisteList();
    ColonnaList vista = viste.ColonnaListGet(1);
    vista.NcdSetVisibile(CSZ_SEZIONE, true);
    viste.ColonnaListSet(vista);
    table->NotifyViewEndResetTable();
    doc->SetModified(true);
    return true;
}
