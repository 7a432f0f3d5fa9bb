// ReportTabDati: the printout of one data table as a report document (page
// header with up to three heading blocks, page footer with date, time and
// page number, the table cut into captioned sections by its section-header
// rows, repeated column headers) and the style rules that give it the look
// of the view's print layout. The one printout of a table: printing,
// preview and the PDF export all build it here.
//
// TextFormat: the format text of a text column ("link", "file", "symbol",
// "ellipsis" and a length, separated by colons) applied to a cell text.
#pragma once

#include "base/data/colonnalist.h"
#include "base/data/defstrutabstampa.h"
#include "base/reportout/idocruns.h"

#include <QHash>
#include <QVector>

#include <QMap>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <limits>
#include <utility>
#include <vector>

class LangModule;
class TabDatiSelection;
class TipoRiga;
class ZDTabDati;

namespace Report {

class CssStyleSheet;
class DocumentNode;
class TableNode;
class TableRowNode;

class TextFormat
{
public:
    static const QString FORMAT_LINK;     // "link"
    static const QString FORMAT_FILE;     // "file"
    static const QString FORMAT_ELLIPSIS; // "ellipsis"
    static const QString FORMAT_SYMBOL;   // "symbol"
    static const QString STR_LINK_SYMBOL; // ">>"
    static const QString STR_ELLIPSIS;    // "..."

    TextFormat() = default;
    explicit TextFormat(const QString &format) { SetFormat(format); }

    // Words are compared exactly after trimming; unknown words, empty parts
    // and "0" are ignored; the last non-zero number is the length.
    bool SetFormat(const QString &format);
    void Reset();
    QString Format(const QString &text) const;

    bool IsValid() const { return valid; }
    bool IsLink() const { return link; }
    bool ShowSymbol() const { return symbol; }
    bool IsFile() const { return file; }
    bool HasLength() const { return hasLength; }
    bool HasEllipsis() const { return ellipsis; }
    int Length() const { return length; }
    const QString &GetFormat() const { return format; }

private:
    QString format;
    QString ellipsisText = STR_ELLIPSIS;
    bool link = false;
    bool file = false;
    bool hasLength = false;
    bool ellipsis = false;
    bool symbol = false;
    bool valid = true;
    int length = 0;
};

// As IDocRuns, the printout of the whole table (never of a selection) a
// run of rows at a time, for outputs that write pages as they go.
class ReportTabDati : public IDocRuns
{
public:
    static const QString CLASS_FILE_HEADER, CLASS_FILE_HEADER_1, CLASS_FILE_HEADER_2;
    static const QString CLASS_CART_HEADER, CLASS_CART_HEADER_1, CLASS_CART_HEADER_2;
    static const QString CLASS_TAB_HEADER, CLASS_TAB_HEADER_1, CLASS_TAB_HEADER_2;
    static const QString CLASS_AUTO_HEADER, CLASS_AUTO_HEADER_1, CLASS_AUTO_HEADER_2;
    static const QString CLASS_COL_HEADER_ROWR;
    static const QString CLASS_COL_HEADER_1, CLASS_COL_HEADER_2;
    static const QString CLASS_COL_ROW_NR;
    static const QString CLASS_NEG_AMOUNT;
    static const QString CLASS_URL_LINK;
    static const QString CLASS_PAGE_BREAK;
    static const QString CLASS_TABLE_CAPTION, CLASS_TABLE_CAPTION_1, CLASS_TABLE_CAPTION_2;
    static const QString CLASS_PFOOT_PAGENR, CLASS_PFOOT_DATETIME, CLASS_PFOOT_LEFTBOX;
    static const QString CLASS_TABLE_LAY_SYM;

    ReportTabDati(ZDTabDati &table, const TabDatiSelection &selection, const QString &heading1,
                  const QString &heading2, const LangModule *language);
    ~ReportTabDati() override = default;

    // The printout into document (which must not be null) and, when given,
    // its style rules into styleSheet. The page size is not used; margins
    // are the printer's page margins in points. Always true.
    virtual bool CreaDocumento(DocumentNode *document, CssStyleSheet *styleSheet, const QSizeF &pageSize,
                               const QMarginsF &printerMargins);
    // 1 landscape, 2 portrait.
    virtual int OrientamentoPagina() const;
    virtual bool SetParametri(const DefStruTabStampa &layout);
    virtual void SetSoloSelezione(bool only) { soloSelezione = only; }
    virtual QString TitoloReport() const;

    void SetRangeRighe(quint64 first, quint64 last)
    {
        rangeFirst = first;
        rangeLast = last;
    }
    void ResetRangeRighe() { SetRangeRighe(0, std::numeric_limits<quint64>::max()); }
    // The number of a link text ("1" for the first distinct one); "" for "".
    QString GetUrlLinkNumber(const QString &link);
    // Field 205 of the first section-header row, 0 without one.
    int GetLineeMinSezione() const;
    // The fields (ascending, once each) that the printout reads of a row
    // when it prints columns: theirs and those of the section headers.
    static QVector<qint32> CampiLetti(const ColonnaList &columns);

    qint64 End() const override;
    qint64 MakeRun(DocumentNode &document, qint64 from, qint64 rows) override;
    qint64 PositionOf(const INode *node) const override;

private:
    void StampaIntestazione(DocumentNode *document);
    void StampaPiePagina(DocumentNode *document);
    // The table from row from on, at most rows rows (section headers not
    // counted); the position after the last row taken.
    qint64 StampaTabella(DocumentNode *document, bool onlySelection, qint64 from = 0,
                         qint64 rows = std::numeric_limits<qint64>::max());
    // The section-header rows in order, found on the first call.
    const QVector<qint64> &Sezioni();
    // The last section-header row before position, -1 without one.
    qint64 SezionePrima(qint64 position);
    // The first section-header row after position, the number of rows
    // without one.
    qint64 SezioneDopo(qint64 position);
    TableNode *CreaNuovaTabella();
    void StampaIntestazioneCol(TableNode *table);
    TableRowNode *StampaRiga(TableNode *table, const TipoRiga &row, qint64 position);
    void PreparaStili(CssStyleSheet *styleSheet, const QMarginsF &printerMargins);
    int colonnaFine() const;

    ZDTabDati &tabella;
    ColonnaList vista;
    qint32 primaRiga;
    qint32 ultimaRiga;
    qint32 primaColonna;
    qint32 ultimaColonna;
    bool tabellaIntera;
    DefStruTabStampa layout;
    const LangModule *lingua;
    QString intestazione1;
    QString intestazione2;
    QString titolo;
    // The title before the first section header.
    QString titoloTabella;
    // The section-header rows in order, found once for the runs.
    QVector<qint64> sezioni;
    bool sezioniTrovate = false;
    // The rows of the last run made and their positions, in the order
    // made, sorted by node when first looked up. Emptied keeping its room:
    // runs alike then never ask the heap for a block this size again.
    mutable std::vector<std::pair<const INode *, qint64>> rowPositions;
    mutable bool rowPositionsSorted = true;
    bool soloSelezione = false;
    quint64 rangeFirst = 0;
    quint64 rangeLast = std::numeric_limits<quint64>::max();
    QMap<QString, int> linkNumbers;
};

} // namespace Report
