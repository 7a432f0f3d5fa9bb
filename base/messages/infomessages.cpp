/*
 * Collects messages of three levels in one list and renders them as an HTML table. The Add methods
 * fix the level and append one heap-allocated entry each. A text given as a TextDef is translated
 * at that moment and its id kept, which later turns the text into a link; a plain string leaves
 * the help id empty. The page is put together from single rows, whose layout depends on which
 * fields of the entry are filled. Rendering and the help id lookup only read the list, so they can
 * be repeated between additions.
 */
#include "base/messages/infomessages.h"

#include "base/settings/impostazionibase.h"
#include "base/common/toolmgr.h"
#include "system/cstringw.h"
#include "system/textdef.h"

// ---- InfoMessage ----

InfoMessage::InfoMessage(int lvl, const QString &txt, const QString &value)
    : level(lvl), text(txt), amount1(value)
{
}

InfoMessage::InfoMessage(int lvl, const QString &lbl, const QString &txt, const QString &a1, const QString &a2,
                         const QString &cur, const QString &a3, const QString &a4)
    : level(lvl), label(lbl), text(txt), amount1(a1), amount2(a2), currency(cur), amount3(a3), amount4(a4)
{
}

// The translation happens here, once: a later change of language does not alter an entry already
// collected.
InfoMessage::InfoMessage(int lvl, const QString &lbl, const TextDef &txt, const QString &a1, const QString &a2,
                         const QString &cur, const QString &a3, const QString &a4)
    : level(lvl), label(lbl), text(txt.translate()), helpId(txt.id()), amount1(a1), amount2(a2), currency(cur),
      amount3(a3), amount4(a4)
{
}

InfoMessage::InfoMessage(int lvl, const TextDef &txt, const QString &value)
    : level(lvl), text(txt.translate()), helpId(txt.id()), amount1(value)
{
}

// ---- InfoMessages ----

InfoMessages::~InfoMessages()
{
    // The list owns its entries; pointers obtained through GetMessages() dangle once the collector
    // is gone.
    qDeleteAll(m_messages);
}

void InfoMessages::AddInfo(const QString &text, const QString &value)
{
    // The value lands in amount1 and the label stays empty, which selects one of the row layouts
    // without a label cell.
    m_messages.append(new InfoMessage(InfoMessage::Info, text, value));
}

void InfoMessages::AddWarning(const QString &text, const QString &value)
{
    m_messages.append(new InfoMessage(InfoMessage::Warning, text, value));
}

void InfoMessages::AddError(const QString &text, const QString &value)
{
    m_messages.append(new InfoMessage(InfoMessage::Error, text, value));
}

void InfoMessages::AddWarning(const TextDef &text, const QString &value)
{
    m_messages.append(new InfoMessage(InfoMessage::Warning, text, value));
}

void InfoMessages::AddError(const TextDef &text, const QString &value)
{
    m_messages.append(new InfoMessage(InfoMessage::Error, text, value));
}

void InfoMessages::AddValueInfo(const QString &label, const QString &text, const QString &amount1,
                                const QString &amount2, const QString &currency, const QString &amount3,
                                const QString &amount4)
{
    m_messages.append(
        new InfoMessage(InfoMessage::Info, label, text, amount1, amount2, currency, amount3, amount4));
}

void InfoMessages::AddValueWarning(const QString &label, const QString &text)
{
    // The empty strings select the constructor that takes a label. With three arguments only, the
    // label would be taken as the text and the text as amount1.
    m_messages.append(new InfoMessage(InfoMessage::Warning, label, text, QString(), QString(), QString(),
                                      QString(), QString()));
}

void InfoMessages::AddValueError(const QString &label, const QString &text)
{
    m_messages.append(new InfoMessage(InfoMessage::Error, label, text, QString(), QString(), QString(),
                                      QString(), QString()));
}

void InfoMessages::AddValueWarning(const QString &label, const TextDef &text)
{
    m_messages.append(new InfoMessage(InfoMessage::Warning, label, text, QString(), QString(), QString(),
                                      QString(), QString()));
}

void InfoMessages::AddValueError(const QString &label, const TextDef &text)
{
    m_messages.append(new InfoMessage(InfoMessage::Error, label, text, QString(), QString(), QString(),
                                      QString(), QString()));
}

QString InfoMessages::ToHtml() const
{
    QString page = QStringLiteral("<html><head></head><body><table>");
    // One pass per level groups the rows by gravity, while entries of the same level keep the
    // order in which they were added.
    for (int level : {InfoMessage::Error, InfoMessage::Warning, InfoMessage::Info}) {
        for (const InfoMessage *entry : m_messages)
            if (entry->level == level)
                page += ToHtml(entry);
    }
    page += QStringLiteral("</table></body></html>");
    return page;
}

namespace {

QString esc(const QString &text)
{
    // Quotes are escaped as well as angle brackets and ampersands, because the results also go
    // inside quoted attributes.
    return text.toHtmlEscaped();
}

QString amountCell(const QString &amount)
{
    // Only the displayed copy is converted; the style is worked out from the stored form. Both go
    // into a single arg() call, so a percent sign in one value is not taken as a placeholder for
    // the other.
    CStringW display(amount);
    display.ConvSNumToIntImporto();
    return QStringLiteral("<td class=\"amount\" style=\"%2\" align=\"right\" width=\"80\">%1</td>")
        .arg(esc(display.toString()), esc(InfoMessages::GetAmountStyle(amount)));
}

} // namespace

QString InfoMessages::ToHtml(const InfoMessage *entry)
{
    if (!entry || (entry->label.isEmpty() && entry->text.isEmpty()))
        return QString();

    // Stays empty for an Info entry, which therefore shows in the default colour.
    QString style;
    if (entry->level == InfoMessage::Warning)
        style = QStringLiteral("color:blue; text-decoration:none");
    else if (entry->level == InfoMessage::Error)
        style = QStringLiteral("color:red; text-decoration:none");

    // Every text comes from documents or translations: all of it is escaped,
    // and the help id too, so that it stays one link address.
    QString description = esc(entry->text);
    // The description is already escaped here and becomes markup, so the rows below insert it
    // without escaping it again.
    if (!entry->helpId.isEmpty())
        description = QStringLiteral("<a href=\"%2\"style=\"%3; cursor:help\">%1</a>")
                          .arg(description, esc(entry->helpId), style);

    QString row = QStringLiteral("<tr>");
    if (!entry->label.isEmpty()) {
        row += QStringLiteral("<td class=\"value\" style=\"%2\" width=\"80\">%1</td>").arg(esc(entry->label), style);
        // Every layout fills seven columns so that rows line up: here 1 label + 1 text + 2 amounts
        // + 1 currency + 2 amounts. One filled value is enough to draw all the value cells, the
        // empty ones included.
        if (!entry->amount1.isEmpty() || !entry->amount2.isEmpty() || !entry->currency.isEmpty()
            || !entry->amount3.isEmpty() || !entry->amount4.isEmpty()) {
            row += QStringLiteral("<td class=\"descr\" style=\"%2\" width=\"150\">%1</td>").arg(description, style);
            row += amountCell(entry->amount1);
            row += amountCell(entry->amount2);
            row += QStringLiteral("<td class=\"currency\" align=\"right\" style=\"padding-left:20\">%1</td>")
                       .arg(esc(entry->currency));
            row += amountCell(entry->amount3);
            row += amountCell(entry->amount4);
        } else {
            // 1 label + 6 spanned columns = 7.
            row += QStringLiteral("<td style=\"%2\" colspan=\"6\">%1</td>").arg(description, style);
        }
    } else if (!entry->amount1.isEmpty() || !entry->amount2.isEmpty()) {
        // Without a label only amount1 and amount2 are looked at and drawn: 2 spanned columns + 2
        // amounts + 3 empty cells = 7.
        row += QStringLiteral("<td class=\"desr\" style=\"%2;\" colspan=\"2\" width=\"150\">%1</td>")
                   .arg(description, style);
        row += amountCell(entry->amount1);
        row += amountCell(entry->amount2);
        row += QStringLiteral("<td></td><td></td><td></td>");
    } else {
        row += QStringLiteral("<td style=\"%2\" colspan=\"7\">%1</td>").arg(description, style);
    }
    row += QStringLiteral("</tr>");
    return row;
}

QString InfoMessages::GetAmountStyle(const QString &amount)
{
    const ImpostazioniBase *settings = ToolMgr::impostazioniBase;
    // Without settings, negatives are red.
    const bool red = settings ? settings->showNegativeNumbersInRed : true;
    if (red && CStringW(amount).ImportoGetSign() < 0)
        return QStringLiteral("color:red");
    return QString();
}

QString InfoMessages::GetIdFirstMessage(int) const
{
    // Info entries are never considered. An error without a help id is passed over, so a warning
    // that has one can still supply the result.
    for (int level : {InfoMessage::Error, InfoMessage::Warning}) {
        for (const InfoMessage *entry : m_messages)
            if (entry->level == level && !entry->helpId.isEmpty())
                return entry->helpId;
    }
    return QString();
}
