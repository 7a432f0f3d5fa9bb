// The report creator of the enhanced balance sheet by class: it owns the
// options record and the statement computed from it, builds the statement
// into a report document whenever the print preview lays it out again, and
// opens the options dialog on a composition.
//
// Every build recomputes the statement from the accounting's current data.
// Errors found while computing do not stop the build: they are posted to
// the message manager with its pop-up on, and the pages are still written.
#pragma once

#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"

#include <memory>

class ContDoppia;
class ReportBilancio;
class ReportBilancioOpzioni;
class ZelCartella;

class DoppiaBaseStampaCreator : public IReportCreator
{
public:
    DoppiaBaseStampaCreator(ContDoppia *conta, ZelCartella *document);
    ~DoppiaBaseStampaCreator() override;

    // These statements are edited only through a composition.
    bool ModificaParametri(QWidget *parent) override;
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override;
    ParametriDlgXML *paramDlgXml() override;
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override;
    QStringList GetErrori() override { return QStringList(); }
    // Always portrait.
    Qt::Orientation OrientamentoPagina() override { return Qt::Vertical; }
    // The file's base name and the composition's description, joined by
    // one blank; either left out when empty.
    QString TitoloReport() override;
    ZelCartella *CartellaReport() const override;

    ReportBilancioOpzioni &Opzioni() { return *m_opzioni; }
    ReportBilancio &Report() { return *m_report; }

protected:
    // Runs the options dialog already holding its compositions page; the
    // tests replace it. True on OK.
    virtual bool EseguiDialogo(IPreferiti &list, QString &name, QWidget *parent);
    // Puts the stored texts and options of the statement, or the column
    // headings made from the accounting period, into the record.
    void PreparaOpzioni();

    ContDoppia *m_conta = nullptr;
    ZelCartella *m_cartella = nullptr;
    std::unique_ptr<ReportBilancioOpzioni> m_opzioni;
    std::unique_ptr<ReportBilancio> m_report;
};
