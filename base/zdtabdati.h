// The data table of a document: a data unit that holds its view list (its
// column definitions and views), its rows and its example rows (two row
// lists). Every cell change from users, imports, scripts and application
// types goes through the table.
#pragma once

#include "base/rigalist.h"
#include "base/tipovistelist.h"
#include "base/zeldataunit.h"

class ZDTabDati : public ZelDataUnit
{
    Q_OBJECT
public:
    ZDTabDati(ZelCartella *document, quint32 unitType);
    ZDTabDati(const ZDTabDati &other);
    ~ZDTabDati() override;

    int GetTipoDU() const override { return 1; }
    bool CopyAllFrom(const ZelDataUnit *unit) override;

    const TipoVisteList &GetVisteList() const { return m_viste; }
    void SetVisteList(const TipoVisteList &viste) { m_viste = viste; }
    // The value type of the column with that field number; false when the
    // table has no such column.
    bool NcdGetDefCampo(qint32 ncd, TipoDefCampo &defCampo) const;

    RigaList *GetRigaList() { return &m_righe; }
    const RigaList *GetRigaList() const { return &m_righe; }
    RigaList *GetRigaListEsempi() { return &m_esempi; }
    const RigaList *GetRigaListEsempi() const { return &m_esempi; }

private:
    TipoVisteList m_viste;
    RigaList m_righe;
    RigaList m_esempi;
};
