// Writes the generated part of the built-in suites' test data folder:
//
//     zelmar-testdata <folder>
//
// Everything is made here by the program's own code, so the folder holds no
// file of another origin: the tar archives of the tar reader's suite (GNU
// headers with names in code page 850, a gzip archive) and the invalid files
// that opening must refuse. Exit code 0 on success, 1 when a file cannot be
// written, 2 for a wrong command line.
#include "system/checkedsavefile.h"

#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/registratipiapplicazione.h"
// The books of the composition-list suite.
#include "base/document/ipreferiti.h"
#include "base/document/storagetype.h"
#include "zelapp/archive/cb_archiviato.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTextCodec>

#include <cstdio>
#include <cstring>
#include <zlib.h>

namespace {

QByteArray cp850(const QString &text)
{
    return QTextCodec::codecForName("IBM 850")->fromUnicode(text);
}

// One GNU tar header block; names are short enough for the 100-byte field.
QByteArray tarHeader(const QByteArray &name, qint64 size, char type)
{
    QByteArray h(512, '\0');
    std::memcpy(h.data(), name.constData(), size_t(qMin(name.size(), 99)));
    std::memcpy(h.data() + 100, type == '5' ? "0000755" : "0000644", 7);
    std::memcpy(h.data() + 108, "0001750", 7);
    std::memcpy(h.data() + 116, "0001750", 7);
    const QByteArray sizeText = QByteArray::number(size, 8).rightJustified(11, '0');
    std::memcpy(h.data() + 124, sizeText.constData(), 11);
    // A fixed time, so that the archives are the same at every build.
    std::memcpy(h.data() + 136, "14762300000", 11);
    h[156] = type;
    std::memcpy(h.data() + 257, "ustar  ", 8);   // GNU magic and version
    std::memset(h.data() + 148, ' ', 8);
    unsigned sum = 0;
    for (char c : h)
        sum += static_cast<unsigned char>(c);
    const QByteArray sumText = QByteArray::number(sum, 8).rightJustified(6, '0');
    std::memcpy(h.data() + 148, sumText.constData(), 6);
    h[154] = '\0';
    h[155] = ' ';
    return h;
}

class TarBuilder
{
public:
    TarBuilder &file(const QString &name, const QByteArray &data)
    {
        m_bytes += tarHeader(cp850(name), data.size(), '0');
        m_bytes += data;
        if (data.size() % 512)
            m_bytes += QByteArray(512 - data.size() % 512, '\0');
        return *this;
    }
    TarBuilder &folder(const QString &name)
    {
        m_bytes += tarHeader(cp850(name), 0, '5');
        return *this;
    }
    QByteArray bytes() const { return m_bytes + QByteArray(1024, '\0'); }

private:
    QByteArray m_bytes;
};

// The gzip form of bytes (deflate with a gzip wrapper), empty on failure.
QByteArray gzip(const QByteArray &bytes)
{
    z_stream z;
    std::memset(&z, 0, sizeof z);
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    QByteArray out(int(deflateBound(&z, uLong(bytes.size()))) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    const uLong written = z.total_out;
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        return QByteArray();
    out.truncate(int(written));
    return out;
}

bool write(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        std::fprintf(stderr, "zelmar-testdata: cannot make the folder of %s\n", qPrintable(path));
        return false;
    }
    CheckedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "zelmar-testdata: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

bool writeTarFiles(const QString &dir)
{
    const QByteArray latin1Accented = QByteArray("Questo esempio contiene caratteri accentati ") + "\xe8\xfc\xe9.";
    const QByteArray tar1 = TarBuilder().file(QStringLiteral("Esempio.txt"), "Ma che bella l'estate!").bytes();
    const QByteArray tar2 = TarBuilder()
                                .file(u8("Primo-\xc3\xa8\xc3\xbc\xc3\xa9.txt"), "Primo esempio.")
                                .file(QStringLiteral("Secondo.txt"), "Secondo esempio.")
                                .bytes();
    const QByteArray tar3 = TarBuilder()
                                .file(QStringLiteral("Esempio.txt"), "Ma che bella l'estate!")
                                .file(u8("Esempio-\xc3\xa8\xc3\xbc\xc3\xa9.txt"), latin1Accented)
                                .file(QStringLiteral("Un'altro esempio.txt"), "Un altro esempio ancora.")
                                .folder(QStringLiteral("Folder/"))
                                .file(QStringLiteral("Folder/Esempio in cartella.txt"),
                                      "Questo esempio si trova in una cartella.")
                                .bytes();
    TarBuilder ten;
    for (int i = 1; i <= 10; ++i)
        ten.file(QStringLiteral("Voce %1.txt").arg(i, 2, 10, QLatin1Char('0')),
                 QByteArray("Voce numero ") + QByteArray::number(i) + QByteArray(i * 300, '.'));
    const QByteArray tgz = gzip(ten.bytes());
    if (tgz.isEmpty()) {
        std::fprintf(stderr, "zelmar-testdata: cannot compress the gzip archive\n");
        return false;
    }
    // Names on disk in precomposed form, as the suite writes them.
    return write(dir + QStringLiteral("TarFile1.tar"), tar1)
        && write(dir + u8("TarFile2-l'\xc3\xa8\xc3\xbc\xc3\xa9.tar"), tar2)
        && write(dir + u8("Folder-l'\xc3\xa9\xc3\xb6\xc3\xbc\xc3\xa8/TarFile2-l'\xc3\xa8\xc3\xbc\xc3\xa9.tar"), tar2)
        && write(dir + u8("Folder \xc3\xbc\xc3\xb6\xc3\xa4/TarFile \xc3\xbc\xc3\xb6\xc3\xa4.tar"), tar1)
        && write(dir + QStringLiteral("TarFile3.tar"), tar3) && write(dir + QStringLiteral("TgzFile1.tgz"), tgz)
        && write(dir + QStringLiteral("InvalidArchive.txt"), "This text file is no tar archive.\n");
}

// Files that opening must refuse: neither a document nor a bank statement.
bool writeInvalidFiles(const QString &dir)
{
    QByteArray fixed(200, '\0');
    for (int i = 0; i < fixed.size(); ++i)
        fixed[i] = char((i * 37 + 11) & 0xff);
    return write(dir + QStringLiteral("test_file_non_valido.qv3"), QByteArray())
        && write(dir + QStringLiteral("test_file_non_valido_2.qv3"), fixed)
        && write(dir + QStringLiteral("test_file_non_valido_3.qv3"), "hello\n");
}

} // namespace

// ---- Books of the double-entry, statement and exchange-rate suites ----
//
// Each book is a new document of the program, filled row by row, fully
// recalculated and saved with the program's own writer, so that its
// stored totals are the program's own.
namespace books {

using Campi = std::initializer_list<std::pair<qint32, const char *>>;

TipoRiga riga(Campi fields)
{
    TipoRiga row;
    for (const auto &f : fields)
        row.CampoDatiSet(f.first, QString::fromUtf8(f.second));
    return row;
}

void righe(ZDTabDati *table, std::initializer_list<Campi> rows)
{
    RigaList list;
    for (const Campi &r : rows)
        list.AddRiga(riga(r), true);
    table->SetRighe(list);
    table->ChiaviDaRicostruire();
}

// A new double-entry book of a sub-type (100 plain, 110 with VAT, 120
// several currencies), two decimals, accounting year 2013; null when the
// document cannot be made.
class Libro
{
public:
    explicit Libro(qint32 subType, qint32 roundingType = CArrotonda::ARROT_HALF_UP)
    {
        OpzioniCreaCartella options(CartellaAppDes(100, subType, 100));
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        options.decimaliImporto = 2;
        options.decimaliImportoValuta = 2;
        options.tipoArrotondamento = roundingType;
        doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        conta = doc ? dynamic_cast<ContDoppia *>(doc->GetZelAction()) : nullptr;
        if (!conta)
            return;
        doc->DatiBase().intestazione1 = QStringLiteral("Test books");
        doc->DatiBase().arrotonda = CArrotonda(2, roundingType);
        DatiBaseConta &d = conta->GetDatiBaseConta();
        d.DataInizio = QStringLiteral("20130101");
        d.DataFine = QStringLiteral("20131231");
    }
    ~Libro()
    {
        if (doc)
            ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }
    Libro(const Libro &) = delete;
    Libro &operator=(const Libro &) = delete;

    ZDTabDati *tab(qint32 number) const { return doc ? doc->GetTabDati(number) : nullptr; }

    // Recalculates everything and writes the book; false (with a message)
    // when it was not written.
    bool salva(const QString &path)
    {
        if (!conta) {
            std::fprintf(stderr, "zelmar-testdata: cannot make the books %s\n", qPrintable(path));
            return false;
        }
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        conta->RicalcolaTutto();
        if (!doc->SalvaInFile(path, false, false)) {
            std::fprintf(stderr, "zelmar-testdata: cannot write %s\n", qPrintable(path));
            return false;
        }
        return true;
    }

    ZelCartella *doc = nullptr;
    ContDoppia *conta = nullptr;
};

// Opening balances that balance only when rounded the way of version 4
// (half even in two steps, first to four decimals): 100.01499 becomes
// 100.0150 and then 100.02, which the liability of 100.02 balances; the
// current half-even rounding gives 100.01 and a difference of 0.01. The
// transactions fill at least ten rows and every column up to the amount.
bool sbilanciArrotondamento(const QString &dir)
{
    Libro b(100, CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4);
    if (!b.conta)
        return b.salva(dir);
    righe(b.tab(ContBase::TAB_CONTI),
          {{{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1014, "10"}, {1024, "100.01499"}},
           {{1011, "1020"}, {1012, "Bank"}, {1013, "1"}, {1014, "10"}},
           {{1011, "2000"}, {1012, "Suppliers"}, {1013, "2"}, {1014, "20"}, {1024, "-100.02"}},
           {{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1014, "40"}},
           {{1011, "4000"}, {1012, "Purchases"}, {1013, "3"}, {1014, "30"}},
           {{1010, "10"}, {1012, "Assets"}, {1014, "00"}},
           {{1010, "20"}, {1012, "Liabilities"}, {1014, "00"}},
           {{1010, "30"}, {1012, "Expenses"}, {1014, "02"}},
           {{1010, "40"}, {1012, "Income"}, {1014, "02"}},
           {{1010, "02"}, {1012, "Profit"}, {1014, "00"}},
           {{1010, "00"}, {1012, "Difference"}}});
    righe(b.tab(ContBase::TAB_MOVIMENTI),
          {{{1010, "20130105"}, {1011, "1"}, {1012, "Sale of goods"}, {1350, "1000"}, {1351, "3000"}, {1352, "120.50"}},
           {{1010, "20130112"}, {1011, "2"}, {1012, "Office rent"}, {1350, "4000"}, {1351, "1020"}, {1352, "800.00"}},
           {{1010, "20130120"}, {1011, "3"}, {1012, "Cash to bank"}, {1350, "1020"}, {1351, "1000"}, {1352, "50.00"}},
           {{1010, "20130203"}, {1011, "4"}, {1012, "Sale of services"}, {1350, "1020"}, {1351, "3000"}, {1352, "1450.75"}},
           {{1010, "20130214"}, {1011, "5"}, {1012, "Supplier invoice"}, {1350, "4000"}, {1351, "2000"}, {1352, "230.40"}},
           {{1010, "20130222"}, {1011, "6"}, {1012, "Payment to supplier"}, {1350, "2000"}, {1351, "1020"}, {1352, "230.40"}},
           {{1010, "20130305"}, {1011, "7"}, {1012, "Sale of goods"}, {1350, "1000"}, {1351, "3000"}, {1352, "99.95"}},
           {{1010, "20130318"}, {1011, "8"}, {1012, "Stationery"}, {1350, "4000"}, {1351, "1000"}, {1352, "12.30"}},
           {{1010, "20130402"}, {1011, "9"}, {1012, "Sale of services"}, {1350, "1020"}, {1351, "3000"}, {1352, "640.00"}},
           {{1010, "20130415"}, {1011, "10"}, {1012, "Bank charges"}, {1350, "4000"}, {1351, "1020"}, {1352, "4.50"}},
           {{1010, "20130430"}, {1011, "11"}, {1012, "Cash to bank"}, {1350, "1020"}, {1351, "1000"}, {1352, "100.00"}},
           {{1010, "20130510"}, {1011, "12"}, {1012, "Sale of goods"}, {1350, "1000"}, {1351, "3000"}, {1352, "75.25"}}});
    return b.salva(dir + QStringLiteral("test_sbilanci_arrotondamento.qv3"));
}

} // namespace books

// ---- Books of the composition-list suite (TestPreferiti) ----
//
// A current book whose Excel archive list holds three compositions with
// descriptions, and one stored as release 6.0.5 wrote it, with the four
// archive lists under their old ids, one composition each.
namespace preferiti {

struct Composizione
{
    const char *name;        // UTF-8
    const char *description; // UTF-8
};

// The list of one id with these compositions of one archive export type,
// the first the default and last-selected one, stored in the document.
bool lista(ZelCartella *document, const QString &id, int exportType, const QList<Composizione> &compositions)
{
    ClasseListaPreferiti list;
    for (const Composizione &c : compositions) {
        CB_ArchiviaTo_parametri options(exportType, document, nullptr);
        options.csDescrizioneParametri = QString::fromUtf8(c.description);
        if (list.SalvaFavorito(QString::fromUtf8(c.name), options).isEmpty())
            return false;
    }
    const QString first = QString::fromUtf8(compositions.first().name);
    return list.SetUltimoSelezionato(first) == first && list.SetPredefinito(first) == first
        && list.SalvaInSyskey(document, id);
}

bool libri(const QString &dir)
{
    const QString path = dir + QStringLiteral("test_preferiti.qv3");
    books::Libro current(100);
    if (!current.conta || !lista(current.doc, QStringLiteral("ArchiviaExcel"), 3,
                                 {{"Citt\xc3\xa0 1 (Favorito&)",
                                   "commento su pi\xc3\xb9 righe sul favorito Citt\xc3\xa0 1:::"},
                                  {"Citt\xc3\xa0\xc3\xbc 2 (Favorito&/+\"*\xc3\xa7=')$\xc2\xa3", "xxx Citt\xc3\xa0 2"},
                                  {"Citt\xc3\xa0 3", "Citt\xc3\xa0 3"}})) {
        std::fprintf(stderr, "zelmar-testdata: cannot make %s\n", qPrintable(path));
        return false;
    }
    if (!current.salva(path))
        return false;

    const QString path6 = dir + QStringLiteral("test_preferiti_da_zelmar6.qv3");
    books::Libro old(100);
    const bool made = old.conta
        && lista(old.doc, QStringLiteral("Archiviaexcel"), 3, {{"Favorit excel \xc3\xa9\xc3\xa0\xc3\xa8", "excel"}})
        && lista(old.doc, QStringLiteral("Archiviaxml"), 2, {{"Favorit xml \xc3\xa9\xc3\xa0\xc3\xa8", "xml"}})
        && lista(old.doc, QStringLiteral("Archiviahtml"), 1, {{"Favorit html \xc3\xa9\xc3\xa0\xc3\xa8", "html"}})
        && lista(old.doc, QStringLiteral("Archiviapdf"), 5, {{"Favorit pdf \xc3\xa9\xc3\xa0\xc3\xa8", "pdf"}});
    // Release 6 stored the lists under these ids; opening the book moves
    // them to the current ones.
    StorageType::SetVersioniScritteDiProva(QStringLiteral("6.0.5"), QStringLiteral("6.0.5"));
    const bool written = made && StorageType::ScriviCartella(*old.doc, path6);
    StorageType::SetVersioniScritteDiProva(QString(), QString());
    if (!written)
        std::fprintf(stderr, "zelmar-testdata: cannot write %s\n", qPrintable(path6));
    return written;
}

} // namespace preferiti

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: zelmar-testdata <folder>\n");
        return 2;
    }
    QString folder = args.at(1);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    bool ok = writeTarFiles(folder + QStringLiteral("unittest/tarfiles/"))
        && writeInvalidFiles(folder + QStringLiteral("unittest/"));
    // Books of the double-entry, statement and exchange-rate suites.
    ok = ok && books::sbilanciArrotondamento(folder + QStringLiteral("unittest/"));
    // Books of the composition-list suite.
    ok = ok && preferiti::libri(folder + QStringLiteral("unittest/"));
    ToolMgr::Stop();
    return ok ? 0 : 1;
}
