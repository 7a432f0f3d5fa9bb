// The page set-up of a table view: header texts, margins, what the printout
// includes, zoom, orientation and the program-wide black-and-white choice.
// The dialog edits a copy of the layout it is given; the caller takes the
// copy (GetDefStruTabStampa) and the flag (GetStampaBiancoNero) after OK.
//
// Margins are shown in centimetres with two decimals and kept in tenths of
// a millimetre, so a shown value comes back as it was stored. The zoom is
// shown as its absolute value between 20 and 400 %, its sign as "Shrink to
// page width".
#pragma once

#include "base/data/defstrutabstampa.h"
#include "ui/dialogs/dlgbase.h"

#include "ui_dlgdeftabstampa.h"

class DlgDefTabStampa : public DlgBase, public Ui_DlgDefTabStampa
{
    Q_OBJECT
public:
    // name: shown in the title as "Page Setup [name]" when not empty.
    DlgDefTabStampa(const DefStruTabStampa &layout, bool blackAndWhite, const QString &name,
                    QWidget *parent = nullptr);

    bool GetStampaBiancoNero() const { return m_biancoNero; }
    DefStruTabStampa GetDefStruTabStampa() const { return m_layout; }
    DefStruTabStampa GetStruStampa() const { return m_layout; }

public slots:
    void AggiornaDatiDlg();
    bool LeggiDatiDialog();

private:
    QString m_name;
    DefStruTabStampa m_layout;
    bool m_biancoNero;
};
