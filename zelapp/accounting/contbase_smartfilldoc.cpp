// The document numbers an accounting offers for the Doc column: the next
// number of every numbering in use, and the recurring transactions.
#include "zelapp/accounting/contbase.h"

#include "base/common/zelpairmodel.h"
#include "base/data/rigalist.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"

namespace {

constexpr qint32 kNcdDoc = 1011;
constexpr qint32 kNcdDescrizione = 1012;

} // namespace

void ContBase::GetSmartFills_Doc(const QString &typed, bool recurring, ZelPairModel &model)
{
    if (!m_tabMov)
        return;
    if (m_cartella)
        m_cartella->SalvaRigheEsempi();
    const QString prefix = typed.toUpper();
    GetSmartFills_DocProt(prefix, kNcdDoc, model);
    if (!recurring)
        return;
    // Rows sharing a Doc form a run; a run whose first description starts
    // with "*" is offered by its first row only.
    const RigaList &rows = *m_tabMov->GetRigaListEsempi();
    QString runDoc;
    bool runCollapsed = false;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        QString doc = row.CampoDatiGet(kNcdDoc).trimmed().toUpper();
        if (doc == QLatin1String("DOCNUM"))
            doc.clear();
        if (doc.isEmpty() || !doc.startsWith(prefix))
            continue;
        const QString description = row.CampoDatiGet(kNcdDescrizione);
        if (doc != runDoc) {
            runDoc = doc;
            runCollapsed = description.startsWith(QLatin1Char('*'));
        } else if (runCollapsed) {
            continue;
        }
        model.zelAddPair(doc, description, stringPair::Flag1);
    }
}

void ContBase::GetSmartFills_DocProt(const QString &typed, qint32 column, ZelPairModel &model)
{
    if (!m_tabMov)
        return;
    const QString prefix = typed.toUpper();
    const QString text = m_cartella ? m_cartella->GetResString(ContaText(ContaText::TXT_INS_NUMPROGRESSIVO))
                                    : ContaText(ContaText::TXT_INS_NUMPROGRESSIVO).translate();
    // The highest codes change only with the rows: worked out once for the
    // rows as they stand, and again when they changed.
    const RigaList *rows = m_tabMov->GetRigaList();
    MassimiNumerazione &kept = m_massimiNumerazione;
    if (kept.righe != rows || kept.scritture != rows->Scritture() || kept.ncd != column) {
        kept.massimi = AppExtention::GetValoriAlphaNumMax(*rows, column);
        kept.righe = rows;
        kept.scritture = rows->Scritture();
        kept.ncd = column;
    }
    const QStringList highest = kept.massimi;
    for (const QString &value : highest) {
        if (value.isEmpty())
            continue;
        const QString next = AppExtention::GetNextValoreAlphaNum(value);
        if (prefix.isEmpty() || next.startsWith(prefix, Qt::CaseInsensitive))
            model.zelAddPair(next, text);
    }
}
