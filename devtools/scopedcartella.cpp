/*
 * Holds at most one document obtained from ToolMgr::cartMgr and gives it back through the same
 * manager. Both ways of opening end in hold(), which swaps the old document for the new one; the
 * destructor uses it with null. Without a manager, opening gives null.
 */
#include "devtools/scopedcartella.h"

#include "base/common/toolmgr.h"
#include "base/document/zelcartmgr.h"

ScopedCartella::~ScopedCartella()
{
    hold(nullptr);
}

ZelCartella *ScopedCartella::LeggiDaFile(QString fileName, const QString &password, bool readOnlyNotice)
{
    ZelCartMgr *manager = ToolMgr::cartMgr;
    return hold(manager ? manager->LeggiDaFile(fileName, password, readOnlyNotice) : nullptr);
}

ZelCartella *ScopedCartella::LeggiDaFile(QString fileName, const QString &password, bool readOnlyNotice,
                                         bool messages, bool systemFiles, bool recentList, bool passwordCheck)
{
    ZelCartMgr *manager = ToolMgr::cartMgr;
    return hold(manager ? manager->LeggiDaFile(fileName, password, readOnlyNotice, messages, systemFiles,
                                               recentList, passwordCheck)
                        : nullptr);
}

bool ScopedCartella::GiaAperta(const QString &fileName)
{
    ZelCartMgr *manager = ToolMgr::cartMgr;
    ZelCartella *open = manager ? manager->TrovaCartellaDaNomeFile(fileName, false) : nullptr;
    // The lookup is balanced by a release, so asking leaves no reference behind. Afterwards the
    // pointer is only compared with null, not used.
    if (open)
        manager->RilasciaZelCartella(open, false);
    return open != nullptr;
}

ZelCartella *ScopedCartella::hold(ZelCartella *document)
{
    // Released after the new open: the last reference closes a document.
    if (m_cartella && ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaZelCartella(m_cartella, false);
    m_cartella = document;
    return document;
}
