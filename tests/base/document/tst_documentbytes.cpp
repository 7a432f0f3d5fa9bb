// The bytes of a saved document are fixed by its content: a document made
// by a fixed recipe is written to the same bytes (pinned by their MD5) by
// every version of the reader and writer, and so is the document read back
// from them and written again (reading renumbers rows and completes the
// document, so each further round is pinned too). Changes to how rows are held in memory, read or indexed must not
// move a single byte. The pins were taken from the program as it was before
// rows were held compactly.
#include "common/zeltest.h"
#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "system/tipofileparsec.h"

#include "common/readableaction.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_documentbytes {

OpzioniCreaCartella bytesOptions(const CartellaAppDes &des = CartellaAppDes(100, 100, 100))
{
    OpzioniCreaCartella o;
    o.appDes = des;
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return o;
}

// The recipe: a table of 300 address rows with texts of every length class
// (empty cells, non-Latin texts, a text longer than 65,535 units), formulas,
// the other row records and row attributes, example rows, and system keys.
std::unique_ptr<ZelCartella> recipeDocument()
{
    std::unique_ptr<ZelCartella> doc(new ZelCartella(bytesOptions()));
    doc->SetZelAction(new ReadableAction(doc.get(), bytesOptions()));
    doc->CreateAllDataUnits();
    doc->SetStartTable(103);
    doc->DatiBase().intestazione1 = QStringLiteral("Bytes Ltd");

    auto *t = new ZDTabDati(doc.get(), 103);
    t->SetName(QStringLiteral("Addresses"));
    t->SetNameXML(QStringLiteral("Addresses"));
    t->SetSaveData(true);
    t->SetSaveStructure(true);
    t->NrCampoChiaveSet(1009);
    TipoVisteList views;
    ColonnaList base;
    base.nrVista = 1;
    base.SetNomeVista(QStringLiteral("Base"), true);
    const qint32 fields[] = {1011, 1009, 1012, 1018, 1026, 1027, 1035};
    const qint32 kinds[] = {TVC_Testo, TVC_Testo, TVC_Testo, TVC_Testo, TVC_Testo, TVC_Data, TVC_Importo};
    for (int c = 0; c < 7; ++c)
        base.ColonnaInsertAt(TipoColonna(QStringLiteral("Col%1").arg(c), fields[c], TipoDefCampo(kinds[c]), 100), c);
    views.ColonnaListSet(base);
    t->SetVisteList(views);

    const QString towns[] = {QStringLiteral("Zürich"), QStringLiteral("Genève"), QStringLiteral("Москва"),
                             QStringLiteral("東京"), QStringLiteral("Basel")};
    for (int r = 0; r < 300; ++r) {
        TipoRiga row;
        row.CampoDatiSet(1011, QStringLiteral("First%1").arg(r));
        row.CampoDatiSet(1009, QStringLiteral("Last%1").arg(r % 37));
        if (r % 3)
            row.CampoDatiSet(1012, QStringLiteral("Company %1 & Co.").arg(r * 7));
        row.CampoDatiSet(1018, towns[r % 5]);
        row.CampoDatiSet(1026, QStringLiteral("p%1@example.ch").arg(r));
        if (r % 4)
            row.CampoDatiSet(1027, QStringLiteral("19%1%2").arg(50 + r % 50).arg(QStringLiteral("0115")));
        row.CampoDatiSet(1035, QStringLiteral("%1.%2").arg(r * 13).arg(r % 100, 2, 10, QLatin1Char('0')));
        if (r % 50 == 7) {
            row.FormulaSet(1035, QStringLiteral("1+%1").arg(r));
            row.cc3.CampoDatiSet(2, QStringLiteral("third"));
            row.cc4.CampoDatiSet(32000, QStringLiteral("fourth"));
            row.protezione = 1;
            row.stile = 3;
            row.tipoErrore = 1;
            row.nuovaPagina = true;
            row.tipoRiga = 2;
        }
        if (r == 150)
            row.CampoDatiSet(1040, QString(70000, QLatin1Char('x')));
        t->GetRigaList()->AddRiga(row, true);
    }
    TipoRiga example;
    example.CampoDatiSet(1011, QStringLiteral("example"));
    t->GetRigaListEsempi()->AddRiga(example, true);
    doc->AddZelDataUnit(t);
    doc->SysKey_SetValue(QStringLiteral("kept"), QStringLiteral("PREFERITI"), QStringLiteral("A"), QStringLiteral("B"));
    for (int k = 0; k < 40; ++k)
        doc->SysKey_SetValue(QString::number(k * 3), QStringLiteral("SECTION"), QStringLiteral("Key%1").arg(k),
                             QString());
    return doc;
}

QByteArray writeDocument(ZelCartella &doc, const QString &path)
{
    {
        TipoFileParsec file(path);
        if (!file.Open(TipoFile::ModeWrite, TipoFile::AccessBinary))
            return QByteArray();
        StorageType writer(file, &doc);
        const bool ok = writer.StartWrite();
        if (!file.Close() || !ok)
            return QByteArray();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

std::unique_ptr<ZelCartella> readDocument(const QString &path)
{
    TipoFileParsec file(path);
    if (!file.Open(TipoFile::ModeRead, TipoFile::AccessBinary))
        return nullptr;
    StruFileHeader header;
    if (!StorageType::ReadStuctFileHeader(file, header))
        return nullptr;
    std::unique_ptr<ZelCartella> doc(new ZelCartella(bytesOptions(header.GetCartellaAppDes())));
    doc->SetZelAction(new ReadableAction(doc.get(), bytesOptions()));
    StorageType reader(file, doc.get());
    if (!reader.StartRead())
        return nullptr;
    return doc;
}

QByteArray md5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

class TestDocumentBytes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QStandardPaths::setTestModeEnabled(true);
        ToolMgr::msgMgr = new MsgMgr;
        ToolMgr::msgMgr->SetTestMode(true);
        GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, &creaReadable);
        QVERIFY(m_dir.isValid());
    }
    void cleanupTestCase()
    {
        GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, nullptr);
        delete ToolMgr::msgMgr;
        ToolMgr::msgMgr = nullptr;
    }

    // The bytes of the recipe as the writer produced them before rows were
    // held compactly and read in blocks.
    void recipeBytesArePinned()
    {
        auto doc = recipeDocument();
        const QByteArray bytes = writeDocument(*doc, m_dir.filePath(QStringLiteral("recipe.qv3")));
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(bytes.size(), kRecipeSize);
        QCOMPARE(md5(bytes), QByteArray(kRecipeMd5));
    }

    // Read and written again: the pinned bytes, the rows read back hold the
    // texts they were written with, and one more round gives its own pinned
    // bytes (each round adds 50 bytes, as it did before).
    void readAndWrittenAgainIsPinned()
    {
        auto doc = recipeDocument();
        const QString first = m_dir.filePath(QStringLiteral("first.qv3"));
        const QByteArray bytes = writeDocument(*doc, first);
        QVERIFY(!bytes.isEmpty());
        auto read = readDocument(first);
        QVERIFY(read);
        ZDTabDati *t = read->GetTabDati(103);
        QVERIFY(t);
        QCOMPARE(t->GetRigaList()->count(), qint64(300));
        QCOMPARE(t->GetRigaList()->at(3).CampoDatiGet(1018), QStringLiteral("東京"));
        QCOMPARE(t->GetRigaList()->at(150).CampoDatiGet(1040).size(), 70000);
        QCOMPARE(t->GetRigaList()->at(57).ccFormule.CampoDatiGet(1035), QStringLiteral("1+57"));
        QCOMPARE(t->GetRigaList()->at(57).cc4.CampoDatiGet(32000), QStringLiteral("fourth"));
        const QString second = m_dir.filePath(QStringLiteral("second.qv3"));
        const QByteArray again = writeDocument(*read, second);
        QCOMPARE(again.size(), kReadBackSize);
        QCOMPARE(md5(again), QByteArray(kReadBackMd5));
        auto readAgain = readDocument(second);
        QVERIFY(readAgain);
        const QByteArray third = writeDocument(*readAgain, m_dir.filePath(QStringLiteral("third.qv3")));
        QCOMPARE(third.size(), kThirdSize);
        QCOMPARE(md5(third), QByteArray(kThirdMd5));
    }

private:
    static constexpr int kRecipeSize = 211266;
    static constexpr const char *kRecipeMd5 = "58b5c1446ad2189d44dbe903317b47ad";
    static constexpr int kReadBackSize = 211852;
    static constexpr const char *kReadBackMd5 = "ce7e1d98fda328f288769472d5993c69";
    static constexpr int kThirdSize = 211902;
    static constexpr const char *kThirdMd5 = "f330a897e50e44e8eccda0da9f02768d";
    QTemporaryDir m_dir;
};

} // namespace zt_documentbytes

using zt_documentbytes::TestDocumentBytes;
ZEL_TEST_GUILESS(TestDocumentBytes)
#include "tst_documentbytes.moc"
