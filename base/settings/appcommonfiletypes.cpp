/*
 * Maps each kind of file to its extensions and a translated description, and derives dialog
 * filters, proposed file names and name tests from them. The extension table is the common source:
 * the constructor for a known kind copies its list into the object, while IsFileType reads it
 * directly without building an object. The order within a list matters, because its first entry
 * becomes the suffix of proposed names. Descriptions are translated at construction, so the
 * language must be active by then, and an existing object does not follow a later change.
 */
#include "base/settings/appcommonfiletypes.h"

#include "base/settings/impostazionibase.h"
#include "base/common/toolmgr.h"
#include "system/cprogrversion.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

namespace {

// The context text is part of the lookup key and must match the one in the translation files; when
// no translation is found, Qt returns the source text itself.
QString tr(const char *source)
{
    return QCoreApplication::translate("AppCommonFileExt", source);
}

QStringList secureExtensions()
{
    // Asked anew at each call, so a kind built later sees changed settings, while one already
    // built keeps its list. Without a running settings object a temporary one supplies the
    // extensions.
    if (ToolMgr::impostazioniBase)
        return ToolMgr::impostazioniBase->GetSecureFileExt();
    // No settings object running: the settings' defaults.
    return ImpostazioniBase().GetSecureFileExt();
}

} // namespace

// A new kind needs a case here and another in the constructor's switch; without them it becomes
// "*" with the description "All files".
QStringList AppCommonFileTypes::ExtensionsOf(FileType kind)
{
    switch (kind) {
    case ZelmarFileOpen:
        return {CProgrVersion::GetFileExtention(), QStringLiteral("vkx")};
    case ZelmarFileSave:
        return {CProgrVersion::GetFileExtention()};
    case Text:
        return {QStringLiteral("txt")};
    case Ascii:
        return {QStringLiteral("txt"), QStringLiteral("csv")};
    // The same two extensions as Ascii in the other order, so that a proposed name gets "csv" and
    // not "txt".
    case Csv:
        return {QStringLiteral("csv"), QStringLiteral("txt")};
    case Html:
        return {QStringLiteral("html")};
    case Xml:
        return {QStringLiteral("xml")};
    case Css:
        return {QStringLiteral("css")};
    case Xslt:
        return {QStringLiteral("xslt"), QStringLiteral("xsl")};
    case Pdf:
        return {QStringLiteral("pdf")};
    case Excel:
        return {QStringLiteral("xls")};
    case Odf:
        return {QStringLiteral("odf")};
    case JavaScript:
        return {QStringLiteral("js")};
    case Tar:
        return {QStringLiteral("tar"), QStringLiteral("tar.gz"), QStringLiteral("tgz")};
    case Zip:
        return {QStringLiteral("zip")};
    case MT940:
        return {QStringLiteral("*")};
    case ISO20022:
        // Statements may also come packed: the list becomes xml, tar, tar.gz, tgz, with xml first
        // as the preferred one.
        return QStringList{QStringLiteral("xml")} + ExtensionsOf(Tar);
    case ScriptFilter:
        return {QStringLiteral("js"), QStringLiteral("rcc")};
    case Archive:
        return ExtensionsOf(Tar) + ExtensionsOf(Zip);
    case SecureExtention:
        return secureExtensions();
    default:
        return {QStringLiteral("*")};
    }
}

AppCommonFileTypes::AppCommonFileTypes(FileType kind)
    : m_extensions(ExtensionsOf(kind))
{
    switch (kind) {
    case ZelmarFileOpen:
    case ZelmarFileSave:
        m_description = CProgrVersion::GetCaptionName();
        break;
    case Text: m_description = tr("Text"); break;
    case Ascii: m_description = tr("Ascii"); break;
    case Csv: m_description = tr("Csv"); break;
    case Html: m_description = tr("Html"); break;
    case Xml: m_description = tr("Xml"); break;
    case Css: m_description = tr("Css"); break;
    case Xslt: m_description = tr("Xslt"); break;
    case Pdf: m_description = tr("Pdf"); break;
    case Excel: m_description = tr("Excel"); break;
    case Odf: m_description = tr("Odf"); break;
    case JavaScript: m_description = tr("JavaScript"); break;
    case Tar: m_description = tr("Tar"); break;
    case Zip: m_description = tr("Zip"); break;
    case MT940: m_description = tr("MT940"); break;
    case ISO20022: m_description = tr("ISO 20022"); break;
    // Shares its description with the JavaScript kind; only the extension list tells the two apart
    // in a dialog.
    case ScriptFilter: m_description = tr("JavaScript"); break;
    case Archive: m_description = tr("Archive"); break;
    case SecureExtention: m_description = tr("Files with secure extention"); break;
    default: m_description = tr("All files"); break;
    }
}

// Lower case is enforced on the extensions only; their order and any duplicates stay as given.
AppCommonFileTypes::AppCommonFileTypes(const QStringList &extensions, const QString &description)
    : m_description(description)
{
    m_extensions.reserve(extensions.size());
    for (const QString &ext : extensions)
        m_extensions.append(ext.toLower());
}

AppCommonFileTypes::AppCommonFileTypes(const QString &text)
{
    const QString lower = text.toLower();
    // Skipping empty parts lets doubled or outer blanks pass without producing empty extensions.
    // "TXT CSV" gives txt and csv, with the description "Txt csv".
    m_extensions = lower.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    m_description = lower;
    // An empty text has no first character to change; it leaves a kind with no extensions and no
    // description.
    if (!m_description.isEmpty())
        m_description[0] = m_description.at(0).toUpper();
}

QString AppCommonFileTypes::Extention() const
{
    return m_extensions.isEmpty() ? QString() : m_extensions.first();
}

QString AppCommonFileTypes::NameFilter() const
{
    QString filter;
    for (const QString &ext : m_extensions)
        filter += QStringLiteral("*.") + ext + QLatin1Char(' ');
    return filter;
}

QString AppCommonFileTypes::FileFilterString(FilterFlags flags) const
{
    QStringList filters;
    // Both values go into one arg call, so a "%2" inside a description is not taken for a
    // placeholder.
    filters << QStringLiteral("%1 (%2)").arg(m_description, NameFilter());
    if (flags & AddAllFilesFilter)
        filters << AppCommonFileTypes(AllFiles).FileFilterString(NoFilterFlags);
    return filters.join(QStringLiteral(";;"));
}

QString AppCommonFileTypes::SetSuffix(const QString &fileName, FileType kind)
{
    // Only the last suffix is replaced and the folder is dropped: "/tmp/report.old.txt" as Csv
    // becomes "report.old.csv".
    return QFileInfo(fileName).completeBaseName() + QLatin1Char('.') + AppCommonFileTypes(kind).Extention();
}

bool AppCommonFileTypes::IsFileType(const QString &fileName, FileType kind)
{
    // The complete suffix is needed for two-part extensions: "backup.2024.tar.gz" yields
    // "2024.tar.gz", which ends with "tar.gz", whereas the last suffix alone would be just "gz".
    const QString suffix = QFileInfo(fileName).completeSuffix();
    for (const QString &ext : ExtensionsOf(kind)) {
        if (suffix.endsWith(ext, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
