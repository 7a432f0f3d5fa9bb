// The small base of the decoded row records of the accounting (the VAT
// code row record and others): an error level, the row's position and a
// text for the derived record.
#pragma once

#include <QString>

class TipoRiga;

class TipoRigaBase
{
public:
    TipoRigaBase() = default;
    virtual ~TipoRigaBase();
    // Error level 0, row -1, text emptied.
    virtual void AzzeraValori();
    // Resets the record and takes the row's position; the row's content is
    // not read here.
    virtual bool Riempi_Inizio(long row, TipoRiga &riga);

    qint32 livelloErrore = 0; // 0 none, 1 warning, 2 error
    qint64 riga = -1;
    QString testo;
};
