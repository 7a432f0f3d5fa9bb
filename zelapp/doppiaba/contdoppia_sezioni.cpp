// The automatic Section column of the accounts table. The statement per
// groups prints the accounts section by section from the codes in column 4;
// a chart without any code gets them from its own structure: title rows
// (a description and nothing else) receive the class code of the block
// below them ("1" to "4", "01" for a block of groups without a class, "*"
// for a title over several blocks or below the zero-difference group), and
// a bold "Balance" or "Income statement" heading goes in where the chart
// passes from one statement to the other. A second pass from the top keeps
// one code per class and per statement and moves a title's text onto the
// code row inserted under it.
//
// A chart without any title row leaves the fill nothing to write on (it
// codes titles only), and a Yes would change nothing: such a chart first
// gets a title above each run of accounts of one class ("Assets",
// "Liabilities", "Expenses", "Revenue"), the rows a person would have typed,
// and the fill then codes them as it codes any title.
//
// Cells are written into the row list directly (no notice or undo record
// per cell): the undo step taken before the fill holds the whole table, and
// the views are reset once when the fill is over.
#include "zelapp/doppiaba/contdoppia.h"

#include "base/common/domandautente.h"
#include "base/data/rigalist.h"
#include "base/data/stileriga.h"
#include "base/data/tiporiga.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cstringtesto.h"
#include "zelapp/texts/doppiamsg.h"
#include "zelapp/doppiaba/strutturapianoconti.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/texts/doppiatext.h"

#include <QVector>

namespace {

enum : qint32 {
    SEZ_SEZIONE = 4,
    SEZ_GRUPPO = 1010,
    SEZ_CONTO = 1011,
    SEZ_DESCRIZIONE = 1012,
    SEZ_CLASSE = 1013,
    SEZ_GR = 1014
};

// The description without blanks and control characters: a text of only
// those is no title.
QString sezDescrizioneNormalizzata(const TipoRiga &row)
{
    QString text = row.CampoDatiGet(SEZ_DESCRIZIONE);
    text.remove(QLatin1Char(' '));
    return CStringTesto::WithoutControlChar(text);
}

bool sezClasseBilancio(const QString &code)
{
    return code == QLatin1String("1") || code == QLatin1String("2");
}

bool sezClasseCE(const QString &code)
{
    return code == QLatin1String("3") || code == QLatin1String("4");
}

bool sezTitolo(const TipoRiga &row)
{
    return row.CampoDatiGet(SEZ_CONTO).isEmpty() && row.CampoDatiGet(SEZ_GRUPPO).isEmpty()
           && row.CampoDatiGet(SEZ_GR).isEmpty() && row.CampoDatiGet(SEZ_CLASSE).isEmpty()
           && !sezDescrizioneNormalizzata(row).isEmpty();
}

// Above the first row of each run of rows of one class (1 to 4; rows of
// no class, as the groups, stay in the run above them), a title row named
// after the class; only in a chart that has no title row at all.
void sezAggiungiTitoli(ZDTabDati *table, const LangModule *lang)
{
    RigaList *rows = table->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i)
        if (sezTitolo(rows->at(i)))
            return;
    QList<qint64> starts;
    QList<int> classes;
    QString current;
    for (qint64 i = 0; i < rows->count(); ++i) {
        const QString classe = rows->at(i).CampoDatiGet(SEZ_CLASSE);
        if (!(sezClasseBilancio(classe) || sezClasseCE(classe)) || classe == current)
            continue;
        current = classe;
        starts << i;
        classes << classe.toInt();
    }
    // From the last so that the earlier starts keep their indexes.
    for (int k = starts.size() - 1; k >= 0; --k) {
        static const DoppiaText::TextId names[] = {DoppiaText::REP_SEC_ATTIVI, DoppiaText::REP_SEC_PASSIVI,
                                               DoppiaText::REP_SEC_COSTI, DoppiaText::REP_SEC_RICAVI};
        TipoRiga title;
        title.CampoDatiSet(SEZ_DESCRIZIONE, DoppiaText(names[classes.at(k) - 1]).translate(lang));
        table->RigheInsert(starts.at(k), title, true);
    }
}

// A heading row "*" that the tidy-up left without a text (it moved the
// title onto the code row below) would open its page of the statement per
// groups without a title. It takes the title of the statement whose
// accounts follow it, by the first BClass below it before the next heading:
// "Balance" over classes 1 and 2, "Income statement" over 3 and 4, in bold
// like the headings the fill inserts. (The code row right below may say
// nothing of it: a title over other titles gets "01".)
void sezTitolaIntestazioniVuote(RigaList *rows, const LangModule *lang)
{
    const qint64 n = rows->count();
    for (qint64 i = 0; i < n; ++i) {
        const TipoRiga &row = rows->at(i);
        if (row.CampoDatiGet(SEZ_SEZIONE) != QLatin1String("*") || !sezDescrizioneNormalizzata(row).isEmpty())
            continue;
        QString classe;
        for (qint64 j = i + 1; j < n && classe.isEmpty(); ++j) {
            if (rows->at(j).CampoDatiGet(SEZ_SEZIONE) == QLatin1String("*"))
                break;
            classe = rows->at(j).CampoDatiGet(SEZ_CLASSE);
        }
        TextDef heading;
        if (sezClasseCE(classe))
            heading = DoppiaText(DoppiaText::TXT_CONTOECONOMICO);
        else if (sezClasseBilancio(classe))
            heading = DoppiaText(DoppiaText::TXT_BILANCIO);
        else
            continue;
        TipoRiga titled = row;
        titled.CampoDatiSet(SEZ_DESCRIZIONE, heading.translate(lang));
        titled.stile = StileRiga::StileNrGetDefaultBold();
        rows->RigaSet(i, titled);
    }
}

} // namespace

bool ContDoppia::BilReportSezioniDoppia_InizializzaColSezioni()
{
    ZDTabDati *table = GetTabConti();
    if (!table)
        return false;
    RigaList *rows = table->GetRigaList();
    if (rows->IsCampoDatiUsed(SEZ_SEZIONE, 0, 0))
        return false;
    // Only Yes fills: Cancel leaves the table as No does.
    const int answer = DomandaUtente::Chiedi(DoppiaMsg(DoppiaMsg::MANCANO_SEZIONI_AGGIUNGI).translate(),
                                             DomandaUtente::Yes | DomandaUtente::No | DomandaUtente::Cancel,
                                             DomandaUtente::Yes);
    if (answer != DomandaUtente::Yes)
        return false;
    ZelCartella *doc = GetZelCartella();
    if (doc && doc->GetStoriaUndo()->isActiveUndo()) {
        auto *step = new ContenitoreUndo(doc, ContaText(ContaText::UNDO_MODIFICASEZIONI));
        OperazioneUndo *op = step->AddUndo(UNDO_REPLACEALL_NONOTIFY, table);
        op->righeSalvate = *rows;
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    }
    // Every inserted row would tell the views on its own: they are reset
    // once instead.
    table->NotifyViewBeginResetTable();
    sezAggiungiTitoli(table, doc ? doc->LangCurrent() : nullptr);
    BilReportSezioniDoppia_InizializzaColSezioni_Riempi();
    BilReportSezioniDoppia_InizializzaColSezioni_Semplifica();
    sezTitolaIntestazioniVuote(rows, doc ? doc->LangCurrent() : nullptr);
    table->NotifyViewEndResetTable();
    table->SetModified(true);
    return true;
}

void ContDoppia::BilReportSezioniDoppia_InizializzaColSezioni_Riempi()
{
    ZDTabDati *table = GetTabConti();
    if (!table)
        return;
    RigaList *rows = table->GetRigaList();
    // Only the zero-difference row is wanted here: the statement reports
    // the chart's findings itself.
    StrutturaPianoConti struttura(SEZ_GRUPPO, SEZ_GR, SEZ_CLASSE, SEZ_CONTO);
    struttura.LeggiRighe(*rows);
    const QList<qint64> zero = struttura.GetGruppoDiffZero();
    const qint64 z = zero.isEmpty() ? -1 : zero.first();

    QString pending;     // the code of the block below, not yet written
    bool fromClass = false;  // pending came from a BClass
    QString classBelow;  // the class of the section below the last title
    QString titleCode;   // the code of the last title, until a heading goes in
    // Rows go in only after the current one: the rows still to visit keep
    // their indexes, which is what z refers to.
    for (qint64 e = rows->count() - 1; e >= 0; --e) {
        const TipoRiga &row = rows->at(e);
        const QString conto = row.CampoDatiGet(SEZ_CONTO);
        const QString gruppo = row.CampoDatiGet(SEZ_GRUPPO);
        const QString gr = row.CampoDatiGet(SEZ_GR);
        const QString classe = row.CampoDatiGet(SEZ_CLASSE);
        const bool filled = !conto.isEmpty() || !gruppo.isEmpty() || !gr.isEmpty() || !classe.isEmpty();
        const bool title = sezTitolo(row);
        if (title) {
            if (!pending.isEmpty() && e <= z) {
                rows->CampoDatiSet(e, SEZ_SEZIONE, pending);
                titleCode = pending;
                classBelow = fromClass ? pending : QString();
                pending.clear();
                fromClass = false;
            } else {
                rows->CampoDatiSet(e, SEZ_SEZIONE, QStringLiteral("*"));
                if (titleCode.isEmpty()) {
                    TipoRiga code;
                    if (pending.isEmpty())
                        code.CampoDatiSet(SEZ_SEZIONE, QStringLiteral("01"));
                    else if (pending.size() == 1)
                        code.CampoDatiSet(SEZ_SEZIONE, QLatin1Char('0') + pending);
                    else
                        code.CampoDatiSet(SEZ_SEZIONE, pending);
                    table->RigheInsert(e + 1, code, true);
                }
                titleCode.clear();
                classBelow.clear();
                pending.clear();
            }
        } else if (pending.isEmpty() && !classBelow.isEmpty() && filled) {
            BilReportSezioniDoppia_InizializzaColSezioni_AddRiga(classBelow, titleCode, e);
            classBelow.clear();
            pending.clear();
        } else if (pending.isEmpty()) {
            if (!classe.isEmpty()) {
                pending = classe;
                fromClass = true;
            } else if (!gr.isEmpty()) {
                pending = QStringLiteral("01");
                fromClass = false;
            }
        } else if (!fromClass && !classe.isEmpty()) {
            pending = classe;
            fromClass = true;
        }
    }
    // The heading of the topmost section goes after row 0, below the first
    // title.
    if (rows->count() > 0)
        BilReportSezioniDoppia_InizializzaColSezioni_AddRiga(classBelow, titleCode, 0);
    table->NotifyViewColumnDataChanged(SEZ_SEZIONE);
}

void ContDoppia::BilReportSezioniDoppia_InizializzaColSezioni_AddRiga(QString &classCode, QString &titleCode,
                                                                      qint64 n)
{
    ZDTabDati *table = GetTabConti();
    if (!table)
        return;
    RigaList *rows = table->GetRigaList();
    if (n < 0 || n >= rows->count())
        return;
    QString classAbove;
    for (qint64 k = n; k >= 0; --k) {
        const QString classe = rows->at(k).CampoDatiGet(SEZ_CLASSE);
        if (!classe.isEmpty()) {
            classAbove = classe;
            break;
        }
    }
    TextDef heading;
    if (sezClasseCE(classCode) && !sezClasseCE(classAbove))
        heading = DoppiaText(DoppiaText::TXT_CONTOECONOMICO);
    else if (sezClasseBilancio(classCode) && !sezClasseBilancio(classAbove))
        heading = DoppiaText(DoppiaText::TXT_BILANCIO);
    else
        return;
    table->RigheInsert(n + 1, TipoRiga(), true);
    TipoRiga row;
    row.CampoDatiSet(SEZ_SEZIONE, QStringLiteral("*"));
    ZelCartella *doc = GetZelCartella();
    row.CampoDatiSet(SEZ_DESCRIZIONE, heading.translate(doc ? doc->LangCurrent() : nullptr));
    row.stile = StileRiga::StileNrGetDefaultBold();
    table->RigheInsert(n + 2, row, true);
    titleCode.clear();
}

void ContDoppia::BilReportSezioniDoppia_InizializzaColSezioni_Semplifica()
{
    ZDTabDati *table = GetTabConti();
    if (!table)
        return;
    RigaList *rows = table->GetRigaList();
    const qint64 n = rows->count();
    // The look-ahead from each code row reads these three facts of the rows
    // below it; kept here, in step with every change, so that a look over
    // many rows costs no cell lookups.
    QVector<QString> code(static_cast<int>(n));
    QVector<QString> classe(static_cast<int>(n));
    QVector<bool> noDescription(static_cast<int>(n));
    for (qint64 r = 0; r < n; ++r) {
        const TipoRiga &row = rows->at(r);
        code[int(r)] = row.CampoDatiGet(SEZ_SEZIONE);
        classe[int(r)] = row.CampoDatiGet(SEZ_CLASSE);
        noDescription[int(r)] = sezDescrizioneNormalizzata(row).isEmpty();
    }
    auto clearCode = [&](qint64 r) {
        rows->CampoDatiSet(r, SEZ_SEZIONE, QString());
        code[int(r)].clear();
    };

    QString last;
    bool starMoved = false;
    bool starBalance = false;
    bool starIncome = false;
    bool keptClass[4] = {false, false, false, false};
    qint64 i = 0;
    while (i < n) {
        const QString s = code.at(int(i));
        qint64 next = i + 1;
        if (s.isEmpty()) {
            i = next;
            continue;
        }
        for (qint64 j = i + 1; j < n; ++j) {
            const QString sj = code.at(int(j));
            const QString bj = classe.at(int(j));
            const bool emptyDescription = noDescription.at(int(j));
            if (!last.isEmpty()) {
                if (sj == last)
                    clearCode(j);
                else
                    last = sj;
            }
            if (!sj.isEmpty() && emptyDescription) {
                // The title's text goes onto the code row under it.
                rows->CampoDatiSet(j, SEZ_DESCRIZIONE, rows->at(i).CampoDatiGet(SEZ_DESCRIZIONE));
                rows->CampoDatiSet(i, SEZ_DESCRIZIONE, QString());
                noDescription[int(j)] = noDescription.at(int(i));
                noDescription[int(i)] = true;
                last = sj;
                if (s == QLatin1String("*")) {
                    if (starMoved || sj == QLatin1String("*"))
                        clearCode(i);
                    else
                        starMoved = true;
                }
                next = j + 1;
                break;
            }
            if (bj.isEmpty())
                continue;
            bool *kept = nullptr;
            if (s == QLatin1String("*")) {
                if (sezClasseBilancio(bj))
                    kept = &starBalance;
                else if (sezClasseCE(bj))
                    kept = &starIncome;
            } else if (s.size() == 1 && s.at(0) >= QLatin1Char('1') && s.at(0) <= QLatin1Char('4')) {
                kept = &keptClass[s.at(0).unicode() - '1'];
            }
            if (!kept)
                continue;
            if (*kept) {
                clearCode(i);
            } else {
                last = s;
                *kept = true;
            }
            break;
        }
        i = next;
    }
}
