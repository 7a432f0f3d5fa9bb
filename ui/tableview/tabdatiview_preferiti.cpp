// The table tab: the composition buttons of a table computed from a
// composition, and the floating card button of the current cell.
#include "ui/tableview/tabdatiview.h"

#include "ui/tableview/tabdatiview_p.h"

#include "base/document/ipreferiti.h"
#include "base/document/zelaction.h"
#include "ui/compositions/menupreferiti.h"
#include "ui/widgets/zeldelegate.h"

#include <QAction>

// Keeps the composition buttons and their menu in step with the table, and turns clicks on them
// into signals for other code to carry out. The table's class id and composition name drive it
// all: an empty class id hides the three buttons, and the click handlers then emit nothing. The
// handlers for opening, editing and refreshing call SysKey_SetSysKeyConValoriVariabili before they
// emit. Apart from that, tbrFloatingUpdate decides whether the current cell gets the floating
// button, and with which text.
void TabDatiView::preferitiAggiornaWidgets()
{
    const ZDTabDati *table = GetTabDati();
    if (!table)
        return;
    if (table->GetPreferitiClassId().isEmpty()) {
        selectFavoriteButton->hide();
        editFavoriteButton->hide();
        refreshReportButton->hide();
        return;
    }
    const QString paramId = table->GetPreferitiParamId();
    if (paramId.isEmpty()) {
        // A class id without a name hides just this button, which would have no text; edit and
        // refresh stay available.
        selectFavoriteButton->hide();
    } else {
        // A composition name is plain text: "&" is no mnemonic here.
        QString text = paramId == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT)
                           ? AppText(AppText::PREFERITI_DEFAULT).translate()
                           : paramId;
        // Doubling keeps the character visible: "A&B" is set as "A&&B" and drawn as "A&B".
        selectFavoriteButton->setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
        selectFavoriteButton->show();
    }
    editFavoriteButton->show();
    refreshReportButton->show();
}

// The menu needs both ids. If either is empty, a null action and an empty class id replace the
// earlier values.
void TabDatiView::preferitiAggiornaMenu()
{
    if (!m_menuPreferiti)
        return;
    ZDTabDati *table = GetTabDati();
    if (table && !table->GetPreferitiClassId().isEmpty() && !table->GetPreferitiParamId().isEmpty())
        m_menuPreferiti->SetPreferiti(table->GetZelAction(), table->GetPreferitiClassId());
    else
        m_menuPreferiti->SetPreferiti(nullptr, QString());
}

void TabDatiView::preferitoClicked(const QString &classId, const QString &name)
{
    // The class id comes from the table instead; only the name is taken from the caller.
    Q_UNUSED(classId)
    const ZDTabDati *table = GetTabDati();
    if (!table)
        return;
    SysKey_SetSysKeyConValoriVariabili();
    if (!table->GetPreferitiClassId().isEmpty())
        emit PreferitoVisualizzaRequested(table->GetPreferitiClassId(), name);
}

void TabDatiView::preferitiGestisciClicked()
{
    const ZDTabDati *table = GetTabDati();
    if (table && !table->GetPreferitiClassId().isEmpty())
        emit PreferitiGestisciRequested(table->GetPreferitiClassId());
}

void TabDatiView::preferitoModificaClicked()
{
    const ZDTabDati *table = GetTabDati();
    if (!table)
        return;
    SysKey_SetSysKeyConValoriVariabili();
    if (!table->GetPreferitiClassId().isEmpty())
        emit PreferitoModificaRequested(table->GetPreferitiClassId(), table->GetPreferitiParamId());
}

void TabDatiView::preferitiAggiornaClicked()
{
    const ZDTabDati *table = GetTabDati();
    if (!table)
        return;
    SysKey_SetSysKeyConValoriVariabili();
    if (!table->GetPreferitiClassId().isEmpty())
        emit PreferitoAggiornaRequested(table->GetPreferitiClassId(), table->GetPreferitiParamId());
}

void TabDatiView::preferitiAggiornaActions()
{
    const bool free = !longTaskRunning();
    editFavoriteButton->setEnabled(free);
    selectFavoriteButton->setEnabled(free);
    refreshReportButton->setEnabled(free);
}

// The result goes out through show: it is false from the start, so every early return means no
// button.
void TabDatiView::tbrFloatingUpdate(bool &show)
{
    show = false;
    const QModelIndex current = tbvVista->currentIndex();
    // Done before the checks, so the delegate also learns of an invalid index.
    if (m_delegate)
        m_delegate->setCurrentIndex(current);
    if (m_cellEditorOpen || !current.isValid() || tbvVista->isColumnHidden(current.column()))
        return;
    if (current.data(Qt::DisplayRole).toString().isEmpty())
        return;
    const ZDTabDati *table = GetTabDati();
    ZelAction *action = table ? table->GetZelAction() : nullptr;
    if (!action)
        return;
    const qint32 content = action->GetTipoContenutoCampoDati(qint32(table->GetTipoDataUnit()), currentNcd());
    // Contents 1 to 5 and above 7 get the cards text, 7 the link text.
    if (content < 1 || content == 6)
        return;
    m_actSchedaConto->setText(content == 7 ? tr2("&Open link") : tr2("Account &cards..."));
    show = true;
}
