#include "ui/dialogs/iniziosceltafile.h"

#include "ui/dialogs/posizionefinestra.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// As the dialog shows, before the window manager maps it, fits the columns
// to what the dialog holds already (its header as the last file dialog
// left it), so that it is placed with the width they take; once the
// window manager has shown it, starts the timer: entries read meanwhile
// are measured then.
class AllaComparsa : public QObject
{
public:
    AllaComparsa(QTimer *timer, std::function<void()> fit)
        : QObject(timer)
        , m_timer(timer)
        , m_fit(std::move(fit))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The dialog's native window exists once the dialog shows.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            if (QWindow *window = static_cast<QWidget *>(watched)->windowHandle())
                window->installEventFilter(this);
            m_fit();
        } else if (event->type() == QEvent::Expose && watched->isWindowType()
                   && static_cast<QWindow *>(watched)->isExposed()) {
            m_timer->start();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTimer *m_timer;
    std::function<void()> m_fit;
};

bool isHome(const QDir &folder)
{
    const QString canonical = folder.canonicalPath();
    return !canonical.isEmpty() && canonical == QDir(QDir::homePath()).canonicalPath();
}

// The extension a file dialog's filter names ("Pdf (*.pdf)" names "pdf",
// "Books (*.qv3 *.vkx)" its first, "qv3"); empty for one that names none
// ("All files (*)").
QString estensione(const QString &filter)
{
    const int open = filter.lastIndexOf(QLatin1Char('('));
    const int close = filter.lastIndexOf(QLatin1Char(')'));
    const QString patterns = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    for (const QString &pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!pattern.startsWith(QLatin1String("*.")))
            continue;
        const QString extension = pattern.mid(2);
        if (!extension.isEmpty() && !extension.contains(QLatin1Char('*')) && !extension.contains(QLatin1Char('?'))
            && !extension.contains(QLatin1Char('[')))
            return extension;
    }
    return QString();
}

// The file dialog of the program: what it shows first (a folder, or a file
// whose name it proposes), whether it opens or saves, what it picks.
// Saving, a name typed without an extension gets the one of the kind of
// file the dialog writes, as file dialogs do with a default suffix: the
// extension of the filter chosen, or where that names none (all files), of
// the first filter that names one. A name with an extension of its own
// ("year26.bak", "a.b") is kept as typed. Qt's dialog looks at the name so
// completed, and asks before it replaces that file.
class DialogoFile : public QFileDialog
{
public:
    DialogoFile(QWidget *parent, const QString &start, const QString &filter, const QString &caption,
                AcceptMode accept, FileMode mode)
        : QFileDialog(parent, caption, start, filter)
    {
        setAcceptMode(accept);
        setFileMode(mode);
        if (mode == Directory)
            setOption(ShowDirsOnly);
        if (accept != AcceptSave)
            return;
        m_filter = filter;
        seguiFiltro();
        connect(this, &QFileDialog::filterSelected, this, [this] { seguiFiltro(); });
    }

    // The filter chosen from the program, as well as by the person.
    void accept() override
    {
        if (acceptMode() == AcceptSave)
            seguiFiltro();
        QFileDialog::accept();
    }

private:
    void seguiFiltro() { setDefaultSuffix(InizioSceltaFile::EstensioneDelFiltro(m_filter, selectedNameFilter())); }

    QString m_filter;
};

// Every file dialog of the program.
QStringList esegui(QWidget *parent, const QString &start, const QString &filter, const QString &caption,
                   QFileDialog::AcceptMode accept, QFileDialog::FileMode mode)
{
    DialogoFile dialog(PosizioneFinestra::Genitore(parent), start, filter, caption, accept, mode);
    InizioSceltaFile::AdattaColonne(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    return dialog.selectedFiles();
}

// The open dialog of ApriFile and ApriFiles.
QStringList apriFile(QWidget *parent, const QString &folder, const QString &filter, const QString &caption,
                     QFileDialog::FileMode mode)
{
    return esegui(parent, InizioSceltaFile::PerProposta(folder), filter, caption, QFileDialog::AcceptOpen, mode);
}

} // namespace

namespace InizioSceltaFile {

QString Per(const QString &last, const QString &documentFolder)
{
    if (!last.isEmpty()) {
        const QFileInfo info(last);
        if (info.exists())
            return last;
        const QDir folder = info.absoluteDir();
        if (folder.exists() && !folder.isRoot() && !isHome(folder))
            return info.absolutePath();
    }
    if (!documentFolder.isEmpty() && QFileInfo(documentFolder).isDir())
        return documentFolder;
    return QDir::homePath();
}

QString PerProposta(const QString &path, const QString &documentFolder)
{
    if (path.isEmpty())
        return Per(path, documentFolder);
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QString folder = Per(info.absolutePath(), documentFolder);
    return info.fileName().isEmpty() ? folder : QDir(folder).filePath(info.fileName());
}

void AdattaColonne(QFileDialog &dialog)
{
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!tree || !tree->model())
        return; // the platform's own dialog
    QPointer<QFileDialog> guard(&dialog);
    auto adatta = [guard, tree] {
        // From the moment the window system is asked to show the dialog
        // until the window manager has, its place is not known here, and a
        // resize would take it to where Qt thinks it is (the corner of the
        // screen while the window manager frames it).
        const QWindow *window = guard ? guard->windowHandle() : nullptr;
        if (!guard || !tree->isVisible() || (window && window->isVisible() && !window->isExposed()))
            return;
        QHeaderView *header = tree->header();
        const int last = header->logicalIndex(header->count() - 1);
        auto whole = [tree, header](int c) {
            return std::max(static_cast<const QAbstractItemView *>(tree)->sizeHintForColumn(c),
                            header->sectionSizeHint(c));
        };
        // Size, type and date: at least as wide as their header and their
        // widest entry (a last column that stretches takes what is left).
        int others = 0;
        for (int c = 1; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            int width = header->sectionSize(c);
            const int needed = whole(c);
            if (c == last && header->stretchLastSection())
                width = needed;
            else if (width < needed)
                header->resizeSection(c, width = needed);
            others += width;
        }
        auto missing = [header, tree, others] { return header->sectionSize(0) + others - tree->viewport()->width(); };
        if (missing() > 0) {
            int width = guard->width() + missing();
            // Its frame too within the screen.
            if (const QScreen *screen = guard->screen())
                width = std::min(width, screen->availableGeometry().width()
                                            - (guard->frameGeometry().width() - guard->width()));
            if (width > guard->width())
                guard->resize(width, guard->height());
        }
        // Where the screen is too narrow for that, the Name column gives up
        // the room it has beyond its own widest entry.
        if (missing() > 0)
            header->resizeSection(0, std::max(whole(0), header->sectionSize(0) - missing()));
        // Grown, it stays where it stands, whole on the screen.
        PosizioneFinestra::TieniSulloSchermo(guard);
    };
    // The folder's entries come in after the dialog shows, and again at
    // every change of folder: once they are in, the columns follow.
    auto *timer = new QTimer(&dialog);
    timer->setSingleShot(true);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, &dialog, adatta);
    auto start = [timer] { timer->start(); };
    QAbstractItemModel *model = tree->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, timer, start);
    QObject::connect(model, &QAbstractItemModel::dataChanged, timer, start);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, timer, start);
    QObject::connect(model, &QAbstractItemModel::modelReset, timer, start);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, timer, start);
    dialog.installEventFilter(new AllaComparsa(timer, adatta));
}

QString ApriFile(QWidget *parent, const QString &folder, const QString &filter, const QString &caption)
{
    return apriFile(parent, folder, filter, caption, QFileDialog::ExistingFile).value(0);
}

QStringList ApriFiles(QWidget *parent, const QString &folder, const QString &filter, const QString &caption)
{
    return apriFile(parent, folder, filter, caption, QFileDialog::ExistingFiles);
}

QString EstensioneDelFiltro(const QString &filter, const QString &chosen)
{
    const QString own = estensione(chosen);
    if (!own.isEmpty())
        return own;
    for (const QString &entry : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QString first = estensione(entry);
        if (!first.isEmpty())
            return first;
    }
    return QString();
}

QString ConEstensione(const QString &name, const QString &filter, const QString &chosen)
{
    // Only the file's own name counts: a point in a folder's name ("books.2026/year26")
    // is no extension.
    const QString own = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const QString extension = EstensioneDelFiltro(filter, chosen);
    if (own.trimmed().isEmpty() || own.contains(QLatin1Char('.')) || extension.isEmpty())
        return name;
    return name + QLatin1Char('.') + extension;
}

QString SalvaFile(QWidget *parent, const QString &proposal, const QString &filter, const QString &caption)
{
    return esegui(parent, proposal, filter, caption, QFileDialog::AcceptSave, QFileDialog::AnyFile).value(0);
}

QString ScegliCartella(QWidget *parent, const QString &folder, const QString &caption)
{
    return esegui(parent, folder, QString(), caption, QFileDialog::AcceptOpen, QFileDialog::Directory).value(0);
}

} // namespace InizioSceltaFile
