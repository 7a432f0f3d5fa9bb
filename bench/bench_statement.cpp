// Times the bank statement readers and the opening of a statement as a
// new income-expense document: an MT940 text and a camt.053 file of the
// same movements (fixed seed; dates over a year, amounts with cents,
// descriptions over three ":86:" lines or a party and two remittance
// lines) are written, then
//
//     read     the reader alone (records and statement values)
//     open     the file opened as a document (read, posted, recalculated)
//
// for each format. Prints the rows and the wall time of each step.
//
//     bench_statement [movements]
#include "base/app/toolmgrstart.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cstart.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impmov.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

// Whole units and cents are split by integer division and the cents padded to two digits, so 1205
// with ',' becomes "12,05" and 7 becomes "0,07". The amount must not be negative; the sign travels
// separately, as C/D or CRDT/DBIT.
QByteArray importo(int cents, char decimal)
{
    return QByteArray::number(cents / 100) + decimal + QByteArray::number(cents % 100).rightJustified(2, '0');
}

// Both texts grow in one loop from the same date, cents and direction, so movement i is the same
// in each format and the two timings can be compared.
void scrivi(const QString &mt940, const QString &camt, int movements)
{
    // The raw engine output is reduced with % instead of a standard distribution, whose results
    // may differ between libraries; the same count thus gives the same movements everywhere.
    std::mt19937 random(74);
    QByteArray sta = ":20:BENCH\r\n:25:10020030/1234567\r\n:28C:1/1\r\n:60F:C240101EUR1000,00\r\n";
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document "
                     "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt><GrpHdr><MsgId>B"
                     "</MsgId></GrpHdr><Stmt><Acct><Id><IBAN>CH9300762011623852957</IBAN></Id><Ccy>EUR</Ccy>"
                     "<Ownr><Nm>Bench</Nm></Ownr></Acct>";
    for (int i = 0; i < movements; ++i) {
        // Multiplying before dividing spreads the dates: with 50000 movements, i = 25000 gives day
        // 182, 1 July 2024, and the last one gives day 364, 30 December. The dates ascend as i
        // grows.
        const QDate date = QDate(2024, 1, 1).addDays(i * 365 / movements);
        // The added 1 keeps the amount above zero: 0.01 to 1000.00.
        const int cents = int(random() % 100000) + 1;
        const bool credit = random() % 3 == 0;
        const QByteArray ymd = date.toString(QStringLiteral("yyMMdd")).toLatin1();
        // The six-digit value date is followed by the entry date without its year, so 1 July 2024
        // is written as 2407010701.
        sta += ":61:" + ymd + ymd.mid(2) + (credit ? "C" : "D") + importo(cents, ',') + "NTRFREF" +
            QByteArray::number(i) + "\r\n";
        sta += ":86:166?00GUTSCHRIFT?20PARTNER " + QByteArray::number(i % 97) + "\r\n?21INVOICE " +
            QByteArray::number(i) + "\r\n?22THANK YOU\r\n";
        xml += "<Ntry><Amt Ccy=\"EUR\">" + importo(cents, '.') + "</Amt><CdtDbtInd>" +
            (credit ? "CRDT" : "DBIT") + "</CdtDbtInd><BookgDt><Dt>" +
            date.toString(Qt::ISODate).toLatin1() + "</Dt></BookgDt><AcctSvcrRef>R" + QByteArray::number(i) +
            "</AcctSvcrRef><NtryDtls><TxDtls><RltdPties><Cdtr><Nm>PARTNER " + QByteArray::number(i % 97) +
            "</Nm></Cdtr><Dbtr><Nm>PARTNER</Nm></Dbtr></RltdPties><RmtInf><Ustrd>INVOICE " +
            QByteArray::number(i) + "</Ustrd><Ustrd>THANK YOU</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>";
    }
    sta += ":62F:C241231EUR1000,00\r\n";
    xml += "</Stmt></BkToCstmrStmt></Document>";
    // Both files are closed by their destructors when the function returns, so the sizes and the
    // readers in main see the complete contents.
    QFile a(mt940), b(camt);
    if (a.open(QIODevice::WriteOnly))
        a.write(sta);
    if (b.open(QIODevice::WriteOnly))
        b.write(xml);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);
    // Text that is no number gives 0; the loop in scrivi then does not run, and its division by
    // the count is not reached.
    const int movements = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    QTemporaryDir dir;
    const QString mt940 = dir.filePath(QStringLiteral("bench.sta"));
    const QString camt = dir.filePath(QStringLiteral("bench.xml"));
    scrivi(mt940, camt, movements);
    std::printf("%d movements: MT940 %lld bytes, camt.053 %lld bytes\n", movements,
                static_cast<long long>(QFileInfo(mt940).size()), static_cast<long long>(QFileInfo(camt).size()));
    int result = 0;
    for (int format = 0; format < 2; ++format) {
        const QString path = format == 0 ? mt940 : camt;
        const char *name = format == 0 ? "MT940" : "camt.053";
        QElapsedTimer timer;
        timer.start();
        // The timer is already running, so constructing the reader counts as part of the read.
        CD_ImportaMovimenti reader(nullptr, path, false);
        const bool ok = format == 0 ? reader.MT940_LeggiDatiDaFile(true) : reader.Iso20022_LeggiDatiDaFile(true);
        std::printf("%-9s read  %6d rows  %7.3f s\n", name, ok ? reader.GetRecordEstratto().size() - 1 : -1,
                    timer.nsecsElapsed() / 1e9);
        timer.restart();
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        // A null document, or an action of another type, leaves conta null and the row count at -1
        // instead of stopping the run.
        auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
        const qint64 rows = conta && conta->GetTabMov() ? conta->GetTabMov()->count() : -1;
        std::printf("%-9s open  %6lld rows  %7.3f s\n", name, static_cast<long long>(rows),
                    timer.nsecsElapsed() / 1e9);
        // The exit status reflects a failed read or open; the row counts are printed but not
        // compared.
        if (!ok || !doc)
            result = 1;
        if (doc)
            ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }
    ToolMgr::Stop();
    return result;
}
