// The period dialog of a script's Zelmar.Ui.getPeriod: the period page of
// the report dialogs on a selection record, within the whole period the
// script offers. Dates travel in the stored form "yyyyMMdd".
#pragma once

#include "ui/dialogs/dlgbase.h"

#include <memory>

class DatiSelezionaPeriodo;
class TabSelezionaPeriodo;

namespace ScriptObjects {

class DlgSelectPeriod : public DlgBase
{
    Q_OBJECT
public:
    // The selection starts at selectionStart (start when empty) and ends at
    // selectionEnd (end when empty); selectionChecked tells whether a
    // specific period is chosen.
    DlgSelectPeriod(const QString &start, const QString &end, const QString &selectionStart,
                    const QString &selectionEnd, bool selectionChecked, QWidget *parent = nullptr);
    ~DlgSelectPeriod() override;

    // The chosen period when a specific one is chosen, else the whole one.
    QString startDate() const;
    QString endDate() const;
    bool selectionChecked() const;

    TabSelezionaPeriodo *tab() const { return m_tab; }

public slots:
    void accept() override;

private:
    std::unique_ptr<DatiSelezionaPeriodo> m_selection;
    std::unique_ptr<DatiSelezionaPeriodo> m_limits;
    TabSelezionaPeriodo *m_tab = nullptr;
};

} // namespace ScriptObjects
