/*
 * Moves the options of an account card between the record and two outside forms: command options,
 * which only fill it, and numbered fields, which are read and written at the same offsets from the
 * caller's base. The two field methods mirror each other, so a field added to one has to be added
 * to the other under the same offset. Both let the base class go first and hand the period a block
 * of its own.
 */
#include "zelapp/accounting/schedaconto_parametri.h"

#include "base/app/ccmdexecute.h"
#include "system/contcampo.h"
#include "system/cstringconversione.h"

namespace {
// Each offset is added to the caller's base: with base 2000 the account is field 3008 and the
// period starts at 3100. Changing a value makes records stored earlier read back wrongly.
enum {
    kSenzaMovimenti = 1001,
    kUnoPerPagina = 1002,
    kRipetiIntestazioni = 1003,
    kRighe = 1004,
    kOrdinaPerNumero = 1005,
    kConto = 1008,
    kPeriodo = 1100
};
}

SchedaConto_Parametri::SchedaConto_Parametri() = default;

void SchedaConto_Parametri::ConvertFrom_Map(const QMap<QString, QString> &options)
{
    const QString letters = options.value(QStringLiteral("cmd_op"));
    CmdExecute_param::SetBoolFromOptions(letters, QLatin1Char('A'), includiContiSenzaMovimenti);
    CmdExecute_param::SetBoolFromOptions(letters, QLatin1Char('B'), unContoPerPagina);
    CmdExecute_param::SetBoolFromOptions(letters, QLatin1Char('C'), ripetiIntestazioni);
    // Looked up rather than read with a default, so that an option present but empty clears the
    // account while an absent one leaves it.
    const auto account = options.constFind(QStringLiteral("cmd_p1"));
    if (account != options.constEnd())
        csContoAttuale = account.value();
    const QString lines = options.value(QStringLiteral("cmd_p2"));
    if (!lines.isEmpty())
        righePrimaFinePagina = CStringConversione::toInt(lines);
}

void SchedaConto_Parametri::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(record, base);
    // No field is tested for presence: every member read from here on is overwritten, whatever it
    // held before.
    includiContiSenzaMovimenti = record.CampoDatiGetli(base + kSenzaMovimenti) != 0;
    unContoPerPagina = record.CampoDatiGetli(base + kUnoPerPagina) != 0;
    ripetiIntestazioni = record.CampoDatiGetli(base + kRipetiIntestazioni) != 0;
    righePrimaFinePagina = qint32(record.CampoDatiGetli(base + kRighe));
    ordinaPerNumeroConto = record.CampoDatiGetli(base + kOrdinaPerNumero) != 0;
    csContoAttuale = record.CampoDatiGet(base + kConto);
    periodo.ConvertFrom_ContCampo(record, base + kPeriodo);
}

void SchedaConto_Parametri::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(record, base);
    record.CampoDatiSetli(base + kSenzaMovimenti, includiContiSenzaMovimenti ? 1 : 0);
    record.CampoDatiSetli(base + kUnoPerPagina, unContoPerPagina ? 1 : 0);
    record.CampoDatiSetli(base + kRipetiIntestazioni, ripetiIntestazioni ? 1 : 0);
    record.CampoDatiSetli(base + kRighe, righePrimaFinePagina);
    record.CampoDatiSetli(base + kOrdinaPerNumero, ordinaPerNumeroConto ? 1 : 0);
    record.CampoDatiSet(base + kConto, csContoAttuale);
    periodo.ConvertTo_ContCampo(record, base + kPeriodo);
}
