// The smart fill of the texts of one column (the descriptions, the texts
// of a text column) looks its proposals up in the column's index: it must
// give exactly the list the scan of the rows gives, in the same order, key
// after key as a person types (each key narrowing what the one before
// found), after every kind of change of the rows, with a row left out, a
// limit, and a second list searched after the first (the previous year's
// transactions). The scan of the rows is written out here plainly, as the
// reference.
#include "common/riferimentosmartfill.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/common/zelpairmodel.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/common/strurigheestrai.h"
#include "base/data/guardiarighe.h"
#include "base/document/appextention.h"
#include "system/contcampo.h"

#include <QRandomGenerator>

#include <utility>

namespace zt_smartfillindice {

using RiferimentoSmartFill::Domanda;
using RiferimentoSmartFill::Passo;
using RiferimentoSmartFill::riferimento;

namespace {

constexpr qint32 DES = 1012;
constexpr qint32 OTHER = 1013;

RigaList righe(const QStringList &texts)
{
    RigaList rows;
    for (const QString &t : texts) {
        TipoRiga row;
        row.CampoDatiSet(DES, t);
        row.CampoDatiSet(1010, QStringLiteral("20260101"));
        rows.AddRiga(row, true);
    }
    return rows;
}

// A column no row fills.
constexpr qint32 NESSUNO = 1999;

// The proposals as the program makes them, pass after pass over the lists;
// with scan, those of the program's scan of the rows: a condition on a
// column no row fills sends the query past the index, to the scan, and
// leaves every row in.
QVector<stringPair> proposte(const QList<RigaList *> &lists, const QList<Passo> &passi, const Domanda &d,
                             bool scan = false)
{
    ParamAddToListBox q(lists.first(), d.digitato, DES, d.cercaNelTesto ? QList<qint32>{DES} : QList<qint32>());
    q.maxRighe = d.massimo;
    q.ordinaSuChiave = d.ordinati;
    q.flagsCoppia = d.flags;
    if (scan)
        q.ncdEscludiSePieno = NESSUNO;
    ZelPairModel target;
    for (int i = 0; i < lists.size(); ++i) {
        q.righe = lists.at(i);
        q.rigaEsclusa = passi.at(i).rigaEsclusa;
        q.dallaFine = passi.at(i).dallaFine;
        AppExtention::TrovaRighe(q, target);
    }
    QVector<stringPair> out;
    for (int i = 0; i < target.rowCount(); ++i) {
        QString key, value;
        target.zelGetPair(i, key, value);
        stringPair::Flags flags;
        for (stringPair::Flag f : {stringPair::Flag1, stringPair::Flag2, stringPair::Flag4, stringPair::Flag8})
            if (target.zelHasFlag(i, f))
                flags |= f;
        out.append(stringPair(key, value, flags));
    }
    return out;
}

QString descrivi(const QVector<stringPair> &pairs)
{
    QStringList out;
    for (const stringPair &p : pairs)
        out << (p.key == p.value ? p.key : p.key + QStringLiteral("=") + p.value)
                   + (p.flags ? QStringLiteral("/%1").arg(int(p.flags)) : QString());
    return QLatin1Char('[') + out.join(QStringLiteral(" | ")) + QLatin1Char(']');
}

// A change of the first list, applied to its rows and to the texts of the
// reference alike: "set <row> <text>", "row <row> <text>" (the whole row),
// "insert <row> <text>", "append <text>", "block <row> <text>;<text>...",
// "delete <row> [<count>]", "sort", "sort <first> <last>", "replace
// <old>;<new>", "sortdown" (descending), "empty <row>", "assign <text>;<text>..." (the rows
// replaced, as an undo of a whole table does), "trim".
void cambia(const QString &change, RigaList &rows, QStringList &texts)
{
    const QString verb = change.section(QLatin1Char(' '), 0, 0);
    const QString rest = change.section(QLatin1Char(' '), 1);
    const int at = rest.section(QLatin1Char(' '), 0, 0).toInt();
    const QString text = rest.section(QLatin1Char(' '), 1);
    TipoRiga row;
    row.CampoDatiSet(DES, verb == QLatin1String("append") ? rest : text);
    if (verb == QLatin1String("set")) {
        // A row that is not there refuses the change.
        rows.CampoDatiSet(at, DES, text);
        if (at < texts.size())
            texts[at] = text;
    } else if (verb == QLatin1String("empty")) {
        rows.CampoDatiVuota(at, DES);
        texts[at].clear();
    } else if (verb == QLatin1String("row")) {
        rows.RigaSet(at, row);
        texts[at] = text;
    } else if (verb == QLatin1String("insert")) {
        rows.InsertRigaAt(at, row, true);
        texts.insert(at, text);
    } else if (verb == QLatin1String("append")) {
        rows.AddRiga(row, true);
        texts.append(rest);
    } else if (verb == QLatin1String("block")) {
        RigaList block = righe(text.split(QLatin1Char(';')));
        rows.InsertRigheAt(at, block, true);
        int to = at;
        for (const QString &t : text.split(QLatin1Char(';')))
            texts.insert(to++, t);
    } else if (verb == QLatin1String("delete")) {
        const int count = qMax(1, text.toInt());
        if (count == 1)
            rows.DeleteRiga(at);
        else
            rows.DeleteRighe(at, count);
        texts.erase(texts.begin() + at, texts.begin() + qMin(texts.size(), at + count));
    } else if (verb == QLatin1String("sort") || verb == QLatin1String("sortdown")) {
        StruCampiChiaviSort keys;
        keys.SetKey(0, DES, verb == QLatin1String("sort"), 0, false);
        const int first = rest.isEmpty() ? 0 : at;
        const int last = rest.isEmpty() ? texts.size() - 1 : text.toInt();
        if (!rest.isEmpty()) {
            keys.rangeOnly = true;
            keys.rangeFirst = first;
            keys.rangeLast = last;
        }
        rows.RigheSort(keys);
        // The sort compares the texts as the table sorts them; the
        // reference takes the order the rows came out in.
        for (int i = 0; i < rows.count(); ++i)
            texts[i] = rows.at(i).CampoDatiGet(DES);
    } else if (verb == QLatin1String("replace")) {
        rows.CampoDatiReplaceTextAllRighe(DES, rest.section(QLatin1Char(';'), 0, 0),
                                          rest.section(QLatin1Char(';'), 1));
        for (QString &t : texts)
            if (t == rest.section(QLatin1Char(';'), 0, 0))
                t = rest.section(QLatin1Char(';'), 1);
    } else if (verb == QLatin1String("assign")) {
        texts = rest.split(QLatin1Char(';'));
        rows = righe(texts);
    } else if (verb == QLatin1String("trim")) {
        rows.CampoDatiTrimmedTutti(DES);
        for (QString &t : texts)
            t = t.trimmed();
    }
}


// What the index of the list says that its rows do not; empty when they
// agree.
QString indiceDiverso(const RigaList &rows)
{
    const IndiceTestiColonna *index = rows.IndiceTesti(DES);
    if (index->Righe() != rows.count())
        return QStringLiteral("%1 rows in the index, %2 in the list").arg(index->Righe()).arg(rows.count());
    for (qint64 r = 0; r < rows.count(); ++r) {
        const QString text = rows.at(r).CampoDatiGet(DES);
        const qint64 holders = text.isEmpty() ? 0 : rows.ContaValoriUguali(DES, text);
        if (index->TestoDellaRiga(r) != text || !index->RigaHaTesto(r, text) || index->Occorrenze(text) != holders)
            return QStringLiteral("row %1 holds \"%2\", the index \"%3\"").arg(r).arg(text, index->TestoDellaRiga(r));
    }
    return QString();
}

// A guard that refuses while it is on.
struct Interruttore : GuardiaRighe
{
    bool rifiuta = false;
    bool CambioPermesso() const override { return !rifiuta; }
};

// The texts the random rows hold: cases, accents written whole and with a
// combining mark, letters whose upper case is longer (ß, ﬁ, ŉ), the dotted
// and dotless i of Turkish, characters beyond the first plane (written as
// two code units), blanks around, and near-copies of each other.
const QStringList &testiCasuali()
{
    static const QStringList texts{
        QStringLiteral("Rent March"), QStringLiteral("rent"), QStringLiteral("RENT"), QStringLiteral("Rent April"),
        QStringLiteral("Rental car"), QStringLiteral(" rent "), QStringLiteral("Salary Keller"),
        QStringLiteral("Payment Keller ref 1"), QStringLiteral("Straße"), QStringLiteral("STRASSE 2"),
        QStringLiteral("strasse"), QString::fromUtf8("ﬁsh shop"), QStringLiteral("FISH"),
        QString::fromUtf8("ŉ apostrophe"), QString::fromUtf8("İstanbul"), QStringLiteral("istanbul"),
        QString::fromUtf8("ıspanak"), QStringLiteral("ISPANAK"), QString::fromUtf8("École"),
        QString::fromUtf8("E\u0301cole"), QString::fromUtf8("école"), QString::fromUtf8("Müller"),
        QString::fromUtf8("MU\u0308LLER"), QString::fromUtf8("😀 party"), QString::fromUtf8("😀😁"),
        QString::fromUtf8("𝒜lpha"), QString::fromUtf8("Ǆungla"), QString::fromUtf8("ǆ"), QStringLiteral("a"),
        QStringLiteral("A"), QStringLiteral("ab"), QString(), QString()};
    return texts;
}

// What a person types: the start of a text, its case changed, a letter
// of another text after it; typed and taken back key by key.
QStringList digitazione(QRandomGenerator &random)
{
    const QStringList &texts = testiCasuali();
    QString goal = texts.at(int(random.bounded(texts.size())));
    switch (random.bounded(4)) {
    case 0: goal = goal.toLower(); break;
    case 1: goal = goal.toUpper(); break;
    case 2: goal = goal.left(int(random.bounded(goal.size() + 1))) + texts.at(int(random.bounded(texts.size()))).left(2); break;
    default: break;
    }
    QStringList keys{QString()};
    QString typed;
    const int steps = int(random.bounded(2, 14));
    for (int k = 0; k < steps; ++k) {
        if (!typed.isEmpty() && random.bounded(4) == 0) {
            typed.chop(1);
        } else if (typed.size() < goal.size()) {
            typed += goal.at(typed.size());
        } else {
            typed += QLatin1Char(" xe"[random.bounded(3)]);
        }
        keys << typed;
    }
    return keys;
}

QString descriviPassi(const QList<RigaList *> &lists, const QList<Passo> &passi)
{
    QStringList out;
    for (int i = 0; i < passi.size(); ++i) {
        const Passo &p = passi.at(i);
        QStringList texts;
        for (qint64 r = 0; r < lists.at(i)->count(); ++r)
            texts << lists.at(i)->at(r).CampoDatiGet(DES);
        out << QStringLiteral("{[%1], left out %2, %3}")
                   .arg(texts.join(QLatin1Char('|')))
                   .arg(p.rigaEsclusa)
                   .arg(p.dallaFine ? QStringLiteral("from the end") : QStringLiteral("from the start"));
    }
    return out.join(QStringLiteral(", "));
}

} // namespace

class TestSmartFillIndice : public QObject
{
    Q_OBJECT

private slots:
    void stessaLista_data()
    {
        QTest::addColumn<QStringList>("testi");
        QTest::addColumn<QStringList>("precedenti"); // a second list, searched after the first
        QTest::addColumn<QStringList>("digitati");    // typed one after the other
        QTest::addColumn<int>("massimo");
        QTest::addColumn<bool>("ordinati");
        QTest::addColumn<bool>("dallaFine");
        QTest::addColumn<int>("esclusa");
        QTest::addColumn<bool>("cercaNelTesto");
        QTest::addColumn<QStringList>("cambi");       // between two typings

        const QStringList words{"Rent March", "rent", "Salary Keller", "RENT", "Rent April", "Fuel Shell",
                                "Rental car", "Rent March", "Payment Keller ref 1", "rent", "Insurance",
                                "Payment Keller ref 2", "Rent March", "Fuel Esso", "Salary Meier"};
        const QStringList typing{"", "r", "re", "ren", "rent", "rent ", "rent m", "rent", "k", "ke", "kel",
                                 "keller", "zz", "s", "sa", "", "payment", "payment keller ref 2"};
        const QStringList none;
        // Case, accents, a sharp s, several matches, none, text only inside.
        QTest::newRow("case, sorted") << words << none << typing << 0 << true << false << -1 << true << none;
        QTest::newRow("from the end, in scan order")
            << words << none << typing << 0 << false << true << -1 << true << none;
        QTest::newRow("from the start, in scan order")
            << words << none << typing << 0 << false << false << -1 << true << none;
        const QStringList accents{"École", "école", "Ecole", "Straße", "STRASSE", "strasse 2", "Müller",
                                  "MÜLLER", "Łukasz", "ŁUKASZ", "Café Rivière", "cafe"};
        QTest::newRow("accents and a sharp s")
            << accents << none
            << QStringList{"é", "éc", "éco", "e", "ec", "s", "st", "str", "stras", "strass", "straß", "ü", "mü",
                           "MÜL", "ł", "łu", "caf", "café", "iè", "riv", "ß"}
            << 0 << false << true << -1 << true << none;
        // The limit: reached by matches at the start, inside, and not.
        QTest::newRow("limit reached, from the end")
            << words << none << typing << 2 << false << true << -1 << true << none;
        QTest::newRow("limit reached, sorted") << words << none << typing << 3 << true << false << -1 << true << none;
        QTest::newRow("limit of one") << words << none << typing << 1 << false << true << -1 << true << none;
        // The row being edited is left out: its text once, or also elsewhere
        // (then the list shows it where the scan meets it next).
        QTest::newRow("row left out, its text once")
            << words << none << typing << 0 << false << true << 6 << true << none;
        QTest::newRow("row left out, its text also above")
            << words << none << typing << 0 << false << true << 12 << true << none;
        QTest::newRow("row left out, sorted") << words << none << typing << 0 << true << false << 10 << true << none;
        QTest::newRow("the last row, beyond the rows")
            << words << none << typing << 0 << false << true << int(words.size()) << true << none;
        QTest::newRow("no search inside the texts")
            << words << none << typing << 0 << false << true << -1 << false << none;
        QTest::newRow("blanks typed")
            << words << none << QStringList{" ", "  ", " r", " re", "rent  ", "  rent"} << 0 << false << true << -1
            << true << none;
        // A second list after the first, as the previous year's
        // transactions after this year's: texts found in both are offered
        // once, the limit counts both.
        const QStringList previous{"Rent January", "rent", "Salary Keller", "Old supplier", "Rent March",
                                   "Keller refund", "Payment Meier ref 9"};
        QTest::newRow("two lists") << words << previous << typing << 0 << false << true << 3 << true << none;
        QTest::newRow("two lists, sorted") << words << previous << typing << 0 << true << true << 3 << true << none;
        QTest::newRow("two lists, limit across them")
            << words << previous << typing << 4 << false << true << 3 << true << none;
        QTest::newRow("two lists, only the second matches")
            << QStringList{"alpha", "beta"} << previous << QStringList{"o", "ol", "old", "ref", "9"} << 0 << false
            << true << -1 << true << none;

        // After each kind of change of the rows, typed again.
        const QStringList again = typing;
        QTest::newRow("after a cell changed")
            << words << none << again << 0 << false << true << 3 << true
            << QStringList{"set 1 Rent new", "set 12 Salary Keller", "empty 0", "set 20 x"};
        QTest::newRow("after a row set whole")
            << words << none << again << 0 << false << true << 3 << true << QStringList{"row 4 Keller rent", "row 3 "};
        QTest::newRow("after a row inserted")
            << words << none << again << 0 << false << true << 3 << true
            << QStringList{"insert 0 Rent zero", "insert 5 rent", "insert 17 Keller last"};
        QTest::newRow("after a row appended")
            << words << none << again << 0 << false << true << int(words.size()) << true
            << QStringList{"append Rent appended", "append rent"};
        QTest::newRow("after rows pasted as a block")
            << words << none << again << 0 << false << true << 3 << true
            << QStringList{"block 2 Rent one;Keller two;rent", "block 0 Zebra;Rent March"};
        QTest::newRow("after rows deleted")
            << words << none << again << 0 << false << true << 3 << true
            << QStringList{"delete 0", "delete 2 3", "delete 5 100"};
        QTest::newRow("after a sort") << words << none << again << 0 << false << true << 3 << true
                                      << QStringList{"sort", "set 0 Rent sorted", "sort 2 6", "sortdown"};
        QTest::newRow("after a replace in every row")
            << words << none << again << 0 << false << true << 3 << true
            << QStringList{"replace Rent March;Rent May", "trim"};
        QTest::newRow("after the rows were replaced")
            << words << none << again << 0 << false << true << 1 << true
            << QStringList{"assign rent;Rent back;Keller;rent", "set 0 Rent"};
    }

    void stessaLista()
    {
        QFETCH(QStringList, testi);
        QFETCH(QStringList, precedenti);
        QFETCH(QStringList, digitati);
        QFETCH(int, massimo);
        QFETCH(bool, ordinati);
        QFETCH(bool, dallaFine);
        QFETCH(int, esclusa);
        QFETCH(bool, cercaNelTesto);
        QFETCH(QStringList, cambi);

        RigaList rows = righe(testi);
        RigaList previous = righe(precedenti);
        QList<RigaList *> lists{&rows};
        if (!precedenti.isEmpty())
            lists << &previous;
        for (int round = 0; round <= cambi.size(); ++round) {
            if (round > 0)
                cambia(cambi.at(round - 1), rows, testi);
            QList<Passo> passi{Passo{testi, esclusa, dallaFine}};
            if (!precedenti.isEmpty())
                passi << Passo{precedenti, -1, true};
            for (const QString &typed : digitati) {
                for (stringPair::Flags flags : {stringPair::Flags(), stringPair::Flags(stringPair::Flag1)}) {
                    Domanda d;
                    d.digitato = typed;
                    d.massimo = massimo;
                    d.ordinati = ordinati;
                    d.cercaNelTesto = cercaNelTesto;
                    d.flags = flags;
                    const QString got = descrivi(proposte(lists, passi, d));
                    const QString want = descrivi(riferimento(passi, d));
                    QVERIFY2(got == want, qPrintable(QStringLiteral("after %1, typed \"%2\":\n got  %3\n want %4")
                                                         .arg(round ? cambi.at(round - 1) : QStringLiteral("nothing"),
                                                              typed, got, want)));
                }
            }
        }
    }


    // Random changes of the rows, each followed by a person typing (and
    // taking keys back) with random options, and at every key the
    // proposals found in the index are those the scan of the rows gives:
    // the same texts in the same order, up to the same limit. The changes
    // take every way the list offers to write its rows (cells, whole rows,
    // blocks in and out, sorts, a column renumbered, the rows of another
    // list copied or moved in, a swap, a copy that shares the rows with the
    // list and is then written, and changes a guard refuses). A failure
    // names its seed and the step; ZEL_SMARTFILL_SEED runs one seed more.
    void proveCasuali_data()
    {
        QTest::addColumn<quint32>("seme");
        for (quint32 seed = 1; seed <= 24; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
        bool given = false;
        const quint32 extra = qEnvironmentVariableIntValue("ZEL_SMARTFILL_SEED", &given);
        if (given)
            QTest::newRow(qPrintable(QStringLiteral("seed %1 (given)").arg(extra))) << extra;
    }
    void proveCasuali()
    {
        QFETCH(quint32, seme);
        QRandomGenerator random(seme);
        const QStringList &pool = testiCasuali();
        const auto testo = [&] { return pool.at(int(random.bounded(pool.size()))); };
        const auto riga = [&](const QString &text) {
            TipoRiga row;
            row.CampoDatiSet(DES, text);
            row.CampoDatiSet(OTHER, testo());
            return row;
        };
        const auto lista = [&](int n) {
            RigaList l;
            for (int i = 0; i < n; ++i)
                l.AddRiga(riga(testo()), true);
            return l;
        };
        RigaList rows = lista(int(random.bounded(1, 30)));
        RigaList previous = lista(int(random.bounded(0, 12)));
        RigaList shared = rows;
        Interruttore guard;
        rows.SetGuardia(&guard);
        // A list to move from: with no index, with one up to date, or with
        // one that a change left behind (made again at its next request).
        const auto conIndice = [&](RigaList &l) {
            const int kind = int(random.bounded(3));
            if (kind > 0)
                l.IndiceTesti(DES);
            if (kind > 1)
                l.CampoDatiReplaceTextAllRighe(DES, l.count() ? l.at(0).CampoDatiGet(DES) : QString(), testo());
        };
        const auto pos = [&](int extra = 0) { return qint64(random.bounded(int(rows.count()) + extra + 1)); };

        for (int step = 0; step < 120; ++step) {
            QString change;
            guard.rifiuta = random.bounded(8) == 0;
            switch (random.bounded(26)) {
            case 0: change = QStringLiteral("cell set"); rows.CampoDatiSet(pos(), DES, testo()); break;
            case 1: change = QStringLiteral("cell emptied"); rows.CampoDatiVuota(pos(), DES); break;
            case 2: change = QStringLiteral("other cell set"); rows.CampoDatiSet(pos(), OTHER, testo()); break;
            case 3: change = QStringLiteral("row set"); rows.RigaSet(pos(), riga(testo())); break;
            case 4: {
                change = QStringLiteral("row moved in");
                TipoRiga row = riga(testo());
                rows.RigaSet(pos(), std::move(row));
                break;
            }
            case 5: change = QStringLiteral("row appended"); rows.AddRiga(riga(testo()), true); break;
            case 6: change = QStringLiteral("row inserted"); rows.InsertRigaAt(pos(2), riga(testo()), true); break;
            case 7: change = QStringLiteral("rows deleted"); rows.DeleteRighe(pos(), qint64(random.bounded(1, 5))); break;
            case 8: change = QStringLiteral("row deleted"); rows.DeleteRiga(pos()); break;
            case 9: change = QStringLiteral("block inserted"); rows.InsertRigheAt(pos(), lista(int(random.bounded(1, 5))), true); break;
            case 10: {
                change = QStringLiteral("many rows moved in");
                RigaList many = lista(int(random.bounded(1, 40)));
                conIndice(many);
                rows.InsertRigheAt(pos(), std::move(many), random.bounded(2) == 0);
                break;
            }
            case 11: change = QStringLiteral("list inserted into itself"); rows.InsertRigheAt(pos(), rows, true); break;
            case 12: change = QStringLiteral("list appended to itself"); rows.AddRighe(rows, true); break;
            case 13: {
                change = QStringLiteral("sorted");
                StruCampiChiaviSort keys;
                keys.SetKey(0, random.bounded(3) == 0 ? OTHER : DES, random.bounded(2) == 0, 0, random.bounded(2) == 0);
                if (random.bounded(2)) {
                    keys.rangeOnly = true;
                    keys.rangeFirst = pos();
                    keys.rangeLast = pos();
                }
                rows.RigheSort(keys);
                break;
            }
            case 14: change = QStringLiteral("text replaced"); rows.CampoDatiReplaceTextAllRighe(DES, testo(), testo()); break;
            case 15: change = QStringLiteral("trimmed"); rows.CampoDatiTrimmedTutti(DES); break;
            case 16: change = QStringLiteral("another column moved in"); rows.CampoDatiCambiaNcdTutti(OTHER, DES); break;
            case 17: change = QStringLiteral("copied from another"); rows = lista(int(random.bounded(0, 20))); break;
            case 18: {
                change = QStringLiteral("moved from another");
                RigaList other = lista(int(random.bounded(0, 20)));
                conIndice(other);
                rows = std::move(other);
                break;
            }
            case 19: {
                change = QStringLiteral("swapped");
                RigaList other = lista(int(random.bounded(0, 20)));
                conIndice(other);
                std::swap(rows, other);
                break;
            }
            case 20: {
                change = QStringLiteral("a copy written");
                shared = rows;
                shared.CampoDatiSet(qint64(random.bounded(int(shared.count()) + 1)), DES, testo());
                break;
            }
            case 21: change = QStringLiteral("a copy taken"); shared = rows; break;
            case 22: {
                change = QStringLiteral("extracted");
                StruRigheEstrai condition;
                condition.ncd = DES;
                condition.tipoConfronto = StruRigheEstrai::confrontoDiverso;
                condition.valore = testo();
                rows.RigheEstrai(condition);
                break;
            }
            case 23: change = QStringLiteral("formula"); rows.FormulaSet(pos(), DES, testo()); break;
            case 24: change = QStringLiteral("numbers and marks"); rows.SetTipoErroreRiga(pos(), int(random.bounded(3))); rows.NrUnicoResetAll(); break;
            default: change = QStringLiteral("nothing"); break;
            }
            if (guard.rifiuta)
                change += QStringLiteral(" (refused)");
            guard.rifiuta = false;
            const QString where = QStringLiteral("seed %1, step %2 (%3)").arg(seme).arg(step).arg(change);
            QVERIFY2(rows.GetGuardia() == &guard, qPrintable(where));
            QCOMPARE(indiceDiverso(rows), QString());
            QCOMPARE(indiceDiverso(shared), QString());
            if (random.bounded(3))
                continue;

            // A person types into a row (or the bottom line) of this list,
            // or of the copy, with the previous year's rows after it.
            RigaList *typedInto = random.bounded(4) == 0 ? &shared : &rows;
            QList<RigaList *> lists{typedInto};
            QList<Passo> passi{Passo{QStringList(), qint64(random.bounded(int(typedInto->count()) + 2)) - 1,
                                     random.bounded(3) != 0}};
            if (random.bounded(2)) {
                lists << &previous;
                passi << Passo{QStringList(), -1, true};
            }
            Domanda d;
            const qint64 limits[] = {0, 0, 1, 2, 3, 5};
            d.massimo = limits[random.bounded(6)];
            d.ordinati = random.bounded(3) == 0;
            d.cercaNelTesto = random.bounded(4) != 0;
            d.flags = random.bounded(2) ? stringPair::Flag1 : stringPair::NoFlag;
            for (const QString &typed : digitazione(random)) {
                d.digitato = typed;
                const QString got = descrivi(proposte(lists, passi, d, false));
                const QString want = descrivi(proposte(lists, passi, d, true));
                QVERIFY2(got == want,
                         qPrintable(QStringLiteral("%1: typed \"%2\" (limit %3, %4%5) into %6:\n got  %7\n want %8")
                                        .arg(where, typed)
                                        .arg(d.massimo)
                                        .arg(d.ordinati ? QStringLiteral("sorted") : QStringLiteral("in scan order"),
                                             d.cercaNelTesto ? QStringLiteral(", inside too") : QString(),
                                             descriviPassi(lists, passi), got, want)));
            }
        }
    }

    // A change made to the rows between two keys reaches the next key's
    // proposals however the rows changed, also when the key types further
    // what the key before found.
    void cambioTraDueTasti()
    {
        QStringList texts{"Rent March", "Salary", "Rent April"};
        RigaList rows = righe(texts);
        Domanda d;
        d.ordinati = false;
        d.digitato = QStringLiteral("ren");
        QCOMPARE(descrivi(proposte({&rows}, {Passo{texts, -1, true}}, d)), QStringLiteral("[Rent April | Rent March]"));
        rows.CampoDatiSet(1, DES, QStringLiteral("Rent June"));
        d.digitato = QStringLiteral("rent");
        QCOMPARE(descrivi(proposte({&rows}, {Passo{texts, -1, true}}, d)),
                 QStringLiteral("[Rent April | Rent June | Rent March]"));
        rows.DeleteRiga(2);
        d.digitato = QStringLiteral("rent ");
        QCOMPARE(descrivi(proposte({&rows}, {Passo{texts, -1, true}}, d)), QStringLiteral("[Rent June | Rent March]"));
    }
};

} // namespace zt_smartfillindice

using zt_smartfillindice::TestSmartFillIndice;

ZEL_TEST_GUILESS(TestSmartFillIndice)
#include "tst_smartfillindice.moc"
