/*
 * Keeps a named list of parameter sets as an XML tree that is stored as one text in the document's
 * system keys. ClasseListaPreferiti reads the text, edits the tree and writes it back; the last
 * used, system and default names live in members and enter the tree only in ToString. A stored
 * text that can't be read sets m_testoIlleggibile, which blocks saving until the list is really
 * changed. IPreferiti ties such a list to a document, an id and a description, and forwards the
 * work to it.
 */
#include "base/document/ipreferiti.h"

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/parametridlg.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cstringconversione.h"
#include "system/xmlserialiser.h"

#include <QCoreApplication>
#include <algorithm>

const char *const ClasseListaPreferiti::SEZIONE_SYSKEY = "PREFERITI";
// A reserved name, not a composition of the list; GetApriDialogoImpostazioni treats it apart.
const char *const IPreferiti::ID_PREFERITO_DEFAULT = "__default__";

namespace {
// Tag names of the stored XML. They are part of the data in existing documents: with another
// spelling, stored lists would no longer be recognised.
const QString kRoot = QStringLiteral("listaPreferiti");
const QString kPreferito = QStringLiteral("preferito");
const QString kNome = QStringLiteral("nomePreferito");
const QString kParametri = QStringLiteral("parametri");
const QString kUltimo = QStringLiteral("ultimoSelezionato");
const QString kSistema = QStringLiteral("nomeDiSistema");
const QString kPredefinito = QStringLiteral("nomePredefinito");
const QString kPagina = QStringLiteral("lastPageIndex");

// Returns the name of a composition element, or an empty string when the name element is missing
// or has no content.
QString preferitiNome(const QDomElement &preferito)
{
    const QDomElement name = preferito.firstChildElement(kNome);
    return name.firstChild().isNull() ? QString() : name.firstChild().nodeValue();
}

// Without a document the text is empty, which FromString takes as an empty list and not as an
// unreadable one.
QString preferitiRigaLeggi(const ZelCartella *document, const QString &id)
{
    QString text;
    if (document)
        document->SysKey_GetValue(text, QLatin1String(ClasseListaPreferiti::SEZIONE_SYSKEY), id, QString());
    return text;
}

// Replaces the first child of that tag by a new one holding the text, at
// the end; only removes it when the text is empty.
void preferitiRiscriviNome(QDomElement &root, const QString &tag, const QString &text)
{
    const QDomElement old = root.firstChildElement(tag);
    if (!old.isNull())
        root.removeChild(old);
    if (!text.isEmpty())
        XmlSerialiser::CreateNode(tag, text, root);
}
} // namespace

// Without a document nothing is read and m_root stays null; for this reason the methods below test
// it, and SalvaFavorito creates the root when it needs one.
ClasseListaPreferiti::ClasseListaPreferiti(const ZelCartella *document, const QString &id)
{
    if (document)
        leggiDaCartella(document, id);
}

// Loads the list and, when the stored text is unreadable, puts a warning in the message list. With
// no message manager the flag is still set, but nothing is reported.
void ClasseListaPreferiti::leggiDaCartella(const ZelCartella *document, const QString &id)
{
    FromString(preferitiRigaLeggi(document, id));
    if (!m_testoIlleggibile || !ToolMgr::msgMgr)
        return;
    const QString text = QCoreApplication::translate(
        "ClasseListaPreferiti",
        "The saved compositions \"%1\" cannot be read; they are kept in the file until the list is changed")
                             .arg(id);
    ToolMgr::msgMgr->Aggiungi(TipoMessaggio(TipoMessaggio::Avviso, text, QString(),
                                            const_cast<ZelCartella *>(document), nullptr, -1, 0));
}

// Starts from default members and leaves the work to the assignment, so that the tree is cloned in
// one place.
ClasseListaPreferiti::ClasseListaPreferiti(const ClasseListaPreferiti &other)
{
    *this = other;
}

ClasseListaPreferiti &ClasseListaPreferiti::operator=(const ClasseListaPreferiti &other)
{
    if (this == &other)
        return *this;
    m_ultimoSelezionato = other.m_ultimoSelezionato;
    m_nomeDiSistema = other.m_nomeDiSistema;
    m_nomePredefinito = other.m_nomePredefinito;
    m_lastPageIndex = other.m_lastPageIndex;
    m_numero = other.m_numero;
    m_testoIlleggibile = other.m_testoIlleggibile;
    // QDom objects are handles to shared nodes: a plain assignment would let a change in one list
    // show up in the other. The deep clone gives each its own tree.
    m_doc = other.m_doc.cloneNode(true).toDocument();
    // The root must be looked up again in the clone, since other.m_root belongs to the other tree.
    // A null root stays null.
    m_root = other.m_root.isNull() ? QDomElement() : m_doc.documentElement();
    return *this;
}

// Replaces the content of the list by the stored text. Afterwards m_root is a valid element
// whatever the input was, m_numero is the number of compositions, and m_testoIlleggibile tells an
// unreadable text from an empty one.
void ClasseListaPreferiti::FromString(const QString &text)
{
    m_ultimoSelezionato.clear();
    m_nomeDiSistema.clear();
    m_nomePredefinito.clear();
    m_numero = 0;
    m_doc = QDomDocument();
    m_root = QDomElement();
    // The string holds UTF-8 bytes, one per character, as ToString makes it: an "é" is stored as
    // the two characters C3 and A9. toLatin1 gives the bytes back for the parser to decode.
    if (!text.isEmpty() && m_doc.setContent(text.toLatin1())) {
        // The declaration read becomes a node of its own, which the writer
        // would put out in another form before its own: a list read and
        // written back unchanged would differ from the stored text.
        for (QDomNode n = m_doc.firstChild(); !n.isNull();) {
            // The next node is fetched first, because a removed node no longer has siblings.
            const QDomNode next = n.nextSibling();
            if (n.isProcessingInstruction())
                m_doc.removeChild(n);
            n = next;
        }
        m_root = m_doc.documentElement();
        // XML with another root tag leaves m_root null here and so counts as unreadable, the same
        // as text that doesn't parse.
        if (m_root.tagName() != kRoot)
            m_root = m_doc.firstChildElement(kRoot);
    }
    if (!m_root.isNull()) {
        auto name = [this](const QString &tag) {
            const QDomElement e = m_root.firstChildElement(tag);
            return e.isNull() ? QString() : CStringConversione::XmlToPlainString(e.text());
        };
        m_ultimoSelezionato = name(kUltimo);
        m_nomeDiSistema = name(kSistema);
        m_nomePredefinito = name(kPredefinito);
        const QDomElement page = m_root.firstChildElement(kPagina);
        if (!page.isNull()) {
            bool ok = false;
            const int value = page.text().trimmed().toInt(&ok);
            // A page index that is no number falls back to the first page, 0.
            m_lastPageIndex = ok ? value : 0;
        }
        for (QDomElement p = m_root.firstChildElement(kPreferito); !p.isNull(); p = p.nextSiblingElement(kPreferito))
            ++m_numero;
    }
    // Must be worked out before the block below, which gives m_root a value again.
    m_testoIlleggibile = !text.isEmpty() && m_root.isNull();
    // With no composition the tree is built anew, after bad text as well as for an empty list. The
    // names read above stay in their members.
    if (m_numero == 0) {
        m_doc = QDomDocument();
        m_root = m_doc.createElement(kRoot);
        m_doc.appendChild(m_root);
    }
}

// Writes the member values into the tree and returns the whole as text. The four elements are
// removed and appended again in a fixed order, so an unchanged list gives the same text each time,
// which the comparison before saving relies on.
QString ClasseListaPreferiti::ToString()
{
    if (!m_root.isNull()) {
        preferitiRiscriviNome(m_root, kUltimo, m_ultimoSelezionato);
        preferitiRiscriviNome(m_root, kSistema, m_nomeDiSistema);
        preferitiRiscriviNome(m_root, kPredefinito, m_nomePredefinito);
        // Page 0 is stored by leaving the element out, since an empty text only removes the old
        // one.
        preferitiRiscriviNome(m_root, kPagina,
                              m_lastPageIndex > 0 ? QString::number(m_lastPageIndex) : QString());
    }
    // Puts each UTF-8 byte into one character, the reverse of toLatin1 in FromString; the two must
    // be changed together.
    return QString::fromLatin1(XmlSerialiser::WriteDocUTF8(m_doc));
}

// Writes the list to the system keys if its text differs from the stored one. False covers a
// missing document, an unreadable list, an unchanged text and a failed write, so it doesn't by
// itself mean an error.
bool ClasseListaPreferiti::SalvaInSyskey(ZelCartella *document, const QString &id)
{
    // Saving an unreadable list would overwrite the original text with an empty one.
    if (!document || m_testoIlleggibile)
        return false;
    const QString stored = preferitiRigaLeggi(document, id);
    const QString text = ToString();
    if (text == stored)
        return false;
    if (!document->SysKey_SetValue(text, QLatin1String(SEZIONE_SYSKEY), id, QString()))
        return false;
    document->SetModified(true);
    return true;
}

// Same as SalvaInSyskey, but records an undo step under the given text before the write.
bool ClasseListaPreferiti::SalvaInSyskey_ConUndo(ZelCartella *document, const QString &id, const TextDef &undoText)
{
    if (!document || m_testoIlleggibile)
        return false;
    QString stored;
    const QString section = QLatin1String(SEZIONE_SYSKEY);
    // The undo step needs a row to put back.
    if (!document->SysKey_GetValue(stored, section, id, QString()))
        document->SysKey_SetValue(QString(), section, id, QString());
    const QString text = ToString();
    if (text == stored)
        return false;
    // Must come before the write: the step has to hold the old value, not the new one.
    document->Undo_AggiungiSysKey(undoText, section, id, QString());
    if (!document->SysKey_SetValue(text, section, id, QString()))
        return false;
    document->SetModified(true);
    return true;
}

void ClasseListaPreferiti::Inizializza_ConPredefinito(ZelCartella *document, ParametriDlgXML &record,
                                                      const QString &id)
{
    if (!document)
        return;
    leggiDaCartella(document, id);
    UtilizzaPredefinito(record);
}

void ClasseListaPreferiti::Inizializza_ConDiSistema(ZelCartella *document, ParametriDlgXML &record,
                                                    const QString &id)
{
    if (!document)
        return;
    leggiDaCartella(document, id);
    UtilizzaDiSistema(record);
}

// Makes the target's list for the id equal to the source's. The text is copied as stored, without
// parsing, so a list that can't be read is carried over unchanged.
void ClasseListaPreferiti::CopiaListaPreferiti(const ZelCartella *source, ZelCartella *target, const QString &id)
{
    ZDTabDati *keys = target ? target->GetSysKeyTable() : nullptr;
    if (!source || !keys)
        return;
    const QString section = QLatin1String(SEZIONE_SYSKEY);
    const QString value = preferitiRigaLeggi(source, id);
    // An empty source removes the target's keys for the id; with an empty id, nothing is removed.
    if (!value.isEmpty())
        keys->GetRigaList()->SysKey_SetValue(value, section, id, QString());
    else if (!id.isEmpty())
        keys->GetRigaList()->SysKey_DeleteAllKey(section, id);
}

// Copies the lists found in the source. Lists whose id exists only in the target are left alone.
void ClasseListaPreferiti::CopiaListaPreferiti(const ZelCartella *source, ZelCartella *target)
{
    const ZDTabDati *keys = source ? source->GetSysKeyTable() : nullptr;
    if (!keys || !target)
        return;
    // The ids are gathered first, so the walk over the rows has ended before the copies start
    // writing to a key table.
    QStringList ids;
    const RigaList *rows = keys->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i) {
        const TipoRiga &row = rows->at(i);
        if (row.CampoDatiGet(RigaList::NCD_SYSKEY_KEY1) == QLatin1String(SEZIONE_SYSKEY))
            ids.append(row.CampoDatiGet(RigaList::NCD_SYSKEY_KEY2));
    }
    for (const QString &id : ids)
        CopiaListaPreferiti(source, target, id);
}

// Finds a composition by its exact name, with case and blanks counting, and returns the first
// match or a null element. The element is a handle into the tree, so changes made through it
// change the list.
QDomElement ClasseListaPreferiti::GetPreferito(const QString &name) const
{
    if (m_root.isNull())
        return QDomElement();
    for (QDomElement p = m_root.firstChildElement(kPreferito); !p.isNull(); p = p.nextSiblingElement(kPreferito)) {
        if (preferitiNome(p) == name)
            return p;
    }
    return QDomElement();
}

// Trims the name first because SalvaFavorito stores trimmed names; an empty name never exists.
bool ClasseListaPreferiti::EsistePreferito(const QString &name) const
{
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && !GetPreferito(trimmed).isNull();
}

QList<QString> ClasseListaPreferiti::GetListaPreferitiContenuti() const
{
    QList<QString> names;
    if (m_root.isNull())
        return names;
    for (QDomElement p = m_root.firstChildElement(kPreferito); !p.isNull(); p = p.nextSiblingElement(kPreferito))
        names.append(preferitiNome(p));
    return names;
}

// Appends one entry per composition, the name serving as return value, text and sort key, then
// sorts the whole list, entries already there included.
void ClasseListaPreferiti::ConvertToContCampoList(ListaContCampo &list, bool) const
{
    if (m_root.isNull())
        return;
    for (const QString &name : GetListaPreferitiContenuti()) {
        ContCampo entry;
        entry.CampoDatiSet(ListaContCampo::NcdReturnValue, name);
        entry.CampoDatiSet(ListaContCampo::NcdText, name);
        entry.CampoDatiSet(ListaContCampo::NcdSortValue, name);
        list.AddContCampo(entry);
    }
    list.Sort_ncdSortValue(true);
}

// Returns the proposal if it is free, otherwise adds the first free number from 2 on. With
// "Report" and "Report2" taken, the answer is "Report3". Nothing is reserved: the name stays free
// until a composition is saved under it.
QString ClasseListaPreferiti::GetNomeNuovoPreferito(const QString &proposal) const
{
    if (proposal.isEmpty())
        return GetNomeNuovoPreferito(NuovoNome_Nuovo);
    if (GetPreferito(proposal).isNull())
        return proposal;
    for (int n = 2;; ++n) {
        const QString candidate = proposal + QString::number(n);
        if (GetPreferito(candidate).isNull())
            return candidate;
    }
}

QString ClasseListaPreferiti::GetNomeNuovoPreferito(eNuovoNome kind) const
{
    const char *source = "Composition";
    if (kind == NuovoNome_UltimoUsato)
        source = "Last used";
    else if (kind == NuovoNome_DiSistema)
        source = "System's composition";
    QString base = QCoreApplication::translate("ClasseListaPreferiti", source);
    // The base must not be empty, because the overload for texts sends an empty proposal back to
    // this one and the two would call each other without end.
    if (base.isEmpty())
        base = QLatin1String(source);
    return GetNomeNuovoPreferito(base);
}

QDomElement ClasseListaPreferiti::GetParametriDelPreferito(const QString &name) const
{
    const QDomElement p = GetPreferito(name);
    // The calls can be chained without tests: a null element answers a search for a child with
    // another null element.
    return p.firstChildElement(kParametri).firstChildElement();
}

// Loads the composition into a temporary record to read one value. For an unknown name the
// record's initial value is returned; the two methods below work the same way.
QString ClasseListaPreferiti::GetDescrizionePreferito(const QString &name) const
{
    ParametriDlgXML record;
    ImpostaFavorito(name, record);
    return record.csDescrizioneParametri;
}

bool ClasseListaPreferiti::GetApriDialogoPreferito(const QString &name) const
{
    ParametriDlgXML record;
    ImpostaFavorito(name, record);
    return record.apriDialogoImpostazioni;
}

bool ClasseListaPreferiti::GetSoloLetturaPreferito(const QString &name) const
{
    ParametriDlgXML record;
    ImpostaFavorito(name, record);
    return record.soloLettura;
}

// Stores the element as the parameters of the composition and returns the trimmed name, or an
// empty string when there is none. An existing composition keeps its place in the list and gets
// new parameters; a new one is added at the end.
QString ClasseListaPreferiti::SalvaFavorito(const QString &name, const QDomNode &element)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // Saving is a real change, so the next save may replace a stored text that couldn't be read.
    m_testoIlleggibile = false;
    // The element belongs to another XML document; a deep copy owned by this one is needed before
    // it can be inserted, and the caller's stays untouched.
    const QDomNode own = element.isNull() ? QDomNode() : m_doc.importNode(element, true);
    QDomElement p = GetPreferito(trimmed);
    if (!p.isNull()) {
        QDomElement params = p.firstChildElement(kParametri);
        if (params.isNull())
            params = p.appendChild(m_doc.createElement(kParametri)).toElement();
        if (!params.firstChild().isNull())
            params.removeChild(params.firstChild());
        // The parameters go in first place, where GetParametriDelPreferito looks for them; with no
        // child left, the null reference also means the first place.
        if (!own.isNull())
            params.insertBefore(own, params.firstChild());
        return trimmed;
    }
    if (m_root.isNull()) {
        m_root = m_doc.createElement(kRoot);
        m_doc.appendChild(m_root);
    }
    p = m_doc.createElement(kPreferito);
    XmlSerialiser::CreateNode(kNome, trimmed, p);
    QDomElement params = m_doc.createElement(kParametri);
    if (!own.isNull())
        params.appendChild(own);
    p.appendChild(params);
    m_root.appendChild(p);
    // Counted here only, because replacing the parameters of an existing composition returns
    // earlier.
    ++m_numero;
    return trimmed;
}

QString ClasseListaPreferiti::SalvaFavorito(const QString &name, const ParametriDlgXML &record)
{
    return SalvaFavorito(name, record.ToXml());
}

QString ClasseListaPreferiti::SalvaFavorito_InUso(const ParametriDlgXML &record)
{
    // With no composition in use there is nowhere to store the record, and the empty answer says
    // so.
    return m_ultimoSelezionato.isEmpty() ? QString() : SalvaFavorito(m_ultimoSelezionato, record);
}

QString ClasseListaPreferiti::SalvaFavorito_DiSistema(const ParametriDlgXML &record)
{
    return m_nomeDiSistema.isEmpty() ? QString() : SalvaFavorito(m_nomeDiSistema, record);
}

// Fills the record from a composition. When the name is unknown or has no parameters the answer is
// false and the record keeps its values.
bool ClasseListaPreferiti::ImpostaFavorito(const QString &name, ParametriDlgXML &record) const
{
    const QDomElement params = GetParametriDelPreferito(name);
    if (params.isNull())
        return false;
    record.FromXml(params);
    return true;
}

// Loads the composition, or creates it from the record's present values when it doesn't exist, and
// makes it the last used one. The name is written back because an empty one is replaced by a
// generated one.
void ClasseListaPreferiti::UtilizzaPreferito(QString &name, ParametriDlgXML &record)
{
    if (EsistePreferito(name)) {
        ImpostaFavorito(name, record);
    } else {
        // The composition made to stand in for a missing one is no change
        // of the user: an unreadable stored list stays as it was.
        const bool illeggibile = m_testoIlleggibile;
        name = GetNomeNuovoPreferito(name);
        SalvaFavorito(name, record);
        // SalvaFavorito has just cleared the flag; putting it back keeps the unreadable text
        // protected from the next save.
        m_testoIlleggibile = illeggibile;
    }
    m_ultimoSelezionato = name;
}

void ClasseListaPreferiti::UtilizzaUltimoUsato(ParametriDlgXML &record)
{
    // Without a last used name the default one is taken, and failing that a new name, for which
    // UtilizzaPreferito then creates the composition.
    if (m_ultimoSelezionato.isEmpty())
        m_ultimoSelezionato = !m_nomePredefinito.isEmpty() ? m_nomePredefinito : GetNomeNuovoPreferito(NuovoNome_Nuovo);
    QString name = m_ultimoSelezionato;
    UtilizzaPreferito(name, record);
}

void ClasseListaPreferiti::UtilizzaDiSistema(ParametriDlgXML &record)
{
    if (m_nomeDiSistema.isEmpty())
        m_nomeDiSistema = GetNomeNuovoPreferito(NuovoNome_DiSistema);
    // A local copy is passed because UtilizzaPreferito may write to its argument; the system name
    // itself is not to change through it.
    QString name = m_nomeDiSistema;
    UtilizzaPreferito(name, record);
}

// Loads the default composition. If no default is set, it becomes a new name for an empty list,
// otherwise the last used composition, otherwise the first one. The default thus ends up as the
// last used composition too.
void ClasseListaPreferiti::UtilizzaPredefinito(ParametriDlgXML &record)
{
    if (m_nomePredefinito.isEmpty()) {
        if (m_numero == 0)
            m_nomePredefinito = GetNomeNuovoPreferito(NuovoNome_Nuovo);
        else if (!m_ultimoSelezionato.isEmpty())
            m_nomePredefinito = m_ultimoSelezionato;
        else
            m_nomePredefinito = primoNome();
    }
    QString name = m_nomePredefinito;
    UtilizzaPreferito(name, record);
}

// Renames a composition and returns the name it has afterwards: a number is added when the new one
// is taken, and the old name comes back when nothing was renamed. The system composition can't be
// renamed.
QString ClasseListaPreferiti::RinominaFavorito(const QString &oldName, const QString &newName)
{
    if (oldName == m_nomeDiSistema)
        return oldName;
    const QString free = GetNomeNuovoPreferito(newName);
    QDomElement p = GetPreferito(oldName);
    if (p.isNull())
        return oldName;
    // A composition without a text node in its name element has nothing to overwrite and is left
    // as it is.
    QDomNode text = p.firstChildElement(kNome).firstChild();
    if (!text.isText())
        return oldName;
    text.setNodeValue(free);
    m_testoIlleggibile = false;
    // The members refer to compositions by name, so they have to follow the change or they would
    // point to nothing. The system name needs no such step, being refused above.
    if (m_ultimoSelezionato == oldName)
        m_ultimoSelezionato = free;
    if (m_nomePredefinito == oldName)
        m_nomePredefinito = free;
    return free;
}

// Takes only the name of an existing composition and returns the name in force afterwards, so a
// caller sees a refusal by comparing. The two setters below follow the same rule.
QString ClasseListaPreferiti::SetUltimoSelezionato(const QString &name)
{
    if (!GetPreferito(name).isNull())
        m_ultimoSelezionato = name;
    return m_ultimoSelezionato;
}

QString ClasseListaPreferiti::SetPredefinito(const QString &name)
{
    if (!GetPreferito(name).isNull())
        m_nomePredefinito = name;
    return m_nomePredefinito;
}

QString ClasseListaPreferiti::SetDiSistema(const QString &name)
{
    if (!GetPreferito(name).isNull())
        m_nomeDiSistema = name;
    return m_nomeDiSistema;
}

// Removes a composition and repairs the names that pointed to it. The system composition is
// refused, as is an unknown name.
bool ClasseListaPreferiti::EliminaPreferito(const QString &name)
{
    if (name == m_nomeDiSistema)
        return false;
    const QDomElement p = GetPreferito(name);
    if (p.isNull())
        return false;
    m_root.removeChild(p);
    --m_numero;
    m_testoIlleggibile = false;
    // Must be done before the default is repaired, which would otherwise pick the name just
    // deleted.
    if (m_ultimoSelezionato == name)
        m_ultimoSelezionato.clear();
    // A deleted default passes to the last used composition, or is cleared when none is left, or
    // goes to the first one, which then also becomes the last used. With A and B, and A as both,
    // deleting A makes B both.
    if (m_nomePredefinito == name) {
        if (!m_ultimoSelezionato.isEmpty()) {
            m_nomePredefinito = m_ultimoSelezionato;
        } else if (m_numero < 1) {
            m_nomePredefinito.clear();
        } else {
            m_nomePredefinito = primoNome();
            m_ultimoSelezionato = m_nomePredefinito;
        }
    }
    return true;
}

// Changes a text inside the stored parameters of the compositions, in elements of one tag at any
// depth. Only an element whose whole text equals oldText is changed. The answer tells whether
// anything was, and saving is left to the caller.
bool ClasseListaPreferiti::RinominaElemento(const QString &oldText, const QString &newText, eOggettoRinomina kind)
{
    if (m_root.isNull())
        return false;
    const QString tag = kind == Rinomina_Sezione ? QStringLiteral("sezione")
        : kind == Rinomina_Parametro2            ? QStringLiteral("parametro2")
                                                 : QStringLiteral("parametro1");
    bool changed = false;
    const QDomNodeList nodes = m_root.elementsByTagName(tag);
    for (int i = 0; i < nodes.count(); ++i) {
        QDomElement e = nodes.at(i).toElement();
        if (e.text() != oldText)
            continue;
        QDomNode first = e.firstChild();
        if (first.isText()) {
            first.setNodeValue(newText);
            changed = true;
        }
    }
    return changed;
}

// First composition in stored order, not in the sorted order shown by the lists; empty when there
// is none.
QString ClasseListaPreferiti::primoNome() const
{
    const QList<QString> names = GetListaPreferitiContenuti();
    return names.isEmpty() ? QString() : names.first();
}

// ---------------------------------------------------------------------------

IPreferiti::IPreferiti(ZelCartella *document, const QString &id, const QString &description)
    : m_cartella(document)
    , m_id(id)
    , m_descrizione(description)
    , m_lista(document, id)
{
}

bool IPreferiti::EliminaPreferito(const QString &name)
{
    // Set even if the deletion is then refused; Salva compares the texts and doesn't rely on this
    // flag.
    m_modificato = true;
    return m_lista.EliminaPreferito(name);
}

bool IPreferiti::EsistePreferito(const QString &name) const
{
    return m_lista.EsistePreferito(name);
}

bool IPreferiti::GetApriDialogoImpostazioni(const QString &name) const
{
    // The reserved name has no stored record to ask, so the settings dialog is opened for it.
    if (name == QLatin1String(ID_PREFERITO_DEFAULT))
        return true;
    return m_lista.GetApriDialogoPreferito(name);
}

QString IPreferiti::GetNomeNuovoPreferito(const QString &proposal) const
{
    const QString defaultText = AppText(AppText::PREFERITI_DEFAULT).translate();
    // The translated "Default" is a placeholder and not a name worth keeping, so a new composition
    // is called after the list's description instead.
    if (proposal.isEmpty() || proposal == defaultText)
        return m_lista.GetNomeNuovoPreferito(m_descrizione);
    return m_lista.GetNomeNuovoPreferito(proposal);
}

// Returns the names sorted for display; capitals come before small letters, so "Zeta" stands
// before "alfa".
QStringList IPreferiti::GetNomiPreferiti() const
{
    QStringList names = m_lista.GetListaPreferitiContenuti();
    // QString's operator< compares UTF-16 code units.
    std::sort(names.begin(), names.end());
    return names;
}

bool IPreferiti::GetParametriPreferito(ParametriDlgXML &record) const
{
    return GetParametriPreferito(GetPreferitoInUso(), record);
}

bool IPreferiti::GetParametriPreferito(const QString &name, ParametriDlgXML &record) const
{
    return m_lista.ImpostaFavorito(name, record);
}

bool IPreferiti::Salva(bool withUndo)
{
    if (!m_cartella)
        return false;
    // Only a text that differs from the stored one marks the document
    // modified (the writers below do that): a dialog accepted without a
    // change sets the flag too, and books merely looked at must not ask
    // to be saved.
    m_modificato = false;
    if (withUndo) {
        // The undo text takes the list's description as its argument, so the step names what was
        // changed.
        AppText undo(AppText::UNDO_MODIFICA_PARAM);
        undo.addArg(m_descrizione);
        return m_lista.SalvaInSyskey_ConUndo(m_cartella, m_id, undo);
    }
    return m_lista.SalvaInSyskey(m_cartella, m_id);
}

bool IPreferiti::SetPreferitoInUso(const QString &name)
{
    // The setter returns the name in force, so equality means that the composition exists and was
    // taken.
    return m_lista.SetUltimoSelezionato(name) == name;
}

bool IPreferiti::SetParametriPreferito(const ParametriDlgXML &record)
{
    m_modificato = true;
    const QString inUse = m_lista.GetUltimoSelezionato();
    // Needs a composition in use; the second test confirms that the record was stored under that
    // very name.
    return !inUse.isEmpty() && m_lista.SalvaFavorito_InUso(record) == inUse;
}

bool IPreferiti::SetParametriPreferito(const QString &name, const ParametriDlgXML &record)
{
    m_modificato = true;
    // True means stored under exactly this name; for an empty name nothing is stored.
    return m_lista.SalvaFavorito(name, record) == name;
}
