// ISO 20022 bank-to-customer messages (camt.052 account report, camt.053
// statement, camt.054 debit/credit notification): every entry becomes one
// movement; the account, owner, currency, number and balances of the
// statements go into the options.
//
// The XML comes from a bank and is read as hostile: a document type
// declaration is refused (so no entity is ever expanded or fetched), and so
// is nesting deeper than any camt message has.
//
// A statement may be close to the size limit, so the message is read as a
// stream and never held as a whole tree: only the parts the reader looks
// into (the group header, each statement's account, number and balances,
// one entry at a time) are kept while they are read, and an entry is turned
// into its record as soon as it ends. What is taken from
// them, and in which order (the account before the balances, the balances
// before the entries, whatever the order in the file), is the same as a walk
// of the whole tree would give; the values are applied only once the whole
// text has been read and found well formed.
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

#include <QBuffer>
#include <QCoreApplication>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>
#include <vector>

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

// A name of an element or attribute made of the characters XML allows in
// names (a letter, '_' or ':' first; then also digits, '.', '-', marks).
// The stream reader lets some others through in attribute names; such a
// file is not well formed and is refused as before.
bool nomeXml(const QStringRef &name)
{
    if (name.isEmpty())
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const ushort u = c.unicode();
        bool start, inner;
        if (u < 0x80) {
            start = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':';
            inner = (u >= '0' && u <= '9') || u == '.' || u == '-';
        } else {
            const QChar::Category cat = c.category();
            start = (cat >= QChar::Letter_Uppercase && cat <= QChar::Letter_Other) || cat == QChar::Number_Letter;
            inner = (cat >= QChar::Number_DecimalDigit && cat <= QChar::Number_Other)
                || (cat >= QChar::Mark_NonSpacing && cat <= QChar::Mark_Enclosing);
        }
        if (!start && (i == 0 || !inner))
            return false;
    }
    return true;
}

} // namespace

// The parts of a statement kept while it is read (named, since a statement
// of the importer holds them).
namespace iso20022 {

// Elements of the message and all they hold, read from the stream: each
// kept part is a root of this forest. An element's text is all the text
// within it in order, as a tree's would be: text that is only blanks
// (outside a CDATA section) counts for nothing.
//
// The elements are kept in the order they start, so an element's
// descendants follow it up to the end of its range and their text pieces
// follow each other too: a node is a name (each name held once) and four
// numbers, with no list of its own.
class Albero
{
public:
    static constexpr int nessuno = -1;
    static constexpr int radice = 0; // the first root

    void Clear()
    {
        m_nodi.clear();
        m_pezzi.clear();
        m_ccy.clear();
    }
    bool IsEmpty() const { return m_nodi.empty(); }

    // Opens an element under the open one (a new root when none is open);
    // its index.
    int Apri(const QXmlStreamReader &reader)
    {
        const int index = int(m_nodi.size());
        Nodo n;
        n.nome = nome(reader.qualifiedName());
        n.riga = int(std::min<qint64>(reader.lineNumber(), std::numeric_limits<int>::max()));
        n.fine = index + 1;
        n.primoPezzo = n.finePezzo = int(m_pezzi.size());
        const QStringRef ccy = reader.attributes().value(QLatin1String("Ccy"));
        if (!ccy.isNull())
            m_ccy.emplace_back(index, ccy.toString());
        m_nodi.push_back(std::move(n));
        m_aperti.push_back(index);
        return index;
    }
    void Testo(const QXmlStreamReader &reader)
    {
        if (m_aperti.empty())
            return;
        if (!reader.isCDATA() && reader.text().trimmed().isEmpty())
            return;
        m_pezzi.push_back(reader.text().toString());
    }
    // Closes the open element; true when it was a root.
    bool Chiudi()
    {
        Nodo &n = m_nodi[size_t(m_aperti.back())];
        n.fine = int(m_nodi.size());
        n.finePezzo = int(m_pezzi.size());
        m_aperti.pop_back();
        return m_aperti.empty();
    }

    const QString &Nome(int n) const { return m_nodi[size_t(n)].nome; }
    // The name without its prefix.
    QStringRef Locale(int n) const
    {
        const QString &name = Nome(n);
        return name.midRef(name.indexOf(QLatin1Char(':')) + 1);
    }
    qint64 Riga(int n) const { return m_nodi[size_t(n)].riga; }
    QString Ccy(int n) const
    {
        const auto it = std::lower_bound(m_ccy.begin(), m_ccy.end(), n,
                                         [](const std::pair<int, QString> &e, int i) { return e.first < i; });
        return it != m_ccy.end() && it->first == n ? it->second : QString();
    }

    // The element children of n in order.
    std::vector<int> Figli(int n) const
    {
        std::vector<int> out;
        if (n != nessuno)
            for (int c = n + 1; c < m_nodi[size_t(n)].fine; c = m_nodi[size_t(c)].fine)
                out.push_back(c);
        return out;
    }
    int Primo(int n) const
    {
        return n != nessuno && n + 1 < m_nodi[size_t(n)].fine ? n + 1 : nessuno;
    }
    // The first child element named as written (prefix included).
    int Figlio(int n, const char *name) const
    {
        if (n == nessuno)
            return nessuno;
        const QLatin1String wanted(name);
        for (int c = n + 1; c < m_nodi[size_t(n)].fine; c = m_nodi[size_t(c)].fine)
            if (m_nodi[size_t(c)].nome == wanted)
                return c;
        return nessuno;
    }
    int Percorso(int n, std::initializer_list<const char *> names) const
    {
        for (const char *name : names)
            n = Figlio(n, name);
        return n;
    }
    QString Testo(int n) const
    {
        QString out;
        if (n != nessuno)
            for (int p = m_nodi[size_t(n)].primoPezzo; p < m_nodi[size_t(n)].finePezzo; ++p)
                out += m_pezzi[size_t(p)];
        return out;
    }
    QString Testo(int n, std::initializer_list<const char *> names) const { return Testo(Percorso(n, names)); }

private:
    struct Nodo {
        QString nome;
        int riga = 0;
        int fine = 0; // one past the last descendant
        int primoPezzo = 0;
        int finePezzo = 0;
    };
    // The names repeat: each is held once.
    QString nome(const QStringRef &name)
    {
        const QString key = QString::fromRawData(name.unicode(), name.size());
        const auto it = m_nomi.constFind(key);
        if (it != m_nomi.constEnd())
            return *it;
        QString kept = name.toString();
        if (m_nomi.size() < 4096)
            m_nomi.insert(kept);
        return kept;
    }

    std::vector<Nodo> m_nodi;
    std::vector<QString> m_pezzi;
    std::vector<std::pair<int, QString>> m_ccy; // by node
    std::vector<int> m_aperti;
    QSet<QString> m_nomi;
};

} // namespace iso20022

namespace {

using iso20022::Albero;

// "yyyy-MM-dd" as a date. The plain digit form, which every entry has, is
// taken directly: the general parser looks up the time zone on each call,
// which was a good part of the reading time of a long statement.
QDate dataDaIso(const QString &iso)
{
    const auto digit = [&](int i) { return iso.at(i) >= QLatin1Char('0') && iso.at(i) <= QLatin1Char('9'); };
    if (iso.size() == 10 && iso.at(4) == QLatin1Char('-') && iso.at(7) == QLatin1Char('-') && digit(0) && digit(1)
        && digit(2) && digit(3) && digit(5) && digit(6) && digit(8) && digit(9))
        return QDate(iso.leftRef(4).toInt(), iso.midRef(5, 2).toInt(), iso.midRef(8, 2).toInt());
    return QDate::fromString(iso, QStringLiteral("yyyy-MM-dd"));
}

// A Dt or DtTm (the first child) as a stored date; empty when unreadable.
QString dataIso(const Albero &tree, int holder)
{
    const int first = tree.Primo(holder);
    if (first == Albero::nessuno)
        return QString();
    const QString iso = tree.Testo(first).trimmed().left(10);
    if (iso.size() != 10)
        return QString();
    const QDate date = dataDaIso(iso);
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

} // namespace

namespace iso20022 {

// An entry as read: its record complete but for what depends on the
// statement (the currency and the total), which is settled in file order
// once the statement's account is known.
struct Voce {
    ContCampo record;
    QString amount;
    QString indicator;
    QString ccy;
    qint64 riga = 0; // of the amount, else of the entry
    bool debit = false;
};

// The record of an entry (the root of the tree).
Voce leggiVoce(const Albero &tree)
{
    const int ntry = Albero::radice;
    Voce voce;
    const int amt = tree.Figlio(ntry, "Amt");
    const QString amount = tree.Testo(amt).trimmed();
    const QString indicator = tree.Testo(ntry, {"CdtDbtInd"});
    const bool debit = indicator == QLatin1String("DBIT");
    voce.amount = amount;
    voce.indicator = indicator;
    voce.ccy = tree.Ccy(amt);
    voce.riga = tree.Riga(amt == Albero::nessuno ? ntry : amt);
    voce.debit = debit;
    QString description = tree.Testo(ntry, {"AddtlNtryInf"});

    const int details = tree.Figlio(ntry, "NtryDtls");
    if (details != Albero::nessuno) {
        QString text, batch, reference;
        bool party = false;
        for (const int d : tree.Figli(details)) {
            if (batch.isEmpty() && tree.Locale(d) == QLatin1String("Btch"))
                batch = tree.Testo(d, {"MsgId"});
            if (tree.Locale(d) != QLatin1String("TxDtls"))
                continue;
            const int parties = tree.Figlio(d, "RltdPties");
            if (!party && parties != Albero::nessuno) {
                const char *const forDebit[] = {"UltmtCdtr", "Cdtr", "UltmtDbtr", "Dbtr"};
                const char *const forCredit[] = {"UltmtDbtr", "Dbtr", "UltmtCdtr", "Cdtr"};
                for (int k = 0; k < 4; ++k) {
                    const int p = tree.Figlio(parties, debit ? forDebit[k] : forCredit[k]);
                    if (p == Albero::nessuno)
                        continue;
                    text = tree.Testo(p, {"Nm"});
                    const int address = tree.Figlio(p, "PstlAdr");
                    if (address != Albero::nessuno) {
                        const int town = tree.Figlio(address, "TwnNm");
                        if (town != Albero::nessuno)
                            text += QStringLiteral(", ") + tree.Testo(town);
                        const int country = tree.Figlio(address, "Ctry");
                        if (country != Albero::nessuno)
                            text += QStringLiteral(", ") + tree.Testo(country);
                        text += QStringLiteral(". ");
                    }
                    party = true;
                    break;
                }
            }
            const int refs = tree.Figlio(d, "Refs");
            if (reference.isEmpty() && refs != Albero::nessuno) {
                for (const char *name : {"TxId", "InstrId", "ChqNb", "MndtId", "MsgId"}) {
                    const int r = tree.Figlio(refs, name);
                    if (r != Albero::nessuno) {
                        reference = tree.Testo(r);
                        break;
                    }
                }
            }
            const int rmt = tree.Figlio(d, "RmtInf");
            if (rmt != Albero::nessuno) {
                // The unstructured lines from the first, up to one that is blank.
                bool first = true;
                for (const int u : tree.Figli(rmt)) {
                    if (tree.Nome(u) != QLatin1String("Ustrd"))
                        continue;
                    const QString line = tree.Testo(u);
                    if (line.trimmed().isEmpty())
                        break;
                    if (first && !text.isEmpty())
                        text += QStringLiteral(" / ");
                    first = false;
                    text += QLatin1Char(' ') + line;
                }
                for (const int s : tree.Figli(rmt)) {
                    if (tree.Nome(s) != QLatin1String("Strd"))
                        continue;
                    const QString ref = tree.Testo(s, {"CdtrRefInf", "Ref"});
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

    voce.record.CampoDatiSet(isoDate, dataIso(tree, tree.Figlio(ntry, "BookgDt")));
    voce.record.CampoDatiSet(isoDateValue, dataIso(tree, tree.Figlio(ntry, "ValDt")));
    voce.record.CampoDatiSet(isoExternalReference, tree.Testo(ntry, {"AcctSvcrRef"}));
    voce.record.CampoDatiSet(isoDescription, CStringTesto::GetCamelCasedString(description, true));
    voce.record.CampoDatiSet(debit ? isoExpenses : isoIncome, amount);
    return voce;
}

} // namespace iso20022

using iso20022::Voce;

// A statement (report, notification) as read: the parts its values come from.
struct CD_ImportaMovimenti::EstrattoIso {
    const Albero *parti = nullptr; // where its account and balances are
    int acct = Albero::nessuno;
    bool hasSeq = false;
    QString seq;
    std::vector<int> balances;
    std::vector<Voce> entries;
};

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
    // Read through a device, so that the reader decodes the text a piece at
    // a time instead of holding all of it once more as characters.
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&buffer);

    QString rootName, ns;
    QLatin1String messageName, statementName;
    bool camt = false;
    bool firstMessage = true;        // the message being read is the root's first
    Albero parti;                    // the group header, accounts and balances
    int grpHdr = Albero::nessuno;    // of the first message
    std::vector<EstrattoIso> statements;
    Albero entry;                    // the entry or number being read
    Albero *tree = nullptr;          // the part being read, if any
    int depth = 0;
    int inMessage = 0;               // depth of the message, of the statement
    int inStatement = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            segnalaFormatoNonValido(report);
            return false;
        case QXmlStreamReader::StartElement: {
            bool sound = ++depth <= isoMaxDepth && nomeXml(reader.qualifiedName());
            for (const QXmlStreamAttribute &a : reader.attributes())
                sound = sound && nomeXml(a.qualifiedName());
            if (!sound) {
                segnalaFormatoNonValido(report);
                return false;
            }
            if (tree) {
                tree->Apri(reader);
                break;
            }
            const QStringRef name = reader.qualifiedName();
            if (depth == 1) {
                rootName = name.toString();
                ns = reader.namespaceUri().toString();
                if (ns.contains(QLatin1String("camt.052"))) {
                    messageName = QLatin1String("BkToCstmrAcctRpt");
                    statementName = QLatin1String("Rpt");
                } else if (ns.contains(QLatin1String("camt.053"))) {
                    messageName = QLatin1String("BkToCstmrStmt");
                    statementName = QLatin1String("Stmt");
                } else if (ns.contains(QLatin1String("camt.054"))) {
                    messageName = QLatin1String("BkToCstmrDbtCdtNtfctn");
                    statementName = QLatin1String("Ntfctn");
                }
                camt = rootName.toLower() == QLatin1String("document") && ns.contains(QLatin1String("iso:20022"))
                    && messageName.size() > 0;
            } else if (!camt) {
                break;
            } else if (depth == 2 && name == messageName) {
                inMessage = depth;
            } else if (depth == 3 && inMessage) {
                if (firstMessage && grpHdr == Albero::nessuno && name == QLatin1String("GrpHdr")) {
                    tree = &parti;
                    grpHdr = parti.Apri(reader);
                } else if (name == statementName) {
                    inStatement = depth;
                    statements.emplace_back();
                    statements.back().parti = &parti;
                }
            } else if (depth == 4 && inStatement) {
                EstrattoIso &s = statements.back();
                const bool number = name == QLatin1String("ElctrncSeqNb") && !s.hasSeq;
                if (name == QLatin1String("Ntry") || number) {
                    s.hasSeq = s.hasSeq || number;
                    tree = &entry;
                    entry.Clear();
                    entry.Apri(reader);
                } else if (name == QLatin1String("Bal")) {
                    tree = &parti;
                    s.balances.push_back(parti.Apri(reader));
                } else if (name == QLatin1String("Acct") && s.acct == Albero::nessuno) {
                    tree = &parti;
                    s.acct = parti.Apri(reader);
                }
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (tree)
                tree->Testo(reader);
            break;
        case QXmlStreamReader::EndElement:
            if (tree) {
                // The end of an element within the part, or of the part.
                if (tree->Chiudi()) {
                    if (tree == &entry) {
                        EstrattoIso &s = statements.back();
                        if (entry.Nome(Albero::radice) == QLatin1String("Ntry"))
                            s.entries.push_back(leggiVoce(entry));
                        else
                            s.seq = entry.Testo(Albero::radice);
                        entry.Clear();
                    }
                    tree = nullptr;
                }
            } else if (depth == inStatement) {
                inStatement = 0;
            } else if (depth == inMessage) {
                inMessage = 0;
                firstMessage = false;
            }
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || rootName.isEmpty() || rootName.toLower() != QLatin1String("document")
        || !ns.contains(QLatin1String("iso:20022"))) {
        segnalaFormatoNonValido(report);
        return false;
    }
    if (!camt) {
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
    size_t entries = 0;
    for (const EstrattoIso &s : statements)
        entries += s.entries.size();
    records.reserve(int(std::min<size_t>(entries + 1, size_t(std::numeric_limits<int>::max() / 2))));
    records.append(GetCC_FieldHeader_EntrateUscite());
    m_opzioni.idMessaggio = parti.Testo(grpHdr, {"MsgId"});
    {
        const QString iso =
            parti.Testo(grpHdr, {"CreDtTm"}).trimmed().left(10);
        const QDate date = QDate::fromString(iso, QStringLiteral("yyyy-MM-dd"));
        m_opzioni.dataCreazione = date.isValid() ? CDate::FromQDate(date) : QString();
    }
    QStringList accounts;
    for (EstrattoIso &s : statements) {
        if (!Iso20022_Estratto(s, records)) {
            // An amount that cannot be read as written: the statement is
            // refused, and the message naming its line and field says so;
            // a vaguer "invalid format" after it would only be a second box.
            return false;
        }
        const bool hasAccount = !parti.Testo(s.acct, {"Id"}).isEmpty();
        const QString account = hasAccount ? m_opzioni.idConto : QString();
        if (!account.isEmpty() && !accounts.contains(account))
            accounts.append(account);
        // What the statement's records hold is not kept twice.
        s = EstrattoIso();
    }
    if (statements.empty()) {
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

bool CD_ImportaMovimenti::Iso20022_Estratto(const EstrattoIso &statement, ListaContCampo &records)
{
    const Albero &acctTree = *statement.parti;
    const int acct = statement.acct;
    if (acct != Albero::nessuno) {
        const int id = acctTree.Figlio(acct, "Id");
        if (id != Albero::nessuno) {
            m_opzioni.idConto = acctTree.Testo(acctTree.Primo(id));
            const int iban = acctTree.Figlio(id, "IBAN");
            if (iban != Albero::nessuno)
                m_opzioni.iban = acctTree.Testo(iban);
        }
        const int owner = acctTree.Percorso(acct, {"Ownr", "Nm"});
        if (owner != Albero::nessuno)
            m_opzioni.nomeTitolare = acctTree.Testo(owner);
        const int ccy = acctTree.Figlio(acct, "Ccy");
        if (ccy != Albero::nessuno)
            m_opzioni.divisa = acctTree.Testo(ccy);
    }
    if (statement.hasSeq)
        m_opzioni.idMessaggio = statement.seq;

    const Albero &tree = *statement.parti;
    for (const int bal : statement.balances) {
        const int cd = tree.Percorso(bal, {"Tp", "CdOrPrtry"});
        if (cd == Albero::nessuno)
            continue;
        const QString type = tree.Testo(tree.Primo(cd));
        const bool opening = type == QLatin1String("OPBD");
        const bool closing = type == QLatin1String("CLBD")
            || (type == QLatin1String("CLAV") && m_opzioni.saldoFinale.isEmpty());
        if (!opening && !closing)
            continue;
        QString amount = tree.Testo(bal, {"Amt"}).trimmed();
        if (!importoValido(amount)) {
            const int amt = tree.Figlio(bal, "Amt");
            segnalaCampoIllegibile(tree.Riga(amt == Albero::nessuno ? bal : amt), QStringLiteral("Bal/Amt"),
                                   ImportoIllegibile());
            return false;
        }
        if (tree.Testo(bal, {"CdtDbtInd"}) == QLatin1String("DBIT") && !amount.isEmpty()
            && !amount.startsWith(QLatin1Char('-')))
            amount.prepend(QLatin1Char('-'));
        const int dt = tree.Figlio(bal, "Dt");
        const bool dated = tree.Primo(dt) != Albero::nessuno;
        const QString date = dataIso(tree, dt);
        if (opening) {
            m_opzioni.saldoIniziale = amount;
            if (dated)
                m_opzioni.dataSaldoIniziale = date;
        } else {
            m_opzioni.saldoFinale = amount;
            if (dated)
                m_opzioni.dataSaldoFinale = date;
        }
    }

    CDecimal total(m_opzioni.totaleMovimenti.isEmpty() ? QStringLiteral("0") : m_opzioni.totaleMovimenti);
    for (const Voce &voce : statement.entries) {
        // An entry's amount is unsigned: its indicator alone says debit or
        // credit. A signed one would be posted on the other side.
        const bool signedAmount =
            voce.amount.startsWith(QLatin1Char('-')) || voce.amount.startsWith(QLatin1Char('+'));
        if (!importoValido(voce.amount) || signedAmount) {
            segnalaCampoIllegibile(voce.riga, QStringLiteral("Ntry/Amt"),
                                   signedAmount ? QCoreApplication::translate("CD_ImportaMovimenti",
                                                                              "the amount %1 has a sign beside the "
                                                                              "indicator %2")
                                                      .arg(voce.amount, voce.indicator)
                                                : ImportoIllegibile());
            return false;
        }
        if (m_opzioni.divisa.isEmpty())
            m_opzioni.divisa = voce.ccy;
        if (voce.debit)
            total.ImportoSottrai(voce.amount);
        else
            total.ImportoAddiziona(voce.amount);
        records.append(voce.record);
    }
    m_opzioni.totaleMovimenti = total.GetAsQString(kIsoDueDecimali, false);
    return true;
}
