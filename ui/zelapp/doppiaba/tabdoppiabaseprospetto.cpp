/*
 * Builds the report page of the double-entry dialog and moves its values between the controls and
 * the ProspettoParam record handed to the base class. The constructor creates the widgets, fills
 * the grouping list from the columns of the visible table, then loads the record into the
 * controls. A click on a radio button writes the report kind into the record at once, and
 * AggiornaControlliAttivi derives from that kind which controls are usable. LeggiDatiDialog stores
 * the other values; the browse slot runs it first, then reloads the page with the chosen file.
 */
#include "ui/zelapp/doppiaba/tabdoppiabaseprospetto.h"

#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/settings/appcommonfiletypes.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/doppiaba/accountingreportdoppia.h"
#include "zelapp/periodseries/prospettoparam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

// conta may be null: the methods here test it before calling into it, the grouping list then stays
// empty and file paths are used as they stand.
TabDoppiabaseProspetto::TabDoppiabaseProspetto(ContBase *conta, ProspettoParam &parametri, QWidget *parent)
    : TabProspettoBase(parametri, parent)
    , m_conta(conta)
{
    setWindowTitle(tr("Base"));
    auto *layout = new QVBoxLayout(this);
    reportGroupBox = new QGroupBox(tr("Report"), this);
    reportGroupBox->setObjectName(QStringLiteral("reportGroupBox"));
    auto *report = new QVBoxLayout(reportGroupBox);
    // The pointer is taken by reference so that the new button lands in the member itself. The
    // common parent is what makes the radio buttons exclude one another.
    auto radio = [&](QRadioButton *&target, const char *name, const QString &text) {
        target = new QRadioButton(text, reportGroupBox);
        target->setObjectName(QLatin1String(name));
        report->addWidget(target);
    };
    radio(reportAccountsRadioButton, "reportAccountsRadioButton", tr("&As on Accounts table"));
    radio(reportByClassRadioButton, "reportByClassRadioButton", tr("A&ccounts by class"));
    radio(reportExternalRadioButton, "reportExternalRadioButton", tr("&External accounting report"));
    auto *grid = new QGridLayout;
    // Column 0 holds no widget; its 16 pixels indent the file and grouping controls below the
    // radio buttons.
    grid->setColumnMinimumWidth(0, 16);
    fileProspettoLabel = new QLabel(tr("&Report File"), reportGroupBox);
    fileProspettoLabel->setObjectName(QStringLiteral("fileProspettoLabel"));
    fileProspettoLineEdit = new QLineEdit(reportGroupBox);
    fileProspettoLineEdit->setObjectName(QStringLiteral("fileProspettoLineEdit"));
    fileProspettoLabel->setBuddy(fileProspettoLineEdit);
    fileProspettoButton = new QPushButton(tr("&Browse"), reportGroupBox);
    fileProspettoButton->setObjectName(QStringLiteral("fileProspettoButton"));
    ncdLabel = new QLabel(tr("Grouping co&lumn"), reportGroupBox);
    ncdLabel->setObjectName(QStringLiteral("ncdLabel"));
    ncdContiComboBox = new QComboBox(reportGroupBox);
    ncdContiComboBox->setObjectName(QStringLiteral("ncdContiComboBox"));
    ncdContiComboBox->setEditable(false);
    ncdLabel->setBuddy(ncdContiComboBox);
    mancaRagrCheckBox = new QCheckBox(tr("S&ignal missing grouping"), reportGroupBox);
    mancaRagrCheckBox->setObjectName(QStringLiteral("mancaRagrCheckBox"));
    grid->addWidget(fileProspettoLabel, 0, 1);
    grid->addWidget(fileProspettoLineEdit, 0, 2);
    grid->addWidget(fileProspettoButton, 0, 3);
    grid->addWidget(ncdLabel, 1, 1);
    grid->addWidget(ncdContiComboBox, 1, 2);
    grid->addWidget(mancaRagrCheckBox, 2, 1, 1, 2);
    report->addLayout(grid);
    layout->addWidget(reportGroupBox);

    layout->addWidget(CreaOpzioni(tr("&Options"), tr("&Show group totals only")));
    layout->addStretch();

    // Each call links just two widgets, so the pairs must run in sequence, each starting where the
    // last one ended, and both widgets must already exist.
    setTabOrder(reportAccountsRadioButton, reportByClassRadioButton);
    setTabOrder(reportByClassRadioButton, reportExternalRadioButton);
    setTabOrder(reportExternalRadioButton, fileProspettoLineEdit);
    setTabOrder(fileProspettoLineEdit, fileProspettoButton);
    setTabOrder(fileProspettoButton, ncdContiComboBox);
    setTabOrder(ncdContiComboBox, SoloTotCheckBox);
    setTabOrder(SoloTotCheckBox, conMovCheckBox);
    setTabOrder(conMovCheckBox, saldoZeroCheckBox);
    setTabOrder(saldoZeroCheckBox, gruppiSenzaContiCheckBox);

    m_modelNcd = new QStandardItemModel(ncdContiComboBox);
    ncdContiComboBox->setModel(m_modelNcd);
    // The clicked signal comes from user action and not from setChecked, so loading the record in
    // AggiornaDatiDialog does not run the report-kind slots.
    connect(fileProspettoButton, &QPushButton::clicked, this, &TabDoppiabaseProspetto::CmButtonSfoglia);
    connect(reportAccountsRadioButton, &QRadioButton::clicked, this, &TabDoppiabaseProspetto::CmButtonReportNormale);
    connect(reportByClassRadioButton, &QRadioButton::clicked, this, &TabDoppiabaseProspetto::CmButtonReportPerClasse);
    connect(reportExternalRadioButton, &QRadioButton::clicked, this, &TabDoppiabaseProspetto::CmButtonReportEsterno);
    // The list has to be filled first, because AggiornaDatiDialog looks for the stored column
    // among its rows.
    AggiornaListaCampi();
    AggiornaDatiDialog();
}

// Rebuilds the choices of the grouping combo. Clearing the model also loses the current selection,
// so AggiornaDatiDialog must follow to select the stored column again.
void TabDoppiabaseProspetto::AggiornaListaCampi()
{
    ZDTabDati *table = nullptr;
    if (m_conta)
        table = m_parametri.tabIdVisibile == ContBase::TAB_CONTI ? m_conta->GetTabConti() : m_conta->GetTabCategorie();
    if (table)
        m_colonne = table->GetColonnaList();
    m_modelNcd->clear();
    for (const TipoColonna &c : m_colonne.Colonne()) {
        // Columns are found again by their name in LeggiDatiDialog, where an empty name means no
        // column, so a nameless one cannot be offered.
        if (c.GetNomeCampo().isEmpty())
            continue;
        // Both ends count: 1013 and 1017 are offered, 1018 is not. In the second range 4096 itself
        // is left out, and a column from 4097 on is offered if its field is not numeric.
        const bool gruppo = c.nrCampoDati >= 1013 && c.nrCampoDati <= 1017;
        const bool utente = c.nrCampoDati > 4096 && !c.defCampo.IsNumeric();
        if (gruppo || utente)
            m_modelNcd->appendRow(new QStandardItem(c.GetNomeCampo()));
    }
}

void TabDoppiabaseProspetto::AggiornaDatiDialog()
{
    AggiornaOpzioni();
    mancaRagrCheckBox->setChecked(m_parametri.opzioneSegnalaMancaRagr);

    // Row 0 stands in when the stored number matches no listed column; the next LeggiDatiDialog
    // then stores that first column. With an empty list the index becomes -1.
    int row = 0;
    if (const TipoColonna *c = m_colonne.NcdFindColonna(m_parametri.ncdGRConti)) {
        for (int i = 0; i < m_modelNcd->rowCount(); ++i) {
            if (m_modelNcd->item(i)->text() == c->GetNomeCampo()) {
                row = i;
                break;
            }
        }
    }
    ncdContiComboBox->setCurrentIndex(m_modelNcd->rowCount() ? row : -1);
    fileProspettoLineEdit->setText(m_parametri.csFileProsp);

    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while each button is cleared.
    for (QRadioButton *b : {reportAccountsRadioButton, reportByClassRadioButton, reportExternalRadioButton}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    if (m_parametri.tipoProspetto == ProspettoParam::PROSPETTO_ESTERNO)
        reportExternalRadioButton->setChecked(true);
    else if (m_parametri.tipoProspetto == ProspettoParam::PROSPETTO_PERCLASSI)
        reportByClassRadioButton->setChecked(true);
    else
        reportAccountsRadioButton->setChecked(true);
    // Runs last because it reads the path from the line edit set above.
    AggiornaControlliAttivi();
}

void TabDoppiabaseProspetto::AggiornaControlliAttivi()
{
    TabProspettoBase::AggiornaControlliAttivi();
    if (m_parametri.tipoProspetto == ProspettoParam::PROSPETTO_ESTERNO) {
        fileProspettoLineEdit->setEnabled(true);
        fileProspettoButton->setEnabled(true);
        mancaRagrCheckBox->setEnabled(true);
        // A definition that lists accounts needs no grouping column.
        ProspettoParam param;
        // The path comes from the line edit, since typed text reaches the record only with
        // LeggiDatiDialog. A separate parameter object keeps this query from touching the record.
        param.csFileProsp = fileProspettoLineEdit->text();
        AccountingReportDoppia report(m_conta, param);
        ncdContiComboBox->setEnabled(!report.ProspettoIsTipoConti());
    } else {
        fileProspettoLineEdit->setEnabled(false);
        ncdContiComboBox->setEnabled(false);
        mancaRagrCheckBox->setEnabled(false);
        fileProspettoButton->setEnabled(false);
    }
}

// The report-kind slots are the place where the page sets tipoProspetto; LeggiDatiDialog does not
// look at the radio buttons. The kind must be set before the controls are updated, as they depend
// on it.
void TabDoppiabaseProspetto::CmButtonReportNormale()
{
    m_parametri.tipoProspetto = ProspettoParam::PROSPETTO_NORMALE;
    AggiornaControlliAttivi();
}

void TabDoppiabaseProspetto::CmButtonReportPerClasse()
{
    m_parametri.tipoProspetto = ProspettoParam::PROSPETTO_PERCLASSI;
    AggiornaControlliAttivi();
}

void TabDoppiabaseProspetto::CmButtonReportEsterno()
{
    m_parametri.tipoProspetto = ProspettoParam::PROSPETTO_ESTERNO;
    AggiornaControlliAttivi();
}

void TabDoppiabaseProspetto::CmButtonSfoglia()
{
    // Saves the edits made so far, because the reload at the end overwrites the controls from the
    // record.
    LeggiDatiDialog();
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    const QString text = fileProspettoLineEdit->text();
    const QString start = doc ? doc->PathCartella_Aggiungi(text) : text;
    const QString filter = AppCommonFileTypes(AppCommonFileTypes::ZelmarFileOpen)
                               .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    const QString file = ChiediFile(AppText(AppText::CAPTION_APRI_FILE).translate(), start, filter);
    // A cancelled choice leaves the path alone, but the values just read from the page stay in the
    // record.
    if (file.isEmpty())
        return;
    m_parametri.csFileProsp = doc ? doc->PathCartella_Rimuovi(file) : file;
    // Besides showing the path, this reads the new definition and so decides again whether the
    // grouping combo is enabled.
    AggiornaDatiDialog();
}

QString TabDoppiabaseProspetto::ChiediFile(const QString &caption, const QString &start, const QString &filter)
{
    return InizioSceltaFile::ApriFile(this, start, filter, caption);
}

// Stores the controls in the record and accepts whatever they hold. The grouping column is stored
// for every report kind, even while its combo is disabled.
bool TabDoppiabaseProspetto::LeggiDatiDialog()
{
    qint32 ncd = 0;
    // An empty grouping list leaves the combo empty: that names no column,
    // not a column without a name.
    const QString nome = ncdContiComboBox->currentText();
    if (nome.isEmpty() || !m_colonne.NomeCampoGetNcd(nome, ncd, true))
        ncd = ProspettoParam::NCD_GRCONTI_NESSUNA;
    m_parametri.ncdGRConti = ncd;
    // For the other kinds the record keeps the path it had.
    if (m_parametri.tipoProspetto == ProspettoParam::PROSPETTO_ESTERNO)
        m_parametri.csFileProsp = fileProspettoLineEdit->text();
    LeggiOpzioni();
    m_parametri.opzioneSegnalaMancaRagr = mancaRagrCheckBox->isChecked();
    return true;
}
