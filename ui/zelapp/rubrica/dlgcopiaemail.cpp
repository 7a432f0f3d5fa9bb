/*
 * Lets the user pick a delimiter and choose between all and selected e-mails, and hands both back
 * through references to the caller's variables. Ui_DlgCopiaEmail builds and labels the widgets;
 * the constructor fills the combo box from Delimitatori and sets the starting choice. The list in
 * m_lista and the rows of the combo box share one order, which lets accept turn the current row
 * back into a delimiter. Nothing is written to the caller before accept.
 */
#include "ui/zelapp/rubrica/dlgcopiaemail.h"

#include "base/common/zelpairmodel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void Ui_DlgCopiaEmail::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("DlgCopiaEmail"));
    dialog->resize(299, 233);
    auto *layout = new QVBoxLayout(dialog);
    copyGroupBox = new QGroupBox(dialog);
    copyGroupBox->setObjectName(QStringLiteral("copyGroupBox"));
    auto *group = new QVBoxLayout(copyGroupBox);
    copyallRadioButton = new QRadioButton(copyGroupBox);
    copyallRadioButton->setObjectName(QStringLiteral("copyallRadioButton"));
    copyselectedRadioButton = new QRadioButton(copyGroupBox);
    copyselectedRadioButton->setObjectName(QStringLiteral("copyselectedRadioButton"));
    group->addWidget(copyallRadioButton);
    group->addWidget(copyselectedRadioButton);
    layout->addWidget(copyGroupBox);
    auto *row = new QHBoxLayout();
    delimiterLabel = new QLabel(dialog);
    delimiterLabel->setObjectName(QStringLiteral("delimiterLabel"));
    delimiterComboBox = new QComboBox(dialog);
    delimiterComboBox->setObjectName(QStringLiteral("delimiterComboBox"));
    // The buddy makes the mnemonic in "&Delimiter" move the focus to the combo box.
    delimiterLabel->setBuddy(delimiterComboBox);
    row->addWidget(delimiterLabel);
    row->addWidget(delimiterComboBox, 1);
    layout->addLayout(row);
    layout->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    // Must stay last, because it sets texts on the widgets created above.
    retranslateUi(dialog);
}

void Ui_DlgCopiaEmail::retranslateUi(QDialog *dialog)
{
    const char *context = "DlgCopiaEmail";
    dialog->setWindowTitle(QCoreApplication::translate(context, "Copy email list"));
    copyGroupBox->setTitle(QCoreApplication::translate(context, "Copy"));
    copyallRadioButton->setText(QCoreApplication::translate(context, "&All emails"));
    copyselectedRadioButton->setText(QCoreApplication::translate(context, "&Selected emails"));
    delimiterLabel->setText(QCoreApplication::translate(context, "&Delimiter"));
    // Replaces the standard text of the Ok button, so that the button names the action. The button
    // exists because setupUi asked for it.
    buttonBox->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate(context, "Copy"));
}

// The names are translated at the time of the call, so a new list follows the language then in
// use. The delimiters themselves are not translated.
ListaContCampo DlgCopiaEmail::Delimitatori()
{
    const struct
    {
        const char *delimiter;
        const char *name;
    } entries[] = {
        {";", QT_TRANSLATE_NOOP("DlgCopiaEmail", "Semicolon")},
        {",", QT_TRANSLATE_NOOP("DlgCopiaEmail", "Comma")},
        {" ", QT_TRANSLATE_NOOP("DlgCopiaEmail", "Space")},
        {"\n", QT_TRANSLATE_NOOP("DlgCopiaEmail", "Carriage return")},
    };
    ListaContCampo list;
    for (const auto &entry : entries) {
        ContCampo record;
        record.CampoDatiSet(1, QLatin1String(entry.delimiter));
        record.CampoDatiSet(3, QCoreApplication::translate("DlgCopiaEmail", entry.name));
        list.AddContCampo(record);
    }
    return list;
}

// The two references are kept for the dialog's whole life, so the caller's variables must outlive
// it.
DlgCopiaEmail::DlgCopiaEmail(QString &delimiter, bool &selectedOnly, QWidget *parent)
    : DlgBase(parent)
    , m_delimitatore(delimiter)
    , m_soloSelezionate(selectedOnly)
    , m_lista(Delimitatori())
{
    setupUi(this);
    m_model = new ZelPairModel(this);
    // A delimiter that isn't in the list leaves row 0, Semicolon, selected.
    int current = 0;
    for (int i = 0; i < m_lista.size(); ++i) {
        m_model->zelAddPair(m_lista.at(i).CampoDatiGet(1), m_lista.at(i).CampoDatiGet(3));
        if (m_lista.at(i).CampoDatiGet(1) == delimiter)
            current = i;
    }
    delimiterComboBox->setModel(m_model);
    // Column 1, counted from 0, holds the second value of each pair, the name; the delimiter
    // itself, such as a line feed, would be unreadable in the list.
    delimiterComboBox->setModelColumn(1);
    delimiterComboBox->setCurrentIndex(current);
    copyselectedRadioButton->setChecked(selectedOnly);
    copyallRadioButton->setChecked(!selectedOnly);
    // The flag has two roles on entry: it is the starting choice and it tells whether "Selected
    // emails" can be chosen at all. A caller with selected rows therefore has to pass true.
    copyselectedRadioButton->setEnabled(selectedOnly);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgCopiaEmail::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgCopiaEmail::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgCopiaEmail::helpRequested);
}

void DlgCopiaEmail::accept()
{
    const int current = delimiterComboBox->currentIndex();
    // With no current row the index is -1 and the caller's delimiter keeps its value.
    if (m_lista.IsValidIndex(current))
        m_delimitatore = m_lista.at(current).CampoDatiGet(1);
    m_soloSelezionate = copyselectedRadioButton->isChecked();
    // The base call comes last, so that both results are in place when the dialog closes.
    DlgBase::accept();
}
