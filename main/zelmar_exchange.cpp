// Writes the standard currency list of the program: an exchange-rate
// history document with one undated row per ISO 4217 currency (code, name,
// decimals), made by the program's own writer. The build installs it as
// "Examples/exchange.qv3", where the multi-currency accounting finds it.
//
//     zelmar-exchange <file.qv3>
//
// The result code is 0 when the document was written (or the usage asked
// for with --help), 2 for wrong arguments.
#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "zelapp/cambi/storicocambi.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // "--help" asks for the usage; a file name that begins with "-" is a
    // mistyped option, never a document to write.
    const bool help = args.size() == 2 && (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h"));
    if (args.size() != 2 || args.at(1).startsWith(QLatin1Char('-'))) {
        std::fprintf(help ? stdout : stderr, "usage: zelmar-exchange <file.qv3>\n");
        return help ? 0 : 2;
    }
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    int result = 1;
    {
        OpzioniCreaCartella options(CartellaAppDes(100, 200, 0));
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        ZDTabDati *table = document ? document->GetTabDati(StoricoCambi::TAB_CAMBI) : nullptr;
        if (table) {
            RigaList rows;
            StoricoCambi::CreaRigheDiviseStandard(rows);
            table->SetRighe(rows);
            document->DatiBase().intestazione1 = QStringLiteral("Currencies");
            QDir().mkpath(QFileInfo(args.at(1)).absolutePath());
            if (document->SalvaInFile(args.at(1), false, false))
                result = 0;
            else
                std::fprintf(stderr, "zelmar-exchange: cannot write %s\n", qPrintable(args.at(1)));
            ToolMgr::cartMgr->RilasciaZelCartella(document, false);
        }
    }
    ToolMgr::Stop();
    return result;
}
