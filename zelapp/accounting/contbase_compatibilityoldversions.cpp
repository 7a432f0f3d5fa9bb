/*
 * Brings accountings saved by older program versions into the form the present code expects:
 * columns, views, stored values and saved settings. The conversions for versions 5, 6 and 7
 * compare the document's maximum version and the version of its last save with a bound per step,
 * or test whether a column is missing. Missing columns are copied from a temporary reference
 * document made with the same creation options and released when the conversion ends. Other
 * methods empty the period columns, check the exchange rate multipliers or change signs.
 */
#include "zelapp/accounting/contbase_compatibilityoldversions.h"

#include "base/data/datisalvati.h"
#include "base/data/rigalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/texts/cambimsg.h"
#include "zelapp/texts/contatext.h"

#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/storagetype.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cdecimal.h"
#include "system/cprogrversion.h"

#include <QSet>
#include <functional>

namespace {

// These numbers belong to the accounts and categories tables. In the transactions table 1030 and
// 1031 are the document type and invoice columns, so the list must not be used there.
const qint32 kCbcovColonnePeriodo[] = {1030, 1031, 1032, 1033, 1034};
const int kCbcovAttributiPeriodo[] = {101, 103, 104, 105};

} // namespace

// Returns the period columns 1030 to 1034 of both tables to an empty state: values, period
// attributes and headings. A table is marked as modified just when something to be saved differs,
// so a run on columns that are already empty leaves the file unmodified.
void ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(ContBase *conta)
{
    if (!conta)
        return;
    const DatiSelezionaPeriodo periodo;
    ZDTabDati *const tables[] = {conta->GetTabConti(), conta->GetTabCategorie()};
    for (ZDTabDati *table : tables) {
        if (!table)
            continue;
        // A statement empties the columns after every run: where they were
        // empty already, looking at it changed nothing to save.
        const RigaList rowsBefore = *table->GetRigaList();
        // Taken by value, like the rows and the views, and before the first change; a reference
        // would follow the table and compare equal.
        const ContCampo attributesBefore = table->GetAttributes();
        const TipoVisteList viewsBefore = table->GetVisteList();
        for (qint32 ncd : kCbcovColonnePeriodo)
            table->GetRigaList()->CampoDatiVuotaTutti(ncd);
        periodo.SetAttributePeriodTabDati(table);
        TabContiVistaPeriodo_SetIntestazioneColSegmento(table, QString());
        const TipoVisteList &views = table->GetVisteList();
        const bool same = StessiDatiSalvati(rowsBefore, *table->GetRigaList())
                          && StessiCampi(attributesBefore, table->GetAttributes())
                          && !views.DiffToXml(&viewsBefore).hasChildNodes()
                          && !views.GetDefinizioneColonne()
                                  .DiffToXml(&viewsBefore.GetDefinizioneColonne())
                                  .hasChildNodes();
        if (!same)
            table->SetModified(true, false);
    }
}

// Writes one text as second heading and as four parameters of the five period columns, that is 5
// headings and 20 parameters. It does not call SetModified itself;
// TabContiVistaPeriodo_VuotaColonne does so after its comparison.
void ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_SetIntestazioneColSegmento(ZDTabDati *table,
                                                                                      const QString &text)
{
    if (!table)
        return;
    TipoVisteList &viste = table->VisteList();
    for (qint32 ncd : kCbcovColonnePeriodo)
        viste.SetColonnaIntestazione2(ncd, text);
    for (qint32 ncd : kCbcovColonnePeriodo)
        for (int code : kCbcovAttributiPeriodo)
            viste.SetColonnaParametro(ncd, code, text);
}

// Deletes view 15 from the accounts and categories tables. A table without that view is passed
// over, so a second call changes nothing and does not mark the file as modified.
void ContBase_CompatibilityOldVersions::ConversioneVersione7_TabContiEliminaVistaPeriodo(ContBase *conta)
{
    if (!conta)
        return;
    const qint32 vistaPeriodo = 15;
    for (ZDTabDati *table : {conta->GetTabConti(), conta->GetTabCategorie()}) {
        if (!table || !table->VisteList().VistaExist(vistaPeriodo))
            continue;
        table->VisteList().ColonneListCancella(vistaPeriodo);
        table->SetModified(true, false);
    }
}

// ---------------------------------------------------------------------------
// Conversions of older versions

namespace {

const QString kPreferiti = QStringLiteral("PREFERITI");

struct Versioni
{
    CProgrVersionNum max;
    CProgrVersionNum last;
};

Versioni versioni(const ContBase *conta)
{
    const ZelCartella *doc = conta->GetZelCartella();
    return {CProgrVersionNum(doc->GetVersioneMax()), CProgrVersionNum(doc->GetVersioneUltimoSalvataggio())};
}

// Looks in the column definitions and not in a view, so a hidden column counts as present. A null
// table gives false, hence a test for a missing column has to check the table first.
bool haColonna(const ZDTabDati *table, qint32 ncd)
{
    return table && table->GetVisteList().GetDefinizioneColonne().NcdColExist(ncd);
}

RigaList *sysKeyRows(ContBase *conta)
{
    ZDTabDati *keys = conta->GetZelCartella()->GetSysKeyTable();
    return keys ? keys->GetRigaList() : nullptr;
}

// The reference document of one conversion: made when a step first needs
// it, released at the end of the conversion.
class Riferimento
{
public:
    // Creates nothing yet, so a file that lacks no column costs no second document. The object
    // stays local to one conversion: a copy would release the same document again.
    explicit Riferimento(ContBase *conta) : m_conta(conta) {}
    ~Riferimento()
    {
        // m_ref is still null if no step called Crea or if creation failed, and then there is
        // nothing to release.
        if (m_ref && ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaZelCartella(m_ref->GetZelCartella(), true);
    }
    void Crea()
    {
        if (!m_ref)
            m_ref = ContBase_CompatibilityOldVersions::CreaContBaseNuova(m_conta);
    }
    ContBase *Get() const { return m_ref; }
    // Imports column ncd of the reference table of that type, hidden,
    // after column after into each table.
    void Importa(quint32 type, qint32 ncd, qint32 after, std::initializer_list<ZDTabDati *> tables) const
    {
        // A missing reference, table or column ends in a null c and imports nothing, so the steps
        // call this without checks of their own.
        const ZDTabDati *source = m_ref ? m_ref->GetZelCartella()->GetTabDati(type) : nullptr;
        const TipoColonna *c = source ? source->GetVisteList().GetDefinizioneColonne().NcdFindColonna(ncd) : nullptr;
        if (!c)
            return;
        // The copy is hidden so that existing views do not change their look. A step that wants
        // the column shown sets that afterwards for a single view.
        TipoColonna copy = *c;
        copy.visibile = false;
        for (ZDTabDati *t : tables)
            ContBase_CompatibilityOldVersions::ColonnaInsertAfterNcd(t, copy, after);
    }

private:
    ContBase *m_conta;
    ContBase *m_ref = nullptr;
};

// Edits a copy of the views and puts it back in one SetVisteList call. A null table is ignored, so
// optional tables can be passed as they are.
void modificaViste(ZDTabDati *table, const std::function<void(TipoVisteList &)> &change)
{
    if (!table)
        return;
    TipoVisteList views = table->GetVisteList();
    change(views);
    table->SetVisteList(views);
}

} // namespace

// Both versions must lie above the bound. With bound 5.9.0, a file with highest 7.0.4 and last
// save 5.0.3 is not skipped, as an older program wrote it last; one with 6.0.0 for both is.
bool ContBase_CompatibilityOldVersions::Salta(const CProgrVersionNum &highest, const CProgrVersionNum &lastSaved,
                                              const CProgrVersionNum &bound)
{
    return highest > bound && lastSaved > bound;
}

// Makes a new document with tables from the creation options of conta's own, so that its columns
// suit the same kind of accounting. The caller has to release it through its ZelCartella, as
// Riferimento does. Null comes back without a document or manager, when creation fails, or when
// the new document's action is no ContBase.
ContBase *ContBase_CompatibilityOldVersions::CreaContBaseNuova(ContBase *conta)
{
    if (!conta || !conta->GetZelCartella() || !ToolMgr::cartMgr)
        return nullptr;
    OpzioniCreaCartella options;
    conta->GetZelCartella()->GetOpzioniCreazione(options);
    ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options, false);
    if (!doc)
        return nullptr;
    if (auto *ref = dynamic_cast<ContBase *>(doc->GetZelAction()))
        return ref;
    ToolMgr::cartMgr->RilasciaZelCartella(doc, true);
    return nullptr;
}

// Does nothing for a table that already defines the number, so a conversion can run again without
// adding a column twice.
void ContBase_CompatibilityOldVersions::ColonnaInsertAfterNcd(ZDTabDati *table, const TipoColonna &colonna,
                                                              qint32 ncd)
{
    if (!table || haColonna(table, colonna.nrCampoDati))
        return;
    modificaViste(table, [&](TipoVisteList &v) { v.ColonnaInsertAfterNcd(colonna, ncd); });
}

// Applies the steps for files up to version 5.9.0. Some depend on a version, others on the columns
// the file has, so a file may pass through just a few of them.
void ContBase_CompatibilityOldVersions::ConversioneVersione5(ContBase *conta)
{
    if (!conta || !conta->GetZelCartella())
        return;
    const Versioni v = versioni(conta);
    if (Salta(v.max, v.last, CProgrVersionNum(5, 9, 0)))
        return;
    Riferimento ref(conta);
    ZDTabDati *conti = conta->GetTabConti();
    ZDTabDati *categorie = conta->GetTabCategorie();
    ZDTabDati *mov = conta->GetTabMov();

    // The VAT group of accounts.
    if (conti && conta->GetTabIvaCod() && !haColonna(conti, 1017)) {
        ref.Crea();
        ref.Importa(ContBase::TAB_CONTI, 1017, 1042, {conti});
        ref.Importa(ContBase::TAB_CATEGORIE, 1017, 1042, {categorie});
    }

    if (v.last < CProgrVersionNum(5, 0, 7) && conta->IsDoppia())
        conta->ConversioneVersione5_IntestazioniCE();

    // The fiscal number column of accounts.
    if (conti && v.max < CProgrVersionNum(5, 0, 4) && haColonna(conti, 1041)) {
        TipoDefCampo def(TVC_Testo);
        TipoColonna c(TipoNomeCampoCrea(ContaText(ContaText::CD_CONTI_NUMERO_FISCALE),
                                        conta->GetZelCartella()->LangCurrent()),
                      1041, def, 250);
        c.colonnaSistema = true;
        c.visibile = false;
        modificaViste(conti, [&](TipoVisteList &views) { views.ColonnaReplace(c, true); });
    }

    // The taxable amount under a VAT code with a minus became negative.
    if (mov && v.last < CProgrVersionNum(5, 0, 5)) {
        RigaList &rows = *mov->GetRigaList();
        for (qint64 i = 0; i < rows.count(); ++i) {
            const TipoRiga &row = rows.at(i);
            // Rows protected by the lock keep their stored values, even where the sign is missing.
            if (row.protezione == ContBase::PROTEZIONE_BLOCCO)
                continue;
            if (!row.CampoDatiGet(1111).startsWith(QLatin1Char('-')))
                continue;
            const QString amount = row.CampoDatiGet(1100);
            // An empty amount stays empty and one with a minus stays as it is, so a second pass
            // does not turn the sign back. Under a code such as -V81 the amount 100.00 becomes
            // -100.00, by putting the sign before the text.
            if (amount.isEmpty() || amount.startsWith(QLatin1Char('-')))
                continue;
            rows.CampoDatiSet(i, 1100, QLatin1Char('-') + amount);
        }
    }

    // Creation options that older files did not store.
    if (v.max < CProgrVersionNum(5, 0, 6)) {
        // The options are read off the columns the file already has: 1100 in the accounts means
        // ConIndirizziInTabConti, 1058 ConDivisa2 and, in the transactions, 1020 ConCentriDiCosto.
        DatiBaseConta &d = conta->GetDatiBaseConta();
        if (conti) {
            d.ConIndirizziInTabConti = haColonna(conti, 1100);
            d.ConDivisa2 = haColonna(conti, 1058);
        }
        if (mov)
            d.ConCentriDiCosto = haColonna(mov, 1020);
    }

    if (ref.Get() && v.max < CProgrVersionNum(5, 0, 5))
        StorageType::AggiornaVersion400_MettiNomiXML(conta->GetZelCartella(), ref.Get()->GetZelCartella());

    if (ZDTabDati *totali = conta->GetTabTotali()) {
        if (haColonna(totali, 1350)) {
            totali->GetRigaList()->CampoDatiVuotaTutti(1350);
            modificaViste(totali, [](TipoVisteList &views) { views.NcdColDelete(1350); });
        }
    }
}

// Applies the steps for files up to version 6.9.0. The tests for missing columns look at the
// transactions table, and their result is applied to the VAT summary and the account card as well,
// so that the three tables stay alike.
void ContBase_CompatibilityOldVersions::ConversioneVersione6(ContBase *conta)
{
    if (!conta || !conta->GetZelCartella())
        return;
    const Versioni v = versioni(conta);
    if (Salta(v.max, v.last, CProgrVersionNum(6, 9, 0)))
        return;
    Riferimento ref(conta);
    ZDTabDati *mov = conta->GetTabMov();
    ZDTabDati *riassunto = conta->GetTabRiassuntoIva();
    ZDTabDati *scheda = conta->GetTabSchedaConto();
    // Once a lock date is stored, neither 1126 nor 1110 is added; 1030 and 1031 do not depend on
    // it.
    const bool bloccato = !conta->GetDatiBaseConta().BloccoRegistrazioni_ActualDate.isEmpty();
    const bool a = mov && !haColonna(mov, 1030);
    const bool b = mov && riassunto && !bloccato && !haColonna(mov, 1126);
    const bool c = mov && riassunto && !bloccato && !haColonna(mov, 1110);
    if (a || b || c)
        ref.Crea();
    if (b) {
        ref.Importa(ContBase::TAB_MOVIMENTI, 1126, 1116, {mov, riassunto, scheda});
        const ZDTabDati *refMov = ref.Get() ? ref.Get()->GetTabMov() : nullptr;
        if (const TipoColonna *c1116 = refMov ? refMov->GetVisteList().GetDefinizioneColonne().NcdFindColonna(1116)
                                              : nullptr) {
            // Column 1116 is not among the imported ones, since the file has it already; its XML
            // name alone is carried over from the reference.
            const QString xml = c1116->nomeCampoXML;
            for (ZDTabDati *t : {mov, riassunto, scheda})
                modificaViste(t, [&](TipoVisteList &views) {
                    views.SetColonnaParametro(1116, TipoColonna::ColNomeCampoXML, xml);
                });
        }
    }
    if (a) {
        for (ZDTabDati *t : {mov, riassunto, scheda}) {
            // 1030 goes in first because 1031 is placed after it.
            ref.Importa(ContBase::TAB_MOVIMENTI, 1030, 1019, {t});
            ref.Importa(ContBase::TAB_MOVIMENTI, 1031, 1030, {t});
        }
    }
    if (c)
        ref.Importa(ContBase::TAB_MOVIMENTI, 1110, 1111, {mov, riassunto, scheda});

    RigaList *keys = sysKeyRows(conta);
    if (v.last < CProgrVersionNum(6, 0, 0)) {
        if (keys)
            keys->SysKey_DeleteAllKey(QStringLiteral("IMPORTACONTA"));
        if (conta->IsDoppia())
            if (ZDTabDati *conti = conta->GetTabConti())
                modificaViste(conti, [](TipoVisteList &views) {
                    if (!views.VistaExist(1))
                        return;
                    ColonnaList view = views.ColonnaListGet(1);
                    view.NcdSetVisibile(4, true);
                    // ColonnaListSet may also touch the shared definitions; they are saved before
                    // and put back after, so that just the view changes.
                    const ColonnaList defs = views.definizioneColonne;
                    views.ColonnaListSet(view);
                    views.definizioneColonne = defs;
                });
        TabContiVistaPeriodo_VuotaColonne(conta);
    }
    if (v.max < CProgrVersionNum(6, 0, 0)) {
        for (ZDTabDati *t : {conta->GetTabConti(), conta->GetTabCategorie()}) {
            if (!t)
                continue;
            const RigaList &rows = *t->GetRigaList();
            for (qint64 i = 0; i < rows.count(); ++i) {
                // One minus in column 1011 of either table is enough: the character then occurs in
                // stored values and cannot also serve as segment separator.
                if (rows.at(i).CampoDatiGet(1011).contains(QLatin1Char('-'))) {
                    conta->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = false;
                    break;
                }
            }
        }
    }
    // These replacements are for files whose maximum version is exactly 6.0.0, unlike the
    // neighbouring steps, which take the versions below a bound.
    if (keys && v.max == CProgrVersionNum(6, 0, 0)) {
        keys->CampoDatiReplaceTextAllRighe(32010, QStringLiteral("REPORTAPP"), kPreferiti);
        keys->CampoDatiReplaceTextAllRighe(32011, QStringLiteral("BilReport1"), QStringLiteral("ReportEnhancedSemplice"));
        keys->CampoDatiReplaceTextAllRighe(32011, QStringLiteral("REPORT_CE"), QStringLiteral("ReportEnhancedGruppi"));
        keys->CampoDatiReplaceTextAllRighe(32011, QStringLiteral("RESOCONTO1"), QStringLiteral("AccountingReport"));
    }
    if (mov && v.max < CProgrVersionNum(6, 0, 4))
        modificaViste(mov, [](TipoVisteList &views) {
            views.SetColonnaParametro(1027, TipoColonna::ColFormato, ContBase::DEFAULT_LINK_FORMAT);
        });
    if (keys && v.max < CProgrVersionNum(6, 0, 9)) {
        const char *const pairs[][2] = {{"Archiviaexcel", "ArchiviaExcel"},
                                        {"Archiviahtml", "ArchiviaHtml"},
                                        {"Archiviaxml", "ArchiviaXml"},
                                        {"Archiviapdf", "ArchiviaPdf"}};
        for (const auto &p : pairs) {
            const QString old = QString::fromLatin1(p[0]);
            // A name that is not set is passed over. Otherwise the value is copied to the new
            // spelling, Archiviahtml to ArchiviaHtml for instance, and the old key is left in
            // place.
            if (!keys->SysKey_IsKeySet(kPreferiti, old, QString(), QString()))
                continue;
            QString value;
            keys->SysKey_GetValue(value, kPreferiti, old, QString());
            keys->SysKey_SetValue(value, kPreferiti, QString::fromLatin1(p[1]), QString());
        }
    }
}

// Applies the steps for files up to version 7.9.0. The six column tests come before the first
// import, to know whether a reference document is needed at all; afterwards follow the saved
// settings, the rates history view and the invoice texts.
void ContBase_CompatibilityOldVersions::ConversioneVersione7(ContBase *conta)
{
    if (!conta || !conta->GetZelCartella())
        return;
    const Versioni v = versioni(conta);
    if (Salta(v.max, v.last, CProgrVersionNum(7, 9, 0)))
        return;
    Riferimento ref(conta);
    const DatiBaseConta &d = conta->GetDatiBaseConta();
    ZDTabDati *conti = conta->GetTabConti();
    ZDTabDati *categorie = conta->GetTabCategorie();
    ZDTabDati *ivaCod = conta->GetTabIvaCod();
    ZDTabDati *mov = conta->GetTabMov();
    const bool disable = conti && !haColonna(conti, 1021);
    const bool ivaDisable = d.ConIva && ivaCod && !haColonna(ivaCod, 1027);
    const bool external = mov && !haColonna(mov, 1032);
    const bool currency = conti && d.MultiDivisa && !haColonna(conti, 1060);
    const bool country = conti && d.ConIndirizziInTabConti && !haColonna(conti, 1117);
    const bool language = conti && d.ConIndirizziInTabConti && !haColonna(conti, 1118);
    if (disable || ivaDisable || external || currency || country || language)
        ref.Crea();
    if (disable) {
        ref.Importa(ContBase::TAB_CONTI, 1021, 1012, {conti});
        // Importa leaves the column hidden, so it is switched on here for view 18 alone.
        modificaViste(conti, [](TipoVisteList &views) { views.VistaNcdSetVisibile(18, 1021, true); });
        ref.Importa(ContBase::TAB_CATEGORIE, 1021, 1012, {categorie});
        modificaViste(categorie, [](TipoVisteList &views) { views.VistaNcdSetVisibile(18, 1021, true); });
    }
    if (ivaDisable) {
        ref.Importa(ContBase::TAB_IVACOD, 1027, 1012, {ivaCod});
        modificaViste(ivaCod, [](TipoVisteList &views) { views.VistaNcdSetVisibile(10, 1027, true); });
    }
    if (external)
        ref.Importa(ContBase::TAB_MOVIMENTI, 1032, 1027, {mov});
    if (currency) {
        ref.Importa(ContBase::TAB_CONTI, 1060, 1027, {conti});
        // Anchored to 1060, so the two imports have to keep this order.
        ref.Importa(ContBase::TAB_CONTI, 1061, 1060, {conti});
    }
    if (country)
        ref.Importa(ContBase::TAB_CONTI, 1117, 1110, {conti});
    if (language)
        ref.Importa(ContBase::TAB_CONTI, 1118, 1117, {conti});

    RigaList *keys = sysKeyRows(conta);
    if (v.max < CProgrVersionNum(7, 0, 1)) {
        ConversioneVersione7_TabMovEliminaColonneCartaCredito(conta);
        // These saved report settings contain names that have changed, and the names are replaced
        // inside the stored text. A report without saved settings is skipped, so no empty key is
        // created for it.
        for (const char *list :
             {"ReportEnhancedGruppi", "AccountingReport", "ReportEnhancedSemplice", "ReportEnhancedGruppiJC"}) {
            const QString name = QString::fromLatin1(list);
            QString text;
            if (!keys || !keys->SysKey_GetValue(text, kPreferiti, name, QString()) || text.isEmpty())
                continue;
            text.replace(QStringLiteral("ContiPerPeriodo_Parametri"), QStringLiteral("SuddivisioneSerie_Parametri"));
            if (name == QLatin1String("ReportEnhancedGruppiJC"))
                text.replace(QStringLiteral("ReportBilancioOpzioni2JC"),
                             QStringLiteral("ReportBilancioPerGruppi_Parametri"));
            keys->SysKey_SetValue(text, kPreferiti, name, QString());
        }
    }
    // Runs after the renaming above, which a file below 7.0.0 has also passed, so the settings
    // already carry the new names when ConversioneVersione7_BilancioPerGruppi is called.
    if (v.max < CProgrVersionNum(7, 0, 0) && keys && conta->IsDoppia() && conti) {
        QString text;
        if (keys->SysKey_GetValue(text, kPreferiti, QStringLiteral("ReportEnhancedGruppi"), QString())
            && !text.isEmpty())
            conta->ConversioneVersione7_BilancioPerGruppi();
    }
    if (conti && v.last < CProgrVersionNum(7, 0, 2))
        conti->GetRigaList()->CampoDatiVuotaTutti(1019);
    ZDTabDati *cambi = conta->GetTabCambi();
    if (cambi && v.last < CProgrVersionNum(7, 0, 4) && !cambi->GetVisteList().VistaExist(13)) {
        const ZelCartella *doc = conta->GetZelCartella();
        modificaViste(cambi, [&](TipoVisteList &views) {
            // The history view starts as a copy of view 1 and gets number 13, its own names and a
            // visible date column 1019. The test for view 13 above keeps it from being added
            // twice.
            ColonnaList history = views.ColonnaListGet(1);
            history.nrVista = 13;
            const TipoNomeCampoCrea names(ContaText(ContaText::CAMBI_NOMEVISTA_STORICO), doc->LangCurrent());
            history.SetNomeVista(names, true);
            history.nomeVistaXML = names.nomeXml;
            history.NcdSetVisibile(1019, true);
            // Second place in the list, or first when the list is empty: qMin(1, 0) is 0, an index
            // that insert accepts.
            views.viste.insert(qMin(1, views.viste.size()), history);
        });
    }
    if (v.last < CProgrVersionNum(7, 0, 5)) {
        // The invoice column's texts of the current release.
        const TipoColonna invoice(TipoNomeCampoCrea(ContaText(ContaText::CD_MOV_DOC_INVOICE),
                                                    conta->GetZelCartella()->LangCurrent()),
                                  1031, TipoDefCampo(TVC_Testo), 100);
        // Sets names and headings only, so width, visibility and stored values remain as they are
        // in the file. A null table is caught by haColonna.
        auto testi = [&](ZDTabDati *t) {
            if (!haColonna(t, 1031))
                return;
            modificaViste(t, [&](TipoVisteList &views) {
                views.SetColonnaParametro(1031, TipoColonna::ColIntestazione1, invoice.intestazione1);
                views.SetColonnaParametro(1031, TipoColonna::ColIntestazione2, invoice.intestazione2);
                views.SetColonnaParametro(1031, TipoColonna::ColDescrizione, invoice.descrizione);
                views.SetColonnaParametro(1031, TipoColonna::ColNomeCampo, invoice.nomeCampo);
                views.SetColonnaParametro(1031, TipoColonna::ColNomeCampoXML, invoice.nomeCampoXML);
            });
        };
        testi(mov);
        if (conti) {
            const ColonnaList &defs = conti->GetVisteList().GetDefinizioneColonne();
            // Just receives the number found. What counts is that both columns exist under their
            // XML names; if either is missing, the option is off.
            qint32 ncd = 0;
            conta->GetDatiBaseConta().ConColonneDatev =
                defs.NomeCampoXMLGetNcd(ContBase::DATEV_FIELD_ACCOUNT_XMLNAME, ncd, true)
                && defs.NomeCampoXMLGetNcd(ContBase::DATEV_FIELD_ISAUTOMATIC_XMLNAME, ncd, true);
        }
        testi(conta->GetTabRiassuntoIva());
        testi(conta->GetTabSchedaConto());
        testi(conta->GetTabBudget());
    }
}

// Drops the credit card columns 1113 and 1142 where the transactions hold no data for them; with
// data they stay. The decision is made on the transactions table alone and then applied to the VAT
// summary and the account card too.
void ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovEliminaColonneCartaCredito(ContBase *conta)
{
    ZDTabDati *mov = conta ? conta->GetTabMov() : nullptr;
    if (!mov || (!haColonna(mov, 1113) && !haColonna(mov, 1142)))
        return;
    if (mov->GetRigaList()->IsCampoDatiUsed(1113, 1142, 0))
        return;
    for (ZDTabDati *t : {mov, conta->GetTabRiassuntoIva(), conta->GetTabSchedaConto()})
        modificaViste(t, [](TipoVisteList &views) {
            views.NcdColDelete(1113);
            views.NcdColDelete(1142);
        });
}

// Adds the columns that the method above deletes. The percentage 1113 goes after 1119 and the
// amount 1142 after 1113, so the two blocks must keep this order. Both come in hidden, and just
// the amount is protected by the program.
void ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovCreaColonneCartaCredito(ContBase *conta)
{
    ZDTabDati *mov = conta ? conta->GetTabMov() : nullptr;
    if (!mov)
        return;
    const LangModule *lang = conta->GetZelCartella() ? conta->GetZelCartella()->LangCurrent() : nullptr;
    ZDTabDati *const tables[] = {mov, conta->GetTabRiassuntoIva(), conta->GetTabSchedaConto()};
    if (!haColonna(mov, 1113)) {
        TipoDefCampo def(TVC_Numero);
        def.arrotonda = CArrotonda(2, 3);
        def.valMin = QStringLiteral("0");
        TipoColonna c(TipoNomeCampoCrea(ContaText(ContaText::CD_MOV_IVA_PERC_TRATTCC), lang), 1113, def, 150);
        c.colonnaSistema = true;
        c.visibile = false;
        for (ZDTabDati *t : tables)
            ColonnaInsertAfterNcd(t, c, 1119);
    }
    if (!haColonna(mov, 1142)) {
        TipoDefCampo def(TVC_Importo);
        if (conta->GetZelCartella())
            def.arrotonda = conta->GetZelCartella()->GetArrotonda();
        TipoColonna c(TipoNomeCampoCrea(ContaText(ContaText::CD_MOV_IVA_IMPORTO_TRATTCC), lang), 1142, def, 200);
        c.colonnaSistema = true;
        c.protezioneSistema = true;
        c.visibile = false;
        for (ZDTabDati *t : tables)
            ColonnaInsertAfterNcd(t, c, 1113);
    }
}

// Looks for multipliers that do not fit the present way of quoting, in double entry files with
// several currencies up to version 7.0.0. Every path returns true: a doubtful file is reported
// through messages and made read-only, not refused.
bool ContBase_CompatibilityOldVersions::ConversioneVersione7_CambiMultimoneta(ContBase *conta)
{
    if (!conta || !conta->GetZelCartella())
        return true;
    ZelCartella *doc = conta->GetZelCartella();
    ZDTabDati *cambi = conta->GetTabCambi();
    if (CProgrVersionNum(doc->GetVersioneMax()) > CProgrVersionNum(7, 0, 0) || !conta->IsDoppia()
        || !conta->GetDatiBaseConta().MultiDivisa || !cambi)
        return true;
    doc->SysKey_SetVaribiliConValoriSysKey();
    const QString base = conta->GetDatiBaseConta().DivisaBase;
    QSet<QString> sospette;
    QVector<qint64> righe;
    const CDecimal zero;
    const CDecimal uno(QStringLiteral("1"));
    const CDecimal menoUno(QStringLiteral("-1"));
    const RigaList &rates = *cambi->GetRigaList();
    for (qint64 i = 0; i < rates.count(); ++i) {
        const TipoRiga &row = rates.at(i);
        const QString c = row.CampoDatiGet(1010);
        const QString r = row.CampoDatiGet(1018);
        const CDecimal m(row.CampoDatiGet(1013));
        // Suspect is a positive multiplier other than 1 where the base currency is in 1018, or a
        // negative one other than -1 where it is in 1010. With base CHF, a row with EUR in 1010,
        // CHF in 1018 and multiplier 100 makes EUR suspect; with 1 or -100 it does not.
        if (r == base && zero < m && !(m == uno)) {
            sospette.insert(c);
            righe.append(i);
        } else if (c == base && m < zero && !(m == menoUno)) {
            sospette.insert(r);
            righe.append(i);
        }
    }
    if (sospette.isEmpty())
        return true;
    auto usate = [&](const ZDTabDati *t, qint32 amount, qint32 currency) {
        if (!t)
            return false;
        const RigaList &rows = *t->GetRigaList();
        for (qint64 i = 0; i < rows.count(); ++i)
            if (!rows.at(i).CampoDatiGet(amount).isEmpty() && sospette.contains(rows.at(i).CampoDatiGet(currency)))
                return true;
        return false;
    };
    // Suspect rates matter only if they are used. The file passes when neither the accounts (1051
    // with currency 1050) nor the transactions (1371 with 1370) hold an amount in such a currency.
    if (!usate(conta->GetTabConti(), 1051, 1050) && !usate(conta->GetTabMov(), 1371, 1370))
        return true;
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->Aggiungi(CambiMsg(CambiMsg::CAMBINONCOMPATIBILI), static_cast<ZelCartella *>(nullptr));
        for (qint64 row : righe)
            ToolMgr::msgMgr->Aggiungi(CambiMsg(CambiMsg::MOLTNONCOMPATIBILE), cambi, row, 1013);
    }
    doc->SetReadOnly();
    doc->SysKey_SetValue(QStringLiteral("1"), QStringLiteral("CONTADATIBASE"), QStringLiteral("CONTAVALORI"),
                         QStringLiteral("DeveRicalcolareTutto"));
    return true;
}

// Changes the sign of the multiplier: 100 becomes -100 and -1 becomes 1, while an empty, zero or
// unreadable one becomes -1. The rates in 1014 and 1015 are not touched. A second call would turn
// the signs back, so it must run once per table.
void ContBase_CompatibilityOldVersions::InvertiMoltCambi(ZDTabDati *rates, bool clear1019)
{
    if (!rates)
        return;
    RigaList &rows = *rates->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &r = rows.at(i);
        // Rows without currency, opening rate and rate count as empty and get no multiplier.
        if (r.CampoDatiGet(1010).isEmpty() && r.CampoDatiGet(1015).isEmpty() && r.CampoDatiGet(1014).isEmpty())
            continue;
        const QString text = r.CampoDatiGet(1013).trimmed();
        CDecimal value(text);
        QString molt = QStringLiteral("-1");
        if (!text.isEmpty() && !value.IsNaN() && !value.IsZero())
            molt = (CDecimal() - value).GetAsQString(false);
        rows.CampoDatiSet(i, 1013, molt);
        if (clear1019)
            rows.CampoDatiSet(i, 1019, QString());
    }
}

// Negates the amount: 5 becomes -5 and -5 becomes 5, so the result is negative only for a positive
// input. Empty text and text that is no number come back unchanged, spaces included.
QString ContBase_CompatibilityOldVersions::ImportoNegativo(const QString &amount)
{
    const QString text = amount.trimmed();
    if (text.isEmpty())
        return amount;
    CDecimal value(text);
    if (value.IsNaN())
        return amount;
    return (CDecimal() - value).GetAsQString(false);
}
