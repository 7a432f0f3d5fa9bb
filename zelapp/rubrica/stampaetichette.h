// The label document of an address-book table: the label records composed
// from the rows by the settings record, laid out as a fixed grid of cells
// per sheet (one report table per sheet, each after the first starting a
// new page), and the style sheet that sizes the grid from the page, the
// sheet and label margins and the printer's unprintable margins.
//
// Every label cell carries a data reference, its index in
// GetDocReferences, which names the table and the source row. The builder
// refuses a grid without a positive cell (no label across or down, or
// margins that leave no width or height): it writes nothing then.
#pragma once

#include "base/common/listacontcampo.h"
#include "base/document/tabdatiselection.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/rubrica/strustampaetichette.h"

#include <QList>
#include <QMarginsF>
#include <QSizeF>

class ZDTabDati;
class ZelRubrica;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class TableCellNode;
} // namespace Report

class StampaEtichette
{
public:
    static const char *const CLASS_LABEL;               // "label"
    static const char *const CLASS_LABEL_TEXT;          // "labeltext"
    static const char *const CLASS_TOP_PRINT_MARGIN;    // "top-printer-margin"
    static const char *const CLASS_BOTTOM_PRINT_MARGIN; // "bottom-printer-margin"
    static const char *const CLASS_LEFT_PRINT_MARGIN;   // "left-printer-margin"
    static const char *const CLASS_RIGHT_PRINT_MARGIN;  // "right-printer-margin"

    StampaEtichette(ZelRubrica *rubrica, ZDTabDati *table, const TabDatiSelection &selection);
    virtual ~StampaEtichette() = default;

    // Takes a copy of the record and appends the label records of the
    // table; false without a table or when the composition failed.
    bool SetParametri(const StruStampaEtichette &record);
    // Fills the document and the style sheet; page size and printer
    // margins (left, top, right, bottom) in points. False, nothing
    // written, without an address-book type, a document or a style sheet,
    // and (after its message) for a grid without a positive cell.
    virtual bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                               const QSizeF &pageSize, const QMarginsF &printerMargins);
    const QList<TipoMessaggio> &GetDocReferences() const { return m_riferimenti; }
    const ListaContCampo &GetListaEtichette() const { return m_etichette; }

private:
    void StampaEtichetta(Report::TableCellNode *cell, const ContCampo &label) const;
    void CreaStili(Report::CssStyleSheet *styleSheet, float tableWidth, float rowHeight,
                   const QMarginsF &printerMargins) const;

    ZelRubrica *m_rubrica;
    ZDTabDati *m_tabella;
    TabDatiSelection m_selezione;
    StruStampaEtichette m_param;
    ListaContCampo m_etichette;
    QList<TipoMessaggio> m_riferimenti;
};
