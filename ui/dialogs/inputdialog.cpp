/*
 * Asks the user for one value (text, password, whole number, date or file name) in a modal dialog
 * and hands it back through a reference argument. The InputDialog functions return false and leave
 * that argument untouched when the program runs non-interactively or the dialog is not accepted,
 * so callers must test the result. Text and numbers use Qt's QInputDialog, while dates and files
 * use the two small dialog classes built below. For files, the path picked with the browse button
 * is passed through RelativeToBase, so the field can hold a name relative to a base folder.
 */
#include "ui/dialogs/inputdialog.h"

#include "base/settings/appcommonfiletypes.h"
#include "system/cdate.h"
#include "system/cprogrversion.h"
#include "system/tipofile.h"
#include "system/zelclock.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/dialogs/zelmessagebox.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

namespace {

// Naming the hints explicitly asks for a title bar and system menu only, without minimise,
// maximise or help buttons.
const Qt::WindowFlags kFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

// A QInputDialog titled with the caption, its label shown as plain text.
void prepare(QInputDialog &dialog, const QString &label)
{
    dialog.setWindowTitle(CProgrVersion::GetCaptionName());
    dialog.setLabelText(label);
    // Must follow setLabelText, by which time the label exists. Plain text keeps a caller's label
    // with characters such as "<" from being read as markup.
    for (QLabel *l : dialog.findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);
}

// The text passed in is the initial content of the field, masked too when echo is Password. It is
// replaced only on acceptance.
bool askText(const QString &label, QString &text, QLineEdit::EchoMode echo, QWidget *parent)
{
    if (ZelMessageBox::IsNonInteractive())
        return false;
    QInputDialog dialog(parent, kFlags);
    dialog.setInputMode(QInputDialog::TextInput);
    prepare(dialog, label);
    dialog.setTextEchoMode(echo);
    dialog.setTextValue(text);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.textValue();
    return true;
}

} // namespace

bool InputDialog::InputText(const QString &label, QString &text, QWidget *parent)
{
    return askText(label, text, QLineEdit::Normal, parent);
}

bool InputDialog::InputPassword(QString &text, QWidget *parent)
{
    return askText(QCoreApplication::translate("InputDialog", "Enter password"), text, QLineEdit::Password, parent);
}

// Sets no limits, so the spin box keeps Qt's default range of 0 to 99; the overload below takes
// other limits.
bool InputDialog::InputInt(const QString &label, int &value, QWidget *parent)
{
    if (ZelMessageBox::IsNonInteractive())
        return false;
    QInputDialog dialog(parent, kFlags);
    dialog.setInputMode(QInputDialog::IntInput);
    prepare(dialog, label);
    dialog.setIntValue(value);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.intValue();
    return true;
}

bool InputDialog::InputInt(const QString &label, int &value, int minimum, int maximum, QWidget *parent)
{
    if (ZelMessageBox::IsNonInteractive())
        return false;
    QString text = label;
    // Only a real upper limit is announced: "Copies" with a maximum of 20 reads "Copies (max:
    // 20)", while INT_MAX adds nothing. The minimum is enforced but not shown.
    if (maximum != INT_MAX)
        text += QLatin1Char(' ') + QCoreApplication::translate("InputDialog", "(max: %1)").arg(maximum);
    QInputDialog dialog(parent, kFlags);
    dialog.setInputMode(QInputDialog::IntInput);
    prepare(dialog, text);
    // The range goes in before the value, because the spin box clamps to the range it has at that
    // moment: 250 with limits 1 to 500 would otherwise be cut to 99.
    dialog.setIntMinimum(minimum);
    dialog.setIntMaximum(maximum);
    dialog.setIntValue(value);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.intValue();
    return true;
}

// An invalid date opens the dialog at today's date, as ZelClock gives it. A date outside the
// limits is moved to the nearest one: 10 March with a minimum of 15 March opens at 15 March.
bool InputDialog::InputDate(const QString &label, QDate &date, const QDate &minimum, const QDate &maximum,
                            QWidget *parent)
{
    if (ZelMessageBox::IsNonInteractive())
        return false;
    InputDateDialog dialog(parent, kFlags);
    dialog.setLabelText(label);
    dialog.setWindowTitle(CProgrVersion::GetCaptionName());
    dialog.setDateValue(date.isValid() ? date : ZelClock::today());
    dialog.setDateMinimum(minimum);
    dialog.setDateMaximum(maximum);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    date = dialog.dateValue();
    return true;
}

// Converts the strings and calls the QDate overload. A limit that does not convert to a valid date
// is not applied, and the caller's string is rewritten only on acceptance.
bool InputDialog::InputDate(const QString &label, QString &date, const QString &minimum, const QString &maximum,
                            QWidget *parent)
{
    QDate value = CDate::ToQDate(date);
    if (!InputDate(label, value, CDate::ToQDate(minimum), CDate::ToQDate(maximum), parent))
        return false;
    date = CDate::FromQDate(value);
    return true;
}

bool InputDialog::InputDate(const QString &label, QString &date, QWidget *parent)
{
    return InputDate(label, date, QString(), QString(), parent);
}

bool InputDialog::InputFile(const QString &label, QString &fileName, const QString &fileFilter,
                            const QString &baseDir, QWidget *parent)
{
    if (ZelMessageBox::IsNonInteractive())
        return false;
    InputFileDialog dialog(parent, kFlags);
    dialog.setLabelText(label);
    dialog.setWindowTitle(CProgrVersion::GetCaptionName());
    dialog.setFile(fileName);
    dialog.setFileFilter(fileFilter);
    dialog.setBaseDir(baseDir);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // This is the field's text as it stands: a typed name is neither checked for existence nor
    // made relative to baseDir.
    fileName = dialog.file();
    return true;
}

// A path outside the base folder comes back exactly as given, with its own separators. The
// comparison is case-sensitive.
QString InputDialog::RelativeToBase(const QString &path, const QString &baseDir)
{
    if (baseDir.isEmpty())
        return path;
    QString base = QDir::fromNativeSeparators(baseDir);
    // Drops trailing slashes so that the test below can add exactly one, but keeps a lone "/", the
    // root.
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString p = QDir::fromNativeSeparators(path);
    // The added slash stops "/data/books2/a.txt" from matching the base "/data/books". The root
    // needs its own test, since "/" plus a slash would look for "//".
    if (!p.startsWith(base + QLatin1Char('/')) && !(base == QLatin1String("/") && p.startsWith(base)))
        return path;
    return TipoFile::RimuoviPath(p, base);
}

InputDateDialog::InputDateDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(QStringLiteral("ZelInputDateDlg"));
    resize(349, 109);
    setWindowTitle(QCoreApplication::translate("ZelInputDateDlg", "Select date"));
    auto *layout = new QVBoxLayout(this);
    textLabel = new QLabel(QCoreApplication::translate("ZelInputDateDlg", "Date"), this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(textLabel);
    dateEdit = new QDateEdit(this);
    dateEdit->setObjectName(QStringLiteral("dateEdit"));
    dateEdit->setCalendarPopup(true);
    layout->addWidget(dateEdit);
    layout->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void InputDateDialog::setLabelText(const QString &text)
{
    textLabel->setText(text);
}

void InputDateDialog::setDateValue(const QDate &date)
{
    dateEdit->setDate(date);
}

// An invalid date leaves the current limit in place; it does not remove one set earlier.
void InputDateDialog::setDateMinimum(const QDate &date)
{
    if (date.isValid())
        dateEdit->setMinimumDate(date);
}

// Ignores an invalid date, as the minimum does. Qt lowers the minimum when the new maximum lies
// before it, so with crossed limits the one set last wins.
void InputDateDialog::setDateMaximum(const QDate &date)
{
    if (date.isValid())
        dateEdit->setMaximumDate(date);
}

QDate InputDateDialog::dateValue() const
{
    return dateEdit->date();
}

// Starts with the all-files filter, which holds until setFileFilter replaces it.
InputFileDialog::InputFileDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_fileFilter(AppCommonFileTypes(AppCommonFileTypes::AllFiles).FileFilterString())
{
    setObjectName(QStringLiteral("ZelInputFileDlg"));
    resize(528, 112);
    setWindowTitle(QCoreApplication::translate("ZelInputFileDlg", "Select file"));
    auto *layout = new QVBoxLayout(this);
    textLabel = new QLabel(QCoreApplication::translate("ZelInputFileDlg", "File"), this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(textLabel);
    auto *row = new QHBoxLayout;
    fileLineEdit = new QLineEdit(this);
    fileLineEdit->setObjectName(QStringLiteral("fileLineEdit"));
    row->addWidget(fileLineEdit);
    browseButton = new QPushButton(QCoreApplication::translate("ZelInputFileDlg", "&Browse"), this);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    // Otherwise Browse could become the dialog's default button, and Enter in the field would open
    // the file dialog instead of accepting.
    browseButton->setAutoDefault(false);
    row->addWidget(browseButton);
    layout->addLayout(row);
    layout->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browseButton, &QPushButton::clicked, this, &InputFileDialog::browseFile);
}

void InputFileDialog::setLabelText(const QString &text)
{
    textLabel->setText(text);
}

void InputFileDialog::setFile(const QString &fileName)
{
    fileLineEdit->setText(fileName);
}

QString InputFileDialog::file() const
{
    return fileLineEdit->text();
}

void InputFileDialog::setFileFilter(const QString &filter)
{
    m_fileFilter = filter;
}

void InputFileDialog::setBaseDir(const QString &folder)
{
    m_baseDir = folder;
}

// Looks up the field's current text, combined with the base folder, so browsing starts from what
// the user has typed so far.
void InputFileDialog::browseFile()
{
    const QString start = TipoFile::AggiungiPath(fileLineEdit->text(), m_baseDir);
    // ApriFile takes no base folder, so PerProposta is called here first, with the base as the
    // fallback when the path's own folder gives no usable start.
    const QString chosen =
        InizioSceltaFile::ApriFile(this, InizioSceltaFile::PerProposta(start, m_baseDir), m_fileFilter,
                                   textLabel->text());
    // An empty result means the file dialog was cancelled, and the typed text stays.
    if (!chosen.isEmpty())
        fileLineEdit->setText(InputDialog::RelativeToBase(chosen, m_baseDir));
}
