// The pages of a paged dialog that belong to compositions rather than to
// the settings.
//
// TabPreferito is the composition page an owner adds to the option dialog
// of a composition: its name (checked at every keystroke), its
// description, whether choosing it opens the settings first, whether it is
// read-only (which disables every other page), and Reset, which puts every
// setting back to the record's defaults but keeps the description. It
// never writes to the list: the owner reads the name (IdPreferito) after
// OK and stores the record under it.
//
// TabPreferiti manages a whole list inside a dialog: it keeps the dialog's
// record loaded with the composition chosen in its table and offers set as
// default, rename, duplicate, new and delete. It writes to the list at
// every command; saving the list into the document is left to the owner.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/compositions/dlgpreferitoedit.h"
#include "ui/dialogs/tabwidgetbase.h"

class ClasseListaPreferiti;
class ParametriDlgXML;
class QCheckBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TabPreferito : public TabWidgetBase
{
    Q_OBJECT
public:
    TabPreferito(const QString &idPreferito, ParametriDlgXML &record, const QStringList &names,
                 QWidget *parent = nullptr);

    bool ValuesChanged() override;
    bool ValuesValid() override;
    QStringList ValuesErrors() override;

    bool SoloLettura() const;
    // The name to store the composition under: the opening id while the
    // name field holds the opening name, else the field's text (trimmed).
    QString IdPreferito() const;
    // The name for the dialog's title.
    QString NomePreferito() const;
    QString DescrPreferito() const;

    QLineEdit *nameLineEdit = nullptr;
    QLabel *nameErrorLabel = nullptr;
    QLineEdit *descriptionLineEdit = nullptr;
    QCheckBox *openDialogCheckBox = nullptr;
    QCheckBox *readOnlyCheckBox = nullptr;
    QPushButton *resetButton = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    bool VerificaNome(const QString &text);
    void AggiornaSoloLettura();
    void ReimpostaFavorito();

signals:
    void favoritoReimpostato();

private:
    ParametriDlgXML &m_record;
    QString m_idPreferito;
    QString m_nomeIniziale;
    PreferitiNameValidator m_validator;
};

class TabPreferiti : public TabWidgetBase
{
    Q_OBJECT
public:
    TabPreferiti(ClasseListaPreferiti &list, ParametriDlgXML &record, QWidget *parent = nullptr);

    // The name of the current row; empty when none is current.
    QString LeggiNomeSelezionato() const;
    // True for a non-empty (trimmed) name that no composition bears.
    bool ControllaNuovoNomePreferito(QString name) const;

    QLabel *favoritesLabel = nullptr;
    QTableView *favoritesList = nullptr;
    QPushButton *setDefaultButton = nullptr;
    QPushButton *renameButton = nullptr;
    QPushButton *duplicateButton = nullptr;
    QPushButton *newButton = nullptr;
    QPushButton *deleteButton = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override { return true; }
    void CambiaPreferito(bool emitLoaded);
    void CmSelect();
    void CmSetPredefinito();
    void CmDataChanged(const QModelIndex &topLeft);
    void CmCreate() { creaNuovo(true); }
    void CmDuplicate() { creaNuovo(false); }
    void CmRename();
    void CmDelete();

signals:
    void favoritoCaricato(const QString &name);
    void favoritoVerraSalvato();

protected:
    // The name the user types for a new or renamed composition; false on
    // cancel. Tests replace it.
    virtual bool ChiediNome(const QString &label, QString &value);

private:
    void creaNuovo(bool reset);
    int rigaDelNome(const QString &name) const;

    ClasseListaPreferiti &m_lista;
    ParametriDlgXML &m_record;
    QStandardItemModel *m_model = nullptr;
    ListaContCampo m_entries;
};
