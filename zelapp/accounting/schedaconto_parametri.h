// What an account card request carries: the account being computed, the
// period and the page options of the printed cards, plus one working flag
// the card builder sets while it runs. The accounting properties keep the
// last one used (stored as numbered fields, no XML form); command options
// fill the page options and the account.
#pragma once

#include "base/document/parametridlg.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/periods/datiselezionaperiodo.h"

#include <QString>
#include <QVector>

class SchedaConto_Parametri : public ParametriDlgCC
{
public:
    SchedaConto_Parametri();

    // "cmd_op": letters A (include accounts without transactions), B (one
    // account per page), C (repeat column headers); upper case sets, lower
    // case clears and wins, absent letters change nothing. "cmd_p1": the
    // current account. "cmd_p2": when not empty, its leading integer is the
    // number of lines before the end of the page. The period is not read.
    void ConvertFrom_Map(const QMap<QString, QString> &options) override;
    // Field form: base+1 last page, base+1001 include accounts without
    // transactions, base+1002 one account per page, base+1003 repeat column
    // headers, base+1004 lines before the end of the page, base+1005 sort by
    // account number, base+1008 the current account, and the period in its
    // own form from base+1100. Flags are 1 or absent and read true for any
    // non-zero value. The working flag is not stored.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;

    // The accounts, groups or segments whose cards are made (field 1 of
    // each entry the id); copied with the record, not in the field form.
    ClasseListaConti listaConti;
    // The account (or group, cost centre, segment) whose card is made.
    QString csContoAttuale;
    bool includiContiSenzaMovimenti = false;
    bool unContoPerPagina = true;
    bool ripetiIntestazioni = true;
    // Passed on to each card's section header when not 0 (0 to 20 offered).
    qint32 righePrimaFinePagina = 3;
    // Working value of the card builder: the current account has rows in
    // the period.
    bool contoConRighe = false;
    // The accounts are taken in account-number order rather than in the
    // order of the accounts table.
    bool ordinaPerNumeroConto = false;
    // Not specified by default; when specified with sort column 0 the card
    // builder sorts by the transaction date.
    DatiSelezionaPeriodo periodo;
    // Working value of the table of many cards: when not empty, the fields
    // (ascending) its rows keep of the transactions they copy, for a
    // printout that reads no other, so that the cards of large books fit in
    // memory. Not stored.
    QVector<qint32> soloCampi;
};
