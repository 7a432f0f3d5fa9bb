// The option dialogs of the imports that merge rows into a table of the
// books: accounts or categories, VAT codes, exchange rates. Each edits a
// copy of its importer's option record, shown after the source was read
// and before the table changes; the importer takes the record back after
// OK (and keeps it for the source file), and imports nothing after Cancel.
// The first line shows the source file's name.
#pragma once

#include "ui/dialogs/dlgbase.h"
#include "zelapp/imports/importa_parametri.h"

class ContBase;
class ListaContCampo;
class QCheckBox;
class QLabel;
class QListView;
class QRadioButton;
class ZelPairModel;

// Accounts or categories. For categories the opening-balance box is
// hidden, yet its flag is written back as it stands.
class DlgImportaConti : public DlgBase
{
    Q_OBJECT
public:
    DlgImportaConti(ContBase *accounting, const ImportaConti_Parametri &options, bool categories,
                    QWidget *parent = nullptr);

    const ImportaConti_Parametri &Parametri() const { return m_param; }

    QLabel *fileNameLabel = nullptr;
    QCheckBox *opCentriCostoCheckBox = nullptr;
    QCheckBox *opAggNuoviCheckBox = nullptr;
    QCheckBox *opSostDescrizioneCheckBox = nullptr;
    QCheckBox *opSostSaldoAperCheckBox = nullptr;

public slots:
    virtual void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void CmOk();

private:
    ImportaConti_Parametri m_param;
    bool m_categorie = false;
};

// VAT codes: add the missing codes, or replace all rows. Each button
// writes its flag when it toggles.
class DlgImportaCodIva : public DlgBase
{
    Q_OBJECT
public:
    DlgImportaCodIva(ContBase *accounting, const ImportaCodIva_Parametri &options, QWidget *parent = nullptr);

    const ImportaCodIva_Parametri &Parametri() const { return m_param; }

    QLabel *fileNameLabel = nullptr;
    QRadioButton *opAggNuoviRadioButton = nullptr;
    QRadioButton *opRimpiazzaRigheRadioButton = nullptr;

public slots:
    virtual void AggiornaDatiDialog();
    bool LeggiDatiDialog() { return true; }
    void CmAggiungiNuovi(bool on);
    void CmRimpiazzaRighe(bool on);

private:
    ImportaCodIva_Parametri m_param;
};

// Exchange rates: the date whose rates are taken (the first row current on
// every opening), and whether they substitute the current rates or are
// added as rows.
class DlgImportaCambi : public DlgBase
{
    Q_OBJECT
public:
    DlgImportaCambi(ContBase *accounting, const ImportaCambi_Parametri &options, const ListaContCampo &dates,
                    QWidget *parent = nullptr);

    const ImportaCambi_Parametri &Parametri() const { return m_param; }

    QLabel *fileNameLabel = nullptr;
    QLabel *listaDateLabel = nullptr;
    QListView *listaDateListView = nullptr;
    QRadioButton *opSostCambiRadioButton = nullptr;
    QRadioButton *opAddRigheRadioButton = nullptr;

public slots:
    virtual void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void CmOk();

private:
    ImportaCambi_Parametri m_param;
    ZelPairModel *m_dates = nullptr;
};
