#include "ui/zelapp/payroll/payrollbasewindow.h"

#include "base/app/ru2app.h"
#include "base/common/zelkeysequence.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/helpmgr.h"
#include "ui/tableview/tabdatiview.h"
#include "zelapp/payroll/payroll.h"

#include <QAction>
#include <QMenu>

PayrollBaseWindow::PayrollBaseWindow(ZelCartella *document, QWidget *parent, Qt::WindowFlags flags)
    : ZelDataWindow(document, parent, flags)
{
    PayrollBaseWindow::CreateActions();
    CreateMenus();
    PayrollBaseWindow::retranslateUi();
}

PayrollBaseWindow::~PayrollBaseWindow() = default;

Payroll *PayrollBaseWindow::GetPayroll() const
{
    return dynamic_cast<Payroll *>(GetZelAction());
}

void PayrollBaseWindow::CreateActions()
{
    actRicalcolaFormula = new QAction(this);
    actRicalcolaFormula->setObjectName(QStringLiteral("actRicalcolaFormula"));
    actRicalcolaFormula->setShortcut(zelKeySequence::get(zelKeySequence::keyRecalculate));
    actRicalcolaFormula->setIcon(Ru2App::GetActionIcons(QStringLiteral("recsemplice")));
    connect(actRicalcolaFormula, SIGNAL(triggered()), this, SLOT(RicalcolaFormula()));
    // Ctrl+9 also where no menu bar shows the menu (a window on its own).
    addAction(actRicalcolaFormula);
    actRicalcolaMovimenti = new QAction(this);
    actRicalcolaMovimenti->setObjectName(QStringLiteral("actRicalcolaMovimenti"));
    connect(actRicalcolaMovimenti, SIGNAL(triggered()), this, SLOT(RicalcolaMovimenti()));
}

void PayrollBaseWindow::CreateMenus()
{
    m_applicationMenus.clear();
    m_menuPayroll = new QMenu(this);
    m_menuPayroll->setObjectName(QStringLiteral("menuPayroll"));
    m_menuPayroll->addAction(actRicalcolaFormula);
    m_menuPayroll->addAction(actRicalcolaMovimenti);
    m_applicationMenus << m_menuPayroll;
}

void PayrollBaseWindow::retranslateUi()
{
    ZelDataWindow::retranslateUi();
    // Nothing of its own before CreateMenus has run.
    if (!m_menuPayroll)
        return;
    m_menuPayroll->setTitle(tr("P&1"));
    actRicalcolaFormula->setText(tr("Recalculate Formula (F9)"));
    actRicalcolaMovimenti->setText(tr("Recalculate Movimenti"));
}

void PayrollBaseWindow::esegui(void (Payroll::*recalculation)())
{
    Payroll *payroll = GetPayroll();
    if (!payroll || payroll->IsRicalcoloInCorso())
        return;
    // A value being typed belongs to the formula lines before they are read.
    if (TabDatiView *view = CurrentZelDataView())
        view->CloseAndCommitEditor();
    actRicalcolaFormula->setEnabled(false);
    actRicalcolaMovimenti->setEnabled(false);
    (payroll->*recalculation)();
    // The recalculation itself leaves the document as it was (no undo, no
    // modified flag); the command the user gave has changed what the file
    // would hold: Save is offered and closing asks, or the results would
    // be lost without a word.
    if (ZelCartella *document = GetZelCartella())
        document->SetModified(true);
    actRicalcolaFormula->setEnabled(true);
    actRicalcolaMovimenti->setEnabled(true);
}

void PayrollBaseWindow::RicalcolaFormula()
{
    esegui(&Payroll::RicalcolaFormule);
}

void PayrollBaseWindow::RicalcolaMovimenti()
{
    esegui(&Payroll::RicalcolaMovimenti);
}

bool PayrollBaseWindow::OpenHelp()
{
    if (!GetPayroll())
        return ZelDataWindow::OpenHelp();
    TabDatiView *view = CurrentZelDataView();
    if (view && view->OpenHelp())
        return true;
    if (const ZDTabDati *table = view ? CurrentZelDataTable() : nullptr)
        HelpMgr::ShowTopic(QStringLiteral("payroll::%1").arg(table->GetNameXML()));
    return true;
}
