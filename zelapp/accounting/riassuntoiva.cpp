// The VAT summary of a period into the VAT summary table (111).
#include "zelapp/accounting/riassuntoiva.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/appextention.h"
#include "base/document/strucalcolalivelli.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/cstringtesto.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/rows/tipomovbase.h"

#include <QVector>

#include <algorithm>
#include <memory>

const char *const RiassuntoIva::VAT_GROUP_DUE = "_due_";
const char *const RiassuntoIva::VAT_GROUP_REC = "_rec_";
const char *const RiassuntoIva::VAT_GROUP_TOT = "_tot_";

namespace {

// Fields of the summary rows.
enum : qint32 {
    // A filled RI_GRUPPO makes a row a group and holds its id; RI_GR holds the id of the group the
    // row is added into. The fields ending in 2 carry the second-currency amounts.
    RI_GRUPPO = 1135,
    RI_GR = 1136,
    RI_DES = 1012,
    RI_RECUPERO = 1132,
    RI_DOVUTO = 1133,
    RI_RIPORTO = 1134,
    RI_IMPONIBILE2 = 1137,
    RI_RECUPERO2 = 1138,
    RI_DOVUTO2 = 1139,
    RI_RIPORTO2 = 1140,
    RI_ORDINE = StruCalcolaLivelli::NcdOrdine, // 202
    // A row whose RI_TIENI is blank after the totals is dropped by FaiTotaliFinali.
    RI_TIENI = 204
};

// A progress that also runs where the program has no progress tool
// (batch helpers, tests): it then never cancels.
using RiProgress = WaitToolStep;

// Blank pieces vanish, so " V77; ;V25 " gives V77 and V25, and an empty text gives an empty list.
QStringList parti(const QString &text)
{
    QStringList out;
    for (const QString &p : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

const LangModule *lingua(const ContBase *cont)
{
    return cont && cont->GetZelCartella() ? cont->GetZelCartella()->LangCurrent() : nullptr;
}

} // namespace

RiassuntoIva::RiassuntoIva(ContBase *cont, const RiassuntoIva_Parametri &parametri, const QString &singoloCodice)
    : Cont(cont), Parametri(parametri)
{
    // This replaces the text but does not switch the filter on: the codes are restricted to it
    // when Parametri.singoloCodice is set as well.
    if (!singoloCodice.isEmpty())
        Parametri.csSingoloCodice = singoloCodice;
    if (Cont && Cont->GetZelCartella())
        Arrotonda = Cont->GetZelCartella()->GetArrotonda();
}

RiassuntoIva::~RiassuntoIva() = default;

bool RiassuntoIva::conDivisa2() const
{
    return Cont && Cont->IsDoppia() && Cont->GetDatiBaseConta().MultiDivisa;
}

QString RiassuntoIva::CodiceNormalizzato(const QString &testo)
{
    QString code = testo;
    // Brackets go before the sign is tested, so "[-V77]" becomes "-V77" and then "V77". One
    // leading minus is removed, not a run of them.
    code.remove(QLatin1Char('['));
    code.remove(QLatin1Char(']'));
    if (code.startsWith(QLatin1Char('-')))
        code.remove(0, 1);
    return code;
}

bool RiassuntoIva::PreparaRiassuntoIva()
{
    return PreparaRiassuntoIva_Calcola();
}

bool RiassuntoIva::PreparaRiassuntoIva_Calcola()
{
    // The Accounts table is not required: without it m_conti stays empty, no VAT number is looked
    // up and account groups go without a description.
    if (!Cont || !Cont->GetTabMov() || !Cont->GetTabRiassuntoIva() || !Cont->GetTabIvaCod())
        return false;
    // The amounts in the second currency take the rate the rate table
    // gives now.
    if (Cont->IsDoppia())
        Cont->Cambi_MettiCambioDivisa2();
    // A second run on the same object has to start empty. RigheCodIva and m_righeCodIva are
    // cleared together because the hash holds row positions in that list; likewise an id left in
    // m_idGruppi would stop its group from being added to the emptied ListaGruppi.
    RigheIva.clear();
    RigheCodIva.clear();
    ListaGruppi.clear();
    Righe.clear();
    m_idGruppi.clear();
    m_righeCodIva.clear();
    m_conti.clear();
    if (ZDTabDati *conti = Cont->GetTabConti()) {
        const RigaList &rows = *conti->GetRigaList();
        for (qint64 i = 0; i < rows.count(); ++i) {
            const QString id = rows.at(i).CampoDatiGet(1011);
            // With a repeated account id the first row wins.
            if (!id.isEmpty() && !m_conti.contains(id))
                m_conti.insert(id, i);
        }
    }

    RiProgress progress(AppMsg(AppMsg::RICALCOLOINCORSO), 6);
    // Has to run before the other steps: it fills m_righeCodIva, which the extraction uses as its
    // filter and ListaGruppi_GetGruppo uses to find a code's group and rate.
    RigheCodIva_Prepara();
    // With single codes chosen, RigheCodIva_Prepara has emptied the codes' own groups, so no top
    // groups are needed for them to hang from.
    if (!Parametri.singoloCodice) {
        if (Parametri.gruppiUtente || Parametri.singoloGruppo)
            ListaGruppi_Add_GruppiUtenti();
        else
            ListaGruppi_Add_GruppiPredefiniti();
    }
    if (!RigheIvaPrepocess_Estrai() || !progress.Step())
        return false;
    RigheIvaPrepocess_RiprendiPartitaIVA();
    if (!progress.Step())
        return false;
    RigheIvaPrepocess_Calcola();
    if (!progress.Step())
        return false;
    RigheIvaPrepocess_CopiaInTabRiassuntoIva();
    if (!progress.Step())
        return false;
    // The group rows join the lines here and not earlier, because copying the lines may still add
    // account groups to ListaGruppi. From here on Righe holds both kinds of row and can be
    // totalled.
    Righe.AddRighe(ListaGruppi, true);
    FaiTotaliFinali();
    if (!progress.Step())
        return false;
    for (qint64 i = 0; i < Righe.count(); ++i) {
        TipoRiga row = Righe.at(i);
        row.protezione = 1;
        Righe.RigaSet(i, row);
    }
    // Only now, with nothing left to cancel, does the table change.
    PreparaTabella();
    progress.Riuscito();
    return true;
}

void RiassuntoIva::PreparaTabella()
{
    ZDTabDati *table = Cont->GetTabRiassuntoIva();
    const LangModule *lang = lingua(Cont);
    table->NotifyViewBeginResetTable();
    table->SetCopiaDi(ContBase::TAB_MOVIMENTI);
    const TipoNomeCampoCrea names(ContaText(ContaText::RIASSUNTO_IVA_NOMETAB), lang);
    table->SetName(names);
    // The header is set anew, so a second run does not append its period
    // to the first one's.
    table->SetHeader(names.header);
    table->SetVisible(true);
    table->SetRighe(Righe);
    Cont->Scheda_SetInfoPeriodo(Parametri.periodo, table, false);
    QString period = Parametri.periodo.CreaString_PeriodoEsatto(false, lang);
    if (period.isEmpty())
        period = Parametri.periodo.CreaString_Periodo();
    // The view list is changed as a local value and has to be stored back with SetVisteList for
    // the new column headings to reach the table.
    TipoVisteList views = table->GetVisteList();
    for (qint32 ncd : {RI_RECUPERO, RI_DOVUTO, RI_RIPORTO})
        views.SetColonnaIntestazione2(ncd, period);
    table->SetVisteList(views);
    table->NotifyViewEndResetTable(true);
}

void RiassuntoIva::RigheCodIva_Prepara()
{
    const RigaList &codes = *Cont->GetTabIvaCod()->GetRigaList();
    const QStringList singoli = parti(Parametri.csSingoloCodice);
    const QStringList gruppi = parti(Parametri.csSingoloGruppo);
    for (qint64 i = 0; i < codes.count(); ++i) {
        TipoRiga row = codes.at(i);
        const QString code = row.CampoDatiGet(1011);
        QString gr = row.CampoDatiGet(1013);
        // The fixed group depends on field 1015: empty means recoverable, filled means due. This
        // changes the copied row, while the membership test below reads codes and so still sees
        // the user's groups.
        if (!Parametri.gruppiUtente)
            gr = QLatin1String(row.CampoDatiGet(1015).isEmpty() ? VAT_GROUP_REC : VAT_GROUP_DUE);
        // Single codes take precedence over single groups when both options are on. The cleared
        // group leaves the code and rate groups without a parent.
        if (Parametri.singoloCodice) {
            gr.clear();
            if (!singoli.contains(code))
                continue;
        } else if (Parametri.singoloGruppo) {
            bool taken = false;
            for (const QString &g : gruppi)
                taken = taken || AppExtention::AppartieneAlGruppo(codes, i, g, 1010, 1013) >= 0;
            if (!taken)
                continue;
        } else if (code.isEmpty()) {
            continue;
        }
        // The group is stored in the copy before the row is added, since ListaGruppi_GetGruppo
        // later reads field 1013 from RigheCodIva and not from the VAT codes table.
        row.CampoDatiSet(1013, gr);
        RigheCodIva.AddRiga(row, false);
        // The position is valid because the row has just been appended. For a duplicate code both
        // rows are in the list, but lookups find the first. The entry must exist before the two
        // calls below, which look the code up to build their group ids.
        if (!code.isEmpty() && !m_righeCodIva.contains(code))
            m_righeCodIva.insert(code, RigheCodIva.count() - 1);
        ListaGruppi_Add_Perc(code, row.CampoDatiGet(1016));
        // Passes the row in the VAT codes table, not the one in RigheCodIva, so the order key
        // follows the table even when rows were filtered out.
        ListaGruppi_Add_Codice(code, i);
    }
}

void RiassuntoIva::ListaGruppi_Add(const QString &id, const QString &descrizione, const QString &gr, bool tieni,
                                   bool separatore, const QString &chiaveOrdine)
{
    // The first call for an id decides its description, parent and order; later ones do nothing.
    // Callers can therefore add a rate for each code, or an account for each line, without testing
    // for repeats.
    if (m_idGruppi.contains(id))
        return;
    m_idGruppi.insert(id);
    TipoRiga tmpl;
    tmpl.tipoRiga = 2;
    tmpl.CampoDatiSet(RI_GR, gr);
    if (tieni)
        tmpl.CampoDatiSet(RI_TIENI, QStringLiteral("1"));
    tmpl.CampoDatiSet(RI_ORDINE, chiaveOrdine);
    // The separator is the template without id and description. It shares parent, order key and
    // keep mark with its group, so it is placed with it and kept on the same terms, but it is no
    // group itself.
    TipoRiga group = tmpl;
    group.CampoDatiSet(RI_GRUPPO, id);
    group.CampoDatiSet(RI_DES, descrizione);
    ListaGruppi.AddRiga(group, false);
    if (separatore)
        ListaGruppi.AddRiga(tmpl, false);
}

void RiassuntoIva::ListaGruppi_Add_GruppiPredefiniti()
{
    const LangModule *lang = lingua(Cont);
    const QString tot = QLatin1String(VAT_GROUP_TOT);
    // Due and recoverable both name the overall group as parent, and that one has none, so its
    // amounts are the sum of the two. They are marked to be kept, so they appear even in a period
    // without transactions.
    ListaGruppi_Add(QLatin1String(VAT_GROUP_DUE), ContaText(ContaText::TXT_RIASIVA_TOTDOVUTO).translate(lang), tot,
                    true, true, QStringLiteral("1"));
    ListaGruppi_Add(QLatin1String(VAT_GROUP_REC), ContaText(ContaText::TXT_RIASIVA_TOTRECUPERO).translate(lang), tot,
                    true, true, QStringLiteral("2"));
    ListaGruppi_Add(tot, ContaText(ContaText::TXT_RIASIVA_TOTCOMPLESSIVO).translate(lang), QString(), true, true,
                    QStringLiteral("3"));
}

void RiassuntoIva::ListaGruppi_Add_GruppiUtenti()
{
    // A working copy, because the parent field of the listed groups is cleared below and the
    // document's table must not change.
    RigaList codes = *Cont->GetTabIvaCod()->GetRigaList();
    const QStringList gruppi = parti(Parametri.csSingoloGruppo);
    QList<qint64> taken;
    for (qint64 i = 0; i < codes.count(); ++i) {
        if (codes.at(i).CampoDatiGet(1010).isEmpty())
            continue;
        if (Parametri.singoloGruppo) {
            bool in = false;
            for (const QString &g : gruppi) {
                const qint64 groupRow = AppExtention::AppartieneAlGruppo(codes, i, g, 1010, 1013);
                if (groupRow < 0)
                    continue;
                in = true;
                // A listed group becomes a top group.
                codes.CampoDatiVuota(groupRow, 1013);
            }
            if (!in)
                continue;
        }
        taken << i;
    }
    // A second pass, since a group's parent may be cleared by a member found further down, after
    // the group's own row was passed. Adding the groups in the first loop could store a parent
    // that is later removed.
    for (qint64 i : qAsConst(taken)) {
        const TipoRiga &row = codes.at(i);
        ListaGruppi_Add(row.CampoDatiGet(1010), row.CampoDatiGet(1012), row.CampoDatiGet(1013), true, false,
                        QString());
    }
}

QString RiassuntoIva::ListaGruppi_GetGruppo(bool cascade, int livello, const QString &codice, const QString &conto,
                                            QString *descrizione) const
{
    // Each test hands on to the next, so several levels can be skipped at once: with accounts and
    // codes off and rates on, level 1 becomes 2 and then 3. With all three off it ends at 4, the
    // code's own group.
    if (cascade) {
        if (livello == 1 && !Parametri.includiConti)
            livello = 2;
        if (livello == 2 && !Parametri.includiCodici)
            livello = 3;
        if (livello == 3 && !Parametri.includiPerc)
            livello = 4;
    }
    // These defaults hold for a code that is not among the selected ones, which gives an empty
    // group and the rate "0.0". A selected code with an empty rate gets "0.0" too.
    QString gr, rate = QStringLiteral("0.0"), codeDes, accountDes;
    const auto c = m_righeCodIva.constFind(codice);
    if (c != m_righeCodIva.constEnd()) {
        const TipoRiga &row = RigheCodIva.at(c.value());
        gr = row.CampoDatiGet(1013);
        if (!row.CampoDatiGet(1016).isEmpty())
            rate = row.CampoDatiGet(1016);
        codeDes = row.CampoDatiGet(1012);
    }
    const LangModule *lang = lingua(Cont);
    QString des;
    QString id;
    switch (livello) {
    case 1: {
        const auto a = conto.isEmpty() ? m_conti.constEnd() : m_conti.constFind(conto);
        if (a != m_conti.constEnd())
            accountDes = Cont->GetTabConti()->GetRigaList()->at(a.value()).CampoDatiGet(1012);
        // The id of the level below is part of the account's id, so one account used with two
        // codes gives two groups: account 2201 with code V77 gives "_a_2201_c_V77" when codes are
        // on.
        id = QStringLiteral("_a_") + conto + ListaGruppi_GetGruppo(true, 2, codice, conto, nullptr);
        des = ContaText(ContaText::TXT_RIASIVA_TOTCONTO).translate(lang) + QLatin1Char(' ') + conto
              + QLatin1Char(' ') + accountDes;
        break;
    }
    case 2:
        id = QStringLiteral("_c_") + codice;
        des = ContaText(ContaText::TXT_RIASIVA_TOTCODICE).translate(lang) + QLatin1Char(' ') + codice
              + QLatin1Char(' ') + codeDes;
        break;
    case 3:
        // The group is part of the id, so one rate can stand under both due and recoverable:
        // "_due_7.7" and "_rec_7.7". The rate enters as text, so "7.7" and "7.70" would be two
        // groups.
        id = gr + rate;
        des = ContaText(ContaText::TXT_RIASIVA_TOTPERC).translate(lang) + rate + QLatin1Char('%');
        break;
    // Level 4 has no description: the group rows were added with their own text, and callers use
    // this level for the id alone.
    default:
        id = gr;
        break;
    }
    if (descrizione)
        *descrizione = des;
    return id;
}

void RiassuntoIva::ListaGruppi_Add_Perc(const QString &codice, const QString &perc)
{
    if (codice.isEmpty() || !Parametri.includiPerc)
        return;
    QString des;
    const QString id = ListaGruppi_GetGruppo(false, 3, codice, QString(), &des);
    const QString gr = ListaGruppi_GetGruppo(false, 4, codice, QString(), nullptr);
    // The integer part of rate x 100: 7.7 orders as 770.
    QString key = (CDecimal(perc) * CDecimal(QStringLiteral("100"))).GetAsQString(true);
    // What lies below a hundredth of a percent does not count for the order: 0.005 gives 0.5 and
    // so the key 0. The test that follows gives a key to results with nothing before the point.
    key = key.section(QLatin1Char('.'), 0, 0);
    if (key.isEmpty() || key == QLatin1String("-"))
        key = QStringLiteral("0");
    ListaGruppi_Add(id, des, gr, Parametri.tieniGruppiVuoti, true, key);
}

void RiassuntoIva::ListaGruppi_Add_Codice(const QString &codice, qint64 indice)
{
    if (codice.isEmpty() || !Parametri.includiCodici)
        return;
    QString des;
    const QString id = ListaGruppi_GetGruppo(false, 2, codice, QString(), &des);
    // The parent cascades while the code's own id does not: with rates off the code hangs directly
    // under its group instead of under a rate row that was not added.
    const QString gr = ListaGruppi_GetGruppo(true, 3, codice, QString(), nullptr);
    ListaGruppi_Add(id, des, gr, Parametri.tieniGruppiVuoti, false, QString::number(indice));
}

bool RiassuntoIva::ListaGruppi_Add_Conto(const QString &codice, const QString &conto)
{
    if (!Parametri.includiConti)
        return false;
    QString des;
    const QString id = ListaGruppi_GetGruppo(false, 1, codice, conto, &des);
    // The parent is found by cascading from the code level, the same path that
    // ListaGruppi_GetGruppo takes when it builds the tail of this account's id.
    const QString gr = ListaGruppi_GetGruppo(true, 2, codice, conto, nullptr);
    ListaGruppi_Add(id, des, gr, true, false, conto);
    return true;
}

bool RiassuntoIva::RigheIvaPrepocess_Estrai()
{
    ZDTabDati *mov = Cont->GetTabMov();
    const RigaList &rows = *mov->GetRigaList();
    QSet<QString> allCodes;
    const RigaList &codes = *Cont->GetTabIvaCod()->GetRigaList();
    // Holds the codes of the whole table, while m_righeCodIva has the selected ones. The
    // difference separates a code that does not exist, which is reported on its row, from one that
    // was left out by the options, which is skipped silently.
    for (qint64 i = 0; i < codes.count(); ++i)
        allCodes.insert(codes.at(i).CampoDatiGet(1011));

    RiProgress progress(AppMsg(AppMsg::PREPARADATI), rows.count());
    QVector<TipoRiga> lines;
    for (qint64 i = 0; i < rows.count(); ++i) {
        // The user's cancel is noticed at rows 0, 1024, 2048 and so on, not at each row.
        if ((i & 1023) == 0 && !progress.Step())
            return false;
        const TipoRiga &row = rows.at(i);
        const QString code = CodiceNormalizzato(row.CampoDatiGet(1111));
        // The period is tested before the code, so an unknown code outside the period raises no
        // message.
        if (code.isEmpty() || !Parametri.periodo.DataEntro_Periodo(row.CampoDatiGet(1010)))
            continue;
        if (!allCodes.contains(code)) {
            ContBase::MessaggiRiga(mov, i).errore(ContaMsg::CODIVANONTROVATO, code, 1111);
            continue;
        }
        if (!m_righeCodIva.contains(code))
            continue;
        TipoRiga copy = row;
        // Keeps the row's place in Transactions. After sorting, the position in RigheIva no longer
        // tells it, and RigheIvaPrepocess_Calcola needs it to fill the transaction record.
        copy.rigaBase = i;
        lines.append(copy);
    }

    DatiSelezionaPeriodo &periodo = Parametri.periodo;
    if (!Parametri.csCampoPerSort.isEmpty()) {
        qint32 ncd = 0;
        // A name that matches no column leaves the period's own sort field in force; if that is
        // not positive either, the lines stay in table order.
        if (mov->GetVisteList().GetDefinizioneColonne().NomeCampoXMLGetNcd(Parametri.csCampoPerSort, ncd, true)
            && ncd > 0)
            periodo.ncdCampoPerSort = ncd;
    }
    // The keys are read once; lines already in order (transactions kept in
    // date order, the usual case) are not sorted again.
    QVector<int> order(lines.size());
    // Positions are sorted instead of the rows, which are copied once at the end in the final
    // order.
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    if (periodo.ncdCampoPerSort > 0) {
        const qint32 ncd = periodo.ncdCampoPerSort;
        QVector<QString> keys(lines.size());
        bool sorted = true;
        for (int i = 0; i < lines.size(); ++i) {
            keys[i] = lines.at(i).CampoDatiGet(ncd);
            if (sorted && i > 0 && keys.at(i) != keys.at(i - 1)
                && CStringTesto::compareStringAlphaNumeric(keys.at(i), keys.at(i - 1)) < 0)
                sorted = false;
        }
        // Stable, so lines with equal keys, such as several of the same date, keep their order
        // from Transactions. The running balance is built in row order and would otherwise change
        // with them.
        if (!sorted)
            std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
                return CStringTesto::compareStringAlphaNumeric(keys.at(a), keys.at(b)) < 0;
            });
    }
    RigheIva.reserve(lines.size());
    for (int i : qAsConst(order))
        RigheIva.AddRiga(lines.at(i), false);
    progress.Riuscito();
    return true;
}

QString RiassuntoIva::RigheIvaPrepocess_RiprendiPartitaIVA_Conto(const QString &account) const
{
    if (account.isEmpty())
        return QString();
    const auto a = m_conti.constFind(account);
    if (a == m_conti.constEnd())
        return QString();
    return Cont->GetTabConti()->GetRigaList()->at(a.value()).CampoDatiGet(1040);
}

void RiassuntoIva::RigheIvaPrepocess_RiprendiPartitaIVA()
{
    if (m_conti.isEmpty())
        return;
    for (qint64 i = 0; i < RigheIva.count(); ++i) {
        const TipoRiga &line = RigheIva.at(i);
        // A number already on the line is not replaced. Otherwise the first one found wins: in
        // double entry the accounts in 1350 and then 1351, and after them the one in 1022.
        if (!line.CampoDatiGet(1118).isEmpty())
            continue;
        QString number;
        if (Cont->IsDoppia()) {
            number = RigheIvaPrepocess_RiprendiPartitaIVA_Conto(line.CampoDatiGet(1350));
            if (number.isEmpty())
                number = RigheIvaPrepocess_RiprendiPartitaIVA_Conto(line.CampoDatiGet(1351));
        }
        if (number.isEmpty()) {
            QString cc3 = line.CampoDatiGet(1022);
            if (!cc3.isEmpty()) {
                AppExtention::ContabilitaTrasformaInCC(cc3, QLatin1Char(';'));
                number = RigheIvaPrepocess_RiprendiPartitaIVA_Conto(cc3);
            }
        }
        if (!number.isEmpty())
            RigheIva.CampoDatiSet(i, 1118, number);
    }
}

void RiassuntoIva::RigheIvaPrepocess_Calcola()
{
    std::unique_ptr<TipoMovBase> record(Cont->CreaTipoMov());
    for (qint64 i = 0; i < RigheIva.count(); ++i) {
        TipoRiga line = RigheIva.at(i);
        bool ignored = false;
        if (record) {
            // The record is filled from a copy, so that whatever the call does to the row cannot
            // reach the line of the summary.
            TipoRiga work = line;
            Cont->TipoMovBase_RiempiTipoMov(long(line.rigaBase), work, record.get());
            ignored = record->ignorata;
        }
        // An ignored line stays in the list, but with its taxable, due and recoverable amounts
        // empty it adds nothing to those totals and gets no running balance.
        if (ignored) {
            for (qint32 ncd : {1100, 1115, 1132, 1133, 1137, 1138, 1139})
                line.CampoDatiVuota(ncd);
            RigheIva.RigaSet(i, line);
            continue;
        }
        // The sign comes from the code and not from the stored amounts: a posted -77 with code V77
        // counts as 77, and with "-V77" or "[-V77]" as -77. Hence the absolute values first.
        CDecimal posted = CDecimal(line.CampoDatiGet(1117)).Abs();
        CDecimal taxable = CDecimal(line.CampoDatiGet(1100)).Abs();
        QString written = line.CampoDatiGet(1111);
        written.remove(QLatin1Char('['));
        if (written.startsWith(QLatin1Char('-'))) {
            posted = posted.GetInvertSign();
            taxable = taxable.GetInvertSign();
            line.CampoDatiSet(1100, taxable.GetAsQString(Arrotonda, false));
        }
        // The choice rests on field 1130 of the line itself. Clearing the opposite field leaves
        // the amount on one side, so that recoverable less due does not count it twice.
        const bool due = !line.CampoDatiGet(1130).isEmpty();
        line.CampoDatiSet(due ? RI_DOVUTO : RI_RECUPERO, posted.GetAsQString(Arrotonda, false));
        line.CampoDatiVuota(due ? RI_RECUPERO : RI_DOVUTO);
        if (conDivisa2()) {
            // VAT amounts are in the basic currency.
            const QString base = Cont->GetDatiBaseConta().DivisaBase;
            // The conversion starts from the amounts as rounded for the basic currency, so the
            // second-currency figures match what the line shows.
            const CStringW taxableText(taxable.GetAsQString(Arrotonda, false));
            const CStringW postedText(posted.GetAsQString(Arrotonda, false));
            CStringW taxable2;
            CStringW posted2;
            Cont->Cambio_CambiaInDivisa2(base, taxableText, taxableText, taxable2);
            Cont->Cambio_CambiaInDivisa2(base, postedText, postedText, posted2);
            line.CampoDatiSet(RI_IMPONIBILE2, taxable2.toString());
            line.CampoDatiSet(due ? RI_DOVUTO2 : RI_RECUPERO2, posted2.toString());
            line.CampoDatiVuota(due ? RI_RECUPERO2 : RI_DOVUTO2);
        }
        RigheIva.RigaSet(i, line);
    }
}

void RiassuntoIva::RigheIvaPrepocess_CopiaInTabRiassuntoIva()
{
    Righe.reserve(RigheIva.count() + ListaGruppi.count());
    for (qint64 i = 0; i < RigheIva.count(); ++i) {
        TipoRiga line = RigheIva.at(i);
        const QString code = CodiceNormalizzato(line.CampoDatiGet(1111));
        const QString account = line.CampoDatiGet(1123);
        // The account's group has to be in ListaGruppi by the time the totals run, because with
        // accounts on the id assigned below refers to it. With accounts off the call does nothing
        // and the id cascades to a lower level.
        ListaGruppi_Add_Conto(code, account);
        const QString gr = ListaGruppi_GetGruppo(true, 1, code, account, nullptr);
        // Without includiMov the lines are still copied, since the group totals are summed from
        // them; lacking the mark, they can be dropped afterwards.
        if (Parametri.includiMov)
            line.CampoDatiSet(RI_TIENI, QStringLiteral("1"));
        line.CampoDatiSet(RI_GR, gr);
        Righe.AddRiga(line, false);
    }
}

void RiassuntoIva::FaiTotaliFinali()
{
    StruCalcolaLivelli livelli(Arrotonda);
    // In double entry field 1351 holds an account, as the VAT number lookup shows, and must not be
    // summed. In the other case both fields are totalled.
    if (Cont->IsDoppia()) {
        livelli.AddCampoTotale(1352, Arrotonda);
    } else {
        livelli.AddCampoTotale(1351, Arrotonda);
        livelli.AddCampoTotale(1352, Arrotonda);
    }
    for (qint32 ncd : {1100, 1115, 1142, 1132, 1133, 1126, 1117})
        livelli.AddCampoTotale(ncd, Arrotonda);
    if (conDivisa2()) {
        for (qint32 ncd : {RI_IMPONIBILE2, RI_RECUPERO2, RI_DOVUTO2})
            livelli.AddCampoTotale(ncd, Cont->GetDatiBaseConta().ArrotondaDivisa2);
    }
    livelli.ncdGruppo = RI_GRUPPO;
    livelli.ncdGr = RI_GR;
    livelli.grConSegno = true;
    livelli.segnalaGruppoMancante = true;
    livelli.ncdIndicatore = RI_TIENI;
    livelli.indicatoreDaRigheSemplici = true;
    livelli.riordina = true;
    livelli.stiliPerLivello = true;
    // The totals need the complete set of lines, so this comes before the filter below that drops
    // the unmarked rows.
    livelli.RicalcolaTotali(Righe, Cont->GetTabRiassuntoIva());

    RigaList kept;
    kept.reserve(Righe.count());
    const QString tot = QLatin1String(VAT_GROUP_TOT);
    for (qint64 i = 0; i < Righe.count(); ++i) {
        TipoRiga row = Righe.at(i);
        if (row.CampoDatiGet(RI_TIENI).trimmed().isEmpty())
            continue;
        // The overall group keeps its VAT amounts but shows no taxable amount in either currency.
        if (row.CampoDatiGet(RI_GRUPPO) == tot) {
            row.CampoDatiVuota(1100);
            row.CampoDatiVuota(RI_IMPONIBILE2);
        }
        kept.AddRiga(row, false);
    }
    Righe = kept;
    // Runs after the filter, so the balance follows the rows that are really shown. The running
    // balance is not among the totalled fields and is worked out here alone.
    FaiTotaliFinali_CalcolaRiportoMov();
}

void RiassuntoIva::FaiTotaliFinali_CalcolaRiportoMov()
{
    const bool second = conDivisa2();
    CDecimal balance;
    CDecimal balance2;
    for (qint64 i = 0; i < Righe.count(); ++i) {
        const TipoRiga &row = Righe.at(i);
        const bool group = !row.CampoDatiGet(RI_GRUPPO).isEmpty();
        // A group row starts from zero and so shows its own total: lines of 100 recoverable and 30
        // due give balances 100 and 70, and their group row, with 100 and 30, gives 70. As it is
        // not carried on below, the next line starts from zero again.
        if (group) {
            balance.SetToZero();
            balance2.SetToZero();
        }
        const QString rec = row.CampoDatiGet(RI_RECUPERO);
        const QString due = row.CampoDatiGet(RI_DOVUTO);
        // Rows with neither amount, such as separators, get no balance and leave the running one
        // untouched.
        if (rec.isEmpty() && due.isEmpty())
            continue;
        const CDecimal value = (balance + CDecimal(rec) - CDecimal(due)).Arrotonda(Arrotonda);
        Righe.CampoDatiSet(i, RI_RIPORTO, value.GetAsQString(false));
        CDecimal value2;
        if (second) {
            value2 = balance2 + CDecimal(row.CampoDatiGet(RI_RECUPERO2)) - CDecimal(row.CampoDatiGet(RI_DOVUTO2));
            // The value is read back from the rounded text, so the balance carried to the next
            // line is the one displayed and no hidden fractions build up.
            const QString text2 = Cont->ArrotondaImportoInDivisa(value2);
            value2 = CDecimal(text2);
            Righe.CampoDatiSet(i, RI_RIPORTO2, text2);
        }
        if (!group) {
            balance = value;
            balance2 = value2;
        }
    }
}
