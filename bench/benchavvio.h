// The start of a bench process that makes documents: the program's types
// registered, the process set-up and the tool manager started, messages
// kept quiet; and the row counts a bench takes from its arguments.
#pragma once

#include "base/app/toolmgrstart.h"
#include "base/messages/msgmgr.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QList>
#include <QStandardPaths>
#include <QStringList>

#include <optional>

namespace BenchAvvio {

// Lives for the whole of main, after the application object.
class Programma
{
public:
    Programma()
    {
        QStandardPaths::setTestModeEnabled(true);
        RegistraTipiApplicazione();
        m_start.emplace();
        ToolMgr::Start();
        ToolMgr::msgMgr->SetTestMode(true);
    }

private:
    std::optional<CStart> m_start;
};

// The numbers given on the command line, or the default when none is.
inline QList<qint64> Dimensioni(const QCoreApplication &app, qint64 predefinita)
{
    QList<qint64> sizes;
    for (const QString &arg : app.arguments().mid(1))
        sizes << arg.toLongLong();
    if (sizes.isEmpty())
        sizes << predefinita;
    return sizes;
}

// The main of a bench that starts the whole program: run(n) for each size.
template <class F>
int MisuraConProgramma(int argc, char *argv[], qint64 predefinita, F run)
{
    QCoreApplication app(argc, argv);
    Programma programma;
    for (qint64 n : Dimensioni(app, predefinita))
        run(n);
    return 0;
}

// The main of a bench that needs only the program's types and a quiet
// message manager, not the tool manager: run(n) for each size.
template <class F>
int MisuraConTipi(int argc, char *argv[], qint64 predefinita, F run)
{
    QCoreApplication app(argc, argv);
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;
    RegistraTipiApplicazione();
    for (qint64 n : Dimensioni(app, predefinita))
        run(n);
    return 0;
}

} // namespace BenchAvvio
