// Memory and time of reading a camt.053 statement near the statement
// reader's size limit. A statement of many entries (fixed seed; dates over a
// year, amounts with cents, a party with its address, references, two
// remittance lines and an additional text) is written just under the limit,
// then each step runs in a program of its own, so that its peak resident
// memory (ru_maxrss) is its own:
//
//     none     the program started, nothing read (the base the others share)
//     read     the statement reader alone (records and statement values)
//     open     the file opened as a document, as the program opens a
//              statement (read, posted, recalculated)
//
// Prints, for each step and run, the wall time, the peak memory and the
// peak as a multiple of the file size (and the same less the base), then
// the medians.
//
//     bench_camtmemory [bytes] [runs]
//
// Cap the memory of a run: prlimit --as=6000000000 bench_camtmemory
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

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

QByteArray importo(int cents)
{
    return QByteArray::number(cents / 100) + '.' + QByteArray::number(cents % 100).rightJustified(2, '0');
}

// Writes entries while the file stays within `bytes`; the number of entries.
int scrivi(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    std::mt19937 random(117);
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">\n"
               " <BkToCstmrStmt>\n  <GrpHdr><MsgId>BENCH-117</MsgId><CreDtTm>2025-01-02T08:00:00</CreDtTm></GrpHdr>\n"
               "  <Stmt>\n   <Id>S1</Id><ElctrncSeqNb>1</ElctrncSeqNb>\n"
               "   <Acct><Id><IBAN>CH9300762011623852957</IBAN></Id><Ccy>EUR</Ccy>"
               "<Ownr><Nm>Bench Owner</Nm></Ownr></Acct>\n"
               "   <Bal><Tp><CdOrPrtry><Cd>OPBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">1000.00</Amt>"
               "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2024-01-01</Dt></Dt></Bal>\n");
    const QByteArray tail = "   <Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">1000.00</Amt>"
                            "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2024-12-31</Dt></Dt></Bal>\n"
                            "  </Stmt>\n </BkToCstmrStmt>\n</Document>\n";
    int entries = 0;
    QByteArray chunk;
    for (int i = 0;; ++i) {
        const int cents = int(random() % 100000) + 1;
        const bool credit = random() % 3 == 0;
        const QByteArray n = QByteArray::number(i);
        const QByteArray partner = "PARTNER " + QByteArray::number(i % 97);
        const QByteArray date =
            QDate(2024, 1, 1).addDays(int(i / 300 % 366)).toString(Qt::ISODate).toLatin1();
        QByteArray e;
        e += "   <Ntry>\n    <NtryRef>" + n + "</NtryRef>\n    <Amt Ccy=\"EUR\">" + importo(cents) +
            "</Amt>\n    <CdtDbtInd>" + (credit ? "CRDT" : "DBIT") + "</CdtDbtInd>\n    <Sts>BOOK</Sts>\n"
            "    <BookgDt><Dt>" + date + "</Dt></BookgDt>\n    <ValDt><Dt>" + date + "</Dt></ValDt>\n"
            "    <AcctSvcrRef>REF-" + n + "</AcctSvcrRef>\n"
            "    <BkTxCd><Domn><Cd>PMNT</Cd><Fmly><Cd>RCDT</Cd><SubFmlyCd>ESCT</SubFmlyCd></Fmly></Domn></BkTxCd>\n"
            "    <NtryDtls>\n     <TxDtls>\n"
            "      <Refs><MsgId>MSG-" + n + "</MsgId><EndToEndId>E2E-" + n + "</EndToEndId><TxId>TX-" + n +
            "</TxId></Refs>\n"
            "      <AmtDtls><TxAmt><Amt Ccy=\"EUR\">" + importo(cents) + "</Amt></TxAmt></AmtDtls>\n"
            "      <RltdPties>\n       <Dbtr><Nm>" + partner + "</Nm><PstlAdr><StrtNm>Main Street</StrtNm>"
            "<BldgNb>" + QByteArray::number(i % 200) + "</BldgNb><PstCd>8000</PstCd><TwnNm>Zurich</TwnNm>"
            "<Ctry>CH</Ctry></PstlAdr></Dbtr>\n"
            "       <DbtrAcct><Id><IBAN>DE89370400440532013000</IBAN></Id></DbtrAcct>\n"
            "       <Cdtr><Nm>Bench Owner</Nm><PstlAdr><TwnNm>Bern</TwnNm><Ctry>CH</Ctry></PstlAdr></Cdtr>\n"
            "      </RltdPties>\n"
            "      <RmtInf><Ustrd>INVOICE " + n + " OF " + date + "</Ustrd><Ustrd>THANK YOU FOR YOUR ORDER</Ustrd>"
            "<Strd><CdtrRefInf><Ref>RF18539007547034" + n + "</Ref></CdtrRefInf></Strd></RmtInf>\n"
            "     </TxDtls>\n    </NtryDtls>\n"
            "    <AddtlNtryInf>TRANSFER " + n + "</AddtlNtryInf>\n   </Ntry>\n";
        if (entries > 0 && file.pos() + chunk.size() + e.size() + tail.size() > bytes)
            break;
        chunk += e;
        ++entries;
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    file.write(tail);
    return entries;
}

// A child step: prints "rows seconds" on success.
int passo(const char *step, const QString &path, int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);
    QElapsedTimer timer;
    timer.start();
    qint64 rows = 0;
    bool ok = true;
    if (std::strcmp(step, "read") == 0) {
        CD_ImportaMovimenti reader(nullptr, path, false);
        ok = reader.Iso20022_LeggiDatiDaFile(true);
        rows = reader.GetRecordEstratto().size() - 1;
    } else if (std::strcmp(step, "open") == 0) {
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
        rows = conta && conta->GetTabMov() ? conta->GetTabMov()->count() : -1;
        ok = doc != nullptr;
        // Measured before the document is given back: the peak is reached.
        std::printf("%lld %.3f\n", static_cast<long long>(rows), timer.nsecsElapsed() / 1e9);
        std::fflush(stdout);
        std::_Exit(ok ? 0 : 1);
    }
    std::printf("%lld %.3f\n", static_cast<long long>(rows), timer.nsecsElapsed() / 1e9);
    std::fflush(stdout);
    std::_Exit(ok ? 0 : 1);
}

struct Misura {
    long long rows = -1;
    double seconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

// Runs one step in a fresh program (this one, executed anew) and takes its
// peak memory from the kernel's account of the child.
Misura esegui(const char *self, const char *step, const QString &path)
{
    Misura m;
    int pipefd[2];
    if (pipe(pipefd) != 0)
        return m;
    const QByteArray file = path.toLocal8Bit();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], STDOUT_FILENO);
        close(pipefd[0]);
        close(pipefd[1]);
        execl(self, self, "--step", step, file.constData(), static_cast<char *>(nullptr));
        std::_Exit(127);
    }
    close(pipefd[1]);
    char out[256] = {};
    ssize_t got = 0;
    ssize_t n;
    while ((n = read(pipefd[0], out + got, sizeof(out) - 1 - size_t(got))) > 0)
        got += n;
    close(pipefd[0]);
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return m;
    m.peakKiB = usage.ru_maxrss;
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::sscanf(out, "%lld %lf", &m.rows, &m.seconds) == 2;
    return m;
}

template <typename T>
T mediana(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? T() : v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--step") == 0) {
        int one = 1;
        return passo(argv[2], QString::fromLocal8Bit(argv[3]), one, argv);
    }
    const qint64 asked = argc > 1 ? std::atoll(argv[1]) : 0;
    const qint64 bytes = asked > 0 ? asked : CD_ImportaMovimenti::MAX_BYTES_ESTRATTO - (1 << 20);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement.xml"));
    const int entries = scrivi(path, bytes);
    const double size = double(QFileInfo(path).size());
    std::printf("camt.053: %d entries, %.0f bytes (%.1f MiB), limit %.0f MiB\n", entries, size,
                size / (1 << 20), double(CD_ImportaMovimenti::MAX_BYTES_ESTRATTO) / (1 << 20));
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof(self) - 1) <= 0)
        return 2;
    int result = 0;
    long base = 0;
    for (const char *step : {"none", "read", "open"}) {
        std::vector<double> seconds;
        std::vector<long> peaks;
        for (int r = 0; r < runs; ++r) {
            const Misura m = esegui(self, step, path);
            if (!m.ok) {
                std::printf("%-5s run %d failed (peak %ld MiB)\n", step, r + 1, m.peakKiB / 1024);
                result = 1;
                continue;
            }
            seconds.push_back(m.seconds);
            peaks.push_back(m.peakKiB);
            std::printf("%-5s run %d  %7lld rows  %7.3f s  peak %6ld MiB  %5.2f x file\n", step, r + 1, m.rows,
                        m.seconds, m.peakKiB / 1024, m.peakKiB * 1024.0 / size);
        }
        if (peaks.empty())
            continue;
        const long peak = mediana(peaks);
        if (std::strcmp(step, "none") == 0)
            base = peak;
        std::printf("%-5s median  %7.3f s  peak %6ld MiB  %5.2f x file  (%5.2f x file above the base)\n", step,
                    mediana(seconds), peak / 1024, peak * 1024.0 / size, (peak - base) * 1024.0 / size);
    }
    return result;
}
