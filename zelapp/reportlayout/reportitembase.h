// The items of a statement's section tree. ReportItemBase is the root (and
// the base of the others); ReportItemTitolo a heading; ReportItemSezione a
// section, which also keeps its rows as a group tree so that it can decide
// levels, exclusions through parent groups, inversions and percentage base
// rows; ReportItemRiga a table row. Each item decides whether it is printed
// and prints itself through its row data (IReportDati).
#pragma once

#include "base/document/strutturagruppi.h"
#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/reportlayout/parametrireport.h"

#include <QList>

class ReportItemBase : public IReportItem
{
public:
    // A root: row -1, no row data, no parent, new empty options.
    ReportItemBase();
    // Takes the options.
    ReportItemBase(IReportDati *dati, int row, ParametriReport *options, IReportItem *parent);
    ~ReportItemBase() override;

    void AddFiglio(IReportItem *child) override;
    QString Descrizione() const override;
    QString DescrizioneOriginale() const override;
    IReportItem *Figlio(int index) const override;
    IReportItem *FiglioAtRiga(int row) const override;
    bool FiglioInvertiImporti(const IReportItem *child) const override;
    bool FiglioEsclusoDaStampa(const IReportItem *child) const override;
    IReportDati *GetReportDati() const override { return m_dati; }
    bool InclusoInStampa() const override;
    void LeggiParametri(const RigaList *rows, int ncdParametri, int ncdDefault) override;
    bool Nascosto() const override { return false; }
    int NrFigli() const override { return m_figli.size(); }
    ParametriReport *Parametri() const override { return m_parametri; }
    IReportItem *Parent() const override { return m_parent; }
    int NrRiga() const override { return m_riga; }
    void SalvaParametriRiga(ZDTabDati *table, int ncdParametri, int ncdDefault) override;
    void SalvaRigaBasePercRiga(ZDTabDati *table, int ncd) const override;
    void SalvaInvertiRiga(ZDTabDati *table, int ncd) const override;
    void SalvaTieniRiga(ZDTabDati *table, int ncd) const override;
    void SetDescrizione(const QString &text) override;
    Report::INode *Stampa(Report::INode *node, int level) override;
    int TipoItem() const override { return TIPO_TITOLO; }
    bool Vuoto() const override { return m_figli.isEmpty(); }

    virtual void Clear();
    virtual bool PageBreakBefore() const { return false; }
    virtual void SetReportDati(IReportDati *dati) { m_dati = dati; }

    const QList<IReportItem *> &Figli() const { return m_figli; }

protected:
    // The item's heading node, with the page-break class when its options
    // ask for one; null without data or heading.
    Report::INode *stampaIntestazione(Report::INode *node, int level);
    // Included unless the options exclude it by the given getter (the row
    // for rows and the root, the section for titles and sections).
    bool inclusoCon(bool escluso) const;
    // True when some item from this one up to the root has the option
    // defined true.
    bool opzioneSuAntenati(TriStateBool (ParametriReport::*getter)() const) const;
    // Some item from this one up to the root asks to ignore the rows' and
    // groups' own exclusions (a printout that shows everything).
    bool ignoraEsclusioni() const;
    // The base rule: an empty row item left out where empty rows are
    // excluded on the way up.
    bool esclusoComeRigaVuota(const IReportItem *child) const;
    // Writes a text into a row of the table's row list (no column check:
    // the write-back columns are the statements' own work columns).
    static void scriviCella(ZDTabDati *table, int row, int ncd, const QString &text);

    IReportDati *m_dati = nullptr;
    int m_riga = -1;
    ParametriReport *m_parametri = nullptr;
    IReportItem *m_parent = nullptr;
    QList<IReportItem *> m_figli;
};

class ReportItemTitolo : public ReportItemBase
{
public:
    ReportItemTitolo(IReportDati *dati, int row, ParametriReport *options, IReportItem *parent);

    bool FiglioEsclusoDaStampa(const IReportItem *child) const override;
    bool InclusoInStampa() const override;
    Report::INode *Stampa(Report::INode *node, int level) override;
    int TipoItem() const override { return TIPO_TITOLO; }
};

class ReportItemSezione : public ReportItemBase
{
public:
    ReportItemSezione();
    ReportItemSezione(IReportDati *dati, int row, ParametriReport *options, IReportItem *parent);

    void AddFiglio(IReportItem *child) override;
    bool FiglioInvertiImporti(const IReportItem *child) const override;
    bool FiglioEsclusoDaStampa(const IReportItem *child) const override;
    bool InclusoInStampa() const override;
    void SalvaRigaBasePercRiga(ZDTabDati *table, int ncd) const override;
    void SalvaInvertiRiga(ZDTabDati *table, int ncd) const override;
    void SalvaTieniRiga(ZDTabDati *table, int ncd) const override;
    Report::INode *Stampa(Report::INode *node, int level) override;
    int TipoItem() const override { return TIPO_SEZIONE; }
    void Clear() override;

    // The group is defined by a row of this section.
    virtual bool GruppoAppartieneSezione(const QString &group) const;
    // The table row whose value is 100 % for the child; -1 for none.
    virtual int RigaRiferimentoPerc(const IReportItem *child) const;
    virtual bool RigaEsclusaDaLivello(const IReportItem *child) const;
    virtual bool RigaEsclusaDaGruppoParent(const IReportItem *child) const;
    virtual int LivelloRiga(const IReportItem *child) const;

    bool IncludiGruppiSaldoZero() const;
    bool IncludiContiSaldoZero() const;
    bool IncludiContiConMovimenti() const;
    bool EscludiConti() const;

    const StrutturaGruppi &Struttura() const { return m_struttura; }

private:
    // The item of the parent group of the child's row in this section.
    IReportItem *itemGruppoParent(const IReportItem *child) const;

    StrutturaGruppi m_struttura;
};

class ReportItemRiga : public ReportItemBase
{
public:
    ReportItemRiga(IReportDati *dati, int row, ParametriReport *options, IReportItem *parent);

    Report::INode *Stampa(Report::INode *node, int level) override;
    int TipoItem() const override;
    bool Vuoto() const override;
};
