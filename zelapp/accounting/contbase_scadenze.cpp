// The transactions by date: the list of the due dates still open, and the
// sorting of the Transactions table by date. Also the open-invoice key,
// which accounting documents read but do not keep a list of.
#include "zelapp/accounting/contbase.h"

#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "system/contcampo.h"
#include "system/languagedll.h"

#include <QRegularExpression>

namespace {

constexpr qint32 SCA_NCD_DATA = 1010;
constexpr qint32 SCA_NCD_DATA_SCAD = 1016;
constexpr qint32 SCA_NCD_DATA_PAG = 1017;
// The computed tables of a document share this unit type.
constexpr quint32 SCA_TAB_SCADENZE = 1000;
constexpr qint32 SCA_VISTA_SCADENZE = 12;
constexpr qint32 SCA_TVC_DATA = 3;

} // namespace

bool ContBase::VisualizzaScadenze()
{
    if (!m_cartella || !m_tabMov)
        return false;
    ZDTabDati *table = m_cartella->CreateTabDatiCopia(SCA_TAB_SCADENZE, TAB_MOVIMENTI);
    if (!table)
        return false;
    table->SetCopiaDi(TAB_MOVIMENTI);
    table->SetName(TipoNomeCampoCrea(ContaText(ContaText::SCADENZE_NOMETAB), m_cartella->LangCurrent()));
    table->VisteList().SetDefaultNrVista(SCA_VISTA_SCADENZE);

    const RigaList *source = m_tabMov->GetRigaList();
    RigaList rows;
    {
        WaitToolAccess wait(AppMsg(AppMsg::PREPARADATI).translate(), source->count());
        for (qint64 i = 0; i < source->count(); ++i) {
            const TipoRiga &row = source->at(i);
            if (!row.CampoDatiGet(SCA_NCD_DATA_SCAD).isEmpty() && row.CampoDatiGet(SCA_NCD_DATA_PAG).isEmpty()) {
                TipoRiga copy = row;
                copy.protezione = 1;
                copy.rigaBase = i;
                rows.AddRiga(copy, true);
            }
            if (WaitTool *w = wait.GetWaitTool())
                w->Step();
        }
        wait.Riuscito();
    }
    if (rows.count() == 0)
        rows.AddRiga(TipoRiga(), true);
    // Stored dates compare as text; rows with equal dates keep their order.
    StruCampiChiaviSort keys;
    keys.SetKey(0, SCA_NCD_DATA_SCAD, true, SCA_TVC_DATA, false);
    rows.RigheSort(keys);
    table->SetRighe(rows);
    table->NotifyViewResetTable();
    return true;
}

bool ContBase::LeggiChiaveListaFattureAperte(const QString &key, QString &text, QString &account)
{
    text.clear();
    account.clear();
    if (key.isEmpty())
        return false;
    // Greedy: the account is the text in the last brackets.
    static const QRegularExpression pattern(QStringLiteral("(.*)\\[(.*)\\]"));
    const QRegularExpressionMatch match = pattern.match(key);
    if (!match.hasMatch())
        return false;
    text = match.captured(1).trimmed();
    account = match.captured(2).trimmed();
    return true;
}

void ContBase::OrdinaMovimentiPerData()
{
    ZDTabDati *table = m_tabMov;
    if (!m_cartella || !table)
        return;
    StoriaUndo *history = m_cartella->GetStoriaUndo();
    if (history->isActiveUndo()) {
        auto *step = new ContenitoreUndo(m_cartella, AppText(AppText::UNDO_RIGHESORT));
        OperazioneUndo *op = step->AddUndo(UNDO_REPLACEALL_NONOTIFY, table);
        op->righeSalvate = *table->GetRigaList();
        history->AggiungiRilasciaOperazioneUndo(step);
    }
    StruCampiChiaviSort keys;
    keys.SetKey(0, SCA_NCD_DATA, true, SCA_TVC_DATA, false);
    table->RigheSort(keys);

    RigaList *rows = table->GetRigaList();
    qint64 empty = 0;
    while (empty < rows->count() && rows->at(empty).IsRigaVuota())
        ++empty;
    if (empty > 0) {
        table->NotifyViewBeginRemoveRows(0, empty);
        rows->DeleteRighe(0, empty);
        table->NotifyViewEndRemoveRows();
        table->SetModified(true, true);
    }
    m_cartella->ChangeNotifyAfterCommand(true);
}
