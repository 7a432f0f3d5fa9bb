// The dialogs of an export of a whole accounting document, one per output
// format, over a CB_ArchiviaTo_parametri record the caller holds: the
// format's own page ("Base"), the items of the archive ("Include"), the
// period, for HTML the style page, and for a VAT accounting the options of
// the VAT report that the archive holds. An archive always takes whole
// tables, so no format page offers "Export selection only".
//
// OK writes every page back; Cancel leaves the record as the pages found
// it, except for the chosen views that the "Include" page mends while it is
// filled.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/pageddialogs/dlgtabbase.h"

class CB_ArchiviaTo_parametri;
class ContBase;
class TabContBaseArchiviaInclude2;
class TabConvertToExcelBase;
class TabConvertToHtmlBase;
class TabConvertToHtmlOptions;
class TabConvertToPdfBase;
class TabConvertToXmlBase;
class TabOpzioniIva;
class TabSelezionaPeriodo;

// What the four dialogs share: the pages after the format page.
class DlgContBaseConvertToBase : public DlgTabBase
{
    Q_OBJECT
public:
    TabContBaseArchiviaInclude2 *pageInclude = nullptr;
    TabSelezionaPeriodo *pagePeriodo = nullptr;
    TabOpzioniIva *pageIva = nullptr;

protected:
    DlgContBaseConvertToBase(ContBase *conta, CB_ArchiviaTo_parametri &parametri, QWidget *parent);
    // The include page and the period page; extra, when given, after the
    // period; the VAT page when the accounting keeps VAT.
    void aggiungiPagine(bool conViste, TabWidgetBase *extra = nullptr);

    ContBase *m_conta;
    CB_ArchiviaTo_parametri &m_parametri;
};

class DlgConvertToExcel : public DlgContBaseConvertToBase
{
    Q_OBJECT
public:
    DlgConvertToExcel(ContBase *conta, CB_ArchiviaTo_parametri &parametri, QWidget *parent = nullptr);
    QString GetDlgTitle() const override;
    void NascondiCheckBoxSelezione();

    TabConvertToExcelBase *pageBase = nullptr;
};

class DlgConvertToHtml : public DlgContBaseConvertToBase
{
    Q_OBJECT
public:
    DlgConvertToHtml(ContBase *conta, CB_ArchiviaTo_parametri &parametri, QWidget *parent = nullptr);
    QString GetDlgTitle() const override;
    void NascondiCheckBoxSelezione();

    TabConvertToHtmlBase *pageBase = nullptr;
    TabConvertToHtmlOptions *pageOptions = nullptr;
};

class DlgConvertToPdf : public DlgContBaseConvertToBase
{
    Q_OBJECT
public:
    // pageSizes: the page formats offered, key in field 1, text in field 3.
    DlgConvertToPdf(ContBase *conta, CB_ArchiviaTo_parametri &parametri, const ListaContCampo &pageSizes,
                    QWidget *parent = nullptr);
    QString GetDlgTitle() const override;

    TabConvertToPdfBase *pageBase = nullptr;
};

class DlgConvertToXml : public DlgContBaseConvertToBase
{
    Q_OBJECT
public:
    DlgConvertToXml(ContBase *conta, CB_ArchiviaTo_parametri &parametri, QWidget *parent = nullptr);
    QString GetDlgTitle() const override;
    void NascondiCheckBoxSelezione();

    TabConvertToXmlBase *pageBase = nullptr;
};
