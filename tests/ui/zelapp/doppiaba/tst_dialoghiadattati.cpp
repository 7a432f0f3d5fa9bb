// The settings dialogs of the example books fit their content at their own
// default size: every tab of a tab bar shows without scroll buttons, every
// field is wide enough for some characters, and the labels read as the
// program words them. The books are made by the program's own tools.
#include "common/avviodocumenti.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "ui/accsettings/dlgbloccaregistrazioni.h"
#include "ui/reportpages/tabdoppiabasestampasezionijc.h"
#include "ui/zelapp/doppiaba/dlgdoppiabasestampa_2jc.h"
#include "ui/zelapp/doppiaba/doppiabasestampa2jccreatordlg.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/datibaseconta.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

using namespace ZelTestUi;

namespace zt_dialoghiadattati {

// The least width of a usable field: ten digits of its font.
int larghezzaUtile(const QWidget *field)
{
    return field->fontMetrics().horizontalAdvance(QStringLiteral("0000000000"));
}

// What does not fit on the pages of the dialog's tab widget, each page
// made current in turn: tabs that need scrolling, fields too narrow.
QStringList nonAdattati(QDialog *dialog)
{
    QStringList faults;
    auto *tabs = dialog->findChild<QTabWidget *>();
    if (!tabs)
        return QStringList{QStringLiteral("no tab widget")};
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        const QTabBar *bar = tabs->tabBar();
        const QRect tab = bar->tabRect(i);
        // A dialog grows no wider than the screen, its frame included:
        // there (the offscreen screen is 800 px wide) the tabs may scroll.
        const bool screenWide = dialog->frameGeometry().width() >= dialog->screen()->availableGeometry().width();
        if (!screenWide && (bar->sizeHint().width() > bar->width() || tab.left() < 0 || tab.right() >= bar->width()))
            faults << QStringLiteral("tab \"%1\" outside the tab bar (%2 of %3 px)")
                          .arg(tabs->tabText(i))
                          .arg(bar->sizeHint().width())
                          .arg(bar->width());
        QList<QWidget *> fields;
        for (QLineEdit *e : tabs->widget(i)->findChildren<QLineEdit *>())
            fields << e;
        for (QComboBox *c : tabs->widget(i)->findChildren<QComboBox *>())
            fields << c;
        for (QWidget *field : fields)
            if (field->isVisible() && field->width() < larghezzaUtile(field)
                && !qobject_cast<QComboBox *>(field->parentWidget()))
                faults << QStringLiteral("%1 on \"%2\": %3 px").arg(field->objectName(), tabs->tabText(i)).arg(field->width());
    }
    return faults;
}

// The text of the label whose buddy is the field, empty when none.
QString etichettaDi(const QWidget *dialog, const QWidget *field)
{
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        if (label->buddy() == field)
            return label->text();
    return QString();
}

class TestDialoghiAdattati : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    QTemporaryDir m_dir;

    ZelCartella *libri(const QString &kind)
    {
        const QString file = LibriEsempio(kind)
                                 .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                                 .contiEsempio()
                                 .registrazioniEsempio()
                                 .fileConProgrammi(m_dir.path(), QString::fromLatin1(QTest::currentTestFunction())
                                                                      + QString::fromLatin1(QTest::currentDataTag())
                                                                      + QStringLiteral(".ac2"));
        return file.isEmpty() ? nullptr : m_avvio.apri(file);
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void propertiesFitAtDefaultSize_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("currency");
        QTest::newRow("100.100") << "100.100" << false << "";
        QTest::newRow("100.100 locked") << "100.100" << true << "";
        QTest::newRow("100.110") << "100.110" << false << "";
        QTest::newRow("100.120") << "100.120" << false << "USD";
        QTest::newRow("100.130") << "100.130" << false << "USD";
        QTest::newRow("100.130 locked") << "100.130" << true << "USD";
    }
    void propertiesFitAtDefaultSize()
    {
        QFETCH(QString, kind);
        QFETCH(bool, locked);
        QFETCH(QString, currency);
        ZelCartella *doc = libri(kind);
        QVERIFY(doc);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        if (locked)
            conta->GetDatiBaseConta().BloccoRegistrazioni_ActualDate = CStringW(QStringLiteral("20260131"));
        DoppiaBaseWindow window(doc);
        QStringList faults;
        QString label, shown;
        bool visible = false, enabled = false;
        whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<QDialog *>(w);
            QVERIFY(dialog);
            auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("basicCurrencyComboBox"));
            QVERIFY(combo);
            visible = combo->isVisible();
            enabled = combo->isEnabled();
            shown = combo->currentText();
            label = etichettaDi(dialog, combo);
            faults = nonAdattati(dialog);
            dialog->reject();
        });
        window.ProprietaFileModifica();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(label, QStringLiteral("Basic c&urrency"));
        // The basic currency is in sight beside its label, and can be changed
        // only while no transaction is locked.
        QVERIFY(visible);
        QCOMPARE(enabled, !locked);
        QVERIFY2(shown.startsWith(currency), qPrintable(shown));
        m_avvio.rilascia(doc);
    }

    void statementRowsPageFitsAtDefaultSize()
    {
        ZelCartella *doc = libri(QStringLiteral("100.100"));
        QVERIFY(doc);
        auto *conta = dynamic_cast<ContDoppia *>(doc->GetZelAction());
        QVERIFY(conta);
        conta->RicalcolaTutto();
        IPreferiti list = conta->BilReportSezioniDoppiaJC_Preferiti();
        DoppiaBaseStampa2JCCreatorDlg creator(conta);
        QString name = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
        QString title;
        int altWidth = 0, altNeeded = 0, scroll = -1;
        QStringList cutRows;
        whenModal([&](QWidget *w) {
            auto *dlg = qobject_cast<DlgDoppiabaseStampa_2JC *>(w);
            QVERIFY(dlg);
            dlg->setCurrentTabWidget(dlg->tabSezioni);
            QApplication::processEvents();
            QTreeView *tree = dlg->tabSezioni->sectionListtreeView;
            QAbstractItemModel *model = tree->model();
            // The first account row of the first section.
            QModelIndex at = model->index(0, 0);
            while (model->rowCount(at) > 0)
                at = model->index(0, 0, at);
            tree->setCurrentIndex(at);
            QApplication::processEvents();
            title = dlg->tabSezioni->itemGroupBox->title();
            altWidth = dlg->tabSezioni->altTextLineEdit->width();
            altNeeded = larghezzaUtile(dlg->tabSezioni->altTextLineEdit);
            // Every shown row's text within the tree: no sideways scrolling.
            scroll = tree->horizontalScrollBar()->maximum();
            for (int r = 0; r < model->rowCount(); ++r) {
                const QModelIndex top = model->index(r, 0);
                const QRect rect = tree->visualRect(top);
                const int needed = tree->fontMetrics().horizontalAdvance(top.data().toString());
                if (rect.left() + needed > tree->viewport()->width())
                    cutRows << top.data().toString();
            }
            dlg->reject();
        });
        creator.ModificaPreferito(list, name, nullptr);
        // The group's title is worded as the program always had it: "Row:"
        // and the row's description.
        QCOMPARE(title, QStringLiteral("Row:1000 Cash"));
        QVERIFY2(altWidth >= altNeeded, qPrintable(QStringLiteral("%1 < %2").arg(altWidth).arg(altNeeded)));
        QCOMPARE(scroll, 0);
        QVERIFY2(cutRows.isEmpty(), qPrintable(cutRows.join(QLatin1Char('\n'))));
        m_avvio.rilascia(doc);
    }

    void lockDialogLabels()
    {
        DatiVerificaBlocco check;
        DlgBloccaRegistrazioni dialog(check, QStringLiteral("20260110"), false, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList labels;
        for (QLineEdit *field : {dialog.lastLockValidLineEdit, dialog.lastLockDateLineEdit,
                                 dialog.lastLockNumberLineEdit, dialog.lastLockHashLineEdit}) {
            labels << etichettaDi(&dialog, field);
            QVERIFY2(field->width() >= larghezzaUtile(field), qPrintable(field->objectName()));
        }
        // "Date of  lock" with its two blanks is the program's own wording.
        QCOMPARE(labels, (QStringList{"Lock valid", "Date of  lock", "Lock number", "Progressive Hash"}));
    }
};

} // namespace zt_dialoghiadattati

using zt_dialoghiadattati::TestDialoghiAdattati;
ZEL_TEST(TestDialoghiAdattati)
#include "tst_dialoghiadattati.moc"
