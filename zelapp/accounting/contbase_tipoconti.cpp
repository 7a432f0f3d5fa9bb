// Account kinds, the bracket conventions of account texts, the lookups of
// an account in the Accounts and Categories tables, the segment check of a
// transaction's account and the refresh of a transaction's VAT elements.
#include "base/data/tipocampoconparti.h"
#include "base/data/tiporiga.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/tipocontibase_conta.h"
#include "zelapp/rows/tipocontibase.h"
#include "zelapp/rows/tipomovbase.h"
#include "zelapp/rows/tiporigacodiva.h"

namespace {
// Field number of the account, the same in the Accounts and Categories tables, which is why one
// lookup serves both.
enum { NCD_TIPOCONTI_CONTO = 1011 };

} // namespace

// The first character decides the kind: .P1 is a cost center of the first kind, 1000 a normal
// account. A colon needs a look at the rest: :A and ::A are segments, while : or :: alone has no
// name behind it and gets a kind of its own.
qint32 ContBase::GetTipoConto(const QString &text)
{
    if (text.isEmpty())
        return TIPOCONTO_NESSUNO;
    switch (text.at(0).unicode()) {
    case '.': return TIPOCONTO_CC1;
    case ',': return TIPOCONTO_CC2;
    case ';': return TIPOCONTO_CC3;
    case ':':
        for (QChar c : text)
            if (c != QLatin1Char(':'))
                return TIPOCONTO_SEGMENTO;
        return TIPOCONTO_SOLODUEPUNTI;
    default: return TIPOCONTO_CONTO;
    }
}

// The level of a segment is the number of its leading colons: ::01 gives 2. Colons further on do
// not count, so 1000:01 gives 0.
qint32 ContBase::GetNumeroSegmento(const QString &text)
{
    int n = 0;
    while (n < text.size() && text.at(n) == QLatin1Char(':'))
        ++n;
    return n;
}

// An empty text gives 7, like any other text without the leading asterisk.
qint32 ContBase::GetTipoGruppo(const QString &text)
{
    return text.startsWith(QLatin1Char('*')) ? 9 : 7;
}

// Built from the setting on each call, so a change of the separator takes effect at once. Code
// that splits an account should go through here and not assume the colon.
TipoCampoConParti ContBase::GetCampoConParti() const
{
    return TipoCampoConParti(m_datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti ? QLatin1Char('-')
                                                                                : QLatin1Char(':'));
}

// An empty text stays empty, so a missing contra account does not turn into a pair of brackets.
QString ContBase::ContoDiversi_CreateContropartita(const QString &text)
{
    return text.isEmpty() ? text : QLatin1Char('[') + text + QLatin1Char(']');
}

// Undoes ContoDiversi_CreateContropartita: [1000] has six characters, and the four from position 1
// give 1000. The first and last characters are dropped by position, so the text is expected to end
// with its closing bracket. The text of ContoDiversi_GetTestoCtrp stands for no single account and
// becomes empty; it must be tested before the brackets are taken off.
QString ContBase::ContoDiversi_Ritrasforma(const QString &text)
{
    if (text.isEmpty() || !text.startsWith(QLatin1Char('[')))
        return text;
    if (text == ContoDiversi_GetTestoCtrp())
        return QString();
    return text.mid(1, text.size() - 2);
}

// Empties every text that opens with a bracket, including a single account such as [1000], which
// ContoDiversi_Ritrasforma would give back.
QString ContBase::ContoDiversi_ResetIfDiversi(const QString &text)
{
    return text.startsWith(QLatin1Char('[')) ? QString() : text;
}

// Reads one part of a bracketed account, and gives an empty text when there is no opening bracket.
// For [[1000:A]] the brackets end at 2 and begin again at 8, so 1000:A is split and index 0 gives
// 1000.
QString ContBase::ContoCommentato_Get(const QString &text, int index) const
{
    if (!text.startsWith(QLatin1Char('[')))
        return QString();
    int a = 0;
    while (a < text.size() && text.at(a) == QLatin1Char('['))
        ++a;
    int b = text.size();
    // The lower limit a keeps the range from turning negative when the text consists of brackets
    // alone.
    while (b > a && text.at(b - 1) == QLatin1Char(']'))
        --b;
    return GetCampoConParti().GetPartByIndex(text.mid(a, b - a), index);
}

// Brings an account to the bare form used for posting. Brackets go first, because they may hide
// the leading marks: [-.P1] becomes -.P1 and then P1, or -P1 with conMeno.
QString ContBase::TrasformaContoCCperRegistrazione(const QString &text, bool conMeno)
{
    if (text.isEmpty())
        return text;
    QString r = text;
    r.remove(QLatin1Char('['));
    r.remove(QLatin1Char(']'));
    // Any mix of leading marks is removed, an existing minus included, so conMeno alone decides
    // the sign. Marks inside the name stay.
    int i = 0;
    while (i < r.size() && QStringLiteral(".,;-").contains(r.at(i)))
        ++i;
    r.remove(0, i);
    if (!r.isEmpty() && conMeno)
        r.prepend(QLatin1Char('-'));
    return r;
}

bool ContBase::IsContoCentroDiCosto(const QString &id)
{
    const qint32 k = GetTipoConto(id);
    return k == TIPOCONTO_CC1 || k == TIPOCONTO_CC2 || k == TIPOCONTO_CC3;
}

// The result is null for another table id and also when the books lack that table, so callers must
// test it.
ZDTabDati *ContBase::GetTabConto(qint32 tableId) const
{
    if (tableId == TAB_CONTI)
        return m_tabConti;
    if (tableId == TAB_CATEGORIE)
        return m_tabCategorie;
    return nullptr;
}

// The first row whose field holds the text. The key index answers one of
// several equal keys, not necessarily the first; so when the key is
// duplicated, the rows are scanned for the first.
bool ContBase::TrovaPrimaRiga(ZDTabDati *table, qint32 ncd, const QString &text, qint64 &row)
{
    // Set before the first exit, so a failed search leaves -1 and not the row of an earlier one.
    row = -1;
    if (!table || text.isEmpty())
        return false;
    qint64 pos = -1;
    if (!table->GetNrRiga(ncd, text, pos) || pos < 0)
        return false;
    const bool keyed = ncd == table->GetNrCampoChiave() || ncd == table->GetNrCampoChiave2();
    // Row 0 cannot have an earlier match, so the count and the scan are spared there. With equal
    // keys in rows 3 and 7 and the index answering 7, the scan puts 3 into pos.
    if (keyed && pos > 0 && table->ContaRighe(ncd, text) > 1)
        table->GetRigaList()->GetNrRiga(ncd, text, pos);
    row = pos;
    return pos >= 0;
}

bool ContBase::TrovaConto(ZDTabDati *table, const QString &id, qint64 &row) const
{
    return TrovaPrimaRiga(table, NCD_TIPOCONTI_CONTO, id, row);
}

bool ContBase::TrovaContoTabConti1(const QString &id, qint64 &row) const
{
    return TrovaConto(m_tabConti, id, row);
}

bool ContBase::TrovaContoTabConti2(const QString &id, qint64 &row) const
{
    return TrovaConto(m_tabCategorie, id, row);
}

// Categories are searched before Accounts, so an id present in both resolves to its category. When
// neither has it, tableId is 0 and row is -1. A missing table counts as not found.
bool ContBase::TrovaContoTabContoID(const QString &id, qint32 &tableId, qint64 &row) const
{
    tableId = 0;
    if (TrovaContoTabConti2(id, row)) {
        tableId = TAB_CATEGORIE;
        return true;
    }
    if (TrovaContoTabConti1(id, row)) {
        tableId = TAB_CONTI;
        return true;
    }
    return false;
}

// The text is cleared first, so an unknown table id gives an empty text along with false.
bool ContBase::CampoDatiGetTabConto(qint32 tableId, qint64 row, qint32 column, QString &text) const
{
    text.clear();
    ZDTabDati *table = GetTabConto(tableId);
    if (!table)
        return false;
    return table->CampoDatiGet(row, column, text);
}

bool ContBase::IsTabExempiMov(qint32 tableId) const
{
    if (tableId != 1001 || !m_cartella)
        return false;
    // The number alone does not settle it: the table must also say that its rows are examples for
    // the transactions.
    const ZDTabDati *table = m_cartella->GetTabDati(1001);
    return table && table->GetEsempiDi() == TAB_MOVIMENTI;
}

// Decodes a row of the VAT codes and marks what is wrong with it. The return value tells whether
// the table exists, not whether the row is in order: errors are in the flags and in livelloErrore.
bool ContBase::TipoIva_RiempiTipoIva(long row, TipoRiga &riga, TipoRigaCodIva &r)
{
    r.AzzeraValori();
    if (!m_tabIvaCod)
        return false;
    r.Riempi_Inizio(row, riga);
    r.gruppo = riga.CampoDatiGet(1010);
    r.gr = riga.CampoDatiGet(1013);
    // The account is kept in three forms: as written, without its bracketed comment, and as the
    // first part without segments. The last one is looked up.
    r.contoScritto = riga.CampoDatiGet(1017);
    r.contoUsato = ContoCommentato_Rimuovi(r.contoScritto);
    r.contoId = GetCampoConParti().GetPartByIndex(r.contoUsato, 0);
    r.codice = riga.CampoDatiGet(1011);
    if (!r.contoId.isEmpty()) {
        r.contoRiga = -1;
        r.contoTabella = 0;
        // With neither table there is nothing to search, and the account is marked as not found
        // straight away.
        if (!m_tabConti && !m_tabCategorie) {
            r.contoNonTrovato = true;
        } else if (TrovaContoTabContoID(r.contoId, r.contoTabella, r.contoRiga)) {
            // The currency matters just in double entry books with several currencies. An account
            // whose currency field is empty also differs from a base currency that is set.
            if (IsDoppia() && m_datiBaseConta.MultiDivisa) {
                CampoDatiGetTabConto(r.contoTabella, r.contoRiga, 1050, r.contoDivisa);
                r.contoNonInDivisaBase = r.contoDivisa != m_datiBaseConta.DivisaBase;
            }
        } else {
            r.contoNonTrovato = true;
        }
    }
    // A row of the table is counted too, so one match is normal and a duplicate starts at two.
    if (!r.codice.isEmpty() && m_tabIvaCod->ContaRighe(1011, r.codice) > 1)
        r.codiceDoppio = true;
    if (!r.gruppo.isEmpty()) {
        r.gruppoECodice = !r.codice.isEmpty();
        r.gruppoDoppio = m_tabIvaCod->ContaRighe(1010, r.gruppo) > 1;
    }
    if (!r.gr.isEmpty()) {
        // The group a code is summed into must exist as a group in this same table. Naming its own
        // group is marked separately, since that search succeeds.
        TrovaPrimaRiga(m_tabIvaCod, 1010, r.gr, r.grRiga);
        r.grNonTrovato = r.grRiga < 0;
        r.grUgualeGruppo = r.gr == r.gruppo;
    }
    if (r.contoNonTrovato || r.codiceDoppio || r.gruppoECodice || r.gruppoDoppio || r.grNonTrovato
        || r.grUgualeGruppo || r.contoNonInDivisaBase)
        r.livelloErrore = 2;
    return true;
}

// Checks each segment of an account and returns true when at least one is missing. With the colon
// as separator, 1000:A:B is looked up as :A and ::B. The ids found missing are added to the list,
// which is not cleared here.
bool ContBase::TipoMovBase_ControllaEsistenzaSegmenti(const QString &account, QStringList &missing) const
{
    const TipoCampoConParti parti = GetCampoConParti();
    const int n = parti.GetPartCount(account);
    if (n == 0)
        return false;
    bool any = false;
    // Part 0 is the account itself and is left to other checks. An empty part is skipped, but i
    // still advances, so the following segments keep their level.
    for (int i = 1; i < n; ++i) {
        const QString part = parti.GetPartByIndex(account, i);
        if (part.isEmpty())
            continue;
        // The id repeats the colon i times even when the minus is the separator, because the
        // tables are searched with the colon form.
        const QString id = QString(i, QLatin1Char(':')) + part;
        qint32 table = 0;
        qint64 row = -1;
        // The text for a segment not assigned is reported even if a table has a row for it.
        if (!TrovaContoTabContoID(id, table, row) || part == TipoCampoConParti::GetSegmentNotAssigned()) {
            missing << id;
            any = true;
        }
    }
    return any;
}

// Copies the elements that depend on the VAT code into the transaction row, each on request. False
// means the setting is off or the table is missing; true is also returned when the code is empty
// or unknown, and the row then keeps its values.
bool ContBase::ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(TipoRiga &row, bool tipoImporto,
                                                                        bool percNonDeducibile)
{
    if (!m_datiBaseConta.utenteModificaIvaImportoBaseIs || !m_tabIvaCod)
        return false;
    QString code = ContoCommentato_Rimuovi(row.CampoDatiGet(1111));
    if (code.isEmpty())
        return true;
    AppExtention::ContabilitaTrasformaInCC(code, QChar());
    qint64 pos = -1;
    if (!TrovaPrimaRiga(m_tabIvaCod, 1011, code, pos))
        return true;
    const TipoRiga &codice = m_tabIvaCod->GetRigaList()->at(pos);
    if (percNonDeducibile)
        row.CampoDatiSet(1116, codice.CampoDatiGet(1026));
    if (tipoImporto)
        row.CampoDatiSet(1131, codice.CampoDatiGet(1018));
    return true;
}

// No conversion takes place here: the output is emptied and false tells the caller not to use it.
bool ContBase::Cambio_CambiaInDivisa2(const QString &, const CStringW &, const CStringW &, CStringW &out) const
{
    out.clear();
    return false;
}

// There is no record to create at this level. The null fits TipoMovBase_RiempiTipoMov, which
// answers a null record with false; the account records below work the same way.
TipoMovBase *ContBase::CreaTipoMov()
{
    return nullptr;
}

TipoContiBase *ContBase::CreaTipoConti()
{
    return nullptr;
}

bool ContBase::TipoMovBase_RiempiTipoMov(long row, TipoRiga &, TipoMovBase *record)
{
    if (!record)
        return false;
    // The record is reset for this row so that no values of another row remain, but false still
    // says that nothing was decoded.
    record->AzzeraValori(row);
    return false;
}

bool ContBase::TipoContiBase_RiempiTipoConti(ZDTabDati *, long row, TipoRiga &, TipoContiBase *record)
{
    if (!record)
        return false;
    record->AzzeraValori(row);
    return false;
}

// First half of the decoding of an account row: it fills the record and sets the flags.
// TipoConti_RiempiTipoConti_Fine turns the flags into a state and has to come last, after any
// further flag is set.
bool ContBase::TipoConti_RiempiTipoConti_Inizio(ZDTabDati *table, long row, TipoRiga &riga, TipoContiBase &record)
{
    record.AzzeraValori(row);
    if (!table)
        return false;
    record.gruppo = riga.CampoDatiGet(1010);
    record.conto = riga.CampoDatiGet(NCD_TIPOCONTI_CONTO);
    record.gr = riga.CampoDatiGet(1014);
    record.sezione = riga.CampoDatiGet(4);
    record.apertura = riga.CampoDatiGet(1024);
    record.saldo = riga.CampoDatiGet(1025);
    TipoContiBaseConta::SetTipologiaConto(record);
    // An opening amount on a row with neither account nor group belongs to nothing.
    if (record.conto.isEmpty() && record.gruppo.isEmpty() && !record.apertura.isEmpty())
        record.aperturaSenzaConto = true;
    // When the minus separates segments, an account named 10-20 would be read as account 10 with a
    // segment 20, so the name itself is an error.
    if (!record.conto.isEmpty() && m_datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti
        && record.conto.contains(QLatin1Char('-')))
        record.menoNelConto = true;
    if (!record.gruppo.isEmpty()) {
        record.gruppoEConto = !record.conto.isEmpty();
        record.gruppoDoppio = table->ContaRighe(1010, record.gruppo) > 1;
    }
    if (!record.gr.isEmpty()) {
        qint64 pos = -1;
        // The row is stored on a hit only; otherwise grRiga keeps the value of the reset, and a
        // negative one means not found.
        if (TrovaPrimaRiga(table, 1010, record.gr, pos))
            record.grRiga = pos;
        record.grNonTrovato = record.grRiga < 0;
        record.grUgualeGruppo = record.gr == record.gruppo;
    }
    if (!record.conto.isEmpty() && table->ContaRighe(NCD_TIPOCONTI_CONTO, record.conto) > 1)
        record.contoDoppio = true;
    return true;
}

bool ContBase::TipoConti_RiempiTipoConti_Fine(TipoContiBase &record)
{
    // One flag is enough for state 2; with none set, the state stays as it was.
    if (record.contoDoppio || record.gruppoEConto || record.gruppoDoppio || record.grNonTrovato
        || record.grUgualeGruppo || record.aperturaSenzaConto || record.menoNelConto)
        record.stato = 2;
    return true;
}

QString ContBase::ArrotondaImporto(const CDecimal &value) const
{
    // The rounding of the document wins, and that of the base currency steps in when there is no
    // document. ArrotondaImportoInDivisa uses the base currency in both cases.
    const CArrotonda r = m_cartella ? m_cartella->GetArrotonda() : m_datiBaseConta.ArrotondaDivisaBase;
    return value.GetAsQString(r, false);
}

QString ContBase::ArrotondaImportoInDivisa(const CDecimal &value) const
{
    return value.GetAsQString(m_datiBaseConta.ArrotondaDivisaBase, false);
}

// The accounting object as the shared decoding of a transaction row reads
// it (IContaMovBase).

IContaMovBase::DatiBase ContBase::MovBase_DatiBase() const
{
    // The settings are handed over as a copy, so a later change to the base data does not reach a
    // record already given out; ask again after a change.
    const DatiBaseConta &d = GetDatiBaseConta();
    DatiBase dati;
    dati.conIva = d.ConIva;
    dati.contoIva = d.ContoIva;
    dati.roundingIva = d.RoundingIva;
    dati.tipoImportoInRiga = d.utenteModificaIvaImportoBaseIs;
    dati.segnoCCisSegnoImporto = d.segnoCCisSegnoImporto;
    dati.dataInizio = d.DataInizio;
    dati.dataFine = d.DataFine;
    dati.dataBlocco = d.BloccoRegistrazioni_ActualDate;
    dati.dataObbligatoria = d.DataRegistrazioneObbligatoria;
    return dati;
}

ZDTabDati *ContBase::MovBase_TabCodiciIva() const
{
    return GetTabIvaCod();
}

bool ContBase::MovBase_TrovaPrimaRiga(ZDTabDati *table, qint32 ncd, const QString &text, qint64 &row) const
{
    return TrovaPrimaRiga(table, ncd, text, row);
}

QString ContBase::MovBase_Conto(const QString &text) const
{
    // The text is split as it comes, with no step here to take off brackets.
    return GetCampoConParti().GetPartByIndex(text, 0);
}

bool ContBase::MovBase_TrovaConto(const QString &id, qint32 &tableId, qint64 &row) const
{
    return TrovaContoTabContoID(id, tableId, row);
}

bool ContBase::MovBase_SegmentiMancanti(const QString &account, QStringList &missing) const
{
    return TipoMovBase_ControllaEsistenzaSegmenti(account, missing);
}
