// Lets the user pick one row style from the program's fixed list (the
// default style, then 8, 10, 12 and 14 points, each plain, bold, italic and
// bold italic), each shown in its own font at the program's zoom. It changes
// nothing itself: the caller reads GetStile() after an accepted exec().
#pragma once

#include "ui/dialogs/dlgbase.h"

class QDialogButtonBox;
class QListWidget;
class QListWidgetItem;

class DlgStileRiga : public DlgBase
{
    Q_OBJECT
public:
    explicit DlgStileRiga(int stile, QWidget *parent = nullptr);

    // The style of the current item; 0 when none is current.
    int GetStile() const;

    QListWidget *styleList = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void stileDoubleClicked(QListWidgetItem *item);
};
