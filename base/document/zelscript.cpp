#include "base/document/zelscript.h"

#include "base/document/zelcartella.h"
#include "qtrelated/qtscriptbounds.h"
#include "qtrelated/qtscripttimeout.h"
#include "system/cdecimal.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// The number of evaluations running per document, on every engine.
QHash<const ZelCartella *, int> &runningByDocument()
{
    static QHash<const ZelCartella *, int> running;
    return running;
}

} // namespace

ObjectCallingScript::~ObjectCallingScript() = default;

ZelScript::ZelScript(ZelCartella *document)
    : QScriptEngine(nullptr)
    , m_cartella(document)
    , m_cartellaKey(document)
{
    // Before anything else can run a script on the engine: a built-in call
    // runs to its end whatever the time limit, and the bounds refuse those
    // whose cost the script's own work does not bound.
    m_limiti = QtScriptBounds::Installa(*this);
    if (document) {
        // The document may be closed from an event processed during an
        // evaluation: stop the script rather than let it reach a dead document.
        connect(document, &QObject::destroyed, this, [this]() {
            if (m_evaluating > 0) {
                if (m_arresto == Fine::Nessuna)
                    m_arresto = Fine::DocumentoChiuso;
                abortEvaluation(QScriptValue());
            }
        });
    }
}

ZelScript::~ZelScript() = default;

bool ZelScript::IsScriptInEsecuzione(const ZelCartella *document)
{
    return document && runningByDocument().value(document) > 0;
}

QScriptValue ZelScript::evaluateGuarded(const QString &script)
{
    if (!m_limiti) {
        m_ultimoErrore = QCoreApplication::translate(QtScriptBounds::kContestoTesti, QtScriptBounds::kTestoSenzaLimiti);
        m_fine = Fine::Errore;
        return QScriptValue();
    }
    InterrompiScriptEngine watchdog(*this, m_timeOutMs);
    connect(&watchdog, &InterrompiScriptEngine::evaluazioneInterrotta, this, [this]() {
        if (m_arresto == Fine::Nessuna)
            m_arresto = Fine::LimiteDiTempo;
    });
    beginEsecuzione();
    m_ultimoErrore.clear();
    const Fine outerArresto = m_arresto;
    m_arresto = Fine::Nessuna;
    QScriptValue result = QtScriptBounds::Valuta(*this, script);
    // A script that throws anything, not only an Error object, has failed.
    if (hasUncaughtException()) {
        m_ultimoErrore = uncaughtException().toString();
        clearExceptions();
        result = QScriptValue();
        m_fine = Fine::Errore;
    } else if (result.isValid()) {
        m_fine = Fine::Valore;
    } else {
        // Only an abort ends an evaluation without a value.
        m_fine = m_arresto == Fine::Nessuna ? Fine::Interrotta : m_arresto;
    }
    m_arresto = outerArresto;
    endEsecuzione();
    return result;
}

void ZelScript::beginEsecuzione()
{
    ++m_evaluating;
    if (m_cartellaKey)
        ++runningByDocument()[m_cartellaKey];
}

void ZelScript::endEsecuzione()
{
    QHash<const ZelCartella *, int> &running = runningByDocument();
    if (m_cartellaKey && --running[m_cartellaKey] <= 0)
        running.remove(m_cartellaKey);
    --m_evaluating;
}

ZelScript::Esecuzione::Esecuzione(ZelScript &engine)
    : m_engine(engine)
{
    m_engine.beginEsecuzione();
}

ZelScript::Esecuzione::~Esecuzione()
{
    m_engine.endEsecuzione();
}

QString ZelScript::EvaluateToNumber(const QString &script, const CArrotonda &rounding)
{
    const QScriptValue result = evaluateGuarded(script);
    if (!result.isValid())
        return QString();
    return CDecimal(result.toString()).GetAsQString(rounding, false);
}

QString ZelScript::Evaluate(const QString &script)
{
    const QScriptValue result = evaluateGuarded(script);
    if (!result.isValid() || result.isError())
        return QString();
    return result.toString();
}
