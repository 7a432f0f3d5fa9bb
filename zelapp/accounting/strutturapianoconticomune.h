// What the chart structures of both book kinds share: a chart of accounts
// read as a group tree, the map from each group code to the first row that
// defines it, the zero-difference group (the highest group every side of the
// books totals into) and the lists of group codes a row totals into
// ("sums"), lowest first, with the three operations the structures combine
// them by. The double-entry structure (StrutturaPianoConti) and the
// income-expense one (StrutturaPianoContiSemplice) derive from it and add
// their own reading and checks.
//
// A structure keeps no pointer to the rows it read: every operation that
// needs them takes the same row list again, and row indexes refer to it.
// Row -1 stands for no row. Findings carry a row and a column but no
// document and no table; the statement that shows them binds them.
#pragma once

#include "base/document/strutturagruppi.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class RigaList;
class TextDef;

class StrutturaPianoContiComune : public StrutturaGruppi
{
public:
    StrutturaPianoContiComune(qint32 ncdGruppo, qint32 ncdGr, qint32 ncdConto);
    ~StrutturaPianoContiComune() override;

    using StrutturaGruppi::LeggiRighe;
    // Reads the chart and checks it; true only when a zero-difference group
    // was found and nothing at all was reported.
    virtual bool LeggiRighe(const RigaList &rows) = 0;

    // The zero-difference group row as a one-element list, empty when there
    // is no zero-difference group.
    QList<qint64> GetGruppoDiffZero() const;
    // The first row holding the group code, -1 when none does.
    qint64 FindRiga(const QString &code) const;
    // Walks up from the row to the top of its tree, leaving the top row as
    // the zero-difference row and the last belongs-to code met as its code;
    // false (and no zero-difference group) when the walk leaves the rows.
    bool FindRigaZero(const RigaList &rows, qint64 row);
    // The codes the row totals into, lowest first: it stops after the
    // zero-difference code (when known), at an empty Gr, at a code no row
    // defines (which is still listed) or outside the rows.
    QStringList GetSommatoria(const RigaList &rows, qint64 row) const;

    // The part of a from the first code of b that a holds (empty when none).
    static QStringList MergeSommatorie(QStringList a, QStringList b);
    // a without the codes b holds, in a's order.
    static QStringList DiffSommatorie(QStringList a, QStringList b);
    // a with the codes b has before the tail both share inserted before that
    // tail; a unchanged when the last codes differ.
    static QStringList UnioneSommatorie(QStringList a, QStringList b);

    qint32 GetNcdGruppo() const { return m_ncdGruppo; }
    qint32 GetNcdGr() const { return m_ncdGr; }
    qint32 GetNcdConto() const { return m_ncdConto; }

protected:
    // Forgets what an earlier reading found (the tree itself is cleared by
    // the base reading).
    void azzera();
    void creaMapGruppi(const RigaList &rows);
    // The rows of the codes in order, -1 for a code no row defines.
    QList<qint64> righeDeiCodici(const QStringList &codes) const;
    // Sets the zero-difference group from the common sum of every side:
    // none when it is empty, else the row of its highest code, marked by its
    // lowest code.
    void impostaDiffZero(const QStringList &common);
    void aggiungi(const TextDef &text, const QString &extra, qint64 row, qint32 column);
    // The code tops of a side, sorted by UTF-16 code units.
    static QStringList ordinati(const QSet<QString> &codes);

    qint32 m_ncdGruppo;
    qint32 m_ncdGr;
    qint32 m_ncdConto;
    QString m_codiceDiffZero;
    qint64 m_rigaDiffZero = -1;
    QMap<QString, qint64> m_mapGruppi;
};
