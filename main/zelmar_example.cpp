// Makes the small example documents of the program, written with the
// program's own writer. Used by the run script and the tests to have a
// document to work on.
//
//     zelmar-example <file> [<type>]
//
// Without a type: an address book (400.120) with a few addresses. With a
// double-entry type (100.100 to 100.150, e.g. "100.110"), an income-expense
// or cash-book type (110.100, 110.110, 110.140, 110.150, 130.100 ... 130.150)
// the exchange-rate history (100.200) or an accounting-report definition
// (100.500): new, empty books of that type with their tables, ready for the
// chart of accounts and the transactions (or the report rows) to be imported.
// With 400.200: an empty payroll document, ready for its formula lines and
// transactions to be imported.
// Books in several currencies (100.120, 100.130 and 100.150) get the
// currency of their locale (USD) as basic currency. Books may be given
// their accounting period, opening and closing date as yyyy-mm-dd, which
// the statements need:
//
//     zelmar-example books.qv3 100.100 2026-01-01 2026-12-31
//
// The result code is 0 when the document was written (or the usage asked
// for with --help), 2 for wrong arguments.
#include "base/app/toolmgrstart.h"
#include "base/document/appextention.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cdate.h"
#include "system/cstart.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>

namespace {

void addAddresses(ZDTabDati &table)
{
    const char *const rows[][7] = {
        {"Anna", "Keller", "Keller Consulting", "Zurich", "anna@keller.example", "19800314", "5000.00"},
        {"Marco", "Rossi", "", "Lugano", "marco@rossi.example", "19751102", "1200.00"},
        {"Claire", "Dubois", "Atelier Dubois", "Geneva", "claire@dubois.example", "", "800.50"}};
    const qint32 fields[] = {1011, 1009, 1012, 1018, 1026, 1027, 1035};
    RigaList *list = table.GetRigaList();
    // A new address book starts with one empty row to type into: the first
    // address goes there, so that the addresses stay rows 1 to 3.
    const bool fillFirst = list->count() == 1 && AppExtention::IsRigaDatiVuota(list->at(0));
    for (const auto &values : rows) {
        TipoRiga row;
        for (int i = 0; i < 7; ++i)
            if (*values[i])
                row.CampoDatiSet(fields[i], QString::fromUtf8(values[i]));
        if (fillFirst && &values == &rows[0]) {
            row.nrUnico = list->at(0).nrUnico;
            list->RigaSet(0, row);
        } else {
            list->AddRiga(row, true);
        }
    }
}

// The type asked for: the address book without an argument, an accounting
// type for "<group>.<sub-type>[.<variant>]"; an invalid type otherwise.
CartellaAppDes typeOf(const QStringList &args, bool &valid)
{
    valid = true;
    if (args.size() < 3)
        return CartellaAppDes(400, 120, 100);
    static const QRegularExpression form(QStringLiteral("^(100\\.(100|110|120|130|140|150|200|500)|1[13]0\\.(100|110|140|150)|400\\.200)(\\.[0-9]{1,4})?$"));
    const QString text = args.at(2).trimmed();
    if (!form.match(text).hasMatch()) {
        valid = false;
        return CartellaAppDes();
    }
    CartellaAppDes type(text);
    if (text.count(QLatin1Char('.')) == 1)
        type.variante = 100;
    return type;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // "--help" or "-h" asks for the usage; a file name that begins with "-"
    // is a mistyped option, never a document to write.
    const bool help = args.size() == 2 && (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h"));
    bool valid = !help && (args.size() == 2 || args.size() == 3 || args.size() == 5)
        && !args.at(1).startsWith(QLatin1Char('-'));
    const CartellaAppDes type = valid ? typeOf(args, valid) : CartellaAppDes();
    QString opening, closing;
    if (valid && args.size() == 5) {
        opening = CDate::FromIsoDate(args.at(3).trimmed());
        closing = CDate::FromIsoDate(args.at(4).trimmed());
        valid = type.gruppo != 400 && CDate::TestaData(opening) && CDate::TestaData(closing) && opening <= closing;
    }
    if (!valid) {
        std::fprintf(help ? stdout : stderr, "usage: zelmar-example <file> [<type> [<opening> <closing>]]\n"
                             "  <type>: none for an address book, a double-entry type from 100.100 to 100.150,\n"
                             "          an income-expense or cash-book type 110.1x0 or 130.1x0, 100.200\n"
                             "          or 100.500, 400.200 for a payroll document\n"
                             "  <opening> <closing>: the books' accounting period, yyyy-mm-dd\n");
        return help ? 0 : 2;
    }
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    int result = 1;
    {
        OpzioniCreaCartella options(type);
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        const bool books = type.gruppo != 400;
        const bool payroll = type.gruppo == 400 && type.sottoTipo == 200;
        if (books) {
            options.decimaliImporto = 2;
            options.decimaliImportoValuta = 2;
        }
        ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        ZDTabDati *table = document ? document->GetTabDati(payroll ? 100 : !books ? ZelRubrica::TABELLA : type.sottoTipo == 200 ? 105 : type.sottoTipo == 500 ? 100 : 103) : nullptr;
        if (table) {
            if (!books && !payroll)
                addAddresses(*table);
            document->DatiBase().intestazione1 = payroll ? QStringLiteral("Example payroll")
                                                 : books ? QStringLiteral("Example books")
                                                         : QStringLiteral("Example address book");
            if (auto *conta = dynamic_cast<ContBase *>(document->GetZelAction())) {
                DatiBaseConta &d = conta->GetDatiBaseConta();
                if (!opening.isEmpty()) {
                    d.DataInizio = opening;
                    d.DataFine = closing;
                }
                // Books in several currencies convert every amount from
                // and to their basic currency: without one, no transaction
                // and no account in it can be posted. The books take the
                // currency of their locale, and the columns its name.
                if (d.MultiDivisa && d.DivisaBase.isEmpty()) {
                    d.DivisaBase = options.locale.currencySymbol(QLocale::CurrencyIsoCode);
                    conta->DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
                }
            }
            // The example tool writes without messages and without backup.
            if (document->SalvaInFile(args.at(1), false, false))
                result = 0;
            else
                std::fprintf(stderr, "zelmar-example: cannot write %s\n", qPrintable(args.at(1)));
        } else {
            std::fprintf(stderr, "zelmar-example: cannot make a document of type %s\n",
                         qPrintable(type.GetSelectionValue()));
        }
        if (document)
            ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    }
    ToolMgr::Stop();
    return result;
}
