// The "Headers and Options" page of a statement column's properties: what
// each of the three header rows prints (nothing, the column's name, the
// period, or a free text) and whether the column is visible and printed
// as a totals column. It edits a column definition (ColonnaReport) when a
// header kind is chosen and on LeggiDatiDialog. The period is not offered
// for the account, description and text columns, which have no period.
#pragma once
#include "base/common/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

class ColonnaReport;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class ZelPairModel;

class TabDoppiabaseStampaColonneIntestazioni : public TabWidgetBase
{
    Q_OBJECT
public:
    // The kind that stands for any header other than the three keywords.
    static const char *const INTESTAZIONE_TESTO; // "<text>"

    explicit TabDoppiabaseStampaColonneIntestazioni(ColonnaReport &colonna, QWidget *parent = nullptr);

    void CreaListaIntestazioni();

    QGroupBox *groupBox = nullptr;
    QLabel *header1Label = nullptr;
    QComboBox *header1ComboBox = nullptr;
    QLineEdit *header1LineEdit = nullptr;
    QLabel *header2Label = nullptr;
    QComboBox *header2ComboBox = nullptr;
    QLineEdit *header2LineEdit = nullptr;
    QLabel *header3Label = nullptr;
    QComboBox *header3ComboBox = nullptr;
    QLineEdit *header3LineEdit = nullptr;
    QGroupBox *groupBox_4 = nullptr;
    QCheckBox *visibleCheckBox = nullptr;
    QCheckBox *onlyTotalCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void EvSelChange_ComboBox1();
    void EvSelChange_ComboBox2();
    void EvSelChange_ComboBox3();

private:
    void sceltaTipo(int riga);
    QString *intestazione(int riga);

    ColonnaReport &m_colonna;
    ListaContCampo m_listaIntestazioni;
    ZelPairModel *m_model[3] = {nullptr, nullptr, nullptr};
    QComboBox *m_combo[3] = {nullptr, nullptr, nullptr};
    QLineEdit *m_edit[3] = {nullptr, nullptr, nullptr};
};
