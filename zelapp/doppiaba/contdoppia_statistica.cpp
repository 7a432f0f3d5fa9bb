// The double-entry lines of the file information: the accounting base
// data, the currency settings of multi-currency books, the balance checks,
// then the tables and the transaction lock.
#include "zelapp/doppiaba/contdoppia.h"

#include "base/document/structfaistatistica.h"
#include "system/contcampo.h"
#include "system/cstringw.h"
#include "zelapp/texts/contatext.h"

void ContDoppia::FaiStatistica(StructFaiStatistica &stat)
{
    FaiStatistica_Inizio(stat);
    const DatiBaseConta &d = m_datiBaseConta;
    const bool multi = d.MultiDivisa;
    if (multi) {
        stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_DIVISA2), d.Divisa2);
        stat.AggiungiRiga_li(ContaText(ContaText::STAT_BASE_DECNONBASE), d.ArrotondaDivisaBase.GetDecimals());
        stat.AggiungiRiga_li(ContaText(ContaText::STAT_BASE_DECDIVISA2), d.ArrotondaDivisa2.GetDecimals());
        stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_CAMBIOUTILE), d.ContoUtiliDiCambio);
        stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_CAMBIOPERDITE), d.ContoPerditeDiCambio);
        stat.AggiungiRiga_VeroFalso(ContaText(ContaText::STAT_BASE_CAMBIOVALIDODIVISABASE), d.CambioValidoDivisaBase);
    }
    if (Verifica_CiSonoSbilanci())
        stat.AggiungiRiga_VeroFalso(ContaText(ContaText::STAT_BASE_SILANCI), true);
    CStringW opening = d.DifferenzaSaldiIniziali;
    opening.ConvSNumToIntImporto();
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_DIFFSALDIINIZIALE), opening.toString());
    CStringW debitCredit = d.DifferenzaDareAvere;
    debitCredit.ConvSNumToIntImporto();
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_DIFFDAREAVERE), debitCredit.toString());
    if (multi && Verifica_CiSonoDifferenzeCambio())
        stat.AggiungiRiga_VeroFalso(ContaText(ContaText::STAT_BASE_DIFFCAMBIO), true);

    FaiStatistica_TabConto(stat, GetTabConti());
    if (GetTabMov()) {
        // The digest columns by role: date, description, amount, debit and
        // credit account, currency, amount in currency, VAT code.
        ContCampo columns;
        int role = 1;
        for (qint32 ncd : {1010, 1012, 1352, 1350, 1351, 1370, 1371, 1111})
            columns.CampoDatiSet(role++, QString::number(ncd));
        FaiStatistica_TabMov(stat, columns);
    }
    if (d.ConIva)
        FaiStatistica_TabIvaCod(stat);
    FaiStatistica_TabCambi(stat);
    FaiStatistica_Fine(stat);
}
