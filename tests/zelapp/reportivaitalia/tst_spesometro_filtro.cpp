// The filter of the communication list on grouped rows made here: which
// operations stay by exclusion marks, payment modes and the two amount
// limits (customers' signs reversed first), which group rows stay, and
// the group totals recomputed from what stayed.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"
#include "zelapp/reportivaitalia/reportivaitalia_creator.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"
#include "zelapp/reportivaitalia/spesometro.h"

#include <QtTest/QtTest>

namespace zt_spesometro_filtro {

using E = ElencoRegistrazioniIvaItalia;
using J = JournalBase;

// Column numbers written out here. The fake rows and the checks share them, so one changed on its
// own would put a text where the filter does not look for it.
const int DATE = 1010;
const int DOC = 1011;
const int DES = 1012;
const int EXTRAINFO = 1110;

// One operation of the list: its account, document and columns.
struct Operazione
{
    // Operations of one account must be adjacent in the list, because raggruppate closes an
    // account as soon as the next operation has another one.
    QString conto;
    // Each operation closes its own document total, so a document repeated within an account would
    // give two total rows with the same key.
    QString doc;
    QList<QPair<int, QString>> celle;
};

// The rows as the grouping by type, account, date and document leaves
// them: each operation, then its document's, date's and account's total
// rows when the next operation leaves them, the type's total last.
RigaList raggruppate(const QString &tipo, const QList<Operazione> &operazioni)
{
    RigaList out;
    // Each key ends with its parent's key, so equal documents of different accounts stay apart.
    // Document 1 of account 2000 and type F gets "_L4_1_L3_20260110_L2_2000_L1_F".
    const QString k1 = "_L1_" + tipo;
    // A total row carries its own key in JCGroup and its parent's in JCGr. An operation has only
    // JCGr, and righe tells the two apart by that. The amounts are left out on purpose of the
    // totals, so whatever a test reads there was computed by FiltraDati.
    auto gruppo = [&out](const QString &key, const QString &parent, QList<QPair<int, QString>> values) {
        TipoRiga r;
        r.CampoDatiSet(J::JCGroup, key);
        r.CampoDatiSet(J::JCGr, parent);
        for (const auto &v : values)
            r.CampoDatiSet(v.first, v.second);
        out.AddRiga(r, true);
    };
    for (int i = 0; i < operazioni.size(); ++i) {
        const Operazione &o = operazioni.at(i);
        const QString k2 = "_L2_" + o.conto + k1;
        const QString k3 = "_L3_20260110" + k2;
        const QString k4 = "_L4_" + o.doc + k3;
        TipoRiga r;
        r.CampoDatiSet(E::CD_ACCOUNTCUSTOMERTYPE, tipo);
        r.CampoDatiSet(E::CD_ACCOUNTCUSTOMER, o.conto);
        r.CampoDatiSet(DATE, "20260110");
        r.CampoDatiSet(DOC, o.doc);
        r.CampoDatiSet(J::JCGr, k4);
        for (const auto &c : o.celle)
            r.CampoDatiSet(c.first, c.second);
        out.AddRiga(r, true);
        gruppo(k4, k3, {{DOC, o.doc}, {DES, "doc " + o.doc}});
        // The size test comes first, so the next operation is not read past the end of the list.
        const bool ultimoDelConto = i + 1 == operazioni.size() || operazioni.at(i + 1).conto != o.conto;
        if (ultimoDelConto) {
            // All operations share one date, so the date's total closes together with the
            // account's.
            gruppo(k3, k2, {{DATE, "20260110"}});
            gruppo(k2, k1, {{E::CD_ACCOUNTCUSTOMER, o.conto}, {E::CD_ACCOUNTCUSTOMERDES, "name " + o.conto}});
        }
    }
    // The type's total has no parent, and it is added even for an empty list of operations.
    gruppo(k1, QString(), {{E::CD_ACCOUNTCUSTOMERTYPE, tipo}});
    return out;
}

// The group key (or "doc" of an operation) and the taxable amount of each
// row, in order.
QStringList righe(const RigaList &list)
{
    QStringList out;
    for (qint64 i = 0; i < list.count(); ++i) {
        const TipoRiga &r = list.at(i);
        const QString key = r.CampoDatiGet(J::JCGroup);
        // The search for '_' starts at position 3, so "_L4_7_L3_..." is cut to "_L4". Date and
        // type totals have neither document nor account and read "_L3 =..." and "_L1 =...". The
        // amount is appended to both forms.
        out << (key.isEmpty() ? "op " + r.CampoDatiGet(DOC) : key.left(key.indexOf('_', 3)) + " "
                                                                 + r.CampoDatiGet(DOC) + r.CampoDatiGet(E::CD_ACCOUNTCUSTOMER))
                   + "=" + r.CampoDatiGet(E::CD_AMOUNTIMPONIBILE);
    }
    return out;
}

// QtTest runs initTestCase first and then each slot, feeding operazione with the rows of
// operazione_data. The tests share the books and the taxpayer data, but each one makes its own
// Spesometro and rows, so they do not depend on their order.
class TestSpesometroFiltro : public QObject
{
    Q_OBJECT
    std::unique_ptr<LibroConta> m_libro;
    DatiContribuente m_dati;

private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        // Opened once for all tests. If the check below fails, QtTest skips the test slots, so
        // they can use conta without testing it again.
        m_libro.reset(new LibroConta(LibriEsempio::condivisi(100, 110)));
        QVERIFY(m_libro->conta);
    }
    void cleanupTestCase() { m_libro.reset(); }

    void operazione_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("gr1");
        QTest::addColumn<QString>("imponibile");
        QTest::addColumn<QString>("lordo");
        QTest::addColumn<QString>("limiteCon");
        QTest::addColumn<QString>("limiteSenza");
        QTest::addColumn<bool>("resta");

        // Invoices against the limit with invoice (3000 by default).
        QTest::newRow("supplier at limit") << "F" << "A22" << "" << "" << "3000.00" << "3660.00" << "3000" << "3600" << true;
        // The huge gross amount does not save the row: an invoice is measured by its taxable
        // amount alone.
        QTest::newRow("supplier cent below") << "F" << "A22" << "" << "" << "2999.99" << "99999.00" << "3000" << "3600" << false;
        // Customers' amounts are stored negative. Reversed, -3000.00 becomes 3000.00, and reaching
        // the limit exactly is enough to stay.
        QTest::newRow("customer reversed at limit") << "C" << "V22" << "" << "" << "-3000.00" << "-3660.00" << "3000" << "3600" << true;
        QTest::newRow("customer reversed below") << "C" << "V22" << "" << "" << "-2999.99" << "-3659.99" << "3000" << "3600" << false;
        // The reversal applies to every customer amount, so 5000.00 becomes -5000.00 and falls
        // below 3000.
        QTest::newRow("customer positive is negative") << "C" << "V22" << "" << "" << "5000.00" << "6100.00" << "3000" << "3600" << false;
        // A limit of 0 switches the comparison off. It does not mean "at least zero", or -5000.00
        // would go.
        QTest::newRow("negative kept without limit") << "F" << "A22" << "" << "" << "-5000.00" << "-6100.00" << "0" << "3600" << true;
        QTest::newRow("small kept without limit") << "F" << "A22" << "" << "" << "0.01" << "0.01" << "0" << "3600" << true;
        // Receipts (code starting with "C") against the gross limit.
        QTest::newRow("receipt below gross") << "C" << "C22" << "" << "" << "-2950.00" << "-3599.00" << "3000" << "3600" << false;
        // The gross 3600.00 meets its limit, though the taxable 2950.00 would fail the one for
        // invoices.
        QTest::newRow("receipt at gross") << "C" << "C22" << "" << "" << "-2950.00" << "-3600.00" << "3000" << "3600" << true;
        QTest::newRow("receipt without limit") << "C" << "C22" << "" << "" << "-1.00" << "-1.22" << "3000" << "0" << true;
        // The gross 3599.00 would fail as a receipt. The row stays because a lower-case "c" makes
        // it an invoice, whose taxable 3000.00 is at the limit.
        QTest::newRow("lower-case c is an invoice") << "C" << "c22" << "" << "" << "-3000.00" << "-3599.00" << "3000" << "3600" << true;
        // Payment modes and exclusions before the limits.
        QTest::newRow("fractioned below limits") << "F" << "A22" << "FRAZ" << "" << "1.00" << "1.22" << "3000" << "3600" << true;
        QTest::newRow("periodic below limits") << "C" << "C22" << "PER" << "" << "-1.00" << "-1.22" << "3000" << "3600" << true;
        // Only some payment modes lift the limits: FRAZ and PER do, AUT does not.
        QTest::newRow("other mode below limits") << "F" << "A22" << "AUT" << "" << "1.00" << "1.22" << "3000" << "3600" << false;
        QTest::newRow("excluded above limits") << "F" << "A22" << "ESCL" << "" << "9000.00" << "9999.00" << "3000" << "3600" << false;
        // With both limits off, only the exclusion mark can remove this row.
        QTest::newRow("excluded before fractioned") << "F" << "A22" << "ESCL" << "" << "9000.00" << "9999.00" << "0" << "0" << false;
        // The mark of the VAT code ignores case and wins over FRAZ, which would otherwise keep the
        // row.
        QTest::newRow("code excluded any case") << "F" << "A22" << "FRAZ" << "eScL" << "9000.00" << "9999.00" << "0" << "0" << false;
        // Unlike the code's mark, the operation's own is case sensitive: "escl" excludes nothing,
        // and 9000.00 passes the limit.
        QTest::newRow("mode compared exactly") << "F" << "A22" << "escl" << "" << "9000.00" << "9999.00" << "3000" << "3600" << true;
    }
    void operazione()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, codice);
        QFETCH(QString, extra);
        QFETCH(QString, gr1);
        QFETCH(QString, imponibile);
        QFETCH(QString, lordo);
        QFETCH(QString, limiteCon);
        QFETCH(QString, limiteSenza);
        QFETCH(bool, resta);

        ReportIvaItalia_Parametri parametri;
        parametri.limiteImportoConFattura = CDecimal(limiteCon);
        parametri.limiteImportoSenzaFattura = CDecimal(limiteSenza);
        Spesometro s(m_libro->conta, m_dati, parametri);
        s.tipologia = tipo;
        // One operation makes five rows: itself and the totals of document, date, account and
        // type.
        s.listaRighe = raggruppate(tipo, {{"1100",
                                           "7",
                                           {{J::JCVatCodWithoutSign, codice},
                                            {EXTRAINFO, extra},
                                            {E::CD_GR1IVA, gr1},
                                            {J::JCVatTaxableSignPosted, imponibile},
                                            {E::CD_AMOUNTIMPONIBILE, imponibile},
                                            {E::CD_AMOUNTLORDO, lordo}}}});
        s.FiltraDati();
        if (resta) {
            // The totals equal the single operation with its stored sign: a customer's -3000.00 is
            // still -3000.00 here, so the reversal serves the comparison only.
            QCOMPARE(righe(s.listaRighe), (QStringList{"op 7=" + imponibile, "_L4 7=" + imponibile,
                                                       "_L3 =" + imponibile, "_L2 1100=" + imponibile,
                                                       "_L1 =" + imponibile}));
        } else {
            QCOMPARE(righe(s.listaRighe), QStringList());
        }
    }

    // An account whose operations all go loses its rows; the others keep
    // theirs with totals of what stayed, and the texts given to total rows
    // by the gathering stay.
    void gruppiETotali()
    {
        ReportIvaItalia_Parametri parametri;
        Spesometro s(m_libro->conta, m_dati, parametri);
        s.tipologia = "F";
        // The last three amounts are the same in every operation, so their totals show how many
        // operations were summed.
        auto op = [](const QString &conto, const QString &doc, const QString &importo) {
            return Operazione{conto,
                              doc,
                              {{J::JCVatCodWithoutSign, "A22"},
                               {J::JCVatTaxableSignPosted, importo},
                               {E::CD_AMOUNTIMPONIBILE, importo},
                               {1115, "1.00"},
                               {E::CD_NVAP_AMOUNTNONESPOSTO, "2.00"},
                               {J::JCAmount, "10.00"}}};
        };
        // The limit is applied to each operation, not to the account's sum: document 4 with 10.00
        // goes although account 2010 is well above 3000.
        s.listaRighe = raggruppate("F", {op("2000", "1", "100.00"), op("2000", "2", "200.00"),
                                         op("2010", "3", "3000.00"), op("2010", "4", "10.00"),
                                         op("2010", "5", "4000.00")});
        s.FiltraDati();
        // 3000.00 + 4000.00 gives 7000.00 at date, account and type. The dropped 10.00 is in none
        // of them.
        QCOMPARE(righe(s.listaRighe), (QStringList{"op 3=3000.00", "_L4 3=3000.00", "op 5=4000.00",
                                                   "_L4 5=4000.00", "_L3 =7000.00", "_L2 2010=7000.00",
                                                   "_L1 =7000.00"}));
        // Position 5 is the total of account 2010. Two operations stayed, so 1.00, 2.00 and 10.00
        // are doubled.
        const TipoRiga &conto = s.listaRighe.at(5);
        QCOMPARE(conto.CampoDatiGet(E::CD_ACCOUNTCUSTOMERDES), QStringLiteral("name 2010"));
        QCOMPARE(conto.CampoDatiGet(1115), QStringLiteral("2.00"));
        QCOMPARE(conto.CampoDatiGet(E::CD_NVAP_AMOUNTNONESPOSTO), QStringLiteral("4.00"));
        QCOMPARE(conto.CampoDatiGet(J::JCAmount), QStringLiteral("20.00"));
        QCOMPARE(s.listaRighe.at(1).CampoDatiGet(DES), QStringLiteral("doc 3"));
    }

    // Nothing that stays: an empty list, not a lone type total.
    void nienteResta()
    {
        ReportIvaItalia_Parametri parametri;
        Spesometro s(m_libro->conta, m_dati, parametri);
        s.tipologia = "C";
        // Reversed, the amount is 1.00, below the default limit. The row has no VAT code and so is
        // not taken for a receipt.
        s.listaRighe = raggruppate("C", {{"1100", "1", {{J::JCVatTaxableSignPosted, "-1.00"}}}});
        s.FiltraDati();
        QCOMPARE(s.listaRighe.count(), qint64(0));
    }

    // Books without operations: each report still prints its tables, with
    // their header rows only, and reports success.
    void libriSenzaOperazioni()
    {
        // Describes each table directly under the document as "classes header+body", so "3+0"
        // means three header rows and no body row. Other nodes are skipped.
        const auto tabelle = [](ReportIvaItalia_Creator &creator) {
            Report::DocumentNode doc;
            Report::CssStyleSheet sheet;
            QStringList out;
            // A creator that reports failure gives a text no table can produce, so the comparison
            // fails visibly.
            if (!creator.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF()))
                return QStringList{"failed"};
            for (const Report::INode *node : doc.GetChilds()) {
                if (const auto *t = dynamic_cast<const Report::TableNode *>(node))
                    out << QStringLiteral("%1 %2+%3")
                               .arg(t->GetClasses().join(QLatin1Char(' ')))
                               .arg(t->GetHeader()->GetChilds().size())
                               .arg(t->GetChilds().size());
            }
            return out;
        };
        Spesometro_Creator spesometro(m_libro->conta, m_dati);
        QCOMPARE(tabelle(spesometro), QStringList{"tableSpesometro 3+0"});
        ClientiFornitoriItalia_Totali_Creator totali(m_libro->conta, m_dati);
        QCOMPARE(tabelle(totali), (QStringList{"tableCFTotali 2+0", "tableCFTotali 2+0"}));
        ClientiFornitoriItalia_Dettaglio_Creator dettaglio(m_libro->conta, m_dati);
        QCOMPARE(tabelle(dettaglio), (QStringList{"tableCFDettaglio 2+0", "tableCFDettaglio 2+0"}));
    }
};

} // namespace zt_spesometro_filtro

using zt_spesometro_filtro::TestSpesometroFiltro;
// The using line above brings the class to global scope for this macro. The moc include below is
// needed because a Q_OBJECT class is declared in a .cpp file.
ZEL_TEST_GUILESS(TestSpesometroFiltro)
#include "tst_spesometro_filtro.moc"
