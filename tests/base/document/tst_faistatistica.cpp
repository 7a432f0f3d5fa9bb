// The file-information table: the document's rows in order, the rows and
// digests of one table, the chained hash, and the table of unit type 1000.
#include "common/zeltest.h"
#include "base/data/stileriga.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/structfaistatistica.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "system/contcampo.h"
#include "system/cstringconversione.h"
#include "system/zelclock.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_faistatistica {

// Gives the documents of these tests one type, 100.100.0, and a fixed locale, so the result
// doesn't depend on the machine's settings. The Date row is still expected as 05.03.2026 under
// this English (United States) locale.
OpzioniCreaCartella optionsStat()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return o;
}

// Expected digests are built with the same HashString the program offers, so the tests below check
// what is hashed and in which order, not the MD5 algorithm itself.
QString md5(const QString &text)
{
    return CStringConversione::HashString(text, QCryptographicHash::Md5);
}

// A table of type 100 with an account column (10) and an amount column (11).
ZDTabDati *addTable(ZelCartella &doc, const QList<QPair<QString, qint32>> &rows)
{
    // The table is handed to the document before its rows are added, and the tests don't delete
    // it. The returned pointer is for use while the document lives.
    auto *table = new ZDTabDati(&doc, 100);
    table->SetName(QStringLiteral("Accounts"));
    table->SetNameXML(QStringLiteral("Accounts"));
    doc.AddZelDataUnit(table);
    for (const auto &r : rows) {
        TipoRiga row;
        row.CampoDatiSet(10, r.first);
        row.CampoDatiSet(11, QStringLiteral("1.50"));
        // The second value of the pair is the row's protection. Judging by the counts expected in
        // tableRowsAndDigests, 1 is counted as protected, 2 as locked, and 0 as neither. The
        // amount is the same in all rows, so rows differ by account and protection.
        row.protezione = r.second;
        table->GetRigaList()->AddRiga(row, true);
    }
    return table;
}

// The type's own rows: the generic rows of its one table with a digest.
class StatAction : public ZelAction
{
public:
    using ZelAction::ZelAction;
    // Reached through doc.FaiStatistica() once this action is set on the document. It adds the
    // rows of table 100 to the collector it is given, and those rows end up in the
    // file-information table.
    void FaiStatistica(StructFaiStatistica &stat) override
    {
        // Maps a position to a column number: position 1 is the account column 10, position 2 the
        // amount column 11. The digest test builds the same map, because a different choice of
        // columns would give different digests.
        ContCampo columns;
        columns.CampoDatiSetli(1, 10);
        columns.CampoDatiSetli(2, 11);
        GetZelCartella()->FaiStatistica_Tabella(stat, GetZelCartella()->GetTabDati(100), columns);
        // Kept because the test calls FaiStatistica() without a collector of its own and so can't
        // read the chained hash otherwise. It is copied after the table's rows, when both digests
        // are already in the chain.
        hashSeen = stat.hashCumulato;
    }
    QString hashSeen;
};

// Collects one field from all rows in their order. Rows without that field give an empty text
// instead of being skipped, so the blank separator rows stay visible in the comparisons.
QStringList column(const ZDTabDati *table, qint32 ncd)
{
    QStringList out;
    const RigaList *rows = table->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i)
        out << rows->at(i).CampoDatiGet(ncd);
    return out;
}

// The value and XML value of the row whose XML id is given; "?" when none.
QPair<QString, QString> valueOf(const RigaList &rows, const QString &idXml)
{
    // The first row with the id wins. The "?" keeps a row that is absent apart from one that is
    // present with an empty value, a difference the tests rely on: HashTotal exists but is empty,
    // HashComplete may not exist at all.
    for (qint64 i = 0; i < rows.count(); ++i)
        if (rows.at(i).CampoDatiGet(StructFaiStatistica::NcdIdXml) == idXml)
            return {rows.at(i).CampoDatiGet(StructFaiStatistica::NcdValue),
                    rows.at(i).CampoDatiGet(StructFaiStatistica::NcdValueXml)};
    return {QStringLiteral("?"), QStringLiteral("?")};
}

// Each test builds its own document, or a bare collector, and then looks rows up by XML id. What
// the tests share is the default locale and the fixed clock set before the first of them.
class TestFaiStatistica : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The Date and Time rows are compared with this moment, 5 March 2026 at 14:07:09. The
        // clock is set through a static call and outlives the test object, hence the reset at the
        // end.
        ZelClock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    }
    void cleanupTestCase() { ZelClock::reset(); }

    void cumulaHash()
    {
        // Chaining needs no document, so the collector is made without one.
        StructFaiStatistica stat(nullptr);
        stat.CumulaHash(QString());
        QVERIFY(stat.hashCumulato.isEmpty());
        stat.CumulaHash(QStringLiteral("abc"));
        // The first digest is hashed together with itself, since there is no earlier one: "abc"
        // gives the MD5 of "abcabc". Later digests are appended to the hash so far, as the last
        // line of this test checks. An empty digest leaves the chain as it was.
        QCOMPARE(stat.hashCumulato, md5(QStringLiteral("abcabc")));
        const QString first = stat.hashCumulato;
        stat.CumulaHash(QString());
        QCOMPARE(stat.hashCumulato, first);
        stat.CumulaHash(QStringLiteral("def"));
        QCOMPARE(stat.hashCumulato, md5(first + QStringLiteral("def")));
    }

    void unsavedDocumentRowsInOrder()
    {
        ZelCartella doc(optionsStat());
        // Zero values here lead to the empty DecimalsAmounts and to a RoundingType text beginning
        // with "0:" that are checked below.
        doc.DatiBase().arrotonda = CArrotonda(0, 0);
        doc.DatiBase().intestazione1 = QStringLiteral("Left & Co");
        ZDTabDati *table = doc.FaiStatistica();
        QVERIFY(table);
        const QStringList ids = column(table, StructFaiStatistica::NcdIdXml);
        // The list has 28 entries, with the title at index 0, blank rows at 5, 25 and 27, and the
        // FreeTexts heading at 26. The style checks at the end use these indexes, so a row added
        // here moves them too.
        const QStringList expected = {
            "FileInfo", "Date", "Time", "ProgramVersion", "HashTotal", "",
            "File", "FileName", "DateLastSaved", "TimeLastSaved", "FileSize", "FilePwdProtected",
            "HeaderLeft", "HeaderRight", "DecimalsAmounts", "RoundingType", "Language", "LanguageCreation",
            "CreateProgramVersion", "LastSavedProgramVersion", "MaxSavedProgramVersion",
            "FileType", "FileTypeGroup", "FileTypeNumber", "FileTypeVersion", "",
            "FreeTexts", ""};
        QCOMPARE(ids, expected);
        const RigaList &rows = *table->GetRigaList();
        // The value is written for a reader, day first, while the XML value is the ISO form of the
        // same date.
        QCOMPARE(valueOf(rows, "Date"), qMakePair(QStringLiteral("05.03.2026"), QStringLiteral("2026-03-05")));
        QCOMPARE(valueOf(rows, "Time").first, QStringLiteral("14:07:09"));
        // Never saved: no file name, no save date or time, no size.
        for (const char *id : {"FileName", "DateLastSaved", "TimeLastSaved", "FileSize"})
            QCOMPARE(valueOf(rows, id), qMakePair(QString(), QString()));
        QCOMPARE(valueOf(rows, "FilePwdProtected"), qMakePair(QStringLiteral("No"), QStringLiteral("No")));
        QCOMPARE(valueOf(rows, "HeaderLeft").first, QStringLiteral("Left & Co"));
        QCOMPARE(valueOf(rows, "DecimalsAmounts").first, QString());
        QVERIFY(valueOf(rows, "RoundingType").first.startsWith(QLatin1String("0:")));
        QCOMPARE(valueOf(rows, "FileTypeGroup").first, QStringLiteral("100"));
        QCOMPARE(valueOf(rows, "FileTypeVersion").first, QString());
        // Without a type's own digests the total hash stays empty.
        QCOMPARE(valueOf(rows, "HashTotal"), qMakePair(QString(), QString()));
        // The title and the section headings are bold, the rest plain.
        QCOMPARE(table->GetStileNrRiga(0), StileRiga::StileNrGetDefaultBold());
        QCOMPARE(table->GetStileNrRiga(1), 0);
        // Row 26 is the FreeTexts heading, present and bold even though this document has no free
        // texts.
        QCOMPARE(table->GetStileNrRiga(26), StileRiga::StileNrGetDefaultBold());
    }

    void freeTextsAndSavedFile()
    {
        QTemporaryDir dir;
        ZelCartella doc(optionsStat());
        // Key and value are held in two lists and belong together by their number, here 1. The key
        // becomes the row's XML id, the value its text.
        doc.DatiBase().varLibereChiave.CampoDatiSet(1, QStringLiteral("Client"));
        doc.DatiBase().varLibereValore.CampoDatiSet(1, QStringLiteral("Rossi <SA>"));
        doc.DatiBase().password = QStringLiteral("x");
        const QString path = dir.filePath(QStringLiteral("books.qv3"));
        // Saving must come before FaiStatistica(), because the file name, size and save date are
        // compared with the file on disk.
        QVERIFY(doc.SalvaInFile(path, false, false));
        ZDTabDati *table = doc.FaiStatistica();
        const RigaList &rows = *table->GetRigaList();
        QCOMPARE(valueOf(rows, "FileName").first, path);
        QCOMPARE(valueOf(rows, "FileSize").first, QString::number(QFileInfo(path).size()));
        const QDateTime saved = QFileInfo(path).lastModified();
        QCOMPARE(valueOf(rows, "DateLastSaved").second, saved.date().toString(Qt::ISODate));
        QCOMPARE(valueOf(rows, "FilePwdProtected").first, QStringLiteral("Yes"));
        // The angle brackets stay as typed in both fields; the XML value is not escaped at this
        // stage.
        QCOMPARE(valueOf(rows, "Client"), qMakePair(QStringLiteral("Rossi <SA>"), QStringLiteral("Rossi <SA>")));
        const QStringList ids = column(table, StructFaiStatistica::NcdIdXml);
        // The blank row that closes the previous section, the heading, the one free text, and a
        // closing blank row. The free text is therefore the last row but one, which the next check
        // expects to be plain.
        QCOMPARE(ids.mid(ids.size() - 4), (QStringList{"", "FreeTexts", "Client", ""}));
        QCOMPARE(table->GetStileNrRiga(rows.count() - 2), 0);
    }

    void tableRowsAndDigests()
    {
        ZelCartella doc(optionsStat());
        // One row of each protection, so the protected and the locked count must both be 1 out of
        // 3.
        addTable(doc, {{"1000", 0}, {"1020", 2}, {"2000", 1}});
        auto *action = new StatAction(&doc, optionsStat());
        // The action has to be set before FaiStatistica(), which calls it for the type's own rows.
        // The pointer is kept to read hashSeen afterwards.
        doc.SetZelAction(action);
        ZDTabDati *info = doc.FaiStatistica();
        const RigaList &rows = *info->GetRigaList();
        const RigaList *data = doc.GetTabDati(100)->GetRigaList();
        ContCampo columns;
        columns.CampoDatiSetli(1, 10);
        columns.CampoDatiSetli(2, 11);
        // With false the digest is the one expected as HashComplete, with true the one expected as
        // HashRowsLocked. With one locked row among three the two must differ, or the checks below
        // couldn't tell them apart.
        const QString all = data->CalcolaMd5(columns, false);
        const QString locked = data->CalcolaMd5(columns, true);
        QVERIFY(!all.isEmpty() && !locked.isEmpty() && all != locked);
        QCOMPARE(valueOf(rows, "CountRows").first, QStringLiteral("3"));
        // The rows show the first 32 characters of a digest, whereas the chain below takes the
        // digests whole.
        QCOMPARE(valueOf(rows, "HashComplete").first, all.left(32));
        QCOMPARE(valueOf(rows, "HashRowsLocked").first, locked.left(32));
        QCOMPARE(valueOf(rows, "CountRowsError").first, QStringLiteral("0"));
        QCOMPARE(valueOf(rows, "CountRowsProtected").first, QStringLiteral("1"));
        QCOMPARE(valueOf(rows, "CountRowsLocked").first, QStringLiteral("1"));
        // The total hash chains both digests and is written last.
        const QString chained = md5(md5(all + all) + locked);
        // Traced through the chain: the complete digest comes first and is hashed with itself,
        // then the locked digest is appended to that result and hashed again. Swapping the two
        // would change the total.
        QCOMPARE(action->hashSeen, chained);
        QCOMPARE(valueOf(rows, "HashTotal"), qMakePair(chained, chained));
        // The last row belongs to the section named after the table's XML name, so the type's own
        // rows follow the general ones.
        QCOMPARE(column(info, StructFaiStatistica::NcdSectionXml).last(), QStringLiteral("Accounts"));
    }

    void tableWithoutColumnsHasNoDigests()
    {
        ZelCartella doc(optionsStat());
        ZDTabDati *table = addTable(doc, {{"1000", 2}});
        StructFaiStatistica stat(&doc);
        // Seeded with a text that is no digest, so that any chaining by the two calls below would
        // show.
        stat.hashCumulato = QStringLiteral("kept");
        doc.FaiStatistica_Tabella(stat, table, ContCampo());
        doc.FaiStatistica_Tabella(stat, nullptr, ContCampo());
        QCOMPARE(stat.hashCumulato, QStringLiteral("kept"));
        QCOMPARE(valueOf(stat.righe, "HashComplete").first, QStringLiteral("?"));
        QCOMPARE(valueOf(stat.righe, "HashRowsLocked").first, QStringLiteral("?"));
        // Counting needs no columns: the one row with protection 2 is still counted, although both
        // digest rows are left out.
        QCOMPARE(valueOf(stat.righe, "CountRowsLocked").first, QStringLiteral("1"));
        QCOMPARE(stat.righe.count(), qint64(9));
    }

    void theTableItself()
    {
        ZelCartella doc(optionsStat());
        ZDTabDati *first = doc.FaiStatistica();
        QVERIFY(first->IsTabProtetta());
        QCOMPARE(first->GetTipoDataUnit(), quint32(1000));
        QCOMPARE(first->GetOrdine(), 990);
        QCOMPARE(first->GetName(), QStringLiteral("FileInfo"));
        const TipoVisteList &views = first->GetVisteList();
        QCOMPARE(views.count(), 2);
        // View 1 is the base view and view 2 the complete one.
        const ColonnaList base = views.ColonnaListGet(1);
        const ColonnaList complete = views.ColonnaListGet(2);
        QCOMPARE(base.GetNomeVista(), QStringLiteral("Base"));
        QCOMPARE(complete.GetNomeVista(), QStringLiteral("Complete"));
        QList<qint32> order;
        for (const TipoColonna &c : base.colonne)
            order << c.nrCampoDati;
        // The order includes hidden columns. Both views are then compared by their visible
        // columns: the complete view adds 1002, 1003 and 1006 after the two that the base view
        // shows.
        QCOMPARE(order, (QList<qint32>{1, 2, 4, 1000, 1001, 1004, 1005, 1002, 1003, 1006}));
        const auto visible = [](const ColonnaList &view) {
            QList<qint32> out;
            for (const TipoColonna &c : view.colonne)
                if (c.visibile)
                    out << c.nrCampoDati;
            return out;
        };
        QCOMPARE(visible(base), (QList<qint32>{1004, 1005}));
        QCOMPARE(visible(complete), (QList<qint32>{1004, 1005, 1002, 1003, 1006}));

        // The next run replaces the rows of the same table; a title renames it.
        const qint64 rowsBefore = first->count();
        // This run passes its own collector, which makes the table it filled available as
        // stat.tabella.
        StructFaiStatistica stat(&doc);
        stat.titolo = AppText(AppText::STAT_SECTION_BASE);
        doc.FaiStatistica(stat);
        QCOMPARE(stat.tabella, first);
        QCOMPARE(first->count(), rowsBefore);
        QCOMPARE(first->GetName(), QStringLiteral("Base"));
        // Counts the units of type 1000 in the whole document, which would give 2 if the second
        // run had added a table instead of reusing the first.
        int units = 0;
        for (int i = 0; i < doc.GetZelDataUnitCount(); ++i)
            units += doc.GetZelDataUnitAt(i)->GetTipoDataUnit() == 1000 ? 1 : 0;
        QCOMPARE(units, 1);
    }

    // The extract table shares type 1000: it takes over the file-information
    // table and becomes protected copies of the source's rows.
    void extractTableOfASource()
    {
        ZelCartella doc(optionsStat());
        // Without a table of type 100 there is no source, and the call returns null.
        QVERIFY(!doc.CreateWindowSelezione(100));
        ZDTabDati *source = addTable(doc, {{QStringLiteral("1000"), 0}, {QStringLiteral("2000"), 2}});
        source->SetHeader(QStringLiteral("Accounts"));
        source->NrCampoChiaveSet(10);
        // Made first on purpose: the extract must then be this same object, with its header, name
        // and rows replaced.
        ZDTabDati *info = doc.FaiStatistica();
        ZDTabDati *extract = doc.CreateWindowSelezione(100);
        QCOMPARE(extract, info);
        QCOMPARE(extract->GetHeader(), QStringLiteral("Extract (Accounts)"));
        QCOMPARE(extract->GetName(), QStringLiteral("Extract;Extract"));
        QCOMPARE(extract->GetCopiaDi(), 100);
        QCOMPARE(extract->GetOrdine(), 990);
        // The file-information table was protected as a whole. The extract is not, and its rows
        // carry protection 1 instead, whatever the source row had.
        QVERIFY(!extract->IsTabProtetta());
        QCOMPARE(column(extract, 10), QStringList({QStringLiteral("1000"), QStringLiteral("2000")}));
        for (qint64 i = 0; i < extract->count(); ++i) {
            QCOMPARE(extract->GetRigaList()->at(i).protezione, 1);
            // rigaBase links a copied row to the index of its source row, while the source's own
            // rows keep -1.
            QCOMPARE(extract->GetRigaList()->at(i).rigaBase, i);
        }
        QCOMPARE(extract->GetVisteList().ColonnaListGet(0).count(), source->GetVisteList().ColonnaListGet(0).count());
        // The source keeps its rows and protections.
        QCOMPARE(source->GetRigaList()->at(1).protezione, 2);
        QCOMPARE(source->GetRigaList()->at(0).rigaBase, qint64(-1));
        // Asked for the extract itself: the same table, unchanged.
        extract->RigheDelete(0, 1);
        // The first row was removed just before. Had the extract been rebuilt from its source,
        // account 1000 would be back.
        QCOMPARE(doc.CreateWindowSelezione(1000), extract);
        QCOMPARE(column(extract, 10), QStringList({QStringLiteral("2000")}));
    }
};

} // namespace zt_faistatistica

using zt_faistatistica::TestFaiStatistica;
ZEL_TEST(TestFaiStatistica)
#include "tst_faistatistica.moc"
