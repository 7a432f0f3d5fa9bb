// The columns set-up of one view: which columns the view holds and in which
// order, how each is shown and printed, and how its data is defined. The
// dialog edits its own copy of the view (the working copy); nothing reaches
// the table until the caller applies Colonne() after an accepted exec().
//
// Columns are known by their number throughout. A column deleted here stays
// in the working copy with the deleted mark, so that the caller can clear
// its data; it only leaves the list.
//
// The pages show one column (the shown column). Edits of most widgets only
// mark the pages modified and are saved when another column is chosen, on
// Add and on OK; names, description and visibility are saved at once. A save
// refused for a bad name keeps the previous column shown; OK then keeps the
// dialog open with the edits in place, so no edit is dropped silently.
#pragma once

#include "base/data/colonnalist.h"
#include "ui/dialogs/dlgbase.h"

#include <QModelIndex>
#include <QSet>

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSpinBox;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class ZelComboBox;
class ZelPairModel;

class DlgListaCampi : public DlgBase
{
    Q_OBJECT
public:
    // initialRow: the list position made current; negative for the first.
    DlgListaCampi(const ColonnaList &vista, int initialRow, const QString &tableName, QWidget *parent = nullptr);

    ColonnaList &Colonne() { return m_colonne; }
    // Locked: the set of columns is fixed, Add and Delete are not offered.
    void SetColonneBloccate(bool locked);
    // Column numbers used outside this view (other views, the table's
    // definitions); a new column never gets one of them.
    void SetNcdRiservati(const QSet<qint32> &numbers) { m_ncdRiservati = numbers; }
    QStandardItemModel *listModel() const { return m_model; }

    QListView *fieldsList = nullptr;
    QTabWidget *tabWidget = nullptr;
    QPushButton *moveUpButton = nullptr;
    QPushButton *moveDownButton = nullptr;
    QPushButton *addFieldButton = nullptr;
    QPushButton *deleteFieldButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    // Page "Display".
    QLineEdit *headerLineEdit = nullptr;
    QLineEdit *header2LineEdit = nullptr;
    QLineEdit *descriptionLineEdit = nullptr;
    QLineEdit *formatLineEdit = nullptr;
    QDoubleSpinBox *widthDoubleSpinBox = nullptr;
    ZelComboBox *columnStyleComboBox = nullptr;
    ZelComboBox *alignmentComboBox = nullptr;
    QCheckBox *wrapTextCheckBox = nullptr;
    QCheckBox *protectedCheckBox = nullptr;
    QCheckBox *excludePrintCheckBox = nullptr;
    QCheckBox *visibleCheckBox = nullptr;
    // Page "Settings".
    QWidget *tabBase = nullptr;
    QLineEdit *nameLineEdit = nullptr;
    QLineEdit *xmlNameLineEdit = nullptr;
    ZelComboBox *dataTypeComboBox = nullptr;
    QSpinBox *maxLengthSpinBox = nullptr;
    QSpinBox *minLengthSpinBox = nullptr;
    QLineEdit *maxValueLineEdit = nullptr;
    QLineEdit *minValueLineEdit = nullptr;
    QSpinBox *decimalPointsSpinBox = nullptr;
    QLabel *ncdLabelValue = nullptr;
    QCheckBox *allCampsCheckBox = nullptr;

public slots:
    void accept() override;

protected slots:
    void AggiornaDatiDlg();
    void AggiornaFieldsList();
    void AggiungiCampo();
    void CancellaCampo();
    void CmModificaNomeCampo();
    void CmModificaNomeCampoXml();
    void CmModificaDescription();
    void CmModificaVisibile();
    void CmSelChangeListaCampi(const QModelIndex &current);
    void EmitModifica() { m_modificato = true; }
    void ItemChanged(QStandardItem *item);
    bool LeggiDatiDialog();
    bool SalvaCampo();
    void SpostaSu() { sposta(-1); }
    void SpostaGiu() { sposta(1); }
    void VisualizzaCampo();
    void OrdineDaLista();

private:
    QWidget *creaPaginaDisplay();
    QWidget *creaPaginaSettings();
    QStandardItem *creaItem(const TipoColonna &colonna) const;
    void setItem(QStandardItem *item, const TipoColonna &colonna) const;
    void sposta(int delta);
    void applicaOrdine(const QList<qint32> &ordine);
    void rendiCorrente(int row);
    QList<qint32> ncdListati() const;
    qint32 nuovoNcd() const;

    ColonnaList m_colonne;
    TipoColonna m_campo;
    bool m_modificato = false;
    bool m_ricostruendo = false;
    QSet<qint32> m_ncdRiservati;
    QStandardItemModel *m_model = nullptr;
    ZelPairModel *m_tipi = nullptr;
    ZelPairModel *m_allineamenti = nullptr;
    ZelPairModel *m_stili = nullptr;
};
