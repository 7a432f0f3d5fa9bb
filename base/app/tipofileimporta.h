// Reading delimited text into table rows: the text (a file or the
// clipboard) becomes a list of field records, the separator can be guessed,
// a header line of column XML names maps text positions to table fields,
// and every value is checked against its column before the rows go in.
//
// ImportaFileCSV is a smaller reader of lines with the same separator guess.
#pragma once

#include "base/common/listacontcampo.h"
#include "base/document/parametridlg.h"

#include "system/textdef.h"

#include <QChar>
#include <QString>
#include <QStringList>

class DefStrutDatiExport;
class RigaList;
class TipoRiga;
class ZDTabDati;
class ZelCartella;

class TipoFileImporta
{
public:
    // Why a text could not be read.
    enum ErroreLettura {
        LETTURA_OK,
        LETTURA_NONTROVATO,
        LETTURA_NONLEGGIBILE,
        LETTURA_TESTONONVALIDO,
        LETTURA_TROPPOGRANDE
    };

    // Reads the file (or the clipboard) and splits it into records at the
    // parameters' separator, a quoted field keeping its separators. A
    // missing file posts "File not found", a folder or a file that cannot be
    // read "File cannot be read", a text with bytes that are no text the
    // lines concerned (LeggiTesto), a text above the limits the message of
    // the limits; each gives false and no records.
    static bool FileReadInListaCC(const DefStrutDatiExport &param, ListaContCampo &list);
    // The whole file as text: a byte-order mark decides UTF-8 or UTF-16,
    // else UTF-8 or 8-bit by the flag. A zero byte, bytes that are no valid
    // UTF-8 (or UTF-16), or a byte-order mark after the start make the text
    // unreadable: each such line is posted as a message with its number
    // (the first 20 by number, then the count of them all), the text is
    // empty and the result false. Nothing is ever cut silently. A file
    // above the limits (LimiteByte, LimiteRighe) is refused, as
    // LETTURA_TROPPOGRANDE with its message, before it is read whole or
    // decoded.
    static bool LeggiTesto(const QString &path, bool utf8, QString &text, ZelCartella *document,
                           ErroreLettura *error = nullptr);
    // The text of the clipboard (empty in a batch run, which has none),
    // with the checks and limits of a file's text; false, with the
    // messages, when it cannot be imported.
    static bool LeggiTestoClipboard(QString &text, ZelCartella *document);
    // An amount of an import text that goes into no column of its own (the
    // income, expenses and detail amount of a movement): the stored form
    // (point as decimal separator, no group separators) or the locale's
    // form (its decimal separator, its group separator in groups of three).
    // The result is in stored form. Anything else is refused with
    // "Line %1, column %2: "%3" is not a number; nothing was imported";
    // no separator is ever guessed.
    static bool LeggiImporto(const QString &value, QString &stored);
    static void SegnalaNonNumero(qint64 line, const QString &column, const QString &value, ZelCartella *document);
    // "The text holds no data; nothing was imported".
    static TextDef TestoNessunDato();
    // "The first line of the text names no column of the table; nothing
    // was imported".
    static TextDef TestoNessunaColonna();
    // "File cannot be read", and the command error text with the name.
    static TextDef TestoFileNonLeggibile();
    static TextDef ErrFileNonLeggibile();
    // "Not enough memory to import the text": an import that ran out of
    // memory stops with it and changes nothing.
    static TextDef TestoMemoriaInsufficiente();
    // The most an import reads: a file (or clipboard text) of more bytes
    // (128 MiB; the clipboard's text counted at two bytes a character) or
    // more lines (2,000,000) is refused before it is decoded or split, with
    // a message that states both limits. SetLimiti changes them (0 restores
    // a default), so that tests need no huge text.
    static qint64 LimiteByte();
    static qint64 LimiteRighe();
    static void SetLimiti(qint64 bytes, qint64 lines);
    // The separator of a text, judged on its first 10 complete lines; 0 when
    // none of tab, the list separator, ';' and ',' occurs.
    static QChar IndovinaSeparatore(const QString &text);
    // The guess over every line of a list.
    static QChar IndovinaSeparatore(const QStringList &lines);
    // Takes the first record as the header: each name that is a column XML
    // name of the table (case-sensitive) maps its position to the column's
    // field; other names are reported once ("Column not found") and their
    // values dropped ("$$$" silently). Without a table, position i maps to
    // field i.
    static void ListaCC_CreaNdcField(ZDTabDati *table, ListaContCampo &list, ContCampo &fieldMap);
    // One row per record, its mapped values trimmed, each with a new row
    // number of the table's rows.
    static void ListaCC_ConvertiInRigaList(ZDTabDati *table, const ListaContCampo &list, const ContCampo &fieldMap,
                                           RigaList &rows);
    // Checks every value of every row against its column (value form: 0
    // internal, 1 XML, other the typed form); values of unknown or
    // program-protected columns and values that fail are dropped. Row i is
    // line firstLine + i of the text in the messages, which report, with line
    // and column: a value left out, a number that is none (a text such as
    // "1,234.56" is read with the locale's group separator or refused, never
    // cut to 1), an amount the column's rounding changed, and a text cut to
    // the column's maximum length. An amount that the column's clean-up or
    // check would change beyond rounding to the column's decimals (its sign
    // dropped, out of range and emptied, another magnitude) is reported with
    // what it would become and the result is false: the caller imports
    // nothing. A typed edit keeps its clean-up; only the import refuses.
    static bool RigaList_VerificaDati(ZDTabDati *table, int valueForm, RigaList &rows, bool unused = false,
                                      qint64 firstLine = 1);
    static bool Riga_VerificaDati(ZDTabDati *table, int valueForm, TipoRiga &row, qint64 line = 0);
};

// The text of an import read once and turned into rows record by record,
// with the same records, rows, checks and messages as FileReadInListaCC,
// ListaCC_ConvertiInRigaList and RigaList_VerificaDati one after the other,
// but without their lists in between: the bytes of a file are checked, then
// each record is decoded into one reused buffer, split, mapped, checked and
// written as its row's final block of cells. A UTF-8 or 8-bit file is read
// in pieces of 1 MiB, twice: checked whole first (every message of its
// bytes comes before any row is made), then each piece made into rows. So
// an import holds its rows and one piece of its text, and has no limit of
// lines or bytes: a file is refused by its size only when the memory its
// rows need is not there ("There is not enough memory to import the
// text"). A file changed by another program between the check and the
// rows is refused as unreadable. UTF-16 texts, pipes and the clipboard are
// read whole, under the limits of LeggiTesto.
class TestoImporta
{
public:
    TestoImporta();
    ~TestoImporta();
    TestoImporta(const TestoImporta &) = delete;
    TestoImporta &operator=(const TestoImporta &) = delete;

    // Reads and checks the text (file or clipboard) as FileReadInListaCC
    // does, with its messages; false when it refused the text.
    bool Apri(const DefStrutDatiExport &param);
    // No record is left.
    bool IsEmpty() const;
    // The next record as a field record (the header line).
    ContCampo TakeFirst();
    // One row for each record left, as ListaCC_ConvertiInRigaList makes it
    // (a new row number of the table each), checked as RigaList_VerificaDati
    // checks it (row i is line firstLine + i); rows are appended. False when
    // an amount refused the import (every row is still checked and
    // reported). The text is released when done.
    bool CreaRighe(ZDTabDati *table, const ContCampo &fieldMap, int valueForm, qint64 firstLine, RigaList &rows);

private:
    class Dati;
    Dati *d;
};

// The parameters of ImportaFileCSV; its codec defaults to UTF-8.
class ParametriFileCSV : public ParametriDlgCC
{
public:
    void ConvertFrom_Map(const QMap<QString, QString> &) override {}

    QString fileName;
    QString codecName = QStringLiteral("UTF-8");
    bool fromClipboard = false;
    bool guessSeparator = true;
    int typeValue = 0;
    QChar separator = QLatin1Char('\t');
};

class ImportaFileCSV
{
public:
    explicit ImportaFileCSV(const ParametriFileCSV &param) : m_param(param) {}
    virtual ~ImportaFileCSV() = default;

    // The clipboard's text split at every "<END>", or the file's lines.
    bool ReadDataFromSource(QStringList &lines);
    // Reads the lines; with the guess option the separator is guessed over
    // all of them (type value 4), and the result says whether one was found.
    bool ReadData_FileTypeCSV();
    bool ReadData_FileTypeFixed();
    virtual bool ReadData() { return true; }
    static QChar IndovinaSeparatore(const QStringList &lines) { return TipoFileImporta::IndovinaSeparatore(lines); }

    const ParametriFileCSV &Param() const { return m_param; }
    const QStringList &Lines() const { return m_lines; }

private:
    ParametriFileCSV m_param;
    QStringList m_lines;
};
