// Helpers shared by the files of TabDatiView (tabdatiview*.cpp): the
// translation shortcut, column and document look-ups, the message of a
// refused command, the progress scope and the rows a command works on.
// Private to those files.
#pragma once

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/tabviewselection.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "ui/tableview/tabdatiview.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

// In an anonymous namespace, like the helpers of each file: the library is
// compiled in batches of files, so these names must stay unique in ui/. The
// functions are inline: a file that needs only some of them is not warned
// about the others.
namespace {

inline QString tr2(const char *text)
{
    return QCoreApplication::translate("TabDatiView", text);
}

inline bool isRealVisible(const TipoColonna &column)
{
    return column.nrCampoDati > 0 && column.visibile;
}

inline ZelCartella *cartellaOf(const ZDTabDati *table)
{
    return table ? table->GetZelCartella() : nullptr;
}

inline void postMessage(const TextDef &text, ZDTabDati *table, bool withPlace)
{
    MsgMgr *msg = ToolMgr::GetMsgMgr();
    if (!msg)
        return;
    if (withPlace && table)
        msg->Aggiungi(text, table, -1, 0);
    else
        msg->Aggiungi(text, static_cast<ZelCartella *>(nullptr));
}

// Refuses a command when a row from top to bottom is protected
// (ERR_RIGHEPROT, with the place when withPlace); true when none is.
inline bool tdvRigheNonProtette(const TabDatiView &view, int top, int bottom, ZDTabDati *table, bool withPlace)
{
    if (!view.righeProtette(top, bottom))
        return true;
    postMessage(AppMsg(AppMsg::ERR_RIGHEPROT), table, withPlace);
    return false;
}

// A progress scope that also works where no progress tool exists (tests of
// single widgets, benchmarks); Step answers false once the user cancelled.
// Without a text, the step reads "Operation in progress".
class TdvProgress : public WaitToolStep
{
public:
    explicit TdvProgress(qint64 maximum)
        : WaitToolStep(AppText(AppText::WAIT_OPERAZIONEINCORSO).translate(), maximum)
    {
    }
    TdvProgress(const QString &text, qint64 maximum)
        : WaitToolStep(text, maximum)
    {
    }
};

// The rows a command works on: the selection's bounds, or the current row
// when nothing is selected.
struct TdvRows
{
    int top = -1;
    int bottom = -1;
    bool wholeRows = false;
    int count() const { return top < 0 ? 0 : bottom - top + 1; }
};

inline TdvRows tdvRowsOf(const TabViewSelection &selection, int currentRow)
{
    TdvRows rows;
    if (selection.QItemSelection::isEmpty()) {
        rows.top = rows.bottom = currentRow;
        return rows;
    }
    rows.top = selection.m_minRow;
    rows.bottom = selection.m_maxRow;
    rows.wholeRows = selection.isRowSelection();
    return rows;
}

inline const LangModule *tdvLang(const ZDTabDati *table)
{
    const ZelCartella *doc = table ? table->GetZelCartella() : nullptr;
    return doc ? doc->LangCurrent() : nullptr;
}

} // namespace
