/*
 * Flattens the item tree for Qt: an item whose row number is -1 gets no index, and its children
 * are counted in its place. Indexes carry the item pointer, which reportItem() reads back for
 * data(), the getters and the setters. Counting, lookup by row, position and parent must agree on
 * one order of visible rows, or index() and parent() no longer match. An edit writes to the item
 * or its options, then calls the notify slot that fits its reach. No insert, remove or reset
 * signal is sent, so the tree must keep its shape while views hold indexes.
 */
#include "zelapp/reportlayout/reportsezionimodelindex.h"

#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/reportlayout/parametrireport.h"

#include <QColor>
#include <QFont>

namespace {
// Decides which items are flattened away. The item must not be null; the callers test that first.
bool rsmSenzaRiga(const IReportItem *item)
{
    return item->NrRiga() == -1;
}

// The item's options, or none for an item without any.
ParametriReport *rsmOpzioni(const IReportItem *item)
{
    return item ? item->Parametri() : nullptr;
}

// The position of item among the visible rows below container, looking
// into its children without a row of their own; -1 when not there.
int rsmCerca(const IReportItem *container, const IReportItem *item, int (*contaVisibili)(const IReportItem *))
{
    // Visible rows passed so far. With children A, an item without a row holding B and C, then D,
    // the search for C gives 1 + 1 = 2, and the search for D gives 1 + 2 = 3.
    int count = 0;
    for (int i = 0; i < container->NrFigli(); ++i) {
        const IReportItem *child = container->Figlio(i);
        if (!child)
            continue;
        // Tested before the row number, so an item without a row is found too, at the place where
        // its children start.
        if (child == item)
            return count;
        if (rsmSenzaRiga(child)) {
            const int pos = rsmCerca(child, item, contaVisibili);
            if (pos >= 0)
                return count + pos;
            // The item is not below this child, but the child's visible rows still push the later
            // ones down.
            count += contaVisibili(child);
        } else {
            ++count;
        }
    }
    return -1;
}

// Recurses only through items without a row. A child with a row counts as 1 whatever lies below
// it, since its children form a level of their own. A null item counts 0, so a null root gives an
// empty model.
int rsmContaVisibili(const IReportItem *item)
{
    if (!item)
        return 0;
    int count = 0;
    for (int i = 0; i < item->NrFigli(); ++i) {
        const IReportItem *child = item->Figlio(i);
        if (!child)
            continue;
        count += rsmSenzaRiga(child) ? rsmContaVisibili(child) : 1;
    }
    return count;
}
} // namespace

ReportSezioniModelIndex::ReportSezioniModelIndex(ParametriReport *parametri, IReportItem *root, QObject *parent)
    : QAbstractItemModel(parent)
    , m_parametri(parametri)
    , m_root(root)
{
    // This connection is the only use of m_parametri; the setters go through the options of the
    // item instead. Null is accepted and simply leaves the model without this repaint.
    if (m_parametri)
        connect(m_parametri, &ParametriReport::DataChanged, this, &ReportSezioniModelIndex::notifyItemChangeAll);
}

// ---------------------------------------------------------------- structure

const IReportItem *ReportSezioniModelIndex::itemOrRoot(const QModelIndex &index) const
{
    // Qt names the top level with an invalid index, so that case stands for the root, which has no
    // index itself.
    return index.isValid() ? static_cast<const IReportItem *>(index.internalPointer()) : m_root;
}

int ReportSezioniModelIndex::itemChildCount(const IReportItem *item) const
{
    return rsmContaVisibili(item);
}

// Turns a visible row number into an item, making n relative to each item it descends into. With
// children A, an item without a row holding B and C, then D, row 2 enters the middle item with n =
// 1 and finds C; row 3 passes it with count = 3 and returns D.
IReportItem *ReportSezioniModelIndex::itemChild(const IReportItem *item, int n) const
{
    // Descends into an item without a row instead of recursing.
    while (item && item->NrFigli() > 0) {
        int count = 0;
        const IReportItem *next = nullptr;
        for (int i = 0; i < item->NrFigli() && !next; ++i) {
            IReportItem *child = item->Figlio(i);
            if (!child)
                continue;
            if (count == n) {
                // The wanted row starts exactly at an item without a row, so the search goes on at
                // its first child.
                if (rsmSenzaRiga(child) && child->NrFigli() > 0) {
                    next = child;
                    n = 0;
                    break;
                }
                return child;
            }
            if (rsmSenzaRiga(child)) {
                if (n < count + child->NrFigli()) {
                    // Setting next also ends the for loop, through its condition.
                    next = child;
                    n -= count;
                } else {
                    count += child->NrFigli();
                }
            } else {
                ++count;
            }
        }
        if (!next)
            return nullptr;
        item = next;
    }
    return nullptr;
}

// Climbs past items without a row to the nearest ancestor that has one. The root ends the climb
// although it has no row, so callers can recognise the top level by comparing with it.
IReportItem *ReportSezioniModelIndex::itemParent(const IReportItem *item) const
{
    if (!item)
        return nullptr;
    IReportItem *p = item->Parent();
    while (p && p != m_root && rsmSenzaRiga(p))
        p = p->Parent();
    return p;
}

int ReportSezioniModelIndex::itemRow(const IReportItem *item) const
{
    if (!item || !item->Parent())
        return -1;
    // The position is counted from the visible parent, not the direct one: the rows of an implicit
    // section share their numbering with the rows around it.
    const IReportItem *container = itemParent(item);
    if (!container)
        container = m_root;
    return container ? rsmCerca(container, item, &rsmContaVisibili) : -1;
}

QModelIndex ReportSezioniModelIndex::index(int row, int column, const QModelIndex &parent) const
{
    // Checks row and column against rowCount() and columnCount(), so itemChild() is not asked for
    // a negative row or one past the end. Both columns of a row carry the same item pointer.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    IReportItem *child = itemChild(itemOrRoot(parent), row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex ReportSezioniModelIndex::parent(const QModelIndex &index) const
{
    if (!index.isValid() || !index.internalPointer())
        return QModelIndex();
    IReportItem *ancestor = itemParent(static_cast<const IReportItem *>(index.internalPointer()));
    // Items at the top level have the root as visible parent, which Qt expects to see as an
    // invalid index.
    if (!ancestor || ancestor == m_root)
        return QModelIndex();
    // Column 0, because rowCount() gives children to that column only. The row is not stored
    // anywhere; itemRow() searches for it on each call.
    return createIndex(itemRow(ancestor), 0, ancestor);
}

int ReportSezioniModelIndex::rowCount(const QModelIndex &parent) const
{
    // Only the first column has children, as the views expect.
    if (parent.column() > 0)
        return 0;
    return itemChildCount(itemOrRoot(parent));
}

int ReportSezioniModelIndex::columnCount(const QModelIndex &) const
{
    return 2;
}

// Going through rowCount() gives no expander to column 1, nor to an item that holds nothing but
// empty items without a row.
bool ReportSezioniModelIndex::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

// The cast relies on index() and parent() storing an IReportItem in each index they create. An
// index of another model, such as a proxy, must be mapped to this one first.
IReportItem *ReportSezioniModelIndex::reportItem(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<IReportItem *>(index.internalPointer()) : nullptr;
}

// ---------------------------------------------------------------- data

QVariant ReportSezioniModelIndex::data(const QModelIndex &index, int role) const
{
    const IReportItem *item = reportItem(index);
    if (!item)
        return QVariant();
    // May be null: the item then shows no marker and no summary, and a title or section appears
    // checked.
    const ParametriReport *opzioni = rsmOpzioni(item);
    const int kind = item->TipoItem();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0) {
            QString text = opzioni ? opzioni->GetStruttura() : QString();
            // The space is added only after a marker: "#" and "Cassa" give "# Cassa", and without
            // a marker the text is just "Cassa".
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            return QVariant(text + item->DescrizioneOriginale());
        }
        if (index.column() == 1 && opzioni) {
            QString text;
            if (opzioni->EscludiFigli().Value())
                text = tr("[exclude childs]");
            // Replaces the note about the children, so with both options set only this one shows.
            // The page break is appended instead, as in "[exclude row] [new page]".
            if (opzioni->EscludiRiga().Value())
                text = tr("[exclude row]");
            if (opzioni->PageBreakBefore().Value()) {
                if (!text.isEmpty())
                    text += QLatin1Char(' ');
                text += tr("[new page]");
            }
            return QVariant(text);
        }
        return QVariant();
    case Qt::FontRole:
        if (kind == IReportItem::TIPO_TITOLO || kind == IReportItem::TIPO_SEZIONE
            || kind == IReportItem::TIPO_RIGA_GRUPPO) {
            QFont font;
            font.setWeight(QFont::Bold);
            return QVariant(font);
        }
        return QVariant();
    // The column is not tested, so both cells of the row turn grey.
    case Qt::ForegroundRole:
        if (parentsEscludonoDaStampa(item))
            return QVariant(QColor(Qt::lightGray));
        return QVariant();
    case Qt::CheckStateRole:
        // For other cells the empty value makes the views draw no check box, in step with flags().
        if (index.column() == 0 && (kind == IReportItem::TIPO_TITOLO || kind == IReportItem::TIPO_SEZIONE)) {
            const bool escluso = opzioni && opzioni->EscludiSezione().Value();
            return QVariant(int(escluso ? Qt::Unchecked : Qt::Checked));
        }
        return QVariant();
    default:
        return QVariant();
    }
}

bool ReportSezioniModelIndex::setData(const QModelIndex &index, const QVariant &value, int role)
{
    IReportItem *item = reportItem(index);
    // Only the check box is written here. The default role, EditRole, is refused; texts and other
    // options change through the setters.
    if (!item || role != Qt::CheckStateRole)
        return false;
    if (index.column() == 0) {
        // The value is a Qt::CheckState: Unchecked (0) is stored as excluded = true, Checked (2)
        // as excluded = false.
        ParametriReport *opzioni = rsmOpzioni(item);
        if (!opzioni)
            return false;
        // Checking again writes "not excluded" as a set value, so that a
        // section excluded by a default comes back.
        opzioni->EscludiSezione(TriStateBool(!value.toBool()));
        // The grey of the children depends on their ancestors, so they are signalled along with
        // the section.
        notifyItemChangeChildrens(index);
        return true;
    }
    return index.column() == 1;
}

QVariant ReportSezioniModelIndex::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QVariant();
    return QVariant(section == 0 ? tr("Description") : tr("Options"));
}

Qt::ItemFlags ReportSezioniModelIndex::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const IReportItem *item = reportItem(index);
    if (index.column() == 0 && item
        && (item->TipoItem() == IReportItem::TIPO_TITOLO || item->TipoItem() == IReportItem::TIPO_SEZIONE))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// ---------------------------------------------------------------- options

bool ReportSezioniModelIndex::paraStampaRiga(const QModelIndex &index) const
{
    const IReportItem *item = reportItem(index);
    return item && item->InclusoInStampa();
}

QString ReportSezioniModelIndex::paraDescrizione(const QModelIndex &index) const
{
    // The setter's counterpart, Descrizione(); column 0 of the tree shows DescrizioneOriginale()
    // instead.
    const IReportItem *item = reportItem(index);
    return item ? item->Descrizione() : QString();
}

bool ReportSezioniModelIndex::paraEscludiFigli(const QModelIndex &index) const
{
    const ParametriReport *o = rsmOpzioni(reportItem(index));
    return o && o->EscludiFigli().Value();
}

bool ReportSezioniModelIndex::paraSaltoPaginaPrima(const QModelIndex &index) const
{
    const ParametriReport *o = rsmOpzioni(reportItem(index));
    return o && o->PageBreakBefore().Value();
}

QString ReportSezioniModelIndex::parametri(const QModelIndex &index) const
{
    const ParametriReport *o = rsmOpzioni(reportItem(index));
    return o ? o->GetVariabile() : QString();
}

QString ReportSezioniModelIndex::paraGruppoRifPerc(const QModelIndex &index) const
{
    const ParametriReport *o = rsmOpzioni(reportItem(index));
    return o ? o->RiferimentoPercSezione().Value() : QString();
}

int ReportSezioniModelIndex::paraEcludiLivello(const QModelIndex &index) const
{
    const ParametriReport *o = rsmOpzioni(reportItem(index));
    if (!o)
        return 0;
    // 0 can stand for "no level" because the setter stores only levels from 1 up.
    const TriStateInt level = o->EscludiLivello();
    return level.IsSet() ? level.Value() : 0;
}

bool ReportSezioniModelIndex::paraGruppoTotale(const QModelIndex &index) const
{
    const ParametriReport *o = rsmOpzioni(reportItem(index));
    // Only level 1 means a total group; an item with another level reads as false.
    return o && o->LivelloGruppo().Value() == 1;
}

bool ReportSezioniModelIndex::paraVisualizzaComeConto(const QModelIndex &index) const
{
    const ParametriReport *o = rsmOpzioni(reportItem(index));
    return o && o->GruppoParificatoAConto().Value();
}

void ReportSezioniModelIndex::setParaStampaRiga(const QModelIndex &index, bool print)
{
    if (ParametriReport *o = rsmOpzioni(reportItem(index))) {
        // The option has the opposite sense: print = true stores "not excluded" as a set value
        // rather than clearing it.
        o->EscludiRiga(TriStateBool(!print));
        notifyItemChangeChildrens(index);
    }
}

void ReportSezioniModelIndex::setParaDescrizione(const QModelIndex &index, const QString &text)
{
    if (IReportItem *item = reportItem(index)) {
        item->SetDescrizione(text);
        notifyItemChange(index);
    }
}

void ReportSezioniModelIndex::setParaEscludiFigli(const QModelIndex &index, bool value)
{
    if (ParametriReport *o = rsmOpzioni(reportItem(index))) {
        o->EscludiFigli(TriStateBool(value));
        notifyItemChangeChildrens(index);
    }
}

// Writes the same option as the check box in setData(), but here true means excluded.
void ReportSezioniModelIndex::setParaEscludiSezione(const QModelIndex &index, bool value)
{
    if (ParametriReport *o = rsmOpzioni(reportItem(index))) {
        o->EscludiSezione(TriStateBool(value));
        notifyItemChangeChildrens(index);
    }
}

void ReportSezioniModelIndex::setParaSaltoPaginaPrima(const QModelIndex &index, bool value)
{
    if (ParametriReport *o = rsmOpzioni(reportItem(index))) {
        o->PageBreakBefore(TriStateBool(value));
        // The page break shows only in this row's summary, so no other row needs a repaint.
        notifyItemChange(index);
    }
}

void ReportSezioniModelIndex::setParametri(const QModelIndex &index, const QString &flags)
{
    if (ParametriReport *o = rsmOpzioni(reportItem(index))) {
        o->SetVariabile(flags);
        notifyItemChangeSiblings(index);
    }
}

void ReportSezioniModelIndex::setParaGruppoRifPerc(const QModelIndex &index, const QString &group)
{
    if (ParametriReport *o = rsmOpzioni(reportItem(index))) {
        // An empty text clears the option instead of storing an empty text as a set value.
        o->RiferimentoPercSezione(group.isEmpty() ? TriStateQString() : TriStateQString(group));
        notifyItemChange(index);
    }
}

void ReportSezioniModelIndex::setParaEcludiLivello(const QModelIndex &index, int level)
{
    if (ParametriReport *o = rsmOpzioni(reportItem(index))) {
        // 3 is stored and reads back as 3; 0 or -2 clears the option, which then reads back as 0.
        o->EscludiLivello(level >= 1 ? TriStateInt(level) : TriStateInt());
        notifyItemChangeChildrens(index);
    }
}

void ReportSezioniModelIndex::setParaGruppoTotale(const QModelIndex &index, bool value)
{
    if (ParametriReport *o = rsmOpzioni(reportItem(index))) {
        // False clears the level rather than storing 0, and so also drops a level other than 1.
        o->LivelloGruppo(value ? TriStateInt(1) : TriStateInt());
        notifyItemChange(index);
    }
}

void ReportSezioniModelIndex::setParaVisualizzaComeConto(const QModelIndex &index, bool value)
{
    if (ParametriReport *o = rsmOpzioni(reportItem(index))) {
        o->GruppoParificatoAConto(TriStateBool(value));
        notifyItemChangeSiblings(index);
    }
}

// Null counts as included here, whereas paraStampaRiga() answers false for an index without an
// item.
bool ReportSezioniModelIndex::inclusoInStampa(const IReportItem *item)
{
    return !item || item->InclusoInStampa();
}

// Asks each parent on the way up about the child the path came through, so an exclusion high in
// the tree reaches deep rows. It follows the direct parents, so items without a row are asked too,
// although the model does not show them.
bool ReportSezioniModelIndex::parentsEscludonoDaStampa(const IReportItem *item)
{
    for (const IReportItem *current = item; current && current->Parent(); current = current->Parent()) {
        if (current->Parent()->FiglioEsclusoDaStampa(current))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- repaint

void ReportSezioniModelIndex::notifyItemChangeAll()
{
    // Both corners of a dataChanged range must have the same parent, so the range spans the
    // top-level rows. An empty model has no valid corners and sends nothing.
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
}

// The parameter is called idx because a parameter named index would hide the index() method used
// below. From column 0 the range runs to the last column; from column 1 it is that cell alone.
void ReportSezioniModelIndex::notifyItemChange(const QModelIndex &idx)
{
    if (!idx.isValid())
        return;
    const int last = columnCount(idx.parent()) - 1;
    emit dataChanged(idx, idx.column() >= last ? idx : index(idx.row(), last, idx.parent()));
}

void ReportSezioniModelIndex::notifyItemChangeChildrens(const QModelIndex &idx)
{
    if (!idx.isValid())
        return;
    // The cell and its children have different parents, so they cannot share one range and need
    // two signals.
    emit dataChanged(idx, idx);
    // The children hang below the first column.
    const QModelIndex first = idx.sibling(idx.row(), 0);
    const int rows = rowCount(first);
    if (rows > 0)
        emit dataChanged(index(0, 0, first), index(rows - 1, 0, first));
}

// Reaches the siblings through the visible parent, which is repainted with them. A top-level item
// has no valid parent index, so the whole top level is signalled instead.
void ReportSezioniModelIndex::notifyItemChangeSiblings(const QModelIndex &idx)
{
    const QModelIndex up = idx.isValid() ? parent(idx) : QModelIndex();
    if (up.isValid())
        notifyItemChangeChildrens(up);
    else
        notifyItemChangeAll();
}
