/*
 * Shows the XBRL settings in a form built by hand, filled from a record held by reference and
 * written back when OK is accepted. The test on the schema path and the prefix stands in two
 * places: aggiornaOk uses it to enable the OK button while the user types, and LeggiDatiDialog
 * uses it again before storing. The two have to be changed together, or OK would be enabled for
 * entries that are then refused.
 */
#include "ui/accexports/dlgxbrl.h"

#include "ui/dialogs/iniziosceltafile.h"
#include "zelapp/xbrl/xbrldocument.h"
#include "zelapp/xbrl/xbrltext.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

DlgXbrl::DlgXbrl(XbrlDocumentParam &param, QWidget *parent)
    : DlgBase(parent)
    , m_param(param)
{
    setWindowTitle(tr("Export to Xbrl"));
    resize(520, 240);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    pageXbrl = new QWidget(tabWidget);
    pageXbrl->setObjectName(QStringLiteral("pageXbrl"));
    tabWidget->addTab(pageXbrl, XbrlText(XbrlText::CAPTION_TABXBRL).translate());

    // Makes a line edit on the page and gives it its object name; the layout is added further
    // down.
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(pageXbrl);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    schemaPathLineEdit = edit("schemaPathLineEdit");
    schemaPathButton = new QPushButton(tr("Browse..."), pageXbrl);
    schemaPathButton->setObjectName(QStringLiteral("schemaPathButton"));
    prefixLineEdit = edit("prefixLineEdit");
    namespaceLineEdit = edit("namespaceLineEdit");
    entityIdentifierLineEdit = edit("entityIdentifierLineEdit");
    entitySchemeLineEdit = edit("entitySchemeLineEdit");

    auto *schemaRow = new QHBoxLayout;
    schemaRow->addWidget(schemaPathLineEdit, 1);
    schemaRow->addWidget(schemaPathButton);
    auto *form = new QFormLayout(pageXbrl);
    auto *schemaLabel = new QLabel(tr("Taxonomy &schema file"), pageXbrl);
    schemaLabel->setBuddy(schemaPathLineEdit);
    form->addRow(schemaLabel, schemaRow);
    form->addRow(tr("&Prefix"), prefixLineEdit);
    form->addRow(tr("&Namespace"), namespaceLineEdit);
    form->addRow(tr("&Entity identifier"), entityIdentifierLineEdit);
    form->addRow(tr("Identifier s&cheme"), entitySchemeLineEdit);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // Goes to the dialog's own accept, which can keep the window open, while Cancel closes it
    // directly without touching the record.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgXbrl::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgXbrl::helpRequested);
    connect(schemaPathButton, &QPushButton::clicked, this, [this] {
        const QString chosen = ChiediSchema(schemaPathLineEdit->text());
        // An empty answer keeps the path already in the field. A new path set here fires
        // textChanged, so OK is evaluated again.
        if (!chosen.isEmpty())
            schemaPathLineEdit->setText(chosen);
    });
    // Only these two fields decide about OK; namespace, identifier and scheme may stay empty.
    connect(schemaPathLineEdit, &QLineEdit::textChanged, this, &DlgXbrl::aggiornaOk);
    connect(prefixLineEdit, &QLineEdit::textChanged, this, &DlgXbrl::aggiornaOk);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabWidget);
    layout->addWidget(buttonBox);
    // Comes last because it writes to the line edits and, through aggiornaOk, to the button box,
    // which must all exist by then.
    AggiornaDatiDialog();
}

void DlgXbrl::AggiornaDatiDialog()
{
    schemaPathLineEdit->setText(m_param.schema_path);
    prefixLineEdit->setText(m_param.schema_prefix);
    namespaceLineEdit->setText(m_param.schema_namespace);
    entityIdentifierLineEdit->setText(m_param.entity_identifier);
    entitySchemeLineEdit->setText(m_param.entity_scheme);
    // Setting a text equal to the present one emits no textChanged. With an empty record on a new
    // form no signal would come, and OK would stay enabled without this call.
    aggiornaOk();
}

bool DlgXbrl::LeggiDatiDialog()
{
    const QString prefix = prefixLineEdit->text().trimmed();
    const QString schema = schemaPathLineEdit->text().trimmed();
    // Both checks come before the first assignment, so a refusal cannot leave the record half
    // updated.
    if (schema.isEmpty() || !XbrlDocumentParam::PrefissoValido(prefix))
        return false;
    m_param.schema_path = schema;
    m_param.schema_prefix = prefix;
    m_param.schema_namespace = namespaceLineEdit->text().trimmed();
    m_param.entity_identifier = entityIdentifierLineEdit->text().trimmed();
    m_param.entity_scheme = entitySchemeLineEdit->text().trimmed();
    return true;
}

void DlgXbrl::accept()
{
    // When the entries are refused the dialog simply stays open with what the user typed.
    if (LeggiDatiDialog())
        DlgBase::accept();
}

QString DlgXbrl::ChiediSchema(const QString &current)
{
    return InizioSceltaFile::ApriFile(this, current, tr("XML schema (*.xsd);;All files (*)"),
                                      tr("Taxonomy schema"));
}

void DlgXbrl::aggiornaOk()
{
    // Trims as LeggiDatiDialog does: a path of three blanks counts as missing and keeps OK
    // disabled.
    const bool ok = !schemaPathLineEdit->text().trimmed().isEmpty()
        && XbrlDocumentParam::PrefissoValido(prefixLineEdit->text().trimmed());
    if (QPushButton *button = buttonBox->button(QDialogButtonBox::Ok))
        button->setEnabled(ok);
}
