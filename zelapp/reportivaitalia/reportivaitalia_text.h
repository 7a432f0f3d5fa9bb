// The texts of the Italian VAT reports: the caption and column names of the
// Italian VAT journal, and the messages of the code checks, of the writer of
// the communication file and of register printing. Source texts are Italian.
#pragma once

#include "system/textdef.h"

class ReportIvaItaliaText : public TextDef
{
public:
    // Id k from 1 names the journal column 15999 + k.
    enum TextId {
        CAPTION_GIORNALEITALIA = 0,
        CD_MOV_GIORNALEITALIA_ACCOUNTCUSTOMER = 1,
        CD_MOV_GIORNALEITALIA_ACCOUNTCUSTOMERDES = 2,
        CD_MOV_GIORNALEITALIA_ACCOUNTCUSTOMERTYPE = 3,
        CD_MOV_GIORNALEITALIA_REGISTRO = 4,
        CD_MOV_GIORNALEITALIA_PROGREGISTRO = 5,
        CD_MOV_GIORNALEITALIA_FISCALNUMBER = 6,
        CD_MOV_GIORNALEITALIA_AMOUNTLORDO = 7,
        CD_MOV_GIORNALEITALIA_AMOUNTIMPONIBILE = 8,
        CD_MOV_GIORNALEITALIA_AMOUNTNONIMPONIBILE = 9,
        CD_MOV_GIORNALEITALIA_AMOUNTESENTE = 10,
        CD_MOV_GIORNALEITALIA_AMOUNTNONESPOSTO = 11,
        CD_MOV_GIORNALEITALIA_NVAP_AMOUNTLORDO = 12,
        CD_MOV_GIORNALEITALIA_NVAP_AMOUNTIMPONIBILE = 13,
        CD_MOV_GIORNALEITALIA_NVAP_AMOUNTNONIMPONIBILE = 14,
        CD_MOV_GIORNALEITALIA_NVAP_AMOUNTESENTE = 15,
        CD_MOV_GIORNALEITALIA_NVAP_AMOUNTNONESPOSTO = 16,
        CD_MOV_GIORNALEITALIA_CUSTOMERHEADER = 17,
        CD_MOV_GIORNALEITALIA_NOTADIVARIAZIONE = 18,
        CD_MOV_GIORNALEITALIA_GRIVA = 19,
        CD_MOV_GIORNALEITALIA_GR1IVA = 20,
        CD_MOV_GIORNALEITALIA_PERCIVAASSOLUTO = 21,
        CD_MOV_GIORNALEITALIA_CRCONTRAACCOUNT = 22,
        CD_MOV_GIORNALEITALIA_CRCONTRAACCOUNTDES = 23,
        CD_MOV_GIORNALEITALIA_CRAMOUNT = 24,
        CD_MOV_GIORNALEITALIA_CORR_FATTURENORMALI = 25,
        CD_MOV_GIORNALEITALIA_CORR_FATTUREFISCALI = 26,
        CD_MOV_GIORNALEITALIA_CORR_FATTURESCONTRINI = 27,
        CD_MOV_GIORNALEITALIA_CORR_FATTUREDIFFERITE = 28,
        CD_MOV_GIORNALEITALIA_CORR_CORRISPETTIVINORMALI = 29,
        CD_MOV_GIORNALEITALIA_CORR_CORRISPETTIVISCONTRINI = 30,
        CD_MOV_GIORNALEITALIA_CORR_RICEVUTEFISCALI = 31,
        CD_MOV_GIORNALEITALIA_CORR_TOTALEGIORNALIERO = 32
    };
    // The entry of id with plural count count (-1: none); an id outside
    // 0..32 gives an empty definition.
    ReportIvaItaliaText(TextId id, int count = -1);
};

class ReportIvaItaliaMsg : public TextDef
{
public:
    // Ids 0, 4 and 8 are the "valid" results of the three code checks.
    enum TextId {
        CODICEATTIVITA_VALIDO = 0,
        CODICEATTIVITA_NULLO = 1,
        CODICEATTIVITA_LUNGHEZZA_NONVALIDA = 2,
        CODICEATTIVITA_CARATTERI_NONVALIDI = 3,
        CODICEFISCALE_VALIDO = 4,
        CODICEFISCALE_NULLO = 5,
        CODICEFISCALE_LUNGHEZZA_NONVALIDA = 6,
        CODICEFISCALE_CARATTERI_NONVALIDI = 7,
        PARTITAIVA_VALIDA = 8,
        PARTITAIVA_NULLA = 9,
        PARTITAIVA_LUNGHEZZA_NONVALIDA = 10,
        PARTITAIVA_CARATTERI_NONVALIDI = 11,
        errAnnoRiferimentoNonValido = 12,
        errAutofattura = 13,
        errAutofatturaPartitaIva = 14,
        errAutofatturaCodiceFiscale = 15,
        errContinuareEsportazione = 16,
        errContenutoCampoLungo = 17,
        errDataImpegnoObbligatoria = 18,
        errImportoInferioreLimite = 19,
        errIndirizziMancaCognome = 20,
        errIndirizziMancaNome = 21,
        errIndirizziMancaDataNascita = 22,
        errIndirizziMancaComuneNascita = 23,
        errIndirizziMancaProvincia = 24,
        errIndirizziMancaCodiceNazione = 25,
        errIndirizziMancaRagioneSociale = 26,
        errIndirizziMancaCittaSedeLegale = 27,
        errIndirizziMancaIndirizzoSedeLegale = 28,
        errMancaDataRegistrazione = 29,
        errMancanoCodici = 30,
        errMancanoImporti = 31,
        errMancaNumeroDocumento = 32,
        errNoteVariazioneQuadriFN_SE = 33,
        errAcquistiSanMarino = 34,
        errRigaNonInclusa = 35,
        waitToolStampaRegistri = 36,
        waitToolStampaRegistriAnnuale = 37,
        waitToolStampaRegistriTrimestrale = 38,
        waitToolStampaRegistroLiquidazione = 39,
        errContenutoCampoNonValido = 40
    };
    // The entry of id with plural count count (-1: none); an id outside
    // 0..40 gives an empty definition.
    ReportIvaItaliaMsg(TextId id, int count = -1);
};
