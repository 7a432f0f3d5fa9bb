// The window meant for the Flex type: its one application menu "P&1" with
// two commands that change nothing (one on Ctrl+9), and its help topic.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "ui/zelapp/rubrica/flexbasewindow.h"
#include "zelapp/rubrica/flex.h"

#include <QAction>
#include <QMenu>
#include <QtTest/QtTest>

#include <memory>

namespace zt_flexbasewindow {

// Help requests are collected here, so the test can compare topics without anything being opened.
class FinestraProva : public FlexBaseWindow
{
public:
    using FlexBaseWindow::FlexBaseWindow;
    // The base method is not called, which keeps help from being shown during the run.
    void MostraAiuto(const QString &topic) override { aiuti << topic; }
    QStringList aiuti;
};

class TestFlexBaseWindow : public QObject
{
    Q_OBJECT

private slots:
    // If the start fails, QTest skips the test functions, so they can rely on a running
    // application.
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    // The document is built by hand and not through the document manager. The Flex object gets its
    // type and is attached before CreateAllDataUnits(), after which the table can be fetched. The
    // reference is added before the window exists and removed after the inner block has destroyed
    // it, and only then is the document deleted.
    void menuCommandsAndHelp()
    {
        OpzioniCreaCartella options(CartellaAppDes(400, 300, 100));
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        auto *doc = new ZelCartella(options);
        auto *flex = new Flex(doc, options);
        flex->SetTipoRubrica(ZelRubrica::TIPO_INDIRIZZI);
        doc->SetZelAction(flex);
        QVERIFY(doc->CreateAllDataUnits());
        doc->ReferenceAdd();
        {
            FinestraProva w(doc);
            QCOMPARE(w.GetFlex(), flex);
            ZDTabDati *table = doc->GetTabDati(ZelRubrica::TABELLA);
            QVERIFY(w.ShowZelDataUnit(table));
            const QList<QMenu *> menus = w.GetApplicationMenus();
            QCOMPARE(menus.size(), 1);
            QCOMPARE(menus.first()->title(), QStringLiteral("P&1"));
            // Compares the action pointers themselves, which fixes both their number and their
            // order in the menu.
            QCOMPARE(menus.first()->actions(),
                     (QList<QAction *>{w.GetActionRicalcolaFormula(), w.GetActionRicalcolaMovimenti()}));
            QCOMPARE(w.GetActionRicalcolaFormula()->text(), QStringLiteral("Recalculate Formula (F9)"));
            QCOMPARE(w.GetActionRicalcolaFormula()->shortcut(), QKeySequence(QStringLiteral("Ctrl+9")));
            QCOMPARE(w.GetActionRicalcolaMovimenti()->text(), QStringLiteral("Recalculate Movimenti"));
            QVERIFY(w.GetActionRicalcolaMovimenti()->shortcut().isEmpty());
            // The state is taken just before the commands and compared afterwards, so the test
            // does not depend on whether building the document had already marked it as modified.
            const bool modified = doc->IsModified();
            const qint64 rows = table->count();
            w.GetActionRicalcolaFormula()->trigger();
            w.GetActionRicalcolaMovimenti()->trigger();
            QCOMPARE(doc->IsModified(), modified);
            QCOMPARE(table->count(), rows);
            w.OpenHelp();
            // The expected topic is put together from the table's XML name, so it follows that
            // name if it changes.
            QCOMPARE(w.aiuti, QStringList{QStringLiteral("payroll::") + table->GetNameXML()});
        }
        doc->ReferenceRemove();
        delete doc;
    }

private:
    AvvioDocumenti m_avvio;
};

} // namespace zt_flexbasewindow

using zt_flexbasewindow::TestFlexBaseWindow;
ZEL_TEST(TestFlexBaseWindow)
#include "tst_flexbasewindow.moc"
