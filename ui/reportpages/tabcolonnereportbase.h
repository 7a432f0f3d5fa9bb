// The base of the "Columns" pages of the statements by groups: a check box
// per predefined column, each standing for one column of one group of the
// statement's column list. Checking a box adds the column (visible, at its
// catalogue place); clearing it removes the column with its settings; the
// change is applied to the record at once and announced by
// listaColonneChanged(). "Advanced..." edits a copy of the whole list in the
// column list dialog of one group, and only an accepted copy replaces the
// list. Filling the boxes never changes the list. The derived page lays
// out the boxes and shows whether a group holds further columns.
#pragma once

#include "ui/dialogs/tabwidgetbase.h"

#include <QList>

class ContBase;
class ListaColonneReport;
class QCheckBox;
class ReportBilancioPerGruppi_Parametri;

class TabColonneReportBase : public TabWidgetBase
{
    Q_OBJECT
public:
    // One check box: its id, the column and group it stands for.
    struct Casella
    {
        int id;
        const char *nome;
        const char *testo;
        const char *colonna;
        const char *gruppo;
        int riga;
        int colonnaGriglia;
    };

    // The box of an id of this page; null for another.
    QCheckBox *casella(int id) const;

signals:
    void listaColonneChanged();

public slots:
    // Applies the box of the id to the list; nothing for an unknown id.
    virtual void CmImpostaColonna(int idCheckBoxSelezionato);
    // Adds or removes the column of the group; true when the list changed.
    bool CmImpostaColonna(const QString &idColonna, const QString &idGruppo, bool aggiungi);
    void CmVisualizzaElencoColonne(const QString &idGruppo);
    void CmVisualizzaElencoColonneBilancio();
    void CmVisualizzaElencoColonneCE();
    void CmVisualizzaElencoColonneNote();
    virtual void ControllaColonneDefiniteUtente() = 0;

protected:
    // `ricontrollaAltre`: whether a box's change marks the groups' further
    // columns again at once.
    TabColonneReportBase(ContBase *conta, ReportBilancioPerGruppi_Parametri &parametri, bool ricontrollaAltre,
                         QWidget *parent);

    // Runs the column list dialog on the copy; the tests answer it.
    virtual bool EseguiElencoColonne(ListaColonneReport &copia, const QString &idGruppo);

    // The box of a table entry, its text translated in `contesto`, bound to
    // its id.
    QCheckBox *CreaCasella(const Casella &c, const char *contesto, QWidget *parent);
    // Checks the boxes whose columns the list shows, clears the others,
    // without announcing anything.
    void SpuntaCaselle();
    // Whether the list holds a column of the group that is none of `offerte`.
    bool AltreColonne(const QString &gruppo, const QStringList &offerte) const;

    ContBase *m_conta = nullptr;
    ReportBilancioPerGruppi_Parametri &m_parametri;
    QList<Casella> m_tabella;
    QList<QCheckBox *> m_caselle;

private:
    bool m_ricontrollaAltre = false;
};
