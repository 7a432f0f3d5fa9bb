// A bank statement opened as a new income-expense document: the reader that
// the document manager calls for a file that is no document.
#pragma once

#include <QString>

class ZelCartella;

// Reads the file as an ISO 20022 camt statement, else as MT940, into the
// fresh income-expense document: its movements posted without dialog, the
// owner and account as headings 1 and 2, the statement's currency as base
// currency, the opening balance (else closing less movements) on the cash
// account, recalculated, the own-account columns hidden in view 1. False
// when the file is neither, or the document is not income-expense.
bool ApriEstrattoComeCartella(ZelCartella *document, const QString &path);
