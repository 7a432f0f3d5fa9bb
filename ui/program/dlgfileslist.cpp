/*
 * Edits a working copy of a file list in a string list model and keeps the applied list apart from
 * it. Every change to the model's rows or texts enables Apply through the model's signals, while
 * selection changes refresh the buttons that need a file. Apply, Open and a double click all pass
 * through the same size check before the working copy replaces the applied list. Until then,
 * filling the dialog again brings the applied list back.
 */
#include "ui/program/dlgfileslist.h"

#include "base/common/toolmgr.h"
#include "base/settings/appcommonfiletypes.h"
#include "base/settings/impostazionibase.h"
#include "system/tipofile.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/dialogs/zelmessagebox.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

// ---- QFileListModel ---------------------------------------------------------

QFileListModel::QFileListModel(QObject *parent) : QStringListModel(parent) {}

QFileListModel::QFileListModel(const QStringList &list, QObject *parent) : QStringListModel(list, parent) {}

// The stored string is the full path, read through EditRole; the other roles derive from it.
// "/home/a/conto.txt" is shown as "conto.txt", while UserRole + 1 still gives the whole path.
// Whether the file exists is asked on each call, so a file deleted while the dialog is open turns
// red when its row is next painted.
QVariant QFileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QStringListModel::data(index, role);
    const QString path = QStringListModel::data(index, Qt::EditRole).toString();
    switch (role) {
    case Qt::DisplayRole:
        return QFileInfo(path).fileName();
    case Qt::ToolTipRole:
        if (QFileInfo(path).exists())
            return path;
        return tr("File \"%1\" doesn't exist").arg(path);
    case Qt::ForegroundRole:
        if (!QFileInfo(path).exists())
            return QColor(Qt::red);
        return QVariant();
    case Qt::UserRole + 1:
        return path;
    default:
        return QStringListModel::data(index, role);
    }
}

// Only the invalid index, the area outside the rows, accepts drops. If rows accepted them too, a
// drop could land on a row and replace its text. Leaving out the editable flag keeps paths from
// being typed over.
Qt::ItemFlags QFileListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

QStringList QFileListModel::mimeTypes() const
{
    // The base type must stay first: the inherited mimeData() encodes a dragged row in the first
    // type listed. The view checks this list before it accepts a drag, so without the added type
    // files from the desktop would be turned away.
    QStringList types = QStringListModel::mimeTypes();
    types << QStringLiteral("text/uri-list");
    return types;
}

bool QFileListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                  const QModelIndex &parent)
{
    if (!data)
        return false;
    // A row dragged within the list carries no URLs and is left to the base class.
    if (!data->hasUrls())
        return QStringListModel::dropMimeData(data, action, row, column, parent);

    // Position for the first file, moved on with each one inserted: two files dropped at row 2
    // become rows 2 and 3 in their dropped order. A drop on the empty area comes with row -1 and
    // goes to the end.
    int insertAt = row > 0 ? qMin(row, rowCount()) : rowCount();
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo info(url.toLocalFile());
        if (!info.isFile())
            continue;
        const QString path = info.filePath();
        // The list is read anew for each file, so a file that occurs twice in one drop is also
        // caught. The comparison is by exact path text.
        if (stringList().contains(path, Qt::CaseSensitive))
            continue;
        insertRows(insertAt, 1);
        setData(index(insertAt), path, Qt::EditRole);
        ++insertAt;
    }
    return true;
}

// ---- DlgFilesList -----------------------------------------------------------

namespace {

QStringList systemChooser(QWidget *parent, const QString &folder, const QString &filter)
{
    return InizioSceltaFile::ApriFiles(parent, folder, filter);
}

} // namespace

// One pointer for the whole program: replacing it changes the chooser of every dialog, including
// those already open.
DlgFilesList::FileChooser DlgFilesList::chooseFiles = systemChooser;

DlgFilesList::DlgFilesList(const QStringList &list, QWidget *parent) : DlgBase(parent), m_applied(list)
{
    setWindowTitle(tr("Favorites"));

    filesListView = new QListView(this);
    filesListView->setObjectName(QStringLiteral("filesListView"));
    addButton = new QPushButton(tr("&Add..."), this);
    removeButton = new QPushButton(tr("&Remove"), this);
    moveUpButton = new QPushButton(tr("Move &Up"), this);
    moveDownButton = new QPushButton(tr("Move &Down"), this);
    openFolderButton = new QPushButton(tr("&Open folder..."), this);
    // Otherwise Enter could press whichever of these buttons has the focus instead of the default
    // button of the box.
    for (QPushButton *button : {addButton, removeButton, moveUpButton, moveDownButton, openFolderButton})
        button->setAutoDefault(false);
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Open | QDialogButtonBox::Cancel | QDialogButtonBox::Help | QDialogButtonBox::Apply, this);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(removeButton);
    buttons->addSpacing(12);
    buttons->addWidget(moveUpButton);
    buttons->addWidget(moveDownButton);
    buttons->addSpacing(12);
    buttons->addWidget(openFolderButton);
    buttons->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(filesListView, 1);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttonBox);
    resize(520, 360);

    m_model = new QFileListModel(list, this);
    filesListView->setModel(m_model);
    filesListView->setSelectionMode(QAbstractItemView::SingleSelection);
    filesListView->setAcceptDrops(true);
    filesListView->setDragEnabled(true);
    filesListView->setDragDropMode(QAbstractItemView::DragDrop);
    filesListView->setDefaultDropAction(Qt::MoveAction);
    // With overwriting off, the view removes a moved row from its old place instead of leaving it
    // there blank.
    filesListView->setDragDropOverwriteMode(false);
    filesListView->setDropIndicatorShown(true);
    filesListView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgFilesList::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgFilesList::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgFilesList::helpRequested);
    connect(filesListView, &QListView::doubleClicked, this, &DlgFilesList::accept);
    connect(addButton, &QPushButton::clicked, this, &DlgFilesList::CmAdd);
    connect(removeButton, &QPushButton::clicked, this, &DlgFilesList::CmRemove);
    connect(moveUpButton, &QPushButton::clicked, this, &DlgFilesList::CmMoveUp);
    connect(moveDownButton, &QPushButton::clicked, this, &DlgFilesList::CmMoveDown);
    connect(openFolderButton, &QPushButton::clicked, this, &DlgFilesList::CmOpenFolder);
    // The selection model is created by setModel(), so this connection has to come after it, and a
    // later setModel() would need it made again.
    connect(filesListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DlgFilesList::AggiornaStatoBottoni);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &DlgFilesList::CmDataChanged);
    // A drop inserts rows, and a row dragged within the list is removed
    // from its old place: both change the list as much as an edit.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DlgFilesList::CmDataChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DlgFilesList::CmDataChanged);
    // Apply has a role of its own, for which the box emits neither accepted() nor rejected().
    connect(buttonBox->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &DlgFilesList::CmApplyChanges);

    AggiornaDatiDialog();
    AggiornaStatoBottoni();
    // Comes last, so that no signal from the filling above leaves Apply enabled while the list
    // still equals the applied one.
    EnableApplyButton(false);
}

// Goes by the selection, not the current index, and asks for the path role, since the display role
// would give only the bare file name. Empty when nothing is selected.
QString DlgFilesList::GetCurrentFile() const
{
    const QModelIndexList selected = filesListView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return QString();
    return selected.first().data(Qt::UserRole + 1).toString();
}

// This is the only check of the list's length: adding and dropping may exceed it, and 16 files
// pass while 17 are refused here. Nothing is cut off, so the user decides what to remove.
bool DlgFilesList::VerifyValues()
{
    if (m_model->rowCount() > MaxFiles) {
        ZelMessageBox::Information(tr("Can't have more than %1 files in the list").arg(MaxFiles), this);
        return false;
    }
    return true;
}

bool DlgFilesList::CmApplyChanges()
{
    if (!VerifyValues())
        return false;
    m_applied = m_model->stringList();
    EnableApplyButton(false);
    return true;
}

// A refused list keeps the dialog open, with the edits untouched.
void DlgFilesList::accept()
{
    if (CmApplyChanges())
        DlgBase::accept();
}

void DlgFilesList::CmAdd()
{
    ImpostazioniBase *settings = ToolMgr::impostazioniBase;
    const QString folder = InizioSceltaFile::Per(settings ? settings->openFileLastDirectory : QString());
    const QStringList files =
        chooseFiles(this, folder, AppCommonFileTypes(AppCommonFileTypes::ZelmarFileOpen).FileFilterString());
    // Each file goes in at the top, so a, b, c chosen together end up as c, b, a. The remembered
    // folder is that of the last one.
    for (const QString &file : files) {
        if (settings)
            settings->openFileLastDirectory = TipoFile::EstraiPath(file);
        AddFile(file);
    }
}

// The path is set before the row is selected, because the selection triggers AggiornaStatoBottoni,
// which reads the path to decide about the folder button.
void DlgFilesList::AddFile(const QString &fileName)
{
    m_model->insertRows(0, 1);
    const QModelIndex first = m_model->index(0);
    m_model->setData(first, fileName, Qt::EditRole);
    filesListView->setCurrentIndex(first);
    filesListView->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect);
}

void DlgFilesList::CmRemove()
{
    const QModelIndex current = filesListView->currentIndex();
    if (!current.isValid())
        return;
    m_model->removeRows(current.row(), 1);
    EnableApplyButton(true);
    // The selection may change while the row is still in the model, so the buttons are worked out
    // again once it is gone.
    AggiornaStatoBottoni();
}

// Swaps the texts of two neighbouring rows rather than moving a row, then lets the current index
// follow the file. With a, b, c, current row 2 and delta -1, the list becomes a, c, b and row 1 is
// current. A step past either end, such as row 0 with -1, does nothing. Apply is enabled through
// dataChanged.
void DlgFilesList::moveCurrent(int delta)
{
    const QModelIndex current = filesListView->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const int other = row + delta;
    if (other < 0 || other >= m_model->rowCount())
        return;
    const QString a = m_model->data(m_model->index(row), Qt::EditRole).toString();
    const QString b = m_model->data(m_model->index(other), Qt::EditRole).toString();
    m_model->setData(m_model->index(row), b, Qt::EditRole);
    m_model->setData(m_model->index(other), a, Qt::EditRole);
    filesListView->setCurrentIndex(m_model->index(other));
}

void DlgFilesList::CmMoveUp()
{
    moveCurrent(-1);
}

void DlgFilesList::CmMoveDown()
{
    moveCurrent(1);
}

void DlgFilesList::CmOpenFolder()
{
    const QString file = GetCurrentFile();
    if (file.isEmpty())
        return;
    // fromLocalFile gives "file:///home/..." on every system; pasting the
    // folder behind "file:///" would double the slash of an absolute path.
    DesktopTool::OpenUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()), this);
}

// Takes no arguments, so it can serve dataChanged, rowsInserted and rowsRemoved alike, whose
// parameters differ.
void DlgFilesList::CmDataChanged()
{
    EnableApplyButton(true);
}

void DlgFilesList::AggiornaStatoBottoni()
{
    const QString file = GetCurrentFile();
    const bool selected = !filesListView->selectionModel()->selectedIndexes().isEmpty();
    EnableOpenButton(selected);
    // Tests the folder, not the file: the folder of a missing file can still be opened as long as
    // it exists itself.
    openFolderButton->setEnabled(selected && !file.isEmpty() && QFileInfo(file).absoluteDir().exists());
}

// Throws away edits not yet applied, as the model is filled from the applied list.
void DlgFilesList::AggiornaDatiDialog()
{
    m_model->setStringList(m_applied);
}

// Switches the two move buttons as well, since they also need a selected row.
void DlgFilesList::EnableOpenButton(bool enable)
{
    if (QPushButton *open = buttonBox->button(QDialogButtonBox::Open))
        open->setEnabled(enable);
    moveUpButton->setEnabled(enable);
    moveDownButton->setEnabled(enable);
}

void DlgFilesList::EnableApplyButton(bool enable)
{
    if (QPushButton *apply = buttonBox->button(QDialogButtonBox::Apply))
        apply->setEnabled(enable);
}
