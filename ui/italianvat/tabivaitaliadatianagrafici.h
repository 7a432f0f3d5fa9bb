// The personal-data pages of the taxpayer record: "Dati anagrafici" (the
// taxpayer the communication is about) and "Dati anagrafici 2" (the person
// obliged to communicate on the taxpayer's behalf). The kind of taxpayer
// decides which widgets are editable: the company name for a legal person
// (kind 2), the twelve person widgets for a natural person (kind 1); every
// field is written back on acceptance, the disabled ones too, as typed.
// Dates left empty stay empty.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"
#include "ui_tabivaitaliadatianagraficicontribuente.h"
#include "ui_tabivaitaliadatianagraficisoggettotenuto.h"

#include <QList>
#include <QPair>

class ContDoppia;
class DatiContribuente;
class DataOpzionaleEdit;
class QComboBox;
class QLineEdit;
class ZelPairModel;

class TabIvaItaliaDatiAnagraficiBase : public TabWidgetBase
{
    Q_OBJECT
public:
    // The record's fields a page shows: the kind and the sex (in the combo
    // boxes both forms name alike), each text and date widget with its field.
    struct Campi
    {
        int DatiContribuente::*campoTipo = nullptr;
        QString DatiContribuente::*campoSesso = nullptr;
        QList<QPair<QLineEdit *, QString DatiContribuente::*>> testi;
        QList<QPair<DataOpzionaleEdit *, QString DatiContribuente::*>> date;
    };

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

protected slots:
    void CreaListe();
    void EvIndexChanged_DisableControls();

protected:
    TabIvaItaliaDatiAnagraficiBase(ContDoppia *conta, DatiContribuente &dati, QWidget *parent);
    // After the form: fills the widgets and ties the kind to the enabling.
    void Collega(const Campi &campi);

    ContDoppia *m_conta;
    DatiContribuente &m_dati;

private:
    Campi m_campi;
    QComboBox *m_tipo = nullptr;
    QComboBox *m_sesso = nullptr;
    // Editable for a legal person only, and for a natural person only.
    QList<QWidget *> m_societa;
    QList<QWidget *> m_persona;
    ListaContCampo m_listaTipi;
    ListaContCampo m_listaSessi;
    ZelPairModel *m_modelTipi = nullptr;
    ZelPairModel *m_modelSessi = nullptr;
};

class TabIvaItaliaDatiAnagraficiContribuente : public TabIvaItaliaDatiAnagraficiBase,
                                               public Ui_TabIvaitaliaDatiAnagraficiContribuente
{
    Q_OBJECT
public:
    TabIvaItaliaDatiAnagraficiContribuente(ContDoppia *conta, DatiContribuente &dati, QWidget *parent = nullptr);
};

class TabIvaItaliaDatiAnagraficiSoggettoTenuto : public TabIvaItaliaDatiAnagraficiBase,
                                                 public Ui_TabIvaitaliaDatiAnagraficiSoggettoTenuto
{
    Q_OBJECT
public:
    TabIvaItaliaDatiAnagraficiSoggettoTenuto(ContDoppia *conta, DatiContribuente &dati, QWidget *parent = nullptr);
};
