/*
 * Builds the options page of the balance sheet printout and copies its values to and from a
 * ReportBilancioOpzioni record. AggiornaDatiDialog loads the controls and LeggiDatiDialog stores
 * them; both choose between normal and period texts by the same flag, and both walk the table from
 * caselle for the check boxes. AggiornaDatiPeriodo makes the period texts when the period differs
 * from the one remembered in periodoVisto. Loading calls it before the controls are filled,
 * storing calls it after they are read, and that order decides which text wins.
 */
#include "ui/zelapp/doppiaba/tabdoppiabasestampa.h"

#include "system/cstringw.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The record is held by reference and edited in place, so it must outlive the page. The widgets
// must exist before the first load, which dereferences them.
TabDoppiabaseStampa::TabDoppiabaseStampa(ReportBilancioOpzioni &opzioni, bool conDivisa_, QWidget *parent)
    : TabWidgetBase(parent)
    , m_opzioni(opzioni)
    , conDivisa(conDivisa_)
{
    setupUi();
    AggiornaDatiDialog();
}

void TabDoppiabaseStampa::setupUi()
{
    setWindowTitle(tr("Base"));
    auto *layout = new QVBoxLayout(this);
    // Creates the box, stores it in the member passed by reference and returns it, so that it can
    // go straight into a layout. The page is only its first parent: the layout of a group box
    // moves it into that group.
    auto check = [this](QCheckBox *&box, const char *name, const QString &text) {
        box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    auto line = [this](QLineEdit *&edit, const char *name) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };

    pageGroupBox = new QGroupBox(tr("Page header"), this);
    pageGroupBox->setObjectName(QStringLiteral("pageGroupBox"));
    auto *pageGrid = new QGridLayout(pageGroupBox);
    // Addresses of the member pointers, so that the loop can assign the members themselves. For i
    // = 0 it fills intest1Label and intest1LineEdit, captions the label "Row &1" and uses grid row
    // 0.
    QLabel **labels[4] = {&intest1Label, &intest2Label, &intest3Label, &intest4Label};
    QLineEdit **edits[4] = {&intest1LineEdit, &intest2LineEdit, &intest3LineEdit, &intest4LineEdit};
    for (int i = 0; i < 4; ++i) {
        *labels[i] = new QLabel(tr("Row &%1").arg(i + 1), pageGroupBox);
        (*labels[i])->setObjectName(QStringLiteral("intest%1Label").arg(i + 1));
        // The helper's name argument is left blank because the numbered object name is set on the
        // next line.
        line(*edits[i], "");
        (*edits[i])->setObjectName(QStringLiteral("intest%1LineEdit").arg(i + 1));
        (*labels[i])->setBuddy(*edits[i]);
        pageGrid->addWidget(*labels[i], i, 0);
        pageGrid->addWidget(*edits[i], i, 1);
    }
    // This layout has no parent yet; its boxes move into the group when it is added to the grid,
    // in row 4 below the heading rows 0 to 3.
    auto *switches = new QHBoxLayout;
    switches->addWidget(check(coverPageCheckBox, "coverPageCheckBox", tr("Print c&over page")));
    switches->addWidget(check(dateCheckBox, "dateCheckBox", tr("Print dat&e")));
    switches->addStretch();
    pageGrid->addLayout(switches, 4, 1);
    pageGrid->addWidget(check(pageNumberCheckBox, "pageNumberCheckBox", tr("Print page numbe&rs")), 5, 1);
    layout->addWidget(pageGroupBox);

    columnHeaderGroupBox = new QGroupBox(tr("Column header (Balance / Profit and Loss)"), this);
    columnHeaderGroupBox->setObjectName(QStringLiteral("columnHeaderGroupBox"));
    // Each grid row holds the balance text in column 1, a slash in column 2 and the profit and
    // loss text in column 3, in the order the group title gives.
    auto *columnGrid = new QGridLayout(columnHeaderGroupBox);
    intCurrentLabel = new QLabel(tr("&Current year"), columnHeaderGroupBox);
    intCurrentLabel->setObjectName(QStringLiteral("intCurrentLabel"));
    intPreviousLabel = new QLabel(tr("Previo&us year"), columnHeaderGroupBox);
    intPreviousLabel->setObjectName(QStringLiteral("intPreviousLabel"));
    columnGrid->addWidget(intCurrentLabel, 0, 0);
    columnGrid->addWidget(line(intCurrentBilLineEdit, "intCurrentBilLineEdit"), 0, 1);
    columnGrid->addWidget(new QLabel(QStringLiteral("/"), columnHeaderGroupBox), 0, 2);
    columnGrid->addWidget(line(intCurrentCeLineEdit, "intCurrentCeLineEdit"), 0, 3);
    columnGrid->addWidget(intPreviousLabel, 1, 0);
    columnGrid->addWidget(line(intPrecBilLineEdit, "intPrecBilLineEdit"), 1, 1);
    columnGrid->addWidget(new QLabel(QStringLiteral("/"), columnHeaderGroupBox), 1, 2);
    columnGrid->addWidget(line(intPrecCeLineEdit, "intPrecCeLineEdit"), 1, 3);
    intCurrentLabel->setBuddy(intCurrentBilLineEdit);
    intPreviousLabel->setBuddy(intPrecBilLineEdit);
    layout->addWidget(columnHeaderGroupBox);

    auto *sideBySide = new QHBoxLayout;
    printPagesGroupBox = new QGroupBox(tr("Print pages"), this);
    printPagesGroupBox->setObjectName(QStringLiteral("printPagesGroupBox"));
    auto *pages = new QVBoxLayout(printPagesGroupBox);
    pages->addWidget(check(stampaAttiviCheckBox, "stampaAttiviCheckBox", tr("&Assets")));
    pages->addWidget(check(stampaPassiviCheckBox, "stampaPassiviCheckBox", tr("Liabili&ties")));
    pages->addWidget(check(stampaCostiCheckBox, "stampaCostiCheckBox", tr("&Expenses")));
    pages->addWidget(check(stampaRicaviCheckBox, "stampaRicaviCheckBox", tr("Reve&nue")));
    pages->addWidget(
        check(stampaFuoriBilancioAttiviCheckBox, "stampaFuoriBilancioAttiviCheckBox", tr("Off Balance Sheet Assets(&5)")));
    pages->addWidget(check(stampaFuoriBilancioPassiviCheckBox, "stampaFuoriBilancioPassiviCheckBox",
                           tr("Off Balance Sheet Liabilities(&6)")));
    pages->addWidget(check(perditaNeiPassiviCheckBox, "perditaNeiPassiviCheckBox", tr("&Loss in Liabilities")));
    pages->addWidget(check(dueclassiPerPaginaCheckBox, "dueclassiPerPaginaCheckBox", tr("2 cla&sses per page")));
    includeGroupBox = new QGroupBox(tr("Include in printout"), this);
    includeGroupBox->setObjectName(QStringLiteral("includeGroupBox"));
    auto *include = new QVBoxLayout(includeGroupBox);
    include->addWidget(check(conNumeriContoCheckBox, "conNumeriContoCheckBox", tr("Acc&ount number")));
    include->addWidget(check(conPercentualiCheckBox, "conPercentualiCheckBox", tr("Percenta&ges")));
    include->addWidget(check(conSaldiAZeroCheckBox, "conSaldiAZeroCheckBox", tr("Accounts with &zero balance")));
    include->addWidget(check(conImportiInDivisaCheckBox, "conImportiInDivisaCheckBox", tr("Foreign currenc&y")));
    include->addWidget(check(conSaldoPrecedenteCheckBox, "conSaldoPrecedenteCheckBox", tr("Pre&vious year balances")));
    include->addWidget(
        check(conMovimentoContoCheckBox, "conMovimentoContoCheckBox", tr("Accounts wit&h transactions")));
    include->addStretch();
    sideBySide->addWidget(printPagesGroupBox);
    sideBySide->addWidget(includeGroupBox);
    layout->addLayout(sideBySide);
    layout->addStretch();
}

// Pairs each box with the address of its flag, so one table serves loading and storing. A new
// check box needs an entry here, or it is neither shown from the record nor written back. Call it
// only after setupUi, since it copies the widget pointers as they are at that moment.
QList<QPair<QCheckBox *, bool *>> TabDoppiabaseStampa::caselle()
{
    ReportBilancioOpzioni &o = m_opzioni;
    return {{stampaAttiviCheckBox, &o.stampaAttivi},
            {stampaPassiviCheckBox, &o.stampaPassivi},
            {stampaCostiCheckBox, &o.stampaCosti},
            {stampaRicaviCheckBox, &o.stampaRicavi},
            {stampaFuoriBilancioAttiviCheckBox, &o.stampaFuoriBilancioAttivi},
            {stampaFuoriBilancioPassiviCheckBox, &o.stampaFuoriBilancioPassivi},
            {perditaNeiPassiviCheckBox, &o.perditaNeiPassivi},
            {dueclassiPerPaginaCheckBox, &o.dueClassiPerPagina},
            {conNumeriContoCheckBox, &o.conNumeriConto},
            {conPercentualiCheckBox, &o.conPercentuali},
            {conSaldiAZeroCheckBox, &o.conSaldiAZero},
            {conImportiInDivisaCheckBox, &o.conImportiInDivisa},
            {conSaldoPrecedenteCheckBox, &o.conSaldoPrecedente},
            {conMovimentoContoCheckBox, &o.conMovimentoConto},
            {coverPageCheckBox, &o.conPaginaIniziale},
            {dateCheckBox, &o.conData},
            {pageNumberCheckBox, &o.conNumeriPagina}};
}

// Does nothing while the period equals the one last seen, which is what keeps texts the user typed
// for it. A new page starts with a default-constructed periodoVisto, so a specified period that
// differs from that has its texts made on the first load, replacing those in the record.
void TabDoppiabaseStampa::AggiornaDatiPeriodo()
{
    if (periodoVisto == m_opzioni.periodo)
        return;
    // Remembered even when no period is specified. Going from period A to an unspecified one that
    // compares different, and back to A, therefore makes the texts for A again.
    periodoVisto = m_opzioni.periodo;
    if (!m_opzioni.periodo.periodoSpecificato)
        return;
    // The whole range serves both the fourth heading row and the profit and loss header, while the
    // balance header below gets just the end date.
    const QString range = m_opzioni.periodo.CreaString_Periodo();
    m_opzioni.csIntestazione4Periodo = range;
    m_opzioni.csInt_CurrentCEPeriodo = range;
    // A printed column heading: the year in four digits.
    CStringW end = m_opzioni.periodo.GetDataFine();
    end.ConvSNumToIntDate_YearThousand();
    m_opzioni.csInt_CurrentBilPeriodo = end;
}

void TabDoppiabaseStampa::AggiornaDatiDialog()
{
    // Must come before the texts are shown, or the controls would display those of the former
    // period.
    AggiornaDatiPeriodo();
    ReportBilancioOpzioni &o = m_opzioni;
    intest1LineEdit->setText(o.csIntestazione1);
    intest2LineEdit->setText(o.csIntestazione2);
    intest3LineEdit->setText(o.csIntestazione3);
    const bool periodo = o.periodo.periodoSpecificato;
    if (periodo) {
        intest4LineEdit->setText(o.csIntestazione4Periodo);
        intCurrentBilLineEdit->setText(o.csInt_CurrentBilPeriodo);
        intCurrentCeLineEdit->setText(o.csInt_CurrentCEPeriodo);
    } else {
        intest4LineEdit->setText(o.csIntestazione4);
        intCurrentBilLineEdit->setText(o.csInt_CurrentBil);
        intCurrentCeLineEdit->setText(o.csInt_CurrentCE);
    }
    // The casts give the list a single element type, as the line edits and the check box are
    // different classes.
    for (QWidget *w : {static_cast<QWidget *>(intPrecBilLineEdit), static_cast<QWidget *>(intPrecCeLineEdit),
                       static_cast<QWidget *>(conSaldoPrecedenteCheckBox)})
        w->setEnabled(!periodo);
    // Filled even when disabled, because LeggiDatiDialog writes these edits back in either case
    // and blank ones would erase the stored headers.
    intPrecBilLineEdit->setText(o.csInt_PrecBil);
    intPrecCeLineEdit->setText(o.csInt_PrecCE);
    for (const auto &c : caselle())
        c.first->setChecked(*c.second);
    // Nothing shows the box again, which is enough because conDivisa is set once in the
    // constructor. It is checked from the record like the others, so storing it while hidden
    // changes nothing.
    if (!conDivisa)
        conImportiInDivisaCheckBox->hide();
}

// Copies the controls into the record without checking them and reports success. The controls
// themselves are not refreshed here, even if the period texts are made anew at the end.
bool TabDoppiabaseStampa::LeggiDatiDialog()
{
    ReportBilancioOpzioni &o = m_opzioni;
    o.csIntestazione1 = intest1LineEdit->text();
    o.csIntestazione2 = intest2LineEdit->text();
    o.csIntestazione3 = intest3LineEdit->text();
    // The same flag chose the fields when loading, so each text returns to the variant it came
    // from as long as the flag has not changed in between.
    if (o.periodo.periodoSpecificato) {
        o.csIntestazione4Periodo = intest4LineEdit->text();
        o.csInt_CurrentBilPeriodo = intCurrentBilLineEdit->text();
        o.csInt_CurrentCEPeriodo = intCurrentCeLineEdit->text();
    } else {
        o.csIntestazione4 = intest4LineEdit->text();
        o.csInt_CurrentBil = intCurrentBilLineEdit->text();
        o.csInt_CurrentCE = intCurrentCeLineEdit->text();
    }
    o.csInt_PrecBil = intPrecBilLineEdit->text();
    o.csInt_PrecCE = intPrecCeLineEdit->text();
    for (const auto &c : caselle())
        *c.second = c.first->isChecked();
    // Has to follow the reading above. If the period changed since the last load, the edits still
    // hold texts for the old one; making the new texts first would let those old ones overwrite
    // them.
    AggiornaDatiPeriodo();
    return true;
}
