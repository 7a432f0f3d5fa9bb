/*
 * Wraps the period page in a dialog with OK and Cancel. Two records carry the data: m_limits holds
 * the whole period offered and stays unchanged here, while m_selection starts from the caller's
 * values and is edited by the page. The getters read whichever record applies.
 */
#include "ui/filtri/dlgselectperiod.h"

#include "ui/reportpages/tabselezionaperiodo.h"
#include "zelapp/periods/datiselezionaperiodo.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace ScriptObjects {

DlgSelectPeriod::DlgSelectPeriod(const QString &start, const QString &end, const QString &selectionStart,
                                 const QString &selectionEnd, bool selectionChecked, QWidget *parent)
    : DlgBase(parent)
    , m_selection(new DatiSelezionaPeriodo)
    , m_limits(new DatiSelezionaPeriodo)
{
    m_limits->csPeriodo_DataInizio = start;
    m_limits->csPeriodo_DataFine = end;
    m_limits->periodoSpecificato = true;
    // Each end falls back on its own. With start "20240101", end "20241231", an empty
    // selectionStart and selectionEnd "20240331", the selection runs from 20240101 to 20240331.
    m_selection->csPeriodo_DataInizio = selectionStart.isEmpty() ? start : selectionStart;
    m_selection->csPeriodo_DataFine = selectionEnd.isEmpty() ? end : selectionEnd;
    m_selection->periodoSpecificato = selectionChecked;

    // The page writes the user's choice back into the selection at every
    // change.
    m_tab = new TabSelezionaPeriodo(*m_selection, *m_limits, this);
    setWindowTitle(m_tab->windowTitle());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tab);
    auto *row = new QHBoxLayout;
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    row->addWidget(buttons);
    layout->addLayout(row);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgSelectPeriod::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgSelectPeriod::reject);
    resize(400, 250);
}

// Defined here, where DatiSelezionaPeriodo is a complete type, as the two unique_ptr members need.
DlgSelectPeriod::~DlgSelectPeriod() = default;

// The page must be read before the base class closes the dialog, so that the getters see the final
// dates.
void DlgSelectPeriod::accept()
{
    // A date still being typed counts as well.
    m_tab->LeggiDatiDialog();
    DlgBase::accept();
}

QString DlgSelectPeriod::startDate() const
{
    // With no specific period chosen the dates in m_selection are passed over, even if the page
    // still holds some, and the limits are given.
    return m_selection->periodoSpecificato ? m_selection->csPeriodo_DataInizio.toString()
                                           : m_limits->csPeriodo_DataInizio.toString();
}

QString DlgSelectPeriod::endDate() const
{
    return m_selection->periodoSpecificato ? m_selection->csPeriodo_DataFine.toString()
                                           : m_limits->csPeriodo_DataFine.toString();
}

bool DlgSelectPeriod::selectionChecked() const
{
    return m_selection->periodoSpecificato;
}

} // namespace ScriptObjects
