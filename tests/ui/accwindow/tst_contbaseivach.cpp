// The Swiss VAT forms from the accounting window on new VAT books: each
// command edits the default composition in the form's real dialog
// (answered by the test), shows the form in the preview (answered by the
// test, which lays it out as the preview would) and keeps the composition;
// Cancel ends it with nothing stored; the net tax rate form with clashing
// rates posts the error at the VAT codes cell and shows nothing.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/messages/tipomessaggio.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/ireportcreator.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/textdef.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/reportplugins/dlgivach.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/plugins/resocontoivachasaldo2011.h"

#include <QDialog>
#include <QtTest/QtTest>

namespace zt_contbaseivach {

using ZelTestUi::whenModal;

class Finestra : public ContaBaseWindow
{
public:
    using ContaBaseWindow::ContaBaseWindow;
    QStringList anteprime; // title|made of each preview

protected:
    void EseguiAnteprima(IReportCreator &creator, IPreferiti &list) override
    {
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        const bool made = creator.CreaDocumento(&doc, &sheet, QSizeF(595.28, 841.89), QMarginsF(18, 18, 18, 18));
        anteprime << creator.TitoloReport() + QLatin1Char('|') + (made ? QStringLiteral("made") : QString()) + '|'
                         + list.Id();
        inUso << list.GetPreferitoInUso();
    }

public:
    QStringList inUso; // the composition in use at each preview
};

class TestContBaseIvaCh : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

    static void rispondi(bool accept)
    {
        whenModal([accept](QWidget *w) {
            auto *dlg = qobject_cast<QDialog *>(w);
            QVERIFY(dlg);
            if (accept)
                dlg->accept();
            else
                dlg->reject();
        });
    }
    // A VAT code of the first net tax rate slot, rate on the gross amount.
    static TipoRiga tassoSaldo(const char *code, const char *rate)
    {
        return rigaConta({{1011, code}, {1016, rate}, {1022, "321"}, {1019, "1"}});
    }
    ZelCartella *libri(const QList<TipoRiga> &codes)
    {
        ZelCartella *doc = m_avvio.nuovo(LibriEsempio(QStringLiteral("100.110")).codiciIva(codes));
        if (doc)
            doc->SetModified(false);
        return doc;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        InstallaDialoghiIvaCh();
    }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void formShown_data()
    {
        QTest::addColumn<bool>("flat");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("listId");
        QTest::newRow("effective") << false << "Swiss VAT report - effective method" << "RESOCONTOIVACH2011";
        QTest::newRow("flat rate") << true << "Swiss VAT report - flat rate method" << "RESOCONTOIVACHASALDO2011";
    }
    // Accepted: the form is laid out in the preview under its name and the
    // default composition is kept as one undoable step.
    void formShown()
    {
        QFETCH(bool, flat);
        QFETCH(QString, title);
        QFETCH(QString, listId);
        ZelCartella *doc = libri({tassoSaldo("S1", "6.2")});
        QVERIFY(doc);
        Finestra w(doc);
        rispondi(true);
        QVERIFY(flat ? w.RiassuntoIvaCHASaldoVisualizza() : w.RiassuntoIvaCHVisualizza());
        QCOMPARE(w.anteprime, QStringList{title + "|made|" + listId});
        QVERIFY(IPreferiti(doc, listId, QString()).EsistePreferito(QStringLiteral("__default__")));
        QVERIFY(doc->IsModified());
        QCOMPARE(doc->GetStoriaUndo()->GetStringUndo(), "Edit parameters " + title);
        // The preview names the composition it shows, from the first run on.
        QCOMPARE(w.inUso, QStringList{QStringLiteral("__default__")});

        // Shown again and accepted without a change: nothing to save.
        doc->SetModified(false);
        const int undoSteps = doc->GetStoriaUndo()->UndoCount();
        rispondi(true);
        QVERIFY(flat ? w.RiassuntoIvaCHASaldoVisualizza() : w.RiassuntoIvaCHVisualizza());
        QCOMPARE(w.anteprime.size(), 2);
        QVERIFY(!doc->IsModified());
        QCOMPARE(doc->GetStoriaUndo()->UndoCount(), undoSteps);
    }

    void cancelStoresNothing_data() { formShown_data(); }
    void cancelStoresNothing()
    {
        QFETCH(bool, flat);
        QFETCH(QString, listId);
        ZelCartella *doc = libri({tassoSaldo("S1", "6.2")});
        QVERIFY(doc);
        Finestra w(doc);
        rispondi(false);
        QVERIFY(!(flat ? w.RiassuntoIvaCHASaldoVisualizza() : w.RiassuntoIvaCHVisualizza()));
        QVERIFY(w.anteprime.isEmpty());
        QVERIFY(!IPreferiti(doc, listId, QString()).EsistePreferito(QStringLiteral("__default__")));
        QVERIFY(!doc->IsModified());
    }

    // Two different rates for one slot: the error points at the cell the
    // form names, and no dialog or preview follows.
    void clashingRatesPostError()
    {
        ZelCartella *doc = libri({tassoSaldo("S1", "6.2"), tassoSaldo("S2", "5.1")});
        QVERIFY(doc);
        ContBase *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        ResocontoIvaChASaldo2011 probe;
        TextDef message;
        int row = -1;
        int column = 0;
        QVERIFY(!probe.LeggiPercentualiAliquoteIvaASaldo(conta->GetTabIvaCod(), message, row, column));
        QVERIFY(!message.isEmpty());

        ToolMgr::msgMgr->ClearList();
        Finestra w(doc);
        QVERIFY(!w.RiassuntoIvaCHASaldoVisualizza());
        QVERIFY(w.anteprime.isEmpty());
        const QList<quint64> ids = ToolMgr::msgMgr->GetListaMessaggi(doc);
        QCOMPARE(ids.size(), 1);
        const TipoMessaggio posted = ToolMgr::msgMgr->GetMessaggio(ids.first());
        QCOMPARE(posted.testo, message.translate());
        QCOMPARE(posted.GetDataUnit(), static_cast<ZelDataUnit *>(conta->GetTabIvaCod()));
        QCOMPARE(posted.nrRiga, qint64(row));
        QCOMPARE(posted.ncd, column);
    }
};

} // namespace zt_contbaseivach

using zt_contbaseivach::TestContBaseIvaCh;

ZEL_TEST(TestContBaseIvaCh)
#include "tst_contbaseivach.moc"
