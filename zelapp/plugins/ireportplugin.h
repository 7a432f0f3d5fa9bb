// IReportPlugin: a report that builds itself from the document's XML
// export. Its caller (the report-plug-in adapter of the windows) asks it
// for the export options, exports the document with them, hands the bytes
// over with SetDati and then asks it to build a report document. The
// plug-in never reads the accounting objects itself.
//
// No virtual destructor: the window owns each plug-in as its own class and
// destroys it as such; the protected destructor keeps anyone from deleting
// one through this interface.
#pragma once

#include <QDomNode>
#include <QMap>
#include <QString>

class QByteArray;
class QMarginsF;
class QSizeF;
class QWidget;

namespace Report {
class CssStyleSheet;
class DocumentNode;
} // namespace Report

class IReportPlugin
{
public:
    // Builds the report into the document and its style sheet.
    virtual bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                               const QSizeF &pageSize, const QMarginsF &margins) = 0;
    // The composition id and help topic.
    virtual QString GetClassId() const = 0;
    // The translated title.
    virtual QString GetClassName() const = 0;
    // The settings as the element stored in the document's compositions.
    virtual QDomNode GetParametri() const = 0;
    // A copy of the options the document must be exported with.
    virtual QMap<QString, QString> GetParametriEsportazione() = 0;
    // Runs the settings dialog; true when it was accepted.
    virtual bool ModificaParametri(QWidget *parent) = 0;
    // 1 landscape, 2 portrait.
    virtual int OrientamentoPagina() const = 0;
    // True when the report only ever uses its default composition.
    virtual bool UsaSoloPreferitoDiDefault() const = 0;
    // The export bytes; kept, not copied, owned by the caller.
    virtual void SetDati(QByteArray *data) = 0;
    // The language of the report (a locale name such as "fr_CH").
    virtual void SetLocal(QString language) = 0;
    // Restores the settings from a stored composition.
    virtual bool SetParametri(QDomNode node) = 0;

protected:
    ~IReportPlugin() = default;
};
