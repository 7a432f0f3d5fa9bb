#pragma once
// The views of one table together with the table's column definitions (the
// list of every column the rows can hold, against which cell values are
// checked). Changes to a column's definition (names, value type) are applied
// to the definitions and to every view at once; changes to its display
// settings to one view or to all views, as the caller asks.
//
// View numbers: the application types number their own views (1, 12, 13,
// ...); a view the user adds gets the first free number from 1000 upward.
// View number 0 in a request means the default view.

#include "base/data/colonnalist.h"
#include "system/contcampo.h"

#include <QtCore/QVector>
#include <QtXml/QDomElement>

class TipoVisteList
{
public:
    static constexpr qint32 NrVistaUtentePrimo = 1000;

    TipoVisteList() = default;
    // Copies start without attributes; assignment keeps the target's
    // attributes (only the document file reads them).
    TipoVisteList(const TipoVisteList &other);
    TipoVisteList &operator=(const TipoVisteList &other);

    int count() const { return viste.size(); }
    const ColonnaList &at(int position) const { return viste.at(position); }
    const ColonnaList &GetDefinizioneColonne() const { return definizioneColonne; }

    bool IsValidIndex(qint64 position) const { return position >= 0 && position < viste.size(); }
    void SetNrRigheAltTitCol(qint32 n) { nrRigheAltTitCol = n; }
    qint32 GetNrRigheAltTitCol() const { return nrRigheAltTitCol; }
    qint32 GetDefaultNrVista() const { return defaultNrVista; }

    bool VistaExist(qint32 nrVista) const { return indexOfVista(nrVista) >= 0; }
    bool SetDefaultNrVista(qint32 nrVista);
    qint32 GetNrVista(qint64 position) const;
    qint32 GetNrVistaInSequenza(qint64 position, bool onlyVisible) const;
    int GetCountListeVisibili() const;
    bool GetNomeVista(qint32 nrVista, QString &nome) const;
    qint32 GetNuovoNrVista() const;
    bool NuovoNomeVistaValido(const QString &nome, qint32 nrVista) const;
    bool NuovoNomeVistaXmlValido(const QString &nomeXML, qint32 nrVista) const;

    // A copy of the view (0: the default view); the first view when none
    // has the number; the column definitions when there are no views.
    ColonnaList ColonnaListGet(qint32 nrVista) const;
    // The definitions become a copy of the view, which replaces the view
    // with its number or is appended.
    void ColonnaListSet(const ColonnaList &vista);
    void ColonnaListAppend(const ColonnaList &vista);
    bool ColonneListCancella(qint32 nrVista);

    void NcdColDelete(qint32 ncd);
    void ColonnaInsertAfterNcd(const TipoColonna &colonna, qint32 ncd);
    bool ColonnaReplace(const TipoColonna &colonna, bool keepVisibility);
    void SetColonnaParametro(qint32 ncd, int code, const QString &testo);
    // On the views with that number only; names (codes 4 and 5) are ignored.
    void SetColonnaParametro(qint32 nrVista, qint32 ncd, int code, const QString &testo);
    void SetColonnaIntestazione2(qint32 ncd, const QString &testo);
    bool VistaNcdSetVisibile(qint32 nrVista, qint32 ncd, bool visibile);
    // Applies changed column definitions: a column with the deleted mark is
    // removed everywhere; any other updates names and value type of the
    // existing columns and is appended, hidden, where it is missing.
    void NotifyDatiCampoChange(const ColonnaList &changed);
    void NotifyAttributiChange(const ColonnaList &vista, bool alsoVisibility);
    void CopiaAttributiDaLista(const TipoVisteList &other);

    // The views that differ from the reference list, as an element
    // "tipoVisteList"; a null element without a reference.
    // The element outlives the document it was made in: append or import
    // it where it belongs, never ask it for its owner document.
    QDomElement DiffToXml(const TipoVisteList *reference) const;
    // Differences are written, never read back.
    void FromXml(const QDomNode &node);

    // Members, in the order the program has always kept them.
    QVector<ColonnaList> viste;
    qint32 defaultNrVista = 0;
    qint32 nrRigheAltTitCol = 1;
    ColonnaList definizioneColonne;
    ContCampo attributi;

private:
    int indexOfVista(qint32 nrVista) const;
};
