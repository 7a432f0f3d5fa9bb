// The import of a text with column headers (or of an income and expense
// text) into an accounting document by kind: accounts, categories,
// transactions, exchange rates or VAT codes. The accounting window's import
// command and the script filters' runner both hand their text file here, so
// that a filter's output is imported exactly as the same text chosen by
// hand.
#pragma once

#include <QString>

class ContBase;
class ZDTabDati;

namespace ImportaTesto {

// The kinds; their numbers are those of the import tasks of script filters.
enum Tipo { Conti = 2, Categorie = 3, Movimenti = 4, Cambi = 5, CodIva = 6 };

// Imports the text file at path (or the clipboard's text) with the importer
// of the kind; an income and expense text always goes to the transactions.
// With a copy, the text is read from it while path stays the name the
// import dialog shows and keeps its options under (a filter's output is
// handed over in a temporary file; the user knows the file he chose).
// Returns the table that received the rows, with its row count before the
// import in before; null (and nothing imported) for an unknown kind or a
// book without that table. The importers post their own messages.
ZDTabDati *Esegui(ContBase *conta, int tipo, bool entrateUscite, const QString &path, bool clipboard, bool utf8,
                  qint64 *before = nullptr, const QString &copia = QString());

} // namespace ImportaTesto
