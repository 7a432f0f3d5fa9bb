// The year-end commands of the double-entry window on real books: the next
// year's file (questions, carry-forward options stored, new document in
// this folder), the opening balances taken again from a saved previous
// year (refusals, release of the previous document, relative name), the
// exchange-rate difference transactions (refusals, proposed date, cursor)
// and the conversion list. The window's questions are answered through
// its seams; the carry-forward dialog is answered as a user would.
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/document/zelcartmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cdate.h"
#include "ui/program/uibaseseams.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/zelapp/doppiaba/dlgdoppiariportasaldi.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "zelapp/accounting/datibaseconta.h"
#include "zelapp/doppiaba/cd_riportasaldi_parametri.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_doppiabaseanno {

using ZelTestUi::whenModal;

// Runs the year-end commands of the double-entry window without a user. FinestraAnno replaces the
// window's questions with recorded ones: texts go to domande, amounts to importi, documents to be
// shown to mostrate, and the replies come from fields a test sets before the command. Real dialogs
// are answered by a whenModal handler, which must be registered before the call that opens them.
// Books are built in memory or saved to a shared temporary folder, and the tests that open or
// create documents set ToolMgr::cartMgr for that time and compare its document count to see that
// references are given back.
class FinestraAnno : public DoppiaBaseWindow
{
public:
    using DoppiaBaseWindow::DoppiaBaseWindow;
    // Stores the translated text, so the tests compare the wording a user would read, and answers
    // with conferma.
    bool ChiediConferma(const TextDef &text) override
    {
        domande << text.translate();
        return conferma;
    }
    // The prefix tells a plain notice from a question, since both go into the same list in the
    // order they appear.
    void Informa(const TextDef &text) override { domande << QStringLiteral("info:") + text.translate(); }
    // Three replies are possible: a null rispostaData cancels, an empty but non-null one accepts
    // the proposed date, and other text replaces it. The proposal is recorded before it can be
    // overwritten.
    bool ChiediData(const QString &label, QString &date) override
    {
        domande << label + QStringLiteral("=") + date;
        if (rispostaData.isNull())
            return false;
        if (!rispostaData.isEmpty())
            date = rispostaData;
        return true;
    }
    // A null reply cancels; otherwise it replaces the proposed name. The base folder is kept so
    // that a test can check where a relative name would be looked for.
    bool ChiediFile(const QString &label, QString &fileName, const QString &, const QString &baseDir) override
    {
        domande << label + QStringLiteral("=") + fileName;
        cartellaBase = baseDir;
        if (rispostaFile.isNull())
            return false;
        fileName = rispostaFile;
        return true;
    }
    // The amount is recorded before the decision, so the size of importi counts the times the
    // dialog was due even when dialogoReale is false, which acts as a cancelled dialog.
    bool EseguiRiportaSaldi(CD_RiportaSaldi_Parametri &param, const QString &amount, ContDoppia *conta) override
    {
        importi << amount;
        if (!dialogoReale)
            return false;
        return DoppiaBaseWindow::EseguiRiportaSaldi(param, amount, conta);
    }
    // Holds a reference as the new document's window would.
    void MostraFinestra(ZelCartella *document, ContBase *) override
    {
        mostrate << document;
        document->ReferenceAdd();
    }

    QStringList domande;
    QStringList importi;
    QList<ZelCartella *> mostrate;
    // Null until a test sets it, so a date question is cancelled by default; use QString("") to
    // accept the proposal.
    QString rispostaData;
    QString rispostaFile;
    QString cartellaBase;
    bool conferma = true;
    // When true the modal dialog really opens and blocks the command until a whenModal handler
    // closes it.
    bool dialogoReale = true;
};

// Double-entry books of 2026 in CHF with a profit of 500.
struct Libro : LibroConta
{
    // The opening balances, in column 1024, cancel out: 1000.00 at the bank against -1000.00 of
    // equity. The two transactions bring 800.00 of sales and 300.00 of rent, hence the profit of
    // 500.00, and the bank closes at 1000 + 800 - 300 = 1500.00. Several tests compare these
    // figures as literals, so changing a row here changes their expectations.
    explicit Libro(qint32 subType = 100)
        : LibroConta(
              LibriEsempio::condivisi(100, subType)
                  .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                  .conti({rigaConta({{1011, "1020"}, {1012, "Bank"}, {1013, "1"}, {1014, "BS"}, {1050, "CHF"},
                                     {1024, "1000.00"}}),
                          rigaConta({{1011, "2800"}, {1012, "Equity"}, {1013, "2"}, {1014, "BS"}, {1050, "CHF"},
                                     {1024, "-1000.00"}}),
                          rigaConta({{1011, "2900"}, {1012, "Retained"}, {1013, "2"}, {1014, "BS"}, {1050, "CHF"}}),
                          rigaConta({{1010, "BS"}, {1014, "TOT"}}),
                          rigaConta({{1011, "4000"}, {1012, "Rent"}, {1013, "3"}, {1014, "PL"}, {1050, "CHF"}}),
                          rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1014, "PL"}, {1050, "CHF"}}),
                          rigaConta({{1010, "PL"}, {1014, "TOT"}}), rigaConta({{1010, "TOT"}})})
                  .registrazioni({rigaConta({{1010, "20260110"}, {1350, "1020"}, {1351, "3000"}, {1352, "800.00"}}),
                                  rigaConta({{1010, "20260120"}, {1350, "4000"}, {1351, "1020"}, {1352, "300.00"}})}))
        , cont(dynamic_cast<ContDoppia *>(conta))
    {
        // The tests read the result straight after construction, so the totals have to be worked
        // out here.
        ricalcolaTutto(false);
    }
    // Gives -1 when the search does not set a position. Look rows up after any insertion, since
    // the row numbers shift.
    qint64 riga(const QString &id) const
    {
        qint64 pos = -1;
        ContBase::TrovaPrimaRiga(cont->GetTabConti(), 1011, id, pos);
        return pos;
    }
    QString conto(const QString &id, qint32 ncd) const { return cella(ContBase::TAB_CONTI, riga(id), ncd); }
    ContDoppia *cont = nullptr;
};

// A multi-currency book with a euro account worth less than booked.
struct LibroCambi : Libro
{
    // Starts from the multi-currency Libro and puts the euro account in as row 0, which moves the
    // other accounts down by one.
    LibroCambi()
        : Libro(120)
    {
        set(ContBase::TAB_CAMBI, {rigaConta({{1010, "EUR"}, {1018, "CHF"}, {1013, "-1"}, {1014, "0.95"}, {1015, "0.95"}})});
        TipoRiga euro = rigaConta({{1011, "1030"}, {1012, "Euro bank"}, {1013, "1"}, {1050, "EUR"}, {1052, "1000.00"}});
        euro.CampoDatiSet(1025, QStringLiteral("1000.00"));
        doc->GetTabDati(ContBase::TAB_CONTI)->RigheInsert(0, euro, true);
        DatiBaseConta &d = cont->GetDatiBaseConta();
        // Gains go to 3000 and losses to 4000, both in CHF. The tests of the exchange transactions
        // rely on these accounts being named and in the basic currency.
        d.ContoUtiliDiCambio = QStringLiteral("3000");
        d.ContoPerditeDiCambio = QStringLiteral("4000");
    }
};

// Texts in the order the message manager lists them; the tests take the last one as the refusal
// just raised.
QStringList messaggi()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
        out << ToolMgr::msgMgr->GetMessaggio(id).testo;
    return out;
}

class TestDoppiaBaseAnno : public QObject
{
    Q_OBJECT
    ZelCartMgr *m_mgr = nullptr;
    // One folder serves the whole class, so tests that save books need names of their own; those
    // run once per data row build the row's tag into the name where it matters.
    QTemporaryDir m_dir;

    // A saved book of the type; its path.
    QString salva(qint32 group, qint32 subType, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        // Group 100 gets the full book because its balances are carried forward; for another group
        // a bare book of that type is enough to be refused.
        if (group == 100) {
            Libro b(subType);
            // An empty path reports a failed save. The book itself goes away on return, so later
            // steps work on what was read from disk.
            if (!b.doc->SalvaInFile(path, false, false))
                return QString();
        } else {
            LibroConta b(group, subType);
            if (!b.doc->SalvaInFile(path, false, false))
                return QString();
        }
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        avviaTestContaCondiviso();
        m_mgr = new ZelCartMgr;
        ToolMgr::cartMgr = m_mgr;
    }
    void cleanupTestCase()
    {
        // Cleared before the delete so that nothing can reach the manager through ToolMgr once it
        // is gone.
        ToolMgr::cartMgr = nullptr;
        delete m_mgr;
    }
    // Windows on the test's own books give their reference back without
    // the manager; the tests that open documents through it set it.
    void init()
    {
        ToolMgr::cartMgr = nullptr;
        ToolMgr::msgMgr->SetTestMode(true);
        // Messages of an earlier test would otherwise still be in the list that messaggi()
        // returns.
        ToolMgr::msgMgr->ClearList(true);
    }

    // The questions before the dialog come only when they apply; the amount
    // to allocate is the result with its sign inverted.
    void newYearQuestions_data()
    {
        QTest::addColumn<bool>("unbalanced");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("balanced") << false << true << QStringList{} << 1;
        QTest::newRow("imbalance, continue")
            << true << true << QStringList{"Warning: there are imbalances. \nContinue anyway?"} << 1;
        QTest::newRow("imbalance, cancel")
            << true << false << QStringList{"Warning: there are imbalances. \nContinue anyway?"} << 0;
    }
    void newYearQuestions()
    {
        QFETCH(bool, unbalanced);
        QFETCH(bool, answer);
        QFETCH(QStringList, questions);
        QFETCH(int, dialogs);
        Libro b;
        if (unbalanced) {
            // Row 0 is account 1020: 1200.00 against -1000.00 leaves 200.00 over. The
            // recalculation that follows lets the command see the imbalance.
            b.doc->GetTabDati(ContBase::TAB_CONTI)->CampoDatiSet(0, 1024, QStringLiteral("1200.00"));
            b.ricalcolaTutto(false);
        }
        FinestraAnno w(b.doc.get());
        w.conferma = answer;
        // The dialog counts as cancelled, so no new year is created in any of the rows and the
        // test looks just at what was asked before it.
        w.dialogoReale = false;
        QVERIFY(!w.CreaNuovoAnno());
        QCOMPARE(w.domande, questions);
        QCOMPARE(w.importi.size(), dialogs);
        // Turns the sign in the text: a leading minus is dropped, otherwise one is put in front,
        // so a result of 500.00 is expected as -500.00.
        if (dialogs)
            QCOMPARE(w.importi.first(), QString(b.cont->UtileDaBilancio()).startsWith('-')
                                            ? QString(b.cont->UtileDaBilancio()).mid(1)
                                            : QStringLiteral("-") + QString(b.cont->UtileDaBilancio()));
    }

    // A multi-currency book with open exchange differences but balanced opening amounts: the
    // exchange question comes alone, and a refusal there stops the command before the
    // carry-forward dialog.
    void newYearExchangeQuestion()
    {
        Libro b(120);
        b.set(ContBase::TAB_CAMBI, {rigaConta({{1010, "EUR"}, {1018, "CHF"}, {1013, "-1"}, {1014, "0.95"}, {1015, "0.95"}})});
        TipoRiga euro = rigaConta({{1011, "1030"}, {1012, "Euro bank"}, {1013, "1"}, {1050, "EUR"}, {1052, "1000.00"}});
        euro.CampoDatiSet(1025, QStringLiteral("1000.00"));
        ZDTabDati *accounts = b.doc->GetTabDati(ContBase::TAB_CONTI);
        accounts->RigheInsert(0, euro, true);
        // Makes sure the prepared rows really give a difference; without one the question would be
        // missing for the wrong reason.
        QVERIFY(b.cont->Verifica_CiSonoDifferenzeCambio());
        FinestraAnno w(b.doc.get());
        w.conferma = false;
        QVERIFY(!w.CreaNuovoAnno());
        QCOMPARE(w.domande, QStringList{"There are exchange rate differences not entered. \nContinue anyway?"});
        QVERIFY(w.importi.isEmpty());
    }

    // The whole road: the dialog answered, the options stored in this
    // document, the new year made in this folder and shown.
    void newYearCreated()
    {
        const QString path = m_dir.filePath(QStringLiteral("books2026.ac2"));
        Libro b;
        QVERIFY(b.doc->SalvaInFile(path, false, false));
        // Read before the command runs, so the later comparisons rest on the old year's own
        // result.
        const CStringW result = b.cont->UtileDaBilancio();
        QVERIFY(!result.isEmpty());
        FinestraAnno w(b.doc.get());
        ToolMgr::cartMgr = m_mgr;
        const int open = m_mgr->GetZelCartellaCount();
        QStringList seen;
        // Registered first because CreaNuovoAnno() does not return while the dialog is open. A
        // QVERIFY that fails in here leaves just the handler, not the test function.
        whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<DlgDoppiaRiportaSaldi *>(modal);
            QVERIFY(dialog);
            seen << dialog->totalAmountToAllocateLineEdit->text();
            dialog->accountToAllocateCombobox[0]->setCurrentIndex(
                dialog->accountToAllocateCombobox[0]->findText(QStringLiteral("2900 Retained")));
            dialog->carryCostCenters1CheckBox->setChecked(true);
            dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        ZelCartella *created = w.CreaNuovoAnno();
        ToolMgr::cartMgr = nullptr;
        QVERIFY(created);
        // One entry shows that the handler ran to that point, and that the dialog appeared once.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(w.mostrate, QList<ZelCartella *>{created});
        // The creation reference was given back: only the window's holds it.
        QCOMPARE(m_mgr->GetZelCartellaCount(), open + 1);
        QCOMPARE(created->ReferenceCount(), 1);
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        QCOMPARE(QDir(created->PathCartella()).canonicalPath(), QDir(m_dir.path()).canonicalPath());
        // The books were saved just before, so the mark comes from storing the options in them.
        QVERIFY(b.doc->IsModified());
        CD_RiportaSaldi_Parametri stored;
        // Same section and key the command writes; the opening balances use RIPRENDISALDI instead,
        // so the two sets of options do not overwrite each other.
        QVERIFY(stored.SysKey_GetValue(b.doc.get(), QStringLiteral("CONTA"), QStringLiteral("RIPORTASALDI")));
        QCOMPARE(stored.contoAssegnazione[0], QStringLiteral("2900"));
        QVERIFY(stored.riportaCC1);
        // The sign is inverted in place, so this works on a copy and leaves the result as read.
        CStringW inverted = result;
        inverted.ImportoInvertiSegno();
        QCOMPARE(stored.totaleDaAssegnare, QString(inverted));
        // The result went to the chosen account of the new year.
        auto *nuova = dynamic_cast<ContDoppia *>(created->GetZelAction());
        QVERIFY(nuova);
        qint64 row = -1;
        QVERIFY(ContBase::TrovaPrimaRiga(nuova->GetTabConti(), 1011, QStringLiteral("2900"), row));
        QString opening;
        nuova->GetTabConti()->CampoDatiGet(row, 1024, opening);
        // Account 2900 had neither an opening balance nor transactions, so its new opening amount
        // is just the allocated result, -500.00.
        QCOMPARE(opening, QString(inverted));
        // Gives back the reference that MostraFinestra() took in place of a window.
        m_mgr->RilasciaZelCartella(created, false);
    }

    // What the new year changes in the old books is the choices it
    // remembers for the next year's end. A change of them is a step of the
    // old books' Edit menu that puts the former choices back; the same
    // choices again leave the books unmarked with nothing to undo.
    void newYearOldBooksUndo_data()
    {
        // The account remembered from the last year's end (none: no record
        // yet), the one chosen now (none: the dialog's offer kept).
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("changed");
        QTest::newRow("first allocation") << QString() << QStringLiteral("2800 Equity") << true;
        QTest::newRow("another account") << QStringLiteral("2900") << QStringLiteral("2800 Equity") << true;
        QTest::newRow("nothing allocated") << QString() << QString() << false;
        // The remembered record holds an account but no amounts, while the dialog offers the new
        // result by itself; that alone must not count as a change.
        QTest::newRow("same account again") << QStringLiteral("2900") << QString() << false;
    }
    void newYearOldBooksUndo()
    {
        QFETCH(QString, before);
        QFETCH(QString, account);
        QFETCH(bool, changed);
        const QString section = QStringLiteral("CONTA");
        const QString key = QStringLiteral("RIPORTASALDI");
        Libro b;
        CD_RiportaSaldi_Parametri remembered;
        if (!before.isEmpty()) {
            remembered.contoAssegnazione[0] = before;
            QVERIFY(remembered.SysKey_SetValue(b.doc.get(), section, key));
        }
        // Clears a mark left by preparing the record, so that IsModified() later speaks for the
        // command alone.
        b.doc->SetModified(false);
        FinestraAnno w(b.doc.get());
        ToolMgr::cartMgr = m_mgr;
        whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<DlgDoppiaRiportaSaldi *>(modal);
            QVERIFY(dialog);
            if (!account.isEmpty()) {
                const int index = dialog->accountToAllocateCombobox[0]->findText(account);
                // Checked because findText() gives -1 for a missing entry, and setting that would
                // silently deselect the account.
                QVERIFY(index >= 0);
                dialog->accountToAllocateCombobox[0]->setCurrentIndex(index);
            }
            dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        ZelCartella *created = w.CreaNuovoAnno();
        ToolMgr::cartMgr = nullptr;
        QVERIFY(created);
        m_mgr->RilasciaZelCartella(created, false);

        CD_RiportaSaldi_Parametri stored;
        QVERIFY(stored.SysKey_GetValue(b.doc.get(), section, key));
        // The entry text starts with the number, so "2800 Equity" gives "2800"; with nothing
        // chosen the account remembered before must still be there.
        QCOMPARE(stored.contoAssegnazione[0], account.isEmpty() ? before : account.section(QLatin1Char(' '), 0, 0));
        QCOMPARE(b.doc->IsModified(), changed);
        QString text;
        QCOMPARE(w.UndoEnabled(text), changed);
        QCOMPARE(text, changed ? QStringLiteral("&Undo: Edit parameters Carry forward new balances")
                               : QStringLiteral("No undo"));
        if (!changed)
            return;
        // Undoing gives the next year's end the choices it had before.
        w.Undo();
        CD_RiportaSaldi_Parametri back;
        QVERIFY(back.SysKey_GetValue(b.doc.get(), section, key));
        // Whole records are compared. For the first allocation this is a default record, so after
        // the undo a readable record equal to the defaults is expected.
        QVERIFY(back == remembered);
        // The change was a single step; after undoing it nothing is left to undo.
        QVERIFY(!w.UndoEnabled(text));
    }

    // Refusals of the opening balances, each with the previous document
    // given back.
    void openingBalancesRefused_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("currentSubType");
        QTest::addColumn<QString>("message");
        QTest::newRow("income and expense") << 110 << 100 << 100 << "This file is not a double-entry accounting";
        QTest::newRow("multi into plain") << 100 << 120 << 100
                                          << "Accounting file not of multi-currency type: cannot recover opening balances";
        QTest::newRow("plain into multi") << 100 << 100 << 120
                                          << "Accounting file not of multi-currency type: cannot recover opening balances";
        // Group 0 is no book type here: it tells the test to offer the current file itself as the
        // previous year.
        QTest::newRow("same file") << 0 << 0 << 100 << "Last year's file cannot be the current one";
    }
    void openingBalancesRefused()
    {
        QFETCH(int, group);
        QFETCH(int, subType);
        QFETCH(int, currentSubType);
        QFETCH(QString, message);
        ToolMgr::cartMgr = m_mgr;
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
        const QString current = salva(100, currentSubType, tag + QStringLiteral("-current.ac2"));
        QVERIFY(!current.isEmpty());
        const QString previous = group ? salva(group, subType, tag + QStringLiteral("-previous.ac2")) : current;
        QVERIFY(!previous.isEmpty());
        // Two counts are kept: this one before the current document is opened, and another once it
        // is. The command has to return to the second, the final release to this one.
        const int none = m_mgr->GetZelCartellaCount();
        ZelCartella *doc = m_mgr->LeggiDaFile(current, QString(), false);
        QVERIFY(doc);
        // The first account's opening balance, taken as a sample to show that a refusal leaves the
        // table as it was.
        const QString openingBefore = dynamic_cast<ContBase *>(doc->GetZelAction())->GetTabConti()->GetRigaList()->at(0).CampoDatiGet(1024);
        const int open = m_mgr->GetZelCartellaCount();
        {
            // The block ends the window's life before the documents are counted, so its own
            // reference does not disturb the comparison.
            FinestraAnno w(doc);
            // Just the file name is given, so the previous file is found through the current
            // document's folder.
            w.rispostaFile = QFileInfo(previous).fileName();
            w.AggiornaSaldiApertura();
            QCOMPARE(w.domande, QStringList{"File from previous year="});
            QCOMPARE(w.cartellaBase, doc->PathCartella());
            // Only the refusal (after the books' own messages on reading).
            QCOMPARE(messaggi().filter(QStringLiteral("accounting"), Qt::CaseInsensitive).size()
                         + messaggi().filter(QStringLiteral("current one")).size(),
                     1);
            QCOMPARE(messaggi().last(), message);
            // The refusal comes before the dialog, so no amount was ever proposed.
            QVERIFY(w.importi.isEmpty());
        }
        QCOMPARE(m_mgr->GetZelCartellaCount(), open);
        QCOMPARE(dynamic_cast<ContBase *>(doc->GetZelAction())->GetTabConti()->GetRigaList()->at(0).CampoDatiGet(1024),
                 openingBefore);
        m_mgr->RilasciaZelCartella(doc, false);
        QCOMPARE(m_mgr->GetZelCartellaCount(), none);
    }

    // Taken again: the dialog runs on the previous year's result, the
    // options and the relative name are stored; a cancelled dialog changes
    // nothing; both give the previous document back.
    void openingBalancesTaken_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }
    void openingBalancesTaken()
    {
        QFETCH(bool, accept);
        ToolMgr::cartMgr = m_mgr;
        QDir(m_dir.path()).mkpath(QStringLiteral("old"));
        const QString previous = salva(100, 100, QStringLiteral("old/last.ac2"));
        QVERIFY(!previous.isEmpty());
        // A stored name whose file is no longer there but lies in this
        // document's folder is found there.
        QVERIFY(QFile::copy(previous, m_dir.filePath(QStringLiteral("last.ac2"))) || QFile::exists(m_dir.filePath(QStringLiteral("last.ac2"))));
        const QString current = salva(100, 100, QStringLiteral("new-") + QString::fromLatin1(QTest::currentDataTag()) + ".ac2");
        QVERIFY(!current.isEmpty());
        ZelCartella *doc = m_mgr->LeggiDaFile(current, QString(), false);
        QVERIFY(doc);
        auto *conta = dynamic_cast<ContDoppia *>(doc->GetZelAction());
        const int open = m_mgr->GetZelCartellaCount();
        {
            FinestraAnno w(doc);
            w.rispostaFile = QStringLiteral("/nowhere/last.ac2");
            w.dialogoReale = accept;
            // A handler is set just for the accepted row; in the other the dialog never opens and
            // a waiting handler would have nothing to answer.
            if (accept)
                whenModal([](QWidget *modal) {
                    qobject_cast<DlgDoppiaRiportaSaldi *>(modal)->buttonBox->button(QDialogButtonBox::Ok)->click();
                });
            w.AggiornaSaldiApertura();
            // The previous year's profit of 500.00 with its sign inverted. It is expected in both
            // rows because it is recorded before the dialog is answered or cancelled.
            QCOMPARE(w.importi, QStringList{"-500.00"});
        }
        QCOMPARE(m_mgr->GetZelCartellaCount(), open);
        qint64 row = -1;
        QVERIFY(ContBase::TrovaPrimaRiga(conta->GetTabConti(), 1011, QStringLiteral("1020"), row));
        QString bank;
        conta->GetTabConti()->CampoDatiGet(row, 1024, bank);
        CD_RiportaSaldi_Parametri stored;
        const bool found = stored.SysKey_GetValue(doc, QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI"));
        if (accept) {
            // The previous year's closing balance, 1000 + 800 - 300, replaces the opening 1000.00
            // that the current book was saved with.
            QCOMPARE(bank, QStringLiteral("1500.00"));
            // The reply was a full path to a folder that is not there; what is stored is the name
            // relative to this document.
            QCOMPARE(conta->GetDatiBaseConta().NomeFileAnnoPrecedente, QStringLiteral("last.ac2"));
            QVERIFY(found);
            QCOMPARE(stored.totaleDaAssegnare, QStringLiteral("-500.00"));
        } else {
            QCOMPARE(bank, QStringLiteral("1000.00"));
            QVERIFY(conta->GetDatiBaseConta().NomeFileAnnoPrecedente.isEmpty());
            QVERIFY(!found);
        }
        m_mgr->RilasciaZelCartella(doc, false);
        QFile::remove(m_dir.filePath(QStringLiteral("last.ac2")));
    }

    // The second row is a multi-currency book whose accounts are all in CHF. Both cases end in the
    // same notice, without a date being asked.
    void exchangeNothing_data()
    {
        QTest::addColumn<int>("subType");
        QTest::newRow("not multi-currency") << 100;
        QTest::newRow("no difference") << 120;
    }
    void exchangeNothing()
    {
        QFETCH(int, subType);
        Libro b(subType);
        FinestraAnno w(b.doc.get());
        w.CreaMovimentiDifferenzeCambio();
        QCOMPARE(w.domande, QStringList{"info:No exchange rate differences"});
    }


    void exchangeAccountNotInBasicCurrency()
    {
        LibroCambi b;
        // Looked up after LibroCambi has put the euro account in front, so 4000 is at row 5, not
        // 4; the message must point at this row.
        const qint64 rent = b.riga(QStringLiteral("4000"));
        b.doc->GetTabDati(ContBase::TAB_CONTI)->GetRigaList()->CampoDatiSet(rent, 1050, QStringLiteral("EUR"));
        const qint64 count = b.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count();
        FinestraAnno w(b.doc.get());
        // Would accept a proposed date, so the empty list of questions shows that the accounts are
        // checked before the date is asked.
        w.rispostaData = QString("");
        w.CreaMovimentiDifferenzeCambio();
        QCOMPARE(w.domande, QStringList{});
        const QList<quint64> ids = ToolMgr::msgMgr->GetListaMessaggi();
        // The book's own messages about its rates may come first.
        QVERIFY(!ids.isEmpty());
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(ids.last());
        QCOMPARE(m.testo, QStringLiteral("Exchange rate differences account not in basic currency"));
        // Besides its text the message carries the row, the column and the table of the wrong
        // currency, here the loss account's 1050.
        QCOMPARE(m.nrRiga, rent);
        QCOMPARE(m.ncd, 1050);
        QVERIFY(m.IsDataUnit(b.doc->GetTabDati(ContBase::TAB_CONTI)));
        QCOMPARE(b.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count(), count);
    }

    // The closing date when it is past, else today; the cursor on the
    // first new row's date.
    void exchangeDateAndCursor_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<bool>("today");
        QTest::newRow("closing date past") << "20000630" << false;
        QTest::newRow("closing date ahead") << "29991231" << true;
        QTest::newRow("no closing date") << "" << true;
    }
    void exchangeDateAndCursor()
    {
        QFETCH(QString, closing);
        QFETCH(bool, today);
        LibroCambi b;
        b.cont->GetDatiBaseConta().DataFine = CStringW(closing);
        const qint64 count = b.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count();
        FinestraAnno w(b.doc.get());
        w.show();
        // Empty but not null: the proposed date is accepted as it is.
        w.rispostaData = QString("");
        w.CreaMovimentiDifferenzeCambio();
        const QString proposed = today ? CDate::DataOggi() : closing;
        QCOMPARE(w.domande, QStringList{"Date of the transactions for the exchange rate differences=" + proposed});
        ZDTabDati *mov = b.doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        // One account has a difference, so one transaction is added. It goes to the end, which
        // makes the former count its row number.
        QCOMPARE(mov->count(), count + 1);
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, count, 1010), proposed);
        QVERIFY(w.IsCurrentPosition(ContBase::TAB_MOVIMENTI, int(count), 1010));
    }

    // rispostaData stays null: the date is asked once, and cancelling it adds no transaction.
    void exchangeDateCancelled()
    {
        LibroCambi b;
        const qint64 count = b.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count();
        FinestraAnno w(b.doc.get());
        w.CreaMovimentiDifferenzeCambio();
        QCOMPARE(w.domande.size(), 1);
        QCOMPARE(b.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count(), count);
    }

    // The six types in order, the current one chosen, 420 by 320, its help.
    void convertList()
    {
        Libro b(120);
        FinestraAnno w(b.doc.get());
        QStringList offered;
        QSize size;
        whenModal([&](QWidget *list) {
            auto *view = list->findChild<QListView *>();
            for (int i = 0; i < view->model()->rowCount(); ++i)
                offered << view->model()->index(i, 0).data().toString();
            // Read while the list is open, since it exists only until the command has dealt with
            // the Cancel below.
            size = list->size();
            list->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        QVERIFY(!w.ConvertiFile());
        // The outer parentheses keep the commas of the braced list from being read as further
        // arguments of the macro.
        QCOMPARE(offered, (QStringList{"110.100.100", "110.110.100", "100.100.100", "100.110.100", "100.120.100",
                                       "100.130.100"}));
        QCOMPARE(size, QSize(420, 320));
    }

    // Converting into books of no decimals: the warning comes only when
    // the rounding alone unbalanced the opening balances.
    void convertRoundingWarning_data()
    {
        QTest::addColumn<QString>("equity");
        QTest::addColumn<QStringList>("questions");
        const QString warning = "info:There is a difference in the opening balances due to rounding. You have to "
                                "balance the opening balances manually.";
        // Opening balances of 0.60, -0.30 and -0.30 add up to zero, but without decimals they
        // become 1, 0 and 0. With -0.20 the sum is already 0.10 before converting, so the rounding
        // is not to blame and no notice comes.
        QTest::newRow("balanced before") << "-0.30" << QStringList{warning};
        QTest::newRow("unbalanced before") << "-0.20" << QStringList{};
    }
    void convertRoundingWarning()
    {
        QFETCH(QString, equity);
        QFETCH(QStringList, questions);
        Libro b;
        ZDTabDati *accounts = b.doc->GetTabDati(ContBase::TAB_CONTI);
        accounts->CampoDatiSet(b.riga(QStringLiteral("1020")), 1024, QStringLiteral("0.60"));
        accounts->CampoDatiSet(b.riga(QStringLiteral("2800")), 1024, QStringLiteral("-0.30"));
        accounts->CampoDatiSet(b.riga(QStringLiteral("2900")), 1024, equity);
        b.ricalcolaTutto(false);
        FinestraAnno w(b.doc.get());
        ToolMgr::cartMgr = m_mgr;
        UiBaseSeams::Install();
        int decimals = -1;
        whenModal([&](QWidget *list) {
            auto *view = list->findChild<QListView *>();
            for (int i = 0; i < view->model()->rowCount(); ++i)
                if (view->model()->index(i, 0).data().toString() == QLatin1String("100.100.100"))
                    view->setCurrentIndex(view->model()->index(i, 0));
            // Set before the list's Ok is pressed, because that click leads on to the options
            // dialog, which has to find its handler waiting.
            whenModal([&](QWidget *options) {
                auto *spin = options->findChild<QSpinBox *>(QStringLiteral("spinBoxDecimali"));
                // -2 means the spin box was not found, while -1 is left when the handler never
                // ran, so a failed comparison tells the two apart.
                decimals = spin ? spin->value() : -2;
                if (spin)
                    spin->setValue(0);
                options->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            }, list);
            list->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        ZelCartella *created = w.ConvertiFile();
        // The seams and the manager are put back before the first check, so a failing one cannot
        // leave them set for the next test.
        UiBaseSeams::Uninstall();
        ToolMgr::cartMgr = nullptr;
        QVERIFY(created);
        // The options dialog must open with the book's own two decimals; the handler then lowers
        // them to 0, which the new document takes over.
        QCOMPARE(decimals, 2);
        QCOMPARE(created->GetArrotonda().GetDecimals(), 0);
        QCOMPARE(w.domande, questions);
        m_mgr->RilasciaZelCartella(created, false);
    }
};

} // namespace zt_doppiabaseanno

using zt_doppiabaseanno::TestDoppiaBaseAnno;
ZEL_TEST(TestDoppiaBaseAnno)
#include "tst_doppiabaseanno.moc"
