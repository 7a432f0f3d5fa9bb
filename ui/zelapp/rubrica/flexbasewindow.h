// The document window meant for the Flex type: the plain document window
// with one application menu "P&1" of two recalculation commands, which do
// nothing, and the help topics "payroll::" and the current table's XML
// name. No part of the program opens it: the window manager knows no Flex
// document (see zelapp/rubrica/flex.h).
#pragma once

#include "ui/docwindow/zeldatawindow.h"

class Flex;

class FlexBaseWindow : public ZelDataWindow
{
    Q_OBJECT
public:
    FlexBaseWindow(ZelCartella *document, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~FlexBaseWindow() override;

    // The document's Flex object; null for another type.
    Flex *GetFlex() const;
    QAction *GetActionRicalcolaFormula() const { return m_actFormula; }
    QAction *GetActionRicalcolaMovimenti() const { return m_actMovimenti; }

public slots:
    void retranslateUi() override;
    bool OpenHelp() override;
    virtual void RicalcolaFormula() {}
    virtual void RicalcolaMovimenti() {}

protected:
    void CreateActions() override;
    void CreateMenus();

private:
    QMenu *m_menu = nullptr;
    QAction *m_actFormula = nullptr;
    QAction *m_actMovimenti = nullptr;
};
