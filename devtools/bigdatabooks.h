#pragma once
// The books of the two user-interface suites that drive the live windows,
// written by the program's own code: the large double-entry book of the
// timing suite (TestBigData) with its opening-balance text, and the small
// book of the typing suite (TestZelLineEdit).
//
// The large book is computed from the row index alone, so a size always
// gives the same book: a chart of four classes of 300 accounts each
// (ids class * 100000 + k * 100, so "330000" is the last expense account),
// ten accounts to a group, three cost centres, openings on the balance
// sheet that sum to zero, and two-account transactions over 2013 whose
// descriptions hold the document number "P-<50000 + index>" as a word
// (index 1128 gives the "P-51128" the find looks for) and are each
// different, so that the description lists are longer than any limit.

#include <QtCore/QString>

namespace BigDataBooks {

// Transactions of the book in CI and of the book of the project's scale.
constexpr qint64 TransazioniCI = 10000;
constexpr qint64 TransazioniCompleto = 100000;

// The names the suites read below the test data folder.
QString NomeLibro();          // "unittest/test_bigdata_velmoritum.qv3", the CI book
QString NomeLibroCompleto();  // "unittest/test_bigdata_velmoritum_full.qv3"
QString NomeAperture();       // "unittest/test_bigdata_velmoritum_aperture.txt"
QString NomeLibroLineEdit();  // "uitest/test_zel_line_edit.qv3"

// Writes the large book with that many transactions, fully recalculated;
// false with the reason when it could not be made or written.
bool ScriviLibro(const QString &path, qint64 transactions, QString *error);
// Writes the opening balances of the large book's balance-sheet accounts
// (other amounts than the book's) and its cost centres as UTF-8 text with
// the column headers "Account", "Description", "Opening".
bool ScriviAperture(const QString &path, QString *error);
// Writes the typing suite's book: a few accounts and `rows` transactions,
// the Transactions table's cursor on its first row.
bool ScriviLibroLineEdit(const QString &path, int rows, QString *error);

} // namespace BigDataBooks
