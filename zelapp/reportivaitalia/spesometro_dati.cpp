// The gathering of the communication list: the operations of one kind of
// party grouped per account, date and document, the two account maps the
// file writer reads, and the filter of excluded and small operations.
#include "zelapp/reportivaitalia/spesometro.h"

#include "base/data/tiporiga.h"
#include "base/document/strucalcolalivelli.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cstringw.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/reportivaitalia/listeclientifornitori.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"

#include <QSet>

namespace {

namespace RCF = ListeClientiFornitori;
using JB = JournalBase;
using ERI = ElencoRegistrazioniIvaItalia;

using namespace RCF;

// The accounts table: the account id and its country.
enum { NCD_CONTO_ID = 1011, NCD_CONTO_COUNTRYCODE = 1117 };

// The amounts summed per group: the VAT and AmountLordo to NVAP
// AmountNonEsposto.
QList<int> colonneImporti()
{
    QList<int> out{NCD_VATAMOUNT};
    for (int ncd = ERI::CD_AMOUNTLORDO; ncd <= ERI::CD_NVAP_AMOUNTNONESPOSTO; ++ncd)
        out << ncd;
    return out;
}

// An amount of the row as a decimal, its sign reversed when asked.
CDecimal importo(const TipoRiga &riga, int ncd, bool inverti)
{
    const QString testo = riga.CampoDatiGet(ncd);
    return CStringW(inverti ? Invertito(testo) : testo).ConvToDecimal();
}

// Whether an operation row stays in the list: excluded operations go,
// fractioned and periodic payments stay, the others by their limit (a
// limit of zero keeps everything; at the limit an operation stays).
bool operazioneTrattenuta(const TipoRiga &riga, bool inverti, const ReportIvaItalia_Parametri &parametri)
{
    const QString pagamento = riga.CampoDatiGet(NCD_VATEXTRAINFO);
    if (pagamento == QLatin1String(ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_ESCLUSO))
        return false;
    if (riga.CampoDatiGet(ERI::CD_GR1IVA).toUpper() == QLatin1String(ReportIvaItalia::SPESOMETRO_ESCLUDI_CODICEIVA))
        return false;
    if (pagamento == QLatin1String(ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_FRAZIONATO)
        || pagamento == QLatin1String(ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_CORRISPETTIVOPERIODICO))
        return true;
    if (riga.CampoDatiGet(JB::JCVatCodWithoutSign).startsWith(QLatin1Char('C'))) {
        const CDecimal &limite = parametri.limiteImportoSenzaFattura;
        return limite.IsZero() || !(importo(riga, ERI::CD_AMOUNTLORDO, inverti) < limite);
    }
    const CDecimal &limite = parametri.limiteImportoConFattura;
    return limite.IsZero() || !(importo(riga, JB::JCVatTaxableSignPosted, inverti) < limite);
}

} // namespace

void Spesometro::AggiornaDati()
{
    nominativi.clear();
    listaRighe.clear();
    if (tipologia.isEmpty())
        return;

    listaRighe = RCF::Raggruppa(elencoRegistrazioni, tipologia, parametri.periodo,
                                {ERI::CD_ACCOUNTCUSTOMERTYPE, ERI::CD_ACCOUNTCUSTOMER, NCD_DATE, NCD_DOC},
                                colonneImporti());

    // Each total row follows its members: the operation row before it
    // gives the document's and the account's data.
    QString doc, conto, nome, partitaIva, codiceFiscale, data, descrizione;
    for (qint64 i = 0; i < listaRighe.count(); ++i) {
        const TipoRiga &letta = listaRighe.at(i);
        const int livello = RCF::Livello(letta);
        if (livello == 0) {
            doc = letta.CampoDatiGet(NCD_DOC);
            conto = letta.CampoDatiGet(ERI::CD_ACCOUNTCUSTOMER);
            nome = letta.CampoDatiGet(ERI::CD_ACCOUNTCUSTOMERDES);
            partitaIva = letta.CampoDatiGet(NCD_VATNUMBER);
            codiceFiscale = letta.CampoDatiGet(ERI::CD_FISCALNUMBER);
            data = letta.CampoDatiGet(NCD_DATE);
            descrizione = letta.CampoDatiGet(NCD_DESCRIPTION);
            continue;
        }
        TipoRiga riga = letta;
        if (livello == 4) {
            riga.CampoDatiSet(NCD_DATE, data);
            riga.CampoDatiSet(NCD_DOC, doc);
            riga.CampoDatiSet(NCD_DESCRIPTION, descrizione);
        } else if (livello == 2 || livello == 3) {
            riga.CampoDatiSet(ERI::CD_ACCOUNTCUSTOMERDES, nome);
            riga.CampoDatiSet(NCD_VATNUMBER, partitaIva);
            riga.CampoDatiSet(ERI::CD_FISCALNUMBER, codiceFiscale);
        }
        listaRighe.RigaSet(i, riga);
        if (!conto.isEmpty() && !RCF::IsValoreVuoto(conto)) {
            datiFiscali.insert(conto, qMakePair(partitaIva, codiceFiscale));
            nominativi[conto].first = nome;
        }
    }

    // The country of each account, through one index of the accounts
    // table; Italy's code is left out.
    const ZelCartella *documento = conta ? conta->GetZelCartella() : nullptr;
    const ZDTabDati *conti = documento ? documento->GetTabDati(quint32(ContBase::TAB_CONTI)) : nullptr;
    if (conti) {
        const RigaList *righeConti = conti->GetRigaList();
        const FastGetNrRiga indice(righeConti, NCD_CONTO_ID);
        for (auto it = nominativi.begin(); it != nominativi.end(); ++it) {
            qint64 nr = -1;
            if (it.key().isEmpty() || !indice.GetNrRiga(NCD_CONTO_ID, it.key(), nr) || nr < 0)
                continue;
            const QString paese = righeConti->at(nr).CampoDatiGet(NCD_CONTO_COUNTRYCODE);
            if (!paese.isEmpty() && paese != QLatin1String(ReportIvaItalia::SPESOMETRO_CODICENAZIONE_ITALIA))
                it.value().second = paese;
        }
    }

    FiltraDati();
}

void Spesometro::FiltraDati()
{
    const bool inverti = tipologia == QLatin1String(TIPOLOGIA_CLIENTE);

    // The intermediate lists share their rows with the result: they end
    // before the totals are written, or every total row written would be
    // copied once more while they still hold it.
    {
        RigaList trattenute;
        trattenute.SetTipoLista(listaRighe.GetTipoLista());
        trattenute.SetNrUnicoCounter(listaRighe.GetNrUnicoCounter());
        trattenute.reserve(listaRighe.count());
        QHash<QString, QString> genitori;
        for (qint64 i = 0; i < listaRighe.count(); ++i) {
            const TipoRiga &riga = listaRighe.at(i);
            const QString gruppo = riga.CampoDatiGet(JB::JCGroup);
            if (!gruppo.isEmpty())
                genitori.insert(gruppo, riga.CampoDatiGet(JB::JCGr));
            if (!gruppo.isEmpty() || operazioneTrattenuta(riga, inverti, parametri))
                trattenute.AddRiga(riga, false);
        }

        // The groups that still hold an operation: each kept operation's group
        // and the groups above it.
        QSet<QString> gruppiUsati;
        for (qint64 i = 0; i < trattenute.count(); ++i) {
            const TipoRiga &riga = trattenute.at(i);
            if (!riga.CampoDatiGet(JB::JCGroup).isEmpty())
                continue;
            QString gruppo = riga.CampoDatiGet(JB::JCGr);
            while (!gruppo.isEmpty() && !gruppiUsati.contains(gruppo)) {
                gruppiUsati.insert(gruppo);
                gruppo = genitori.value(gruppo);
            }
        }

        RigaList risultato;
        risultato.SetTipoLista(trattenute.GetTipoLista());
        risultato.SetNrUnicoCounter(trattenute.GetNrUnicoCounter());
        risultato.reserve(trattenute.count());
        for (qint64 i = 0; i < trattenute.count(); ++i) {
            const TipoRiga &riga = trattenute.at(i);
            const QString gruppo = riga.CampoDatiGet(JB::JCGroup);
            if (gruppo.isEmpty() || gruppiUsati.contains(gruppo))
                risultato.AddRiga(riga, false);
        }
        listaRighe = risultato;
    }

    const CArrotonda arrotonda = RCF::Arrotondamento(conta);
    StruCalcolaLivelli calcolo(arrotonda);
    for (int ncd : colonneImporti())
        calcolo.AddCampoTotale(ncd, arrotonda);
    for (int ncd : {int(JB::JCAmountCurrency), int(JB::JCAmount), int(JB::JCDebitCurrency), int(JB::JCDebit),
                    int(JB::JCCreditCurrency), int(JB::JCCredit)})
        calcolo.AddCampoTotale(ncd, arrotonda);
    calcolo.ncdGruppo = JB::JCGroup;
    calcolo.ncdGr = JB::JCGr;
    calcolo.riordina = true;
    calcolo.RicalcolaTotali(listaRighe, nullptr);
}
