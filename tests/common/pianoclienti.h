// The small chart of the customer and supplier dialog tests, in memory:
// customers in group 10 (1100 directly, 1110 through group 11), a bank in
// group 100 and a supplier in group 20. libro() needs the application
// types registered (avviaTestConta()).
#pragma once

#include <QComboBox>
#include <QStringList>

#include <memory>

#include "common/libriesempio.h"

namespace PianoClienti {

enum { NCD_GRUPPO = 1010, NCD_CONTO = 1011, NCD_DES = 1012, NCD_GR = 1014 };

inline TipoRiga conto(const char *id, const char *des, const char *gr)
{
    return rigaConta({{NCD_CONTO, id}, {NCD_DES, des}, {NCD_GR, gr}});
}

inline TipoRiga gruppo(const char *id, const char *des, const char *gr)
{
    return rigaConta({{NCD_GRUPPO, id}, {NCD_DES, des}, {NCD_GR, gr}});
}

inline std::unique_ptr<LibroConta> libro()
{
    return std::make_unique<LibroConta>(LibriEsempio("100.100").decimali(2, 2).conti(
        {conto("1000", "Bank", "100"), conto("1100", "Keller AG", "10"), conto("1110", "Muster GmbH", "11"),
         gruppo("11", "Abroad", "10"), gruppo("10", "Customers", "1"), gruppo("100", "Liquidity", "1"),
         conto("2000", "Rossi", "20"), gruppo("20", "Suppliers", "2"), gruppo("1", "Assets", ""),
         gruppo("2", "Liabilities", "")}));
}

// The keys (column 0) of the entries a combo box offers.
inline QStringList chiavi(const QComboBox *combo)
{
    QStringList keys;
    for (int i = 0; i < combo->count(); ++i)
        keys << combo->model()->index(i, 0).data().toString();
    return keys;
}

} // namespace PianoClienti
