// The report objects of scripts, reached as Zelmar.Report: a script builds
// a report document node by node, gives it a style sheet and shows it in
// the print preview, from which the user prints or exports it.
//
// ReportEngine is the factory. It owns every report document made by
// newReport and every style sheet made by newStyleSheet, and frees them
// with the script engine at the end of the run; the wrappers handed to the
// script (ReportElement, ReportStyleSheet, ReportStyle) never own what they
// wrap, so a wrapper the script drops leaves its node in place.
//
// What a script reaches: style-sheet files below the script's folder (no
// ".." anywhere), images below the script's folder or the document's
// folder. Nothing here writes a file; the preview is the user's. The texts
// a report keeps count against the bound of the texts a run may leave
// (QtScriptBounds::Conserva, with the run's messages): a call past it is
// refused with a RangeError and keeps nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <QScriptable>
#include <QScriptValue>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QScriptEngine;

namespace Report {
class CssStyle;
class CssStyleSheet;
class DocumentNode;
class INode;
} // namespace Report

namespace ScriptObjects {

class ReportEngine;

class ReportStyle : public QObject
{
    Q_OBJECT
public:
    ReportStyle(Report::CssStyle *style, QScriptEngine *engine);
    Report::CssStyle *getCssStyle() const { return m_style; }

public slots:
    // An attribute name the report engine does not know is ignored.
    void setAttribute(const QString &attr_id, const QString &attr_value);

private:
    Report::CssStyle *m_style = nullptr;
    QScriptEngine *m_engine = nullptr;
};

class ReportStyleSheet : public QObject
{
    Q_OBJECT
public:
    ReportStyleSheet(Report::CssStyleSheet *styleSheet, QScriptEngine *engine);
    Report::CssStyleSheet *getCssStyleSheet() const { return m_sheet; }

public slots:
    QScriptValue addStyle(const QString &selector, const QString &attributes = QString());
    void parse(const QString &text);

private:
    Report::CssStyleSheet *m_sheet = nullptr;
    QScriptEngine *m_engine = nullptr;
};

class ReportElement : public QObject, protected QScriptable
{
    Q_OBJECT
public:
    ReportElement(Report::INode *node, ReportEngine *factory, QScriptEngine *engine);
    Report::INode *getINode() const { return m_node; }
    ReportEngine *factory() const { return m_factory; }

public slots:
    QScriptValue addSection(const QString &classes = QString());
    QScriptValue addParagraph(const QString &text = QString(), const QString &classes = QString());
    QScriptValue addText(const QString &text, const QString &classes = QString());
    QScriptValue addTable(const QString &classes = QString());
    QScriptValue addColumn(const QString &classes = QString());
    QScriptValue addRow(const QString &classes = QString());
    // addCell(span) an empty cell; addCell(text, classes, span) a cell
    // holding one text span.
    QScriptValue addCell(const QScriptValue &textOrSpan = QScriptValue(), const QString &classes = QString(),
                         int span = 1);
    QScriptValue addLineBreak();
    QScriptValue addPageBreak();
    // Only a path below the script's folder or the document's folder; any
    // other throws a script error and adds nothing.
    QScriptValue addImage(const QString &imagepath, const QString &classes = QString());
    QScriptValue addFieldPageNr(const QString &classes = QString());
    QScriptValue getWatermark();
    QScriptValue getHeader();
    QScriptValue getFooter();
    QScriptValue getCaption();
    QString getTag() const;
    void addClass(const QString &strClass);
    void setPageBreakBefore();
    void setOutline(int level);
    void setBookmark(const QString &bookmark);
    void setLink(const QString &link);
    void setUrlLink(const QString &link);

private:
    // Appends child to this element's node and wraps it.
    QScriptValue append(Report::INode *child);
    QScriptValue wrap(Report::INode *node) const;

    Report::INode *m_node = nullptr;
    QPointer<ReportEngine> m_factory;
    QScriptEngine *m_engine = nullptr;
};

class ReportEngine : public QObject, protected QScriptable
{
    Q_OBJECT
public:
    // The two folders are those of Zelmar.Ui: the script's folder (style
    // sheets and images) and the document's folder (images, the folder
    // the preview proposes for exports).
    ReportEngine(const QString &scriptFolder, const QString &exportFolder, QScriptEngine *engine);
    ~ReportEngine() override;

    const QString &scriptFolder() const { return m_scriptFolder; }
    const QString &exportFolder() const { return m_exportFolder; }
    // Whether the document (the sheet) was made by this factory.
    bool owns(const Report::INode *document) const;
    bool owns(const Report::CssStyleSheet *sheet) const;

    // The print preview: document, style sheet and export folder in; shows
    // it modally. Installed by the windows; without it (batch runs) preview
    // shows nothing.
    using Preview = std::function<void(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                       const QString &exportFolder)>;
    static void SetPreview(Preview preview);

public slots:
    QScriptValue newReport(const QString &title);
    // Without a file the default rules; with one also the rules of the
    // file below the script's folder, or the text of the message why not.
    QScriptValue newStyleSheet(const QScriptValue &file = QScriptValue());
    void preview(const QScriptValue &document = QScriptValue(), const QScriptValue &stylesheet = QScriptValue());

private:
    QScriptEngine *m_engine = nullptr;
    QString m_scriptFolder;
    QString m_exportFolder;
    std::vector<std::unique_ptr<Report::DocumentNode>> m_documents;
    std::vector<std::unique_ptr<Report::CssStyleSheet>> m_sheets;
};

} // namespace ScriptObjects
