#pragma once
// CSystem: what the program learns about the machine it runs on.
//
// Static queries only: operating-system name and details (for the portal's
// user agent and for support), screens, fonts, the home folder, the system
// beep, and the two values the document file records (the language number
// of the system locale and a window-system version), and the field
// separator of the locale settings. The macOS version names
// are kept as a pure mapping so they can be checked on any platform; on other
// systems the running system reports its own name and version.

#include <QtCore/QChar>
#include <QtCore/QString>

class ContCampo;

class CSystem
{
public:
    // Name of the running operating system ("Mac OS X Lion" ... on macOS,
    // the system's own product name elsewhere).
    static QString GetOsName();
    // The macOS name for a Macintosh version code (its low four bits).
    static QString MacOsNameFromVersion(int macintoshVersion);

    // "Macintosh; Intel Mac OS X 10_7_5; de_CH" on macOS; on other systems
    // the window system, the kernel and processor, then the locale name.
    static QString GetSystemDetails();
    static QString MacSystemDetails(int major, int minor, int patch, const QString &localeName);

    // The field separator of the locale settings (used to build XML and
    // field names); '_' while no locale set-up exists.
    static QChar GetFieldSeparator();

    // Short date format of the locale set-up, in lower case ("dd.mm.yy"
    // without set-up). With numeric, whole-word "mmm" and "ddd" become "mm"
    // and "dd", so that a typed date can be read by the pattern.
    static QString GetFormatShortDateW(bool numeric);
    // The same rule applied to a given short date pattern.
    static QString FormatShortDateW(const QString &shortFormat, bool numeric);

    static int GetCodePageInUse();
    static int GetWindowVersion() { return 0; }
    static void CompactMemory() {}
    // Sounds the system beep through the beeper the windowed program
    // installs; a batch run has none and stays silent.
    static void MessageBeep(int kind = 0);
    static void SetBeeper(void (*beeper)());
    static bool HasBeeper();
    static QString GetHomePath();
    static int GetRandomNumber();

    // Appends the family names of the installed fonts, one per field, after
    // the highest field already used; returns the highest field used
    // afterwards. The further arguments are not used.
    static int QueryAvailableFontsName(ContCampo &record);
    static int QueryAvailableFontsName(ContCampo &record, const QString &, int, int);

    static int GetScreenHeightPx(int screen);
    static int GetScreenWidthPx(int screen);
    static double GetScreenHeightMM(int screen);
    static double GetScreenWidthMM(int screen);
    static double GetScreenHeigthPixelRatioMM(int screen, double = 0.0);
    static double GetScreenWidthPixelRatioMM(int screen, double = 0.0);
    // Millimetres per pixel; 0 when the size in pixels is 0.
    static double PixelRatioMM(double sizeMM, int sizePx);

private:
    CSystem() = delete;
};
