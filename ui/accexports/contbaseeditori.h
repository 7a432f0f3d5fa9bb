// The composition editors of the accounting window: the VAT report
// ("RiassuntoIva") and the four exports of the whole accounting
// ("ArchiviaExcel", "ArchiviaHtml", "ArchiviaPdf", "ArchiviaXml"). Each
// owns its parameter record and opens its dialog on a composition: a
// working record with the defaults takes the composition, the dialog edits
// it with the compositions page added, and only on OK is the composition
// stored, under the name left on the compositions page (the old one
// deleted when renamed, unless it is the default composition). Cancel
// changes no composition but remembers the page that was shown.
//
// An Excel, HTML or XML export reports VAT over the export's own period:
// its stored VAT options take the export period. A PDF export keeps the
// period of its VAT page. The editors store into the list only; their
// callers save the list into the document.
#pragma once

#include "base/document/iparametrieditor.h"
#include "zelapp/accounting/riassuntoiva_parametri.h"
#include "zelapp/archive/cb_archiviato.h"

#include <memory>

class ContBase;
class DlgTabBase;
class ZelCartella;

class ContaBaseRiassuntoIvaEditor : public IParametriEditor
{
public:
    explicit ContaBaseRiassuntoIvaEditor(ContBase *conta);

    // The dialog on the editor's own record, opened on the last page shown.
    bool ModificaParametri(QWidget *parent) override;
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override;
    ParametriDlgXML *paramDlgXml() override { return &m_parametri; }

    RiassuntoIva_Parametri &Parametri() { return m_parametri; }
    int lastPageIndex() const { return m_lastPage; }

private:
    ContBase *m_conta;
    RiassuntoIva_Parametri m_parametri;
    int m_lastPage = 0;
};

// The editor of one kind of whole-accounting export; the four kinds differ
// in the export type, the dialog and whether the VAT period follows the
// export period.
class CovertToEditorBase : public IParametriEditor
{
public:
    // Export editors edit compositions only: always false.
    bool ModificaParametri(QWidget *parent) override;
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override;
    ParametriDlgXML *paramDlgXml() override { return &m_parametri; }

    CB_ArchiviaTo_parametri &Parametri() { return m_parametri; }
    int Tipo() const { return m_tipo; }

protected:
    CovertToEditorBase(ContBase *conta, ZelCartella *document, int tipo, bool ivaSuPeriodoExport);
    virtual std::unique_ptr<DlgTabBase> CreaDialogo(CB_ArchiviaTo_parametri &record, QWidget *parent) = 0;

    ContBase *m_conta;
    ZelCartella *m_cartella;

private:
    int m_tipo;
    bool m_ivaSuPeriodoExport;
    CB_ArchiviaTo_parametri m_parametri;
};

class CovertToExcelEditor : public CovertToEditorBase
{
public:
    CovertToExcelEditor(ContBase *conta, ZelCartella *document);

protected:
    std::unique_ptr<DlgTabBase> CreaDialogo(CB_ArchiviaTo_parametri &record, QWidget *parent) override;
};

class CovertToHtmlEditor : public CovertToEditorBase
{
public:
    CovertToHtmlEditor(ContBase *conta, ZelCartella *document);

protected:
    std::unique_ptr<DlgTabBase> CreaDialogo(CB_ArchiviaTo_parametri &record, QWidget *parent) override;
};

class CovertToPdfEditor : public CovertToEditorBase
{
public:
    CovertToPdfEditor(ContBase *conta, ZelCartella *document);
    // The page formats the PDF dialog offers: "A4", then "letter".
    static ListaContCampo FormatiPagina();

protected:
    std::unique_ptr<DlgTabBase> CreaDialogo(CB_ArchiviaTo_parametri &record, QWidget *parent) override;
};

class CovertToXmlEditor : public CovertToEditorBase
{
public:
    CovertToXmlEditor(ContBase *conta, ZelCartella *document);

protected:
    std::unique_ptr<DlgTabBase> CreaDialogo(CB_ArchiviaTo_parametri &record, QWidget *parent) override;
};
