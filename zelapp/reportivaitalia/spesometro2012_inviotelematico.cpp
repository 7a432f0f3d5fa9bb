// The communication file: the record frame, the field formatter, records
// A, B, E and Z, and the D records' framing (which rows go to which
// section, modules of six rows, the pair area and its filler). The section
// row writers live in spesometro2012_sezioni_*.cpp.
#include "zelapp/reportivaitalia/spesometro2012_inviotelematico.h"

#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cdate.h"
#include "system/cstringw.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/listeclientifornitori.h"
#include "zelapp/texts/doppiamsg.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>

namespace {

using JB = JournalBase;
using ERI = ElencoRegistrazioniIvaItalia;
namespace RCF = ListeClientiFornitori;

// Every record: 1,897 characters of content, then this.
const QString FINE_RECORD = QStringLiteral("A\r\n");

// A negative n gives an empty text, which matters for the computed filler at the end of a D
// record.
QString blanks(int n)
{
    return QString(qMax(0, n), QLatin1Char(' '));
}

// In records A and B zeros stand in for absent numbers and dates, blanks for absent texts.
QString zeros(int n)
{
    return QString(qMax(0, n), QLatin1Char('0'));
}

// The sections of each list, in the order their records are written.
QStringList quadriDellaLista(const QString &tipologia)
{
    // The position in the list decides the order of the D records and also which section makes the
    // first pass, the one that reports left-out rows: FE for customers, FR for suppliers.
    if (tipologia == QLatin1String(ReportIvaItalia::TIPOLOGIA_CLIENTE))
        return {QStringLiteral("FE"), QStringLiteral("NE"), QStringLiteral("DF"), QStringLiteral("FN")};
    if (tipologia == QLatin1String(ReportIvaItalia::TIPOLOGIA_FORNITORE))
        return {QStringLiteral("FR"), QStringLiteral("NR"), QStringLiteral("SE")};
    // Without sections RecordTipoD writes no D record for the list.
    return {};
}

// Looks at the text, not at its value: a zero that is written out counts as an amount, an empty
// field does not.
bool haImporti(const TipoRiga &riga)
{
    for (int ncd : {ERI::CD_AMOUNTIMPONIBILE, ERI::CD_AMOUNTNONIMPONIBILE, ERI::CD_AMOUNTESENTE,
                    ERI::CD_AMOUNTNONESPOSTO}) {
        if (!riga.CampoDatiGet(ncd).isEmpty())
            return true;
    }
    return false;
}

} // namespace

// spesometro is built with a reference to parametri before the body sets the limit to zero.
Spesometro2012_InvioTelematico::Spesometro2012_InvioTelematico(ContBase *conta,
                                                               const DatiContribuente &datiContribuente)
    : conta(conta)
    , spesometro(conta, datiContribuente, parametri)
{
    // The file lists every operation with invoice, whatever its amount.
    parametri.limiteImportoConFattura.SetToZero();
}

Spesometro2012_InvioTelematico::~Spesometro2012_InvioTelematico() = default;

QString Spesometro2012_InvioTelematico::GetClassId() const
{
    return QStringLiteral("REPORTIVAITALIA_SPESOMETRO2012_INVIOTELEMATICO");
}

QString Spesometro2012_InvioTelematico::GetClassName() const
{
    return QStringLiteral("ReportIvaItalia - Spesometro 2012 Invio telematico");
}

// Puts the results of a run back to their starting state, so that one object can generate more
// than once. Without it module numbers would go on from the previous file and its messages would
// appear again. The state inside spesometro is not touched here.
void Spesometro2012_InvioTelematico::InitValues()
{
    errori = false;
    campiNonScrivibili = false;
    listaErrori.clear();
    righe.clear();
    contatoreRecordB = contatoreRecordC = contatoreRecordD = contatoreRecordE = 0;
    contatoreDF = contatoreFE = contatoreFERiepilogo = contatoreFN = contatoreFR = 0;
    contatoreFRRiepilogo = contatoreNE = contatoreNR = contatoreSE = 0;
}

const DatiContribuente &Spesometro2012_InvioTelematico::GetDatiContribuente() const
{
    return spesometro.GetDatiContribuente();
}

// ---- messages and values

void Spesometro2012_InvioTelematico::AggiungiErrore(const TextDef &messaggio, const QString &extra)
{
    // The message belongs to no table row, hence the null table and the row -1. Adding it sets
    // errori but stops nothing: the record being written goes on, so one run can gather many
    // messages.
    ZelCartella *documento = conta ? conta->GetZelCartella() : nullptr;
    listaErrori.append(TipoMessaggio(messaggio, extra, documento, nullptr, -1, 0));
    errori = true;
}

// Like AggiungiErrore, but ties the message to the row of the accounts table whose column ncdConto
// holds codice. The code is also the message's first argument.
void Spesometro2012_InvioTelematico::AggiungiErroreCodice(ReportIvaItaliaMsg::TextId id, const QString &codice,
                                                         const QString &extra, int ncdConto)
{
    ZelCartella *documento = conta ? conta->GetZelCartella() : nullptr;
    ZDTabDati *conti = documento ? documento->GetTabDati(quint32(ContBase::TAB_CONTI)) : nullptr;
    qint64 nr = -1;
    if (conti && !codice.isEmpty()) {
        // The index is built anew for this one message. An empty code is not searched for, and
        // whatever a failed search leaves in nr, the message then carries -1.
        const FastGetNrRiga indice(conti->GetRigaList(), ncdConto);
        if (!indice.GetNrRiga(ncdConto, codice, nr))
            nr = -1;
    }
    ReportIvaItaliaMsg messaggio(id);
    messaggio.addArg(codice);
    listaErrori.append(TipoMessaggio(messaggio, extra, documento, conti, nr, ncdConto));
    errori = true;
}

// Reports the row by its document number. The result 0 has the same meaning as that of a section
// writer: no pairs written.
int Spesometro2012_InvioTelematico::RigaNonInclusa(const TipoRiga &riga)
{
    AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errRigaNonInclusa),
                   QStringLiteral("Doc ") + NumeroDocumento(riga));
    return 0;
}

QString Spesometro2012_InvioTelematico::TestoModulo(const QString &quadro) const
{
    // Reads the counter of the D record being written, which RecordTipoD_AggiungiRecord has raised
    // beforehand: during the third record this gives "Quadro FE Modulo 3".
    return QStringLiteral("Quadro ") + quadro + QStringLiteral(" Modulo ") + QString::number(contatoreRecordD);
}

QString Spesometro2012_InvioTelematico::TestoDocumento(const QString &quadro, const QString &documento) const
{
    return TestoModulo(quadro) + QStringLiteral(" Doc ") + documento;
}

QString Spesometro2012_InvioTelematico::NumeroDocumento(const TipoRiga &riga)
{
    // A value that counts as blank for the list code is turned into a really empty text, so that
    // callers need to test for one case.
    const QString doc = riga.CampoDatiGet(RCF::NCD_DOC);
    return RCF::IsValoreVuoto(doc) ? QString() : doc;
}

// 5 March 2012 becomes "05032012". A date that cannot be read becomes an empty text, which the
// zero fill of the date fields in record B then turns into "00000000".
QString Spesometro2012_InvioTelematico::DataCampo(const QString &data)
{
    const QDate date = CDate::ToQDate(data);
    return date.isValid() ? date.toString(QStringLiteral("ddMMyyyy")) : QString();
}

// The sign is turned on the decimal text, before the conversion to a whole number. The result has
// no grouping or padding; that is left to the field formatter.
QString Spesometro2012_InvioTelematico::ImportoIntero(const QString &importo, bool inverti)
{
    CStringW testo(importo);
    if (inverti)
        testo.ImportoInvertiSegno();
    return QString::number(testo.ConvToli());
}

// Finds the one amount that stands for the row. CD_AMOUNTNONESPOSTO wins over the other three:
// with "122" there and "100" in CD_AMOUNTIMPONIBILE the result is "122" and the flag true.
// Otherwise the first non-empty column counts, in the order of the loop. The flag is written in
// both cases, unless its pointer is null.
QString Spesometro2012_InvioTelematico::ImportoRiga(const TipoRiga &riga, bool *nonEsposto)
{
    const QString nonEspostoTesto = riga.CampoDatiGet(ERI::CD_AMOUNTNONESPOSTO);
    if (nonEsposto)
        *nonEsposto = !nonEspostoTesto.isEmpty();
    if (!nonEspostoTesto.isEmpty())
        return nonEspostoTesto;
    for (int ncd : {ERI::CD_AMOUNTIMPONIBILE, ERI::CD_AMOUNTNONIMPONIBILE, ERI::CD_AMOUNTESENTE}) {
        const QString testo = riga.CampoDatiGet(ncd);
        if (!testo.isEmpty())
            return testo;
    }
    return QString();
}

// An account that is not in the map gives a pair of empty texts, and no entry is added.
QPair<QString, QString> Spesometro2012_InvioTelematico::DatiFiscaliConto(const QString &conto) const
{
    return spesometro.datiFiscali.value(conto);
}

// For an unknown account the country is empty as well, and QuadroRiga treats an empty country as
// Italy.
QPair<QString, QString> Spesometro2012_InvioTelematico::NominativoConto(const QString &conto) const
{
    return spesometro.nominativi.value(conto);
}

// Gives back exactly length characters, whatever the value, because the records are cut by
// position. Alignment 1 puts the fill on the left, other values on the right: 7 in width 3 with
// "0" and alignment 1 becomes "007". An empty value becomes a field of fill characters. Problems
// are reported, yet the field is still returned, so the record keeps its width and the remaining
// fields are checked too.
QString Spesometro2012_InvioTelematico::FormattaCampo(const QString &caption, const QString &value, int length,
                                                      QChar fill, int alignment)
{
    if (length < 1)
        return QString();
    QString testo = value.trimmed();
    // The text is cut at its right end, after the outer blanks are gone; a text of exactly length
    // characters passes without a message. The message shows the untrimmed value next to the
    // shortened one.
    if (testo.length() > length) {
        testo.truncate(length);
        ReportIvaItaliaMsg messaggio(ReportIvaItaliaMsg::errContenutoCampoLungo);
        messaggio.addArg(caption).addArg(value).addArg(testo);
        AggiungiErrore(messaggio, QString());
    }
    // The file holds one byte per character (ISO 8859-1) in records of a
    // fixed length: a letter outside it would become '?' and a line break
    // or a tab would break the record. Neither is written.
    const bool rappresentabile = std::all_of(testo.cbegin(), testo.cend(), [](QChar c) {
        // Accepts 0x20 to 0x7E and 0xA0 to 0xFF. "È" (0xC8) passes, the euro sign (0x20AC) does
        // not. The text is already trimmed and cut here, so a tab at its end or a character beyond
        // the cut is not reported.
        return c.unicode() >= 0x20 && c.unicode() <= 0xFF && !(c.unicode() >= 0x7F && c.unicode() < 0xA0);
    });
    // Unlike the other messages this one also raises campiNonScrivibili, which makes GeneraFile
    // write nothing.
    if (!rappresentabile) {
        campiNonScrivibili = true;
        ReportIvaItaliaMsg messaggio(ReportIvaItaliaMsg::errContenutoCampoNonValido);
        messaggio.addArg(caption).addArg(testo);
        AggiungiErrore(messaggio, QString());
    }
    return alignment == 1 ? testo.rightJustified(length, fill) : testo.leftJustified(length, fill);
}

// Writes one pair of the D record: section (2), row number (3), field code and a value of 16.
// RecordTipoD_AggiungiRecord counts 24 characters per pair, so campo must have three characters;
// neither it nor quadro is padded here.
void Spesometro2012_InvioTelematico::ScriviCoppia(QTextStream &stream, const QString &quadro, int nrRiga,
                                                  const char *campo, const QString &caption, const QString &valore,
                                                  QChar fill, int alignment)
{
    stream << quadro << FormattaCampo(QStringLiteral("Progressivo righi"), QString::number(nrRiga), 3,
                                      QLatin1Char('0'), 1)
           << QLatin1String(campo) << FormattaCampo(caption, valore, 16, fill, alignment);
}

// Writes the first 89 characters of records B, D and E: 1 + 16 + 8 + 3 + 25 + 20 + 16. The fillers
// at the ends of those records are computed from this width.
void Spesometro2012_InvioTelematico::ScriviIntestazione(QTextStream &stream, QChar tipo, int modulo,
                                                        const QString &extraCodice)
{
    const DatiContribuente &dati = GetDatiContribuente();
    stream << tipo;
    // Checked at every call, so a wrong code gives one message for each B, D and E record. It is
    // written all the same.
    const ReportIvaItaliaMsg::TextId esito = DatiContribuente::ControlloCodiceFiscale(dati.codiceFiscale);
    if (esito != ReportIvaItaliaMsg::CODICEFISCALE_VALIDO)
        AggiungiErrore(ReportIvaItaliaMsg(esito).addArg(dati.codiceFiscale), extraCodice);
    stream << FormattaCampo(QStringLiteral("Codice fiscale soggetto obbligato"), dati.codiceFiscale, 16,
                            QLatin1Char(' '), 0)
           << FormattaCampo(QStringLiteral("Progressivo modulo"), QString::number(modulo), 8, QLatin1Char('0'), 1)
           << blanks(3) << blanks(25) << blanks(20) << blanks(16);
}

// ---- the file

bool Spesometro2012_InvioTelematico::GeneraFile(QTextStream &stream)
{
    // Must come first: the counters and flags read below have to belong to this run alone.
    InitValues();
    // Both lists are gathered again after the journal: the last run's
    // list, kept through the journal's rebuild, would only add to its
    // highest point.
    spesometro.listaRighe.clear();
    // Without accounts there is nothing to gather. The run fails through errori alone, with no
    // message in the list.
    if (!conta) {
        errori = true;
        return false;
    }
    // Nothing is written from a journal that could not be computed: the
    // file would claim that there were no operations.
    if (!spesometro.GetElencoRegistrazioni().Calcola()) {
        AggiungiErrore(DoppiaMsg(DoppiaMsg::RICALCOLOINTERRROTTO), QString());
        return false;
    }

    // The D records first: records B and E read the section counters they
    // fill, but come before them in the file. They are kept as the file's
    // bytes, one per character: a field the file cannot hold gives no file
    // at all (below), so every character kept is one the file holds.
    QTextCodec *latin1 = QTextCodec::codecForName("ISO-8859-1");
    QByteArray bufferD;
    {
        // The inner block ends the stream and the device before bufferD is read; the flush moves
        // what the stream still holds into the buffer.
        QBuffer deviceD(&bufferD);
        deviceD.open(QIODevice::WriteOnly);
        QTextStream streamD(&deviceD);
        streamD.setCodec(latin1);
        RecordTipoD(streamD, QLatin1String(ReportIvaItalia::TIPOLOGIA_CLIENTE));
        RecordTipoD(streamD, QLatin1String(ReportIvaItalia::TIPOLOGIA_FORNITORE));
        streamD.flush();
    }

    // Built after the D records, because the section flags in record B depend on their counters.
    // Messages therefore appear in the order D, A, B, E, not in the order of the file.
    QString testa;
    {
        QTextStream streamTesta(&testa, QIODevice::WriteOnly);
        RecordTipoA(streamTesta);
        RecordTipoB(streamTesta);
        streamTesta.flush();
    }
    QString coda;
    {
        QTextStream streamCoda(&coda, QIODevice::WriteOnly);
        // E has to precede Z, which prints the number of E records along with the others.
        RecordTipoE(streamCoda);
        RecordTipoZ(streamCoda);
        streamCoda.flush();
    }
    // A field the file cannot hold as it is gives no file at all, as a
    // journal that could not be computed: its messages say which.
    if (!campiNonScrivibili) {
        // One byte per character, so that every record keeps its 1,900
        // bytes whatever the names hold. The D records go out a slice at a
        // time: the whole of them at once would be converted in one piece,
        // twice the size of the file again.
        stream.setCodec(latin1);
        stream << testa;
        // Slices of 65,536 bytes, the last one shorter: 100 D records are 190,000 bytes and go out
        // as 65,536, 65,536 and 58,928. A slice may end in the middle of a record, since one byte
        // is one character and nothing is inserted between slices.
        constexpr int kFetta = 1 << 16;
        for (int at = 0; at < bufferD.size(); at += kFetta)
            stream << QLatin1String(bufferD.constData() + at, qMin(kFetta, bufferD.size() - at));
        stream << coda;
        stream.flush();
    }

    // The journal table shows the rows of both lists after the run.
    if (ZDTabDati *tabella = spesometro.GetElencoRegistrazioni().GetTabDati()) {
        RigaList copie;
        copie.reserve(righe.count());
        for (qint64 i = 0; i < righe.count(); ++i)
            copie.AddRiga(righe.at(i), true);
        // The exchange of the rows and the request to rebuild the keys stand between the two
        // notifications, so that views are told before the old rows go and after the new ones are
        // in place.
        tabella->NotifyViewBeginResetTable();
        tabella->SetRighe(copie);
        tabella->ChiaviDaRicostruire();
        tabella->NotifyViewEndResetTable();
    }
    // False does not mean that no file was written: a shortened field, for example, sets errori
    // while the records still go out.
    return !errori;
}

// Writes the opening record, whose widths add up to the 1,897 characters before FINE_RECORD. It
// raises no counter, and record Z holds no count for it.
bool Spesometro2012_InvioTelematico::RecordTipoA(QTextStream &stream)
{
    const DatiContribuente &dati = GetDatiContribuente();
    QString cf;
    // The first code that is not blank wins: intermediary, then the person bound to report, then
    // the taxpayer. If all are blank, cf stays empty and goes through the check as such.
    for (const QString &candidato : {dati.cfIntermediario, dati.cfSoggettoTenuto, dati.codiceFiscale}) {
        if (!candidato.trimmed().isEmpty()) {
            cf = candidato.trimmed();
            break;
        }
    }
    stream << QLatin1Char('A') << blanks(14) << QLatin1String("NSP00")
           << FormattaCampo(QStringLiteral("Tipo fornitore"), dati.tipoFornitore, 2, QLatin1Char('0'), 1);
    const ReportIvaItaliaMsg::TextId esito = DatiContribuente::ControlloCodiceFiscale(cf);
    if (esito != ReportIvaItaliaMsg::CODICEFISCALE_VALIDO)
        AggiungiErrore(ReportIvaItaliaMsg(esito).addArg(cf), QStringLiteral("Codice fiscale fornitore"));
    stream << FormattaCampo(QStringLiteral("Codice fiscale fornitore"), cf, 16, QLatin1Char(' '), 0) << blanks(483)
           << zeros(4) << zeros(4) << blanks(100) << blanks(1068) << blanks(200) << FINE_RECORD;
    return true;
}

// Writes the record about the taxpayer. Each optional group has two branches, one with data and
// one with filler, and both must have the same width, or the fields after them would move. The
// order of the fields is the layout itself.
bool Spesometro2012_InvioTelematico::RecordTipoB(QTextStream &stream)
{
    const DatiContribuente &dati = GetDatiContribuente();
    const QChar zero = QLatin1Char('0');
    const QChar blank = QLatin1Char(' ');
    // Raised here because record Z, written later, prints it.
    ++contatoreRecordB;
    ScriviIntestazione(stream, QLatin1Char('B'), 1,
                       QStringLiteral("Codice fiscale soggetto obbligato (cui si riferisce la comunicazione)"));
    ReportIvaItaliaMsg::TextId esito = ReportIvaItaliaMsg::CODICEFISCALE_VALIDO;

    // One position per kind of sending, with a single 1: kind 0 gives "100", kind 1 "010", kind 2
    // "001".
    for (int tipo = 0; tipo < 3; ++tipo)
        stream << (dati.tipologiaInvio == tipo ? QLatin1Char('1') : zero);
    // 17 + 6 characters in both branches. A first sending, kind 0, refers to no earlier protocol
    // and gets zeros.
    if (dati.tipologiaInvio != 0) {
        stream << FormattaCampo(QStringLiteral("Protocollo della comunicazione da sostituire/annullare"),
                                dati.protocolloDaSostituire, 17, zero, 1)
               << FormattaCampo(QStringLiteral("Protocollo documento da sostituire/annullare"),
                                dati.protocolloDocumento, 6, zero, 1);
    } else {
        stream << zeros(17) << zeros(6);
    }

    // 5 + 7 + 2 = 14 characters. With rows in FE and NE alone this gives "01000", "1010000" and
    // "01". The flags are right only because the D records have been built already. For kind 2 the
    // 14 positions are zeros.
    if (dati.tipologiaInvio != 2) {
        const auto flag = [](bool presente) { return presente ? QLatin1Char('1') : QLatin1Char('0'); };
        stream << QLatin1String("01000") << flag(contatoreFE > 0 || contatoreFERiepilogo > 0)
               << flag(contatoreFR > 0 || contatoreFRRiepilogo > 0) << flag(contatoreNE > 0) << flag(contatoreNR > 0)
               << flag(contatoreDF > 0) << flag(contatoreFN > 0) << flag(contatoreSE > 0) << QLatin1String("01");
    } else {
        stream << zeros(14);
    }

    esito = DatiContribuente::ControlloPartitaIva(dati.partitaIva);
    if (esito != ReportIvaItaliaMsg::PARTITAIVA_VALIDA)
        AggiungiErrore(ReportIvaItaliaMsg(esito).addArg(dati.partitaIva),
                       QStringLiteral("Partita IVA del soggetto cui si riferisce la comunicazione"));
    stream << FormattaCampo(QStringLiteral("Partita IVA"), dati.partitaIva, 11, zero, 0);

    // Dots and dashes between the digits of the activity code go.
    static const QRegularExpression nonCifre(QStringLiteral("[^0-9\\s]"));
    // "47.11-10" becomes "471110". Blanks inside the code survive the pattern and reach the check;
    // the message shows the code as it is after the removal.
    const QString attivita = QString(dati.codiceAttivita).remove(nonCifre);
    const ReportIvaItaliaMsg::TextId esitoAttivita = DatiContribuente::ControlloCodiceAttivita(attivita);
    if (esitoAttivita != ReportIvaItaliaMsg::CODICEATTIVITA_VALIDO)
        AggiungiErrore(ReportIvaItaliaMsg(esitoAttivita).addArg(attivita), QString());
    stream << FormattaCampo(QStringLiteral("Codice attività"), attivita, 6, blank, 0)
           << FormattaCampo(QStringLiteral("Telefono"), dati.telefono, 12, blank, 0)
           << FormattaCampo(QStringLiteral("Fax"), dati.fax, 12, blank, 0)
           << FormattaCampo(QStringLiteral("Indirizzo posta elettronica"), dati.email, 50, blank, 0);

    // A person (type 1) fills the first 95 characters and leaves the 60 of the company name blank;
    // otherwise it is the reverse. Both ways take 155 characters.
    if (dati.tipoContribuente == 1) {
        stream << FormattaCampo(QStringLiteral("Cognome"), dati.cognome, 24, blank, 0)
               << FormattaCampo(QStringLiteral("Nome"), dati.nome, 20, blank, 0)
               << FormattaCampo(QStringLiteral("Sesso"), dati.sesso, 1, blank, 0)
               << FormattaCampo(QStringLiteral("Data di nascita"), DataCampo(dati.dataNascita), 8, zero, 1)
               << FormattaCampo(QStringLiteral("Comune o stato estero di nascita"), dati.comuneNascita, 40, blank, 0)
               << FormattaCampo(QStringLiteral("Provincia nascita"), dati.provinciaNascita, 2, blank, 0)
               << blanks(60);
    } else {
        stream << blanks(24) << blanks(20) << blanks(1) << zeros(8) << blanks(40) << blanks(2)
               << FormattaCampo(QStringLiteral("Denominazione società"), dati.societa, 60, blank, 0);
    }

    // 2012 is the first year accepted. A text that is no number is caught by the flag. The year is
    // written in either case, with zeros on its left if it is short.
    bool numero = false;
    const uint anno = dati.annoRiferimento.toUInt(&numero);
    if (!numero || anno <= 2011)
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errAnnoRiferimentoNonValido).addArg(dati.annoRiferimento),
                       QString());
    stream << FormattaCampo(QStringLiteral("Anno di riferimento"), dati.annoRiferimento, 4, zero, 1) << blanks(2);

    // Filled only for someone other than the taxpayer. The two codes are compared without outer
    // blanks, so a stray blank does not make two persons of one. The group takes 34 + 155 = 189
    // characters, with data or without.
    const QString cfTenuto = dati.cfSoggettoTenuto.trimmed();
    if (!cfTenuto.isEmpty() && cfTenuto != dati.codiceFiscale.trimmed()) {
        esito = DatiContribuente::ControlloCodiceFiscale(dati.cfSoggettoTenuto);
        if (esito != ReportIvaItaliaMsg::CODICEFISCALE_VALIDO)
            AggiungiErrore(ReportIvaItaliaMsg(esito).addArg(dati.cfSoggettoTenuto),
                           QStringLiteral("Codice fiscale soggetto tenuto alla comunicazione"));
        stream << FormattaCampo(QStringLiteral("Codice fiscale soggetto tenuto alla comunicazione"),
                                dati.cfSoggettoTenuto, 16, blank, 0)
               << FormattaCampo(QStringLiteral("Codice carica soggetto tenuto alla comunicazione"),
                                dati.codiceCaricaSoggettoTenuto, 2, zero, 1)
               << FormattaCampo(QStringLiteral("Data inizio procedura"),
                                DataCampo(dati.dataInizioProceduraSoggettoTenuto), 8, zero, 1)
               << FormattaCampo(QStringLiteral("Data fine procedura"), DataCampo(dati.dataFineProceduraSoggettoTenuto),
                                8, zero, 1);
        // The same division between person and company as for the taxpayer, with the same widths.
        if (dati.tipoContribuenteSoggettoTenuto == 1) {
            stream << FormattaCampo(QStringLiteral("Cognome soggetto tenuto alla comunicazione"),
                                    dati.cognomeSoggettoTenuto, 24, blank, 0)
                   << FormattaCampo(QStringLiteral("Nome soggetto tenuto alla comunicazione"), dati.nomeSoggettoTenuto,
                                    20, blank, 0)
                   << FormattaCampo(QStringLiteral("Sesso soggetto tenuto alla comunicazione"),
                                    dati.sessoSoggettoTenuto, 1, blank, 0)
                   << FormattaCampo(QStringLiteral("Data nascita soggetto tenuto alla comunicazione"),
                                    DataCampo(dati.dataNascitaSoggettoTenuto), 8, zero, 1)
                   << FormattaCampo(
                          QStringLiteral("Comune o stato estero di nascita soggetto tenuto alla comunicazione"),
                          dati.comuneNascitaSoggettoTenuto, 40, blank, 0)
                   << FormattaCampo(QStringLiteral("Provincia (sigla) del comune di nascita soggetto tenuto alla "
                                                   "comunicazione"),
                                    dati.provinciaNascitaSoggettoTenuto, 2, blank, 0)
                   << blanks(60);
        } else {
            stream << blanks(24) << blanks(20) << blanks(1) << zeros(8) << blanks(40) << blanks(2)
                   << FormattaCampo(QStringLiteral("Denominazione società soggetto tenuto alla comunicazione"),
                                    dati.societaSoggettoTenuto, 60, blank, 0);
        }
    } else {
        stream << blanks(16) << zeros(2) << zeros(8) << zeros(8) << blanks(24) << blanks(20) << blanks(1) << zeros(8)
               << blanks(40) << blanks(2) << blanks(60);
    }

    // One of the three signs is enough to fill the group, and then its tax code is checked and its
    // date required, even if only the register number was entered. Both branches take 16 + 5 + 1 +
    // 1 + 8 = 31 characters.
    if (dati.tipoFornitore == DatiContribuente::TIPOFORNITORE_INTERMEDIARIO || !dati.cfIntermediario.isEmpty()
        || !dati.noIscrizioneAlbo.isEmpty()) {
        esito = DatiContribuente::ControlloCodiceFiscale(dati.cfIntermediario);
        if (esito != ReportIvaItaliaMsg::CODICEFISCALE_VALIDO)
            AggiungiErrore(ReportIvaItaliaMsg(esito).addArg(dati.cfIntermediario),
                           QStringLiteral("Codice fiscale intermediario"));
        stream << FormattaCampo(QStringLiteral("Codice fiscale intermediario"), dati.cfIntermediario, 16, blank, 0)
               << FormattaCampo(QStringLiteral("Numero di iscrizione all'albo del CAF"), dati.noIscrizioneAlbo, 5,
                                zero, 1)
               << FormattaCampo(QStringLiteral("Impegno trasmissione"), dati.impegnoTrasmissione, 1, zero, 1)
               << blanks(1);
        if (dati.dataImpegno.isEmpty())
            AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errDataImpegnoObbligatoria), QString());
        stream << FormattaCampo(QStringLiteral("Data dell'impegno"), DataCampo(dati.dataImpegno), 8, zero, 1);
    } else {
        stream << blanks(16) << zeros(5) << zeros(1) << blanks(1) << zeros(8);
    }

    // The fields above take 601 characters; with these 1,296 the record reaches 1,897.
    stream << blanks(1258) << blanks(20) << blanks(18) << FINE_RECORD;
    return true;
}

// Writes the control totals per section, so it has to run after both calls of RecordTipoD.
bool Spesometro2012_InvioTelematico::RecordTipoE(QTextStream &stream)
{
    ++contatoreRecordE;
    ScriviIntestazione(stream, QLatin1Char('E'), 1, QStringLiteral("Codice fiscale soggetto obbligato"));

    // The counters are copied when this array is built. Codes are eight characters and are written
    // without padding, so a new one must have that length too.
    const struct
    {
        const char *codice;
        qint32 contatore;
        const char *caption;
    } coppie[] = {
        {"TA004001", contatoreFE, "Numero controllo campo D FE"},
        {"TA004002", contatoreFERiepilogo, "Numero controllo campo D FE Riepilogativi"},
        {"TA005001", contatoreFR, "Numero controllo campo D FR"},
        {"TA005002", contatoreFRRiepilogo, "Numero controllo campo D FR Riepilogativi"},
        {"TA006001", contatoreNE, "Numero controllo campo D NE"},
        {"TA007001", contatoreNR, "Numero controllo campo D NR"},
        {"TA008001", contatoreDF, "Numero controllo campo D DF"},
        {"TA009001", contatoreFN, "Numero controllo campo D FN"},
        {"TA010001", contatoreSE, "Numero controllo campo D SE"},
    };
    // Nine pairs of 8 + 16 characters make 216. Numbers stand at the right end of the field after
    // blanks, not zeros: 12 is 14 blanks and "12".
    for (const auto &coppia : coppie) {
        stream << QLatin1String(coppia.codice)
               << FormattaCampo(QLatin1String(coppia.caption), QString::number(coppia.contatore), 16,
                                QLatin1Char(' '), 1);
    }
    // 1,584 is the rest of the 1,800 characters of the pair area, 1,800 - 216. A tenth pair would
    // have to take 24 from it.
    stream << blanks(1584) << blanks(8) << FINE_RECORD;
    return true;
}

// Closes the file with the record counts, so it must follow all the other records. The widths are
// 1 + 14 + 4 x 9 + 1,846 = 1,897.
bool Spesometro2012_InvioTelematico::RecordTipoZ(QTextStream &stream)
{
    const QChar zero = QLatin1Char('0');
    stream << QLatin1Char('Z') << blanks(14)
           << FormattaCampo(QStringLiteral("Numero record di tipo B"), QString::number(contatoreRecordB), 9, zero, 1)
           << FormattaCampo(QStringLiteral("Numero record di tipo C"), QString::number(contatoreRecordC), 9, zero, 1)
           << FormattaCampo(QStringLiteral("Numero record di tipo D"), QString::number(contatoreRecordD), 9, zero, 1)
           << FormattaCampo(QStringLiteral("Numero record di tipo E"), QString::number(contatoreRecordE), 9, zero, 1)
           << blanks(1846) << FINE_RECORD;
    return true;
}

// ---- the D records

bool Spesometro2012_InvioTelematico::RecordTipoD(QTextStream &stream, const QString &tipologia)
{
    // AggiornaDati reads the list to gather from tipologia, so this is set first. The sections
    // must be written before the next call for the other list, because nominativi is cleared then
    // and QuadroRiga would no longer find the countries.
    spesometro.tipologia = tipologia;
    spesometro.AggiornaDati();
    const RigaList &lista = spesometro.listaRighe;
    // righe grows over both calls and takes the rows that no section will write as well; it is
    // what the journal table shows at the end.
    righe.reserve(righe.count() + lista.count());
    for (qint64 i = 0; i < lista.count(); ++i)
        righe.AddRiga(lista.at(i), true);
    for (const QString &quadro : quadriDellaLista(tipologia))
        RecordTipoD_AggiungiQuadro(stream, quadro);
    return true;
}

// Chooses the section of a row from the customer's or supplier's country, the sign of the
// operation and the register. An empty result means no section. passo is the section now being
// gathered; it influences the messages and the San Marino case, so that a row tested in several
// passes is reported in just one of them.
QString Spesometro2012_InvioTelematico::QuadroRiga(const TipoRiga &riga, const QString &passo)
{
    const QString paese = NominativoConto(riga.CampoDatiGet(ERI::CD_ACCOUNTCUSTOMER)).second;
    const bool nota = !riga.CampoDatiGet(JB::JCVatCodWithMinus).isEmpty();
    const bool acquisti = riga.CampoDatiGet(ERI::CD_REGISTRO) == QLatin1String(ReportIvaItalia::REGISTRO_ACQUISTI);
    const QString doc = QStringLiteral("Doc ") + NumeroDocumento(riga);
    // Italian rows: a VAT code starting with "C" gives DF before anything else is looked at.
    // Otherwise two letters are joined, N for a variation note or F, then R for the purchase
    // register or E: a note on a sale is NE, a purchase invoice FR.
    if (paese.isEmpty()) {
        if (riga.CampoDatiGet(JB::JCVatCodWithoutSign).startsWith(QLatin1Char('C')))
            return QStringLiteral("DF");
        return QString(nota ? QLatin1Char('N') : QLatin1Char('F')) + (acquisti ? QLatin1Char('R') : QLatin1Char('E'));
    }
    // In the earlier passes of the supplier list such a purchase still gives SE below, which
    // belongs to that list, so it is not reported there as left out.
    if (passo == QLatin1String("SE") && paese == QLatin1String(ReportIvaItalia::SPESOMETRO_CODICENAZIONE_SANMARINO)) {
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errAcquistiSanMarino), doc);
        return QString();
    }
    if (!nota)
        return acquisti ? QStringLiteral("SE") : QStringLiteral("FN");
    // Foreign variation notes have no section. Each list has exactly one of FN and SE, so the
    // message comes once per list.
    if (passo == QLatin1String("FN") || passo == QLatin1String("SE"))
        AggiungiErrore(ReportIvaItaliaMsg(ReportIvaItaliaMsg::errNoteVariazioneQuadriFN_SE), doc);
    return QString();
}

// Goes through the whole list once for this section and passes its rows on in groups of up to six.
// Rows keep the order of the list.
bool Spesometro2012_InvioTelematico::RecordTipoD_AggiungiQuadro(QTextStream &stream, const QString &quadro)
{
    // The first pass over a list also reports, once per row, what no pass
    // of the list will write: rows without amounts and rows of another
    // list's sections.
    const QStringList quadriLista = quadriDellaLista(spesometro.tipologia);
    const bool primoPasso = !quadriLista.isEmpty() && quadriLista.first() == quadro;

    RigaList modulo;
    int righeModulo = 0;
    const RigaList &lista = spesometro.listaRighe;
    for (qint64 i = 0; i < lista.count(); ++i) {
        const TipoRiga &riga = lista.at(i);
        // Rows with a group value are not operations to be written and are passed over without a
        // message.
        if (!riga.CampoDatiGet(JB::JCGroup).isEmpty())
            continue;
        if (!haImporti(riga)) {
            if (primoPasso)
                RigaNonInclusa(riga);
            continue;
        }
        const QString quadroRiga = QuadroRiga(riga, quadro);
        // An Italian supplier row whose VAT code starts with "C" gives DF, which the supplier list
        // does not have: it is reported here in the FR pass and written in none.
        if (primoPasso && !quadroRiga.isEmpty() && !quadriLista.contains(quadroRiga))
            RigaNonInclusa(riga);
        if (quadroRiga != quadro)
            continue;
        // The full module is written when the seventh row arrives, not with the sixth, so no empty
        // module can follow: 14 rows give modules of 6, 6 and 2, and 12 rows give two.
        if (righeModulo > 5) {
            RecordTipoD_AggiungiRecord(stream, quadro, modulo);
            modulo.clear();
            righeModulo = 0;
        }
        modulo.AddRiga(riga, true);
        ++righeModulo;
    }
    // The last module, full or not, is still waiting here. A section without rows writes no
    // record.
    if (righeModulo > 0)
        RecordTipoD_AggiungiRecord(stream, quadro, modulo);
    return true;
}

bool Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord(QTextStream &stream, const QString &quadro,
                                                                RigaList &righeModulo)
{
    // Raised before anything is written, because the number is both the module number in the
    // header and the one that TestoModulo puts in messages. It runs on through all the sections of
    // both lists.
    ++contatoreRecordD;
    ScriviIntestazione(stream, QLatin1Char('D'), contatoreRecordD, QStringLiteral("Codice fiscale soggetto obbligato"));

    using Scrittore = int (Spesometro2012_InvioTelematico::*)(QTextStream &, TipoRiga &, int);
    // The writers share one signature and return the number of pairs they wrote. For an unknown
    // section the pointer stays null and the record gets an empty pair area.
    Scrittore scrittore = nullptr;
    if (quadro == QLatin1String("FE"))
        scrittore = &Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_FE;
    else if (quadro == QLatin1String("FR"))
        scrittore = &Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_FR;
    else if (quadro == QLatin1String("NE"))
        scrittore = &Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_NE;
    else if (quadro == QLatin1String("NR"))
        scrittore = &Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_NR;
    else if (quadro == QLatin1String("DF"))
        scrittore = &Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_DF;
    else if (quadro == QLatin1String("FN"))
        scrittore = &Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_FN;
    else if (quadro == QLatin1String("SE"))
        scrittore = &Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_SE;

    int coppie = 0;
    if (scrittore) {
        for (qint64 i = 0; i < righeModulo.count(); ++i) {
            // The writer takes a non-const reference, so it works on this local row and not on the
            // element of the module. Row numbers start again from 1 in each module.
            TipoRiga riga = righeModulo.at(i);
            coppie += (this->*scrittore)(stream, riga, int(i) + 1);
        }
    }
    // Fills the pair area up to 1,800 characters: 20 pairs leave 1,800 - 480 = 1,320 blanks. There
    // is room for 75 pairs, so six rows may have 12 each; with more than 75 blanks() would give
    // nothing and the record would become too long. 89 + 1,800 + 8 is again 1,897.
    stream << blanks(1800 - 24 * coppie) << blanks(8) << FINE_RECORD;
    return true;
}
