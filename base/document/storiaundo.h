// The undo history of one document. A user action that changes the
// document is recorded as one step (ContenitoreUndo) holding the action's
// description and a list of operations (OperazioneUndo); each operation
// keeps what is needed to put back the state from before the action:
// copies of rows, the first row and row count of an insertion, the system
// keys. The history keeps the newest steps up to its maximum.
#pragma once

#include "base/data/rigalist.h"
#include "base/data/tipovistelist.h"
#include "system/posizione.h"
#include "system/textdef.h"

#include <QList>
#include <QObject>
#include <memory>

class ZelCartella;
class ZelDataUnit;

enum TipoOpUndo : qint32 {
    UNDO_DELETE = 1,
    UNDO_INSERT = 2,
    UNDO_MODIFY = 3,
    UNDO_REPLACEALL_NONOTIFY = 4,
    UNDO_REPLACEALL = 5,
    UNDO_REPLACEESEMPI = 6,
    UNDO_OTHER = 7,
    UNDO_MODIFYSTYLE = 9
};

class OperazioneUndo
{
public:
    OperazioneUndo(qint32 kind, ZelCartella *document);
    OperazioneUndo(qint32 kind, ZelDataUnit *unit);
    OperazioneUndo(qint32 kind, ZelDataUnit *unit, qint32 firstRow, qint32 rowCount);
    OperazioneUndo(qint32 kind, ZelDataUnit *unit, qint32 firstRow, qint32 rowCount, qint32 column);
    virtual ~OperazioneUndo();
    OperazioneUndo(const OperazioneUndo &) = delete;
    OperazioneUndo &operator=(const OperazioneUndo &) = delete;

    // Appends a copy of the row with its row index. The index is kept beside
    // the row, so the row comes back exactly as it was (its base row too).
    void SalvaRiga(const TipoRiga &row, quint64 index);
    // The row index of saved row i (0 when it was not saved with one).
    quint64 GetIndiceSalvato(qint64 i) const { return i >= 0 && i < indiciSalvati.size() ? indiciSalvati.at(int(i)) : 0; }
    ZelDataUnit *GetTabDati() const { return unit; }

    // Puts back the state from before the action, by kind; the first undo
    // also records what it overwrites as the redo operation.
    bool UndoOperazione();

    // Makes the redo operation of this one (owned by this operation).
    OperazioneUndo *UndoCreaOperazioneRedo(qint32 kind, qint32 firstRowOfRedo, qint32 rowCountOfRedo);

    qint32 tipo = 0;
    ZelDataUnit *unit = nullptr;
    RigaList righeSalvate;
    ZelCartella *cartella = nullptr;
    bool isRedo = false;
    std::unique_ptr<OperazioneUndo> redo;
    QVector<quint64> indiciSalvati;
    std::unique_ptr<TipoVisteList> visteSalvate;
    std::unique_ptr<QString> headerSalvato;
    std::unique_ptr<RigaList> sysKeySalvate;
    bool unitModified = true;
    Posizione posizioneCursore = Posizione(-1, -1);
    qint32 firstRow = -1;
    qint32 rowCount = 0;

private:
    void initFromUnit(ZelDataUnit *u);
    bool makeRedo(qint32 kind, qint32 firstRowOfRedo, qint32 rowCountOfRedo);
    void restoreSysKeys();
    void restoreViews();
    void restoreHeader();
    void finish();
    void notify(bool before, qint64 row);
    bool undoDelete();
    bool undoInsert();
    bool undoModify();
    bool undoReplaceAll(bool withNotices);
    bool undoReplaceEsempi();
    bool undoOther();
    bool undoStyle();
};

class ContenitoreUndo
{
public:
    ContenitoreUndo(ZelCartella *document, const TextDef &description);
    explicit ContenitoreUndo(const TextDef &description);
    ~ContenitoreUndo();
    ContenitoreUndo(const ContenitoreUndo &) = delete;
    ContenitoreUndo &operator=(const ContenitoreUndo &) = delete;

    OperazioneUndo *AddUndo(qint32 kind, ZelCartella *document);
    OperazioneUndo *AddUndo(qint32 kind, ZelDataUnit *unit);
    OperazioneUndo *AddUndo(qint32 kind, ZelDataUnit *unit, qint32 firstRow, qint32 rowCount);
    OperazioneUndo *AddUndo(qint32 kind, ZelDataUnit *unit, qint32 firstRow, qint32 rowCount, qint32 column);
    void AggiungiOperazioneUndo(OperazioneUndo *op);
    void VuotaUndo();
    bool RimuoviDataUnitDaUndo(ZelDataUnit *unit);
    bool IsZelDataUnitUsed(const ZelDataUnit *unit) const;
    bool IsOperazioneRedo() const;

    int count() const { return m_operazioni.size(); }
    OperazioneUndo *at(int i) const { return m_operazioni.at(i); }
    ZelCartella *GetCartella() const { return m_cartella; }
    const TextDef &GetDescrizione() const { return m_descrizione; }

private:
    QList<OperazioneUndo *> m_operazioni;
    ZelCartella *m_cartella = nullptr;
    TextDef m_descrizione;
};

class StoriaUndo : public QObject
{
    Q_OBJECT
public:
    // The maximum that a change of settings may set.
    static const int MaxUndoLimit = 30;

    // The history of a document has the document as its parent: undo and
    // redo ask it whether a change may be made now, and the step of a
    // change it refused is not kept (ZelCartella::CambioPermesso).
    explicit StoriaUndo(QObject *parent = nullptr);
    ~StoriaUndo() override;

    // Takes the step over; false when it was discarded (undo switched off or
    // no operation in it).
    bool AggiungiRilasciaOperazioneUndo(ContenitoreUndo *step);
    // Undoes the newest step; false when there is none.
    bool UndoOperazione();
    // Redoes the newest undone step; false when there is none or it cannot
    // be redone.
    bool RedoOperazione();
    void SetNrMaxUndo(int n);
    int GetNrMaxUndo() const { return m_max; }
    bool isActiveUndo() const { return m_max > 0; }
    bool IsUndoValid(const ZelDataUnit *unit) const;
    bool IsRedoValid(const ZelDataUnit *unit) const;
    QString GetStringUndo() const;
    QString GetStringRedo() const;
    Posizione GetPosizioneCursore() const { return m_posizione; }
    ZelDataUnit *GetPosizioneDataUnit() const { return m_posizioneUnit; }
    void VuotaUndo();
    void VuotaRedo();
    void FaPostoUndo();
    void SetNuovaDataUnitRigheCopia(ZelDataUnit *unit);
    bool NotifyDeleteDataUnit(ZelDataUnit *unit);

    int UndoCount() const { return m_undo.size(); }
    int RedoCount() const { return m_redo.size(); }
    RigaList &GetRigheCopia() { return m_righeCopia; }
    ZelDataUnit *GetRigheCopiaDataUnit() const { return m_righeCopiaUnit; }

signals:
    void undoChanged();

private:
    // The document whose history this is; null for one of its own.
    ZelCartella *cartella() const;
    static bool stepConcerns(const ContenitoreUndo *step, const ZelDataUnit *unit);

    QList<ContenitoreUndo *> m_undo; // newest first
    QList<ContenitoreUndo *> m_redo; // newest first
    int m_max = 20;
    RigaList m_righeCopia;
    ZelDataUnit *m_righeCopiaUnit = nullptr;
    Posizione m_posizione = Posizione(-1, -1);
    ZelDataUnit *m_posizioneUnit = nullptr;
};
