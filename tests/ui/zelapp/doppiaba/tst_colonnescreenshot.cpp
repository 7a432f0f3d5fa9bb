// The columns of a statement by groups on a real (virtual) X display, for a
// person to look at: the default-columns page of a multi-currency book and
// the column list of its balance sheet, and the subdivision page by
// segments, written to build/screenshots/.
#include "common/grabsettled.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"

#include "ui/reportpages/dlgdoppiabasestampacolonnelista.h"
#include "ui/reportpages/tabselezionasuddivisioneperiodo.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampacolonnedefault.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/periodseries/crealistaserie_parametri.h"
#include "zelapp/periodseries/listacolonnereport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include "common/libriesempio.h"

namespace zt_colonnescreenshot {

// Takes the picture from the screen and not from the widget, so the window must really be exposed
// first. Returns false when it is not exposed in time, when the grab is empty or when the PNG
// cannot be written.
bool salvaSchermo(QWidget *window, const QString &file)
{
    window->move(0, 0);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    // Handles the events still waiting, paint events among them, before the screen is grabbed.
    QApplication::processEvents();
    const QPixmap picture = ZelTest::grabSettled(QGuiApplication::primaryScreen(), 0);
    return !picture.isNull() && picture.save(file, "PNG");
}

// Inside the virtual X server. Argument: the folder of the pictures.
int colonneScreens(int argc, char **argv)
{
    // The arguments are the program, the switch that selects this function and the folder, three
    // in all.
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    avviaTestConta();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    // Codes 3, 4 and 5 name the picture that failed. The run goes on after a failure, so with
    // several the last one is returned.
    int code = 0;
    {
        // Lives in an inner block so that the book and the record are gone before
        // chiudiTestConta() runs.
        LibroConta libro(100, 120);
        ReportBilancioPerGruppi_Parametri p(libro.conta, ReportBilancioPerGruppi_Parametri::NCD_PARAMETRI_DEFAULT);
        ListaColonneReport &l = p.parametriColonne;
        // The previous year has box 9 on the page, while a BUDGET column under BALANCE has none
        // and so sets the "More columns" mark.
        l.ColonnaAggiungi(ColonnaReport::CreaColonna(QStringLiteral("ACTUAL_PREVYEAR"), QStringLiteral("BALANCE"),
                                                     nullptr, true));
        l.ColonnaAggiungi(ColonnaReport::CreaColonna(QStringLiteral("BUDGET"), QStringLiteral("BALANCE"), nullptr,
                                                     true));
        // Goes by reference, since the columns are changed in the list itself. The match is on the
        // id alone, so a previous-year column of another group would get the same colours.
        for (ColonnaReport &c : l.listaColonne) {
            if (c.idColonna == QLatin1String("ACTUAL_PREVYEAR")) {
                c.coloreTesto = QStringLiteral("#8b0000");
                c.coloreSfondo = QStringLiteral("#ffffe0");
                c.stampaSoloTotale = true;
            }
        }
        {
            // Each page has its own block and is destroyed before the next one is shown at the
            // same corner of the screen.
            TabDoppiabaseStampaColonneDefault page(dynamic_cast<ContDoppia *>(libro.conta), p);
            page.resize(460, 560);
            std::printf("title: %s\n", qPrintable(page.windowTitle()));
            std::printf("checked: %d\n", page.casella(9)->isChecked() ? 1 : 0);
            if (!salvaSchermo(&page, folder + QStringLiteral("/default-columns.png")))
                code = 3;
        }
        {
            DlgDoppiabaseStampaColonneLista dlg(libro.conta, l, QStringLiteral("BALANCE"));
            dlg.resize(560, 340);
            std::printf("title: %s\n", qPrintable(dlg.windowTitle()));
            std::printf("rows: %d\n", dlg.modello()->rowCount());
            if (!salvaSchermo(&dlg, folder + QStringLiteral("/column-list.png")))
                code = 4;
        }
        {
            // The accounts are set before the page is built, so that it has segments to offer: one
            // plain account and three rows whose number starts with a colon.
            libro.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}}),
                                            rigaConta({{1011, ":"}, {1012, "Departments"}}),
                                            rigaConta({{1011, ":A"}, {1012, "Administration"}}),
                                            rigaConta({{1011, ":S"}, {1012, "Sales"}})});
            CreaListaSerie_Parametri s;
            s.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI;
            TabSelezionaSuddivisionePeriodo page(libro.conta, s);
            // This is the third row of the model, which must exist, because item() returns null
            // past the end.
            page.modelloSegmenti()->item(2)->setCheckState(Qt::Unchecked);
            page.resize(390, 420);
            std::printf("title: %s\n", qPrintable(page.windowTitle()));
            if (!salvaSchermo(&page, folder + QStringLiteral("/subdivision.png")))
                code = 5;
        }
    }
    chiudiTestConta();
    // The calling test searches these printed lines, and output to a pipe is buffered, so it is
    // pushed out before the function ends.
    std::fflush(stdout);
    return code;
}

class TestColonneScreenshot : public QObject
{
    Q_OBJECT
private slots:
    // Runs the drawing function in a child process on the virtual display, then checks its exit,
    // its printed lines and the three pictures.
    void columnPages()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        // Pictures of an earlier run are deleted first, or they could pass for new ones.
        for (const char *name : {"default-columns.png", "column-list.png", "subdivision.png"})
            QFile::remove(shots + "/" + name);
        const ZelTest::DisplaySession run = ZelTest::runOnVirtualDisplay("--column-screens", {shots}, "1024x768x24");
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        // The lines must follow each other exactly, with box 9 checked; the number after "rows: "
        // is left open.
        QVERIFY2(log.contains("title: Columns\nchecked: 1\ntitle: Columns\nrows: "), log.constData());
        QVERIFY2(log.contains("title: Subdivision\n"), log.constData());
        for (const char *name : {"default-columns.png", "column-list.png", "subdivision.png"}) {
            const QImage image(shots + "/" + name);
            QVERIFY2(!image.isNull(), name);
            // Samples every third pixel both ways, about a ninth of the picture. A blank or nearly
            // plain picture has fewer than 10 colours and fails, even though it loads correctly.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 3)
                for (int x = 0; x < image.width(); x += 3)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() >= 10, name);
        }
    }
};

} // namespace zt_colonnescreenshot

using zt_colonnescreenshot::TestColonneScreenshot;
using zt_colonnescreenshot::colonneScreens;
// ZEL_TEST_STARTS(TestColonneScreenshot, xvfb)
ZEL_TEST_GUILESS(TestColonneScreenshot)
ZEL_TEST_CHILD("--column-screens", colonneScreens)
#include "tst_colonnescreenshot.moc"
