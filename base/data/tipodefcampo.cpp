/*
 * Checks cell texts against a column's value type and converts them between the stored form and
 * the forms for display, editing and XML. Each public entry point returns early on an empty text,
 * then picks the helper for tipoValore; an unknown type gives an error in TestaValore and an empty
 * text in the display and edit conversions. Converting a typed text applies no bounds, maximum
 * length or upper case: that is the work of TestaValore, which may rewrite its argument, so the
 * text to keep is the one it leaves behind. False, and a number that is zero, are stored as an
 * empty text.
 */
#include "base/data/tipodefcampo.h"

#include "system/cdate.h"
#include "system/cstringw.h"
#include "system/cstringnumero.h"
#include "system/languagedll.h"
#include "system/textdef.h"
#include "system/cstringconversione.h"
#include "system/cstringtesto.h"

#include <QCoreApplication>

namespace {

const int kNoLimitLength = 10000000;

// Maximum number of "m" shorthands applied to one typed number.
const int kMaxThousandShorthands = 10;

} // namespace

// Only marked for translation here and kept as source text. GetTestoBool translates at each call,
// so the result follows the language in use then; the context must stay "TipoDefCampo" in both
// places or the translation is not found.
const char *const TipoDefCampo::testoBoolYes = QT_TRANSLATE_NOOP("TipoDefCampo", "Yes");
const char *const TipoDefCampo::testoBoolNo = QT_TRANSLATE_NOOP("TipoDefCampo", "No");

// The maximum length is read by the Text check alone, so neither 5 nor 256 limits a number or a
// date.
TipoDefCampo::TipoDefCampo(qint32 kind)
    : tipoValore(kind)
    , maxLunghezza(kind == TVC_Bool ? 5 : 256)
    , minLunghezza(0)
    , arrotonda(0, 3)
{
}

// ---------------------------------------------------------------------------
// Checks

ErrCDSet TipoDefCampo::TestaValore(QString &text) const
{
    // An empty cell is valid for every type, even an unknown one, and whatever the bounds are.
    if (text.isEmpty())
        return ERRCDSET_OK;
    switch (tipoValore) {
    case TVC_Testo: return TestaTesto(text);
    case TVC_Numero:
    case TVC_Importo: return TestaNumero(text);
    case TVC_Data: return TestaData(text);
    case TVC_Ora: return TestaOra(text);
    case TVC_Bool: TestaBool(text); return ERRCDSET_OK;
    default: return ERRCDSET_TIPOSCONOSCIUTO;
    }
}

int TipoDefCampo::LimiteLunghezza() const
{
    // A maximum of 0 becomes 10000000 characters. A negative maximum is returned as it is, and
    // TestaTesto then cuts nothing.
    return maxLunghezza == 0 ? kNoLimitLength : maxLunghezza;
}

ErrCDSet TipoDefCampo::TestaTesto(QString &text) const
{
    const int n = LimiteLunghezza();
    // The cut comes first, so the minimum length and the bounds are tested on what will be stored.
    // With a maximum of 3, "abcd" becomes "abc" and is still accepted.
    if (n >= 0 && text.size() > n)
        text.truncate(n);
    if (text.size() < minLunghezza)
        return ERRCDSET_OK;
    // Must come before the bounds, which are compared with the upper-case text. The comparison
    // goes by character code and not by number or language: "10" is below "9", and "Z" is below
    // "a".
    if (maiuscolo)
        text = text.toUpper();
    if (!valMin.isEmpty() && text < valMin)
        return ERRCDSET_INFERIOREMIN;
    if (!valMax.isEmpty() && valMax < text)
        return ERRCDSET_SUPERIOREMAX;
    return ERRCDSET_OK;
}

ErrCDSet TipoDefCampo::TestaNumero(QString &text) const
{
    const CDecimal value(text);
    // Zero is stored as an empty text. It returns before the bounds are read, just as an empty
    // cell is accepted without them.
    if (value.IsZero()) {
        text.clear();
        return ERRCDSET_OK;
    }
    // NaN and infinite values have no place in an ordering, so they skip both bounds. A bound that
    // is itself not a number is ignored in the same way.
    const bool isNumber = !value.IsNaN() && !value.IsInfinite();
    if (isNumber && !valMin.isEmpty()) {
        const CDecimal low(valMin);
        if (!low.IsNaN() && value < low)
            return ERRCDSET_INFERIOREMIN;
    }
    if (isNumber && !valMax.isEmpty()) {
        const CDecimal high(valMax);
        if (!high.IsNaN() && high < value)
            return ERRCDSET_SUPERIOREMAX;
    }
    CStringW s;
    // The bounds above were tested on the unrounded value; from here on the text is the one
    // written with the column's rounding.
    s.ConvFromNum(value, arrotonda, false);
    const bool negative = isNumber && value < CDecimal();
    // The limit counts characters of the rounded text. A negative value gets one more for its
    // sign, and a column without decimals one more again, so a negative whole number may take 29.
    // A longer text is reported as too small or too large according to its sign, and the caller's
    // text is then left unchanged.
    int limit = 27;
    if (negative)
        ++limit;
    if (arrotonda.GetDecimals() == 0)
        ++limit;
    if (s.size() > limit)
        return negative ? ERRCDSET_INFERIOREMIN : ERRCDSET_SUPERIOREMAX;
    text = s;
    return ERRCDSET_OK;
}

ErrCDSet TipoDefCampo::TestaData(QString &text) const
{
    // Repeated from TestaValore because this check is public and can be called directly.
    if (text.isEmpty())
        return ERRCDSET_OK;
    return CDate::TestaData(text) ? ERRCDSET_OK : ERRCDSET_DATAINESATTA;
}

ErrCDSet TipoDefCampo::TestaOra(QString &text) const
{
    // A time whose digits are all zero, such as "000000000", is cleared, so midnight at the start
    // of the day is stored like an empty cell.
    if (CStringConversione::toInt(text) == 0) {
        text.clear();
        return ERRCDSET_OK;
    }
    // The stored time has fixed positions: two digits each for hours, minutes and seconds, then
    // three for milliseconds. "134507250" is read as 13, 45, 7 and 250. A time without leading
    // zeros would shift every part.
    auto part = [&text](int from, int length) { return CStringConversione::toInt(text.mid(from, length)); };
    const int hours = part(0, 2);
    const int minutes = part(2, 2);
    const int seconds = part(4, 2);
    const int millis = part(6, 3);
    if (hours < 0 || hours > 24 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 || millis < 0
        || millis > 999)
        return ERRCDSET_ORAINESATTA;
    // Hour 24 is allowed for the end of the day only: "240000000" passes, "240001000" does not.
    if (hours == 24 && (minutes > 0 || seconds > 0 || millis > 0))
        return ERRCDSET_ORAINESATTA;
    return ERRCDSET_OK;
}

ErrCDSet TipoDefCampo::TestaBool(QString &text) const
{
    QString t = text.trimmed();
    // Trailing zeros are removed to see whether anything else is left: "0" and "00" become empty,
    // which is false, while "10" leaves "1" and is true. Any other word also becomes "1", since
    // this check does not know the Yes and No texts.
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    text = t.isEmpty() ? QString() : QStringLiteral("1");
    return ERRCDSET_OK;
}

// ---------------------------------------------------------------------------
// Display form

QString TipoDefCampo::ConvertiPerOutput(const QString &stored, const QString &format, const LangModule *lang) const
{
    if (stored.isEmpty())
        return QString();
    switch (tipoValore) {
    case TVC_Testo: return ConvertiPerOutputTesto(stored, format, lang);
    case TVC_Numero: return ConvertiPerOutputNumero(stored, format, lang);
    case TVC_Importo: return ConvertiPerOutputImporto(stored, format, lang);
    case TVC_Data: return ConvertiPerOutputData(stored, format, lang);
    case TVC_Ora: return ConvertiPerOutputOra(stored, format, lang);
    case TVC_Bool: return ConvertiPerOutputBool(stored, format, lang);
    default: return QString();
    }
}

QString TipoDefCampo::ConvertiPerOutputTesto(const QString &s, const QString &, const LangModule *) const
{
    return s;
}

QString TipoDefCampo::ConvertiPerOutputNumero(const QString &s, const QString &format, const LangModule *) const
{
    if (s.isEmpty())
        return QString();
    CStringW w(s);
    w.ConvSNumToIntNum(format, arrotonda);
    return w;
}

QString TipoDefCampo::ConvertiPerOutputImporto(const QString &s, const QString &format, const LangModule *) const
{
    if (s.isEmpty())
        return QString();
    CStringW w(s);
    w.ConvSNumToIntImporto(format, arrotonda);
    return w;
}

QString TipoDefCampo::ConvertiPerOutputData(const QString &s, const QString &format, const LangModule *lang) const
{
    if (s.isEmpty())
        return QString();
    CStringW w(s);
    w.ConvSNumToIntDate(format, lang);
    return w;
}

QString TipoDefCampo::ConvertiPerOutputOra(const QString &s, const QString &format, const LangModule *) const
{
    if (s.isEmpty())
        return QString();
    CStringW w(s);
    // Without a format the display stops at the minutes. The edit form below shows seconds as
    // well, so a time can look different in the editor.
    w.ConvSNumToIntTime(format.isEmpty() ? QStringLiteral("hh:mm") : format);
    return w;
}

QString TipoDefCampo::ConvertiPerOutputBool(const QString &s, const QString &, const LangModule *lang) const
{
    // Stored false is empty, so whatever text is present counts as true and its content is not
    // looked at.
    return s.isEmpty() ? QString() : GetTestoBool(true, lang);
}

// ---------------------------------------------------------------------------
// Edit form

QString TipoDefCampo::ConvertiPerInputDati(const QString &stored, const LangModule *lang) const
{
    if (stored.isEmpty())
        return QString();
    switch (tipoValore) {
    case TVC_Testo: return ConvertiPerInputDatiTesto(stored, lang);
    case TVC_Numero:
    case TVC_Importo: return ConvertiPerInputDatiNumero(stored, lang);
    case TVC_Data: return ConvertiPerInputDatiData(stored, lang);
    case TVC_Ora: return ConvertiPerInputDatiOra(stored, lang);
    case TVC_Bool: return ConvertiPerInputDatiBool(stored, lang);
    default: return QString();
    }
}

QString TipoDefCampo::ConvertiPerInputDatiTesto(const QString &s, const LangModule *) const
{
    return s;
}

QString TipoDefCampo::ConvertiPerInputDatiNumero(const QString &s, const LangModule *) const
{
    if (s.isEmpty())
        return QString();
    // Neither the column's format nor its rounding is used here, unlike in the display form.
    CStringW w(CStringNumero::ImportoTogliDecimaliZero(s, 6));
    w.ConvSNumToIntNum();
    return w;
}

QString TipoDefCampo::ConvertiPerInputDatiData(const QString &s, const LangModule *) const
{
    if (s.isEmpty())
        return QString();
    CStringW w(s);
    w.ConvSNumToIntDate_YearThousand();
    return w;
}

QString TipoDefCampo::ConvertiPerInputDatiOra(const QString &s, const LangModule *) const
{
    if (s.isEmpty())
        return QString();
    CStringW w(s);
    // Milliseconds are shown only when there are some: "134507250" gets the long format,
    // "134507000" the short one. Always using the short one would drop them from the text the user
    // edits.
    const bool withMillis = CStringConversione::toInt(s.mid(6, 3)) != 0;
    w.ConvSNumToIntTime(withMillis ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss"));
    return w;
}

QString TipoDefCampo::ConvertiPerInputDatiBool(const QString &s, const LangModule *lang) const
{
    return s.isEmpty() ? QString() : GetTestoBool(true, lang);
}

// ---------------------------------------------------------------------------
// Typed text to stored form

QString TipoDefCampo::ConvertiFromInputDati(const QString &typed, const LangModule *lang) const
{
    if (typed.isEmpty())
        return QString();
    switch (tipoValore) {
    case TVC_Testo: return ConvertiFromInputDatiTesto(typed, lang);
    case TVC_Numero:
    case TVC_Importo: return ConvertiFromInputDatiNumero(typed, lang);
    case TVC_Data: return ConvertiFromInputDatiData(typed, lang);
    case TVC_Ora: return ConvertiFromInputDatiOra(typed, lang);
    case TVC_Bool: return ConvertiFromInputDatiBool(typed, lang);
    default: return QString();
    }
}

QString TipoDefCampo::ConvertiFromInputDatiTesto(const QString &t, const LangModule *) const
{
    return CStringTesto::WithoutControlChar(t);
}

QString TipoDefCampo::ConvertiFromInputDatiNumero(const QString &t, const LangModule *) const
{
    if (t.isEmpty())
        return QString();
    // Each lower-case "m" stands for "thousand": "5m" is 5000, "2mm" is
    // 2000000 and "1.5m" is 1500. The factor applies to the whole number,
    // so a shorthand after decimals still gives the amount the user meant.
    QString rest = t;
    // The position of the letter does not matter, because it is taken out before the number is
    // read: "1m5" leaves "15" with one factor and gives 15000. After ten removals a further "m"
    // stays in the text that is converted.
    int thousands = 0;
    for (int i = 0; i < kMaxThousandShorthands; ++i) {
        const int at = rest.indexOf(QLatin1Char('m'));
        if (at < 0)
            break;
        rest.remove(at, 1);
        ++thousands;
    }
    CStringW w(rest);
    w.ConvIntImportoToSNum();
    // Without a shorthand the converted text is returned as it is and never goes through CDecimal.
    // If nothing is left to multiply, the cell stays empty.
    if (thousands == 0 || w.isEmpty())
        return w;
    CDecimal value(w);
    if (value.IsNaN() || value.IsInfinite())
        return w;
    const CDecimal thousand(QStringLiteral("1000"));
    for (int i = 0; i < thousands; ++i)
        value *= thousand;
    return CStringNumero::ImportoTogliDecimaliZero(value.GetAsQString(false), 0);
}

QString TipoDefCampo::ConvertiFromInputDatiData(const QString &t, const LangModule *) const
{
    if (t.isEmpty())
        return QString();
    CStringW w(t);
    w.ConvIntDateToSNum(QString());
    return w;
}

QString TipoDefCampo::ConvertiFromInputDatiOra(const QString &t, const LangModule *) const
{
    if (t.isEmpty())
        return QString();
    CStringW w(t);
    w.ConvIntTimeToSNum();
    return w;
}

QString TipoDefCampo::ConvertiFromInputDatiBool(const QString &t, const LangModule *lang) const
{
    const QString v = t.trimmed();
    if (v.isEmpty())
        return QString();
    // A leading 0 is enough for false, so "0" and "0.5" both give an empty text. The No text is
    // compared in the given language, without regard to case; everything else, the Yes text
    // included, is true.
    if (v.startsWith(QLatin1Char('0')) || v.compare(GetTestoBool(false, lang), Qt::CaseInsensitive) == 0)
        return QString();
    return QStringLiteral("1");
}

// ---------------------------------------------------------------------------
// XML and internal forms

QString TipoDefCampo::ConvertiPerOutputXML(const QString &stored, const LangModule *) const
{
    if (stored.isEmpty())
        return QString();
    CStringW w(stored);
    switch (tipoValore) {
    case TVC_Data: w.ConvSNumToXMLDate(); return w;
    case TVC_Ora: w.ConvSNumToXMLTime(); return w;
    // Numbers, amounts, texts and true/false values are exported in their stored form, so false is
    // an empty text.
    default: return stored;
    }
}

QString TipoDefCampo::ConvertiFromXML(const QString &text) const
{
    if (text.isEmpty())
        return QString();
    // Texts, the most common cells of an import, need no working copy.
    if (tipoValore == TVC_Testo)
        return CStringTesto::WithoutControlChar(text);
    CStringW w(text);
    switch (tipoValore) {
    case TVC_Numero:
    case TVC_Importo: w.ConvSNumPulisciPerNumero(); return w;
    case TVC_Data: w.ConvSNumPulisciPerData(); return w;
    // An XML time is read by the same conversion as a typed one, not by the cleaning that
    // ConvertiFromInternal uses for times already in stored form.
    case TVC_Ora: w.ConvIntTimeToSNum(); return w;
    // False is exported as an empty text and has returned above, so a text that gets here means
    // true.
    case TVC_Bool: return QStringLiteral("1");
    default: return text;
    }
}

QString TipoDefCampo::ConvertiFromInternal(const QString &text) const
{
    if (text.isEmpty())
        return QString();
    // Time is the one type whose XML form is read differently from its stored form; the others
    // share the cleaning of ConvertiFromXML.
    if (tipoValore == TVC_Ora) {
        CStringW w(text);
        w.ConvSNumPulisciPerTime();
        return w;
    }
    return ConvertiFromXML(text);
}

// ---------------------------------------------------------------------------
// Class-wide texts

QString TipoDefCampo::GetDescrizione(qint32 kind)
{
    // Indexed by the value type number, so the order must follow TipoValoreCampo: 3 gives "Date".
    // A new type needs an entry here and a new upper limit in the test below, which keeps numbers
    // read from files inside the array.
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("TipoDefCampo", "Text"),   QT_TRANSLATE_NOOP("TipoDefCampo", "Number"),
        QT_TRANSLATE_NOOP("TipoDefCampo", "Amount"), QT_TRANSLATE_NOOP("TipoDefCampo", "Date"),
        QT_TRANSLATE_NOOP("TipoDefCampo", "Time"),   QT_TRANSLATE_NOOP("TipoDefCampo", "True/False")};
    if (kind < 0 || kind > TVC_Bool)
        return QString();
    return QCoreApplication::translate("TipoDefCampo", names[kind]);
}

QString TipoDefCampo::GetTestoBool(bool value, const LangModule *lang)
{
    const char *source = value ? testoBoolYes : testoBoolNo;
    // A given language module takes precedence; without one the application's installed
    // translators are used.
    if (lang)
        return lang->translate("TipoDefCampo", source, nullptr);
    return QCoreApplication::translate("TipoDefCampo", source);
}

AppMsg TipoDefCampo::GetResourceMessErr(ErrCDSet code)
{
    switch (code) {
    case ERRCDSET_TIPOSCONOSCIUTO: return AppMsg(AppMsg::ERR_SCONOSCIUTOCAMPODATI);
    case ERRCDSET_COLONNAINESISTENTE: return AppMsg(AppMsg::ERR_LOCKCOL);
    case ERRCDSET_INFERIOREMIN: return AppMsg(AppMsg::ERR_INFERIOREMIN);
    case ERRCDSET_SUPERIOREMAX: return AppMsg(AppMsg::ERR_SUPERIOREMAX);
    case ERRCDSET_DATAINESATTA: return AppMsg(AppMsg::ERR_DATAINESATTA);
    case ERRCDSET_VALNUMERICO: return AppMsg(AppMsg::ERR_VALNUMERICO);
    case ERRCDSET_ORAINESATTA: return AppMsg(AppMsg::ERR_ORAINESATTA);
    case ERRCDSET_MAXLUNCAMPO: return AppMsg(AppMsg::ERR_MAXLUNCAMPO);
    // Reached by ERRCDSET_OK too, so test for success before asking for a message.
    default: return AppMsg(AppMsg::ERR_SCONOSCIUTO);
    }
}

// ---------------------------------------------------------------------------

TipoNomeCampoCrea::TipoNomeCampoCrea(const TextDef &text, const LangModule *lang)
{
    // Missing parts come out empty, because value() accepts an index past the end.
    // "Account;Acc.;Main account" fills name, header and description; "Account" alone gives the
    // header "Account" and no description.
    const QStringList parts = text.translate(lang).split(QLatin1Char(';'));
    const QString namePart = parts.value(0);
    QString headerPart = parts.value(1);
    descrizione = parts.value(2);
    header = headerPart.isEmpty() ? namePart : headerPart;
    nome = CStringConversione::ConvertiPerNomeCampo(namePart, false);
    // The XML name comes from the untranslated source text, so it is the same in every language
    // and exported documents do not depend on the user's. The null test is needed for a text
    // without a source.
    const QString source = QString::fromUtf8(text.sourceText() ? text.sourceText() : "");
    nomeXml = CStringConversione::ConvertiPerNomeCampo(source.section(QLatin1Char(';'), 0, 0), false);
}
