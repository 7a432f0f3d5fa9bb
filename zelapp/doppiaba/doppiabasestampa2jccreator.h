// DoppiaBaseStampa2JCCreator: the report creator of the enhanced balance
// sheet per groups of double-entry books. It owns the options record
// (options column 15000) and the statement built on it; a composition is
// loaded with SetParametri, and CreaDocumento computes the statement (once
// in the creator's life, see ReportSezioniDoppiaGruppi), posts its findings
// to the message manager with pop-ups on, and writes it into the document.
// The findings never stop the build. The accounting object is borrowed.
#pragma once

#include "base/document/iparametrieditor.h"

#include <memory>

class ContDoppia;
class ReportBilancioPerGruppi_Parametri;
class ReportSezioniDoppiaGruppi;

class DoppiaBaseStampa2JCCreator : public IReportCreator
{
public:
    explicit DoppiaBaseStampa2JCCreator(ContDoppia *conta);
    ~DoppiaBaseStampa2JCCreator() override;
    DoppiaBaseStampa2JCCreator(const DoppiaBaseStampa2JCCreator &) = delete;
    DoppiaBaseStampa2JCCreator &operator=(const DoppiaBaseStampa2JCCreator &) = delete;

    // These reports are edited through a composition only: no dialog.
    bool ModificaParametri(QWidget *parent) override;
    bool SetParametri(const IPreferiti &list, const QString &name) override;
    ParametriDlgXML *paramDlgXml() override;
    // The page size is not used; margins in points.
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override;
    // The creator keeps no findings of its own: they go to the message
    // manager.
    QStringList GetErrori() override { return m_errori; }
    // The style's orientation; "auto" takes the one the statement proposed.
    Qt::Orientation OrientamentoPagina() override;
    // The file's base name and the composition's description.
    QString TitoloReport() override;

    ReportBilancioPerGruppi_Parametri &Parametri() { return *m_parametri; }
    ReportSezioniDoppiaGruppi &Report() { return *m_report; }

private:
    ContDoppia *m_conta = nullptr;
    std::unique_ptr<ReportBilancioPerGruppi_Parametri> m_parametri;
    std::unique_ptr<ReportSezioniDoppiaGruppi> m_report;
    QStringList m_errori;
};
