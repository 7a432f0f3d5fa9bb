// ReportSempliceGruppiCreator: the report creator of the enhanced statement
// with groups of income and expense books and cash books. It owns the
// options record (rows' options in column 15000) and the statement built on
// it; a composition is loaded with SetParametri.
//
// ModificaPreferito computes the statement so that the options dialog shows
// the current trees of accounts and categories; the dialog belongs to the
// windows above this layer, which derive and give EseguiDialogo (here it
// answers false: no dialog, nothing changed). The dialog tells whether the
// computed series are still valid: when only the page, the margins or the
// style changed, the next build prints the statement computed for the
// dialog; otherwise, and at every later build, CreaDocumento computes a
// fresh statement from the books. Findings go to the message manager with
// pop-ups on and never stop the printing. The accounting object is
// borrowed.
#pragma once

#include "zelapp/periodseries/reportpergruppicreator.h"

#include <memory>

class ContCassa;
class ReportSezioniSempliceGruppi;

class ReportSempliceGruppiCreator : public ReportPerGruppiCreator
{
public:
    explicit ReportSempliceGruppiCreator(ContCassa *conta);
    ~ReportSempliceGruppiCreator() override;
    // Loads the named composition, computes the statement and runs the
    // dialog on it. OK: each tree's row options are kept in the record's
    // per-row options (the options column of the period table is left
    // empty), each tree's report-wide options become the record's, and the
    // record is stored under the name the dialog ends with (the old name
    // deleted unless it is the default composition). False without
    // accounting object or when the dialog is cancelled (then only the page
    // shown is remembered).
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override;
    // The page size is not used; margins in points.
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override;

    // The statement last computed (for the dialog or the last build).
    ReportSezioniSempliceGruppi &Report() { return *m_report; }
    // The next build prints the statement already computed.
    bool SerieValide() const { return m_serieValide; }

protected:
    // Runs the options dialog on the record and the computed trees
    // (Report().RootConti(), RootCategorie()) with the compositions page on
    // `name`; opens on the list's last page index and stores the page shown
    // there whatever the outcome. On OK sets newName to the composition name
    // the dialog ends with, serieValide to whether no page changed what the
    // series compute, and answers true.
    virtual bool EseguiDialogo(IPreferiti &list, const QString &name, QString &newName, bool &serieValide,
                               QWidget *parent);
    ContCassa *Conta() const { return m_conta; }

private:
    ContCassa *m_conta = nullptr;
    std::unique_ptr<ReportSezioniSempliceGruppi> m_report;
    bool m_serieValide = false;
};
