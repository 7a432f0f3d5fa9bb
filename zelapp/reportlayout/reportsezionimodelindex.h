// ReportSezioniModelIndex: an item model over the section tree of a
// statement (IReportItem), for the tree view of the statement dialog's
// sections page: column 0 the item's section marker and description (with
// a check box for titles and sections: printed or excluded), column 1 a
// short summary of its options. The page edits the options through the
// setters, which write the item's ParametriReport and repaint what the
// change can touch.
//
// An item without a row of its own (row number -1, the implicit sections
// that gather plain rows under a title, and the root) is not shown: its
// children stand at its place among its parent's rows. The model holds
// only the two pointers; the tree and the parameters must outlive it.
#pragma once

#include <QAbstractItemModel>

class IReportItem;
class ParametriReport;

class ReportSezioniModelIndex : public QAbstractItemModel
{
    Q_OBJECT
public:
    // Repaints everything when the report parameters change.
    ReportSezioniModelIndex(ParametriReport *parametri, IReportItem *root, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The check state of column 0 excludes (unchecked) or includes the
    // section; column 1 accepts it and changes nothing.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The item of a valid index, else null.
    virtual IReportItem *reportItem(const QModelIndex &index) const;
    IReportItem *node(const QModelIndex &index) const { return reportItem(index); }

    // Getters: false, 0 or an empty text for an index without an item.
    virtual bool paraStampaRiga(const QModelIndex &index) const;
    virtual QString paraDescrizione(const QModelIndex &index) const;
    virtual bool paraEscludiFigli(const QModelIndex &index) const;
    virtual bool paraSaltoPaginaPrima(const QModelIndex &index) const;
    virtual QString parametri(const QModelIndex &index) const;
    virtual QString paraGruppoRifPerc(const QModelIndex &index) const;
    // 0 when no level is set.
    virtual int paraEcludiLivello(const QModelIndex &index) const;
    virtual bool paraGruppoTotale(const QModelIndex &index) const;
    virtual bool paraVisualizzaComeConto(const QModelIndex &index) const;

    // Setters: nothing for an index without an item.
    virtual void setParaStampaRiga(const QModelIndex &index, bool print);
    virtual void setParaDescrizione(const QModelIndex &index, const QString &text);
    virtual void setParaEscludiFigli(const QModelIndex &index, bool value);
    virtual void setParaEscludiSezione(const QModelIndex &index, bool value);
    virtual void setParaSaltoPaginaPrima(const QModelIndex &index, bool value);
    virtual void setParametri(const QModelIndex &index, const QString &flags);
    // An empty text unsets the percentage base.
    virtual void setParaGruppoRifPerc(const QModelIndex &index, const QString &group);
    // A level below 1 unsets the exclusion level.
    virtual void setParaEcludiLivello(const QModelIndex &index, int level);
    virtual void setParaGruppoTotale(const QModelIndex &index, bool value);
    virtual void setParaVisualizzaComeConto(const QModelIndex &index, bool value);

    // True for a null item.
    static bool inclusoInStampa(const IReportItem *item);
    // Some ancestor leaves the item (or the branch it lies in) out of print:
    // the view greys such rows.
    static bool parentsEscludonoDaStampa(const IReportItem *item);

protected slots:
    void notifyItemChangeAll();
    void notifyItemChange(const QModelIndex &index);
    void notifyItemChangeChildrens(const QModelIndex &index);
    void notifyItemChangeSiblings(const QModelIndex &index);

private:
    // The visible rows below an item, items without a row replaced by
    // their children.
    int itemChildCount(const IReportItem *item) const;
    IReportItem *itemChild(const IReportItem *item, int n) const;
    // The item's position among its visible parent's visible rows; -1 when
    // it is not found.
    int itemRow(const IReportItem *item) const;
    IReportItem *itemParent(const IReportItem *item) const;
    const IReportItem *itemOrRoot(const QModelIndex &index) const;

    ParametriReport *m_parametri = nullptr;
    IReportItem *m_root = nullptr;
};
