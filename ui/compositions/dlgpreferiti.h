// The manager of the compositions of one list: the user creates, edits,
// renames, duplicates and deletes them and picks the one to use.
//
// WidgetPreferiti is the list with its command buttons (a widget of its
// own, to be placed in other dialogs); creating and editing open the
// settings dialog of the list's parameter editor (ModificaPreferito).
// DlgPreferiti holds it above Open, Cancel, Help and Apply. Both work on
// the caller's list in memory: Apply and Open write it into the document
// with an undo step, Cancel leaves the document as the last Apply left it.
#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QWidget>

class IDlgTab;
class IParametriEditor;
class IPreferiti;
class ParametriDlgXML;
class QDialogButtonBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

class WidgetPreferiti : public QWidget
{
    Q_OBJECT
public:
    WidgetPreferiti(IPreferiti *list, IParametriEditor *editor, QWidget *parent = nullptr);

    // Column 0 of the current row; empty when no row is current.
    QString NomeSelezionato() const;

    QTableView *favoritesList = nullptr;
    QPushButton *editButton = nullptr;
    QPushButton *deleteButton = nullptr;
    QPushButton *duplicateButton = nullptr;
    QPushButton *renameButton = nullptr;
    QPushButton *newButton = nullptr;
    QStandardItemModel *model = nullptr;

public slots:
    virtual void AggiornaDatiDialog();
    virtual void AggiornaStatoBottoni();
    virtual bool LeggiDatiDialog() { return true; }
    void CmCreate();
    void CmDelete();
    void CmDuplicate();
    void CmEdit();
    void CmRename();
    void CmSelect();
    void SelezionaPreferito(const QString &name);

signals:
    void preferitiChanged();
    void selectionChanged();

private:
    bool apriImpostazioni(QString &name);

    IPreferiti *m_preferiti = nullptr;
    IParametriEditor *m_editor = nullptr;
};

class DlgPreferiti : public DlgBase
{
    Q_OBJECT
public:
    DlgPreferiti(IPreferiti *list, IParametriEditor *editor, QWidget *parent = nullptr);

    WidgetPreferiti *widget = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    // Runs the manager modally; true when it was left with Open. The user
    // interface installs it as the manager of IParametriEditor.
    static bool Gestisci(IPreferiti &list, IParametriEditor &editor, QWidget *parent);

    // The part of an editor's ModificaPreferito that is the same for every
    // editor, on its settings dialog already built on the working record:
    // adds the composition page, opens on the list's last page, stores the
    // page shown at the end and, on OK, stores the record under the name
    // left on the composition page (deleting the composition of the old
    // name when it differs and is not the default one) and writes that
    // name back. True on OK.
    static bool EseguiDialogo(IDlgTab &tabs, QDialog &dialog, IPreferiti &list, QString &name,
                              ParametriDlgXML &record);

public slots:
    void AggiornaStatoBottoni();
    void SalvaPreferiti();

private:
    IPreferiti *m_preferiti = nullptr;
};
