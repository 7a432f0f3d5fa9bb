// The option dialogs of a table export, one per output format, on an
// options record that the caller holds (normally a copy that it takes over
// after OK). None refuses OK; Cancel leaves the record untouched.
//
// The Excel, HTML and XML dialogs can show the include page (recheck all,
// file information table) as their second tab; the table export hides it
// with SetTabIncludeBase(false) before the dialog is shown. The PDF dialog
// shows one page without the headings (the caller fills them from the
// document) and without the restart-numbering box.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/pageddialogs/dlgtabbase.h"

class ConvertTo_Parametri;
class TabConvertToExcelBase;
class TabConvertToHtmlBase;
class TabConvertToHtmlOptions;
class TabConvertToIncludeBase;
class TabConvertToPdfBase;
class TabConvertToXmlBase;
class ZelCartella;

class DlgConvertToExcelBase : public DlgTabBase
{
    Q_OBJECT
public:
    DlgConvertToExcelBase(ZelCartella *document, ConvertTo_Parametri &record, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;
    // Shows or hides the include page; the tabs are rebuilt only on a change.
    void SetTabIncludeBase(bool show);
    // Every tab removed (the pages stay), then the pages added in order.
    virtual void updateTabs();

    TabConvertToExcelBase *pageBase = nullptr;
    TabConvertToIncludeBase *pageInclude = nullptr;

private:
    ConvertTo_Parametri &m_record;
    bool m_tabIncludeBase = true;
};

class DlgConvertToHtmlBase : public DlgTabBase
{
    Q_OBJECT
public:
    DlgConvertToHtmlBase(ZelCartella *document, ConvertTo_Parametri &record, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;
    void SetTabIncludeBase(bool show);
    virtual void updateTabs();

    TabConvertToHtmlBase *pageBase = nullptr;
    TabConvertToIncludeBase *pageInclude = nullptr;
    TabConvertToHtmlOptions *pageOptions = nullptr;

private:
    ConvertTo_Parametri &m_record;
    bool m_tabIncludeBase = true;
};

class DlgConvertToXmlBase : public DlgTabBase
{
    Q_OBJECT
public:
    // The integer plays no part in the dialog.
    DlgConvertToXmlBase(ZelCartella *document, ConvertTo_Parametri &record, int unused, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;
    void SetTabIncludeBase(bool show);
    virtual void updateTabs();

    TabConvertToXmlBase *pageBase = nullptr;
    TabConvertToIncludeBase *pageInclude = nullptr;

private:
    ConvertTo_Parametri &m_record;
    bool m_tabIncludeBase = true;
};

class DlgConvertToPdfBase : public DlgTabBase
{
    Q_OBJECT
public:
    // pageSizes: the page sizes offered, key in field 1, text in field 3.
    DlgConvertToPdfBase(ZelCartella *document, ConvertTo_Parametri &record, ListaContCampo pageSizes,
                        QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

    TabConvertToPdfBase *pageBase = nullptr;

private:
    ConvertTo_Parametri &m_record;
};
