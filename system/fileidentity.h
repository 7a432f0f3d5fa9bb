#pragma once

#include <QtCore/QString>

#include <array>

// What a file is, whatever it is named: its device and inode, with its size
// and the time of its last change. A file the program must know again later,
// where nothing in the file itself tells (a document's own file, the
// statement books were made from), is remembered this way as well as by
// its name: another program may rename or move it within its disk, or link
// it anew and remove the old name, while the document is open, and every
// one of those keeps all four. A move to another disk, a copy put in its
// place or a touch makes another identity: what the file holds is looked at
// in the file instead (FileContent) wherever that can tell. Size and time
// tell the file apart from one that only took over its inode after it was
// deleted (the books' own new file, often): that file was written since,
// so its time differs.
class FileIdentity
{
public:
    FileIdentity() = default;
    // The file the path names now (links followed); an empty identity when
    // there is none.
    static FileIdentity Of(const QString &path);

    bool IsEmpty() const { return !m_known; }
    // Whether the path names this file now. An empty identity names none.
    bool Names(const QString &path) const;

    bool operator==(const FileIdentity &other) const { return m_known == other.m_known && m_id == other.m_id; }
    bool operator!=(const FileIdentity &other) const { return !(*this == other); }

private:
    bool m_known = false;
    // Device, inode, size, and the seconds and nanoseconds of the last
    // change of the contents.
    std::array<quint64, 5> m_id{};
};
