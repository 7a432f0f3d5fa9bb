/*
 * Lets the user choose a report period and keeps the period record, two date fields and two lists
 * in agreement. PeriodoAdvancedSelector reacts to typed dates and list choices, rewrites the
 * fields, rematches the lists and emits periodoChanged. TabSelezionaPeriodo answers by copying the
 * fields into the record and passing the signal on. Dates are compared and stored as yyyyMMdd text
 * and converted only when a field is read or written. On each fill the page takes a snapshot of
 * the record before adding default dates, so that choosing the whole period can restore it.
 */
#include "ui/reportpages/tabselezionaperiodo.h"

#include "system/cdate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// The year of a stored date; 0 for an empty or malformed one.
int tspAnno(const QString &date)
{
    // Looks only at the length and the first four characters, so "20230115" gives 2023; month and
    // day are left to tspDataValida.
    if (date.size() != 8)
        return 0;
    bool ok = false;
    const int year = date.leftRef(4).toInt(&ok);
    return ok ? year : 0;
}

bool tspOttoCifre(const QString &date)
{
    // Tests the shape alone: "20231399" passes here although it is no date.
    if (date.size() != 8)
        return false;
    for (QChar c : date)
        if (!c.isDigit())
            return false;
    return true;
}

bool tspDataValida(const QString &date)
{
    // The digit test comes first, so the three conversions to numbers cannot fail.
    return tspOttoCifre(date)
        && CDate::TestaData(date.leftRef(4).toInt(), date.midRef(4, 2).toInt(), date.midRef(6, 2).toInt());
}

// An empty text is lower than any other.
bool tspMaggiore(const QString &a, const QString &b)
{
    // Text order equals date order because the stored form has fixed width and starts with the
    // year: "20231231" is lower than "20240101".
    return QString::compare(a, b) > 0;
}

} // namespace

// ---- PeriodoAdvancedSelector -------------------------------------------------

PeriodoAdvancedSelector::PeriodoAdvancedSelector(QLineEdit *start, QLineEdit *end, QComboBox *months,
                                                 QComboBox *years, QObject *parent)
    : QObject(parent)
    , m_start(start)
    , m_end(end)
    , m_months(months)
    , m_years(years)
{
    RiempiMonthsList();
    // With two empty dates the list holds the blank row and the current year, until SetDates gives
    // it a real range.
    RiempiYearList(CStringW(), CStringW());
    connect(m_months, QOverload<int>::of(&QComboBox::activated), this, &PeriodoAdvancedSelector::MonthChanged);
    connect(m_years, QOverload<int>::of(&QComboBox::activated), this, &PeriodoAdvancedSelector::YearChanged);
    connect(m_end, &QLineEdit::editingFinished, this, &PeriodoAdvancedSelector::EndDateChanged);
    connect(m_start, &QLineEdit::editingFinished, this, &PeriodoAdvancedSelector::StartDateChanged);
}

void PeriodoAdvancedSelector::RiempiMonthsList()
{
    if (m_busy)
        return;
    ++m_busy;
    auto *model = new QStandardItemModel(m_months);
    // Each row carries its first and last month, and both MonthChanged and SetComboBoxDates work
    // from these numbers, not from the text or the row position. A zero marks the blank row and
    // the separators, which cannot be chosen.
    auto add = [model](const QString &text, int first, int last) {
        auto *item = new QStandardItem(text);
        item->setData(first, RoleFirstMonth);
        item->setData(last, RoleLastMonth);
        if (first == 0)
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        model->appendRow(item);
    };
    const QString separator = QStringLiteral("----");
    add(QString(), 0, 0);
    for (int m = 1; m <= 12; ++m)
        add(CDate::NomeMese(m), m, m);
    add(separator, 0, 0);
    for (int q = 1; q <= 4; ++q)
        add(CDate::NomeTrimestre(q), q * 3 - 2, q * 3);
    add(separator, 0, 0);
    add(CDate::NomeSemestre(1), 1, 6);
    add(CDate::NomeSemestre(2), 7, 12);
    add(separator, 0, 0);
    add(CDate::NomeAnno(), 1, 12);
    // The combo box deletes the model it owned.
    m_months->setModel(model);
    --m_busy;
}

void PeriodoAdvancedSelector::RiempiYearList(const CStringW &first, const CStringW &last)
{
    if (m_busy)
        return;
    ++m_busy;
    const QString f = first;
    const QString l = last;
    // An empty or misshapen first date means the current year. Eight digits that form no valid
    // date leave 0 here, which is replaced by the last year further down.
    int firstYear = 0;
    if (f.isEmpty() || !tspOttoCifre(f))
        firstYear = CDate::AnnoOggi();
    else if (tspDataValida(f))
        firstYear = tspAnno(f);
    int lastYear = CDate::AnnoOggi();
    if (tspDataValida(l) && tspAnno(l) >= 1)
        lastYear = tspAnno(l);
    if (firstYear < 1)
        firstYear = lastYear;
    auto *model = new QStandardItemModel(m_years);
    auto *empty = new QStandardItem(QString());
    empty->setFlags(empty->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    model->appendRow(empty);
    // From 2021 to 2023 the list offers three years. If the first year is later than the last, say
    // 2025 and 2023, the loop adds 2025 alone and stops.
    const int to = qMax(firstYear, lastYear);
    for (int y = firstYear; y <= to; ++y) {
        model->appendRow(new QStandardItem(QString::number(y)));
        if (firstYear > lastYear)
            break;
    }
    // The combo box deletes the model it owned.
    m_years->setModel(model);
    --m_busy;
}

CStringW PeriodoAdvancedSelector::leggiData(const QLineEdit *field)
{
    // Empty and unreadable text both come back as an empty date, so callers cannot tell them
    // apart.
    CStringW date(field->text().trimmed());
    if (date.isEmpty())
        return CStringW();
    if (!date.ConvIntDateToSNum())
        return CStringW();
    return date;
}

void PeriodoAdvancedSelector::scriviData(QLineEdit *field, const CStringW &date)
{
    // m_busy is a counter because the calls nest: StartDateChanged raises it to 1 and this method
    // to 2, and the guard must hold until the outer call ends. The date slots and the two
    // list-filling methods return at once while it is above zero.
    ++m_busy;
    CStringW shown = date;
    if (!shown.isEmpty())
        shown.ConvSNumToIntDate();
    field->setText(shown);
    --m_busy;
}

CStringW PeriodoAdvancedSelector::GetStartDate() const
{
    return leggiData(m_start);
}

CStringW PeriodoAdvancedSelector::GetEndDate() const
{
    return leggiData(m_end);
}

void PeriodoAdvancedSelector::SetStartDate(const CStringW &date)
{
    scriviData(m_start, date);
}

void PeriodoAdvancedSelector::SetEndDate(const CStringW &date)
{
    scriviData(m_end, date);
}

void PeriodoAdvancedSelector::SetDates(const CStringW &start, const CStringW &end, CStringW first, CStringW last)
{
    // Done before the fields are written, so that the year list has a range even if the caller
    // knows no wider period.
    if (first.isEmpty())
        first = start;
    if (last.isEmpty())
        last = end;
    SetStartDate(start);
    SetEndDate(end);
    // The years must be in place before the lists are matched, since SetComboBoxDates looks the
    // year up in them and a new model resets the current row. The dates are then read back from
    // the fields, so the lists match what is shown.
    RiempiYearList(first, last);
    SetComboBoxDates(GetStartDate(), GetEndDate());
}

void PeriodoAdvancedSelector::SetComboBoxDates(const CStringW &startDate, const CStringW &endDate)
{
    ++m_busy;
    // Both lists start from the blank row, which stays current when the dates fit no entry.
    m_months->setCurrentIndex(0);
    m_years->setCurrentIndex(0);
    const QString start = startDate;
    const QString end = endDate;
    const int year = tspAnno(start);
    // Dates from 20230401 to 20230630 start on a first day and end on a last day, so they select
    // the second quarter and 2023. From 20230115 to 20230131 only the year is selected, and dates
    // in two different years leave both lists blank.
    if (year == tspAnno(end)) {
        if (tspDataValida(start) && tspDataValida(end) && start.midRef(6, 2).toInt() == 1) {
            const int startMonth = start.midRef(4, 2).toInt();
            const int endMonth = end.midRef(4, 2).toInt();
            if (end.midRef(6, 2).toInt() == CDate::GetUltimoGiornoMese(year, endMonth)) {
                for (int row = 0; row < m_months->count(); ++row) {
                    if (m_months->itemData(row, RoleFirstMonth).toInt() == startMonth
                        && m_months->itemData(row, RoleLastMonth).toInt() == endMonth) {
                        m_months->setCurrentIndex(row);
                        break;
                    }
                }
            }
        }
        // Two empty dates also get here, both with year 0; "0" is not in the list, so the blank
        // row stays.
        const int row = m_years->findText(QString::number(year));
        m_years->setCurrentIndex(row > 0 ? row : 0);
    }
    --m_busy;
}

void PeriodoAdvancedSelector::StartDateChanged()
{
    if (m_busy)
        return;
    ++m_busy;
    // An emptied field is left empty and the end date is not touched.
    if (!m_start->text().isEmpty()) {
        const CStringW s = GetStartDate();
        // An empty end counts as lower, so typing a start of 10 May 2023 with no end sets the end
        // to the same day.
        if (tspMaggiore(s, GetEndDate()))
            scriviData(m_end, s);
        // Writes the date back in the display form; text that could not be read is cleared.
        scriviData(m_start, s);
    }
    SetComboBoxDates(GetStartDate(), GetEndDate());
    // Released before the signal, so that a listener may call SetDates and still have the year
    // list refilled.
    --m_busy;
    emit periodoChanged();
}

void PeriodoAdvancedSelector::EndDateChanged()
{
    if (m_busy)
        return;
    ++m_busy;
    if (!m_end->text().isEmpty()) {
        const CStringW e = GetEndDate();
        // With a start of 20230510, an end typed as 20230301 moves the start to 20230301.
        if (tspMaggiore(GetStartDate(), e))
            scriviData(m_start, e);
        scriviData(m_end, e);
    }
    SetComboBoxDates(GetStartDate(), GetEndDate());
    --m_busy;
    emit periodoChanged();
}

void PeriodoAdvancedSelector::MonthChanged(int index)
{
    const int firstMonth = m_months->itemData(index, RoleFirstMonth).toInt();
    if (firstMonth == 0)
        return;
    const int lastMonth = m_months->itemData(index, RoleLastMonth).toInt();
    bool ok = false;
    int year = m_years->currentText().toInt(&ok);
    // With the year list blank, the last year offered is taken: choosing the first quarter in a
    // list from 2021 to 2023 gives 20230101 to 20230331.
    if (!ok || year < 1) {
        if (m_years->count() > 1)
            year = m_years->itemText(m_years->count() - 1).toInt();
        else
            year = CDate::AnnoOggi();
    }
    const CStringW start(CDate::CreaData(year, firstMonth, 1));
    const CStringW end(CDate::CreaData(year, lastMonth, CDate::GetUltimoGiornoMese(year, lastMonth)));
    SetStartDate(start);
    SetEndDate(end);
    SetComboBoxDates(start, end);
    emit periodoChanged();
}

void PeriodoAdvancedSelector::YearChanged(int index)
{
    // The blank row converts to 0 and is ignored.
    const int year = m_years->itemText(index).toInt();
    if (year < 1)
        return;
    CStringW start;
    CStringW end;
    // With no month entry selected, the year stands for the whole of it, 1 January to 31 December,
    // and replaces the dates in the fields.
    if (m_months->currentIndex() <= 0) {
        start = CDate::CreaData(year, 1, 1);
        end = CDate::CreaData(year, 12, 31);
    } else {
        // A day the month lacks in the new year (29 February) becomes the
        // month's last day.
        auto moved = [year](const CStringW &date) {
            const QString d = date;
            if (!tspDataValida(d))
                return CStringW();
            const int month = d.midRef(4, 2).toInt();
            // Moving 20240229 to 2023 gives the smaller of 29 and 28, hence 20230228.
            const int day = qMin(d.midRef(6, 2).toInt(), CDate::GetUltimoGiornoMese(year, month));
            return CStringW(CDate::CreaData(year, month, day));
        };
        start = moved(GetStartDate());
        end = moved(GetEndDate());
    }
    SetStartDate(start);
    SetEndDate(end);
    SetComboBoxDates(start, end);
    emit periodoChanged();
}

// ---- TabSelezionaPeriodo -----------------------------------------------------

TabSelezionaPeriodo::TabSelezionaPeriodo(DatiSelezionaPeriodo &periodo, const DatiSelezionaPeriodo &periodoConta,
                                         QWidget *parent)
    : TabWidgetBase(parent)
    , m_periodo(periodo)
    , m_periodoConta(periodoConta)
{
    setWindowTitle(tr("Period"));
    resize(391, 218);
    auto *layout = new QVBoxLayout(this);
    periodAllRadioButton = new QRadioButton(tr("All"), this);
    periodAllRadioButton->setObjectName(QStringLiteral("periodAllRadioButton"));
    periodAllRadioButton->setChecked(true);
    periodSelectionRadioButton = new QRadioButton(tr("Period selected"), this);
    periodSelectionRadioButton->setObjectName(QStringLiteral("periodSelectionRadioButton"));
    layout->addWidget(periodAllRadioButton);
    layout->addWidget(periodSelectionRadioButton);
    auto *indent = new QHBoxLayout;
    indent->addSpacing(20);
    auto *grid = new QGridLayout;
    label = new QLabel(tr("Start date (inclusive)"), this);
    label->setObjectName(QStringLiteral("label"));
    startDateEdit = new QLineEdit(this);
    startDateEdit->setObjectName(QStringLiteral("startDateEdit"));
    label_2 = new QLabel(tr("End date (inclusive)"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    endDateEdit = new QLineEdit(this);
    endDateEdit->setObjectName(QStringLiteral("endDateEdit"));
    label->setBuddy(startDateEdit);
    label_2->setBuddy(endDateEdit);
    monthComboBox = new QComboBox(this);
    monthComboBox->setObjectName(QStringLiteral("monthComboBox"));
    yearComboBox = new QComboBox(this);
    yearComboBox->setObjectName(QStringLiteral("yearComboBox"));
    monthComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    yearComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *lists = new QHBoxLayout;
    lists->addWidget(monthComboBox, 200);
    lists->addWidget(yearComboBox, 100);
    grid->addWidget(label, 0, 0);
    grid->addWidget(startDateEdit, 0, 1);
    grid->addWidget(label_2, 1, 0);
    grid->addWidget(endDateEdit, 1, 1);
    grid->addLayout(lists, 2, 1);
    indent->addLayout(grid);
    layout->addLayout(indent);
    layout->addStretch();
    setTabOrder(periodAllRadioButton, periodSelectionRadioButton);
    setTabOrder(periodSelectionRadioButton, startDateEdit);
    setTabOrder(startDateEdit, endDateEdit);
    setTabOrder(endDateEdit, monthComboBox);
    setTabOrder(monthComboBox, yearComboBox);

    // Needs the four widgets to exist, and must itself exist before AggiornaDatiDialog, which
    // hands it the dates.
    m_selector = new PeriodoAdvancedSelector(startDateEdit, endDateEdit, monthComboBox, yearComboBox, this);
    connect(m_selector, &PeriodoAdvancedSelector::periodoChanged, this, &TabSelezionaPeriodo::SelectedPeriodoChanged);
    AggiornaDatiDialog();
    // Connected after the first fill; later fills are kept out of the slot by m_filling.
    connect(periodAllRadioButton, &QRadioButton::toggled, this, &TabSelezionaPeriodo::PeriodAllChanged);
}

TabSelezionaPeriodo::~TabSelezionaPeriodo() = default;

// Checking one radio button unchecks the other, as they share a parent. Outside a fill, a real
// change runs PeriodAllChanged, which calls this method again; the second setChecked changes
// nothing, so the recursion ends there.
void TabSelezionaPeriodo::SetPeriodoAll(bool all)
{
    if (all)
        periodAllRadioButton->setChecked(true);
    else
        periodSelectionRadioButton->setChecked(true);
    // The casts give the braced list a single element type, which the loop needs.
    for (QWidget *w : {static_cast<QWidget *>(startDateEdit), static_cast<QWidget *>(endDateEdit),
                       static_cast<QWidget *>(monthComboBox), static_cast<QWidget *>(yearComboBox)})
        w->setEnabled(!all);
}

void TabSelezionaPeriodo::AggiornaDatiDialog()
{
    // Without this flag, switching the radio button below would run LeggiDatiDialog and overwrite
    // the record's dates from fields that SetDates has not filled yet.
    m_filling = true;
    // Taken before the defaults go in, so it still holds the dates as the caller left them, empty
    // ones included.
    m_snapshot = m_periodo;
    // Each date is defaulted on its own, so a record with only a start keeps it and gains an end.
    if (m_periodo.csPeriodo_DataInizio.isEmpty())
        m_periodo.csPeriodo_DataInizio = m_periodoConta.csPeriodo_DataInizio;
    if (m_periodo.csPeriodo_DataFine.isEmpty())
        m_periodo.csPeriodo_DataFine = m_periodoConta.csPeriodo_DataFine;
    periodAllRadioButton->setText(tr("&All %1").arg(m_periodoConta.CreaString_Periodo(), 0, QLatin1Char(' ')));
    SetPeriodoAll(!m_periodo.periodoSpecificato);
    m_selector->SetDates(m_periodo.csPeriodo_DataInizio, m_periodo.csPeriodo_DataFine,
                         m_periodoConta.csPeriodo_DataInizio, m_periodoConta.csPeriodo_DataFine);
    m_filling = false;
}

bool TabSelezionaPeriodo::LeggiDatiDialog()
{
    m_periodo.periodoSpecificato = periodSelectionRadioButton->isChecked();
    // If the record came with an empty start and the page showed 20230101 as default, keeping the
    // whole period makes the start empty again.
    if (!m_periodo.periodoSpecificato) {
        m_periodo.csPeriodo_DataInizio = m_snapshot.csPeriodo_DataInizio;
        m_periodo.csPeriodo_DataFine = m_snapshot.csPeriodo_DataFine;
    } else {
        // An empty field yields an empty date in the record; no check refuses it.
        m_periodo.csPeriodo_DataInizio = m_selector->GetStartDate();
        m_periodo.csPeriodo_DataFine = m_selector->GetEndDate();
    }
    return true;
}

void TabSelezionaPeriodo::PeriodAllChanged(bool periodAll)
{
    if (m_filling)
        return;
    // Going to the whole period only disables the fields, so the dates in them are still there
    // when the user switches back.
    SetPeriodoAll(periodAll);
    LeggiDatiDialog();
    emit periodoChanged();
}

void TabSelezionaPeriodo::SelectedPeriodoChanged()
{
    // The record is updated before the signal, so listeners already find the new period in it.
    LeggiDatiDialog();
    emit periodoChanged();
}
