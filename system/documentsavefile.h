#pragma once

#include "system/filecontent.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <functional>
#include <memory>
#include <sys/types.h>

class MappedFile;
struct stat;

// The temporary file through which a document (or any file the program
// replaces whole) is saved: created exclusively beside its target, written
// once, forced to the disk and then put in the target's place in one step.
// The target is never opened for writing, so a save that fails for any
// reason (a full disk, a short write, a failed flush or close, a killed
// process) leaves the target as it was.
//
// A target that is a symbolic link is saved through it: the temporary file is
// made beside the real file and takes that one's place, never the link's.
//
// The temporary file is named ".~zelsave-XXXXXXXX" in the target's folder
// and is held with an exclusive lock on its own descriptor for as long as the
// save runs. Until it is put in the target's place it bears the mark of an
// unfinished save (an extended attribute of the file itself, which the save
// takes off just before the exchange of names): the file a save replaces
// never bears it, whatever name it comes to have. A save that was killed
// leaves its file unlocked and marked, and RemoveStale removes such files
// (and only those) from a folder; on a file system that takes no mark
// nothing is removed.
//
// Guarantees: Commit replaces the target only when the caller said its
// writes succeeded, the data reached the disk (fsync) and the file has the
// size the caller wrote, and the file it replaces is one the save's rule lets
// it replace; otherwise the temporary file is removed. The file takes the
// target's permission bits, or those of a new file when there is no target.
// While the save runs its owner may read and write it by its name whatever
// the umask (the writer opens it so).
//
// The replacement and the look are one step: the new file and the target
// exchange their names atomically (renameat2 RENAME_EXCHANGE), then the file
// that came out is looked at; when the rule does not let the save replace
// it, the two names are exchanged back and the file stays where it was, the
// very file that was there. A target that does not exist is made with a
// rename that never replaces (RENAME_NOREPLACE), so that a file another
// program puts there meanwhile is looked at like any other. Only on a file
// system that exchanges no names (EINVAL, ENOSYS) are the look and a plain
// rename two steps, as close together as they can be.
//
// The file that takes the target's place is the save's own, the very file
// its descriptor holds (same device and inode), looked at under the
// temporary name just before the exchange and in the target's place when
// the save ends: a file another program renamed onto the temporary name (or
// onto the target just after the exchange) is never left in the target's
// place, nothing moves or the names go back, and the commit fails
// (WasDisplaced). What the save wrote is read back through that descriptor
// too (MapWritten), never by a name. When the names cannot go back (the
// folder made read-only meanwhile), the replaced file stays under the
// temporary name, which it has then without the mark, so that no clean-up
// removes it, and GetKeptAs names it.
class DocumentSaveFile
{
public:
    // What a save may replace, as the target is when the save commits.
    enum class Replaces {
        // Anything but a document of this program: the rule of every file
        // that is not a document (exports, logs, settings, caches).
        NoDocument,
        // No file, an empty file, or a document this program writes or
        // converts (FileContent::Document, OlderDocument): never a document
        // it does not read whole, whose unread part would be lost, and never
        // a file that is no document (a bank statement, a text, a PDF). The
        // rule of a document's save.
        Document
    };

    // Why a write under a rule leaves a file as it is, from what the file
    // holds: a reason code that the layer which tells the person turns into
    // words.
    enum class Refusal {
        // The rule lets the write replace the file.
        Permitted,
        // A document this program does not read whole (FileContent::
        // NewerDocument), which a document's save would cut short.
        NewerDocument,
        // A file that is no document of this program, which a document's
        // save never replaces.
        NotADocument,
        // A document of this program, of any version, which no other write
        // replaces.
        ADocument,
        // A file that cannot be read or is no regular file: what it holds is
        // not known, so no write replaces it.
        Unreadable
    };

    explicit DocumentSaveFile(const QString &target, Replaces rule = Replaces::NoDocument);
    ~DocumentSaveFile();

    DocumentSaveFile(const DocumentSaveFile &) = delete;
    DocumentSaveFile &operator=(const DocumentSaveFile &) = delete;

    // Creates the temporary file; false when the folder does not allow it.
    bool Open();
    // The path of the temporary file, for messages: the writer writes
    // through DescrittorePerScrivere, never by this name, which another
    // program could have put another file or a link under.
    QString GetNomeFileTemp() const { return m_temp; }
    // A descriptor of the save's own file for the writer to write through
    // (a duplicate, which the writer closes); -1 when the save is not open.
    int DescrittorePerScrivere() const;
    QString GetNomeFile() const { return m_target; }
    // What the save has written so far, read through its own descriptor
    // into a sealed copy: the very file the commit will put in place,
    // whatever another program has renamed onto the temporary name since.
    // Null when the save is not open or its file is empty.
    std::shared_ptr<const MappedFile> MapWritten() const;

    // Ends the save. expectedSize is the number of bytes the writer put in
    // the file (-1: not known); a file of another size is a short write and is
    // never put in the target's place. beforeReplace runs after the new file
    // is complete and on the disk, just before it replaces the target. False
    // when the new file is not complete or cannot take the target's place;
    // the target is then unchanged and the temporary file gone.
    bool Commit(qint64 expectedSize, const std::function<void()> &beforeReplace = std::function<void()>());
    // As Commit, but replaceNow decides at that point whether the target is
    // replaced: false gives the save up (the target stays, the error is
    // ECANCELED). A file written beside another that must change first (a
    // log beside the document it reports on) waits there for the other.
    //
    // keepReplaced, when given, runs once the new file has taken the old
    // one's place, with the name the old file has then (the temporary name;
    // the target's own, just before a plain rename, where names cannot be
    // exchanged) and GetReplaced saying what it holds: the backup copy of
    // the old file is made from there, so that it is the very file the save
    // replaced and a failed save leaves the old backup untouched too. False
    // from it puts the old file back and gives the save up (ECANCELED). It
    // does not run when the target did not exist.
    bool CommitIf(qint64 expectedSize, const std::function<bool()> &replaceNow,
                  const std::function<bool(const QString &replacedFile)> &keepReplaced =
                      std::function<bool(const QString &)>());
    // Gives the save up: the temporary file is removed.
    void Cancel();

    // The errno of the step that failed, 0 when none did (EEXIST when the
    // rule refused the target).
    int GetError() const { return m_error; }
    // Whether the last commit gave up because its rule does not let it
    // replace what the target holds; GetReplaced then says what that is.
    bool WasRefused() const { return m_look.refused; }
    // What the target held when the last commit looked at it.
    const FileContent &GetReplaced() const { return m_look.replaced; }

    // What another program did to the names of the last commit, when that
    // is why it gave up, as the layer that tells the person needs it.
    struct Interference
    {
        // The file that came to the target's place was not the one the save
        // wrote (another program had put a file of its own under the
        // temporary name, or in the target's place just after the exchange):
        // the names went back (the error is ESTALE).
        bool displaced = false;
        // With displaced: the other program's file is under the target's
        // name all the same (the names could not go back, or the file system
        // exchanges none and the plain rename had put it there).
        bool foreignInPlace = false;
        // With displaced: there was no old file under the target's name.
        bool noOldFile = false;
        // Where the file taken out of the target's place stays, when it
        // could not go back under the target's name (empty when it went
        // back, or when another program moved it meanwhile).
        QString keptAs;
    };
    const Interference &GetInterference() const { return m_look.met; }
    bool WasDisplaced() const { return m_look.met.displaced; }
    const QString &GetKeptAs() const { return m_look.met.keptAs; }

    // The one rule: why a write under the rule may not replace a file that
    // holds what target holds (Permitted: it may).
    static Refusal RefusalOf(Replaces rule, const FileContent &target);
    static bool Permits(Replaces rule, const FileContent &target) { return RefusalOf(rule, target) == Refusal::Permitted; }

    // Makes target a second name of the existing file, replacing what target
    // named in one step (a backup copy that costs no space and no writing);
    // what target named is looked at as a save looks at what it replaces.
    // False where the file system has no hard links; target is then unchanged.
    // A copy replaces what a save of the file it copies may replace: a
    // document's copy (its backup) what a document's save may, any other
    // file's copy no document. False, target unchanged, when target holds
    // anything else.
    static bool LinkAs(const QString &existing, const QString &target);
    // Copies the existing file to target through a save file, under the same
    // rule as LinkAs.
    static bool CopyAs(const QString &existing, const QString &target);

    // The file a save of path replaces: the real file a symbolic link leads
    // to (so that the link stays a link and shows the new content), also
    // when that file does not exist yet; path itself when it is no link or
    // when its links go round in a loop.
    static QString ResolveTarget(const QString &path);
    // Whether two names lead to one file: the files a save of each would
    // replace have the same path once every link in it is followed (a
    // linked folder anywhere, a relative name, "." and ".."; also for a file
    // not made yet), or both exist with the same device and inode (a hard
    // link is the file itself under a name of its own). False for an empty
    // name. Every check of "is this the document's file" asks this.
    static bool SameFile(const QString &a, const QString &b);

    // Whether a file name is one of this class's temporary files.
    static bool IsNomeFileTemp(const QString &fileName);
    // Removes from the folder the temporary files of saves that no longer run
    // (unlocked, bearing the mark of an unfinished save and not changed for a
    // minute); returns how many it removed. Only while it holds the folder:
    // a folder it cannot lock, for whatever reason, is left as it is.
    static int RemoveStale(const QString &folder);

    // For tests only: called with a folder's descriptor just before a save
    // or RemoveStale locks the folder, where a test makes the lock fail
    // for another reason than another holder (as a file system that takes
    // no lock does). Null (nothing called) in the program.
    using PrimaDiBloccareCartella = void (*)(int folderFd);
    static void SetPrimaDiBloccareCartellaDiProva(PrimaDiBloccareCartella hook);
    // For tests only: called with the temporary file's path once Open has
    // made it, before any writer writes, where a test puts another file or
    // a link under that name. Null (nothing called) in the program.
    using DopoApertura = void (*)(const QString &temp);
    static void SetDopoAperturaDiProva(DopoApertura hook);

private:
    // What a commit found and left: the file it replaced, whether the rule
    // refused it, and what another program did meanwhile.
    struct Look
    {
        FileContent replaced;
        bool refused = false;
        Interference met;
    };
    // The rule under which a copy of the existing file replaces its target.
    static Replaces copyRule(const QString &existing);
    // Puts the file named fresh, which must be the file own describes (its
    // device and inode), in target's place when the rule lets it replace
    // what target holds, looked at in the file that comes out (see the
    // class comment); look receives what was found. modeFd, when not -1, is
    // the descriptor of that file, given the mode of the file it replaces.
    // Returns 0, or the errno of the step that failed with target holding
    // what it held and fresh naming the file it named (unless another
    // program moved one of them meanwhile, or they could not go back:
    // look.met then says where the replaced file is).
    static int takePlace(const QByteArray &fresh, const QByteArray &target, Replaces rule, const struct stat &own,
                         int modeFd, Look &look, const std::function<bool(const QString &)> &keepReplaced);

    QString m_target;
    Replaces m_rule = Replaces::NoDocument;
    QString m_temp;
    int m_fd = -1;
    // The mode the system gave the temporary file when it made it: that of
    // a new file under the user's umask.
    mode_t m_newMode = 0600;
    int m_error = 0;
    Look m_look;
};
