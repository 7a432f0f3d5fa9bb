/*
 * Moves personal data between the taxpayer record and two different forms with a single set of
 * methods. Each concrete page builds its form, lists in a Campi which widget goes with which
 * record field, and passes it to Collega, which finds the shared combo boxes, fills the page and
 * connects the kind of taxpayer to the enabling of widgets. Loading and storing then walk the same
 * Campi through pointers to members, so the base class names no record field itself. The record is
 * held by reference and must outlive the page.
 */
#include "ui/italianvat/tabivaitaliadatianagrafici.h"

#include "ui/italianvat/combochiavi.h"
#include "ui/italianvat/dataopzionaleedit.h"
#include "zelapp/reportivaitalia/daticontribuente.h"

#include <QComboBox>
#include <QLineEdit>

TabIvaItaliaDatiAnagraficiBase::TabIvaItaliaDatiAnagraficiBase(ContDoppia *conta, DatiContribuente &dati,
                                                               QWidget *parent)
    : TabWidgetBase(parent)
    , m_conta(conta)
    , m_dati(dati)
{
}

// Needs a finished setupUi(): the widgets are looked up by object name among the children, and
// m_tipo and m_sesso are used afterwards without a null test.
void TabIvaItaliaDatiAnagraficiBase::Collega(const Campi &campi)
{
    m_campi = campi;
    // Both forms name these widgets alike.
    m_tipo = findChild<QComboBox *>(QStringLiteral("tipoContribuenteComboBox"));
    m_sesso = findChild<QComboBox *>(QStringLiteral("sessoComboBox"));
    // A name the form does not have is skipped silently. A widget renamed in the form would
    // therefore drop out of its group and no longer follow the kind of taxpayer.
    auto widgets = [this](std::initializer_list<const char *> names) {
        QList<QWidget *> found;
        for (const char *name : names)
            if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
                found << w;
        return found;
    };
    m_societa = widgets({"societaLabel", "societaLineEdit"});
    m_persona = widgets({"cognomeLabel", "cognomeLineEdit", "nomeLabel", "nomeLineEdit", "datanascitaLabel",
                         "datanascitaDateEdit", "comunenascitaLabel", "comunenascitaLineEdit", "provincianascitaLabel",
                         "provincianascitaLineEdit", "sessoLabel", "sessoComboBox"});
    // Filling comes before the connection, so the index changes it causes do not reach the slot
    // yet. The explicit call at the end then sets the enabling once for the kind just loaded.
    AggiornaDatiDialog();
    connect(m_tipo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TabIvaItaliaDatiAnagraficiBase::EvIndexChanged_DisableControls);
    EvIndexChanged_DisableControls();
}

void TabIvaItaliaDatiAnagraficiBase::CreaListe()
{
    m_listaTipi.clear();
    // The keys are the numbers stored in the record's kind field as text;
    // EvIndexChanged_DisableControls() tests the same 1 and 2, so the two places must change
    // together.
    ComboChiavi::Aggiungi(m_listaTipi, QString::number(1), QStringLiteral("Persona fisica"));
    ComboChiavi::Aggiungi(m_listaTipi, QString::number(2), QStringLiteral("Persona giuridica"));
    m_listaSessi.clear();
    ComboChiavi::Aggiungi(m_listaSessi, QStringLiteral("M"), QStringLiteral("Maschile"));
    ComboChiavi::Aggiungi(m_listaSessi, QStringLiteral("F"), QStringLiteral("Femminile"));
}

void TabIvaItaliaDatiAnagraficiBase::AggiornaDatiDialog()
{
    // The widgets stay unfilled here, and LeggiDatiDialog() refuses under the same condition, so
    // blank widgets never overwrite the record.
    if (!m_conta)
        return;
    CreaListe();
    m_modelTipi = ComboChiavi::Riempi(m_tipo, m_listaTipi, this);
    // The inner member pointer selects the field for this page, the outer one reads it from the
    // record. A stored kind of 0 matches neither key, so row 0 is shown and acceptance stores 1.
    ComboChiavi::Seleziona(m_tipo, QString::number(m_dati.*m_campi.campoTipo), 0);
    m_modelSessi = ComboChiavi::Riempi(m_sesso, m_listaSessi, this);
    ComboChiavi::Seleziona(m_sesso, m_dati.*m_campi.campoSesso, 0);
    for (const auto &testo : m_campi.testi)
        testo.first->setText(m_dati.*testo.second);
    for (const auto &data : m_campi.date)
        data.first->SetTesto(m_dati.*data.second);
}

void TabIvaItaliaDatiAnagraficiBase::EvIndexChanged_DisableControls()
{
    // Both groups are disabled first and one is enabled again. A key that is not a number gives 0
    // from toInt(), and then both groups stay disabled.
    for (QWidget *w : m_societa + m_persona)
        w->setEnabled(false);
    const int tipo = ComboChiavi::Chiave(m_tipo).toInt();
    if (tipo == 2)
        for (QWidget *w : m_societa)
            w->setEnabled(true);
    else if (tipo == 1)
        for (QWidget *w : m_persona)
            w->setEnabled(true);
}

bool TabIvaItaliaDatiAnagraficiBase::LeggiDatiDialog()
{
    // Without the accounting the page showed nothing of the record.
    if (!m_conta)
        return false;
    m_dati.*m_campi.campoTipo = ComboChiavi::Chiave(m_tipo).toInt();
    m_dati.*m_campi.campoSesso = ComboChiavi::Chiave(m_sesso);
    for (const auto &testo : m_campi.testi)
        m_dati.*testo.second = testo.first->text();
    // Testo() hands back a malformed stored date as it was, unless the user emptied or replaced
    // it, so accepting the page does not lose that text.
    for (const auto &data : m_campi.date)
        m_dati.*data.second = data.first->Testo();
    return true;
}

TabIvaItaliaDatiAnagraficiContribuente::TabIvaItaliaDatiAnagraficiContribuente(ContDoppia *conta,
                                                                               DatiContribuente &dati,
                                                                               QWidget *parent)
    : TabIvaItaliaDatiAnagraficiBase(conta, dati, parent)
{
    // The form has to exist before Campi is filled, because the pairs copy the widget pointers
    // that setupUi() assigns.
    setupUi(this);
    using D = DatiContribuente;
    Campi c;
    c.campoTipo = &D::tipoContribuente;
    c.campoSesso = &D::sesso;
    // Each pair serves both loading and storing, so a new text field needs one entry here and no
    // change in the base class.
    c.testi = {{codicefiscaleLineEdit, &D::codiceFiscale},    {partitaivaLineEdit, &D::partitaIva},
               {codiceattivitaLineEdit, &D::codiceAttivita},  {societaLineEdit, &D::societa},
               {cognomeLineEdit, &D::cognome},                {nomeLineEdit, &D::nome},
               {comunenascitaLineEdit, &D::comuneNascita},    {provincianascitaLineEdit, &D::provinciaNascita},
               {localitaLineEdit, &D::comuneSedeLegale},      {provinciaLineEdit, &D::provinciaSedeLegale},
               {telefonoLineEdit, &D::telefono},              {faxLineEdit, &D::fax},
               {emailLineEdit, &D::email}};
    c.date = {{datanascitaDateEdit, &D::dataNascita}};
    Collega(c);
}

TabIvaItaliaDatiAnagraficiSoggettoTenuto::TabIvaItaliaDatiAnagraficiSoggettoTenuto(ContDoppia *conta,
                                                                                   DatiContribuente &dati,
                                                                                   QWidget *parent)
    : TabIvaItaliaDatiAnagraficiBase(conta, dati, parent)
{
    setupUi(this);
    using D = DatiContribuente;
    // The widget names repeat those of the taxpayer's page, but the fields are a separate set in
    // the same record. Both pages can be open in one dialog and write back in either order without
    // overwriting each other.
    Campi c;
    c.campoTipo = &D::tipoContribuenteSoggettoTenuto;
    c.campoSesso = &D::sessoSoggettoTenuto;
    c.testi = {{codicefiscaleLineEdit, &D::cfSoggettoTenuto},
               {codicecaricaLineEdit, &D::codiceCaricaSoggettoTenuto},
               {societaLineEdit, &D::societaSoggettoTenuto},
               {cognomeLineEdit, &D::cognomeSoggettoTenuto},
               {nomeLineEdit, &D::nomeSoggettoTenuto},
               {comunenascitaLineEdit, &D::comuneNascitaSoggettoTenuto},
               {provincianascitaLineEdit, &D::provinciaNascitaSoggettoTenuto}};
    c.date = {{datainizioproceduraDateEdit, &D::dataInizioProceduraSoggettoTenuto},
              {datafineproceduraDateEdit, &D::dataFineProceduraSoggettoTenuto},
              {datanascitaDateEdit, &D::dataNascitaSoggettoTenuto}};
    Collega(c);
}
