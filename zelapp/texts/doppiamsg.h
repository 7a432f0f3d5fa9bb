// The messages that the double-entry logic, its windows and its imports
// post or ask. The id() of a message ("DoppiaMsg::" and its key) identifies
// it in the message list; two messages may share a text but never a key.
#pragma once

#include "system/textdef.h"

class DoppiaMsg : public TextDef
{
public:
    enum TextId {
        RICALCOLOINTERRROTTO = 0,
        DIFFDAREAVERE = 1,
        PROSPNONTROVATO = 2,
        NONFILEPROSP = 3,
        DIFFERENZA_GRUPPO_00 = 4,
        CTUTILICNONTROVAT = 5,
        CTPERDCNONTROVAT = 6,
        CTDIFFCNONDIVBASE = 7,
        CONTOSENZARAGR = 8,
        NON_PROSPETTO = 9,
        NON_LIBROCASSA = 10,
        NON_DOPPIA = 11,
        NON_SEMPLICE = 12,
        NON_STORICOCAMBI = 13,
        NON_TABCAMBI = 14,
        UTILE_NONRIPARTITO = 15,
        MOLT_CAMBIODIVERSO = 16,
        CONTOCONDIVISEDIVERSE = 17,
        RIPRENDISALDICONMULTI = 18,
        CONVMULTI_MANCADIVISABASE = 19,
        MANCA_FILECAMBI = 20,
        CAMBI_NESSUNADIFFERENZA = 21,
        CAMBI_MANCANOCONTIUTILI = 22,
        CAMBI_CISONOSBILANCI = 23,
        CAMBI_INSERIREDATA = 24,
        CHIUSURA_WRNDIFFCAMBI = 25,
        APERTURA_WRNDIFFCAMBI_ARROT = 26,
        CHIUSURA_CISONOSBILANCI = 27,
        MANCANO_SEZIONI_AGGIUNGI = 28,
        REP_ERR_DIFFUTILEATTUALE = 29,
        REP_ERR_DIFFUTILEPREC = 30,
        REP_CONFIRM_TO_CONTINUE = 31,
        REP_ERR_DIFFUTILETOT = 32,
        errDivisaContoNonTrovata = 33,
        errCambioNonTrovato = 34,
        errCCeClasse = 35,
        errClasseENomeGruppo = 36,
        errClasseNonTrovata = 37,
        errNomeGruppoEDivisa = 38,
        errDivisaSenzaConto = 39,
        wrnContoClasse34NonInDivisaBase = 40,
        wrnContoNormaleSenzaClasse = 41,
        errContoDareNonTrovato = 42,
        errContoDareNonInDivisaReg = 43,
        errContoDareConIvaNonInDivisaBase = 44,
        wrnIvaBaseImponibileConImportoNonInDivisaBase = 45,
        wrnIvaInDareSenzaContoDare = 46,
        wrnContoDareSenzaClasse = 47,
        errContoAvereNonTrovato = 48,
        errContoAvereNonInDivisaReg = 49,
        errContoAvereConIvaNonInDivisaBase = 50,
        wrnIvaInAvereSenzaContoAvere = 51,
        wrnContoAvereSenzaClasse = 52,
        wrnReportBClasse1234SenzaGr = 53,
        wrnReportBClasse1234SenzaConto = 54,
        errSezioneDoppia = 55,
        wrnPianoSenzaSezioni = 56,
        wrnPianoSenzaDiffZero = 57,
        errSezioneConPiuTotali = 58,
        wrnReportGruppo1234SenzaGr = 59,
        errRipartizioneContoDareNonTrovata = 60,
        errRipartizioneContoAvereNonTrovata = 61,
    };
    // The entry of id with plural count count (-1: none); an id outside
    // 0..61 gives an empty definition.
    DoppiaMsg(TextId id, int count = -1);
};
