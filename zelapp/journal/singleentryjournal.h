// The single-entry journal: the movements of a period one account line at
// a time, with a running check balance that returns to zero when a
// transaction is complete, and the VAT data only on the line that carries
// the VAT. Computed from the journal into a table of the document (160,
// kind 97); SingleEntryJournal_Param holds its options, and
// SingleEntryJournalEditor edits the named option sets of the report.
#pragma once

#include "base/document/iparametrieditor.h"
#include "base/document/parametridlg.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/journal/journaltransactions.h"

#include <functional>

class ContBase;
class IPreferiti;
class JournalLinee;
class QWidget;
class ZDTabDati;

class SingleEntryJournal_Param : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "SingleEntryJournalParam"

    SingleEntryJournal_Param();

    // The base defaults, both flags off and the period unspecified; the
    // period's dates and sort column stay.
    void InitValues() override;
    // Reads the node's first child element "SingleEntryJournalParam", or
    // the node itself: the base part, the flags (a missing element leaves
    // the flag) and the period from "periodo". Nothing for a null node.
    void FromXml(const QDomNode &node) override;
    // "SingleEntryJournalParam" with "includiApertura", "includiChiusura"
    // ("1" or empty), "periodo" holding the period's element, then the base
    // part's element.
    QDomNode ToXml() const override;

    // Take the opening amounts into the journal.
    bool includiApertura = false;
    // Stored and read back; the computation takes no closing lines apart.
    bool includiChiusura = false;
    DatiSelezionaPeriodo periodo;
};

class SingleEntryJournal
{
public:
    enum { TAB_SINGLEENTRYJOURNAL = 160, ORDINE_REPORT = 97 };

    SingleEntryJournal(ContBase *conta, SingleEntryJournal_Param &parametri);

    // Builds the journal and the table; null without an accounting,
    // document or current language, without a table to show it in, or when
    // the user cancelled (what was made so far stays in the document).
    ZDTabDati *Calcola();

    // Copies the lines dated within the period into the table (openings only
    // with includiApertura, described "Opening amount"), protected, each
    // keeping the transaction row it came from, then clears the VAT fields
    // of the lines without the VAT. False without a table or language, or
    // when cancelled.
    bool PassaMovimenti(ZDTabDati *table, const JournalLinee &lines);
    // In a file with VAT, the rows whose JCVatIsVatOperation is empty lose
    // the transaction's VAT fields (values and formulas).
    void AggiornaCampiIva(RigaList &rows) const;
    // The check balance of the plain-account rows (JCAccountType 1): each
    // row's JCBalance is the running debit less credit (empty at zero), and
    // the second and later rows of one transaction group (1200) have their
    // description indented by three blanks. False when cancelled.
    bool AggiornaSaldoVerifica(RigaList &rows) const;
    // Views 1 "Base" and, with VAT, 14 "Complete VAT"; false, views left as
    // they are, without a table, for a document that is not double entry or
    // without a language.
    bool CreaVisteBase(ZDTabDati *table) const;

    JournalTransactions &GetGiornale() { return m_giornale; }

private:
    // whole: the same lines as whole rows, in order (the journal table), or
    // null.
    bool passaMovimenti(ZDTabDati *table, const JournalLinee &lines, const RigaList *whole);

    ContBase *m_conta;
    JournalTransactions m_giornale;
    SingleEntryJournal_Param &m_parametri;
};

class SingleEntryJournalEditor : public ITabDatiCreator
{
public:
    // The settings dialog: edits the record within the accounting, shows the composition page
    // with names and the current name (in and out), the page to open (in
    // and out, the page shown last) and the sort column as a column number
    // text (out). True when accepted. The user interface installs it.
    using Dialogo = std::function<bool(ContBase *conta, SingleEntryJournal_Param &record, const QStringList &names,
                                       QString &name, int &page, QString &sortColumn, QWidget *parent)>;
    static void SetDialogo(Dialogo dialog);

    explicit SingleEntryJournalEditor(ContBase *conta);

    bool ModificaParametri(QWidget *parent) override { return false; }
    // Loads the composition of that name into a fresh record and opens the
    // dialog on it. Accepted: the sort column and the record are taken, the
    // composition is stored under the name left in the dialog (the old one
    // deleted when renamed, unless it is the default composition), that
    // name is written back, true. Cancelled or no dialog: false. The page
    // shown last is remembered either way.
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override;
    ParametriDlgXML *paramDlgXml() override { return &m_parametri; }
    // The window does not build the table from here: the script interface
    // builds it with SingleEntryJournal::Calcola.
    ZDTabDati *CreaTabDati() override { return nullptr; }

    SingleEntryJournal_Param &Parametri() { return m_parametri; }

private:
    ContBase *m_conta;
    SingleEntryJournal_Param m_parametri;
};
