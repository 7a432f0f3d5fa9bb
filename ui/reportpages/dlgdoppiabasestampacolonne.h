// The chooser of the columns a series statement prints for one column
// group ("BALANCE", "PL" or "NOTES"): a tree with check marks of the
// columns of the accounts and categories tables and of the accounting and
// budget amounts of the column catalogue. A check mark means the column is
// in the list; on OK the newly checked columns are added (each at its
// catalogue place) and the unchecked ones removed, in place. A column that
// is listed but not visible stays so when its mark is left alone.
#pragma once
#include "ui/dialogs/dlgbase.h"

#include <QList>

class ColonnaReport;
class ContBase;
class LangModule;
class ListaColonneReport;
class QDialogButtonBox;
class QSplitter;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class ZDTabDati;

class DlgDoppiabaseStampaColonne : public DlgBase
{
    Q_OBJECT
public:
    // Roles of the tree items: the column id (-1 on a node) and number.
    enum { RoleId = 32, RoleNcd = 33 };

    DlgDoppiabaseStampaColonne(ContBase *conta, ListaColonneReport &lista, const QString &idGruppo,
                               QWidget *parent = nullptr);

    QStandardItemModel *modello() const { return m_model; }

    QSplitter *splitter = nullptr;
    QTreeView *columnsTreeView = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void AggiornaDatiDialog();
    void CaricaColonne();
    void CaricaColonneTabella(QStandardItem *nodo, ZDTabDati *tabella);
    void CaricaColonneGruppo(QStandardItem *nodo, const QList<ColonnaReport> &catalogo, const QString &tipo);
    static QString GetTranslation(const char *source, const LangModule *lang);
    bool LeggiDatiDialog();
    void SalvaColonne(QStandardItem *nodo);

private:
    QStandardItem *voce(const QString &text, const QString &id, int ncd, bool checked) const;
    const LangModule *lingua() const;

    ContBase *m_conta = nullptr;
    ListaColonneReport &m_lista;
    QString m_gruppo;
    QStandardItemModel *m_model = nullptr;
};
