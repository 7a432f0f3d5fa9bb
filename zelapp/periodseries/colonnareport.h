// One column of an accounting statement by groups: what it shows (an
// identifier of the catalogue below, or "TEXT_COLUMN::" and the XML name of
// a text column of the accounts or categories table), the block of the
// statement it belongs to, its three heading lines, the style classes of
// its cells and its colours.
//
// A heading line is a literal text or one of the markers "<none>" (the line
// is left out), "<columnname>" (the column's name) and "<period>" (the
// period text the series calculator writes). The series calculator reads
// the identifier to choose the value series of the column and writes back
// the series id, the column number of the values and the heading texts.
//
// A value type: copies carry every field, the class list included.
#pragma once

#include "base/document/parametridlg.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

class LangModule;

class ColonnaReport : public ParametriDlgXML
{
public:
    // Prefix of the identifier of a text column.
    static constexpr const char *COL_TEXT = "TEXT_COLUMN::";
    // Blocks of a statement.
    static constexpr const char *GR_BALANCE = "BALANCE";
    static constexpr const char *GR_PL = "PL";
    static constexpr const char *GR_NOTES = "NOTES";
    // Kinds of column.
    static constexpr const char *GR2_COLTEXT = "COLTEXT";
    static constexpr const char *GR2_COLVIRTUAL = "COLVIRTUAL";
    static constexpr const char *GR2_ACTUAL = "ACTUAL";
    static constexpr const char *GR2_BUDGET = "BUDGET";
    // Heading markers.
    static constexpr const char *INTESTAZIONE_NESSUNA = "<none>";
    static constexpr const char *INTESTAZIONE_NOMECOLONNA = "<columnname>";
    static constexpr const char *INTESTAZIONE_PERIODO = "<period>";

    // The catalogue identifiers.
    static constexpr const char *COL_VIRTUAL_ACCOUNT = "VIRTUAL_ACCOUNT";
    static constexpr const char *COL_VIRTUAL_ACCOUNTGROUP = "VIRTUAL_ACCOUNTGROUP";
    static constexpr const char *COL_VIRTUAL_DESCRIPTION = "VIRTUAL_DESCRIPTION";
    static constexpr const char *COL_VIRTUAL_CURRENCY = "VIRTUAL_CURRENCY";
    static constexpr const char *COL_ACTUAL = "ACTUAL";
    static constexpr const char *COL_ACTUAL_ROWPERCENTAGE = "ACTUAL_ROWPERCENTAGE";
    static constexpr const char *COL_ACTUAL_FOREIGNCURRENCY = "ACTUAL_FOREIGNCURRENCY";
    static constexpr const char *COL_ACTUAL_OPENING = "ACTUAL_OPENING";
    static constexpr const char *COL_ACTUAL_OPENING_ROWPERCENTAGE = "ACTUAL_OPENING_ROWPERCENTAGE";
    static constexpr const char *COL_ACTUAL_PREVPERIOD = "ACTUAL_PREVPERIOD";
    static constexpr const char *COL_ACTUAL_PREVPERIOD_ROWPERCENTAGE = "ACTUAL_PREVPERIOD_ROWPERCENTAGE";
    static constexpr const char *COL_ACTUAL_DIFF_PREVPERIOD = "ACTUAL_DIFF_PREVPERIOD";
    static constexpr const char *COL_ACTUAL_DIFFPERC_PREVPERIOD = "ACTUAL_DIFFPERC_PREVPERIOD";
    static constexpr const char *COL_ACTUAL_PREVYEAR = "ACTUAL_PREVYEAR";
    static constexpr const char *COL_ACTUAL_PREVYEAR_ROWPERCENTAGE = "ACTUAL_PREVYEAR_ROWPERCENTAGE";
    static constexpr const char *COL_ACTUAL_DIFF_PREVYEAR = "ACTUAL_DIFF_PREVYEAR";
    static constexpr const char *COL_ACTUAL_DIFFPERC_PREVYEAR = "ACTUAL_DIFFPERC_PREVYEAR";
    static constexpr const char *COL_ACTUAL_PREV2YEARS = "ACTUAL_PREV2YEARS";
    static constexpr const char *COL_ACTUAL_PREV2YEARS_ROWPERCENTAGE = "ACTUAL_PREV2YEARS_ROWPERCENTAGE";
    static constexpr const char *COL_ACTUAL_PREVYEAR_DIFF_PREV2YEARS = "ACTUAL_PREVYEAR_DIFF_PREV2YEARS";
    static constexpr const char *COL_ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS = "ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS";
    static constexpr const char *COL_ACTUAL_YTD = "ACTUAL_YTD";
    static constexpr const char *COL_BUDGET = "BUDGET";
    static constexpr const char *COL_BUDGET_DIFF_ACTUAL = "BUDGET_DIFF_ACTUAL";
    static constexpr const char *COL_BUDGET_DIFFPERC_ACTUAL = "BUDGET_DIFFPERC_ACTUAL";
    static constexpr const char *COL_BUDGET_PREVPERIOD = "BUDGET_PREVPERIOD";
    static constexpr const char *COL_BUDGET_DIFF_PREVPERIOD = "BUDGET_DIFF_PREVPERIOD";
    static constexpr const char *COL_BUDGET_DIFFPERC_PREVPERIOD = "BUDGET_DIFFPERC_PREVPERIOD";
    static constexpr const char *COL_BUDGET_PREVYEAR = "BUDGET_PREVYEAR";
    static constexpr const char *COL_BUDGET_DIFF_PREVYEAR = "BUDGET_DIFF_PREVYEAR";
    static constexpr const char *COL_BUDGET_DIFFPERC_PREVYEAR = "BUDGET_DIFFPERC_PREVYEAR";

    ColonnaReport() = default;
    // The defaults with the column number and visibility given.
    ColonnaReport(int ncd, bool visibile);
    // The defaults with series id, offset in the series' block and
    // visibility given.
    ColonnaReport(int idSerie, int ncdIncrPeriodo, bool visibile);

    // The fully set-up column of the catalogue for an identifier and a
    // block, its name and short heading translated through lang (or the
    // application's translator when null). Never fails: an identifier
    // outside the catalogue gives a column with the common settings only.
    static ColonnaReport CreaColonna(const QString &id, const QString &gr, const LangModule *lang, bool visibile);
    // The text in the context "ColonnaReport", through lang when given,
    // else through the application's translator.
    static QString GetTranslation(const char *source, const LangModule *lang);

    // Reads the node's first child "colonna", or the node itself: each
    // element present replaces its field (a colour that is not "#" and 3
    // or 6 hexadecimal digits reads as empty); the texts of "listaClassi"'s
    // children are appended to the classes. Nothing for a null node.
    void FromXml(const QDomNode &node) override;
    // A "colonna" element with one child per stored field; the segment
    // headings and the base record are not written.
    QDomNode ToXml() const override;
    // The same element, made in the document given.
    QDomElement ToXml(QDomDocument &doc) const;
    // "#" and 3 or 6 hexadecimal digits.
    static bool IsColoreValido(const QString &colore);

    QString idColonna;
    QString grColonna;
    QString gr2Colonna;
    qint32 idSerie = -1;
    // The column of the period table that holds the values; -1 when none.
    qint32 ncd = -1;
    // The offset of the value inside its series' block of column numbers:
    // value series 0 opening, 1 debit, 2 credit, 3 end balance, 4 movement,
    // 5 to 7 the row percentages of opening, end balance and movement;
    // difference series 0 and 1 the end balances (amount, percent), 2 and 3
    // the movements. -1 for text and virtual columns.
    qint32 ncdIncrPeriodo = -1;
    bool visibile = true;
    bool visualizzaTestoPeriodo = true;
    // Printed in the totals' series only of a statement subdivided into
    // periods or segments.
    bool stampaSoloTotale = false;
    QString nomeColonna;
    QString intestazione1;
    QString intestazione2;
    QString intestazione3;
    QString intestazionePeriodo;
    // Segment headings, set by the series calculator; not stored.
    QString intestazioneSegmentoCodice;
    QString intestazioneSegmentoDescrizione;
    QString intestazioneSegmentoTestoAlt;
    // CSS hexadecimal colours; empty for none.
    QString coloreTesto;
    QString coloreSfondo;
    QStringList listaClassi;
};
