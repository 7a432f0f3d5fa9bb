// Times the document XML, XHTML and Excel 2003 XML exports of a table of
// 100,000 rows and 8 columns (Excel writes the 65,525 rows a sheet holds)
// (dates, numbers, texts with "&", "<", quotes and non-ASCII letters,
// accounts, amounts) made from a fixed seed: median of 5 runs, bytes
// written, peak memory. Peer: the same rows as RFC 4180 comma-separated
// text imported into sqlite3 (its row count checked, since an import that
// stops early would flatter the peer) and written by sqlite3 ".mode html"
// (whole process, median of 5), skipped with a note when sqlite3 is not
// installed. The same for
// the OpenDocument content (peer: ".mode html", compared in bytes per
// second) and the comma-separated text export (peer: ".mode csv"). The
// PDF export of the table through the export driver (median of 3, pages
// by pdfinfo); peer: LibreOffice converting the same rows as CSV to PDF
// (soffice --headless --convert-to pdf, whole process, median of 3),
// skipped with a note when soffice is not installed.
//
//     bench_export [rows] [folder] [kinds]
//
// With a folder (or "-" for none), the output of each kind is copied there
// (export.xhtml, export.xls.xml, export.xml, content.xml, rows.csv), so that
// two builds can be compared byte for byte. Kinds, comma-separated, limit
// the run to some of xhtml, excel, xml, ods, txt, pdf, peer (default: all).
#include "base/common/toolmgr.h"
#include "base/converters/archiviato.h"
#include "base/converters/convertitabellatohtml.h"
#include "base/converters/convtoexcel.h"
#include "base/converters/convtoods.h"
#include "base/converters/convtotxt.h"
#include "base/converters/convtoxml.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUrl>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char *argv[])
{
    // The PDF layout measures text with fonts: a GUI application, headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const qint64 rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    const QString keep = argc > 2 && QByteArray(argv[2]) != "-" ? QString::fromLocal8Bit(argv[2]) : QString();
    const QStringList kinds = argc > 3 ? QString::fromLocal8Bit(argv[3]).split(QLatin1Char(',')) : QStringList();
    auto want = [&kinds](const char *kind) { return kinds.isEmpty() || kinds.contains(QLatin1String(kind)); };
    auto keepCopy = [&keep](const QString &file, const char *name) {
        if (keep.isEmpty())
            return;
        const QString target = keep + QLatin1Char('/') + QLatin1String(name);
        QFile::remove(target);
        QFile::copy(file, target);
    };
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;

    ZelCartella doc{OpzioniCreaCartella()};
    auto *table = new ZDTabDati(&doc, 100);
    table->SetNameXML(QStringLiteral("Transactions"));
    doc.AddZelDataUnit(table);
    ColonnaList fields = table->GetColonnaList();
    const struct { const char *name; qint32 kind; } cols[] = {
        {"Date", TVC_Data}, {"Doc", TVC_Numero}, {"Description", TVC_Testo}, {"AccountDebit", TVC_Testo},
        {"AccountCredit", TVC_Testo}, {"Amount", TVC_Importo}, {"Notes", TVC_Testo}, {"Quantity", TVC_Numero}};
    for (int c = 0; c < 8; ++c)
        fields.ColonnaInsertAt(TipoColonna(QLatin1String(cols[c].name), 10 + c, TipoDefCampo(cols[c].kind), 100), -1);
    table->VisteList().ColonnaListSet(fields);

    quint32 seed = 12345;
    auto next = [&seed]() { seed = seed * 1103515245u + 12345u; return (seed >> 8) & 0xffffff; };
    const QString words[] = {QStringLiteral("Rent & fees"), QStringLiteral("a < b"), QStringLiteral("\"quoted\""),
                             QString::fromUtf8("Zürich Straße"), QStringLiteral("Office supplies")};
    // The peer's rows as RFC 4180 text: sqlite3 reads quotes as quoting, so
    // a value with a quote, comma or line break is quoted, inner quotes doubled.
    auto csvField = [](const QString &v) {
        if (!v.contains(QLatin1Char('"')) && !v.contains(QLatin1Char(',')) && !v.contains(QLatin1Char('\n'))
            && !v.contains(QLatin1Char('\r')))
            return v;
        QString q = v;
        q.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    };
    QStringList csv;
    table->RigheInsert(0, rows);
    RigaList *list = table->GetRigaList();
    for (qint64 i = 0; i < rows; ++i) {
        TipoRiga r;
        list->RigaGet(i, r);
        QStringList v;
        v << QStringLiteral("2026%1%2").arg(1 + next() % 12, 2, 10, QLatin1Char('0')).arg(1 + next() % 28, 2, 10, QLatin1Char('0'));
        v << QString::number(i + 1);
        v << words[next() % 5] + QStringLiteral(" ") + QString::number(next() % 1000);
        v << QString::number(1000 + next() % 9000) << QString::number(1000 + next() % 9000);
        v << QStringLiteral("%1.%2").arg(next() % 100000).arg(next() % 100, 2, 10, QLatin1Char('0'));
        v << (next() % 3 ? QString() : words[next() % 5]);
        v << QString::number(next() % 50);
        for (int c = 0; c < 8; ++c)
            r.CampoDatiSet(10 + c, v.at(c));
        list->RigaSet(i, r);
        for (QString &field : v)
            field = csvField(field);
        csv << v.join(QLatin1Char(','));
    }

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("export.xml"));
    // One export kind: median of 5 runs, bytes, and output bytes per second.
    auto timeExport = [&](const char *label, const char *fileName, const std::function<ConvertTabellaTo *()> &make) -> bool {
        std::vector<double> times;
        qint64 bytes = 0;
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            std::unique_ptr<ConvertTabellaTo> conv(make());
            QString text;
            QTextStream s(&text);
            conv->Add_Tabella(s, table, 0);
            s.flush();
            conv->AddToListaCStringTabelle(text);
            text.clear();
            QFile f(out);
            if (!f.open(QIODevice::WriteOnly) || !conv->WriteAll(&f, &doc))
                return false;
            f.close();
            times.push_back(t.nsecsElapsed() / 1e6);
            bytes = QFile(out).size();
        }
        keepCopy(out, fileName);
        const double ms = median(times);
        std::printf("%-24s %lld rows  median %8.1f ms  %lld bytes  %6.1f MB/s  peak %ld kB\n", label,
                    static_cast<long long>(rows), ms, static_cast<long long>(bytes), bytes / 1e3 / ms, peakKb());
        return true;
    };
    if ((want("xhtml")
         && !timeExport("XHTML export", "export.xhtml",
                        [] { return new ConvertTabellaToHtml(ConvertTo_Parametri(ConvertTo_Parametri::Html)); }))
        || (want("excel") && !timeExport("Excel 2003 XML export", "export.xls.xml", [] {
               ConvertTo_Parametri p(ConvertTo_Parametri::Excel);
               p.creaNomiCelle = true;
               return new ConvToExcel(p);
           })))
        return 1;
    std::vector<double> times;
    qint64 bytes = 0;
    for (int run = 0; run < 5 && want("xml"); ++run) {
        QElapsedTimer t;
        t.start();
        ConvToXml conv{ConvertTo_Parametri(ConvertTo_Parametri::Xml)};
        QString text;
        QTextStream s(&text);
        conv.Add_Tabella(s, table, 0);
        s.flush();
        conv.AddToListaCStringTabelle(text);
        text.clear();
        QFile f(out);
        if (!f.open(QIODevice::WriteOnly) || !conv.WriteAll(&f, &doc))
            return 1;
        f.close();
        times.push_back(t.nsecsElapsed() / 1e6);
        bytes = QFile(out).size();
    }
    if (want("xml")) {
        keepCopy(out, "export.xml");
        std::printf("document XML export      %lld rows  median %8.1f ms  %lld bytes  peak %ld kB\n",
                    static_cast<long long>(rows), median(times), static_cast<long long>(bytes), peakKb());
    }

    // The OpenDocument content, written as the export driver writes it.
    times.clear();
    const QString odsOut = dir.filePath(QStringLiteral("content.xml"));
    for (int run = 0; run < 5 && want("ods"); ++run) {
        QElapsedTimer t;
        t.start();
        ConvToOds conv{ConvertTo_Parametri(ConvertTo_Parametri::Ods)};
        QString none;
        QTextStream s(&none);
        if (!conv.Add_Tabella(s, table, 0))
            return 1;
        QFile f(odsOut);
        if (!f.open(QIODevice::WriteOnly) || !conv.WriteAll(&f, &doc))
            return 1;
        f.close();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    if (want("ods")) {
        keepCopy(odsOut, "content.xml");
        const double odsMs = median(times);
        const qint64 odsBytes = QFile(odsOut).size();
        std::printf("OpenDocument content     %lld rows  median %8.1f ms  %lld bytes  %.1f MB/s  peak %ld kB\n",
                static_cast<long long>(rows), odsMs, static_cast<long long>(odsBytes), odsBytes / odsMs / 1000.0,
                    peakKb());
    }

    // The comma-separated text export (kind 2), column names first.
    times.clear();
    const QString txtOut = dir.filePath(QStringLiteral("rows.csv"));
    for (int run = 0; run < 5 && want("txt"); ++run) {
        QElapsedTimer t;
        t.start();
        ConvertTo_Parametri options(ConvertTo_Parametri::Txt);
        options.esportaComeDati = true;
        ConvToTxt conv(options, 2);
        QFile f(txtOut);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        QTextStream s(&f);
        s.setCodec("UTF-8");
        conv.Add_Tabella(s, table, 0);
        s.flush();
        f.close();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    if (want("txt")) {
        keepCopy(txtOut, "rows.csv");
        std::printf("text export (kind 2)     %lld rows  median %8.1f ms  %lld bytes  peak %ld kB\n",
                    static_cast<long long>(rows), median(times), static_cast<long long>(QFile(txtOut).size()),
                    peakKb());
    }

    // The PDF export of the table, as "export -cmd_table=... -cmd_p2=pdf" runs it.
    if (want("pdf")) {
        times.clear();
        const QString pdfOut = dir.filePath(QStringLiteral("rows.pdf"));
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer t;
            t.start();
            ArchiviaToSingolaTabella driver(table, ConvertTo_Parametri::Pdf);
            driver.Parametri()->ricalcolaTutto = false;
            QFile f(pdfOut);
            if (!f.open(QIODevice::WriteOnly) || !driver.Archivia(&f)) {
                std::printf("PDF export failed: %s\n", qPrintable(driver.GetDettaglioErrore()));
                return 1;
            }
            f.close();
            times.push_back(t.nsecsElapsed() / 1e6);
        }
        auto pdfPages = [](const QString &path) {
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {path});
            info.waitForFinished(-1);
            const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
            return m.hasMatch() ? m.captured(1) : QStringLiteral("?");
        };
        std::printf("PDF export               %lld rows  median %8.1f ms  %lld bytes  %s pages  peak %ld kB\n",
                    static_cast<long long>(rows), median(times), static_cast<long long>(QFile(pdfOut).size()),
                    qPrintable(pdfPages(pdfOut)), peakKb());
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty() || !QFile::exists(txtOut)) {
            std::printf("peer soffice CSV to PDF  skipped: needs soffice and the text export\n");
        } else {
            const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("lo-profile"))).toString();
            std::vector<double> lo;
            for (int run = 0; run < 3; ++run) {
                QProcess p;
                QElapsedTimer t;
                t.start();
                p.start(soffice, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                                  QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                                  dir.filePath(QStringLiteral("lo")), txtOut});
                p.waitForFinished(-1);
                lo.push_back(t.nsecsElapsed() / 1e6);
            }
            const QString loPdf = dir.filePath(QStringLiteral("lo/rows.pdf"));
            std::printf("peer soffice CSV to PDF  %lld rows  median %8.1f ms  %lld bytes  %s pages\n",
                        static_cast<long long>(rows), median(lo), static_cast<long long>(QFile(loPdf).size()),
                        qPrintable(pdfPages(loPdf)));
        }
    }

    if (!want("peer"))
        return 0;
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty()) {
        std::printf("peer sqlite3 .mode html  skipped: sqlite3 is not installed\n");
        return 0;
    }
    const QString csvPath = dir.filePath(QStringLiteral("peer-rows.csv"));
    {
        QFile f(csvPath);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        QTextStream s(&f);
        s.setCodec("UTF-8");
        s << "Date,Doc,Description,AccountDebit,AccountCredit,Amount,Notes,Quantity\n" << csv.join('\n') << '\n';
    }
    const QString db = dir.filePath(QStringLiteral("t.db"));
    QProcess::execute(sqlite, {db, QStringLiteral(".import --csv ") + csvPath + QStringLiteral(" t")});
    // The peer must work on every row, or its figures mean nothing.
    {
        QProcess count;
        count.start(sqlite, {db, QStringLiteral("select count(*) from t")});
        count.waitForFinished(-1);
        const qint64 peerRows = count.readAllStandardOutput().trimmed().toLongLong();
        if (peerRows != rows) {
            std::printf("peer sqlite3: imported %lld rows instead of %lld, no peer figures\n",
                        static_cast<long long>(peerRows), static_cast<long long>(rows));
            return 1;
        }
    }
    std::vector<double> peer;
    for (int run = 0; run < 5; ++run) {
        QProcess p;
        p.setStandardOutputFile(dir.filePath(QStringLiteral("peer.html")));
        QElapsedTimer t;
        t.start();
        p.start(sqlite, {db, QStringLiteral(".mode html"), QStringLiteral("select * from t")});
        p.waitForFinished(-1);
        peer.push_back(t.nsecsElapsed() / 1e6);
    }
    const qint64 htmlBytes = QFile(dir.filePath(QStringLiteral("peer.html"))).size();
    std::printf("peer sqlite3 .mode html  %lld rows  median %8.1f ms  %lld bytes  %.1f MB/s\n",
                static_cast<long long>(rows), median(peer), static_cast<long long>(htmlBytes),
                htmlBytes / median(peer) / 1000.0);
    peer.clear();
    for (int run = 0; run < 5; ++run) {
        QProcess p;
        p.setStandardOutputFile(dir.filePath(QStringLiteral("peer.csv")));
        QElapsedTimer t;
        t.start();
        p.start(sqlite, {db, QStringLiteral(".mode csv"), QStringLiteral("select * from t")});
        p.waitForFinished(-1);
        peer.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("peer sqlite3 .mode csv   %lld rows  median %8.1f ms  %lld bytes\n", static_cast<long long>(rows),
                median(peer), static_cast<long long>(QFile(dir.filePath(QStringLiteral("peer.csv"))).size()));
    return 0;
}
