/*
 * Edits the views of one table: the list on the left picks a view, the page on the right edits it.
 * m_viste holds the views and the number of the default one, while m_vista is the shown view and
 * may be ahead of m_viste as long as m_modificato is set. SalvaVista checks the page and writes
 * m_vista into m_viste; it has to run before another view is loaded, copied or the dialog
 * accepted. List items are found by view number or by their exact text, which carries a mark for
 * the default view. While m_ricostruendo is set, the list's change signals are ignored, so that
 * filling or relabelling it is not taken for user input.
 */
#include "ui/tablecommands/dlglistaviste.h"

#include "base/common/toolmgr.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/csystem.h"
#include "ui/tablecommands/dlgdeftabstampa.h"
#include "ui/tablecommands/dlglistacampi.h"
#include "ui/tablecommands/dlgnuovocampo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The item role holding the view number. It identifies the row even when the text changes, as it
// does when the default mark comes or goes.
const int kLvRuoloNr = Qt::UserRole + 1;

// Free functions have no tr() of the class, so the context is given by name. It must equal the
// context in the QT_TRANSLATE_NOOP marks below, or the text comes back untranslated.
QString lvTr(const char *text)
{
    return QCoreApplication::translate("DlgListaViste", text);
}

// Without a message manager the text is dropped; callers refuse the action in either case, so
// nothing depends on the message being seen.
void lvPosta(const char *text)
{
    if (MsgMgr *msg = ToolMgr::GetMsgMgr())
        msg->Aggiungi(lvTr(text), static_cast<IMsgCartella *>(nullptr));
}

QPushButton *lvBottone(const char *text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(lvTr(text), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// The steps depend on each other: widgets first, then the model and its signals, then the fill,
// and the selection last, because selecting the default view is what loads m_vista and fills the
// page. Without a default view no row is selected here.
DlgListaViste::DlgListaViste(const TipoVisteList &viste, const QString &tableName, const QString &xmlTableName,
                             const QString &tableHeader, QWidget *parent)
    : DlgBase(parent)
    , m_viste(viste)
{
    setObjectName(QStringLiteral("DlgListaViste"));
    resize(423, 471);
    setWindowTitle(lvTr("Views setup"));
    auto *layout = new QVBoxLayout(this);

    auto *grid = new QGridLayout;
    tableNameValue = new QLabel(this);
    tableNameValue->setObjectName(QStringLiteral("tableNameValue"));
    xmlTableNameValue = new QLabel(this);
    xmlTableNameValue->setObjectName(QStringLiteral("xmlTableNameValue"));
    tableHeaderLineEdit = new QLineEdit(this);
    tableHeaderLineEdit->setObjectName(QStringLiteral("tableHeaderLineEdit"));
    auto *headerLabel = new QLabel(lvTr("Table &header"), this);
    headerLabel->setBuddy(tableHeaderLineEdit);
    grid->addWidget(new QLabel(lvTr("Table name"), this), 0, 0);
    grid->addWidget(tableNameValue, 0, 1);
    grid->addWidget(new QLabel(lvTr("Xml table name"), this), 1, 0);
    grid->addWidget(xmlTableNameValue, 1, 1);
    grid->addWidget(headerLabel, 2, 0);
    grid->addWidget(tableHeaderLineEdit, 2, 1);
    layout->addLayout(grid);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    viewsList = new QListView(splitter);
    viewsList->setObjectName(QStringLiteral("viewsList"));
    tabWidget = new QTabWidget(splitter);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    splitter->addWidget(viewsList);
    splitter->addWidget(tabWidget);
    splitter->setStretchFactor(0, 60);
    splitter->setStretchFactor(1, 100);
    layout->addWidget(splitter, 1);

    // Created without a parent; addTab below hands it to the tab widget, which then owns it with
    // everything on it.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tab"));
    auto *form = new QFormLayout(page);
    nameLineEdit = new QLineEdit(page);
    nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    xmlNameLineEdit = new QLineEdit(page);
    xmlNameLineEdit->setObjectName(QStringLiteral("xmlNameLineEdit"));
    viewNrValue = new QLabel(page);
    viewNrValue->setObjectName(QStringLiteral("viewNrValue"));
    visibleCheckBox = new QCheckBox(lvTr("&Visible"), page);
    visibleCheckBox->setObjectName(QStringLiteral("visibleCheckBox"));
    systemCheckBox = new QCheckBox(lvTr("S&ystem"), page);
    systemCheckBox->setObjectName(QStringLiteral("systemCheckBox"));
    editFieldsButton = lvBottone("&Columns setup...", "editFieldsButton", page);
    editPageFormatButton = lvBottone("&Page setup...", "editPageFormatButton", page);
    auto *nameLabel = new QLabel(lvTr("&Name"), page);
    nameLabel->setBuddy(nameLineEdit);
    auto *xmlLabel = new QLabel(lvTr("&Xml name"), page);
    xmlLabel->setBuddy(xmlNameLineEdit);
    form->addRow(nameLabel, nameLineEdit);
    form->addRow(xmlLabel, xmlNameLineEdit);
    form->addRow(new QLabel(lvTr("Number"), page), viewNrValue);
    form->addRow(visibleCheckBox);
    form->addRow(systemCheckBox);
    form->addRow(editFieldsButton);
    form->addRow(editPageFormatButton);
    tabWidget->addTab(page, lvTr("Settings"));

    auto *buttons = new QHBoxLayout;
    addViewButton = lvBottone("&Add", "addViewButton", this);
    deleteViewButton = lvBottone("&Delete", "deleteViewButton", this);
    activateViewButton = lvBottone("&Select view", "activateViewButton", this);
    buttons->addWidget(addViewButton);
    buttons->addWidget(deleteViewButton);
    buttons->addWidget(activateViewButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);

    // Each call places the second widget right after the first, so the calls have to follow the
    // chain from top to bottom.
    setTabOrder(tableHeaderLineEdit, viewsList);
    setTabOrder(viewsList, addViewButton);
    setTabOrder(addViewButton, deleteViewButton);
    setTabOrder(deleteViewButton, activateViewButton);
    setTabOrder(activateViewButton, tabWidget);
    setTabOrder(tabWidget, nameLineEdit);
    setTabOrder(nameLineEdit, xmlNameLineEdit);
    setTabOrder(xmlNameLineEdit, visibleCheckBox);
    setTabOrder(visibleCheckBox, systemCheckBox);
    setTabOrder(systemCheckBox, editFieldsButton);
    setTabOrder(editFieldsButton, editPageFormatButton);
    setTabOrder(editPageFormatButton, buttonBox);
    viewsList->setFocus();

    connect(addViewButton, &QPushButton::clicked, this, &DlgListaViste::AggiungiVista);
    connect(deleteViewButton, &QPushButton::clicked, this, &DlgListaViste::CancellaVista);
    connect(activateViewButton, &QPushButton::clicked, this, &DlgListaViste::AttivaVista);
    connect(editFieldsButton, &QPushButton::clicked, this, &DlgListaViste::ModificaCampi);
    connect(editPageFormatButton, &QPushButton::clicked, this, &DlgListaViste::ModificaParametriStampa);
    connect(buttonBox, &QDialogButtonBox::accepted, this, [this] {
        // A refused name keeps the dialog open with the edit in place.
        if (LeggiDatiDialog())
            accept();
        else
            m_modificato = true;
    });
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgListaViste::helpRequested);

    m_model = new QStandardItemModel(this);
    // setModel gives the view a new selection model, so the currentRowChanged connection below
    // must come after it.
    viewsList->setModel(m_model);
    viewsList->setDragDropMode(QAbstractItemView::NoDragDrop);
    connect(m_model, &QStandardItemModel::itemChanged, this, &DlgListaViste::ItemChanged);
    connect(viewsList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DlgListaViste::CmSelChangeVista);

    m_modificato = false;
    tableNameValue->setText(tableName);
    xmlTableNameValue->setText(xmlTableName);
    tableHeaderLineEdit->setText(tableHeader);
    systemCheckBox->setEnabled(false);
    viewNrValue->setEnabled(false);
    // editingFinished, not textChanged: a name is checked once it is complete, since half-typed
    // text could be empty or equal another view's name for a moment.
    connect(nameLineEdit, &QLineEdit::editingFinished, this, &DlgListaViste::CmModificaNomeVista);
    connect(xmlNameLineEdit, &QLineEdit::editingFinished, this, &DlgListaViste::CmModificaNomeVistaXml);
    connect(visibleCheckBox, &QCheckBox::clicked, this, &DlgListaViste::CmModificaVisibile);

    AggiornaDatiDlg();
    // The rows exist by now, and the default one carries the mark, so the name has to be marked
    // before it is searched: a default view "Orders" is found as "* Orders".
    if (m_viste.GetDefaultNrVista() > 0) {
        QString name;
        m_viste.GetNomeVista(m_viste.GetDefaultNrVista(), name);
        FormattaNomeVistaAttiva(name);
        SelezionaVista(name);
    }
}

// The header is not part of the views and no flag tracks it; the caller gets whatever the field
// holds at the time of the call.
QString DlgListaViste::GetTableHeader() const
{
    return tableHeaderLineEdit->text();
}

// --- the list

QString DlgListaViste::testoItem(const ColonnaList &vista) const
{
    // Works on a copy of the name, so the mark never gets into the view itself.
    QString text = vista.GetNomeVista();
    if (m_viste.GetDefaultNrVista() > 0 && m_viste.GetDefaultNrVista() == vista.nrVista)
        FormattaNomeVistaAttiva(text);
    return text;
}

// Changes the string in place and does not test for an existing mark: "Orders" becomes "* Orders",
// and a second call would make it "* * Orders".
void DlgListaViste::FormattaNomeVistaAttiva(QString &name) const
{
    name.prepend(QStringLiteral("* "));
}

// The flags leave out editing, so a name can only be changed on the page, where SalvaVista checks
// it. The item belongs to the model once it is appended.
QStandardItem *DlgListaViste::creaItem(const ColonnaList &vista) const
{
    auto *item = new QStandardItem(testoItem(vista));
    item->setToolTip(AppText(AppText::ID_XML).addArg(vista.GetNomeVistaXML()).translate());
    item->setCheckState(vista.visibile ? Qt::Checked : Qt::Unchecked);
    item->setData(vista.nrVista, kLvRuoloNr);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    return item;
}

// Compares the whole text, mark included, and returns the first match or null. The caller must
// pass the text as the list shows it at that moment.
QStandardItem *DlgListaViste::itemDiTesto(const QString &text) const
{
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->item(r)->text() == text)
            return m_model->item(r);
    }
    return nullptr;
}

// Rebuilds all rows from m_viste. Afterwards there is no current row and earlier item pointers are
// dead, so callers read what they need before and select a row after. m_vista is left as it was.
void DlgListaViste::AggiornaDatiDlg()
{
    m_ricostruendo = true;
    m_model->clear();
    for (const ColonnaList &vista : m_viste.viste)
        m_model->appendRow(creaItem(vista));
    m_ricostruendo = false;
}

// Brings the row of the shown view up to date. The search by number runs only when there is no
// current row; if the current row belongs to another view, nothing is changed.
void DlgListaViste::AggiornaViewsList()
{
    QStandardItem *item = m_model->itemFromIndex(viewsList->currentIndex());
    for (int r = 0; r < m_model->rowCount() && !item; ++r) {
        if (m_model->item(r)->data(kLvRuoloNr).toInt() == m_vista.nrVista)
            item = m_model->item(r);
    }
    if (!item || item->data(kLvRuoloNr).toInt() != m_vista.nrVista)
        return;
    // Outside the guard, so a mark that really changes also runs through ItemChanged, which
    // compares it with the stored view.
    item->setCheckState(m_vista.visibile ? Qt::Checked : Qt::Unchecked);
    m_ricostruendo = true; // a new text is no change of visibility
    item->setText(testoItem(m_vista));
    m_ricostruendo = false;
}

// Making the row current triggers CmSelChangeVista, which saves the page and loads the view. An
// empty or unknown text leaves the selection alone.
void DlgListaViste::SelezionaVista(const QString &text)
{
    if (text.isEmpty())
        return;
    QStandardItem *item = itemDiTesto(text);
    if (!item)
        return;
    viewsList->selectionModel()->setCurrentIndex(item->index(), QItemSelectionModel::ClearAndSelect);
    viewsList->scrollTo(item->index());
}

// Both are tested because a list can keep a current row while nothing is selected.
bool DlgListaViste::selezioneValida() const
{
    return viewsList->currentIndex().isValid() && viewsList->selectionModel()->hasSelection();
}

// Handles a tick in the list. The new visibility is stored first, because ControlloVistaAttiva
// reads the view from m_viste, and is taken back if that method refuses it.
void DlgListaViste::ItemChanged(QStandardItem *item)
{
    if (m_ricostruendo)
        return;
    if (!item) {
        CSystem::MessageBeep();
        return;
    }
    const qint32 nr = item->data(kLvRuoloNr).toInt();
    if (nr < 1 || !m_viste.VistaExist(nr))
        return;
    ColonnaList vista = m_viste.ColonnaListGet(nr);
    const bool checked = item->checkState() == Qt::Checked;
    bool visible = vista.visibile;
    if (checked != vista.visibile) {
        vista.visibile = checked;
        m_viste.ColonnaListSet(vista);
        visible = checked;
        if (!ControlloVistaAttiva(nr)) {
            // Not guarded on purpose: ticking the item again re-enters this method, which stores
            // the view as visible if ControlloVistaAttiva has not already done so.
            item->setCheckState(Qt::Checked);
            CSystem::MessageBeep();
            visible = true;
        }
    }
    // SalvaVista later writes m_vista with the state of the check box over the stored view.
    // Without this step, that save would undo the tick made in the list.
    if (nr == m_vista.nrVista) {
        m_vista.visibile = visible;
        visibleCheckBox->setChecked(visible);
    }
}

// Keeps the default view from being hidden. Call it after the visibility is stored. If the default
// was hidden, another view takes over: with default 3 hidden and 5 returned as first, 5 becomes
// the default and the mark moves to its row. False means the view has to stay visible, either
// because no other view can take over or because there is no valid number to check.
bool DlgListaViste::ControlloVistaAttiva(int nrVista)
{
    const qint32 oldDefault = m_viste.GetDefaultNrVista();
    if (nrVista <= 0 || oldDefault <= 0)
        return false;
    ColonnaList vista = m_viste.ColonnaListGet(nrVista);
    if (vista.visibile || vista.nrVista != oldDefault)
        return true;
    const qint32 first = m_viste.GetNrVistaInSequenza(0, true);
    // No replacement: the hidden view is made visible again in m_viste, and the caller corrects
    // its own widgets.
    if (first <= 0 || !m_viste.SetDefaultNrVista(first)) {
        vista.visibile = true;
        m_viste.ColonnaListSet(vista);
        return false;
    }
    QString oldName;
    m_viste.GetNomeVista(oldDefault, oldName);
    QString newName;
    m_viste.GetNomeVista(first, newName);
    // Both rows are looked up before either text changes: the old default still shows its mark,
    // the new one does not have it yet.
    QString marked = oldName;
    FormattaNomeVistaAttiva(marked);
    QStandardItem *oldItem = itemDiTesto(marked);
    QStandardItem *newItem = itemDiTesto(newName);
    const bool was = m_ricostruendo;
    m_ricostruendo = true; // a new text is no change of visibility
    if (oldItem)
        oldItem->setText(oldName);
    if (newItem) {
        FormattaNomeVistaAttiva(newName);
        newItem->setText(newName);
    }
    // Restores the earlier value instead of false, so a caller already holding the guard keeps it.
    m_ricostruendo = was;
    return true;
}

// --- the page

void DlgListaViste::VisualizzaVista()
{
    const QSignalBlocker b1(nameLineEdit);
    const QSignalBlocker b2(xmlNameLineEdit);
    nameLineEdit->setText(m_vista.GetNomeVista());
    xmlNameLineEdit->setText(m_vista.GetNomeVistaXML());
    viewNrValue->setText(QString::number(m_vista.nrVista));
    // setChecked emits no clicked signal, so showing a view does not run CmModificaVisibile.
    visibleCheckBox->setChecked(m_vista.visibile);
    systemCheckBox->setChecked(m_vista.vistaSistema);
    xmlNameLineEdit->setEnabled(!m_vista.vistaSistema);
}

// Returns true when nothing is pending. Both names are checked before either is set, so a refusal
// leaves m_vista and m_viste unchanged and the typed text on the page.
bool DlgListaViste::SalvaVista()
{
    if (!m_modificato)
        return true;
    // Cleared even if a name is refused below. The OK handler and CmSelChangeVista leave the edit
    // on the page and therefore set it again; otherwise their next save would return true without
    // storing anything.
    m_modificato = false;
    const QString name = nameLineEdit->text();
    const QString xml = xmlNameLineEdit->text();
    // Only names the user changed are checked: a view stored without a
    // name (or a system view without an XML name, which cannot be edited)
    // must still take its other changes.
    if (name != m_vista.GetNomeVista() && !m_viste.NuovoNomeVistaValido(name, m_vista.nrVista)) {
        lvPosta(QT_TRANSLATE_NOOP("DlgListaViste", "Name is empty or already exists"));
        return false;
    }
    if (xml != m_vista.GetNomeVistaXML() && !m_viste.NuovoNomeVistaXmlValido(xml, m_vista.nrVista)) {
        lvPosta(QT_TRANSLATE_NOOP("DlgListaViste", "Name Xml is empty or already exists"));
        return false;
    }
    if (name != m_vista.GetNomeVista())
        m_vista.SetNomeVista(name, false);
    if (xml != m_vista.GetNomeVistaXML())
        m_vista.SetNomeVistaXML(xml);
    m_vista.visibile = visibleCheckBox->isChecked();
    m_viste.ColonnaListSet(m_vista);
    return true;
}

// The save still concerns the view being left, so it must come before m_vista is replaced. The
// first selection passes straight through, as nothing is modified yet.
void DlgListaViste::CmSelChangeVista(const QModelIndex &current)
{
    if (m_ricostruendo)
        return;
    QStandardItem *item = m_model->itemFromIndex(current);
    if (!item) {
        CSystem::MessageBeep();
        return;
    }
    if (!SalvaVista()) {
        // The refused edit stays on the page, its view stays selected.
        m_modificato = true;
        CSystem::MessageBeep();
        for (int r = 0; r < m_model->rowCount(); ++r) {
            if (m_model->item(r)->data(kLvRuoloNr).toInt() == m_vista.nrVista) {
                // Guarded, because moving the selection back would otherwise call this slot again
                // and retry the refused save.
                m_ricostruendo = true;
                viewsList->selectionModel()->setCurrentIndex(m_model->index(r, 0), QItemSelectionModel::ClearAndSelect);
                m_ricostruendo = false;
            }
        }
        return;
    }
    m_vista = m_viste.ColonnaListGet(item->data(kLvRuoloNr).toInt());
    VisualizzaVista();
}

void DlgListaViste::CmModificaNomeVista()
{
    // editingFinished also comes when the field is left or Enter is pressed without a change; that
    // must not start a save.
    if (nameLineEdit->text() == m_vista.GetNomeVista())
        return;
    m_modificato = true;
    if (SalvaVista()) {
        AggiornaViewsList();
        return;
    }
    // A refused name gives way to the stored one, so the page does not keep an edit that no longer
    // counts as pending.
    const QSignalBlocker blocker(nameLineEdit);
    nameLineEdit->setText(m_vista.GetNomeVista());
}

// Same course as for the name: save at once, or put the stored XML name back.
void DlgListaViste::CmModificaNomeVistaXml()
{
    if (xmlNameLineEdit->text() == m_vista.GetNomeVistaXML())
        return;
    m_modificato = true;
    if (SalvaVista()) {
        AggiornaViewsList();
        return;
    }
    const QSignalBlocker blocker(xmlNameLineEdit);
    xmlNameLineEdit->setText(m_vista.GetNomeVistaXML());
}

void DlgListaViste::CmModificaVisibile()
{
    m_modificato = true;
    // Stored before the check, since ControlloVistaAttiva looks at m_viste and not at the page.
    SalvaVista();
    if (!ControlloVistaAttiva(m_vista.nrVista)) {
        visibleCheckBox->setChecked(true);
        m_vista.visibile = true;
        CSystem::MessageBeep();
    }
    // Last, because the check may have moved the default or reversed the change, and the row has
    // to show the outcome.
    AggiornaViewsList();
}

// --- commands

void DlgListaViste::CancellaVista()
{
    if (!selezioneValida()) {
        CSystem::MessageBeep();
        return;
    }
    const qint32 nr = viewsList->currentIndex().data(kLvRuoloNr).toInt();
    const ColonnaList vista = m_viste.ColonnaListGet(nr);
    // The number is compared too, so the system mark counts only if the lookup returned the view
    // asked for.
    if (vista.nrVista == nr && vista.vistaSistema) {
        lvPosta(QT_TRANSLATE_NOOP("DlgListaViste", "System view: cannot delete"));
        return;
    }
    // Read now, because the rebuild below leaves no current row.
    const int row = viewsList->currentIndex().row();
    m_viste.ColonneListCancella(nr);
    // Pending edits of the deleted view are dropped. Selecting the next row runs SalvaVista, which
    // would otherwise put the view back into m_viste.
    if (m_vista.nrVista == nr)
        m_modificato = false;
    // The default moves on before the rebuild, so the new row texts already carry the mark in the
    // right place.
    if (m_viste.GetDefaultNrVista() == nr) {
        const qint32 first = m_viste.GetNrVistaInSequenza(0, true);
        if (first > 0)
            m_viste.SetDefaultNrVista(first);
    }
    AggiornaDatiDlg();
    // Another view is shown at once, so that the page never edits (and
    // stores back) the view just deleted.
    if (m_model->rowCount() > 0) {
        // The row that moved up is chosen, or the new last one: deleting row 3 of rows 0 to 3
        // gives min(3, 2) = 2, deleting row 1 stays on 1.
        const int next = qMin(row, m_model->rowCount() - 1);
        viewsList->selectionModel()->setCurrentIndex(m_model->index(next, 0), QItemSelectionModel::ClearAndSelect);
    } else {
        // With an empty list no selection change will come, so the page is reset here.
        m_vista = ColonnaList();
        VisualizzaVista();
    }
}

void DlgListaViste::AttivaVista()
{
    if (!selezioneValida()) {
        CSystem::MessageBeep();
        return;
    }
    QStandardItem *item = m_model->itemFromIndex(viewsList->currentIndex());
    const qint32 nr = item->data(kLvRuoloNr).toInt();
    QString name;
    // The default is changed by the last condition only, so a bad number or an empty name leaves
    // the old default in force.
    if (nr <= 0 || !m_viste.GetNomeVista(nr, name) || name.isEmpty() || !m_viste.SetDefaultNrVista(nr)) {
        CSystem::MessageBeep();
        return;
    }
    // The default view has to be visible. The tick runs through ItemChanged and is stored there;
    // this must happen before the rebuild, which deletes the item and reads the visibility from
    // m_viste.
    if (item->checkState() == Qt::Unchecked)
        item->setCheckState(Qt::Checked);
    AggiornaDatiDlg();
    FormattaNomeVistaAttiva(name);
    SelezionaVista(name);
}

void DlgListaViste::AggiungiVista()
{
    // Saved first, so that the copy below includes the edits still on the page.
    if (!SalvaVista())
        return;
    const qint32 nr = selezioneValida() ? viewsList->currentIndex().data(kLvRuoloNr).toInt() : 0;
    ColonnaList copia = m_viste.ColonnaListGet(nr);
    // With its own number the copy is stored beside its source instead of over it. Without the
    // system mark it can be deleted and its XML name edited.
    copia.nrVista = m_viste.GetNuovoNrVista();
    copia.vistaSistema = false;
    DlgNuovaVista dialog(copia, m_viste, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_viste.ColonnaListSet(copia);
    AggiornaDatiDlg();
    SelezionaVista(copia.GetNomeVista());
}

// Collects the column numbers that a new column must not reuse: definitions {1, 2}, stored views
// {2, 3} and shown view {3, 7} give {1, 2, 3, 7}. m_vista is added separately because columns
// accepted in ModificaCampi stay there until the next save.
QSet<qint32> DlgListaViste::ncdUsati() const
{
    QSet<qint32> out;
    for (const TipoColonna &c : m_viste.GetDefinizioneColonne().colonne)
        out.insert(c.nrCampoDati);
    for (const ColonnaList &vista : m_viste.viste) {
        for (const TipoColonna &c : vista.colonne)
            out.insert(c.nrCampoDati);
    }
    for (const TipoColonna &c : m_vista.colonne)
        out.insert(c.nrCampoDati);
    return out;
}

void DlgListaViste::ModificaCampi()
{
    if (!selezioneValida()) {
        CSystem::MessageBeep();
        return;
    }
    // The XML name stands in when the table has no name.
    const QString table = tableNameValue->text().isEmpty() ? xmlTableNameValue->text() : tableNameValue->text();
    DlgListaCampi dialog(m_vista, 0, table, this);
    dialog.SetNcdRiservati(ncdUsati());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the shown view takes the result; it reaches m_viste with the next SalvaVista, and
    // Cancel in the columns dialog leaves everything as it was.
    m_vista = dialog.Colonne();
    m_modificato = true;
}

void DlgListaViste::ModificaParametriStampa()
{
    if (!selezioneValida()) {
        CSystem::MessageBeep();
        return;
    }
    // May be null: the black and white choice then starts as off and is not kept, while the print
    // set-up of the view still works.
    ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    ColonnaList copia = m_vista;
    DlgDefTabStampa dialog(copia.defStampa, settings && settings->printAllBW, copia.GetNomeVista(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A program setting, not part of the view: it changes even when this
    // dialog is cancelled afterwards.
    if (settings)
        settings->printAllBW = dialog.GetStampaBiancoNero();
    copia.defStampa = dialog.GetStruStampa();
    m_vista = copia;
    m_modificato = true;
}

// The last save before OK closes the dialog; false means a name was refused and the dialog has to
// stay open.
bool DlgListaViste::LeggiDatiDialog()
{
    return SalvaVista();
}
