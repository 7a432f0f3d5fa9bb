/*
 * Brings the transactions of a cash book document into the transactions table of another
 * accounting. Importa opens the cash book, offers the choices in the dialog and hands over to
 * Importa_Esegui, which filters the rows, prepares them singly or as totals per period, converts
 * them to the receiver's double-entry or simple layout and appends them as one undoable step.
 * Prepared rows still use the cash book's columns, so both converters can work out the amount as
 * income minus expenses. The helpers reach the cash book through m_sorgente, which is set only
 * while Importa holds the document open.
 */
#include "zelapp/imports/cb_impmcassa.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/common/zelpairmodel.h"
#include "base/data/colonnalist.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringw.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/rows/tipomovcassa.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/texts/doppiamsg.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Columns of the Transactions table.
enum : qint32 {
    kData = 1010,
    kDoc = 1011,
    kDescrizione = 1012,
    kCc1 = 1020,
    kCc2 = 1021,
    kCc3 = 1022,
    kCodIva = 1111,
    kIvaPercCC = 1113,
    kIvaPercNonDed = 1116,
    kCategoria = 1350,      // AccountDebit in double entry
    kEntrate = 1351,        // AccountCredit in double entry
    kUscite = 1352,         // Amount in double entry
    kConto = 1357,
    kDivisa = 1370,
    kImportoDivisa = 1371
};
// Columns of the accounts and categories tables.
enum : qint32 { kContoId = 1011, kContoDescrizione = 1012, kCategoria2 = 1350, kContoDivisa = 1050 };
// Working fields of the prepared rows; no table has them.
enum : qint32 { kChiaveOrdine = 201, kGruppo = 203, kAppartiene = 204 };

CD_ImportaMovCassa::Dialogo &dialogo()
{
    static CD_ImportaMovCassa::Dialogo d;
    return d;
}

// Amounts are read through here, so a value that is not finite cannot spoil the sum of a whole
// group.
CDecimal decimale(const QString &text)
{
    const CDecimal d(text.trimmed());
    // A damaged cell reads as nothing rather than as a number nobody wrote.
    return d.IsFinite() ? d : CDecimal();
}

// Texts whose digit runs compare by value ("2.10" after "2.9"); equal
// texts keep their order through the stable sort.
bool minoreAlfaNum(const QString &a, const QString &b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        // For "2.10" and "2.9" the first run and the dot are equal, then 10 is compared with 9 as
        // a number, so "2.9" comes first.
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            int ei = i;
            int ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            int si = i;
            int sj = j;
            // Leading zeros are skipped but the last digit stays: "007" counts as "7" and "000" as
            // "0".
            while (si < ei - 1 && a.at(si) == QLatin1Char('0'))
                ++si;
            while (sj < ej - 1 && b.at(sj) == QLatin1Char('0'))
                ++sj;
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // order as text. Nothing is converted to an integer, so long runs cannot overflow.
            const int li = ei - si;
            const int lj = ej - sj;
            if (li != lj)
                return li < lj;
            const int c = QStringRef(&a, si, li).compare(QStringRef(&b, sj, lj));
            if (c != 0)
                return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j);
        ++i;
        ++j;
    }
    // One text is used up here, and the shorter remainder comes first: "2" before "2.1". Equal
    // remainders give false, as the sort needs for equal elements.
    return (a.size() - i) < (b.size() - j);
}

bool qualcheCentroDiCosto(const TipoRiga &row)
{
    return !row.CampoDatiGet(kCc1).isEmpty() || !row.CampoDatiGet(kCc2).isEmpty()
           || !row.CampoDatiGet(kCc3).isEmpty();
}

// Rewrites the cost centres in their negative form, for targets where the amount itself no longer
// shows the sign. Empty fields are skipped and stay empty.
void centriDiCostoNegativi(TipoRiga &row)
{
    for (qint32 ncd : {kCc1, kCc2, kCc3}) {
        const QString cc = row.CampoDatiGet(ncd);
        if (!cc.isEmpty())
            row.CampoDatiSet(ncd, ContBase::TrasformaContoCCperRegistrazione(cc, true));
    }
}

} // namespace

// Importa reads and writes the options under this name; with another text it would no longer find
// those already kept in documents.
const char *const CD_ImportaMovCassa::SYSKEY_SEZIONE = "IMPORTACONTA_MOV";
const char *const CD_ImportaMovCassa::SYSKEY_CHIAVE = "FILENAME_";

void CD_ImportaMovCassa::SetDialogo(Dialogo dialog)
{
    dialogo() = std::move(dialog);
}

bool CD_ImportaMovCassa::HasDialogo()
{
    return bool(dialogo());
}

// The options are not read here but in Importa, once the source has proved to be a cash book.
CD_ImportaMovCassa::CD_ImportaMovCassa(ContBase *accounting, const QString &fileName)
    : CD_Importa(accounting, fileName, false)
{
}

CD_ImportaMovCassa::~CD_ImportaMovCassa() = default;

void CD_ImportaMovCassa::RiempiConti(ContBase *accounting, ZelPairModel &model, bool withoutCostCentres)
{
    // The blank entry lets the user choose no account; without an accounting it is the only one.
    model.zelAddPair(QString(), QString());
    if (!accounting)
        return;
    ClasseListaConti list;
    ClasseListaConti::ParamAddConti param;
    param.tab = false;
    param.senzaCentriDiCosto = withoutCostCentres;
    if (accounting->GetTabConti())
        list.AddConti(accounting->GetTabConti(), param);
    if (accounting->GetTabCategorie())
        list.AddConti(accounting->GetTabCategorie(), param);
    const ListaContCampo &entries = list.GetLista();
    for (int i = 0; i < entries.count(); ++i) {
        const ContCampo &entry = entries.at(i);
        model.zelAddPair(entry.CampoDatiGet(ClasseListaConti::NCD_ID), entry.CampoDatiGet(ClasseListaConti::NCD_TESTO));
    }
}

void CD_ImportaMovCassa::RiempiNumeriDocumento(ContBase *accounting, ZelPairModel &model)
{
    if (accounting)
        accounting->GetSmartFills_Doc(QString(), false, model);
    // With no numbers to offer, "1" is proposed.
    if (model.rowCount() == 0)
        model.zelAddPair(QStringLiteral("1"), QString());
    model.zelAddPair(QString(), QString());
    // Sorting brings the blank key to the front. Importa relies on this when it takes entry 1 as
    // the next document number.
    model.sortNormalOnKey();
}

bool CD_ImportaMovCassa::Importa()
{
    ZelCartMgr *manager = ToolMgr::cartMgr;
    if (!m_conta || !m_conta->GetZelCartella() || !manager)
        return false;
    // From here on each way out has to release the source document.
    ZelCartella *source = manager->LeggiDaFile(m_nomeFile, QString(), false);
    if (!source)
        return false;
    auto *conta = dynamic_cast<ContBase *>(source->GetZelAction());
    if (!conta || !conta->IsCassa() || !conta->GetTabMov()) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->Aggiungi(DoppiaMsg(DoppiaMsg::NON_LIBROCASSA), m_nomeFile,
                                      static_cast<ZelCartella *>(nullptr));
        }
        RilasciaDocumento(source);
        return false;
    }
    // Needed by the preparation and conversion methods, which give up or fall back to defaults
    // without it.
    m_sorgente = conta;
    ZelCartella *receiver = m_conta->GetZelCartella();
    // What the dialog edits is a copy: a cancel leaves the options as read.
    LeggiOpzioni(m_opzioni, receiver, QLatin1String(SYSKEY_SEZIONE), m_nomeFile);
    // Taken from the cash book after the remembered options are read, so the dialog shows the
    // dates of its present content and not those of an earlier import.
    m_opzioni.dataPrimaSorgente = AppExtention::GetDateMin(conta->GetTabMov(), kData, true);
    m_opzioni.dataUltimaSorgente = AppExtention::GetDateMax(conta->GetTabMov(), kData);

    ZelPairModel accounts;
    RiempiConti(m_conta, accounts);
    ZelPairModel numbers;
    RiempiNumeriDocumento(m_conta, numbers);
    // Entry 0 is the blank one, so a proposal exists only when there are at least two entries.
    m_opzioni.numeroDocumentoSuccessivo = numbers.rowCount() > 1 ? numbers.zelGetKey(1) : QString();

    bool result = false;
    CD_RiprendiCassa_Parametri edited = m_opzioni;
    // The dialog is tested before the call, because calling an empty std::function throws. No
    // dialog and a cancel both leave the result false.
    if (dialogo() && dialogo()(edited, accounts, numbers)) {
        m_opzioni = edited;
        // The options are kept before the import runs, so they are remembered even if it then
        // fails.
        if (m_opzioni.SysKey_SetValue(receiver, QLatin1String(SYSKEY_SEZIONE), ChiaveOpzioni(m_nomeFile)))
            receiver->SetModified(true);
        result = Importa_Esegui();
    }
    // Cleared before the release, so that no later call can follow a pointer into a closed
    // document.
    m_sorgente = nullptr;
    RilasciaDocumento(source);
    return result;
}

bool CD_ImportaMovCassa::Importa_Esegui()
{
    if (!m_sorgente || !m_sorgente->GetTabMov() || !m_conta || !m_conta->GetTabMov() || !m_conta->GetZelCartella())
        return false;
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->ClearList(m_sorgente->GetZelCartella());
        ToolMgr::msgMgr->SetMsgDisplay(true);
    }
    // The three steps are preparation, conversion and completion of the rows.
    WaitToolStep progress(ContaText(ContaText::UNDO_RIPRENDIDATICASSA).translate(), 3);

    RigaList rows;
    {
        // Blank rows of the cash book are no transactions.
        const RigaList &all = *m_sorgente->GetTabMov()->GetRigaList();
        rows.reserve(all.count());
        for (qint64 i = 0; i < all.count(); ++i) {
            if (!AppExtention::IsRigaDatiVuota(all.at(i)))
                rows.AddRiga(all.at(i), false);
        }
    }
    // The period is applied before any grouping; otherwise the totals would include transactions
    // outside it.
    AppExtention::EliminaRigheFuoriPeriodo(rows, m_opzioni.dataInizio, m_opzioni.dataFine, kData);
    // A receiver without VAT gets no VAT fields. They are emptied before the preparation because
    // they are part of the group key: two rows differing only in VAT code would otherwise give two
    // totals instead of one.
    if (!m_conta->GetDatiBaseConta().ConIva && m_sorgente->GetDatiBaseConta().ConIva) {
        rows.CampoDatiVuotaTutti(kCodIva);
        rows.CampoDatiVuotaTutti(kIvaPercCC);
        rows.CampoDatiVuotaTutti(kIvaPercNonDed);
    }
    // The value is also the number of months in a total's period; zero or less takes each
    // transaction singly.
    if (m_opzioni.raggruppamento <= 0)
        PreparaRighe_Normali(rows);
    else
        PreparaRighe_Totali(rows);
    progress.Step();

    // The converters append to this list, so rows of an earlier run would be imported again.
    m_righe.clear();
    if (m_conta->IsDoppia())
        ConvertiRighe_InDoppia(rows);
    else
        ConvertiRighe_InSemplice(rows);
    progress.Step();

    m_conta->CompletaRigaList(ContBase::TAB_MOVIMENTI, m_righe);
    progress.Step();
    // Nothing to import counts as success and makes no undo step.
    if (m_righe.isEmpty())
        return progress.Riuscito(true);
    return progress.Riuscito(m_conta->GetZelCartella()->TabDatiAggiungiRigheConUndoEConNotify(
        m_conta->GetTabMov(), m_righe, true, ContaText(ContaText::UNDO_RIPRENDIDATICASSA)));
}

// Gives one signed amount, rounded as in the cash book: income 20 and expenses 50 give -30.
// Without a source document it rounds half up to two decimals.
QString CD_ImportaMovCassa::importoRiga(const TipoRiga &row) const
{
    const CDecimal amount = decimale(row.CampoDatiGet(kEntrate)) - decimale(row.CampoDatiGet(kUscite));
    const CArrotonda rounding = m_sorgente && m_sorgente->GetZelCartella()
                                    ? m_sorgente->GetZelCartella()->GetArrotonda()
                                    : CArrotonda(2, ARROT_HALF_UP);
    return amount.GetAsQString(rounding, false);
}

// Looks up the row's category by letting the cash book interpret a copy of the row. Returns the
// category's row number in its table, or -1 if it is not found.
qint64 CD_ImportaMovCassa::rigaCategoria(const TipoRiga &row, QString &category, QString &categoryWritten,
                                          QString &description, QString &category2)
{
    category.clear();
    categoryWritten.clear();
    description.clear();
    category2.clear();
    if (!m_sorgente)
        return -1;
    std::unique_ptr<TipoMovBase> base(m_sorgente->CreaTipoMov());
    auto *record = dynamic_cast<TipoMovCassa *>(base.get());
    if (!record)
        return -1;
    TipoRiga copy(row);
    m_sorgente->TipoMovBase_RiempiTipoMov(-1, copy, record);
    category = record->Categoria;
    categoryWritten = record->CategoriaSenzaCommento;
    // The category texts are already filled here, so a caller can still group by a category that
    // no table has.
    if (!record->CategoriaTrovata || record->NrRigaCategoria < 0)
        return -1;
    ZDTabDati *table = m_sorgente->GetTabConto(record->TabCategoria);
    TipoRiga found;
    if (!table || !table->RigaGet(record->NrRigaCategoria, found))
        return -1;
    description = found.CampoDatiGet(kContoDescrizione);
    category2 = found.CampoDatiGet(kCategoria2).trimmed();
    return record->NrRigaCategoria;
}

// Rebuilds the list with one signed amount per row in the income column. An expense of 50 becomes
// income -50 with empty expenses, from which the converters get the same -50.
void CD_ImportaMovCassa::PreparaRighe_Normali(RigaList &rows)
{
    RigaList source;
    std::swap(source, rows);
    rows.reserve(source.count());
    WaitToolStep progress(QString(), source.count());
    for (qint64 i = 0; i < source.count(); ++i) {
        const TipoRiga &row = source.at(i);
        QString category, written, description, category2;
        rigaCategoria(row, category, written, description, category2);
        TipoRiga out(row);
        out.CampoDatiVuota(kEntrate);
        out.CampoDatiVuota(kUscite);
        out.CampoDatiSet(kEntrate, importoRiga(row));
        // A second category set in the category table replaces the row's own one; otherwise the
        // row keeps what it had.
        if (!category2.isEmpty())
            out.CampoDatiSet(kCategoria, category2);
        // User columns stay in the cash book's numbering: the conversion
        // into the receiving table matches them by XML name.
        rows.AddRiga(out, false);
        progress.Step();
    }
}

// Gives the position of the group's row and creates it from the first member, which therefore
// supplies all fields that are not summed. Positions stay valid because rows are only appended
// while groups are being collected.
qint64 CD_ImportaMovCassa::PreparaRighe_Totali_AggiungiGruppo(RigaList &rows, const TipoRiga &row,
                                                              const QString &groupKey)
{
    const auto it = m_gruppi.constFind(groupKey);
    if (it != m_gruppi.constEnd())
        return it.value();
    TipoRiga group(row);
    group.CampoDatiVuota(kAppartiene);
    // This mark stays on the row, and ConvertiRighe_InDoppia recognises totals by it.
    group.CampoDatiSet(kGruppo, groupKey);
    rows.AddRiga(group, false);
    const qint64 pos = rows.count() - 1;
    m_gruppi.insert(groupKey, pos);
    return pos;
}

void CD_ImportaMovCassa::PreparaRighe_Totali(RigaList &rows)
{
    RigaList source;
    std::swap(source, rows);
    // The map holds positions in the list being built; entries of an earlier run would point to
    // wrong rows.
    m_gruppi.clear();
    const int months = m_opzioni.raggruppamento;
    const bool perConto = m_opzioni.unaRegistrazionePerConto;
    const QString totalText = m_conta && m_conta->GetZelCartella()
                                  ? m_conta->GetZelCartella()->GetResString(ContaText(ContaText::TXT_TOTALEDACASSA))
                                  : ContaText(ContaText::TXT_TOTALEDACASSA).translate();
    const CArrotonda rounding = m_sorgente && m_sorgente->GetZelCartella()
                                    ? m_sorgente->GetZelCartella()->GetArrotonda()
                                    : CArrotonda(2, ARROT_HALF_UP);
    const QString sep = QStringLiteral("$");
    const QString dot = QStringLiteral(".");

    // Totals per group row, summed as the rows come.
    std::vector<CDecimal> income;
    std::vector<CDecimal> expenses;
    WaitToolStep progress(QString(), source.count());
    for (qint64 i = 0; i < source.count(); ++i) {
        const TipoRiga &row = source.at(i);
        QString category, written, description, category2;
        const qint64 categoryRow = rigaCategoria(row, category, written, description, category2);
        const QString nonDed = row.CampoDatiGet(kIvaPercNonDed);
        const QString percCC = row.CampoDatiGet(kIvaPercCC);
        const QString vatCode = row.CampoDatiGet(kCodIva);
        const QString cc1 = row.CampoDatiGet(kCc1);
        const QString cc2 = row.CampoDatiGet(kCc2);
        const QString cc3 = row.CampoDatiGet(kCc3);
        const QString periodEnd = CDate::GetUltimaDataPeriodo(row.CampoDatiGet(kData), months);

        // A category that is not found stands for itself, with the general total text.
        QString account = category;
        QString text = totalText;
        if (categoryRow >= 0) {
            if (!category2.isEmpty())
                account = category2;
            if (perConto)
                text = totalText + QLatin1Char(' ') + written + QLatin1Char(' ') + description;
        }
        // The category's row number puts the totals of a period in the order of the category
        // table, row 9 before row 12. Unknown categories have -1 and come first, since "-" sorts
        // before digits.
        const QString sortKey = periodEnd + QStringLiteral(".A.") + QString::number(categoryRow) + dot
                                + ContBase::ContoCommentato_Rimuovi(vatCode) + dot + nonDed + dot + cc1 + dot
                                + cc2 + dot + cc3;
        // If categories 400 and 410 both lead to account 4000, the keys start "4000$400$" and
        // "4000$410$" with one entry per account, giving two totals. Without it both start
        // "4000$$" and can share one. The separator keeps neighbouring fields from running
        // together.
        const QString groupKey = account + sep + (perConto ? category : QString()) + sep + vatCode + sep + nonDed
                                 + sep + percCC + sep + cc1 + sep + cc2 + sep + cc3 + sep + periodEnd;

        TipoRiga detail(row);
        detail.CampoDatiSet(kData, periodEnd);
        detail.CampoDatiSet(kCategoria, account);
        detail.CampoDatiSet(kDescrizione, text);
        detail.CampoDatiSet(kAppartiene, groupKey);
        detail.CampoDatiSet(kChiaveOrdine, sortKey);
        // The total would otherwise carry the document number of its first member.
        detail.CampoDatiVuota(kDoc);

        const qint64 pos = PreparaRighe_Totali_AggiungiGruppo(rows, detail, groupKey);
        // A new group's position is just past the end, so both sums grow by one zero entry and
        // stay parallel to the rows.
        if (size_t(pos) >= income.size()) {
            income.resize(size_t(pos) + 1);
            expenses.resize(size_t(pos) + 1);
        }
        income[size_t(pos)] += decimale(row.CampoDatiGet(kEntrate));
        expenses[size_t(pos)] += decimale(row.CampoDatiGet(kUscite));
        progress.Step();
    }

    // Only the group rows remain, each with the sums of its members.
    std::vector<qint64> order(size_t(rows.count()));
    for (qint64 i = 0; i < rows.count(); ++i)
        order[size_t(i)] = i;
    // Keys are looked up by original position, which stays right while the sort moves the entries
    // of "order".
    std::vector<QString> keys(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        keys[i] = rows.at(qint64(i)).CampoDatiGet(kChiaveOrdine);
    // Groups with equal keys stay in the order in which their first members came.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qint64 a, qint64 b) { return minoreAlfaNum(keys[size_t(a)], keys[size_t(b)]); });
    RigaList sorted;
    sorted.reserve(rows.count());
    for (qint64 pos : order) {
        TipoRiga group = rows.at(pos);
        group.CampoDatiVuota(kChiaveOrdine);
        group.CampoDatiVuota(kEntrate);
        group.CampoDatiVuota(kUscite);
        // Rounding comes after summing: with two decimals, three times 0.004 gives 0.01, while
        // rounding each part would give 0.
        group.CampoDatiSet(kEntrate, income[size_t(pos)].GetAsQString(rounding, false));
        group.CampoDatiSet(kUscite, expenses[size_t(pos)].GetAsQString(rounding, false));
        sorted.AddRiga(group, false);
    }
    rows = sorted;
    m_gruppi.clear();
}

void CD_ImportaMovCassa::ConvertiRighe_InDoppia(RigaList &prepared)
{
    if (!m_conta || !m_conta->IsDoppia() || !m_sorgente)
        return;
    const bool multi = m_conta->GetDatiBaseConta().MultiDivisa;
    const QString destination = m_opzioni.contoDestinazione;
    QString currency;
    if (multi) {
        qint64 row = -1;
        // If the destination account is not found, the currency stays empty.
        if (m_conta->TrovaContoTabConti1(destination, row))
            m_conta->CampoDatiGetTabConto(ContBase::TAB_CONTI, row, kContoDivisa, currency);
    }
    const bool ccSign = m_sorgente->GetDatiBaseConta().segnoCCisSegnoImporto;
    ZDTabDati *sourceTable = m_sorgente->GetTabMov();
    ZDTabDati *target = m_conta->GetTabMov();
    m_righe.reserve(m_righe.count() + prepared.count());
    WaitToolStep progress(QString(), prepared.count());
    for (qint64 i = 0; i < prepared.count(); ++i) {
        TipoRiga row = prepared.at(i);
        const QString category = row.CampoDatiGet(kCategoria);
        const CDecimal amount = decimale(row.CampoDatiGet(kEntrate)) - decimale(row.CampoDatiGet(kUscite));
        const bool group = !row.CampoDatiGet(kGruppo).trimmed().isEmpty();
        // Category and amount have been read above, because this empties their columns. In double
        // entry the same numbers are the two accounts and the amount, so the cash book's values
        // would land in the wrong fields.
        row.Valori().CampoDatiVuotaTutti(1300, 1999);
        row.Formule().CampoDatiVuotaTutti(1300, 1999);
        TipoRiga out;
        Riga_AggiungiValoriCampi(sourceTable, row, target, out, false);
        if (!m_opzioni.numeroDocumento.isEmpty())
            out.CampoDatiSet(kDoc, m_opzioni.numeroDocumento);
        // Amounts of the basic currency and of the account's currency each
        // keep their own rounding.
        const QString amountText = multi ? m_conta->ArrotondaImportoInDivisa(amount.Abs())
                                         : m_conta->ArrotondaImporto(amount.Abs());
        const bool negative = amount.GetSign() < 0;
        // The amount is written without its sign, so for an expense the cost centres have to carry
        // it.
        if (negative && ccSign && qualcheCentroDiCosto(out))
            centriDiCostoNegativi(out);
        if (!amountText.isEmpty()) {
            // With destination 1000, an expense of 50 on category 4000 debits 4000 and credits
            // 1000; an income debits 1000 and credits 4000. The amount is positive in both cases.
            out.CampoDatiSet(kCategoria, negative ? category : destination);
            out.CampoDatiSet(kEntrate, negative ? destination : category);
        }
        if (multi) {
            out.CampoDatiSet(kDivisa, currency);
            out.CampoDatiSet(kImportoDivisa, amountText);
        } else {
            out.CampoDatiSet(kUscite, amountText);
        }
        // A total without an amount is dropped, but a single transaction without one is kept, with
        // no accounts set.
        if (!amountText.isEmpty() || !group)
            m_righe.AddRiga(out, true);
        progress.Step();
    }
}

void CD_ImportaMovCassa::ConvertiRighe_InSemplice(RigaList &prepared)
{
    if (!m_conta || !m_conta->IsCassaOSemplice() || !m_sorgente)
        return;
    const CArrotonda rounding = m_conta->GetZelCartella()->GetArrotonda();
    // The sign has to move to the cost centres only when the receiver does not itself let them
    // follow the amount.
    const bool ccSign = m_sorgente->GetDatiBaseConta().segnoCCisSegnoImporto
                        && !m_conta->GetDatiBaseConta().segnoCCisSegnoImporto;
    ZDTabDati *sourceTable = m_sorgente->GetTabMov();
    ZDTabDati *target = m_conta->GetTabMov();
    const bool hasAccount = target->GetColonnaList().NcdColExist(kConto);
    m_righe.reserve(m_righe.count() + prepared.count());
    WaitToolStep progress(QString(), prepared.count());
    for (qint64 i = 0; i < prepared.count(); ++i) {
        const TipoRiga &row = prepared.at(i);
        const CDecimal amount = decimale(row.CampoDatiGet(kEntrate)) - decimale(row.CampoDatiGet(kUscite));
        TipoRiga out;
        Riga_AggiungiValoriCampi(sourceTable, row, target, out, false);
        if (!m_opzioni.numeroDocumento.isEmpty())
            out.CampoDatiSet(kDoc, m_opzioni.numeroDocumento);
        const bool negative = amount.GetSign() < 0;
        const QString amountText = amount.Abs().GetAsQString(rounding, false);
        // The conversion may have carried over both prepared values. Only the net amount may
        // remain, on one side: income 120 and expenses 150 give expenses 30.
        out.CampoDatiVuota(kEntrate);
        out.CampoDatiVuota(kUscite);
        // A zero amount is not negative, so it goes to the income side.
        out.CampoDatiSet(negative ? kUscite : kEntrate, amountText);
        // A cash book has no column for the own account.
        if (hasAccount)
            out.CampoDatiSet(kConto, m_opzioni.contoDestinazione);
        if (negative && ccSign && qualcheCentroDiCosto(out))
            centriDiCostoNegativi(out);
        // Unlike in double entry, totals without an amount are added too.
        m_righe.AddRiga(out, true);
        progress.Step();
    }
}
