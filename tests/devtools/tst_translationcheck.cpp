/*
 * Checks the tooling that inspects Qt translation files, at four levels: a visitor fed single
 * messages, the report and verdict over lists of files, the table models with the dialogs that
 * show them, and the whole suite run as a separate process. Small helpers build the XML as
 * strings, so each test writes its own input, usually into a temporary folder, and compares exact
 * texts, rows or exit codes. Tests share no state. Messages in the helpers and data tables
 * distinguish a null string, which leaves an element out, from an empty one, which writes the
 * element without text.
 */
#include "common/whenmodal.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "devtools/dlganalizzadati.h"
#include "devtools/translationtools.h"
#include "devtools/translations_test.h"
#include "devtools/translationvisitors.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtXml/QDomDocument>

// The translation check, the inspection models and the suite's verdict on
// small translation files written by the test.
class tst_TranslationCheck : public QObject
{
    Q_OBJECT

    static QString messageXml(const QString &source, const QString &translation, const QString &type,
                              const QString &extra)
    {
        // Null and empty arguments differ here: a translation of QString() gives no translation
        // element at all, while QString("") gives "<translation></translation>". The check treats
        // the two as different cases, so callers must choose deliberately.
        QString xml = QStringLiteral("<message>");
        if (!source.isNull())
            xml += QStringLiteral("<source>%1</source>").arg(source.toHtmlEscaped());
        if (!extra.isNull())
            xml += QStringLiteral("<extracomment>%1</extracomment>").arg(extra.toHtmlEscaped());
        if (!translation.isNull()) {
            // Null and empty types both give an element without the attribute, the form of a
            // finished translation. When the translation itself is null, the type is ignored.
            xml += type.isEmpty() ? QStringLiteral("<translation>")
                                  : QStringLiteral("<translation type=\"%1\">").arg(type);
            // Escaping keeps markup in a text from becoming child elements: "<b>x</b>" is written
            // as "&lt;b&gt;x&lt;/b&gt;" and parsed back as plain text. The rich text row depends
            // on that.
            xml += translation.toHtmlEscaped() + QStringLiteral("</translation>");
        }
        return xml + QStringLiteral("</message>");
    }

    // Contexts are inserted unescaped, so they must already be XML; an empty string gives a valid
    // file without contexts. A failing QVERIFY in here records the failure but returns only from
    // this helper, not from the calling test.
    static void writeTs(const QString &path, const QString &contexts)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The bytes have to match the encoding named in the XML header, which matters for texts
        // such as "Öffnen". The file is flushed and closed when f goes out of scope, so callers
        // can read it straight away.
        f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\">%1</TS>\n")
                    .arg(contexts)
                    .toUtf8());
    }

    // Both values are replaced in one call, so a "%2" inside the name would not be taken for a
    // placeholder. Neither is escaped: messages are markup already, and names have to be plain
    // text without XML special characters.
    static QString context(const QString &name, const QString &messages)
    {
        return QStringLiteral("<context><name>%1</name>%2</context>").arg(name, messages);
    }

private slots:
    // Qt Test takes a slot ending in _data as the source of rows for the slot of the same name
    // without the ending, and runs that one once per row.
    void check_data();
    void check();
    void findingCarriesItsTexts();
    void filesAreFoundAboveTheProgram();
    void reportLinesAndVerdict();
    void unreadableFileFailsTheVerdict();
    void dataModelListsEveryMessage();
    void sideBySideModel();
    void errorsModel();
    void menuEntriesShowTheirModels_data();
    void menuEntriesShowTheirModels();
    void suiteThroughTheRunner_data();
    void suiteThroughTheRunner();
};

void tst_TranslationCheck::check_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");   // null: no translation element
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("extra");         // null: no extracomment
    // The expected findings in the order the visitor records them; an empty list means that the
    // message passes.
    QTest::addColumn<QList<int>>("kinds");

    // Three fields separated by semicolons. The rows using it give fewer fields in the
    // translation, to show when a different field count is tolerated and when it becomes kind 5.
    const QString three = QStringLiteral("Amount;Amount;Amount of the account");
    // The source "date;Date" would give kind 3 in a finished message, as the "source name" row
    // shows. Expecting only kind 1 pins that an unfinished message gets no further checks.
    QTest::newRow("unfinished") << QStringLiteral("date;Date") << QStringLiteral("x") << QStringLiteral("unfinished")
                                << QString() << QList<int>{1};
    QTest::newRow("no translation") << QStringLiteral("Date;Date") << QString() << QString() << QString()
                                    << QList<int>{1};
    // Both the source and the empty translation would be reported in a current message; the
    // obsolete type silences both.
    QTest::newRow("obsolete") << QStringLiteral("date;Date") << QString("") << QStringLiteral("obsolete")
                              << QString() << QList<int>{};
    // Without a source there is nothing to compare with, so even this odd translation gives no
    // finding.
    QTest::newRow("no source") << QString() << QStringLiteral("a;b,c") << QString() << QString() << QList<int>{};
    QTest::newRow("empty finished") << QStringLiteral("Note") << QString("") << QString() << QString()
                                    << QList<int>{2};
    // The phrase counts anywhere in the comment and in any letter case, and it turns off the
    // finding for an empty translation.
    QTest::newRow("empty, do not translate") << QStringLiteral("Note") << QString("") << QString()
                                             << QStringLiteral("keep it: do Not Translate") << QList<int>{};
    QTest::newRow("empty, other comment") << QStringLiteral("Note") << QString("") << QString()
                                          << QStringLiteral("a comment") << QList<int>{2};
    // The phrase excuses only the empty translation: the source's first field is still checked and
    // gives kind 3. The empty text adds neither kind 4 nor kind 5.
    QTest::newRow("empty column text still checked") << QStringLiteral("date;Date") << QString("") << QString()
                                                     << QStringLiteral("DO NOT TRANSLATE") << QList<int>{3};
    QTest::newRow("clean") << QStringLiteral("Date;Date") << QStringLiteral("Datum;Datum") << QString()
                           << QString() << QList<int>{};
    QTest::newRow("source name") << QStringLiteral("date;Date") << QStringLiteral("Datum;Datum") << QString()
                                 << QString() << QList<int>{3};
    // The source is the same as in the "clean" row, so the blank inside "Da tum" alone causes kind
    // 4.
    QTest::newRow("translated name") << QStringLiteral("Date;Date") << QStringLiteral("Da tum;Datum")
                                     << QString() << QString() << QList<int>{4};
    // Two fields for three are accepted as long as the last one reads soundly. The next rows
    // change only the translation and so show what makes a shorter one fail.
    QTest::newRow("fewer fields, sound") << three << QStringLiteral("Importo;Importo del conto") << QString()
                                         << QString() << QList<int>{};
    QTest::newRow("one field") << three << QStringLiteral("Importo") << QString() << QString() << QList<int>{5};
    QTest::newRow("comma") << three << QStringLiteral("Importo;Importo, conto") << QString() << QString()
                           << QList<int>{5};
    // A word repeated in the last field gives kind 5. The comparison respects case, so "Importo
    // importo" in the next row passes.
    QTest::newRow("word twice") << three << QStringLiteral("Importo;importo importo") << QString() << QString()
                                << QList<int>{5};
    QTest::newRow("case differs") << three << QStringLiteral("Importo;Importo importo") << QString() << QString()
                                  << QList<int>{};
    // No visible word repeats here, but there are two double blanks. Splitting at each blank gives
    // "Saldo", "", "a", "", "fine", where the empty part occurs twice.
    QTest::newRow("two blanks twice") << three << QStringLiteral("Importo;Saldo  a  fine") << QString()
                                      << QString() << QList<int>{5};
    // The semicolon in the source would suggest two fields against one, yet text with markup is
    // not held to the field rules.
    QTest::newRow("rich text") << QStringLiteral("<b>a;b</b>") << QStringLiteral("<b>x</b>") << QString()
                               << QString() << QList<int>{};
    // The comma that gives kind 5 in the "comma" row is harmless here, because source and
    // translation both have two fields.
    QTest::newRow("same count, comma") << QStringLiteral("Date;Date") << QStringLiteral("Datum;Tag, Monat")
                                       << QString() << QString() << QList<int>{};
}

void tst_TranslationCheck::check()
{
    QFETCH(QString, source);
    QFETCH(QString, translation);
    QFETCH(QString, type);
    QFETCH(QString, extra);
    QFETCH(QList<int>, kinds);

    QDomDocument doc;
    QVERIFY(doc.setContent(messageXml(source, translation, type, extra)));
    TranslationCheckVisitor visitor;
    // The message is the document element itself, so context and file name, which would otherwise
    // come from the surrounding file, are passed in by hand.
    visitor.Accept(doc.documentElement(), QStringLiteral("Ctx"), QStringLiteral("zel7000it.ts"));
    QList<int> found;
    for (const TranslationCheckVisitor::TransMsg &m : visitor.msgs) {
        found.append(m.kind);
        // Kinds 1 and 2 carry severity 0, kinds 3 to 5 carry severity 1.
        QCOMPARE(m.severity, m.kind >= 3 ? 1 : 0);
    }
    QCOMPARE(found, kinds);
}

void tst_TranslationCheck::findingCarriesItsTexts()
{
    QDomDocument doc;
    // One message made to break three rules at once: "a" is a bad source name, "b" a bad
    // translated name, and three fields with a comma stand against two. The findings come in that
    // order, as kinds 3, 4 and 5.
    QVERIFY(doc.setContent(messageXml(QStringLiteral("a;A"), QStringLiteral("b;B;C,D"), QString(), QString())));
    TranslationCheckVisitor visitor;
    visitor.Accept(doc.documentElement(), QStringLiteral("Ctx"), QStringLiteral("f.ts"));
    QCOMPARE(visitor.msgs.size(), 3);
    const QStringList descr{visitor.msgs.at(0).msgDescr(), visitor.msgs.at(1).msgDescr(),
                            visitor.msgs.at(2).msgDescr()};
    QCOMPARE(descr, (QStringList{QStringLiteral("TipoNomeCampo con caratteri non validi"),
                                 QStringLiteral("Traduzione TipoNomeCampo con caratteri non validi"),
                                 QStringLiteral("Traduzione TipoNomeCampo con numero campi differente")}));
    const TranslationCheckVisitor::TransMsg &m = visitor.msgs.at(2);
    QCOMPARE(m.source, QStringLiteral("a;A"));
    QCOMPARE(m.translation, QStringLiteral("b;B;C,D"));
    QCOMPARE(m.context, QStringLiteral("Ctx"));
    QCOMPARE(m.file, QStringLiteral("f.ts"));
    TranslationCheckVisitor::TransMsg other;
    // A kind without a description yields an empty text.
    other.kind = 6;
    QCOMPARE(other.msgDescr(), QString());

    // An unfinished translation is recorded without its text.
    TranslationCheckVisitor v2;
    QVERIFY(doc.setContent(messageXml(QStringLiteral("a"), QStringLiteral("draft"), QStringLiteral("unfinished"),
                                      QString())));
    v2.Accept(doc.documentElement(), QStringLiteral("Ctx"), QStringLiteral("f.ts"));
    QCOMPARE(v2.msgs.size(), 1);
    QCOMPARE(v2.msgs.at(0).msgDescr(), QStringLiteral("Traduzione non terminata"));
    QVERIFY(v2.msgs.at(0).translation.isEmpty());
}

void tst_TranslationCheck::filesAreFoundAboveTheProgram()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tr = dir.filePath(QStringLiteral("zel70/translations"));
    QVERIFY(QDir().mkpath(tr));
    // The search starts two levels below the common parent, so it has to climb from bin/deep
    // through bin before it meets zel70/translations.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bin/deep"))));
    // A folder whose name fits the file pattern; it must not turn up in the list of files.
    QVERIFY(QDir().mkpath(tr + QStringLiteral("/zel7000dir.ts")));
    // Only the first two names fit: "zel7000c.txt" has the wrong ending and "other.ts" the wrong
    // beginning. They are created with b before A, while the expected list has A first.
    for (const char *name : {"zel7000b.ts", "zel7000A.ts", "zel7000c.txt", "other.ts"})
        writeTs(tr + QLatin1Char('/') + QLatin1String(name), QString());

    const QString found = TestTranslations::findTranslationsFolder(dir.filePath(QStringLiteral("bin/deep")));
    QCOMPARE(found, QDir(tr).absolutePath());
    QCOMPARE(TestTranslations::translationsFilesIn(found),
             (QStringList{found + QStringLiteral("/zel7000A.ts"), found + QStringLiteral("/zel7000b.ts")}));
    // The folder itself counts as the program's folder.
    QCOMPARE(TestTranslations::findTranslationsFolder(dir.path()), QDir(tr).absolutePath());

    // Without such a folder the search ends at the root.
    QTemporaryDir none;
    const QString root = TestTranslations::findTranslationsFolder(none.path());
    // The second alternative covers a machine that happens to have a zel70/translations folder
    // somewhere above its temporary directory, where the search rightly stops before the root.
    QVERIFY(QDir(root).isRoot() || QDir(root).absolutePath().endsWith(QLatin1String("zel70/translations")));
}

void tst_TranslationCheck::reportLinesAndVerdict()
{
    QTemporaryDir dir;
    const QString warn = dir.filePath(QStringLiteral("zel7000a.ts"));
    // One message of each warning kind: a finished but empty translation and an unfinished one.
    writeTs(warn, context(QStringLiteral("Ctx"), messageXml(QStringLiteral("Note"), QString(""), QString(), QString())
                                                     + messageXml(QStringLiteral("Open"), QString("Apri"),
                                                                  QStringLiteral("unfinished"), QString())));
    QStringList lines;
    // The result is true when errors were found, so warnings alone give false. The unfinished
    // message leaves no line in the report either, though the visitor does record it as kind 1.
    QVERIFY(!TestTranslations::checkFiles({warn}, lines));
    // The fields are description, file name without folder, context, source and translation. The
    // translation is empty here, hence the comma at the end.
    QCOMPARE(lines, QStringList{QStringLiteral("Traduzione vuota marcata come terminata,zel7000a.ts,Ctx,Note,")});

    const QString error = dir.filePath(QStringLiteral("zel7000b.ts"));
    writeTs(error, context(QStringLiteral("Col"), messageXml(QStringLiteral("Amount;Amount;Amount of the account"),
                                                             QStringLiteral("Importo"), QString(), QString())));
    lines.clear();
    // A single error among the files is enough to turn the result true; the lines follow the order
    // of the files.
    QVERIFY(TestTranslations::checkFiles({warn, error}, lines));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1), QStringLiteral("Traduzione TipoNomeCampo con numero campi differente,zel7000b.ts,Col,"
                                         "Amount;Amount;Amount of the account,Importo"));
}

void tst_TranslationCheck::unreadableFileFailsTheVerdict()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("zel7000a.ts"));
    writeTs(good, context(QStringLiteral("Ctx"), messageXml(QStringLiteral("Date;Date"), QStringLiteral("Datum;Datum"),
                                                            QString(), QString())));
    const QString broken = dir.filePath(QStringLiteral("zel7000b.ts"));
    {
        // The inner scope closes the file before it is read. The elements are left open on
        // purpose, so that parsing fails.
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<TS><context><name>x</name><message>");
    }
    // This path is never created, so it stands for a file that cannot be opened, as opposed to one
    // that cannot be parsed.
    const QString missing = dir.filePath(QStringLiteral("zel7000c.ts"));
    QStringList lines;
    // Unreadable files count as errors even though the good file has no findings. Each gives one
    // line that begins with its full path, unlike ordinary findings, which show only the file
    // name.
    QVERIFY(TestTranslations::checkFiles({good, broken, missing}, lines));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("Traduzione non leggibile,") + broken), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("Traduzione non leggibile,") + missing), qPrintable(lines.at(1)));
    // The readable file is still checked.
    lines.clear();
    QVERIFY(!TestTranslations::checkFiles({good}, lines));
    QVERIFY(lines.isEmpty());
}

void tst_TranslationCheck::dataModelListsEveryMessage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zel7000it.ts"));
    // The first message is spelled out because messageXml() writes neither a location nor a
    // translator comment. The last one is an empty element, which must still get a row.
    writeTs(path, context(QStringLiteral("Ctx"),
                          QStringLiteral("<message><location filename=\"a.cpp\" line=\"12\"/><source>Open</source>"
                                         "<extracomment>menu</extracomment><translatorcomment>ok</translatorcomment>"
                                         "<translation>Apri</translation></message>")
                              + messageXml(QStringLiteral("Old"), QStringLiteral("Vecchio"),
                                           QStringLiteral("obsolete"), QString())
                              + QStringLiteral("<message/>")));
    const auto model = ModelloDatiTraduzioni({path});
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c)
        headers.append(model->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(headers, (QStringList{"File", "Context", "Source", "Source comment", "Translation",
                                   "Translation comment", "Translation status", "Source File", "Source Line"}));
    // Unlike the side-by-side model, this one also lists obsolete messages.
    QCOMPARE(model->rowCount(), 3);
    auto row = [&](int r) {
        QStringList cells;
        // A cell without data converts to an empty string, so the comparison does not tell a
        // missing cell from an empty one.
        for (int c = 0; c < 9; ++c)
            cells.append(model->index(r, c).data().toString());
        return cells;
    };
    QCOMPARE(row(0), (QStringList{"zel7000it.ts", "Ctx", "Open", "menu", "Apri", "ok", "", "a.cpp", "12"}));
    QCOMPARE(row(1), (QStringList{"zel7000it.ts", "Ctx", "Old", "", "Vecchio", "", "obsolete", "", ""}));
    QCOMPARE(row(2), (QStringList{"zel7000it.ts", "Ctx", "", "", "", "", "", "", ""}));
}

void tst_TranslationCheck::sideBySideModel()
{
    QTemporaryDir dir;
    const QString de = dir.filePath(QStringLiteral("zel7000de.ts"));
    const QString it = dir.filePath(QStringLiteral("zel7000it.ts"));
    writeTs(de, context(QStringLiteral("Ctx"), messageXml("Open", "Öffnen", QString(), QString())
                                                    + messageXml("Close", "Schliessen", QString(), QString())));
    // Of the four messages in this file only "Open" and "Save" are to appear: "Gone" is obsolete
    // and "Nameless" sits in a context without a name.
    writeTs(it, context(QStringLiteral("Ctx"), messageXml("Open", "Apri", QString(), QString())
                                                    + messageXml("Save", "Salva", "unfinished", QString())
                                                    + messageXml("Gone", "Via", "obsolete", QString()))
                    + context(QString(), messageXml("Nameless", "x", QString(), QString())));
    const auto model = ModelloTraduzioniAffiancate({de, it});
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Context"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Source"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("zel7000de.ts"));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("zel7000it.ts"));
    // "Open" occurs in both files and shares one row, "Close" exists only in the first and "Save"
    // only in the second, giving three. Rows keep the order in which the sources are first met.
    QCOMPARE(model->rowCount(), 3);
    auto cell = [&](int r, int c) { return model->index(r, c).data().toString(); };
    QCOMPARE(cell(0, 1), QStringLiteral("Open"));
    QCOMPARE(cell(0, 2), QStringLiteral("Öffnen"));
    QCOMPARE(cell(0, 3), QStringLiteral("Apri"));
    QCOMPARE(cell(1, 1), QStringLiteral("Close"));
    // A file that lacks the source leaves no item in its column, rather than an item with empty
    // text.
    QVERIFY(!model->item(1, 3));
    QCOMPARE(cell(2, 1), QStringLiteral("Save"));
    QCOMPARE(cell(2, 3), QStringLiteral("Salva"));
    QVERIFY(!model->item(2, 2));

    // A second walk reuses the rows of the first.
    TranslationSideBySideVisitor visitor;
    TestTranslations::visitFiles({de}, visitor);
    QCOMPARE(visitor.Model().rowCount(), 2);
    // The first file comes round again, now in second place. It must keep column 2 and its two
    // rows, while the new file takes column 3 and adds only "Save", which makes three rows and
    // four columns.
    TestTranslations::visitFiles({it, de}, visitor);
    QStandardItemModel &again = visitor.Model();
    QCOMPARE(again.rowCount(), 3);
    QCOMPARE(again.columnCount(), 4);
    QCOMPARE(again.item(0, 3)->text(), QStringLiteral("Apri"));
    QCOMPARE(again.item(0, 2)->text(), QStringLiteral("Öffnen"));
    QCOMPARE(again.item(2, 1)->text(), QStringLiteral("Save"));
}

void tst_TranslationCheck::errorsModel()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zel7000it.ts"));
    writeTs(path, context(QStringLiteral("Col"), messageXml("date;Date", "Data;Data", QString(), QString())));
    // The second path does not exist. It must show up as a row of its own instead of being skipped
    // or hiding the finding from the first.
    const auto model = ModelloErroriTraduzioni({path, dir.filePath(QStringLiteral("zel7000xx.ts"))});
    QCOMPARE(model->columnCount(), 5);
    QCOMPARE(model->rowCount(), 2);
    QStringList first;
    for (int c = 0; c < 5; ++c)
        first.append(model->index(0, c).data().toString());
    // The columns follow the same order as the fields of a report line: description, file,
    // context, source, translation.
    QCOMPARE(first, (QStringList{"TipoNomeCampo con caratteri non validi", "zel7000it.ts", "Col", "date;Date",
                                 "Data;Data"}));
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Traduzione non leggibile"));
}

// The Test menu's entries show the dialog over the model of their kind.
void tst_TranslationCheck::menuEntriesShowTheirModels_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("firstHeader");
    QTest::addColumn<int>("columns");   // -1: two plus one per file
    QTest::newRow("data") << 0 << QStringLiteral("File") << 9;
    QTest::newRow("side by side") << 1 << QStringLiteral("Context") << -1;
    QTest::newRow("errors") << 2 << QStringLiteral("Descrizione") << 5;
}

void tst_TranslationCheck::menuEntriesShowTheirModels()
{
    QFETCH(int, entry);
    QFETCH(QString, firstHeader);
    QFETCH(int, columns);
    QString title;
    QString header;
    int columnCount = 0;
    // The callback is handed over before the entry is called, because the entry returns only once
    // its dialog is closed. The values are copied into locals so that they can be compared after
    // that.
    ZelTestUi::whenModal([&](QWidget *w) {
        auto *dlg = qobject_cast<DlgAnalizzaDati *>(w);
        QVERIFY(dlg);
        title = dlg->windowTitle();
        header = dlg->Proxy()->headerData(0, Qt::Horizontal).toString();
        columnCount = dlg->Proxy()->columnCount();
        dlg->reject();
    });
    const int result = entry == 0 ? AnalizzaTraduzioni(nullptr)
                       : entry == 1 ? AnalizzaTraduzioniAffiancate(nullptr)
                                    : AnalizzaErroriTraduzioni(nullptr);
    // The entry passes on the dialog's result, here the rejection made in the callback.
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(title, QStringLiteral("Verifica traduzioni"));
    QCOMPARE(header, firstHeader);
    // The side-by-side table has a column per translation file found from this program's own
    // location, so its width is computed at run time; with no files it would be 2.
    QCOMPARE(columnCount, columns >= 0 ? columns : 2 + TestTranslations::getTanslationsFiles().size());
}

// The suite as CI runs it: the runner copied into a folder of its own, with
// the translation files in "zel70/translations" beside it.
void tst_TranslationCheck::suiteThroughTheRunner_data()
{
    QTest::addColumn<QString>("contexts");   // null: no translation file
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sound") << context("Ctx", messageXml("Date;Date", "Datum;Datum", QString(), QString())) << 0
                           << QStringLiteral("0 failed");
    // A warning must appear in the output without making the run fail.
    QTest::newRow("warning only") << context("Ctx", messageXml("Note", "", QString(), QString())) << 0
                                  << QStringLiteral("Traduzione vuota marcata come terminata,zel7000it.ts,Ctx,Note,");
    // One field for three is an error, so the run fails. The expected text is the condition of the
    // failed check as Qt Test prints it.
    QTest::newRow("error") << context("Col", messageXml("Amount;Amount;Long amount", "Importo", QString(), QString()))
                           << 1 << QStringLiteral("!transErrorsFound");
    // Having nothing to check is reported but is not a failure, so the exit code stays 0.
    QTest::newRow("no file") << QString() << 0 << QStringLiteral("No translation file zel7000*.ts found in");
}

void tst_TranslationCheck::suiteThroughTheRunner()
{
    QFETCH(QString, contexts);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    const QString runner = dir.filePath(QStringLiteral("bin/zelmar-selftest"));
    // The suite looks for translations upwards from the program's folder, so running a copy makes
    // it find the files written below and not those of the build tree. ZEL_TEST_BIN_DIR must
    // expand to a string literal, as it is joined with the one after it.
    QVERIFY(QFile::copy(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar-selftest"), runner));
    // For null contexts not even the folder is created, which leaves the search without a result
    // inside the temporary directory.
    if (!contexts.isNull()) {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("zel70/translations"))));
        writeTs(dir.filePath(QStringLiteral("zel70/translations/zel7000it.ts")), contexts);
    }
    QProcess p;
    // Messages may arrive on either standard output or standard error; merging them lets one read
    // see both. It has to be set before the process starts.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(runner, {QStringLiteral("TestTranslations")});
    // With -1 there is no time limit in place of the usual 30 seconds. The call also returns false
    // when the runner could not be started.
    QVERIFY(p.waitForFinished(-1));
    const QString out = QString::fromUtf8(p.readAll());
    // The text is compared before the exit code, and a mismatch prints the runner's whole output,
    // which tells more than a wrong number.
    QVERIFY2(out.contains(expected), qPrintable(out));
    QCOMPARE(p.exitCode(), exitCode);
}

// The moc output is included after this because the Q_OBJECT class is defined in a source file and
// not in a header; without it the class would lack its meta-object code.
ZEL_TEST(tst_TranslationCheck)
#include "tst_translationcheck.moc"
