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
    // Code and translated description of the twelve sections.
    static QList<QPair<QString, QString>> SezioniDoppia();
    // Adds each section whose code starts with the search text, case
    // ignored (every section for an empty text), as (code, description).
    static void GetSmartFills_Sezione(const QString &search, ZelPairModel &model);
};
