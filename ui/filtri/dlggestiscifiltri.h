// "Manage filters": the program-wide script filters of one task (those of
// the installed, system-wide and user's filter folders). The user enables
// and disables them with the check boxes or the buttons, reveals a
// filter's file, deletes a user's filter, imports a filter file into the
// user's folder and downloads the published filters (or aborts the
// download). Every change is stored at once; the dialog has no OK.
//
// Downloaded filters are never enabled here: the user checks the ones he
// wants. The updater takes its items from the portal only and overwrites
// no file of the user's folder without asking, and this dialog answers no.
#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QPointer>

#include <memory>

class AddOnsUpdater;
class IFilter;
class QListWidgetItem;
class Ui_DlgGestisciFiltri;

class DlgGestisciFiltri : public DlgBase
{
    Q_OBJECT
public:
    // Task 0 lists the filters of every task.
    DlgGestisciFiltri(int task, QWidget *parent = nullptr);
    explicit DlgGestisciFiltri(QWidget *parent = nullptr);
    ~DlgGestisciFiltri() override;

    AddOnsUpdater *Updater() const { return m_updater; }
    // The folder of the document the dialog was opened for; Import...
    // starts there when the import folder is not there.
    void SetCartellaDocumento(const QString &folder) { m_cartellaDocumento = folder; }

    // The enabled program-wide filters of a task, for the import dialog's
    // list.
    static QList<std::shared_ptr<IFilter>> FiltriAbilitati(int task);

public slots:
    void AbilitaFiltro();
    void DisabilitaFiltro();
    void ModificaFiltro();
    void EliminaFiltro();
    void ImportaFiltro();
    void AggiornaFiltri();
    void FiltriAggiornati();
    void FiltroChanged(QListWidgetItem *item);
    virtual void AggiornaDatiDialog();
    virtual QString GetDlgTitle() const;
    bool LeggiDatiDialog() { return true; }

protected:
    // The file to import; empty when cancelled. Tests answer it.
    virtual QString ChiediFile();
    // Reveals the filter's file. Tests answer it.
    virtual void ApriFile(const QString &path);
    // An information or a critical box with OK over the dialog. Tests read
    // it.
    virtual void Avvisa(bool critical, const QString &text);

private:
    void setUpdateRunning(bool running);
    QString idCorrente() const;
    // The current item when it is selected; null when none is.
    QListWidgetItem *filtroScelto() const;
    void aggiornaComandi();

    std::unique_ptr<Ui_DlgGestisciFiltri> ui;
    AddOnsUpdater *m_updater = nullptr;
    int m_task = 0;
    QString m_importFolder;
    QString m_cartellaDocumento;
};
