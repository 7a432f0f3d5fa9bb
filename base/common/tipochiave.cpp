/*
 * The first row number stored for a key wins, and entries marked invalid are removed in one pass.
 */
#include "base/common/tipochiave.h"

bool TipoChiave::AggiungiChiaveSeNonEsisteGia(const QString &key, qint32 nrRiga)
{
    // Needed because insert would overwrite the number already stored.
    if (contains(key))
        return false;
    insert(key, nrRiga);
    return true;
}

void TipoChiave::DeleteNrRigaNotValid()
{
    for (auto it = begin(); it != end();) {
        // erase returns the following entry, so only the other branch advances.
        if (it.value() == -1)
            it = erase(it);
        else
            ++it;
    }
}
