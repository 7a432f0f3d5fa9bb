// An editor that builds a report document from its record (a report
// creator): the report previews and the exports of a composition run it.
// It lives with the report engine, whose document tree and style sheet it
// fills; the editor part is the document module's IParametriEditor.
#pragma once

#include "base/document/iparametrieditor.h"

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <Qt>

class TipoMessaggio;
class ZelCartella;

namespace Report {
class CssStyleSheet;
class DocumentNode;
} // namespace Report

// An editor that builds a report document from its record.
class IReportCreator : public IParametriEditor
{
public:
    // Fills the empty document and style sheet with the report for the page
    // size and margins, in points; false when it could not.
    virtual bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                               const QSizeF &pageSize, const QMarginsF &margins) = 0;
    virtual QStringList GetErrori() { return QStringList(); }
    // The table and row of each data reference of the report built.
    virtual QList<TipoMessaggio> GetRiferimentiDoc();
    virtual Qt::Orientation OrientamentoPagina() { return Qt::Vertical; }
    virtual QString TitoloReport() { return QString(); }
    // The document the report is made of, when it is one document's; null
    // otherwise. The print preview shows it, and holds it while it exports.
    virtual ZelCartella *CartellaReport() const { return nullptr; }
};
