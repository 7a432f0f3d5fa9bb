// Reading delimited text into table rows: the text (a file or the
// clipboard) becomes a list of field records, the separator can be guessed,
// a header line of column XML names maps text positions to table fields,
// and every value is checked against its column before the rows go in.
//
// ImportaFileCSV is a smaller reader of lines with the same separator guess.
#pragma once

#include "base/common/listacontcampo.h"
#include "base/document/parametridlg.h"

#include <QChar>
#include <QString>
#include <QStringList>

class DefStrutDatiExport;
class RigaList;
class TipoRiga;
class ZDTabDati;

class TipoFileImporta
{
public:
    // Reads the file (or the clipboard) and splits it into records at the
    // parameters' separator, a quoted field keeping its separators. A
    // missing file posts "File not found" and gives false.
    static bool FileReadInListaCC(const DefStrutDatiExport &param, ListaContCampo &list);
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
    // program-protected columns and values that fail are dropped.
    static void RigaList_VerificaDati(ZDTabDati *table, int valueForm, RigaList &rows, bool unused = false);
    static void Riga_VerificaDati(ZDTabDati *table, int valueForm, TipoRiga &row);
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
