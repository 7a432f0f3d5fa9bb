/*
 * Lets a combo box show texts while its page works with keys: Aggiungi builds the choice list,
 * Riempi turns it into the combo's model, and Seleziona and Chiave translate between key and row
 * through that model, so they find keys only after Riempi.
 */
#include "ui/italianvat/combochiavi.h"

#include "base/common/listacontcampo.h"
#include "base/common/zelpairmodel.h"

#include <QComboBox>

namespace ComboChiavi {

ZelPairModel *Riempi(QComboBox *combo, const ListaContCampo &list, QObject *owner)
{
    auto *model = new ZelPairModel(owner);
    combo->setModel(model);
    combo->setModelColumn(1);
    model->zelFill(list, nullptr);
    return model;
}

int Seleziona(QComboBox *combo, const QString &key, int fallback)
{
    const auto *model = qobject_cast<const ZelPairModel *>(combo->model());
    // A combo without a ZelPairModel is treated like a key not found and takes the fallback row.
    int row = model ? model->zelFindRowFromKey(key, 0) : -1;
    if (row < 0)
        row = fallback;
    combo->setCurrentIndex(row);
    return row;
}

QString Chiave(const QComboBox *combo)
{
    const auto *model = qobject_cast<const ZelPairModel *>(combo->model());
    const int row = combo->currentIndex();
    if (!model || row < 0 || row >= model->rowCount())
        return QString();
    return model->zelGetKey(row);
}

void Aggiungi(ListaContCampo &list, const QString &key, const QString &text)
{
    ContCampo record;
    record.CampoDatiSet(ListaContCampo::NcdReturnValue, key);
    record.CampoDatiSet(ListaContCampo::NcdText, text);
    list.AddContCampo(record);
}

} // namespace ComboChiavi
