/*
 * Lists the entries of a tar archive, narrows the sorted names by a pattern, settles on one and
 * copies it to the device. The list dialog comes up only for two or more matches and runs through
 * a replaceable function held in one static object that every call shares. Failures to open, read
 * or write are reported through the message manager; a wrong file type, no match or a cancelled
 * choice just returns false.
 */
#include "ui/program/archivetool.h"

#include "base/common/toolmgr.h"
#include "base/common/zelpairmodel.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/settings/appcommonfiletypes.h"
#include "qtrelated/qttararchive.h"
#include "ui/dialogs/dlginputbox.h"

#include <QApplication>
#include <QIODevice>

namespace {

ArchiveTool::Scelta &scelta()
{
    static ArchiveTool::Scelta choose;
    return choose;
}

void formatoNonValido(const QString &extra)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO), extra, static_cast<IMsgCartella *>(nullptr));
}

} // namespace

void ArchiveTool::SetScelta(Scelta choose)
{
    scelta() = std::move(choose);
}

bool ArchiveTool::EstraiFile(QIODevice *device, const QString &archive, const QRegExp &pattern)
{
    if (!AppCommonFileTypes::IsFileType(archive, AppCommonFileTypes::Tar))
        return false;
    QtTarArchive tar(archive);
    if (!tar.Open()) {
        formatoNonValido(archive);
        return false;
    }
    QStringList names = tar.GetEntryList();
    names.sort();
    QStringList matching;
    // The pattern must cover the whole entry name: "a\.txt" takes "a.txt" but not "dir/a.txt".
    // Matching on a copy leaves the caller's pattern without captures from here.
    for (const QString &name : names)
        if (pattern.isEmpty() || QRegExp(pattern).exactMatch(name))
            matching << name;
    if (matching.isEmpty())
        return false;
    QString chosen = matching.first();
    if (matching.size() > 1) {
        DlgInputBoxLista dialog(AppText(AppText::CAPTION_SELEZIONA_FILE).translate(), QString(),
                                QStringLiteral("DlgEstraiFile"), QApplication::activeWindow());
        dialog.SetConTestoInput(false);
        auto *model = new ZelPairModel(&dialog);
        for (const QString &name : matching)
            model->zelAddPair(name, name);
        dialog.SetListaValori(model);
        const int result = scelta() ? scelta()(dialog) : dialog.exec();
        if (result != 1)
            return false;
        chosen = dialog.TestoScelto();
    }
    if (chosen.isEmpty())
        return false;
    // Without a device the call only tells whether an entry was chosen; nothing is read.
    if (!device)
        return true;
    // An entry that cannot be read (damaged, above the reader's size limit)
    // or is written short is no file to import: the caller must not go on
    // with an empty or partial one.
    QByteArray data;
    const QString where = archive + QLatin1Char(':') + chosen;
    if (!tar.ReadEntry(chosen, data)) {
        formatoNonValido(where);
        return false;
    }
    // write() gives -1 on an error and may take fewer bytes than offered; both end here, and bytes
    // already written stay in the device. An empty entry passes, as 0 equals 0.
    if (device->write(data) != data.size()) {
        formatoNonValido(where);
        return false;
    }
    return true;
}
