/*
 * Lets the user pick up to three sort columns, working on m_sortKeys, the dialog's copy of the
 * caller's keys. One pair model feeds the three combo boxes: row 0 is the blank entry for "no key"
 * and the column at position i sits at row i + 1, an offset that aggiornaNumeric relies on.
 * AggiornaDatiDlg moves the keys into the widgets. The accepted signal runs LeggiDatiDialog, which
 * moves them back before exec() returns; Cancel skips that step and leaves m_sortKeys as it was.
 */
#include "ui/tablecommands/dlgordinarighe.h"

#include "base/common/zelpairmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString trSort(const char *text)
{
    return QCoreApplication::translate("DlgOrdinaRighe", text);
}

} // namespace

DlgOrdinaRighe::DlgOrdinaRighe(const StruCampiChiaviSort &sortKeys, const ColonnaList &columns, QWidget *parent)
    : DlgBase(parent)
    , m_sortKeys(sortKeys)
    , m_columns(columns)
{
    setObjectName(QStringLiteral("DlgOrdinaRighe"));
    resize(424, 232);
    setWindowTitle(trSort("Sort rows"));
    auto *layout = new QVBoxLayout(this);
    auto *keys = new QHBoxLayout;
    // QT_TRANSLATE_NOOP only marks the titles for the translation tools; trSort() looks them up at
    // run time in the loop below.
    const char *const titles[3] = {QT_TRANSLATE_NOOP("DlgOrdinaRighe", "First key"),
                                   QT_TRANSLATE_NOOP("DlgOrdinaRighe", "Second key"),
                                   QT_TRANSLATE_NOOP("DlgOrdinaRighe", "Third key")};
    m_keys = new ZelPairModel(this);
    m_keys->zelAddPair(QString(), QString());
    for (const TipoColonna &column : m_columns.Colonne()) {
        const QString name = column.GetNomeCampo();
        m_keys->zelAddPair(QString::number(column.nrCampoDati), name.isEmpty() ? QStringLiteral(" ") : name);
    }
    for (int k = 0; k < 3; ++k) {
        const QString suffix = k == 0 ? QString() : QStringLiteral("_%1").arg(k + 1);
        // Radio buttons exclude each other among siblings, so each key needs its own group box as
        // their parent; with a common parent only one of the six could be checked.
        keyGroupBox[k] = new QGroupBox(trSort(titles[k]), this);
        keyGroupBox[k]->setObjectName(QStringLiteral("keyGroupBox") + suffix);
        auto *box = new QVBoxLayout(keyGroupBox[k]);
        fieldComboBox[k] = new QComboBox(keyGroupBox[k]);
        fieldComboBox[k]->setObjectName(QStringLiteral("fieldComboBox") + suffix);
        fieldComboBox[k]->setModel(m_keys);
        fieldComboBox[k]->setModelColumn(1);
        ascendingRadioButton[k] = new QRadioButton(trSort("Ascending"), keyGroupBox[k]);
        ascendingRadioButton[k]->setObjectName(QStringLiteral("ascendingRadioButton") + suffix);
        descendingRadioButton[k] = new QRadioButton(trSort("Descending"), keyGroupBox[k]);
        descendingRadioButton[k]->setObjectName(QStringLiteral("descendingRadioButton") + suffix);
        compairAsNumberCheckBox[k] = new QCheckBox(trSort("Number"), keyGroupBox[k]);
        compairAsNumberCheckBox[k]->setObjectName(QStringLiteral("compairAsNumberCheckBox") + suffix);
        box->addWidget(fieldComboBox[k]);
        box->addWidget(ascendingRadioButton[k]);
        box->addWidget(descendingRadioButton[k]);
        box->addStretch();
        box->addWidget(compairAsNumberCheckBox[k]);
        keys->addWidget(keyGroupBox[k]);
    }
    layout->addLayout(keys);
    selectionOnlyCheckBox = new QCheckBox(trSort("Sort selected rows only"), this);
    selectionOnlyCheckBox->setObjectName(QStringLiteral("selectionOnlyCheckBox"));
    layout->addWidget(selectionOnlyCheckBox);
    layout->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgOrdinaRighe::helpRequested);
    connect(this, &QDialog::accepted, this, &DlgOrdinaRighe::LeggiDatiDialog);
    // The signal carries the new row but not the key it belongs to, hence one slot for each combo
    // box.
    connect(fieldComboBox[0], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DlgOrdinaRighe::AggiornaNumericCheckBox);
    connect(fieldComboBox[1], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DlgOrdinaRighe::AggiornaNumericCheckBox_2);
    connect(fieldComboBox[2], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DlgOrdinaRighe::AggiornaNumericCheckBox_3);
    AggiornaDatiDlg();
}

void DlgOrdinaRighe::AggiornaDatiDlg()
{
    for (int k = 0; k < 3; ++k) {
        // A key of 0, or one for which no row above 0 is found, shows the blank entry. With
        // columns numbered 4, 7 and 9, key 7 selects row 2.
        const int row = m_keys->zelFindRowFromKey(QString::number(m_sortKeys.ncd[k]));
        fieldComboBox[k]->setCurrentIndex(m_sortKeys.ncd[k] > 0 && row > 0 ? row : 0);
        if (m_sortKeys.ascending[k])
            ascendingRadioButton[k]->setChecked(true);
    }
    selectionOnlyCheckBox->setChecked(m_sortKeys.rangeOnly);
    // The choice is open only when the caller came in with rangeOnly set; otherwise the box stays
    // disabled and LeggiDatiDialog reads it as false.
    selectionOnlyCheckBox->setEnabled(m_sortKeys.rangeOnly);
    // Called for each key because setCurrentIndex() sends no signal when the row stays the same,
    // as with a key that remains on the blank entry.
    for (int k = 0; k < 3; ++k)
        aggiornaNumeric(k);
}

// Checks the box again on each column change, so an earlier choice for that key is dropped. The
// user can change it only for a Text column; with another type or the blank entry it stays checked
// but disabled, which LeggiDatiDialog reads as false.
void DlgOrdinaRighe::aggiornaNumeric(int key)
{
    QCheckBox *box = compairAsNumberCheckBox[key];
    box->setChecked(true);
    const int row = fieldComboBox[key]->currentIndex();
    bool text = false;
    if (row >= 1 && m_columns.IsValidIndex(row - 1))
        text = m_columns.at(row - 1).defCampo.tipoValore == TVC_Testo;
    box->setEnabled(text);
}

bool DlgOrdinaRighe::LeggiDatiDialog()
{
    for (int k = 0; k < 3; ++k) {
        const int row = fieldComboBox[k]->currentIndex();
        m_sortKeys.ncd[k] = row >= 1 ? m_keys->zelGetKey(row).toInt() : 0;
        // The direction comes from the Ascending button alone: whenever it is not checked, the key
        // counts as descending.
        m_sortKeys.ascending[k] = ascendingRadioButton[k]->isChecked();
        m_sortKeys.alphaNumeric[k] = compairAsNumberCheckBox[k]->isEnabled() && compairAsNumberCheckBox[k]->isChecked();
    }
    m_sortKeys.rangeOnly = selectionOnlyCheckBox->isEnabled() && selectionOnlyCheckBox->isChecked();
    return true;
}
