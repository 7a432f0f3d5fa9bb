// The stored compositions of the statements moved on to a new year, on the
// new year's document while its dates are still the old year's. Every book
// kind walks its lists the same way: each composition is loaded into one
// record, changed, stored again under its name, and the list is then
// written to the document's system keys. The statement per groups (double
// entry) and the statement with groups (income and expense books, cash
// books) share their record, and so the change of their compositions.
#pragma once

#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"

#include <QString>

class ContBase;

// The first occurrence of the old year only, case-sensitive: "2023
// compared with 2022" becomes "2024 compared with 2022". An empty old year
// changes nothing.
void NuovoAnno_SostituisciAnno(QString &text, const QString &oldYear, const QString &newYear);

// Loads every stored composition of the list into record, lets update
// change it and stores it again under its name; then stores the list. The
// record must still hold its defaults: the list's default entry is made
// from it first. Nothing happens for a list without a document.
template <typename Record, typename Update>
void NuovoAnno_AggiornaPreferiti(IPreferiti list, Record &record, Update update)
{
    ZelCartella *document = list.GetZelCartella();
    if (!document)
        return;
    list.Lista().Inizializza_ConPredefinito(document, record, list.Id());
    for (const QString &name : list.GetNomiPreferiti()) {
        if (!list.GetParametriPreferito(name, record))
            continue;
        update(record);
        list.SetParametriPreferito(name, record);
    }
    list.Salva(false);
}

// The compositions of a statement per groups or with groups: each gets its
// period reset to none specified and, in header lines 1 to 4 and the
// period's header line, the first old year replaced by the new one (no
// replacement when oldYear is empty).
void NuovoAnno_AggiornaPreferitiPerGruppi(IPreferiti list, ContBase *conta, const QString &oldYear,
                                         const QString &newYear);
