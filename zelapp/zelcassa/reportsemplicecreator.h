// ReportSempliceCreator: the report creator of the enhanced statement of
// income and expense books and cash books. It owns the options record and
// the statement built on it, so the statement always prints the options as
// they are when printing; a composition is loaded with SetParametri. The
// accounting object and the document are borrowed. The page is always
// portrait.
#pragma once

#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"

#include <memory>

class ContCassa;
class ReportSemplice;
class ReportSempliceOpzioni;
class ZelCartella;

class ReportSempliceCreator : public IReportCreator
{
public:
    ReportSempliceCreator(ContCassa *conta, ZelCartella *document);
    ~ReportSempliceCreator() override;
    ReportSempliceCreator(const ReportSempliceCreator &) = delete;
    ReportSempliceCreator &operator=(const ReportSempliceCreator &) = delete;

    // Edited through a composition only: no dialog here.
    bool ModificaParametri(QWidget *parent) override;
    // Loads the named composition; on the first set-up (page header row 1
    // empty) fills the headers from the document: its two headings, the
    // opening and closing dates with four-digit years, the year before the
    // opening as previous year. Then runs the options dialog (EseguiDialogo).
    // False without accounting object or when the dialog is cancelled.
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override;
    bool SetParametri(const IPreferiti &list, const QString &name) override;
    ParametriDlgXML *paramDlgXml() override;
    // Computes and prints; false when the user declined at the difference
    // question. The page size is not used; margins in points.
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override;
    Qt::Orientation OrientamentoPagina() override { return Qt::Vertical; }
    // The file's base name and the composition's description.
    QString TitoloReport() override;
    ZelCartella *CartellaReport() const override;

    ReportSempliceOpzioni &Opzioni() { return *m_opzioni; }
    ReportSemplice &Report() { return *m_report; }

protected:
    // Runs the options dialog on the record with the compositions page on
    // `name` and stores the record as a composition on OK (the windows
    // above this layer give it). Here: no dialog, false.
    virtual bool EseguiDialogo(IPreferiti &list, QString &name, QWidget *parent);
    // The first set-up of the headers, from the document and the period.
    void PreparaOpzioni();
    ContCassa *Conta() const { return m_conta; }

private:
    ContCassa *m_conta = nullptr;
    ZelCartella *m_cartella = nullptr;
    std::unique_ptr<ReportSempliceOpzioni> m_opzioni;
    std::unique_ptr<ReportSemplice> m_report;
};
