// The row writers of the sections DF (receipts), NE and NR (variation notes
// issued and received), FN and SE (operations with parties abroad).
//
// They are not written yet: each reports its row as not included, writes
// no pair and counts nothing, so that the file stays well formed and the
// caller learns which operations are missing from it.
#include "zelapp/reportivaitalia/spesometro2012_inviotelematico.h"

#include "base/data/tiporiga.h"

int Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_DF(QTextStream &, TipoRiga &riga, int)
{
    return RigaNonInclusa(riga);
}

int Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_NE(QTextStream &, TipoRiga &riga, int)
{
    return RigaNonInclusa(riga);
}

int Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_NR(QTextStream &, TipoRiga &riga, int)
{
    return RigaNonInclusa(riga);
}

int Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_FN(QTextStream &, TipoRiga &riga, int)
{
    return RigaNonInclusa(riga);
}

int Spesometro2012_InvioTelematico::RecordTipoD_AggiungiRecord_SE(QTextStream &, TipoRiga &riga, int)
{
    return RigaNonInclusa(riga);
}
