// Menus of filters: a menu that rebuilds itself every time it is about to
// open and runs the filter chosen from it. MenuFiltriCartella is the
// "JavaScripts" menu of the main window (the enabled scripts of the current
// document, "Execute JavaScript..." for any script file, "Manage
// JavaScripts..." for the document's list); MenuFiltriResource lists the
// scripts of one resource folder. MenuFiltriDatev is such a menu over the
// folder DATEV_QRC_PREFIX: the program compiles no script into it, so the
// menu is empty unless a script package is registered under that folder,
// and no window offers it.
//
// The menus keep no filters: every opening and every choice builds a fresh
// library and deletes it, so a script edited on disk is read anew.
#pragma once

#include "ui/docwindow/zeldatawindow.h"

#include <QMenu>
#include <QPointer>
#include <QString>

class QSignalMapper;
class ZelDataWindow;

class IMenuFiltri : public QMenu
{
    Q_OBJECT
public:
    explicit IMenuFiltri(QWidget *parent = nullptr);
    IMenuFiltri(const QString &title, QWidget *parent = nullptr);

public slots:
    bool IsEmpty();

protected slots:
    virtual void AggiornaMenu() = 0;
    virtual void OnFiltroClicked(const QString &idFiltro) = 0;

protected:
    // An action with the text whose trigger passes the key to
    // OnFiltroClicked.
    QAction *AggiungiFiltro(const QString &key, const QString &text);

private:
    void connetti();

    QSignalMapper *m_mapper = nullptr;
};

class MenuFiltriCartella : public IMenuFiltri
{
    Q_OBJECT
public:
    explicit MenuFiltriCartella(QWidget *parent = nullptr);
    MenuFiltriCartella(const QString &title, QWidget *parent = nullptr);

    // The window whose document the menu serves; null: none.
    void SetZelDataWindow(ZelDataWindow *window);
    ZelDataWindow *GetZelDataWindow() const { return m_window; }

    // Builds the entries now (the menu does it itself before it opens).
    void Aggiorna() { AggiornaMenu(); }

public slots:
    void EseguiFiltro();
    void GestisciFiltri();

protected slots:
    void AggiornaMenu() override;
    void OnFiltroClicked(const QString &idFiltro) override;

protected:
    // The script file to run once; empty when cancelled. Tests answer it.
    virtual QString ChiediScript(const QString &start);
    // The document-scripts dialog, modal. Tests answer it.
    virtual void EseguiGestione();

private:
    QPointer<ZelDataWindow> m_window;
};

class MenuFiltriResource : public IMenuFiltri
{
    Q_OBJECT
public:
    MenuFiltriResource(const QString &title, const QString &resourceFolder, ZelDataWindow *window,
                       QWidget *parent = nullptr);
    MenuFiltriResource(const QString &resourceFolder, ZelDataWindow *window, QWidget *parent = nullptr);

protected slots:
    void AggiornaMenu() override;
    void OnFiltroClicked(const QString &idFiltro) override;

private:
    QString m_resourceFolder;
    QPointer<ZelDataWindow> m_window;
};

class MenuFiltriDatev : public MenuFiltriResource
{
    Q_OBJECT
public:
    // The resource folder the menu lists; empty unless a package of DATEV
    // export scripts is registered there (none is compiled in).
    static const char DATEV_QRC_PREFIX[];

    explicit MenuFiltriDatev(ZelDataWindow *window, QWidget *parent = nullptr);
};
