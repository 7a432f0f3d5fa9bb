#pragma once
// A kind of file for the program's file dialogs and file-name handling: a
// description (translated when the kind is made) and a list of extensions,
// lower case, without the dot, the first one preferred; "*" stands for any
// name. Dialogs build their name filters from it ("Text (*.txt )"), commands
// that propose a file name give it the kind's extension, and code that must
// recognise a file (an archive, a bank statement) tests its name against a
// kind.

#include <QtCore/QString>
#include <QtCore/QStringList>

class AppCommonFileTypes
{
public:
    enum FileType : int {
        AllFiles = 0,
        ZelmarFileOpen = 1,     // documents, wherever one is chosen
        ZelmarFileSave = 2,     // documents, saved under a new name
        Text = 3,
        Ascii = 4,
        Csv = 5,
        Html = 6,
        Xml = 7,
        Css = 8,
        Xslt = 9,
        Pdf = 10,
        Excel = 11,
        Odf = 12,
        JavaScript = 13,
        Tar = 14,
        Zip = 15,
        MT940 = 16,
        ISO20022 = 17,
        ScriptFilter = 18,      // script sources and compiled resource packages
        Archive = 19,
        SecureExtention = 20    // the secure extensions of the settings
    };

    enum FilterFlag : int {
        NoFilterFlags = 0,
        AddAllFilesFilter = 1
    };
    typedef int FilterFlags;

    // One of the known kinds; numbers outside 1..20 give "All files".
    explicit AppCommonFileTypes(FileType kind);
    // A kind of the caller's own: the description unchanged, the extensions
    // in lower case in the given order.
    AppCommonFileTypes(const QStringList &extensions, const QString &description);
    // A kind from a text of extensions separated by blanks ("txt csv"); the
    // description is the whole text in lower case with a capital first letter.
    explicit AppCommonFileTypes(const QString &text);

    QString Description() const { return m_description; }
    QStringList Extentions() const { return m_extensions; }
    // The first extension; empty when there is none.
    QString Extention() const;
    // "*.ext " for each extension, concatenated (the text ends with a blank).
    QString NameFilter() const;
    // The filter for a Qt file dialog: "Description (*.a *.b )", followed by
    // ";;All files (*.* )" when AddAllFilesFilter is set.
    QString FileFilterString(FilterFlags flags = NoFilterFlags) const;

    // The complete base name of the file (no folder, no last suffix),
    // a dot and the first extension of the kind.
    static QString SetSuffix(const QString &fileName, FileType kind);
    // True when the file's complete suffix (everything after the first dot
    // of the name) ends, ignoring case, with one of the kind's extensions.
    static bool IsFileType(const QString &fileName, FileType kind);

private:
    static QStringList ExtensionsOf(FileType kind);

    QString m_description;
    QStringList m_extensions;
};
