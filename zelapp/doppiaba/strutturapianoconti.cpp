#include "zelapp/doppiaba/strutturapianoconti.h"

#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/messages/contamsg.h"
#include "system/cstringconversione.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/texts/doppiamsg.h"

namespace {

// What the reading keeps of one base class.
struct DatiClasse
{
    bool primaRiga = true;
    QStringList comune;   // the groups every row of the class totals into
    QStringList unione;   // the groups any row of the class totals into
    QSet<QString> top;
};

// Removes the top of a list from the set (nothing for an empty list).
void togliTop(QSet<QString> &tops, const QStringList &list)
{
    if (!list.isEmpty())
        tops.remove(list.last());
}

} // namespace

StrutturaPianoConti::StrutturaPianoConti(qint32 ncdGruppo, qint32 ncdGr, qint32 ncdClasse, qint32 ncdConto)
    : StrutturaPianoContiComune(ncdGruppo, ncdGr, ncdConto)
    , m_ncdClasse(ncdClasse)
{
}

StrutturaPianoConti::StrutturaPianoConti()
    : StrutturaPianoConti(1010, 1014, 0, 0)
{
}

StrutturaPianoConti::~StrutturaPianoConti() = default;

bool StrutturaPianoConti::LeggiRighe(const RigaList &rows)
{
    // Each reading starts from nothing: no row of an earlier reading stays
    // in the lists.
    azzera();
    m_utileBilancio.clear();
    m_utileCE.clear();
    // Duplicate codes and loops leave no tree to walk.
    if (!StrutturaGruppi::LeggiRighe(rows, m_ncdGruppo, m_ncdGr))
        return false;
    creaMapGruppi(rows);

    DatiClasse classi[4];
    const qint64 n = rows.count();
    WaitToolAccess progress(n);
    for (qint64 i = 0; i < n; ++i) {
        const TipoRiga &row = rows.at(i);
        const QString gruppo = row.CampoDatiGet(m_ncdGruppo);
        const QString classe = m_ncdClasse > 0 ? row.CampoDatiGet(m_ncdClasse) : QString();
        const QString gr = row.CampoDatiGet(m_ncdGr);
        const QString conto = m_ncdConto > 0 ? row.CampoDatiGet(m_ncdConto) : QString();
        const qint32 k = CStringConversione::toInt(classe);
        if (k >= 1 && k <= 4) {
            if (m_codiceDiffZero.isEmpty())
                FindRigaZero(rows, i);
            const QStringList sum = GetSommatoria(rows, i);
            DatiClasse &c = classi[k - 1];
            if (c.primaRiga) {
                c.primaRiga = false;
                c.comune = sum;
                c.unione = sum;
            } else {
                c.comune = MergeSommatorie(c.comune, sum);
                c.unione = UnioneSommatorie(c.unione, sum);
            }
            if (!sum.isEmpty())
                c.top.insert(sum.last());
        }
        if (k >= 1 && k <= 4 && gr.isEmpty())
            aggiungi(DoppiaMsg(DoppiaMsg::wrnReportBClasse1234SenzaGr), QString(), i, m_ncdGr);
        if (!gruppo.isEmpty() && !classe.isEmpty())
            aggiungi(DoppiaMsg(DoppiaMsg::wrnReportBClasse1234SenzaConto), QString(), i, m_ncdClasse);
        if (ContBase::GetTipoConto(conto) == ContBase::TIPOCONTO_CONTO && classe.isEmpty())
            aggiungi(DoppiaMsg(DoppiaMsg::wrnContoNormaleSenzaClasse), QString(), i, m_ncdClasse);
        if (WaitTool *wait = progress.GetWaitTool())
            wait->Step(1);
    }
    // Read whole: what is wrong is in the errors, for the caller to tell.
    progress.Riuscito();
    const DatiClasse &c1 = classi[0];
    const DatiClasse &c2 = classi[1];
    const DatiClasse &c3 = classi[2];
    const DatiClasse &c4 = classi[3];

    // The balance sheet's profit: where assets and liabilities meet, short
    // of what the profit and loss rows all reach.
    QStringList m12 = MergeSommatorie(c1.comune, c2.comune);
    m12 = DiffSommatorie(m12, c3.comune);
    m12 = DiffSommatorie(m12, c4.comune);
    m_utileBilancio = righeDeiCodici(m12);

    // The profit and loss profit: where costs and revenue meet, short of
    // anything a balance-sheet row reaches.
    QStringList m34 = MergeSommatorie(c3.comune, c4.comune);
    m34 = DiffSommatorie(m34, c2.unione);
    m34 = DiffSommatorie(m34, c1.unione);
    m_utileCE = righeDeiCodici(m34);

    QStringList comune = MergeSommatorie(c1.comune, c2.comune);
    comune = MergeSommatorie(comune, c3.comune);
    comune = MergeSommatorie(comune, c4.comune);
    impostaDiffZero(comune);

    // A class whose rows end in more than one top is split, except for the
    // tops it may share with the other side of its statement or reach
    // through its statement's profit group.
    struct Spezzata
    {
        const DatiClasse *classe;
        const QStringList *altra;
        const QStringList *utile;
    };
    const Spezzata spezzate[4] = {{&c1, &c2.comune, &m34}, {&c2, &c1.comune, &m34},
                                  {&c3, &c4.comune, &m12}, {&c4, &c3.comune, &m12}};
    for (const Spezzata &s : spezzate) {
        if (s.classe->top.size() < 2)
            continue;
        QSet<QString> tops = s.classe->top;
        togliTop(tops, *s.altra);
        togliTop(tops, *s.utile);
        InserisciErroriSommatoriaSpezzata(tops);
    }
    return !m_codiceDiffZero.isEmpty() && !Errori();
}

void StrutturaPianoConti::InserisciErroriSommatoriaSpezzata(const QSet<QString> &tops)
{
    for (const QString &code : ordinati(tops)) {
        const qint64 row = FindRiga(code);
        if (row < 0)
            aggiungi(ContaMsg(ContaMsg::errGruppoNonTrovato), code, -1, m_ncdGr);
        else
            aggiungi(DoppiaMsg(DoppiaMsg::wrnReportGruppo1234SenzaGr), QString(), row, m_ncdGr);
    }
}

bool StrutturaPianoConti::SommatoriaNonUsataPer1234(const RigaList &rows, const QString &code,
                                                    bool onlyBalance) const
{
    if (m_ncdClasse <= 0)
        return true;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        if (row.CampoDatiGet(m_ncdGr) != code)
            continue;
        const QString classe = row.CampoDatiGet(m_ncdClasse);
        if (classe == QLatin1String("1") || classe == QLatin1String("2"))
            return false;
        if (!onlyBalance && (classe == QLatin1String("3") || classe == QLatin1String("4")))
            return false;
    }
    return true;
}
