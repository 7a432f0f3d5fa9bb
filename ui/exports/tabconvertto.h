// The pages that edit the options of a table export (ConvertTo_Parametri):
// one base page per output format (Excel, HTML, PDF, XML), the HTML style
// page and the include page. The export option dialogs put them together;
// the accounting export dialogs reuse the base pages and the style page on
// their own record.
//
// A page fills its widgets from the record when it is made and whenever
// its dialog asks, and writes them back only when the dialog is accepted
// (or asks it to read): a cancelled dialog leaves the record as it was. A
// page writes no field it has no widget for and refuses no value.
//
// "Export selection only" (exportSelectionOnlyCheckBox of every base
// form) is checked and enabled exactly when the record's soloSelezione is
// set: the caller sets it when it has a selection to offer. Callers without
// a selection hide the box through that member.
//
// File names chosen with Browse are shown relative to the document's
// folder when they lie inside it (by whole path components, case
// sensitive), otherwise absolute. A name typed without an extension is
// written back with the format's, as the save dialog completes it.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

#include "ui_tabconverttoexcelbase.h"
#include "ui_tabconverttohtmlbase.h"
#include "ui_tabconverttohtmloptions.h"
#include "ui_tabconverttoincludebase.h"
#include "ui_tabconverttopdfbase.h"
#include "ui_tabconverttoxmlbase.h"

class ConvertTo_Parametri;
class QLineEdit;
class ZelCartella;
class ZelPairModel;

// What the file-name browse of every page does: the name made absolute
// against the document's folder, asked with a save- or open-file dialog,
// and shown relative to the folder again. Nothing changes on cancel.
class ConvertToBrowse
{
public:
    enum Mode { SaveFile, OpenFile };
    static void Browse(QWidget *parent, const ZelCartella *document, QLineEdit *field, const QString &caption,
                       const QString &filter, Mode mode);
    // The folder that relative names are resolved against: the document's
    // folder, or its default folder before it has a file; empty without one.
    static QString Folder(const ZelCartella *document);
};

class TabConvertToExcelBase : public TabWidgetBase, public Ui::TabConvertToExcelBase
{
    Q_OBJECT
public:
    TabConvertToExcelBase(ZelCartella *document, ConvertTo_Parametri &record, QWidget *parent = nullptr);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmButtonSfoglia();

private:
    ZelCartella *m_document;
    ConvertTo_Parametri &m_record;
    QString m_filter;
};

class TabConvertToHtmlBase : public TabWidgetBase, public Ui::TabConvertToHtmlBase
{
    Q_OBJECT
public:
    TabConvertToHtmlBase(ZelCartella *document, ConvertTo_Parametri &record, QWidget *parent = nullptr);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmButtonSfoglia();

private:
    ZelCartella *m_document;
    ConvertTo_Parametri &m_record;
    QString m_filter;
};

class TabConvertToPdfBase : public TabWidgetBase, public Ui::TabConvertToPdfBase
{
    Q_OBJECT
public:
    // pageSizes: one entry per page size, the key stored in field 1, the
    // text shown in field 3.
    TabConvertToPdfBase(ZelCartella *document, ConvertTo_Parametri &record, ListaContCampo pageSizes,
                        QWidget *parent = nullptr);

    // Hidden widgets still fill and write back their fields unchanged.
    void NascondiEditLineHeaders();
    void NascondiCheckBoxSelezione();
    void NascondiCheckBoxRicominciaNumerazione();

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmButtonSfoglia();

private:
    ZelCartella *m_document;
    ConvertTo_Parametri &m_record;
    QString m_filter;
    ListaContCampo m_pageSizes;
    ZelPairModel *m_pageSizeModel = nullptr;
};

class TabConvertToXmlBase : public TabWidgetBase, public Ui::TabConvertToXmlBase
{
    Q_OBJECT
public:
    TabConvertToXmlBase(ZelCartella *document, ConvertTo_Parametri &record, QWidget *parent = nullptr);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmButtonSfoglia();
    void CmButtonStylesheetSfoglia();

private:
    ZelCartella *m_document;
    ConvertTo_Parametri &m_record;
    QString m_filter;
    QString m_filterStyleSheet;
};

class TabConvertToHtmlOptions : public TabWidgetBase, public Ui::TabConvertToHtmlOptions
{
    Q_OBJECT
public:
    TabConvertToHtmlOptions(ZelCartella *document, ConvertTo_Parametri &record, QWidget *parent = nullptr);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    // The style-sheet browse.
    void CmButtonSfoglia();

private:
    ZelCartella *m_document;
    ConvertTo_Parametri &m_record;
    QString m_filter;
};

class TabConvertToIncludeBase : public TabWidgetBase, public Ui::TabConvertToIncludeBase
{
    Q_OBJECT
public:
    explicit TabConvertToIncludeBase(ConvertTo_Parametri &record, QWidget *parent = nullptr);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    ConvertTo_Parametri &m_record;
};
