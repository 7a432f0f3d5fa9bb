// The application type of the address book and of labels (400.100 labels to
// be composed, 400.110 labels with progressive fields, 400.120 address
// book): one class serves the three, told apart by its kind (0 data, 1
// labels, 2 addresses), which follows from the document's type each time
// the document is opened and is not kept in the file.
//
// The document holds one table, number 100 (the address table), whose
// columns depend on the kind; the user may add free tables of his own
// (numbers from 2000 up), which are never the address table. A document
// read from a file keeps the columns it was saved with: only new documents
// get the catalogue of their kind.
//
// Label printing keeps its settings as compositions of the document
// ("RubricaStampaEtichette"); the type stores the presets of its kind in a
// new document, and turns the two label slots that older versions kept in
// the system keys into compositions when such a document is opened.
#pragma once

#include "base/data/colonnalist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/ipreferiti.h"
#include "base/document/zelaction.h"
#include "system/contcampo.h"
#include "zelapp/texts/rubrtext.h"

#include <QPointer>

class StruStampaEtichette;

class ZelRubrica : public ZelAction
{
public:
    enum { TABELLA = 100, PRIMA_TABELLA_LIBERA = 2000 };
    enum TipoRubrica { TIPO_NIENTE = 0, TIPO_ETICHETTE = 1, TIPO_INDIRIZZI = 2 };
    // The id of the label compositions.
    static const char *const ID_PREFERITI_ETICHETTE; // "RubricaStampaEtichette"
    // The prompt of the window that asks for the name of a new free table.
    static const char *const TESTO_NOME_NUOVA_TABELLA; // "Insert table name"

    ZelRubrica(ZelCartella *document, const OpzioniCreaCartella &options);
    ~ZelRubrica() override;

    // The type the object was created for, and the kind that follows.
    const CartellaAppDes &GetTipo() const { return m_tipo; }
    qint32 GetTipoRubrica() const { return m_tipoRubrica; }
    void SetTipoRubrica(qint32 kind) { m_tipoRubrica = kind; }
    static qint32 TipoRubricaDi(const CartellaAppDes &type);
    // The text of the type's text table (table, view and column names, the
    // compositions' description), and the translation context of the
    // names of the presets: a type built on this frame answers its own.
    virtual TextDef Testo(RubrText::TextId id) const;
    virtual const char *ContestoPreset() const;
    // Table 100 once created or read; null before.
    ZDTabDati *GetTabIndirizzi() const { return m_tabIndirizzi; }

    // --- tables and views
    // A new table 100 of the kind with its views; the caller owns it.
    ZDTabDati *CreateUnitDati();
    // The Base view of each kind (each also stores the label presets of its
    // kind in the document).
    ColonnaList CreateCampiInd();
    ColonnaList CreateCampiEtic();
    ColonnaList CreateCampiNiente();
    // Appends Code1, Code2, Code3 and Errors.
    void CreateCampiSelezione(ColonnaList &view) const;
    // Adds a free table of that name to the document and returns it; null
    // (the document unchanged) for a name under 4 characters or a name or
    // XML name already used by a unit, in any case.
    ZDTabDati *AggiungiFunzioni_NuovaTabDati(const QString &name);

    // --- labels
    IPreferiti PreferitiEtichette();
    // The default label texts of the labels and address kinds.
    static void CreateEtichetteCampiEtic(StruStampaEtichette &record);
    static void CreateEtichetteCampiInd(StruStampaEtichette &record);
    // 2 when table 100 has Email (1026), else 1 when it has field 1018,
    // else 0.
    qint32 GuessTipoEtichetta() const;
    // The two older label slots (0 and 1).
    bool GetEtichetta(int slot, StruStampaEtichette &record) const;
    void SetEtichetta(int slot, const StruStampaEtichette &record);
    const ContCampo &GetEtichettaStampa(int slot) const { return m_ccStampa[slot == 1 ? 1 : 0]; }
    void CreateEtichetteNiente();
    void CreateEtichetteEtic();
    void CreateEtichetteInd();

    // --- smart fill
    void GetSmartFills_Texts(RigaList *rows, qint32 column, const QString &text, ZelPairModel &model,
                             qint64 skipRow) const;
    void GetSmartFills_Data(const QString &text, ZelPairModel &model) const;

    // --- hooks
    bool CreateAllDataUnits() override;
    bool HasSmartFill(qint32 table, qint64 row, qint32 column) override;
    // The texts of a text column made ready when its cell becomes current:
    // their index, and the list of every one of them for the cell's row.
    void PreparaSmartFill(qint32 table, qint64 row, qint32 column) override;
    void GetSmartFills(qint32 table, qint64 row, qint32 column, const QString &typed, uint cursor, bool editorFlag,
                       ZelPairModel &model) override;
    IPreferiti PreferitiGetParam(const QString &id) override;
    void SysKey_SetVaribiliConValoriSysKey() override;
    void SysKey_SetSysKeyConValoriVariabili() override;
    bool VerifyLettoTuttoDaFile() override;
    // A version-400 book kept its label settings in the base-data records:
    // 11 and 13 the settings of the two slots, 12 and 14 their layouts.
    void AggiornaVersion400_SysKey(const RigaList &oldKeys, const ContCampo *record400) override;
    void VerifyLettoTutto_AggiornaValori() override;

private:
    ColonnaList vistaBase() const;
    // The presets of the kind, made from one record set step by step.
    void creaPreferiti(qint32 kind);

    CartellaAppDes m_tipo;
    qint32 m_tipoRubrica = TIPO_NIENTE;
    // Cleared by Qt should the table leave the document.
    QPointer<ZDTabDati> m_tabIndirizzi;
    // The older label slots: settings (field-record form) and field layout.
    ContCampo m_ccStampa[2];
    ContCampo m_ccDisposizione[2];
};
