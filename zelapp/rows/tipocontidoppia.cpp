// The decoded double-entry Accounts record: its reset and the class tests.
#include "zelapp/rows/tipocontidoppia.h"

#include "base/data/tiporiga.h"

// Reads an optional sign, then digits up to the first other character, without skipping spaces:
// "-2a" gives -2, while " 3" and "x" give 0.
int TipoContiDoppia::InteroClasse(const QString &text)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int value = 0;
    // The limit is tested before each multiplication, so the largest result is 99999999 * 10 + 9 =
    // 999999999, which fits a 32-bit int; later digits are dropped.
    for (; i < text.size() && text.at(i).isDigit() && value < 100000000; ++i)
        value = value * 10 + text.at(i).digitValue();
    return negative ? -value : value;
}

TipoContiDoppia::~TipoContiDoppia() = default;

void TipoContiDoppia::AzzeraValori(long row)
{
    TipoContiBase::AzzeraValori(row);
    Classe.clear();
    NrClasse = 0;
    NrRigaTotali = -1;
    Divisa.clear();
    AperturaDivisa.clear();
    SaldoDivisa.clear();
    AperturaCalcolata.clear();
    SaldoCalcolato.clear();
    DifferenzaCambio.clear();
    CambioCorrente.clear();
    CambioApertura.clear();
    CambioMolt.clear();
    CambioFisso = false;
    DivisaContoNonTrovata = CambioNonTrovato = CCeClasse = ClasseENomeGruppo = ClasseNonTrovata = false;
    ContoClasse34NonInDivisaBase = ContoNormaleSenzaClasse = false;
}

// Parses the text in Classe rather than reading NrClasse, so the answer does not depend on
// NrClasse being filled; "01" passes, "5" and an empty text fail.
bool TipoContiDoppia::IsClasseSaldiApertura() const
{
    const int n = InteroClasse(Classe);
    return n >= 1 && n <= 4;
}

bool TipoContiDoppia::IsConMovimento(const TipoRiga &row) const
{
    // The Debit and Credit columns of the Accounts table.
    constexpr qint32 NCDR_DARE = 1026;
    constexpr qint32 NCDR_AVERE = 1027;
    QString formula;
    // A formula on Debit or Credit counts as movement even while the column itself is empty.
    return !apertura.isEmpty() || !AperturaDivisa.isEmpty() || !row.CampoDatiGet(NCDR_DARE).isEmpty()
           || !row.CampoDatiGet(NCDR_AVERE).isEmpty() || (row.FormulaGet(NCDR_DARE, formula) && !formula.isEmpty())
           || (row.FormulaGet(NCDR_AVERE, formula) && !formula.isEmpty());
}
