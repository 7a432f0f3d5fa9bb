// The working record of one rename: the user changes a key value in a cell
// (an account, a cost centre, a group, a currency, a VAT code) and the new
// value must reach every cell that refers to the old one.
//
// The application type's rename hook builds the record on the cell, sets
// the new value and the parts to compare, and calls the replacing
// operations table by table, calling ContinuaElaborazione between them to
// stop at the first error. Every change goes into one undo step named
// "Rename", handed to the document's undo history when the record is
// destroyed. A protected row stops the rename at its first match.
#pragma once

#include "base/data/tipocampoconparti.h"
#include "system/textdef.h"

#include <QList>
#include <QString>

class ContenitoreUndo;
class RigaList;
class ZDTabDati;
class ZelCartella;

class Rinomina_Parametri
{
public:
    // Reads the cell (table of that unit type, row, column) when the
    // document has the table.
    Rinomina_Parametri(ZelCartella *document, qint32 tableNr, qint64 row, qint32 column);
    ~Rinomina_Parametri();
    Rinomina_Parametri(const Rinomina_Parametri &) = delete;
    Rinomina_Parametri &operator=(const Rinomina_Parametri &) = delete;

    bool IsValoriValidi() const { return !valoreVecchio.isEmpty() && !valoreNuovo.isEmpty(); }
    // Reads the cell again; true when it holds a text.
    bool Rinomina_IsAvailable();
    // Replaces the part with that index when it equals parteVecchia (a
    // leading "-" kept aside with allowMinus); true when the text changed.
    bool Rinomina_CambiaConto(QString &text, int partIndex, bool allowMinus);
    // Every listed column of every row; false at once on a protected row.
    bool Rinomina_CambiaValoreNcd(RigaList &rows, const QList<qint32> &columns, int partIndex, bool allowMinus);
    // The rows and the example rows of a table; true when the table changed.
    bool Rinomina_CambiaValoreNcd(ZDTabDati *table, const QList<qint32> &columns, int partIndex, bool allowMinus);
    // True without error; otherwise posts it, empties the undo step, false.
    bool ContinuaElaborazione();
    // Renames the group id of the record's cell and every belongs-to cell
    // of the table that refers to it; true when the group id changed.
    bool Rinomina_Gruppo(ZDTabDati *table, qint32 ncdGr);

    bool HasErrore() const { return m_errore; }
    ContenitoreUndo *GetUndo() const { return m_undo; }
    ZelCartella *GetZelCartella() const { return m_cartella; }
    qint32 GetNrTab() const { return m_nrTab; }
    qint64 GetRiga() const { return m_riga; }
    qint32 GetColonna() const { return m_colonna; }

    int gruppo = 0;                 // set by the application type, not read here
    QString testoAttuale;
    QString valoreVecchio;
    QString valoreNuovo;
    QString parteVecchia;
    QString parteNuova;
    TextDef testoErrore;
    ZDTabDati *erroreTab = nullptr;
    qint64 erroreRiga = -1;
    bool valoreNuovoTrovato = false;
    TipoCampoConParti campoConParti{QLatin1Char(':')};

private:
    void setErrore(const TextDef &text, qint64 row);
    bool leggiCella();

    ZelCartella *m_cartella = nullptr;
    qint32 m_nrTab = 0;
    qint64 m_riga = -1;
    qint32 m_colonna = 0;
    bool m_errore = false;
    ContenitoreUndo *m_undo = nullptr;
};
