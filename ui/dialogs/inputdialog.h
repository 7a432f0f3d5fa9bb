// Ready-made modal dialogs that ask the user for one value: a text, a
// password, an integer, a date or a file name. Each is titled with the
// program caption, shows its label as plain text, and writes the value back
// only when the user pressed OK. In command or test mode nothing is shown
// and each answers as if cancelled.
//
// InputDateDialog and InputFileDialog are the two small dialogs behind
// InputDate and InputFile.
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QDateEdit;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

class InputDialog
{
public:
    static bool InputText(const QString &label, QString &text, QWidget *parent = nullptr);
    // Masked entry labelled "Enter password".
    static bool InputPassword(QString &text, QWidget *parent = nullptr);
    // An integer with the input dialog's own limits.
    static bool InputInt(const QString &label, int &value, QWidget *parent = nullptr);
    // An integer between the limits; the label names the maximum unless it
    // is the largest integer.
    static bool InputInt(const QString &label, int &value, int minimum, int maximum, QWidget *parent = nullptr);
    // A date; an invalid date opens on the program clock's today, invalid
    // limits are not applied.
    static bool InputDate(const QString &label, QDate &date, const QDate &minimum, const QDate &maximum,
                          QWidget *parent = nullptr);
    // The same on dates in stored form "yyyyMMdd".
    static bool InputDate(const QString &label, QString &date, const QString &minimum, const QString &maximum,
                          QWidget *parent = nullptr);
    static bool InputDate(const QString &label, QString &date, QWidget *parent = nullptr);
    // A file name; a name chosen through Browse inside the base folder is
    // given relative to it.
    static bool InputFile(const QString &label, QString &fileName, const QString &fileFilter, const QString &baseDir,
                          QWidget *parent = nullptr);

    // The name relative to the folder when it lies inside it (no leading
    // "/"), else unchanged. A folder that is only a prefix of the name's
    // folder ("/a/base" for "/a/basement/x") does not count.
    static QString RelativeToBase(const QString &path, const QString &baseDir);

private:
    InputDialog() = delete;
};

class InputDateDialog : public QDialog
{
    Q_OBJECT
public:
    explicit InputDateDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setLabelText(const QString &text);
    void setDateValue(const QDate &date);
    // Ignored when the date is invalid.
    void setDateMinimum(const QDate &date);
    void setDateMaximum(const QDate &date);
    QDate dateValue() const;

    QLabel *textLabel = nullptr;
    QDateEdit *dateEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};

class InputFileDialog : public QDialog
{
    Q_OBJECT
public:
    explicit InputFileDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setLabelText(const QString &text);
    void setFile(const QString &fileName);
    QString file() const;
    void setFileFilter(const QString &filter);
    void setBaseDir(const QString &folder);

    QLabel *textLabel = nullptr;
    QLineEdit *fileLineEdit = nullptr;
    QPushButton *browseButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    // Chooses an existing file through the system dialog.
    void browseFile();

private:
    QString m_fileFilter;
    QString m_baseDir;
};
