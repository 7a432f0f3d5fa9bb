// Times the transaction lock of a large cash book: 100,000 dated
// transactions are locked (numbered, stamped with both digests and
// protected, with the undo step recorded), then the chain is verified.
#include "benchavvio.h"

#include "base/app/toolmgrstart.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cdate.h"
#include "zelapp/accounting/contbase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchAvvio::Programma programma;
    const qint64 count = 100000;
    int result = 0;
    {
        OpzioniCreaCartella options(CartellaAppDes(130, 100, 100));
        ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        // The lock refuses a book whose transactions have errors, so the
        // categories the transactions name are in Categories, as in a
        // user's book.
        const int categories = 40;
        RigaList categoryRows;
        for (int c = 0; c < categories; ++c) {
            TipoRiga row;
            row.CampoDatiSet(1011, QStringLiteral("C%1").arg(c));
            row.CampoDatiSet(1012, QStringLiteral("Category %1").arg(c));
            categoryRows.AddRiga(row, true);
        }
        doc->GetTabDati(ContBase::TAB_CATEGORIE)->SetRighe(categoryRows);
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        RigaList rows;
        for (qint64 i = 0; i < count; ++i) {
            TipoRiga row;
            row.CampoDatiSet(1010, CDate::AggiungiGiorni(QStringLiteral("20240101"), int(i % 365)));
            row.CampoDatiSet(1011, QString::number(i + 1));
            row.CampoDatiSet(1012, QStringLiteral("Transaction %1").arg(i));
            row.CampoDatiSet(i % 3 ? 1351 : 1352, QString::number((i * 7919) % 100003) + QStringLiteral(".25"));
            row.CampoDatiSet(1350, QStringLiteral("C%1").arg(i % categories));
            rows.AddRiga(row, true);
        }
        mov->SetRighe(rows);

        MsgMgr *messages = ToolMgr::msgMgr;
        messages->ClearList(true);
        QElapsedTimer t;
        t.start();
        const bool locked = conta->Blocco_BloccaConta(QStringLiteral("20241231"), QString());
        const qint64 lockNs = t.nsecsElapsed();
        t.restart();
        DatiVerificaBlocco check;
        // A book without a lock verifies as valid; the bench wants the lock.
        const bool valid = conta->Blocco_VerificaBlocco(check) && check.BloccoAttivo && check.BloccoValido;
        const qint64 verifyNs = t.nsecsElapsed();
        std::printf("lock %lld transactions      %10.1f ms (%s)\n", static_cast<long long>(count), lockNs / 1e6,
                    locked ? "locked" : "FAILED");
        std::printf("verify %lld transactions    %10.1f ms (%s, last number %lld)\n",
                    static_cast<long long>(count), verifyNs / 1e6, valid ? "valid" : check.BloccoAttivo ? "NOT VALID" : "no lock",
                    static_cast<long long>(check.UltimoNumeroBlocco));
        if (!locked) {
            // The refusal is the last message the lock posted; the row
            // errors that caused it come before it.
            const QList<quint64> ids = messages->GetListaMessaggi();
            std::fprintf(stderr, "lock refused: %s\n",
                         ids.isEmpty() ? "no message posted"
                                       : qPrintable(messages->GetMessaggio(ids.last()).FormattaMessaggio(false, false)));
            if (ids.size() > 1)
                std::fprintf(stderr, "first kept of %d messages: %s\n", int(ids.size()),
                             qPrintable(messages->GetMessaggio(ids.first()).FormattaMessaggio(false, false)));
        }
        result = locked && valid ? 0 : 1;
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }
    ToolMgr::Stop();
    return result;
}
