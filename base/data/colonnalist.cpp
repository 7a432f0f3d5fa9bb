/*
 * Finds, edits and compares the columns of a view, all on the one vector colonne, whose order is
 * the display order. Lookups by number scan it from the front through indexOfNcd and keep no index
 * beside it, so a change needs no follow-up, and the first column wins where operator+= has let
 * duplicates in. Failed lookups leave the caller's variable alone, except the name searches, which
 * set 0, and the rounding lookup, which sets 0 decimals. DiffToXml pairs columns with those of a
 * reference by number, not by position.
 */
#include "base/data/colonnalist.h"

#include "system/cdecimal.h"
#include "system/cstringconversione.h"
#include "system/cstringtesto.h"
#include "system/xmlserialiser.h"

#include <QtCore/QHash>
#include <QtXml/QDomDocument>

#include <algorithm>
#include <vector>

ColonnaList::ColonnaList(const TipoNomeCampoCrea &nomi)
    : vistaSistema(true)
{
    SetNomeVista(nomi, true);
}

void ColonnaList::SetNomeVista(const TipoNomeCampoCrea &nomi, bool alsoTitle)
{
    nomeVistaXML = nomi.nomeXml;
    nomeVista = nomi.header;
    if (alsoTitle)
        defStampa.intestTab1 = nomeVista;
}

void ColonnaList::SetNomeVista(const QString &nome, bool alsoTitle)
{
    nomeVista = nome;
    SetNomeVistaXML(nome);
    if (alsoTitle)
        defStampa.intestTab1 = nome;
}

void ColonnaList::SetNomeVistaXML(const QString &nome)
{
    nomeVistaXML = CStringConversione::ConvertiPerNomeCampo(nome, false);
}

ColonnaList &ColonnaList::operator+=(const ColonnaList &other)
{
    if (&other == this) {
        // Appending a vector to itself would read from storage that the append may be replacing.
        // The copy keeps the old columns alive, so a view of 3 columns ends with 6.
        const QVector<TipoColonna> copia = colonne;
        colonne += copia;
    } else {
        colonne += other.colonne;
    }
    return *this;
}

int ColonnaList::indexOfNcd(qint32 ncd) const
{
    for (int i = 0; i < colonne.size(); ++i) {
        if (colonne.at(i).nrCampoDati == ncd)
            return i;
    }
    return -1;
}

bool ColonnaList::NcdGetNCol(qint32 ncd, int &position) const
{
    const int i = indexOfNcd(ncd);
    if (i < 0)
        return false;
    position = i;
    return true;
}

bool ColonnaList::NColGetNcd(int position, qint32 &ncd) const
{
    if (!IsValidIndex(position))
        return false;
    ncd = colonne.at(position).nrCampoDati;
    return true;
}

bool ColonnaList::NcdGetColonna(qint32 ncd, TipoColonna &colonna) const
{
    const int i = indexOfNcd(ncd);
    if (i < 0)
        return false;
    colonna = colonne.at(i);
    return true;
}

bool ColonnaList::NColGetColonna(int position, TipoColonna &colonna) const
{
    if (!IsValidIndex(position))
        return false;
    colonna = colonne.at(position);
    return true;
}

TipoColonna ColonnaList::NcdReturnColonna(qint32 ncd) const
{
    const int i = indexOfNcd(ncd);
    return i < 0 ? TipoColonna(true) : colonne.at(i);
}

TipoColonna ColonnaList::NColReturnColonna(int position) const
{
    return IsValidIndex(position) ? colonne.at(position) : TipoColonna(true);
}

bool ColonnaList::NcdGetDefCampo(qint32 ncd, TipoDefCampo &defCampo) const
{
    const int i = indexOfNcd(ncd);
    if (i < 0)
        return false;
    defCampo = colonne.at(i).defCampo;
    return true;
}

bool ColonnaList::NColGetDefCampo(int position, TipoDefCampo &defCampo) const
{
    if (!IsValidIndex(position))
        return false;
    defCampo = colonne.at(position).defCampo;
    return true;
}

bool ColonnaList::NcdGetCArrotonda(qint32 ncd, CArrotonda &arrotonda) const
{
    const int i = indexOfNcd(ncd);
    if (i < 0) {
        arrotonda.SetDecimals(0);
        return false;
    }
    arrotonda = colonne.at(i).defCampo.arrotonda;
    return true;
}

bool ColonnaList::NColIsColProtetta(int position) const
{
    return IsValidIndex(position) && colonne.at(position).IsProtetta();
}

bool ColonnaList::NomeCampoGetNcd(const QString &nome, qint32 &ncd, bool caseSensitive) const
{
    ncd = 0;
    for (const TipoColonna &c : colonne) {
        if (CStringTesto::compareString(c.nomeCampo, nome, caseSensitive) == 0) {
            ncd = c.nrCampoDati;
            return true;
        }
    }
    return false;
}

bool ColonnaList::NomeCampoXMLGetNcd(const QString &nomeXML, qint32 &ncd, bool caseSensitive) const
{
    ncd = 0;
    for (const TipoColonna &c : colonne) {
        if (CStringTesto::compareString(c.nomeCampoXML, nomeXML, caseSensitive) == 0) {
            ncd = c.nrCampoDati;
            return true;
        }
    }
    return false;
}

// Marks the taken numbers in a table of 4096 flags and returns the lowest free one: with 4096,
// 4097 and 4099 in use, flags 0, 1 and 3 are set and the result is 4098. The number is not
// reserved: until a column with it is inserted, a second call returns the same one.
qint32 ColonnaList::GetNuovoNcd() const
{
    std::vector<bool> usati(NcdUtenteUltimo - NcdUtentePrimo + 1, false);
    for (const TipoColonna &c : colonne) {
        if (c.nrCampoDati >= NcdUtentePrimo && c.nrCampoDati <= NcdUtenteUltimo)
            usati[size_t(c.nrCampoDati - NcdUtentePrimo)] = true;
    }
    for (size_t i = 0; i < usati.size(); ++i) {
        if (!usati[i])
            return NcdUtentePrimo + qint32(i);
    }
    return 0;
}

bool ColonnaList::NomeNuovoCampoValido(const QString &nome, qint32 ncd) const
{
    if (nome.isEmpty())
        return false;
    for (const TipoColonna &c : colonne) {
        // A column with number ncd itself is skipped, so that renaming a column to its own name,
        // or changing only its case, is accepted.
        if (c.nrCampoDati != ncd && CStringTesto::compareString(c.nomeCampo, nome, false) == 0)
            return false;
    }
    return true;
}

bool ColonnaList::NomeNuovoCampoXMLValido(const QString &nomeXML, qint32 ncd) const
{
    if (nomeXML.isEmpty())
        return false;
    for (const TipoColonna &c : colonne) {
        if (c.nrCampoDati != ncd && CStringTesto::compareString(c.nomeCampoXML, nomeXML, false) == 0)
            return false;
    }
    return true;
}

qint32 ColonnaList::GetLargUnitTotaleColonne() const
{
    qint64 totale = 0;
    for (const TipoColonna &c : colonne)
        totale += c.largUnit;
    return qint32(totale);
}

// The result carries columns only: its names, view number and print layout are the defaults,
// whereas an unknown key returns the whole view. Texts are sorted, even for SortNcd. Columns
// numbered 1, 9, 4096 and 10 in view order give 4096, 10, 9: the first is left out, and the
// natural comparison puts 10 above 9.
ColonnaList ColonnaList::GetColonnaListSorted(int key) const
{
    if (key != SortNcd && key != SortIntestazione1 && key != SortIntestazione2
        && key != SortNomeCampo && key != SortNomeCampoXML)
        return *this;

    struct Voce {
        qint32 ncd;
        QString testo;
    };
    // Every column except the one at position 0, in view order.
    std::vector<Voce> voci;
    voci.reserve(size_t(qMax(0, colonne.size() - 1)));
    for (int i = 1; i < colonne.size(); ++i) {
        const TipoColonna &c = colonne.at(i);
        QString testo;
        switch (key) {
        case SortNcd: testo = QString::number(c.nrCampoDati); break;
        case SortIntestazione1: testo = c.intestazione1; break;
        case SortIntestazione2: testo = c.intestazione2; break;
        case SortNomeCampo: testo = c.nomeCampo; break;
        default: testo = c.nomeCampoXML; break;
        }
        voci.push_back({c.nrCampoDati, testo});
    }
    // Descending by the natural comparison; equal texts keep their order.
    std::stable_sort(voci.begin(), voci.end(), [](const Voce &a, const Voce &b) {
        return CStringTesto::compareStringAlphaNumeric(a.testo, b.testo, true) > 0;
    });

    // The columns are taken by number (the first column with it).
    QHash<qint32, int> primo;
    primo.reserve(colonne.size());
    // Walking from the back lets the column nearest the front overwrite later ones with the same
    // number, which matches what indexOfNcd would find.
    for (int i = colonne.size() - 1; i >= 0; --i)
        primo.insert(colonne.at(i).nrCampoDati, i);

    ColonnaList sorted;
    sorted.colonne.reserve(int(voci.size()));
    for (const Voce &v : voci)
        sorted.colonne.append(colonne.at(primo.value(v.ncd)));
    return sorted;
}

// A column the reference lacks is compared with a default one, so what it sets beyond the defaults
// is written. A column only the reference has leaves no trace, and the order of the columns is not
// compared. The view number is written even when nothing differs, so look at the children to learn
// whether anything changed.
QDomElement ColonnaList::DiffToXml(const ColonnaList *r) const
{
    if (!r)
        return QDomElement();

    QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("colonnaList"));
    QDomElement root = doc.documentElement();
    root.setAttribute(QStringLiteral("nrVista"), QString::number(nrVista));

    QHash<qint32, int> indiceRif;
    indiceRif.reserve(r->colonne.size());
    for (int i = r->colonne.size() - 1; i >= 0; --i)
        indiceRif.insert(r->colonne.at(i).nrCampoDati, i);

    const TipoColonna vuota;
    for (const TipoColonna &c : colonne) {
        const auto it = indiceRif.constFind(c.nrCampoDati);
        const TipoColonna &rif = it == indiceRif.constEnd() ? vuota : r->colonne.at(it.value());
        const QDomElement diff = c.DiffToXml(&rif);
        if (diff.hasChildNodes())
            XmlSerialiser::AppendCopy(root, diff);
    }
    const QDomElement stampa = defStampa.DiffToXml(&r->defStampa);
    if (stampa.hasChildNodes())
        XmlSerialiser::AppendCopy(root, stampa);
    return root;
}

void ColonnaList::FromXml(const QDomNode &)
{
}

bool ColonnaList::ColonnaInsertAt(const TipoColonna &colonna, int position)
{
    if (colonna.nrCampoDati <= 0 || NcdColExist(colonna.nrCampoDati))
        return false;
    // With 3 columns, -1, 3 and 10 append, while -5 is raised to 0 and puts the column in front.
    if (position == -1 || position >= colonne.size())
        colonne.append(colonna);
    else
        colonne.insert(qMax(0, position), colonna);
    return true;
}

bool ColonnaList::ColonnaInsertAfterNcd(const TipoColonna &colonna, qint32 ncd)
{
    if (colonna.nrCampoDati <= 0 || NcdColExist(colonna.nrCampoDati))
        return false;
    // An unknown ncd is no failure: the column goes to the end and the result is still true.
    const int i = indexOfNcd(ncd);
    if (i < 0)
        colonne.append(colonna);
    else
        colonne.insert(i + 1, colonna);
    return true;
}

bool ColonnaList::NcdPosizionaInNCol(qint32 ncd, int position)
{
    const int i = indexOfNcd(ncd);
    if (i < 0)
        return false;
    // The column is taken out first, so position is its final place: moving A to 2 in A B C D
    // leaves B C D, then gives B C A D. The upper bound is the size after the removal, so 9 puts A
    // last, at index 3.
    const TipoColonna colonna = colonne.takeAt(i);
    colonne.insert(qBound(0, position, colonne.size()), colonna);
    return true;
}

bool ColonnaList::Swap(int a, int b)
{
    if (!IsValidIndex(a) || !IsValidIndex(b))
        return false;
    std::swap(colonne[a], colonne[b]);
    return true;
}

bool ColonnaList::NcdColDelete(qint32 ncd)
{
    const int i = indexOfNcd(ncd);
    if (i < 0)
        return false;
    colonne.removeAt(i);
    return true;
}

bool ColonnaList::NColColDelete(int position)
{
    if (!IsValidIndex(position))
        return false;
    colonne.removeAt(position);
    return true;
}

void ColonnaList::TogliColonneNonVisibili()
{
    // remove_if moves the kept columns forward in their old order, so the display order survives;
    // erase then cuts the leftover tail. Positions remembered before the call no longer hold.
    colonne.erase(std::remove_if(colonne.begin(), colonne.end(),
                                 [](const TipoColonna &c) { return !c.visibile; }),
                  colonne.end());
}

void ColonnaList::TogliColonneNonStampabili()
{
    colonne.erase(std::remove_if(colonne.begin(), colonne.end(),
                                 [](const TipoColonna &c) { return !c.visibile || c.excludeFromPrint; }),
                  colonne.end());
}

void ColonnaList::SetAllColonneNonVisibili()
{
    for (TipoColonna &c : colonne)
        c.visibile = false;
}

bool ColonnaList::NcdSetVisibile(qint32 ncd, bool visibile)
{
    const int i = indexOfNcd(ncd);
    if (i < 0)
        return false;
    colonne[i].visibile = visibile;
    return true;
}

// True says only that nuovo was free: without a column numbered vecchio nothing changes and the
// result is still true.
bool ColonnaList::CampoDatiCambiaNcd(qint32 vecchio, qint32 nuovo)
{
    if (NcdColExist(nuovo))
        return false;
    const int i = indexOfNcd(vecchio);
    if (i >= 0)
        colonne[i].nrCampoDati = nuovo;
    return true;
}

bool ColonnaList::ColonnaReplace(const TipoColonna &colonna, bool keepVisibility)
{
    const int i = indexOfNcd(colonna.nrCampoDati);
    if (i < 0)
        return false;
    const bool visibile = colonne.at(i).visibile;
    colonne[i] = colonna;
    if (keepVisibility)
        colonne[i].visibile = visibile;
    return true;
}

// A known column takes over only the names and the field definition, not everything as in
// ColonnaReplace. An unknown one is appended hidden, so it does not show in the view until it is
// made visible.
bool ColonnaList::ColonnaSetDatiCampo(const TipoColonna &colonna)
{
    const int i = indexOfNcd(colonna.nrCampoDati);
    if (i < 0) {
        TipoColonna nuova = colonna;
        nuova.visibile = false;
        colonne.append(nuova);
        return true;
    }
    TipoColonna &c = colonne[i];
    c.SetNomeCampo(colonna.nomeCampo, true);
    c.SetNomeCampoXML(colonna.nomeCampoXML);
    c.defCampo = colonna.defCampo;
    return true;
}

// alsoVisibility matters only for a column already present. A missing one is appended whole, with
// the visibility it brings.
bool ColonnaList::ColonnaSetValoriVisualizzazione(const TipoColonna &colonna, bool alsoVisibility)
{
    const int i = indexOfNcd(colonna.nrCampoDati);
    if (i < 0)
        colonne.append(colonna);
    else
        colonne[i].SetValoriVisualizzazione(colonna, alsoVisibility);
    return true;
}

void ColonnaList::SetColonnaParametro(qint32 ncd, int code, const QString &testo)
{
    // Runs through all columns instead of stopping at the first, so duplicates of a number all get
    // the parameter.
    for (TipoColonna &c : colonne) {
        if (c.nrCampoDati == ncd)
            c.SetColonnaParametro(code, testo);
    }
}

void ColonnaList::CopiaAttributiDa(const ColonnaList &other)
{
    for (TipoColonna &c : colonne) {
        const int i = other.indexOfNcd(c.nrCampoDati);
        if (i < 0)
            continue;
        const TipoColonna &o = other.colonne.at(i);
        c.intestazione1 = o.intestazione1;
        c.intestazione2 = o.intestazione2;
        c.formato = o.formato;
        c.largUnit = o.largUnit;
    }
}

void ColonnaList::SetLargPxColonne(double pixelPerUnit)
{
    // largUnit is divided by ten, so pixelPerUnit is the number of pixels for ten of its units.
    // The fraction is cut off: 255 at 3.78 gives 96.39 and is stored as 96.
    for (TipoColonna &c : colonne)
        c.largPx = qint32(double(c.largUnit) / 10.0 * pixelPerUnit);
}

void ColonnaList::SetLargPercenutaleColonne()
{
    const qint32 totale = GetLargUnitTotaleColonne();
    // The quotient is formed before the conversion to double, so with whole-number widths 100 of
    // 300 gives 33.0, and three such columns add up to 99. Without the test, widths that total 0
    // would mean a division by zero.
    for (TipoColonna &c : colonne)
        c.largPercentuale = totale > 0 ? double(c.largUnit * 100 / totale) : 0.0;
}

bool ColonnaList::NcdTempCreaInsert(qint32 ncd, const TipoDefCampo &defCampo)
{
    if (ncd < 203 || ncd > 206 || NcdColExist(ncd))
        return false;
    // All working columns bear the name temp1, so a name search finds the first of them; tell them
    // apart by number.
    TipoColonna temp(QStringLiteral("temp1"), ncd, defCampo, 400);
    temp.nomeCampo = temp.nomeCampoXML = QStringLiteral("temp1");
    colonne.append(temp);
    return true;
}
