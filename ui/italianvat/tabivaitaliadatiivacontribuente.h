// "Dati IVA": the settlement settings of the taxpayer record (monthly or
// quarterly payment, pro-rata and interest percentages with two decimals,
// 0 to 100) and the seven accounts whose movements feed the receipts
// register, chosen among the profit and loss accounts (BClass 3 or 4) of
// the double-entry accounts table; in a multi-currency book only those in
// the basic currency. A stored account that is no longer offered stays
// stored: it is shown as an extra entry marked as not found.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"
#include "ui_tabivaitaliadatiivacontribuente.h"

#include <QList>
#include <QPair>

class ContDoppia;
class DatiContribuente;
class ZelPairModel;

class TabIvaItaliaDatiIvaContribuente : public TabWidgetBase, public Ui_TabIvaitaliaDatiIvaContribuente
{
    Q_OBJECT
public:
    TabIvaItaliaDatiIvaContribuente(ContDoppia *conta, DatiContribuente &dati, QWidget *parent = nullptr);

    const ListaContCampo &ListaConti() const { return m_listaConti; }
    // The text of the entry of a stored account that is not offered.
    static QString TestoContoNonTrovato(const QString &account);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

protected slots:
    void CreaListaConti();
    void CreaListaTipoVersamento();

private:
    QList<QPair<QComboBox *, QString DatiContribuente::*>> ContiCombo();

    ContDoppia *m_conta;
    DatiContribuente &m_dati;
    ListaContCampo m_listaTipoVersamento;
    ListaContCampo m_listaConti;
};
