// The VAT settlement of RegistriIvaItalia: a summary of the three
// registers, then the settlement of the period's VAT on sales and receipts
// against the deductible VAT on purchases (after the pro-rata), with the
// period's settlement entries (tax variations, credit carried forward,
// offset credit, advance payment) and the interest on what is due.
// Amounts are summed at full precision and rounded only when printed.
#include "zelapp/reportivaitalia/registriivaitalia.h"
#include "zelapp/reportivaitalia/registriivaitalia_comune.h"

#include "base/document/zdtabdati.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "system/cdecimal.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"
#include "system/cstringw.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"

using namespace registriiva;

namespace {

using JB = JournalBase;
using EL = ElencoRegistrazioniIvaItalia;

// The period's VAT by where it goes in the settlement, as posted.
struct Accumulatori
{
    CDecimal vendite;
    CDecimal venditeUe;
    CDecimal venditeDaAcquistiUe;
    CDecimal acquisti;
    CDecimal acquistiUe;
    CDecimal variazioni;
    CDecimal creditoPrecedente;
    CDecimal creditoAnnuale;
    CDecimal creditoCompensato;
    CDecimal acconto;

    // Adds a journal row's posted VAT to the accumulator its VAT group
    // (and, for the settlement entries, its VAT code) names.
    void aggiungi(const QString &gruppo, const QString &codice, const CDecimal &iva)
    {
        if (gruppo.startsWith(QLatin1String("V-IM")) || gruppo.startsWith(QLatin1String("V-ED"))) {
            (gruppo == QLatin1String("V-IM-EU") ? venditeDaAcquistiUe : vendite) += iva;
        } else if (gruppo.startsWith(QLatin1String("V-NI-EU"))) {
            venditeUe += iva;
        } else if (gruppo.startsWith(QLatin1String("C-NVE"))) {
            // These receipts come in through the receipts register's total.
        } else if (gruppo.startsWith(QLatin1String("A-IM"))) {
            (gruppo.contains(QLatin1String("-EU")) ? acquistiUe : acquisti) += iva;
        } else if (gruppo.startsWith(QLatin1Char('L'))) {
            if (codice == QLatin1String("L-RI"))
                variazioni += iva;
            else if (codice == QLatin1String("L-CIA"))
                creditoAnnuale += iva;
            else if (codice == QLatin1String("L-CI"))
                creditoPrecedente += iva;
            else if (codice == QLatin1String("L-CO"))
                creditoCompensato += iva;
            else if (codice == QLatin1String("L-AC"))
                acconto += iva;
        }
    }
};

// The pro-rata as entered, without the trailing zeros the stored six
// decimals add.
QString testoProrata(const CDecimal &prorata)
{
    return QStringLiteral("(Prorata: ") + CStringNumero::ImportoTogliDecimaliZero(prorata.GetAsQString(false), 0)
           + QStringLiteral("%)");
}

} // namespace

bool RegistriIvaItalia::StampaRegistroLiquidazione(Report::DocumentNode &document, bool annuale)
{
    const ZDTabDati *journal = elencoRegistrazioni.GetTabDati();
    if (!journal)
        return false;

    const QString title = GetTitoloRegistro(QLatin1String(REGISTRO_LIQUIDAZIONI), annuale);
    const QString periodo = GetStringaPeriodo();

    // The registers' summary, whose receipts total is the receipts VAT.
    QString totaleCorrispettivi;
    if (elencoRegistrazioni.ContaRighePeriodo(parametri.periodo, QString()) > 0) {
        auto *table = new Report::TableNode(QStringLiteral("tableRegistriLiquidazione"));
        for (int c = 0; c < 5; ++c)
            table->AddColumn(QString());
        rigaIntestazioneTitolo(table, QStringLiteral("thead-row"), 5, title);
        AggiornaDatiRegistro(QLatin1String(REGISTRO_VENDITE));
        if (!listaTotaliAliquote.isEmpty())
            StampaRegistroLiquidazioneParte(table, QLatin1String(REGISTRO_VENDITE));
        AggiornaDatiRegistroCorrispettivi();
        if (!listaTotaliAliquote.isEmpty() || !listaCorrispettiviDaVentilare.isEmpty())
            totaleCorrispettivi = StampaRegistroLiquidazioneParte(table, QLatin1String(REGISTRO_CORRISPETTIVI));
        AggiornaDatiRegistro(QLatin1String(REGISTRO_ACQUISTI));
        if (!listaTotaliAliquote.isEmpty())
            StampaRegistroLiquidazioneParte(table, QLatin1String(REGISTRO_ACQUISTI));
        document.AddChild(table);
        document.AddParagraph(QStringLiteral(" "), QString());
    }

    Accumulatori acc;
    const RigaList &rows = *journal->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        if (!parametri.periodo.DataEntro_Periodo(row.CampoDatiGet(NCD_DATA)))
            continue;
        acc.aggiungi(row.CampoDatiGet(EL::CD_GRIVA), row.CampoDatiGet(JB::JCVatCodWithoutSign),
                     decimale(row.CampoDatiGet(NCD_IVA_IMP_CONTAB)));
    }

    const CDecimal zero;
    const CDecimal meno(QStringLiteral("-1"));
    const CDecimal cento(QStringLiteral("100"));
    const CDecimal ivaCorrispettivi = decimale(totaleCorrispettivi);
    const CDecimal ivaVendite = acc.vendite * meno;
    const CDecimal ivaVenditeUe = acc.venditeUe * meno;
    const CDecimal ivaVenditeDaAcquistiUe = acc.venditeDaAcquistiUe * meno;
    const CDecimal esigibile = ivaVendite + ivaVenditeDaAcquistiUe + ivaCorrispettivi;
    CDecimal detraibile = acc.acquisti + acc.acquistiUe;
    QString prorata;
    if (datiContribuente.liqPercProrata > zero) {
        detraibile = detraibile * datiContribuente.liqPercProrata / cento;
        prorata = testoProrata(datiContribuente.liqPercProrata);
    }
    // The annual settlement starts from the credit of the year before; the
    // periods' own carried credits are already inside the year.
    const CDecimal creditoPrecedente = annuale ? acc.creditoAnnuale : acc.creditoPrecedente;
    const CDecimal percInteressi = datiContribuente.liqPercInteressi;

    auto importo = [this](const CDecimal &value) {
        return conta ? conta->ArrotondaImporto(value) : value.GetAsQString(arrotondamentoValutaBase(conta), false);
    };

    auto *table = new Report::TableNode(QStringLiteral("tableRegistriLiquidazione2"));
    for (int c = 0; c < 3; ++c)
        table->AddColumn(QString());
    rigaIntestazioneTitolo(table, QStringLiteral("thead-row"), 3, title);

    struct Riepilogo
    {
        const char *caption;
        CDecimal value;
    };
    const Riepilogo riepilogo[] = {{"IVA SU VENDITE", ivaVendite},
                                   {"IVA SU VENDITE UE", ivaVenditeUe},
                                   {"IVA VENDITE (DA ACQUISTI UE)", ivaVenditeDaAcquistiUe},
                                   {"IVA SU CORRISPETTIVI", ivaCorrispettivi},
                                   {"IVA DETRAIBILE SU ACQUISTI", acc.acquisti},
                                   {"IVA DETRAIBILE SU ACQUISTI UE", acc.acquistiUe}};
    const int righeRiepilogo = int(sizeof riepilogo / sizeof riepilogo[0]);
    for (int k = 0; k < righeRiepilogo; ++k) {
        const QString rowClass = k == 0 ? QStringLiteral("firstrow")
                                        : (k == righeRiepilogo - 1 ? QStringLiteral("lastrow") : QString());
        Report::TableRowNode *row = table->AddRow(rowClass);
        const QString caption = QLatin1String(riepilogo[k].caption);
        row->AddCell(caption, QStringLiteral("descriptionRight"));
        StampaImporto(*row, CStringW(importo(riepilogo[k].value)))->SetAttrTestNode(caption + periodo);
        row->AddCell(QString());
    }
    for (int k = 0; k < 2; ++k)
        table->AddRow()->AddCell(QStringLiteral(" "), QString(), 3);
    {
        Report::TableRowNode *row = table->AddRow();
        row->AddCell(QString());
        row->AddCell(QStringLiteral("DEBITI"), QStringLiteral("amount titlerowstyle1"));
        row->AddCell(QStringLiteral("CREDITI"), QStringLiteral("amount titlerowstyle1"));
    }

    // One settlement line: the debit and the credit (one of them zero),
    // each cell keyed by the caption (or the key given) and the period.
    auto linea = [&](const QString &caption, const CDecimal &debito, const CDecimal &credito,
                     const QString &chiave = QString(), const QString &chiaveCredito = QString(),
                     const QString &rowClass = QString()) {
        const QString key = chiave.isEmpty() ? caption : chiave;
        Report::TableRowNode *row = table->AddRow(rowClass);
        row->AddCell(caption, QStringLiteral("descriptionRight"));
        StampaImporto(*row, CStringW(importo(debito)))->SetAttrTestNode(key + QStringLiteral(" COLONNA DEBITO") + periodo);
        StampaImporto(*row, CStringW(importo(credito)))
            ->SetAttrTestNode((chiaveCredito.isEmpty() ? key + QStringLiteral(" COLONNA CREDITO") : chiaveCredito)
                              + periodo);
    };
    // A value that is a debit when positive, a credit when negative.
    auto aDebito = [&](const QString &caption, const CDecimal &value, const QString &chiave = QString(),
                       const QString &rowClass = QString()) {
        if (value > zero)
            linea(caption, value, zero, chiave, QString(), rowClass);
        else
            linea(caption, zero, value * meno, chiave, QString(), rowClass);
    };
    // A value that is a credit when positive, a debit when negative.
    auto aCredito = [&](const QString &caption, const CDecimal &value, const QString &chiave = QString(),
                        const QString &chiaveCredito = QString()) {
        if (value > zero)
            linea(caption, zero, value, chiave, chiaveCredito);
        else
            linea(caption, value * meno, zero, chiave, chiaveCredito);
    };

    aDebito(QStringLiteral("IVA ESIGIBILE PER IL PERIODO"), esigibile);
    aCredito(QStringLiteral("IVA CHE SI DETRAE PER IL PERIODO ") + prorata, detraibile,
             QStringLiteral("IVA CHE SI DETRAE PER IL PERIODO"));
    if (detraibile < esigibile)
        linea(QStringLiteral("IVA A DEBITO O A CREDITO PER IL PERIODO"), esigibile - detraibile, zero);
    else
        linea(QStringLiteral("IVA A DEBITO O A CREDITO PER IL PERIODO"), zero, detraibile - esigibile);
    const QString variazioni = QStringLiteral("VARIAZIONI D'IMPOSTA (COMPENSAZIONI/RIMBORSI TRIMESTRALI)");
    aCredito(variazioni, acc.variazioni, QString(), variazioni + QStringLiteral("COLONNA CREDITO"));
    aCredito(QStringLiteral("DEBITO O CREDITO RIPORTATO DAL PERIODO PRECEDENTE"), creditoPrecedente);
    aCredito(QStringLiteral("CREDITO IVA COMPENSABILE DETRATTO NELLA LIQUIDAZ. PERIODICA"), acc.creditoCompensato);
    const CDecimal dovuta = esigibile - detraibile - acc.variazioni - creditoPrecedente - acc.creditoCompensato;
    aDebito(QStringLiteral("IVA DOVUTA O A CREDITO PER IL PERIODO"), dovuta);
    aCredito(QStringLiteral("ACCONTO VERSATO"), acc.acconto);
    const CDecimal base = dovuta - acc.acconto;
    const CDecimal interessi = percInteressi > zero && base > zero ? base * percInteressi / cento : zero;
    linea(QStringLiteral("INTERESSI DOVUTI PER LIQUIDAZIONI TRIMESTRALI"), interessi, zero);
    aDebito(QStringLiteral("IMPORTO DA VERSARE O CREDITO DA RIPORTARE"), dovuta + interessi - acc.acconto, QString(),
            QStringLiteral("total"));

    document.AddChild(table);
    return true;
}

QString RegistriIvaItalia::StampaRegistroLiquidazioneParte(Report::TableNode *table, const QString &registro)
{
    if (!table)
        return QString();
    table->SetAttrTestSection(QStringLiteral("liquidazione") + registro + GetStringaPeriodo());
    QString titolo;
    bool inverti = true;
    const bool vendite = registro == QLatin1String(REGISTRO_VENDITE);
    const bool corrispettivi = registro == QLatin1String(REGISTRO_CORRISPETTIVI);
    const bool acquisti = registro == QLatin1String(REGISTRO_ACQUISTI);
    if (vendite) {
        titolo = QStringLiteral("REGISTRO IVA 1 Vendite");
    } else if (corrispettivi) {
        titolo = QStringLiteral("Registro IVA 2 Corrispettivi");
    } else if (acquisti) {
        titolo = QStringLiteral("Registro IVA 3 Acquisti");
        inverti = false;
    } else {
        return QString();
    }

    // The receipts to ventilate, spread over the rates of the goods bought
    // for resale.
    const CArrotonda r = arrotondamentoValutaBase(conta);
    CStringW daVentilare, imponibileVentilato, ivaVentilata;
    if (corrispettivi) {
        daVentilare = GetTotaleCorrispettiviDaVentilare();
        GetTotaliVentilazione(imponibileVentilato, ivaVentilata);
    }

    {
        Report::TableRowNode *row = table->AddRow();
        row->AddCell(QString(), QStringLiteral("titlerowstyle1"), 5)->AddParagraph(titolo, QString());
        row = table->AddRow();
        row->AddCell(QStringLiteral("COD.IVA"), QStringLiteral("titlerowstyle2 description"));
        row->AddCell(QStringLiteral("IMPONIBILE"), QStringLiteral("titlerowstyle2 amount"));
        row->AddCell(QStringLiteral("IMPOSTA"), QStringLiteral("titlerowstyle2 amount"));
        row->AddCell(acquisti ? QStringLiteral("IMPOSTA INDETRAIBILE") : QString(),
                     QStringLiteral("titlerowstyle2 amount"));
        row->AddCell(QStringLiteral("TOTALE"), QStringLiteral("titlerowstyle2 amount"));
    }

    // The four amounts of a row, the receipts' total with the ventilation
    // added (aggiunte: taxable, VAT, gross).
    auto importi = [&](Report::TableRowNode *row, const TipoRiga &data, const CStringW *aggiunte = nullptr) {
        CStringW imponibile(invertito(data.CampoDatiGet(JB::JCVatTaxableSignPosted), inverti));
        CStringW iva(invertito(data.CampoDatiGet(NCD_IVA_IMP_CONTAB), inverti));
        CStringW lordo(invertito(data.CampoDatiGet(EL::CD_AMOUNTLORDO), inverti));
        if (aggiunte) {
            imponibile.ImportoAddiziona(aggiunte[0], r);
            iva.ImportoAddiziona(aggiunte[1], r);
            lordo.ImportoAddiziona(aggiunte[2], r);
        }
        StampaImporto(*row, imponibile)->SetAttrTestNode(registro + QStringLiteral("CD_MOV_JOURNALVAT_AMOUNT_TAXABLE_SIGN_POSTED"));
        StampaImporto(*row, iva)->SetAttrTestNode(registro + QStringLiteral("CD_MOV_IVA_IMP_CONTAB"));
        StampaImporto(*row, CStringW(acquisti ? data.CampoDatiGet(NCD_IVA_IMPORTO_NONDED) : QString()))
            ->SetAttrTestNode(registro + QStringLiteral("CD_MOV_IVA_IMPORTO_NONDED"));
        StampaImporto(*row, lordo)->SetAttrTestNode(registro + QStringLiteral("COL_AMOUNTLORDO"));
    };
    auto rigaVentilazione = [&](const QString &section) {
        Report::TableRowNode *row = table->AddRow();
        if (!section.isNull())
            row->SetAttrTestSection(section);
        row->AddCell(QStringLiteral("Ventilazione corrispettivi"), QStringLiteral("description"));
        StampaImporto(*row, imponibileVentilato)->SetAttrTestNode(QStringLiteral("VENTILAZIONE CORRISPETTIVI IMPONIBILE"));
        StampaImporto(*row, ivaVentilata)->SetAttrTestNode(QStringLiteral("VENTILAZIONE CORRISPETTIVI IMPOSTA"));
        row->AddCell(QString(), QStringLiteral("amount"));
        StampaImporto(*row, daVentilare)->SetAttrTestNode(QStringLiteral("VENTILAZIONE CORRISPETTIVI TOTALE"));
    };

    // The rates above zero, each with its totals.
    for (qint64 i = 0; i < listaTotaliAliquote.count(); ++i) {
        const TipoRiga &data = listaTotaliAliquote.at(i);
        if (livelloTotale(data) != 2 || CStringConversione::toInt(data.CampoDatiGet(EL::CD_PERCIVAASSOLUTO)) <= 0)
            continue;
        Report::TableRowNode *row = table->AddRow();
        row->SetAttrTestSection(testoIndice(i) + registro);
        row->AddCell(data.CampoDatiGet(JB::JCVatCodDescription), QStringLiteral("description"))
            ->SetAttrTestNode(QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION"));
        importi(row, data);
    }

    QString result;
    if (listaTotaliAliquote.isEmpty()) {
        // Receipts that are all to be ventilated: the ventilation is the
        // whole register.
        if (!corrispettivi || ivaVentilata.isEmpty())
            return QString();
        rigaVentilazione(QString());
        Report::TableRowNode *row = table->AddRow(QStringLiteral("total"));
        row->AddCell(QStringLiteral("TOTALI"), QStringLiteral("description"));
        StampaImporto(*row, imponibileVentilato)
            ->SetAttrTestNode(QStringLiteral("RIGA TOTALE VENTILAZIONE CORRISPETTIVI IMPONIBILE"));
        StampaImporto(*row, ivaVentilata)->SetAttrTestNode(QStringLiteral("RIGA TOTALE VENTILAZIONE CORRISPETTIVI IMPOSTA"));
        row->AddCell(QString(), QStringLiteral("amount"));
        StampaImporto(*row, daVentilare)->SetAttrTestNode(QStringLiteral("RIGA TOTALE VENTILAZIONE CORRISPETTIVI TOTALE"));
        return ivaVentilata;
    }

    // The codes of rate zero (not taxable, exempt), then the register's
    // total.
    for (qint64 i = 0; i < listaTotaliAliquote.count(); ++i) {
        const TipoRiga &data = listaTotaliAliquote.at(i);
        const int livello = livelloTotale(data);
        if (livello == 0 || livello == 2)
            continue;
        if (livello >= 3) {
            if (CStringConversione::toInt(data.CampoDatiGet(EL::CD_PERCIVAASSOLUTO)) != 0)
                continue;
            Report::TableRowNode *row = table->AddRow();
            row->SetAttrTestSection(testoIndice(i));
            row->AddCell(data.CampoDatiGet(JB::JCVatCodDescription), QStringLiteral("description"))
                ->SetAttrTestNode(registro + QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION IMPOSTA"));
            importi(row, data);
            continue;
        }
        CStringW totale(invertito(data.CampoDatiGet(NCD_IVA_IMP_CONTAB), inverti));
        if (corrispettivi) {
            totale.ImportoAddiziona(ivaVentilata, r);
            rigaVentilazione(testoIndice(i));
        }
        result = totale;
        Report::TableRowNode *row = table->AddRow(QStringLiteral("total"));
        row->SetAttrTestSection(testoIndice(i));
        row->AddCell(QStringLiteral("TOTALI"), QStringLiteral("description"));
        const CStringW ventilazione[] = {imponibileVentilato, ivaVentilata, daVentilare};
        importi(row, data, corrispettivi ? ventilazione : nullptr);
    }
    return result;
}
