// The two dialogs on the taxpayer record, which they edit in place: the
// pages fill themselves from the record when built and write back only
// when the dialog is accepted. What becomes of the record after that is
// the owner's (the double-entry window stores it in the document).
//
// "Dati contribuente": the taxpayer's personal data and VAT data; it needs
// the double-entry accounting (whose accounts it offers).
// "Compilazione spesometro": the submission data, and for a double-entry
// book also the personal data of the taxpayer and of the person obliged to
// communicate.
#pragma once

#include "ui/pageddialogs/dlgtabbase.h"

class ContBase;
class ContDoppia;
class DatiContribuente;
class TabIvaItaliaDatiAnagraficiContribuente;
class TabIvaItaliaDatiAnagraficiSoggettoTenuto;
class TabIvaItaliaDatiIvaContribuente;
class TabIvaItaliaOpzioniSpesometroInvioTelematico;

class DlgIvaItaliaDatiContribuente : public DlgTabBase
{
    Q_OBJECT
public:
    // conta must not be null: the owner opens no such dialog without the
    // double-entry accounting.
    DlgIvaItaliaDatiContribuente(ContDoppia *conta, DatiContribuente &dati, QWidget *parent = nullptr);
    QString GetDlgTitle() const override;

    TabIvaItaliaDatiAnagraficiContribuente *tabAnagrafici = nullptr;
    TabIvaItaliaDatiIvaContribuente *tabIva = nullptr;
};

class DlgIvaItaliaSpesometroInvioTelematico : public DlgTabBase
{
    Q_OBJECT
public:
    // conta may be null; the personal-data pages come only with a
    // double-entry accounting.
    DlgIvaItaliaSpesometroInvioTelematico(ContBase *conta, DatiContribuente &dati, QWidget *parent = nullptr);
    QString GetDlgTitle() const override;

    TabIvaItaliaOpzioniSpesometroInvioTelematico *tabOpzioni = nullptr;
    TabIvaItaliaDatiAnagraficiContribuente *tabAnagrafici = nullptr;
    TabIvaItaliaDatiAnagraficiSoggettoTenuto *tabSoggettoTenuto = nullptr;
};
