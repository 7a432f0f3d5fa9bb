// For the tests of where a file dialog opens: a home of its own that has no
// Documents folder (as many homes have not), and the next file dialog
// cancelled once noted: its parent, the folder it shows and the file name
// it proposes.
#pragma once

#include "common/whenmodal.h"

#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

namespace ZelTestUi {

// HOME points to an empty folder while it lives: the documents location is
// its "Documents", which does not exist.
class HomeWithoutDocuments
{
public:
    HomeWithoutDocuments()
        : m_oldHome(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
    }
    ~HomeWithoutDocuments() { qputenv("HOME", m_oldHome); }
    HomeWithoutDocuments(const HomeWithoutDocuments &) = delete;
    HomeWithoutDocuments &operator=(const HomeWithoutDocuments &) = delete;

    bool isValid() const { return m_dir.isValid() && !QFileInfo::exists(path() + QStringLiteral("/Documents")); }
    QString path() const { return QFileInfo(m_dir.path()).canonicalFilePath(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
};

struct FileDialogSeen
{
    bool shown = false;
    QPointer<QWidget> parent;
    QString folder;
    QString proposedName;
};

// Cancels the next modal file dialog, noting it in what the pointer holds;
// another modal window is rejected, unnoted.
inline std::shared_ptr<FileDialogSeen> cancelNextFileDialog()
{
    auto seen = std::make_shared<FileDialogSeen>();
    whenModal([seen](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (dialog) {
            seen->shown = true;
            seen->parent = dialog->parentWidget();
            seen->folder = QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                seen->proposedName = name->text();
        }
        if (auto *any = qobject_cast<QDialog *>(modal))
            any->reject();
    });
    return seen;
}

} // namespace ZelTestUi
