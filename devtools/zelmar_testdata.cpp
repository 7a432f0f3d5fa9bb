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
// The books of the composition-list suite.
#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/ipreferiti.h"
#include "base/document/storagetype.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "zelapp/archive/cb_archiviato.h"
#include "zelapp/registratipiapplicazione.h"
#include <QtCore/QLocale>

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


// The books of the composition-list suite (TestPreferiti): a current one
// whose Excel archive list holds three compositions with descriptions, and
// one stored as release 6.0.5 wrote it, with the four archive lists under
// their old ids, one composition each.
struct Composizione
{
    const char *name;        // UTF-8
    const char *description; // UTF-8
};

// The list of one id with these compositions of one archive export type,
// the first the default and last-selected one, stored in the document.
bool scriviListaPreferiti(ZelCartella *document, const QString &id, int exportType,
                          const QList<Composizione> &compositions)
{
    ClasseListaPreferiti list;
    for (const Composizione &c : compositions) {
        CB_ArchiviaTo_parametri options(exportType, document, nullptr);
        options.csDescrizioneParametri = u8(c.description);
        if (list.SalvaFavorito(u8(c.name), options).isEmpty())
            return false;
    }
    const QString first = u8(compositions.first().name);
    return list.SetUltimoSelezionato(first) == first && list.SetPredefinito(first) == first
        && list.SalvaInSyskey(document, id);
}

ZelCartella *nuovaContabilitaDoppia()
{
    OpzioniCreaCartella options(CartellaAppDes(100, 100, 0));
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
}

bool writePreferitiBooks(const QString &dir)
{
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "zelmar-testdata: cannot make the folder %s\n", qPrintable(dir));
        return false;
    }
    RegistraTipiApplicazione();
    CStart start;
    if (!ToolMgr::Start()) {
        std::fprintf(stderr, "zelmar-testdata: the program does not start\n");
        return false;
    }
    bool ok = false;
    if (ZelCartella *document = nuovaContabilitaDoppia()) {
        const QString path = dir + QStringLiteral("test_preferiti.qv3");
        ok = scriviListaPreferiti(document, QStringLiteral("ArchiviaExcel"), 3,
                                  {{"Citt\xc3\xa0 1 (Favorito&)",
                                    "commento su pi\xc3\xb9 righe sul favorito Citt\xc3\xa0 1:::"},
                                   {"Citt\xc3\xa0\xc3\xbc 2 (Favorito&/+\"*\xc3\xa7=')$\xc2\xa3", "xxx Citt\xc3\xa0 2"},
                                   {"Citt\xc3\xa0 3", "Citt\xc3\xa0 3"}})
            && StorageType::ScriviCartella(*document, path);
        if (!ok)
            std::fprintf(stderr, "zelmar-testdata: cannot write %s\n", qPrintable(path));
        ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    }
    if (ok) {
        ok = false;
        if (ZelCartella *document = nuovaContabilitaDoppia()) {
            const QString path = dir + QStringLiteral("test_preferiti_da_zelmar6.qv3");
            ok = scriviListaPreferiti(document, QStringLiteral("Archiviaexcel"), 3,
                                      {{"Favorit excel \xc3\xa9\xc3\xa0\xc3\xa8", "excel"}})
                && scriviListaPreferiti(document, QStringLiteral("Archiviaxml"), 2,
                                        {{"Favorit xml \xc3\xa9\xc3\xa0\xc3\xa8", "xml"}})
                && scriviListaPreferiti(document, QStringLiteral("Archiviahtml"), 1,
                                        {{"Favorit html \xc3\xa9\xc3\xa0\xc3\xa8", "html"}})
                && scriviListaPreferiti(document, QStringLiteral("Archiviapdf"), 5,
                                        {{"Favorit pdf \xc3\xa9\xc3\xa0\xc3\xa8", "pdf"}});
            if (ok) {
                // Version 6 stored the lists under these ids; opening the book
                // moves them to the current ones.
                StorageType::SetVersioniScritteDiProva(QStringLiteral("6.0.5"), QStringLiteral("6.0.5"));
                ok = StorageType::ScriviCartella(*document, path);
                StorageType::SetVersioniScritteDiProva(QString(), QString());
            }
            if (!ok)
                std::fprintf(stderr, "zelmar-testdata: cannot write %s\n", qPrintable(path));
            ToolMgr::cartMgr->RilasciaZelCartella(document, false);
        }
    }
    ToolMgr::Stop();
    return ok;
}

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
        && writePreferitiBooks(folder + QStringLiteral("unittest/"));
    return ok ? 0 : 1;
}
