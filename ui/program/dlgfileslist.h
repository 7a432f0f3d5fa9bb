// The file list editor: a modal dialog that edits an ordered list of
// document files (the favourite files). Files are added through a file
// dialog or dropped from the desktop, removed, moved up and down, and the
// folder of one is opened; Apply (or Open) takes the edited list over as
// the applied list, which the caller reads after the dialog has closed.
//
// The list holds at most 16 files, the size of the program's favourite
// files list; a longer list is refused with a message and can be corrected.
#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QStringList>
#include <QStringListModel>

class QDialogButtonBox;
class QListView;
class QPushButton;

// The files of the list, one full path per row: shown by file name, red
// with an explanatory tool tip when the file is missing. Rows are never
// edited in place; drops land between rows, and dropped local files are
// appended once each.
class QFileListModel : public QStringListModel
{
    Q_OBJECT
public:
    explicit QFileListModel(QObject *parent = nullptr);
    QFileListModel(const QStringList &list, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
};

class DlgFilesList : public DlgBase
{
    Q_OBJECT
public:
    static const int MaxFiles = 16;

    explicit DlgFilesList(const QStringList &list, QWidget *parent = nullptr);

    QStringList GetFilesList() const { return m_applied; }
    QString GetCurrentFile() const;
    bool VerifyValues();

    // The chooser of files behind "Add...": by default the system dialog
    // for several existing files. Tests put their own in its place.
    using FileChooser = QStringList (*)(QWidget *parent, const QString &folder, const QString &filter);
    static FileChooser chooseFiles;

    QListView *filesListView = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *removeButton = nullptr;
    QPushButton *moveUpButton = nullptr;
    QPushButton *moveDownButton = nullptr;
    QPushButton *openFolderButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    bool CmApplyChanges();
    void accept() override;
    void CmAdd();
    void CmRemove();
    void CmMoveUp();
    void CmMoveDown();
    void CmOpenFolder();
    void AddFile(const QString &fileName);
    void CmDataChanged();
    void AggiornaStatoBottoni();
    void AggiornaDatiDialog();
    void EnableOpenButton(bool enable);
    void EnableApplyButton(bool enable);

private:
    void moveCurrent(int delta);

    QStringList m_applied;
    QFileListModel *m_model = nullptr;
};
