// The owner of one parameter record that knows the settings dialog of that
// record: export and report editors, report creators (IReportCreator,
// base/reportstyle/ireportcreator.h). Through it the
// compositions of a list move in and out of the record (SetParametri loads
// a composition into the record, GetParametri stores the record as one), a
// composition's settings dialog is opened (ModificaPreferito) and the
// manager of the list is run (GestisciParametri).
//
// The defaults work on the record that paramDlgXml returns; an editor
// without a record answers false and changes nothing. The manager dialog
// is a window, so this layer reaches it through a hook that the user
// interface installs at start-up (SetGestore); without it there is no
// manager and GestisciParametri answers false.
//
// Editors are made by the code that needs them and deleted by it, through
// this interface.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class IPreferiti;
class ParametriDlgXML;
class QWidget;
class ZDTabDati;

class IParametriEditor
{
public:
    // Runs the manager of the list with this editor; true when the user
    // left it with Open.
    using Gestore = bool (*)(IPreferiti &list, IParametriEditor &editor, QWidget *parent);

    IParametriEditor() = default;
    virtual ~IParametriEditor() = default;

    // The record back to its defaults, under the translated name "Default".
    virtual void ClearParametri();
    virtual bool GestisciParametri(IPreferiti &list, QWidget *parent);
    // Stores the record under the name, creating the composition.
    virtual bool GetParametri(IPreferiti &list, const QString &name);
    // The settings dialog on the editor's own record; true when accepted.
    virtual bool ModificaParametri(QWidget *parent);
    // The settings dialog of the composition of that name; on acceptance the
    // composition is stored under the name left on the composition page
    // (the old one deleted when it differs), that name is written back and
    // the answer is true. False, nothing changed, on cancel.
    virtual bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent);
    // Loads the composition of exactly that name into the record and
    // remembers the name; false, nothing changed, when there is none.
    virtual bool SetParametri(const IPreferiti &list, const QString &name);
    virtual void SetParametriDescription(const QString &text);
    // The editor's record, which it owns; null for an editor without one.
    virtual ParametriDlgXML *paramDlgXml() { return nullptr; }

    // The composition whose values the record holds.
    QString GetNomePreferito() const { return m_nomePreferito; }

    static void SetGestore(Gestore gestore);
    static Gestore GetGestore();

protected:
    QString m_nomePreferito;
};

// An editor that builds a computed table of the document from its record.
class ITabDatiCreator : public IParametriEditor
{
public:
    // The table built (it belongs to the document), or null.
    virtual ZDTabDati *CreaTabDati() = 0;
    virtual QString TitoloTabDati() { return QString(); }
};
