// A small document with one table and an application type that records
// every hook call and can refuse on demand, shared by the table suites.
#pragma once

#include "base/document/cartellaappdes.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"

#include <QStringList>

// Gives table tests a document with one four-column table and an action whose hooks log their
// calls and answer as the test has set. The fixture's constructor attaches the action to the
// document first, then adds the table, its columns and the key column. A test fills rows, sets the
// refusal or cleaning members, changes the table, and then compares the log and the cell texts.
// The log is never cleared here, so entries from earlier steps stay in it until the test removes
// them.
class RecordingAction : public ZelAction
{
public:
    RecordingAction(ZelCartella *document, const OpzioniCreaCartella &options)
        : ZelAction(document, options)
    {
    }

    QStringList log;
    bool refuseBefore = false;
    bool refuseAfter = false;
    bool refuseVerify = false;
    bool refuseMerge = false;
    // A value equal to this text is replaced by cleanTo in the clean hook; while it is empty,
    // nothing is replaced.
    QString cleanFrom;
    QString cleanTo;

    bool ChangeNotifyCampoBefore(qint32, qint64 row, qint32 column) override
    {
        // Logged before the answer is given, so a refused change leaves its entry too: row 2,
        // column 10 gives "before 2 10".
        log << QStringLiteral("before %1 %2").arg(row).arg(column);
        return !refuseBefore;
    }
    bool ChangeNotifyCampoAfter(qint32, qint64 row, qint32 column) override
    {
        log << QStringLiteral("after %1 %2").arg(row).arg(column);
        return !refuseAfter;
    }
    bool ChangeNotifyRigaBefore(qint32, qint64 row, qint32 column) override
    {
        // The row hooks have no refusal switch: they log and accept.
        log << QStringLiteral("rowbefore %1 %2").arg(row).arg(column);
        return true;
    }
    bool ChangeNotifyRigaAfter(qint32, qint64 row, qint32 column) override
    {
        log << QStringLiteral("rowafter %1 %2").arg(row).arg(column);
        return true;
    }
    void ChangeNotifyTestValore_Pulisci(qint32, qint32 column, QString &value) override
    {
        // The entry holds the value as it came in: with cleanFrom "a" and cleanTo "b", column 10
        // logs "clean 10 a" and the caller gets "b".
        log << QStringLiteral("clean %1 %2").arg(column).arg(value);
        if (!cleanFrom.isEmpty() && value == cleanFrom)
            value = cleanTo;
    }
    bool ChangeNotifyTestValore_Verifica(qint32, qint32 column, QString &value) override
    {
        log << QStringLiteral("verify %1 %2").arg(column).arg(value);
        return !refuseVerify;
    }
    // Merges add nothing to the log; a test can only steer the answer through refuseMerge.
    bool MergeDatiAddRiga(ZDTabDati &, TipoRiga &) override { return !refuseMerge; }
};

struct TabDatiFixture
{
    enum { NCD_CONTO = 10, NCD_DESCR = 11, NCD_IMPORTO = 12, NCD_DATA = 13 };

    TabDatiFixture()
        : doc(OpzioniCreaCartella())
    {
        action = new RecordingAction(&doc, OpzioniCreaCartella());
        doc.SetZelAction(action);
        table = new ZDTabDati(&doc, 100);
        table->SetNameXML(QStringLiteral("Accounts"));
        table->SetHeader(QStringLiteral("Accounts"));
        table->SetSaveData(true);
        doc.AddZelDataUnit(table);
        // The columns are collected in this list and reach the table through ColonnaListSet below.
        ColonnaList fields = table->GetColonnaList();
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Account"), NCD_CONTO, TipoDefCampo(TVC_Testo), 100), -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Description"), NCD_DESCR, TipoDefCampo(TVC_Testo), 100),
                               -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Amount"), NCD_IMPORTO, TipoDefCampo(TVC_Importo), 100),
                               -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Date"), NCD_DATA, TipoDefCampo(TVC_Data), 100), -1);
        table->VisteList().ColonnaListSet(fields);
        table->NrCampoChiaveSet(NCD_CONTO);
    }

    // Rows with the given key texts, set straight into the row list.
    void fill(const QStringList &keys)
    {
        // Only the key field is set, so description, amount and date stay unset; the keys "A", "B"
        // add two rows in that order, and repeated keys are not filtered out.
        for (const QString &key : keys) {
            TipoRiga row;
            row.CampoDatiSet(NCD_CONTO, key);
            table->GetRigaList()->AddRiga(row, true);
        }
        // Runs once after the loop, so an empty key list marks the table modified as well.
        table->SetModified(true);
    }

    QString cell(qint64 row, qint32 ncd) const
    {
        // Starts empty, and only this text is returned, not whether the read succeeded.
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }

    ZelCartella doc;
    RecordingAction *action = nullptr;
    ZDTabDati *table = nullptr;
};
