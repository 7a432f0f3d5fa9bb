#include "zelapp/accounting/schedacontocomune.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/rigalist.h"

#include <algorithm>

namespace {
constexpr qint32 kSccNcdDataScheda = 1999;
}

SchedaContoProgresso::SchedaContoProgresso(const QString &text, qint64 maximum)
{
    if (ToolMgr::GetWaitTool())
        m_access.reset(new WaitToolAccess(text, maximum));
}

SchedaContoProgresso::~SchedaContoProgresso() = default;

bool SchedaContoProgresso::Step()
{
    return !m_access || (*m_access)->Step();
}

void SchedaContoIndiceAggiungi(QHash<QString, QVector<int>> &perConto, const QString &id, int riga)
{
    if (id.isEmpty())
        return;
    QVector<int> &lista = perConto[id];
    if (lista.isEmpty() || lista.constLast() != riga)
        lista.append(riga);
}

QVector<TipoRiga> SchedaContoRigheOrdinate(const RigaList &righe, bool perData)
{
    QVector<TipoRiga> ordinate;
    ordinate.reserve(int(righe.count()));
    for (qint64 i = 0; i < righe.count(); ++i)
        ordinate.append(righe.at(i));
    if (perData) {
        std::stable_sort(ordinate.begin(), ordinate.end(), [](const TipoRiga &a, const TipoRiga &b) {
            return a.CampoDatiGet(kSccNcdDataScheda) < b.CampoDatiGet(kSccNcdDataScheda);
        });
    }
    return ordinate;
}
