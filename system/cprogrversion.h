#pragma once
// Program identity and version numbers.
//
// CProgrVersionNum is the dotted version number compared wherever versions
// meet: the update check, the document reader (a document says which version
// it needs) and the document writer (which versions saved a document).
// CProgrVersion holds the program's constant identity: names, captions,
// the running version, the version since which the document format is
// unchanged, the document extension and a few build flags.

#include <QtCore/QString>

class CProgrVersionNum
{
public:
    CProgrVersionNum() = default;
    CProgrVersionNum(int major, int sub, int minor, int build = 0)
        : major(major), sub(sub), minor(minor), build(build) {}
    explicit CProgrVersionNum(const QString &text) { CreateFromString(text); }

    // Reads "major.sub.minor.build": parts are split at ".", empty parts are
    // dropped, a part that is not a number reads 0, missing parts stay 0.
    void CreateFromString(const QString &text);
    void ResetValues() { major = sub = minor = build = 0; }

    bool IsValid() const { return major != 0; }
    // major*10000 + sub*100 + minor; the build is not counted.
    int GetVersionInt() const { return major * 10000 + sub * 100 + minor; }
    // "major.sub.minor" plus ".build" when build > 0; empty when not valid.
    QString GetVersionString() const;

    // 1 when this is greater, -1 when smaller, 0 when equal.
    int Compare(const CProgrVersionNum &other) const;

    bool operator==(const CProgrVersionNum &o) const { return Compare(o) == 0; }
    bool operator!=(const CProgrVersionNum &o) const { return Compare(o) != 0; }
    bool operator<(const CProgrVersionNum &o) const { return Compare(o) < 0; }
    bool operator>(const CProgrVersionNum &o) const { return Compare(o) > 0; }
    bool operator>=(const CProgrVersionNum &o) const { return Compare(o) >= 0; }
    bool operator<=(const CProgrVersionNum &o) const { return Compare(o) <= 0; }

    int major = 0;
    int sub = 0;
    int minor = 0;
    int build = 0;
};

class CProgrVersion
{
public:
    static QString GetAppName();
    static QString GetAppFullName();
    static QString GetClassNameMainWindow();
    static QString GetAppMainVersion();

    static CProgrVersionNum GetCurrentVersion();
    static QString GetCurrentVersionString();
    static QString GetCurrentVersionDisplay();
    static int GetCurrentVersionInt();
    static QString GetFileVersion(const QString &ignored = QString());
    static CProgrVersionNum GetVersionFileChanged();

    static QString GetFileExtention();
    static QString GetFileAutoBackup();
    static QString GetLangFileFilter();
    static QString GetOrganizationName();
    static QString GetOrganizationDomain();
    static QString GetDefaultSystemFont();
    static QString GetDefaultFont();

    static bool IsBeta() { return false; }
    static bool IsExperimental() { return false; }
    static bool IsTestVersion() { return false; }
    static bool IsWithAdvertisings() { return false; }
    static QString GetPackageString() { return QString(); }
    static QString GetCurrentVersionExtension() { return QString(); }

    // Captions and localised names in the active language, with the
    // English names as fall-back when a translation is empty.
    static QString GetCaptionName();
    static QString GetCaptionNameStampa();
    static QString GetAppLocalisedName();
    static QString GetAppLocalisedFullName();

    // The higher of text and the running version, as text. A number of the
    // old undotted form (4901 or more) counts as older than the running one.
    static QString GetVersionMax(const QString &text);
    // The higher of text and the version since which the format is unchanged.
    static QString GetVersionMaxFileChanged(const QString &text);

private:
    CProgrVersion() = delete;
};
