// Spesometro2012_InvioTelematico: the writer of the communication file of
// customer and supplier operations to the Italian tax agency. It gathers
// the customers' and the suppliers' lists through its own Spesometro
// object on its own options (no limit for operations with invoice) and
// records every problem it finds; the caller reads them afterwards.
#pragma once

#include "base/data/rigalist.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"
#include "zelapp/reportivaitalia/spesometro.h"

#include <QList>
#include <QString>

class ContBase;
class DatiContribuente;

class Spesometro2012_InvioTelematico
{
public:
    // Neither is owned; both must outlive the writer.
    Spesometro2012_InvioTelematico(ContBase *conta, const DatiContribuente &datiContribuente);
    virtual ~Spesometro2012_InvioTelematico();
    Spesometro2012_InvioTelematico(const Spesometro2012_InvioTelematico &) = delete;
    Spesometro2012_InvioTelematico &operator=(const Spesometro2012_InvioTelematico &) = delete;

    // "REPORTIVAITALIA_SPESOMETRO2012_INVIOTELEMATICO".
    virtual QString GetClassId() const;
    // "ReportIvaItalia - Spesometro 2012 Invio telematico".
    virtual QString GetClassName() const;

    // True when the last generation recorded an error.
    bool Errori() const { return errori; }
    // The recorded messages, in recording order.
    QList<TipoMessaggio> GetErrori() const { return listaErrori; }
    // Clears the error flag, the messages, the collected rows and the
    // thirteen counters.
    void InitValues();

    ReportIvaItalia_Parametri &GetParametri() { return parametri; }
    Spesometro &GetSpesometro() { return spesometro; }

protected:
    ContBase *conta = nullptr;
    // Built on the options below, which it only refers to.
    Spesometro spesometro;
    ReportIvaItalia_Parametri parametri;
    // Records B, C (never written), D (the module number) and E written.
    qint32 contatoreRecordB = 0;
    qint32 contatoreRecordC = 0;
    qint32 contatoreRecordD = 0;
    qint32 contatoreRecordE = 0;
    // Rows written per section; the summary counters count the rows of
    // summary documents, FE and FR the others.
    qint32 contatoreDF = 0;
    qint32 contatoreFE = 0;
    qint32 contatoreFERiepilogo = 0;
    qint32 contatoreFN = 0;
    qint32 contatoreFR = 0;
    qint32 contatoreFRRiepilogo = 0;
    qint32 contatoreNE = 0;
    qint32 contatoreNR = 0;
    qint32 contatoreSE = 0;
    bool errori = false;
    QList<TipoMessaggio> listaErrori;
    // The customers' rows, then the suppliers'.
    RigaList righe;
};
