// One open document: a set of books kept in one file. It owns its data
// units (tables), its undo history, its base data, its attribute record,
// its system-key table (the table of unit type 50 whose rows keep the
// document's properties and saved settings) and its application-type
// object (ZelAction), which turns the generic document into a set of books
// of a given kind.
#pragma once

#include "base/cartellaappdes.h"
#include "base/storiaundo.h"
#include "system/contcampo.h"
#include "system/tipofileparsec.h"

#include <QList>
#include <QObject>
#include <QString>

class TipoVisteList;
class ZDTabDati;
class ZelAction;
class ZelDataUnit;

class ZelCartella : public QObject
{
    Q_OBJECT
public:
    explicit ZelCartella(const OpzioniCreaCartella &options);
    ~ZelCartella() override;

    // Application type and base data.
    CartellaAppDes GetAppDes() const { return m_datiBase.appDes; }
    const DatiBaseCartella &GetDatiBase() const { return m_datiBase; }
    DatiBaseCartella &DatiBase() { return m_datiBase; }
    CArrotonda GetArrotonda() const { return m_datiBase.arrotonda; }
    void SetRoundingType(qint32 roundingType) { m_datiBase.arrotonda.SetRoundingType(roundingType); }
    const LangModule *LangCurrent() const { return m_datiBase.langModuleCurrent; }

    // The application-type object; the document owns it.
    ZelAction *GetZelAction() const { return m_action; }
    void SetZelAction(ZelAction *action);

    // References and flags.
    void ReferenceAdd() { ++m_references; }
    void ReferenceRemove() { --m_references; }
    int ReferenceCount() const { return m_references; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified);
    int GetMinuteLastChange() const { return m_minuteLastChange; }
    int GetMinuteLastSaved() const { return m_minuteLastSaved; }
    void SetMinuteLastSaved();
    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly();
    void ChangeNotifyAfterCommand(bool flag);

    // Units.
    bool AddZelDataUnit(ZelDataUnit *unit);
    ZelDataUnit *GetZelDataUnit(quint32 type) const;
    ZDTabDati *GetTabDati(quint32 type) const;
    ZelDataUnit *GetZelDataUnitFromName(const QString &name, Qt::CaseSensitivity cs) const;
    ZelDataUnit *GetZelDataUnitFromNameXml(const QString &name, Qt::CaseSensitivity cs) const;
    int GetZelDataUnitCount() const { return m_units.size(); }
    int GetZelDataUnitVisibiliCount() const;
    ZelDataUnit *GetZelDataUnitAt(int i) const { return m_units.value(i); }
    bool isZelDataUnitValid(const ZelDataUnit *unit) const;
    ZelDataUnit *GetNextZelDataUnit(const ZelDataUnit *unit) const;
    ZelDataUnit *GetPrevZelDataUnit(const ZelDataUnit *unit) const;
    bool DeleteZelDataUnit(ZelDataUnit *unit);
    bool DeleteZelDataUnit(quint32 type);
    bool DeleteAllZelDataUnit();

    // The file's path name; empty for a new document.
    QString GetNomeFile() const { return m_file.GetNomeFile(); }
    void SetNomeFile(const QString &path) { m_file.SetNomeFile(path); }
    // The file name (without its extension unless asked) when there is one,
    // else the application type's description (followed by " - " and the
    // document number of a new document, and by "." and the document
    // extension when asked), cleaned into a valid file name.
    QString GetNomePerSalvataggio(bool withExtension) const;

    // Attributes.
    void SetAttribute(qint32 n, const QString &text) { m_attributi.CampoDatiSet(n, text); }
    QString GetAttribute(qint32 n) const;

    // System keys (the document must have its system-key table).
    bool HasSysKeyTable() const { return m_sysKey != nullptr; }
    ZDTabDati *GetSysKeyTable() const { return m_sysKey; }
    bool SysKey_SetValue(const QString &value, const QString &section, const QString &key, const QString &subKey);
    bool SysKey_SetValue(qint64 value, const QString &section, const QString &key, const QString &subKey);
    bool SysKey_GetValue(QString &out, const QString &section, const QString &key, const QString &subKey) const;
    bool SysKey_GetValue(bool &out, const QString &section, const QString &key, const QString &subKey) const;
    bool SysKey_GetValue(qint32 &out, const QString &section, const QString &key, const QString &subKey) const;
    bool SysKey_GetValue(qint64 &out, const QString &section, const QString &key, const QString &subKey) const;
    void SysKey_CreateUnit();
    // The single view of the system-key table: Key1, Key2, Key3 and Value.
    static TipoVisteList SysKey_CreateUnit_CreateCampi(const LangModule *lang);
    void SysKey_SetSysKeyConValoriVariabili();
    void SysKey_SetVaribiliConValoriSysKey();

    // File, folder, names and caption.
    TipoFileParsec &GetFile() { return m_file; }
    QString PathCartella() const;
    bool PathCartella_SetDefault(const QString &folder);
    bool IsConvertita() const { return m_convertita; }
    void SetConvertita(bool converted) { m_convertita = converted; }
    // Makes the document a new unsaved one with the next document number.
    int SetNuovoNome();
    QString GetTestoCaption() const;

    // Base data.
    // The creation options as this document has them (type, decimals,
    // rounding, country, current language, then the application type's own).
    void GetOpzioniCreazione(OpzioniCreaCartella &options) const;
    // Replaces the whole base data; with a container the previous system
    // keys of the base data are recorded for undo first.
    virtual void SetDatiBase(const DatiBaseCartella &datiBase, ContenitoreUndo *undo);
    // Headings, country, default style, hash method and the free variables
    // that this document lacks, from another document.
    void CopiaDatiBase(const ZelCartella *other, int flags);

    // Undo history.
    StoriaUndo *GetStoriaUndo() { return &m_storiaUndo; }

    // Lifecycle.
    bool CreateAllDataUnits();
    bool VerifyLettoTuttoDaFile();
    // After reading: every table gets the section column (field 4), the
    // system-key values lose their length limit, and the application type
    // takes the rounding type and brings its own values up to date.
    void VerifyLettoTutto_AggiornaValori();

signals:
    void CartellaModified(bool isModified);
    void CartellaDeleted();
    void DefaultFontChanged();

private:
    RigaList *sysKeyRows() const;

    QList<ZelDataUnit *> m_units;
    TipoFileParsec m_file;
    QString m_defaultFolder;
    bool m_convertita = false;
    bool m_readOnly = false;
    int m_minuteLastSaved = 0;
    int m_minuteLastChange = 0;
    bool m_modified = false;
    StoriaUndo m_storiaUndo;
    int m_references = 0;
    DatiBaseCartella m_datiBase;
    ContCampo m_attributi;
    ZDTabDati *m_sysKey = nullptr;
    ZelAction *m_action = nullptr;
};
