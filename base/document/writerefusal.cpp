/*
 * Turns a refused or failed write into at most two texts: a reason, told before the error message,
 * and a cause, told after it. The Of overloads each map one kind of code to such a text and return
 * an empty refusal when the code names no obstacle. OfFailure weighs them: first what became of
 * the old and new files when the replacement was disturbed, then what the file holds, then what
 * stands in the way at the name. Post sends the texts to the message manager, and Told joins them
 * into one string.
 */
#include "base/document/writerefusal.h"

#include "base/common/toolmgr.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/checkedsavefile.h"
#include "system/filecontent.h"
#include "system/writetarget.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <cerrno>

namespace {

// Why a name takes no file, in plain words.
class CauseMsg : public TextDef
{
public:
    // Each id picks one text in the constructor's switch, so a new id needs a case there. Some
    // texts hold placeholders that whoever builds the message must fill with addArg, in order:
    // SYSTEMERROR, TEMPORARYFILE, DISPLACEDKEPT and KEPT take one argument, TEMPORARYFILESYSTEM
    // takes two.
    enum TextId {
        NOFILENAME,
        FOLDERMISSING,
        PATHNOTFOLDER,
        ISFOLDER,
        ISPIPE,
        ISDEVICE,
        NOTREGULAR,
        LINKLOOP,
        PERMISSIONDENIED,
        OTHERUSERSFILE,
        READONLYDISK,
        DISKFULL,
        TOOLARGE,
        NAMETOOLONG,
        SYSTEMERROR,
        TEMPORARYFILE,
        TEMPORARYFILESYSTEM,
        DISPLACED,
        DISPLACEDNOOLD,
        DISPLACEDINPLACE,
        DISPLACEDINPLACENOOLD,
        DISPLACEDKEPT,
        KEPT,
        UNREADABLE,
        DOCUMENT,
        BACKUP,
        LOCK,
        STATEMENT,
        OLDERSOURCE,
        IMPORTTEXT,
        OTHEROUTPUT
    };
    // QT_TRANSLATE_NOOP only marks the literal for Qt's translation tools and hands it on
    // unchanged. Its context must stay the same as the name given to TextDef here, because Qt
    // finds a translation by context and source text together; for the same reason, rewording a
    // text parts it from the translations already made.
    explicit CauseMsg(TextId id)
        : TextDef("WriteRefusal", -1)
    {
        // There is no default case, so a compiler that checks switches over enums can point out an
        // id left without a text.
        switch (id) {
        case NOFILENAME:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The name has no file name."), nullptr, "ERR_SENZANOMEFILE");
            break;
        case FOLDERMISSING:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The folder does not exist."), nullptr, "ERR_CARTELLAINESISTENTE");
            break;
        case PATHNOTFOLDER:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "A part of the path is not a folder."), nullptr,
                "ERR_PERCORSONONCARTELLA");
            break;
        case ISFOLDER:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The name is a folder, not a file."), nullptr, "ERR_NOMECARTELLA");
            break;
        case ISPIPE:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The name is a pipe, not a file."), nullptr, "ERR_NOMEPIPE");
            break;
        case ISDEVICE:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The name is a device, not a file."), nullptr,
                "ERR_NOMEDISPOSITIVO");
            break;
        case NOTREGULAR:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The name is not a regular file."), nullptr, "ERR_NOMENONFILE");
            break;
        case LINKLOOP:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The name is a link whose links go round in a loop."), nullptr,
                "ERR_LINKCICLICO");
            break;
        case PERMISSIONDENIED:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "Permission denied: the folder does not let this program write there."),
                nullptr, "ERR_PERMESSONEGATO");
            break;
        case OTHERUSERSFILE:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "Permission denied: the file is another user's, and its folder "
                                                  "lets only a file's owner replace it."),
                nullptr, "ERR_FILEALTROUTENTE");
            break;
        case READONLYDISK:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The disk is read-only."), nullptr, "ERR_DISCOSOLALETTURA");
            break;
        case DISKFULL:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The disk is full."), nullptr, "ERR_DISCOPIENO");
            break;
        case TOOLARGE:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The file is larger than the system lets this program write."),
                nullptr, "ERR_FILETROPPOGRANDE");
            break;
        case NAMETOOLONG:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The name is too long."), nullptr, "ERR_NOMETROPPOLUNGO");
            break;
        // Serves the faults that have no plain wording of their own: Of(const WriteTarget &) fills
        // %1 with the system's description of the error number.
        case SYSTEMERROR:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "System error: %1"), nullptr, "ERR_ERRORESISTEMA");
            break;
        case TEMPORARYFILE:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The temporary file the program writes on its way, in %1, could "
                                                  "not be written."),
                nullptr, "ERR_FILETEMPORANEO");
            break;
        // Shares its ERR_ name with TEMPORARYFILE: it is the same error, with the system's words
        // added as %2.
        case TEMPORARYFILESYSTEM:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The temporary file the program writes on its way, in %1, could "
                                                  "not be written: %2"),
                nullptr, "ERR_FILETEMPORANEO");
            break;
        // The five DISPLACED texts tell apart three facts the person needs: whether there was an
        // old file at all, whose file is under the name now, and where the old file can be found.
        // OfFailure chooses among them.
        case DISPLACED:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "Another program put a file of its own in place of the new one: "
                                                  "it was not put under the name, and the old file is back there."),
                nullptr, "ERR_FILESOSTITUITO");
            break;
        case DISPLACEDNOOLD:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "Another program put a file of its own in place of the new one: "
                                                  "it was not put under the name."),
                nullptr, "ERR_FILESOSTITUITONUOVO");
            break;
        case DISPLACEDINPLACE:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "Another program put a file of its own in place of the new one: "
                                                  "it is under the name now, and the old file is gone."),
                nullptr, "ERR_FILESOSTITUITOALPOSTO");
            break;
        case DISPLACEDINPLACENOOLD:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "Another program put a file of its own in place of the new one: "
                                                  "it is under the name now."),
                nullptr, "ERR_FILESOSTITUITOALPOSTONUOVO");
            break;
        case DISPLACEDKEPT:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "Another program put a file of its own in place of the new one: "
                                                  "it is under the name now, and the old file, which could not "
                                                  "be put back, is kept as %1."),
                nullptr, "ERR_FILESOSTITUITOTENUTO");
            break;
        // For an old file that could not go back although no other program's file was in the way;
        // with such a file, DISPLACEDKEPT is told instead.
        case KEPT:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The old file could not be put back under its name: it is kept "
                                                  "as %1."),
                nullptr, "ERR_FILETENUTO");
            break;
        case UNREADABLE:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The file cannot be read: what it holds is not known."), nullptr,
                "ERR_FILENONLEGGIBILE");
            break;
        case DOCUMENT:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The name is the document's own file."), nullptr,
                "ERR_NOMEDOCUMENTO");
            break;
        case BACKUP:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The name is the document's own backup copy (.bak)."), nullptr,
                "ERR_NOMEBACKUP");
            break;
        case LOCK:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The name is the document's lock file."), nullptr, "ERR_NOMELOCK");
            break;
        case STATEMENT:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The name is the bank statement the books were made from."), nullptr,
                "ERR_NOMEESTRATTO");
            break;
        case OLDERSOURCE:
            set(QT_TRANSLATE_NOOP("WriteRefusal",
                                  "The name is the file of an older version the document was converted from."),
                nullptr, "ERR_NOMEORIGINEPRECEDENTE");
            break;
        case IMPORTTEXT:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The name is the text the command imports."), nullptr,
                "ERR_NOMEIMPORTA");
            break;
        case OTHEROUTPUT:
            set(QT_TRANSLATE_NOOP("WriteRefusal", "The name is another file the same command writes."), nullptr,
                "ERR_NOMEALTRAUSCITA");
            break;
        }
    }
};

} // namespace

// What the file turned out to be (too new, no document, a document) becomes the reason. A file
// that cannot be read gives a cause instead, because nothing is known of its contents; OfFailure
// relies on this difference when it looks for a better explanation.
WriteRefusal WriteRefusal::Of(DocumentSaveFile::Replaces rule, const FileContent &found)
{
    switch (DocumentSaveFile::RefusalOf(rule, found)) {
    case DocumentSaveFile::Refusal::NewerDocument:
        return WriteRefusal(AppMsg(AppMsg::VERSIONEPIURECENTE).addArg(found.GetVersion()), TextDef());
    case DocumentSaveFile::Refusal::NotADocument:
        return WriteRefusal(AppMsg(AppMsg::ERR_FILENONDOCUMENTO), TextDef());
    case DocumentSaveFile::Refusal::ADocument:
        return WriteRefusal(AppMsg(AppMsg::ERR_FILEDOCUMENTO), TextDef());
    case DocumentSaveFile::Refusal::Unreadable:
        return WriteRefusal(TextDef(), CauseMsg(CauseMsg::UNREADABLE));
    // A permitted replacement leaves the switch and yields a refusal with both texts empty, which
    // callers read as "the contents are not why".
    case DocumentSaveFile::Refusal::Permitted:
        break;
    }
    return WriteRefusal();
}

WriteRefusal WriteRefusal::OlderWithoutBackup()
{
    return WriteRefusal(AppMsg(AppMsg::ERR_FILEPRECEDENTESENZABAK), TextDef());
}

WriteRefusal WriteRefusal::Of(const WriteTarget &place)
{
    // Every fault of the place is a cause and never a reason, so it is told after the error
    // message.
    const auto cause = [](CauseMsg::TextId id) { return WriteRefusal(TextDef(), CauseMsg(id)); };
    switch (place.GetFault()) {
    case WriteTarget::Writable:
        break;
    case WriteTarget::NoFileName:
        return cause(CauseMsg::NOFILENAME);
    case WriteTarget::FolderMissing:
        return cause(CauseMsg::FOLDERMISSING);
    case WriteTarget::PathNotFolder:
        return cause(CauseMsg::PATHNOTFOLDER);
    case WriteTarget::IsFolder:
        return cause(CauseMsg::ISFOLDER);
    case WriteTarget::IsPipe:
        return cause(CauseMsg::ISPIPE);
    case WriteTarget::IsDevice:
        return cause(CauseMsg::ISDEVICE);
    case WriteTarget::NotRegular:
        return cause(CauseMsg::NOTREGULAR);
    case WriteTarget::LinkLoop:
        return cause(CauseMsg::LINKLOOP);
    case WriteTarget::PermissionDenied:
        return cause(CauseMsg::PERMISSIONDENIED);
    case WriteTarget::OtherUsersFile:
        return cause(CauseMsg::OTHERUSERSFILE);
    case WriteTarget::ReadOnlyDisk:
        return cause(CauseMsg::READONLYDISK);
    case WriteTarget::DiskFull:
        return cause(CauseMsg::DISKFULL);
    case WriteTarget::TooLarge:
        return cause(CauseMsg::TOOLARGE);
    case WriteTarget::NameTooLong:
        return cause(CauseMsg::NAMETOOLONG);
    // The one fault that carries data: the error number kept in place is turned into the system's
    // own words by qt_error_string and put into the text before the refusal is built.
    case WriteTarget::SystemError: {
        CauseMsg text(CauseMsg::SYSTEMERROR);
        text.addArg(qt_error_string(place.GetError()));
        return WriteRefusal(TextDef(), text);
    }
    }
    return WriteRefusal();
}

// Each known value returns from inside the switch; the empty refusal at the end is reached only by
// a value outside the enum.
WriteRefusal WriteRefusal::Of(Kept what)
{
    switch (what) {
    case Kept::Document:
        return WriteRefusal(TextDef(), CauseMsg(CauseMsg::DOCUMENT));
    case Kept::Backup:
        return WriteRefusal(TextDef(), CauseMsg(CauseMsg::BACKUP));
    case Kept::Lock:
        return WriteRefusal(TextDef(), CauseMsg(CauseMsg::LOCK));
    case Kept::Statement:
        return WriteRefusal(TextDef(), CauseMsg(CauseMsg::STATEMENT));
    case Kept::OlderSource:
        return WriteRefusal(TextDef(), CauseMsg(CauseMsg::OLDERSOURCE));
    case Kept::ImportText:
        return WriteRefusal(TextDef(), CauseMsg(CauseMsg::IMPORTTEXT));
    case Kept::OtherOutput:
        return WriteRefusal(TextDef(), CauseMsg(CauseMsg::OTHEROUTPUT));
    }
    return WriteRefusal();
}

// The explanations are tried in a fixed order and the first that applies wins: the disturbed
// replacement, the contents of the file, the place. If none applies the result is empty, and Post
// then tells only the general message.
WriteRefusal WriteRefusal::OfFailure(const QString &path, DocumentSaveFile::Replaces rule, const FileContent &found,
                                     int error, const DocumentSaveFile::Interference &met)
{
    // Either fact alone is enough to enter: another program's file took the new one's place, or
    // the old file is stored under a different name.
    if (met.displaced || !met.keptAs.isEmpty()) {
        // The person must learn where the old file is, whatever else went
        // wrong; what the file held is why only when no other program's
        // file was in the way.
        // What is under the name now, and where the old file is.
        const CauseMsg::TextId cause = !met.displaced           ? CauseMsg::KEPT
                                   : !met.keptAs.isEmpty()  ? CauseMsg::DISPLACEDKEPT
                                   : met.foreignInPlace     ? (met.noOldFile ? CauseMsg::DISPLACEDINPLACENOOLD
                                                                             : CauseMsg::DISPLACEDINPLACE)
                                   : met.noOldFile          ? CauseMsg::DISPLACEDNOOLD
                                                            : CauseMsg::DISPLACED;
        CauseMsg text(cause);
        // The test matches the choice above exactly: a non-empty keptAs leads to KEPT or
        // DISPLACEDKEPT, the only two texts here with a %1. Without displacement keptAs cannot be
        // empty, since the outer condition would have failed.
        if (!met.keptAs.isEmpty())
            text.addArg(QDir::toNativeSeparators(met.keptAs));
        // Only the reason is taken over from the contents. The cause slot is already used by the
        // text about the old file, so an unreadable file is not mentioned here.
        return WriteRefusal(met.displaced ? TextDef() : Of(rule, found).m_reason, text);
    }
    // May come back with a cause and no reason, when the file was unreadable; the tests below
    // therefore look at m_reason and not at the whole refusal.
    WriteRefusal why = Of(rule, found);
    // The rule refused the file (EEXIST), and the write did not say what it
    // found: the file as it is now.
    if (why.m_reason.isEmpty() && error == EEXIST && found.GetKind() == FileContent::Nothing)
        why = Of(rule, FileContent::Of(DocumentSaveFile::ResolveTarget(path)));
    // Only a known reason ends the search. An unreadable file goes on to the check of the place,
    // which may have something more exact to say.
    if (!why.m_reason.isEmpty())
        return why;
    // A cause found at the place replaces the one in why: if the file was unreadable and OfError
    // reports ReadOnlyDisk, the person is told of the read-only disk. If the place has no cause,
    // why is returned as it stands, either with the unreadable cause or empty.
    const WriteRefusal place = Of(WriteTarget::OfError(path, error));
    return place.m_cause.isEmpty() ? why : place;
}

// For callers that did not look at the file themselves: a default FileContent is passed, and the
// interference keeps its default value.
WriteRefusal WriteRefusal::OfFailure(const QString &path, DocumentSaveFile::Replaces rule, int error)
{
    return OfFailure(path, rule, FileContent(), error);
}

WriteRefusal WriteRefusal::OfFailure(const CheckedSaveFile &file)
{
    // A writing the caller gave up (its own work failed) says nothing of
    // the file: what the name is may still say why.
    const int error = file.error() == ECANCELED ? 0 : file.error();
    // The interference goes along even when the error was set to 0, so the person still learns
    // where a displaced old file is kept.
    return OfFailure(file.fileName(), DocumentSaveFile::Replaces::NoDocument, FileContent(), error,
                     file.interference());
}

WriteRefusal WriteRefusal::OfTemporaryFile(const QString &systemText)
{
    // The folder the person can look at (a full disk, a quota); the
    // system's words where the file had any to say.
    const QString folder = QDir::toNativeSeparators(QDir::tempPath());
    // A QFile that has done nothing yet returns Qt's text for an unknown error. Comparing with it
    // keeps that empty phrase out of the message, and the shorter text without %2 is used.
    if (systemText.isEmpty() || systemText == QFile().errorString()) {
        CauseMsg text(CauseMsg::TEMPORARYFILE);
        text.addArg(folder);
        return WriteRefusal(TextDef(), text);
    }
    CauseMsg text(CauseMsg::TEMPORARYFILESYSTEM);
    // The order of the arguments matters: the folder fills %1 and the system's words fill %2.
    text.addArg(folder);
    text.addArg(systemText);
    return WriteRefusal(TextDef(), text);
}

void WriteRefusal::Post(const QString &path, IMsgCartella *place) const
{
    Post(AppMsg(AppMsg::ERR_FILENONSCRIVE), path, place);
}

void WriteRefusal::Post(const TextDef &message, const QString &path, IMsgCartella *place) const
{
    // Without a message manager there is nobody to tell, so the refusal is dropped silently.
    MsgMgr *messages = ToolMgr::msgMgr;
    if (!messages)
        return;
    messages->SetMsgDisplay(true);
    // Why, the error and what the system said: one box.
    const MsgMgr::Risposta answer(messages);
    // answer lives until the method returns, so all the Aggiungi calls below fall within its
    // lifetime. Their order is the order of telling: reason, message, cause. Each carries the
    // path, and an empty text is left out so that no blank message appears.
    if (!m_reason.isEmpty())
        messages->Aggiungi(m_reason, path, place);
    messages->Aggiungi(message, path, place);
    if (!m_cause.isEmpty())
        messages->Aggiungi(m_cause, path, place);
}

// With reason R, message T and cause C the result is three lines: R, T, C. Each line break is
// added together with its text, so a refusal with neither gives told back unchanged.
QString WriteRefusal::Told(const QString &told) const
{
    QString text = told;
    if (!m_reason.isEmpty())
        text.prepend(m_reason.translate() + QLatin1Char('\n'));
    if (!m_cause.isEmpty())
        text += QLatin1Char('\n') + m_cause.translate();
    return text;
}
