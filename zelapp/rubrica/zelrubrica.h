// The application type of the address book and of labels (400.100 labels to
// be composed, 400.110 labels with progressive fields, 400.120 address
// book): one class serves the three, told apart by the type.
#pragma once

#include "base/cartellaappdes.h"
#include "base/zelaction.h"

class ZelRubrica : public ZelAction
{
public:
    ZelRubrica(ZelCartella *document, const OpzioniCreaCartella &options);
    ~ZelRubrica() override;

    // The type the object was created for.
    const CartellaAppDes &GetTipo() const { return m_tipo; }

private:
    CartellaAppDes m_tipo;
};
