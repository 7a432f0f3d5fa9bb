// Two value dialogs on DlgBase.
//
// DlgInputBox asks for one line of text (a composition name, a number, a
// date); the caller reads ValoreLetto after an accepted exec(). In date mode
// OK checks the date first and keeps the dialog open on an invalid one.
//
// DlgInputBoxLista offers a list of key/value entries and, optionally, a
// free-text field that follows the current entry; ChiaveScelta answers the
// key of the chosen entry, TestoScelto the (maybe edited) text.
#pragma once

#include "ui/dialogs/dlgbase.h"

#include "system/cdecimal.h"

class ListaContCampo;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class ZelPairModel;

class DlgInputBox : public DlgBase
{
    Q_OBJECT
public:
    DlgInputBox(const QString &label, const QString &value, QWidget *parent = nullptr);

    // The value field shows the number in display form with the rounding.
    void SetNumericValue(const CDecimal &value, const CArrotonda &rounding);
    // The value field shows a stored date ("yyyyMMdd") in display form with
    // a four-digit year; OK then accepts only a valid date.
    void SetDateValue(const QString &date);

    // The value read when the dialog was accepted; a date in stored form.
    QString ValoreLetto;

    QLabel *messageLabel = nullptr;
    QLabel *rangeLabel = nullptr;
    QLineEdit *valueLineEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    // Reads the value; false (and the "Invalid date" box) for an invalid
    // date in date mode.
    virtual bool LeggiDatiDialog();
    void accept() override;

private:
    QString m_valueText;
    QString m_labelText;
    bool m_numeric = false;
    CArrotonda m_rounding;
    bool m_date = false;
};

class DlgInputBoxLista : public DlgBase
{
    Q_OBJECT
public:
    explicit DlgInputBoxLista(const QString &label, QWidget *parent = nullptr);
    DlgInputBoxLista(const QString &title, const QString &label, const QString &helpId, QWidget *parent = nullptr);

    // A model of its own filled from the records (key field 1, value 3).
    void SetListaValori(const ListaContCampo &records);
    // The caller's model; a null one is ignored.
    void SetListaValori(ZelPairModel *model);
    void SetConLista(bool on);
    void SetConTestoInput(bool on);
    void SetListaIndice(int row);
    // Makes current the first entry with that key; nothing when none has it.
    void SetChiaveScelta(const QString &key);
    // The key of the current entry; empty without one.
    QString ChiaveScelta() const;
    void SetTestoScelto(const QString &text);
    QString TestoScelto() const;
    // Repeats the constructors' wiring.
    void InitDialog();

    QLabel *messageLabel = nullptr;
    QListView *valuesListView = nullptr;
    QLineEdit *valueLineEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void ListaValoriCurrentChanged(const QModelIndex &index);
    void ListaValoriDoubleClick(const QModelIndex &index);

protected slots:
    void helpRequested() override;

private:
    void build(const QString &label);
    void useModel(ZelPairModel *model);

    QString m_helpId;
    ZelPairModel *m_model = nullptr;
    ZelPairModel *m_ownModel = nullptr;
};
