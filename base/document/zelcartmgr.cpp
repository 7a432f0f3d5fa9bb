#include "base/document/zelcartmgr.h"

#include "base/document/iimportaestratto.h"

#include "base/messages/apptext.h"
#include "base/common/domandautente.h"
#include "base/common/listacontcampo.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/inuovacartella.h"
#include "base/settings/cartelleprogramma.h"
#include "base/settings/impostazionibase.h"
#include "base/messages/msgmgr.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/storagetype.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/document/zelscript.h"
#include "qtrelated/tipolockfile.h"
#include "system/cprogrversion.h"
#include "system/documentsavefile.h"
#include "system/systemtext.h"
#include "system/tipofile.h"
#include "system/tipofileparsec.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

ZelCartMgr *ToolMgr::cartMgr = nullptr;

bool ZelCartMgr::s_reading = false;
bool ZelCartMgr::s_salvaAutomatico = false;
INuovaCartella *ZelCartMgr::s_dialoghi = nullptr;

void ZelCartMgr::SetDialoghiNuovaCartella(INuovaCartella *dialogs)
{
    s_dialoghi = dialogs;
}

ZelCartMgr::ZelCartMgr()
{
    m_timer.setInterval(60000);
    connect(&m_timer, &QTimer::timeout, this, &ZelCartMgr::SalvaAutomatico);
    m_timer.start();
}

ZelCartMgr::~ZelCartMgr()
{
    DeleteAllZelCartella(true);
    m_timer.stop();
}

// ---------------------------------------------------------------------------
// Creation

ZelCartella *ZelCartMgr::CreaZelCartella_SenzaTabelle(const OpzioniCreaCartella &options)
{
    auto *document = new ZelCartella(options);
    ZelAction *action = GruppiApplicazioni::CreaZelAction(document, options);
    if (!action) {
        delete document;
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->AggiungiErrore(AppMsg(AppMsg::ERR_APPNONSUPPORTATA), static_cast<ZelCartella *>(nullptr));
        return nullptr;
    }
    document->SetZelAction(action);
    document->ReferenceAdd();
    return document;
}

ZelCartella *ZelCartMgr::CreaZelCartella_ConTabelle(const OpzioniCreaCartella &options, bool dialog)
{
    OpzioniCreaCartella chosen = options;
    if (dialog && s_dialoghi) {
        if (!s_dialoghi->ImpostazioniNuovaCartella(chosen, false))
            return nullptr;
        chosen.SetValoriInImpostazioniBase();
    }
    ZelCartella *document = CreaZelCartella_SenzaTabelle(chosen);
    if (!document)
        return nullptr;
    document->CreateAllDataUnits();
    document->SetModified(false);
    // What the type stored while it made its tables (preset compositions)
    // is what the new book is made of, not a step to take back.
    document->GetStoriaUndo()->VuotaUndo();
    AddZelCartella(document);
    return document;
}

ZelCartella *ZelCartMgr::CreaNuovaZelCartella()
{
    if (!s_dialoghi)
        return nullptr;
    ListaContCampo catalogue;
    GruppiApplicazioni::GetEsempi_LeggiDaFileDir(catalogue, CartelleProgramma::GetStandardDirectory(1));
    CartellaAppDes type;
    QString example;
    QLocale locale;
    if (!s_dialoghi->ScegliNuovaCartella(catalogue, type, example, locale))
        return nullptr;
    ZelCartella *document = nullptr;
    if (!example.isEmpty()) {
        document = LeggiDaFile(TipoFile::GetNomeFileCompleto(example), QString(), false);
    } else {
        OpzioniCreaCartella options(type);
        options.locale = locale;
        if (!s_dialoghi->ImpostazioniNuovaCartella(options, false))
            return nullptr;
        options.SetValoriInImpostazioniBase();
        document = CreaZelCartella_ConTabelle(options, false);
        if (!document && ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->AggiungiErrore(AppMsg(AppMsg::ERR_APPNONDISPONIBILE), static_cast<ZelCartella *>(nullptr));
        }
    }
    if (!document)
        return nullptr;
    document->SetNuovoNome();
    if (ToolMgr::impostazioniBase)
        document->PathCartella_SetDefault(ToolMgr::impostazioniBase->openFileLastDirectory);
    document->ChangeNotifyAfterCommand(true);
    return document;
}

ZelCartella *ZelCartMgr::CreaZelCartella(const OpzioniCreaCartella &options)
{
    ZelCartella *document = CreaZelCartella_SenzaTabelle(options);
    if (document)
        AddZelCartella(document);
    return document;
}

// ---------------------------------------------------------------------------
// Lookup and references

QString ZelCartMgr::ChiaveNomeFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return QString();
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    return QDir::cleanPath(info.absoluteFilePath());
}

ZelCartella *ZelCartMgr::TrovaCartellaDaNomeFile(const QString &fileName, bool partial)
{
    if (fileName.isEmpty())
        return nullptr;
    // The document of that file under any of its names (a hard link too).
    for (ZelCartella *document : qAsConst(m_documents)) {
        if (DocumentSaveFile::SameFile(document->GetNomeFile(), fileName)) {
            document->ReferenceAdd();
            return document;
        }
    }
    if (!partial)
        return nullptr;
    // A name that only appears inside a path serves when it designates one
    // document and no other: a guess between two would act on the wrong one.
    ZelCartella *found = nullptr;
    for (ZelCartella *document : qAsConst(m_documents)) {
        if (document->GetNomeFile().contains(fileName, Qt::CaseInsensitive)) {
            if (found)
                return nullptr;
            found = document;
        }
    }
    if (found)
        found->ReferenceAdd();
    return found;
}

ZelCartella *ZelCartMgr::TrovaCartellaDaID(int id) const
{
    for (ZelCartella *document : m_documents)
        if (document->GetIdCartella() == id)
            return document;
    return nullptr;
}

bool ZelCartMgr::RilasciaZelCartella(ZelCartella *document, bool listaRecenti)
{
    if (!document)
        return false;
    document->ReferenceRemove();
    if (document->ReferenceCount() <= 0) {
        if (!isCartellaValid(document))
            delete document; // never listed: the last holder owns it
        else
            DeleteZelCartella(document, listaRecenti);
    }
    return true;
}

bool ZelCartMgr::AddZelCartella(ZelCartella *document)
{
    if (!document || m_documents.contains(document))
        return false;
    m_documents.append(document);
    return true;
}

bool ZelCartMgr::DeleteZelCartella(ZelCartella *document, bool listaRecenti)
{
    // Events are processed while a script evaluates, a request to close
    // among them: the document stays until its script has ended.
    if (!document || ZelScript::IsScriptInEsecuzione(document) || !m_documents.removeOne(document))
        return false;
    if (listaRecenti && ToolMgr::impostazioniBase && document->GetIdCartella() != kIdSystemInfo
        && !document->GetNomeFile().isEmpty())
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Add(0, document->GetNomeFile());
    delete document;
    return true;
}

bool ZelCartMgr::DeleteAllZelCartella(bool listaRecenti)
{
    const QList<ZelCartella *> documents = m_documents;
    for (ZelCartella *document : documents)
        DeleteZelCartella(document, listaRecenti);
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

bool ZelCartMgr::IsModified() const
{
    for (const ZelCartella *document : m_documents)
        if (document->IsModified())
            return true;
    return false;
}

ZelCartella *ZelCartMgr::GetZelCartellaInSequenza(unsigned n) const
{
    if (n >= unsigned(m_documents.size()))
        return nullptr;
    return m_documents.at(m_documents.size() - 1 - int(n));
}

void ZelCartMgr::rimuoviDaRecenti(const QString &path) const
{
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Remove(0, path);
}

// ---------------------------------------------------------------------------
// Automatic save and settings

bool ZelCartMgr::SalvaAutomatico()
{
    if (s_salvaAutomatico)
        return false;
    s_salvaAutomatico = true;
    struct Guard
    {
        ~Guard() { s_salvaAutomatico = false; }
    } guard;
    const ImpostazioniBase *settings = ToolMgr::impostazioniBase;
    if (!settings || !settings->saveAutomatically)
        return false;
    // A long task owns the documents it works on: a copy written half-way
    // would hold neither the old nor the new state.
    if (ToolMgr::waitTool && ToolMgr::waitTool->Running())
        return false;
    const int now = ToolMgr::GetMinutesFromStart();
    const int interval = settings->saveInterval > 0 ? settings->saveInterval : 10;
    const QList<ZelCartella *> documents = m_documents;
    for (ZelCartella *document : documents) {
        if (!isCartellaValid(document))
            continue;
        const int base = document->GetMinuteLastSaved() > 0 ? document->GetMinuteLastSaved()
                                                            : document->GetMinuteLastChange();
        if (now >= base + interval && document->IsModified()
            && document->GetMinuteLastChange() > document->GetMinuteLastSaved())
            document->SalvaInFileTemp();
    }
    return false;
}

void ZelCartMgr::UpdateImpostazioniBaseChange()
{
    if (!ToolMgr::impostazioniBase)
        return;
    for (ZelCartella *document : qAsConst(m_documents))
        document->GetStoriaUndo()->SetNrMaxUndo(ToolMgr::impostazioniBase->maxUndo);
}

// ---------------------------------------------------------------------------
// Opening

ZelCartella *ZelCartMgr::LeggiDaFile(const QString &fileName, const QString &password, bool readOnlyNotice)
{
    return LeggiDaFile(fileName, password, readOnlyNotice, true, false, true, true);
}

ZelCartella *ZelCartMgr::LeggiDaFile(const QString &fileName, const QString &password, bool readOnlyNotice,
                                     bool messages, bool systemFiles, bool recentList, bool passwordCheck,
                                     bool readOnlyWithoutLock, const OpzioniLettura *lettura)
{
    m_passwordErrata = false;
    if (fileName.isEmpty())
        return nullptr;
    const QString fullPath = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    if (ZelCartella *open = TrovaCartellaDaNomeFile(fullPath, false))
        return open;
    // An open that starts from the events processed during another one
    // (progress, dialogs) is refused.
    if (s_reading)
        return nullptr;
    s_reading = true;
    struct Guard
    {
        ~Guard() { s_reading = false; }
    } guard;
    // A save of this program that was killed left its temporary file beside
    // the document: removed now, so that it does not take the disk's room.
    DocumentSaveFile::RemoveStale(QFileInfo(fullPath).absolutePath());
    return leggiDaFile(fullPath, password, readOnlyNotice, messages, systemFiles, recentList, passwordCheck,
                       readOnlyWithoutLock, lettura);
}

ZelCartella *ZelCartMgr::apriEstratto(const QString &fullPath)
{
    if (!IImportaEstratto::Installato())
        return nullptr;
    OpzioniCreaCartella options;
    options.appDes = CartellaAppDes(130, 100, 100);
    ZelCartella *document = CreaZelCartella_ConTabelle(options, false);
    if (!document)
        return nullptr;
    if (!IImportaEstratto::Leggi(document, fullPath)) {
        // Nothing of a refused statement stays: the new document goes.
        RilasciaZelCartella(document, false);
        return nullptr;
    }
    // The books have no file name. No save replaces the statement (a file
    // that is no document); it is remembered so that no output of theirs,
    // which may replace a text, replaces it either.
    document->SetFileEstratto(fullPath);
    return document;
}

ZelCartella *ZelCartMgr::leggiDaFile(const QString &fullPath, const QString &password, bool readOnlyNotice,
                                     bool messages, bool systemFiles, bool recentList, bool passwordCheck,
                                     bool readOnlyWithoutLock, const OpzioniLettura *lettura)
{
    auto post = [&](const TextDef &text) {
        if (messages && ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(text, fullPath, static_cast<ZelCartella *>(nullptr));
    };
    WaitToolStep progress(AppMsg(AppMsg::LETTURAFILE).addArg(fullPath).translate(), 1);
    // The reading ends done only with a document to hand back.
    const auto letto = [&progress](ZelCartella *document) {
        if (document)
            progress.Riuscito();
        return document;
    };

    TipoFileParsec file(fullPath);
    if (!file.Open(TipoFile::ModeRead, TipoFile::AccessBinary)) {
        if (messages) {
            // A pipe, a device or a folder is there, but is no document.
            if (file.GetError() == TipoFile::ErrNotRegular)
                post(AppMsg(AppMsg::ERR_FILENONVALIDO));
            else
                post(SystemMsg(SystemMsg::ERR_FILENONTROVATO));
            rimuoviDaRecenti(fullPath);
        }
        return nullptr;
    }
    StruFileHeader header;
    if (!StorageType::ReadStuctFileHeader(file, header)) {
        // A headerless file of the second generation opens converted, as a
        // new document bound to the file's path; a bank statement opens as
        // a new income-expense document.
        file.Close();
        if (ZelCartella *converted = StorageType::DatiReadVersion200_Start(fullPath)) {
            if (passwordCheck && !converted->TestaPassword(password)) {
                RilasciaZelCartella(converted, false);
                m_passwordErrata = true;
                return nullptr;
            }
            AddZelCartella(converted);
            return letto(converted);
        }
        if (ZelCartella *statement = apriEstratto(fullPath))
            return letto(statement);
        post(AppMsg(AppMsg::ERR_FILENONVALIDO));
        return nullptr;
    }
    const CartellaAppDes type = header.GetCartellaAppDes();
    if (!systemFiles && type == CartellaAppDes(600, 100, 100)) {
        post(AppMsg(AppMsg::ERR_LANGFILECANTOPEN));
        return nullptr;
    }
    OpzioniCreaCartella options;
    options.appDes = type;
    std::unique_ptr<ZelCartella> document(CreaZelCartella_SenzaTabelle(options));
    if (!document)
        return nullptr;
    StorageType reader(file, document.get(), lettura ? *lettura : OpzioniLettura());
    const bool read = reader.StartRead();
    // An old document may have been rebuilt as a new one while it was read.
    if (reader.GetZelCartella() != document.get())
        document.reset(reader.GetZelCartella());
    if (!read) {
        post(AppMsg(AppMsg::ERR_FILENONVALIDO));
        return nullptr;
    }
    if (messages) {
        // A file written by a program with a newer file format may hold what
        // this one cannot keep: the user is asked whether to go on, Cancel
        // being the default. Without anybody to ask (batch commands) the
        // file is therefore not opened, so nothing of it can be lost.
        bool refused = false;
        const CProgrVersionNum highest(document->GetVersioneMaxFile());
        if (!document->GetVersioneMaxFile().isEmpty() && highest > CProgrVersion::GetVersionFileChanged()
            && highest > CProgrVersion::GetCurrentVersion())
            refused = !DomandaUtente::Continue(AppMsg(AppMsg::VERSIONEFILECHANGED_AGGIORNA), false);
        if (document->GetZelAction() && !document->GetZelAction()->VerifyCompatibility(true))
            return nullptr;
        if (refused) {
            WaitTool::AnnullaInCorso();
            return nullptr;
        }
    }
    if (!(type == CartellaAppDes(600, 100, 100)) && !(type == CartellaAppDes(100, 200, 100))
        && !document->LangCurrent()) {
        post(AppMsg(AppMsg::ERR_LANGFILECANTOPEN));
        return nullptr;
    }
    file.Close();
    document->SetNomeFile(fullPath);
    if (passwordCheck && !document->TestaPassword(password)) {
        m_passwordErrata = true;
        return nullptr;
    }

    // Another process holding the file (or a file we may not lock) gives a
    // document that can be read but not saved over that file.
    if (readOnlyWithoutLock) {
        document->SetReadOnly();
    } else if (TipoFile::IsProtected(fullPath) || !TipoLockFile::Lock(document->GetFile())) {
        document->SetReadOnly();
        if (readOnlyNotice && messages)
            post(AppMsg(AppMsg::ERR_FILEREADONLY));
    }
    if (!document->IsConvertita())
        document->SetModified(false);
    ZelCartella *result = document.release();
    AddZelCartella(result);
    if (recentList)
        rimuoviDaRecenti(fullPath);
    return letto(result);
}
