/*
 * Edits a copy of a view's columns: a list with their order and visibility, and two pages with the
 * properties of the current one. m_colonne is the working copy, m_campo the column shown in the
 * pages. Selecting a row makes CmSelChangeListaCampi save m_campo through SalvaCampo and load the
 * chosen column; OK runs the same save. Each item carries its column number, because deleted
 * columns stay in m_colonne unlisted and a list row is therefore no index into it. After
 * AggiornaDatiDlg rebuilds the list, a row has to be made current again.
 */
#include "ui/tablecommands/dlglistacampi.h"

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/common/zelpairmodel.h"
#include "base/data/stileriga.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/csystem.h"
#include "ui/tablecommands/dlgnuovocampo.h"
#include "ui/widgets/zelcombobox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Item role that holds the column number (nrCampoDati). An item without it reads as 0, which the
// code below treats as no column.
const int kLcRuoloNcd = Qt::UserRole + 1;

QString lcTr(const char *text)
{
    return QCoreApplication::translate("DlgListaCampi", text);
}

// Does nothing without a message manager. The text is translated here, so callers pass the source
// text, marked with QT_TRANSLATE_NOOP.
void lcPosta(const char *text)
{
    if (MsgMgr *msg = ToolMgr::GetMsgMgr())
        msg->Aggiungi(lcTr(text), static_cast<IMsgCartella *>(nullptr));
}

// Adds a labelled row and returns its widget, which belongs to parent. The buddy link lets the
// letter after & in the label move the focus to the widget.
template <class W>
W *lcRiga(QFormLayout *form, const char *label, const char *name, QWidget *parent)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    auto *caption = new QLabel(lcTr(label), parent);
    caption->setBuddy(widget);
    form->addRow(caption, widget);
    return widget;
}

// The range has to be set: a QSpinBox stops at 99 by default, so a length of 255 would show as 99.
QSpinBox *lcSpin(QFormLayout *form, const char *label, const char *name, QWidget *parent)
{
    auto *box = lcRiga<QSpinBox>(form, label, name, parent);
    box->setRange(0, 65536);
    return box;
}

} // namespace

DlgListaCampi::DlgListaCampi(const ColonnaList &vista, int initialRow, const QString &tableName, QWidget *parent)
    : DlgBase(parent)
    , m_colonne(vista)
{
    setObjectName(QStringLiteral("DlgListaCampi"));
    resize(551, 437);
    setWindowTitle(lcTr("Columns setup") + QStringLiteral(" [") + tableName + QStringLiteral(" - ")
                   + m_colonne.GetNomeVista() + QStringLiteral("]"));

    auto *layout = new QVBoxLayout(this);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    fieldsList = new QListView(splitter);
    fieldsList->setObjectName(QStringLiteral("fieldsList"));
    tabWidget = new QTabWidget(splitter);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    splitter->addWidget(fieldsList);
    splitter->addWidget(tabWidget);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    // Both pages are built before the tab order and the connections below, which use the widgets
    // they create.
    QWidget *display = creaPaginaDisplay();
    tabBase = creaPaginaSettings();
    tabWidget->addTab(display, lcTr("Display"));
    tabWidget->addTab(tabBase, lcTr("Settings"));
    tabWidget->setCurrentIndex(0);

    auto *buttons = new QHBoxLayout;
    moveUpButton = new QPushButton(lcTr("Move &Up"), this);
    moveUpButton->setObjectName(QStringLiteral("moveUpButton"));
    moveDownButton = new QPushButton(lcTr("Move &Down"), this);
    moveDownButton->setObjectName(QStringLiteral("moveDownButton"));
    addFieldButton = new QPushButton(lcTr("&Add"), this);
    addFieldButton->setObjectName(QStringLiteral("addFieldButton"));
    deleteFieldButton = new QPushButton(lcTr("&Delete"), this);
    deleteFieldButton->setObjectName(QStringLiteral("deleteFieldButton"));
    buttons->addWidget(moveUpButton);
    buttons->addWidget(moveDownButton);
    buttons->addStretch();
    buttons->addWidget(addFieldButton);
    buttons->addWidget(deleteFieldButton);
    layout->addLayout(buttons);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);

    setTabOrder(fieldsList, tabWidget);
    setTabOrder(tabWidget, headerLineEdit);
    setTabOrder(headerLineEdit, header2LineEdit);
    setTabOrder(header2LineEdit, descriptionLineEdit);
    setTabOrder(descriptionLineEdit, formatLineEdit);
    setTabOrder(formatLineEdit, widthDoubleSpinBox);
    setTabOrder(widthDoubleSpinBox, columnStyleComboBox);
    setTabOrder(columnStyleComboBox, alignmentComboBox);
    setTabOrder(alignmentComboBox, wrapTextCheckBox);
    setTabOrder(wrapTextCheckBox, protectedCheckBox);
    setTabOrder(protectedCheckBox, excludePrintCheckBox);
    setTabOrder(excludePrintCheckBox, visibleCheckBox);
    setTabOrder(visibleCheckBox, moveUpButton);
    setTabOrder(moveUpButton, moveDownButton);
    setTabOrder(moveDownButton, addFieldButton);
    setTabOrder(addFieldButton, deleteFieldButton);
    setTabOrder(deleteFieldButton, buttonBox);
    setTabOrder(buttonBox, nameLineEdit);

    connect(addFieldButton, &QPushButton::clicked, this, &DlgListaCampi::AggiungiCampo);
    connect(deleteFieldButton, &QPushButton::clicked, this, &DlgListaCampi::CancellaCampo);
    connect(moveUpButton, &QPushButton::clicked, this, &DlgListaCampi::SpostaSu);
    connect(moveDownButton, &QPushButton::clicked, this, &DlgListaCampi::SpostaGiu);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgListaCampi::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgListaCampi::helpRequested);

    m_model = new QStandardItemModel(this);
    fieldsList->setModel(m_model);
    fieldsList->setAcceptDrops(true);
    fieldsList->setDragEnabled(true);
    fieldsList->setDragDropOverwriteMode(false);
    fieldsList->setDragDropMode(QAbstractItemView::InternalMove);
    fieldsList->setDefaultDropAction(Qt::MoveAction);
    connect(m_model, &QStandardItemModel::itemChanged, this, &DlgListaCampi::ItemChanged);
    // A drop inserts the moved item, then removes it from its old place:
    // the order is taken over once the list holds each column once again.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DlgListaCampi::OrdineDaLista);
    // Connected after setModel, because that call gives the view the selection model used here.
    connect(fieldsList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DlgListaCampi::CmSelChangeListaCampi);

    // textEdited and clicked report user actions only, so filling the pages does not set them off.
    // The spin boxes and combos connected below also signal when code changes them;
    // VisualizzaCampo blocks them for that reason.
    for (QLineEdit *edit : {headerLineEdit, header2LineEdit, formatLineEdit, maxValueLineEdit, minValueLineEdit})
        connect(edit, &QLineEdit::textEdited, this, &DlgListaCampi::EmitModifica);
    connect(widthDoubleSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &DlgListaCampi::EmitModifica);
    for (QSpinBox *box : {maxLengthSpinBox, minLengthSpinBox, decimalPointsSpinBox})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &DlgListaCampi::EmitModifica);
    for (ZelComboBox *combo : {dataTypeComboBox, columnStyleComboBox, alignmentComboBox})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DlgListaCampi::EmitModifica);
    for (QCheckBox *box : {wrapTextCheckBox, protectedCheckBox, excludePrintCheckBox, allCampsCheckBox})
        connect(box, &QCheckBox::clicked, this, &DlgListaCampi::EmitModifica);
    connect(nameLineEdit, &QLineEdit::editingFinished, this, &DlgListaCampi::CmModificaNomeCampo);
    connect(xmlNameLineEdit, &QLineEdit::editingFinished, this, &DlgListaCampi::CmModificaNomeCampoXml);
    connect(descriptionLineEdit, &QLineEdit::editingFinished, this, &DlgListaCampi::CmModificaDescription);
    connect(visibleCheckBox, &QCheckBox::clicked, this, &DlgListaCampi::CmModificaVisibile);

    m_tipi = new ZelPairModel(this);
    // The key is the type's number as text, the form in which VisualizzaCampo looks it up and
    // SalvaCampo reads it back. The loop needs the types from TVC_Testo to TVC_Bool to have
    // consecutive values.
    for (int k = TVC_Testo; k <= TVC_Bool; ++k)
        m_tipi->zelAddPair(QString::number(k), TipoDefCampo::GetDescrizione(k));
    dataTypeComboBox->setZelPairModel(m_tipi);
    m_allineamenti = new ZelPairModel(this);
    m_allineamenti->zelAddPair(QStringLiteral("0"), lcTr("Left"));
    m_allineamenti->zelAddPair(QStringLiteral("1"), lcTr("Right"));
    m_allineamenti->zelAddPair(QStringLiteral("2"), lcTr("Center"));
    alignmentComboBox->setZelPairModel(m_allineamenti);
    m_stili = new ZelPairModel(this);
    // Field 1 of a style entry becomes the key, which is matched with a column's stileNr, and
    // field 3 the text shown.
    const ListaContCampo stili = StileRiga::CreaListaSceltaStili(true);
    for (int i = 0; i < stili.size(); ++i) {
        QString key;
        QString text;
        stili.at(i).CampoDatiGet(1, key);
        stili.at(i).CampoDatiGet(3, text);
        m_stili->zelAddPair(key, text);
    }
    columnStyleComboBox->setZelPairModel(m_stili);

    // Filling the combos above can change their current index, which is already connected to
    // EmitModifica. With the flag cleared, the first selection loads a column without SalvaCampo
    // first storing the still empty pages.
    m_modificato = false;
    AggiornaDatiDlg();
    // initialRow counts listed columns only, and a negative one means the first. A row past the
    // end selects nothing.
    rendiCorrente(initialRow < 0 ? 0 : initialRow);
    if (!fieldsList->currentIndex().isValid())
        VisualizzaCampo(); // no item current: the blank column
}

// The page has no parent yet; addTab in the constructor hands it to the tab widget.
QWidget *DlgListaCampi::creaPaginaDisplay()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tab_display"));
    auto *form = new QFormLayout(page);
    headerLineEdit = lcRiga<QLineEdit>(form, "&Header", "headerLineEdit", page);
    header2LineEdit = lcRiga<QLineEdit>(form, "Header&2", "header2LineEdit", page);
    descriptionLineEdit = lcRiga<QLineEdit>(form, "&Description", "descriptionLineEdit", page);
    formatLineEdit = lcRiga<QLineEdit>(form, "Fo&rmat", "formatLineEdit", page);
    widthDoubleSpinBox = lcRiga<QDoubleSpinBox>(form, "&Width", "widthDoubleSpinBox", page);
    widthDoubleSpinBox->setSuffix(QStringLiteral(" cm"));
    widthDoubleSpinBox->setDecimals(2);
    widthDoubleSpinBox->setRange(0, 99.99);
    columnStyleComboBox = lcRiga<ZelComboBox>(form, "Column &style", "columnStyleComboBox", page);
    alignmentComboBox = lcRiga<ZelComboBox>(form, "&Alignment", "alignmentComboBox", page);
    // A check box carries its own caption, so it fills a whole form row and needs no label or
    // buddy.
    auto check = [&](const char *label, const char *name) {
        auto *box = new QCheckBox(lcTr(label), page);
        box->setObjectName(QLatin1String(name));
        form->addRow(box);
        return box;
    };
    wrapTextCheckBox = check("Wrap &text", "wrapTextCheckBox");
    protectedCheckBox = check("&Protected", "protectedCheckBox");
    excludePrintCheckBox = check("&Exclude from printing", "excludePrintCheckBox");
    visibleCheckBox = check("&Visible", "visibleCheckBox");
    return page;
}

QWidget *DlgListaCampi::creaPaginaSettings()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tab_base"));
    auto *form = new QFormLayout(page);
    nameLineEdit = lcRiga<QLineEdit>(form, "&Name", "nameLineEdit", page);
    xmlNameLineEdit = lcRiga<QLineEdit>(form, "Name &Xml", "xmlNameLineEdit", page);
    dataTypeComboBox = lcRiga<ZelComboBox>(form, "&Data type", "dataTypeComboBox", page);
    maxLengthSpinBox = lcSpin(form, "&Max length", "maxLengthSpinBox", page);
    minLengthSpinBox = lcSpin(form, "Min &length", "minLengthSpinBox", page);
    maxValueLineEdit = lcRiga<QLineEdit>(form, "Max &value", "maxValueLineEdit", page);
    maxValueLineEdit->setValidator(new QDoubleValidator(maxValueLineEdit));
    minValueLineEdit = lcRiga<QLineEdit>(form, "M&in value", "minValueLineEdit", page);
    minValueLineEdit->setValidator(new QDoubleValidator(minValueLineEdit));
    decimalPointsSpinBox = lcSpin(form, "D&ecimal points", "decimalPointsSpinBox", page);
    ncdLabelValue = new QLabel(page);
    ncdLabelValue->setObjectName(QStringLiteral("ncdLabelValue"));
    form->addRow(new QLabel(lcTr("Column number"), page), ncdLabelValue);
    allCampsCheckBox = new QCheckBox(lcTr("&All caps"), page);
    allCampsCheckBox->setObjectName(QStringLiteral("allCampsCheckBox"));
    form->addRow(allCampsCheckBox);
    return page;
}

// Hides only the two buttons that add and delete; moving columns and editing their properties stay
// possible.
void DlgListaCampi::SetColonneBloccate(bool locked)
{
    addFieldButton->setVisible(!locked);
    deleteFieldButton->setVisible(!locked);
}

// --- the list

void DlgListaCampi::setItem(QStandardItem *item, const TipoColonna &colonna) const
{
    // The check state first: each change below reaches ItemChanged, which
    // takes the visibility from the item.
    item->setCheckState(colonna.visibile ? Qt::Checked : Qt::Unchecked);
    item->setText(colonna.GetNomeCampo());
    // A column without a description shows its name in the tool tip instead.
    const QString descrizione = colonna.descrizione.isEmpty() ? colonna.GetNomeCampo() : colonna.descrizione;
    item->setToolTip(AppText(AppText::DESCRIPTION).addArg(descrizione).translate() + QLatin1Char('\n')
                     + AppText(AppText::ID_XML).addArg(colonna.GetNomeCampoXML()).translate());
}

// The item is not in the model yet, so filling it here does not reach ItemChanged.
QStandardItem *DlgListaCampi::creaItem(const TipoColonna &colonna) const
{
    auto *item = new QStandardItem;
    setItem(item, colonna);
    item->setData(colonna.nrCampoDati, kLcRuoloNcd);
    // Without ItemIsDropEnabled a dragged row lands between two items and not on one; without
    // ItemIsEditable the name changes only through the Settings page.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    return item;
}

// Rebuilds the list from m_colonne, leaving out deleted columns. While m_ricostruendo is set,
// OrdineDaLista and CmSelChangeListaCampi ignore the half-filled list. clear() also drops the
// current row, so callers follow up with rendiCorrente.
void DlgListaCampi::AggiornaDatiDlg()
{
    m_ricostruendo = true;
    m_model->clear();
    for (const TipoColonna &colonna : m_colonne.colonne) {
        if (!colonna.cancellata)
            m_model->appendRow(creaItem(colonna));
    }
    m_ricostruendo = false;
}

// Looks at the current row first and searches by column number only when no row is current.
void DlgListaCampi::AggiornaFieldsList()
{
    QStandardItem *item = m_model->itemFromIndex(fieldsList->currentIndex());
    if (!item) {
        for (int r = 0; r < m_model->rowCount() && !item; ++r) {
            if (m_model->item(r)->data(kLcRuoloNcd).toInt() == m_campo.nrCampoDati)
                item = m_model->item(r);
        }
    }
    // The current row can show another column than m_campo, for instance after a refused save
    // during a row change. The number is compared so that one column's name and check mark do not
    // land on another's row.
    if (item && item->data(kLcRuoloNcd).toInt() == m_campo.nrCampoDati)
        setItem(item, m_campo);
}

QList<qint32> DlgListaCampi::ncdListati() const
{
    QList<qint32> out;
    for (int r = 0; r < m_model->rowCount(); ++r)
        out << m_model->item(r)->data(kLcRuoloNcd).toInt();
    return out;
}

void DlgListaCampi::OrdineDaLista()
{
    if (m_ricostruendo)
        return;
    applicaOrdine(ncdListati());
}

// Reorders m_colonne by the column numbers in ordine. With columns 1, 2 (deleted), 3, 4 and the
// order 4, 1, 3 the result is 4, 2, 1, 3. An order with a missing or repeated number is ignored.
void DlgListaCampi::applicaOrdine(const QList<qint32> &ordine)
{
    int listed = 0;
    for (const TipoColonna &c : m_colonne.colonne)
        listed += c.cancellata ? 0 : 1;
    if (ordine.size() != listed || QSet<qint32>(ordine.begin(), ordine.end()).size() != listed)
        return; // in the middle of a drop
    // The listed columns take the places of the listed columns in list
    // order; deleted columns keep theirs.
    QVector<TipoColonna> nuove = m_colonne.colonne;
    // Counts through ordine and moves on only at listed columns; the size check above keeps it in
    // range.
    int next = 0;
    for (int i = 0; i < nuove.size(); ++i) {
        if (nuove.at(i).cancellata)
            continue;
        TipoColonna c;
        // An unknown number gives up before m_colonne is touched, since the new order is built in
        // a copy.
        if (!m_colonne.NcdGetColonna(ordine.at(next++), c))
            return;
        nuove[i] = c;
    }
    m_colonne.colonne = nuove;
}

// Runs for a click on a check mark, but also for each text, tip or state that setItem changes on a
// listed item.
void DlgListaCampi::ItemChanged(QStandardItem *item)
{
    if (!item)
        return;
    const qint32 ncd = item->data(kLcRuoloNcd).toInt();
    // During a drop an item can report a change before its column number is set.
    if (ncd < 1)
        return;
    const bool checked = item->checkState() == Qt::Checked;
    m_colonne.NcdSetVisibile(ncd, checked);
    OrdineDaLista();
    // The change went straight into m_colonne, so the shown column has to follow: SalvaCampo takes
    // the visibility from the check box and would otherwise write the old state back. setChecked
    // does not emit clicked, so nothing loops.
    if (ncd == m_campo.nrCampoDati) {
        m_campo.visibile = checked;
        visibleCheckBox->setChecked(checked);
    }
}

// Loads the column as well: the new current row reaches CmSelChangeListaCampi through
// currentRowChanged. That signal comes only on a change, but a rebuild leaves no row current, so
// choosing the same row number afterwards still works. A row outside the list is ignored.
void DlgListaCampi::rendiCorrente(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid())
        return;
    fieldsList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    fieldsList->scrollTo(index);
}

// --- the pages

void DlgListaCampi::VisualizzaCampo()
{
    const TipoColonna &c = m_campo;
    // These would signal while being filled, and a column that was only looked at would then count
    // as edited.
    QList<QObject *> blocked = {nameLineEdit,        xmlNameLineEdit,   dataTypeComboBox,    maxLengthSpinBox,
                                minLengthSpinBox,    decimalPointsSpinBox, widthDoubleSpinBox, columnStyleComboBox,
                                alignmentComboBox};
    for (QObject *o : blocked)
        o->blockSignals(true);
    headerLineEdit->setText(c.intestazione1);
    header2LineEdit->setText(c.intestazione2);
    descriptionLineEdit->setText(c.descrizione);
    formatLineEdit->setText(c.formato);
    // Stored in hundredths of a centimetre: 400 shows as 4.00 cm.
    widthDoubleSpinBox->setValue(double(c.largUnit) / 100.0);
    const QString stile = QString::number(c.stileNr);
    // Style 0 and a style missing from the list both show the first entry.
    if (c.stileNr != 0 && m_stili->zelFindRowFromKey(stile) >= 0)
        columnStyleComboBox->setCurrentPairByKey(stile);
    else
        columnStyleComboBox->setCurrentIndex(0);
    alignmentComboBox->setCurrentPairByKey(QString::number(c.allineamento));
    wrapTextCheckBox->setChecked(c.suPiuRighe);
    protectedCheckBox->setChecked(c.userProtetto);
    excludePrintCheckBox->setChecked(c.excludeFromPrint);
    visibleCheckBox->setChecked(c.visibile);
    nameLineEdit->setText(c.GetNomeCampo());
    xmlNameLineEdit->setText(c.GetNomeCampoXML());
    dataTypeComboBox->setCurrentPairByKey(QString::number(c.defCampo.tipoValore));
    maxLengthSpinBox->setValue(c.defCampo.maxLunghezza);
    minLengthSpinBox->setValue(c.defCampo.minLunghezza);
    maxValueLineEdit->setText(c.defCampo.valMax);
    minValueLineEdit->setText(c.defCampo.valMin);
    decimalPointsSpinBox->setValue(c.defCampo.arrotonda.GetDecimals());
    ncdLabelValue->setText(QString::number(c.nrCampoDati));
    allCampsCheckBox->setChecked(c.defCampo.maiuscolo);
    for (QObject *o : blocked)
        o->blockSignals(false);
    // A system column's settings can be read but not changed. The loop also switches the widgets
    // back on when the next column is an ordinary one; the column number label is left out and
    // stays enabled.
    for (QWidget *w : tabBase->findChildren<QWidget *>()) {
        if (w != ncdLabelValue)
            w->setEnabled(!c.colonnaSistema);
    }
    protectedCheckBox->setEnabled(!c.protezioneSistema);
}

// Copies the pages into m_campo and m_campo into m_colonne; true also means that there was nothing
// to save. The flag is cleared before the checks, so after a refusal a caller that wants them
// repeated has to set it again, as accept() does.
bool DlgListaCampi::SalvaCampo()
{
    if (!m_modificato)
        return true;
    m_modificato = false;
    const QString name = nameLineEdit->text();
    const QString xml = xmlNameLineEdit->text();
    // Only names the user changed are checked: a column stored without a
    // name (a system column's cannot be edited) must still take its other
    // changes.
    const bool newName = name != m_campo.GetNomeCampo();
    const bool newXml = xml != m_campo.GetNomeCampoXML();
    if (newName && !m_colonne.NomeNuovoCampoValido(name, m_campo.nrCampoDati)) {
        lcPosta(QT_TRANSLATE_NOOP("DlgListaCampi", "Name is empty or already exists"));
        return false;
    }
    if (newXml && !m_colonne.NomeNuovoCampoXMLValido(xml, m_campo.nrCampoDati)) {
        lcPosta(QT_TRANSLATE_NOOP("DlgListaCampi", "Name Xml is empty or already exists"));
        return false;
    }
    // Both names have passed by now. m_campo is not changed before this point, so a refused save
    // leaves the stored values available to put back into the boxes.
    TipoColonna &c = m_campo;
    if (newName)
        c.SetNomeCampo(name, true);
    // Written after the name and also when only the name is new, so that the column ends up with
    // the Xml name shown in the box.
    if (newName || newXml)
        c.SetNomeCampoXML(xml);
    c.defCampo.tipoValore = dataTypeComboBox->getCurrentKey().toInt();
    c.defCampo.maxLunghezza = maxLengthSpinBox->value();
    c.defCampo.minLunghezza = minLengthSpinBox->value();
    c.defCampo.arrotonda.SetDecimals(decimalPointsSpinBox->value());
    c.defCampo.SetValMax(maxValueLineEdit->text());
    c.defCampo.SetValMin(minValueLineEdit->text());
    c.defCampo.maiuscolo = allCampsCheckBox->isChecked();
    c.intestazione1 = headerLineEdit->text();
    c.intestazione2 = header2LineEdit->text();
    c.descrizione = descriptionLineEdit->text();
    c.formato = formatLineEdit->text();
    // Rounded, because 4.35 * 100.0 is slightly below 435 in floating point and plain truncation
    // would store 434.
    c.largUnit = qRound64(widthDoubleSpinBox->value() * 100.0);
    c.userProtetto = protectedCheckBox->isChecked();
    c.visibile = visibleCheckBox->isChecked();
    c.suPiuRighe = wrapTextCheckBox->isChecked();
    c.excludeFromPrint = excludePrintCheckBox->isChecked();
    c.stileNr = columnStyleComboBox->getCurrentKey().toInt();
    c.allineamento = alignmentComboBox->getCurrentKey().toInt();
    // Until this call the edits exist only in m_campo.
    m_colonne.ColonnaReplace(c, false);
    return true;
}

// Saves the column being left before it loads the chosen one. If the save is refused, m_campo and
// the pages stay on the old column although the list already shows the new row as current.
void DlgListaCampi::CmSelChangeListaCampi(const QModelIndex &current)
{
    if (m_ricostruendo)
        return;
    QStandardItem *item = m_model->itemFromIndex(current);
    const qint32 ncd = item ? item->data(kLcRuoloNcd).toInt() : 0;
    const TipoColonna *scelta = m_colonne.NcdFindColonna(ncd);
    if (!item || !scelta || scelta->cancellata) {
        CSystem::MessageBeep();
        return;
    }
    if (!SalvaCampo()) {
        CSystem::MessageBeep();
        return;
    }
    // Read by number after the save, which may have replaced entries in m_colonne; scelta is not
    // used past that point.
    m_colonne.NcdGetColonna(ncd, m_campo);
    VisualizzaCampo();
}

// editingFinished also comes when the box merely loses the focus, so an unchanged name returns at
// once. A change saves all the pages, not just the name; when refused, the box goes back to the
// stored name.
void DlgListaCampi::CmModificaNomeCampo()
{
    if (nameLineEdit->text() == m_campo.GetNomeCampo())
        return;
    m_modificato = true;
    if (SalvaCampo()) {
        AggiornaFieldsList();
        return;
    }
    const QSignalBlocker blocker(nameLineEdit);
    nameLineEdit->setText(m_campo.GetNomeCampo());
}

// Works like CmModificaNomeCampo; the list is refreshed because the Xml name is part of the tool
// tip.
void DlgListaCampi::CmModificaNomeCampoXml()
{
    if (xmlNameLineEdit->text() == m_campo.GetNomeCampoXML())
        return;
    m_modificato = true;
    if (SalvaCampo()) {
        AggiornaFieldsList();
        return;
    }
    const QSignalBlocker blocker(xmlNameLineEdit);
    xmlNameLineEdit->setText(m_campo.GetNomeCampoXML());
}

void DlgListaCampi::CmModificaDescription()
{
    if (descriptionLineEdit->text() == m_campo.descrizione)
        return;
    m_modificato = true;
    // The result can be ignored: the refresh below reads m_campo, which a refused save leaves as
    // it was.
    SalvaCampo();
    AggiornaFieldsList();
}

// The refresh sets the item's check mark, which comes back through ItemChanged with the same value
// and ends there.
void DlgListaCampi::CmModificaVisibile()
{
    m_modificato = true;
    SalvaCampo();
    AggiornaFieldsList();
}

// --- commands

void DlgListaCampi::sposta(int delta)
{
    // Moves the current column by delta rows, up when negative; a move beyond either end does
    // nothing.
    const QModelIndex current = fieldsList->currentIndex();
    if (!fieldsList->selectionModel()->hasSelection() || !current.isValid())
        return;
    const int row = current.row();
    const qint32 ncd = current.data(kLcRuoloNcd).toInt();
    const int target = row + delta;
    if (ncd <= 0 || target < 0 || target >= m_model->rowCount())
        return;
    QList<qint32> ordine = ncdListati();
    // The order is changed as a list of numbers and the list then rebuilt from m_colonne. With row
    // 2 and delta -1, rows 2 and 1 change places and row 1 becomes current. Edits still open in
    // the pages are saved when rendiCorrente triggers the selection change.
    ordine.swapItemsAt(row, target);
    applicaOrdine(ordine);
    AggiornaDatiDlg();
    rendiCorrente(target);
}

// Returns the lowest user column number that is neither in m_colonne nor reserved, or 0 when the
// range is used up.
qint32 DlgListaCampi::nuovoNcd() const
{
    for (qint32 n = ColonnaList::NcdUtentePrimo; n <= ColonnaList::NcdUtenteUltimo; ++n) {
        if (!m_colonne.NcdColExist(n) && !m_ncdRiservati.contains(n))
            return n;
    }
    return 0;
}

// The open edits are saved first, and a refusal stops the command, because selecting the new
// column at the end would have to save them anyway.
void DlgListaCampi::AggiungiCampo()
{
    if (!SalvaCampo())
        return;
    const QModelIndex current = fieldsList->currentIndex();
    const int listPlace = current.isValid() ? current.row() : m_model->rowCount();
    const qint32 ncd = nuovoNcd();
    if (ncd == 0) {
        CSystem::MessageBeep();
        return;
    }
    const QString base = lcTr("NewColumn");
    QString name = base;
    // Tries NewColumn, then NewColumn1, NewColumn2 and so on until a name is accepted.
    for (int k = 1; !m_colonne.NomeNuovoCampoValido(name, ncd); ++k)
        name = base + QString::number(k);
    TipoColonna nuova(name, ncd, TipoDefCampo(TVC_Testo), 400);
    DlgNuovoCampo dialog(nuova, m_colonne, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Checked again on what nuova holds after the dialog; a refused name posts a message and
    // inserts nothing.
    if (!m_colonne.NomeNuovoCampoValido(nuova.GetNomeCampo(), ncd)) {
        lcPosta(QT_TRANSLATE_NOOP("DlgListaCampi", "Name is empty or already exists"));
        return;
    }
    if (!m_colonne.NomeNuovoCampoXMLValido(nuova.GetNomeCampoXML(), ncd)) {
        lcPosta(QT_TRANSLATE_NOOP("DlgListaCampi", "Name Xml is empty or already exists"));
        return;
    }
    // Translates the list row into a place in m_colonne by way of the column number. With columns
    // A, X (deleted), B and B current, the list row is 1 but the place is 2. Without a current row
    // the new column goes to the end, place 3 here.
    int position = m_colonne.count();
    const QList<qint32> ordine = ncdListati();
    if (listPlace < ordine.size())
        m_colonne.NcdGetNCol(ordine.at(listPlace), position);
    m_colonne.ColonnaInsertAt(nuova, position);
    AggiornaDatiDlg();
    rendiCorrente(listPlace);
}

// Marks the column as deleted and keeps its entry in m_colonne, renamed and invisible, so that the
// other columns hold their places. System columns are refused.
void DlgListaCampi::CancellaCampo()
{
    if (m_campo.colonnaSistema) {
        lcPosta(QT_TRANSLATE_NOOP("DlgListaCampi", "System column: cannot delete"));
        return;
    }
    if (m_campo.nrCampoDati <= 0 || !m_colonne.NcdColExist(m_campo.nrCampoDati))
        return;
    const int row = fieldsList->currentIndex().row();
    // Drops the open edits of this column. Otherwise the selection change below would make
    // SalvaCampo write the old name and visibility from the pages over the deletion.
    m_modificato = false;
    m_campo.cancellata = true;
    m_campo.SetNomeCampo(QStringLiteral("- - - -"), true);
    m_campo.visibile = false;
    m_colonne.ColonnaReplace(m_campo, false);
    AggiornaDatiDlg();
    // With no row left no selection change can refresh the pages, so a blank column is shown
    // directly.
    if (m_model->rowCount() == 0) {
        m_campo = TipoColonna();
        VisualizzaCampo();
        return;
    }
    // The same row now holds the column that followed. If the last of five rows was deleted, row 4
    // no longer exists and row 3 is taken.
    rendiCorrente(row >= 0 && row < m_model->rowCount() ? row : m_model->rowCount() - 1);
}

// --- OK

bool DlgListaCampi::LeggiDatiDialog()
{
    return SalvaCampo();
}

void DlgListaCampi::accept()
{
    // A refused save keeps the dialog open with the edits in the pages,
    // marked modified again so that the next OK checks them once more.
    if (!LeggiDatiDialog()) {
        m_modificato = true;
        return;
    }
    DlgBase::accept();
}
