// Counts how a document answers single-bit damage: a fixed, seeded set of
// flips (one bit each, at offsets spread over the whole file) of small
// double-entry books saved by this program. Each damaged copy is opened on
// the road every open takes (the document manager: header check, then the
// older readers and the bank-statement import for a file whose header
// fails) and, when it opens, saved again; what it saved is compared with
// the undamaged books opened and saved the same way. Each flip is also
// made in the same file marked as written by a newer sub-version, which the
// reader takes without the checks of a current file (what no writer of the
// format produces): the two counts side by side show what the checks catch. A flip is
//   refused    - the open fails ("Invalid file format"),
//   unchanged  - it opens and saves the same bytes as the undamaged books
//                (the bit lay where nothing is read: the header's filler,
//                a number that reading recomputes),
//   changed    - it opens with other content: the damage went unseen.
// Every flip that opens changed is listed with the record it fell in (id
// path from the document group down, the record's header or the field of
// its payload), so that what the reader cannot tell is named.
//
//     bench_bitflips [flips] [seed]
//
// With "structure" and a document file (the README's example books, say),
// every bit of every structure field of the file is flipped instead, one at
// a time: each record's id, depth byte, payload flag and length, and the
// text of the fields that count or place content (a row list's count,
// counter and kind, a data unit's type and keeps-rows and keeps-structure
// flags). Each damaged copy is read as a window opens it and with its rows
// left in the file (as a table's info is read); a flip that reads but with
// fewer tables or rows than the undamaged file is listed: rows lost without
// a word.
//
//     bench_bitflips structure books.qv3
//
// With "openers" and document files, every record of each file is turned
// into every other record the reader knows wherever it meets it (a group's
// opener: 1102, 1103, 1104, 1105, 1106, 1110, 1111, 1115, and the end
// marker 9999), its check text (field 9999) made to agree where it has one:
// the flipped bits of an id that reads as another group with nothing to
// contradict it. Each copy is read both ways as above; one that reads with
// fewer tables or rows than the undamaged file is listed.
//
//     bench_bitflips openers books.qv3 addresses.qv3
#include "booksgen.h"

#include "base/app/toolmgrstart.h"
#include "base/document/storagetype.h"
#include "base/document/zelcartella.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cstart.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVector>

#include <cstdio>
#include <map>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool putBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

quint32 le(const QByteArray &b, qint64 at, int width)
{
    quint32 v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(int(at + i)));
    return v;
}

// The records of a file of the current format, walked here on its own:
// each with its offset, id, depth, payload length (in 16-bit units), and
// the ids of the open groups down to it ("1110/1"). The visitor returns
// false to stop the walk.
struct RecordHead
{
    qint64 offset;
    int id;
    int level;
    qint64 length;
    int parent; // the id of the group it lies in, 0 at the top
    QString at;
};

template <typename Visitor>
void perRecord(const QByteArray &b, Visitor visit)
{
    QVector<int> path; // ids of the records at depth 0, 1, 2 ...
    qint64 p = 100;
    while (p + 10 <= b.size()) {
        RecordHead r;
        r.offset = p;
        r.id = int(le(b, p, 2));
        r.level = quint8(b.at(int(p + 2)));
        r.length = qint32(le(b, p + 4, 4));
        path.resize(r.level + 1);
        path[r.level] = r.id;
        r.parent = r.level > 0 ? path.at(r.level - 1) : 0;
        QStringList names;
        for (int v : path)
            names << QString::number(v);
        r.at = names.join(QLatin1Char('/'));
        if (!visit(r))
            return;
        p += 10 + (r.length > 0 ? 2 * r.length : 0);
    }
}

// Where an offset lies in a file of the current format, walked here on its
// own: the header, or a record (its header bytes, or a field of its
// payload), named by the ids of the open groups down to it.
struct Lage
{
    QString where;
    QString kind; // "header", "record header", "field number", "field length", "text"
};

Lage locate(const QByteArray &b, qint64 offset)
{
    if (offset < 100)
        return {QStringLiteral("file header byte %1").arg(offset), QStringLiteral("header")};
    Lage found{QStringLiteral("after the last record"), QStringLiteral("record header")};
    perRecord(b, [&](const RecordHead &r) {
        const qint64 p = r.offset;
        const QString &at = r.at;
        const qint64 end = p + 10 + (r.length > 0 ? 2 * r.length : 0);
        if (offset < p + 10) {
            static const char *const parts[] = {"id", "id", "depth", "complement flag", "length", "length",
                                                "length", "length", "reserved", "reserved"};
            found = {QStringLiteral("record %1, header %2").arg(at, QLatin1String(parts[offset - p])),
                     QStringLiteral("record header")};
            return false;
        }
        if (offset >= end)
            return true;
        const qint64 u = (offset - p - 10) / 2;
        qint64 q = 0;
        while (q < r.length) {
            const int ncd = int(quint16(~le(b, p + 10 + 2 * q, 2)));
            const qint64 len = qint64(quint16(~le(b, p + 12 + 2 * q, 2)))
                | (qint64(quint16(~le(b, p + 14 + 2 * q, 2))) << 16);
            if (u == q) {
                found = {QStringLiteral("record %1, field %2 number").arg(at).arg(ncd),
                         QStringLiteral("field number")};
                return false;
            }
            if (u <= q + 2) {
                found = {QStringLiteral("record %1, field %2 length").arg(at).arg(ncd),
                         QStringLiteral("field length")};
                return false;
            }
            if (u < q + 3 + len) {
                found = {QStringLiteral("record %1, field %2 text").arg(at).arg(ncd), QStringLiteral("text")};
                return false;
            }
            q += 3 + len;
        }
        found = {QStringLiteral("record %1, payload").arg(at), QStringLiteral("text")};
        return false;
    });
    return found;
}

// The bytes the document manager's open of path gives when saved again
// (the open road of the program and of its batch commands); empty when the
// open fails.
QByteArray openAndWrite(const QString &path, const QString &out)
{
    ToolMgr::msgMgr->ClearList(true);
    ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false, false, false, false, true, true);
    if (!doc)
        return QByteArray();
    QFile::remove(out);
    const bool written = StorageType::ScriviCartella(*doc, out);
    ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    const QByteArray saved = written ? fileBytes(out) : QByteArray();
    return saved.isEmpty() ? QByteArray("opened, not saved") : saved;
}

// The tables of a document read from path and the rows each holds
// (example rows counted with them), then the rows of the document's own
// lists; empty when the file is refused.
QVector<qint64> contenuto(const QString &path, bool rowsInFile)
{
    ToolMgr::msgMgr->ClearList(true);
    OpzioniLettura opzioni;
    opzioni.righeNelFile = rowsInFile;
    std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(path, QString(), false, opzioni));
    QVector<qint64> out;
    if (!doc)
        return out;
    out.append(0);
    for (int i = 0; i < doc->GetZelDataUnitCount(); ++i)
        if (auto *table = qobject_cast<const ZDTabDati *>(doc->GetZelDataUnitAt(i))) {
            ++out[0];
            out.append(table->count() + table->GetRigaListEsempi()->count());
        }
    for (int t = 1; t <= ZelCartella::kRigheRiservate; ++t)
        out.append(doc->GetRigaListRiservata(t)->count());
    return out;
}

// Whether what was read lost a table or a row against the reference.
bool perso(const QVector<qint64> &read, const QVector<qint64> &reference)
{
    if (read.isEmpty() || read.at(0) < reference.at(0))
        return !read.isEmpty();
    qint64 rowsRead = 0, rowsReference = 0;
    for (int i = 1; i < read.size(); ++i)
        rowsRead += read.at(i);
    for (int i = 1; i < reference.size(); ++i)
        rowsReference += reference.at(i);
    return rowsRead < rowsReference;
}

// The byte offsets of the structure fields of a file of the current
// format, each with the name of what it is.
QVector<QPair<qint64, QString>> campiStruttura(const QByteArray &b)
{
    QVector<QPair<qint64, QString>> out;
    perRecord(b, [&](const RecordHead &r) {
        const qint64 p = r.offset;
        const QString &at = r.at;
        out.append({p, at + QStringLiteral(" id")});
        out.append({p + 1, at + QStringLiteral(" id")});
        out.append({p + 2, at + QStringLiteral(" depth")});
        out.append({p + 3, at + QStringLiteral(" payload flag")});
        for (int i = 0; i < 4; ++i)
            out.append({p + 4 + i, at + QStringLiteral(" length")});
        // The fields that count or place: a list's record (1 count, 2
        // counter, 3 kind) and a data unit's (1 type, 10 and 11 flags).
        QVector<int> wanted;
        if (r.id == 1 && r.parent == 1102)
            wanted = {1, 2, 3};
        else if (r.id == 1 && r.parent == 1110)
            wanted = {1, 10, 11};
        qint64 q = 0;
        while (q + 3 <= r.length) {
            const int ncd = int(quint16(~le(b, p + 10 + 2 * q, 2)));
            const qint64 len = qint64(quint16(~le(b, p + 12 + 2 * q, 2)))
                | (qint64(quint16(~le(b, p + 14 + 2 * q, 2))) << 16);
            if (wanted.contains(ncd))
                for (qint64 u = 0; u < len; ++u)
                    out.append({p + 10 + 2 * (q + 3 + u), at + QStringLiteral(" field %1").arg(ncd)});
            q += 3 + len;
        }
        return true;
    });
    return out;
}

// The undamaged file copied to `damaged` and read both ways (rows read
// whole, rows left in the file): what every damaged copy is measured
// against. False where the file is too short or does not open.
bool leggeIntatto(const QByteArray &original, const QString &damaged, QVector<qint64> (&reference)[2])
{
    if (original.size() < 100 || !putBytes(damaged, original))
        return false;
    reference[0] = contenuto(damaged, false);
    reference[1] = contenuto(damaged, true);
    if (reference[0].isEmpty() || reference[1].isEmpty()) {
        std::fprintf(stderr, "bench_bitflips: the undamaged file does not open\n");
        return false;
    }
    return true;
}

// What the damaged file gave read one way, against what the undamaged one
// gave that way.
enum Esito { Rifiutato, LettoTutto, Perso };

Esito esito(const QString &damaged, int mode, const QVector<qint64> (&reference)[2])
{
    const QVector<qint64> got = contenuto(damaged, mode == 1);
    if (got.isEmpty())
        return Rifiutato;
    return perso(got, reference[mode]) ? Perso : LettoTutto;
}

const char *modo(int mode)
{
    return mode ? "rows in file" : "read whole";
}

int strutturaTutta(const QString &source, const QTemporaryDir &dir)
{
    const QByteArray original = fileBytes(source);
    const QString damaged = dir.filePath(QStringLiteral("damaged.qv3"));
    QVector<qint64> reference[2];
    if (!leggeIntatto(original, damaged, reference))
        return 1;
    const QVector<QPair<qint64, QString>> fields = campiStruttura(original);
    std::map<QString, int> refused, read, lost;
    int flips = 0;
    for (int f = 0; f < fields.size(); ++f) {
        const auto &field = fields.at(f);
        if (f % 1000 == 0)
            std::fprintf(stderr, "field %d of %d\n", f, int(fields.size()));
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray bytes = original;
            bytes[int(field.first)] = char(quint8(bytes.at(int(field.first))) ^ (1u << bit));
            if (!putBytes(damaged, bytes))
                return 1;
            ++flips;
            const QString kind = field.second.mid(field.second.indexOf(QLatin1Char(' ')) + 1);
            for (int mode = 0; mode < 2; ++mode) {
                const Esito e = esito(damaged, mode, reference);
                ++(e == Rifiutato ? refused : e == Perso ? lost : read)[kind];
                if (e == Perso)
                    std::printf("  LOST (%s): offset %lld bit %d, %s\n", modo(mode), field.first, bit,
                                qPrintable(field.second));
            }
        }
    }
    std::printf("%lld bytes, %d structure bytes, %d flips, each read two ways\n", qint64(original.size()),
                int(fields.size()), flips);
    std::map<QString, bool> kinds;
    for (const auto &m : {refused, read, lost})
        for (const auto &k : m)
            kinds[k.first] = true;
    for (const auto &k : kinds)
        std::printf("  %-14s refused %6d, read with all rows %6d, read with rows lost %4d\n", qPrintable(k.first),
                    refused[k.first], read[k.first], lost[k.first]);
    return 0;
}

// Every record of the file turned into each other known record, its check
// text agreeing: the counts of refused, read whole and read with tables or
// rows lost, per id turned into.
int apertureTutte(const QString &source, const QTemporaryDir &dir)
{
    static const int kNoti[] = {1102, 1103, 1104, 1105, 1106, 1110, 1111, 1115, 9999};
    const QByteArray original = fileBytes(source);
    const QString damaged = dir.filePath(QStringLiteral("damaged.qv3"));
    QVector<qint64> reference[2];
    if (!leggeIntatto(original, damaged, reference))
        return 1;
    QVector<RecordHead> records;
    perRecord(original, [&](const RecordHead &r) {
        records.append(r);
        return true;
    });
    // Where each record's check text lies (the units of field 9999), or -1.
    const auto checkText = [&original](const RecordHead &r, qint64 &length) -> qint64 {
        qint64 q = 0;
        while (q + 3 <= r.length) {
            const int ncd = int(quint16(~le(original, r.offset + 10 + 2 * q, 2)));
            const qint64 len = qint64(quint16(~le(original, r.offset + 12 + 2 * q, 2)))
                | (qint64(quint16(~le(original, r.offset + 14 + 2 * q, 2))) << 16);
            if (ncd == 9999) {
                length = len;
                return r.offset + 10 + 2 * (q + 3);
            }
            q += 3 + len;
        }
        return -1;
    };
    std::map<int, int> refused, read, lost;
    // What read with all tables and rows, by the record's path and the id
    // it was made: what the reader cannot tell from the file as written.
    std::map<QString, int> unseen;
    int variants = 0, controls = 0;
    for (int i = 0; i < records.size(); ++i) {
        const RecordHead &r = records.at(i);
        if (i % 500 == 0)
            std::fprintf(stderr, "record %d of %d\n", i, int(records.size()));
        qint64 textLength = 0;
        const qint64 text = checkText(r, textLength);
        if (text >= 0)
            ++controls;
        for (const int id : kNoti) {
            if (id == r.id)
                continue;
            QByteArray bytes = original;
            bytes[int(r.offset)] = char(id & 0xFF);
            bytes[int(r.offset + 1)] = char((id >> 8) & 0xFF);
            const QByteArray digits = QByteArray::number(id);
            if (text >= 0) {
                // All the known ids have four digits, as the texts they
                // replace: the record keeps its length.
                if (textLength != digits.size())
                    continue;
                for (int k = 0; k < digits.size(); ++k) {
                    const quint16 unit = quint16(~quint16(quint8(digits.at(k))));
                    bytes[int(text + 2 * k)] = char(unit & 0xFF);
                    bytes[int(text + 2 * k + 1)] = char(unit >> 8);
                }
            }
            if (!putBytes(damaged, bytes))
                return 1;
            ++variants;
            for (int mode = 0; mode < 2; ++mode) {
                const Esito e = esito(damaged, mode, reference);
                ++(e == Rifiutato ? refused : e == Perso ? lost : read)[id];
                if (e == Perso)
                    std::printf("  LOST (%s): record %s at offset %lld made %d\n", modo(mode), qPrintable(r.at),
                                r.offset, id);
                else if (e == LettoTutto)
                    ++unseen[QStringLiteral("%1 made %2").arg(r.at).arg(id)];
            }
        }
    }
    for (const auto &u : unseen)
        std::printf("  read: %s (%d)\n", qPrintable(u.first), u.second);
    std::printf("%s: %lld bytes, %d records (%d with a check text), %d copies, each read two ways\n",
                qPrintable(source), qint64(original.size()), int(records.size()), controls, variants);
    int totals[3] = {0, 0, 0};
    for (const int id : kNoti) {
        std::printf("  made %4d: refused %6d, read with all tables and rows %6d, read with fewer %4d\n", id,
                    refused[id], read[id], lost[id]);
        totals[0] += refused[id];
        totals[1] += read[id];
        totals[2] += lost[id];
    }
    std::printf("  all:       refused %6d, read with all tables and rows %6d, read with fewer %4d\n", totals[0],
                totals[1], totals[2]);
    return totals[2] == 0 ? 0 : 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    if (argc > 2 && QByteArray(argv[1]) == "openers") {
        int result = 0;
        for (int i = 2; i < argc && result != 1; ++i)
            result = qMax(result, apertureTutte(QString::fromLocal8Bit(argv[i]), dir));
        ToolMgr::Stop();
        return result;
    }
    if (argc > 2 && QByteArray(argv[1]) == "structure") {
        const int result = strutturaTutta(QString::fromLocal8Bit(argv[2]), dir);
        ToolMgr::Stop();
        return result;
    }
    const int flips = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;
    const quint32 seed = argc > 2 ? QString::fromLocal8Bit(argv[2]).toUInt() : 151u;

    // Small books: every table of the type with its views and columns, 24
    // accounts with their groups and 40 transactions.
    BooksGenOptions options;
    options.accounts = 24;
    options.transactions = 40;
    options.years = 1;
    options.seed = seed;
    const BooksGen gen(options);
    const QString books = dir.filePath(QStringLiteral("books.qv3"));
    {
        std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
        gen.fillDocument(dynamic_cast<ContBase *>(doc->GetZelAction()));
        if (!StorageType::ScriviCartella(*doc, books)) {
            std::fprintf(stderr, "bench_bitflips: the books cannot be written\n");
            return 1;
        }
    }
    const QByteArray original = fileBytes(books);
    // The same file marked as written by a newer sub-version (500.1, its
    // checksum made good): the reader takes it as the record layer allows,
    // without the checks of a current file. Both are damaged alike, each compared with itself
    // undamaged.
    QByteArray twin = original;
    twin[16] = char(quint8(twin.at(16)) + 1);
    twin[76] = char(quint8(twin.at(76)) + 1);
    if (quint8(original.at(16)) != 0 || quint8(original.at(76)) == 0xFF) {
        std::fprintf(stderr, "bench_bitflips: unexpected header\n");
        return 1;
    }
    const QString damaged = dir.filePath(QStringLiteral("damaged.qv3"));
    const QString again = dir.filePath(QStringLiteral("again.qv3"));
    struct Count
    {
        const char *name = "";
        QByteArray bytes;
        QByteArray reference;
        int refused = 0, unchanged = 0, changed = 0;
        std::map<QString, int> kinds;
    };
    Count counts[2];
    counts[0].name = "current file (500.0), checked";
    counts[0].bytes = original;
    counts[1].name = "the same marked 500.1, unchecked";
    counts[1].bytes = twin;
    for (Count &c : counts) {
        if (!putBytes(damaged, c.bytes))
            return 1;
        c.reference = openAndWrite(damaged, again);
        if (c.reference.isEmpty()) {
            std::fprintf(stderr, "bench_bitflips: the undamaged books do not open (%s)\n", c.name);
            return 1;
        }
    }

    QRandomGenerator random(seed);
    std::printf("%lld bytes, %d flips, seed %u\n", qint64(original.size()), flips, seed);
    for (int i = 0; i < flips; ++i) {
        const qint64 offset = qint64(random.bounded(quint32(original.size())));
        const int bit = int(random.bounded(8u));
        const Lage lage = locate(original, offset);
        QStringList answers;
        for (Count &c : counts) {
            QByteArray bytes = c.bytes;
            bytes[int(offset)] = char(quint8(bytes.at(int(offset))) ^ (1u << bit));
            if (!putBytes(damaged, bytes))
                return 1;
            const QByteArray written = openAndWrite(damaged, again);
            if (written.isEmpty()) {
                ++c.refused;
                answers << QStringLiteral("refused");
            } else if (written == c.reference) {
                ++c.unchanged;
                answers << QStringLiteral("unchanged");
            } else {
                ++c.changed;
                ++c.kinds[lage.kind];
                answers << QStringLiteral("CHANGED");
            }
        }
        if (answers.contains(QStringLiteral("CHANGED")))
            std::printf("  offset %lld bit %d (%s): %s\n", offset, bit, qPrintable(lage.where),
                        qPrintable(answers.join(QStringLiteral(" / "))));
    }
    for (const Count &c : counts) {
        std::printf("%s: refused %d, opened unchanged %d, opened changed %d\n", c.name, c.refused, c.unchanged,
                    c.changed);
        for (const auto &kind : c.kinds)
            std::printf("  changed in a %s: %d\n", qPrintable(kind.first), kind.second);
    }
    ToolMgr::Stop();
    return 0;
}
