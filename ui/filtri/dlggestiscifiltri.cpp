/*
 * Lets the user manage the script filters of one task: enable, disable, locate, delete, import and
 * update them. The list is rebuilt from a fresh SystemFilterLibrary, and each item carries its
 * filter's id, by which the other methods find it. Ticking an item stores its state at once
 * through FiltroChanged, so closing the dialog has nothing left to save or undo. A non-null
 * m_updater marks a running update and decides, with the chosen item, which buttons are offered.
 * FiltriAbilitati is independent of the dialog and hands the enabled filters to callers.
 */
#include "ui/filtri/dlggestiscifiltri.h"

#include "base/app/ru2app.h"
#include "base/portal/addonsupdater.h"
#include "base/settings/appcommonfiletypes.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/dialogs/zelmessagebox.h"
#include "zelapp/filtri/filterlibrary.h"
#include "zelapp/filtri/scriptfilter.h"

#include "ui_dlggestiscifiltri.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The user's "Filters" folder, where imports and downloads go.
QString cartellaFiltriUtente()
{
    // Used here only to name the folder in error messages; the library itself does the writing.
    return Ru2App::GetStandardDirectory(9);
}

} // namespace

DlgGestisciFiltri::DlgGestisciFiltri(int task, QWidget *parent)
    : DlgBase(parent)
    , ui(new Ui_DlgGestisciFiltri)
    , m_task(task)
    , m_importFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{
    ui->setupUi(this);
    setWindowTitle(GetDlgTitle());
    // Switched on before the first fill, so items are placed by their shown name and not in the
    // library's order.
    ui->filtersListWidget->setSortingEnabled(true);
    AggiornaDatiDialog();

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &DlgGestisciFiltri::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &DlgGestisciFiltri::reject);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &DlgGestisciFiltri::helpRequested);
    connect(ui->enableFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltri::AbilitaFiltro);
    connect(ui->disableFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltri::DisabilitaFiltro);
    connect(ui->modifyFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltri::ModificaFiltro);
    connect(ui->deleteFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltri::EliminaFiltro);
    connect(ui->importFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltri::ImportaFiltro);
    connect(ui->updateAllFiltersButton, &QPushButton::clicked, this, &DlgGestisciFiltri::AggiornaFiltri);
    // Connected after the first fill. It covers both a click on a check box and the Enable and
    // Disable buttons, which merely change the item's check state.
    connect(ui->filtersListWidget, &QListWidget::itemChanged, this, &DlgGestisciFiltri::FiltroChanged);
    // Both signals are needed because filtroScelto depends on the current item and on its
    // selection, and either can change without the other.
    connect(ui->filtersListWidget, &QListWidget::itemSelectionChanged, this, &DlgGestisciFiltri::aggiornaComandi);
    connect(ui->filtersListWidget, &QListWidget::currentItemChanged, this, &DlgGestisciFiltri::aggiornaComandi);
    setUpdateRunning(false);
}

DlgGestisciFiltri::DlgGestisciFiltri(QWidget *parent)
    : DlgGestisciFiltri(0, parent)
{
}

DlgGestisciFiltri::~DlgGestisciFiltri()
{
    // A download still running ends with the dialog.
    if (m_updater) {
        // Disconnected first, so that a finished signal sent during the abort cannot call
        // FiltriAggiornati on a dialog being destroyed.
        m_updater->disconnect(this);
        m_updater->AbortUpdate();
        m_updater->deleteLater();
    }
}

// Collects the task's enabled filters as objects the caller owns, each created anew from its
// script path. A filter that cannot be created is skipped, so the list can be shorter than the
// number of enabled filters.
QList<std::shared_ptr<IFilter>> DlgGestisciFiltri::FiltriAbilitati(int task)
{
    QList<std::shared_ptr<IFilter>> out;
    const SystemFilterLibrary library;
    for (IFilter *filter : library.GetFiltersByTask(task)) {
        if (!SystemFilterLibrary::IsFilterEnabled(filter->GetId()))
            continue;
        // The library's filters go with it: each caller gets its own.
        std::shared_ptr<IFilter> own(FilterLibrary::CreateScriptFilter(filter->GetFilterPath()));
        if (own)
            out.append(own);
    }
    return out;
}

QString DlgGestisciFiltri::GetDlgTitle() const
{
    const QString task = IFilter::GetTaskDescription(m_task);
    // A task described as "Export" gives "Manage filters (Export)"; one without a description
    // gives the plain title.
    return task.isEmpty() ? tr("Manage filters") : tr("Manage filters") + QStringLiteral(" (%1)").arg(task);
}

void DlgGestisciFiltri::AggiornaDatiDialog()
{
    // Filled without the item-changed signal: the settings already hold
    // the states shown.
    const QSignalBlocker block(ui->filtersListWidget);
    // Clearing deletes the items and with them the user's choice. As the list's signals are
    // blocked, the buttons do not follow by themselves, hence the explicit aggiornaComandi at the
    // end.
    ui->filtersListWidget->clear();
    const SystemFilterLibrary library;
    for (IFilter *filter : library.GetFiltersByTask(m_task)) {
        QStringList tip{tr("Id: %1").arg(filter->GetId()), tr("Path: %1").arg(filter->GetFilterPath())};
        tip << filter->GetDettagli();
        auto *item = new QListWidgetItem(filter->GetNomeMostrato());
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // The id is the key for every later action on the item; the shown name serves only for
        // display and sorting.
        item->setData(Qt::UserRole, filter->GetId());
        item->setCheckState(SystemFilterLibrary::IsFilterEnabled(filter->GetId()) ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(tip.join(QLatin1Char('\n')));
        ui->filtersListWidget->addItem(item);
    }
    aggiornaComandi();
}

QListWidgetItem *DlgGestisciFiltri::filtroScelto() const
{
    QListWidgetItem *item = ui->filtersListWidget->currentItem();
    // Qt can keep an item current after it has been deselected, so being current is not enough to
    // count as chosen.
    return item && item->isSelected() ? item : nullptr;
}

void DlgGestisciFiltri::aggiornaComandi()
{
    // Enable, Disable, Modify and Delete act on the chosen filter: with
    // none (an empty list, nothing chosen, the chosen one deleted) they are
    // not offered. Delete also waits for a running update.
    const bool scelto = filtroScelto() != nullptr;
    ui->enableFilterButton->setEnabled(scelto);
    ui->disableFilterButton->setEnabled(scelto);
    ui->modifyFilterButton->setEnabled(scelto);
    ui->deleteFilterButton->setEnabled(scelto && !m_updater);
}

QString DlgGestisciFiltri::idCorrente() const
{
    const QListWidgetItem *item = ui->filtersListWidget->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void DlgGestisciFiltri::AbilitaFiltro()
{
    // The settings are not written here: the changed check state raises itemChanged, and
    // FiltroChanged stores it.
    if (QListWidgetItem *item = ui->filtersListWidget->currentItem())
        item->setCheckState(Qt::Checked);
}

void DlgGestisciFiltri::DisabilitaFiltro()
{
    if (QListWidgetItem *item = ui->filtersListWidget->currentItem())
        item->setCheckState(Qt::Unchecked);
}

void DlgGestisciFiltri::FiltroChanged(QListWidgetItem *item)
{
    if (item)
        SystemFilterLibrary::EnableFilter(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
}

void DlgGestisciFiltri::ApriFile(const QString &path)
{
    DesktopTool::ShowFileInFolderOrTell(path, this);
}

void DlgGestisciFiltri::ModificaFiltro()
{
    if (!ui->filtersListWidget->currentItem())
        return;
    const QString id = idCorrente();
    const SystemFilterLibrary library;
    // The library is read again at this point, so an id it no longer knows gives null and nothing
    // is shown.
    if (IFilter *filter = library.GetFilterById(id))
        ApriFile(filter->GetFilterPath());
}

void DlgGestisciFiltri::Avvisa(bool critical, const QString &text)
{
    if (critical)
        ZelMessageBox::Critical(text, QMessageBox::Ok, this);
    else
        ZelMessageBox::Information(text, QMessageBox::Ok, this);
}

void DlgGestisciFiltri::EliminaFiltro()
{
    QListWidgetItem *item = ui->filtersListWidget->currentItem();
    if (!item)
        return;
    SystemFilterLibrary library;
    // The library decides whether the filter may go. When it refuses, the item stays in the list
    // and the user is told why.
    if (library.RemoveFilter(item->data(Qt::UserRole).toString())) {
        // takeItem removes the row and passes ownership to the caller, so the item has to be
        // deleted here.
        delete ui->filtersListWidget->takeItem(ui->filtersListWidget->row(item));
        return;
    }
    Avvisa(false, tr("Cannot delete the filter.") + QLatin1Char(' ') + tr("Only user's filters can be deleted."));
}

QString DlgGestisciFiltri::ChiediFile()
{
    return InizioSceltaFile::ApriFile(this, InizioSceltaFile::Per(m_importFolder, m_cartellaDocumento),
                                      AppCommonFileTypes(AppCommonFileTypes::ScriptFilter).FileFilterString(),
                                      tr("Filter to import"));
}

// Checks the chosen file's task, hands its content to the library under the filter's own id, then
// enables and selects the new entry. A cancelled choice or a failed step ends the import before
// anything is enabled.
void DlgGestisciFiltri::ImportaFiltro()
{
    const QString path = ChiediFile();
    if (path.isEmpty())
        return;
    const ScriptFilter filter(path);
    // Task 0 accepts filters of every task. Otherwise the tasks must match: a dialog for task 2
    // turns away a filter of task 3.
    if (m_task != 0 && filter.GetTask() != m_task) {
        Avvisa(false, tr("Cannot import the filter.") + QLatin1Char(' ')
                          + tr("The filter can't be used to '%1'.").arg(IFilter::GetTaskDescription(m_task)));
        return;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return;
    // The content is passed on byte for byte. Only the suffix is normalised: "Sample.RCC" is
    // stored as rcc, and a name with another ending as js.
    const QByteArray bytes = in.readAll();
    // A package keeps its suffix: the library reads it as a package.
    const QString suffix = QFileInfo(path).suffix().compare(QLatin1String("rcc"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("rcc")
        : QStringLiteral("js");
    SystemFilterLibrary library;
    if (!library.AddFilter(filter.GetId(), bytes, suffix)) {
        Avvisa(true, tr("Import failed.") + QLatin1Char(' ')
                         + tr("Unable to save filters to '%1', check the access rights to the folder.")
                               .arg(QDir::toNativeSeparators(cartellaFiltriUtente())));
        return;
    }
    // Has to precede the refresh, which reads the check states from the settings; the other way
    // round the new filter would appear unticked.
    SystemFilterLibrary::EnableFilter(filter.GetId(), true);
    AggiornaDatiDialog();
    // The refresh made new items in sorted order, so the imported one is found again by its id.
    // Making it current also selects it, which offers the buttons for it.
    for (int row = 0; row < ui->filtersListWidget->count(); ++row) {
        if (ui->filtersListWidget->item(row)->data(Qt::UserRole).toString() == filter.GetId()) {
            ui->filtersListWidget->setCurrentRow(row);
            break;
        }
    }
}

// The same button starts and aborts: a second click while m_updater is set ends the download and
// returns the dialog to its idle state.
void DlgGestisciFiltri::AggiornaFiltri()
{
    if (m_updater) {
        m_updater->disconnect(this);
        m_updater->AbortUpdate();
        m_updater->deleteLater();
        // Cleared before setUpdateRunning, because aggiornaComandi keeps Delete disabled as long
        // as the pointer is set.
        m_updater = nullptr;
        setUpdateRunning(false);
        return;
    }
    SystemFilterLibrary library;
    m_updater = library.GetFilterUpdater();
    if (!m_updater)
        return;
    // The connection and the running state both come before the start, so an update that finishes
    // immediately is still noticed and its return to idle is not overwritten.
    connect(m_updater, &AddOnsUpdater::finished, this, &DlgGestisciFiltri::FiltriAggiornati);
    setUpdateRunning(true);
    m_updater->StartUpdate();
}

void DlgGestisciFiltri::FiltriAggiornati()
{
    // Downloaded filters are listed unchecked: the user enables them.
    AggiornaDatiDialog();
    if (m_updater) {
        // An abort is passed over in silence; a save failure, any other error and success each
        // have their own message.
        const int error = m_updater->GetError();
        if (error == AddOnsUpdater::ErrorItemNotSaved)
            Avvisa(true, tr("Update failed.") + QLatin1Char(' ')
                             + tr("Unable to save filters to '%1', check the access rights to the folder.")
                                   .arg(QDir::toNativeSeparators(cartellaFiltriUtente())));
        else if (error != AddOnsUpdater::ErrorNone && error != AddOnsUpdater::ErrorAborted)
            Avvisa(true, tr("Update failed.") + QLatin1Char(' ')
                             + tr("Unable to connect to the update server, check the internet connection and "
                                  "retry later."));
        else if (error == AddOnsUpdater::ErrorNone)
            Avvisa(false, tr("The upgrade was successful."));
        // Tested again because a message box can process events while it is open, and
        // AggiornaFiltri may clear the pointer.
        if (m_updater) {
            // The updater is the sender of the signal being handled, so it is deleted later, once
            // control is back in the event loop.
            m_updater->deleteLater();
            m_updater = nullptr;
        }
    }
    setUpdateRunning(false);
}

// During an update the dialog's own buttons and Import are blocked, while the update button stays
// usable as the abort button. Callers set or clear m_updater first, since the Delete state comes
// from that pointer and not from the argument.
void DlgGestisciFiltri::setUpdateRunning(bool running)
{
    ui->buttonBox->setEnabled(!running);
    ui->importFilterButton->setEnabled(!running);
    aggiornaComandi();
    ui->updateAllFiltersButton->setText(running ? tr("A&bort update") : tr("&Update filters"));
}
