/*
 * Carries the settings of a text import or export between the members of DefStrutDatiExport and
 * two outside forms, a map of command options and a record of numbered fields, and derives the
 * separator and the dialog file type from a file kind. Each conversion lets ParametriDlgCC handle
 * its share first. The two record methods mirror each other: a setting must use the same offset
 * from base in both, or it is read back as another one. The two lookups are static and work from
 * their argument, plus the locale setup for one kind.
 */
#include "base/document/defstrutdatiexport.h"

#include "base/settings/appcommonfiletypes.h"
#include "base/document/cmdexecute_param.h"
#include "system/cstart.h"

void DefStrutDatiExport::ConvertFrom_Map(const QMap<QString, QString> &options)
{
    ParametriDlgCC::ConvertFrom_Map(options);
    fileName = options.value(QStringLiteral("cmd_p1"));
    CmdExecute_param::SetBoolFromOptions(options.value(QStringLiteral("cmd_op")), QLatin1Char('A'), completeRows);
}

void DefStrutDatiExport::ConvertFrom_ContCampo(const ContCampo &record, int base)
{
    ParametriDlgCC::ConvertFrom_ContCampo(record, base);
    // A field that is missing keeps the current value.
    auto flag = [&](int n, bool &value) {
        // With base 2000, flag 1003 is looked up in field 3003; a number other than 0 gives true.
        if (const auto text = record.FindText(base + n))
            value = text->toInt() != 0;
    };
    if (const auto text = record.FindText(base + 1001))
        fileName = text->toString();
    if (const auto text = record.FindText(base + 1002))
        fileKind = text->toInt();
    flag(1003, utf8);
    flag(1004, selectionOnly);
    flag(1005, visibleColumnsOnly);
    flag(1006, headerLine);
    flag(1007, completeRows);
    flag(1008, fromClipboard);
    flag(1009, openAfterExport);
}

void DefStrutDatiExport::ConvertTo_ContCampo(ContCampo &record, int base) const
{
    ParametriDlgCC::ConvertTo_ContCampo(record, base);
    record.CampoDatiSet(base + 1001, fileName);
    record.CampoDatiSet(base + 1002, QString::number(fileKind));
    // False is written as "0" and not left out, because the reader keeps the current value of a
    // missing field and the false would be lost.
    record.CampoDatiSet(base + 1003, utf8 ? QStringLiteral("1") : QStringLiteral("0"));
    record.CampoDatiSet(base + 1004, selectionOnly ? QStringLiteral("1") : QStringLiteral("0"));
    record.CampoDatiSet(base + 1005, visibleColumnsOnly ? QStringLiteral("1") : QStringLiteral("0"));
    record.CampoDatiSet(base + 1006, headerLine ? QStringLiteral("1") : QStringLiteral("0"));
    record.CampoDatiSet(base + 1007, completeRows ? QStringLiteral("1") : QStringLiteral("0"));
    record.CampoDatiSet(base + 1008, fromClipboard ? QStringLiteral("1") : QStringLiteral("0"));
    record.CampoDatiSet(base + 1009, openAfterExport ? QStringLiteral("1") : QStringLiteral("0"));
}

QChar DefStrutDatiExport::GetCharSeparator(int fileKind)
{
    switch (fileKind) {
    case KindAscii:
        return QLatin1Char(',');
    case KindCsv:
        // The locale object is tested first because the second test dereferences it; either one
        // unset leads to the semicolon.
        if (CStart::setupInt && !CStart::setupInt->listSeparator.isNull())
            return CStart::setupInt->listSeparator;
        return QLatin1Char(';');
    default:
        return QLatin1Char('\t');
    }
}

int DefStrutDatiExport::GetFileType(int fileKind)
{
    switch (fileKind) {
    case KindText:
        return AppCommonFileTypes::Text;
    case KindAscii:
        return AppCommonFileTypes::Ascii;
    case KindCsv:
        return AppCommonFileTypes::Csv;
    default:
        return 0;
    }
}
