/*
 * Builds the menu of a list's compositions afresh at each aboutToShow and turns a choice into a
 * signal. Every composition entry is tied to its name in one signal mapper, whose mappedString
 * runs Seleziona; that adds the list id and emits PreferitoClicked. The derived classes supply the
 * id and the pairs of name and text, both through nomiDi for the pairs, and differ in where the
 * list comes from.
 */
#include "ui/compositions/menupreferiti.h"

#include "base/document/ipreferiti.h"
#include "base/document/parametridlg.h"
#include "base/document/zelaction.h"
#include "base/messages/apptext.h"

#include <QSignalMapper>

namespace {

// A menu text shows "&" as a mnemonic mark unless it is doubled.
QString testoMenu(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

IMenuPreferiti::IMenuPreferiti(QWidget *parent)
    : QMenu(parent)
{
    m_mapper = new QSignalMapper(this);
    connect(m_mapper, &QSignalMapper::mappedString, this, &IMenuPreferiti::Seleziona);
    connect(this, &QMenu::aboutToShow, this, &IMenuPreferiti::RiempiMenu);
}

// The text-based connect lets the receiver be any QObject that declares the two slots; their
// signatures are matched at run time, not by the compiler. Each call adds connections, so
// connecting one receiver twice runs its slots twice per choice.
void IMenuPreferiti::Connect(QObject *receiver)
{
    if (!receiver)
        return;
    connect(this, SIGNAL(PreferitoClicked(QString, QString)), receiver, SLOT(PreferitiVisualizza(QString, QString)),
            Qt::QueuedConnection);
    connect(this, SIGNAL(GestisciClicked(QString)), receiver, SLOT(PreferitiGestisci(QString)), Qt::QueuedConnection);
}

void IMenuPreferiti::Gestisci()
{
    emit GestisciClicked(GetIdPreferiti());
}

void IMenuPreferiti::Seleziona(const QString &name)
{
    emit PreferitoClicked(GetIdPreferiti(), name);
}

void IMenuPreferiti::RiempiMenu()
{
    // clear() deletes the actions this menu owns, and the mapper drops the mapping of a destroyed
    // action, so refilling leaves no stale entries behind.
    clear();
    QAction *byDefault = addAction(AppText(AppText::PREFERITI_DEFAULT).translate() + QStringLiteral("..."));
    connect(byDefault, SIGNAL(triggered()), m_mapper, SLOT(map()));
    m_mapper->setMapping(byDefault, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT));
    addSeparator();
    const QList<QPair<QString, QString>> names = GetNomiPreferiti();
    for (const QPair<QString, QString> &pair : names) {
        // The default composition already has its fixed entry at the top; without this test a list
        // that stores it would show it twice.
        if (pair.first == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
            continue;
        // Only the shown text is escaped. A composition "R&D" appears through "R&&D", but the
        // mapping keeps pair.first, so Seleziona receives "R&D" and the list can find it.
        QAction *entry = addAction(testoMenu(pair.second));
        connect(entry, SIGNAL(triggered()), m_mapper, SLOT(map()));
        m_mapper->setMapping(entry, pair.first);
    }
    addSeparator();
    addAction(AppText(AppText::PREFERITI_GESTISCI).translate(), this, &IMenuPreferiti::Gestisci);
}

QList<QPair<QString, QString>> IMenuPreferiti::nomiDi(const IPreferiti &list)
{
    QList<QPair<QString, QString>> pairs;
    for (const QString &name : list.GetNomiPreferiti()) {
        // A new record for each name keeps the flag of one composition from carrying over to the
        // next. With the flag set, "Budget" gives the pair ("Budget", "Budget...").
        ParametriDlgXML record;
        list.GetParametriPreferito(name, record);
        pairs.append(qMakePair(name, record.apriDialogoImpostazioni ? name + QStringLiteral("...") : name));
    }
    return pairs;
}

MenuPreferiti::MenuPreferiti(QWidget *parent)
    : IMenuPreferiti(parent)
{
}

MenuPreferiti::MenuPreferiti(const IPreferiti *list, QWidget *parent)
    : IMenuPreferiti(parent)
    , m_preferiti(list)
{
}

QString MenuPreferiti::GetIdPreferiti() const
{
    return m_preferiti ? m_preferiti->Id() : QString();
}

QList<QPair<QString, QString>> MenuPreferiti::GetNomiPreferiti() const
{
    // Without a list the menu still opens, with just the default and manage entries, and the
    // signals carry an empty id.
    return m_preferiti ? nomiDi(*m_preferiti) : QList<QPair<QString, QString>>();
}

MenuPreferitiApp::MenuPreferitiApp(QWidget *parent)
    : IMenuPreferiti(parent)
{
}

MenuPreferitiApp::MenuPreferitiApp(ZelAction *action, const QString &id, QWidget *parent)
    : IMenuPreferiti(parent)
    , m_action(action)
    , m_id(id)
{
}

void MenuPreferitiApp::SetPreferiti(ZelAction *action, const QString &id)
{
    m_action = action;
    m_id = id;
}

QList<QPair<QString, QString>> MenuPreferitiApp::GetNomiPreferiti() const
{
    if (!m_action)
        return QList<QPair<QString, QString>>();
    return nomiDi(m_action->PreferitiGetParam(m_id));
}
