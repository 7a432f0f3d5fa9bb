/*
 * Turns a numeric text id into a text definition for the accounting program's tables, columns,
 * views, messages, undo steps and import choices. The texts sit in one constant table in which the
 * position of a row is its id, and the constructor is the only code here that reads it. A call
 * passes the translation context and the count to the base class first, then looks up the row and
 * hands its source text and key to the base. Because the link between id and row is position
 * alone, the id enumeration and the table must change together: a row inserted in the middle
 * shifts the meaning of every id after it.
 */
#include "zelapp/texts/contatext.h"

#include <QtGlobal>

namespace {

// One row of the table: the English source text and the symbolic key that goes with it. A row
// holds no id of its own, so neither the compiler nor the constructor can notice a row in the
// wrong place; the number in the comment after each row is the only visible check and has to be
// kept up by hand. Both members point to string literals, which live as long as the program, so a
// row owns nothing and needs no cleanup. The key tells apart rows that have the same source: ids 2
// and 5 both hold "Budget;Budget", but their keys are BUDGET_NOMETAB and CONTI_VISTA_BUDGET.
struct ContaEntry
{
    // Untranslated text, with one to three parts separated by ";". Id 21 has three,
    // "Account;Account;Account number", id 22 has two, "Description;Description", and id 209 has
    // one, "Journal". The string is not split here, and markers such as "%1" in id 270 are passed
    // on unfilled. QT_TRANSLATE_NOOP yields the literal unchanged and only marks it for Qt's
    // lupdate tool, which collects the whole string, semicolons included, as one message. Changing
    // any character therefore makes a new message, and existing translations no longer match it.
    // Rows with an identical source in this context, such as ids 261 and 262, share one
    // translation.
    const char *source;
    const char *key;
};

// Indexed by id.
const ContaEntry kContaTextEntries[] = {
    {QT_TRANSLATE_NOOP("ContaText", "Accounts;Accounts"), "CONTI_NOMETAB"}, // 0
    {QT_TRANSLATE_NOOP("ContaText", "Categories;Categories"), "CAT_NOMETAB"}, // 1
    {QT_TRANSLATE_NOOP("ContaText", "Budget;Budget"), "BUDGET_NOMETAB"}, // 2
    {QT_TRANSLATE_NOOP("ContaText", "RecurringTransactions;Recurring transactions"), "MOVRICORRENTI_NOMETAB"}, // 3
    {QT_TRANSLATE_NOOP("ContaText", "Transaction;Transaction"), "CONTI_VISTA_MOVIMENTO"}, // 4
    {QT_TRANSLATE_NOOP("ContaText", "Budget;Budget"), "CONTI_VISTA_BUDGET"}, // 5
    {QT_TRANSLATE_NOOP("ContaText", "Previous;Previous"), "CONTI_VISTA_PREC"}, // 6
    {QT_TRANSLATE_NOOP("ContaText", "Period;Period"), "CONTI_VISTA_PERIODO"}, // 7
    {QT_TRANSLATE_NOOP("ContaText", "Print;Print"), "CONTI_VISTA_STAMPA"}, // 8
    {QT_TRANSLATE_NOOP("ContaText", "Balances;Balances"), "CONTI_VISTA_SALDI"}, // 9
    {QT_TRANSLATE_NOOP("ContaText", "Other;Other"), "CONTI_VISTA_TERZO"}, // 10
    {QT_TRANSLATE_NOOP("ContaText", "Currency2;Currency2"), "CONTI_VISTA_DIVISA2"}, // 11
    {QT_TRANSLATE_NOOP("ContaText", "Address;Address"), "CONTI_VISTA_INDIRIZZI"}, // 12
    {QT_TRANSLATE_NOOP("ContaText", "Totals;Totals"), "CONTI_VISTA_TOTALI"}, // 13
    {QT_TRANSLATE_NOOP("ContaText", "BudgetBalances;Budget Balances"), "CONTI_VISTA_BUDGET_SALDI"}, // 14
    {QT_TRANSLATE_NOOP("ContaText", "BudgetTotals;Budget Totals"), "CONTI_VISTA_BUDGET_TOTALI"}, // 15
    {QT_TRANSLATE_NOOP("ContaText", "PrevYearBalances;Prev Year Balances"), "CONTI_VISTA_ANNOPREC_SALDI"}, // 16
    {QT_TRANSLATE_NOOP("ContaText", "PrevYearTotals;Prev Year Totals"), "CONTI_VISTA_ANNOPREC_TOTALI"}, // 17
    {QT_TRANSLATE_NOOP("ContaText", "PrevPeriodBalances;Prev Period Balances"), "CONTI_VISTA_PERIODOPREC_SALDI"}, // 18
    {QT_TRANSLATE_NOOP("ContaText", "PrevPeriodTotals;Prev Period Totals"), "CONTI_VISTA_PERIODOPREC_TOTALI"}, // 19
    {QT_TRANSLATE_NOOP("ContaText", "Group;Group;Group name"), "CD_CONTI_ID_GRUPPO"}, // 20
    {QT_TRANSLATE_NOOP("ContaText", "Account;Account;Account number"), "CD_CONTI_ID_CONTO"}, // 21
    {QT_TRANSLATE_NOOP("ContaText", "Description;Description"), "CD_CONTI_DES"}, // 22
    {QT_TRANSLATE_NOOP("ContaText", "BClass;BClass;Base class"), "CD_CONTI_RAGR_CLASSE"}, // 23
    {QT_TRANSLATE_NOOP("ContaText", "Gr;Gr;Belongs to group"), "CD_CONTI_RAGR_GR0"}, // 24
    {QT_TRANSLATE_NOOP("ContaText", "Gr1;Gr1"), "CD_CONTI_RAGR_GR1"}, // 25
    {QT_TRANSLATE_NOOP("ContaText", "Gr2;Gr2"), "CD_CONTI_RAGR_GR2"}, // 26
    {QT_TRANSLATE_NOOP("ContaText", "GrVat;GrVAT;VAT Group"), "CD_CONTI_RAGR_GRVAT"}, // 27
    {QT_TRANSLATE_NOOP("ContaText", "ReportTotalsOnly;Tot;Only print totals"), "CD_CONTI_RAGR_SOLOTOT"}, // 28
    {QT_TRANSLATE_NOOP("ContaText", "ReportKeepRows;Keep;Keep rows"), "CD_CONTI_RAGR_TIENIRIGA"}, // 29
    {QT_TRANSLATE_NOOP("ContaText", "ReportWithMovements;With mov.;with movements"), "CD_CONTI_RAGR_TIENICONMOV"}, // 30
    {QT_TRANSLATE_NOOP("ContaText", "Disable;Disable;Disable account or group"), "CD_CONTI_DISABLE"}, // 31
    {QT_TRANSLATE_NOOP("ContaText", "Opening;Opening;Opening balance"), "CD_CONTI_IMP_APER"}, // 32
    {QT_TRANSLATE_NOOP("ContaText", "Balance;Balance;Balance"), "CD_CONTI_IMP_SALDO"}, // 33
    {QT_TRANSLATE_NOOP("ContaText", "Movement;Movement;Total transaction's movements"), "CD_CONTI_IMP_MOV"}, // 34
    {QT_TRANSLATE_NOOP("ContaText", "Budget;Budget;Budget amount"), "CD_CONTI_IMP_BUDGET_IMP"}, // 35
    {QT_TRANSLATE_NOOP("ContaText", "BudgetDifference;Diff.Budget;Difference between budget and balance"), "CD_CONTI_IMP_BUDGET_DIFF"}, // 36
    {QT_TRANSLATE_NOOP("ContaText", "Prior;Prior;Balance from previous year"), "CD_CONTI_IMP_PREC"}, // 37
    {QT_TRANSLATE_NOOP("ContaText", "PriorDifference;Prior Diff;Difference between previous year and balance"), "CD_CONTI_IMP_PREC_DIFF"}, // 38
    {QT_TRANSLATE_NOOP("ContaText", "PeriodBegin;Period Begin;Balance at start of period"), "CD_CONTI_IMP_PERIODO_INIZIO"}, // 39
    {QT_TRANSLATE_NOOP("ContaText", "PeriodEnd;Period End;Balance at end of period"), "CD_CONTI_IMP_PERIODO_FINESALDO"}, // 40
    {QT_TRANSLATE_NOOP("ContaText", "PeriodTotal;Total Per.;Total movements in the period"), "CD_CONTI_IMP_PERIODO_FINEMOV"}, // 41
    {QT_TRANSLATE_NOOP("ContaText", "PeriodCashFlowIncrease;Period Cash Flow Increase"), "CD_CONTI_IMP_PERIODO_CASHFLOW_AUMENTO"}, // 42
    {QT_TRANSLATE_NOOP("ContaText", "PeriodCashFlowDecrease;Period Cash Flow Decrease"), "CD_CONTI_IMP_PERIODO_CASHFLOW_DIMINUZIONE"}, // 43
    {QT_TRANSLATE_NOOP("ContaText", "DifferenceEnd;End Diff.;Balance end difference"), "CD_CONTI_IMP_PERIODO_FINESALDO_DIFF"}, // 44
    {QT_TRANSLATE_NOOP("ContaText", "DifferenceEndPerc;End Diff. %;Balance end difference percentage"), "CD_CONTI_IMP_PERIODO_FINESALDO_DIFF_PERC"}, // 45
    {QT_TRANSLATE_NOOP("ContaText", "DifferenceTotal;Total Diff.;Total period difference"), "CD_CONTI_IMP_PERIODO_FINEMOV_DIFF"}, // 46
    {QT_TRANSLATE_NOOP("ContaText", "DifferenceTotalPerc;Total Diff.%;Total period differenc percentagee"), "CD_CONTI_IMP_PERIODO_FINEMOV_DIFF_PERC"}, // 47
    {QT_TRANSLATE_NOOP("ContaText", "RowPercOpening;Row Perc. Opening;Row Percentage Opening"), "CD_CONTI_IMP_PERIODO_APER_RIGAPERC"}, // 48
    {QT_TRANSLATE_NOOP("ContaText", "RowPercBalance;Row Perc. Balance;Row Percentage End Balance"), "CD_CONTI_IMP_PERIODO_FINESALDO_RIGAPERC"}, // 49
    {QT_TRANSLATE_NOOP("ContaText", "RowPercMovement;Row Perc. Movement;Row Percentage Total Movement"), "CD_CONTI_IMP_PERIODO_FINEMOV_RIGAPERC"}, // 50
    {QT_TRANSLATE_NOOP("ContaText", "VatNumber;VAT number;VAT/Sales tax number"), "CD_CONTI_NUMERO_IVA"}, // 51
    {QT_TRANSLATE_NOOP("ContaText", "FiscalNumber;Fiscal number"), "CD_CONTI_NUMERO_FISCALE"}, // 52
    {QT_TRANSLATE_NOOP("ContaText", "VatCode;VAT code;VAT/Sales tax code"), "CD_CONTI_CODIVA"}, // 53
    {QT_TRANSLATE_NOOP("ContaText", "Currency;Currency"), "CD_CONTI_SIGLA_DIVISA"}, // 54
    {QT_TRANSLATE_NOOP("ContaText", "OpeningCurrency;Opening currency"), "CD_CONTI_IMP_APER_DIVISA"}, // 55
    {QT_TRANSLATE_NOOP("ContaText", "BalanceCurrency;Balance currency"), "CD_CONTI_IMP_SALDO_DIVISA"}, // 56
    {QT_TRANSLATE_NOOP("ContaText", "DebitCurrency;Debit currency"), "CD_CONTI_IMP_MOV_POSITIVO_DIVISA"}, // 57
    {QT_TRANSLATE_NOOP("ContaText", "CreditCurrency;Credit currency"), "CD_CONTI_IMP_MOV_NEGATIVO_DIVISA"}, // 58
    {QT_TRANSLATE_NOOP("ContaText", "BalanceCalculated;Calculated balance"), "CD_CONTI_IMP_SALDO_CALCOLATO"}, // 59
    {QT_TRANSLATE_NOOP("ContaText", "ExchangeDifference;Exchange rate difference"), "CD_CONTI_IMP_DIFFCAMBIO"}, // 60
    {QT_TRANSLATE_NOOP("ContaText", "OpeningCurrency2;Opening"), "CD_CONTI_IMP_APER_DIVISA2"}, // 61
    {QT_TRANSLATE_NOOP("ContaText", "BalanceCurrency2;Balance"), "CD_CONTI_IMP_SALDO_DIVISA2"}, // 62
    {QT_TRANSLATE_NOOP("ContaText", "BalanceCalculatedCurrency2;Calclulated balance"), "CD_CONTI_IMP_SALDO_CALCOLATO_DIVISA2"}, // 63
    {QT_TRANSLATE_NOOP("ContaText", "JCBalance;JC Balance;JC Balance"), "CD_CONTI_JOURNALCALC_CONTROLLOSALDI"}, // 64
    {QT_TRANSLATE_NOOP("ContaText", "JCBalanceCurrency;JC Balance Curr.;JC Balance Currency"), "CD_CONTI_JOURNALCALC_CONTROLLOSALDI_CURRENCY"}, // 65
    {QT_TRANSLATE_NOOP("ContaText", "OpeningDifference;Opening Diff.;Opening Difference"), "CD_CONTI_JOURNALCALC_CONTROLLOSALDI_DIFF_APERTURA"}, // 66
    {QT_TRANSLATE_NOOP("ContaText", "OpeningDifferenceCurrency;Opening Diff.Curr.;Opening Difference Currency"), "CD_CONTI_JOURNALCALC_CONTROLLOSALDI_DIFF_APERTURA_CURRENCY"}, // 67
    {QT_TRANSLATE_NOOP("ContaText", "BalanceDifference;Balance Diff.;Balance Difference"), "CD_CONTI_JOURNALCALC_CONTROLLOSALDI_DIFF_BALANCE"}, // 68
    {QT_TRANSLATE_NOOP("ContaText", "BalanceDifferenceCurrency;Balance Diff.Curr.;Balance Difference Currency"), "CD_CONTI_JOURNALCALC_CONTROLLOSALDI_DIFF_BALANCE_CURRENCY"}, // 69
    {QT_TRANSLATE_NOOP("ContaText", "NextYearDifference;Next Year Diff.;Next Year Difference"), "CD_CONTI_JOURNALCALC_CONTROLLOSALDI_DIFF_ANNOSEGUENTE"}, // 70
    {QT_TRANSLATE_NOOP("ContaText", "NextYearDifferenceCurrency;Next Year Diff. Curr.;Next Year Difference Currency"), "CD_CONTI_JOURNALCALC_CONTROLLOSALDI_DIFF_ANNOSEGUENTE_CURRENCY"}, // 71
    {QT_TRANSLATE_NOOP("ContaText", "Transactions;Transactions"), "MOV_NOMETAB"}, // 72
    {QT_TRANSLATE_NOOP("ContaText", "Vat;VAT;VAT/Sales tax"), "MOV_NOMEVISTA_IVAMINIMO"}, // 73
    {QT_TRANSLATE_NOOP("ContaText", "PatialVat;Partial VAT;Partial VAT/Sales tax"), "MOV_NOMEVISTA_IVAPARZ"}, // 74
    {QT_TRANSLATE_NOOP("ContaText", "CompleteVat;Complete VAT;Complete VAT/Sales tax"), "MOV_NOMEVISTA_IVACOMPLETA"}, // 75
    {QT_TRANSLATE_NOOP("ContaText", "Totals;Totals"), "MOV_NOMEVISTA_TOTALI"}, // 76
    {QT_TRANSLATE_NOOP("ContaText", "ExpirationDate;Exp. Date;Expiration Date"), "MOV_NOMEVISTA_SCAD"}, // 77
    {QT_TRANSLATE_NOOP("ContaText", "CostCenters;Cost centers"), "MOV_NOMEVISTA_CC"}, // 78
    {QT_TRANSLATE_NOOP("ContaText", "Lock;Lock"), "MOV_NOMEVISTA_BLOCCO"}, // 79
    {QT_TRANSLATE_NOOP("ContaText", "Currency2;Currency2"), "MOV_NOMEVISTA_DIVISA2"}, // 80
    {QT_TRANSLATE_NOOP("ContaText", "Date;Date"), "CD_MOV_DATA"}, // 81
    {QT_TRANSLATE_NOOP("ContaText", "Doc;Doc;Document number"), "CD_MOV_DOC"}, // 82
    {QT_TRANSLATE_NOOP("ContaText", "DocProtocol;Doc.Prot.;Protocol number"), "CD_MOV_DOC_PROT"}, // 83
    {QT_TRANSLATE_NOOP("ContaText", "DocOriginal;Doc.Original;Original document number"), "CD_MOV_DOC_ORI"}, // 84
    {QT_TRANSLATE_NOOP("ContaText", "ExternalReference;ExtRef;External reference"), "CD_MOV_DOC_EXTERNAL_REF"}, // 85
    {QT_TRANSLATE_NOOP("ContaText", "DocLink;Link;Link to external file"), "CD_MOV_DOC_LINK"}, // 86
    {QT_TRANSLATE_NOOP("ContaText", "Description;Description"), "CD_MOV_DES"}, // 87
    {QT_TRANSLATE_NOOP("ContaText", "Notes;Notes;Annotations"), "CD_MOV_NOTES"}, // 88
    {QT_TRANSLATE_NOOP("ContaText", "DocType;Type;Document type"), "CD_MOV_DOC_TYPE"}, // 89
    {QT_TRANSLATE_NOOP("ContaText", "DocInvoice;Invoice;Invoice number"), "CD_MOV_DOC_INVOICE"}, // 90
    {QT_TRANSLATE_NOOP("ContaText", "DateEnd;End"), "CD_MOV_BUDGET_DATEEND"}, // 91
    {QT_TRANSLATE_NOOP("ContaText", "Repeat;Repeat;Repeat"), "CD_MOV_BUDGET_REPEAT"}, // 92
    {QT_TRANSLATE_NOOP("ContaText", "Variant;Variant"), "CD_MOV_BUDGET_VARIANT"}, // 93
    {QT_TRANSLATE_NOOP("ContaText", "VatCode;VAT Code;VAT/Sales tax code"), "CD_MOV_IVA_COD"}, // 94
    {QT_TRANSLATE_NOOP("ContaText", "VatAmountType;VatType;Transaction amount is: 0=with VAT/Sales tax, 1=without VAT/Sales tax, 2=VAT/Sales tax amount"), "CD_MOV_IVA_IMPORTOBASEIS"}, // 95
    {QT_TRANSLATE_NOOP("ContaText", "VatExtraInfo;Extra info;VAT Extra Info"), "CD_MOV_IVA_EXTRAINFO"}, // 96
    {QT_TRANSLATE_NOOP("ContaText", "VatRate;%VAT;VAT/Sales tax percentage"), "CD_MOV_IVA_PERC"}, // 97
    {QT_TRANSLATE_NOOP("ContaText", "VatRateEffective;%Eff.;Effective VAT/Sales tax rate"), "CD_MOV_IVA_PERC_EFF"}, // 98
    {QT_TRANSLATE_NOOP("ContaText", "VatTaxable;Taxable;Sales tax/VAT taxable amount"), "CD_MOV_IVA_IMPONIB"}, // 99
    {QT_TRANSLATE_NOOP("ContaText", "VatPercentCC;%CC;Credit card percentage"), "CD_MOV_IVA_PERC_TRATTCC"}, // 100
    {QT_TRANSLATE_NOOP("ContaText", "VatCommissionCC;CC commission;Credit card commission"), "CD_MOV_IVA_IMPORTO_TRATTCC"}, // 101
    {QT_TRANSLATE_NOOP("ContaText", "VatAmount;Amt.VAT;VAT/Sales tax amount"), "CD_MOV_IVA_IMPORTO"}, // 102
    {QT_TRANSLATE_NOOP("ContaText", "VatAccount;VAT A/C;VAT/Sales tax account"), "CD_MOV_IVA_CONTO"}, // 103
    {QT_TRANSLATE_NOOP("ContaText", "VatAccountDes;VAT A/C Des.;VAT/Sales tax account description"), "CD_MOV_IVA_CONTO_DES"}, // 104
    {QT_TRANSLATE_NOOP("ContaText", "VatContraAccount;VAT Contra A/C;VAT/Sales tax contra account"), "CD_MOV_IVA_CONTO_CONTR_IVA"}, // 105
    {QT_TRANSLATE_NOOP("ContaText", "VatPercentNonDeductible;%NonDed.;Percent non deductible"), "CD_MOV_IVA_PERCNONDED"}, // 106
    {QT_TRANSLATE_NOOP("ContaText", "VatNonDeductible;NonDed;Amount non deductible"), "CD_MOV_IVA_IMPORTO_NONDED"}, // 107
    {QT_TRANSLATE_NOOP("ContaText", "VatPosted;VAT Acc;VAT/Sales tax accountable"), "CD_MOV_IVA_IMP_CONTAB"}, // 108
    {QT_TRANSLATE_NOOP("ContaText", "VatNumber;VAT Number;VAT/Sales tax number"), "CD_MOV_IVA_PARTITA_FISCALE"}, // 109
    {QT_TRANSLATE_NOOP("ContaText", "VatRecoverable;Recoverable;Recoverable VAT/Sales tax amount"), "CD_MOV_IVA_RECUPERO"}, // 110
    {QT_TRANSLATE_NOOP("ContaText", "VatDue;Due;Amount VAT/Sales tax due"), "CD_MOV_IVA_DOVUTO"}, // 111
    {QT_TRANSLATE_NOOP("ContaText", "VatBalance;Balance"), "CD_MOV_IVA_RIPORTO"}, // 112
    {QT_TRANSLATE_NOOP("ContaText", "VatTaxableCurrency2;Taxable"), "CD_MOV_IVA_IMPONIB_DIVISA2"}, // 113
    {QT_TRANSLATE_NOOP("ContaText", "VatRecoverableCurrency2;Recoverable"), "CD_MOV_IVA_RECUPERO_DIVISA2"}, // 114
    {QT_TRANSLATE_NOOP("ContaText", "VatDueCurrency2;Due;Amount VAT/Sales tax due"), "CD_MOV_IVA_DOVUTO_DIVISA2"}, // 115
    {QT_TRANSLATE_NOOP("ContaText", "VatBalanceCurrency2;Balance"), "CD_MOV_IVA_RIPORTO_DIVISA2"}, // 116
    {QT_TRANSLATE_NOOP("ContaText", "LockNumber;LockNum;Lock number"), "CD_MOV_BLOCCO_NUM"}, // 117
    {QT_TRANSLATE_NOOP("ContaText", "LockAmount;LockAmt;Lock amount"), "CD_MOV_BLOCCO_IMP"}, // 118
    {QT_TRANSLATE_NOOP("ContaText", "LockProgressive;LockProgr;Lock progressive"), "CD_MOV_BLOCCO_HASHPROGR"}, // 119
    {QT_TRANSLATE_NOOP("ContaText", "LockLine;LockLine"), "CD_MOV_BLOCCO_HASHRIGA"}, // 120
    {QT_TRANSLATE_NOOP("ContaText", "DateDocument;Doc Date;Document date"), "CD_MOV_DATA_DOC"}, // 121
    {QT_TRANSLATE_NOOP("ContaText", "DateExpiration;Date Exp.;Expiration date"), "CD_MOV_DATA_SCAD"}, // 122
    {QT_TRANSLATE_NOOP("ContaText", "DatePayment;Date Pay.;Payment date"), "CD_MOV_DATA_PAG"}, // 123
    {QT_TRANSLATE_NOOP("ContaText", "DateValue;Date value"), "CD_MOV_DATA_VALUTA"}, // 124
    {QT_TRANSLATE_NOOP("ContaText", "Cc1;CC1;Cost center 1"), "CD_MOV_CC1"}, // 125
    {QT_TRANSLATE_NOOP("ContaText", "Cc1Des;CC1 Description;Description of cost center 1"), "CD_MOV_CC1_DES"}, // 126
    {QT_TRANSLATE_NOOP("ContaText", "Cc2;CC2;Cost center 2"), "CD_MOV_CC2"}, // 127
    {QT_TRANSLATE_NOOP("ContaText", "Cc2Des;CC2 Description;Description of cost center 2"), "CD_MOV_CC2_DES"}, // 128
    {QT_TRANSLATE_NOOP("ContaText", "Cc3;CC3;Cost center 3"), "CD_MOV_CC3"}, // 129
    {QT_TRANSLATE_NOOP("ContaText", "Cc3Des;CC3 Description;Description of cost center 3"), "CD_MOV_CC3_DES"}, // 130
    {QT_TRANSLATE_NOOP("ContaText", "ProbableIndexGroup;Index Group;Index of probable group begin"), "CD_MOV_EXTRA_GRUPPO_MOV"}, // 131
    {QT_TRANSLATE_NOOP("ContaText", "VatAccountAmount;Vat Account Amount"), "CD_MOV_EXTRA_IMPORTO_CONTOIVA"}, // 132
    {QT_TRANSLATE_NOOP("ContaText", "VatAccountAmountCurrency;Vat Account Amount Currency"), "CD_MOV_EXTRA_IMPORTO_CONTOIVA_DIVISA"}, // 133
    {QT_TRANSLATE_NOOP("ContaText", "Cc1Amount;Cc 1 Amount"), "CD_MOV_EXTRA_IMPORTO_CC1"}, // 134
    {QT_TRANSLATE_NOOP("ContaText", "Cc1AmountCurrency;Cc 1 Amount Currency"), "CD_MOV_EXTRA_IMPORTO_CC1_DIVISA"}, // 135
    {QT_TRANSLATE_NOOP("ContaText", "Cc2Amount;Cc 2 Amount"), "CD_MOV_EXTRA_IMPORTO_CC2"}, // 136
    {QT_TRANSLATE_NOOP("ContaText", "Cc2AmountCurrency;Cc 2 Amount Currency"), "CD_MOV_EXTRA_IMPORTO_CC2_DIVISA"}, // 137
    {QT_TRANSLATE_NOOP("ContaText", "Cc3Amount;Cc 3 Amount"), "CD_MOV_EXTRA_IMPORTO_CC3"}, // 138
    {QT_TRANSLATE_NOOP("ContaText", "Cc3AmountCurrency;Cc 3 Amount Currency"), "CD_MOV_EXTRA_IMPORTO_CC3_DIVISA"}, // 139
    {QT_TRANSLATE_NOOP("ContaText", "JCTransactionDate;JC Date;JournalTransaction Date"), "CD_MOV_JOURNALCALC_DATA"}, // 140
    {QT_TRANSLATE_NOOP("ContaText", "JCTransactionRowNumber;Transaction;Transaction Row Number"), "CD_MOV_JOURNALCALC_NRRIGAORIGINE"}, // 141
    {QT_TRANSLATE_NOOP("ContaText", "JCGroup;Group;Group name"), "CD_MOV_JOURNALCALC_ID_GRUPPO"}, // 142
    {QT_TRANSLATE_NOOP("ContaText", "JCGr;Gr;Belongs to group"), "CD_MOV_JOURNALCALC_RAGR_GR0"}, // 143
    {QT_TRANSLATE_NOOP("ContaText", "JCAccountType;Account Type;Account Type"), "CD_MOV_JOURNALCALC_ACCOUNTTYPE"}, // 144
    {QT_TRANSLATE_NOOP("ContaText", "JCOperationType;Operation Type;Operation Type"), "CD_MOV_JOURNALCALC_OPERATIONTYPE"}, // 145
    {QT_TRANSLATE_NOOP("ContaText", "JCValueOrigin;Value origin;Value Origin"), "CD_MOV_JOURNALCALC_VALUEORIGIN"}, // 146
    {QT_TRANSLATE_NOOP("ContaText", "JCFileOrigin;File Origin;File Origin"), "CD_MOV_JOURNALCALC_SIGLAFILE"}, // 147
    {QT_TRANSLATE_NOOP("ContaText", "JCC1;CC1;Cost center 1"), "CD_MOV_JOURNALCALC_CC1"}, // 148
    {QT_TRANSLATE_NOOP("ContaText", "JCC2;CC2;Cost center 2"), "CD_MOV_JOURNALCALC_CC2"}, // 149
    {QT_TRANSLATE_NOOP("ContaText", "JCC3;CC3;Cost center 3"), "CD_MOV_JOURNALCALC_CC3"}, // 150
    {QT_TRANSLATE_NOOP("ContaText", "JCAccountID;Account ID;Account ID"), "CD_MOV_JOURNALCALC_ACCOUNT_ID"}, // 151
    {QT_TRANSLATE_NOOP("ContaText", "JCAccountCurrency;Account Curr.;Account Currency"), "CD_MOV_JOURNALCALC_ACCOUNT_CURRENCY"}, // 152
    {QT_TRANSLATE_NOOP("ContaText", "JCAccountDes;Account Description;Account Description"), "CD_MOV_JOURNALCALC_ACCOUNT_DES"}, // 153
    {QT_TRANSLATE_NOOP("ContaText", "JCAccountClass;Account Class;Account Class"), "CD_MOV_JOURNALCALC_ACCOUNT_CLASS"}, // 154
    {QT_TRANSLATE_NOOP("ContaText", "JCAccountGrOriginal;Account Gr Original;Account Gr Original"), "CD_MOV_JOURNALCALC_ACCOUNT_GR"}, // 155
    {QT_TRANSLATE_NOOP("ContaText", "JCAccountGr;Account Gr;Account Gr"), "CD_MOV_JOURNALCALC_ACCOUNT_GR_PATH"}, // 156
    {QT_TRANSLATE_NOOP("ContaText", "JCAccountGrDes;Account Gr Des.;Account Gr Description"), "CD_MOV_JOURNALCALC_ACCOUNT_GR_DES"}, // 157
    {QT_TRANSLATE_NOOP("ContaText", "JCAccountSection;Act.Section.;Account Section"), "CD_MOV_JOURNALCALC_ACCOUNT_SECTION"}, // 158
    {QT_TRANSLATE_NOOP("ContaText", "JCAmount;Amount;Amount"), "CD_MOV_JOURNALCALC_AMOUNT"}, // 159
    {QT_TRANSLATE_NOOP("ContaText", "JCAmountCurrency;Amount Curr.;Amount Currency"), "CD_MOV_JOURNALCALC_AMOUNT_CURRENCY"}, // 160
    {QT_TRANSLATE_NOOP("ContaText", "JCAmountSection;Amt.Section.;Amount for Section"), "CD_MOV_JOURNALCALC_AMOUNT_SECTION"}, // 161
    {QT_TRANSLATE_NOOP("ContaText", "JCSegment1;Segment 1;Segment 1"), "CD_MOV_JOURNALCALC_SEGMENT1"}, // 162
    {QT_TRANSLATE_NOOP("ContaText", "JCSegment2;Segment 2;Segment 2"), "CD_MOV_JOURNALCALC_SEGMENT2"}, // 163
    {QT_TRANSLATE_NOOP("ContaText", "JCSegment3;Segment 3;Segment 3"), "CD_MOV_JOURNALCALC_SEGMENT3"}, // 164
    {QT_TRANSLATE_NOOP("ContaText", "JCSegment4;Segment 4;Segment 4"), "CD_MOV_JOURNALCALC_SEGMENT4"}, // 165
    {QT_TRANSLATE_NOOP("ContaText", "JCSegment5;Segment 5;Segment 5"), "CD_MOV_JOURNALCALC_SEGMENT5"}, // 166
    {QT_TRANSLATE_NOOP("ContaText", "JCSegment6;Segment 6;Segment 6"), "CD_MOV_JOURNALCALC_SEGMENT6"}, // 167
    {QT_TRANSLATE_NOOP("ContaText", "JCSegment7;Segment 7;Segment 7"), "CD_MOV_JOURNALCALC_SEGMENT7"}, // 168
    {QT_TRANSLATE_NOOP("ContaText", "JCSegment8;Segment 8;Segment 8"), "CD_MOV_JOURNALCALC_SEGMENT8"}, // 169
    {QT_TRANSLATE_NOOP("ContaText", "JCSegment9;Segment 9;Segment 9"), "CD_MOV_JOURNALCALC_SEGMENT9"}, // 170
    {QT_TRANSLATE_NOOP("ContaText", "JCSegment10;Segment 10;Segment 10"), "CD_MOV_JOURNALCALC_SEGMENT10"}, // 171
    {QT_TRANSLATE_NOOP("ContaText", "JCDebit;Debit;Debit"), "CD_MOV_JOURNALCALC_AMOUNT_DEBIT"}, // 172
    {QT_TRANSLATE_NOOP("ContaText", "JCCredit;Credit;Credit"), "CD_MOV_JOURNALCALC_AMOUNT_CREDIT"}, // 173
    {QT_TRANSLATE_NOOP("ContaText", "JCBalance;Balance;Balance"), "CD_MOV_JOURNALCALC_BALANCE"}, // 174
    {QT_TRANSLATE_NOOP("ContaText", "JCDebitCurrency;Debit Curr.;Debit Currency"), "CD_MOV_JOURNALCALC_AMOUNT_DEBIT_CURRENCY"}, // 175
    {QT_TRANSLATE_NOOP("ContaText", "JCCreditCurrency;Credit Curr.;Credit Currency"), "CD_MOV_JOURNALCALC_AMOUNT_CREDIT_CURRENCY"}, // 176
    {QT_TRANSLATE_NOOP("ContaText", "JCBalanceCurrency;Balance Curr.;Balance Currency"), "CD_MOV_JOURNALCALC_BALANCE_CURRENCY"}, // 177
    {QT_TRANSLATE_NOOP("ContaText", "JCInvoiceStatus;Status;Invoice Status"), "CD_MOV_JOURNALCALC_INVOICE_STATUS"}, // 178
    {QT_TRANSLATE_NOOP("ContaText", "JCInvoiceDueDate;Due Date;Invoice Due Date"), "CD_MOV_JOURNALCALC_INVOICE_DUEDATE"}, // 179
    {QT_TRANSLATE_NOOP("ContaText", "JCInvoiceDaysPastDue;Aging;Invoice Aging"), "CD_MOV_JOURNALCALC_INVOICE_DAYSPASTDUE"}, // 180
    {QT_TRANSLATE_NOOP("ContaText", "JCInvoiceLastReminder;Last Reminder;Invoice Last Reminder"), "CD_MOV_JOURNALCALC_INVOICE_LASTREMINDER"}, // 181
    {QT_TRANSLATE_NOOP("ContaText", "JCInvoiceIssueDate;Issue Date;Invoice Issue Date"), "CD_MOV_JOURNALCALC_INVOICE_ISSUEDATE"}, // 182
    {QT_TRANSLATE_NOOP("ContaText", "JCInvoicePaymentDate;Pay. Date;Invoice Payment Date"), "CD_MOV_JOURNALCALC_INVOICE_PAYMENTDATE"}, // 183
    {QT_TRANSLATE_NOOP("ContaText", "JCInvoiceDuePeriod;Due Period;Invoice Due Period"), "CD_MOV_JOURNALCALC_INVOICE_DUEPERIOD"}, // 184
    {QT_TRANSLATE_NOOP("ContaText", "JCPeriodYear;Year;Year"), "CD_MOV_JOURNALCALC_PERIOD_YEAR"}, // 185
    {QT_TRANSLATE_NOOP("ContaText", "JCPeriodQuarter;Quarter;Quarter"), "CD_MOV_JOURNALCALC_PERIOD_QUARTER"}, // 186
    {QT_TRANSLATE_NOOP("ContaText", "JCPeriodMonth;Month;Month"), "CD_MOV_JOURNALCALC_PERIOD_MONTH"}, // 187
    {QT_TRANSLATE_NOOP("ContaText", "JCContraAccount;Contra Account;Contra Account"), "CD_MOV_JOURNALCALC_CONTRAACCOUNT"}, // 188
    {QT_TRANSLATE_NOOP("ContaText", "JCContraAccountDes;Contra Account Des;Contra Account Des"), "CD_MOV_JOURNALCALC_CONTRAACCOUNT_DES"}, // 189
    {QT_TRANSLATE_NOOP("ContaText", "JCContraAccountClass;CAccount Class;Contra Account Class"), "CD_MOV_JOURNALCALC_CONTRAACCOUNT_CLASS"}, // 190
    {QT_TRANSLATE_NOOP("ContaText", "JCContraAccountGr;CAccount Gr;Contra Account Gr"), "CD_MOV_JOURNALCALC_CONTRAACCOUNT_GR_PATH"}, // 191
    {QT_TRANSLATE_NOOP("ContaText", "JCCashFlowContraAccount;CF ContAcc.;Cash Flow Contra Account"), "CD_MOV_JOURNALCALC_CASHFLOW_CONTRAACCOUNT"}, // 192
    {QT_TRANSLATE_NOOP("ContaText", "JCCashFlowAmount;CF Amount;Cash Flow Amount"), "CD_MOV_JOURNALCALC_CASHFLOW_AMOUNT"}, // 193
    {QT_TRANSLATE_NOOP("ContaText", "JCCashFlowBalance;CF Balance;Cash Flow Balance"), "CD_MOV_JOURNALCALC_CASHFLOW_BALANCE"}, // 194
    {QT_TRANSLATE_NOOP("ContaText", "JCVatIsVatOperation;Is Vat Operation;Is Vat Operation"), "CD_MOV_JOURNALVAT_ISVATOPERATION"}, // 195
    {QT_TRANSLATE_NOOP("ContaText", "JCVatCodWithoutSign;Vat Code Without Sign;Vat Code Without Sign"), "CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN"}, // 196
    {QT_TRANSLATE_NOOP("ContaText", "JCVatCodDescription;Vat Code Description;Vat Code Description"), "CD_MOV_JOURNALVAT_VATCODE_DESCRIPTION"}, // 197
    {QT_TRANSLATE_NOOP("ContaText", "JCVatCodWithMinus;Vat Code With Minus;Vat Code With Minus"), "CD_MOV_JOURNALVAT_VATCODE_WITHMINUS"}, // 198
    {QT_TRANSLATE_NOOP("ContaText", "JCVatSignPostedNegative;Sign Posted Negative;Sign Posted Negative"), "CD_MOV_JOURNALVAT_SIGN_POSTED_NEGATIVE"}, // 199
    {QT_TRANSLATE_NOOP("ContaText", "JCVatTaxableSignPosted;Vat Taxable Sign Posted;Vat Taxable Sign Posted"), "CD_MOV_JOURNALVAT_AMOUNT_TAXABLE_SIGN_POSTED"}, // 200
    {QT_TRANSLATE_NOOP("ContaText", "Grouping;Grouping"), "JOURNALCALC_NOMEVISTA_RAGGRUPPAMENTO"}, // 201
    {QT_TRANSLATE_NOOP("ContaText", "Segments;Segments"), "JOURNALCALC_NOMEVISTA_SEGMENTI"}, // 202
    {QT_TRANSLATE_NOOP("ContaText", "Period;Period"), "JOURNALCALC_NOMEVISTA_PERIODO"}, // 203
    {QT_TRANSLATE_NOOP("ContaText", "AccountsPeriods;Accounts Periods"), "CONTIPERIODO_NOMETAB"}, // 204
    {QT_TRANSLATE_NOOP("ContaText", "CategoriesPeriods;Categories Periods"), "CATEGORIEPERIODO_NOMETAB"}, // 205
    {QT_TRANSLATE_NOOP("ContaText", "VatReportPeriods;Vat Report Periods"), "IVACODPERIODO_NOMETAB"}, // 206
    {QT_TRANSLATE_NOOP("ContaText", "VatReport;VAT report;VAT/Sales tax report"), "RIASSUNTO_IVA_NOMETAB"}, // 207
    {QT_TRANSLATE_NOOP("ContaText", "AccountCard;Account card"), "SCHEDACONTO_NOMETAB"}, // 208
    {QT_TRANSLATE_NOOP("ContaText", "Journal"), "CAPTION_GIORNALE"}, // 209
    {QT_TRANSLATE_NOOP("ContaText", "Single entry journal"), "CAPTION_SINGLEENTRYJOURNAL"}, // 210
    {QT_TRANSLATE_NOOP("ContaText", "Lock info"), "CAPTION_BLOCCO"}, // 211
    {QT_TRANSLATE_NOOP("ContaText", "AccountsCards;Accounts Cards"), "SCHEDECONTO_NOMETAB"}, // 212
    {QT_TRANSLATE_NOOP("ContaText", "CategoriesCards;Categories Cards"), "SCHEDECATEGORIA_NOMETAB"}, // 213
    {QT_TRANSLATE_NOOP("ContaText", "Report;Report"), "PROSP_NOMETAB"}, // 214
    {QT_TRANSLATE_NOOP("ContaText", "AccountsReport;Accounts Report"), "PROSP_CONTI_NOMETAB"}, // 215
    {QT_TRANSLATE_NOOP("ContaText", "CategoriesReport;Categories Report"), "PROSP_CATEGORIE_NOMETAB"}, // 216
    {QT_TRANSLATE_NOOP("ContaText", "ExpiryDates;Expiry Dates"), "SCADENZE_NOMETAB"}, // 217
    {QT_TRANSLATE_NOOP("ContaText", "VatCodes;VAT codes;VAT/Sales tax codes"), "IVACOD_NOMETAB"}, // 218
    {QT_TRANSLATE_NOOP("ContaText", "VatCode;VAT Code;VAT/Sales tax code"), "CD_IVACOD_ID_CODICE"}, // 219
    {QT_TRANSLATE_NOOP("ContaText", "Group;Group;Group name"), "CD_IVACOD_ID_GRUPPO"}, // 220
    {QT_TRANSLATE_NOOP("ContaText", "Description;Description"), "CD_IVACOD_DES"}, // 221
    {QT_TRANSLATE_NOOP("ContaText", "Disable;Disable;Disable vat code"), "CD_IVACOD_DISABLE"}, // 222
    {QT_TRANSLATE_NOOP("ContaText", "IsDue;Due VAT; Due VAT/Sales tax"), "CD_IVACOD_DOVUTA"}, // 223
    {QT_TRANSLATE_NOOP("ContaText", "AmountType;Amount type;Transaction amount is: 0=with VAT/Sales tax, 1=without VAT/Sales tax, 2=VAT/Sales tax amount"), "CD_IVACOD_IMPORTOBASEIS"}, // 224
    {QT_TRANSLATE_NOOP("ContaText", "VatAccount;VAT account;VAT/Sales tax account"), "CD_IVACOD_CONTO_IVA"}, // 225
    {QT_TRANSLATE_NOOP("ContaText", "VatRate;%VAT;% VAT/Sales tax"), "CD_IVACOD_PERC_IVA"}, // 226
    {QT_TRANSLATE_NOOP("ContaText", "VatRateOnGross;VAT% on Gross; VAT/Sales tax percentage on gross amount"), "CD_IVACOD_PERC_ALLORDO"}, // 227
    {QT_TRANSLATE_NOOP("ContaText", "Gr;Gr;Belongs to group"), "CD_IVACOD_RAGR_GR0"}, // 228
    {QT_TRANSLATE_NOOP("ContaText", "Gr1;Gr1"), "CD_IVACOD_RAGR_GR1"}, // 229
    {QT_TRANSLATE_NOOP("ContaText", "Gr2;Gr2"), "CD_IVACOD_RAGR_GR2"}, // 230
    {QT_TRANSLATE_NOOP("ContaText", "RoundMin;Round Min;Minimal amount rounding"), "CD_IVACOD_ROUNDMINAMOUNT"}, // 231
    {QT_TRANSLATE_NOOP("ContaText", "NoWarning;Don't warn"), "CD_IVACOD_NOWARNING"}, // 232
    {QT_TRANSLATE_NOOP("ContaText", "VatPercentNonDeductible;%NonDed.;Percent non deductible"), "CD_IVACOD_PERCNONDED"}, // 233
    {QT_TRANSLATE_NOOP("ContaText", "ExchangeRates;Exchange rates"), "CAMBI_NOMETAB"}, // 234
    {QT_TRANSLATE_NOOP("ContaText", "History;History"), "CAMBI_NOMEVISTA_STORICO"}, // 235
    {QT_TRANSLATE_NOOP("ContaText", "Currency;Currency"), "CD_CAMBI_ID_SIGLA_DIVISA"}, // 236
    {QT_TRANSLATE_NOOP("ContaText", "Description;Text"), "CD_CAMBI_DES"}, // 237
    {QT_TRANSLATE_NOOP("ContaText", "Rounding;Rounding"), "CD_CAMBI_ARROT"}, // 238
    {QT_TRANSLATE_NOOP("ContaText", "Multiplier;Mult.;Multiplier"), "CD_CAMBI_MOLT"}, // 239
    {QT_TRANSLATE_NOOP("ContaText", "IsFixed;Fixed;Is fixed"), "CD_CAMBI_FISSO"}, // 240
    {QT_TRANSLATE_NOOP("ContaText", "Rate;Exchange rate"), "CD_CAMBI_CAMBIO"}, // 241
    {QT_TRANSLATE_NOOP("ContaText", "DecimalPoints;Decimal points"), "CD_CAMBI_DECIMALI"}, // 242
    {QT_TRANSLATE_NOOP("ContaText", "RateOpening;Rate Opening;Opening exchange rate"), "CD_CAMBI_APER"}, // 243
    {QT_TRANSLATE_NOOP("ContaText", "RateMin;Min"), "CD_CAMBI_MIN"}, // 244
    {QT_TRANSLATE_NOOP("ContaText", "RateMax;Max"), "CD_CAMBI_MAX"}, // 245
    {QT_TRANSLATE_NOOP("ContaText", "CurrencyReference;Ref.Currency;Reference Currency"), "CD_CAMBI_DIVISARIF"}, // 246
    {QT_TRANSLATE_NOOP("ContaText", "Date;Date"), "CD_CAMBI_DATA"}, // 247
    {QT_TRANSLATE_NOOP("ContaText", "Country;Country"), "CD_CAMBI_NAZIONE"}, // 248
    {QT_TRANSLATE_NOOP("ContaText", "EUR"), "EURO_SIGLA"}, // 249
    {QT_TRANSLATE_NOOP("ContaText", "Initial balance"), "TXT_SALDOINIZIALE"}, // 250
    {QT_TRANSLATE_NOOP("ContaText", "Total transactions"), "TXT_TOTALEMOVIMENTI"}, // 251
    {QT_TRANSLATE_NOOP("ContaText", "[VAT/Sales tax]"), "TXT_TESTOIVASCHEDA"}, // 252
    {QT_TRANSLATE_NOOP("ContaText", "Total imported:"), "TXT_TOTALEDACASSA"}, // 253
    {QT_TRANSLATE_NOOP("ContaText", "Rounding difference"), "TXT_DIFFERENZA_ARROTONDAMENTO"}, // 254
    {QT_TRANSLATE_NOOP("ContaText", "Period:"), "TXT_PERIODO"}, // 255
    {QT_TRANSLATE_NOOP("ContaText", "None"), "TXT_SORTFIELD_NONE"}, // 256
    {QT_TRANSLATE_NOOP("ContaText", "Carry forward"), "TXT_RIPORTOPRECEDENTE"}, // 257
    {QT_TRANSLATE_NOOP("ContaText", "Columns"), "TXT_SUDDIVSIONE_PER"}, // 258
    {QT_TRANSLATE_NOOP("ContaText", "Col."), "TXT_SUDDIVSIONE_PER_CORTO"}, // 259
    {QT_TRANSLATE_NOOP("ContaText", "Total"), "TXT_TOTALE"}, // 260
    {QT_TRANSLATE_NOOP("ContaText", "Void"), "TXT_NON_ASSEGNATO"}, // 261
    {QT_TRANSLATE_NOOP("ContaText", "Void"), "TXT_NON_ASSEGNATO3"}, // 262
    {QT_TRANSLATE_NOOP("ContaText", "Total code:"), "TXT_RIASIVA_TOTCODICE"}, // 263
    {QT_TRANSLATE_NOOP("ContaText", "Percentage total:"), "TXT_RIASIVA_TOTPERC"}, // 264
    {QT_TRANSLATE_NOOP("ContaText", "Total due:"), "TXT_RIASIVA_TOTDOVUTO"}, // 265
    {QT_TRANSLATE_NOOP("ContaText", "Total recoverable:"), "TXT_RIASIVA_TOTRECUPERO"}, // 266
    {QT_TRANSLATE_NOOP("ContaText", "Overall total (Recoverable - Due):"), "TXT_RIASIVA_TOTCOMPLESSIVO"}, // 267
    {QT_TRANSLATE_NOOP("ContaText", "Total for group:"), "TXT_RIASIVA_TOTGRUPPO"}, // 268
    {QT_TRANSLATE_NOOP("ContaText", "Total for account:"), "TXT_RIASIVA_TOTCONTO"}, // 269
    {QT_TRANSLATE_NOOP("ContaText", "%1 Key = increase date by a day"), "TXT_F6_COLDATA"}, // 270
    {QT_TRANSLATE_NOOP("ContaText", "%1 Key = set date doc same as date"), "TXT_F6_COLDATADOC"}, // 271
    {QT_TRANSLATE_NOOP("ContaText", "%1 Key = automatic progressive numbering or paste recurring transactions"), "TXT_F6_COLDOC"}, // 272
    {QT_TRANSLATE_NOOP("ContaText", "%1 Key = complete payment transaction"), "TXT_F6_COLDOCINVOICE"}, // 273
    {QT_TRANSLATE_NOOP("ContaText", "%1 Key = import row values with similar text"), "TXT_F6_COLDES"}, // 274
    {QT_TRANSLATE_NOOP("ContaText", "%1 Key = add the VAT/Sales tax to the transaction's amount"), "TXT_F6_COLIVACOD"}, // 275
    {QT_TRANSLATE_NOOP("ContaText", "%1 Key = subtract the VAT/Sales tax from the transaction's amount"), "TXT_F6_COLIVACOD_SUBTRACT"}, // 276
    {QT_TRANSLATE_NOOP("ContaText", "This is the '%1' group that will be added to the '%2' group"), "TXT_CONTISPIEGAGRUPPO"}, // 277
    {QT_TRANSLATE_NOOP("ContaText", "This is the '%1' account that will be added to the '%2' group"), "TXT_CONTISPIEGACONTO"}, // 278
    {QT_TRANSLATE_NOOP("ContaText", "Opening: insert credit amounts (liabilities) with the minus sign"), "TXT_CONTISPIEGAAPERTURA"}, // 279
    {QT_TRANSLATE_NOOP("ContaText", "Automatic progressive number"), "TXT_INS_NUMPROGRESSIVO"}, // 280
    {QT_TRANSLATE_NOOP("ContaText", "paste recurring transactions"), "TXT_INS_RIPRENDIESEMPI"}, // 281
    {QT_TRANSLATE_NOOP("ContaText", "01;Opening transaction"), "DOCTYPE_TXT_01"}, // 282
    {QT_TRANSLATE_NOOP("ContaText", "02;After year transaction"), "DOCTYPE_TXT_02"}, // 283
    {QT_TRANSLATE_NOOP("ContaText", "10;Invoice to client"), "DOCTYPE_TXT_10"}, // 284
    {QT_TRANSLATE_NOOP("ContaText", "11;Payment by client"), "DOCTYPE_TXT_11"}, // 285
    {QT_TRANSLATE_NOOP("ContaText", "12;Credit note to client"), "DOCTYPE_TXT_12"}, // 286
    {QT_TRANSLATE_NOOP("ContaText", "13;Discount to client"), "DOCTYPE_TXT_13"}, // 287
    {QT_TRANSLATE_NOOP("ContaText", "14;Correction client"), "DOCTYPE_TXT_14"}, // 288
    {QT_TRANSLATE_NOOP("ContaText", "15;Close document client"), "DOCTYPE_TXT_15"}, // 289
    {QT_TRANSLATE_NOOP("ContaText", "16;Reminder to client"), "DOCTYPE_TXT_16"}, // 290
    {QT_TRANSLATE_NOOP("ContaText", "19;Other operation client"), "DOCTYPE_TXT_19"}, // 291
    {QT_TRANSLATE_NOOP("ContaText", "20;Invoice supplier"), "DOCTYPE_TXT_20"}, // 292
    {QT_TRANSLATE_NOOP("ContaText", "21;Payment to supplier"), "DOCTYPE_TXT_21"}, // 293
    {QT_TRANSLATE_NOOP("ContaText", "22;Credit note from supplier"), "DOCTYPE_TXT_22"}, // 294
    {QT_TRANSLATE_NOOP("ContaText", "23;Discount from supplier"), "DOCTYPE_TXT_23"}, // 295
    {QT_TRANSLATE_NOOP("ContaText", "24;Correction supplier"), "DOCTYPE_TXT_24"}, // 296
    {QT_TRANSLATE_NOOP("ContaText", "25;Close documents supplier"), "DOCTYPE_TXT_25"}, // 297
    {QT_TRANSLATE_NOOP("ContaText", "26;Reminder from supplier"), "DOCTYPE_TXT_26"}, // 298
    {QT_TRANSLATE_NOOP("ContaText", "29;Other operation supplier"), "DOCTYPE_TXT_29"}, // 299
    {QT_TRANSLATE_NOOP("ContaText", "Transaction amount is 0 (or null)=with VAT/Sales tax,  1=without VAT/Sales tax, 2=VAT/Sales tax amount"), "TXT_IVACOD_SPIEGA_IMPORTOBASEIS"}, // 300
    {QT_TRANSLATE_NOOP("ContaText", "Transaction amount includes VAT/Sales tax"), "TXT_IVACOD_IMPORTOBASEIS_0"}, // 301
    {QT_TRANSLATE_NOOP("ContaText", "Transaction amount is net of VAT/Sales tax"), "TXT_IVACOD_IMPORTOBASEIS_1"}, // 302
    {QT_TRANSLATE_NOOP("ContaText", "Transaction amount is VAT/Sales tax amount (VAT 100%)"), "TXT_IVACOD_IMPORTOBASEIS_2"}, // 303
    {QT_TRANSLATE_NOOP("ContaText", "%1 Key = Invert sign (+/-)"), "TXT_INVERIIMPORTO"}, // 304
    {QT_TRANSLATE_NOOP("ContaText", "0 or null"), "TXT_ZERO_OR_NULL"}, // 305
    {QT_TRANSLATE_NOOP("ContaText", "Use transaction amount"), "TXT_CC_REGIVA_USAIMPORTO_REG"}, // 306
    {QT_TRANSLATE_NOOP("ContaText", "Use amount inclusive VAT/Sales tax"), "TXT_CC_REGIVA_USAIMPORTO_CON_IVA"}, // 307
    {QT_TRANSLATE_NOOP("ContaText", "Use amount without VAT/Sales tax"), "TXT_CC_REGIVA_USAIMPORTO_SENZA_IVA"}, // 308
    {QT_TRANSLATE_NOOP("ContaText", "Print Payment Reminders"), "TXT_PRINTREMINDERS_CAPTION"}, // 309
    {QT_TRANSLATE_NOOP("ContaText", "Add addresses columns in the Accounts table"), "TXT_ADD_INDIRIZZIINTABCONTI"}, // 310
    {QT_TRANSLATE_NOOP("ContaText", "Add cost centers"), "TXT_ADD_CENTRIDICOSTO"}, // 311
    {QT_TRANSLATE_NOOP("ContaText", "Add currency2"), "TXT_ADD_DIVISA2"}, // 312
    {QT_TRANSLATE_NOOP("ContaText", "Add Budget Table"), "TXT_ADD_BUDGETTABLE"}, // 313
    {QT_TRANSLATE_NOOP("ContaText", "Add column VAT Amount Type in the transactions"), "TXT_ADD_IVAIMPORTOBASEIS_MODIFICABILE"}, // 314
    {QT_TRANSLATE_NOOP("ContaText", "Add DATEV columns in the Accounts table"), "TXT_ADD_COLONNEDATEV"}, // 315
    {QT_TRANSLATE_NOOP("ContaText", "Not defined"), "REP_SEC_ND"}, // 316
    {QT_TRANSLATE_NOOP("ContaText", "Heading"), "REP_SEC_TITOLO"}, // 317
    {QT_TRANSLATE_NOOP("ContaText", "Heading 2"), "REP_SEC_TITOLO2"}, // 318
    {QT_TRANSLATE_NOOP("ContaText", "Heading 3"), "REP_SEC_TITOLO3"}, // 319
    {QT_TRANSLATE_NOOP("ContaText", "Personalized"), "REP_SEC_UTENTE"}, // 320
    {QT_TRANSLATE_NOOP("ContaText", "Notes"), "REP_SEC_NOTE"}, // 321
    {QT_TRANSLATE_NOOP("ContaText", "Hidden"), "REP_SEC_NASCOSTA"}, // 322
    {QT_TRANSLATE_NOOP("ContaText", "Lock transactions"), "UNDO_BLOCCAMOVIMENTI"}, // 323
    {QT_TRANSLATE_NOOP("ContaText", "Unlock transactions"), "UNDO_SBLOCCAMOVIMENTI"}, // 324
    {QT_TRANSLATE_NOOP("ContaText", "Update opening balances"), "UNDO_RIPRENDISALDIAPERTURA"}, // 325
    {QT_TRANSLATE_NOOP("ContaText", "Update exchange rates"), "UNDO_AGGIORNACAMBI"}, // 326
    {QT_TRANSLATE_NOOP("ContaText", "Import cash/bank transactions"), "UNDO_RIPRENDIDATICASSA"}, // 327
    {QT_TRANSLATE_NOOP("ContaText", "Transactions for Exchange rate Profit/Loss"), "UNDO_CREAREGDIFFCAMBI"}, // 328
    {QT_TRANSLATE_NOOP("ContaText", "Edit report data"), "UNDO_MOFIFICAPROSPETTI"}, // 329
    {QT_TRANSLATE_NOOP("ContaText", "Closing transactions"), "UNDO_CREAREGCHIUSURA"}, // 330
    {QT_TRANSLATE_NOOP("ContaText", "Import transactions"), "UNDO_IMPORTAMOVIMENTI"}, // 331
    {QT_TRANSLATE_NOOP("ContaText", "Import accounts"), "UNDO_IMPORTACONTI"}, // 332
    {QT_TRANSLATE_NOOP("ContaText", "Import VAT Codes"), "UNDO_IMPORTACODIVA"}, // 333
    {QT_TRANSLATE_NOOP("ContaText", "Change sections"), "UNDO_MODIFICASEZIONI"}, // 334
    {QT_TRANSLATE_NOOP("ContaText", "Recalculate entire accounting?"), "STAT_RICALCOLA"}, // 335
    {QT_TRANSLATE_NOOP("ContaText", "AccountingDataBase;Accounting data base"), "STAT_BASE_TITOLO"}, // 336
    {QT_TRANSLATE_NOOP("ContaText", "Recalculate;Entire recalculation"), "STAT_BASE_RICALCOLOCOMPLETO"}, // 337
    {QT_TRANSLATE_NOOP("ContaText", "OpeningDate;Opening date"), "STAT_BASE_DATAINIZIO"}, // 338
    {QT_TRANSLATE_NOOP("ContaText", "ClosureDate;Closure date"), "STAT_BASE_DATACHIUSURA"}, // 339
    {QT_TRANSLATE_NOOP("ContaText", "TransactionLockActiveDate;Active date for the transaction lock"), "STAT_BASE_BLOCCOACTUALDATE"}, // 340
    {QT_TRANSLATE_NOOP("ContaText", "TransactionLockLastNum;Number of last locked transaction"), "STAT_BASE_BLOCCOLASTNUM"}, // 341
    {QT_TRANSLATE_NOOP("ContaText", "TransactionLockLastDate;Date of last locked transaction"), "STAT_BASE_BLOCCOLASTDATE"}, // 342
    {QT_TRANSLATE_NOOP("ContaText", "TransactionLockLastAmount;Amount of last locked transaction"), "STAT_BASE_BLOCCOLASTAMOUNT"}, // 343
    {QT_TRANSLATE_NOOP("ContaText", "TransactionLockLastHashProgr;Progressive hash of last locked transaction"), "STAT_BASE_BLOCCOLASTHASHROPGR"}, // 344
    {QT_TRANSLATE_NOOP("ContaText", "ObligatoryDate;Obligatory transaction date"), "STAT_BASE_DATAREGOBBLIGATORIA"}, // 345
    {QT_TRANSLATE_NOOP("ContaText", "BasicCurrency;Basic Currency"), "STAT_BASE_DIVISABASE"}, // 346
    {QT_TRANSLATE_NOOP("ContaText", "Currency2;Currency 2"), "STAT_BASE_DIVISA2"}, // 347
    {QT_TRANSLATE_NOOP("ContaText", "FixedExchange;Fixed Exchange"), "STAT_BASE_CONTACAMBIOFISSO"}, // 348
    {QT_TRANSLATE_NOOP("ContaText", "Currency2Multiplier;Currency2 multiplier"), "STAT_BASE_DIVISA2MOLT"}, // 349
    {QT_TRANSLATE_NOOP("ContaText", "Currency2ExchangeRate;Currency2 exchange rate"), "STAT_BASE_DIVISA2CAMBIO"}, // 350
    {QT_TRANSLATE_NOOP("ContaText", "DecimalAmountsCurrency;Decimal points amounts in currency"), "STAT_BASE_DECNONBASE"}, // 351
    {QT_TRANSLATE_NOOP("ContaText", "DecimalAmountsCurrency2;Decimal points amounts currency2"), "STAT_BASE_DECDIVISA2"}, // 352
    {QT_TRANSLATE_NOOP("ContaText", "AccountExchangeRateProfit;Account for exchange rate profit"), "STAT_BASE_CAMBIOUTILE"}, // 353
    {QT_TRANSLATE_NOOP("ContaText", "AccountExchangeRateLoss;Account for exchange rate loss"), "STAT_BASE_CAMBIOPERDITE"}, // 354
    {QT_TRANSLATE_NOOP("ContaText", "ExchangeRateValidFromBasicCurrency;Exchange rate valid even from basic currency"), "STAT_BASE_CAMBIOVALIDODIVISABASE"}, // 355
    {QT_TRANSLATE_NOOP("ContaText", "InitialBalanceDifference;Difference on initial balance"), "STAT_BASE_DIFFSALDIINIZIALE"}, // 356
    {QT_TRANSLATE_NOOP("ContaText", "DebitCreditDifference;Debit/credit difference"), "STAT_BASE_DIFFDAREAVERE"}, // 357
    {QT_TRANSLATE_NOOP("ContaText", "AccountingDifference;There are accounting imbalances"), "STAT_BASE_SILANCI"}, // 358
    {QT_TRANSLATE_NOOP("ContaText", "ExchangeRateProfitNotRegistered;Exchange rate Profit/Loss not registered"), "STAT_BASE_DIFFCAMBIO"}, // 359
    {QT_TRANSLATE_NOOP("ContaText", "TransactionsDifference;Difference on transactions"), "STAT_BASE_DIFFMOVIMENTI"}, // 360
    {QT_TRANSLATE_NOOP("ContaText", "VatAccount;VAT Account;VAT account"), "STAT_BASE_CONTOIVA"}, // 361
    {QT_TRANSLATE_NOOP("ContaText", "VatRounding;VAT rounding; VAT/Sales tax rounding"), "STAT_BASE_ROUNGINGVAT"}, // 362
    {QT_TRANSLATE_NOOP("ContaText", "Cc1VatAmount;CC1 VAT amount;CC1 VAT/Sales tax amount"), "STAT_BASE_CC1_VATAMOUNT"}, // 363
    {QT_TRANSLATE_NOOP("ContaText", "Cc2VatAmount;CC2 VAT amount;CC2 VAT/Sales tax amount"), "STAT_BASE_CC2_VATAMOUNT"}, // 364
    {QT_TRANSLATE_NOOP("ContaText", "Cc3VatAmount;CC3 VAT amount;CC3 VAT/Sales tax amount"), "STAT_BASE_CC3_VATAMOUNT"}, // 365
    {QT_TRANSLATE_NOOP("ContaText", "CostCenterSign;Cost center sign relative to amount"), "STAT_BASE_SEGNOCCISSEGNOIMPORTO"}, // 366
    {QT_TRANSLATE_NOOP("ContaText", "FileNamePreviousYear;File from previous year"), "STAT_BASE_FILEANNOPREC"}, // 367
    {QT_TRANSLATE_NOOP("ContaText", "Company;Company"), "STAT_BASE_ADDR_COMPANY"}, // 368
    {QT_TRANSLATE_NOOP("ContaText", "Name;Name"), "STAT_BASE_ADDR_NAME"}, // 369
    {QT_TRANSLATE_NOOP("ContaText", "Address1;Address 1"), "STAT_BASE_ADDR_STREET1"}, // 370
    {QT_TRANSLATE_NOOP("ContaText", "Address2;Address 2"), "STAT_BASE_ADDR_STREET2"}, // 371
    {QT_TRANSLATE_NOOP("ContaText", "Zip;Zip"), "STAT_BASE_ADDR_ZIP"}, // 372
    {QT_TRANSLATE_NOOP("ContaText", "City;City"), "STAT_BASE_ADDR_CITY"}, // 373
    {QT_TRANSLATE_NOOP("ContaText", "State;State"), "STAT_BASE_ADDR_REGION"}, // 374
    {QT_TRANSLATE_NOOP("ContaText", "Country;Country"), "STAT_BASE_ADDR_COUNTRY"}, // 375
    {QT_TRANSLATE_NOOP("ContaText", "Email;Email"), "STAT_BASE_ADDR_EMAIL"}, // 376
    {QT_TRANSLATE_NOOP("ContaText", "Web;Web"), "STAT_BASE_ADDR_WEB"}, // 377
    {QT_TRANSLATE_NOOP("ContaText", "Phone;Phone"), "STAT_BASE_ADDR_PHONE"}, // 378
    {QT_TRANSLATE_NOOP("ContaText", "Fax;Fax"), "STAT_BASE_ADDR_FAX"}, // 379
    {QT_TRANSLATE_NOOP("ContaText", "FiscalNumber;Fiscal number"), "STAT_BASE_ADDR_FISCALNUMBER"}, // 380
    {QT_TRANSLATE_NOOP("ContaText", "VatNumber;VAT Number; VAT/Sales tax number"), "STAT_BASE_ADDR_VATNUMBER"}, // 381
    {QT_TRANSLATE_NOOP("ContaText", "CountGroups;Number of groups"), "STAT_CONTI_NUMGRUPPI"}, // 382
    {QT_TRANSLATE_NOOP("ContaText", "CountAccounts;Number of accounts"), "STAT_CONTI_NUMCONTI_TOT"}, // 383
    {QT_TRANSLATE_NOOP("ContaText", "CountAccountsBalance;Number of accounts with a balance"), "STAT_CONTI_NUMCONTI_SALDO"}, // 384
    {QT_TRANSLATE_NOOP("ContaText", "CountTransactions;Count Transactions"), "STAT_CONTI_NUMCONTI_MOV"}, // 385
    {QT_TRANSLATE_NOOP("ContaText", "CountAccountsOpening;Number of accounts with opening balance"), "STAT_CONTI_NUMCONTI_SALDOAPER"}, // 386
    {QT_TRANSLATE_NOOP("ContaText", "HashAccountsBalance;Hash of the balance"), "STAT_CONTI_HASHSALDO"}, // 387
    {QT_TRANSLATE_NOOP("ContaText", "HashAccountsOpening;Hash of the opening balance"), "STAT_CONTI_HASHSALDOAPER"}, // 388
    {QT_TRANSLATE_NOOP("ContaText", "Transactions"), "STAT_MOV_TITOLO"}, // 389
    {QT_TRANSLATE_NOOP("ContaText", "DateEarliestTransaction;Earliest transaction date"), "STAT_MOV_DATAMIN"}, // 390
    {QT_TRANSLATE_NOOP("ContaText", "DateLatestTransaction;Latest transaction date"), "STAT_MOV_DATAMAX"}, // 391
    {QT_TRANSLATE_NOOP("ContaText", "Account cards (in account number order)"), "ARCHIVIA_TITSCHEDENUM"}, // 392
    {QT_TRANSLATE_NOOP("ContaText", "Text file with column headers (text file *.txt)"), "CDIMPORTA_TXT_COLHEADER"}, // 393
    {QT_TRANSLATE_NOOP("ContaText", "Double-entry accounting transactions (*.%1)"), "CDIMPORTA_MOV_CDQV3"}, // 394
    {QT_TRANSLATE_NOOP("ContaText", "Cash book transactions (*.%1)"), "CDIMPORTA_MOV_CASSAQV3"}, // 395
    {QT_TRANSLATE_NOOP("ContaText", "Income & Expense accounting transactions (*.%1)"), "CDIMPORTA_MOV_SEMPLICEQV3"}, // 396
    {QT_TRANSLATE_NOOP("ContaText", "Double-entry accounting transactions (text file *.txt)"), "CDIMPORTA_MOV_TXT_DOPPIA"}, // 397
    {QT_TRANSLATE_NOOP("ContaText", "Income & Expense accounting transactions (text file *.txt)"), "CDIMPORTA_MOV_TXT_SEMPLICE"}, // 398
    {QT_TRANSLATE_NOOP("ContaText", "Receipt/payment transactions (text file *.txt)"), "CDIMPORTA_MOV_TXT_CONTO"}, // 399
    {QT_TRANSLATE_NOOP("ContaText", "Bank customer's statement (MT 940)"), "CDIMPORTA_MOV_MT940"}, // 400
    {QT_TRANSLATE_NOOP("ContaText", "Bank customer's xml statement (ISO 20022)"), "CDIMPORTA_MOV_ISO20022"}, // 401
    {QT_TRANSLATE_NOOP("ContaText", "Transactions in file format DATEV (Germany)"), "CDIMPORTA_MOV_DATEV"}, // 402
    {QT_TRANSLATE_NOOP("ContaText", "Accounting file (*.%1)"), "CDIMPORTA_CONTI_CDQV3"}, // 403
    {QT_TRANSLATE_NOOP("ContaText", "Accounting or exchange rate history file (*.%1)"), "CDIMPORTA_CAMBI_QV3"}, // 404
    {QT_TRANSLATE_NOOP("ContaText", "Accounts in DATEV file (Germany)"), "CDIMPORTA_CONTI_DATEV"}, // 405
    {QT_TRANSLATE_NOOP("ContaText", "Accounts in interchange file"), "CDIMPORTA_CONTI_GENERAL_PARSEC"}, // 406
    {QT_TRANSLATE_NOOP("ContaText", "Files in Html format"), "CDIMPORTA_TUTTO_HTML"}, // 407
    {QT_TRANSLATE_NOOP("ContaText", "Files in Xml format"), "CDIMPORTA_TUTTO_XML"}, // 408
    {QT_TRANSLATE_NOOP("ContaText", "Accounting in interchange files"), "CDIMPORTA_TUTTO_GENERAL_PARSEC"}, // 409
    {QT_TRANSLATE_NOOP("ContaText", "Segment"), "SEGMENTO"}, // 410
    {QT_TRANSLATE_NOOP("ContaText", "Segment %1"), "LIVELLO_SEGMENTO"}, // 411
    {QT_TRANSLATE_NOOP("ContaText", "In"), "CASHFLOW_COLUMN_IN"}, // 412
    {QT_TRANSLATE_NOOP("ContaText", "Out"), "CASHFLOW_COLUMN_OUT"}, // 413
    {QT_TRANSLATE_NOOP("ContaText", "Opening amount"), "SINGLEENTRYJOURNAL_RIGAAPERTURA"}, // 414
};

} // namespace

// Builds the definition in two steps: the base class receives the context and count, then the body
// adds the source and key of the row found by id. The context string has to stay identical to the
// first argument of QT_TRANSLATE_NOOP in the table, since Qt files translations under context and
// source together; a different spelling would make lookups miss. The count plays no part in
// choosing the row. For example, id 33 with count 2 passes "ContaText" and 2 to the base, then
// sets "Balance;Balance;Balance" with the key CD_CONTI_IMP_SALDO.
ContaText::ContaText(TextId id, int count)
    : TextDef("ContaText", count)
{
    // The id is compared as a signed int so that a negative value, possible when an integer was
    // cast to the enumeration, is caught by the first test instead of reading before the table.
    // The upper limit is the table's size in bytes divided by the size of one row, so it follows
    // the table when rows are added at the end. With 415 rows, index 414 is accepted and 415 is
    // rejected. A rejected id raises no error: the constructor returns before set is called, and
    // the object keeps just the context and count given to the base.
    const int index = static_cast<int>(id);
    if (index < 0 || index >= int(sizeof(kContaTextEntries) / sizeof(kContaTextEntries[0])))
        return;
    // Reached only with an index inside the table, so the reference is always to a real row; it
    // avoids copying the row and stays valid because the table is a constant with static lifetime.
    // The middle argument is null for every id, as the rows carry just a source and a key. Both
    // pointers passed on refer to string literals, so they remain usable for as long as the
    // definition exists. For id 0 the call passes "Accounts;Accounts" and CONTI_NOMETAB.
    const ContaEntry &e = kContaTextEntries[index];
    set(e.source, nullptr, e.key);
}
