// A document with one table of five columns (two texts, a number, an
// amount, a date) and a model over it, shared by the table-model suites.
// The program-wide settings and message manager exist for the suite's
// lifetime (ModelEnvironment in initTestCase/cleanupTestCase).
#pragma once

#include "common/tabdatifixture.h"

#include "base/common/toolmgr.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"

#include <QLocale>
#include <QStandardPaths>

#include <memory>

namespace {

// Has no state of its own: everything lives in program-wide pointers, so two suites' environments
// cannot be active side by side in one process.
struct ModelEnvironment
{
    // Must come before reset, which follows the message and settings pointers without testing
    // them.
    static void start()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The separators of the cell texts: English (United States).
        static SetupInternazionale setup;
        setup.AggiornaDati(QLocale(QLocale::English, QLocale::UnitedStates));
        // The pointer stays valid after start returns because setup is static.
        CStart::setupInt = &setup;
        QStandardPaths::setTestModeEnabled(true);
        ToolMgr::msgMgr = new MsgMgr;
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::impostazioniBase = new ImpostazioniBase;
        ToolMgr::impostazioniBase->zoom = 100;
    }
    static void stop()
    {
        // Only detached, since setup is static; the other two objects came from new and are
        // deleted here.
        CStart::setupInt = nullptr;
        delete ToolMgr::msgMgr;
        ToolMgr::msgMgr = nullptr;
        delete ToolMgr::impostazioniBase;
        ToolMgr::impostazioniBase = nullptr;
    }
    // Puts back the settings and empties the message list, so that one test's changes do not reach
    // the next.
    static void reset()
    {
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::impostazioniBase->zoom = 100;
        ToolMgr::impostazioniBase->showNegativeNumbersInRed = true;
    }
};

struct ModelFixture : TabDatiFixture
{
    enum { NCD_NUMERO = 14 };
    // View positions of the fixture's columns.
    enum { COL_CONTO = 0, COL_DESCR = 1, COL_IMPORTO = 2, COL_DATA = 3, COL_NUMERO = 4 };

    // The order counts: columns, rows, clearing of the modified flags, then the model. A test thus
    // starts with an unmodified document and a model built over the finished table.
    explicit ModelFixture(int rows = 3, bool appendRows = true)
    {
        ColonnaList fields = table->GetColonnaList();
        // Position -1 appends the column, which makes it the fifth, as COL_NUMERO = 4 expects.
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Quantity"), NCD_NUMERO, TipoDefCampo(TVC_Numero), 100), -1);
        for (TipoColonna &column : fields.colonne)
            if (column.nrCampoDati == NCD_IMPORTO)
                column.defCampo.arrotonda.SetDecimals(2);
        // fields is a local copy; the new column and the decimals reach the table only here.
        table->VisteList().ColonnaListSet(fields);
        table->SetAppendRighe(appendRows);
        for (int i = 0; i < rows; ++i) {
            TipoRiga row;
            row.CampoDatiSet(NCD_CONTO, QStringLiteral("A%1").arg(i));
            table->GetRigaList()->AddRiga(row, true);
        }
        table->SetModified(false);
        doc.SetModified(false);
        model.reset(new ZelTableModel(table, nullptr));
    }

    // Goes past the model: the row is read, one field changed and the row written back, which
    // keeps its other fields.
    void setCell(int row, qint32 ncd, const QString &stored)
    {
        TipoRiga r;
        table->GetRigaList()->RigaGet(row, r);
        r.CampoDatiSet(ncd, stored);
        table->GetRigaList()->RigaSet(row, r);
    }
    // Takes a plain function pointer, so a lambda passed here cannot capture anything.
    void setRow(int row, void (*change)(TipoRiga &))
    {
        TipoRiga r;
        table->GetRigaList()->RigaGet(row, r);
        change(r);
        table->GetRigaList()->RigaSet(row, r);
    }
    // The parameter is changed behind the model's back, so the model is given the default view
    // again to take it up.
    void protectColumn(qint32 ncd)
    {
        table->VisteList().SetColonnaParametro(ncd, TipoColonna::ColProtezioneSistema, QStringLiteral("1"));
        model->setVistaAttuale(table->GetVisteList().GetDefaultNrVista());
    }
    QString display(int row, int column) const
    {
        return model->data(model->index(row, column), Qt::DisplayRole).toString();
    }
    int undoCount() { return doc.GetStoriaUndo()->UndoCount(); }

    // Declared in the derived struct, so it is destroyed before the base's table and document.
    std::unique_ptr<ZelTableModel> model;
};

} // namespace
