/*
 * Holds two independent pages that edit different fields of the same kind of parameter record, one
 * for the header, footer and cover page of the print, the other for diagnostic output. Both follow
 * one pattern: the constructor builds the widgets and fills them with AggiornaDatiDialog(), and
 * LeggiDatiDialog() copies them all back. No widget signal is connected here, so what the user
 * enters stays in the widgets until LeggiDatiDialog() is called, and a call of
 * AggiornaDatiDialog() before that replaces it with the values of the record.
 */
#include "ui/reportpages/tabdoppiabasestampapagina.h"

#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The record is kept by reference and written later, so it must outlive the page.
TabDoppiabaseStampaPagina::TabDoppiabaseStampaPagina(ReportBilancioPerGruppi_Parametri &parametri, QWidget *parent)
    : TabWidgetBase(parent)
    , m_parametri(parametri)
{
    setWindowTitle(tr("Page"));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QGroupBox(tr("Header"), this);
    header->setObjectName(QStringLiteral("headerGroupBox"));
    auto *grid = new QGridLayout(header);
    // The three arrays run in parallel: index i gives the label, the edit and the text of one row,
    // and i = 0 produces the names intest1Label and intest1LineEdit.
    QLabel **labels[] = {&intest1Label, &intest2Label, &intest3Label, &intest4Label};
    QLineEdit **edits[] = {&intest1LineEdit, &intest2LineEdit, &intest3LineEdit, &intest4LineEdit};
    const QString texts[] = {tr("Row &1"), tr("Row &2"), tr("Row &3"), tr("Row &4")};
    for (int i = 0; i < 4; ++i) {
        *labels[i] = new QLabel(texts[i], header);
        (*labels[i])->setObjectName(QStringLiteral("intest%1Label").arg(i + 1));
        *edits[i] = new QLineEdit(header);
        (*edits[i])->setObjectName(QStringLiteral("intest%1LineEdit").arg(i + 1));
        (*labels[i])->setBuddy(*edits[i]);
        // Each label is the buddy of its edit, so the shortcut marked by & in "Row &1" moves the
        // focus to the first edit.
        grid->addWidget(*labels[i], i, 0);
        grid->addWidget(*edits[i], i, 1);
    }
    headerPeriodCheckBox = new QCheckBox(tr("Print &period and/or subdivision"), header);
    headerPeriodCheckBox->setObjectName(QStringLiteral("headerPeriodCheckBox"));
    // The four rows occupy grid rows 0 to 3, so the box goes to row 4 and spans both columns.
    grid->addWidget(headerPeriodCheckBox, 4, 0, 1, 2);
    layout->addWidget(header);

    auto *footer = new QGroupBox(tr("Footer"), this);
    footer->setObjectName(QStringLiteral("footerGroupBox"));
    auto *footerLayout = new QVBoxLayout(footer);
    pageNumberCheckBox = new QCheckBox(tr("Print page &numbers"), footer);
    pageNumberCheckBox->setObjectName(QStringLiteral("pageNumberCheckBox"));
    dateCheckBox = new QCheckBox(tr("Print &date"), footer);
    dateCheckBox->setObjectName(QStringLiteral("dateCheckBox"));
    footerLayout->addWidget(pageNumberCheckBox);
    footerLayout->addWidget(dateCheckBox);
    layout->addWidget(footer);
    layout->addSpacing(12);
    coverPageCheckBox = new QCheckBox(tr("Print &cover page"), this);
    coverPageCheckBox->setObjectName(QStringLiteral("coverPageCheckBox"));
    layout->addWidget(coverPageCheckBox);
    layout->addStretch();
    // Comes last because the method uses the edits and boxes without checking that they exist.
    AggiornaDatiDialog();
}

// Must cover the same fields as LeggiDatiDialog(): one that is written back but not loaded here
// would be overwritten with the widget's initial state.
void TabDoppiabaseStampaPagina::AggiornaDatiDialog()
{
    intest1LineEdit->setText(m_parametri.csIntestazione1);
    intest2LineEdit->setText(m_parametri.csIntestazione2);
    intest3LineEdit->setText(m_parametri.csIntestazione3);
    intest4LineEdit->setText(m_parametri.csIntestazione4);
    headerPeriodCheckBox->setChecked(m_parametri.conIntestazionePeriodo);
    pageNumberCheckBox->setChecked(m_parametri.conNumeriPagina);
    dateCheckBox->setChecked(m_parametri.conData);
    coverPageCheckBox->setChecked(m_parametri.conPaginaIniziale);
}

// Copies the texts as typed, without trimming or checking them, and an empty row is stored as an
// empty string. There is no case in which it refuses, so the result is true whatever was entered.
bool TabDoppiabaseStampaPagina::LeggiDatiDialog()
{
    m_parametri.csIntestazione1 = intest1LineEdit->text();
    m_parametri.csIntestazione2 = intest2LineEdit->text();
    m_parametri.csIntestazione3 = intest3LineEdit->text();
    m_parametri.csIntestazione4 = intest4LineEdit->text();
    m_parametri.conIntestazionePeriodo = headerPeriodCheckBox->isChecked();
    m_parametri.conNumeriPagina = pageNumberCheckBox->isChecked();
    m_parametri.conData = dateCheckBox->isChecked();
    m_parametri.conPaginaIniziale = coverPageCheckBox->isChecked();
    return true;
}

// Like the page above, it keeps only a reference to the caller's record.
TabDoppiabaseStampaDevelopers::TabDoppiabaseStampaDevelopers(ReportBilancioPerGruppi_Parametri &parametri,
                                                             QWidget *parent)
    : TabWidgetBase(parent)
    , m_parametri(parametri)
{
    setWindowTitle(tr("Page"));
    auto *layout = new QVBoxLayout(this);
    // The texts are plain literals that do not pass through tr(), so these boxes read the same in
    // each interface language; only the window title is translated.
    auto box = [&](QCheckBox *&target, const char *name, const char *text) {
        target = new QCheckBox(QString::fromLatin1(text), this);
        target->setObjectName(QLatin1String(name));
        layout->addWidget(target);
    };
    box(tabJournalCalcCheckBox, "tabJournalCalcCheckBox", "&Show tabJournalCalc");
    box(tabPeriodCheckBox, "tabPeriodCheckBox", "S&how tabPeriod");
    layout->addSpacing(12);
    // The spacing before this call separates the two boxes for tables from the two whose values
    // belong to the nested parametriStile.
    box(noEsclusioneRigheCheckBox, "noEsclusioneRigheCheckBox", "Display accounts and &groups excluded");
    box(stampaErroriCheckBox, "stampaErroriCheckBox", "&Print error messages");
    layout->addStretch();
    AggiornaDatiDialog();
}

// Loads the marks without inverting them: a checked "Display accounts and groups excluded" means
// that rimuoviEsclusioneRighe is true.
void TabDoppiabaseStampaDevelopers::AggiornaDatiDialog()
{
    tabJournalCalcCheckBox->setChecked(m_parametri.visualizzaTabellaJournalCalc);
    tabPeriodCheckBox->setChecked(m_parametri.visualizzaTabellaPeriodo);
    noEsclusioneRigheCheckBox->setChecked(m_parametri.parametriStile.rimuoviEsclusioneRighe);
    stampaErroriCheckBox->setChecked(m_parametri.parametriStile.stampaMessaggiErrore);
}

// Two values go to the record itself and two to its parametriStile member; the other fields of
// both are left untouched, so settings edited elsewhere survive.
bool TabDoppiabaseStampaDevelopers::LeggiDatiDialog()
{
    m_parametri.visualizzaTabellaJournalCalc = tabJournalCalcCheckBox->isChecked();
    m_parametri.visualizzaTabellaPeriodo = tabPeriodCheckBox->isChecked();
    m_parametri.parametriStile.rimuoviEsclusioneRighe = noEsclusioneRigheCheckBox->isChecked();
    m_parametri.parametriStile.stampaMessaggiErrore = stampaErroriCheckBox->isChecked();
    return true;
}
