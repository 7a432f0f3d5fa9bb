#pragma once
// The parameters of a run of the built-in regression suite: where the test
// data lies, which suites run with which options, the name the results are
// written under, and whether and how they are compared with an earlier
// result file. Kept in the program's settings between runs (the caller
// opens the group), with two histories: the filters used and the compare
// files used, newest first.

#include <QtCore/QString>
#include <QtCore/QStringList>

class QSettings;

class TestParam
{
public:
    // A history kept by AddToHistory holds at most this many entries.
    static const int MaxHistory = 8;

    TestParam() = default;

    // The settings object is already in the record's group. A missing text
    // or list reads as empty, a missing flag keeps the field's value.
    void ReadSettingsFrom(QSettings &settings);
    // Also puts the filter and the compare file first in their histories.
    void SaveSettingsTo(QSettings &settings);

    QStringList GetLastUsedFilters() const { return m_filterHistory; }
    QStringList GetLastUsedCompareFiles() const { return m_compareFilesHistory; }

    // Puts the text first in the list (once); an empty text changes nothing.
    // The list is cut to MaxHistory entries.
    static void AddToHistory(QStringList &list, const QString &text);
    // Appends the text when it is not empty and not in the list yet.
    static void AppendToHistory(QStringList &list, const QString &text);
    // Appends each filter that is not empty and not in the filter history
    // yet; never shortens the history.
    void AppendToUsedFilters(const QStringList &filters);

    QStringList m_compareFilesHistory;
    QStringList m_filterHistory;
    QString m_testDir;
    QString m_testSubdir;
    QString m_filter;
    QString m_options;
    QString m_testName;
    bool m_compareResults = false;
    QString m_compareFile;
    bool m_compareOnlyTestedKeys = false;
    bool m_groupMainKeys = false;
};
