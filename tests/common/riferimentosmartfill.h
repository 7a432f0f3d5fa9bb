// The proposals the smart fill gives for the texts of one column, written
// out plainly as the scan of the rows makes them: the reference against
// which the tests hold the search the program makes in the column's index.
#pragma once

#include "base/common/zelpairmodel.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace RiferimentoSmartFill {

// One list searched, as the callers set it for each pass.
struct Passo
{
    QStringList testi;
    qint64 rigaEsclusa = -1;
    bool dallaFine = false;
};

struct Domanda
{
    QString digitato;
    qint64 massimo = 0;
    bool ordinati = true;
    bool cercaNelTesto = true;
    stringPair::Flags flags = stringPair::NoFlag;
};

// The scan of the rows of the smart fill for a query whose key, search and
// description column is the one column: each row in the scan's order but
// the one left out; its text matches when upper-cased it starts with the
// typed text (upper-cased), or else, while no text matched so, when it
// contains the typed text trimmed; a text is offered once, the first time
// the scan meets it, up to the limit of its list; then the list of texts
// matched at their start, or else those matched inside, sorted when asked.
inline QVector<stringPair> riferimento(const QList<Passo> &passi, const Domanda &d)
{
    const QString typed = d.digitato.toUpper();
    const QString search = typed.trimmed();
    QVector<stringPair> chiavi, contenuto;
    QSet<QString> offerti;
    const auto pieno = [&d](const QVector<stringPair> &list) { return d.massimo > 0 && list.size() >= d.massimo; };
    for (const Passo &p : passi) {
        QSet<QString> visti;
        const int n = p.testi.size();
        for (int step = 0; step < n; ++step) {
            const int i = p.dallaFine ? n - 1 - step : step;
            if (i == p.rigaEsclusa)
                continue;
            const QString &key = p.testi.at(i);
            if (key.isEmpty())
                continue;
            const bool inizio = typed.isEmpty() || key.toUpper().startsWith(typed);
            const bool dentro = !inizio && d.cercaNelTesto && chiavi.isEmpty() && key.toUpper().contains(search);
            if (!inizio && !dentro)
                continue;
            if (visti.contains(key))
                continue;
            visti.insert(key);
            if (offerti.contains(key))
                continue;
            offerti.insert(key);
            if (inizio) {
                if (pieno(chiavi))
                    break;
                chiavi.append(stringPair(key, key, d.flags));
            } else if (!pieno(contenuto)) {
                contenuto.append(stringPair(key, key, d.flags));
            }
        }
    }
    QVector<stringPair> out = chiavi.isEmpty() ? contenuto : chiavi;
    if (d.ordinati)
        std::sort(out.begin(), out.end());
    return out;
}

// The keys of the pairs, in order.
inline QStringList chiavi(const QVector<stringPair> &pairs)
{
    QStringList out;
    for (const stringPair &p : pairs)
        out << p.key;
    return out;
}

} // namespace RiferimentoSmartFill
