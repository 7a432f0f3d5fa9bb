/*
 * Implements three dialogs that each edit a private copy of an import's options and share one
 * pattern. The constructor builds the widgets and then calls AggiornaDatiDialog, which copies the
 * record into them. For accounts and exchange rates the widgets are read back by LeggiDatiDialog
 * when OK is pressed. The VAT code dialog instead writes each flag as its button toggles, so its
 * OK only closes the dialog. Two helpers supply the file name label and the button box to all
 * three.
 */
#include "ui/accimports/dlgimportaopzioni.h"

#include "base/common/listacontcampo.h"
#include "base/common/zelpairmodel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The text is a placeholder until AggiornaDatiDialog puts the file name there. The plain format
// keeps a name that looks like markup from being rendered.
QLabel *etichettaFileOpzioni(QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("TextLabel"), parent);
    label->setObjectName(QStringLiteral("fileNameLabel"));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Connects Cancel only. OK and Help are left to the callers, because the slot for OK differs
// between the dialogs and the helpRequested signal is not a member of QDialog, the type this
// helper works with.
QDialogButtonBox *pulsantiOpzioni(QDialog *dialog)
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, dialog);
    box->setObjectName(QStringLiteral("buttonBox"));
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

} // namespace

// --- DlgImportaConti

DlgImportaConti::DlgImportaConti(ContBase *, const ImportaConti_Parametri &options, bool categories, QWidget *parent)
    : DlgBase(parent)
    , m_param(options)
    , m_categorie(categories)
{
    setObjectName(QStringLiteral("DlgImportaConti"));
    setWindowTitle(tr("Import accounts"));
    resize(388, 239);
    fileNameLabel = etichettaFileOpzioni(this);
    auto *group = new QGroupBox(tr("&Options"), this);
    group->setObjectName(QStringLiteral("OpzioniGroupBox"));
    // The boxes are children of the group, not of the dialog, so they are laid out by the group's
    // own layout below.
    auto box = [group](const QString &text, const char *name) {
        auto *b = new QCheckBox(text, group);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    opCentriCostoCheckBox = box(tr("I&nclude Cost centers"), "opCentriCostoCheckBox");
    opAggNuoviCheckBox = box(tr("A&dd new accounts"), "opAggNuoviCheckBox");
    opSostDescrizioneCheckBox = box(tr("&Replace text description"), "opSostDescrizioneCheckBox");
    opSostSaldoAperCheckBox = box(tr("R&eplace opening balance"), "opSostSaldoAperCheckBox");
    auto *inner = new QVBoxLayout(group);
    inner->addWidget(opCentriCostoCheckBox);
    inner->addWidget(opAggNuoviCheckBox);
    inner->addWidget(opSostDescrizioneCheckBox);
    inner->addWidget(opSostSaldoAperCheckBox);
    QDialogButtonBox *buttons = pulsantiOpzioni(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgImportaConti::CmOk);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgImportaConti::helpRequested);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileNameLabel);
    layout->addWidget(group);
    layout->addStretch();
    layout->addWidget(buttons);
    // The function is virtual, but during construction the call reaches the version of this class
    // even if a derived class overrides it. It must come after the widgets are created, since it
    // uses them all.
    AggiornaDatiDialog();
}

void DlgImportaConti::AggiornaDatiDialog()
{
    fileNameLabel->setText(m_param.nomeFile);
    opCentriCostoCheckBox->setChecked(m_param.includiCentriCosto);
    opAggNuoviCheckBox->setChecked(m_param.aggiungiNuoviConti);
    opSostDescrizioneCheckBox->setChecked(m_param.sostituisciDescrizione);
    opSostSaldoAperCheckBox->setChecked(m_param.sostituisciApertura);
    // Only the visibility depends on the kind of import. The box has been given its stored state
    // just above, so LeggiDatiDialog can read it back unchanged when it is hidden.
    opSostSaldoAperCheckBox->setVisible(!m_categorie);
}

bool DlgImportaConti::LeggiDatiDialog()
{
    m_param.includiCentriCosto = opCentriCostoCheckBox->isChecked();
    m_param.aggiungiNuoviConti = opAggNuoviCheckBox->isChecked();
    m_param.sostituisciDescrizione = opSostDescrizioneCheckBox->isChecked();
    // Hidden for categories, where the import never replaces an opening
    // balance; the stored choice stays as the box holds it.
    m_param.sostituisciApertura = opSostSaldoAperCheckBox->isChecked();
    return true;
}

// This is the one place where the record takes the state of the boxes. After Cancel it still holds
// the values it was built with.
void DlgImportaConti::CmOk()
{
    LeggiDatiDialog();
    accept();
}

// --- DlgImportaCodIva

DlgImportaCodIva::DlgImportaCodIva(ContBase *, const ImportaCodIva_Parametri &options, QWidget *parent)
    : DlgBase(parent)
    , m_param(options)
{
    setObjectName(QStringLiteral("DlgImportaCodIva"));
    setWindowTitle(tr("Import VAT codes"));
    resize(388, 172);
    fileNameLabel = etichettaFileOpzioni(this);
    opAggNuoviRadioButton = new QRadioButton(tr("&Add new codes and new groups"), this);
    opAggNuoviRadioButton->setObjectName(QStringLiteral("opAggNuoviRadioButton"));
    opRimpiazzaRigheRadioButton = new QRadioButton(tr("&Replace all rows"), this);
    opRimpiazzaRigheRadioButton->setObjectName(QStringLiteral("opRimpiazzaRigheRadioButton"));
    // A button group is exclusive by default, so checking one choice unchecks the other. Both
    // buttons then emit toggled(), and this keeps the two flags of the record opposite after a
    // user's choice.
    auto *exclusive = new QButtonGroup(this);
    exclusive->addButton(opAggNuoviRadioButton);
    exclusive->addButton(opRimpiazzaRigheRadioButton);
    QDialogButtonBox *buttons = pulsantiOpzioni(this);
    // OK needs no reading step here, because the toggle slots have already brought the record up
    // to date.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgImportaCodIva::helpRequested);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileNameLabel);
    layout->addWidget(opAggNuoviRadioButton);
    layout->addWidget(opRimpiazzaRigheRadioButton);
    layout->addStretch();
    layout->addWidget(buttons);
    AggiornaDatiDialog();
    // The slots are connected after the filling, so that loading the options into the buttons does
    // not write to the record. Only later changes do.
    connect(opAggNuoviRadioButton, &QRadioButton::toggled, this, &DlgImportaCodIva::CmAggiungiNuovi);
    connect(opRimpiazzaRigheRadioButton, &QRadioButton::toggled, this, &DlgImportaCodIva::CmRimpiazzaRighe);
}

void DlgImportaCodIva::AggiornaDatiDialog()
{
    fileNameLabel->setText(m_param.nomeFile);
    opAggNuoviRadioButton->setChecked(m_param.aggiungiNuovi);
    opRimpiazzaRigheRadioButton->setChecked(m_param.sostituisciTutteRighe);
}

// When the user moves from adding to replacing, this slot receives false and the next one true, so
// the record goes from true/false to false/true. The change is made before OK, but only in the
// dialog's own copy.
void DlgImportaCodIva::CmAggiungiNuovi(bool on) { m_param.aggiungiNuovi = on; }
void DlgImportaCodIva::CmRimpiazzaRighe(bool on) { m_param.sostituisciTutteRighe = on; }

// --- DlgImportaCambi

DlgImportaCambi::DlgImportaCambi(ContBase *, const ImportaCambi_Parametri &options, const ListaContCampo &dates,
                                 QWidget *parent)
    : DlgBase(parent)
    , m_param(options)
{
    setObjectName(QStringLiteral("DlgImportaCambi"));
    setWindowTitle(tr("Import Exchange rates"));
    resize(280, 322);
    fileNameLabel = etichettaFileOpzioni(this);
    listaDateLabel = new QLabel(tr("Select &date"), this);
    listaDateLabel->setObjectName(QStringLiteral("listaDateLabel"));
    listaDateListView = new QListView(this);
    listaDateListView->setObjectName(QStringLiteral("listaDateListView"));
    // The dates are there to be chosen, not changed: without this a double click could open an
    // editor on a row if the model allows editing.
    listaDateListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listaDateListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    listaDateLabel->setBuddy(listaDateListView);
    m_dates = new ZelPairModel(this);
    // The rows must be in place before AggiornaDatiDialog runs, because it makes the first one
    // current only if the model is not empty.
    m_dates->zelFill(dates, nullptr);
    listaDateListView->setModel(m_dates);
    // The column can be set only after the model, as QListView ignores a column that its current
    // model does not have. Column 1 is also the one used for the index that AggiornaDatiDialog
    // makes current.
    listaDateListView->setModelColumn(1);
    opSostCambiRadioButton = new QRadioButton(tr("&Substitute exchange rates"), this);
    opSostCambiRadioButton->setObjectName(QStringLiteral("opSostCambiRadioButton"));
    opAddRigheRadioButton = new QRadioButton(tr("&Add rows"), this);
    opAddRigheRadioButton->setObjectName(QStringLiteral("opAddRigheRadioButton"));
    auto *exclusive = new QButtonGroup(this);
    exclusive->addButton(opSostCambiRadioButton);
    exclusive->addButton(opAddRigheRadioButton);
    QDialogButtonBox *buttons = pulsantiOpzioni(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgImportaCambi::CmOk);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgImportaCambi::helpRequested);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileNameLabel);
    layout->addWidget(listaDateLabel);
    // The list takes up the spare height, so this layout needs no stretch above the buttons,
    // unlike the other two.
    layout->addWidget(listaDateListView);
    layout->addWidget(opSostCambiRadioButton);
    layout->addWidget(opAddRigheRadioButton);
    layout->addWidget(buttons);
    AggiornaDatiDialog();
}

void DlgImportaCambi::AggiornaDatiDialog()
{
    fileNameLabel->setText(m_param.nomeFile);
    opSostCambiRadioButton->setChecked(m_param.sostituisciCambi);
    opAddRigheRadioButton->setChecked(m_param.aggiungiRighe);
    // The date chosen last time is not looked up: every import starts on
    // the first (the current rates, else the newest date).
    if (m_dates->rowCount() > 0)
        listaDateListView->setCurrentIndex(m_dates->index(0, 1));
}

// Takes the date from the current row of the list and the two flags from the buttons. Nothing is
// refused, so the result is true even without a date.
bool DlgImportaCambi::LeggiDatiDialog()
{
    const QModelIndex current = listaDateListView->currentIndex();
    // An empty list has no current index, and the date is then stored empty. The row can be used
    // directly for the key because the view shows the model without a proxy.
    m_param.data = current.isValid() ? m_dates->zelGetKey(current.row()) : QString();
    m_param.sostituisciCambi = opSostCambiRadioButton->isChecked();
    m_param.aggiungiRighe = opAddRigheRadioButton->isChecked();
    return true;
}

// Nothing is written to the record before this point, so the date and both flags change together
// or, after Cancel, not at all.
void DlgImportaCambi::CmOk()
{
    LeggiDatiDialog();
    accept();
}
