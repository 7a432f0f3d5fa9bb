// The document window of an exchange-rate history. Besides the rate table
// it offers one application menu, "Exchange&1": a new rate series at a date
// (a dated copy of every current rate), and the two sorts of the table, by
// date and by currency. Each command acts on whatever history the document
// holds at the time and does nothing when it holds none.
#pragma once

#include "ui/docwindow/zeldatawindow.h"

class QAction;
class QMenu;
class StoricoCambi;

class CambiBaseWindow : public ZelDataWindow
{
    Q_OBJECT
public:
    CambiBaseWindow(ZelCartella *document, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CambiBaseWindow() override;

    // The document's history object; null for a document of another type.
    StoricoCambi *GetStoricoCambi() const;
    QMenu *menuCambi() const { return m_menuCambi; }

public slots:
    void retranslateUi() override;
    // The current tab's own help first, else "exchangerates::" and the XML
    // name of the current tab's table.
    bool OpenHelp() override;
    // Asks for the date of the series (today proposed); Cancel changes
    // nothing.
    virtual void CreanNuovaSerieCambi();
    virtual void OrdinaPerData();
    virtual void OrdinaPerDivisa();

protected:
    void CreateActions() override;
    // Puts the window's one application menu into the list of application
    // menus, which the main window places in its menu bar.
    void CreateMenus();

private:
    // The history, with a value being typed into a cell committed first.
    StoricoCambi *storicoPerComando();

    QAction *actNuovaSerie = nullptr;
    QAction *actOrdinaPerData = nullptr;
    QAction *actOrdinaPerDivisa = nullptr;
    QMenu *m_menuCambi = nullptr;
};
