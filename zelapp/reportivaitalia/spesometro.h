// Spesometro: the customer and supplier communication list. For the
// options' period it gathers the Italian VAT journal rows of the customers
// or of the suppliers, groups them per account, date and document, drops
// the excluded operations and those under the amount limits, and prints
// one table with an opening row and a total per account, then a legend.
// The communication file writer gathers through the same AggiornaDati and
// reads the rows and the two account maps.
#pragma once

#include "zelapp/reportivaitalia/reportivaitalia.h"

#include <QMap>
#include <QPair>
#include <QString>

namespace Report {
class TableNode;
}

class Spesometro : public ReportIvaItalia
{
public:
    Spesometro(ContBase *conta, const DatiContribuente &datiContribuente, ReportIvaItalia_Parametri &parametri);

    // The list of the current tipologia into listaRighe, the two maps
    // filled; needs the journal table computed.
    void AggiornaDati() override;
    using ReportIvaItalia::Stampa;
    bool Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet, const QMarginsF &margini) override;

    void FiltraDati();
    void StampaTabella(Report::DocumentNode &document);
    void StampaDati(Report::TableNode *table);
    void StampaRigaApertura(Report::TableNode *table, QString conto);

    // "C" customers, "F" suppliers; empty gathers nothing.
    QString tipologia;
    // Account id -> (VAT number, fiscal code); never cleared.
    QMap<QString, QPair<QString, QString>> datiFiscali;
    // Account id -> (name, country code; empty for Italy); cleared by
    // every AggiornaDati.
    QMap<QString, QPair<QString, QString>> nominativi;
};
