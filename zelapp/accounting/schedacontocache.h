// SchedaContoCache: what the account cards of a book type decoded of its
// transactions, kept while a run of cards lasts (all cards of the archive)
// so that the run reads the books once; outside a run every card decodes
// afresh and keeps nothing. Runs nest.
#pragma once

#include <memory>

template <class Dati>
class SchedaContoCache
{
public:
    void InizioSerie() { ++m_serie; }
    // The end of the outermost run drops what was kept.
    void FineSerie()
    {
        if (m_serie > 0 && --m_serie == 0)
            m_dati.reset();
    }
    // What is kept, or what `crea` decodes now (kept while a run lasts).
    template <class Crea>
    std::shared_ptr<Dati> Get(Crea crea)
    {
        if (m_dati)
            return m_dati;
        std::shared_ptr<Dati> dati = crea();
        if (m_serie > 0)
            m_dati = dati;
        return dati;
    }

private:
    std::shared_ptr<Dati> m_dati;
    int m_serie = 0;
};
