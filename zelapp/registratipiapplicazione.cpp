#include "zelapp/registratipiapplicazione.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/document/iimportaestratto.h"
#include "zelapp/apriestratto.h"
#include "zelapp/appsystem/appsystem.h"
#include "zelapp/archive/cb_archiviato.h"
#include "zelapp/cambi/storicocambi.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/payroll/payroll.h"
#include "zelapp/prosp/contprosp1.h"
#include "zelapp/rubrica/zelrubrica.h"
#include "zelapp/zelcassa/contcassa.h"

namespace {

template <class T>
ZelAction *crea(ZelCartella *document, const OpzioniCreaCartella &options)
{
    return new T(document, options);
}

} // namespace

void RegistraTipiApplicazione()
{
    using G = GruppiApplicazioni;
    G::RegistraCostruttore(G::CLASSE_CONTDOPPIA, &crea<ContDoppia>);
    G::RegistraCostruttore(G::CLASSE_STORICOCAMBI, &crea<StoricoCambi>);
    G::RegistraCostruttore(G::CLASSE_CONTPROSP1, &crea<ContProsp1>);
    G::RegistraCostruttore(G::CLASSE_CONTCASSA, &crea<ContCassa>);
    G::RegistraCostruttore(G::CLASSE_ZELRUBRICA, &crea<ZelRubrica>);
    G::RegistraCostruttore(G::CLASSE_APPSYSTEM, &crea<AppSystem>);
    G::RegistraCostruttore(G::CLASSE_PAYROLL, &crea<Payroll>);
    // The accounting object runs the archive through the driver of the
    // archive module, which sits above it.
    ContBase::SetArchiviaFactory([](ZelCartella *document, int tipo) -> IArchiviaTo * {
        return new CB_ArchiviaTo(document, tipo);
    });
    // A file that is no document may be a bank statement.
    IImportaEstratto::SetLettore(&ApriEstrattoComeCartella);
}
