/*
 * Keeps the options of a report item as short flags in a semicolon-separated text and answers
 * typed questions about them. VariabileFlags parses and edits the flag list; ParametriReport ties
 * each option to its flag names. Many getters look at the own flags first and then ask m_default,
 * an owned record of inherited options that may be missing, so "not set" is an answer beside true
 * and false. Many setters remove the own flag first, compare the request with what is then
 * inherited, and write only a difference. The section marker m_struttura is kept apart from the
 * flag text.
 */
#include "zelapp/reportlayout/parametrireport.h"

#include "base/common/listacontcampo.h"
#include "zelapp/texts/contatext.h"

// ---------------------------------------------------------------- VariabileFlags

VariabileFlags::VariabileFlags(const QString &text)
{
    // Text given at construction is the starting state, so it does not count as a modification.
    Set(text, false);
}

int VariabileFlags::FirstDigitPos(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return i;
    }
    return -1;
}

// Splits a flag into name and value. "XG=3" gives XG and 3; "G2" gives G and 2 unless noDigitSplit
// is set, in which case the whole of "G2" is the name and the value is empty.
void VariabileFlags::FlagToPair(const QString &flag, QString &name, QString &value, bool noDigitSplit)
{
    const int e = flag.indexOf(QLatin1Char('='));
    // An equals sign in first place has no name before it and is not taken as a separator.
    if (e >= 1) {
        name = flag.left(e).trimmed();
        value = flag.mid(e + 1).trimmed();
        return;
    }
    if (!noDigitSplit) {
        const int d = FirstDigitPos(flag);
        // A flag that starts with a digit is not split, since its name would be empty.
        if (d > 0) {
            name = flag.left(d).trimmed();
            value = flag.mid(d).trimmed();
            return;
        }
    }
    name = flag.trimmed();
    value.clear();
}

// The reverse of FlagToPair for the form with an equals sign: DES and "Cash" give "DES=Cash",
// while an empty value gives the bare name.
QString VariabileFlags::PairToFlag(const QString &name, const QString &value)
{
    if (value.isEmpty())
        return name;
    return name + QLatin1Char('=') + value;
}

// Index of the first flag with this name, ignoring case, or -1. When a name occurs twice, the
// earlier flag decides what the getters return.
int VariabileFlags::findFlag(const QString &name, bool noDigitSplit) const
{
    QString n, v;
    for (int i = 0; i < m_flags.size(); ++i) {
        FlagToPair(m_flags.at(i), n, v, noDigitSplit);
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void VariabileFlags::Set(const QString &text, bool modified)
{
    // Empty pieces are dropped, so ";G2;;PB" holds two flags. The semicolon is the separator and
    // has no escape, so a value must not contain one.
    m_flags = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    m_modified = modified;
}

void VariabileFlags::Clear(bool modified)
{
    m_flags.clear();
    m_modified = modified;
}

// Tells whether the flags changed and, with reset, clears the mark, so that a second call answers
// false until the next change.
bool VariabileFlags::Modified(bool reset)
{
    if (!m_modified)
        return false;
    if (reset)
        m_modified = false;
    return true;
}

bool VariabileFlags::GetBooleanFlag(const QString &name) const
{
    // Searched without the digit split, because names such as XM0 or GP0 end in a digit and would
    // otherwise be read as XM with the value 0. As a result "XG=2" counts as XG being present, but
    // "XG2" does not.
    return findFlag(name, true) >= 0;
}

// The value is left untouched when the flag is missing; a flag without a value is found and gives
// an empty text.
bool VariabileFlags::GetStringFlag(const QString &name, QString &value) const
{
    const int i = findFlag(name, false);
    if (i < 0)
        return false;
    QString n;
    FlagToPair(m_flags.at(i), n, value, false);
    return true;
}

// The result is empty both for a missing flag and for one without a value; use the other form to
// tell them apart.
QString VariabileFlags::GetStringFlag(const QString &name) const
{
    QString value;
    GetStringFlag(name, value);
    return value;
}

bool VariabileFlags::GetIntFlag(const QString &name, int &value) const
{
    QString text;
    if (!GetStringFlag(name, text))
        return false;
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    // The flag is present, so the answer is true even if its text is not a number: a bare "XG"
    // yields 0.
    value = ok ? n : 0;
    return true;
}

bool VariabileFlags::GetListFlag(const QString &name, QStringList &list) const
{
    QString text;
    if (!GetStringFlag(name, text))
        return false;
    // Items are separated by commas and empty ones dropped, so "A,,B" gives A and B, and an item
    // must not contain a comma.
    list = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return true;
}

bool VariabileFlags::ListFlagExist(const QString &name, const QString &item) const
{
    QStringList list;
    // The result can be ignored here: without the flag the list stays empty and contains nothing.
    GetListFlag(name, list);
    return list.contains(item, Qt::CaseSensitive);
}

void VariabileFlags::ListFlagAdd(const QString &name, const QString &item)
{
    QStringList list;
    GetListFlag(name, list);
    // Case matters for this check, so "a" is still added to a list that holds "A".
    if (list.contains(item, Qt::CaseSensitive))
        return;
    list.append(item);
    SetStringFlag(name, list.join(QLatin1Char(',')));
}

void VariabileFlags::ListFlagRemove(const QString &name, const QString &item)
{
    QStringList list;
    if (!GetListFlag(name, list))
        return;
    // Runs backwards so that removing an item does not shift those still to be checked. Case is
    // ignored here, so "a" also removes "A". When the last item goes, the flag itself stays as a
    // bare name.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.at(i).compare(item, Qt::CaseInsensitive) != 0)
            continue;
        list.removeAt(i);
        SetStringFlag(name, list.join(QLatin1Char(',')));
        m_modified = true;
    }
}

// Replaces the first flag of the same name, keeping its position, or puts a new flag in front.
// Names and values are compared after splitting, so setting "G=2" over "G2" changes nothing and
// leaves the modified mark alone.
void VariabileFlags::SetFlag(const QString &flag)
{
    QString name, value, n, v;
    FlagToPair(flag, name, value, false);
    for (int i = 0; i < m_flags.size(); ++i) {
        FlagToPair(m_flags.at(i), n, v, false);
        if (n.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (v == value)
            return;
        m_flags[i] = flag;
        m_modified = true;
        return;
    }
    m_flags.prepend(flag);
    m_modified = true;
}

void VariabileFlags::SetStringFlag(const QString &name, const QString &value)
{
    SetFlag(PairToFlag(name, value));
}

void VariabileFlags::SetBooleanFlag(const QString &name, bool on)
{
    // Leaves a flag that is already present as it is, so switching on XG keeps the number of an
    // existing "XG=2".
    if (GetBooleanFlag(name) == on)
        return;
    if (on)
        SetStringFlag(name, QString());
    else
        CancellaFlag(name);
}

void VariabileFlags::SetIntFlag(const QString &name, int value)
{
    int current = 0;
    // A bare flag reads as 0, so setting 0 over it leaves it without a number.
    if (GetIntFlag(name, current) && current == value)
        return;
    SetStringFlag(name, QString::number(value));
}

// Writes the form without an equals sign, such as "G3", which GetIntFlag reads like "G=3". The
// value must not be negative: "G-1" would split into the name "G-" and the value 1.
void VariabileFlags::SetIntShortFlag(const QString &name, int value)
{
    int current = 0;
    if (GetIntFlag(name, current) && current == value)
        return;
    SetFlag(name + QString::number(value));
}

void VariabileFlags::CancellaFlag(const QString &name)
{
    QString n, v;
    for (int i = m_flags.size() - 1; i >= 0; --i) {
        const QString &flag = m_flags.at(i);
        FlagToPair(flag, n, v, false);
        // Both tests are needed: the whole text catches names that end in a digit, such as XM0,
        // which splits into XM and 0, and the split name catches flags with a value, such as "G2"
        // or "DES=Cash". All matches go, going backwards because of the removal.
        if (flag.compare(name, Qt::CaseInsensitive) == 0 || n.compare(name, Qt::CaseInsensitive) == 0) {
            m_flags.removeAt(i);
            m_modified = true;
        }
    }
}

// ---------------------------------------------------------------- ParametriReport

const char *const ParametriReport::FLAG_SEC_H = "*";
// The section markers are compared as a whole in Sezione, so "*" does not match "**".
const char *const ParametriReport::FLAG_SEC_H2 = "**";
const char *const ParametriReport::FLAG_SEC_H3 = "***";
const char *const ParametriReport::FLAG_SEC_X = "#X";
const char *const ParametriReport::FLAG_SEC_N = "#";

const char *const ParametriReport::FLAG_NOXL = "NOXL";
const char *const ParametriReport::FLAG_XFORMAT = "XFORMAT";
const char *const ParametriReport::FLAG_NOBASE = "NOBASE";
const char *const ParametriReport::FLAG_DES = "DES";
const char *const ParametriReport::FLAG_G = "G";
const char *const ParametriReport::FLAG_T = "T";
// Used in two ways: its mere presence makes UsaComeRiferimentoPerc true, and its value is the text
// of RiferimentoPercSezione.
const char *const ParametriReport::FLAG_PERC = "%";
const char *const ParametriReport::FLAG_LINVERT = "LINVERT";
const char *const ParametriReport::FLAG_LNINVERT = "LNINVERT";
const char *const ParametriReport::FLAG_GA = "GA";
const char *const ParametriReport::FLAG_SINVERT = "SINVERT";
// For the views the constant and its text differ in the first letter: S in the constant, V in the
// stored flag.
const char *const ParametriReport::FLAG_SBALANCE = "VBALANCE";
const char *const ParametriReport::FLAG_SINCOME = "VINCOME";
const char *const ParametriReport::FLAG_SNOTES = "VNOTES";
const char *const ParametriReport::FLAG_SHEADER = "VHEADER";
const char *const ParametriReport::FLAG_SFIRSTP = "VFIRSTP";
const char *const ParametriReport::FLAG_PB = "PB";
const char *const ParametriReport::FLAG_PN = "PN";
const char *const ParametriReport::FLAG_PA = "PA";
// In this and the next five flags the 0 belongs to the name, so they have to be read with
// GetBooleanFlag and not with GetIntFlag.
const char *const ParametriReport::FLAG_XM0 = "XM0";
const char *const ParametriReport::FLAG_ZM0 = "ZM0";
const char *const ParametriReport::FLAG_XD0 = "XD0";
const char *const ParametriReport::FLAG_ZD0 = "ZD0";
const char *const ParametriReport::FLAG_XB0 = "XB0";
const char *const ParametriReport::FLAG_ZB0 = "ZB0";
// Read as a mark by EscludiGruppi and as a number by EscludiLivello, so "XG=2" answers both.
const char *const ParametriReport::FLAG_XG = "XG";
const char *const ParametriReport::FLAG_ZG = "ZG";
const char *const ParametriReport::FLAG_SNOLIST = "SNOLIST";
const char *const ParametriReport::FLAG_XS = "XS";
const char *const ParametriReport::FLAG_ZS = "ZS";
const char *const ParametriReport::FLAG_XC = "XC";
const char *const ParametriReport::FLAG_ZC = "ZC";
const char *const ParametriReport::FLAG_XE = "XE";
const char *const ParametriReport::FLAG_ZE = "ZE";
const char *const ParametriReport::FLAG_XL = "XL";
const char *const ParametriReport::FLAG_ZL = "ZL";
const char *const ParametriReport::FLAG_XA = "XA";
const char *const ParametriReport::FLAG_ZA = "ZA";
const char *const ParametriReport::FLAG_GPB = "GPB";
const char *const ParametriReport::FLAG_GPI = "GPI";
const char *const ParametriReport::FLAG_GPE = "GP0";
const char *const ParametriReport::FLAG_XACCOUNT = "XACCOUNT";
const char *const ParametriReport::FLAG_XT = "XT";
const char *const ParametriReport::FLAG_ZT = "ZT";
const char *const ParametriReport::FLAG_CV = "CV";
const char *const ParametriReport::FLAG_VV = "VV";
const char *const ParametriReport::FLAG_CACC = "CACC";
const char *const ParametriReport::FLAG_CDES = "CDES";
const char *const ParametriReport::FLAG_COPENING = "COPENING";
const char *const ParametriReport::FLAG_COPENINGCUR = "COPENINGCUR";
const char *const ParametriReport::FLAG_CBALANCECUR = "CBALANCECUR";
const char *const ParametriReport::FLAG_CBALANCE = "CBALANCE";
const char *const ParametriReport::FLAG_CINCOME = "CINCOME";
const char *const ParametriReport::FLAG_CPERC = "CPERC";
const char *const ParametriReport::FLAG_CBALANCE_P = "CBALANCE_P";
const char *const ParametriReport::FLAG_CINCOME_P = "CINCOME_P";
const char *const ParametriReport::FLAG_CBUDGET = "CBUDGET";
const char *const ParametriReport::FLAG_CBUDGET_D = "CBUDGET_D";
const char *const ParametriReport::FLAG_CX = "CX";
const char *const ParametriReport::FLAG_XCACC = "XCACC";
const char *const ParametriReport::FLAG_XCDES = "XCDES";
const char *const ParametriReport::FLAG_XCOPENING = "XCOPENING";
const char *const ParametriReport::FLAG_XCOPENINGCUR = "XCOPENINGCUR";
const char *const ParametriReport::FLAG_XCBALANCECUR = "XCBALANCECUR";
const char *const ParametriReport::FLAG_XCBALANCE = "XCBALANCE";
const char *const ParametriReport::FLAG_XCINCOME = "XCINCOME";
const char *const ParametriReport::FLAG_XCPERC = "XCPERC";
const char *const ParametriReport::FLAG_XCBALANCE_P = "XCBALANCE_P";
const char *const ParametriReport::FLAG_XCINCOME_P = "XCINCOME_P";
const char *const ParametriReport::FLAG_XCBUDGET = "XCBUDGET";
const char *const ParametriReport::FLAG_XCBUDGET_D = "XCBUDGET_D";
const char *const ParametriReport::FLAG_ORDER = "ORDER";

namespace {
QString prFlag(const char *name)
{
    return QString::fromLatin1(name);
}
} // namespace

ParametriReport::ParametriReport() = default;

// Goes through SetVariabile, so a record made from text counts as modified from the start, unlike
// a bare VariabileFlags.
ParametriReport::ParametriReport(const QString &flags)
{
    SetVariabile(flags);
}

ParametriReport::ParametriReport(const QString &flags, const QString &marker)
{
    SetVariabile(flags);
    m_struttura = marker;
}

ParametriReport::ParametriReport(const ParametriReport *other)
{
    if (other) {
        *this = *other;
    } else {
        // Without a source the record is empty but marked as modified.
        m_flags.Clear(true);
    }
}

// A QObject cannot be copied, so the base starts fresh and the signal connections of the source
// are not taken over.
ParametriReport::ParametriReport(const ParametriReport &other)
    : QObject()
    , IElementiReport()
{
    *this = other;
}

// Takes the flags, the marker and one level of defaults, rebuilt from the flag text of the other's
// default; that default's own marker and defaults are not taken. Use Copy for the whole chain. No
// signal is emitted.
ParametriReport &ParametriReport::operator=(const ParametriReport &other)
{
    if (this == &other)
        return *this;
    m_flags = other.m_flags;
    m_struttura = other.m_struttura;
    // The new default is made before setDefault deletes the old one, so assigning a record from
    // its own default still reads live data.
    ParametriReport *copy = nullptr;
    if (other.m_default)
        copy = new ParametriReport(other.m_default->GetVariabile());
    setDefault(copy);
    return *this;
}

ParametriReport::~ParametriReport()
{
    delete m_default;
}

// Takes ownership of the record and deletes the previous one. The check for the same pointer keeps
// it from storing a record it has just deleted.
void ParametriReport::setDefault(ParametriReport *other)
{
    if (other == m_default)
        return;
    delete m_default;
    m_default = other;
}

ParametriReport *ParametriReport::Copy() const
{
    auto *copy = new ParametriReport(*this);
    // The assignment behind the copy constructor keeps one level of defaults, so it is replaced
    // here by a recursive copy of the whole chain.
    copy->setDefault(m_default ? m_default->Copy() : nullptr);
    return copy;
}

// Creates the inherited record on first use. An empty one answers like a missing one, so creating
// it changes no getter's result. The record stays owned by this object.
ParametriReport *ParametriReport::Default()
{
    if (!m_default)
        m_default = new ParametriReport();
    return m_default;
}

// Replaces the inherited options too: the old default is deleted, so pointers obtained from
// Default() are no longer valid.
void ParametriReport::SetVariabile(const QString &flags)
{
    m_flags.Set(flags, true);
    setDefault(nullptr);
    emit DataChanged();
}

void ParametriReport::SetVariabile(const QString &flags, const QString &defaultFlags)
{
    m_flags.Set(flags, true);
    setDefault(nullptr);
    if (!defaultFlags.isEmpty())
        Default()->SetVariabile(defaultFlags);
    // Emitted last, so that listeners find both the own and the inherited flags in place.
    emit DataChanged();
}

// Asking also resets the mark. It follows the flag text alone; a new section marker does not show
// up here.
bool ParametriReport::Modificato()
{
    return m_flags.Modified(true);
}

bool ParametriReport::InizioSezione() const
{
    return !m_struttura.isEmpty();
}

void ParametriReport::SezioneElimina()
{
    m_struttura.clear();
}

namespace {
// Fields of a record: 1 the section kind, 2 the marker, 3 the text to show.
ContCampo prSezioneRecord(int kind, const char *marker, const QString &text)
{
    ContCampo record;
    record.CampoDatiSetli(1, kind);
    record.CampoDatiSet(2, QString::fromLatin1(marker));
    record.CampoDatiSet(3, text);
    return record;
}
} // namespace

// Offers four kinds to choose from; the third title level and the personal kind are known to
// Sezione but are not in this list.
ListaContCampo ParametriReport::GetSezioni() const
{
    ListaContCampo list;
    list.AddContCampo(prSezioneRecord(SEZ_TITOLO, FLAG_SEC_H, ContaText(ContaText::REP_SEC_TITOLO)));
    list.AddContCampo(prSezioneRecord(SEZ_TITOLO2, FLAG_SEC_H2, ContaText(ContaText::REP_SEC_TITOLO2)));
    list.AddContCampo(prSezioneRecord(SEZ_NOTE, FLAG_SEC_N, ContaText(ContaText::REP_SEC_NOTE)));
    list.AddContCampo(prSezioneRecord(SEZ_NASCOSTA, FLAG_SEC_X, ContaText(ContaText::REP_SEC_NASCOSTA)));
    return list;
}

ListaContCampo ParametriReport::GetVisualizzazioni() const
{
    return ListaContCampo();
}

ListaContCampo ParametriReport::GetColonne() const
{
    return ListaContCampo();
}

// ---- reading

TriStateBool ParametriReport::leggiDueFlag(const char *flagTrue, const char *flagFalse, GetterBool getter,
                                           bool falseFirst) const
{
    // Decides which flag wins when both are present: "ZB0;XB0" gives false for
    // IncludiContiSaldoZero, which asks for the false flag first, while "PB;PN" gives true for
    // PageBreakBefore.
    if (falseFirst && m_flags.GetBooleanFlag(prFlag(flagFalse)))
        return TriStateBool(false);
    if (m_flags.GetBooleanFlag(prFlag(flagTrue)))
        return TriStateBool(true);
    if (m_flags.GetBooleanFlag(prFlag(flagFalse)))
        return TriStateBool(false);
    // The default answers through the same getter, so its own flags, its special rules and its own
    // default are taken into account.
    if (m_default)
        return (m_default->*getter)();
    return TriStateBool();
}

// In the three Includi getters the Z flag means true and the X flag false; in the Escludi getters
// it is the other way round.
TriStateBool ParametriReport::IncludiContiSaldoZero() const
{
    return leggiDueFlag(FLAG_ZB0, FLAG_XB0, &ParametriReport::IncludiContiSaldoZero, true);
}

TriStateBool ParametriReport::IncludiGruppiSaldoZero() const
{
    return leggiDueFlag(FLAG_ZD0, FLAG_XD0, &ParametriReport::IncludiGruppiSaldoZero, true);
}

TriStateBool ParametriReport::IncludiContiConMovimenti() const
{
    return leggiDueFlag(FLAG_ZM0, FLAG_XM0, &ParametriReport::IncludiContiConMovimenti, true);
}

TriStateBool ParametriReport::PageBreakBefore() const
{
    return leggiDueFlag(FLAG_PB, FLAG_PN, &ParametriReport::PageBreakBefore);
}

// Unlike PageBreakBefore it ends in a set false when nothing is found. PN is the false flag of
// both page breaks, so a lone PN switches off both, and either setter removes it for both.
TriStateBool ParametriReport::PageBreakAfter() const
{
    if (m_flags.GetBooleanFlag(prFlag(FLAG_PA)))
        return TriStateBool(true);
    if (m_flags.GetBooleanFlag(prFlag(FLAG_PN)))
        return TriStateBool(false);
    if (m_default) {
        const TriStateBool inherited = m_default->PageBreakAfter();
        if (inherited.IsSet())
            return inherited;
    }
    return TriStateBool(false);
}

TriStateBool ParametriReport::InvertiRiga() const
{
    return leggiDueFlag(FLAG_LINVERT, FLAG_LNINVERT, &ParametriReport::InvertiRiga);
}

TriStateBool ParametriReport::EscludiSezione() const
{
    return leggiDueFlag(FLAG_XS, FLAG_ZS, &ParametriReport::EscludiSezione);
}

TriStateBool ParametriReport::EscludiGruppi() const
{
    // NOXL, own or inherited, overrides the exclusion flags with a set false, so the default is
    // not asked. The same check opens the other getters that exclude rows, children or accounts.
    if (IgnoraEsclusioniRigaGruppo())
        return TriStateBool(false);
    return leggiDueFlag(FLAG_XG, FLAG_ZG, &ParametriReport::EscludiGruppi);
}

TriStateBool ParametriReport::EscludiFigli() const
{
    if (IgnoraEsclusioniRigaGruppo())
        return TriStateBool(false);
    if (m_flags.GetBooleanFlag(prFlag(FLAG_XC)))
        return TriStateBool(true);
    if (m_flags.GetBooleanFlag(prFlag(FLAG_ZC)))
        return TriStateBool(false);
    // GA implies excluded children, but only after XC and ZC: "GA;ZC" still gives false.
    if (m_flags.GetBooleanFlag(prFlag(FLAG_GA)))
        return TriStateBool(true);
    if (m_default)
        return m_default->EscludiFigli();
    return TriStateBool();
}

TriStateBool ParametriReport::EscludiRigheVuote() const
{
    if (IgnoraEsclusioniRigaGruppo())
        return TriStateBool(false);
    if (m_flags.GetBooleanFlag(prFlag(FLAG_XE)))
        return TriStateBool(true);
    if (m_flags.GetBooleanFlag(prFlag(FLAG_ZE)))
        return TriStateBool(false);
    // Empty rows are decided by the own flags alone; the default is not consulted.
    return TriStateBool();
}

TriStateBool ParametriReport::EscludiRiga() const
{
    if (IgnoraEsclusioniRigaGruppo())
        return TriStateBool(false);
    return leggiDueFlag(FLAG_XL, FLAG_ZL, &ParametriReport::EscludiRiga);
}

TriStateBool ParametriReport::EscludiConti() const
{
    if (IgnoraEsclusioniRigaGruppo())
        return TriStateBool(false);
    return leggiDueFlag(FLAG_XA, FLAG_ZA, &ParametriReport::EscludiConti);
}

// Is either true or not set and does not look at the default, so GA has to stand in the record's
// own flags.
TriStateBool ParametriReport::GruppoParificatoAConto() const
{
    if (m_flags.GetBooleanFlag(prFlag(FLAG_GA)))
        return TriStateBool(true);
    return TriStateBool();
}

TriStateBool ParametriReport::UsaComeRiferimentoPerc() const
{
    if (m_flags.GetBooleanFlag(prFlag(FLAG_PERC)))
        return TriStateBool(true);
    if (m_default)
        return m_default->UsaComeRiferimentoPerc();
    return TriStateBool();
}

TriStateBool ParametriReport::EscludiSezioneDallaLista() const
{
    if (m_flags.GetBooleanFlag(prFlag(FLAG_SNOLIST)))
        return TriStateBool(true);
    // A hidden section, marker "#X", stays out of the list even without SNOLIST.
    if (Sezione().Value() == SEZ_NASCOSTA)
        return TriStateBool(true);
    return TriStateBool();
}

// "G2" gives 2 and a bare "G" gives 0; without the flag the default decides.
TriStateInt ParametriReport::LivelloGruppo() const
{
    int n = 0;
    if (m_flags.GetIntFlag(prFlag(FLAG_G), n))
        return TriStateInt(n);
    if (m_default)
        return m_default->LivelloGruppo();
    return TriStateInt();
}

TriStateInt ParametriReport::LivelloTitolo() const
{
    int n = 0;
    if (m_flags.GetIntFlag(prFlag(FLAG_T), n))
        return TriStateInt(n);
    if (m_default)
        return m_default->LivelloTitolo();
    return TriStateInt();
}

TriStateInt ParametriReport::EscludiLivello() const
{
    int n = 0;
    if (m_flags.GetIntFlag(prFlag(FLAG_XG), n))
        return TriStateInt(n);
    // ZG ends the search with "not set", which is how a record cancels a level that its default
    // excludes.
    if (m_flags.GetBooleanFlag(prFlag(FLAG_ZG)))
        return TriStateInt();
    if (m_default)
        return m_default->EscludiLivello();
    return TriStateInt();
}

TriStateVisualizzazione ParametriReport::Visualizzazione() const
{
    // The order is the precedence: if several view flags are present, the first in this table
    // wins.
    static const struct {
        const char *flag;
        ElementiReport::Visualizzazione value;
    } kViews[] = {{FLAG_SBALANCE, ElementiReport::VIS_BALANCE},
                  {FLAG_SINCOME, ElementiReport::VIS_INCOME},
                  {FLAG_SNOTES, ElementiReport::VIS_NOTES},
                  {FLAG_SHEADER, ElementiReport::VIS_HEADER},
                  {FLAG_SFIRSTP, ElementiReport::VIS_FIRSTPAGE}};
    for (const auto &view : kViews) {
        if (m_flags.GetBooleanFlag(prFlag(view.flag)))
            return TriStateVisualizzazione(view.value);
    }
    if (m_default)
        return m_default->Visualizzazione();
    return TriStateVisualizzazione();
}

TriStateQString ParametriReport::Descrizione() const
{
    QString text;
    // An empty description counts as missing and falls back to the default, whereas
    // RiferimentoPercSezione accepts an empty text as set.
    if (m_flags.GetStringFlag(prFlag(FLAG_DES), text) && !text.isEmpty())
        return TriStateQString(text);
    if (m_default)
        return m_default->Descrizione();
    return TriStateQString();
}

TriStateQString ParametriReport::RiferimentoPercSezione() const
{
    QString text;
    if (m_flags.GetStringFlag(prFlag(FLAG_PERC), text))
        return TriStateQString(text);
    if (m_default)
        return m_default->RiferimentoPercSezione();
    return TriStateQString();
}

TriStateInt ParametriReport::Sezione() const
{
    if (m_struttura.isEmpty())
        return TriStateInt();
    if (m_struttura == QLatin1String(FLAG_SEC_H))
        return TriStateInt(SEZ_TITOLO);
    if (m_struttura == QLatin1String(FLAG_SEC_H2))
        return TriStateInt(SEZ_TITOLO2);
    if (m_struttura == QLatin1String(FLAG_SEC_H3))
        return TriStateInt(SEZ_TITOLO3);
    if (m_struttura == QLatin1String(FLAG_SEC_X))
        return TriStateInt(SEZ_NASCOSTA);
    if (m_struttura == QLatin1String(FLAG_SEC_N))
        return TriStateInt(SEZ_NOTE);
    // Whatever other text the marker holds makes a personal section, so "?" or "#A" both end here.
    return TriStateInt(SEZ_PERSONALE);
}

TriStateInt ParametriReport::Gruppo() const
{
    return TriStateInt();
}

void ParametriReport::Gruppo(const TriStateInt &)
{
}

int ParametriReport::LivelloSezione() const
{
    switch (Sezione().Value()) {
    case SEZ_TITOLO:
        return 1;
    case SEZ_TITOLO2:
        return 2;
    case SEZ_TITOLO3:
        return 3;
    default:
        // The largest int, so that sections without a title level, and items without a marker,
        // rank deeper than the three titles.
        return 2147483647;
    }
}

// Own and inherited inversion cancel out: with SINVERT in both the flags and the default the
// result is false, with it in just one it is true.
bool ParametriReport::InvertiSezione() const
{
    const bool own = m_flags.GetBooleanFlag(prFlag(FLAG_SINVERT));
    const bool inherited = m_default && m_default->InvertiSezione();
    return own != inherited;
}

// An inherited NOXL cannot be switched off by the own flags, since no flag stands for its
// opposite.
bool ParametriReport::IgnoraEsclusioniRigaGruppo() const
{
    if (m_flags.GetBooleanFlag(prFlag(FLAG_NOXL)))
        return true;
    return m_default && m_default->IgnoraEsclusioniRigaGruppo();
}

// XFORMAT is a negative flag: one anywhere in the chain of defaults gives false, and without it
// the answer is true.
bool ParametriReport::UsaFormattazioneUtente() const
{
    if (m_flags.GetBooleanFlag(prFlag(FLAG_XFORMAT)))
        return false;
    return !m_default || m_default->UsaFormattazioneUtente();
}

bool ParametriReport::UsaValoriBase() const
{
    if (m_flags.GetBooleanFlag(prFlag(FLAG_NOBASE)))
        return false;
    return !m_default || m_default->UsaValoriBase();
}

// ---- writing

void ParametriReport::scriviDueFlag(const char *flagTrue, const char *flagFalse, GetterBool getter,
                                    const TriStateBool &value, ModoScrittura mode)
{
    // The own flags have to go first, so that the getter below returns what applies without them.
    // With "PB" in the default, a request for true then writes nothing, and a request for false
    // writes PN.
    m_flags.CancellaFlag(prFlag(flagTrue));
    m_flags.CancellaFlag(prFlag(flagFalse));
    const TriStateBool inherited = (this->*getter)();
    bool write = false;
    switch (mode) {
    case ScriviSempreValore:
        // A not-set request counts as false.
        write = value.Value() != inherited.Value();
        break;
    case ScriviSeImpostato:
        // Compared with the set mark too: a set false over an inherited
        // value that is not set is written.
        write = value.IsSet() && value != inherited;
        break;
    case ScriviSempre:
        // Written even when the inherited value is the same, so a later change of the default does
        // not alter it.
        write = value.IsSet();
        break;
    }
    if (write)
        m_flags.SetBooleanFlag(prFlag(value.Value() ? flagTrue : flagFalse), true);
    emit DataChanged();
}

void ParametriReport::IncludiContiSaldoZero(const TriStateBool &value)
{
    // In this mode a request that is not set acts as false: over a default with ZB0 it writes XB0
    // instead of restoring the inherited value.
    scriviDueFlag(FLAG_ZB0, FLAG_XB0, &ParametriReport::IncludiContiSaldoZero, value, ScriviSempreValore);
}

void ParametriReport::IncludiGruppiSaldoZero(const TriStateBool &value)
{
    scriviDueFlag(FLAG_ZD0, FLAG_XD0, &ParametriReport::IncludiGruppiSaldoZero, value, ScriviSempreValore);
}

void ParametriReport::IncludiContiConMovimenti(const TriStateBool &value)
{
    scriviDueFlag(FLAG_ZM0, FLAG_XM0, &ParametriReport::IncludiContiConMovimenti, value, ScriviSempreValore);
}

void ParametriReport::PageBreakBefore(const TriStateBool &value)
{
    scriviDueFlag(FLAG_PB, FLAG_PN, &ParametriReport::PageBreakBefore, value, ScriviSeImpostato);
}

void ParametriReport::PageBreakAfter(const TriStateBool &value)
{
    scriviDueFlag(FLAG_PA, FLAG_PN, &ParametriReport::PageBreakAfter, value, ScriviSeImpostato);
}

void ParametriReport::EscludiSezione(const TriStateBool &value)
{
    scriviDueFlag(FLAG_XS, FLAG_ZS, &ParametriReport::EscludiSezione, value, ScriviSeImpostato);
}

void ParametriReport::EscludiRigheVuote(const TriStateBool &value)
{
    scriviDueFlag(FLAG_XE, FLAG_ZE, &ParametriReport::EscludiRigheVuote, value, ScriviSeImpostato);
}

void ParametriReport::EscludiRiga(const TriStateBool &value)
{
    scriviDueFlag(FLAG_XL, FLAG_ZL, &ParametriReport::EscludiRiga, value, ScriviSeImpostato);
}

void ParametriReport::EscludiConti(const TriStateBool &value)
{
    scriviDueFlag(FLAG_XA, FLAG_ZA, &ParametriReport::EscludiConti, value, ScriviSeImpostato);
}

void ParametriReport::EscludiFigli(const TriStateBool &value)
{
    // Returns without touching the flags or emitting a signal. When GA alone already gives true,
    // no XC is added; a request for false writes ZC, which outranks GA.
    if (value == EscludiFigli())
        return;
    scriviDueFlag(FLAG_XC, FLAG_ZC, &ParametriReport::EscludiFigli, value, ScriviSeImpostato);
}

void ParametriReport::InvertiRiga(const TriStateBool &value)
{
    scriviDueFlag(FLAG_LINVERT, FLAG_LNINVERT, &ParametriReport::InvertiRiga, value, ScriviSempre);
}

// False and not set are both stored as the absence of GA, in line with the getter.
void ParametriReport::GruppoParificatoAConto(const TriStateBool &value)
{
    m_flags.CancellaFlag(prFlag(FLAG_GA));
    if (value.IsDefinedTrue())
        m_flags.SetBooleanFlag(prFlag(FLAG_GA), true);
    emit DataChanged();
}

void ParametriReport::Descrizione(const TriStateQString &value)
{
    if (value.IsSet())
        m_flags.SetStringFlag(prFlag(FLAG_DES), value.Value());
    else
        m_flags.CancellaFlag(prFlag(FLAG_DES));
    emit DataChanged();
}

void ParametriReport::RiferimentoPercSezione(const TriStateQString &value)
{
    // Removing the flag also ends UsaComeRiferimentoPerc for the own flags; a set but empty text
    // brings back the bare "%".
    m_flags.CancellaFlag(prFlag(FLAG_PERC));
    if (value.IsSet())
        m_flags.SetStringFlag(prFlag(FLAG_PERC), value.Value());
    emit DataChanged();
}

void ParametriReport::Visualizzazione(const TriStateVisualizzazione &value)
{
    // Has to list the flags in the order of the enum, from VIS_BALANCE to VIS_FIRSTPAGE without
    // gaps, because the value is used as the index.
    static const char *const kViewFlags[] = {FLAG_SBALANCE, FLAG_SINCOME, FLAG_SNOTES, FLAG_SHEADER, FLAG_SFIRSTP};
    for (const char *flag : kViewFlags)
        m_flags.CancellaFlag(prFlag(flag));
    const int v = int(value.Value());
    // A value that is not set or out of range leaves no own view flag, so the default decides
    // again.
    if (value.IsSet() && v >= ElementiReport::VIS_BALANCE && v <= ElementiReport::VIS_FIRSTPAGE)
        m_flags.SetBooleanFlag(prFlag(kViewFlags[v - ElementiReport::VIS_BALANCE]), true);
    emit DataChanged();
}

void ParametriReport::LivelloGruppo(const TriStateInt &value)
{
    m_flags.CancellaFlag(prFlag(FLAG_G));
    // With the own flag gone, LivelloGruppo returns the inherited level. Over a default "G2",
    // level 3 writes "G3" and level 2 writes nothing.
    if (value.IsSet() && value != LivelloGruppo())
        m_flags.SetIntShortFlag(prFlag(FLAG_G), value.Value());
    emit DataChanged();
}

void ParametriReport::LivelloTitolo(const TriStateInt &value)
{
    m_flags.CancellaFlag(prFlag(FLAG_T));
    if (value.IsSet() && value != LivelloTitolo())
        m_flags.SetIntShortFlag(prFlag(FLAG_T), value.Value());
    emit DataChanged();
}

void ParametriReport::EscludiLivello(const TriStateInt &value)
{
    m_flags.CancellaFlag(prFlag(FLAG_XG));
    m_flags.CancellaFlag(prFlag(FLAG_ZG));
    // Over a default "XG=2", level 3 writes "XG=3", level 2 writes nothing, and a request that is
    // not set writes ZG to cancel the inherited level.
    if (value != EscludiLivello()) {
        if (value.IsSet())
            m_flags.SetIntFlag(prFlag(FLAG_XG), value.Value());
        else
            m_flags.SetBooleanFlag(prFlag(FLAG_ZG), true);
    }
    emit DataChanged();
}

void ParametriReport::Sezione(const TriStateInt &value)
{
    // An unchanged kind keeps the marker as it is, so a personal marker such as "#A" is not
    // overwritten by "?".
    if (value.Value() != Sezione().Value()) {
        switch (value.Value()) {
        case SEZ_PERSONALE:
            m_struttura = QStringLiteral("?");
            break;
        case SEZ_NASCOSTA:
            m_struttura = QLatin1String(FLAG_SEC_X);
            break;
        case SEZ_NOTE:
            m_struttura = QLatin1String(FLAG_SEC_N);
            break;
        case SEZ_TITOLO:
            m_struttura = QLatin1String(FLAG_SEC_H);
            break;
        case SEZ_TITOLO2:
            m_struttura = QLatin1String(FLAG_SEC_H2);
            break;
        case SEZ_TITOLO3:
            m_struttura = QLatin1String(FLAG_SEC_H3);
            break;
        default:
            break;
        }
    }
    emit DataChanged();
}

void ParametriReport::InvertiSezione(bool value)
{
    if (InvertiSezione() != value) {
        // Toggling the own flag flips the combined result. If only the default has SINVERT, a
        // request for false adds SINVERT here and the two cancel out.
        if (m_flags.GetBooleanFlag(prFlag(FLAG_SINVERT)))
            m_flags.CancellaFlag(prFlag(FLAG_SINVERT));
        else
            m_flags.SetBooleanFlag(prFlag(FLAG_SINVERT), true);
    }
    emit DataChanged();
}

void ParametriReport::IgnoraEsclusioniRigaGruppo(bool value)
{
    // False just removes the own flag; an inherited NOXL stays in force.
    m_flags.SetBooleanFlag(prFlag(FLAG_NOXL), value);
    emit DataChanged();
}

void ParametriReport::UsaFormattazioneUtente(bool value)
{
    // Stored negated: false writes XFORMAT, true removes it, and an XFORMAT in the default still
    // applies.
    m_flags.SetBooleanFlag(prFlag(FLAG_XFORMAT), !value);
    emit DataChanged();
}

void ParametriReport::UsaValoriBase(bool value)
{
    // Negated like XFORMAT above, with NOBASE as the flag for false.
    m_flags.SetBooleanFlag(prFlag(FLAG_NOBASE), !value);
    emit DataChanged();
}
