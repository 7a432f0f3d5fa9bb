// Takes the transactions of a cash book (another document of the program)
// into the open accounting, which may be double-entry, income and expense
// or another cash book: one row per cash-book transaction, or one total
// per period, account, VAT code and percentages and cost centres
// (optionally one per cash-book category), dated on the period's last day.
// The receiving Transactions table changes in one undoable step at the
// end; the user's choices are remembered per cash-book file in the
// receiving document, only when the user confirms them.
//
// The options dialog belongs to the user interface, which installs it with
// SetDialogo at start-up; without one (batch runs) Importa is cancelled and
// changes nothing.
#pragma once

#include "zelapp/imports/cb_importa.h"
#include "zelapp/imports/cd_riprendicassa_parametri.h"

#include <QHash>
#include <QString>

#include <functional>

class ContBase;
class ZelPairModel;
class ZelCartella;

class CD_ImportaMovCassa : public CD_Importa
{
public:
    // The dialog over the options with the account choices (an empty entry,
    // then accounts and categories of the receiver) and the document-number
    // choices; true when the user accepted, the options then edited.
    using Dialogo = std::function<bool(CD_RiprendiCassa_Parametri &options, ZelPairModel &accounts,
                                       ZelPairModel &documentNumbers)>;
    static void SetDialogo(Dialogo dialog);
    static bool HasDialogo();

    // The section and key prefix under which the options are kept.
    static const char *const SYSKEY_SEZIONE; // "IMPORTACONTA_MOV"
    static const char *const SYSKEY_CHIAVE;  // "FILENAME_"

    CD_ImportaMovCassa(ContBase *accounting, const QString &fileName);
    ~CD_ImportaMovCassa() override;

    // Opens the cash book, asks the options and transfers. False when the
    // file is no document, no cash book, or the user cancels; the cash book
    // is given back on every path.
    bool Importa();
    // The transfer with the current options; false without a source.
    bool Importa_Esegui();

    // The cash-book rows prepared in place: one per transaction, or the
    // totals of each group (only the group rows remain, in order of period
    // end and then the category's position).
    void PreparaRighe_Normali(RigaList &rows);
    void PreparaRighe_Totali(RigaList &rows);
    // Appends a group row for the key (a copy of row with the key in field
    // 203 and field 204 removed) unless one exists; its position in rows.
    qint64 PreparaRighe_Totali_AggiungiGruppo(RigaList &rows, const TipoRiga &row, const QString &groupKey);
    // The prepared rows as rows of the receiving Transactions table,
    // appended to the working list; each does nothing for a receiver of the
    // other kind.
    void ConvertiRighe_InDoppia(RigaList &prepared);
    void ConvertiRighe_InSemplice(RigaList &prepared);

    // The next document numbers the receiver proposes for its Doc column,
    // "1" when it proposes none, and an empty entry, sorted by text.
    static void RiempiNumeriDocumento(ContBase *accounting, ZelPairModel &model);
    // An empty entry, then the accounts and the categories of the receiver
    // (without the cost centres when asked); the key is the account id.
    static void RiempiConti(ContBase *accounting, ZelPairModel &model, bool withoutCostCentres = false);

    CD_RiprendiCassa_Parametri &Opzioni() { return m_opzioni; }
    const CD_RiprendiCassa_Parametri &Opzioni() const { return m_opzioni; }

private:
    // The signed amount (income less expenses) of a cash-book row.
    QString importoRiga(const TipoRiga &row) const;
    // The category's row in its table, or -1; its description and
    // "Category2" value when found.
    qint64 rigaCategoria(const TipoRiga &row, QString &category, QString &categoryWritten,
                         QString &description, QString &category2);

    ContBase *m_sorgente = nullptr;
    CD_RiprendiCassa_Parametri m_opzioni;
    // Group key to position of its row while totals are prepared.
    QHash<QString, qint64> m_gruppi;
};
