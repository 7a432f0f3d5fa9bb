/*
 * Connects the enhanced statement to the program's report system: it prepares the options, starts
 * the printing and answers the accounting object's requests by report id. One options record is
 * shared by the whole creator; loading a composition, filling in headings and the dialog all
 * change it in place, and the statement reads it through a reference when it prints. The ContCassa
 * methods at the end map an id to its list of compositions or to a new creator and leave ids they
 * don't know to ContBase.
 */
#include "zelapp/zelcassa/reportsemplicecreator.h"

#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "system/cstringw.h"
#include "system/tipofile.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportsemplice.h"
#include "zelapp/zelcassa/reportsempliceopzioni.h"

#include <QCoreApplication>

// The statement keeps a reference to the record, so the record is built first and destroyed last;
// the declaration order of the two members in the class ensures this.
ReportSempliceCreator::ReportSempliceCreator(ContCassa *conta, ZelCartella *document)
    : m_conta(conta)
    , m_cartella(document)
    , m_opzioni(new ReportSempliceOpzioni(document))
    , m_report(new ReportSemplice(conta, *m_opzioni))
{
}

// Defined here because the header only forward-declares the two owned types, and unique_ptr needs
// them complete to delete them.
ReportSempliceCreator::~ReportSempliceCreator() = default;

bool ReportSempliceCreator::ModificaParametri(QWidget *)
{
    return false;
}

bool ReportSempliceCreator::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    if (!m_conta)
        return false;
    // Loading comes before the test, so headings saved in the composition win and only an empty
    // first row triggers the defaults.
    list.GetParametriPreferito(name, *m_opzioni);
    if (m_opzioni->csIntestazione1.isEmpty())
        PreparaOpzioni();
    return EseguiDialogo(list, name, parent);
}

bool ReportSempliceCreator::EseguiDialogo(IPreferiti &, QString &, QWidget *)
{
    return false;
}

// Needs a valid m_conta, which ModificaPreferito checks before calling; the document may be null,
// and then the two headings stay as they are.
void ReportSempliceCreator::PreparaOpzioni()
{
    ReportSempliceOpzioni &o = *m_opzioni;
    if (m_cartella) {
        o.csIntestazione1 = m_cartella->GetDatiBase().intestazione1;
        o.csIntestazione2 = m_cartella->GetDatiBase().intestazione2;
    }
    const CStringW opening = m_conta->GetDatiBaseConta().DataInizio;
    // Converted on a copy, because the year is read below from the stored form of opening.
    CStringW text = opening;
    text.ConvSNumToIntDate_YearThousand();
    o.csInt_Conti_Importo1 = text.toString();
    text = m_conta->GetDatiBaseConta().DataFine;
    text.ConvSNumToIntDate_YearThousand();
    o.csInt_Conti_Importo2 = text.toString();
    // A stored date starts with its four-digit year; no year, no header.
    bool ok = false;
    const int year = opening.toString().left(4).toInt(&ok);
    // An opening of 20240101 gives 2023. The length test rejects a short text such as 202, which
    // would convert to a number without being a full year.
    o.csInt_Cat_Prec = ok && opening.toString().size() >= 4 ? QString::number(year - 1) : QString();
}

bool ReportSempliceCreator::SetParametri(const IPreferiti &list, const QString &name)
{
    return IReportCreator::SetParametri(list, name);
}

ParametriDlgXML *ReportSempliceCreator::paramDlgXml()
{
    return m_opzioni.get();
}

bool ReportSempliceCreator::CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                          const QSizeF &, const QMarginsF &margins)
{
    // Stricter than Stampa, which accepts either one missing: here nothing is computed unless both
    // are given.
    if (!document || !styleSheet)
        return false;
    return m_report->Stampa(document, styleSheet, margins);
}

ZelCartella *ReportSempliceCreator::CartellaReport() const
{
    return m_cartella;
}

QString ReportSempliceCreator::TitoloReport()
{
    // Empty parts are left out, so the title has no stray space.
    QStringList parti;
    const QString file = m_cartella ? TipoFile::EstraiFileName(m_cartella->GetNomeFile(), true) : QString();
    if (!file.isEmpty())
        parti << file;
    if (!m_opzioni->csDescrizioneParametri.isEmpty())
        parti << m_opzioni->csDescrizioneParametri;
    return parti.join(QLatin1Char(' '));
}

// ---- The statement's compositions and creator on the accounting object

IPreferiti ContCassa::EnhancedReport_Preferiti() const
{
    return IPreferiti(m_cartella, QStringLiteral("ReportEnhancedSemplice"),
                      QCoreApplication::translate("ContCassa", "Enhanced Report"));
}

IPreferiti ContCassa::EnhancedReportGruppi_Preferiti() const
{
    return IPreferiti(m_cartella, QStringLiteral("ReportEnhancedSempliceGruppiJC"),
                      QCoreApplication::translate("ContCassa", "Enhanced Report with groups"));
}

IPreferiti ContCassa::PreferitiGetParam(const QString &id)
{
    // The ids must stay equal to those given to the lists above.
    if (id == QLatin1String("ReportEnhancedSemplice"))
        return EnhancedReport_Preferiti();
    if (id == QLatin1String("ReportEnhancedSempliceGruppiJC"))
        return EnhancedReportGruppi_Preferiti();
    return ContBase::PreferitiGetParam(id);
}

IReportCreator *ContCassa::CreaReportCreator(const QString &id)
{
    if (id == QLatin1String("ReportEnhancedSemplice"))
        return new ReportSempliceCreator(this, m_cartella);
    return ContBase::CreaReportCreator(id);
}
