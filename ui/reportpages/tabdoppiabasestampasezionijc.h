// The "Sections" page of the statements per groups: the tree of the
// statement's report items (titles, sections, group and account rows) and,
// for the current item, its print options: hide the section, the row or
// the child rows, show a group as an account, start on a new page, an
// alternative text, and for a section the group that is 100 % of its
// percentages. Every change goes at once into the item's row options
// through the tree model, which repaints and so refreshes this page; rows
// that an ancestor leaves out of print are hidden in the tree.
//
// The controls of an external accounting report and of a detail level are
// built hidden and reach no user input: the statement per groups is always
// laid out along the chart here.
#pragma once

#include "base/common/listacontcampo.h"
#include "base/data/colonnalist.h"
#include "ui/dialogs/tabwidgetbase.h"

class ContBase;
class IReportItem;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QSlider;
class QStandardItemModel;
class QTreeView;
class ReportBilancioPerGruppi_Parametri;
class ReportSezioniModelIndex;
class ZelPairModel;

class TabDoppiabaseStampaSezioniJC : public TabWidgetBase
{
    Q_OBJECT
public:
    TabDoppiabaseStampaSezioniJC(ContBase *conta, ReportBilancioPerGruppi_Parametri &parametri, IReportItem *root,
                                 QWidget *parent = nullptr);

    IReportItem *CurrentItem() const { return m_currentItem; }
    ReportSezioniModelIndex *Modello() const { return m_model; }
    const ListaContCampo &ListaGruppi() const { return m_listaGruppi; }
    const ListaContCampo &ListaLivelli() const { return m_listaLivelli; }

    QRadioButton *reportAccountsRadioButton = nullptr;
    QRadioButton *reportExternalRadioButton = nullptr;
    QTreeView *sectionListtreeView = nullptr;
    QGroupBox *itemGroupBox = nullptr;
    QCheckBox *hideSectionCheckBox = nullptr;
    QCheckBox *hideChildsCheckBox = nullptr;
    QCheckBox *hideRowCheckBox = nullptr;
    QCheckBox *rowShowAsAccountCheckBox = nullptr;
    QCheckBox *newPageCheckBox = nullptr;
    QLabel *altTextLabel = nullptr;
    QLineEdit *altTextLineEdit = nullptr;
    QLabel *sectionPercRefLabel = nullptr;
    QComboBox *sectionPercRefComboBox = nullptr;
    QCheckBox *totalGroupCheckBox = nullptr;
    QLabel *sectionHideLevelLabel = nullptr;
    QComboBox *sectionHideLevelComboBox = nullptr;
    QSlider *sectionHideLevelSlider = nullptr;
    QLabel *fileProspettoLabel = nullptr;
    QLineEdit *fileProspettoLineEdit = nullptr;
    QPushButton *fileProspettoButton = nullptr;
    QLabel *ncdLabel = nullptr;
    QComboBox *ncdContiComboBox = nullptr;
    QCheckBox *mancaRagrCheckBox = nullptr;

signals:
    void listaColonneChanged();
    // Declared for the dialogs that refresh their rows page on it; the
    // page itself has no change of sections to report.
    void sezioniChanged();

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override { return true; }
    void EvSelChange_TreeItem(const QModelIndex &index);
    void EvClicked_HideSection(bool checked);
    void EvClicked_HideChilds(bool checked);
    void EvClicked_HideRow(bool checked);
    void EvClicked_NewPage();
    void EvClicked_GroupShowAsAccount();
    void EvChange_AltText(const QString &text);
    void EvSelChange_PercRef();
    void EvSelChange_HideLevel();
    void EvValueChanged_HideLevel(int value);
    void EvClicked_ExternalReport() {}
    void AggiornaDatiDialogoRiga();
    void AggiornaDatiDialogoSezione();
    void VisualizzaControlsRiga();
    void VisualizzaControlsSezione();
    void VisualizzaControlsStampaAvanzata();
    void AggiornaControlsStampaAvanzata();
    void AggiornaVisualizzazione(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void AggiornaRigheNascoste(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    // The tree's columns sized to their texts and the tree at least as wide
    // as they are, so that no text of a shown row is cut.
    void AdattaAlberoAlContenuto();
    void CreaListaGruppi();
    void CreaListaLivelli();
    void AggiornaListaCampi();
    void CmdButtonSfoglia();

protected:
    // The open-file chooser; the tests answer it.
    virtual QString ChiediFile(const QString &caption, const QString &start, const QString &filter);

private:
    QModelIndex currentIndex() const;
    void nascondiControlliItem();
    void percorri(const QModelIndex &topLeft, const QModelIndex &bottomRight, bool espandi);

    ContBase *m_conta = nullptr;
    ReportBilancioPerGruppi_Parametri &m_parametri;
    IReportItem *m_root = nullptr;
    IReportItem *m_currentItem = nullptr;
    ReportSezioniModelIndex *m_model = nullptr;
    ListaContCampo m_listaGruppi;
    ZelPairModel *m_pairGruppi = nullptr;
    ListaContCampo m_listaLivelli;
    ZelPairModel *m_pairLivelli = nullptr;
    ColonnaList m_colonne;
    QStandardItemModel *m_modelNcd = nullptr;
};
