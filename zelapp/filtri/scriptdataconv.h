// The converter a script filter sees as "Zelmar.Converter": the native half
// (this class's slots) turns values between the script's forms and the
// forms the user reads in the current locale, and reads a SWIFT MT940
// statement; the script half (":/zel70/zelapp/filtri/scriptdataconv.js",
// evaluated after the object is installed) adds the text and table helpers
// to the same object.
//
// Three forms meet here: stored (numbers "1234.5", dates "yyyyMMdd", times
// "hhmmsszzz"), script (numbers as stored, dates "yyyy-MM-dd", times
// "hh:mm:ss[.zzz]") and locale (separators, date and time formats of the
// locale set-up). No native conversion raises a script error: a value it
// cannot use gives the empty text.
#pragma once

#include <QObject>
#include <QScriptValue>
#include <QString>

class QScriptEngine;

namespace ScriptObjects {

// The conversions themselves, shared with the other script objects that
// take dates or numbers from a script.
class ScriptDataConvertionTools
{
public:
    // A script number or text, rounded half up to decimalCount decimals, in
    // the locale form of an amount; another kind of value, a text that is
    // no number, and zero without convZeroValues give "".
    static QString toLocaleNumberFormat(const QScriptValue &value, int decimalCount, bool convZeroValues);
    // A script Date, or a text "yyyy-MM-dd" or "yyyyMMdd", in the locale's
    // short date form with a four-digit year (empty format) or by format.
    static QString toLocaleDateFormat(const QScriptValue &date, const QString &format);
    // A script number or a typed text in stored form (see the slot).
    static QString toZelmarNumberFormat(const QScriptValue &value, const QString &decimalSeparator);
    // A date argument in stored form "yyyyMMdd": a script Date, a text
    // "yyyy-MM-dd", an 8-character text without "-" as it is; anything
    // else "".
    static QString toZelmarDateFormat(const QScriptValue &date);

    ScriptDataConvertionTools() = delete;
};

class ScriptDataConvertionFunctions : public QObject
{
    Q_OBJECT
public:
    // The engine is the Qt parent: the object lives as long as the run.
    explicit ScriptDataConvertionFunctions(QScriptEngine *engine);

public slots:
    QString toLocaleNumberFormat(const QScriptValue &value, int decimalCount = 2, bool convZeroValues = true);
    QString toInternalNumberFormat(const QScriptValue &value, const QString &decimalSeparator = QString());
    QString toInternalAmountFormat(const QScriptValue &value, const QString &decimalSeparator = QString());
    QString toLocaleDateFormat(const QScriptValue &date, const QString &format = QString());
    // A script Date, or a text typed in inputFormat (the short date format
    // when empty; missing parts from today), as "yyyy-MM-dd"; else "".
    QString toInternalDateFormat(const QScriptValue &date, const QString &inputFormat = QString());
    // A time in script form or digits, by a Qt time format ("hh:mm" when
    // empty); midnight and unreadable texts give "".
    QString toLocaleTimeFormat(const QString &string, const QString &format = QString());
    // A displayed time (digits with any separators) in script form.
    QString toInternalTimeFormat(const QString &string);
    // One array per transaction of the statement: booking date
    // "yyyy-MM-dd", description, information lines joined by line feeds,
    // income, expenses. The reader's complaints go to the message list. A
    // statement whose arrays would pass the engine's bound of elements is
    // refused (QtScriptBounds) before any is made.
    QScriptValue mt940ToTable(const QString &data);

private:
    QScriptEngine *m_engine = nullptr;
};

} // namespace ScriptObjects
