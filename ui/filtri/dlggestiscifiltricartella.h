// "Manage JavaScripts": the scripts attached to one document. The user adds
// script files, removes them (the files stay), enables or disables them with
// the check boxes, reveals a script's file and runs a script at once
// (Execute or a double-click). While open the dialog watches the script
// files and reloads the list when one changes on disk (after the run, when a
// script started here is running), writing the list into the document at
// that moment. Otherwise the list reaches the document only through OK.
#pragma once

#include "ui/dialogs/dlgbase.h"

#include <memory>

class CartFilterLibrary;
class IFilter;
class QFileSystemWatcher;
class QListWidgetItem;
class Ui_DlgGestisciFiltriCartella;
class ZelDataWindow;

class DlgGestisciFiltriCartella : public DlgBase
{
    Q_OBJECT
public:
    DlgGestisciFiltriCartella(ZelDataWindow *window, QWidget *parent = nullptr);
    ~DlgGestisciFiltriCartella() override;

    CartFilterLibrary *Libreria() const { return m_library.get(); }
    QFileSystemWatcher *Watcher() const { return m_watcher; }

public slots:
    void EseguiFiltro();
    void DebugFiltro() {}
    void ModificaFiltro();
    void AggiungiFiltro();
    void RimuoviFiltro();
    void FiltroCheckBoxChanged(QListWidgetItem *item);
    void FiltroDoubleClicked(QListWidgetItem *item);
    void FileChanged(const QString &path);
    virtual void AggiornaDatiDialog();
    bool LeggiDatiDialog();

protected:
    // The file to attach; empty when cancelled. Tests answer it.
    virtual QString ChiediFile();
    // Reveals the script's file. Tests answer it.
    virtual void ApriFile(const QString &path);
    // Runs a script on the window. Tests replace it.
    virtual bool EseguiScript(IFilter *filter);

private:
    void aggiungiVoce(IFilter *filter);
    void rendiCorrente(const QString &path);
    QString pathCorrente() const;

    std::unique_ptr<Ui_DlgGestisciFiltriCartella> ui;
    int m_task = 0;
    QString m_folder;
    std::unique_ptr<CartFilterLibrary> m_library;
    ZelDataWindow *m_window = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    bool m_running = false;
    bool m_changePending = false;
};
