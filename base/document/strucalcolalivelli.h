// Recomputes the total rows of a table from its detail rows, for the
// columns it is told to total, each with its rounding.
//
// By levels (RicalcolaLivelli): a level column marks total rows with a level
// from 1 to 10; each total row sums the rows above it that are deeper, as in
// a printed list with subtotals.
//
// By groups (RicalcolaTotali): the rows form a tree through a group column
// and a belongs-to column; every group row receives the sum of its members,
// bottom-up, optionally subtracting members whose belongs-to id starts with
// "-" (grConSegno), keeping a total only where the members' currency equals
// the group's, giving every row a style by its level and reordering the
// rows so that members precede their group.
//
// Working fields: 200 holds each row's level and 201 the sort key while an
// operation runs; both are cleared in every row before it returns, so they
// must be free in the tables concerned. Field 202 may hold a row's order
// text for the reordering.
#pragma once

#include "system/cdecimal.h"

#include <QMap>
#include <QSet>
#include <QString>

class RigaList;
class ZDTabDati;

class StruCalcolaLivelli
{
public:
    enum { NcdLivello = 200, NcdChiaveOrdine = 201, NcdOrdine = 202 };

    explicit StruCalcolaLivelli(const CArrotonda &defaultRounding = CArrotonda(2, ARROT_HALF_UP));

    void SetArrotDefault(const CArrotonda &rounding) { m_arrotDefault = rounding; }
    void AddCampoTotale(qint32 ncd, const CArrotonda &rounding);
    void AddCampoTotale(qint32 ncd);
    void RemoveCampoTotale(qint32 ncd);
    // Removes every total field and every currency link.
    void ClearListaCampiTolale();
    void AddCampiTotale(const StruCalcolaLivelli &other);
    QSet<qint32> GetListaCampiTotale() const;
    CArrotonda GetArrotonda(qint32 ncd) const { return m_campiTotale.value(ncd, m_arrotDefault); }
    // The total in ncdTotale survives only where the members' currency
    // (ncdMoneta) equals the group's.
    void AddCampoSiglaMonetaUguale(qint32 ncdTotale, qint32 ncdMoneta);

    // False for a null table.
    bool RicalcolaLivelli(ZDTabDati *table, qint32 ncdLivello);
    // The table (may be null) receives the messages and loses a working
    // column 200 after a loop.
    void RicalcolaTotali(RigaList &rows, ZDTabDati *table);
    void RicalcolaTotali(ZDTabDati *table);
    // Maps every non-empty group id to the first row that holds it.
    static void RicalcolaTotali_CreaMapGruppi(const RigaList &rows, QMap<QString, qint64> &map, qint32 ncdGruppo);
    // Members before their group, groups in the order of their rows.
    void RiordinaLivelli(RigaList &rows);
    // The style number of a row of that level.
    static int GetStile(int level, int highestLevel);

    qint32 ncdGruppo = 0;
    qint32 ncdGr = 0;
    bool grConSegno = false;
    bool segnalaGruppoMancante = false;
    qint32 ncdIndicatore = 0;
    bool indicatoreDaRigheSemplici = true;
    bool riordina = false;
    bool stiliPerLivello = false;

private:
    // The belongs-to id of a row; with grConSegno without brackets and
    // minus, the minus reported in minus.
    QString idGruppo(const QString &text, bool *minus) const;

    QMap<qint32, CArrotonda> m_campiTotale;
    CArrotonda m_arrotDefault;
    QMap<qint32, qint32> m_monetaUguale;
    QMap<QString, qint64> m_righeGruppo;
};
