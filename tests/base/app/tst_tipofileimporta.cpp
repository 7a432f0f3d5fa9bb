// Delimited text import: the separator guess, the header line of column
// XML names, records turned into rows, and the check of every value.
#include "common/zeltest.h"
#include "base/document/defstrutdatiexport.h"
#include "base/messages/msgmgr.h"
#include "base/app/tipofileimporta.h"
#include "base/common/toolmgr.h"
#include "system/cstart.h"
#include "common/tabdatifixture.h"

#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <sys/stat.h>

#include <thread>

namespace zt_tipofileimporta {

// A file is imported in pieces of this size.
constexpr int kPiece = 1 << 20;

// Filler records of the columns Account, Description, Amount and Date up to
// exactly `size` bytes (the last record padded); counts them in records.
void fillTo(QByteArray &text, int size, int &records)
{
    // The records variable is added to and not reset, so a caller can sum up several fills; the
    // number in the description starts at 0 again with each call.
    int n = 0;
    for (;;) {
        const QByteArray line = "1000\tfill " + QByteArray::number(n++) + "\t1.00\t20240101\n";
        // 40 bytes are kept free for the last record, which takes 24 without its padding. After a
        // filler record has been added the padding is thus at least 16 and cannot become negative.
        if (text.size() + line.size() + 40 > size)
            break;
        text += line;
        ++records;
    }
    // The padding is what remains: with 50 bytes free it is 50 - 24 = 26 letters x, and the text
    // ends exactly at size.
    const int pad = size - text.size() - int(qstrlen("1000\tlast\t2.00\t20240102\n"));
    text += "1000\tlast" + QByteArray(pad, 'x') + "\t2.00\t20240102\n";
    ++records;
}

// A text of several pieces: `across` placed so that its byte `at` is the
// first byte of the second piece, then a record longer than a piece (a
// quoted description with line breaks in it), more records, and no break
// after the last one.
QByteArray acrossPieces(const QByteArray &across, int at, int &records)
{
    QByteArray text("Account\tDescription\tAmount\tDate\n");
    records = 0;
    // Stops 20 bytes before the place where `across` is to begin, which leaves room for one short
    // record and the start of the next.
    fillTo(text, kPiece - at - 20, records);
    text += "2000\tbefore\t3\t\n"; // 16 bytes
    ++records;
    // Measured from the actual length, so `across` starts exactly `at` bytes before the end of the
    // first piece. Of the 20 free bytes the record 2000 takes 15, and five letters y follow. This
    // record is not counted in records, because `across` decides how it ends; the callers add 1
    // for it.
    text += QByteArray(kPiece - at - text.size(), 'y');
    // With "\r\n" and at = 1 the CR is byte kPiece - 1, the last of the first piece, and the LF is
    // byte kPiece, the first of the second.
    text += across;
    QByteArray longField("\"");
    // Grows to one and a half pieces, so that at least one piece boundary falls inside the quotes.
    // The line break after every seventh part belongs to the field and must not end the record.
    for (int i = 0; longField.size() < kPiece + kPiece / 2; ++i)
        longField += "part " + QByteArray::number(i) + (i % 7 == 0 ? "\r\n" : " ");
    longField += "\"";
    text += "3000\t" + longField + "\t4\t20240103\n";
    ++records;
    fillTo(text, text.size() + kPiece / 2, records);
    text += "4000\tthe last\t5\t20240104";
    ++records;
    return text;
}

// One message manager, owned by this object, serves the whole run. It is emptied before each test
// function and each data row, so messageTexts() gives what the current row has reported so far. A
// test that wants to look at a second call separately has to clear the list itself.
class TestTipoFileImporta : public QObject
{
    Q_OBJECT
    MsgMgr m_messages;

    // The whole of bytes, checked: a short write would test another text.
    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // The write may stop at the buffer, so an error of the disk can show up as late as the
        // flush; the result is therefore the two together.
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
    }

    // Texts in the order in which the manager lists them. The extras, if asked for, are appended
    // in step, so entry i of both lists belongs to the same message.
    QStringList messageTexts(QStringList *extras = nullptr) const
    {
        QStringList texts;
        for (quint64 id : m_messages.GetListaMessaggi()) {
            const TipoMessaggio m = m_messages.GetMessaggio(id);
            texts << m.testo;
            if (extras)
                *extras << m.testoAggiuntivo;
        }
        return texts;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_messages.SetTestMode(true);
        ToolMgr::msgMgr = &m_messages;
    }
    // The pointer leads to a member of this object and must not outlive it.
    void cleanupTestCase() { ToolMgr::msgMgr = nullptr; }
    void init() { m_messages.ClearList(true); }

    // The guess looks at the first ten complete lines. A tab in any of them wins over the other
    // two candidates, and between semicolon and comma the semicolon is preferred unless a comma
    // directly follows a closing quote.
    void guess_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("localeSetUp");
        QTest::addColumn<QString>("expected");
        QTest::newRow("semicolons") << "a;b;c\nd;e;f\n" << false << ";";
        QTest::newRow("semicolon before comma") << "a;b,c\nd,e;f\n" << true << ";";
        // The semicolon stands inside a quoted field. The comma after the quote of "a" is the
        // stronger sign and decides.
        QTest::newRow("comma after quote wins") << "\"a\",\"b;c\"\n\"d\",\"e\"\n" << false << ",";
        QTest::newRow("tab wins") << "a;b,c\nd\te\n" << false << "\t";
        QTest::newRow("nothing") << "abc\ndef\n" << false << "";
        QTest::newRow("only lines 11 and 12")
            << QString("a\n").repeated(10) + "x;y\nz;w\n" << false << "";
        // The line "x;y" has no line end and may have been cut off, so it does not count and
        // nothing is found.
        QTest::newRow("last line without end not looked at") << "abc\nx;y" << false << "";
    }

    void guess()
    {
        QFETCH(QString, text);
        QFETCH(bool, localeSetUp);
        QFETCH(QString, expected);
        // Built just for the rows that ask for it and destroyed with the row, so the others run
        // without it.
        std::unique_ptr<CStart> start;
        if (localeSetUp)
            start.reset(new CStart);
        const QChar found = TipoFileImporta::IndovinaSeparatore(text);
        // A null character turned into a string would be one character long, not empty, and would
        // not equal the expected empty text.
        QCOMPARE(found.isNull() ? QString() : QString(found), expected);
    }

    // A kind outside 1 to 3 falls back to the tab, the separator of kind 1.
    void separatorOfKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << 1 << "\t";
        QTest::newRow("ascii") << 2 << ",";
        QTest::newRow("csv without locale") << 3 << ";";
        QTest::newRow("0") << 0 << "\t";
        QTest::newRow("4") << 4 << "\t";
    }

    void separatorOfKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        QCOMPARE(QString(DefStrutDatiExport::GetCharSeparator(kind)), expected);
    }

    void quotedFieldKeepsSeparator()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("q.txt");
        // Two commas, but the first lies inside quotes, so the record has two fields and not
        // three. The quotes are taken off and the blank after the inner comma stays.
        QVERIFY(writeFile(path, QByteArray("\"Smith, John\",Bern\n")));
        DefStrutDatiExport param;
        param.fileName = path;
        param.separator = QLatin1Char(',');
        ListaContCampo list;
        QVERIFY(TipoFileImporta::FileReadInListaCC(param, list));
        QCOMPARE(list.size(), 1);
        // The fields of a record are numbered from 1.
        QCOMPARE(list.at(0).CampoDatiGet(1), QStringLiteral("Smith, John"));
        QCOMPARE(list.at(0).CampoDatiGet(2), QStringLiteral("Bern"));
    }

    void missingFile()
    {
        DefStrutDatiExport param;
        param.fileName = QStringLiteral("/no/such/file.txt");
        ListaContCampo list;
        QVERIFY(!TipoFileImporta::FileReadInListaCC(param, list));
        QCOMPARE(messageTexts(), QStringList{"File not found"});
        // An empty name is refused as well. The message list was compared before this call, so
        // what it reports is not part of the check.
        param.fileName.clear();
        QVERIFY(!TipoFileImporta::FileReadInListaCC(param, list));
    }

    // Bytes that are no text are reported by line and nothing is read: a
    // zero byte used to end the text there, unseen.
    void textThatIsNoText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QStringList>("messages");

        // The closing message with the number of unreadable lines; it follows the messages that
        // name the single lines.
        const QString total = QStringLiteral("%1 lines of the text cannot be read; nothing was imported");
        // The length is given because a byte array made from a plain literal would end at the zero
        // byte. The lines take 20, 4, 5 and 4 bytes, 33 together, and the zero is in the third.
        QTest::newRow("zero byte")
            << QByteArray("Account\tDescription\nA\tx\nB\0\ty\nC\tz\n", 33) << true
            << QStringList{"Line 3: the text holds a zero byte", total.arg(1)};
        QTest::newRow("zero byte, 8-bit") << QByteArray("a\nb\n\0c\n", 7) << false
                                          << QStringList{"Line 3: the text holds a zero byte", total.arg(1)};
        // CR, CR LF and CR are one line end each, so three lines are complete and the zero byte
        // lies on the fourth.
        QTest::newRow("zero byte after CR lines") << QByteArray("a\rb\r\nc\r\0", 9) << true
                                                  << QStringList{"Line 4: the text holds a zero byte", total.arg(1)};
        // The byte C3 announces a character of two bytes, but 28 is an ordinary character and no
        // continuation.
        QTest::newRow("bad continuation") << QByteArray("ok\nbad \xC3\x28 here\nok\n") << true
                                          << QStringList{"Line 2: the text is not valid UTF-8", total.arg(1)};
        // C0 AF is a two-byte spelling of a character that fits into one byte. UTF-8 forbids such
        // overlong forms.
        QTest::newRow("overlong") << QByteArray("ok\n\xC0\xAF\n") << true
                                  << QStringList{"Line 2: the text is not valid UTF-8", total.arg(1)};
        // The three bytes would give a surrogate, a code reserved for the pairs of UTF-16 and not
        // allowed in UTF-8.
        QTest::newRow("surrogate in UTF-8") << QByteArray("\xED\xA0\x80\n") << true
                                            << QStringList{"Line 1: the text is not valid UTF-8", total.arg(1)};
        // E2 82 begins a character of three bytes and the text ends before the third. This has to
        // be reported on the last line even though no line end follows.
        QTest::newRow("cut at the end") << QByteArray("a\nb\xE2\x82") << true
                                        << QStringList{"Line 2: the text is not valid UTF-8", total.arg(1)};
        QTest::newRow("stray byte-order mark")
            << QByteArray("\xEF\xBB\xBF" "a\tb\n1\t2\n\xEF\xBB\xBF" "a\tb\n3\t4\n") << true
            << QStringList{"Line 3: a byte-order mark inside the text", total.arg(1)};
        QTest::newRow("two lines") << QByteArray("\xFF\n\n\xFE\xFF\n") << true
                                   << QStringList{"Line 1: the text is not valid UTF-8",
                                                  "Line 3: the text is not valid UTF-8", total.arg(2)};
        // The UTF-16 mark decides how the bytes are read although utf8 is set. The single zero
        // bytes are halves of characters and are fine; the fault is the character made of two
        // zeros.
        QTest::newRow("UTF-16 zero character") << QByteArray("\xFF\xFE" "a\0\n\0\0\0b\0", 10) << true
                                               << QStringList{"Line 2: the text holds a zero byte", total.arg(1)};
        QTest::newRow("UTF-16 cut") << QByteArray("\xFE\xFF\0a\0\n\0", 7) << true
                                    << QStringList{"Line 2: the text is not valid UTF-16", total.arg(1)};
        QByteArray many;
        QStringList named;
        // All 25 lines are bad. The loop expects a message for the first 20, and the total that
        // follows still says 25.
        for (int i = 1; i <= 25; ++i) {
            many += QByteArray("x\0y\n", 4);
            if (i <= 20)
                named << QStringLiteral("Line %1: the text holds a zero byte").arg(i);
        }
        QTest::newRow("25 lines: 20 named, all counted") << many << true << (named << total.arg(25));
    }
    void textThatIsNoText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(QStringList, messages);
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.txt");
        QVERIFY(writeFile(path, bytes));
        DefStrutDatiExport param;
        param.fileName = path;
        param.utf8 = utf8;
        ListaContCampo list;
        // A record is put in beforehand, so the empty list afterwards shows that a refused text
        // also removes what the list held.
        list.append(ContCampo());
        QVERIFY(!TipoFileImporta::FileReadInListaCC(param, list));
        QVERIFY(list.isEmpty());
        QCOMPARE(messageTexts(), messages);

        // Text and error start with values that differ from the expected ones; a function that
        // left them alone would be noticed.
        QString text = QStringLiteral("old");
        TipoFileImporta::ErroreLettura error = TipoFileImporta::LETTURA_OK;
        QVERIFY(!TipoFileImporta::LeggiTesto(path, utf8, text, nullptr, &error));
        QCOMPARE(error, TipoFileImporta::LETTURA_TESTONONVALIDO);
        QVERIFY(text.isEmpty());
    }

    void validTextsRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("text");
        // The mark at the start tells the encoding and is not part of the text that is returned.
        QTest::newRow("UTF-8 with leading mark") << QByteArray("\xEF\xBB\xBF" "Z\xC3\xBCrich\n") << true
                                                 << QString::fromUtf8("Z\xC3\xBCrich\n");
        QTest::newRow("four-byte character") << QByteArray("\xF0\x9F\x98\x80\n") << true
                                             << QString::fromUtf8("\xF0\x9F\x98\x80\n");
        QTest::newRow("8-bit") << QByteArray("Z\xFCrich\n") << false << QString::fromLatin1("Z\xFCrich\n");
        // The row asks for 8-bit reading, yet the mark FE FF makes it big-endian UTF-16: 00 61 and
        // 00 62 give "ab".
        QTest::newRow("UTF-16 big-endian mark wins") << QByteArray("\xFE\xFF\0a\0b", 6) << false << "ab";
        // A file without content is a valid text, not an error.
        QTest::newRow("empty") << QByteArray() << true << "";
    }
    void validTextsRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath("good.txt");
        QVERIFY(writeFile(path, bytes));
        QString read;
        // Starts as a failure, so LETTURA_OK must really have been written by the call.
        TipoFileImporta::ErroreLettura error = TipoFileImporta::LETTURA_NONLEGGIBILE;
        QVERIFY(TipoFileImporta::LeggiTesto(path, utf8, read, nullptr, &error));
        QCOMPARE(error, TipoFileImporta::LETTURA_OK);
        QCOMPARE(read, text);
        QVERIFY(messageTexts().isEmpty());
    }

    // A text above the limits of lines or bytes is refused before it is
    // decoded or split: no records, one message stating both limits. Lines
    // end at CR, LF or CR LF as the records are split; UTF-16 counts its
    // characters, not its bytes. The limits here are small stand-ins for
    // the real ones.
    void textAboveTheLimits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("refused");
        // A last line without an end counts like one with it, so this text and the next have three
        // lines each; an end after the last line does not open a fourth.
        QTest::newRow("3 lines, last without end") << QByteArray("a\nb\nc") << false;
        QTest::newRow("3 lines with LF") << QByteArray("a\nb\nc\n") << false;
        QTest::newRow("3 lines with CR LF") << QByteArray("a\r\nb\r\nc\r\n") << false;
        QTest::newRow("3 lines with CR") << QByteArray("a\rb\rc\r") << false;
        QTest::newRow("4 lines") << QByteArray("a\nb\nc\nd") << true;
        // Empty lines count too: LF, LF, CR LF and CR are four ends, one above the limit.
        QTest::newRow("4 empty lines") << QByteArray("\n\n\r\n\r") << true;
        QTest::newRow("UTF-16 with 3 lines") << QByteArray("\xFF\xFE" "a\0\n\0b\0\n\0c\0\n\0", 14) << false;
        QTest::newRow("UTF-16 with 4 lines") << QByteArray("\xFE\xFF\0\n\0\n\0\n\0d", 10) << true;
        // The limit itself is still allowed: 40 bytes pass and 41 are refused.
        QTest::newRow("40 bytes") << QByteArray(40, 'x') << false;
        QTest::newRow("41 bytes") << QByteArray(41, 'x') << true;
    }
    void textAboveTheLimits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, refused);
        // The first number is the limit in bytes, the second the one in lines.
        TipoFileImporta::SetLimiti(40, 3);
        // The limits are shared by the whole process, and a failed check leaves the function at
        // once. The guard sets the normal ones again on that way out too.
        const auto restore = qScopeGuard([] { TipoFileImporta::SetLimiti(0, 0); });
        QTemporaryDir dir;
        const QString path = dir.filePath("rows.txt");
        QVERIFY(writeFile(path, bytes));
        DefStrutDatiExport param;
        param.fileName = path;
        ListaContCampo list;
        QCOMPARE(TipoFileImporta::FileReadInListaCC(param, list), !refused);
        QString text;
        TipoFileImporta::ErroreLettura error = TipoFileImporta::LETTURA_OK;
        QCOMPARE(TipoFileImporta::LeggiTesto(path, true, text, nullptr, &error), !refused);
        if (refused) {
            QVERIFY(list.isEmpty());
            QCOMPARE(error, TipoFileImporta::LETTURA_TROPPOGRANDE);
            const QString message = QStringLiteral(
                "The text has more than 3 lines or more than 40 bytes, the most an import reads; nothing was imported");
            // The same message twice, once from FileReadInListaCC and once from the direct call of
            // LeggiTesto.
            QCOMPARE(messageTexts(), (QStringList{message, message}));
        } else {
            QVERIFY(!list.isEmpty());
            QCOMPARE(error, TipoFileImporta::LETTURA_OK);
            QVERIFY(messageTexts().isEmpty());
        }
    }

    // A pipe tells no size: its text is read in pieces, and the reading
    // stops at the byte limit instead of holding whatever the pipe gives.
    void pipeAboveTheByteLimit()
    {
        TipoFileImporta::SetLimiti(40, 3);
        const auto restore = qScopeGuard([] { TipoFileImporta::SetLimiti(0, 0); });
        QTemporaryDir dir;
        const QString path = dir.filePath("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // One line of 100 bytes: within the line limit, over the byte limit.
        const auto writer = [&path]() {
            // Opening a pipe for writing waits until somebody opens it for reading, so the writer
            // needs its own thread; in this one the test would wait for itself. The path is copied
            // into the thread, which then depends on no variable of the test.
            return std::thread([path]() {
                QFile out(path);
                if (out.open(QIODevice::WriteOnly))
                    out.write(QByteArray(100, 'x'));
            });
        };
        const QString message = QStringLiteral(
            "The text has more than 3 lines or more than 40 bytes, the most an import reads; nothing was imported");
        std::thread first = writer();
        QString text;
        TipoFileImporta::ErroreLettura error = TipoFileImporta::LETTURA_OK;
        // The result is kept and checked after the join. A failed check in between would return
        // and destroy a thread that has not been joined, which ends the whole program.
        const bool read = TipoFileImporta::LeggiTesto(path, true, text, nullptr, &error);
        first.join();
        QVERIFY(!read);
        QCOMPARE(error, TipoFileImporta::LETTURA_TROPPOGRANDE);
        QVERIFY(text.isEmpty());

        // The bytes of the first writer are used up, so the second reading needs a writer of its
        // own.
        std::thread second = writer();
        DefStrutDatiExport param;
        param.fileName = path;
        TestoImporta import;
        // Apri reads an ordinary file in pieces without these limits, as fileReadInPieces shows,
        // but for a pipe the byte limit holds here too.
        const bool opened = import.Apri(param);
        second.join();
        QVERIFY(!opened);
        QVERIFY(import.IsEmpty());
        QCOMPARE(messageTexts(), (QStringList{message, message}));
    }

    void folderIsNoText()
    {
        QTemporaryDir dir;
        DefStrutDatiExport param;
        // The path exists but is a folder, so the message differs from the one for a file that is
        // not found, and its extra text names the path.
        param.fileName = dir.path();
        ListaContCampo list;
        QVERIFY(!TipoFileImporta::FileReadInListaCC(param, list));
        QStringList extras;
        QCOMPARE(messageTexts(&extras), QStringList{"File cannot be read"});
        QCOMPARE(extras, QStringList{dir.path()});
        QString text;
        TipoFileImporta::ErroreLettura error = TipoFileImporta::LETTURA_OK;
        QVERIFY(!TipoFileImporta::LeggiTesto(dir.path(), true, text, nullptr, &error));
        QCOMPARE(error, TipoFileImporta::LETTURA_NONLEGGIBILE);
        // The same error variable is used again: a path that does not exist must replace the
        // earlier "not readable" by "not found".
        QVERIFY(!TipoFileImporta::LeggiTesto(dir.filePath("none"), true, text, nullptr, &error));
        QCOMPARE(error, TipoFileImporta::LETTURA_NONTROVATO);
    }

    // Every value the check changes or drops is reported with its line and
    // column; none is changed unseen.
    void checkReportsChanges_data()
    {
        // A row sets the column's decimals and the form in which values are read (0 as stored, 1
        // as in XML, 2 as typed), then gives one value, the cell expected afterwards and the
        // messages.
        QTest::addColumn<bool>("localeSetUp");
        QTest::addColumn<int>("valueForm");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");

        const int amount = TabDatiFixture::NCD_IMPORTO;
        const int account = TabDatiFixture::NCD_CONTO;
        QTest::newRow("rounded to 0 decimals")
            << false << 1 << 0 << amount << "2500.50" << "2501"
            << QStringList{"Line 7, column Amount: the amount 2500.50 was rounded to 2501"};
        // A half is rounded up here: 10.005 becomes 10.01, and with no decimals 2500.50 becomes
        // 2501.
        QTest::newRow("rounded to 2 decimals")
            << false << 1 << 2 << amount << "10.005" << "10.01"
            << QStringList{"Line 7, column Amount: the amount 10.005 was rounded to 10.01"};
        // An amount that rounds to zero leaves an empty cell and not "0.00". The message still
        // says 0.
        QTest::newRow("rounded to zero") << false << 1 << 2 << amount << "0.001" << ""
                                         << QStringList{"Line 7, column Amount: the amount 0.001 was rounded to 0"};
        QTest::newRow("kept exactly") << false << 1 << 2 << amount << "2500.50" << "2500.50" << QStringList{};
        // Only zeros are dropped, so the amount is the same and no message is due.
        QTest::newRow("more zero decimals") << false << 1 << 2 << amount << "12.5000" << "12.50" << QStringList{};
        QTest::newRow("grouped, locale set up")
            << true << 1 << 2 << amount << "1,234.56" << "1234.56" << QStringList{};
        // The group marks are removed and the decimals filled up to two, so .8 is stored as .80.
        // The amount stays the same and nothing is reported.
        QTest::newRow("grouped, typed form") << true << 2 << 2 << amount << "-1,234,567.8" << "-1234567.80"
                                             << QStringList{};
        QTest::newRow("grouped without locale: refused")
            << false << 1 << 2 << amount << "1,234.56" << ""
            << QStringList{"Line 7, column Amount: \"1,234.56\" is not a number; nothing was imported"};
        // With the locale set up the comma may separate groups, but a group has three digits; "34"
        // has two, so the value is refused and not read as 1234.56.
        QTest::newRow("misplaced group: refused")
            << true << 1 << 2 << amount << "12,34.56" << ""
            << QStringList{"Line 7, column Amount: \"12,34.56\" is not a number; nothing was imported"};
        QTest::newRow("trailing text: refused")
            << true << 1 << 2 << amount << "12.50 EUR" << ""
            << QStringList{"Line 7, column Amount: \"12.50 EUR\" is not a number; nothing was imported"};
        QTest::newRow("letters: refused") << false << 3 << 2 << amount << "abc" << ""
                                          << QStringList{"Line 7, column Amount: \"abc\" is not a number; nothing was imported"};
        // In the typed form the letter m multiplies by a thousand, so 5m is stored as 5000.
        QTest::newRow("typed shorthand") << false << 2 << 0 << amount << "5m" << "5000" << QStringList{};
        // The account column gets a maximum of 5 characters in the test below. Cutting is reported
        // but does not refuse the import.
        QTest::newRow("text cut to its maximum")
            << false << 1 << 0 << account << "ABCDEFGH" << "ABCDE"
            << QStringList{"Line 7, column Account: the text is longer than 5 characters and was cut"};
        QTest::newRow("text within its maximum") << false << 1 << 0 << account << "ABCDE" << "ABCDE" << QStringList{};
        // A date is read as written or refused: nothing of it vanishes unseen.
        const int date = TabDatiFixture::NCD_DATA;
        // A refused date leaves an empty cell and one message that quotes the value as it was
        // written.
        const auto notADate = [](const char *v) {
            return QStringList{QStringLiteral("Line 7, column Date: \"%1\" is not a date; nothing was imported")
                                   .arg(QLatin1String(v))};
        };
        QTest::newRow("XML date") << false << 1 << 0 << date << "2026-01-01" << "20260101" << QStringList{};
        // The time is allowed behind an XML date and dropped without a message; other text in that
        // place, as in 2026-01-01x, refuses the value.
        QTest::newRow("XML date with its time") << false << 1 << 0 << date << "2026-01-01T10:30:00" << "20260101"
                                                << QStringList{};
        QTest::newRow("stored date") << false << 0 << 0 << date << "20260101" << "20260101" << QStringList{};
        QTest::newRow("date with a leading minus: refused")
            << false << 1 << 0 << date << "-2026-01-01" << "" << notADate("-2026-01-01");
        QTest::newRow("stored date with a leading minus: refused")
            << false << 0 << 0 << date << "-20260101" << "" << notADate("-20260101");
        QTest::newRow("typed date with a leading minus: refused")
            << false << 2 << 0 << date << "-2026-01-01" << "" << notADate("-2026-01-01");
        QTest::newRow("date with text after it: refused")
            << false << 1 << 0 << date << "2026-01-01x" << "" << notADate("2026-01-01x");
        QTest::newRow("date with mixed separators: refused")
            << false << 1 << 0 << date << "2026-01/01" << "" << notADate("2026-01/01");
        // A date of the right shape that no calendar has was stored as no
        // date at all (the row then ignored as a transaction without one).
        QTest::newRow("day past the month's end: refused")
            << false << 1 << 0 << date << "2026-02-30" << "" << notADate("2026-02-30");
        QTest::newRow("all zeros: refused") << false << 1 << 0 << date << "0000-00-00" << "" << notADate("0000-00-00");
        QTest::newRow("stored day past the month's end: refused")
            << false << 0 << 0 << date << "20260230" << "" << notADate("20260230");
        QTest::newRow("month 13: refused") << false << 1 << 0 << date << "2026-13-01" << "" << notADate("2026-13-01");
        // 2028 can be divided by 4 and has a 29 February. The next row shows that 2026 has none.
        QTest::newRow("leap day of a leap year") << false << 1 << 0 << date << "2028-02-29" << "20280229"
                                                 << QStringList{};
        QTest::newRow("leap day of another year: refused")
            << false << 1 << 0 << date << "2026-02-29" << "" << notADate("2026-02-29");
    }
    void checkReportsChanges()
    {
        QFETCH(bool, localeSetUp);
        QFETCH(int, valueForm);
        QFETCH(int, decimals);
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        std::unique_ptr<CStart> start;
        if (localeSetUp)
            start.reset(new CStart);
        TabDatiFixture fx;
        ColonnaList fields = fx.table->GetColonnaList();
        for (int i = 0; i < fields.count(); ++i) {
            // A copy of the column: changes to it have no effect until ColonnaReplace puts it back
            // into the list, and the table sees them after ColonnaListSet.
            TipoColonna c = fields.at(i);
            if (c.nrCampoDati == TabDatiFixture::NCD_IMPORTO)
                c.defCampo.arrotonda.SetDecimals(decimals);
            if (c.nrCampoDati == TabDatiFixture::NCD_CONTO)
                c.defCampo.maxLunghezza = 5;
            fields.ColonnaReplace(c, true);
        }
        fx.table->VisteList().ColonnaListSet(fields);

        TipoRiga row;
        row.CampoDatiSet(column, value);
        // A second cell in the same row, which must stay as it is whatever happens to the tested
        // one.
        row.CampoDatiSet(TabDatiFixture::NCD_DESCR, QStringLiteral("kept"));
        RigaList rows;
        // An empty row goes first, so the tested row has index 1. Its line in the messages is
        // therefore the line of the first row plus one.
        rows.AddRiga(TipoRiga(), true);
        rows.AddRiga(row, true);
        const bool accepted = TipoFileImporta::RigaList_VerificaDati(fx.table, valueForm, rows, false, 6);
        QCOMPARE(rows.at(1).CampoDatiGet(column), stored);
        QCOMPARE(rows.at(1).CampoDatiGet(TabDatiFixture::NCD_DESCR), QStringLiteral("kept"));
        QCOMPARE(messageTexts(), messages);
        // A value that cannot be read refuses the rows; a reported change
        // (rounding, a cut text) keeps them.
        QCOMPARE(accepted, !messages.join(QString()).contains(QLatin1String("nothing was imported")));
    }

    // An import never changes what an amount means: a value the column's
    // check would empty (out of its range, too large) refuses the rows
    // (false), with line, column and what it would become; rounding to the
    // column's decimals is no such change and imports, reported.
    void amountChangedBeyondRoundingRefuses_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        const QString huge = QStringLiteral("1234567890123456789012345678901234567890");
        // The cell ends up empty as it does for 0.004 below, but for another reason: the amount is
        // too large, not rounded away. So this one refuses the import and the other is accepted.
        QTest::newRow("40 digits") << huge << "" << false << ""
                                   << "Line 3, column Amount: the amount " + huge
                                          + " would become 0; nothing was imported";
        // The minimum 0 would turn the amount into nothing. Without a minimum the same -250.00 is
        // accepted further down.
        QTest::newRow("below the minimum") << "-250.00" << "0" << false << ""
                                           << "Line 3, column Amount: the amount -250.00 would become 0; nothing "
                                              "was imported";
        QTest::newRow("rounded to cents") << "1.005" << "" << true << "1.01"
                                          << "Line 3, column Amount: the amount 1.005 was rounded to 1.01";
        QTest::newRow("rounded to nothing") << "0.004" << "" << true << ""
                                            << "Line 3, column Amount: the amount 0.004 was rounded to 0";
        QTest::newRow("negative within range") << "-250.00" << "" << true << "-250.00" << "";
        QTest::newRow("unchanged") << "250.00" << "0" << true << "250.00" << "";
    }
    void amountChangedBeyondRoundingRefuses()
    {
        QFETCH(QString, value);
        QFETCH(QString, minimum);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        TabDatiFixture fx;
        ColonnaList fields = fx.table->GetColonnaList();
        for (int i = 0; i < fields.count(); ++i) {
            TipoColonna c = fields.at(i);
            if (c.nrCampoDati == TabDatiFixture::NCD_IMPORTO) {
                c.defCampo.arrotonda.SetDecimals(2);
                // An empty text stands for a column without a minimum.
                c.defCampo.SetValMin(minimum);
            }
            fields.ColonnaReplace(c, true);
        }
        fx.table->VisteList().ColonnaListSet(fields);

        TipoRiga good;
        good.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, QStringLiteral("10.00"));
        TipoRiga row;
        row.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, value);
        row.CampoDatiSet(TabDatiFixture::NCD_DESCR, QStringLiteral("kept"));
        RigaList rows;
        rows.AddRiga(good, true);
        rows.AddRiga(row, true);
        QCOMPARE(TipoFileImporta::RigaList_VerificaDati(fx.table, 1, rows, false, 2), accepted);
        QCOMPARE(rows.at(0).CampoDatiGet(TabDatiFixture::NCD_IMPORTO), QStringLiteral("10.00"));
        QCOMPARE(rows.at(1).CampoDatiGet(TabDatiFixture::NCD_IMPORTO), stored);
        const QStringList texts = messageTexts();
        // Just the last message is compared, and it must exist. The rows that expect no text
        // require an empty list.
        if (message.isEmpty())
            QVERIFY2(texts.isEmpty(), qPrintable(texts.join('\n')));
        else
            QVERIFY2(!texts.isEmpty() && texts.constLast() == message, qPrintable(texts.join('\n')));
    }

    void headerMapsXmlNames()
    {
        TabDatiFixture fx;
        ListaContCampo list;
        // Six fields in the header: two known names, one that differs in its first letter, one
        // placeholder and an unknown name given twice.
        list.ConvFromString(QStringLiteral("Description\tAccount\taccount\t$$$\tNoSuch\tNoSuch\n"
                                           "Cash\t1000\tx\ty\tz\tw\n"),
                            QLatin1Char('\t'), true);
        ContCampo map;
        TipoFileImporta::ListaCC_CreaNdcField(fx.table, list, map);
        QCOMPARE(list.size(), 1); // the header line is gone
        // The map goes from the position of a field in the file to the number of the table's
        // column. The file has Description first, so position 1 gives the description column; 0
        // means that the field is left out.
        QCOMPARE(map.CampoDatiGeti(1), qint32(TabDatiFixture::NCD_DESCR));
        QCOMPARE(map.CampoDatiGeti(2), qint32(TabDatiFixture::NCD_CONTO));
        // Names are compared case-sensitively; unknown ones are dropped.
        QCOMPARE(map.CampoDatiGeti(3), 0);
        QCOMPARE(map.CampoDatiGeti(4), 0);
        QCOMPARE(map.CampoDatiGeti(5), 0);
        // "account" and "NoSuch" reported once each, "$$$" not at all.
        QStringList extras;
        QCOMPARE(messageTexts(&extras), (QStringList{"Column not found", "Column not found"}));
        QCOMPARE(extras, (QStringList{"account", "NoSuch"}));

        RigaList rows;
        TipoFileImporta::ListaCC_ConvertiInRigaList(fx.table, list, map, rows);
        QCOMPARE(rows.count(), qint64(1));
        QCOMPARE(rows.at(0).CampoDatiGet(TabDatiFixture::NCD_CONTO), QStringLiteral("1000"));
        QCOMPARE(rows.at(0).CampoDatiGet(TabDatiFixture::NCD_DESCR), QStringLiteral("Cash"));
        // The record has six fields but just two cells are set: the values x, y, z and w belong to
        // positions without a column and must not land anywhere.
        QCOMPARE(rows.at(0).Valori().CountNcdUsed(), 2);
    }

    // Without a table there are no names to look up, so the fields are mapped to their own
    // positions, 1 to 1 and 2 to 2, and nothing is reported.
    void headerWithoutTable()
    {
        ListaContCampo list;
        list.ConvFromString(QStringLiteral("a\tb\n1\t2\n"), QLatin1Char('\t'), true);
        ContCampo map;
        TipoFileImporta::ListaCC_CreaNdcField(nullptr, list, map);
        QCOMPARE(map.CampoDatiGeti(1), 1);
        QCOMPARE(map.CampoDatiGeti(2), 2);
        QVERIFY(messageTexts().isEmpty());
    }

    void checkDropsProtectedAndWrongValues()
    {
        TabDatiFixture fx;
        ColonnaList fields = fx.table->GetColonnaList();
        TipoColonna protectedColumn(QStringLiteral("Locked"), 20, TipoDefCampo(TVC_Testo), 100);
        // Marks the column as computed by the program, so an import may not write to it however
        // valid the value is.
        protectedColumn.protezioneSistema = true;
        fields.ColonnaInsertAt(protectedColumn, -1);
        fx.table->VisteList().ColonnaListSet(fields);

        TipoRiga row;
        // The blanks around the value are trimmed without a message, as the expected "1000" and
        // the two texts at the end show.
        row.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral(" 1000 "));
        row.CampoDatiSet(TabDatiFixture::NCD_DATA, QStringLiteral("2026-02-30"));
        row.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, QStringLiteral("12"));
        row.CampoDatiSet(20, QStringLiteral("valid text"));
        // The table has no column 99. The value is dropped and, unlike the one of the protected
        // column, causes no message.
        row.CampoDatiSet(99, QStringLiteral("no column"));
        RigaList rows;
        rows.AddRiga(row, true);
        QVERIFY(!TipoFileImporta::RigaList_VerificaDati(fx.table, 1, rows));
        const TipoRiga &checked = rows.at(0);
        QCOMPARE(checked.CampoDatiGet(TabDatiFixture::NCD_CONTO), QStringLiteral("1000"));
        QCOMPARE(checked.CampoDatiGet(TabDatiFixture::NCD_IMPORTO), QStringLiteral("12"));
        QVERIFY(!checked.Valori().IsCampoDatiUsed(20));
        QVERIFY(!checked.Valori().IsCampoDatiUsed(99));
        QVERIFY(!checked.Valori().IsCampoDatiUsed(TabDatiFixture::NCD_DATA));
        // The value of the column the program computes is named, never
        // dropped unseen; the impossible date refuses the import.
        const QStringList texts = messageTexts();
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("Line 1, column Locked: the program computes this column; the value "
                                             "\"valid text\" was left out"),
                              QStringLiteral("Line 1, column Date: \"2026-02-30\" is not a date; nothing was imported")}));
    }

    // The import reads its text once and makes each record its row as it
    // goes: the rows (cells, row numbers), the messages, the column checks
    // the application type sees and the answer are those of reading the
    // records, mapping the header, making the rows and checking them one
    // step after the other.
    void onePassGivesTheRowsOfTheSteps_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<int>("valueForm");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("rowCount");

        const QByteArray header("Account\tDescription\tAmount\tDate\n");
        QTest::newRow("plain") << header + "1000\tCash\t12.50\t20240229\n1020\tBank\t\t\n" << true << 1 << true << 2;
        // Four rows: the first record, the empty line, the line of tabs alone, and the last with
        // one field. Dropping empty ones would shift the line numbers in the messages.
        QTest::newRow("spaces trimmed, empty lines kept")
            << header + "  1000 \t Cash  \n\n\t\t\t\n2000\n" << true << 1 << true << 4;
        // The first record has a separator and a line break inside its quotes, the second both
        // spellings of a quote inside a field. Despite three line breaks there are two rows.
        QTest::newRow("quotes: separator, line break, escaped and doubled quote")
            << header + "\"10\t00\"\t\"two\nlines\"\t1\n\"say \\\"hi\\\"\"\t\"a \"\"b\"\"\"\t2\n" << true << 1 << true << 2;
        // The rows are 1, 2, 3, an empty one and 4. CR LF and LF CR are one break each, while CR
        // CR is two breaks with an empty record between them. The last record counts without a
        // break.
        QTest::newRow("CR, CR LF, LF CR and no last break")
            << QByteArray("Account\tAmount\r1\t1\r\n2\t2\n\r3\t3\r\r4\t4") << true << 1 << true << 5;
        // The header names Account twice. In the first row the values 1 and 2 both go to that
        // column, and 2, the later one, stays.
        QTest::newRow("the later of two fields of one column wins")
            << QByteArray("Account\tDescription\tAccount\n1\tx\t2\n3\ty\t\n") << true << 1 << true << 2;
        QTest::newRow("unknown and skipped columns")
            << QByteArray("$$$\tAccount\tNoSuch\tDescription\nz\t1\tw\tv\n") << true << 1 << true << 1;
        QTest::newRow("more fields than the header") << header + "1\t2\t3\t20240101\t5\t6\t7\n" << true << 1 << true
                                                     << 1;
        QTest::newRow("UTF-8 with mark and characters of 2, 3 and 4 bytes")
            << QByteArray("\xEF\xBB\xBF") + header + "Z\xC3\xBCrich\t\xE2\x82\xAC \xF0\x9F\x98\x80\t3\n" << true << 1
            << true << 1;
        QTest::newRow("8-bit") << header + "Z\xFCrich\t\xE9t\xE9\t4\n" << false << 1 << true << 1;
        // The length 48 is needed because half of the bytes are zero: 2 for the mark, 38 for the
        // header with its line end and 8 for the record. AC 20 is the euro sign with its low byte
        // first.
        QTest::newRow("UTF-16 little-endian")
            << QByteArray("\xFF\xFE"
                          "A\0m\0o\0u\0n\0t\0\t\0D\0e\0s\0c\0r\0i\0p\0t\0i\0o\0n\0\n\0"
                          "5\0\t\0\xAC\x20\n\0",
                          48)
            << true << 1 << true << 1;
        QTest::newRow("checks: rounded, cut control characters")
            << header + "1\ta\x01" "b\t2.505\t20240228\n" << true << 1 << true << 1;
        // Refused, yet both rows are there: the answer of the check and the number of rows made
        // are two separate results.
        QTest::newRow("a date that does not exist refuses")
            << header + "1\tx\t7\t20240230\n2\ty\t8\t20240229\n" << true << 1 << false << 2;
        QTest::newRow("an amount that would change refuses, every row still checked")
            << header + "1\tx\t1,234.56\t\n2\ty\t12.50 EUR\t\n3\tz\t7\t20240101\n" << true << 1 << false << 3;
        QTest::newRow("typed form") << header + "1\tx\t1'234.5\t1.2.24\n2\ty\t5m\t\n" << true << 2 << true << 2;
        QTest::newRow("internal form") << header + "1\tx\t-0.50\t20241231\n" << true << 0 << true << 1;
        QTest::newRow("only a header") << header << true << 1 << true << 0;
        // No header and no rows, but still accepted. This is the row for which the test must ask
        // IsEmpty() before it takes the first record.
        QTest::newRow("empty") << QByteArray() << true << 1 << true << 0;
        // Texts of several pieces, with what matters at the end of the first
        // piece: the line break is the piece's last byte and its pair the
        // next piece's first, a character is cut in two, a quoted line break.
        struct Across
        {
            const char *name;
            QByteArray bytes;
            int at;
            int records; // records it adds beyond its own line's
        };
        // The field `at` is the index of the first byte in the second piece. For the four-byte
        // character at = 4 leaves two of its bytes on either side; for the quoted text the line
        // break is the last byte of the first piece. In "\r\n\n" the CR LF ends one record and the
        // further LF makes an empty one, hence 1 in records.
        const Across across[] = {
            {"pieces: CR LF across their end", QByteArray("\r\n"), 1, 0},
            {"pieces: LF CR across their end", QByteArray("\n\r"), 1, 0},
            {"pieces: CR, then LF beginning the next", QByteArray("\r\n\n"), 1, 1},
            {"pieces: a character of four bytes across their end", QByteArray("\ta\xF0\x9F\x98\x80" "b\t7\n"), 4, 0},
            {"pieces: a quoted line break across their end", QByteArray("\t\"x\ny\"\t8\n"), 4, 0},
        };
        for (const Across &a : across) {
            int records = 0;
            const QByteArray text = acrossPieces(a.bytes, a.at, records);
            // The record of y... that `across` ends or continues.
            QTest::newRow(a.name) << text << true << 1 << true << records + 1 + a.records;
        }
        int records = 0;
        // The call of acrossPieces fills records, and the number is read further along the same
        // chain of << operators. C++17 evaluates such a chain from left to right, so the order of
        // the parts matters.
        QTest::newRow("pieces: 8-bit") << acrossPieces(QByteArray("\tZ\xFCrich\n"), 3, records) << false << 1 << true
                                       << records + 1;
        // The mark in front moves the whole text by three bytes, so the offsets worked out by the
        // helper are no longer those of the file.
        QTest::newRow("pieces: UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF") + acrossPieces("\r\n", 1, records)
                                                   << true << 1 << true << records + 1;
    }
    void onePassGivesTheRowsOfTheSteps()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(int, valueForm);
        QFETCH(bool, accepted);
        QFETCH(int, rowCount);
        QTemporaryDir dir;
        const QString path = dir.filePath("rows.txt");
        QVERIFY(writeFile(path, bytes));
        DefStrutDatiExport param;
        param.fileName = path;
        param.utf8 = utf8;
        // One text per row with its cells and, after the #, its number, so a difference in either
        // shows up in one comparison.
        const auto rowTexts = [](const RigaList &rows) {
            QStringList texts;
            for (qint64 i = 0; i < rows.count(); ++i)
                texts << rows.at(i).Valori().toString() + QLatin1Char('#') + QString::number(rows.at(i).nrUnico);
            return texts;
        };

        TabDatiFixture steps;
        // Both tables start with one equal row, so the numbers given to the new rows are tested in
        // a table that is not empty, and both ways begin from the same state.
        steps.fill({QStringLiteral("existing")});
        ListaContCampo records;
        QVERIFY(TipoFileImporta::FileReadInListaCC(param, records));
        ContCampo stepMap;
        TipoFileImporta::ListaCC_CreaNdcField(steps.table, records, stepMap);
        RigaList stepRows;
        TipoFileImporta::ListaCC_ConvertiInRigaList(steps.table, records, stepMap, stepRows);
        const bool stepAccepted = TipoFileImporta::RigaList_VerificaDati(steps.table, valueForm, stepRows, false, 2);
        QStringList stepExtras;
        const QStringList stepMessages = messageTexts(&stepExtras);
        // The messages of the steps have been copied. The list is emptied so that those of the one
        // pass can be collected separately and compared.
        m_messages.ClearList(true);

        TabDatiFixture pass;
        pass.fill({QStringLiteral("existing")});
        TestoImporta text;
        QVERIFY(text.Apri(param));
        ListaContCampo header;
        // The header leaves the text here and goes into a list of its own, so CreaRighe later
        // begins with the first record of data.
        if (!text.IsEmpty())
            header.append(text.TakeFirst());
        ContCampo passMap;
        TipoFileImporta::ListaCC_CreaNdcField(pass.table, header, passMap);
        RigaList passRows;
        const bool passAccepted = text.CreaRighe(pass.table, passMap, valueForm, 2, passRows);
        QStringList passExtras;
        const QStringList passMessages = messageTexts(&passExtras);

        QCOMPARE(passAccepted, accepted);
        QCOMPARE(stepAccepted, accepted);
        QCOMPARE(passRows.count(), qint64(rowCount));
        // From here on the two ways are compared with each other and not with fixed values; the
        // row of the test data fixes the answer and the number of rows.
        QCOMPARE(passMap.toString(), stepMap.toString());
        QCOMPARE(rowTexts(passRows), rowTexts(stepRows));
        QCOMPARE(passMessages, stepMessages);
        QCOMPARE(passExtras, stepExtras);
        // The log of the fixture's action, which holds the column checks it was asked for, must be
        // the same in content and order.
        QCOMPARE(pass.action->log, steps.action->log);
        // Making the rows uses up the records, so nothing is left to read.
        QVERIFY(text.IsEmpty());
    }

    // A text that cannot be read, or a missing file, is refused by the one
    // pass with the messages of the steps, and no record is left.
    void onePassRefusesAsTheSteps_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QStringList>("messages");
        const QString total = QStringLiteral("%1 lines of the text cannot be read; nothing was imported");
        QTest::newRow("zero byte") << QByteArray("a\tb\nc\0d\n", 8) << true
                                   << QStringList{"Line 2: the text holds a zero byte", total.arg(1)};
        QTest::newRow("not UTF-8") << QByteArray("a\n\xC3\x28\n") << true
                                   << QStringList{"Line 2: the text is not valid UTF-8", total.arg(1)};
        // Lines counted as the decoded text counts them: a character of two
        // bytes between CR and LF makes them two line ends, one of four
        // bytes (a pair of surrogates) does not.
        QTest::newRow("stray mark after CR, two-byte character, LF")
            << QByteArray("a\r\xC3\xA9\n\xEF\xBB\xBF" "b\n") << true
            << QStringList{"Line 3: a byte-order mark inside the text", total.arg(1)};
        QTest::newRow("stray mark after CR, four-byte character, LF")
            << QByteArray("a\r\xF0\x9F\x98\x80\n\xEF\xBB\xBF" "b\n") << true
            << QStringList{"Line 2: a byte-order mark inside the text", total.arg(1)};
        // The first mark is allowed. The second is reported though no text follows it, since it
        // begins a line of its own.
        QTest::newRow("stray mark after a leading one") << QByteArray("\xEF\xBB\xBF" "a\n\xEF\xBB\xBF") << true
                                                        << QStringList{"Line 2: a byte-order mark inside the text",
                                                                       total.arg(1)};
        QTest::newRow("8-bit zero byte") << QByteArray("a\r\xE9\n\0", 5) << false
                                         << QStringList{"Line 3: the text holds a zero byte", total.arg(1)};
        QTest::newRow("UTF-16 cut") << QByteArray("\xFE\xFF\0a\0\n\0", 7) << true
                                    << QStringList{"Line 2: the text is not valid UTF-16", total.arg(1)};
        // Texts of several pieces: lines are counted on from piece to piece.
        int records = 0;
        QByteArray text("Account\tDescription\n");
        // More than three pieces, so that the bad lines appended to it lie in the last one.
        fillTo(text, 3 * kPiece + 12345, records);
        QTest::newRow("pieces: zero byte in the last")
            << text + QByteArray("1\tz\0\n2\t\xC3\n", 9) << true
            << QStringList{QStringLiteral("Line %1: the text holds a zero byte").arg(records + 2),
                           QStringLiteral("Line %1: the text is not valid UTF-8").arg(records + 3), total.arg(2)};
        // A mark that begins a line which the first piece ends in: the
        // second piece begins with it, and it is no mark at the text's start.
        text = "Account\tDescription\n";
        // Set back to 0, because fillTo adds to the count and the row before has used it.
        records = 0;
        fillTo(text, kPiece - 100, records);
        // Worked out before the next fill, which raises records again for lines that come after
        // the mark.
        const int markLine = records + 2;
        // The line starts 100 bytes before the end of the first piece and is 304 bytes long with
        // its mark and line end, so it runs on into the second piece.
        text += "\xEF\xBB\xBF" + QByteArray(300, 'm') + "\n";
        fillTo(text, text.size() + kPiece, records);
        QTest::newRow("pieces: mark beginning the second")
            << text << true
            << QStringList{QStringLiteral("Line %1: a byte-order mark inside the text").arg(markLine), total.arg(1)};
    }
    void onePassRefusesAsTheSteps()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(QStringList, messages);
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.txt");
        QVERIFY(writeFile(path, bytes));
        DefStrutDatiExport param;
        param.fileName = path;
        param.utf8 = utf8;
        TestoImporta text;
        // A bad text is already refused on opening, before a header is taken or a row is made.
        QVERIFY(!text.Apri(param));
        QVERIFY(text.IsEmpty());
        QCOMPARE(messageTexts(), messages);
        // Emptied, so that the reader of the separate steps can be compared with exactly the same
        // list of messages.
        m_messages.ClearList(true);
        ListaContCampo list;
        QVERIFY(!TipoFileImporta::FileReadInListaCC(param, list));
        QCOMPARE(messageTexts(), messages);
    }

    // A file's text is read in pieces and never held whole: the limits of
    // a text read whole (a pipe, the clipboard, the other readers) do not
    // apply to it. Only the memory its rows need can refuse it. A file
    // another program changes after it was checked and before its rows are
    // made is not half trusted: the import is refused.
    void fileReadInPieces_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QByteArray>("change"); // appended, or written over the start in place
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<int>("rowCount"); // -1: refused
        QTest::newRow("no limit of lines or bytes") << 10 << QByteArray() << false << 10;
        // The appended line is valid in itself. The import is refused because the file is no
        // longer the one that was checked.
        QTest::newRow("lines added") << 3 << QByteArray("9\tadded\n") << false << -1;
        // The length 3 keeps the zero byte, which the plain literal would lose. The three bytes
        // replace others, so the length of the file stays the same and a comparison of sizes would
        // not notice the change.
        QTest::newRow("zero byte written in place") << 3 << QByteArray("1\t\0", 3) << true << -1;
        QTest::newRow("bad UTF-8 written in place") << 3 << QByteArray("1\t\xC3", 3) << true << -1;
    }
    void fileReadInPieces()
    {
        QFETCH(int, records);
        QFETCH(QByteArray, change);
        QFETCH(bool, inPlace);
        QFETCH(int, rowCount);
        // Low limits that the files of all rows exceed: even with three records there are four
        // lines with the header.
        TipoFileImporta::SetLimiti(40, 3);
        const auto restore = qScopeGuard([] { TipoFileImporta::SetLimiti(0, 0); });
        QTemporaryDir dir;
        const QString path = dir.filePath("rows.txt");
        const QByteArray header("Account\tDescription\n");
        QByteArray bytes = header;
        for (int i = 1; i <= records; ++i)
            bytes += QByteArray::number(1000 + i) + "\tline " + QByteArray::number(i) + "\n";
        QVERIFY(writeFile(path, bytes));
        // Above the limits of a text read whole.
        QString whole;
        // Makes sure that the limits are in force and would refuse this file if it were read
        // whole. Its message is cleared afterwards, because the last check wants an empty list.
        QVERIFY(!TipoFileImporta::LeggiTesto(path, true, whole, nullptr));
        m_messages.ClearList(true);

        DefStrutDatiExport param;
        param.fileName = path;
        TabDatiFixture fixture;
        TestoImporta text;
        // The text is checked here. The rows are made later by CreaRighe, and the file is changed
        // between the two calls.
        QVERIFY(text.Apri(param));
        ListaContCampo headers;
        headers.append(text.TakeFirst());
        ContCampo map;
        TipoFileImporta::ListaCC_CreaNdcField(fixture.table, headers, map);
        if (!change.isEmpty()) {
            QFile other(path);
            // ReadWrite leaves the existing content in place, which opening for writing alone
            // would erase; Append adds at the end.
            QVERIFY(other.open(inPlace ? QIODevice::ReadWrite : QIODevice::Append));
            // Skips the header, so the bytes go over the start of the first record, a part that
            // has not been taken yet.
            if (inPlace)
                QVERIFY(other.seek(header.size()));
            // The file object ends with this block, which closes it and brings its buffered bytes
            // to the disk before the rows are made.
            QCOMPARE(other.write(change), qint64(change.size()));
        }
        RigaList rows;
        QCOMPARE(text.CreaRighe(fixture.table, map, 1, 2, rows), rowCount >= 0);
        if (rowCount < 0) {
            // Looks for the one message among others, as a bad text may be reported in more detail
            // too.
            QVERIFY2(messageTexts().contains(QStringLiteral("File cannot be read")),
                     qPrintable(messageTexts().join('|')));
            return;
        }
        QCOMPARE(rows.count(), qint64(rowCount));
        QCOMPARE(rows.at(rowCount - 1).Valori().CampoDatiGet(map.CampoDatiGeti(2)),
                 QStringLiteral("line %1").arg(rowCount));
        QVERIFY(messageTexts().isEmpty());
    }

    void optionsFromCommand()
    {
        DefStrutDatiExport options;
        QMap<QString, QString> map;
        // The options of a command arrive as text under their own names: cmd_p1 gives the file and
        // the letter A in cmd_op asks for complete rows. What the map does not name keeps its
        // default, as the checks of kind, header line and encoding show.
        map.insert(QStringLiteral("cmd_p1"), QStringLiteral("in.txt"));
        map.insert(QStringLiteral("cmd_op"), QStringLiteral("A"));
        options.ConvertFrom_Map(map);
        QCOMPARE(options.fileName, QStringLiteral("in.txt"));
        QVERIFY(options.completeRows);
        QCOMPARE(options.fileKind, 1);
        QVERIFY(options.headerLine);
        QVERIFY(options.utf8);

        ContCampo stored;
        // Kind and encoding are changed from their defaults, so that the values read back below
        // cannot come from a fresh object.
        options.fileKind = 3;
        options.utf8 = false;
        // With the offset 0 the file name is stored in field 1001, the kind in 1002 and the UTF-8
        // flag in 1003. Reading back has to use the same offset.
        options.ConvertTo_ContCampo(stored, 0);
        QCOMPARE(stored.CampoDatiGet(1001), QStringLiteral("in.txt"));
        QCOMPARE(stored.CampoDatiGeti(1002), 3);
        QCOMPARE(stored.CampoDatiGeti(1003), 0);
        DefStrutDatiExport back;
        back.ConvertFrom_ContCampo(stored, 0);
        QCOMPARE(back.fileKind, 3);
        QVERIFY(!back.utf8);
        QVERIFY(back.completeRows);
    }
};

} // namespace zt_tipofileimporta

using zt_tipofileimporta::TestTipoFileImporta;

ZEL_TEST(TestTipoFileImporta)
#include "tst_tipofileimporta.moc"
