// The VAT summary of a period: the transactions that carry a VAT code, each
// with the VAT number of its counterpart and its posted VAT split into
// recoverable and due, arranged under group rows (per VAT contra account,
// per code, per rate, and either the fixed groups due / recoverable /
// overall or the user's groups of the VAT codes table), totalled, with a
// running balance (recoverable less due) that restarts at every group row.
//
// Built, run once and dropped by its caller. Every row is computed into a
// list of its own; the VAT summary table (111) is emptied and refilled only
// when the whole run succeeded, so a cancelled run leaves it as it was.
// Amounts are decimals in stored form, totals rounded as the document's.
#pragma once

#include "base/data/rigalist.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/riassuntoiva_parametri.h"

#include <QHash>
#include <QSet>
#include <QString>

class ContBase;
class ZDTabDati;

class RiassuntoIva
{
public:
    // Ids of the fixed groups.
    static const char *const VAT_GROUP_DUE; // "_due_"
    static const char *const VAT_GROUP_REC; // "_rec_"
    static const char *const VAT_GROUP_TOT; // "_tot_"

    // A copy of the options; a non-empty code text replaces their
    // csSingoloCodice. The rounding is the document's.
    RiassuntoIva(ContBase *cont, const RiassuntoIva_Parametri &parametri, const QString &singoloCodice);
    virtual ~RiassuntoIva();

    // The whole computation, into table 111. False, the table untouched,
    // when the document lacks Transactions, the VAT summary or the VAT
    // codes table, or when the user cancelled.
    bool PreparaRiassuntoIva();
    bool PreparaRiassuntoIva_Calcola();

    // The steps, in the order the computation runs them.
    void RigheCodIva_Prepara();
    void ListaGruppi_Add_GruppiPredefiniti();
    void ListaGruppi_Add_GruppiUtenti();
    // False when cancelled.
    bool RigheIvaPrepocess_Estrai();
    void RigheIvaPrepocess_RiprendiPartitaIVA();
    // The "VatNumber" of an account of the Accounts table; empty when the
    // account is empty or unknown.
    QString RigheIvaPrepocess_RiprendiPartitaIVA_Conto(const QString &account) const;
    void RigheIvaPrepocess_Calcola();
    void RigheIvaPrepocess_CopiaInTabRiassuntoIva();
    void FaiTotaliFinali();
    void FaiTotaliFinali_CalcolaRiportoMov();
    // Empties table 111 and gives it its name, the period and the rows.
    void PreparaTabella();

    // Group rows. Levels of ListaGruppi_GetGruppo: 1 account, 2 VAT code,
    // 3 rate, 4 the code's own group; with cascade a level switched off
    // by the options moves down.
    void ListaGruppi_Add(const QString &id, const QString &descrizione, const QString &gr, bool tieni,
                         bool separatore, const QString &chiaveOrdine);
    QString ListaGruppi_GetGruppo(bool cascade, int livello, const QString &codice, const QString &conto,
                                  QString *descrizione) const;
    bool ListaGruppi_Add_Conto(const QString &codice, const QString &conto);
    void ListaGruppi_Add_Codice(const QString &codice, qint64 indice);
    void ListaGruppi_Add_Perc(const QString &codice, const QString &perc);

    // A VAT code as written in a transaction: brackets and a leading "-"
    // removed.
    static QString CodiceNormalizzato(const QString &testo);

    // The rows of the summary as computed (the table's rows after a run).
    const RigaList &GetRighe() const { return Righe; }
    const RiassuntoIva_Parametri &GetParametri() const { return Parametri; }

    ContBase *Cont;
    RigaList RigheIva;
    RigaList RigheCodIva;
    RigaList ListaGruppi;
    CArrotonda Arrotonda;
    RiassuntoIva_Parametri Parametri;

private:
    // A multi-currency double-entry book: the lines and totals carry their
    // amounts in the second currency too (1137-1140).
    bool conDivisa2() const;

    RigaList Righe;
    QSet<QString> m_idGruppi;
    QHash<QString, qint64> m_righeCodIva; // code -> row of RigheCodIva
    QHash<QString, qint64> m_conti;       // account -> row of Accounts
};
