/*
 * Connects a report's options, its settings dialog and its printing. ModificaPreferito loads a
 * named composition into parametri, lets the derived class adjust it, runs the installed dialog
 * and stores the result if it was accepted. CreaDocumento then prints through the report object,
 * which refers to that same parametri, so no options need to be passed along. The constructors at
 * the end bind each report to its dialog and identifiers.
 */
#include "zelapp/reportivaitalia/reportivaitalia_creator.h"

#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "system/tipofile.h"
#include "zelapp/accounting/contbase.h"

#include <QStringList>

namespace {
// One pointer serves every creator and is null until SetDialogo runs; setting it again also
// affects creators that already exist.
ReportIvaItalia_Creator::EseguiDialogo g_riDialogo = nullptr;
} // namespace

// parametri gets its defaults here, before the derived class builds its report on it; as a base
// member it is also destroyed after that report.
ReportIvaItalia_Creator::ReportIvaItalia_Creator(ContBase *conta, Dialogo dialogo, const QString &identificativo,
                                                 const QString &classId, const QString &className)
    : conta(conta)
    , dialogo(dialogo)
    , identificativo(identificativo)
    , classId(classId)
    , className(className)
{
}

ReportIvaItalia_Creator::~ReportIvaItalia_Creator() = default;

void ReportIvaItalia_Creator::SetDialogo(EseguiDialogo eseguiDialogo)
{
    g_riDialogo = eseguiDialogo;
}

ReportIvaItalia_Creator::EseguiDialogo ReportIvaItalia_Creator::GetDialogo()
{
    return g_riDialogo;
}

bool ReportIvaItalia_Creator::ModificaParametri(QWidget *)
{
    return false;
}

bool ReportIvaItalia_Creator::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    // Loading writes straight into the record the report refers to, so a print after a cancelled
    // dialog uses what was loaded and edited.
    list.GetParametriPreferito(name, parametri);
    // This must follow the loading, which could otherwise overwrite the adjustment, and precede
    // the dialog, which shows it.
    PreparaDialogo();
    // The null test comes first because the second operand calls through the pointer.
    if (!g_riDialogo || !g_riDialogo(dialogo, conta, parametri, parent))
        return false;
    list.SetParametriPreferito(name, parametri);
    return true;
}

bool ReportIvaItalia_Creator::CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                            const QSizeF &, const QMarginsF &margins)
{
    // Stampa takes references, so both pointers have to be checked before they are dereferenced.
    if (!document || !styleSheet)
        return false;
    return GetReport().Stampa(*document, *styleSheet, margins);
}

ZelCartella *ReportIvaItalia_Creator::CartellaReport() const
{
    // Callers must expect null, which is the answer when there is no accounting.
    return conta ? conta->GetZelCartella() : nullptr;
}

QString ReportIvaItalia_Creator::TitoloReport()
{
    QStringList parti;
    ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
    const QString file = doc ? TipoFile::EstraiFileName(doc->GetNomeFile(), true) : QString();
    // Only non-empty parts are collected, so the blank appears just between two: "azienda" and
    // "Primo trimestre" give "azienda Primo trimestre", while one part alone stands without a
    // blank.
    if (!file.isEmpty())
        parti << file;
    if (!parametri.csDescrizioneParametri.isEmpty())
        parti << parametri.csDescrizioneParametri;
    return parti.join(QLatin1Char(' '));
}

// The last three base arguments are all QString, so the compiler won't notice a swap: identifier,
// class id, class name.
RegistriIvaItalia_Creator::RegistriIvaItalia_Creator(ContBase *conta, const DatiContribuente &datiContribuente)
    : ReportIvaItalia_CreatorDi(conta, datiContribuente, Dialogo::Registri, QStringLiteral("20121112_registriiva"),
                                QStringLiteral("REPORTIVAITALIA_REGISTRIIVA"),
                                QStringLiteral("ReportIvaItalia - Registri Iva"))
{
}

ClientiFornitoriItalia_Totali_Creator::ClientiFornitoriItalia_Totali_Creator(ContBase *conta,
                                                                             const DatiContribuente &datiContribuente)
    : ReportIvaItalia_CreatorDi(conta, datiContribuente, Dialogo::ClientiFornitori,
                                QStringLiteral("20121112_totalicf"), QStringLiteral("REPORTIVAITALIA_TOTALICLIENTIFORNITORI"),
                                QStringLiteral("ReportIvaItalia - Totali clienti fornitori"))
{
}

// The dialog value is what tells this report from the totals one, as the installed function
// receives no other sign of which report is being edited.
ClientiFornitoriItalia_Dettaglio_Creator::ClientiFornitoriItalia_Dettaglio_Creator(
    ContBase *conta, const DatiContribuente &datiContribuente)
    : ReportIvaItalia_CreatorDi(conta, datiContribuente, Dialogo::ClientiFornitoriDettaglio,
                                QStringLiteral("20121112_dettagliocf"),
                                QStringLiteral("REPORTIVAITALIA_DETTAGLIOCLIENTIFORNITORI"),
                                QStringLiteral("ReportIvaItalia - Dettaglio clienti fornitori"))
{
}

Spesometro_Creator::Spesometro_Creator(ContBase *conta, const DatiContribuente &datiContribuente)
    : Spesometro_Creator(conta, datiContribuente, QStringLiteral("20121112_spesometro"),
                         QStringLiteral("REPORTIVAITALIA_SPESOMETRO"), QStringLiteral("ReportIvaItalia - Spesometro"))
{
}

// Lets an edition bring its own identifiers while the dialog and the Spesometro report object stay
// the same.
Spesometro_Creator::Spesometro_Creator(ContBase *conta, const DatiContribuente &datiContribuente,
                                       const QString &identificativo, const QString &classId,
                                       const QString &className)
    : ReportIvaItalia_CreatorDi(conta, datiContribuente, Dialogo::Spesometro, identificativo, classId, className)
{
}

Spesometro2012_Creator::Spesometro2012_Creator(ContBase *conta, const DatiContribuente &datiContribuente)
    : Spesometro_Creator(conta, datiContribuente, QStringLiteral("20130402_spesometro2012"),
                         QStringLiteral("REPORTIVAITALIA_SPESOMETRO2012"),
                         QStringLiteral("ReportIvaItalia - Spesometro 2012"))
{
}

void Spesometro2012_Creator::PreparaDialogo()
{
    // A composition stored with 3000 opens in the dialog at 0, and the value the dialog leaves is
    // the one stored. limiteImportoSenzaFattura keeps what was loaded.
    parametri.limiteImportoConFattura.SetToZero();
}
