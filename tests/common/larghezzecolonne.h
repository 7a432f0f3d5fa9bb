// The column widths a person sees in a document: for every table, every
// view and every column, a line "table view field units pixels", and the
// same for each table's column definitions (view "def"). Two documents show
// the same widths when their lists are equal.
#pragma once

#include "common/avviodocumenti.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"

#include <QStringList>

inline QStringList larghezzeColonne(ZelCartella *doc)
{
    QStringList lines;
    auto add = [&lines](const ZDTabDati *table, const QString &view, const ColonnaList &columns) {
        for (int c = 0; c < columns.count(); ++c)
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(table->GetTipoDataUnit())
                         .arg(view)
                         .arg(columns.at(c).nrCampoDati)
                         .arg(columns.at(c).largUnit)
                         .arg(columns.at(c).largPx)
                         .arg(columns.at(c).visibile ? "shown" : "hidden");
    };
    for (int i = 0; doc && i < doc->GetZelDataUnitCount(); ++i) {
        const auto *table = qobject_cast<const ZDTabDati *>(doc->GetZelDataUnitAt(i));
        if (!table)
            continue;
        const TipoVisteList &views = table->GetVisteList();
        lines << QStringLiteral("%1 shows %2").arg(table->GetTipoDataUnit()).arg(views.ColonnaListGet(0).nrVista);
        add(table, QStringLiteral("def"), views.GetDefinizioneColonne());
        for (const ColonnaList &view : views.viste)
            add(table, QString::number(view.nrVista), view);
    }
    return lines;
}

// The widths of the document read from the file at path, and those of the
// document read again after it was saved as savedPath; both empty when a
// step fails.
struct LarghezzePrimaDopo
{
    QStringList prima;
    QStringList dopo;
};
inline LarghezzePrimaDopo larghezzePrimaEDopoSalvataggio(AvvioDocumenti &avvio, const QString &path,
                                                       const QString &savedPath)
{
    LarghezzePrimaDopo result;
    ZelCartella *doc = avvio.apri(path);
    if (!doc)
        return result;
    const QStringList prima = larghezzeColonne(doc);
    const bool saved = doc->SalvaInFile(savedPath, false, false);
    avvio.rilascia(doc);
    ZelCartella *again = saved ? avvio.apri(savedPath) : nullptr;
    if (!again)
        return result;
    result.prima = prima;
    result.dopo = larghezzeColonne(again);
    return result;
}
