// RegistriIvaItalia: the Italian VAT registers of a period. The sales and
// purchases registers with their protocol numbers, the receipts register
// with the ventilation of receipts over the rates of the goods bought for
// resale, each closed by its totals per VAT rate and per VAT code, and the
// VAT settlement. Each register's lists are refilled right before its
// tables print, so a table always reads the lists of its own register.
#pragma once

#include "zelapp/reportivaitalia/reportivaitalia.h"

#include <QHash>
#include <QStringList>

class CStringW;

namespace Report {
class TableNode;
}

class RegistriIvaItalia : public ReportIvaItalia
{
public:
    RegistriIvaItalia(ContBase *conta, const DatiContribuente &datiContribuente, ReportIvaItalia_Parametri &parametri);

    using ReportIvaItalia::Stampa;
    // The registers of the options' period (the accounting period when none
    // is specified, the options' period put back afterwards).
    bool Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet, const QMarginsF &margini) override;

    // The register codes present in the Italian VAT journal table.
    QStringList GetListaRegistri();
    // The title of a register's table; annuale for the annual settlement.
    QString GetTitoloRegistro(const QString &registro, bool annuale);
    // " (" + the period + ")", appended to titles.
    QString GetStringaPeriodo();
    // listaRighe, listaTotaliAliquote and listaTotaliCodici for the
    // register in the options' period.
    void AggiornaDatiRegistro(const QString &registro);
    void AggiornaDescrizioniTotali();
    // The five lists for the receipts register.
    void AggiornaDatiRegistroCorrispettivi();
    void AggiornaDescrizioniTotaliCorrispettivi();
    // Amount texts, empty when there is none.
    CStringW GetTotaleCorrispettiviDaVentilare();
    CStringW GetTotaleAcquistiPerRivendita();
    // The ventilated taxable amount and VAT of the receipts to ventilate
    // (amount texts, empty for zero), from the lists of the last
    // AggiornaDatiRegistroCorrispettivi.
    void GetTotaliVentilazione(CStringW &imponibile, CStringW &iva);

    bool StampaContenuto(Report::DocumentNode &document);
    bool StampaRegistro(Report::DocumentNode &document, const QString &registro);
    bool StampaRegistroCorrispettivi(Report::DocumentNode &document);
    void StampaTabellaTotaliAliquoteIva(Report::DocumentNode &document, const QString &registro);
    void StampaTabellaTotaliCodiciIva(Report::DocumentNode &document, const QString &registro);
    void StampaTabellaVentilazioneCorrispettivi(Report::DocumentNode &document);
    bool StampaRegistroLiquidazione(Report::DocumentNode &document, bool annuale);
    QString StampaRegistroLiquidazioneParte(Report::TableNode *table, const QString &registro);

    // The rows of the register by VAT rate and code, with totals.
    RigaList listaTotaliAliquote;
    // The rows of the register by VAT code, with totals.
    RigaList listaTotaliCodici;
    // The receipts to ventilate: totals per VAT code and of the register.
    RigaList listaCorrispettiviDaVentilare;
    // The purchases for resale by VAT code, with totals.
    RigaList listaAcquistiPerRivendita;

private:
    void stampaImportiTotali(Report::TableRowNode &row, const TipoRiga &data, bool acquisti);
    // The rows a register's selection reads: while Stampa runs, that
    // register's rows, split from the table once; otherwise the table's.
    const RigaList &righeDaSelezionare(const QString &registro);

    QHash<QString, RigaList> righePerRegistro;
    bool righeDivise = false;
};
