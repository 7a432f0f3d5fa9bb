// How deep the program is in handing events over. Every event Qt hands to
// an object, whichever loop delivers it (the main loop, a progress that lets
// the pending events in, a script engine's event round, a box's own loop),
// passes the application's notify; the program's application classes count
// each delivery there for as long as its handling runs. A delivery made
// while another one is being handled runs one deeper.
//
// A document that a task holds tells by this depth what is the task's own
// work and what the handling of an event delivered meanwhile makes
// (TenutaCartella): the task runs at the depth at which it took the hold,
// and every event delivered after that, by any loop, runs deeper. One kind
// of delivery is the task's all the same: the person's input to a modal
// window that shows no document (a box of the task, a form of its script)
// or to its progress display is the person's answer to the task, and what its
// handling does, the task does; the application's door says which
// deliveries those are, by asking the window.
//
// Counted per thread: the events of another thread's loop are that thread's.
#pragma once

#include <QtGlobal>

class ConsegnaEventi
{
public:
    // One delivery, for the lifetime of its handling (the application's
    // notify); an answer to the task when the door says so.
    class Consegna
    {
    public:
        // finestra: the window the person's input went to (null for any
        // other delivery).
        explicit Consegna(bool rispostaAlCompito = false, const void *finestra = nullptr);
        ~Consegna();
        Consegna(const Consegna &) = delete;
        Consegna &operator=(const Consegna &) = delete;
    };

    // The deliveries being handled now, one inside the other: 0 outside any.
    static int Profondita();
    // The number of the delivery being handled at depth (1 .. Profondita()),
    // never the same for two deliveries of the thread: what one delivery
    // caused is told apart from what the next one causes. 0 for a depth
    // outside that range.
    static quint64 Numero(int depth);
    // The depth at which a task that took its hold at the given depth works
    // now: that depth, one deeper for each delivery right inside it that is
    // the person's answer to the task (a key typed into its box, a click on
    // its form's button), up to the first that is not, or that goes to the
    // window the task was started from (a second click on the button that
    // started it starts nothing of the task's). What runs deeper than that
    // was delivered by a loop on its own behalf.
    static int LivelloDelCompito(int depth);
};
