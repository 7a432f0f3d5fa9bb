/*
 * Builds columns, sets their values from coded text parameters, copies display settings between
 * columns and writes the settings that differ from a reference as XML. The constructors that take
 * a number go through the private one, which sets number, value type, unit width and alignment on
 * top of the defaults in the class declaration. Names are made valid field names by the setters,
 * while a name record brings them ready made. Value bounds and lengths are passed on to defCampo,
 * which applies them when a cell text is checked.
 */
#include "base/data/tipocolonna.h"

#include "system/cstringconversione.h"
#include "system/xmlserialiser.h"

#include <QtXml/QDomDocument>

namespace {

// Registered so that a column travels by value through queued signals
// (the completion pop-up of the cell editor receives one).
const int s_metaTypeId = qRegisterMetaType<TipoColonna>("TipoColonna");

} // namespace

TipoColonna::TipoColonna()
    : defCampo(TVC_Testo)
{
    // The registration happens when the constant is initialised, not here; this only marks the
    // constant as used.
    Q_UNUSED(s_metaTypeId);
}

TipoColonna::TipoColonna(bool placeholder)
    : TipoColonna()
{
    // The column number stays 0, which is not a column number, and IsProtetta gives true. With
    // false the result equals a default column.
    if (placeholder) {
        visibile = false;
        userProtetto = true;
        colonnaSistema = true;
        protezioneSistema = true;
    }
}

TipoColonna::TipoColonna(qint32 ncd, const TipoDefCampo &def, double larghezza)
    : TipoColonna()
{
    nrCampoDati = ncd;
    defCampo = def;
    // The cast cuts toward zero, so 12.9 is kept as 12.
    largUnit = qint64(larghezza);
    if (def.tipoValore != TVC_Testo)
        allineamento = 1;
}

TipoColonna::TipoColonna(const QString &nome, qint32 ncd, const TipoDefCampo &def, double larghezza)
    : TipoColonna(ncd, def, larghezza)
{
    SetNomeCampo(nome, true);
    intestazione1 = nome;
    descrizione = nome;
}

TipoColonna::TipoColonna(const TipoNomeCampoCrea &nomi, qint32 ncd, const TipoDefCampo &def, double larghezza)
    : TipoColonna(ncd, def, larghezza)
{
    // No conversion here: the TipoNomeCampoCrea constructor has already made both names valid. A
    // record filled in by hand must hold valid names itself.
    nomeCampo = nomi.nome;
    nomeCampoXML = nomi.nomeXml;
    intestazione1 = nomi.header;
    descrizione = nomi.descrizione;
}

void TipoColonna::InizializzaVariabili()
{
    // Goes back to left whatever the value type is; the right alignment that the constructors
    // derive from the type is not worked out again.
    allineamento = 0;
    cancellata = false;
    colonnaSistema = false;
    protezioneSistema = false;
    largPercentuale = 0;
    stileNr = 0;
    userProtetto = false;
    largPx = 0;
    largUnit = 0;
    nrCampoDati = 0;
    visibile = true;
    suPiuRighe = false;
    excludeFromPrint = false;
}

void TipoColonna::SetNomeCampo(const QString &nome, bool alsoXml)
{
    nomeCampo = CStringConversione::ConvertiPerNomeCampo(nome, false);
    // Takes the converted name, so both are equal. Without the flag the XML name stays, and
    // renaming a column leaves its name in the export alone.
    if (alsoXml)
        nomeCampoXML = nomeCampo;
}

void TipoColonna::SetNomeCampoXML(const QString &nome)
{
    nomeCampoXML = CStringConversione::ConvertiPerNomeCampo(nome, false);
}

void TipoColonna::SetAttribute(int id, const QString &testo)
{
    attributi.CampoDatiSet(id, testo);
}

QString TipoColonna::GetAttribute(int id) const
{
    return attributi.CampoDatiGet(id);
}

void TipoColonna::SetColonnaParametro(int code, const QString &testo)
{
    switch (code) {
    case ColIntestazione1:
        intestazione1 = testo;
        break;
    case ColIntestazione2:
        intestazione2 = testo;
        break;
    case ColDescrizione:
        descrizione = testo;
        break;
    case ColNomeCampo:
        SetNomeCampo(testo, false);
        break;
    case ColNomeCampoXML:
        SetNomeCampoXML(testo);
        break;
    case ColVisibile:
        visibile = !testo.isEmpty();
        break;
    case ColLargPx:
        largPx = CStringConversione::toInt(testo);
        break;
    case ColSuPiuRighe:
        suPiuRighe = !testo.isEmpty();
        break;
    case ColStileNr:
        stileNr = CStringConversione::toInt(testo);
        break;
    case ColProtezioneSistema:
        // Read as a number, so "0" clears this flag, unlike the flags that only test for a
        // non-empty text.
        protezioneSistema = CStringConversione::toInt(testo) != 0;
        break;
    case ColValMin:
        // The bound is kept as given, without a check. It must be in the stored form of the value
        // type, because TestaTesto and TestaNumero compare it with stored texts.
        defCampo.SetValMin(testo);
        break;
    case ColValMax:
        defCampo.SetValMax(testo);
        break;
    case ColExcludeFromPrint:
        excludeFromPrint = !testo.isEmpty();
        break;
    case ColLunghezzaMin:
        defCampo.minLunghezza = CStringConversione::toInt(testo);
        break;
    case ColLunghezzaMax:
        defCampo.maxLunghezza = CStringConversione::toInt(testo);
        break;
    case ColFormato:
        formato = testo;
        break;
    case ColLargUnit:
        largUnit = CStringConversione::toInt(testo);
        break;
    default:
        // Code 105 sets attribute 105, while an unassigned code below 101, such as 10 or 12, is
        // ignored.
        if (code >= ColAttributoPrimo)
            SetAttribute(code, testo);
        break;
    }
}

// The target keeps its identity: number, names, value type, system flags and also the multi-line
// and print settings. The attributes are replaced as a whole, so those that only the target had
// are lost.
void TipoColonna::SetValoriVisualizzazione(const TipoColonna &other, bool alsoVisibility)
{
    intestazione1 = other.intestazione1;
    intestazione2 = other.intestazione2;
    descrizione = other.descrizione;
    formato = other.formato;
    stileNr = other.stileNr;
    attributi = other.attributi;
    allineamento = other.allineamento;
    largPx = other.largPx;
    largPercentuale = other.largPercentuale;
    largUnit = other.largUnit;
    userProtetto = other.userProtetto;
    if (alsoVisibility)
        visibile = other.visibile;
}

QDomElement TipoColonna::DiffToXml(const TipoColonna *r) const
{
    if (!r)
        return QDomElement();

    QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("tipoColonna"));
    QDomElement root = doc.documentElement();
    // Written even when nothing differs, so an unchanged column still gives an element that names
    // its column but has no children.
    root.setAttribute(QStringLiteral("nrCampoDati"), QString::number(nrCampoDati));

    auto text = [&root](const char *name, const QString &value, const QString &ref) {
        if (value != ref)
            XmlSerialiser::StringToXml(QLatin1String(name), value, root);
    };
    auto num = [&root](const char *name, qint64 value, qint64 ref) {
        if (value != ref)
            XmlSerialiser::liToXml(QLatin1String(name), value, root);
    };
    // A flag that is false here and true in the reference is written as 0. Leaving it out would
    // mean "same as the reference".
    auto flag = [&root](const char *name, bool value, bool ref) {
        if (value != ref)
            XmlSerialiser::liToXml(QLatin1String(name), value ? 1 : 0, root);
    };

    // With 100 here and 80 in the reference, largPx is written as 100; with 80 in both it is left
    // out. Names, value type, attributes and the width percentage are not compared.
    text("intestazione1", intestazione1, r->intestazione1);
    text("intestazione2", intestazione2, r->intestazione2);
    text("descrizione", descrizione, r->descrizione);
    text("formato", formato, r->formato);
    num("allineamento", allineamento, r->allineamento);
    num("largPx", largPx, r->largPx);
    num("largUnit", largUnit, r->largUnit);
    flag("userProtetto", userProtetto, r->userProtetto);
    flag("visibile", visibile, r->visibile);
    flag("suPiuRighe", suPiuRighe, r->suPiuRighe);
    num("stileNr", stileNr, r->stileNr);
    flag("excludeFromPrint", excludeFromPrint, r->excludeFromPrint);
    return root;
}

void TipoColonna::FromXml(const QDomNode &)
{
}
