// Drop-down menus of the compositions of one list, so that the user runs a
// report, an export or a view with one of them, or opens the manager of the
// list. A menu does not act itself: it emits the list id with the chosen
// name (PreferitoClicked) or with the manage entry (GestisciClicked).
//
// The menu is refilled every time it is about to show: "Default...", a
// separator, one entry per composition (its name, followed by "..." when
// choosing it opens its settings first), a separator and "Manage
// compositions...". Names are shown as they stand: an "&" in a name is not
// a mnemonic.
//
// MenuPreferiti lists an IPreferiti that the caller holds (and keeps alive
// while the menu exists); MenuPreferitiApp asks the document's application
// object for the stored list of its id at every filling.
#pragma once

#include <QList>
#include <QMenu>
#include <QPair>
#include <QString>

class IPreferiti;
class QSignalMapper;
class ZelAction;

class IMenuPreferiti : public QMenu
{
    Q_OBJECT
public:
    explicit IMenuPreferiti(QWidget *parent = nullptr);

    // Choosing a composition calls the receiver's PreferitiVisualizza (id,
    // name), the manage entry its PreferitiGestisci (id), both queued, so
    // that the receiver acts after the menu has closed. Null: nothing.
    virtual void Connect(QObject *receiver);
    virtual QString GetIdPreferiti() const = 0;
    // (name, entry text) of each composition, in the list's order.
    virtual QList<QPair<QString, QString>> GetNomiPreferiti() const = 0;

public slots:
    virtual void Gestisci();
    virtual void Seleziona(const QString &name);
    virtual void RiempiMenu();

signals:
    void PreferitoClicked(const QString &idPreferiti, const QString &nomePreferito);
    void GestisciClicked(const QString &idPreferiti);

protected:
    // The pairs of a list: the entry text ends in "..." when the
    // composition opens its settings first.
    static QList<QPair<QString, QString>> nomiDi(const IPreferiti &list);

private:
    QSignalMapper *m_mapper = nullptr;
};

class MenuPreferiti : public IMenuPreferiti
{
    Q_OBJECT
public:
    explicit MenuPreferiti(QWidget *parent = nullptr);
    MenuPreferiti(const IPreferiti *list, QWidget *parent = nullptr);

    void SetPreferiti(const IPreferiti *list) { m_preferiti = list; }
    QString GetIdPreferiti() const override;
    QList<QPair<QString, QString>> GetNomiPreferiti() const override;

private:
    const IPreferiti *m_preferiti = nullptr;
};

class MenuPreferitiApp : public IMenuPreferiti
{
    Q_OBJECT
public:
    explicit MenuPreferitiApp(QWidget *parent = nullptr);
    MenuPreferitiApp(ZelAction *action, const QString &id, QWidget *parent = nullptr);

    void SetPreferiti(ZelAction *action, const QString &id);
    ZelAction *GetZelAction() const { return m_action; }
    QString GetIdPreferiti() const override { return m_id; }
    QList<QPair<QString, QString>> GetNomiPreferiti() const override;

private:
    ZelAction *m_action = nullptr;
    QString m_id;
};
