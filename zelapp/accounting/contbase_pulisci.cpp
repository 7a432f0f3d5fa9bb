// The clean-up of typed and imported values of an accounting document, the
// content kind of a cell, and the clearing of computed columns of a
// recurring transaction.
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cstringnumero.h"
#include "zelapp/accounting/contbase.h"

namespace {

// Column numbers the clean-up and the content kind read.
enum {
    // A number has a meaning only together with its table: 1011 is the account in the accounts
    // table but the code in the VAT codes table, and 1022 is the third cost center or a VAT code
    // group. Test the table before the column, and don't mix the two sets in one switch, where
    // equal values would not compile.
    NCD_SEZIONE = 4,
    NCD_GRUPPO = 1010,
    NCD_CONTO = 1011,
    NCD_CLASSEB = 1013,
    NCD_GR = 1014,
    NCD_GR1 = 1015,
    NCD_GR2 = 1016,
    NCD_CONTI_CODIVA = 1042,
    NCD_CC1 = 1020,
    NCD_CC2 = 1021,
    NCD_CC3 = 1022,
    NCD_DOCLINK = 1027,
    NCD_MOV_CODIVA = 1111,
    NCD_MOV_PERCIVA = 1112,
    NCD_MOV_CONTOIVA = 1114,
    NCD_CONTODARE = 1350, // double entry; the category of the other types
    NCD_CONTOAVERE = 1351,
    NCD_IMPORTO = 1352,
    NCD_CONTROCONTO = 1355,
    NCD_CONTO_CASSA = 1357,
    NCD_IMPORTOVALUTA = 1371,
    NCD_IVACOD_CODICE = 1011,
    NCD_IVACOD_GR = 1013,
    NCD_IVACOD_PERC = 1016,
    NCD_IVACOD_CONTO = 1017,
    NCD_IVACOD_GR1 = 1022,
    NCD_IVACOD_GR2 = 1023,
    NCD_CAMBI_DIVISARIF = 1018
};

bool isMovOBudget(qint32 table)
{
    return table == ContBase::TAB_MOVIMENTI || table == ContBase::TAB_BUDGET;
}

bool isContiOCategorie(qint32 table)
{
    return table == ContBase::TAB_CONTI || table == ContBase::TAB_CATEGORIE;
}

// Takes chars as a set, not as a sequence: with "][" both brackets go wherever they stand, in
// whatever order.
void removeAll(QString &text, const QString &chars)
{
    for (QChar c : chars)
        text.remove(c);
}

} // namespace

// Changes the text in place, the numerals first and then the full-width punctuation, one character
// for one: U+FF1A becomes a colon, and both U+3002 and U+FF0E become a full stop.
void ContBase::ChangeNotifyTestValore_Pulisci_ConvChinesePunctuation(QString &text)
{
    if (text.isEmpty())
        return;
    text = CStringNumero::ChineseNumberToOccidental(text, QChar());
    QChar *d = nullptr;
    for (int i = 0; i < text.size(); ++i) {
        QChar repl;
        switch (text.at(i).unicode()) {
        case 0xFF0C: repl = QLatin1Char(','); break;
        case 0xFF1A: repl = QLatin1Char(':'); break;
        case 0xFF1B: repl = QLatin1Char(';'); break;
        case 0x3002:
        case 0xFF0E: repl = QLatin1Char('.'); break;
        // This continue belongs to the for loop, so an ordinary character skips the write below.
        default: continue;
        }
        // The non-const data() can detach the shared string and copy it, so it is called at the
        // first replacement and not for text that needs none. The replacements keep the length, so
        // the pointer stays valid to the end of the loop.
        if (!d)
            d = text.data();
        d[i] = repl;
    }
}

// Tells which columns hold a key, such as an account, group or code, rather than free text or an
// amount. ChangeNotifyTestValore_Pulisci takes all spaces out of these columns, so adding a column
// with readable text here would join its words.
bool ContBase::IsCampoChiave(qint32 table, qint32 column) const
{
    // The section column counts as a key in every table, including those not handled below.
    if (column == NCD_SEZIONE)
        return true;
    if (isMovOBudget(table)) {
        switch (column) {
        case NCD_CC1:
        case NCD_CC2:
        case NCD_CC3:
        case NCD_MOV_CODIVA:
        case NCD_MOV_CONTOIVA:
            return true;
        // Column 1350 holds an account in double entry and a category in the cash and simple
        // types; in other types it is no key and keeps its spaces.
        case NCD_CONTODARE:
            return IsDoppia() || IsCassaOSemplice();
        case NCD_CONTOAVERE:
            return IsDoppia();
        case NCD_CONTO_CASSA:
            return IsCassaOSemplice();
        default:
            return false;
        }
    }
    if (isContiOCategorie(table)) {
        switch (column) {
        case NCD_GRUPPO:
        case NCD_CONTO:
        case NCD_CLASSEB:
        case NCD_GR:
        case NCD_GR1:
        case NCD_GR2:
        case NCD_CONTI_CODIVA:
            return true;
        default:
            return false;
        }
    }
    if (table == TAB_IVACOD) {
        switch (column) {
        case NCD_GRUPPO:
        case NCD_IVACOD_CODICE:
        case NCD_IVACOD_GR:
        case NCD_IVACOD_CONTO:
        case NCD_IVACOD_GR1:
        case NCD_IVACOD_GR2:
            return true;
        default:
            return false;
        }
    }
    if (table == TAB_CAMBI)
        return column == NCD_GRUPPO || column == NCD_CAMBI_DIVISARIF;
    return false;
}

// Collects two sets of characters according to table and column and applies them at the end, the
// start first and then the whole text. A VAT code typed as "-[V 81]" loses the minus, then the
// brackets and the space, and ends as "V81".
void ContBase::ChangeNotifyTestValore_Pulisci(qint32 table, qint32 column, QString &value)
{
    QString togliOvunque;  // removed wherever they stand
    QString togliInizio;   // stripped from the start
    if (IsCampoChiave(table, column)) {
        ChangeNotifyTestValore_Pulisci_ConvChinesePunctuation(value);
        // Trimming comes before the prefix is stripped, since a leading blank would stop that loop
        // at once: "  .1000" has to become ".1000" before its dot can go.
        value = value.trimmed();
        togliOvunque += QLatin1Char(' ');
    }
    if (isContiOCategorie(table)) {
        if (column == NCD_CONTO) {
            // A run of minus signs and then a run of opening brackets is cut from the start of an
            // account: "--[1000" gives i = 3 and leaves "1000".
            int i = 0;
            while (i < value.size() && value.at(i) == QLatin1Char('-'))
                ++i;
            while (i < value.size() && value.at(i) == QLatin1Char('['))
                ++i;
            value.remove(0, i);
            // Here the leading dot, comma or semicolon stays, as part of the account id, and just
            // the minus signs right after it go: ".--P1" becomes ".-P1" and then ".P1". The size
            // test keeps at(1) within the text.
            for (QChar c : {QLatin1Char('.'), QLatin1Char(','), QLatin1Char(';')}) {
                while (value.size() > 1 && value.at(0) == c && value.at(1) == QLatin1Char('-'))
                    value.remove(1, 1);
            }
            // Cutting the prefix may uncover white space that stood behind it, as in a minus
            // followed by a tab.
            value = value.trimmed();
        } else if (column == NCD_GR) {
            togliOvunque += QLatin1Char(':');
        }
    } else if (isMovOBudget(table)) {
        const bool cc = column == NCD_CC1 || column == NCD_CC2 || column == NCD_CC3;
        // Gathers the columns that refer to an account or cost center; which ones they are depends
        // on the accounting type, as in IsCampoChiave.
        bool conto = cc || column == NCD_MOV_CONTOIVA;
        if (IsDoppia())
            conto = conto || column == NCD_CONTODARE || column == NCD_CONTOAVERE;
        else if (IsCassaOSemplice())
            conto = conto || column == NCD_CONTODARE || column == NCD_CONTO_CASSA;
        // In a reference the leading mark is dropped, unlike in the accounts table: ";P1" becomes
        // "P1".
        if (conto)
            togliInizio += QStringLiteral(".,;");
        // In double entry the side is given by the account column, so "-100.00" is kept as
        // "100.00". Amounts are not key columns and have not been trimmed, so the minus must be
        // the very first character.
        if (IsDoppia() && (column == NCD_IMPORTO || column == NCD_IMPORTOVALUTA))
            togliInizio += QLatin1Char('-');
        // The minus joins the marks already in the set, and the two may come in any order: "-;P1"
        // and ";-P1" both give "P1". Budget rows keep the minus.
        if (table == TAB_MOVIMENTI && cc && m_datiBaseConta.segnoCCisSegnoImporto)
            togliInizio += QLatin1Char('-');
    } else if (table == TAB_IVACOD) {
        if (column == NCD_GRUPPO || column == NCD_IVACOD_CODICE || column == NCD_IVACOD_CONTO) {
            togliInizio += QLatin1Char('-');
            togliOvunque += QStringLiteral("][");
        } else if (column == NCD_IVACOD_GR) {
            togliOvunque += QLatin1Char(':');
        }
    }
    if (!togliInizio.isEmpty()) {
        int i = 0;
        while (i < value.size() && togliInizio.contains(value.at(i)))
            ++i;
        value.remove(0, i);
    }
    if (!togliOvunque.isEmpty())
        removeAll(value, togliOvunque);
}

// Returns a code for what a cell refers to: 1 an account, 2 to 4 the three cost centers, 5 a VAT
// code, 6 a VAT percentage, 7 a document link, and 0 for anything else, including an unknown
// table.
qint32 ContBase::GetTipoContenutoCampoDati(qint32 table, qint32 column)
{
    ZDTabDati *tab = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    if (!tab)
        return 0;
    // A table that takes its columns from one of these four is treated as that table, so it gets
    // the same answers without a case of its own.
    const qint32 seguono = tab->GetColonneSeguono();
    if (seguono == TAB_CONTI || seguono == TAB_CATEGORIE || seguono == TAB_MOVIMENTI || seguono == TAB_IVACOD)
        table = seguono;
    switch (table) {
    case TAB_MOVIMENTI:
    case TAB_BUDGET:
    case TAB_RIASSUNTOIVA:
    case TAB_SCHEDACONTO:
    case 160:
    case 162:
        switch (column) {
        case NCD_CC1: return 2;
        case NCD_CC2: return 3;
        case NCD_CC3: return 4;
        case NCD_DOCLINK: return 7;
        case NCD_MOV_CONTOIVA: return 1;
        case NCD_MOV_PERCIVA: return 6;
        case NCD_MOV_CODIVA: return 5;
        default: break;
        }
        // These columns depend on the accounting type and can't be switch cases; the break in
        // default above leads here.
        if (IsDoppia() && (column == NCD_CONTODARE || column == NCD_CONTOAVERE || column == NCD_CONTROCONTO))
            return 1;
        if (IsCassaOSemplice() && (column == NCD_CONTODARE || column == NCD_CONTO_CASSA))
            return 1;
        return 0;
    case TAB_CONTI:
    case TAB_CATEGORIE:
    case 151:
    case 152:
        return column == NCD_CONTO ? 1 : 0;
    case TAB_IVACOD:
        switch (column) {
        case NCD_IVACOD_CODICE: return 5;
        case NCD_IVACOD_PERC: return 6;
        case NCD_IVACOD_CONTO: return 1;
        default: return 0;
        }
    default:
        return 0;
    }
}

// Acts on a change of the whole row, given as column -1; an edit of a single cell leaves the row
// as it is.
void ContBase::ChangeNotifyAfter_TabEsempi(qint32 table, qint64 row, qint32 column)
{
    ZDTabDati *tab = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    if (!tab || column != -1)
        return;
    RigaList *rows = tab->GetRigaList();
    if (row < 0 || row >= rows->count())
        return;
    // The row is changed as a copy and written back once through RigaSet, after all its columns
    // have been cleared.
    TipoRiga r = rows->at(row);
    const ColonnaList &columns = tab->GetColonnaList();
    for (qint32 i = 0; i < columns.count(); ++i) {
        const TipoColonna &c = columns.at(i);
        // Both conditions are needed: an unprotected column in the range keeps what the user
        // typed, and a protected one outside 1000 to 1999 keeps its content too.
        if (c.protezioneSistema && c.nrCampoDati >= 1000 && c.nrCampoDati <= 1999)
            r.CampoDatiSet(c.nrCampoDati, QString());
    }
    tab->RigaSet(row, r);
    if (m_tabMov)
        m_tabMov->NotifyViewRowsDataChanged(row, 1);
}
