// The document window of address books and label lists. Besides the plain
// document window it has the menu "Label&1": "Print Label", the label
// compositions ("RubricaStampaEtichette") shown in the print preview
// through the label report creator, and "Cop&y email list...", which puts
// the Email column of all or of the selected rows on the clipboard joined
// by a delimiter the document remembers (system key RUBR / LISTAEMAILS /
// Separatore). "Add new functionality" offers "Insert table name", which
// adds a free table of the name asked for.
//
// Both commands work on one block of the current table: a selection of
// several blocks is refused with "That command cannot be used on multiple
// selections". A single cell counts as no selection.
#pragma once

#include "base/document/tabdatiselection.h"
#include "ui/docwindow/zeldatawindow.h"

class MenuPreferitiApp;
class ZelRubrica;

class RubrBaseWindow : public ZelDataWindow
{
    Q_OBJECT
public:
    RubrBaseWindow(ZelCartella *document, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~RubrBaseWindow() override;

    // The document's address-book type; null for another type.
    ZelRubrica *GetRubrica() const;

    QMenu *GetMenuEtichette() const { return m_menuEtichette; }
    QAction *GetActionCopiaEmail() const { return m_actCopiaEmail; }

public slots:
    void retranslateUi() override;
    void AggiungiFunzioni() override;
    // The current table view's own help first, else "labels::" and the XML
    // name of the current table.
    bool OpenHelp() override;
    bool PreferitiVisualizza(const QString &id, const QString &name) override
    {
        return ZelDataWindow::PreferitiVisualizza(id, name);
    }
    bool PreferitiVisualizza(const QString &id, const QString &name, VisualizzaFlags flags) override;
    void CopyEmail();
    void AnteprimaEtichetta(const QString &name, VisualizzaFlags flags);

protected:
    void CreateActions() override;
    void CreateMenus();
    IParametriEditor *PreferitiGetEditor(const QString &id) override;
    // The questions of the commands; the tests answer them.
    // "Insert table name": false when cancelled.
    virtual bool ChiediNomeTabella(QString &name);
    // "Copy email list": false when cancelled.
    virtual bool ChiediCopiaEmail(QString &delimiter, bool &selectedOnly);

private:
    // The current view's block, or the whole table; false (told) for a
    // selection of several blocks or without a current table.
    bool selezioneCorrente(TabDatiSelection &selection);

    QMenu *m_menuEtichette = nullptr;
    MenuPreferitiApp *m_menuStampa = nullptr;
    QAction *m_actCopiaEmail = nullptr;
};
