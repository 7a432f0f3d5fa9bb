// The payroll document type (400.200): a formula table describes line by
// line how one period is computed, a transactions table creates the periods
// (a group such as an employee, a progressive number such as a month) and
// changes formula lines for them, and two calculation tables receive the
// computed lines: the period being computed and all periods one after the
// other.
//
// The recalculation evaluates the scripts of each line (base amount,
// quantity, factor) on a fresh script engine per table, in up to ten passes
// so that lines can use lines computed later, and writes the results into
// the rows directly: no undo step, no change hook, no modified flag. A
// recalculation never starts inside another one (an evaluation processes
// events, which could start a second command).
#pragma once

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "system/cdecimal.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVector>

#include <memory>

#include <cmath>

class RigaList;
class TextDef;
class TipoRiga;
class ZelScript;

class Payroll : public ZelAction
{
public:
    enum Tabella { TAB_FORMULA = 100, TAB_CALC_CORRENTE = 101, TAB_MOV = 111, TAB_CALC_COMPLETO = 112 };
    // The field numbers of the payroll columns.
    enum Campo {
        NCD_DATE = 1000,
        NCD_DATE_BEGIN = 1001,
        NCD_DATE_END = 1002,
        NCD_PROGRESSIVE_ID = 1010,
        NCD_GROUP_ID = 1011,
        NCD_ID = 1012,
        NCD_XML_NAME = 1013,
        NCD_DESCRIPTION = 1014,
        NCD_COLUMN = 1015,
        NCD_VARIABLE_SCRIPT = 1030,
        NCD_VARIABLE_TYPE = 1031,
        NCD_VARIABLE_VALUE = 1032,
        NCD_VARIABLE_VALIDVALUES = 1033,
        NCD_VARIABLE_CLEANSCRIPT = 1034,
        NCD_VARIABLE_VERIFYSCRIPT = 1035,
        NCD_COMMAND = 1036,
        NCD_PERMANENT = 1037,
        NCD_LINETYPE = 1100,
        NCD_BASE_AMOUNT = 1115,
        NCD_BASE_SCRIPT = 1116,
        NCD_QUANTITY_OPERATOR = 1120,
        NCD_QUANTITY_NUMBER = 1121,
        NCD_QUANTITY_SCRIPT = 1122,
        NCD_FACTOR_OPERATOR = 1130,
        NCD_FACTOR_NUMBER = 1131,
        NCD_FACTOR_SCRIPT = 1132,
        NCD_TOTAL_AMOUNT = 1140,
        NCD_PREVIOUS_AMOUNT = 1150,
        NCD_PREVIOUS_DIFFERENCE = 1152,
        NCD_TAGFIX = 1160,
        NCD_TAGVARIABLE = 1161,
        NCD_CALCPASSAGGIO = 1170,
        NCD_CALCINCLUDE = 1171,
    };
    // No payroll column has this number: the tables have no key index.
    static constexpr qint32 NCD_CHIAVE = 7;
    static constexpr int MAX_PASSAGGI = 10;

    Payroll(ZelCartella *document, const OpzioniCreaCartella &options);
    ~Payroll() override;

    ZDTabDati *GetTabFormula() const { return m_tabFormula; }
    ZDTabDati *GetTabMov() const { return m_tabMov; }
    ZDTabDati *GetTabCalcCorrente() const { return m_tabCalcCorrente; }
    ZDTabDati *GetTabCalcCompleto() const { return m_tabCalcCompleto; }

    // --- columns and tables
    // One of the eight columns the tables share; a column without number
    // (0) for any other field number.
    TipoColonna CreateCampoComune(qint32 ncd) const;
    ColonnaList CreateCampiFormula() const;
    ColonnaList CreateCampiMov() const;
    ColonnaList CreateCampiCalc() const { return CreateCampiFormula(); }
    ColonnaList CreateCampiVariable() const;
    // New tables the caller adds to the document.
    ZDTabDati *CreateUnitFormula() const;
    ZDTabDati *CreateUnitMov() const;
    ZDTabDati *CreateUnitCalcCorrente() const;
    ZDTabDati *CreateUnitCalcCompleto() const;

    // --- hooks
    bool CreateAllDataUnits() override;
    bool VerifyLettoTuttoDaFile() override;
    // Refuses a progressive number whose period key would not fit
    // (ProgressivoAmmesso), posting the message that gives the bound; an
    // edit and an import are refused alike.
    bool ChangeNotifyTestValore_Verifica(qint32 table, qint32 column, QString &value) override;
    qint32 Rinomina_Gruppo() { return 0; }

    // --- recalculation
    // The formula table by itself, then its views reset.
    void RicalcolaFormule();
    // Every period the transactions create, into tables 101 and 112.
    void RicalcolaMovimenti();
    // True while one of the two runs (the window disables its commands).
    bool IsRicalcoloInCorso() const { return m_inCorso; }
    // One table of formula shape in passes; false when a line stopped it
    // (self-reference or no calling object).
    bool RicalcolaTabella(ZDTabDati *table);
    // One script of a working row into its result column; false stops the
    // recalculation.
    bool RicalcolaTabella_EvaluateScriptToNumber(ZelScript &engine, TipoRiga &row, qint32 scriptNcd,
                                                 qint32 resultNcd);
    bool RicalcolaSemplice_FaiTotaliRiga(TipoRiga &row) const;
    // result = first op second with the amount rounding (zero: empty);
    // false for an operator it does not know (result empty).
    bool RicalcolaSemplice_CalcolaFattore(const QString &first, const QString &op, const QString &second,
                                          QString &result) const;
    // The transactions of period (group, progressive) applied to rows;
    // with `only`, the transactions at those positions alone (in order:
    // they must hold every one of the group's and of no group).
    void Ricalcola_EseguiCommands(const RigaList &transactions, RigaList &rows, const QString &group,
                                  double progressive, const QVector<qint64> *only = nullptr) const;
    // One transaction applied to row, a copy of a line of rows; true when
    // row or rows changed.
    bool Ricalcola_EseguiCommandsRiga(const TipoRiga &transaction, RigaList &rows, TipoRiga &row) const;

    // What a run of RicalcolaMovimenti looks up instead of walking its
    // tables again for every line of every period, which made the run grow
    // with the square of the periods: the rows of table 112 of each group
    // (as far as the table was indexed) and the progressive numbers above
    // zero of each group's "Create" transactions, ascending. Null outside
    // the run.
    struct IndiceMovimenti
    {
        QHash<QString, QVector<qint64>> righeCompleto;
        qint64 righeIndicizzate = 0;
        QHash<QString, QVector<double>> progressiviCreate;
    };
    const IndiceMovimenti *GetIndiceMovimenti() const { return m_indice.get(); }

    // The document's amount rounding, read at each use.
    CArrotonda ArrotondaImporti() const;
    // A progressive number text as a number (0 when it is none).
    static double NumeroProgressivo(const QString &text);
    // A progressive number's magnitude stays below this: its period key
    // (times 10000) then fits in 64 bits, and stays exact as a double.
    static constexpr double PROGRESSIVO_LIMITE = 1e11;
    static bool ProgressivoAmmesso(double progressive)
    {
        return std::isfinite(progressive) && std::fabs(progressive) < PROGRESSIVO_LIMITE;
    }
    // The period key of a progressive number: times 10000, truncated; 0 (no
    // period) for a number that is not ProgressivoAmmesso.
    static qint64 ChiavePeriodo(double progressive)
    {
        return ProgressivoAmmesso(progressive) ? qint64(progressive * 10000.0) : 0;
    }
    // The text a period's rows carry: general format, 6 significant digits.
    static QString TestoProgressivo(qint64 key);

private:
    ZDTabDati *creaTabella(quint32 number, int text, const ColonnaList &base, bool conViste) const;
    void posta(const TextDef &text, ZDTabDati *table, qint64 row) const;

    QPointer<ZDTabDati> m_tabFormula;
    QPointer<ZDTabDati> m_tabMov;
    QPointer<ZDTabDati> m_tabCalcCorrente;
    QPointer<ZDTabDati> m_tabCalcCompleto;
    bool m_inCorso = false;
    std::unique_ptr<IndiceMovimenti> m_indice;
    // The table being recalculated, which the messages of its lines name.
    QPointer<ZDTabDati> m_tabInCalcolo;
};
