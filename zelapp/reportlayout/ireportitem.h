// IReportItem: one item of the section tree of an accounting statement: the
// root, a title (heading "*", "**", "***"), a section ("#", "#X", a personal
// marker, or one opened implicitly) or a row. Items own their options and
// their children; the parent and the row data are borrowed.
#pragma once

#include <QObject>
#include <QString>

class IReportDati;
class ParametriReport;
class RigaList;
class ZDTabDati;

namespace Report {
class INode;
}

class IReportItem : public QObject
{
public:
    // Item kinds (TipoItem).
    enum { TIPO_TITOLO = 1, TIPO_SEZIONE = 2, TIPO_RIGA_GRUPPO = 3, TIPO_RIGA = 4 };

    ~IReportItem() override = default;

    virtual void AddFiglio(IReportItem *child) = 0;
    virtual QString Descrizione() const = 0;
    virtual QString DescrizioneOriginale() const = 0;
    virtual IReportItem *Figlio(int index) const = 0;
    virtual IReportItem *FiglioAtRiga(int row) const = 0;
    virtual bool FiglioInvertiImporti(const IReportItem *child) const = 0;
    virtual bool FiglioEsclusoDaStampa(const IReportItem *child) const = 0;
    virtual IReportDati *GetReportDati() const = 0;
    virtual bool InclusoInStampa() const = 0;
    virtual void LeggiParametri(const RigaList *rows, int ncdParametri, int ncdDefault) = 0;
    virtual bool Nascosto() const = 0;
    virtual int NrFigli() const = 0;
    virtual ParametriReport *Parametri() const = 0;
    virtual IReportItem *Parent() const = 0;
    virtual int NrRiga() const = 0;
    virtual void SalvaParametriRiga(ZDTabDati *table, int ncdParametri, int ncdDefault) = 0;
    virtual void SalvaRigaBasePercRiga(ZDTabDati *table, int ncd) const = 0;
    virtual void SalvaInvertiRiga(ZDTabDati *table, int ncd) const = 0;
    virtual void SalvaTieniRiga(ZDTabDati *table, int ncd) const = 0;
    virtual void SetDescrizione(const QString &text) = 0;
    virtual Report::INode *Stampa(Report::INode *node, int level) = 0;
    virtual int TipoItem() const = 0;
    virtual bool Vuoto() const = 0;
};
