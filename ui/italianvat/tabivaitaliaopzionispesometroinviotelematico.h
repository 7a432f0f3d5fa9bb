// "Dati generali": the submission data of the taxpayer record that the
// communication file's header records carry: the kind of submission
// (ordinary, replacement, cancellation; the protocol numbers of the
// submission replaced or cancelled are editable only for the last two),
// the supplier type, the reference year, the intermediary and the
// commitment to transmit with its date. Nothing is checked here; the file
// writer checks the codes.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"
#include "ui_tabivaitaliaopzionispesometroinviotelematico.h"

class DatiContribuente;
class ZelPairModel;

class TabIvaItaliaOpzioniSpesometroInvioTelematico : public TabWidgetBase,
                                                     public Ui::TabIvaitaliaOpzioniSpesometroInvioTelematico
{
    Q_OBJECT
public:
    TabIvaItaliaOpzioniSpesometroInvioTelematico(DatiContribuente &dati, QWidget *parent = nullptr);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

protected slots:
    void CmdRadioButtonUpdateControls();
    void CreaListe();

private:
    DatiContribuente &m_dati;
    ListaContCampo m_listaTipoFornitore;
    ListaContCampo m_listaImpegno;
    ZelPairModel *m_modelTipoFornitore = nullptr;
    ZelPairModel *m_modelImpegno = nullptr;
};
