// A page that offers a list of choices, each a key with a text, and keeps
// the key of the one picked. The journal and account card dialogs use it
// for the column their result is sorted by; they hand it the list and the
// key chosen so far and read `chiave` back after acceptance.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

class QLabel;
class QLineEdit;
class QListView;
class ZelPairModel;

class TabSelezionaDaLista : public TabWidgetBase
{
    Q_OBJECT
public:
    // choices: field 1 the key, field 3 the text shown.
    TabSelezionaDaLista(ListaContCampo choices, const QString &chiave, QWidget *parent = nullptr);
    ~TabSelezionaDaLista() override;

    // The keys of the selected rows (one at most).
    QStringList GetSelezione() const;

    QLabel *valueLabel = nullptr;
    QLineEdit *valueLineEdit = nullptr;
    QListView *fieldsList = nullptr;

    // The chosen key: the caller's until the dialog is accepted with a
    // current row.
    QString chiave;

public slots:
    // The list is filled once, by the constructor.
    void AggiornaDatiDialog() override {}
    bool LeggiDatiDialog() override;
    void MettiTestiInListBox();

private:
    ListaContCampo m_choices;
    ZelPairModel *m_model = nullptr;
};
