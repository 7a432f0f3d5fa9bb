#pragma once
// Regression suite of the program's translation source files: every
// finished translation of a column text ("XmlName;Header;Long header") must
// keep a clean XML name and a sound number of fields, or a table becomes
// unreadable in that language. The files "zel7000*.ts" are searched in the
// folder "zel70/translations" beside the program or in the nearest folder
// above it that has one (the build puts the project's own sources there).
//
// The walk over the files is shared with the developer's inspection models
// (translationvisitors.h, translationtools.h).

#include "devtools/translationvisitors.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

class TestTranslations : public QObject
{
    Q_OBJECT
public:
    // The full paths of the translation source files, sorted by name without
    // regard to case.
    static QStringList getTanslationsFiles();
    // The folder searched: "zel70/translations" in the program's folder or
    // in the nearest folder above it; the root when none has one.
    static QString getTranslationsFolder();
    static QString findTranslationsFolder(const QString &startFolder);
    static QStringList translationsFilesIn(const QString &folder);

    // Calls the visitor for every message of every file, in file, context
    // and message order. A file that cannot be opened or parsed is skipped;
    // its path and the reason are appended to unreadable when given.
    static void visitTranslations(TranslationVisitor &visitor, QStringList *unreadable = nullptr);
    static void visitFiles(const QStringList &files, TranslationVisitor &visitor, QStringList *unreadable = nullptr);

    // The check's report over the files: one line per finding but the
    // unfinished ones, and one per unreadable file. True when an error was
    // found or a file could not be read.
    static bool checkFiles(const QStringList &files, QStringList &lines);

signals:
    void addResult(const QString &value, const QString &key2, const QString &key3);

private slots:
    void testTranslations();
};
