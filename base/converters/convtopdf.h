// ConvToPdf: tables, and report documents made elsewhere, into one PDF
// through the report engine. Each table is laid out at once by the table
// printout (Report::ReportTabDati) and its pages appended to the PDF
// engine; WriteAll, or ScriviFine, saves the whole PDF to the device at the
// end, so a refused table leaves nothing written. The table texts are not
// used.
#pragma once

#include "base/converters/converttabellato.h"

namespace Report {
class IReportPdfOut;
} // namespace Report

class ConvToPdf : public ConvertTabellaTo
{
public:
    explicit ConvToPdf(const ConvertTo_Parametri &options);
    ~ConvToPdf() override;

    bool Add_Doc(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet) override;
    // The stream is not used; a null table is no error.
    bool Add_Tabella(QTextStream &out, ZDTabDati *table, qint32 nrVista) override;
    // False without a device; else whether the PDF was saved to it.
    bool WriteAll(QIODevice *device, const ZelCartella *document) override;
    bool ScriviFine() override;
    bool Open_Gruppo_Tabelle(const QString &name) override;
    bool Close_Gruppo_Tabelle() override;
    QString GetDettaglioErrore() const override { return GetError(); }
    virtual QString GetError() const;

    void SetTitle(const QString &text);
    void SetAuthor(const QString &text);
    void SetCreator(const QString &text);
    void SetKeywords(const QString &text);
    void InsertBookmarks(bool on);
    // The cover: title and the three headings.
    bool Add_Pagina_Iniziale();
    void Add_Tab_Styles(Report::CssStyleSheet *styleSheet);
    bool Add_Pagina_Indice() { return true; }

    Report::IReportPdfOut *GetEngine() const { return m_engine; }

private:
    // The default page size of the next document, portrait or landscape.
    void SetPageSize(bool landscape);
    bool scriviDoc(Report::DocumentNode &doc, Report::CssStyleSheet *styleSheet, bool landscape);

    Report::IReportPdfOut *m_engine = nullptr;
};
