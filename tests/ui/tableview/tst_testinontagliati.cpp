// Nothing a table shows is cut: the example books of every kind, made by
// the program's own tools, are opened in the real table tab, and in every
// table and every view each header must fit its column in the lines of the
// header row, and each date and amount must fit its cell, measured with the
// fonts and the style the grid draws with.
#include "common/avviodocumenti.h"
#include "common/testitagliati.h"
#include "common/zeltest.h"

#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/settings/impostazionibase.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zelproxystyle.h"
#include "ui/widgets/zeltableview.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTemporaryDir>

#include <functional>

namespace zt_testinontagliati {

class TestTestiNonTagliati : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    QTemporaryDir m_dir;

    // A new book's table 103 in a real table tab filling the window, the
    // date column (1010) of its first view changed first; the column's
    // position in the view shown. Null when any step fails.
    TabDatiView *colonnaData(QWidget &window, const std::function<void(TipoColonna &)> &change, int &column)
    {
        column = -1;
        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("100.100"));
        ZDTabDati *table = doc ? doc->GetTabDati(103) : nullptr;
        if (!table)
            return nullptr;
        TipoVisteList views = table->GetVisteList();
        ColonnaList &base = views.viste[0];
        int at = -1;
        if (!base.NcdGetNCol(1010, at))
            return nullptr;
        change(base.colonne[at]);
        table->SetVisteList(views);
        window.resize(1000, 500);
        auto *tab = new TabDatiView(table, &window);
        tab->resize(window.size());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return nullptr;
        tab->ShowVista(base.nrVista);
        if (!tab->GetModel()->getVistaAttuale().NcdGetNCol(1010, column))
            return nullptr;
        return tab;
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanupTestCase()
    {
        m_avvio.rilascia();
        m_avvio.chiudi();
    }

    // The header split so that its widest line is the narrowest possible.
    void headerLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one line") << "Debit A/C" << 1 << QStringList{"Debit A/C"};
        QTest::newRow("two words") << "Debit A/C" << 2 << QStringList{"Debit", "A/C"};
        QTest::newRow("one word") << "Section" << 2 << QStringList{"Section"};
        QTest::newRow("balanced") << "Exchange rate difference USD" << 2
                                  << QStringList{"Exchange rate", "difference USD"};
        QTest::newRow("three lines") << "Calculated balance in basic currency" << 3
                                     << QStringList{"Calculated", "balance in", "basic currency"};
    }
    void headerLines()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFETCH(QStringList, expected);
        // A font whose every character has the same advance: the widths
        // are counts of characters.
        QFont font(QStringLiteral("Monospace"));
        font.setStyleHint(QFont::TypeWriter);
        const QFontMetrics fm(font);
        QVERIFY(fm.horizontalAdvance(QStringLiteral("iiii")) == fm.horizontalAdvance(QStringLiteral("MMMM")));
        QCOMPARE(zelRigheIntestazione(text, lines, fm), expected);
    }

    // A period column's header in a column wide enough for "Debit Per.
    // 1.Quart" but not for the whole text: it breaks between its text and
    // its period, never inside the period's name, as the word wrap alone
    // would ("Debit Per. 1.Quart" / "'26").
    void periodHeaderBreaksBeforeItsPeriod()
    {
        QWidget window;
        int column = -1;
        TabDatiView *tab = colonnaData(
            window,
            [](TipoColonna &c) {
                c.intestazione1 = QStringLiteral("Debit Per.");
                c.intestazione2 = QStringLiteral("1.Quart '26");
            },
            column);
        QVERIFY(tab);
        auto *header = qobject_cast<ZelHorizontalHeaderView *>(tab->GetTableView()->horizontalHeader());
        QVERIFY(header);
        const QString text = header->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(text, QStringLiteral("Debit Per. 1.Quart '26"));

        // The label drawn by the program's style, against the two ways the
        // lines could fall, each drawn by the platform's style.
        ZelProxyStyle style;
        QStyleOptionHeader opt;
        opt.initFrom(header);
        opt.section = column;
        opt.textAlignment = Qt::Alignment(int(Qt::AlignHCenter | Qt::AlignVCenter) | Qt::TextWordWrap);
        const int wide = opt.fontMetrics.horizontalAdvance(QStringLiteral("Debit Per. 1.Quart")) + 4;
        QVERIFY(opt.fontMetrics.horizontalAdvance(text) > wide);
        opt.rect = QRect(0, 0, wide, 3 * opt.fontMetrics.height());
        const auto draw = [&](const QStyle *s, const QString &label) {
            QImage image(opt.rect.size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(header->font());
            QStyleOptionHeader o(opt);
            o.text = label;
            s->drawControl(QStyle::CE_HeaderLabel, &o, &painter, header);
            return image;
        };
        const QImage drawn = draw(&style, text);
        QVERIFY(drawn == draw(style.baseStyle(), QStringLiteral("Debit Per.\n1.Quart '26")));
        QVERIFY(drawn != draw(style.baseStyle(), QStringLiteral("Debit Per. 1.Quart\n'26")));
        // The least width shows both lines whole.
        QVERIFY(header->larghezzaMinima(column)
                > QFontMetrics(header->font()).horizontalAdvance(QStringLiteral("1.Quart '26")));
    }

    // A width a person set with the mouse stands, even where it cuts the
    // header; the same width set by the program grows.
    void personsWidthKept_data()
    {
        QTest::addColumn<bool>("byPerson");
        QTest::newRow("program's width") << false;
        QTest::newRow("person's width") << true;
    }
    void personsWidthKept()
    {
        QFETCH(bool, byPerson);
        QWidget window;
        int column = -1;
        TabDatiView *tab = colonnaData(
            window,
            [byPerson](TipoColonna &c) {
                c.largUnit = 50;
                c.largPx = byPerson ? 19 : 0;
            },
            column);
        QVERIFY(tab);
        const int dpi = tab->GetTableView()->logicalDpiX();
        const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
        const qint64 zoom = settings && settings->zoom > 0 ? settings->zoom : 100;
        const int stored = int(((50LL * dpi) / 254 * zoom) / 100);
        const int shown = tab->GetTableView()->columnWidth(column);
        if (byPerson)
            QCOMPARE(shown, stored);
        else
            QVERIFY2(shown > stored && tagliati(*tab, QStringLiteral("grown")).isEmpty(), qPrintable(QString::number(shown)));
    }

    void everyTableAndView_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("examples");
        for (const char *kind : {"100.100", "100.110", "100.120", "100.130", "100.140", "100.150"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << true;
        for (const char *kind : {"110.100", "110.110", "130.100", "130.110", "100.200", "100.500"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << false;
    }
    void everyTableAndView()
    {
        QFETCH(QString, kind);
        QFETCH(bool, examples);
        LibriEsempio ricetta(kind);
        ricetta.periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
        if (examples)
            ricetta.contiEsempio().registrazioniEsempio();
        const QString file = ricetta.fileConProgrammi(m_dir.path(), kind + QStringLiteral(".ac2"));
        QVERIFY(!file.isEmpty());
        ZelCartella *doc = m_avvio.apri(file);
        QVERIFY(doc);
        QStringList cuts;
        int views = 0;
        for (int i = 0; i < doc->GetZelDataUnitCount(); ++i) {
            auto *table = qobject_cast<ZDTabDati *>(doc->GetZelDataUnitAt(i));
            if (!table || !table->IsVisible())
                continue;
            QWidget window;
            window.resize(1400, 700);
            auto *tab = new TabDatiView(table, &window);
            tab->resize(window.size());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const TipoVisteList &list = table->GetVisteList();
            for (int v = 0; v < list.count(); ++v) {
                tab->ShowVista(list.at(v).nrVista);
                QApplication::processEvents();
                cuts << tagliati(*tab, QStringLiteral("%1 %2 [%3]").arg(kind, table->GetNameXML(), list.at(v).nomeVista));
                ++views;
            }
        }
        QVERIFY(views > 0);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
        m_avvio.rilascia(doc);
    }
};

} // namespace zt_testinontagliati

using zt_testinontagliati::TestTestiNonTagliati;
ZEL_TEST(TestTestiNonTagliati)
#include "tst_testinontagliati.moc"
