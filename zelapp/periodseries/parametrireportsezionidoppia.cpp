/*
 * Works out the section, view and profit group of a double-entry row and stores them back. The
 * section lives in the structure code, the view and the group in flags. Reading starts at the row
 * and, where it says nothing, goes on to the default options; for the view, the row's own section
 * code comes between its flags and the default. Since each level translates its codes itself,
 * copying rebuilds the whole default chain in this class.
 */
#include "zelapp/periodseries/parametrireportsezionidoppia.h"

#include "base/common/listacontcampo.h"
#include "zelapp/reportlayout/sezionismartfill.h"

const char *const ParametriReportSezioniDoppia::FLAG_SEC_1 = "1";
const char *const ParametriReportSezioniDoppia::FLAG_SEC_2 = "2";
const char *const ParametriReportSezioniDoppia::FLAG_SEC_3 = "3";
const char *const ParametriReportSezioniDoppia::FLAG_SEC_4 = "4";
const char *const ParametriReportSezioniDoppia::FLAG_SEC_01 = "01";
const char *const ParametriReportSezioniDoppia::FLAG_SEC_02 = "02";
const char *const ParametriReportSezioniDoppia::FLAG_SEC_03 = "03";
const char *const ParametriReportSezioniDoppia::FLAG_SEC_04 = "04";

namespace {

// Kinds 7..14 in order.
const char *const kPrsdClassCodes[] = {
    ParametriReportSezioniDoppia::FLAG_SEC_1,  ParametriReportSezioniDoppia::FLAG_SEC_2,
    ParametriReportSezioniDoppia::FLAG_SEC_3,  ParametriReportSezioniDoppia::FLAG_SEC_4,
    ParametriReportSezioniDoppia::FLAG_SEC_01, ParametriReportSezioniDoppia::FLAG_SEC_02,
    ParametriReportSezioniDoppia::FLAG_SEC_03, ParametriReportSezioniDoppia::FLAG_SEC_04};

// Views 2..6 in order.
const char *const kPrsdViewFlags[] = {ParametriReport::FLAG_SBALANCE, ParametriReport::FLAG_SINCOME,
                                      ParametriReport::FLAG_SNOTES, ParametriReport::FLAG_SHEADER,
                                      ParametriReport::FLAG_SFIRSTP};

// Profit-group kinds 1..3 in order.
const char *const kPrsdGroupFlags[] = {ParametriReport::FLAG_GPB, ParametriReport::FLAG_GPI,
                                       ParametriReport::FLAG_GPE};

ContCampo prsdSezioneRecord(int kind, const QString &code, const QString &text)
{
    ContCampo record;
    record.CampoDatiSetli(1, kind);
    record.CampoDatiSet(2, code);
    record.CampoDatiSet(3, text);
    return record;
}

} // namespace

ParametriReportSezioniDoppia::ParametriReportSezioniDoppia() = default;

ParametriReportSezioniDoppia::ParametriReportSezioniDoppia(const QString &flags)
    : ParametriReport(flags)
{
}

ParametriReportSezioniDoppia::ParametriReportSezioniDoppia(const QString &flags, const QString &code)
    : ParametriReport(flags, code)
{
}

ParametriReportSezioniDoppia::ParametriReportSezioniDoppia(const ParametriReport *other)
{
    if (other)
        copiaDa(*other);
}

// The base starts empty because a QObject has no copy constructor; copiaDa then brings over the
// content.
ParametriReportSezioniDoppia::ParametriReportSezioniDoppia(const ParametriReportSezioniDoppia &other)
    : ParametriReport()
{
    copiaDa(other);
}

ParametriReportSezioniDoppia &ParametriReportSezioniDoppia::operator=(const ParametriReportSezioniDoppia &other)
{
    if (this != &other)
        copiaDa(other);
    return *this;
}

void ParametriReportSezioniDoppia::copiaDa(const ParametriReport &other)
{
    // The flag text, not the flag object, so the source's class plays no part.
    Flags().Set(other.GetVariabile(), true);
    setStruttura(other.GetStruttura());
    // As other is const, this picks the const Default(), not the one that creates a missing level.
    // The constructor called below runs copiaDa for the next level, until one without a default
    // ends the chain.
    const ParametriReport *otherDefault = other.Default();
    setDefault(otherDefault ? new ParametriReportSezioniDoppia(otherDefault) : nullptr);
}

ParametriReportSezioniDoppia *ParametriReportSezioniDoppia::Copy() const
{
    return new ParametriReportSezioniDoppia(static_cast<const ParametriReport *>(this));
}

ParametriReport *ParametriReportSezioniDoppia::Default()
{
    // The cast selects the const overload; a plain Default() here would call this method again
    // without end. Asking a non-const object for its default therefore adds an empty one when
    // there is none.
    const ParametriReport *current = static_cast<const ParametriReport *>(this)->Default();
    if (current)
        return const_cast<ParametriReport *>(current);
    auto *created = new ParametriReportSezioniDoppia();
    setDefault(created);
    return created;
}

ListaContCampo ParametriReportSezioniDoppia::GetSezioni() const
{
    ListaContCampo list;
    for (const SezioniSmartFill::Sezione &section : SezioniSmartFill::Sezioni())
        list.AddContCampo(prsdSezioneRecord(section.tipo, section.codice, section.descrizione));
    return list;
}

ListaContCampo ParametriReportSezioniDoppia::GetVisualizzazioni() const
{
    return ListaContCampo();
}

ListaContCampo ParametriReportSezioniDoppia::GetColonne() const
{
    return ListaContCampo();
}

// Codes match exactly, and the index added to SEZ_ATTIVI gives the kind: "3" at index 2 gives 9,
// SEZ_COSTI, while "03" at index 6 gives 13, SEZ_VISTA_COSTI.
TriStateInt ParametriReportSezioniDoppia::SezioneLocale() const
{
    const QString code = GetStruttura();
    for (int i = 0; i < 8; ++i) {
        if (code == QLatin1String(kPrsdClassCodes[i]))
            return TriStateInt(SEZ_ATTIVI + i);
    }
    // Must stay qualified: the virtual Sezione() of this class calls SezioneLocale and would
    // recurse.
    return ParametriReport::Sezione();
}

TriStateInt ParametriReportSezioniDoppia::Sezione() const
{
    const TriStateInt own = SezioneLocale();
    if (own.Value() != SEZ_NESSUNA)
        return own;
    const ParametriReport *def = ParametriReport::Default();
    if (def) {
        // The default looks at its own code and then at its own default, so the nearest level with
        // a section wins.
        const TriStateInt inherited = def->Sezione();
        if (inherited.Value() != SEZ_NESSUNA)
            return inherited;
    }
    return TriStateInt();
}

void ParametriReportSezioniDoppia::Sezione(const TriStateInt &value)
{
    // Compared with the effective kind, inherited ones included: setting what the default already
    // gives writes no code, and the row goes on following its default.
    if (value.Value() == Sezione().Value())
        return;
    if (value.Value() >= SEZ_ATTIVI && value.Value() <= SEZ_VISTA_RICAVI) {
        setStruttura(QLatin1String(kPrsdClassCodes[value.Value() - SEZ_ATTIVI]));
        return;
    }
    ParametriReport::Sezione(value);
}

// A set flag decides first, in table order, so balance wins over income if both are set. Next
// comes the row's own code; a row that has one does not ask its default for the view.
TriStateVisualizzazione ParametriReportSezioniDoppia::Visualizzazione() const
{
    for (int i = 0; i < 5; ++i) {
        if (Flags().GetBooleanFlag(QLatin1String(kPrsdViewFlags[i])))
            return TriStateVisualizzazione(ElementiReport::Visualizzazione(ElementiReport::VIS_BALANCE + i));
    }
    // The local kind is used so that a row without a code takes the default's finished view, flags
    // included: a default with code "3" and FLAG_SHEADER gives header, not income.
    switch (SezioneLocale().Value()) {
    case SEZ_NESSUNA: {
        const ParametriReport *def = ParametriReport::Default();
        if (def) {
            const TriStateVisualizzazione inherited = def->Visualizzazione();
            if (inherited.IsSet())
                return inherited;
        }
        return TriStateVisualizzazione();
    }
    case SEZ_TITOLO:
    case SEZ_TITOLO2:
    case SEZ_TITOLO3:
        return TriStateVisualizzazione(ElementiReport::VIS_HEADER);
    case SEZ_NOTE:
        return TriStateVisualizzazione(ElementiReport::VIS_NOTES);
    case SEZ_COSTI:
    case SEZ_RICAVI:
    case SEZ_VISTA_COSTI:
    case SEZ_VISTA_RICAVI:
        return TriStateVisualizzazione(ElementiReport::VIS_INCOME);
    // Takes in the asset and liability kinds 7, 8, 11 and 12, and whatever other own kind has no
    // case above.
    default:
        return TriStateVisualizzazione(ElementiReport::VIS_BALANCE);
    }
}

void ParametriReportSezioniDoppia::Visualizzazione(const TriStateVisualizzazione &value)
{
    // The old view flags go first, so at most one is set afterwards. A value that is not set
    // leaves none, and the view is again derived from the code or the default.
    for (const char *flag : kPrsdViewFlags)
        Flags().CancellaFlag(QLatin1String(flag));
    Flags().CancellaFlag(QLatin1String(FLAG_SNOLIST));
    if (value.IsNotSet())
        return;
    const int v = int(value.Value());
    // Views 2 to 6 map to indexes 0 to 4, for example 5 to FLAG_SHEADER; another value leaves the
    // flags cleared.
    if (v >= ElementiReport::VIS_BALANCE && v <= ElementiReport::VIS_FIRSTPAGE)
        Flags().SetBooleanFlag(QLatin1String(kPrsdViewFlags[v - ElementiReport::VIS_BALANCE]), true);
}

// The section plays no part here: the row's own flag counts first, then the default's group.
TriStateInt ParametriReportSezioniDoppia::Gruppo() const
{
    for (int i = 0; i < 3; ++i) {
        if (Flags().GetBooleanFlag(QLatin1String(kPrsdGroupFlags[i])))
            return TriStateInt(GRUPPO_UTILE_BILANCIO + i);
    }
    const ParametriReport *def = ParametriReport::Default();
    if (def) {
        const TriStateInt inherited = def->Gruppo();
        if (inherited.IsSet())
            return inherited;
    }
    return TriStateInt();
}

void ParametriReportSezioniDoppia::Gruppo(const TriStateInt &value)
{
    for (const char *flag : kPrsdGroupFlags)
        Flags().CancellaFlag(QLatin1String(flag));
    // Only the value counts, not the set mark.
    const int v = value.Value();
    // Kind 2 goes to index 1 and sets FLAG_GPI. With 0 the row is left without a flag of its own,
    // and Gruppo() answers with the default's group, if there is one.
    if (v >= GRUPPO_UTILE_BILANCIO && v <= GRUPPO_DIFFERENZA)
        Flags().SetBooleanFlag(QLatin1String(kPrsdGroupFlags[v - GRUPPO_UTILE_BILANCIO]), true);
}
