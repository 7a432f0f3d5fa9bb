// The Italian VAT journal: the document's table 160 "Registrazioni IVA
// Italia", one row per journal line of a VAT operation, with every journal
// column and 32 Italian columns (register and protocol number, customer or
// supplier, the taxable amount split by kind, the daily receipts). Every
// Italian register, settlement and list reads only this table; each
// Calcola rebuilds the journal and the table from the current document.
//
// The table belongs to the document once made; this object only refers to
// it. Italian values are computed for double-entry books; an income and
// expense book gets the columns, empty.
#pragma once

#include "zelapp/journal/journaltransactions.h"

#include <QHash>
#include <QPointer>
#include <QString>

class ContBase;
class DatiContribuente;
class DatiSelezionaPeriodo;
class RigaList;
class TipoRiga;
class ZDTabDati;

class ElencoRegistrazioniIvaItalia
{
public:
    // The data-unit type of the table; also its computed-from number.
    enum { TAB_GIORNALEITALIA = 160 };
    // Its position among the document's tables: that of the journal table.
    enum { NUMERO_ORDINE_TABELLA = 97 };
    // The number of its only view, "Complete".
    enum { NUMERO_VISTA_COMPLETA = 2 };

    // The Italian columns, appended after the journal's.
    enum Colonna {
        CD_ACCOUNTCUSTOMER = 16000,
        CD_ACCOUNTCUSTOMERDES = 16001,
        CD_ACCOUNTCUSTOMERTYPE = 16002,
        CD_REGISTRO = 16003,
        CD_PROGREGISTRO = 16004,
        CD_FISCALNUMBER = 16005,
        CD_AMOUNTLORDO = 16006,
        CD_AMOUNTIMPONIBILE = 16007,
        CD_AMOUNTNONIMPONIBILE = 16008,
        CD_AMOUNTESENTE = 16009,
        CD_AMOUNTNONESPOSTO = 16010,
        CD_NVAP_AMOUNTLORDO = 16011,
        CD_NVAP_AMOUNTIMPONIBILE = 16012,
        CD_NVAP_AMOUNTNONIMPONIBILE = 16013,
        CD_NVAP_AMOUNTESENTE = 16014,
        CD_NVAP_AMOUNTNONESPOSTO = 16015,
        CD_CUSTOMERHEADER = 16016,
        CD_NOTADIVARIAZIONE = 16017,
        CD_GRIVA = 16018,
        CD_GR1IVA = 16019,
        CD_PERCIVAASSOLUTO = 16020,
        CD_CRCONTRAACCOUNT = 16021,
        CD_CRCONTRAACCOUNTDES = 16022,
        CD_CRAMOUNT = 16023,
        CD_CORR_FATTURENORMALI = 16024,
        CD_CORR_FATTUREFISCALI = 16025,
        CD_CORR_FATTURESCONTRINI = 16026,
        CD_CORR_FATTUREDIFFERITE = 16027,
        CD_CORR_CORRISPETTIVINORMALI = 16028,
        CD_CORR_CORRISPETTIVISCONTRINI = 16029,
        CD_CORR_RICEVUTEFISCALI = 16030,
        CD_CORR_TOTALEGIORNALIERO = 16031,
        CD_PRIMA = CD_ACCOUNTCUSTOMER,
        CD_ULTIMA = CD_CORR_TOTALEGIORNALIERO
    };

    // The registers (16003) and the kinds of party (16002).
    static const char *const REGISTRO_VENDITE; // "Vendite"
    static const char *const REGISTRO_CORRISPETTIVI; // "Corrispettivi"
    static const char *const REGISTRO_ACQUISTI; // "Acquisti"
    static const char *const REGISTRO_LIQUIDAZIONI; // "Liquidazioni"
    static const char *const TIPOLOGIA_CLIENTE; // "C"
    static const char *const TIPOLOGIA_FORNITORE; // "F"

    // Neither the accounting object nor the taxpayer data is owned; both
    // must outlive this object.
    ElencoRegistrazioniIvaItalia(ContBase *conta, const DatiContribuente &datiContribuente);
    ~ElencoRegistrazioniIvaItalia();
    ElencoRegistrazioniIvaItalia(const ElencoRegistrazioniIvaItalia &) = delete;
    ElencoRegistrazioniIvaItalia &operator=(const ElencoRegistrazioniIvaItalia &) = delete;

    // Rebuilds the journal and the table. False when the journal build was
    // cancelled (the table is then left as it was) or no journal table
    // results; true otherwise, also when no Italian table was obtained.
    bool Calcola();
    // The journal table, the Italian table (emptied or made) and its VAT
    // lines; false only when no journal table results.
    bool CreaTabella();
    // Appends the 32 Italian columns; false without table.
    bool CampiIvaAggiungi();
    // Fills the Italian columns by the kind of book; false without
    // accounting object or for a kind other than double-entry or
    // income-expense.
    bool CampiIvaRiempi();
    // Fills the Italian columns of every row; false, filling nothing,
    // without table, accounting object or the book's VAT option.
    bool CampiIvaRiempi_Doppia();
    // Income-expense books: the columns stay empty; always true.
    bool CampiIvaRiempi_Semplice();
    // The customer or supplier account of row riga into 16000.
    void SetColAccountCustomer(long riga);
    // Makes the table's only view, "Complete"; false without table.
    bool CreaVisteBase();

    // Refills the table with the rows whose JCVatIsVatOperation is "1";
    // false, doing nothing, without table.
    bool PassaMovimenti(RigaList &righe);
    // True when the account (categories first, then accounts) has a VAT
    // number, a fiscal number or a country code.
    bool ContoCliente(const QString &conto);
    // The number of table rows of register registro ("" every register)
    // whose Date lies in the period.
    int ContaRighePeriodo(const DatiSelezionaPeriodo &periodo, const QString &registro);

    // The table of the last Calcola; null before it, or once the document
    // dropped it.
    ZDTabDati *GetTabDati() const;
    ContBase *GetContBase() const { return m_conta; }
    // The journal of the last Calcola, its lines released once the table
    // is made (the table holds them): for its settings and accounting.
    JournalTransactions &GetJournal() { return m_journal; }

private:
    // The facts of a customer or supplier account that the table shows.
    struct DatiConto
    {
        bool trovato = false;
        QString descrizione;
        QString partitaIva;
        QString codiceFiscale;
        QString codicePaese;
        bool IsCliente() const;
    };
    // The accounts looked up while one fill runs, each once: ContoCliente
    // and the party columns answer from it instead of searching the tables
    // again for every line.
    class IndiceConti
    {
    public:
        explicit IndiceConti(ElencoRegistrazioniIvaItalia &elenco);
        ~IndiceConti();
        IndiceConti(const IndiceConti &) = delete;
        IndiceConti &operator=(const IndiceConti &) = delete;
        DatiConto Leggi(const QString &conto);

    private:
        ElencoRegistrazioniIvaItalia &m_elenco;
        QHash<QString, DatiConto> m_conti;
    };

    // The first candidate of the row that ContoCliente accepts: the debit
    // and credit accounts (income-expense: account, then category), the
    // cost centres, the contra account; empty for none.
    QString ScegliContoCliente(const TipoRiga &row);
    // Categories first, then accounts; not found gives an empty record.
    DatiConto LeggiConto(const QString &conto) const;
    // "Description ( Partita IVA: n Codice fiscale: n )", or the
    // description alone for a party without numbers.
    static QString Intestazione(const DatiConto &conto);

    ContBase *m_conta = nullptr;
    const DatiContribuente *m_datiContribuente = nullptr;
    JournalTransactions m_journal;
    // The document owns the table.
    QPointer<ZDTabDati> m_tabDati;
    IndiceConti *m_indice = nullptr;
};
