/*
 * Checks the buffer that holds copied table rows and the small structure that holds the settings
 * of a text search. Rows go into CopiaRigheBuffer with the number, XML name and columns of their
 * table, and RigaGet takes them out, either as they are or converted to the columns of a target
 * table. Values refused in the conversion are reported through the global message manager, so that
 * object is created once and emptied before each test. The search tests use StruFindReplace alone,
 * without a document.
 */
#include "common/zeltest.h"
#include "common/tabdatifixture.h"

#include "base/document/copiarighebuffer.h"
#include "base/messages/msgmgr.h"
#include "base/common/strufindreplace.h"
#include "base/common/toolmgr.h"

#include <QtTest>

namespace zt_copiarighebuffer {

class TestCopiaRigheBuffer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void copyTwoBlocks();
    void noTableClears();
    void pasteByXmlName();
    void pasteRefusedValuePostsOneMessage();
    void pasteWithoutTarget();
    void findReplaceDefaults();
    void findText_data();
    void findText();
    void replaceText();
    void history();

private:
    // The same object as ToolMgr::msgMgr. This class owns it: initTestCase creates it and
    // cleanupTestCase deletes it.
    MsgMgr *m_msg = nullptr;
};

void TestCopiaRigheBuffer::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_msg = new MsgMgr;
    m_msg->SetTestMode(true);
    ToolMgr::msgMgr = m_msg;
}

void TestCopiaRigheBuffer::cleanupTestCase()
{
    // The global pointer is cleared before the delete, so at no time does it lead to a freed
    // object.
    ToolMgr::msgMgr = nullptr;
    delete m_msg;
}

void TestCopiaRigheBuffer::init()
{
    // The paste tests compare the exact number of messages, so those of an earlier test have to go
    // first.
    m_msg->ClearList(true);
}

void TestCopiaRigheBuffer::copyTwoBlocks()
{
    TabDatiFixture f;
    f.fill({"a", "b", "c", "d", "e"});
    CopiaRigheBuffer buffer;
    buffer.clear();
    // Both row numbers are included in the range: 0 to 1 copies a and b, and 3 to 4 copies d and
    // e. The second call adds to the buffer and doesn't replace it, which gives four rows without
    // c.
    buffer.CopiaRighe(f.table, 0, 1);
    buffer.CopiaRighe(f.table, 3, 4);
    QCOMPARE(buffer.count(), qint64(4));
    QCOMPARE(buffer.GetTabDatiId(), 100);
    QCOMPARE(buffer.GetTabDatiXmlName(), QStringLiteral("Accounts"));
    // The column list is that of the table, and a second copy from the same table doesn't double
    // it.
    QCOMPARE(buffer.GetColonnaList().count(), 4);
    QStringList got;
    QSet<qint64> numbers;
    for (qint64 i = 0; i < buffer.count(); ++i) {
        TipoRiga row;
        QVERIFY(buffer.RigaGet(i, row));
        got << row.CampoDatiGet(TabDatiFixture::NCD_CONTO);
        numbers.insert(row.nrUnico);
    }
    QCOMPARE(got, (QStringList{"a", "b", "d", "e"}));
    // The set drops duplicates, so a size of 4 means that every copied row has a number of its
    // own.
    QCOMPARE(numbers.size(), 4);
    TipoRiga row;
    // Valid indexes are 0 to 3. One past the end and -1 both return false.
    QVERIFY(!buffer.RigaGet(4, row));
    QVERIFY(!buffer.RigaGet(-1, row));
}

void TestCopiaRigheBuffer::noTableClears()
{
    TabDatiFixture f;
    f.fill({"a"});
    CopiaRigheBuffer buffer;
    buffer.CopiaRighe(f.table, 0, 0);
    // Copying from a null table empties the buffer and also forgets the table's number, name and
    // columns, so nothing from the earlier copy can be pasted.
    buffer.CopiaRighe(nullptr, 0, 0);
    QVERIFY(buffer.isEmpty());
    QCOMPARE(buffer.GetTabDatiId(), 0);
    QVERIFY(buffer.GetTabDatiXmlName().isEmpty());
    QCOMPARE(buffer.GetColonnaList().count(), 0);
}

void TestCopiaRigheBuffer::pasteByXmlName()
{
    TabDatiFixture source;
    source.fill({"1000"});
    source.table->GetRigaList()->CampoDatiSet(0, TabDatiFixture::NCD_DESCR, QStringLiteral("Cash"));
    source.table->GetRigaList()->CampoDatiSet(0, TabDatiFixture::NCD_IMPORTO, QStringLiteral("5"));
    CopiaRigheBuffer buffer;
    buffer.CopiaRighe(source.table, 0, 0);

    // Another table type: "Description" under another number, "amount" only
    // differs in letter case, "Account" is missing.
    ZelCartella doc{OpzioniCreaCartella()};
    ZDTabDati target(&doc, 200);
    ColonnaList fields = target.GetColonnaList();
    fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Description"), 40, TipoDefCampo(TVC_Testo), 100), -1);
    // The column's XML name is replaced below by one in small letters. Columns are matched by
    // exact XML name, so this field has to stay empty.
    TipoColonna lowerCase(QStringLiteral("Amount"), 41, TipoDefCampo(TVC_Importo), 100);
    lowerCase.nomeCampoXML = QStringLiteral("amount");
    fields.ColonnaInsertAt(lowerCase, -1);
    fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Other"), 42, TipoDefCampo(TVC_Testo), 100), -1);
    target.VisteList().ColonnaListSet(fields);

    TipoRiga row;
    // Field 42 has no partner in the buffer. It is filled beforehand to show that a paste writes
    // only matched columns and keeps the rest of the row.
    row.CampoDatiSet(42, QStringLiteral("kept"));
    QVERIFY(buffer.RigaGet(0, row, &target));
    QCOMPARE(row.CampoDatiGet(40), QStringLiteral("Cash"));
    QVERIFY(row.CampoDatiGet(41).isEmpty());
    QCOMPARE(row.CampoDatiGet(42), QStringLiteral("kept"));
    QVERIFY(row.CampoDatiGet(TabDatiFixture::NCD_CONTO).isEmpty());
    // Columns without a partner are skipped silently. Only a value that is refused causes a
    // message.
    QCOMPARE(m_msg->GetCount(), 0);
}

void TestCopiaRigheBuffer::pasteRefusedValuePostsOneMessage()
{
    TabDatiFixture source;
    source.fill({"1000"});
    source.table->GetRigaList()->CampoDatiSet(0, TabDatiFixture::NCD_DESCR, QStringLiteral("20231345"));
    CopiaRigheBuffer buffer;
    buffer.CopiaRighe(source.table, 0, 0);

    // The target holds "Description" as a date: the text is refused.
    TabDatiFixture target;
    ColonnaList fields = target.table->GetColonnaList();
    TipoColonna date(QStringLiteral("Description"), TabDatiFixture::NCD_DESCR, TipoDefCampo(TVC_Data), 100);
    // The column keeps its number and only its type changes. The list is a local copy, so the
    // change reaches the table only through ColonnaListSet below.
    fields.ColonnaReplace(date, false);
    target.table->VisteList().ColonnaListSet(fields);

    TipoRiga row;
    // One refused value doesn't make the whole row fail: the call returns true, the account is
    // pasted and only the refused field stays empty. The message names the target table, the row
    // and the column, so the user can find the gap.
    QVERIFY(buffer.RigaGet(0, row, target.table));
    QCOMPARE(row.CampoDatiGet(TabDatiFixture::NCD_CONTO), QStringLiteral("1000"));
    QVERIFY(row.CampoDatiGet(TabDatiFixture::NCD_DESCR).isEmpty());
    QCOMPARE(m_msg->GetCount(), 1);
    const TipoMessaggio m = m_msg->GetMessaggio(m_msg->GetListaMessaggi().first());
    QCOMPARE(m.GetDataUnit(), static_cast<ZelDataUnit *>(target.table));
    QCOMPARE(m.nrRiga, qint64(0));
    QCOMPARE(m.ncd, int(TabDatiFixture::NCD_DESCR));
}

void TestCopiaRigheBuffer::pasteWithoutTarget()
{
    TabDatiFixture source;
    source.fill({"1000"});
    CopiaRigheBuffer buffer;
    buffer.CopiaRighe(source.table, 0, 0);
    TipoRiga row;
    row.CampoDatiSet(5, QStringLiteral("x"));
    // A target passed explicitly as null is an error and leaves the row untouched. The call
    // without a third argument, used in copyTwoBlocks, does return the row.
    QVERIFY(!buffer.RigaGet(0, row, nullptr));
    QCOMPARE(row.CampoDatiGet(5), QStringLiteral("x"));
    QVERIFY(row.CampoDatiGet(TabDatiFixture::NCD_CONTO).isEmpty());
    QVERIFY(!buffer.RigaGet(3, row, source.table));
}

void TestCopiaRigheBuffer::findReplaceDefaults()
{
    const StruFindReplace plain;
    QCOMPARE(plain.matchCase, 0);
    QCOMPARE(plain.tabDatiId, 0);
    QCOMPARE(plain.areaFine, Posizione(0, 0));
    QCOMPARE(plain.formaTesto, 0);
    // The second constructor argument also sets matchCase: true gives 1 and false gives 0.
    const StruFindReplace withFlag(5, true);
    QCOMPARE(withFlag.matchCase, 1);
    QCOMPARE(withFlag.tabDatiId, 5);
    QVERIFY(withFlag.flag);
    const StruFindReplace noFlag(5, false);
    QCOMPARE(noFlag.matchCase, 0);
}

void TestCopiaRigheBuffer::findText_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("matchCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::newRow("any case") << "cash" << 0 << false << "Petty CASH box" << true;
    QTest::newRow("case must match") << "cash" << 1 << false << "Petty CASH box" << false;
    // "cash" is found inside "cashbox" as plain text, but with whole words on it needs a word
    // boundary on both sides, as in "the cash box".
    QTest::newRow("whole word") << "cash" << 0 << true << "cashbox" << false;
    QTest::newRow("whole word found") << "cash" << 0 << true << "the cash box" << true;
}

void TestCopiaRigheBuffer::findText()
{
    QFETCH(QString, search);
    QFETCH(int, matchCase);
    QFETCH(bool, wholeWords);
    QFETCH(QString, text);
    QFETCH(bool, found);
    StruFindReplace find;
    find.testoCerca = search;
    find.matchCase = matchCase;
    find.paroleIntere = wholeWords;
    QCOMPARE(find.FindTesto(text), found);
    // The searched text is remembered whether or not it contains a match.
    QCOMPARE(find.ultimoTesto, text);
}

void TestCopiaRigheBuffer::replaceText()
{
    StruFindReplace find;
    find.testoCerca = QStringLiteral("a");
    find.testoSostituisci = QStringLiteral("aa");
    // Both capitals match because case is ignored by default, so A, b, A becomes aa, b, aa. The
    // replacement itself contains the search text, so inserted text must not be searched again, or
    // the work would never end.
    QCOMPARE(find.ReplaceTesto(QStringLiteral("AbA")), QStringLiteral("aabaa"));
    find.matchCase = 1;
    QCOMPARE(find.ReplaceTesto(QStringLiteral("AbA")), QStringLiteral("AbA"));
}

void TestCopiaRigheBuffer::history()
{
    QStringList history{"x", "y", "x"};
    // However often the entry was there before, one copy remains, and it stands at the end: x y x
    // becomes y x.
    StruFindReplace::AddToHistory(history, QStringLiteral("x"));
    QCOMPARE(history, (QStringList{"y", "x"}));
}

} // namespace zt_copiarighebuffer

using zt_copiarighebuffer::TestCopiaRigheBuffer;

ZEL_TEST(TestCopiaRigheBuffer)
#include "tst_copiarighebuffer.moc"
