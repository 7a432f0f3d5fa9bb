// Makes the rows that bench/peers.sh compares with sqlite3: an address book
// of N rows (7 columns of realistic texts: first name, last name, company,
// town, e-mail, date of birth, credit limit), written three ways from the
// same rows:
//
//     bench_rows <rows> <folder> [all]
//
// With "all" every column of the address table that an import may fill
// gets a value too (about 500 bytes a row instead of 70): the realistic
// seven as above, the other texts, dates, amounts and numbers made up.
//
//   <folder>/rows.tsv     the rows as tab-delimited text with a header line
//                         (what both `zelmar -cmd=import` and `sqlite3 .import`
//                         read)
//   <folder>/rows.qv3     a document holding the rows in its address table,
//                         written by the program's own writer
//   <folder>/empty.qv3    the same document without rows (the import target)
//   <folder>/tiny.qv3     a document of three rows (the start-up case)
//
// The rows are the same for the same count on every run (a fixed sequence,
// no clock, no random device). The last row's e-mail is printed: it is the
// value the lookup case searches, so a scan has to walk all rows.
#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>

namespace {

const char *const kFirst[] = {"Anna", "Marco", "Claire", "Johannes", "Sofia", "Luca", "Mia", "Noah", "Elena",
                              "Matteo", "Laura", "Giulia", "Thomas", "Sarah", "Peter", "Chiara", "Daniel",
                              "Francesca", "Martin", "Julia", "Alessandro", "Katharina", "Stefan", "Beatrice"};
const char *const kLast[] = {"Keller",   "Rossi",    "Dubois",   "Müller",  "Bianchi",  "Meier",   "Schmid",
                             "Ferrari",  "Weber",    "Romano",   "Fischer", "Colombo",  "Gerber",  "Brunner",
                             "Ricci",    "Baumann",  "Moretti",  "Huber",   "Marchetti", "Steiner", "Galli",
                             "Zimmermann", "Conti",  "Frei",     "Lombardi", "Graf",    "Fontana", "Wyss"};
const char *const kCompany[] = {"Consulting", "Trading", "Atelier", "Engineering", "Logistics", "Bakery",
                                "Architects", "Software", "Imports", "Garden Services", "Printing", "Optics"};
const char *const kForm[] = {"SA", "AG", "GmbH", "Sagl", "& Co.", "Ltd"};
const char *const kTown[] = {"Zurich", "Geneva", "Basel", "Lausanne", "Bern", "Winterthur", "Lucerne",
                             "St. Gallen", "Lugano", "Biel/Bienne", "Thun", "Bellinzona", "Fribourg",
                             "Schaffhausen", "Chur", "Neuchâtel", "Sion", "Locarno", "Zug", "Aarau"};
const char *const kDomain[] = {"example.ch", "mail.example", "post.example", "example.com", "net.example"};

// A fixed sequence: the same rows for the same count on every machine.
struct Sequence
{
    quint64 state = 0x2545F4914F6CDD1DULL;
    quint32 next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return quint32(state >> 11);
    }
    template <size_t N> const char *pick(const char *const (&list)[N]) { return list[next() % N]; }
};

struct Row
{
    QString cells[7];
};

Row makeRow(Sequence &seq, qint64 i)
{
    Row r;
    const QString first = QString::fromUtf8(seq.pick(kFirst));
    const QString last = QString::fromUtf8(seq.pick(kLast));
    r.cells[0] = first;
    r.cells[1] = last;
    if (seq.next() % 3 != 0)
        r.cells[2] = QString::fromUtf8(seq.pick(kLast)) + QLatin1Char(' ') + QString::fromUtf8(seq.pick(kCompany))
                     + QLatin1Char(' ') + QString::fromUtf8(seq.pick(kForm));
    r.cells[3] = QString::fromUtf8(seq.pick(kTown));
    // The row number keeps every e-mail unique, so the lookup finds one row.
    r.cells[4] = first.toLower() + QLatin1Char('.') + last.toLower() + QString::number(i) + QLatin1Char('@')
                 + QString::fromUtf8(seq.pick(kDomain));
    if (seq.next() % 5 != 0) {
        const quint32 y = 1940 + seq.next() % 65, m = 1 + seq.next() % 12, d = 1 + seq.next() % 28;
        r.cells[5] = QStringLiteral("%1-%2-%3").arg(y).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
    }
    if (seq.next() % 4 != 0)
        r.cells[6] = QStringLiteral("%1.%2").arg(seq.next() % 50000).arg(seq.next() % 100, 2, 10, QLatin1Char('0'));
    return r;
}

// The stored form of the date column is yyyyMMdd; the import reads the
// ISO form of the text file.
QString storedDate(const QString &iso)
{
    QString s = iso;
    s.remove(QLatin1Char('-'));
    return s;
}

const qint32 kFields[7] = {1011, 1009, 1012, 1018, 1026, 1027, 1035};
const char *const kHeader = "FirstName\tLastName\tCompany\tTown\tEmail\tDateOfBirth\tCreditLimit\n";

// The other columns an import fills in the "all" mode.
struct Extra
{
    qint32 ncd;
    QString name;
    int type;
};
QVector<Extra> g_extra;

bool isOneOfTheSeven(qint32 ncd)
{
    for (const qint32 f : kFields)
        if (f == ncd)
            return true;
    return false;
}

// The made-up value of an extra column on row i: the form the text file
// carries and the stored form.
void extraValue(Sequence &seq, const Extra &e, qint64 i, QString &text, QString &stored)
{
    switch (e.type) {
    case TVC_Data: {
        const quint32 y = 2000 + seq.next() % 26, m = 1 + seq.next() % 12, d = 1 + seq.next() % 28;
        text = QStringLiteral("%1-%2-%3").arg(y).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
        stored = storedDate(text);
        return;
    }
    case TVC_Importo:
    case TVC_Numero:
        text = stored = QStringLiteral("%1.%2").arg(seq.next() % 9000).arg(seq.next() % 100, 2, 10, QLatin1Char('0'));
        return;
    case TVC_Testo:
        text = stored = e.name + QLatin1Char(' ') + QString::fromUtf8(seq.pick(kTown)) + QLatin1Char(' ')
                        + QString::number(i);
        return;
    default:
        text.clear();
        stored.clear();
    }
}

// The columns of the address table an import may fill beyond the seven.
void findExtraColumns(ZDTabDati *table)
{
    g_extra.clear();
    const ColonnaList &columns = table->GetColonnaList();
    for (int c = 0; c < columns.count(); ++c) {
        const TipoColonna &column = columns.at(c);
        const int type = column.defCampo.tipoValore;
        if (column.protezioneSistema || column.nomeCampoXML.isEmpty() || isOneOfTheSeven(column.nrCampoDati)
            || (type != TVC_Testo && type != TVC_Data && type != TVC_Importo && type != TVC_Numero))
            continue;
        g_extra.append(Extra{column.nrCampoDati, column.nomeCampoXML, type});
    }
}

bool writeDocument(const QString &path, qint64 rows, qint64 seedRows)
{
    OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
    ZDTabDati *table = document ? document->GetTabDati(ZelRubrica::TABELLA) : nullptr;
    if (!table)
        return false;
    Sequence seq;
    RigaList *list = table->GetRigaList();
    for (qint64 i = 1; i <= rows && i <= seedRows; ++i) {
        const Row r = makeRow(seq, i);
        TipoRiga row;
        for (int c = 0; c < 7; ++c)
            row.CampoDatiSet(kFields[c], c == 5 ? storedDate(r.cells[c]) : r.cells[c]);
        QString text;
        QString stored;
        for (const Extra &e : qAsConst(g_extra)) {
            extraValue(seq, e, i, text, stored);
            if (!stored.isEmpty())
                row.CampoDatiSet(e.ncd, stored);
        }
        list->AddRiga(row, true);
    }
    document->DatiBase().intestazione1 = QStringLiteral("Bench address book");
    const bool ok = document->SalvaInFile(path, false, false);
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool all = argc == 4 && QByteArray(argv[3]) == "all";
    if (argc != 3 && !all) {
        std::fprintf(stderr, "usage: bench_rows <rows> <folder> [all]\n");
        return 2;
    }
    QStandardPaths::setTestModeEnabled(true);
    const qint64 rows = QByteArray(argv[1]).toLongLong();
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(folder.absolutePath());
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    if (all) {
        OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
        ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        ZDTabDati *table = document ? document->GetTabDati(ZelRubrica::TABELLA) : nullptr;
        if (!table) {
            std::fprintf(stderr, "bench_rows: no address table\n");
            return 1;
        }
        findExtraColumns(table);
        ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    }

    QFile tsv(folder.filePath(QStringLiteral("rows.tsv")));
    if (!tsv.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "bench_rows: cannot write %s\n", qPrintable(tsv.fileName()));
        return 1;
    }
    QByteArray header(kHeader);
    for (const Extra &e : qAsConst(g_extra))
        header.insert(header.size() - 1, '\t' + e.name.toUtf8());
    tsv.write(header);
    Sequence seq;
    QString lastEmail;
    QByteArray line;
    for (qint64 i = 1; i <= rows; ++i) {
        const Row r = makeRow(seq, i);
        line.clear();
        for (int c = 0; c < 7; ++c) {
            if (c)
                line += '\t';
            line += r.cells[c].toUtf8();
        }
        QString text;
        QString stored;
        for (const Extra &e : qAsConst(g_extra)) {
            extraValue(seq, e, i, text, stored);
            line += '\t';
            line += text.toUtf8();
        }
        line += '\n';
        tsv.write(line);
        lastEmail = r.cells[4];
    }
    tsv.close();

    int result = 0;
    if (!writeDocument(folder.filePath(QStringLiteral("rows.qv3")), rows, rows)
        || !writeDocument(folder.filePath(QStringLiteral("empty.qv3")), 0, 0)
        || !writeDocument(folder.filePath(QStringLiteral("tiny.qv3")), 3, 3)) {
        std::fprintf(stderr, "bench_rows: cannot write the documents\n");
        result = 1;
    }
    std::printf("%s\n", qPrintable(lastEmail));
    ToolMgr::Stop();
    return result;
}
