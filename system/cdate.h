#pragma once
// CDate and CTime: dates and times as the texts every cell stores.
//
// A date text is exactly 8 characters "yyyyMMdd" (years 1 to 9999, zero
// padded), so dates order correctly as plain texts; the empty text means no
// date. A time text is exactly 9 characters "hhmmsszzz"; the empty text means
// no time. Texts of any other length are not dates or times: the functions
// give 0 or the empty text for them and never report anything; callers
// decide what to tell the user.
//
// "Today" and "now" come from ZelClock, so results that depend on the day
// (two-digit years, default periods) are reproducible in tests.
//
// The period arithmetic on date texts (boundaries of months, quarters and
// other period lengths, repetitions, exact periods) is implemented in
// cperiod.cpp next to CPeriod.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>

class CStringW;
class LangModule;

class CDate
{
public:
    // Reading and checking.
    static int GetAnno(const QString &date);
    static int GetMese(const QString &date);
    static int GetGiorno(const QString &date);
    static int GetQuartale(const QString &date);
    static int GetUltimoGiornoMese(int year, int month);
    static bool TestaData(int year, int month, int day);
    // Checks a date text in place: a text that reads as integer 0 (empty,
    // zeros, not a number) is emptied and accepted as "no date"; a text
    // longer than 8 digits is cut to 8. False when not a calendar date.
    static bool TestaData(QString &date);
    static bool TestaData(CStringW &date);
    // A typed cell text converted to the stored date and checked; an empty
    // cell text gives an empty output and true. On false the output is
    // left unchanged.
    static bool TestaData_ConvIntDateToSNum(const QString &cellText, QString &date);
    static int GiornoSettimana(int year, int month, int day);

    // Building and converting.
    static QString CreaData(int year, int month, int day);
    static QDate ToQDate(const QString &date);
    static QString FromQDate(const QDate &date);
    static QString ToIsoDate(const QString &date);
    static QString FromIsoDate(const QString &iso);
    static QString AggiungiGiorni(const QString &date, int days);
    static QString AggiungiMesi(const QString &date, int months);
    static QString AggiungiAnni(const QString &date, int years);
    // Two-digit (and up to 100) years get the current century, or the
    // previous one when that would lie more than 10 years ahead.
    static int GetAnnoConSecolo(int year);

    // Today, from the program clock.
    static QString DataOggi();
    static int AnnoOggi();
    static int MeseOggi();
    static int GiornoOggi();

    // Translated names; with a language module in its language, else in the
    // application's active language. Numbers outside the table give "".
    static QString NomeMese(int month, const LangModule *lang = nullptr);
    static QString NomeMeseCorto(int month, const LangModule *lang = nullptr);
    static QString NomeGiorno(int weekday, const LangModule *lang = nullptr);
    static QString NomeGiornoCorto(int weekday, const LangModule *lang = nullptr);
    static QString NomeTrimestre(int quarter, const LangModule *lang = nullptr);
    static QString NomeTrimestreCorto(int quarter, const LangModule *lang = nullptr);
    static QString NomeSemestre(int half, const LangModule *lang = nullptr);
    static QString NomeSemestreCorto(int half, const LangModule *lang = nullptr);
    static QString NomeSettimana(const LangModule *lang = nullptr);
    static QString NomeAnno(const LangModule *lang = nullptr);

    // Periods (cperiod.cpp). Period lengths n are months, 1 to 12, counted
    // from January.
    static int GetMesePeriodoInizio(int month, int n);
    static int GetMesePeriodoFine(int month, int n);
    static QString GetPrimaDataPeriodo(const QString &date, int n);
    static QString GetUltimaDataPeriodo(const QString &date, int n);
    static QString GetUltimaDataMese(const QString &date);
    static QString GetPrimaDataProssimoMese(const QString &date);
    // Period texts such as "3M", "Q2", "B12", "5D".
    static QString EndPeriod(const QString &date, const QString &period);
    static QString StartPeriod(const QString &date, const QString &period);
    static int ContaMesi(const QString &start, const QString &end);
    // Repetition texts such as "M", "2W", "15D", "Y".
    static QString AggiungiRipetizione(const QString &date, const QString &repetition,
                                       const QString &reference = QString());
    static QString GetFrequencySymbol(int code);
    static int GetPeriodoEsatto_Anno(const QString &start, const QString &end);
    static int GetPeriodoEsatto_Sem(const QString &start, const QString &end);
    static int GetPeriodoEsatto_Trim(const QString &start, const QString &end);
    static int GetPeriodoEsatto_Mese(const QString &start, const QString &end);

private:
    CDate() = delete;
};

class CTime
{
public:
    // The current local time as "hhmmsszzz", from the program clock.
    static QString OraAdesso();
    // "hh:mm:ss", with ".zzz" when the milliseconds are not zero.
    static QString ToIsoTime(const QString &time);
    // Reads "hhmm", "hhmmss", "hhmmsszzz", "hhmmss.zzz", "hh:mm", "hh:mm:ss"
    // or "hh:mm:ss.zzz"; an all-zero time gives the empty text.
    static QString FromIsoTime(const QString &iso);

private:
    CTime() = delete;
};
