// DoppiaBaseStampa2JCCreator: the report creator of the enhanced balance
// sheet per groups of double-entry books. It owns the options record
// (options column 15000) and the statement built on it; a composition is
// loaded with SetParametri, and CreaDocumento computes the statement anew
// from the books (a fresh statement object each build, so that the print
// preview always shows current figures and the options last accepted),
// posts its findings to the message manager with pop-ups on, and writes it
// into the document. The findings never stop the build. The accounting
// object is borrowed.
//
// ModificaPreferito computes the statement so that the options dialog shows
// the current tree of sections and rows; the dialog itself belongs to the
// windows above this layer, which derive and give EseguiDialogo. Here it
// answers false: no dialog, nothing changed.
#pragma once

#include "zelapp/periodseries/reportpergruppicreator.h"

#include <memory>

class ContDoppia;
class IReportItem;
class ReportSezioniDoppiaGruppi;

class DoppiaBaseStampa2JCCreator : public ReportPerGruppiCreator
{
public:
    explicit DoppiaBaseStampa2JCCreator(ContDoppia *conta);
    ~DoppiaBaseStampa2JCCreator() override;
    // Loads the named composition, computes the statement and runs the
    // dialog on it; on OK the options of every row the dialog touched are
    // kept in the record's "customRigaList" (the rows' options column is
    // left empty), the report-wide options are taken from the root, and the
    // record is stored under the name the dialog ends with (the old name is
    // deleted unless it is the default composition). False without books
    // or accounts table, or when the dialog is cancelled (then only the
    // page shown is remembered).
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override;
    // The page size is not used; margins in points.
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override;
    // The creator keeps no findings of its own: they go to the message
    // manager.
    QStringList GetErrori() override { return m_errori; }

    ReportSezioniDoppiaGruppi &Report() { return *m_report; }

protected:
    // Runs the options dialog on the record and the computed tree, with the
    // compositions page on `name`; opens on the list's last page index and
    // stores the page shown there whatever the outcome. On OK sets newName
    // to the composition name the dialog ends with and answers true.
    virtual bool EseguiDialogo(IPreferiti &list, const QString &name, QString &newName, IReportItem *root,
                               QWidget *parent);
    ContDoppia *Conta() const { return m_conta; }

private:
    ContDoppia *m_conta = nullptr;
    std::unique_ptr<ReportSezioniDoppiaGruppi> m_report;
    QStringList m_errori;
};
