// The interface of a runnable filter (an import, an export or a command
// written by a user) and the record of one run.
//
// A runner builds a FilterContext, calls Esegui and reads the output text
// on success or GetErrorMsg on failure. The task decides what the runner
// does with the output; the input source and format say how it obtains the
// input. The enumerations' numbers are those of the header attributes and
// must not change.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class ZelCartella;

// One run of a filter: input, output, target document and the cursor of the
// document window. Owns its texts only; whoever opened the input document
// releases it after the run.
class FilterContext
{
public:
    FilterContext(ZelCartella *target, const QString &tableName, int row, const QString &columnName);
    FilterContext(const QString &input, ZelCartella *target, const QString &tableName, int row,
                  const QString &columnName);
    virtual ~FilterContext();

    void SetData(const QString &input) { inData = input; }
    void SetData(ZelCartella *input) { inDocument = input; }

    QString inData;
    ZelCartella *inDocument = nullptr;
    QString outData;
    ZelCartella *target = nullptr;
    QString tableName;
    qint32 row = -1;
    QString columnName;
    qint32 selectionTop = -1;
    qint32 selectionBottom = -1;
};

class IFilter
{
public:
    enum Task : qint32 {
        TASK_UNDEFINED = -1,
        TASK_IMPORT_ROWS = 1,
        TASK_IMPORT_ACCOUNTS = 2,
        TASK_IMPORT_CATEGORIES = 3,
        TASK_IMPORT_TRANSACTIONS = 4,
        TASK_IMPORT_EXCHANGERATES = 5,
        TASK_IMPORT_VATCODES = 6,
        TASK_EXPORT_FILE = 7,
        TASK_EXPORT_ROWS = 8,
        TASK_EXPORT_TRANSACTIONS = 9,
        TASK_APP_COMMAND = 10
    };
    enum InputDataSource : qint32 {
        INPUT_SOURCE_NONE = 0,
        INPUT_SOURCE_OPEN_FILE_DIALOG = 1,
        INPUT_SOURCE_FIXED_FILE_PATH = 2
    };
    enum InputFormat : qint32 { INPUT_FORMAT_TEXT = 0, INPUT_FORMAT_DOCUMENT = 1 };
    enum OutputFormat : qint32 {
        OUTPUT_FORMAT_UNDEFINED = 0,
        OUTPUT_FORMAT_TABLE_HEADERS = 2,
        OUTPUT_FORMAT_TRANSACTION_SIMPLE = 3
    };

    virtual ~IFilter();
    // With debugging on, a run has no time limit.
    virtual void EnableDebugging(bool on) = 0;
    // True on success with the output in context.outData; false with the
    // reason in GetErrorMsg.
    virtual bool Esegui(FilterContext &context) = 0;
    // Output text to file bytes: Latin-1.
    virtual QByteArray Codifica(const QString &text);
    // File bytes to input text: the codec of a UTF-8, UTF-16 or UTF-32
    // byte-order mark, else Latin-1; null gives an empty text.
    virtual QString Decodifica(const QByteArray *bytes);
    virtual QString GetErrorMsg() const = 0;
    virtual QString GetId() const = 0;
    virtual QString GetDescrizione() const = 0;
    virtual QStringList GetDettagli() const = 0;
    virtual QString GetExportFileName() const = 0;
    virtual QString GetExportFileType() const = 0;
    virtual QString GetFilterPath() const = 0;
    virtual InputDataSource GetInputDataSource() const = 0;
    virtual InputFormat GetInputFormat() const = 0;
    virtual QString GetInputFileFilter() const = 0;
    virtual QString GetInputFilePath() const = 0;
    virtual OutputFormat GetOutputFormat() const = 0;
    virtual Task GetTask() const = 0;

    // The name a person knows the filter by: its description, else the
    // name of its file (without the folder), else its id, else
    // "JavaScript". Its task, its menu entry and its messages are named so.
    QString GetNomeMostrato() const;

    // The translated name of a task; empty for -1, 0 and above 10.
    static QString GetTaskDescription(int task);
    // Locale-aware order of the names shown (GetNomeMostrato), null entries
    // first.
    static bool FilterDescrLessThan(const IFilter *a, const IFilter *b);

protected:
    // Bytes in the given codec (by name), or Latin-1 when it names none.
    static QByteArray codifica(const QString &text, const QByteArray &codecName);
    // The codec of the byte-order mark, else the fallback codec.
    static QString decodificaBom(const QByteArray &bytes, const char *fallback);
};
