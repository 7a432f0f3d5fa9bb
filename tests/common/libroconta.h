// An accounting document built in the test: the type by application group
// and sub-type (100 double-entry: sub-type 100 plain, 110 VAT, 120
// multi-currency; 110 income and expense, 130 cash book), basic currency
// CHF with two decimals, US English, its tables filled with rows given as
// pairs of field number and text. The caller must have registered the
// application types and made the message manager: avviaTestConta() in a
// test class's initTestCase does both, chiudiTestConta() undoes it.
#pragma once

#include "base/app/ccmdexecute.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/cmdexecute_param.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QLocale>
#include <QStandardPaths>
#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>

// What every accounting test class sets up once: US English, test paths, a
// message manager in test mode and the application types.
inline void avviaTestConta()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardPaths::setTestModeEnabled(true);
    ToolMgr::msgMgr = new MsgMgr;
    ToolMgr::msgMgr->SetTestMode(true);
    RegistraTipiApplicazione();
}

// The same for the classes that share the message manager and the wait
// tool with the other classes of their executable: each is made only when
// missing and is left in place at the end.
inline void avviaTestContaCondiviso()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardPaths::setTestModeEnabled(true);
    if (!ToolMgr::msgMgr) {
        ToolMgr::msgMgr = new MsgMgr;
        ToolMgr::msgMgr->SetTestMode(true);
    }
    if (!ToolMgr::waitTool)
        ToolMgr::waitTool = new WaitTool;
    RegistraTipiApplicazione();
}

inline void chiudiTestConta()
{
    delete ToolMgr::msgMgr;
    ToolMgr::msgMgr = nullptr;
}

// A row from pairs of field number and text.
inline TipoRiga rigaConta(std::initializer_list<std::pair<qint32, const char *>> cells)
{
    TipoRiga r;
    for (const auto &c : cells)
        r.CampoDatiSet(c.first, QString::fromUtf8(c.second));
    return r;
}

struct LibroConta
{
    // make, when given, builds the type's object (a test's subclass that
    // records or interrupts); budget adds the Budget table.
    using Crea = ContBase *(*)(ZelCartella *, const OpzioniCreaCartella &);
    LibroConta(qint32 group, qint32 subType, bool budget = false, Crea make = nullptr)
    {
        OpzioniCreaCartella o(CartellaAppDes(group, subType, 0));
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        o.decimaliImporto = 2;
        o.decimaliImportoValuta = 2;
        o.tipoArrotondamento = 3;
        o.conBudget = budget;
        doc.reset(new ZelCartella(o));
        if (make)
            doc->SetZelAction(make(doc.get(), o));
        else
            doc->SetZelAction(GruppiApplicazioni::CreaZelAction(doc.get(), o));
        doc->CreateAllDataUnits();
        conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        conta->VerifyLettoTuttoDaFile();
        DatiBaseConta &d = conta->GetDatiBaseConta();
        d.DivisaBase = QStringLiteral("CHF");
        d.ArrotondaDivisaBase = CArrotonda(2, 3);
        ToolMgr::msgMgr->ClearList(true);
    }
    // Replaces the rows of a table the document has.
    void set(qint32 table, const QList<TipoRiga> &rows)
    {
        RigaList list;
        for (const TipoRiga &r : rows)
            list.AddRiga(r, true);
        doc->GetTabDati(quint32(table))->SetRighe(list);
        doc->GetTabDati(quint32(table))->ChiaviDaRicostruire();
    }
    QString cella(qint32 table, qint64 row, qint32 ncd) const
    {
        QString out;
        doc->GetTabDati(quint32(table))->CampoDatiGet(row, ncd, out);
        return out;
    }
    // Recalculates the whole book by the "calc_all" command, or directly;
    // the command's result code (0 when direct).
    int ricalcolaTutto(bool byCommand)
    {
        if (!byCommand) {
            conta->RicalcolaTutto();
            return 0;
        }
        CCmdExecute runner;
        CmdExecute_param param(doc.get(), nullptr);
        param.command = QStringLiteral("calc_all");
        runner.Execute(param);
        return param.resultCode;
    }

    std::unique_ptr<ZelCartella> doc;
    ContBase *conta = nullptr;
};
