/*
 * Turns the customer list of an accounting document into reminder letters, each starting on a new
 * page, with an optional summary table, and then records the reminders as transactions. Stampa
 * gets the table once, and both printouts walk its rows and tell them apart through tipoRiga.
 * While the letters are written, the invoices whose reminder level rises are collected in
 * m_registrazioni; the document receives them in a separate later step, so a print has to come
 * first. Richiami_Creator holds the parameters, loads and saves them with the document and passes
 * the messages of a failed print on to the message manager.
 */
#include "zelapp/clientifornitori/cb_richiami.h"

#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/nodetestvisitor.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringw.h"
#include "system/tipofile.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/cb_clientifornitori_text.h"
#include "zelapp/reportlayout/reportpagina.h"
#include "zelapp/reportlayout/stilireport.h"

#include <QtGlobal>

namespace {

using JB = JournalBase;
using CFG = ClientiFornitoriGiornale;

// Columns of the invoice tables and of the Transactions and Accounts tables.
enum {
    RC_DATE = 1010,
    RC_DESCRIPTION = 1012,
    RC_CC3 = 1022,
    RC_DOCTYPE = 1030,
    RC_DOCINVOICE = 1031,
    RC_ACCOUNTDEBIT = 1350,
    // From here on the columns are read from the customer's row in the accounts table, for the
    // address of the letter.
    RC_SALUTATION = 1100,
    RC_FIRSTNAME = 1101,
    RC_COMPANY = 1102,
    RC_ADDRESS1 = 1104,
    RC_ADDRESS2 = 1105,
    RC_ZIP = 1107,
    RC_TOWN = 1108,
    RC_COUNTRY = 1110
};

// Class names given to the columns and cells of the report tables, not column ids.
const QString kRcDescription = QStringLiteral("description");
const QString kRcAmount = QStringLiteral("amount");
const QString kRcDate = QStringLiteral("date");

// What a row of the customer table is to the letters and the summary.
enum class RigaRc { Intestazione, Fattura, TotaleCliente, TotaleFinale, Altro };

// The group key decides first: the prefix "_L1" marks a customer's total and "_L2" an invoice.
// Headings and the final total both have a description and no group, so only the position
// separates them, which is why the index is needed along with the list.
RigaRc tipoRiga(const RigaList &rows, qint64 i)
{
    const TipoRiga &row = rows.at(i);
    const QString group = row.CampoDatiGet(JB::JCGroup);
    if (group.startsWith(QLatin1String("_L1")))
        return RigaRc::TotaleCliente;
    if (group.startsWith(QLatin1String("_L2")))
        return RigaRc::Fattura;
    // The final total must be the last row of the list: a row appended after it would turn it into
    // a heading and start another letter.
    if (group.isEmpty() && !row.CampoDatiGet(RC_DESCRIPTION).isEmpty())
        return i == rows.count() - 1 ? RigaRc::TotaleFinale : RigaRc::Intestazione;
    return RigaRc::Altro;
}

// The currency of a customer's total row. The customer table's total rows
// carry no currency of their own: the total is in the currency of the
// customer's invoices above it, all in the customer account's currency.
class ValutaCliente
{
public:
    // Has to see every row in list order, before Totale is asked. The heading clears the currency
    // so that a customer never inherits the one of the customer before; an invoice without
    // currency leaves the last one found in place.
    void Leggi(RigaRc kind, const TipoRiga &row)
    {
        if (kind == RigaRc::Intestazione)
            fatture.clear();
        else if (kind == RigaRc::Fattura && !row.CampoDatiGet(JB::JCAccountCurrency).isEmpty())
            fatture = row.CampoDatiGet(JB::JCAccountCurrency);
    }
    QString Totale(const TipoRiga &row) const
    {
        // A currency on the total row itself wins. If it is empty and the invoices above were in
        // EUR, the total shows EUR; with no currency on either, the result is empty.
        const QString own = row.CampoDatiGet(JB::JCAccountCurrency);
        return own.isEmpty() ? fatture : own;
    }

private:
    QString fatture;
};

QString dataMostrataRc(const QString &stored)
{
    CStringW date(stored);
    date.ConvSNumToIntDate_YearThousand();
    return date.toString();
}

QString parolaStato(const QString &status)
{
    // The two paid markers share one word. A status not listed here, the empty one included, is
    // returned unchanged.
    if (status == CFG::INVOICE_OPENBALANCE)
        return QStringLiteral("Apertura");
    if (status == CFG::INVOICE_EXCHANGERATE)
        return QStringLiteral("Diff. cambio");
    if (status == CFG::INVOICE_PAID_NUMBER || status == CFG::INVOICE_PAID_OPENING)
        return QStringLiteral("Pagato");
    return status;
}

// Level 2 gives "2. Richiamo". The same label serves the situation column and the description of
// the recorded transaction.
QString etichettaRichiamo(int level)
{
    return QString::number(level) + QStringLiteral(". Richiamo");
}

// A table whose heading row (repeated on every page) has these cells.
Report::TableNode *tabellaRc(Report::DocumentNode *doc, const QString &classes,
                           const QList<QPair<QString, QString>> &headings)
{
    // Each pair is the heading text and the class, and the class goes to both the column and its
    // heading cell. The table is added to the document at once, so it stands where the call is
    // made even though its rows come later.
    auto *table = new Report::TableNode(classes);
    doc->AddChild(table);
    Report::TableRowNode *header = table->AddHeaderRow(QString());
    for (const auto &heading : headings) {
        table->AddColumn(heading.second);
        header->AddCell(heading.first, heading.second);
    }
    return table;
}

} // namespace

// ---- Richiami ---------------------------------------------------------------

Richiami::Richiami(ContBase *conta, ClientiFornitori_Parametri &param, Richiami_Parametri &richiami)
    : ClientiFornitori(conta, param)
    , m_contaRichiami(conta)
    , m_richiami(richiami)
{
}

void Richiami::InitValues()
{
    // Stampa starts here, so a second print begins with an empty list of transactions instead of
    // adding the same reminders twice.
    m_errori = false;
    m_messaggi.clear();
    m_registrazioni = RigaList();
}

bool Richiami::multiDivisa() const
{
    return m_contaRichiami && m_contaRichiami->GetDatiBaseConta().MultiDivisa;
}

ZDTabDati *Richiami::GetTabDati()
{
    // Without a customer group every list is empty: no letters to print.
    if (!m_contaRichiami || GetGiornale().GetParam().csGruppo.isEmpty())
        return nullptr;
    // With the balance detail chosen, the option for overdue invoices only has no effect; it
    // applies just to the open invoices, which are also the ones listed with the filters on.
    if (m_richiami.stampaEstratto)
        return GetTabCustomerBalanceDetail();
    return GetTabOpenInvoices(true, m_richiami.soloFattureScadute);
}

// The order matters: the old results are cleared, the table is obtained once for both printouts,
// and the letters come after the page setup and the summary. The letters also fill
// m_registrazioni, so the transactions can be created only after this has run. The result is true
// when no message was collected.
bool Richiami::Stampa(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet, const QMarginsF &printerMargins)
{
    InitValues();
    ZDTabDati *table = GetTabDati();
    // Without a table nothing is added to the report or the style sheet; the missing customer
    // group is noted as a message and the caller gets false.
    if (!table) {
        ZelCartella *document = m_contaRichiami ? m_contaRichiami->GetZelCartella() : nullptr;
        m_messaggi << TipoMessaggio(ClientiFornitoriMsg(ClientiFornitoriMsg::wrnMancaGruppoClienti), QString(),
                                    document, nullptr, -1, 0);
        return false;
    }
    ApplicaStile(styleSheet, ReportPagina::MarginiAdattati(m_richiami.ccMargini, printerMargins));
    if (m_richiami.stampaIntestazionePagina)
        StampaIntestazionePagina(doc);
    StampaPiePagina(doc);
    if (m_richiami.stampaTabellaRiepilogo)
        StampaTabellaRiepilogo(doc, table);
    StampaRichiami(doc, table);
    if (doc) {
        Report::NodeTestVisitor visitor;
        doc->Accept(visitor);
    }
    return m_messaggi.isEmpty();
}

void Richiami::ApplicaStile(Report::CssStyleSheet *styleSheet, const MarginiStampa &margins)
{
    if (!styleSheet)
        return;
    Richiami_Stile style;
    style.ApplyMargins(*styleSheet, margins);
    style.ApplyStyle(*styleSheet);
}

// The level starts from the last recorded reminder and rises by one when a positive balance is
// past due. With last reminder 1, a balance of 250.00 and 12 days past due the level is 2; with
// the due date still ahead it stays 1. Opening balances are never reminded and give 0.
int Richiami::GetNumeroRichiamo(const TipoRiga &invoice)
{
    if (invoice.CampoDatiGet(JB::JCInvoiceStatus) == CFG::INVOICE_OPENBALANCE)
        return 0;
    int level = invoice.CampoDatiGet(JB::JCInvoiceLastReminder).toInt();
    // A credit or a settled invoice does not raise the level, and IsFinite keeps out a balance
    // that is not a finite number.
    const CDecimal balance(invoice.CampoDatiGet(JB::JCBalanceCurrency));
    if (balance.GetSign() > 0 && balance.IsFinite() && invoice.CampoDatiGet(JB::JCInvoiceDaysPastDue).toInt() > 0)
        ++level;
    // Keeps the level within 0 and LIVELLO_MAX, so an invoice already at the highest reminder
    // stays there however long it remains overdue.
    return qBound(0, level, int(LIVELLO_MAX));
}

QString Richiami::TestoSituazione(const TipoRiga &invoice, int level)
{
    QString text;
    // Level 2 on a paid invoice gives "2. Richiamo Pagato"; level 0 leaves only the word for the
    // status.
    if (level >= 1)
        text = etichettaRichiamo(level) + QLatin1Char(' ');
    const QString status = invoice.CampoDatiGet(JB::JCInvoiceStatus);
    if (!status.isEmpty())
        text += parolaStato(status);
    return text;
}

void Richiami::StampaIntestazionePagina(Report::DocumentNode *doc)
{
    if (!doc || !m_contaRichiami)
        return;
    const DatiBaseConta &d = m_contaRichiami->GetDatiBaseConta();
    auto *table = new Report::TableNode(QStringLiteral("header"));
    table->AddColumn(QString());
    table->AddColumn(QString());
    Report::TableRowNode *row = table->AddRow();
    Report::TableCellNode *left = row->AddCell(QString(), QStringLiteral("header_left"));
    Report::TableCellNode *right = row->AddCell(QString(), QStringLiteral("header_right"));
    // The zip is trimmed beforehand so that the separating space appears only when there is a zip
    // in front of the town.
    const QString zip = d.csAddressZip.trimmed();
    left->AddParagraph(d.csAddressName.trimmed(), QStringLiteral("header1"));
    left->AddParagraph(d.csAddressCompany.trimmed(), QStringLiteral("header1"));
    left->AddParagraph(d.csAddressStreet1.trimmed(), QStringLiteral("header2"));
    left->AddParagraph(d.csAddressStreet2.trimmed(), QStringLiteral("header2"));
    left->AddParagraph((zip.isEmpty() ? QString() : zip + QLatin1Char(' ')) + d.csAddressCity.trimmed(),
                       QStringLiteral("header2"));
    for (const QString &text : {d.csAddressPhone, d.csAddressFax, d.csAddressEmail})
        right->AddParagraph(text.trimmed(), QStringLiteral("header3"));
    doc->AddHeaderChild(table);
}

void Richiami::StampaPiePagina(Report::DocumentNode *doc)
{
    if (!doc)
        return;
    doc->AddFooterChild(new Report::ParagraphNode(QString(), QLatin1String(StiliReport::CLASS_PFOOT_LEFTBOX)));
    doc->AddFooterChild(
        new Report::ParagraphNode(dataMostrataRc(CDate::DataOggi()), QLatin1String(StiliReport::CLASS_PFOOT_DATETIME)));
}

Report::TableCellNode *Richiami::StampaImporto(Report::TableRowNode *row, const CStringW &amount)
{
    // Only an empty amount takes the zero text from the parameters; a stored amount such as "0.00"
    // goes through the normal conversion below.
    if (amount.isEmpty()) {
        return row->AddCell(m_richiami.ccTesti.CampoDatiGet(Richiami_Parametri::TESTO_ZERO),
                            kRcAmount + QStringLiteral(" zero"));
    }
    // The conversion for display works in place, so it is done on a copy. The sign is then read
    // from the stored amount and not from the formatted text.
    CStringW display(amount);
    display.ConvSNumToIntImporto();
    QString classes = kRcAmount;
    if (amount.ConvToDecimal().GetSign() < 0)
        classes += QLatin1Char(' ') + QLatin1String(StiliReport::CLASS_NEGATIVE);
    return row->AddCell(display.toString(), classes);
}

// Prints the rows of all customers in one table, without the page breaks and sections of the
// letters. The levels come from the same GetNumeroRichiamo, so the summary and the letters show
// the same situation for an invoice.
void Richiami::StampaTabellaRiepilogo(Report::DocumentNode *doc, ZDTabDati *table)
{
    if (!doc || !table || !table->GetRigaList())
        return;
    const bool multi = multiDivisa();
    doc->AddParagraph(QStringLiteral("Riepilogo stampa richiami"), QStringLiteral("title2"));
    QList<QPair<QString, QString>> headings{{QStringLiteral("Data"), kRcDate}, {QStringLiteral("N. fat."), kRcAmount}};
    if (multi) {
        headings << qMakePair(QStringLiteral("Saldo fat."), kRcAmount)
                 << qMakePair(QStringLiteral("Divisa"), kRcDescription)
                 << qMakePair(QStringLiteral("Saldo fat. in ") + m_contaRichiami->GetDatiBaseConta().DivisaBase,
                              kRcAmount);
    } else {
        headings << qMakePair(QStringLiteral("Saldo fat."), kRcAmount);
    }
    headings << qMakePair(QStringLiteral("Stato"), kRcDescription);
    Report::TableNode *summary = tabellaRc(doc, QString(), headings);
    // The customer heading spans the whole table: 6 columns with multi-currency, 4 without. Taken
    // from the heading list, it follows any column added there.
    const quint16 columns = quint16(headings.size());

    ValutaCliente valuta;
    const RigaList &rows = *table->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &r = rows.at(i);
        const RigaRc kind = tipoRiga(rows, i);
        valuta.Leggi(kind, r);
        switch (kind) {
        case RigaRc::Intestazione:
            summary->AddRow()->AddCell(r.CampoDatiGet(JB::JCAccountID) + QLatin1Char(' ')
                                           + r.CampoDatiGet(RC_DESCRIPTION),
                                       kRcDescription + QStringLiteral(" group"), columns);
            break;
        case RigaRc::Fattura: {
            Report::TableRowNode *row = summary->AddRow();
            row->AddCell(dataMostrataRc(r.CampoDatiGet(RC_DATE)), kRcDate);
            row->AddCell(r.CampoDatiGet(RC_DOCINVOICE), kRcAmount);
            if (multi) {
                StampaImporto(row, r.CampoDatiGet(JB::JCBalanceCurrency));
                row->AddCell(r.CampoDatiGet(JB::JCAccountCurrency), kRcDescription);
            }
            // The balance in base currency is printed in both layouts; with multi-currency it
            // follows the balance in the account's currency and that currency's code.
            StampaImporto(row, r.CampoDatiGet(JB::JCBalance));
            row->AddCell(TestoSituazione(r, GetNumeroRichiamo(r)), kRcDescription);
            break;
        }
        case RigaRc::TotaleCliente: {
            Report::TableRowNode *row = summary->AddRow(QStringLiteral("partial_total"));
            row->AddCell(QString(), QString(), 2);
            if (multi) {
                StampaImporto(row, r.CampoDatiGet(JB::JCBalanceCurrency))->AddClass(QStringLiteral("partial_total"));
                row->AddCell(valuta.Totale(r), kRcDescription);
            }
            StampaImporto(row, r.CampoDatiGet(JB::JCBalance))->AddClass(QStringLiteral("partial_total"));
            row->AddCell(QString());
            break;
        }
        case RigaRc::TotaleFinale: {
            Report::TableRowNode *row = summary->AddRow(QStringLiteral("total"));
            // Balances in different currencies cannot be added up, so the final total shows the
            // base currency only and its description covers the columns before it: 4 + 1 + 1 cells
            // make 6 columns, 2 + 1 + 1 make 4.
            row->AddCell(r.CampoDatiGet(RC_DESCRIPTION), kRcDescription, multi ? 4 : 2);
            StampaImporto(row, r.CampoDatiGet(JB::JCBalance))->AddClass(QStringLiteral("total"));
            row->AddCell(QString());
            break;
        }
        case RigaRc::Altro:
            break;
        }
    }
    const ZelCartella *document = m_contaRichiami ? m_contaRichiami->GetZelCartella() : nullptr;
    doc->AddParagraph(document ? document->GetNomeFile() : QString(), QStringLiteral("title3"));
}

// A heading row opens a letter, the invoice rows fill its table and the customer total closes it.
// The address and the opening text are written only at the total, because the highest level of the
// customer is not known before all invoices have been read.
void Richiami::StampaRichiami(Report::DocumentNode *doc, ZDTabDati *table)
{
    if (!doc || !m_contaRichiami || !table || !table->GetRigaList())
        return;
    const bool multi = multiDivisa();
    QList<QPair<QString, QString>> headings{{QStringLiteral("No fatt."), kRcDescription},
                                            {QStringLiteral("Data"), kRcDescription},
                                            {QStringLiteral("Importo"), kRcAmount},
                                            {QStringLiteral("Pagamenti"), kRcAmount},
                                            {QStringLiteral("Saldo"), kRcAmount}};
    if (multi)
        headings << qMakePair(QStringLiteral("Divisa"), kRcDescription);
    headings << qMakePair(QStringLiteral("Situazione"), kRcDescription);

    // These belong to the letter being written and are replaced at each heading. The two sections
    // are placed in the document ahead of the table, which lets them be filled last and still
    // appear above it.
    Report::SectionNode *address = nullptr;
    Report::SectionNode *opening = nullptr;
    Report::TableNode *details = nullptr;
    int highest = 0;
    ValutaCliente valuta;
    const RigaList &rows = *table->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &r = rows.at(i);
        const RigaRc kind = tipoRiga(rows, i);
        valuta.Leggi(kind, r);
        if (kind == RigaRc::Intestazione) {
            // The break comes before every letter, the first included, which separates it from a
            // summary printed earlier.
            doc->AddPageBreak(QString());
            address = doc->AddSection(QStringLiteral("address"));
            StampaRichiami_LuogoData(doc);
            opening = doc->AddSection(QString());
            details = tabellaRc(doc, QStringLiteral("details"), headings);
            continue;
        }
        // Rows before the first heading belong to no letter.
        if (!details)
            continue;
        if (kind == RigaRc::Fattura) {
            const QString debit = r.CampoDatiGet(JB::JCDebitCurrency);
            const QString credit = r.CampoDatiGet(JB::JCCreditCurrency);
            const QString balance = r.CampoDatiGet(JB::JCBalanceCurrency);
            // An invoice row with no amount at all is left out: it gives no line in the letter,
            // does not count for the highest level and creates no transaction.
            if (debit.isEmpty() && credit.isEmpty() && balance.isEmpty())
                continue;
            const int level = GetNumeroRichiamo(r);
            Report::TableRowNode *row = details->AddRow();
            row->AddCell(r.CampoDatiGet(RC_DOCINVOICE), kRcDescription);
            row->AddCell(dataMostrataRc(r.CampoDatiGet(RC_DATE)), kRcDescription);
            StampaImporto(row, debit);
            StampaImporto(row, credit);
            StampaImporto(row, balance);
            if (multi)
                row->AddCell(r.CampoDatiGet(JB::JCAccountCurrency), kRcDescription);
            row->AddCell(TestoSituazione(r, level), kRcDescription);
            // One letter covers all invoices of the customer, so the most advanced one sets its
            // tone: levels 1, 3 and 2 give the texts of level 3.
            highest = qMax(highest, level);
            if (level >= 1)
                AggiungiRegistrazioneRichiami(r, level);
        } else if (kind == RigaRc::TotaleCliente) {
            Report::TableRowNode *row = details->AddRow(QStringLiteral("total"));
            row->AddCell(QString(), QString(), 2);
            StampaImporto(row, r.CampoDatiGet(JB::JCDebitCurrency));
            StampaImporto(row, r.CampoDatiGet(JB::JCCreditCurrency));
            StampaImporto(row, r.CampoDatiGet(JB::JCBalanceCurrency));
            if (multi)
                row->AddCell(valuta.Totale(r), kRcDescription);
            row->AddCell(QString());
            StampaRichiami_Indirizzo(address, r.CampoDatiGet(JB::JCAccountID));
            StampaRichiami_TestoApertura(opening, r.CampoDatiGet(JB::JCAccountID), highest);
            doc->AddParagraph(m_richiami.ccTesti.CampoDatiGet(Richiami_Parametri::TESTO_SALUTI));
            // Without this reset the next customer would receive at least the level of this one.
            highest = 0;
        }
    }
}

void Richiami::StampaRichiami_Indirizzo(Report::SectionNode *section, const QString &account)
{
    qint32 tableId = 0;
    qint64 row = -1;
    // For an account that is not found the address section stays empty, while the rest of the
    // letter is still printed.
    if (!section || !m_contaRichiami || !m_contaRichiami->TrovaContoTabContoID(account, tableId, row))
        return;
    auto campo = [&](qint32 ncd) {
        QString text;
        m_contaRichiami->CampoDatiGetTabConto(tableId, row, ncd, text);
        return text;
    };
    const QPair<qint32, QString> lines[] = {{RC_SALUTATION, QString()}, {RC_FIRSTNAME, QStringLiteral("name")},
                                            {RC_COMPANY, QString()},    {RC_ADDRESS1, QString()},
                                            {RC_ADDRESS2, QString()}};
    // Empty fields give no paragraph, so the address has no blank lines between its parts.
    for (const auto &line : lines) {
        const QString text = campo(line.first);
        if (!text.isEmpty())
            section->AddParagraph(text, line.second);
    }
    // Country CH, zip 6900 and town Lugano give "CH-6900 Lugano"; without a country the line is
    // "6900 Lugano". When all three are empty no paragraph is added.
    QString last = campo(RC_COUNTRY);
    if (!last.isEmpty())
        last += QLatin1Char('-');
    last += campo(RC_ZIP);
    if (!last.isEmpty())
        last += QLatin1Char(' ');
    last += campo(RC_TOWN);
    if (!last.isEmpty())
        section->AddParagraph(last);
}

void Richiami::StampaRichiami_LuogoData(Report::DocumentNode *doc)
{
    if (!doc || !m_contaRichiami)
        return;
    const DatiBaseConta &d = m_contaRichiami->GetDatiBaseConta();
    // The comma is written only when a zip or a town precedes it; otherwise the line is just the
    // date.
    QString text = d.csAddressZip;
    if (!text.isEmpty())
        text += QLatin1Char(' ');
    text += d.csAddressCity;
    if (!text.isEmpty())
        text += QStringLiteral(", ");
    text += dataMostrataRc(CDate::DataOggi());
    doc->AddParagraph(text, kRcDate);
}

void Richiami::StampaRichiami_TestoApertura(Report::SectionNode *section, const QString &, int level)
{
    if (!section)
        return;
    // Level 0 uses the texts of the first reminder too, for instance when a letter holds only
    // invoices not yet due.
    int title = Richiami_Parametri::TESTO_TITOLO_1;
    if (level == 2)
        title = Richiami_Parametri::TESTO_TITOLO_2;
    else if (level >= 3)
        title = Richiami_Parametri::TESTO_TITOLO_3;
    section->AddParagraph(m_richiami.ccTesti.CampoDatiGet(title), QStringLiteral("title"));
    // The body text is found as the id after its title, so in the parameters each title id must be
    // followed directly by the id of its text.
    section->AddParagraph(m_richiami.ccTesti.CampoDatiGet(title + 1));
}

// ---- reminder transactions --------------------------------------------------

QString Richiami::dataRegistrazione() const
{
    const QString today = CDate::DataOggi();
    // The earlier of today and the end of the accounting period is used: printed in February for a
    // period closed on 31 December, the reminder is dated 31 December. The dates are compared as
    // text, which relies on a stored form that sorts like the dates themselves.
    const QString end = m_contaRichiami ? m_contaRichiami->GetDatiBaseConta().DataFine.toString() : QString();
    return !end.isEmpty() && end < today ? end : today;
}

// With last reminder 1 and level 2 a transaction is prepared; with 2 and 2 none is. An invoice
// already recorded at LIVELLO_MAX therefore produces no further ones.
void Richiami::AggiungiRegistrazioneRichiami(const TipoRiga &invoice, int level)
{
    // Only a rise since the last recorded reminder is a new reminder: a
    // second printout at the same level must not move the due date again.
    if (level < 1 || level <= invoice.CampoDatiGet(JB::JCInvoiceLastReminder).toInt())
        return;
    if (m_contaRichiami && m_contaRichiami->IsDoppia())
        AggiungiRegistrazioneRichiami_Doppia(invoice, level);
    else
        AggiungiRegistrazioneRichiami_Semplice(invoice, level);
}

// Builds a transaction without amount that ties the reminder to the invoice number and the
// customer. It is only collected here; the document stays unchanged until
// CreaRegistrazioniRichiami_Doppia.
void Richiami::AggiungiRegistrazioneRichiami_Doppia(const TipoRiga &invoice, int level)
{
    if (level < 1)
        return;
    TipoRiga row;
    row.CampoDatiSet(RC_DATE, dataRegistrazione());
    row.CampoDatiSet(RC_DOCINVOICE, invoice.CampoDatiGet(RC_DOCINVOICE));
    row.CampoDatiSet(RC_DESCRIPTION, etichettaRichiamo(level));
    // The level is appended to the journal's reminder code after a dot, so the third reminder ends
    // in ".3".
    row.CampoDatiSet(RC_DOCTYPE, GetGiornale().codiceRichiamo() + QLatin1Char('.') + QString::number(level));
    const QString account = invoice.CampoDatiGet(JB::JCAccountID);
    // A leading semicolon marks a customer kept as a cost centre: ";C001" is written as "C001" in
    // the RC_CC3 column, whereas an ordinary account goes unchanged into the debit account column.
    if (account.startsWith(QLatin1Char(';')))
        row.CampoDatiSet(RC_CC3, account.mid(1));
    else
        row.CampoDatiSet(RC_ACCOUNTDEBIT, account);
    m_registrazioni.AddRiga(row, false);
}

bool Richiami::CreaRegistrazioniRichiami()
{
    if (m_contaRichiami && m_contaRichiami->IsDoppia())
        return CreaRegistrazioniRichiami_Doppia();
    return CreaRegistrazioniRichiami_Semplice();
}

bool Richiami::CreaRegistrazioniRichiami_Doppia()
{
    // No reminder to record counts as success and is decided before the document is looked at. The
    // collected rows stay in m_registrazioni until the next Stampa, so this is meant to run once
    // for each print.
    if (m_registrazioni.isEmpty())
        return true;
    ZelCartella *document = m_contaRichiami ? m_contaRichiami->GetZelCartella() : nullptr;
    ZDTabDati *transactions = m_contaRichiami ? m_contaRichiami->GetTabMov() : nullptr;
    // A transactions table without rows is refused just like a missing one, and the caller gets
    // false with nothing appended.
    if (!document || !m_contaRichiami->IsDoppia() || !transactions || transactions->count() == 0)
        return false;
    // Appended, completed row by row like typed ones, and undone in one step.
    document->TabDatiAggiungiRigheConUndoEConNotify(
        transactions, m_registrazioni, true, ClientiFornitoriText(ClientiFornitoriText::TXT_PAYMENTREMINDERS));
    document->ChangeNotifyAfterCommand(true);
    return true;
}

// ---- Richiami_Creator -------------------------------------------------------

Richiami_Creator::Richiami_Creator(ContBase *conta)
    : m_conta(conta)
    , m_richiami(conta, m_clientiParam, m_richiamiParam)
    , m_versione(QStringLiteral("131115_richiami"))
{
}

bool Richiami_Creator::CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                     const QSizeF &, const QMarginsF &margins)
{
    if (m_richiami.Stampa(document, styleSheet, margins))
        return true;
    // Richiami only collects its messages; they reach the user from here, and only when a message
    // manager exists.
    if (MsgMgr *messages = ToolMgr::GetMsgMgr())
        for (const TipoMessaggio &message : m_richiami.GetErrori())
            messages->Aggiungi(message);
    return false;
}

ZelCartella *Richiami_Creator::CartellaReport() const
{
    return m_conta ? m_conta->GetZelCartella() : nullptr;
}

QString Richiami_Creator::TitoloReport()
{
    // Only the parts that are not empty are joined, so the title has no stray space when the file
    // name or the description is missing.
    QStringList parts;
    const ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr;
    const QString file = document ? TipoFile::EstraiFileName(document->GetNomeFile(), true) : QString();
    if (!file.isEmpty())
        parts << file;
    if (!m_richiamiParam.csDescrizioneParametri.isEmpty())
        parts << m_richiamiParam.csDescrizioneParametri;
    return parts.join(QLatin1Char(' '));
}

bool Richiami_Creator::CreaRegistrazioniRichiami()
{
    // False here means that the option is off, and no message is posted for it.
    if (!m_richiamiParam.creaRegistrazioniRichiami)
        return false;
    // Without an accounting object there is nothing to write to, which is reported as success.
    if (!m_conta)
        return true;
    if (m_conta->IsDoppia())
        return m_richiami.CreaRegistrazioniRichiami_Doppia();
    // Outside double-entry accounting the user is warned and nothing is recorded, even though the
    // letters may already have been printed.
    if (MsgMgr *messages = ToolMgr::GetMsgMgr())
        messages->Aggiungi(ClientiFornitoriMsg(ClientiFornitoriMsg::wrnRichiamiSoloPartitaDoppia),
                           m_conta->GetZelCartella());
    return false;
}

// To be called before CreaDocumento when the print should use the settings kept in the document.
// ClientiFornitori holds m_clientiParam by reference, so the loaded values need no further handing
// over.
void Richiami_Creator::CaricaDaDocumento()
{
    const ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr;
    m_clientiParam.CaricaDaDocumento(document);
    m_richiamiParam.CaricaDaDocumento(document);
}

void Richiami_Creator::SalvaNelDocumento()
{
    // Both parameter sets go to the same document that CaricaDaDocumento reads them from.
    ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr;
    m_clientiParam.SalvaNelDocumento(document);
    m_richiamiParam.SalvaNelDocumento(document);
}
