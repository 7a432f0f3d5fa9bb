// A decoded row of the Accounts or Categories table, the base of the
// records of the two accounting types: the row's keys and amounts, the kind
// of its account and the outcome of the checks every accounting shares.
#pragma once

#include "system/cstringw.h"

#include <QString>

class TipoContiBase
{
public:
    TipoContiBase() = default;
    virtual ~TipoContiBase();
    // Texts from group to balance emptied, state 0, the given row, gr row
    // -1, every flag false.
    virtual void AzzeraValori(long row);

    // The kinds of the account by ContBase's rules are read and set above,
    // beside those rules (TipoContiBaseConta in accounting/).

    QString testoTipo;        // the derived record's, never touched here
    QString gruppo;
    QString testoRiservato;   // the derived record's, cleared only
    QString sezione;
    QString conto;
    QString gr;
    CStringW apertura;
    CStringW saldo;
    qint32 stato = 0;         // 0 no error, 2 error
    qint64 riga = -1;
    qint64 grRiga = -1;
    bool isConto = false;
    bool isCC1 = false;
    bool isCC2 = false;
    bool isCC3 = false;
    bool isSegmento = false;
    bool contoDoppio = false;
    bool gruppoEConto = false;
    bool gruppoDoppio = false;
    bool grNonTrovato = false;
    bool grUgualeGruppo = false;
    bool aperturaSenzaConto = false;
    bool menoNelConto = false;
};
