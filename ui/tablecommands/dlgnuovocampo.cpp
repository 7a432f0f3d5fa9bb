/*
 * Asks for the name, the XML name and, for a column, the data type of a record that is about to
 * join a list, and writes them into the caller's record. Both dialogs hold references to the
 * record and the list, so these must outlive the dialog. OK leads to LeggiDatiDialog, which checks
 * both names and calls accept() itself; a refused name posts a message and leaves the dialog open
 * for another try. Before that, NameChanged may fill the XML field when editing of the name field
 * ends.
 */
#include "ui/tablecommands/dlgnuovocampo.h"

#include "base/common/toolmgr.h"
#include "base/common/zelpairmodel.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/messages/msgmgr.h"
#include "ui/widgets/zelcombobox.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The text is looked up under the given translation context, so context must be the one the
// message is translated under. Without a message manager the message is dropped, and the caller
// still refuses the input.
void ncPosta(const char *context, const char *text)
{
    if (MsgMgr *msg = ToolMgr::GetMsgMgr())
        msg->Aggiungi(QCoreApplication::translate(context, text), static_cast<IMsgCartella *>(nullptr));
}

// The buddy link makes the mnemonic in the label (the letter after &) move the focus to the edit
// field.
QLineEdit *ncRigaForm(QGridLayout *grid, int row, const QString &label, const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    auto *caption = new QLabel(label, parent);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

QDialogButtonBox *ncBottoni(QWidget *parent)
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, parent);
    box->setObjectName(QStringLiteral("buttonBox"));
    return box;
}

} // namespace

// --- new column

DlgNuovoCampo::DlgNuovoCampo(TipoColonna &colonna, const ColonnaList &vista, QWidget *parent)
    : DlgBase(parent)
    , m_colonna(colonna)
    , m_vista(vista)
    , m_nomeIniziale(colonna.GetNomeCampo())
{
    setObjectName(QStringLiteral("DlgNuovoCampo"));
    resize(314, 172);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    nameLineEdit = ncRigaForm(grid, 0, QCoreApplication::translate("DlgNuovoCampo", "&Name"), "nameLineEdit", this);
    xmlNameLineEdit =
        ncRigaForm(grid, 1, QCoreApplication::translate("DlgNuovoCampo", "Name &Xml"), "xmlNameLineEdit", this);
    dataTypeComboBox = new ZelComboBox(this);
    dataTypeComboBox->setObjectName(QStringLiteral("dataTypeComboBox"));
    auto *typeLabel = new QLabel(QCoreApplication::translate("DlgNuovoCampo", "&Data type"), this);
    typeLabel->setBuddy(dataTypeComboBox);
    grid->addWidget(typeLabel, 2, 0);
    grid->addWidget(dataTypeComboBox, 2, 1);
    layout->addLayout(grid);
    layout->addStretch();
    buttonBox = ncBottoni(this);
    layout->addWidget(buttonBox);
    setTabOrder(nameLineEdit, xmlNameLineEdit);
    setTabOrder(xmlNameLineEdit, dataTypeComboBox);
    setWindowTitle(GetDlgTitle());

    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgNuovoCampo::LeggiDatiDialog);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgNuovoCampo::helpRequested);
    m_tipi = new ZelPairModel(this);
    // Relies on the type codes from TVC_Testo to TVC_Bool being consecutive. Each key is the code
    // as a decimal string, which LeggiDatiDialog turns back into a number with toInt().
    for (int k = TVC_Testo; k <= TVC_Bool; ++k)
        m_tipi->zelAddPair(QString::number(k), TipoDefCampo::GetDescrizione(k));
    dataTypeComboBox->setZelPairModel(m_tipi);
    connect(nameLineEdit, &QLineEdit::editingFinished, this, &DlgNuovoCampo::NameChanged);
    // Comes last because a type can be selected only once the combo box has its pairs. setText()
    // does not emit editingFinished, so filling the fields does not use up the automatic XML name.
    AggiornaDatiDialog();
}

QString DlgNuovoCampo::GetDlgTitle() const
{
    return QCoreApplication::translate("DlgNuovoCampo", "New column [%1]").arg(m_vista.GetNomeVista());
}

// Alignment and decimals are set only for numbers and amounts; for the other types they keep what
// the record already had. An amount gets width 250, alignment 1 and two decimals, while a date
// gets only width 300.
void DlgNuovoCampo::ApplicaDefaultTipo(TipoColonna &colonna, qint32 tipoValore)
{
    colonna.defCampo.tipoValore = tipoValore;
    switch (tipoValore) {
    case TVC_Numero:
    case TVC_Importo:
        colonna.largUnit = 250;
        colonna.allineamento = 1;
        colonna.defCampo.arrotonda.SetDecimals(2);
        break;
    case TVC_Ora:
    case TVC_Bool:
        colonna.largUnit = 100;
        break;
    default: // Text and Date
        colonna.largUnit = 300;
        break;
    }
}

void DlgNuovoCampo::AggiornaDatiDialog()
{
    dataTypeComboBox->setCurrentPairByKey(QString::number(m_colonna.defCampo.tipoValore));
    xmlNameLineEdit->setText(m_colonna.GetNomeCampoXML());
    nameLineEdit->setText(m_colonna.GetNomeCampo());
    // With the proposed name selected, typing replaces it at once.
    nameLineEdit->selectAll();
    nameLineEdit->setFocus();
}

void DlgNuovoCampo::NameChanged()
{
    const QString text = nameLineEdit->text();
    // Leaving the field empty or with the proposed name does not spend the one automatic copy. If
    // the column came as "Field1" and the user enters "Price", the XML name becomes "Price" and
    // the flag drops; a later change to "Cost" leaves "Price" in the XML field.
    if (!m_xmlAutomatico || text.isEmpty() || text == m_nomeIniziale)
        return;
    xmlNameLineEdit->setText(text);
    m_xmlAutomatico = false;
}

bool DlgNuovoCampo::LeggiDatiDialog()
{
    const QString name = nameLineEdit->text();
    const QString xml = xmlNameLineEdit->text();
    // Both checks come before the first write, so a refusal leaves the record untouched even when
    // only the XML name is wrong.
    if (!m_vista.NomeNuovoCampoValido(name, m_colonna.nrCampoDati)) {
        ncPosta("DlgNuovoCampo", "Name is empty or already exists");
        return false;
    }
    if (!m_vista.NomeNuovoCampoXMLValido(xml, m_colonna.nrCampoDati)) {
        ncPosta("DlgNuovoCampo", "Name Xml is empty or already exists");
        return false;
    }
    m_colonna.SetNomeCampo(name, true);
    m_colonna.SetNomeCampoXML(xml);
    // Heading and description start out equal to the name, replacing whatever the record carried
    // in them.
    m_colonna.intestazione1 = name;
    m_colonna.descrizione = name;
    ApplicaDefaultTipo(m_colonna, dataTypeComboBox->getCurrentKey().toInt());
    accept();
    return true;
}

// --- new view

DlgNuovaVista::DlgNuovaVista(ColonnaList &vista, const TipoVisteList &viste, QWidget *parent)
    : DlgBase(parent)
    , m_vista(vista)
    , m_viste(viste)
    , m_nomeIniziale(vista.GetNomeVista())
{
    // Nothing fills the two fields here, so they start blank; the name the record came with is
    // only kept in m_nomeIniziale for NameChanged.
    setObjectName(QStringLiteral("DlgNuovaVista"));
    resize(301, 207);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    nameLineEdit = ncRigaForm(grid, 0, QCoreApplication::translate("DlgNuovaVista", "&View name"), "nameLineEdit", this);
    xmlNameLineEdit =
        ncRigaForm(grid, 1, QCoreApplication::translate("DlgNuovaVista", "View name &Xml"), "xmlNameLineEdit", this);
    layout->addLayout(grid);
    layout->addStretch();
    buttonBox = ncBottoni(this);
    layout->addWidget(buttonBox);
    setTabOrder(nameLineEdit, xmlNameLineEdit);
    setWindowTitle(GetDlgTitle());
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgNuovaVista::LeggiDatiDialog);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgNuovaVista::helpRequested);
    connect(nameLineEdit, &QLineEdit::editingFinished, this, &DlgNuovaVista::NameChanged);
}

QString DlgNuovaVista::GetDlgTitle() const
{
    return QCoreApplication::translate("DlgNuovaVista", "New view");
}

void DlgNuovaVista::NameChanged()
{
    const QString text = nameLineEdit->text();
    // The flag allows one copy only. An empty text, or the name the record arrived with, returns
    // early and leaves the flag set for the next edit.
    if (!m_xmlAutomatico || text.isEmpty() || text == m_nomeIniziale)
        return;
    xmlNameLineEdit->setText(text);
    m_xmlAutomatico = false;
}

bool DlgNuovaVista::LeggiDatiDialog()
{
    const QString name = nameLineEdit->text();
    const QString xml = xmlNameLineEdit->text();
    // As for a column, nothing is written until both names have passed, and accept() follows the
    // last write so that the caller finds the record complete.
    if (!m_viste.NuovoNomeVistaValido(name, m_vista.nrVista)) {
        ncPosta("DlgNuovaVista", "Name is empty or already exists");
        return false;
    }
    if (!m_viste.NuovoNomeVistaXmlValido(xml, m_vista.nrVista)) {
        ncPosta("DlgNuovaVista", "Name Xml is empty or already exists");
        return false;
    }
    m_vista.SetNomeVista(name, false);
    m_vista.SetNomeVistaXML(xml);
    accept();
    return true;
}
