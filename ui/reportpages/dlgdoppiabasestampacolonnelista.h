// The list of the columns a series statement prints for one column group
// ("BALANCE", "PL" or "NOTES"), as a table: reorder (buttons or a drag of a
// row header), remove, add through the column chooser, and edit a column's
// headers, options and colours in the column properties dialog.
//
// The dialog edits the column list it is given in place, whenever it saves
// its rows: on moves, on drags, before the chooser opens and on OK. The
// caller therefore hands it a copy and takes the copy back only when the
// dialog was accepted. A save puts the group's columns, in the order shown,
// after the columns of the other groups; each column is rebuilt from the
// catalogue in the document's current language (its name, kind and series
// follow the catalogue) and keeps its headers, options and colours.
#pragma once
#include "ui/dialogs/dlgbase.h"
#include "ui/pageddialogs/dlgtabbase.h"
#include "zelapp/periodseries/colonnareport.h"

#include <QList>
#include <QMap>

class ContBase;
class ListaColonneReport;
class QDialogButtonBox;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TabColori;
class TabDoppiabaseStampaColonneIntestazioni;

// The properties of one column: the headers-and-options page and the
// colours page, both on the column given.
class DlgDoppiabaseStampaColonneProp : public DlgTabBase
{
    Q_OBJECT
public:
    enum { PAGINA_INTESTAZIONI = 0, PAGINA_COLORI = 1 };
    DlgDoppiabaseStampaColonneProp(ColonnaReport &colonna, int pagina, QWidget *parent = nullptr);
    QString GetDlgTitle() const override;

    TabDoppiabaseStampaColonneIntestazioni *paginaIntestazioni = nullptr;
    TabColori *paginaColori = nullptr;
};

class DlgDoppiabaseStampaColonneLista : public DlgBase
{
    Q_OBJECT
public:
    // Column 0's roles: id, number, the three headers, the period-text and
    // totals-only flags.
    enum { RoleId = 32, RoleNcd = 33, RoleIntestazione1 = 34, RoleIntestazione2 = 35, RoleIntestazione3 = 36,
           RoleTestoPeriodo = 37, RoleSoloTotale = 38 };

    DlgDoppiabaseStampaColonneLista(ContBase *conta, ListaColonneReport &lista, const QString &idGruppo,
                                    QWidget *parent = nullptr);

    QStandardItemModel *modello() const { return m_model; }

    QTableView *tableViewColumns = nullptr;
    QPushButton *pushButtonEditColumn = nullptr;
    QPushButton *pushButtonAddColumn = nullptr;
    QPushButton *pushButtonRemoveColumn = nullptr;
    QPushButton *pushButtonUp = nullptr;
    QPushButton *pushButtonDown = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void CaricaListaColonne();
    ColonnaReport GetColonna(int riga) const;
    QString GetIntestazioneUnica(const ColonnaReport &colonna) const;
    void InserisciColonna(int riga);
    void SalvaListaColonne();
    void SalvaListaColonne(const QMap<int, int> &listaOrdinamento);
    void SpostaSu();
    void SpostaGiu();
    void EliminaColonna();
    void ModificaListaColonne();
    void ModificaProprietaColonna();
    void CmSectionMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);

protected:
    // Runs the properties dialog on the column; true when accepted. The
    // column chooser likewise. Both are modal dialogs of their own.
    virtual bool EseguiProprieta(ColonnaReport &colonna, int pagina);
    virtual bool EseguiScelta();

private:
    void sposta(int da, int a);
    void rendiCorrente(int riga);
    void coloraRiga(int riga, const QString &testo, const QString &sfondo, bool testoComeTesto);

    ContBase *m_conta = nullptr;
    ListaColonneReport &m_lista;
    QString m_gruppo;
    QList<ColonnaReport> m_colonne;
    QStandardItemModel *m_model = nullptr;
};
