// The password of a document in the form it is kept in the file: a salted
// PBKDF2-SHA256 hash of the upper-cased password, behind a prefix that tells
// it from the clear text that older files hold. Comparison ignores case, as
// it always did: the entry is upper-cased before it is hashed.
#pragma once

#include <QString>

class PasswordCartella
{
public:
    static const char *const kPrefisso;

    // The stored form of a password (empty for no password).
    static QString Hash(const QString &password);
    // Whether a stored value is a hash (and not a legacy clear text).
    static bool IsHash(const QString &stored);
    // Whether the entry opens a document whose stored value is given.
    static bool Verifica(const QString &stored, const QString &entry);
};
