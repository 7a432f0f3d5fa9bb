/*
 * Manages a list of named compositions: a table with buttons edits the IPreferiti object directly,
 * and a dialog around it adds opening and saving. Selecting a row makes its name the one in use,
 * and the button handlers read it back from the list object. Creating, editing, renaming and
 * duplicating all go through apriImpostazioni, which calls the editor, refills the table and
 * selects the result. The widget reports changes by signals, from which the dialog sets its Open
 * and Apply buttons. EseguiDialogo is a static helper that runs a settings dialog for one
 * composition and stores what was accepted.
 */
#include "ui/compositions/dlgpreferiti.h"

#include "base/document/iparametrieditor.h"
#include "base/document/ipreferiti.h"
#include "base/document/parametridlg.h"
#include "base/messages/apptext.h"
#include "ui/dialogs/idlgtab.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------
// WidgetPreferiti

WidgetPreferiti::WidgetPreferiti(IPreferiti *list, IParametriEditor *editor, QWidget *parent)
    : QWidget(parent)
    , m_preferiti(list)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("WdgPreferiti"));
    resize(363, 331);
    setWindowTitle(QCoreApplication::translate("WdgPreferiti", "Compositions"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    favoritesList = new QTableView(this);
    favoritesList->setObjectName(QStringLiteral("favoritesList"));
    layout->addWidget(favoritesList, 1);
    auto *buttons = new QVBoxLayout;
    buttons->setObjectName(QStringLiteral("verticalLayout_2"));
    buttons->setSpacing(2);
    // Creates a button, appends it to the column and returns it. The texts are translated in the
    // context "WdgPreferiti", so the literals passed in are the lookup keys of the translations.
    auto button = [this, buttons](const char *name, const char *text, const char *tip) {
        auto *b = new QPushButton(QCoreApplication::translate("WdgPreferiti", text), this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QCoreApplication::translate("WdgPreferiti", tip));
        buttons->addWidget(b);
        return b;
    };
    editButton = button("editButton", "Edit...", "Edit");
    editButton->setDefault(true);
    deleteButton = button("deleteButton", "Delete", "Delete");
    duplicateButton = button("duplicateButton", "Duplicate...", "Edit");
    renameButton = button("renameButton", "Rename...", "Edit");
    newButton = button("newButton", "New...", "Add new");
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addLayout(buttons);
    setTabOrder(favoritesList, editButton);
    setTabOrder(editButton, deleteButton);
    setTabOrder(deleteButton, duplicateButton);
    setTabOrder(duplicateButton, renameButton);
    setTabOrder(renameButton, newButton);

    favoritesList->setContextMenuPolicy(Qt::NoContextMenu);
    favoritesList->setShowGrid(true);
    favoritesList->setSelectionBehavior(QAbstractItemView::SelectRows);
    favoritesList->setSelectionMode(QAbstractItemView::SingleSelection);
    favoritesList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    favoritesList->verticalHeader()->hide();
    favoritesList->horizontalHeader()->hide();
    model = new QStandardItemModel(0, 3, this);
    // Has to come before the connections below, because setModel gives the view a new selection
    // model.
    favoritesList->setModel(model);

    AggiornaDatiDialog();
    connect(newButton, &QPushButton::clicked, this, &WidgetPreferiti::CmCreate);
    connect(deleteButton, &QPushButton::clicked, this, &WidgetPreferiti::CmDelete);
    connect(renameButton, &QPushButton::clicked, this, &WidgetPreferiti::CmRename);
    connect(editButton, &QPushButton::clicked, this, &WidgetPreferiti::CmEdit);
    connect(duplicateButton, &QPushButton::clicked, this, &WidgetPreferiti::CmDuplicate);
    connect(favoritesList, &QTableView::doubleClicked, this, &WidgetPreferiti::CmEdit);
    // Qt calls slots in the order of connection, so CmSelect sets the name in use before the
    // widget's own selectionChanged signal reaches a listener.
    connect(favoritesList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WidgetPreferiti::CmSelect);
    connect(favoritesList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WidgetPreferiti::selectionChanged);
}

QString WidgetPreferiti::NomeSelezionato() const
{
    const QModelIndex current = favoritesList->currentIndex();
    if (!current.isValid())
        return QString();
    // Column 0 holds the real name and is hidden; column 1 may show a translated text, so it must
    // not be used as a key.
    return model->item(current.row(), 0)->text();
}

void WidgetPreferiti::AggiornaDatiDialog()
{
    if (!m_preferiti)
        return;
    {
        // Keeps the selection model silent during the refill, so CmSelect does not run on a
        // half-filled table and the name in use survives the rebuild.
        const QSignalBlocker blocker(favoritesList->selectionModel());
        // Removes the columns and labels together with the rows, which is why the column count,
        // the labels and the hidden column are set again each time.
        model->clear();
        model->setColumnCount(3);
        model->setHorizontalHeaderLabels({QCoreApplication::translate("WidgetPreferiti", "Id"),
                                          QCoreApplication::translate("WidgetPreferiti", "Name"),
                                          QCoreApplication::translate("WidgetPreferiti", "Description")});
        favoritesList->setColumnHidden(0, true);
        favoritesList->horizontalHeader()->setStretchLastSection(true);
        for (const QString &name : m_preferiti->GetNomiPreferiti()) {
            ParametriDlgXML record;
            m_preferiti->GetParametriPreferito(name, record);
            // Only the display is replaced for the default composition; its row keeps the fixed id
            // in column 0, so selecting or editing it still finds the right record.
            const QString shown = name == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT)
                                      ? AppText(AppText::PREFERITI_DEFAULT).translate()
                                      : name;
            QList<QStandardItem *> row{new QStandardItem(name), new QStandardItem(shown),
                                       new QStandardItem(record.csDescrizioneParametri)};
            for (QStandardItem *item : row)
                item->setEditable(false);
            model->appendRow(row);
        }
        // After a refill no row is current. A caller that wants a selection has to make it
        // afterwards, as apriImpostazioni and CmDelete do.
        favoritesList->setCurrentIndex(QModelIndex());
        favoritesList->resizeColumnsToContents();
    }
    // The view received no selection signals while they were blocked, so it is told to repaint;
    // the buttons are refreshed by hand for the same reason.
    favoritesList->viewport()->update();
    AggiornaStatoBottoni();
    emit preferitiChanged();
}

void WidgetPreferiti::AggiornaStatoBottoni()
{
    if (!m_preferiti)
        return;
    // These four buttons act on an existing composition and need a selected row; a new one can be
    // created at any time.
    const bool selected = !NomeSelezionato().isEmpty();
    for (QPushButton *b : {editButton, deleteButton, duplicateButton, renameButton})
        b->setEnabled(selected);
    newButton->setEnabled(true);
}

// Searches by the real name in column 0. A name that is not in the table leaves the selection as
// it is.
void WidgetPreferiti::SelezionaPreferito(const QString &name)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->item(r, 0)->text() == name) {
            favoritesList->selectRow(r);
            // Column 1 is used because column 0 is hidden. NomeSelezionato goes by this current
            // index, not by the selection.
            favoritesList->setCurrentIndex(model->index(r, 1));
            return;
        }
    }
}

void WidgetPreferiti::CmSelect()
{
    if (!m_preferiti)
        return;
    // This is how the table's selection reaches CmEdit, CmRename, CmDuplicate and CmDelete. With
    // no current row the name is empty, and those handlers then return without doing anything.
    m_preferiti->SetPreferitoInUso(NomeSelezionato());
    AggiornaStatoBottoni();
}

// Callers must have checked both pointers. The name is passed by reference because the user can
// change it in the settings dialog; afterwards it holds the name to select. When the editor
// returns false, the list and the table are left alone here.
bool WidgetPreferiti::apriImpostazioni(QString &name)
{
    if (!m_editor->ModificaPreferito(*m_preferiti, name, this))
        return false;
    m_preferiti->SetPreferitoInUso(name);
    // The refill must come before the selection, since a new or changed name has no row until
    // then.
    AggiornaDatiDialog();
    SelezionaPreferito(name);
    return true;
}

void WidgetPreferiti::CmCreate()
{
    if (!m_preferiti || !m_editor)
        return;
    // The editor may still hold the values of the composition edited before; they are cleared so
    // that the new one does not inherit them.
    m_editor->ClearParametri();
    QString name = m_preferiti->GetNomeNuovoPreferito(QString());
    m_preferiti->SetLastPageIndex(-1);
    apriImpostazioni(name);
}

void WidgetPreferiti::CmEdit()
{
    if (!m_preferiti || !m_editor)
        return;
    // Unlike the other handlers that open the settings, this one leaves the last page index alone,
    // so the page used last can be shown again.
    QString name = m_preferiti->GetPreferitoInUso();
    if (name.isEmpty())
        return;
    apriImpostazioni(name);
}

// Opens the same settings as CmEdit, only with the page index reset to -1. There is no separate
// rename step: the name is changed in the dialog, and EseguiDialogo removes the old entry when it
// differs.
void WidgetPreferiti::CmRename()
{
    if (!m_preferiti || !m_editor)
        return;
    QString name = m_preferiti->GetPreferitoInUso();
    if (name.isEmpty())
        return;
    m_preferiti->SetLastPageIndex(-1);
    apriImpostazioni(name);
}

void WidgetPreferiti::CmDuplicate()
{
    if (!m_preferiti || !m_editor)
        return;
    const QString source = m_preferiti->GetPreferitoInUso();
    if (source.isEmpty())
        return;
    // From a composition "Annual" the proposal is "Annual - " followed by the translated copy
    // suffix; the list object turns it into the name for the new entry.
    QString name = m_preferiti->GetNomeNuovoPreferito(
        source + QStringLiteral(" - ") + AppText(AppText::PREFERITI_SUFFISSO_COPIA).translate());
    // The editor serves as the carrier: it loads the source and then writes its values under the
    // new name. If loading fails, nothing is written.
    if (!m_editor->SetParametri(*m_preferiti, source) || !m_editor->GetParametri(*m_preferiti, name))
        return;
    m_preferiti->SetLastPageIndex(-1);
    // apriImpostazioni may change name, so the name under which the copy was stored is kept for
    // the removal.
    const QString copy = name;
    if (!apriImpostazioni(name)) {
        // The copy was already in the list before the dialog opened, so a cancelled dialog has to
        // take it out again and refill the table.
        m_preferiti->EliminaPreferito(copy);
        AggiornaDatiDialog();
    }
}

void WidgetPreferiti::CmDelete()
{
    if (!m_preferiti || !m_editor)
        return;
    const QModelIndex current = favoritesList->currentIndex();
    const QString name = m_preferiti->GetPreferitoInUso();
    if (!current.isValid() || name.isEmpty())
        return;
    // Remembered now, because the refill leaves no current row.
    const int row = current.row();
    m_preferiti->EliminaPreferito(name);
    AggiornaDatiDialog();
    // The following entry has moved up into the freed row. Deleting row 2 of five leaves rows 0 to
    // 3 and selects row 2 again; after deleting row 4, the last, no row is selected.
    if (row < model->rowCount()) {
        favoritesList->selectRow(row);
        favoritesList->setCurrentIndex(model->index(row, 1));
    }
}

// ---------------------------------------------------------------------------
// DlgPreferiti

DlgPreferiti::DlgPreferiti(IPreferiti *list, IParametriEditor *editor, QWidget *parent)
    : DlgBase(parent)
    , m_preferiti(list)
{
    setObjectName(QStringLiteral("DlgPreferiti"));
    setWindowTitle(QCoreApplication::translate("DlgPreferiti", "Compositions %1")
                       .arg(list ? list->Descrizione() : QString()));
    auto *layout = new QVBoxLayout(this);
    widget = new WidgetPreferiti(list, editor, this);
    layout->addWidget(widget);
    auto *row = new QHBoxLayout;
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Open has the accept role and so emits accepted; Apply does not, and therefore needs the
    // connection of its own below.
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel | QDialogButtonBox::Help
                                         | QDialogButtonBox::Apply,
                                     this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    row->addWidget(buttonBox);
    layout->addLayout(row);

    connect(buttonBox, &QDialogButtonBox::accepted, this, [this] {
        // accept only ends the dialog's event loop; exec returns after this handler is done, so
        // the list is saved before the caller goes on.
        accept();
        SalvaPreferiti();
    });
    // The widget changes the list object directly, so Cancel closes without saving but does not
    // bring back earlier entries.
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgPreferiti::helpRequested);
    connect(buttonBox->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &DlgPreferiti::SalvaPreferiti);
    connect(widget, &WidgetPreferiti::preferitiChanged, this, &DlgPreferiti::AggiornaStatoBottoni);
    connect(widget, &WidgetPreferiti::selectionChanged, this, &DlgPreferiti::AggiornaStatoBottoni);
    // The widget filled its table in its constructor, before the signals were connected, so the
    // first state must be set here.
    AggiornaStatoBottoni();
}

void DlgPreferiti::AggiornaStatoBottoni()
{
    // Apply follows the list's own modified flag, and is off without a list; Open needs a selected
    // composition.
    buttonBox->button(QDialogButtonBox::Apply)->setEnabled(m_preferiti && m_preferiti->Modificato());
    buttonBox->button(QDialogButtonBox::Open)->setEnabled(!widget->NomeSelezionato().isEmpty());
}

void DlgPreferiti::SalvaPreferiti()
{
    if (m_preferiti)
        m_preferiti->Salva(true);
    // Asks for the modified flag again, so Apply reflects the state after saving.
    AggiornaStatoBottoni();
}

// True means the user chose Open or double-confirmed nothing else: the chosen composition is then
// the one in use in the list. Both references must outlive the modal call.
bool DlgPreferiti::Gestisci(IPreferiti &list, IParametriEditor &editor, QWidget *parent)
{
    DlgPreferiti dialog(&list, &editor, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool DlgPreferiti::EseguiDialogo(IDlgTab &tabs, QDialog &dialog, IPreferiti &list, QString &name,
                                 ParametriDlgXML &record)
{
    tabs.addTabPreferito(name, record, list.GetNomiPreferiti());
    // Set after the composition page was added, so that the index refers to the complete set of
    // pages.
    tabs.setCurrentTabIndex(list.GetLastPageIndex());
    const int result = dialog.exec();
    // Stored before the result is looked at, so the page is remembered after Cancel too.
    list.SetLastPageIndex(tabs.currentTabIndex());
    if (result != QDialog::Accepted)
        return false;
    const QString newName = tabs.GetIdPreferito();
    // A changed name is a rename: from "A" to "B" the entry "A" is removed and "B" stored. The
    // default composition is never removed, so a new name given to it adds a second entry beside
    // it.
    if (newName != name && name != QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        list.EliminaPreferito(name);
    list.SetParametriPreferito(newName, record);
    // Tells the caller the final name; after Cancel it keeps the value passed in.
    name = newName;
    return true;
}
