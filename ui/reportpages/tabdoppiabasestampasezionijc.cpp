/*
 * Shows a statement's report items as a tree and edits the print options of the current item.
 * Choosing a row sets m_currentItem, and AggiornaDatiDialog then loads the item's options into the
 * controls and shows those that fit its kind. A control used by the user goes the other way: its
 * Ev slot writes through m_model, whose dataChanged signal refreshes the controls, the hidden rows
 * and the column widths. There is no acceptance step, as LeggiDatiDialog only returns true. The
 * loop stays closed because loading the controls does not set off their writing slots.
 */
#include "ui/reportpages/tabdoppiabasestampasezionijc.h"

#include "base/common/zelpairmodel.h"
#include "base/settings/appcommonfiletypes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/doppiaba/accountingreportdoppia.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/reportlayout/parametrireport.h"
#include "zelapp/reportlayout/reportitembase.h"
#include "zelapp/reportlayout/reportsezionimodelindex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

// The options record is held by reference and may be changed during construction, so it must
// outlive the page. The order of the numbered steps matters: models are in place before anything
// is selected, the first item is loaded before the signals are connected, and the hidden rows are
// worked out last, on a tree that is already expanded.
TabDoppiabaseStampaSezioniJC::TabDoppiabaseStampaSezioniJC(ContBase *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                                           IReportItem *root, QWidget *parent)
    : TabWidgetBase(parent)
    , m_conta(conta)
    , m_parametri(parametri)
    , m_root(root)
{
    setWindowTitle(tr("Rows"));
    auto *layout = new QVBoxLayout(this);

    reportAccountsRadioButton = new QRadioButton(tr("&As on Accounts table"), this);
    reportAccountsRadioButton->setObjectName(QStringLiteral("reportAccountsRadioButton"));
    reportExternalRadioButton = new QRadioButton(tr("&External accounting report"), this);
    reportExternalRadioButton->setObjectName(QStringLiteral("reportExternalRadioButton"));
    layout->addWidget(reportAccountsRadioButton);

    auto *external = new QGridLayout;
    fileProspettoLabel = new QLabel(tr("&Report File"), this);
    fileProspettoLabel->setObjectName(QStringLiteral("fileProspettoLabel"));
    fileProspettoLineEdit = new QLineEdit(this);
    fileProspettoLineEdit->setObjectName(QStringLiteral("fileProspettoLineEdit"));
    fileProspettoLabel->setBuddy(fileProspettoLineEdit);
    fileProspettoButton = new QPushButton(tr("&Browse"), this);
    fileProspettoButton->setObjectName(QStringLiteral("fileProspettoButton"));
    ncdLabel = new QLabel(tr("Grouping column"), this);
    ncdLabel->setObjectName(QStringLiteral("ncdLabel"));
    ncdContiComboBox = new QComboBox(this);
    ncdContiComboBox->setObjectName(QStringLiteral("ncdContiComboBox"));
    ncdContiComboBox->setEditable(false);
    ncdLabel->setBuddy(ncdContiComboBox);
    mancaRagrCheckBox = new QCheckBox(tr("S&ignal missing grouping"), this);
    mancaRagrCheckBox->setObjectName(QStringLiteral("mancaRagrCheckBox"));
    external->addWidget(reportExternalRadioButton, 0, 0, 1, 3);
    external->addWidget(fileProspettoLabel, 1, 0);
    external->addWidget(fileProspettoLineEdit, 1, 1);
    external->addWidget(fileProspettoButton, 1, 2);
    external->addWidget(ncdLabel, 2, 0);
    external->addWidget(ncdContiComboBox, 2, 1);
    external->addWidget(mancaRagrCheckBox, 3, 1);

    auto *body = new QHBoxLayout;
    sectionListtreeView = new QTreeView(this);
    sectionListtreeView->setObjectName(QStringLiteral("sectionListtreeView"));
    sectionListtreeView->setMinimumWidth(300);
    body->addWidget(sectionListtreeView, 3);

    itemGroupBox = new QGroupBox(tr("Current item"), this);
    itemGroupBox->setObjectName(QStringLiteral("itemGroupBox"));
    auto *item = new QGridLayout(itemGroupBox);
    // Takes the member pointer by reference, so one call creates the check box, stores it in its
    // member and names it.
    auto box = [this](QCheckBox *&target, const char *name, const QString &text) {
        target = new QCheckBox(text, itemGroupBox);
        target->setObjectName(QLatin1String(name));
    };
    box(hideSectionCheckBox, "hideSectionCheckBox", tr("Hide &section"));
    box(hideChildsCheckBox, "hideChildsCheckBox", tr("Hide &child rows"));
    box(hideRowCheckBox, "hideRowCheckBox", tr("Hide current &row"));
    box(rowShowAsAccountCheckBox, "rowShowAsAccountCheckBox", tr("Sho&w as account"));
    box(newPageCheckBox, "newPageCheckBox", tr("Start on new &page"));
    box(totalGroupCheckBox, "totalGroupCheckBox", tr("Total &group"));
    altTextLabel = new QLabel(tr("&Alternative text"), itemGroupBox);
    altTextLabel->setObjectName(QStringLiteral("altTextLabel"));
    altTextLineEdit = new QLineEdit(itemGroupBox);
    altTextLineEdit->setObjectName(QStringLiteral("altTextLineEdit"));
    altTextLabel->setBuddy(altTextLineEdit);
    // Room for a few words of the text that replaces the row's own.
    altTextLineEdit->setMinimumWidth(altTextLineEdit->fontMetrics().averageCharWidth() * 24);
    sectionPercRefLabel = new QLabel(tr("Gr&oup for % calculation (%)"), itemGroupBox);
    sectionPercRefLabel->setObjectName(QStringLiteral("sectionPercRefLabel"));
    sectionPercRefComboBox = new QComboBox(itemGroupBox);
    sectionPercRefComboBox->setObjectName(QStringLiteral("sectionPercRefComboBox"));
    sectionPercRefLabel->setBuddy(sectionPercRefComboBox);
    sectionHideLevelLabel = new QLabel(tr("Details"), itemGroupBox);
    sectionHideLevelLabel->setObjectName(QStringLiteral("sectionHideLevelLabel"));
    sectionHideLevelComboBox = new QComboBox(itemGroupBox);
    sectionHideLevelComboBox->setObjectName(QStringLiteral("sectionHideLevelComboBox"));
    sectionHideLevelSlider = new QSlider(Qt::Horizontal, itemGroupBox);
    sectionHideLevelSlider->setObjectName(QStringLiteral("sectionHideLevelSlider"));
    sectionHideLevelSlider->setRange(0, 6);
    sectionHideLevelSlider->setPageStep(1);
    int r = 0;
    // r is the next free grid row. The six check boxes take rows 0 to 5, the alternative text 6,
    // the percentage group 7, the detail list 8 and the slider 9; r ends at 10, an empty row that
    // takes the spare height. A label uses r and the field beside it advances it.
    for (QCheckBox *b : {hideSectionCheckBox, hideRowCheckBox, hideChildsCheckBox, rowShowAsAccountCheckBox,
                         newPageCheckBox, totalGroupCheckBox})
        item->addWidget(b, r++, 0, 1, 2);
    item->addWidget(altTextLabel, r, 0);
    item->addWidget(altTextLineEdit, r++, 1);
    item->addWidget(sectionPercRefLabel, r, 0);
    item->addWidget(sectionPercRefComboBox, r++, 1);
    item->addWidget(sectionHideLevelLabel, r, 0);
    item->addWidget(sectionHideLevelComboBox, r++, 1);
    item->addWidget(sectionHideLevelSlider, r++, 1);
    item->setRowStretch(r, 1);
    body->addWidget(itemGroupBox, 2);
    layout->addLayout(body, 1);
    layout->addLayout(external);

    // 1. Hidden controls.
    for (QWidget *w : {static_cast<QWidget *>(sectionHideLevelLabel), static_cast<QWidget *>(sectionHideLevelSlider),
                       static_cast<QWidget *>(sectionHideLevelComboBox), static_cast<QWidget *>(totalGroupCheckBox)}) {
        // An explicit hide() holds when the parent is shown later, and nascondiControlliItem and
        // the two methods that show controls per item leave these four alone, so they stay out of
        // sight for every kind of item.
        w->setEnabled(false);
        w->hide();
    }
    // 2.
    m_modelNcd = new QStandardItemModel(ncdContiComboBox);
    ncdContiComboBox->setModel(m_modelNcd);
    // The combo box displays column 1, the text of each pair; the key behind a row is read with
    // zelGetKey.
    m_pairGruppi = new ZelPairModel(this);
    sectionPercRefComboBox->setModel(m_pairGruppi);
    sectionPercRefComboBox->setModelColumn(1);
    // 3.
    mancaRagrCheckBox->setChecked(m_parametri.segnalaMancaRagrReportContabile);
    // The two radio buttons share a parent and so exclude each other. With this one checked and
    // the other disabled, the tests for the external report in VisualizzaControlsStampaAvanzata
    // and AggiornaControlsStampaAvanzata come out false.
    reportAccountsRadioButton->setChecked(true);
    reportExternalRadioButton->setEnabled(false);
    reportExternalRadioButton->hide();
    // 4. The external report is not offered here: a record that asks for it
    // is brought back to the chart's layout.
    if (m_parametri.tipoReportContabile == 2) {
        // Changes the caller's record at once, when the page is built, and not when a dialog is
        // accepted.
        m_parametri.usaReportContabile = false;
        m_parametri.tipoReportContabile = 0;
    }
    // 5.
    m_model = new ReportSezioniModelIndex(m_root ? m_root->Parametri() : nullptr, m_root, sectionListtreeView);
    // The view is the model's parent and deletes it. setModel also gives the view a new selection
    // model, so the currentChanged connection further down has to come after this line.
    sectionListtreeView->setModel(m_model);
    sectionListtreeView->header()->setVisible(true);
    sectionListtreeView->setAlternatingRowColors(true);
    sectionListtreeView->setAnimated(true);
    sectionListtreeView->setSortingEnabled(true);
    sectionListtreeView->setTabKeyNavigation(true);
    // Editing in the tree starts as soon as another cell becomes current, or with the platform's
    // edit key.
    sectionListtreeView->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::EditKeyPressed);
    // 6.
    AggiornaVisualizzazione(QModelIndex(), QModelIndex());
    // 7.
    const QModelIndex first = m_model->index(0, 0);
    // EvSelChange_TreeItem is not connected yet, so the current item is set by hand and the
    // controls are loaded explicitly. For an empty tree the index is invalid.
    sectionListtreeView->setCurrentIndex(first);
    m_currentItem = m_model->reportItem(first);
    AggiornaDatiDialog();
    AdattaAlberoAlContenuto();
    // 8.
    connect(sectionListtreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TabDoppiabaseStampaSezioniJC::EvSelChange_TreeItem);
    // The check boxes are connected by clicked and the text by textEdited, signals that Qt sends
    // for user input but not for setChecked or setText. With toggled or textChanged, each refresh
    // of the page would write back into the model.
    connect(hideChildsCheckBox, &QCheckBox::clicked, this, &TabDoppiabaseStampaSezioniJC::EvClicked_HideChilds);
    connect(hideRowCheckBox, &QCheckBox::clicked, this, &TabDoppiabaseStampaSezioniJC::EvClicked_HideRow);
    connect(hideSectionCheckBox, &QCheckBox::clicked, this, &TabDoppiabaseStampaSezioniJC::EvClicked_HideSection);
    connect(newPageCheckBox, &QCheckBox::clicked, this, &TabDoppiabaseStampaSezioniJC::EvClicked_NewPage);
    connect(rowShowAsAccountCheckBox, &QCheckBox::clicked, this,
            &TabDoppiabaseStampaSezioniJC::EvClicked_GroupShowAsAccount);
    // Unlike the signals above, currentIndexChanged is also sent when code changes the index,
    // which is why AggiornaDatiDialogoSezione blocks the combo box while it refills it.
    connect(sectionPercRefComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TabDoppiabaseStampaSezioniJC::EvSelChange_PercRef);
    connect(altTextLineEdit, &QLineEdit::textEdited, this, &TabDoppiabaseStampaSezioniJC::EvChange_AltText);
    // Slots run in the order they are connected: the controls are reloaded, then rows are hidden
    // or shown again, and only then are the columns measured, on the rows that remain.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TabDoppiabaseStampaSezioniJC::AggiornaDatiDialog);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TabDoppiabaseStampaSezioniJC::AggiornaRigheNascoste);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TabDoppiabaseStampaSezioniJC::AdattaAlberoAlContenuto);
    connect(sectionListtreeView, &QTreeView::expanded, this, &TabDoppiabaseStampaSezioniJC::AdattaAlberoAlContenuto);
    // 9.
    AggiornaRigheNascoste(QModelIndex(), QModelIndex());
    VisualizzaControlsStampaAvanzata();
    AggiornaControlsStampaAvanzata();
}

// The minimum is computed afresh each time, so it can shrink as well as grow. Hidden columns are
// resized but not counted. With columns of 320 and 60 pixels, a frame of 1 and a scroll bar of 16,
// the tree asks for 380 + 2 + 16 = 398; with columns of 180 and 60 the sum is 258 and the floor of
// 300 set in the constructor applies.
void TabDoppiabaseStampaSezioniJC::AdattaAlberoAlContenuto()
{
    int width = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        sectionListtreeView->resizeColumnToContents(c);
        if (!sectionListtreeView->isColumnHidden(c))
            width += sectionListtreeView->columnWidth(c);
    }
    width += 2 * sectionListtreeView->frameWidth()
             + sectionListtreeView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sectionListtreeView);
    sectionListtreeView->setMinimumWidth(qMax(300, width));
}

// The writing slots address the model by this index, while the loading methods read m_currentItem;
// EvSelChange_TreeItem keeps the two on the same item.
QModelIndex TabDoppiabaseStampaSezioniJC::currentIndex() const
{
    return sectionListtreeView->currentIndex();
}

void TabDoppiabaseStampaSezioniJC::EvSelChange_TreeItem(const QModelIndex &index)
{
    m_currentItem = m_model ? m_model->reportItem(index) : nullptr;
    AggiornaDatiDialog();
}

// Runs on a change of item and on every dataChanged of the model. For each kind the values are
// loaded first and the matching controls shown afterwards. Without a current item the title and
// the values stay as they were, and only the visibility of the tree and of the external controls
// is worked out again.
void TabDoppiabaseStampaSezioniJC::AggiornaDatiDialog()
{
    if (m_currentItem) {
        const ParametriReport *opzioni = m_currentItem->Parametri();
        switch (m_currentItem->TipoItem()) {
        case IReportItem::TIPO_RIGA_GRUPPO:
            itemGroupBox->setTitle(tr("Group:") + m_currentItem->DescrizioneOriginale());
            AggiornaDatiDialogoRiga();
            VisualizzaControlsRiga();
            break;
        case IReportItem::TIPO_TITOLO:
        case IReportItem::TIPO_SEZIONE:
            // Titles and sections share this form. With GetStruttura() returning "2" and the
            // description "Costs" the title reads "Section2: Costs"; an item without options gives
            // "Section: Costs".
            itemGroupBox->setTitle(tr("Section") + (opzioni ? opzioni->GetStruttura() : QString())
                                   + QStringLiteral(": ") + m_currentItem->DescrizioneOriginale());
            AggiornaDatiDialogoSezione();
            VisualizzaControlsSezione();
            break;
        default:
            itemGroupBox->setTitle(m_currentItem->Descrizione().isEmpty()
                                       ? tr("Empty Row")
                                       : tr("Row:") + m_currentItem->DescrizioneOriginale());
            AggiornaDatiDialogoRiga();
            VisualizzaControlsRiga();
            break;
        }
    }
    VisualizzaControlsStampaAvanzata();
    AggiornaControlsStampaAvanzata();
}

// Loads the options of group rows and of all kinds that are neither title nor section. An item
// without options leaves the controls with their previous values.
void TabDoppiabaseStampaSezioniJC::AggiornaDatiDialogoRiga()
{
    const ParametriReport *o = m_currentItem ? m_currentItem->Parametri() : nullptr;
    if (!o)
        return;
    hideSectionCheckBox->setChecked(o->EscludiSezione().Value());
    hideChildsCheckBox->setChecked(o->EscludiFigli().Value());
    hideRowCheckBox->setChecked(o->EscludiRiga().Value());
    // While the section is marked as hidden the row's own mark is still displayed but cannot be
    // changed.
    hideRowCheckBox->setEnabled(!o->EscludiSezione().Value());
    rowShowAsAccountCheckBox->setChecked(o->GruppoParificatoAConto().Value());
    newPageCheckBox->setChecked(o->PageBreakBefore().Value());
    // A refresh while the user types would move the cursor.
    if (!altTextLineEdit->hasFocus())
        altTextLineEdit->setText(o->Descrizione().Value());
}

// Same loading as for a row, plus the list of groups that can stand for 100 %. The box for showing
// a group as an account is not loaded, since VisualizzaControlsSezione keeps it hidden.
void TabDoppiabaseStampaSezioniJC::AggiornaDatiDialogoSezione()
{
    const ParametriReport *o = m_currentItem ? m_currentItem->Parametri() : nullptr;
    if (!o)
        return;
    hideSectionCheckBox->setChecked(o->EscludiSezione().Value());
    hideChildsCheckBox->setChecked(o->EscludiFigli().Value());
    hideRowCheckBox->setChecked(o->EscludiRiga().Value());
    hideRowCheckBox->setEnabled(!o->EscludiSezione().Value());
    newPageCheckBox->setChecked(o->PageBreakBefore().Value());
    if (!altTextLineEdit->hasFocus())
        altTextLineEdit->setText(o->Descrizione().Value());

    // Refilling the model and setting the index would otherwise call EvSelChange_PercRef, which
    // would write an option the user never touched. The earlier blocking state is kept and put
    // back at the end, so a caller that had already blocked the signals is respected.
    const bool blocked = sectionPercRefComboBox->blockSignals(true);
    CreaListaGruppi();
    m_pairGruppi->zelFill(m_listaGruppi, nullptr);
    sectionPercRefComboBox->setModel(m_pairGruppi);
    sectionPercRefComboBox->setModelColumn(1);
    int row = 0;
    const TriStateQString riferimento = o->RiferimentoPercSezione();
    // With the list "Determined by software", 10, 20, a reference to 20 selects row 2. An unset
    // reference, or one to a group that is not in the list such as 35, selects row 0; the stored
    // option does not change through this. An empty list selects nothing.
    if (riferimento.IsSet()) {
        const int found = m_pairGruppi->zelFindRowFromKey(riferimento.Value(), 0);
        row = found < 0 ? 0 : found;
    }
    sectionPercRefComboBox->setCurrentIndex(m_pairGruppi->rowCount() ? row : -1);
    sectionPercRefComboBox->blockSignals(blocked);
}

// Builds the choices for the current section from scratch. An item that is not a ReportItemSezione
// gets an empty list, and without accounting data only the first entry is offered.
void TabDoppiabaseStampaSezioniJC::CreaListaGruppi()
{
    m_listaGruppi.clear();
    auto *sezione = dynamic_cast<ReportItemSezione *>(m_currentItem);
    if (!sezione)
        return;
    ContCampo software;
    // This entry must stay first, because AggiornaDatiDialogoSezione falls back to row 0 when no
    // reference is set or found.
    software.CampoDatiSet(ClasseListaConti::NCD_ID, QString());
    software.CampoDatiSet(ClasseListaConti::NCD_TESTO, tr("Determined by software"));
    m_listaGruppi.append(software);
    if (!m_conta)
        return;
    ClasseListaConti gruppi;
    ClasseListaConti::ParamAddGruppi param;
    gruppi.AddGruppi(m_conta->GetTabConti(), param);
    if (m_conta->GetTabCategorie())
        gruppi.AddGruppi(m_conta->GetTabCategorie(), param);
    // The groups come from the accounts table and, if there is one, from the categories table;
    // only those that belong to this section can be its reference.
    for (const ContCampo &voce : gruppi.GetLista()) {
        if (sezione->GruppoAppartieneSezione(voce.CampoDatiGet(ClasseListaConti::NCD_ID)))
            m_listaGruppi.append(voce);
    }
}

void TabDoppiabaseStampaSezioniJC::CreaListaLivelli()
{
    ContCampo voce;
    voce.CampoDatiSet(ClasseListaConti::NCD_ID, QString());
    voce.CampoDatiSet(ClasseListaConti::NCD_TESTO, tr("Use default for report"));
    m_listaLivelli.append(voce);
    for (int i = 1; i <= 9; ++i) {
        ContCampo livello;
        livello.CampoDatiSet(ClasseListaConti::NCD_ID, QString::number(i));
        livello.CampoDatiSet(ClasseListaConti::NCD_TESTO, QString::number(i));
        m_listaLivelli.append(livello);
    }
}

void TabDoppiabaseStampaSezioniJC::nascondiControlliItem()
{
    // Both methods that show controls per item start from here, so nothing remains visible from an
    // item of another kind. The casts give the braced list one element type; a list of different
    // pointer types would not compile. A new per-item control has to be added here too.
    for (QWidget *w : {static_cast<QWidget *>(hideSectionCheckBox), static_cast<QWidget *>(hideChildsCheckBox),
                       static_cast<QWidget *>(hideRowCheckBox), static_cast<QWidget *>(rowShowAsAccountCheckBox),
                       static_cast<QWidget *>(newPageCheckBox), static_cast<QWidget *>(altTextLabel),
                       static_cast<QWidget *>(altTextLineEdit), static_cast<QWidget *>(sectionPercRefLabel),
                       static_cast<QWidget *>(sectionPercRefComboBox)})
        w->hide();
}

// Every row can be hidden, moved to a new page and given another text. Only a group row has the
// two options on its child rows and on being shown as an account.
void TabDoppiabaseStampaSezioniJC::VisualizzaControlsRiga()
{
    nascondiControlliItem();
    if (!m_currentItem)
        return;
    hideRowCheckBox->show();
    newPageCheckBox->show();
    altTextLabel->show();
    altTextLineEdit->show();
    if (m_currentItem->TipoItem() == IReportItem::TIPO_RIGA_GRUPPO) {
        hideChildsCheckBox->show();
        rowShowAsAccountCheckBox->show();
    }
}

// A title gets the same controls as a section except the percentage group, which is for
// TIPO_SEZIONE alone.
void TabDoppiabaseStampaSezioniJC::VisualizzaControlsSezione()
{
    nascondiControlliItem();
    if (!m_currentItem)
        return;
    hideSectionCheckBox->show();
    hideRowCheckBox->show();
    newPageCheckBox->show();
    altTextLabel->show();
    altTextLineEdit->show();
    if (m_currentItem->TipoItem() == IReportItem::TIPO_SEZIONE) {
        sectionPercRefLabel->show();
        sectionPercRefComboBox->show();
    }
}

void TabDoppiabaseStampaSezioniJC::VisualizzaControlsStampaAvanzata()
{
    // The tree is shown whenever the record does not use an accounting report, whatever the radio
    // buttons say. The external controls need all three conditions below.
    const bool albero = !m_parametri.usaReportContabile || reportAccountsRadioButton->isChecked();
    sectionListtreeView->setVisible(albero);
    itemGroupBox->setVisible(albero);
    const bool esterno = m_parametri.usaReportContabile && reportExternalRadioButton->isEnabled()
                         && reportExternalRadioButton->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(mancaRagrCheckBox), static_cast<QWidget *>(fileProspettoLabel),
                       static_cast<QWidget *>(fileProspettoLineEdit), static_cast<QWidget *>(fileProspettoButton),
                       static_cast<QWidget *>(ncdLabel), static_cast<QWidget *>(ncdContiComboBox)})
        w->setVisible(esterno);
}

void TabDoppiabaseStampaSezioniJC::AggiornaControlsStampaAvanzata()
{
    const bool esterno = m_parametri.usaReportContabile && reportExternalRadioButton->isEnabled()
                         && reportExternalRadioButton->isChecked();
    // This method ends every refresh of the page, so the return also avoids building a report from
    // the file each time. The test must match the one in VisualizzaControlsStampaAvanzata, or the
    // column list would be updated while it is hidden.
    if (!esterno)
        return;
    ProspettoParam param;
    param.csFileProsp = fileProspettoLineEdit->text();
    AccountingReportDoppia report(m_conta, param);
    // The grouping column can be chosen only if the report in the file is not of the kind that
    // ProspettoIsTipoConti() recognises.
    ncdContiComboBox->setEnabled(!report.ProspettoIsTipoConti());
}

void TabDoppiabaseStampaSezioniJC::CmdButtonSfoglia()
{
    // The field holds the path as PathCartella_Rimuovi returns it, and the chooser starts from
    // what PathCartella_Aggiungi makes of it; the two calls must stay a pair. Without a document
    // the text is used as it is in both directions. An empty answer leaves the field unchanged.
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    const QString start = doc ? doc->PathCartella_Aggiungi(fileProspettoLineEdit->text()) : fileProspettoLineEdit->text();
    const QString filter = AppCommonFileTypes(AppCommonFileTypes::ZelmarFileOpen)
                               .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    const QString file = ChiediFile(AppText(AppText::CAPTION_APRI_FILE).translate(), start, filter);
    if (file.isEmpty())
        return;
    fileProspettoLineEdit->setText(doc ? doc->PathCartella_Rimuovi(file) : file);
    AggiornaControlsStampaAvanzata();
}

QString TabDoppiabaseStampaSezioniJC::ChiediFile(const QString &caption, const QString &start, const QString &filter)
{
    // ApriFile takes the caption last, ChiediFile takes it first. All three are strings, so the
    // compiler would not notice a swap.
    return InizioSceltaFile::ApriFile(this, start, filter, caption);
}

void TabDoppiabaseStampaSezioniJC::AggiornaListaCampi()
{
    // Without an accounts table the columns read earlier are kept and the list is filled from them
    // again.
    if (m_conta && m_conta->GetTabConti())
        m_colonne = m_conta->GetTabConti()->GetColonnaList();
    m_modelNcd->clear();
    for (const TipoColonna &c : m_colonne.Colonne()) {
        if (c.GetNomeCampo().isEmpty())
            continue;
        // Columns 1013 to 1017 are taken whatever their type, those above 4096 only if not
        // numeric. So 1017 is listed and 1018 is not, 4096 is not, and 4097 is listed if it holds
        // text.
        const bool gruppo = c.nrCampoDati >= 1013 && c.nrCampoDati <= 1017;
        const bool utente = c.nrCampoDati > 4096 && !c.defCampo.IsNumeric();
        if (gruppo || utente)
            m_modelNcd->appendRow(new QStandardItem(c.GetNomeCampo()));
    }
}

// ---- writing back

void TabDoppiabaseStampaSezioniJC::EvClicked_HideSection(bool checked)
{
    // Nothing is refreshed here: the model's dataChanged brings the new state back, including
    // whether hideRowCheckBox is enabled.
    m_model->setParaEscludiSezione(currentIndex(), checked);
}

void TabDoppiabaseStampaSezioniJC::EvClicked_HideChilds(bool checked)
{
    m_model->setParaEscludiFigli(currentIndex(), checked);
}

void TabDoppiabaseStampaSezioniJC::EvClicked_HideRow(bool)
{
    // The model's option says whether the row is printed and the box says whether it is hidden,
    // hence the negation: a checked box passes false.
    m_model->setParaStampaRiga(currentIndex(), !hideRowCheckBox->isChecked());
}

void TabDoppiabaseStampaSezioniJC::EvClicked_NewPage()
{
    m_model->setParaSaltoPaginaPrima(currentIndex(), newPageCheckBox->isChecked());
}

void TabDoppiabaseStampaSezioniJC::EvClicked_GroupShowAsAccount()
{
    // Set before the model is written, because the refresh that follows dataChanged reads
    // usaReportContabile to decide whether the tree is visible.
    m_parametri.usaReportContabile = false;
    m_parametri.tipoReportContabile = 0;
    m_model->setParaVisualizzaComeConto(currentIndex(), rowShowAsAccountCheckBox->isChecked());
}

void TabDoppiabaseStampaSezioniJC::EvChange_AltText(const QString &text)
{
    m_model->setParaDescrizione(currentIndex(), text);
    // The refresh leaves the text alone only while the field has the focus. Taking it again after
    // the write keeps that true for the next key, so the cursor does not jump.
    altTextLineEdit->setFocus(Qt::OtherFocusReason);
    emit listaColonneChanged();
}

void TabDoppiabaseStampaSezioniJC::EvSelChange_PercRef()
{
    if (!m_currentItem)
        return;
    const int row = sectionPercRefComboBox->currentIndex();
    // No selected row gives an empty key. The signal follows the write, so that a receiver that
    // reads the options finds the new group.
    const QString key = row >= 0 ? m_pairGruppi->zelGetKey(row) : QString();
    m_model->setParaGruppoRifPerc(currentIndex(), key);
    emit listaColonneChanged();
}

void TabDoppiabaseStampaSezioniJC::EvSelChange_HideLevel()
{
    if (!m_currentItem)
        return;
    const int row = sectionHideLevelComboBox->currentIndex();
    const QString key = m_pairLivelli && row >= 0 ? m_pairLivelli->zelGetKey(row) : QString();
    // An empty key is passed on as 0, any other is read as a decimal number, so "7" becomes 7.
    m_model->setParaEcludiLivello(currentIndex(), key.isEmpty() ? 0 : key.toInt(nullptr, 10));
}

void TabDoppiabaseStampaSezioniJC::EvValueChanged_HideLevel(int value)
{
    if (!m_currentItem)
        return;
    m_model->setParaEcludiLivello(currentIndex(), value);
}

// ---- the tree

void TabDoppiabaseStampaSezioniJC::percorri(const QModelIndex &topLeft, const QModelIndex &bottomRight, bool espandi)
{
    // Walks a range of sibling rows and, recursively, the rows below them. With espandi it opens
    // titles and closes the rest; without it, it sets which rows are hidden. Both indexes must
    // have the same parent, as those of dataChanged do, because only the parent of the first is
    // used. Columns do not matter: each row is addressed by its column 0.
    if (!m_model)
        return;
    QModelIndex first = topLeft;
    QModelIndex last = bottomRight;
    // Invalid indexes stand for the whole tree, from the first to the last top row.
    if (!first.isValid() || !last.isValid()) {
        const int rows = m_model->rowCount();
        if (rows == 0)
            return;
        first = m_model->index(0, 0);
        last = m_model->index(rows - 1, 0);
    }
    const QModelIndex parent = first.parent();
    for (int row = first.row(); row <= last.row(); ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        IReportItem *item = m_model->reportItem(index);
        bool visitaFigli = true;
        if (espandi) {
            const bool titolo = item && item->TipoItem() == IReportItem::TIPO_TITOLO;
            sectionListtreeView->setExpanded(index, titolo);
            // Below a closed row nothing is visited, so its descendants keep the expansion they
            // had.
            visitaFigli = titolo;
        } else {
            // The result depends on the ancestors, so a change to one item can hide rows far below
            // it. That is why this mode visits all descendants, although dataChanged names only
            // the changed row.
            const bool nascosto = ReportSezioniModelIndex::parentsEscludonoDaStampa(item);
            if (sectionListtreeView->isRowHidden(row, parent) != nascosto)
                sectionListtreeView->setRowHidden(row, parent, nascosto);
        }
        // The test for children is essential: a row without any would give invalid indexes, which
        // the start of this method takes for the whole tree, and the recursion would not end.
        const int children = m_model->rowCount(index);
        if (visitaFigli && children > 0)
            percorri(m_model->index(0, 0, index), m_model->index(children - 1, 0, index), espandi);
    }
}

// Resets the expansion in the range, closing sections the user had opened. The constructor calls
// it before expanded is connected, so the columns are not measured for each title that opens.
void TabDoppiabaseStampaSezioniJC::AggiornaVisualizzazione(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    percorri(topLeft, bottomRight, true);
}

// Touches only the hidden state and leaves the expansion alone, so it can follow every change of
// the model.
void TabDoppiabaseStampaSezioniJC::AggiornaRigheNascoste(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    percorri(topLeft, bottomRight, false);
}
