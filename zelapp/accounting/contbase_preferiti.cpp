// The archive of an accounting document from the command line and the
// composition lists of the accounting. The archive driver itself lives in
// a module above this one; it installs its factory here at start-up.
#include "zelapp/accounting/contbase.h"

#include "base/document/convertto_parametri.h"
#include "base/document/cmdexecute_param.h"
#include "base/document/iarchiviato.h"
#include "base/document/ipreferiti.h"
#include "base/messages/apptext.h"

#include <QCoreApplication>

#include <memory>

// Keeps the factory that ArchiviaParam asks for a driver on every call. While none is installed,
// ArchiviaParam returns false without archiving; a later call replaces the earlier factory.
void ContBase::SetArchiviaFactory(IArchiviaTo::Factory factory)
{
    s_archiviaFactory = factory;
}

// Reads the file type from param2 and runs one archive with a driver made for it. False covers an
// unknown type, no document, no driver and a failed run, so the caller can't tell these apart.
bool ContBase::ArchiviaParam(CmdExecute_param &param)
{
    const int type = ConvertTo_Parametri::GetTipoDaStringa(param.param2);
    if (type == ConvertTo_Parametri::Nessuna || !m_cartella)
        return false;
    // The pointer owns the driver and deletes it on return, so the factory has to hand over an
    // object made with new that nobody else deletes.
    std::unique_ptr<IArchiviaTo> driver(s_archiviaFactory ? s_archiviaFactory(m_cartella, type) : nullptr);
    return driver && ArchiviaParam_ConDriver(*driver, param, m_cartella);
}

// The ids written here are the ones PreferitiGetParam looks up, so an id has to change in both
// places or the lookup falls through to ZelAction.
IPreferiti ContBase::Archivia_Preferiti(int tipo)
{
    const QString exportText = AppText(AppText::ARCHIVIA).translate();
    switch (tipo) {
    case ConvertTo_Parametri::Pdf:
        return IPreferiti(m_cartella, QStringLiteral("ArchiviaPdf"), exportText + QStringLiteral("Pdf"));
    case ConvertTo_Parametri::Excel:
        return IPreferiti(m_cartella, QStringLiteral("ArchiviaExcel"), exportText + QStringLiteral("Excel"));
    case ConvertTo_Parametri::Xml:
        return IPreferiti(m_cartella, QStringLiteral("ArchiviaXml"), exportText + QStringLiteral("Xml"));
    // Html has no case of its own: it lands here together with any type not listed above.
    default:
        return IPreferiti(m_cartella, QStringLiteral("ArchiviaHtml"), exportText + QStringLiteral("Html"));
    }
}

IPreferiti ContBase::FaiRiassuntoIva_Preferiti()
{
    return IPreferiti(m_cartella, QStringLiteral("RiassuntoIva"), QCoreApplication::translate("ContBase", "Report"));
}

IPreferiti ContBase::Resoconto_Preferiti() const
{
    return IPreferiti(m_cartella, QStringLiteral("AccountingReport"), QCoreApplication::translate("ContBase", "Report"));
}

IPreferiti ContBase::SingleEntryJournal_Preferiti() const
{
    return IPreferiti(m_cartella, QStringLiteral("SingleEntryJournal"),
                      ContaText(ContaText::CAPTION_SINGLEENTRYJOURNAL).translate());
}

// Turns an id back into its parameters by an exact, case-sensitive match: "ArchiviaPdf" is found,
// "archiviapdf" goes on to ZelAction.
IPreferiti ContBase::PreferitiGetParam(const QString &id)
{
    if (id == QLatin1String("AccountingReport"))
        return Resoconto_Preferiti();
    if (id == QLatin1String("RiassuntoIva"))
        return FaiRiassuntoIva_Preferiti();
    if (id == QLatin1String("ArchiviaExcel"))
        return Archivia_Preferiti(ConvertTo_Parametri::Excel);
    if (id == QLatin1String("ArchiviaHtml"))
        return Archivia_Preferiti(ConvertTo_Parametri::Html);
    if (id == QLatin1String("ArchiviaPdf"))
        return Archivia_Preferiti(ConvertTo_Parametri::Pdf);
    if (id == QLatin1String("ArchiviaXml"))
        return Archivia_Preferiti(ConvertTo_Parametri::Xml);
    if (id == QLatin1String("SingleEntryJournal"))
        return SingleEntryJournal_Preferiti();
    return ZelAction::PreferitiGetParam(id);
}

// Returns null whatever the id, so a caller has to test the result before using it.
IReportCreator *ContBase::CreaReportCreator(const QString &)
{
    return nullptr;
}
