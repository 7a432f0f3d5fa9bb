// IImportaEstratto: the reader that turns a bank statement file (ISO 20022
// camt, SWIFT MT940) into the transactions of a new income-expense document.
// The importers live with the accounting types, above the document manager;
// the accounting layer installs the reader at start-up. Without one, a file
// that is no document is simply refused.
#pragma once

#include <QString>

class ZelCartella;

class IImportaEstratto
{
public:
    // Reads the statement into the fresh document (its tables made, no rows)
    // and posts its movements; false, the document left to be discarded,
    // when the file is no statement.
    using Lettore = bool (*)(ZelCartella *document, const QString &path);

    static void SetLettore(Lettore reader) { s_lettore = reader; }
    static bool Installato() { return s_lettore != nullptr; }
    static bool Leggi(ZelCartella *document, const QString &path)
    {
        return s_lettore && document && s_lettore(document, path);
    }

private:
    static inline Lettore s_lettore = nullptr;
};
