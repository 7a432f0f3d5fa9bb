#include "base/document/convertto_parametri.h"

int ConvertTo_Parametri::GetTipoDaStringa(const QString &word)
{
    if (word == QLatin1String("html"))
        return Html;
    if (word == QLatin1String("xml"))
        return Xml;
    if (word == QLatin1String("excel"))
        return Excel;
    if (word == QLatin1String("pdf"))
        return Pdf;
    return Nessuna;
}
