// Writes the generated part of the built-in suites' test data folder:
//
//     zelmar-testdata <folder>
//
// Everything is made here by the program's own code, so the folder holds no
// file of another origin: the tar archives of the tar reader's suite (GNU
// headers with names in code page 850, a gzip archive) and the invalid files
// that opening must refuse. Exit code 0 on success (and for the usage asked
// for with --help), 1 when a file cannot be written, 2 for a wrong command
// line. The books are written by the program
// itself; the build runs it with settings of its own (devtools/CMakeLists.txt).
#include "system/checkedsavefile.h"
#include "system/cstart.h"
#include "base/app/toolmgrstart.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/ipreferiti.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/archive/cb_archiviato.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/rubrica/zelrubrica.h"
#include "devtools/bigdatabooks.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QTextCodec>

#include <cstdio>
#include <cstring>
#include <functional>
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
    return writeScriptBooks(dir + QStringLiteral("scripts/zelmarapp.test.script.objects.qv3"))
        && writeScriptBooks(dir + QStringLiteral("scripts/zelmarapp.test.script.objectscb.qv3"))
        && writeLabelAddresses(dir + QStringLiteral("test_etichette_indirizzi.qv3"));
}

// ---- end of the books of the script and label suites ---------------------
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
        conta = doc ? ContDoppia::GetContDoppia(doc->GetZelAction()) : nullptr;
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
    // What dopo changes comes after the recalculation, as a user types it in
    // books recalculated by hand only: the stored balances and totals do
    // not count it.
    bool salva(const QString &path, const std::function<void(Libro &)> &dopo = nullptr)
    {
        if (!conta) {
            std::fprintf(stderr, "zelmar-testdata: cannot make the books %s\n", qPrintable(path));
            return false;
        }
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        conta->RicalcolaTutto();
        if (dopo) {
            conta->GetDatiBaseConta().RicalcoloManuale = true;
            dopo(*this);
        }
        if (!doc->SalvaInFile(path, false, false)) {
            std::fprintf(stderr, "zelmar-testdata: cannot write %s\n", qPrintable(path));
            return false;
        }
        return true;
    }

    ZelCartella *doc = nullptr;
    ContDoppia *conta = nullptr;
};

// A row from "S=1;G=10;A=1000;D=Cash;C=1;R=10;O=100.00;V=EUR;W=90.00": S
// Section (4), G group, A account, D description, C BClass, R Gr, O
// opening, V currency, W opening in currency.
TipoRiga conto(const QString &text)
{
    static const QHash<QString, qint32> campi = {{QStringLiteral("S"), 4},    {QStringLiteral("G"), 1010},
                                                 {QStringLiteral("A"), 1011}, {QStringLiteral("D"), 1012},
                                                 {QStringLiteral("C"), 1013}, {QStringLiteral("R"), 1014},
                                                 {QStringLiteral("O"), 1024}, {QStringLiteral("V"), 1050},
                                                 {QStringLiteral("W"), 1051}};
    TipoRiga row;
    for (const QString &cell : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = cell.indexOf(QLatin1Char('='));
        row.CampoDatiSet(campi.value(cell.left(eq)), cell.mid(eq + 1));
    }
    return row;
}

void piano(ZDTabDati *table, const QStringList &rows)
{
    RigaList list;
    for (const QString &r : rows)
        list.AddRiga(conto(r), true);
    table->SetRighe(list);
    table->ChiaviDaRicostruire();
}

TipoRiga mov(const char *date, const char *doc, const char *debit, const char *credit, const char *amount)
{
    return riga({{1010, date}, {1011, doc}, {1012, "Entry"}, {1350, debit}, {1351, credit}, {1352, amount}});
}

void movimenti(ZDTabDati *table, const QList<TipoRiga> &rows)
{
    RigaList list;
    for (const TipoRiga &r : rows)
        list.AddRiga(r, true);
    table->SetRighe(list);
    table->ChiaviDaRicostruire();
}

// The chart of the statement books: assets and liabilities total into 01,
// expenses and revenue into 02, both into 00; Section codes head each part.
// Rows: 0 heading, 1 section 1, 4 group 1, 5 section 2, 7 group 2, 8 group
// 01, 9 heading, 10 section 3, 12 group 3, 13 section 4, 15 group 4, 16
// group 02, 17 group 00.
const QStringList &pianoSezioni()
{
    static const QStringList rows = {
        QStringLiteral("S=*;D=Balance Sheet"),
        QStringLiteral("S=1;D=Assets"),
        QStringLiteral("A=1000;D=Cash;C=1;R=1;O=1000.00"),
        QStringLiteral("A=1020;D=Bank;C=1;R=1"),
        QStringLiteral("G=1;D=Total Assets;R=01"),
        QStringLiteral("S=2;D=Liabilities"),
        QStringLiteral("A=2000;D=Capital;C=2;R=2;O=-1000.00"),
        QStringLiteral("G=2;D=Total Liabilities;R=01"),
        QStringLiteral("G=01;D=Result of the balance sheet;R=00"),
        QStringLiteral("S=*;D=Profit and Loss Statement"),
        QStringLiteral("S=3;D=Expenses"),
        QStringLiteral("A=3000;D=Rent;C=3;R=3"),
        QStringLiteral("G=3;D=Total Expenses;R=02"),
        QStringLiteral("S=4;D=Revenue"),
        QStringLiteral("A=4000;D=Sales;C=4;R=4"),
        QStringLiteral("G=4;D=Total Revenue;R=02"),
        QStringLiteral("G=02;D=Result of profit and loss;R=00"),
        QStringLiteral("G=00;D=Difference"),
    };
    return rows;
}

QList<TipoRiga> movimentiSezioni()
{
    return {mov("20130110", "1", "1000", "4000", "500.00"), mov("20130215", "2", "3000", "1020", "200.00"),
            mov("20130220", "3", "1020", "1000", "50.25"), mov("20130405", "4", "1000", "4000", "80.00")};
}

bool statoPatrimoniale(const QString &path, const QStringList &chart, const QList<TipoRiga> &entries,
                       const std::function<void(Libro &)> &dopo = nullptr)
{
    Libro b(100);
    if (b.conta) {
        piano(b.tab(ContBase::TAB_CONTI), chart);
        movimenti(b.tab(ContBase::TAB_MOVIMENTI), entries);
    }
    return b.salva(path, dopo);
}

// The books of the statement per groups, each with one fault of its chart.
bool bilanciErrati(const QString &dir)
{
    // No Section code at all.
    QStringList senzaSezioni;
    for (const QString &r : pianoSezioni())
        if (!r.startsWith(QLatin1String("S=")))
            senzaSezioni << r;
    // Faults of the chart that give five messages: an account of a class
    // without Gr; a group with a class, which also leaves the chart without
    // a profit group of the balance sheet; the assets section twice (both
    // sections reported).
    QStringList pianoConti = pianoSezioni();
    pianoConti[3] = QStringLiteral("A=1020;D=Bank;C=1");
    pianoConti[7] = QStringLiteral("G=2;D=Total Liabilities;C=2;R=01");
    pianoConti.insert(5, QStringLiteral("S=1;D=More assets"));
    // Groups that total into each other: 1 into 01 and 01 back into 1.
    QStringList ricorsione = pianoSezioni();
    ricorsione[8] = QStringLiteral("G=01;D=Result of the balance sheet;R=1");
    // A group that totals into itself.
    QStringList ricorsione2 = pianoSezioni();
    ricorsione2[12] = QStringLiteral("G=3;D=Total Expenses;R=3");
    return statoPatrimoniale(dir + QStringLiteral("test_bilancio_errore_senza_sezioni.qv3"), senzaSezioni,
                             movimentiSezioni())
        && statoPatrimoniale(dir + QStringLiteral("test_bilancio_errore_piano_conti.qv3"), pianoConti,
                             movimentiSezioni())
        && statoPatrimoniale(dir + QStringLiteral("test_bilancio_errore_ricursione.qv3"), ricorsione,
                             movimentiSezioni())
        && statoPatrimoniale(dir + QStringLiteral("test_bilancio_errore_ricursione_2.qv3"), ricorsione2,
                             movimentiSezioni());
}

// The books of the statement by class. "errore_utile": books recalculated
// by hand whose bank opening of 70.00 was entered after the last
// recalculation: the openings no longer balance, so the balance sheet's
// profit and the profit and loss statement's differ in any period, and the
// statement's profit differs from the stored Totals table's (compared for
// the whole period only). "senza_gruppi_2013": accounts without groups and
// a transfer between two asset accounts without a date, which no statement
// includes and which changes no profit; "senza_gruppi_2013b" the same books
// fully dated.
bool bilanciPerClasse(const QString &dir)
{
    const auto aperturaTardiva = [](Libro &b) {
        ZDTabDati *conti = b.tab(ContBase::TAB_CONTI);
        for (qint64 i = 0; i < conti->GetRigaList()->count(); ++i)
            if (conti->GetRigaList()->at(i).CampoDatiGet(1011) == QLatin1String("1020"))
                conti->GetRigaList()->CampoDatiSet(i, 1024, QStringLiteral("70.00"));
    };
    const QStringList senzaGruppi = {
        QStringLiteral("A=1000;D=Cash;C=1;O=1000.00"), QStringLiteral("A=1020;D=Bank;C=1;O=500.00"),
        QStringLiteral("A=2000;D=Capital;C=2;O=-1500.00"), QStringLiteral("A=3000;D=Rent;C=3"),
        QStringLiteral("A=4000;D=Sales;C=4")};
    QList<TipoRiga> datati = movimentiSezioni();
    QList<TipoRiga> nonDatato = datati;
    nonDatato << mov("", "5", "1020", "1000", "30.00");
    return statoPatrimoniale(dir + QStringLiteral("test_bilancio_errore_utile.qv3"), pianoSezioni(),
                             movimentiSezioni(), aperturaTardiva)
        && statoPatrimoniale(dir + QStringLiteral("test_bilancio_senza_gruppi_2013.qv3"), senzaGruppi, nonDatato)
        && statoPatrimoniale(dir + QStringLiteral("test_bilancio_senza_gruppi_2013b.qv3"), senzaGruppi, datati);
}

// Books in several currencies (basic currency CHF) with rate rows in table
// order; each transaction in a currency holds, as texts, the rate and the
// multiplier of the row the lookup must give: a direct row as it stands, an
// inverse row (the basic currency as the row's currency) with the sign of
// its multiplier turned and its rate unchanged. A row with multiplier 1
// (or 0, which counts as 1) and rate R means one unit of its reference
// currency is worth R units of its currency; with multiplier -1, one unit
// of its currency is worth R units of the reference currency.
TipoRiga cambio(const char *date, const char *currency, const char *reference, const char *multiplier,
                const char *rate)
{
    return riga({{1010, currency}, {1011, "Rate"}, {1013, multiplier}, {1014, rate}, {1018, reference}, {1019, date}});
}

TipoRiga movDivisa(const char *date, const char *doc, const char *debit, const char *credit, const char *currency,
                   const char *amountCurrency, const char *rate, const char *multiplier, const char *amount)
{
    return riga({{1010, date},
                 {1011, doc},
                 {1012, "Entry"},
                 {1350, debit},
                 {1351, credit},
                 {1352, amount},
                 {1370, currency},
                 {1371, amountCurrency},
                 {1372, rate},
                 {1373, multiplier}});
}

// A transaction in a currency whose amount in the basic currency libroDivise
// computes, so that it says what the rate and multiplier mean.
TipoRiga movConvertito(const char *date, const char *doc, const char *debit, const char *credit,
                       const char *currency, const char *amountCurrency, const char *rate, const char *multiplier)
{
    return movDivisa(date, doc, debit, credit, currency, amountCurrency, rate, multiplier, "");
}

// Sets the transaction's amount in the basic currency (1352) to the program's
// own conversion of its amount in currency (1371) at the rate (1372) and
// multiplier (1373) it holds, as the transaction check converts it.
bool convertiInDivisaBase(const ContDoppia &conta, TipoRiga &row)
{
    TipoRiga alCambio;
    alCambio.CampoDatiSet(CambiConta::NCD_MOLTIPLICATORE, row.CampoDatiGet(1373));
    alCambio.CampoDatiSet(CambiConta::NCD_CAMBIO, row.CampoDatiGet(1372));
    CStringW amount;
    if (!conta.Cambio_CambiaInDivisaBase(alCambio, CStringW(row.CampoDatiGet(1371)), amount) || amount.isEmpty())
        return false;
    row.CampoDatiSet(1352, amount.toString());
    return true;
}

// Books in several currencies need their basic currency before any amount
// in a currency can be converted; the column headers take its name.
void divisaBaseChf(Libro &b)
{
    b.conta->GetDatiBaseConta().DivisaBase = QStringLiteral("CHF");
    b.conta->DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
}

bool libroDivise(const QString &path, const QList<TipoRiga> &rates, const QList<TipoRiga> &entries)
{
    Libro b(120);
    if (b.conta) {
        divisaBaseChf(b);
        piano(b.tab(ContBase::TAB_CONTI),
              {QStringLiteral("A=1000;D=Cash;C=1;R=1;V=CHF"), QStringLiteral("A=1010;D=Bank EUR;C=1;R=1;V=EUR"),
               QStringLiteral("A=1020;D=Bank USD;C=1;R=1;V=USD"), QStringLiteral("A=1030;D=Bank GBP;C=1;R=1;V=GBP"),
               QStringLiteral("A=1040;D=Bank JPY;C=1;R=1;V=JPY"), QStringLiteral("G=1;D=Total Assets;R=01"),
               QStringLiteral("A=2000;D=Capital;C=2;R=2;V=CHF"), QStringLiteral("G=2;D=Total Liabilities;R=01"),
               QStringLiteral("G=01;D=Balance sheet;R=00"), QStringLiteral("A=4000;D=Sales;C=4;R=4;V=CHF"),
               QStringLiteral("G=4;D=Total Revenue;R=02"), QStringLiteral("G=02;D=Profit and loss;R=00"),
               QStringLiteral("G=00;D=Difference")});
        RigaList list;
        for (const TipoRiga &r : rates)
            list.AddRiga(r, true);
        b.tab(ContBase::TAB_CAMBI)->SetRighe(list);
        b.tab(ContBase::TAB_CAMBI)->ChiaviDaRicostruire();
        QList<TipoRiga> converted = entries;
        for (TipoRiga &r : converted)
            if (!r.CampoDatiGet(1370).isEmpty() && !convertiInDivisaBase(*b.conta, r)) {
                std::fprintf(stderr, "zelmar-testdata: cannot convert transaction %s of %s\n",
                             qPrintable(r.CampoDatiGet(1011)), qPrintable(path));
                return false;
            }
        movimenti(b.tab(ContBase::TAB_MOVIMENTI), converted);
    }
    return b.salva(path);
}

bool libriCambi(const QString &dir)
{
    // Undated rows: EUR and USD direct rows against CHF (one franc is worth
    // 1.2345 euros, 0.9210 dollars); GBP and JPY inverse rows, CHF against
    // them (one pound is worth 0.7150 francs; with multiplier 0, one yen is
    // worth 155.25 francs). The amounts in CHF are the program's conversions.
    const bool diretto = libroDivise(
        dir + QStringLiteral("test_cambi_diretto_inverso.qv3"),
        {cambio("", "EUR", "CHF", "1", "1.2345"), cambio("", "USD", "CHF", "1", "0.9210"),
         cambio("", "CHF", "GBP", "1", "0.7150"), cambio("", "CHF", "JPY", "0", "155.25")},
        {movConvertito("20130105", "1", "1010", "4000", "EUR", "100.00", "1.2345", "1"),
         movConvertito("20130110", "2", "1020", "4000", "USD", "200.00", "0.9210", "1"),
         movConvertito("20130115", "3", "1030", "4000", "GBP", "71.50", "0.7150", "-1"),
         movConvertito("20130120", "4", "1040", "4000", "JPY", "15525", "155.25", "-1"),
         mov("20130125", "5", "1000", "4000", "10.00"),
         movConvertito("20130130", "6", "1010", "1000", "EUR", "10.00", "1.2345", "1")});
    // Dated rows, each pair with its undated row first, the dates out of
    // order; two EUR rows share 20130201 (the first in table order wins).
    // EUR direct (one franc is worth 1.20 to 1.25 euros), GBP inverse (one
    // pound is worth 0.70 to 0.72 francs).
    const bool storico = libroDivise(
        dir + QStringLiteral("test_cambi_storico.qv3"),
        {cambio("", "EUR", "CHF", "1", "1.2000"), cambio("20130301", "EUR", "CHF", "1", "1.2500"),
         cambio("20130101", "EUR", "CHF", "1", "1.2100"), cambio("20130201", "EUR", "CHF", "1", "1.2200"),
         cambio("20130201", "EUR", "CHF", "1", "1.2300"), cambio("", "CHF", "GBP", "1", "0.7000"),
         cambio("20130115", "CHF", "GBP", "1", "0.7100"), cambio("20130315", "CHF", "GBP", "1", "0.7200")},
        {movConvertito("20121231", "1", "1010", "4000", "EUR", "100.00", "1.2000", "1"),
         movConvertito("20130101", "2", "1010", "4000", "EUR", "100.00", "1.2100", "1"),
         movConvertito("20130131", "3", "1010", "4000", "EUR", "100.00", "1.2100", "1"),
         movConvertito("20130210", "4", "1010", "4000", "EUR", "100.00", "1.2200", "1"),
         movConvertito("20130301", "5", "1010", "4000", "EUR", "100.00", "1.2500", "1"),
         movConvertito("20131231", "6", "1010", "4000", "EUR", "100.00", "1.2500", "1"),
         movConvertito("20130110", "7", "1030", "4000", "GBP", "70.00", "0.7000", "-1"),
         movConvertito("20130115", "8", "1030", "4000", "GBP", "71.00", "0.7100", "-1"),
         movConvertito("20130401", "9", "1030", "4000", "GBP", "72.00", "0.7200", "-1"),
         mov("20130402", "10", "1000", "4000", "10.00")});
    return diretto && storico;
}

// Books any open must accept: the command-line open (a name with accented
// letters, precomposed) and the archive options.
bool libriAperti(const QString &dir)
{
    return statoPatrimoniale(dir + QString::fromUtf8("test_apri_file_con_\xc3\xa9\xc3\xa0\xc3\xa8_accenti.qv3"),
                             pianoSezioni(), movimentiSezioni())
        && statoPatrimoniale(dir + QStringLiteral("test_archivia_to.qv3"), pianoSezioni(), movimentiSezioni());
}

// Books in several currencies (basic currency CHF) whose opening balances
// balance only when rounded the way of version 4 (half even in two steps,
// first to four decimals): 100.01499 becomes 100.0150 and then 100.02,
// which the liability of 100.02 balances; the current half-even rounding
// gives 100.01 and a difference of 0.01. The transactions fill at least
// ten rows and, in the default view, every column from the date to the
// amount in CHF: date, document, description, debit and credit account,
// amount in currency, currency, rate and amount. EUR is quoted as CHF per
// euro (multiplier -1: one euro is worth 1.2 CHF), so that each EUR row's
// amounts, rate and multiplier agree; with multiplier 1 the same rate would
// mean 1.2 euros per franc. The clipboard suite pastes rows back cell by
// cell, and the amount in CHF pasted last sets the rate again from the two
// amounts: the rate is stored as the program writes it, with 12 decimals.
TipoRiga descritto(const char *description, TipoRiga row)
{
    row.CampoDatiSet(1012, QString::fromUtf8(description));
    return row;
}

bool sbilanciArrotondamento(const QString &dir)
{
    Libro b(120, CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4);
    if (b.conta) {
        divisaBaseChf(b);
        piano(b.tab(ContBase::TAB_CONTI),
              {QStringLiteral("A=1000;D=Cash;C=1;R=10;V=CHF;W=100.01499"), QStringLiteral("A=1020;D=Bank;C=1;R=10;V=CHF"),
               QStringLiteral("A=1030;D=Bank EUR;C=1;R=10;V=EUR"),
               QStringLiteral("A=2000;D=Suppliers;C=2;R=20;V=CHF;W=-100.02"), QStringLiteral("A=3000;D=Sales;C=4;R=40;V=CHF"),
               QStringLiteral("A=4000;D=Purchases;C=3;R=30;V=CHF"), QStringLiteral("G=10;D=Assets;R=00"),
               QStringLiteral("G=20;D=Liabilities;R=00"), QStringLiteral("G=30;D=Expenses;R=02"),
               QStringLiteral("G=40;D=Income;R=02"), QStringLiteral("G=02;D=Profit;R=00"),
               QStringLiteral("G=00;D=Difference")});
        RigaList rates;
        rates.AddRiga(cambio("", "EUR", "CHF", "-1", "1.2000"), true);
        b.tab(ContBase::TAB_CAMBI)->SetRighe(rates);
        b.tab(ContBase::TAB_CAMBI)->ChiaviDaRicostruire();
        movimenti(b.tab(ContBase::TAB_MOVIMENTI),
                  {descritto("Sale of goods", movDivisa("20130105", "1", "1000", "3000", "CHF", "120.50", "1", "1", "120.50")),
                   descritto("Office rent", movDivisa("20130112", "2", "4000", "1020", "CHF", "800.00", "1", "1", "800.00")),
                   descritto("Sale abroad", movDivisa("20130120", "3", "1030", "3000", "EUR", "50.00", "1.200000000000", "-1", "60.00")),
                   descritto("Sale of services", movDivisa("20130203", "4", "1020", "3000", "CHF", "1450.75", "1", "1", "1450.75")),
                   descritto("Supplier invoice", movDivisa("20130214", "5", "4000", "2000", "CHF", "230.40", "1", "1", "230.40")),
                   descritto("Payment to supplier", movDivisa("20130222", "6", "2000", "1020", "CHF", "230.40", "1", "1", "230.40")),
                   descritto("Sale abroad", movDivisa("20130305", "7", "1030", "3000", "EUR", "99.95", "1.200000000000", "-1", "119.94")),
                   descritto("Stationery", movDivisa("20130318", "8", "4000", "1000", "CHF", "12.30", "1", "1", "12.30")),
                   descritto("Sale of services", movDivisa("20130402", "9", "1020", "3000", "CHF", "640.00", "1", "1", "640.00")),
                   descritto("Bank charges", movDivisa("20130415", "10", "4000", "1020", "CHF", "4.50", "1", "1", "4.50")),
                   descritto("Cash to bank", movDivisa("20130430", "11", "1020", "1000", "CHF", "100.00", "1", "1", "100.00")),
                   descritto("Sale abroad", movDivisa("20130510", "12", "1030", "3000", "EUR", "75.25", "1.200000000000", "-1", "90.30"))});
    }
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

// ---- Books of the user-interface suites of the live windows ----
// The CI size of the timing suite's book (the full size is written by the
// suite itself when a run asks for it), its opening-balance text, and the
// typing suite's book.
bool libriFinestre(const QString &folder)
{
    QString error;
    const bool ok = BigDataBooks::ScriviLibro(folder + BigDataBooks::NomeLibro(), BigDataBooks::TransazioniCI, &error)
        && BigDataBooks::ScriviAperture(folder + BigDataBooks::NomeAperture(), &error)
        && BigDataBooks::ScriviLibroLineEdit(folder + BigDataBooks::NomeLibroLineEdit(), 40, &error);
    if (!ok)
        std::fprintf(stderr, "zelmar-testdata: %s\n", qPrintable(error));
    return ok;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // "--help" asks for the usage; a folder name that begins with "-" is a
    // mistyped option, never a folder to fill.
    const bool help = args.size() == 2 && (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h"));
    if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        std::fprintf(help ? stdout : stderr, "usage: zelmar-testdata <folder>\n");
        return help ? 0 : 2;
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
    ok = ok && books::sbilanciArrotondamento(folder + QStringLiteral("unittest/"))
        && books::bilanciErrati(folder + QStringLiteral("unittest/"))
        && books::bilanciPerClasse(folder + QStringLiteral("unittest/"))
        && books::libriCambi(folder + QStringLiteral("unittest/"))
        && books::libriAperti(folder + QStringLiteral("unittest/"));
    // Books of the composition-list suite.
    ok = ok && preferiti::libri(folder + QStringLiteral("unittest/"));
    // Books of the script and label suites.
    ok = ok && writeScriptAndLabelBooks(folder + QStringLiteral("unittest/"));
    // Books of the user-interface suites of the live windows.
    ok = ok && libriFinestre(folder);
    ToolMgr::Stop();
    return ok ? 0 : 1;
}
