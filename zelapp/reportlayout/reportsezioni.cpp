/*
 * Turns the rows of an accounts table into a tree of titles, sections and rows, and prints that
 * tree into a report document. ReportSezioni::LeggiRighe builds the tree from the row options. The
 * items then decide whether they are printed, with the parent judging the child, and leave the
 * drawing of headings and rows to the row data object. An item copies that pointer from its parent
 * on creation, so the root needs its row data before LeggiRighe runs. The Salva methods write
 * options and decisions back into table columns. An item owns its options and children but not its
 * row data or parent.
 */
#include "zelapp/reportlayout/reportsezioni.h"

#include "base/data/rigalist.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablerownode.h"
#include "system/cstringconversione.h"
#include "zelapp/reportlayout/parametrireport.h"
#include "zelapp/reportlayout/reportdatibase.h"
#include "zelapp/reportlayout/reportitembase.h"
#include "zelapp/reportlayout/stilireport.h"

namespace {
const QString &rsNrItems()
{
    static const QString name = QStringLiteral("NR_ITEMS");
    return name;
}

// True for the items that a title prints through StampaRiga, be they group, account or text rows;
// other children print themselves through Stampa.
bool rsRigaStampabile(const IReportItem *item)
{
    const int kind = item->TipoItem();
    return kind == IReportItem::TIPO_RIGA_GRUPPO || kind == IReportItem::TIPO_RIGA;
}
} // namespace

// ---------------------------------------------------------------- ReportSezioni

ReportSezioni::ReportSezioni(int ncdSezione, int ncdParametri)
    : m_ncdSezione(ncdSezione)
    , m_ncdParametri(ncdParametri)
{
}

// The item takes over the options and deletes them when it dies. A later SetReportDati on the
// parent does not reach the item, which keeps the pointer read here.
IReportItem *ReportSezioni::CreaReportItem(int row, ParametriReport *options, IReportItem *parent)
{
    IReportDati *dati = parent ? parent->GetReportDati() : nullptr;
    // An implicit section comes without options: it gets empty ones, so
    // that every item has options to read.
    if (!options)
        return new ReportItemSezione(dati, row, new ParametriReport(), parent);
    const TriStateInt kind = options->Sezione();
    switch (kind.Value()) {
    case ParametriReport::SEZ_TITOLO:
    case ParametriReport::SEZ_TITOLO2:
    case ParametriReport::SEZ_TITOLO3:
        return new ReportItemTitolo(dati, row, options, parent);
    default:
        break;
    }
    // A kind that is set, other than SEZ_NESSUNA and the three titles above, opens a section. An
    // unset kind or SEZ_NESSUNA makes an ordinary row.
    if (kind.IsSet() && kind.Value() != ParametriReport::SEZ_NESSUNA)
        return new ReportItemSezione(dati, row, options, parent);
    return new ReportItemRiga(dati, row, options, parent);
}

// The caller owns the new object: LeggiRighe passes it on to an item, or deletes it for rows in a
// hidden section.
ParametriReport *ReportSezioni::CreaParametroRiga(const TipoRiga &row, long)
{
    return new ParametriReport(row.CampoDatiGet(m_ncdParametri), row.CampoDatiGet(m_ncdSezione));
}

// Reads the table once, top to bottom. The stack is the open path from the root to the item that
// receives the next row. For example, title 1, title 2 and an account give root, title 1, title 2,
// implicit section, account. Another title 1 then cuts the stack back to the root and starts a new
// branch.
bool ReportSezioni::LeggiRighe(ZDTabDati *table, IReportItem *root)
{
    if (!table || !root)
        return false;
    const RigaList &rows = *table->GetRigaList();
    QList<IReportItem *> stack;
    stack.append(root);
    bool inHidden = false;
    bool firstHeading = true;
    const qint64 n = rows.count();
    for (qint64 r = 0; r < n; ++r) {
        const TipoRiga &row = rows.at(r);
        // Empty rows are dropped as long as the root has no child, so the printout does not begin
        // with blank lines.
        const bool empty = row.IsRigaVuota();
        if (empty && root->Vuoto())
            continue;
        ParametriReport *options = CreaParametroRiga(row, long(r));
        if (!options)
            continue;
        if (options->InizioSezione()) {
            const int kind = options->Sezione().Value();
            if (kind == ParametriReport::SEZ_NASCOSTA) {
                // A hidden section closes the open section but leaves the titles open, so that a
                // visible section after it joins the same title. It creates no item, hence its
                // options are deleted here.
                while (stack.size() >= 2 && stack.last()->TipoItem() != IReportItem::TIPO_TITOLO)
                    stack.removeLast();
                inHidden = true;
                delete options;
                continue;
            }
            // The number of stack entries to leave, root included: a title 2 keeps the root and a
            // title 1, a title 3 also keeps the title 2. If fewer are open, nothing is removed and
            // the title joins the last open item.
            int keep = 1;
            bool closeSectionsOnly = false;
            switch (kind) {
            case ParametriReport::SEZ_TITOLO:
                keep = 1;
                if (firstHeading)
                    firstHeading = false;
                else
                    options->Default()->PageBreakBefore(TriStateBool(true));
                break;
            case ParametriReport::SEZ_TITOLO2:
                keep = 2;
                break;
            case ParametriReport::SEZ_TITOLO3:
                keep = 3;
                break;
            default:
                closeSectionsOnly = true;
                break;
            }
            if (closeSectionsOnly) {
                // A new section closes the one before it and hangs from the nearest open title, or
                // from the root if there is none.
                while (stack.size() > 1 && stack.last()->TipoItem() != IReportItem::TIPO_TITOLO)
                    stack.removeLast();
            } else {
                while (stack.size() > keep)
                    stack.removeLast();
            }
            IReportItem *item = CreaReportItem(int(r), options, stack.last());
            if (item) {
                stack.last()->AddFiglio(item);
                stack.append(item);
            }
            // A visible title or section ends the hidden stretch.
            inHidden = false;
            continue;
        }
        if (inHidden) {
            delete options;
            continue;
        }
        // Group levels, inversions and percentage bases are worked out by sections, so a filled
        // row right under a title first gets a section with row -1. The rows after it join the
        // same section. An empty row opens none and hangs from the title itself.
        if (stack.last()->TipoItem() == IReportItem::TIPO_TITOLO && !empty) {
            IReportItem *section = CreaReportItem(-1, nullptr, stack.last());
            if (section) {
                stack.last()->AddFiglio(section);
                stack.append(section);
            }
        }
        IReportItem *item = CreaReportItem(int(r), options, stack.last());
        if (item)
            stack.last()->AddFiglio(item);
    }
    return true;
}

// Prints the children of the root; the root itself gets no heading. A null root counts as success.
bool ReportSezioni::Stampa(Report::DocumentNode &document, IReportItem *root, Report::CssStyleSheet &)
{
    if (!root)
        return true;
    int i = 0;
    for (int c = 0; c < root->NrFigli(); ++c) {
        IReportItem *child = root->Figlio(c);
        if (!child || !child->InclusoInStampa())
            continue;
        Report::INode *node = child->Stampa(&document, 0);
        if (node) {
            node->SetAttrTestSection(QString::number(i));
            const ParametriReport *options = child->Parametri();
            const bool pageBreak = options && options->PageBreakBefore().IsDefinedTrue();
            // The extra space sets a level 1 section apart from what stands above it, so the first
            // included child and those with a page break go without.
            if (!pageBreak && options && options->LivelloSezione() == 1 && i > 0)
                node->AddClass(QLatin1String(StiliReport::CLASS_SECTION_ADD_SPACES));
        }
        // Advances even when the child printed nothing, so the number is the position among the
        // included children.
        ++i;
    }
    return true;
}

// Appends matches in table order, an item before its children, and does not empty the list first.
// The search goes on below a match.
void ReportSezioni::TrovaSezioniPerTipo(IReportItem *item, int kind, QList<IReportItem *> &list) const
{
    if (!item)
        return;
    const ParametriReport *options = item->Parametri();
    if (options) {
        const TriStateInt section = options->Sezione();
        if (section.IsSet() && section.Value() == kind)
            list.append(item);
    }
    for (int i = 0; i < item->NrFigli(); ++i)
        TrovaSezioniPerTipo(item->Figlio(i), kind, list);
}

// ---------------------------------------------------------------- ReportItemBase

ReportItemBase::ReportItemBase()
    : m_parametri(new ParametriReport())
{
}

ReportItemBase::ReportItemBase(IReportDati *dati, int row, ParametriReport *options, IReportItem *parent)
    : m_dati(dati)
    , m_riga(row)
    , m_parametri(options)
    , m_parent(parent)
{
}

// Children die with their parent, so a caller must not delete an item it has passed to AddFiglio.
ReportItemBase::~ReportItemBase()
{
    qDeleteAll(m_figli);
    delete m_parametri;
}

// The list is emptied before the children are deleted, so it holds no dead pointers at any moment.
// The item's own options, row and parent stay.
void ReportItemBase::Clear()
{
    const QList<IReportItem *> figli = m_figli;
    m_figli.clear();
    qDeleteAll(figli);
}

// Takes ownership but does not set the child's parent. The child must have been created with this
// item as parent, or its InclusoInStampa would ask a different one.
void ReportItemBase::AddFiglio(IReportItem *child)
{
    if (child)
        m_figli.append(child);
}

IReportItem *ReportItemBase::Figlio(int index) const
{
    return index >= 0 && index < m_figli.size() ? m_figli.at(index) : nullptr;
}

// Searches depth first, beginning with this item. The root and the implicit sections share row -1,
// so a search for -1 gives the first of them met, not a particular one.
IReportItem *ReportItemBase::FiglioAtRiga(int row) const
{
    if (m_riga == row)
        return const_cast<ReportItemBase *>(this);
    for (IReportItem *child : m_figli) {
        if (IReportItem *hit = child->FiglioAtRiga(row))
            return hit;
    }
    return nullptr;
}

bool ReportItemBase::FiglioInvertiImporti(const IReportItem *) const
{
    return false;
}

// A description set in the options wins over the one in the table.
QString ReportItemBase::Descrizione() const
{
    if (m_parametri) {
        const TriStateQString text = m_parametri->Descrizione();
        if (text.IsSet())
            return text.Value();
    }
    if (m_dati)
        return m_dati->GetDescrizione(m_riga);
    return QString();
}

// Ignores a description from the options and puts the code in front: account 1000 described as
// Cassa gives "1000 Cassa". A row that is neither account nor group gets no prefix.
QString ReportItemBase::DescrizioneOriginale() const
{
    if (!m_dati)
        return QString();
    QString prefix;
    if (m_dati->RigaConto(m_riga))
        prefix = m_dati->GetConto(m_riga);
    else if (m_dati->RigaGruppo(m_riga))
        prefix = m_dati->GetGruppo(m_riga);
    if (!prefix.isEmpty())
        prefix += QLatin1Char(' ');
    return prefix + m_dati->GetDescrizione(m_riga);
}

// An empty text unsets the option, so that Descrizione falls back to the table's text.
void ReportItemBase::SetDescrizione(const QString &text)
{
    if (!m_parametri)
        return;
    if (text.isEmpty())
        m_parametri->Descrizione(TriStateQString());
    else
        m_parametri->Descrizione(TriStateQString(text));
}

// An item is printed if it is not excluded itself, its parent is printed, and the parent's
// FiglioEsclusoDaStampa lets it through. The question climbs to the root in this way, so excluding
// a title removes everything below it without marking the single rows.
bool ReportItemBase::inclusoCon(bool escluso) const
{
    if (escluso)
        return false;
    if (!m_parent)
        return true;
    if (!m_parent->InclusoInStampa())
        return false;
    return !m_parent->FiglioEsclusoDaStampa(this);
}

// EscludiRiga gives way to ignoraEsclusioni here. Titles and sections override this method with
// EscludiSezione, which does not give way.
bool ReportItemBase::InclusoInStampa() const
{
    return inclusoCon(m_parametri && m_parametri->EscludiRiga().IsDefinedTrue() && !ignoraEsclusioni());
}

bool ReportItemBase::ignoraEsclusioni() const
{
    for (const IReportItem *item = this; item; item = item->Parent()) {
        const ParametriReport *options = item->Parametri();
        if (options && options->IgnoraEsclusioniRigaGruppo())
            return true;
    }
    return false;
}

// The walk stops at the first true. A value defined false nearer to the item does not block a true
// further up.
bool ReportItemBase::opzioneSuAntenati(TriStateBool (ParametriReport::*getter)() const) const
{
    for (const IReportItem *item = this; item; item = item->Parent()) {
        const ParametriReport *options = item->Parametri();
        if (options && (options->*getter)().IsDefinedTrue())
            return true;
    }
    return false;
}

// Callers must have checked m_dati. The test of the item's kind is needed because an implicit
// section, having row -1, also reads as an empty row in ReportDatiBase; without it the section
// would vanish with its rows.
bool ReportItemBase::esclusoComeRigaVuota(const IReportItem *child) const
{
    return m_dati->RigaVuota(child->NrRiga()) && opzioneSuAntenati(&ParametriReport::EscludiRigheVuote) &&
           rsRigaStampabile(child);
}

bool ReportItemBase::FiglioEsclusoDaStampa(const IReportItem *child) const
{
    if (!child)
        return true;
    // Without row data or options there is nothing to judge by, so the child is kept.
    if (!m_dati || !m_parametri)
        return false;
    return esclusoComeRigaVuota(child);
}

// A non-null result also tells the Stampa methods that m_dati is set, and they go on to use it
// without a check.
Report::INode *ReportItemBase::stampaIntestazione(Report::INode *node, int level)
{
    if (!m_dati)
        return nullptr;
    Report::INode *heading = m_dati->StampaIntestazione(node, this, level);
    if (heading && m_parametri && m_parametri->PageBreakBefore().IsDefinedTrue())
        heading->AddClass(QLatin1String(StiliReport::CLASS_PAGE_BREAK));
    return heading;
}

Report::INode *ReportItemBase::Stampa(Report::INode *node, int level)
{
    Report::INode *heading = stampaIntestazione(node, level);
    if (!heading)
        return nullptr;
    int c = 0;
    // A title row that is itself an account or group is also printed as row 0 under its heading,
    // so the children are then numbered from 1.
    if (m_dati->RigaConto(m_riga) || m_dati->RigaGruppo(m_riga)) {
        if (Report::INode *own = m_dati->StampaRiga(heading, this, false, -1))
            own->SetAttrTestSection(QStringLiteral("0"));
        c = 1;
    }
    for (IReportItem *child : m_figli) {
        if (!child->InclusoInStampa())
            continue;
        Report::INode *printed = nullptr;
        // A title knows no inversions or percentage bases, so its direct rows are printed with
        // false and -1.
        if (rsRigaStampabile(child))
            printed = m_dati->StampaRiga(heading, child, false, -1);
        else
            printed = child->Stampa(heading, level + 1);
        if (printed)
            printed->SetAttrTestSection(QString::number(c));
        ++c;
    }
    // The count goes on the node that holds the heading, not on the heading. It includes the
    // title's own row and children that printed nothing.
    if (node)
        node->SetAttrTestValue(rsNrItems(), QString::number(c));
    return heading;
}

// Column 0 means that the caller does not want this value, and row -1 marks an item without a
// table row; both are skipped silently.
void ReportItemBase::scriviCella(ZDTabDati *table, int row, int ncd, const QString &text)
{
    if (!table || ncd == 0 || row < 0)
        return;
    RigaList *rows = table->GetRigaList();
    if (rows->IsValidIndex(row))
        rows->CampoDatiSet(row, ncd, text);
}

// Rereads the options but leaves the tree as it is: an item keeps its class and its place even if
// the section kind in its row has changed. A column of 0 hands over an empty text for that part.
void ReportItemBase::LeggiParametri(const RigaList *rows, int ncdParametri, int ncdDefault)
{
    if (m_parametri && m_riga >= 0 && rows && rows->IsValidIndex(m_riga)) {
        QString text, defaultText;
        if (ncdParametri != 0)
            rows->CampoDatiGet(m_riga, ncdParametri, text);
        if (ncdDefault != 0)
            rows->CampoDatiGet(m_riga, ncdDefault, defaultText);
        m_parametri->SetVariabile(text, defaultText);
    }
    for (IReportItem *child : m_figli)
        child->LeggiParametri(rows, ncdParametri, ncdDefault);
}

// Does not ask whether an item is printed, so the options of excluded items are saved too.
void ReportItemBase::SalvaParametriRiga(ZDTabDati *table, int ncdParametri, int ncdDefault)
{
    if (!table)
        return;
    if (m_parametri && table->GetRigaList()->IsValidIndex(m_riga)) {
        if (ncdParametri != 0)
            scriviCella(table, m_riga, ncdParametri, m_parametri->GetVariabile());
        if (ncdDefault != 0)
            scriviCella(table, m_riga, ncdDefault, m_parametri->Default()->GetVariabile());
    }
    for (IReportItem *child : m_figli)
        child->SalvaParametriRiga(table, ncdParametri, ncdDefault);
}

void ReportItemBase::SalvaTieniRiga(ZDTabDati *table, int ncd) const
{
    // Stopping here loses nothing, because the children of an excluded item are excluded with it.
    // Their cells are left untouched, so marks from an earlier run stay.
    if (!InclusoInStampa())
        return;
    // Every row from 0 on is marked; items without a row (-1) write nothing.
    scriviCella(table, m_riga, ncd, QStringLiteral("1"));
    for (IReportItem *child : m_figli)
        child->SalvaTieniRiga(table, ncd);
}

// Writes nothing itself and passes the call down to the sections, which know the inversions.
void ReportItemBase::SalvaInvertiRiga(ZDTabDati *table, int ncd) const
{
    for (IReportItem *child : m_figli)
        child->SalvaInvertiRiga(table, ncd);
}

// Passes the call down in the same way, since bases are worked out within a section.
void ReportItemBase::SalvaRigaBasePercRiga(ZDTabDati *table, int ncd) const
{
    for (IReportItem *child : m_figli)
        child->SalvaRigaBasePercRiga(table, ncd);
}

// ---------------------------------------------------------------- ReportItemTitolo

ReportItemTitolo::ReportItemTitolo(IReportDati *dati, int row, ParametriReport *options, IReportItem *parent)
    : ReportItemBase(dati, row, options, parent)
{
}

// EscludiSezione removes the title with all its content. EscludiRiga on a title merely drops the
// title paragraph in StampaIntestazione and leaves the children in place.
bool ReportItemTitolo::InclusoInStampa() const
{
    return inclusoCon(m_parametri && m_parametri->EscludiSezione().IsDefinedTrue());
}

bool ReportItemTitolo::FiglioEsclusoDaStampa(const IReportItem *child) const
{
    // inclusoCon already stops at an excluded parent; this test serves callers that put the
    // question to the title directly.
    if (m_parametri && m_parametri->EscludiSezione().IsDefinedTrue())
        return true;
    return ReportItemBase::FiglioEsclusoDaStampa(child);
}

Report::INode *ReportItemTitolo::Stampa(Report::INode *node, int level)
{
    if (!m_dati)
        return nullptr;
    return ReportItemBase::Stampa(node, level);
}

// ---------------------------------------------------------------- ReportItemSezione

ReportItemSezione::ReportItemSezione() = default;

ReportItemSezione::ReportItemSezione(IReportDati *dati, int row, ParametriReport *options, IReportItem *parent)
    : ReportItemBase(dati, row, options, parent)
{
}

// The group tree holds pointers to the children, so it has to be reset together with them.
void ReportItemSezione::Clear()
{
    ReportItemBase::Clear();
    m_struttura = StrutturaGruppi();
}

// The group and parent group are read once, here. Later changes to these columns, or row data set
// afterwards, do not reach the group tree, and levels and exclusions would still follow the old
// groups.
void ReportItemSezione::AddFiglio(IReportItem *child)
{
    if (!child)
        return;
    ReportItemBase::AddFiglio(child);
    const int row = child->NrRiga();
    QString group, parentGroup;
    if (m_dati) {
        group = m_dati->GetGruppo(row);
        parentGroup = m_dati->GetGr(row);
    }
    m_struttura.AggiungiRiga(row, group, parentGroup, child);
}

bool ReportItemSezione::InclusoInStampa() const
{
    return inclusoCon(m_parametri && m_parametri->EscludiSezione().IsDefinedTrue());
}

bool ReportItemSezione::IncludiGruppiSaldoZero() const
{
    return opzioneSuAntenati(&ParametriReport::IncludiGruppiSaldoZero);
}

bool ReportItemSezione::IncludiContiSaldoZero() const
{
    return opzioneSuAntenati(&ParametriReport::IncludiContiSaldoZero);
}

bool ReportItemSezione::IncludiContiConMovimenti() const
{
    return opzioneSuAntenati(&ParametriReport::IncludiContiConMovimenti);
}

bool ReportItemSezione::EscludiConti() const
{
    return opzioneSuAntenati(&ParametriReport::EscludiConti);
}

bool ReportItemSezione::GruppoAppartieneSezione(const QString &group) const
{
    return m_struttura.GetRigaGruppo(group) >= 0;
}

// Looks no further than this section, whose tree knows its own rows only. If the parent group has
// no row here, the result is null and the child counts as top level.
IReportItem *ReportItemSezione::itemGruppoParent(const IReportItem *child) const
{
    const qint64 parentRow = m_struttura.GetRigaParent(child->NrRiga());
    if (parentRow < 0)
        return nullptr;
    auto *item = static_cast<IReportItem *>(m_struttura.GetData(parentRow));
    return item ? item : FiglioAtRiga(int(parentRow));
}

// Climbs from the parent group upwards; the child's own options do not matter. If an account is in
// group B, B in group A, and A has EscludiFigli, both B and the account are excluded.
// GruppoParificatoAConto has the same effect and is not lifted by ignoraEsclusioni.
bool ReportItemSezione::RigaEsclusaDaGruppoParent(const IReportItem *child) const
{
    if (!child)
        return false;
    // The group tree cuts loops, so the walk ends; the bound is a guard.
    const IReportItem *current = child;
    for (int steps = 0; steps <= m_figli.size(); ++steps) {
        const IReportItem *group = itemGruppoParent(current);
        if (!group || group == current)
            return false;
        const ParametriReport *options = group->Parametri();
        if (options && ((options->EscludiFigli().IsDefinedTrue() && !ignoraEsclusioni())
                        || options->GruppoParificatoAConto().IsDefinedTrue()))
            return true;
        current = group;
    }
    return false;
}

// Climbs to the nearest item with an explicit level and adds the steps taken. For an account in
// group B in group A without explicit levels the result is 1 + 2 = 3. With level 1 set on B it is
// 1 + 1 = 2, and A is not looked at.
int ReportItemSezione::LivelloRiga(const IReportItem *child) const
{
    int added = 0;
    const IReportItem *current = child;
    for (int steps = 0; current && steps <= m_figli.size(); ++steps) {
        const ParametriReport *options = current->Parametri();
        if (options) {
            const TriStateInt level = options->LivelloGruppo();
            if (level.IsSet())
                return level.Value() + added;
        }
        const IReportItem *group = itemGruppoParent(current);
        if (!group || group == current)
            break;
        ++added;
        current = group;
    }
    return 1 + added;
}

bool ReportItemSezione::RigaEsclusaDaLivello(const IReportItem *child) const
{
    if (m_riga == -1 || !m_parametri || !child)
        return false;
    const TriStateInt level = m_parametri->EscludiLivello();
    if (level.IsNotSet())
        return false;
    return LivelloRiga(child) >= level.Value();
}

bool ReportItemSezione::FiglioInvertiImporti(const IReportItem *child) const
{
    if (child && child->Parametri()) {
        // A value set on the row wins even when it is false, so a single row can stay as it is in
        // an inverted section.
        const TriStateBool own = child->Parametri()->InvertiRiga();
        if (own.IsSet())
            return own.Value();
    }
    return m_parametri && m_parametri->InvertiSezione();
}

// Tries the reference group of the section first, then the child's own chain of groups. For an
// account in row 5, in a group in row 3, itself in a group in row 1, the base is row 1. If the
// group in row 3 has level 1 set, the climb ends there and the base is row 3.
int ReportItemSezione::RigaRiferimentoPerc(const IReportItem *child) const
{
    if (!child)
        return 0;
    if (m_parametri) {
        const TriStateQString group = m_parametri->RiferimentoPercSezione();
        if (group.IsSet()) {
            const qint64 row = m_struttura.GetRigaGruppo(group.Value());
            // A reference group without a row in this section is passed over, and the climb below
            // decides.
            if (row >= 0)
                return int(row);
        }
    }
    const IReportItem *current = child;
    for (int steps = 0; steps <= m_figli.size(); ++steps) {
        const ParametriReport *options = current->Parametri();
        if (options) {
            const TriStateInt level = options->LivelloGruppo();
            if (level.IsSet() && level.Value() == 1)
                return current->NrRiga();
        }
        const IReportItem *group = itemGruppoParent(current);
        if (group && group != current) {
            current = group;
            continue;
        }
        // The top of the chain is reached. An account or text row outside any group has no base,
        // and neither has a top group whose options set Gruppo.
        if (!m_dati || !m_dati->RigaGruppo(current->NrRiga()))
            return -1;
        if (options && options->Gruppo().IsSet())
            return -1;
        return current->NrRiga();
    }
    return -1;
}

// The order of the tests decides. An explicit level 1 comes first and keeps the row even against
// an excluding parent group, EscludiConti or a missing amount. The row's own EscludiRiga is not
// affected, as inclusoCon has tested it before asking here.
bool ReportItemSezione::FiglioEsclusoDaStampa(const IReportItem *child) const
{
    if (!child)
        return true;
    if (!m_dati || !m_parametri)
        return false;
    const ParametriReport *options = child->Parametri();
    if (options) {
        const TriStateInt level = options->LivelloGruppo();
        if (level.IsSet() && level.Value() == 1)
            return false;
    }
    if (RigaEsclusaDaGruppoParent(child))
        return true;
    const int row = child->NrRiga();
    if (m_dati->RigaGruppo(row)) {
        // A group without amounts is left out unless this section or an item above it asks for
        // such groups.
        if (IncludiGruppiSaldoZero())
            return false;
        return !m_dati->RigaConImporti(row);
    }
    if (m_dati->RigaConto(row)) {
        // EscludiConti beats the options that include accounts. After that an account stays if
        // zero balances are wanted, if it has amounts, or if it has movements and those are asked
        // for.
        if (EscludiConti())
            return true;
        if (IncludiContiSaldoZero())
            return false;
        if (m_dati->RigaConImporti(row))
            return false;
        if (IncludiContiConMovimenti())
            return !m_dati->RigaConMovimenti(row);
        return true;
    }
    return esclusoComeRigaVuota(child);
}

// Unlike a title, a section sends every included child through StampaRiga of its row data, because
// just here the inversion and the percentage base are known. The level and grouping classes are
// added to the finished node afterwards.
Report::INode *ReportItemSezione::Stampa(Report::INode *node, int level)
{
    Report::INode *heading = stampaIntestazione(node, level);
    if (!heading)
        return nullptr;
    QString previousKey;
    int c = 0;
    for (IReportItem *child : m_figli) {
        if (!child->InclusoInStampa())
            continue;
        // Counts included rows before printing, so a row that gave no node is still in the total.
        ++c;
        Report::INode *rowNode =
            m_dati->StampaRiga(heading, child, FiglioInvertiImporti(child), RigaRiferimentoPerc(child));
        if (!rowNode)
            continue;
        int lvl = LivelloRiga(child);
        const int row = child->NrRiga();
        bool keyed = true;
        QString key;
        if (m_dati->RigaConto(row)) {
            // An account carries the code of its parent group as key and a group its own code, so
            // a group and its direct accounts form one run, whichever comes first.
            key = m_dati->GetGr(row);
        } else if (m_dati->RigaGruppo(row)) {
            const ParametriReport *options = child->Parametri();
            const bool childsExcluded = options && options->EscludiFigli().IsDefinedTrue();
            // A group whose contents are excluded is not marked as having any, since nothing of
            // them is printed.
            if (!childsExcluded && m_struttura.HaSottoConti(row)) {
                rowNode->AddClass(QLatin1String(StiliReport::CLASS_GROUP_HAS_CHILDS));
                if (m_struttura.SottoContiDopo(row))
                    rowNode->AddClass(QLatin1String(StiliReport::CLASS_CHILDS_AFTER_GROUP));
            }
            key = m_dati->GetGruppo(row);
        } else {
            keyed = false;
            // A text row gets the level of its group rather than one below it, but at least 1: a
            // row at level 3 is printed as 2. It leaves the key alone and so does not break a run
            // of accounts.
            lvl = qMax(1, lvl - 1);
        }
        rowNode->AddClass(QLatin1String(StiliReport::CLASS_GROUP_LEVEL) + QString::number(lvl));
        if (keyed) {
            // Marks the start of a run. With group A, its accounts 10 and 11 and then group B, the
            // rows A and B get the class and the accounts do not.
            if (key != previousKey)
                rowNode->AddClass(QLatin1String(StiliReport::CLASS_FIRST_CHILD));
            previousKey = key;
        }
    }
    if (node)
        node->SetAttrTestValue(rsNrItems(), QString::number(c));
    return heading;
}

// Marks the section's row and its included rows directly, without calling down into the children.
void ReportItemSezione::SalvaTieniRiga(ZDTabDati *table, int ncd) const
{
    if (!InclusoInStampa())
        return;
    scriviCella(table, m_riga, ncd, QStringLiteral("1"));
    if (!table || ncd == 0)
        return;
    for (IReportItem *child : m_figli) {
        if (child->InclusoInStampa())
            scriviCella(table, child->NrRiga(), ncd, QStringLiteral("1"));
    }
}

// Covers account and group rows, whether they are printed or not; other rows have no amount to
// turn round. Rows without inversion are not written, so an old value stays in the cell.
void ReportItemSezione::SalvaInvertiRiga(ZDTabDati *table, int ncd) const
{
    if (!m_dati)
        return;
    for (IReportItem *child : m_figli) {
        const int row = child->NrRiga();
        if (FiglioInvertiImporti(child) && (m_dati->RigaConto(row) || m_dati->RigaGruppo(row)))
            scriviCella(table, row, ncd, QStringLiteral("-1"));
    }
}

// Writes the bases of excluded rows too, as inclusion is not asked here.
void ReportItemSezione::SalvaRigaBasePercRiga(ZDTabDati *table, int ncd) const
{
    for (IReportItem *child : m_figli) {
        const int base = RigaRiferimentoPerc(child);
        // Row 0 is a base like any other: written as "0", not as the empty
        // text that would read as no base.
        if (base != -1)
            scriviCella(table, child->NrRiga(), ncd, CStringConversione::fromInt(base, true));
    }
}

// ---------------------------------------------------------------- ReportItemRiga

ReportItemRiga::ReportItemRiga(IReportDati *dati, int row, ParametriReport *options, IReportItem *parent)
    : ReportItemBase(dati, row, options, parent)
{
}

// Serves a row that is printed on its own. Titles and sections call StampaRiga for their rows
// themselves, and a section passes the real inversion and base instead of these neutral values.
Report::INode *ReportItemRiga::Stampa(Report::INode *node, int)
{
    if (!m_dati)
        return nullptr;
    return m_dati->StampaRiga(node, this, false, -1);
}

// Read from the table at each call, so the kind follows the group column. Accounts and text rows
// are both TIPO_RIGA.
int ReportItemRiga::TipoItem() const
{
    return m_dati && m_dati->RigaGruppo(m_riga) ? TIPO_RIGA_GRUPPO : TIPO_RIGA;
}

// For a row this means that it has no code and no description, not that it has no children.
bool ReportItemRiga::Vuoto() const
{
    return m_dati ? m_dati->RigaVuota(m_riga) : true;
}

// ---------------------------------------------------------------- ReportDatiBase

bool ReportDatiBase::rigaValida(int row) const
{
    return m_table && m_table->GetRigaList()->IsValidIndex(row);
}

// An invalid row or a missing table gives an empty text, so the tests below can be asked about row
// -1 and then report an empty row.
QString ReportDatiBase::GetDati(int row, int ncd) const
{
    QString out;
    if (rigaValida(row))
        m_table->GetRigaList()->CampoDatiGet(row, ncd, out);
    return out;
}

// With this default a section drops groups and accounts unless an option or an explicit level 1
// keeps them. A derived class that knows the amount columns has to override it.
bool ReportDatiBase::RigaConImporti(int) const
{
    return false;
}

bool ReportDatiBase::RigaConSaldi(int) const
{
    return true;
}

// With this default IncludiContiConMovimenti keeps every account that reaches the test.
bool ReportDatiBase::RigaConMovimenti(int) const
{
    return true;
}

bool ReportDatiBase::RigaGruppo(int row) const
{
    return !GetGruppo(row).isEmpty();
}

// The group code takes precedence: a row with both codes is a group and not an account, so the two
// tests are never true together.
bool ReportDatiBase::RigaConto(int row) const
{
    return !RigaGruppo(row) && !GetConto(row).isEmpty();
}

bool ReportDatiBase::RigaVuota(int row) const
{
    return !RigaConto(row) && !RigaGruppo(row) && GetDescrizione(row).isEmpty();
}

// Prints the description alone, so inversion and percentage base have no effect here; they are for
// derived classes with amount columns. Without a parent the new paragraph is attached to nothing,
// and the caller has to take care of it.
Report::INode *ReportDatiBase::StampaRiga(Report::INode *parent, IReportItem *item, bool, int) const
{
    if (!item || !rigaValida(item->NrRiga()))
        return nullptr;
    auto *paragraph = new Report::ParagraphNode(item->Descrizione());
    if (parent)
        parent->AddChild(paragraph);
    StampaStileRiga(paragraph, item);
    return paragraph;
}

Report::INode *ReportDatiBase::StampaIntestazione(Report::INode *parent, IReportItem *item, int level) const
{
    auto *section = new Report::SectionNode();
    if (!m_classeIntestazione.isEmpty())
        section->AddClass(m_classeIntestazione);
    const ParametriReport *options = item ? item->Parametri() : nullptr;
    section->SetAttrTestSection(options ? options->GetStruttura() : QString());
    // EscludiRiga leaves out the title paragraph, but the section is still created and returned,
    // because the children are printed into it.
    if (!(options && options->EscludiRiga().IsDefinedTrue())) {
        Report::ParagraphNode *title = section->AddParagraph(item ? item->Descrizione() : QString());
        title->SetAttrTestNode(QStringLiteral("title"));
        // A negative level leaves the title without an outline entry.
        if (level >= 0)
            title->SetOutline(level);
        switch (options ? options->LivelloSezione() : 0) {
        case 1:
            title->AddClass(QLatin1String(StiliReport::CLASS_THEADER1));
            break;
        case 2:
            title->AddClass(QLatin1String(StiliReport::CLASS_THEADER2));
            break;
        case 3:
            title->AddClass(QLatin1String(StiliReport::CLASS_THEADER3));
            break;
        default:
            break;
        }
    }
    if (parent)
        parent->AddChild(section);
    return section;
}

// Gives the row a class by kind and a test name, such as CONTO_1000 for account 1000 or RIGA7 for
// a text row in row 7. ReportItemBase::Stampa afterwards sets the running number on the same
// attribute.
void ReportDatiBase::StampaStileRiga(Report::INode *node, IReportItem *item) const
{
    if (!node || !item)
        return;
    const int row = item->NrRiga();
    if (!rigaValida(row))
        return;
    if (RigaVuota(row)) {
        node->AddClass(QStringLiteral("empty"));
    } else if (RigaGruppo(row)) {
        node->AddClass(QLatin1String(StiliReport::CLASS_GROUP));
        node->SetAttrTestSection(QStringLiteral("GRUPPO_") + GetGruppo(row));
    } else if (RigaConto(row)) {
        node->AddClass(QLatin1String(StiliReport::CLASS_ACCOUNT));
        node->SetAttrTestSection(QStringLiteral("CONTO_") + GetConto(row));
    } else {
        node->SetAttrTestSection(QStringLiteral("RIGA") + QString::number(row));
    }
    // The table's row style becomes a class of its own, so style 5 gives rs5; 0 means no style.
    const qint32 style = m_table->GetStileNrRiga(row);
    if (style != 0)
        node->AddClass(QStringLiteral("rs") + QString::number(style));
    const ParametriReport *options = item->Parametri();
    if (options && options->PageBreakBefore().IsDefinedTrue())
        node->AddClass(QLatin1String(StiliReport::CLASS_PAGE_BREAK));
}

CStringW ReportDatiBase::CalcolaPercentuale(int row, int rigaBase, int ncd) const
{
    // -1 is what RigaRiferimentoPerc returns for no base. Row 0 is a valid base and must pass.
    if (row == -1 || rigaBase == -1)
        return CStringW();
    return CStringW(AppExtention::CalcolaPercentuale(GetDati(row, ncd), GetDati(rigaBase, ncd), 1, 1000));
}

// Only an empty amount is treated as zero and gets the zero class and the replacement text. The
// conversion changes its object in place, so it works on a copy.
Report::TableCellNode *ReportDatiBase::StampaImporto(Report::INode *rowNode, const CStringW &amount) const
{
    QString classes = QStringLiteral("amount");
    QString text;
    if (!amount.isEmpty()) {
        CStringW display(amount);
        display.ConvSNumToIntImporto();
        text = display.toString();
        // The sign is taken from the unconverted amount, not from the text made for display.
        if (amount.ImportoGetSign() < 0)
            classes += QLatin1String(" ") + QLatin1String(StiliReport::CLASS_NEGATIVE);
    } else {
        text = GetStringaImportoZero();
        classes += QStringLiteral(" zero");
    }
    auto *cell = new Report::TableCellNode(text, classes, 1);
    if (rowNode)
        rowNode->AddChild(cell);
    return cell;
}

// Works like StampaImporto but converts the value as a plain number. The percent sign is added to
// real values and not to the text that stands for zero.
Report::TableCellNode *ReportDatiBase::StampaPercentuale(Report::INode *rowNode, const CStringW &percentage) const
{
    QString classes = QStringLiteral("percentage");
    QString text;
    if (!percentage.isEmpty()) {
        CStringW display(percentage);
        display.ConvSNumToIntNum();
        text = display.toString() + QLatin1Char('%');
        if (percentage.ImportoGetSign() < 0)
            classes += QLatin1String(" ") + QLatin1String(StiliReport::CLASS_NEGATIVE);
    } else {
        text = GetStringaImportoZero();
        classes += QStringLiteral(" zero");
    }
    auto *cell = new Report::TableCellNode(text, classes, 1);
    if (rowNode)
        rowNode->AddChild(cell);
    return cell;
}
