/*
 * Lets the user pick a report style and change its border, colour, font and alignment properties.
 * m_stile and m_proprieta point at the current style and property inside the record, so a changed
 * property value takes effect there at once, while the remaining fields wait for LeggiDatiDialog.
 * A new style has to pass through ReloadDopoCambioStile, ReloadDopoCambioProprieta and
 * AggiornaDatiDialog in that order, because each step reads the pointers set by the one before; a
 * new property needs only the last two.
 */
#include "ui/reportpages/tabstile.h"

#include "base/reportstyle/csscolor.h"
#include "ui/dialogs/dlginputbox.h"
#include "zelapp/reportlayout/datistilereport.h"
#include "zelapp/reportlayout/stylebuilder.h"
#include "zelapp/reportlayout/styletext.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Pairs a stored key with the text shown for it, the form that tsRiempi and tsTestoDi expect.
ContCampo tsVoce(const QString &key, const QString &text)
{
    ContCampo record;
    record.CampoDatiSet(ListaContCampo::NcdReturnValue, key);
    record.CampoDatiSet(ListaContCampo::NcdText, text);
    return record;
}

// Sorting by the shown text means that row numbers say nothing about keys, so rows are found
// through the item data instead.
void tsOrdinaPerTesto(ListaContCampo &list)
{
    StruCampiChiaviSort keys;
    keys.SetKey(0, ListaContCampo::NcdText, true, 0, true);
    list.Sort(keys);
}

// The blocker lasts until the return, so neither the clearing nor the row that Qt selects on the
// first addItem runs a selection handler. The key travels as item data in text form, which is why
// readers convert it with toString().toInt().
void tsRiempi(QComboBox *box, const ListaContCampo &list)
{
    const QSignalBlocker block(box);
    box->clear();
    for (const ContCampo &record : list)
        box->addItem(record.CampoDatiGet(ListaContCampo::NcdText), record.CampoDatiGet(ListaContCampo::NcdReturnValue));
}

// A key that is not in the list gives an empty text, so such a value leaves the field blank while
// the property itself keeps it.
QString tsTestoDi(const ListaContCampo &list, const QString &key)
{
    for (const ContCampo &record : list)
        if (record.CampoDatiGet(ListaContCampo::NcdReturnValue) == key)
            return record.CampoDatiGet(ListaContCampo::NcdText);
    return QString();
}

} // namespace

// Keeps a reference to stile and works on it directly, so the record must outlive the page. The
// three calls at the end are the same sequence that a change of style runs.
TabStile::TabStile(DatiStileReport &stile, const QString &nomeFile, QWidget *parent)
    : TabWidgetBase(parent)
    , m_record(stile)
    , m_nomeFile(nomeFile)
{
    setWindowTitle(tr("Style"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    stileLabel = new QLabel(tr("&Use style"), this);
    stileComboBox = new QComboBox(this);
    stileComboBox->setObjectName(QStringLiteral("stileComboBox"));
    stileLabel->setBuddy(stileComboBox);
    proprietaLabel = new QLabel(tr("&Style property"), this);
    proprietaComboBox = new QComboBox(this);
    proprietaComboBox->setObjectName(QStringLiteral("proprietaComboBox"));
    proprietaLabel->setBuddy(proprietaComboBox);
    proprietaValoreLabel = new QLabel(tr("&Value"), this);
    proprietaValoreLineEdit = new QLineEdit(this);
    proprietaValoreLineEdit->setObjectName(QStringLiteral("proprietaValoreLineEdit"));
    // Display only: values change through the two buttons, which keep the stored key and the shown
    // text together.
    proprietaValoreLineEdit->setEnabled(false);
    proprietaValoreLabel->setBuddy(proprietaValoreLineEdit);
    coloreLabel = new QLabel(tr("Color"), this);
    coloreLabel->setObjectName(QStringLiteral("coloreLabel"));
    coloreLabel->setFrameShape(QFrame::StyledPanel);
    coloreLabel->setAlignment(Qt::AlignCenter);
    // Without this a label does not paint the Window colour of its palette, and mostraColore would
    // have no visible effect.
    coloreLabel->setAutoFillBackground(true);
    coloreLabel->clear();
    coloreLabel->hide();
    cambiaProprietaPushButton = new QPushButton(tr("&Change..."), this);
    cambiaProprietaPushButton->setObjectName(QStringLiteral("cambiaProprietaPushButton"));
    ripristinaProprietaPushButton = new QPushButton(tr("&Default"), this);
    ripristinaProprietaPushButton->setObjectName(QStringLiteral("ripristinaProprietaPushButton"));
    noFormattazioneLineeCheckBox = new QCheckBox(tr("&Ignore line formatting"), this);
    noFormattazioneLineeCheckBox->setObjectName(QStringLiteral("noFormattazioneLineeCheckBox"));
    // This field and the next two are hidden and in no layout. They carry values of the record
    // from AggiornaDatiDialog to LeggiDatiDialog.
    stileEsternoLineEdit = new QLineEdit(this);
    stileEsternoLineEdit->hide();
    stileInlinePlainTextEdit = new QPlainTextEdit(this);
    stileInlinePlainTextEdit->hide();
    opzioniLineEdit = new QLineEdit(this);
    opzioniLineEdit->hide();

    grid->addWidget(stileLabel, 0, 0);
    grid->addWidget(stileComboBox, 0, 1);
    grid->addWidget(proprietaLabel, 1, 0);
    grid->addWidget(proprietaComboBox, 1, 1);
    grid->addWidget(proprietaValoreLabel, 2, 0);
    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(proprietaValoreLineEdit, 1);
    valueRow->addWidget(coloreLabel, 1);
    valueRow->addWidget(cambiaProprietaPushButton);
    valueRow->addWidget(ripristinaProprietaPushButton);
    grid->addLayout(valueRow, 2, 1);
    layout->addLayout(grid);
    layout->addWidget(noFormattazioneLineeCheckBox);
    layout->addStretch();

    CreaListaParametri();
    CreaListaStili();
    tsRiempi(stileComboBox, m_listaStili);
    const int row = stileComboBox->findData(QString::number(m_record.stileSelezionato));
    {
        const QSignalBlocker block(stileComboBox);
        // A selected style that is not in the list falls back to the first row, and an empty list
        // to -1, which leaves m_stile null.
        stileComboBox->setCurrentIndex(row >= 0 ? row : (stileComboBox->count() ? 0 : -1));
    }
    connect(cambiaProprietaPushButton, &QPushButton::clicked, this, &TabStile::CmButton_CambiaProprieta);
    connect(ripristinaProprietaPushButton, &QPushButton::clicked, this, &TabStile::CmButton_RipristinaProprieta);
    connect(stileComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TabStile::EvSelChange_ListaStili);
    connect(proprietaComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TabStile::EvSelChange_ListaProprieta);
    ReloadDopoCambioStile();
    ReloadDopoCambioProprieta();
    AggiornaDatiDialog();
}

// Keys are the values a property stores and texts are their translations. Each list is reset
// first, so that a repeated call does not double the entries.
void TabStile::CreaListaParametri()
{
    m_listaAllineamenti = ListaContCampo();
    m_listaAllineamenti << tsVoce(QLatin1String(IStyleBuilder::ALIGNMENT_CENTER),
                                  StyleText(StyleText::ALLINEA_CENTRO).translate())
                        << tsVoce(QLatin1String(IStyleBuilder::ALIGNMENT_LEFT), StyleText(StyleText::ALLINEA_SIN).translate())
                        << tsVoce(QLatin1String(IStyleBuilder::ALIGNMENT_RIGHT), StyleText(StyleText::ALLINEA_DES).translate());
    m_listaBordi = ListaContCampo();
    const std::pair<const char *, StyleText::TextId> bordi[] = {
        {IStyleBuilder::BORDERSTYLE_SOLID_1PX, StyleText::BORDERSTYLE_SOLID_1PX},
        {IStyleBuilder::BORDERSTYLE_SOLID_2PX, StyleText::BORDERSTYLE_SOLID_2PX},
        {IStyleBuilder::BORDERSTYLE_DASHED, StyleText::BORDERSTYLE_DASHED},
        {IStyleBuilder::BORDERSTYLE_DOTTED, StyleText::BORDERSTYLE_DOTTED},
        {IStyleBuilder::BORDERSTYLE_DOUBLE, StyleText::BORDERSTYLE_DOUBLE},
        {IStyleBuilder::BORDERSTYLE_DOUBLE_STRONG, StyleText::BORDERSTYLE_DOUBLE_STRONG},
        {IStyleBuilder::BORDERSTYLE_NONE, StyleText::BORDERSTYLE_NONE}};
    for (const auto &b : bordi)
        m_listaBordi << tsVoce(QLatin1String(b.first), StyleText(b.second).translate());
    m_listaFont = ListaContCampo();
    m_listaFont << tsVoce(QLatin1String(IStyleBuilder::FONTFAMILY_ARIAL), StyleText(StyleText::FONTFAMILY_SSERIF).translate())
                << tsVoce(QLatin1String(IStyleBuilder::FONTFAMILY_TIMES), StyleText(StyleText::FONTFAMILY_SERIF).translate());
}

void TabStile::CreaListaStili()
{
    m_listaStili = ListaContCampo();
    // The map key becomes the item data by which ReloadDopoCambioStile finds the builder again;
    // null builders are not offered.
    for (auto it = m_record.buildersList.constBegin(); it != m_record.buildersList.constEnd(); ++it)
        if (it.value())
            m_listaStili << tsVoce(QString::number(it.key()), it.value()->GetName());
    tsOrdinaPerTesto(m_listaStili);
}

// Offers only the four types that the page can edit. Without a style the list stays empty, and
// filling the combo box with it removes the properties of the previous style.
void TabStile::CreaListaProprieta()
{
    m_listaProprieta = ListaContCampo();
    if (m_stile) {
        const QMap<int, ParamStyle *> params = m_stile->GetParamList();
        for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
            // A null parameter counts as type 0. The name is read only after a type matches, so
            // none of the four constants may be 0.
            const int type = it.value() ? it.value()->type : 0;
            if (type == ParamStyle::TYPE_BORDERSTYLE || type == ParamStyle::TYPE_COLOR
                || type == ParamStyle::TYPE_FONTFAMILY || type == ParamStyle::TYPE_ALIGNMENT)
                m_listaProprieta << tsVoce(QString::number(it.key()), it.value()->name);
        }
        tsOrdinaPerTesto(m_listaProprieta);
    }
    tsRiempi(proprietaComboBox, m_listaProprieta);
}

// Sets m_stile before the property list is built from it. m_proprieta still belongs to the
// previous style on return, so callers must go on to ReloadDopoCambioProprieta.
void TabStile::ReloadDopoCambioStile()
{
    m_stile = nullptr;
    if (stileComboBox->currentIndex() >= 0)
        m_stile = m_record.buildersList.value(stileComboBox->currentData().toString().toInt(), nullptr);
    CreaListaProprieta();
    proprietaValoreLineEdit->clear();
    // Selecting the first row would otherwise run the property handler from within the change of
    // style, before the caller gets to its own reload.
    const QSignalBlocker block(proprietaComboBox);
    proprietaComboBox->setCurrentIndex(proprietaComboBox->count() ? 0 : -1);
}

// A null result means that the type has no fixed list of values; callers then test for a colour.
const ListaContCampo *TabStile::listaPerTipo(int type) const
{
    switch (type) {
    case ParamStyle::TYPE_BORDERSTYLE:
        return &m_listaBordi;
    case ParamStyle::TYPE_FONTFAMILY:
        return &m_listaFont;
    case ParamStyle::TYPE_ALIGNMENT:
        return &m_listaAllineamenti;
    default:
        return nullptr;
    }
}

void TabStile::mostraColore(const QColor &color, const QString &text)
{
    QPalette palette = coloreLabel->palette();
    palette.setColor(QPalette::Window, color);
    coloreLabel->setPalette(palette);
    coloreLabel->setText(text);
    coloreLabel->show();
}

// Finds the parameter again by its key and shows its value: as translated text for a type with a
// list, as it is stored for a colour.
void TabStile::ReloadDopoCambioProprieta()
{
    m_proprieta = nullptr;
    proprietaValoreLineEdit->clear();
    // Where the colour dialog starts when the property has no colour yet.
    m_colore = Qt::transparent;
    // The map holds pointers, so what is later written through m_proprieta reaches the parameter
    // of the style itself.
    if (m_stile && proprietaComboBox->currentIndex() >= 0)
        m_proprieta = m_stile->GetParamList().value(proprietaComboBox->currentData().toString().toInt(), nullptr);
    if (!m_proprieta)
        return;
    if (const ListaContCampo *list = listaPerTipo(m_proprieta->type)) {
        coloreLabel->hide();
        proprietaValoreLineEdit->setText(tsTestoDi(*list, m_proprieta->value));
    } else if (m_proprieta->type == ParamStyle::TYPE_COLOR) {
        proprietaValoreLineEdit->setText(m_proprieta->value);
        if (!m_proprieta->value.isEmpty()) {
            m_colore = QColor(m_proprieta->value);
            mostraColore(m_colore, m_proprieta->value);
        }
    }
}

// For a colour the line edit gives way to coloreLabel, which stands beside it in the same row.
// Both buttons need a current property to act on.
void TabStile::AggiornaDatiDialog()
{
    const bool current = m_proprieta != nullptr;
    coloreLabel->setEnabled(current);
    cambiaProprietaPushButton->setEnabled(current);
    ripristinaProprietaPushButton->setEnabled(current);
    proprietaValoreLineEdit->setVisible(!(current && m_proprieta->type == ParamStyle::TYPE_COLOR));
    noFormattazioneLineeCheckBox->setChecked(m_record.rimuoviFormattazioneBase);
    stileEsternoLineEdit->setText(m_record.csFileStileEsterno);
    if (m_stile) {
        opzioniLineEdit->setText(m_stile->GetParamValue(PARAM_OPZIONI));
        stileInlinePlainTextEdit->setPlainText(m_stile->GetParamValue(PARAM_INLINE));
    }
}

// The hidden fields must have been filled by AggiornaDatiDialog before this, or empty texts would
// replace the stored ones. Options and inline text go to the current style only, and without a
// current row the selected style becomes 0.
bool TabStile::LeggiDatiDialog()
{
    m_record.stileSelezionato = stileComboBox->currentIndex() >= 0 ? stileComboBox->currentData().toString().toInt() : 0;
    m_record.rimuoviFormattazioneBase = noFormattazioneLineeCheckBox->isChecked();
    m_record.csFileStileEsterno = stileEsternoLineEdit->text();
    if (m_stile) {
        m_stile->SetParamValue(PARAM_OPZIONI, opzioniLineEdit->text());
        m_stile->SetParamValue(PARAM_INLINE, stileInlinePlainTextEdit->toPlainText());
    }
    return true;
}

// key goes in as the current choice and comes out changed only when the dialog is accepted.
bool TabStile::ScegliValore(const QString &label, const ListaContCampo &list, QString &key)
{
    DlgInputBoxLista dialog(label, this);
    dialog.SetConTestoInput(false);
    dialog.SetListaValori(list);
    dialog.SetChiaveScelta(key);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    key = dialog.ChiaveScelta();
    return true;
}

QColor TabStile::ScegliColore(const QColor &current)
{
    return QColorDialog::getColor(current, this);
}

// Asks for a value by the type of the property and writes it to the parameter at once, without
// waiting for LeggiDatiDialog.
void TabStile::CmButton_CambiaProprieta()
{
    if (!m_proprieta)
        return;
    if (const ListaContCampo *list = listaPerTipo(m_proprieta->type)) {
        QString key = m_proprieta->value;
        // An empty key counts as a cancelled choice, so a property cannot be blanked this way.
        if (!ScegliValore(m_proprieta->name, *list, key) || key.isEmpty())
            return;
        m_proprieta->value = key;
        proprietaValoreLineEdit->setText(tsTestoDi(*list, key));
    } else if (m_proprieta->type == ParamStyle::TYPE_COLOR) {
        const QColor chosen = ScegliColore(m_colore);
        // QColorDialog returns an invalid colour when the user cancels; the property then stays as
        // it was.
        if (!chosen.isValid())
            return;
        // Remembered so that the next colour dialog opens on this choice.
        m_colore = chosen;
        const QString name = Report::CssColor(chosen).HexValue();
        m_proprieta->value = name;
        proprietaValoreLineEdit->setText(name);
        mostraColore(chosen, name);
    }
}

// Puts the default into the parameter, then reads it back through the normal reload, so that
// field, colour and buttons follow the stored value.
void TabStile::CmButton_RipristinaProprieta()
{
    if (m_proprieta)
        m_proprieta->value = m_proprieta->defaultValue;
    ReloadDopoCambioProprieta();
    AggiornaDatiDialog();
}

void TabStile::EvSelChange_ListaStili()
{
    ReloadDopoCambioStile();
    ReloadDopoCambioProprieta();
    AggiornaDatiDialog();
}

// Leaves ReloadDopoCambioStile out, since that would rebuild the property list and jump back to
// its first row.
void TabStile::EvSelChange_ListaProprieta()
{
    ReloadDopoCambioProprieta();
    AggiornaDatiDialog();
}
