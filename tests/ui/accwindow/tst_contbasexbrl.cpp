// The XBRL export of the accounting window, on books made by the example
// program and filled by the batch import: the entry of the export menu, the
// "Xbrl" page answered, the file asked, the instance read by xmllint; a
// cancelled page or file name writes nothing, the page keeps what was
// entered, an existing file is replaced only when the user agrees.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/accexports/dlgxbrl.h"
#include "zelapp/xbrl/xbrldocument.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QtTest>

namespace zt_contbasexbrl {

using ZelTestUi::whenModal;

// The one namespace behind the whole test: the schema declares it as its target, the page gets it
// typed in, and the XPath queries look facts up by it. All three must use the same value, or the
// queries find no facts.
const char *const kNs = "http://example.com/gaap";

// Creates missing parent folders first, so a path such as taxonomy/gaap.xsd works in a fresh test
// folder. A failed QVERIFY records the failure and leaves only this function; the caller goes on.
void scrivi(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, just like an empty one. The callers compare with
// non-empty content, so a missing file still fails their checks.
QByteArray leggi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A window that answers the file name itself and notes that it was asked.
class Finestra : public ContaBaseWindow
{
public:
    using ContaBaseWindow::ContaBaseWindow;
    // Notes the proposal before answering, so a test can count the requests even when the answer
    // is empty. An empty risposta stands for a file dialog the user cancelled.
    QString AskSaveFileName(const QString &proposed, const QString &) override
    {
        proposte << proposed;
        return risposta;
    }
    QString risposta;
    QStringList proposte;
};

// Fills the page and presses OK.
void compila(QWidget *w, const QString &schema, const QString &prefix)
{
    auto *dialog = qobject_cast<DlgXbrl *>(w);
    QVERIFY(dialog);
    QCOMPARE(dialog->tabWidget->tabText(0), QStringLiteral("Xbrl"));
    dialog->schemaPathLineEdit->setText(schema);
    dialog->prefixLineEdit->setText(prefix);
    dialog->namespaceLineEdit->setText(QLatin1String(kNs));
    dialog->entityIdentifierLineEdit->setText(QStringLiteral("CHE-100.200.300"));
    // click() does nothing on a disabled button, so the page must have accepted the entries above
    // for OK to take effect.
    dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
}

// Returns what xmllint prints, without the closing line break. When xmllint fails or finds nothing
// the result is empty, which fails the comparisons because they all expect a non-empty value.
QString xpath(const QString &file, const QString &expression)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--nonet"), QStringLiteral("--xpath"), expression, file});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class TestContBaseXbrl : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    // Path of the books made once in initTestCase. The tests open them from disk through apri()
    // and export to other files, so each one starts from the same figures.
    QString m_books;
    QString m_schema;

    // Starts from the system environment, so that the search path and the like stay valid, then
    // moves the configuration into the test folder and fixes the locale. The making of the books
    // then doesn't depend on the settings of the user who runs the tests.
    QProcessEnvironment env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_avvio.path(QStringLiteral("config")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }
    // Gives null when the books can't be read, which the tests check before using it. Otherwise
    // the document is handed to m_avvio, and cleanup() lets go of it after each test.
    ZelCartella *apri()
    {
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(m_books, QString(), false);
        if (doc)
            m_avvio.tieni(doc);
        return doc;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        // xmllint does the reading of the results, and a skip in initTestCase skips all the test
        // functions of the class.
        if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
            QSKIP("xmllint is not installed");
        // The user column the accounts are mapped in, added as the user
        // would; then the accounts and transactions by the batch import.
        const auto colonnaXbrl = [](const QString &file) {
            ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
            if (!doc)
                return false;
            ColonnaList xbrl;
            xbrl.ColonnaInsertAt(TipoColonna(QStringLiteral("XbrlName"), 4100, TipoDefCampo(TVC_Testo), 100), 0);
            doc->GetTabDati(100)->VisteNotifyDatiCampoChange(xbrl);
            // The result is kept in a variable so that the document is released on both outcomes,
            // before the caller goes on with the same file.
            const bool saved = doc->SalvaInFile(file, true, true);
            ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
            return saved;
        };
        // The openings add up to zero: 1500 + 12000 - 13500. Credit figures are negative, and two
        // accounts share the name Cash so that the export has to add them up. The result for the
        // year is 450 of sales less 1800 of rent.
        m_books = LibriEsempio(QStringLiteral("100.100"))
                      .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                      .ambiente(env())
                      .primaDegliImport(colonnaXbrl)
                      .importa("Accounts", "accounts.txt",
                               "Group\tAccount\tDescription\tBClass\tGr\tOpening\tXbrlName\n"
                               "\t1000\tCash\t1\t10\t1500.00\tCash\n"
                               "\t1020\tBank\t1\t10\t12000.00\tCash\n"
                               "\t2000\tLoan\t2\t20\t-13500.00\tLiabilities\n"
                               "\t3000\tSales\t4\t40\t\tRevenue\n"
                               "\t6000\tRent\t3\t30\t\tCosts\n")
                      .importa("Transactions", "transactions.txt",
                               "Date\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
                               "2026-01-05\t1\tSale\t1000\t3000\t450.00\n"
                               "2026-01-10\t2\tRent\t6000\t1020\t1800.00\n")
                      .fileConProgrammi(m_avvio.path(QString()), QStringLiteral("books.ac2"));
        QVERIFY(!m_books.isEmpty());

        const char *money = "type=\"xbrli:monetaryItemType\" substitutionGroup=\"xbrli:item\"";
        QByteArray elements;
        // Each entry is name, balance side and period type: "Cash|debit|instant" becomes element
        // Cash with id g_Cash, balance debit and periodType instant. No account is mapped to
        // Profit, so its value can come only from the calculation linkbase.
        for (const char *e : {"Cash|debit|instant", "Liabilities|credit|instant", "Revenue|credit|duration",
                              "Costs|debit|duration", "Profit|credit|duration"}) {
            const QList<QByteArray> p = QByteArray(e).split('|');
            // The id must stay "g_" plus the name, because the locators in gaap-calc.xml point at
            // it, as in gaap.xsd#g_Profit.
            elements += "<xs:element id=\"g_" + p[0] + "\" name=\"" + p[0] + "\" " + money + " balance=\"" + p[1]
                + "\" periodType=\"" + p[2] + "\"/>\n";
        }
        m_schema = m_avvio.path(QStringLiteral("taxonomy/gaap.xsd"));
        // The schema names its linkbase by the relative address gaap-calc.xml, so the two files
        // have to lie in the same folder under that name.
        scrivi(m_schema,
               "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""
               " xmlns:xbrli=\"http://www.xbrl.org/2003/instance\" xmlns:link=\"http://www.xbrl.org/2003/linkbase\""
               " xmlns:xlink=\"http://www.w3.org/1999/xlink\" targetNamespace=\"" + QByteArray(kNs) + "\">\n"
               "<xs:annotation><xs:appinfo><link:linkbaseRef xlink:type=\"simple\" xlink:href=\"gaap-calc.xml\""
               " xlink:role=\"http://www.xbrl.org/2003/role/calculationLinkbaseRef\"/></xs:appinfo></xs:annotation>\n"
               + elements + "</xs:schema>\n");
        // The arcs define Profit as Revenue times 1 plus Costs times -1. With the figures of the
        // books that is 450 - 1800 = -1350.
        scrivi(m_avvio.path(QStringLiteral("taxonomy/gaap-calc.xml")),
               "<?xml version=\"1.0\"?>\n<link:linkbase xmlns:link=\"http://www.xbrl.org/2003/linkbase\""
               " xmlns:xlink=\"http://www.w3.org/1999/xlink\"><link:calculationLink xlink:type=\"extended\">\n"
               "<link:loc xlink:type=\"locator\" xlink:href=\"gaap.xsd#g_Profit\" xlink:label=\"P\"/>\n"
               "<link:loc xlink:type=\"locator\" xlink:href=\"gaap.xsd#g_Revenue\" xlink:label=\"R\"/>\n"
               "<link:loc xlink:type=\"locator\" xlink:href=\"gaap.xsd#g_Costs\" xlink:label=\"C\"/>\n"
               "<link:calculationArc xlink:type=\"arc\" xlink:from=\"P\" xlink:to=\"R\" order=\"1\" weight=\"1\"/>\n"
               "<link:calculationArc xlink:type=\"arc\" xlink:from=\"P\" xlink:to=\"C\" order=\"2\" weight=\"-1\"/>\n"
               "</link:calculationLink></link:linkbase>\n");
    }
    void cleanupTestCase()
    {
        m_avvio.rilascia();
        m_avvio.chiudi();
    }
    // Sets test mode again before every test, because existingFileAsksBeforeRewriting turns it off
    // and a failure halfway would leave it off. The list is emptied so that a check for no
    // messages sees only those of the current test.
    void init()
    {
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::msgMgr->ClearList(true);
    }
    void cleanup() { m_avvio.rilascia(); }

    void menuEntryWritesInstance()
    {
        ZelCartella *doc = apri();
        QVERIFY(doc);
        Finestra window(doc);
        auto *menu = window.findChild<QMenu *>(QStringLiteral("menuExport"));
        QVERIFY(menu);
        // Finding the action by its name proves only that it exists somewhere in the window; the
        // next check makes sure it hangs in the export menu.
        QAction *entry = window.findChild<QAction *>(QStringLiteral("actEsportaXbrl"));
        QVERIFY(entry && menu->actions().contains(entry));
        QCOMPARE(entry->text(), QStringLiteral("Export to Xbrl..."));
        QVERIFY(entry->isEnabled());

        const QString file = m_avvio.path(QStringLiteral("out/books.xbrl"));
        QDir().mkpath(QFileInfo(file).path());
        window.risposta = file;
        // Set up before the trigger: the page is modal, so trigger() doesn't come back until
        // somebody has answered it.
        whenModal([this](QWidget *w) { compila(w, m_schema, QStringLiteral("gaap")); });
        entry->trigger();
        // The proposal is the path of the books with the extension replaced: books.ac2 gives
        // books.xbrl in the same folder.
        QCOMPARE(window.proposte, QStringList{m_avvio.path(QStringLiteral("books.xbrl"))});

        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), file});
        QVERIFY(lint.waitForFinished(-1));
        // Checks that the instance is well-formed. Anything on the error output counts as a
        // failure, even when the exit code is 0.
        const QString err = QString::fromUtf8(lint.readAllStandardError());
        QVERIFY2(lint.exitCode() == 0 && err.isEmpty(), qPrintable(err));
        // Looks below the root by namespace and local name, so the prefix in the file doesn't
        // matter. A missing fact gives an empty string. Only %1 is filled here; %2 stays open for
        // the name of each fact.
        const QString fact = QStringLiteral("string(/*/*[namespace-uri()='%1' and local-name()='%2'])").arg(QLatin1String(kNs));
        // Cash 1500 + 450; Bank 12000 - 1800, both mapped to Cash.
        QCOMPARE(xpath(file, fact.arg("Cash")), QStringLiteral("12150.00"));
        // The books hold -13500.00; the concept is declared with a credit balance, so the fact
        // comes out positive. Revenue turns its sign in the same way, while Costs, a debit
        // concept, keeps it.
        QCOMPARE(xpath(file, fact.arg("Liabilities")), QStringLiteral("13500.00"));
        QCOMPARE(xpath(file, fact.arg("Revenue")), QStringLiteral("450.00"));
        QCOMPARE(xpath(file, fact.arg("Costs")), QStringLiteral("1800.00"));
        QCOMPARE(xpath(file, fact.arg("Profit")), QStringLiteral("-1350.00"));
        QCOMPARE(xpath(file, "string(//*[local-name()='identifier'])"), QStringLiteral("CHE-100.200.300"));
        QCOMPARE(xpath(file, "string(//*[local-name()='startDate'])"), QStringLiteral("2026-01-01"));
        QVERIFY(ToolMgr::msgMgr->GetListaMessaggi().isEmpty());

        // The page keeps what was entered; cancelling it asks no file.
        QString shownSchema;
        // The fields are read before the click, since Cancel ends the dialog.
        whenModal([&shownSchema](QWidget *w) {
            auto *dialog = qobject_cast<DlgXbrl *>(w);
            shownSchema = dialog->schemaPathLineEdit->text() + QLatin1Char('|') + dialog->prefixLineEdit->text();
            dialog->buttonBox->button(QDialogButtonBox::Cancel)->click();
        });
        window.EsportaFileXbrl();
        QCOMPARE(shownSchema, m_schema + QStringLiteral("|gaap"));
        // Still the single request of the first export, so the cancelled page didn't ask for
        // another name.
        QCOMPARE(window.proposte.size(), 1);
    }

    // OK stays off while the prefix is no XML name or no schema is named.
    void pageRefusesBadEntries()
    {
        // The dialog writes its entries back into this object, so it's declared first and outlives
        // the dialog.
        XbrlDocumentParam param;
        DlgXbrl dialog(param);
        QPushButton *ok = dialog.buttonBox->button(QDialogButtonBox::Ok);
        QVERIFY(!ok->isEnabled());
        dialog.schemaPathLineEdit->setText(m_schema);
        // The schema is already named at this point, so only the blank inside the prefix can keep
        // OK off.
        dialog.prefixLineEdit->setText(QStringLiteral("a b"));
        QVERIFY(!ok->isEnabled());
        dialog.prefixLineEdit->setText(QStringLiteral("gaap"));
        QVERIFY(ok->isEnabled());
        QCOMPARE(dialog.entityIdentifierLineEdit->text(), QStringLiteral("Sample Company"));
        // The entries reach param through this call, which is why the prefix is compared only
        // afterwards.
        QVERIFY(dialog.LeggiDatiDialog());
        QCOMPARE(param.schema_prefix, QStringLiteral("gaap"));
        dialog.show();
        QVERIFY(dialog.grab().save(ZelTestUi::screenshotDir() + QStringLiteral("/xbrl_page.png")));
    }

    void cancelledFileNameWritesNothing()
    {
        ZelCartella *doc = apri();
        QVERIFY(doc);
        Finestra window(doc);
        window.risposta.clear();
        whenModal([this](QWidget *w) { compila(w, m_schema, QStringLiteral("gaap")); });
        window.EsportaFileXbrl();
        QCOMPARE(window.proposte.size(), 1);
        // Looks at the proposed name, to catch an export that falls back to it when the answer is
        // empty. The menu test writes to out/books.xbrl, so its file can't disturb this check.
        QVERIFY(!QFile::exists(m_avvio.path(QStringLiteral("books.xbrl"))));
    }

    void existingFileAsksBeforeRewriting()
    {
        ZelCartella *doc = apri();
        QVERIFY(doc);
        Finestra window(doc);
        const QString file = m_avvio.path(QStringLiteral("kept.xbrl"));
        scrivi(file, "old");
        window.risposta = file;
        // Turned off so that the question about the existing file comes up as a real message box
        // for the inner handler to answer.
        ToolMgr::msgMgr->SetTestMode(false);
        // The handler for the message box is set up only after the page has been answered, so it
        // isn't waiting while the page is being filled.
        whenModal([this, &window](QWidget *w) {
            compila(w, m_schema, QStringLiteral("gaap"));
            whenModal([](QWidget *m) { qobject_cast<QMessageBox *>(m)->button(QMessageBox::Cancel)->click(); },
                      &window);
        });
        window.EsportaFileXbrl();
        QCOMPARE(leggi(file), QByteArray("old"));
        // Same export on the same file, now agreeing to the question: the old content must give
        // way to the new instance.
        whenModal([this](QWidget *w) {
            compila(w, m_schema, QStringLiteral("gaap"));
            whenModal([](QWidget *m) { qobject_cast<QMessageBox *>(m)->button(QMessageBox::Ok)->click(); });
        });
        window.EsportaFileXbrl();
        ToolMgr::msgMgr->SetTestMode(true);
        QVERIFY(leggi(file).contains("gaap:Profit"));
    }
};

} // namespace zt_contbasexbrl

using zt_contbasexbrl::TestContBaseXbrl;

ZEL_TEST(TestContBaseXbrl)
#include "tst_contbasexbrl.moc"
