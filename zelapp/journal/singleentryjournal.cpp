/*
 * Computes a table of a period's movements, one account line per row with a running balance, and
 * edits the option sets that steer it. Calcola fills m_giornale, creates the table, copies the
 * wanted lines through passaMovimenti, sets the views, sorts, and lastly writes the balance. The
 * balance runs over the rows as they stand, so it has to come after the sort. The editor works
 * apart from this: it passes a fresh record to a dialog installed beforehand with SetDialogo, one
 * for all editors, and stores the accepted record among the favourites.
 */
#include "zelapp/journal/singleentryjournal.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "system/contcampo.h"
#include "system/xmlserialiser.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/jtransactionscrea.h"

#include <memory>

namespace {

using JB = JournalBase;

// The transaction's VAT fields, which only the line carrying the VAT keeps.
const qint32 kSejCampiIva[] = {1100, 1110, 1111, 1112, 1142, 1114, 1115, 1116, 1117,
                               1118, 1119, 1120, 1121, 1122, 1123, 1124, 1125, 1126};

// Built at the first call and empty until SetDialogo is called, which is why ModificaPreferito
// tests it before use.
SingleEntryJournalEditor::Dialogo &sejDialogo()
{
    static SingleEntryJournalEditor::Dialogo dialog;
    return dialog;
}

// A progress that also works without the program's progress tool (tests,
// tools): it then never cancels.
using SejProgress = WaitToolStep;

// Sorts the table's rows by one column, ascending and stable; rows already
// in that order (the journal of books kept in date order) are left as they
// are without the cost of a sort.
void sejOrdina(ZDTabDati *table, qint32 ncd)
{
    StruCampiChiaviSort keys;
    keys.SetKey(0, ncd);
    const RigaList &rows = *table->GetRigaList();
    // The first pair out of order leads to one sort of the whole table and ends the search. Equal
    // neighbours count as ordered, and a table with no row or one row never enters the loop.
    for (qint64 i = 1; i < rows.count(); ++i) {
        if (keys.IsLess(rows.at(i).Valori(), rows.at(i - 1).Valori())) {
            table->RigheSort(keys);
            return;
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------

const char *const SingleEntryJournal_Param::XML_NAME = "SingleEntryJournalParam";

SingleEntryJournal_Param::SingleEntryJournal_Param()
{
    periodo.periodoSpecificato = false;
}

void SingleEntryJournal_Param::InitValues()
{
    ParametriDlgXML::InitValues();
    includiApertura = false;
    includiChiusura = false;
    periodo.periodoSpecificato = false;
}

void SingleEntryJournal_Param::FromXml(const QDomNode &node)
{
    if (node.isNull())
        return;
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
    ParametriDlgXML::FromXml(from);
    XmlSerialiser::XmlToBool(from, QStringLiteral("includiApertura"), includiApertura);
    XmlSerialiser::XmlToBool(from, QStringLiteral("includiChiusura"), includiChiusura);
    const QDomElement period = from.firstChildElement(QStringLiteral("periodo"));
    if (!period.isNull())
        periodo.FromXml(period);
}

QDomNode SingleEntryJournal_Param::ToXml() const
{
    QDomElement element = XmlSerialiser::ThreadDoc(QLatin1String(XML_NAME)).createElement(QLatin1String(XML_NAME));
    XmlSerialiser::BoolToXml(QStringLiteral("includiApertura"), includiApertura, element);
    XmlSerialiser::BoolToXml(QStringLiteral("includiChiusura"), includiChiusura, element);
    // The period's own element is nested inside this wrapper, and FromXml passes the wrapper, not
    // the inner element, to periodo.FromXml. Both sides have to change together.
    QDomElement period = XmlSerialiser::CreateNode(QStringLiteral("periodo"), QString(), element);
    XmlSerialiser::AppendCopy(period, periodo.ToXml());
    const QDomNode base = ParametriDlgXML::ToXml();
    if (!base.isNull())
        XmlSerialiser::AppendCopy(element, base);
    return element;
}

// ---------------------------------------------------------------------------

SingleEntryJournal::SingleEntryJournal(ContBase *conta, SingleEntryJournal_Param &parametri)
    : m_conta(conta), m_giornale(conta), m_parametri(parametri)
{
}

ZDTabDati *SingleEntryJournal::Calcola()
{
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    if (!doc || !doc->LangCurrent())
        return nullptr;
    SejProgress progress(AppMsg(AppMsg::RICALCOLOINCORSO), 4);

    m_giornale.Clear();
    JournalTransactionsParam &options = m_giornale.GetParam();
    options.addTransactions = true;
    // Openings are always computed here, whatever includiApertura says; passaMovimenti leaves them
    // out of the table when the option is off, while m_giornale keeps them.
    options.addOpeningAmounts = true;
    options.addAccountInfo = true;
    options.addSeparateLineForCostCenters = true;
    options.addSegmenti = true;
    options.addBudget = false;
    JTransactionsCrea(m_conta, m_giornale).Start();

    if (!progress.Step())
        return nullptr;
    ZDTabDati *journal = m_giornale.CreateDataUnitFromJournal();
    ZDTabDati *table = journal ? doc->CreateTabDatiCopia(TAB_SINGLEENTRYJOURNAL, JB::TAB_JOURNAL) : nullptr;
    if (!table)
        return nullptr;
    table->SetName(TipoNomeCampoCrea(ContaText(ContaText::CAPTION_SINGLEENTRYJOURNAL), doc->LangCurrent()));
    table->SetOrdine(ORDINE_REPORT);
    table->SetCopiaDi(ContBase::TAB_MOVIMENTI);
    // A cancelled journal gives no table rather than a half-made one that
    // reads like a finished report.
    // The journal table already holds every line whole: its rows are
    // shared rather than made again.
    if (!passaMovimenti(table, m_giornale.GetLinee(), journal->GetRigaList()))
        return nullptr;

    if (!progress.Step())
        return nullptr;
    // Nothing may return between the begin and end calls, or the reset would stay open. Where
    // CreaVisteBase returns false, the table keeps its views and is still sorted.
    table->NotifyViewBeginResetTable();
    CreaVisteBase(table);
    const qint32 sortColumn = m_parametri.periodo.ncdCampoPerSort;
    if (sortColumn > 0)
        sejOrdina(table, sortColumn);
    table->NotifyViewEndResetTable();

    if (!progress.Step())
        return nullptr;
    table->NotifyViewBeginResetTable();
    // The outcome is tested only after the end call, so that a cancelled balance still closes the
    // reset.
    const bool done = AggiornaSaldoVerifica(*table->GetRigaList());
    table->NotifyViewEndResetTable();
    if (!done || !progress.Step())
        return nullptr;
    progress.Riuscito();
    return table;
}

bool SingleEntryJournal::PassaMovimenti(ZDTabDati *table, const JournalLinee &lines)
{
    return passaMovimenti(table, lines, nullptr);
}

bool SingleEntryJournal::passaMovimenti(ZDTabDati *table, const JournalLinee &lines, const RigaList *whole)
{
    // Rows and lines are paired by index alone, so lists of different length cannot be used
    // together; each row is then built from its line with RigaCompleta.
    if (whole && whole->count() != lines.count())
        whole = nullptr;
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    if (!table || !doc || !doc->LangCurrent())
        return false;
    const QString opening = ContaText(ContaText::SINGLEENTRYJOURNAL_RIGAAPERTURA).translate(doc->LangCurrent());

    // Rows are gathered in a local list and given to the table in one go, so cancelling the loop
    // leaves the table's rows as they were.
    RigaList rows;
    rows.reserve(lines.count());
    SejProgress progress(QString(), lines.count());
    for (qint64 i = 0; i < lines.count(); ++i) {
        if (!progress.Step())
            return false;
        const std::optional<QStringView> kind = lines.FindText(i, JB::JCOperationType);
        const bool isOpening = kind && kind->toInt() == JB::Opening;
        if (isOpening && !m_parametri.includiApertura)
            continue;
        const std::optional<QStringView> date = lines.FindText(i, 1010);
        if (!m_parametri.periodo.DataEntro_Periodo(date ? date->toString() : QString()))
            continue;
        TipoRiga row = whole ? whole->at(i) : lines.RigaCompleta(i);
        if (isOpening)
            row.CampoDatiSet(1012, opening);
        // The transaction row the line came from (numbered from 1 in the
        // line); lines without one (openings) keep none.
        const qint64 origin = row.CampoDatiGetli(JB::JCTransactionRowNumber);
        // rigaBase counts from 0: a line from transaction row 5 gets 4. Openings, and lines whose
        // number is not above 0, get -1.
        row.rigaBase = (!isOpening && origin > 0) ? origin - 1 : -1;
        row.protezione = 1;
        rows.AddRiga(row, true);
    }
    AggiornaCampiIva(rows);
    table->NotifyViewBeginResetTable();
    table->SetRighe(rows);
    table->NotifyViewEndResetTable();
    return true;
}

void SingleEntryJournal::AggiornaCampiIva(RigaList &rows) const
{
    if (m_conta && !m_conta->GetDatiBaseConta().ConIva)
        return;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &current = rows.at(i);
        if (!current.CampoDatiGet(JB::JCVatIsVatOperation).isEmpty())
            continue;
        TipoRiga row = current;
        for (qint32 ncd : kSejCampiIva)
            row.CampoDatiVuota(ncd);
        rows.RigaSet(i, row);
    }
}

bool SingleEntryJournal::AggiornaSaldoVerifica(RigaList &rows) const
{
    SejProgress progress(QString(), rows.count());
    // A debit of 100, then a credit of 60, then a credit of 40 give the balances 100, 40 and an
    // empty text.
    CDecimal balance;
    QString previousGroup;
    for (qint64 i = 0; i < rows.count(); ++i) {
        if (!progress.Step())
            return false;
        // Other kinds of row are passed over whole: they keep their balance field, and
        // previousGroup still names the last plain-account row, so they do not break up a group.
        if (rows.at(i).CampoDatiGetli(JB::JCAccountType) != JB::AccountTypeAccount)
            continue;
        TipoRiga row = rows.at(i);
        balance += row.CampoDatiGetDecimal(JB::JCDebit);
        balance -= row.CampoDatiGetDecimal(JB::JCCredit);
        const QString text = m_conta ? m_conta->ArrotondaImporto(balance) : QString();
        row.CampoDatiSet(JB::JCBalance, text);
        // The sum goes on from the rounded text, not from the exact value, so each balance shown
        // follows from the one shown before it.
        balance = CDecimal(text);
        const QString group = row.CampoDatiGet(1200);
        // Only the previous plain-account row is compared, so the rows of a group must follow each
        // other to be indented. A second run over the same rows would add three more blanks.
        if (!group.isEmpty() && group == previousGroup)
            row.CampoDatiSet(1012, QStringLiteral("   ") + row.CampoDatiGet(1012));
        previousGroup = group;
        rows.RigaSet(i, row);
    }
    return true;
}

bool SingleEntryJournal::CreaVisteBase(ZDTabDati *table) const
{
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    if (!table || !m_conta || !m_conta->IsDoppia() || !doc || !doc->LangCurrent())
        return false;
    const LangModule *lang = doc->LangCurrent();

    ColonnaList base = table->GetColonnaList();
    base.nrVista = 1;
    base.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang), true);
    base.SetAllColonneNonVisibili();
    for (qint32 ncd : {1010, 1015, 1011, 1019, 1012, 2013, 2015, 2022, 2030, 2031, 2034})
        base.NcdSetVisibile(ncd, true);
    // The views are replaced; the column definitions stay those of the table.
    TipoVisteList views;
    views.SetNrRigheAltTitCol(table->GetVisteList().GetNrRigheAltTitCol());
    views.ColonnaListSet(base);
    views.definizioneColonne = table->GetColonnaList();
    views.SetDefaultNrVista(1);

    if (m_conta->GetDatiBaseConta().ConIva) {
        ColonnaList vat = base;
        vat.nrVista = 14;
        vat.SetNomeVista(TipoNomeCampoCrea(ContaText(ContaText::MOV_NOMEVISTA_IVACOMPLETA), lang), true);
        // The column behind which the next one goes. It moves on to each column placed, which
        // keeps the order of the list; a column the table lacks leaves it unchanged.
        qint32 after = JB::JCAmount;
        for (qint32 ncd : {1112, 1100, 1115, 1116, 1126, 1117}) {
            int pos = -1;
            if (vat.NcdColExist(ncd) && vat.NcdGetNCol(after, pos)) {
                int own = -1;
                vat.NcdGetNCol(ncd, own);
                // Taking a column out from the left of the anchor shifts the anchor by one. With
                // the anchor at 5, a column from position 2 goes to 5, since the anchor drops to
                // 4; a column from position 9 goes to 6.
                vat.NcdPosizionaInNCol(ncd, own < pos ? pos : pos + 1);
                after = ncd;
            }
            vat.NcdSetVisibile(ncd, true);
        }
        views.ColonnaListSet(vat);
    }
    table->SetVisteList(views);
    table->NotifyViewResetTable();
    return true;
}

// ---------------------------------------------------------------------------

void SingleEntryJournalEditor::SetDialogo(Dialogo dialog)
{
    sejDialogo() = std::move(dialog);
}

SingleEntryJournalEditor::SingleEntryJournalEditor(ContBase *conta)
    : m_conta(conta)
{
}

bool SingleEntryJournalEditor::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    // The dialog works on this record and on a copy of the name, so after a cancel m_parametri and
    // the caller's name are unchanged.
    SingleEntryJournal_Param edited;
    list.GetParametriPreferito(name, edited);
    const Dialogo &dialog = sejDialogo();
    if (!dialog)
        return false;
    QString id = name;
    int page = list.GetLastPageIndex();
    QString sortColumn;
    const bool accepted = dialog(m_conta, edited, list.GetNomiPreferiti(), id, page, sortColumn, parent);
    list.SetLastPageIndex(page);
    if (!accepted)
        return false;
    bool ok = false;
    // Text that is not a number, such as an empty one, keeps the sort column stored in the
    // composition; "1010" sets it to 1010.
    const qint32 ncd = sortColumn.toInt(&ok);
    if (ok)
        edited.periodo.ncdCampoPerSort = ncd;
    m_parametri = edited;
    if (id != name && name != QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        list.EliminaPreferito(name);
    list.SetParametriPreferito(id, edited);
    name = id;
    return true;
}
