// The "Header And Footer" page of the statements per groups: the four
// heading rows, the period line, page numbers, date and cover page of the
// options record. Written back on acceptance only; texts as typed. The
// period data it shows are those of the record, so a change of period on
// another page needs nothing here (AggiornaDatiPeriodo is the hook the
// dialogs connect for it).
#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class ReportBilancioPerGruppi_Parametri;

class TabDoppiabaseStampaPagina : public TabWidgetBase
{
    Q_OBJECT
public:
    explicit TabDoppiabaseStampaPagina(ReportBilancioPerGruppi_Parametri &parametri, QWidget *parent = nullptr);

    QLabel *intest1Label = nullptr;
    QLabel *intest2Label = nullptr;
    QLabel *intest3Label = nullptr;
    QLabel *intest4Label = nullptr;
    QLineEdit *intest1LineEdit = nullptr;
    QLineEdit *intest2LineEdit = nullptr;
    QLineEdit *intest3LineEdit = nullptr;
    QLineEdit *intest4LineEdit = nullptr;
    QCheckBox *headerPeriodCheckBox = nullptr;
    QCheckBox *pageNumberCheckBox = nullptr;
    QCheckBox *dateCheckBox = nullptr;
    QCheckBox *coverPageCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void AggiornaDatiPeriodo() {}

private:
    ReportBilancioPerGruppi_Parametri &m_parametri;
};

// Switches for examining a statement: its working tables and the rows its
// options leave out, and error messages printed into it. No dialog shows
// it; it is kept for the developers' builds. Texts are not translated.
class TabDoppiabaseStampaDevelopers : public TabWidgetBase
{
    Q_OBJECT
public:
    explicit TabDoppiabaseStampaDevelopers(ReportBilancioPerGruppi_Parametri &parametri, QWidget *parent = nullptr);

    QCheckBox *tabJournalCalcCheckBox = nullptr;
    QCheckBox *tabPeriodCheckBox = nullptr;
    QCheckBox *noEsclusioneRigheCheckBox = nullptr;
    QCheckBox *stampaErroriCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    ReportBilancioPerGruppi_Parametri &m_parametri;
};
