// @id = zelmarapp.test.script.createui
// @description = Builds a window from a form file
// @task = app.command
// The form lies beside this script. The window is built and read, not run,
// so that the suite needs no user.
function exec(inData) {
    var form = Zelmar.Ui.createUi("zelmarapp.test.script.createui.ui");
    if (!form)
        return "@Error: createUi gave no window";
    if (form.windowTitle != "Script form")
        return "@Error: window title '" + form.windowTitle + "'";
    if (!form.nameEdit || form.nameEdit.text != "initial")
        return "@Error: the line edit of the form is missing or holds another text";
    form.nameEdit.text = "changed";
    if (form.nameEdit.text != "changed")
        return "@Error: the line edit does not take a new text";
    var refused = "";
    try {
        Zelmar.Ui.createUi("../zelmarapp.test.script.createui.ui");
    } catch (e) {
        refused = String(e);
    }
    if (refused.indexOf("Security error: path contains '..'") < 0)
        return "@Error: a form name with '..' was not refused: '" + refused + "'";
    return "ok";
}
