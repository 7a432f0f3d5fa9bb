// ResocontoIvaChASaldo2011: the Swiss VAT form of 2011, net tax rate
// method, as a report plug-in. The turnover of figures 320, 321, 330 and
// 331 is taxed at the net tax rates the tax office authorised: either the
// VAT codes of the accounting carry those rates (the accounting then posts
// the VAT itself and the form shows turnover including VAT), or the user
// types them in the settings and the form computes the tax.
//
// The rates are decided slot by slot (321, 331, 320, 330): a slot whose VAT
// codes give a rate takes it; a slot whose codes give none keeps the rate
// the user typed; a slot no VAT code uses stays at 0.
#pragma once

#include "zelapp/plugins/resocontoivachasaldoparam.h"
#include "zelapp/plugins/resocontoivachbase.h"

#include <functional>

class TextDef;
class ZDTabDati;

class ResocontoIvaChASaldo2011 : public ResocontoIvaChBase
{
public:
    // The rate slots, in the order of the record, the flags and the page.
    enum Aliquota { ALIQUOTA1, ALIQUOTA2, ALIQUOTA1_2010, ALIQUOTA2_2010, NUM_ALIQUOTE };

    // The settings dialog, installed by the windows: edits the working copy
    // of the record within the accounting period limits, with the rate
    // inputs of the slots marked locked disabled; true when accepted.
    using Editor = std::function<bool(QWidget *parent, ResocontoIvaChASaldo2011 &plugin,
                                      ResocontoIvaChASaldoParam &copy, const DatiSelezionaPeriodo &limits,
                                      const bool locked[NUM_ALIQUOTE])>;
    static void SetEditor(Editor editor);

    ResocontoIvaChASaldo2011();
    ~ResocontoIvaChASaldo2011() = default;

    QString GetClassId() const override;
    QString GetClassName() const override;
    QDomNode GetParametri() const override;
    // Without an installed dialog nothing is edited and the result is false.
    bool ModificaParametri(QWidget *parent) override;
    bool SetParametri(QDomNode node) override;

    // Reads the net tax rates of the VAT codes table: a code whose Gr1
    // holds "321", "331", "320" or "330" (the first of them in that order)
    // belongs to that slot. False with the message and the offending row and
    // column for a null table (31), two rates for one slot (28, VatRate), a
    // rate not on the gross amount (30, VatRateOnGross), a rate 0 with an
    // amount type (32, AmountType). No slot found: message 29, row -1, true.
    bool LeggiPercentualiAliquoteIvaASaldo(ZDTabDati *table, TextDef &message, int &row, int &column);
    // Figures 320 to 331: a slot with a table rate adds the posted VAT to
    // the turnover; any other computes the tax from the record's rate,
    // rounded by the amount rounding.
    void CalcolaImposta() override;

    void Stampa_Formulario(Report::DocumentNode &document) override;

    bool AliquotaTrovata(Aliquota slot) const { return trovata[slot]; }
    double AliquotaTabella(Aliquota slot) const { return aliquotaTabella[slot]; }
    // The VAT codes give the slot's rate.
    bool AliquotaDaTabella(Aliquota slot) const { return trovata[slot] && aliquotaTabella[slot] > 0; }
    // Some slot was found and every found one has its rate from the codes:
    // the accounting computed all the net-tax-rate VAT itself.
    bool AliquoteDaTabella() const;
    // The rate of the slot in the record.
    double Percentuale(Aliquota slot) const;

    const ResocontoIvaChASaldoParam &GetParam() const { return param; }
    ResocontoIvaChASaldoParam &Param() { return param; }

protected:
    bool MetodoEffettivo() const override { return false; }
    QStringList CodiciMetodo() const override;
    const TestoForm *TestiMetodo(int &count) const override;
    DatiSelezionaPeriodo &Periodo() override { return param.periodo; }

private:
    // Whether the form computes the slot's tax from the record's rate.
    bool ImpostaCalcolata(Aliquota slot) const;
    // The five-row result block of a form that computed some tax itself.
    void Stampa_RisultatoCalcolato(Report::DocumentNode &document);

    ResocontoIvaChASaldoParam param;
    bool trovata[NUM_ALIQUOTE] = {false, false, false, false};
    double aliquotaTabella[NUM_ALIQUOTE] = {0, 0, 0, 0};
};
