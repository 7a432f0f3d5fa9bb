// Builds the whole journal of an accounting document: the lines of the
// current file (file code "C"), then, when the options ask for them, those
// of the previous years ("P1", "P2" ...), each taken from its own document
// as long as the chain of "NomeFileAnnoPrecedente" leads to a document that
// opens, else from the Prior column of the last document reached. The
// lines are grouped by year file in that order.
//
// It keeps copies of the accounts and categories rows in the journal, adds
// to them the rows of previous-year accounts and segments the current file
// lacks, can check every year's balances against those copies (the check
// cells b+0 .. b+39 of each row, b the year file's base) and add to a
// previous year the closing entries that bring its closing balances to the
// following year's openings, and finally completes the lines with the
// facts of their accounts.
//
// The owner clears the journal, sets its options and calls Start; a build
// that reports a cancellation leaves an incomplete journal to discard.
#pragma once

#include <QString>

#include <set>

class ContBase;
class JournalTransactions;
class JTransactionsCreaSingleFile;
class JTransactionsSingleYearInfo;
class JournalLinee;
class RigaList;

class JTransactionsCrea
{
public:
    JTransactionsCrea(ContBase *conta, JournalTransactions &journal);
    JTransactionsCrea(const JTransactionsCrea &) = delete;
    JTransactionsCrea &operator=(const JTransactionsCrea &) = delete;

    // Builds the whole journal; false when the progress reported a
    // cancellation.
    bool Start();
    // One year file from a document; false when cancelled (its lines are
    // then dropped).
    bool Start_SingleFile(ContBase *conta, const QString &siglaFile, int indice);
    // The previous years of that accounting object, depth the number of
    // years already built below the current file; false when the options
    // exclude them or the depth is reached.
    bool Start_SingleFile_AnnoPrec(ContBase *conta, int depth);
    // One previous year from the Prior column of that object's tables;
    // always true.
    bool Start_SingleFile_ColonnePrec(ContBase *conta, const QString &siglaFile, int indice);

    // The known-account set and the XBRL name map from the two copies.
    void AggiungiConti_ContBase();
    // Adds to the copies the rows of the previous year's accounts (and
    // segments) that its lines use and the copies lack.
    void AggiungiConti_AnniPrecedenti(JTransactionsCreaSingleFile &anno);
    // Inserts into target the rows of source whose account is in ids and
    // that target lacks, each after the row that precedes it in source
    // when target has that row.
    void AggiungiConti_AggiungiATabella(RigaList &target, const RigaList &source, const std::set<QString> &ids);

    // The balance check: the year's lines totalled into the check cells of
    // the copies (and the running balances into the lines), the
    // differences with the tables, the closing entries of a previous year.
    void ControllaSaldi_TotalizzaTransactions(JournalLinee &lines, JTransactionsSingleYearInfo &anno);
    void ControllaSaldi_CalcolaDifferenze(RigaList *copia, JTransactionsSingleYearInfo &anno);
    // The closing entries are made by the year file's builder, which
    // completes them as every other line.
    void ControllaSaldi_CreaRegistrazioniAttribuzioneUtile(JTransactionsCreaSingleFile &builder, RigaList *copia,
                                                         JTransactionsSingleYearInfo &anno);

private:
    // The balance check of a built year file, with a progress step after
    // each stage when asked; false when a step reported a cancellation.
    bool controllaSaldi(ContBase *conta, JTransactionsCreaSingleFile &builder, JTransactionsSingleYearInfo &anno,
                        bool passi);

    ContBase *m_conta = nullptr;
    JournalTransactions &m_journal;
};
