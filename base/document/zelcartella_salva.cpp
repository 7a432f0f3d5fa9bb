// Saving a document and its automatic-save copy.
#include "base/document/zelcartella.h"

#include "base/messages/apptext.h"
#include "base/settings/impostazionibase.h"
#include "base/messages/msgmgr.h"
#include "base/document/attesalock.h"
#include "base/document/storagetype.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/writerefusal.h"
#include "base/document/zeldataunit.h"
#include "system/cprogrversion.h"
#include "qtrelated/tipolockfile.h"
#include "system/documentlock.h"
#include "system/documentsavefile.h"
#include "system/filecontent.h"
#include "system/tipofile.h"
#include "system/writetarget.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void postError(bool messages, const TextDef &text, const QString &extra)
{
    if (!messages || !ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    ToolMgr::msgMgr->Aggiungi(text, extra, static_cast<ZelCartella *>(nullptr));
}

// Whether another holder (another process, or another open of the file)
// keeps the file locked, or the file cannot be written at all. Only a
// regular file is locked: a folder or a pipe under the name is no file that
// another program holds, and the save refuses it for what it is.
bool lockedElsewhere(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    TipoLockFile probe(path);
    const bool free = probe.Lock();
    probe.UnLock();
    return !free;
}

} // namespace

void ZelCartella::SalvaInFile_PreparaDati()
{
    // An edit still open in the memorized-text table is saved with the
    // example rows it stands for.
    SalvaRigheEsempi();
    SysKey_SetSysKeyConValoriVariabili();
}

void ZelCartella::SetFileEstratto(const QString &path)
{
    m_fileEstratto = path;
    m_estrattoIdentita = FileIdentity::Of(path);
}

bool ZelCartella::IsFileEstratto(const QString &path) const
{
    if (path.isEmpty() || m_fileEstratto.isEmpty())
        return false;
    // Renamed or moved within its disk since it was read, it is still the
    // same file.
    return DocumentSaveFile::SameFile(path, m_fileEstratto) || m_estrattoIdentita.Names(path);
}

bool ZelCartella::IsFileProprio(const QString &path) const
{
    const QString own = GetNomeFile();
    if (path.isEmpty() || own.isEmpty())
        return false;
    return DocumentSaveFile::SameFile(path, own) || m_identitaFile.Names(path);
}

bool ZelCartella::Salva()
{
    return SalvaInFile(GetNomeFile(), true, true);
}

bool ZelCartella::SalvaInFile(const QString &fileName, bool messages, bool backup, WriteRefusal *refusal)
{
    if (refusal)
        *refusal = WriteRefusal();
    if (fileName.isEmpty()) {
        const WriteRefusal why = WriteRefusal::Of(WriteTarget::Of(fileName));
        if (messages)
            why.Post(fileName, nullptr);
        if (refusal)
            *refusal = why;
        return false;
    }
    // What the file gets is the document as it was when the save began.
    const TenutaCartella hold(this);
    WaitToolAccess progress(AppMsg(AppMsg::SALVAFILE).addArg(fileName).translate(), 1);
    // A save that does not write the document never ends as done.
    return progress.Concludi(salvaInFile(fileName, messages, backup, refusal));
}

bool ZelCartella::salvaInFile(const QString &fileName, bool messages, bool backup, WriteRefusal *refusal)
{
    SalvaInFile_PreparaDati();

    const QString oldName = GetNomeFile();
    const QString newName = fileName;
    // The document's own file under any name: another spelling, a linked
    // folder on the way, a hard link, the name another program renamed or
    // moved it to within its disk. (Only for the read-only refusal and the
    // recent-file list: what the save may replace is looked at in the file.)
    const bool samePath = IsFileProprio(newName);
    m_file.ClearError();
    m_file.UnLock();
    auto relock = [&](bool evenReadOnly) {
        m_file.SetNomeFile(oldName);
        if (!oldName.isEmpty() && (evenReadOnly || !m_readOnly))
            TipoLockFile::Lock(m_file);
    };

    // Another run of this program that is between reading this file and
    // saving it back holds its lock: this save waits for it (a while), so
    // neither overwrites what the other saved without having read it.
    // (Where no lock file can be made, the folder takes no save either: the
    // save goes on and fails with its own message.) The wait is a step of
    // the save: the window shows what it waits for, and Escape or its
    // cancel button gives it up.
    DocumentLock pathLock(newName);
    AttesaLock waiting(newName, AppMsg(AppMsg::SALVAFILE).addArg(fileName).translate());
    if (!pathLock.Lock(DocumentLock::GetAttesaMs(), [&waiting] { return waiting(); }) && pathLock.WasBusy()) {
        postError(messages, AppMsg(AppMsg::ERR_FILENONSCRIVE_LOCKED), newName);
        relock(false);
        return false;
    }

    // A document opened read-only (its file is another user's) is not
    // written over that file, and no file locked by another process is
    // replaced: the other holder would lose its work or ours.
    if ((m_readOnly && samePath) || lockedElsewhere(newName)) {
        postError(messages, AppMsg(AppMsg::ERR_FILEREADONLY), newName);
        relock(false);
        return false;
    }
    m_file.SetNomeFile(newName);
    // Saves of this program that were killed left their temporary files.
    // (In the real file's folder, where the save makes its own, when the
    // document is reached through a symbolic link.)
    DocumentSaveFile::RemoveStale(TipoFile::EstraiPath(DocumentSaveFile::ResolveTarget(newName)));

    // The backup of the old file is made only once the new one is complete
    // and has taken its place, from the very file it replaced: a failed save
    // leaves both the file and its old backup as they were.
    const bool makeBackup = backup && ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->createBackup
        && !TipoFile::IsProtected(oldName);
    // What the file under the new name holds, as the save looked at it when
    // it replaced it.
    FileContent replaced;
    bool olderWithoutBackup = false;
    // Why no backup was made, told once the file is in place: a box opened
    // from within the exchange of the names would keep the old file under
    // its temporary name, and the folder held, while the person reads it.
    std::optional<WriteRefusal> noBackup;
    auto backupCopy = [&](const QString &replacedFile) {
        // A file of an older format is read by converting it, which may
        // leave out what the current format has no place for: it is never
        // replaced without being kept as the backup, whatever the backup
        // setting says (the older release can still open the copy).
        const bool older = replaced.GetKind() == FileContent::OlderDocument;
        if ((makeBackup || older) && !TipoFile::CreaCopiaBackup(newName, replacedFile)) {
            // The save goes on (unless the file is of an older format), and
            // the person learns that no backup was made and why: what holds
            // the backup's place (a newer document, a text, a pipe, a
            // folder), looked at as the copy would have replaced it.
            if (messages) {
                const QString copy = DocumentSaveFile::ResolveTarget(newName) + QLatin1String(".bak");
                const DocumentSaveFile::Replaces rule =
                    replaced.IsDocument() ? DocumentSaveFile::Replaces::Document : DocumentSaveFile::Replaces::NoDocument;
                noBackup = WriteRefusal::OfFailure(copy, rule, FileContent::Of(copy));
            }
            olderWithoutBackup = older;
            return !older;
        }
        return true;
    };

    // The writer goes through a save file: the user's file is replaced only
    // by a complete new one, and stays as it was after any failure. It
    // replaces only what a document's save may: a document of a newer
    // sub-version (whose records this version may leave unread) or a file
    // that is no document (a bank statement, a text) stays as it is,
    // whatever name the save gives it and wherever it came from.
    // A refusal says why, before "Error: saving to disk not possible".
    // A file another program put in the new one's place is refused too,
    // the old file back under its name, or, where it could not go back,
    // kept under a name the refusal tells.
    int error = 0;
    DocumentSaveFile::Interference met;
    const bool written = StorageType::ScriviCartella(*this, newName, backupCopy, &replaced, &error, &met);
    if (noBackup)
        noBackup->Post(AppMsg(AppMsg::ERR_IMPOSSIBILECREAREBILEBAK), newName + QLatin1String(".bak"), nullptr);
    if (!written) {
        const WriteRefusal why = olderWithoutBackup && met.keptAs.isEmpty()
            ? WriteRefusal::OlderWithoutBackup()
            : WriteRefusal::OfFailure(newName, DocumentSaveFile::Replaces::Document, replaced, error, met);
        if (messages)
            why.Post(newName, nullptr);
        if (refusal)
            *refusal = why;
        relock(true);
        return false;
    }

    if (!oldName.isEmpty() && !samePath && ToolMgr::impostazioniBase) {
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Remove(0, newName);
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Add(0, oldName);
    }
    m_identitaFile = FileIdentity::Of(newName);
    SetModified(false);
    m_readOnly = false;
    m_convertita = false;
    TipoLockFile::Lock(m_file);
    RemoveFileTemp();
    emit CartellaModified(m_modified);
    return true;
}

QString ZelCartella::GetAutoSaveFolder()
{
    // One folder per user, made with mode 0700 in one step; an existing one
    // is used only when it is a real folder of this user that nobody else
    // can enter (a planted link or a shared folder is refused).
    const QString folder = QDir(TipoFile::GetTempPath()).filePath(QStringLiteral("zelmar-autosave-%1").arg(::getuid()));
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()
        || (st.st_mode & 0077) != 0)
        return QString();
    return folder + QLatin1Char('/');
}

bool ZelCartella::SalvaInFileTemp()
{
    SetMinuteLastSaved();
    SalvaInFile_PreparaDati();
    RemoveFileTemp();

    QString folder;
    QString base;
    if (GetNomeFile().isEmpty()) {
        folder = GetAutoSaveFolder();
        if (folder.isEmpty())
            return false;
        base = QLatin1Char('.') + CProgrVersion::GetFileExtention();
    } else {
        folder = TipoFile::EstraiPath(GetNomeFile());
        base = TipoFile::EstraiFileName(GetNomeFile());
    }
    QString candidate;
    for (int i = 1; i <= 9 && candidate.isEmpty(); ++i) {
        QString name = folder + CProgrVersion::GetFileAutoBackup();
        if (i >= 2)
            name += QStringLiteral("(%1) ").arg(i);
        name += base;
        if (!TipoFile::Exists(name))
            candidate = name;
    }
    if (candidate.isEmpty())
        return false;
    DocumentSaveFile::Interference met;
    if (!StorageType::ScriviCartella(*this, candidate, std::function<bool(const QString &)>(), nullptr, nullptr,
                                     &met)) {
        WriteRefusal::OfFailure(candidate, DocumentSaveFile::Replaces::Document, FileContent(), 0, met)
            .Post(candidate, nullptr);
        return false;
    }
    m_nomeFileTemp = candidate;
    m_identitaFileTemp = FileIdentity::Of(candidate);
    if (ToolMgr::impostazioniBase) {
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Add(1, candidate);
        ToolMgr::impostazioniBase->WriteImpostazioniToProfile();
    }
    return true;
}

bool ZelCartella::RemoveFileTemp()
{
    if (m_nomeFileTemp.isEmpty())
        return true;
    // Only the copy this document wrote goes: moved away by another
    // program, its name may by now hold a file that is no copy of ours.
    if (m_identitaFileTemp.Names(m_nomeFileTemp) && !TipoFile::Delete(m_nomeFileTemp))
        return false;
    m_identitaFileTemp = FileIdentity();
    if (ToolMgr::impostazioniBase) {
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Remove(1, m_nomeFileTemp);
        ToolMgr::impostazioniBase->WriteImpostazioniToProfile();
    }
    m_nomeFileTemp.clear();
    return true;
}
