#include "zelapp/reportivaitalia/spesometro2012_inviotelematico.h"

Spesometro2012_InvioTelematico::Spesometro2012_InvioTelematico(ContBase *conta,
                                                               const DatiContribuente &datiContribuente)
    : conta(conta)
    , spesometro(conta, datiContribuente, parametri)
{
    // The file lists every operation with invoice, whatever its amount.
    parametri.limiteImportoConFattura.SetToZero();
}

Spesometro2012_InvioTelematico::~Spesometro2012_InvioTelematico() = default;

QString Spesometro2012_InvioTelematico::GetClassId() const
{
    return QStringLiteral("REPORTIVAITALIA_SPESOMETRO2012_INVIOTELEMATICO");
}

QString Spesometro2012_InvioTelematico::GetClassName() const
{
    return QStringLiteral("ReportIvaItalia - Spesometro 2012 Invio telematico");
}

void Spesometro2012_InvioTelematico::InitValues()
{
    errori = false;
    listaErrori.clear();
    righe.clear();
    contatoreRecordB = contatoreRecordC = contatoreRecordD = contatoreRecordE = 0;
    contatoreDF = contatoreFE = contatoreFERiepilogo = contatoreFN = contatoreFR = 0;
    contatoreFRRiepilogo = contatoreNE = contatoreNR = contatoreSE = 0;
}
