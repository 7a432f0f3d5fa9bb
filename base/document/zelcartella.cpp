/*
 * Keeps the state of one open document: the base data, the list of units it owns and the
 * application logic object it calls at fixed moments. The base data exist twice, as fields and as
 * rows of the system key table, and a pair of methods copies them in either direction, the action
 * and the units following with their own values. Adding, deleting and deriving units first ask
 * CambioPermesso, which refuses while a TenutaCartella hold covers the document and the call comes
 * from a deeper event delivery. Lookups by type and by display place use indexes built on demand
 * and kept or dropped as units come and go. After a file is read, VerifyLettoTuttoDaFile must find
 * the system key table before values can be taken from it.
 */
#include "base/document/zelcartella.h"

#include "base/messages/apptext.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/messages/msgmgr.h"
#include "base/document/passwordcartella.h"
#include "base/data/tipodefcampo.h"
#include "base/common/consegnaeventi.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartmgr.h"
#include "base/document/zeldataunit.h"
#include "system/cprogrversion.h"
#include "system/csystem.h"
#include "system/languagedll.h"
#include "system/tipofile.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Section and key under which the base data lie in the system key table. The writer, the reader,
// the undo copy and the password update share them, so a change here would leave the rows of
// existing documents unfound.
const char *const kSezione = "CARTELLA";
const char *const kChiave = "DATIBASECARTELLA";

// Numbers of the new documents of this run; the first is 1.
int g_nuovoNumero = 1;
// One prompt for the whole program, not owned here. While it is null, TestaPassword refuses an
// empty entry for a protected document instead of asking.
IInputPassword *s_inputPassword = nullptr;

// Treats two types as related when they share the group and both sub-types stand in that group's
// list. In group 130, sub-types 100 and 110 are related, while 100 and 120 are not. In group 400
// the sub-type does not matter, and a group without a case has no relations, so IsSameType then
// rests on plain equality.
bool inFamiglia(const CartellaAppDes &a, const CartellaAppDes &b)
{
    if (a.gruppo != b.gruppo)
        return false;
    auto both = [&](std::initializer_list<qint32> subTypes) {
        bool inA = false, inB = false;
        for (qint32 t : subTypes) {
            inA = inA || a.sottoTipo == t;
            inB = inB || b.sottoTipo == t;
        }
        return inA && inB;
    };
    switch (a.gruppo) {
    case 130: return both({100, 110});
    case 110: return both({100, 110});
    case 100: return both({100, 110, 120, 130});
    case 400: return true;
    default: return false;
    }
}

// The message is posted with a null document, so it belongs to no document's list. Without a
// message manager the error goes unreported and the caller's return value is the sole sign of it.
void postaErrore(AppMsg::TextId id)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(AppMsg(id), static_cast<ZelCartella *>(nullptr));
}

} // namespace

ZelCartella::ZelCartella(const OpzioniCreaCartella &options)
    : IMsgCartella(nullptr)
    , m_storiaUndo(this)
    , m_datiBase(options)
{
    m_datiBase.appDes = options.appDes;
    m_versioneCreazione = CProgrVersion::GetCurrentVersionString();
    // List types count from 1 and the array from 0: slot 0 holds type 1. GetRigaListRiservata
    // undoes the same shift, so the two must change together. The document is set as guard of
    // these lists, as AddZelDataUnit does for the rows of tables.
    for (int i = 0; i < kRigheRiservate; ++i) {
        m_righeRiservate[i].SetTipoLista(i + 1);
        m_righeRiservate[i].SetGuardia(this);
    }
}

QString ZelCartella::MsgNomeCartella() const
{
    return GetNomePerSalvataggio(false);
}

// Without a document manager there is nobody to ask, and the document counts as open.
bool ZelCartella::MsgIsAperta() const
{
    const ZelCartMgr *manager = ToolMgr::GetCartMgr();
    return !manager || manager->isCartellaValid(this);
}

// The order matters. Messages are cleared and CartellaDeleted is emitted while the units and the
// action still exist, so a receiver can still reach them; after that the history, the units and
// the action go in turn.
ZelCartella::~ZelCartella()
{
    RemoveFileTemp();
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList(this);
    emit CartellaDeleted();
    // The history refers to the units: empty it before they go.
    m_storiaUndo.VuotaUndo();
    // Borrowed from m_units, so it is cleared rather than deleted: qDeleteAll frees the table with
    // the other units.
    m_sysKey = nullptr;
    qDeleteAll(m_units);
    m_units.clear();
    m_unitSet.clear();
    // The action goes after the units, so the destructor of an application type must not touch the
    // tables of its document.
    delete m_action;
    m_action = nullptr;
}

// The document takes ownership of the action and deletes the one it had.
void ZelCartella::SetZelAction(ZelAction *action)
{
    // Setting the same action again must do nothing; otherwise the object would be deleted and its
    // dangling pointer stored.
    if (action == m_action)
        return;
    delete m_action;
    m_action = action;
}

// ---------------------------------------------------------------------------
// Type, languages and base data

bool ZelCartella::IsSameType(const ZelCartella *other) const
{
    if (!other)
        return false;
    const CartellaAppDes a = GetAppDes();
    const CartellaAppDes b = other->GetAppDes();
    return a == b || inFamiglia(a, b);
}

const LangModule *ZelCartella::LangCreation() const
{
    return LanguageDll::GetInstance()->GetLanguage(m_datiBase.langCreation);
}

QString ZelCartella::GetResString(const TextDef &text) const
{
    return text.translate(LangCurrent());
}

void ZelCartella::SetVersioni(const QString &creation, const QString &lastSaved, const QString &highest,
                              const QString &highestFormat)
{
    m_versioneCreazione = creation;
    m_versioneUltimoSalvataggio = lastSaved;
    m_versioneMax = highest;
    m_versioneMaxFile = highestFormat;
}

// Takes the list type, from 1 to kRigheRiservate, not an array index. A number outside that range
// gives null, which callers have to check.
RigaList *ZelCartella::GetRigaListRiservata(int listType)
{
    return listType >= 1 && listType <= kRigheRiservate ? &m_righeRiservate[listType - 1] : nullptr;
}

const RigaList *ZelCartella::GetRigaListRiservata(int listType) const
{
    return listType >= 1 && listType <= kRigheRiservate ? &m_righeRiservate[listType - 1] : nullptr;
}

// ---------------------------------------------------------------------------
// Password

void ZelCartella::SetInputPassword(IInputPassword *prompt)
{
    s_inputPassword = prompt;
}

IInputPassword *ZelCartella::GetInputPassword()
{
    return s_inputPassword;
}

// Compares the entry with the stored password and, for an empty entry on a protected document, may
// ask the person up to three times. True means the document may be opened with what was given.
bool ZelCartella::TestaPassword(const QString &entry)
{
    const QString &stored = m_datiBase.password;
    // A document without a password accepts just the empty entry; a password given for it counts
    // as wrong and is reported below.
    if (stored.isEmpty() ? entry.isEmpty() : PasswordCartella::Verifica(stored, entry))
        return true;
    // A wrong entry that is not empty ends here without a prompt: the three attempts are for
    // callers that passed no password.
    if (!entry.isEmpty()) {
        postaErrore(AppMsg::ERR_PASSWORDERRATA);
        return false;
    }
    // An empty entry for a protected document: ask, unless nobody can be
    // asked (no dialog installed, a batch command or a test run).
    const MsgMgr *msg = ToolMgr::msgMgr;
    if (!s_inputPassword || (msg && (msg->IsCmdMode() || msg->IsTestMode()))) {
        postaErrore(AppMsg::ERR_PASSWORDERRATA);
        return false;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        QString answer;
        // Cancelling the prompt ends the check at once and posts no error. An empty or wrong
        // answer uses up an attempt, so three wrong answers post three wrong-password messages and
        // then the one for exhausted attempts.
        if (!s_inputPassword->InputPassword(GetNomeFile(), answer))
            return false;
        if (!answer.isEmpty() && PasswordCartella::Verifica(stored, answer))
            return true;
        postaErrore(AppMsg::ERR_PASSWORDERRATA);
    }
    postaErrore(AppMsg::ERR_PASSWORDESAURITITENTATIVI);
    return false;
}

void ZelCartella::PasswordPreparaPerSalvataggio()
{
    QString &stored = m_datiBase.password;
    // Makes repeated calls harmless: once the stored text is a hash it is left alone, and it is
    // not hashed a second time.
    if (stored.isEmpty() || PasswordCartella::IsHash(stored))
        return;
    // A clear text kept from an older file: the comparison upper-cases the
    // entry, so the hash is made of the text as it was stored.
    stored = PasswordCartella::Hash(stored);
    // The key row holds its own copy of the password. Without this update the clear text would
    // remain in the table although the field already has the hash.
    if (RigaList *rows = sysKeyRows())
        rows->SysKey_SetValue(stored, QString::fromLatin1(kSezione), QString::fromLatin1(kChiave),
                              QStringLiteral("PW"));
}

// ---------------------------------------------------------------------------
// Paths, names and captions

QString ZelCartella::PathCartella_Rimuovi(const QString &path) const
{
    return TipoFile::RimuoviPath(path, PathCartella());
}

QString ZelCartella::PathCartella_Cambia(const QString &path) const
{
    return TipoFile::CambiaPath(path, PathCartella());
}

QString ZelCartella::PathCartella_Aggiungi(const QString &name) const
{
    return TipoFile::AggiungiPath(name, PathCartella());
}


// ---------------------------------------------------------------------------
// Holds of tasks

bool ZelCartella::CambioPermessoMuto() const
{
    // A change is permitted when nothing holds the document, or when the current delivery depth
    // does not exceed the level derived from the depth at which the first hold began. The task
    // that holds the document can thus go on changing it, while events handled deeper inside that
    // task are refused. It makes no sound, which suits SetModified.
    return m_tenute == 0
           || ConsegnaEventi::Profondita() <= ConsegnaEventi::LivelloDelCompito(m_livelloTenuta);
}

// Gives the answer of CambioPermessoMuto and adds the beep for a refusal. Methods that change the
// list of units ask it before they touch anything, so a refused call leaves the document as it
// was.
bool ZelCartella::CambioPermesso() const
{
    if (CambioPermessoMuto())
        return true;
    // One beep for each event delivered on a loop's own behalf: a refused
    // command meets the refusal again at each row it would have changed,
    // and what its handling delivers in turn is part of it.
    const quint64 delivery = ConsegnaEventi::Numero(ConsegnaEventi::LivelloDelCompito(m_livelloTenuta) + 1);
    // Remembers the delivery that last beeped. If one command is refused at fifty rows within the
    // same delivery, the first refusal sounds and the other forty-nine just return false.
    if (delivery != m_rifiutoSuonato) {
        m_rifiutoSuonato = delivery;
        CSystem::MessageBeep();
    }
    return false;
}

// Counts the holds over all documents together, while m_tenute counts those of one document.
int ZelCartella::s_tenuteInCorso = 0;

// Holds may be nested. The first one records the delivery depth and later ones raise the count
// alone, so with two holds the level stays that of the outer one, and releasing the inner leaves a
// count of 1 and the document still held. ZelAction::ArchiviaSuFile keeps such a hold for the
// length of an export.
TenutaCartella::TenutaCartella(ZelCartella *document)
    : m_cartella(document)
{
    if (!document)
        return;
    ++ZelCartella::s_tenuteInCorso;
    if (document->m_tenute++ == 0)
        document->m_livelloTenuta = ConsegnaEventi::Profondita();
}

TenutaCartella::~TenutaCartella()
{
    // Mirrors the constructor: a hold made on a null document counted nothing and must take
    // nothing off. The document must outlive its holds, since the count is written through the
    // pointer.
    if (!m_cartella)
        return;
    --m_cartella->m_tenute;
    --ZelCartella::s_tenuteInCorso;
}

// ---------------------------------------------------------------------------
// Flags

void ZelCartella::SetModified(bool modified)
{
    // A refused change marks nothing.
    if (modified && !CambioPermessoMuto())
        return;
    // Clearing the mark is possible under a hold too, because the test above stops just the
    // setting of it.
    m_modified = modified;
    if (modified) {
        // The count grows with each accepted change and is not reset when the mark is cleared,
        // unlike the minute of the last change.
        ++m_changeCount;
        m_minuteLastChange = ToolMgr::GetMinutesFromStart();
    } else {
        m_minuteLastChange = 0;
        // Clearing reaches down to the units, whose own marks would otherwise survive. Setting the
        // mark on the document leaves the units as they are.
        for (ZelDataUnit *unit : m_units)
            unit->SetModified(false);
    }
    emit CartellaModified(modified);
}

void ZelCartella::SetMinuteLastSaved()
{
    m_minuteLastSaved = ToolMgr::GetMinutesFromStart();
}

void ZelCartella::SetReadOnly()
{
    m_readOnly = true;
    // The modified mark keeps its value. The signal tells listeners that the state they show has
    // changed, since GetTestoCaption now adds the read-only text.
    emit CartellaModified(m_modified);
}

void ZelCartella::ChangeNotifyAfterCommand(bool flag)
{
    if (m_action)
        m_action->ChangeNotifyAfterCommand(flag);
}

void ZelCartella::NotifyAllDataUnitReset()
{
    for (ZelDataUnit *unit : m_units)
        if (auto *table = qobject_cast<ZDTabDati *>(unit))
            table->NotifyViewResetTable();
}

void ZelCartella::VisteNotifyDatiCampoChange(quint32 type, const ColonnaList &columns)
{
    for (ZelDataUnit *unit : m_units) {
        auto *table = qobject_cast<ZDTabDati *>(unit);
        // The change goes to tables whose columns follow those of the given type, not to the table
        // of that type as such.
        if (!table || quint32(table->GetColonneSeguono()) != type)
            continue;
        table->VisteList().NotifyDatiCampoChange(columns);
        // The reset comes after the columns have changed, so that a view reading the table again
        // finds the new ones.
        table->NotifyViewResetTable();
    }
}

// ---------------------------------------------------------------------------
// Units

bool ZelCartella::AddZelDataUnit(ZelDataUnit *unit)
{
    // Ownership passes to the document on success alone. After false the caller still owns the
    // unit and has to free it.
    if (!unit || !CambioPermesso())
        return false;
    if (auto *table = qobject_cast<ZDTabDati *>(unit))
        table->SetGuardiaRighe(this);
    // The list keeps the order and owns the units, and the set answers isZelDataUnitValid without
    // a search. Both must change together, here and in deleteUnitAt.
    m_units.append(unit);
    m_unitSet.insert(unit);
    m_sequenceValid = false;
    // Last in list order: the first of its type only when it is the only one.
    if (m_firstOfTypeValid && !m_firstOfType.contains(unit->GetTipoDataUnit()))
        m_firstOfType.insert(unit->GetTipoDataUnit(), unit);
    return true;
}

ZelDataUnit *ZelCartella::GetZelDataUnit(quint32 type) const
{
    // Callers look up a type for each of the units (copies, merges, undo):
    // one pass puts every type's first unit aside.
    if (!m_firstOfTypeValid) {
        m_firstOfType.clear();
        for (ZelDataUnit *unit : m_units)
            if (!m_firstOfType.contains(unit->GetTipoDataUnit()))
                m_firstOfType.insert(unit->GetTipoDataUnit(), unit);
        m_firstOfTypeValid = true;
    }
    return m_firstOfType.value(type, nullptr);
}

ZDTabDati *ZelCartella::GetTabDati(quint32 type) const
{
    // Null also when the first unit of the type exists but is not a table.
    return qobject_cast<ZDTabDati *>(GetZelDataUnit(type));
}

ZelDataUnit *ZelCartella::GetZelDataUnitFromName(const QString &name, Qt::CaseSensitivity cs) const
{
    for (ZelDataUnit *unit : m_units)
        if (QString::compare(unit->GetName(), name, cs) == 0)
            return unit;
    return nullptr;
}

ZelDataUnit *ZelCartella::GetZelDataUnitFromNameXml(const QString &name, Qt::CaseSensitivity cs) const
{
    for (ZelDataUnit *unit : m_units)
        if (QString::compare(unit->GetNameXML(), name, cs) == 0)
            return unit;
    return nullptr;
}

int ZelCartella::GetZelDataUnitVisibiliCount() const
{
    int n = 0;
    for (const ZelDataUnit *unit : m_units)
        n += unit->IsVisible() ? 1 : 0;
    return n;
}

// Compares the address and does not read the object, so it can be asked about a pointer whose unit
// may already have been deleted.
bool ZelCartella::isZelDataUnitValid(const ZelDataUnit *unit) const
{
    return unit && m_unitSet.contains(unit);
}

void ZelCartella::buildDisplaySequence() const
{
    // Display sequence: the key "order.type.position" compared as text, so
    // an order of 1000 comes before one of 990. The position makes every
    // key different.
    ++m_displaySequenceBuilds;
    QVector<QPair<QString, ZelDataUnit *>> keyed;
    keyed.reserve(m_units.size());
    for (int i = 0; i < m_units.size(); ++i) {
        ZelDataUnit *u = m_units.at(i);
        // Type and position are compared as text as well: with equal order and type, position 10
        // sorts before position 2, because "900.1001.10" is less than "900.1001.2".
        keyed.append(qMakePair(QStringLiteral("%1.%2.%3").arg(u->GetOrdine()).arg(u->GetTipoDataUnit()).arg(i + 1), u));
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const QPair<QString, ZelDataUnit *> &a, const QPair<QString, ZelDataUnit *> &b) {
                  return a.first < b.first;
              });
    m_sequence.clear();
    m_sequence.reserve(keyed.size());
    m_placeInSequence.clear();
    m_placeInSequence.reserve(keyed.size());
    for (const auto &k : qAsConst(keyed)) {
        // The size is read before the append and is therefore the index the unit is about to get.
        m_placeInSequence.insert(k.second, m_sequence.size());
        m_sequence.append(k.second);
    }
    m_sequenceValid = true;
}

// Walks the display sequence: null gives the first unit, and the last unit gives null, which ends
// a loop. A unit that is not in this document also gives null, since its place is -1.
ZelDataUnit *ZelCartella::GetNextZelDataUnit(const ZelDataUnit *unit) const
{
    if (!m_sequenceValid)
        buildDisplaySequence();
    if (!unit)
        return m_sequence.value(0, nullptr);
    const int place = m_placeInSequence.value(unit, -1);
    return place < 0 ? nullptr : m_sequence.value(place + 1, nullptr);
}

// Works on the order numbers, not on the display sequence: it looks for the highest order below
// that of the given unit. With orders 10, 20 and 20, both units of order 20 lead back to the one
// of order 10. On equal orders the earlier in the list wins, and null starts from the highest
// order below 9999.
ZelDataUnit *ZelCartella::GetPrevZelDataUnit(const ZelDataUnit *unit) const
{
    const qint32 limit = unit ? unit->GetOrdine() : 9999;
    ZelDataUnit *best = nullptr;
    for (ZelDataUnit *u : m_units) {
        if (u->GetOrdine() >= limit)
            continue;
        if (!best || u->GetOrdine() > best->GetOrdine())
            best = u;
    }
    return best;
}

// The common end of the deleting methods, which have asked for permission beforehand. The unit
// leaves the list and the set first and is freed last, because the steps between still use it.
void ZelCartella::deleteUnitAt(int i)
{
    ZelDataUnit *unit = m_units.takeAt(i);
    m_unitSet.remove(unit);
    m_sequenceValid = false;
    // The type index is dropped only if this unit stood in it as the first of its type; the
    // removal of a later one leaves the index correct.
    if (m_firstOfTypeValid && m_firstOfType.value(unit->GetTipoDataUnit()) == unit)
        m_firstOfTypeValid = false;
    // The history must let go of the unit while the object still exists, or it would keep a
    // pointer to freed memory.
    m_storiaUndo.NotifyDeleteDataUnit(unit);
    if (unit == m_sysKey)
        m_sysKey = nullptr;
    delete unit;
}

bool ZelCartella::DeleteZelDataUnit(ZelDataUnit *unit)
{
    const int i = m_units.indexOf(unit);
    // The search comes before the permission, so a unit foreign to this document is turned down
    // without a beep.
    if (i < 0 || !CambioPermesso())
        return false;
    deleteUnitAt(i);
    return true;
}

// The units go from the last, each by its index: no search of the list
// per unit.
bool ZelCartella::DeleteZelDataUnit(quint32 type)
{
    // False has two meanings for the caller: the change was refused, or there was no unit of this
    // type.
    if (!CambioPermesso())
        return false;
    bool deleted = false;
    for (int i = m_units.size() - 1; i >= 0; --i) {
        if (m_units.at(i)->GetTipoDataUnit() == type) {
            deleteUnitAt(i);
            deleted = true;
        }
    }
    return deleted;
}

bool ZelCartella::DeleteAllZelDataUnit()
{
    if (!CambioPermesso())
        return false;
    // Taking the last unit each time avoids shifting the rest of the list.
    while (!m_units.isEmpty())
        deleteUnitAt(m_units.size() - 1);
    return true;
}

// Gives the name of the file or, before the first save, one made of the application description
// and the document number, such as a description followed by " - 3". A file "a.b.txt" gives "a.b"
// without its extension, because just the last suffix is cut.
QString ZelCartella::GetNomePerSalvataggio(bool withExtension) const
{
    QString name;
    if (!GetNomeFile().isEmpty()) {
        const QFileInfo info(GetNomeFile());
        name = withExtension ? info.fileName() : info.completeBaseName();
    } else {
        name = GruppiApplicazioni::GetAppDescrizione(GetAppDes(), LangCurrent());
        if (m_datiBase.nrDocumento > 0)
            name += QStringLiteral(" - ") + QString::number(m_datiBase.nrDocumento);
        if (withExtension)
            name += QLatin1Char('.') + CProgrVersion::GetFileExtention();
    }
    return TipoFile::PulisciPerFileName(name);
}

// The folder of the file comes first; the default folder serves while the name carries none, as in
// a document not yet saved.
QString ZelCartella::PathCartella() const
{
    const QString folder = TipoFile::EstraiPath(GetNomeFile());
    return folder.isEmpty() ? m_defaultFolder : folder;
}

// Refused once the document has a file name, since relative paths then follow the file.
bool ZelCartella::PathCartella_SetDefault(const QString &folder)
{
    if (!GetNomeFile().isEmpty())
        return false;
    m_defaultFolder = folder;
    return true;
}

// Detaches the document from its file and makes it a new, unnamed one. It takes the current number
// and returns the next: the first call of a run sets 1 and returns 2, so the document's own number
// must be read from its base data.
int ZelCartella::SetNuovoNome()
{
    // The lock goes before the name is cleared, while the file object still knows which file it
    // belongs to.
    m_file.UnLock();
    m_readOnly = false;
    m_convertita = false;
    m_file.SetNomeFile(QString());
    m_identitaFile = FileIdentity();
    m_datiBase.nrDocumento = g_nuovoNumero;
    return ++g_nuovoNumero;
}

// Takes the first of three texts that exists: the file name, the headings, or the name proposed
// for saving.
QString ZelCartella::GetTestoCaption() const
{
    QString caption;
    if (!GetNomeFile().isEmpty()) {
        caption = TipoFile::AccorciaFileName(GetNomeFile(), 90);
    } else if (!m_datiBase.intestazione1.isEmpty()) {
        caption = m_datiBase.intestazione1;
        if (!m_datiBase.intestazione2.isEmpty())
            caption += QStringLiteral(" - ") + m_datiBase.intestazione2;
    } else {
        caption = TipoFile::AccorciaFileName(GetNomePerSalvataggio(false), 90);
    }
    // Added after the shortening, so that a long name cannot push the read-only mark out of the
    // caption.
    if (m_readOnly)
        caption += QStringLiteral("[%1]").arg(AppText(AppText::CAPTION_FILEREADONLY).translate(LangCurrent()));
    return caption;
}

void ZelCartella::GetOpzioniCreazione(OpzioniCreaCartella &options) const
{
    options.appDes = m_datiBase.appDes;
    options.decimaliImporto = m_datiBase.arrotonda.GetDecimals();
    // Starts equal to the decimals of the base amounts; an application type can replace it in its
    // hook.
    options.decimaliImportoValuta = options.decimaliImporto;
    options.tipoArrotondamento = m_datiBase.arrotonda.GetRoundingType();
    options.nazione = m_datiBase.nazione;
    options.locale = m_datiBase.langCurrent;
    // Called last, so that what the application type sets wins over the values filled in above.
    if (m_action)
        m_action->GetOpzioniCreazione(options);
}

// Replaces the base data as a whole, with an undo step when a container is given and the system
// key table exists.
void ZelCartella::SetDatiBase(const DatiBaseCartella &datiBase, ContenitoreUndo *undo)
{
    // Brings the rows up to date with the old fields first, because the undo step copies rows, not
    // fields; stale rows would make undo restore older values.
    SysKey_SetSysKeyConValoriVariabili();
    if (undo && m_sysKey) {
        OperazioneUndo *op = undo->AddUndo(UNDO_OTHER, this);
        op->sysKeySalvate.reset(new RigaList);
        op->sysKeySalvate->SysKey_CopyFromOther(*m_sysKey->GetRigaList(), QString::fromLatin1(kSezione),
                                                QString::fromLatin1(kChiave), QString());
    }
    m_datiBase = datiBase;
    // A new password given in clear text is kept only as its hash.
    if (!m_datiBase.password.isEmpty() && !PasswordCartella::IsHash(m_datiBase.password))
        m_datiBase.password = PasswordCartella::Hash(m_datiBase.password);
    // Writes the new fields into the rows, with the password already hashed by the lines above.
    SysKey_SetSysKeyConValoriVariabili();
    m_modified = true;
    m_minuteLastChange = ToolMgr::GetMinutesFromStart();
    emit CartellaModified(true);
}

// Merges the base data of another document into this one. The fields copied here leave out the
// password, the languages and the rounding, which stay those of this document.
void ZelCartella::CopiaDatiBase(const ZelCartella *other, int flags)
{
    if (!other || other == this)
        return;
    const DatiBaseCartella &o = other->m_datiBase;
    m_datiBase.intestazione1 = o.intestazione1;
    m_datiBase.intestazione2 = o.intestazione2;
    m_datiBase.nazione = o.nazione;
    m_datiBase.stileDefault = o.stileDefault;
    m_datiBase.hashMethod = o.hashMethod;
    const int last = o.varLibereChiave.QueryMaxNcdUsed();
    for (int i = 1; i <= last; ++i) {
        const QString key = o.varLibereChiave.CampoDatiGet(i);
        // A free variable that this document already has keeps its own value; the other document's
        // is skipped. This also keeps a key repeated in the source from being added twice.
        if (key.isEmpty() || m_datiBase.varLibereChiave.GetNcd_FindExact(key) != 0)
            continue;
        // Keys and values are two containers tied by position, so both are written at the same
        // number. If the keys here end at 2, a new key found at position 5 of the source goes to
        // 3, together with its value.
        const int n = m_datiBase.varLibereChiave.QueryMaxNcdUsed() + 1;
        m_datiBase.varLibereChiave.CampoDatiSet(n, key);
        m_datiBase.varLibereValore.CampoDatiSet(n, o.varLibereValore.CampoDatiGet(i));
    }
    // The hook takes a plain pointer, hence the cast. An override that wrote through it would
    // change a document the caller handed over as const.
    if (m_action)
        m_action->CopiaDatiBase(const_cast<ZelCartella *>(other), flags);
}

QString ZelCartella::GetAttribute(qint32 n) const
{
    QString text;
    m_attributi.CampoDatiGet(n, text);
    return text;
}

// ---------------------------------------------------------------------------
// System keys

RigaList *ZelCartella::sysKeyRows() const
{
    // Null until the system key table is made or found. The SysKey_ accessors below then return
    // false instead of failing.
    return m_sysKey ? m_sysKey->GetRigaList() : nullptr;
}

bool ZelCartella::SysKey_SetValue(const QString &value, const QString &section, const QString &key,
                                  const QString &subKey)
{
    RigaList *rows = sysKeyRows();
    return rows && rows->SysKey_SetValue(value, section, key, subKey);
}

bool ZelCartella::SysKey_SetValue(qint64 value, const QString &section, const QString &key, const QString &subKey)
{
    RigaList *rows = sysKeyRows();
    return rows && rows->SysKey_SetValue(value, section, key, subKey);
}

bool ZelCartella::SysKey_GetValue(QString &out, const QString &section, const QString &key,
                                  const QString &subKey) const
{
    // The result is reset before the lookup, so without a system key table the caller gets an
    // empty text and not its earlier value. The overloads for bool and numbers do the same with
    // false and 0.
    out.clear();
    const RigaList *rows = sysKeyRows();
    return rows && rows->SysKey_GetValue(out, section, key, subKey);
}

bool ZelCartella::SysKey_GetValue(bool &out, const QString &section, const QString &key,
                                  const QString &subKey) const
{
    out = false;
    const RigaList *rows = sysKeyRows();
    return rows && rows->SysKey_GetValue(out, section, key, subKey);
}

bool ZelCartella::SysKey_GetValue(qint32 &out, const QString &section, const QString &key,
                                  const QString &subKey) const
{
    out = 0;
    const RigaList *rows = sysKeyRows();
    return rows && rows->SysKey_GetValue(out, section, key, subKey);
}

bool ZelCartella::SysKey_GetValue(qint64 &out, const QString &section, const QString &key,
                                  const QString &subKey) const
{
    out = 0;
    const RigaList *rows = sysKeyRows();
    return rows && rows->SysKey_GetValue(out, section, key, subKey);
}

// Can be called repeatedly: it keeps the table it knows, else adopts one already among the units,
// and creates a new one if neither exists. This prevents a second system key table in the
// document.
void ZelCartella::SysKey_CreateUnit()
{
    if (!m_sysKey) {
        for (ZelDataUnit *unit : m_units) {
            if (unit->GetTipoDataUnit() == ZelDataUnit::TIPO_SYSKEY) {
                if (auto *table = qobject_cast<ZDTabDati *>(unit)) {
                    m_sysKey = table;
                    return;
                }
            }
        }
    } else {
        return;
    }
    auto *table = new ZDTabDati(this, ZelDataUnit::TIPO_SYSKEY);
    table->SetName(TipoNomeCampoCrea(AppText(AppText::SYSKEY_NOMETAB), LangCurrent()));
    table->SetSaveData(true);
    table->SetOrdine(900);
    // The table is shown in test versions alone. VerifyLettoTuttoDaFile applies the same rule to a
    // document that was read.
    table->SetVisible(CProgrVersion::IsTestVersion());
    table->SetVisteList(SysKey_CreateUnit_CreateCampi(LangCurrent()));
    AddZelDataUnit(table);
    m_sysKey = table;
}

TipoVisteList ZelCartella::SysKey_CreateUnit_CreateCampi(const LangModule *lang)
{
    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang));
    vista.nrVista = 1;
    const struct {
        AppText::TextId text;
        qint32 ncd;
    } columns[] = {{AppText::CD_SYSKEY_ID_KEY1, RigaList::NCD_SYSKEY_KEY1},
                   {AppText::CD_SYSKEY_ID_KEY2, RigaList::NCD_SYSKEY_KEY2},
                   {AppText::CD_SYSKEY_ID_KEY3, RigaList::NCD_SYSKEY_KEY3},
                   {AppText::CD_SYSKEY_ID_VALUE1, RigaList::NCD_SYSKEY_VALUE}};
    // Inserting at the current count appends, so the columns stand in the order of the array
    // above.
    for (const auto &c : columns)
        vista.ColonnaInsertAt(TipoColonna(TipoNomeCampoCrea(AppText(c.text), lang), c.ncd, TipoDefCampo(TVC_Testo), 500),
                              vista.count());
    TipoVisteList viste;
    viste.ColonnaListSet(vista);
    // Must name a view that exists in the list: it is the number given to vista.nrVista above.
    viste.SetDefaultNrVista(1);
    return viste;
}

// Writes the fields into the system key rows. The subkey names must match those in
// SysKey_SetVaribiliConValoriSysKey letter for letter, and a new field needs a line in both
// methods or it is lost on the way back.
void ZelCartella::SysKey_SetSysKeyConValoriVariabili()
{
    if (RigaList *rows = sysKeyRows()) {
        const QString s = QString::fromLatin1(kSezione);
        const QString k = QString::fromLatin1(kChiave);
        const DatiBaseCartella &d = m_datiBase;
        rows->SysKey_SetValue(d.intestazione1, s, k, QStringLiteral("Intestazione1"));
        rows->SysKey_SetValue(d.intestazione2, s, k, QStringLiteral("Intestazione2"));
        rows->SysKey_SetValue(d.password, s, k, QStringLiteral("PW"));
        rows->SysKey_SetValue(qint64(d.arrotonda.GetDecimals()), s, k, QStringLiteral("DecimaliImporto"));
        rows->SysKey_SetValue(qint64(d.arrotonda.GetRoundingType()), s, k, QStringLiteral("ArrotondaSu05"));
        rows->SysKey_SetValue(qint64(d.stileDefault), s, k, QStringLiteral("StileDefault"));
        rows->SysKey_SetValue(qint64(d.LangIdCreation()), s, k, QStringLiteral("LangID_creazione"));
        rows->SysKey_SetValue(qint64(d.LangIdCurrent()), s, k, QStringLiteral("LangID_current"));
        rows->SysKey_SetValue(qint64(d.nazione), s, k, QStringLiteral("NazioneNr"));
        rows->SysKey_SetValue(qint64(d.hashMethod), s, k, QStringLiteral("hashMethod"));
        rows->SysKey_SetValue(qint64(d.lastPage), s, k, QStringLiteral("lastPage"));
        rows->SysKey_ContCampoSet(d.varLibereChiave, s, k, QStringLiteral("ccVarLibereChiave"));
        rows->SysKey_ContCampoSet(d.varLibereValore, s, k, QStringLiteral("ccVarLibereValore"));
        rows->SysKey_ContCampoSet(d.prefVisualizza, s, k, QStringLiteral("ccPrefVisualizza"));
    }
    // The action and the units are called even when the document has no system key table.
    if (m_action)
        m_action->SysKey_SetSysKeyConValoriVariabili();
    for (ZelDataUnit *unit : m_units)
        unit->SysKey_SetSysKeyConValoriVariabili();
}

void ZelCartella::SysKey_SetVaribiliConValoriSysKey()
{
    const RigaList *rows = sysKeyRows();
    const QString s = QString::fromLatin1(kSezione);
    const QString k = QString::fromLatin1(kChiave);
    // The current language serves as the sign that base data were written. Without it the fields
    // keep their present values instead of being overwritten from rows that do not exist.
    if (rows && rows->SysKey_IsKeySet(s, k, QStringLiteral("LangID_current"))) {
        DatiBaseCartella &d = m_datiBase;
        qint32 number = 0;
        rows->SysKey_GetValue(d.intestazione1, s, k, QStringLiteral("Intestazione1"));
        rows->SysKey_GetValue(d.intestazione2, s, k, QStringLiteral("Intestazione2"));
        rows->SysKey_GetValue(d.password, s, k, QStringLiteral("PW"));
        rows->SysKey_GetValue(number, s, k, QStringLiteral("DecimaliImporto"));
        d.arrotonda.SetDecimals(number);
        rows->SysKey_GetValue(number, s, k, QStringLiteral("ArrotondaSu05"));
        d.arrotonda.SetRoundingType(number);
        // Kept to compare after the reading: the signal goes out only if the style changed, and
        // after the other base data are in place, though before the action and the units have read
        // theirs.
        const qint32 oldStyle = d.stileDefault;
        rows->SysKey_GetValue(d.stileDefault, s, k, QStringLiteral("StileDefault"));
        rows->SysKey_GetValue(number, s, k, QStringLiteral("LangID_current"));
        d.SetLangCurrent(number);
        rows->SysKey_GetValue(number, s, k, QStringLiteral("LangID_creazione"));
        d.SetLangCreation(number);
        rows->SysKey_GetValue(d.nazione, s, k, QStringLiteral("NazioneNr"));
        rows->SysKey_GetValue(d.hashMethod, s, k, QStringLiteral("hashMethod"));
        rows->SysKey_GetValue(d.lastPage, s, k, QStringLiteral("lastPage"));
        rows->SysKey_ContCampoGet(d.varLibereChiave, s, k, QStringLiteral("ccVarLibereChiave"));
        rows->SysKey_ContCampoGet(d.varLibereValore, s, k, QStringLiteral("ccVarLibereValore"));
        rows->SysKey_ContCampoGet(d.prefVisualizza, s, k, QStringLiteral("ccPrefVisualizza"));
        if (d.stileDefault != oldStyle)
            emit DefaultFontChanged();
    }
    if (m_action)
        m_action->SysKey_SetVaribiliConValoriSysKey();
    for (ZelDataUnit *unit : m_units)
        unit->SysKey_SetVaribiliConValoriSysKey();
}

// ---------------------------------------------------------------------------
// Lifecycle

bool ZelCartella::CreateAllDataUnits()
{
    // The creation language is replaced by the locale of the module found for it, and the current
    // language then starts equal to it. This comes first because the names of the tables are
    // translated with it.
    const LangModule *creation = LanguageDll::GetInstance()->GetLanguage(m_datiBase.langCreation);
    if (creation)
        m_datiBase.SetLangCreation(creation->Locale());
    m_datiBase.SetLangCurrent(m_datiBase.langCreation);
    // The system key table is made before the application type creates its own, so that the type
    // can already store settings there.
    SysKey_CreateUnit();
    return m_action ? m_action->CreateAllDataUnits() : false;
}

bool ZelCartella::VerifyLettoTuttoDaFile()
{
    // The pointer is looked up afresh among the units now in the list; the first table of the type
    // is taken.
    m_sysKey = nullptr;
    for (ZelDataUnit *unit : m_units) {
        if (unit->GetTipoDataUnit() == ZelDataUnit::TIPO_SYSKEY) {
            if (auto *table = qobject_cast<ZDTabDati *>(unit)) {
                m_sysKey = table;
                break;
            }
        }
    }
    // A document without a system key table is rejected here, and the action is not asked.
    if (!m_sysKey)
        return false;
    m_sysKey->SetVisible(CProgrVersion::IsTestVersion());
    return m_action ? m_action->VerifyLettoTuttoDaFile() : false;
}

// Adapts the tables of a document just read to the columns expected now. It relies on m_sysKey, so
// VerifyLettoTuttoDaFile has to run before it.
void ZelCartella::VerifyLettoTutto_AggiornaValori()
{
    const LangModule *creation = LanguageDll::GetInstance()->GetLanguage(m_datiBase.langCreation);
    for (ZelDataUnit *unit : m_units) {
        auto *table = qobject_cast<ZDTabDati *>(unit);
        // Tables that already define column 4 are skipped, so a second call adds nothing. The
        // others get it after column 2, titled in the creation language.
        if (!table || table->GetVisteList().GetDefinizioneColonne().NcdColExist(4))
            continue;
        TipoVisteList views = table->GetVisteList();
        views.ColonnaInsertAfterNcd(
            TipoColonna(TipoNomeCampoCrea(AppText(AppText::CD_BASE_SECTION), creation), 4, TipoDefCampo(TVC_Testo), 130), 2);
        table->SetVisteList(views);
    }
    if (m_sysKey) {
        TipoDefCampo value;
        if (m_sysKey->NcdGetDefCampo(RigaList::NCD_SYSKEY_VALUE, value) && value.maxLunghezza != 0) {
            // The views are changed in a copy and handed back, so the table learns of the change
            // through SetVisteList.
            TipoVisteList views = m_sysKey->GetVisteList();
            views.SetColonnaParametro(RigaList::NCD_SYSKEY_VALUE, TipoColonna::ColLunghezzaMax, QStringLiteral("0"));
            m_sysKey->SetVisteList(views);
        }
    }
    if (m_action) {
        // The rounding goes through the action, whose base version passes it back to this
        // document, so that an application type can step in. It is set before the type updates its
        // own values.
        m_action->SetRoundingType(m_datiBase.arrotonda.GetRoundingType());
        m_action->VerifyLettoTutto_AggiornaValori();
    }
}

// ---------------------------------------------------------------------------
// Derived tables

ZDTabDati *ZelCartella::CreateTabDatiCopia(quint32 type, quint32 sourceType)
{
    ZDTabDati *source = GetTabDati(sourceType);
    // Permission is asked before a table is made: AddZelDataUnit would refuse it under the same
    // hold and leave it without an owner.
    if (!source || !CambioPermesso())
        return nullptr;
    // A table of this type left from an earlier call is emptied and used again, so the document
    // keeps one per type and pointers to it stay valid. The result has the source's columns and no
    // rows; filling it is up to the caller.
    auto *table = qobject_cast<ZDTabDati *>(GetZelDataUnit(type));
    if (table) {
        if (table->count() > 0)
            table->RigheDelete(0, table->count());
    } else {
        table = new ZDTabDati(this, type);
        table->NrCampoChiaveSet(source->GetNrCampoChiave());
        table->NrCampoChiaveSet2(source->GetNrCampoChiave2());
        AddZelDataUnit(table);
    }
    table->NotifyViewBeginResetTable();
    // Forgets the table an earlier use was tied to. The caller sets the link that applies now, as
    // CreateWindowSelezione does.
    table->SetCopiaDi(0);
    table->SetEsempiDi(0);
    if (type == ZelDataUnit::TIPO_ESEMPI) {
        table->SetOrdine(991);
        table->SetName(TipoNomeCampoCrea(AppText(AppText::ESEMPI_NOMETAB), LangCurrent()));
    } else {
        table->SetOrdine(990);
        table->SetName(TipoNomeCampoCrea(AppText(AppText::ESTRAI_NOMETAB), LangCurrent()));
    }
    table->SetVisteList(source->GetVisteList());
    table->NotifyViewEndResetTable();
    return table;
}

// Carries edited example rows back to the table they belong to, the opposite direction of
// ZelAction::ChangeNotifyWindowBaseEsempi. Nothing happens if the memorized table is unmodified or
// names no source, or if the source is the table itself.
void ZelCartella::SalvaRigheEsempi()
{
    ZDTabDati *memorized = nullptr;
    for (ZelDataUnit *unit : m_units) {
        if (unit && unit->GetTipoDataUnit() == ZelDataUnit::TIPO_ESEMPI) {
            memorized = qobject_cast<ZDTabDati *>(unit);
            break;
        }
    }
    if (!memorized || !memorized->IsModified())
        return;
    ZDTabDati *source = memorized->GetEsempiDi() > 0 ? GetTabDati(quint32(memorized->GetEsempiDi())) : nullptr;
    if (!source || source == memorized)
        return;
    source->SetRigheEsempi(*memorized->GetRigaList());
    // The rows are now the same in both tables; clearing the mark keeps the next call from writing
    // them again.
    memorized->SetModified(false);
}

ZDTabDati *ZelCartella::CreateWindowSelezione(quint32 sourceType)
{
    ZDTabDati *source = GetTabDati(sourceType);
    if (!source)
        return nullptr;
    // A selection of the extract table is that table itself. Going on would empty it as the target
    // before its rows were copied as the source.
    if (sourceType == ZelDataUnit::TIPO_ESTRAI)
        return source;
    ZDTabDati *table = CreateTabDatiCopia(ZelDataUnit::TIPO_ESTRAI, sourceType);
    if (!table)
        return nullptr;
    const TextDef name = AppText(AppText::ESTRAI_NOMETAB);
    table->SetName(name.translate(LangCurrent()));
    // The copies are protected and remember where they came from; the list
    // is built whole and handed over once.
    RigaList rows = *source->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoRiga row = rows.at(i);
        row.protezione = 1;
        // Keeps the index of the row in the source, counted from 0: the copy of the third row
        // holds 2. It is right as of this moment and does not follow later insertions in the
        // source.
        row.rigaBase = i;
        rows.RigaSet(i, row);
    }
    table->SetRighe(rows);
    // Has to follow CreateTabDatiCopia, which sets this link to 0.
    table->SetCopiaDi(qint32(sourceType));
    // Joins the extract's own header with that of the source in brackets, in the form "Extract
    // (Accounts)".
    table->SetHeader(TipoNomeCampoCrea(name, LangCurrent()).header + QStringLiteral(" (") + source->GetHeader()
                     + QLatin1Char(')'));
    table->SetTabProtetta(false);
    table->SetVisible(true);
    table->NotifyViewResetTable();
    return table;
}
