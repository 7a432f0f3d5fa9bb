// "Copy email list": the delimiter that joins the e-mail addresses
// (Semicolon, Comma, Space, Carriage return) and whether all rows or the
// selected ones are copied. It edits the caller's delimiter and flag, and
// only when accepted; with no selection "Selected emails" is disabled.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/dialogs/dlgbase.h"

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class ZelPairModel;

class Ui_DlgCopiaEmail
{
public:
    QGroupBox *copyGroupBox = nullptr;
    QRadioButton *copyallRadioButton = nullptr;
    QRadioButton *copyselectedRadioButton = nullptr;
    QLabel *delimiterLabel = nullptr;
    QComboBox *delimiterComboBox = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class DlgCopiaEmail : public DlgBase, public Ui_DlgCopiaEmail
{
    Q_OBJECT
public:
    DlgCopiaEmail(QString &delimiter, bool &selectedOnly, QWidget *parent = nullptr);

    // The delimiters in the order shown: field 1 the delimiter, 3 its name.
    static ListaContCampo Delimitatori();

public slots:
    void accept() override;

private:
    QString &m_delimitatore;
    bool &m_soloSelezionate;
    ListaContCampo m_lista;
    ZelPairModel *m_model = nullptr;
};
