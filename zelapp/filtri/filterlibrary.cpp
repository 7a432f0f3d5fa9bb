/*
 * Builds lists of script filters from three sources: standard program directories, the entry
 * stored in a document and a resource folder. Each library fills the list of the shared base when
 * constructed, and the base answers searches by task, id or path from it. The base owns the
 * filters, so a reload or its destruction deletes them and invalidates pointers handed out
 * earlier. Program-wide enabling is kept in the settings by id, while a document's flags stay in
 * memory by filter pointer until SaveFilters writes them back as XML.
 */
#include "zelapp/filtri/filterlibrary.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/portal/addonsupdater.h"
#include "base/portal/iportal.h"
#include "base/settings/impostazionibase.h"
#include "system/checkedsavefile.h"
#include "system/contcampo.h"
#include "system/tipofile.h"
#include "zelapp/filtri/scriptfilter.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

// Loading and saving must use this same pair, or the stored scripts aren't found again.
const char kSezione[] = "CARTELLA";
const char kChiave[] = "SCRIPTS";

// The entry of a document script whose file is gone: it keeps its place,
// description and flag in the list and, run, fails naming the file. No
// script is made from the stored texts: they come from the document, which
// may have been received from anyone.
class FiltroMancante : public IFilter
{
public:
    FiltroMancante(const QString &description, const QString &path)
        : m_description(description)
        , m_path(path)
    {
    }
    void EnableDebugging(bool) override {}
    // The message is built here, so GetErrorMsg returns an empty text until a run has been tried.
    bool Esegui(FilterContext &context) override
    {
        context.outData.clear();
        m_error = AppMsg(AppMsg::ERR_CMDFILENONTROVATO).addArg(QDir::toNativeSeparators(m_path)).translate();
        return false;
    }
    QString GetErrorMsg() const override { return m_error; }
    QString GetId() const override { return QString(); }
    QString GetDescrizione() const override { return m_description; }
    QStringList GetDettagli() const override { return QStringList(); }
    QString GetExportFileName() const override { return QString(); }
    QString GetExportFileType() const override { return QString(); }
    // Reporting the path lets the entry be found, enabled, removed and saved like a loaded script.
    QString GetFilterPath() const override { return m_path; }
    InputDataSource GetInputDataSource() const override { return INPUT_SOURCE_NONE; }
    InputFormat GetInputFormat() const override { return INPUT_FORMAT_TEXT; }
    QString GetInputFileFilter() const override { return QString(); }
    QString GetInputFilePath() const override { return QString(); }
    OutputFormat GetOutputFormat() const override { return OUTPUT_FORMAT_UNDEFINED; }
    Task GetTask() const override { return TASK_APP_COMMAND; }

private:
    QString m_description;
    QString m_path;
    QString m_error;
};

ImpostazioniBase *impostazioni()
{
    return ToolMgr::GetImpostazioniBase();
}

QString cartellaUtente()
{
    return Ru2App::GetStandardDirectory(9);
}

} // namespace

// ---------------------------------------------------------------- base

FilterLibrary::~FilterLibrary()
{
    ReleaseFilters();
}

// Task 0 means no restriction. The returned list is a copy, but its pointers still belong to the
// library.
QList<IFilter *> FilterLibrary::GetFiltersByTask(int task) const
{
    if (task == 0)
        return m_filters;
    QList<IFilter *> found;
    for (IFilter *filter : m_filters)
        if (filter->GetTask() == task)
            found.append(filter);
    return found;
}

// An empty id matches the first filter that has none, so a caller that wants to keep several such
// filters must test for it first.
IFilter *FilterLibrary::GetFilterById(const QString &id) const
{
    for (IFilter *filter : m_filters)
        if (filter->GetId() == id)
            return filter;
    return nullptr;
}

// Paths compare as exact text, so another spelling of the same file isn't found. If a path is
// listed twice, the first entry is the one returned.
IFilter *FilterLibrary::GetFilterByPath(const QString &path) const
{
    for (IFilter *filter : m_filters)
        if (filter->GetFilterPath() == path)
            return filter;
    return nullptr;
}

void FilterLibrary::ReleaseFilters()
{
    qDeleteAll(m_filters);
    m_filters.clear();
}

// Gives null for an empty path, a missing file or a folder. The caller owns the new filter until
// it's appended to a library's list.
ScriptFilter *FilterLibrary::CreateScriptFilter(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    return new ScriptFilter(path);
}

namespace {

// The files of a folder and its subfolders that match the pattern.
QStringList fileCartella(const QString &folder, const QString &pattern)
{
    ContCampo list;
    TipoFile::GetFileList(folder, pattern, list, true);
    QStringList paths;
    // Fields are numbered from 1 up to the highest one used, and those without a text are skipped.
    for (int i = 1; i <= list.QueryMaxNcdUsed(); ++i) {
        const QString path = list.CampoDatiGet(i);
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

} // namespace

QStringList FilterLibrary::ScriptFiles(const QString &folder)
{
    return fileCartella(folder, QStringLiteral("*.js"));
}

// ---------------------------------------------------------------- program-wide

SystemFilterLibrary::SystemFilterLibrary()
{
    LoadFilters();
}

// The order settles which script survives when several share an id: the first folder beats the
// second, and both beat the user folder, where AddFilter writes.
QStringList SystemFilterLibrary::Folders()
{
    return {Ru2App::GetStandardDirectory(7), Ru2App::GetStandardDirectory(8), cartellaUtente()};
}

void SystemFilterLibrary::LoadFilters()
{
    // The duplicate test below searches m_filters, so the list must be empty first, or a reload
    // would take each script for a copy of its old self.
    ReleaseFilters();
    const QStringList folders = Folders();
    for (int f = 0; f < folders.size(); ++f) {
        for (const QString &path : FilterFiles(folders.at(f))) {
            ScriptFilter *filter = CreateScriptFilter(path);
            if (!filter)
                continue;
            const QString id = filter->GetId();
            // The first filter with an id wins; an installed script must
            // have one.
            if ((f == 0 && id.isEmpty()) || GetFilterById(id)) {
                // The rejected filter never entered the list, so ReleaseFilters wouldn't free it.
                delete filter;
                continue;
            }
            m_filters.append(filter);
        }
    }
}

bool SystemFilterLibrary::IsFilterEnabled(const QString &id)
{
    const ImpostazioniBase *settings = impostazioni();
    return settings && settings->ListaFileUltimiUsati_Get(ImpostazioniBase::ListEnabledFilters).contains(id);
}

// The settings hold just the enabled ids, so disabling a filter means taking its id off that list.
void SystemFilterLibrary::EnableFilter(const QString &id, bool enable)
{
    ImpostazioniBase *settings = impostazioni();
    if (!settings || id.isEmpty())
        return;
    if (enable)
        settings->ListaFileUltimiUsati_Add(ImpostazioniBase::ListEnabledFilters, id);
    else
        settings->ListaFileUltimiUsati_Remove(ImpostazioniBase::ListEnabledFilters, id);
}

QString SystemFilterLibrary::GetFileNameFromId(const QString &id, const QString &suffix)
{
    return AddOnsUpdater::ItemFileName(id) + QLatin1Char('.') + suffix;
}

// The .js files come before the .rcc ones, so within a folder LoadFilters keeps the .js when both
// carry the same id.
QStringList SystemFilterLibrary::FilterFiles(const QString &folder)
{
    return ScriptFiles(folder) + fileCartella(folder, QStringLiteral("*.rcc"));
}

// Writes the file without touching any list in memory: a library already built doesn't show the
// script until LoadFilters runs again.
bool SystemFilterLibrary::AddFilter(const QString &id, const QByteArray &bytes, const QString &suffix)
{
    // These are the two patterns FilterFiles looks for; a file saved with another suffix would
    // never be listed.
    if (suffix != QLatin1String("js") && suffix != QLatin1String("rcc"))
        return false;
    const QString folder = cartellaUtente();
    if (!QDir().mkpath(folder))
        return false;
    // Written whole or not at all: a failed write keeps the old script.
    return CheckedSaveFile::WriteAll(QDir(folder).filePath(GetFileNameFromId(id, suffix)), bytes);
}

// Loads each script of the user folder to compare ids, since a file's name need not follow from
// its id. Scripts of the other two folders aren't searched, and the first match ends the search.
bool SystemFilterLibrary::RemoveFilter(const QString &id)
{
    if (id.isEmpty())
        return false;
    for (const QString &path : FilterFiles(cartellaUtente())) {
        QString fileId;
        {
            // The inner scope destroys the filter before QFile::remove runs on its file; fileId
            // carries the id out.
            const std::unique_ptr<ScriptFilter> filter(CreateScriptFilter(path));
            if (!filter)
                continue;
            fileId = filter->GetId();
        }
        if (fileId == id) {
            // Disabling comes first, so the id stays off even if the file can't be removed and the
            // result is false.
            EnableFilter(id, false);
            return QFile::remove(path);
        }
    }
    return false;
}

// The folder is created even when the result is null for lack of an application object. Nothing
// here keeps the updater, so the caller takes it over.
AddOnsUpdater *SystemFilterLibrary::GetFilterUpdater()
{
    const QString folder = cartellaUtente();
    QDir().mkpath(folder);
    if (!QCoreApplication::instance())
        return nullptr;
    auto *updater = new AddOnsUpdater(ZelmarPortal::GetFiltersUrl());
    updater->SetDestDir(QDir(folder));
    return updater;
}

// ---------------------------------------------------------------- document

CartFilterLibrary::CartFilterLibrary(ZelCartella *document)
    : m_document(document)
{
    LoadFilters();
}

QList<CartFilterLibrary::Voce> CartFilterLibrary::LeggiXml(const QString &storedText)
{
    QList<Voce> entries;
    // The bytes of the UTF-8 text are stored one per character.
    QDomDocument xml;
    // A text that doesn't parse, or has another root element, gives an empty list and no error.
    if (!xml.setContent(storedText.toLatin1()))
        return entries;
    const QDomElement root = xml.documentElement();
    if (root.tagName() != QLatin1String("scripts"))
        return entries;
    for (QDomElement e = root.firstChildElement(QStringLiteral("script")); !e.isNull(); e = e.nextSiblingElement()) {
        Voce entry;
        entry.descrizione = e.firstChildElement(QStringLiteral("description")).text();
        entry.path = e.firstChildElement(QStringLiteral("path")).text();
        // The test is for any text at all, so even "0" would read as enabled; ScriviXml therefore
        // leaves the element empty for a disabled script.
        entry.abilitato = !e.firstChildElement(QStringLiteral("enabled")).text().isEmpty();
        entries.append(entry);
    }
    return entries;
}

QString CartFilterLibrary::ScriviXml(const QList<Voce> &entries)
{
    QDomDocument xml(QStringLiteral("scripts"));
    xml.appendChild(xml.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" ")));
    QDomElement root = xml.createElement(QStringLiteral("scripts"));
    xml.appendChild(root);
    // Values go in as text nodes, so characters such as & and < are escaped on writing and come
    // back unchanged in LeggiXml.
    auto child = [&xml](QDomElement &parent, const QString &name, const QString &text) {
        QDomElement e = xml.createElement(name);
        e.appendChild(xml.createTextNode(text));
        parent.appendChild(e);
    };
    for (const Voce &entry : entries) {
        QDomElement script = xml.createElement(QStringLiteral("script"));
        child(script, QStringLiteral("description"), entry.descrizione);
        child(script, QStringLiteral("path"), entry.path);
        child(script, QStringLiteral("enabled"), entry.abilitato ? QStringLiteral("1") : QString());
        root.appendChild(script);
    }
    // Each UTF-8 byte becomes one character, which toLatin1 in LeggiXml reverses: è is stored as
    // U+00C3 U+00A8 and read back as the bytes C3 A8.
    return QString::fromLatin1(xml.toByteArray(1));
}

void CartFilterLibrary::LoadFilters()
{
    ReleaseFilters();
    // The keys point to the filters just deleted, and a new filter could be given an old address,
    // so the map is emptied together with the list.
    m_enabled.clear();
    if (!m_document)
        return;
    QString stored;
    m_document->SysKey_GetValue(stored, QLatin1String(kSezione), QLatin1String(kChiave), QString());
    const QString folder = m_document->PathCartella();
    for (const Voce &entry : LeggiXml(stored)) {
        // On Windows a stored "..\a.js" becomes "../a.js", which lets the split on "/" below see
        // the "..".
        const QString path = QDir::fromNativeSeparators(entry.path);
        QString resolved = path;
        // A relative path is read beside the document only: one that climbs
        // out with ".." (or a document without a folder) names no script.
        bool allowed = true;
        if (QDir::isRelativePath(path)) {
            // Whole path parts are compared: "../a.js" splits into ".." and "a.js" and is refused,
            // while "a..b.js" is a single part and passes.
            allowed = !path.isEmpty() && !folder.isEmpty() && !path.split(QLatin1Char('/')).contains(QStringLiteral(".."));
            resolved = m_document->PathCartella_Aggiungi(path);
        }
        IFilter *filter = allowed ? CreateScriptFilter(resolved) : nullptr;
        // A refused path and an absent file end alike: the placeholder keeps the entry in place,
        // so a later SaveFilters writes it back instead of dropping it.
        if (!filter)
            filter = new FiltroMancante(entry.descrizione, resolved);
        m_filters.append(filter);
        m_enabled.insert(filter, entry.abilitato);
    }
}

// AddFilter, RemoveFilter and EnableFilter change memory only; their effect reaches the document
// when this runs.
void CartFilterLibrary::SaveFilters()
{
    if (!m_document)
        return;
    QList<Voce> entries;
    for (const IFilter *filter : qAsConst(m_filters)) {
        Voce entry;
        // A ScriptFilter is created from the path alone, so the description it reports replaces
        // the stored one; FiltroMancante hands the stored text back.
        entry.descrizione = filter->GetDescrizione();
        entry.path = m_document->PathCartella_Rimuovi(filter->GetFilterPath());
        entry.abilitato = m_enabled.value(filter, false);
        entries.append(entry);
    }
    m_document->SysKey_SetValue(ScriviXml(entries), QLatin1String(kSezione), QLatin1String(kChiave), QString());
    m_document->SetModified(true);
}

// A new script starts enabled. Unlike loading, a path without a file adds no placeholder and gives
// null.
IFilter *CartFilterLibrary::AddFilter(const QString &path)
{
    IFilter *filter = CreateScriptFilter(path);
    if (!filter)
        return nullptr;
    m_filters.append(filter);
    m_enabled.insert(filter, true);
    return filter;
}

bool CartFilterLibrary::RemoveFilter(const QString &path)
{
    IFilter *filter = GetFilterByPath(path);
    if (!filter)
        return false;
    // The list and the map let go of the pointer before the delete; left in the list, it would be
    // deleted again by ReleaseFilters.
    m_filters.removeOne(filter);
    m_enabled.remove(filter);
    delete filter;
    return true;
}

bool CartFilterLibrary::IsFilterEnabled(const QString &path) const
{
    const IFilter *filter = GetFilterByPath(path);
    return filter && m_enabled.value(filter, false);
}

// Replaces the flag already held for the filter; an unknown path changes nothing.
void CartFilterLibrary::EnableFilter(const QString &path, bool enable)
{
    if (const IFilter *filter = GetFilterByPath(path))
        m_enabled.insert(filter, enable);
}

// ---------------------------------------------------------------- resources

ResourceFilterLibrary::ResourceFilterLibrary(const QString &resourceFolder)
{
    LoadFilters(resourceFolder);
}

void ResourceFilterLibrary::LoadFilters(const QString &resourceFolder)
{
    ReleaseFilters();
    for (const QString &path : ScriptFiles(resourceFolder)) {
        ScriptFilter *filter = CreateScriptFilter(path);
        if (!filter)
            continue;
        // Scripts without an id are all kept. The empty test is needed because GetFilterById would
        // match the second of them to the first.
        if (!filter->GetId().isEmpty() && GetFilterById(filter->GetId())) {
            delete filter;
            continue;
        }
        m_filters.append(filter);
    }
}
