// The XBRL export of an accounting into a file: a member of the accounting
// object made here, beside the writer it calls.
#include "zelapp/accounting/contbase.h"

#include "base/app/ccmdexecute.h"
#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/document/writerefusal.h"
#include "system/checkedsavefile.h"
#include "system/documentsavefile.h"
#include "zelapp/xbrl/xbrldocument.h"
#include "zelapp/xbrl/xbrltext.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

void segnala(const TextDef &text, const QString &extra, ZelCartella *document)
{
    if (MsgMgr *messages = ToolMgr::msgMgr)
        messages->Aggiungi(text, extra, document);
}

} // namespace

bool XbrlDocument::Esporta(ContBase *conta, XbrlDocumentParam &param, const QString &file)
{
    ZelCartella *document = conta->GetZelCartella();
    if (!XbrlDocumentParam::PrefissoValido(param.schema_prefix)) {
        segnala(XbrlMsg(XbrlMsg::ERR_PREFISSO_NON_VALIDO), param.schema_prefix, document);
        return false;
    }
    if (!CCmdExecute::VerificaUscita(file, document, document))
        return false;
    if (DocumentSaveFile::SameFile(file, param.schema_path)) {
        segnala(XbrlMsg(XbrlMsg::ERR_SCHEMA_COME_USCITA), file, document);
        return false;
    }

    XbrlDocument writer(conta, param);
    QString text;
    QTextStream stream(&text);
    if (!writer.CreateInstance(stream))
        return false;
    stream.flush();
    // The linkbases are known once the taxonomy is read. A schema too large
    // to read has said so already; an instance without its facts is not
    // written in its place.
    if (const XbrlFragment *fragment = writer.GetFragment())
        for (const XbrlSchema &schema : fragment->GetSchemas()) {
            if (schema.TroppoGrande())
                return false;
            for (const LinkbaseDocument &d : schema.GetLinkbaseDocuments())
                for (const CalculationLink &l : d.links)
                    if (DocumentSaveFile::SameFile(file, l.path)) {
                        segnala(XbrlMsg(XbrlMsg::ERR_SCHEMA_COME_USCITA), file, document);
                        return false;
                    }
        }

    const QByteArray bytes = text.toUtf8();
    CheckedSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        out.cancelWriting();
        WriteRefusal::OfFailure(out).Post(file, document);
        return false;
    }
    return true;
}
