/*
 * Parses, prints and orders dotted version numbers, and supplies the constants that identify the
 * program. Text goes through CreateFromString into four integer fields, and the relational
 * operators all reduce to Compare on those fields. The two functions that pick a higher version
 * parse the given text, compare it with a built-in version and return text again. Captions and
 * localised names come from SystemText, with a fixed name behind them.
 */
#include "system/cprogrversion.h"

#include "system/systemtext.h"

#include <QtCore/QStringList>
#include <QtGui/QFont>

namespace {
const int kMajor = 7, kSub = 0, kMinor = 6;
const int kFileMajor = 5, kFileSub = 0, kFileMinor = 11;
}

void CProgrVersionNum::CreateFromString(const QString &text)
{
    // Parts that are absent from the text are not written below, so an object read into a second
    // time would otherwise keep its old fields.
    ResetValues();
    // Dropping empty parts moves the later ones forward: "7..6" reads as 7.6.0, not as 7.0.6.
    const QStringList parts = text.trimmed().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    int *fields[4] = { &major, &sub, &minor, &build };
    for (int i = 0; i < parts.size() && i < 4; ++i) {
        bool ok = false;
        const int v = parts.at(i).toInt(&ok, 10);
        *fields[i] = ok ? v : 0;
    }
}

QString CProgrVersionNum::GetVersionString() const
{
    if (major == 0)
        return QString();
    QString s = QString::number(major) + QLatin1Char('.') + QString::number(sub)
        + QLatin1Char('.') + QString::number(minor);
    if (build > 0)
        s += QLatin1Char('.') + QString::number(build);
    return s;
}

int CProgrVersionNum::Compare(const CProgrVersionNum &other) const
{
    const int a[4] = { major, sub, minor, build };
    const int b[4] = { other.major, other.sub, other.minor, other.build };
    // The first field that differs decides, so 5.1.0 is above 5.0.11. A missing build counts as 0,
    // which puts 7.0.6 below 7.0.6.1.
    for (int i = 0; i < 4; ++i) {
        if (a[i] > b[i])
            return 1;
        if (a[i] < b[i])
            return -1;
    }
    return 0;
}

QString CProgrVersion::GetAppName() { return QStringLiteral("Zelmar"); }
QString CProgrVersion::GetAppFullName() { return QStringLiteral("Zelmar70"); }
QString CProgrVersion::GetClassNameMainWindow() { return QStringLiteral("Zelmar"); }
QString CProgrVersion::GetAppMainVersion() { return QStringLiteral("7.0"); }

CProgrVersionNum CProgrVersion::GetCurrentVersion()
{
    return CProgrVersionNum(kMajor, kSub, kMinor);
}

QString CProgrVersion::GetCurrentVersionString() { return GetCurrentVersion().GetVersionString(); }
QString CProgrVersion::GetCurrentVersionDisplay() { return GetCurrentVersion().GetVersionString(); }
int CProgrVersion::GetCurrentVersionInt() { return GetCurrentVersion().GetVersionInt(); }
QString CProgrVersion::GetFileVersion(const QString &) { return GetCurrentVersionString(); }

CProgrVersionNum CProgrVersion::GetVersionFileChanged()
{
    return CProgrVersionNum(kFileMajor, kFileSub, kFileMinor);
}

QString CProgrVersion::GetFileExtention() { return QStringLiteral("qv3"); }
QString CProgrVersion::GetFileAutoBackup() { return QStringLiteral("auto_backup"); }
QString CProgrVersion::GetLangFileFilter() { return QStringLiteral("zel7000*.qm"); }
QString CProgrVersion::GetOrganizationName() { return QStringLiteral("Zelmar"); }
QString CProgrVersion::GetOrganizationDomain() { return QStringLiteral("zelmar.org"); }
QString CProgrVersion::GetDefaultSystemFont() { return QFont().family(); }
QString CProgrVersion::GetDefaultFont() { return QFont().family(); }

QString CProgrVersion::GetCaptionName()
{
    const QString s = SystemText(SystemText::CAPTION_APP).translate();
    return s.isEmpty() ? QStringLiteral("Zelmar") : s;
}

QString CProgrVersion::GetCaptionNameStampa()
{
    const QString s = SystemText(SystemText::CAPTION_APP_STAMPA).translate();
    // Falls back in two steps: first to the translated CAPTION_APP, then to the fixed name inside
    // GetCaptionName.
    return s.isEmpty() ? GetCaptionName() : s;
}

QString CProgrVersion::GetAppLocalisedName()
{
    const QString s = SystemText(SystemText::NAME_APP).translate();
    return s.isEmpty() ? QStringLiteral("Zelmar") : s;
}

QString CProgrVersion::GetAppLocalisedFullName()
{
    return GetAppLocalisedName() + QLatin1Char(' ') + GetAppMainVersion();
}

QString CProgrVersion::GetVersionMax(const QString &text)
{
    bool ok = false;
    const int undotted = text.toInt(&ok, 10);
    // "4901" would parse as major 4901 and win over 7.0.6, so undotted numbers are caught before
    // the comparison. A dotted text fails toInt and goes on.
    if (ok && undotted >= 4901)
        return GetCurrentVersionString();
    if (CProgrVersionNum(text) >= GetCurrentVersion())
        return text;
    return GetCurrentVersionString();
}

QString CProgrVersion::GetVersionMaxFileChanged(const QString &text)
{
    // An empty text parses as 0.0.0 and so gives "5.0.11"; an equal or higher version comes back
    // exactly as it was written.
    if (CProgrVersionNum(text) < GetVersionFileChanged())
        return GetVersionFileChanged().GetVersionString();
    return text;
}
