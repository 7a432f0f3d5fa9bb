// Files of the program's second generation: no header, a record stream of
// their own (TipoFileParsecVer2). The stream is read into the old tables
// (rows, example rows, views), then a new document of the corresponding
// current type is made and the old tables are converted into it field by
// field. The accounting types and the address book have a conversion; any
// other file, or one whose conversion fails, gives no document.
//
// Reading treats the file as hostile, as for the other versions: every
// length is checked by the record file before anything is allocated, the
// reader follows the fixed nesting of the format, and a stream that ends
// before its end record fails. A file that does not start with the two
// records of a version-2 file is not read at all.
#include "base/document/storagetype.h"

#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/inuovacartella.h"
#include "base/document/letturagruppo.h"
#include "system/tipofileparsecver2.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/cdecimal.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

using LetturaGruppo::Esito;

struct TabellaV2
{
    RigaList righe;
    RigaList esempi;
    QVector<ColonnaList> viste;
    int liste = 0;
};

// What a version-2 file holds, as read.
struct DocumentoV2
{
    CartellaAppDes tipo;
    ContCampo applicazione;
    QString intestazione1;
    QString intestazione2;
    QString password;
    int decimali = 2;
    QMap<qint32, TabellaV2> tabelle;
    // Filled by the conversion: the old columns in the numbers their texts
    // took, by the type of the table that received them.
    mutable QMap<quint32, ColonnaList> colonneConvertite;
};

class LettoreV2
{
public:
    explicit LettoreV2(TipoFileParsecVer2 &file) : m_file(file) {}

    bool leggi(DocumentoV2 &doc);

private:
    using Handler = std::function<Esito(int id, const ContCampo &cc)>;
    // The content of the group whose opener is current: records one level
    // deeper go to the handler, deeper ones are skipped, a record at the
    // opener's level or above ends the group and stays current.
    bool gruppo(const Handler &handler, bool *fine = nullptr);
    bool next()
    {
        if (!m_file.ReadNextStru()) {
            m_eof = true;
            return false;
        }
        return true;
    }

    bool baseDati(DocumentoV2 &doc);
    bool tabella(DocumentoV2 &doc);
    bool datiTabella(TabellaV2 &t);
    bool vista(ColonnaList &view);
    bool colonna(TipoColonna &c);
    bool righe(RigaList &rows);
    bool riga(TipoRiga &row);

    TipoFileParsecVer2 &m_file;
    bool m_eof = false;
};

bool LettoreV2::gruppo(const Handler &handler, bool *fine)
{
    return LetturaGruppo::Contenuto(m_file, [this] { return next(); }, handler, fine);
}

bool LettoreV2::leggi(DocumentoV2 &doc)
{
    // The two records of the file start.
    if (!next() || m_file.CurrentId() != 1114 || m_file.CurrentLevel() != 0)
        return false;
    if (!next() || m_file.CurrentId() != 1 || m_file.CurrentLevel() != 0)
        return false;
    const qint64 group = m_file.CurrentRecord().CampoDatiGetli(1);
    const qint64 subType = m_file.CurrentRecord().CampoDatiGetli(2);
    doc.tipo = StorageType::V2TipoLetto(group, subType);
    if (!next())
        return false;
    // The top level: application sections until the end record.
    for (;;) {
        if (m_file.CurrentLevel() != 0) {
            if (!next())
                return false;
            continue;
        }
        const int id = m_file.CurrentId();
        if (id == 9999 && m_file.CurrentRecord().CampoDatiGeti(1) == 9999)
            return true;
        if (id == 1113) {
            const bool ok = gruppo([&](int rid, const ContCampo &cc) -> Esito {
                if (rid == 1) {
                    doc.applicazione = cc;
                    return Esito::Letto;
                }
                if (rid == 1115)
                    return baseDati(doc) ? Esito::Gruppo : Esito::Errore;
                return Esito::Letto;
            });
            if (!ok)
                return false;
            continue;
        }
        if (!next())
            return false;
    }
}

bool LettoreV2::baseDati(DocumentoV2 &doc)
{
    return gruppo([&](int id, const ContCampo &cc) -> Esito {
        switch (id) {
        case 4: doc.password = cc.CampoDatiGet(1); return Esito::Letto;
        case 5: doc.decimali = qBound(0, cc.CampoDatiGeti(1), 10); return Esito::Letto;
        case 1111:
            return gruppo([&](int rid, const ContCampo &r) -> Esito {
                if (rid == 11) {
                    doc.intestazione1 = r.CampoDatiGet(1);
                    doc.intestazione2 = r.CampoDatiGet(2);
                }
                return Esito::Letto;
            }) ? Esito::Gruppo
               : Esito::Errore;
        case 1108: return tabella(doc) ? Esito::Gruppo : Esito::Errore;
        default: return Esito::Letto;
        }
    });
}

bool LettoreV2::tabella(DocumentoV2 &doc)
{
    qint32 type = 0;
    TabellaV2 t;
    bool hasData = false;
    const bool ok = gruppo([&](int id, const ContCampo &cc) -> Esito {
        if (id == 1) {
            type = cc.CampoDatiGeti(1);
            return Esito::Letto;
        }
        if (id == 1107) {
            hasData = true;
            return datiTabella(t) ? Esito::Gruppo : Esito::Errore;
        }
        return Esito::Letto;
    });
    // A table data section with a single row list was never written.
    if (!ok || (hasData && t.liste == 1))
        return false;
    if (type > 0 && !doc.tabelle.contains(type))
        doc.tabelle.insert(type, std::move(t));
    return true;
}

bool LettoreV2::datiTabella(TabellaV2 &t)
{
    return gruppo([&](int id, const ContCampo &) -> Esito {
        if (id == 1102) {
            RigaList rows;
            if (!righe(rows))
                return Esito::Errore;
            if (t.liste == 0)
                t.esempi = std::move(rows);
            else if (t.liste == 1)
                t.righe = std::move(rows);
            ++t.liste;
            return Esito::Gruppo;
        }
        if (id == 1106) {
            t.viste.clear();
            return gruppo([&](int vid, const ContCampo &) -> Esito {
                if (vid != 1104)
                    return Esito::Letto;
                ColonnaList view;
                if (!vista(view))
                    return Esito::Errore;
                t.viste.append(view);
                return Esito::Gruppo;
            }) ? Esito::Gruppo
               : Esito::Errore;
        }
        return Esito::Letto;
    });
}

bool LettoreV2::vista(ColonnaList &view)
{
    return gruppo([&](int id, const ContCampo &cc) -> Esito {
        if (id == 1) {
            view.nomeVista = cc.CampoDatiGet(1);
            const qint32 nr = cc.CampoDatiGeti(2);
            view.nrVista = (nr >= 2 && nr <= 29) ? nr + 10 : nr;
            return Esito::Letto;
        }
        if (id == 1105) {
            TipoColonna c;
            if (!colonna(c))
                return Esito::Errore;
            view.colonne.append(c);
            return Esito::Gruppo;
        }
        return Esito::Letto;
    });
}

bool LettoreV2::colonna(TipoColonna &c)
{
    return gruppo([&](int id, const ContCampo &cc) -> Esito {
        if (id == 1) {
            c.nomeCampo = cc.CampoDatiGet(1);
            c.intestazione1 = cc.CampoDatiGet(2);
            c.descrizione = cc.CampoDatiGet(3);
            c.formato = cc.CampoDatiGet(4);
            c.allineamento = cc.CampoDatiGeti(5);
            c.colonnaSistema = cc.CampoDatiGetli(6) != 0;
            c.protezioneSistema = cc.CampoDatiGetli(7) != 0;
            c.largPx = cc.CampoDatiGeti(8);
            c.largUnit = cc.CampoDatiGetli(9);
            const qint32 ncd = cc.CampoDatiGeti(10);
            c.nrCampoDati = ncd >= 128 ? ncd + 384 : ncd;
            c.userProtetto = cc.CampoDatiGetli(11) != 0;
            c.visibile = cc.CampoDatiGetli(12) != 0;
            c.suPiuRighe = cc.CampoDatiGetli(13) != 0;
        }
        // The cell type (1110) is walked and left: the converted columns
        // take the current schema's.
        return Esito::Letto;
    });
}

bool LettoreV2::righe(RigaList &rows)
{
    return gruppo([&](int id, const ContCampo &) -> Esito {
        if (id != 1103)
            return Esito::Letto;
        TipoRiga row;
        if (!riga(row))
            return Esito::Errore;
        rows.AddRiga(row, true);
        return Esito::Gruppo;
    });
}

bool LettoreV2::riga(TipoRiga &row)
{
    return gruppo([&](int id, const ContCampo &cc) -> Esito {
        if (id == 1) {
            row.tipoRiga = cc.CampoDatiGeti(1);
            row.riservato1 = cc.CampoDatiGeti(2);
            const qint32 protezione = cc.CampoDatiGeti(3);
            row.protezione = protezione == 2 ? 0 : protezione;
            row.nuovaPagina = cc.CampoDatiGetli(4) != 0;
            row.stile = StorageType::StileVersione300(cc.CampoDatiGeti(5));
        } else if (id == 2) {
            row.ccValori = cc;
        }
        return Esito::Letto;
    });
}

// ---------------------------------------------------------------------------
// Conversion

using Mappa = QVector<qint32>; // old field number -> new one (0: dropped)

Mappa mappa(std::initializer_list<std::pair<qint32, qint32>> pairs)
{
    Mappa m(4096, 0);
    for (const auto &p : pairs)
        if (p.first >= 0 && p.first < 4096)
            m[p.first] = p.second;
    return m;
}

TipoRiga convertiRiga(const TipoRiga &old, const Mappa &map)
{
    TipoRiga row = old;
    row.ccValori = ContCampo();
    for (int n = old.ccValori.GetNcd_Next(0); n > 0; n = old.ccValori.GetNcd_Next(n)) {
        const QString text = old.ccValori.CampoDatiGet(n);
        if (text.isEmpty())
            continue;
        if (n >= 4096 && n <= 8192)
            row.CampoDatiSet(n, text);
        else if (n < 4096 && map.at(n) > 0)
            row.CampoDatiSet(map.at(n), text);
    }
    if (row.protezione == 2)
        row.protezione = 0;
    return row;
}

// Whether any row holds a text in the field.
bool haTesti(const RigaList &rows, qint32 ncd)
{
    for (qint64 i = 0; i < rows.count(); ++i)
        if (!rows.at(i).CampoDatiGet(ncd).isEmpty())
            return true;
    return false;
}

// The fields that hold texts in the old table's rows or examples but have
// no column in its first view and are not carried (carried says which
// are): their texts have no place to go.
QList<qint32> campiSenzaColonna(const TabellaV2 &old, const std::function<bool(qint32)> &carried)
{
    QSet<qint32> shown;
    if (!old.viste.isEmpty())
        for (const TipoColonna &c : old.viste.first().Colonne())
            shown.insert(c.nrCampoDati);
    QSet<qint32> lost;
    for (const RigaList *rows : {&old.righe, &old.esempi})
        for (qint64 i = 0; i < rows->count(); ++i) {
            const ContCampo &cc = rows->at(i).ccValori;
            for (int n = cc.GetNcd_Next(0); n > 0; n = cc.GetNcd_Next(n))
                if (!shown.contains(n) && !carried(n) && !cc.CampoDatiGet(n).isEmpty())
                    lost.insert(n);
        }
    QList<qint32> fields = lost.values();
    std::sort(fields.begin(), fields.end());
    return fields;
}

void segnalaCampiSenzaColonna(const QList<qint32> &fields, const QString &table)
{
    MsgMgr *msg = ToolMgr::msgMgr;
    for (const qint32 n : fields) {
        if (!msg)
            break;
        AppMsg text(AppMsg::CONVERSIONE_CAMPOSENZACOLONNA);
        text.addArg(n);
        text.addArg(table);
        msg->SetMsgDisplay(true);
        msg->Aggiungi(text, static_cast<ZelCartella *>(nullptr));
    }
}

// Only the user fields keep their numbers in every conversion.
bool campoUtente(qint32 n)
{
    return n >= 4096 && n <= 8192;
}

// Rows and example rows of the old table into the new one, with the old
// table's user columns (4096 and above of its first view).
bool convertiTabella(ZelCartella &doc, const DocumentoV2 &old, qint32 oldType, qint32 newType, const Mappa &rows,
                     const Mappa &examples)
{
    ZDTabDati *t = doc.GetTabDati(quint32(newType));
    const auto found = old.tabelle.constFind(oldType);
    if (!t || found == old.tabelle.constEnd())
        return false;
    ColonnaList userColumns;
    ColonnaList &converted = old.colonneConvertite[quint32(newType)];
    if (!found->viste.isEmpty())
        for (const TipoColonna &c : found->viste.first().Colonne()) {
            const qint32 n = c.nrCampoDati;
            if (n >= 4096 && !t->GetVisteList().GetDefinizioneColonne().NcdColExist(n))
                userColumns.colonne.append(c);
            // A field that neither map carries loses its texts here.
            const bool user = n >= 4096 && n <= 8192;
            const qint32 target = user ? n : (n >= 0 && n < 4096 ? qMax(rows.at(n), examples.at(n)) : 0);
            if (target > 0) {
                TipoColonna moved = c;
                moved.nrCampoDati = target;
                converted.colonne.append(moved);
            } else if (haTesti(found->righe, n) || haTesti(found->esempi, n)) {
                StorageType::Conversione_SegnalaNonTenuta(t->GetName(), c);
            }
        }
    // The fields the maps do not carry and no old column shows.
    segnalaCampiSenzaColonna(campiSenzaColonna(*found, [&](qint32 n) {
                                 return campoUtente(n) || (n >= 0 && n < 4096 && qMax(rows.at(n), examples.at(n)) > 0);
                             }),
                             t->GetName());
    if (!userColumns.colonne.isEmpty()) {
        t->VisteNotifyDatiCampoChange(userColumns);
        doc.VisteNotifyDatiCampoChange(quint32(newType), userColumns);
    }
    RigaList &to = *t->GetRigaList();
    // A new table may start with a blank row to type in: it goes.
    for (qint64 i = to.count() - 1; i >= 0; --i)
        if (to.at(i).ccValori.IsEmpty())
            to.DeleteRighe(i, 1);
    for (qint64 i = 0; i < found->righe.count(); ++i)
        to.AddRiga(convertiRiga(found->righe.at(i), rows), true);
    RigaList &toExamples = *t->GetRigaListEsempi();
    for (qint64 i = 0; i < found->esempi.count(); ++i)
        toExamples.AddRiga(convertiRiga(found->esempi.at(i), examples), true);
    return true;
}

void trimAll(ZDTabDati *t, qint32 ncd)
{
    if (!t)
        return;
    RigaList &rows = *t->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        const QString text = rows.at(i).CampoDatiGet(ncd);
        if (text.trimmed() != text)
            rows.CampoDatiSet(i, ncd, text.trimmed());
    }
}

bool convertiDoppia(ZelCartella &doc, const DocumentoV2 &old)
{
    const bool divisa2 = doc.GetTabDati(105) != nullptr;
    const bool iva = doc.GetTabDati(110) != nullptr;
    Mappa conti = mappa({{1, 1011}, {2, 1012}, {3, 1013}, {4, 1015}, {5, 1016}, {11, 1035}, {13, 1037},
                         {18, 1010}, {19, 1014}});
    if (divisa2) {
        conti[40] = 1050;
        conti[41] = 1051;
    } else {
        conti[7] = 1024;
    }
    Mappa mov = mappa({{1, 1010}, {2, 1011}, {3, 1012}, {4, 1350}, {5, 1351}, {6, 1352}, {7, 1020}, {8, 1021},
                       {25, 1015}, {26, 1016}, {27, 1017}});
    if (divisa2) {
        mov[40] = 1370;
        mov[41] = 1371;
        mov[42] = 1372;
    }
    Mappa movEsempi = mov;
    if (iva) {
        mov[13] = movEsempi[13] = 1111;
        mov[9] = 1112; // the rate of rows only
    }
    if (!convertiTabella(doc, old, 100, 100, conti, conti) || !convertiTabella(doc, old, 101, 103, mov, movEsempi))
        return false;
    trimAll(doc.GetTabDati(100), 1011);
    if (divisa2 && old.tabelle.contains(110)) {
        const Mappa cambi = mappa({{1, 1010}, {2, 1011}, {3, 1012}, {4, 1013}, {5, 1014}, {6, 1015}, {7, 1016},
                                   {8, 1017}});
        convertiTabella(doc, old, 110, 105, cambi, cambi);
    }

    // The VAT rate with a sign and the code of that release: the code
    // carries the rate now, and each code gets its row in the VAT codes.
    ZDTabDati *ivaCod = doc.GetTabDati(110);
    RigaList &rows = *doc.GetTabDati(103)->GetRigaList();
    const QString contoIva = old.applicazione.CampoDatiGet(10);
    const QString contoIvaNeg = old.applicazione.CampoDatiGet(11);
    const qint32 opzione = old.applicazione.CampoDatiGeti(12);
    for (qint64 i = 0; i < rows.count(); ++i) {
        QString r = rows.at(i).CampoDatiGet(1112);
        QString c = rows.at(i).CampoDatiGet(1111);
        if (r.isEmpty())
            continue;
        const bool negativa = r.startsWith(QLatin1Char('-'));
        if (negativa) {
            c = c.isEmpty() ? QStringLiteral("V") + r.mid(1) : c + r.mid(1);
            r = r.mid(1);
        } else {
            c = c.isEmpty() ? QStringLiteral("A") + r : c + r;
        }
        rows.CampoDatiSet(i, 1111, c);
        rows.CampoDatiSet(i, 1112, r);
        if (!ivaCod || c.isEmpty())
            continue;
        RigaList &codes = *ivaCod->GetRigaList();
        bool exists = false;
        for (qint64 k = 0; k < codes.count() && !exists; ++k)
            exists = codes.at(k).CampoDatiGet(1011) == c;
        if (exists)
            continue;
        TipoRiga code;
        code.CampoDatiSet(1011, c);
        code.CampoDatiSet(1016, r);
        code.CampoDatiSet(1017, negativa ? contoIvaNeg : contoIva);
        if (negativa)
            code.CampoDatiSet(1015, QStringLiteral("X"));
        if (opzione <= 0)
            code.CampoDatiSet(1018, QStringLiteral("1"));
        codes.AddRiga(code, true);
    }
    return true;
}

bool convertiCassa(ZelCartella &doc, const DocumentoV2 &old)
{
    const Mappa conti = mappa({{1, 1010}, {2, 1011}, {3, 1014}, {4, 1012}, {6, 1026}, {7, 1027}, {8, 1025},
                               {9, 1035}});
    const Mappa mov = mappa({{1, 1010}, {2, 1011}, {3, 1012}, {4, 1350}, {5, 1351}, {6, 1352}, {7, 1353},
                             {8, 1020}, {16, 1111}});
    return convertiTabella(doc, old, 100, 101, conti, conti) && convertiTabella(doc, old, 101, 103, mov, mov);
}

// The amount with the other sign; "" and a text that is no number stay.
QString segnoOpposto(const QString &amount)
{
    const QString text = amount.trimmed();
    if (text.isEmpty())
        return amount;
    const CDecimal value(text);
    if (value.IsNaN())
        return amount;
    return (CDecimal() - value).GetAsQString(false);
}

bool convertiSemplice(ZelCartella &doc, const DocumentoV2 &old)
{
    const Mappa conti = mappa({{1, 1010}, {2, 1011}, {3, 1014}, {4, 1012}, {5, 1024}, {9, 1035}});
    const Mappa mov = mappa({{1, 1010}, {2, 1011}, {3, 1012}, {4, 1351}, {5, 1357}, {6, 1022}, {7, 1350},
                             {8, 1020}, {20, 1111}});
    if (!old.tabelle.contains(101) || !old.tabelle.contains(102))
        return false;
    if (old.tabelle.contains(100) && !convertiTabella(doc, old, 100, 100, conti, conti))
        return false;
    if (!convertiTabella(doc, old, 101, 101, conti, conti) || !convertiTabella(doc, old, 102, 103, mov, mov))
        return false;
    trimAll(doc.GetTabDati(100), 1011);
    trimAll(doc.GetTabDati(101), 1011);
    ZDTabDati *t = doc.GetTabDati(103);
    trimAll(t, 1357);
    trimAll(t, 1350);
    RigaList &rows = *t->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &r = rows.at(i);
        const QString e = r.CampoDatiGet(1357);
        const QString f = r.CampoDatiGet(1022);
        QString amount = r.CampoDatiGet(1351);
        QString g = r.CampoDatiGet(1350);
        QString account = e;
        if (!e.isEmpty() && !f.isEmpty()) {
            g = f;
        } else if (!f.isEmpty()) {
            account = f;
            amount = segnoOpposto(amount);
        }
        rows.CampoDatiSet(i, 1357, account);
        rows.CampoDatiSet(i, 1351, amount);
        rows.CampoDatiSet(i, 1350, g);
        rows.CampoDatiSet(i, 1022, QString());
    }
    return true;
}

// A VAT declaration of that generation (an income-expense type of its
// own): VAT codes from the old table 101, transactions from 100. A rate
// written with a minus sign is a code of due VAT.
bool convertiDichiarazioneIva(ZelCartella &doc, const DocumentoV2 &old)
{
    const Mappa codici = mappa({{2, 1011}, {3, 1012}, {5, 1016}});
    const Mappa mov = mappa({{1, 1010}, {2, 1011}, {3, 1012}, {7, 1351}, {14, 1111}, {20, 1116}});
    if (!old.tabelle.contains(100) || !old.tabelle.contains(101))
        return false;
    if (!convertiTabella(doc, old, 101, 110, codici, codici) || !convertiTabella(doc, old, 100, 103, mov, mov))
        return false;
    RigaList &codes = *doc.GetTabDati(110)->GetRigaList();
    for (qint64 i = 0; i < codes.count(); ++i) {
        const QString rate = codes.at(i).CampoDatiGet(1016).trimmed();
        if (!rate.startsWith(QLatin1Char('-')))
            continue;
        codes.CampoDatiSet(i, 1016, rate.mid(1));
        codes.CampoDatiSet(i, 1015, QStringLiteral("1"));
    }
    return true;
}

// Report definitions: the rows of the old table 100 into the report table.
bool convertiProspetto(ZelCartella &doc, const DocumentoV2 &old)
{
    const Mappa prosp = mappa({{2, 1012}, {31, 1010}, {33, 1014}, {35, 1018}, {36, 1019}});
    return convertiTabella(doc, old, 100, 100, prosp, prosp);
}

// An address book: the old rows as they are, every old column below the
// user numbers moved to a free user column of the new table with its texts.
bool convertiRubrica(ZelCartella &doc, const DocumentoV2 &old)
{
    const Mappa nessuna(4096, 0);
    ZDTabDati *t = doc.GetTabDati(100);
    const auto found = old.tabelle.constFind(100);
    if (!t || found == old.tabelle.constEnd())
        return false;
    // The user columns come over as in the other types; no other field
    // keeps its old number.
    if (!convertiTabella(doc, old, 100, 100, nessuna, nessuna))
        return false;
    RigaList &rows = *t->GetRigaList();
    RigaList &examples = *t->GetRigaListEsempi();
    rows.DeleteRighe(0, rows.count());
    examples.DeleteRighe(0, examples.count());
    for (qint64 i = 0; i < found->righe.count(); ++i)
        rows.AddRiga(found->righe.at(i), true);
    for (qint64 i = 0; i < found->esempi.count(); ++i)
        examples.AddRiga(found->esempi.at(i), true);
    // A field no old column shows has no column to move to: it goes (the
    // conversion of the table above named it).
    for (const qint32 n : campiSenzaColonna(*found, campoUtente)) {
        rows.CampoDatiVuotaTutti(n);
        examples.CampoDatiVuotaTutti(n);
    }
    if (found->viste.isEmpty())
        return true;
    ColonnaList view = t->GetVisteList().ColonnaListGet(0);
    ColonnaList &converted = old.colonneConvertite[100];
    for (const TipoColonna &c : found->viste.first().Colonne()) {
        const qint32 n = c.nrCampoDati;
        if (n >= ColonnaList::NcdUtentePrimo)
            continue;
        const qint32 m = view.GetNuovoNcd();
        if (m == 0) {
            if (haTesti(rows, n) || haTesti(examples, n))
                StorageType::Conversione_SegnalaNonTenuta(t->GetName(), c);
            rows.CampoDatiVuotaTutti(n);
            examples.CampoDatiVuotaTutti(n);
            continue;
        }
        rows.CampoDatiCambiaNcdTutti(n, m);
        examples.CampoDatiCambiaNcdTutti(n, m);
        // The column keeps its names, header and width: a person knows the
        // texts by them.
        TipoColonna column = c;
        column.nrCampoDati = m;
        column.colonnaSistema = false;
        column.protezioneSistema = false;
        view.ColonnaInsertAt(column, view.count());
        converted.colonne.append(column);
    }
    t->VisteList().ColonnaListSet(view);
    t->VisteNotifyDatiCampoChange(view);
    return true;
}

} // namespace

CartellaAppDes StorageType::V2TipoLetto(qint64 group, qint64 subType)
{
    qint64 g = group;
    qint64 s = subType;
    if (group == 100 && subType == 100)
        s = 110;
    else if (group == 100 && subType == 120)
        s = 500;
    else if (group == 105 && subType == 100)
        g = 100, s = 130;
    else if (group == 105 && subType == 120)
        g = 100, s = 500;
    else if (group == 110 && subType == 100)
        s = 110;
    else if (group == 200 && subType == 200)
        g = 410, s = 100;
    else if (group == 400)
        s = 100;
    return CartellaAppDes(qint32(qBound<qint64>(0, g, 1 << 30)), qint32(qBound<qint64>(0, s, 1 << 30)), 100);
}

ZelCartella *StorageType::DatiReadVersion200_Start(const QString &path)
{
    TipoFileParsecVer2 file(path);
    if (!file.Open(TipoFile::ModeRead, TipoFile::AccessBinary))
        return nullptr;
    DocumentoV2 old;
    LettoreV2 reader(file);
    const bool read = reader.leggi(old);
    file.Close();
    if (!read || !ToolMgr::cartMgr)
        return nullptr;

    OpzioniCreaCartella options(old.tipo);
    options.InizializzaDaImpostazioniBase();
    options.tipoArrotondamento = 3;
    MsgMgr *msg = ToolMgr::msgMgr;
    if (!(msg && (msg->IsTestMode() || msg->IsCmdMode()))) {
        if (INuovaCartella *dialogs = ZelCartMgr::GetDialoghiNuovaCartella()) {
            if (!dialogs->ImpostazioniNuovaCartella(options, true))
                return nullptr;
            options.SetValoriInImpostazioniBase();
        }
    }
    options.decimaliImporto = old.decimali;
    options.decimaliImportoValuta = old.decimali;
    ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_SenzaTabelle(options);
    if (!doc)
        return nullptr;
    doc->DatiBase().intestazione1 = old.intestazione1;
    doc->DatiBase().intestazione2 = old.intestazione2;
    // The old password protects the converted document (tested by the
    // opener, stored as its hash at the next save).
    doc->DatiBase().password = old.password;
    doc->CreateAllDataUnits();
    doc->SetNomeFile(TipoFile::GetNomeFileCompleto(path));

    ZelAction *action = doc->GetZelAction();
    const qint32 accounting = action ? action->GetTipoContabilita() : 0;
    bool ok = false;
    const int classe = GruppiApplicazioni::GetClasseZelAction(doc->GetAppDes());
    if (classe == GruppiApplicazioni::CLASSE_ZELRUBRICA)
        ok = convertiRubrica(*doc, old);
    else if (classe == GruppiApplicazioni::CLASSE_CONTPROSP1)
        ok = convertiProspetto(*doc, old);
    else if (accounting == 1)
        ok = convertiDoppia(*doc, old);
    else if (accounting == 2 && action->IsContaSemplice())
        ok = convertiSemplice(*doc, old);
    else if (accounting == 2)
        // The type of an old VAT declaration marks the document it creates.
        ok = doc->GetAttribute(2000) == QLatin1String("DICHIVA") ? convertiDichiarazioneIva(*doc, old)
                                                                 : convertiCassa(*doc, old);
    if (ok && action) {
        Conversione_LasciaFuori(doc, old.colonneConvertite);
        if (accounting == 1)
            V3Converti_InvertiMoltCambi(doc);
        action->V2Converti_Impostazioni(old.applicazione);
        action->V3Converti_DopoUnione();
        action->RicalcolaTutto();
        // What every read of a file completes (the section column of each
        // table, the updates of older versions), so that the converted
        // document is the one its saved file gives again.
        doc->VerifyLettoTutto_AggiornaValori();
        Conversione_DefinizioniComeLette(doc);
        doc->SysKey_SetSysKeyConValoriVariabili();
    }
    if (!ok) {
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        return nullptr;
    }
    if (msg) {
        msg->SetMsgDisplay(true);
        AppMsg text(AppMsg::CONVERSIONE_VER);
        text.addArg(QStringLiteral("2.02"));
        msg->Aggiungi(text, static_cast<ZelCartella *>(nullptr));
    }
    doc->SetConvertita(true);
    doc->SetModified(true);
    return doc;
}
