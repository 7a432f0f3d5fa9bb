/*
 * Packs a text size and the bold and italic flags into one style number and reads them back. Every
 * change unpacks the number, alters one element and packs it again through StileNrCreate, so an
 * unknown size code is dropped on the way. Fonts, class names and the choices of the dialog rest
 * on the same encoding. StileModifica applies its recorded requests to a number through these same
 * operations.
 */
#include "base/data/stileriga.h"

#include "base/common/listacontcampo.h"
#include "base/settings/impostazionibase.h"
#include "base/common/toolmgr.h"
#include "system/contcampo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>

namespace {

// Clears the two style bits and nothing else, so any other stray bit stays in the size code and
// makes it invalid: 1124 gives 100, but 4196 stays 4196 and counts as no size.
const int kMaskTipo = ~(StileRiga::StileBoldItalic);

// The program's font family; the settings' default when no settings
// object is running (batch tools, tests that do not start the program).
QString fontFamily()
{
    if (ToolMgr::impostazioniBase)
        return ToolMgr::impostazioniBase->fontName;
    // Asked for every cell drawn: build the defaults only once.
    static const QString defaultFamily = ImpostazioniBase().fontName;
    return defaultFamily;
}

} // namespace

bool StileRiga::IsTipoValido(int tipo)
{
    return tipo == 80 || tipo == 100 || tipo == 120 || tipo == 140;
}

int StileRiga::StileNrCreate(int tipo, bool bold, bool italic)
{
    // The four valid codes lie below 0x400, so the bits can be added without disturbing them: 120
    // in bold and italic becomes 120 + 1024 + 2048 = 3192.
    int n = IsTipoValido(tipo) ? tipo : 0;
    if (bold)
        n |= StileBold;
    if (italic)
        n |= StileItalic;
    return n;
}

int StileRiga::StileNrGetTipoStile(int n)
{
    const int tipo = n & kMaskTipo;
    return IsTipoValido(tipo) ? tipo : 0;
}

int StileRiga::StileGetPointSize(int n)
{
    switch (StileNrGetTipoStile(n)) {
    case 80:
        return 8;
    case 120:
        return 12;
    case 140:
        return 14;
    default:
        return 10;
    }
}

// 1074, bold over the unknown code 50, comes back as 1024: bold in the default size.
int StileRiga::StileNrRettificaNumeroStile(int n)
{
    return StileNrCreate(StileNrGetTipoStile(n), IsStileNrBold(n), IsStileNrItalic(n));
}

int StileRiga::StileSetBold(int n, bool bold)
{
    return StileNrCreate(StileNrGetTipoStile(n), bold, IsStileNrItalic(n));
}

int StileRiga::StileSetItalic(int n, bool italic)
{
    return StileNrCreate(StileNrGetTipoStile(n), IsStileNrBold(n), italic);
}

int StileRiga::StileSetTipo(int n, int tipo)
{
    return StileNrCreate(tipo, IsStileNrBold(n), IsStileNrItalic(n));
}

// The order of the arguments matters for the size only. With a = 1024, which has no size, and b =
// 2168 (120 in italic), the result is 3192: 120 from b, and both bits.
int StileRiga::AbbinaStili(int a, int b)
{
    const int tipoA = StileNrGetTipoStile(a);
    const int tipo = tipoA != 0 ? tipoA : StileNrGetTipoStile(b);
    return StileNrCreate(tipo, IsStileNrBold(a) || IsStileNrBold(b),
                         IsStileNrItalic(a) || IsStileNrItalic(b));
}

QFont StileRiga::GetFont(int n, int percent)
{
    QFont font(fontFamily());
    // Computed in 64 bits so that no zoom can overflow the product.
    const qint64 scaled = qint64(StileGetPointSize(n)) * percent;
    // Rounds down to whole points: 8 points at 150 percent give 12, at 110 percent still 8. A
    // result below one point, as from a zero or negative percentage, becomes 10, because Qt
    // accepts only point sizes above zero.
    const int points = scaled < 100 ? 10 : int(scaled / 100);
    font.setPointSize(points);
    font.setWeight(IsStileNrBold(n) ? QFont::Bold : QFont::Normal);
    font.setItalic(IsStileNrItalic(n));
    return font;
}

QString StileRiga::StileGetTipoStile(int n)
{
    const int tipo = StileNrGetTipoStile(n);
    const bool bold = IsStileNrBold(n);
    const bool italic = IsStileNrItalic(n);
    if (tipo == 0 && !bold && !italic)
        return QString();
    // 3212 gives "s14bi", while bold without a size gives "s0b".
    QString nome = QStringLiteral("s") + QString::number(tipo / 10);
    if (bold)
        nome += QLatin1Char('b');
    if (italic)
        nome += QLatin1Char('i');
    return nome;
}

ListaContCampo StileRiga::CreaListaSceltaStili(bool withDefault)
{
    ListaContCampo lista;
    if (withDefault) {
        ContCampo cc;
        // This entry gets a label but no style number in field 1.
        cc.CampoDatiSet(3, QCoreApplication::translate("StileRiga", "Default style"));
        lista.AddContCampo(cc);
    }
    const QString bold = QCoreApplication::translate("StileRiga", "bold");
    const QString italic = QCoreApplication::translate("StileRiga", "italic");
    const struct {
        int tipo;
        QString label;
    } sizes[] = {
        {80, QCoreApplication::translate("StileRiga", "8 points")},
        {100, QCoreApplication::translate("StileRiga", "10 points")},
        {120, QCoreApplication::translate("StileRiga", "12 points")},
        {140, QCoreApplication::translate("StileRiga", "14 points")},
    };
    for (const auto &size : sizes) {
        const struct {
            int bits;
            QString label;
        } variants[] = {
            {0, size.label},
            {StileBold, size.label + QLatin1Char(' ') + bold},
            {StileItalic, size.label + QLatin1Char(' ') + italic},
            {StileBoldItalic, size.label + QLatin1Char(' ') + bold + QLatin1Char(' ') + italic},
        };
        for (const auto &v : variants) {
            ContCampo cc;
            cc.CampoDatiSetli(1, size.tipo + v.bits);
            cc.CampoDatiSet(3, v.label);
            lista.AddContCampo(cc);
        }
    }
    return lista;
}

int StileRiga::GetAltPx(const QObject *widget)
{
    QFont font;
    if (widget) {
        // An object without this property gives an invalid variant, which does not convert, so the
        // default font stays.
        const QVariant v = widget->property("font");
        if (v.canConvert<QFont>())
            font = v.value<QFont>();
    }
    return QFontMetrics(font).height();
}

// The order counts: a whole style replaces n first, then the single requests refine it. With
// stileNr 120 and bold requested, n = 2148 (100 in italic) becomes 1144: the italic of n is gone.
// With nothing requested, n comes back as it is, not normalised.
int StileModifica::Applica(int n) const
{
    int m = stileNr != 0 ? stileNr : n;
    if (tipoRichiesto)
        m = StileRiga::StileNrCreate(tipoStile, StileRiga::IsStileNrBold(m), StileRiga::IsStileNrItalic(m));
    if (italicRichiesto)
        m = StileRiga::StileSetItalic(m, italicValore);
    if (boldRichiesto)
        m = StileRiga::StileSetBold(m, boldValore);
    return m;
}
