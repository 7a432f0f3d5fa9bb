// The tab that shows and edits one data table of a document window. It
// puts together the views selector above the grid, the grid with its model
// and delegate, the link to the window's edit bar, the keys it takes over
// from the grid, the Edit, Data and Format menus with their actions, the
// clipboard and row-buffer commands, undo and redo, and the information
// about the current cell that the window shows.
//
// The table belongs to the document; the tab only refers to it. The edit
// bar belongs to the window and is attached to the current tab only.
// An action whose command is not built yet would stand in its menu place,
// always disabled (IsCommandBuilt tells).
#pragma once

#include "base/document/tabdatiselection.h"
#include "base/document/zelaction.h"
#include "ui/tablecommands/dlgfindandreplace.h"
#include "ui/tableview/formtabdatiview.h"
#include "ui/tableview/zelunitview.h"

#include <QItemSelection>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QPointer>
#include <QSet>

class InfoMessages;
class MenuPreferitiApp;
class Posizione;
class QAction;
class QComboBox;
class QMenu;
class QToolBar;
class StileModifica;
class StruCampiChiaviSort;
class StruRigheEstrai;
class TabViewSelection;
class WaitTool;
class WaitToolAccess;
class ColonnaList;
class ConvertTo_Parametri;
class TipoVisteList;
class ZDTabDati;
class ZelDelegate;
class ZelLabel;
class ZelLineEdit;
class ZelTableModel;

class TabDatiView : public ZelUnitView, public Ui_TabDatiView, public IFindReplaceTarget, public IVistaMacro
{
    Q_OBJECT
public:
    static constexpr int kMaxRigheInsert = 100000;

    TabDatiView(ZDTabDati *table, QWidget *parent = nullptr);
    ~TabDatiView() override;

    void SetZelTableModel(ZDTabDati *table);
    ZDTabDati *GetTabDati() const;
    ZelTableModel *GetModel() const { return m_model; }
    ZelDelegate *GetDelegate() const { return m_delegate; }
    ZelTableView *GetTableView() const { return tbvVista; }
    const QList<QObject *> &GetViewLabels() const { return m_labelViste; }
    ZelLabel *GetSelectedViewLabel() const { return m_lblVistaSelected; }
    bool IsCellEditorOpen() const { return m_cellEditorOpen; }
    // The cell editor's or the edit bar's text, stored as Return would
    // (the table's checks and boxes included). A text the table refuses
    // stays in its editor, which stays open; a text typed as the input of
    // a cell command chosen among the proposals is no value of the cell,
    // and is dropped as Escape drops it.
    bool storeTypedText() override;
    bool holdsTypedText() const override;
    QString GetSelectionSum() const { return m_selectionSum; }
    long GetSelectionCount() const { return m_selectionCount; }
    // The copied-area record: view number (-1 none, -2 whole rows), rows and
    // view columns.
    int copiedAreaView() const { return m_copiedView; }
    QRect copiedArea() const;
    QAction *action(const QString &objectName) const;
    // True for one of this tab's actions whose command is built (it may be
    // disabled for now); false for null and for the commands still to come.
    bool IsCommandBuilt(QAction *action) const { return action && !m_laterActions.contains(action); }
    QMenu *contextMenuForTest(); // builds the grid's context menu without showing it

    // Information and position helpers.
    void RecuperaInfo(InfoMessages &info);
    // The tip shown while the vertical scroll bar is dragged: the row's
    // place ("12/340") and what the application type adds for the row
    // (the date and Doc of a transaction, an account and its description).
    QString scrollTip(int row) const;
    bool campoVisibile(qint32 ncd) const;
    bool CampoVisibile(qint32 ncd) const override { return campoVisibile(ncd); }
    // Queries on the grid. Columns are view columns (their place in the
    // view shown, hidden ones included), rows model rows; out-of-range
    // places are neither visible nor protected.
    int currentRow() const;
    // The column of the current cell; an empty column without a model or
    // current cell.
    TipoColonna currentColumn() const;
    // The columns of the view shown.
    ColonnaList currentColumnList() const;
    // A real column (field number above 0) that is visible.
    bool colonnaVisibile(int column) const;
    // Protected by the user or by the program.
    bool colonnaProtetta(int column) const;
    // Any column from first up to, not including, last is protected.
    bool colonneProtette(int first, int last) const;
    bool cellaProtetta(int row, int column) const;
    bool rigaProtetta(int row) const;
    // Any row of the table from first to last inclusive is protected; false
    // without a table.
    bool righeProtette(int first, int last) const;
    bool UndoEnabled(QString &text) const;
    TabViewSelection GetTabViewSelection() const;
    TabDatiSelection GetTabDatiSelection() const;
    bool RedoEnabled(QString &text) const;

public slots:
    void resetData() override;
    int GetCurrentStile() override;
    void RifareVisualizzazione() override;
    bool OpenHelp() override;
    void retranslateUi() override;
    void SysKey_SetSysKeyConValoriVariabili() override;
    void SysKey_SetVaribiliConValoriSysKey() override;

    virtual QList<QMenu *> GetUnitMenues() { return m_unitMenues; }
    virtual QString GetHeader();
    virtual QPair<int, qint32> GetCurrentPosition();
    virtual bool IsCurrentPosition(int row, qint32 ncd);
    virtual bool IsTabClosable();
    virtual void SetFocusOnFirstVisibleCell();
    virtual void SetCurrentPosition(int row, qint32 ncd);
    void SetCurrentPosition(const Posizione &position) override;
    void SetSelection(const Posizione &position, QItemSelectionModel::SelectionFlags flags) override;
    virtual void ShowVista(int nrVista);
    virtual void SysKey_SetSysKeyConValoriVariabili(const QString &firstKey);
    virtual void setVista(int nrVista);
    virtual void AggiornaActions();
    virtual void AggiornaEditActions();
    virtual void AggiornaDataActions();
    // "Rename..." and "Go to original row" are enabled only where they
    // apply at the current cell (and no long task runs).
    void aggiornaAzioniCella();
    virtual void AggiornaFormatActions();
    virtual void AggiornaUndoRedoActions();
    virtual void aggiornaAltezzaRighe(WaitToolAccess *progress);
    virtual void aggiornaViste();
    virtual void aggiornaColonneVista();
    virtual void tableSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    virtual void columnMouseResized(int column, int newWidth);
    virtual void ClipboardAreaReset();

    void aggiornaAltezzaRighe() { aggiornaAltezzaRighe(nullptr); }
    void aggiornaVisteWidget();
    void setVistaWidgetVisible(bool visible);
    void vistaClicked();
    void vistaClicked(ZelLabel *label);
    void aggiornaComboViste(QComboBox *combo);
    void comboVisteIndexChanged(int index);
    void SelectAll();
    void SalvaParametriVisteNeiPreferiti() {}

    // Compositions: the three buttons of a table computed from a
    // composition. Each button and menu choice writes the view state first,
    // then asks the window (the Preferit...Requested signals).
    void preferitiAggiornaWidgets();
    void preferitiAggiornaMenu();
    void preferitoClicked(const QString &classId, const QString &name);
    void preferitiGestisciClicked();
    void preferitoModificaClicked();
    void preferitiAggiornaClicked();
    void preferitiAggiornaActions();
    // Whether the floating card button shows in the current cell (the
    // delegate asks when it paints that cell).
    void tbrFloatingUpdate(bool &show);

    // Edit bar and cell editing.
    void editBarSetEdit(ZelLineEdit *edit);
    void editBarReset();
    void editBarUpdate();
    bool tableCheckBeforeEdit(const QModelIndex &index);
    void tableBeforeDoubleClick(QModelIndex index, beforeQEvent &e);
    void CloseAndCommitEditor();
    void delegateEditorCreated();
    void delegateEditorClosed();
    void editBarCellEditorGotFocus();
    void editBarCellEditorTextChanged(const QString &text);
    void editBarCellEditorClickOk(QEvent *event);
    void editBarCellEditorClickReset();
    void editBarCellEditorEditingFinished();
    void editBarCellEditorLeaveEdit();
    void editBarCellEditorCompletionDone();

    // Navigation and keys.
    void VaiAllaRiga();
    void TableBeforeKeyPress(beforeQKeyEvent &e);
    void tableClicked(const QModelIndex &index);
    void modelDataHasChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    // Menus.
    void tableContextMenu(const QPoint &point);
    void tableVertHeaderContextMenu(const QPoint &point);
    void tableHorizHeaderContextMenu(const QPoint &point);

    // Clipboard and row buffer.
    void EditCopy();
    void EditCut();
    void EditPaste(bool insertRows = false);
    void EditInsert();
    void RigheCopy(bool copyToClipboard = true);
    // The selected rows into the row buffer and the clipboard, then deleted.
    void RigheCut();
    void RighePaste(int insertDaRiga = -1);
    void ClipboardAreaUpdate();
    void eliminaContenutoSelezioneConUndo(int textId);

    // Undo and redo.
    void Undo();
    void Redo();

    // Row commands. Counts typed into the insert and add prompts are capped
    // at kMaxRigheInsert.
    void RigheInsert(bool dopo, int nrRighe);
    void RigheInsert(bool dopo) { RigheInsert(dopo, -1); }
    void RigheInsert() { RigheInsert(false, -1); }
    void RigheAdd() { RigheInsert(true, -1); }
    void RigheAddOne();
    void addNewLine() { RigheInsert(true, 1); }
    void RigheDuplica();
    void RigheDelete();
    void RigheProteggi() { proteggi(true); }
    void RigheSproteggi() { proteggi(false); }
    void TogglePageBreak();
    void RigaAppendedOnEdit();

    // Find and replace. The dialog calls back through IFindReplaceTarget.
    void TestoFind() { openFindDialog(false); }
    void TestoReplace() { openFindDialog(true); }
    void TestoFindNext();
    bool TestoFindNext(StruFindReplace &record, bool noWrap) override;
    bool TestoReplace(StruFindReplace &record) override;
    bool TestoReplaceAll(StruFindReplace &record) override;

    // Extract and sort.
    ZDTabDati *RigheEstrai();
    ZDTabDati *RigheEstraiStessoContentuto();
    ZDTabDati *RigheEstrai(const StruRigheEstrai &condition, int rigaOrigine = -1);
    void RigheSort();
    // The sort itself, on sort keys already chosen: one undo step.
    void RigheSort(StruCampiChiaviSort &keys);
    virtual bool IsInCurrentSelection(int row, qint32 ncd);

    // The document window's extract of the rows linked to a cell (its
    // SchedaVisualizza): extracts, from this (current) tab, the rows whose
    // column ncd equals the cell (dataId, row, ncd). Returns the extract
    // table, or null; rigaDaSelezionare is then the row the window passes to
    // setIndexAllaRigaCollegata of the extract's tab, which it shows on the
    // ShowZelDataUnitRequested signal emitted meanwhile.
    ZDTabDati *SchedaVisualizza(int dataId, int row, int ncd, const QString &text, int &rigaDaSelezionare);

    // Structure: the columns set-up of the current view and the views
    // set-up of the table, each applied as one undo step.
    void ListaCampiModifica();
    void ListaVisteModifica();

    // Output. The exports of the selected rows (all rows without a
    // selection) to a file in the format of the converter type; the options
    // dialog of an export (true when the export may go on); the delimited
    // text export and import; printing, the print preview and the page
    // set-up of the current view (true when the layout changed).
    void RigheEsportaExcel() { RigheEsporta(3); }
    void RigheEsportaHtml() { RigheEsporta(1); }
    void RigheEsportaXml() { RigheEsporta(2); }
    void RigheEsportaPdf() { RigheEsporta(5); }
    void RigheEsporta(int tipo);
    bool RigheEsportaDialogo(ConvertTo_Parametri &options);
    void RigheEsportaTxt();
    void RigheImporta();
    void Stampa();
    void Anteprima();
    bool FormatoPaginaModifica();
    // The current view's printable columns and the selection's rows and
    // columns among them; the whole table without a selection.
    TabDatiSelection GetTabDatiPrintableSelection() const;
    // The selected cells of visible columns as (row, column number).
    QList<QPair<int, qint32>> GetTabDatiSelectionList() const;

    // Cell commands and row styles.
    void CampoRiprendiDaSopra();
    void CampoRiprendiDaSopraPoiNext();
    void CampoRinomina();
    void setStile(const StileModifica &change);
    void StileSetDefault() { setTipoStile(0, false); }
    void StileSet8Points() { setTipoStile(80, false); }
    void StileSet10Points() { setTipoStile(100, false); }
    void StileSet12Points() { setTipoStile(120, false); }
    void StileSet14Points() { setTipoStile(140, false); }
    void StileSet12PointsBold() { setTipoStile(120, true); }
    void StileSet14PointsBold() { setTipoStile(140, true); }
    void StileSetBold();
    void StileSetItalic();
    void StileModificaDefault();

    // Row heights.
    void RigaCalcolaAltezza();
    void RigheCalcolaAltezza();
    void RigheCalcolaAltezza(int first, int last);
    void RigheAzzeraAltezza();

    // Document links of the transactions (column 1027): added and removed
    // in the transactions table, on a real unprotected row; opened from the
    // transactions, the VAT report and the account cards. A file inside the
    // document's folder is stored relative to it; the folder of the last
    // file chosen is kept in the document. A link opens as a web address
    // only with "http://" or "https://", a file only with a secure
    // extension ("SecureFileExt") and when it exists; otherwise a message.
    bool LinkAddEnabled() const;
    bool LinkRemoveEnabled() const;
    bool LinkOpenEnabled() const;
    void LinkAdd();
    void LinkRemove();
    void LinkOpen();
    void LinkOpen(const QString &filePath);

    // Links between rows and cell commands of the application type.
    void VaiAllaRigaCollegata(int currentRiga = -1);
    void setIndexAllaRigaCollegata(qint64 row, qint32 ncd);
    bool EseguiMacroEnabled(QString &macroText);
    bool EseguiMacro(const QString &inputText);
    bool EseguiMacro();
    void creaSchedaContoTriggered();
    void apriDocInvoiceTriggered();

signals:
    void currentChanged();
    void headerChanged();
    void gotoTab(bool next);
    void PreferitoAggiornaRequested(QString id, QString nome);
    void PreferitoVisualizzaRequested(QString id, QString nome);
    void PreferitiGestisciRequested(QString id);
    void PreferitoModificaRequested(QString id, QString nome);
    void SchedaContoRequested(int tabDati, int row, int ncd, QString text);
    void ShowZelDataUnitRequested(int tabDati, int row, int ncd);
    void DocInvoiceOpenRequested(int tabDati, int row, int ncd, QString text);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

protected:
    // The file of a new link, asked with the open-file dialog; empty when
    // none was chosen.
    virtual QString ChiediFileLink(const QString &start, const QString &filter);

private:
    void scrollValueChanged(int value);
    QString linkDellaRiga(qint64 row) const;
    // The edit check of the row's link cell; false (told) when refused.
    bool linkVerificaCella(qint64 row);
    // The row with its new link, saved as one undo step.
    bool linkSalva(qint64 row, const QString &link);
    // True for a contiguous selection; otherwise the user is told so.
    bool selezioneContigua(const TabViewSelection &selection);
    // The options dialog; accepted tells whether the dialog itself was
    // accepted (the user may still keep an existing file).
    bool esportaDialogo(ConvertTo_Parametri &options, bool &accepted);
    // The rows and columns an export takes: the whole table when no more
    // than the current cell is selected.
    TabDatiSelection selezioneDaEsportare() const;
    // Opens an exported file with the desktop when its extension is secure.
    void ApriFileEsportato(const QString &fileName);
    void CreateActions();
    void CreateMenues();
    QMenu *buildContextMenu();
    void stepViewLabel(bool next);
    void selectViewLabel(ZelLabel *label);
    int currentNcd() const;
    int visiblePlace(qint32 ncd) const;
    void disconnectEditBar();
    void restoreCopiedFrame();
    void setCopiedArea(int view, int top, int bottom, int left, int right);
    void connectClipboard(bool on);
    int horizontalDpi() const;
    int zoomPercent() const;
    void undoRedo(bool redo);
    bool undoRedoEnabled(bool redo, QString &text) const;
    bool longTaskRunning() const;
    // "Paste rows" is on when there are copied rows and no long task runs,
    // like every other edit action.
    void aggiornaRighePaste();
    void proteggi(bool on);
    void openFindDialog(bool replace);
    bool scanCells(const Posizione &from, const Posizione &to, StruFindReplace &record);
    bool replaceCell(StruFindReplace &record, qint64 row, int position);
    void setTipoStile(int tipo, bool bold);
    int origineRiga() const;
    // Whether the application type renames the value of the current cell.
    bool rinominaDisponibile() const;
    // The row of the table this tab's rows were copied from that the
    // current row came from; -1 when the tab shows no copied rows or the
    // current row carries no source row.
    qint64 rigaOriginale() const;
    void closeEditorsForCommand();
    void applicaStruttura(const TipoVisteList &viste, const ColonnaList &cambiate, const QString &header);

    ZelLabel *m_lblVistaSelected = nullptr;
    QPointer<ZelLineEdit> m_editBar;  // the window's; may go before the tab
    bool m_cellEditorOpen = false;
    QString m_selectionSum;
    long m_selectionCount = 0;
    int m_copiedView = -1;
    int m_copiedTop = -1;
    int m_copiedBottom = -1;
    int m_copiedLeft = -1;
    int m_copiedRight = -1;
    ZelTableModel *m_model = nullptr;
    ZelDelegate *m_delegate = nullptr;
    QList<QObject *> m_labelViste;
    QList<QMenu *> m_unitMenues;
    QToolBar *m_tbrFloating = nullptr;
    MenuPreferitiApp *m_menuPreferiti = nullptr;
    QAction *m_actSchedaConto = nullptr;
    QMenu *m_menuEdit = nullptr;
    QMenu *m_menuData = nullptr;
    QMenu *m_menuExport = nullptr;
    QMenu *m_menuFormat = nullptr;
    QList<QAction *> m_actions;       // in creation order
    QSet<QAction *> m_laterActions;   // commands not yet available: always disabled
    bool m_vistaWidgetVisible = true;
    bool m_clipboardConnected = false;
    Qt::KeyboardModifiers m_lastClickModifiers;
};
