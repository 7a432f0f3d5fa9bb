// The label settings of the address book: the composition list, the presets
// of each kind, the default label texts, the two older label slots kept in
// the system keys and the conversion of documents of versions before 7.0.0.
#include "zelapp/rubrica/zelrubrica.h"

#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cprogrversion.h"
#include "system/languagedll.h"
#include "zelapp/rubrica/strustampaetichette.h"
#include "zelapp/texts/rubrtext.h"

#include <QCoreApplication>

namespace {

// The names are only marked for translation here; tradotto looks them up later with the context
// from ContestoPreset(), so an override of that method needs these same sources under its own
// context. %1 and %2 take the labels across and down: 3 and 8 give "Labels 3x8".
const char *const kLabels = QT_TRANSLATE_NOOP("ZelRubrica", "Labels %1x%2");
const char *const kEnvelopeC5 = QT_TRANSLATE_NOOP("ZelRubrica", "Envelope C5");
const char *const kEnvelopeC6 = QT_TRANSLATE_NOOP("ZelRubrica", "Envelope C6");
const char *const kAddressA4 = QT_TRANSLATE_NOOP("ZelRubrica", "Address on A4");

// Reading and writing of the slots share these names; with a changed one, settings already saved
// in documents would no longer be found.
const char *const kSezione = "RUBR";
const char *const kSubStampa = "ccStampa";
const char *const kSubDisposizione = "ccDisposizioneCampi";

// The document's language module goes first; the application's own translation serves when there
// is none.
QString tradotto(const char *context, const LangModule *lang, const char *source)
{
    return lang ? lang->translate(context, source, nullptr) : QCoreApplication::translate(context, source);
}

// Slots count from 0 but their keys from 1: slot 0 is kept under ETIC1, slot 1 under ETIC2.
QString chiaveSlot(int slot)
{
    return QStringLiteral("ETIC") + QString::number(slot + 1);
}

// Makes the placeholder of a field number inside a label text: 1012 becomes "<1012>".
QString token(qint32 ncd)
{
    return QLatin1Char('<') + QString::number(ncd) + QLatin1Char('>');
}

// The row values of the "Envelope" and "Address on A4" presets.
void buste(StruStampaEtichette &r, double alto, double basso, double sx, double dx, bool landscape)
{
    // The margins of the single label and its text are not touched here, so they stay as the
    // caller's record has them.
    r.margineFoglioAlto = alto;
    r.margineFoglioBasso = basso;
    r.margineFoglioSx = sx;
    r.margineFoglioDx = dx;
    r.isCenterTextOriz = false;
    r.isCenterTextVert = true;
    r.nrLabelOriz = 1;
    r.nrLabelVert = 1;
    r.isLandscape = landscape;
}

} // namespace

// The description follows the document's current language, so it is worked out at each call and
// not kept.
IPreferiti ZelRubrica::PreferitiEtichette()
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    return IPreferiti(m_cartella, QLatin1String(ID_PREFERITI_ETICHETTE), Testo(RubrText::MENUITEM).translate(lang));
}

IPreferiti ZelRubrica::PreferitiGetParam(const QString &id)
{
    if (id == QLatin1String(ID_PREFERITI_ETICHETTE))
        return PreferitiEtichette();
    return IPreferiti();
}

void ZelRubrica::CreateEtichetteCampiEtic(StruStampaEtichette &record)
{
    QString text;
    // Both ends are included, which gives nine lines from "<1010>" to "<1018>", the last one also
    // closed by a line feed.
    for (qint32 ncd = 1010; ncd <= 1018; ++ncd)
        text += token(ncd) + QLatin1Char('\n');
    record.EliminaTuttiCampiLabel();
    record.testoLabel = text;
    record.preservaLineFeeds = false;
}

void ZelRubrica::CreateEtichetteCampiInd(StruStampaEtichette &record)
{
    const QString nl(QLatin1Char('\n'));
    record.EliminaTuttiCampiLabel();
    // Eight lines, two of them with a pair of fields: "<1011> <1009>" and "<1017> <1018>". Unlike
    // the labels text, the last line has no line feed after it.
    record.testoLabel = token(1024) + nl + token(1011) + QLatin1Char(' ') + token(1009) + nl + token(1012) + nl
                        + token(1014) + nl + token(1015) + nl + token(1016) + nl + token(1017) + QLatin1Char(' ')
                        + token(1018) + nl + token(1020);
    record.preservaLineFeeds = false;
}

// Judges by the columns the table really has, not by m_tipoRubrica, since a document read from a
// file keeps its saved columns. The order of the tests matters: the default address text uses 1018
// too, so a table with both 1026 and 1018 must answer 2.
qint32 ZelRubrica::GuessTipoEtichetta() const
{
    if (!m_tabIndirizzi)
        return TIPO_NIENTE;
    const ColonnaList &columns = m_tabIndirizzi->GetVisteList().GetDefinizioneColonne();
    if (columns.NcdColExist(1026))
        return TIPO_INDIRIZZI;
    if (columns.NcdColExist(1018))
        return TIPO_ETICHETTE;
    return TIPO_NIENTE;
}

// Puts the record together from the two parts of the slot, settings first and then the field
// layout. With a slot other than 0 or 1 the record is left as it came.
bool ZelRubrica::GetEtichetta(int slot, StruStampaEtichette &record) const
{
    if (slot != 0 && slot != 1)
        return false;
    record.ConvertFrom_ContCampo(m_ccStampa[slot], 0);
    record.campiLabel = m_ccDisposizione[slot];
    return true;
}

void ZelRubrica::SetEtichetta(int slot, const StruStampaEtichette &record)
{
    if (slot != 0 && slot != 1)
        return;
    ContCampo settings;
    record.ConvertTo_ContCampo(settings, 0);
    // The comparison must come before the two assignments below; after them old and new would be
    // equal and the document would never be marked as modified.
    const bool changed =
        !settings.ContentIsSame(m_ccStampa[slot]) || !record.campiLabel.ContentIsSame(m_ccDisposizione[slot]);
    m_ccStampa[slot] = settings;
    m_ccDisposizione[slot] = record.campiLabel;
    if (changed && m_cartella)
        m_cartella->SetModified(true);
}

void ZelRubrica::creaPreferiti(qint32 kind)
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    StruStampaEtichette record;
    // Kind 0 matches neither branch and keeps the label text of a new record.
    if (kind == TIPO_ETICHETTE)
        CreateEtichetteCampiEtic(record);
    else if (kind == TIPO_INDIRIZZI)
        CreateEtichetteCampiInd(record);
    IPreferiti list = PreferitiEtichette();
    // One record set step by step: what a row does not name keeps the
    // value of the row above.
    record.nrLabelOriz = 3;
    record.nrLabelVert = 8;
    record.margineLabelDx = record.margineLabelSx = record.margineLabelAlto = record.margineLabelBasso = 50;
    record.isCenterTextOriz = false;
    record.isCenterTextVert = true;
    record.isLandscape = false;
    list.SetParametriPreferito(tradotto(ContestoPreset(), lang, kLabels).arg(3).arg(8), record);
    // Only the count down changes; margins, centring and orientation are those of the 3x8 row.
    record.nrLabelVert = 7;
    list.SetParametriPreferito(tradotto(ContestoPreset(), lang, kLabels).arg(3).arg(7), record);
    if (kind == TIPO_INDIRIZZI) {
        // Both counts drop to 1 here, while the label margins stay at 50 for all three of these
        // presets.
        buste(record, 750, 300, 1250, 200, true);
        list.SetParametriPreferito(tradotto(ContestoPreset(), lang, kEnvelopeC5), record);
        buste(record, 550, 200, 700, 200, true);
        list.SetParametriPreferito(tradotto(ContestoPreset(), lang, kEnvelopeC6), record);
        buste(record, 550, 2200, 1250, 200, false);
        list.SetParametriPreferito(tradotto(ContestoPreset(), lang, kAddressA4), record);
    }
    // One save after the last row covers the whole list: two presets for kinds 0 and 1, five for
    // addresses.
    list.Salva(true);
}

void ZelRubrica::CreateEtichetteNiente()
{
    creaPreferiti(TIPO_NIENTE);
}

void ZelRubrica::CreateEtichetteEtic()
{
    creaPreferiti(TIPO_ETICHETTE);
    // Slot 0 decides for both slots: when it holds settings, neither is touched. This keeps the
    // slots read from an older document when its presets are created during the conversion.
    if (m_ccStampa[0].IsEmpty()) {
        const StruStampaEtichette defaults;
        SetEtichetta(0, defaults);
        SetEtichetta(1, defaults);
    }
}

void ZelRubrica::CreateEtichetteInd()
{
    creaPreferiti(TIPO_INDIRIZZI);
    if (m_ccStampa[0].IsEmpty()) {
        const StruStampaEtichette defaults;
        SetEtichetta(0, defaults);
        SetEtichetta(1, defaults);
    }
}

void ZelRubrica::SysKey_SetVaribiliConValoriSysKey()
{
    ZelAction::SysKey_SetVaribiliConValoriSysKey();
    const RigaList *rows = m_cartella && m_cartella->GetSysKeyTable() ? m_cartella->GetSysKeyTable()->GetRigaList()
                                                                       : nullptr;
    for (int slot = 0; slot < 2; ++slot) {
        // Both parts are emptied before reading, so that nothing from an earlier reading remains
        // when the table or the key is absent.
        m_ccStampa[slot] = ContCampo();
        m_ccDisposizione[slot] = ContCampo();
        if (!rows)
            continue;
        rows->SysKey_ContCampoGet(m_ccStampa[slot], QLatin1String(kSezione), chiaveSlot(slot),
                                  QLatin1String(kSubStampa));
        rows->SysKey_ContCampoGet(m_ccDisposizione[slot], QLatin1String(kSezione), chiaveSlot(slot),
                                  QLatin1String(kSubDisposizione));
    }
}

void ZelRubrica::SysKey_SetSysKeyConValoriVariabili()
{
    ZelAction::SysKey_SetSysKeyConValoriVariabili();
    RigaList *rows = m_cartella && m_cartella->GetSysKeyTable() ? m_cartella->GetSysKeyTable()->GetRigaList()
                                                                 : nullptr;
    // With no system key table the slots stay in memory only.
    if (!rows)
        return;
    for (int slot = 0; slot < 2; ++slot) {
        rows->SysKey_ContCampoSet(m_ccStampa[slot], QLatin1String(kSezione), chiaveSlot(slot),
                                  QLatin1String(kSubStampa));
        rows->SysKey_ContCampoSet(m_ccDisposizione[slot], QLatin1String(kSezione), chiaveSlot(slot),
                                  QLatin1String(kSubDisposizione));
    }
}

void ZelRubrica::AggiornaVersion400_SysKey(const RigaList &oldKeys, const ContCampo *record400)
{
    Q_UNUSED(oldKeys)
    if (!record400)
        return;
    // The array starts at record 10, so the index is the record number less 10: record 11 is
    // element 1 and record 14 element 4. The caller must therefore pass at least five elements.
    m_ccStampa[0] = record400[11 - 10];
    m_ccStampa[1] = record400[13 - 10];
    m_ccDisposizione[0] = record400[12 - 10];
    m_ccDisposizione[1] = record400[14 - 10];
    // That release had no font sizes: the label prints with the sizes of
    // a new book (12 points, shrinking down to 8).
    for (ContCampo &settings : m_ccStampa) {
        // Done after the copy above, which would otherwise overwrite the two sizes; both slots get
        // them.
        settings.CampoDatiSet(27, QStringLiteral("12"));
        settings.CampoDatiSet(28, QStringLiteral("8"));
    }
}

void ZelRubrica::VerifyLettoTutto_AggiornaValori()
{
    // The test is strict: a document whose version is exactly 7.0.0 is left alone, one of 6.9.9 is
    // converted.
    if (!m_cartella || !(CProgrVersionNum(7, 0, 0) > CProgrVersionNum(m_cartella->GetVersioneMax())))
        return;
    // A guess of 0 creates no presets, yet the two slots below still become compositions.
    const qint32 kind = GuessTipoEtichetta();
    if (kind == TIPO_INDIRIZZI)
        CreateEtichetteInd();
    else if (kind == TIPO_ETICHETTE)
        CreateEtichetteEtic();
    // Read only after the presets are created, because that step may fill empty slots with
    // defaults. The text conversion works on these local copies, so the slots themselves keep
    // their field layout.
    StruStampaEtichette labels[2];
    for (int slot = 0; slot < 2; ++slot) {
        GetEtichetta(slot, labels[slot]);
        labels[slot].ConvertiCampiLabelInQString();
    }
    const QString stem = Testo(RubrText::MENUITEM).translate(m_cartella->LangCurrent());
    IPreferiti list = PreferitiEtichette();
    // Slot 0 gets the translated stem followed by 1, slot 1 the same stem followed by 2.
    list.SetParametriPreferito(stem + QLatin1Char('1'), labels[0]);
    list.SetParametriPreferito(stem + QLatin1Char('2'), labels[1]);
    list.Salva(true);
}
