// The program-wide settings of one user: language, font and zoom of the
// program, the defaults given to new documents, editing behaviour, undo and
// smart-fill limits, backup and automatic save, update and network options,
// the geometry of the main window and two secondary windows, the workplace
// reference that identifies this installation to the portal, and four file
// lists (recent documents, automatic-save files, favourites, enabled script
// filters).
//
// The settings live in the user's default QSettings store under a group
// named after the application's main version ("7.0/General", ...). Only the
// always-written keys and the values that differ from their defaults are
// stored: a value set back to its default disappears at the next write.
// One instance exists (ToolMgr::impostazioniBase); the options dialog edits
// a copy made with the same constructor.
#pragma once

#include "base/common/listacontcampo.h"

#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

class QFont;
class QSettings;

// Advertising statistics. The text form is empty on purpose: the key is read
// and ignored and, being written only when not empty, never written.
class AdsStatistics
{
public:
    struct StatItem
    {
        quint32 shown = 0;
        quint32 clicked = 0;
    };
    QMap<quint32, StatItem> channels;
    QMap<quint32, StatItem> items;

    QString ToString() const { return QString(); }
    void FromString(const QString &) {}
};

// State and geometry of the main window as stored in "MainWindow".
struct MainWindowState
{
    bool maximized = false;
    // Inclusive corners: left 100, top 100, right 649, bottom 899.
    QRect normalGeometry = QRect(QPoint(100, 100), QPoint(649, 899));
    QList<int> splitterSizes;

    QString ToString() const;
    void FromString(const QString &text);
};

class ImpostazioniBase : public QObject
{
    Q_OBJECT
public:
    enum TipoRegKey {
        RegKeyGeneral = 1,
        RegKeyAutobackup = 2,
        RegKeyRecentFileList = 3,
        RegKeyData = 4,
        RegKeyFavoriteFileList = 5,
        RegKeyEnabledFilterList = 6,
        RegKeyTest = 7
    };

    // The file lists, addressed by number.
    enum { ListRecentFiles = 0, ListAutobackup = 1, ListFavorites = 2, ListEnabledFilters = 3, ListCount = 4 };
    static const int MaxFilesInList = 16;

    explicit ImpostazioniBase(QObject *parent = nullptr);

    void RestoreDefaults();
    void ReadImpostazioniFromProfile();
    void ReadImpostazioniFromProfile_LocalMachine() {}
    // Writes the settings to the user's store. QSettings replaces its file
    // through QSaveFile, whose commit ignores a failed flush of the last
    // buffered bytes, so the written file is read back and compared; on any
    // failure (a full disk among them) the previous file is put back, the
    // failure is reported on standard error and the result is false.
    bool WriteImpostazioniToProfile();
    void WriteImpostazioniToProfile_LocalMachine() {}

    static QString GetSettingsGroup(int regKey);

    // The command line's "-nonetwork" switches the update check and the news
    // off for the current run only: the stored choices ("CheckForProgramUpdate",
    // "DownloadNews") keep their values and are written back unchanged. Those
    // who decide whether to go online ask IsCheckForProgramUpdate() and
    // IsDownloadNews(), never the stored fields.
    static void SetNetworkOffForRun(bool off);
    static bool IsNetworkOffForRun();
    bool IsCheckForProgramUpdate() const { return checkForProgramUpdate && !IsNetworkOffForRun(); }
    bool IsDownloadNews() const { return downloadNews && !IsNetworkOffForRun(); }
    static QString GetNewWorkplaceRef();
    static bool WorkplaceRefValid(const QString &ref);

    double PercZoomF() const { return zoom / 100.0; }
    void PercZoomApplyToFont(QFont &font) const;
    bool DoSmartFill(qint64 rows) const;
    QStringList GetSecureFileExt() const;
    bool IsSecureFileExt(QString ext) const;
    void SetSystemFont();
    // Asked of the platform on first use: a batch run that never draws
    // never starts the font machinery.
    QString GetSystemFontFamily() const;

    // File lists.
    QStringList ListaFileUltimiUsati_Get(int n) const;
    bool ListaFileUltimiUsati_Add(int n, const QString &path);
    void ListaFileUltimiUsati_Remove(int n, const QString &path);
    void ListaFileUltimiUsati_Clear(int n);
    void ListaFileUltimiUsati_Set(int n, const QStringList &paths);

    // The same operations on a list given directly.
    static QString ListaFileUltimiUsati_GetAt(const ListaContCampo &list, int i);
    static QStringList ListaFileUltimiUsati_Get(const ListaContCampo &list);
    static void ListaFileUltimiUsati_Remove(ListaContCampo &list, const QString &path);
    static void ListaFileUltimiUsati_Clear(ListaContCampo &list);
    static bool ListaFileUltimiUsati_Append(ListaContCampo &list, const QString &path);
    static void ListaFileUltimiUsati_Set(ListaContCampo &list, const QStringList &paths);
    static bool ListaFileUltimiUsati_Add(ListaContCampo &list, const QString &path);

    // Keys of the group "General".
    QString openFileLastDirectory;
    QString fontName;
    QString dateLastRun;
    QString countryExamples;
    QString programVersionStarted;
    int decimalAmount = 2;
    int decimalAmountCurrency = 2;
    int round05Up = 3;
    QLocale langProgram;
    QLocale langNewFile;
    int countryNewFile = 0;
    bool newFilesWithAddressInTabAccounts = false;
    bool newFilesWithCostCenters = true;
    bool newFilesWithCurrency2 = false;
    int maxUndo = 20;
    bool createBackup = true;
    bool saveAutomatically = false;
    int saveInterval = 0;
    int zoom = 120;
    bool sumSelection = true;
    qint64 limitSmartFill = 0;
    bool autoCompleteEdit = true;
    bool editWithSingleClick = false;
    bool printAllBW = false;
    bool recentUsedFileList = true;
    QString secureFileExt;
    bool caretAlwaysOn = false;
    bool smartListEnabled = true;
    QString lastNotifiedAppVersion;
    QString dateLastChannelsUpdate;
    QString dateLastVersionUpdate;
    QString dateLastAdsUpdate;
    AdsStatistics adsStatistics;
    bool checkForProgramUpdate = true;
    QString networkAgreementVersion;
    bool downloadNews = true;
    QString startPageSettings;
    bool allowThirdPartiesExternalTools = false;
    bool showNegativeNumbersInRed = true;
    QString scriptExecutedLast;
    MainWindowState mainWindow;
    QString previewWindow;
    QString textViewerWindow;
    QString workplace;

    ListaContCampo fileLists[ListCount];

signals:
    void ImpostazioniChanged();
    void ListaUltimiFilesChanged();

public slots:
    void notifyImpostazioniChange() { emit ImpostazioniChanged(); }
    void notifyListaUltimiFilesChange() { emit ListaUltimiFilesChanged(); }

private:
    void readFileLists(QSettings &settings);
    void writeFileLists(QSettings &settings) const;
    void writeSettings(QSettings &settings) const;

    mutable QString m_systemFontFamily;
    mutable bool m_systemFontKnown = false;
};

// The program settings: one of the program-wide services of ToolMgr (base/common/toolmgr.h),
// declared here, beside its type. Null before ToolMgr::Start and after
// ToolMgr::Stop, which create and delete it.
namespace ToolMgr
{
    extern ImpostazioniBase *impostazioniBase;
    inline ImpostazioniBase *GetImpostazioniBase() { return impostazioniBase; }
} // namespace ToolMgr
