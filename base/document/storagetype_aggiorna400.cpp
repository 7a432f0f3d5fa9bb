// The migrations of a document read from a version-400 file: other field
// numbers, settings kept only as system keys, no XML names. The common part
// is done here; the application type converts its own tables and settings
// through ZelAction's hooks, comparing them with a template (a new document
// of its type with the current tables), which lives only during the
// migration.
#include "base/document/storagetype.h"

#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/document/zeldataunit.h"

#include <algorithm>
#include <initializer_list>

namespace {

const QString kSezioneCartella = QStringLiteral("CARTELLA");
const QString kChiaveDatiBase = QStringLiteral("DATIBASECARTELLA");

// Gives null for a unit that is not a table, which the loops over a document's units use to skip
// it.
ZDTabDati *tabella(ZelDataUnit *unit)
{
    return qobject_cast<ZDTabDati *>(unit);
}

// The value of a key, only when the old keys have it.
bool leggi(const RigaList &keys, const QString &section, const QString &key, const QString &subKey, QString &out)
{
    // The key is tested first so that a missing one leaves out untouched: callers pass fields of
    // the document's base data directly, and those then keep the value they had.
    if (!keys.SysKey_IsKeySet(section, key, subKey))
        return false;
    return keys.SysKey_GetValue(out, section, key, subKey);
}

bool leggi(const RigaList &keys, const QString &section, const QString &key, const QString &subKey, qint32 &out)
{
    if (!keys.SysKey_IsKeySet(section, key, subKey))
        return false;
    return keys.SysKey_GetValue(out, section, key, subKey);
}

// The first range that holds the number moves it; other numbers stay.
struct Spostamento
{
    qint32 primo, ultimo, piu;
};

// Both ends of a range are included and at most one range is applied, in the order given, so a
// number is never moved twice in one call.
qint32 sposta(qint32 ncd, std::initializer_list<Spostamento> ranges)
{
    for (const Spostamento &r : ranges)
        if (ncd >= r.primo && ncd <= r.ultimo)
            return ncd + r.piu;
    return ncd;
}

} // namespace

// Examples: 50 becomes 1350, 10 becomes 1010, 512 becomes 4096, while 3, 100 and 1024 stay. It
// must be applied only once to a number: 10 gives 1010, which lies in the third range, and a
// second call would give 4594.
qint32 StorageType::NcdVersion400(qint32 ncd)
{
    // User columns now start at 4096.
    return sposta(ncd, {{50, 99, 1300}, {10, 49, 1000}, {512, 1023, 3584}});
}

const ContCampo &StorageType::GetSlotVersion400(int id) const
{
    // Static because a reference is returned: it must outlive the call. Ids 10 to 19 are the
    // records kept, at index 0 to 9; any other id gets this empty one.
    static const ContCampo empty;
    return (id >= 10 && id <= 19) ? m_slots400[id - 10] : empty;
}

// Runs the whole migration, in an order that matters: the later steps look up fields and columns
// by their new numbers, so the renumbering goes first, and the template is made only once the
// document's own data are converted. False means no document, no manager, no template or a failed
// column conversion; what was changed until then stays changed. A type without accounting ends
// early with true.
bool StorageType::AggiornaVersion400(ZelCartella *doc)
{
    if (!doc)
        return false;
    AggiornaVersion400_CampoDatiCambiaNcd(doc);
    // Field 3 of every row held what the section column now holds.
    for (int i = 0; i < doc->GetZelDataUnitCount(); ++i)
        if (ZDTabDati *t = tabella(doc->GetZelDataUnitAt(i)))
            t->GetRigaList()->CampoDatiVuotaTutti(3);
    AggiornaVersion400_SetVaribiliConValoriSysKey(doc);
    ZelAction *action = doc->GetZelAction();
    if (action)
        action->AggiornaVersion400_Tabelle();
    AggiornaVersion400_ConvertiDichIVA(doc);

    // The template: a new document of the same type.
    if (!ToolMgr::cartMgr)
        return false;
    OpzioniCreaCartella options;
    // The options come from the document itself, so the template gets its type and settings.
    doc->GetOpzioniCreazione(options);
    ZelCartella *modello = ToolMgr::cartMgr->CreaZelCartella_SenzaTabelle(options);
    if (!modello)
        return false;
    // Releases the template on every return below, early ones included. It uses the manager
    // without a test because that was made above.
    struct Rilascio {
        ZelCartella *doc;
        ~Rilascio() { ToolMgr::cartMgr->RilasciaZelCartella(doc, true); }
    } rilascio{modello};
    ZelAction *actionModello = modello->GetZelAction();
    if (!actionModello || actionModello->GetTipoContabilita() == 0)
        return true;
    // The template was created without tables. They are needed from here on, since the names are
    // found by looking up its table of the same type.
    modello->CreateAllDataUnits();
    AggiornaVersion400_MettiNomiXML(doc, modello);
    // Unlike the return above, this one leaves a document that already has its XML names.
    if (!action || action->GetTipoContabilita() == 0)
        return true;
    const bool ok = action->AggiornaVersion400_Colonne(modello);
    if (ok)
        AggiornaVersion400_ConvertiCambiFissi(doc, modello);
    return ok;
}

// A field number held as a value (the label layouts of the address book
// name the columns they print), in the numbering of the current release.
qint32 StorageType::NcdVersion400Rubrica(qint32 ncd)
{
    // Examples: 10 becomes 1010, 1000 becomes 1300, 512 becomes 4096. The ranges differ from those
    // of NcdVersion400: here 100 moves to 1100 and 1000 to 1300, where the other leaves 100 alone
    // and turns 1000 into 4584.
    return sposta(ncd, {{10, 255, 1000}, {1000, 1030, 300}, {512, 999, 3584}});
}

void StorageType::AggiornaVersion400_CampoDatiCambiaNcd(ZelCartella *doc)
{
    if (!doc)
        return;
    // The two label layouts of an address book (records 12 and 14) list in
    // their fields 1 to 255 the columns a label prints.
    if (GruppiApplicazioni::GetClasseZelAction(doc->GetAppDes()) == GruppiApplicazioni::CLASSE_ZELRUBRICA) {
        for (int id : {12, 14}) {
            // A reference into the stored records, so whoever reads them later, such as the
            // application's hook for the system keys, finds the new numbers.
            ContCampo &layout = m_slots400[id - 10];
            for (int n = 1; n <= 255; ++n) {
                QString text;
                if (!layout.CampoDatiGet(n, text) || text.isEmpty())
                    continue;
                bool ok = false;
                // A text that is not a whole number is left as it is; " 25 " becomes "1025".
                const qint32 value = text.trimmed().toInt(&ok);
                if (ok)
                    layout.CampoDatiSet(n, QString::number(NcdVersion400Rubrica(value)));
            }
        }
    }
    for (int i = 0; i < doc->GetZelDataUnitCount(); ++i) {
        ZDTabDati *t = tabella(doc->GetZelDataUnitAt(i));
        if (!t)
            continue;
        // Every new number is above the old one: renumbering from the
        // highest down never meets a number still to be moved.
        QVector<qint32> numbers;
        // Only fields that have a column in the definitions are collected. They are gathered
        // before any is changed, so the renumbering does not walk the list it works on.
        const ColonnaList &defs = t->GetVisteList().GetDefinizioneColonne();
        for (int c = 0; c < defs.count(); ++c)
            numbers.append(defs.at(c).nrCampoDati);
        // With fields 10 and 1010 in one table, 1010 goes to 4594 first and 10 then takes the free
        // 1010. In rising order the two would be merged and moved on together.
        std::sort(numbers.begin(), numbers.end(), std::greater<qint32>());
        for (qint32 n : numbers) {
            const qint32 nuovo = NcdVersion400(n);
            if (nuovo != n)
                t->CampoDatiCambiaNcd(n, nuovo);
        }
    }
    if (ZDTabDati *keys = doc->GetTabDati(ZelDataUnit::TIPO_SYSKEY)) {
        // A key field 10 that the loop above moved to 1010 ends here as 32010, so this step has to
        // follow that loop.
        const qint32 map[][2] = {{1010, 32010}, {1011, 32011}, {1012, 32012}, {1013, 32013}, {1020, 32020}};
        for (const auto &m : map)
            keys->CampoDatiCambiaNcd(m[0], m[1]);
        keys->SetVisteList(ZelCartella::SysKey_CreateUnit_CreateCampi(doc->LangCurrent()));
        keys->VisteList().SetDefaultNrVista(1);
        keys->SetSaveData(true);
        keys->SetOrdine(900);
    }
    // The application's own renumbering comes last and starts from the numbers set above.
    if (ZelAction *action = doc->GetZelAction())
        action->AggiornaVersion400_CampoDatiCambiaNcd();
}

bool StorageType::AggiornaVersion400_SetVaribiliConValoriSysKey(ZelCartella *doc)
{
    ZDTabDati *keys = doc ? doc->GetTabDati(ZelDataUnit::TIPO_SYSKEY) : nullptr;
    if (!keys)
        return false;
    // A copy, not a reference: the table is emptied on the next line, and everything below reads
    // the old keys from here.
    const RigaList old = *keys->GetRigaList();
    keys->GetRigaList()->DeleteRighe(0, keys->GetRigaList()->count());

    DatiBaseCartella &d = doc->DatiBase();
    const QString &s = kSezioneCartella;
    const QString &k = kChiaveDatiBase;
    // Shared by the numeric keys below; it is used only after a successful read, so the value of
    // an earlier key never slips into a later one.
    qint32 number = 0;
    leggi(old, s, k, QStringLiteral("Intestazione1"), d.intestazione1);
    leggi(old, s, k, QStringLiteral("Intestazione2"), d.intestazione2);
    // A clear text, compared as it is and hashed at the next save.
    leggi(old, s, k, QStringLiteral("PW"), d.password);
    // Kept within 0 to 10: a stored 12 gives 10.
    if (leggi(old, s, k, QStringLiteral("DecimaliImporto"), number))
        d.arrotonda.SetDecimals(qBound(0, number, 10));
    if (leggi(old, s, k, QStringLiteral("ArrotondaSu05"), number)) {
        d.arrotonda.SetRoundingType(number);
        if (ZelAction *action = doc->GetZelAction())
            action->SetRoundingType(number);
    }
    leggi(old, s, k, QStringLiteral("StileDefault"), d.stileDefault);
    if (leggi(old, s, k, QStringLiteral("LangID_current"), number))
        d.SetLangCurrent(number);
    if (leggi(old, s, k, QStringLiteral("LangID_creazione"), number))
        d.SetLangCreation(number);
    leggi(old, s, k, QStringLiteral("NazioneNr"), d.nazione);

    // The application gets the old keys and the old records before the key table is filled again
    // from the variables.
    if (ZelAction *action = doc->GetZelAction())
        action->AggiornaVersion400_SysKey(old, m_slots400);

    doc->SysKey_SetSysKeyConValoriVariabili();
    doc->SetVersioni(QStringLiteral("40000"), doc->GetVersioneUltimoSalvataggio(), doc->GetVersioneMax(),
                     doc->GetVersioneMaxFile());
    // The window placement is not among the values read into variables above, and the table was
    // emptied, so it is carried over from the copy.
    keys->GetRigaList()->SysKey_CopyFromOther(old, QStringLiteral("MAINWINDOW"), QStringLiteral("PLACEMENT"));
    doc->SysKey_SetVaribiliConValoriSysKey();
    return true;
}

void StorageType::AggiornaVersion400_ConvertiDichIVA(ZelCartella *doc)
{
    if (!doc || !doc->GetZelAction() || doc->GetZelAction()->GetTipoContabilita() != 2)
        return;
    ZDTabDati *mov = doc->GetTabDati(103);
    if (!mov || doc->GetAttribute(2000) != QLatin1String("DICHIVA"))
        return;
    // An old field 50, moved to 1350 by the renumbering, ends in 1351. Rows and example rows must
    // move alike; the column definitions are not touched here.
    mov->GetRigaList()->CampoDatiCambiaNcdTutti(1350, 1351);
    mov->GetRigaListEsempi()->CampoDatiCambiaNcdTutti(1350, 1351);
}

void StorageType::AggiornaVersion400_MettiNomiXML(ZelCartella *doc, ZelCartella *modello)
{
    if (!doc || !modello)
        return;
    // Column names are texts in a language, so the template's replace the document's only when
    // both were created with the same language and number options. XML names are set in either
    // case.
    const bool stessoLocale = doc->GetDatiBase().LangCreation() == modello->GetDatiBase().LangCreation()
        && doc->GetDatiBase().LangCreation().numberOptions() == modello->GetDatiBase().LangCreation().numberOptions();
    for (int i = 0; i < doc->GetZelDataUnitCount(); ++i) {
        ZDTabDati *t = tabella(doc->GetZelDataUnitAt(i));
        if (!t)
            continue;
        const ZDTabDati *m = modello->GetTabDati(t->GetTipoDataUnit());
        if (!m)
            continue;
        if (!m->GetName().isEmpty())
            t->SetName(m->GetName());
        t->SetNameXML(m->GetNameXML());
        TipoVisteList &views = t->VisteList();
        views.SetColonnaParametro(1, TipoColonna::ColProtezioneSistema, QStringLiteral("1"));
        // A copy, because the loop changes these same views through SetColonnaParametro.
        const ColonnaList defs = views.GetDefinizioneColonne();
        const ColonnaList &defsModello = m->GetVisteList().GetDefinizioneColonne();
        for (const TipoColonna &c : defs.Colonne()) {
            // A column the template does not have, such as one added by the user, keeps its name
            // and takes it as XML name too.
            QString name = c.nomeCampo;
            QString xml = c.nomeCampo;
            if (const TipoColonna *mc = defsModello.NcdFindColonna(c.nrCampoDati)) {
                name = mc->nomeCampo;
                xml = mc->nomeCampoXML;
            }
            if (stessoLocale)
                views.SetColonnaParametro(c.nrCampoDati, TipoColonna::ColNomeCampo, name);
            views.SetColonnaParametro(c.nrCampoDati, TipoColonna::ColNomeCampoXML, xml);
        }
        const TipoVisteList &viewsModello = m->GetVisteList();
        for (ColonnaList &view : views.viste) {
            for (const ColonnaList &vm : viewsModello.viste) {
                // Views are paired by number and the first named match wins; a view without one
                // keeps its XML name and system flag.
                if (vm.nrVista != view.nrVista || vm.nomeVistaXML.isEmpty())
                    continue;
                view.nomeVistaXML = vm.nomeVistaXML;
                view.vistaSistema = vm.vistaSistema;
                break;
            }
        }
    }
}

void StorageType::AggiornaVersion400_ConvertiCambiFissi(ZelCartella *doc, ZelCartella *modello)
{
    if (!doc || !modello)
        return;
    CartellaAppDes &des = doc->DatiBase().appDes;
    if (des.gruppo != 100 || des.variante != 100 || (des.sottoTipo != 140 && des.sottoTipo != 150))
        return;
    // 140 becomes 120 and 150 becomes 130. This holds even when one of the returns below means
    // that no exchange table is made.
    des.sottoTipo = des.sottoTipo == 140 ? 120 : 130;
    if (!modello->GetZelAction() || modello->GetZelAction()->GetTipoContabilita() != 1)
        return;
    const ZDTabDati *cambiModello = modello->GetTabDati(105);
    // A document that already has table 105 does not get a second one.
    if (!cambiModello || doc->GetTabDati(105))
        return;
    // The template's table, made for this document.
    auto *cambi = new ZDTabDati(doc, 105);
    cambi->SetNomiLetti(cambiModello->GetName(), cambiModello->GetNameXML());
    cambi->SetSaveData(cambiModello->IsSaveData());
    cambi->SetSaveStructure(cambiModello->IsSaveStructure());
    cambi->SetVisible(cambiModello->IsVisible());
    cambi->SetOrdine(cambiModello->GetOrdine());
    cambi->NrCampoChiaveSet(cambiModello->GetNrCampoChiave());
    cambi->SetVisteList(cambiModello->GetVisteList());
    doc->AddZelDataUnit(cambi);

    const QString sezione = QStringLiteral("CONTADATIBASE");
    const QString chiave = QStringLiteral("DIVISA");
    // A key that is not there leaves its text empty, and the row below gets an empty field.
    QString base, divisa2, decimali, molt, cambio;
    doc->SysKey_GetValue(base, sezione, chiave, QStringLiteral("DivisaBase"));
    doc->SysKey_GetValue(divisa2, sezione, chiave, QStringLiteral("Divisa2"));
    doc->SysKey_GetValue(decimali, sezione, chiave, QStringLiteral("DecimaliImportiDivisa2"));
    doc->SysKey_GetValue(molt, sezione, chiave, QStringLiteral("Divisa2_Molt"));
    doc->SysKey_GetValue(cambio, sezione, chiave, QStringLiteral("Divisa2_Cambio"));
    // Emptied only after they were read: these three values now live in the table's row. The two
    // currency names stay in the keys as well.
    for (const char *key : {"DecimaliImportiDivisa2", "Divisa2_Molt", "Divisa2_Cambio"})
        doc->SysKey_SetValue(QString(), sezione, chiave, QString::fromLatin1(key));
    TipoRiga row;
    row.CampoDatiSet(1010, divisa2);
    row.CampoDatiSet(1013, molt);
    row.CampoDatiSet(1014, cambio);
    // The single old rate fills both 1014 and 1015.
    row.CampoDatiSet(1015, cambio);
    row.CampoDatiSet(1018, base);
    row.CampoDatiSet(1020, QStringLiteral("1"));
    row.CampoDatiSet(1022, decimali);
    cambi->GetRigaList()->InsertRigaAt(0, row, true);
}
