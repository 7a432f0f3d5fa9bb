// The Italian VAT commands of the double-entry window: the four reports in
// the print preview through their compositions, the taxpayer data, the
// Italian VAT journal in a tab and the communication file. Each command
// reads the taxpayer record from the document and keeps it for as long as
// the report that borrows it.
#include "ui/zelapp/doppiaba/doppiabasewindow.h"

#include "base/app/ccmdexecute.h"
#include "base/common/toolmgr.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "base/document/writerefusal.h"
#include "system/checkedsavefile.h"
#include "system/filecontent.h"
#include "system/csystem.h"
#include "system/documentsavefile.h"
#include "ui/italianvat/dlgivaitaliadaticontribuente.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"
#include "zelapp/reportivaitalia/reportivaitalia_creator.h"
#include "zelapp/reportivaitalia/spesometro2012_inviotelematico.h"

#include <QAction>
#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTextStream>

#include <memory>

namespace {

// The composition id of the journal's tab, whose refresh runs it again.
const char *const kIdLibroGiornale = "REPORTIVAITALIA_LIBROGIORNALE";

// Where the books keep the communication file last written, offered the
// next time (beside the books as its name alone).
const char *const kSezioneFile = "CARTELLA";
const char *const kChiaveFile = "ReportIvaItaliaFileComunicazione";

} // namespace

void DoppiaBaseWindow::CreaMenuIvaItalia()
{
    ContBase *conta = GetContaBase();
    QMenu *conta1 = menuConta1();
    if (!conta || !conta->IsDoppia() || !conta->GetDatiBaseConta().ConIva || !conta1)
        return;
    m_menuIvaItalia = new QMenu(conta1);
    m_menuIvaItalia->setObjectName(QStringLiteral("menuIvaItalia"));
    // The entries read as the dialogs they open (fixed Italian texts).
    const struct
    {
        const char *name;
        const char *slot;
        const char *text;
    } voci[] = {
        {"actIvaItaliaRegistri", SLOT(ReportIvaItaliaRegistriIva()), "Stampa registri iva..."},
        {"actIvaItaliaCFTotali", SLOT(ReportIvaItaliaCFTotali()), "Stampa totali clienti/fornitori..."},
        {"actIvaItaliaCFDettaglio", SLOT(ReportIvaItaliaCFDettaglio()),
         "Stampa riepilogo aliquote IVA clienti/fornitori..."},
        {"actIvaItaliaSpesometro", SLOT(ReportIvaItaliaSpesometro()), "Stampa spesometro..."},
        {"actIvaItaliaSpesometro2012", SLOT(ReportIvaItaliaSpesometro2012()), "Stampa spesometro 2012..."},
        {"actIvaItaliaLibroGiornale", SLOT(ReportIvaItaliaLibroGiornale()), "Registrazioni IVA Italia"},
        {nullptr, nullptr, nullptr},
        {"actIvaItaliaDatiContribuente", SLOT(ReportIvaItaliaDatiContribuente()), "Dati contribuente..."},
        {"actIvaItaliaInvioTelematico", SLOT(ReportIvaItaliaSpesometro2012InvioTelematico()),
         "Compilazione spesometro..."},
    };
    for (const auto &voce : voci) {
        if (!voce.name) {
            m_menuIvaItalia->addSeparator();
            continue;
        }
        auto *a = new QAction(QString::fromUtf8(voce.text), m_menuIvaItalia);
        a->setObjectName(QLatin1String(voce.name));
        connect(a, SIGNAL(triggered()), this, voce.slot);
        m_menuIvaItalia->addAction(a);
    }
    // Beside the Swiss VAT reports: right after their submenu.
    QAction *after = nullptr;
    if (auto *svizzera = conta1->findChild<QMenu *>(QStringLiteral("menuIvaCH")))
        after = svizzera->menuAction();
    const QList<QAction *> actions = conta1->actions();
    const int at = actions.indexOf(after);
    QAction *before = at >= 0 && at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
    conta1->insertMenu(before, m_menuIvaItalia);
}

ContDoppia *DoppiaBaseWindow::ContaIvaItalia(DatiContribuente &dati, bool periodo)
{
    ContDoppia *conta = GetContDoppia();
    ZelCartella *document = GetZelCartella();
    if (!conta || !document)
        return nullptr;
    // Everything here reads the tables: a value being typed counts.
    contaPerComando(true);
    if (periodo && !ControllaPeriodo())
        return nullptr;
    dati.LeggiDaDocumento(document);
    return conta;
}

bool DoppiaBaseWindow::ReportIvaItaliaVisualizza(RapportoIvaItalia report, const QString &nome,
                                                VisualizzaFlags flags)
{
    // Declared before the creator, which borrows it.
    DatiContribuente dati;
    ContDoppia *conta = ContaIvaItalia(dati, true);
    if (!conta)
        return false;
    ZelCartella *document = GetZelCartella();
    std::unique_ptr<ReportIvaItalia_Creator> creator;
    // The compositions are named, and so the preview is titled, as the
    // menu entry names the report (fixed Italian texts, like the entries
    // and the dialogs), not after the report's class.
    QString titolo;
    switch (report) {
    case RapportoIvaItalia::Registri:
        creator.reset(new RegistriIvaItalia_Creator(conta, dati));
        titolo = QStringLiteral("Stampa registri iva");
        break;
    case RapportoIvaItalia::CFTotali:
        creator.reset(new ClientiFornitoriItalia_Totali_Creator(conta, dati));
        titolo = QStringLiteral("Stampa totali clienti/fornitori");
        break;
    case RapportoIvaItalia::CFDettaglio:
        creator.reset(new ClientiFornitoriItalia_Dettaglio_Creator(conta, dati));
        titolo = QStringLiteral("Stampa riepilogo aliquote IVA clienti/fornitori");
        break;
    case RapportoIvaItalia::Spesometro:
        creator.reset(new Spesometro_Creator(conta, dati));
        titolo = QStringLiteral("Stampa spesometro");
        break;
    case RapportoIvaItalia::Spesometro2012:
        creator.reset(new Spesometro2012_Creator(conta, dati));
        titolo = QStringLiteral("Stampa spesometro 2012");
        break;
    }
    IPreferiti list(document, creator->GetClassId(), titolo);
    QString name = nome;
    if (name.isEmpty())
        name = list.GetPreferitoInUso();
    if (name.isEmpty())
        name = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);
    return AnteprimaPreferito(*creator, list, name, flags);
}

bool DoppiaBaseWindow::ReportIvaItaliaRegistriIva(const QString &name, VisualizzaFlags flags)
{
    return ReportIvaItaliaVisualizza(RapportoIvaItalia::Registri, name, flags);
}

bool DoppiaBaseWindow::ReportIvaItaliaCFTotali(const QString &name, VisualizzaFlags flags)
{
    return ReportIvaItaliaVisualizza(RapportoIvaItalia::CFTotali, name, flags);
}

bool DoppiaBaseWindow::ReportIvaItaliaCFDettaglio(const QString &name, VisualizzaFlags flags)
{
    return ReportIvaItaliaVisualizza(RapportoIvaItalia::CFDettaglio, name, flags);
}

bool DoppiaBaseWindow::ReportIvaItaliaSpesometro(const QString &name, VisualizzaFlags flags)
{
    return ReportIvaItaliaVisualizza(RapportoIvaItalia::Spesometro, name, flags);
}

bool DoppiaBaseWindow::ReportIvaItaliaSpesometro2012(const QString &name, VisualizzaFlags flags)
{
    return ReportIvaItaliaVisualizza(RapportoIvaItalia::Spesometro2012, name, flags);
}

bool DoppiaBaseWindow::ReportIvaItaliaDatiContribuente()
{
    // The dialog offers the double-entry accounts and would write empty
    // values over the record without them: no accounting, no dialog.
    DatiContribuente dati;
    ContDoppia *conta = ContaIvaItalia(dati, false);
    if (!conta)
        return false;
    DlgIvaItaliaDatiContribuente dialog(conta, dati, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return ScriviDatiContribuente(dati, dialog.GetDlgTitle());
}

bool DoppiaBaseWindow::ScriviDatiContribuente(const DatiContribuente &dati, const QString &title)
{
    ZelCartella *document = GetZelCartella();
    if (!document || !dati.ScriviNelDocumento(document, AppText(AppText::UNDO_MODIFICA_PARAM).addArg(title)))
        return false;
    // The record lives in the document's keys: closing must ask to save.
    document->SetModified(true);
    return true;
}

bool DoppiaBaseWindow::ReportIvaItaliaSpesometro2012InvioTelematico()
{
    DatiContribuente dati;
    ContDoppia *conta = ContaIvaItalia(dati, true);
    if (!conta)
        return false;
    ZelCartella *document = GetZelCartella();
    {
        DlgIvaItaliaSpesometroInvioTelematico dialog(conta, dati, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Data accepted as they stand are already stored: the file is
        // written all the same, as often as the person asks for it.
        ScriviDatiContribuente(dati, dialog.GetDlgTitle());
    }

    QString fileName;
    document->SysKey_GetValue(fileName, QLatin1String(kSezioneFile), QLatin1String(kChiaveFile), QString());
    const QString folder = document->PathCartella();
    if (!ChiediFile(tr("Communication file"), fileName, tr("Text files (*.txt);;All files (*)"), folder)
        || fileName.trimmed().isEmpty())
        return false;
    if (QFileInfo(fileName).isRelative() && !folder.isEmpty())
        fileName = QDir(folder).absoluteFilePath(fileName);
    MsgMgr *messages = ToolMgr::msgMgr;
    if (!CCmdExecute::VerificaUscita(fileName, document, nullptr))
        return false;
    if (QFileInfo::exists(fileName) && !ChiediConferma(AppMsg(AppMsg::ERR_FILEGIAESISTERISCRIVI)))
        return false;

    Spesometro2012_InvioTelematico writer(conta, dati);
    QByteArray bytes;
    {
        QTextStream stream(&bytes, QIODevice::WriteOnly);
        writer.GeneraFile(stream);
        stream.flush();
    }
    if (messages) {
        const QList<TipoMessaggio> errori = writer.GetErrori();
        for (const TipoMessaggio &message : errori)
            messages->Aggiungi(message);
        if (!errori.isEmpty())
            messages->SetMsgDisplay(true);
    }
    // Nothing generated (no journal): no file.
    if (bytes.isEmpty())
        return false;
    // Written whole or not at all: an old file stays until the new one is.
    int error = 0;
    DocumentSaveFile::Interference met;
    if (!CheckedSaveFile::WriteAll(fileName, bytes, &error, &met)) {
        WriteRefusal::OfFailure(fileName, DocumentSaveFile::Replaces::NoDocument, FileContent(), error, met)
            .Post(fileName, nullptr);
        return false;
    }
    const QString remembered = document->PathCartella_Rimuovi(fileName);
    QString previous;
    document->SysKey_GetValue(previous, QLatin1String(kSezioneFile), QLatin1String(kChiaveFile), QString());
    if (remembered != previous
        && document->SysKey_SetValue(remembered, QLatin1String(kSezioneFile), QLatin1String(kChiaveFile), QString()))
        document->SetModified(true);
    return true;
}

bool DoppiaBaseWindow::ReportIvaItaliaLibroGiornale(const QString &name, VisualizzaFlags flags)
{
    DatiContribuente dati;
    ContDoppia *conta = ContaIvaItalia(dati, false);
    if (!conta)
        return false;
    ElencoRegistrazioniIvaItalia giornale(conta, dati);
    ZDTabDati *table = giornale.Calcola() ? giornale.GetTabDati() : nullptr;
    return MostraResoconto(table, QLatin1String(kIdLibroGiornale), name, flags);
}
