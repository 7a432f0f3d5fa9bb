// File > New in the main window, with the program's own catalogue of
// examples and its own language modules, as a person on a given locale
// meets it: the country proposed is the locale's (the English examples
// where the catalogue has neither the locale's country nor its language),
// the options of a new blank file propose the locale's language, and two
// OKs make books in that language. The examples hold what their names
// promise: the company books a chart of accounts whose balance sheet adds
// up, the household books accounts and categories.
#include "common/shellenv.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/messages/infomessages.h"
#include "base/messages/msgmgr.h"
#include "base/settings/cartelleprogramma.h"
#include "base/settings/impostazionibase.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/program/uibaseseams.h"
#include "ui/zel70.h"
#include "zelapp/accounting/contbase.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QtTest>

#include <functional>

namespace zt_nuovoinlingua {

using ZelTest::ShellEnv;
using ZelTestUi::whenModal;

// Makes the row of the list showing the text current, as a click does.
bool scegli(QWidget *dialog, const char *list, const QString &text)
{
    auto *view = dialog->findChild<QListView *>(QLatin1String(list));
    if (!view)
        return false;
    const QModelIndexList found =
        view->model()->match(view->model()->index(0, view->modelColumn()), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    view->setCurrentIndex(found.first());
    return true;
}

void ok(QWidget *dialog)
{
    if (auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
        if (QPushButton *button = box->button(QDialogButtonBox::Ok)) {
            button->click();
            return;
        }
    if (auto *d = qobject_cast<QDialog *>(dialog))
        d->accept();
}

// What File > New showed and made.
struct Nuovo
{
    QString country;
    QString language; // of the options of a blank file; empty for an example
    ZelCartella *document = nullptr;
};

// The balance of the group of the table, or of the account.
QString saldo(ZDTabDati *table, qint32 keyNcd, const QString &key)
{
    for (qint64 row = 0; row < table->count(); ++row) {
        QString text;
        table->CampoDatiGet(row, keyNcd, text);
        if (text == key) {
            QString balance;
            table->CampoDatiGet(row, 1025, balance);
            return balance;
        }
    }
    return QStringLiteral("(none)");
}

// Rows of the table with a value in the column.
int righeCon(ZDTabDati *table, qint32 ncd)
{
    int count = 0;
    for (qint64 row = 0; row < table->count(); ++row) {
        QString text;
        if (table->CampoDatiGet(row, ncd, text) && !text.isEmpty())
            ++count;
    }
    return count;
}

class TestNuovoInLingua : public QObject
{
    Q_OBJECT
    ShellEnv m_env;

    // File > New in the window: the group and file type chosen, the
    // example (or the blank file) chosen, OK, then OK in the options of a
    // blank file and in the properties of the new books (where edit, when
    // given, types into the properties of books made from an example).
    Nuovo nuovo(zel70 &w, const QString &group, const QString &type, const QString &example,
                const std::function<void(QWidget *)> &edit = {})
    {
        Nuovo made;
        whenModal([&made, group, type, example, edit](QWidget *create) {
            if (auto *box = create->findChild<QComboBox *>(QStringLiteral("comboBoxNazioni")))
                made.country = box->currentText();
            if (!scegli(create, "listViewGruppi", group) || !scegli(create, "listViewApp", type)
                || !scegli(create, "listViewEsempi", example)) {
                qobject_cast<QDialog *>(create)->reject();
                return;
            }
            const bool blank = example.startsWith(QLatin1String("New blank file"));
            ok(create);
            whenModal([&made, blank, edit](QWidget *next) {
                if (!blank) {
                    if (edit)
                        edit(next);
                    ok(next); // the properties of the books
                    return;
                }
                if (auto *box = next->findChild<QComboBox *>(QStringLiteral("comboBoxLingua")))
                    made.language = box->currentText();
                ok(next);
                whenModal([](QWidget *properties) { ok(properties); }, next);
            }, create);
        });
        QAction *action = w.findAction(QStringLiteral("&New..."));
        if (!action)
            return made;
        action->trigger();
        if (ZelDataWindow *window = w.windowManager()->currentZelWindow())
            made.document = window->GetZelCartella();
        return made;
    }

private slots:
    void initTestCase()
    {
        // The program's own examples and language modules, beside the
        // programs of the build.
        CartelleProgramma::SetResourceFolder(QStringLiteral(ZEL_TEST_BIN_DIR));
        m_env.up();
        UiBaseSeams::Install();
    }
    void cleanupTestCase()
    {
        UiBaseSeams::Uninstall();
        m_env.down();
        CartelleProgramma::SetResourceFolder(QString());
    }
    void init()
    {
        // A first File > New: no country chosen before.
        ToolMgr::impostazioniBase->countryExamples.clear();
    }
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void blankBooksInTheLocalesLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("booksLanguage");

        QTest::newRow("en_US") << "en_US" << "International (English)" << "English" << int(QLocale::English);
        QTest::newRow("en_GB") << "en_GB" << "International (English)" << "English" << int(QLocale::English);
        QTest::newRow("C") << "C" << "International (English)" << "English" << int(QLocale::English);
        // Neither the country nor the language in the catalogue.
        QTest::newRow("ja_JP") << "ja_JP" << "International (English)" << "English" << int(QLocale::English);
        QTest::newRow("de_DE") << "de_DE" << "Germany / Austria" << "Deutsch (German)" << int(QLocale::German);
        QTest::newRow("de_CH") << "de_CH" << "Switzerland" << "Deutsch (German)" << int(QLocale::German);
        // A country of several languages: the person's own.
        QTest::newRow("it_CH") << "it_CH" << "Switzerland" << "Italiano (Italian)" << int(QLocale::Italian);
        QTest::newRow("fr_CH") << "fr_CH" << "Switzerland" << QString::fromUtf8("Français (French)")
                               << int(QLocale::French);
    }

    void blankBooksInTheLocalesLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, country);
        QFETCH(QString, language);
        QFETCH(int, booksLanguage);
        QLocale::setDefault(locale == QLatin1String("C") ? QLocale::c() : QLocale(locale));

        zel70 w;
        w.createUi();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const Nuovo made = nuovo(w, QStringLiteral("Double-entry accounting"), QStringLiteral("Double-entry"),
                                 QStringLiteral("New blank file (without data, without chart of accounts)"));
        QCOMPARE(made.country, country);
        QCOMPARE(made.language, language);
        QVERIFY(made.document);
        QCOMPARE(int(made.document->GetDatiBase().LangCreation().language()), booksLanguage);
        QCOMPARE(int(made.document->GetDatiBase().LangCurrent().language()), booksLanguage);
        // The choice is the next File > New's proposal.
        QCOMPARE(ToolMgr::impostazioniBase->countryExamples.isEmpty(), false);
        made.document->SetModified(false);
        w.close();
    }

    void examplesHoldWhatTheirNamesPromise_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("example");
        // The locale, and the country it proposes, that offer the example.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("country");

        QTest::newRow("company books") << "Double-entry accounting" << "Double-entry"
                                       << "Company books (double-entry)" << "en_US" << "International (English)";
        QTest::newRow("company books with VAT")
            << "Double-entry accounting" << "Double-entry with VAT/Sales tax" << "Company books with VAT (double-entry)"
            << "de_CH" << "Switzerland";
        // Its chart is in English: an English locale is offered it too.
        QTest::newRow("company books with VAT, in English")
            << "Double-entry accounting" << "Double-entry with VAT/Sales tax" << "Company books with VAT (double-entry)"
            << "en_US" << "International (English)";
        QTest::newRow("household") << "Income & Expense accounting" << "Income & Expense accounting"
                                   << "Household income and expenses" << "en_US" << "International (English)";
    }

    void examplesHoldWhatTheirNamesPromise()
    {
        QFETCH(QString, group);
        QFETCH(QString, type);
        QFETCH(QString, example);
        QFETCH(QString, locale);
        QFETCH(QString, country);
        QLocale::setDefault(QLocale(locale));

        zel70 w;
        w.createUi();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const Nuovo made = nuovo(w, group, type, example);
        QCOMPARE(made.country, country);
        ZelCartella *doc = made.document;
        QVERIFY(doc);
        ZDTabDati *accounts = doc->GetTabDati(100);
        QVERIFY(accounts);
        // Accounts and the groups that total them.
        QVERIFY2(righeCon(accounts, 1011) >= 2, qPrintable(QString::number(righeCon(accounts, 1011))));
        QVERIFY(righeCon(accounts, 1010) >= 1);

        // Checked again from the start, the books report nothing.
        MsgMgr *msg = ToolMgr::msgMgr;
        msg->ClearList(true);
        QVERIFY(doc->GetZelAction());
        doc->GetZelAction()->RicalcolaTutto();
        QStringList reported;
        for (quint64 id : msg->GetListaMessaggi(doc))
            reported << msg->GetMessaggio(id).FormattaMessaggio(false, false);
        QCOMPARE(reported, QStringList());

        if (example.startsWith(QLatin1String("Company"))) {
            // The balance sheet adds up: the assets equal the liabilities
            // and equity, and the difference is nothing.
            const QString assets = saldo(accounts, 1010, QStringLiteral("1"));
            const QString liabilities = saldo(accounts, 1010, QStringLiteral("2"));
            QVERIFY2(!assets.isEmpty() && assets != QLatin1String("(none)"), qPrintable(assets));
            QCOMPARE(liabilities, QLatin1Char('-') + assets);
            QCOMPARE(saldo(accounts, 1010, QStringLiteral("00")), QString());
            // Every account has its class and its group.
            for (qint64 row = 0; row < accounts->count(); ++row) {
                QString account, bclass, gr;
                accounts->CampoDatiGet(row, 1011, account);
                accounts->CampoDatiGet(row, 1013, bclass);
                accounts->CampoDatiGet(row, 1014, gr);
                if (!account.isEmpty())
                    QVERIFY2(!bclass.isEmpty() && !gr.isEmpty(), qPrintable(account));
            }
            if (example.contains(QLatin1String("VAT"))) {
                // VAT codes of sales and purchases, booked to an account of the chart.
                ZDTabDati *codes = doc->GetTabDati(110);
                QVERIFY(codes);
                QVERIFY2(codes->count() >= 2, qPrintable(QString::number(codes->count())));
            }
        } else {
            ZDTabDati *categories = doc->GetTabDati(101);
            QVERIFY(categories);
            QVERIFY2(righeCon(categories, 1011) >= 2, qPrintable(QString::number(righeCon(categories, 1011))));
            QVERIFY(righeCon(categories, 1010) >= 1);
        }
        doc->SetModified(false);
        w.close();
    }

    // Books just made from an example, their properties accepted as they
    // are shown, ask for no recheck of the accounting: the info line of
    // their window says nothing of it, and neither do the books. A VAT
    // rounding the person types into the properties still asks for one.
    void newBooksAskForARecheckOnlyAfterAChange_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("rounding"); // typed; empty: as shown
        QTest::addColumn<bool>("recheck");

        QTest::newRow("company books") << "Double-entry accounting" << "Double-entry"
                                       << "Company books (double-entry)" << QString() << false;
        QTest::newRow("company books with VAT")
            << "Double-entry accounting" << "Double-entry with VAT/Sales tax" << "Company books with VAT (double-entry)"
            << QString() << false;
        QTest::newRow("household") << "Income & Expense accounting" << "Income & Expense accounting"
                                   << "Household income and expenses" << QString() << false;
        QTest::newRow("company books with VAT, a VAT rounding typed")
            << "Double-entry accounting" << "Double-entry with VAT/Sales tax" << "Company books with VAT (double-entry)"
            << "0.05" << true;
    }

    void newBooksAskForARecheckOnlyAfterAChange()
    {
        QFETCH(QString, group);
        QFETCH(QString, type);
        QFETCH(QString, example);
        QFETCH(QString, rounding);
        QFETCH(bool, recheck);
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));

        zel70 w;
        w.createUi();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        bool typed = false;
        std::function<void(QWidget *)> edit;
        if (!rounding.isEmpty())
            edit = [&typed, rounding](QWidget *properties) {
                if (auto *field = properties->findChild<QLineEdit *>(QStringLiteral("vatRoundingLineEdit"))) {
                    field->setText(rounding);
                    typed = true;
                }
            };
        const Nuovo made = nuovo(w, group, type, example, edit);
        QCOMPARE(typed, !rounding.isEmpty());
        ZelCartella *doc = made.document;
        QVERIFY(doc);
        auto *books = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(books);
        QCOMPARE(books->GetDatiBaseConta().DeveRicalcolareTutto, recheck);

        // The info line of the window, at the first cell of its table.
        ZelDataWindow *window = w.windowManager()->currentZelWindow();
        QVERIFY(window);
        auto *view = window->findChild<QTableView *>();
        QVERIFY(view && view->model() && view->model()->rowCount() > 0);
        view->setCurrentIndex(view->model()->index(0, 0));
        InfoMessages info;
        window->RecuperaInfo(info);
        QStringList asked;
        for (const InfoMessage *m : info.GetMessages())
            if (m->text.startsWith(QLatin1String("Due to some changes it's necessary to recheck the accounting")))
                asked << m->text;
        QCOMPARE(asked, recheck ? QStringList{"Due to some changes it's necessary to recheck the accounting "
                                              "(Ctrl+Shift+9)"}
                                : QStringList());
        doc->SetModified(false);
        w.close();
    }
};

} // namespace zt_nuovoinlingua

using zt_nuovoinlingua::TestNuovoInLingua;
ZEL_TEST(TestNuovoInLingua)
#include "tst_nuovoinlingua.moc"
