// The headers of the tables of multi-currency books (basic currency USD) in
// the real main window: every header of every column of every table and
// view shows whole in the lines of the header row, as the books open and
// after their basic currency is set.
#include "common/finestraprincipale.h"
#include "common/libriesempio.h"
#include "common/shellenv.h"
#include "common/testitagliati.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/settings/impostazionibase.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/program/uibaseseams.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"
#include "ui/zel70.h"
#include "zelapp/accounting/contbase.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QtTest>

namespace zt_zel70intestazioni {

// What the shown view cuts of its headers, as the header view draws them:
// in the lines it breaks them into (a header with a second text on two
// lines), word-wrapped within the label rectangle of the section, in the
// header's font made bold (the current column's header is bold).
QStringList cutDrawnHeaders(TabDatiView &tab, const QString &where)
{
    QStringList cuts;
    ZelTableView *view = tab.GetTableView();
    auto *header = qobject_cast<ZelHorizontalHeaderView *>(view->horizontalHeader());
    QAbstractItemModel *model = view->model();
    if (!header || !model)
        return {where + QStringLiteral(": no header")};
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        const QString text = model->headerData(c, Qt::Horizontal).toString();
        const QString drawn = header->testoDisegnato(c, text);
        const QVariant fontValue = model->headerData(c, Qt::Horizontal, Qt::FontRole);
        const QFont font = fontValue.type() == QVariant::Font ? qvariant_cast<QFont>(fontValue) : header->font();
        const QString wrong = intestazioneNonEntra(header, model, c, header->sectionSize(c), drawn, font);
        if (!wrong.isEmpty())
            cuts << QStringLiteral("%1 header \"%2\": %3")
                        .arg(where, QString(drawn).replace(QLatin1Char('\n'), QLatin1Char('|')), wrong);
    }
    return cuts;
}

// What the tables of the window cut of their headers, in every view.
QStringList cutHeaders(ContaBaseWindow *window, const QString &kind)
{
    QStringList cuts;
    ZelCartella *doc = window->GetZelCartella();
    for (int i = 0; i < doc->GetZelDataUnitCount(); ++i) {
        auto *table = qobject_cast<ZDTabDati *>(doc->GetZelDataUnitAt(i));
        if (!table || !table->IsVisible())
            continue;
        window->ShowZelDataUnit(int(table->GetTipoDataUnit()));
        QApplication::processEvents();
        TabDatiView *tab = window->CurrentZelDataView();
        if (!tab || tab->GetTabDati() != table) {
            cuts << QStringLiteral("%1 %2: not shown").arg(kind, table->GetNameXML());
            continue;
        }
        // First as the table shows when its tab is chosen, then in each view.
        cuts << cutDrawnHeaders(*tab, QStringLiteral("%1 %2 as shown").arg(kind, table->GetNameXML()));
        const TipoVisteList &views = table->GetVisteList();
        for (int v = 0; v < views.count(); ++v) {
            tab->ShowVista(views.at(v).nrVista);
            QApplication::processEvents();
            cuts << cutDrawnHeaders(*tab, QStringLiteral("%1 %2 [%3]").arg(kind, table->GetNameXML(), views.at(v).nomeVista));
        }
        tab->ShowVista(views.at(0).nrVista);
    }
    return cuts;
}

// Sets the basic currency in the file's properties, as a person does.
bool setCurrency(ContaBaseWindow *window, const QString &currency)
{
    bool set = false;
    ZelTestUi::whenModal([&](QWidget *modal) {
        auto *combo = modal->findChild<QComboBox *>(QStringLiteral("basicCurrencyComboBox"));
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        if (combo && buttons && buttons->button(QDialogButtonBox::Ok)) {
            combo->setEditText(currency);
            buttons->button(QDialogButtonBox::Ok)->click();
            set = true;
        } else {
            static_cast<QDialog *>(modal)->reject();
        }
    });
    window->ProprietaFileModifica();
    return set;
}

// The books at the path opened in the main window: their window, null if
// they do not open.
ContaBaseWindow *openBooks(zel70 &w, const QString &path)
{
    return w.open(path) ? qobject_cast<ContaBaseWindow *>(w.windowManager()->currentZelWindow()) : nullptr;
}

class TestZel70Intestazioni : public QObject
{
    Q_OBJECT
    ZelTest::ShellEnvConCartella m_env;

private slots:
    void initTestCase()
    {
        m_env.up();
        // The program's style and seams, as the program starts with them.
        UiBaseSeams::Install();
    }
    void cleanupTestCase()
    {
        UiBaseSeams::Uninstall();
        m_env.down();
    }

    void headersWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("examples");
        QTest::addColumn<int>("zoom");
        for (const char *kind : {"100.120", "100.130"}) {
            for (int zoom : {100, 80, 150, 200}) {
                const QByteArray at = " at " + QByteArray::number(zoom) + "%";
                QTest::newRow(kind + at) << QString::fromLatin1(kind) << true << zoom;
                QTest::newRow(QByteArray(kind) + " empty" + at) << QString::fromLatin1(kind) << false << zoom;
            }
        }
    }
    void headersWhole()
    {
        QFETCH(QString, kind);
        QFETCH(bool, examples);
        QFETCH(int, zoom);
        ToolMgr::impostazioniBase->zoom = zoom;
        LibriEsempio recipe(kind);
        recipe.periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
        if (examples)
            recipe.contiEsempio().registrazioniEsempio();
        const QString file = recipe.fileConProgrammi(
            m_env.dir.path(), kind + (examples ? QStringLiteral(".ac2") : QStringLiteral("-empty.ac2")));
        QVERIFY(!file.isEmpty());
        zel70 w;
        QVERIFY(ZelTest::mostraFinestraPrincipale(w, QSize(1200, 700)));
        ContaBaseWindow *window = openBooks(w, file);
        QVERIFY(window);
        // The table the books open on, as it first shows.
        QStringList cuts;
        if (TabDatiView *first = window->CurrentZelDataView())
            cuts << cutDrawnHeaders(*first, kind + QStringLiteral(" as opened"));
        cuts << cutHeaders(window, kind);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
        window->GetZelCartella()->SetModified(false);
        w.windowManager()->closeAllZelWindows();
    }

    // The basic currency set in the file's properties: the headers of the
    // amounts in it take a second line ("Amount" becomes "Amount USD", as
    // in new books whose currency is set after they are made), and the
    // header row grows for it; without a currency they are one line again.
    void headersWholeAfterTheCurrencyIsSet_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("100.120") << "100.120";
        QTest::newRow("100.130") << "100.130";
    }
    void headersWholeAfterTheCurrencyIsSet()
    {
        QFETCH(QString, kind);
        ToolMgr::impostazioniBase->zoom = 100;
        const QString file = LibriEsempio(kind)
                                 .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                                 .fileConProgrammi(m_env.dir.path(), kind + QStringLiteral("-currency.ac2"));
        QVERIFY(!file.isEmpty());
        zel70 w;
        QVERIFY(ZelTest::mostraFinestraPrincipale(w, QSize(1200, 700)));
        // Books without a basic currency, as new books are made.
        ContaBaseWindow *window = openBooks(w, file);
        QVERIFY(window);
        QVERIFY(setCurrency(window, QString()));
        QVERIFY(window->GetZelCartella()->SalvaInFile(file, false, false));
        w.windowManager()->closeAllZelWindows();
        window = openBooks(w, file);
        QVERIFY(window);
        window->ShowZelDataUnit(int(ContBase::TAB_MOVIMENTI));
        QApplication::processEvents();
        for (const QString &currency : {QStringLiteral("USD"), QString(), QStringLiteral("EUR")}) {
            QVERIFY(setCurrency(window, currency));
            QApplication::processEvents();
            TabDatiView *tab = window->CurrentZelDataView();
            QVERIFY(tab);
            const QString where = kind + QStringLiteral(" with \"") + currency + QLatin1Char('"');
            const QStringList cuts = cutDrawnHeaders(*tab, where);
            QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
            if (!currency.isEmpty()) {
                // The currency shows in the headers of the amounts.
                bool named = false;
                for (int c = 0; c < tab->GetModel()->columnCount(); ++c)
                    named = named || tab->GetModel()->headerData(c, Qt::Horizontal).toString().endsWith(QLatin1Char(' ') + currency);
                QVERIFY2(named, qPrintable(where + QStringLiteral(": no header names the currency")));
            }
        }
        window->GetZelCartella()->SetModified(false);
        w.windowManager()->closeAllZelWindows();
    }

    // A header that takes a second line while its table shows, announced
    // as a change of the headers (as the account cards announce the
    // currency of their account): the header row grows for it.
    void headerRowGrowsForASecondLine()
    {
        ToolMgr::impostazioniBase->zoom = 100;
        const QString file = LibriEsempio(QStringLiteral("100.120"))
                                 .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                                 .fileConProgrammi(m_env.dir.path(), QStringLiteral("second-line.ac2"));
        QVERIFY(!file.isEmpty());
        zel70 w;
        QVERIFY(ZelTest::mostraFinestraPrincipale(w, QSize(1200, 700)));
        ContaBaseWindow *window = openBooks(w, file);
        QVERIFY(window);
        window->ShowZelDataUnit(int(ContBase::TAB_MOVIMENTI));
        QApplication::processEvents();
        TabDatiView *tab = window->CurrentZelDataView();
        QVERIFY(tab);
        ZDTabDati *table = tab->GetTabDati();
        const ColonnaList &columns = table->GetVisteList().ColonnaListGet(0);
        // Every header on one line first, then the first one shown on two.
        for (int c = 0; c < columns.count(); ++c)
            table->VisteList().SetColonnaIntestazione2(columns.at(c).nrCampoDati, QString());
        table->NotifyViewResetTable();
        QHeaderView *header = tab->GetTableView()->horizontalHeader();
        // The header row takes the height of one line again.
        QApplication::processEvents();
        QCOMPARE(header->height(), header->sizeHint().height());
        const int oneLine = header->height();
        int shown = 0;
        while (shown < columns.count() && tab->GetTableView()->isColumnHidden(shown))
            ++shown;
        QVERIFY(shown < columns.count());
        table->VisteList().SetColonnaIntestazione2(
            tab->GetModel()->retrieveColonna(shown).nrCampoDati, QStringLiteral("USD"));
        table->NotifyViewHeaderDataChanged(Qt::Horizontal, 0, columns.count());
        QApplication::processEvents();
        const QStringList cuts = cutDrawnHeaders(*tab, QStringLiteral("second line"));
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
        QVERIFY2(header->height() > oneLine, qPrintable(QStringLiteral("%1 <= %2").arg(header->height()).arg(oneLine)));
        window->GetZelCartella()->SetModified(false);
        w.windowManager()->closeAllZelWindows();
    }
};

} // namespace zt_zel70intestazioni

using zt_zel70intestazioni::TestZel70Intestazioni;
ZEL_TEST(TestZel70Intestazioni)
#include "tst_zel70intestazioni.moc"
