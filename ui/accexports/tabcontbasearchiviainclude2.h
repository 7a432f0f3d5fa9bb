// The "Include" page of the whole-accounting export dialogs: which items
// of the archive (tables and computed reports) are written and with which
// view, the lengths of the period reports, whether the periods cover the
// whole year, the maximum number of periods and whether the accounting is
// rechecked first. It edits the dialog's working CB_ArchiviaTo_parametri.
//
// With views shown (HTML, PDF, XML) a row reads "description [view]" and
// the view chosen in the combo box goes into the item at once; without
// (Excel) the view controls are hidden and the rows carry no view. Filling
// the page gives every item whose chosen view is not among its views the
// first view, in the record itself, even when the dialog is cancelled.
//
// Row i of the list stands for the item at position i of the record. The
// current item is forgotten whenever the list is rebuilt, so that a record
// whose items were replaced (another composition loaded) is never reached
// through an item it no longer holds.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"
#include "zelapp/archive/cb_archiviato.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListView;
class QModelIndex;
class QSpinBox;
class QStandardItemModel;
class ZelPairModel;

class TabContBaseArchiviaInclude2 : public TabWidgetBase
{
    Q_OBJECT
public:
    TabContBaseArchiviaInclude2(CB_ArchiviaTo_parametri &parametri, bool conViste, QWidget *parent = nullptr);

    // Rebuilds the rows from the record's items; true.
    bool CreaListaTabelle();
    // Appends the period lengths (key months, -1 a day, 0 none; text the
    // length's name) in ascending order of length, None and Daily first
    // when asked.
    static void CreaListaSerie(ListaContCampo &list, bool conNessuno, bool conGiornaliero);
    // The text of an item's row: its description, with views shown followed
    // by the chosen view's name in brackets.
    QString GetTableItemDescr(const CB_ArchiviaTo_parametri::Item *item) const;
    // Shows, fills or disables the view controls for the current item.
    void AggiornaListaViste();
    CB_ArchiviaTo_parametri::Item *currentItem() const { return m_currentItem; }

    QCheckBox *recheckAccountingCheckBox = nullptr;
    QGroupBox *includeGroupBox = nullptr;
    QListView *tablesList = nullptr;
    QLabel *tablesViewLabel = nullptr;
    QComboBox *tablesViewComboBox = nullptr;
    QGroupBox *periodsGroupBox = nullptr;
    QLabel *accountsPeriodLabel = nullptr;
    QComboBox *accountsPeriodComboBox = nullptr;
    QLabel *vatPeriodLabel = nullptr;
    QComboBox *vatPeriodComboBox = nullptr;
    QCheckBox *periodsWholeYearCheckBox = nullptr;
    QLabel *maxPeriodsLabel = nullptr;
    QSpinBox *maxPeriodsSpinBox = nullptr;
    QStandardItemModel *itemModel = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void EvSelChangeTable(const QModelIndex &current);
    void EvSelChangeView(int index);

private:
    void retranslateUi();

    CB_ArchiviaTo_parametri &m_parametri;
    bool m_conViste;
    CB_ArchiviaTo_parametri::Item *m_currentItem = nullptr;
    ZelPairModel *m_modelViste = nullptr;
    ZelPairModel *m_modelContiPeriodi = nullptr;
    ZelPairModel *m_modelIvaPeriodi = nullptr;
    ListaContCampo m_listaContiPeriodi;
    ListaContCampo m_listaIvaPeriodi;
};
