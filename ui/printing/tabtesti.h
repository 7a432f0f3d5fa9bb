// A dialog page that edits free key/value texts held in two records, one
// for the keys and one for the values (field n of each is the n-th text).
// Keys are shown read-only and changed through Add, a double click
// (rename) and Remove; values are edited in place. The page keeps keys
// unique and never empty as long as they are entered here. The records
// change only in LeggiDatiDialog, when the dialog is accepted.
//
// Dialogs that only let the user fill in the values of keys they provide
// switch adding and removing off (SetKeyAddDeleteEnabled(false)).
#pragma once

#include "ui/dialogs/tabwidgetbase.h"

#include <QList>

class ContCampo;
class Ui_TabTesti;

class TabTesti : public TabWidgetBase
{
    Q_OBJECT
public:
    TabTesti(ContCampo &keys, ContCampo &values, QWidget *parent = nullptr);
    ~TabTesti() override;

    void SetKeyAddDeleteEnabled(bool enabled);
    bool IsKeyAddDeleteEnabled() const { return m_addDelete; }

    // Whether the key may be used: not empty and held by no row other than
    // `skipRow` (exact comparison); a refusal is explained in a box.
    bool VerificaChiave(const QString &key, int skipRow);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

signals:
    // A cell of the table changed its data (not sent by the page's refill).
    void testoChanged();

protected slots:
    void AggiungiChiave();
    void RinominaChiave(int row, int column);
    void EliminaChiave();
    // The rows holding a selected cell, ascending.
    QList<int> ChiaviSelezionate();
    void AggiornaDati() {}

private:
    void appendRow(const QString &key, const QString &value);

    Ui_TabTesti *ui = nullptr;
    ContCampo &m_keys;
    ContCampo &m_values;
    bool m_addDelete = true;
};
