// The "File and accounting properties" dialog of accounting documents and
// its own pages: headings, period and basic currency (TabContBaseBase),
// options (TabContBaseOpzioni), owner's address (TabContBaseIndirizzi),
// second currency of income-expense books (TabContBaseMulti) and VAT
// settings (TabContBaseIva). The pages "Other", "Password" and "Texts" of
// the plain file properties follow them.
//
// The dialog edits working copies of the document's base data and of the
// accounting properties; the live accounting object is only read (its
// tables, kind and flags). The caller applies the copies when the dialog
// was accepted, so Cancel changes nothing.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/pageddialogs/dlgtabbase.h"
#include "ui/dialogs/tabwidgetbase.h"

class ContBase;
class DatiBaseCartella;
class DatiBaseConta;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class ZelPairModel;

// The currencies of the program's standard exchange-rate list, keyed by
// symbol; empty when the list cannot be read.
ListaContCampo ListaDiviseStandard();

class TabContBaseBase : public TabWidgetBase
{
    Q_OBJECT
public:
    TabContBaseBase(DatiBaseCartella &datiBase, DatiBaseConta &datiConta, QWidget *parent = nullptr);

    bool ValuesValid() override { return m_valid; }
    QStringList ValuesErrors() override { return QStringList{m_error}; }

    QLineEdit *headerLeftLineEdit = nullptr;
    QLineEdit *headerRightLineEdit = nullptr;
    QLineEdit *openingDateLineEdit = nullptr;
    QLineEdit *closingDateLineEdit = nullptr;
    QComboBox *basicCurrencyComboBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    bool VerificaDate();

private:
    DatiBaseCartella &m_datiBase;
    DatiBaseConta &m_datiConta;
    ListaContCampo m_divise;
    ZelPairModel *m_diviseModel = nullptr;
    bool m_valid = true;
    QString m_error;
};

class TabContBaseOpzioni : public TabWidgetBase
{
    Q_OBJECT
public:
    TabContBaseOpzioni(DatiBaseConta &datiConta, ContBase &conta, QWidget *parent = nullptr);

    QCheckBox *dateRequiredCheckBox = nullptr;
    QCheckBox *recalculateManuallyCheckBox = nullptr;
    QLineEdit *previousYearFileLineEdit = nullptr;
    QPushButton *previousYearFileBrowseButton = nullptr;
    QCheckBox *previousYearSmartFillChekBox = nullptr;
    QCheckBox *minusAsSegmentSeparatorCheckBox = nullptr;
    QCheckBox *recordCostCentersAccordingToCategoryCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void BrowsePreviousYear();

protected:
    // The platform's open-file dialog; the tests answer it. Empty on cancel.
    virtual QString ChiediFile(const QString &caption, const QString &start, const QString &filter);

private:
    DatiBaseConta &m_datiConta;
    ContBase &m_conta;
};

class TabContBaseIndirizzi : public TabWidgetBase
{
    Q_OBJECT
public:
    TabContBaseIndirizzi(DatiBaseCartella &datiBase, DatiBaseConta &datiConta, QWidget *parent = nullptr);

    QLineEdit *companyLineEdit = nullptr;
    QLineEdit *nameLineEdit = nullptr;
    QLineEdit *street1LineEdit = nullptr;
    QLineEdit *street2LineEdit = nullptr;
    QLineEdit *zipLineEdit = nullptr;
    QLineEdit *cityLineEdit = nullptr;
    QLineEdit *stateLineEdit = nullptr;
    QLineEdit *countryLineEdit = nullptr;
    QLineEdit *webLineEdit = nullptr;
    QLineEdit *emailLineEdit = nullptr;
    QLineEdit *phoneLineEdit = nullptr;
    QLineEdit *faxLineEdit = nullptr;
    QLineEdit *fiscalNumberLineEdit = nullptr;
    QLineEdit *vatNumberLineEdit = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    // Each line edit with the property it edits.
    QList<QPair<QLineEdit *, QString *>> campi() const;
    DatiBaseConta &m_datiConta;
};

class TabContBaseIva : public TabWidgetBase
{
    Q_OBJECT
public:
    TabContBaseIva(DatiBaseConta &datiConta, ContBase &conta, QWidget *parent = nullptr);

    QComboBox *vatAccountComboBox = nullptr;
    QLineEdit *vatRoundingLineEdit = nullptr;
    QComboBox *costCenter1ComboBox = nullptr;
    QComboBox *costCenter2ComboBox = nullptr;
    QComboBox *costCenter3ComboBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    DatiBaseConta &m_datiConta;
    ContBase &m_conta;
    ZelPairModel *m_contiModel = nullptr;
    ZelPairModel *m_importiModel = nullptr;
};

class TabContBaseMulti : public TabWidgetBase
{
    Q_OBJECT
public:
    TabContBaseMulti(DatiBaseConta &datiConta, ContBase &conta, QWidget *parent = nullptr);

    QComboBox *symbolComboBox = nullptr;
    QSpinBox *decimalPointsSpinBox = nullptr;
    QLineEdit *multiplierLineEdit = nullptr;
    QLineEdit *exchangeRateLineEdit = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    DatiBaseConta &m_datiConta;
    ContBase &m_conta;
    ListaContCampo m_divise;
    ZelPairModel *m_diviseModel = nullptr;
};

class DlgContBaseImpostazioniBase : public DlgTabBase
{
    Q_OBJECT
public:
    DlgContBaseImpostazioniBase(DatiBaseCartella &datiBase, DatiBaseConta &datiConta, ContBase &conta,
                                QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

protected:
    // For a variant that adds the pages itself, once its PaginaMulti works.
    DlgContBaseImpostazioniBase(DatiBaseCartella &datiBase, DatiBaseConta &datiConta, ContBase &conta,
                                QWidget *parent, bool addPages);
    // Adds every page; the multi-currency page comes from PaginaMulti.
    void AggiungiPagine();
    // The page of the second currency; the double-entry variant gives its own.
    virtual TabWidgetBase *PaginaMulti();

    DatiBaseCartella &m_datiBase;
    DatiBaseConta &m_datiConta;
    ContBase &m_conta;
};

// Shared by the pages: a combo's current key, upper-cased and trimmed;
// empty without a current entry.
QString ChiaveCorrente(const QComboBox *combo, const ZelPairModel *model);
// Fills a pair model from a list (key field 1, text field 3).
void RiempiModello(ZelPairModel *model, const ListaContCampo &list);
