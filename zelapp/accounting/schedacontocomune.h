// What the account cards of every book type share, whatever their
// columns: the progress of a card, the index from an account id to the
// transactions that post to it, and the card's rows in date order.
#pragma once

#include "base/data/tiporiga.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

class RigaList;
class WaitToolAccess;

// A progress that also works where the program has no progress tool
// (batch helpers, tests): it then never cancels.
class SchedaContoProgresso
{
public:
    SchedaContoProgresso(const QString &text, qint64 maximum);
    ~SchedaContoProgresso();
    SchedaContoProgresso(const SchedaContoProgresso &) = delete;
    SchedaContoProgresso &operator=(const SchedaContoProgresso &) = delete;

    // False when the user cancelled.
    bool Step();

private:
    std::unique_ptr<WaitToolAccess> m_access;
};

// Adds transaction `riga` to the list of the id (none for an empty id);
// the rows of one transaction are read in table order, so each stands once.
void SchedaContoIndiceAggiungi(QHash<QString, QVector<int>> &perConto, const QString &id, int riga);

// The card's rows, by their card date (column 1999, stable) when `perData`,
// else as they stand.
QVector<TipoRiga> SchedaContoRigheOrdinate(const RigaList &righe, bool perData);
