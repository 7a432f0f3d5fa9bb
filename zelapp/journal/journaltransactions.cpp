// The journal: its options, its column definitions, the journal table, the
// year files and the completion of the lines with the facts of their
// accounts.
#include "zelapp/journal/journaltransactions.h"

#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "system/cdate.h"
#include "system/cstringw.h"
#include "system/cperiod.h"
#include "system/xmlserialiser.h"
#include "zelapp/accounting/colonneconta.h"
#include "zelapp/accounting/contbase.h"

#include <QDomDocument>
#include <QHash>

#include <iterator>
#include <utility>

// ---------------------------------------------------------------------------
// Options

const char *const JournalTransactionsParam::XML_NAME = "JournalTransactionsParam";

JournalTransactionsParam::JournalTransactionsParam()
{
    setDefaults();
    periodoComplessivo.InitValues();
}

void JournalTransactionsParam::setDefaults()
{
    addOpeningAmounts = false;
    addTransactions = false;
    addInfoIva = false;
    addSegmenti = false;
    addSeparateLineForCostCenters = false;
    addBudget = false;
    addBudgetAperture = true;
    addAccountInfo = false;
    controlloSaldi = false;
    includiAnnoPrecedente = false;
    maxNrAnniPrecedenti = 1;
}

void JournalTransactionsParam::InitValues()
{
    ParametriDlgXML::InitValues();
    setDefaults();
    periodoComplessivo.InitValues();
}

// A null node changes nothing, so the options keep the values they had; a missing
// periodoComplessivo element likewise leaves the current period.
void JournalTransactionsParam::FromXml(const QDomNode &node)
{
    if (node.isNull())
        return;
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    ParametriDlgXML::FromXml(from);
    XmlSerialiser::XmlToBool(from, QStringLiteral("addAccountInfo"), addAccountInfo);
    XmlSerialiser::XmlToBool(from, QStringLiteral("addBudget"), addBudget);
    XmlSerialiser::XmlToBool(from, QStringLiteral("addOpeningAmounts"), addOpeningAmounts);
    XmlSerialiser::XmlToBool(from, QStringLiteral("addSeparateLineForCostCenters"), addSeparateLineForCostCenters);
    XmlSerialiser::XmlToBool(from, QStringLiteral("addSegmenti"), addSegmenti);
    XmlSerialiser::XmlToBool(from, QStringLiteral("addTransactions"), addTransactions);
    XmlSerialiser::XmlToBool(from, QStringLiteral("includiAnnoPrecedente"), includiAnnoPrecedente);
    XmlSerialiser::XmlToi(from, QStringLiteral("maxNrAnniPrecedenti"), maxNrAnniPrecedenti);
    const QDomElement period = from.firstChildElement(QStringLiteral("periodoComplessivo"));
    if (!period.isNull())
        periodoComplessivo.FromXml(period);
}

QDomNode JournalTransactionsParam::ToXml() const
{
    QDomElement element = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    XmlSerialiser::BoolToXml(QStringLiteral("addAccountInfo"), addAccountInfo, element);
    XmlSerialiser::BoolToXml(QStringLiteral("addBudget"), addBudget, element);
    XmlSerialiser::BoolToXml(QStringLiteral("addOpeningAmounts"), addOpeningAmounts, element);
    XmlSerialiser::BoolToXml(QStringLiteral("addSeparateLineForCostCenters"), addSeparateLineForCostCenters, element);
    XmlSerialiser::BoolToXml(QStringLiteral("addSegmenti"), addSegmenti, element);
    XmlSerialiser::BoolToXml(QStringLiteral("addTransactions"), addTransactions, element);
    XmlSerialiser::BoolToXml(QStringLiteral("includiAnnoPrecedente"), includiAnnoPrecedente, element);
    XmlSerialiser::CreateNode(QStringLiteral("maxNrAnniPrecedenti"), QString::number(maxNrAnniPrecedenti), element);
    QDomElement period = XmlSerialiser::CreateNode(QStringLiteral("periodoComplessivo"), QString(), element);
    XmlSerialiser::AppendCopy(period, periodoComplessivo.ToXml());
    XmlSerialiser::AppendCopy(element, ParametriDlgXML::ToXml());
    return element;
}

// ---------------------------------------------------------------------------
// JournalLinee

namespace {

// Appends one entry of the compact form (number, length low and high half,
// text) to units.
void jlAccodaCampo(std::vector<QChar> &units, const ContCampo::FieldRef &f)
{
    // A unit has 16 bits, so the length takes two: 70000 characters are stored as 4464 low and 1
    // high (1 * 65536 + 4464). Field 1012 with the text Rent becomes seven units: 1012, 4, 0 and
    // the four letters. The number has a single unit and must stay below 65536.
    const quint32 len = quint32(f.text.size());
    units.push_back(QChar(ushort(f.ncd)));
    units.push_back(QChar(ushort(len & 0xFFFF)));
    units.push_back(QChar(ushort(len >> 16)));
    units.insert(units.end(), f.text.begin(), f.text.end());
}

// A record holding exactly the compact form units, with room more units
// of spare capacity: one allocation.
ContCampo jlRecord(const std::vector<QChar> &units, int room)
{
    QString exact;
    exact.reserve(int(units.size()) + room);
    exact.append(units.data(), int(units.size()));
    ContCampo record;
    record.SetFromUtf16(exact);
    return record;
}

} // namespace

// Keeps one text per slot, chosen by hash: when the slot holds the same text, its string is
// returned and the data is shared instead of copied. Two texts that fall on one slot replace each
// other, which costs a new copy but gives no wrong text, as the contents are compared. Strings
// handed out earlier are not affected by the replacement.
QString JournalTestiCondivisi::Prendi(std::optional<QStringView> testo)
{
    if (!testo || testo->isEmpty())
        return QString();
    QString &s = m_slot[qHash(*testo) % kSlot];
    if (QStringView(s) != *testo)
        s = testo->toString();
    return s;
}

void JournalLinee::clear()
{
    righe.clear();
    origini.clear();
    importi.clear();
    m_fatti.clear();
    m_fattiConto.clear();
    m_fattiContro.clear();
}

// origini may be shorter than righe, because AddLinea appends to it just for lines that share
// their row. An index outside it gives a static empty record, so callers can search the result
// without a test.
const ContCampo &JournalLinee::Origine(qint64 i) const
{
    static const ContCampo nessuna;
    return i >= 0 && i < origini.size() ? origini.at(int(i)) : nessuna;
}

// m_fattiConto holds positions in m_fatti, so many lines can point at one account's facts.
// Position 0 is the empty record that AddFatti puts first, so a line without facts reads like a
// line past the end of the vector.
const ContCampo &JournalLinee::FattiConto(qint64 i) const
{
    static const ContCampo nessuno;
    return i >= 0 && quint64(i) < m_fattiConto.size() ? m_fatti.at(m_fattiConto[size_t(i)]) : nessuno;
}

const ContCampo &JournalLinee::FattiContro(qint64 i) const
{
    static const ContCampo nessuno;
    return i >= 0 && quint64(i) < m_fattiContro.size() ? m_fatti.at(m_fattiContro[size_t(i)]) : nessuno;
}

// Returns the position to pass to SetFatti. The first record stored gets 1, as position 0 is taken
// by an empty record that stands for no facts; an empty record is not stored and gets 0.
qint32 JournalLinee::AddFatti(const ContCampo &record)
{
    if (record.IsEmpty())
        return 0;
    if (m_fatti.isEmpty())
        m_fatti.append(ContCampo());
    m_fatti.append(record);
    return qint32(m_fatti.size() - 1);
}

// An index that is no line, or a number that names no record, leaves everything as it was. The two
// vectors must keep the same length, since Fonte, FindText and CampoDatiSet test the size of
// m_fattiConto and then index both.
void JournalLinee::SetFatti(qint64 i, qint32 conto, qint32 contro)
{
    // A negative number keeps, 0 clears, others name a kept record.
    auto valido = [this](qint32 k) { return k <= 0 || k < m_fatti.size(); };
    if (i < 0 || i >= righe.count() || !valido(conto) || !valido(contro))
        return;
    if (quint64(i) >= m_fattiConto.size()) {
        if (conto <= 0 && contro <= 0)
            return;
        m_fattiConto.resize(size_t(i) + 1, 0);
        m_fattiContro.resize(size_t(i) + 1, 0);
    }
    if (conto >= 0)
        m_fattiConto[size_t(i)] = conto;
    if (contro >= 0)
        m_fattiContro[size_t(i)] = contro;
}

// Finds the record that gives a field, by presence and not by content: the line's own, then the
// account's facts, the contra account's facts and last the row the line came from. The row is
// returned even when it lacks the field, so the caller then reads a missing field. FindText and
// RigaCompleta follow the same order, and the three must change together.
const ContCampo &JournalLinee::Fonte(qint64 i, int ncd) const
{
    const ContCampo &own = righe.at(i).Valori();
    if (own.FindText(ncd))
        return own;
    if (i >= 0 && quint64(i) < m_fattiConto.size()) {
        const ContCampo &conto = m_fatti.at(m_fattiConto[size_t(i)]);
        if (conto.FindText(ncd))
            return conto;
        const ContCampo &contro = m_fatti.at(m_fattiContro[size_t(i)]);
        if (contro.FindText(ncd))
            return contro;
    }
    return Origine(i);
}

std::optional<QStringView> JournalLinee::FindText(qint64 i, int ncd) const
{
    if (const auto own = righe.at(i).Valori().FindText(ncd))
        return own;
    if (i >= 0 && quint64(i) < m_fattiConto.size()) {
        if (const auto conto = m_fatti.at(m_fattiConto[size_t(i)]).FindText(ncd))
            return conto;
        if (const auto contro = m_fatti.at(m_fattiContro[size_t(i)]).FindText(ncd))
            return contro;
    }
    return Origine(i).FindText(ncd);
}

QString JournalLinee::CampoDatiGet(qint64 i, int ncd) const
{
    // One lookup per source: the view found is the text.
    const auto text = FindText(i, ncd);
    return text ? text->toString() : QString();
}

qint64 JournalLinee::CampoDatiGetli(qint64 i, int ncd) const
{
    return Fonte(i, ncd).CampoDatiGetli(ncd);
}

// Builds the line as a reader of its fields sees it, on a copy, so the stored line stays as it is.
// Example: the line has 1012 and 1020 and its row has 1012 and 1015; the result has 1012 and 1020
// from the line and 1015 from the row.
TipoRiga JournalLinee::RigaCompleta(qint64 i) const
{
    TipoRiga whole = righe.at(i);
    // The sources in reading order: the first that has a field gives it.
    const ContCampo *fonti[4] = {&whole.Valori(), &FattiConto(i), &FattiContro(i), &Origine(i)};
    const ContCampo::const_iterator nessuno(nullptr);
    ContCampo::const_iterator at[4] = {nessuno, nessuno, nessuno, nessuno};
    ContCampo::const_iterator end[4] = {nessuno, nessuno, nessuno, nessuno};
    int n = 0;
    for (const ContCampo *fonte : fonti) {
        // The line's own record is taken even when empty, so slot 0 is always the line, and n == 1
        // means that no other source adds anything.
        if (n > 0 && fonte->IsEmpty())
            continue;
        const ContCampo::FieldRange range = fonte->Fields();
        at[n] = range.begin();
        end[n] = range.end();
        ++n;
    }
    if (n == 1)
        return whole;
    // Every record ascends by number: one walk merges them.
    std::vector<QChar> units;
    for (;;) {
        int first = -1;
        qint32 ncd = 0;
        for (int k = 0; k < n; ++k) {
            // Strictly less keeps the earliest source when several stand at the same number, which
            // gives the line's own text precedence over the facts and the row.
            if (at[k] != end[k] && (first < 0 || (*at[k]).ncd < ncd)) {
                first = k;
                ncd = (*at[k]).ncd;
            }
        }
        if (first < 0)
            break;
        jlAccodaCampo(units, *at[first]);
        // Each source standing at this number moves on, otherwise the overridden text would follow
        // as a second entry of the same field. Sources before first stand at higher numbers or at
        // their end.
        for (int k = first; k < n; ++k) {
            if (at[k] != end[k] && (*at[k]).ncd == ncd)
                ++at[k];
        }
    }
    // The line's fields walked above lie in this very record; their texts are already copied into
    // units, so it can be replaced now and not sooner.
    whole.Valori() = jlRecord(units, 0);
    return whole;
}

RigaList JournalLinee::RigheComplete() const
{
    RigaList out;
    out.SetTipoLista(righe.GetTipoLista());
    out.reserve(righe.count());
    for (qint64 i = 0; i < righe.count(); ++i)
        out.AddRiga(RigaCompleta(i), false);
    out.SetNrUnicoCounter(righe.GetNrUnicoCounter());
    return out;
}

// Stores a line without the texts it has in common with its source row, which is kept beside it in
// origini. A row with 1012 Rent and 1015 500.00, and a line with 1012 Rent, 1015 450.00 and a
// journal field, leave 1015 and the journal field in the stored line; 1012 is read from the row.
// With no row, an empty row, or a row field missing from the line, the whole line is stored.
void JournalLinee::AddLinea(const TipoRiga &line, const ContCampo *origine, int room)
{
    TipoRiga stored(line);
    bool condivisa = origine && !origine->IsEmpty();
    if (condivisa) {
        // The fields whose text the row has too stay with the row. A row
        // field the line lacks cannot be told apart from one it shares:
        // such a line keeps all its fields.
        // One working buffer serves line after line: a block per line
        // would churn the allocator.
        std::vector<QChar> &units = m_scratch;
        units.clear();
        const ContCampo::FieldRange own = line.Valori().Fields();
        const ContCampo::FieldRange row = origine->Fields();
        auto b = row.begin();
        for (auto a = own.begin(); a != own.end() && condivisa; ++a) {
            const ContCampo::FieldRef f = *a;
            // The row stands at a lower number than the line, so the line has no such field; a
            // later read would wrongly find the row's text there.
            if (b != row.end() && (*b).ncd < f.ncd) {
                condivisa = false;
                break;
            }
            if (b != row.end() && (*b).ncd == f.ncd) {
                const bool uguale = (*b).text == f.text;
                ++b;
                if (uguale)
                    continue;
            }
            jlAccodaCampo(units, f);
        }
        if (b != row.end())
            condivisa = false;
        if (condivisa)
            stored.Valori() = jlRecord(units, room);
    }
    if (!condivisa) {
        if (room > 0)
            stored.Valori().AssignWithRoom(line.Valori(), room);
        else
            stored.Valori().Squeeze();
    }
    const qint64 pos = righe.count();
    righe.AddRiga(stored, true);
    if (condivisa) {
        if (origini.size() < pos)
            origini.resize(int(pos));
        origini.append(*origine);
    }
}

void JournalLinee::CampoDatiSet(qint64 i, int ncd, const QString &text)
{
    // Emptying a field the row or the facts have: the line becomes whole,
    // so that their text does not show through.
    if (text.isEmpty()
        && (FattiConto(i).FindText(ncd) || FattiContro(i).FindText(ncd) || Origine(i).FindText(ncd))) {
        // The whole line must be built before the origin and the facts are dropped, as it is read
        // from them. Both fact numbers then go to 0, for the line now holds those texts itself.
        righe.RigaSet(i, RigaCompleta(i));
        if (i < origini.size())
            origini[int(i)] = ContCampo();
        if (quint64(i) < m_fattiConto.size()) {
            m_fattiConto[size_t(i)] = 0;
            m_fattiContro[size_t(i)] = 0;
        }
    }
    righe.CampoDatiSet(i, ncd, text);
}

// Moves the lines of other to the end of this list and leaves other empty. Origins and facts are
// found by line position, so their lists are first padded to this list's length; without that,
// other's entries would attach to earlier lines.
void JournalLinee::Accoda(JournalLinee &other)
{
    if (importi.isEmpty())
        importi = std::move(other.importi);
    else
        importi += other.importi;
    other.importi.clear();
    // The lists can be taken over whole just when this one is empty, of the same type and with its
    // counter still at 0; otherwise the incoming lines go through AddRighe.
    if (righe.isEmpty() && righe.GetNrUnicoCounter() == 0 && righe.GetTipoLista() == other.righe.GetTipoLista()) {
        // The builder numbered its lines 1, 2 ... as this list would.
        righe = std::move(other.righe);
        origini = std::move(other.origini);
        m_fatti = std::move(other.m_fatti);
        m_fattiConto = std::move(other.m_fattiConto);
        m_fattiContro = std::move(other.m_fattiContro);
        other.clear();
        return;
    }
    const qint64 pos = righe.count();
    righe.AddRighe(other.righe, true);
    if (!other.origini.isEmpty()) {
        origini.resize(int(pos));
        origini += other.origini;
    }
    if (!other.m_fattiConto.empty()) {
        // Other's records follow this list's: its numbers move up by as
        // many.
        if (m_fatti.isEmpty())
            m_fatti.append(ContCampo());
        // Example: with 4 records here, the empty one included, base is 3; other's record 1 is
        // appended at position 4, and mid(1) leaves out other's own empty record.
        const qint32 base = qint32(m_fatti.size()) - 1;
        m_fatti += other.m_fatti.mid(1);
        m_fattiConto.resize(size_t(pos), 0);
        m_fattiContro.resize(size_t(pos), 0);
        // A 0 stays 0, since adding base would make a line without facts point at this list's last
        // record.
        for (size_t k = 0; k < other.m_fattiConto.size(); ++k) {
            m_fattiConto.push_back(other.m_fattiConto[k] ? other.m_fattiConto[k] + base : 0);
            m_fattiContro.push_back(other.m_fattiContro[k] ? other.m_fattiContro[k] + base : 0);
        }
    }
    other.clear();
}

// ---------------------------------------------------------------------------
// JournalBase

JournalBase::JournalBase(ContBase *conta) : m_conta(conta) {}

JournalBase::~JournalBase() = default;

void JournalBase::Clear()
{
    m_linee.clear();
    m_anni.clear();
}

ZDTabDati *JournalBase::CreateDataUnitFromJournal()
{
    return CreateDataUnit(m_linee);
}

namespace {

// Fills the prepared journal table with count rows, each taken from rowAt(i)
// and protected, moved in one by one; a journal without lines keeps one
// empty row.
template <typename RowAt>
ZDTabDati *fillJournalTable(ZDTabDati *table, qint64 count, RowAt rowAt)
{
    if (!table)
        return nullptr;
    RigaList *rows = table->GetRigaList();
    rows->reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        TipoRiga row = rowAt(i);
        row.protezione = 1;
        rows->AddRiga(std::move(row), true);
    }
    if (rows->isEmpty())
        rows->AddRiga(TipoRiga(), true);
    table->NotifyViewEndResetTable(false);
    return table;
}

} // namespace

ZDTabDati *JournalBase::CreateDataUnit(const JournalLinee &lines)
{
    // Each line is made whole straight into the table, after the table's
    // former rows are gone: a list of whole lines made first would hold a
    // second copy of the journal beside the old table's.
    return fillJournalTable(PreparaDataUnit(), lines.count(), [&](qint64 i) { return lines.RigaCompleta(i); });
}

ZDTabDati *JournalBase::CreateDataUnit(RigaList &lines)
{
    return fillJournalTable(PreparaDataUnit(), lines.count(), [&](qint64 i) { return lines.at(i); });
}

// Prepares TAB_JOURNAL, emptied or newly made, with its columns and views, and leaves the view
// reset open: the caller must fill the rows and end it with NotifyViewEndResetTable, as
// fillJournalTable does. Without a document or a transactions table it returns null before any
// reset is opened.
ZDTabDati *JournalBase::PreparaDataUnit()
{
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    const ZDTabDati *mov = m_conta ? m_conta->GetTabMov() : nullptr;
    if (!doc || !mov)
        return nullptr;
    const LangModule *lang = doc->LangCurrent();

    ZDTabDati *table = doc->GetTabDati(TAB_JOURNAL);
    if (table) {
        table->NotifyViewBeginResetTable();
        table->GetRigaList()->DeleteRighe(0, table->count());
    } else {
        table = new ZDTabDati(doc, TAB_JOURNAL);
        doc->AddZelDataUnit(table);
        table->NotifyViewBeginResetTable();
    }
    table->SetCopiaDi(ContBase::TAB_MOVIMENTI);
    table->SetOrdine(97);
    table->SetName(TipoNomeCampoCrea(ContaText(ContaText::CAPTION_GIORNALE), lang));

    // The transactions' columns followed by the journal columns, all hidden
    // but the base set, beginning with the date and the group.
    // A column number the transactions already have (the two computed
    // transaction columns at the end of the journal columns) is kept once.
    ColonnaList def = mov->GetColonnaList();
    const ColonnaList journalColumns = m_conta->CreateCampiJournalCalc();
    for (const TipoColonna &column : journalColumns.Colonne())
        def.ColonnaInsertAt(column, def.count());
    def.SetAllColonneNonVisibili();
    // Each call puts its column at the front, so they run in reverse: the group goes to 0, then
    // the date takes 0 and moves the group to 1.
    def.NcdPosizionaInNCol(JCGroup, 0);
    def.NcdPosizionaInNCol(JCTransactionDate, 0);
    ColonneConta::mostra(def, {JCTransactionDate, 1031, 1030, 1012, JCAccountID, JCAccountDes}, true);

    TipoVisteList views;
    auto add = [&](qint32 number, const TextDef &name, std::initializer_list<qint32> shown) {
        ColonnaList view = ColonneConta::vista(def, number, name, lang);
        ColonneConta::mostra(view, shown, true);
        return view;
    };
    views.ColonnaListSet(add(1, AppText(AppText::NOMEVISTABASE),
                                {JCAccountCurrency, JCAmountCurrency, JCAmount, JCDebitCurrency, JCDebit,
                                 JCCreditCurrency, JCCredit, JCBalanceCurrency, JCBalance, 1111, JCContraAccount,
                                 JCContraAccountDes, 2043, 2044, 2045, 2046, 2047, 2048, 2049}));
    ColonnaList vat = add(14, ContaText(ContaText::MOV_NOMEVISTA_IVACOMPLETA),
                          {JCVatIsVatOperation, JCVatCodWithoutSign, JCVatCodDescription, JCVatCodWithMinus,
                           JCVatSignPostedNegative, JCVatTaxableSignPosted});
    ContBase::ShowTabMovColonneIvaTutti(vat);
    views.ColonnaListSet(vat);
    views.ColonnaListSet(add(300, ContaText(ContaText::JOURNALCALC_NOMEVISTA_RAGGRUPPAMENTO),
                                {JCGroup, JCGr, JCAccountGrOriginal, JCAccountGr, JCAccountGrDes}));
    views.ColonnaListSet(add(15, ContaText(ContaText::MOV_NOMEVISTA_CC), {JCC1, JCC2, JCC3}));
    views.ColonnaListSet(add(301, ContaText(ContaText::JOURNALCALC_NOMEVISTA_SEGMENTI),
                                {2060, 2061, 2062, 2063, 2064, 2065, 2066, 2067, 2068, 2069}));
    views.ColonnaListSet(add(302, ContaText(ContaText::JOURNALCALC_NOMEVISTA_PERIODO),
                                {JCPeriodYear, JCPeriodQuarter, JCPeriodMonth}));
    ColonnaList complete = ColonneConta::vista(def, 2, AppText(AppText::NOMEVISTACOMPLETA), lang);
    for (TipoColonna &column : complete.colonne)
        column.visibile = true;
    views.ColonnaListSet(complete);
    views.definizioneColonne = def;
    views.SetDefaultNrVista(1);
    views.SetNrRigheAltTitCol(2);
    table->SetVisteList(views);
    table->SetSaveData(false);
    table->SetSaveStructure(false);
    table->SetVisible(true);
    return table;
}

// The pointer leads into m_anni, so changes made through it are kept, and it must not be used
// after Clear. Null for a file without an entry.
JTransactionsSingleYearInfo *JournalBase::GetJournalList(const QString &siglaFile)
{
    auto it = m_anni.find(siglaFile);
    return it == m_anni.end() ? nullptr : &it.value();
}

// Finds the file whose period, widened at both ends on a copy, holds the start or the end of the
// period asked for. The first match in the map's order wins, and an empty string means that there
// is none.
QString JournalBase::GetSiglaFilePeriod(const CPeriod &period) const
{
    for (auto it = m_anni.cbegin(); it != m_anni.cend(); ++it) {
        const DatiSelezionaPeriodo &own = it.value().periodo;
        DatiSelezionaPeriodo widened = own;
        widened.csPeriodo_DataInizio = CDate::GetPrimaDataPeriodo(own.csPeriodo_DataInizio, 1);
        widened.csPeriodo_DataFine = CDate::GetUltimaDataMese(own.csPeriodo_DataFine);
        if (widened.DataEntro_Periodo(period.GetDataInizio()) || widened.DataEntro_Periodo(period.GetDataFine()))
            return it.key();
    }
    return QString();
}

// ---------------------------------------------------------------------------
// JournalTransactions

JournalTransactions::JournalTransactions(ContBase *conta) : JournalBase(conta) {}

void JournalTransactions::Clear()
{
    JournalBase::Clear();
    m_contiCopia.clear();
    m_categorieCopia.clear();
    m_contiConosciuti.clear();
    m_xbrl.clear();
    m_accountInfo.clear();
}

namespace {

// -1 stands both for a missing table and for a table without the XbrlName column, so callers have
// a single value to test.
int ncdXbrl(const ZDTabDati *table)
{
    qint32 ncd = -1;
    if (!table || !table->GetColonnaList().NomeCampoXMLGetNcd(QStringLiteral("XbrlName"), ncd, true))
        return -1;
    return ncd;
}

} // namespace

int JournalTransactions::GetNcdXbrlTabConti() const
{
    return m_conta ? ncdXbrl(m_conta->GetTabConti()) : -1;
}

int JournalTransactions::GetNcdXbrlTabCat() const
{
    return m_conta ? ncdXbrl(m_conta->GetTabCategorie()) : -1;
}

// Adds to the map without clearing it, and the first row with an account number wins.
// CompletaAccountInfo passes the accounts before the categories, so a category with an account's
// number does not replace it. Groups are looked up among the same rows.
void JournalTransactions::CreaMapAccountInfo(const RigaList &rows)
{
    enum { Group = 1010, Account = 1011, Description = 1012, BClass = 1013, Gr = 1014 };
    const FastGetNrRiga groups(&rows, Group);
    const QString slash = QStringLiteral("/");
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        const QString id = row.CampoDatiGet(Account);
        if (id.isEmpty() || m_accountInfo.contains(id))
            continue;
        AccountInfo info;
        info.id = id;
        info.descrizione = row.CampoDatiGet(Description);
        info.gr = row.CampoDatiGet(Gr);
        info.bClass = row.CampoDatiGet(BClass);
        if (info.gr.isEmpty()) {
            info.grPath = slash;
        } else {
            // The path grows at the front, from the account's group up to the top. With group 10
            // under 1 and 1 under 0, /10/ becomes /1/10/ and then /0/1/10/; the leading slash is
            // taken off at the end, giving 0/1/10/. A group with no row of its own ends the climb
            // there.
            QString path = slash + info.gr + slash;
            qint64 found = -1;
            if (groups.GetNrRiga(Group, info.gr, found))
                info.grDescrizione = rows.at(found).CampoDatiGet(Description);
            QString g = info.gr;
            // Up the groups until the top or a group already on the path
            // (groups that point at each other).
            while (groups.GetNrRiga(Group, g, found)) {
                // Slashes on both sides keep the test to whole names: /1/ is not found in /10/, so
                // group 1 can still be put above group 10.
                const QString parent = rows.at(found).CampoDatiGet(Gr);
                if (parent.isEmpty() || path.contains(slash + parent + slash))
                    break;
                path.prepend(slash + parent);
                g = parent;
            }
            if (path.size() >= 2 && path.startsWith(slash))
                path.remove(0, 1);
            info.grPath = path;
        }
        m_accountInfo.insert(id, info);
    }
}

// A section written on a row holds for the rows below until another row has its own: after a row
// with section 2, accounts with an empty section field get 2. Just accounts already in the map are
// completed, so this must follow CreaMapAccountInfo for the same rows, and a section found earlier
// is kept.
void JournalTransactions::CreaMapAccountInfo_Sezioni(const RigaList &rows)
{
    QString section;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        const QString own = row.CampoDatiGet(NCD_SEZIONE);
        if (!own.isEmpty())
            section = own;
        const QString id = row.CampoDatiGet(1011);
        if (id.isEmpty())
            continue;
        auto it = m_accountInfo.find(id);
        if (it != m_accountInfo.end() && it->sezione.isEmpty())
            it->sezione = section;
    }
}

// Rebuilds the account map from the copied tables, then gives each line the facts of its account
// and contra account and works out its amount by section. The lines and both copies must be in
// place beforehand, as lines added later get no facts from this run.
void JournalTransactions::CompletaAccountInfo()
{
    // Sections belong to the double-entry account plan; the other
    // accounting types have none, and their lines keep the amount as it is.
    const bool sections = m_conta && m_conta->IsDoppia();
    m_accountInfo.clear();
    CreaMapAccountInfo(m_contiCopia);
    if (sections)
        CreaMapAccountInfo_Sezioni(m_contiCopia);
    CreaMapAccountInfo(m_categorieCopia);
    if (sections)
        CreaMapAccountInfo_Sezioni(m_categorieCopia);

    // Each account's facts once, as a record every line of the account
    // reads after its own fields: the facts of a million lines cost one
    // record per account.
    static const qint32 contoNcd[] = {JCAccountDes, JCAccountClass, JCAccountSection,
                                      JCAccountGrOriginal, JCAccountGrDes, JCAccountGr};
    static const qint32 controNcd[] = {JCContraAccountDes, JCContraAccountClass, JCContraAccountGr};
    // fatto is needed beside the numbers because 0 is a valid result: AddFatti returns it for an
    // account whose facts are empty.
    struct Fatti
    {
        qint32 conto = 0;
        qint32 contro = 0;
        bool fatto = false;
    };
    QHash<QString, Fatti> fatti;
    fatti.reserve(m_accountInfo.size());
    // Makes the two records at the first line that needs them, so accounts without lines add
    // nothing to m_fatti. The reference points into the hash and may not outlive the insertion of
    // another account; callers read the number at once.
    auto fattiDi = [&](const AccountInfo &info) -> const Fatti & {
        Fatti &f = fatti[info.id];
        if (!f.fatto) {
            ContCampo conto;
            conto.CampoDatiSet(JCAccountDes, info.descrizione);
            conto.CampoDatiSet(JCAccountSection, info.sezione);
            conto.CampoDatiSet(JCAccountGrOriginal, info.gr);
            conto.CampoDatiSet(JCAccountGrDes, info.grDescrizione);
            conto.CampoDatiSet(JCAccountGr, info.grPath);
            conto.CampoDatiSet(JCAccountClass, info.bClass);
            ContCampo contro;
            contro.CampoDatiSet(JCContraAccountDes, info.descrizione);
            contro.CampoDatiSet(JCContraAccountClass, info.bClass);
            contro.CampoDatiSet(JCContraAccountGr, info.grPath);
            f.conto = m_linee.AddFatti(conto);
            f.contro = m_linee.AddFatti(contro);
            f.fatto = true;
        }
        return f;
    };
    // The facts replace what the line had in their fields. Where the row
    // has one of them the line is written as a whole line would be, so
    // that a fact left empty does not show the row's text.
    auto condivisibile = [this](qint64 i, const qint32 *ncds, int count) {
        const ContCampo &row = m_linee.Origine(i);
        for (int k = 0; k < count; ++k) {
            if (row.FindText(ncds[k]))
                return false;
        }
        for (int k = 0; k < count; ++k) {
            if (m_linee.righe.at(i).Valori().FindText(ncds[k]))
                m_linee.righe.CampoDatiSet(i, ncds[k], QString());
        }
        return true;
    };

    WaitToolStep progress(ContaText(ContaText::CAPTION_GIORNALE).translate(), m_linee.count());
    const auto end = m_accountInfo.cend();
    for (qint64 i = 0; i < m_linee.count(); ++i) {
        progress.Step();
        const auto account = m_accountInfo.constFind(m_linee.CampoDatiGet(i, JCAccountID));
        const QString contra = m_linee.CampoDatiGet(i, JCContraAccount);
        const auto contraInfo = contra.isEmpty() ? end : m_accountInfo.constFind(contra);
        if (account == end && contraInfo == end)
            continue;
        // -1 tells SetFatti to keep the number the line has, for a side whose account is unknown
        // or whose facts were written into the line.
        qint32 conto = -1;
        qint32 contro = -1;
        if (account != end) {
            const AccountInfo &info = account.value();
            CStringW amount = m_linee.CampoDatiGet(i, JCAmount);
            // In sections 2 and 4 the sign is turned: -500.00 in JCAmount gives 500.00 in
            // JCAmountSection, while JCAmount itself stays. Without double entry the section is
            // empty and the amount is taken over unchanged.
            if (!amount.isEmpty() && (info.sezione == QLatin1String("2") || info.sezione == QLatin1String("4")))
                amount.ImportoInvertiSegno();
            if (condivisibile(i, contoNcd, int(std::size(contoNcd)))) {
                conto = fattiDi(info).conto;
            } else {
                m_linee.CampoDatiSet(i, JCAccountDes, info.descrizione);
                m_linee.CampoDatiSet(i, JCAccountSection, info.sezione);
                m_linee.CampoDatiSet(i, JCAccountGrOriginal, info.gr);
                m_linee.CampoDatiSet(i, JCAccountGrDes, info.grDescrizione);
                m_linee.CampoDatiSet(i, JCAccountGr, info.grPath);
                m_linee.CampoDatiSet(i, JCAccountClass, info.bClass);
            }
            // Written into the line where it lies: the builder stores lines
            // with room for this field, so no line is copied or moved.
            m_linee.CampoDatiSet(i, JCAmountSection, amount.toString());
        }
        if (contraInfo != end) {
            const AccountInfo &info = contraInfo.value();
            if (condivisibile(i, controNcd, int(std::size(controNcd)))) {
                contro = fattiDi(info).contro;
            } else {
                m_linee.CampoDatiSet(i, JCContraAccountDes, info.descrizione);
                m_linee.CampoDatiSet(i, JCContraAccountClass, info.bClass);
                m_linee.CampoDatiSet(i, JCContraAccountGr, info.grPath);
            }
        }
        // Set last, because a CampoDatiSet above may make the line whole and put both numbers back
        // to 0; an account's number set before the contra account's fields are written could be
        // lost.
        m_linee.SetFatti(i, conto, contro);
    }
}
