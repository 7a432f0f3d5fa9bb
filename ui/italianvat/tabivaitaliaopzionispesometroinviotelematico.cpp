/*
 * Shows the submission fields of the taxpayer record in a form and moves them back into it. The
 * constructor builds the lists of keys and texts, then fills the widgets from m_dati by reference;
 * LeggiDatiDialog() takes the reverse way and writes into the same record. Both directions must
 * agree on the numbers of the submission kind and on the keys of the two lists. The radio buttons
 * also decide whether the protocol fields can be edited.
 */
#include "ui/italianvat/tabivaitaliaopzionispesometroinviotelematico.h"

#include "ui/italianvat/combochiavi.h"
#include "zelapp/reportivaitalia/daticontribuente.h"

#include <QFontMetrics>

TabIvaItaliaOpzioniSpesometroInvioTelematico::TabIvaItaliaOpzioniSpesometroInvioTelematico(DatiContribuente &dati,
                                                                                           QWidget *parent)
    : TabWidgetBase(parent)
    , m_dati(dati)
{
    setupUi(this);
    // The whole protocol number is seen, in the font in use.
    const QFontMetrics metrics(protocolloTelematicoLineEdit->font());
    protocolloTelematicoLineEdit->setMinimumWidth(metrics.horizontalAdvance(QString(18, QLatin1Char('9')))
                                                  + 2 * metrics.averageCharWidth());
    // The lists come first: AggiornaDatiDialog() fills the two combo boxes from them.
    CreaListe();
    AggiornaDatiDialog();
    // The form's 150 pixels are a floor: the lists' longest texts are seen whole.
    for (QComboBox *combo : {tipofornitoreComboBox, impegnotrasmissioneComboBox})
        combo->setMinimumWidth(qMax(combo->minimumWidth(), combo->sizeHint().width()));
    // clicked() comes from the user's action and not from setChecked(), so AggiornaDatiDialog()
    // has to update the protocol fields itself.
    for (QRadioButton *button : {ordinarioRadioButton, sostituzioneRadioButton, annullamentoRadioButton})
        connect(button, &QRadioButton::clicked, this, &TabIvaItaliaOpzioniSpesometroInvioTelematico::CmdRadioButtonUpdateControls);
}

void TabIvaItaliaOpzioniSpesometroInvioTelematico::CreaListe()
{
    // Emptied first, so that a second call does not double the entries.
    m_listaTipoFornitore.clear();
    m_listaImpegno.clear();
    // An entry pairs the key kept in the record with the text shown for it.
    ComboChiavi::Aggiungi(m_listaTipoFornitore, DatiContribuente::TIPOFORNITORE_PROPRIACOMUNICAZIONE,
                          QStringLiteral("Soggetti che inviano la propria comunicazione"));
    ComboChiavi::Aggiungi(m_listaTipoFornitore, DatiContribuente::TIPOFORNITORE_INTERMEDIARIO,
                          QStringLiteral("Intermediari"));
    ComboChiavi::Aggiungi(m_listaImpegno, DatiContribuente::IMPEGNOTRASMISSIONE_SOGGETTOOBBLIGATO,
                          QStringLiteral("Comunicazione predisposta dal contribuente"));
    ComboChiavi::Aggiungi(m_listaImpegno, DatiContribuente::IMPEGNOTRASMISSIONE_INTERMEDIARIO,
                          QStringLiteral("Comunicazione predisposta dall'intermediario"));
}

void TabIvaItaliaOpzioniSpesometroInvioTelematico::AggiornaDatiDialog()
{
    // The buttons are exclusive: checking one clears the others.
    switch (m_dati.tipologiaInvio) {
    // A stored number other than 1 or 2 is shown as ordinary, and LeggiDatiDialog() then writes it
    // back as 0.
    case 2:
        annullamentoRadioButton->setChecked(true);
        break;
    case 1:
        sostituzioneRadioButton->setChecked(true);
        break;
    default:
        ordinarioRadioButton->setChecked(true);
        break;
    }
    CmdRadioButtonUpdateControls();
    protocolloTelematicoLineEdit->setText(m_dati.protocolloDaSostituire);
    protocolloDocLineEdit->setText(m_dati.protocolloDocumento);
    fornituraAnnoRifLineEdit->setText(m_dati.annoRiferimento);
    codicefiscaleintermediarioLineEdit->setText(m_dati.cfIntermediario);
    albocafLineEdit->setText(m_dati.noIscrizioneAlbo);
    dataimpegnoDateEdit->SetTesto(m_dati.dataImpegno);
    // The combo box is filled before the stored key is selected in it. This happens at each
    // refresh, since the page can be refilled while it is open.
    m_modelImpegno = ComboChiavi::Riempi(impegnotrasmissioneComboBox, m_listaImpegno, this);
    ComboChiavi::Seleziona(impegnotrasmissioneComboBox, m_dati.impegnoTrasmissione, 0);
    m_modelTipoFornitore = ComboChiavi::Riempi(tipofornitoreComboBox, m_listaTipoFornitore, this);
    ComboChiavi::Seleziona(tipofornitoreComboBox, m_dati.tipoFornitore, 0);
}

void TabIvaItaliaOpzioniSpesometroInvioTelematico::CmdRadioButtonUpdateControls()
{
    // Disabling keeps the text: the protocol numbers typed before a change to ordinary are still
    // read back into the record.
    const bool protocolli = !ordinarioRadioButton->isChecked();
    protocolloTelematicoLineEdit->setEnabled(protocolli);
    protocolloDocLineEdit->setEnabled(protocolli);
}

bool TabIvaItaliaOpzioniSpesometroInvioTelematico::LeggiDatiDialog()
{
    // The numbers mirror the switch in AggiornaDatiDialog(): 0 ordinary, 1 replacement, 2
    // cancellation. A new kind needs both places.
    if (ordinarioRadioButton->isChecked())
        m_dati.tipologiaInvio = 0;
    else if (sostituzioneRadioButton->isChecked())
        m_dati.tipologiaInvio = 1;
    else if (annullamentoRadioButton->isChecked())
        m_dati.tipologiaInvio = 2;
    // A masked edit's text() leaves out the blanks of the mask.
    m_dati.protocolloDaSostituire = protocolloTelematicoLineEdit->text();
    m_dati.protocolloDocumento = protocolloDocLineEdit->text();
    m_dati.annoRiferimento = fornituraAnnoRifLineEdit->text();
    m_dati.cfIntermediario = codicefiscaleintermediarioLineEdit->text();
    m_dati.noIscrizioneAlbo = albocafLineEdit->text();
    m_dati.dataImpegno = dataimpegnoDateEdit->Testo();
    const QString impegno = ComboChiavi::Chiave(impegnotrasmissioneComboBox);
    // The key is assigned just when it differs from the stored one.
    if (impegno != m_dati.impegnoTrasmissione)
        m_dati.impegnoTrasmissione = impegno;
    const QString tipoFornitore = ComboChiavi::Chiave(tipofornitoreComboBox);
    if (tipoFornitore != m_dati.tipoFornitore)
        m_dati.tipoFornitore = tipoFornitore;
    // No value is refused at this point, so the answer does not depend on the input.
    return true;
}
