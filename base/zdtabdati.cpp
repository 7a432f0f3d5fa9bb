/*
 * Keeps a table's views, rows and example rows together, so that construction and copying treat
 * them as one on top of the base data unit. The two row lists are of the same class and are told
 * apart by the list type set at construction.
 */
#include "base/zdtabdati.h"

ZDTabDati::ZDTabDati(ZelCartella *document, quint32 unitType)
    : ZelDataUnit(document, unitType)
{
    SetTabProtetta(false);
    // The field list, numbered 1 and without columns, is also the first view.
    ColonnaList campi;
    campi.nrVista = 1;
    m_viste.ColonnaListSet(campi);
    m_righe.SetTipoLista(RigaList::ListaRighe);
    m_esempi.SetTipoLista(RigaList::ListaEsempi);
}

ZDTabDati::ZDTabDati(const ZDTabDati &other)
    : ZelDataUnit(other)
    , m_viste(other.m_viste)
    , m_righe(other.m_righe)
    , m_esempi(other.m_esempi)
{
    SetTabProtetta(other.IsTabProtetta());
}

ZDTabDati::~ZDTabDati() = default;

bool ZDTabDati::CopyAllFrom(const ZelDataUnit *unit)
{
    if (!unit)
        return false;
    ZelDataUnit::CopyAllFrom(unit);
    // A source that is not a table still gives true, but only its base part is copied.
    if (auto *table = qobject_cast<const ZDTabDati *>(unit)) {
        m_viste = table->m_viste;
        m_righe = table->m_righe;
        m_esempi = table->m_esempi;
        SetTabProtetta(table->IsTabProtetta());
    }
    return true;
}

bool ZDTabDati::NcdGetDefCampo(qint32 ncd, TipoDefCampo &defCampo) const
{
    return m_viste.GetDefinizioneColonne().NcdGetDefCampo(ncd, defCampo);
}
