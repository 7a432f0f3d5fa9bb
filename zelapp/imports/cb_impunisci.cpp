/*
 * Keeps the table, one text index per key column and the last seen row positions in step while
 * rows are inserted. A lookup goes from text to unique number and from there to the current
 * position, so an insert need not renumber the indexes. The object's lifetime brackets the views'
 * reset, so the table must outlive it, and Completa belongs after the last insert.
 */
#include "zelapp/imports/cb_impunisci.h"

#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"

UnisciRighe::UnisciRighe(ZDTabDati *table, const QVector<qint32> &keyColumns)
    : m_table(table), m_colonne(keyColumns), m_indici(keyColumns.size())
{
    const RigaList &rows = *m_table->GetRigaList();
    m_posizioni.reserve(int(rows.count()));
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        m_posizioni.insert(row.nrUnico, i);
        for (int k = 0; k < m_colonne.size(); ++k) {
            const QString text = row.CampoDatiGet(m_colonne.at(k));
            // Only the first occurrence is indexed: if rows 2 and 5 both hold "1000", the text
            // leads to row 2.
            if (!text.isEmpty() && !m_indici.at(k).contains(text))
                m_indici[k].insert(text, row.nrUnico);
        }
    }
    m_table->NotifyViewBeginResetTable();
}

UnisciRighe::~UnisciRighe()
{
    m_table->NotifyViewEndResetTable();
}

qint64 UnisciRighe::count() const
{
    return m_table->GetRigaList()->count();
}

qint64 UnisciRighe::posizione(qint64 nrUnico)
{
    const RigaList &rows = *m_table->GetRigaList();
    const qint64 n = rows.count();
    // A row last seen at 4 with two rows inserted before it since then is found at 6 after two
    // steps. The new position is stored below, so the next search starts there. An unknown number
    // starts at 0.
    qint64 pos = m_posizioni.value(nrUnico, 0);
    // Inserts only push rows towards the end: look from where the row was.
    while (pos < n && rows.at(pos).nrUnico != nrUnico)
        ++pos;
    if (pos >= n) {
        // Someone else changed the table (a row hook): search it whole.
        for (pos = 0; pos < n && rows.at(pos).nrUnico != nrUnico; ++pos) {
        }
        if (pos >= n)
            return -1;
    }
    m_posizioni.insert(nrUnico, pos);
    return pos;
}

qint64 UnisciRighe::Trova(qint32 keyColumn, const QString &text)
{
    if (text.isEmpty())
        return -1;
    const int k = m_colonne.indexOf(keyColumn);
    if (k < 0)
        return -1;
    const auto it = m_indici.at(k).constFind(text);
    return it == m_indici.at(k).constEnd() ? -1 : posizione(it.value());
}

qint64 UnisciRighe::Inserisci(qint64 pos, const TipoRiga &row)
{
    const qint64 n = count();
    // A pos of -1, which Trova gives for no match, therefore appends the row.
    if (pos < 0 || pos > n)
        pos = n;
    m_table->RigheInsert(pos, row, true);
    // Read back from the table because the inserted copy has its own number, not the one in row.
    const qint64 nrUnico = m_table->GetRigaList()->at(pos).nrUnico;
    m_posizioni.insert(nrUnico, pos);
    m_inserite.append(nrUnico);
    for (int k = 0; k < m_colonne.size(); ++k) {
        const QString text = row.CampoDatiGet(m_colonne.at(k));
        if (text.isEmpty())
            continue;
        // posizione runs after the insert, so it sees the shift: a holder at 3 moves to 4 when the
        // new row goes in at 3, and the new row takes over the text. With an insert at 5 the
        // holder stays at 3 and keeps it.
        auto it = m_indici[k].find(text);
        // The new row comes first when the row holding the text so far now
        // stands after it.
        if (it == m_indici[k].end())
            m_indici[k].insert(text, nrUnico);
        else if (posizione(it.value()) > pos)
            it.value() = nrUnico;
    }
    return pos;
}

bool UnisciRighe::Completa(ZelAction *action)
{
    if (!action)
        return true;
    const qint32 tableId = qint32(m_table->GetTipoDataUnit());
    bool ok = true;
    for (qint64 nrUnico : qAsConst(m_inserite)) {
        // Looked up afresh for each row, since a hook may itself move or remove rows. A row that
        // is gone is skipped, and a refusal does not stop the remaining hooks.
        const qint64 pos = posizione(nrUnico);
        if (pos >= 0 && !action->ChangeNotifyRigaAfter(tableId, pos, -1))
            ok = false;
    }
    return ok;
}
