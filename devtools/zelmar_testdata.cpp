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
// The books of the script and label suites.
#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QtCore/QTemporaryDir>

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


// ---- The books of the script and label suites ----------------------------

using Cells = std::initializer_list<std::pair<qint32, const char *>>;

TipoRiga row(Cells cells)
{
    TipoRiga r;
    for (const auto &c : cells)
        r.CampoDatiSet(c.first, QString::fromUtf8(c.second));
    return r;
}

void setRows(ZelCartella &document, qint32 table, const QList<TipoRiga> &rows)
{
    RigaList list;
    for (const TipoRiga &r : rows)
        list.AddRiga(r, true);
    document.GetTabDati(quint32(table))->SetRighe(list);
    document.GetTabDati(quint32(table))->ChiaviDaRicostruire();
}

// Saves and releases a document made by the document manager.
bool saveDocument(ZelCartella *document, const QString &path)
{
    if (!document) {
        std::fprintf(stderr, "zelmar-testdata: cannot make the document of %s\n", qPrintable(path));
        return false;
    }
    const bool saved = QDir().mkpath(QFileInfo(path).absolutePath()) && document->SalvaInFile(path, false, false);
    if (!saved)
        std::fprintf(stderr, "zelmar-testdata: cannot write %s\n", qPrintable(path));
    ToolMgr::cartMgr->RilasciaZelCartella(document);
    return saved;
}

// Double-entry books 2025 in CHF with VAT; the script suites check figures
// computed by hand from them (see zelmarapp.test.script.objectscb.js):
//   Cash 1000 (opening 100.00), Bank 1010, Unused 1020 in group 10,
//   VAT 1170, Equity 2900, Sales 3000, Purchases 4000;
//   V77 recoverable 7.7 % posted to 1170.
//   2025-01-10 1000/3000 500.00
//   2025-02-15 1010/3000 200.00
//   2025-04-20 4000/1000 107.70 V77 (100.00 and 7.70 VAT)
//   2025-07-01 1000/1010  50.00
bool writeScriptBooks(const QString &path)
{
    OpzioniCreaCartella options(CartellaAppDes(100, 110, 100));
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    options.decimaliImporto = 2;
    options.decimaliImportoValuta = 2;
    options.tipoArrotondamento = 3;
    options.conBudget = false;
    ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
    auto *conta = document ? dynamic_cast<ContBase *>(document->GetZelAction()) : nullptr;
    if (conta) {
        DatiBaseConta &d = conta->GetDatiBaseConta();
        d.DivisaBase = QStringLiteral("CHF");
        d.ArrotondaDivisaBase = CArrotonda(2, 3);
        d.DataInizio = QStringLiteral("20250101");
        d.DataFine = QStringLiteral("20251231");
        document->DatiBase().intestazione1 = QStringLiteral("Script test books");
        setRows(*document, ContBase::TAB_CONTI,
                {row({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1014, "10"}, {1024, "100.00"}}),
                 row({{1011, "1010"}, {1012, "Bank"}, {1013, "1"}, {1014, "10"}}),
                 row({{1011, "1020"}, {1012, "Unused"}, {1013, "1"}, {1014, "10"}}),
                 row({{1010, "10"}, {1012, "Liquidity"}, {1014, "1"}}),
                 row({{1011, "1170"}, {1012, "VAT"}, {1013, "1"}, {1014, "1"}}),
                 row({{1011, "2900"}, {1012, "Equity"}, {1013, "2"}, {1014, "2"}, {1024, "-100.00"}}),
                 row({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1014, "4"}}),
                 row({{1011, "4000"}, {1012, "Purchases"}, {1013, "3"}, {1014, "3"}})});
        setRows(*document, ContBase::TAB_IVACOD,
                {row({{1011, "V77"}, {1012, "Purchases 7.7"}, {1016, "7.7"}, {1017, "1170"}})});
        setRows(*document, ContBase::TAB_MOVIMENTI,
                {row({{1010, "20250110"}, {1012, "Sale"}, {1350, "1000"}, {1351, "3000"}, {1352, "500.00"}}),
                 row({{1010, "20250215"}, {1012, "Sale bank"}, {1350, "1010"}, {1351, "3000"}, {1352, "200.00"}}),
                 row({{1010, "20250420"}, {1012, "Purchase"}, {1350, "4000"}, {1351, "1000"}, {1352, "107.70"},
                      {1111, "V77"}}),
                 row({{1010, "20250701"}, {1012, "Withdrawal"}, {1350, "1000"}, {1351, "1010"}, {1352, "50.00"}})});
        conta->RicalcolaTutto();
    } else if (document) {
        ToolMgr::cartMgr->RilasciaZelCartella(document);
        document = nullptr;
    }
    return saveDocument(document, path);
}

// The address book of the label suite: eight addresses, each with the
// blanks and empty fields that one case of the label text needs (a company
// with a trailing blank, a whole name as first name, no names at all, a
// cell that looks like a field token).
bool writeLabelAddresses(const QString &path)
{
    OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
    if (document && document->GetTabDati(ZelRubrica::TABELLA)) {
        // Salutation 1024, first name 1011, last name 1009, company 1012,
        // address lines 1014 to 1016, zip 1017, town 1018, country 1020.
        setRows(*document, ZelRubrica::TABELLA,
                {row({{1024, "Signor"}, {1011, "Livio"}, {1009, "Tamburri"}, {1014, "Via Brenzola"},
                      {1017, "6900"}, {1018, "Corvessa"}, {1020, "CH"}}),
                 row({{1024, "Signora"}, {1011, "Nives"}, {1009, "Orsatti"}, {1017, "6500"},
                      {1018, "Bellinzona"}}),
                 row({{1024, "Signora"}, {1011, "Ada"}, {1009, "Ferri"}, {1012, "Ferri SA"}, {1014, "Via Lago 3"},
                      {1017, "6600"}, {1018, "Locarno"}, {1020, "CH"}}),
                 row({{1024, "Signor"}, {1011, "Bruno"}, {1009, "Neri"}, {1014, "Piazza Grande 1"},
                      {1017, "6900"}, {1018, "Lugano"}, {1020, "CH"}}),
                 row({{1024, "Signor"}, {1011, "Teodoro"}, {1009, "Malvasi"}, {1012, "Casa Serena "},
                      {1014, "Via Remo Calastri"}, {1016, "c/o Ombretta Lanzani"}, {1017, "6500"},
                      {1018, "Bellinzona"}, {1020, "CH"}}),
                 row({{1009, "Fam. Guidetti"}, {1014, "Via Ugo Ferlandi 41"}, {1015, "C.P."}, {1017, "6500"},
                      {1018, "Bellinzona"}}),
                 row({{1024, "Signor"}, {1011, "Ermes Calvini"}, {1014, "Strada Regina"}, {1017, "6982"},
                      {1018, "Agno"}}),
                 row({{1012, "Immobiliare <1012>"}, {1017, "6804"}, {1018, "Bironico"}})});
        document->DatiBase().intestazione1 = QStringLiteral("Label test addresses");
    } else if (document) {
        ToolMgr::cartMgr->RilasciaZelCartella(document);
        document = nullptr;
    }
    return saveDocument(document, path);
}

bool writeScriptAndLabelBooks(const QString &dir)
{
    // The program's services read and write their settings: in a folder of
    // this run, never in the settings of the user who builds.
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "zelmar-testdata: cannot make a settings folder\n");
        return false;
    }
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toLocal8Bit());
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    const bool ok = writeScriptBooks(dir + QStringLiteral("scripts/zelmarapp.test.script.objects.qv3"))
        && writeScriptBooks(dir + QStringLiteral("scripts/zelmarapp.test.script.objectscb.qv3"))
        && writeLabelAddresses(dir + QStringLiteral("test_etichette_indirizzi.qv3"));
    ToolMgr::Stop();
    return ok;
}

// ---- end of the books of the script and label suites ---------------------
} // namespace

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
    const bool ok = writeTarFiles(folder + QStringLiteral("unittest/tarfiles/"))
        && writeInvalidFiles(folder + QStringLiteral("unittest/"))
        && writeScriptAndLabelBooks(folder + QStringLiteral("unittest/"));
    return ok ? 0 : 1;
}
