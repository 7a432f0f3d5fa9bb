/*
 * Keeps the views of a table in step with its column definitions. Changes to the columns
 * themselves run first on the definitions and then on each view, while display changes go to views
 * chosen by number. Lookups go through indexOfVista, and ColonnaListGet adds fallbacks, so its
 * callers must compare numbers when they need an exact match. Several methods copy their argument
 * first, because it may refer to a list they are about to change.
 */
#include "base/data/tipovistelist.h"

#include "system/cstringtesto.h"
#include "system/xmlserialiser.h"

#include <QtXml/QDomDocument>

TipoVisteList::TipoVisteList(const TipoVisteList &other)
    : viste(other.viste)
    , defaultNrVista(other.defaultNrVista)
    , nrRigheAltTitCol(other.nrRigheAltTitCol)
    , definizioneColonne(other.definizioneColonne)
{
}

TipoVisteList &TipoVisteList::operator=(const TipoVisteList &other)
{
    if (this != &other) {
        viste = other.viste;
        defaultNrVista = other.defaultNrVista;
        nrRigheAltTitCol = other.nrRigheAltTitCol;
        definizioneColonne = other.definizioneColonne;
    }
    return *this;
}

int TipoVisteList::indexOfVista(qint32 nrVista) const
{
    // With duplicate numbers the first view wins.
    for (int i = 0; i < viste.size(); ++i) {
        if (viste.at(i).nrVista == nrVista)
            return i;
    }
    return -1;
}

bool TipoVisteList::SetDefaultNrVista(qint32 nrVista)
{
    if (!VistaExist(nrVista))
        return false;
    defaultNrVista = nrVista;
    return true;
}

qint32 TipoVisteList::GetNrVista(qint64 position) const
{
    // A position out of range gives 0, which ColonnaListGet in turn reads as the default view.
    return IsValidIndex(position) ? viste.at(int(position)).nrVista : 0;
}

qint32 TipoVisteList::GetNrVistaInSequenza(qint64 position, bool onlyVisible) const
{
    if (!onlyVisible)
        return GetNrVista(position);
    if (position < 0)
        return 0;
    qint64 n = 0;
    // Position counts visible views only: with views 1, 12 and 13 where 12 is hidden, position 1
    // gives 13.
    for (const ColonnaList &v : viste) {
        if (!v.visibile)
            continue;
        if (n == position)
            return v.nrVista;
        ++n;
    }
    return 0;
}

int TipoVisteList::GetCountListeVisibili() const
{
    int n = 0;
    for (const ColonnaList &v : viste) {
        if (v.visibile)
            ++n;
    }
    return n;
}

bool TipoVisteList::GetNomeVista(qint32 nrVista, QString &nome) const
{
    const int i = indexOfVista(nrVista);
    if (i < 0) {
        nome.clear();
        return false;
    }
    nome = viste.at(i).nomeVista;
    return true;
}

qint32 TipoVisteList::GetNuovoNrVista() const
{
    // The first free number is at most count() places above 1000.
    std::vector<bool> usati(size_t(viste.size()) + 1, false);
    for (const ColonnaList &v : viste) {
        const qint64 k = qint64(v.nrVista) - NrVistaUtentePrimo;
        // Numbers outside the window, such as the application's own 1 or 12, cannot be the first
        // free one and are passed over.
        if (k >= 0 && k < qint64(usati.size()))
            usati[size_t(k)] = true;
    }
    size_t k = 0;
    // The loop needs no bound: there is one slot more than there are views, so at least one stays
    // false. Views 1, 1000, 1001 and 1003 mark slots 0, 1 and 3 of five, and the result is 1002.
    while (usati[k])
        ++k;
    return NrVistaUtentePrimo + qint32(k);
}

bool TipoVisteList::NuovoNomeVistaValido(const QString &nome, qint32 nrVista) const
{
    if (nome.isEmpty())
        return false;
    // The view nrVista itself is left out of the comparison, so it can keep its present name.
    for (const ColonnaList &v : viste) {
        if (v.nrVista != nrVista && CStringTesto::compareString(v.nomeVista, nome, false) == 0)
            return false;
    }
    return true;
}

bool TipoVisteList::NuovoNomeVistaXmlValido(const QString &nomeXML, qint32 nrVista) const
{
    if (nomeXML.isEmpty())
        return false;
    for (const ColonnaList &v : viste) {
        if (v.nrVista != nrVista && CStringTesto::compareString(v.nomeVistaXML, nomeXML, false) == 0)
            return false;
    }
    return true;
}

ColonnaList TipoVisteList::ColonnaListGet(qint32 nrVista) const
{
    if (nrVista == 0)
        nrVista = defaultNrVista;
    const int i = indexOfVista(nrVista);
    if (i >= 0)
        return viste.at(i);
    if (!viste.isEmpty())
        return viste.first();
    return definizioneColonne;
}

void TipoVisteList::ColonnaListSet(const ColonnaList &vista)
{
    const ColonnaList copia = vista; // the argument may be one of our own views
    definizioneColonne = copia;
    const int i = indexOfVista(copia.nrVista);
    if (i >= 0)
        viste[i] = copia;
    else
        viste.append(copia);
}

void TipoVisteList::ColonnaListAppend(const ColonnaList &vista)
{
    // The argument may be one of our own views or the definitions, which the additions below
    // change while it is still being read.
    const ColonnaList copia = vista;
    definizioneColonne += copia;
    for (ColonnaList &v : viste)
        v += copia;
}

bool TipoVisteList::ColonneListCancella(qint32 nrVista)
{
    const int i = indexOfVista(nrVista);
    if (i >= 0)
        viste.removeAt(i);
    // The definitions are taken again from the first remaining view, even when no view had the
    // number. defaultNrVista is not touched; if it named the removed view, ColonnaListGet falls
    // back to the first one.
    definizioneColonne = viste.isEmpty() ? ColonnaList() : viste.first();
    return i >= 0;
}

void TipoVisteList::NcdColDelete(qint32 ncd)
{
    definizioneColonne.NcdColDelete(ncd);
    for (ColonnaList &v : viste)
        v.NcdColDelete(ncd);
}

void TipoVisteList::ColonnaInsertAfterNcd(const TipoColonna &colonna, qint32 ncd)
{
    definizioneColonne.ColonnaInsertAfterNcd(colonna, ncd);
    for (ColonnaList &v : viste)
        v.ColonnaInsertAfterNcd(colonna, ncd);
}

bool TipoVisteList::ColonnaReplace(const TipoColonna &colonna, bool keepVisibility)
{
    // Copied because the column may lie inside one of the lists being changed.
    const TipoColonna copia = colonna;
    // The caller's keepVisibility reaches the views only; the definitions are always replaced with
    // false.
    definizioneColonne.ColonnaReplace(copia, false);
    for (ColonnaList &v : viste)
        v.ColonnaReplace(copia, keepVisibility);
    return true;
}

void TipoVisteList::SetColonnaParametro(qint32 ncd, int code, const QString &testo)
{
    definizioneColonne.SetColonnaParametro(ncd, code, testo);
    for (ColonnaList &v : viste)
        v.SetColonnaParametro(ncd, code, testo);
}

void TipoVisteList::SetColonnaParametro(qint32 nrVista, qint32 ncd, int code, const QString &testo)
{
    // Names must stay the same in the definitions and all views, so they go through the overload
    // without a view number.
    if (code == TipoColonna::ColNomeCampo || code == TipoColonna::ColNomeCampoXML)
        return;
    if (nrVista == 0)
        nrVista = defaultNrVista;
    for (ColonnaList &v : viste) {
        if (v.nrVista == nrVista)
            v.SetColonnaParametro(ncd, code, testo);
    }
}

void TipoVisteList::SetColonnaIntestazione2(qint32 ncd, const QString &testo)
{
    SetColonnaParametro(ncd, TipoColonna::ColIntestazione2, testo);
}

bool TipoVisteList::VistaNcdSetVisibile(qint32 nrVista, qint32 ncd, bool visibile)
{
    const int i = indexOfVista(nrVista);
    // Unlike in ColonnaListGet, 0 is not turned into the default view here.
    if (i < 0)
        return false;
    return viste[i].NcdSetVisibile(ncd, visibile);
}

void TipoVisteList::NotifyDatiCampoChange(const ColonnaList &changed)
{
    // The argument may be our own definitions or a view, and NcdColDelete would then remove
    // columns from the list this loop walks.
    const ColonnaList copia = changed;
    for (const TipoColonna &c : copia.colonne) {
        if (c.cancellata) {
            NcdColDelete(c.nrCampoDati);
            continue;
        }
        definizioneColonne.ColonnaSetDatiCampo(c);
        for (ColonnaList &v : viste)
            v.ColonnaSetDatiCampo(c);
    }
}

void TipoVisteList::NotifyAttributiChange(const ColonnaList &vista, bool alsoVisibility)
{
    const ColonnaList copia = vista;
    // Only views with the number of the given one are changed; the definitions stay as they are.
    for (const TipoColonna &c : copia.colonne) {
        for (ColonnaList &v : viste) {
            if (v.nrVista == copia.nrVista)
                v.ColonnaSetValoriVisualizzazione(c, alsoVisibility);
        }
    }
}

void TipoVisteList::CopiaAttributiDaLista(const TipoVisteList &other)
{
    // A copy only when asked to copy from itself.
    TipoVisteList copia;
    if (&other == this)
        copia = other;
    const TipoVisteList &altra = &other == this ? copia : other;
    for (ColonnaList &v : viste) {
        const ColonnaList r = altra.ColonnaListGet(v.nrVista);
        // ColonnaListGet falls back to another view when the number is missing. If the other list
        // lacks view 12, it may return view 1, whose settings must not be copied into 12.
        if (r.nrVista != v.nrVista)
            continue;
        v.defStampa = r.defStampa;
        for (TipoColonna &c : v.colonne) {
            TipoColonna rc;
            // A column the other view lacks keeps its present settings.
            if (r.NcdGetColonna(c.nrCampoDati, rc))
                c.SetValoriVisualizzazione(rc, true);
        }
    }
}

QDomElement TipoVisteList::DiffToXml(const TipoVisteList *l) const
{
    if (!l)
        return QDomElement();

    QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("tipoVisteList"));
    QDomElement root = doc.documentElement();
    if (defaultNrVista != l->defaultNrVista)
        XmlSerialiser::liToXml(QStringLiteral("defaultNrVista"), defaultNrVista, root);
    for (const ColonnaList &v : viste) {
        // The number is not compared here: a view the reference lacks is set against the fallback
        // from ColonnaListGet, usually the reference's first view.
        const ColonnaList r = l->ColonnaListGet(v.nrVista);
        const QDomElement diff = v.DiffToXml(&r);
        // Views whose result has no child nodes are left out, so the root can come back empty.
        if (diff.hasChildNodes())
            XmlSerialiser::AppendCopy(root, diff);
    }
    return root;
}

void TipoVisteList::FromXml(const QDomNode &)
{
}
