// The views set-up of one table: add and delete views, choose the default
// view, show or hide views, rename them, and open the columns set-up and the
// page set-up of one view. It also edits the table's header. The dialog
// works on its own copy of the table's views (m_viste); the caller applies
// it and GetTableHeader() after an accepted exec(). Only the black-and-white
// choice of the page set-up is a program setting and changes at once.
//
// The page shows one view (the pending view) with the changes not yet
// stored into the copy; they are stored when another view is chosen, on
// Add and on OK. At least one view stays visible, and the default view is
// always a visible one.
#pragma once

#include "base/data/tipovistelist.h"
#include "ui/dialogs/dlgbase.h"

#include <QModelIndex>
#include <QSet>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;

class DlgListaViste : public DlgBase
{
    Q_OBJECT
public:
    DlgListaViste(const TipoVisteList &viste, const QString &tableName, const QString &xmlTableName,
                  const QString &tableHeader, QWidget *parent = nullptr);

    QString GetTableHeader() const;
    QStandardItemModel *listModel() const { return m_model; }

    // The working copy, read by the caller after an accepted exec().
    TipoVisteList m_viste;

    QLabel *tableNameValue = nullptr;
    QLabel *xmlTableNameValue = nullptr;
    QLineEdit *tableHeaderLineEdit = nullptr;
    QListView *viewsList = nullptr;
    QTabWidget *tabWidget = nullptr;
    QPushButton *addViewButton = nullptr;
    QPushButton *deleteViewButton = nullptr;
    QPushButton *activateViewButton = nullptr;
    QLineEdit *nameLineEdit = nullptr;
    QLineEdit *xmlNameLineEdit = nullptr;
    QLabel *viewNrValue = nullptr;
    QCheckBox *visibleCheckBox = nullptr;
    QCheckBox *systemCheckBox = nullptr;
    QPushButton *editFieldsButton = nullptr;
    QPushButton *editPageFormatButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

protected slots:
    void AggiornaDatiDlg();
    bool LeggiDatiDialog();
    void AggiornaViewsList();
    void AggiungiVista();
    void AttivaVista();
    void CancellaVista();
    void CmModificaNomeVista();
    void CmModificaNomeVistaXml();
    void CmModificaVisibile();
    void CmSelChangeVista(const QModelIndex &current);
    bool ControlloVistaAttiva(int nrVista);
    void FormattaNomeVistaAttiva(QString &name) const;
    void ItemChanged(QStandardItem *item);
    void ModificaCampi();
    void ModificaParametriStampa();
    bool SalvaVista();
    void SelezionaVista(const QString &text);
    void VisualizzaVista();

private:
    QStandardItem *creaItem(const ColonnaList &vista) const;
    QString testoItem(const ColonnaList &vista) const;
    QStandardItem *itemDiTesto(const QString &text) const;
    bool selezioneValida() const;
    QSet<qint32> ncdUsati() const;

    ColonnaList m_vista;
    bool m_modificato = false;
    bool m_ricostruendo = false;
    QStandardItemModel *m_model = nullptr;
};
