/*
 * Turns a document password into a text that can be stored, and tests an entry against such a text
 * or a clear one. Hash and Verifica share one derivation and must fold case alike. The iteration
 * count and salt travel inside the stored text, so Verifica repeats the derivation with the stored
 * values, not the current constants.
 */
#include "base/document/passwordcartella.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace {

// Verifica accepts up to ten times this count, now 600000, so lowering it can also shut out stored
// hashes.
const int kIterazioni = 60000;
const int kLunghezzaSale = 16;
// Verifica demands exactly this many decoded bytes, so another length would refuse the hashes
// already stored.
const int kLunghezzaChiave = 32;

// PBKDF2 with HMAC-SHA-256 (RFC 8018), written here rather than taken
// from the network library, which a batch run of the program then never
// loads.
QByteArray deriva(const QString &upper, const QByteArray &salt, int iterations)
{
    const int hashLength = 32;
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, upper.toUtf8());
    QByteArray key;
    for (quint32 block = 1; key.size() < kLunghezzaChiave; ++block) {
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        hmac.reset();
        hmac.addData(salt);
        hmac.addData(index, 4);
        QByteArray u = hmac.result();
        QByteArray t = u;
        // The HMAC above is the first iteration, so a count of 60000 leaves 59999 rounds here and
        // a count of 1 leaves none.
        for (int i = 1; i < iterations; ++i) {
            hmac.reset();
            hmac.addData(u);
            u = hmac.result();
            for (int j = 0; j < hashLength; ++j)
                t[j] = char(t.at(j) ^ u.at(j));
        }
        key += t;
    }
    return key.left(kLunghezzaChiave);
}

// Compares without stopping at the first difference.
bool uguali(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

} // namespace

const char *const PasswordCartella::kPrefisso = "pbkdf2-sha256$";

QString PasswordCartella::Hash(const QString &password)
{
    if (password.isEmpty())
        return QString();
    QByteArray salt(kLunghezzaSale, '\0');
    QRandomGenerator *random = QRandomGenerator::system();
    for (char &c : salt)
        c = static_cast<char>(random->bounded(256));
    const QByteArray key = deriva(password.toUpper(), salt, kIterazioni);
    // Base64 never contains a dollar sign, so the text behind the prefix splits back into exactly
    // three parts.
    return QString::fromLatin1(kPrefisso) + QString::number(kIterazioni) + QLatin1Char('$')
        + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(key.toBase64());
}

bool PasswordCartella::IsHash(const QString &stored)
{
    return stored.startsWith(QLatin1String(kPrefisso));
}

bool PasswordCartella::Verifica(const QString &stored, const QString &entry)
{
    const QString upper = entry.toUpper();
    if (!IsHash(stored))
        return upper == stored;
    const QStringList parts = stored.mid(int(qstrlen(kPrefisso))).split(QLatin1Char('$'));
    if (parts.size() != 3 || upper.isEmpty())
        return false;
    bool ok = false;
    const int iterations = parts.at(0).toInt(&ok);
    // A damaged value must not make the test run for minutes.
    if (!ok || iterations < 1 || iterations > 10 * kIterazioni)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(1).toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts.at(2).toLatin1());
    // Base64 decoding skips invalid characters instead of failing, so damage shows up here as a
    // wrong length.
    if (salt.isEmpty() || key.size() != kLunghezzaChiave)
        return false;
    return uguali(deriva(upper, salt, iterations), key);
}
