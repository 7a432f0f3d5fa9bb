/*
 * Shows dialogs for a running script and turns the answers into script values. Install hands out
 * static hooks: one makes a ScriptUi for an engine, the others serve file choice, print preview
 * and extraction tables. The input slots follow one path: take a DialogScope, give up if the
 * script's time is spent, run the dialog over the active window, and return the answer or a value
 * that stands for none. Forms from createUi and createQml are run later by the script itself, so a
 * ModalFormPause attached to each takes the scope when the form is shown.
 */
#include "ui/filtri/scriptui.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "base/messages/helpmgr.h"
#include "qtrelated/qtscriptbounds.h"
#include "system/cdate.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/filtri/dlgqmlviewer.h"
#include "ui/filtri/dlgselectperiod.h"
#include "ui/printing/dlgprintpreview2.h"
#include "zelapp/filtri/script_text.h"
#include "zelapp/filtri/scriptdataconv.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/filtri/scriptobjects.h"
#include "zelapp/filtri/scriptreport.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QScriptContext>
#include <QScriptEngine>
#include <QStandardPaths>
#include <QUiLoader>

#include <memory>

namespace ScriptObjects {

namespace {

constexpr Qt::WindowFlags kInputFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

// A form or viewer the script runs with exec() waits for the user like the
// dialogs of this object: while it is shown modally the script's time limit and
// the progress display pause.
class ModalFormPause : public QObject
{
public:
    // The form is both the watched object and the parent, so the filter needs no other owner and
    // is deleted with the form.
    explicit ModalFormPause(QWidget *form)
        : QObject(form)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent()) {
            // A form shown without being modal does not hold the script up, so its clock runs on.
            // The test of m_scope keeps a second Show from taking another scope; after a Hide the
            // next modal Show takes a new one, so a form can be run several times.
            if (event->type() == QEvent::Show && !m_scope && static_cast<QWidget *>(watched)->isModal()) {
                m_scope.reset(new DialogScope);
                // The script's time ran out before: the form closes as soon
                // as its modal loop runs (closed now, the loop would wait
                // for ever).
                if (m_scope->TempoScaduto())
                    QMetaObject::invokeMethod(watched, "reject", Qt::QueuedConnection);
            }
            else if (event->type() == QEvent::Hide)
                m_scope.reset();
        }
        return false;
    }

private:
    std::unique_ptr<DialogScope> m_scope;
};

QWidget *dialogParent()
{
    // Asked anew for each dialog: a box opened from a form the script is running lies over that
    // form. Null when no window of the program is active, and the dialog then has no parent.
    return QApplication::activeWindow();
}

} // namespace

ScriptUi::ScriptUi(const QString &scriptFolder, const QString &outputFolder, QScriptEngine *engine)
    : QObject(engine)
    , m_engine(engine)
    , m_scriptFolder(scriptFolder)
    , m_outputFolder(outputFolder)
{
}

// The hooks are static and shared by the whole program until Uninstall clears the same four; a
// hook added here needs its line there.
void ScriptUi::Install()
{
    ScriptFilter::SetUiMaker([](const QString &scriptFolder, const QString &outputFolder, QScriptEngine *engine) {
        return new ScriptUi(scriptFolder, outputFolder, engine);
    });
    Application::SetOpenFileDialog(&ScriptUi::getOpenFileName);
    // Zelmar.Report.preview: the print preview, modal over the active
    // window; the script's report stays as it is for another preview.
    ReportEngine::SetPreview([](Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                const QString &exportFolder) {
        DlgPrintPreview2 dlg(document, styleSheet, QApplication::activeWindow(),
                             Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
        dlg.setBaseDirForExport(exportFolder);
        dlg.exec();
    });
    // An extraction table is shown in its document's window, made current.
    Table::SetShowExtract([](ZelCartella *document, ZDTabDati *extract) {
        ZDWindowMangager *windows = ZDWindowMangager::Attivo();
        ZelDataWindow *window = windows && document ? windows->showZelWindow(document) : nullptr;
        if (window && extract)
            window->ShowZelDataUnit(extract);
    });
}

void ScriptUi::Uninstall()
{
    ScriptFilter::SetUiMaker(nullptr);
    Application::SetOpenFileDialog(nullptr);
    ReportEngine::SetPreview(nullptr);
    Table::SetShowExtract(nullptr);
}

QString ScriptUi::getOpenFileName(const QString &caption, const QString &folder, const QString &filter)
{
    // Taken before the time is checked and kept to the end of the function: the pause lasts as
    // long as this object, so it has to enclose the whole dialog. Time already spent gives an
    // empty path, the same answer as a cancel.
    DialogScope pause;
    if (pause.TempoScaduto())
        return QString();
    const QString start = InizioSceltaFile::Per(
        folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder);
    return InizioSceltaFile::ApriFile(dialogParent(), start, filter, caption);
}

QScriptValue ScriptUi::throwError(const QString &message)
{
    // The error object returned is itself a valid script value; createUi and createQml tell a
    // refusal by that.
    return m_engine->currentContext()->throwError(message);
}

// ---------------------------------------------------------------- boxes

void ScriptUi::runTextViewer(const QString *title, const QString &text)
{
    DialogScope pause;
    if (pause.TempoScaduto())
        return;
    DlgTextViewer viewer(dialogParent());
    viewer.SetText(text);
    if (title)
        viewer.setWindowTitle(*title);
    viewer.SetOutputDir(m_outputFolder);
    viewer.exec();
}

void ScriptUi::showText(const QString &text)
{
    runTextViewer(nullptr, text);
}

void ScriptUi::showText(const QString &title, const QString &text)
{
    runTextViewer(&title, text);
}

void ScriptUi::showInformation(const QString &title, const QString &information)
{
    DialogScope pause;
    if (pause.TempoScaduto())
        return;
    QMessageBox::information(dialogParent(), title, information, QMessageBox::Ok, QMessageBox::NoButton);
}

// No, closing the box and a spent time limit all give false.
bool ScriptUi::showQuestion(const QString &title, const QString &question)
{
    DialogScope pause;
    if (pause.TempoScaduto())
        return false;
    return QMessageBox::question(dialogParent(), title, question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::NoButton)
           == QMessageBox::Yes;
}

void ScriptUi::showHelp(const QString &name)
{
    HelpMgr::ShowTopic(name);
}

// ---------------------------------------------------------------- input

QScriptValue ScriptUi::getText(const QString &title, const QString &label, const QString &text)
{
    DialogScope pause;
    if (pause.TempoScaduto())
        return QScriptValue();
    QInputDialog dialog(dialogParent(), kInputFlags);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    dialog.resize(400, 100);
    // OK on an empty field returns an empty text, Cancel returns undefined; a script has to tell
    // the two apart by type, as both count as false in a condition.
    if (dialog.exec() != QDialog::Accepted)
        return QScriptValue();
    return QScriptValue(dialog.textValue());
}

QScriptValue ScriptUi::getItem(const QString &title, const QString &label, const QScriptValue &itemList,
                               int currentItem, bool editable)
{
    QStringList items;
    // Read before the DialogScope, so converting the list counts as the script's own time, and a
    // refused list opens no dialog.
    if (!QtScriptBounds::ListaTesti(*m_engine, QStringLiteral("Ui.getItem"), itemList, items))
        return QScriptValue();
    DialogScope pause;
    if (pause.TempoScaduto())
        return QScriptValue();
    bool ok = false;
    const QString item =
        QInputDialog::getItem(dialogParent(), title, label, items, currentItem, editable, &ok, kInputFlags);
    return ok ? QScriptValue(item) : QScriptValue();
}

QScriptValue ScriptUi::getInt(const QString &title, const QString &label, int value, int min, int max, int steps)
{
    DialogScope pause;
    if (pause.TempoScaduto())
        return QScriptValue();
    // On Cancel Qt returns the start value, so the number alone says nothing: with value 0, OK on
    // 0 and Cancel both yield 0 and only ok differs.
    bool ok = false;
    const int number = QInputDialog::getInt(dialogParent(), title, label, value, min, max, steps, &ok, kInputFlags);
    return ok ? QScriptValue(number) : QScriptValue();
}

QScriptValue ScriptUi::getDouble(const QString &title, const QString &label, double value, double min, double max,
                                 int decimals)
{
    DialogScope pause;
    if (pause.TempoScaduto())
        return QScriptValue();
    // The start value is rounded to the decimals: 3.14159 with 2 decimals opens as 3.14, and OK
    // without a change returns 3.14.
    bool ok = false;
    const double number =
        QInputDialog::getDouble(dialogParent(), title, label, value, min, max, decimals, &ok, kInputFlags);
    return ok ? QScriptValue(number) : QScriptValue();
}

QScriptValue ScriptUi::getPeriod(const QString &title, const QScriptValue &startDate, const QScriptValue &endDate,
                                 const QScriptValue &selectionStartDate, const QScriptValue &selectionEndDate,
                                 bool selectionChecked)
{
    DialogScope pause;
    if (pause.TempoScaduto())
        return QScriptValue();
    DlgSelectPeriod dialog(ScriptDataConvertionTools::toZelmarDateFormat(startDate),
                           ScriptDataConvertionTools::toZelmarDateFormat(endDate),
                           ScriptDataConvertionTools::toZelmarDateFormat(selectionStartDate),
                           ScriptDataConvertionTools::toZelmarDateFormat(selectionEndDate), selectionChecked,
                           dialogParent());
    dialog.setWindowTitle(title);
    // Made before the dialog runs so that Cancel returns an empty object, whose startDate reads as
    // undefined without an error. A spent time limit returns undefined itself and no object.
    QScriptValue result = m_engine->newObject();
    if (dialog.exec() != QDialog::Accepted)
        return result;
    result.setProperty(QStringLiteral("startDate"), CDate::ToIsoDate(dialog.startDate()));
    result.setProperty(QStringLiteral("endDate"), CDate::ToIsoDate(dialog.endDate()));
    // A text and not a boolean: in a script "false" is a non-empty string and counts as true, so
    // it must be compared with "true".
    result.setProperty(QStringLiteral("hasSelection"),
                       dialog.selectionChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    return result;
}

// ---------------------------------------------------------------- forms

QScriptValue ScriptUi::checkName(const QString &name, QString &path)
{
    // Two dots anywhere are refused, not only as a folder of their own: "../a.ui" fails, and so
    // does "a..b.ui".
    if (name.contains(QLatin1String("..")))
        return throwError(ScriptMsg(ScriptMsg::SECURITY_ERROR_PATH_WITH_PARENT_FOLDER).translate());
    // The leading slash and backslash are tested apart because what counts as absolute depends on
    // the platform: on Unix a backslash is an ordinary character of a file name.
    if (QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return throwError(ScriptMsg(ScriptMsg::SECURITY_ERROR_PATH_OUTSIDE_FOLDER).addArg(name).translate());
    // Written only for an accepted name: folder ":/pkg" and name "forms/a.ui" give
    // ":/pkg/forms/a.ui". The invalid value returned next means no refusal.
    path = m_scriptFolder + QLatin1Char('/') + name;
    return QScriptValue();
}

QScriptValue ScriptUi::createUi(const QString &name)
{
    QString path;
    const QScriptValue refused = checkName(name, path);
    if (refused.isValid())
        return refused;
    // Read where the file really is, once it is known to lie below the
    // script's folder; messages name the path as the script formed it.
    QString real = path;
    if (!ScriptFilter::RealPathInside(m_scriptFolder, real))
        return throwError(ScriptMsg(ScriptMsg::SECURITY_ERROR_PATH_OUTSIDE_FOLDER).addArg(path).translate());
    QFile file(real);
    if (!file.open(QIODevice::ReadOnly))
        return throwError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).addArg(path).translate());
    QUiLoader loader;
    QWidget *widget = loader.load(&file, nullptr);
    file.close();
    if (!widget)
        return throwError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_UI_FILE_NOT_VALID).addArg(path).translate());
    widget->setWindowIcon(Ru2App::GetWindowIcon());
    widget->setWindowFlags(widget->windowType() | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    new ModalFormPause(widget);
    // The widget has no parent, so the script engine owns it: garbage collection deletes it, with
    // its ModalFormPause, once the script no longer refers to it.
    return m_engine->newQObject(widget, QScriptEngine::ScriptOwnership);
}

QScriptValue ScriptUi::createQml(const QString &name)
{
    QString path;
    const QScriptValue refused = checkName(name, path);
    if (refused.isValid())
        return refused;
    // A leading colon marks Qt's resource system; a script from a folder on disk is refused before
    // its file is looked for.
    if (!m_scriptFolder.startsWith(QLatin1Char(':')))
        return throwError(ScriptMsg(ScriptMsg::SECURITY_ERROR_QML_OUTSIDE_RESOURCE).translate());
    if (!QFile::exists(path))
        return throwError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).addArg(path).translate());
    auto *viewer = new DlgQmlViewer(path, m_engine, nullptr);
    new ModalFormPause(viewer);
    return m_engine->newQObject(viewer, QScriptEngine::ScriptOwnership);
}

} // namespace ScriptObjects
