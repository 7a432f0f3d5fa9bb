/*
 * Converts dates, times and numbers between script values, the program's stored forms and the
 * locale's forms, and turns a bank statement into a script table. Conversions to a locale form
 * first bring the value to its stored form and then format that, so each input kind needs only one
 * step of its own. Several slots merely forward to the static tools, which need no engine; only
 * the statement reader uses the engine, to check its bound and create arrays.
 */
#include "zelapp/filtri/scriptdataconv.h"

#include "system/cdate.h"
#include "system/cdecimal.h"
#include "base/common/listacontcampo.h"
#include "qtrelated/qtscriptbounds.h"
#include "system/contcampo.h"
#include "system/cstringw.h"
#include "zelapp/imports/cb_impmov.h"

#include <QDateTime>
#include <QScriptEngine>

#include <iterator>

namespace ScriptObjects {

namespace {

// Half up, as amounts are rounded everywhere in the program.
constexpr int kRoundHalfUp = 3;

// The fields of a statement record that a script gets, in its order.
constexpr int kMt940Fields[] = {1 /*date*/, 2 /*description*/, 5 /*information lines*/, 3 /*income*/,
                                4 /*expenses*/};

// Keeps the calendar day and drops the time: 5 March 2024, 18:30 gives "20240305". An invalid
// script Date gives an empty text, which callers treat as no date.
QString storedDateOf(const QScriptValue &date)
{
    return date.toDateTime().date().toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

// ---------------------------------------------------------------- tools

QString ScriptDataConvertionTools::toLocaleNumberFormat(const QScriptValue &value, int decimalCount,
                                                        bool convZeroValues)
{
    CDecimal number;
    if (value.isNumber())
        number.SetFromDouble(value.toNumber());
    else if (value.isString())
        number.SetFromQString(value.toString());
    else
        return QString();
    // Rounding happens on the stored form, before any locale separator is put in: "1234.565" with
    // two decimals becomes "1234.57" and is then formatted.
    CStringW text(number.GetAsQString(CArrotonda(decimalCount, kRoundHalfUp), convZeroValues));
    if (text.toString().isEmpty())
        return QString();
    text.ConvSNumToIntImporto();
    return text.toString();
}

QString ScriptDataConvertionTools::toLocaleDateFormat(const QScriptValue &date, const QString &format)
{
    CStringW text;
    // Both branches leave a stored date in text, so the formatting below need not know where it
    // came from.
    if (date.isDate())
        text = storedDateOf(date);
    else if (date.isString())
        text = CDate::FromIsoDate(date.toString());
    else
        return QString();
    if (text.toString().isEmpty())
        return QString();
    if (format.isEmpty())
        text.ConvSNumToIntDate_YearThousand();
    else
        text.ConvSNumToIntDate(format);
    return text.toString();
}

QString ScriptDataConvertionTools::toZelmarNumberFormat(const QScriptValue &value, const QString &decimalSeparator)
{
    // The number goes through its script text rather than its double, so 0.1 is read as the
    // decimal "0.1" without binary digits trailing behind it.
    if (value.isNumber())
        return CDecimal(value.toString()).GetAsQString(false);
    if (!value.isString())
        return QString();
    CStringW text(value.toString());
    // Only the first character of the separator counts, so ".," acts as "."; at(0) needs a text
    // that is not empty, hence the test.
    if (decimalSeparator.isEmpty())
        text.ConvIntImportoToSNum();
    else
        text.ConvIntImportoToSNum(decimalSeparator.at(0));
    return text.toString();
}

QString ScriptDataConvertionTools::toZelmarDateFormat(const QScriptValue &date)
{
    if (date.isDate())
        return storedDateOf(date);
    if (date.isString())
        return CDate::FromIsoDate(date.toString());
    return QString();
}

// ---------------------------------------------------------------- slots

ScriptDataConvertionFunctions::ScriptDataConvertionFunctions(QScriptEngine *engine)
    : QObject(engine)
    , m_engine(engine)
{
}

QString ScriptDataConvertionFunctions::toLocaleNumberFormat(const QScriptValue &value, int decimalCount,
                                                            bool convZeroValues)
{
    return ScriptDataConvertionTools::toLocaleNumberFormat(value, decimalCount, convZeroValues);
}

QString ScriptDataConvertionFunctions::toInternalNumberFormat(const QScriptValue &value,
                                                              const QString &decimalSeparator)
{
    return ScriptDataConvertionTools::toZelmarNumberFormat(value, decimalSeparator);
}

QString ScriptDataConvertionFunctions::toInternalAmountFormat(const QScriptValue &value,
                                                              const QString &decimalSeparator)
{
    // The same conversion as toInternalNumberFormat: no decimal count is passed for amounts.
    return ScriptDataConvertionTools::toZelmarNumberFormat(value, decimalSeparator);
}

QString ScriptDataConvertionFunctions::toLocaleDateFormat(const QScriptValue &date, const QString &format)
{
    return ScriptDataConvertionTools::toLocaleDateFormat(date, format);
}

QString ScriptDataConvertionFunctions::toInternalDateFormat(const QScriptValue &date, const QString &inputFormat)
{
    // Stays empty for a value that is neither a Date nor a text, and then gives "" at the end.
    CStringW text;
    if (date.isDate()) {
        text = storedDateOf(date);
    } else if (date.isString()) {
        text = date.toString();
        // An empty text must skip the conversion, which fills missing parts from today and could
        // make a date out of nothing.
        if (!text.toString().isEmpty())
            text.ConvIntDateToSNum(inputFormat);
    }
    // A text that is no stored date (not eight characters) gives "".
    return CDate::ToIsoDate(text);
}

QString ScriptDataConvertionFunctions::toLocaleTimeFormat(const QString &string, const QString &format)
{
    CStringW text(CTime::FromIsoTime(string));
    if (text.toString().isEmpty())
        return QString();
    text.ConvSNumToIntTime(format);
    return text.toString();
}

QString ScriptDataConvertionFunctions::toInternalTimeFormat(const QString &string)
{
    // The typed time is reduced to stored digits first and only then written in script form.
    CStringW text(string);
    text.ConvIntTimeToSNum();
    return CTime::ToIsoTime(text);
}

// Returns an invalid value when the engine's bound refuses the table. Each transaction counts as
// one array plus its five values, so 10 transactions count as 60 elements; the product is made in
// qint64 so that a long statement cannot overflow an int.
QScriptValue ScriptDataConvertionFunctions::mt940ToTable(const QString &data)
{
    CD_ImportaMovimenti reader(nullptr, QString(), false);
    reader.MT940_LeggiDati(data, true);
    // The records may live inside the reader, so it must stay in scope until the table is filled.
    const ListaContCampo &records = reader.GetRecordEstratto();
    // The first record is the reader's column header.
    const int rows = records.isEmpty() ? 0 : records.size() - 1;
    // An array for each transaction and its five values: counted against
    // the engine's bound before any is made.
    if (!QtScriptBounds::ElementiEntroLimiti(*m_engine, QStringLiteral("Converter.mt940ToTable"),
                                             qint64(rows) * (1 + std::size(kMt940Fields))))
        return QScriptValue();
    QScriptValue table = m_engine->newArray(uint(rows));
    for (int i = 0; i < rows; ++i) {
        // Table row 0 comes from record 1, past the header; as rows is one less than the record
        // count, i + 1 stays within the list.
        const ContCampo &record = records.at(i + 1);
        // The length must match the number of entries in kMt940Fields.
        QScriptValue line = m_engine->newArray(5);
        quint32 column = 0;
        // Columns follow the order of the list, not the field numbers: column 2 holds field 5 and
        // column 3 holds field 3.
        for (int field : kMt940Fields) {
            QString value = record.CampoDatiGet(field);
            // Only the date changes form; the other fields, amounts included, reach the script as
            // the text the reader gave.
            if (field == 1)
                value = CDate::ToIsoDate(value);
            line.setProperty(column++, value);
        }
        table.setProperty(quint32(i), line);
    }
    return table;
}

} // namespace ScriptObjects
