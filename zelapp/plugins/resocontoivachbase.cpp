/*
 * Turns an XML export of the accounting into a VAT form: XQuery texts read the amounts of each
 * form figure, totals are derived from them, checks gather messages in errori, and the rest lays
 * the result out as report tables. CreaDocumento drives this over one shared list, codici, which
 * the readers fill and CalcolaTotali extends, while checks and printing look figures up by code.
 * The order of calls therefore matters, because a step finds just what earlier ones left in the
 * list. The derived class supplies figures, texts, period record and layout.
 */
#include "zelapp/plugins/resocontoivachbase.h"

#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/csskeywordvalues.h"
#include "base/reportstyle/csspagesize.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cdate.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/plugins/messagehandler.h"

#include <QBuffer>
#include <QMarginsF>
#include <QSet>
#include <QUrl>
#include <QVariant>
#include <QXmlItem>
#include <QXmlQuery>
#include <QXmlResultItems>

namespace {

// One query run over the export bytes: the bytes in a read-only buffer
// bound as "inputDocument", one engine and one handler that keeps the
// engine's last message. Several queries may run on one object.
class QueryEsportazione
{
public:
    explicit QueryEsportazione(QByteArray *data)
        : buffer(data)
    {
        // The device has to be open before it is bound, as the engine reads the document through
        // it. The buffer works on the caller's array, which must stay alive and unchanged while
        // this object is in use.
        buffer.open(QIODevice::ReadOnly);
        query.setMessageHandler(&handler);
        query.bindVariable(QStringLiteral("inputDocument"), &buffer);
    }
    void Vincola(const QString &name, const QString &value)
    {
        // Bound as an atomic string, the value is compared as data and does not become part of the
        // query text. Callers bind before Imposta, since the text refers to the name as an
        // external variable.
        query.bindVariable(name, QXmlItem(QVariant(value)));
    }
    // True when the engine accepts the text.
    bool Imposta(const QStringList &lines)
    {
        query.setQuery(lines.join(QLatin1Char('\n')), QUrl());
        return query.isValid();
    }
    // The atomic values of the result, in order.
    QList<QVariant> Valori()
    {
        QList<QVariant> out;
        // Several queries share this buffer, and an earlier evaluation may have left its read
        // position at the end of the bytes.
        buffer.seek(0);
        QXmlResultItems items;
        query.evaluateTo(&items);
        for (QXmlItem item = items.next(); !item.isNull(); item = items.next())
            out << item.toAtomicValue();
        return out;
    }
    QStringList Testi()
    {
        QStringList out;
        for (const QVariant &v : Valori())
            out << v.toString();
        return out;
    }
    // The engine's last message, empty when it said nothing.
    QString Messaggio() const { return handler.GetDescription(); }

private:
    // The buffer and the handler are declared ahead of the query, so they are destroyed after the
    // engine that points to them.
    QBuffer buffer;
    MessageHandler handler;
    QXmlQuery query;
};

// A result shorter than expected reads as 0, so a query that failed or returned nothing leaves its
// amounts at 0 instead of indexing past the end of the list.
double numero(const QList<QVariant> &values, int i)
{
    return i < values.size() ? values.at(i).toDouble() : 0;
}

// The code as a decimal integer, 0 when it is none ("xxx").
int numeroCodice(const QString &code)
{
    // Codes without a number, such as TVA_ZEL_TOT, become 0. That lies below the figure ranges the
    // callers test, so such a code matches none of them and can still be compared by its text.
    bool ok = false;
    const int n = code.toInt(&ok, 10);
    return ok ? n : 0;
}

const QString kInput = QStringLiteral("declare variable $inputDocument external; ");

// Selects the VAT codes whose Gr1 contains the figure, then the summary rows of those codes. Group
// is "_c_" plus the code, and XQuery counts characters from 1, so substring(Group,4) turns
// "_c_V10" into "V10". The "=" holds when one of the selected codes matches. A code with Gr1
// "321;900" counts towards both figures.
const QStringList kPrefissoCifre{
    kInput, QStringLiteral("declare variable $code external; "),
    QStringLiteral("let $vatcodes := doc($inputDocument)/QV3/Table[@ID='VatCodes']/RowList/Row[contains(Gr1,$code)] "),
    QStringLiteral("let $vattotalrows := "
                   "doc($inputDocument)/QV3/Table[@ID='VatReport']/RowList/Row[starts-with(Group,'_c_')] "),
    QStringLiteral("let $vattotals := $vattotalrows[substring(Group,4) = $vatcodes/VatCode] \n")};

// The two zeros stand in for posted and amount, because LeggiImportiIva reads three values by
// position whichever tail was used.
const QStringList kCodaImponibileEffettivo{QStringLiteral("let $vattaxable := sum($vattotals/VatTaxable) "),
                                           QStringLiteral("return ($vattaxable, 0.00, 0.00)")};

// The net tax rate method states turnover including VAT, so the two VAT sums are added back to the
// taxable one: sums of 1000, 0 and 80 give 1080.
const QStringList kCodaImponibileSaldo{
    QStringLiteral("let $vattaxable := sum($vattotals/VatTaxable) + sum($vattotals/VatRecoverable) + "
                   "sum($vattotals/VatDue)"),
    QStringLiteral("return ($vattaxable, 0.00, 0.00)")};

// Splits the codes by whether an IsDue element exists, whatever it holds, and subtracts the
// turnover of those without it: 1000 due and 200 not due give 800. Posted and amount are summed
// over both groups with the sign turned, so a posted sum of -80 in the export becomes 80 on the
// form.
const QStringList kCodaSuddivisa{
    QStringLiteral("let $vatcodes_due := $vatcodes[IsDue]/VatCode "),
    QStringLiteral("let $vatcodes_ndue := $vatcodes[not(IsDue)]/VatCode "),
    QStringLiteral("let $vattotals_due := $vattotalrows[substring(Group,4) = $vatcodes_due] "),
    QStringLiteral("let $vattotals_ndue := $vattotalrows[substring(Group,4) = $vatcodes_ndue] "),
    QStringLiteral("let $vattaxable := sum($vattotals_due/VatTaxable) - sum($vattotals_ndue/VatTaxable) "),
    QStringLiteral("let $vatposted := - sum($vattotals/VatPosted) "),
    QStringLiteral("let $vatamount := - sum($vattotals/VatAmount) "),
    QStringLiteral("return ($vattaxable, $vatposted, $vatamount)")};

// The prefix ends with a line feed of its own; the lines join with one.
QString unisci(const QStringList &prefix, const QStringList &tail)
{
    QString text = prefix.join(QLatin1Char('\n'));
    return text + tail.join(QLatin1Char('\n'));
}

// The property name is pasted into the query text between apostrophes, so it must be a plain
// literal without any. ValueXml is read rather than Value because LeggiDatePeriodoContabile relies
// on its date form with hyphens.
QStringList queryFileInfoData(const char *property)
{
    return {kInput,
            QStringLiteral("let $date1 := doc($inputDocument)/QV3/Table[@ID='FileInfo']/RowList/Row[IdXml='%1']"
                           "/ValueXml/string() ")
                .arg(QLatin1String(property)),
            QStringLiteral("return ($date1)")};
}

} // namespace

ResocontoIvaChBase::ResocontoIvaChBase()
{
    parametriEsportazione.clear();
    SetParametroEsportazione(QStringLiteral("export_include"), QStringLiteral("ABcdefgHilmn"));
    SetParametroEsportazione(QStringLiteral("export_op_xml"), QStringLiteral("abc"));
    SetParametroEsportazione(QStringLiteral("vat_op"), QStringLiteral("abCdefg"));
}

void ResocontoIvaChBase::SetParametroEsportazione(const QString &key, const QString &value)
{
    // An empty key is ignored and a known one gets the new value, so a later call replaces a
    // default set by the constructor.
    if (!key.isEmpty())
        parametriEsportazione.insert(key, value);
}

void ResocontoIvaChBase::SetPeriodo(const QString &begin, const QString &end)
{
    // The record belongs to the derived class and is changed in place. The export parameters are
    // then taken from the record, not from the arguments, so the export and the form work with the
    // same dates.
    DatiSelezionaPeriodo &p = Periodo();
    p.periodoSpecificato = true;
    p.csPeriodo_DataInizio = begin;
    p.csPeriodo_DataFine = end;
    SetParametroEsportazione(QStringLiteral("period_begin"), p.GetDataInizio().toString());
    SetParametroEsportazione(QStringLiteral("period_end"), p.GetDataFine().toString());
}

void ResocontoIvaChBase::SetPeriodoAll()
{
    DatiSelezionaPeriodo &p = Periodo();
    // Both dates are emptied along with the flag. For a date the record reports as empty,
    // Stampa_Periodo prints the one found in the export.
    p.periodoSpecificato = false;
    p.csPeriodo_DataInizio = CStringW();
    p.csPeriodo_DataFine = CStringW();
    SetParametroEsportazione(QStringLiteral("period_begin"), QString());
    SetParametroEsportazione(QStringLiteral("period_end"), QString());
}

void ResocontoIvaChBase::SetLocal(QString language)
{
    // Two letters decide, so "fr_CH" loads the French texts. Other languages get the German ones,
    // yet lingua keeps the letters passed in: "en" prints German labels under a version text that
    // ends in "en".
    lingua = language.left(2);
    if (lingua == QLatin1String("it"))
        CaricaTesti_Italiano();
    else if (lingua == QLatin1String("fr"))
        CaricaTesti_Francese();
    else
        CaricaTesti_Tedesco();
}

CStringW ResocontoIvaChBase::FormattaImporto(double amount) const
{
    CStringW text;
    text.ConvFromNum(CDecimal(amount), arrotonda, false);
    text.ConvSNumToIntImporto();
    // The returned text is never empty, which lets an empty amount cell mean that the figure is
    // not in the list.
    if (text.toString().isEmpty())
        text = CStringW(QStringLiteral("0.00"));
    return text;
}

bool ResocontoIvaChBase::CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                       const QSizeF &pageSize, const QMarginsF &margins)
{
    Q_UNUSED(pageSize)
    // Each build starts from an empty error list: the preview lays the
    // form out again and again, and old messages would pile up.
    errori.clear();
    // lingua and testi must be loaded by now, normally through SetLocal: the first ends the
    // version text, the second supplies the labels and messages used below.
    versione = (MetodoEffettivo() ? QStringLiteral("20121030ef_") : QStringLiteral("20121030sa_")) + lingua;
    CaricaCodici();
    if (styleSheet)
        ApplicaStile(*styleSheet, margins);
    if (datiXml) {
        ControlloTabelle();
        ControlloCodiciIva_MancaCifraRiferimento();
        // Runs before any total is appended, so a VAT code whose Gr1 names a derived figure such
        // as 299 is reported, unless CodiciMetodo itself lists that figure.
        ControlloCodiciIva_CifreRiferimentoNonValide();
        LeggiImportiIva();
        // Appends the balance of the accounting, which CalcolaTotali needs for the difference row.
        LeggiTotaleIva();
        // Must come between reading and totalling: it works on the amounts just read, and
        // CalcolaTotali sums the posted tax it leaves behind.
        CalcolaImposta();
        CalcolaTotali();
        // Needs figure 299, which CalcolaTotali has just appended.
        ControlloPrestazioniImponibili();
        LeggiCompanyInfo();
        // Reading, totals and checks have run by this point even without a document, so a caller
        // may pass null to get the amounts and messages alone.
        if (document) {
            Stampa_IntestazionePagina(*document);
            // Prints errori as it stands now, which is why the readers and checks come first.
            Stampa_Errori(*document);
            Stampa_Formulario(*document);
        }
    } else if (document) {
        Stampa_Errori(*document);
    }
    if (document)
        Stampa_PiePagina(*document);
    // True does not mean the checks passed. Their outcome is in errori.
    return true;
}

// ---- form code list -------------------------------------------------------

void ResocontoIvaChBase::CaricaCodici()
{
    // Also drops the totals appended by the previous build. If they stayed, GetImporti, which
    // stops at the first match, would return the old amounts.
    codici.clear();
    for (const QString &code : CodiciMetodo())
        codici << FormCode(code);
}

bool ResocontoIvaChBase::GetImporti(FormCode &record) const
{
    // The first entry with the code wins. On a miss the record keeps the amounts it was built
    // with, and callers that ignore the result go on with those.
    for (const FormCode &c : codici) {
        if (c.code == record.code) {
            record.vatTaxable = c.vatTaxable;
            record.vatPosted = c.vatPosted;
            record.vatAmount = c.vatAmount;
            return true;
        }
    }
    return false;
}

// ---- readers ----------------------------------------------------------------

QString ResocontoIvaChBase::TestoQueryCifre(const QString &code) const
{
    const int n = numeroCodice(code);
    // These figures carry turnover alone, so they take the tail of the method in use. The others
    // also need tax amounts and share one tail: "900" asks for turnover, "321" for turnover,
    // posted and amount.
    if ((n >= 200 && n <= 280) || (n >= 900 && n <= 910))
        return unisci(kPrefissoCifre, MetodoEffettivo() ? kCodaImponibileEffettivo : kCodaImponibileSaldo);
    return unisci(kPrefissoCifre, kCodaSuddivisa);
}

bool ResocontoIvaChBase::LeggiImportiIva()
{
    if (!datiXml)
        return false;
    // One engine serves the whole list. In each turn the code is bound first and the text set
    // afterwards, then three values are read by position.
    QueryEsportazione q(datiXml);
    for (FormCode &c : codici) {
        q.Vincola(QStringLiteral("code"), c.code);
        q.Imposta(QStringList{TestoQueryCifre(c.code)});
        const QList<QVariant> v = q.Valori();
        c.vatTaxable = numero(v, 0);
        c.vatPosted = numero(v, 1);
        c.vatAmount = numero(v, 2);
    }
    // The handler keeps the last message, so one test after the loop notices a failure in any
    // figure but adds a single line. The amounts read stay in the list either way.
    const QString msg = q.Messaggio();
    if (!msg.isEmpty()) {
        errori << msg;
        return false;
    }
    return true;
}

bool ResocontoIvaChBase::LeggiTotaleIva()
{
    if (!datiXml)
        return false;
    QueryEsportazione q(datiXml);
    q.Imposta({kInput,
               QStringLiteral(
                   "let $totRows := doc($inputDocument)/QV3/Table[@ID='VatReport']/RowList/Row[Group = '_tot_'] "),
               QStringLiteral("let $zelTot := sum($totRows/VatBalance) "), QStringLiteral("return ($zelTot)")});
    const QList<QVariant> v = q.Valori();
    FormCode tot(QStringLiteral("TVA_ZEL_TOT"));
    if (!v.isEmpty())
        tot.vatAmount = v.first().toDouble();
    // Appended before the message is tested, so the entry exists even after a failed query. Each
    // call adds another one, hence a single call per CaricaCodici.
    codici << tot;
    if (!q.Messaggio().isEmpty()) {
        errori << q.Messaggio();
        return false;
    }
    return true;
}

bool ResocontoIvaChBase::LeggiCompanyInfo()
{
    // Emptied first, so that a property absent from the current export does not keep the value of
    // an earlier build.
    companyVatNumber.clear();
    companyName.clear();
    companyCity.clear();
    if (!datiXml)
        return false;
    // One query per property: a property without value must not move the
    // others into its place, as one sequence of three values would.
    const struct
    {
        const char *id;
        QString *target;
    } properties[] = {{"VatNumber", &companyVatNumber}, {"Company", &companyName}, {"City", &companyCity}};
    QueryEsportazione q(datiXml);
    for (const auto &p : properties) {
        q.Imposta({kInput,
                   QStringLiteral("let $value := doc($inputDocument)/QV3/Table[@ID='FileInfo']/RowList/"
                                  "Row[IdXml='%1']/Value/string() ")
                       .arg(QLatin1String(p.id)),
                   QStringLiteral("return ($value)")});
        // No row means no text, and the target stays empty. With several rows the first one
        // counts.
        const QStringList t = q.Testi();
        if (!t.isEmpty())
            *p.target = t.first();
    }
    if (!q.Messaggio().isEmpty()) {
        errori << q.Messaggio();
        return false;
    }
    return true;
}

bool ResocontoIvaChBase::LeggiDatePeriodoContabile(CStringW &begin, CStringW &end)
{
    if (!datiXml)
        return false;
    QueryEsportazione q(datiXml);
    // The second property is asked only when the first yields no ValueXml at all; an empty one
    // counts as found. If both are absent, the caller's date is left as it was.
    const auto leggi = [&q](const char *first, const char *second, CStringW &date) {
        q.Imposta(queryFileInfoData(first));
        QStringList t = q.Testi();
        if (t.isEmpty()) {
            q.Imposta(queryFileInfoData(second));
            t = q.Testi();
        }
        if (!t.isEmpty()) {
            QString d = t.first();
            // Leaves digits only, so "2011-01-31" becomes "20110131", the form handed on to the
            // period record and to the date conversion of Stampa_Periodo.
            d.remove(QLatin1Char('-'));
            date = CStringW(d);
        }
    };
    bool result = true;
    // The opening date of the accounting has priority, and the earliest transaction stands in for
    // an accounting without one. The end date below follows the same pattern.
    leggi("OpeningDate", "DateEarliestTransaction", begin);
    if (!q.Messaggio().isEmpty()) {
        errori << q.Messaggio();
        result = false;
    }
    leggi("ClosureDate", "DateLatestTransaction", end);
    if (!q.Messaggio().isEmpty())
        result = false;
    return result;
}

// ---- totals -----------------------------------------------------------------

void ResocontoIvaChBase::CalcolaTotali()
{
    const bool effettivo = MetodoEffettivo();
    double base = 0, deduzioni = 0, dovuta = 0, precedente = 0, contabilita = 0;
    // Each figure falls into at most one branch. 205 matches none, so it is printed without
    // entering a total. Figures 415 to 420 contribute their vatAmount, while the other tax figures
    // contribute vatPosted. In the net tax rate method the tax due starts at 320, and 470 to 471
    // take the place of the input tax.
    for (const FormCode &c : codici) {
        const int n = numeroCodice(c.code);
        if (n == 200)
            base = c.vatTaxable;
        else if (n >= 220 && n <= 280)
            deduzioni += c.vatTaxable;
        else if (n >= (effettivo ? 300 : 320) && n <= 381)
            dovuta += c.vatPosted;
        else if (effettivo && n >= 400 && n <= 410)
            precedente += c.vatPosted;
        else if (effettivo && n >= 415 && n <= 420)
            precedente += c.vatAmount;
        else if (!effettivo && n >= 470 && n <= 471)
            precedente += c.vatPosted;
        else if (c.code == QLatin1String("TVA_ZEL_TOT"))
            contabilita = c.vatAmount;
    }
    // Added, not subtracted: amounts to deduct are expected to be negative, as the query turns the
    // sign of all posted sums alike. Tax due of 800 and a deduction of -300 give 500.
    const double totale = dovuta + precedente;
    // A total must go into the field its cell asks for: 289 and 299 are printed as TAXABLE, 399,
    // 500 and 510 as POSTED, the TVA_ entries as AMOUNT. In another field it would print as 0.00.
    const auto aggiungi = [this](const char *code, double taxable, double posted, double amount) {
        FormCode c{QLatin1String(code)};
        c.vatTaxable = taxable;
        c.vatPosted = posted;
        c.vatAmount = amount;
        codici << c;
    };
    aggiungi("289", deduzioni, 0, 0);
    // A turnover of 10000 with deductions of 1500 leaves 8500, the amount
    // ControlloPrestazioniImponibili compares with the turnover split by rate.
    aggiungi("299", base - deduzioni, 0, 0);
    aggiungi("399", 0, dovuta, 0);
    aggiungi("479", 0, 0, precedente);
    aggiungi("TVA_AMOUNT_TOT", 0, 0, totale);
    // The balance of the accounting has the opposite sign to the form's total, so the sum is the
    // difference: -500 and 500 give 0, meaning that both agree.
    aggiungi("TVA_ZEL_REP_DIF", 0, 0, contabilita + totale);
    // One of these two figures is always 0. A total of 500 goes to figure 500, a total of -120
    // goes to figure 510 as 120, and a total of 0 leaves both at 0.
    aggiungi("500", 0, totale >= 0 ? totale : 0, 0);
    aggiungi("510", 0, totale > 0 ? 0 : -totale, 0);
}

// ---- checks -----------------------------------------------------------------

void ResocontoIvaChBase::AggiungiErrore(const QString &key, const QString &code)
{
    // A null code marks a message without a placeholder to fill. An unknown key gives an empty
    // text that is still appended, so the calling check fails all the same.
    QString text = testi.value(key);
    if (!code.isNull())
        text = text.arg(code);
    errori << text;
}

bool ResocontoIvaChBase::ControlloTabelle()
{
    if (!datiXml)
        return false;
    // errori may already hold messages of other steps, so success is judged by whether the list
    // grew during this check. The checks below do the same.
    const int prima = errori.size();
    QueryEsportazione q(datiXml);
    bool periodi = false, vatReport = false, fileInfo = false, vatCodes = false;
    if (q.Imposta({kInput, QStringLiteral("let $table := doc($inputDocument)/QV3/VatReportPeriods "),
                   QStringLiteral("return ($table)")})) {
        // The query returns nodes, which have no atomic value, but Valori still adds an entry for
        // each. The list being filled is all that matters here.
        periodi = !q.Valori().isEmpty();
    }
    if (q.Imposta({kInput, QStringLiteral("let $tables := doc($inputDocument)/QV3/Table/@ID/string() "),
                   QStringLiteral("return ($tables)")})) {
        for (const QString &id : q.Testi()) {
            if (id == QLatin1String("VatReport"))
                vatReport = true;
            else if (id == QLatin1String("FileInfo"))
                fileInfo = true;
            else if (id == QLatin1String("VatCodes"))
                vatCodes = true;
        }
    }
    // The columns are looked at only when the table exists, so a missing table does not also raise
    // err6. Both Group and Gr are required.
    if (vatReport) {
        bool group = false, gr = false;
        if (q.Imposta({kInput,
                       QStringLiteral("let $columns := doc($inputDocument)/QV3/Table[@ID = 'VatReport']/FieldList/"
                                      "Field/@ID/string() "),
                       QStringLiteral("return ($columns)")})) {
            for (const QString &id : q.Testi()) {
                group = group || id == QLatin1String("Group");
                gr = gr || id == QLatin1String("Gr");
            }
        }
        if (!group || !gr)
            AggiungiErrore(QStringLiteral("err6"));
    }
    // Either the summary table or the VatReportPeriods element is enough to avoid this message.
    if (!vatReport && !periodi)
        AggiungiErrore(QStringLiteral("err2"));
    if (!fileInfo)
        AggiungiErrore(QStringLiteral("err1"));
    if (!vatCodes)
        AggiungiErrore(QStringLiteral("err5"));
    if (!q.Messaggio().isEmpty())
        errori << q.Messaggio();
    return errori.size() == prima;
}

bool ResocontoIvaChBase::ControlloCodiciIva_MancaCifraRiferimento()
{
    if (!datiXml)
        return false;
    const int prima = errori.size();
    QueryEsportazione q(datiXml);
    // Finds codes without a Gr1 element that do occur in the summary of the period. The last
    // condition asks whether one of the amount elements exists, not whether it differs from 0, and
    // codes not used in the period are left alone.
    if (q.Imposta(
            {kInput,
             QStringLiteral("let $vatcodes := doc($inputDocument)/QV3/Table[@ID='VatCodes']/RowList/"
                            "Row[VatCode and not(Gr1)]/VatCode "),
             QStringLiteral("let $vattotalrows := doc($inputDocument)/QV3/Table[@ID='VatReport']/RowList/"
                            "Row[starts-with(Group,'_c_')] "),
             QStringLiteral("let $vattotals := $vattotalrows[substring(Group,4) = $vatcodes and (VatTaxable or "
                            "VatPosted or VatAmount)]/Group "),
             QStringLiteral("return ($vattotals/string())")})) {
        for (QString group : q.Testi()) {
            // Cuts the "_c_" prefix, so the message names "V10" rather than "_c_V10". A text of
            // three characters or fewer stays whole.
            if (group.size() > 3)
                group = group.mid(3);
            AggiungiErrore(QStringLiteral("err4"), group);
        }
    }
    if (!q.Messaggio().isEmpty())
        errori << q.Messaggio();
    return errori.size() == prima;
}

bool ResocontoIvaChBase::ControlloCodiciIva_CifreRiferimentoNonValide()
{
    if (!datiXml)
        return false;
    const int prima = errori.size();
    QueryEsportazione q(datiXml);
    // Each code used in the period is returned with its own Gr1 (an empty
    // text for none): two sequences, all codes and then all Gr1 texts,
    // would pair a code with another's Gr1 once one code lacks it. The
    // summary rows are matched per code: compared against the filtered
    // summary rows bound by "let", this query engine keeps only the first
    // code.
    QMap<QString, QString> pairs;
    if (q.Imposta(
            {kInput,
             QStringLiteral(
                 "let $vatcodes := doc($inputDocument)/QV3/Table[@ID='VatCodes']/RowList/Row[VatCode] "),
             QStringLiteral("let $vattotalrows := doc($inputDocument)/QV3/Table[@ID='VatReport']/RowList/"
                            "Row[starts-with(Group,'_c_')] "),
             QStringLiteral("return (for $row in $vatcodes where $vattotalrows[substring(Group,4) = $row/VatCode "
                            "and (VatTaxable or VatPosted or VatAmount)] return ($row/VatCode/string(), "
                            "string($row/Gr1)))")})) {
        const QStringList t = q.Testi();
        // XQuery flattens the nested results, so the texts alternate between code and Gr1 and are
        // taken in steps of two. The map orders the messages by code, and a code listed twice
        // keeps its last Gr1.
        for (int i = 0; i + 1 < t.size(); i += 2) {
            if (!t.at(i + 1).isEmpty())
                pairs.insert(t.at(i), t.at(i + 1));
        }
    }
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it) {
        // Gr1 may name several figures: "321;900" leads to two lookups, and a trailing semicolon
        // to none. GetImporti serves here just to tell whether the figure exists. Each unknown
        // part adds its own message, which names the VAT code and not the part.
        for (const QString &part : it.value().split(QLatin1Char(';'))) {
            if (part.isEmpty())
                continue;
            FormCode c(part);
            if (!GetImporti(c))
                AggiungiErrore(QStringLiteral("err7"), it.key());
        }
    }
    if (!q.Messaggio().isEmpty())
        errori << q.Messaggio();
    return errori.size() == prima;
}

bool ResocontoIvaChBase::ControlloPrestazioniImponibili()
{
    const int prima = errori.size();
    // Figure 299 is the turnover after deductions, which must equal the turnover spread over the
    // rates. The lookup depends on CalcolaTotali having run.
    FormCode totale(QStringLiteral("299"));
    GetImporti(totale);
    // 380 and 381 are absent because their base is not part of the turnover that 299 is derived
    // from.
    const QStringList figure = MetodoEffettivo()
                                   ? QStringList{"300", "301", "310", "311", "340", "341"}
                                   : QStringList{"320", "321", "330", "331"};
    double somma = 0;
    for (const QString &f : figure) {
        FormCode c(f);
        GetImporti(c);
        somma += c.vatTaxable;
    }
    // Compared as rounded amounts, because sums of doubles carry tiny remainders: 0.1 + 0.2 is not
    // exactly 0.3, though both round to the same text.
    CStringW a, b;
    a.ConvFromNum(totale.vatTaxable, arrotonda, false);
    b.ConvFromNum(somma, arrotonda, false);
    if (a != b)
        AggiungiErrore(QStringLiteral("err8"));
    return errori.size() == prima;
}

// ---- texts ------------------------------------------------------------------

void ResocontoIvaChBase::CaricaTesti(int language)
{
    int count = 0;
    const TestoForm *t = TestiMetodo(count);
    for (int i = 0; i < count; ++i) {
        // 1 is French, 2 Italian, and any other number German. Inserting replaces the text under
        // an existing key, so the language can be switched on a live object.
        const char *text = language == 1 ? t[i].fr : language == 2 ? t[i].it : t[i].de;
        testi.insert(QLatin1String(t[i].key), QString::fromUtf8(text));
    }
}

void ResocontoIvaChBase::CaricaTesti_Tedesco() { CaricaTesti(0); }
void ResocontoIvaChBase::CaricaTesti_Francese() { CaricaTesti(1); }
void ResocontoIvaChBase::CaricaTesti_Italiano() { CaricaTesti(2); }

// ---- style and page parts ---------------------------------------------------

void ResocontoIvaChBase::ApplicaStile(Report::CssStyleSheet &sheet, const QMarginsF &margins)
{
    Q_UNUSED(margins)
    using A = Report::CssAttr;
    const QString bold = Report::CssFontWeigth::BOLD;
    const QString normal = Report::CssFontWeigth::NORMAL;
    const QString italic = Report::CssFontStyle::ITALIC;
    const QString right = Report::CssAlign::STR_RIGHT;
    const QString center = Report::CssAlign::STR_CENTER;
    // The selectors are the class names the print methods put on their cells and paragraphs.
    // Renaming one here without its users silently drops the formatting.
    const struct
    {
        const char *selector;
        QList<QPair<int, QString>> attributes;
    } rules[] = {
        {"@page",
         {{A::PAGE_SIZE, Report::CssPageSize::STR_PORTRAIT},
          {A::MARGIN_TOP, "3em"},
          {A::MARGIN_LEFT, "4em"},
          {A::MARGIN_BOTTOM, "2em"},
          {A::MARGIN_RIGHT, "2em"}}},
        {"pfoot", {{A::TEXT_ALIGN, "center"}}},
        {"td", {{A::VERTICAL_ALIGN, Report::CssVAlign::STR_TOP}}},
        {"body", {{A::FONT_FAMILY, "arial, helvetica, sans-serif"}, {A::FONT_SIZE, "9pt"}}},
        {"td.reportName", {{A::FONT_SIZE, "14px"}, {A::FONT_WEIGHT, bold}, {A::PADDING_TOP, "1em"}}},
        {"td.period", {{A::FONT_SIZE, "10px"}, {A::FONT_WEIGHT, bold}, {A::PADDING_TOP, "1em"}}},
        {"table", {{A::MARGIN_LEFT, "0"}, {A::PADDING_LEFT, "0"}}},
        {".sectionBegin", {{A::BORDER_BOTTOM, "2px solid #ffcc00"}}},
        {".tableDescr", {{A::FONT_SIZE, "12px"}, {A::FONT_WEIGHT, bold}}},
        {".tableDescrComment", {{A::FONT_SIZE, "9px"}, {A::FONT_WEIGHT, normal}}},
        {".columnDescr", {{A::FONT_SIZE, "9px"}, {A::FONT_WEIGHT, bold}, {A::TEXT_ALIGN, right}}},
        {".groupDescr", {{A::FONT_SIZE, "9px"}, {A::FONT_WEIGHT, bold}}},
        {".cellDescr", {{A::FONT_SIZE, "9px"}, {A::FONT_STYLE, italic}, {A::TEXT_ALIGN, right}}},
        {".amountDescr", {{A::FONT_SIZE, "9px"}, {A::FONT_WEIGHT, normal}}},
        {".amount", {{A::FONT_SIZE, "9px"}, {A::FONT_WEIGHT, bold}, {A::TEXT_ALIGN, right}}},
        {".tvaRif",
         {{A::FONT_SIZE, "9px"}, {A::FONT_STYLE, italic}, {A::FONT_WEIGHT, normal}, {A::TEXT_ALIGN, center}}},
        {".rifToInsert",
         {{A::FONT_SIZE, "9px"},
          {A::FONT_STYLE, italic},
          {A::FONT_WEIGHT, bold},
          {A::TEXT_ALIGN, center},
          {A::TEXT_DECORATION, Report::CssTextDecoration::STR_UNDERLINE}}},
        {"td.version", {{A::FONT_SIZE, "8px"}}},
        {".error", {{A::COLOR, "red"}}},
        {".note", {{A::BACKGROUND_COLOR, "#F3F3F3"}}},
        {".note.title", {{A::MARGIN_TOP, "2em"}, {A::FONT_WEIGHT, bold}}},
    };
    for (const auto &rule : rules) {
        auto *style = new Report::CssStyle(rule.selector);
        for (const auto &a : rule.attributes)
            style->SetAttribute(a.first, a.second);
        sheet.AddStyle(style);
    }
}

void ResocontoIvaChBase::Stampa_IntestazionePagina(Report::DocumentNode &document)
{
    auto *table = new Report::TableNode(QStringLiteral("heading"));
    document.AddHeaderChild(table);
    // The comma is set only between two non-empty parts. With neither name nor city the row is
    // still added, empty, whereas the VAT number row is left out when there is no number.
    QString company = companyName;
    if (!companyCity.isEmpty()) {
        if (!company.isEmpty())
            company += QLatin1String(", ");
        company += companyCity;
    }
    const auto riga = [table](const QString &text, const QString &classes) {
        Report::TableRowNode *row = table->AddRow();
        // The cell is returned so that the caller can attach its test value to it.
        return row->AddCell(text, classes, 1);
    };
    riga(company, QStringLiteral("companyInfo"))->SetAttrTestValue(QStringLiteral("CompanyInfo"), company);
    if (!companyVatNumber.isEmpty())
        riga(testi[QStringLiteral("txt2")] + QLatin1Char(' ') + companyVatNumber, QStringLiteral("companyInfo"))
            ->SetAttrTestValue(QStringLiteral("CompanyVatNumber"), companyVatNumber);
    riga(testi[QStringLiteral("report-name")], QStringLiteral("reportName"));
    riga(testi[QStringLiteral("txt40")] + versione, QStringLiteral("version"))
        ->SetAttrTestValue(QStringLiteral("ReportVersion"), versione);
}

void ResocontoIvaChBase::Stampa_Errori(Report::DocumentNode &document)
{
    for (int i = 0; i < errori.size(); ++i)
        document.AddParagraph(errori.at(i), QStringLiteral("error"))
            ->SetAttrTestNode(QStringLiteral("ERROR") + QString::number(i));
}

void ResocontoIvaChBase::Stampa_PiePagina(Report::DocumentNode &document)
{
    CStringW oggi(CDate::DataOggi());
    oggi.ConvSNumToIntDate_YearThousand();
    auto *paragraph = new Report::ParagraphNode(oggi.toString() + QLatin1String(" - "), QString());
    // The page number is a field, not text, because the same footer serves pages with different
    // numbers.
    paragraph->AddChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR));
    document.AddFooterChild(paragraph);
}

DatiSelezionaPeriodo ResocontoIvaChBase::LimitiPeriodo()
{
    // Without an export both dates stay empty, and the limits are built from empty dates.
    CStringW inizio, fine;
    LeggiDatePeriodoContabile(inizio, fine);
    DatiSelezionaPeriodo limiti;
    limiti.SetPeriodo(inizio, fine);
    // Cleared after SetPeriodo, so that the limits carry dates without counting as a period the
    // user chose.
    limiti.periodoSpecificato = false;
    return limiti;
}

void ResocontoIvaChBase::ParametriAccettati()
{
    // The export at hand was made for the previous settings. The array is emptied in place and the
    // pointer stays, so CreaDocumento still takes its data branch: the array has to be filled
    // again before the next build, or the checks report the tables as missing.
    if (datiXml)
        *datiXml = QByteArray();
    errori.clear();
    const DatiSelezionaPeriodo &periodo = Periodo();
    // Taken from the record the dialog has just changed, so that the next export covers the
    // accepted period.
    SetParametroEsportazione(QStringLiteral("period_begin"), periodo.GetDataInizio().toString());
    SetParametroEsportazione(QStringLiteral("period_end"), periodo.GetDataFine().toString());
}

void ResocontoIvaChBase::Stampa_Periodo(Report::DocumentNode &document)
{
    const DatiSelezionaPeriodo &periodo = Periodo();
    CStringW begin = periodo.GetDataInizio();
    CStringW end = periodo.GetDataFine();
    // Each end falls back on its own. When just the start is set, the printed end is the closing
    // date of the accounting or, without one, the date of its latest transaction.
    if (begin.toString().isEmpty()) {
        CStringW b, e;
        LeggiDatePeriodoContabile(b, e);
        begin = b;
    }
    if (end.toString().isEmpty()) {
        CStringW b, e;
        LeggiDatePeriodoContabile(b, e);
        end = e;
    }
    // Converted last, so that dates from the record and dates from the export pass through the
    // same formatting. The test values below hold the converted text too.
    begin.ConvSNumToIntDate_YearThousand();
    end.ConvSNumToIntDate_YearThousand();
    auto *table = new Report::TableNode();
    document.AddChild(table);
    Report::TableRowNode *row = table->AddRow();
    Report::TableCellNode *cell = row->AddCell(
        testi[QStringLiteral("txt1")] + begin.toString() + QLatin1String(" - ") + end.toString(),
        QStringLiteral("period"), 1);
    cell->SetAttrTestValue(QStringLiteral("PeriodBegin"), begin.toString());
    cell->SetAttrTestValue(QStringLiteral("PeriodEnd"), end.toString());
}

void ResocontoIvaChBase::CellaImporto(Report::TableRowNode *row, const QString &code, Importo which, bool negate,
                                      const QString &testId) const
{
    QString text;
    FormCode c(code);
    // A figure not in the list leaves the text empty, which differs from a figure of 0, printed as
    // 0.00. The cell is added in both cases, since a skipped one would shift the rest of the row
    // to the left.
    if (GetImporti(c)) {
        double v = which == TAXABLE ? c.vatTaxable : which == POSTED ? c.vatPosted : c.vatAmount;
        if (negate)
            v = -v;
        text = FormattaImporto(v).toString();
    }
    row->AddCell(text, QStringLiteral("amount"), 1)->SetAttrTestNode(testId);
}

void ResocontoIvaChBase::Stampa_Risultato(Report::DocumentNode &document)
{
    auto *table = new Report::TableNode(QStringLiteral("result"));
    document.AddChild(table);
    const QString chf = QStringLiteral("CHF");
    for (const char *key : {"TVA_ZEL_TOT", "TVA_AMOUNT_TOT"}) {
        Report::TableRowNode *row = table->AddRow();
        // The fifth character tells the two keys apart: 'Z' in TVA_ZEL_TOT, 'A' in TVA_AMOUNT_TOT.
        // Another key in this list would need a different test.
        row->AddCell(testi[QLatin1String(key[4] == 'Z' ? "txt36" : "txt37")], QStringLiteral("resultDescr"), 1);
        CellaImporto(row, QLatin1String(key), AMOUNT, false, QLatin1String(key));
        row->AddCell(chf, QStringLiteral("currency"), 1);
    }
    QString controllo;
    FormCode diff(QStringLiteral("TVA_ZEL_REP_DIF"));
    // Less than one cent either way counts as agreement, which absorbs the remainders of double
    // arithmetic: 0.004 is normal, -0.02 an error. Without a computed difference controllo stays
    // empty, a third state that prints an empty amount.
    if (GetImporti(diff))
        controllo = diff.vatAmount > -0.01 && diff.vatAmount < 0.01 ? QStringLiteral("normal") : QStringLiteral("error");
    // Becomes a second class on the cells of this row, so the ".error" rule of the style sheet
    // colours a difference red.
    const QString suffix = controllo.isEmpty() ? QString() : QLatin1Char(' ') + controllo;
    Report::TableRowNode *row = table->AddRow();
    row->AddCell(testi[QStringLiteral("txt38")], QStringLiteral("resultDescr") + suffix, 1);
    QString amount;
    if (!controllo.isEmpty())
        amount = FormattaImporto(diff.vatAmount).toString();
    row->AddCell(amount, QStringLiteral("amount") + suffix, 1)->SetAttrTestNode(QStringLiteral("TVA_ZEL_REP_DIF"));
    row->AddCell(chf, QStringLiteral("currency") + suffix, 1);

    Stampa_Note(document, controllo);
}

void ResocontoIvaChBase::Stampa_Note(Report::DocumentNode &document, const QString &controllo)
{
    // The warning appears for a real difference only. The normal state and the state without a
    // computed difference both go straight to the notes.
    if (controllo == QLatin1String("error"))
        document.AddParagraph(QString(), QStringLiteral("warnings"))
            ->AddText(testi[QStringLiteral("err0")], QStringLiteral("error"));

    document.AddParagraph(QString(), QStringLiteral("note"))
        ->AddText(testi[QStringLiteral("nota0")] + QLatin1Char(':'), QStringLiteral("title"));
    document.AddParagraph(testi[QStringLiteral("nota1")], QStringLiteral("note"));
    const struct
    {
        const char *classes;
        const char *key;
    } esempi[] = {{"rifToInsert", "nota2"}, {"tvaRif", "nota3"}};
    // The sample number "000" gets the same classes as the figures in the form, so the legend
    // shows both looks: bold and underlined for rifToInsert, plain italic for tvaRif.
    for (const auto &e : esempi) {
        Report::ParagraphNode *p = document.AddParagraph(QStringLiteral(" - "), QStringLiteral("note"));
        p->AddText(QStringLiteral("000"), QLatin1String(e.classes));
        p->AddText(QStringLiteral(":"));
        p->AddText(testi[QLatin1String(e.key)]);
    }
}

// ---- sections of the form body ------------------------------------------------

const QString ResocontoIvaChBase::Classe::amountDescr = QStringLiteral("amountDescr");
const QString ResocontoIvaChBase::Classe::rifToInsert = QStringLiteral("rifToInsert");
const QString ResocontoIvaChBase::Classe::tvaRif = QStringLiteral("tvaRif");
const QString ResocontoIvaChBase::Classe::groupDescr = QStringLiteral("groupDescr");
const QString ResocontoIvaChBase::Classe::columnDescr = QStringLiteral("columnDescr");
const QString ResocontoIvaChBase::Classe::cellDescr = QStringLiteral("cellDescr");

Report::TableNode *ResocontoIvaChBase::Tabella(Report::DocumentNode &document, const QString &classes)
{
    auto *table = new Report::TableNode(classes);
    document.AddChild(table);
    return table;
}

void ResocontoIvaChBase::CellaChiave(Report::TableRowNode *row, const char *key, const QString &classes,
                                     quint16 span)
{
    // A key without a text gives an empty cell, so the row keeps its columns.
    row->AddCell(testi[QLatin1String(key)], classes, span);
}

void ResocontoIvaChBase::CellaTesto(Report::TableRowNode *row, const QString &text, const QString &classes,
                                    quint16 span)
{
    row->AddCell(text, classes, span);
}

void ResocontoIvaChBase::CelleVuote(Report::TableRowNode *row, int count)
{
    for (int i = 0; i < count; ++i)
        row->AddCell(QString(), QString(), 1);
}

void ResocontoIvaChBase::Stampa_SezioneI(Report::DocumentNode &document)
{
    using Report::TableRowNode;
    // Section I: turnover.
    Report::TableNode *t1 = Tabella(document, QStringLiteral("tvaTable"));
    // An empty cell across all five columns draws the coloured line above the section. The columns
    // are label, figure number, single amount, total, and the number of a total.
    CellaTesto(t1->AddRow(), QString(), QStringLiteral("sectionBegin"), 5);
    {
        TableRowNode *row = t1->AddRow();
        // Built by hand because the cell holds two paragraphs of different classes, which
        // CellaChiave cannot do.
        auto *heading = new Report::TableCellNode(1);
        row->AddChild(heading);
        heading->AddParagraph(testi[QStringLiteral("txt3")], QStringLiteral("tableDescr"));
        heading->AddParagraph(testi[QStringLiteral("txt4")], QStringLiteral("tableDescrComment"));
        CellaChiave(row, "txt5", Classe::columnDescr);
        CellaChiave(row, "txt6", Classe::columnDescr);
        CellaChiave(row, "txt7", Classe::columnDescr);
        CelleVuote(row, 1);
    }
    {
        TableRowNode *row = t1->AddRow();
        CellaChiave(row, "txt8", Classe::amountDescr);
        CellaTesto(row, "200", Classe::rifToInsert);
        // Moves the amount of 200 into the fourth column, where the totals 289 and 299 stand as
        // well. The deductions below use the third.
        CelleVuote(row, 1);
        CellaImporto(row, "200", TAXABLE, false, "TVA_200");
        CelleVuote(row, 1);
    }
    // The consideration with option only exists in the effective method.
    if (MetodoEffettivo())
    {
        TableRowNode *row = t1->AddRow();
        CellaChiave(row, "txt9", Classe::amountDescr);
        CellaTesto(row, "205", Classe::rifToInsert);
        CellaImporto(row, "205", TAXABLE, false, "TVA_205");
        CelleVuote(row, 2);
    }
    {
        TableRowNode *row = t1->AddRow();
        CellaChiave(row, "txt10", Classe::groupDescr);
        CelleVuote(row, 4);
    }
    const struct
    {
        const char *key;
        const char *code;
    } deduzioni[] = {{"txt11", "220"}, {"txt12", "221"}, {"txt13", "225"}, {"txt14", "230"}};
    for (const auto &d : deduzioni) {
        TableRowNode *row = t1->AddRow();
        CellaChiave(row, d.key, Classe::amountDescr);
        CellaTesto(row, d.code, Classe::rifToInsert);
        CellaImporto(row, d.code, TAXABLE, false, QStringLiteral("TVA_") + d.code);
        CelleVuote(row, 2);
    }
    {
        TableRowNode *row = t1->AddRow();
        CellaChiave(row, "txt15", Classe::amountDescr);
        CellaTesto(row, "235", Classe::rifToInsert);
        CellaImporto(row, "235", TAXABLE, false, "TVA_235");
        // This label fills the fourth column so that it stands directly above the amount of 289 in
        // the next row.
        CellaChiave(row, "txt17", Classe::cellDescr);
        CelleVuote(row, 1);
    }
    {
        TableRowNode *row = t1->AddRow();
        CellaChiave(row, "txt16", Classe::amountDescr);
        CellaTesto(row, "280", Classe::rifToInsert);
        CellaImporto(row, "280", TAXABLE, false, "TVA_280");
        // The total of the deductions shares the row of the last one: 280 in the third column, 289
        // in the fourth, and the number 289 in the fifth instead of the second.
        CellaImporto(row, "289", TAXABLE, false, "TVA_289");
        CellaTesto(row, "289", Classe::tvaRif);
    }
    {
        TableRowNode *row = t1->AddRow();
        CellaChiave(row, "txt18", Classe::groupDescr);
        CellaTesto(row, "299", Classe::tvaRif);
        CelleVuote(row, 1);
        CellaImporto(row, "299", TAXABLE, false, "TVA_299");
        CelleVuote(row, 1);
    }
    CelleVuote(t1->AddRow(), 5);

}

Report::TableNode *ResocontoIvaChBase::Stampa_SezioneII_Imposta(Report::DocumentNode &document,
                                                                const QList<RigaAliquota> &aliquote)
{
    using Report::TableRowNode;
    // Section II: tax calculation and input tax.
    Report::TableNode *t2 = Tabella(document, QStringLiteral("tvaTable"));
    // This table has nine columns: the label, then two groups of four with figure number,
    // turnover, tax and rate. Every row below has to add up to nine.
    CellaTesto(t2->AddRow(), QString(), QStringLiteral("sectionBegin"), 9);
    CellaChiave(t2->AddRow(), "txt19", QStringLiteral("tableDescr"), 9);
    {
        TableRowNode *row = t2->AddRow();
        CellaChiave(row, "txt44", Classe::groupDescr);
        CellaTesto(row, QString(), Classe::rifToInsert);
        CellaChiave(row, "txt49", Classe::columnDescr);
        CellaChiave(row, "txt50", Classe::columnDescr);
        CellaTesto(row, QString(), Classe::tvaRif);
        CellaTesto(row, QString(), Classe::rifToInsert);
        CellaChiave(row, "txt51", Classe::columnDescr);
        CellaChiave(row, "txt52", Classe::columnDescr);
        CellaTesto(row, QString(), Classe::tvaRif);
    }
    // The tax on acquisitions closes the list in both methods. Its rate texts are empty, so the
    // two rate cells stay blank.
    const RigaAliquota acquisto = {"txt48", QStringLiteral("381"), QString(), QStringLiteral("380"), QString()};
    // Works on a copy, so the caller's list does not gain the extra row.
    QList<RigaAliquota> righe = aliquote;
    righe << acquisto;
    for (const RigaAliquota &a : qAsConst(righe)) {
        TableRowNode *row = t2->AddRow();
        CellaChiave(row, a.key, Classe::amountDescr);
        using Colonna = QPair<QString, QString>;
        // The new figure fills the first group and the old one the second. Figure 321 yields the
        // test ids TVA_321_TAX and TVA_321_POST. A figure missing from the list still shows its
        // number, beside empty amounts.
        for (const Colonna &col : {Colonna(a.nuovo, a.aliquotaNuova), Colonna(a.vecchio, a.aliquotaVecchia)}) {
            const QString &code = col.first;
            CellaTesto(row, code, Classe::rifToInsert);
            CellaImporto(row, code, TAXABLE, false, QStringLiteral("TVA_") + code + QLatin1String("_TAX"));
            CellaImporto(row, code, POSTED, false, QStringLiteral("TVA_") + code + QLatin1String("_POST"));
            CellaTesto(row, col.second, Classe::tvaRif);
        }
    }
    {
        TableRowNode *row = t2->AddRow();
        // Seven columns of label put the amount in the eighth, under the tax of the second group,
        // and the number 399 in the ninth.
        CellaChiave(row, "txt53", Classe::groupDescr, 7);
        CellaImporto(row, "399", POSTED, false, "TVA_399");
        CellaTesto(row, "399", Classe::tvaRif);
    }
    {
        TableRowNode *row = t2->AddRow();
        CellaTesto(row, QString(), Classe::columnDescr, 5);
        CellaTesto(row, QString(), Classe::rifToInsert);
        CellaChiave(row, "txt27", Classe::columnDescr);
        CellaTesto(row, QString(), Classe::columnDescr);
        CellaTesto(row, QString(), Classe::tvaRif);
    }
    // The table is returned unfinished: the caller adds the deduction rows of its method and then
    // passes it to Stampa_SezioneII_Saldo, which adds the closing rows.
    return t2;
}

void ResocontoIvaChBase::Stampa_SezioneII_Saldo(Report::TableNode *t2)
{
    using Report::TableRowNode;
    {
        // Figures 500 and 510 are both printed, one of them as 0.00. The amount of 500 stands in
        // the eighth column, that of 510 in the seventh, and an empty cell fills the other place.
        TableRowNode *row = t2->AddRow();
        CellaChiave(row, "txt34", Classe::groupDescr, 5);
        CellaTesto(row, "500", Classe::tvaRif);
        CellaTesto(row, QString(), QStringLiteral("amount"));
        CellaImporto(row, "500", POSTED, false, "TVA_500");
        CellaTesto(row, QString(), Classe::tvaRif);
    }
    {
        TableRowNode *row = t2->AddRow();
        CellaChiave(row, "txt35", Classe::groupDescr, 5);
        CellaTesto(row, "510", Classe::tvaRif);
        CellaImporto(row, "510", POSTED, false, "TVA_510");
        CellaTesto(row, QString(), QStringLiteral("amount"));
        CellaTesto(row, QString(), Classe::tvaRif);
    }

}

void ResocontoIvaChBase::Stampa_SezioneIII(Report::DocumentNode &document)
{
    using Report::TableRowNode;
    // Section III: other cash flows.
    Report::TableNode *t3 = Tabella(document, QStringLiteral("tvaTable"));
    CellaTesto(t3->AddRow(), QString(), QStringLiteral("sectionBegin"), 5);
    CellaChiave(t3->AddRow(), "txt41", QStringLiteral("tableDescr"), 5);
    using Riga = QPair<const char *, const char *>;
    // Both figures are shown for information: CalcolaTotali has no range for them, so they change
    // neither the turnover nor the tax.
    for (const Riga &f : {Riga("txt42", "900"), Riga("txt43", "910")}) {
        TableRowNode *row = t3->AddRow();
        CellaChiave(row, f.first, Classe::amountDescr);
        CellaTesto(row, QLatin1String(f.second), Classe::rifToInsert);
        CellaImporto(row, QLatin1String(f.second), TAXABLE, false, QStringLiteral("TVA_") + f.second);
        CelleVuote(row, 2);
    }
}
