#include "base/app/ru2app.h"

#include "base/messages/apptext.h"
#include "base/app/imainwindow.h"
#include "base/settings/cartelleprogramma.h"
#include "base/settings/impostazionibase.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "base/app/toolmgrstart.h"
#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/zeltablemodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include "system/cprogrversion.h"
#include "system/languagedll.h"

#include <cstdio>

namespace {

Ru2App::MainWindowFactory g_mainWindowFactory;
Ru2App::NetworkAgreementDialog g_networkAgreementDialog;

// The messages of the program posted without a document, one line each as
// the log writes them.
QString messagesWithoutDocument()
{
    QString text;
    if (const MsgMgr *messages = ToolMgr::msgMgr)
        for (const quint64 id : messages->GetListaMessaggi()) {
            const TipoMessaggio message = messages->GetMessaggio(id);
            if (!message.HasCartella())
                text += message.FormattaMessaggio(false, false) + QLatin1Char('\n');
        }
    return text;
}

} // namespace

const char *const Ru2App::ICON_RESOURCE_PATH = ":/zel70/resources/";
IMainWindow *Ru2App::MainWindow = nullptr;

void Ru2App::SetMainWindowFactory(MainWindowFactory factory)
{
    g_mainWindowFactory = std::move(factory);
}

IMainWindow *Ru2App::CreaMainWindow()
{
    IMainWindow *window = g_mainWindowFactory ? g_mainWindowFactory() : nullptr;
    if (!window) {
        std::fprintf(stderr, "%s: the main window could not be created\n", qPrintable(CProgrVersion::GetAppName()));
        return nullptr;
    }
    MainWindow = window;
    window->createUi();
    window->show();
    return window;
}

Ru2App::Ru2App()
    : QObject(nullptr)
{
    QCoreApplication::setOrganizationName(CProgrVersion::GetOrganizationName());
    QCoreApplication::setOrganizationDomain(CProgrVersion::GetOrganizationDomain());
    QCoreApplication::setApplicationName(CProgrVersion::GetAppName());
    QCoreApplication::setApplicationVersion(CProgrVersion::GetAppMainVersion());

    // The INI settings: the system scope in the first system configuration
    // folder, the user scope in the user's configuration folder.
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString systemFolder = QStringLiteral("/etc/xdg");
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        if (folder != userFolder) {
            systemFolder = folder;
            break;
        }
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, systemFolder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userFolder);

    // The program-wide services (settings, documents, messages, progress)
    // exist for every batch command and for the whole life of the main
    // window; the settings are read here.
    ToolMgr::Start();
    // The table headers mark columns excluded from printing with an icon of
    // the program's actions.
    ZelTableModel::SetActionIconProvider(&Ru2App::GetActionIcon);

    // The translators, in the order in which the folder lists them.
    LanguageDll *dll = LanguageDll::GetInstance();
    dll->LoadTranslators(GetStandardDirectory(10), CProgrVersion::GetLangFileFilter());
    // The program language of the settings, else the system's.
    dll->SetActiveLanguage(ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->langProgram.name()
                                                     : QLocale::system().name());
}

Ru2App::~Ru2App()
{
    ToolMgr::Stop();
    LanguageDll::ReleaseInstance();
    MainWindow = nullptr;
    ImpostazioniBase::SetNetworkOffForRun(false);
}

bool Ru2App::LeggiArgomenti(int argc, char *argv[])
{
    if (argc <= 1)
        return true;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromUtf8(argv[i]));
    m_param.ExtractParameters_FromRunArg(args);
    return true;
}

int Ru2App::Esegui()
{
    // For this run only: the stored settings are not changed.
    if (m_param.options.contains(QStringLiteral("nonetwork")))
        ImpostazioniBase::SetNetworkOffForRun(true);

    QList<ZelCartella *> leftOpen;
    // A run that is to leave after its command runs it even when it is
    // empty: the command then fails as one not valid.
    if (m_param.HasCommands() || m_param.exitAfterCommand) {
        m_param.openIfNeeded = true;
        CCmdExecute cmd;
        // A command given on the command line runs in command mode: its
        // messages accumulate as one log and show no popup.
        MsgMgr *msgMgr = ToolMgr::GetMsgMgr();
        if (msgMgr) {
            msgMgr->ClearList(true);
            msgMgr->SetCmdMode(true);
        }
        cmd.Execute(m_param);
        if (msgMgr)
            msgMgr->SetCmdMode(false);
        // The answer of a query command goes to the shell that asked.
        if (!m_param.output.isEmpty()) {
            // An answer that does not reach its reader (a full device, a
            // closed pipe) is a failed command, never a silent success.
            const QByteArray answer = m_param.output.toUtf8();
            const bool written = std::fwrite(answer.constData(), 1, size_t(answer.size()), stdout) == size_t(answer.size());
            if ((std::fflush(stdout) != 0 || !written || std::ferror(stdout)) && m_param.resultCode == 0) {
                std::fprintf(stderr, "%s: the answer could not be written to the standard output\n",
                             qPrintable(CProgrVersion::GetAppName()));
                m_param.SetError(CCmdExecute::ERR_WRITE, QStringLiteral("stdout"));
            }
        }
        if (m_param.exitAfterCommand) {
            // A script run without a log file (or whose log file was
            // refused) would otherwise learn only a number: what the log
            // would say, the error text and the messages that tell why (the
            // line and column an import refused), goes to standard error.
            if (m_param.resultCode != 0 && (m_param.logFile.isEmpty() || cmd.IsLogRifiutato())
                && !m_param.errorText.isEmpty()) {
                QString said = CCmdExecute::logText(m_param);
                said.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                std::fputs(said.toLocal8Bit().constData(), stderr);
            } else if (m_param.resultCode == 0) {
                // A command that succeeded may still have had to leave
                // something undone (a backup copy it could not make): what
                // it posted without a document is no part of an answer on
                // standard output, and goes to standard error as to the log.
                std::fputs(messagesWithoutDocument().toLocal8Bit().constData(), stderr);
            }
            std::fflush(stderr);
            return m_param.resultCode;
        }
        leftOpen = cmd.GetCartelleDaMostrare();
    }

    if (!g_mainWindowFactory) {
        std::fprintf(stderr, "%s: no main window is available; run a command with -cmd=... -cmd_exit=1\n",
                     qPrintable(CProgrVersion::GetAppName()));
        return m_param.resultCode != 0 ? m_param.resultCode : 1;
    }
    IMainWindow *window = CreaMainWindow();
    if (!window)
        return 1;

    // No "outside of the Applications folder" warning: programs on Linux
    // run from wherever they are installed.

    ImpostazioniBase *settings = ToolMgr::impostazioniBase;
    if (settings && settings->IsDownloadNews() && m_param.files.isEmpty())
        window->showStartPageWindow(true);

    const QString langFolder = GetStandardDirectory(10);
    if (!QDir(langFolder).exists() && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_PATHLANGDLLNONTROVATO), langFolder, static_cast<ZelCartella *>(nullptr));
    }

    bool shown = false;
    for (const QString &file : qAsConst(m_param.files))
        shown = window->open(file) || shown;
    for (ZelCartella *document : qAsConst(leftOpen)) {
        window->showZelCartella(document);
        shown = true;
    }
    // Files named of which none opened (each failure is in the messages)
    // would leave an empty area: the start page comes as when none is named.
    if (!shown && !m_param.files.isEmpty() && settings && settings->IsDownloadNews())
        window->showStartPageWindow(true);

    const int result = QCoreApplication::exec();
    MainWindow = nullptr;
    delete window;
    return result;
}

QString Ru2App::GetMailAddressSupport()
{
    return QStringLiteral("support@zelmar.example");
}

QString Ru2App::GetStandardDirectory(int id)
{
    return CartelleProgramma::GetStandardDirectory(id);
}

QString Ru2App::GetDefaultPortalHome()
{
    return CartelleProgramma::GetDefaultPortalHome();
}

void Ru2App::SetPortalHome(const QString &homeUrl)
{
    CartelleProgramma::SetPortalHome(homeUrl);
}

QString Ru2App::GetPortalHome()
{
    return CartelleProgramma::GetPortalHome();
}

QString Ru2App::GetWebRequestUrl(WEB_REQUEST_URL kind)
{
    return CartelleProgramma::GetWebRequestUrl(CartelleProgramma::WebRequest(kind));
}

// ---------------------------------------------------------------------------
// Icons

QPixmap Ru2App::GetPixmap(const QString &name)
{
    QPixmap pixmap;
    pixmap.load(QLatin1String(ICON_RESOURCE_PATH) + name, "PNG");
    return pixmap;
}

QIcon Ru2App::GetActionIcon(const QString &name)
{
    QIcon icon;
    icon.addFile(QLatin1String(ICON_RESOURCE_PATH) + name);
    return icon;
}

QIcon Ru2App::GetActionIconsFrom(const QString &folder, const QString &name)
{
    QIcon icon;
    for (int size : {16, 24, 32, 64, 128, 256, 512}) {
        const QString file = folder + name + QStringLiteral("_%1.png").arg(size);
        if (QFileInfo::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    const QString plain = folder + name + QStringLiteral(".png");
    if (QFileInfo::exists(plain))
        icon.addFile(plain);
    return icon;
}

QIcon Ru2App::GetActionIcons(const QString &name)
{
    return GetActionIconsFrom(QLatin1String(ICON_RESOURCE_PATH), name);
}

QIcon Ru2App::GetWindowIcon()
{
    return GetActionIcons(QStringLiteral("zelico"));
}

QString Ru2App::AppSystemFileGetFileName()
{
    const QString folder = GetStandardDirectory(10);
    if (!QDir(folder).exists())
        return QString();
    return folder + QStringLiteral("sysinfo.") + CProgrVersion::GetFileExtention();
}

bool Ru2App::shellLaunchProgramInNewProcess(const QString &program, const QStringList &args)
{
    // An argument list instead of a shell command line: names with blanks,
    // quotes or shell characters reach the program unchanged.
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, args);
}

// ---------------------------------------------------------------------------
// Network agreement

void Ru2App::SetNetworkAgreementDialog(NetworkAgreementDialog dialog)
{
    g_networkAgreementDialog = std::move(dialog);
}

QString Ru2App::GetNetworkAgreementHtml()
{
    QString html;
    html += QStringLiteral("<h1>") + tr("Network privacy policy") + QStringLiteral("</h1>\n");
    html += QStringLiteral("<p>")
            + tr("If you agree, Zelmar 7.0 will check online for software updates and other important news about its "
                 "usage.")
            + QStringLiteral("<br>\n");
    html += QStringLiteral("<p>")
            + tr("You can enable or disable those features in the <b>Program options</b> under menu <b>Tools</b>.")
            + QStringLiteral("</p>\n");
    html += QStringLiteral("<ul><li>") + tr("Check for updates") + QStringLiteral("</li>\n");
    html += QStringLiteral("<li>") + tr("Display start page") + QStringLiteral("</li></ul>\n");
    return html;
}

bool Ru2App::ShowNetworkAgreement(QWidget *parent)
{
    if (!g_networkAgreementDialog)
        return false;
    // Read through the property system, so that a batch run of the
    // program does not link the widgets library for this one call.
    const QString title = parent ? parent->property("windowTitle").toString() : QString();
    return g_networkAgreementDialog(parent, title, GetNetworkAgreementHtml());
}
