// Document links of the transactions: a row's column 1027 holds a web
// address or a file, stored relative to the document's folder when the
// file lies inside it. Links are added and removed in the transactions
// table only and opened from it, from the VAT report and from the account
// cards. Opening never runs a file through a shell: a web address goes to
// the desktop only for http and https, a file only when its extension is
// one of the secure ones of the settings.
#include "ui/tableview/tabdatiview.h"

#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/settings/appcommonfiletypes.h"
#include "base/settings/impostazionibase.h"
#include "system/systemtext.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/tableview/tabdatiview_p.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

constexpr qint32 kNcdLink = 1027;
constexpr quint32 kTabMovimenti = 103;
constexpr quint32 kTabRiassuntoIva = 111;
constexpr quint32 kTabSchedaConto = 120;

const char *const kSezione = "CONTA";
const char *const kChiaveCartella = "LINKDOC_LASTDIR";

} // namespace

QString TabDatiView::linkDellaRiga(qint64 row) const
{
    QString link;
    if (ZDTabDati *table = GetTabDati())
        if (row >= 0 && row < table->count())
            table->CampoDatiGet(row, kNcdLink, link);
    return link;
}

bool TabDatiView::LinkAddEnabled() const
{
    ZDTabDati *table = GetTabDati();
    if (!table || table->GetTipoDataUnit() != kTabMovimenti || !tbvVista->currentIndex().isValid())
        return false;
    // Only a real row takes a link: the empty line below the rows has none.
    const qint64 row = currentRow();
    if (row < 0 || row >= table->count())
        return false;
    TipoRiga riga;
    return table->RigaGet(row, riga) && riga.protezione == 0;
}

bool TabDatiView::LinkRemoveEnabled() const
{
    ZDTabDati *table = GetTabDati();
    if (!table || table->GetTipoDataUnit() != kTabMovimenti || !tbvVista->currentIndex().isValid())
        return false;
    return !linkDellaRiga(currentRow()).isEmpty();
}

bool TabDatiView::LinkOpenEnabled() const
{
    ZDTabDati *table = GetTabDati();
    if (!table || !tbvVista->currentIndex().isValid())
        return false;
    const quint32 tipo = table->GetTipoDataUnit();
    if (tipo != kTabMovimenti && tipo != kTabRiassuntoIva && tipo != kTabSchedaConto)
        return false;
    return !linkDellaRiga(currentRow()).isEmpty();
}

bool TabDatiView::linkVerificaCella(qint64 row)
{
    // The edit check of the link cell when the view shows it, else the
    // row's protection.
    const QVector<TipoColonna> &columns = m_model->getVistaAttuale().colonne;
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).nrCampoDati == kNcdLink)
            return tableCheckBeforeEdit(m_model->index(int(row), c));
    if (rigaProtetta(int(row))) {
        postMessage(AppMsg(AppMsg::ERR_RIGHEPROT), GetTabDati(), false);
        return false;
    }
    return true;
}

bool TabDatiView::linkSalva(qint64 row, const QString &link)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    TipoRiga riga;
    if (!doc || !table->RigaGet(row, riga))
        return false;
    riga.CampoDatiSet(kNcdLink, link);
    if (!doc->TabDatiSalvaRigaConUndoEConNotify(table, row, riga))
        return false;
    // The row now offers to open or remove its link (or no longer does):
    // the window's entries follow at once, also when the file dialog took
    // the focus from the table and the row stays current.
    emit currentChanged();
    return true;
}

QString TabDatiView::ChiediFileLink(const QString &start, const QString &filter)
{
    return InizioSceltaFile::ApriFile(this, start, filter);
}

void TabDatiView::LinkAdd()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!doc || !LinkAddEnabled() || table->GetTipoDataUnit() != kTabMovimenti)
        return;
    const qint64 row = currentRow();
    if (!linkVerificaCella(row))
        return;
    const QString section = QLatin1String(kSezione);
    const QString key = QLatin1String(kChiaveCartella);
    QString start = linkDellaRiga(row);
    if (start.isEmpty())
        doc->SysKey_GetValue(start, section, key, QString());
    start = doc->PathCartella_Aggiungi(start);
    const QString filter
        = AppCommonFileTypes(AppCommonFileTypes::SecureExtention).FileFilterString(AppCommonFileTypes::NoFilterFlags);
    const QString chosen = ChiediFileLink(start, filter);
    if (chosen.isEmpty())
        return;
    doc->SysKey_SetValue(QFileInfo(chosen).absolutePath(), section, key, QString());
    linkSalva(row, doc->PathCartella_Rimuovi(chosen));
}

void TabDatiView::LinkRemove()
{
    ZDTabDati *table = GetTabDati();
    if (!table || !LinkRemoveEnabled() || table->GetTipoDataUnit() != kTabMovimenti)
        return;
    const qint64 row = currentRow();
    if (!linkVerificaCella(row))
        return;
    linkSalva(row, QString());
}

void TabDatiView::LinkOpen()
{
    if (LinkOpenEnabled())
        LinkOpen(linkDellaRiga(currentRow()));
}

void TabDatiView::LinkOpen(const QString &filePath)
{
    const QString link = filePath.trimmed();
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (link.isEmpty() || !table)
        return;
    // Web addresses only with these two schemes, written as they are here:
    // anything else is a file and passes the extension check.
    if (link.startsWith(QLatin1String("http://")) || link.startsWith(QLatin1String("https://"))) {
        DesktopTool::OpenUrl(QUrl(link, QUrl::StrictMode), this);
        return;
    }
    const QString path = doc ? doc->PathCartella_Aggiungi(link) : link;
    MsgMgr *msg = ToolMgr::GetMsgMgr();
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    if (!settings || !settings->IsSecureFileExt(QFileInfo(path).suffix())) {
        if (msg)
            msg->Aggiungi(AppMsg(AppMsg::CANNOTOPENLINK_UNSECUREEXT), path, doc);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        if (msg)
            msg->Aggiungi(SystemMsg(SystemMsg::ERR_FILENONTROVATO), path, doc);
        return;
    }
    DesktopTool::OpenUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()), this);
}
