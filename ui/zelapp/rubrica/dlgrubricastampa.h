// The "Labels" dialog of label printing, on a settings record its caller
// owns, with three pages:
// - "Print" (TabStampaLabel): where the first label goes on the first
//   sheet, the copies of each label, selected rows only, the overflow
//   warning. Its counters open at 1 every time: they belong to one run.
// - "Page settings" (TabPageSettingsLabel): sheet and label margins in
//   centimetres (stored in tenths of a millimetre), the grid of labels,
//   orientation, direction, alignment and font sizes. It refuses a grid
//   without a label across or down, and sheet margins that leave an A4
//   sheet in the chosen orientation no width or height.
// - "Compose label" (TabDisponiCampiLabel): the label text, shown with the
//   columns' field names ("<FirstName>") and stored with their numbers
//   ("<1011>"); a name that is no offered column's stays as typed.
// The pages' forms are built in code, each as a Ui_ class of its own.
#pragma once

#include "base/data/colonnalist.h"
#include "ui/dialogs/tabwidgetbase.h"
#include "ui/pageddialogs/dlgtabbase.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class StruStampaEtichette;

class Ui_TabStampaLabel
{
public:
    QGroupBox *startPosGroupBox = nullptr;
    QSpinBox *startPosHorizontalSpinBox = nullptr;
    QSpinBox *startPosVerticalSpinBox = nullptr;
    QSpinBox *copiesCountSpinBox = nullptr;
    QCheckBox *selectedRowsOnlyCheckBox = nullptr;
    QCheckBox *warnTextExceedLabelCheckBox = nullptr;

    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);

private:
    QList<QPair<QWidget *, const char *>> m_labels;
};

class TabStampaLabel : public TabWidgetBase, public Ui_TabStampaLabel
{
    Q_OBJECT
public:
    TabStampaLabel(StruStampaEtichette &record, QWidget *parent = nullptr);

public slots:
    void AggiornaDatiDialog() override;
    // A start position beyond the grid the record holds is told
    // ("Value exceeding the number of existing labels"); the two check
    // boxes are then not taken.
    bool LeggiDatiDialog() override;

private:
    StruStampaEtichette &m_param;
};

class Ui_TabPageSettingsLabel
{
public:
    QDoubleSpinBox *pageLeftMarginSpinBox = nullptr;
    QDoubleSpinBox *pageRightMarginSpinBox = nullptr;
    QDoubleSpinBox *pageTopMarginSpinBox = nullptr;
    QDoubleSpinBox *pageBottomMarginSpinBox = nullptr;
    QSpinBox *numberColumnsSpinBox = nullptr;
    QSpinBox *numberRowsSpinBox = nullptr;
    QCheckBox *printLandscapeCheckBox = nullptr;
    QCheckBox *arrangeLabelsRightToLeftCheckBox = nullptr;
    QDoubleSpinBox *labelLeftMarginSpinBox = nullptr;
    QDoubleSpinBox *labelRightMarginSpinBox = nullptr;
    QDoubleSpinBox *labelTopMarginSpinBox = nullptr;
    QDoubleSpinBox *labelBottomMarginSpinBox = nullptr;
    QCheckBox *textCenterHoriziontallyCheckBox = nullptr;
    QCheckBox *textCenterVerticallyCheckBox = nullptr;
    QSpinBox *fontBaseSizeSpinBox = nullptr;
    QCheckBox *fontSizeReduceToFitCheckBox = nullptr;
    QSpinBox *fontMinSizeSpinBox = nullptr;
    QGroupBox *pageGroupBox = nullptr;
    QGroupBox *labelGroupBox = nullptr;
    QGroupBox *fontGroupBox = nullptr;

    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);

private:
    QList<QPair<QWidget *, const char *>> m_labels;
};

class TabPageSettingsLabel : public TabWidgetBase, public Ui_TabPageSettingsLabel
{
    Q_OBJECT
public:
    TabPageSettingsLabel(StruStampaEtichette &record, QWidget *parent = nullptr);

    bool ValuesValid() override { return ValuesErrors().isEmpty(); }
    QStringList ValuesErrors() override;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    StruStampaEtichette &m_param;
};

class Ui_TabDisponiCampiLabel
{
public:
    QSplitter *splitter = nullptr;
    QGroupBox *fieldsGroupBox = nullptr;
    QListWidget *fieldsListView = nullptr;
    QPushButton *addFieldButton = nullptr;
    QGroupBox *viewGroupBox = nullptr;
    QPlainTextEdit *labelCompositionTextEdit = nullptr;
    QCheckBox *preserveLinesSpacesCheckBox = nullptr;

    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);
};

class TabDisponiCampiLabel : public TabWidgetBase, public Ui_TabDisponiCampiLabel
{
    Q_OBJECT
public:
    TabDisponiCampiLabel(StruStampaEtichette &record, const ColonnaList &columns, QWidget *parent = nullptr);

    // "<n>" of an offered column n > 0 as "<field name>"; everything else,
    // backslash pairs included, as stored.
    static QString TestoDaMostrare(const QString &stored, const ColonnaList &columns);
    // "<field name>" of an offered column (exact name, number > 0) as
    // "<n>"; everything else, backslash pairs included, as typed.
    static QString TestoDaMemorizzare(const QString &shown, const ColonnaList &columns);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    // "<" + name + ">" of the current field at the editor's cursor.
    void AggiungiCampo();

private slots:
    void campoDoppioClic(QListWidgetItem *item);

private:
    StruStampaEtichette &m_param;
    const ColonnaList &m_colonne;
};

class DlgRubricaStampa : public DlgTabBase
{
    Q_OBJECT
public:
    DlgRubricaStampa(StruStampaEtichette &record, const ColonnaList &columns, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

    TabStampaLabel *tabStampa = nullptr;
    TabPageSettingsLabel *tabPageSettings = nullptr;
    TabDisponiCampiLabel *tabDisponiCampi = nullptr;
};
