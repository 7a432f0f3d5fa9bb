/*
 * Creates, lists and deletes the open documents, keeping them in the order they were added. A
 * pointer is checked by looking for it in the lists, so a stale one can be tested without being
 * followed.
 */
#include "base/zelcartmgr.h"

#include "base/apptext.h"
#include "base/gruppiapplicazioni.h"
#include "base/impostazionibase.h"
#include "base/msgmgr.h"
#include "base/toolmgr.h"
#include "base/zelcartella.h"
#include "base/zelscript.h"

ZelCartMgr::ZelCartMgr() = default;

ZelCartMgr::~ZelCartMgr()
{
    qDeleteAll(m_documents);
}

ZelCartella *ZelCartMgr::CreaZelCartella(const OpzioniCreaCartella &options)
{
    auto *document = new ZelCartella(options);
    ZelAction *action = GruppiApplicazioni::CreaZelAction(document, options);
    // The document is not listed yet at this point, so deleting it directly leaves no entry
    // behind.
    if (!action) {
        delete document;
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->AggiungiErrore(AppMsg(AppMsg::ERR_APPNONSUPPORTATA), static_cast<ZelCartella *>(nullptr));
        return nullptr;
    }
    document->SetZelAction(action);
    AddZelCartella(document);
    return document;
}

bool ZelCartMgr::AddZelCartella(ZelCartella *document)
{
    if (!document || m_documents.contains(document))
        return false;
    m_documents.append(document);
    return true;
}

// The tests run in this order so that a refusal because of a running script leaves the document
// listed.
bool ZelCartMgr::DeleteZelCartella(ZelCartella *document, bool listaRecenti)
{
    // Events are processed while a script evaluates, a request to close
    // among them: the document stays until its script has ended.
    if (!document || ZelScript::IsScriptInEsecuzione(document) || !m_documents.removeOne(document))
        return false;
    // The file name has to be read before the document is deleted; a document without one is not
    // added to the recent files.
    if (listaRecenti && ToolMgr::impostazioniBase && !document->GetNomeFile().isEmpty())
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Add(0, document->GetNomeFile());
    delete document;
    return true;
}

bool ZelCartMgr::isCartellaValid(const ZelCartella *document) const
{
    return document && m_documents.contains(const_cast<ZelCartella *>(document));
}

bool ZelCartMgr::isDataUnitValid(const ZelDataUnit *unit) const
{
    if (!unit)
        return false;
    for (const ZelCartella *document : m_documents)
        if (document->isZelDataUnitValid(unit))
            return true;
    return false;
}

ZelCartella *ZelCartMgr::GetZelCartellaInSequenza(unsigned n) const
{
    if (n >= unsigned(m_documents.size()))
        return nullptr;
    // With three documents, n = 0 gives index 2, the newest, and n = 2 gives index 0; the test
    // above keeps the index from going negative.
    return m_documents.at(m_documents.size() - 1 - int(n));
}
