// The base data of an accounting document as a whole: taking over new
// base data (recalculation flag, undo, the lock left alone), the headings
// of the currency columns, copying from another accounting, clearing data
// for a new period, and moving on to a new year.
#include "common/zeltest.h"
#include "common/avviodocumenti.h"

#include "base/app/toolmgrstart.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/storagetype.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "base/settings/impostazionibase.h"
#include "qtrelated/tipolockfile.h"
#include "system/cstart.h"
#include "system/cstringconversione.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace zt_contbase_datibase {

// Reads the second heading line of a column in one view, by default view 1. A missing column gives
// "<absent>", which keeps it apart from a column whose heading is empty, a result some tests
// expect.
QString heading2(ZDTabDati *table, qint32 ncd, qint32 view = 1)
{
    TipoColonna c;
    if (!table->GetVisteList().ColonnaListGet(view).NcdGetColonna(ncd, c))
        return QStringLiteral("<absent>");
    return c.intestazione2;
}

// The tests share only m_avvio. It is started once and cleaned up after each test and data row, so
// a row makes its own documents and keeps no pointer to those of another.
class TestContBaseDatiBase : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

    ZelCartella *nuovo(const QString &type, bool budget = false, bool addresses = false)
    {
        return m_avvio.nuovo(type, budget, addresses);
    }
    static ContBase *conta(ZelCartella *doc) { return dynamic_cast<ContBase *>(doc->GetZelAction()); }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    // A row names the field to change as text, and the test turns it into an assignment. A name it
    // does not know ends up in the last branch, DataInizio, so a new row needs a branch of its
    // own.
    void recalculationFlag_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("recalculate");
        QTest::newRow("RoundingIva") << "RoundingIva" << true;
        QTest::newRow("ContoIva") << "ContoIva" << true;
        QTest::newRow("CC2_RegIva_usaImporto") << "CC2" << true;
        QTest::newRow("DataInizio") << "DataInizio" << false;
    }
    void recalculationFlag()
    {
        QFETCH(QString, field);
        QFETCH(bool, recalculate);
        ZelCartella *doc = nuovo(QStringLiteral("110.110"));
        ContBase *c = conta(doc);
        // The flag has to be off at the start, or the rows that expect true would prove nothing.
        QVERIFY(!c->GetDatiBaseConta().DeveRicalcolareTutto);
        // This is a copy. Changing it leaves the document alone until SetDatiBase() compares it
        // with the current record and takes it over.
        DatiBaseConta next = c->GetDatiBaseConta();
        if (field == "RoundingIva")
            next.RoundingIva = QStringLiteral("0.05");
        else if (field == "ContoIva")
            next.ContoIva = QStringLiteral("2200");
        else if (field == "CC2")
            next.CC2_RegIva_usaImporto = 1;
        else
            next.DataInizio = QStringLiteral("20240101");
        // Clears the mark so that IsModified() below can only come from SetDatiBase(). A changed
        // opening date marks the document too, although it asks for no recalculation.
        doc->SetModified(false);
        // The null third argument means that no undo step is filled.
        c->SetDatiBase(doc->GetDatiBase(), next, nullptr);
        QCOMPARE(c->GetDatiBaseConta().DeveRicalcolareTutto, recalculate);
        QVERIFY(doc->IsModified());
    }

    // The VAT rounding asks for a recheck only when it rounds otherwise:
    // the properties dialog writes it back in its stored form (an empty
    // field as zero, the document's decimals), which is the same rounding.
    void vatRoundingRechecksOnlyWhenItChanges_data()
    {
        // The values count, not the texts: 0.05 and 0.050 are equal, and an empty text equals
        // 0.00, so neither pair sets the flag. From 0.05 to 0.10 or back to empty the rounding
        // differs and it is set.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("recalculate");
        QTest::newRow("none, then zero as the dialog writes it") << "" << "0.00" << false;
        QTest::newRow("none, then a plain zero") << "" << "0" << false;
        QTest::newRow("the same rounding with more decimals") << "0.05" << "0.050" << false;
        QTest::newRow("the same text") << "0.05" << "0.05" << false;
        QTest::newRow("none, then a rounding") << "" << "0.05" << true;
        QTest::newRow("zero, then a rounding") << "0.00" << "0.01" << true;
        QTest::newRow("a rounding, then none") << "0.05" << "" << true;
        QTest::newRow("a rounding, then zero") << "0.05" << "0.00" << true;
        QTest::newRow("another rounding") << "0.05" << "0.10" << true;
    }
    void vatRoundingRechecksOnlyWhenItChanges()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, recalculate);
        ZelCartella *doc = nuovo(QStringLiteral("100.110"));
        ContBase *c = conta(doc);
        // Written straight into the record, past SetDatiBase(), so that the starting value itself
        // does not raise the flag.
        c->GetDatiBaseConta().RoundingIva = before;
        QVERIFY(!c->GetDatiBaseConta().DeveRicalcolareTutto);
        DatiBaseConta next = c->GetDatiBaseConta();
        next.RoundingIva = after;
        c->SetDatiBase(doc->GetDatiBase(), next, nullptr);
        QCOMPARE(c->GetDatiBaseConta().DeveRicalcolareTutto, recalculate);
        // The rounding is taken over as given either way.
        QCOMPARE(QString(c->GetDatiBaseConta().RoundingIva), after);
    }

    void undoPutsTheOldBaseDataBack()
    {
        ZelCartella *doc = nuovo(QStringLiteral("110.110"));
        ContBase *c = conta(doc);
        DatiBaseConta next = c->GetDatiBaseConta();
        next.RoundingIva = QStringLiteral("0.05");
        next.csAddressCompany = QStringLiteral("Example Ltd");
        // The document has two records, its general one and the accounting one. Both are changed
        // here to show that a single undo brings both back.
        DatiBaseCartella base = doc->GetDatiBase();
        base.intestazione1 = QStringLiteral("New heading");
        auto *step = new ContenitoreUndo(doc, ContaText(ContaText::TXT_ADD_DIVISA2));
        // SetDatiBase() receives the step while it makes the change, so the step must exist before
        // the call and goes into the history only afterwards.
        c->SetDatiBase(base, next, step);
        QVERIFY(doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step));
        QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("New heading"));
        QVERIFY(doc->GetStoriaUndo()->UndoOperazione());
        // The fields were empty in the new document and must be so again. QCOMPARE treats a null
        // and an empty QString as equal.
        QCOMPARE(c->GetDatiBaseConta().RoundingIva.toString(), QString());
        QCOMPARE(c->GetDatiBaseConta().csAddressCompany, QString());
        QCOMPARE(doc->GetDatiBase().intestazione1, QString());
    }

    // The properties dialog hands over the whole record; the lock is not
    // its to change.
    void lockIsLeftAlone()
    {
        ZelCartella *doc = nuovo(QStringLiteral("130.100"));
        ContBase *c = conta(doc);
        TipoRiga row;
        // The date of the row lies before the lock date, so the lock has a transaction to cover.
        row.CampoDatiSet(1010, QStringLiteral("20240105"));
        doc->GetTabDati(ContBase::TAB_MOVIMENTI)->RigaSet(0, row);
        QVERIFY(c->Blocco_BloccaConta(QStringLiteral("20240131"), QStringLiteral("secret")));
        DatiBaseConta next = c->GetDatiBaseConta();
        // The record handed over has its lock fields emptied, as a caller that does not know them
        // might do. SetDatiBase() must keep those of the document.
        next.BloccoRegistrazioni_ActualDate.clear();
        next.BloccoRegistrazioni_Pw.clear();
        next.ConIva = true;
        c->SetDatiBase(doc->GetDatiBase(), next, nullptr);
        QCOMPARE(c->GetDatiBaseConta().BloccoRegistrazioni_ActualDate.toString(), QStringLiteral("20240131"));
        QVERIFY(!c->GetDatiBaseConta().BloccoRegistrazioni_Pw.isEmpty());
        // ConIva was set to true in the record too. For this type of document the value is not
        // taken over.
        QVERIFY(!c->GetDatiBaseConta().ConIva);
        DatiVerificaBlocco result;
        // The lock fields being there is not enough; the lock also has to verify against the
        // transactions after the change.
        QVERIFY(c->Blocco_VerificaBlocco(result));
    }

    void currencyHeadings()
    {
        ZelCartella *doc = nuovo(QStringLiteral("110.150"));
        ContBase *c = conta(doc);
        DatiBaseConta next = c->GetDatiBaseConta();
        next.Divisa2 = QStringLiteral("EUR");
        next.DivisaBase = QStringLiteral("CHF");
        // No other call follows: SetDatiBase() itself has to bring the headings of the tables up
        // to date.
        c->SetDatiBase(doc->GetDatiBase(), next, nullptr);
        ZDTabDati *accounts = doc->GetTabDati(ContBase::TAB_CONTI);
        ZDTabDati *categories = doc->GetTabDati(ContBase::TAB_CATEGORIE);
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        // The second currency is shown as its code with an asterisk, "EUR*", while the basic
        // currency below is the bare code, "CHF".
        for (qint32 ncd : {1055, 1056, 1057, 1058})
            QCOMPARE(heading2(accounts, ncd, 19), QStringLiteral("EUR*"));
        QCOMPARE(heading2(categories, 1056), QStringLiteral("EUR*"));
        QCOMPARE(heading2(mov, 1360), QStringLiteral("EUR*"));
        QCOMPARE(heading2(accounts, 1025), QStringLiteral("CHF"));
        // The same column is read in a second view, because each view holds its own copy of the
        // heading.
        QCOMPARE(heading2(accounts, 1025, 13), QStringLiteral("CHF"));
        QCOMPARE(heading2(mov, 1351), QStringLiteral("CHF"));
        QCOMPARE(heading2(doc->GetTabDati(ContBase::TAB_RIASSUNTOIVA), 1132), QStringLiteral("CHF"));
        QCOMPARE(heading2(doc->GetTabDati(ContBase::TAB_RIASSUNTOIVA), 1137), QStringLiteral("EUR*"));

        // No codes: the translated names; the transactions keep the stored
        // (empty) basic currency.
        next.Divisa2.clear();
        next.DivisaBase.clear();
        c->SetDatiBase(doc->GetDatiBase(), next, nullptr);
        QCOMPARE(heading2(accounts, 1025), QStringLiteral("Basic Currency"));
        // With both codes empty the asterisk goes as well: the heading is the plain translated
        // name.
        QCOMPARE(heading2(accounts, 1058), QStringLiteral("Currency 2"));
        QCOMPARE(heading2(mov, 1351), QString());
        QCOMPARE(heading2(doc->GetTabDati(ContBase::TAB_SCHEDACONTO), 1351), QStringLiteral("Basic Currency"));
    }

    void doubleEntryAmountHeading()
    {
        ZelCartella *doc = nuovo(QStringLiteral("100.100"));
        QVERIFY(doc);
        ContBase *c = conta(doc);
        for (quint32 type : {quint32(ContBase::TAB_CONTI), quint32(ContBase::TAB_MOVIMENTI)}) {
            // A table the document already has is used as it is. Only a missing one is built by
            // hand, with no more than the two amount columns checked here.
            if (doc->GetTabDati(type))
                continue;
            auto *table = new ZDTabDati(doc, type);
            ColonnaList list;
            list.nrVista = 1;
            for (qint32 ncd : {1025, 1352}) {
                TipoColonna column(QStringLiteral("C%1").arg(ncd), ncd, TipoDefCampo(TVC_Importo), 200);
                // A text that no result can equal, so a heading that was never rewritten shows up.
                column.intestazione2 = QStringLiteral("old");
                list.ColonnaInsertAt(column, list.count());
            }
            table->VisteList().ColonnaListSet(list);
            // The table is handed to the document, and the test does not delete it.
            doc->AddZelDataUnit(table);
        }
        c->VerifyLettoTuttoDaFile();
        // The heading update is called by itself, after the tables are in place, and not through
        // SetDatiBase().
        c->DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
        // The two tables differ when there is no basic currency code: the transactions show
        // nothing, the accounts show the translated name.
        QCOMPARE(heading2(doc->GetTabDati(ContBase::TAB_MOVIMENTI), 1352), QString());
        QCOMPARE(heading2(doc->GetTabDati(ContBase::TAB_CONTI), 1025), QStringLiteral("Basic Currency"));
    }

    void copyFromDoubleEntry()
    {
        ZelCartella *source = nuovo(QStringLiteral("100.100"));
        ZelCartella *doc = nuovo(QStringLiteral("110.100"));
        QVERIFY(source && doc);
        // A reference into the source, so the lines below change the source document directly.
        DatiBaseConta &s = conta(source)->GetDatiBaseConta();
        s.NomeFileAnnoPrecedente = QStringLiteral("double-2023.qv3");
        s.DivisaBase = QStringLiteral("CHF");
        s.DataFine = QStringLiteral("20241231");
        s.csAddressCity = QStringLiteral("Lugano");
        s.segnoCCisSegnoImporto = false;
        ContCampo vars;
        vars.CampoDatiSet(1, QStringLiteral("title"));
        conta(source)->SetReportVariabili(vars);
        // The target has its own previous year's file. Copying must not replace it with that of
        // the source, whose name would lead to the wrong books.
        conta(doc)->GetDatiBaseConta().NomeFileAnnoPrecedente = QStringLiteral("mine-2023.qv3");
        // The second argument decides about the report variables: with 1 they are left out, with
        // 0, as further down, they are copied. The other base data checked here arrive with 1
        // already.
        conta(doc)->CopiaDatiBase(source, 1);
        const DatiBaseConta &d = conta(doc)->GetDatiBaseConta();
        QCOMPARE(d.NomeFileAnnoPrecedente, QStringLiteral("mine-2023.qv3"));
        QCOMPARE(d.DivisaBase, QStringLiteral("CHF"));
        QCOMPARE(d.DataFine.toString(), QStringLiteral("20241231"));
        QCOMPARE(d.csAddressCity, QStringLiteral("Lugano"));
        QVERIFY(!d.segnoCCisSegnoImporto);
        QVERIFY(conta(doc)->GetReportVariabili().CampoDatiGet(1).isEmpty());
        conta(doc)->CopiaDatiBase(source, 0);
        QCOMPARE(conta(doc)->GetReportVariabili().CampoDatiGet(1), QStringLiteral("title"));
    }

    void clearNothing()
    {
        ZelCartella *doc = nuovo(QStringLiteral("110.100"));
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        mov->CampoDatiSet(0, 1012, QStringLiteral("Rent"));
        conta(doc)->GetDatiBaseConta().NomeFileAnnoPrecedente = QStringLiteral("old.qv3");
        doc->SetModified(false);
        // With the three flags off the call succeeds and does nothing: no row is touched, the name
        // of the previous year's file stays and the document is not marked as modified.
        QVERIFY(conta(doc)->CancellaDati(false, false, false));
        QVERIFY(!doc->IsModified());
        QCOMPARE(mov->GetRigaList()->at(0).CampoDatiGet(1012), QStringLiteral("Rent"));
        QCOMPARE(conta(doc)->GetDatiBaseConta().NomeFileAnnoPrecedente, QStringLiteral("old.qv3"));
    }

    void clearTransactionsAndOpenings()
    {
        ZelCartella *doc = nuovo(QStringLiteral("110.100"));
        ContBase *c = conta(doc);
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        RigaList rows;
        // Two rows are dated before the lock date set below and one after it, so clearing has to
        // remove locked and unlocked rows alike.
        for (const char *date : {"20240105", "20240106", "20240301"}) {
            TipoRiga row;
            row.CampoDatiSet(1010, QString::fromLatin1(date));
            row.CampoDatiSet(1351, QStringLiteral("10.00"));
            rows.AddRiga(row, true);
        }
        mov->SetRighe(rows);
        // The rows are entered before the lock is set, so that it covers those up to its date.
        QVERIFY(c->Blocco_BloccaConta(QStringLiteral("20240131"), QStringLiteral("secret")));
        ZDTabDati *accounts = doc->GetTabDati(ContBase::TAB_CONTI);
        accounts->CampoDatiSet(0, 1011, QStringLiteral("1000"));
        // An opening amount, which must survive clearing the transactions and go only when the
        // openings are cleared.
        accounts->CampoDatiSet(0, 1024, QStringLiteral("500.00"));
        c->GetDatiBaseConta().NomeFileAnnoPrecedente = QStringLiteral("old.qv3");
        c->GetDatiBaseConta().RiprendiDesMovAnnoPrec = true;
        doc->SetModified(false);

        // The second flag clears the transactions. With them go the lock and the link to the
        // previous year's file, as both refer to rows that are no longer there.
        QVERIFY(c->CancellaDati(false, true, false));
        // The table is not left without rows: one empty, unprotected row remains.
        QCOMPARE(mov->count(), 1);
        QVERIFY(mov->GetRigaList()->at(0).ccValori.IsEmpty());
        QCOMPARE(mov->GetRigaList()->at(0).protezione, 0);
        QVERIFY(c->GetDatiBaseConta().BloccoRegistrazioni_ActualDate.isEmpty());
        QVERIFY(c->GetDatiBaseConta().BloccoRegistrazioni_Pw.isEmpty());
        QVERIFY(c->GetDatiBaseConta().NomeFileAnnoPrecedente.isEmpty());
        QVERIFY(!c->GetDatiBaseConta().RiprendiDesMovAnnoPrec);
        QVERIFY(doc->IsModified());
        QCOMPARE(accounts->GetRigaList()->at(0).CampoDatiGet(1024), QStringLiteral("500.00"));

        // The first flag clears the opening amounts but keeps the account numbers; the third
        // reduces the example rows to one.
        QVERIFY(c->CancellaDati(true, false, true));
        QCOMPARE(accounts->GetRigaList()->at(0).CampoDatiGet(1024), QString());
        QCOMPARE(accounts->GetRigaList()->at(0).CampoDatiGet(1011), QStringLiteral("1000"));
        QCOMPARE(mov->GetRigaListEsempi()->count(), qint64(1));
    }

    void newYear()
    {
        // The period is given explicitly, because the step to the new year starts from the closing
        // date.
        ZelCartella *doc = m_avvio.nuovo(LibriEsempio(QStringLiteral("110.100"))
                                             .daImpostazioni()
                                             .conBudget(true)
                                             .conIndirizzi(false)
                                             .periodo(QStringLiteral("20130101"), QStringLiteral("20131231")));
        ContBase *c = conta(doc);
        // The year stands twice in this text. Only the first one is moved on, so a comparison with
        // the year before keeps its meaning: 2013 and 2013 become 2014 and 2013.
        doc->DatiBase().intestazione1 = QStringLiteral("Accounts 2013 compared with 2013");
        doc->DatiBase().intestazione2 = QStringLiteral("Club");
        ContCampo vars;
        vars.CampoDatiSet(2, QStringLiteral("Year 2013, 2013"));
        // Holds no 2013, so it has to come through unchanged.
        vars.CampoDatiSet(5, QStringLiteral("Version 10"));
        c->SetReportVariabili(vars);
        ZDTabDati *budget = doc->GetTabDati(ContBase::TAB_BUDGET);
        // Both date columns of the budget row move on by one year and keep month and day.
        budget->CampoDatiSet(0, 1010, QStringLiteral("20130315"));
        budget->CampoDatiSet(0, 1060, QStringLiteral("20131215"));

        c->CambiaValoriPerNuovoAnno();
        QCOMPARE(c->GetDatiBaseConta().DataInizio.toString(), QStringLiteral("20140101"));
        QCOMPARE(c->GetDatiBaseConta().DataFine.toString(), QStringLiteral("20141231"));
        QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Accounts 2014 compared with 2013"));
        QCOMPARE(doc->GetDatiBase().intestazione2, QStringLiteral("Club"));
        QCOMPARE(c->GetReportVariabili().CampoDatiGet(2), QStringLiteral("Year 2014, 2013"));
        QCOMPARE(c->GetReportVariabili().CampoDatiGet(5), QStringLiteral("Version 10"));
        QCOMPARE(budget->GetRigaList()->at(0).CampoDatiGet(1010), QStringLiteral("20140315"));
        QCOMPARE(budget->GetRigaList()->at(0).CampoDatiGet(1060), QStringLiteral("20141215"));
    }

    // Without a closing date there is no year: nothing is replaced (a "0"
    // would otherwise become "1" everywhere).
    void newYearWithoutClosingDate()
    {
        ZelCartella *doc = nuovo(QStringLiteral("110.100"));
        ContBase *c = conta(doc);
        doc->DatiBase().intestazione1 = QStringLiteral("Accounts 2010");
        // If the missing date counted as year 0, the first "0" would turn into "1" and this text
        // would read "Version 11".
        ContCampo vars;
        vars.CampoDatiSet(1, QStringLiteral("Version 10"));
        c->SetReportVariabili(vars);
        c->CambiaValoriPerNuovoAnno();
        QCOMPARE(c->GetReportVariabili().CampoDatiGet(1), QStringLiteral("Version 10"));
        QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Accounts 2010"));
        // The call must not make up a closing date either.
        QVERIFY(c->GetDatiBaseConta().DataFine.isEmpty());
    }
};

// Answers the password questions from a list; cancels when it is empty.
class AnnoPrecPrompt : public IInputPassword
{
public:
    bool InputPassword(const QString &, QString &answer) override
    {
        // Counted before the check for answers, so that a cancelled question counts as asked.
        ++asked;
        if (answers.isEmpty())
            return false;
        // Each question uses up one answer. A later entry in the list is reached only if the
        // program asks again.
        answer = answers.takeFirst();
        return true;
    }
    QStringList answers;
    int asked = 0;
};

// The previous year's file of an accounting document: where the stored name
// is looked for, which files are opened and how (read-only, no lock, outside
// the recent files), and how a protected one is unlocked.
class TestContBaseAnnoPrec : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Created before ToolMgr::Start() and deleted after ToolMgr::Stop(); keep this order.
    CStart *m_start = nullptr;
    // The documents made by corrente(). cleanup() releases them, even when a test ends early at a
    // failed check.
    QList<ZelCartella *> m_docs;

    static ContBase *conta(ZelCartella *doc) { return dynamic_cast<ContBase *>(doc->GetZelAction()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Writes an accounting file of the type with heading1 as its mark and,
    // when given, a password; the document is closed again.
    bool scrivi(const QString &file, const QString &heading1, const QString &password = QString(),
                const QString &type = QStringLiteral("110.100"))
    {
        OpzioniCreaCartella o{CartellaAppDes(type)};
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(o);
        if (!doc)
            return false;
        // The target folder may not exist yet, as with "current/old".
        QDir().mkpath(QFileInfo(file).absolutePath());
        doc->DatiBase().intestazione1 = heading1;
        doc->DatiBase().password = password;
        // The result is kept until the document is released, so a failed save leaves no open
        // document behind.
        const bool saved = doc->SalvaInFile(file, false, false);
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        return saved;
    }

    // This year's document, saved in the folder "current", naming the
    // previous year's file.
    ContBase *corrente(const QString &previous)
    {
        OpzioniCreaCartella o{CartellaAppDes(QStringLiteral("110.100"))};
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(o);
        if (!doc)
            return nullptr;
        // Noted before the save, so that cleanup() also releases a document whose save failed.
        m_docs << doc;
        QDir().mkpath(path("current"));
        // The document needs a file name, because the search for the previous year's file starts
        // from its folder. Repeated calls write the same file.
        if (!doc->SalvaInFile(path("current/books 2026.qv3"), false, false))
            return nullptr;
        // Set after the save, so the name stands only in the open document and not in its file.
        conta(doc)->GetDatiBaseConta().NomeFileAnnoPrecedente = previous;
        return conta(doc);
    }

    // Tells whether somebody holds the lock of the file by trying to take it. The probe is
    // unlocked again at once, so asking leaves nothing behind.
    static bool held(const QString &file)
    {
        TipoLockFile probe(file);
        const bool free = probe.Lock();
        probe.UnLock();
        return !free;
    }

    // Joins text and additional text of each message with a bar, so one comparison checks the
    // number, the wording and the file name.
    static QStringList messaggi()
    {
        QStringList out;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
            const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
            out << m.testo + QLatin1Char('|') + m.testoAggiuntivo;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // Test locations and a settings folder inside the temporary directory keep the user's own
        // settings out of the run. Both are set before ToolMgr::Start().
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath("settings"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        m_start = new CStart;
        QVERIFY(ToolMgr::Start());
        // The same file name exists in three folders, each with its own heading. The heading of
        // the document opened later tells which file was chosen.
        QVERIFY(scrivi(path("current/prev.qv3"), "beside"));
        QVERIFY(scrivi(path("current/old/prev.qv3"), "below"));
        QVERIFY(scrivi(path("elsewhere/prev.qv3"), "elsewhere"));
        QVERIFY(scrivi(path("elsewhere/only-there.qv3"), "only there"));
        // A valid accounting file of another type and, below, a folder with a file's name: both
        // exist, yet neither may be accepted.
        QVERIFY(scrivi(path("current/double.qv3"), "double", QString(), QStringLiteral("100.100")));
        QVERIFY(QDir().mkpath(path("current/folder.qv3")));
    }
    // Sets the message modes, the message list and the password prompt again before each row,
    // because the tests for protected files change them.
    void init()
    {
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::msgMgr->SetCmdMode(false);
        ToolMgr::msgMgr->ClearList(true);
        ZelCartella::SetInputPassword(nullptr);
    }
    void cleanup()
    {
        // The prompt installed by a test is a local object that no longer exists at this point, so
        // the pointer must not stay set. Doing this here also covers tests that stop at a failed
        // check.
        ZelCartella::SetInputPassword(nullptr);
        ToolMgr::msgMgr->SetTestMode(true);
        for (ZelCartella *doc : m_docs)
            ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        m_docs.clear();
    }
    void cleanupTestCase()
    {
        ToolMgr::Stop();
        delete m_start;
    }

    // The name as it stands beside the document's folder, else the same
    // file name in the document's folder; only a regular accounting file
    // of the same family that is not the document itself.
    void trovaFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opened"); // heading 1 of the file opened, empty: none
        const QString absent = QStringLiteral("<absent>");
        QTest::newRow("name without folder") << "prev.qv3" << "beside";
        QTest::newRow("relative folder") << "old/prev.qv3" << "below";
        // The stored folder does not exist, so only the file name is used and found beside the
        // document.
        QTest::newRow("folder gone") << "/no/such/folder/prev.qv3" << "beside";
        QTest::newRow("relative folder gone") << "gone/prev.qv3" << "beside";
        // A file of this name also stands beside the document, but the stored path exists and
        // comes first.
        QTest::newRow("absolute, elsewhere") << path("elsewhere/prev.qv3") << "elsewhere";
        QTest::newRow("absolute, only there") << path("elsewhere/only-there.qv3") << "only there";
        QTest::newRow("missing everywhere") << "none.qv3" << QString();
        QTest::newRow("no name") << "" << QString();
        // A document naming itself would become its own previous year, so it is refused by short
        // name and by full path alike.
        QTest::newRow("the document itself") << "books 2026.qv3" << QString();
        QTest::newRow("itself by its full path") << path("current/books 2026.qv3") << QString();
        QTest::newRow("another accounting type") << "double.qv3" << QString();
        QTest::newRow("a folder") << "folder.qv3" << QString();
        // This exists and can be opened for reading, but it is no regular file.
        QTest::newRow("a device") << "/dev/null" << QString();
    }
    void trovaFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, opened);
        ContBase *c = corrente(name);
        QVERIFY(c);
        ImpostazioniBase *settings = ToolMgr::impostazioniBase;
        // The second entry is one of the files opened in these rows. An open that updated the list
        // would move it, so the order is compared as well.
        const QStringList recent{path("elsewhere/x.qv3"), path("current/prev.qv3")};
        settings->ListaFileUltimiUsati_Set(0, recent);
        // Counted after corrente(), so the number includes this year's document.
        const int open = ToolMgr::cartMgr->GetZelCartellaCount();
        ZelCartella *previous = c->GetCartAnnoPrec(true);
        if (opened.isEmpty()) {
            QVERIFY(!previous);
            // With true a failed search leaves exactly one message, which carries the stored name
            // even when it is empty.
            QCOMPARE(messaggi(), QStringList{"Previous year file not available or not valid|" + name});
            QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), open);
            ToolMgr::msgMgr->ClearList(true);
            // With false the same failure must leave no message at all.
            QVERIFY(!c->GetContBaseAnnoPrec(false));
            QVERIFY(messaggi().isEmpty());
            return;
        }
        QVERIFY(previous);
        QCOMPARE(previous->GetDatiBase().intestazione1, opened);
        QVERIFY(messaggi().isEmpty());
        // Read only, its file free for others, the recent files untouched.
        QVERIFY(previous->IsReadOnly());
        // Tested while the document is still open: it must not keep the lock that somebody working
        // on last year's books needs.
        QVERIFY(!held(previous->GetNomeFile()));
        // The caller owns the opening and has to release it; afterwards the count of open
        // documents is back where it was.
        QVERIFY(ToolMgr::cartMgr->RilasciaZelCartella(previous, false));
        QCOMPARE(settings->ListaFileUltimiUsati_Get(0), recent);
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), open);
        // The accounting object of the same file.
        ContBase *other = c->GetContBaseAnnoPrec(false);
        QVERIFY(other);
        QVERIFY(other != c);
        QCOMPARE(other->GetZelCartella()->GetDatiBase().intestazione1, opened);
        ToolMgr::cartMgr->RilasciaZelCartella(other->GetZelCartella(), false);
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), open);
    }

    // A FIFO under the stored name is never opened: opening it for reading
    // waits for a writer, and the program would hang. A watcher plays the
    // writer: it can connect only while somebody holds the FIFO open for
    // reading, and then lets that reader go at once with an empty stream.
    void fifoNonAperta()
    {
        const QString fifo = path("current/fifo.qv3");
        const QByteArray native = QFile::encodeName(fifo);
        // mkfifo() returns 0 on success.
        QVERIFY(::mkfifo(native.constData(), 0600) == 0);
        // Both flags are shared by two threads, hence atomic.
        std::atomic<bool> stop{false};
        std::atomic<bool> readerSeen{false};
        std::thread watcher([&]() {
            while (!stop) {
                // With O_NONBLOCK, opening a FIFO for writing fails at once when nobody has it
                // open for reading. A valid descriptor therefore proves that there was a reader.
                const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    readerSeen = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        ContBase *c = corrente(QStringLiteral("fifo.qv3"));
        // No QVERIFY may stand before join(): it would return from the function, and destroying a
        // std::thread that can still be joined ends the program. That is why a null c is handled
        // here and checked only later.
        ZelCartella *previous = c ? c->GetCartAnnoPrec(true) : nullptr;
        stop = true;
        watcher.join();
        if (previous)
            ToolMgr::cartMgr->RilasciaZelCartella(previous, false);
        QFile::remove(fifo);
        // The thread has ended and the FIFO is removed, so from here a check may leave the
        // function.
        QVERIFY(c);
        QVERIFY(!readerSeen);
        QVERIFY(!previous);
        QCOMPARE(messaggi(), QStringList{"Previous year file not available or not valid|fifo.qv3"});
    }

    // A protected file: the digest kept in the document never stands for
    // the password; without anybody to ask, the file is not opened.
    void protettoSenzaDomanda_data()
    {
        // In the second and third row a prompt with the right answer is installed, so it is the
        // test mode or the command mode alone that must keep the question from being asked.
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<bool>("cmdMode");
        QTest::newRow("no prompt installed") << false << false << false;
        QTest::newRow("test run") << true << true << false;
        QTest::newRow("batch command") << true << false << true;
    }
    void protettoSenzaDomanda()
    {
        QFETCH(bool, prompt);
        QFETCH(bool, testMode);
        QFETCH(bool, cmdMode);
        // Each row writes a file of its own, so that nothing remembered about one file can affect
        // the next row.
        const QString file = path(QStringLiteral("current/locked-%1.qv3").arg(QTest::currentDataTag()));
        QVERIFY(scrivi(file, "locked", QStringLiteral("secret")));
        ContBase *c = corrente(QFileInfo(file).fileName());
        QVERIFY(c);
        // The digest a matching "HashFileAnnoPrecedente" would hold.
        std::unique_ptr<ZelCartella> read(StorageType::LeggiCartella(file, QStringLiteral("secret")));
        QVERIFY(read);
        const ZelCartella *doc = c->GetZelCartella();
        // The field is filled with a digest made from the file's path, headings and password and
        // this document's name, so that the test covers the case where the digest fits, not just
        // an empty one.
        c->GetDatiBaseConta().HashFileAnnoPrecedente = CStringConversione::HashString(
            file + read->GetDatiBase().intestazione1 + read->GetDatiBase().password
                + read->GetDatiBase().intestazione1 + doc->GetNomeFile() + doc->GetDatiBase().password,
            QCryptographicHash::Md5, true);
        AnnoPrecPrompt answers;
        answers.answers << QStringLiteral("secret");
        if (prompt)
            ZelCartella::SetInputPassword(&answers);
        ToolMgr::msgMgr->SetTestMode(testMode);
        ToolMgr::msgMgr->SetCmdMode(cmdMode);
        // Counted after the file was read above, so only what the two calls leave open can change
        // the number.
        const int open = ToolMgr::cartMgr->GetZelCartellaCount();
        QVERIFY(!c->GetCartAnnoPrec(false));
        QVERIFY(!c->GetContBaseAnnoPrec(false));
        ToolMgr::msgMgr->SetCmdMode(false);
        QCOMPARE(answers.asked, 0);
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), open);
        // A refused file must not stay locked.
        QVERIFY(!held(file));
    }

    // The password is asked once per file and run: a right answer is kept
    // in memory for the next opens, a wrong or cancelled one is not asked
    // again. Nothing of it reaches the current document.
    void protettoConDomanda_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("opens");
        // The first answer differs from the stored password only in letter case and is accepted,
        // so the second one is never needed.
        QTest::newRow("right") << QStringList{"Secret", "secret"} << true;
        // The right password waits as the second answer. If the program asked again, the file
        // would open and the row would fail.
        QTest::newRow("wrong") << QStringList{"nope", "secret"} << false;
        QTest::newRow("empty") << QStringList{"", "secret"} << false;
        QTest::newRow("cancelled") << QStringList() << false;
    }
    void protettoConDomanda()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, opens);
        const QString file = path(QStringLiteral("current/asked-%1.qv3").arg(QTest::currentDataTag()));
        QVERIFY(scrivi(file, "asked", QStringLiteral("secret")));
        ContBase *c = corrente(QFileInfo(file).fileName());
        QVERIFY(c);
        // Clears the mark, so that the last check shows that opening the other file changes
        // nothing in this document.
        c->GetZelCartella()->SetModified(false);
        AnnoPrecPrompt prompt;
        prompt.answers = answers;
        ZelCartella::SetInputPassword(&prompt);
        // In test mode no question is asked, so it has to be off here; init() and cleanup() turn
        // it on again.
        ToolMgr::msgMgr->SetTestMode(false);
        // The first round asks once, the second must not ask again. The count stays at 1, and the
        // file opens in both rounds or in neither.
        for (int round = 0; round < 2; ++round) {
            ZelCartella *previous = c->GetCartAnnoPrec(false);
            QCOMPARE(bool(previous), opens);
            QCOMPARE(prompt.asked, 1);
            if (previous) {
                QCOMPARE(previous->GetDatiBase().intestazione1, QStringLiteral("asked"));
                ToolMgr::cartMgr->RilasciaZelCartella(previous, false);
            }
        }
        // The password is remembered for the run only: no digest of it is written into the current
        // document.
        QVERIFY(c->GetDatiBaseConta().HashFileAnnoPrecedente.isEmpty());
        QVERIFY(!c->GetZelCartella()->IsModified());
    }
};

} // namespace zt_contbase_datibase

using zt_contbase_datibase::TestContBaseDatiBase;
using zt_contbase_datibase::TestContBaseAnnoPrec;

// The single moc file included below serves both test classes, since both are defined in this
// source file.
ZEL_TEST_GUILESS(TestContBaseDatiBase)
ZEL_TEST_GUILESS(TestContBaseAnnoPrec)
#include "tst_contbase_datibase.moc"
