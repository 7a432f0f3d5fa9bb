// Builds small translator files inside a test: a .ts text written to a
// folder and compiled with Qt's lrelease into a .qm the test can load.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace TranslationFixture {

// One <message> element; comment and translation may be empty. With
// numerusForms non-empty the message is a plural one.
QString message(const QString &source, const QString &translation, const QString &comment = QString(),
                const QStringList &numerusForms = QStringList());
// A whole .ts document for a language ("fr_FR") with contexts given as
// pairs of name and the concatenated message elements.
QString document(const QString &language, const QList<QPair<QString, QString>> &contexts);
// Writes ts to <folder>/<baseName>.ts and compiles it to <folder>/<baseName>.qm.
// Returns the .qm path, or an empty text (and a reason in error) on failure.
QString compile(const QString &folder, const QString &baseName, const QString &ts, QString *error = nullptr);

} // namespace TranslationFixture
