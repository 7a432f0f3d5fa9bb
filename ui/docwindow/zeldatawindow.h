// The window of one open document inside the main window's work area, and
// the base of the application windows. Each visible table of the document
// is a tab; the main window's commands reach the document or the current
// table tab through the virtual operations below, which application
// windows override where they do more.
//
// The window holds a reference on its document from construction to
// destruction, so the document stays open while one of its windows exists.
// A burst of document changes or of cursor moves is reported once, 50 ms
// after the last one.
#pragma once

#include "ui/dialogs/finestracartelle.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

class IFinestraConta;
class IMenuPreferiti;
class ListaContCampo;
class IParametriEditor;
class IPreferiti;
class IReportCreator;
class InfoMessages;
class QAction;
class QMenu;
class QVBoxLayout;
class TabDatiView;
class ZDTabDati;
class ZelAction;
class ZelCartella;
class ZelDataUnit;
class ZelLineEdit;
class ZelTabWidget;
class ZelUnitView;

// The window's form: a tab widget filling the window.
class Ui_ZelDataWindow
{
public:
    QVBoxLayout *verticalLayout_2 = nullptr;
    ZelTabWidget *tabWidget = nullptr;
    QWidget *tab1 = nullptr;

    void setupUi(QWidget *window);
    void retranslateUi(QWidget *window);
};

class ZelDataWindow : public QWidget, public IFinestraCartelle, public Ui_ZelDataWindow
{
    Q_OBJECT
public:
    enum VisualizzaFlag { VisualizzaModificaImpostazioni = 1, VisualizzaAggiorna = 2 };
    typedef int VisualizzaFlags;

    ZelDataWindow(ZelCartella *document, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZelDataWindow() override;

    ZelCartella *GetZelCartella() const { return m_cartella; }
    // Its document (when the window stands alone; in the main window's work
    // area the main window answers for it).
    QVector<ZelCartella *> CartelleMostrate() const override;
    // The window as an accounting window; null for every other kind. The
    // accounting window lives above this module, so it answers for itself.
    virtual IFinestraConta *asContaWindow() { return nullptr; }
    ZelAction *GetZelAction() const;
    QAction *GetWindowListAction() const { return m_windowListAction; }
    int GetWindowIndex() const { return m_windowIndex; }
    void SetWindowIndex(int index);

    TabDatiView *CurrentZelDataView() const;
    ZelUnitView *CurrentZelUnitView() const;
    ZelDataUnit *CurrentZelDataUnit() const;
    ZDTabDati *CurrentZelDataTable() const;
    bool RemoveZelDataUnit(ZDTabDati *table);
    bool IsCurrentPosition(int dataId, int row, int ncd) const;
    int GetCurrentStile();

    virtual QList<QMenu *> GetApplicationMenus() { return m_applicationMenus; }
    virtual QList<QMenu *> GetDataUnitMenus();
    virtual QList<QMenu *> GetExportMenu() { return m_exportMenus; }

    // The placement stored in the document: a maximised flag and the
    // enclosing sub-window's rectangle; true only when all five keys are
    // there.
    virtual bool SysKey_GetSysKeyPlacement(bool &maximized, QRect &rect);
    virtual void SysKey_SetSysKeyConValoriVariabili();
    virtual void SysKey_SetVaribiliConValoriSysKey() {}

    virtual bool UndoEnabled(QString &text);
    virtual bool RedoEnabled(QString &text);
    virtual void RecuperaInfo(InfoMessages &info);

public slots:
    TabDatiView *ShowZelDataUnit(ZDTabDati *table, int row = -1, int ncd = 0);
    TabDatiView *ShowZelDataUnit(ZelDataUnit *unit, int row = -1, int ncd = 0);
    TabDatiView *ShowZelDataUnit(int dataId, int row = -1, int ncd = 0);
    virtual void RifareVisualizzazione();
    virtual void retranslateUi();
    // The answer of a command that has no body yet: an information box.
    void notImplemented();

    // What the person is typing in any tab of the window (a cell's editor,
    // the edit bar), stored as Return would store it: every close of the
    // window (its own, the program's, the session's end) and every save
    // passes here first. True when nothing is being typed or it was
    // stored; false when the table refused it (the person was told why)
    // or a task holds the document: the window is then made current with
    // the text still in its editor, and must not close.
    bool StoreTypedText();
    // Whether an editor of the window holds a text other than its cell's,
    // a change that Save is to store even before the document knows it.
    bool HoldsTypedText() const;

    // Document commands.
    virtual bool SalvaFile();
    virtual bool SalvaFileConNome();
    // Joins a document file chosen by the user into this one.
    virtual void UnisciFile();
    // Edits a copy of the document's base data; OK applies it as one
    // undoable change and marks the document modified.
    virtual void ProprietaFileModifica();
    virtual void InviaFilePerMail();
    // Shows the document file in its folder; where no program can, says
    // where the folder is.
    virtual void ApriCartella();
    // Asks for the type of a new document (the types of ConvertiFile_Tipi)
    // and lets the application type fill it with this document's data; the
    // new document, with one reference for the caller, or null.
    virtual ZelCartella *ConvertiFile();
    // The types offered by ConvertiFile: here the document's own.
    virtual void ConvertiFile_Tipi(ListaContCampo &list) const;
    virtual ZelCartella *CreaCopiaFile() { return nullptr; }
    // Builds the document's file-information table and makes its tab
    // current (a tab it already has is reused, with the new rows).
    virtual void FileInfoVisualizza();
    virtual void AggiungiFunzioni() {}
    virtual void RicontrollaContabilita() {}
    // The opening balances from the previous year's file; the accounting
    // types that have one give it a body.
    virtual void AggiornaSaldiApertura() {}
    // The document's default style; no document type offers one to edit.
    virtual void StileDefaultModifica() {}
    virtual void EsportaFilePdf() {}
    // The exports of the document with a composition; the accounting
    // windows give them their bodies. False here.
    virtual bool EsportaFileExcel(const QString &name, VisualizzaFlags flags);
    virtual bool EsportaFileHtml(const QString &name, VisualizzaFlags flags);
    virtual bool EsportaFilePdf(const QString &name, VisualizzaFlags flags);
    virtual bool EsportaFileXml(const QString &name, VisualizzaFlags flags);
    virtual bool OpenHelp();
    // The rows linked to a cell (its column equal to the cell's value),
    // extracted from the current table tab into the extract tab, which gets
    // the focus with its cursor on the copy of the cell's row.
    virtual void SchedaVisualizza(int dataId, int row, int ncd, const QString &text);
    // The invoice link of a cell (a tab's DocInvoiceOpenRequested); the
    // accounting windows open the invoice's document, other windows nothing.
    virtual void DocInvoiceOpen(int dataId, int row, int ncd, const QString &text)
    {
        Q_UNUSED(dataId) Q_UNUSED(row) Q_UNUSED(ncd) Q_UNUSED(text)
    }

    // Table-tab commands.
    // Each runs the current tab's action of the same command, so that the
    // main window's buttons, the tab's menus and their shortcuts do one
    // thing under one enabled state.
    virtual void Undo() { tabCommand("actUndo"); }
    virtual void Redo() { tabCommand("actRedo"); }
    virtual void EditCut() { tabCommand("actEditCut"); }
    virtual void EditCopy() { tabCommand("actEditCopy"); }
    virtual void EditPaste() { tabCommand("actEditPaste"); }
    virtual void SelectAll() { tabCommand("actSelectAll"); }
    virtual void CampoRiprendiDaSopra() { tabCommand("actCampoRiprendiDaSopra"); }
    virtual void RigheAddOne() { tabCommand("actRigheAddOne"); }
    virtual void StileSetBold() { tabCommand("actStileSetBold"); }
    virtual void ListaCampiModifica() { tabCommand("actListaCampiModifica"); }
    virtual void TestoFind() { tabCommand("actTestoFind"); }
    virtual void TestoFindNext() { tabCommand("actTestoFindNext"); }
    virtual void TestoReplace() { tabCommand("actTestoReplace"); }
    // Page set-up, print and preview of the current tab's view; the PDF
    // is the tab's export of its rows.
    virtual void FormatoPaginaModifica();
    virtual void Stampa();
    virtual void StampaInPdf() { tabCommand("actRigheEsportaPdf"); }
    virtual void Anteprima();

    virtual void AggiornaActions();
    virtual void AggiornaViewActions() {}
    virtual void CurrentTabChanged();
    // Compositions. The export menus and the table tabs reach these slots
    // queued, after their menu has closed.
    // Runs a composition; flags 2, plus 1 when it asks for its settings
    // dialog first.
    virtual bool PreferitiVisualizza(const QString &id, const QString &name);
    // The export ids run their export; any other id is false here.
    virtual bool PreferitiVisualizza(const QString &id, const QString &name, VisualizzaFlags flags);
    // The manager of the list of the id, with the window's editor for it;
    // when left with Open, runs the composition then in use.
    virtual bool PreferitiGestisci(const QString &id);
    void setEditBarElements(ZelLineEdit *edit);
    void resetEditBarElements();

signals:
    void cartellaModified();
    void currentChanged();
    void currentUnitChanged();
    void captionChanged();

protected slots:
    void AggiornaWindowTitle();
    void AggiornaTabHeaders();
    void AggiornaEditBar();
    void AboutToActivate();
    void handleGotoTab(bool next);
    bool PreferitiAggiorna(const QString &id, const QString &name);
    bool PreferitiModifica(const QString &id, const QString &name);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    virtual void CreateActions();
    virtual void CreateMenues();
    // The click that activates the window does not also start editing the
    // cell under the mouse.
    void CheckActivation();
    // The editor of the compositions of an id, which the caller deletes;
    // null when the window has none.
    virtual IParametriEditor *PreferitiGetEditor(const QString &id);
    // A report composition in the print preview: loaded into the creator,
    // its dialog first when asked (false when cancelled), then marked in
    // use, previewed and the list saved.
    bool AnteprimaPreferito(IReportCreator &creator, IPreferiti &list, const QString &name, VisualizzaFlags flags);
    // Runs the preview of a creator modally; the tests record it instead.
    virtual void EseguiAnteprima(IReportCreator &creator, IPreferiti &list);
    // Shows the help topic; the tests record it instead.
    virtual void MostraAiuto(const QString &topic);
    // The help of the current tab when it has its own, otherwise topic.
    bool MostraAiutoConta(const QString &topic);
    // Opens the list box of "Add new functionality"; the tests replace it.
    // Returns the chosen key, empty on cancel.
    virtual QString ChiediFunzione(const QList<QPair<QString, QString>> &choices);
    // The file dialogs, replaced by tests.
    virtual QString AskSaveFileName(const QString &proposed, const QString &filter);
    virtual QString AskOpenFileName(const QString &folder, const QString &filter);
    // Runs the current tab's action of that name when it is enabled (true);
    // one disabled (not built yet, a long task, nothing to undo) does
    // nothing.
    bool tabCommand(const char *actionName);

    ZelCartella *m_cartella = nullptr;
    QList<QMenu *> m_applicationMenus;
    QList<QMenu *> m_exportMenus;
    QMenu *m_menuPdf = nullptr;
    QMenu *m_menuExport = nullptr;
    QAction *m_actExcel = nullptr;
    QAction *m_actHtml = nullptr;
    QAction *m_actXml = nullptr;
    IMenuPreferiti *m_menuPreferitiHtml = nullptr;
    IMenuPreferiti *m_menuPreferitiExcel = nullptr;
    IMenuPreferiti *m_menuPreferitiXml = nullptr;
    QAction *m_windowListAction = nullptr;
    ZelLineEdit *m_editBar = nullptr;
    int m_windowIndex = 0;
    QTimer m_titleTimer;
    QTimer m_currentTimer;
};
