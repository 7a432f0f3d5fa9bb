#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QString>

#include <cstdint>
#include <cstdio>
#include <memory>

class ContCampo;
class MappedFile;
// The lock a TipoFile holds. The locked file of qtrelated/ implements it and
// hands it to TipoFile::Lock; taking it and releasing it (in Open, UnLock
// and the destructor) are virtual calls, so this layer needs nothing from
// the layer above.
class ITipoFileLock
{
public:
    virtual ~ITipoFileLock() = default;
    // Takes the lock without waiting: false when another holder has it or
    // the file cannot be locked.
    virtual bool Lock() = 0;
};

// The program's file object: one path, one buffered stream opened in a
// numbered open mode, little-endian integer I/O, raw bytes, 16-bit units,
// 8-bit text with line ends, and whole-file text reading with byte-order-mark
// detection. Every document goes through it (by way of TipoFileParsec).
//
// Guarantees: multi-byte integers are written least significant byte first in
// two's complement; a failed operation returns false and leaves an error code;
// a clean end of file is not an error (the code stays 0). A TipoFile never
// holds its lock and its stream at the same time.
//
// The static helpers on paths and the file system live in tipofilepaths.cpp.
// The lock of the path is made by the locked file of qtrelated/
// (TipoLockFile::Lock(TipoFile &)), which hands it to Lock here; taking and
// releasing a held lock go through ITipoFileLock, so nothing in this layer
// needs the layer above.
class TipoFile
{
public:
    // Open modes: the numbers stored by callers map to the C stream modes.
    enum OpenMode { ModeRead = 0, ModeWrite = 1, ModeAppend = 2, ModeReadUpdate = 3, ModeWriteUpdate = 4, ModeAppendUpdate = 5 };
    // Access modes: 0 binary, anything else text.
    enum AccessMode { AccessBinary = 0, AccessText = 1 };
    // Error codes of a failed Open: the file could not be opened; the name
    // is a pipe, a device, a folder or a socket, refused for reading.
    enum OpenError { ErrNotOpened = 20, ErrNotRegular = 21 };

    explicit TipoFile(const QString &path = QString());
    virtual ~TipoFile();

    TipoFile(const TipoFile &) = delete;
    TipoFile &operator=(const TipoFile &) = delete;

    // --- state --------------------------------------------------------------
    bool SetNomeFile(const QString &path);
    QString GetNomeFile() const { return m_path; }
    void SetModoApertura(int openMode, int accessMode);
    QString GetModoApertura() const { return m_modeText; }
    static QIODevice::OpenMode SetQOpenMode(int openMode);

    virtual bool Open(int openMode, int accessMode);
    // Opens for writing (binary) the file of the descriptor given, which
    // the file takes and closes: a file made elsewhere, written whatever
    // its name names by now. The path is kept as the file's name only.
    bool OpenWritingTo(int fd);
    virtual bool Close();
    virtual void NotifyError();

    bool IsOpen() const { return m_stream != nullptr; }
    int GetError() const { return m_error; }
    // The errno the last failed open, write, flush or close of the stream
    // left (0 when none is known): why it failed, for the person.
    int GetErrno() const { return m_errno; }
    bool ClearError();

    qint64 GetFileOffset() const;
    bool SeekTo(qint64 offset);
    bool SeekToEnd();
    bool EndOfFile();

    // --- writing ------------------------------------------------------------
    bool WriteBytes(const void *data, qint64 count);
    bool WriteInt8(qint8 value);
    bool WriteInt16(qint16 value);
    bool WriteInt32(qint32 value);
    bool WriteUInt32(quint64 value);
    bool WriteUtf16(const quint16 *units, qint64 count);
    bool Write(const void *data, qint64 itemSize, qint64 itemCount);
    bool WriteCStringA(const QByteArray &bytes, bool utf8);
    bool WriteCStringA(const QString &text, bool utf8);
    bool WriteEOL();
    // Writes a whole text file. Goes through a save file, so a failure leaves
    // an existing file as it was; true only when everything reached the disk.
    static bool WriteCStringA(const QString &path, const QString &text, bool utf8);

    // --- reading ------------------------------------------------------------
    bool ReadNextChar(char &byte);
    bool ReadBytes(void *buffer, qint64 count);
    bool ReadInt8(qint8 &value);
    bool ReadInt16(qint16 &value);
    bool ReadInt32(qint32 &value);
    bool ReadUInt32(quint64 &value);
    bool ReadCStringA(QByteArray &bytes, qint64 count);
    // Reads count 16-bit units and decodes them as the 16-bit form of a field
    // record; complement undoes the bitwise complement of stored payloads.
    bool ReadContCampo(ContCampo &record, qint64 count, bool complement);
    // Inverts every bit of count units and stores a 0 unit after them
    // (the buffer must hold count + 1 units).
    static void bitwiseComplement(quint16 *units, qint64 count);
    static bool ReadCStringA(const QString &path, QString &text, bool utf8);
    static bool ReadCStringA(const QString &path, QString &text);
    // Bytes held by the reusable read buffers: grows only when a payload that
    // passed the length checks is read (tests assert a refusal by it).
    qint64 GetReadBufferBytes() const { return m_byteCapacity + m_unitCapacity * qint64(sizeof(quint16)); }

    // --- lock -------------------------------------------------------------
    // Releases the lock held, then takes the given lock of this path and
    // keeps it, even when taking it fails, until the next UnLock, Open or
    // destruction. False, and nothing kept, with a stream open or no file at
    // the path. The lock comes from qtrelated/: TipoLockFile::Lock(file).
    bool Lock(std::unique_ptr<ITipoFileLock> lock);
    bool UnLock();
    // True when the program may not write the path (rights only; tipofile.cpp).
    static bool IsProtected(const QString &path);

    // --- paths and the file system (tipofilepaths.cpp) ------------------------
    static QString EstraiPath(const QString &path);
    static QString EstraiFileName(const QString &path, bool withoutExtension = false);
    static QString EstraiEstensione(const QString &path);
    static QString GetNomeFileCompleto(const QString &path);
    QString GetNomeFileCompleto() const;
    static QString GetNomeFileCompleto(const QString &reference, const QString &name);
    static QString AggiungiPath(const QString &fileName, const QString &folder);
    static QString CambiaPath(const QString &path, const QString &folder);
    static QString RimuoviPath(const QString &path, const QString &base);
    static QString GetNomeFileRelativo(const QString &reference, const QString &name);
    static bool CambiaEstensione(QString &name, const QString &extension);
    static QString PulisciPerFileName(const QString &text);
    static QString AccorciaFileName(const QString &path, int maximum);

    static bool Exists(const QString &path);
    bool Exists() const;
    static qint64 GetFileSize(const QString &path);
    static QString GetFileTime(const QString &path);
    // Add full paths to the field record, one field each after its highest
    // used field; hidden files and folders are left out.
    static bool GetFileList(const QString &folder, const QString &filter, ContCampo &list, bool withSubfolders);
    static bool GetDirList(const QString &folder, const QString &filter, ContCampo &list);
    static bool Remove(const QString &path);
    static bool Delete(const QString &path);
    static bool Rename(const QString &path, const QString &newPath);
    // Keeps the file at path as path + ".bak" (a second name of the file, or
    // a copy where the file system has no hard links). current, when given,
    // is the name the file has just now: a save that has already put its new
    // file at path hands over the old one under its temporary name.
    static bool CreaCopiaBackup(const QString &path, const QString &current = QString());
    static bool CreateDir(const QString &folder);
    // Makes every missing level of the path, split at the platform's
    // separator ("/"; on Windows also the backslash); false at the first
    // level that cannot be made.
    static bool CreateDirTree(const QString &path);
    static QString GetTempPath();
    // Creates a new empty file in the folder, exclusively, and returns its
    // name (empty when none could be made). The file stays: the caller owns
    // it and removes it when done, so no other process can take the name.
    static QString getTempFileName(const QString &folder, const QString &nameTemplate = QString());
    static QString GetCwd();
    static bool ChDir(const QString &path);

    // Opens for reading the file of a mapping made earlier, whatever the
    // path names by now, and reads from that mapping. The path is kept as
    // the file's name only.
    bool OpenMapping(const std::shared_ptr<const MappedFile> &mapping);
    // The mapping the file is read from (null when it is read as a stream).
    const std::shared_ptr<const MappedFile> &GetMapping() const { return m_map; }

protected:
    FILE *stream() const { return m_stream; }
    // A file open for reading is read from a mapping of it instead of
    // through the stream when it is a regular file the system maps; false
    // (and reading goes on through the stream) otherwise.
    bool MapForReading();
    // The pages of the mapping before pos were read (by a walk of the
    // subclass's own): they may go back to the system, as readRaw lets go
    // of what it read.
    void ReleaseMappedUpTo(qint64 pos);
    // Ensures the unit buffer holds count + 1 units (reused between reads).
    quint16 *unitBuffer(qint64 count);

private:
    // The whole file named by path, through the reader's open (a pipe or a
    // device is refused); false when it cannot be opened or read.
    static bool readWhole(const QString &path, QByteArray &all);
    bool writeRaw(const void *data, size_t count);
    bool readRaw(void *data, size_t count);
    char *byteBuffer(qint64 count);
    void releaseLock();
    // The stream's buffer for the mode, and the read buffers of the file
    // before it emptied.
    void prepareStream(int openMode);

    int m_error = 0;
    int m_errno = 0;
    QString m_path;
    QString m_modeText;
    ITipoFileLock *m_lock = nullptr;
    FILE *m_stream = nullptr;
    char *m_streamBuffer = nullptr;
    char *m_bytes = nullptr;
    qint64 m_byteCapacity = 0;
    quint16 *m_units = nullptr;
    qint64 m_unitCapacity = 0;
    // Reading from a mapping: the position, the end-of-file flag a stream
    // would have set, and how far pages already read were given back.
    std::shared_ptr<const MappedFile> m_map;
    qint64 m_mapPos = 0;
    qint64 m_mapReleased = 0;
    bool m_mapEof = false;
};
