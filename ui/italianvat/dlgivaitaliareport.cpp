/*
 * Builds the settings dialogs of the VAT reports and runs the one a report creator asks for.
 * eseguiDialogo picks the dialog class, whose constructor creates its options page and passes it
 * to AggiungiPagine, which adds the shared period and margins pages. The pages work on one
 * ReportIvaItalia_Parametri held by reference, so that record must outlive the dialog. An options
 * page has to run setupUi, then Collega, then the filling, because the base class reaches the
 * check boxes only through the pointers Collega stores.
 */
#include "ui/italianvat/dlgivaitaliareport.h"

#include "base/common/zelpairmodel.h"
#include "ui/reportpages/tabmargini.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/italianvat/combochiavi.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/reportivaitalia/reportivaitalia.h"
#include "zelapp/reportivaitalia/reportivaitalia_creator.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"

#include <QCheckBox>

#include <memory>

// ---- options pages ------------------------------------------------------------

TabIvaItaliaOpzioniBase::TabIvaItaliaOpzioniBase(ReportIvaItalia_Parametri &parametri, QWidget *parent)
    : TabWidgetBase(parent)
    , m_parametri(parametri)
{
}

// Must run after setupUi() and before any filling or reading: AggiornaDatiDialog() and
// LeggiDatiDialog() dereference both pointers without a test. The boxes belong to the form, and
// the base class only borrows them.
void TabIvaItaliaOpzioniBase::Collega(QCheckBox *visualizzaDataOra, QCheckBox *stampaDefinitiva)
{
    m_visualizzaDataOra = visualizzaDataOra;
    m_stampaDefinitiva = stampaDefinitiva;
    // Final printing is not offered: the box shows the record's value and
    // hands it back unchanged.
    m_stampaDefinitiva->setEnabled(false);
}

void TabIvaItaliaOpzioniBase::AggiornaDatiDialog()
{
    m_visualizzaDataOra->setChecked(m_parametri.visualizzaDataOra);
    m_stampaDefinitiva->setChecked(m_parametri.stampaDefinitiva);
}

bool TabIvaItaliaOpzioniBase::LeggiDatiDialog()
{
    m_parametri.visualizzaDataOra = m_visualizzaDataOra->isChecked();
    m_parametri.stampaDefinitiva = m_stampaDefinitiva->isChecked();
    // Two check boxes cannot hold an invalid value, so this reading has no failing case.
    return true;
}

TabIvaItaliaOpzioniClientiFornitori::TabIvaItaliaOpzioniClientiFornitori(ReportIvaItalia_Parametri &parametri,
                                                                         QWidget *parent)
    : TabIvaItaliaOpzioniBase(parametri, parent)
{
    setupUi(this);
    Collega(visualizzaDataOraCheckBox, stampaDefinitivaCheckBox);
    // The shared filling is enough here, since this page binds no record field beyond the two
    // check boxes. The same holds for the detail and spesometro pages below.
    TabIvaItaliaOpzioniBase::AggiornaDatiDialog();
}

TabIvaItaliaOpzioniClientiFornitoriDettaglio::TabIvaItaliaOpzioniClientiFornitoriDettaglio(
    ReportIvaItalia_Parametri &parametri, QWidget *parent)
    : TabIvaItaliaOpzioniBase(parametri, parent)
{
    setupUi(this);
    Collega(visualizzaDataOraCheckBox, stampaDefinitivaCheckBox);
    TabIvaItaliaOpzioniBase::AggiornaDatiDialog();
}

TabIvaItaliaOpzioniSpesometro::TabIvaItaliaOpzioniSpesometro(ReportIvaItalia_Parametri &parametri, QWidget *parent)
    : TabIvaItaliaOpzioniBase(parametri, parent)
{
    setupUi(this);
    Collega(visualizzaDataOraCheckBox, stampaDefinitivaCheckBox);
    TabIvaItaliaOpzioniBase::AggiornaDatiDialog();
}

TabIvaItaliaOpzioniRegistri::TabIvaItaliaOpzioniRegistri(ReportIvaItalia_Parametri &parametri, QWidget *parent)
    : TabIvaItaliaOpzioniBase(parametri, parent)
{
    setupUi(this);
    Collega(visualizzaDataOraCheckBox, stampaDefinitivaCheckBox);
    // Inside a constructor this call resolves to the class's own override, which fills the
    // register list and the numbering box before handing over to the base filling.
    AggiornaDatiDialog();
}

void TabIvaItaliaOpzioniRegistri::CreaListaTipiRegistro()
{
    // The list is rebuilt at each filling; without the clearing, a second AggiornaDatiDialog()
    // would offer every register twice.
    m_listaTipiRegistro.clear();
    for (const char *registro : {ReportIvaItalia::REGISTRO_UNICO, ReportIvaItalia::REGISTRO_ACQUISTI,
                                 ReportIvaItalia::REGISTRO_VENDITE, ReportIvaItalia::REGISTRO_CORRISPETTIVI,
                                 ReportIvaItalia::REGISTRO_LIQUIDAZIONI}) {
        const QString testo = QString::fromLatin1(registro);
        // Key and shown text are the same string, so what Chiave() later returns is the register
        // constant itself and can go into registroRichiesto without translation.
        ComboChiavi::Aggiungi(m_listaTipiRegistro, testo, testo);
    }
}

void TabIvaItaliaOpzioniRegistri::AggiornaDatiDialog()
{
    CreaListaTipiRegistro();
    m_model = ComboChiavi::Riempi(tipoRegistroComboBox, m_listaTipiRegistro, this);
    // The fallback row 0 is REGISTRO_UNICO only because CreaListaTipiRegistro() adds it first.
    // Reordering that list would change which register an unknown name turns into.
    ComboChiavi::Seleziona(tipoRegistroComboBox, m_parametri.registroRichiesto, 0);
    numerazioneAutomaticaCheckBox->setChecked(m_parametri.numerazioneAutomaticaProtocollo);
    TabIvaItaliaOpzioniBase::AggiornaDatiDialog();
}

bool TabIvaItaliaOpzioniRegistri::LeggiDatiDialog()
{
    const QString registro = ComboChiavi::Chiave(tipoRegistroComboBox);
    if (registro != m_parametri.registroRichiesto)
        m_parametri.registroRichiesto = registro;
    m_parametri.numerazioneAutomaticaProtocollo = numerazioneAutomaticaCheckBox->isChecked();
    // The base part is read last and supplies the result; leaving the call out would lose changes
    // to the print date and time box.
    return TabIvaItaliaOpzioniBase::LeggiDatiDialog();
}

// ---- dialogs ------------------------------------------------------------------

DlgIvaItaliaReportBase::DlgIvaItaliaReportBase(ContBase *conta, ReportIvaItalia_Parametri &parametri,
                                               QWidget *parent)
    : DlgTabBase(parent)
    , m_parametri(parametri)
    , m_conta(conta)
{
}

// Called from the constructors of the concrete dialogs and not from the base one, because
// GetDlgTitle() resolves to the concrete class only once that class's constructor body is running.
// The options page is added first, so it comes before the period and the margins.
void DlgIvaItaliaReportBase::AggiungiPagine(const QString &title, TabWidgetBase *opzioni)
{
    setWindowTitle(title);
    addTab(opzioni);
    // The accounting's period is computed on its own and passed beside m_parametri.periodo: the
    // page edits the record's period and takes the accounting's one as its bounds.
    const DatiSelezionaPeriodo periodoConta = DatiSelezionaPeriodo::GetPeriodoConta(m_conta, false);
    addTab(new TabSelezionaPeriodo(m_parametri.periodo, periodoConta, this));
    addTab(new TabMargini(m_parametri.ccMargini, this));
}

DlgIvaItaliaRegistri::DlgIvaItaliaRegistri(ContBase *conta, ReportIvaItalia_Parametri &parametri, QWidget *parent)
    : DlgIvaItaliaReportBase(conta, parametri, parent)
{
    AggiungiPagine(GetDlgTitle(), new TabIvaItaliaOpzioniRegistri(parametri, this));
}

QString DlgIvaItaliaRegistri::GetDlgTitle() const { return QStringLiteral("Stampa registri iva"); }

DlgIvaItaliaClientiFornitori::DlgIvaItaliaClientiFornitori(ContBase *conta, ReportIvaItalia_Parametri &parametri,
                                                           QWidget *parent)
    : DlgIvaItaliaReportBase(conta, parametri, parent)
{
    AggiungiPagine(GetDlgTitle(), new TabIvaItaliaOpzioniClientiFornitori(parametri, this));
}

QString DlgIvaItaliaClientiFornitori::GetDlgTitle() const { return QStringLiteral("Stampa totali clienti/fornitori"); }

DlgIvaItaliaClientiFornitoriDettaglio::DlgIvaItaliaClientiFornitoriDettaglio(ContBase *conta,
                                                                             ReportIvaItalia_Parametri &parametri,
                                                                             QWidget *parent)
    : DlgIvaItaliaReportBase(conta, parametri, parent)
{
    AggiungiPagine(GetDlgTitle(), new TabIvaItaliaOpzioniClientiFornitoriDettaglio(parametri, this));
}

QString DlgIvaItaliaClientiFornitoriDettaglio::GetDlgTitle() const
{
    return QStringLiteral("Stampa riepilogo aliquote IVA clienti/fornitori");
}

DlgIvaItaliaSpesometro::DlgIvaItaliaSpesometro(ContBase *conta, ReportIvaItalia_Parametri &parametri,
                                               QWidget *parent)
    : DlgIvaItaliaReportBase(conta, parametri, parent)
{
    AggiungiPagine(GetDlgTitle(), new TabIvaItaliaOpzioniSpesometro(parametri, this));
}

QString DlgIvaItaliaSpesometro::GetDlgTitle() const { return QStringLiteral("Stampa spesometro"); }

// ---- the creators' hook -------------------------------------------------------

namespace {

// Runs the chosen dialog modally and reports whether it was accepted. The choices themselves
// travel back through parametri, so a caller that gets false should go by the result and not look
// for a change in the record.
bool eseguiDialogo(ReportIvaItalia_Creator::Dialogo dialogo, ContBase *conta, ReportIvaItalia_Parametri &parametri,
                   QWidget *parent)
{
    using D = ReportIvaItalia_Creator::Dialogo;
    // The dialog is owned here although it also gets a Qt parent. It is destroyed on return, so
    // repeated calls do not leave finished dialogs attached to the parent window.
    std::unique_ptr<DlgTabBase> dlg;
    switch (dialogo) {
    case D::Registri:
        dlg.reset(new DlgIvaItaliaRegistri(conta, parametri, parent));
        break;
    case D::ClientiFornitori:
        dlg.reset(new DlgIvaItaliaClientiFornitori(conta, parametri, parent));
        break;
    case D::ClientiFornitoriDettaglio:
        dlg.reset(new DlgIvaItaliaClientiFornitoriDettaglio(conta, parametri, parent));
        break;
    case D::Spesometro:
        dlg.reset(new DlgIvaItaliaSpesometro(conta, parametri, parent));
        break;
    }
    // A value outside the four cases leaves dlg null, and the caller then gets false, just as
    // after a cancelled dialog.
    return dlg && dlg->exec() == QDialog::Accepted;
}

} // namespace

// eseguiDialogo is local to the unnamed namespace, so this registration is the only way it is
// reached from elsewhere.
void InstallaDialoghiIvaItalia()
{
    ReportIvaItalia_Creator::SetDialogo(&eseguiDialogo);
}

void RimuoviDialoghiIvaItalia()
{
    ReportIvaItalia_Creator::SetDialogo(nullptr);
}
