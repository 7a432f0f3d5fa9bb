// The script engine of a document: evaluates the scripts users write
// (formulas, import, export and command filters) under a two-second
// watchdog, to text or to a number rounded like an amount.
//
// Every script engine of the program is a ZelScript, and each is given the
// bounds on the built-in calls (QtScriptBounds) when it is made, before any
// script runs. An engine whose bounds could not be set up runs nothing:
// Evaluate and EvaluateToNumber fail with that error, and the script
// filters refuse to start on it (HasLimiti).
//
// Evaluation runs on the GUI thread and processes the application's events
// every 500 ms, so the watchdog can fire and the program stays responsive;
// user input, closing the document among it, can therefore run while a
// script evaluates. The engine holds its document through a guarded
// pointer: when the document goes away during an evaluation, the
// evaluation is aborted and GetZelCartella() gives null from then on. The
// document manager asks IsScriptInEsecuzione() before closing a document.
#pragma once

#include <QPointer>
#include <QScriptEngine>
#include <QString>

class CArrotonda;
class ZelCartella;

// The base of the objects that run scripts on a ZelScript: functions that
// scripts call cast it back to the actual class to reach its data.
class ObjectCallingScript
{
public:
    virtual ~ObjectCallingScript();
    virtual void PerCast() {}
};

class ZelScript : public QScriptEngine
{
    Q_OBJECT
public:
    explicit ZelScript(ZelCartella *document);
    ~ZelScript() override;

    // Null when the document has been destroyed.
    ZelCartella *GetZelCartella() const { return m_cartella.data(); }
    ObjectCallingScript *GetObjectCallingScript() const { return m_objectCallingScript; }
    void SetObjectCallingScript(ObjectCallingScript *object) { m_objectCallingScript = object; }

    void AddNewObjects() {}

    // False when the bounds of the built-ins could not be set up: no
    // script may run on the engine.
    bool HasLimiti() const { return m_limiti; }

    // The time limit of Evaluate and EvaluateToNumber: two seconds unless
    // set; a negative limit starts no watchdog, for a caller that stops
    // the evaluation itself.
    void SetTimeOut(int ms) { m_timeOutMs = ms; }

    // The script's value as a number text rounded by rounding; empty for
    // zero, a value that is not a number, an error or an aborted evaluation.
    QString EvaluateToNumber(const QString &script, const CArrotonda &rounding);
    // The script's value as text; empty for an error or an aborted evaluation.
    QString Evaluate(const QString &script);
    // Why the last evaluation ended. When several causes meet (the document
    // closes in the same event round in which the time limit runs out),
    // the first to act is kept.
    enum class Fine {
        Nessuna, // no evaluation yet
        Valore, // the script gave its value
        Errore, // the script threw (GetUltimoErrore)
        LimiteDiTempo, // aborted by the two-second time limit
        DocumentoChiuso, // aborted because its document was destroyed
        Interrotta // aborted by a caller (abortEvaluation)
    };
    Fine GetFine() const { return m_fine; }

    // The error the last evaluation threw ("SyntaxError: ..."), empty when
    // it threw none; an evaluation stopped by the time limit threw none.
    QString GetUltimoErrore() const { return m_ultimoErrore; }

    // Marks evaluations made directly on the engine (a caller with its own
    // time limit) as running for its lifetime, as Evaluate does: the
    // document cannot be closed meanwhile, and its destruction aborts them.
    class Esecuzione
    {
    public:
        explicit Esecuzione(ZelScript &engine);
        ~Esecuzione();
        Esecuzione(const Esecuzione &) = delete;
        Esecuzione &operator=(const Esecuzione &) = delete;

    private:
        ZelScript &m_engine;
    };

    // True while one of this engine's evaluations runs.
    bool IsInEsecuzione() const { return m_evaluating > 0; }
    // True while a script of the document runs on any engine.
    static bool IsScriptInEsecuzione(const ZelCartella *document);

private:
    void beginEsecuzione();
    void endEsecuzione();
    // Evaluates under the watchdog; an invalid value when aborted or when
    // the script threw.
    QScriptValue evaluateGuarded(const QString &script);

    QPointer<ZelCartella> m_cartella;
    bool m_limiti = false;
    int m_timeOutMs = 2000;
    const ZelCartella *m_cartellaKey = nullptr; // identity only, never dereferenced
    ObjectCallingScript *m_objectCallingScript = nullptr;
    int m_evaluating = 0;
    QString m_ultimoErrore;
    Fine m_fine = Fine::Nessuna;
    // The cause of an abort, set by whoever aborts first.
    Fine m_arresto = Fine::Nessuna;
};
