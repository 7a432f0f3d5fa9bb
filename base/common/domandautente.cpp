/*
 * Yes/no questions and button questions follow the same path: count the question, take the oldest
 * queued answer, else call the installed handler, else return the default. The two kinds have
 * separate queues and handlers but share one counter, all held in a single process-wide state.
 */
#include "base/common/domandautente.h"

#include <QList>

namespace {

struct State
{
    DomandaUtente::Continua continua;
    DomandaUtente::Domanda domanda;
    QList<bool> queued;
    QList<int> queuedButtons;
    int asked = 0;
};

State &state()
{
    // Built on first use, so a handler can be installed even while other static data is still
    // being initialised.
    static State s;
    return s;
}

} // namespace

void DomandaUtente::SetContinua(Continua handler)
{
    // An empty handler uninstalls the current one, and questions fall back to their default.
    state().continua = std::move(handler);
}

bool DomandaUtente::HasContinua()
{
    return bool(state().continua);
}

bool DomandaUtente::Continue(const TextDef &text, bool okIsDefault)
{
    State &s = state();
    // Counted before an answer is chosen, so queued and default answers count too.
    ++s.asked;
    if (!s.queued.isEmpty())
        return s.queued.takeFirst();
    if (s.continua)
        return s.continua(text, okIsDefault);
    return okIsDefault;
}

void DomandaUtente::SetDomanda(Domanda handler)
{
    state().domanda = std::move(handler);
}

bool DomandaUtente::HasDomanda()
{
    return bool(state().domanda);
}

int DomandaUtente::Chiedi(const QString &text, int buttons, int defaultButton)
{
    State &s = state();
    ++s.asked;
    if (!s.queuedButtons.isEmpty())
        return s.queuedButtons.takeFirst();
    if (s.domanda)
        return s.domanda(text, buttons, defaultButton);
    return defaultButton;
}

void DomandaUtente::AccodaBottone(int button)
{
    state().queuedButtons.append(button);
}

void DomandaUtente::AccodaRisposta(bool answer)
{
    state().queued.append(answer);
}

void DomandaUtente::VuotaRisposte()
{
    // The installed handlers stay in place; only the queues and the counter are reset.
    state().queued.clear();
    state().queuedButtons.clear();
    state().asked = 0;
}

int DomandaUtente::DomandeFatte()
{
    return state().asked;
}
