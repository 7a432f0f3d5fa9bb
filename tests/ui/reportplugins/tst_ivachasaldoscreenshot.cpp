// The settings dialog of the net-tax-rate VAT form on a real (virtual) X
// display, for a person to look at: the rates page with the 2010 rates
// locked, as build/screenshots/ivachasaldo-rates.png.
#include "common/schermate.h"
#include "common/zeltest.h"

#include "ui/reportplugins/dlgivach.h"
#include "zelapp/plugins/resocontoivachasaldo2011.h"

#include <cstdio>

namespace zt_ivachasaldoscreenshot {

// Inside the virtual X server. Argument: the folder of the pictures.
int ratesScreen(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString folder = QString::fromLocal8Bit(argv[2]);
    ResocontoIvaChASaldo2011 plugin;
    ResocontoIvaChASaldoParam param;
    param.percentualeAliquota1 = 6.1;
    param.percentualeAliquota2 = 2.8;
    int code = 0;
    {
        DlgIvaChASaldo dialog(&plugin, param, DatiSelezionaPeriodo());
        dialog.DisabilitaAliquota1_2010();
        dialog.DisabilitaAliquota2_2010();
        dialog.move(20, 20);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog) || !Schermate::salva(folder + "/ivachasaldo-rates.png"))
            code = 3;
        std::printf("dialog: %s, page %s\n", qPrintable(dialog.windowTitle()),
                    qPrintable(dialog.tabWidget->tabText(dialog.tabWidget->currentIndex())));
    }
    std::fflush(stdout);
    return code;
}

class TestIvaChASaldoScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void rates()
    {
        SCHERMATE_RICHIESTE();
        const QString shots = Schermate::cartella({"ivachasaldo-rates.png"});
        const Schermate::Sessione run = Schermate::avvia(QStringLiteral("--ivachasaldo-screen"), {shots});
        QVERIFY2(run.riuscita(), run.log.constData());
        QVERIFY2(run.log.contains("dialog: Swiss VAT tax report - flat tax rate method, page Options"),
                 run.log.constData());
        QVERIFY(Schermate::mostraQualcosa(shots + "/ivachasaldo-rates.png"));
    }
};

} // namespace zt_ivachasaldoscreenshot

using zt_ivachasaldoscreenshot::ratesScreen;
using zt_ivachasaldoscreenshot::TestIvaChASaldoScreenshot;
// ZEL_TEST_STARTS(TestIvaChASaldoScreenshot, xvfb)
ZEL_TEST_GUILESS(TestIvaChASaldoScreenshot)
ZEL_TEST_CHILD("--ivachasaldo-screen", ratesScreen)
#include "tst_ivachasaldoscreenshot.moc"
