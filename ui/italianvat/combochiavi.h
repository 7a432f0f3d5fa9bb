// The key/value combo boxes of the Italian VAT pages: each run of a page's
// refill gives its combo a new pair model (owned by the page) filled from a
// choice list, shows the texts and selects an entry by its stored key.
#pragma once

#include <QString>

class ListaContCampo;
class QComboBox;
class QObject;
class ZelPairModel;

namespace ComboChiavi {

// A new model owned by owner, set on the combo (column 1 shown) and filled
// from the list (key field 1, text field 3).
ZelPairModel *Riempi(QComboBox *combo, const ListaContCampo &list, QObject *owner);
// Makes the entry of the key (exact match) current; with none, the entry
// of row fallback (-1: no entry current). The row made current.
int Seleziona(QComboBox *combo, const QString &key, int fallback);
// The key of the current entry; empty when none is current.
QString Chiave(const QComboBox *combo);
// One entry of a choice list: key in field 1, text in field 3.
void Aggiungi(ListaContCampo &list, const QString &key, const QString &text);

} // namespace ComboChiavi
