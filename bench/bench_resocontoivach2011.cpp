// Times the Swiss VAT forms (effective and net tax rate method, the net
// one computing its tax from typed rates) over XML exports of growing
// size: VAT codes each assigned to a form figure, with their total rows in
// the VAT summary (the export the form asks for) and, for the larger
// runs, the transaction rows a summary with lines would carry. Each run
// builds the whole report document (checks, one figure query per code of
// the method, totals, layout) as the print preview does on every layout.
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/plugins/resocontoivach2011.h"
#include "zelapp/plugins/resocontoivachasaldo2011.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMarginsF>
#include <QSizeF>

#include <cstdio>

namespace {

// The first three figures are of VAT due.
const char *const kEffettivo[] = {"200;301", "200;311", "220", "400", "405", "415", "380", "900"};
const char *const kSaldo[] = {"200;321", "200;331", "320", "470", "471", "220", "380", "900"};

QByteArray esportazione(const char *const figures[8], int codes, int linesPerCode)
{
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QV3 version=\"1.0\">\n");
    out += "<Table ID=\"FileInfo\"><RowList><Row><IdXml>Company</IdXml><Value>Bench AG</Value></Row>"
           "<Row><IdXml>OpeningDate</IdXml><ValueXml>2025-01-01</ValueXml></Row></RowList></Table>\n";
    out += "<Table ID=\"VatCodes\"><RowList>\n";
    for (int i = 0; i < codes; ++i)
        out += QStringLiteral("<Row><VatCode>C%1</VatCode><Gr1>%2</Gr1>%3</Row>\n")
                   .arg(i)
                   .arg(QLatin1String(figures[i % 8]))
                   .arg(i % 8 < 3 ? QStringLiteral("<IsDue>1</IsDue>") : QString())
                   .toUtf8();
    out += "</RowList></Table>\n<Table ID=\"VatReport\"><FieldList><Field ID=\"Group\"/><Field ID=\"Gr\"/>"
           "</FieldList><RowList>\n";
    for (int i = 0; i < codes; ++i) {
        for (int l = 0; l < linesPerCode; ++l)
            out += QStringLiteral("<Row><VatCode>C%1</VatCode><VatTaxable>10</VatTaxable></Row>\n").arg(i).toUtf8();
        out += QStringLiteral("<Row><Group>_c_C%1</Group><VatTaxable>%2</VatTaxable><VatPosted>-%3</VatPosted>"
                              "<VatAmount>-%3</VatAmount></Row>\n")
                   .arg(i)
                   .arg(1000 + i)
                   .arg(80 + i % 7)
                   .toUtf8();
    }
    out += "<Row><Group>_tot_</Group><VatBalance>-1234.50</VatBalance></Row>\n</RowList></Table>\n</QV3>\n";
    return out;
}

template <class Form>
void misura(const char *method, const char *const figures[8], Form &form)
{
    const struct
    {
        int codes;
        int lines;
    } runs[] = {{20, 0}, {100, 0}, {500, 0}, {100, 100}};
    for (const auto &run : runs) {
        QByteArray bytes = esportazione(figures, run.codes, run.lines);
        form.arrotonda = CArrotonda(2, 3);
        form.SetDati(&bytes);
        QElapsedTimer t;
        const int reps = 3;
        double best = 1e18;
        for (int r = 0; r < reps; ++r) {
            Report::DocumentNode doc;
            Report::CssStyleSheet sheet;
            t.start();
            form.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF());
            best = qMin(best, t.nsecsElapsed() / 1e6);
        }
        std::printf("%-9s codes %5d, lines per code %3d, export %8lld bytes: form built in %8.1f ms (best of %d), "
                    "%d messages\n",
                    method, run.codes, run.lines, static_cast<long long>(bytes.size()), best, reps,
                    int(form.GetErrori().size()));
        form.SetDati(nullptr);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ResocontoIvaCh2011 effettivo;
    misura("effective", kEffettivo, effettivo);
    ResocontoIvaChASaldo2011 saldo;
    saldo.Param().percentualeAliquota1 = 6.1;
    saldo.Param().percentualeAliquota2 = 2.8;
    misura("flat rate", kSaldo, saldo);
    return 0;
}
