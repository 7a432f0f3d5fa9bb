#pragma once
// The results of a run of the built-in regression suite kept as a file, and
// the comparison of two such files.
//
// The file is XML: one <test> element per test function (key
// "Class::function", its verdict, the failure text as content) and one
// <value> element per extra result a suite reported (key
// "Class::function/key2", the value as content), sorted by key, so that two
// runs with the same outcome give the same bytes.
//
// Two files differ in a key whose verdict or value differs, or that only
// one of them holds. Values whose key2 begins with "!INFO_" (timings and
// other figures that change from run to run) are listed but never counted.

#include "devtools/testsuite.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace TestResultsXml {

// What a file holds for a key: a verdict ("pass", "fail", "skip") of a
// test function, or the value of an extra result.
struct Entry
{
    bool isValue = false;
    QString result; // the verdict or the value
    QString text;   // the failure or skip text of a function
    bool operator==(const Entry &o) const { return isValue == o.isValue && result == o.result; }
};
using Entries = QMap<QString, Entry>;

// The key of a function's result, "Class::function".
QString FunctionKey(const TestResult &result);
// Whether the key names an informative value, never counted as a difference.
bool IsInfoKey(const QString &key);

Entries FromResults(const TestResultList &results, const QMap<QString, QString> &values);
// Written whole through the checked save file; false (and the old file
// kept) on failure.
bool Write(const QString &path, const Entries &entries, QString *error = nullptr);
// False with an error on a missing file or one that is not a results file.
bool Read(const QString &path, Entries *entries, QString *error = nullptr);

struct Comparison
{
    int differences = 0;
    // Tab-separated lines: key, result, compared (a missing side reads
    // "(missing)"); section lines begin with "#".
    QStringList lines;
};
// onlyTestedKeys: only the keys of the classes the results hold.
// groupMainKeys: the keys held by one file only are listed in two groups
// at the end (only in the results, then only in the compared file)
// instead of among the others.
Comparison Compare(const Entries &results, const Entries &compared, bool onlyTestedKeys, bool groupMainKeys);
bool WriteDifferences(const QString &path, const Comparison &comparison, QString *error = nullptr);

} // namespace TestResultsXml
