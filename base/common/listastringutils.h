#pragma once
// ListaStringUtils: small helpers on string lists.
//
// Line breaks of the text forms: CR, LF, CR LF and LF CR each count as one.

#include <QtCore/QStringList>

class ListaStringUtils
{
public:
    // Element i, or the empty text when i is out of range.
    static QString getSafely(const QStringList &list, int i);
    // Removes every element equal to the text (exact comparison).
    static void deleteAllOccurence(QStringList &list, const QString &text);
    // The lines of a text, each added when its line break is reached (the
    // text after the last break is not added); with maxLines > 0 at most
    // that many lines.
    static QStringList fromString(const QString &text, int maxLines = 0);
    // The lines of a text, each without its line break, including the text
    // after the last break (empty or not). Used by the line-per-record forms.
    static QStringList splitLines(const QString &text);

private:
    ListaStringUtils() = delete;
};
