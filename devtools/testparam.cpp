/*
 * Carries the test parameters to and from a QSettings object under a fixed set of keys, and keeps
 * the two history lists current. Reading and saving use the same key names, so a field added to
 * one has to be added to the other. Saving also changes the object itself, because the current
 * filter and compare file move to the front of their lists before those lists are stored.
 */
#include "devtools/testparam.h"

#include <QtCore/QSettings>

void TestParam::ReadSettingsFrom(QSettings &s)
{
    m_testDir = s.value(QStringLiteral("TestDir")).toString();
    m_testSubdir = s.value(QStringLiteral("TestSubdir")).toString();
    m_filter = s.value(QStringLiteral("TestFilter")).toString();
    m_filterHistory = s.value(QStringLiteral("TestFilterHistory")).toStringList();
    // The options are written with the rest; a run that did not read them
    // back lost them between two runs.
    m_options = s.value(QStringLiteral("TestOptions")).toString();
    m_testName = s.value(QStringLiteral("TestName")).toString();
    m_compareResults = s.value(QStringLiteral("CompareResults"), m_compareResults).toBool();
    m_compareFile = s.value(QStringLiteral("CompareFile")).toString();
    m_compareFilesHistory = s.value(QStringLiteral("CompareFilesHistory")).toStringList();
    m_compareOnlyTestedKeys = s.value(QStringLiteral("CompareOnlyTestedKeys"), m_compareOnlyTestedKeys).toBool();
    m_groupMainKeys = s.value(QStringLiteral("CompareGroupMainKeys"), m_groupMainKeys).toBool();
}

void TestParam::SaveSettingsTo(QSettings &s)
{
    s.setValue(QStringLiteral("TestDir"), m_testDir);
    s.setValue(QStringLiteral("TestSubdir"), m_testSubdir);
    s.setValue(QStringLiteral("TestFilter"), m_filter);
    AddToHistory(m_filterHistory, m_filter);
    s.setValue(QStringLiteral("TestFilterHistory"), m_filterHistory);
    s.setValue(QStringLiteral("TestOptions"), m_options);
    s.setValue(QStringLiteral("TestName"), m_testName);
    s.setValue(QStringLiteral("CompareResults"), m_compareResults);
    s.setValue(QStringLiteral("CompareFile"), m_compareFile);
    AddToHistory(m_compareFilesHistory, m_compareFile);
    s.setValue(QStringLiteral("CompareFilesHistory"), m_compareFilesHistory);
    s.setValue(QStringLiteral("CompareOnlyTestedKeys"), m_compareOnlyTestedKeys);
    s.setValue(QStringLiteral("CompareGroupMainKeys"), m_groupMainKeys);
}

void TestParam::AddToHistory(QStringList &list, const QString &text)
{
    if (text.isEmpty())
        return;
    // Removing first turns a repeat into a move: adding c to a, b, c gives c, a, b.
    list.removeAll(text);
    list.prepend(text);
    // A loop and not a single removal, because the list can be too long by more than one:
    // AppendToHistory and the stored settings set no limit.
    while (list.size() > MaxHistory)
        list.removeLast();
}

void TestParam::AppendToHistory(QStringList &list, const QString &text)
{
    if (!text.isEmpty() && !list.contains(text))
        list.append(text);
}

void TestParam::AppendToUsedFilters(const QStringList &filters)
{
    // New filters go to the end, so they are the first to be cut at the next save with a filter.
    for (const QString &f : filters)
        AppendToHistory(m_filterHistory, f);
}
