#pragma once
// Built-in suite of the timings of a large double-entry book in its live
// window: opening it with its window, the recheck, an account card, the
// accounting report by quarters, a find, an import of opening balances,
// the smart-fill lists of descriptions and accounts, a new default style
// and two zoom steps. Each time is reported through addResult before its
// limit is tested, so the runner's log keeps the times of slow runs too.
//
// The limits are tested on the timing run of the project's scale only
// ("bigdata=full", run on demand on a machine known to be otherwise idle).
// The default run, the one CI makes beside other tests on a shared and
// loaded machine, reports its times and checks what each operation gives,
// but no time fails it: a wall-clock limit there measures the machine's
// load, not the program (bench/bench_bigdata.cpp is the benchmark).
//
// The book is the runner's copy of "unittest/test_bigdata_velmoritum.qv3"
// (10,000 transactions); with the run option "bigdata=full" the book of
// the project's scale (100,000 transactions) is written into the copy
// first and timed instead. The suite refuses a book the document manager
// already holds (the user's open document would be changed), changes
// "Zoom" and "LimitSmartFill" for its run only, and never saves the book.

#include "base/common/toolmgr.h"
#include "base/common/zelpairmodel.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/settings/impostazionibase.h"
#include "base/common/strufindreplace.h"
#include "devtools/bigdatabooks.h"
#include "devtools/scopedcartella.h"
#include "devtools/testsuite.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/tableview/tabdatiview.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/schedaconto_parametri.h"
#include "zelapp/doppiaba/accountingreportdoppia.h"
#include "zelapp/imports/cb_impconti.h"
#include "zelapp/periodseries/prospettoparam.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

#include <limits>

class TestBigData : public QObject
{
    Q_OBJECT

public:
    // One timed operation: its test function, its limit (the time must be
    // below it) and the message of a missed limit.
    struct Limite
    {
        const char *funzione;
        int ms;
        const char *messaggio;
    };
    static const QVector<Limite> &Limiti()
    {
        static const QVector<Limite> limiti = {
            { "testTimeToOpenFile", 6000, "Time to open file excedded" },
            { "testTimeToRecheckAccounting", 8000, "Time to recheck accounting excedded" },
            { "testTimeToAccountCard", 6000, "Time to calculate account card excedded" },
            { "testTimeToAccountingReport", 18000, "Time to calculate accounting report excedded" },
            { "testTimeToFindText", 5000, "Time to find text excedded" },
            { "testTimeToImportAccountBalances", 24000, "Time to import accounts open balances excedded" },
            { "testTimeToGetSmartFillDescrMov", 400, "Time to get smart fill for description excedded" },
            { "testTimeToGetSmartFillAccount", 200, "Time to get smart fill for account number" },
            { "testTimeToChangeDefaultStyle", 4000, "Time to change default style" },
            { "testTimeToChangeZoom", 2500, "Time to change zoom excedded" },
        };
        return limiti;
    }
    static const qint64 LIMITE_SMART_FILL = 1024;

signals:
    void addResult(const QString &value, const QString &key2, const QString &key3);

private slots:
    void initTestCase()
    {
        ImpostazioniBase *settings = ToolMgr::impostazioniBase;
        QVERIFY(settings);
        QVERIFY(ToolMgr::cartMgr);
        QVERIFY(ToolMgr::windowMgr);
        savedLimitSmartFill = settings->limitSmartFill;
        savedZoom = settings->zoom;
        settingsSaved = true;
        settings->limitSmartFill = LIMITE_SMART_FILL;

        // The size of the run, kept in the results beside the times.
        TestSuite *runner = TestSuite::getInstanceUi();
        const bool full = runner->getTestOption(QStringLiteral("bigdata")) == QLatin1String("full");
        limitiApplicati = full;
        const QString fileName = runner->getTestBaseDir()
            + (full ? BigDataBooks::NomeLibroCompleto() : BigDataBooks::NomeLibro());
        const qint64 transactions = full ? BigDataBooks::TransazioniCompleto : BigDataBooks::TransazioniCI;
        emit addResult(QString::number(transactions), QStringLiteral("!INFO_TEST_TRANSACTIONS"),
                       QStringLiteral("TestBigData::initTestCase"));
        if (full && !QFileInfo::exists(fileName)) {
            QString error;
            QVERIFY2(BigDataBooks::ScriviLibro(fileName, BigDataBooks::TransazioniCompleto, &error), qPrintable(error));
        }
        QVERIFY2(!ScopedCartella::GiaAperta(fileName), qPrintable(fileName));

        QElapsedTimer timer;
        timer.start();
        // The window keeps the document with its own reference; the open's
        // reference is given back however this function ends.
        ScopedCartella opened;
        ZelCartella *zelCartella = opened.LeggiDaFile(fileName, QString(), false);
        QVERIFY(zelCartella);
        contaBase = dynamic_cast<ContBase *>(zelCartella->GetZelAction());
        QVERIFY(contaBase);
        zdWindow = ZDWindowMangager::Attivo()->showZelWindow(zelCartella);
        QElapsedTimer wait;
        wait.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QTest::qSleep(10);
        } while (wait.elapsed() < 50);
        QVERIFY(zdWindow);
        timeToOpenFile = int(timer.elapsed());
        // The times mean something only on a book of the size asked for.
        QVERIFY(contaBase->GetTabMov());
        QVERIFY2(contaBase->GetTabMov()->GetRigaList()->count() >= transactions,
                 qPrintable(QStringLiteral("%1 transactions").arg(contaBase->GetTabMov()->GetRigaList()->count())));
        zdWindow->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(zdWindow->window()));
    }

    void cleanupTestCase()
    {
        if (contaBase)
            contaBase->GetZelCartella()->SetModified(false);
        if (zdWindow && zdWindow->parentWidget())
            delete zdWindow->parentWidget();
        ImpostazioniBase *settings = ToolMgr::impostazioniBase;
        if (settings && settingsSaved) {
            settings->limitSmartFill = savedLimitSmartFill;
            settings->zoom = savedZoom;
            settings->notifyImpostazioniChange();
        }
    }

    void testTimeToOpenFile()
    {
        misura("testTimeToOpenFile", timeToOpenFile);
    }

    void testTimeToRecheckAccounting()
    {
        QElapsedTimer timer;
        timer.start();
        zdWindow->RicontrollaContabilita();
        misura("testTimeToRecheckAccounting", int(timer.elapsed()));
    }

    void testTimeToAccountCard()
    {
        auto *window = dynamic_cast<ContaBaseWindow *>(zdWindow.data());
        QVERIFY(window);
        QElapsedTimer timer;
        timer.start();
        SchedaConto_Parametri param = contaBase->GetDatiBaseConta().SchedaContoTutte;
        param.listaConti.VuotaLista();
        param.listaConti.AddConto(QStringLiteral("330000"));
        contaBase->GetDatiBaseConta().SchedaContoTutte = param;
        // A card that was not made must not pass as a fast one.
        QVERIFY(window->SchedaContoVisualizza(ContaBaseWindow::VisualizzaFlags(0)));
        misura("testTimeToAccountCard", int(timer.elapsed()));
    }

    void testTimeToAccountingReport()
    {
        QElapsedTimer timer;
        timer.start();
        ProspettoParam param;
        param.apriDialogoImpostazioni = false;
        param.tipoProspetto = 0;
        param.paramContiPeriodo.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
        param.paramContiPeriodo.contiPeriodiNrMesi = 3;
        param.paramContiPeriodo.colonnaTotalePeriodi = true;
        AccountingReportDoppia report(contaBase, param);
        // A report that was not computed must not pass as a fast one.
        QVERIFY(report.Esegui());
        misura("testTimeToAccountingReport", int(timer.elapsed()));
    }

    void testTimeToFindText()
    {
        QElapsedTimer timer;
        timer.start();
        ZDTabDati *tabMov = contaBase->GetTabMov();
        QVERIFY(tabMov);
        const int unit = int(tabMov->GetTipoDataUnit());
        TabDatiView *tabDatiView = zdWindow->ShowZelDataUnit(unit, 0, 1010);
        QVERIFY(tabDatiView);
        StruFindReplace datiFiRe(unit, false);
        datiFiRe.testoCerca = QStringLiteral("P-51128");
        datiFiRe.paroleIntere = true;
        datiFiRe.matchCase = 0;
        datiFiRe.formaTesto = StruFindReplace::TestoInput;
        datiFiRe.soloSelezione = false;
        datiFiRe.areaInizio = Posizione(0, 0);
        datiFiRe.areaFine = Posizione(std::numeric_limits<long>::max(), std::numeric_limits<long>::max());
        QVERIFY(tabDatiView->TestoFindNext(datiFiRe, false));
        misura("testTimeToFindText", int(timer.elapsed()));
    }

    void testTimeToImportAccountBalances()
    {
        QElapsedTimer timer;
        timer.start();
        ImportaConti_Parametri param;
        param.sostituisciDescrizione = false;
        param.sostituisciApertura = true;
        param.aggiungiNuoviConti = false;
        param.includiCentriCosto = true;
        param.quintaOpzione = false;
        CD_ImportaConti importaConti(contaBase,
                                     TestSuite::getInstanceUi()->getTestBaseDir() + BigDataBooks::NomeAperture(),
                                     param, false);
        importaConti.SetUtf8Default(true);
        // An import that read nothing must not pass as a fast one.
        QVERIFY(importaConti.ImportaTxtColHeader(contaBase->GetTabConti()));
        misura("testTimeToImportAccountBalances", int(timer.elapsed()));
    }

    void testTimeToGetSmartFillDescrMov()
    {
        QElapsedTimer timer;
        timer.start();
        ZelPairModel listaCc;
        for (const QString &text : testiSmartFill({ "", "a", "!$#\xc2\xa3" })) {
            listaCc.clear();
            contaBase->GetSmartFills_Des(text, listaCc, -1);
            QVERIFY2(listaCc.rowCount() <= LIMITE_SMART_FILL, qPrintable(text));
        }
        misura("testTimeToGetSmartFillDescrMov", int(timer.elapsed()));
    }

    void testTimeToGetSmartFillAccount()
    {
        QElapsedTimer timer;
        timer.start();
        ZelPairModel listaCc;
        for (const QString &text : testiSmartFill({ "", "0", "it", "!$#\xc2\xa3" })) {
            listaCc.clear();
            contaBase->GetSmartFills_ContoNormale(text, 0, true, false, listaCc);
            QVERIFY2(listaCc.rowCount() <= LIMITE_SMART_FILL, qPrintable(text));
        }
        misura("testTimeToGetSmartFillAccount", int(timer.elapsed()));
    }

    void testTimeToChangeDefaultStyle()
    {
        QElapsedTimer timer;
        timer.start();
        ZelCartella *zelCartella = contaBase->GetZelCartella();
        zelCartella->DatiBase().stileDefault = 2188;
        zelCartella->NotifyDefaultFontChange();
        cambiaZoom(20);
        misura("testTimeToChangeDefaultStyle", int(timer.elapsed()));
    }

    void testTimeToChangeZoom()
    {
        QElapsedTimer timer;
        timer.start();
        cambiaZoom(40);
        misura("testTimeToChangeZoom", int(timer.elapsed()));
    }

private:
    // The suite's texts are stored in UTF-8 and taken one byte per
    // character: "!$#£" is five characters, "!$#" then U+00C2 and U+00A3.
    static QStringList testiSmartFill(std::initializer_list<const char *> texts)
    {
        QStringList out;
        for (const char *t : texts)
            out << QString::fromLatin1(t);
        return out;
    }

    static void cambiaZoom(int step)
    {
        ImpostazioniBase *settings = ToolMgr::impostazioniBase;
        settings->zoom += step;
        settings->notifyImpostazioniChange();
    }

    // Reports the time, then tests it against the function's limit.
    void misura(const char *funzione, int elapsedTime)
    {
        emit addResult(QString::number(elapsedTime), QStringLiteral("!INFO_TEST_TIME_ELAPSED"),
                       QStringLiteral("TestBigData::") + QLatin1String(funzione));
        for (const Limite &l : Limiti())
            if (qstrcmp(l.funzione, funzione) == 0) {
                if (limitiApplicati)
                    QVERIFY2(elapsedTime < l.ms, l.messaggio);
                return;
            }
        QFAIL("no limit for this function");
    }

    ContBase *contaBase = nullptr;
    QPointer<ZelDataWindow> zdWindow;
    int timeToOpenFile = 0;
    // Whether the times are held to their limits (the full-scale run).
    bool limitiApplicati = false;
    qint64 savedLimitSmartFill = 0;
    int savedZoom = 0;
    bool settingsSaved = false;
};
