// Delimited text import: the separator guess, the header line of column
// XML names, records turned into rows, and the check of every value.
#include "common/zeltest.h"
#include "base/app/defstrutdatiexport.h"
#include "base/messages/msgmgr.h"
#include "base/app/tipofileimporta.h"
#include "base/common/toolmgr.h"
#include "system/cstart.h"
#include "common/tabdatifixture.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace {

class TestTipoFileImporta : public QObject
{
    Q_OBJECT
    MsgMgr m_messages;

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
    void cleanupTestCase() { ToolMgr::msgMgr = nullptr; }
    void init() { m_messages.ClearList(true); }

    void guess_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("localeSetUp");
        QTest::addColumn<QString>("expected");
        QTest::newRow("semicolons") << "a;b;c\nd;e;f\n" << false << ";";
        QTest::newRow("semicolon before comma") << "a;b,c\nd,e;f\n" << true << ";";
        QTest::newRow("comma after quote wins") << "\"a\",\"b;c\"\n\"d\",\"e\"\n" << false << ",";
        QTest::newRow("tab wins") << "a;b,c\nd\te\n" << false << "\t";
        QTest::newRow("nothing") << "abc\ndef\n" << false << "";
        QTest::newRow("only lines 11 and 12")
            << QString("a\n").repeated(10) + "x;y\nz;w\n" << false << "";
        QTest::newRow("last line without end not looked at") << "abc\nx;y" << false << "";
    }

    void guess()
    {
        QFETCH(QString, text);
        QFETCH(bool, localeSetUp);
        QFETCH(QString, expected);
        std::unique_ptr<CStart> start;
        if (localeSetUp)
            start.reset(new CStart);
        const QChar found = TipoFileImporta::IndovinaSeparatore(text);
        QCOMPARE(found.isNull() ? QString() : QString(found), expected);
    }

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
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\"Smith, John\",Bern\n");
        f.close();
        DefStrutDatiExport param;
        param.fileName = path;
        param.separator = QLatin1Char(',');
        ListaContCampo list;
        QVERIFY(TipoFileImporta::FileReadInListaCC(param, list));
        QCOMPARE(list.size(), 1);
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
        param.fileName.clear();
        QVERIFY(!TipoFileImporta::FileReadInListaCC(param, list));
    }

    void headerMapsXmlNames()
    {
        TabDatiFixture fx;
        ListaContCampo list;
        list.ConvFromString(QStringLiteral("Description\tAccount\taccount\t$$$\tNoSuch\tNoSuch\n"
                                           "Cash\t1000\tx\ty\tz\tw\n"),
                            QLatin1Char('\t'), true);
        ContCampo map;
        TipoFileImporta::ListaCC_CreaNdcField(fx.table, list, map);
        QCOMPARE(list.size(), 1); // the header line is gone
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
        QCOMPARE(rows.at(0).Valori().CountNcdUsed(), 2);
    }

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
        protectedColumn.protezioneSistema = true;
        fields.ColonnaInsertAt(protectedColumn, -1);
        fx.table->VisteList().ColonnaListSet(fields);

        TipoRiga row;
        row.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral(" 1000 "));
        row.CampoDatiSet(TabDatiFixture::NCD_DATA, QStringLiteral("2026-02-30"));
        row.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, QStringLiteral("12"));
        row.CampoDatiSet(20, QStringLiteral("valid text"));
        row.CampoDatiSet(99, QStringLiteral("no column"));
        RigaList rows;
        rows.AddRiga(row, true);
        TipoFileImporta::RigaList_VerificaDati(fx.table, 1, rows);
        const TipoRiga &checked = rows.at(0);
        QCOMPARE(checked.CampoDatiGet(TabDatiFixture::NCD_CONTO), QStringLiteral("1000"));
        QCOMPARE(checked.CampoDatiGet(TabDatiFixture::NCD_IMPORTO), QStringLiteral("12"));
        QVERIFY(!checked.Valori().IsCampoDatiUsed(20));
        QVERIFY(!checked.Valori().IsCampoDatiUsed(99));
        QVERIFY(!checked.Valori().IsCampoDatiUsed(TabDatiFixture::NCD_DATA));
        QCOMPARE(messageTexts().size(), 1); // the impossible date
    }

    void optionsFromCommand()
    {
        DefStrutDatiExport options;
        QMap<QString, QString> map;
        map.insert(QStringLiteral("cmd_p1"), QStringLiteral("in.txt"));
        map.insert(QStringLiteral("cmd_op"), QStringLiteral("A"));
        options.ConvertFrom_Map(map);
        QCOMPARE(options.fileName, QStringLiteral("in.txt"));
        QVERIFY(options.completeRows);
        QCOMPARE(options.fileKind, 1);
        QVERIFY(options.headerLine);
        QVERIFY(options.utf8);

        ContCampo stored;
        options.fileKind = 3;
        options.utf8 = false;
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

} // namespace

ZEL_TEST(TestTipoFileImporta)
#include "tst_tipofileimporta.moc"
