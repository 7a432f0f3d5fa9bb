// The Qt item model through which a data table of a document is shown and
// edited in a grid. One model serves one table (ZDTabDati, not owned) and
// shows one of its views: the model's rows are the table's rows, its
// columns the view's columns in the view's order. A table that accepts new
// rows shows one more, empty line at the end (the bottom line); editing it
// appends a row.
//
// The model follows the table through the table's change signals and
// turns them into Qt model signals. Every edit made through the model is
// one undo step of the document, followed by the document's after-command
// notice; values reach the table in stored form, converted here from the
// text a user typed by the column's value type.
//
// Everything runs on the GUI thread. Nothing here needs a window: the
// clipboard is reached through ZelClipboard, which works in batch runs and
// tests as well.
#pragma once

#include "base/data/tipocolonna.h"
#include "base/data/colonnalist.h"
#include "base/data/tiporiga.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QList>
#include <QPair>
#include <QIcon>
#include <QModelIndex>
#include <QStringList>
#include <QVector>

class ZDTabDati;
class ZelCartella;
class TabViewSelection;

class ZelTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum ZelItemRole {
        ColumnRole = Qt::UserRole + 1,
        TableTypeRole = Qt::UserRole + 2,
        ActionRole = Qt::UserRole + 3,
        RowStyleRole = Qt::UserRole + 4,
        NewPageRole = Qt::UserRole + 5,
        EditRefusalRole = Qt::UserRole + 6,
        HeaderLinesRole = Qt::UserRole + 7,
        // True while a task holds the table's document (ZelCartella::
        // IsTenuta), also while a box of the task itself is open: an
        // editor keeps its text meanwhile, and writes it once the task is
        // done.
        ChangeHeldRole = Qt::UserRole + 8
    };

    // Answers of pasteFromClipboard; the table tab turns them into messages.
    enum PasteResult { pasteOk = 0, protectedRow = 1, protectedTable = 2, destinationBeyondLimits = 3 };

    // The icons of the program's actions ("no_print" marks the header of a
    // column excluded from printing). The application object fills it at
    // start-up; without it the header shows no icon.
    using ActionIconProvider = QIcon (*)(const QString &name);
    static void SetActionIconProvider(ActionIconProvider provider);

    explicit ZelTableModel(QObject *parent = nullptr);
    ZelTableModel(ZDTabDati *table, QObject *parent);
    ~ZelTableModel() override;

    // --- binding
    void setTabDati(ZDTabDati *table);
    ZDTabDati *getTabDati() const { return m_table; }
    bool setVistaAttuale(qint32 nrVista);
    qint32 getNrVistaAttuale() const;
    const ColonnaList &getVistaAttuale() const { return m_vista; }
    void updateRowHeight() {}
    void updateRowHeight(int, int) {}
    // The number that identifies this model within the running process on
    // the clipboard ("zelTableId"); never reused by a later model.
    quint64 getTableId() const { return m_tableId; }

    // --- edit bar (written by the table tab)
    void setEditBarIndex(const QModelIndex &index) { m_editBarIndex = index; }
    QModelIndex getEditBarIndex() const { return m_editBarIndex; }
    void setEditBarText(const QString &text) { m_editBarText = text; }
    QString getEditBarText() const { return m_editBarText; }

    // --- Qt read side
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

    // --- navigation and access
    bool isBottomLineShown() const;
    bool isEmptyBottomLine(int row) const;
    bool isRigaProtetta(int row) const;
    bool isIndexEditable(const QModelIndex &index) const;
    TipoRiga retrieveRiga(int row) const;
    TipoColonna retrieveColonna(int position) const;
    bool getCampoDati(int row, int position, QString &out) const;
    QModelIndex indexNcd(int row, qint32 ncd) const;
    int getNextVisibleRowIndexInVista(int row) const;
    int getPreviousVisibleRowIndexInVista(int row) const;
    int getNextVisibleColumnIndexInVista(int position) const;
    int getPreviousVisibleColumnIndexInVista(int position) const;
    int getLastVisibleRow() const;
    int getLastVisibleColumn() const;

    // --- writes (undo steps of the document)
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool setCampoDati(int row, int position, const QString &text, bool withUndo);
    void copyValues(const QModelIndex &source, const QModelIndex &target);
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool insertRowsConUndo(int row, int count, const QModelIndex &current);
    void resetRowsConUndo(const QModelIndexList &indexes, int appTextId);
    void resetCellsConUndo(const QModelIndexList &indexes, int appTextId);
    void setNewPageStart(int row, bool mark);
    bool isNewPageStart(int row) const;
    void SetColonnaParametro(qint32 ncd, int code, const QString &text);
    // The sum (stored form) of the visible Number and Amount cells and the
    // number of those cells that hold a value.
    QString sumSelection(const QModelIndexList &indexes, int *count) const;
    // The Ctrl+arrow move from the index.
    QModelIndex getNextWord(int key, const QModelIndex &index) const;
    // The texts of the column at a view position that may be its widest,
    // each with the font it is drawn in: for a date column a date of each
    // month in the table's display form; for an amount or number column
    // the values of the rows with the longest stored text; with conTesti,
    // for a text column the longest texts of its rows. Empty for the other
    // columns, whose texts may be cut.
    QList<QPair<QString, QFont>> testiPiuLarghi(int position, bool conTesti = false) const;

    // --- clipboard
    void copyToClipboard(int firstRow, int lastRow, int firstColumn, int lastColumn);
    void copyToClipboard(const TabViewSelection &selection);
    PasteResult pasteFromClipboard(const QModelIndex &current, const TabViewSelection &selection,
                                   QModelIndex &written, bool insertRows);
    static QList<QStringList> pastePrepareFromHtml(const QString &text);
    static QList<QStringList> pastePrepareFromString(const QString &text);

signals:
    void RigaAppendedOnSetCampoDati();

public slots:
    void zdtBeginInsertRows(qint64 first, qint64 count);
    void zdtEndInsertRows();
    void zdtBeginRemoveRows(qint64 first, qint64 count);
    void zdtEndRemoveRows();
    void zdtBeginResetTable();
    void zdtEndResetTable();
    void zdtResetTable();
    void zdtRowDataChanged(qint64 row, qint64 count = 1);
    void zdtFieldDataChanged(qint64 row, qint32 ncd);
    void zdtColumnDataChanged(qint32 ncd);
    void zdtHeaderDataChanged(Qt::Orientation orientation, qint64 first, qint64 count = 1);
    void zdtAllDataChanged();

private:
    int tableRows() const;
    bool isTableRow(int row) const;
    // The column at a view position, or the placeholder column; by reference.
    const TipoColonna &colonnaAt(int position) const;
    static bool isValid(const TipoColonna &column) { return column.nrCampoDati > 0; }
    const TipoRiga *rigaAt(int row) const;
    ZelCartella *cartella() const;
    QString editRefusal(int row, const TipoColonna &column) const;
    QFont cellFont(int row, const TipoColonna &column) const;
    QFont headerFont(bool italic) const;
    int zoom() const;
    void showDefaultView();
    void afterCommand();
    // Row n of the table appended (or taken away again) while the bottom
    // line is typed into: the model tells the views that the line typed
    // into became that row and a new bottom line came below it.
    bool isBottomLineTurn(qint64 first, qint64 count, qint64 bottomLine) const;
    void announceBottomLineTurned(int row);

    ZDTabDati *m_table = nullptr;
    ColonnaList m_vista;
    QModelIndex m_editBarIndex;
    QString m_editBarText;
    quint64 m_tableId = 0;
    // The row count the views were last told of. Rows added while the
    // table holds its notices back (a paste) arrive with one all-data
    // change; a count that moved meanwhile makes that change a reset.
    int m_rowsAnnounced = 0;
    // Set while a cell edit of the bottom line appends its row or takes it
    // back (setCampoDati); m_turnAnnounced while the views are being told
    // of one such row.
    bool m_editingBottomLine = false;
    int m_turnAnnounced = -1;
};
