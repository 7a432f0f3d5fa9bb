// Timings of the document manager and the batch import: an address book with 100,000 rows in its
// table is saved and opened again through the document manager, and
// 100,000 tab-delimited rows are imported into it by the batch import.
// Prints each time and the file size.
#include "base/app/ccmdexecute.h"
#include "base/document/defstrutdatiexport.h"
#include "base/settings/impostazionibase.h"
#include "base/messages/msgmgr.h"
#include "base/app/toolmgrstart.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "system/tipofile.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Failures reach the output through the label the caller picks, so a failed step still prints its
// row and its time. The casts match the %lld formats, because qint64 need not be the same type as
// long long.
void report(const char *what, qint64 rows, qint64 ms)
{
    std::printf("%-34s %8lld rows %8lld ms\n", what, static_cast<long long>(rows), static_cast<long long>(ms));
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before the QApplication is built, since Qt picks its platform plugin there;
    // offscreen lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // Text that is not a number gives 0, and both loops below then add no rows.
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);
    ToolMgr::impostazioniBase->createBackup = false;
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.qv3");
    {
        OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        // This is the table's own list, so each row added below goes straight into the document
        // that is saved.
        RigaList *rows = doc->GetTabDati(ZelRubrica::TABELLA)->GetRigaList();
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i) {
            TipoRiga row;
            row.CampoDatiSet(1011, QStringLiteral("First%1").arg(i));
            row.CampoDatiSet(1009, QStringLiteral("Last%1").arg(i));
            row.CampoDatiSet(1018, QStringLiteral("Town %1").arg(i % 500));
            row.CampoDatiSet(1026, QStringLiteral("person%1@example.org").arg(i));
            // The amount repeats every 10,000 rows: row 12345 gets 2345.50.
            row.CampoDatiSet(1035, QString::number(i % 10000) + QStringLiteral(".50"));
            rows->AddRiga(row, true);
        }
        report("fill table", n, t.elapsed());
        // Restarting leaves the fill out of the save time.
        t.restart();
        const bool saved = doc->SalvaInFile(path, false, false);
        report(saved ? "save document" : "save document FAILED", n, t.elapsed());
        // The document is given back before the file is read again, so the open below starts from
        // the saved file.
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }
    std::printf("%-34s %8lld bytes\n", "file size", static_cast<long long>(TipoFile::GetFileSize(path)));

    QElapsedTimer t;
    t.start();
    ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
    report(doc ? "open document" : "open document FAILED", n, t.elapsed());
    if (!doc)
        return 1;

    // The text to import: a header of XML names, then n rows.
    const QString text = dir.filePath("import.txt");
    {
        // The inner block closes the file, and so flushes it, before the import reads it.
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        QByteArray all("FirstName\tLastName\tTown\tEmail\tCreditLimit\n");
        for (int i = 0; i < n; ++i)
            all += QStringLiteral("Imported%1\tName%1\tCity %2\tnew%1@example.org\t%3.25\n")
                       .arg(i)
                       .arg(i % 300)
                       .arg(i % 5000)
                       .toUtf8();
        f.write(all);
    }
    CmdExecute_param param(doc, doc->GetTabDati(ZelRubrica::TABELLA));
    DefStrutDatiExport options;
    options.fileName = text;
    // Restarted only now, so that building and writing the text does not count as import time.
    t.restart();
    CCmdExecute::Execute_CmdImport(param, options);
    report(param.resultCode == 0 ? "import delimited text" : "import FAILED", n, t.elapsed());
    std::printf("%-34s %8lld rows\n", "rows after import",
                static_cast<long long>(doc->GetTabDati(ZelRubrica::TABELLA)->GetRigaList()->count()));
    t.restart();
    const bool saved = doc->Salva();
    // 2 * n is the expected total, n stored rows plus n imported; the count printed above is the
    // one taken from the table.
    report(saved ? "save document after import" : "save after import FAILED", 2 * n, t.elapsed());
    std::printf("%-34s %8lld bytes\n", "file size after import", static_cast<long long>(TipoFile::GetFileSize(path)));
    ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    ToolMgr::Stop();
    return 0;
}
