/*
 * Builds books in memory from row indexes and saves them through the document manager, and also
 * writes a tab-separated text of opening balances. Each book function hands scriviLibro a callback
 * that fills the tables; scriviLibro creates the document, sets its year, runs the callback,
 * recalculates, saves and releases. Small helpers turn indexes into account ids, amounts and table
 * rows, with casuale supplying repeatable variety. The chart, the transactions and the opening
 * text share contoId and the same class and account counts, so they agree on which accounts exist.
 * The document manager must be running before a book is written; the opening text does not need
 * it.
 */
#include "devtools/bigdatabooks.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/checkedsavefile.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <functional>

namespace {

// Keep ContiPerClasse below 1000, or the ids from contoId run into the next class, and keep it a
// multiple of ContiPerGruppo, or the last group gets no total row.
const int Classi = 4;
const int ContiPerClasse = 300;
const int ContiPerGruppo = 10;

// Words are picked by remainder, so adding, removing or reordering them changes the descriptions
// of every generated book.
const char *const Parole[] = { "payment",  "invoice", "transfer", "salary",  "rent",    "insurance",
                               "material", "service", "advance",  "refund",  "fees",    "travel",
                               "repair",   "license", "catering", "freight", "deposit", "balance" };
const int NumeroParole = int(sizeof(Parole) / sizeof(Parole[0]));

// A fixed generator (64-bit LCG), so that a size always gives the same book.
quint32 casuale(quint64 index, quint64 salt)
{
    // The salt gives independent-looking series for the same index. The multiplications wrap
    // modulo 2^64, which unsigned arithmetic defines, and the added constant keeps index 0 with
    // salt 0 from staying zero through the mixing steps.
    quint64 x = index * 6364136223846793005ULL + salt * 1442695040888963407ULL + 0x9E3779B97F4A7C15ULL;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return quint32(x);
}

// Six digits for the classes and accounts in use: class 2, account 15 gives "201500".
QString contoId(int bclass, int k)
{
    return QString::number(bclass * 100000 + k * 100);
}

// The group number is padded to two digits: class 1, group 3 gives "1G03".
QString gruppoId(int bclass, int g)
{
    return QStringLiteral("%1G%2").arg(bclass).arg(g, 2, 10, QLatin1Char('0'));
}

QString importo(qint64 cents)
{
    // The sign is taken apart first because integer division would lose it on small amounts: -5
    // cents must give "-0.05", and -5 / 100 is 0.
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 a = qAbs(cents);
    return sign + QString::number(a / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// The opening of a balance-sheet account in cents (assets positive,
// liabilities negative); each class sums to the same amount, so the chart
// balances. salt gives the import text other amounts than the book.
qint64 apertura(int bclass, int k, quint64 salt)
{
    // Expense and income accounts open at zero.
    if (bclass > 2)
        return 0;
    // Pairs: account k of the assets and of the liabilities share an amount.
    const qint64 cents = 1000 + casuale(quint64(k), salt) % 5000000;
    return bclass == 1 ? cents : -cents;
}

// Builds one row from pairs of field id and text; numbers and dates are passed as text too. A
// field left out of the list is not set on the row.
TipoRiga riga(std::initializer_list<std::pair<qint32, QString>> fields)
{
    TipoRiga row;
    for (const auto &f : fields)
        row.CampoDatiSet(f.first, f.second);
    return row;
}

// Puts a whole prepared row list into the table, then flags its keys for rebuilding, since they
// were made for the earlier rows.
void riempi(ZDTabDati *table, const RigaList &rows)
{
    table->SetRighe(rows);
    table->ChiaviDaRicostruire();
}

// Always returns false, so a caller can store the reason and fail in one statement; a null error
// pointer drops the text.
bool fallito(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// A new double-entry book with two decimals for the year 2013, filled by
// fill, fully recalculated and written with the program's writer.
bool scriviLibro(const QString &path, const std::function<void(ContBase *)> &fill, QString *error)
{
    if (!ToolMgr::cartMgr)
        return fallito(error, QStringLiteral("the document manager is not running"));
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fallito(error, QStringLiteral("cannot make the folder of %1").arg(path));
    OpzioniCreaCartella options(CartellaAppDes(100, 100, 100));
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // Two decimals match the two digits importo writes.
    options.decimaliImporto = 2;
    options.decimaliImportoValuta = 2;
    ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
    // conta is null when no document was made or when its accounting is not double-entry; both end
    // in the same error.
    ContBase *conta = doc ? ContDoppia::GetContDoppia(doc->GetZelAction()) : nullptr;
    bool ok = conta != nullptr;
    if (ok) {
        doc->DatiBase().intestazione1 = QStringLiteral("Test books");
        DatiBaseConta &d = conta->GetDatiBaseConta();
        d.DataInizio = QStringLiteral("20130101");
        d.DataFine = QStringLiteral("20131231");
        // The period is set before the filling, and the recalculation comes after it, so the saved
        // totals cover the new rows.
        fill(conta);
        conta->RicalcolaTutto();
        ok = doc->SalvaInFile(path, false, false);
        if (!ok)
            fallito(error, QStringLiteral("cannot write %1").arg(path));
    } else {
        fallito(error, QStringLiteral("cannot make the books %1").arg(path));
    }
    // Released on success and failure alike. The test is on doc, not ok, because a document can
    // exist although the accounting or the save failed.
    if (doc)
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    return ok;
}

// The chart: per class the accounts, a group every ten accounts, the class
// total; then the balance-sheet and profit-and-loss totals, the cost
// centres.
RigaList pianoDeiConti()
{
    // Field 1014 names the total a row adds to, and 1010 holds a total's own id. Account 100100
    // goes to "1G01", that to "1", that to "01", and that to "00". The list has 4 * (300 + 30 + 1)
    // + 3 + 3 = 1330 rows.
    RigaList rows;
    const char *const nomiClassi[] = { "Assets", "Liabilities", "Expenses", "Income" };
    for (int c = 1; c <= Classi; ++c) {
        for (int k = 1; k <= ContiPerClasse; ++k) {
            // Accounts 1 to 10 fall in group 1 and account 11 starts group 2; the total row
            // follows each tenth account.
            const int g = (k - 1) / ContiPerGruppo + 1;
            const qint64 open = apertura(c, k, 1);
            TipoRiga row = riga({ { 1011, contoId(c, k) },
                                  { 1012, QStringLiteral("%1 %2 %3").arg(QLatin1String(nomiClassi[c - 1]))
                                              .arg(k).arg(QLatin1String(Parole[casuale(quint64(k), quint64(c)) % NumeroParole])) },
                                  { 1013, QString::number(c) },
                                  { 1014, gruppoId(c, g) } });
            // An opening in classes 1 and 2 is at least 10.00 in size, so this leaves the field
            // out for expenses and income only.
            if (open)
                row.CampoDatiSet(1024, importo(open));
            rows.AddRiga(row, true);
            if (k % ContiPerGruppo == 0)
                rows.AddRiga(riga({ { 1010, gruppoId(c, g) },
                                    { 1012, QStringLiteral("Total %1 group %2").arg(QLatin1String(nomiClassi[c - 1])).arg(g) },
                                    { 1014, QString::number(c) } }),
                             true);
        }
        rows.AddRiga(riga({ { 1010, QString::number(c) },
                            { 1012, QStringLiteral("Total %1").arg(QLatin1String(nomiClassi[c - 1])) },
                            { 1014, c <= 2 ? QStringLiteral("01") : QStringLiteral("02") } }),
                     true);
    }
    rows.AddRiga(riga({ { 1010, QStringLiteral("01") }, { 1012, QStringLiteral("Balance sheet") }, { 1014, QStringLiteral("00") } }), true);
    rows.AddRiga(riga({ { 1010, QStringLiteral("02") }, { 1012, QStringLiteral("Profit and loss") }, { 1014, QStringLiteral("00") } }), true);
    rows.AddRiga(riga({ { 1010, QStringLiteral("00") }, { 1012, QStringLiteral("Difference") } }), true);
    for (int p = 1; p <= 3; ++p)
        rows.AddRiga(riga({ { 1011, QStringLiteral(".P%1").arg(p) }, { 1012, QStringLiteral("Project %1").arg(p) } }), true);
    return rows;
}

// Transaction i: dated in order over 2013, a debit and a credit account of
// different classes, 0.01 to 20,000.00.
TipoRiga transazione(qint64 i, qint64 count)
{
    // Spreads the indexes evenly over 365 days. With 10,000 transactions index 27 is still 1
    // January, index 28 is 2 January and index 9999 is 31 December. qMax avoids a division by
    // zero.
    const QDate date = QDate(2013, 1, 1).addDays(int(i * 365 / qMax<qint64>(count, 1)));
    const quint32 r = casuale(quint64(i), 7);
    const int classDebit = int(r % Classi) + 1;
    // The next class in a ring, 4 going back to 1, so debit and credit can never be the same
    // account.
    const int classCredit = (classDebit % Classi) + 1;
    // Shifts take the account and word choices from different bits of one number; changing them
    // changes the book.
    const int kDebit = int((r >> 3) % ContiPerClasse) + 1;
    const int kCredit = int((r >> 13) % ContiPerClasse) + 1;
    const qint64 cents = 1 + qint64(casuale(quint64(i), 11) % 2000000);
    const QString description = QStringLiteral("%1 P-%2 %3")
                                    .arg(QLatin1String(Parole[r % NumeroParole]))
                                    .arg(50000 + i)
                                    .arg(QLatin1String(Parole[(r >> 7) % NumeroParole]));
    // Field 1011 counts from 1 while the description counts from 50000, so the row with "P-51128"
    // has number 1129.
    return riga({ { 1010, date.toString(QStringLiteral("yyyyMMdd")) },
                  { 1011, QString::number(i + 1) },
                  { 1012, description },
                  { 1350, contoId(classDebit, kDebit) },
                  { 1351, contoId(classCredit, kCredit) },
                  { 1352, importo(cents) } });
}

} // namespace

namespace BigDataBooks {

QString NomeLibro()
{
    return QStringLiteral("unittest/test_bigdata_velmoritum.qv3");
}

QString NomeLibroCompleto()
{
    return QStringLiteral("unittest/test_bigdata_velmoritum_full.qv3");
}

QString NomeAperture()
{
    return QStringLiteral("unittest/test_bigdata_velmoritum_aperture.txt");
}

QString NomeLibroLineEdit()
{
    return QStringLiteral("uitest/test_zel_line_edit.qv3");
}

// The chart is set before the transactions that refer to its accounts. With a count of zero or
// less the book holds the chart alone.
bool ScriviLibro(const QString &path, qint64 transactions, QString *error)
{
    return scriviLibro(path, [transactions](ContBase *conta) {
        riempi(conta->GetTabConti(), pianoDeiConti());
        RigaList rows;
        for (qint64 i = 0; i < transactions; ++i)
            rows.AddRiga(transazione(i, transactions), true);
        riempi(conta->GetTabMov(), rows);
    }, error);
}

bool ScriviAperture(const QString &path, QString *error)
{
    QString text = QStringLiteral("Account\tDescription\tOpening\n");
    // Salt 2 keeps the account ids of the book but changes the amounts, so importing them really
    // alters the openings. Assets and liabilities still cancel out.
    for (int c = 1; c <= 2; ++c)
        for (int k = 1; k <= ContiPerClasse; ++k)
            text += contoId(c, k) + QStringLiteral("\tOpening %1\t").arg(k) + importo(apertura(c, k, 2))
                + QLatin1Char('\n');
    // Cost centres keep the third column, left empty, so each line has as many columns as the
    // header.
    for (int p = 1; p <= 3; ++p)
        text += QStringLiteral(".P%1\tProject %1\t\n").arg(p);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fallito(error, QStringLiteral("cannot make the folder of %1").arg(path));
    CheckedSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // The count is compared in bytes, and a failed open or short write stops before commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fallito(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

bool ScriviLibroLineEdit(const QString &path, int rows, QString *error)
{
    return scriviLibro(path, [rows](ContBase *conta) {
        RigaList chart;
        chart.AddRiga(riga({ { 1011, QStringLiteral("1000") }, { 1012, QStringLiteral("Cash") }, { 1013, QStringLiteral("1") } }), true);
        chart.AddRiga(riga({ { 1011, QStringLiteral("2000") }, { 1012, QStringLiteral("Capital") }, { 1013, QStringLiteral("2") } }), true);
        chart.AddRiga(riga({ { 1011, QStringLiteral("3000") }, { 1012, QStringLiteral("Rent") }, { 1013, QStringLiteral("3") } }), true);
        chart.AddRiga(riga({ { 1011, QStringLiteral("4000") }, { 1012, QStringLiteral("Sales") }, { 1013, QStringLiteral("4") } }), true);
        riempi(conta->GetTabConti(), chart);
        RigaList entries;
        // One entry a day, so up to 365 rows stay within 2013. Even indexes debit 1000 and credit
        // 4000, odd ones debit 3000 and credit 1000. The amount equals the entry number: "1.00",
        // then "2.00".
        for (int i = 0; i < rows; ++i)
            entries.AddRiga(riga({ { 1010, QDate(2013, 1, 1).addDays(i).toString(QStringLiteral("yyyyMMdd")) },
                                   { 1011, QString::number(i + 1) },
                                   { 1012, QStringLiteral("Entry %1").arg(i + 1) },
                                   { 1350, i % 2 ? QStringLiteral("3000") : QStringLiteral("1000") },
                                   { 1351, i % 2 ? QStringLiteral("1000") : QStringLiteral("4000") },
                                   { 1352, importo(100 * (i + 1)) } }),
                            true);
        riempi(conta->GetTabMov(), entries);
    }, error);
}

} // namespace BigDataBooks
