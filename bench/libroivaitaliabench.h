// The books of the Italian VAT benches: generated double-entry VAT books
// of one year (BooksGen's defaults: 500 accounts), every account a party
// with an eleven-digit VAT number (every seventh in San Marino),
// transactions alternately sales and purchases at 22%, recalculated.
#pragma once

#include "booksgen.h"

#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"

#include <QString>

#include <memory>
#include <utility>

// Double-entry VAT books filled by gen, their accounting period gen's
// first year; the VAT codes and parties are each bench's own.
inline std::unique_ptr<ZelCartella> libroIvaAnnuo(const BooksGen &gen)
{
    std::unique_ptr<ZelCartella> doc = booksGenDocument(100, 110);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    gen.fillDocument(conta);
    DatiBaseConta &d = conta->GetDatiBaseConta();
    const QString year = QString::number(gen.options().firstYear);
    d.DataInizio = year + QStringLiteral("0101");
    d.DataFine = year + QStringLiteral("1231");
    return doc;
}

inline std::unique_ptr<ZelCartella> libroIva(qint64 transactions)
{
    BooksGenOptions options;
    options.transactions = transactions;
    options.years = 1;
    const BooksGen gen(options);
    std::unique_ptr<ZelCartella> doc = libroIvaAnnuo(gen);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());

    RigaList &conti = *doc->GetTabDati(quint32(ContBase::TAB_CONTI))->GetRigaList();
    QString contoIva;
    for (qint64 i = 0; i < conti.count(); ++i) {
        const QString id = conti.at(i).CampoDatiGet(1011);
        if (id.isEmpty())
            continue;
        if (contoIva.isEmpty())
            contoIva = id;
        conti.CampoDatiSet(i, 1040, QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
        conti.CampoDatiSet(i, 1117, i % 7 == 0 ? QStringLiteral("037") : QStringLiteral("086"));
    }
    RigaList &codici = *conta->GetTabIvaCod()->GetRigaList();
    for (const auto &c : {std::make_pair("V22", "V-IM"), std::make_pair("A22", "A-IM")}) {
        TipoRiga r;
        r.CampoDatiSet(1011, QLatin1String(c.first));
        r.CampoDatiSet(1013, QLatin1String(c.second));
        r.CampoDatiSet(1015, c.second[0] == 'V' ? QStringLiteral("1") : QString());
        r.CampoDatiSet(1016, QStringLiteral("22"));
        r.CampoDatiSet(1017, contoIva);
        codici.AddRiga(r, true);
    }
    RigaList &movimenti = *conta->GetTabMov()->GetRigaList();
    for (qint64 i = 0; i < movimenti.count(); ++i)
        movimenti.CampoDatiSet(i, 1111, i % 2 ? QStringLiteral("A22") : QStringLiteral("V22"));
    conta->RicalcolaTutto();
    return doc;
}

// What a table's rows hold, as the heap holds it: the rows, the cell
// records that own a block (a block shared by several rows counted once),
// the cells and their characters, the bytes of the blocks (header, three
// units per cell, the text, rounded as the allocator rounds) and of the
// rows' array, and the columns that take most of the text. Printed to
// tell where the memory of a list or a table goes.
#include <QHash>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <cstdio>

#include <malloc.h>

// The C library's heap: in use, free inside it (freed blocks it keeps,
// which the resident size still counts), and in blocks of their own.
inline void stampaHeap(const char *quando)
{
    const struct mallinfo2 heap = mallinfo2();
    std::printf("  heap %s: %.0f MB in use, %.0f MB free inside it, %.0f MB mapped on its own\n", quando,
                heap.uordblks / 1048576.0, heap.fordblks / 1048576.0, heap.hblkhd / 1048576.0);
}

inline void stampaStrutturaRighe(const char *nome, const RigaList &righe)
{
    struct PerColonna
    {
        qint64 celle = 0;
        qint64 caratteri = 0;
        QSet<QString> testi;
    };
    QHash<qint32, PerColonna> colonne;
    QSet<const void *> blocchi;
    qint64 celle = 0, caratteri = 0, byteBlocchi = 0;
    for (qint64 i = 0; i < righe.count(); ++i) {
        const ContCampo &valori = righe.at(i).Valori();
        if (valori.IsEmpty())
            continue;
        const ContCampo::FieldRange campi = valori.Fields();
        const void *blocco = (*campi.begin()).text.data();
        const bool nuovo = !blocchi.contains(blocco);
        qint64 unita = 0;
        for (const ContCampo::FieldRef f : campi) {
            unita += 3 + f.text.size();
            if (!nuovo)
                continue;
            ++celle;
            caratteri += f.text.size();
            PerColonna &c = colonne[f.ncd];
            ++c.celle;
            c.caratteri += f.text.size();
            if (c.testi.size() < 100000)
                c.testi.insert(f.text.toString());
        }
        if (nuovo) {
            blocchi.insert(blocco);
            byteBlocchi += (24 + 2 * (unita + 1) + 8 + 15) / 16 * 16;
        }
    }
    const qint64 n = qMax<qint64>(1, righe.count());
    std::printf("  %s: %lld rows (%zu bytes each in the list), %lld own cell blocks, %lld cells (%.1f a block), "
                "%lld characters; blocks %.1f MB (%.0f bytes a row), rows' array %.1f MB\n",
                nome, static_cast<long long>(righe.count()), sizeof(TipoRiga), static_cast<long long>(blocchi.size()),
                static_cast<long long>(celle), blocchi.isEmpty() ? 0.0 : double(celle) / blocchi.size(),
                static_cast<long long>(caratteri), byteBlocchi / 1048576.0, double(byteBlocchi) / n,
                double(righe.count()) * sizeof(TipoRiga) / 1048576.0);
    QVector<QPair<qint64, qint32>> ordine;
    for (auto it = colonne.cbegin(); it != colonne.cend(); ++it)
        ordine.append(qMakePair(it->caratteri + 3 * it->celle, it.key()));
    std::sort(ordine.begin(), ordine.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::printf("    columns by units (cells, characters, distinct texts):");
    for (int k = 0; k < ordine.size() && k < 14; ++k) {
        const PerColonna &c = colonne.value(ordine.at(k).second);
        std::printf("%s %d (%lld, %lld, %d)", k % 5 == 0 ? "\n     " : "", ordine.at(k).second,
                    static_cast<long long>(c.celle), static_cast<long long>(c.caratteri), int(c.testi.size()));
    }
    std::printf("\n    %d columns used\n", int(colonne.size()));
}
