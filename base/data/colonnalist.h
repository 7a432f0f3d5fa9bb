#pragma once
// A view of a table: an ordered list of columns with a number, a name, an
// XML name and a print layout. The user switches between views, hides,
// moves and resizes columns per view, and prints a view. Column numbers are
// unique within a view: the insert operations refuse duplicates and numbers
// of 0 or below (operator+= and appending with ColonnaSetValoriVisualizzazione
// do not check). Operations on a missing column return false (or 0, or the
// placeholder column) and change nothing; none posts a message.
//
// A list without a number (0) also serves as the column definitions of a
// table (see TipoVisteList).

#include "base/data/defstrutabstampa.h"
#include "base/data/tipocolonna.h"

#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtXml/QDomElement>

class CArrotonda;
class TipoNomeCampoCrea;

class ColonnaList
{
public:
    // Keys of GetColonnaListSorted.
    enum SortKey : int {
        SortIntestazione1 = 1,
        SortIntestazione2 = 2,
        SortNomeCampo = 4,
        SortNomeCampoXML = 5,
        SortNcd = 10
    };

    // The first and last column numbers given to columns the user adds.
    static constexpr qint32 NcdUtentePrimo = 4096;
    static constexpr qint32 NcdUtenteUltimo = 8191;

    ColonnaList() = default;
    // A system view named after a name record: XML name from the record,
    // name (and the left page header) from the record's header.
    explicit ColonnaList(const TipoNomeCampoCrea &nomi);

    // --- names
    QString GetNomeVista() const { return nomeVista; }
    QString GetNomeVistaXML() const { return nomeVistaXML; }
    void SetNomeVista(const TipoNomeCampoCrea &nomi, bool alsoTitle);
    void SetNomeVista(const QString &nome, bool alsoTitle);
    void SetNomeVistaXML(const QString &nome);

    // Appends copies of all the other view's columns, unchecked.
    ColonnaList &operator+=(const ColonnaList &other);

    // --- lookups (positions count from 0 in display order)
    int count() const { return colonne.size(); }
    const TipoColonna &at(int position) const { return colonne.at(position); }
    const QVector<TipoColonna> &Colonne() const { return colonne; }

    bool IsValidIndex(qint64 position) const { return position >= 0 && position < colonne.size(); }
    bool NcdColExist(qint32 ncd) const { return indexOfNcd(ncd) >= 0; }
    bool NcdGetNCol(qint32 ncd, int &position) const;
    bool NColGetNcd(int position, qint32 &ncd) const;
    bool NcdGetColonna(qint32 ncd, TipoColonna &colonna) const;
    // The column of field ncd in the list, without copying it; null when
    // none. Valid until the list changes.
    const TipoColonna *NcdFindColonna(qint32 ncd) const
    {
        const int i = indexOfNcd(ncd);
        return i < 0 ? nullptr : &colonne.at(i);
    }
    bool NColGetColonna(int position, TipoColonna &colonna) const;
    TipoColonna NcdReturnColonna(qint32 ncd) const;
    TipoColonna NColReturnColonna(int position) const;
    bool NcdGetDefCampo(qint32 ncd, TipoDefCampo &defCampo) const;
    bool NColGetDefCampo(int position, TipoDefCampo &defCampo) const;
    bool NcdGetCArrotonda(qint32 ncd, CArrotonda &arrotonda) const;
    bool NColIsColProtetta(int position) const;
    bool NomeCampoGetNcd(const QString &nome, qint32 &ncd, bool caseSensitive) const;
    bool NomeCampoXMLGetNcd(const QString &nomeXML, qint32 &ncd, bool caseSensitive) const;
    // The first number from 4096 to 8191 that no column uses; 0 when all are.
    qint32 GetNuovoNcd() const;
    // False for an empty name or one used (ignoring case) by another column.
    bool NomeNuovoCampoValido(const QString &nome, qint32 ncd) const;
    bool NomeNuovoCampoXMLValido(const QString &nomeXML, qint32 ncd) const;
    qint32 GetLargUnitTotaleColonne() const;
    // A copy whose columns (without the one at position 0) come in
    // descending natural order of the key's text; unchanged copy for an
    // unknown key. Transaction-lock digests are computed over the columns
    // in this order (key 10), so the order is fixed.
    ColonnaList GetColonnaListSorted(int key) const;

    // The columns and print layout that differ from the reference view,
    // as an element "colonnaList" with the attribute "nrVista"; a null
    // element without a reference.
    // The element outlives the document it was made in: append or import
    // it where it belongs, never ask it for its owner document.
    QDomElement DiffToXml(const ColonnaList *reference) const;
    // Differences are written, never read back.
    void FromXml(const QDomNode &node);

    // --- changes
    bool ColonnaInsertAt(const TipoColonna &colonna, int position);
    bool ColonnaInsertAfterNcd(const TipoColonna &colonna, qint32 ncd);
    bool NcdPosizionaInNCol(qint32 ncd, int position);
    bool Swap(int a, int b);
    bool NcdColDelete(qint32 ncd);
    bool NColColDelete(int position);
    void TogliColonneNonVisibili();
    void TogliColonneNonStampabili();
    void SetAllColonneNonVisibili();
    bool NcdSetVisibile(qint32 ncd, bool visibile);
    bool CampoDatiCambiaNcd(qint32 vecchio, qint32 nuovo);
    bool ColonnaReplace(const TipoColonna &colonna, bool keepVisibility);
    bool ColonnaSetDatiCampo(const TipoColonna &colonna);
    bool ColonnaSetValoriVisualizzazione(const TipoColonna &colonna, bool alsoVisibility);
    void SetColonnaParametro(qint32 ncd, int code, const QString &testo);
    // Header 1, header 2, format and unit width from the columns of the
    // other view with the same numbers.
    void CopiaAttributiDa(const ColonnaList &other);
    void SetLargPxColonne(double pixelPerUnit);
    void SetLargPercenutaleColonne();
    // Temporary working columns 203..206 only.
    bool NcdTempCreaInsert(qint32 ncd, const TipoDefCampo &defCampo);

    // Members, in the order the program has always kept them.
    QVector<TipoColonna> colonne;
    QString nomeVista;
    QString nomeVistaXML;
    qint32 nrVista = 0;
    DefStruTabStampa defStampa;
    bool vistaSistema = false;
    bool visibile = true;

private:
    int indexOfNcd(qint32 ncd) const;
};
