// @id = zelmarapp.test.script.ui
// @description = The dialogs of Zelmar.Ui
// @task = app.command
// Exercises the Ui object without a modal call, so that the suite runs
// without a user: every dialog is there as a function, and the calls that
// refuse their argument do so before showing anything.
function exec(inData) {
    var ui = Zelmar.Ui;
    if (typeof ui != "object" || ui === null)
        return "@Error: Zelmar.Ui is not an object";
    var names = ["showText", "showInformation", "showQuestion", "showHelp", "getText", "getItem",
                 "getInt", "getDouble", "getPeriod", "createUi", "createQml"];
    for (var i = 0; i < names.length; ++i) {
        if (typeof ui[names[i]] != "function")
            return "@Error: Zelmar.Ui." + names[i] + " is not a function";
    }
    var errors = [];
    var refusals = [["createUi", "/etc/passwd.ui"], ["createUi", "missing.ui"], ["createQml", "view.qml"]];
    for (var j = 0; j < refusals.length; ++j) {
        try {
            ui[refusals[j][0]](refusals[j][1]);
            errors.push(refusals[j][0] + "('" + refusals[j][1] + "') was accepted");
        } catch (e) {
        }
    }
    if (errors.length > 0)
        return "@Error: " + errors.join("; ");
    return "ok";
}
