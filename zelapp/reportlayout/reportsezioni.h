// ReportSezioni: reads the rows of an accounts or categories table, in
// table order, into a tree of report items (titles opened by "*", "**",
// "***"; sections opened by "#", "#X", a personal marker, or implicitly;
// one item per row) and prints the tree into a report document. The
// statements derive from it to give each presentation its own items and row
// data.
#pragma once

#include <QList>

class IReportItem;
class ParametriReport;
class TipoRiga;
class ZDTabDati;

namespace Report {
class CssStyleSheet;
class DocumentNode;
}

class ReportSezioni
{
public:
    ReportSezioni(int ncdSezione, int ncdParametri);
    virtual ~ReportSezioni() = default;

    // A new item for the row; takes the options. Without options (an
    // implicit section) a section with new empty options.
    virtual IReportItem *CreaReportItem(int row, ParametriReport *options, IReportItem *parent);
    // New options from the row's options and section columns; the caller
    // owns them.
    virtual ParametriReport *CreaParametroRiga(const TipoRiga &row, long nrRiga);
    // Fills the tree under the root; false (nothing changed) without table
    // or root.
    virtual bool LeggiRighe(ZDTabDati *table, IReportItem *root);
    // Prints the included children of the root into the document.
    virtual bool Stampa(Report::DocumentNode &document, IReportItem *root, Report::CssStyleSheet &styleSheet);

    // Every item of the subtree (pre-order) whose options have the kind.
    void TrovaSezioniPerTipo(IReportItem *item, int kind, QList<IReportItem *> &list) const;

    int GetNcdSezione() const { return m_ncdSezione; }
    int GetNcdParametri() const { return m_ncdParametri; }

private:
    int m_ncdSezione;
    int m_ncdParametri;
};
