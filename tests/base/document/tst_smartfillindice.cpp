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
#include "base/document/appextention.h"

namespace zt_smartfillindice {

using RiferimentoSmartFill::Domanda;
using RiferimentoSmartFill::Passo;
using RiferimentoSmartFill::riferimento;

namespace {

constexpr qint32 DES = 1012;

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

// The proposals as the program makes them, pass after pass over the lists.
QVector<stringPair> proposte(const QList<RigaList *> &lists, const QList<Passo> &passi, const Domanda &d)
{
    ParamAddToListBox q(lists.first(), d.digitato, DES, d.cercaNelTesto ? QList<qint32>{DES} : QList<qint32>());
    q.maxRighe = d.massimo;
    q.ordinaSuChiave = d.ordinati;
    q.flagsCoppia = d.flags;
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
