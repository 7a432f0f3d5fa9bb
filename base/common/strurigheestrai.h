#pragma once
// StruRigheEstrai: the condition with which rows are picked from a table
// (the "Extract rows" command, report filters, and the accounting
// computations that select rows by a column's value). It tests the text of
// one cell, in the stored form of its column's type.

#include <QtCore/QString>

class StruRigheEstrai
{
public:
    enum tipiConfronto {
        confrontoNessuno = 0,
        confrontoUguale = 1,
        confrontoDiverso = 2,
        confrontoMaggiore = 3,
        confrontoMinore = 4,
        confrontoMaggioreUguale = 5,
        confrontoMinoreUguale = 6,
        confrontoContiene = 7,
        confrontoNonContiene = 8,
        confrontoVuoto = 9,
        confrontoNonVuoto = 10
    };
    enum tipiOperatore { operatoreAnd = 0, operatoreOr = 1, operatoreNot = 2 };

    StruRigheEstrai() = default;

    // True when the cell text satisfies the condition (then inverted when
    // inverti is set). No comparison (0) matches nothing.
    bool CondizioneVera(const QString &cell) const;

    static QString GetTipoConfronto(int tipo);
    static QString GetTipoOperatore(int tipo);

    QString testo;   // free text; no user of the condition reads it
    qint32 ncd = 0;  // column (field) whose cell text is tested
    tipiConfronto tipoConfronto = confrontoNessuno;
    bool inverti = false;
    QString valore;  // compared with, in the stored form of the column
    bool ignoraMaiuscole = false;
    bool parolaIntera = false;   // "Contains text" as a whole word
    bool numerico = false;       // compare as decimal numbers
    bool riservato = false;      // kept for the record layout; never set
    bool tutteLeRighe = false;   // extract every row without testing
    bool righeSelezionate = false;  // extract the selected rows (the view's job)
};
