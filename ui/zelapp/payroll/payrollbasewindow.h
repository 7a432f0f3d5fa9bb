// The document window of a payroll document: the tables' tabs of its base,
// and one application menu, "P&1", with the two recalculations: the
// formula table by itself (Ctrl+9) and every period of the transactions.
// Both commands are disabled while one runs: a script evaluation processes
// events, which would otherwise let a second one start under the first.
// After a command the document counts as modified, so that its results
// can be saved and are not dropped silently at closing.
#pragma once

#include "ui/docwindow/zeldatawindow.h"

class Payroll;
class QAction;
class QMenu;

class PayrollBaseWindow : public ZelDataWindow
{
    Q_OBJECT
public:
    PayrollBaseWindow(ZelCartella *document, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PayrollBaseWindow() override;

    // The document's payroll object; null for a document of another type.
    Payroll *GetPayroll() const;
    QMenu *menuPayroll() const { return m_menuPayroll; }
    QAction *actionRicalcolaFormula() const { return actRicalcolaFormula; }
    QAction *actionRicalcolaMovimenti() const { return actRicalcolaMovimenti; }

public slots:
    void retranslateUi() override;
    // The current tab's own help first, else "payroll::" and the XML name
    // of the current tab's table.
    bool OpenHelp() override;
    virtual void RicalcolaFormula();
    virtual void RicalcolaMovimenti();

protected:
    void CreateActions() override;
    void CreateMenus();

private:
    // Runs one recalculation with a value being typed committed first and
    // both commands disabled meanwhile.
    void esegui(void (Payroll::*recalculation)());

    QAction *actRicalcolaFormula = nullptr;
    QAction *actRicalcolaMovimenti = nullptr;
    QMenu *m_menuPayroll = nullptr;
};
