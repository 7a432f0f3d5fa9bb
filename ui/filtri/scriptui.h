// "Zelmar.Ui": how a running script filter talks to the user. Message,
// question, help and text boxes; modal input of a text, a list item, an
// integer, a number and a period; designer forms from files below the
// script's folder (createUi) and, for scripts of a compiled resource
// package, a viewer dialog (createQml).
//
// Every modal dialog has the active window as parent and runs inside a
// DialogScope: the progress display pauses and the script's time limit
// does not count the user's time. A cancelled input is not an error: the
// slot returns undefined, false or an empty map. createUi and createQml
// refuse a name with ".." or an absolute name before any file is touched,
// and a form that lies outside the script's folder through a link.
//
// Install() hands the maker of this object to the filter engine and the
// open-file dialog to the application object and the display of an
// extraction table to the table object; the program calls it when it
// runs with its windows. Batch runs never do.
#pragma once

#include <QObject>
#include <QScriptValue>
#include <QStringList>

class QScriptEngine;

namespace ScriptObjects {

class ScriptUi : public QObject
{
    Q_OBJECT
public:
    // The engine is the Qt parent. scriptFolder: the running script's
    // folder (a package's root in the resources, beginning with ":");
    // outputFolder: the folder the text viewer proposes for saving.
    ScriptUi(const QString &scriptFolder, const QString &outputFolder, QScriptEngine *engine);

    static void Install();
    static void Uninstall();

    // The path chosen in the open-file dialog, empty when cancelled; an
    // empty folder is the user's documents folder.
    static QString getOpenFileName(const QString &caption, const QString &folder, const QString &filter);

public slots:
    void showText(const QString &text);
    void showText(const QString &title, const QString &text);
    void showInformation(const QString &title, const QString &information);
    bool showQuestion(const QString &title, const QString &question);
    void showHelp(const QString &name);
    QScriptValue getText(const QString &title, const QString &label, const QString &text = QString());
    // The items are a list of texts, counted against the engine's bounds
    // before the dialog opens (a list past them is refused).
    QScriptValue getItem(const QString &title, const QString &label, const QScriptValue &items, int currentItem = 0,
                         bool editable = false);
    QScriptValue getInt(const QString &title, const QString &label, int value = 0, int min = -2147483647,
                        int max = 2147483647, int steps = 1);
    QScriptValue getDouble(const QString &title, const QString &label, double value = 0, double min = -2147483647,
                           double max = 2147483647, int decimals = 2);
    // {startDate, endDate ("yyyy-MM-dd"), hasSelection ("true"/"false")}
    // on OK, {} on Cancel. Dates may be script Dates or texts.
    QScriptValue getPeriod(const QString &title, const QScriptValue &startDate, const QScriptValue &endDate,
                           const QScriptValue &selectionStartDate = QScriptValue(),
                           const QScriptValue &selectionEndDate = QScriptValue(), bool selectionChecked = false);
    QScriptValue createUi(const QString &name);
    QScriptValue createQml(const QString &name);

private:
    void runTextViewer(const QString *title, const QString &text);
    // The path of a named file below the script's folder, or a thrown script
    // error (an invalid value back) for a name that may lead elsewhere.
    QScriptValue checkName(const QString &name, QString &path);
    QScriptValue throwError(const QString &message);

    QScriptEngine *m_engine = nullptr;
    QString m_scriptFolder;
    QString m_outputFolder;
};

} // namespace ScriptObjects
