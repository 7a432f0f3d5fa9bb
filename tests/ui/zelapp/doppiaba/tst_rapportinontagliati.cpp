// Nothing the report tabs of the accounting window cut: the VAT summary and
// the accounting report divided into quarters of small VAT books,
// opened from the double-entry window as a person opens them, each view of
// each measured as the grid draws it. In these tables the program computes,
// the texts of text columns show whole too, up to a third of the screen.
#include "common/libriesempio.h"
#include "common/testitagliati.h"
#include "common/zeltest.h"

#include "base/data/tipovistelist.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/itemmodels/zeltablemodel.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/prospettoparam.h"

#include <QGuiApplication>
#include <QScreen>

namespace zt_rapportinontagliati {

// VAT books of 2026 as a small business keeps them: VAT codes described
// as the tax office words them, sales and purchases in three quarters.
LibroConta libroIva()
{
    LibroConta libro =
        LibriEsempio::condivisi(100, 110)
            .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
            .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1014, "1"}, {1024, "5000.00"}}),
                    rigaConta({{1011, "1170"}, {1012, "Input VAT on material and services"}, {1013, "1"}, {1014, "1"}}),
                    rigaConta({{1011, "2200"}, {1012, "VAT due"}, {1013, "2"}, {1014, "2"}}),
                    rigaConta({{1011, "2800"}, {1012, "Owner's equity"}, {1013, "2"}, {1014, "2"}, {1024, "-5000.00"}}),
                    rigaConta({{1011, "3000"}, {1012, "Sales of goods"}, {1013, "4"}, {1014, "4"}}),
                    rigaConta({{1011, "4000"}, {1012, "Purchases of material"}, {1013, "3"}, {1014, "3"}}),
                    rigaConta({{1010, "1"}, {1012, "Assets"}}), rigaConta({{1010, "2"}, {1012, "Liabilities"}}),
                    rigaConta({{1010, "3"}, {1012, "Costs"}}), rigaConta({{1010, "4"}, {1012, "Revenue"}})})
            .codiciIva({rigaConta({{1011, "V81"}, {1012, "Sales of goods and services at the standard rate"},
                                   {1015, "1"}, {1016, "8.1"}, {1017, "2200"}}),
                        rigaConta({{1011, "M81"}, {1012, "Input tax on purchases of material and services"},
                                   {1016, "8.1"}, {1017, "1170"}})})
            .registrazioni({rigaConta({{1010, "20260110"}, {1012, "Sale to a customer"}, {1350, "1000"},
                                       {1351, "3000"}, {1352, "1081.00"}, {1111, "V81"}}),
                            rigaConta({{1010, "20260420"}, {1012, "Material"}, {1350, "4000"}, {1351, "1000"},
                                       {1352, "540.50"}, {1111, "M81"}}),
                            rigaConta({{1010, "20260815"}, {1012, "Sale to a customer"}, {1350, "1000"},
                                       {1351, "3000"}, {1352, "2162.00"}, {1111, "V81"}})})
            .libro();
    libro.conta->RicalcolaTutto();
    ToolMgr::msgMgr->ClearList(true);
    return libro;
}

class TestRapportiNonTagliati : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    void reportTabs_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("earlierMonths");
        QTest::newRow("VAT summary") << "RiassuntoIva" << -1;
        QTest::newRow("accounting report by quarters") << "AccountingReport" << -1;
        QTest::newRow("by quarters after one by year") << "AccountingReport" << 12;
        QTest::newRow("by quarters after one undivided") << "AccountingReport" << 0;
    }
    void reportTabs()
    {
        QFETCH(QString, report);
        QFETCH(int, earlierMonths);
        LibroConta libro = libroIva();
        DoppiaBaseWindow window(libro.doc.get());
        window.resize(1400, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (report == QLatin1String("AccountingReport")) {
            // The report divided into periods of that many months (0 not
            // divided), under a composition of that name.
            auto periods = [&](const QString &name, int months) {
                ProspettoParam param;
                param.tabIdVisibile = CreaListaSerie_Parametri::TABELLA_CONTI;
                param.apriDialogoImpostazioni = false;
                if (months > 0) {
                    param.paramContiPeriodo.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
                    param.paramContiPeriodo.contiPeriodiNrMesi = months;
                }
                IPreferiti list = libro.conta->Resoconto_Preferiti();
                list.SetParametriPreferito(name, param);
                list.Salva(false);
                return window.PreferitiVisualizza(report, name, 0);
            };
            // A report shown before leaves its tab open, and the next one
            // comes into the same table.
            if (earlierMonths >= 0)
                QVERIFY(periods(QStringLiteral("Earlier"), earlierMonths));
            QVERIFY(periods(QStringLiteral("Quarters"), 3));
        } else {
            QVERIFY(window.PreferitiVisualizza(report, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 0));
        }
        TabDatiView *tab = window.CurrentZelDataView();
        QVERIFY(tab && tab->GetTabDati() && !tab->GetTabDati()->IsSaveData());
        const int third = QGuiApplication::primaryScreen()->availableGeometry().width() / 3;
        const TipoVisteList &list = tab->GetTabDati()->GetVisteList();
        QStringList cuts;
        for (int v = 0; v < list.count(); ++v) {
            tab->ShowVista(list.at(v).nrVista);
            QApplication::processEvents();
            cuts << tagliati(*tab, QStringLiteral("%1 [%2]").arg(report, list.at(v).nomeVista), third);
        }
        QVERIFY(list.count() > 0);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
        if (report == QLatin1String("RiassuntoIva")) {
            // The totals of the codes are wider than a third of the screen:
            // their column stops there.
            tab->ShowVista(list.at(0).nrVista);
            int description = -1;
            QVERIFY(tab->GetModel()->getVistaAttuale().NcdGetNCol(1012, description));
            QCOMPARE(tab->GetTableView()->columnWidth(description), third);
            // A width a person gives the column stands when the summary
            // is made again, though it cuts the totals.
            tab->GetTableView()->setColumnWidth(description, 150);
            tab->columnMouseResized(description, 150);
            QVERIFY(window.PreferitiVisualizza(report, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 0));
            tab = window.CurrentZelDataView();
            QVERIFY(tab->GetModel()->getVistaAttuale().NcdGetNCol(1012, description));
            QCOMPARE(tab->GetTableView()->columnWidth(description), 150);
        }
        libro.doc->SetModified(false);
    }
};

} // namespace zt_rapportinontagliati

using zt_rapportinontagliati::TestRapportiNonTagliati;
ZEL_TEST(TestRapportiNonTagliati)
#include "tst_rapportinontagliati.moc"
