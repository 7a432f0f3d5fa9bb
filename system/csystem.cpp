/*
 * Answers questions about the machine and the locale set-up through static functions that keep
 * almost no state. The one value stored here is the beeper pointer, which must be installed before
 * a beep can sound. Screen queries go through one lookup that yields null for a missing screen, so
 * sizes and millimetre ratios fall to 0 instead of failing. Date format and field separator are
 * read from CStart::setupInt on each call, with fixed defaults while it is null.
 */
#include "system/csystem.h"

#include "system/contcampo.h"
#include "system/cstart.h"
#include "system/cstringtesto.h"
#include "system/guiapplication.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QSysInfo>
#include <QtCore/QOperatingSystemVersion>
#include <QtCore/QVersionNumber>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <cstdlib>

namespace {
// Null without a GUI application or for an index outside 0 to size - 1; callers must test the
// result. Qt owns the screen, so it must not be deleted.
QScreen *screenAt(int screen)
{
    if (!GuiApplication())
        return nullptr;
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screen < 0 || screen >= screens.size())
        return nullptr;
    return screens.at(screen);
}
}

QString CSystem::MacOsNameFromVersion(int macintoshVersion)
{
    // Only the low four bits count: 0x19 gives 9, Lion, just as 9 does.
    switch (macintoshVersion & 0x0f) {
    case 5: return QStringLiteral("Mac OS X Panther");
    case 6: return QStringLiteral("Mac OS X Tiger");
    case 7: return QStringLiteral("Mac OS X Leopard");
    case 8: return QStringLiteral("Mac OS X Snow Leopard");
    case 9: return QStringLiteral("Mac OS X Lion");
    case 10: return QStringLiteral("Mac OS X Mountain Lion");
    case 11: return QStringLiteral("Mac OS X Mavericks");
    default: return QStringLiteral("Mac Unknow");
    }
}

QString CSystem::GetOsName()
{
#ifdef Q_OS_MACOS
    return MacOsNameFromVersion(QSysInfo::MacintoshVersion);
#else
    return QSysInfo::prettyProductName();
#endif
}

QString CSystem::MacSystemDetails(int major, int minor, int patch, const QString &localeName)
{
    return QStringLiteral("Macintosh; Intel Mac OS X %1_%2_%3; %4")
        .arg(major).arg(minor).arg(patch).arg(localeName);
}

QString CSystem::GetSystemDetails()
{
    const QString localeName = QLocale().name();
#ifdef Q_OS_MACOS
    const QVersionNumber v = QOperatingSystemVersion::current().version();
    return MacSystemDetails(v.majorVersion(), v.minorVersion(), v.microVersion(), localeName);
#else
    QString kernel = QSysInfo::kernelType();
    // Writing to index 0 needs a non-empty string; "linux" becomes "Linux".
    if (!kernel.isEmpty())
        kernel[0] = kernel.at(0).toUpper();
    return QStringLiteral("X11; %1 %2 %3; %4")
        .arg(kernel, QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture(), localeName);
#endif
}

QChar CSystem::GetFieldSeparator()
{
    if (!CStart::setupInt)
        return QLatin1Char('_');
    return CStart::setupInt->fieldSeparator;
}

QString CSystem::FormatShortDateW(const QString &shortFormat, bool numeric)
{
    // Lower-casing comes first so that the patterns below also match capitals: "dd.MMM.yy" becomes
    // "dd.mmm.yy", then "dd.mm.yy" when numeric.
    QString f = shortFormat.toLower();
    if (numeric) {
        f = CStringTesto::replaceAllOccurence(f, QStringLiteral("mmm"), QStringLiteral("mm"), false, true);
        f = CStringTesto::replaceAllOccurence(f, QStringLiteral("ddd"), QStringLiteral("dd"), false, true);
    }
    return f;
}

QString CSystem::GetFormatShortDateW(bool numeric)
{
    if (!CStart::setupInt)
        return QStringLiteral("dd.mm.yy");
    return FormatShortDateW(CStart::setupInt->shortDateFormat, numeric);
}

int CSystem::GetCodePageInUse()
{
    // A QLocale::Language number, taken from the system locale; GetSystemDetails uses the default
    // locale, which the program can change.
    return static_cast<int>(QLocale::system().language());
}

namespace {
void (*g_beeper)() = nullptr;
}

void CSystem::MessageBeep(int)
{
    if (g_beeper)
        g_beeper();
}

void CSystem::SetBeeper(void (*beeper)())
{
    // The last call wins, and null makes MessageBeep silent again.
    g_beeper = beeper;
}

bool CSystem::HasBeeper()
{
    return g_beeper != nullptr;
}

QString CSystem::GetHomePath()
{
    return QDir::homePath();
}

int CSystem::GetRandomNumber()
{
    // 32-bit arithmetic on purpose: the product may wrap.
    const quint32 a = static_cast<quint32>(std::rand());
    const quint32 b = static_cast<quint32>(std::rand());
    // Unsigned wrapping is well defined, and the result can be negative: a = 3000000 and b = 0
    // give -1294967296.
    return static_cast<int>(a * 1000u + b);
}

int CSystem::QueryAvailableFontsName(ContCampo &record)
{
    int n = record.QueryMaxNcdUsed();
    if (GuiApplication()) {
        const QStringList families = QFontDatabase().families();
        for (const QString &family : families) {
            // Tested before writing, so families that no longer fit are dropped. With 3 as the
            // highest used field, the first family goes to 4.
            if (!ContCampo::IsNcdValid(n + 1))
                break;
            record.CampoDatiSet(++n, family);
        }
    }
    return record.QueryMaxNcdUsed();
}

int CSystem::QueryAvailableFontsName(ContCampo &record, const QString &, int, int)
{
    return QueryAvailableFontsName(record);
}

int CSystem::GetScreenHeightPx(int screen)
{
    QScreen *s = screenAt(screen);
    // Qt reports geometry in device-independent pixels, so on a scaled display the ratios below
    // are per logical pixel.
    return s ? s->geometry().height() : 0;
}

int CSystem::GetScreenWidthPx(int screen)
{
    QScreen *s = screenAt(screen);
    return s ? s->geometry().width() : 0;
}

double CSystem::GetScreenHeightMM(int screen)
{
    QScreen *s = screenAt(screen);
    return s ? s->physicalSize().height() : 0.0;
}

double CSystem::GetScreenWidthMM(int screen)
{
    QScreen *s = screenAt(screen);
    return s ? s->physicalSize().width() : 0.0;
}

double CSystem::PixelRatioMM(double sizeMM, int sizePx)
{
    if (sizePx == 0)
        return 0.0;
    // For example, 300 mm across 1920 pixels gives 0.15625.
    return sizeMM / static_cast<double>(sizePx);
}

double CSystem::GetScreenHeigthPixelRatioMM(int screen, double)
{
    return PixelRatioMM(GetScreenHeightMM(screen), GetScreenHeightPx(screen));
}

double CSystem::GetScreenWidthPixelRatioMM(int screen, double)
{
    return PixelRatioMM(GetScreenWidthMM(screen), GetScreenWidthPx(screen));
}
