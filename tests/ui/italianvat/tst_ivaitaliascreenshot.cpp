// The taxpayer pages on a real (virtual) X display, for a person to look
// at: "Dati generali" of the submission dialog (a replacement, so that the
// protocols are editable) and "Dati IVA" of the taxpayer dialog with
// receipts accounts chosen, as build/screenshots/ivaitalia-datigenerali.png
// and ivaitalia-datiiva.png.
#include "common/libriesempio.h"
#include "common/schermate.h"
#include "common/zeltest.h"

#include "ui/italianvat/dlgivaitaliadaticontribuente.h"
#include "ui/italianvat/tabivaitaliadatiivacontribuente.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/reportivaitalia/daticontribuente.h"

#include <QTabWidget>

#include <cstdio>

namespace zt_ivaitaliascreenshot {

// Shows one page of the dialog, saves a picture of the screen and prints the window and page
// titles, which pages() later looks for in the log of the run. False means that the window was not
// exposed in time or that the picture could not be saved; the line is printed in both cases.
bool fotografa(DlgTabBase &dialog, int tab, const QString &file)
{
    dialog.tabWidget->setCurrentIndex(tab);
    dialog.move(20, 20);
    dialog.show();
    // The wait comes first and && stops there if it fails, so no picture is taken of a screen
    // without the dialog.
    const bool ok = QTest::qWaitForWindowExposed(&dialog) && Schermate::salva(file);
    // The page title is read back from the tab widget, not taken from tab: an index out of range
    // leaves the old page current, and its title in the log gives that away.
    std::printf("dialog: %s, page %s, %dx%d\n", qPrintable(dialog.windowTitle()),
                qPrintable(dialog.tabWidget->tabText(dialog.tabWidget->currentIndex())), dialog.width(),
                dialog.height());
    dialog.hide();
    return ok;
}

// Inside the virtual X server. Argument: the folder of the pictures.
int pagesScreen(int argc, char **argv)
{
    // Program name, option and folder make three, hence argv[2] below. The exit codes tell
    // failures apart: 2 wrong arguments, 4 books that are not a ContDoppia, 3 a picture that
    // failed, 0 both saved.
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    avviaTestConta();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    auto conto = [](const char *n, const char *des, const char *bclass) {
        return rigaConta({{1011, n}, {1012, des}, {1013, bclass}});
    };
    LibroConta b(LibriEsempio(QStringLiteral("100.110"))
                     .conti({conto("1000", "Cassa", "1"), conto("3000", "Ricavi da vendite", "4"),
                             conto("3010", "Ricavi da corrispettivi", "4"), conto("3020", "Ricavi da scontrini", "4"),
                             conto("4000", "Acquisti di merce", "3")}));
    auto *conta = dynamic_cast<ContDoppia *>(b.conta);
    if (!conta)
        return 4;
    DatiContribuente dati;
    dati.tipologiaInvio = 1;
    dati.protocolloDaSostituire = QStringLiteral("13021512345678901");
    dati.protocolloDocumento = QStringLiteral("000042");
    dati.annoRiferimento = QStringLiteral("2013");
    dati.cfIntermediario = QStringLiteral("RSSMRA80A01H501U");
    dati.noIscrizioneAlbo = QStringLiteral("1234");
    dati.impegnoTrasmissione = DatiContribuente::IMPEGNOTRASMISSIONE_INTERMEDIARIO;
    dati.dataImpegno = QStringLiteral("20140210");
    dati.liqTipoVersamento = QStringLiteral("3");
    dati.liqPercProrata = CDecimal(QStringLiteral("12.5"));
    dati.contoFattureNormali = QStringLiteral("3000");
    dati.contoCorrispettiviNormali = QStringLiteral("3010");
    dati.contoCorrispettiviScontrini = QStringLiteral("3020");
    // Unlike 3000, 3010 and 3020, account 3999 is not among those made above.
    dati.contoRicevuteFiscali = QStringLiteral("3999");
    // A failed first picture sets 3 but does not stop the second, and a later success does not
    // clear it.
    int code = 0;
    {
        // Each dialog has its own block, so it is gone before the next one shows and before
        // chiudiTestConta().
        DlgIvaItaliaSpesometroInvioTelematico dialog(conta, dati);
        if (!fotografa(dialog, 0, folder + "/ivaitalia-datigenerali.png"))
            code = 3;
    }
    {
        DlgIvaItaliaDatiContribuente dialog(conta, dati);
        if (!fotografa(dialog, 1, folder + "/ivaitalia-datiiva.png"))
            code = 3;
    }
    std::fflush(stdout);
    chiudiTestConta();
    return code;
}

class TestIvaItaliaScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void pages()
    {
        SCHERMATE_RICHIESTE();
        const QString shots = Schermate::cartella({"ivaitalia-datigenerali.png", "ivaitalia-datiiva.png"});
        // The option must be the one given to ZEL_TEST_CHILD at the end, which leads to
        // pagesScreen; shots arrives there as the folder.
        const Schermate::Sessione run = Schermate::avvia(QStringLiteral("--ivaitalia-screen"), {shots});
        QVERIFY2(run.riuscita(), run.log.constData());
        QVERIFY2(run.log.contains("dialog: Compilazione spesometro, page Dati generali"), run.log.constData());
        QVERIFY2(run.log.contains("dialog: Dati contribuente, page Dati IVA"), run.log.constData());
        QVERIFY(Schermate::mostraQualcosa(shots + "/ivaitalia-datigenerali.png"));
        QVERIFY(Schermate::mostraQualcosa(shots + "/ivaitalia-datiiva.png"));
    }
};

} // namespace zt_ivaitaliascreenshot

using zt_ivaitaliascreenshot::pagesScreen;
using zt_ivaitaliascreenshot::TestIvaItaliaScreenshot;
// ZEL_TEST_STARTS(TestIvaItaliaScreenshot, xvfb)
ZEL_TEST_GUILESS(TestIvaItaliaScreenshot)
ZEL_TEST_CHILD("--ivaitalia-screen", pagesScreen)
#include "tst_ivaitaliascreenshot.moc"
