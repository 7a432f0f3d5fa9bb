// The objects a script filter sees under its global "Zelmar": the
// application (with its progress counters), the document (with its
// cursor), and the tables and rows of a document.
//
// Their Qt properties and public slots are the whole script interface.
// Nothing here raises a script error for a missing document, table, row or
// column: reads give undefined, empty texts and lists, 0, or objects whose
// isValid is false. A call that would make a text, walk more elements or
// keep more text than the engine's bounds allow is refused as a built-in's
// call is (QtScriptBounds), with a RangeError: a table made a text, a walk
// over its rows, the messages of a run. Every object has the engine as its Qt parent; objects a
// call returns are handed to the script with script ownership.
//
// What a script reaches: the target document, documents below the target
// document's folder (or already open), and what the user picks in a dialog.
// Nothing here writes a file.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QScriptValue>
#include <QStringList>
#include <QTimer>
#include <QElapsedTimer>

#include <functional>
#include <memory>

class ColonnaList;
class RigaList;
class QScriptEngine;
class StructFaiStatistica;
class WaitToolAccess;
class WaitToolPauser;
class ZDTabDati;
class ZelCartella;
class InterrompiScriptEngine;

namespace ScriptObjects {

// The time limit of one script run. Unlike a bare watchdog it can be
// suspended: while a dialog opened for a script waits for the user
// (DialogScope), the time spent there does not count, so a slow answer is
// not taken for an endless loop.
class TimeLimit : public QObject
{
    Q_OBJECT
public:
    // A negative limit never fires. The engine's agent ends the run at the
    // first statement past the limit, but not within its first firstRoundMs,
    // the engine's first event round, where the limit's timer fires first.
    TimeLimit(InterrompiScriptEngine &interrupter, int limitMs, int firstRoundMs = 0);
    ~TimeLimit() override;
    void Pause();
    void Resume();
    // Whether the limit ran out. The abort it sends stops only an
    // evaluation that is running: a run checks this before it starts the
    // next one, so that a limit that ran out in between is not lost.
    bool Expired() const { return m_expired; }
    // Suspends and resumes every running limit (scripts may nest).
    static void PauseAll();
    static void ResumeAll();
    // Whether a running limit has run out.
    static bool AnyExpired();
    // Tests: every running limit runs out now, as if its time had just
    // passed: its run ends at its next statement the engine's agent sees,
    // and its timer is due at the engine's next event round, where code
    // the agent does not see ends; a test then proves by the run's message
    // that the limit ended it, without racing a clock.
    static void RunOutForTest();

private:
    InterrompiScriptEngine &m_interrupter;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_remaining = -1;
    int m_paused = 0;
    bool m_expired = false;
};

// For the length of a dialog a script opened: the progress display pauses
// and every script time limit is suspended.
//
// A limit that has run out when the dialog is to open (the script went
// past it inside one long built-in call, between two event rounds) stops
// the script there: the dialog is not shown (TempoScaduto), and the run
// ends as aborted. Shown, it would show the script's result and be
// followed by the timeout at the next event round, saying two things.
class DialogScope
{
public:
    DialogScope();
    ~DialogScope();
    // True when the script's time ran out before the dialog: the caller
    // shows nothing, the script is being aborted.
    bool TempoScaduto() const { return m_scaduto; }
    DialogScope(const DialogScope &) = delete;
    DialogScope &operator=(const DialogScope &) = delete;

private:
    std::unique_ptr<WaitToolPauser> m_pauser;
    bool m_scaduto = false;
};

// Reads cells in the script form: dates "yyyy-MM-dd", times "hh:mm:ss"
// (".zzz" when the milliseconds are not zero), everything else as stored.
class ZDTAdapter
{
public:
    static bool CampoDatiGet(const ZDTabDati *table, qint64 row, qint32 ncd, QString &out);
    static bool CampoDatiGet(const ZDTabDati *table, qint64 row, const QString &colName, QString &out);
    // The script form of a stored value of that value type.
    static QString FormaScript(qint32 valueType, const QString &stored);
};

class Table : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QStringList headers READ columnNames)
    Q_PROPERTY(QStringList columnNames READ columnNames)
    Q_PROPERTY(bool isValid READ isValid)
    Q_PROPERTY(int rowCount READ rowCount)
    Q_PROPERTY(QScriptValue rows READ rows)
public:
    explicit Table(QScriptEngine *engine);
    Table(ZDTabDati *table, QScriptEngine *engine);
    // A table of its own, made from a column list and rows, owned.
    Table(ZelCartella *document, const QString &name, const ColonnaList &columns, const RigaList &rows,
          QScriptEngine *engine);
    ~Table() override;

    QString name() const;
    QStringList columnNames() const;
    bool isValid() const;
    int rowCount() const;
    QScriptValue rows() const;
    ZDTabDati *GetTabDati() const;

    // Shows an extraction table in the document's window; installed by the
    // windows (nothing happens without).
    using ShowExtract = std::function<void(ZelCartella *document, ZDTabDati *extract)>;
    static void SetShowExtract(ShowExtract show);

public slots:
    QScriptValue row(int rowNr) const;
    QScriptValue value(int rowNr, const QString &colName) const;
    QScriptValue findRows(const QScriptValue &callback);
    QScriptValue findRowByValue(const QString &colName, const QString &findValue) const;
    void extractRows(const QScriptValue &callback, const QString &tableHeader = QString());
    void addMessage(const QString &idMsg, const QString &msg, int rowNr, const QString &colName);
    void addMessage(const QString &idMsg, const QString &msg, int rowNr);
    void addMessage(const QString &msg, int rowNr, const QString &colName);
    void addMessage(const QString &msg, int rowNr);
    // The table as a text: the columns named (a list of texts; all when
    // none), a line per row. Counted before it is made: past the bound of
    // the engine's texts, or with more names than its bound of elements,
    // the call is refused as a built-in's is (QtScriptBounds).
    QString toHtml(const QScriptValue &colXmlNames = QScriptValue(), bool formatValues = false) const;
    QString toTsv(const QScriptValue &colXmlNames = QScriptValue()) const;

private:
    // Whether a walk over the table's rows, one element each, is within
    // the engine's bound; refused (false) when not.
    bool rowsWithinBound(const QString &name) const;
    QList<qint32> columnsChosen(const QStringList &names) const;
    QList<int> selectRows(const QScriptValue &callback);
    QScriptValue newRow(int rowNr) const;

    QScriptEngine *m_engine = nullptr;
    QPointer<ZDTabDati> m_table;
    bool m_owned = false;
};

class Row : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int rowNr READ rowNr)
    Q_PROPERTY(bool isValid READ isValid)
    Q_PROPERTY(bool isEmpty READ isEmpty)
public:
    explicit Row(QScriptEngine *engine);
    Row(ZDTabDati *table, int rowNr, QScriptEngine *engine);
    int rowNr() const { return m_row; }
    bool isValid() const;
    bool isEmpty() const;

public slots:
    QScriptValue value(const QString &colName) const;
    void addMessage(const QString &msg, const QString &colName = QString());

private:
    QScriptEngine *m_engine = nullptr;
    QPointer<ZDTabDati> m_table;
    int m_row = -1;
};

class CursorPosition : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString tableName MEMBER tableName CONSTANT)
    Q_PROPERTY(int rowNr MEMBER rowNr CONSTANT)
    Q_PROPERTY(QString columnName MEMBER columnName CONSTANT)
    Q_PROPERTY(int selectionTop MEMBER selectionTop CONSTANT)
    Q_PROPERTY(int selectionBottom MEMBER selectionBottom CONSTANT)
public:
    QString tableName;
    int rowNr = -1;
    QString columnName;
    int selectionTop = -1;
    int selectionBottom = -1;
};

class Document : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isValid READ isValid)
    Q_PROPERTY(QString locale READ locale)
    Q_PROPERTY(QStringList tableNames READ tableNames)
    Q_PROPERTY(QScriptValue cursor READ cursor)
public:
    Document(ZelCartella *document, const QString &scriptId, QScriptEngine *engine);
    Document(ZelCartella *document, QScriptEngine *engine);
    ~Document() override;

    bool isValid() const;
    QString locale() const;
    QStringList tableNames() const;
    QScriptValue cursor() const { return m_cursorValue; }
    ZelCartella *GetZelCartella() const;

    void setCursor(const QString &tableName, int rowNr, const QString &columnName);
    void setSelection(int top, int bottom);

public slots:
    void addMessage(const QString &msg);
    void clearMessages();
    QScriptValue table(const QString &tableName);
    QScriptValue value(const QString &tableName, int rowNr, const QString &colName) const;
    QScriptValue info(const QString &section, const QString &id);
    QString scriptReadSettings() const;
    void scriptSaveSettings(const QString &settings);

protected:
    QScriptEngine *m_engine = nullptr;
    QPointer<ZelCartella> m_doc;
    QString m_scriptId;

private:
    CursorPosition *m_cursor = nullptr;
    QScriptValue m_cursorValue;
    std::unique_ptr<StructFaiStatistica> m_info;
};

class ProgressBar : public QObject
{
    Q_OBJECT
public:
    explicit ProgressBar(QScriptEngine *engine);
    ~ProgressBar() override;

public slots:
    void start(int stepsMax);
    bool step(int steps = 1);
    void finish();
    void pause();
    void resume();

private:
    QList<WaitToolAccess *> m_counters;
    std::unique_ptr<WaitToolPauser> m_pause;
};

class Application : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version)
    Q_PROPERTY(QString locale READ locale)
    Q_PROPERTY(QScriptValue progressBar READ progressBar)
public:
    Application(const QString &scriptId, const QString &documentFolder, QScriptEngine *engine);
    Application(const QString &scriptId, QScriptEngine *engine);
    ~Application() override;

    QString version() const;
    QString locale() const;
    QScriptValue progressBar() const { return m_progress; }

    // A new document object for the document (null: one without a
    // document) carrying this application's script id; the caller wraps it.
    Document *createDocument(ZelCartella *document);

    // The open-file dialog of openDocument: title, folder and name filter
    // in, the chosen path out (empty when cancelled). Installed by the
    // windows; without it (batch runs, tests) no file is chosen.
    using OpenFileDialog =
        std::function<QString(const QString &title, const QString &folder, const QString &filter)>;
    static void SetOpenFileDialog(OpenFileDialog dialog);

public slots:
    void addMessage(const QString &msg);
    void clearMessages();
    QScriptValue openDocument(const QString &fileName, const QString &pw = QString(),
                              const QString &title = QString());

private:
    // The full path a script may open, empty when the name leads outside
    // the document folder.
    QString percorsoConsentito(const QString &name) const;

    QScriptEngine *m_engine = nullptr;
    QScriptValue m_progress;
    QString m_scriptId;
    QString m_documentFolder;
    QHash<QString, ZelCartella *> m_opened;
};

} // namespace ScriptObjects
