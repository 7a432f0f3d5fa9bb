// Lists of filters gathered from one place: the program-wide filters of the
// three standard folders (SystemFilterLibrary), the scripts attached to one
// document (CartFilterLibrary) and the scripts compiled into the program's
// resources (ResourceFilterLibrary).
//
// A library is short-lived: a caller builds it (which reads its sources),
// asks it what it needs and deletes it; the library owns its filters. Each
// keeps an enabled state per filter: the program settings for program-wide
// filters, the document's system keys for a document's scripts.
#pragma once

#include "zelapp/filtri/ifilter.h"

#include <QHash>
#include <QList>
#include <QString>

class AddOnsUpdater;
class ScriptFilter;
class ZelCartella;

class FilterLibrary
{
public:
    FilterLibrary() = default;
    virtual ~FilterLibrary();
    FilterLibrary(const FilterLibrary &) = delete;
    FilterLibrary &operator=(const FilterLibrary &) = delete;

    // In load order; the library keeps ownership.
    QList<IFilter *> GetFilters() const { return m_filters; }
    // Task 0 gives every filter.
    QList<IFilter *> GetFiltersByTask(int task) const;
    // The first filter with exactly this id or path; null when none.
    IFilter *GetFilterById(const QString &id) const;
    IFilter *GetFilterByPath(const QString &path) const;
    void ReleaseFilters();

    // A new filter for an existing file (the caller owns it); null when the
    // file does not exist.
    static ScriptFilter *CreateScriptFilter(const QString &path);
    // The script files of a folder: "*.js" directly in it in listing order,
    // then those of each subfolder.
    static QStringList ScriptFiles(const QString &folder);

protected:
    QList<IFilter *> m_filters;
};

class SystemFilterLibrary : public FilterLibrary
{
public:
    SystemFilterLibrary();

    void LoadFilters();

    // Exact comparison; the enabled list lives in the program settings.
    static bool IsFilterEnabled(const QString &id);
    // Enabling puts the id first (replacing entries that differ only in
    // case), at most 16 entries; disabling removes it regardless of case.
    static void EnableFilter(const QString &id, bool enable);

    // Writes a script file ("js") or a resource package ("rcc") into the
    // user's folder; the list in memory is not reloaded. Another suffix
    // writes nothing.
    bool AddFilter(const QString &id, const QByteArray &bytes, const QString &suffix = QStringLiteral("js"));
    // Deletes the user's script file with that id; installed filters are
    // never touched.
    bool RemoveFilter(const QString &id);
    static QString GetFileNameFromId(const QString &id, const QString &suffix = QStringLiteral("js"));
    // The filters of a folder: its scripts (ScriptFiles), then its
    // resource packages "*.rcc" and those of each subfolder.
    static QStringList FilterFiles(const QString &folder);
    // A downloader of filters into the user's folder (the caller owns and
    // starts it); null without an application.
    AddOnsUpdater *GetFilterUpdater();

    // The three folders, in search order: installed, system-wide, user's.
    static QStringList Folders();
};

class CartFilterLibrary : public FilterLibrary
{
public:
    // A null document gives an empty library.
    explicit CartFilterLibrary(ZelCartella *document);

    ZelCartella *GetZelCartella() const { return m_document; }

    void LoadFilters();
    void UpdateFilters() { LoadFilters(); }
    // Writes the list into the document's system keys and marks the
    // document modified.
    void SaveFilters();

    // For an existing file: appended, enabled and returned; else null.
    IFilter *AddFilter(const QString &path);
    bool RemoveFilter(const QString &path);
    bool IsFilterEnabled(const QString &path) const;
    void EnableFilter(const QString &path, bool enable);

    // The stored list: the text of the system key as XML, and back.
    struct Voce
    {
        QString descrizione;
        QString path;
        bool abilitato = false;
    };
    static QList<Voce> LeggiXml(const QString &storedText);
    static QString ScriviXml(const QList<Voce> &entries);

private:
    ZelCartella *m_document = nullptr;
    QHash<const IFilter *, bool> m_enabled;
};

class ResourceFilterLibrary : public FilterLibrary
{
public:
    explicit ResourceFilterLibrary(const QString &resourceFolder);
    void LoadFilters(const QString &resourceFolder);
};
