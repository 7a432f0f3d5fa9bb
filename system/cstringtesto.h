// Static helpers on texts used all over the program: comparison (plain
// locale-aware and natural "alphanumeric"), search and replace, padding,
// tokens and camel case.
//
// compareStringAlphaNumeric orders the text columns of tables and lists; it
// sorts digit runs by their value, so "2" < "10" and "2CHF" < "20CHF".
#pragma once

#include <QChar>
#include <QString>

class CStringTesto
{
public:
    // Negative, 0 or positive. Both empty: 0; an empty a: -1; an empty b: 1;
    // otherwise QString::localeAwareCompare (of both upper-cased when not
    // caseSensitive).
    static int compareString(const QString &a, const QString &b, bool caseSensitive = true);

    // Natural comparison: digit runs compare by value, letter runs and other
    // single characters locale-aware; -1, 0 or 1. Empty texts sort first.
    static int compareStringAlphaNumeric(const QString &a, const QString &b, bool caseSensitive = true);

    // True when `find` occurs in `text`. With wholeWord only the first
    // occurrence counts, and only when it is not part of a longer word.
    static bool FindText(const QString &text, const QString &find, bool caseSensitive = true,
                         bool wholeWord = false);

    // The text with the first exact occurrence of find replaced.
    static QString replaceFirstOccurence(const QString &text, const QString &find, const QString &replace);

    // The text with every occurrence of find replaced, scanning left to right
    // and never searching the inserted text again. With wholeWord an
    // occurrence must not follow a letter or number, and must end the text
    // or be followed by a blank.
    static QString replaceAllOccurence(const QString &text, const QString &find, const QString &replace,
                                       bool caseSensitive = true, bool wholeWord = false);

    // Cut to n characters or padded at the end with fill; n < 0 leaves it.
    static QString GetFixedLength(const QString &text, int n, QChar fill = QLatin1Char(' '));

    // Only the characters of text that occur in allowed, in their order.
    static QString KeepOnlySpecifiedChar(const QString &text, const QString &allowed);

    // Part `index` (from 0) of text split at every separator; empty parts
    // kept; "" for a negative index, an index past the last part or "".
    static QString GetToken(const QString &text, int index, QChar separator);

    // delimiter + text + delimiter when text is not empty or alsoEmpty.
    static QString GetTextDelimited(const QString &text, const QString &delimiter, bool alsoEmpty = false);

    // Every letter after a non-letter (or at the start) upper-cased; the rest
    // lower-cased when lowerRest.
    static QString GetCamelCasedString(const QString &text, bool lowerRest);

    // The text without the characters 1 to 31.
    static QString WithoutControlChar(const QString &text);
};
