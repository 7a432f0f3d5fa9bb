// Saving a document and its automatic-save copy.
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"

#include "base/messages/apptext.h"
#include "base/settings/impostazionibase.h"
#include "base/messages/msgmgr.h"
#include "base/document/storagetype.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zeldataunit.h"
#include "system/cprogrversion.h"
#include "qtrelated/tipolockfile.h"
#include "system/documentlock.h"
#include "system/documentsavefile.h"
#include "system/tipofile.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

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
// keeps the file locked, or the file cannot be written at all.
bool lockedElsewhere(const QString &path)
{
    if (path.isEmpty() || !TipoFile::Exists(path))
        return false;
    TipoLockFile probe(path);
    const bool free = probe.Lock();
    probe.UnLock();
    return !free;
}

QString fullPath(const QString &name)
{
    if (name.isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(name).absoluteFilePath());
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
    // Renamed or moved since it was read, it is still the same file.
    return DocumentSaveFile::SameFile(path, m_fileEstratto) || m_estrattoIdentita.Names(path);
}

bool ZelCartella::IsFileProprio(const QString &path) const
{
    const QString own = GetNomeFile();
    if (path.isEmpty() || own.isEmpty())
        return false;
    return DocumentSaveFile::SameFile(path, own) || m_identitaFile.Names(path);
}

bool ZelCartella::IsFileVersioneNonLetta(const QString &path) const
{
    if (path.isEmpty() || m_versioneNonLetta.isEmpty())
        return false;
    // Under the name it was known by, or as the file itself wherever
    // another program has put it since.
    const FileIdentity &identita = m_fileVersioneNonLetta.isEmpty() ? m_identitaFile : m_identitaVersioneNonLetta;
    return DocumentSaveFile::SameFile(path, GetFileVersioneNonLetta()) || identita.Names(path);
}

bool ZelCartella::Salva()
{
    return SalvaInFile(GetNomeFile(), true, true);
}

bool ZelCartella::SalvaInFile(const QString &fileName, bool messages, bool backup)
{
    if (fileName.isEmpty()) {
        postError(messages, AppMsg(AppMsg::ERR_FILENONSCRIVE), fileName);
        return false;
    }
    // Books made from a bank statement never take the statement's place,
    // under whatever name of it the save is given: the bank's file would be
    // gone. Nor does another open document, which cannot know the
    // statement by a document of that name. Refused before anything is
    // prepared or locked beside it.
    bool estratto = IsFileEstratto(fileName);
    if (const ZelCartMgr *documents = ToolMgr::cartMgr)
        for (int i = 0; !estratto && i < documents->GetZelCartellaCount(); ++i)
            estratto = documents->GetZelCartellaInSequenza(unsigned(i))->IsFileEstratto(fileName);
    if (estratto) {
        postError(messages, AppMsg(AppMsg::ERR_FILENONSCRIVE), fileName);
        return false;
    }
    std::unique_ptr<WaitToolAccess> progress;
    if (ToolMgr::waitTool)
        progress.reset(new WaitToolAccess(AppMsg(AppMsg::SALVAFILE).addArg(fileName).translate(), 1));
    SalvaInFile_PreparaDati();

    const QString oldName = GetNomeFile();
    const QString newName = fileName;
    // The document's own file under any name: another spelling, a linked
    // folder on the way, a hard link, the name another program renamed or
    // moved it to.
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
    // save goes on and fails with its own message.)
    DocumentLock pathLock(newName);
    if (!pathLock.Lock() && pathLock.WasBusy()) {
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
    // A file of a newer sub-version held records after the document's end
    // that this version leaves unread: saved over, they would be gone. That
    // file stays refused after the document was saved as another one, and
    // the other one (which holds no such records) takes saves.
    const QString fileNonLetto = GetFileVersioneNonLetta();
    if (IsFileVersioneNonLetta(newName)) {
        AppMsg newer(AppMsg::VERSIONEPIURECENTE);
        newer.addArg(m_versioneNonLetta);
        postError(messages, newer, QString());
        postError(messages, AppMsg(AppMsg::ERR_FILENONSCRIVE), newName);
        relock(false);
        return false;
    }
    m_file.SetNomeFile(newName);
    // Saves of this program that were killed left their temporary files.
    // (In the real file's folder, where the save makes its own, when the
    // document is reached through a symbolic link.)
    DocumentSaveFile::RemoveStale(TipoFile::EstraiPath(DocumentSaveFile::ResolveTarget(newName)));

    // The backup of the old file is made only once the new one is complete,
    // just before it takes the old one's place: a failed save leaves both the
    // file and its old backup as they were.
    // A document converted from an older format is never written over its
    // old file without keeping that file as the backup, whatever the
    // backup setting says: the older release can still open the copy.
    const bool vecchioFormato = m_convertita && samePath;
    const bool makeBackup = ((backup && ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->createBackup)
                             || vecchioFormato)
        && !TipoFile::IsProtected(oldName);
    auto backupCopy = [&]() {
        if (makeBackup && !TipoFile::CreaCopiaBackup(newName))
            postError(messages, AppMsg(AppMsg::ERR_IMPOSSIBILECREAREBILEBAK), newName + QLatin1String(".bak"));
    };

    // The writer goes through a save file: the user's file is replaced only
    // by a complete new one, and stays as it was after any failure.
    if (!StorageType::ScriviCartella(*this, newName, backupCopy)) {
        postError(messages, AppMsg(AppMsg::ERR_FILENONSCRIVE), newName);
        relock(true);
        return false;
    }

    if (!oldName.isEmpty() && !samePath && ToolMgr::impostazioniBase) {
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Remove(0, newName);
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Add(0, oldName);
    }
    tieniIdentitaVersioneNonLetta();
    m_identitaFile = FileIdentity::Of(newName);
    SetModified(false);
    m_readOnly = false;
    m_convertita = false;
    m_fileVersioneNonLetta = fullPath(fileNonLetto);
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
    if (!StorageType::ScriviCartella(*this, candidate)) {
        postError(true, AppMsg(AppMsg::ERR_FILENONSCRIVE), candidate);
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
