// Payment reminders for the customers of an accounting document.
//
// Richiami prints, into one report document, an optional page header with
// the document's own address, a footer with the print date, an optional
// summary of every invoice printed ("Riepilogo stampa richiami") and one
// letter per customer: address, place and date, a title and body chosen by
// the highest reminder level of its invoices, the table of its invoices and
// a closing line. While it prints it collects one pending reminder
// transaction (document type 16.n) per invoice whose level rose since its
// last recorded reminder; CreaRegistrazioniRichiami appends them to the
// Transactions table as one undo step, so that the customer journal moves
// the invoice's due date by the next reminder term.
//
// The level of an invoice: 0 for an opening balance; otherwise its last
// recorded reminder, plus one (at most 3) while it has an open balance and
// is past due.
//
// Richiami_Creator is the report creator a print preview runs; it owns the
// two settings records the reminder dialog edits.
#pragma once

#include "base/data/rigalist.h"
#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/clientifornitori/cb_clientifornitori.h"
#include "zelapp/clientifornitori/cb_richiami_parametri.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"

#include <QList>
#include <QMarginsF>
#include <QString>

class CStringW;
class ContBase;
class ZDTabDati;
class ZelCartella;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class SectionNode;
class TableCellNode;
class TableRowNode;
} // namespace Report

class Richiami : public ClientiFornitori
{
public:
    // The highest reminder level.
    enum { LIVELLO_MAX = 3 };

    Richiami(ContBase *conta, ClientiFornitori_Parametri &param, Richiami_Parametri &richiami);

    void InitValues();
    // One run: the document and style sheet filled, the pending reminder
    // transactions collected afresh. Printer margins in points. False, with
    // wrnMancaGruppoClienti in the message list, when there is no customer
    // table (no accounting object or no customer group).
    bool Stampa(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet, const QMarginsF &printerMargins);
    bool Stampa(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet)
    {
        return Stampa(doc, styleSheet, QMarginsF(0, 0, 0, 0));
    }

    // The balance detail with stampaEstratto, else the open invoices (only
    // the overdue ones with soloFattureScadute), the single-account filter
    // of the customer settings applied.
    ZDTabDati *GetTabDati();
    // 0 to 3.
    static int GetNumeroRichiamo(const TipoRiga &invoice);
    // "<n>. Richiamo " for a level of 1 or more, then the printed word of
    // the status.
    static QString TestoSituazione(const TipoRiga &invoice, int level);

    void StampaIntestazionePagina(Report::DocumentNode *doc);
    void StampaPiePagina(Report::DocumentNode *doc);
    void StampaTabellaRiepilogo(Report::DocumentNode *doc, ZDTabDati *table);
    void StampaRichiami(Report::DocumentNode *doc, ZDTabDati *table);
    void StampaRichiami_Indirizzo(Report::SectionNode *section, const QString &account);
    void StampaRichiami_LuogoData(Report::DocumentNode *doc);
    void StampaRichiami_TestoApertura(Report::SectionNode *section, const QString &account, int level);
    // An "amount" cell: the amount in display form ("negative" below zero),
    // or text 8 with "zero" when empty.
    Report::TableCellNode *StampaImporto(Report::TableRowNode *row, const CStringW &amount);
    void ApplicaStile(Report::CssStyleSheet *styleSheet, const MarginiStampa &margins);

    // A pending transaction for the invoice, in double-entry documents only
    // and only when its level is above its last recorded reminder: printing
    // again at the same level records nothing.
    void AggiungiRegistrazioneRichiami(const TipoRiga &invoice, int level);
    void AggiungiRegistrazioneRichiami_Doppia(const TipoRiga &invoice, int level);
    void AggiungiRegistrazioneRichiami_Semplice(const TipoRiga &, int) {}
    // Appends the pending transactions (true when there are none); false,
    // nothing changed, outside double-entry documents or without a
    // Transactions table holding rows.
    bool CreaRegistrazioniRichiami();
    bool CreaRegistrazioniRichiami_Doppia();
    bool CreaRegistrazioniRichiami_Semplice() { return false; }

    bool Errori() const { return m_errori; }
    QList<TipoMessaggio> GetErrori() const { return m_messaggi; }
    const RigaList &GetRegistrazioniRichiami() const { return m_registrazioni; }

private:
    bool multiDivisa() const;
    // The reminder's date: today, or the period's end when that is earlier.
    QString dataRegistrazione() const;

    ContBase *m_contaRichiami = nullptr;
    Richiami_Parametri &m_richiami;
    bool m_errori = false;
    QList<TipoMessaggio> m_messaggi;
    RigaList m_registrazioni;
};

class Richiami_Creator : public IReportCreator
{
public:
    explicit Richiami_Creator(ContBase *conta);

    bool ModificaParametri(QWidget *) override { return false; }
    bool ModificaPreferito(IPreferiti &, QString &, QWidget *) override { return false; }
    ParametriDlgXML *paramDlgXml() override { return &m_richiamiParam; }
    // Runs the reminders; on failure posts the run's messages and answers
    // false. The page size is not used; printer margins in points.
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override;
    Qt::Orientation OrientamentoPagina() override { return Qt::Vertical; }
    // The file's base name and the settings' description.
    QString TitoloReport() override;
    ZelCartella *CartellaReport() const override;
    QString GetClassId() const { return QLatin1String(Richiami_Parametri::ID_PREFERITI); }
    QString GetClassName() const { return QStringLiteral("Richiami clienti"); }

    // After printing: false when the settings ask for no reminder
    // transactions; true without accounting object; in a double-entry
    // document what the append answered; elsewhere the message that no
    // reminder transactions are recorded there is posted and the answer
    // is false.
    bool CreaRegistrazioniRichiami();

    Richiami_Parametri &GetRichiamiParam() { return m_richiamiParam; }
    ClientiFornitori_Parametri &GetClientiParam() { return m_clientiParam; }
    Richiami &GetRichiami() { return m_richiami; }
    // Both records from the document (defaults where none is stored).
    void CaricaDaDocumento();
    // Both records into the document.
    void SalvaNelDocumento();
    QString GetVersione() const { return m_versione; }

private:
    ContBase *m_conta = nullptr;
    Richiami_Parametri m_richiamiParam;
    ClientiFornitori_Parametri m_clientiParam;
    Richiami m_richiami;
    QString m_versione;
};
