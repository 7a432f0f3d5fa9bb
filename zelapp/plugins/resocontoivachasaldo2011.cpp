/*
 * Prints the VAT form for net tax rates, whose tax is either already posted by the VAT codes or
 * still has to be calculated from rates the user types. LeggiPercentualiAliquoteIvaASaldo looks in
 * the VAT codes table for the four rate figures and records per slot whether it is used and at
 * which rate. Those slot records then steer everything else: which rates the dialog locks, whether
 * CalcolaImposta calculates a tax or takes the posted one, and which result block closes the form.
 * They must therefore be read before the dialog, the calculation and the printing.
 */
#include "zelapp/plugins/resocontoivachasaldo2011.h"

#include "base/document/zdtabdati.h"
#include "base/messages/contamsg.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "system/cstringw.h"
#include "zelapp/plugins/resocontoivach2011.h"

#include <QCoreApplication>

#include <cstring>
#include <vector>

namespace {

// The texts in which this form differs from the effective one, or which
// only it has.
const ResocontoIvaChBase::TestoForm kTestiPropri[] = {
    {"report-name", "MwSt.-Abrechnung (Saldosteuersatz/Pauschalsteuersatz)",
     "Déclaration TVA (selon taux de la dette fiscale nette/taux forfaitaires)",
     "Dichiarazione IVA (metodo dell'aliquota saldo/aliquote forfetarie)"},
    {"txt28", "Steueranrechnung gemäss Formular Nr. 1050", "Mise en compte de l'impôt selon le formulaire n. 1050",
     "Computo dell'imposta secondo il modulo n. 1050"},
    {"txt29", "Steueranrechnung gemäss Formular Nr. 1055", "Mise en compte de l'impôt selon le formulaire n. 1055",
     "Computo dell'imposta secondo il modulo n. 1055"},
    {"txt33", "Total Ziff. 470 bis 471", "Total ch. 470 à 471", "Totale cifra 470-471"},
    {"txt45", "1. Satz", "1. taux", "1. aliquota"},
    {"txt46", "2. Satz", "2. taux", "2. aliquota"},
    {"txt53", "Total geschuldete Steuer (Ziff. 320 bis 381)", "Total de l’impôt dû (ch. 320 à 381)",
     "Totale dell'imposta dovuta (cifre 320-381)"},
    {"txt54", "Betrag der MWST-Sätze, welcher zu buchen ist", "Montant taux TVA à enregistrer en comptabilité",
     "Importo aliquote IVA da registrare in contabilità"},
    {"txt55", "MWST-Betrag automatisch in Zelmar berechnet", "Montant TVA calculé automatiquement en Zelmar",
     "Importo IVA calcolato in automatico in Zelmar"},
    {"err7", "Der MwSt/Ust Code '%1' in der Abrechnung Saldosteuersatz/Pauschalsatz ist nicht gültig",
     "Le code TVA '%1' ne peut pas être utilisé dans le décompte taux de la dette fiscale nette/taux forfaitaires",
     "Codice IVA '%1' non utilizzabile con la dichiarazione IVA a saldo"},
    {"err8", "Die Ziffer 299 entspricht nicht der Totalsumme der steuerpflichtigen Leistungen (Ziffern 320-331)",
     "La chiffre 299 ne correspond pas au total des prestations imposables (chiffres 320-331)",
     "La cifra 299 non corrisponde al totale delle prestazioni imponibili (cifre 320-331)"},
};

// The keys of this form's text table, in loading order.
const char *const kChiavi[] = {
    "report-name", "txt1",  "txt2",  "txt3",  "txt4",  "txt5",  "txt6",  "txt7",  "txt8",  "txt10", "txt11",
    "txt12",       "txt13", "txt14", "txt15", "txt16", "txt17", "txt18", "txt19", "txt27", "txt28", "txt29",
    "txt33",       "txt34", "txt35", "txt36", "txt37", "txt38", "txt40", "txt41", "txt42", "txt43", "txt44",
    "txt45",       "txt46", "txt48", "txt49", "txt50", "txt51", "txt52", "txt53", "txt54", "txt55", "err0",
    "err1",        "err2",  "err4",  "err5",  "err6",  "err7",  "err8",  "nota0", "nota1", "nota2", "nota3"};

// Searches one text table by key and returns its first match, or null, which componiTesti uses to
// fall back to the other table. Keys are compared by content because the same key is a separate
// literal in each table.
const ResocontoIvaChBase::TestoForm *cerca(const ResocontoIvaChBase::TestoForm *t, int count, const char *key)
{
    for (int i = 0; i < count; ++i)
        if (std::strcmp(t[i].key, key) == 0)
            return &t[i];
    return nullptr;
}

// Each key with its own text, else the effective form's.
std::vector<ResocontoIvaChBase::TestoForm> componiTesti()
{
    // Own texts win over shared ones: txt28 comes from this form's table and speaks of form 1050,
    // while txt3 is found only in the effective table. Keys absent from kChiavi, such as txt30 or
    // txt47, are left out although the effective form has them.
    int countEffettivo = 0;
    const ResocontoIvaChBase::TestoForm *effettivo = ResocontoIvaCh2011::TestiEffettivo(countEffettivo);
    const int countPropri = int(sizeof(kTestiPropri) / sizeof(kTestiPropri[0]));
    std::vector<ResocontoIvaChBase::TestoForm> out;
    for (const char *key : kChiavi) {
        const ResocontoIvaChBase::TestoForm *t = cerca(kTestiPropri, countPropri, key);
        if (!t)
            t = cerca(effettivo, countEffettivo, key);
        // Every key of the list must exist in one of the two tables. A debug build stops here on a
        // missing one; a release build leaves the key out.
        Q_ASSERT(t);
        if (t)
            out.push_back(*t);
    }
    return out;
}

// The figure of each slot, in slot order.
const char *const kCifre[ResocontoIvaChASaldo2011::NUM_ALIQUOTE] = {"321", "331", "320", "330"};
// The same figures as kCifre, position for position, for comparing with a code already turned into
// a number. Both arrays and the pointer list in ModificaParametri depend on one slot order: first
// and second rate, then the same two for 2010.
const int kNumeriCifre[ResocontoIvaChASaldo2011::NUM_ALIQUOTE] = {321, 331, 320, 330};

// The VAT codes table's columns read for the net tax rates.
enum { NCD_GR1 = 1022, NCD_PERC = 1016, NCD_TIPOIMPORTO = 1018, NCD_SULLORDO = 1019 };

// One dialog function for all instances, kept apart from the effective form's because this one
// also edits rates and receives the locks.
ResocontoIvaChASaldo2011::Editor &editorAliquote()
{
    static ResocontoIvaChASaldo2011::Editor e;
    return e;
}

} // namespace

void ResocontoIvaChASaldo2011::SetEditor(Editor e) { editorAliquote() = std::move(e); }

ResocontoIvaChASaldo2011::ResocontoIvaChASaldo2011()
{
    CaricaTesti_Tedesco();
}

QString ResocontoIvaChASaldo2011::GetClassId() const { return QStringLiteral("RESOCONTOIVACHASALDO2011"); }

QString ResocontoIvaChASaldo2011::GetClassName() const
{
    return QCoreApplication::translate("ResocontoIvaChASaldo2011", "Swiss VAT report - flat rate method");
}

QDomNode ResocontoIvaChASaldo2011::GetParametri() const { return param.ToXml(); }

bool ResocontoIvaChASaldo2011::SetParametri(QDomNode node)
{
    param.FromXml(node);
    return true;
}

// Offers the period and the four rates for editing. Suppose the codes give 321 a rate, use 331
// without one and do not use 320 and 330: the first slot shows the table's rate locked, the second
// shows the stored rate and is open, and the last two show 0 locked.
bool ResocontoIvaChASaldo2011::ModificaParametri(QWidget *parent)
{
    if (!editorAliquote())
        return false;
    const DatiSelezionaPeriodo limiti = LimitiPeriodo();

    ResocontoIvaChASaldoParam copia = param;
    // Pointers into the copy, in slot order, so that the loop can fill the rates by index. They
    // point at the copy and not at param, which stays untouched if the dialog is cancelled.
    double *aliquote[NUM_ALIQUOTE] = {&copia.percentualeAliquota1, &copia.percentualeAliquota2,
                                      &copia.percentualeAliquota1_2010, &copia.percentualeAliquota2_2010};
    bool bloccata[NUM_ALIQUOTE];
    for (int i = 0; i < NUM_ALIQUOTE; ++i) {
        const Aliquota slot = Aliquota(i);
        // A slot the codes give a rate shows that rate; a slot no code
        // uses shows 0; both are locked. Only the rates the codes lack are
        // typed by the user.
        if (AliquotaDaTabella(slot) || (!trovata[i] && AliquoteDaTabella()))
            *aliquote[i] = aliquotaTabella[i];
        else if (!trovata[i])
            *aliquote[i] = 0;
        // Open only for a slot that some code uses without giving it a rate.
        bloccata[i] = !trovata[i] || AliquotaDaTabella(slot);
    }
    if (!editorAliquote()(parent, *this, copia, limiti, bloccata))
        return false;

    // From here on param also holds the rates taken from the codes table, which is where
    // Stampa_Formulario reads the printed percentages.
    param = copia;
    ParametriAccettati();
    return true;
}

QStringList ResocontoIvaChASaldo2011::CodiciMetodo() const
{
    return {"200", "220", "221", "225", "230", "235", "280", "320", "321",
            "330", "331", "380", "381", "470", "471", "900", "910", "xxx"};
}

const ResocontoIvaChBase::TestoForm *ResocontoIvaChASaldo2011::TestiMetodo(int &count) const
{
    // Composed once, at the first call, and shared by all instances. It has to be static because
    // the caller receives a pointer into the vector, which must outlive this call.
    static const std::vector<TestoForm> testi = componiTesti();
    count = int(testi.size());
    return testi.data();
}

// True when at least one slot is used and each used slot has a rate above 0. With 321 at 6.1 and
// 331 at 0 the answer is false, and so it is when no slot is used at all.
bool ResocontoIvaChASaldo2011::AliquoteDaTabella() const
{
    bool qualcuna = false;
    for (int i = 0; i < NUM_ALIQUOTE; ++i) {
        if (!trovata[i])
            continue;
        if (aliquotaTabella[i] <= 0)
            return false;
        qualcuna = true;
    }
    return qualcuna;
}

// Returns the rate of the settings record, not the one read from the table. CalcolaImposta asks
// for it only for slots whose tax it has to calculate.
double ResocontoIvaChASaldo2011::Percentuale(Aliquota slot) const
{
    switch (slot) {
    case ALIQUOTA1:
        return param.percentualeAliquota1;
    case ALIQUOTA2:
        return param.percentualeAliquota2;
    case ALIQUOTA1_2010:
        return param.percentualeAliquota1_2010;
    case ALIQUOTA2_2010:
        return param.percentualeAliquota2_2010;
    default:
        return 0;
    }
}

// Tells whether the form must work out the tax of a slot itself. The answer is given per slot, so
// one form can mix posted and calculated tax.
bool ResocontoIvaChASaldo2011::ImpostaCalcolata(Aliquota slot) const
{
    // A slot no code uses follows the others: taken from the books when
    // they all are.
    if (trovata[slot])
        return !AliquotaDaTabella(slot);
    return !AliquoteDaTabella();
}

// Fills the slots from the codes table and checks that the codes agree. It stops at the first
// contradiction and returns false, with row and column pointing at the cell concerned; slots
// filled up to then keep their values.
bool ResocontoIvaChASaldo2011::LeggiPercentualiAliquoteIvaASaldo(ZDTabDati *table, TextDef &message, int &row,
                                                                  int &column)
{
    // Clears the result of an earlier reading, so a figure since removed from the table does not
    // remain marked as used.
    for (int i = 0; i < NUM_ALIQUOTE; ++i) {
        trovata[i] = false;
        aliquotaTabella[i] = 0;
    }
    row = -1;
    column = 0;
    if (!table) {
        message = ContaMsg(ContaMsg::IVAASALDO_TABELLANONVALIDA);
        return false;
    }
    // Every row is examined: a code met after the four slots are filled
    // may still carry a rate that contradicts them.
    for (qint64 i = 0; i < table->count(); ++i) {
        row = int(i);
        QString gr1, perc, tipoImporto, sullordo;
        table->CampoDatiGet(i, NCD_GR1, gr1);
        table->CampoDatiGet(i, NCD_PERC, perc);
        table->CampoDatiGet(i, NCD_TIPOIMPORTO, tipoImporto);
        table->CampoDatiGet(i, NCD_SULLORDO, sullordo);
        int slot = -1;
        // Gr1 may list several figures separated by semicolons, such as 200;321, hence the search
        // inside the text. The first match in slot order is taken.
        for (int s = 0; s < NUM_ALIQUOTE && slot < 0; ++s)
            if (gr1.contains(QLatin1String(kCifre[s])))
                slot = s;
        if (slot < 0)
            continue;
        bool ok = false;
        // Expects a decimal point whatever the system language. An empty or unreadable text counts
        // as 0, which means the code is used but its rate must come from the user.
        double aliquota = perc.trimmed().toDouble(&ok);
        if (!ok)
            aliquota = 0;
        // The first code met sets the rate of its slot and later ones must repeat it. A code
        // without a rate beside one at 6.1 for the same figure is a contradiction too.
        if (trovata[slot] && aliquota != aliquotaTabella[slot]) {
            message = ContaMsg(ContaMsg::IVAASALDO_ALIQUOTEDIVERSE);
            column = NCD_PERC;
            return false;
        }
        trovata[slot] = true;
        aliquotaTabella[slot] = aliquota;
        // A code with a rate must carry the mark 1 in the NCD_SULLORDO column, and a code without
        // a rate must leave NCD_TIPOIMPORTO empty, as the next check requires.
        if (aliquota > 0 && sullordo != QLatin1String("1")) {
            message = ContaMsg(ContaMsg::IVAASALDO_PERCENTUALEALLORDONONVALIDA);
            column = NCD_SULLORDO;
            return false;
        }
        if (aliquota == 0 && !tipoImporto.isEmpty()) {
            message = ContaMsg(ContaMsg::IVAASALDO_TIPOIMPORTONONVALIDO);
            column = NCD_TIPOIMPORTO;
            return false;
        }
    }
    bool qualcuna = false;
    for (bool t : trovata)
        qualcuna = qualcuna || t;
    // Finding none of the four figures is reported through the message, with row back at -1
    // because no single row is concerned, but the result is still true.
    if (!qualcuna) {
        message = ContaMsg(ContaMsg::IVAASALDO_CODICIIVANONTROVATI);
        row = -1;
    }
    return true;
}

// Rewrites the entries of codici in place. It must run once per loading of the amounts: a second
// run would add the posted VAT to the turnover again.
void ResocontoIvaChASaldo2011::CalcolaImposta()
{
    for (FormCode &c : codici) {
        // A code that is not a number, such as xxx, becomes 0, matches no slot and is skipped.
        const int numero = c.code.toInt();
        int slot = -1;
        for (int s = 0; s < NUM_ALIQUOTE; ++s)
            if (numero == kNumeriCifre[s])
                slot = s;
        if (slot < 0)
            continue;
        // With a taxable amount of 939 and a posted VAT of 61, the form shows a turnover of 1000
        // and keeps 61 as the tax.
        if (!ImpostaCalcolata(Aliquota(slot))) {
            // The books posted the VAT: the form shows turnover including it.
            c.vatTaxable += c.vatPosted;
            continue;
        }
        CStringW testo;
        // A turnover of 1000 at 6.1 gives 61. The product is turned into text under the setting
        // arrotonda and read back, so vatPosted holds the converted amount and not the raw
        // product.
        testo.ConvFromNum(CDecimal(c.vatTaxable * Percentuale(Aliquota(slot)) * 0.01), arrotonda, false);
        c.vatPosted = testo.ConvTod();
    }
}

void ResocontoIvaChASaldo2011::Stampa_Formulario(Report::DocumentNode &document)
{
    using Report::TableRowNode;
    Stampa_Periodo(document);
    Stampa_SezioneI(document);

    // Section II: the two net tax rates with the record's rates beside
    // them, then the tax credited on forms 1050 and 1055.
    const auto aliquota = [this](double rate) { return FormattaImporto(rate).toString(); };
    Report::TableNode *t2 = Stampa_SezioneII_Imposta(
        document, {{"txt45", QStringLiteral("321"), aliquota(param.percentualeAliquota1), QStringLiteral("320"),
                    aliquota(param.percentualeAliquota1_2010)},
                   {"txt46", QStringLiteral("331"), aliquota(param.percentualeAliquota2), QStringLiteral("330"),
                    aliquota(param.percentualeAliquota2_2010)}});
    using Riga = QPair<const char *, const char *>;
    for (const Riga &r : {Riga("txt28", "470"), Riga("txt29", "471")}) {
        TableRowNode *row = t2->AddRow();
        CellaChiave(row, r.first, Classe::amountDescr, 5);
        CellaTesto(row, QLatin1String(r.second), Classe::rifToInsert);
        CellaImporto(row, QLatin1String(r.second), POSTED, true, QStringLiteral("TVA_") + r.second);
        CellaTesto(row, QString(), QStringLiteral("amount"));
        CellaTesto(row, QString(), Classe::tvaRif);
    }
    {
        TableRowNode *row = t2->AddRow();
        CellaTesto(row, QString(), Classe::amountDescr, 5);
        CellaTesto(row, QString(), Classe::rifToInsert);
        CellaTesto(row, QString(), QStringLiteral("amount"));
        // The fourth cell holds the label of the total and the next row its amount, so the two
        // stand one above the other. The effective form places them beside 415 and 420, which this
        // form does not have, hence the empty cells.
        CellaChiave(row, "txt33", Classe::cellDescr);
        CellaTesto(row, QString(), Classe::tvaRif);
    }
    {
        TableRowNode *row = t2->AddRow();
        CellaTesto(row, QString(), Classe::amountDescr, 5);
        CellaTesto(row, QString(), Classe::rifToInsert);
        CellaTesto(row, QString(), QStringLiteral("amount"));
        CellaImporto(row, QStringLiteral("479"), AMOUNT, true, QStringLiteral("TVA_479"));
        CellaTesto(row, QStringLiteral("479"), Classe::tvaRif);
    }
    Stampa_SezioneII_Saldo(t2);

    Stampa_SezioneIII(document);
    // When every used slot has its rate in the codes table, the tax is already posted and the
    // ordinary comparison with the books applies. Otherwise the calculated tax has to be added to
    // the books' total first.
    if (AliquoteDaTabella())
        Stampa_Risultato(document);
    else
        Stampa_RisultatoCalcolato(document);
}

// Compares the form's total with the books plus the tax still to be posted. With a calculated tax
// of 610 and a vatAmount of 100 in the books, the expected sum is 610 - 100 = 510; a form total of
// 510 leaves a difference of 0.
void ResocontoIvaChASaldo2011::Stampa_RisultatoCalcolato(Report::DocumentNode &document)
{
    // Only the tax this form computed is still to be booked; the VAT the
    // books hold for slots with rates of their own is already in the
    // accounting's total.
    double totaleAliquote = 0;
    for (int s = 0; s < NUM_ALIQUOTE; ++s) {
        FormCode c{QLatin1String(kCifre[s])};
        // The slot test comes first, so posted slots are not even looked up. A figure without
        // amounts adds nothing.
        if (ImpostaCalcolata(Aliquota(s)) && GetImporti(c))
            totaleAliquote += c.vatPosted;
    }
    FormCode zel(QStringLiteral("TVA_ZEL_TOT"));
    // The sign is turned because the form counts tax owed as positive, opposite to the balance
    // read here. Without an entry the books count as 0.
    const double contabilita = GetImporti(zel) ? -zel.vatAmount : 0;
    const double somma = totaleAliquote + contabilita;
    FormCode totale(QStringLiteral("TVA_AMOUNT_TOT"));
    const double formulario = GetImporti(totale) ? totale.vatAmount : 0;
    const double differenza = formulario - somma;
    // Differences under one cent in either direction are accepted, since the sums are
    // floating-point numbers; 0.01 itself already counts as an error.
    const QString controllo = differenza > -0.01 && differenza < 0.01 ? QStringLiteral("normal")
                                                                       : QStringLiteral("error");

    auto *table = new Report::TableNode(QStringLiteral("result"));
    document.AddChild(table);
    const struct
    {
        const char *key;
        double amount;
        const char *id;
        bool controlLine;
    } righe[] = {{"txt54", totaleAliquote, "TVA_RATE_TOT", false},
                 {"txt55", contabilita, "TVA_ZEL_TOT", false},
                 {"txt36", somma, "TVA_RATE_PLUS_ZEL_TOT", false},
                 {"txt37", formulario, "TVA_AMOUNT_TOT", false},
                 {"txt38", differenza, "TVA_ZEL_REP_DIF", true}};
    for (const auto &r : righe) {
        // Only the last line takes the outcome into its cell classes, for example amount error, so
        // the style sheet can mark it while the four lines above look the same in both cases.
        const QString suffix = r.controlLine ? QLatin1Char(' ') + controllo : QString();
        Report::TableRowNode *row = table->AddRow();
        row->AddCell(testi[QLatin1String(r.key)], QStringLiteral("resultDescr") + suffix, 1);
        row->AddCell(FormattaImporto(r.amount).toString(), QStringLiteral("amount") + suffix, 1)
            ->SetAttrTestNode(QLatin1String(r.id));
        row->AddCell(QStringLiteral("CHF"), QStringLiteral("currency") + suffix, 1);
    }
    // Receives the same outcome as the control line, so note and table cannot disagree.
    Stampa_Note(document, controllo);
}
