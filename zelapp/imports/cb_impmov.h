// The transactions importer of an accounting document: brings rows into
// its Transactions table from other documents of the program (here), with
// the options asked in the import dialog and remembered per source file,
// and one undoable step at the end.
//
// The three entry points from another document copy the rows column by
// column (double entry into double entry, income-expense into
// income-expense) or convert them (income-expense into double entry: the
// own account and the category become the debit and credit accounts).
// Each takes a source document that the caller holds, or opens the
// importer's file; the source is given back on every path.
//
// The import dialog belongs to the user interface, which installs it with
// SetDialogo at start-up; without one an import that asks is cancelled.
#pragma once

#include "zelapp/imports/cb_importa.h"
#include "zelapp/imports/importamov_parametri.h"

#include <functional>

class CDecimal;

class ZelCartella;

class CD_ImportaMovimenti : public CD_Importa
{
public:
    // The dialog over a copy of the options; whether it offers the
    // destination account with the initial document number, and the
    // grouping by invoice number. True when the user accepted.
    using Dialogo = std::function<bool(ImportaMov_Parametri &options, bool offerAccountAndNumber,
                                       bool offerGrouping)>;
    static void SetDialogo(Dialogo dialog);
    // The same with the receiving accounting, whose accounts and document
    // numbers the dialog offers; it replaces the one above.
    using DialogoConta = std::function<bool(ContBase *accounting, ImportaMov_Parametri &options,
                                            bool offerAccountAndNumber, bool offerGrouping)>;
    static void SetDialogoConta(DialogoConta dialog);
    static bool HasDialogo();

    static const char *const SYSKEY_SEZIONE; // "IMPORTACONTA_MOV"

    CD_ImportaMovimenti(ContBase *accounting, const QString &fileName, bool fromClipboard);
    ~CD_ImportaMovimenti() override;

    // Transactions of another document (source may be null: the
    // importer's file is opened). False when the source cannot be read or
    // is of the wrong kind ("This file is not a double-entry accounting",
    // "This file is not an income & expense accounting"), or the user
    // cancels the dialog.
    bool Doppia_ImportaDoppiaQV3(bool dialog, ZelCartella *source);
    bool Semplice_ImportaSempliceQV3(bool dialog, ZelCartella *source);
    bool Doppia_ImportaSempliceQV3(bool dialog, ZelCartella *source);
    // The income-expense transactions of the source as double-entry rows
    // in the working list: income debits the own account and credits the
    // category, an expense the reverse; the amount without sign in the
    // receiver's rounding; cost centres in posting form.
    bool Doppia_ImportaSempliceQV3_RiprendiInRigaList(ContBase *source);

    // --- Movements in the income/expense column set: one record per bank
    // or cash movement, with Date, Description, Income, Expenses,
    // DescrOriginal, DateValue, ExternalReference, and optionally Account,
    // ContraAccount, DetailAmount, IsDetail and any Transactions column by
    // its XML name.
    static ContCampo GetCC_FieldHeader_EntrateUscite();
    // Turns the records (the first the header) into working rows of the
    // Transactions table, with the movement's Income, Expenses, Account,
    // ContraAccount, DetailAmount and IsDetail kept in working fields
    // 203 to 208 (the amounts in stored form) until the posting. False,
    // with messages by line and column and no rows, when a value cannot be
    // taken: an amount in no number form, or a value the table would change.
    bool ConvertiListaCC_TxtColHeader_InRigaList_EntrateUscite(ListaContCampo &records);
    // The dialog (when asked), the posting conversion of the document's
    // kind and the final step, for rows in working form.
    bool RigaListEntrateUscite_ConvertiRegistra(bool dialog);
    // Money received debits the own account and credits the contra
    // account, money paid the reverse; a detail amount replaces the amount
    // and posts the contra side only, as IsDetail does with Income -
    // Expenses; an empty Account takes the destination account; rows without
    // Doc take the running document number.
    void RigaListEntrateUscite_ConvertiPerDoppia();
    // Category from the contra account, Account (never in a cash book) from
    // the own account, the net amount on Income or Expenses as the table
    // has them.
    void RigaListEntrateUscite_ConvertiPerCassa();

    // --- Text imports (the file or the clipboard).
    // Text whose line 1 names Transactions columns by XML name (with a few
    // short synonyms); the rows are taken in the table's own terms.
    bool ImportaTxtColHeader(bool dialog);
    // Income-expense text, with or without a header line; the date form is
    // guessed; the movements are posted as RigaListEntrateUscite_ConvertiRegistra.
    bool TxtEntrateUscite_Importa();
    bool TxtEntrateUscite_Importa_LeggiDaFile();
    // The format of the dates of a field, decided by the first record whose
    // value is 8 digits (stored form: empty format) or 10 characters with
    // exactly four leading digits ("yyyy-mm-dd"); else the locale's short date.
    static QString CampoDataGetFormato(const ListaContCampo &records, int field);
    // Converts the field of every record (the first only with
    // headerIncluded) from the format into stored form; a date that cannot
    // be read becomes empty.
    static void CampoDataConvertiToSNum(ListaContCampo &records, int field, const QString &format,
                                        bool headerIncluded);

    // --- Grouping by invoice number.
    // One row per key (DocInvoice, both accounts, VatCode,
    // VatPercentNonDeductible, 1113, Cc1 to Cc3, Date) in the order the keys
    // first appear, the amounts summed, the other fields those of the
    // group's first row; a zero sum leaves the amount empty.
    void RaggruppaDocInvoice(RigaList &rows);
    // With a destination account for balance differences: one row
    // "Rounding difference" per invoice and day that does not balance,
    // after its rows; the rows come sorted by Date and DocInvoice.
    void RaggruppaDocInvoice_CreaRigheDifferenza(RigaList &rows);
    void RaggruppaDocInvoice_CreaRigheDifferenza_FaiTot(const TipoRiga &last, const CDecimal &difference,
                                                        RigaList &out);

    // --- Bank statements: SWIFT MT940 text and ISO 20022 camt.052/053/054
    // XML. Each movement becomes a record of the income/expense column set;
    // the statement's balances, currency, account and number go into the
    // options. A statement file above MAX_BYTES_ESTRATTO is refused unread.
    static constexpr qint64 MAX_BYTES_ESTRATTO = 64 * 1024 * 1024;
    // Read, then posted through the dialog. False when the read fails.
    bool MT940_Importa(bool report);
    bool MT940_LeggiDatiDaFile(bool report);
    // True when the text holds at least one transaction line; with report
    // a failure posts its message.
    bool MT940_LeggiDati(const QString &text, bool report);
    static QString MT940_Descrizione(const QStringList &lines);
    static QString MT940_DescrizioneRimuoviDelimitatori(const QString &text);
    bool Iso20022_Importa(bool report);
    bool Iso20022_LeggiDatiDaFile(bool report);
    // The XML of a file; a message that is no bank-to-customer statement,
    // holds none, or does not parse safely gives false.
    bool Iso20022_LeggiDati(const QByteArray &xml, bool report);
    // The records of the last statement read (the first the header), kept
    // also when there is no accounting to convert them for.
    const ListaContCampo &GetRecordEstratto() const { return m_recordEstratto; }

    // The import dialog; its options are remembered after OK. False when
    // the user cancels (or nobody can answer). For a bank statement the
    // options are also remembered under the statement's bank account
    // (ChiaveContoBancario), whose destination account is proposed for the
    // next statement of that account, whatever its file is called.
    bool DialogMov_Esegui(bool offerAccountAndNumber);
    // "ACCOUNT_" and the statement's IBAN (else its account id); empty
    // when the options carry neither.
    static QString ChiaveContoBancario(const ImportaMov_Parametri &options);
    // The final step: the period filter, the VAT elements from the VAT
    // codes, the completion by the accounting, and the rows appended to the
    // Transactions table in one undoable step "Import transactions".
    bool AggiungiRighe_TabMov();

    ImportaMov_Parametri &Opzioni() { return m_opzioni; }
    const ImportaMov_Parametri &Opzioni() const { return m_opzioni; }
    // Whether the final step takes VatAmountType and VatPercentNonDeductible
    // from the VAT codes.
    bool AggiornaTipoImportoIva() const { return m_tipoImportoIva; }
    bool AggiornaPercNonDeducibile() const { return m_percNonDeducibile; }

private:
    // The line of the text that the first movement record came from, for
    // the messages (2 after a header line, 1 when the text had none).
    qint64 m_primaLinea = 2;

    enum class Tipo { DoppiaDaDoppia, SempliceDaSemplice, DoppiaDaSemplice };
    bool importaQV3(Tipo kind, bool dialog, ZelCartella *source);

    ImportaMov_Parametri m_opzioni;
    ListaContCampo m_recordEstratto;
    // Reads a statement file whole, within the size limit; false (with
    // report, its message) when it cannot be read.
    bool leggiFileEstratto(QByteArray &bytes, bool report);
    // The records as rows (with an accounting), the row count and dates.
    bool chiudiEstratto(ListaContCampo &records);
    void segnalaFormatoNonValido(bool report);
    // A statement that cannot be read as written (an amount, a sign, a
    // control byte, a missing closing balance): the line and field are
    // named whatever the report flag, since nothing of it will be created.
    void segnalaCampoIllegibile(qint64 line, const QString &field, const QString &what);
    static QString ImportoIllegibile();
    // One camt statement as read: its account, number and balances into the
    // options, its entries appended to the records. False, with the field
    // named, when an amount cannot be read as written.
    struct EstrattoIso;
    bool Iso20022_Estratto(const EstrattoIso &statement, ListaContCampo &records);
    bool m_tipoImportoIva = true;
    bool m_percNonDeducibile = true;
};
