// The row writers of the sections FE (invoices issued to resident
// customers) and FR (invoices received from resident suppliers).
#include "zelapp/reportivaitalia/spesometro2012_inviotelematico.h"

#include "base/data/tiporiga.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"
#include "zelapp/reportivaitalia/listeclientifornitori.h"

#include <QTextStream>

namespace {

using ERI = ElencoRegistrazioniIvaItalia;
namespace RCF = ListeClientiFornitori;

// The transaction columns only these writers read.
enum { NCD_VATCONTRAACCOUNT = 1123 };
// The accounts table's columns a code message points to.
enum { NCD_CONTO_VATNUMBER = 1040, NCD_CONTO_FISCALNUMBER = 1041 };

const QChar BLANK = QLatin1Char(' ');
// A flag field is either written with this value or left out of the row; no pair is written for a
// "no".
const QString UNO = QStringLiteral("1");

// Amounts over this need the confirmation field.
const qint64 IMPORTO_DA_CONFERMARE = 999999;

} // namespace

// campi holds the field numbers of the amount, the tax and the confirmation, in that order,
// because FE and FR number them differently. The result is the count of pairs written, from 1 to
// 3, which the caller adds to its own count.
int Spesometro2012_InvioTelematico::ScriviImportoFattura(QTextStream &stream, const QString &quadro, int nrRiga,
                                                         const TipoRiga &riga, bool inverti,
                                                         const char *const campi[3])
{
    bool nonEsposto = false;
    // ImportoRiga gets the address of nonEsposto to report an amount without shown VAT, so this
    // line must run before the flag is tested below.
    const QString intero = ImportoIntero(ImportoRiga(riga, &nonEsposto), inverti);
    int coppie = 1;
    ScriviCoppia(stream, quadro, nrRiga, campi[0], QStringLiteral("Importo"), intero, BLANK, 1);
    if (!nonEsposto) {
        ScriviCoppia(stream, quadro, nrRiga, campi[1], QStringLiteral("Imposta"),
                     ImportoIntero(riga.CampoDatiGet(RCF::NCD_VATAMOUNT), inverti), BLANK, 1);
        ++coppie;
    }
    // The comparison is strict and uses the whole amount as declared, after any inversion: 999999
    // gets no confirmation, 1000000 does.
    if (intero.toLongLong() > IMPORTO_DA_CONFERMARE) {
        ScriviCoppia(stream, quadro, nrRiga, campi[2], QStringLiteral("Conferma importo"), UNO, BLANK, 1);
        ++coppie;
    }
    return coppie;
}

// A problem with the data is reported but does not stop the row: the field concerned is left out
// and the next ones are still written. The count returned therefore varies with the data.
int Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_FE(QTextStream &stream, TipoRiga &riga, int nrRiga)
{
    const QString quadro = QStringLiteral("FE");
    const DatiContribuente &dati = GetDatiContribuente();
    const QString pagamento = riga.CampoDatiGet(RCF::NCD_VATEXTRAINFO);
    const QString doc = NumeroDocumento(riga);
    const QString conto = riga.CampoDatiGet(ERI::CD_ACCOUNTCUSTOMER);
    const bool riepilogo = pagamento == QLatin1String(ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_RIEPILOGATIVO);
    // Raised by hand after each ScriviCoppia. A new field needs its own increment, or the count
    // returned no longer matches the pairs in the stream.
    int coppie = 0;

    // Which code of the party was written: the self-invoice must name the
    // taxpayer's own.
    enum { NessunCodice, PartitaIva, CodiceFiscale } codice = NessunCodice;
    const QPair<QString, QString> codici = DatiFiscaliConto(conto);
    // A summary document names no party: field 003 takes the place of 001 or 002, and the codes of
    // the account are not checked at all.
    if (riepilogo) {
        ScriviCoppia(stream, quadro, nrRiga, "003", QStringLiteral("Documento riepilogativo"), UNO, BLANK, 1);
        ++coppie;
    } else {
        // Both codes are checked before either is used, because the fiscal code is the fallback
        // for the VAT number and the messages below need both results.
        const ReportIvaItaliaMsg::TextId esitoPartitaIva = DatiContribuente::ControlloPartitaIva(codici.first);
        const ReportIvaItaliaMsg::TextId esitoCodiceFiscale = DatiContribuente::ControlloCodiceFiscale(codici.second);
        if (esitoPartitaIva == ReportIvaItaliaMsg::PARTITAIVA_VALIDA) {
            ScriviCoppia(stream, quadro, nrRiga, "001", QStringLiteral("Partita Iva cliente ") + conto, codici.first,
                         BLANK, 0);
            ++coppie;
            codice = PartitaIva;
        } else if (esitoCodiceFiscale == ReportIvaItaliaMsg::CODICEFISCALE_VALIDO) {
            ScriviCoppia(stream, quadro, nrRiga, "002", QStringLiteral("Codice fiscale cliente ") + conto,
                         codici.second, BLANK, 0);
            ++coppie;
            codice = CodiceFiscale;
        } else if (codici.first.isEmpty() && codici.second.isEmpty()) {
            AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errMancanoCodici), TestoDocumento(quadro, doc));
        } else {
            // Reached when at least one code is present but neither is valid. Both results are
            // handed over, each with the accounts column its code comes from.
            AggiungiErroreCodice(esitoPartitaIva, codici.first, TestoModulo(quadro), NCD_CONTO_VATNUMBER);
            AggiungiErroreCodice(esitoCodiceFiscale, codici.second, TestoModulo(quadro), NCD_CONTO_FISCALNUMBER);
        }
    }

    // Without shown VAT the row carries no tax.
    const bool nonEsposto = !riga.CampoDatiGet(ERI::CD_AMOUNTNONESPOSTO).isEmpty();
    // Field 004 follows the column itself, while the tax pair is left out further down by the flag
    // that ScriviImportoFattura gets from ImportoRiga. A change to one condition has to consider
    // the other.
    if (nonEsposto) {
        ScriviCoppia(stream, quadro, nrRiga, "004", QStringLiteral("IVA non esposta"), UNO, BLANK, 1);
        ++coppie;
    }

    // The payment mode must match a constant whole; its last character is then the value of field
    // 005, so "NOLEG-C" is written as C.
    for (const char *noleggio :
         {ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_A, ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_B,
          ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_C, ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_D,
          ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_E}) {
        if (pagamento == QLatin1String(noleggio)) {
            ScriviCoppia(stream, quadro, nrRiga, "005", QStringLiteral("Noleggio,leasing"), pagamento.right(1), BLANK,
                         0);
            ++coppie;
        }
    }

    // The customer of a self-invoice is the taxpayer, so the code just written is compared, as
    // text, with the taxpayer's code of the same kind. If neither code was written there is
    // nothing to compare, and a message of its own says so.
    if (pagamento == QLatin1String(ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_AUTOFATTURA)) {
        ScriviCoppia(stream, quadro, nrRiga, "006", QStringLiteral("Autofattura"), UNO, BLANK, 1);
        ++coppie;
        if (codice == PartitaIva && codici.first != dati.partitaIva)
            AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errAutofatturaPartitaIva),
                           TestoDocumento(quadro, doc));
        else if (codice == CodiceFiscale && codici.second != dati.codiceFiscale)
            AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errAutofatturaCodiceFiscale),
                           TestoDocumento(quadro, doc));
        else if (codice == NessunCodice)
            AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errAutofattura), TestoDocumento(quadro, doc));
    }

    const QString data = riga.CampoDatiGet(RCF::NCD_DATE);
    const QString dataDocumento = riga.CampoDatiGet(RCF::NCD_DATEDOCUMENT);
    // One date is declared, and the registration date wins. With both present only 008 is written;
    // with the document date alone, 007; with neither, an error and no date field.
    if (!data.isEmpty()) {
        ScriviCoppia(stream, quadro, nrRiga, "008", QStringLiteral("Data di registrazione"), DataCampo(data), BLANK, 1);
        ++coppie;
    } else if (!dataDocumento.isEmpty()) {
        ScriviCoppia(stream, quadro, nrRiga, "007", QStringLiteral("Data del documento"), DataCampo(dataDocumento),
                     BLANK, 1);
        ++coppie;
    } else {
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errMancaDataRegistrazione), TestoDocumento(quadro, doc));
    }

    // The message for a missing number carries the text of the section, since doc, which the other
    // messages pass on, is empty here.
    if (!doc.isEmpty()) {
        ScriviCoppia(stream, quadro, nrRiga, "009", QStringLiteral("N. fattura"), doc, BLANK, 0);
        ++coppie;
    } else {
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errMancaNumeroDocumento), TestoModulo(quadro));
    }

    // Amount, tax, confirmation: the order ScriviImportoFattura expects.
    static const char *const campiImporto[3] = {"010", "011", "012"};
    coppie += ScriviImportoFattura(stream, quadro, nrRiga, riga, true, campiImporto);

    // The conditional picks one of the two counters itself, not a copy, so exactly one goes up per
    // row. It does so even when errors were reported above.
    ++(riepilogo ? contatoreFERiepilogo : contatoreFE);
    return coppie;
}

// Works like the FE writer, but a supplier is identified by the VAT number alone: there is no
// fallback to the fiscal code, and a missing document number is not reported.
int Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_FR(QTextStream &stream, TipoRiga &riga, int nrRiga)
{
    const QString quadro = QStringLiteral("FR");
    const DatiContribuente &dati = GetDatiContribuente();
    const QString pagamento = riga.CampoDatiGet(RCF::NCD_VATEXTRAINFO);
    const QString conto = riga.CampoDatiGet(ERI::CD_ACCOUNTCUSTOMER);
    const bool riepilogo = pagamento == QLatin1String(ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_RIEPILOGATIVO);
    int coppie = 0;

    bool partitaIvaScritta = false;
    const QString partitaIva = DatiFiscaliConto(conto).first;
    if (riepilogo) {
        ScriviCoppia(stream, quadro, nrRiga, "002", QStringLiteral("Documento riepilogativo"), UNO, BLANK, 1);
        ++coppie;
    } else {
        const ReportIvaItaliaMsg::TextId esito = DatiContribuente::ControlloPartitaIva(partitaIva);
        if (esito == ReportIvaItaliaMsg::PARTITAIVA_VALIDA) {
            ScriviCoppia(stream, quadro, nrRiga, "001", QStringLiteral("Partita Iva fornitore ") + conto, partitaIva,
                         BLANK, 0);
            ++coppie;
            partitaIvaScritta = true;
        } else {
            // An empty VAT number gives the message nothing to show, so the contra account of the
            // transaction is added to help find the entry.
            QString extra = TestoModulo(quadro);
            if (partitaIva.isEmpty())
                extra += QStringLiteral(" Conto ") + riga.CampoDatiGet(NCD_VATCONTRAACCOUNT);
            AggiungiErroreCodice(esito, partitaIva, extra, NCD_CONTO_VATNUMBER);
        }
    }

    const QString doc = NumeroDocumento(riga);
    const QString data = riga.CampoDatiGet(RCF::NCD_DATE);
    const QString dataDocumento = riga.CampoDatiGet(RCF::NCD_DATEDOCUMENT);
    // Stricter than FE: the document date replaces a missing registration date only for a summary
    // document. An ordinary invoice with just a document date gets the error and no date field.
    if (!data.isEmpty()) {
        ScriviCoppia(stream, quadro, nrRiga, "004", QStringLiteral("Data di registrazione"), DataCampo(data), BLANK, 1);
        ++coppie;
    } else if (riepilogo && !dataDocumento.isEmpty()) {
        ScriviCoppia(stream, quadro, nrRiga, "003", QStringLiteral("Data documento"), DataCampo(dataDocumento), BLANK,
                     1);
        ++coppie;
    } else {
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errMancaDataRegistrazione), TestoDocumento(quadro, doc));
    }

    // Without shown VAT the row carries no tax.
    const bool nonEsposto = !riga.CampoDatiGet(ERI::CD_AMOUNTNONESPOSTO).isEmpty();
    if (nonEsposto) {
        ScriviCoppia(stream, quadro, nrRiga, "005", QStringLiteral("IVA non esposta"), UNO, BLANK, 1);
        ++coppie;
    }

    // Both cases are values of the same payment mode, so a row gets 006 or 007, not both.
    if (pagamento == QLatin1String(ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_REVERSECHARGE)) {
        ScriviCoppia(stream, quadro, nrRiga, "006", QStringLiteral("Operazione in reverse charge"), UNO, BLANK, 1);
        ++coppie;
    } else if (pagamento == QLatin1String(ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_AUTOFATTURA)) {
        ScriviCoppia(stream, quadro, nrRiga, "007", QStringLiteral("Autofattura"), UNO, BLANK, 1);
        ++coppie;
        // A number that failed the check was not written and cannot stand for the taxpayer, so it
        // is reported here too, in addition to the message about the code itself.
        if (!partitaIvaScritta || partitaIva != dati.partitaIva)
            AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errAutofatturaPartitaIva),
                           TestoDocumento(quadro, doc));
    }

    // The same three roles as in FE under other numbers; the amounts of a supplier are passed on
    // without inversion.
    static const char *const campiImporto[3] = {"008", "009", "010"};
    coppie += ScriviImportoFattura(stream, quadro, nrRiga, riga, false, campiImporto);

    ++(riepilogo ? contatoreFRRiepilogo : contatoreFR);
    return coppie;
}
