/*
 * Keeps a per-thread stack of deliveries: constructing a Consegna pushes an entry and destroying
 * it pops the last one, so the objects must end in reverse order, as scoped locals do.
 */
#include "base/common/consegnaeventi.h"

#include <vector>

namespace {

struct Voce
{
    quint64 numero;
    bool rispostaAlCompito;
    const void *finestra;
};

// The deliveries being handled, outermost first, and the count of
// deliveries ever made on the thread.
thread_local std::vector<Voce> t_consegne;
thread_local quint64 t_contate = 0;

} // namespace

ConsegnaEventi::Consegna::Consegna(bool rispostaAlCompito, const void *finestra)
{
    t_consegne.push_back({++t_contate, rispostaAlCompito, finestra});
}

ConsegnaEventi::Consegna::~Consegna()
{
    t_consegne.pop_back();
}

int ConsegnaEventi::Profondita()
{
    return int(t_consegne.size());
}

quint64 ConsegnaEventi::Numero(int depth)
{
    if (depth < 1 || depth > int(t_consegne.size()))
        return 0;
    return t_consegne[std::size_t(depth - 1)].numero;
}

int ConsegnaEventi::LivelloDelCompito(int depth)
{
    const int deepest = int(t_consegne.size());
    int level = qMax(depth, 0);
    const void *started = level >= 1 && level <= deepest ? t_consegne[std::size_t(level - 1)].finestra : nullptr;
    // Index level is the delivery one deeper than level. With windows A, B, none and answers no,
    // yes, no, depth 1 gives 2: the answer to B counts, the third delivery ends the climb.
    while (level < deepest && t_consegne[std::size_t(level)].rispostaAlCompito
           && (!started || t_consegne[std::size_t(level)].finestra != started))
        ++level;
    return level;
}
