// Zelmar.Ui as a filter sees it once the windows have installed it: the
// message, question and text boxes, the input dialogs with their defaults,
// the period dialog, the designer forms and the QML viewer with the checks
// of their names, and the file dialog of openDocument. Scripts run through
// ScriptFilter::Esegui; the dialogs are answered when they are up.
#include "common/scriptpackage.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/messages/msgmgr.h"
#include "system/cstart.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/filtri/dlgqmlviewer.h"
#include "ui/filtri/dlgselectperiod.h"
#include "ui/filtri/scriptui.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "zelapp/filtri/scriptfilter.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_scriptui {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// The body of exec(s) run in folder; the output, or "error: " and the
// filter's message.
QString run(const QString &body, const QString &folder = QStringLiteral("."))
{
    ScriptFilter f(QStringLiteral("function exec(s) {\n%1\n}").arg(body), folder);
    FilterContext c(QString(), nullptr, QString(), -1, QString());
    if (!f.Esegui(c))
        return QStringLiteral("error: ") + f.GetErrorMsg();
    return c.outData;
}

// Answers the next modal dialog of type T with the action.
template <typename T>
void answer(std::function<void(T *)> action)
{
    ZelTestUi::whenModal([action](QWidget *modal) {
        T *dialog = qobject_cast<T *>(modal);
        QVERIFY2(dialog, modal->metaObject()->className());
        action(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

const char kForm[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QDialog" name="Form">
  <property name="windowTitle"><string>Script form</string></property>
  <layout class="QVBoxLayout" name="layout">
   <item><widget class="QLineEdit" name="nameEdit"/></item>
  </layout>
 </widget>
</ui>
)";

class TestScriptUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        if (!ToolMgr::msgMgr) {
            ToolMgr::msgMgr = new MsgMgr;
            ToolMgr::msgMgr->SetTestMode(true);
        }
        if (!ToolMgr::waitTool)
            ToolMgr::waitTool = new WaitTool;
        ScriptObjects::ScriptUi::Install();
    }
    void cleanupTestCase() { ScriptObjects::ScriptUi::Uninstall(); }

    void intInput_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("expected");
        QTest::newRow("confirmed") << true << "number 42";
        QTest::newRow("cancelled") << false << "undefined undefined";
    }
    // Only a title and a label: 0 within the symmetric bounds, step 1.
    void intInput()
    {
        QFETCH(bool, confirm);
        answer<QInputDialog>([confirm](QInputDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Count"));
            QCOMPARE(d->labelText(), QStringLiteral("How many?"));
            QCOMPARE(d->inputMode(), QInputDialog::IntInput);
            QCOMPARE(d->intValue(), 0);
            QCOMPARE(d->intMinimum(), -2147483647);
            QCOMPARE(d->intMaximum(), 2147483647);
            QCOMPARE(d->intStep(), 1);
            QCOMPARE(d->windowFlags() & ~Qt::WindowType_Mask, Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
            d->setIntValue(42);
            if (confirm)
                d->accept();
        });
        QTEST(run("var n = Zelmar.Ui.getInt('Count', 'How many?'); return typeof n + ' ' + n;"), "expected");
    }

    void doubleInput()
    {
        answer<QInputDialog>([](QInputDialog *d) {
            QCOMPARE(d->inputMode(), QInputDialog::DoubleInput);
            QCOMPARE(d->doubleValue(), 0.0);
            QCOMPARE(d->doubleMinimum(), -2147483647.0);
            QCOMPARE(d->doubleMaximum(), 2147483647.0);
            QCOMPARE(d->doubleDecimals(), 2);
            d->setDoubleValue(12.5);
            d->accept();
        });
        QCOMPARE(run("return Zelmar.Ui.getDouble('Amount', 'Value');"), QStringLiteral("12.5"));
    }

    // Three arguments: the first item chosen, no typing.
    void itemInput()
    {
        answer<QInputDialog>([](QInputDialog *d) {
            QCOMPARE(d->comboBoxItems(), QStringList({"alpha", "beta"}));
            QCOMPARE(d->textValue(), QStringLiteral("alpha"));
            QVERIFY(!d->isComboBoxEditable());
            d->accept();
        });
        QCOMPARE(run("return Zelmar.Ui.getItem('Pick', 'One', ['alpha', 'beta']);"), QStringLiteral("alpha"));
    }

    // The items of a choice are counted before the engine goes through
    // them and before the dialog opens: more than the bound of elements,
    // or texts longer than the bound of texts together, are refused as a
    // built-in's call is, and no dialog shows them.
    void itemsCountedBeforeTheDialog_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a million and one items")
            << "var a = []; a.length = 1048577; a[0] = 'x';"
            << "RangeError: Ui.getItem would go through more than 1048576 elements";
        QTest::newRow("items of millions of characters")
            << "var s = 'x'; for (var i = 0; i < 22; i++) s += s; var a = [s, 'y', s];"
            << "RangeError: Ui.getItem would make a text longer than 8388608 characters";
    }
    void itemsCountedBeforeTheDialog()
    {
        QFETCH(QString, items);
        QFETCH(QString, refusal);
        bool shown = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&shown] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                shown = true;
                dialog->reject();
            }
        });
        watch.start(0);
        const QString got = run(items + QStringLiteral(" try { return String(Zelmar.Ui.getItem('Pick', 'One', a)); } "
                                                       "catch (e) { return String(e); }"));
        watch.stop();
        QVERIFY(!shown);
        QCOMPARE(got, refusal);
    }

    void textInput()
    {
        answer<QInputDialog>([](QInputDialog *d) {
            QCOMPARE(d->inputMode(), QInputDialog::TextInput);
            QCOMPARE(d->textEchoMode(), QLineEdit::Normal);
            QCOMPARE(d->textValue(), QStringLiteral("start"));
            QVERIFY(d->width() >= 400);
            d->setTextValue(QStringLiteral("typed"));
            d->accept();
        });
        QCOMPARE(run("return Zelmar.Ui.getText('Name', 'Your name', 'start');"), QStringLiteral("typed"));
        answer<QInputDialog>([](QInputDialog *) {});
        QCOMPARE(run("return String(Zelmar.Ui.getText('Name', 'Your name'));"), QStringLiteral("undefined"));
    }

    void question_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("expected");
        QTest::newRow("yes") << int(QMessageBox::Yes) << "true";
        QTest::newRow("no") << int(QMessageBox::No) << "false";
        QTest::newRow("closed") << int(QMessageBox::NoButton) << "false";
    }
    void question()
    {
        QFETCH(int, button);
        answer<QMessageBox>([button](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Go on"));
            QCOMPARE(box->text(), QStringLiteral("Import now?"));
            QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(box->defaultButton(), nullptr);
            if (button != QMessageBox::NoButton)
                box->button(QMessageBox::StandardButton(button))->click();
        });
        QTEST(run("return Zelmar.Ui.showQuestion('Go on', 'Import now?');"), "expected");
    }

    void information()
    {
        answer<QMessageBox>([](QMessageBox *box) {
            QCOMPARE(box->standardButtons(), QMessageBox::Ok);
            QCOMPARE(box->text(), QStringLiteral("Done"));
            box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(run("Zelmar.Ui.showInformation('Import', 'Done'); return 'after';"), QStringLiteral("after"));
    }

    void textViewer_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("title");
        QTest::newRow("HTML title") << "showText(t)" << "Report";
        QTest::newRow("given title wins") << "showText('Mine', t)" << "Mine";
    }
    void textViewer()
    {
        QFETCH(QString, call);
        QFETCH(QString, title);
        answer<DlgTextViewer>([title](DlgTextViewer *viewer) { QCOMPARE(viewer->windowTitle(), title); });
        QCOMPARE(run("var t = '<html><head><title>Report</title></head><body>x</body></html>'; Zelmar.Ui." + call
                     + "; return 'shown';"),
                 QStringLiteral("shown"));
    }

    void period_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole period") << "'2024-01-01', '2024-12-31'" << true
                                      << "2024-01-01 2024-12-31 false";
        QTest::newRow("stored and Date forms") << "'20240101', new Date(2024, 11, 31)" << true
                                               << "2024-01-01 2024-12-31 false";
        QTest::newRow("selection") << "'2024-01-01', '2024-12-31', '2024-03-01', '20240331', true" << true
                                   << "2024-03-01 2024-03-31 true";
        QTest::newRow("selection end open") << "'2024-01-01', '2024-12-31', '2024-03-01', undefined, true" << true
                                            << "2024-03-01 2024-12-31 true";
        QTest::newRow("number is no date") << "20240101, '2024-12-31'" << true << " 2024-12-31 false";
        QTest::newRow("cancelled") << "'2024-01-01', '2024-12-31'" << false << "undefined undefined undefined";
    }
    void period()
    {
        QFETCH(QString, arguments);
        QFETCH(bool, confirm);
        answer<ScriptObjects::DlgSelectPeriod>([confirm](ScriptObjects::DlgSelectPeriod *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Export period"));
            QCOMPARE(d->tab()->periodSelectionRadioButton->isChecked(), d->selectionChecked());
            if (QTest::currentDataTag() == QByteArray("whole period"))
                ZelTestUi::saveScreenshot(ZelTestUi::withTitleBar(d), QStringLiteral("scriptui_period.png"));
            if (confirm)
                d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            else
                d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        QTEST(run("var p = Zelmar.Ui.getPeriod('Export period', " + arguments
                  + "); return p.startDate + ' ' + p.endDate + ' ' + p.hasSelection;"),
              "expected");
    }

    // The user's choice of a specific period comes back as the selection.
    void periodChosen()
    {
        answer<ScriptObjects::DlgSelectPeriod>([](ScriptObjects::DlgSelectPeriod *d) {
            d->tab()->periodSelectionRadioButton->setChecked(true);
            d->tab()->selector()->SetStartDate(QStringLiteral("20240201"));
            d->tab()->selector()->SetEndDate(QStringLiteral("20240229"));
            d->accept();
        });
        QCOMPARE(run("var p = Zelmar.Ui.getPeriod('P', '2024-01-01', '2024-12-31'); return p.startDate + ' ' + "
                     "p.endDate + ' ' + p.hasSelection;"),
                 QStringLiteral("2024-02-01 2024-02-29 true"));
    }

    // A user who takes longer than the script's limit to answer does not
    // make the script time out: the limit (2 s by default) pauses.
    void slowAnswerWithinLimit()
    {
        answer<QInputDialog>([](QInputDialog *d) {
            QTest::qWait(3000);
            d->setIntValue(7);
            d->accept();
        });
        QCOMPARE(run("return Zelmar.Ui.getInt('Slow', 'Wait');"), QStringLiteral("7"));
    }

    void formNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("parent folder") << "../a.ui" << "Security error: path contains '..'";
        QTest::newRow("parent inside") << "sub/../form.ui" << "Security error: path contains '..'";
        QTest::newRow("absolute") << "/tmp/a.ui" << "Security error: /tmp/a.ui lies outside the script's folder";
        QTest::newRow("missing") << "missing.ui" << "File not found: <folder>/missing.ui";
        QTest::newRow("not a form") << "bad.ui" << "Ui file not valid: <folder>/bad.ui";
        QTest::newRow("link out") << "link.ui" << "Security error: <folder>/link.ui lies outside the script's folder";
    }
    void formNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("script"));
        writeFile(dir.filePath(QStringLiteral("a.ui")), kForm);
        writeFile(folder + QStringLiteral("/form.ui"), kForm);
        writeFile(folder + QStringLiteral("/bad.ui"), "<ui><widget class=\"NoSuchClass\"");
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("a.ui")), folder + QStringLiteral("/link.ui")));
        error.replace(QStringLiteral("<folder>"), folder);
        QCOMPARE(run("try { Zelmar.Ui.createUi('" + name + "'); return 'loaded'; } catch (e) { return String(e); }",
                     folder),
                 QStringLiteral("Error: ") + error);
    }

    // A form from a subfolder, run modally by the script, under the default
    // time limit although the user takes longer.
    void formRuns()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("forms/dlg.ui")), kForm);
        answer<QDialog>([](QDialog *form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Script form"));
            QTest::qWait(3000);
            form->findChild<QLineEdit *>(QStringLiteral("nameEdit"))->setText(QStringLiteral("typed"));
            form->accept();
        });
        QCOMPARE(run("var d = Zelmar.Ui.createUi('forms/dlg.ui'); var r = d.exec(); return r + ' ' + "
                     "d.nameEdit.text;",
                     dir.path()),
                 QStringLiteral("1 typed"));
    }

    void qmlFromPlainScript()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("view.qml")), "import QtQuick 2.0\nItem {}\n");
        QCOMPARE(run("try { Zelmar.Ui.createQml('view.qml'); return 'made'; } catch (e) { return String(e); }",
                     dir.path()),
                 QStringLiteral("Error: Security error: qml outside a .rcc resource file"));
    }

    void qmlFromPackage()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("pkg/main.js")),
                  "function exec(s) {\n"
                  "  var r = [];\n"
                  "  try { Zelmar.Ui.createQml('../view.qml'); } catch (e) { r.push(String(e)); }\n"
                  "  try { Zelmar.Ui.createQml('none.qml'); } catch (e) { r.push(String(e).replace(/[0-9a-f]{32}/, "
                  "'M')); }\n"
                  "  var d = Zelmar.Ui.createQml('view.qml');\n"
                  "  r.push(typeof d.qmlObject, d.exec());\n"
                  "  return r.join('|');\n"
                  "}\n");
        writeFile(dir.filePath(QStringLiteral("pkg/view.qml")), "import QtQuick 2.0\nItem {}\n");
        const QString out = dir.filePath(QStringLiteral("filter.rcc"));
        QCOMPARE(ZelTest::buildScriptPackage(dir.filePath(QStringLiteral("pkg")),
                                             {QStringLiteral("main.js"), QStringLiteral("view.qml")}, out),
                 QString());
        // Run by the script, the viewer waits for the user longer than the
        // script's limit.
        answer<ScriptObjects::DlgQmlViewer>([](ScriptObjects::DlgQmlViewer *viewer) {
            QTest::qWait(3000);
            QCOMPARE(viewer->source().scheme(), QStringLiteral("qrc"));
            viewer->accept();
        });
        ScriptFilter f(out);
        FilterContext c(QString(), nullptr, QString(), -1, QString());
        QVERIFY2(f.Esegui(c), qPrintable(f.GetErrorMsg()));
        QCOMPARE(c.outData, QStringLiteral("Error: Security error: path contains '..'|Error: File not found: "
                                           ":/scripts/M/none.qml|undefined|1"));
    }

    // openDocument asks through the installed file dialog, in the user's
    // documents folder when the script names none.
    void openFileDialog()
    {
        answer<QFileDialog>([](QFileDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Open file"));
            QCOMPARE(QDir(d->directory()).canonicalPath(),
                     QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).canonicalPath());
        });
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(run("return Zelmar.application.openDocument('') === undefined ? 'cancelled' : 'opened';"),
                 QStringLiteral("cancelled"));
    }

    // Batch runs have no dialogs: Zelmar.Ui stays a plain object.
    void withoutWindows()
    {
        ScriptObjects::ScriptUi::Uninstall();
        const QString plain = run("return typeof Zelmar.Ui + ' ' + typeof Zelmar.Ui.getInt;");
        ScriptObjects::ScriptUi::Install();
        QCOMPARE(plain, QStringLiteral("object undefined"));
        QCOMPARE(run("return typeof Zelmar.Ui.getInt;"), QStringLiteral("function"));
    }
};

} // namespace zt_scriptui

using zt_scriptui::TestScriptUi;
ZEL_TEST(TestScriptUi)
#include "tst_scriptui.moc"
