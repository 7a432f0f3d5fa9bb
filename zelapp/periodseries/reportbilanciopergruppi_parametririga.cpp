// The per-row options of the statements per groups, kept between runs and
// matched back to their rows after the chart was edited.
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "system/xmlserialiser.h"
#include "zelapp/periodseries/reportbilancioopzioni2_versione6.h"

#include <QHash>
#include <QPair>

namespace {
const QString &rbprTabId()
{
    static const QString name = QStringLiteral("tabId");
    return name;
}

// A missing child gives a null element whose text is empty, so callers cannot tell an absent
// element from an empty one and treat both as "not given".
QString rbprTesto(const QDomElement &entry, const QString &name)
{
    return entry.firstChildElement(name).text();
}

// How many rows hold a text, and the first of them: all that the matching
// rules ask of each list of rows.
struct RbprHit
{
    qint64 count = 0;
    qint64 row = -1;
};

template <typename Key>
void rbprAdd(QHash<Key, RbprHit> &index, const Key &key, qint64 row)
{
    // The lookup inserts a default hit for a new key, and the old count decides whether the row is
    // stored, so later duplicates only raise the count. A text in rows 3 and 7 ends as count 2,
    // row 3.
    RbprHit &hit = index[key];
    if (hit.count++ == 0)
        hit.row = row;
}

template <typename Key>
RbprHit rbprFind(const QHash<Key, RbprHit> &index, const Key &key)
{
    // An unknown key yields a default hit, count 0 and row -1, without being added to the index.
    return index.value(key);
}

// The rows of a table indexed once by every text an entry may name, so
// that matching an entry costs a few lookups, not a pass over the rows.
struct RbprIndice
{
    RbprIndice(const RigaList &rows, const ReportBilancioPerGruppi_Parametri &p)
    {
        const qint64 n = rows.count();
        conti.reserve(int(n));
        for (qint64 r = 0; r < n; ++r) {
            const TipoRiga &row = rows.at(r);
            const QString conto = row.CampoDatiGet(p.ncdConto);
            const QString gruppo = row.CampoDatiGet(p.ncdGruppo);
            const QString sezione = row.CampoDatiGet(p.ncdSezione);
            const QString des = row.CampoDatiGet(p.ncdDescrizione);
            if (!conto.isEmpty())
                rbprAdd(conti, conto, r);
            if (!gruppo.isEmpty())
                rbprAdd(gruppi, gruppo, r);
            // The pair is stored even when the description is empty, so an entry with a section
            // but no description can still find the one row of that section that has none either.
            if (!sezione.isEmpty()) {
                rbprAdd(sezioni, sezione, r);
                rbprAdd(sezioniDes, qMakePair(sezione, des), r);
            }
            if (!des.isEmpty())
                rbprAdd(descrizioni, des, r);
            // If a unique number occurs twice, the first row keeps it.
            if (!nrUnici.contains(row.nrUnico))
                nrUnici.insert(row.nrUnico, r);
        }
    }

    // The row an entry belongs to, or -1.
    qint64 trova(const QString &p1, const QString &p2, const QString &s, const QString &d, qint64 nrUnico) const
    {
        // The texts are tried from account to group to section and description, and one decides
        // only when exactly one row holds it. With account "1000" in rows 4 and 9 the count is 2,
        // so the search goes on to the group instead of guessing between the two rows.
        if (!p1.isEmpty() || !p2.isEmpty() || !s.isEmpty() || !d.isEmpty()) {
            if (!p1.isEmpty()) {
                const RbprHit a = rbprFind(conti, p1);
                if (a.count == 1)
                    return a.row;
            }
            if (!p2.isEmpty()) {
                const RbprHit g = rbprFind(gruppi, p2);
                if (g.count == 1)
                    return g.row;
            }
            const RbprHit y = d.isEmpty() ? RbprHit() : rbprFind(descrizioni, d);
            if (!s.isEmpty()) {
                const RbprHit x = rbprFind(sezioni, s);
                if (x.count == 1)
                    return x.row;
                // A section no row holds any more may have been renamed, so a description found in
                // one row only decides. When several rows hold the section, the description counts
                // only together with it, because a match elsewhere would contradict the section.
                if (x.count == 0 && y.count == 1)
                    return y.row;
                if (x.count > 1) {
                    const RbprHit z = rbprFind(sezioniDes, qMakePair(s, d));
                    if (z.count == 1)
                        return z.row;
                }
            } else if (y.count == 1) {
                return y.row;
            }
        }
        // Reached by entries without any text and by those whose texts were missing from the table
        // or ambiguous. The unique number comes last, so a clear text match outranks it.
        return nrUnici.value(nrUnico, -1);
    }

    QHash<QString, RbprHit> conti;
    QHash<QString, RbprHit> gruppi;
    QHash<QString, RbprHit> sezioni;
    QHash<QString, RbprHit> descrizioni;
    QHash<QPair<QString, QString>, RbprHit> sezioniDes;
    QHash<qint64, qint64> nrUnici;
};
} // namespace

void ReportBilancioPerGruppi_Parametri::LeggiParametriRiga(ZDTabDati *table)
{
    if (!table)
        return;
    const QString tabId = QString::number(table->GetTipoDataUnit());
    const QLatin1String listName(ReportBilancioOpzioni2_Versione6::XML_CUSTOM_RIGA_LIST);

    // The new list is built beside the old one, which is still being read below; the member is
    // replaced only at the end.
    QDomDocument doc{listName};
    QDomElement list = doc.createElement(listName);
    doc.appendChild(list);

    // The entries of other tables stay, in their order.
    for (QDomElement e = m_customRigaList.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        // An entry without a table id counts as belonging to the current table, as it does in
        // SalvaParametriRiga. It is therefore dropped here and replaced by what the rows hold now.
        const QString id = rbprTesto(e, rbprTabId());
        if (!id.isEmpty() && id != tabId)
            XmlSerialiser::AppendCopy(list, e);
    }

    const RigaList &rows = *table->GetRigaList();
    const qint64 n = rows.count();
    for (qint64 r = 0; r < n; ++r) {
        const TipoRiga &row = rows.at(r);
        const QString opzioni = row.CampoDatiGet(ncdParametri);
        // Rows without options leave no entry, which is why SalvaParametriRiga must empty the
        // column before it writes: the list cannot say that a row's options were removed.
        if (opzioni.isEmpty())
            continue;
        QDomElement entry = XmlSerialiser::CreateNode(QStringLiteral("customRiga"), QString(), list);
        XmlSerialiser::StringToXml(rbprTabId(), tabId, entry);
        XmlSerialiser::liToXml(QStringLiteral("nrUnicoRiga"), row.nrUnico, entry);
        XmlSerialiser::StringToXml(QStringLiteral("opzioni"), opzioni, entry);
        XmlSerialiser::StringToXml(QLatin1String(csNuovoNomeParametro1), row.CampoDatiGet(ncdConto), entry);
        XmlSerialiser::StringToXml(QLatin1String(csNuovoNomeParametro2), row.CampoDatiGet(ncdGruppo), entry);
        XmlSerialiser::StringToXml(QStringLiteral("sezione"), row.CampoDatiGet(ncdSezione), entry);
        XmlSerialiser::StringToXml(QStringLiteral("descrizione"), row.CampoDatiGet(ncdDescrizione), entry);
    }
    m_customRigaList = doc;
}

void ReportBilancioPerGruppi_Parametri::SalvaParametriRiga(ZDTabDati *table)
{
    if (!table || table->GetRigaList()->isEmpty())
        return;
    RigaList &rows = *table->GetRigaList();
    // Emptied before the list is looked at, so with no stored list the rows still lose their old
    // options.
    rows.CampoDatiVuotaTutti(ncdParametri);

    const QDomElement list = m_customRigaList.documentElement();
    if (list.isNull())
        return;
    const QString tabId = QString::number(table->GetTipoDataUnit());
    // Built once for all entries, from the columns named by the ncd fields; these must be the same
    // as when the entries were collected, or the texts will not match.
    const RbprIndice indice(rows, *this);

    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString id = rbprTesto(e, rbprTabId());
        if (!id.isEmpty() && id != tabId)
            continue;
        qint64 nrUnico = -1;
        XmlSerialiser::XmlToli(e, QStringLiteral("nrUnicoRiga"), nrUnico);
        const qint64 row = indice.trova(rbprTesto(e, QLatin1String(csNuovoNomeParametro1)),
                                        rbprTesto(e, QLatin1String(csNuovoNomeParametro2)),
                                        rbprTesto(e, QStringLiteral("sezione")),
                                        rbprTesto(e, QStringLiteral("descrizione")), nrUnico);
        // The entry stays in the stored list although no row matches it. The next
        // LeggiParametriRiga for this table drops it, since only rows with options are collected
        // again.
        if (row < 0)
            continue;
        // Writing the options column never changes a text the index holds.
        const QString opzioni = rbprTesto(e, QStringLiteral("opzioni"));
        // Two entries can match the same row, and the later one wins. An empty text therefore has
        // to clear the cell, as an earlier entry may have filled it.
        if (opzioni.isEmpty())
            rows.CampoDatiVuota(row, ncdParametri);
        else
            rows.CampoDatiSet(row, ncdParametri, opzioni);
    }
}

void ReportBilancioPerGruppi_Parametri::CancellaParametriRiga(ZDTabDati *table)
{
    if (!table)
        return;
    // Value and formula alike.
    table->GetRigaList()->CampoDatiVuotaTutti(ncdParametri);
}
