// The base of the logic of every application type. Each open document owns
// exactly one ZelAction, chosen by its application group and sub-type. The
// document, its tables, its windows and the batch runner hold no
// application logic: at fixed moments they call these hooks, and the base
// class answers each with a neutral default, so an application type only
// replaces what it needs.
#pragma once

#include <QObject>
#include <QString>

class CmdExecute_param;
class OpzioniCreaCartella;
class RigaList;
class TipoRiga;
class ZDTabDati;
class ZelCartella;

class ZelAction : public QObject
{
public:
    ZelAction(ZelCartella *document, const OpzioniCreaCartella &options);
    ~ZelAction() override;

    ZelCartella *GetZelCartella() const { return m_cartella; }

    // Virtual hooks in their fixed order.
    virtual void AggiungiNuoveFunzionalita() {}
    virtual bool AggiungiNuoveFunzionalita_EnableCmd() { return false; }
    virtual void CompletaRigaList(qint32 table, RigaList &rows);
    virtual void CompletaRiga(qint32 table, TipoRiga &row) {}
    virtual void CopiaDatiBase(ZelCartella *source, int flags) {}
    virtual bool CreateAllDataUnits() { return false; }
    virtual void ChangeNotifyAfterCommand(bool flag) {}
    // False from the after-hook makes the write report failure (the value
    // stays written); false from the before-hook refuses the write.
    virtual bool ChangeNotifyCampoAfter(qint32 table, qint64 row, qint32 column) { return true; }
    virtual bool ChangeNotifyCampoBefore(qint32 table, qint64 row, qint32 column) { return true; }
    virtual void ChangeNotifyListaFattureAperte(bool flag, qint32 table, qint64 row, qint32 column) {}
    virtual bool ChangeNotifyRigaBefore(qint32 table, qint64 row, qint32 column);
    virtual bool ChangeNotifyRigaAfter(qint32 table, qint64 row, qint32 column);
    virtual void ChangeNotifyTestValore_Pulisci(qint32 table, qint32 column, QString &value) {}
    virtual bool ChangeNotifyTestValore_Verifica(qint32 table, qint32 column, QString &value) { return true; }
    virtual void CmdExecute(CmdExecute_param &param) {}
    virtual bool CancellaDati(bool a, bool b, bool c) { return true; }
    virtual bool EseguiMacroEnabled(QString &text, qint32 table, qint64 row, qint32 column) { return false; }
    virtual void GetOpzioniCreazione(OpzioniCreaCartella &options) const {}
    virtual qint32 GetTipoContenutoCampoDati(qint32 table, qint32 column) { return 0; }
    virtual bool HasSmartFill(qint32 table, qint64 row, qint32 column) { return false; }
    virtual bool IsCampoConParti(qint32 table, qint32 column) { return false; }
    virtual void InsertSmartFillText(qint32 table, qint64 row, qint32 column, QString &cellText, uint &cursor,
                                     const QString &chosen);
    virtual bool IsTextSeparatorChar(qint32 table, qint64 row, qint32 column, QChar c) { return false; }
    virtual bool IsSmartFillSeparatorMinus() { return false; }
    // The index text of a row (field 1); the base builds it for the
    // file-information table only.
    virtual bool IndexGet(ZDTabDati *table, TipoRiga &row, const QString &key, QString &index);
    virtual bool MergeDatiAddRiga(ZDTabDati &table, TipoRiga &row) { return true; }
    virtual bool MergeDatiNotifyEndMerge(ZelCartella *source) { return true; }
    virtual void BilReport1() {}
    virtual void BilReportSezioniDoppia() {}
    virtual ZDTabDati *GiornaleCalcola(bool flag) { return nullptr; }
    virtual bool Importa_ScegliFile() { return false; }
    virtual void RicalcolaSemplice() {}
    virtual void RicalcolaTutto() {}
    virtual bool SchedaContoVisualizza(QString account, qint64 flags) { return false; }
    virtual bool Rinomina_IsAvailable(qint32 table, qint64 row, qint32 column) { return false; }
    virtual bool Rinomina(qint32 table, qint64 row, qint32 column, const QString &newValue) { return false; }
    virtual void SetAttributeIfVersionProtetto() {}
    virtual void SetRoundingType(qint32 roundingType);
    virtual void SysKey_SetVaribiliConValoriSysKey() {}
    virtual void SysKey_SetSysKeyConValoriVariabili() {}
    virtual bool VerifyCompatibility(bool flag) { return true; }
    virtual bool VerifyLettoTuttoDaFile() { return false; }
    virtual void VerifyLettoTutto_AggiornaValori() {}

    // The memorized-rows table (type 1001) shows the example rows of the
    // given table again after that table's columns or data were merged.
    void ChangeNotifyWindowBaseEsempi(qint32 table);

protected:
    ZelCartella *m_cartella = nullptr;
};
