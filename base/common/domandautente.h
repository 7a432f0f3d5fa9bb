// The one point through which the layers below the user interface ask the
// user a question. The user interface installs its message box at start-up
// (SetContinua); without one (batch commands, tests, any run without
// windows) a question never waits and takes its default answer. Tests can
// queue the answers the next questions receive.
#pragma once

#include <functional>

class TextDef;

class DomandaUtente
{
public:
    // An OK/Cancel question; `okIsDefault` names the default button. True
    // for OK.
    using Continua = std::function<bool(const TextDef &text, bool okIsDefault)>;
    static void SetContinua(Continua handler);
    static bool HasContinua();

    // Asks; the answer is a queued one first, else the installed box's, else
    // the default: OK unless the question names Cancel as its default (a
    // question whose safe answer is "no" keeps it where nobody can answer).
    static bool Continue(const TextDef &text, bool okIsDefault = true);

    // For tests: the next questions receive these answers, in order.
    static void AccodaRisposta(bool answer);
    static void VuotaRisposte();
    // How many questions were asked since the last VuotaRisposte.
    static int DomandeFatte();

private:
    DomandaUtente() = delete;
};
