/*
 * Edits the options record of the enhanced statement through text fields and check boxes. The
 * constructor builds the widgets and loads them; AggiornaDatiDialog() copies from record to page
 * and LeggiDatiDialog() from page to record, both using caselle() for the switches. Both also call
 * AggiornaDatiPeriodo(), which compares the period in the record with the copy in m_periodo and
 * generates new period texts when they differ. Its place in the order matters: before the fields
 * are filled, but after they are read.
 */
#include "ui/zelapp/zelcassa/tabreportsemplice.h"

#include "system/cstringw.h"
#include "zelapp/zelcassa/reportsempliceopzioni.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TabReportSemplice::TabReportSemplice(ReportSempliceOpzioni &opzioni, QWidget *parent)
    : TabWidgetBase(parent)
    , m_opzioni(opzioni)
{
    setWindowTitle(tr("Enhanced statement"));
    auto *layout = new QVBoxLayout(this);
    // Takes the member pointer by reference and sets it, so the group can be used as a parent
    // right after the call. Groups stack in the order of the calls.
    auto group = [&](QGroupBox *&target, const char *name, const QString &title) {
        target = new QGroupBox(title, this);
        target->setObjectName(QLatin1String(name));
        layout->addWidget(target);
    };
    // The buddy makes the label's shortcut move the focus to the field: Alt+1 for "Row &1" goes to
    // the first header row.
    auto edit = [](QWidget *owner, QGridLayout *grid, int row, QLineEdit *&target, const char *name,
                   const char *labelName, const QString &text) {
        auto *label = new QLabel(text, owner);
        label->setObjectName(QLatin1String(labelName));
        target = new QLineEdit(owner);
        target->setObjectName(QLatin1String(name));
        label->setBuddy(target);
        grid->addWidget(label, row, 0);
        grid->addWidget(target, row, 1);
    };

    group(paginaGroupBox, "paginaGroupBox", tr("Page headers"));
    auto *pagina = new QGridLayout(paginaGroupBox);
    edit(paginaGroupBox, pagina, 0, intest1LineEdit, "intest1LineEdit", "intest1Label", tr("Row &1"));
    edit(paginaGroupBox, pagina, 1, intest2LineEdit, "intest2LineEdit", "intest2Label", tr("Row &2"));
    edit(paginaGroupBox, pagina, 2, intest3LineEdit, "intest3LineEdit", "intest3Label", tr("Row &3"));
    edit(paginaGroupBox, pagina, 3, intest4LineEdit, "intest4LineEdit", "intest4Label", tr("Row &4"));

    group(intestazioniColonneGroupBox, "intestazioniColonneGroupBox", tr("Column headers"));
    auto *colonne = new QGridLayout(intestazioniColonneGroupBox);
    edit(intestazioniColonneGroupBox, colonne, 0, dataInizialeLineEdit, "dataInizialeLineEdit", "dataInizialeLabel",
         tr("&Initial date"));
    edit(intestazioniColonneGroupBox, colonne, 1, dataFinaleLineEdit, "dataFinaleLineEdit", "dataFinaleLabel",
         tr("Final &date"));
    edit(intestazioniColonneGroupBox, colonne, 2, annoPrecedenteLineEdit, "annoPrecedenteLineEdit",
         "annoPrecedenteLabel", tr("Previo&us year"));

    // span is the number of grid columns the box covers: the previous year balances start in
    // column 0 with span 2 and so also take column 1, which the narrower boxes leave empty.
    auto box = [](QGroupBox *owner, QGridLayout *grid, QCheckBox *&target, const char *name, const QString &text,
                  int row, int column, int span) {
        target = new QCheckBox(text, owner);
        target->setObjectName(QLatin1String(name));
        grid->addWidget(target, row, column, 1, span);
    };
    group(stampaGroupBox, "stampaGroupBox", tr("Print pages"));
    auto *stampa = new QGridLayout(stampaGroupBox);
    box(stampaGroupBox, stampa, contiCheckBox, "contiCheckBox", tr("&Accounts"), 0, 0, 1);
    box(stampaGroupBox, stampa, categorieCheckBox, "categorieCheckBox", tr("&Categories"), 0, 2, 1);
    box(stampaGroupBox, stampa, paginaInizialeCheckBox, "paginaInizialeCheckBox", tr("I&nitial page"), 1, 0, 1);
    box(stampaGroupBox, stampa, finePaginaCheckBox, "finePaginaCheckBox", tr("&End of page after Accounts"), 1, 2, 1);

    group(includiGroupBox, "includiGroupBox", tr("Include in printout"));
    auto *includi = new QGridLayout(includiGroupBox);
    box(includiGroupBox, includi, conNumeriContoCheckBox, "conNumeriContoCheckBox", tr("Acc&ount number"), 0, 0, 1);
    box(includiGroupBox, includi, conSaldiAZeroCheckBox, "conSaldiAZeroCheckBox", tr("Accounts with &zero balance"),
        0, 2, 1);
    box(includiGroupBox, includi, conPercentualiCheckBox, "conPercentualiCheckBox", tr("Percenta&ges"), 1, 0, 1);
    box(includiGroupBox, includi, conMovimentoContoCheckBox, "conMovimentoContoCheckBox",
        tr("Accounts wit&h transactions"), 1, 2, 1);
    box(includiGroupBox, includi, conSaldoPrecedenteCheckBox, "conSaldoPrecedenteCheckBox",
        tr("Pre&vious year balances"), 2, 0, 2);
    box(includiGroupBox, includi, dataCheckBox, "dataCheckBox", tr("Da&te"), 2, 2, 1);
    box(includiGroupBox, includi, budgetCheckBox, "budgetCheckBox", tr("&Budget balances"), 3, 0, 2);
    box(includiGroupBox, includi, numeriPaginaCheckBox, "numeriPaginaCheckBox", tr("Page numbe&rs"), 3, 2, 1);
    layout->addStretch();

    // Comes last because it writes to the fields and to the boxes in caselle(), whose pointers are
    // null until created above.
    AggiornaDatiDialog();
}

// Pairs each box with the option it edits. Loading and storing both loop over this list, so a new
// switch added here is handled in both directions. The boxes must exist before the call.
QList<QPair<QCheckBox *, bool ReportSempliceOpzioni::*>> TabReportSemplice::caselle() const
{
    return {{contiCheckBox, &ReportSempliceOpzioni::stampaConti},
            {categorieCheckBox, &ReportSempliceOpzioni::stampaCategorie},
            {paginaInizialeCheckBox, &ReportSempliceOpzioni::conPaginaIniziale},
            {finePaginaCheckBox, &ReportSempliceOpzioni::finePaginaDopoConti},
            {conNumeriContoCheckBox, &ReportSempliceOpzioni::conNumeriConto},
            {conSaldiAZeroCheckBox, &ReportSempliceOpzioni::conSaldiAZero},
            {conPercentualiCheckBox, &ReportSempliceOpzioni::conPercentuali},
            {conMovimentoContoCheckBox, &ReportSempliceOpzioni::conMovimentoConto},
            {conSaldoPrecedenteCheckBox, &ReportSempliceOpzioni::conSaldoPrecedente},
            {dataCheckBox, &ReportSempliceOpzioni::conData},
            {budgetCheckBox, &ReportSempliceOpzioni::conBudget},
            {numeriPaginaCheckBox, &ReportSempliceOpzioni::conNumeriPagina}};
}

// Does nothing while the period is the one seen last, so header texts edited by hand survive
// repeated refreshes.
void TabReportSemplice::AggiornaDatiPeriodo()
{
    if (m_opzioni.periodo == m_periodo)
        return;
    // Remembered before the check below, so that a change is taken as seen even when no period
    // texts are in use.
    m_periodo = m_opzioni.periodo;
    if (!m_opzioni.StampaDatiPeriodo())
        return;
    // From here on the three period texts are replaced, including any the user had typed for the
    // earlier period.
    m_opzioni.csIntestazione4Periodo = m_opzioni.periodo.CreaString_Periodo();
    // Printed column headings: the year in four digits, as the headings of
    // the whole period have it.
    CStringW date = m_opzioni.periodo.GetDataInizio();
    date.ConvSNumToIntDate_YearThousand();
    m_opzioni.csInt_Conti_Importo1Periodo = date.toString();
    date = m_opzioni.periodo.GetDataFine();
    date.ConvSNumToIntDate_YearThousand();
    m_opzioni.csInt_Conti_Importo2Periodo = date.toString();
}

void TabReportSemplice::AggiornaDatiDialog()
{
    // Must come before the fields are filled, or they would show the texts of the previous period.
    AggiornaDatiPeriodo();
    intest1LineEdit->setText(m_opzioni.csIntestazione1);
    intest2LineEdit->setText(m_opzioni.csIntestazione2);
    intest3LineEdit->setText(m_opzioni.csIntestazione3);
    const bool periodo = m_opzioni.StampaDatiPeriodo();
    intest4LineEdit->setText(periodo ? m_opzioni.csIntestazione4Periodo : m_opzioni.csIntestazione4);
    dataInizialeLineEdit->setText(periodo ? m_opzioni.csInt_Conti_Importo1Periodo : m_opzioni.csInt_Conti_Importo1);
    dataFinaleLineEdit->setText(periodo ? m_opzioni.csInt_Conti_Importo2Periodo : m_opzioni.csInt_Conti_Importo2);
    // Disabled fields are still filled here and read back by LeggiDatiDialog(), so the previous
    // year header and the two switches keep their values while a period is selected.
    annoPrecedenteLineEdit->setEnabled(!periodo);
    conSaldoPrecedenteCheckBox->setEnabled(!periodo);
    budgetCheckBox->setEnabled(!periodo);
    annoPrecedenteLineEdit->setText(m_opzioni.csInt_Cat_Prec);
    for (const auto &c : caselle())
        c.first->setChecked(m_opzioni.*(c.second));
}

// Stores the page in the record without checking the texts, so it always succeeds.
bool TabReportSemplice::LeggiDatiDialog()
{
    m_opzioni.csIntestazione1 = intest1LineEdit->text();
    m_opzioni.csIntestazione2 = intest2LineEdit->text();
    m_opzioni.csIntestazione3 = intest3LineEdit->text();
    // The three fields go to the set in use now and the other set stays untouched. The page must
    // therefore already show this set: after a switch between period and whole accounting,
    // AggiornaDatiDialog() has to run first.
    if (m_opzioni.StampaDatiPeriodo()) {
        m_opzioni.csIntestazione4Periodo = intest4LineEdit->text();
        m_opzioni.csInt_Conti_Importo1Periodo = dataInizialeLineEdit->text();
        m_opzioni.csInt_Conti_Importo2Periodo = dataFinaleLineEdit->text();
    } else {
        m_opzioni.csIntestazione4 = intest4LineEdit->text();
        m_opzioni.csInt_Conti_Importo1 = dataInizialeLineEdit->text();
        m_opzioni.csInt_Conti_Importo2 = dataFinaleLineEdit->text();
    }
    m_opzioni.csInt_Cat_Prec = annoPrecedenteLineEdit->text();
    for (const auto &c : caselle())
        m_opzioni.*(c.second) = c.first->isChecked();
    // Runs after the fields are stored: if the period has changed, the texts just read belong to
    // the old one and must be overwritten by the generated ones. Run earlier, it would have its
    // new texts replaced by the old fields.
    AggiornaDatiPeriodo();
    return true;
}
