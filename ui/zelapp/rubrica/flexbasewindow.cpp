/*
 * Builds a document window with a single menu of two actions, wired to virtual slots that a
 * subclass can override. Construction runs in a fixed order: actions, then the menu that holds
 * them, then the texts for both.
 */
#include "ui/zelapp/rubrica/flexbasewindow.h"

#include "base/app/ru2app.h"
#include "base/common/zelkeysequence.h"
#include "base/document/zdtabdati.h"
#include "zelapp/rubrica/flex.h"

#include <QAction>
#include <QMenu>

FlexBaseWindow::FlexBaseWindow(ZelCartella *document, QWidget *parent, Qt::WindowFlags flags)
    : ZelDataWindow(document, parent, flags)
{
    // The class-qualified calls state what C++ does in a constructor anyway: an override in a
    // subclass is not reached from here.
    FlexBaseWindow::CreateActions();
    CreateMenus();
    FlexBaseWindow::retranslateUi();
}

FlexBaseWindow::~FlexBaseWindow() = default;

Flex *FlexBaseWindow::GetFlex() const
{
    return dynamic_cast<Flex *>(GetZelAction());
}

void FlexBaseWindow::CreateActions()
{
    // A repeated call must not replace the actions, since the menu and the connections refer to
    // the first pair.
    if (m_actFormula)
        return;
    m_actFormula = new QAction(this);
    m_actFormula->setObjectName(QStringLiteral("actRicalcolaFormula"));
    m_actFormula->setShortcut(zelKeySequence::get(zelKeySequence::keyRecalculate));
    m_actFormula->setIcon(Ru2App::GetActionIcons(QStringLiteral("recsemplice")));
    connect(m_actFormula, &QAction::triggered, this, &FlexBaseWindow::RicalcolaFormula);
    m_actMovimenti = new QAction(this);
    m_actMovimenti->setObjectName(QStringLiteral("actRicalcolaMovimenti"));
    connect(m_actMovimenti, &QAction::triggered, this, &FlexBaseWindow::RicalcolaMovimenti);
}

void FlexBaseWindow::CreateMenus()
{
    m_applicationMenus.clear();
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menuFlex"));
    m_menu->addAction(m_actFormula);
    m_menu->addAction(m_actMovimenti);
    m_applicationMenus << m_menu;
}

void FlexBaseWindow::retranslateUi()
{
    ZelDataWindow::retranslateUi();
    if (m_menu)
        m_menu->setTitle(tr("P&1"));
    // The F9 in this text is fixed, while the shortcut comes from zelKeySequence, so a changed key
    // needs both places edited.
    if (m_actFormula)
        m_actFormula->setText(tr("Recalculate Formula (F9)"));
    if (m_actMovimenti)
        m_actMovimenti->setText(tr("Recalculate Movimenti"));
}

bool FlexBaseWindow::OpenHelp()
{
    ZDTabDati *table = CurrentZelDataTable();
    // With no current table the topic is just "payroll::".
    return MostraAiutoConta(QStringLiteral("payroll::") + (table ? table->GetNameXML() : QString()));
}
