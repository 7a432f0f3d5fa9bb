#pragma once
// A test document opened from a file and released when the holder goes
// out of scope, so that a test cannot leave documents open.

#include <QtCore/QString>

class ZelCartella;

class ScopedCartella
{
public:
    ScopedCartella() = default;
    ~ScopedCartella();
    ScopedCartella(const ScopedCartella &) = delete;
    ScopedCartella &operator=(const ScopedCartella &) = delete;

    ZelCartella *Cartella() const { return m_cartella; }

    // Whether the document manager already holds the file. A suite that
    // changes its book in memory refuses such a file: opening would hand it
    // the document the user has open, unsaved edits included, and the
    // suite's changes would then be discarded with the user's.
    static bool GiaAperta(const QString &fileName);

    // Opens the file (with messages and the password checked) and holds the
    // result; the document held so far is released after the open, so the
    // same file opened again keeps its document, unsaved changes included.
    // A failed open gives null and the holder holds nothing.
    ZelCartella *LeggiDaFile(QString fileName, const QString &password, bool readOnlyNotice);
    // The same with the document manager's flags, passed on as given.
    ZelCartella *LeggiDaFile(QString fileName, const QString &password, bool readOnlyNotice, bool messages,
                             bool systemFiles, bool recentList, bool passwordCheck);

private:
    ZelCartella *hold(ZelCartella *document);

    ZelCartella *m_cartella = nullptr;
};
