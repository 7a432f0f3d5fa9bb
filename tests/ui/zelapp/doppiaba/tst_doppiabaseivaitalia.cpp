// The Italian VAT commands of the double-entry window, on books made by the
// example program: the submenu beside the Swiss VAT reports, each report
// run from its entry through its real dialog into the preview (recorded
// here) with the composition kept, Cancel ending it with nothing stored,
// the taxpayer data stored as one undo step, the Italian VAT journal
// shown protected in a tab that refreshes it, and the communication file
// written into the file chosen (never over the document, an existing file
// only after the question).
#include "common/libriesempio.h"
#include "common/libriivaitalia.h"
#include "common/dialoghitab.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"
#include "base/document/ipreferiti.h"
#include "base/common/toolmgr.h"
#include "base/document/storiaundo.h"
#include "base/messages/msgmgr.h"
#include "system/textdef.h"
#include "base/document/zdtabdati.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "ui/italianvat/dlgivaitaliareport.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_doppiabaseivaitalia {

using ZelTestUi::whenModal;

class Finestra : public DoppiaBaseWindow
{
public:
    using DoppiaBaseWindow::DoppiaBaseWindow;
    QStringList anteprime; // composition list id|name in use of each preview
    QStringList titoli;    // the description of each preview's compositions
    QString file;          // the answer to the file question; empty: cancelled
    QStringList domande;   // the file questions and confirmations asked
    QStringList offerti;   // the file name each file question offered
    bool conferma = false; // the answer to a confirmation

protected:
    bool ChiediFile(const QString &label, QString &fileName, const QString &, const QString &baseDir) override
    {
        domande << label + QLatin1Char('|') + baseDir;
        offerti << fileName;
        fileName = file;
        return !file.isEmpty();
    }
    bool ChiediConferma(const TextDef &text) override
    {
        domande << text.translate();
        return conferma;
    }
    void EseguiAnteprima(IReportCreator &creator, IPreferiti &list) override
    {
        // Laid out as the preview would; an unfinished report may make
        // nothing yet, the run is what is recorded.
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        creator.CreaDocumento(&doc, &sheet, QSizeF(841.89, 595.28), QMarginsF(18, 18, 18, 18));
        anteprime << list.Id() + QLatin1Char('|') + list.GetPreferitoInUso();
        titoli << list.Descrizione();
    }
};

QAction *voce(Finestra &w, const char *name)
{
    auto *menu = w.menuConta1()->findChild<QMenu *>(QStringLiteral("menuIvaItalia"));
    return menu ? menu->findChild<QAction *>(QLatin1String(name)) : nullptr;
}

void rispondi(QString &title, bool ok, std::function<void(QDialog *)> act = nullptr)
{
    ZelTestUi::rispondiDialogo(title, ok, [act](DlgTabBase &d) {
        if (act)
            act(&d);
    });
}

class TestDoppiaBaseIvaItalia : public QObject
{
    Q_OBJECT
    LibriIvaItalia m_libri;

    ZelCartella *libri() { return m_libri.apri(); }

private slots:
    void initTestCase() { QVERIFY(m_libri.avvia()); }
    void cleanup() { m_libri.rilascia(); }
    void cleanupTestCase() { m_libri.chiudi(); }

    // Right after the Swiss VAT reports, in books with VAT only.
    void submenu()
    {
        ZelCartella *doc = libri();
        QVERIFY(doc);
        Finestra w(doc);
        const QList<QAction *> actions = w.menuConta1()->actions();
        int swiss = -1;
        for (int i = 0; i < actions.size(); ++i)
            if (actions.at(i)->menu() && actions.at(i)->menu()->objectName() == QLatin1String("menuIvaCH"))
                swiss = i;
        QVERIFY(swiss >= 0 && swiss + 1 < actions.size());
        QMenu *italian = actions.at(swiss + 1)->menu();
        QVERIFY(italian);
        QCOMPARE(italian->objectName(), QStringLiteral("menuIvaItalia"));
        QCOMPARE(italian->title(), QStringLiteral("I&talian VAT reports"));
        QStringList texts;
        for (QAction *a : italian->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(texts, (QStringList{"Stampa registri iva...", "Stampa totali clienti/fornitori...",
                                     "Stampa riepilogo aliquote IVA clienti/fornitori...", "Stampa spesometro...",
                                     "Stampa spesometro 2012...", "Registrazioni IVA Italia", "-",
                                     "Dati contribuente...", "Compilazione spesometro..."}));

        ZelCartella *senzaIva = m_libri.avvio.nuovo(LibriEsempio(QStringLiteral("100.100")));
        QVERIFY(senzaIva);
        Finestra plain(senzaIva);
        QVERIFY(!plain.menuConta1()->findChild<QMenu *>(QStringLiteral("menuIvaItalia")));
    }

    void reportsFromTheMenu_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("listId");
        // The preview is named, as its menu entry, in words for the person
        // who chose it, not after the report's class.
        QTest::addColumn<QString>("previewTitle");
        QTest::newRow("registers") << "actIvaItaliaRegistri" << "Stampa registri iva" << "REPORTIVAITALIA_REGISTRIIVA"
                                   << "Stampa registri iva";
        QTest::newRow("totals") << "actIvaItaliaCFTotali" << "Stampa totali clienti/fornitori"
                                << "REPORTIVAITALIA_TOTALICLIENTIFORNITORI" << "Stampa totali clienti/fornitori";
        QTest::newRow("summary") << "actIvaItaliaCFDettaglio" << "Stampa riepilogo aliquote IVA clienti/fornitori"
                                 << "REPORTIVAITALIA_DETTAGLIOCLIENTIFORNITORI"
                                 << "Stampa riepilogo aliquote IVA clienti/fornitori";
        QTest::newRow("communication") << "actIvaItaliaSpesometro" << "Stampa spesometro"
                                       << "REPORTIVAITALIA_SPESOMETRO" << "Stampa spesometro";
        QTest::newRow("communication 2012") << "actIvaItaliaSpesometro2012" << "Stampa spesometro"
                                            << "REPORTIVAITALIA_SPESOMETRO2012" << "Stampa spesometro 2012";
    }
    // The entry opens the report's dialog on the default composition; OK
    // shows the preview and keeps the composition in the document.
    void reportsFromTheMenu()
    {
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(QString, listId);
        QFETCH(QString, previewTitle);
        ZelCartella *doc = libri();
        QVERIFY(doc);
        Finestra w(doc);
        QAction *a = voce(w, action.toLatin1().constData());
        QVERIFY(a);
        QString seen;
        rispondi(seen, true, [](QDialog *d) {
            d->findChild<QAbstractButton *>(QStringLiteral("visualizzaDataOraCheckBox"))->click();
        });
        a->trigger();
        QCOMPARE(seen, title);
        QCOMPARE(w.anteprime, QStringList{listId + "|__default__"});
        QCOMPARE(w.titoli, QStringList{previewTitle});
        IPreferiti list(doc, listId, QString());
        QVERIFY(list.EsistePreferito(QStringLiteral("__default__")));
        ReportIvaItalia_Parametri stored;
        QVERIFY(list.GetParametriPreferito(QStringLiteral("__default__"), stored));
        QVERIFY(stored.visualizzaDataOra);
        QVERIFY(doc->IsModified());
    }

    void cancelShowsAndStoresNothing_data() { reportsFromTheMenu_data(); }
    void cancelShowsAndStoresNothing()
    {
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(QString, listId);
        ZelCartella *doc = libri();
        QVERIFY(doc);
        Finestra w(doc);
        QString seen;
        rispondi(seen, false);
        QVERIFY(!w.PreferitiVisualizza(listId, QString(), ZelDataWindow::VisualizzaModificaImpostazioni));
        QCOMPARE(seen, title);
        QVERIFY(w.anteprime.isEmpty());
        QVERIFY(!IPreferiti(doc, listId, QString()).EsistePreferito(QStringLiteral("__default__")));
        QVERIFY(!doc->IsModified());
    }

    // A composition run without its dialog goes straight to the preview
    // and becomes the one in use.
    void compositionWithoutDialog()
    {
        ZelCartella *doc = libri();
        QVERIFY(doc);
        IPreferiti list(doc, QStringLiteral("REPORTIVAITALIA_REGISTRIIVA"), QString());
        ReportIvaItalia_Parametri p;
        p.registroRichiesto = QStringLiteral("Vendite");
        QVERIFY(list.SetParametriPreferito(QStringLiteral("Vendite"), p));
        QVERIFY(list.Salva(false));
        Finestra w(doc);
        QVERIFY(w.ReportIvaItaliaRegistriIva(QStringLiteral("Vendite"), 0));
        QCOMPARE(w.anteprime, QStringList{"REPORTIVAITALIA_REGISTRIIVA|Vendite"});
    }

    // Without the dates of the accounting period nothing runs.
    void reportsNeedThePeriod()
    {
        ZelCartella *doc = m_libri.avvio.nuovo(LibriEsempio(QStringLiteral("100.110")));
        QVERIFY(doc);
        Finestra w(doc);
        QVERIFY(!w.ReportIvaItaliaRegistriIva());
        QVERIFY(!w.ReportIvaItaliaSpesometro2012());
        QVERIFY(w.anteprime.isEmpty());
    }

    void taxpayerData_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }
    // Accepted, the record is stored as one undo step; cancelled, nothing.
    void taxpayerData()
    {
        QFETCH(bool, ok);
        ZelCartella *doc = libri();
        QVERIFY(doc);
        Finestra w(doc);
        QString seen;
        rispondi(seen, ok, [](QDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("partitaivaLineEdit"))->setText(QStringLiteral("01234567890"));
            d->findChild<QComboBox *>(QStringLiteral("tipoversamentoComboBox"))->setCurrentIndex(1);
        });
        voce(w, "actIvaItaliaDatiContribuente")->trigger();
        QCOMPARE(seen, QStringLiteral("Dati contribuente"));
        DatiContribuente stored;
        QCOMPARE(stored.LeggiDaDocumento(doc), ok);
        QCOMPARE(doc->IsModified(), ok);
        if (!ok)
            return;
        QCOMPARE(stored.partitaIva, QStringLiteral("01234567890"));
        QCOMPARE(stored.liqTipoVersamento, QStringLiteral("3"));
        QCOMPARE(doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Edit parameters Dati contribuente"));
        QVERIFY(doc->GetStoriaUndo()->UndoOperazione());
        DatiContribuente undone;
        QVERIFY(!undone.LeggiDaDocumento(doc));

        // The record read back is what the next run shows.
        QString again;
        QString vat;
        rispondi(again, false, [&vat](QDialog *d) {
            vat = d->findChild<QLineEdit *>(QStringLiteral("partitaivaLineEdit"))->text();
        });
        QVERIFY(!w.ReportIvaItaliaDatiContribuente());
        QCOMPARE(vat, QString());
    }

    // The submission data stored, then the communication file written in
    // records of 1,900 characters, the writer's messages in the list.
    void communicationFile()
    {
        ZelCartella *doc = libri();
        QVERIFY(doc);
        ToolMgr::msgMgr->ClearList(true);
        Finestra w(doc);
        w.file = QStringLiteral("spesometro.txt");
        QString seen;
        QStringList tabs;
        rispondi(seen, true, [&tabs](QDialog *d) {
            auto *dlg = static_cast<DlgTabBase *>(d);
            for (int i = 0; i < dlg->tabWidget->count(); ++i)
                tabs << dlg->tabWidget->tabText(i);
            d->findChild<QLineEdit *>(QStringLiteral("fornituraAnnoRifLineEdit"))->setText(QStringLiteral("2013"));
        });
        voce(w, "actIvaItaliaInvioTelematico")->trigger();
        QCOMPARE(seen, QStringLiteral("Compilazione spesometro"));
        QCOMPARE(tabs, (QStringList{"Dati generali", "Dati anagrafici", "Dati anagrafici 2"}));
        DatiContribuente stored;
        QVERIFY(stored.LeggiDaDocumento(doc));
        QCOMPARE(stored.annoRiferimento, QStringLiteral("2013"));
        QCOMPARE(w.domande, QStringList{"Communication file|" + doc->PathCartella()});
        QFile written(QDir(doc->PathCartella()).filePath(QStringLiteral("spesometro.txt")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        written.close();
        QVERIFY(bytes.size() >= 3 * 1900);
        QCOMPARE(bytes.size() % 1900, 0);
        QVERIFY(bytes.startsWith('A'));
        // A taxpayer without a tax code is reported, and the file written.
        QVERIFY(!ToolMgr::msgMgr->GetListaMessaggi().isEmpty());
        QVERIFY(written.remove());
    }

    // The file can be written again: OK on data left as they are writes
    // it anew (the file name asked each time) and leaves no undo step that
    // does nothing; the one step of the first run still takes the record
    // away.
    void communicationFileAgain()
    {
        ZelCartella *doc = libri();
        QVERIFY(doc);
        Finestra w(doc);
        w.file = QStringLiteral("again.txt");
        const QString path = QDir(doc->PathCartella()).filePath(w.file);
        QFile::remove(path);
        for (int run = 1; run <= 3; ++run) {
            QString seen;
            rispondi(seen, true, [run](QDialog *d) {
                if (run == 1)
                    d->findChild<QLineEdit *>(QStringLiteral("fornituraAnnoRifLineEdit"))->setText(QStringLiteral("2013"));
            });
            QVERIFY2(w.ReportIvaItaliaSpesometro2012InvioTelematico(), qPrintable(QStringLiteral("run %1").arg(run)));
            QCOMPARE(seen, QStringLiteral("Compilazione spesometro"));
            QCOMPARE(w.domande.size(), run);
            QVERIFY2(QFileInfo(path).size() > 0, qPrintable(QStringLiteral("run %1 wrote no file").arg(run)));
            QVERIFY(QFile::remove(path));
        }
        DatiContribuente stored;
        QVERIFY(stored.LeggiDaDocumento(doc));
        QCOMPARE(stored.annoRiferimento, QStringLiteral("2013"));
        StoriaUndo *history = doc->GetStoriaUndo();
        QCOMPARE(history->GetStringUndo(), QStringLiteral("Edit parameters Compilazione spesometro"));
        QVERIFY(history->UndoOperazione());
        DatiContribuente undone;
        QVERIFY(!undone.LeggiDaDocumento(doc));
    }

    // The file question offers the file the books last wrote, named as it
    // was chosen (beside the books: the name alone); a run that wrote
    // nothing leaves the offer as it was.
    void communicationFileOffersTheLastOne_data()
    {
        QTest::addColumn<bool>("besideTheBooks");
        QTest::newRow("beside the books") << true;
        QTest::newRow("in another folder") << false;
    }
    void communicationFileOffersTheLastOne()
    {
        QFETCH(bool, besideTheBooks);
        ZelCartella *doc = libri();
        QVERIFY(doc);
        // A folder outside the books' own.
        QTemporaryDir other;
        QVERIFY(other.isValid());
        const QString elsewhere = other.path();
        const QString chosen = besideTheBooks ? QStringLiteral("first.txt") : QDir(elsewhere).filePath(QStringLiteral("first.txt"));
        const QString path = besideTheBooks ? QDir(doc->PathCartella()).filePath(chosen) : chosen;
        QFile::remove(path);
        {
            Finestra w(doc);
            w.file = chosen;
            QString seen;
            rispondi(seen, true);
            QVERIFY(w.ReportIvaItaliaSpesometro2012InvioTelematico());
            QCOMPARE(w.offerti, QStringList{QString()});
            QVERIFY(QFile::remove(path));
        }
        // Another window on the same books: the books remember it.
        Finestra w(doc);
        QString seen;
        rispondi(seen, true); // then the question is cancelled
        QVERIFY(!w.ReportIvaItaliaSpesometro2012InvioTelematico());
        w.file = QDir(elsewhere).filePath(QStringLiteral("second.txt"));
        w.conferma = false;
        {
            QFile f(w.file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        rispondi(seen, true); // an existing file kept: nothing written
        QVERIFY(!w.ReportIvaItaliaSpesometro2012InvioTelematico());
        rispondi(seen, true);
        w.file.clear();
        QVERIFY(!w.ReportIvaItaliaSpesometro2012InvioTelematico());
        QCOMPARE(w.offerti, (QStringList{chosen, chosen, chosen}));
    }

    // The books remember the communication file's name: a new name marks
    // them modified (closing asks to save it), the same name again does not.
    void communicationFileNameMarksTheBooks_data()
    {
        QTest::addColumn<QString>("second"); // the file of the second run
        QTest::addColumn<bool>("modified");
        QTest::newRow("another name") << "second.txt" << true;
        QTest::newRow("the same name") << "first.txt" << false;
    }
    void communicationFileNameMarksTheBooks()
    {
        QFETCH(QString, second);
        QFETCH(bool, modified);
        ZelCartella *doc = libri();
        QVERIFY(doc);
        Finestra w(doc);
        QString seen;
        // The first run stores the submission data and the name.
        w.file = QStringLiteral("first.txt");
        rispondi(seen, true, [](QDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("fornituraAnnoRifLineEdit"))->setText(QStringLiteral("2013"));
        });
        QVERIFY(w.ReportIvaItaliaSpesometro2012InvioTelematico());
        QVERIFY(QFile::remove(QDir(doc->PathCartella()).filePath(w.file)));
        doc->SetModified(false);
        // The second keeps the data as they are: only the name may change.
        w.file = second;
        rispondi(seen, true);
        QVERIFY(w.ReportIvaItaliaSpesometro2012InvioTelematico());
        QVERIFY(QFile::remove(QDir(doc->PathCartella()).filePath(second)));
        QString remembered;
        QVERIFY(doc->SysKey_GetValue(remembered, "CARTELLA", "ReportIvaItaliaFileComunicazione", QString()));
        QCOMPARE(remembered, second);
        QCOMPARE(doc->IsModified(), modified);
    }

    // "Dati contribuente" accepted as it stands stores nothing and adds no
    // undo step.
    void taxpayerDataUnchangedLeavesNoStep()
    {
        ZelCartella *doc = libri();
        QVERIFY(doc);
        Finestra w(doc);
        QString seen;
        rispondi(seen, true, [](QDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("partitaivaLineEdit"))->setText(QStringLiteral("01234567890"));
        });
        QVERIFY(w.ReportIvaItaliaDatiContribuente());
        StoriaUndo *history = doc->GetStoriaUndo();
        doc->SetModified(false);
        rispondi(seen, true);
        QVERIFY(!w.ReportIvaItaliaDatiContribuente());
        QVERIFY(!doc->IsModified());
        // The one undo step is still the edit: undoing it takes the record away.
        QVERIFY(history->UndoOperazione());
        DatiContribuente undone;
        QVERIFY(!undone.LeggiDaDocumento(doc));
    }

    void communicationFileTargets_data()
    {
        QTest::addColumn<int>("target"); // 0 cancelled, 1 the document, 2 existing kept, 3 existing replaced
        QTest::addColumn<bool>("written");
        QTest::newRow("no file chosen") << 0 << false;
        QTest::newRow("the document itself") << 1 << false;
        QTest::newRow("existing, kept") << 2 << false;
        QTest::newRow("existing, replaced") << 3 << true;
    }
    void communicationFileTargets()
    {
        QFETCH(int, target);
        QFETCH(bool, written);
        ZelCartella *doc = libri();
        QVERIFY(doc);
        Finestra w(doc);
        const QString old = m_libri.avvio.path(QStringLiteral("old.txt"));
        {
            QFile f(old);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        const QByteArray document = [this] {
            QFile f(m_libri.file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        w.file = target == 0 ? QString() : target == 1 ? m_libri.file : old;
        w.conferma = target == 3;
        QString seen;
        rispondi(seen, true);
        QCOMPARE(w.ReportIvaItaliaSpesometro2012InvioTelematico(), written);
        QFile f(old);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll() != "old", written);
        QFile d(m_libri.file);
        QVERIFY(d.open(QIODevice::ReadOnly));
        QCOMPARE(d.readAll(), document);
        QCOMPARE(w.domande.size(), target >= 2 ? 2 : 1);
    }

    // The journal's table in a protected tab carrying its id, so that the
    // tab's refresh computes it again.
    void journalInATab()
    {
        ZelCartella *doc = libri();
        QVERIFY(doc);
        Finestra w(doc);
        voce(w, "actIvaItaliaLibroGiornale")->trigger();
        TabDatiView *view = w.CurrentZelDataView();
        QVERIFY(view);
        ZDTabDati *table = view->GetTabDati();
        QVERIFY(table);
        QCOMPARE(table->GetTipoDataUnit(), quint32(ElencoRegistrazioniIvaItalia::TAB_GIORNALEITALIA));
        QVERIFY(table->IsTabProtetta());
        for (qint64 r = 0; r < table->count(); ++r)
            QVERIFY(table->GetRigaList()->IsRigaProtetta(r));
        QCOMPARE(table->GetPreferitiClassId(), QStringLiteral("REPORTIVAITALIA_LIBROGIORNALE"));
        QVERIFY(w.PreferitiVisualizza(table->GetPreferitiClassId(), table->GetPreferitiParamId(),
                                      ZelDataWindow::VisualizzaAggiorna));
        QVERIFY(w.CurrentZelDataView());
        QCOMPARE(w.CurrentZelDataView()->GetTabDati()->GetTipoDataUnit(),
                 quint32(ElencoRegistrazioniIvaItalia::TAB_GIORNALEITALIA));
    }
};

} // namespace zt_doppiabaseivaitalia

using zt_doppiabaseivaitalia::TestDoppiaBaseIvaItalia;
ZEL_TEST(TestDoppiaBaseIvaItalia)
#include "tst_doppiabaseivaitalia.moc"
