// The period page of the report and export dialogs: the whole accounting
// period, or a range of dates chosen by typing them or through a list of
// months, quarters, semesters and the year and a list of years.
//
// PeriodoAdvancedSelector keeps the two date fields in step with the two
// lists. It knows nothing of the record and works only on the four widgets
// it is given; it listens only to notifications that come from the user
// (activated, editing finished), so its own writes never call it back.
// Dates travel in the stored form "yyyyMMdd" and show in the display form
// of the active locale. A start typed after the end pulls the end along,
// and an end before the start pulls the start.
//
// TabSelezionaPeriodo edits a period-selection record in place; the
// accounting period gives the caption of the whole-period choice, the
// default dates and the range of the year list. Defaults put into the
// record when it is shown are taken back when the whole period is kept.
#pragma once

#include "system/cstringw.h"
#include "ui/dialogs/tabwidgetbase.h"
#include "zelapp/periods/datiselezionaperiodo.h"

#include <QObject>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class PeriodoAdvancedSelector : public QObject
{
    Q_OBJECT
public:
    enum { RoleFirstMonth = Qt::UserRole + 1, RoleLastMonth = Qt::UserRole + 2 };

    PeriodoAdvancedSelector(QLineEdit *start, QLineEdit *end, QComboBox *months, QComboBox *years,
                            QObject *parent = nullptr);

    // Writes both dates (an empty first or last takes the date), offers the
    // years from first to last and matches both lists to the dates.
    void SetDates(const CStringW &start, const CStringW &end, CStringW first, CStringW last);
    CStringW GetStartDate() const;
    CStringW GetEndDate() const;
    void SetStartDate(const CStringW &date);
    void SetEndDate(const CStringW &date);
    void SetComboBoxDates(const CStringW &start, const CStringW &end);
    void RiempiYearList(const CStringW &first, const CStringW &last);
    void RiempiMonthsList();

signals:
    void periodoChanged();

public slots:
    void MonthChanged(int index);
    void YearChanged(int index);
    void EndDateChanged();
    void StartDateChanged();

private:
    static CStringW leggiData(const QLineEdit *field);
    void scriviData(QLineEdit *field, const CStringW &date);

    QLineEdit *m_start = nullptr;
    QLineEdit *m_end = nullptr;
    QComboBox *m_months = nullptr;
    QComboBox *m_years = nullptr;
    int m_busy = 0;
};

class TabSelezionaPeriodo : public TabWidgetBase
{
    Q_OBJECT
public:
    TabSelezionaPeriodo(DatiSelezionaPeriodo &periodo, const DatiSelezionaPeriodo &periodoConta,
                        QWidget *parent = nullptr);
    ~TabSelezionaPeriodo() override;

    void SetPeriodoAll(bool all);
    PeriodoAdvancedSelector *selector() const { return m_selector; }

    QRadioButton *periodAllRadioButton = nullptr;
    QRadioButton *periodSelectionRadioButton = nullptr;
    QLabel *label = nullptr;
    QLineEdit *startDateEdit = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *endDateEdit = nullptr;
    QComboBox *monthComboBox = nullptr;
    QComboBox *yearComboBox = nullptr;

signals:
    void periodoChanged();

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void SelectedPeriodoChanged();
    void PeriodAllChanged(bool periodAll);

private:
    DatiSelezionaPeriodo &m_periodo;
    DatiSelezionaPeriodo m_periodoConta;
    DatiSelezionaPeriodo m_snapshot;
    PeriodoAdvancedSelector *m_selector = nullptr;
    bool m_filling = false;
};
