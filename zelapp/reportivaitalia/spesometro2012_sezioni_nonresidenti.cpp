// The row writers of the sections DF (sales without invoice to resident
// private customers), NE and NR (variation notes issued and received), FN
// and SE (operations with customers and suppliers abroad), and the
// personal data of a party abroad that FN and SE start with.
#include "zelapp/reportivaitalia/spesometro2012_inviotelematico.h"

#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"
#include "zelapp/reportivaitalia/listeclientifornitori.h"

#include <QTextStream>

#include <iterator>

namespace {

using ERI = ElencoRegistrazioniIvaItalia;
namespace RCF = ListeClientiFornitori;

// Named apart: the other section writers share this unit in a unity build.
namespace snr {

// The transaction column only the code messages read.
enum { NCD_VATCONTRAACCOUNT = 1123 };
// The accounts table's columns: the codes the code messages point to, and
// the address columns of a party abroad.
enum {
    NCD_CONTO_VATNUMBER = 1040,
    NCD_CONTO_FISCALNUMBER = 1041,
    NCD_CONTO_FIRSTNAME = 1101,
    // Decides how a party abroad is declared: an account found with this column empty is a person,
    // with a text in it a company.
    NCD_CONTO_COMPANY = 1102,
    NCD_CONTO_ADDRESS1 = 1104,
    // Read for both kinds of party: it fills field 004 of a person and field 008 of a company.
    NCD_CONTO_TOWN = 1108,
    NCD_CONTO_PROVINCE = 1109,
    NCD_CONTO_LASTNAME = 1116,
    NCD_CONTO_DATEOFBIRTH = 1124
};

const QChar BLANK = QLatin1Char(' ');
// A flag field is written with this value or not written at all.
const QString UNO = QStringLiteral("1");

// Amounts over this need the confirmation field.
const qint64 IMPORTO_DA_CONFERMARE = 999999;

// The letter of a rental or leasing contract ("NOLEG-A" ... "NOLEG-E",
// compared whole and case-sensitively); empty for any other payment mode.
QString LetteraNoleggio(const QString &pagamento)
{
    for (const char *noleggio :
         {ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_A, ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_B,
          ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_C, ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_D,
          ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_E}) {
        if (pagamento == QLatin1String(noleggio))
            return pagamento.right(1);
    }
    // The empty result tells DF and FN to leave the rental field out.
    return QString();
}

// One item of the personal data: its field, caption and column, and the
// message when the account lacks it. A date is written as a date field.
struct VoceAnagrafica
{
    const char *campo;
    // Held as UTF-8, because one caption has an accented letter; it has to be read with fromUtf8,
    // not as Latin-1.
    const char *caption;
    int ncd;
    // Takes the account as its argument when the message is built.
    ReportIvaItaliaMsg::TextId manca;
    // True sends the text through DataCampo and writes it with alignment 1 instead of 0.
    bool data;
};

// Written from top to bottom, so the entries must stay in field order. Field 006, the country, is
// not in the table because it does not come from a column of the account.
const VoceAnagrafica PERSONA[] = {
    {"001", "Cognome", NCD_CONTO_LASTNAME, ReportIvaItaliaMsg::errIndirizziMancaCognome, false},
    {"002", "Nome", NCD_CONTO_FIRSTNAME, ReportIvaItaliaMsg::errIndirizziMancaNome, false},
    {"003", "Data di nascita", NCD_CONTO_DATEOFBIRTH, ReportIvaItaliaMsg::errIndirizziMancaDataNascita, true},
    {"004", "Comune/Stato estero di nascita", NCD_CONTO_TOWN, ReportIvaItaliaMsg::errIndirizziMancaComuneNascita,
     false},
    {"005", "Provincia", NCD_CONTO_PROVINCE, ReportIvaItaliaMsg::errIndirizziMancaProvincia, false},
};

// The position of the entries matters: the writer takes the first two, puts the country in as
// field 009, then takes the third. An entry added or moved here means changing those counts as
// well.
const VoceAnagrafica SOCIETA[] = {
    {"007", "Denominazione ragione sociale", NCD_CONTO_COMPANY, ReportIvaItaliaMsg::errIndirizziMancaRagioneSociale,
     false},
    {"008", "Città estera sede legale", NCD_CONTO_TOWN, ReportIvaItaliaMsg::errIndirizziMancaCittaSedeLegale, false},
    {"010", "Indirizzo estero della sede legale", NCD_CONTO_ADDRESS1,
     ReportIvaItaliaMsg::errIndirizziMancaIndirizzoSedeLegale, false},
};

} // namespace snr
} // namespace

// Writes a pair for the section and row held by the object and counts it in the same step, so the
// writers below need no increments of their own. A pair sent straight to ScriviCoppia would be
// missing from the count.
void Spesometro2012_InvioTelematico::CoppieRiga::Scrivi(const char *campo, const QString &caption,
                                                       const QString &valore, int alignment)
{
    writer.ScriviCoppia(stream, quadro, nrRiga, campo, caption, valore, snr::BLANK, alignment);
    ++coppie;
}

// Either writes the code or reports it, not both. partitaIva selects three things that must agree:
// the check, the result that counts as valid, and the accounts column the message points to.
void Spesometro2012_InvioTelematico::ScriviCodice(CoppieRiga &coppie, const char *campo, const QString &caption,
                                                 const QString &codice, bool partitaIva, const TipoRiga &riga)
{
    const ReportIvaItaliaMsg::TextId esito = partitaIva ? DatiContribuente::ControlloPartitaIva(codice)
                                                        : DatiContribuente::ControlloCodiceFiscale(codice);
    if (esito == (partitaIva ? ReportIvaItaliaMsg::PARTITAIVA_VALIDA : ReportIvaItaliaMsg::CODICEFISCALE_VALIDO)) {
        coppie.Scrivi(campo, caption, codice, 0);
        return;
    }
    // An empty code leaves the message with nothing to identify the entry, so the contra account
    // is added from the transaction.
    QString extra = TestoModulo(coppie.quadro);
    if (codice.isEmpty())
        extra += QStringLiteral(" Conto ") + riga.CampoDatiGet(snr::NCD_VATCONTRAACCOUNT);
    AggiungiErroreCodice(esito, codice, extra, partitaIva ? snr::NCD_CONTO_VATNUMBER : snr::NCD_CONTO_FISCALNUMBER);
}

// Serves NE, NR, FN and SE. Unlike the amount writer of FE and FR it writes the tax pair in every
// case, so a row gets two pairs, or three with the confirmation.
void Spesometro2012_InvioTelematico::ScriviImportoImposta(CoppieRiga &coppie, const TipoRiga &riga, bool inverti,
                                                         const char *const campi[3], const QString &extra)
{
    // A row whose only amount is not shown is declared with that amount,
    // as FE and FR declare it.
    QString importo;
    // The first column with a text in it gives the amount and ends the search; the columns are not
    // added up. With the first two empty and 50 as the exempt amount, 50 is taken and the last
    // column is not read.
    for (int ncd : {ERI::CD_AMOUNTIMPONIBILE, ERI::CD_AMOUNTNONIMPONIBILE, ERI::CD_AMOUNTESENTE,
                    ERI::CD_AMOUNTNONESPOSTO}) {
        importo = riga.CampoDatiGet(ncd);
        if (!importo.isEmpty())
            break;
    }
    // One of the two values is enough: a note that corrects only the tax has no amount and is
    // still accepted. The error needs both to be empty, and the two pairs are written even then.
    const QString imposta = riga.CampoDatiGet(RCF::NCD_VATAMOUNT);
    if (importo.isEmpty() && imposta.isEmpty())
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errMancanoImporti), extra);

    // Kept as text for the pair and turned into a number for the confirmation, so both rest on the
    // same rounded figure: 999999 needs no confirmation, 1000000 does.
    const QString intero = ImportoIntero(importo, inverti);
    coppie.Scrivi(campi[0], QStringLiteral("Importo"), intero, 1);
    coppie.Scrivi(campi[1], QStringLiteral("Imposta"), ImportoIntero(imposta, inverti), 1);
    if (intero.toLongLong() > snr::IMPORTO_DA_CONFERMARE)
        coppie.Scrivi(campi[2], QStringLiteral("Conferma importo"), snr::UNO, 1);
}

// Declares the gross amount in a single field, with no tax pair, and is the one section here that
// compares the amount with the limit for sales without invoice.
int Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_DF(QTextStream &stream, TipoRiga &riga, int nrRiga)
{
    CoppieRiga coppie{*this, stream, QStringLiteral("DF"), nrRiga};
    const QString &quadro = coppie.quadro;
    const QString conto = riga.CampoDatiGet(ERI::CD_ACCOUNTCUSTOMER);

    // A private customer is known by the fiscal code alone: a VAT number
    // plays no part here.
    ScriviCodice(coppie, "001", QStringLiteral("Codice fiscale cliente ") + conto, DatiFiscaliConto(conto).second,
                 false, riga);

    const QString doc = NumeroDocumento(riga);
    // There is no fallback to the document date here: without a registration date field 002 is
    // missing and the error is reported.
    const QString data = riga.CampoDatiGet(RCF::NCD_DATE);
    if (!data.isEmpty())
        coppie.Scrivi("002", QStringLiteral("Data di registrazione"), DataCampo(data), 1);
    else
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errMancaDataRegistrazione), TestoDocumento(quadro, doc));

    // The limit is compared with the whole euros that are declared, so
    // 3599.99 is under a limit of 3600.
    const QString lordo = riga.CampoDatiGet(ERI::CD_AMOUNTLORDO);
    // Inverted like the amounts of the other customer sections, and before the comparison, since
    // the limit is compared with the declared figure.
    const QString intero = ImportoIntero(lordo, true);
    const CDecimal &limite = parametri.limiteImportoSenzaFattura;
    // A missing amount is reported as such and not also as being under the limit. With a limit of
    // 3600, a declared 3599 is reported and 3600 is not.
    if (lordo.isEmpty()) {
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errMancanoImporti), TestoDocumento(quadro, doc));
    } else if (CDecimal(intero) < limite) {
        ReportIvaItaliaMsg messaggio(ReportIvaItaliaMsg::errImportoInferioreLimite);
        // With a limit of zero this point is reached only by a negative amount, and the message
        // then gets an empty text in place of the limit.
        messaggio.addArg(limite.IsZero() ? QString() : limite.GetAsQStringNoDecimal());
        AggiungiErrore(messaggio, TestoDocumento(quadro, doc) + QStringLiteral(" Importo dichiarato ") + intero);
    }
    // Written whatever the checks above found: an amount under the limit is reported, yet stays in
    // the row.
    coppie.Scrivi("003", QStringLiteral("Importo"), intero, 1);

    const QString noleggio = snr::LetteraNoleggio(riga.CampoDatiGet(RCF::NCD_VATEXTRAINFO));
    if (!noleggio.isEmpty())
        coppie.Scrivi("004", QStringLiteral("Noleggio,leasing"), noleggio, 0);
    if (intero.toLongLong() > snr::IMPORTO_DA_CONFERMARE)
        coppie.Scrivi("005", QStringLiteral("Conferma importo"), snr::UNO, 1);

    ++contatoreDF;
    return coppie.coppie;
}

// Writes fields 001 to 006 for a person or 007 to 010 for a company and returns how many pairs
// that made. It raises no section counter; FN and SE do that once for the whole row.
int Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_FNSE_datianagrafici(QTextStream &stream,
                                                                                  TipoRiga &riga, int nrRiga,
                                                                                  const QString &quadro)
{
    CoppieRiga coppie{*this, stream, quadro, nrRiga};
    const QString doc = NumeroDocumento(riga);
    const QString conto = riga.CampoDatiGet(ERI::CD_ACCOUNTCUSTOMER);
    const QString paese = NominativoConto(conto).second;

    // Without conta there is no document and no table. The rest still runs: each item then counts
    // as missing and is reported.
    ZelCartella *documento = conta ? conta->GetZelCartella() : nullptr;
    ZDTabDati *tabella = nullptr;
    qint32 tableId = 0;
    qint64 nr = -1;
    // The lookup returns both the table and the row, so the account is read from the table it was
    // found in, which need not be the main accounts table.
    if (conta && conta->TrovaContoTabContoID(conto, tableId, nr))
        tabella = conta->GetTabConto(tableId);
    if (!tabella) {
        // The lookup may have set a row even though no table came back. That row must not be used
        // to read from the table chosen next.
        nr = -1;
        // The messages still point to the accounts table, at no row.
        tabella = conta ? conta->GetTabConto(ContBase::TAB_CONTI) : nullptr;
    }
    // Gives an empty text for a missing table, a missing row and an empty column alike, so the
    // code that writes the items has a single case to handle.
    const auto valore = [&](int ncd) {
        QString testo;
        if (tabella && nr >= 0)
            tabella->CampoDatiGet(nr, ncd, testo);
        return testo;
    };

    // An account that is not found is no person: it shows as a company
    // with every item missing.
    const bool persona = nr >= 0 && valore(snr::NCD_CONTO_COMPANY).isEmpty();
    // Takes a start and a count rather than a whole table, so that a part of SOCIETA can be
    // written on its own.
    const auto scriviVoci = [&](const snr::VoceAnagrafica *voci, int quante) {
        for (int i = 0; i < quante; ++i) {
            const snr::VoceAnagrafica &voce = voci[i];
            const QString testo = valore(voce.ncd);
            if (testo.isEmpty()) {
                ReportIvaItaliaMsg messaggio(voce.manca);
                messaggio.addArg(conto);
                // Appended directly, because the message has to point to the cell to fill in:
                // table, row and column of the account. For the same reason errori is set by hand
                // on the next line.
                listaErrori.append(
                    TipoMessaggio(messaggio, QStringLiteral("Doc ") + doc, documento, tabella, nr, voce.ncd));
                errori = true;
                // Skips just this field, so one run reports all the missing items of the account.
                continue;
            }
            coppie.Scrivi(voce.campo, QString::fromUtf8(voce.caption), voce.data ? DataCampo(testo) : testo,
                          voce.data ? 1 : 0);
        }
    };

    // An account that was not found takes the second branch: three messages, for company, town and
    // address, and a single pair, the country in field 009.
    if (persona) {
        scriviVoci(snr::PERSONA, int(std::size(snr::PERSONA)));
        coppie.Scrivi("006", QStringLiteral("Codice nazione"), paese, 1);
    } else {
        // The country code stands between the town and the address.
        scriviVoci(snr::SOCIETA, 2);
        coppie.Scrivi("009", QStringLiteral("Codice nazione"), paese, 1);
        scriviVoci(snr::SOCIETA + 2, 1);
    }
    return coppie.coppie;
}

// Identifies the customer as FE does, but has no case for summary documents, so one of the two
// codes is expected in each note.
int Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_NE(QTextStream &stream, TipoRiga &riga, int nrRiga)
{
    CoppieRiga coppie{*this, stream, QStringLiteral("NE"), nrRiga};
    const QString &quadro = coppie.quadro;
    const QString conto = riga.CampoDatiGet(ERI::CD_ACCOUNTCUSTOMER);

    // The VAT number first; the fiscal code serves when it fails, and
    // both are reported when neither serves.
    const QPair<QString, QString> codici = DatiFiscaliConto(conto);
    const ReportIvaItaliaMsg::TextId esitoPartitaIva = DatiContribuente::ControlloPartitaIva(codici.first);
    const ReportIvaItaliaMsg::TextId esitoCodiceFiscale = DatiContribuente::ControlloCodiceFiscale(codici.second);
    if (esitoPartitaIva == ReportIvaItaliaMsg::PARTITAIVA_VALIDA) {
        coppie.Scrivi("001", QStringLiteral("Partita Iva cliente ") + conto, codici.first, 0);
    } else if (esitoCodiceFiscale == ReportIvaItaliaMsg::CODICEFISCALE_VALIDO) {
        coppie.Scrivi("002", QStringLiteral("Codice fiscale cliente ") + conto, codici.second, 0);
    } else {
        // The contra account is added when both codes are empty. If just one is, the other code
        // already identifies the entry.
        QString extra = TestoModulo(quadro);
        if (codici.first.isEmpty() && codici.second.isEmpty())
            extra += QStringLiteral(" Conto ") + riga.CampoDatiGet(snr::NCD_VATCONTRAACCOUNT);
        AggiungiErroreCodice(esitoPartitaIva, codici.first, extra, snr::NCD_CONTO_VATNUMBER);
        AggiungiErroreCodice(esitoCodiceFiscale, codici.second, extra, snr::NCD_CONTO_FISCALNUMBER);
    }

    const QString doc = NumeroDocumento(riga);
    const QString data = riga.CampoDatiGet(RCF::NCD_DATE);
    const QString dataDocumento = riga.CampoDatiGet(RCF::NCD_DATEDOCUMENT);
    // The registration date is preferred although its field number is the higher one. The two
    // fields exclude each other, so the numbers still ascend within the row.
    if (!data.isEmpty())
        coppie.Scrivi("004", QStringLiteral("Data di registrazione"), DataCampo(data), 1);
    else if (!dataDocumento.isEmpty())
        coppie.Scrivi("003", QStringLiteral("Data del documento"), DataCampo(dataDocumento), 1);
    else
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errMancaDataRegistrazione), TestoDocumento(quadro, doc));

    if (!doc.isEmpty())
        coppie.Scrivi("005", QStringLiteral("N. nota"), doc, 0);
    else
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errMancaNumeroDocumento), TestoModulo(quadro));

    // Amount, tax and confirmation, the order in which ScriviImportoImposta reads them.
    static const char *const campi[3] = {"006", "007", "008"};
    ScriviImportoImposta(coppie, riga, true, campi, TestoDocumento(quadro, doc));
    // Counts the row once, whether or not errors were reported for it.
    ++contatoreNE;
    return coppie.coppie;
}

int Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_NR(QTextStream &stream, TipoRiga &riga, int nrRiga)
{
    CoppieRiga coppie{*this, stream, QStringLiteral("NR"), nrRiga};
    const QString &quadro = coppie.quadro;
    const QString conto = riga.CampoDatiGet(ERI::CD_ACCOUNTCUSTOMER);

    // The supplier's VAT number is the only code accepted: a valid fiscal code does not replace
    // it.
    ScriviCodice(coppie, "001", QStringLiteral("Partita Iva fornitore ") + conto, DatiFiscaliConto(conto).first,
                 true, riga);

    // Both dates are declared; only the registration date is required.
    const QString doc = NumeroDocumento(riga);
    // Independent of the registration date below: a row with both dates gets 002 and 003, and a
    // missing document date passes without a message.
    const QString dataDocumento = riga.CampoDatiGet(RCF::NCD_DATEDOCUMENT);
    if (!dataDocumento.isEmpty())
        coppie.Scrivi("002", QStringLiteral("Data del documento"), DataCampo(dataDocumento), 1);
    const QString data = riga.CampoDatiGet(RCF::NCD_DATE);
    if (!data.isEmpty())
        coppie.Scrivi("003", QStringLiteral("Data di registrazione"), DataCampo(data), 1);
    else
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errMancaDataRegistrazione), TestoDocumento(quadro, doc));

    static const char *const campi[3] = {"004", "005", "006"};
    ScriviImportoImposta(coppie, riga, false, campi, TestoDocumento(quadro, doc));
    ++contatoreNR;
    return coppie.coppie;
}

int Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_FN(QTextStream &stream, TipoRiga &riga, int nrRiga)
{
    CoppieRiga coppie{*this, stream, QStringLiteral("FN"), nrRiga};
    const QString &quadro = coppie.quadro;
    // An assignment, not an addition: the personal data is counted by an object of its own, and
    // its result becomes the starting count here. The call must come before the first Scrivi, both
    // for the field order and because it would overwrite pairs already counted.
    coppie.coppie = RecordTipoD_AggiungiRecord_FNSE_datianagrafici(stream, riga, nrRiga, quadro);

    const QString doc = NumeroDocumento(riga);
    const QString data = riga.CampoDatiGet(RCF::NCD_DATE);
    const QString dataDocumento = riga.CampoDatiGet(RCF::NCD_DATEDOCUMENT);
    // One date at most, as in NE: 012 for the registration date, otherwise 011 for the document
    // date.
    if (!data.isEmpty())
        coppie.Scrivi("012", QStringLiteral("Data di registrazione"), DataCampo(data), 1);
    else if (!dataDocumento.isEmpty())
        coppie.Scrivi("011", QStringLiteral("Data del documento"), DataCampo(dataDocumento), 1);
    else
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errMancaDataRegistrazione), TestoDocumento(quadro, doc));

    // An invoice abroad may have no number of ours: not reported.
    if (!doc.isEmpty())
        coppie.Scrivi("013", QStringLiteral("N. fattura"), doc, 0);
    const QString noleggio = snr::LetteraNoleggio(riga.CampoDatiGet(RCF::NCD_VATEXTRAINFO));
    if (!noleggio.isEmpty())
        coppie.Scrivi("014", QStringLiteral("Noleggio,leasing"), noleggio, 0);

    // The personal data stops at 010 and the fields of the invoice follow it, so the amounts have
    // the same numbers in FN and SE.
    static const char *const campi[3] = {"015", "016", "017"};
    ScriviImportoImposta(coppie, riga, true, campi, TestoDocumento(quadro, doc));
    ++contatoreFN;
    return coppie.coppie;
}

int Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_SE(QTextStream &stream, TipoRiga &riga, int nrRiga)
{
    CoppieRiga coppie{*this, stream, QStringLiteral("SE"), nrRiga};
    const QString &quadro = coppie.quadro;
    // Sets the starting count, so it has to stay ahead of the pairs written below.
    coppie.coppie = RecordTipoD_AggiungiRecord_FNSE_datianagrafici(stream, riga, nrRiga, quadro);

    const QString doc = NumeroDocumento(riga);
    const QString dataDocumento = riga.CampoDatiGet(RCF::NCD_DATEDOCUMENT);
    // Unlike FN, both dates are declared when present, and the document date does not make up for
    // a missing registration date, which is still reported.
    if (!dataDocumento.isEmpty())
        coppie.Scrivi("012", QStringLiteral("Data documento"), DataCampo(dataDocumento), 1);
    const QString data = riga.CampoDatiGet(RCF::NCD_DATE);
    if (!data.isEmpty())
        coppie.Scrivi("013", QStringLiteral("Data di registrazione"), DataCampo(data), 1);
    else
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errMancaDataRegistrazione), TestoDocumento(quadro, doc));
    // A missing number leaves the field out without a message, as in FN.
    if (!doc.isEmpty())
        coppie.Scrivi("014", QStringLiteral("N. fattura"), doc, 0);

    static const char *const campi[3] = {"015", "016", "017"};
    // The supplier side is passed without inversion, where FN asks for it.
    ScriviImportoImposta(coppie, riga, false, campi, TestoDocumento(quadro, doc));
    ++contatoreSE;
    return coppie.coppie;
}
