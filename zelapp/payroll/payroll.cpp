// The payroll tables: the formula, transactions and the two calculation
// tables with their columns and views, and the check after reading.
#include "zelapp/payroll/payroll.h"

#include "base/common/toolmgr.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "zelapp/payroll/payrolltext.h"

namespace {

using P = Payroll;
using T = PayrollText;

// A column of the catalogue: its text, number, value type, rounding (-1:
// the document's amount rounding, else that many decimals), width,
// visibility, upper case and alignment (-1: the type's).
struct DefColonna
{
    // The value kComune here makes the row a mere reference: lista then reads only ncd and takes
    // the whole definition from kComuni.
    T::TextId text;
    qint32 ncd;
    qint32 tipo;
    // Read for TVC_Numero columns only. An amount column gets the document's rounding because of
    // its type, whatever number stands here, so a numeric column needs a real count: the
    // quantities use 2, the progressive number 3.
    qint32 decimali;
    double larghezza;
    bool visibile;
    bool maiuscolo;
    qint32 allineamento;
};

// A marker for the reader of the tables below; costruisci chooses the amount rounding by the type
// TVC_Importo and never compares with this value.
constexpr qint32 kImporto = -1;

// The definitions behind the kComune rows of the lists below. CreateCampoComune searches by field
// number and takes the first match, so each number may stand here once, and a change of width or
// visibility reaches every list that refers to the row.
const DefColonna kComuni[] = {
    {T::CD_BASE_PROGRESSIVE_ID, P::NCD_PROGRESSIVE_ID, TVC_Numero, 3, 150, false, false, -1},
    {T::CD_BASE_GROUP_ID, P::NCD_GROUP_ID, TVC_Testo, 0, 150, false, true, -1},
    {T::CD_BASE_ID, P::NCD_ID, TVC_Testo, 0, 200, true, false, -1},
    {T::CD_BASE_XML_NAME, P::NCD_XML_NAME, TVC_Testo, 0, 200, false, true, -1},
    {T::CD_BASE_DESCRIPTION, P::NCD_DESCRIPTION, TVC_Testo, 0, 500, true, false, -1},
    {T::CD_FORMULA_LINETYPE, P::NCD_LINETYPE, TVC_Testo, 0, 120, true, true, -1},
    {T::CD_FORMULA_TOTAL_AMOUNT_PREV, P::NCD_PREVIOUS_AMOUNT, TVC_Importo, kImporto, 200, false, false, -1},
    {T::CD_FORMULA_TOTAL_DIFF_PREV, P::NCD_PREVIOUS_DIFFERENCE, TVC_Importo, kImporto, 200, false, false, -1},
};

// A shared column in a list: by number, with the shared definition.
constexpr T::TextId kComune = T::APP_NOME;

// The order of the rows is the order of the columns. CreateCampiCalc returns this same list, so a
// column added here also appears in both calculation tables.
const DefColonna kFormula[] = {
    {kComune, P::NCD_GROUP_ID, 0, 0, 0, false, false, -1},
    {kComune, P::NCD_PROGRESSIVE_ID, 0, 0, 0, false, false, -1},
    {kComune, P::NCD_LINETYPE, 0, 0, 0, true, false, -1},
    {kComune, P::NCD_ID, 0, 0, 0, true, false, -1},
    {kComune, P::NCD_XML_NAME, 0, 0, 0, false, false, -1},
    {kComune, P::NCD_DESCRIPTION, 0, 0, 0, true, false, -1},
    {T::CD_BASE_VARIABLE_TYPE, P::NCD_VARIABLE_TYPE, TVC_Testo, 0, 400, false, false, -1},
    {T::CD_BASE_VARIABLE_VALUE, P::NCD_VARIABLE_VALUE, TVC_Testo, 0, 300, false, false, -1},
    {T::CD_BASE_VARIABLE_VALIDVALUES, P::NCD_VARIABLE_VALIDVALUES, TVC_Testo, 0, 400, false, false, -1},
    {T::CD_BASE_VARIABLE_VERIFYSCRIPT, P::NCD_VARIABLE_VERIFYSCRIPT, TVC_Testo, 0, 400, false, false, -1},
    {T::CD_FORMULA_BASE_SCRIPT, P::NCD_BASE_SCRIPT, TVC_Testo, 0, 400, false, false, -1},
    {T::CD_FORMULA_BASE_AMOUNT, P::NCD_BASE_AMOUNT, TVC_Importo, kImporto, 200, true, false, -1},
    {T::CD_FORMULA_QUANTITY_SCRIPT, P::NCD_QUANTITY_SCRIPT, TVC_Testo, 0, 400, false, false, -1},
    {T::CD_FORMULA_QUANTITY_OPERATOR, P::NCD_QUANTITY_OPERATOR, TVC_Testo, 0, 80, false, false, 2},
    {T::CD_FORMULA_QUANTITY_NUMBER, P::NCD_QUANTITY_NUMBER, TVC_Numero, 2, 150, true, false, -1},
    {T::CD_FORMULA_FACTOR_SCRIPT, P::NCD_FACTOR_SCRIPT, TVC_Testo, 0, 400, false, false, -1},
    {T::CD_FORMULA_FACTOR_OPERATOR, P::NCD_FACTOR_OPERATOR, TVC_Testo, 0, 80, false, false, 2},
    {T::CD_FORMULA_FACTOR_NUMBER, P::NCD_FACTOR_NUMBER, TVC_Numero, 2, 150, true, false, -1},
    {T::CD_FORMULA_TOTAL_AMOUNT, P::NCD_TOTAL_AMOUNT, TVC_Importo, kImporto, 200, true, false, -1},
    {kComune, P::NCD_PREVIOUS_AMOUNT, 0, 0, 0, false, false, -1},
    {kComune, P::NCD_PREVIOUS_DIFFERENCE, 0, 0, 0, false, false, -1},
    {T::CD_FORMULA_TAGFIX, P::NCD_TAGFIX, TVC_Testo, 0, 280, true, false, -1},
    {T::CD_FORMULA_TAGVARIABLE, P::NCD_TAGVARIABLE, TVC_Testo, 0, 200, true, false, -1},
    {T::CD_FORMULA_INCLUDE, P::NCD_CALCINCLUDE, TVC_Numero, 0, 150, false, false, 2},
    {T::CD_FORMULA_CALCPASSAGGIO, P::NCD_CALCPASSAGGIO, TVC_Testo, 0, 150, false, true, 2},
};

// The amounts and the quantity use the formula's field numbers but are hidden here, and no view of
// visteMov shows them.
const DefColonna kMov[] = {
    {T::CD_BASE_DATE_BEGIN, P::NCD_DATE_BEGIN, TVC_Data, 0, 150, true, false, -1},
    {kComune, P::NCD_GROUP_ID, 0, 0, 0, false, false, -1},
    {kComune, P::NCD_PROGRESSIVE_ID, 0, 0, 0, false, false, -1},
    {kComune, P::NCD_LINETYPE, 0, 0, 0, true, false, -1},
    {T::CD_BASE_COMMAND, P::NCD_COMMAND, TVC_Testo, 0, 500, true, false, -1},
    {T::CD_BASE_COMMAND_PERMANENT, P::NCD_PERMANENT, TVC_Bool, 0, 80, true, false, -1},
    {kComune, P::NCD_ID, 0, 0, 0, true, false, -1},
    {T::CD_BASE_COLUMN, P::NCD_COLUMN, TVC_Testo, 0, 200, true, false, -1},
    {kComune, P::NCD_DESCRIPTION, 0, 0, 0, true, false, -1},
    {T::CD_FORMULA_BASE_AMOUNT, P::NCD_BASE_AMOUNT, TVC_Importo, kImporto, 200, false, false, -1},
    {T::CD_FORMULA_QUANTITY_NUMBER, P::NCD_QUANTITY_NUMBER, TVC_Numero, 2, 150, false, false, -1},
    {T::CD_BASE_VARIABLE_VALUE, P::NCD_VARIABLE_VALUE, TVC_Testo, 0, 500, true, false, -1},
    {T::CD_FORMULA_TOTAL_AMOUNT, P::NCD_TOTAL_AMOUNT, TVC_Importo, kImporto, 200, false, false, -1},
    {kComune, P::NCD_PREVIOUS_AMOUNT, 0, 0, 0, false, false, -1},
    {kComune, P::NCD_PREVIOUS_DIFFERENCE, 0, 0, 0, false, false, -1},
};

// The line type is written out in full instead of referring to kComuni, because it is 150 wide
// here and 120 in the shared definition.
const DefColonna kVariable[] = {
    {T::CD_FORMULA_LINETYPE, P::NCD_LINETYPE, TVC_Testo, 0, 150, true, true, -1},
    {kComune, P::NCD_GROUP_ID, 0, 0, 0, false, false, -1},
    {kComune, P::NCD_PROGRESSIVE_ID, 0, 0, 0, false, false, -1},
    {T::CD_BASE_DATE, P::NCD_DATE, TVC_Data, 0, 250, false, false, -1},
    {T::CD_BASE_DATE_BEGIN, P::NCD_DATE_BEGIN, TVC_Data, 0, 250, false, false, -1},
    {T::CD_BASE_DATE_END, P::NCD_DATE_END, TVC_Data, 0, 250, false, false, -1},
    {kComune, P::NCD_ID, 0, 0, 0, true, false, -1},
    {kComune, P::NCD_XML_NAME, 0, 0, 0, false, false, -1},
    {kComune, P::NCD_DESCRIPTION, 0, 0, 0, true, false, -1},
    {T::CD_BASE_VARIABLE_SCRIPT, P::NCD_VARIABLE_SCRIPT, TVC_Testo, 0, 300, true, false, -1},
    {T::CD_BASE_VARIABLE_VALUE, P::NCD_VARIABLE_VALUE, TVC_Testo, 0, 300, true, false, -1},
    {T::CD_BASE_VARIABLE_VALIDVALUES, P::NCD_VARIABLE_VALIDVALUES, TVC_Testo, 0, 300, true, false, -1},
    {T::CD_BASE_VARIABLE_CLEANSCRIPT, P::NCD_VARIABLE_CLEANSCRIPT, TVC_Testo, 0, 300, true, false, -1},
    {T::CD_BASE_VARIABLE_VERIFYSCRIPT, P::NCD_VARIABLE_VERIFYSCRIPT, TVC_Testo, 0, 300, true, false, -1},
};

// A view of a table: number, name, the columns it shows and hides.
struct DefVista
{
    qint32 numero;
    T::TextId nome;
    // Applied before nascondi, so a number standing in both lists ends up hidden. A column in
    // neither list keeps the visibility it has in view 1.
    QList<qint32> mostra;
    QList<qint32> nascondi;
};

// The list is built at the first call and shared by reference afterwards. View 12 has two empty
// lists: it shows the same columns as view 1 under another number and name.
const QList<DefVista> &visteFormula()
{
    static const QList<DefVista> views = {
        {10, T::VISTA_FORMULA_SCRIPT, {P::NCD_BASE_SCRIPT, P::NCD_FACTOR_SCRIPT, P::NCD_FACTOR_OPERATOR,
                                       P::NCD_QUANTITY_OPERATOR, P::NCD_CALCPASSAGGIO, P::NCD_VARIABLE_VALUE}, {}},
        {12, T::VISTA_FORMULA_GROUP, {}, {}},
        {13, T::VISTA_FORMULA_RESULTS, {P::NCD_PROGRESSIVE_ID, P::NCD_GROUP_ID, P::NCD_VARIABLE_VALUE,
                                        P::NCD_QUANTITY_OPERATOR}, {P::NCD_TAGFIX, P::NCD_TAGVARIABLE, P::NCD_LINETYPE}},
        {11, T::VISTA_FORMULA_VARIABLE, {P::NCD_VARIABLE_TYPE, P::NCD_VARIABLE_VALUE},
         {P::NCD_TAGFIX, P::NCD_TAGVARIABLE, P::NCD_LINETYPE}},
        {14, T::VISTA_FORMULA_COMPLETA, {P::NCD_PROGRESSIVE_ID, P::NCD_GROUP_ID, P::NCD_BASE_SCRIPT,
                                         P::NCD_FACTOR_SCRIPT}, {}},
    };
    return views;
}

// The numbers 10, 11, 13 and 14 carry the same names as in the formula table, but the columns
// differ: here view 10 shows just what view 1 shows, and 13 differs from 14 only by hiding the
// line type.
const QList<DefVista> &visteMov()
{
    static const QList<DefVista> views = {
        {10, T::VISTA_FORMULA_SCRIPT, {}, {}},
        {13, T::VISTA_FORMULA_RESULTS, {P::NCD_GROUP_ID, P::NCD_PROGRESSIVE_ID}, {P::NCD_LINETYPE}},
        {11, T::VISTA_FORMULA_VARIABLE, {}, {P::NCD_LINETYPE}},
        {14, T::VISTA_FORMULA_COMPLETA, {P::NCD_PROGRESSIVE_ID, P::NCD_GROUP_ID}, {}},
    };
    return views;
}

constexpr qint32 VISTA_BASE = 1;

} // namespace

// Only names the table to start with; it creates none. The four table pointers stay null until
// CreateAllDataUnits makes the tables or VerifyLettoTuttoDaFile finds them.
Payroll::Payroll(ZelCartella *document, const OpzioniCreaCartella &options)
    : ZelAction(document, options)
{
    if (document)
        document->SetStartTable(TAB_CALC_CORRENTE);
}

Payroll::~Payroll() = default;

CArrotonda Payroll::ArrotondaImporti() const
{
    // Without a document the columns can still be built: amounts then round half up to 2 decimals.
    return m_cartella ? m_cartella->GetArrotonda() : CArrotonda(2, CArrotonda::ARROT_HALF_UP);
}

namespace {

// Turns one catalogue row into a column. Text, date and boolean columns keep the rounding that
// TipoDefCampo gives them, since neither branch below applies.
TipoColonna costruisci(const DefColonna &d, const CArrotonda &importi, const LangModule *lang)
{
    TipoDefCampo def(d.tipo);
    if (d.tipo == TVC_Importo)
        def.arrotonda = importi;
    else if (d.tipo == TVC_Numero)
        def.arrotonda = CArrotonda(d.decimali, CArrotonda::ARROT_HALF_UP);
    def.maiuscolo = d.maiuscolo;
    TipoColonna column(TipoNomeCampoCrea(PayrollText(d.text), lang), d.ncd, def, d.larghezza);
    column.visibile = d.visibile;
    // A negative value leaves the alignment the column was constructed with; 0 counts as an
    // explicit choice.
    if (d.allineamento >= 0)
        column.allineamento = d.allineamento;
    column.colonnaSistema = true;
    return column;
}

} // namespace

TipoColonna Payroll::CreateCampoComune(qint32 ncd) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    for (const DefColonna &d : kComuni)
        if (d.ncd == ncd)
            return costruisci(d, ArrotondaImporti(), lang);
    // lista inserts this result without a check, so a kComune row whose number is absent from
    // kComuni would add a column without number.
    return TipoColonna();
}

namespace {

// Taking the array by reference keeps its length N, which the loop needs. The columns from
// AppExtention::CreateCampiBase come first and the catalogue's follow. The name given here is
// provisional for the tables: creaTabella renames each view.
template <size_t N>
ColonnaList lista(const Payroll &payroll, const DefColonna (&defs)[N], const LangModule *lang)
{
    ColonnaList view(TipoNomeCampoCrea(PayrollText(PayrollText::FORMULA_NOMETAB), lang));
    view.vistaSistema = true;
    AppExtention::CreateCampiBase(view, lang);
    for (const DefColonna &d : defs) {
        // APP_NOME doubles as the marker, so no column of its own may use it as title. For a
        // marked row the other fields are ignored: setting visibile on the shared NCD_GROUP_ID row
        // of kFormula would change nothing, as the flag comes from kComuni.
        TipoColonna column = d.text == kComune ? payroll.CreateCampoComune(d.ncd)
                                               : costruisci(d, payroll.ArrotondaImporti(), lang);
        view.ColonnaInsertAt(column, view.count());
    }
    return view;
}

} // namespace

ColonnaList Payroll::CreateCampiFormula() const
{
    return lista(*this, kFormula, m_cartella ? m_cartella->LangCurrent() : nullptr);
}

ColonnaList Payroll::CreateCampiMov() const
{
    return lista(*this, kMov, m_cartella ? m_cartella->LangCurrent() : nullptr);
}

ColonnaList Payroll::CreateCampiVariable() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    // Named like the formula list, by text 19, as every variable table is.
    return lista(*this, kVariable, lang);
}

// Builds a table with one first row and its views, but does not add it to the document;
// CreateAllDataUnits does that. The text comes as an int, because the header does not know
// PayrollText, and must be a valid TextId. With conViste false the table has view 1 alone.
ZDTabDati *Payroll::creaTabella(quint32 number, int text, const ColonnaList &columns, bool conViste) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    auto *table = new ZDTabDati(m_cartella, number);
    table->SetName(TipoNomeCampoCrea(PayrollText(PayrollText::TextId(text)), lang));
    table->NrCampoChiaveSet(NCD_CHIAVE);
    table->GetRigaList()->AddRiga(TipoRiga(), true);

    // A copy, numbered and named as view 1, that also serves as the starting point of every other
    // view below.
    ColonnaList base = columns;
    base.nrVista = VISTA_BASE;
    // View 1 takes the name of the table's own kind: "Formula" for the
    // formula and calculation tables, "Transactions" for the transactions.
    base.SetNomeVista(TipoNomeCampoCrea(PayrollText(number == TAB_MOV ? PayrollText::MOV_NOMETAB
                                                                       : PayrollText::FORMULA_NOMETAB),
                                        lang),
                      true);
    TipoVisteList views;
    views.ColonnaListSet(base);
    if (conViste) {
        for (const DefVista &v : number == TAB_MOV ? visteMov() : visteFormula()) {
            // Each view starts again from view 1, so changes do not add up: view 11 of the formula
            // hides NCD_TAGFIX, yet view 14, built right after it, shows the column.
            ColonnaList view = base;
            view.nrVista = v.numero;
            view.SetNomeVista(TipoNomeCampoCrea(PayrollText(v.nome), lang), true);
            for (qint32 ncd : v.mostra)
                view.NcdSetVisibile(ncd, true);
            for (qint32 ncd : v.nascondi)
                view.NcdSetVisibile(ncd, false);
            views.ColonnaListSet(view);
        }
    }
    views.SetDefaultNrVista(VISTA_BASE);
    table->SetVisteList(views);
    table->SetSaveData(true);
    table->SetSaveStructure(true);
    table->SetVisible(true);
    return table;
}

ZDTabDati *Payroll::CreateUnitFormula() const
{
    return creaTabella(TAB_FORMULA, PayrollText::FORMULA_NOMETAB, CreateCampiFormula(), true);
}

ZDTabDati *Payroll::CreateUnitMov() const
{
    return creaTabella(TAB_MOV, PayrollText::MOV_NOMETAB, CreateCampiMov(), true);
}

// Has the formula's columns, so a computed line keeps the same field numbers, but none of the
// formula's extra views.
ZDTabDati *Payroll::CreateUnitCalcCorrente() const
{
    return creaTabella(TAB_CALC_CORRENTE, PayrollText::CALC_CORRENTE_NOMETAB, CreateCampiCalc(), false);
}

ZDTabDati *Payroll::CreateUnitCalcCompleto() const
{
    return creaTabella(TAB_CALC_COMPLETO, PayrollText::CALC_COMPLETO_NOMETAB, CreateCampiCalc(), false);
}

// Meant for a new document: it adds four tables without looking for existing ones. A document that
// was read gets its pointers from VerifyLettoTuttoDaFile instead.
bool Payroll::CreateAllDataUnits()
{
    if (!m_cartella)
        return false;
    // Pairs each creating method with the member that remembers its table, so one loop serves all
    // four. The sequence matters, since it decides the order numbers.
    const struct {
        ZDTabDati *(Payroll::*crea)() const;
        QPointer<ZDTabDati> Payroll::*tabella;
    } tables[] = {{&Payroll::CreateUnitFormula, &Payroll::m_tabFormula},
                  {&Payroll::CreateUnitMov, &Payroll::m_tabMov},
                  {&Payroll::CreateUnitCalcCorrente, &Payroll::m_tabCalcCorrente},
                  {&Payroll::CreateUnitCalcCompleto, &Payroll::m_tabCalcCompleto}};
    // The formula gets 4, the transactions 5, the current calculation 6 and the complete one 7.
    qint32 order = 4;
    for (const auto &t : tables) {
        ZDTabDati *table = (this->*t.crea)();
        table->SetOrdine(order++);
        m_cartella->AddZelDataUnit(table);
        this->*t.tabella = table;
    }
    return true;
}

// Checks only the progressive number, in whichever table it is edited, and leaves the value itself
// unchanged. A blank text passes, as a row need not belong to a period.
bool Payroll::ChangeNotifyTestValore_Verifica(qint32 table, qint32 column, QString &value)
{
    if (column != NCD_PROGRESSIVE_ID || value.trimmed().isEmpty())
        return true;
    bool ok = false;
    const double progressive = value.trimmed().toDouble(&ok);
    if (ok && ProgressivoAmmesso(progressive))
        return true;
    // Without a message manager the value is still refused, only silently.
    if (ToolMgr::msgMgr) {
        ZelCartella *document = GetZelCartella();
        ZDTabDati *tabella = document ? document->GetTabDati(quint32(table)) : nullptr;
        PayrollMsg text(PayrollMsg::PROGRESSIVO_FUORI_LIMITE);
        // The cast makes the bound read 100000000000; as a double it would be printed as 1e+11.
        text.addArg(value.trimmed()).addArg(QString::number(qint64(PROGRESSIVO_LIMITE)));
        ToolMgr::msgMgr->Aggiungi(text, tabella, -1, column);
    }
    return false;
}

// Finds the tables by number and stores all four pointers before judging, so GetTabMov is up to
// date even when the result is false. A document lacking only the transactions table is accepted,
// and GetTabMov then returns null.
bool Payroll::VerifyLettoTuttoDaFile()
{
    if (!m_cartella)
        return false;
    m_tabCalcCorrente = m_cartella->GetTabDati(TAB_CALC_CORRENTE);
    m_tabCalcCompleto = m_cartella->GetTabDati(TAB_CALC_COMPLETO);
    m_tabFormula = m_cartella->GetTabDati(TAB_FORMULA);
    // Recalculating the transactions needs it; reading does not.
    m_tabMov = m_cartella->GetTabDati(TAB_MOV);
    return m_tabCalcCorrente && m_tabFormula && m_tabCalcCompleto;
}
