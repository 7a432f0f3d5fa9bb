// The base data of an accounting document as a whole: taking over new base
// data, re-heading the currency columns, copying from another accounting,
// clearing data for a new period, moving on to a new year, and the key
// indexes of the code tables; and the opening of the previous year's file.
#include "zelapp/accounting/contbase.h"

#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "system/cdate.h"
#include "system/documentsavefile.h"
#include "system/xmlserialiser.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/accounting/riassuntoiva_parametri.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QHash>


namespace {

// A stored composition taken as it stands, whatever record it belongs to,
// with its period selection ("periodo") put back to the defaults when it
// is written: the accounting report's record lives in a module above.
class ComposizioneConPeriodo : public ParametriDlgXML
{
public:
    void FromXml(const QDomNode &node) override { m_elemento = node.cloneNode(true); }
    QDomNode ToXml() const override
    {
        QDomNode copy = m_elemento.cloneNode(true);
        const QDomElement old = copy.firstChildElement(QStringLiteral("periodo"));
        if (old.isNull())
            return copy;
        DatiSelezionaPeriodo period;
        period.InitValues();
        // In the place of the old one, so that the stored text keeps its order.
        QDomDocument doc = copy.ownerDocument();
        QDomElement fresh = doc.createElement(QStringLiteral("periodo"));
        XmlSerialiser::AppendCopy(fresh, period.ToXml());
        copy.replaceChild(fresh, old);
        return copy;
    }

private:
    QDomNode m_elemento;
};

} // namespace

namespace {

// The headings of the currency columns when no currency code is set. They
// are the double-entry type's entries (same context and source, so the
// same translation); this folder does not name that type.
class TestoDivisa : public TextDef
{
public:
    explicit TestoDivisa(bool second)
        : TextDef("DoppiaText", -1)
    {
        if (second)
            set("Currency 2", nullptr, "PRO_TXT_DIVISA2");
        else
            set("Basic Currency", nullptr, "PRO_TXT_DIVISABASE");
    }
};

void intesta(ZDTabDati *table, std::initializer_list<qint32> columns, const QString &text)
{
    if (!table)
        return;
    for (qint32 ncd : columns)
        table->VisteList().SetColonnaIntestazione2(ncd, text);
}

// The system-key pairs that the base data of the properties dialog covers.
const char *const kChiaviDatiBase[][2] = {{"CONTADATIBASE", "CONTI"},   {"CONTADATIBASE", "DIVISA"},
                                          {"CONTADATIBASE", "PERIODOCONTA"}, {"CONTADATIBASE", "VARIA"},
                                          {"CONTADATIBASE", "ADDRESS"}, {"CARTELLA", "DATIBASECARTELLA"}};

// Whether two VAT roundings round alike. The properties dialog writes the
// rounding back in its stored form, so an empty one (no rounding) comes back
// as zero and "0.05" may come back as "0.050": the same rounding, which must
// not ask for a recheck of the whole accounting.
bool stessoArrotondamentoIva(const CStringW &a, const CStringW &b)
{
    return a == b || a.ConvToDecimal() == b.ConvToDecimal();
}

QString sostituisciPrimo(QString text, const QString &from, const QString &to)
{
    const int at = text.indexOf(from);
    if (at >= 0)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

void ContBase::SetDatiBase(const DatiBaseCartella &datiBase, const DatiBaseConta &datiConta, ContenitoreUndo *undo)
{
    ZelCartella *doc = m_cartella;
    if (!doc)
        return;
    doc->SysKey_SetSysKeyConValoriVariabili();
    if (undo && doc->HasSysKeyTable()) {
        OperazioneUndo *op = undo->AddUndo(UNDO_OTHER, doc);
        op->sysKeySalvate.reset(new RigaList);
        const RigaList &rows = *doc->GetSysKeyTable()->GetRigaList();
        for (const auto &pair : kChiaviDatiBase)
            op->sysKeySalvate->SysKey_CopyFromOther(rows, QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
    }
    const DatiBaseConta &o = m_datiBaseConta;
    const DatiBaseConta &n = datiConta;
    const bool recalculate = o.CC1_RegIva_usaImporto != n.CC1_RegIva_usaImporto
                             || o.CC2_RegIva_usaImporto != n.CC2_RegIva_usaImporto
                             || o.CC3_RegIva_usaImporto != n.CC3_RegIva_usaImporto
                             || o.segnoCCisSegnoImporto != n.segnoCCisSegnoImporto
                             || !stessoArrotondamentoIva(o.RoundingIva, n.RoundingIva) || o.ContoIva != n.ContoIva;
    const bool currencies = o.DivisaBase != n.DivisaBase || o.Divisa2 != n.Divisa2;
    const bool previousYear = o.RiprendiDesMovAnnoPrec != n.RiprendiDesMovAnnoPrec
                              || o.NomeFileAnnoPrecedente != n.NomeFileAnnoPrecedente;

    DatiBaseConta next = datiConta;
    // The type decides these, and only the lock operations change the lock
    // (a dialog must not lift a lock past its password).
    next.ConIva = o.ConIva;
    next.MultiDivisa = o.MultiDivisa;
    next.TipoContabilita = o.TipoContabilita;
    next.ContaSemplice = o.ContaSemplice;
    next.BloccoRegistrazioni_ActualDate = o.BloccoRegistrazioni_ActualDate;
    next.BloccoRegistrazioni_Pw = o.BloccoRegistrazioni_Pw;
    if (recalculate)
        next.DeveRicalcolareTutto = true;
    m_datiBaseConta = next;

    doc->SetDatiBase(datiBase, nullptr);
    if (currencies)
        DlgBaseModify_AggiornaIntestazioniColDivisaBase(undo);
    if (previousYear)
        m_movAnnoPrecedente.clear();
    doc->ChangeNotifyAfterCommand(true);
    doc->SetModified(true);
}

void ContBase::DlgBaseModify_AggiornaIntestazioniColDivisaBase(ContenitoreUndo *undo)
{
    if (undo) {
        for (ZDTabDati *table : {m_tabConti, m_tabCategorie, m_tabMov, m_tabTotali, m_tabSchedaConto, m_tabRiassuntoIva}) {
            if (!table)
                continue;
            OperazioneUndo *op = undo->AddUndo(UNDO_OTHER, table);
            op->visteSalvate.reset(new TipoVisteList(table->GetVisteList()));
        }
    }
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const DatiBaseConta &d = m_datiBaseConta;
    const QString base = d.DivisaBase.isEmpty() ? TestoDivisa(false).translate(lang) : d.DivisaBase;
    const QString second = d.Divisa2.isEmpty() ? TestoDivisa(true).translate(lang) : d.Divisa2 + QLatin1Char('*');
    if (d.TipoContabilita == 1)
        DlgBaseModify_AggiornaIntestazioniColDivisaBase_Doppia(base, second);
    else if (d.TipoContabilita == 2)
        DlgBaseModify_AggiornaIntestazioniColDivisaBase_Cassa(base, second);
    if (d.ConIva)
        DlgBaseModify_AggiornaIntestazioniColDivisaBase_Iva(base, second);
    for (ZDTabDati *table : {m_tabSchedaConto, m_tabMov, m_tabConti, m_tabCategorie, m_tabTotali})
        if (table)
            table->NotifyViewResetTable();
}

void ContBase::DlgBaseModify_AggiornaIntestazioniColDivisaBase_Doppia(QString base, QString second)
{
    const bool multi = m_datiBaseConta.MultiDivisa;
    intesta(m_tabConti, {1024, 1026, 1027, 1025, 1035, 1036, 1037, 1038}, base);
    if (multi) {
        intesta(m_tabConti, {1055, 1056, 1057, 1058, 1059}, second);
        intesta(m_tabConti, {1053, 1054}, base);
    }
    intesta(m_tabMov, {1352}, m_datiBaseConta.DivisaBase);
    intesta(m_tabTotali, {1025, 1024}, base);
    intesta(m_tabSchedaConto, {1352, 1360, 1361, 1362}, base);
    if (multi)
        intesta(m_tabSchedaConto, {1378, 1379, 1380}, second);
}

void ContBase::DlgBaseModify_AggiornaIntestazioniColDivisaBase_Cassa(QString base, QString second)
{
    const bool multi = m_datiBaseConta.MultiDivisa;
    intesta(m_tabConti, {1026, 1027, 1025, 1035, 1036}, base);
    intesta(m_tabCategorie, {1026, 1027, 1025, 1035, 1036}, base);
    if (multi)
        intesta(m_tabConti, {1055, 1056, 1057, 1058}, second);
    intesta(m_tabCategorie, {1055}, second);
    if (multi)
        intesta(m_tabCategorie, {1056, 1057, 1058}, second);
    intesta(m_tabMov, {1351, 1352, 1353}, m_datiBaseConta.DivisaBase);
    // The second-currency amount of the transactions is in income-expense
    // accounting too, not only in the cash book.
    if (multi)
        intesta(m_tabMov, {1360, 1361}, second);
    intesta(m_tabSchedaConto, {1351, 1352, 1353}, base);
    if (multi)
        intesta(m_tabSchedaConto, {1360, 1361}, second);
}

void ContBase::DlgBaseModify_AggiornaIntestazioniColDivisaBase_Iva(QString base, QString second)
{
    intesta(m_tabMov, {1100, 1115, 1117}, base);
    intesta(m_tabSchedaConto, {1100, 1115, 1117}, base);
    intesta(m_tabRiassuntoIva, {1100, 1115, 1117, 1132, 1133, 1134}, base);
    if (m_datiBaseConta.MultiDivisa)
        intesta(m_tabRiassuntoIva, {1137, 1138, 1139, 1140}, second);
}

void ContBase::CopiaDatiBase(ZelCartella *source, int withoutReport)
{
    auto *other = source ? dynamic_cast<ContBase *>(source->GetZelAction()) : nullptr;
    if (!other || other == this)
        return;
    if (withoutReport == 0) {
        m_ccVariabili = other->m_ccVariabili;
        m_ccMargini = other->m_ccMargini;
        m_ccTesti = other->m_ccTesti;
    }
    const DatiBaseConta s = other->m_datiBaseConta;
    DatiBaseConta &d = m_datiBaseConta;
    d.RicalcoloManuale = s.RicalcoloManuale;
    d.DataInizio = s.DataInizio;
    d.DataFine = s.DataFine;
    d.ContoIva = s.ContoIva;
    d.RoundingIva = s.RoundingIva;
    d.CC1_RegIva_usaImporto = s.CC1_RegIva_usaImporto;
    d.CC2_RegIva_usaImporto = s.CC2_RegIva_usaImporto;
    d.CC3_RegIva_usaImporto = s.CC3_RegIva_usaImporto;
    d.DataRegistrazioneObbligatoria = s.DataRegistrazioneObbligatoria;
    d.usaSegnoMenoComeSeparatoreSegmenti = s.usaSegnoMenoComeSeparatoreSegmenti;
    if (!IsDoppia())
        d.segnoCCisSegnoImporto = s.segnoCCisSegnoImporto;
    if (d.TipoContabilita == s.TipoContabilita) {
        d.NomeFileAnnoPrecedente = s.NomeFileAnnoPrecedente;
        d.RiprendiDesMovAnnoPrec = s.RiprendiDesMovAnnoPrec;
    }
    d.DivisaBase = s.DivisaBase;
    if (d.MultiDivisa && s.MultiDivisa) {
        d.Divisa2 = s.Divisa2;
        d.Divisa2_Molt = s.Divisa2_Molt;
        d.Divisa2_Cambio = s.Divisa2_Cambio;
        d.CambioValidoDivisaBase = s.CambioValidoDivisaBase;
        if (IsDoppia()) {
            d.ContoUtiliDiCambio = s.ContoUtiliDiCambio;
            d.ContoPerditeDiCambio = s.ContoPerditeDiCambio;
        }
    }
    d.Giornale = s.Giornale;
    d.SchedaContoTutte = s.SchedaContoTutte;
    d.csAddressCompany = s.csAddressCompany;
    d.csAddressName = s.csAddressName;
    d.csAddressStreet1 = s.csAddressStreet1;
    d.csAddressStreet2 = s.csAddressStreet2;
    d.csAddressZip = s.csAddressZip;
    d.csAddressCity = s.csAddressCity;
    d.csAddressRegion = s.csAddressRegion;
    d.csAddressCountry = s.csAddressCountry;
    d.csAddressWeb = s.csAddressWeb;
    d.csAddressEmail = s.csAddressEmail;
    d.csAddressPhone = s.csAddressPhone;
    d.csAddressFax = s.csAddressFax;
    d.csAddressFiscalNumber = s.csAddressFiscalNumber;
    d.csAddressVatNumber = s.csAddressVatNumber;

    if (!m_cartella)
        return;
    ClasseListaPreferiti::CopiaListaPreferiti(source, m_cartella);
    if (d.TipoContabilita == s.TipoContabilita || !m_cartella->GetSysKeyTable())
        return;
    // Compositions made for another kind of accounting may name columns
    // and settings this kind lacks: their default entries go, and a list
    // left empty is removed.
    const QString section = QLatin1String(ClasseListaPreferiti::SEZIONE_SYSKEY);
    QStringList ids;
    const RigaList *keys = m_cartella->GetSysKeyTable()->GetRigaList();
    for (qint64 i = 0; i < keys->count(); ++i) {
        const TipoRiga &row = keys->at(i);
        const QString id = row.CampoDatiGet(32011);
        if (row.CampoDatiGet(32010) == section && !id.isEmpty() && !ids.contains(id))
            ids.append(id);
    }
    for (const QString &id : ids) {
        IPreferiti list(m_cartella, id, QString());
        list.SetLastPageIndex(0);
        const QString defaultId = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);
        if (list.EsistePreferito(defaultId))
            list.EliminaPreferito(defaultId);
        if (list.Lista().NumeroDiPreferiti() == 0)
            m_cartella->GetSysKeyTable()->GetRigaList()->SysKey_DeleteAllKey(section, id);
        else
            list.Lista().SalvaInSyskey(m_cartella, id);
    }
}

bool ContBase::CancellaDati(bool openings, bool transactions, bool recurring)
{
    if (!openings && !transactions && !recurring)
        return true;
    if (transactions && m_tabMov) {
        m_tabMov->SetRighe(RigaList());
        m_tabMov->RigheInsert(0, TipoRiga(), true);
        Blocco_SbloccaConta_Rimuovi(false);
    }
    if (recurring && m_tabMov) {
        RigaList examples;
        examples.AddRiga(TipoRiga(), true);
        m_tabMov->SetRigheEsempi(examples);
    }
    if (openings && m_tabConti) {
        RigaList &rows = *m_tabConti->GetRigaList();
        for (qint32 ncd : {1024, 1051}) {
            rows.CampoDatiVuotaTutti(ncd);
            m_tabConti->NotifyViewColumnDataChanged(ncd);
        }
        m_tabConti->SetModified(true);
    }
    DatiBaseConta &d = m_datiBaseConta;
    d.NomeFileAnnoPrecedente.clear();
    d.RiprendiDesMovAnnoPrec = false;
    m_movAnnoPrecedente.clear();
    CancellaDati_InitPeriodo();
    if (m_cartella)
        m_cartella->SetModified(true);
    RicalcolaTutto();
    return true;
}

void ContBase::CancellaDati_InitPeriodo()
{
    m_datiBaseConta.SchedaContoTutte.periodo.InitValues();
    m_datiBaseConta.Giornale.InitValues();
    if (!m_cartella || !m_cartella->GetSysKeyTable())
        return;
    // The stored reports of the VAT summary and of the accounting report
    // start over with the whole new period.
    {
        const QString id = QStringLiteral("RiassuntoIva");
        ClasseListaPreferiti list;
        RiassuntoIva_Parametri record;
        record.InitValues();
        list.Inizializza_ConPredefinito(m_cartella, record, id);
        for (const QString &name : list.GetListaPreferitiContenuti()) {
            RiassuntoIva_Parametri stored;
            stored.InitValues();
            if (!list.ImpostaFavorito(name, stored))
                continue;
            stored.periodo.InitValues();
            list.SalvaFavorito(name, stored);
        }
        list.SalvaInSyskey(m_cartella, id);
    }
    {
        const QString id = QStringLiteral("AccountingReport");
        ClasseListaPreferiti list(m_cartella, id);
        for (const QString &name : list.GetListaPreferitiContenuti()) {
            ComposizioneConPeriodo stored;
            if (list.ImpostaFavorito(name, stored))
                list.SalvaFavorito(name, stored);
        }
        if (list.NumeroDiPreferiti() > 0)
            list.SalvaInSyskey(m_cartella, id);
    }
}

void ContBase::CambiaValoriPerNuovoAnno()
{
    DatiBaseConta &d = m_datiBaseConta;
    // Without a valid closing date there is no year to replace: "0" would
    // otherwise turn into "1" in every report variable.
    const QString closing = d.DataFine.toString();
    const bool validClosing = closing.size() == 8 && CDate::ToQDate(closing).isValid();
    const QString oldYear = validClosing ? closing.left(4) : QString();
    const QString newYear = validClosing ? QString::number(oldYear.toInt() + 1) : QString();
    if (!d.DataInizio.isEmpty())
        d.DataInizio = CDate::AggiungiAnni(d.DataInizio.toString(), 1);
    if (!d.DataFine.isEmpty())
        d.DataFine = CDate::AggiungiAnni(closing, 1);
    if (validClosing) {
        if (m_cartella) {
            DatiBaseCartella &base = m_cartella->DatiBase();
            base.intestazione1 = sostituisciPrimo(base.intestazione1, oldYear, newYear);
            base.intestazione2 = sostituisciPrimo(base.intestazione2, oldYear, newYear);
        }
        const int last = m_ccVariabili.QueryMaxNcdUsed();
        for (int i = 1; i <= last; ++i) {
            const QString value = m_ccVariabili.CampoDatiGet(i);
            const QString replaced = sostituisciPrimo(value, oldYear, newYear);
            if (replaced != value)
                m_ccVariabili.CampoDatiSet(i, replaced);
        }
    }
    if (m_tabBudget) {
        RigaList &rows = *m_tabBudget->GetRigaList();
        for (qint64 i = 0; i < rows.count(); ++i) {
            TipoRiga row = rows.at(i);
            bool changed = false;
            for (qint32 ncd : {1010, 1060}) {
                const QString date = row.CampoDatiGet(ncd);
                if (date.isEmpty())
                    continue;
                row.CampoDatiSet(ncd, CDate::AggiungiAnni(date, 1));
                changed = true;
            }
            if (changed)
                rows.RigaSet(i, row);
        }
    }
    m_movAnnoPrecedente.clear();
    CancellaDati_InitPeriodo();
}

void ContBase::RiordinaChiavi(bool force)
{
    for (ZDTabDati *table : {m_tabConti, m_tabCategorie, m_tabIvaCod})
        if (table)
            table->RiordinaChiavi(force);
}

// ---- The previous year's file ----

namespace {

// Passwords of previous-year files accepted during this run, by file key;
// a null entry for a file whose question was cancelled or answered wrongly,
// which is not asked again. Never written anywhere.
QHash<QString, QString> &contbaseAnnoPrecPassword()
{
    static QHash<QString, QString> known;
    return known;
}

// Only a regular file (through a link too) is read as a document: a folder,
// a FIFO or a device under the stored name is not opened.
bool contbaseAnnoPrecFileRegolare(const QString &path)
{
    const QFileInfo info(path);
    return info.isAbsolute() && info.exists() && info.isFile();
}

// Whether the protected document may be read: the password kept for its
// file in this run, else one question through the installed prompt.
bool contbaseAnnoPrecPasswordAccettata(ZelCartella *document, const QString &key, bool chiedi)
{
    QHash<QString, QString> &known = contbaseAnnoPrecPassword();
    const auto it = known.constFind(key);
    if (it != known.constEnd())
        return !it->isNull() && document->TestaPassword(*it);
    // Without the question nothing is remembered: the cell asks later.
    if (!chiedi)
        return false;
    IInputPassword *prompt = ZelCartella::GetInputPassword();
    const MsgMgr *msg = ToolMgr::msgMgr;
    if (!prompt || (msg && (msg->IsCmdMode() || msg->IsTestMode())))
        return false;
    QString answer;
    if (prompt->InputPassword(document->GetNomeFile(), answer) && !answer.isEmpty()
        && document->TestaPassword(answer)) {
        known.insert(key, answer);
        return true;
    }
    known.insert(key, QString());
    return false;
}

} // namespace

ZelCartella *ContBase::GetCartAnnoPrec(bool report)
{
    const QString name = m_datiBaseConta.NomeFileAnnoPrecedente;
    ZelCartMgr *manager = ToolMgr::cartMgr;
    ZelCartella *result = nullptr;
    if (m_cartella && manager && !name.trimmed().isEmpty()) {
        QString path = m_cartella->PathCartella_Aggiungi(name);
        if (!contbaseAnnoPrecFileRegolare(path))
            path = m_cartella->PathCartella_Cambia(name);
        const QString key = ZelCartMgr::ChiaveNomeFile(path);
        const bool self = DocumentSaveFile::SameFile(path, m_cartella->GetNomeFile());
        if (!self && contbaseAnnoPrecFileRegolare(path)) {
            {
                WaitToolStep progress(
                    ContaMsg(ContaMsg::FILEANNOPREC_LETTURA).addArg(QDir::toNativeSeparators(path)).translate(), 1);
                result = manager->LeggiDaFile(path, QString(), false, false, false, false, false, true);
                progress.Riuscito(result != nullptr);
            }
            if (result
                && (result == m_cartella || !m_cartella->IsSameType(result)
                    || (!result->GetDatiBase().password.isEmpty()
                        && !contbaseAnnoPrecPasswordAccettata(result, key, !m_annoPrecSenzaDomande)))) {
                manager->RilasciaZelCartella(result, false);
                result = nullptr;
            }
        }
    }
    if (!result && report && ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::FILEANNOPREC_NONTROV), name, m_cartella);
    return result;
}

ContBase *ContBase::GetContBaseAnnoPrec(bool report)
{
    ZelCartella *document = GetCartAnnoPrec(report);
    if (!document)
        return nullptr;
    if (auto *previous = dynamic_cast<ContBase *>(document->GetZelAction()))
        return previous;
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    if (report && ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::FILEANNOPREC_NONTROV), m_datiBaseConta.NomeFileAnnoPrecedente,
                                  m_cartella);
    return nullptr;
}

// The accounting object as the period selection reads it (IContaPeriodo).

const ZDTabDati *ContBase::Periodo_TabMov() const
{
    return GetTabMov();
}

CStringW ContBase::Periodo_DataInizio() const
{
    return GetDatiBaseConta().DataInizio;
}

CStringW ContBase::Periodo_DataFine() const
{
    return GetDatiBaseConta().DataFine;
}
