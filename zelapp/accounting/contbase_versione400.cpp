// The accounting part of the conversion of version-400 documents: the
// accounting field numbers of that release, its settings, and the columns
// of the current schema taken from a new document of the same type.
#include "zelapp/accounting/contbase.h"

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/appextention.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase_compatibilityoldversions.h"

#include <functional>

namespace {

// A missing table or column is simply passed over, so callers can list numbers that a given
// document may not have.
void cambiaNcd(ZDTabDati *t, qint32 from, qint32 to)
{
    if (t && t->GetVisteList().GetDefinizioneColonne().NcdColExist(from))
        t->CampoDatiCambiaNcd(from, to);
}

// A null table counts as not having the column.
bool haColonna(const ZDTabDati *t, qint32 ncd)
{
    return t && t->GetVisteList().GetDefinizioneColonne().NcdColExist(ncd);
}

// Applies a change to a copy of the table's views and sets the copy back. A copy taken before this
// call is out of date afterwards, and setting it back would undo the change.
void viste(ZDTabDati *t, const std::function<void(TipoVisteList &)> &change)
{
    if (!t)
        return;
    TipoVisteList v = t->GetVisteList();
    change(v);
    t->SetVisteList(v);
}

} // namespace

// Must run before AggiornaVersion400_Colonne, which tests for columns by their new numbers. The
// old 1025 moves to 1100 here, so that a later test for 1025 finds the new column or nothing. No
// target number is also a source within the same table, so the order of the renumberings does not
// affect the result.
void ContBase::AggiornaVersion400_CampoDatiCambiaNcd()
{
    ZelCartella *doc = m_cartella;
    if (!doc)
        return;
    for (quint32 type : {103u, 120u, 111u}) {
        ZDTabDati *t = doc->GetTabDati(type);
        if (!t)
            continue;
        cambiaNcd(t, 1013, 1050);
        cambiaNcd(t, 1014, 1051);
        cambiaNcd(t, 1048, 1052);
        cambiaNcd(t, 1049, 1053);
        cambiaNcd(t, 1025, 1100);
        // Two blocks move by different offsets: 1026 to 1035 become 1111 to 1120, and 1036 to 1046
        // become 1130 to 1140. Column 1047 lies outside both and is dealt with in
        // AggiornaVersion400_Colonne.
        for (qint32 n = 1026; n <= 1035; ++n)
            cambiaNcd(t, n, n + 85);
        for (qint32 n = 1036; n <= 1046; ++n)
            cambiaNcd(t, n, n + 94);
    }
    if (IsDoppia()) {
        ZDTabDati *conti = doc->GetTabDati(TAB_CONTI);
        // In the accounts table 1350 to 1359 become 1050 to 1059, and 1370 to 1372 become 1070 to
        // 1072.
        for (qint32 n = 1350; n <= 1359; ++n)
            cambiaNcd(conti, n, n - 300);
        for (qint32 n = 1370; n <= 1372; ++n)
            cambiaNcd(conti, n, n - 300);
    }
}

// Loads the settings first and adjusts them afterwards; the load overwrites the stored fields, so
// an adjustment made before it would be lost. When record400 is given for double-entry it must
// hold at least five records, as indexes 2 to 4 are read.
void ContBase::AggiornaVersion400_SysKey(const RigaList &oldKeys, const ContCampo *record400)
{
    DatiBaseConta &d = m_datiBaseConta;
    // The old keys have the names that the accounting still reads; a lock
    // of that release is not carried over.
    d.SysKey_SetVaribiliConValoriSysKey(oldKeys);
    d.BloccoRegistrazioni_ActualDate = CStringW();
    // A card record of that release lacks the page options (read as off)
    // and its journal sorts by the old number of the date: the cards take
    // a new record's page options, the journal the date column.
    const SchedaConto_Parametri nuove;
    d.SchedaContoTutte.unContoPerPagina = nuove.unContoPerPagina;
    d.SchedaContoTutte.ripetiIntestazioni = nuove.ripetiIntestazioni;
    d.Giornale.ncdCampoPerSort = 1010;
    ZelCartella *doc = m_cartella;
    if (!doc)
        return;
    // From 201 account rows on, recalculation is set to manual. With 200 or fewer the flag keeps
    // the value read from the keys, since it is never set to false here.
    if (const ZDTabDati *conti = doc->GetTabDati(TAB_CONTI))
        if (conti->GetRigaList()->count() >= 201)
            d.RicalcoloManuale = true;
    if (IsDoppia() && record400) {
        m_ccVariabili = record400[4];
        m_ccMargini = record400[2];
        m_ccTesti = record400[3];
    }
    if (IsCassaOSemplice()) {
        const ZDTabDati *mov = doc->GetTabDati(TAB_MOVIMENTI);
        if (mov && mov->GetRigaList()->IsCampoDatiUsed(1020, 1021, 1022)) {
            d.segnoCCisSegnoImporto = false;
            d.CC1_RegIva_usaImporto = 1;
            d.CC2_RegIva_usaImporto = 1;
            d.CC3_RegIva_usaImporto = 1;
        }
    }
}

// Expects the renumbered columns and the loaded settings. It returns false without a document, a
// template or a transactions table in both; in the last case the table order has already been
// changed.
bool ContBase::AggiornaVersion400_Colonne(ZelCartella *modello)
{
    ZelCartella *doc = m_cartella;
    if (!doc || !modello)
        return false;
    // Pairs of table type and position. A table the document lacks is skipped, and position 4 is
    // given to none of them.
    const qint32 ordine[][2] = {{100, 1}, {101, 2}, {103, 3}, {150, 5}, {110, 6}, {105, 7}, {120, 8}, {111, 9}};
    for (const auto &o : ordine)
        if (ZDTabDati *t = doc->GetTabDati(quint32(o[0])))
            t->SetOrdine(o[1]);
    ZDTabDati *mov = doc->GetTabDati(TAB_MOVIMENTI);
    const ZDTabDati *movM = modello->GetTabDati(TAB_MOVIMENTI);
    if (!mov || !movM)
        return false;

    RigaList &rows = *mov->GetRigaList();
    // Only the values are emptied here; the definitions of these columns are replaced or inserted
    // further down.
    for (qint32 n : {1050, 1051, 1052, 1053})
        rows.CampoDatiVuotaTutti(n);
    for (qint64 i = 0; i < rows.count(); ++i) {
        const QString date = rows.at(i).CampoDatiGet(1010);
        // Keeps the first eight characters, so "202401310000" becomes "20240131"; shorter values
        // stay as they are.
        if (date.size() > 8)
            rows.CampoDatiSet(i, 1010, date.left(8));
    }

    // A second currency at a fixed rate (converted to an exchange-rate
    // table afterwards): its amounts rounded as the currencies' decimals say,
    // and the currency of a base-currency amount given explicitly.
    const CartellaAppDes des = doc->GetAppDes();
    if (IsDoppia() && (des.sottoTipo == 140 || des.sottoTipo == 150)) {
        const CArrotonda base = doc->GetArrotonda();
        CArrotonda divisa = base;
        // Takes the decimals from the settings, so AggiornaVersion400_SysKey must have filled them
        // before. The copy of the document's rounding keeps its other properties.
        divisa.SetDecimals(m_datiBaseConta.ArrotondaDivisaBase.GetDecimals());
        rows.CampoDatiArrotondaImportiTutti(1352, base, true);
        rows.CampoDatiArrotondaImportiTutti(1371, divisa, true);
        for (qint64 i = 0; i < rows.count(); ++i) {
            const TipoRiga &r = rows.at(i);
            const QString amount = r.CampoDatiGet(1352);
            // The amounts are compared as text, which is why both columns are rounded first. With
            // 1352 and 1371 both "50.00" and 1370 empty, 1370 receives the base currency; a row
            // that already names a currency is left alone.
            if (!amount.isEmpty() && r.CampoDatiGet(1370).isEmpty() && r.CampoDatiGet(1371) == amount)
                rows.CampoDatiSet(i, 1370, m_datiBaseConta.DivisaBase);
        }
    }

    ZDTabDati *scheda = doc->GetTabDati(TAB_SCHEDACONTO);
    ZDTabDati *riassunto = doc->GetTabDati(TAB_RIASSUNTOIVA);
    ZDTabDati *conti = doc->GetTabDati(TAB_CONTI);
    ZDTabDati *ivaCod = doc->GetTabDati(TAB_IVACOD);
    const ZDTabDati *contiM = modello->GetTabDati(TAB_CONTI);
    // What the tables lack is decided before any column is added.
    const bool senza1052 = !haColonna(mov, 1052);
    // The transactions table alone is tested, and the answer is then applied to the account card
    // and the VAT summary too.
    const bool senza1015 = !haColonna(mov, 1015);
    const bool senza1019 = !haColonna(mov, 1019);
    const bool senza1025 = !haColonna(mov, 1025);
    // False when there is no accounts table, so the block that depends on it can use conti without
    // a further check.
    const bool senza1034 = conti && !haColonna(conti, 1034);

    // A column of the template, hidden unless asked.
    auto col = [](const ZDTabDati *t, qint32 ncd, bool hidden, TipoColonna &out) {
        // Works on a copy of the column, so hiding it does not alter the template. When the
        // template lacks the column the result is false and the callers below change nothing.
        const TipoColonna *c = t ? t->GetVisteList().GetDefinizioneColonne().NcdFindColonna(ncd) : nullptr;
        if (!c)
            return false;
        out = *c;
        if (hidden)
            out.visibile = false;
        return true;
    };
    // Inserted columns start hidden, and a view that should show one has to be told so afterwards.
    // The position is given by the column to follow, so a column that serves as anchor must be
    // inserted before those that refer to it.
    auto inserisci = [&](std::initializer_list<ZDTabDati *> tables, const ZDTabDati *from, qint32 ncd, qint32 after) {
        TipoColonna c;
        if (!col(from, ncd, true, c))
            return;
        for (ZDTabDati *t : tables)
            ContBase_CompatibilityOldVersions::ColonnaInsertAfterNcd(t, c, after);
    };
    // The hidden flag acts on the copy of the template's column, while keepVisibility is passed on
    // to ColonnaReplace. Null tables are allowed in the list because viste ignores them.
    auto sostituisci = [&](std::initializer_list<ZDTabDati *> tables, const ZDTabDati *from, qint32 ncd,
                           bool hidden, bool keepVisibility) {
        TipoColonna c;
        if (!col(from, ncd, hidden, c))
            return;
        for (ZDTabDati *t : tables)
            viste(t, [&](TipoVisteList &v) { v.ColonnaReplace(c, keepVisibility); });
    };

    rows.CampoDatiVuotaTutti(1023);
    if (IsCassaOSemplice()) {
        for (ZDTabDati *t : {mov, riassunto})
            viste(t, [](TipoVisteList &v) {
                v.NcdColDelete(1360);
                v.NcdColDelete(1361);
            });
        viste(mov, [](TipoVisteList &v) {
            v.SetColonnaParametro(1351, TipoColonna::ColValMin, QString());
            v.SetColonnaParametro(1352, TipoColonna::ColValMin, QString());
        });
    }
    // 1050 and 1051 are brought up to date first and then serve as anchors for 1052 and 1053. As
    // the new columns arrive hidden, view 13 of the transactions is told to show 1050, 1052 and
    // 1051; 1053 is not among them.
    if (senza1052) {
        sostituisci({mov, scheda, riassunto}, movM, 1050, true, true);
        sostituisci({mov, scheda, riassunto}, movM, 1051, true, true);
        inserisci({mov, scheda, riassunto}, movM, 1052, 1050);
        inserisci({mov, scheda, riassunto}, movM, 1053, 1051);
        viste(mov, [](TipoVisteList &v) {
            for (qint32 n : {1050, 1052, 1051})
                v.VistaNcdSetVisibile(13, n, true);
        });
    }
    // 1016, 1017 and 1018 are each placed after the column inserted just before, so these calls
    // cannot be reordered.
    if (senza1015) {
        inserisci({mov, scheda, riassunto}, movM, 1015, 1025);
        inserisci({mov, scheda, riassunto}, movM, 1016, 1015);
        inserisci({mov, scheda, riassunto}, movM, 1017, 1016);
        inserisci({mov, scheda, riassunto}, movM, 1018, 1017);
    }
    if (senza1019) {
        inserisci({mov, scheda, riassunto}, movM, 1019, 1011);
        inserisci({mov, scheda, riassunto}, movM, 1024, 1019);
    }
    // Needs both the account card and the VAT summary.
    if (riassunto && scheda) {
        auto *contaM = dynamic_cast<ContBase *>(modello->GetZelAction());
        if (contaM) {
            // The credit-card columns are created in the template's own accounting object, so the
            // template is modified here. This has to come first, since 1142 is then copied from
            // the template's transactions.
            ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovCreaColonneCartaCredito(contaM);
            inserisci({mov, riassunto, scheda}, movM, 1142, 1113);
        }
    }
    // 1051 and 1053 are replaced again, this time without forcing the template's copy to hidden.
    // Column 1047 is emptied in the rows and in the example rows before its definition is deleted
    // from the three tables.
    if (senza1025) {
        sostituisci({mov}, movM, 1051, false, true);
        sostituisci({mov}, movM, 1053, false, true);
        rows.CampoDatiVuotaTutti(1047);
        mov->GetRigaListEsempi()->CampoDatiVuotaTutti(1047);
        for (ZDTabDati *t : {mov, scheda, riassunto})
            viste(t, [](TipoVisteList &v) { v.NcdColDelete(1047); });
        sostituisci({mov, scheda, riassunto}, movM, 1022, false, false);
        // Anchored on 1019, which a table lacking it has received in the block above; that block
        // must therefore stay before this one.
        inserisci({mov, scheda, riassunto}, movM, 1027, 1019);
        inserisci({mov, scheda, riassunto}, movM, 1026, 1012);
        inserisci({mov, scheda, riassunto}, movM, 1025, 1022);
    }
    if (senza1034) {
        sostituisci({conti}, contiM, 1033, true, true);
        inserisci({conti}, contiM, 1034, 1032);
        // 1033 and 1034 come from copies marked hidden, so view 15 has to show them explicitly.
        viste(conti, [](TipoVisteList &v) {
            v.VistaNcdSetVisibile(15, 1033, true);
            v.VistaNcdSetVisibile(15, 1034, true);
        });
    }
    if (conti) {
        // With keepVisibility false, these columns are not asked to keep the visibility the
        // document had.
        for (qint32 n : {1013, 1041, 1040})
            sostituisci({conti}, contiM, n, false, false);
        // 1042 is added to the accounts only when the document has a VAT codes table, and view 18
        // then shows it.
        if (ivaCod) {
            inserisci({conti}, contiM, 1042, 1012);
            viste(conti, [](TipoVisteList &v) { v.VistaNcdSetVisibile(18, 1042, true); });
        }
    }
    // The VAT codes table takes over the template's views as a whole instead of column by column,
    // so its own view settings are replaced.
    if (ivaCod)
        if (const ZDTabDati *ivaM = modello->GetTabDati(TAB_IVACOD))
            ivaCod->SetVisteList(ivaM->GetVisteList());

    AggiornaVersion400_RiprendiTabIvaCod_ImportoBaseIs();
    return true;
}

// Fills 1131 of the transactions from 1018 of the matching VAT code row; both conversions end with
// it. For example, if the code row with 1011 "V80" has 1018 "1", a transaction with 1111 "V80"
// gets "1" in 1131. Does nothing unless ConIva is set, so the application type must have set that
// flag before.
void ContBase::AggiornaVersion400_RiprendiTabIvaCod_ImportoBaseIs()
{
    ZelCartella *doc = m_cartella;
    if (!doc || !m_datiBaseConta.ConIva)
        return;
    ZDTabDati *mov = doc->GetTabDati(TAB_MOVIMENTI);
    const ZDTabDati *ivaCod = doc->GetTabDati(TAB_IVACOD);
    if (!mov || !ivaCod)
        return;
    RigaList &rows = *mov->GetRigaList();
    const RigaList &codes = *ivaCod->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        QString code = rows.at(i).CampoDatiGet(1111);
        if (code.isEmpty())
            continue;
        // Changes the local copy used for the search; the code stored in 1111 stays as entered.
        AppExtention::ContabilitaTrasformaInCC(code, QChar());
        qint64 found = -1;
        // Without a match 1131 keeps its value, while a match with an empty 1018 writes that empty
        // value over it. The test on found keeps a negative index from reaching codes.at.
        if (codes.GetNrRiga(1011, code, found) && found >= 0)
            rows.CampoDatiSet(i, 1131, codes.at(found).CampoDatiGet(1018));
    }
}
