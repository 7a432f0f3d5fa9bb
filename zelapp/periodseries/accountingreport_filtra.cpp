// The row rules of the accounting report: which rows of a computed table are
// worth printing. Marks go into column 1019 (ReportKeepRows); a row without
// a mark is removed at the end.
#include "zelapp/periodseries/accountingreport.h"

#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"

#include <QHash>
#include <QVector>

namespace {
const QString kSegnoTieni = QStringLiteral("1");

// The first row of each group code, for lookups that must not scan.
QHash<QString, qint64> arMappaGruppi(const RigaList &righe, qint32 ncdGruppo)
{
    QHash<QString, qint64> mappa;
    mappa.reserve(int(righe.count()));
    for (qint64 i = 0; i < righe.count(); ++i) {
        const QString gruppo = righe.at(i).CampoDatiGet(ncdGruppo);
        if (!gruppo.isEmpty() && !mappa.contains(gruppo))
            mappa.insert(gruppo, i);
    }
    return mappa;
}

bool arUsata(const TipoRiga &riga, const QList<int> &colonne)
{
    for (int ncd : colonne) {
        if (riga.IsCampoDatiUsed(ncd, ncd, ncd))
            return true;
    }
    return false;
}
} // namespace

void AccountingReport::ImpostaTieniRighe(ZDTabDati *table, bool titoli, bool conti, bool gruppi, bool righeVuote,
                                         bool sezioni)
{
    if (!table)
        return;
    RigaList &righe = *table->GetRigaList();
    for (qint64 i = 0; i < righe.count(); ++i) {
        const TipoRiga &riga = righe.at(i);
        bool flag = righeVuote;
        if (!riga.CampoDatiGet(NCD_SEZIONE).isEmpty())
            flag = sezioni;
        else if (!riga.CampoDatiGet(NCD_GRUPPO).isEmpty())
            flag = gruppi;
        else if (!riga.CampoDatiGet(NCD_CONTO).isEmpty())
            flag = conti;
        else if (!riga.CampoDatiGet(NCD_DESCRIZIONE).isEmpty())
            flag = titoli;
        if (flag)
            righe.CampoDatiSet(i, NCD_TIENI, kSegnoTieni);
    }
}

void AccountingReport::FiltraRighe(ZDTabDati *table)
{
    if (!table)
        return;
    RigaList &righe = *table->GetRigaList();
    const qint64 n = righe.count();
    const QHash<QString, qint64> gruppi = arMappaGruppi(righe, NCD_GRUPPO);
    // The value columns of the plain series, read once for every row.
    const QList<int> aperture = m_calcolaSerie.TestGetNcdColonne(OFFSET_APERTURA);
    const QList<int> saldi = m_calcolaSerie.TestGetNcdColonne(OFFSET_SALDO);
    const QList<int> dare = m_calcolaSerie.TestGetNcdColonne(OFFSET_DARE);
    const QList<int> avere = m_calcolaSerie.TestGetNcdColonne(OFFSET_AVERE);
    auto conSaldi = [&](const TipoRiga &r) { return arUsata(r, aperture) || arUsata(r, saldi); };
    auto conMovimenti = [&](const TipoRiga &r) { return arUsata(r, avere) || arUsata(r, dare) || arUsata(r, saldi); };
    const qint32 ncdRaggruppa = m_param.ncdGRConti;

    // 1. Marks by amounts, last row first.
    for (qint64 i = n - 1; i >= 0; --i) {
        const TipoRiga &riga = righe.at(i);
        if (!riga.CampoDatiGet(NCD_TIENI).isEmpty())
            continue;
        const QString conto = riga.CampoDatiGet(NCD_CONTO);
        if (conto.isEmpty()) {
            if (riga.CampoDatiGet(NCD_GRUPPO).isEmpty())
                continue;
            const bool conMov = m_param.opzioneConMovimento || !riga.CampoDatiGet(NCD_CONMOVIMENTI).isEmpty();
            if (conSaldi(riga) || (conMov && conMovimenti(riga)))
                righe.CampoDatiSet(i, NCD_TIENI, kSegnoTieni);
            continue;
        }
        const QString g = ncdRaggruppa > 0 ? riga.CampoDatiGet(ncdRaggruppa) : QString();
        qint64 rigaGruppo = -1;
        bool soloTotali = false;
        bool conMovGruppo = false;
        bool segmento = false;
        if (!g.isEmpty()) {
            rigaGruppo = gruppi.value(g, -1);
            if (rigaGruppo >= 0) {
                soloTotali = !righe.at(rigaGruppo).CampoDatiGet(NCD_SOLOTOTALI).isEmpty();
                conMovGruppo = !righe.at(rigaGruppo).CampoDatiGet(NCD_CONMOVIMENTI).isEmpty();
            }
        } else {
            segmento = conto.startsWith(QLatin1Char(':')) && conMovimenti(riga);
        }
        if (m_param.opzioneSoloTotali || soloTotali)
            continue;
        const bool tieni = m_param.opzioneSaldoZero || conSaldi(riga)
                           || ((m_param.opzioneConMovimento || conMovGruppo) && conMovimenti(riga)) || segmento;
        if (!tieni)
            continue;
        righe.CampoDatiSet(i, NCD_TIENI, kSegnoTieni);
        if (!m_param.opzioneEscludiGruppiSenzaConti && rigaGruppo > 0)
            righe.CampoDatiSet(rigaGruppo, NCD_TIENI, kSegnoTieni);
    }

    // 2. Every group whose member is marked, directly or through its
    // subgroups, gets the mark. Each row passes its mark up once, so a
    // cycle of Gr codes ends too.
    QVector<bool> passato(int(n), false);
    for (qint64 i = 0; i < n; ++i) {
        if (righe.at(i).CampoDatiGet(NCD_TIENI).isEmpty())
            continue;
        qint64 corrente = i;
        while (!passato[int(corrente)]) {
            passato[int(corrente)] = true;
            const QString gr = righe.at(corrente).CampoDatiGet(NCD_GR);
            const qint64 sopra = gr.isEmpty() ? -1 : gruppi.value(gr, -1);
            if (sopra < 0)
                break;
            if (righe.at(sopra).CampoDatiGet(NCD_TIENI).isEmpty())
                righe.CampoDatiSet(sopra, NCD_TIENI, kSegnoTieni);
            corrente = sopra;
        }
    }

    // 3. Empty rows next to kept rows: kept when the nearest row with a
    // value below or above is kept, or when no row with a value precedes.
    QVector<bool> vuote(static_cast<int>(n), false);
    for (qint64 i = 0; i < n; ++i)
        vuote[int(i)] = righe.at(i).IsRigaVuota();
    bool flag = false;
    for (qint64 i = n - 1; i >= 0; --i) {
        if (!vuote[int(i)])
            flag = !righe.at(i).CampoDatiGet(NCD_TIENI).isEmpty();
        else if (flag)
            righe.CampoDatiSet(i, NCD_TIENI, kSegnoTieni);
    }
    flag = true;
    for (qint64 i = 0; i < n; ++i) {
        if (!vuote[int(i)])
            flag = !righe.at(i).CampoDatiGet(NCD_TIENI).isEmpty();
        else if (flag)
            righe.CampoDatiSet(i, NCD_TIENI, kSegnoTieni);
    }

    // 4. Only the marked rows remain, with their row numbers.
    RigaList tenute;
    tenute.SetTipoLista(righe.GetTipoLista());
    tenute.SetNrUnicoCounter(righe.GetNrUnicoCounter());
    tenute.reserve(n);
    for (qint64 i = 0; i < n; ++i) {
        if (!righe.at(i).CampoDatiGet(NCD_TIENI).trimmed().isEmpty())
            tenute.AddRiga(righe.at(i), false);
    }
    if (tenute.count() != n) {
        table->SetRighe(tenute);
        table->ChiaviDaRicostruire();
    }
}
