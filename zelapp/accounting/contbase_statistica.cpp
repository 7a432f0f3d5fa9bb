// The accounting lines of the file information: the base data, the counts
// and digests of the account tables, the transactions, VAT codes and rates,
// and the state of the transaction lock. The digests of balances and
// openings let two copies of a set of books be compared at a glance.
#include "zelapp/accounting/contbase.h"

#include "base/common/domandautente.h"
#include "base/data/tiporiga.h"
#include "base/document/appextention.h"
#include "base/document/structfaistatistica.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "system/cdate.h"
#include "system/cprogrversion.h"
#include "system/cstringconversione.h"
#include "system/tipofile.h"
#include "zelapp/texts/contatext.h"

#include <QCryptographicHash>

namespace {

// A digest shown in a fixed width: books without balances show blanks.
QString larghezzaFissa(const QString &digest)
{
    // The last argument turns on cutting as well as padding, so the result has exactly 32
    // characters whatever length comes in.
    return digest.leftJustified(32, QLatin1Char(' '), true);
}

} // namespace

// Settles the recalculation first and lists the base data afterwards, so the lines describe the
// books as they stand after it. The flag ricalcolaTutto in stat works both ways: the caller may
// set it beforehand, and the answer to the question replaces it.
void ContBase::FaiStatistica_Inizio(StructFaiStatistica &stat)
{
    // Without the question, the value the caller put in ricalcolaTutto decides alone.
    if (stat.chiediRicalcolo) {
        const int answer = DomandaUtente::Chiedi(
            ContaText(ContaText::STAT_RICALCOLA).translate(m_cartella ? m_cartella->LangCurrent() : nullptr),
            DomandaUtente::Yes | DomandaUtente::No | DomandaUtente::Cancel, DomandaUtente::Yes);
        // Cancel leaves before any section or line is added and keeps ricalcolaTutto as it came
        // in. The method returns nothing, so the caller gets no result that tells a cancelled run
        // from a complete one.
        if (answer == DomandaUtente::Cancel)
            return;
        stat.ricalcolaTutto = answer == DomandaUtente::Yes;
    }
    // This has to run before the first line is written; lines added earlier would show values from
    // before the recalculation.
    if (stat.ricalcolaTutto)
        RicalcolaTutto();

    const DatiBaseConta &d = m_datiBaseConta;
    stat.SetSection(ContaText(ContaText::STAT_BASE_TITOLO));
    stat.AggiungiRiga_Vuota();
    stat.AggiungiRiga_Bold(ContaText(ContaText::STAT_BASE_TITOLO), QString());
    stat.AggiungiRiga_VeroFalso(ContaText(ContaText::STAT_BASE_RICALCOLOCOMPLETO), stat.ricalcolaTutto);
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_DIVISABASE), d.DivisaBase);
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_DATAINIZIO), d.DataInizio.toString(),
                      StructFaiStatistica::ValoreData);
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_DATACHIUSURA), d.DataFine.toString(),
                      StructFaiStatistica::ValoreData);
    stat.AggiungiRiga_VeroFalso(ContaText(ContaText::STAT_BASE_DATAREGOBBLIGATORIA), d.DataRegistrazioneObbligatoria);
    stat.AggiungiRiga_VeroFalso(ContaText(ContaText::STAT_BASE_SEGNOCCISSEGNOIMPORTO), d.segnoCCisSegnoImporto);
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_FILEANNOPREC), d.NomeFileAnnoPrecedente);
    // Books without VAT skip the account, the rounding and the three cost center settings
    // altogether, instead of listing them empty.
    if (d.ConIva) {
        stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_CONTOIVA), d.ContoIva);
        stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_ROUNGINGVAT), d.RoundingIva.toString());
        stat.AggiungiRiga_li(ContaText(ContaText::STAT_BASE_CC1_VATAMOUNT), d.CC1_RegIva_usaImporto);
        stat.AggiungiRiga_li(ContaText(ContaText::STAT_BASE_CC2_VATAMOUNT), d.CC2_RegIva_usaImporto);
        stat.AggiungiRiga_li(ContaText(ContaText::STAT_BASE_CC3_VATAMOUNT), d.CC3_RegIva_usaImporto);
    }
    // The order of the entries is the order of the lines, and an empty address field still gets
    // its line. A further address field needs one more entry here and no change to the loop.
    const struct {
        ContaText::TextId text;
        const QString &value;
    } address[] = {{ContaText::STAT_BASE_ADDR_COMPANY, d.csAddressCompany},
                   {ContaText::STAT_BASE_ADDR_NAME, d.csAddressName},
                   {ContaText::STAT_BASE_ADDR_STREET1, d.csAddressStreet1},
                   {ContaText::STAT_BASE_ADDR_STREET2, d.csAddressStreet2},
                   {ContaText::STAT_BASE_ADDR_ZIP, d.csAddressZip},
                   {ContaText::STAT_BASE_ADDR_CITY, d.csAddressCity},
                   {ContaText::STAT_BASE_ADDR_REGION, d.csAddressRegion},
                   {ContaText::STAT_BASE_ADDR_COUNTRY, d.csAddressCountry},
                   {ContaText::STAT_BASE_ADDR_WEB, d.csAddressWeb},
                   {ContaText::STAT_BASE_ADDR_EMAIL, d.csAddressEmail},
                   {ContaText::STAT_BASE_ADDR_PHONE, d.csAddressPhone},
                   {ContaText::STAT_BASE_ADDR_FAX, d.csAddressFax},
                   {ContaText::STAT_BASE_ADDR_FISCALNUMBER, d.csAddressFiscalNumber},
                   {ContaText::STAT_BASE_ADDR_VATNUMBER, d.csAddressVatNumber}};
    for (const auto &a : address)
        stat.AggiungiRiga(ContaText(a.text), a.value);
}

// One pass over the rows counts groups and accounts and builds two digests. Each digest is a
// chain: the hash of a row covers the previous hash plus the texts of that row. With balance 100
// on account A and 50 on account B, the first hash covers A and 100, the second covers the first
// hash, B and 50. The order of the rows therefore matters: the same accounts sorted differently
// give another digest.
void ContBase::FaiStatistica_TabConto(StructFaiStatistica &stat, ZDTabDati *table)
{
    if (!table || !m_cartella)
        return;
    m_cartella->FaiStatistica_Tabella(stat, table, ContCampo());
    const bool doppia = IsDoppia();
    qint64 groups = 0;
    qint64 accounts = 0;
    qint64 withOpening = 0;
    qint64 withBalance = 0;
    QString hashOpening;
    QString hashBalance;
    const RigaList *rows = table->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i) {
        const TipoRiga &row = rows->at(i);
        const QString account = row.CampoDatiGet(1011);
        const QString group = row.CampoDatiGet(1010);
        // The group is counted before rows without an account are left, so a row holding both adds
        // to both counts, and a row with a group alone is counted but enters no digest.
        if (!group.isEmpty())
            ++groups;
        if (account.isEmpty())
            continue;
        ++accounts;
        // Income-expense books have no account currency: the class stands
        // in its place, so their digests differ from double-entry ones.
        const QString key = account + group + row.CampoDatiGet(1013)
            + (doppia ? row.CampoDatiGet(1050) : row.CampoDatiGet(1013));
        // The test is on the stored text, not on a number: a field holding 0.00 is not empty and
        // counts as an opening.
        const QString opening = row.CampoDatiGet(1024);
        // Outside double entry the currency amount is forced to empty, so whatever field 1051 may
        // hold there influences neither the count nor the digest. The same is done with field 1052
        // for the balance.
        const QString openingCurrency = doppia ? row.CampoDatiGet(1051) : QString();
        if (!opening.isEmpty() || !openingCurrency.isEmpty()) {
            ++withOpening;
            hashOpening = CStringConversione::HashString(hashOpening + key + opening + openingCurrency,
                                                         QCryptographicHash::Md5);
        }
        // Balances have a chain of their own. A row with an opening but no balance alters the
        // opening digest and leaves this one as it was, which shows which of the two differs
        // between two copies.
        const QString balance = row.CampoDatiGet(1025);
        const QString balanceCurrency = doppia ? row.CampoDatiGet(1052) : QString();
        if (!balance.isEmpty() || !balanceCurrency.isEmpty()) {
            ++withBalance;
            hashBalance = CStringConversione::HashString(hashBalance + key + balance + balanceCurrency,
                                                         QCryptographicHash::Md5);
        }
    }
    // Openings are gathered for whichever table is passed, but listed just for a table of this
    // type; for another one the count and the digest are dropped.
    const bool accountsTable = table->GetTipoDataUnit() == 100;
    stat.AggiungiRiga_li(ContaText(ContaText::STAT_CONTI_NUMGRUPPI), groups);
    stat.AggiungiRiga_li(ContaText(ContaText::STAT_CONTI_NUMCONTI_TOT), accounts);
    stat.AggiungiRiga_li(ContaText(ContaText::STAT_CONTI_NUMCONTI_SALDO), withBalance);
    if (accountsTable)
        stat.AggiungiRiga_li(ContaText(ContaText::STAT_CONTI_NUMCONTI_SALDOAPER), withOpening);
    stat.AggiungiRiga(ContaText(ContaText::STAT_CONTI_HASHSALDO), larghezzaFissa(hashBalance));
    if (accountsTable)
        stat.AggiungiRiga(ContaText(ContaText::STAT_CONTI_HASHSALDOAPER), larghezzaFissa(hashOpening));
}

// Adds the figures of the table, the range of dates and a short state of the lock. The columns
// come from the caller here, while the account tables pass an empty selection.
void ContBase::FaiStatistica_TabMov(StructFaiStatistica &stat, const ContCampo &columns)
{
    if (!m_tabMov || !m_cartella)
        return;
    m_cartella->FaiStatistica_Tabella(stat, m_tabMov, columns);
    stat.AggiungiRiga(ContaText(ContaText::STAT_MOV_DATAMIN), AppExtention::GetDateMin(m_tabMov, 1010, false),
                      StructFaiStatistica::ValoreData);
    stat.AggiungiRiga(ContaText(ContaText::STAT_MOV_DATAMAX), AppExtention::GetDateMax(m_tabMov, 1010),
                      StructFaiStatistica::ValoreData);
    // The check is made anew on each call and its result is kept in this local record, so nothing
    // carries over from an earlier statistic.
    DatiVerificaBlocco check;
    Blocco_VerificaBlocco(check);
    stat.AggiungiRiga_VeroFalso(AppText(AppText::STAT_VARIA_HASHBLOCCOUSED), check.BloccoAttivo);
    // Without an active lock there is no last number, date, amount or progressive hash to report,
    // so the lines end with the one saying that no lock is used.
    if (!check.BloccoAttivo)
        return;
    stat.AggiungiRiga_VeroFalso(AppText(AppText::STAT_VARIA_HASHBLOCCOVALID), check.BloccoValido);
    // This date is the setting stored in the base data; the number, date, amount and hash that
    // follow come from the check of the rows.
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_BLOCCOACTUALDATE),
                      m_datiBaseConta.BloccoRegistrazioni_ActualDate.toString(), StructFaiStatistica::ValoreData);
    stat.AggiungiRiga_li(ContaText(ContaText::STAT_BASE_BLOCCOLASTNUM), check.UltimoNumeroBlocco);
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_BLOCCOLASTDATE), check.UltimaData.toString(),
                      StructFaiStatistica::ValoreData);
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_BLOCCOLASTAMOUNT), check.UltimoImporto.toString(),
                      StructFaiStatistica::ValoreImporto);
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_BLOCCOLASTHASHROPGR), check.UltimoHashProgressivo);
}

void ContBase::FaiStatistica_TabIvaCod(StructFaiStatistica &stat)
{
    if (!m_tabIvaCod || !m_cartella)
        return;
    ContCampo columns;
    int n = 1;
    // The keys are positions counted from 1 and the values are field numbers as text: 1 holds
    // 1011, 2 holds 1015, and so on up to 6 with 1019.
    for (qint32 ncd : {1011, 1015, 1016, 1017, 1018, 1019})
        columns.CampoDatiSet(n++, QString::number(ncd));
    m_cartella->FaiStatistica_Tabella(stat, m_tabIvaCod, columns);
}

void ContBase::FaiStatistica_TabCambi(StructFaiStatistica &stat)
{
    if (!m_tabCambi || !m_cartella)
        return;
    m_cartella->FaiStatistica_Tabella(stat, m_tabCambi, ContCampo());
}

// Closes the statistic with the full lock section. The same record goes through the search for
// errors and then the lock check, and both must be done before it is listed, because
// Blocco_FaiStatistica reads the record and checks nothing itself.
void ContBase::FaiStatistica_Fine(StructFaiStatistica &stat)
{
    DatiVerificaBlocco check;
    Blocco_TrovaErroriNelleRegistrazioni(check);
    Blocco_VerificaBlocco(check);
    Blocco_FaiStatistica(stat, check, false);
}

// Writes the lock section from a result the caller has already filled. With the header the list
// can stand alone, as it then names the date, time, program version and file; FaiStatistica_Fine
// leaves the header out.
void ContBase::Blocco_FaiStatistica(StructFaiStatistica &stat, const DatiVerificaBlocco &result, bool withHeader)
{
    if (withHeader) {
        stat.SetSection(AppText(AppText::STAT_SECTION_BASE));
        stat.AggiungiRiga_Bold(AppText(AppText::STAT_TITOLO), QString());
        stat.AggiungiRiga(AppText(AppText::STAT_DATE), CDate::DataOggi(), StructFaiStatistica::ValoreData);
        stat.AggiungiRiga(AppText(AppText::STAT_TIME), CTime::OraAdesso(), StructFaiStatistica::ValoreOra);
        stat.AggiungiRiga(AppText(AppText::STAT_PROGRAMVERSION), CProgrVersion::GetCurrentVersionString());
        // The file name and the two heading lines need the document; without one the header ends
        // at the program version.
        if (m_cartella) {
            stat.AggiungiRiga(AppText(AppText::STAT_CARTELLA_FILE),
                              TipoFile::GetNomeFileCompleto(m_cartella->GetNomeFile()));
            stat.AggiungiRiga(AppText(AppText::STAT_CARTELLA_INTESTAZIONE1),
                              m_cartella->GetDatiBase().intestazione1);
            stat.AggiungiRiga(AppText(AppText::STAT_CARTELLA_INTESTAZIONE2),
                              m_cartella->GetDatiBase().intestazione2);
        }
    }
    // The blank line is added while the previous section is still set, and the lock section starts
    // with its title.
    stat.AggiungiRiga_Vuota();
    stat.SetSection(AppText(AppText::STAT_VARIA_LOCK_SECTION));
    stat.AggiungiRiga_Bold(AppText(AppText::STAT_VARIA_LOCK_TITOLO), QString());
    stat.AggiungiRiga_VeroFalso(AppText(AppText::STAT_VARIA_HASHBLOCCOUSED), result.BloccoAttivo);
    if (!result.BloccoAttivo)
        return;
    const DatiBaseConta &d = m_datiBaseConta;
    stat.AggiungiRiga_VeroFalso(AppText(AppText::STAT_VARIA_HASHBLOCCOVALID), result.BloccoValido);
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_BLOCCOACTUALDATE), d.BloccoRegistrazioni_ActualDate.toString(),
                      StructFaiStatistica::ValoreData);
    // The list tells whether a password is set, not its text.
    stat.AggiungiRiga_VeroFalso(AppText(AppText::STAT_VARIA_HASHBLOCCOPWDPROTECTED),
                                !d.BloccoRegistrazioni_Pw.isEmpty());
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_BLOCCOLASTNUM), QString::number(result.UltimoNumeroBlocco));
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_BLOCCOLASTDATE), result.UltimaData.toString(),
                      StructFaiStatistica::ValoreData);
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_BLOCCOLASTAMOUNT), result.UltimoImporto.toString(),
                      StructFaiStatistica::ValoreImporto);
    stat.AggiungiRiga(ContaText(ContaText::STAT_BASE_BLOCCOLASTHASHROPGR), result.UltimoHashProgressivo);
}
