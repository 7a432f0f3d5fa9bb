/*
 * Lets the user choose, for each of three header rows, a keyword or a free text, and set two
 * options of the column. The line edit of a row holds the stored value even when that is a
 * keyword, in which case the edit is hidden and the combo box shows the kind. Choosing a kind runs
 * sceltaTipo(), which saves the whole page, replaces the header of that row and refills the page
 * from the record. Text typed into an edit and the two check marks reach the record only through
 * LeggiDatiDialog().
 */
#include "ui/reportpages/tabdoppiabasestampacolonneintestazioni.h"

#include "base/common/zelpairmodel.h"
#include "zelapp/periodseries/colonnareport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Used as a key in the combo lists, not as a stored header: tsciParolaChiave() does not know it,
// so sceltaTipo() clears the header when this kind is chosen.
const char *const TabDoppiabaseStampaColonneIntestazioni::INTESTAZIONE_TESTO = "<text>";

namespace {
// The comparison is exact, with regard to case and blanks. A typed text that equals a keyword is
// therefore treated as that keyword at the next refill.
bool tsciParolaChiave(const QString &text)
{
    return text == QLatin1String(ColonnaReport::INTESTAZIONE_NESSUNA)
           || text == QLatin1String(ColonnaReport::INTESTAZIONE_NOMECOLONNA)
           || text == QLatin1String(ColonnaReport::INTESTAZIONE_PERIODO);
}
} // namespace

TabDoppiabaseStampaColonneIntestazioni::TabDoppiabaseStampaColonneIntestazioni(ColonnaReport &colonna,
                                                                               QWidget *parent)
    : TabWidgetBase(parent)
    , m_colonna(colonna)
{
    setWindowTitle(tr("Headers and Options"));
    resize(325, 310);
    auto *layout = new QVBoxLayout(this);
    groupBox = new QGroupBox(tr("Headers"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(groupBox);
    // Pointers to the member pointers let one loop create the three rows while each widget stays
    // reachable under its own name. Index k = 0 stands for header1, and m_combo and m_edit keep
    // the same index for the other methods.
    QLabel **labels[] = {&header1Label, &header2Label, &header3Label};
    QComboBox **combos[] = {&header1ComboBox, &header2ComboBox, &header3ComboBox};
    QLineEdit **edits[] = {&header1LineEdit, &header2LineEdit, &header3LineEdit};
    const QString testi[] = {tr("Row &1"), tr("Row &2"), tr("Row &3")};
    for (int k = 0; k < 3; ++k) {
        const QString nome = QStringLiteral("header%1").arg(k + 1);
        *labels[k] = new QLabel(testi[k], groupBox);
        (*labels[k])->setObjectName(nome + QStringLiteral("Label"));
        *combos[k] = new QComboBox(groupBox);
        (*combos[k])->setObjectName(nome + QStringLiteral("ComboBox"));
        *edits[k] = new QLineEdit(groupBox);
        (*edits[k])->setObjectName(nome + QStringLiteral("LineEdit"));
        (*labels[k])->setBuddy(*combos[k]);
        grid->addWidget(*labels[k], k, 0);
        grid->addWidget(*combos[k], k, 1);
        grid->addWidget(*edits[k], k, 2);
        m_combo[k] = *combos[k];
        m_edit[k] = *edits[k];
    }
    grid->setColumnStretch(2, 1);
    groupBox_4 = new QGroupBox(tr("Options"), this);
    groupBox_4->setObjectName(QStringLiteral("groupBox_4"));
    auto *opzioni = new QVBoxLayout(groupBox_4);
    visibleCheckBox = new QCheckBox(tr("&Visible"), groupBox_4);
    visibleCheckBox->setObjectName(QStringLiteral("visibleCheckBox"));
    onlyTotalCheckBox = new QCheckBox(tr("&Display as a total column"), groupBox_4);
    onlyTotalCheckBox->setObjectName(QStringLiteral("onlyTotalCheckBox"));
    opzioni->addWidget(visibleCheckBox);
    opzioni->addWidget(onlyTotalCheckBox);
    layout->addWidget(groupBox);
    layout->addWidget(groupBox_4);
    layout->addStretch();
    // Links each widget to the one before it, so the focus runs through combo and edit row by row
    // and ends at the two options.
    QWidget *prev = nullptr;
    for (QWidget *w : {static_cast<QWidget *>(header1ComboBox), static_cast<QWidget *>(header1LineEdit),
                       static_cast<QWidget *>(header2ComboBox), static_cast<QWidget *>(header2LineEdit),
                       static_cast<QWidget *>(header3ComboBox), static_cast<QWidget *>(header3LineEdit),
                       static_cast<QWidget *>(visibleCheckBox), static_cast<QWidget *>(onlyTotalCheckBox)}) {
        if (prev)
            setTabOrder(prev, w);
        prev = w;
    }

    // The list must be complete before the models are filled from it. Each combo box gets a model
    // of its own and displays column 1 of it.
    CreaListaIntestazioni();
    for (int k = 0; k < 3; ++k) {
        m_model[k] = new ZelPairModel(this);
        m_combo[k]->setModel(m_model[k]);
        m_combo[k]->setModelColumn(1);
        m_model[k]->zelFill(m_listaIntestazioni, nullptr);
    }
    // Connected only after the models are filled. An index change during the setup would reach
    // LeggiDatiDialog() while the edits are still empty and the boxes unchecked, and overwrite the
    // record with those values.
    connect(header1ComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { EvSelChange_ComboBox1(); });
    connect(header2ComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { EvSelChange_ComboBox2(); });
    connect(header3ComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { EvSelChange_ComboBox3(); });
    AggiornaDatiDialog();
}

// The column's name is put into the label at the time of the call. "None" comes first because
// AggiornaDatiDialog() falls back to row 0.
void TabDoppiabaseStampaColonneIntestazioni::CreaListaIntestazioni()
{
    m_listaIntestazioni.clear();
    auto aggiungi = [this](const QString &key, const QString &text) {
        ContCampo c;
        c.CampoDatiSet(ListaContCampo::NcdReturnValue, key);
        c.CampoDatiSet(ListaContCampo::NcdText, text);
        m_listaIntestazioni.append(c);
    };
    aggiungi(QLatin1String(ColonnaReport::INTESTAZIONE_NESSUNA), tr("None"));
    aggiungi(QLatin1String(ColonnaReport::INTESTAZIONE_NOMECOLONNA),
             tr("Column Name") + QStringLiteral(" [") + m_colonna.nomeColonna + QLatin1Char(']'));
    // Account, description and text columns print no amounts of a period.
    const QString &id = m_colonna.idColonna;
    // The two virtual columns are matched by their full id, text columns by the start of it, so
    // ids that continue after COL_TEXT are covered too.
    if (id != QLatin1String(ColonnaReport::COL_VIRTUAL_ACCOUNT)
        && id != QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION)
        && !id.startsWith(QLatin1String(ColonnaReport::COL_TEXT)))
        aggiungi(QLatin1String(ColonnaReport::INTESTAZIONE_PERIODO), tr("Period"));
    aggiungi(QLatin1String(INTESTAZIONE_TESTO), tr("Text"));
}

// Gives direct access to the header in the record, so callers can read and write through the
// pointer. Rows count from 0, and a number other than 0 or 1 means the third header.
QString *TabDoppiabaseStampaColonneIntestazioni::intestazione(int riga)
{
    switch (riga) {
    case 0: return &m_colonna.intestazione1;
    case 1: return &m_colonna.intestazione2;
    default: return &m_colonna.intestazione3;
    }
}

void TabDoppiabaseStampaColonneIntestazioni::AggiornaDatiDialog()
{
    {
        // Without the blockers setCurrentIndex() would call sceltaTipo() in the middle of the
        // loop, and its LeggiDatiDialog() would write the old texts of the rows not yet refilled
        // over the record.
        const QSignalBlocker b1(header1ComboBox);
        const QSignalBlocker b2(header2ComboBox);
        const QSignalBlocker b3(header3ComboBox);
        for (int k = 0; k < 3; ++k) {
            const QString valore = *intestazione(k);
            // The edit receives keywords as well, since LeggiDatiDialog() reads the edits and not
            // the combo boxes; hiding it keeps the keyword out of the user's sight.
            m_edit[k]->setText(valore);
            const bool chiave = tsciParolaChiave(valore);
            m_edit[k]->setVisible(!chiave);
            // A value that is no keyword is looked up under the free text marker. A key that the
            // list lacks, such as the period on a text column, gives a negative row and selects
            // row 0.
            const int row = m_model[k]->zelFindRowFromKey(chiave ? valore : QLatin1String(INTESTAZIONE_TESTO), 0);
            m_combo[k]->setCurrentIndex(row < 0 ? 0 : row);
        }
    }
    visibleCheckBox->setChecked(m_colonna.visibile);
    onlyTotalCheckBox->setChecked(m_colonna.stampaSoloTotale);
}

bool TabDoppiabaseStampaColonneIntestazioni::LeggiDatiDialog()
{
    // True once one of the rows holds the period keyword: with column name, period and free text
    // in the three rows it goes false, true, true.
    bool periodo = false;
    for (int k = 0; k < 3; ++k) {
        *intestazione(k) = m_edit[k]->text();
        periodo = periodo || m_edit[k]->text() == QLatin1String(ColonnaReport::INTESTAZIONE_PERIODO);
    }
    m_colonna.visualizzaTestoPeriodo = periodo;
    m_colonna.visibile = visibleCheckBox->isChecked();
    m_colonna.stampaSoloTotale = onlyTotalCheckBox->isChecked();
    return true;
}

void TabDoppiabaseStampaColonneIntestazioni::sceltaTipo(int riga)
{
    // Texts typed in the other rows must survive the refill below.
    LeggiDatiDialog();
    // The call above has just stored the old value of this row again, so the new kind must be
    // written after it. A keyword is stored as it is, while free text starts from an empty header.
    const int row = m_combo[riga]->currentIndex();
    const QString key = row >= 0 ? m_model[riga]->zelGetKey(row) : QString();
    if (tsciParolaChiave(key))
        *intestazione(riga) = key;
    else
        intestazione(riga)->clear();
    AggiornaDatiDialog();
}

// The combo boxes are numbered from 1 and the rows from 0, hence 0 for the first one.
void TabDoppiabaseStampaColonneIntestazioni::EvSelChange_ComboBox1()
{
    sceltaTipo(0);
}

void TabDoppiabaseStampaColonneIntestazioni::EvSelChange_ComboBox2()
{
    sceltaTipo(1);
}

void TabDoppiabaseStampaColonneIntestazioni::EvSelChange_ComboBox3()
{
    sceltaTipo(2);
}
