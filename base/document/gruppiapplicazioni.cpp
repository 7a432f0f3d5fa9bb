/*
 * Answers questions about document types from constant tables and builds the object that goes with
 * a type. Lookups use the group and sub-type of a CartellaAppDes; the class found there indexes a
 * registry of constructor functions, which RegistraCostruttore must have filled before
 * CreaZelAction can build anything. The tables also feed the lists of groups and types. The
 * example lists come from text files instead: GetEsempi_LeggiDaFile collects their lines, and the
 * two GetEsempi_Estrai methods then pick the countries or the matching examples out of them.
 */
#include "base/document/gruppiapplicazioni.h"

#include "base/common/listacontcampo.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "system/contcampo.h"
#include "system/cstringconversione.h"
#include "system/languagedll.h"
#include "system/tipofile.h"

#include <QCoreApplication>

namespace {

// These must equal the context literals in the QT_TRANSLATE_NOOP entries below: a translation is
// found by context and source together, so a mismatch would show the untranslated text.
const char *const kContextGroup = "ApplicationGroup";
const char *const kContextApp = "ApplicationDescription";
const char *const kContextCatalogue = "GruppiApplicazioni";

struct GroupEntry
{
    // A dialog group, 1 to 8; a different numbering from the first part of a document type, such
    // as 100 or 110.
    int group;
    const char *description;
};

const GroupEntry kGroups[] = {
    {1, QT_TRANSLATE_NOOP("ApplicationGroup", "Double-entry accounting")},
    {2, QT_TRANSLATE_NOOP("ApplicationGroup", "Income & Expense accounting")},
    {3, QT_TRANSLATE_NOOP("ApplicationGroup", "Multi-currency accounting")},
    {4, QT_TRANSLATE_NOOP("ApplicationGroup", "Cash book")},
    {5, QT_TRANSLATE_NOOP("ApplicationGroup", "Database")},
    {6, QT_TRANSLATE_NOOP("ApplicationGroup", "Other")},
    {7, QT_TRANSLATE_NOOP("ApplicationGroup", "Development")},
    {8, QT_TRANSLATE_NOOP("ApplicationGroup", "Addresses / Labels")},
};

struct AppEntry
{
    // First part of the document type, compared with CartellaAppDes::gruppo. The third part has no
    // column here and so plays no role in a lookup.
    int group;
    int subType;
    const char *description; // null: the type has no description
    // CLASSE_NESSUNA marks a type that has a description but can't be created, such as 410.100.
    GruppiApplicazioni::ClasseZelAction classe;
};

using G = GruppiApplicazioni;

// The order is the factory's order of comparison; every type appears once.
const AppEntry kApps[] = {
    {110, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Income & Expense accounting"), G::CLASSE_CONTCASSA},
    {110, 110, QT_TRANSLATE_NOOP("ApplicationDescription", "Income & Expense accounting with VAT/Sales tax"), G::CLASSE_CONTCASSA},
    {110, 140, QT_TRANSLATE_NOOP("ApplicationDescription", "Income & Expense accounting with second currency"), G::CLASSE_CONTCASSA},
    {110, 150, QT_TRANSLATE_NOOP("ApplicationDescription", "Income & Expense accounting with second currency and VAT/Sales tax"), G::CLASSE_CONTCASSA},
    {130, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Cash book"), G::CLASSE_CONTCASSA},
    {130, 110, QT_TRANSLATE_NOOP("ApplicationDescription", "Cash book with VAT/Sales tax"), G::CLASSE_CONTCASSA},
    {130, 140, QT_TRANSLATE_NOOP("ApplicationDescription", "Cash book with second currency"), G::CLASSE_CONTCASSA},
    {130, 150, QT_TRANSLATE_NOOP("ApplicationDescription", "Cash book with second currency and VAT/Sales tax"), G::CLASSE_CONTCASSA},
    {100, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Double-entry"), G::CLASSE_CONTDOPPIA},
    {100, 110, QT_TRANSLATE_NOOP("ApplicationDescription", "Double-entry with VAT/Sales tax"), G::CLASSE_CONTDOPPIA},
    {100, 120, QT_TRANSLATE_NOOP("ApplicationDescription", "Double-entry with foreign currencies"), G::CLASSE_CONTDOPPIA},
    {100, 130, QT_TRANSLATE_NOOP("ApplicationDescription", "Double-entry with foreign currencies and VAT/Sales tax"), G::CLASSE_CONTDOPPIA},
    {100, 140, nullptr, G::CLASSE_CONTDOPPIA},
    {100, 150, nullptr, G::CLASSE_CONTDOPPIA},
    {100, 500, QT_TRANSLATE_NOOP("ApplicationDescription", "Accounting report"), G::CLASSE_CONTPROSP1},
    {100, 200, QT_TRANSLATE_NOOP("ApplicationDescription", "Exchange rate history"), G::CLASSE_STORICOCAMBI},
    // Made as a cash book with VAT: see CreaZelAction.
    {135, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "VAT/Sales tax Report"), G::CLASSE_CONTCASSA},
    {400, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Labels to be composed"), G::CLASSE_ZELRUBRICA},
    {400, 110, QT_TRANSLATE_NOOP("ApplicationDescription", "Labels with progressive fields (1,2,3...)"), G::CLASSE_ZELRUBRICA},
    {400, 120, QT_TRANSLATE_NOOP("ApplicationDescription", "Address book"), G::CLASSE_ZELRUBRICA},
    {600, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "App System"), G::CLASSE_APPSYSTEM},
    {400, 200, QT_TRANSLATE_NOOP("ApplicationDescription", "Payroll"), G::CLASSE_PAYROLL},
    {400, 300, QT_TRANSLATE_NOOP("ApplicationDescription", "Flex"), G::CLASSE_NESSUNA},
    {410, 100, QT_TRANSLATE_NOOP("ApplicationDescription", "Multi Language Doc"), G::CLASSE_NESSUNA},
    {410, 110, QT_TRANSLATE_NOOP("ApplicationDescription", "RC Text"), G::CLASSE_NESSUNA},
    {410, 120, QT_TRANSLATE_NOOP("ApplicationDescription", "Web Log"), G::CLASSE_NESSUNA},
};

// Only marked for extraction here; the translation is made when the list of examples is built, in
// the language in use at that moment.
const char *const kNuovoFileVuoto =
    QT_TRANSLATE_NOOP("GruppiApplicazioni", "New blank file (without data, without chart of accounts)");

// The types of each group of the new-file dialog, in the dialog's order.
struct GroupTypes
{
    int group;
    // Pairs of group and sub-type. A row holds five at most, so a sixth type in a group needs a
    // larger array.
    int types[5][2];
    // Number of pairs in use; the remaining ones are zero-filled and must not be taken for types.
    int count;
};

// Groups 4, 5 and 6 have a description but no row here, so GetAppList adds nothing for them. A
// type may stand in two groups, as 100.120 does in 1 and 3.
const GroupTypes kGroupTypes[] = {
    {1, {{100, 100}, {100, 110}, {100, 120}, {100, 130}, {100, 500}}, 5},
    {2, {{110, 100}, {110, 110}, {130, 100}, {130, 110}}, 4},
    {3, {{100, 120}, {100, 130}}, 2},
    {7, {{410, 100}, {410, 110}, {410, 120}}, 3},
    {8, {{400, 120}, {400, 110}, {400, 100}}, 3},
};

// Groups in display order. Groups 3 and 7 have types above but stay out of the full lists because
// they are not named here.
const int kGroupsShown[] = {2, 1, 8};

// Searches by group and sub-type and returns a pointer into the constant table, which stays valid
// for the whole run, or null for an unknown pair. 100.110 finds the double-entry type with VAT
// whatever its third part is.
const AppEntry *findApp(const CartellaAppDes &type)
{
    for (const AppEntry &e : kApps) {
        if (e.group == type.gruppo && e.subType == type.sottoTipo)
            return &e;
    }
    return nullptr;
}

// Translates a marked source text. A given module is used instead of the application's
// translators, not before them, and a null source, as for 100.140, yields an empty string.
QString translated(const char *context, const char *source, const LangModule *module)
{
    if (!source)
        return QString();
    if (module)
        return module->translate(context, source, nullptr);
    return QCoreApplication::translate(context, source);
}

// Gives a reference to the registry slot of a class, so the same call serves for reading and
// writing. The slots start out null. The index is not checked here: callers must have passed
// classeValida first, directly or through IsCostruttoreRegistrato.
GruppiApplicazioni::CostruttoreZelAction &costruttore(GruppiApplicazioni::ClasseZelAction classe)
{
    static GruppiApplicazioni::CostruttoreZelAction registry[GruppiApplicazioni::CLASSE_COUNT] = {};
    return registry[classe];
}

bool classeValida(GruppiApplicazioni::ClasseZelAction classe)
{
    // The two end markers are excluded, which leaves 1 to 7. A class added before CLASSE_COUNT is
    // accepted, and given a slot, without a change here.
    return classe > GruppiApplicazioni::CLASSE_NESSUNA && classe < GruppiApplicazioni::CLASSE_COUNT;
}

} // namespace

void GruppiApplicazioni::RegistraCostruttore(ClasseZelAction classe, CostruttoreZelAction fn)
{
    // An invalid class is dropped without notice, which keeps the write inside the array.
    if (classeValida(classe))
        costruttore(classe) = fn;
}

bool GruppiApplicazioni::IsCostruttoreRegistrato(ClasseZelAction classe)
{
    return classeValida(classe) && costruttore(classe) != nullptr;
}

GruppiApplicazioni::ClasseZelAction GruppiApplicazioni::GetClasseZelAction(const CartellaAppDes &type)
{
    const AppEntry *e = findApp(type);
    // An unknown type and a known type without a class give the same answer.
    return e ? e->classe : CLASSE_NESSUNA;
}

QString GruppiApplicazioni::GetGruppoDescrizione(int group, const LangModule *module)
{
    for (const GroupEntry &e : kGroups) {
        if (e.group == group)
            return translated(kContextGroup, e.description, module);
    }
    return QString();
}

QString GruppiApplicazioni::GetAppDescrizione(const CartellaAppDes &type, const LangModule *module)
{
    const AppEntry *e = findApp(type);
    return e ? translated(kContextApp, e->description, module) : QString();
}

// Appends one entry with the group number in field 1 and its description in field 3, the same
// layout that AddToListaCC and the example lists use. An unknown group is still added, with an
// empty description.
void GruppiApplicazioni::GetGruppoListAddGruppo(int group, ListaContCampo &list)
{
    ContCampo record;
    record.CampoDatiSet(1, QString::number(group));
    record.CampoDatiSet(3, GetGruppoDescrizione(group));
    list.AddContCampo(record);
}

void GruppiApplicazioni::GetGruppoList(ListaContCampo &list)
{
    // This list is started afresh, whereas GetAppList appends to what is there.
    list.clear();
    for (int group : kGroupsShown)
        GetGruppoListAddGruppo(group, list);
}

void GruppiApplicazioni::AddToListaCC(ListaContCampo &list, const CartellaAppDes &type)
{
    ContCampo record;
    record.CampoDatiSet(1, type.GetSelectionValue());
    record.CampoDatiSet(3, GetAppDescrizione(type));
    list.AddContCampo(record);
}

// Appends the types of one dialog group in table order. It doesn't clear the list, so that
// GetAppListAll can chain several groups; a group without a row leaves the list as it was.
void GruppiApplicazioni::GetAppList(int group, ListaContCampo &list)
{
    for (const GroupTypes &g : kGroupTypes) {
        if (g.group != group)
            continue;
        for (int i = 0; i < g.count; ++i)
            AddToListaCC(list, CartellaAppDes(g.types[i][0], g.types[i][1], 100));
        return;
    }
}

// Into an empty list this puts 12 entries: 4 of group 2, then 5 of group 1, then 3 of group 8.
void GruppiApplicazioni::GetAppListAll(ListaContCampo &list)
{
    for (int group : kGroupsShown)
        GetAppList(group, list);
}

bool GruppiApplicazioni::IsCartellaTipoContaBase(const CartellaAppDes &type)
{
    switch (type.gruppo) {
    case 110:
    case 130:
        return true;
    case 100:
        // In group 100 the exchange rate history (200) and the accounting report (500) are the
        // exceptions.
        return type.sottoTipo != 200 && type.sottoTipo != 500;
    default:
        return false;
    }
}

// Differs from IsCartellaTipoContaBase in one point: the cash books of group 130 answer false.
bool GruppiApplicazioni::IsCartellaTipoConIndirizziInTabConti(const CartellaAppDes &type)
{
    switch (type.gruppo) {
    case 110:
        return true;
    case 100:
        return type.sottoTipo != 200 && type.sottoTipo != 500;
    default:
        return false;
    }
}

// The sub-types that count depend on the group: 140 and 150 do in 100, 110 and 130, but 120 and
// 130 only in 100. So 100.130 is true and 110.110 is false.
bool GruppiApplicazioni::IsCartellaMultiDivisa(const CartellaAppDes &type)
{
    switch (type.gruppo) {
    case 100:
        return type.sottoTipo == 120 || type.sottoTipo == 130 || type.sottoTipo == 140 || type.sottoTipo == 150;
    case 110:
    case 130:
        return type.sottoTipo == 140 || type.sottoTipo == 150;
    default:
        return false;
    }
}

// Appends the lines of the ".cfg" files found in the folder. The result of a single file is not
// looked at, so one that can't be read is passed over, and the answer is true even when nothing
// was added.
bool GruppiApplicazioni::GetEsempi_LeggiDaFileDir(ListaContCampo &list, const QString &folder)
{
    ContCampo files;
    TipoFile::GetFileList(folder, QStringLiteral("*.cfg"), files, true);
    for (const ContCampo::FieldRef f : files.Fields())
        GetEsempi_LeggiDaFile(list, f.text.toString());
    return true;
}

// Appends the usable lines of one list file as records of comma-separated fields. Only a failed
// read gives false, and then the list is unchanged.
bool GruppiApplicazioni::GetEsempi_LeggiDaFile(ListaContCampo &list, const QString &file)
{
    const QString path = TipoFile::GetNomeFileCompleto(file);
    QString text;
    if (!TipoFile::ReadCStringA(path, text, true))
        return false;
    QString folder = TipoFile::EstraiPath(path);
    // The slash is needed because the folder is put directly before the file name further down.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');

    ListaContCampo lines;
    lines.ConvFromString(text, QLatin1Char(','), true);
    for (ContCampo &record : lines) {
        // Trimming comes before the test for comments, so that a semicolon after leading blanks
        // still marks one.
        const int last = record.QueryMaxNcdUsed();
        for (int n = 1; n <= last; ++n) {
            const QString field = record.CampoDatiGet(n);
            const QString trimmed = field.trimmed();
            if (trimmed != field)
                record.CampoDatiSet(n, trimmed);
        }
        const QString first = record.CampoDatiGet(1);
        if (first.isEmpty() || first.startsWith(QLatin1Char(';')))
            continue;
        // Field 5 names the example file relative to the list file: "demo.x" in a list from "/ex"
        // becomes "/ex/demo.x". Lines with an empty field 5, country lines included, end up with
        // the bare folder there.
        record.CampoDatiSet(5, folder + record.CampoDatiGet(5));
        list.AddContCampo(record);
    }
    return true;
}

// Builds the country list from the lines whose first field is COUNTRY in upper or lower case:
// field 2 is the code, field 3 the name.
void GruppiApplicazioni::GetEsempi_EstraiListNazioni(const ListaContCampo &lines, ListaContCampo &countries)
{
    countries.clear();
    for (const ContCampo &line : lines) {
        if (line.CampoDatiGet(1).toUpper() != QLatin1String("COUNTRY"))
            continue;
        const QString code = line.CampoDatiGet(2).toUpper();
        // Codes are compared in capitals and the first line of a code wins, so the same country in
        // several list files appears once.
        if (countries.FindValueUguale(1, code) >= 0)
            continue;
        ContCampo entry;
        entry.CampoDatiSet(1, code);
        entry.CampoDatiSet(3, line.CampoDatiGet(3));
        countries.AddContCampo(entry);
    }
    StruCampiChiaviSort byName;
    // Sorts by field 3, the name, and not by the code in field 1.
    byName.SetKey(0, 3);
    countries.Sort(byName);
}

// Lists the examples of one document type offered for at least one of the wanted countries, then
// the entry for a blank file. Here group and subType are the parts of a type, such as 100 and 110,
// not a dialog group.
void GruppiApplicazioni::GetEsempi_EstraiListEsempi(int group, int subType, QString countryCodes,
                                                    const ListaContCampo &lines, ListaContCampo &examples)
{
    examples.clear();
    countryCodes = countryCodes.toUpper().trimmed();
    // Without a complete type the list stays empty; not even the blank entry is added.
    if (group == 0 || subType == 0)
        return;
    const QStringList wanted = countryCodes.split(QLatin1Char(';'));
    for (const ContCampo &line : lines) {
        if (CStringConversione::toInt(line.CampoDatiGet(1)) != group
            || CStringConversione::toInt(line.CampoDatiGet(2)) != subType)
            continue;
        // A line offering "CH;IT" matches a request for "it;de" through IT. Only the ends of the
        // whole text are trimmed, so codes are written without blanks around the semicolons.
        const QStringList offered = line.CampoDatiGet(6).toUpper().trimmed().split(QLatin1Char(';'));
        bool match = false;
        for (const QString &code : offered) {
            if (wanted.contains(code)) {
                match = true;
                break;
            }
        }
        if (!match)
            continue;
        ContCampo entry;
        entry.CampoDatiSet(1, line.CampoDatiGet(5));
        entry.CampoDatiSet(3, line.CampoDatiGet(4));
        examples.AddContCampo(entry);
    }
    // Field 1 is left unset, so choosing this entry returns no file name. Being added after the
    // loop, it comes last and is there even when no example matched.
    ContCampo blank;
    blank.CampoDatiSet(3, QCoreApplication::translate(kContextCatalogue, kNuovoFileVuoto));
    examples.AddContCampo(blank);
}

ZelAction *GruppiApplicazioni::CreaZelAction(ZelCartella *document, const OpzioniCreaCartella &options)
{
    if (!document)
        return nullptr;
    // The type is set before the lookup, so the document keeps it even when no object can be made
    // and null is returned.
    document->DatiBase().appDes = options.appDes;

    const ClasseZelAction classe = GetClasseZelAction(options.appDes);
    if (!IsCostruttoreRegistrato(classe))
        return nullptr;
    // The table gives 135.100 the same class as 130.110, so the constructor found above also
    // serves the replaced type.
    if (options.appDes == CartellaAppDes(135, 100, 100)) {
        // A VAT report of older versions is kept as a cash book with VAT;
        // the attribute tells the readers of old files to convert its data.
        OpzioniCreaCartella copy(options);
        // The options are const, so the new type goes into a copy. Document and constructor must
        // both see 130.110.100, hence the second assignment of appDes.
        copy.appDes = CartellaAppDes(130, 110, 100);
        document->DatiBase().appDes = copy.appDes;
        ZelAction *action = costruttore(classe)(document, copy);
        document->SetAttribute(2000, QStringLiteral("DICHIVA"));
        return action;
    }
    return costruttore(classe)(document, options);
}
