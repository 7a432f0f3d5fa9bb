#pragma once
// TipoChiave: a key index of a table, from a key text (compared exactly,
// letter case included) to a row number. -1 marks a row number that is no
// longer valid; such entries are dropped by DeleteNrRigaNotValid.
// Tables and the smart fill build one per key column.

#include <QtCore/QHash>
#include <QtCore/QString>

class TipoChiave : public QHash<QString, qint32>
{
public:
    // Adds the key with the row number unless the key is there already
    // (its number then stays). True when added.
    bool AggiungiChiaveSeNonEsisteGia(const QString &key, qint32 nrRiga);
    // Removes every entry whose row number is -1.
    void DeleteNrRigaNotValid();
};
