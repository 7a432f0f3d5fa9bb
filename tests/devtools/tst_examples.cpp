// The example-documents tool: the year replacement, the conversion of books
// made by the program's own tools (zelmar-example and the batch import) in a
// temporary folder, read back with the batch get_cell and in the process,
// the cfg check on small cfg lists and the document check, whose findings
// are read from the message list.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "devtools/examples.h"
#include "devtools/testmenu.h"
#include "qtrelated/tipolockfile.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/prospettoparam.h"

#include <QProcessEnvironment>

#include "common/tiporigametatype.h"

namespace zt_examples {

// Tab-separated import text with a header line, one row for each way a date can behave: 2012-01-05
// moves to the same day of 2014, 2012-02-29 has no such day in 2014, and 2003-06-30 is too old to
// be moved. The Doc numbers 1 to 3 are the keys by which cella finds the rows later, so they must
// stay unique.
const char *const kTransactions = "Date\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
                                  "2012-01-05\t1\tSale\t1000\t3000\t100.00\n"
                                  "2012-02-29\t2\tLeap day\t1000\t3000\t20.00\n"
                                  "2003-06-30\t3\tOld\t1000\t3000\t5.00\n";

// The tests take one of two ways. Those on files build a book with libri, change it with modifica,
// run one of the static Examples::Start functions and read the saved file back through cella or
// m_avvio.apri. Those on a document in memory get it from m_avvio.nuovo or a recipe and call the
// Examples methods on it directly. The message list and m_avvio are shared by all of them, so init
// and cleanup bring both back to a known state around each test row.
class TestExamples : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

    // Built on the same folder that cella hands to zelmarNellaCartella, so the programs that make
    // the books in libri and the one that reads them back run with the same settings.
    QProcessEnvironment env() const { return ambienteProgrammi(m_avvio.path(QString())); }

    // Texts in the order of the message list. Tests that join the result and compare it whole
    // therefore also check the order, unless they sort it first.
    QStringList messaggi() const
    {
        QStringList list;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            list << ToolMgr::msgMgr->GetMessaggio(id).testo;
        return list;
    }
    // "text|extra" of every message.
    QStringList messaggiConExtra() const
    {
        QStringList list;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
            const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
            list << m.testo + QLatin1Char('|') + m.testoAggiuntivo;
        }
        return list;
    }
    // Reads one cell with a separate program run, so the answer comes from the saved file and not
    // from a document held in this process. The row is given as a column and its value, such as
    // "Doc=1", and dates come back without dashes: 2014-01-05 is "20140105".
    QString cella(const QString &file, const QString &table, const QString &row, const QString &column) const
    {
        return zelmarNellaCartella(m_avvio.path(QString()),
                                   {"-cmd=get_cell", "-cmd_file=" + file, "-cmd_table=" + table, "-cmd_row=" + row,
                                    "-cmd_column=" + column},
                                   env());
    }
    // Books of the kind and period in a folder of their own, with
    // transactions; empty when a tool failed.
    QString libri(const QString &folder, const QString &name, const QString &kind, const QString &start,
                  const QString &end, const QByteArray &accounts = QByteArray(),
                  const QByteArray &transactions = kTransactions) const
    {
        // The folder may be nested and new, as "check/sub" is in the test of the document check,
        // so the whole path is made before the tools write into it.
        QDir().mkpath(folder);
        LibriEsempio ricetta(kind);
        ricetta.periodo(start, end).ambiente(env());
        // Empty accounts stand for a default table with 1000 Cash and 3000 Sales, the two accounts
        // that kTransactions books on. A caller with accounts of its own passes the full text
        // including the header, since the columns differ by kind: the 110.100 books have no
        // BClass.
        ricetta.importa(QStringLiteral("Accounts"), QStringLiteral("accounts.txt"),
                        accounts.isEmpty() ? QByteArray("Account\tDescription\tBClass\n"
                                                        "1000\tCash\t1\n3000\tSales\t4\n")
                                           : accounts);
        ricetta.importa(QStringLiteral("Transactions"), QStringLiteral("transactions.txt"), transactions);
        const QString file = ricetta.fileConProgrammi(folder, name);
        // The imports' text files are no examples.
        QFile::remove(QDir(folder).filePath(QStringLiteral("accounts.txt")));
        QFile::remove(QDir(folder).filePath(QStringLiteral("transactions.txt")));
        return file;
    }
    // Opens the file, lets edit change it, saves and releases it.
    static bool modifica(const QString &file, const std::function<void(ZelCartella *, ContBase *)> &edit)
    {
        // The document is held only inside this function. A file that cannot be opened gives false
        // and edit is not called.
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        if (!doc)
            return false;
        // The cast gives null for a document whose action is no ContBase, so an edit function that
        // uses its second argument may only be run on accounting books.
        edit(doc, dynamic_cast<ContBase *>(doc->GetZelAction()));
        // The result is kept in a variable so that the document is released after a failed save as
        // well; one left open would upset the tests that count open documents.
        const bool saved = doc->SalvaInFile(file, false, false);
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        return saved;
    }
    // The whole bytes of the file, so that comparing them before and after a run shows even a
    // rewrite that leaves the bookings equal. A file that cannot be opened gives an empty array.
    static QByteArray contenuto(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanupTestCase() { m_avvio.chiudi(); }
    // Runs before every test row, not just once per function, so the messages a test reads come
    // from its own steps. Tests that look at several runs clear the list again in between.
    void init() { ToolMgr::msgMgr->ClearList(true); }
    // Runs also when a check has ended the test early. The folder chooser set in menuEntries
    // refers to local variables of that test, so it must be taken away here before anything can
    // call it again. Documents obtained from m_avvio are released here too, which is why the tests
    // don't release them themselves.
    void cleanup()
    {
        TestMenu::SetSceltaCartella(nullptr);
        m_avvio.rilascia();
    }

    // The date column chooses between two functions with different rules: a full date is judged by
    // its first four digits, a heading only by a year at its start. The rows around the limits
    // show that years from 2004 to 2013 move to 2014, while 2003 and 2014 stay.
    void yearReplacement_data()
    {
        QTest::addColumn<bool>("date");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2013 date") << true << "20130101" << "20140101";
        QTest::newRow("2004 date") << true << "20041231" << "20141231";
        QTest::newRow("2003 stays") << true << "20030101" << "20030101";
        QTest::newRow("2014 stays") << true << "20140101" << "20140101";
        // 2014 is no leap year, so changing only the year would give 20140229, a day that doesn't
        // exist. The day drops to the 28th.
        QTest::newRow("leap day") << true << "20120229" << "20140228";
        QTest::newRow("empty") << true << "" << "";
        QTest::newRow("leading heading") << false << "2012 Esempio" << "2014 Esempio";
        QTest::newRow("trailing heading") << false << "Esempio 2012" << "Esempio 2012";
        QTest::newRow("year alone") << false << "2010" << "2014";
        // The text starts with the digits 2012, but a fifth digit follows, so it is a number and
        // no year. Replacing the first four characters blindly would give "20145 voci".
        QTest::newRow("longer number") << false << "20125 voci" << "20125 voci";
        QTest::newRow("2003 heading") << false << "2003 Esempio" << "2003 Esempio";
    }
    void yearReplacement()
    {
        QFETCH(bool, date);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Both functions change the string they are given, so text holds the result when it is
        // compared.
        if (date)
            Examples::ConvertiEsempio_Data(text);
        else
            Examples::ConvertiEsempio_DataDesc(text);
        QCOMPARE(text, expected);
    }

    // Codes are separated by semicolons and one valid part is enough: "it;xx" passes through "it",
    // while "xx;yy" has none. The three letters of "gen" pass as a word of their own; another
    // three-letter code such as "ita" does not.
    void countryCodes_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("one valid part") << "it;xx" << true;
        QTest::newRow("gen any case") << "gen" << true;
        QTest::newRow("EN_CH") << "EN_CH" << true;
        QTest::newRow("locale") << "de_CH" << true;
        QTest::newRow("none valid") << "xx;yy" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("three letters") << "ita" << false;
    }
    void countryCodes()
    {
        QFETCH(QString, codes);
        QFETCH(bool, valid);
        QCOMPARE(Examples::ControlloSiglaCountry(codes), valid);
    }

    // One year: dates, period and headings move; the settings are reset and
    // the two compositions added, in a file saved over itself.
    void convertsBooksOfOneYear_data()
    {
        QTest::addColumn<bool>("convertDates");
        QTest::newRow("dates") << true;
        QTest::newRow("settings only") << false;
    }
    void convertsBooksOfOneYear()
    {
        QFETCH(bool, convertDates);
        // Both rows use the file name books.qv3, so each gets a folder of its own; StartConverti
        // would otherwise also take in the book left by the other row.
        const QString folder = m_avvio.path(convertDates ? "one-year" : "one-year-settings");
        const QString file = libri(folder, "books.qv3", "100.100", "2012-01-01", "2012-12-31");
        QVERIFY(!file.isEmpty());
        // Each setting gets the opposite of the value expected after the conversion, so the checks
        // below can only pass if the conversion really wrote it. The two headings differ in the
        // place of the year: only the one that starts with 2012 may change.
        QVERIFY(modifica(file, [](ZelCartella *doc, ContBase *conta) {
            doc->DatiBase().intestazione1 = QStringLiteral("2012 Esempio");
            doc->DatiBase().intestazione2 = QStringLiteral("Esempio 2012");
            DatiBaseConta &d = conta->GetDatiBaseConta();
            d.DataRegistrazioneObbligatoria = false;
            d.RicalcoloManuale = true;
            d.RiprendiDesMovAnnoPrec = true;
            d.NomeFileAnnoPrecedente = QStringLiteral("last-year.qv3");
            d.usaSegnoMenoComeSeparatoreSegmenti = false;
            d.SchedaContoTutte.unContoPerPagina = false;
        }));
        QVERIFY(Examples::StartConverti(folder, convertDates));

        // Doc 1 shows the plain move of the year. In the "settings only" row the stored dates must
        // stay, although the file is still rewritten with the reset settings.
        const QString moved = convertDates ? "20140105" : "20120105";
        QCOMPARE(cella(file, "Transactions", "Doc=1", "Date"), moved);
        // The leap-day rule of yearReplacement seen through a whole book: 29 February 2012 becomes
        // 28 February 2014. Without the date conversion the 29th remains.
        QCOMPARE(cella(file, "Transactions", "Doc=2", "Date"), convertDates ? "20140228" : "20120229");
        // The expected value is the same for both rows, because a date in 2003 is left alone even
        // when dates are converted.
        QCOMPARE(cella(file, "Transactions", "Doc=3", "Date"), QStringLiteral("20030630"));

        ZelCartella *doc = m_avvio.apri(file);
        QVERIFY(doc);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        const DatiBaseConta &d = conta->GetDatiBaseConta();
        // The accounting period must move together with the bookings: if only the rows moved, they
        // would fall outside the year of the book.
        QCOMPARE(d.DataInizio.toString(), convertDates ? "20140101" : "20120101");
        QCOMPARE(d.DataFine.toString(), convertDates ? "20141231" : "20121231");
        QCOMPARE(doc->GetDatiBase().intestazione1, convertDates ? "2014 Esempio" : "2012 Esempio");
        // The year stands at the end of this heading, so it stays even in the row that converts
        // everything.
        QCOMPARE(doc->GetDatiBase().intestazione2, QStringLiteral("Esempio 2012"));
        QVERIFY(d.DataRegistrazioneObbligatoria);
        QVERIFY(!d.RicalcoloManuale);
        QVERIFY(!d.RiprendiDesMovAnnoPrec);
        QVERIFY(d.NomeFileAnnoPrecedente.isEmpty());
        QVERIFY(d.usaSegnoMenoComeSeparatoreSegmenti);
        QVERIFY(d.SchedaContoTutte.unContoPerPagina);
        // False for this kind of book; separatorAndCostCentreSign shows the income-expense kind,
        // where the conversion turns it on.
        QVERIFY(!d.segnoCCisSegnoImporto);
        // Read from the document reopened from the file, so the two compositions were not merely
        // added in memory but saved with the book.
        const IPreferiti report = conta->Resoconto_Preferiti();
        QVERIFY(report.EsistePreferito(QStringLiteral("Monthly subdivision")));
        QVERIFY(report.EsistePreferito(QStringLiteral("Quarterly subdivision")));
        ProspettoParam quarterly;
        QVERIFY(report.GetParametriPreferito(QStringLiteral("Quarterly subdivision"), quarterly));
        // The two compositions differ in the number of months per period, 3 for the quarterly and
        // 1 for the monthly one. Testing only their names would not notice if both had the same
        // parameters.
        QCOMPARE(quarterly.paramContiPeriodo.contiPeriodiNrMesi, 3);
        QCOMPARE(quarterly.paramContiPeriodo.tipoSuddivisione, qint32(CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI));
        QVERIFY(!quarterly.apriDialogoImpostazioni);
        ProspettoParam monthly;
        QVERIFY(report.GetParametriPreferito(QStringLiteral("Monthly subdivision"), monthly));
        QCOMPARE(monthly.paramContiPeriodo.contiPeriodiNrMesi, 1);
        QVERIFY(monthly.paramContiPeriodo.colonnaTotalePeriodi);
    }

    // A period over two years keeps every date; only the headings change.
    void booksOverTwoYearsKeepTheirDates()
    {
        const QString folder = m_avvio.path("two-years");
        // Twelve months, but from October 2012 to September 2013. What counts is that the first
        // and last day lie in different years, not the length of the period.
        const QString file = libri(folder, "books.qv3", "100.100", "2012-10-01", "2013-09-30");
        QVERIFY(!file.isEmpty());
        QVERIFY(modifica(file, [](ZelCartella *doc, ContBase *) {
            doc->DatiBase().intestazione1 = QStringLiteral("2012 Esempio");
        }));
        QVERIFY(Examples::StartConverti(folder, true));
        QCOMPARE(cella(file, "Transactions", "Doc=1", "Date"), QStringLiteral("20120105"));
        // The extra text of the message is the file's path, which tells the user which book of a
        // folder kept its dates.
        QVERIFY(messaggiConExtra().contains(
            "La contabilità è su più anni (2012-2013), le date non saranno convertite|" + file));
        ZelCartella *doc = m_avvio.apri(file);
        QVERIFY(doc);
        // Headings are converted apart from the dates: "2012 Esempio" still becomes "2014 Esempio"
        // although the period below stays in 2012 and 2013.
        QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("2014 Esempio"));
        const DatiBaseConta &d = dynamic_cast<ContBase *>(doc->GetZelAction())->GetDatiBaseConta();
        QCOMPARE(d.DataInizio.toString(), QStringLiteral("20121001"));
        QCOMPARE(d.DataFine.toString(), QStringLiteral("20130930"));
    }

    // An account id with "-" turns the minus off as segment separator;
    // an income-expense book has the cost-centre sign follow the category.
    void separatorAndCostCentreSign_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("accounts");
        QTest::addColumn<bool>("minus");
        QTest::addColumn<bool>("costCentreSign");
        // In "1000-01" the minus is part of the account id, so it can't also separate segments and
        // the setting must end as false. A single such id is enough; the other two accounts have
        // none.
        QTest::newRow("segmented id") << "100.100"
                                      << QByteArray("Account\tDescription\tBClass\n1000-01\tCash\t1\n"
                                                    "1000\tCash\t1\n3000\tSales\t4\n")
                                      << false << false;
        QTest::newRow("plain ids") << "100.100" << QByteArray() << true << false;
        // This kind has accounts without a BClass column, so it can't use the default table of
        // libri. It is the one row that expects the cost-centre sign to be on.
        QTest::newRow("income and expense") << "110.100" << QByteArray("Account\tDescription\n1000\tCash\n")
                                            << true << true;
    }
    void separatorAndCostCentreSign()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, accounts);
        QFETCH(bool, minus);
        QFETCH(bool, costCentreSign);
        // The row's name becomes part of the folder, with blanks turned into dashes: "plain ids"
        // works in "separator-plain-ids". Thus no row finds the book of another.
        const QString folder = m_avvio.path("separator-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        const QString file = libri(folder, "books.qv3", kind, "2012-01-01", "2012-12-31", accounts);
        QVERIFY(!file.isEmpty());
        QVERIFY(Examples::StartConvertiFile(file, true));
        ZelCartella *doc = m_avvio.apri(file);
        QVERIFY(doc);
        const DatiBaseConta &d = dynamic_cast<ContBase *>(doc->GetZelAction())->GetDatiBaseConta();
        QCOMPARE(d.usaSegnoMenoComeSeparatoreSegmenti, minus);
        QCOMPARE(d.segnoCCisSegnoImporto, costCentreSign);
    }

    // The conversion on an open document: stored settings go, the
    // compositions lose "__default__", an empty list goes, credit-card
    // columns and fields 50 to 1000 are emptied, an old rounding is updated.
    void resetsStoredSettingsOfTheDocument()
    {
        // One row carries a value for each outcome. Field 77 lies between 50 and 1000 and must be
        // emptied; 1142 and 1113 lie above that range and must go as credit-card columns; the
        // description in 1012 stays and the date in 1010 moves to 2014.
        ZelCartella *doc = m_avvio.nuovo(LibriEsempio("100.100").daImpostazioni().arrotondamento(1).periodo(
            "20120101", "20121231").registrazioni({rigaConta({{1010, "20120105"}, {1142, "1.00"}, {1113, "2"},
                                                              {77, "x"}, {1012, "Sale"}})}));
        QVERIFY(doc);
        // Makes sure the document starts with the old rounding. Otherwise the check for type 3 at
        // the end would pass without any conversion.
        QVERIFY(doc->GetArrotonda().IsCompatibleV4());
        // Keys to be removed, each of three parts. PARAMSHOWDATAUNIT is stored twice under the
        // same table with different last parts, to show that every one goes and not just the first
        // found.
        const struct {
            const char *k1, *k2, *k3;
        } removed[] = {{"DLG_IMPORTACONTA", "a", "b"}, {"MAINWINDOW", "geometry", ""},
                       {"CONTA", "RIPORTASALDI", "x"}, {"TABX", "PARAMSHOWDATAUNIT", "1"},
                       {"TABX", "PARAMSHOWDATAUNIT", "2"}};
        for (const auto &k : removed)
            QVERIFY(doc->SysKey_SetValue(QStringLiteral("v"), k.k1, k.k2, k.k3));
        // Two keys that must survive. The second shares its first part with the PARAMSHOWDATAUNIT
        // keys, so a removal that took everything under TABX would be noticed.
        QVERIFY(doc->SysKey_SetValue(QStringLiteral("v"), "KEEP", "ME", ""));
        QVERIFY(doc->SysKey_SetValue(QStringLiteral("v"), "TABX", "OTHER", ""));
        ProspettoParam param;
        // This list holds nothing but the default composition. Once that is taken out the list is
        // empty, and the list itself must then disappear from the document.
        IPreferiti onlyDefault(doc, QStringLiteral("ArchiviaPdf"), QString());
        onlyDefault.SetParametriPreferito(QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), param);
        QVERIFY(onlyDefault.Salva(false));
        // The counterpart with a second entry: the default goes, but the list stays because "Mine"
        // is still in it.
        IPreferiti two(doc, QStringLiteral("ArchiviaHtml"), QString());
        two.SetParametriPreferito(QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), param);
        two.SetParametriPreferito(QStringLiteral("Mine"), param);
        QVERIFY(two.Salva(false));

        // Works on the open document alone; no file is read or written, so the results are read
        // from the same object.
        Examples example(doc);
        example.ConvertiEsempio(true);

        QString value;
        QVERIFY(!doc->SysKey_GetValue(value, "DLG_IMPORTACONTA", "a", "b"));
        QVERIFY(!doc->SysKey_GetValue(value, "MAINWINDOW", "geometry", ""));
        QVERIFY(!doc->SysKey_GetValue(value, "CONTA", "RIPORTASALDI", "x"));
        QVERIFY(!doc->SysKey_GetValue(value, "TABX", "PARAMSHOWDATAUNIT", "1"));
        QVERIFY(!doc->SysKey_GetValue(value, "TABX", "PARAMSHOWDATAUNIT", "2"));
        QVERIFY(doc->SysKey_GetValue(value, "TABX", "OTHER", ""));
        QVERIFY(doc->SysKey_GetValue(value, "KEEP", "ME", ""));
        // Looks for the stored key itself. Reading the list through IPreferiti would not tell an
        // empty list from one that is gone.
        QVERIFY(!doc->SysKey_GetValue(value, "PREFERITI", "ArchiviaPdf", ""));
        // A new object is built so that the names are read from the document. The object two still
        // holds the entries it had before the conversion.
        const IPreferiti after(doc, QStringLiteral("ArchiviaHtml"), QString());
        QCOMPARE(after.GetNomiPreferiti(), QStringList{QStringLiteral("Mine")});

        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        QString cell;
        mov->CampoDatiGet(0, 1142, cell);
        QCOMPARE(cell, QString());
        mov->CampoDatiGet(0, 1113, cell);
        QCOMPARE(cell, QString());
        mov->CampoDatiGet(0, 77, cell);
        QCOMPARE(cell, QString());
        mov->CampoDatiGet(0, 1012, cell);
        QCOMPARE(cell, QStringLiteral("Sale"));
        mov->CampoDatiGet(0, 1010, cell);
        QCOMPARE(cell, QStringLiteral("20140105"));
        QCOMPARE(doc->GetArrotonda().GetRoundingType(), 3);
    }

    // A composition named like the added one keeps its own settings.
    void existingCompositionKept()
    {
        ZelCartella *doc = m_avvio.nuovo(LibriEsempio("100.100").daImpostazioni());
        QVERIFY(doc);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        IPreferiti list = conta->Resoconto_Preferiti();
        ProspettoParam mine;
        // Six months is the mark of the user's own composition: the added one of the same name has
        // 1, so a 6 read back at the end proves that it was not overwritten.
        mine.paramContiPeriodo.contiPeriodiNrMesi = 6;
        list.SetParametriPreferito(QStringLiteral("Monthly subdivision"), mine);
        QVERIFY(list.Salva(false));
        Examples(doc).AggiungiPreferitiResoconto(false);
        // Read again from the document, since list was filled before the call and would not show
        // the quarterly composition added by it.
        const IPreferiti after = conta->Resoconto_Preferiti();
        ProspettoParam read;
        QVERIFY(after.GetParametriPreferito(QStringLiteral("Monthly subdivision"), read));
        QCOMPARE(read.paramContiPeriodo.contiPeriodiNrMesi, 6);
        QVERIFY(after.EsistePreferito(QStringLiteral("Quarterly subdivision")));
    }

    // Italian examples with VAT show the VAT columns in view 1.
    void italianVatColumns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shown");
        // Two conditions must hold together. The second row has the VAT kind but a name of another
        // country; the third has the Italian name, here with a capital letter, but a kind without
        // VAT. Neither may show the column.
        QTest::newRow("italian with VAT") << "Esempio-italy-IVA.qv3" << "100.110" << true;
        QTest::newRow("other country") << "Esempio-swiss-IVA.qv3" << "100.110" << false;
        QTest::newRow("italian without VAT report") << "Esempio-Italy.qv3" << "100.100" << false;
    }
    void italianVatColumns()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, shown);
        ZelCartella *doc = m_avvio.nuovo(LibriEsempio(kind).daImpostazioni());
        QVERIFY(doc);
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        // Column 1019 is hidden first, so a visible column afterwards can only come from the
        // conversion. It also gives the two other rows a state that must remain.
        QVERIFY(mov->VisteList().VistaNcdSetVisibile(1, 1019, false));
        Examples example(doc);
        // A document made in memory has no file name of its own, yet the name decides whether it
        // counts as Italian, so it is given to the example by hand. No file has to exist at that
        // path.
        example.SetNomeFileEsempio(m_avvio.path(name));
        example.ConvertiEsempio(false);
        TipoColonna column;
        QVERIFY(mov->GetVisteList().ColonnaListGet(1).NcdGetColonna(1019, column));
        QCOMPARE(column.visibile, shown);
    }

    // A file that cannot be read, a missing creation language and a failed
    // save count as failures; the file stays as it was.
    void failuresLeaveTheFileWhole()
    {
        const QString folder = m_avvio.path("failures");
        const QString file = libri(folder, "books.qv3", "100.100", "2012-01-01", "2012-12-31");
        QVERIFY(!file.isEmpty());
        const QByteArray before = contenuto(file);
        {
            // The lock keeps the book from being opened for the conversion. It must end with this
            // block, since modifica needs to open and save the same file straight afterwards.
            TipoLockFile lock(file);
            QVERIFY(lock.Lock());
            QVERIFY(!Examples::StartConvertiFile(file, true));
        }
        QCOMPARE(contenuto(file), before);

        // The program has no creation language for Swahili in Kenya, so the file can be read but
        // not converted. That is another way to fail than the locked file above.
        QVERIFY(modifica(file, [](ZelCartella *doc, ContBase *) {
            doc->DatiBase().SetLangCreationDesiderata(QLocale(QLocale::Swahili, QLocale::Kenya));
        }));
        // modifica has rewritten the file, so the bytes in before no longer serve as the reference
        // and new ones are taken.
        const QByteArray swahili = contenuto(file);
        ToolMgr::msgMgr->ClearList(true);
        QVERIFY(!Examples::StartConvertiFile(file, true));
        QVERIFY(messaggiConExtra().contains(
            "Lingua di creazione non trovata: 'sw_KE', impossibile convertire il file.|" + file));
        QCOMPARE(contenuto(file), swahili);

        QFile broken(QDir(folder).filePath("broken.qv3"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a document");
        broken.close();
        ToolMgr::msgMgr->ClearList(true);
        // Two files fail here for different reasons: books.qv3 still asks for the language sw_KE
        // and broken.qv3 is no document. The count of 2 shows that the run goes on after the first
        // failure instead of stopping there.
        QVERIFY(!Examples::StartConverti(folder, true));
        QVERIFY(messaggi().contains(QStringLiteral("2 file(s) not converted")));
        QCOMPARE(contenuto(broken.fileName()), QByteArray("not a document"));
        // A missing file is nothing to do.
        QVERIFY(Examples::StartConvertiFile(QDir(folder).filePath("missing.qv3"), true));
    }

    void cfgCheck_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("cfg");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("result");
        // Besides the two listed files the folder holds exchange.qv3, which is not in the list and
        // still brings no message. Comment lines and lines starting with "country" name no file
        // and must not be looked up as one.
        QTest::newRow("all listed") << QStringList{"esempio-it.qv3", "b.vkx", "exchange.qv3"}
                                    << "100,100,x,x,esempio-it.qv3,GEN\n100,110,x,x,b.vkx,it;xx\n"
                                       "; a comment\ncountry,DE,Germany\n"
                                    << QStringList() << true;
        QTest::newRow("missing file") << QStringList() << "100,100,x,x,gone.qv3,GEN\n"
                                      << QStringList{"File not found|gone.qv3"} << false;
        // The extension is taken from the first dot on, so here it is "anno.qv3" and not "qv3". A
        // name may therefore hold only one dot.
        QTest::newRow("extension after the first dot")
            << QStringList{"Esempio.anno.qv3"} << "100,100,x,x,Esempio.anno.qv3,GEN\n"
            << QStringList{"File extention not valid|Esempio.anno.qv3"} << false;
        QTest::newRow("no valid code") << QStringList{"a.qv3"} << "100,100,x,x,a.qv3,xx;yy\n"
                                       << QStringList{"Country code not valid|a.qv3"} << false;
        QTest::newRow("blank in the name")
            << QStringList{"esempio it.qv3"} << "100,100,x,x,esempio it.qv3,GEN\n"
            << QStringList{"Name of file with one or more invalid characters. Valid characters are [a-zA-Z0-9_-.]|"
                           "esempio it.qv3"}
            << false;
        // With an empty list both files are unlisted. Exchange.qv3 is reported although
        // exchange.qv3 is not, so the exception depends on the exact case. The name with a colon
        // brings two messages, because the check of the characters and the search in the list
        // don't exclude each other.
        QTest::newRow("not in cfg") << QStringList{"Exchange.qv3", "esempio:it.qv3"} << ""
                                    << QStringList{"File not in cfg|Exchange.qv3",
                                                   "Name of file with one or more invalid characters. Valid "
                                                   "characters are [a-zA-Z0-9_-.]|esempio:it.qv3",
                                                   "File not in cfg|esempio:it.qv3"}
                                    << false;
        // Country lines have their codes checked as well. "XX" is no country, while the lower-case
        // "it" passes without a message.
        QTest::newRow("country code") << QStringList() << "country,XX,Nowhere\ncountry,it,Italia\n"
                                      << QStringList{"Country code not valid|XX"} << false;
    }
    void cfgCheck()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, cfg);
        QFETCH(QStringList, expected);
        QFETCH(bool, result);
        const QDir dir(m_avvio.path("cfg-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
        // Making the subfolder makes the row's folder too. An empty subfolder must not be taken
        // for a file missing from the list.
        QVERIFY(QDir().mkpath(dir.filePath("sub")));
        for (const QString &name : files) {
            // Opening for writing creates the file and leaves it empty, which is enough, since the
            // names and not the contents are tested here.
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFile list(dir.filePath("examples.cfg"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write(cfg.toUtf8());
        list.close();

        const bool ok = Examples::StartControlloCfg(dir.absolutePath());
        QStringList got;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
            const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
            // The reading of an empty file reports on its own.
            if (!m.testoAggiuntivo.startsWith(QLatin1String("CFG ")))
                continue;
            // Messages about the list are bound to no document; they carry the file only in their
            // extra text.
            QVERIFY(!m.HasCartella());
            // Takes off the four characters "CFG ". What follows is either a bare name from the
            // list, kept as it is, or a full path, which is cut down to the part below the folder
            // so that the expected texts don't depend on where the temporary folder lies.
            const QString what = m.testoAggiuntivo.mid(4);
            got << m.testo + QLatin1Char('|') + (what.contains('/') ? dir.relativeFilePath(what) : what);
        }
        // Both sides are sorted, so the test doesn't depend on the order in which the folder and
        // the list are gone through.
        got.sort();
        expected.sort();
        QCOMPARE(got.join('\n'), expected.join('\n'));
        QCOMPARE(ok, result);
    }

    // The language comparison informs only; two characters are compared.
    void cfgLanguages_data()
    {
        QTest::addColumn<QString>("languages");
        QTest::addColumn<QStringList>("expected");
        // "en_GB" and "en_US" agree in their first two characters, so nothing is reported. With
        // "de_CH" both the creation language and the current language of the book differ, which
        // gives two messages.
        QTest::newRow("same language") << "en_GB" << QStringList();
        QTest::newRow("other language") << "de_CH"
                                        << QStringList{"Creation language 'en_US' differ from language 'de_CH' in cfg",
                                                       "Current language 'en_US' differ from language 'de_CH' in cfg"};
    }
    void cfgLanguages()
    {
        QFETCH(QString, languages);
        QFETCH(QStringList, expected);
        const QString folder = m_avvio.path("languages-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
        const QString file = libri(folder, "books.qv3", "100.100", "2012-01-01", "2012-12-31");
        QVERIFY(!file.isEmpty());
        ZelCartella *doc = m_avvio.apri(file);
        QVERIFY(doc);
        // The expected messages name en_US, so this is checked first: a book created in another
        // language would otherwise fail further down with a less telling result.
        QCOMPARE(doc->GetDatiBase().LangCreation().name(), QStringLiteral("en_US"));
        // Released before the check runs, so that the final count of zero shows that the check
        // itself left no document open.
        m_avvio.rilascia(doc);
        QFile list(QDir(folder).filePath("examples.cfg"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("100,100,x,x,books.qv3," + languages.toUtf8() + "\n");
        list.close();
        // True even in the row with two messages: a differing language is information and no
        // error.
        QVERIFY(Examples::StartControlloCfg(folder));
        QCOMPARE(messaggi().join('\n'), expected.join('\n'));
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), 0);
    }

    // The check leaves open exactly the documents with messages.
    void checkLeavesOpenTheDocumentsWithMessages()
    {
        const QString folder = m_avvio.path("check");
        const QByteArray accounts("Account\tDescription\n1000\tCash\n3000\tSales\n");
        const QByteArray transactions("Date\tDoc\tDescription\tAccount\tIncome\n2014-01-05\t1\tSale\t1000\t100.00\n");
        const QString clean = libri(folder, "clean.qv3", "110.100", "2014-01-01", "2014-12-31", accounts, transactions);
        // Lies in a subfolder, so it is only found if the check goes down the folder tree. Its
        // period from October 2012 to September 2013 brings the first of the two expected
        // messages.
        const QString old = libri(QDir(folder).filePath("sub"), "old.qv3", "110.100", "2012-10-01", "2013-09-30",
                                  accounts, transactions);
        QVERIFY(!clean.isEmpty() && !old.isEmpty());
        // Converting this book resets its settings, which is what makes it free of messages. Fresh
        // from the tools it would not have to be.
        QVERIFY(Examples::StartConvertiFile(clean, true));
        QVERIFY(modifica(old, [](ZelCartella *, ContBase *conta) {
            conta->GetDatiBaseConta().RicalcoloManuale = true;
        }));
        ToolMgr::msgMgr->ClearList(true);
        // Counted beforehand so that the test looks at the difference: exactly one document more
        // may be open after the check.
        const int open = ToolMgr::cartMgr->GetZelCartellaCount();
        QVERIFY(Examples::StartControlloEsempi(folder));
        const QStringList found = messaggi();
        QVERIFY2(found.contains("La contabilità è su più anni (2012-2013)"), qPrintable(found.join('\n')));
        QVERIFY(found.contains("Impostazioni base: Opzione ricalcolo manuale attivata"));
        QVERIFY2(ToolMgr::cartMgr->GetZelCartellaCount() == open + 1, qPrintable(messaggiConExtra().join('\n')));
        // The search takes a hold on the document besides the one the check left, so kept is
        // released twice, here and after the loop. With only one release the book would stay open
        // for the tests that follow.
        ZelCartella *kept = ToolMgr::cartMgr->TrovaCartellaDaNomeFile(old, false);
        QVERIFY(kept);
        ToolMgr::cartMgr->RilasciaZelCartella(kept, false);
        QVERIFY(!ToolMgr::cartMgr->TrovaCartellaDaNomeFile(clean, false));
        // Any message bound to something other than the old book would mean that the clean one was
        // reported too, or that a message had lost its document.
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            QVERIFY(ToolMgr::msgMgr->GetMessaggio(id).IsCartella(kept));
        ToolMgr::cartMgr->RilasciaZelCartella(kept, false);
    }

    // The checks of settings and tables of one document.
    void documentCheck_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QList<TipoRiga>>("accounts");
        QTest::addColumn<QList<TipoRiga>>("vatCodes");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QList<TipoRiga> none;
        QTest::newRow("deprecated rounding") << "110.100" << 1 << none << none
                                             << QStringList{"La contabilità utilizza un arrotondamento deprecato"}
                                             << QStringList();
        QTest::newRow("current rounding") << "110.100" << 3 << none << none << QStringList()
                                          << QStringList{"La contabilità utilizza un arrotondamento deprecato"};
        // Only the second account lacks the currency in field 1050. The number after "@" is the
        // row counted from 0, so the message must come for row 1 and must not come for row 0.
        QTest::newRow("account without currency")
            << "100.120" << 3
            << QList<TipoRiga>{rigaConta({{1011, "1000"}, {1012, "Cash"}, {1050, "CHF"}}),
                               rigaConta({{1011, "1020"}, {1012, "Bank"}})}
            << none << QStringList{"Tabella conti: manca la divisa@1"} << QStringList{"Tabella conti: manca la divisa@0"};
        // V1 and V2 both have a rate and no account, but what is missing is a single base setting,
        // so one message is expected for the two and not one each.
        QTest::newRow("VAT account missing once")
            << "100.110" << 3 << none
            << QList<TipoRiga>{rigaConta({{1011, "V0"}}), rigaConta({{1011, "V1"}, {1016, "8.0"}}),
                               rigaConta({{1011, "V2"}, {1016, "2.5"}})}
            << QStringList{"Impostazioni base: Conto IVA non definito"} << QStringList();
        // Row 0 is an account with no text in 1012; row 1 is a group that has one. Only the first
        // may be reported.
        QTest::newRow("account without description")
            << "100.100" << 3
            << QList<TipoRiga>{rigaConta({{1011, "1000"}}), rigaConta({{1010, "1"}, {1012, "Assets"}})} << none
            << QStringList{"Tabella conti/cat: riga conto/gruppo senza descrizione@0"}
            << QStringList{"Tabella conti/cat: riga conto/gruppo senza descrizione@1"};
        // Row 1 belongs to no group and is reported. Row 3 has no group either, but it is itself
        // the top group into which row 2 adds up, so its empty field is right.
        QTest::newRow("missing gr")
            << "100.100" << 3
            << QList<TipoRiga>{rigaConta({{1011, "1000"}, {1012, "Cash"}, {1014, "10"}}),
                               rigaConta({{1011, "1020"}, {1012, "Bank"}}),
                               rigaConta({{1010, "10"}, {1012, "Liquidity"}, {1014, "1"}}),
                               rigaConta({{1010, "1"}, {1012, "Assets"}})}
            << none << QStringList{"Tabella conti/cat: probabile errore manca gr@1"}
            << QStringList{"Tabella conti/cat: probabile errore manca gr@3"};
    }
    void documentCheck()
    {
        QFETCH(QString, kind);
        QFETCH(int, rounding);
        QFETCH(QList<TipoRiga>, accounts);
        QFETCH(QList<TipoRiga>, vatCodes);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // The period is the one calendar year 2014, so the finding about books over several years
        // stays out of these rows.
        LibriEsempio ricetta = LibriEsempio(kind).daImpostazioni().arrotondamento(rounding).periodo("20140101",
                                                                                                    "20141231");
        // An empty list means that the row doesn't care about this table, and the recipe keeps its
        // own accounts.
        if (!accounts.isEmpty())
            ricetta.conti(accounts);
        if (!vatCodes.isEmpty())
            ricetta.codiciIva(vatCodes);
        ZelCartella *doc = m_avvio.nuovo(ricetta);
        QVERIFY(doc);
        // True says that the check was carried out, not that nothing was found; the findings are
        // only in the message list.
        QVERIFY(Examples(doc).ControllaEsempio());
        QStringList got;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi(doc)) {
            const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
            // Each message is entered twice, as bare text and with its row, such as "Tabella
            // conti: manca la divisa@1". The expected texts can thus name a row or leave it open.
            // Counting the bare text also shows whether a message came more than once.
            got << m.testo << m.testo + QLatin1Char('@') + QString::number(m.nrRiga);
        }
        for (const QString &text : present)
            QVERIFY2(got.count(text) == 1, qPrintable(text + QLatin1String(" in: ") + got.join('\n')));
        for (const QString &text : absent)
            QVERIFY2(!got.contains(text), qPrintable(text));
    }

    // Overlapping group ranges in the accounts table.
    void overlappingGroups_data()
    {
        QTest::addColumn<QList<int>>("group10");
        QTest::addColumn<QList<int>>("group20");
        QTest::addColumn<QStringList>("expected");
        // Group 10 runs over rows 2 to 8 and group 20 over rows 6 to 12. They share rows 6 to 8:
        // the later range begins in row 6 while the earlier still runs, and the earlier ends in
        // row 8. These are the two rows reported.
        QTest::newRow("overlap") << QList<int>{2, 8} << QList<int>{6, 12}
                                 << QStringList{"Tabella conti/cat: probabile errore in gr da riga@6",
                                                "Tabella conti/cat: probabile errore in gr a riga@8"};
        QTest::newRow("overlap the other way") << QList<int>{6, 12} << QList<int>{2, 8}
                                               << QStringList{"Tabella conti/cat: probabile errore in gr da riga@6",
                                                              "Tabella conti/cat: probabile errore in gr a riga@8"};
        // Rows 3 to 5 lie wholly inside rows 2 to 8, as a subgroup may, so nesting is no error;
        // only ranges that cross are.
        QTest::newRow("nested") << QList<int>{2, 8} << QList<int>{3, 5} << QStringList();
        QTest::newRow("separate") << QList<int>{2, 4} << QList<int>{6, 9} << QStringList();
    }
    void overlappingGroups()
    {
        QFETCH(QList<int>, group10);
        QFETCH(QList<int>, group20);
        QFETCH(QStringList, expected);
        QList<TipoRiga> rows;
        // Rows 0 to 13 leave at least one row free after the highest row used, 12. Rows that mark
        // neither group get a group of their own, such as "99-4", which covers a single row and so
        // can't cross another range.
        for (int i = 0; i <= 13; ++i) {
            TipoRiga row = rigaConta({{1012, "Account"}});
            row.CampoDatiSet(1011, QString::number(1000 + i));
            // The later range wins where both hold a row: what counts are
            // the first and last rows of each.
            if (i == group10.at(0) || i == group10.at(1))
                row.CampoDatiSet(1014, QStringLiteral("10"));
            else if (i == group20.at(0) || i == group20.at(1))
                row.CampoDatiSet(1014, QStringLiteral("20"));
            else
                row.CampoDatiSet(1014, QStringLiteral("99-%1").arg(i));
            rows << row;
        }
        std::unique_ptr<ZelCartella> doc = LibriEsempio("100.100").conti(rows).documento();
        ZDTabDati *accounts = doc->GetTabDati(ContBase::TAB_CONTI);
        Examples(doc.get()).ControllaTabConti(accounts);
        QStringList got;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
            const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
            // The check of the accounts table may report other things about these bare rows; only
            // the two texts about group ranges are compared. Their order counts, first the
            // beginning of the overlap and then its end.
            if (m.testo.contains(QLatin1String("in gr"))) {
                QVERIFY(m.IsDataUnit(accounts));
                QCOMPARE(m.ncd, 1014);
                got << m.testo + QLatin1Char('@') + QString::number(m.nrRiga);
            }
        }
        QCOMPARE(got, expected);
        // The document belongs to this function and goes at its end, while the messages point to
        // its table. The list is emptied while that table still exists.
        ToolMgr::msgMgr->ClearList(true);
    }

    // Columns numbered 50 to 1000 are reported; the check changes nothing.
    void columnsOutOfRange()
    {
        std::unique_ptr<ZelCartella> doc =
            LibriEsempio("100.100").conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {50, "kept"}})}).documento();
        ZDTabDati *accounts = doc->GetTabDati(ContBase::TAB_CONTI);
        // The numbers stand on both sides of each limit: 49 and 1001 are just outside, 50 and 1000
        // just inside. The limits themselves therefore count as part of the range.
        for (qint32 ncd : {49, 50, 1000, 1001})
            accounts->VisteList().ColonnaInsertAfterNcd(
                TipoColonna(QStringLiteral("C%1").arg(ncd), ncd, TipoDefCampo(TVC_Testo), 100), 1011);
        Examples(doc.get()).ControllaNcdCampi(accounts);
        QStringList got = messaggi();
        // Sorted as text, "1000" comes before "50", which explains the order of the expected list.
        got.sort();
        QCOMPARE(got, (QStringList{"ncd field out of range 50-1000 '1000'", "ncd field out of range 50-1000 '50'"}));
        QString cell;
        // The conversion empties fields in this range, but the check may only report them, so the
        // text in field 50 must still be there.
        accounts->CampoDatiGet(0, 50, cell);
        QCOMPARE(cell, QStringLiteral("kept"));
        ToolMgr::msgMgr->ClearList(true);
    }

    // The two Test menu entries work on the folder chosen.
    void menuEntries()
    {
        const QString folder = m_avvio.path("menu");
        const QString file = libri(folder, "books.qv3", "100.100", "2012-01-01", "2012-12-31");
        QVERIFY(!file.isEmpty());
        QStringList starts;
        // Takes the place of the folder dialog, which would wait for a user. It notes the folder
        // each entry proposes and answers with the test's own. It holds references to starts and
        // folder, so it may not outlive this function; cleanup removes it.
        TestMenu::SetSceltaCartella([&](const QString &, const QString &start) {
            starts << start;
            return folder;
        });
        TestMenu menu(QStringLiteral("Test"));
        // The entries are created here, so this must come before the search through the menu's
        // actions, which goes by the visible texts.
        menu.AddEntries();
        QAction *convert = nullptr;
        QAction *check = nullptr;
        for (QAction *a : menu.actions()) {
            if (a->text() == QLatin1String("Convert the example documents"))
                convert = a;
            if (a->text() == QLatin1String("Check the example documents' descriptions"))
                check = a;
        }
        QVERIFY(convert && check);
        // trigger returns only when the entry's work is done, so the file can be read straight
        // away. The moved date shows that the menu converts dates and not just settings.
        convert->trigger();
        QCOMPARE(cella(file, "Transactions", "Doc=1", "Date"), QStringLiteral("20140105"));
        ToolMgr::msgMgr->ClearList(true);
        check->trigger();
        // The folder has no examples.cfg, so the book counts as not listed. The "CFG " in the
        // extra text shows that this entry runs the check of the list as well as that of the
        // documents.
        QVERIFY(messaggiConExtra().contains("File not in cfg|CFG " + file));
        // One start folder for each entry triggered, both proposing the menu's examples folder
        // even though another one was chosen the first time.
        QCOMPARE(starts, (QStringList{menu.GetExamplesFolder(), menu.GetExamplesFolder()}));
        // The check left the document open: it has messages.
        if (ZelCartella *kept = ToolMgr::cartMgr->TrovaCartellaDaNomeFile(file, false)) {
            // Two releases, as in checkLeavesOpenTheDocumentsWithMessages: one for the hold taken
            // by the search and one for that left by the check.
            ToolMgr::cartMgr->RilasciaZelCartella(kept, false);
            ToolMgr::cartMgr->RilasciaZelCartella(kept, false);
        }
    }
};

} // namespace zt_examples

using zt_examples::TestExamples;
ZEL_TEST(TestExamples)
#include "tst_examples.moc"
