// The cell commands of the transactions table (the execute-macro key): the
// next date, the document date, the next document number or a recurring
// transaction, the values of an earlier transaction with a similar
// description, the VAT added to or taken out of the amount, the sign of an
// opening or budget amount inverted, and a new transaction equal to the
// current one. Each change to an existing row is one undo step.
#include "zelapp/accounting/contbase.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/common/zelkeysequence.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tiporiga.h"
#include "base/document/appextention.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "zelapp/vatcalc/tipomovcalciva.h"

#include <QDate>
#include <QKeySequence>

namespace {

// Column numbers, several shared by different names: 1024 is kDocOriginale in a transaction but
// kApertura in an account, and 1351 is kDoppiaAvere in double entry but kCassaEntrate otherwise. A
// number means something only together with the table and the accounting kind, so the code tests
// both before it picks a constant.
enum : qint32 {
    kData = 1010,
    kDoc = 1011,
    kDescrizione = 1012,
    kDataDoc = 1015,
    kDataScadenza = 1016,
    kDataPagamento = 1017,
    kDataValuta = 1018,
    kDocProt = 1019,
    kCC1 = 1020,
    kCC2 = 1021,
    kCC3 = 1022,
    kDocOriginale = 1024,
    kDocLink = 1027,
    kApertura = 1024,
    kBudget = 1035,
    kAperturaDivisa = 1051,
    kIvaExtra = 1110,
    kCodIva = 1111,
    kPercCC = 1113,
    kPercNonDed = 1116,
    kIvaNumero = 1118,
    kDoppiaDare = 1350,
    kDoppiaAvere = 1351,
    kDoppiaImporto = 1352,
    kDoppiaDivisa = 1370,
    kDoppiaImportoDivisa = 1371,
    kDoppiaCambio = 1372,
    kDoppiaCambioMolt = 1373,
    kCassaEntrate = 1351,
    kCassaUscite = 1352,
    kCassaConto = 1357,
    kCassaCategoria = 1350,
    kPrimaColonnaUtente = 4096
};

// How far up the date and the equal-transaction commands look.
constexpr qint64 kRigheSopra = 20;

// The menu text of a command: %1 is the shortcut in Qt's portable form, so
// that the text reads the same on every platform.
QString testoMacro(ContaText::TextId id, const LangModule *lang)
{
    const QString key = zelKeySequence::get(zelKeySequence::keyExecuteMacro).toString(QKeySequence::PortableText);
    return ContaText(id).translate(lang).arg(key);
}

// The day after a stored date "yyyyMMdd"; empty for a text that is no date.
QString giornoDopo(const QString &stored)
{
    // The calendar does the carrying: "20231231" gives "20240101" and "20240228" gives "20240229",
    // while an impossible day such as "20240230" is invalid and gives the empty result, which the
    // caller takes as "nothing to write".
    const QDate date = QDate::fromString(stored, QStringLiteral("yyyyMMdd"));
    return date.isValid() ? date.addDays(1).toString(QStringLiteral("yyyyMMdd")) : QString();
}

} // namespace

// The text is cleared first, so a false result leaves it empty. This answer does not gate the
// command itself: EseguiMacro never consults it and decides again by column, so a column added to
// one switch has to be considered in the other.
bool ContBase::EseguiMacroEnabled(QString &text, qint32 table, qint64 row, qint32 column)
{
    text.clear();
    if (table != TAB_MOVIMENTI || !m_tabMov)
        return false;
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    switch (column) {
    case kData:
    case kDataValuta:
        text = testoMacro(ContaText::TXT_F6_COLDATA, lang);
        return true;
    case kDataDoc:
        text = testoMacro(ContaText::TXT_F6_COLDATADOC, lang);
        return true;
    case kDoc:
        text = testoMacro(ContaText::TXT_F6_COLDOC, lang);
        return true;
    case kDescrizione:
        text = testoMacro(ContaText::TXT_F6_COLDES, lang);
        return true;
    case kCodIva: {
        // The row is checked for this column alone, because only here does the text depend on what
        // the row contains.
        if (!m_datiBaseConta.ConIva || row < 0 || row >= m_tabMov->count())
            return false;
        TipoMovCalcIva calc(this);
        // The VAT code already on the row decides whether the text speaks of adding or
        // subtracting. TipoImporto 2 offers no command, in step with EseguiMacroMov_SuCampoCodIva,
        // which calculates for 0 and 1 and refuses the rest.
        calc.LeggiValoriDaTabCodIva(m_tabMov->GetRigaList()->at(row));
        if (calc.TipoImporto == 2)
            return false;
        text = testoMacro(calc.TipoImporto == 1 ? ContaText::TXT_F6_COLIVACOD_SUBTRACT : ContaText::TXT_F6_COLIVACOD,
                          lang);
        return true;
    }
    default:
        return false;
    }
}

// True means that the row exists and is locked, and the user has then been told. An unknown table
// or a row out of range gives false and no message; the handlers check the range again before they
// touch a row.
bool ContBase::EseguiMacro_RigaProtetta(qint32 table, qint64 row) const
{
    ZDTabDati *data = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    if (!data || row < 0 || row >= data->count() || !data->GetRigaList()->IsRigaProtetta(row))
        return false;
    // A locked transaction keeps its digest only while nothing rewrites it.
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->AggiungiErrore(AppMsg(AppMsg::ERR_RIGHEPROT), QString(), data, row, 0);
    return true;
}

// Type 2 skips the lock test because it inserts a new row and only reads the current one, so a
// locked transaction can still serve as the model.
bool ContBase::EseguiMacro(StruEseguiMacro &macro)
{
    if (macro.tipo != 2 && EseguiMacro_RigaProtetta(macro.tabDati, macro.riga))
        return false;
    return EseguiMacro_Comuni(macro);
}

// Dispatches by table and then by column; a pair that is not listed returns false with nothing
// changed. It does not test for locked rows, so a caller that bypasses EseguiMacro must do that
// first.
bool ContBase::EseguiMacro_Comuni(StruEseguiMacro &macro)
{
    if (macro.tipo == 2)
        return macro.tabDati == TAB_MOVIMENTI && EseguiMacro_Mov_AggiungiMovUguale(macro);
    const qint32 column = macro.ncd;
    if (macro.tabDati == TAB_CONTI || macro.tabDati == TAB_CATEGORIE) {
        bool invert = column == kBudget;
        // Only one opening column can be inverted at a time: kApertura without multi-currency,
        // kAperturaDivisa in multi-currency double entry. The budget column qualifies in every
        // accounting kind.
        if (column == kApertura && (IsCassaOSemplice() || (IsDoppia() && !m_datiBaseConta.MultiDivisa)))
            invert = true;
        if (column == kAperturaDivisa && IsDoppia() && m_datiBaseConta.MultiDivisa)
            invert = true;
        return invert && EseguiMacro_InvertiImporto(macro.tabDati, macro.riga, macro.testo, column);
    }
    if (macro.tabDati == TAB_MOVIMENTI && m_tabMov) {
        switch (column) {
        case kData:
        case kDataScadenza:
        case kDataPagamento:
        case kDataValuta:
            return EseguiMacroMov_SuCampoData(macro.tabDati, macro.riga, column, macro.testo);
        case kDataDoc:
            return EseguiMacroMov_SuCampoDataDoc(macro.tabDati, macro.riga);
        case kDoc:
            macro.nuovaRiga = macro.riga;
            return EseguiMacroMov_SuCampoDoc(macro.tabDati, macro.riga, macro.testo);
        case kDescrizione:
            return EseguiMacroMov_CercaRigaConDesUguale(macro.tabDati, macro.riga, macro.testo);
        case kDocProt:
            macro.nuovaRiga = macro.riga;
            EseguiMacroMov_SuCampoDocProt(macro.tabDati, macro.riga, column, macro.testo);
            return true;
        case kCodIva:
            return m_datiBaseConta.ConIva && EseguiMacroMov_SuCampoCodIva(macro.tabDati, macro.riga, macro.testo);
        default:
            return false;
        }
    }
    if (macro.tabDati == TAB_BUDGET && m_tabBudget && column == kDescrizione)
        return EseguiMacroMov_CercaRigaConDesUguale(macro.tabDati, macro.riga, macro.testo);
    return false;
}

// The single-row commands edit a copy of the row and hand it in here once, so changing several
// columns still makes one undo step, and a command that gives up earlier leaves the table as it
// was.
bool ContBase::EseguiMacro_SalvaRiga(qint32 table, qint64 row, const TipoRiga &newRow)
{
    ZDTabDati *data = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    if (!data || row < 0 || row >= data->count())
        return false;
    return m_cartella->TabDatiSalvaRigaConUndoEConNotify(data, row, newRow);
}

bool ContBase::EseguiMacro_InvertiImporto(qint32 table, qint64 row, const QString &text, qint32 column)
{
    ZDTabDati *data = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    if (!data || row < 0 || row >= data->count())
        return false;
    TipoRiga riga = data->GetRigaList()->at(row);
    // Text still in the editor wins over the stored amount. Only that typed text needs converting
    // to the stored number format; the value from the row already has it.
    CStringW amount(text.isEmpty() ? riga.CampoDatiGet(column) : text);
    if (!text.isEmpty())
        amount.ConvIntImportoToSNum();
    amount.ImportoInvertiSegno();
    riga.CampoDatiSet(column, amount);
    EseguiMacro_SalvaRiga(table, row, riga);
    return true;
}

// Writes the day after a base date. The base is the typed text or, without one, the nearest date
// in the same column, starting with the row itself, so repeating the command on a filled cell
// moves it on one day each time.
bool ContBase::EseguiMacroMov_SuCampoData(qint32 table, qint64 row, qint32 column, const QString &text)
{
    ZDTabDati *data = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    if (!data || row < 0 || row >= data->count())
        return false;
    QString date;
    if (!text.isEmpty()) {
        CStringW stored(text);
        // Typed text that is no date leaves the base empty, and the command then fails below; it
        // does not fall back on the rows above.
        if (stored.ConvIntDateToSNum())
            date = stored;
    } else {
        // The row itself and the 19 rows above it.
        for (qint64 i = row; i >= 0 && i > row - kRigheSopra; --i) {
            // With row 30 this reads rows 30 down to 11, and the first filled cell ends the
            // search.
            date = data->GetRigaList()->at(i).CampoDatiGet(column);
            if (!date.isEmpty())
                break;
        }
    }
    const QString next = giornoDopo(date);
    if (next.isEmpty())
        return false;
    TipoRiga riga = data->GetRigaList()->at(row);
    riga.CampoDatiSet(column, next);
    EseguiMacro_SalvaRiga(table, row, riga);
    return true;
}

bool ContBase::EseguiMacroMov_SuCampoDataDoc(qint32 table, qint64 row)
{
    ZDTabDati *data = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    if (!data || row < 0 || row >= data->count())
        return false;
    TipoRiga riga = data->GetRigaList()->at(row);
    riga.CampoDatiSet(kDataDoc, riga.CampoDatiGet(kData));
    EseguiMacro_SalvaRiga(table, row, riga);
    return true;
}

// The base code is the typed text or else the nearest filled cell above, searched up to the top of
// the table with no limit of rows. With no code at all the numbering starts at "1"; when no
// following code can be formed, the base itself is returned, so the result is never empty.
QString ContBase::EseguiMacroMov_ProssimoCodice(ZDTabDati *data, qint64 row, qint32 column, QString text) const
{
    text = text.trimmed().toUpper();
    if (text.isEmpty()) {
        for (qint64 i = row - 1; i >= 0; --i) {
            text = data->GetRigaList()->at(i).CampoDatiGet(column).trimmed();
            if (!text.isEmpty())
                break;
        }
    }
    if (text.isEmpty())
        return QStringLiteral("1");
    const QString next = AppExtention::GetNextValoreAlphaNum(*data->GetRigaList(), column, text);
    return next.isEmpty() ? text : next;
}

// Works on whichever column is passed: EseguiMacroMov_SuCampoDoc also calls it, with kDoc and an
// empty text, to number a transaction.
bool ContBase::EseguiMacroMov_SuCampoDocProt(qint32 table, qint64 row, qint32 column, const QString &text)
{
    ZDTabDati *data = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    if (!data || row < 0 || row >= data->count())
        return false;
    TipoRiga riga = data->GetRigaList()->at(row);
    riga.CampoDatiSet(column, EseguiMacroMov_ProssimoCodice(data, row, column, text));
    EseguiMacro_SalvaRiga(table, row, riga);
    return true;
}

// An empty text asks for the next document number. Any other text is the code of a recurring
// transaction: the example rows with that code are copied, the first over the current row and the
// others below it.
bool ContBase::EseguiMacroMov_SuCampoDoc(qint32 table, qint64 row, const QString &typed)
{
    ZDTabDati *data = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    if (!data || row < 0 || row >= data->count())
        return false;
    const QString text = typed.trimmed().toUpper();
    if (text.isEmpty())
        return EseguiMacroMov_SuCampoDocProt(table, row, kDoc, QString());

    // Recurring transactions: the example rows whose Doc is the text.
    m_cartella->SalvaRigheEsempi();
    const RigaList &esempi = *data->GetRigaListEsempi();
    QString regola;
    bool trovato = false;
    QList<TipoRiga> copie;
    {
        WaitToolAccess progress(esempi.count());
        for (qint64 i = 0; i < esempi.count(); ++i) {
            progress->Step();
            const TipoRiga &esempio = esempi.at(i);
            const QString doc = esempio.CampoDatiGet(kDoc).trimmed().toUpper();
            const QString descrizione = esempio.CampoDatiGet(kDescrizione);
            // The numbering rule is the description of the last DOCNUM row above the first match;
            // once a match is seen, later DOCNUM rows no longer count. With DOCNUM "A1", a match,
            // then DOCNUM "B1", the rule stays "A1".
            if (!trovato && doc == QLatin1String("DOCNUM"))
                regola = descrizione;
            if (doc != text)
                continue;
            trovato = true;
            // A "**" row counts as a match, and so fixes the rule, but it is not copied. If all
            // the matches are such rows, the list stays empty and the notice below is posted.
            if (descrizione.startsWith(QLatin1String("**")))
                continue;
            TipoRiga copia = esempio;
            // Only the first character goes: "*Rent" becomes "Rent", and "\*Rent" becomes "*Rent",
            // which is how a description can keep a leading asterisk.
            if (descrizione.startsWith(QLatin1Char('*')) || descrizione.startsWith(QLatin1String("\\*")))
                copia.CampoDatiSet(kDescrizione, descrizione.mid(1));
            copie << copia;
        }
        // Found or not (told below), the examples were looked through.
        progress.Riuscito();
    }
    if (copie.isEmpty()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->AggiungiAvviso(ContaMsg(ContaMsg::MOVRICORRENTINONTROVATI), text, data, row, kDoc);
        return false;
    }

    QString numero;
    regola = regola.trimmed();
    // The rule "0" leaves the document number of the copies empty, while having no rule at all
    // numbers them like the empty-text command.
    if (regola == QLatin1String("0"))
        numero.clear();
    else if (regola.isEmpty())
        numero = EseguiMacroMov_ProssimoCodice(data, row, kDoc, QString());
    else {
        // After the rule itself, or after the highest number of the rule's
        // kind already in the table, whichever is later.
        const QString regolaMaiuscola = regola.toUpper();
        // With rule "R10" and R7 as the highest in the table, the candidates are R8 and R11; the
        // text parts agree and 11 is greater, so R11 is used. With R25 in the table the candidate
        // R26 stays.
        numero = AppExtention::GetNextValoreAlphaNum(*data->GetRigaList(), kDoc, regolaMaiuscola);
        const QString dopoRegola = AppExtention::GetNextValoreAlphaNum(regolaMaiuscola);
        QString testo, testoRegola;
        qint64 n = -1, nRegola = -1;
        AppExtention::ScomponiValoreAlphaNum(numero, testo, n);
        AppExtention::ScomponiValoreAlphaNum(dopoRegola, testoRegola, nRegola);
        if (numero.isEmpty() || (testo == testoRegola && nRegola > n))
            numero = dopoRegola;
        if (numero.isEmpty())
            numero = regola;
    }

    // The row as it was before the command: it supplies the typed values for the copies and is
    // what undo puts back.
    const TipoRiga corrente = data->GetRigaList()->at(row);
    const ColonnaList &colonne = data->GetColonnaList();
    for (TipoRiga &copia : copie) {
        for (int c = 0; c < colonne.count(); ++c) {
            const TipoColonna &colonna = colonne.at(c);
            if (colonna.IsProtetta())
                continue;
            const qint32 ncd = colonna.nrCampoDati;
            const QString typedValue = corrente.CampoDatiGet(ncd);
            // The example has precedence: a value typed on the current row only fills a cell that
            // the example leaves empty, and this holds for each copy.
            if (!typedValue.isEmpty() && copia.CampoDatiGet(ncd).isEmpty())
                copia.CampoDatiSet(ncd, typedValue);
        }
        // Date and document number are set after the merge and override the example, so all the
        // copies share one date and one number. CompletaRiga comes last because it has to work on
        // these final values.
        copia.CampoDatiSet(kData, corrente.CampoDatiGet(kData));
        copia.CampoDatiSet(kDoc, numero);
        copia.protezione = 0;
        copia.CampoDatiVuota(2);
        CompletaRiga(table, copia);
    }

    // One undo step: the current row replaced, the further copies below it.
    StoriaUndo *storia = m_cartella->GetStoriaUndo();
    // Stays null while undo is inactive; the rows are changed all the same, only without a step.
    ContenitoreUndo *step = nullptr;
    if (storia->isActiveUndo()) {
        step = new ContenitoreUndo(m_cartella, AppText(AppText::UNDO_RIGHECOPIA));
        step->AddUndo(UNDO_MODIFY, data, qint32(row), 1)->SalvaRiga(corrente, quint64(row));
    }
    data->RigaSet(row, copie.first());
    // Inserting at row + i keeps the order of the examples: with row 12 and three copies, the
    // first replaces row 12 and the others become rows 13 and 14. The insert part of the undo step
    // then covers two rows from 13.
    for (int i = 1; i < copie.count(); ++i) {
        data->RigheInsert(row + i, copie.at(i), true);
        ChangeNotifyRigaAfter(qint32(data->GetTipoDataUnit()), row + i, -1);
    }
    if (step) {
        if (copie.count() > 1)
            step->AddUndo(UNDO_INSERT, data, qint32(row + 1), qint32(copie.count() - 1));
        storia->AggiungiRilasciaOperazioneUndo(step);
    }
    // This command writes the rows directly instead of going through EseguiMacro_SalvaRiga, so it
    // has to record the undo, send the notifications and mark the table as modified itself.
    data->SetModified(true);
    return true;
}

// Replaces the amount on the row by the amount with VAT added or taken out, according to the typed
// code. It needs an existing amount and fails without one.
bool ContBase::EseguiMacroMov_SuCampoCodIva(qint32 table, qint64 row, const QString &text)
{
    ZDTabDati *data = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    if (!data || row < 0 || row >= data->count())
        return false;
    TipoRiga riga = data->GetRigaList()->at(row);
    qint32 colonnaImporto = kDoppiaImporto;
    if (IsDoppia())
        colonnaImporto = m_datiBaseConta.MultiDivisa ? kDoppiaImportoDivisa : kDoppiaImporto;
    else
        colonnaImporto = riga.CampoDatiGet(kCassaEntrate).isEmpty() ? kCassaUscite : kCassaEntrate;
    CStringW importo(riga.CampoDatiGet(colonnaImporto));
    if (importo.isEmpty())
        return false;
    // The calculation runs on the positive amount and the sign is put back on the result, so -100
    // and 100 give results that differ only in sign.
    const bool negativo = importo.ConvToDecimal().GetSign() < 0;
    if (negativo)
        importo.ImportoInvertiSegno();

    // The code must be on the row before the calculation, which receives the row and takes the VAT
    // settings from it.
    riga.CampoDatiSet(kCodIva, text.toUpper());
    TipoMovCalcIva calc(this);
    calc.CalcolaImportiIva(riga, importo);
    CStringW iva, risultato;
    // Type 0 treats the amount as net and type 1 as gross: at 10 percent, 100 becomes 110 with the
    // first and 110 becomes 100 with the second, before any rounding.
    if (calc.TipoImporto == 0)
        TipoMovCalcIva::CalcolaImportoLordoIvaDaImponibile(importo, calc.PercIvaPerCalcolo, iva, risultato,
                                                           calc.ArrotondaImporti, calc.ArrotondamentoMinimo);
    else if (calc.TipoImporto == 1)
        TipoMovCalcIva::CalcolaImponibileIvaDaImportoLordo(importo, calc.PercIvaPerCalcolo, iva, risultato,
                                                           calc.ArrotondaImporti, calc.ArrotondamentoMinimo);
    else
        return false;
    if (negativo)
        risultato.ImportoInvertiSegno();
    riga.CampoDatiSet(colonnaImporto, risultato);
    if (IsDoppia() && m_datiBaseConta.MultiDivisa) {
        // The old kDoppiaImporto belongs to the previous currency amount, so it is emptied before
        // the currency fields are filled in again.
        riga.CampoDatiVuota(kDoppiaImporto);
        EseguiMacro_RiempiCampiDivisa(riga);
    }
    EseguiMacro_SalvaRiga(table, row, riga);
    return true;
}

// Finds the row whose description begins with the text, ignoring case, and picks the smallest
// description, not the latest row: for "ren", "Rent April" is preferred to "Rent May" wherever
// they stand. An escludi of -1 excludes no row, and out is left untouched when nothing matches.
bool ContBase::EseguiMacroMov_CercaRigaConDesUguale_TrovaRiga(const RigaList &rows, qint64 escludi,
                                                             const QString &text, TipoRiga &out) const
{
    qint64 migliore = -1;
    QString descrizioneMigliore;
    for (qint64 i = rows.count() - 1; i >= 0; --i) {
        if (i == escludi)
            continue;
        const QString descrizione = rows.at(i).CampoDatiGet(kDescrizione);
        if (descrizione.isEmpty() || !descrizione.startsWith(text, Qt::CaseInsensitive))
            continue;
        // Scanning upwards, only a strictly smaller text replaces the
        // choice: among equal texts the later row stays.
        if (migliore < 0 || descrizione < descrizioneMigliore) {
            migliore = i;
            descrizioneMigliore = descrizione;
        }
    }
    if (migliore < 0)
        return false;
    out = rows.at(migliore);
    return true;
}

// Completes a row from an earlier transaction. The source is always a transaction, also when the
// row being filled belongs to the budget table. An empty text is refused, since every description
// would begin with it.
bool ContBase::EseguiMacroMov_CercaRigaConDesUguale(qint32 table, qint64 row, const QString &text)
{
    ZDTabDati *data = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    if (!data || !m_tabMov || row < 0 || row >= data->count() || text.isEmpty())
        return false;
    // The current transaction would otherwise match its own description. For a budget row the
    // index refers to another table, so no transaction is left out.
    const qint64 escludi = table == TAB_MOVIMENTI ? row : -1;
    TipoRiga trovata;
    bool found = EseguiMacroMov_CercaRigaConDesUguale_TrovaRiga(*m_tabMov->GetRigaList(), escludi, text, trovata);
    // The previous year is searched only when the current one has no match, and its rows are
    // loaded at that moment.
    if (!found && m_datiBaseConta.RiprendiDesMovAnnoPrec && !m_datiBaseConta.NomeFileAnnoPrecedente.isEmpty()) {
        AggiornaListaMovAnnoPrec();
        found = EseguiMacroMov_CercaRigaConDesUguale_TrovaRiga(m_movAnnoPrecedente, -1, text, trovata);
    }
    if (!found)
        return false;

    TipoRiga riga = data->GetRigaList()->at(row);
    // Empty values are copied too, so a column that is empty in the found row is emptied here. The
    // amounts are the exception and have their own tests below.
    auto copia = [&](qint32 ncd) { riga.CampoDatiSet(ncd, trovata.CampoDatiGet(ncd)); };
    for (qint32 ncd : {kDescrizione, kCC1, kCC2, kCC3})
        copia(ncd);
    if (m_datiBaseConta.ConIva) {
        for (qint32 ncd : {kCodIva, kIvaExtra, kPercCC, kPercNonDed, kIvaNumero})
            copia(ncd);
    }
    if (IsDoppia()) {
        // Read before the copying starts, because the same answer is needed again for the currency
        // amount, when kDoppiaImporto may already have been filled.
        const bool importoVuoto = riga.CampoDatiGet(kDoppiaImporto).isEmpty();
        copia(kDoppiaDare);
        copia(kDoppiaAvere);
        if (importoVuoto)
            copia(kDoppiaImporto);
        if (m_datiBaseConta.MultiDivisa) {
            copia(kDoppiaDivisa);
            if (importoVuoto)
                copia(kDoppiaImportoDivisa);
            copia(kDoppiaCambio);
            copia(kDoppiaCambioMolt);
        }
    } else if (IsCassaOSemplice()) {
        copia(kCassaConto);
        copia(kCassaCategoria);
        // Both columns must be empty: a typed expense must not be joined by an income copied from
        // the other transaction.
        if (riga.CampoDatiGet(kCassaEntrate).isEmpty() && riga.CampoDatiGet(kCassaUscite).isEmpty()) {
            copia(kCassaEntrate);
            copia(kCassaUscite);
        }
    }
    for (qint32 ncd : trovata.GetNcdUtenteUsed()) {
        if (ncd >= kPrimaColonnaUtente)
            copia(ncd);
    }
    EseguiMacro_SalvaRiga(table, row, riga);
    return true;
}

// On a filled row the new transaction goes below it and takes its values. On a blank row it is
// inserted at that place and the model is the nearest filled row among the 20 above, so for row 30
// rows 29 down to 10. If there is none, an empty row is inserted.
bool ContBase::EseguiMacro_Mov_AggiungiMovUguale(StruEseguiMacro &macro)
{
    ZDTabDati *data = m_tabMov;
    if (!data || !m_cartella || macro.riga < 0 || macro.riga >= data->count())
        return false;
    const RigaList &rows = *data->GetRigaList();
    qint64 sorgente = macro.riga;
    qint64 posizione = macro.riga + 1;
    if (rows.at(macro.riga).IsRigaVuota()) {
        posizione = macro.riga;
        sorgente = -1;
        for (qint64 i = macro.riga - 1; i >= 0 && i >= macro.riga - kRigheSopra; --i) {
            if (!rows.at(i).IsRigaVuota()) {
                sorgente = i;
                break;
            }
        }
    }
    // Only the dates, the document columns and the description: no amounts,
    // no lock fields, no protection.
    TipoRiga nuova;
    if (sorgente >= 0) {
        const TipoRiga &source = rows.at(sorgente);
        for (qint32 ncd : {kData, kDataDoc, kDataValuta, kDoc, kDocProt, kDocOriginale, kDocLink, kDescrizione})
            nuova.CampoDatiSet(ncd, source.CampoDatiGet(ncd));
    }
    RigaList list;
    list.AddRiga(nuova, true);
    if (!m_cartella->TabDatiInsertRigheConUndoEConNotify(data, posizione, list, true,
                                                        AppText(AppText::UNDO_RIGHECOPIA)))
        return false;
    // The position is reported back only after the insertion has succeeded; on failure these
    // fields keep what the caller put in them.
    macro.nuovaRiga = posizione;
    macro.nuovaColonna = kDescrizione;
    macro.rigaAggiunta = true;
    macro.edit = true;
    return true;
}

// Loads the previous year's transactions once: a filled list ends the call at once, so later
// searches do not open the other document again. A previous year without transactions leaves the
// list empty and is read again at the next search.
void ContBase::AggiornaListaMovAnnoPrec()
{
    DatiBaseConta &d = m_datiBaseConta;
    if (!d.RiprendiDesMovAnnoPrec || d.NomeFileAnnoPrecedente.isEmpty() || !m_movAnnoPrecedente.isEmpty())
        return;
    ZelCartella *previous = GetCartAnnoPrec(false);
    if (!previous) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::SMARTFILL_FILEANNOPREC_NONTROV), d.NomeFileAnnoPrecedente,
                                      m_cartella);
        // Turning the option off keeps the next searches from looking for the missing document and
        // posting the same message again. The caller then searches an empty list and simply finds
        // nothing.
        d.RiprendiDesMovAnnoPrec = false;
        return;
    }
    // The rows are taken over before the folder is released below, and the searches then use this
    // list, not the other document.
    if (ZDTabDati *mov = previous->GetTabDati(TAB_MOVIMENTI))
        m_movAnnoPrecedente = *mov->GetRigaList();
    ToolMgr::cartMgr->RilasciaZelCartella(previous, false);
}
