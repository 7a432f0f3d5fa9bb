// The tables of a document as one XHTML 1.0 Strict page: a header with the
// headings, an index of the tables with links, and one HTML table per
// exported table, styled by the built-in style sheet, an external one
// (linked or copied in) or none. Every text that comes from the document or
// from the options is escaped, so that nothing a received document holds
// can add markup or script to the page.
#pragma once

#include "base/converters/converttabellato.h"

#include <QHash>
#include <QSet>
#include <QVector>

class ColonnaList;
class TipoColonna;
class TipoRiga;

class ConvertTabellaToHtml : public ConvertTabellaTo
{
public:
    explicit ConvertTabellaToHtml(const ConvertTo_Parametri &options);
    ~ConvertTabellaToHtml() override;

    bool Add_FileBegin(QTextStream &out, const ZelCartella *document) override;
    bool Add_FileEnd(QTextStream &out) override;
    bool Add_Tabella(QTextStream &out, ZDTabDati *table, qint32 nrVista) override;
    // The index of the tables comes before them.
    bool InizioDopoTabelle() const override;
    bool Open_Gruppo_Tabelle(const QString &title) override;

    void Add_FileHead(QTextStream &out, const ZelCartella *document);
    void Add_DocHeader(QTextStream &out);
    static void CreateStyleSheetDefault(QTextStream &out);
    bool LoadExternalStyleSheet(QTextStream &out);
    bool Add_StyleSheet(QTextStream &out);
    void Add_IndiceTabelle(QTextStream &out, const ZelCartella *document);
    // Appends the table's index entry and returns the identifier that its
    // first table start carries.
    QString CreateEntryInIndiceTabella(const ZDTabDati *table);
    void Add_Tabella_Header(QTextStream &out, const ZDTabDati *table, ColonnaList &columns, const QString &id);
    void Add_Tabella_Header_COLGROUP(QTextStream &out, ColonnaList &columns);
    void Add_Tabella_Header_TH(QTextStream &out, const ColonnaList &columns);
    void Add_Tabella_TestoCella(const TipoRiga &row, const TipoColonna &column, QTextStream &out);
    static void AddTabella_LinkToTop(QTextStream &out);
    static QString GetClassStyle(int stileNr);
    static QString ClassiCella(const TipoColonna &column);
    // The text as is when the address (with "#anchor" added when there is
    // an anchor) is empty, else a link; text, anchor and address are
    // written as given, so callers pass them escaped.
    static QString GetLink(const QString &text, const QString &anchor, const QString &address);
    static void Add_MainContent_Begin(QTextStream &out);
    static void Add_MainContent_End(QTextStream &out);
    static void Add_DocFooter(QTextStream &out);
    static void Add_FileBottom(QTextStream &out);
    static void Add_Tabella_Footer(QTextStream &out);

    // Element text: & < > as entities; characters that XML does not allow
    // are left out.
    static QString EscapeText(const QString &text);
    // Attribute values: as EscapeText, and double quotes as &quot;.
    static QString EscapeAttribute(const QString &text);
    // A style-sheet file is copied into a page only when it is a regular
    // "*.css" file of at most this size.
    static const qint64 MaxStyleSheetBytes = 1024 * 1024;

private:
    struct IndexEntry
    {
        QString title;
        QString id; // empty for the title of a group of tables
    };
    // The identifier of a table start: a valid XML name that begins with a
    // letter, unique in the page ("_2", "_3" ... when it is taken).
    QString uniqueId(const QString &base);

    QVector<IndexEntry> m_indice;
    QSet<QString> m_ids;
    // Per base, the first number that uniqueId has not yet tried.
    QHash<QString, int> m_nextSuffix;
};
