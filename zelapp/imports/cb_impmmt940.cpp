// SWIFT MT940 bank statements: every ":61:" statement line becomes one
// movement, its ":86:" (or ":NS:") lines its description; the balances,
// currency, account and statement number go into the options.
//
// The text comes from a bank and is read as hostile: lines are walked once,
// every position is bounds-checked, an amount is read as a decimal exactly
// as written (its mark decides income or expense). What cannot be read as
// written (an amount no decimal holds, a sign after the mark, a NUL byte in
// a field, a statement cut before its closing balance, two closing
// balances of one statement that differ) refuses the whole statement,
// naming line and field, rather than being read otherwise.
#include "zelapp/imports/cb_impmov.h"

#include "base/common/listastringutils.h"
#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringtesto.h"
#include "system/systemtext.h"
#include "zelapp/accounting/contbase.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextCodec>

namespace {

// Fields of the income/expense column set, in header order.
constexpr int mtDate = 1;
constexpr int mtDescription = 2;
constexpr int mtIncome = 3;
constexpr int mtExpenses = 4;
constexpr int mtDescrOriginal = 5;
constexpr int mtDateValue = 6;

// An amount longer than this has more digits than an amount can keep.
constexpr int mtMaxAmountChars = 30;

const CArrotonda kMtDueDecimali(2, CArrotonda::ARROT_HALF_UP);

bool inizia(const QString &line, const char *tag)
{
    return line.startsWith(QLatin1String(tag), Qt::CaseSensitive);
}

// A field without the blanks (spaces, tabs) around it: bank files pad or
// end their lines with them, and they are no part of the value. Blanks
// inside a field stay, so that "11 000,00" is still no amount.
QString senzaBlanchi(const QString &field)
{
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    int from = 0;
    int to = field.size();
    while (from < to && blank(field.at(from)))
        ++from;
    while (to > from && blank(field.at(to - 1)))
        --to;
    return field.mid(from, to - from);
}

bool isAsciiUpper(QChar c)
{
    return c.unicode() >= 'A' && c.unicode() <= 'Z';
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Two ASCII digits at pos as a number, or -1.
int dueCifre(const QString &text, int pos)
{
    if (pos < 0 || pos + 2 > text.size() || !isAsciiDigit(text.at(pos)) || !isAsciiDigit(text.at(pos + 1)))
        return -1;
    return (text.at(pos).unicode() - '0') * 10 + (text.at(pos + 1).unicode() - '0');
}

// A date of two-digit year, month and day; empty when it does not exist.
QString creaData(int yy, int month, int day)
{
    if (yy < 0 || month < 1 || day < 1)
        return QString();
    const int year = CDate::GetAnnoConSecolo(yy);
    return CDate::CreaData(year, month, day);
}

// The amount text rounded to two decimals, halves up; zero gives "". ok is
// false when the text is no number a decimal can hold.
QString importo(const QString &text, bool &ok)
{
    ok = true;
    if (text.isEmpty())
        return QString();
    if (text.size() > mtMaxAmountChars) {
        ok = false;
        return QString();
    }
    const CDecimal value(text);
    if (!value.IsFinite()) {
        // "12.34.56": digits, but no amount a bank wrote.
        ok = false;
        return QString();
    }
    return value.GetAsQString(kMtDueDecimali, false);
}

} // namespace

bool CD_ImportaMovimenti::leggiFileEstratto(QByteArray &bytes, bool report)
{
    const QString path = FileDaLeggere();
    QFile file(path);
    const QFileInfo info(path);
    bool ok = info.exists() && info.isFile() && file.open(QIODevice::ReadOnly);
    if (ok && file.size() > MAX_BYTES_ESTRATTO) {
        // A statement this large is no statement; it is not read into memory.
        if (report && ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO), m_nomeFile, nullptr);
        }
        m_opzioni.statoLettura = ImportaMov_Parametri::LETTURA_FILE_ILLEGGIBILE;
        return false;
    }
    if (ok) {
        bytes = file.read(MAX_BYTES_ESTRATTO + 1);
        ok = file.error() == QFile::NoError && bytes.size() <= MAX_BYTES_ESTRATTO;
    }
    if (!ok) {
        if (report && ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->Aggiungi(SystemMsg(SystemMsg::ERR_FILENONTROVATO), m_nomeFile, nullptr);
        }
        m_opzioni.statoLettura = ImportaMov_Parametri::LETTURA_FILE_ILLEGGIBILE;
        return false;
    }
    return true;
}

void CD_ImportaMovimenti::segnalaCampoIllegibile(qint64 line, const QString &field, const QString &what)
{
    m_opzioni.statoLettura = ImportaMov_Parametri::LETTURA_NON_ESTRATTO;
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    ToolMgr::msgMgr->Aggiungi(QCoreApplication::translate("CD_ImportaMovimenti",
                                                          "Line %1, field %2 (%3): the statement was not imported")
                                  .arg(line)
                                  .arg(field, what),
                              m_nomeFile, m_conta ? m_conta->GetZelCartella() : nullptr);
}

QString CD_ImportaMovimenti::ImportoIllegibile()
{
    return QCoreApplication::translate("CD_ImportaMovimenti", "the amount cannot be read as written");
}

void CD_ImportaMovimenti::segnalaFormatoNonValido(bool report)
{
    m_opzioni.statoLettura = ImportaMov_Parametri::LETTURA_NON_ESTRATTO;
    if (report && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO), m_nomeFile, nullptr);
    }
}

bool CD_ImportaMovimenti::chiudiEstratto(ListaContCampo &records)
{
    QString first, last;
    for (int i = 1; i < records.size(); ++i) {
        const QString date = records.at(i).CampoDatiGet(mtDate);
        if (date.isEmpty())
            continue;
        if (first.isEmpty() || date < first)
            first = date;
        if (last.isEmpty() || date > last)
            last = date;
    }
    m_recordEstratto = records;
    if (m_conta && m_conta->GetTabMov()) {
        if (!ConvertiListaCC_TxtColHeader_InRigaList_EntrateUscite(records))
            return false;
        m_opzioni.numeroRighe = m_righe.count();
    } else {
        m_opzioni.numeroRighe = records.size() - 1;
    }
    m_opzioni.dataInizio = first;
    m_opzioni.dataFine = last;
    m_opzioni.VerificaSaldi();
    return true;
}

bool CD_ImportaMovimenti::MT940_Importa(bool report)
{
    m_opzioni.ClearImportValue();
    if (!MT940_LeggiDatiDaFile(report))
        return false;
    return RigaListEntrateUscite_ConvertiRegistra(true);
}

bool CD_ImportaMovimenti::MT940_LeggiDatiDaFile(bool report)
{
    QByteArray bytes;
    if (!leggiFileEstratto(bytes, report))
        return false;
    // Latin-1 byte for byte, unless a byte-order mark says otherwise.
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    else if (bytes.startsWith("\xFE\xFF"))
        text = QTextCodec::codecForName("UTF-16BE")->toUnicode(bytes.mid(2));
    else if (bytes.startsWith("\xFF\xFE"))
        text = QTextCodec::codecForName("UTF-16LE")->toUnicode(bytes.mid(2));
    else
        text = QString::fromLatin1(bytes.constData(), bytes.size()); // a NUL byte does not end the text
    bytes.clear();
    return MT940_LeggiDati(text, report);
}

bool CD_ImportaMovimenti::MT940_LeggiDati(const QString &text, bool report)
{
    // Text after the last line break is a line too: a file without a final
    // break keeps its last transaction and closing balance.
    const QStringList lines = ListaStringUtils::splitLines(text);
    ListaContCampo records;
    records.append(GetCC_FieldHeader_EntrateUscite());
    ContCampo record;
    bool pending = false;
    bool found = false;
    int openings = 0;
    QStringList description;
    CDecimal total;
    QSet<QString> accounts;
    QStringList accountOrder;

    // Refuses the whole statement at a field that cannot be read as written.
    // The message names the line and the field: a vaguer "invalid format"
    // after it would only be a second box saying less.
    auto illeggibile = [&](int index, const QString &field, const QString &what) {
        segnalaCampoIllegibile(index + 1, field, what);
        return false;
    };
    const QChar nul(0);
    const QString noAmount = ImportoIllegibile();
    const QString nulByte = QCoreApplication::translate("CD_ImportaMovimenti", "the text holds a NUL byte");
    // A statement that has an opening balance ends with a closing balance
    // after its last movement; without it the text was cut.
    bool opened = false;
    int lastMovement = -1;
    int lastClosing = -1;

    auto chiudi = [&]() {
        if (pending)
            records.append(record);
        record = ContCampo();
        pending = false;
    };

    // A balance line's date and amount, its sign from its mark.
    auto leggiSaldo = [&](const QString &line, QString &amount, QString &date) -> bool {
        date = creaData(dueCifre(line, 6), dueCifre(line, 8), dueCifre(line, 10));
        QString value = senzaBlanchi(line.mid(15));
        const int comma = value.indexOf(QLatin1Char(','));
        if (comma >= 0)
            value[comma] = QLatin1Char('.');
        bool ok = true;
        amount = importo(value, ok);
        if (!ok)
            return false;
        if (line.size() > 5 && line.at(5) == QLatin1Char('D') && !amount.isEmpty())
            amount = CDecimal(amount).GetInvertSign().GetAsQString(kMtDueDecimali, false);
        return true;
    };
    // The balance lines that fill the options record; the first of them
    // gives the currency.
    auto saldo = [&](const QString &line, QString &amount, QString &date) -> bool {
        if (m_opzioni.divisa.isEmpty())
            m_opzioni.divisa = line.mid(12, 3);
        return leggiSaldo(line, amount, date);
    };
    // The closing balance of the statement under way, and its line (-1
    // before the first). A statement (from a ":20:" line or an opening
    // balance on) closes once: a second closing balance of another amount
    // or currency leaves no way to tell which the bank meant, and taking
    // either would read the statement wrong without a word.
    int closingLine = -1;
    QString closingAmount;
    QString closingCurrency;
    auto altroSaldoFinale = [&](int index, const QString &line) -> bool {
        QString amount, date;
        // An unreadable ":62M:" is passed over, as ever; an unreadable
        // ":62F:" is refused where it is read.
        if (!leggiSaldo(line, amount, date))
            return false;
        const QString currency = line.mid(12, 3);
        if (closingLine < 0) {
            closingLine = index;
            closingAmount = amount;
            closingCurrency = currency;
            return false;
        }
        return amount != closingAmount || currency != closingCurrency;
    };

    const int n = lines.size();
    for (int i = 0; i < n; ++i) {
        const QString &line = lines.at(i);
        const bool t61 = inizia(line, ":61:");
        const bool t60 = inizia(line, ":60F:");
        const bool t62 = inizia(line, ":62F:");
        const bool t25 = inizia(line, ":25:");
        const bool t62m = inizia(line, ":62M:");
        const bool t60m = inizia(line, ":60M:");
        if (t60 || t60m)
            opened = true;
        if (t60 || t60m || inizia(line, ":20:"))
            closingLine = -1;
        if (t62 || t62m) {
            const int first = closingLine;
            if (altroSaldoFinale(i, line))
                return illeggibile(i, line.left(5),
                                   QCoreApplication::translate("CD_ImportaMovimenti",
                                                               "a closing balance other than the one on line %1")
                                       .arg(first + 1));
            lastClosing = i;
        }
        if (t61 || t25 || t62 || (t60 && openings == 0))
            chiudi();

        if (t61) {
            if (line.contains(nul))
                return illeggibile(i, QStringLiteral(":61:"), nulByte);
            lastMovement = i;
            QString r = line.mid(4);
            description.clear();
            const int yy = dueCifre(r, 0);
            const int mm = dueCifre(r, 2);
            const int dd = dueCifre(r, 4);
            r = r.mid(6);
            const QString valueDate = creaData(yy, mm, dd);
            QString entryDate = valueDate;
            if (!r.isEmpty() && isAsciiDigit(r.at(0))) {
                const int em = dueCifre(r, 0);
                const int ed = dueCifre(r, 2);
                // Across the year end the entry lies in the year before or
                // after the value date.
                int shift = 0;
                if (mm == 1 && em == 12)
                    shift = -1;
                else if (mm == 12 && em == 1)
                    shift = 1;
                entryDate = yy < 0 || em < 1 || ed < 1
                    ? QString()
                    : CDate::CreaData(CDate::GetAnnoConSecolo(yy) + shift, em, ed);
                r = r.mid(4);
            }
            bool reversal = false;
            if (r.startsWith(QLatin1Char('R'))) {
                reversal = true;
                r = r.mid(1);
            }
            const QChar mark = r.isEmpty() ? QChar() : r.at(0);
            r = r.mid(1);
            // One letter may stand between mark and amount (the funds code);
            // anything else, a minus above all, would change the amount's
            // meaning if it were skipped.
            if (!r.isEmpty() && !isAsciiDigit(r.at(0))) {
                if (!isAsciiUpper(r.at(0)))
                    return illeggibile(i, QStringLiteral(":61:"),
                                       QCoreApplication::translate("CD_ImportaMovimenti",
                                                                   "the mark %1 is followed by \"%2\"")
                                           .arg(mark, r.at(0)));
                r = r.mid(1);
            }
            int len = 0;
            while (len < r.size() && (isAsciiDigit(r.at(len)) || r.at(len) == QLatin1Char(',')))
                ++len;
            QString amountText = r.left(len);
            amountText.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = true;
            const QString amount = importo(amountText, ok);
            if (!ok)
                return illeggibile(i, QStringLiteral(":61:"), noAmount);
            const bool expense = reversal ? mark == QLatin1Char('C') : mark == QLatin1Char('D');
            record = ContCampo();
            record.CampoDatiSet(mtDate, entryDate);
            record.CampoDatiSet(mtDateValue, valueDate);
            if (expense) {
                record.CampoDatiSet(mtExpenses, amount);
                total.ImportoSottrai(amount);
            } else {
                record.CampoDatiSet(mtIncome, amount);
                total.ImportoAddiziona(amount);
            }
            // Continuation lines of the statement line itself; the walk
            // still visits them, and they match no tag.
            QStringList continuation;
            int j = i + 1;
            for (; j < n; ++j) {
                const QString &next = lines.at(j);
                if (next.isEmpty() || next.startsWith(QLatin1Char(':')))
                    break;
                if (next.contains(nul))
                    return illeggibile(j, QStringLiteral(":61:"), nulByte);
                continuation.append(next);
            }
            if (j < n) {
                record.CampoDatiSet(mtDescription, MT940_Descrizione(continuation));
                record.CampoDatiSet(mtDescrOriginal, continuation.join(QLatin1Char('\n')));
            }
            description = continuation;
            pending = true;
            found = true;
        } else if (t60) {
            if (openings++ == 0) {
                if (!saldo(line, m_opzioni.saldoIniziale, m_opzioni.dataSaldoIniziale))
                    return illeggibile(i, QStringLiteral(":60F:"), noAmount);
            }
        } else if (t62) {
            if (!saldo(line, m_opzioni.saldoFinale, m_opzioni.dataSaldoFinale))
                return illeggibile(i, QStringLiteral(":62F:"), noAmount);
        } else if (t25) {
            m_opzioni.idConto = senzaBlanchi(line.mid(4));
            if (!accounts.contains(m_opzioni.idConto)) {
                accounts.insert(m_opzioni.idConto);
                accountOrder.append(m_opzioni.idConto);
            }
        } else if (inizia(line, ":28C:")) {
            m_opzioni.idMessaggio = senzaBlanchi(line.mid(5));
        } else if (inizia(line, ":28:")) {
            m_opzioni.idMessaggio = senzaBlanchi(line.mid(4));
        } else if (pending && (inizia(line, ":86:") || inizia(line, ":NS:"))) {
            const bool ns = inizia(line, ":NS:");
            const QString tag = line.left(4);
            if (line.contains(nul))
                return illeggibile(i, tag, nulByte);
            description.clear();
            if (!ns && line.size() > 4)
                description.append(line.mid(4));
            else if (ns && line.size() > 6)
                description.append(line.mid(6));
            while (i + 1 < n) {
                const QString &next = lines.at(i + 1);
                QString body;
                if (!next.isEmpty() && !next.startsWith(QLatin1Char(':')))
                    body = next;
                else if (!ns && inizia(next, ":86:"))
                    body = next.mid(4);
                else
                    break;
                ++i;
                if (next.contains(nul))
                    return illeggibile(i, tag, nulByte);
                if (!ns) {
                    if (!body.isEmpty())
                        description.append(body);
                    continue;
                }
                const int code = dueCifre(body, 0) >= 0 ? dueCifre(body, 0) : 0;
                const QString rest = body.mid(2);
                if (rest.isEmpty())
                    continue;
                if (code < 15) {
                    description.append(rest);
                } else if (code == 17) {
                    if (description.isEmpty()) {
                        description.append(rest);
                    } else {
                        static const QRegularExpression lead(QStringLiteral("^\\d+ +"));
                        static const QRegularExpression trail(QStringLiteral(" +\\d+$"));
                        QString t = rest;
                        t.remove(lead);
                        t.remove(trail);
                        description.prepend(t);
                    }
                }
            }
            const QString built = MT940_Descrizione(description);
            if (!built.isEmpty())
                record.CampoDatiSet(mtDescription, built);
            record.CampoDatiSet(mtDescrOriginal, description.join(QLatin1Char('\n')));
        }
    }
    chiudi();
    if (opened && lastMovement > lastClosing) {
        int last = n;
        while (last > 1 && lines.at(last - 1).isEmpty())
            --last;
        return illeggibile(last - 1, QStringLiteral(":62F:"),
                           QCoreApplication::translate("CD_ImportaMovimenti",
                                                       "the statement ends before its closing balance"));
    }

    m_opzioni.totaleMovimenti = total.GetAsQString(kMtDueDecimali, false);
    if (!found) {
        segnalaFormatoNonValido(report);
        return false;
    }
    if (accountOrder.size() > 1 && ToolMgr::msgMgr) {
        // The rows are still taken; the user is told that the statement
        // mixes accounts.
        ToolMgr::msgMgr->Aggiungi(
            QCoreApplication::translate("CD_ImportaMovimenti", "The statement names more than one account: %1")
                .arg(accountOrder.join(QStringLiteral(", "))),
            m_nomeFile, m_conta ? m_conta->GetZelCartella() : nullptr);
    }
    return chiudiEstratto(records);
}

QString CD_ImportaMovimenti::MT940_Descrizione(const QStringList &lines)
{
    QStringList unique;
    QSet<QString> seen;
    for (const QString &line : lines) {
        if (seen.contains(line))
            continue;
        seen.insert(line);
        unique.append(line);
    }
    QString text;
    for (const QString &line : unique) {
        if (line.isEmpty())
            continue;
        if (!text.isEmpty() && !text.endsWith(QLatin1Char(' ')) && !line.startsWith(QLatin1Char(' ')))
            text += QLatin1Char(' ');
        text += line;
    }
    text = MT940_DescrizioneRimuoviDelimitatori(text);
    return CStringTesto::GetCamelCasedString(text, true);
}

QString CD_ImportaMovimenti::MT940_DescrizioneRimuoviDelimitatori(const QString &text)
{
    static const QRegularExpression first(QStringLiteral("^[A-Z] *\\d *\\d *\\?"));
    static const QRegularExpression every(QStringLiteral("[A-Z] *\\d *\\d *\\?"));
    static const QRegularExpression third(QStringLiteral("^\\? *\\d *\\d"));
    static const QRegularExpression fourth(QStringLiteral("\\? *\\d *\\d"));
    QString out = text;
    out.remove(first);
    out.replace(every, QStringLiteral(", "));
    out.remove(third);
    out.replace(fourth, QStringLiteral(", "));
    return out;
}
