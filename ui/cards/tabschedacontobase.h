// The "Accounts/Categories" page of the account cards dialog: the accounts
// (and, in income-expense books, the categories) of the document in a list
// whose selection the user makes row by row, by kind with three toggle
// buttons, or all and none at once; and whether the list is ordered by
// account number or by the order of the accounts table.
//
// The selection lives in the record's account list as the mark of each
// entry (field 6); the view's selection mirrors the marks. Every change of
// the view's selection updates the marks, every change of the marks by a
// button refills the view with the marked rows selected. The dialog reads
// only the marks.
#pragma once

#include "ui/dialogs/tabwidgetbase.h"

#include <QItemSelection>

class QCheckBox;
class QGroupBox;
class QListView;
class QPushButton;
class SchedaConto_Parametri;
class ZelPairModel;

class TabSchedaContoBase : public TabWidgetBase
{
    Q_OBJECT
public:
    TabSchedaContoBase(SchedaConto_Parametri &opzioni, bool conCategorie, QWidget *parent = nullptr);
    ~TabSchedaContoBase() override;

    // True when no entry is marked (also for an empty list).
    bool IsSelezioneContiVuota() const;

    QListView *accountsList = nullptr;
    QGroupBox *groupBox = nullptr;
    QPushButton *selectAccButton = nullptr;
    QPushButton *selectCatButton = nullptr;
    QPushButton *selectCCButton = nullptr;
    QPushButton *selectAllButton = nullptr;
    QPushButton *deselectAllButton = nullptr;
    QCheckBox *orderCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmOrdinaAlfabetico();
    void CmSelChange(const QItemSelection &selected, const QItemSelection &deselected);
    void CmSeleziona_Cat(bool checked);
    void CmSeleziona_Conti(bool checked);
    void CmSeleziona_CCosto(bool checked);
    void CmSeleziona_Nessuno();
    void CmSeleziona_Tutti();

private:
    void ordina();
    // Fills the model from the entries and selects the marked rows; the
    // first selected row, or -1.
    int riempiVista();
    void seleziona(int tipo, bool on);
    void marca(const QItemSelection &ranges, bool on);

    SchedaConto_Parametri &m_opzioni;
    ZelPairModel *m_model = nullptr;
};
