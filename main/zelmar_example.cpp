// Makes the small example document of the program: an address book with a
// few addresses, written with the program's own writer. Used by the run
// script and the tests to have a document to work on.
//
//     zelmar-example <file.qv3>
//     zelmar-example <file> <group.subtype>
//
// With a type (for example 110.100 or 130.150) the tool writes a new empty
// document of that type instead, with the tables the type creates. The
// result code is 0 when the document was written.
#include "base/document/cartellaappdes.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 3) {
        std::fprintf(stderr, "usage: zelmar-example <file.qv3> [<group.subtype>]\n");
        return 2;
    }
    const CartellaAppDes type = args.size() == 3 ? CartellaAppDes(args.at(2) + QStringLiteral(".100"))
                                                 : CartellaAppDes(400, 120, 100);
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    int result = 1;
    {
        OpzioniCreaCartella options(type);
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        ZDTabDati *table = document ? document->GetTabDati(ZelRubrica::TABELLA) : nullptr;
        if (document && args.size() == 3) {
            if (document->SalvaInFile(args.at(1), false, false))
                result = 0;
            else
                std::fprintf(stderr, "zelmar-example: cannot write %s\n", qPrintable(args.at(1)));
            ToolMgr::cartMgr->RilasciaZelCartella(document, false);
        } else if (table) {
            const char *const rows[][7] = {
                {"Anna", "Keller", "Keller Consulting", "Zurich", "anna@keller.example", "19800314", "5000.00"},
                {"Marco", "Rossi", "", "Lugano", "marco@rossi.example", "19751102", "1200.00"},
                {"Claire", "Dubois", "Atelier Dubois", "Geneva", "claire@dubois.example", "", "800.50"}};
            const qint32 fields[] = {1011, 1009, 1012, 1018, 1026, 1027, 1035};
            for (const auto &values : rows) {
                TipoRiga row;
                for (int i = 0; i < 7; ++i)
                    if (*values[i])
                        row.CampoDatiSet(fields[i], QString::fromUtf8(values[i]));
                table->GetRigaList()->AddRiga(row, true);
            }
            document->DatiBase().intestazione1 = QStringLiteral("Example address book");
            // The example tool writes without messages and without backup.
            if (document->SalvaInFile(args.at(1), false, false))
                result = 0;
            else
                std::fprintf(stderr, "zelmar-example: cannot write %s\n", qPrintable(args.at(1)));
            ToolMgr::cartMgr->RilasciaZelCartella(document, false);
        }
    }
    ToolMgr::Stop();
    return result;
}
