// The Italian VAT commands of the double-entry window, on books made by the
// example program: the submenu beside the Swiss VAT reports, each report
// run from its entry through its real dialog into the preview (recorded
// here) with the composition kept, Cancel ending it with nothing stored,
// the taxpayer data stored as one undo step, and the Italian VAT journal
// shown protected in a tab that refreshes it.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/document/iparametrieditor.h"
#include "base/document/ipreferiti.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "ui/zelapp/reportivaitalia/dlgivaitaliareport.h"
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
#include <QtTest/QtTest>

namespace zt_doppiabaseivaitalia {

using ZelTestUi::whenModal;

class Finestra : public DoppiaBaseWindow
{
public:
    using DoppiaBaseWindow::DoppiaBaseWindow;
    QStringList anteprime; // composition list id|name in use of each preview

protected:
    void EseguiAnteprima(IReportCreator &creator, IPreferiti &list) override
    {
        // Laid out as the preview would; an unfinished report may make
        // nothing yet, the run is what is recorded.
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        creator.CreaDocumento(&doc, &sheet, QSizeF(841.89, 595.28), QMarginsF(18, 18, 18, 18));
        anteprime << list.Id() + QLatin1Char('|') + list.GetPreferitoInUso();
    }
};

QAction *voce(Finestra &w, const char *name)
{
    auto *menu = w.menuConta1()->findChild<QMenu *>(QStringLiteral("menuIvaItalia"));
    return menu ? menu->findChild<QAction *>(QLatin1String(name)) : nullptr;
}

// Answers the next dialog: records its title, lets act work on it, then
// clicks OK or cancels.
void rispondi(QString &title, bool ok, std::function<void(QDialog *)> act = nullptr)
{
    whenModal([&title, ok, act](QWidget *w) {
        auto *dlg = qobject_cast<DlgTabBase *>(w);
        if (!dlg) {
            title = QStringLiteral("<not a paged dialog>");
            static_cast<QDialog *>(w)->reject();
            return;
        }
        title = dlg->windowTitle();
        if (act)
            act(dlg);
        if (ok)
            dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
        else
            dlg->reject();
    });
}

class TestDoppiaBaseIvaItalia : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    QString m_libri;

    ZelCartella *libri()
    {
        ZelCartella *doc = m_avvio.apri(m_libri);
        if (doc)
            doc->SetModified(false);
        return doc;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        m_libri = LibriEsempio(QStringLiteral("100.110"))
                      .periodo(QStringLiteral("2013-01-01"), QStringLiteral("2013-12-31"))
                      .fileConProgrammi(m_avvio.path(QString()), QStringLiteral("books.qv3"));
        QVERIFY(!m_libri.isEmpty());
        InstallaDialoghiIvaItalia();
    }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase()
    {
        RimuoviDialoghiIvaItalia();
        m_avvio.chiudi();
    }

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
                                     "Dati contribuente..."}));

        ZelCartella *senzaIva = m_avvio.nuovo(LibriEsempio(QStringLiteral("100.100")));
        QVERIFY(senzaIva);
        Finestra plain(senzaIva);
        QVERIFY(!plain.menuConta1()->findChild<QMenu *>(QStringLiteral("menuIvaItalia")));
    }

    void reportsFromTheMenu_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("listId");
        QTest::newRow("registers") << "actIvaItaliaRegistri" << "Stampa registri iva" << "REPORTIVAITALIA_REGISTRIIVA";
        QTest::newRow("totals") << "actIvaItaliaCFTotali" << "Stampa totali clienti/fornitori"
                                << "REPORTIVAITALIA_TOTALICLIENTIFORNITORI";
        QTest::newRow("summary") << "actIvaItaliaCFDettaglio" << "Stampa riepilogo aliquote IVA clienti/fornitori"
                                 << "REPORTIVAITALIA_DETTAGLIOCLIENTIFORNITORI";
        QTest::newRow("communication") << "actIvaItaliaSpesometro" << "Stampa spesometro"
                                       << "REPORTIVAITALIA_SPESOMETRO";
        QTest::newRow("communication 2012") << "actIvaItaliaSpesometro2012" << "Stampa spesometro"
                                            << "REPORTIVAITALIA_SPESOMETRO2012";
    }
    // The entry opens the report's dialog on the default composition; OK
    // shows the preview and keeps the composition in the document.
    void reportsFromTheMenu()
    {
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(QString, listId);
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
        ZelCartella *doc = m_avvio.nuovo(LibriEsempio(QStringLiteral("100.110")));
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
