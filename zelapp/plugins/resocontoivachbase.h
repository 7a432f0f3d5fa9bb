// ResocontoIvaChBase: what the two Swiss VAT form plug-ins (effective
// method, net-tax-rate method) share. A form reads the document's XML
// export (the VAT codes, the VAT summary "VatReport" and the file
// information) with XQuery, keeps every figure in the form code list,
// checks the codes and the totals, and writes the form with its page
// header, error section and footer into a report document, in German,
// French or Italian.
//
// No build stops on a data problem: the readers and checks turn each
// problem into a message of the error list, printed above the form.
// Values are never spliced into a query text: the export is bound as the
// external variable "inputDocument" and the figure code as "code".
#pragma once

#include "system/cdecimal.h"
#include "system/cstringw.h"
#include "zelapp/plugins/ireportplugin.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class DatiSelezionaPeriodo;

namespace Report {
class TableNode;
class TableRowNode;
} // namespace Report

class ResocontoIvaChBase : public IReportPlugin
{
public:
    // One figure of the form: an official figure number ("200") or an
    // internal key ("TVA_ZEL_TOT"), with its three amounts.
    struct FormCode
    {
        explicit FormCode(const QString &c)
            : code(c)
        {
        }
        QString code;
        double vatTaxable = 0;
        double vatPosted = 0;
        double vatAmount = 0;
    };

    // One text of the form in the three languages.
    struct TestoForm
    {
        const char *key;
        const char *de;
        const char *fr;
        const char *it;
    };

    // The export of the form: exactly "export_include", "export_op_xml"
    // and "vat_op" until a period is set.
    QMap<QString, QString> GetParametriEsportazione() override { return parametriEsportazione; }
    int OrientamentoPagina() const override { return 2; }
    bool UsaSoloPreferitoDiDefault() const override { return true; }
    void SetDati(QByteArray *data) override { datiXml = data; }
    // Keeps the first two characters; "it" loads Italian, "fr" French,
    // anything else German.
    void SetLocal(QString language) override;
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override;

    // An empty key is ignored.
    void SetParametroEsportazione(const QString &key, const QString &value);
    // The period of the form, "yyyyMMdd" dates, also as export options.
    void SetPeriodo(const QString &begin, const QString &end);
    void SetPeriodoAll();

    // The amount as the form prints it: rounded by the amount rounding,
    // grouped by thousands, "0.00" for zero.
    CStringW FormattaImporto(double amount) const;

    // --- Form code list
    // Empties the list and loads the codes of the method, amounts 0.
    void CaricaCodici();
    // The amounts of the first entry with exactly the record's code; false
    // (record untouched) when there is none.
    bool GetImporti(FormCode &record) const;
    const QList<FormCode> &GetCodici() const { return codici; }

    // --- Readers of the export (false without export bytes or when the
    // query engine reported a message, which then joins the error list)
    bool LeggiImportiIva();
    // The figure query LeggiImportiIva runs for the code: the taxable-only
    // variant for 200 to 280 and 900 to 910, the split one otherwise.
    QString TestoQueryCifre(const QString &code) const;
    bool LeggiTotaleIva();
    bool LeggiCompanyInfo();
    // The accounting period: opening date (else earliest transaction),
    // closing date (else latest transaction), "yyyyMMdd"; a date the
    // export lacks keeps what the caller put in.
    bool LeggiDatePeriodoContabile(CStringW &begin, CStringW &end);

    // --- Totals and checks
    void CalcolaTotali();
    bool ControlloTabelle();
    bool ControlloCodiciIva_MancaCifraRiferimento();
    bool ControlloCodiciIva_CifreRiferimentoNonValide();
    bool ControlloPrestazioniImponibili();

    // --- Texts
    void CaricaTesti_Tedesco();
    void CaricaTesti_Francese();
    void CaricaTesti_Italiano();
    // The text of the key in the current language; empty when unknown.
    QString Testo(const QString &key) const { return testi.value(key); }
    const QMap<QString, QString> &GetTesti() const { return testi; }

    // --- Page parts
    void ApplicaStile(Report::CssStyleSheet &styleSheet, const QMarginsF &margins);
    void Stampa_IntestazionePagina(Report::DocumentNode &document);
    void Stampa_Errori(Report::DocumentNode &document);
    void Stampa_PiePagina(Report::DocumentNode &document);
    virtual void Stampa_Formulario(Report::DocumentNode &document) = 0;

    const QStringList &GetErrori() const { return errori; }
    const QString &GetVersione() const { return versione; }
    const QString &GetLingua() const { return lingua; }
    const QString &GetCompanyName() const { return companyName; }
    const QString &GetCompanyCity() const { return companyCity; }
    const QString &GetCompanyVatNumber() const { return companyVatNumber; }

    // Set by the window from the accounting.
    CArrotonda arrotonda = CArrotonda(0, 3);

protected:
    ResocontoIvaChBase();
    ~ResocontoIvaChBase() = default;

    // What tells the two methods apart.
    virtual bool MetodoEffettivo() const = 0;
    virtual QStringList CodiciMetodo() const = 0;
    virtual const TestoForm *TestiMetodo(int &count) const = 0;
    virtual DatiSelezionaPeriodo &Periodo() = 0;
    // The net-tax-rate tax of its four figures; nothing in the effective form.
    virtual void CalcolaImposta() {}

    // For the settings dialog: the accounting period read from the export
    // data (empty dates without it), as not specified.
    DatiSelezionaPeriodo LimitiPeriodo();
    // After an accepted settings dialog: the export data is emptied (the
    // caller must export again), the error list too, and the period of the
    // form becomes the export's period options.
    void ParametriAccettati();

    // The period line that opens the form: the chosen period, each date
    // falling back to the accounting period on its own.
    void Stampa_Periodo(Report::DocumentNode &document);
    // The end of the form: the result block (the accounting's VAT balance,
    // the form's tax, the control line), the warning when they disagree by
    // a cent or more, and the usage note.
    void Stampa_Risultato(Report::DocumentNode &document);
    // The warning when the control class is "error", then the usage note.
    void Stampa_Note(Report::DocumentNode &document, const QString &controllo);

    // The sections both forms print alike. Section I (turnover; the figure
    // 205 row only in the effective form), section II up to the input-tax
    // heading with the method's rate lines (the acquisition-tax line, the
    // 399 total and the heading follow), section II's closing lines 500 and
    // 510, section III (other cash flows).
    struct RigaAliquota
    {
        const char *key;
        QString nuovo;
        QString aliquotaNuova;
        QString vecchio;
        QString aliquotaVecchia;
    };
    void Stampa_SezioneI(Report::DocumentNode &document);
    Report::TableNode *Stampa_SezioneII_Imposta(Report::DocumentNode &document, const QList<RigaAliquota> &aliquote);
    void Stampa_SezioneII_Saldo(Report::TableNode *t2);
    void Stampa_SezioneIII(Report::DocumentNode &document);

    // Cells of the form tables: a text of the table by key, a literal text,
    // empty cells; and the classes they carry.
    struct Classe
    {
        static const QString amountDescr, rifToInsert, tvaRif, groupDescr, columnDescr, cellDescr;
    };
    static Report::TableNode *Tabella(Report::DocumentNode &document, const QString &classes);
    void CellaChiave(Report::TableRowNode *row, const char *key, const QString &classes, quint16 span = 1);
    static void CellaTesto(Report::TableRowNode *row, const QString &text, const QString &classes, quint16 span = 1);
    static void CelleVuote(Report::TableRowNode *row, int count);
    // An amount cell: the formatted amount (sign reversed with negate) of
    // the code's value, empty when the list lacks the code; marked with
    // the test id.
    enum Importo { TAXABLE, POSTED, AMOUNT };
    void CellaImporto(Report::TableRowNode *row, const QString &code, Importo which, bool negate,
                      const QString &testId) const;

    QString versione;
    QStringList errori;
    QList<FormCode> codici;
    QString companyCity;
    QString companyName;
    QString companyVatNumber;
    QMap<QString, QString> testi;
    QMap<QString, QString> parametriEsportazione;
    QByteArray *datiXml = nullptr;
    QString lingua = QStringLiteral("de");

private:
    void CaricaTesti(int language);
    void AggiungiErrore(const QString &key, const QString &code = QString());
};
