/*
 * Builds a tabbed dialog for printing labels, whose three pages edit one shared
 * StruStampaEtichette record by reference. Each page creates its widgets in setupUi, fills them
 * from the record in AggiornaDatiDialog and writes them back in LeggiDatiDialog. On the way the
 * values change form: margins go between centimetres and the stored unit, start positions between
 * counting from 1 and from 0, and placeholders in the label text between column names and column
 * numbers. The Print page checks its start position against the label counts in the record, which
 * the Page settings page writes.
 */
#include "ui/zelapp/rubrica/dlgrubricastampa.h"

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "zelapp/rubrica/rubricamsg.h"
#include "zelapp/rubrica/strustampaetichette.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A labelled row of a form, the label the field's buddy; the pair keeps
// the source text for retranslation.
template <class Field>
Field *riga(QFormLayout *form, Field *field, const char *text, QList<QPair<QWidget *, const char *>> &labels)
{
    // The label gets no text here; traduci sets it later from the list. Only the pointer to the
    // text is stored, so callers must pass a string that lives on, such as a literal.
    auto *label = new QLabel(form->parentWidget());
    label->setBuddy(field);
    form->addRow(label, field);
    labels.append({label, text});
    return field;
}

// The cast relies on riga being the one that fills these lists, always with a QLabel. Since the
// source texts are kept, it can run again after a change of language.
void traduci(const QList<QPair<QWidget *, const char *>> &labels, const char *context)
{
    for (const auto &label : labels)
        static_cast<QLabel *>(label.first)->setText(QCoreApplication::translate(context, label.second));
}

QDoubleSpinBox *margine(QWidget *parent, const char *name)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // Two decimals match the stored unit exactly: one step of 0.01 cm is one tenth of a
    // millimetre, so no typed digit is lost. The largest margin, 99.99 cm, is stored as 9999.
    box->setDecimals(2);
    box->setRange(0, 99.99);
    box->setSingleStep(0.1);
    box->setSuffix(QStringLiteral(" cm"));
    return box;
}

// The minimum is left to the caller because the label counts must be able to show 0, while
// positions, copies and font sizes start at 1.
QSpinBox *contatore(QWidget *parent, const char *name, int minimum, const QString &suffix = QString())
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, 99);
    box->setSuffix(suffix);
    return box;
}

QCheckBox *casella(QWidget *parent, const char *name)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

void posta(const TextDef &text)
{
    // Without a message manager the message is dropped.
    if (MsgMgr *messages = ToolMgr::GetMsgMgr())
        messages->Aggiungi(text, static_cast<IMsgCartella *>(nullptr));
}

// Margins: shown in centimetres, stored in tenths of a millimetre.
double cm(double tenths)
{
    // A stored 250 is shown as 2.5 cm.
    return tenths / 100;
}
double decimiMm(const QDoubleSpinBox *box)
{
    // Rounding removes the binary error of the product: 0.29 * 100 comes out slightly below 29,
    // and round makes it 29 again.
    return std::round(box->value() * 100);
}

} // namespace

// ---------------------------------------------------------------- Print

void Ui_TabStampaLabel::setupUi(QWidget *page)
{
    page->setObjectName(QStringLiteral("TabStampaLabel"));
    page->resize(400, 385);
    auto *layout = new QVBoxLayout(page);
    startPosGroupBox = new QGroupBox(page);
    auto *start = new QFormLayout(startPosGroupBox);
    startPosHorizontalSpinBox = riga(start, contatore(startPosGroupBox, "startPosHorizontalSpinBox", 1), "&Horizontal",
                                     m_labels);
    startPosVerticalSpinBox = riga(start, contatore(startPosGroupBox, "startPosVerticalSpinBox", 1), "&Vertical",
                                   m_labels);
    layout->addWidget(startPosGroupBox);
    auto *copies = new QFormLayout();
    copiesCountSpinBox = riga(copies, contatore(page, "copiesCountSpinBox", 1), "No. c&opies of each label", m_labels);
    // Raises the limit of 99 that contatore sets for its boxes.
    copiesCountSpinBox->setMaximum(9999);
    // The form had no parent when riga ran, so its label was created without one; adding the form
    // to the page's layout gives the label its parent.
    layout->addLayout(copies);
    selectedRowsOnlyCheckBox = casella(page, "selectedRowsOnlyCheckBox");
    warnTextExceedLabelCheckBox = casella(page, "warnTextExceedLabelCheckBox");
    layout->addWidget(selectedRowsOnlyCheckBox);
    layout->addWidget(warnTextExceedLabelCheckBox);
    layout->addStretch();
    // Comes last, because it uses the widgets and the label list filled above.
    retranslateUi(page);
}

void Ui_TabStampaLabel::retranslateUi(QWidget *page)
{
    const char *context = "TabStampaLabel";
    page->setWindowTitle(QCoreApplication::translate(context, "Print"));
    startPosGroupBox->setTitle(QCoreApplication::translate(context, "First label starting position"));
    traduci(m_labels, context);
    selectedRowsOnlyCheckBox->setText(QCoreApplication::translate(context, "&Selected lines only"));
    warnTextExceedLabelCheckBox->setText(QCoreApplication::translate(context, "&Warn if text exceeds label"));
}

TabStampaLabel::TabStampaLabel(StruStampaEtichette &record, QWidget *parent)
    : TabWidgetBase(parent)
    , m_param(record)
{
    setupUi(this);
    AggiornaDatiDialog();
}

void TabStampaLabel::AggiornaDatiDialog()
{
    // One run's choices: every opening starts again from the first label.
    for (QSpinBox *box : {startPosHorizontalSpinBox, startPosVerticalSpinBox, copiesCountSpinBox}) {
        box->setMinimum(1);
        box->setValue(1);
    }
    selectedRowsOnlyCheckBox->setChecked(m_param.soloRigheSelezionate);
    // The choice is open only if both ends of the selected range are set; -1 in either one
    // disables the box, whose tick still shows the record's value.
    selectedRowsOnlyCheckBox->setEnabled(m_param.primaRigaSelezionata != -1 && m_param.ultimaRigaSelezionata != -1);
    warnTextExceedLabelCheckBox->setChecked(m_param.warnError);
}

bool TabStampaLabel::LeggiDatiDialog()
{
    m_param.nrCopie = copiesCountSpinBox->value();
    // The page counts positions from 1 and the record from 0, so the first label is stored as
    // column 0, row 0.
    m_param.colonnaInizio = startPosHorizontalSpinBox->value() - 1;
    m_param.rigaInizio = startPosVerticalSpinBox->value() - 1;
    // The counts come from the record, not from the widgets of the other page. With 3 labels
    // across, position 3 is stored as 2 and passes, while position 4 is stored as 3 and fails the
    // test.
    if (m_param.rigaInizio < m_param.nrLabelVert && m_param.colonnaInizio < m_param.nrLabelOriz) {
        m_param.soloRigheSelezionate = selectedRowsOnlyCheckBox->isChecked();
        m_param.warnError = warnTextExceedLabelCheckBox->isChecked();
    } else {
        posta(RubricaMsg(RubricaMsg::NOVALINIZIOLABEL));
    }
    return true;
}

// -------------------------------------------------------- Page settings

void Ui_TabPageSettingsLabel::setupUi(QWidget *page)
{
    page->setObjectName(QStringLiteral("TabPageSettingsLabel"));
    page->resize(404, 410);
    auto *layout = new QVBoxLayout(page);

    pageGroupBox = new QGroupBox(page);
    auto *sheet = new QFormLayout(pageGroupBox);
    pageLeftMarginSpinBox = riga(sheet, margine(pageGroupBox, "pageLeftMarginSpinBox"), "&Left margin", m_labels);
    pageRightMarginSpinBox = riga(sheet, margine(pageGroupBox, "pageRightMarginSpinBox"), "Right &margin", m_labels);
    pageTopMarginSpinBox = riga(sheet, margine(pageGroupBox, "pageTopMarginSpinBox"), "Top mar&gin", m_labels);
    pageBottomMarginSpinBox =
        riga(sheet, margine(pageGroupBox, "pageBottomMarginSpinBox"), "&Bottom margin", m_labels);
    // Starts at 0, so that a record without a label count is shown as it is; ValuesErrors reports
    // a count below 1.
    numberColumnsSpinBox =
        riga(sheet, contatore(pageGroupBox, "numberColumnsSpinBox", 0), "&Number horizontal labels", m_labels);
    numberRowsSpinBox = riga(sheet, contatore(pageGroupBox, "numberRowsSpinBox", 0), "N&umber vertical labels",
                             m_labels);
    printLandscapeCheckBox = casella(pageGroupBox, "printLandscapeCheckBox");
    arrangeLabelsRightToLeftCheckBox = casella(pageGroupBox, "arrangeLabelsRightToLeftCheckBox");
    sheet->addRow(printLandscapeCheckBox);
    sheet->addRow(arrangeLabelsRightToLeftCheckBox);
    layout->addWidget(pageGroupBox);

    labelGroupBox = new QGroupBox(page);
    auto *label = new QFormLayout(labelGroupBox);
    labelLeftMarginSpinBox = riga(label, margine(labelGroupBox, "labelLeftMarginSpinBox"), "L&eft margin", m_labels);
    labelRightMarginSpinBox =
        riga(label, margine(labelGroupBox, "labelRightMarginSpinBox"), "R&ight margin", m_labels);
    labelTopMarginSpinBox = riga(label, margine(labelGroupBox, "labelTopMarginSpinBox"), "To&p margin", m_labels);
    labelBottomMarginSpinBox =
        riga(label, margine(labelGroupBox, "labelBottomMarginSpinBox"), "Bo&ttom margin", m_labels);
    textCenterHoriziontallyCheckBox = casella(labelGroupBox, "textCenterHoriziontallyCheckBox");
    textCenterVerticallyCheckBox = casella(labelGroupBox, "textCenterVerticallyCheckBox");
    label->addRow(textCenterHoriziontallyCheckBox);
    label->addRow(textCenterVerticallyCheckBox);
    layout->addWidget(labelGroupBox);

    fontGroupBox = new QGroupBox(page);
    auto *font = new QFormLayout(fontGroupBox);
    const QString pt = QStringLiteral(" pt");
    fontBaseSizeSpinBox = riga(font, contatore(fontGroupBox, "fontBaseSizeSpinBox", 1, pt), "Base &size", m_labels);
    fontSizeReduceToFitCheckBox = casella(fontGroupBox, "fontSizeReduceToFitCheckBox");
    // Created without riga, because the check box takes the place of the label in its row.
    fontMinSizeSpinBox = contatore(fontGroupBox, "fontMinSizeSpinBox", 1, pt);
    font->addRow(fontSizeReduceToFitCheckBox, fontMinSizeSpinBox);
    layout->addWidget(fontGroupBox);
    layout->addStretch();
    retranslateUi(page);
}

void Ui_TabPageSettingsLabel::retranslateUi(QWidget *page)
{
    const char *context = "TabPageSettingsLabel";
    page->setWindowTitle(QCoreApplication::translate(context, "Page settings"));
    pageGroupBox->setTitle(QCoreApplication::translate(context, "Page"));
    labelGroupBox->setTitle(QCoreApplication::translate(context, "Label"));
    fontGroupBox->setTitle(QCoreApplication::translate(context, "Font size"));
    traduci(m_labels, context);
    printLandscapeCheckBox->setText(QCoreApplication::translate(context, "Print Lan&dscape"));
    arrangeLabelsRightToLeftCheckBox->setText(QCoreApplication::translate(context, "&Arrange labels from right to left"));
    textCenterHoriziontallyCheckBox->setText(QCoreApplication::translate(context, "Center text &horizontally"));
    textCenterVerticallyCheckBox->setText(QCoreApplication::translate(context, "Center text verticall&y"));
    fontSizeReduceToFitCheckBox->setText(QCoreApplication::translate(context, "&Reduce to fit, but no less than"));
}

TabPageSettingsLabel::TabPageSettingsLabel(StruStampaEtichette &record, QWidget *parent)
    : TabWidgetBase(parent)
    , m_param(record)
{
    setupUi(this);
    AggiornaDatiDialog();
}

void TabPageSettingsLabel::AggiornaDatiDialog()
{
    // A spin box clamps what it can't show: a stored 12000 would be 120 cm and appears as 99.99.
    // LeggiDatiDialog reads the widgets, so it would then store the clamped value.
    pageLeftMarginSpinBox->setValue(cm(m_param.margineFoglioSx));
    pageRightMarginSpinBox->setValue(cm(m_param.margineFoglioDx));
    pageTopMarginSpinBox->setValue(cm(m_param.margineFoglioAlto));
    pageBottomMarginSpinBox->setValue(cm(m_param.margineFoglioBasso));
    numberColumnsSpinBox->setValue(m_param.nrLabelOriz);
    numberRowsSpinBox->setValue(m_param.nrLabelVert);
    printLandscapeCheckBox->setChecked(m_param.isLandscape);
    // Only the value 1 ticks the box. Any other value shows as unticked and is written back as 0.
    arrangeLabelsRightToLeftCheckBox->setChecked(m_param.direzioneDiStampa == 1);
    labelLeftMarginSpinBox->setValue(cm(m_param.margineLabelSx));
    labelRightMarginSpinBox->setValue(cm(m_param.margineLabelDx));
    labelTopMarginSpinBox->setValue(cm(m_param.margineLabelAlto));
    labelBottomMarginSpinBox->setValue(cm(m_param.margineLabelBasso));
    textCenterHoriziontallyCheckBox->setChecked(m_param.isCenterTextOriz);
    textCenterVerticallyCheckBox->setChecked(m_param.isCenterTextVert);
    fontBaseSizeSpinBox->setValue(m_param.defaultFontSize);
    fontSizeReduceToFitCheckBox->setChecked(m_param.isCorpoAuto);
    fontMinSizeSpinBox->setValue(m_param.minFontSize);
}

// Tests what the widgets show, not the record, so it can judge input before LeggiDatiDialog stores
// it. The two tests are independent, and both messages can be in the list; an empty list means no
// error was found.
QStringList TabPageSettingsLabel::ValuesErrors()
{
    QStringList errors;
    if (numberColumnsSpinBox->value() < 1 || numberRowsSpinBox->value() < 1)
        errors << RubricaMsg(RubricaMsg::NONRLABEL).translate();
    // The sheet is not known before printing: the margins are checked
    // against A4, the program's default page, turned as the page says.
    QSizeF sheet = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    // Swaps the sides, so 210 x 297 mm becomes 297 x 210 mm.
    if (printLandscapeCheckBox->isChecked())
        sheet.transpose();
    // The spin boxes hold centimetres and the sheet is in millimetres, hence the factor 10. On
    // upright A4, left and right margins of 10.5 cm each give 210 - 210 = 0, which counts as an
    // error, since no width is left for labels. The margins inside the label don't enter into
    // this.
    const double width = sheet.width() - (pageLeftMarginSpinBox->value() + pageRightMarginSpinBox->value()) * 10;
    const double height = sheet.height() - (pageTopMarginSpinBox->value() + pageBottomMarginSpinBox->value()) * 10;
    if (width <= 0 || height <= 0)
        errors << RubricaMsg(RubricaMsg::DIMLABELWRONG).translate();
    return errors;
}

bool TabPageSettingsLabel::LeggiDatiDialog()
{
    m_param.margineFoglioSx = decimiMm(pageLeftMarginSpinBox);
    m_param.margineFoglioDx = decimiMm(pageRightMarginSpinBox);
    m_param.margineFoglioAlto = decimiMm(pageTopMarginSpinBox);
    m_param.margineFoglioBasso = decimiMm(pageBottomMarginSpinBox);
    m_param.nrLabelOriz = numberColumnsSpinBox->value();
    m_param.nrLabelVert = numberRowsSpinBox->value();
    m_param.isLandscape = printLandscapeCheckBox->isChecked();
    // The reverse of the test in AggiornaDatiDialog: 1 means right to left.
    m_param.direzioneDiStampa = arrangeLabelsRightToLeftCheckBox->isChecked() ? 1 : 0;
    m_param.margineLabelSx = decimiMm(labelLeftMarginSpinBox);
    m_param.margineLabelDx = decimiMm(labelRightMarginSpinBox);
    m_param.margineLabelAlto = decimiMm(labelTopMarginSpinBox);
    m_param.margineLabelBasso = decimiMm(labelBottomMarginSpinBox);
    m_param.isCenterTextOriz = textCenterHoriziontallyCheckBox->isChecked();
    m_param.isCenterTextVert = textCenterVerticallyCheckBox->isChecked();
    m_param.isCorpoAuto = fontSizeReduceToFitCheckBox->isChecked();
    // A size below 1 would leave the record's value as it was. The spin boxes start at 1, so what
    // they show is stored.
    if (fontBaseSizeSpinBox->value() >= 1)
        m_param.defaultFontSize = fontBaseSizeSpinBox->value();
    if (fontMinSizeSpinBox->value() >= 1)
        m_param.minFontSize = fontMinSizeSpinBox->value();
    return true;
}

// -------------------------------------------------------- Compose label

void Ui_TabDisponiCampiLabel::setupUi(QWidget *page)
{
    page->setObjectName(QStringLiteral("TabDisponiCampiLabel"));
    page->resize(459, 405);
    auto *layout = new QVBoxLayout(page);
    splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("splitter"));
    // A widget created with a splitter as parent becomes one of its panes by itself, so no
    // addWidget call is needed. The order of creation puts the field list above the text.
    fieldsGroupBox = new QGroupBox(splitter);
    auto *fields = new QHBoxLayout(fieldsGroupBox);
    fieldsListView = new QListWidget(fieldsGroupBox);
    fieldsListView->setObjectName(QStringLiteral("fieldsListView"));
    fieldsListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fieldsListView->setDragDropMode(QAbstractItemView::NoDragDrop);
    addFieldButton = new QPushButton(fieldsGroupBox);
    addFieldButton->setObjectName(QStringLiteral("addFieldButton"));
    fields->addWidget(fieldsListView);
    fields->addWidget(addFieldButton, 0, Qt::AlignTop);
    viewGroupBox = new QGroupBox(splitter);
    auto *view = new QVBoxLayout(viewGroupBox);
    labelCompositionTextEdit = new QPlainTextEdit(viewGroupBox);
    labelCompositionTextEdit->setObjectName(QStringLiteral("labelCompositionTextEdit"));
    // Without wrapping, a line on the screen is a line of the label text.
    labelCompositionTextEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next widget, so the key puts no tab character into the label text.
    labelCompositionTextEdit->setTabChangesFocus(true);
    labelCompositionTextEdit->setAcceptDrops(false);
    preserveLinesSpacesCheckBox = casella(viewGroupBox, "preserveLinesSpacesCheckBox");
    view->addWidget(labelCompositionTextEdit);
    view->addWidget(preserveLinesSpacesCheckBox);
    layout->addWidget(splitter);
    retranslateUi(page);
}

void Ui_TabDisponiCampiLabel::retranslateUi(QWidget *page)
{
    const char *context = "TabDisponiCampiLabel";
    page->setWindowTitle(QCoreApplication::translate(context, "Compose label"));
    fieldsGroupBox->setTitle(QCoreApplication::translate(context, "Field list"));
    addFieldButton->setText(QCoreApplication::translate(context, "Add &Field"));
    viewGroupBox->setTitle(QCoreApplication::translate(context, "View labels"));
    preserveLinesSpacesCheckBox->setText(QCoreApplication::translate(context, "&Preserve line feeds and spaces"));
}

// The list must offer the same columns that the two text conversions accept, or a name added from
// it would not turn into a number.
TabDisponiCampiLabel::TabDisponiCampiLabel(StruStampaEtichette &record, const ColonnaList &columns, QWidget *parent)
    : TabWidgetBase(parent)
    , m_param(record)
    , m_colonne(columns)
{
    setupUi(this);
    for (int i = 0; i < columns.count(); ++i) {
        const TipoColonna &column = columns.at(i);
        // A column without a positive number can't be written as a placeholder, because
        // TestoDaMostrare resolves positive numbers only.
        if (column.nrCampoDati <= 0)
            continue;
        auto *item = new QListWidgetItem(column.GetNomeCampo(), fieldsListView);
        item->setData(Qt::UserRole, column.nrCampoDati);
    }
    // With a first row selected, "Add Field" works at once.
    if (fieldsListView->count() > 0)
        fieldsListView->setCurrentRow(0);
    connect(addFieldButton, &QPushButton::clicked, this, &TabDisponiCampiLabel::AggiungiCampo);
    connect(fieldsListView, &QListWidget::itemDoubleClicked, this, &TabDisponiCampiLabel::campoDoppioClic);
    AggiornaDatiDialog();
}

namespace {

// Tells whether a backslash at position j escapes the next character, which must be <, > or
// another backslash. A backslash at the end of the text or before any other character is plain
// text. The position must lie inside the text, as it does in the loops of both callers.
bool coppiaConBarra(const QString &text, int j)
{
    if (text.at(j) != QLatin1Char('\\') || j + 1 >= text.size())
        return false;
    const QChar next = text.at(j + 1);
    return next == QLatin1Char('<') || next == QLatin1Char('>') || next == QLatin1Char('\\');
}

} // namespace

// Turns stored placeholders into readable ones. If column 5 is called City, "To <5>" becomes "To
// <City>". Whatever can't be resolved, such as <99> without a column 99, is copied as it stands,
// so that text is not lost when the page is read back.
QString TabDisponiCampiLabel::TestoDaMostrare(const QString &stored, const ColonnaList &columns)
{
    QString out;
    for (int j = 0; j < stored.size(); ++j) {
        if (coppiaConBarra(stored, j)) {
            // The pair is copied whole with its backslash, and the extra step passes its second
            // character. In "\<5>" the < is therefore never seen as the start of a placeholder,
            // and the text stays the same.
            out += stored.mid(j, 2);
            ++j;
            continue;
        }
        if (stored.at(j) == QLatin1Char('<')) {
            const int close = stored.indexOf(QLatin1Char('>'), j);
            // Rules out both a missing >, where indexOf gives -1, and the empty "<>".
            if (close > j + 1) {
                // toInt gives 0 for text that isn't a number, and the test for a positive number
                // then turns it down.
                const qint32 ncd = stored.mid(j + 1, close - j - 1).toInt();
                const TipoColonna *column = ncd > 0 ? columns.NcdFindColonna(ncd) : nullptr;
                if (column) {
                    out += QLatin1Char('<') + column->GetNomeCampo() + QLatin1Char('>');
                    // The loop's own step then moves past the closing >.
                    j = close;
                    continue;
                }
            }
        }
        out += stored.at(j);
    }
    return out;
}

// The reverse of TestoDaMostrare: with column 5 called City, "<City>" is stored as "<5>". Storing
// the number keeps the label valid when a column's name changes, for instance with the language.
// Escaped pairs and names without a column stay as typed, so a "<5>" written by hand is stored
// unchanged and appears as "<City>" when the text is next shown.
QString TabDisponiCampiLabel::TestoDaMemorizzare(const QString &shown, const ColonnaList &columns)
{
    QString out;
    for (int j = 0; j < shown.size(); ++j) {
        if (coppiaConBarra(shown, j)) {
            out += shown.mid(j, 2);
            ++j;
            continue;
        }
        if (shown.at(j) == QLatin1Char('<')) {
            const int close = shown.indexOf(QLatin1Char('>'), j);
            if (close > j) {
                const QString name = shown.mid(j + 1, close - j - 1);
                const TipoColonna *found = nullptr;
                // The search stops at the first match, so of two columns with the same name the
                // earlier one is stored.
                for (int i = 0; i < columns.count() && !found; ++i) {
                    const TipoColonna &column = columns.at(i);
                    // Names are compared by the rules of the locale, not character by character,
                    // and the columns left out of the field list are skipped here too.
                    if (column.nrCampoDati > 0 && QString::localeAwareCompare(column.GetNomeCampo(), name) == 0)
                        found = &column;
                }
                if (found) {
                    out += QLatin1Char('<') + QString::number(found->nrCampoDati) + QLatin1Char('>');
                    j = close;
                    continue;
                }
            }
        }
        out += shown.at(j);
    }
    return out;
}

void TabDisponiCampiLabel::AggiornaDatiDialog()
{
    labelCompositionTextEdit->setPlainText(TestoDaMostrare(m_param.testoLabel, m_colonne));
    preserveLinesSpacesCheckBox->setChecked(m_param.preservaLineFeeds);
}

bool TabDisponiCampiLabel::LeggiDatiDialog()
{
    // The text is stored only in its numbered form; the names exist in the editor alone.
    m_param.testoLabel = TestoDaMemorizzare(labelCompositionTextEdit->toPlainText(), m_colonne);
    m_param.preservaLineFeeds = preserveLinesSpacesCheckBox->isChecked();
    return true;
}

void TabDisponiCampiLabel::AggiungiCampo()
{
    // There is no current item when the list is empty.
    const QListWidgetItem *item = fieldsListView->currentItem();
    if (!item)
        return;
    // Goes in at the cursor and replaces selected text. The name in brackets is the form that
    // TestoDaMemorizzare looks up, so both must use the same GetNomeCampo text.
    labelCompositionTextEdit->insertPlainText(QLatin1Char('<') + item->text() + QLatin1Char('>'));
}

void TabDisponiCampiLabel::campoDoppioClic(QListWidgetItem *item)
{
    // AggiungiCampo works on the current item, so the clicked one has to become current first.
    fieldsListView->setCurrentItem(item);
    AggiungiCampo();
}

// --------------------------------------------------------------- dialog

DlgRubricaStampa::DlgRubricaStampa(StruStampaEtichette &record, const ColonnaList &columns, QWidget *parent)
    : DlgTabBase(parent)
{
    setObjectName(QStringLiteral("DlgRubricaStampa"));
    setWindowTitle(GetDlgTitle());
    // All three pages get the same record, so it must outlive the dialog, and what one page writes
    // is seen by the others.
    tabStampa = new TabStampaLabel(record, this);
    tabPageSettings = new TabPageSettingsLabel(record, this);
    tabDisponiCampi = new TabDisponiCampiLabel(record, columns, this);
    addTab(tabStampa);
    addTab(tabPageSettings);
    addTab(tabDisponiCampi);
}

QString DlgRubricaStampa::GetDlgTitle() const
{
    return tr("Labels");
}
