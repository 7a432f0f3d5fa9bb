#include "base/common/consegnaeventi.h"

#include <vector>

namespace {

struct Voce
{
    quint64 numero;
    bool rispostaAlCompito;
};

// The deliveries being handled, outermost first, and the count of
// deliveries ever made on the thread.
thread_local std::vector<Voce> t_consegne;
thread_local quint64 t_contate = 0;

} // namespace

ConsegnaEventi::Consegna::Consegna(bool rispostaAlCompito)
{
    t_consegne.push_back({++t_contate, rispostaAlCompito});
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
    while (level < deepest && t_consegne[std::size_t(level)].rispostaAlCompito)
        ++level;
    return level;
}
