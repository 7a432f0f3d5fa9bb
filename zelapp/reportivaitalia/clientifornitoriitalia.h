// The customer and supplier reports of the Italian VAT journal:
// ClientiFornitoriItalia_Totali, the totals per customer and per supplier
// (taxable amount split by kind, VAT, the same for the amounts outside the
// VAT return); ClientiFornitoriItalia_Dettaglio, the summary by VAT code
// of each customer and supplier under its heading.
#pragma once

#include "zelapp/reportivaitalia/reportivaitalia.h"

#include <QMap>
#include <QString>

namespace Report {
class TableNode;
}

class ClientiFornitoriItalia_Totali : public ReportIvaItalia
{
public:
    ClientiFornitoriItalia_Totali(ContBase *conta, const DatiContribuente &datiContribuente,
                                  ReportIvaItalia_Parametri &parametri);

    using ReportIvaItalia::AggiornaDati;
    using ReportIvaItalia::Stampa;
    bool Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet, const QMarginsF &margini) override;

    // The totals list of the kind ("C" or "F") into listaRighe.
    void AggiornaDati(QString tipologia);
    void StampaTabella(Report::DocumentNode &document, const QString &tipologia);
    void StampaTabellaClienti(Report::DocumentNode &document);
    void StampaTabellaFornitori(Report::DocumentNode &document);

    // A document level in the totals; nothing sets it.
    bool dettaglioDocumenti = false;
};

class ClientiFornitoriItalia_Dettaglio : public ReportIvaItalia
{
public:
    ClientiFornitoriItalia_Dettaglio(ContBase *conta, const DatiContribuente &datiContribuente,
                                     ReportIvaItalia_Parametri &parametri);

    // The VAT-rate summary of the current tipologia into listaRighe.
    void AggiornaDati() override;
    using ReportIvaItalia::Stampa;
    bool Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet, const QMarginsF &margini) override;

    void StampaTabella(Report::DocumentNode &document);
    void StampaTabellaClienti(Report::DocumentNode &document);
    void StampaTabellaFornitori(Report::DocumentNode &document);
    void StampaRigaApertura(Report::TableNode *table, QString conto);

    // "C" customers, "F" suppliers; empty gathers nothing.
    QString tipologia;
    // Account id -> the account's heading; cleared by every gathering.
    QMap<QString, QString> intestazioni;
};
