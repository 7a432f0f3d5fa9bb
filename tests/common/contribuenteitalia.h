// The taxpayer of the Italian VAT file tests: a person with valid codes,
// no obliged person, no intermediary. Each test names the activity code
// (with or without dots) and the year its books are for.
#pragma once

#include "zelapp/reportivaitalia/daticontribuente.h"

#include <QString>

inline DatiContribuente contribuentePersona(const QString &codiceAttivita, const QString &anno)
{
    DatiContribuente d;
    d.tipoContribuente = 1;
    d.codiceFiscale = QStringLiteral("RSSMRA80A01F205X");
    d.partitaIva = QStringLiteral("12345678901");
    d.codiceAttivita = codiceAttivita;
    d.cognome = QStringLiteral("Rossi");
    d.nome = QStringLiteral("Mario");
    d.sesso = QStringLiteral("M");
    d.dataNascita = QStringLiteral("19800101");
    d.comuneNascita = QStringLiteral("Milano");
    d.provinciaNascita = QStringLiteral("MI");
    d.annoRiferimento = anno;
    d.tipoFornitore = QStringLiteral("01");
    return d;
}
