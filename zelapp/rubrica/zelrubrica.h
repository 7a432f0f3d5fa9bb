// The application type of the address book and of labels (400.100 labels to
// be composed, 400.110 labels with progressive fields, 400.120 address
// book): one class serves the three, told apart by the type.
//
// The document holds one table, number 100. A new address book gets the
// table with the address columns it is edited with most (names, company,
// address, contact, birth date and credit limit); a document read from a
// file is complete when it has its table.
#pragma once

#include "base/document/cartellaappdes.h"
#include "base/document/zelaction.h"

class ZelRubrica : public ZelAction
{
public:
    enum { TABELLA = 100 };

    ZelRubrica(ZelCartella *document, const OpzioniCreaCartella &options);
    ~ZelRubrica() override;

    // The type the object was created for.
    const CartellaAppDes &GetTipo() const { return m_tipo; }

    bool CreateAllDataUnits() override;
    bool VerifyLettoTuttoDaFile() override;

private:
    CartellaAppDes m_tipo;
};
