// Reading delimited text into records for an import: line ends, quotes,
// empty fields, encodings, and texts that are no text or too large. The
// bytes are written by the test; the result is shown field by field.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/app/tipofileimporta.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cdecimal.h"
#include "zelapp/imports/cb_importa.h"

#include <QTemporaryDir>

namespace zt_cb_importa {

// Writes byte sequences to files in a temporary folder, has CD_Importa read them into a list of
// records and compares that list, turned into short strings, with the expected one. Qt Test runs a
// slot once per row of the slot with the same name and the ending _data, so each row is a full
// pass of write, read and compare. Refused texts go the same way, but must post a message and
// leave the list alone. Text limits and messages outlive a single import, so they are reset after
// every row, while the document environment starts once and is closed at the end.
class tst_CD_Importa : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    QTemporaryDir m_dir;
    // Goes into the file name, text1.txt, text2.txt and so on, so that a row does not read the
    // bytes of an earlier one.
    int m_n = 0;

    QString file(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("text%1.txt").arg(++m_n));
        QFile f(path);
        // A short write counts as a failure too, and the caller then gets an empty path. The QFile
        // closes when the method returns, so the bytes are written out before an import opens the
        // path.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Each record as its fields 1..last joined by "|", an unset field "~".
    static QStringList mostra(const ListaContCampo &records)
    {
        QStringList out;
        for (const ContCampo &r : records) {
            QStringList fields;
            // Runs to the highest number in use, so a gap stays visible: fields 1 and 3 set to a
            // and c give a|~|c. A record without fields gives an empty string.
            for (int i = 1; i <= r.QueryMaxNcdUsed(); ++i) {
                const auto t = r.FindText(i);
                fields << (t ? t->toString() : QStringLiteral("~"));
            }
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

    // Only the start of each text is compared, so what follows the expected words does not matter.
    // The whole list is searched, which is why cleanup must empty it between rows.
    static bool messaggio(const QString &start)
    {
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            if (ToolMgr::msgMgr->GetMessaggio(id).testo.startsWith(start))
                return true;
        return false;
    }

private slots:
    // When a check fails here, Qt Test skips the test functions, so none runs without its folder
    // or the started environment.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_avvio.avvia());
    }
    void cleanupTestCase() { m_avvio.chiudi(); }
    void cleanup()
    {
        // Takes back the limits that rifiuto sets; they are static and would otherwise still hold
        // for the imports of later tests.
        TipoFileImporta::SetLimiti(0, 0);
        ToolMgr::msgMgr->ClearList(true);
    }

    void leggi_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QStringList>("records");
        // A line end closes a record and does not open another, so this row gives two records. The
        // CR row also gives two, although its last line has no end.
        QTest::newRow("LF") << QByteArray("a\tb\nc\td\n") << true << QStringList{"a|b", "c|d"};
        QTest::newRow("CR") << QByteArray("a\tb\rc\td") << true << QStringList{"a|b", "c|d"};
        QTest::newRow("CR LF") << QByteArray("a\tb\r\nc\td\r\n") << true << QStringList{"a|b", "c|d"};
        // LF CR counts as one line end. Taken as two, it would put an empty record between a|b and
        // c|d.
        QTest::newRow("LF CR") << QByteArray("a\tb\n\rc\td\n\r") << true << QStringList{"a|b", "c|d"};
        QTest::newRow("blank line between") << QByteArray("a\n\nb\n") << true << QStringList{"a", "", "b"};
        QTest::newRow("empty field keeps its number")
            << QByteArray("a;;c\n") << true << QStringList{"a|~|c"};
        QTest::newRow("quoted separator") << QByteArray("1;\"x;y\";3\n") << true << QStringList{"1|x;y|3"};
        // Only separators outside quotes count: each line has one semicolon there and its comma
        // inside quotes, so a,b stays whole.
        QTest::newRow("semicolons win over commas in quotes")
            << QByteArray("\"a,b\";\"c\"\n\"d\";\"e,f\"\n") << true << QStringList{"a,b|c", "d|e,f"};
        // A backslash makes the quote after it plain text: the quote stays in the field, the
        // backslash goes, and the tab still splits.
        QTest::newRow("backslash quote") << QByteArray("say \\\"hi\\\"\tx\n") << true
                                         << QStringList{"say \"hi\"|x"};
        QTest::newRow("no separator") << QByteArray("one line\nanother one\n") << true
                                      << QStringList{"one line", "another one"};
        QTest::newRow("tab wins") << QByteArray("a,b\tc\n") << true << QStringList{"a,b|c"};
        // The mark overrides the default: with UTF-8 off, the bytes C3 BC still become one
        // character, and the mark itself does not reach the field.
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBFZ\xC3\xBCrich\n") << false
                                    << QStringList{QString::fromUtf8("Z\xC3\xBCrich")};
        // The length 14 is given because the text holds zero bytes, where a plain literal would
        // end. The literal is cut before the 1, since a 1 right after \0 would become part of the
        // octal escape.
        QTest::newRow("UTF-16LE mark, UTF-8 default")
            << QByteArray("\xFF\xFEZ\0\xFC\0r\0\t\0" "1\0\n\0", 14) << true << QStringList{QString::fromUtf8("Z\xC3\xBCr|1")};
        QTest::newRow("UTF-16LE mark, 8-bit default")
            << QByteArray("\xFF\xFEZ\0\xFC\0r\0\t\0" "1\0\n\0", 14) << false << QStringList{QString::fromUtf8("Z\xC3\xBCr|1")};
        QTest::newRow("Latin-1 with the default off")
            << QByteArray("Z\xFCrich\t5\n") << false << QStringList{QString::fromUtf8("Z\xC3\xBCrich|5")};
        // An odd quote runs to the end of the text: one record, no hang.
        QTest::newRow("odd quote") << QByteArray("a;\"b\nc;d\n") << true << QStringList{"a|b\nc;d\n"};
        QTest::newRow("empty file") << QByteArray() << true << QStringList{};
    }
    void leggi()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(QStringList, records);
        const QString path = file(bytes);
        QVERIFY(!path.isEmpty());
        CD_Importa imp(nullptr, path, false);
        // Must come before the read, because that is when the bytes are decoded.
        imp.SetUtf8Default(utf8);
        ListaContCampo list;
        QVERIFY(imp.ReadDataInListaCC(list));
        QCOMPARE(mostra(list), records);
    }

    // A huge field inside the limits is read whole.
    void campoEnorme()
    {
        // This makes 4194304 characters. Field 3 is checked as well, to show that the tab after
        // the long field is still found.
        const QByteArray big(4 * 1024 * 1024, 'x');
        const QString path = file("a\t" + big + "\tc\n");
        CD_Importa imp(nullptr, path, false);
        ListaContCampo list;
        QVERIFY(imp.ReadDataInListaCC(list));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().CampoDatiGet(2).size(), big.size());
        QCOMPARE(list.first().CampoDatiGet(3), QStringLiteral("c"));
    }

    // Texts that cannot be imported: a message, false, and the list as it
    // was.
    void rifiuto_data()
    {
        QTest::addColumn<int>("kind"); // 0 bytes, 1 missing file, 2 folder
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << 1 << QByteArray() << true << "File not found";
        QTest::newRow("folder") << 2 << QByteArray() << true << "File cannot be read";
        // The byte FC followed by r is not valid UTF-8, and it stands on the second line. With the
        // default off, leggi accepts the same word.
        QTest::newRow("Latin-1 read as UTF-8") << 0 << QByteArray("a\nZ\xFCrich\n") << true
                                              << "Line 2: the text is not valid UTF-8";
        QTest::newRow("zero byte") << 0 << QByteArray("a\tb\nc\0d\n", 8) << true << "Line 2: the text holds a zero byte";
        QTest::newRow("stray mark") << 0 << QByteArray("a\n\xEF\xBB\xBFx\n") << true
                                    << "Line 2: a byte-order mark inside the text";
        // Three bytes follow the mark, one full unit and half of another. The literal is cut after
        // the mark because the a would otherwise be read as a further hex digit of \xFE.
        QTest::newRow("odd UTF-16") << 0 << QByteArray("\xFF\xFE" "a\0b", 5) << true
                                    << "Line 1: the text is not valid UTF-16";
        QTest::newRow("too many lines") << 0 << QByteArray("1\n2\n3\n4\n5\n6\n") << true
                                        << "The text has more than 5 lines";
    }
    void rifiuto()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(QString, message);
        // The second number is the line limit. Only the row with six lines exceeds it; the other
        // texts have at most two, so they are refused for their own reason.
        TipoFileImporta::SetLimiti(1000, 5);
        QString path;
        if (kind == 0)
            path = file(bytes);
        else if (kind == 1)
            path = m_dir.filePath(QStringLiteral("none.txt"));
        else
            path = m_dir.path();
        CD_Importa imp(nullptr, path, false);
        imp.SetUtf8Default(utf8);
        ListaContCampo list;
        // With a record already in the list, the test sees both a list that was cleared and a
        // leftover from the refused text, such as the valid first line of the Latin-1 row.
        ContCampo kept;
        kept.CampoDatiSet(1, QStringLiteral("before"));
        list.append(kept);
        QVERIFY(!imp.ReadDataInListaCC(list));
        QVERIFY2(messaggio(message), qPrintable(message));
        QCOMPARE(mostra(list), QStringList{"before"});
    }

    // Copying a row into a row of another table: by field number where
    // the receiver accepts the value, user columns by XML name, nothing into
    // a column the program protects.
    void copiaRiga_data()
    {
        QTest::addColumn<bool>("userOnly");
        QTest::addColumn<QStringList>("target"); // field=value of the receiving row
        QTest::newRow("all columns") << false
                                     << QStringList{"10=Text", "11=12.50", "4097=user X"};
        QTest::newRow("user columns only") << true << QStringList{"4097=user X"};
    }
    void copiaRiga()
    {
        QFETCH(bool, userOnly);
        QFETCH(QStringList, target);
        ZelCartella doc{OpzioniCreaCartella()};
        // Both tables get the same columns, except that the user column X has the number 4100 in
        // the source and 4097 in the receiver.
        auto table = [&doc](quint32 id, qint32 userNcd) {
            auto *t = new ZDTabDati(&doc, id);
            doc.AddZelDataUnit(t);
            // This is a copy, so the extended list has to be set back at the end or the table
            // would not get the columns.
            ColonnaList columns = t->GetColonnaList();
            TipoDefCampo amount(TVC_Importo);
            amount.arrotonda.SetDecimals(2);
            columns.ColonnaInsertAt(TipoColonna(QStringLiteral("Text"), 10, TipoDefCampo(TVC_Testo), 100), -1);
            columns.ColonnaInsertAt(TipoColonna(QStringLiteral("Amount"), 11, amount, 100), -1);
            TipoColonna computed(QStringLiteral("Computed"), 12, TipoDefCampo(TVC_Testo), 100);
            computed.protezioneSistema = true;
            columns.ColonnaInsertAt(computed, -1);
            columns.ColonnaInsertAt(TipoColonna(QStringLiteral("X"), userNcd, TipoDefCampo(TVC_Testo), 100), -1);
            t->VisteList().ColonnaListSet(columns);
            return t;
        };
        ZDTabDati *source = table(100, 4100);
        ZDTabDati *receiver = table(101, 4097);
        TipoRiga from;
        from.CampoDatiSet(10, QStringLiteral("Text"));
        from.CampoDatiSet(11, QStringLiteral("12.5"));
        from.CampoDatiSet(12, QStringLiteral("computed"));
        from.CampoDatiSet(4100, QStringLiteral("user X"));
        // The source has no column 4097, so this value exposes a copy by number: the receiver's X
        // would then hold "other" instead of "user X".
        from.CampoDatiSet(4097, QStringLiteral("other"));
        TipoRiga to;
        // The receiving row starts empty, so each field found in it afterwards came from this
        // call.
        CD_Importa::Riga_AggiungiValoriCampi(source, from, receiver, to, userOnly);
        QStringList got;
        for (const ContCampo::FieldRef f : to.Valori().Fields())
            got << QStringLiteral("%1=%2").arg(f.ncd).arg(f.text.toString());
        // Brings the amount to two decimals, so that 12.5 and 12.50 compare as equal; mid(3) cuts
        // off the leading "11=".
        for (QString &g : got)
            if (g.startsWith(QLatin1String("11=")))
                g = QStringLiteral("11=") + CDecimal(g.mid(3)).GetAsQString(CArrotonda(2, 3), true);
        QCOMPARE(got, target);
    }

    // A batch run has no clipboard: an empty text, no record, true.
    void clipboardVuoto()
    {
        CD_Importa imp(nullptr, QString(), true);
        ListaContCampo list;
        QVERIFY(imp.ReadDataInListaCC(list));
        QVERIFY(list.isEmpty());
    }
};

} // namespace zt_cb_importa

using zt_cb_importa::tst_CD_Importa;

// The moc file is included below because the Q_OBJECT class is defined in a .cpp file and not in a
// header.
ZEL_TEST_GUILESS(tst_CD_Importa)
#include "tst_cb_importa.moc"
