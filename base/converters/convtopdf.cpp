/*
 * Lays out tables and ready-made report documents as PDF pages in one engine, which the converter
 * holds from construction to destruction. A table is first turned into a report document with its
 * style sheet, then passed to the engine; the optional cover and documents supplied by the caller
 * go through the same writing step. Page size is set on the engine before each write, so portrait
 * and landscape parts can follow one another. The output device is touched only at the end, when
 * the engine saves what it has gathered, either through WriteAll or through ScriviFine.
 */
#include "base/converters/convtopdf.h"

#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/tabdatiselection.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportout/reportpdfout.h"
#include "base/reportout/waittoolreportout.h"
#include "base/reportouttools/reporttabdati.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/csspagesize.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cprogrversion.h"
#include "system/zelclock.h"

#include <QCoreApplication>

ConvToPdf::ConvToPdf(const ConvertTo_Parametri &options)
    : ConvertTabellaTo(options)
    , m_engine(Report::IReportPdfOut::CreateEngine())
{
    // The document information and bookmark options are set before the cover, because
    // Add_Pagina_Iniziale already writes through the engine.
    m_engine->InsertBookmarks(m_param.conSegnalibri);
    m_engine->SetInfoCreator(CProgrVersion::GetCaptionName() + QLatin1Char(' ')
                             + CProgrVersion::GetCurrentVersionString());
    m_engine->SetInfoDate(ZelClock::now());
    m_engine->InsertTitleInBookmarks(true);
    m_engine->SetProgrPageNumber(m_param.numerazionePagineProgressiva);
    if (m_param.conCopertina)
        Add_Pagina_Iniziale();
    m_param.uscitaReport = true;
}

ConvToPdf::~ConvToPdf()
{
    // The engine from CreateEngine belongs to this object and is released only here.
    delete m_engine;
}

QString ConvToPdf::GetError() const
{
    return m_engine->GetError();
}

void ConvToPdf::SetTitle(const QString &text)
{
    m_engine->SetInfoTitle(text);
}

void ConvToPdf::SetAuthor(const QString &text)
{
    m_engine->SetInfoAuthor(text);
}

void ConvToPdf::SetCreator(const QString &text)
{
    // Takes the place of the program name and version that the constructor set.
    m_engine->SetInfoCreator(text);
}

void ConvToPdf::SetKeywords(const QString &text)
{
    m_engine->SetInfoKeywords(text);
}

void ConvToPdf::InsertBookmarks(bool on)
{
    m_engine->InsertBookmarks(on);
}

void ConvToPdf::SetPageSize(bool landscape)
{
    // The size starts afresh from the export's page format on each call, so a landscape table does
    // not turn the pages of the next one. False does not force portrait: it leaves the format's
    // own orientation.
    Report::CssPageSize size(&m_param.formatoPagina);
    if (landscape)
        size.SetOrientation(Qt::Horizontal);
    m_engine->SetDefaultPageSize(size.SizeF());
}

bool ConvToPdf::scriviDoc(Report::DocumentNode &doc, Report::CssStyleSheet *styleSheet, bool landscape)
{
    SetPageSize(landscape);
    // Bound to the engine before the write starts and kept in scope until WriteDoc has returned.
    Report::WaitToolReportOut progress(*m_engine);
    return m_engine->WriteDoc(doc, styleSheet);
}

bool ConvToPdf::Add_Pagina_Iniziale()
{
    // The cover takes its texts from the export parameters as they stand at construction; a later
    // SetTitle changes only the document information.
    Report::DocumentNode doc(QCoreApplication::translate("ConvToPdf", "Cover"));
    Report::SectionNode *title = doc.AddSection(QStringLiteral("title"));
    title->AddParagraph(m_param.titolo, QStringLiteral("header1"));
    title->AddParagraph(m_param.csIntestazione1, QStringLiteral("header2"));
    title->AddParagraph(m_param.csIntestazione2, QStringLiteral("header3"));
    title->AddParagraph(m_param.csIntestazione3, QStringLiteral("header4"));
    Report::CssStyleSheet sheet;
    sheet.AddStyle(QStringLiteral("@page"))->SetAttribute(QStringLiteral("margin"), QStringLiteral("10mm 20mm 10mm 25mm"));
    sheet.AddStyle(QStringLiteral("phead"))->SetAttribute(QStringLiteral("margin-bottom"), QStringLiteral("30%"));
    sheet.AddStyle(QStringLiteral("div.title .header1"))->SetAttribute(QStringLiteral("font-size"), QStringLiteral("18pt"));
    sheet.AddStyle(QStringLiteral("div.title .header2"))->SetAttribute(QStringLiteral("font-size"), QStringLiteral("16pt"));
    sheet.AddStyle(QStringLiteral("div.title .header3"))->SetAttribute(QStringLiteral("font-size"), QStringLiteral("14pt"));
    sheet.AddStyle(QStringLiteral("div.title .header4"))->SetAttribute(QStringLiteral("font-size"), QStringLiteral("14pt"));
    return scriviDoc(doc, &sheet, false);
}

void ConvToPdf::Add_Tab_Styles(Report::CssStyleSheet *styleSheet)
{
    if (styleSheet)
        styleSheet->AddStyle(QStringLiteral("@page"))->SetAttribute(QStringLiteral("margin-left"), QStringLiteral("20mm"));
}

bool ConvToPdf::Add_Tabella(QTextStream &, ZDTabDati *table, qint32 nrVista)
{
    // No table means nothing to write, which does not count as a failure.
    if (!table)
        return true;
    ColonnaList columns = table->GetVisteList().ColonnaListGet(nrVista);
    if (m_param.soloColonneVisibili)
        columns.TogliColonneNonStampabili();

    QString title = table->GetHeader();
    const QString period = table->GetAttribute(8);
    // A header "Sales" with "2024" in attribute 8 gives "Sales [2024]"; an empty attribute adds no
    // brackets.
    if (!period.isEmpty())
        title += QStringLiteral(" [") + period + QLatin1Char(']');

    const TabDatiSelection selection = m_param.soloSelezione
        ? TabDatiSelection(columns, qint32(m_param.primaRiga), qint32(m_param.ultimaRiga),
                           qint32(m_param.primaColonna), qint32(m_param.ultimaColonna))
        : TabDatiSelection(columns);
    const ZelCartella *document = table->GetZelCartella();
    Report::ReportTabDati printout(*table, selection, m_param.csIntestazione1, m_param.csIntestazione2,
                                   document ? document->LangCurrent() : nullptr);
    // A copy is changed, so the export's choices for page number and date replace the view's own
    // for this printout only. The orientation is still read from columns.defStampa below.
    DefStruTabStampa layout = columns.defStampa;
    layout.stIntNumPagina = m_param.conNumeroPagina;
    layout.stIntData = m_param.conData;
    printout.SetParametri(layout);
    printout.SetSoloSelezione(m_param.soloSelezione);

    Report::CssPageSize size(&m_param.formatoPagina);
    Report::CssStyleSheet sheet;
    // Exactly RUN_ROWS still goes the single-document way, and so does a selection of any length.
    // The parameters must be set on the printout before this point, since both ways build from it.
    if (!m_param.soloSelezione && printout.End() > Report::ReportPdfOut::RUN_ROWS) {
        // A long table is laid out and written a run of pages at a time.
        printout.CreaDocumento(nullptr, &sheet, size.SizeF(), QMarginsF(0, 0, 0, 0));
        Add_Tab_Styles(&sheet);
        SetPageSize(columns.defStampa.orizzontale);
        Report::WaitToolReportOut progress(*m_engine);
        return m_engine->WriteDocRuns(printout, &sheet);
    }
    Report::DocumentNode doc(title);
    if (!printout.CreaDocumento(&doc, &sheet, size.SizeF(), QMarginsF(0, 0, 0, 0)))
        return false;
    Add_Tab_Styles(&sheet);
    return scriviDoc(doc, &sheet, columns.defStampa.orizzontale);
}

bool ConvToPdf::Add_Doc(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet)
{
    if (!doc)
        return false;
    bool landscape = false;
    if (styleSheet) {
        // A stand-alone node named "@page" lets the style sheet resolve the page rule as it would
        // for a node of the document. Without a sheet, a matching style or a size attribute,
        // landscape stays false.
        const Report::VirtualNode page(QStringLiteral("@page"));
        if (const Report::CssStyle *style = styleSheet->GetCurrentStyle(&page)) {
            if (const QString *text = style->GetAttribute(Report::CssAttr::GetAttributeId(QStringLiteral("size")))) {
                const Report::CssPageSize size(text);
                landscape = size.Landscape();
            }
        }
    }
    return scriviDoc(*doc, styleSheet, landscape);
}

bool ConvToPdf::WriteAll(QIODevice *device, const ZelCartella *)
{
    if (!device)
        return false;
    // Saves everything written to the engine so far, cover included; the document argument plays
    // no part.
    return m_engine->Save(device);
}

bool ConvToPdf::ScriviFine()
{
    QIODevice *device = DeviceScrittura();
    // The order matters: without a device nothing is saved, and the base class closes the export
    // only after a successful save.
    return device && m_engine->Save(device) && ConvertTabellaTo::ScriviFine();
}

bool ConvToPdf::Open_Gruppo_Tabelle(const QString &name)
{
    // Opens an outline level that stays open until Close_Gruppo_Tabelle, so the two calls must be
    // paired around the tables of a group.
    m_engine->OpenOutline(name);
    return true;
}

bool ConvToPdf::Close_Gruppo_Tabelle()
{
    m_engine->CloseOutline();
    return true;
}
