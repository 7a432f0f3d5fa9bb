/*
 * Holds one user's program settings in memory and moves them to and from a QSettings store. A new
 * object starts from built-in defaults, and reading lays the stored values over them, so a missing
 * key keeps what the object already holds for most settings. Writing compares the object with a
 * freshly built one, stores mainly the differences, then reads the file back and restores the
 * previous one if the check fails. The file lists hold paths in field 1 of their entries; the
 * methods taking a list number check it, call the static ones and signal the change.
 */
#include "base/settings/impostazionibase.h"

#include "system/base32string.h"
#include "system/cdate.h"
#include "system/contcampo.h"
#include "system/cprogrversion.h"
#include "system/cstart.h"
#include "system/documentsavefile.h"
#include "system/guiapplication.h"
#include "system/tipofile.h"
#include "system/zelclock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFont>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>

ImpostazioniBase *ToolMgr::impostazioniBase = nullptr;

namespace {

// Extensions are separated by spaces and written without dots, because IsSecureFileExt strips the
// dots from the extension it is asked about but not from these entries.
const char *const kDefaultSecureFileExt = "html pdf txt bmp gif jpg png";

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The same folder gives the same six characters, so a stored reference can be checked later
// without storing the folder itself. Changing the hash, the encoding or the cut makes existing
// references fail WorkplaceRefValid, and the next read then replaces them.
QString folderPartOfWorkplaceRef()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QByteArray digest = QCryptographicHash::hash(folder.toLatin1(), QCryptographicHash::Md5);
    return Base32String(digest).ToString().mid(10, 6);
}

// Guards the index into fileLists, which has ListCount elements, so 0 to 3 pass. The methods
// taking a list number do nothing, or return an empty or false result, for other numbers.
bool isListNumber(int n)
{
    return n >= 0 && n < ImpostazioniBase::ListCount;
}

QString fullPath(const QString &path)
{
    return TipoFile::GetNomeFileCompleto(path);
}

} // namespace

// ---------------------------------------------------------------------------
// Main window state

QString MainWindowState::ToString() const
{
    // The order is maximized, top, left, bottom, right, and FromString reads by position, so both
    // must change together. The default state gives "0 100 100 899 649".
    QStringList parts;
    parts << QString::number(maximized ? 1 : 0) << QString::number(normalGeometry.top())
          << QString::number(normalGeometry.left()) << QString::number(normalGeometry.bottom())
          << QString::number(normalGeometry.right());
    // The splitter sizes are stored only as a pair. Without them the text has five numbers, and
    // FromString fills the two missing ones with 0.
    if (splitterSizes.size() >= 2)
        parts << QString::number(splitterSizes.at(0)) << QString::number(splitterSizes.at(1));
    return parts.join(QLatin1Char(' '));
}

// Overwrites the whole state. For "1 50 60 849 1259" the window is maximized, with top 50, left
// 60, bottom 849 and right 1259; the corners are inclusive, so it is 1200 wide and 800 high. Empty
// text would turn every corner into 0, which is why the reader does not call this without a stored
// text.
void MainWindowState::FromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A missing number and one that cannot be parsed both count as 0, so a short text never reads
    // past the end of the list.
    auto number = [&parts](int i) { return i < parts.size() ? parts.at(i).toInt() : 0; };
    maximized = number(0) != 0;
    normalGeometry.setTop(number(1));
    normalGeometry.setLeft(number(2));
    normalGeometry.setBottom(number(3));
    normalGeometry.setRight(number(4));
    splitterSizes.clear();
    splitterSizes << number(5) << number(6);
}

// ---------------------------------------------------------------------------

namespace {
// Kept outside the object so that it holds for every instance, the options dialog's copy included,
// and never reaches writeSettings.
bool g_networkOffForRun = false;
}

void ImpostazioniBase::SetNetworkOffForRun(bool off)
{
    g_networkOffForRun = off;
}

bool ImpostazioniBase::IsNetworkOffForRun()
{
    return g_networkOffForRun;
}

// What this constructor produces is also the baseline for writeSettings, which builds a second
// object to learn the defaults. The two locales are set here because RestoreDefaults leaves them
// alone.
ImpostazioniBase::ImpostazioniBase(QObject *parent)
    : QObject(parent)
{
    RestoreDefaults();
    langProgram = QLocale::system();
    langNewFile = QLocale::system();
}

// A value equal to the one set here is mostly not stored, so changing a default also changes it
// for users who never chose another: whoever has zoom 120 has no "Zoom" key and would get the new
// number.
void ImpostazioniBase::RestoreDefaults()
{
    // Kept on purpose: OpenFileLastDirectory, DateLastRun, CountryExamples,
    // ProgramVersionStarted, LangProgram, LangNewFile, LastNotifiedAppVersion,
    // the portal dates, StartPageSettings, PreviewWindow, TextViewerWindow
    // and Workplace.
    fontName = QStringLiteral("Helvetica");
    // CStart::setupInt may be null, and then two decimals are used. The currency amounts start
    // with the same number.
    decimalAmount = CStart::setupInt ? CStart::setupInt->amountDecimals : 2;
    decimalAmountCurrency = decimalAmount;
    round05Up = 3;
    countryNewFile = 0;
    newFilesWithAddressInTabAccounts = false;
    newFilesWithCostCenters = true;
    newFilesWithCurrency2 = false;
    maxUndo = 20;
    createBackup = true;
    saveAutomatically = false;
    saveInterval = 0;
    zoom = 120;
    sumSelection = true;
    limitSmartFill = 0;
    autoCompleteEdit = true;
    editWithSingleClick = false;
    printAllBW = false;
    recentUsedFileList = true;
    secureFileExt = QString::fromLatin1(kDefaultSecureFileExt);
    caretAlwaysOn = false;
    smartListEnabled = true;
    adsStatistics = AdsStatistics();
    checkForProgramUpdate = true;
    networkAgreementVersion.clear();
    downloadNews = true;
    allowThirdPartiesExternalTools = false;
    showNegativeNumbersInRed = true;
    scriptExecutedLast = documentsFolder();
    // Only the maximized flag and the geometry go back to their defaults; the splitter sizes stay
    // as they are.
    mainWindow.maximized = false;
    mainWindow.normalGeometry = MainWindowState().normalGeometry;
}

// Returns the full path from the root of the store, for example "7.0/Data" for version "7.0", so
// it must be opened while no other group is open. The version is part of the path, so settings
// stored under another version are not seen here. An unlisted number gives the prefix alone.
QString ImpostazioniBase::GetSettingsGroup(int regKey)
{
    const QString version = QCoreApplication::applicationVersion() + QLatin1Char('/');
    switch (regKey) {
    case RegKeyGeneral: return version + QStringLiteral("General");
    case RegKeyAutobackup: return version + QStringLiteral("Autobackup");
    case RegKeyRecentFileList: return version + QStringLiteral("RecentFileList");
    case RegKeyData: return version + QStringLiteral("Data");
    case RegKeyFavoriteFileList: return version + QStringLiteral("FavoriteFileList");
    case RegKeyEnabledFilterList: return version + QStringLiteral("EnabledFilterList");
    case RegKeyTest: return version + QStringLiteral("Test");
    default: return version;
    }
}

// The first ten characters come from the time to the millisecond, the next six from the data
// folder. WorkplaceRefValid looks for the folder part at position 10, so the length of the first
// part must not change.
QString ImpostazioniBase::GetNewWorkplaceRef()
{
    const QString moment = ZelClock::now().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    const QByteArray timeDigest = QCryptographicHash::hash(moment.toLatin1(), QCryptographicHash::Md5);
    return Base32String(timeDigest).ToString().left(10) + folderPartOfWorkplaceRef();
}

// Only the folder part is compared; the ten time characters may be anything. A reference carried
// along with settings copied to an account with another data folder therefore normally fails and
// is replaced.
bool ImpostazioniBase::WorkplaceRefValid(const QString &ref)
{
    return !ref.isEmpty() && ref.mid(10, 6) == folderPartOfWorkplaceRef();
}

// Changes the given font in place, so applying it twice enlarges twice: at 120, size 10 becomes 12
// and then 14. Integer division drops the fraction, so size 9 becomes 1080 / 100 = 10.
void ImpostazioniBase::PercZoomApplyToFont(QFont &font) const
{
    // Leaving the font untouched also keeps a fractional point size, which the integer setter
    // would round.
    if (zoom == 100)
        return;
    // Qt reports -1 as the point size of a font whose size was set in pixels, hence the second
    // branch.
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() * zoom / 100);
    else if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * zoom / 100);
}

bool ImpostazioniBase::DoSmartFill(qint64) const
{
    return true;
}

QStringList ImpostazioniBase::GetSecureFileExt() const
{
    return secureFileExt.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool ImpostazioniBase::IsSecureFileExt(QString ext) const
{
    // The file's own last extension must be one of the listed ones: a
    // longer extension that merely ends with a listed one ("xpdf") is not
    // secure.
    ext = ext.toLower();
    while (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    const int dot = ext.lastIndexOf(QLatin1Char('.'));
    // Only the last part decides: "invoice.pdf.exe" becomes "exe" and is refused, while ".TAR.PDF"
    // has already been lowered and stripped to "tar.pdf" and becomes "pdf".
    if (dot >= 0)
        ext = ext.mid(dot + 1);
    // Reached with an empty extension, with dots alone, or with a text ending in a dot such as
    // "pdf.".
    if (ext.isEmpty())
        return false;
    const QStringList listed = GetSecureFileExt();
    for (const QString &entry : listed)
        if (entry.compare(ext, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString ImpostazioniBase::GetSystemFontFamily() const
{
    // A separate flag, rather than a test for an empty name, marks the answer as known, so an
    // empty family is not asked for again.
    if (!m_systemFontKnown) {
        m_systemFontKnown = true;
        m_systemFontFamily = CProgrVersion::GetDefaultSystemFont();
    }
    return m_systemFontFamily;
}

void ImpostazioniBase::SetSystemFont()
{
    // From here on GetSystemFontFamily returns the family chosen below and no longer asks
    // CProgrVersion.
    m_systemFontKnown = true;
    // The platform's application font exists only with a GUI application.
    if (GuiApplication())
        m_systemFontFamily = QGuiApplication::font().family();
    else
        m_systemFontFamily = QFont().family();
}

// ---------------------------------------------------------------------------
// Reading and writing

void ImpostazioniBase::ReadImpostazioniFromProfile()
{
    // The default store is found through the application's identity and the groups through its
    // version, so both must be set before. Read into an object that still has its defaults: the
    // writer leaves out default values, and over a changed object those missing keys would keep
    // the changed values.
    QSettings settings;
    settings.beginGroup(GetSettingsGroup(RegKeyGeneral));

    auto readText = [&settings](const char *key, const QString &current) {
        return settings.value(QLatin1String(key), current).toString();
    };
    // The current value stands in only for a missing key. A stored text that is not a number gives
    // 0.
    auto readInt = [&settings](const char *key, int current) {
        return settings.value(QLatin1String(key), current).toInt();
    };
    auto readBool = [&settings](const char *key, bool current) {
        return settings.value(QLatin1String(key), current).toBool();
    };
    // A missing key leaves the current locale as it is (rebuilding it from
    // its name could change its number options).
    auto readLocale = [&settings](const char *key, const QLocale &current) {
        if (!settings.contains(QLatin1String(key)))
            return current;
        return QLocale(settings.value(QLatin1String(key)).toString());
    };

    // A missing key gives the documents folder here, not the current value. An empty directory is
    // not written, so it comes back as the documents folder.
    openFileLastDirectory = readText("OpenFileLastDirectory", documentsFolder());
    fontName = readText("FontName", fontName);
    dateLastRun = readText("DateLastRun", dateLastRun);
    countryExamples = readText("CountryExamples", countryExamples);
    programVersionStarted = readText("ProgramVersionStarted", programVersionStarted);
    decimalAmount = readInt("DecimalAmount", decimalAmount);
    decimalAmountCurrency = readInt("DecimalAmountCurrency", decimalAmountCurrency);
    round05Up = readInt("Round05Up", round05Up);
    langProgram = readLocale("LangProgram", langProgram);
    langNewFile = readLocale("LangNewFile", langNewFile);
    countryNewFile = readInt("CountryNewFile", countryNewFile);
    newFilesWithAddressInTabAccounts = readBool("NewFilesWithAddressInTabAccounts", newFilesWithAddressInTabAccounts);
    newFilesWithCostCenters = readBool("NewFilesWithCostCenters", newFilesWithCostCenters);
    newFilesWithCurrency2 = readBool("NewFilesWithCurrency2", newFilesWithCurrency2);
    maxUndo = readInt("MaxUndo", maxUndo);
    createBackup = readBool("CreateBackup", createBackup);
    saveAutomatically = readBool("SaveAutomatically", saveAutomatically);
    saveInterval = readInt("SaveInterval", saveInterval);
    zoom = readInt("Zoom", zoom);
    sumSelection = readBool("SumSelection", sumSelection);
    // Read apart from the other numbers because the limit has 64 bits and readInt would cut it to
    // an int.
    limitSmartFill = settings.value(QStringLiteral("LimitSmartFill"), limitSmartFill).toLongLong();
    autoCompleteEdit = readBool("AutoCompleteEdit", autoCompleteEdit);
    editWithSingleClick = readBool("EditWithSingleClick", editWithSingleClick);
    printAllBW = readBool("PrintAllBW", printAllBW);
    recentUsedFileList = readBool("RecentUsedFileList", recentUsedFileList);
    secureFileExt = readText("SecureFileExt", secureFileExt);
    caretAlwaysOn = readBool("CaretAlwaysOn", caretAlwaysOn);
    smartListEnabled = readBool("SmartListEnabled", smartListEnabled);
    lastNotifiedAppVersion = readText("LastNotifiedAppVersion", lastNotifiedAppVersion);
    dateLastChannelsUpdate = readText("DateLastChannelsUpdate", dateLastChannelsUpdate);
    dateLastVersionUpdate = readText("DateLastVersionUpdate", dateLastVersionUpdate);
    dateLastAdsUpdate = readText("DateLastAdsUpdate", dateLastAdsUpdate);
    adsStatistics.FromString(readText("AdsStatistics", QString()));
    checkForProgramUpdate = readBool("CheckForProgramUpdate", checkForProgramUpdate);
    networkAgreementVersion = readText("NetworkAgreementVersion", networkAgreementVersion);
    downloadNews = readBool("DownloadNews", downloadNews);
    startPageSettings = readText("StartPageSettings", startPageSettings);
    allowThirdPartiesExternalTools = readBool("AllowThirdPartiesExternalTools", allowThirdPartiesExternalTools);
    showNegativeNumbersInRed = readBool("ShowNegativeNumbersInRed", showNegativeNumbersInRed);
    scriptExecutedLast = readText("ScriptExecutedLast", scriptExecutedLast);
    // The fallback for the windows and the workplace is an empty text, not the current value. An
    // empty main window text is then skipped, so its present geometry survives, while the two
    // secondary windows are cleared.
    const QString mainWindowText = readText("MainWindow", QString());
    previewWindow = readText("PreviewWindow", QString());
    textViewerWindow = readText("TextViewerWindow", QString());
    workplace = readText("Workplace", QString());

    if (!mainWindowText.isEmpty())
        mainWindow.FromString(mainWindowText);
    // Covers a first run, where the text is empty, as well as a changed data folder. The new
    // reference exists only in memory until the settings are written.
    if (!WorkplaceRefValid(workplace))
        workplace = GetNewWorkplaceRef();
    // Groups nest in QSettings, so this one must be closed first; otherwise the lists would be
    // looked for below "General".
    settings.endGroup();

    readFileLists(settings);
}

namespace {

// A value as the settings file holds it, for comparing what was meant with
// what was read back.
QString flatValue(const QVariant &value)
{
    // The object that wrote a value may still hold it as a number, a bool or a list, while the
    // file gives back text, so both sides are reduced to text. A list of one item then equals the
    // same plain string, and the control character keeps a list of two items distinct from one
    // string with a space.
    if (value.type() == QVariant::StringList || value.type() == QVariant::List)
        return value.toStringList().join(QChar(0x1f));
    return value.toString();
}

// A second name for the file, in its own folder; removed with the returned
// object. Null when the folder allows none.
std::unique_ptr<QTemporaryFile> secondName(const QString &path)
{
    // Qt replaces the X letters with a unique ending. Opening creates the file and so reserves the
    // name; it is closed at once because only the name is needed, and the object deletes the file
    // when it is destroyed.
    std::unique_ptr<QTemporaryFile> name(new QTemporaryFile(path + QStringLiteral(".~zelkeep-XXXXXX")));
    if (!name->open())
        return nullptr;
    name->close();
    if (!DocumentSaveFile::LinkAs(path, name->fileName()) && !DocumentSaveFile::CopyAs(path, name->fileName()))
        return nullptr;
    return name;
}

} // namespace

bool ImpostazioniBase::WriteImpostazioniToProfile()
{
    QSettings settings;
    const QString path = DocumentSaveFile::ResolveTarget(settings.fileName());
    // The previous file, kept under a second name until the new one is known
    // to be whole.
    const bool hadFile = QFileInfo(path).isFile();
    // Declared outside the block so that it lives until the method ends, past the restoring at the
    // bottom. Its destruction removes the second name.
    std::unique_ptr<QTemporaryFile> previous;
    if (hadFile) {
        previous = secondName(path);
        // Without a second name there would be nothing to put back, so the method gives up before
        // any setting is touched.
        if (!previous) {
            std::fprintf(stderr, "Cannot write the settings file %s: no room for a copy of it\n", qPrintable(path));
            return false;
        }
    }

    writeSettings(settings);
    // QSettings holds changes back and would otherwise write them later, possibly only in its
    // destructor, after the check below.
    settings.sync();

    // Read back under another name, so that nothing cached of the file
    // stands in for what is on the disk.
    bool whole = settings.status() == QSettings::NoError && QFileInfo(path).isFile();
    if (whole) {
        const std::unique_ptr<QTemporaryFile> written = secondName(path);
        whole = written != nullptr;
        if (whole) {
            // The copy is parsed as INI text, so the check relies on the default store being a
            // file of that kind.
            const QSettings check(written->fileName(), QSettings::IniFormat);
            // Both key lists are taken from the root, so groups that were not rewritten are
            // compared too. They are sorted so that only the content counts, not the order.
            QStringList keys = settings.allKeys();
            QStringList readKeys = check.allKeys();
            keys.sort();
            readKeys.sort();
            // The writer ends every line, the last one too: a file cut
            // after its last value lacks that end.
            QFile bytes(written->fileName());
            const bool ended = bytes.open(QIODevice::ReadOnly)
                && (bytes.size() == 0 || (bytes.seek(bytes.size() - 1) && bytes.read(1) == "\n"));
            // An empty file passes the line end test but fails here, because writeSettings always
            // stores some keys, "Workplace" among them.
            whole = ended && check.status() == QSettings::NoError && keys == readKeys;
            for (int i = 0; whole && i < keys.size(); ++i)
                whole = flatValue(settings.value(keys.at(i))) == flatValue(check.value(keys.at(i)));
        }
    }
    if (whole)
        return true;
    std::fprintf(stderr, "Cannot write the settings file %s: the written file is not complete\n", qPrintable(path));
    // At this point previous is set exactly when there was a file before, as the method has
    // returned otherwise. The old file is linked back, or copied if linking fails; with no earlier
    // file the incomplete new one is removed. The result is false even when the old file is back
    // in place.
    if (previous && !DocumentSaveFile::LinkAs(previous->fileName(), path))
        DocumentSaveFile::CopyAs(previous->fileName(), path);
    else if (!hadFile)
        QFile::remove(path);
    return false;
}

// The groups are emptied first, so a key that is not written again disappears. The favourites and
// the enabled filters are not emptied here; writeFileLists removes their surplus keys one by one.
void ImpostazioniBase::writeSettings(QSettings &settings) const
{
    settings.remove(GetSettingsGroup(RegKeyGeneral));
    settings.remove(GetSettingsGroup(RegKeyRecentFileList));
    settings.remove(GetSettingsGroup(RegKeyAutobackup));

    // Supplies the defaults as they are now, including those taken from the system locale, the
    // documents folder and CStart::setupInt.
    const ImpostazioniBase fresh(nullptr);

    settings.beginGroup(GetSettingsGroup(RegKeyGeneral));
    auto always = [&settings](const char *key, const QVariant &value) {
        settings.setValue(QLatin1String(key), value);
    };
    auto ifNotEmpty = [&settings](const char *key, const QString &value) {
        if (!value.isEmpty())
            settings.setValue(QLatin1String(key), value);
    };
    // A generic lambda, because the settings compared are texts, bools and integers of two sizes;
    // fromValue keeps the type of each.
    auto ifDifferent = [&settings](const char *key, const auto &value, const auto &defaultValue) {
        if (!(value == defaultValue))
            settings.setValue(QLatin1String(key), QVariant::fromValue(value));
    };
    // Only the name is stored, such as "it_CH", not the number options. A language equal to the
    // system locale leaves no key, so it follows the system if that changes later.
    auto localeIfDifferent = [&settings](const char *key, const QLocale &value, const QLocale &defaultValue) {
        if (value != defaultValue)
            settings.setValue(QLatin1String(key), value.name());
    };

    // The running version and today's date are stored here, not the members programVersionStarted
    // and dateLastRun, which keep what was read from the store.
    always("ProgramVersionStarted", CProgrVersion::GetCurrentVersionString());
    always("DateLastRun", CDate::DataOggi());
    always("MainWindow", mainWindow.ToString());
    always("PreviewWindow", previewWindow);
    always("TextViewerWindow", textViewerWindow);
    always("Workplace", workplace);

    ifNotEmpty("LastNotifiedAppVersion", lastNotifiedAppVersion);
    ifNotEmpty("DateLastChannelsUpdate", dateLastChannelsUpdate);
    ifNotEmpty("DateLastVersionUpdate", dateLastVersionUpdate);
    ifNotEmpty("DateLastAdsUpdate", dateLastAdsUpdate);
    ifNotEmpty("AdsStatistics", adsStatistics.ToString());
    ifNotEmpty("NetworkAgreementVersion", networkAgreementVersion);
    // Stored even when it equals the default list, so a later change of that list does not reach
    // this user. An empty text is not stored and reads back as the default.
    ifNotEmpty("SecureFileExt", secureFileExt);

    // The constructor leaves this directory empty, so any directory is stored, the documents
    // folder too.
    ifDifferent("OpenFileLastDirectory", openFileLastDirectory, fresh.openFileLastDirectory);
    ifDifferent("FontName", fontName, fresh.fontName);
    ifDifferent("CountryExamples", countryExamples, fresh.countryExamples);
    ifDifferent("DecimalAmount", decimalAmount, fresh.decimalAmount);
    ifDifferent("DecimalAmountCurrency", decimalAmountCurrency, fresh.decimalAmountCurrency);
    ifDifferent("Round05Up", round05Up, fresh.round05Up);
    localeIfDifferent("LangProgram", langProgram, fresh.langProgram);
    localeIfDifferent("LangNewFile", langNewFile, fresh.langNewFile);
    ifDifferent("CountryNewFile", countryNewFile, fresh.countryNewFile);
    ifDifferent("NewFilesWithAddressInTabAccounts", newFilesWithAddressInTabAccounts,
                fresh.newFilesWithAddressInTabAccounts);
    ifDifferent("NewFilesWithCostCenters", newFilesWithCostCenters, fresh.newFilesWithCostCenters);
    ifDifferent("NewFilesWithCurrency2", newFilesWithCurrency2, fresh.newFilesWithCurrency2);
    ifDifferent("MaxUndo", maxUndo, fresh.maxUndo);
    ifDifferent("CreateBackup", createBackup, fresh.createBackup);
    ifDifferent("SaveAutomatically", saveAutomatically, fresh.saveAutomatically);
    ifDifferent("SaveInterval", saveInterval, fresh.saveInterval);
    // With the default of 120, a zoom of 150 is stored; once set back to 120 it is not written,
    // and the emptied group no longer has the key.
    ifDifferent("Zoom", zoom, fresh.zoom);
    ifDifferent("SumSelection", sumSelection, fresh.sumSelection);
    ifDifferent("LimitSmartFill", limitSmartFill, fresh.limitSmartFill);
    ifDifferent("AutoCompleteEdit", autoCompleteEdit, fresh.autoCompleteEdit);
    ifDifferent("EditWithSingleClick", editWithSingleClick, fresh.editWithSingleClick);
    ifDifferent("PrintAllBW", printAllBW, fresh.printAllBW);
    ifDifferent("RecentUsedFileList", recentUsedFileList, fresh.recentUsedFileList);
    ifDifferent("CaretAlwaysOn", caretAlwaysOn, fresh.caretAlwaysOn);
    ifDifferent("SmartListEnabled", smartListEnabled, fresh.smartListEnabled);
    ifDifferent("CheckForProgramUpdate", checkForProgramUpdate, fresh.checkForProgramUpdate);
    ifDifferent("DownloadNews", downloadNews, fresh.downloadNews);
    ifDifferent("StartPageSettings", startPageSettings, fresh.startPageSettings);
    ifDifferent("AllowThirdPartiesExternalTools", allowThirdPartiesExternalTools,
                fresh.allowThirdPartiesExternalTools);
    ifDifferent("ShowNegativeNumbersInRed", showNegativeNumbersInRed, fresh.showNegativeNumbersInRed);
    ifDifferent("ScriptExecutedLast", scriptExecutedLast, fresh.scriptExecutedLast);
    settings.endGroup();

    writeFileLists(settings);
    settings.beginGroup(GetSettingsGroup(RegKeyData));
    settings.endGroup();
}

void ImpostazioniBase::readFileLists(QSettings &settings)
{
    // The position in this array is also the list number given to ListaFileUltimiUsati_Set, so the
    // order must follow ListRecentFiles, ListAutobackup and ListFavorites.
    static const int groups[3] = {RegKeyRecentFileList, RegKeyAutobackup, RegKeyFavoriteFileList};
    for (int n = 0; n < 3; ++n) {
        QStringList paths;
        settings.beginGroup(GetSettingsGroup(groups[n]));
        // All sixteen numbers are tried, so a gap does not end the list: with only File1 and File3
        // present, two paths are read and they move together.
        for (int i = 1; i <= MaxFilesInList; ++i) {
            const QString value = settings.value(QStringLiteral("File%1").arg(i)).toString();
            if (!value.isEmpty())
                paths.append(value);
        }
        settings.endGroup();
        // Replaces the list even when nothing was found, so a missing group empties it, and
        // signals the change once for each list.
        ListaFileUltimiUsati_Set(n, paths);
    }

    QStringList filters;
    settings.beginGroup(GetSettingsGroup(RegKeyEnabledFilterList));
    // Unlike the file lists this one ends at the first missing number; a key that exists but is
    // empty is only skipped. Setting the list afterwards keeps no more than MaxFilesInList
    // filters.
    for (int i = 1;; ++i) {
        const QString key = QStringLiteral("Filter%1").arg(i);
        if (!settings.contains(key))
            break;
        const QString value = settings.value(key).toString();
        if (!value.isEmpty())
            filters.append(value);
    }
    settings.endGroup();
    ListaFileUltimiUsati_Set(ListEnabledFilters, filters);
}

void ImpostazioniBase::writeFileLists(QSettings &settings) const
{
    // Writes the present paths and removes the remaining numbers: with three paths, File1 to File3
    // are set and File4 to File16 removed. The favourites need this, since their group was not
    // emptied before.
    auto writeFiles = [&settings, this](int n, int regKey) {
        settings.beginGroup(GetSettingsGroup(regKey));
        const QStringList paths = ListaFileUltimiUsati_Get(fileLists[n]);
        for (int i = 1; i <= MaxFilesInList; ++i) {
            const QString key = QStringLiteral("File%1").arg(i);
            if (i <= paths.size())
                settings.setValue(key, paths.at(i - 1));
            else
                settings.remove(key);
        }
        settings.endGroup();
    };
    // When the option is off nothing is written, and as writeSettings has already removed the
    // group, the recent files vanish from the store while the list in memory stays.
    if (recentUsedFileList)
        writeFiles(ListRecentFiles, RegKeyRecentFileList);
    writeFiles(ListAutobackup, RegKeyAutobackup);
    writeFiles(ListFavorites, RegKeyFavoriteFileList);

    settings.beginGroup(GetSettingsGroup(RegKeyEnabledFilterList));
    const QStringList filters = ListaFileUltimiUsati_Get(fileLists[ListEnabledFilters]);
    int i = 1;
    for (; i <= filters.size(); ++i)
        settings.setValue(QStringLiteral("Filter%1").arg(i), filters.at(i - 1));
    // Goes on from the number after the last filter: with two filters it removes Filter3, Filter4
    // and so on up to the first missing one, which is also where the reader stops.
    for (;; ++i) {
        const QString key = QStringLiteral("Filter%1").arg(i);
        if (!settings.contains(key))
            break;
        settings.remove(key);
    }
    settings.endGroup();
}

// ---------------------------------------------------------------------------
// File lists

QString ImpostazioniBase::ListaFileUltimiUsati_GetAt(const ListaContCampo &list, int i)
{
    // An index without an entry gives an empty path, which callers treat as no entry. Field 1 is
    // the one that Append and Add fill, so the three must agree.
    ContCampo entry;
    if (!list.GetContCampoAtIndex(i, entry))
        return QString();
    QString path;
    entry.CampoDatiGet(1, path);
    return path;
}

// Ends at the first entry without a path instead of skipping it, so later entries are not
// returned.
QStringList ImpostazioniBase::ListaFileUltimiUsati_Get(const ListaContCampo &list)
{
    QStringList paths;
    for (int i = 0; i < list.count() && i < MaxFilesInList; ++i) {
        const QString path = ListaFileUltimiUsati_GetAt(list, i);
        if (path.isEmpty())
            break;
        paths.append(path);
    }
    return paths;
}

// Compares full paths in upper case, so paths that differ only in case count as the same file, and
// removes every match. It runs from the end because a removal shifts the entries behind it, which
// have been visited by then.
void ImpostazioniBase::ListaFileUltimiUsati_Remove(ListaContCampo &list, const QString &path)
{
    const QString wanted = fullPath(path).toUpper();
    for (int i = list.count() - 1; i >= 0; --i)
        if (fullPath(ListaFileUltimiUsati_GetAt(list, i)).toUpper() == wanted)
            list.EliminaContCampoAtIndex(i);
}

void ImpostazioniBase::ListaFileUltimiUsati_Clear(ListaContCampo &list)
{
    list = ListaContCampo();
}

// Adds at the end without looking for duplicates and refuses once the list is full, whereas Add
// puts the path first and drops the oldest.
bool ImpostazioniBase::ListaFileUltimiUsati_Append(ListaContCampo &list, const QString &path)
{
    if (path.isEmpty() || list.count() >= MaxFilesInList)
        return false;
    ContCampo entry;
    entry.CampoDatiSet(1, fullPath(path));
    list.AddContCampo(entry);
    return true;
}

// Keeps the given order and any duplicates. The limit counts the given paths, empty ones included:
// of 17 paths with the third empty, the first 16 are looked at and 15 are kept.
void ImpostazioniBase::ListaFileUltimiUsati_Set(ListaContCampo &list, const QStringList &paths)
{
    ListaFileUltimiUsati_Clear(list);
    for (int i = 0; i < paths.size() && i < MaxFilesInList; ++i)
        if (!paths.at(i).isEmpty())
            ListaFileUltimiUsati_Append(list, paths.at(i));
}

bool ImpostazioniBase::ListaFileUltimiUsati_Add(ListaContCampo &list, const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString full = fullPath(path);
    // The removal must come before the shortening. Adding a path already in a full list takes out
    // its old entry, leaving 15, so no other file is lost; a new path instead pushes out the last
    // one.
    ListaFileUltimiUsati_Remove(list, full);
    while (list.count() > MaxFilesInList - 1)
        list.EliminaContCampoAtIndex(list.count() - 1);
    ContCampo entry;
    entry.CampoDatiSet(1, full);
    list.insert(0, entry);
    return true;
}

QStringList ImpostazioniBase::ListaFileUltimiUsati_Get(int n) const
{
    if (!isListNumber(n))
        return QStringList();
    return ListaFileUltimiUsati_Get(fileLists[n]);
}

// For a valid list number the signal is sent even when the path is empty and nothing was added.
bool ImpostazioniBase::ListaFileUltimiUsati_Add(int n, const QString &path)
{
    if (!isListNumber(n))
        return false;
    const bool added = ListaFileUltimiUsati_Add(fileLists[n], path);
    emit ListaUltimiFilesChanged();
    return added;
}

void ImpostazioniBase::ListaFileUltimiUsati_Remove(int n, const QString &path)
{
    if (!isListNumber(n))
        return;
    ListaFileUltimiUsati_Remove(fileLists[n], path);
    emit ListaUltimiFilesChanged();
}

void ImpostazioniBase::ListaFileUltimiUsati_Clear(int n)
{
    if (!isListNumber(n))
        return;
    ListaFileUltimiUsati_Clear(fileLists[n]);
    emit ListaUltimiFilesChanged();
}

// The signal is sent once for the whole replacement, after the list is complete, so receivers do
// not see it half filled.
void ImpostazioniBase::ListaFileUltimiUsati_Set(int n, const QStringList &paths)
{
    if (!isListNumber(n))
        return;
    ListaFileUltimiUsati_Set(fileLists[n], paths);
    emit ListaUltimiFilesChanged();
}
