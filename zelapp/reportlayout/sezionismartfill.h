// The report sections a row of a double-entry chart (or of an accounting
// report definition) can name in its Section column, in the order people
// choose them: headings, the four classes, the four "shown like" classes,
// notes and hidden. The smart fill of every Section column offers them.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class ZelPairModel;

class SezioniSmartFill
{
public:
    // One section: its kind (ParametriReport::TipoSezione, or 7 to 14 for
    // the four classes and the four "shown like" classes of double-entry
    // row options), its code and its description translated at the call.
    struct Sezione
    {
        int tipo;
        QString codice;
        QString descrizione;
    };
    // The twelve sections in pick-list order: the one list that both the
    // smart fill and the row options' pick list are made from.
    static QList<Sezione> Sezioni();
    // Code and translated description of the twelve sections.
    static QList<QPair<QString, QString>> SezioniDoppia();
    // Adds each section whose code starts with the search text, case
    // ignored (every section for an empty text), as (code, description).
    static void GetSmartFills_Sezione(const QString &search, ZelPairModel &model);
};
