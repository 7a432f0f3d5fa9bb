// The two small dialogs that name a new column or a new view before the
// set-up dialogs add it. Each writes into the record it was given, and only
// when the names pass the checks against the list the record will join;
// that list is only read. Cancel leaves the record as it was given.
//
// The XML name follows the name the first time the name is changed, so a
// user who only types a name gets a matching XML name; later edits of
// either field are the user's own.
#pragma once

#include "ui/dialogs/dlgbase.h"

class ColonnaList;
class QDialogButtonBox;
class QLineEdit;
class TipoColonna;
class TipoVisteList;
class ZelComboBox;
class ZelPairModel;

class DlgNuovoCampo : public DlgBase
{
    Q_OBJECT
public:
    DlgNuovoCampo(TipoColonna &colonna, const ColonnaList &vista, QWidget *parent = nullptr);

    QString GetDlgTitle() const;
    // Width, alignment and decimals a new column gets for its value type.
    static void ApplicaDefaultTipo(TipoColonna &colonna, qint32 tipoValore);

    QLineEdit *nameLineEdit = nullptr;
    QLineEdit *xmlNameLineEdit = nullptr;
    ZelComboBox *dataTypeComboBox = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

protected slots:
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void NameChanged();

private:
    TipoColonna &m_colonna;
    const ColonnaList &m_vista;
    QString m_nomeIniziale;
    bool m_xmlAutomatico = true;
    ZelPairModel *m_tipi = nullptr;
};

class DlgNuovaVista : public DlgBase
{
    Q_OBJECT
public:
    DlgNuovaVista(ColonnaList &vista, const TipoVisteList &viste, QWidget *parent = nullptr);

    QString GetDlgTitle() const;

    QLineEdit *nameLineEdit = nullptr;
    QLineEdit *xmlNameLineEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

protected slots:
    void AggiornaDatiDialog() {}
    bool LeggiDatiDialog();
    void NameChanged();

private:
    ColonnaList &m_vista;
    const TipoVisteList &m_viste;
    QString m_nomeIniziale;
    bool m_xmlAutomatico = true;
};
