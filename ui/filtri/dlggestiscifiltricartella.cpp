/*
 * Keeps three things in step: the CartFilterLibrary that holds the document's scripts, the list
 * widget that shows them and the file watcher on their files. Each list entry carries only its
 * script's path, and the handlers look the filter up in the library by that path when they need
 * it. Check boxes and buttons change the library at once, while SaveFilters runs only on OK or
 * when FileChanged reloads. A run sets m_running, which holds back a reload until the script has
 * ended.
 */
#include "ui/filtri/dlggestiscifiltricartella.h"

#include "base/document/zelcartella.h"
#include "base/settings/appcommonfiletypes.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/filtri/filtertools.h"
#include "zelapp/filtri/filterlibrary.h"

#include "ui_dlggestiscifiltricartella.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPushButton>
#include <QStandardPaths>

DlgGestisciFiltriCartella::DlgGestisciFiltriCartella(ZelDataWindow *window, QWidget *parent)
    : DlgBase(parent)
    , ui(new Ui_DlgGestisciFiltriCartella)
    , m_window(window)
{
    ZelCartella *document = window ? window->GetZelCartella() : nullptr;
    // A document with no folder yet, or no document at all, makes the file chooser start in the
    // user's documents folder.
    if (document && !document->PathCartella().isEmpty())
        m_folder = document->PathCartella();
    else
        m_folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    m_library.reset(new CartFilterLibrary(document));
    m_watcher = new QFileSystemWatcher(this);

    ui->setupUi(this);
    ui->debugFilterButton->hide();
    // With sorting on, an entry's row says nothing about its place in the library, so entries are
    // found by path and not by row.
    ui->filtersListWidget->setSortingEnabled(true);
    // The first fill runs before any signal is connected. The call is virtual, but inside a
    // constructor it reaches this class's version even in a derived dialog.
    AggiornaDatiDialog();

    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &DlgGestisciFiltriCartella::FileChanged);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &DlgGestisciFiltriCartella::accept);
    // Slots run in the order of connection, so on OK accept() comes first and the library is saved
    // right after it, within the same click.
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &DlgGestisciFiltriCartella::LeggiDatiDialog);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &DlgGestisciFiltriCartella::reject);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &DlgGestisciFiltriCartella::helpRequested);
    connect(ui->executeFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltriCartella::EseguiFiltro);
    connect(ui->debugFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltriCartella::DebugFiltro);
    connect(ui->modifyFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltriCartella::ModificaFiltro);
    connect(ui->importFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltriCartella::AggiungiFiltro);
    connect(ui->deleteFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltriCartella::RimuoviFiltro);
    connect(ui->filtersListWidget, &QListWidget::itemChanged, this, &DlgGestisciFiltriCartella::FiltroCheckBoxChanged);
    connect(ui->filtersListWidget, &QListWidget::itemDoubleClicked, this,
            &DlgGestisciFiltriCartella::FiltroDoubleClicked);
}

// Defined here because the header only forward-declares the form and library classes, and
// unique_ptr needs the complete types to delete them.
DlgGestisciFiltriCartella::~DlgGestisciFiltriCartella() = default;

void DlgGestisciFiltriCartella::aggiungiVoce(IFilter *filter)
{
    const QString path = filter->GetFilterPath();
    QStringList tip{tr("Id: %1").arg(filter->GetId()), tr("Path: %1").arg(path)};
    tip << filter->GetDettagli();
    // Filled without the item-changed signal: the library already holds
    // the state shown.
    const bool blocked = ui->filtersListWidget->blockSignals(true);
    auto *item = new QListWidgetItem(filter->GetNomeMostrato());
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // The path is the entry's key. A filter pointer kept here could outlive its filter once the
    // library removes or reloads it.
    item->setData(Qt::UserRole, path);
    item->setCheckState(m_library->IsFilterEnabled(path) ? Qt::Checked : Qt::Unchecked);
    item->setToolTip(tip.join(QLatin1Char('\n')));
    ui->filtersListWidget->addItem(item);
    ui->filtersListWidget->blockSignals(blocked);
    // QFileSystemWatcher cannot watch a file that is not there. Such a script is still listed,
    // only without a watch.
    if (!path.isEmpty() && QFileInfo::exists(path))
        m_watcher->addPath(path);
}

void DlgGestisciFiltriCartella::AggiornaDatiDialog()
{
    // Qt warns when removePaths gets an empty list, hence the test. Dropping and adding the
    // watches again also brings back a file that was replaced on disk, since the watcher forgets a
    // path once its file is removed or renamed.
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    ui->filtersListWidget->clear();
    for (IFilter *filter : m_library->GetFiltersByTask(m_task))
        aggiungiVoce(filter);
}

QString DlgGestisciFiltriCartella::pathCorrente() const
{
    const QListWidgetItem *item = ui->filtersListWidget->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void DlgGestisciFiltriCartella::rendiCorrente(const QString &path)
{
    // Goes through the rows in display order and stops at the first match, so of two entries with
    // the same path the upper one becomes current. Without a match the current row stays as it is.
    for (int row = 0; row < ui->filtersListWidget->count(); ++row) {
        if (ui->filtersListWidget->item(row)->data(Qt::UserRole).toString() == path) {
            ui->filtersListWidget->setCurrentRow(row);
            return;
        }
    }
}

void DlgGestisciFiltriCartella::FiltroCheckBoxChanged(QListWidgetItem *item)
{
    if (item)
        m_library->EnableFilter(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
}

QString DlgGestisciFiltriCartella::ChiediFile()
{
    return InizioSceltaFile::ApriFile(this, InizioSceltaFile::Per(m_folder),
                                      AppCommonFileTypes(AppCommonFileTypes::ScriptFilter).FileFilterString(),
                                      tr("Filter to add"));
}

void DlgGestisciFiltriCartella::AggiungiFiltro()
{
    const QString path = ChiediFile();
    if (path.isEmpty())
        return;
    IFilter *filter = m_library->AddFilter(path);
    if (!filter)
        return;
    // Must come before aggiungiVoce, which reads the enabled state from the library to set the
    // check mark. Enabled later, the new entry would show unchecked.
    m_library->EnableFilter(filter->GetFilterPath(), true);
    // Attached by the user himself: no question before it runs.
    if (m_window)
        FilterTools::SegnaScriptConfermato(m_window->GetZelCartella(), filter->GetFilterPath());
    aggiungiVoce(filter);
    // Uses the filter's own path, not the chosen one, because that is what aggiungiVoce stored in
    // the entry.
    rendiCorrente(filter->GetFilterPath());
}

void DlgGestisciFiltriCartella::RimuoviFiltro()
{
    QListWidgetItem *item = ui->filtersListWidget->currentItem();
    if (!item)
        return;
    // Copied out now, because the item is deleted below and the path is still needed for the
    // watcher.
    const QString path = item->data(Qt::UserRole).toString();
    m_library->RemoveFilter(path);
    // takeItem only detaches the entry and leaves its ownership to the caller, hence the delete.
    delete ui->filtersListWidget->takeItem(ui->filtersListWidget->row(item));
    // Another entry of the same file keeps it watched.
    bool stillListed = false;
    for (int row = 0; row < ui->filtersListWidget->count(); ++row)
        stillListed = stillListed || ui->filtersListWidget->item(row)->data(Qt::UserRole).toString() == path;
    if (!stillListed && m_watcher->files().contains(path))
        m_watcher->removePath(path);
}

void DlgGestisciFiltriCartella::ApriFile(const QString &path)
{
    DesktopTool::ShowFileInFolderOrTell(path, this);
}

void DlgGestisciFiltriCartella::ModificaFiltro()
{
    const QString path = pathCorrente();
    if (path.isEmpty())
        return;
    if (IFilter *filter = m_library->GetFilterByPath(path))
        ApriFile(filter->GetFilterPath());
}

bool DlgGestisciFiltriCartella::EseguiScript(IFilter *filter)
{
    return FilterTools::EseguiScriptCartella(filter, m_window, this);
}

void DlgGestisciFiltriCartella::EseguiFiltro()
{
    const QString path = pathCorrente();
    if (path.isEmpty())
        return;
    IFilter *filter = m_library->GetFilterByPath(path);
    if (!filter)
        return;
    // The script may let events through while it runs, and a reload then could replace the very
    // filter that is running. FileChanged therefore only takes note while this is set.
    m_running = true;
    EseguiScript(filter);
    m_running = false;
    // However many files changed during the run, the flag leads to one reload. FileChanged ignores
    // its argument and reloads the whole list, so any path will do.
    if (m_changePending) {
        m_changePending = false;
        FileChanged(path);
    }
}

void DlgGestisciFiltriCartella::FiltroDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    ui->filtersListWidget->setCurrentItem(item);
    EseguiFiltro();
}

void DlgGestisciFiltriCartella::FileChanged(const QString &)
{
    // Not under a running script: the list and the library stay as they are
    // until it ends.
    if (m_running) {
        m_changePending = true;
        return;
    }
    // Remembered before the reload, because clearing the list deletes the current item. If the
    // script is gone afterwards, rendiCorrente selects nothing.
    const QString current = pathCorrente();
    // Saved before the library is updated, so that check box changes made since the last save are
    // already written when it reloads.
    m_library->SaveFilters();
    m_library->UpdateFilters();
    AggiornaDatiDialog();
    if (!current.isEmpty())
        rendiCorrente(current);
}

bool DlgGestisciFiltriCartella::LeggiDatiDialog()
{
    m_library->SaveFilters();
    return true;
}
