// Times the composition menus and the manager on a list of many
// compositions (200 by default; the argument gives another count): filling
// a document window's compositions menu, which reads the stored list from
// the document and loads every composition's record to know whether it
// opens its settings first, and building the manager dialog's table, which
// loads every record for its description. Prints the best of five runs.
#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/ipreferiti.h"
#include "base/document/parametridlg.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "ui/compositions/dlgpreferiti.h"
#include "ui/compositions/menupreferiti.h"

#include "booksgen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

class AzioneLista : public ZelAction
{
public:
    using ZelAction::ZelAction;
    IPreferiti PreferitiGetParam(const QString &id) override
    {
        return IPreferiti(GetZelCartella(), id, QStringLiteral("Report"));
    }
};


} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);

    ZelCartella doc{OpzioniCreaCartella()};
    doc.SysKey_CreateUnit();
    auto *action = new AzioneLista(&doc, OpzioniCreaCartella());
    doc.SetZelAction(action);
    {
        IPreferiti list(&doc, QStringLiteral("ArchiviaPdf"), QStringLiteral("Report"));
        for (int i = 0; i < n; ++i) {
            ParametriDlgXML record;
            record.csDescrizioneParametri = QStringLiteral("Composition number %1").arg(i);
            record.apriDialogoImpostazioni = i % 2 == 0;
            list.SetParametriPreferito(QStringLiteral("Report %1").arg(i, 5, 10, QLatin1Char('0')), record);
        }
        list.Salva(false);
    }

    MenuPreferitiApp menu(action, QStringLiteral("ArchiviaPdf"));
    const double menuMs = benchBestOf(5, [&] { emit menu.aboutToShow(); });
    std::printf("compositions menu, %d entries: %.2f ms (%d actions)\n", n, menuMs, menu.actions().size());

    IPreferiti list = action->PreferitiGetParam(QStringLiteral("ArchiviaPdf"));
    const double managerMs = benchBestOf(5, [&] { DlgPreferiti dialog(&list, nullptr); });
    std::printf("manager dialog, %d rows: %.2f ms\n", n, managerMs);

    ToolMgr::Stop();
    return 0;
}
