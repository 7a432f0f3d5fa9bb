// The options of an export of a table or of a whole document. For now only
// the export type named by a word on the command line; the options
// themselves arrive with the export converters.
#pragma once

#include <QString>

class ConvertTo_Parametri
{
public:
    enum TipoConversione { Nessuna = 0, Html = 1, Xml = 2, Excel = 3, Pdf = 5 };

    // "html" 1, "xml" 2, "excel" 3, "pdf" 5; any other word 0. The word is
    // compared exactly.
    static int GetTipoDaStringa(const QString &word);

private:
    ConvertTo_Parametri() = delete;
};
