// The one point through which the layers below the user interface ask the
// user a question. The user interface installs its message box at start-up
// (SetContinua); without one (batch commands, tests, any run without
// windows) a question never waits and takes its default answer. Tests can
// queue the answers the next questions receive.
#pragma once

#include <QString>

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

    // A question answered with one of several buttons (the values are those
    // of QMessageBox::StandardButton, which this layer cannot include).
    enum Bottone {
        NoButton = 0x00000000,
        Ok = 0x00000400,
        Save = 0x00000800,
        Yes = 0x00004000,
        No = 0x00010000,
        Close = 0x00200000,
        Cancel = 0x00400000,
        Discard = 0x00800000,
        Help = 0x01000000
    };
    using Domanda = std::function<int(const QString &text, int buttons, int defaultButton)>;
    static void SetDomanda(Domanda handler);
    static bool HasDomanda();
    // Asks; the answer is a queued one first, else the installed box's, else
    // the default button.
    static int Chiedi(const QString &text, int buttons, int defaultButton);

    // For tests: the next questions receive these answers, in order.
    static void AccodaRisposta(bool answer);
    // The next button questions receive these buttons, in order.
    static void AccodaBottone(int button);
    static void VuotaRisposte();
    // How many questions (of both kinds) were asked since the last
    // VuotaRisposte, which also empties the queue of buttons.
    static int DomandeFatte();

private:
    DomandaUtente() = delete;
};
