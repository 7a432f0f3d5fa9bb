// The report creators of the Italian VAT reports, one per report and
// edition: each owns its options record and its report object (built on
// that record), edits the options only through a named composition in the
// report's settings dialog, names the report after the document and the
// composition, and has the report print into the preview's document. The
// accounting and the taxpayer data are borrowed and must outlive the
// creator. Pages are landscape.
//
// The settings dialogs are windows: the user interface installs at
// start-up the one function that runs them (SetDialogo); without it no
// dialog runs and ModificaPreferito answers false.
#pragma once

#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"
#include "zelapp/reportivaitalia/clientifornitoriitalia.h"
#include "zelapp/reportivaitalia/registriivaitalia.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"
#include "zelapp/reportivaitalia/spesometro.h"

#include <QString>

class ContBase;
class DatiContribuente;
class ZelCartella;

class ReportIvaItalia_Creator : public IReportCreator
{
public:
    // The settings dialog of each report.
    enum class Dialogo { Registri, ClientiFornitori, ClientiFornitoriDettaglio, Spesometro };
    // Runs the dialog modally on the accounting and the options record,
    // whose pages write into it; true when accepted.
    using EseguiDialogo = bool (*)(Dialogo dialogo, ContBase *conta, ReportIvaItalia_Parametri &parametri,
                                   QWidget *parent);

    ~ReportIvaItalia_Creator() override;
    ReportIvaItalia_Creator(const ReportIvaItalia_Creator &) = delete;
    ReportIvaItalia_Creator &operator=(const ReportIvaItalia_Creator &) = delete;

    // Options are edited through compositions only: false, nothing opened.
    bool ModificaParametri(QWidget *parent) override;
    // Loads the named composition (a missing one leaves the options as
    // they are), runs the report's dialog and on acceptance stores the
    // options under the same name. False, nothing stored, on cancel or
    // without dialog; the options keep what was loaded and edited.
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override;
    ParametriDlgXML *paramDlgXml() override { return &parametri; }
    // The report through its printing with the printer margins (points);
    // the page size is not used. False when the report's journal could not
    // be computed or the run was cancelled.
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override;
    Qt::Orientation OrientamentoPagina() override { return Qt::Horizontal; }
    // The document's base name and the composition's description, joined
    // by a blank; either may be missing.
    QString TitoloReport() override;
    ZelCartella *CartellaReport() const override;

    virtual QString GetClassId() const { return classId; }
    virtual QString GetClassName() const { return className; }

    // The report object, which prints with the creator's options.
    virtual ReportIvaItalia &GetReport() = 0;
    ReportIvaItalia_Parametri &Parametri() { return parametri; }
    const QString &GetIdentificativo() const { return identificativo; }

    static void SetDialogo(EseguiDialogo dialogo);
    static EseguiDialogo GetDialogo();

protected:
    ReportIvaItalia_Creator(ContBase *conta, Dialogo dialogo, const QString &identificativo, const QString &classId,
                            const QString &className);

    // Between loading the composition and running the dialog.
    virtual void PreparaDialogo() {}

    ContBase *conta = nullptr;
    ReportIvaItalia_Parametri parametri;

private:
    Dialogo dialogo;
    QString identificativo;
    QString classId;
    QString className;
};

// A creator with its report object, built on the creator's options.
template <class Oggetto>
class ReportIvaItalia_CreatorDi : public ReportIvaItalia_Creator
{
public:
    Oggetto &GetReport() override { return report; }

protected:
    ReportIvaItalia_CreatorDi(ContBase *conta, const DatiContribuente &datiContribuente, Dialogo dialogo,
                              const QString &identificativo, const QString &classId, const QString &className)
        : ReportIvaItalia_Creator(conta, dialogo, identificativo, classId, className)
        , report(conta, datiContribuente, parametri)
    {
    }

private:
    Oggetto report;
};

class RegistriIvaItalia_Creator : public ReportIvaItalia_CreatorDi<RegistriIvaItalia>
{
public:
    RegistriIvaItalia_Creator(ContBase *conta, const DatiContribuente &datiContribuente);
};

class ClientiFornitoriItalia_Totali_Creator : public ReportIvaItalia_CreatorDi<ClientiFornitoriItalia_Totali>
{
public:
    ClientiFornitoriItalia_Totali_Creator(ContBase *conta, const DatiContribuente &datiContribuente);
};

class ClientiFornitoriItalia_Dettaglio_Creator : public ReportIvaItalia_CreatorDi<ClientiFornitoriItalia_Dettaglio>
{
public:
    ClientiFornitoriItalia_Dettaglio_Creator(ContBase *conta, const DatiContribuente &datiContribuente);
};

class Spesometro_Creator : public ReportIvaItalia_CreatorDi<Spesometro>
{
public:
    Spesometro_Creator(ContBase *conta, const DatiContribuente &datiContribuente);

protected:
    Spesometro_Creator(ContBase *conta, const DatiContribuente &datiContribuente, const QString &identificativo,
                       const QString &classId, const QString &className);
};

// The 2012 edition lists every operation with invoice: editing a
// composition clears the invoice limit before the dialog runs.
class Spesometro2012_Creator : public Spesometro_Creator
{
public:
    Spesometro2012_Creator(ContBase *conta, const DatiContribuente &datiContribuente);

protected:
    void PreparaDialogo() override;
};
