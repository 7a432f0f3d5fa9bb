/*
 * Runs two small value dialogs: one reads a line of text, a number or a date, the other a choice
 * from a list with an editable text below it. In the first, SetDateValue switches on a check that
 * accept() makes through LeggiDatiDialog, which fills ValoreLetto before the dialog closes. In the
 * second, useModel ties the list to a model, and a change of the current entry is then copied into
 * the text field. The list has to be set before a key or a row is selected, as selecting does
 * nothing without a model.
 */
#include "ui/dialogs/dlginputbox.h"

#include "base/common/listacontcampo.h"
#include "base/common/zelpairmodel.h"
#include "base/messages/apptext.h"
#include "base/messages/helpmgr.h"
#include "system/cdate.h"
#include "system/cstringw.h"
#include "system/systemtext.h"
#include "ui/dialogs/zelmessagebox.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QVBoxLayout>

DlgInputBox::DlgInputBox(const QString &label, const QString &value, QWidget *parent)
    : DlgBase(parent)
    , m_valueText(value)
    , m_labelText(label)
{
    setObjectName(QStringLiteral("DlgInputBox"));
    resize(312, 123);
    setWindowTitle(QCoreApplication::translate("DlgInputBox", "Select value"));
    auto *layout = new QVBoxLayout(this);
    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    // Plain text, so that a label with characters such as < or & shows them instead of being read
    // as markup.
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setText(QCoreApplication::translate("DlgInputBox", "Message"));
    messageLabel->setEnabled(false);
    layout->addWidget(messageLabel);
    rangeLabel = new QLabel(QCoreApplication::translate("DlgInputBox", "Range"), this);
    rangeLabel->setObjectName(QStringLiteral("rangeLabel"));
    rangeLabel->setEnabled(false);
    layout->addWidget(rangeLabel);
    valueLineEdit = new QLineEdit(this);
    valueLineEdit->setObjectName(QStringLiteral("valueLineEdit"));
    layout->addWidget(valueLineEdit);
    layout->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);

    if (!label.isEmpty())
        messageLabel->setText(label);
    if (!value.isEmpty())
        valueLineEdit->setText(value);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgInputBox::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgInputBox::helpRequested);
}

// Only the text shown at the start depends on the rounding: on OK the field is read back as typed,
// without conversion to a number or a check.
void DlgInputBox::SetNumericValue(const CDecimal &value, const CArrotonda &rounding)
{
    CStringW text;
    text.ConvFromNum(value, rounding);
    m_valueText = text;
    m_rounding = rounding;
    m_numeric = true;
    valueLineEdit->setText(m_valueText);
}

void DlgInputBox::SetDateValue(const QString &date)
{
    CStringW text(date);
    text.ConvSNumToIntDate_YearThousand();
    m_valueText = text;
    m_date = true;
    valueLineEdit->setText(m_valueText);
}

// ValoreLetto is overwritten before the check, so after a false answer it holds the rejected
// input; it counts only once the dialog was accepted.
bool DlgInputBox::LeggiDatiDialog()
{
    ValoreLetto = valueLineEdit->text();
    if (!m_date)
        return true;
    CStringW stored(ValoreLetto);
    // The field holds the display form, while the check and the caller work on the stored form, so
    // the conversion comes first.
    stored.ConvIntDateToSNum();
    ValoreLetto = stored;
    if (CDate::TestaData(ValoreLetto))
        return true;
    // Without a user nobody could close the box; the date is still refused.
    if (ZelMessageBox::IsNonInteractive())
        return false;
    QMessageBox box(QMessageBox::Information, SystemText(SystemText::CAPTION_APP_STAMPA).translate(),
                    AppMsg(AppMsg::ERR_DATAINESATTA).translate(), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return false;
}

void DlgInputBox::accept()
{
    // The value is read (and a date checked) before the dialog closes, so
    // that an invalid date keeps it open.
    if (!LeggiDatiDialog())
        return;
    DlgBase::accept();
}

DlgInputBoxLista::DlgInputBoxLista(const QString &label, QWidget *parent)
    : DlgBase(parent)
{
    build(label);
}

DlgInputBoxLista::DlgInputBoxLista(const QString &title, const QString &label, const QString &helpId,
                                   QWidget *parent)
    : DlgBase(parent)
    , m_helpId(helpId)
{
    // build() sets the default title, so the caller's title has to come after it; an empty one
    // keeps the default.
    build(label);
    if (!title.isEmpty())
        setWindowTitle(title);
}

void DlgInputBoxLista::build(const QString &label)
{
    setObjectName(QStringLiteral("DlgInputBoxLista"));
    resize(312, 316);
    setWindowTitle(QCoreApplication::translate("DlgInputBoxLista", "Select value"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    messageLabel = new QLabel(QCoreApplication::translate("DlgInputBoxLista", "Message"), this);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(messageLabel);
    valuesListView = new QListView(this);
    valuesListView->setObjectName(QStringLiteral("valuesListView"));
    layout->addWidget(valuesListView);
    valueLineEdit = new QLineEdit(this);
    valueLineEdit->setObjectName(QStringLiteral("valueLineEdit"));
    layout->addWidget(valueLineEdit);
    layout->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);

    if (label.isEmpty())
        messageLabel->hide();
    else
        messageLabel->setText(label);
    // Needs the list and the button box made above, as it connects their signals.
    InitDialog();
}

// May be called again at any time: the unique connections keep a second call from adding
// duplicates, which would run a slot twice for one click.
void DlgInputBoxLista::InitDialog()
{
    valuesListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(valuesListView, &QAbstractItemView::doubleClicked, this, &DlgInputBoxLista::ListaValoriDoubleClick,
            Qt::UniqueConnection);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept, Qt::UniqueConnection);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject, Qt::UniqueConnection);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgInputBoxLista::helpRequested,
            Qt::UniqueConnection);
}

void DlgInputBoxLista::SetListaValori(const ListaContCampo &records)
{
    // One model is made on the first call and filled again on later ones; as a child of the dialog
    // it is deleted with it.
    if (!m_ownModel)
        m_ownModel = new ZelPairModel(this);
    m_ownModel->zelFill(records, nullptr);
    useModel(m_ownModel);
}

// The dialog keeps a plain pointer and takes no ownership here, so the model has to live as long
// as the dialog uses it. After a null one the previous list stays in place.
void DlgInputBoxLista::SetListaValori(ZelPairModel *model)
{
    if (model)
        useModel(model);
}

void DlgInputBoxLista::useModel(ZelPairModel *model)
{
    QItemSelectionModel *old = valuesListView->selectionModel();
    m_model = model;
    valuesListView->setModel(model);
    // Comes after setModel, because QListView ignores a column that its current model does not
    // have.
    valuesListView->setModelColumn(1);
    // setModel gives the view a new selection model and does not delete the old one. When the same
    // model is set again the view keeps the one it has, which must then survive; hence the
    // comparison.
    if (old && old != valuesListView->selectionModel())
        old->deleteLater();
    // The signal belongs to the selection model, not to the view, so it has to be connected again
    // for each new one.
    connect(valuesListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DlgInputBoxLista::ListaValoriCurrentChanged);
}

void DlgInputBoxLista::SetConLista(bool on)
{
    valuesListView->setVisible(on);
}

void DlgInputBoxLista::SetConTestoInput(bool on)
{
    valueLineEdit->setVisible(on);
}

// Making the row current also puts its text into the field, through ListaValoriCurrentChanged; a
// text set with SetTestoScelto has to be set afterwards to remain.
void DlgInputBoxLista::SetListaIndice(int row)
{
    if (m_model)
        valuesListView->setCurrentIndex(m_model->index(row, 1));
}

void DlgInputBoxLista::SetChiaveScelta(const QString &key)
{
    if (!m_model)
        return;
    const int row = m_model->zelFindRowFromKey(key, 0);
    // A negative row means that the key was not found; the current entry and the text then stay as
    // they were.
    if (row >= 0)
        SetListaIndice(row);
}

// Follows the list alone. If the user picks the entry "Steel" and changes the text to "Steel 2",
// this still answers the key of "Steel" while TestoScelto answers "Steel 2".
QString DlgInputBoxLista::ChiaveScelta() const
{
    const QModelIndex current = valuesListView->currentIndex();
    if (!m_model || !current.isValid())
        return QString();
    return m_model->zelGetKey(current.row());
}

void DlgInputBoxLista::SetTestoScelto(const QString &text)
{
    valueLineEdit->setText(text);
}

QString DlgInputBoxLista::TestoScelto() const
{
    return valueLineEdit->text();
}

// Replaces whatever was typed in the field. An invalid index, as when no entry is current any
// more, has no data and empties it.
void DlgInputBoxLista::ListaValoriCurrentChanged(const QModelIndex &index)
{
    valueLineEdit->setText(index.data(Qt::DisplayRole).toString());
}

void DlgInputBoxLista::ListaValoriDoubleClick(const QModelIndex &index)
{
    Q_UNUSED(index)
    accept();
}

// A help topic given to the constructor takes the place of the base dialog's help.
void DlgInputBoxLista::helpRequested()
{
    if (m_helpId.isEmpty())
        DlgBase::helpRequested();
    else
        HelpMgr::ShowTopic(m_helpId);
}
