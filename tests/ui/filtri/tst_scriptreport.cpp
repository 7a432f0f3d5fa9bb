// The report objects of scripts: a script builds a report document and a
// style sheet through Zelmar.Report; the nodes and rules it made are read
// back, the same document is exported to PDF and read with pdftotext, and
// the preview opens the print preview on them.
#include "common/pdfclient.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "ui/filtri/scriptui.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/printing/reportqtout.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/filtri/scriptreport.h"

#include <QScriptEngine>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <sys/stat.h>

namespace zt_scriptreport {

using namespace Report;

// The rule of the sheet with that selector text; null when none.
const CssStyle *rule(const CssStyleSheet &sheet, const QString &selector)
{
    // The first match in the sheet's order wins. Spaces around the selector are ignored, as a
    // parsed rule may keep them, but otherwise the text must be equal: "td.b" does not find ".b".
    for (const CssStyle *s : sheet.GetStyles())
        if (s->GetSelector().trimmed() == selector)
            return s;
    return nullptr;
}

// The value of an attribute of a rule by its CSS name; empty when unset.
QString attr(const CssStyle *style, const QString &name)
{
    // A null rule is accepted, so that attr(rule(sheet, name), ...) can be written in one go: a
    // rule that is not there gives an empty string and a failed comparison, not a crash.
    const QString *v = style ? style->GetAttribute(CssAttr::GetAttributeId(name)) : nullptr;
    return v ? *v : QString();
}

// The tests run short scripts in a QScriptEngine whose global R is the report factory, then look
// at the C++ nodes and rules behind the objects the script returns. The engine and the factory are
// made anew for every test and data row, so script variables such as d and s do not carry over;
// the folders and the files in them are made once and shared.
class TestScriptReport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Replaced in init and dropped in cleanup, so pointers obtained through object() or node() are
    // for use within one test.
    std::unique_ptr<QScriptEngine> m_engine;
    ScriptObjects::ReportEngine *m_factory = nullptr;

    // Style sheet names and relative image paths start from here.
    QString scriptFolder() const { return m_dir.filePath("scripts"); }
    // The second place images may come from, and the folder handed to the preview with the report.
    QString documentFolder() const { return m_dir.filePath("books"); }

    // Runs the code and returns the value of its last statement. An uncaught exception comes back
    // as a string with "ERR " in front, such as "ERR TypeError: ...", and is cleared so that the
    // next call starts without it. Tests recognise a thrown error by that prefix.
    QScriptValue eval(const QString &code)
    {
        const QScriptValue v = m_engine->evaluate(code);
        if (m_engine->hasUncaughtException()) {
            const QScriptValue e = m_engine->uncaughtException();
            m_engine->clearExceptions();
            return QScriptValue("ERR " + e.toString());
        }
        return v;
    }
    // Null when the result is not an object of type T. An error from eval is a plain string, so it
    // ends up as null here too.
    template <class T> T *object(const QString &code)
    {
        return qobject_cast<T *>(eval(code).toQObject());
    }
    // Unwraps the script's element to the report node behind it; null if the code gave no element.
    INode *node(const QString &code)
    {
        auto *e = object<ScriptObjects::ReportElement>(code);
        return e ? e->getINode() : nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(scriptFolder()) && QDir().mkpath(documentFolder()));
        // The rule text has 45 characters, so 45 * 2 = 90 bytes follow the two bytes of the mark.
        // Whoever edits the text must adjust the count. The characters are stored in the machine's
        // own byte order, and FF FE announces little-endian.
        QFile css(QDir(scriptFolder()).filePath("report.css"));
        QVERIFY(css.open(QIODevice::WriteOnly));
        // UTF-16 with its byte-order mark: decoded as such.
        css.write(QByteArray("\xFF\xFE", 2)
                  + QByteArray(reinterpret_cast<const char *>(u".total { font-weight: bold; color: #FF0000; }"),
                               45 * 2));
        css.close();
        // A pipe nobody writes to: reading it would wait for ever.
        QCOMPARE(::mkfifo(QFile::encodeName(QDir(scriptFolder()).filePath("pipe.css")).constData(), 0600), 0);
        // A folder with the name of a style sheet: it exists, so a check for existence alone would
        // let it through.
        QVERIFY(QDir(scriptFolder()).mkdir("folder.css"));
    }
    void init()
    {
        // The engine comes first, because the factory is built on it and then published in it as
        // R.
        m_engine.reset(new QScriptEngine);
        m_factory = new ScriptObjects::ReportEngine(scriptFolder(), documentFolder(), m_engine.get());
        m_engine->globalObject().setProperty("R", m_engine->newQObject(m_factory));
    }
    void cleanup()
    {
        // The preview handler is shared by all factories, and the ones set in these tests capture
        // local variables by reference. It has to go before the next test, or it would write to
        // variables that no longer exist.
        ScriptObjects::ReportEngine::SetPreview(nullptr);
        m_engine.reset();
    }

    // A sheet made without a file is not empty: it has the default styles and, readable as
    // ordinary rules, the page margins and the look of the watermark.
    void defaultSheet()
    {
        auto *sheet = object<ScriptObjects::ReportStyleSheet>("R.newStyleSheet()");
        QVERIFY(sheet);
        const CssStyleSheet &s = *sheet->getCssStyleSheet();
        QVERIFY(!s.GetDefaultStyles().isEmpty());
        const CssStyle *page = rule(s, "@page");
        const CssStyle *mark = rule(s, ".watermark");
        QVERIFY(page && mark);
        QCOMPARE(attr(page, "margin-left"), QString("20mm"));
        QCOMPARE(attr(page, "margin-bottom"), QString("20mm"));
        QCOMPARE(attr(mark, "color"), QString("#DDDDDD"));
        QCOMPARE(attr(mark, "font-weight"), QString("bold"));
        QCOMPARE(attr(mark, "text-align"), QString("center"));
        QCOMPARE(attr(mark, "display"), QString("inline"));
        QCOMPARE(attr(mark, "font-size"), QString("16"));
    }

    // The "%1" in an expected text is replaced by the script folder when comparing, as the
    // temporary folder differs from run to run.
    void sheetFromFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("utf-16 file") << "'report.css'" << "sheet";
        QTest::newRow("parent folder") << "'../x.css'" << "Security error: path contains '..'";
        // This path would resolve to report.css inside the script folder. It is refused all the
        // same: the ".." in the text is enough.
        QTest::newRow("parent inside") << "'sub/../report.css'" << "Security error: path contains '..'";
        QTest::newRow("missing") << "'none.css'" << "File not found: %1/none.css";
        // The limit is 256 * 1024 * 1024 bytes. The pipe must be refused by its kind, before
        // reading, since opening it to read would hang the test.
        QTest::newRow("pipe") << "'pipe.css'" << "%1/pipe.css is not a regular file of at most 268435456 bytes";
        QTest::newRow("folder") << "'folder.css'" << "%1/folder.css is not a regular file of at most 268435456 bytes";
    }
    void sheetFromFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        const QScriptValue v = eval("R.newStyleSheet(" + file + ")");
        auto *sheet = qobject_cast<ScriptObjects::ReportStyleSheet *>(v.toQObject());
        if (expected == "sheet") {
            QVERIFY(sheet);
            const CssStyle *total = rule(*sheet->getCssStyleSheet(), ".total");
            QVERIFY(total);
            QCOMPARE(attr(total, "color"), QString("#FF0000"));
            // Loading a file adds to the built-in rules: the watermark's is still there beside
            // .total.
            QVERIFY(rule(*sheet->getCssStyleSheet(), ".watermark"));
        } else {
            QVERIFY(!sheet);
            // The refusal is returned as a plain string, without the "ERR " that eval puts before
            // an exception. addImage differs: it throws.
            QCOMPARE(v.toString(), expected.contains("%1") ? expected.arg(scriptFolder()) : expected);
        }
    }

    // The name report.css is harmless by itself; the ".." sits in the folder given to the factory.
    // The error shows that the joined path is checked and not just the script's argument.
    void sheetFolderWithParent()
    {
        auto *factory = new ScriptObjects::ReportEngine(scriptFolder() + "/../scripts", documentFolder(),
                                                         m_engine.get());
        m_engine->globalObject().setProperty("R2", m_engine->newQObject(factory));
        QCOMPARE(eval("R2.newStyleSheet('report.css')").toString(), QString("Security error: path contains '..'"));
    }

    void styles()
    {
        // The text given to addStyle is split into declarations. The empty one between two
        // semicolons and the unknown "nonsense" are skipped, and the ones around them, color and
        // font-size, still take effect.
        auto *sheet = object<ScriptObjects::ReportStyleSheet>(
            "var s = R.newStyleSheet(); s.addStyle('.a', 'color: #00FF00; ; nonsense: 1; font-size: 12');"
            "s.addStyle('td.b').setAttribute('text-align', 'right'); s.addStyle('.c').setAttribute('bogus', 'x');"
            "s.parse('.d { color: blue }'); s");
        QVERIFY(sheet);
        const CssStyleSheet &s = *sheet->getCssStyleSheet();
        QVERIFY(rule(s, ".a") && rule(s, "td.b") && rule(s, ".c") && rule(s, ".d"));
        QCOMPARE(attr(rule(s, ".a"), "color"), QString("#00FF00"));
        QCOMPARE(attr(rule(s, ".a"), "font-size"), QString("12"));
        QCOMPARE(attr(rule(s, "td.b"), "text-align"), QString("right"));
        // An unknown attribute name is dropped without an error; the rule itself stays in the
        // sheet, with no attributes.
        QVERIFY(rule(s, ".c")->GetAttributes().isEmpty());
    }

    void parts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("document") << "d.getTag()" << "body";
        QTest::newRow("page header") << "d.getHeader().getTag()" << "phead";
        QTest::newRow("page footer") << "d.getFooter().getTag()" << "pfoot";
        QTest::newRow("table header") << "d.addTable().getHeader().getTag()" << "thead";
        QTest::newRow("table footer") << "d.addTable().getFooter().getTag()" << "tfoot";
        QTest::newRow("caption") << "d.addTable().getCaption().getTag()" << "caption";
        QTest::newRow("column") << "d.addTable().addColumn('w').getTag()" << "col";
        // Asking an element for a part it does not have gives 0 rather than an exception; String
        // makes that a text the row can compare. The same holds for the four rows after this one.
        QTest::newRow("paragraph header") << "String(d.addParagraph('x').getHeader())" << "0";
        QTest::newRow("paragraph footer") << "String(d.addParagraph('x').getFooter())" << "0";
        QTest::newRow("document caption") << "String(d.getCaption())" << "0";
        QTest::newRow("section column") << "String(d.addSection().addColumn())" << "0";
        QTest::newRow("section watermark") << "String(d.addSection().getWatermark())" << "0";
        QTest::newRow("watermark") << "d.getWatermark().getTag()" << "div";
        QTest::newRow("page break") << "d.addPageBreak().getTag()" << "div";
        QTest::newRow("line break") << "d.addParagraph().addLineBreak().getTag()" << "br";
        QTest::newRow("field") << "d.addParagraph().addFieldPageNr().getTag()" << "field";
        QTest::newRow("text") << "d.addParagraph().addText('t').getTag()" << "span";
    }
    void parts()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(eval("var d = R.newReport('T'); " + code).toString(), expected);
    }

    void tree()
    {
        // The arguments of addCell are text, class and column span, so addCell('a', 'num', 2)
        // spans two columns, while a lone number, addCell(3), is a span of three on an empty cell.
        // The closing "d" makes the document the value of the evaluation.
        INode *root = node(
            "var d = R.newReport('Title');"
            "var t = d.addTable('grid'); t.addRow('body1').addCell('a', 'num', 2); t.addRow().addCell(3);"
            "t.getHeader().addRow('head').addCell('H');"
            "d.addParagraph('', 'empty'); d.addParagraph('text', 'full'); d.addPageBreak();"
            "d.addSection().setLink('target'); var w1 = d.getWatermark(); w1.addParagraph('DRAFT'); "
            "d.getWatermark().addText('again'); d");
        auto *doc = dynamic_cast<DocumentNode *>(root);
        QVERIFY(doc);
        QCOMPARE(doc->GetTitle(), QString("Title"));
        // The document's children follow the order of the calls: table 0, empty paragraph 1, full
        // paragraph 2, page break 3, section 4. The watermark is read separately, through
        // GetWatermark.
        auto *table = dynamic_cast<TableNode *>(doc->GetChilds().at(0));
        QVERIFY(table);
        QCOMPARE(table->GetClasses(), QStringList{"grid"});
        // Rows of the table land in its body; rows of its header part there.
        QCOMPARE(table->GetBody()->GetChilds().size(), 2);
        QCOMPARE(table->GetHeader()->GetChilds().size(), 1);
        QCOMPARE(table->GetFooter()->GetChilds().size(), 0);
        const INode *cell = table->GetBody()->GetChilds().at(0)->GetChilds().at(0);
        QCOMPARE(cell->GetColSpan(), quint16(2));
        QCOMPARE(cell->GetChilds().size(), 1);
        QCOMPARE(cell->GetChilds().at(0)->GetTag(), QString("span"));
        // The class goes to the span that holds the text, not to the cell around it.
        QCOMPARE(cell->GetChilds().at(0)->GetClasses(), QStringList{"num"});
        const INode *spanned = table->GetBody()->GetChilds().at(1)->GetChilds().at(0);
        QCOMPARE(spanned->GetColSpan(), quint16(3));
        QVERIFY(spanned->GetChilds().isEmpty());
        // An empty text makes no child node, but the paragraph and its class are kept.
        const INode *empty = doc->GetChilds().at(1);
        QCOMPARE(empty->GetClasses(), QStringList{"empty"});
        QVERIFY(empty->GetChilds().isEmpty());
        const INode *full = doc->GetChilds().at(2);
        QCOMPARE(full->GetChilds().size(), 1);
        QCOMPARE(full->GetChilds().at(0)->GetText(), QString("text"));
        // A page break is an element without content; its class alone asks for the new page.
        QCOMPARE(doc->GetChilds().at(3)->GetClasses(), QStringList{"pagebreakbefore"});
        QVERIFY(doc->GetChilds().at(3)->GetChilds().isEmpty());
        // Setting a link also adds the class "link", so a style sheet can address linked elements.
        QVERIFY(doc->GetChilds().at(4)->GetClasses().contains("link"));
        QCOMPARE(doc->GetChilds().at(4)->GetLink(), QString("target"));
        // One watermark, asked for twice.
        QVERIFY(doc->GetWatermark());
        QCOMPARE(doc->GetWatermark()->GetClasses(), QStringList{"watermark"});
        // The paragraph and the later text share one watermark: a second getWatermark returns the
        // existing node instead of replacing it.
        QCOMPARE(doc->GetWatermark()->GetChilds().size(), 2);
    }

    void images_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // A relative path is completed with the script folder. The file need not exist when the
        // image is added.
        QTest::newRow("relative, missing file") << "'img/logo.png'" << scriptFolder() + "/img/logo.png";
        QTest::newRow("absolute in document folder") << "'" + documentFolder() + "/logo.png'"
                                                     << documentFolder() + "/logo.png";
        QTest::newRow("outside") << "'/etc/passwd'" << "ERR";
        QTest::newRow("climbing out") << "'../../x.png'" << "ERR";
    }
    void images()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        const QScriptValue v = eval("var d = R.newReport('T'); var i = d.addImage(" + path + "); i");
        auto *image = qobject_cast<ScriptObjects::ReportElement *>(v.toQObject());
        if (expected == "ERR") {
            QVERIFY2(v.toString().startsWith("ERR Error: Security error"), qPrintable(v.toString()));
            // The variable d was assigned before addImage threw, so the document can still be
            // examined: the refused image left no node in it.
            QVERIFY(node("d")->GetChilds().isEmpty());
            return;
        }
        QVERIFY(image);
        QCOMPARE(image->getINode()->GetTag(), QString("img"));
        QCOMPARE(image->getINode()->GetText(), expected);
    }

    // The preview needs a report document and a style sheet, in that order, the report coming from
    // the same factory. Everything else must raise a TypeError and leave the handler uncalled; a
    // section fails although it is a report element too.
    void previewArguments_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("shown");
        QTest::newRow("report and sheet") << "R.preview(d, s)" << true;
        QTest::newRow("a section") << "R.preview(d.addSection(), s)" << false;
        QTest::newRow("no sheet") << "R.preview(d, {})" << false;
        QTest::newRow("swapped") << "R.preview(s, d)" << false;
        QTest::newRow("nothing") << "R.preview()" << false;
        QTest::newRow("other factory's report")
            << "R.preview(R2.newReport('x'), s)" << false;
    }
    void previewArguments()
    {
        QFETCH(QString, code);
        QFETCH(bool, shown);
        auto *other = new ScriptObjects::ReportEngine(scriptFolder(), documentFolder(), m_engine.get());
        m_engine->globalObject().setProperty("R2", m_engine->newQObject(other));
        DocumentNode *seenDoc = nullptr;
        QString seenFolder;
        // Takes the place of the print preview. With refused arguments it does not run, so seenDoc
        // stays null.
        ScriptObjects::ReportEngine::SetPreview([&](DocumentNode *d, CssStyleSheet *, const QString &folder) {
            seenDoc = d;
            seenFolder = folder;
        });
        const QScriptValue v = eval("var d = R.newReport('T'); var s = R.newStyleSheet(); " + code);
        QCOMPARE(seenDoc != nullptr, shown);
        QCOMPARE(v.toString().startsWith("ERR TypeError"), !shown);
        if (shown)
            QCOMPARE(seenFolder, documentFolder());
    }

    // A script made through the filter reaches the factory as
    // Zelmar.Report; the same document exported to PDF shows its texts.
    void scriptReportToPdf()
    {
        // The wait tool and the print output are program-wide and set just for this export. Both
        // are taken down right after the script has run, ahead of the checks, because a failing
        // check returns at once.
        ToolMgr::waitTool = new WaitTool;
        ReportExporterTool::SetPrintOutput(&ReportQtOut::Print);
        DocumentNode *shownDoc = nullptr;
        CssStyleSheet *shownSheet = nullptr;
        QString pdf = m_dir.filePath("report.pdf");
        bool exported = false;
        // The PDF is written inside the handler, while the script that made the report is still
        // running. Afterwards the two pointers are merely compared with null, not followed.
        ScriptObjects::ReportEngine::SetPreview([&](DocumentNode *d, CssStyleSheet *s, const QString &) {
            shownDoc = d;
            shownSheet = s;
            exported = ReportExporterTool(*d, *s).ExportPdf(pdf);
        });
        ScriptFilter f(QStringLiteral(
                           "function exec() {\n"
                           "var R = Zelmar.Report; var d = R.newReport('Balances');\n"
                           "d.getHeader().addParagraph('Page header text');\n"
                           "d.addParagraph('Cash report', 'title');\n"
                           "var t = d.addTable(); t.getHeader().addRow().addCell('Account'); \n"
                           "var r = t.addRow(); r.addCell('1000 Cash'); r.addCell('542.30', 'amount');\n"
                           "d.addPageBreak(); d.addParagraph('Second page');\n"
                           "var s = R.newStyleSheet(); s.addStyle('.amount', 'text-align: right');\n"
                           "R.preview(d, s); return 'done';\n}\n"),
                       scriptFolder());
        FilterContext c(nullptr, QString(), 0, QString());
        const bool ran = f.Esegui(c);
        ReportExporterTool::SetPrintOutput(nullptr);
        delete ToolMgr::waitTool;
        ToolMgr::waitTool = nullptr;
        QVERIFY2(ran, qPrintable(f.GetErrorMsg()));
        // The return value of exec arrives as the output of the filter, which also shows that the
        // script went on after the preview.
        QCOMPARE(c.outData, QString("done"));
        QVERIFY(shownDoc && shownSheet);
        QVERIFY(exported);
        // The final "-" makes pdftotext write to standard output, where the text is picked up.
        const QString text = ZelTest::RunClient("pdftotext", {"-layout", pdf, "-"});
        for (const char *expected : {"Page header text", "Cash report", "Account", "1000 Cash", "542.30",
                                     "Second page"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(text));
        const QString info = ZelTest::RunClient("pdfinfo", {pdf});
        // One page break, between "Cash report" and "Second page", makes two pages. The title is
        // the one given to newReport.
        QCOMPARE(ZelTest::InfoLine(info, "Pages"), QString("2"));
        QCOMPARE(ZelTest::InfoLine(info, "Title"), QString("Balances"));
    }

    // The windows install the print preview: the script's report opens in
    // it, modal.
    void previewDialog()
    {
        ScriptObjects::ScriptUi::Install();
        ToolMgr::waitTool = new WaitTool;
        QString title;
        // Queued before the script runs, since R.preview blocks until the dialog closes. The title
        // is set just for the expected dialog class, but any modal is closed, so a wrong one fails
        // the comparison instead of hanging the test.
        ZelTestUi::whenModal([&](QWidget *w) {
            if (qobject_cast<DlgPrintPreview2 *>(w))
                title = QStringLiteral("preview");
            w->close();
        });
        // The closing 1 is reached once the preview has returned. An exception would give a text
        // beginning with "ERR", which converts to 0 and fails the check.
        const QScriptValue v = eval("var d = R.newReport('T'); d.addParagraph('x'); R.preview(d, R.newStyleSheet()); 1");
        ScriptObjects::ScriptUi::Uninstall();
        delete ToolMgr::waitTool;
        ToolMgr::waitTool = nullptr;
        QCOMPARE(v.toInt32(), 1);
        QCOMPARE(title, QString("preview"));
    }
};

} // namespace zt_scriptreport

using zt_scriptreport::TestScriptReport;
ZEL_TEST(TestScriptReport)
#include "tst_scriptreport.moc"
