// ISO 20022 bank-to-customer messages (camt.052 account report, camt.053
// statement, camt.054 debit/credit notification): every entry becomes one
// movement; the account, owner, currency, number and balances of the
// statements go into the options.
//
// The XML comes from a bank and is read as hostile: before the DOM is built
// a streaming pass refuses a document type declaration (so no entity is ever
// expanded or fetched) and nesting deeper than any camt message has, and the
// DOM is walked without recursion on the input's depth.
#include "zelapp/imports/cb_impmov.h"

#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringtesto.h"
#include "zelapp/accounting/contbase.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QXmlStreamReader>

namespace {

constexpr int isoDate = 1;
constexpr int isoDescription = 2;
constexpr int isoIncome = 3;
constexpr int isoExpenses = 4;
constexpr int isoDateValue = 6;
constexpr int isoExternalReference = 7;

// camt messages nest about a dozen levels; far deeper input is refused.
constexpr int isoMaxDepth = 64;
constexpr int isoMaxAmountChars = 30;

const CArrotonda kIsoDueDecimali(2, CArrotonda::ARROT_HALF_UP);

// The first child element named as written (prefix included).
QDomElement figlio(const QDomElement &parent, const char *name)
{
    const QString wanted = QLatin1String(name);
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.nodeName() == wanted)
            return e;
    return QDomElement();
}

QDomElement percorso(const QDomElement &from, std::initializer_list<const char *> names)
{
    QDomElement e = from;
    for (const char *name : names) {
        if (e.isNull())
            break;
        e = figlio(e, name);
    }
    return e;
}

QString testo(const QDomElement &parent, std::initializer_list<const char *> names)
{
    const QDomElement e = percorso(parent, names);
    return e.isNull() ? QString() : e.text();
}

// A Dt or DtTm (the first child) as a stored date; empty when unreadable.
QString dataIso(const QDomElement &holder)
{
    if (holder.isNull())
        return QString();
    const QDomElement first = holder.firstChildElement();
    if (first.isNull())
        return QString();
    const QString iso = first.text().trimmed().left(10);
    if (iso.size() != 10)
        return QString();
    const QDate date = QDate::fromString(iso, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? CDate::FromQDate(date) : QString();
}

// The amount as written when it is a number an amount can hold.
bool importoValido(const QString &text)
{
    if (text.isEmpty())
        return true;
    if (text.size() > isoMaxAmountChars)
        return false;
    return CDecimal(text).IsFinite();
}

// The XML is well formed, declares no document type and nests no deeper
// than a statement can.
bool xmlSicuro(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return false;
        case QXmlStreamReader::StartElement:
            if (++depth > isoMaxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}

} // namespace

bool CD_ImportaMovimenti::Iso20022_Importa(bool report)
{
    if (!Iso20022_LeggiDatiDaFile(report))
        return false;
    return RigaListEntrateUscite_ConvertiRegistra(true);
}

bool CD_ImportaMovimenti::Iso20022_LeggiDatiDaFile(bool report)
{
    QByteArray xml;
    if (!leggiFileEstratto(xml, report))
        return false;
    return Iso20022_LeggiDati(xml, report);
}

bool CD_ImportaMovimenti::Iso20022_LeggiDati(const QByteArray &xml, bool report)
{
    m_opzioni.ClearImportValue();
    QDomDocument document;
    if (!xmlSicuro(xml) || !document.setContent(xml, true)) {
        segnalaFormatoNonValido(report);
        return false;
    }
    const QDomElement root = document.documentElement();
    const QString ns = root.namespaceURI();
    if (root.isNull() || root.nodeName().toLower() != QLatin1String("document")
        || !ns.contains(QLatin1String("iso:20022"))) {
        segnalaFormatoNonValido(report);
        return false;
    }
    const char *message = nullptr;
    const char *statement = nullptr;
    if (ns.contains(QLatin1String("camt.052"))) {
        message = "BkToCstmrAcctRpt";
        statement = "Rpt";
    } else if (ns.contains(QLatin1String("camt.053"))) {
        message = "BkToCstmrStmt";
        statement = "Stmt";
    } else if (ns.contains(QLatin1String("camt.054"))) {
        message = "BkToCstmrDbtCdtNtfctn";
        statement = "Ntfctn";
    }
    if (!message) {
        // Another ISO 20022 message (a payment order): said whatever the
        // report flag, since the file is plainly meant for a bank.
        m_opzioni.statoLettura = ImportaMov_Parametri::LETTURA_NON_ESTRATTO;
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::ISO20022_NOTCAMT053), m_nomeFile, nullptr);
        }
        return false;
    }
    ListaContCampo records;
    records.append(GetCC_FieldHeader_EntrateUscite());
    const QDomElement first = figlio(root, message);
    m_opzioni.idMessaggio = testo(first, {"GrpHdr", "MsgId"});
    {
        const QString iso = testo(first, {"GrpHdr", "CreDtTm"}).trimmed().left(10);
        const QDate date = QDate::fromString(iso, QStringLiteral("yyyy-MM-dd"));
        m_opzioni.dataCreazione = date.isValid() ? CDate::FromQDate(date) : QString();
    }
    int statements = 0;
    QStringList accounts;
    const QString messageName = QLatin1String(message);
    const QString statementName = QLatin1String(statement);
    for (QDomElement m = root.firstChildElement(); !m.isNull(); m = m.nextSiblingElement()) {
        if (m.nodeName() != messageName)
            continue;
        for (QDomElement s = m.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
            if (s.nodeName() != statementName)
                continue;
            ++statements;
            const int before = records.size();
            Iso20022_LeggiDatiDaFile_ParseBkToCstmrEntries(s, records);
            if (records.size() < before) {
                // An amount no decimal can hold: the statement is refused.
                segnalaFormatoNonValido(report);
                return false;
            }
            const QString account = testo(s, {"Acct", "Id"}).isEmpty() ? QString() : m_opzioni.idConto;
            if (!account.isEmpty() && !accounts.contains(account))
                accounts.append(account);
        }
    }
    if (statements == 0) {
        // A message without any statement is no statement to open or import.
        segnalaFormatoNonValido(report);
        return false;
    }
    if (accounts.size() > 1 && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->Aggiungi(
            QCoreApplication::translate("CD_ImportaMovimenti", "The statement names more than one account: %1")
                .arg(accounts.join(QStringLiteral(", "))),
            m_nomeFile, m_conta ? m_conta->GetZelCartella() : nullptr);
    }
    return chiudiEstratto(records);
}

void CD_ImportaMovimenti::Iso20022_LeggiDatiDaFile_ParseBkToCstmrEntries(const QDomElement &statement,
                                                                        ListaContCampo &records)
{
    const QDomElement acct = figlio(statement, "Acct");
    if (!acct.isNull()) {
        const QDomElement id = figlio(acct, "Id");
        if (!id.isNull()) {
            m_opzioni.idConto = id.firstChildElement().text();
            const QDomElement iban = figlio(id, "IBAN");
            if (!iban.isNull())
                m_opzioni.iban = iban.text();
        }
        const QDomElement owner = percorso(acct, {"Ownr", "Nm"});
        if (!owner.isNull())
            m_opzioni.nomeTitolare = owner.text();
        const QDomElement ccy = figlio(acct, "Ccy");
        if (!ccy.isNull())
            m_opzioni.divisa = ccy.text();
    }
    const QDomElement seq = figlio(statement, "ElctrncSeqNb");
    if (!seq.isNull())
        m_opzioni.idMessaggio = seq.text();

    const int start = records.size();
    auto rifiuta = [&]() {
        // Marks the refusal for the caller: fewer records than before.
        while (records.size() >= start && !records.isEmpty())
            records.removeLast();
    };

    for (QDomElement bal = statement.firstChildElement(); !bal.isNull(); bal = bal.nextSiblingElement()) {
        if (bal.nodeName() != QLatin1String("Bal"))
            continue;
        const QDomElement cd = percorso(bal, {"Tp", "CdOrPrtry"});
        if (cd.isNull())
            continue;
        const QString type = cd.firstChildElement().text();
        const bool opening = type == QLatin1String("OPBD");
        const bool closing = type == QLatin1String("CLBD")
            || (type == QLatin1String("CLAV") && m_opzioni.saldoFinale.isEmpty());
        if (!opening && !closing)
            continue;
        QString amount = testo(bal, {"Amt"}).trimmed();
        if (!importoValido(amount)) {
            const QDomElement amt = figlio(bal, "Amt");
            segnalaCampoIllegibile(amt.isNull() ? bal.lineNumber() : amt.lineNumber(), QStringLiteral("Bal/Amt"),
                                   ImportoIllegibile());
            rifiuta();
            return;
        }
        if (testo(bal, {"CdtDbtInd"}) == QLatin1String("DBIT") && !amount.isEmpty()
            && !amount.startsWith(QLatin1Char('-')))
            amount.prepend(QLatin1Char('-'));
        const QDomElement dt = figlio(bal, "Dt");
        const QString date = dataIso(dt);
        if (opening) {
            m_opzioni.saldoIniziale = amount;
            if (!dt.isNull() && !dt.firstChildElement().isNull())
                m_opzioni.dataSaldoIniziale = date;
        } else {
            m_opzioni.saldoFinale = amount;
            if (!dt.isNull() && !dt.firstChildElement().isNull())
                m_opzioni.dataSaldoFinale = date;
        }
    }

    CDecimal total(m_opzioni.totaleMovimenti.isEmpty() ? QStringLiteral("0") : m_opzioni.totaleMovimenti);
    for (QDomElement ntry = statement.firstChildElement(); !ntry.isNull(); ntry = ntry.nextSiblingElement()) {
        if (ntry.nodeName() != QLatin1String("Ntry"))
            continue;
        const QDomElement amt = figlio(ntry, "Amt");
        const QString amount = amt.text().trimmed();
        const QString indicator = testo(ntry, {"CdtDbtInd"});
        // An entry's amount is unsigned: its indicator alone says debit or
        // credit. A signed one would be posted on the other side.
        const bool signedAmount = amount.startsWith(QLatin1Char('-')) || amount.startsWith(QLatin1Char('+'));
        if (!importoValido(amount) || signedAmount) {
            segnalaCampoIllegibile(amt.isNull() ? ntry.lineNumber() : amt.lineNumber(), QStringLiteral("Ntry/Amt"),
                                   signedAmount ? QCoreApplication::translate("CD_ImportaMovimenti",
                                                                              "the amount %1 has a sign beside the "
                                                                              "indicator %2")
                                                      .arg(amount, indicator)
                                                : ImportoIllegibile());
            rifiuta();
            return;
        }
        const bool debit = indicator == QLatin1String("DBIT");
        if (m_opzioni.divisa.isEmpty())
            m_opzioni.divisa = amt.attribute(QStringLiteral("Ccy"));
        QString description = testo(ntry, {"AddtlNtryInf"});

        const QDomElement details = figlio(ntry, "NtryDtls");
        if (!details.isNull()) {
            QString text, batch, reference;
            bool party = false;
            for (QDomElement d = details.firstChildElement(); !d.isNull(); d = d.nextSiblingElement()) {
                if (batch.isEmpty() && d.localName() == QLatin1String("Btch"))
                    batch = testo(d, {"MsgId"});
                if (d.localName() != QLatin1String("TxDtls"))
                    continue;
                const QDomElement parties = figlio(d, "RltdPties");
                if (!party && !parties.isNull()) {
                    const char *const forDebit[] = {"UltmtCdtr", "Cdtr", "UltmtDbtr", "Dbtr"};
                    const char *const forCredit[] = {"UltmtDbtr", "Dbtr", "UltmtCdtr", "Cdtr"};
                    for (int k = 0; k < 4; ++k) {
                        const QDomElement p = figlio(parties, debit ? forDebit[k] : forCredit[k]);
                        if (p.isNull())
                            continue;
                        text = testo(p, {"Nm"});
                        const QDomElement address = figlio(p, "PstlAdr");
                        if (!address.isNull()) {
                            const QDomElement town = figlio(address, "TwnNm");
                            if (!town.isNull())
                                text += QStringLiteral(", ") + town.text();
                            const QDomElement country = figlio(address, "Ctry");
                            if (!country.isNull())
                                text += QStringLiteral(", ") + country.text();
                            text += QStringLiteral(". ");
                        }
                        party = true;
                        break;
                    }
                }
                const QDomElement refs = figlio(d, "Refs");
                if (reference.isEmpty() && !refs.isNull()) {
                    for (const char *name : {"TxId", "InstrId", "ChqNb", "MndtId", "MsgId"}) {
                        const QDomElement r = figlio(refs, name);
                        if (!r.isNull()) {
                            reference = r.text();
                            break;
                        }
                    }
                }
                const QDomElement rmt = figlio(d, "RmtInf");
                if (!rmt.isNull()) {
                    QDomElement u = figlio(rmt, "Ustrd");
                    if (!text.isEmpty() && !u.isNull() && !u.text().trimmed().isEmpty())
                        text += QStringLiteral(" / ");
                    while (!u.isNull() && !u.text().trimmed().isEmpty()) {
                        text += QLatin1Char(' ') + u.text();
                        u = u.nextSiblingElement(QStringLiteral("Ustrd"));
                    }
                    for (QDomElement s = rmt.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
                        if (s.nodeName() != QLatin1String("Strd"))
                            continue;
                        const QString ref = testo(s, {"CdtrRefInf", "Ref"});
                        if (ref.isEmpty())
                            continue;
                        if (!text.isEmpty())
                            text += QStringLiteral(" / ");
                        text += QStringLiteral("Ref: ") + ref;
                    }
                }
            }
            if (text.trimmed().isEmpty())
                text = batch;
            if (text.trimmed().isEmpty())
                text = reference;
            if (!description.isEmpty() && !text.trimmed().isEmpty())
                description += QStringLiteral(" / ");
            description += text.trimmed();
        }

        ContCampo record;
        record.CampoDatiSet(isoDate, dataIso(figlio(ntry, "BookgDt")));
        record.CampoDatiSet(isoDateValue, dataIso(figlio(ntry, "ValDt")));
        record.CampoDatiSet(isoExternalReference, testo(ntry, {"AcctSvcrRef"}));
        record.CampoDatiSet(isoDescription, CStringTesto::GetCamelCasedString(description, true));
        if (debit) {
            record.CampoDatiSet(isoExpenses, amount);
            total.ImportoSottrai(amount);
        } else {
            record.CampoDatiSet(isoIncome, amount);
            total.ImportoAddiziona(amount);
        }
        records.append(record);
    }
    m_opzioni.totaleMovimenti = total.GetAsQString(kIsoDueDecimali, false);
}
