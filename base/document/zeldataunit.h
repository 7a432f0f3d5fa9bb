// The base of every unit of data that a document holds: it identifies the
// unit inside its document (unit type number, name, XML name), carries its
// header and description, the flags that decide whether and how it is saved
// and shown, its links to other units of the same document, and a record
// of numbered attributes. The only kind of unit is the data table
// (ZDTabDati); the document owns its units.
#pragma once

#include "base/messages/imsgluogo.h"
#include "system/contcampo.h"

#include <QObject>
#include <QString>

class TipoNomeCampoCrea;
class ZelAction;
class ZelCartella;

// Names a unit and the view, row and column at which to show it.
class Param_ShowDataUnit
{
public:
    Param_ShowDataUnit() = default;
    Param_ShowDataUnit(quint32 unitType, qint64 view, qint64 row, qint64 column)
        : tipoDataUnit(unitType)
        , vista(view)
        , riga(row)
        , colonna(column)
    {
    }
    bool HasDefaultValues() const { return vista != -1 || riga != -1 || colonna != -1 || opzione != 0; }

    quint32 tipoDataUnit = 0;
    qint32 opzione = 0;
    qint64 vista = -1;
    qint64 riga = -1;
    qint64 colonna = -1;
    bool flag = true;
};

// A table is a place of messages (IMsgDataUnit): the message manager
// names it, its document and its columns through it.
class ZelDataUnit : public IMsgDataUnit
{
    Q_OBJECT
public:
    enum { TIPO_SYSKEY = 50, TIPO_ESTRAI = 1000, TIPO_ESEMPI = 1001 };

    ZelDataUnit(ZelCartella *document, quint32 unitType);
    ZelDataUnit(const ZelDataUnit &other);
    ~ZelDataUnit() override;

    // As a place of messages: its document, whether the document manager
    // still lists it, its header and the name of a column (empty unless it
    // is a data table with that column).
    IMsgCartella *MsgCartella() const override;
    bool MsgIsAperta() const override;
    QString MsgIntestazione() const override;
    QString MsgNomeColonna(qint32 ncd) const override;

    virtual bool CopyAllFrom(const ZelDataUnit *unit);
    virtual int GetTipoDU() const = 0;
    virtual bool IsModified() const { return m_modified; }
    virtual bool MergeDati(ZelDataUnit *unit, bool flag) { return false; }
    virtual void SetModified(bool modified);
    virtual void SysKey_SetSysKeyConValoriVariabili() {}
    virtual void SysKey_SetVaribiliConValoriSysKey() {}

    ZelCartella *GetZelCartella() const { return m_cartella; }
    ZelAction *GetZelAction() const;
    quint32 GetTipoDataUnit() const { return m_tipo; }
    // Only for a unit being read from a file, whose type is stored inside it.
    void SetTipoDataUnit(quint32 type);

    QString GetHeader() const { return m_header.isEmpty() ? m_name : m_header; }
    // The header as set, empty when the unit shows its name.
    QString GetHeaderProprio() const { return m_header; }
    void SetHeader(const QString &text);
    QString GetName() const { return m_name; }
    void SetName(const QString &text);
    void SetName(const TipoNomeCampoCrea &names);
    QString GetNameXML() const { return m_nameXml; }
    void SetNameXML(const QString &text);
    // Name and XML name exactly as a file keeps them.
    void SetNomiLetti(const QString &name, const QString &nameXml);
    QString GetDescrizione() const { return m_descrizione; }
    void SetDescrizione(const QString &text) { m_descrizione = text; }

    bool IsSaveData() const { return m_saveData; }
    void SetSaveData(bool on) { m_saveData = on; }
    bool IsSaveStructure() const { return m_saveStructure; }
    void SetSaveStructure(bool on) { m_saveStructure = on; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool on) { m_visible = on; }
    bool IsTabProtetta() const { return m_tabProtetta != 0; }
    // Set by the application type on the document tables whose users add
    // rows at their end (the grid then shows an empty line to type into);
    // clear for derived tables. Run-time only: not in the file, not copied.
    bool IsAppendRighe() const { return m_appendRighe; }
    void SetAppendRighe(bool on) { m_appendRighe = on; }
    void SetTabProtetta(bool on) { m_tabProtetta = on ? 1 : 0; }
    // Non-zero when the table's set of columns is fixed by its application
    // type: the user may not add or delete columns. Run-time only.
    qint32 GetColonneBloccate() const { return m_colonneBloccate; }
    void SetColonneBloccate(qint32 locked) { m_colonneBloccate = locked; }

    qint32 GetColonneSeguono() const { return m_colonneSeguono; }
    void SetColonneSeguono(qint32 type) { m_colonneSeguono = type; }
    qint32 GetCopiaDi() const { return m_copiaDi; }
    void SetCopiaDi(qint32 type) { m_copiaDi = type; }
    qint32 GetEsempiDi() const { return m_esempiDi; }
    void SetEsempiDi(qint32 type) { m_esempiDi = type; }
    qint32 GetOrdine() const { return m_ordine; }
    void SetOrdine(qint32 order);

    void SetAttribute(qint32 n, const QString &text) { m_attributi.CampoDatiSet(n, text); }
    QString GetAttribute(qint32 n) const;
    void ClearAttributes() { m_attributi = ContCampo(); }
    void SetAttributes(const ContCampo &attributes) { m_attributi = attributes; }
    const ContCampo &GetAttributes() const { return m_attributi; }

    QString GetDataID_CsKey1() const;
    Param_ShowDataUnit GetParam_ShowDataUnit() const;

signals:
    void NameChanged();

protected:
    // Sets only this unit's flag: the document is not told.
    void SetModifiedFlag(bool modified) { m_modified = modified; }

private:
    ZelCartella *m_cartella = nullptr;
    quint32 m_tipo = 0;
    QString m_header;
    QString m_name;
    QString m_nameXml;
    QString m_descrizione;
    bool m_saveData = false;
    bool m_saveStructure = false;
    bool m_modified = false;
    bool m_visible = false;
    qint32 m_tabProtetta = 0;
    bool m_appendRighe = false;
    qint32 m_colonneBloccate = 0;
    qint32 m_colonneSeguono = 0;
    qint32 m_copiaDi = 0;
    qint32 m_esempiDi = 0;
    qint32 m_ordine = 0;
    ContCampo m_attributi;
};
